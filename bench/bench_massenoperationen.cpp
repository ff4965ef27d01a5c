// The tour list's commands over all listed tours on a large office, against
// bare QtSql in one transaction, alternated, medians: "Spalten aktualisieren"
// over one month (the two derived columns blanked untimed before every run,
// so that every tour is written) and "löschen (!)" with addresses. The
// deletes take a different month each run (the busiest month and those after
// it, command and floor in turn), so nothing needs putting back. The
// commands write: run it on a copy of the database. See bench/README.md.

#include "Benchdatenbank.h"
#include "data/Tools.h"
#include "data/Datenbanken.h"
#include "tours/Massenoperationen.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlRecord>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

Verbindung &v() { return datenbank->Connection; }

QList<int> zeitraum(const QDate &anfang, const QDate &ende)
{
    QList<int> schluessel;
    QSqlQuery q = Benchanweisung(v(), QStringLiteral("select zaehler from fuehrungen where von >= ? and von < ? order by zaehler"),
                                 {anfang.startOfDay(), ende.startOfDay()});
    while (q.next())
        schluessel << q.value(0).toInt();
    return schluessel;
}

QList<int> monat(const QDate &anfang) { return zeitraum(anfang, anfang.addMonths(1)); }

// The floor of "Spalten aktualisieren", set-based: one UPDATE over the
// month's tours writing both derived columns, the booked guides as the main
// guide's name followed by the further guides' names (at most 255
// characters) and the price as it stands (not recomputed), one transaction.
qint64 spaltenBoden(const QDate &anfang)
{
    const Dialekt &d = v().dialekt();
    const bool mysql = d.istMySQL();
    const QString name = d.verkettung({QStringLiteral("coalesce(g.name, '')"), QStringLiteral("coalesce(g.vorname, '')")});
    const QString weitere =
        QStringLiteral("(select %1 from guidefuehrungen gf join guides g on g.zaehler = gf.guide"
                       " where gf.fuehrung = fuehrungen.zaehler)")
            .arg(mysql ? QStringLiteral("group_concat(%1 separator '')").arg(name)
                       : QStringLiteral("group_concat(%1, '')").arg(name));
    const QString haupt = QStringLiteral("(select %1 from guides g where g.zaehler = fuehrungen.guidenr)").arg(name);
    const QString guides = d.verkettung({QStringLiteral("coalesce(%1, '')").arg(haupt),
                                         QStringLiteral("coalesce(%1, '')").arg(weitere)});
    v().transaktionBeginnen();
    QSqlQuery u = Benchanweisung(
        v(),
        QStringLiteral("update fuehrungen set gebuchteguidesspalte = %1, gesamtpreisspalte = preis"
                       " where von >= ? and von < ?")
            .arg(mysql ? QStringLiteral("left(%1, 255)").arg(guides) : QStringLiteral("substr(%1, 1, 255)").arg(guides)),
        {anfang.startOfDay(), anfang.addMonths(1).startOfDay()});
    const qint64 n = u.numRowsAffected();
    v().transaktionAbschliessen();
    return n;
}

// "?, ?, ..." for the keys, and the keys as values.
std::pair<QString, QVariantList> schluesselliste(const QList<int> &schluessel)
{
    QStringList marken;
    QVariantList werte;
    for (const int s : schluessel) {
        marken << QStringLiteral("?");
        werte << s;
    }
    return {marken.join(QStringLiteral(", ")), werte};
}

// Runs the statement over the keys ("%1" stands for the key list, bound
// each time it stands); nothing for no keys. Returns the query for reading.
QSqlQuery ueberSchluessel(const QString &sql, const QList<int> &schluessel, const QVariantList &vorher = {})
{
    if (schluessel.isEmpty())
        return QSqlQuery(v().datenbank());
    const auto [marken, werte] = schluesselliste(schluessel);
    QVariantList alle = vorher;
    for (int mal = int(sql.count(QStringLiteral("%1"))); mal > 0; --mal)
        alle += werte;
    return Benchanweisung(v(), sql.arg(marken), alle);
}

QList<int> schluesselLesen(QSqlQuery q)
{
    QList<int> schluessel;
    while (q.isActive() && q.next())
        if (q.value(0).toInt() > 0)
            schluessel << q.value(0).toInt();
    return schluessel;
}

