// Editing tours on the planning board, on both engines: a new tour from a
// selected span (times, topic length, cancel removes it, nothing in the
// absence column, no topics), moving and stretching (real times kept, topic
// follows the column only in topic mode), deleting with its room booking and
// the counters, merging the parts of a split tour, rebooking asks about the
// other parts, the delete question after an empty tour, and the tour list
// opened from the board (its day and guide, and what the board shows after),
// the contact search opening a found tour (and moving to its day), and the
// address book opened from the board; a busy day of the large office (each
// tour readable or counted) and a tour whose topic has no column (named, not
// counted).

#include "Modalschleife.h"
#include "Planerlesbarkeit.h"
#include "SkriptAntwortgeber.h"
#include "addresses/Ansprechpartnersuchen.h"
#include "addresses/Gruppenliste2.h"
#include "TestDatenbank.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "controls/Fuehrungssuchen.h"
#include "controls/Planer.h"
#include "controls/TTMSBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Tools.h"
#include "tours/Buchungsnummern.h"
#include "tours/Fuehrungsliste.h"
#include "tours/Fuehrung.h"
#include "tours/Planungsbearbeitung.h"
#include "tours/TPlanung.h"
#include "tours/Umbuchung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QSignalSpy>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QToolButton>
#include <QtTest>

namespace {

// A Wednesday, which loadsTheDayWithCountersAndPrintsTitle() relies on when it expects the day's
// title to start with "Mittwoch". The tests' times hang on this date through um(), so changing it
// to another weekday breaks that title.
const QDate kTag(2026, 12, 16);
// Builds a time on the board's day; tage shifts it by whole days, so um(14, 0, 1) is 14:00 on 17
// December.
QDateTime um(int h, int m, int tage = 0) { return QDateTime(kTag.addDays(tage), QTime(h, m)); }

} // namespace

