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

QSqlQuery vorbereitet(const QString &sql)
{
    QSqlQuery q(v().datenbank());
    if (!q.prepare(sql))
        Benchabbruch(q.lastError().text() + QStringLiteral(": ") + sql);
    return q;
}

void ausfuehren(QSqlQuery &q, const QVariantList &werte)
{
    for (int i = 0; i < werte.size(); ++i)
        q.bindValue(i, werte[i]);
    if (!q.exec())
        Benchabbruch(q.lastError().text());
}

// The floor of "Spalten aktualisieren": the month's tours with their main
// guide and their further guides in one read each, a prepared UPDATE of the
// two derived columns per tour, one transaction.
qint64 spaltenBoden(const QDate &anfang)
{
    qint64 n = 0;
    v().transaktionBeginnen();
    const QVariantList zeitraum{anfang.startOfDay(), anfang.addMonths(1).startOfDay()};
    QSqlQuery weitere = Benchanweisung(
        v(), QStringLiteral("select gf.fuehrung, g.name, g.vorname from guidefuehrungen gf join fuehrungen f on f.zaehler = "
                            "gf.fuehrung join guides g on g.zaehler = gf.guide where f.von >= ? and f.von < ?"),
        zeitraum);
    QHash<int, QString> namen;
    while (weitere.next())
        namen[weitere.value(0).toInt()] += weitere.value(1).toString() + weitere.value(2).toString();
    QSqlQuery q = Benchanweisung(v(), QStringLiteral("select f.*, g.name, g.vorname from fuehrungen f left join guides g "
                                                     "on g.zaehler = f.guidenr where f.von >= ? and f.von < ?"),
                                 zeitraum);
    QSqlQuery u = vorbereitet(QStringLiteral("update fuehrungen set gebuchteguidesspalte = ?, gesamtpreisspalte = ? "
                                             "where zaehler = ?"));
    const int zaehler = q.record().indexOf(QStringLiteral("zaehler")), preis = q.record().indexOf(QStringLiteral("preis"));
    while (q.next()) {
        ++n;
        const int tour = q.value(zaehler).toInt();
        ausfuehren(u, {QString(q.value(q.record().count() - 2).toString() + namen.value(tour)).left(255),
                       q.value(preis).toDouble(), tour});
    }
    v().transaktionAbschliessen();
    return n;
}

