// A guide's absences and the guide tests on a large database, in runs that
// alternate with their floors; medians are compared:
// - the absence window on a guide with 2,000 absences until the first screen
//   of "Zeitraum" is painted, against its ranged statement read bare through
//   QtSql; the window's set-up on a guide without absences apart;
// - "Alles löschen (!)" on that guide against a bare delete by the guide in
//   one transaction (the rows put back untimed);
// - the double-booking test with further guides for the busiest guide of the
//   busiest day against its statement read bare, with the statement count and plan;
// - the absence and availability store (Guidepruefvorrat) of that day
//   against its statements read bare.
// The absences are those of an unused guide key, made by the run and
// removed at its end. See bench/README.md.

#include "Benchdatenbank.h"
#include "common/DatumundZeittools.h"
#include "common/Uhr.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Tabelle.h"
#include "data/Tools.h"
#include "data/Transaktion.h"
#include "resources/Guidepruefungen.h"
#include "resources/Guidezeiten.h"

#include <QApplication>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

namespace {

double median(QList<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte.isEmpty() ? 0 : werte.at(werte.size() / 2);
}


void zeile(const char *was, const QList<double> &zeiten, const QList<double> &boden)
{
    std::printf("%s: %.2f ms, Boden %.2f ms, %.2fx\n", was, 1000 * median(zeiten), 1000 * median(boden),
                median(zeiten) / median(boden));
}

QList<QDate> tage(int anzahl)
{
    QList<QDate> liste;
    for (int i = 0; i < anzahl; ++i)
        liste << QDate(2018, 1, 1).addDays(i);
    return liste;
}

// The window of the guide until the grid's first screen is painted.
void fensterMalen(int guide)
{
    Abwesenheitenaufguide(guide);
    Tguidezeitdetail fenster(guide);
    fenster.resize(1200, 800);
    fenster.show();
    (void)fenster.Grid->viewport()->grab();
}

} // namespace

