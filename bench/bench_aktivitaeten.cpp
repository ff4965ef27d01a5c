// The activities board and the info board on a large database, in runs that
// alternate with their floors; medians are compared:
// - the week view of the busiest week, from Aktivitaetenladen until painted
//   into an image, against its statement read bare through QtSql plus the
//   planner painting the same items from memory;
// - the info board opened on "aktuelle Woche" until shown, against its
//   statement read bare.
// Also the statements of one load, the info statement's plan and the peak
// memory. See bench/README.md.

#include "Benchdatenbank.h"
#include "common/DatumundZeittools.h"
#include "common/Uhr.h"
#include "controls/Planer.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Aktivitaetsplanung.h"
#include "resources/Infoforum.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// The Monday of the week with the most activities starting in it.
QDate Messwoche(Verbindung &v)
{
    QSqlQuery q = v.ausfuehren(QStringLiteral("select beginn from aktivitaeten"));
    QHash<QDate, int> wochen;
    while (q.next())
        ++wochen[Montagderwoche(ZeitpunktAusWert(q.value(0)).date())];
    QDate beste;
    for (auto it = wochen.cbegin(); it != wochen.cend(); ++it)
        if (!beste.isValid() || it.value() > wochen.value(beste) || (it.value() == wochen.value(beste) && it.key() < beste))
            beste = it.key();
    return beste;
}


} // namespace

int main(int argc, char *argv[])
{
    Zeitzonevorbereiten();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int laeufe = Benchlaeufe();

    QTemporaryDir ordner;
    const Verbindungsdaten daten = Benchdatenbank(ordner, 5000);
    const auto modul = Benchanmelden(daten, [](TKonfig &k) {
        k.fuehrungsbeginn = 7;
        k.fuehrungsende = 20;
        k.benutzeraktivitaetenschreiben = true;
        k.benutzerinfosschreiben = true;
        k.vollstaendigerbenutzername = QStringLiteral("buero01");
    });
    Verbindung &v = modul->Connection;
    const QDate woche = Messwoche(v);
    if (!woche.isValid())
        Benchabbruch(QStringLiteral("Die Datenbank enthält keine Aktivitäten."));
    setzeUhr(QDateTime(woche.addDays(2), QTime(12, 0)));

    // ---- activities: the week view
    Taktivitaetsplanung board;
    board.resize(1600, 1000);
    board.WochenansichtAktion->setChecked(true);
    const qint64 vorher = v.anweisungen();
    board.Aktivitaetenladen(woche);
    const qint64 anweisungen = v.anweisungen() - vorher;
    const QList<Planereintrag> eintraege = board.Plan->eintraege();
    const Aktivitaetszeitraum z = Aktivitaetszeitraumvon(Planeransicht::Woche, woche);
    Listenabfrage wochenabfrage;
    wochenabfrage.sql = QStringLiteral("select zaehler, beginn, ende, name, standort, bemerkungen from aktivitaeten "
                                       "where beginn < ? and ende > ? order by beginn, zaehler");
    wochenabfrage.werte = {QDateTime(z.bis.addDays(1), QTime(0, 0)), QDateTime(z.von, QTime(0, 0))};

    QList<double> board_zeiten, boden_zeiten;
    for (int i = 0; i < laeufe; ++i) {
        board_zeiten << Benchsekunden([&] {
            board.Aktivitaetenladen(woche);
            (void)board.Plan->alsBild();
        });
        boden_zeiten << Benchsekunden([&] {
            Benchbarelesen(v, wochenabfrage);
            (void)Benchplanerbild(*board.Plan, eintraege);
        });
    }
    std::printf("%s, %s: Woche ab %s, %lld Einträge, %lld Anweisung(en) je Laden\n",
                v.dialekt().istMySQL() ? "MariaDB" : "SQLite", qPrintable(daten.datenbank),
                qPrintable(woche.toString(QStringLiteral("dd.MM.yyyy"))), qlonglong(eintraege.size()),
                qlonglong(anweisungen));
    std::printf("Wochenansicht: %.2f ms, Boden %.2f ms, %.2fx\n", 1000 * Benchmedian(board_zeiten),
                1000 * Benchmedian(boden_zeiten), Benchmedian(board_zeiten) / Benchmedian(boden_zeiten));

    // ---- info board on "aktuelle Woche"
    Listenabfrage infoabfrage;
    qint64 infoanweisungen = 0;
    {
        const qint64 a = v.anweisungen();
        TInfoforum forum;
        forum.show();
        infoanweisungen = v.anweisungen() - a;
        infoabfrage = modul->sqlinfos->listenabfrage();
    }
    Benchabfrageplanzeigen(v, infoabfrage, QStringLiteral("Abfrageplan der Infos"));
    QList<double> forum_zeiten, forumboden_zeiten;
    for (int i = 0; i < laeufe; ++i) {
        forum_zeiten << Benchsekunden([&] {
            TInfoforum forum;
            forum.show();
            QApplication::processEvents();
        });
        forumboden_zeiten << Benchsekunden([&] { Benchbarelesen(v, infoabfrage); });
    }
    std::printf("Info-Forum (aktuelle Woche): %.2f ms, Boden %.2f ms, %.2fx, %lld Anweisungen beim Öffnen\n",
                1000 * Benchmedian(forum_zeiten), 1000 * Benchmedian(forumboden_zeiten),
                Benchmedian(forum_zeiten) / Benchmedian(forumboden_zeiten), qlonglong(infoanweisungen));
    // in MB of 1,000,000 bytes
    std::printf("Spitzenspeicher: %.1f MB\n", Benchspitzenspeicher() * 1048576 / 1e6);
    return 0;
}
