// The tour list window on a large database, for one month and one year:
// the time to its first row (refresh returned, sums and status bar set, the
// first screen painted) and to the end of a full scroll (every page of the
// grid fetched, the grid on its last row), with the peak memory (VmHWM).
// Floors, in the same run: the list's statement with its values through bare
// QtSql to its first row plus the aggregate statement of the sums; and the
// same statement reading every row. The query plan of the month list is
// printed. Targets: first row within 2x its floor, full scroll within 1.5x,
// peak memory under 150 MB.
//
// The database as for bench_abfragen: VELMOR_BENCH_ENGINE sqlite (default)
// or mysql, VELMOR_BENCH_DATABASE the file or database made by
// `velmor-setup --large`, VELMOR_BENCH_SERVER, VELMOR_BENCH_USER,
// VELMOR_BENCH_PASSWORD. Without one, a temporary SQLite file with 200,000
// generated tours is made first.

#include "Benchdatenbank.h"
#include "common/Uhr.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "tours/Fuehrungsliste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {
constexpr int kSeite = 25;   // fewer rows than a page of the list, so that no page is left out


double sekunden(const std::function<void()> &arbeit)
{
    QElapsedTimer uhr;
    uhr.start();
    arbeit();
    return uhr.nsecsElapsed() / 1e9;
}

QSqlQuery direkt(const QString &sql, const QVariantList &werte)
{
    QSqlQuery q(datenbank->Connection.datenbank());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        Benchabbruch(q.lastError().text());
    for (const QVariant &w : werte)
        q.addBindValue(datenbank->Connection.dialekt().bindewert(w));
    if (!q.exec())
        Benchabbruch(q.lastError().text());
    return q;
}

// The floors of the list as it stands: first row plus sums, and all rows.
std::pair<double, double> boeden()
{
    const Listenabfrage a = datenbank->SQLFuehrungen->listenabfrage();
    const double erste = sekunden([&] {
        QSqlQuery q = direkt(a.sql + datenbank->Connection.dialekt().begrenzung(25, 0), a.werte);
        q.next();
        QSqlQuery s = direkt(QStringLiteral("select count(*), sum(teilnehmerzahl), sum(gesamtpreisspalte) from (%1) s")
                                 .arg(a.sql),
                             a.werte);
        s.next();
    });
    const double alle = sekunden([&] {
        QSqlQuery q = direkt(a.sql, a.werte);
        const int n = q.record().count();
        while (q.next())
            for (int i = 0; i < n; ++i)
                q.value(i);
    });
    return {erste, alle};
}

void planZeigen()
{
    const Listenabfrage a = datenbank->SQLFuehrungen->listenabfrage();
    const bool mysql = datenbank->Connection.dialekt().istMySQL();
    QSqlQuery q = direkt((mysql ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + a.sql,
                         a.werte);
    std::printf("Abfrageplan der Monatsliste:\n");
    while (q.next()) {
        QStringList zeile;
        for (int i = 0; i < q.record().count(); ++i)
            zeile << q.value(i).toString();
        std::printf("  %s\n", qPrintable(zeile.join(QStringLiteral(" | "))));
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    Zeitzonevorbereiten();
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    const Verbindungsdaten daten = Benchdatenbank(ordner, 200000);
    const auto modul = Benchanmelden(daten);
    const bool mysql = daten.provider == u"MySQL";

    // The month and the year around the middle tour of the database.
    const qint64 anzahl =
        modul->Connection.einzelwert(QStringLiteral("select count(*) from fuehrungen where von is not null")).toLongLong();
    const QVariant mitte = modul->Connection.einzelwert(
        QStringLiteral("select von from fuehrungen where von is not null order by von") +
        modul->Connection.dialekt().begrenzung(1, anzahl / 2));
    const QDate tag = ZeitpunktAusWert(mitte).date().isValid() ? ZeitpunktAusWert(mitte).date() : QDate(2026, 6, 15);
    std::printf("Engine %s, %s\n", mysql ? "MariaDB" : "SQLite", qPrintable(daten.datenbank));
    std::printf("%-6s %8s %10s %10s %7s %10s %10s %7s %9s\n", "Liste", "Zeilen", "erste s", "Boden s", "Faktor",
                "alle s", "Boden s", "Faktor", "Spitze MB");

    for (const bool jahr : {false, true}) {
        TFuehrungsliste liste;
        liste.resize(1400, 900);
        liste.show();
        liste.Zeitraum->setCurrentIndex(0);
        liste.CheckBox7->setChecked(true);
        liste.Dateedit1->setDate(jahr ? QDate(tag.year(), 1, 1) : QDate(tag.year(), tag.month(), 1));
        liste.Dateedit2->setDate(jahr ? QDate(tag.year(), 12, 31)
                                      : QDate(tag.year(), tag.month(), 1).addMonths(1).addDays(-1));
        liste.sqlausfuehren = true;
        app.processEvents();
        const double erste = sekunden([&] {
            liste.aktualisieren();
            liste.Grid->viewport()->repaint();
        });
        Listenmodell *m = liste.Grid->modell();
        const double alle = sekunden([&] {
            // The rows as the grid scrolls: every page of the list read once.
            while (m->canFetchMore({}))
                m->fetchMore({});
            for (int zeile = 0; zeile < m->rowCount(); zeile += kSeite)
                m->data(m->index(zeile, 0));
            liste.Grid->scrollToBottom();
            datenbank->SQLFuehrungen->last();
            liste.Grid->viewport()->repaint();
        });
        const double speicher = Benchspitzenspeicher();
        if (!jahr)
            planZeigen();
        const auto [bodenErste, bodenAlle] = boeden();
        std::printf("%-6s %8d %10.3f %10.3f %7.2f %10.3f %10.3f %7.2f %9.1f\n", jahr ? "Jahr" : "Monat", liste.c, erste,
                    bodenErste, erste / bodenErste, alle, bodenAlle, alle / bodenAlle, speicher);
    }
    return 0;
}
