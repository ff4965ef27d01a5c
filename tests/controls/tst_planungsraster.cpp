// The rules the planning boards share: visible rows, slots and times, the
// positions of the views, new records from a selection and writing back a
// dragged or stretched item.

#include "common/DatumundZeittools.h"
#include "controls/Planungsraster.h"
#include "data/Tools.h"

#include <QtTest>

namespace {

// Parses as local time with minute precision, so seconds have to be added by the caller as clock()
// does. The text must match the pattern with two-digit fields; otherwise QDateTime::fromString
// returns an invalid value without an error.
QDateTime zeit(const char *text) { return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy hh:mm")); }

} // namespace

// Qt Test runs the private slots in order of declaration. A slot with a matching _data slot runs
// once per row: QFETCH reads a column into a local of the same name, and QTEST compares a result
// with the column named by its string. Both look columns up at run time, so a renamed column or a
// changed type has to be carried through both slots. Absolute slots count quarter hours from
// midnight, 0 to 95; relative ones count from the board's first visible hour.
class TestPlanungsraster : public QObject
{
    Q_OBJECT

private slots:
    // The first two columns are the hours as configured, the next two the hours after checking,
    // the last two the visible range in absolute slots. A pair is kept when it lies within 0 to 24
    // and the start is before the end; otherwise both hours are replaced by 7 and 20, even if one
    // of them was usable.
    void hours_data()
    {
        QTest::addColumn<int>("erste");
        QTest::addColumn<int>("letzte");
        QTest::addColumn<int>("gepruefteErste");
        QTest::addColumn<int>("geprufteLetzte");
        QTest::addColumn<int>("anfang");
        QTest::addColumn<int>("ende");
        // Four slots per hour: 7 * 4 = 28 and 20 * 4 = 80.
        QTest::newRow("7 bis 20") << 7 << 20 << 7 << 20 << 28 << 80;
        // 24 * 4 would be 96, which is no longer a slot of the day, so the range stops at 95 while
        // the checked hour itself stays 24.
        QTest::newRow("bis 24 endet vor Mitternacht") << 7 << 24 << 7 << 24 << 28 << 95;
        QTest::newRow("ganzer Tag") << 0 << 24 << 0 << 24 << 0 << 95;
        QTest::newRow("Ende vor Anfang") << 12 << 8 << 7 << 20 << 28 << 80;
        QTest::newRow("Ende gleich Anfang") << 9 << 9 << 7 << 20 << 28 << 80;
        QTest::newRow("Ende über 24") << 7 << 25 << 7 << 20 << 28 << 80;
        QTest::newRow("Anfang negativ") << -1 << 20 << 7 << 20 << 28 << 80;
        // 0 and 0 fall under the same rule as equal hours, which is how unset values reach the
        // default.
        QTest::newRow("nicht gesetzt") << 0 << 0 << 7 << 20 << 28 << 80;
    }
    void hours()
    {
        QFETCH(int, erste);
        QFETCH(int, letzte);
        const Planerstunden stunden = Planerstundenpruefen(erste, letzte);
        QTEST(stunden.erste, "gepruefteErste");
        QTEST(stunden.letzte, "geprufteLetzte");
        const Anzeigebereich bereich = Anzeigebereichberechnen(stunden);
        QTEST(bereich.anfang, "anfang");
        QTEST(bereich.ende, "ende");
    }

    // The expected slot is (hour - 7) * 4, plus 1, 2 or 3 when the minute is exactly 15, 30 or 45.
    void slotOfTime_data()
    {
        QTest::addColumn<QTime>("zeit");
        QTest::addColumn<int>("slot");
        QTest::newRow("10:00") << QTime(10, 0) << 12;
        QTest::newRow("10:15") << QTime(10, 15) << 13;
        QTest::newRow("11:30") << QTime(11, 30) << 18;
        QTest::newRow("10:45") << QTime(10, 45) << 15;
        // Off-grid minutes are not rounded to the nearest quarter but drop to the full hour: 10:20
        // and 10:50 both give (10 - 7) * 4 = 12.
        QTest::newRow("10:20 liegt auf 10:00") << QTime(10, 20) << 12;
        QTest::newRow("10:50 liegt auf 10:00, nicht 10:45") << QTime(10, 50) << 12;
        QTest::newRow("11:50") << QTime(11, 50) << 16;
        QTest::newRow("Sekunden zählen nicht") << QTime(10, 15, 59) << 13;
        // Times before the first hour are not clamped: (6 - 7) * 4 + 2 = -2. Callers have to
        // expect negative slots.
        QTest::newRow("vor der ersten Stunde negativ") << QTime(6, 30) << -2;
    }
    void slotOfTime()
    {
        QFETCH(QTime, zeit);
        QTEST(Slotvonzeit(zeit, 7), "slot");
    }