// One database and one login serve the whole class, while init() empties the tour tables and sets
// the configuration again before each test. The tests act on the board by emitting the planner's
// signals, clicking its buttons or calling its methods, then compare the database and the board's
// entries. Data outside the four tables emptied by init() stays, so a test that changes it must
// put it back.
class TestPlanungsbearbeitung : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Comes from the login on m_db, so it is released first in cleanupTestCase(), while the
    // database and the program path still stand.
    std::unique_ptr<TDatenbank> m_modul;
    // New for each test, so the logs of messages, questions, windows and menus start empty, and no
    // scripted answer reaches the next test.
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    // Asks the database over the test connection and not through the program's table cursors, so a
    // check sees what was written and not what a cursor still holds.
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    // Turns the raw database value into a QDateTime, so that it can be compared directly with
    // um().
    QDateTime zeit(const QString &anweisung, const QVariantList &werte = {})
    {
        return ZeitpunktAusWert(wert(anweisung, werte));
    }
    // The condition is pasted into the statement without bound values, so it must be finished SQL;
    // without one all tours of the table are counted, whatever their day.
    int anzahl(const QString &bedingung = "1 = 1")
    {
        return wert("select count(*) from fuehrungen where " + bedingung).toInt();
    }
    // The booking window closes as the user would: saved, or cancelled.
    void fenster(bool abbruch, bool leer = false)
    {
        // The script runs this in place of the user once the board opens the window, long after
        // fenster() has returned, hence the capture by value. The cast holds only because the key
        // names the same class. Both the fields and the dialog result are set, so the window gives
        // one consistent outcome.
        m_antworten->fenster["TFuehrungen"] = [abbruch, leer](QDialog &d) {
            auto &f = static_cast<TFuehrungen &>(d);
            f.abbruch = abbruch;
            f.leeresangebotloeschen = leer;
            return int(abbruch ? QDialog::Rejected : QDialog::Accepted);
        };
    }
    // Day, then columns, then tours: an entry's position is the index of its column, so the
    // columns must stand before tours are placed. Rows a test wants on the board from the start
    // must be inserted before this call. The board is not shown here; tests that depend on
    // visibility or real sizes call show() themselves.
    std::unique_ptr<TPlanung> board()
    {
        auto b = std::make_unique<TPlanung>();
        b->setTag(kTag);
        b->spaltenaufbauen();
        b->fuehrungenanzeigen(kTag);
        return b;
    }
    // Turns a topic number into its column index, since the planner's signals carry columns and
    // not topics. The result is -1 when the topic has no column, which
    // tourWithoutColumnIsNamedNotCounted() expects. It compares bare keys, so it makes sense only
    // while the columns stand for topics.
    int spalteVon(TPlanung &b, int thema)
    {
        for (int i = 0; i < b.spalten().size(); ++i)
            if (b.spalten().at(i).schluessel == thema)
                return i;
        return -1;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        m_modul = m_db->anmelden();
        // Two offers, with topics 1 and 2 in the first and topic 3 in the second, give the offer
        // mode of moveAcrossColumns() a second column to move to.
        sql("insert into angebote (zaehler, name) values (1, 'Schule'), (2, 'Freizeit')");
        // The lengths are in hours. Topic 1 has one of its own (1.5), while topic 2 has 0 and so
        // falls back on themenzeit; newTourFromSelection() needs both kinds.
        sql("insert into themen (zaehler, thema, laenge, angebot) values (1, 'Stadt', 1.5, 1), (2, 'Dom', 0, 1), "
            "(3, 'Park', 0, 2)");
        // Guide 1 is the placeholder that init() enters as nichtgebuchterGuide, so a tour with
        // guide 1 counts as having none; guide 2 is a real assignment.
        sql("insert into guides (zaehler, name, vorname) values (1, 'Platz', 'Halter'), (2, 'Berg', 'Anna')");
    }
    void cleanupTestCase()
    {
        m_modul.reset();
        setzeProgrammpfad({});
    }

    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        // The program's clock stands at 08:00 on the board's day, so no result depends on when the
        // tests run.
        setzeUhr(QDateTime(kTag, QTime(8, 0)));
        // The same number appears as benutzer in the origin assignment of
        // tourWithoutColumnIsNamedNotCounted(); change both together.
        Globalkonfig.Benutzernr = 6;
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.nichtgebuchterGuide = "1";
        Globalkonfig.fuehrungsbeginn = 7;
        Globalkonfig.fuehrungsende = 20;
        // The length of a new tour when a single slot is selected and the topic has none: 10:15
        // becomes 10:15 to 10:45.
        Globalkonfig.themenzeit = QTime(0, 30);
        Globalkonfig.ThemenOhneBuchungAusblenden = false;
        // Only tables that the tests fill with tours and their traces are emptied; topics, offers
        // and guides from initTestCase() stay. The refresh follows because the rows were removed
        // behind the back of the program's tour table.
        m_db->leeren({"fuehrungen", "raumbelegungen", "nutzerhistorie", "guidefuehrungen"});
        datenbank->Fuehrungen->refresh();
    }
    void cleanup()
    {
        m_antworten.reset();
        setzeUhr({});
    }

    // A tour of the user's origin whose topic is assigned only to another
    // origin has no column: the counters leave it out, and the board names it
    // with a link that opens it.
    void tourWithoutColumnIsNamedNotCounted()
    {
        // The limit of origin 1 is what the board shows as "von max. 20"; origin 2 has a different
        // limit, so mixing them up would show.
        sql("insert into herkunft (zaehler, herkunft, maxfuehrungenprotag) values (1, 'Gedenkstätte', 20), "
            "(2, 'Museum', 5)");
        // The user belongs to origin 1 only, while the next statement gives topic 3 to origin 2
        // only. Topics 1 and 2 have no assignment and keep their columns.
        sql("insert into herkunftzuordnung (benutzer, herkunft) values (6, 1)");
        sql("insert into herkunftzuordnung (thema, herkunft) values (3, 2)");
        // A failing QCOMPARE returns from the test at once, so the tidying hangs on the scope's
        // end. init() does not empty these two tables, and left-over origins would change the
        // columns and counters of later tests.
        const auto aufraeumen = qScopeGuard([this] {
            sql("delete from herkunftzuordnung");
            sql("delete from herkunft");
            datenbank->Herkunft->refresh();
            datenbank->Herkunftzuordnung->refresh();
        });
        datenbank->Herkunft->refresh();
        datenbank->Herkunftzuordnung->refresh();
        // Its 28 participants must not show up in the counter: the board has to say 12, not 40.
        sql("insert into fuehrungen (zaehler, von, bis, themennr, herkunft, teilnehmerzahl) values (1, ?, ?, 3, 1, 28)",
            {um(10, 0), um(11, 0)});
        sql("insert into fuehrungen (zaehler, von, bis, themennr, herkunft, teilnehmerzahl) values (2, ?, ?, 1, 1, 12)",
            {um(14, 0), um(15, 0)});
        auto b = board();
        QCOMPARE(spalteVon(*b, 3), -1);
        QCOMPARE(b->Panel2->text(), QStringLiteral("1 von max. 20"));
        QCOMPARE(b->Panel3->text(), QStringLiteral("Teiln.:12"));
        QCOMPARE(b->Plan->eintraege().size(), 1);
        QVERIFY(!b->Spaltenlose->isHidden());
        // The link's target is the tour's number, which linkActivated hands back below; the text
        // gives the start time and topic.
        QCOMPARE(b->Spaltenlose->text(),
                 QStringLiteral("<b>1 Führung in keiner Spalte:</b><br><a href=\"1\">10:00 Park</a>"));

        int geoeffnet = 0;
        // Notes the row the tour table stands on when the window opens, which proves that the
        // board has moved the cursor to the linked tour before. Being cancelled, the window leaves
        // the tour unchanged.
        m_antworten->fenster["TFuehrungen"] = [&geoeffnet](QDialog &d) {
            geoeffnet = datenbank->Fuehrungen->value("zaehler").toInt();
            static_cast<TFuehrungen &>(d).abbruch = true;
            return int(QDialog::Rejected);
        };
        emit b->Spaltenlose->linkActivated(QStringLiteral("1"));
        QCOMPARE(geoeffnet, 1);
    }

    // A busy day of the large office on the board of a 1366 by 768 screen:
    // 150 tours between 08:00 and 18:00 over 40 topics, each drawn readable
    // (start time and first word whole) or counted in a field "+N" of its
    // column, whose click offers them to open, and all of them counted.
    void busyDayOfTheLargeOffice()
    {
        // The three standing topics and numbers 11 to 47, which are 37 more, make the 40 columns
        // checked further down. Starting at 11 lets the tidying tell them apart by "zaehler > 10".
        QVariantList themen{1, 2, 3};
        for (int t = 11; t < 48; ++t) {
            sql("insert into themen (zaehler, thema, laenge, angebot) values (?, ?, 1, 1)",
                {t, QStringLiteral("Thema %1").arg(t)});
            themen << t;
        }
        sql("insert into gruppen (zaehler, name, vorname, institution) values (1, 'Meier', 'Hans', 0), "
            "(2, 'Schmidt-Leutheusser', 'Sabine', 0), (3, 'Ida', '', 0)");
        const auto aufraeumen = qScopeGuard([this] {
            sql("delete from themen where zaehler > 10");
            sql("delete from gruppen");
        });
        // as the large office's busy day is made: start and topic at random, the same each run
        constexpr int anzahl = 150;
        // The fixed seed gives the same numbers each run. The start is drawn before the topic for
        // each tour; another order of the draws would make a different day.
        QRandomGenerator zufall(150);
        for (int i = 0; i < anzahl; ++i) {
            // Starts lie on quarter hours from 08:00 to 16:45 (35 times 15 minutes). Lengths go
            // round through 30, 60, 90 and 120 minutes, and the end is cut at 18:00: a tour from
            // 16:45 with 120 minutes would otherwise run to 18:45.
            const QDateTime von = um(8, 0).addSecs(900 * zufall.bounded(36));
            sql("insert into fuehrungen (zaehler, von, bis, themennr, gruppennr, teilnehmerzahl) values (?, ?, ?, ?, ?, 10)",
                {i + 1, von, std::min(von.addSecs(1800 * (1 + i % 4)), um(18, 0)),
                 themen.at(zufall.bounded(int(themen.size()))), 1 + i % 3});
        }
        auto b = board();
        // A maximised window would not keep the size set next, so the state is cleared first.
        b->setWindowState(Qt::WindowNoState);
        b->resize(1366 - 8, 768 - 34);   // inside a window manager's frame
        b->show();
        // What is drawn and what is folded into a field depends on the real size, so the checks
        // wait until the window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(b.get()));
        QCOMPARE(b->Plan->positionen(), 40);
        // An empty text means that nothing was found; otherwise QVERIFY2 puts the finding into the
        // test log.
        const QString fehler = Planerlesbarkeitpruefen(*b->Plan);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        int gezeigt = 0, verborgen = 0;
        for (const Planer::Mehrfeld &feld : b->Plan->mehrfelder())
            verborgen += feld.anzahl;
        // An entry without a rectangle is not drawn. The tours were numbered 1 to 150 above, so
        // the loop asks about each of them.
        for (int i = 1; i <= anzahl; ++i)
            gezeigt += !b->Plan->eintragsrechteck(QString::number(i)).isNull();
        // Both kinds must occur, or the sum below would hold without testing the fields at all. A
        // tour neither drawn nor counted, or both, would upset that sum.
        QVERIFY(gezeigt > 0 && verborgen > 0);
        QCOMPARE(gezeigt + verborgen, anzahl);
        QCOMPARE(b->Panel2->text(), QString::number(anzahl));

        // a field's tours in a menu: the one chosen opens
        const Planer::Mehrfeld feld = b->Plan->mehrfelder().constFirst();
        // The last key of the field and not the first, so that a menu which simply opened its
        // first tour would be noticed in a field of several.
        const QString gesucht = feld.schluessel.constLast();
        // The scripted choice is made by the text of the menu line, so it is built with the same
        // function that describes the entry.
        m_antworten->menueeintraege = {b->Plan->eintragszeile(*b->Plan->eintrag(gesucht))};
        int geoeffnet = 0;
        m_antworten->fenster["TFuehrungen"] = [&geoeffnet](QDialog &d) {
            geoeffnet = datenbank->Fuehrungen->value("zaehler").toInt();
            static_cast<TFuehrungen &>(d).abbruch = true;
            return int(QDialog::Rejected);
        };
        emit b->Plan->mehrGeklickt(feld.position, feld.schluessel);
        // One line for each hidden tour and no others: the number in the field and the length of
        // its menu must agree.
        QCOMPARE(m_antworten->gezeigteMenues.constLast().size(), feld.anzahl);
        QCOMPARE(geoeffnet, gesucht.toInt());
    }

    // Slots are quarter hours counted from midnight, not from the board's first hour: 41 * 15
    // minutes is 10:15 and 44 is 11:00. One slot alone takes the topic's length, 1.5 hours to
    // 11:45, or themenzeit if that is 0; the span of four slots is kept as selected, 10:00 to
    // 11:00.
    void newTourFromSelection_data()
    {
        QTest::addColumn<int>("thema");
        QTest::addColumn<int>("von");   // absolute slots
        QTest::addColumn<int>("bis");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("ende");
        QTest::newRow("10:15, ein Slot: + themenzeit") << 2 << 41 << 42 << um(10, 15) << um(10, 45);
        QTest::newRow("Thema mit Länge 1,5") << 1 << 41 << 42 << um(10, 15) << um(11, 45);
        QTest::newRow("10:00 bis 11:00") << 2 << 40 << 44 << um(10, 0) << um(11, 0);
    }
    void newTourFromSelection()
    {
        QFETCH(int, thema);
        QFETCH(int, von);
        QFETCH(int, bis);
        auto b = board();
        fenster(false);
        QSignalSpy nichts(b->Plan, &Planer::eintragGewaehlt);
        // The signal a double click on the selected cells sends: the column index, then the first
        // slot and the slot at which the selection ends.
        emit b->Plan->zelleDoppelklick(spalteVon(*b, thema), von, bis);
        QCOMPARE(anzahl(), 1);
        QTEST(zeit("select von from fuehrungen"), "start");
        QTEST(zeit("select bis from fuehrungen"), "ende");
        // The arrival is set half an hour before the start, so a tour at 10:15 gets 09:45.
        QCOMPARE(zeit("select ankunft from fuehrungen"), zeit("select von from fuehrungen").addSecs(-30 * 60));
        QCOMPARE(wert("select themennr from fuehrungen").toInt(), thema);
        QCOMPARE(wert("select storno from fuehrungen").toInt(), 0);
        QVERIFY(b->neuefuehrungeingefuegt);
        QCOMPARE(b->Plan->eintraege().size(), 1);   // the new tour stands on the board
    }

    // The counter for automatic booking numbers is set to 40 and must still read 40 after the
    // cancel, so a tour given up leaves no gap in the numbers. Both the row and the number are
    // checked, since either could be left behind alone.
    void cancelledNewTourIsRemoved()
    {
        IniDatei ini(Konfigurationsdatei());
        ini.writeBool("Buchungsnr", "automatisch", true);
        QVERIFY(Nummernkreissetzen(Buchungsnummernkreis(), 40));
        // The setting was changed directly in the file, so it is loaded again before the board
        // makes a tour; the same pair of steps at the end switches it back.
        Buchungsnummerladen();
        auto b = board();
        fenster(true);
        emit b->Plan->zelleDoppelklick(0, 40, 41);
        QCOMPARE(anzahl(), 0);
        QCOMPARE(Nummernkreislesen(Buchungsnummernkreis(), -1), 40);
        ini.writeBool("Buchungsnr", "automatisch", false);
        Buchungsnummerladen();
    }

    void noTourInTheAbsenceColumnOrWithoutTopics()
    {
        auto b = board();
        // Adds the column of absences, which stands behind the topics; the title check makes sure
        // that the last column really is that one.
        b->CheckBox5->setChecked(true);
        fenster(false);
        const int letzte = int(b->spalten().size()) - 1;
        QCOMPARE(b->spalten().at(letzte).titel, QStringLiteral("Guide - Abwesenheiten"));
        emit b->Plan->zelleDoppelklick(letzte, 40, 41);
        QCOMPARE(anzahl(), 0);
        // Not even the booking window may open; counting the tours alone would not tell this from
        // a tour made and then cancelled.
        QVERIFY(m_antworten->gezeigteFenster.isEmpty());

        Globalkonfig.benutzerfuehrungenschreiben = false;
        // Called directly here, with the span first and the column last, whereas the double click
        // signal carries the column first.
        b->neuefuehrung(40, 41, 0);
        QCOMPARE(m_antworten->meldungen.last().text, QStringLiteral("Sie haben keine Schreibrechte."));
        Globalkonfig.benutzerfuehrungenschreiben = true;

        // initTestCase() inserts the topics only once, so they are set aside and copied back for
        // the later tests. They return into the emptied table itself, since a table made from a
        // select does not carry over its keys.
        sql("create table themensicherung as select * from themen");
        sql("delete from themen");
        b->neuefuehrung(40, 41, 0);
        QCOMPARE(m_antworten->meldungen.last().text, QStringLiteral("Bitte erst die Themen im Konfigurationsdialog eingeben."));
        sql("insert into themen select * from themensicherung");
        sql("drop table themensicherung");
        QCOMPARE(anzahl(), 0);
    }

    void moveAndStretchKeepRealTimes()
    {
        sql("insert into fuehrungen (zaehler, von, bis, themennr) values (5, ?, ?, 2)", {um(10, 50), um(11, 50)});
        // One slot is 15 minutes added to the real time: 10:50 becomes 11:05 and is not rounded to
        // the grid. The last argument is the span as the board showed it, which must match the
        // stored one for anything to be written. With 0 as the third argument the topic stays.
        QVERIFY(Planungsfuehrungverschieben(5, 1, 0, {um(10, 50), um(11, 50)}));
        QCOMPARE(zeit("select von from fuehrungen"), um(11, 5));
        QCOMPARE(zeit("select bis from fuehrungen"), um(12, 5));
        QCOMPARE(wert("select themennr from fuehrungen").toInt(), 2);
        // Start and end are shifted separately: 0 slots leave 11:05 alone, 2 slots take the end
        // from 12:05 to 12:35. The expected span is now the one the move has just stored.
        QVERIFY(Planungsfuehrungdehnen(5, 0, 2, {um(11, 5), um(12, 5)}));
        QCOMPARE(zeit("select von from fuehrungen"), um(11, 5));
        QCOMPARE(zeit("select bis from fuehrungen"), um(12, 35));
        // 60 slots are 15 hours, which would take the end from 12:35 to 03:35 the next day; it is
        // held at 23:45 and the call still succeeds.
        QVERIFY(Planungsfuehrungdehnen(5, 0, 60, {um(11, 5), um(12, 35)}));   // not past midnight
        QCOMPARE(zeit("select bis from fuehrungen"), um(23, 45));
        QVERIFY(m_antworten->meldungen.isEmpty());
    }

    // Another workstation moved or deleted the tour after the board showed
    // it: the drag or stretch writes nothing, says so, and the board shows
    // the tour as it is now. Two gestures in a row on an unchanged tour work.
    void gestureOnATourChangedElsewhere_data()
    {
        QTest::addColumn<QString>("anderer");   // what the other workstation does
        QTest::addColumn<bool>("dehnen");
        QTest::newRow("verschoben, ziehen") << "update fuehrungen set von = ?, bis = ? where zaehler = 5" << false;
        QTest::newRow("verschoben, dehnen") << "update fuehrungen set von = ?, bis = ? where zaehler = 5" << true;
        QTest::newRow("gelöscht, ziehen") << "delete from fuehrungen where zaehler = 5" << false;
    }
    void gestureOnATourChangedElsewhere()
    {
        QFETCH(QString, anderer);
        QFETCH(bool, dehnen);
        sql("insert into fuehrungen (zaehler, von, bis, themennr) values (5, ?, ?, 2)", {um(10, 0), um(11, 0)});
        auto b = board();
        // Looks up the entry on each call, because the first gesture has moved it and its slots
        // are no longer the old ones. A drag sends the new slots and column followed by the
        // differences, here 2 slots and 0 columns; a stretch sends only the shifts of start and
        // end.
        const auto ziehen = [&] {
            const Planereintrag *e = b->Plan->eintrag("5");
            QVERIFY(e);
            if (dehnen)
                emit b->Plan->eintragGroesseGeaendert("5", 0, 2);
            else
                emit b->Plan->eintragVerschoben("5", e->anfang + 2, e->ende + 2, e->position, 2, 0);
        };
        // The first gesture runs before anyone interferes and must be written without a message.
        // It also leaves the board with a span of its own making, which the change below then
        // makes outdated.
        ziehen();
        QCOMPARE(zeit("select von from fuehrungen"), dehnen ? um(10, 0) : um(10, 30));
        QVERIFY(m_antworten->meldungen.isEmpty());

        // A second connection plays the other workstation: it writes past the board, which learns
        // nothing of it until its next gesture.
        Verbindung andere;
        QVERIFY(andere.verbinden(m_db->daten()));
        const bool geloescht = anderer.startsWith("delete");
        // The update has two placeholders for the new times, the delete has none, so the values
        // must follow the statement.
        andere.ausfuehren(anderer, geloescht ? QVariantList{} : QVariantList{um(14, 0), um(15, 0)});
        const QDateTime vonVorher = zeit("select von from fuehrungen");
        ziehen();
        QCOMPARE(m_antworten->meldungen.size(), 1);
        QCOMPARE(m_antworten->meldungen.first().text,
                 QStringLiteral("Die Führung wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht; "
                                "die Planung wird neu geladen."));
        // Tells something only for the moved tour, whose 14:00 must stand. After a delete neither
        // read finds a row, and the count below makes sure that the gesture did not bring the tour
        // back.
        QCOMPARE(zeit("select von from fuehrungen"), vonVorher);
        QCOMPARE(wert("select count(*) from fuehrungen").toInt(), geloescht ? 0 : 1);
        // The board shows the tour as it is now.
        const Planereintrag *e = b->Plan->eintrag("5");
        // The gesture was refused, yet the board has to be loaded again: the entry is gone, or it
        // stands at the other workstation's times.
        if (geloescht)
            QVERIFY(!e);
        else
            QVERIFY(e && b->Plan->zeittext(*e) == "14:00 - 15:00");
    }

    void moveAcrossColumns_data()
    {
        QTest::addColumn<bool>("angebotsmodus");
        QTest::addColumn<int>("thema");
        QTest::newRow("Themen: das Thema folgt der Spalte") << false << 1;
        QTest::newRow("Angebote: das Thema bleibt") << true << 2;
    }
    void moveAcrossColumns()
    {
        QFETCH(bool, angebotsmodus);
        sql("insert into fuehrungen (zaehler, von, bis, themennr) values (5, ?, ?, 2)", {um(10, 0), um(11, 0)});
        auto b = board();
        // The mode changes what the columns stand for, so the entry and its position are looked up
        // only afterwards.
        b->Angebotsmodus->setChecked(angebotsmodus);
        const Planereintrag *e = b->Plan->eintrag("5");
        QVERIFY(e);
        // In topic mode the target is the column of topic 1. In offer mode it is column 0, or its
        // neighbour if the tour already stands there, which the signal below works out along with
        // the matching difference of columns.
        const int ziel = angebotsmodus ? 0 : spalteVon(*b, 1);
        // In topic mode the target must differ from the present column, or the test would move
        // nothing sideways.
        QVERIFY(ziel != e->position || angebotsmodus);
        emit b->Plan->eintragVerschoben("5", e->anfang + 2, e->ende + 2, ziel == e->position ? ziel + 1 : ziel, 2,
                                        ziel == e->position ? 1 : ziel - e->position);
        // A topic column names the new topic, so 2 becomes 1. An offer column may hold several
        // topics and names none, so 2 stays. The two slots shift the times by half an hour in both
        // modes.
        QTEST(wert("select themennr from fuehrungen").toInt(), "thema");
        QCOMPARE(zeit("select von from fuehrungen"), um(10, 30));
        QCOMPARE(zeit("select bis from fuehrungen"), um(11, 30));
    }

    void deleteAsksAndCounts()
    {
        // Tour 5 has the placeholder guide 1 and room booking 7; tour 6 has a real guide and no
        // room. Neither is confirmed, hence one tour without a guide and two unconfirmed ones.
        sql("insert into fuehrungen (zaehler, von, bis, themennr, guidenr, raumbelegungszaehler, teilnehmerzahl) "
            "values (5, ?, ?, 2, 1, 7, 10), (6, ?, ?, 2, 2, 0, 4)",
            {um(10, 0), um(11, 0), um(12, 0), um(13, 0)});
        sql("insert into raumbelegungen (zaehler, von) values (7, ?)", {um(10, 0)});
        auto b = board();
        QCOMPARE(b->zaehler.ohneGuide, 1);
        QCOMPARE(b->zaehler.unbestaetigt, 2);
        // Nothing is selected yet, so only the message may come. The selection made next survives
        // the answered No, since the second deletion works without choosing the tour again.
        b->loeschen();
        QCOMPARE(m_antworten->meldungen.last().text, QStringLiteral("Es wurde kein Eintrag ausgewählt."));
        emit b->Plan->eintragGewaehlt("5");
        m_antworten->antworten = {false};
        b->loeschen();
        QCOMPARE(anzahl(), 2);
        QCOMPARE(m_antworten->fragen.last(),
                 QStringLiteral("Führung wirklich löschen?\nEine evtl. Raumbuchung wird ebenfalls gelöscht."));
        m_antworten->antworten = {true};
        b->loeschen();
        QCOMPARE(anzahl(), 1);
        QCOMPARE(wert("select count(*) from raumbelegungen").toInt(), 0);
        // The counters follow the deletion: tours without a guide go from 1 to 0, unconfirmed ones
        // from 2 to 1, participants from 14 to 4. At 0 the label that reports unassigned tours is
        // hidden.
        QCOMPARE(b->zaehler.ohneGuide, 0);
        QCOMPARE(b->zaehler.unbestaetigt, 1);
        QCOMPARE(b->zaehler.teilnehmer, 4);
        QVERIFY(b->Label5->isHidden());
        QVERIFY(!b->Plan->eintrag("5"));
        // The selection has to go with the tour, or the next deletion would aim at a number that
        // no longer exists.
        QCOMPARE(b->gewaehlt, -1);
    }

    void emptyTourIsDeletedOnlyOnYes()
    {
        sql("insert into fuehrungen (zaehler, von, bis, themennr) values (5, ?, ?, 2)", {um(10, 0), um(11, 0)});
        auto b = board();
        // The window closes as cancelled and marks the tour as empty. That mark makes the board
        // ask, and the tour goes only if the answer is Yes.
        fenster(true, true);
        m_antworten->antworten = {false};
        emit b->Plan->eintragDoppelklick("5");
        QCOMPARE(anzahl(), 1);
        QCOMPARE(m_antworten->fragen.size(), 1);
        m_antworten->antworten = {true};
        emit b->Plan->eintragDoppelklick("5");
        QCOMPARE(anzahl(), 0);
        QVERIFY(!b->Plan->eintrag("5"));
        // absence items open nothing
        emit b->Plan->eintragDoppelklick("Guide:2");
        // The two windows are those of the double clicks on tour 5. Absence entries carry a key
        // such as "Guide:2" where tours have a bare number, and this one opened no third.
        QCOMPARE(m_antworten->gezeigteFenster.size(), 2);
    }

    // "Ansprechpartner suchen": the chosen tour of a found address opens in
    // the booking window; the board moves to its day only when asked to.
    void contactSearchOpensTheTour_data()
    {
        QTest::addColumn<bool>("wechseln");
        QTest::newRow("Tag bleibt") << false;
        QTest::newRow("zum Tag wechseln") << true;
    }
    void contactSearchOpensTheTour()
    {
        QFETCH(bool, wechseln);
        // The address table is not among those emptied by init(), so addresses of other tests are
        // cleared here to keep the search result to one row.
        sql("delete from gruppen");
        sql("insert into gruppen (zaehler, name, vorname, abteilung) values (30, 'Hansen', 'Ida', 'Kasse')");
        // Three days after the board's day, so that opening the tour and moving the board to its
        // day can be told apart.
        sql("insert into fuehrungen (zaehler, von, bis, themennr, gruppennr) values (8, ?, ?, 1, 30)",
            {um(10, 0, 3), um(11, 30, 3)});
        datenbank->Gruppen->refresh();
        auto b = board();
        QVERIFY(b->AnsprechpartnerButton->isEnabled());
        // Plays the user inside the search window: "Hans" is only the beginning of "Hansen", the
        // search fills the grid, and a double click on its first row picks the tour. The box is
        // set before the double click, as that is what ends the search.
        m_antworten->fenster["Tansprechpartnersuche"] = [wechseln](QDialog &d) {
            auto &s = static_cast<Tansprechpartnersuche &>(d);
            s.Edit1->setText("Hans");
            s.suchen();
            s.CheckBox2->setChecked(wechseln);
            emit s.StringGrid1->cellDoubleClicked(0, 0);
            return int(QDialog::Accepted);
        };
        int geoeffnet = 0;
        m_antworten->fenster["TFuehrungen"] = [&geoeffnet](QDialog &d) {
            auto &f = static_cast<TFuehrungen &>(d);
            geoeffnet = datenbank->Fuehrungen->value("zaehler").toInt();
            f.abbruch = false;
            return int(QDialog::Accepted);
        };
        b->AnsprechpartnerButton->click();
        QCOMPARE(geoeffnet, 8);
        QCOMPARE(b->tag(), wechseln ? kTag.addDays(3) : kTag);
        // The list also fixes the order: the search is shown first, then the booking window, and
        // nothing else.
        QCOMPARE(m_antworten->gezeigteFenster, (QStringList{"Tansprechpartnersuche", "TFuehrungen"}));
    }

    // "Gruppen": the address book over the hidden board; afterwards the day
    // is loaded again and the address cursor is back on its address.
    void addressBookFromTheBoard()
    {
        sql("delete from gruppen");
        sql("insert into gruppen (zaehler, name) values (31, 'Anders'), (32, 'Berg')");
        Tabelle *g = datenbank->Gruppen;
        g->refresh();
        // A range left on the address table could hide address 32 from locate(), so it is lifted
        // before the cursor is placed.
        g->cancelRange();
        QVERIFY(g->locate("zaehler", 32));
        auto b = board();
        // The board must really be visible, or the check that it hides behind the address book
        // would pass without proving anything.
        b->show();
        QVERIFY(b->GruppenButton->isEnabled());
        bool versteckt = false;
        m_antworten->fenster["TGruppenlisten2"] = [&](QDialog &) {
            versteckt = !b->isVisible();
            // the list moves the address cursor, and a tour comes on the day meanwhile
            datenbank->Gruppen->locate("zaehler", 31);
            sql("insert into fuehrungen (zaehler, von, bis, themennr) values (9, ?, ?, 1)", {um(9, 0), um(10, 0)});
            return int(QDialog::Rejected);
        };
        b->GruppenButton->click();
        QVERIFY(versteckt);
        QVERIFY(b->isVisible());
        // Tour 9 was inserted while the address book was open, so it can be on the board only if
        // the day was loaded again.
        QVERIFY(b->Plan->eintrag("9"));
        // The script left the cursor on 31; the board has to bring it back to 32.
        QCOMPARE(g->value("zaehler").toInt(), 32);
    }

    void mergeSplitParts()
    {
        // All three parts carry 5 in gesplittetvon, the first one too, and that shared number ties
        // them together. 12 + 12 + 11 gives the 35 participants expected below.
        sql("insert into fuehrungen (zaehler, von, bis, themennr, gesplittetvon, teilnehmerzahl, zuzahlendeteilnehmer, "
            "buchungsnr) values (5, ?, ?, 2, 5, 12, 12, 'B-7'), (6, ?, ?, 2, 5, 12, 12, 'B-7'), "
            "(7, ?, ?, 2, 5, 11, 11, 'B-7')",
            {um(10, 0), um(11, 0), um(10, 0), um(11, 0), um(10, 0), um(11, 0)});
        auto b = board();
        fenster(true);   // whatever the window reports, the merged tour stays
        // The middle part is chosen, not the one whose number the others carry: merging must find
        // the whole group from any of them.
        emit b->Plan->eintragGewaehlt("6");
        b->kopierenzusammenfuehren();
        // The three parts stay and the merged tour is added as a fourth.
        QCOMPARE(anzahl(), 4);
        // The number of the new tour is not known in advance, so it is found by leaving out the
        // parts.
        const QString neu = "zaehler not in (5, 6, 7)";
        QCOMPARE(wert("select teilnehmerzahl from fuehrungen where " + neu).toInt(), 35);
        QCOMPARE(wert("select zuzahlendeteilnehmer from fuehrungen where " + neu).toInt(), 35);
        QCOMPARE(wert("select buchungsnr from fuehrungen where " + neu).toString(), QStringLiteral("B-7"));
        // The merged tour does not lie on its parts: it starts at 11:00, when they end.
        QCOMPARE(zeit("select von from fuehrungen where " + neu), um(11, 0));
        // The new tour belongs to no split any more; an empty field reads as 0 here, and negative
        // values pass as well.
        QVERIFY(wert("select gesplittetvon from fuehrungen where " + neu).toInt() <= 0);
    }

    void rebookAsksAboutTheOtherParts()
    {
        sql("insert into fuehrungen (zaehler, von, bis, themennr, gesplittetvon) values (5, ?, ?, 2, 5), "
            "(6, ?, ?, 2, 5), (7, ?, ?, 2, 5)",
            {um(10, 0), um(11, 0), um(10, 0), um(11, 0), um(10, 0), um(11, 0)});
        auto b = board();
        // The window hands its result back through its fields: a new day and start time, with
        // abbruch cleared so that the board takes them over.
        m_antworten->fenster["TUmbuchung"] = [](QDialog &d) {
            auto &u = static_cast<TUmbuchung &>(d);
            u.Dateedit1->setDate(kTag.addDays(1));
            u.zeitbox->setCurrentText("14:00");
            u.abbruch = false;
            return int(QDialog::Accepted);
        };
        m_antworten->antworten = {false};
        emit b->Plan->eintragGewaehlt("6");
        b->umbuchen();
        // The number in the question is that of the other parts, 5 and 7, without the tour being
        // rebooked.
        QVERIFY(m_antworten->fragen.last().contains("(2)"));
        // Only the start was entered; the end follows with the old length of one hour. As the
        // question was answered No, part 5 stays where it was.
        QCOMPARE(zeit("select von from fuehrungen where zaehler = 6"), um(14, 0, 1));
        QCOMPARE(zeit("select bis from fuehrungen where zaehler = 6"), um(15, 0, 1));
        QCOMPARE(zeit("select von from fuehrungen where zaehler = 5"), um(10, 0));
    }

    void tourListOnTheBoardsDay_data()
    {
        QTest::addColumn<bool>("geaendert");
        QTest::addColumn<int>("verschiebung");   // days the list's period starts after the board's day
        QTest::addColumn<bool>("neuGezeigt");
        // Without changes the board keeps its rows and tour 6 stays unseen. With changes it
        // appears either way: from the list's rows if the period covers the day (16 to 17
        // December), or by loading the day again if the period starts later (17 to 18 December).
        QTest::newRow("keine Änderung") << false << 0 << false;
        QTest::newRow("Zeitraum mit dem Tag: Zeilen der Liste") << true << 0 << true;
        QTest::newRow("Zeitraum danach: Tag neu geladen") << true << 1 << true;
    }
    void tourListOnTheBoardsDay()
    {
        QFETCH(bool, geaendert);
        QFETCH(int, verschiebung);
        QFETCH(bool, neuGezeigt);
        sql("insert into fuehrungen (zaehler, von, bis, themennr, guidenr) values (5, ?, ?, 2, 2)",
            {um(10, 0), um(11, 0)});
        auto b = board();
        // Stands in for a change made on the board itself. It forces the list to load afresh; in
        // tourListTakesTheGuideFilter(), where it is not set, the list takes over the rows already
        // there.
        b->neuefuehrungeingefuegt = true;
        // a tour added at another workstation; the board shows it only after loading again
        sql("insert into fuehrungen (zaehler, von, bis, themennr) values (6, ?, ?, 2)", {um(12, 0), um(13, 0)});
        // The text of the list query serves as a mark: if it differs once the list is open, the
        // rows were loaded again.
        const QString abfrage = datenbank->SQLFuehrungen->listenabfrage().sql;
        QDate von, bis;
        int zeitraum = -1;
        bool geladen = false;
        m_antworten->fenster["TFuehrungsliste"] = [&](QDialog &d) {
            auto &l = static_cast<TFuehrungsliste &>(d);
            // Period and query are noted before the script sets a period of its own, since they
            // must show how the board opened the list.
            von = l.Dateedit1->date();
            bis = l.Dateedit2->date();
            zeitraum = l.Zeitraum->currentIndex();
            geladen = datenbank->SQLFuehrungen->listenabfrage().sql != abfrage;
            l.zeitraumsetzen(kTag.addDays(verschiebung), kTag.addDays(verschiebung + 1));
            l.aktualisieren();
            // Tells the board whether anything was changed in the list; the three rows of the data
            // table turn on this.
            l.Datengeaendert = geaendert;
            return int(QDialog::Accepted);
        };
        b->AngeboteButton->click();
        QCOMPARE(m_antworten->gezeigteFenster, QStringList{"TFuehrungsliste"});
        QCOMPARE(von, kTag);
        QCOMPARE(bis, kTag);
        QCOMPARE(zeitraum, 0);
        QVERIFY(geladen);   // loaded for the day after the board's own changes
        // The list has taken the change into account, so the mark is used up and the next opening
        // need not load again.
        QVERIFY(!b->neuefuehrungeingefuegt);
        QVERIFY(b->Plan->eintrag("5"));
        QCOMPARE(bool(b->Plan->eintrag("6")), neuGezeigt);
    }

    void tourListTakesTheGuideFilter()
    {
        sql("insert into fuehrungen (zaehler, von, bis, themennr, guidenr) values (5, ?, ?, 2, 2), (6, ?, ?, 2, 1)",
            {um(10, 0), um(11, 0), um(12, 0), um(13, 0)});
        auto b = board();
        // The box shows names, and guidezaehlerlist holds the guide numbers in the same order, so
        // the index of one is valid in the other.
        b->Guidename->setCurrentIndex(int(b->guidezaehlerlist.indexOf("2")));
        b->guideenabled->setChecked(true);
        QVERIFY(!b->Plan->eintrag("6"));
        const QString abfrage = datenbank->SQLFuehrungen->listenabfrage().sql;
        int listenguide = -1;
        // Starts as true so that the check for "not loaded" fails if the window was never opened.
        bool geladen = true;
        bool abschalten = false;
        m_antworten->fenster["TFuehrungsliste"] = [&](QDialog &d) {
            auto &l = static_cast<TFuehrungsliste &>(d);
            // With the filter off the result is 0, so it cannot be mistaken for guide 2; the
            // initial -1 would mean that the window never opened.
            listenguide = l.guideenabled->isChecked() ? l.guidezaehlerList.value(l.Guidename->currentIndex()).toInt()
                                                      : 0;
            geladen = datenbank->SQLFuehrungen->listenabfrage().sql != abfrage;
            // Only on the second opening does the script switch the filter off in the list. The
            // board must follow although the list is closed as rejected, and so show tour 6 again.
            if (abschalten)
                l.enableguidebox(false);
            return int(QDialog::Rejected);
        };
        b->AngeboteButton->click();
        QCOMPARE(listenguide, 2);
        QVERIFY(!geladen);   // without changes of the board the list shows the board's rows
        QVERIFY(b->guideenabled->isChecked());
        QCOMPARE(b->guidezaehlerlist.value(b->Guidename->currentIndex()), QStringLiteral("2"));
        QVERIFY(b->Plan->eintrag("5"));
        QVERIFY(!b->Plan->eintrag("6"));
        abschalten = true;
        b->AngeboteButton->click();
        QVERIFY(!b->guideenabled->isChecked());
        QVERIFY(b->Plan->eintrag("6"));
    }

    void loadsTheDayWithCountersAndPrintsTitle()
    {
        // Tour 5 has the placeholder guide, which makes it the unassigned one; 5 and 6 are
        // unconfirmed. Tour 7 lies on the next day and must not enter any of these numbers.
        sql("insert into fuehrungen (zaehler, von, bis, themennr, guidenr, teilnehmerzahl) values "
            "(5, ?, ?, 1, 1, 10), (6, ?, ?, 2, 2, 4), (7, ?, ?, 2, 2, 4)",
            {um(10, 0), um(11, 0), um(12, 0), um(13, 0), um(12, 0, 1), um(13, 0, 1)});
        auto b = board();
        QCOMPARE(b->Plan->eintraege().size(), 2);
        QCOMPARE(b->Label5->text(), QStringLiteral("1 Führung nicht zugeordnet!"));
        QCOMPARE(b->Label7->text(), QStringLiteral("2 Führungen nicht bestätigt!"));
        // Runs the timer's step directly instead of waiting for it. The panels must then show two
        // tours and 10 + 4 participants.
        b->Timer1Timer();
        QCOMPARE(b->Panel2->text(), QStringLiteral("2"));
        QCOMPARE(b->Panel3->text(), QStringLiteral("Teiln.:14"));
        // Only the beginning is compared, up to the week number.
        QVERIFY(b->Label4->text().startsWith(QStringLiteral("Mittwoch, Kw.: ")));
        // One day on, only tour 7 is left, and with it topic 2 as the only column once topics
        // without bookings are hidden.
        b->plustagbutton->click();
        QCOMPARE(b->Plan->eintraege().size(), 1);
        QCOMPARE(b->Dateedit1->date(), kTag.addDays(1));
        // "Themen ohne Buchungen ausblenden" follows the day
        b->ThemenOhneBuchungen->setChecked(true);
        QCOMPARE(b->spalten().size(), 1);
        QCOMPARE(b->spalten().at(0).schluessel, 2);
        const QImage bild = b->Plan->alsBild();
        QVERIFY(!bild.isNull());
    }
    // Windows opened from the board in its place, each in a real modal loop
    // closed as soon as it shows: the board comes back and keeps its own loop,
    // and once it is closed the main window takes a click.
    void boardComesBackAfterItsWindows_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::newRow("Führung (Doppelklick)") << "TFuehrungen";
        QTest::newRow("Gruppen") << "TGruppenlisten2";
        QTest::newRow("Angebote") << "TFuehrungsliste";
    }
    void boardComesBackAfterItsWindows()
    {
        QFETCH(QString, fenster);
        sql("insert into fuehrungen (zaehler, von, bis, themennr) values (1, ?, ?, 1)", {um(10, 0), um(11, 0)});
        // Here the window is really shown and closed, unlike in the other tests, where a script
        // stands in for its whole loop. In this test the name fenster means the class name from
        // the data table and hides the helper of that name.
        Fensterechtzeigen(*m_antworten, fenster);
        auto b = board();
        // The step runs inside the board's own modal loop, because the question is what becomes of
        // that loop when another window opens and closes within it.
        const Modalergebnis e = Modalschleifepruefen(*b, [&] {
            if (fenster == "TFuehrungen")
                b->oeffnen(1);
            else if (fenster == "TGruppenlisten2")
                b->GruppenButton->click();
            else
                b->AngeboteButton->click();
        });
        QCOMPARE(m_antworten->gezeigteFenster, QStringList{fenster});
        // Checked before the rest: if the step had not run, the other results would say nothing
        // about the window.
        QVERIFY(e.schrittgelaufen);
        QVERIFY(e.oeffnerwiedersichtbar);
        QVERIFY(e.oeffnerblieboffen);
        QVERIFY(e.hauptfensterklickbar);
    }
    // Hints and captions of the board as the user reads them; the print
    // buttons name their list.
    void boardTexts()
    {
        auto b = board();
        QCOMPARE(b->minustagbutton->toolTip(), QString("vorheriger Tag"));
        QCOMPARE(b->CheckBox5->toolTip(), QString("Zeigt zusätzlich auch die im Guidemodul angegebenen Abwesenheiten an."));
        QVERIFY(b->InfoButton->toolTip().startsWith("Weitere Informationen sind für diesen Tag vorhanden."));
        // The captions are compared with their "&", which marks the letter of the keyboard
        // shortcut, so a moved shortcut fails the test as well as a changed word.
        const QStringList knoepfe{b->ListeDruckenButton->text(), b->ListeVorschauButton->text(),
                                  b->TagDruckenButton->text(), b->TagVorschauButton->text()};
        QCOMPARE(knoepfe, (QStringList{"Bildschirmliste &drucken", "Bildschirmliste &Seitenansicht",
                                       "&Tagesliste drucken", "Tagesliste Seiten&ansicht"}));
    }
    // The quick search offers the tour fields by the tour list's column titles.
    void quickSearchOffersColumnTitles()
    {
        auto b = board();
        QStringList felder;
        QString vorauswahl;
        // The entries are copied out while the script runs, as the window belongs to the board and
        // is not at hand after the click.
        m_antworten->fenster["TFuehrungssuche"] = [&](QDialog &d) {
            const auto &suche = static_cast<TFuehrungssuche &>(d);
            for (int i = 0; i < suche.ComboBox1->count(); ++i)
                felder << suche.ComboBox1->itemText(i);
            vorauswahl = suche.ComboBox1->currentText();
            return int(QDialog::Rejected);
        };
        b->SuchenButton->click();
        QCOMPARE(vorauswahl, QString("Buchungsnr."));
        QVERIFY(felder.contains("Termin"));
        QVERIFY(felder.contains("Treffpunkt"));
        // "von" is the database field of the start time; the user must see the title "Termin" and
        // not the field name.
        QVERIFY(!felder.contains("von"));
    }
};

// Supplies main() with an application object for the widgets. The class is declared in a source
// file, so its generated meta-object code has to be included after it.
QTEST_MAIN(TestPlanungsbearbeitung)
#include "tst_planungsbearbeitung.moc"