// The floor of "löschen (!)", set-based over the tours' keys, one
// transaction: the tours' addresses and room bookings read in one statement
// each, the web requests read and their offer rows deleted, the room
// bookings deleted with their technical orders, equipment and room links
// (and the tours naming them unlinked), the five dependant tables, a history
// row per tour in one INSERT ... SELECT, the tours; then the addresses of
// the tours that nothing uses any more (the four uses and the permission
// looked at in one statement) with their eleven deletes and updates and
// their history rows, each one statement over the keys (the rule that a
// contact kept keeps its institution is left out of the floor).
qint64 loeschBoden(const QList<int> &touren)
{
    v().transaktionBeginnen();
    const QVariant jetzt = QDateTime::currentDateTime();
    const QString historie = QStringLiteral(
        "insert into nutzerhistorie (nutzer, datum, vorgang, datensatzzaehler, tabellenname, pcname, feldname, feldwert,"
        " neuerfeldwert) select 'bench', ?, 'Datensatz gelöscht', zaehler, '%1', 'pc', null, %2, null from %1"
        " where zaehler in (%3)");
    QList<int> kandidaten;
    {
        QSqlQuery adressen =
            ueberSchluessel(QStringLiteral("select gruppennr from fuehrungen where zaehler in (%1)"
                                           " union select ansprechpartnernr from fuehrungen where zaehler in (%1)"),
                            touren);
        kandidaten = schluesselLesen(std::move(adressen));
    }
    const QList<int> belegungen = schluesselLesen(
        ueberSchluessel(QStringLiteral("select raumbelegungszaehler from fuehrungen where zaehler in (%1)"), touren));
    schluesselLesen(ueberSchluessel(QStringLiteral("select zaehler from webbuchungsanfrage where fuehrungsnr in (%1)"), touren));
    ueberSchluessel(QStringLiteral("delete from webbuchungsanfrageangebote where fuehrungsnr in (%1)"), touren);
    for (const char *anweisung : {"update fuehrungen set raumbelegungszaehler = null where raumbelegungszaehler in (%1)",
                                  "delete from technik where raumbelegungsnr in (%1)",
                                  "delete from raumgeraete where raumzaehler in (%1)",
                                  "delete from fuehrungenraeume where raumbuchung in (%1)",
                                  "delete from raumbelegungen where zaehler in (%1)"})
        ueberSchluessel(QString::fromLatin1(anweisung), belegungen);
    for (const char *tabelle :
         {"guidefuehrungen", "guideanfragenabsagen", "interesseanfuehrung", "fuehrungenraeume", "herkunftzuordnung"})
        ueberSchluessel(QStringLiteral("delete from %1 where fuehrung in (%2)").arg(QLatin1String(tabelle), QStringLiteral("%1")),
                        touren);
    ueberSchluessel(historie.arg(QStringLiteral("fuehrungen"), QStringLiteral("null"), QStringLiteral("%1")), touren, {jetzt});
    ueberSchluessel(QStringLiteral("delete from fuehrungen where zaehler in (%1)"), touren);
    const QList<int> frei = schluesselLesen(ueberSchluessel(
        QStringLiteral("select zaehler from gruppen where zaehler in (%1)"
                       " and not exists (select 1 from fuehrungen where fuehrungen.gruppennr = gruppen.zaehler)"
                       " and not exists (select 1 from fuehrungen where fuehrungen.ansprechpartnernr = gruppen.zaehler)"
                       " and not exists (select 1 from raumbelegungen where raumbelegungen.gruppennr = gruppen.zaehler)"
                       " and not exists (select 1 from raumbelegungen"
                       " where raumbelegungen.ansprechpartnernr = gruppen.zaehler)"
                       " and not exists (select 1 from gruppenbrechtigungen"
                       " where gruppenbrechtigungen.gruppennr = gruppen.zaehler)"),
        kandidaten));
    for (const char *anweisung :
         {"update fuehrungen set gruppennr = null, ansprechpartnernr = null, ansprechpartner = '' where gruppennr in (%1)",
          "update fuehrungen set ansprechpartnernr = null, ansprechpartner = '' where ansprechpartnernr in (%1)",
          "update raumbelegungen set gruppennr = null, ansprechpartnernr = null, ansprechpartner = ''"
          " where gruppennr in (%1)",
          "update raumbelegungen set ansprechpartnernr = null, ansprechpartner = '' where ansprechpartnernr in (%1)",
          "update webbuchungsanfrage set gruppennr = null where gruppennr in (%1)",
          "update gruppen set ansprechpartnervon = null where ansprechpartnervon in (%1)",
          "delete from gruppennrkategorienr where gruppennr in (%1)",
          "delete from gruppennrverteilerprionr where gruppennr in (%1)",
          "delete from gruppenbrechtigungen where gruppennr in (%1)",
          "delete from gruppenrechnungsadressen where gruppe in (%1)"})
        ueberSchluessel(QString::fromLatin1(anweisung), frei);
    ueberSchluessel(historie.arg(QStringLiteral("gruppen"), QStringLiteral("'Name'"), QStringLiteral("%1")), frei, {jetzt});
    ueberSchluessel(QStringLiteral("delete from gruppen where zaehler in (%1)"), frei);
    v().transaktionAbschliessen();
    return touren.size();
}