    void timeOfSlot()
    {
        QCOMPARE(Zeitvonslot(28), QTime(7, 0));
        QCOMPARE(Zeitvonslot(41), QTime(10, 15));
        QCOMPARE(Zeitvonslot(95), QTime(23, 45));
        // Slot 96 would be 24:00, which QTime cannot hold, so the result is invalid instead of
        // wrapping to 00:00.
        QVERIFY(!Zeitvonslot(96).isValid());
        // The two conversions are inverses and shift by first hour * 4: 12 + 28 = 40.
        QCOMPARE(Absoluterslot(12, 7), 40);
        QCOMPARE(Relativerslot(40, 7), 12);
        // a tour board's row: hour 24 and later becomes 23
        QCOMPARE(Zeitvonzeile(12, 7), QTime(10, 0));
        // Row 69 is absolute slot 69 + 28 = 97, or 24:15. The hour is pulled back to 23 and the
        // quarter is kept, unlike Zeitvonslot, which gives an invalid time past 95.
        QCOMPARE(Zeitvonzeile(4 * 17 + 1, 7), QTime(23, 15));
        // Both ends follow the full-hour rule for off-grid minutes, giving 12 and 16. The extra
        // parentheses keep the comma in the braces from splitting the macro's arguments.
        QCOMPARE(Slotsvonzeiten(zeit("01.03.2026 10:20"), zeit("01.03.2026 11:50"), 7), (Slotspanne{12, 16}));
    }

    void positions_data()
    {
        // The view travels as int and is cast back in positions(), so the enum needs no metatype
        // registration for the test table.
        QTest::addColumn<int>("ansicht");
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<int>("breite");
        QTest::addColumn<QDate>("erstes");
        QTest::addColumn<QDate>("letztes");
        // The widths are for a total of 1280, of which 60 is taken off first. A single position
        // gets all 1220; with several, the share is rounded and reduced by 1, so a week gives 1220
        // / 7 = 174.29, then 174, then 173.
        QTest::newRow("Tag") << int(Planeransicht::Tag) << QDate(2026, 12, 16) << 1 << 1220 << QDate(2026, 12, 16)
                             << QDate(2026, 12, 16);
        QTest::newRow("Woche ab Mittwoch") << int(Planeransicht::Woche) << QDate(2026, 12, 16) << 7 << 173
                                           << QDate(2026, 12, 14) << QDate(2026, 12, 20);
        // Weeks run Monday to Sunday, so a Sunday belongs to the week that began six days earlier.
        QTest::newRow("Woche am Sonntag") << int(Planeransicht::Woche) << QDate(2026, 12, 20) << 7 << 173
                                          << QDate(2026, 12, 14) << QDate(2026, 12, 20);
        QTest::newRow("Monat mit 30 Tagen") << int(Planeransicht::Monat) << QDate(2026, 11, 17) << 30 << 40
                                            << QDate(2026, 11, 1) << QDate(2026, 11, 30);
        QTest::newRow("Februar 2024") << int(Planeransicht::Monat) << QDate(2024, 2, 10) << 29 << 41
                                      << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("Räume") << int(Planeransicht::Raeume) << QDate(2026, 12, 16) << 1 << 1220
                               << QDate(2026, 12, 16) << QDate(2026, 12, 16);
    }
    void positions()
    {
        QFETCH(int, ansicht);
        QFETCH(QDate, datum);
        QFETCH(int, anzahl);
        const auto a = Planeransicht(ansicht);
        QCOMPARE(Positionsanzahl(a, datum), anzahl);
        QTEST(Positionsbreite(a, datum, 1280), "breite");
        QTEST(Positionsdatum(a, datum, 0), "erstes");
        QTEST(Positionsdatum(a, datum, anzahl - 1), "letztes");
        const QStringList titel = Positionstitel(a, datum, false);
        // Titles have an empty entry at index 0, so position n has its caption at index n + 1.
        QCOMPARE(titel.size(), anzahl + 1);
        QVERIFY(titel.first().isEmpty());
        QCOMPARE(titel.last(), Positionsdatum(a, datum, anzahl - 1).toString(QStringLiteral("dd.MM.yyyy")));
    }