int main(int argc, char *argv[])
{
    Zeitzonevorbereiten();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int laeufe = qMax(3, qEnvironmentVariableIntValue("VELMOR_BENCH_LAEUFE")
                                   ? qEnvironmentVariableIntValue("VELMOR_BENCH_LAEUFE")
                                   : 9);

    QTemporaryDir ordner;
    const Verbindungsdaten daten = Benchdatenbank(ordner, 5000);
    const auto modul = Benchanmelden(daten, [](TKonfig &k) { k.benutzerfuehrungenschreiben = true; });
    Verbindung &v = modul->Connection;
    const int guide = v.einzelwert(QStringLiteral("select max(zaehler) from guides")).toInt() + 1000;
    const int leer = guide + 1;
    v.ausfuehren(QStringLiteral("delete from guidezeiten where guidezaehler in (?, ?)"), {guide, leer});
    Abwesenheitstageeintragen(guide, tage(2000));
    std::printf("%s, %s: Guide %d mit 2000 Abwesenheiten\n", v.dialekt().istMySQL() ? "MariaDB" : "SQLite",
                qPrintable(daten.datenbank), guide);

    // ---- the absence window
    Abwesenheitenaufguide(guide);
    const Listenabfrage fensterabfrage = modul->Guidezeiten->listenabfrage();
    Benchabfrageplanzeigen(v, fensterabfrage, QStringLiteral("Abfrageplan der Abwesenheiten"));
    QList<double> fenster, fensterboden, aufbau;
    for (int i = 0; i < laeufe; ++i) {
        fenster << Benchsekunden([&] { fensterMalen(guide); });
        fensterboden << Benchsekunden([&] { Benchbarelesen(v, fensterabfrage); });
        aufbau << Benchsekunden([&] { fensterMalen(leer); });
    }
    zeile("Abwesenheitsfenster bis zum ersten Bild", fenster, fensterboden);
    std::printf("  Fensteraufbau ohne Abwesenheiten: %.2f ms\n", 1000 * median(aufbau));

    // ---- "Alles löschen (!)"
    QList<double> loeschen, loeschboden;
    for (int i = 0; i < laeufe; ++i) {
        loeschen << Benchsekunden([&] { Abwesenheitenloeschen(guide); });
        Abwesenheitstageeintragen(guide, tage(2000));
        loeschboden << Benchsekunden([&] {
            Transaktion t(v);
            v.ausfuehren(QStringLiteral("delete from guidezeiten where guidezaehler = ?"), {guide});
            t.abschliessen();
        });
        Abwesenheitstageeintragen(guide, tage(2000));
    }
    zeile("Alles löschen (2000 Zeilen)", loeschen, loeschboden);

    // ---- the double-booking test on the busiest day
    QSqlQuery t = v.ausfuehren(
        QStringLiteral("select date(von) tag, count(*) anzahl from fuehrungen group by date(von) order by 2 desc"));
    const QDate tag = t.next() ? QDate::fromString(t.value(0).toString().left(10), Qt::ISODate) : QDate();
    t.finish();
    if (!tag.isValid())
        Benchabbruch(QStringLiteral("Die Datenbank enthält keine Führungen."));
    // The generated office's placeholder guide is its first guide; the test answers it at once.
    QSqlQuery g = v.ausfuehren(QStringLiteral("select guidenr, count(*) from fuehrungen where von >= ? and von < ? "
                                              "and guidenr > (select min(zaehler) from guides) "
                                              "group by guidenr order by 2 desc"),
                               {QDateTime(tag, QTime(0, 0)), QDateTime(tag.addDays(1), QTime(0, 0))});
    const int busy = g.next() ? g.value(0).toInt() : 0;
    g.finish();
    const QDateTime von(tag, QTime(8, 0)), bis(tag, QTime(18, 0));
    Listenabfrage doppel;
    doppel.sql = QStringLiteral(
        "select von, bis, zaehler from fuehrungen where guidenr = ? and von >= ? and von <= ? and zaehler <> ? "
        "union select f.von, f.bis, f.zaehler from guidefuehrungen g join fuehrungen f on f.zaehler = g.fuehrung "
        "where g.guide = ? and f.von >= ? and f.von <= ? and f.zaehler <> ? order by von, zaehler");
    doppel.werte = {busy, von.addDays(-1), bis, 0, busy, von.addDays(-1), bis, 0};
    Benchabfrageplanzeigen(v, doppel, QStringLiteral("Abfrageplan der Doppelbuchungsprüfung"));
    const qint64 vorher = v.anweisungen();
    Guidedoppelbuchungpruefen(busy, 0, false, von, bis, true);
    const qint64 doppelanweisungen = v.anweisungen() - vorher;
    QList<double> pruefen, pruefboden;
    for (int i = 0; i < laeufe * 5; ++i) {
        pruefen << Benchsekunden([&] { Guidedoppelbuchungpruefen(busy, 0, false, von, bis, true); });
        pruefboden << Benchsekunden([&] { Benchbarelesen(v, doppel); });
    }
    std::printf("Doppelbuchung %s, Guide %d: %lld Anweisung(en)\n", qPrintable(tag.toString(QStringLiteral("dd.MM.yyyy"))),
                busy, qlonglong(doppelanweisungen));
    zeile("Guidedoppelbuchungpruefen mit weiteren Guides", pruefen, pruefboden);

    // ---- the store of a day
    const QDateTime anfang(tag, QTime(0, 0)), ende(tag, QTime(23, 59, 59));
    const QDate erster = tag.addDays(-2), letzter = tag.addDays(2);
    Listenabfrage abwesend, alle, bereiche;
    abwesend.sql = QStringLiteral(
        "select guidezaehler, wiederholend, ganztaegig, wochentag, wochentagbeginn, wochentagende, beginn, ende, "
        "wiederholendanfang, wiederholendende from guidezeiten where "
        "(coalesce(wiederholend, 0) <> 0 and (wiederholendanfang is null or wiederholendanfang <= ?) "
        "and (wiederholendende is null or wiederholendende >= ?)) "
        "or (coalesce(wiederholend, 0) = 0 and beginn <= ? and ende >= ?) order by zaehler");
    abwesend.werte = {letzter, erster, QDateTime(letzter, QTime(0, 0)), QDateTime(erster, QTime(0, 0))};
    alle.sql = QStringLiteral("select distinct guidezaehler from guideverfuegbarkeit");
    bereiche.sql = QStringLiteral("select guidezaehler, datumbegin, datumende from guideverfuegbarkeit "
                                  "where datumbegin <= ? and datumende >= ? order by zaehler");
    bereiche.werte = {QDateTime(letzter, QTime(0, 0)), QDateTime(erster, QTime(0, 0))};
    const qint64 a = v.anweisungen();
    { const Guidepruefvorrat vorrat(anfang, ende); }
    const qint64 vorratanweisungen = v.anweisungen() - a;
    QList<double> vorrat, vorratboden;
    for (int i = 0; i < laeufe * 5; ++i) {
        vorrat << Benchsekunden([&] { const Guidepruefvorrat p(anfang, ende); });
        vorratboden << Benchsekunden([&] {
            Benchbarelesen(v, abwesend);
            Benchbarelesen(v, alle);
            Benchbarelesen(v, bereiche);
        });
    }
    std::printf("Guidepruefvorrat, %lld Guides: %lld Anweisungen\n",
                qlonglong(v.einzelwert(QStringLiteral("select count(*) from guides")).toLongLong()),
                qlonglong(vorratanweisungen));
    zeile("Guidepruefvorrat eines Tages", vorrat, vorratboden);

    v.ausfuehren(QStringLiteral("delete from guidezeiten where guidezaehler in (?, ?)"), {guide, leer});
    // in MB of 1,000,000 bytes
    std::printf("Spitzenspeicher: %.1f MB\n", Benchspitzenspeicher() * 1048576 / 1e6);
    return 0;
}
