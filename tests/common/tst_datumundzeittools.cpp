// Periods, week numbers, month and weekday names, date texts and the
// period and quarter-hour boxes.

#include "SkriptAntwortgeber.h"
#include "common/Auswahlfelder.h"
#include "common/DatumundZeittools.h"
#include "common/Formate.h"
#include "common/Uhr.h"
#include "data/Tools.h"

#include <QComboBox>
#include <QtTest>

namespace {
// Text that is not a real yyyy-MM-dd date yields an invalid QDate, not an error. A mistyped
// literal would therefore turn into the very value that the refusal rows expect.
QDate tag(const char *iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }
} // namespace

// QtTest runs each slot once per row of the matching _data() slot, or once if there is none. Two
// globals are shared between the tests: the clock, which tests pin with setzeUhr, and
// Globalkonfig, which the tests that need it assign anew before use.
class TestDatumundZeittools : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this after every data row, even a failed one, so the time pinned by one test
    // does not reach the next.
    void cleanup() { setzeUhr({}); }

    void zeitraumgrenzen_data()
    {
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<int>("zeitraum");
        QTest::addColumn<QDate>("von");
        QTest::addColumn<QDate>("bis");
        // A Sunday is the last day of a week that starts on Monday: 4 to 10 May belong together.
        // If weeks started on Sunday, aktuelle Woche would begin on the 10th and the Vorwoche and
        // nächste Woche rows would shift as well.
        const QDate sonntag = tag("2015-05-10");
        const QDate januar = tag("2016-01-14");   // a Thursday
        const QDate dezember = tag("2015-12-31"); // a Thursday
        const QDate schaltjahr = tag("2016-02-03");
        // The bounds stay ISO text here so that the table reads easily; the loop below turns them
        // into dates with tag().
        struct Fall { const char *name; QDate heute; int zeitraum; const char *von; const char *bis; };
        const Fall faelle[] = {
            {"Sonntag: Vorjahr", sonntag, zrVorjahr, "2014-01-01", "2014-12-31"},
            {"Sonntag: Vormonat", sonntag, zrVormonat, "2015-04-01", "2015-04-30"},
            {"Sonntag: Vorwoche", sonntag, zrVorwoche, "2015-04-27", "2015-05-03"},
            {"Sonntag: Vortag", sonntag, zrVortag, "2015-05-09", "2015-05-09"},
            {"Sonntag: aktuelles Jahr", sonntag, zrAktuellesJahr, "2015-01-01", "2015-12-31"},
            {"Sonntag: aktueller Monat", sonntag, zrAktuellerMonat, "2015-05-01", "2015-05-31"},
            {"Sonntag: aktuelle Woche", sonntag, zrAktuelleWoche, "2015-05-04", "2015-05-10"},
            {"Sonntag: aktueller Tag", sonntag, zrAktuellerTag, "2015-05-10", "2015-05-10"},
            {"Sonntag: nächstes Jahr", sonntag, zrNaechstesJahr, "2016-01-01", "2016-12-31"},
            {"Sonntag: nächster Monat", sonntag, zrNaechsterMonat, "2015-06-01", "2015-06-30"},
            {"Sonntag: nächste Woche", sonntag, zrNaechsteWoche, "2015-05-11", "2015-05-17"},
            {"Sonntag: nächster Tag", sonntag, zrNaechsterTag, "2015-05-11", "2015-05-11"},
            {"Sonntag: alle Daten", sonntag, zrAlleDaten, "2000-01-01", "2100-12-31"},
            {"Sonntag: zukünftig", sonntag, zrZukuenftig, "2015-05-10", "2100-12-31"},
            {"Sonntag: vier Wochen sind 30 Tage", sonntag, zrNaechsteVierWochen, "2015-05-10", "2015-06-09"},
            {"Sonntag: Jahr bis heute", sonntag, zrJahrBisHeute, "2015-01-01", "2015-05-10"},
            {"Sonntag: 1. Halbjahr", sonntag, zrErstesHalbjahr, "2015-01-01", "2015-06-30"},
            {"Sonntag: 2. Halbjahr", sonntag, zrZweitesHalbjahr, "2015-07-01", "2015-12-31"},
            {"Sonntag: nächsten 3 Tage", sonntag, zrNaechsteDreiTage, "2015-05-10", "2015-05-13"},
            {"Januar: Vormonat im Vorjahr", januar, zrVormonat, "2015-12-01", "2015-12-31"},
            {"Januar: Vorwoche", januar, zrVorwoche, "2016-01-04", "2016-01-10"},
            {"Januar: aktuelle Woche", januar, zrAktuelleWoche, "2016-01-11", "2016-01-17"},
            {"Dezember: nächster Monat im nächsten Jahr", dezember, zrNaechsterMonat, "2016-01-01", "2016-01-31"},
            {"Dezember: nächste Woche über den Jahreswechsel", dezember, zrNaechsteWoche, "2016-01-04", "2016-01-10"},
            {"Dezember: aktuelle Woche über den Jahreswechsel", dezember, zrAktuelleWoche, "2015-12-28", "2016-01-03"},
            {"Dezember: nächster Tag im nächsten Jahr", dezember, zrNaechsterTag, "2016-01-01", "2016-01-01"},
            {"Schaltjahr: aktueller Monat", schaltjahr, zrAktuellerMonat, "2016-02-01", "2016-02-29"},
        };
        for (const Fall &f : faelle)
            QTest::newRow(f.name) << f.heute << f.zeitraum << tag(f.von) << tag(f.bis);
        // Set by the user or a test for emptiness: the bounds stay.
        for (int zeitraum : {int(zrBenutzerdefiniert), int(zrIstLeer), int(zrIstNichtLeer), 22})
            QTest::addRow("unverändert %d", zeitraum) << sonntag << zeitraum << tag("1999-03-04") << tag("1999-04-05");
    }
    void zeitraumgrenzen()
    {
        QFETCH(QDate, heute);
        QFETCH(int, zeitraum);
        QFETCH(QDate, von);
        QFETCH(QDate, bis);
        // One minute before midnight shows that only the date of the clock counts. A bound that
        // took the time of day into account could slip to the following day.
        setzeUhr(QDateTime(heute, QTime(23, 59)));
        // Restores the global formats when the test ends. Without it, the changes to
        // Formate.kurzesDatum made here and by Zeitraumgrenzen would carry over into later rows.
        Formatsicherung sicherung;
        Formate.kurzesDatum = QStringLiteral("yyyy-mm-dd");
        // These are the same two dates that the "unverändert" rows expect back. Both are passed by
        // reference, so for all other rows they also show that the old content was replaced.
        QDate ab = tag("1999-03-04");
        QDate bis_ = tag("1999-04-05");
        Zeitraumgrenzen(zeitraum, ab, bis_);
        QCOMPARE(ab, von);
        QCOMPARE(bis_, bis);
        // Zeitraumgrenzen has a side effect: it sets the short date format to dd.mm.yyyy, whatever
        // was there before. The different format assigned above makes this visible.
        QCOMPARE(Formate.kurzesDatum, QStringLiteral("dd.mm.yyyy"));
    }

    void zeitraumtexte()
    {
        const QStringList texte = Zeitraumtexte();
        // The list is indexed by the zr constants, so inserting or moving a text changes the
        // meaning of all later ones. With 22 texts the last index is 21, which makes the 22 among
        // the unchanged periods the first value without a text.
        QCOMPARE(texte.size(), 22);
        QCOMPARE(texte.at(zrAktuelleWoche), QStringLiteral("aktuelle Woche"));
        QCOMPARE(texte.at(zrZukuenftig), QStringLiteral("zukünfig"));
        QCOMPARE(texte.at(zrNaechsteDreiTage), QStringLiteral("nächsten 3 Tage"));
        QCOMPARE(texte.last(), QStringLiteral("ist nicht leer"));
    }

    void kalenderwoche_data()
    {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<int>("woche");
        // Weeks are counted from the first Monday of the year, not by ISO. In 2015 that is 5
        // January; 4 May lies 119 days or 17 weeks later, hence week 18.
        QTest::newRow("4. Mai 2015 (ISO 19)") << tag("2015-05-04") << 18;
        // Days before the first Monday belong to no week of the new year yet and get 52, here 1 to
        // 4 January.
        QTest::newRow("Neujahr kein Montag") << tag("2015-01-01") << 52;
        QTest::newRow("Sonntag vor dem ersten Montag") << tag("2015-01-04") << 52;
        QTest::newRow("erster Montag") << tag("2015-01-05") << 1;
        QTest::newRow("Sonntag danach") << tag("2015-01-11") << 1;
        QTest::newRow("Silvester 2015") << tag("2015-12-31") << 52;
        QTest::newRow("Neujahr ein Montag") << tag("2018-01-01") << 1;
        QTest::newRow("vor dem 53. Montag") << tag("2018-12-30") << 52;
        // 2018 starts on a Monday, so 31 December is its 53rd Monday. The count would reach 53,
        // but the expected result wraps to 1.
        QTest::newRow("53. Montag") << tag("2018-12-31") << 1;
        QTest::newRow("Schaltjahr: 53. Montag") << tag("2024-12-30") << 1;
        QTest::newRow("Schaltjahr: Silvester") << tag("2024-12-31") << 1;
        // The first Monday of 2025 is 6 January, so New Year's Day gives 52 although the two days
        // before it give 1. Week numbers can thus fall and rise again around the turn of the year.
        QTest::newRow("danach Neujahr") << tag("2025-01-01") << 52;
    }
    void kalenderwoche()
    {
        QFETCH(QDate, datum);
        QFETCH(int, woche);
        QCOMPARE(Kalenderwoche(datum), woche);
    }

    void tageimmonat_data()
    {
        QTest::addColumn<int>("monat");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<int>("tage");
        QTest::newRow("Januar") << 1 << 2015 << 31;
        QTest::newRow("April") << 4 << 2015 << 30;
        QTest::newRow("Dezember") << 12 << 2015 << 31;
        QTest::newRow("Februar") << 2 << 2015 << 28;
        QTest::newRow("Februar Schaltjahr") << 2 << 2016 << 29;
        QTest::newRow("Februar 2000") << 2 << 2000 << 29;
        // 2100 is divisible by 100 but not by 400, so it has no leap day. 2000 is divisible by 400
        // and keeps its 29 days.
        QTest::newRow("Februar 2100 (gregorianisch)") << 2 << 2100 << 28;
        // Month numbers outside 1 to 12 are not refused; in a year without a leap day they give
        // 28.
        QTest::newRow("Monat 0") << 0 << 2015 << 28;
        QTest::newRow("Monat 13") << 13 << 2015 << 28;
    }
    void tageimmonat()
    {
        QFETCH(int, monat);
        QFETCH(int, jahr);
        QFETCH(int, tage);
        QCOMPARE(Tageimmonat(monat, jahr), tage);
    }

    void monatsgrenzenUndWochen()
    {
        // The month end has to follow the same century rule as Tageimmonat.
        QCOMPARE(Monatsende(tag("2100-02-10")), tag("2100-02-28"));
        QCOMPARE(Monatsanfang(tag("2015-05-10")), tag("2015-05-01"));
        QCOMPARE(Jahresanfang(tag("2015-05-10")), tag("2015-01-01"));
        // A Sunday goes back six days to its Monday, not forward to the next day.
        QCOMPARE(Montagderwoche(tag("2015-05-10")), tag("2015-05-04"));   // Sunday
        QCOMPARE(Montagderwoche(tag("2015-05-04")), tag("2015-05-04"));
        QCOMPARE(Sonntagderwoche(tag("2015-05-10")), tag("2015-05-10"));
        QCOMPARE(Sonntagderwoche(tag("2015-05-04")), tag("2015-05-10"));
        // One second into a new year: Aktuellesjahr must read the pinned clock, not the time of
        // the machine.
        setzeUhr(QDateTime(tag("2031-01-01"), QTime(0, 0, 1)));
        QCOMPARE(Aktuellesjahr(), 2031);
    }

    void stundenzuuhrzeit_data()
    {
        QTest::addColumn<double>("stunden");
        QTest::addColumn<QTime>("zeit");
        QTest::newRow("anderthalb") << 1.5 << QTime(1, 30);
        // 0.7 × 60 = 42. A double holds 1.7 slightly too small, so cutting off the minutes must
        // not turn this into 41.
        QTest::newRow("1,7 sind 42 Minuten") << 1.7 << QTime(1, 42);
        QTest::newRow("Viertelstunde") << 0.25 << QTime(0, 15);
        // 0.999 × 60 = 59.94, cut to 59. Rounding up would lead to 24:00, which QTime cannot hold.
        QTest::newRow("Minuten abgeschnitten") << 23.999 << QTime(23, 59);
        QTest::newRow("null") << 0.0 << QTime(0, 0);
        // Negative hours become midnight, whereas 24 and above have no time of day and give an
        // invalid QTime. Callers have to tell the two apart.
        QTest::newRow("negativ") << -2.0 << QTime(0, 0);
        QTest::newRow("24 Stunden sind keine Uhrzeit") << 24.0 << QTime();
    }
    void stundenzuuhrzeit()
    {
        QFETCH(double, stunden);
        QFETCH(QTime, zeit);
        QCOMPARE(Stundenzuuhrzeit(stunden), zeit);
    }

    void namen()
    {
        QCOMPARE(Monatsname(3), QStringLiteral("März"));
        QCOMPARE(Monatsname(12), QStringLiteral("Dezember"));
        // Numbers outside 1 to 12 give an empty text instead of an error.
        QCOMPARE(Monatsname(0), QString());
        QCOMPARE(Monatsnamelesen(13), QString());
        QCOMPARE(Monatsnamezumdatum(tag("2015-07-01")), QStringLiteral("Juli"));
        QCOMPARE(Monatsnameenglisch(true, tag("2015-09-01")), QStringLiteral("September"));
        QCOMPARE(Monatsnameenglisch(false, tag("2015-09-01")), QStringLiteral("Sep"));
        // The short form is not simply the first three letters: June and July stay whole, while
        // September becomes Sep.
        QCOMPARE(Monatsnameenglisch(false, tag("2015-06-01")), QStringLiteral("June"));
        QCOMPARE(Monatsnameenglisch(false, tag("2015-07-01")), QStringLiteral("July"));
        QCOMPARE(Wochentagenglisch(true, tag("2015-05-10")), QStringLiteral("Sunday"));
        QCOMPARE(Wochentagenglisch(false, tag("2015-05-09")), QStringLiteral("Sat"));
        QCOMPARE(Wochentagenglisch(false, tag("2015-05-04")), QStringLiteral("Mon"));
        // Here the days count from 1 for Sunday to 7 for Saturday. Wochentagnummer below counts
        // from 0 for Monday to 6 for Sunday, so a number from one must not be passed to the other.
        QCOMPARE(Wochentagkuerzel(1), QStringLiteral("So"));
        QCOMPARE(Wochentagkuerzel(4), QStringLiteral("Mi"));
        QCOMPARE(Wochentagkuerzel(7), QStringLiteral("Sa"));
        QCOMPARE(Wochentagkuerzel(8), QString());
        QCOMPARE(Wochentagnummer(QStringLiteral("Montag")), 0);
        QCOMPARE(Wochentagnummer(QStringLiteral("Donnerstag")), 3);
        QCOMPARE(Wochentagnummer(QStringLiteral("Sonntag")), 6);
        // The comparison is case-sensitive, and a name that is not found gives 0, the same result
        // as Montag.
        QCOMPARE(Wochentagnummer(QStringLiteral("sonntag")), 0);
    }

    void texte()
    {
        // The 30 seconds appear in none of the expected texts; they are dropped. The one-digit
        // hour and day show where leading zeros are added.
        const QDateTime morgens(tag("2015-05-04"), QTime(9, 5, 30));
        QCOMPARE(Datumzeitlangenglisch(morgens), QStringLiteral("Monday, 04. May 2015 at 09:05 h"));
        QCOMPARE(Datumzeitlangdeutsch(morgens), QStringLiteral("04. May 2015, 09:05 h"));
        QCOMPARE(Datumzeitlangdeutsch(QDateTime(tag("2015-06-14"), QTime(18, 0))),
                 QStringLiteral("14. June 2015, 18:00 h"));
        // Month and day are written without leading zeros, so these texts do not sort in date
        // order: 2015-12-24 comes before 2015-5-4.
        QCOMPARE(SQLDatumtext(tag("2015-05-04")), QStringLiteral("2015-5-4"));
        QCOMPARE(SQLDatumtext(tag("2015-12-24")), QStringLiteral("2015-12-24"));
        QCOMPARE(Datumtextdeutsch(tag("2015-05-04")), QStringLiteral("04.05.2015"));
        QCOMPARE(Uhrzeittext(morgens), QStringLiteral("09:05"));
        QCOMPARE(Datumzeittext(morgens), QStringLiteral("04.05.2015, 09:05"));
        // QDate(15, 5, 4) is the year 15, not 2015. The text functions lift such a year into this
        // century.
        QCOMPARE(Datumzeittext(QDateTime(QDate(15, 5, 4), QTime(9, 5))), QStringLiteral("04.05.2015, 09:05"));
        // Only the part after the first comma is compared, which leaves the weekday name out of
        // this check.
        QCOMPARE(Datumzeitlangenglisch(QDateTime(QDate(15, 5, 4), QTime(9, 5))).section(',', 1),
                 QStringLiteral(" 04. May 2015 at 09:05 h"));
        // Invalid dates give empty text, so nothing that looks like a date reaches the output.
        QCOMPARE(SQLDatumtext(QDate()), QString());
        QCOMPARE(Datumzeittext(QDateTime()), QString());
    }

    void datumtextpruefen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<QString>("danach");
        QTest::newRow("ergänzt um das Jahr") << "24.12" << true << "24.12.2015";
        // The year is added before the date is judged, so the text has changed even when the
        // result is false.
        QTest::newRow("ergänzt, aber ungültig") << "31.2" << false << "31.2.2015";
        QTest::newRow("vollständig") << "24.12.2016" << true << "24.12.2016";
        QTest::newRow("einstellig") << "1.2.2016" << true << "1.2.2016";
        // An accepted text is otherwise left as typed: neither the short year nor one-digit parts
        // are rewritten.
        QTest::newRow("zweistelliges Jahr") << "01.02.16" << true << "01.02.16";
        QTest::newRow("29. Februar im Schaltjahr") << "29.02.2016" << true << "29.02.2016";
        QTest::newRow("29. Februar sonst") << "29.02.2015" << false << "29.02.2015";
        QTest::newRow("Text") << "morgen" << false << "morgen";
        QTest::newRow("leer") << "" << false << "";
        QTest::newRow("drei Punkte") << "1.2.3.4" << false << "1.2.3.4";
    }
    void datumtextpruefen()
    {
        QFETCH(QString, text);
        QFETCH(bool, gueltig);
        QFETCH(QString, danach);
        // The missing year is taken from the clock, hence the 2015 in the expected texts.
        setzeUhr(QDateTime(tag("2015-06-01"), QTime(12, 0)));
        // The function changes its argument, so the text can only be compared after this call.
        QCOMPARE(Datumtextpruefen(text), gueltig);
        QCOMPARE(text, danach);
    }

    void datumtextlesen()
    {
        setzeUhr(QDateTime(tag("2015-06-01"), QTime(12, 0)));
        QCOMPARE(Datumtextlesen(QStringLiteral("24.12.2015")), tag("2015-12-24"));
        // Outer blanks are ignored, and the two-digit year is completed.
        QCOMPARE(Datumtextlesen(QStringLiteral(" 1.2.16 ")), tag("2016-02-01"));
        // Two-digit years lie from 50 years before to 49 years after this year.
        QCOMPARE(Datumtextlesen(QStringLiteral("1.1.65")), tag("1965-01-01"));
        // Seen from 2015, 65 lies exactly 50 years back and stays in the past, while 64 would lie
        // 51 years back and so becomes 2064, 49 years ahead.
        QCOMPARE(Datumtextlesen(QStringLiteral("1.1.64")), tag("2064-01-01"));
        QVERIFY(!Datumtextlesen(QStringLiteral("32.1.2015")));
        // Only day, month, year with points is read; the ISO order is refused although it names a
        // real day.
        QVERIFY(!Datumtextlesen(QStringLiteral("2015-01-01")));
    }

    // What a clerk types into a date field: the date, or nothing for a refusal.
    void datumeingabelesen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("datum");
        QTest::newRow("mit Punkten") << "27.12.2026" << tag("2026-12-27");
        QTest::newRow("zweistelliges Jahr") << "27.12.26" << tag("2026-12-27");
        QTest::newRow("einstellig") << "4.1.27" << tag("2027-01-04");
        QTest::newRow("führende Nullen") << "04.01.2027" << tag("2027-01-04");
        QTest::newRow("Komma vom Ziffernblock") << "4,1,2027" << tag("2027-01-04");
        // Without separators the length decides: eight digits are ddmmyyyy, six are ddmmyy. Other
        // lengths are refused further down.
        QTest::newRow("acht Ziffern") << "27122026" << tag("2026-12-27");
        QTest::newRow("sechs Ziffern") << "271226" << tag("2026-12-27");
        QTest::newRow("Leerzeichen außen") << " 140127 " << tag("2027-01-14");
        // Two-digit years lie from 50 years before to 49 years after this year.
        QTest::newRow("Fenster unten") << "1.1.76" << tag("1976-01-01");
        // With the clock in 2026, 75 is 49 years ahead and 76 would be 50, so 75 becomes 2075 and
        // 76 becomes 1976.
        QTest::newRow("Fenster oben") << "010175" << tag("2075-01-01");
        QTest::newRow("29. Februar im Schaltjahr") << "29.02.2028" << tag("2028-02-29");
        // From here on the input is refused. Days that do not exist are not moved to a
        // neighbouring one: 31 February must not turn into 3 March.
        QTest::newRow("31. Februar") << "31.02.2026" << QDate();
        QTest::newRow("29. Februar sonst") << "290226" << QDate();
        QTest::newRow("Monat 13") << "27.13.26" << QDate();
        QTest::newRow("Tag 0") << "00.12.2026" << QDate();
        // Unlike Datumtextpruefen, this reader adds no year from the clock.
        QTest::newRow("ohne Jahr") << "27.12." << QDate();
        QTest::newRow("ohne Jahr, ohne Punkt") << "27.12" << QDate();
        QTest::newRow("vier Ziffern") << "2712" << QDate();
        QTest::newRow("sieben Ziffern") << "2712202" << QDate();
        QTest::newRow("einstelliges Jahr") << "27.12.6" << QDate();
        QTest::newRow("dreistelliges Jahr") << "27.12.202" << QDate();
        // Five digits are ambiguous: 41227 might mean 4.12.27 or 41.2.27, so it is refused rather
        // than guessed.
        QTest::newRow("einstelliger Tag ohne Punkte") << "41227" << QDate();
        QTest::newRow("ISO") << "2026-12-27" << QDate();
        QTest::newRow("Text") << "morgen" << QDate();
        QTest::newRow("leer") << "" << QDate();
    }
    void datumeingabelesen()
    {
        QFETCH(QString, text);
        QFETCH(QDate, datum);
        setzeUhr(QDateTime(tag("2026-12-17"), QTime(12, 0)));
        // A refusal is an empty optional; value_or maps it to the invalid QDate that the table
        // uses for "nothing".
        QCOMPARE(Datumeingabelesen(text).value_or(QDate()), datum);
    }
    // Birth dates: two-digit years lie within the hundred years up to this one.
    void datumeingabelesenZurueck()
    {
        setzeUhr(QDateTime(tag("2026-12-17"), QTime(12, 0)));
        QCOMPARE(Datumeingabelesen("12.05.60", true), tag("1960-05-12"));
        // The limit is the year, not the day: 31 December 2026 still lies ahead of the pinned 17
        // December, yet 26 stays 2026. The next year, 27, falls back to 1927.
        QCOMPARE(Datumeingabelesen("311226", true), tag("2026-12-31"));
        QCOMPARE(Datumeingabelesen("1.1.27", true), tag("1927-01-01"));
        // A four-digit year is taken as typed, even if it lies in the future.
        QCOMPARE(Datumeingabelesen("1.1.2060", true), tag("2060-01-01"));
    }

    void viertelstunden()
    {
        // Both hours are included, and the last one contributes all four quarters: 7 to 8 gives
        // eight entries ending at 08:45, not 08:00.
        QCOMPARE(Viertelstunden(7, 8), (QStringList{"07:00", "07:15", "07:30", "07:45",
                                                    "08:00", "08:15", "08:30", "08:45"}));
        // Hours outside 0 to 23 are cut off, so 25 ends at 23:45 and -3 starts at 00:00. A start
        // after the end gives an empty list.
        QCOMPARE(Viertelstunden(23, 25), (QStringList{"23:00", "23:15", "23:30", "23:45"}));
        QCOMPARE(Viertelstunden(-3, 0), (QStringList{"00:00", "00:15", "00:30", "00:45"}));
        QVERIFY(Viertelstunden(9, 8).isEmpty());
    }

    void uhrzeitstunden()
    {
        // A fresh configuration keeps values set by other tests out of the result.
        Globalkonfig = TKonfig();
        Globalkonfig.fuehrungsbeginn = 7;
        Globalkonfig.fuehrungsende = 20;
        Globalkonfig.Schicht1von = QStringLiteral("08:30");
        Globalkonfig.Schicht2bis = QStringLiteral("18:00");
        // The flag selects the source: false takes the tour hours as they are, true takes the hour
        // part of the shift texts, so 08:30 gives 8.
        QCOMPARE(Uhrzeitstunden(false), std::make_pair(7, 20));
        QCOMPARE(Uhrzeitstunden(true), std::make_pair(8, 18));
        Globalkonfig.Schicht1von = QStringLiteral("9:00");
        Globalkonfig.Schicht2bis = QStringLiteral("abends");   // unreadable: the tour hours
        // Each bound falls back on its own: 9:00 still supplies the 9, and only the unreadable end
        // is replaced by the 20 of fuehrungsende.
        QCOMPARE(Uhrzeitstunden(true), std::make_pair(9, 20));
    }

    void zeitraumauswahl()
    {
        QComboBox box;
        // An old entry that filling has to remove; otherwise the count would be 23 and each index
        // would be off by one from its zr constant.
        box.addItem(QStringLiteral("alt"));
        Zeitraumauswahlfuellen(&box);
        QCOMPARE(box.count(), 22);
        QCOMPARE(box.maxVisibleItems(), 15);
        QCOMPARE(box.currentIndex(), int(zrAktuelleWoche));
        QCOMPARE(box.currentText(), QStringLiteral("aktuelle Woche"));
    }

    void uhrzeitauswahlfuellen_data()
    {
        QTest::addColumn<bool>("editierbar");
        QTest::addColumn<QDateTime>("zeit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        const QDate d = tag("2015-05-04");
        // An editable box shows the time as text and selects no entry, even when the list contains
        // it.
        QTest::newRow("editierbar") << true << QDateTime(d, QTime(9, 15)) << "09:15" << -1;
        QTest::newRow("editierbar, krumme Zeit") << true << QDateTime(d, QTime(9, 10)) << "09:10" << -1;
        QTest::newRow("editierbar, keine Zeit") << true << QDateTime() << "" << -1;
        // The list starts at 07:00 with four entries an hour, so 09:15 has index (9 - 7) × 4 + 1 =
        // 9.
        QTest::newRow("Liste") << false << QDateTime(d, QTime(9, 15)) << "09:15" << 9;
        // A box that is not editable can show nothing but its entries. 09:10 is not a quarter
        // hour, so the selection stays empty instead of jumping to a neighbour.
        QTest::newRow("Liste, krumme Zeit") << false << QDateTime(d, QTime(9, 10)) << "" << -1;
        QTest::newRow("Liste, keine Zeit") << false << QDateTime() << "" << -1;
    }
    void uhrzeitauswahlfuellen()
    {
        QFETCH(bool, editierbar);
        QFETCH(QDateTime, zeit);
        QFETCH(QString, text);
        QFETCH(int, index);
        Globalkonfig = TKonfig();
        Globalkonfig.fuehrungsbeginn = 7;
        Globalkonfig.fuehrungsende = 20;
        QComboBox box;
        box.setEditable(editierbar);
        box.addItem(QStringLiteral("alt"));
        Uhrzeitauswahlfuellen(&box, false, zeit);
        // 7 to 20 inclusive makes 14 hours, so 56 entries; the old entry is gone.
        QCOMPARE(box.count(), 14 * 4);
        QCOMPARE(box.itemText(0), QStringLiteral("07:00"));
        QCOMPARE(box.itemText(box.count() - 1), QStringLiteral("20:45"));
        QCOMPARE(box.currentText(), text);
        QCOMPARE(box.currentIndex(), index);
    }

    void uhrzeitauswahllesen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("ergebnis");
        const QDate d = tag("2015-05-04");
        QTest::newRow("7:5") << "7:5" << QDateTime(d, QTime(7, 5));
        QTest::newRow("aus der Liste") << "14:45" << QDateTime(d, QTime(14, 45));
        // An empty field means midnight of the given day and brings no message. Only text that
        // cannot be read as a time is refused.
        QTest::newRow("leer") << "" << QDateTime(d, QTime(0, 0));
        QTest::newRow("keine Uhrzeit") << "halb acht" << QDateTime();
        QTest::newRow("25 Uhr") << "25:00" << QDateTime();
    }
    void uhrzeitauswahllesen()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, ergebnis);
        // Has to exist before the call, so that it can record the message shown for unreadable
        // input.
        SkriptAntwortgeber antworten;
        QComboBox box;
        box.setEditable(true);
        box.setEditText(text);
        QCOMPARE(Uhrzeitauswahllesen(&box, tag("2015-05-04")), ergebnis);
        // The message and the invalid result belong together: a valid time must leave the record
        // empty.
        const QStringList erwartet = ergebnis.isValid() ? QStringList{}
                                                        : QStringList{"Bitte geben Sie eine gültige Uhrzeit ein!"};
        QCOMPARE(antworten.texte(), erwartet);
    }
};

// Combo boxes are widgets and need the QApplication that this macro creates.
QTEST_MAIN(TestDatumundZeittools)
#include "tst_datumundzeittools.moc"