    void widthRoundsHalvesToEven()
    {
        // (1130 − 60) / 7 = 152.86; (410 − 60) / 28 = 12.5 rounds to 12
        QCOMPARE(Positionsbreite(Planeransicht::Woche, QDate(2026, 1, 1), 1130), 152);
        QCOMPARE(Positionsbreite(Planeransicht::Monat, QDate(2026, 2, 1), 410), 11);
        // 13.5 → 14
        QCOMPARE(Positionsbreite(Planeransicht::Monat, QDate(2026, 2, 1), 438), 13);
    }

    void captionsAndLabel()
    {
        // With true as the last argument the short weekday precedes the date. Because of the empty
        // first entry, the index in a month view equals the day of the month.
        const QStringList titel = Positionstitel(Planeransicht::Monat, QDate(2024, 2, 10), true);
        QCOMPARE(titel.size(), 30);
        QCOMPARE(titel.at(1), QStringLiteral("Do, 01.02.2024"));
        QCOMPARE(titel.at(29), QStringLiteral("Do, 29.02.2024"));
        // The expected week is 34, whereas QDate::weekNumber() counts by ISO 8601 and gives 35 for
        // this date, so the two are not interchangeable.
        QCOMPARE(Tagesbeschriftung(QDate(2026, 8, 24)), QStringLiteral("Montag, Kw.: 34"));
    }

    // Positions count from 0: always 0 in the day view, days since Monday in the week view, and
    // day of the month minus 1 in the month view, so the 20th gives 19.
    void recordPosition()
    {
        QCOMPARE(Datensatzposition(Planeransicht::Tag, zeit("20.12.2026 10:00")), 0);
        QCOMPARE(Datensatzposition(Planeransicht::Woche, zeit("20.12.2026 10:00")), 6);
        QCOMPARE(Datensatzposition(Planeransicht::Woche, zeit("14.12.2026 10:00")), 0);
        QCOMPARE(Datensatzposition(Planeransicht::Monat, zeit("20.12.2026 10:00")), 19);
    }

    // The selection is in absolute slots with an exclusive end. One selected slot takes its length
    // from the minutes column; a longer span ends at its end slot and ignores the minutes.
    void newRecord_data()
    {
        QTest::addColumn<int>("von");
        QTest::addColumn<int>("bis");
        QTest::addColumn<int>("minuten");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("ende");
        QTest::newRow("ein Slot um 09:15 + 30 Minuten") << 37 << 38 << 30 << zeit("16.12.2026 09:15")
                                                      << zeit("16.12.2026 09:45");
        QTest::newRow("Spanne 10:00 bis 11:30") << 40 << 46 << 30 << zeit("16.12.2026 10:00") << zeit("16.12.2026 11:30");
        // 23:45 plus 30 minutes would pass midnight. The end is held at 23:45 of the same day,
        // which here leaves a record of zero length.
        QTest::newRow("ein Slot um 23:45 endet 23:45") << 95 << 96 << 30 << zeit("16.12.2026 23:45")
                                                      << zeit("16.12.2026 23:45");
        QTest::newRow("Spanne bis Mitternacht endet 23:45") << 92 << 96 << 30 << zeit("16.12.2026 23:00")
                                                             << zeit("16.12.2026 23:45");
        // The limit also applies when midnight is hit exactly: 22:30 plus 90 minutes is 24:00 and
        // becomes 23:45.
        QTest::newRow("lange Themenzeit über Mitternacht") << 90 << 91 << 90 << zeit("16.12.2026 22:30")
                                                            << zeit("16.12.2026 23:45");
    }
    void newRecord()
    {
        QFETCH(int, von);
        QFETCH(int, bis);
        QFETCH(int, minuten);
        const Terminspanne t = Neuertermin(QDate(2026, 12, 16), von, bis, minuten);
        QTEST(t.von, "start");
        QTEST(t.bis, "ende");
    }