// The statements the command runs per tour (through the data layer's one
// execution point), over the keys given.
double anweisungenProTour(const QList<int> &touren, const std::function<void()> &befehl)
{
    const qint64 vorher = v().anweisungen();
    befehl();
    return touren.isEmpty() ? 0 : double(v().anweisungen() - vorher) / double(touren.size());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    const auto modul = Benchanmelden(Benchdatenbank(ordner, 20000), [](TKonfig &k) {
        k.benutzerfuehrungenschreiben = true;
        k.benutzerguidezaehler = 0;
    });
    Benchjaantwort ja;
    Meldungen::setzeAntwortgeber(&ja);
    const int laeufe = Benchlaeufe();
    const QDate tag = Benchmesstag(v());
    const QDate anfang(tag.year(), tag.month(), 1);
    const QList<int> touren = monat(anfang);
    std::printf("Monat %s: %lld Führungen, %d Läufe\n", qPrintable(anfang.toString(QStringLiteral("yyyy-MM"))),
                qint64(touren.size()), laeufe);

    // The derived columns emptied untimed, so that every tour is written.
    const auto blanken = [](const QDate &von, const QDate &bis) {
        Benchanweisung(v(), QStringLiteral("update fuehrungen set gebuchteguidesspalte = null, gesamtpreisspalte = null "
                                           "where von >= ? and von < ?"),
                       {von.startOfDay(), bis.startOfDay()});
    };
    Benchvergleichzeigen(
        QStringLiteral("Spalten aktualisieren (ein Monat)"), [&] { blanken(anfang, anfang.addMonths(1)); },
        [&] { Fuehrungsspaltenaktualisierenfuer(nullptr, touren); }, [&] { return spaltenBoden(anfang); }, laeufe);

    // Statements per tour, untimed, for a week and a month (the deletes below
    // on months after those measured).
    const QList<int> woche = zeitraum(anfang, anfang.addDays(7));
    blanken(anfang, anfang.addMonths(1));
    const double spaltenWoche = anweisungenProTour(woche, [&] { Fuehrungsspaltenaktualisierenfuer(nullptr, woche); });
    blanken(anfang, anfang.addMonths(1));
    const double spaltenMonat = anweisungenProTour(touren, [&] { Fuehrungsspaltenaktualisierenfuer(nullptr, touren); });
    std::printf("Spalten aktualisieren: %.2f Anweisungen je Führung (Woche, %lld), %.2f (Monat, %lld)\n", spaltenWoche,
                qint64(woche.size()), spaltenMonat, qint64(touren.size()));

    int naechster = 0;
    QList<int> opfer;
    Benchvergleichzeigen(
        QStringLiteral("löschen (!) mit Adressen (ein Monat)"), [&] { opfer = monat(anfang.addMonths(naechster++)); },
        [&] { Fuehrungenloeschen(nullptr, opfer); }, [&] { return loeschBoden(opfer); }, std::min(laeufe, 3));
    const QDate loeschmonat = anfang.addMonths(naechster + 1);
    const QList<int> loeschwoche = zeitraum(loeschmonat, loeschmonat.addDays(7));
    const double loeschenWoche = anweisungenProTour(loeschwoche, [&] { Fuehrungenloeschen(nullptr, loeschwoche); });
    const QList<int> loeschtouren = monat(loeschmonat.addMonths(1));
    const double loeschenMonat = anweisungenProTour(loeschtouren, [&] { Fuehrungenloeschen(nullptr, loeschtouren); });
    std::printf("löschen (!) mit Adressen: %.2f Anweisungen je Führung (Woche, %lld), %.2f (Monat, %lld)\n",
                loeschenWoche, qint64(loeschwoche.size()), loeschenMonat, qint64(loeschtouren.size()));
    std::printf("Spitze %.1f MB\n", Benchhoechstspitze());
    Meldungen::setzeAntwortgeber(nullptr);
    return 0;
}