// The floor of "löschen (!)": the command's deletes per tour as prepared
// statements, one transaction: the web data, the room booking with its
// dependants, the tour's dependants, the tour and its history row; then
// per address of the tours the four uses read and the permission, and for
// an unused one the address's deletes and its history row.
qint64 loeschBoden(const QList<int> &touren)
{
    v().transaktionBeginnen();
    QSet<int> kandidaten;
    {
        QSqlQuery adressen = vorbereitet(QStringLiteral("select gruppennr, ansprechpartnernr from fuehrungen where zaehler = ?"));
        for (const int tour : touren) {
            ausfuehren(adressen, {tour});
            while (adressen.next())
                for (int i = 0; i < 2; ++i)
                    if (adressen.value(i).toInt() > 0)
                        kandidaten.insert(adressen.value(i).toInt());
        }
    }
    QSqlQuery raum = vorbereitet(QStringLiteral("select raumbelegungszaehler from fuehrungen where zaehler = ?"));
    QList<QSqlQuery> raumweg;
    for (const char *anweisung : {"update fuehrungen set raumbelegungszaehler = null where raumbelegungszaehler = ?",
                                  "delete from technik where raumbelegungsnr = ?",
                                  "delete from raumgeraete where raumzaehler = ?",
                                  "delete from fuehrungenraeume where raumbuchung = ?",
                                  "delete from raumbelegungen where zaehler = ?"})
        raumweg << vorbereitet(QString::fromLatin1(anweisung));
    QSqlQuery web = vorbereitet(QStringLiteral("select zaehler from webbuchungsanfrage where fuehrungsnr = ?"));
    QSqlQuery angebote = vorbereitet(QStringLiteral("delete from webbuchungsanfrageangebote where fuehrungsnr = ?"));
    QList<QSqlQuery> abhaengige;
    for (const char *tabelle : {"guidefuehrungen", "guideanfragenabsagen", "interesseanfuehrung", "fuehrungenraeume",
                                "herkunftzuordnung", "fuehrungen"})
        abhaengige << vorbereitet(QStringLiteral("delete from %1 where %2 = ?")
                                      .arg(QLatin1String(tabelle),
                                           tabelle == std::string_view("fuehrungen") ? QStringLiteral("zaehler")
                                                                                     : QStringLiteral("fuehrung")));
    QSqlQuery historie = vorbereitet(QStringLiteral("insert into nutzerhistorie (nutzer, datum, vorgang, datensatzzaehler, "
                                                    "tabellenname, pcname, feldname, feldwert, neuerfeldwert) "
                                                    "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const auto geloescht = [&historie](int zaehler, const QString &tabelle, const QString &alt) {
        ausfuehren(historie, {QStringLiteral("bench"), QDateTime::currentDateTime(), QStringLiteral("Datensatz gelöscht"),
                              zaehler, tabelle, QStringLiteral("pc"), QString(), alt, QString()});
    };
    for (const int tour : touren) {
        ausfuehren(web, {tour});
        while (web.next()) {
        }
        ausfuehren(angebote, {tour});
        ausfuehren(raum, {tour});
        const int belegung = raum.next() ? raum.value(0).toInt() : 0;
        if (belegung > 0)
            for (QSqlQuery &r : raumweg)
                ausfuehren(r, {belegung});
        for (QSqlQuery &a : abhaengige)
            ausfuehren(a, {tour});
        geloescht(tour, QStringLiteral("fuehrungen"), QString());
    }
    QList<QSqlQuery> verwendet;
    for (const char *anweisung : {"select 1 from fuehrungen where gruppennr = ?",
                                  "select 1 from fuehrungen where ansprechpartnernr = ?",
                                  "select 1 from raumbelegungen where gruppennr = ?",
                                  "select 1 from raumbelegungen where ansprechpartnernr = ?",
                                  "select 1 from gruppenbrechtigungen where gruppennr = ?"})
        verwendet << vorbereitet(QString::fromLatin1(anweisung));
    QList<QSqlQuery> adressweg;
    for (const char *anweisung :
         {"update fuehrungen set gruppennr = null, ansprechpartnernr = null, ansprechpartner = '' where gruppennr = ?",
          "update fuehrungen set ansprechpartnernr = null, ansprechpartner = '' where ansprechpartnernr = ?",
          "update raumbelegungen set gruppennr = null, ansprechpartnernr = null, ansprechpartner = '' where gruppennr = ?",
          "update raumbelegungen set ansprechpartnernr = null, ansprechpartner = '' where ansprechpartnernr = ?",
          "update webbuchungsanfrage set gruppennr = null where gruppennr = ?",
          "update gruppen set ansprechpartnervon = null where ansprechpartnervon = ?",
          "delete from gruppennrkategorienr where gruppennr = ?", "delete from gruppennrverteilerprionr where gruppennr = ?",
          "delete from gruppenbrechtigungen where gruppennr = ?", "delete from gruppenrechnungsadressen where gruppe = ?",
          "delete from gruppen where zaehler = ?"})
        adressweg << vorbereitet(QString::fromLatin1(anweisung));
    for (const int adresse : std::as_const(kandidaten)) {
        bool frei = true;
        for (QSqlQuery &pruefung : verwendet) {
            ausfuehren(pruefung, {adresse});
            frei = frei && !pruefung.next();
        }
        if (!frei)
            continue;
        for (QSqlQuery &a : adressweg)
            ausfuehren(a, {adresse});
        geloescht(adresse, QStringLiteral("gruppen"), QStringLiteral("Name"));
    }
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
