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
#include <QTemporaryDir>

#include <cstdio>

namespace {

Verbindung &v() { return datenbank->Connection; }

QList<int> monat(const QDate &anfang)
{
    QList<int> schluessel;
    QSqlQuery q = Benchanweisung(v(), QStringLiteral("select zaehler from fuehrungen where von >= ? and von < ? order by zaehler"),
                                 {anfang.startOfDay(), anfang.addMonths(1).startOfDay()});
    while (q.next())
        schluessel << q.value(0).toInt();
    return schluessel;
}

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
// statements, one transaction (the addresses are not deleted here).
qint64 loeschBoden(const QList<int> &touren)
{
    v().transaktionBeginnen();
    QSqlQuery raum = vorbereitet(QStringLiteral("select raumbelegungszaehler from fuehrungen where zaehler = ?"));
    QSqlQuery raumweg = vorbereitet(QStringLiteral("delete from raumbelegungen where zaehler = ?"));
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
    for (const int tour : touren) {
        ausfuehren(web, {tour});
        while (web.next()) {
        }
        ausfuehren(angebote, {tour});
        ausfuehren(raum, {tour});
        const int belegung = raum.next() ? raum.value(0).toInt() : 0;
        if (belegung > 0)
            ausfuehren(raumweg, {belegung});
        for (QSqlQuery &a : abhaengige)
            ausfuehren(a, {tour});
        ausfuehren(historie, {QStringLiteral("bench"), QDateTime::currentDateTime(), QStringLiteral("Datensatz gelöscht"),
                              tour, QStringLiteral("fuehrungen"), QStringLiteral("pc"), QString(), QString(), QString()});
    }
    v().transaktionAbschliessen();
    return touren.size();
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

    Benchvergleichzeigen(
        QStringLiteral("Spalten aktualisieren (ein Monat)"),
        [&] {
            Benchanweisung(v(), QStringLiteral("update fuehrungen set gebuchteguidesspalte = null, gesamtpreisspalte = null "
                                               "where von >= ? and von < ?"),
                           {anfang.startOfDay(), anfang.addMonths(1).startOfDay()});
        },
        [&] { Fuehrungsspaltenaktualisierenfuer(nullptr, touren); }, [&] { return spaltenBoden(anfang); }, laeufe);

    int naechster = 0;
    QList<int> opfer;
    Benchvergleichzeigen(
        QStringLiteral("löschen (!) mit Adressen (ein Monat)"), [&] { opfer = monat(anfang.addMonths(naechster++)); },
        [&] { Fuehrungenloeschen(nullptr, opfer); }, [&] { return loeschBoden(opfer); }, std::min(laeufe, 3));
    std::printf("Spitze %.1f MB\n", Benchhoechstspitze());
    Meldungen::setzeAntwortgeber(nullptr);
    return 0;
}
