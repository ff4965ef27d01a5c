// The tour list's "Verlauf" on a large database: the chart window made and
// drawn from the list sorted by date (participants per day), over a year and
// over all tours, against its floor: the list's statement run bare through
// QtSql with only the chart's two columns read. Runs alternate between the
// two; the medians are printed with the rows transferred, the query plan and
// the peak memory. See bench/README.md.

#include "Benchdatenbank.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Datenmenge.h"
#include "statistics/Chartdruck.h"

#include <QApplication>
#include <QDateTime>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    Zeitzonevorbereiten();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int laeufe = Benchlaeufe();
    QTemporaryDir ordner;
    const auto modul = Benchanmelden(Benchdatenbank(ordner, 5000));
    Verbindung &v = modul->Connection;
    const QDate jahr = Benchmittleresjahr(v);
    std::printf("%s: %lld Führungen; Jahr %d, %d Läufe je Messung\n", v.dialekt().istMySQL() ? "MariaDB" : "SQLite",
                v.einzelwert(QStringLiteral("select count(*) from fuehrungen")).toLongLong(), jahr.year(), laeufe);

    for (const bool alle : {false, true}) {
        const QDateTime von = alle ? QDateTime(QDate(1900, 1, 1), QTime(0, 0)) : QDateTime(jahr, QTime(0, 0));
        const QDateTime bis =
            alle ? QDateTime(QDate(2999, 12, 31), QTime(0, 0)) : QDateTime(jahr.addYears(1).addDays(-1), QTime(0, 0));
        // The list sorted by date, as "Verlauf" leaves it before the chart opens; not measured.
        modul->Fuehrungenanzeigen(von, bis, QStringLiteral("von"), false, false, false, {}, {}, {}, false, {}, {}, {},
                                  {}, false, -1, false, false, false, {}, {}, {}, true, {}, false, 0, {});
        std::printf("\n%s: %lld Führungen\n", alle ? "alle Daten" : "Jahr",
                    static_cast<long long>(modul->SQLFuehrungen->recordCount()));
        const Listenabfrage liste = modul->SQLFuehrungen->listenabfrage();
        auto boden = [&] {
            return Benchbarelesen(v, liste, {QStringLiteral("von"), QStringLiteral("Teilnehmerzahl")});
        };
        // What the opener does: the window, its first drawing (fields, then the points by date);
        // with `zeigen` also the chart painted at the window's size.
        auto verlauf = [&](bool zeigen) {
            Tchartdruck fenster;
            fenster.xvalue = QStringLiteral("von");
            fenster.yvalue = QStringLiteral("Teilnehmerzahl");
            fenster.titel = QStringLiteral("Teilnehmerzahl");
            fenster.dbsource = modul->SQLFuehrungen;
            fenster.makechart();
            if (zeigen) {
                fenster.resize(1000, 700);
                (void)fenster.grab();
            }
        };
        Benchvergleichzeigen(QStringLiteral("Verlauf, Punkte"), [&] { verlauf(false); }, boden, laeufe);
        Benchvergleichzeigen(QStringLiteral("Verlauf, gezeichnet"), [&] { verlauf(true); }, boden, laeufe);
        if (!alle)
            Benchabfrageplanzeigen(v, liste, QStringLiteral("Abfrageplan der Liste über das Jahr"));
    }
    std::printf("\nSpitzenspeicher (VmHWM) der gemessenen Schritte: %.1f MB\n", Benchhoechstspitze());
    return 0;
}
