// The guide tests on both engines: absences (weekly and one-off, all-day and
// timed, the calendar's day check), availability ranges, double bookings with
// and without the question, the short texts, origins, language links and the
// mail addresses of the active guides.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Sitzung.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Guidepruefungen.h"
#include "tours/Planung.h"

#include <QtTest>

namespace {
// Builds a moment in the fixed year 2026, so weekdays stay stable: 12.05. is a Tuesday. With only
// month and day it gives midnight, and passing the same midnight as start and end is the form of
// the day check.
QDateTime zp(int monat, int tag, int stunde = 0, int minute = 0)
{
    return QDateTime(QDate(2026, monat, tag), QTime(stunde, minute));
}
} // namespace

// The absence and availability rows are written once in initTestCase() and then shared by the
// data-driven tests and the two board tests. The other tests empty and refill the tables they need
// themselves. No test may empty guidezeiten or guideverfuegbarkeit, since later tests still read
// them.
class TestGuidepruefungen : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    // Scripted answers go into its list antworten before a check runs, and the questions asked are
    // read back from fragen.
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    // Reads one value straight from the table, so a test can check stored rows without relying on
    // the functions it tests.
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }

    // Stores a weekly absence. Start and end are times of day, null for an all-day row; anfang and
    // schluss are the first and last date on which the repetition holds, and leaving them out
    // stores null, which means no limit on that side.
    void woechentlich(int guide, const QString &tag, const QVariant &beginn, const QVariant &ende, bool ganztags,
                      const QVariant &anfang = {}, const QVariant &schluss = {})
    {
        sql("insert into guidezeiten (guidezaehler, wiederholend, wochentag, wochentagbeginn, wochentagende, "
            "ganztaegig, wiederholendanfang, wiederholendende) values (?, 1, ?, ?, ?, ?, ?, ?)",
            {guide, tag, beginn, ende, ganztags, anfang, schluss});
    }
    // Stores a one-off absence with full date-times; the weekday and window columns stay unset.
    void einmalig(int guide, const QDateTime &beginn, const QDateTime &ende, bool ganztags)
    {
        sql("insert into guidezeiten (guidezaehler, wiederholend, beginn, ende, ganztaegig) values (?, 0, ?, ?, ?)",
            {guide, beginn, ende, ganztags});
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_modul = m_db->anmelden();

        // Each guide number gets a single absence row, so an expected result hangs on one rule
        // alone. Guide 1 deliberately has none.
        woechentlich(2, "jeden Wochentag", QVariant(), QVariant(), true);
        // The window closes on 12.05., itself a Tuesday, so the last day can be told apart from
        // the following Tuesday, 19.05.
        woechentlich(3, "Dienstag", QTime(10, 0), QTime(12, 0), false, QVariant(), QDate(2026, 5, 12));
        woechentlich(4, "Mittwoch", QVariant(), QVariant(), true, QDate(2026, 5, 1), QDate(2026, 5, 31));
        // The end is stored as 00:00 of 04.05., yet an all-day row covers that whole day: 23:00 on
        // 04.05. is still taken.
        einmalig(5, zp(5, 3), zp(5, 4), true);
        einmalig(6, zp(5, 6, 9), zp(5, 6, 12), false);
        // All of Thursday 07.05. (stored up to 23:45), and Thursday evening into Friday.
        einmalig(14, zp(5, 7), zp(5, 7, 23, 45), true);
        einmalig(15, zp(5, 7, 20), zp(5, 8, 2), false);
        woechentlich(7, "Montag", QTime(10, 0), QTime(12, 0), false);
        // "Feiertag" is not the name of a weekday, so this row is expected to block no date.
        woechentlich(8, "Feiertag", QVariant(), QVariant(), true);
        // The last day is stored up to 23:45, the same form the all-day absence of guide 14 uses.
        sql("insert into guideverfuegbarkeit (guidezaehler, datumbegin, datumende) values (11, ?, ?)",
            {zp(6, 1), QDateTime(QDate(2026, 6, 30), QTime(23, 45))});
        // Available on 10.06. during the day only; and a range that ends at 10.06. 00:00.
        sql("insert into guideverfuegbarkeit (guidezaehler, datumbegin, datumende) values (12, ?, ?), (13, ?, ?)",
            {zp(6, 10, 9), zp(6, 10, 17), zp(6, 9, 8), zp(6, 10)});
    }

    // The module came from the test database's login, so it is released while m_db still exists.
    void cleanupTestCase() { m_modul.reset(); }

    // Qt Test calls init() and cleanup() around every data row, so answers and recorded questions
    // cannot carry over from one row to the next.
    void init() { m_antworten = std::make_unique<SkriptAntwortgeber>(); }
    void cleanup()
    {
        m_antworten.reset();
        // The configuration is global and some tests set the placeholder guide. Clearing it here
        // also works after a failed comparison has left the test early; otherwise guide 21 could
        // stay exempt from conflicts in later rows.
        Globalkonfig.nichtgebuchterGuide.clear();
    }

    void absences_data()
    {
        QTest::addColumn<int>("guide");
        QTest::addColumn<QDateTime>("beginn");
        QTest::addColumn<QDateTime>("ende");
        QTest::addColumn<bool>("frei");
        QTest::newRow("ohne Abwesenheiten") << 1 << zp(5, 12, 10) << zp(5, 12, 11) << true;
        // 01.08.2026 is a Saturday, so "jeden Wochentag" has to cover the weekend too, and without
        // a window it holds months later.
        QTest::newRow("jeden Wochentag ganztags") << 2 << zp(8, 1, 10) << zp(8, 1, 11) << false;
        QTest::newRow("Dienstag, letzter Tag des Fensters") << 3 << zp(5, 12, 11) << zp(5, 12, 13) << false;
        // Touching counts as absent: the absence ends at 12:00 and the span starts at 12:00.
        // Double bookings are treated the other way, there adjoining times are allowed.
        QTest::newRow("Dienstag, Ende berührt") << 3 << zp(5, 12, 12) << zp(5, 12, 13) << false;
        QTest::newRow("Dienstag, danach") << 3 << zp(5, 12, 12, 15) << zp(5, 12, 13) << true;
        // Also a Tuesday and within 10:00 to 12:00, so only the closed window makes the guide
        // free.
        QTest::newRow("Dienstag nach dem Fenster") << 3 << zp(5, 19, 11) << zp(5, 19, 13) << true;
        QTest::newRow("Mittwoch statt Dienstag") << 3 << zp(5, 13, 11) << zp(5, 13, 13) << true;
        // The span 09:00 to 13:00 encloses the absence from 10:00 to 12:00. Neither end of the
        // span lies inside it, so a check of the end points alone would miss this case.
        QTest::newRow("Dienstag, Spanne umfasst") << 3 << zp(5, 5, 9) << zp(5, 5, 13) << false;
        QTest::newRow("wöchentlich ganztags im Fenster") << 4 << zp(5, 20, 20) << zp(5, 20, 21) << false;
        // 03.06. is a Wednesday again; the window that closed on 31.05. is what frees the guide.
        QTest::newRow("wöchentlich ganztags nach dem Fenster") << 4 << zp(6, 3, 10) << zp(6, 3, 11) << true;
        QTest::newRow("Tagesprüfung, wöchentlich ganztags") << 4 << zp(5, 20) << zp(5, 20) << false;
        QTest::newRow("ganztägig, Ende berührt den Beginn") << 5 << zp(5, 2, 23) << zp(5, 3) << false;
        // A whole day ends with that day: the next day's midnight is free.
        QTest::newRow("ganztägig, Beginn am Folgetag 0 Uhr") << 5 << zp(5, 5) << zp(5, 5, 1) << true;
        QTest::newRow("ganztägig, Spanne bis 0 Uhr des Folgetags") << 5 << zp(5, 4, 23) << zp(5, 5) << false;
        QTest::newRow("Tagesprüfung, Folgetag einer ganztägigen") << 5 << zp(5, 5) << zp(5, 5) << true;
        // The absence runs from 20:00 on 07.05. to 02:00 on 08.05., so it contains the midnight
        // that the day check asks about.
        QTest::newRow("Tagesprüfung, einmalig bis in den Folgetag") << 15 << zp(5, 8) << zp(5, 8) << false;
        QTest::newRow("ganztägig, Folgetag morgens") << 5 << zp(5, 5, 9) << zp(5, 5, 10) << true;
        QTest::newRow("Tagesprüfung, ganztägig") << 5 << zp(5, 4) << zp(5, 4) << false;
        QTest::newRow("einmalig, Ende berührt") << 6 << zp(5, 6, 12) << zp(5, 6, 13) << false;
        QTest::newRow("einmalig, vorher") << 6 << zp(5, 6, 7) << zp(5, 6, 8) << true;
        // For timed absences the day check looks at midnight only: 09:00 to 12:00 does not contain
        // 00:00, so the guide counts as free that day. Availability ranges are compared with the
        // whole day instead.
        QTest::newRow("Tagesprüfung, einmalig später am Tag") << 6 << zp(5, 6) << zp(5, 6) << true;
        QTest::newRow("Tagesprüfung, wöchentlich später am Tag") << 7 << zp(5, 11) << zp(5, 11) << true;
        // 11.05. is a Monday with an all-day row on file, which must be passed over because its
        // weekday is unknown.
        QTest::newRow("unbekannter Wochentag") << 8 << zp(5, 11, 10) << zp(5, 11, 11) << true;
    }

    void absences()
    {
        QFETCH(int, guide);
        QFETCH(QDateTime, beginn);
        QFETCH(QDateTime, ende);
        QFETCH(bool, frei);
        QCOMPARE(Guideabwesenheitsfreipruefen(guide, beginn, ende), frei);
        // The same answer for many guides from the rows read once for the period.
        const Guidepruefvorrat vorrat(beginn, ende);
        // The direct check and the preloaded rows must agree on every data row, so a changed rule
        // has to be changed in both.
        QCOMPARE(vorrat.abwesenheitsfrei(guide, beginn, ende), frei);
    }

    void availability_data()
    {
        QTest::addColumn<int>("guide");
        QTest::addColumn<QDateTime>("beginn");
        QTest::addColumn<QDateTime>("ende");
        QTest::addColumn<bool>("verfuegbar");
        // A guide without any range is available at all times. Guide 11 gets the opposite answer
        // for the same span below, because having a range rules out the time outside it.
        QTest::newRow("ohne Bereiche") << 1 << zp(7, 1, 10) << zp(7, 1, 11) << true;
        // The span runs to 23:59, past the stored end at 23:45; the shared part from 23:00 to
        // 23:45 is enough.
        QTest::newRow("Überschneidung genügt") << 11 << zp(6, 30, 23) << QDateTime(QDate(2026, 6, 30), QTime(23, 59))
                                               << true;
        QTest::newRow("nach dem Bereich") << 11 << zp(7, 1, 10) << zp(7, 1, 11) << false;
        QTest::newRow("vor dem Bereich") << 11 << zp(5, 31, 10) << zp(5, 31, 11) << false;
        // The day check (start = end = midnight) asks about the whole day.
        QTest::newRow("Tagesprüfung, Bereich am Tag") << 12 << zp(6, 10) << zp(6, 10) << true;
        QTest::newRow("Tagesprüfung, Folgetag") << 12 << zp(6, 11) << zp(6, 11) << false;
        QTest::newRow("Tagesprüfung, Vortag") << 12 << zp(6, 9) << zp(6, 9) << false;
        // The range of guide 13 touches 10.06. only at its first moment, and that still counts for
        // the day.
        QTest::newRow("Tagesprüfung, Bereich endet um 0 Uhr") << 13 << zp(6, 10) << zp(6, 10) << true;
        // Start and end differ, so this is an ordinary span and not a day check; 00:00 to 01:00
        // does not meet 09:00 to 17:00.
        QTest::newRow("Spanne um 0 Uhr, kein Tag") << 12 << zp(6, 10) << zp(6, 10, 1) << false;
    }

    void availability()
    {
        QFETCH(int, guide);
        QFETCH(QDateTime, beginn);
        QFETCH(QDateTime, ende);
        QFETCH(bool, verfuegbar);
        QCOMPARE(Guideverfuegbarkeitpruefen(guide, beginn, ende), verfuegbar);
        const Guidepruefvorrat vorrat(beginn, ende);
        QCOMPARE(vorrat.verfuegbar(guide, beginn, ende), verfuegbar);
    }

    // A fuehrung of 0 leaves no tour out of the comparison. The last column counts the questions
    // expected, which keeps a silent refusal apart from a refusal by answer.
    void doubleBooking_data()
    {
        QTest::addColumn<int>("guide");
        QTest::addColumn<int>("fuehrung");
        QTest::addColumn<bool>("fragen");
        QTest::addColumn<QList<bool>>("antworten");
        QTest::addColumn<QDateTime>("beginn");
        QTest::addColumn<QDateTime>("ende");
        QTest::addColumn<QString>("platzhalter");
        QTest::addColumn<bool>("buchbar");
        QTest::addColumn<int>("fragenanzahl");
        const QList<bool> ja{true};
        const QList<bool> nein{false};
        // Starting at 11:00, exactly when tour 100 ends, is no overlap; the next row tests the
        // same at the other end.
        QTest::newRow("schließt an") << 21 << 0 << true << ja << zp(3, 5, 11) << zp(3, 5, 12) << "" << true << 0;
        QTest::newRow("endet am Beginn") << 21 << 0 << true << ja << zp(3, 5, 9) << zp(3, 5, 10) << "" << true << 0;
        // Without permission to ask, a conflict refuses at once and the prepared yes stays unused.
        QTest::newRow("überschneidet, ohne Frage") << 21 << 0 << false << ja << zp(3, 5, 10, 30) << zp(3, 5, 11, 30)
                                                   << "" << false << 0;
        QTest::newRow("überschneidet, Ja") << 21 << 0 << true << ja << zp(3, 5, 10, 30) << zp(3, 5, 11, 30) << ""
                                           << true << 1;
        QTest::newRow("überschneidet, Nein") << 21 << 0 << true << nein << zp(3, 5, 10, 30) << zp(3, 5, 11, 30)
                                             << "" << false << 1;
        // Tour 101 is cancelled (storno 1) and runs from 10:00 to 11:30, but it still blocks 11:00
        // to 12:00.
        QTest::newRow("stornierte Führung zählt") << 21 << 0 << false << ja << zp(3, 6, 11) << zp(3, 6, 12) << ""
                                                  << false << 0;
        // When tour 100 is itself being checked, it must not conflict with its own stored times.
        QTest::newRow("die Führung selbst") << 21 << 100 << false << ja << zp(3, 5, 10) << zp(3, 5, 11) << ""
                                            << true << 0;
        QTest::newRow("anderer Guide") << 22 << 0 << false << ja << zp(3, 5, 10) << zp(3, 5, 11) << "" << true << 0;
        QTest::newRow("kein Guide") << 0 << 0 << false << ja << zp(3, 5, 10) << zp(3, 5, 11) << "" << true << 0;
        // The placeholder guide may be booked any number of times, so the clash with tour 100 is
        // ignored.
        QTest::newRow("Platzhalter") << 21 << 0 << false << ja << zp(3, 5, 10) << zp(3, 5, 11) << "21" << true << 0;
        // A setting that is not a number exempts nobody; guide 21 is checked as usual.
        QTest::newRow("Platzhalter keine Zahl") << 21 << 0 << false << ja << zp(3, 5, 10) << zp(3, 5, 11) << "x"
                                                << false << 0;
        // Tour 103 runs from 08.03. 08:00 to 10.03. 08:00. It began 28 hours before the requested
        // start and is therefore not counted, although it is still running.
        QTest::newRow("begann mehr als einen Tag vorher") << 21 << 0 << false << ja << zp(3, 9, 12) << zp(3, 9, 13)
                                                          << "" << true << 0;
    }

    void doubleBooking()
    {
        QFETCH(int, guide);
        QFETCH(int, fuehrung);
        QFETCH(bool, fragen);
        QFETCH(QList<bool>, antworten);
        QFETCH(QDateTime, beginn);
        QFETCH(QDateTime, ende);
        QFETCH(QString, platzhalter);
        QFETCH(bool, buchbar);
        QFETCH(int, fragenanzahl);
        // Refilled for each data row, so every row meets the same three tours.
        m_db->leeren({"fuehrungen", "guides"});
        sql("insert into guides (zaehler, anrede, name, vorname) values (21, 'Frau', 'Beispiel', 'Eva')");
        sql("insert into fuehrungen (zaehler, von, bis, guidenr, storno) values (100, ?, ?, 21, 0), "
            "(101, ?, ?, 21, 1), (103, ?, ?, 21, 0)",
            {zp(3, 5, 10), zp(3, 5, 11), zp(3, 6, 10), zp(3, 6, 11, 30), zp(3, 8, 8), zp(3, 10, 8)});
        Globalkonfig.nichtgebuchterGuide = platzhalter;
        m_antworten->antworten = antworten;
        QCOMPARE(Guidedoppelbuchungpruefen(guide, fuehrung, fragen, beginn, ende), buchbar);
        QCOMPARE(m_antworten->fragen.size(), fragenanzahl);
        // Every row that asks overlaps tour 100 alone, so one expected text fits them all.
        if (fragenanzahl)
            QCOMPARE(m_antworten->fragen.first(),
                     QString("Frau Eva Beispiel ist bereits verplant von 05.03.26, 10:00 bis 05.03.26, 11:00. "
                             "Soll dieser trotzdem gebucht werden?"));
    }

    void questionNamesTheLastConflict()
    {
        // With guides empty no name can be found for guide 5, which is why the expected question
        // begins with a blank.
        m_db->leeren({"fuehrungen", "guides"});
        // The tour with the lower number starts later (11:00 against 10:00). Naming it shows that
        // the start decides, not the number.
        sql("insert into fuehrungen (zaehler, von, bis, guidenr) values (1, ?, ?, 5), (2, ?, ?, 5)",
            {zp(4, 1, 11), zp(4, 1, 12), zp(4, 1, 10), zp(4, 1, 11, 30)});
        m_antworten->antworten = {false};
        // Both tours overlap 10:00 to 13:00, yet a single question is asked, and the answer no
        // refuses the booking.
        QVERIFY(!Guidedoppelbuchungpruefen(5, 0, true, zp(4, 1, 10), zp(4, 1, 13)));
        QCOMPARE(m_antworten->fragen,
                 QStringList{" ist bereits verplant von 01.04.26, 11:00 bis 01.04.26, 12:00. "
                             "Soll dieser trotzdem gebucht werden?"});
    }

    // The planning board counts a guide available during part of a day as present on that day.
    void boardsAbsentColumn()
    {
        m_db->leeren({"guides"});
        // All weekday columns are 1, so only the availability range can make the guide absent. The
        // column "do" goes through the dialect because the word is a keyword in some databases.
        sql(QString("insert into guides (zaehler, name, mo, di, mi, %1, fr, sa, so) values "
                    "(12, 'Teilzeit', 1, 1, 1, 1, 1, 1, 1)")
                .arg(m_db->verbindung().dialekt().bezeichner("do")));
        // The result holds one list per day from the first to the last date: index 0 is 10.06.,
        // index 1 is 11.06.
        const QList<QList<Abwesenderguide>> tage =
            Abwesendeguidelesen(datenbank->Connection, QDate(2026, 6, 10), QDate(2026, 6, 11));
        QCOMPARE(tage.size(), 2);
        QVERIFY(tage.at(0).isEmpty());
        QCOMPARE(tage.at(1).size(), 1);
        QCOMPARE(tage.at(1).first().guide, 12);
    }

    // The boards and the calendar header show a guide absent all of Thursday on
    // Thursday only; an absence from Thursday evening into Friday shows on Friday.
    void boardsWholeDayEndsWithTheDay()
    {
        m_db->leeren({"guides"});
        sql(QString("insert into guides (zaehler, name, mo, di, mi, %1, fr, sa, so) values "
                    "(14, 'Ganztags', 1, 1, 1, 1, 1, 1, 1), (15, 'Abends', 1, 1, 1, 1, 1, 1, 1)")
                .arg(m_db->verbindung().dialekt().bezeichner("do")));
        const QList<QList<Abwesenderguide>> tage =
            Abwesendeguidelesen(datenbank->Connection, QDate(2026, 5, 7), QDate(2026, 5, 8));
        // value() gives an empty list for a missing day, so a result that is too short fails the
        // comparison instead of stopping the program.
        const auto guides = [&](int tag) {
            QList<int> nummern;
            for (const Abwesenderguide &g : tage.value(tag))
                nummern << g.guide;
            return nummern;
        };
        // Guide 15 is missing here although absent from 20:00, because on Thursday's midnight the
        // absence has not begun.
        QCOMPARE(guides(0), QList<int>{14});
        QCOMPARE(guides(1), QList<int>{15});
    }

    // A tour on which the guide is one of the further guides counts only when asked for.
    void furtherGuides()
    {
        m_db->leeren({"fuehrungen", "guides", "guidefuehrungen"});
        sql("insert into guides (zaehler, anrede, name, vorname) values (21, 'Frau', 'Beispiel', 'Eva')");
        // Guide 21 is only a further guide on tour 104, which guide 22 leads. On tour 105 guide 21
        // is both leader and further guide.
        sql("insert into fuehrungen (zaehler, von, bis, guidenr) values (104, ?, ?, 22), (105, ?, ?, 21)",
            {zp(7, 3, 10), zp(7, 3, 11), zp(7, 3, 8), zp(7, 3, 9)});
        sql("insert into guidefuehrungen (fuehrung, guide) values (104, 21), (105, 21)");
        // The last argument is left out, so tour 104 is not considered, although it overlaps from
        // 10:30 to 11:00.
        QVERIFY(Guidedoppelbuchungpruefen(21, 0, false, zp(7, 3, 10, 30), zp(7, 3, 12)));
        // One statement, however many tours conflict, when nothing is asked.
        const qint64 vorher = datenbank->Connection.anweisungen();
        // 08:00 to 12:00 meets both tours, and tour 105 in two ways, so a query per tour or per
        // role would raise the counter by more than one.
        QVERIFY(!Guidedoppelbuchungpruefen(21, 0, false, zp(7, 3, 8), zp(7, 3, 12), true));
        QCOMPARE(datenbank->Connection.anweisungen() - vorher, 1);
        QVERIFY(!Guidedoppelbuchungpruefen(21, 0, false, zp(7, 3, 10, 30), zp(7, 3, 12), true));
        // Leaving out the tour being checked must also work where the guide is only a further
        // guide on it.
        QVERIFY(Guidedoppelbuchungpruefen(21, 104, false, zp(7, 3, 10, 30), zp(7, 3, 12), true));
        QVERIFY(m_antworten->fragen.isEmpty());
        // The question names the last overlapping tour by its start, whichever way the guide is on it.
        m_antworten->antworten = {true};
        QVERIFY(Guidedoppelbuchungpruefen(21, 0, true, zp(7, 3, 8), zp(7, 3, 12), true));
        QCOMPARE(m_antworten->fragen,
                 QStringList{"Frau Eva Beispiel ist bereits verplant von 03.07.26, 10:00 bis 03.07.26, 11:00. "
                             "Soll dieser trotzdem gebucht werden?"});
    }

    void shortTexts()
    {
        m_db->leeren({"sprachen", "guidehostsprachen", "angebote", "guideangebote", "themen", "guidethemen",
                      "herkunft", "herkunftzuordnung"});
        // "Sonstige" and "andere" are collective names that the short text merges into a closing
        // ", andere"; the empty name is dropped.
        sql("insert into sprachen (zaehler, sprache) values (1, 'deutsch'), (2, 'englisch'), (3, 'Sonstige'), "
            "(4, 'andere'), (5, '')");
        // Language 99 does not exist, so its link must vanish from the text. Guide 34 has the
        // links in the order empty, "andere", "deutsch".
        sql("insert into guidehostsprachen (guide, sprache) values (31, 1), (31, 3), (31, 2), (31, 99), (32, 4), "
            "(34, 5), (34, 4), (34, 1)");
        sql("insert into angebote (zaehler, name) values (1, 'Schulklassenprogramm'), (2, ''), (3, 'Kita')");
        sql("insert into guideangebote (guide, angebot) values (31, 1), (31, 2), (31, 99), (31, 3)");
        sql("insert into themen (zaehler, thema, fuehrungsplanungstitel) values (1, 'Stadtgeschichte', 'SG'), "
            "(2, '', 'leer'), (3, 'Dom', '')");
        sql("insert into guidethemen (guidenr, themennr) values (31, 1), (31, 2), (31, 3)");
        sql("insert into herkunft (zaehler, herkunft) values (1, 'Nord'), (2, 'Süd')");
        sql("insert into herkunftzuordnung (guide, herkunft) values (31, 2), (31, 1), (35, 99)");

        // Names are cut to three letters and joined by commas. "Sonstige" was linked before
        // "englisch" but still moves to the end.
        QCOMPARE(Guidesprachenkurz(31), QString("deu,eng, andere"));
        // The closing part keeps its comma even when no other language stands before it.
        QCOMPARE(Guidesprachenkurz(32), QString(", andere"));
        QCOMPARE(Guidesprachenkurz(33), QString());
        QCOMPARE(Guidesprachenkurz(34), QString("deu, andere"));
        // Offers, like themes, are cut to ten characters: "Schulklassenprogramm" becomes
        // "Schulklass". Empty names and the missing offer 99 are skipped.
        QCOMPARE(Guideangebotekurz(31), QString("Schulklass,Kita"));
        QCOMPARE(Guidethemenkurz(31, false), QString("Stadtgesch,Dom"));
        // With true the planning title is used. Theme 2 is left out although its title is "leer",
        // because its theme name is empty; theme 3 is left out for its empty title.
        QCOMPARE(Guidethemenkurz(31, true), QString("SG"));
        // The order follows the links as they were inserted, 2 before 1, not the numbers of the
        // origins.
        QCOMPARE(Guideherkuenftekurz(31), QString("Süd,Nord"));
        QCOMPARE(Guideherkuenftekurz(33), QString());
        // The rules over names that lists of many guides use.
        QCOMPARE(Guidesprachenkurztext({"SONSTIGE", "französisch", "andere", "it"}), QString("fra,it, andere"));
        QCOMPARE(Guidekurzlistentext({"", "Abendführungen", "x"}), QString("Abendführu,x"));

        QVERIFY(Guidehatherkunft(31, "nord"));
        QVERIFY(!Guidehatherkunft(31, "West"));
        // A guide without any origin link matches every origin asked for, even an empty one.
        QVERIFY(Guidehatherkunft(33, ""));
        QVERIFY(Guidehatherkunft(33, "West"));
        // The link to the missing origin 99 still counts as a link, so guide 35 does not get the
        // free match that guide 33 has.
        QVERIFY(!Guidehatherkunft(35, "Nord"));   // its only origin no longer exists
    }

    void languageLinks()
    {
        m_db->leeren({"sprachen", "guidehostsprachen"});
        sql("insert into sprachen (zaehler, sprache) values (1, 'deutsch'), (2, 'englisch')");
        // The language is found by name whatever its case, and setting it a second time must not
        // add a second link.
        Guidesprachesetzen(40, "Englisch", true);
        Guidesprachesetzen(40, "englisch", true);
        QCOMPARE(wert("select count(*) from guidehostsprachen where guide = 40 and sprache = 2").toInt(), 1);
        // A new link leaves the host column null instead of writing a default.
        QVERIFY(wert("select host from guidehostsprachen where guide = 40").isNull());
        // An unknown language adds no row: the total of 2 below is one link for guide 40 and one
        // for guide 41.
        Guidesprachesetzen(40, "klingonisch", true);
        Guidesprachesetzen(41, "deutsch", true);
        QCOMPARE(wert("select count(*) from guidehostsprachen").toInt(), 2);
        // Removal ignores case as well and must touch only this guide's link; the last count
        // checks that guide 41 keeps its own.
        Guidesprachesetzen(40, "ENGLISCH", false);
        Guidesprachesetzen(40, "deutsch", false);   // no such link: nothing happens
        QCOMPARE(wert("select count(*) from guidehostsprachen where guide = 40").toInt(), 0);
        QCOMPARE(wert("select count(*) from guidehostsprachen where guide = 41").toInt(), 1);
    }

    void mailAddresses()
    {
        m_db->leeren({"guides"});
        // Guides 2 to 5 and 7 each fail for one reason of their own: retired, not present,
        // placeholder, empty address and null address. Only 1 and 6 remain, joined by "; ".
        sql("insert into guides (zaehler, name, email, ausgeschieden, nichtanwesend) values "
            "(1, 'Aktiv', 'a@example.org', 0, 0), (2, 'Weg', 'b@example.org', 1, 0), "
            "(3, 'Fort', 'c@example.org', 0, 1), (4, 'noch niemand', 'd@example.org', 0, 0), "
            "(5, 'Ohne', '', 0, 0), (6, 'Auch', 'e@example.org', 0, 0), (7, 'Null', NULL, 0, 0)");
        // The placeholder is stored as text and compared with the guide's number; guide 4 would
        // otherwise pass every other condition.
        Globalkonfig.nichtgebuchterGuide = "4";
        QCOMPARE(Guidemailadressen(), QString("a@example.org; e@example.org"));
    }
};

// Supplies main() for this single test class. The moc output is included after it because a class
// with Q_OBJECT defined in a .cpp file needs its generated code in the same translation unit.
QTEST_MAIN(TestGuidepruefungen)
#include "tst_guidepruefungen.moc"