    void writeBack_data()
    {
        QTest::addColumn<QDateTime>("von");
        QTest::addColumn<QDateTime>("bis");
        QTest::addColumn<bool>("verschieben");
        QTest::addColumn<int>("delta1");   // slots (move) or begin delta (resize)
        QTest::addColumn<int>("delta2");   // days (move) or end delta (resize)
        QTest::addColumn<QDateTime>("neuVon");
        QTest::addColumn<QDateTime>("neuBis");
        // Deltas are added to the stored times, not to the drawn slot: 10:50 is drawn at 10:00,
        // yet one slot further gives 11:05. Going through the slot would lose the odd minutes.
        QTest::newRow("Minuten neben dem Raster bleiben") << zeit("16.12.2026 10:50") << zeit("16.12.2026 11:50")
                                                         << true << 1 << 0 << zeit("16.12.2026 11:05")
                                                         << zeit("16.12.2026 12:05");
        QTest::newRow("Aktivität eine Spalte und einen Slot") << zeit("16.12.2026 10:00") << zeit("16.12.2026 11:00")
                                                              << true << 1 << 1 << zeit("17.12.2026 10:15")
                                                              << zeit("17.12.2026 11:15");
        // The begin moves the full two slots while the end, due at 24:00, stops at 23:45, so the
        // move shortens the record from 90 to 75 minutes.
        QTest::newRow("Ende stoßt an Mitternacht") << zeit("16.12.2026 22:00") << zeit("16.12.2026 23:30") << true
                                                   << 2 << 0 << zeit("16.12.2026 22:30") << zeit("16.12.2026 23:45");
        QTest::newRow("Ende dehnen lässt von stehen") << zeit("16.12.2026 10:50") << zeit("16.12.2026 11:50")
                                                      << false << 0 << 2 << zeit("16.12.2026 10:50")
                                                      << zeit("16.12.2026 12:20");
        QTest::newRow("Anfang ziehen lässt bis stehen") << zeit("16.12.2026 10:50") << zeit("16.12.2026 11:50")
                                                        << false << -1 << 0 << zeit("16.12.2026 10:35")
                                                        << zeit("16.12.2026 11:50");
        QTest::newRow("Ende bis Mitternacht wird 23:45") << zeit("16.12.2026 22:00") << zeit("16.12.2026 23:00")
                                                         << false << 0 << 4 << zeit("16.12.2026 22:00")
                                                         << zeit("16.12.2026 23:45");
        // Each end changes on its own date: the begin moves 15 minutes later on the 16th, the end
        // 30 minutes earlier on the 17th.
        QTest::newRow("zwei Tage behalten ihre Tage") << zeit("16.12.2026 09:00") << zeit("17.12.2026 12:00")
                                                      << false << 1 << -2 << zeit("16.12.2026 09:15")
                                                      << zeit("17.12.2026 11:30");
        // The begin moves an hour to 11:00, past the end at 10:30, so the end is raised to the
        // begin and the length becomes zero.
        QTest::newRow("Ende nie vor dem Anfang") << zeit("16.12.2026 10:00") << zeit("16.12.2026 10:30") << false
                                                 << 4 << 0 << zeit("16.12.2026 11:00") << zeit("16.12.2026 11:00");
    }
    void writeBack()
    {
        QFETCH(QDateTime, von);
        QFETCH(QDateTime, bis);
        QFETCH(bool, verschieben);
        QFETCH(int, delta1);
        QFETCH(int, delta2);
        const Terminspanne t = verschieben ? Terminverschieben({von, bis}, delta1, delta2)
                                           : Termingroesseaendern({von, bis}, delta1, delta2);
        QTEST(t.von, "neuVon");
        QTEST(t.bis, "neuBis");
    }

    void settingsFallBack()
    {
        // Begin 25 fails the range check, so the default 7 comes back. The end of 20 set next also
        // serves the second check, where 8 and 20 form a valid pair.
        Globalkonfig.fuehrungsbeginn = 25;
        Globalkonfig.fuehrungsende = 20;
        QCOMPARE(Planerstundeneinstellung().erste, 7);
        Globalkonfig.fuehrungsbeginn = 8;
        QCOMPARE(Planerstundeneinstellung().erste, 8);
        // A default-constructed QTime is invalid and yields 30 minutes; a valid one is read as a
        // duration, so 1:30 gives 90.
        Globalkonfig.themenzeit = QTime();
        QCOMPARE(Themenzeitminuten(), 30);
        Globalkonfig.themenzeit = QTime(1, 30);
        QCOMPARE(Themenzeitminuten(), 90);
    }

    void clock()
    {
        // The seven seconds are added because zeit() reads none; they show that seconds are padded
        // to two digits.
        QCOMPARE(Statusuhrtext(zeit("17.12.2026 09:05").addSecs(7)), QStringLiteral("17.12.2026, 09:05:07"));
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPlanungsraster)
#include "tst_planungsraster.moc"
