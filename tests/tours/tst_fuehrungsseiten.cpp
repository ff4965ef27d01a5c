// The booking window's guide grid and room hand-over on both engines: which
// guides a tour offers (overlaps, further guides, weekday, absences,
// availability, topic, language, all guides), the texts and colours of the
// rows, the free meeting points, the marks a row writes, the hand-over to the
// room planning board; then the window itself offscreen: booking a main or
// further guide with and without a double booking, ticking the marks, the
// request mail of a row and the mail to all shown guides.

#include "Fuehrungsfensterantwort.h"
#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Farben.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "output/Dokumentkontext.h"
#include "output/Vorlagenmenues.h"
#include "resources/TRaumplanung.h"
#include "tours/Fuehrung.h"
#include "tours/Fuehrungsseiten.h"
#include "tours/Fuehrungstools.h"
#include "tours/Fuehrungsverwaltung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace {
// Dates lie in March 2024, so only the day varies: zp(5, 11, 30) is Tuesday, 5 March, 11:30.
// Seconds stay at zero, which lets written timestamps be compared exactly.
QDateTime zp(int tag, int stunde, int minute = 0) { return {QDate(2024, 3, tag), QTime(stunde, minute)}; }

// Keeps the row order, so a comparison with the result checks the sorting as well as the choice of
// guides.
QList<int> guides(const Guidegitterinhalt &inhalt)
{
    QList<int> liste;
    for (const Guidegitterzeile &z : inhalt.zeilen)
        liste << z.guide;
    return liste;
}

// Everything a row shows: its flags and the text and colour of every cell.
QStringList zeilenbild(const Guidegitterinhalt &inhalt)
{
    QStringList bild;
    for (qsizetype i = 0; i < inhalt.zeilen.size(); ++i) {
        // Colours depend on the position as well as on the guide. The colour function counts grid
        // lines from 1, which is why index i is passed as i + 1 further down.
        const Guidegitterzeile &z = inhalt.zeilen.at(i);
        QStringList zellen{QString::number(z.guide), QString::number(z.platzhalter), QString::number(z.gebucht),
                           QString::number(z.zusaetzlich), QString::number(z.interesse), z.anfrage.toString(),
                           z.absage.toString(), z.rechnung.toString()};
        for (int spalte = 0; spalte < Guidegitterspalte::Anzahl; ++spalte)
            zellen << Guidegittertext(z, spalte) << Guidegitterzellenfarbe(z, int(i) + 1, spalte).hintergrund.name();
        bild << zellen.join(u'|');
    }
    return bild;
}
} // namespace

// The tests share one database, filled once in initTestCase, and Qt Test runs the slots in the
// order they are declared. A test that changes a shared row therefore puts it back, usually before
// its comparisons, because a failing QCOMPARE leaves the function at once. Deleting the bookings
// of tour 16 in roomCommands is not undone, so roomsOfATour has to stay ahead of it.
class TestFuehrungsseiten : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db so that it is destroyed first, should the explicit reset in
    // cleanupTestCase not have run.
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    // Registers a step and returns; the step runs when the test next calls
    // Fuehrungsfensteroeffnen. Locals captured by reference have to live until then. A failing
    // QCOMPARE or QVERIFY inside a step leaves only the lambda: the failure is recorded, but the
    // test function goes on after the window closes.
    void fenster(std::function<void(TFuehrungen &)> schritt) { Fuehrungsfensterbeantworten(*m_antworten, std::move(schritt)); }
    // Finds the zero-based row by comparing the displayed text of the number column. The result is
    // -1 when the guide is not offered, which bookingABusyGuide uses to show that a busy guide is
    // hidden at first.
    static int zeileVon(TFuehrungen &f, int guide)
    {
        for (int z = 0; z < f.Guidegitter->rowCount(); ++z)
            if (zelle(f, z, Guidegitterspalte::Nummer).data().toString() == QString::number(guide))
                return z;
        return -1;
    }
    // Goes through the model's index instead of a widget item, so one helper serves text, check
    // state, background and item flags.
    static QModelIndex zelle(TFuehrungen &f, int zeile, int spalte) { return f.Guidegitter->index(zeile, spalte); }
    // Touches every row of guides, including those given other weekdays earlier. Callers have to
    // repeat the exception for guide 12, who does not work on Sundays, after this call.
    void alleWochentage()
    {
        // The column for Thursday is named "do", a reserved word in some SQL dialects, so the
        // connection's dialect quotes it.
        sql(QString("update guides set mo = 1, di = 1, mi = 1, %1 = 1, fr = 1, sa = 1, so = 1")
                .arg(m_db->verbindung().dialekt().bezeichner("do")));
    }
    // Describes tour 10 as initTestCase stores it: number, start, end, main guide 2, topic 1,
    // language. The two places have to be changed together, since several tests compare a grid
    // read from this struct with the window opened on the stored tour.
    Guidegittertour tour10(const QString &sprache = QStringLiteral("deutsch"))
    {
        return {10, zp(5, 10), zp(5, 11, 30), 2, 1, sprache};
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        m_modul = m_db->anmelden();
        // Tuesday 05.03.2024 and Sunday 10.03.2024.
        sql("insert into themen (zaehler, thema, fuehrungsplanungstitel) values (1, 'Stadtgeschichte', 'Stadt'), "
            "(2, 'Dom', '')");
        // Tours name their language by its text, guides by the number from this table, so a build
        // has to match 'deutsch' to 1 before it can filter.
        sql("insert into sprachen (zaehler, sprache) values (1, 'deutsch'), (2, 'englisch')");
        // Guide 1 is the placeholder that init enters as nichtgebuchterGuide. The others differ in
        // one point each where a filter needs it: 6 is absent, 7 has departed, 13 has no name.
        // Guides 2, 3, 5 and 12 have a mail address and the rest do not, which decides the
        // recipients in the mail tests.
        sql("insert into guides (zaehler, name, vorname, strasse, plz, ort, telefon, handy, email, farbe, "
            "nichtanwesend, ausgeschieden) values "
            "(1, 'noch niemand', '', '', '', '', '', '', '', null, 0, 0), "
            "(2, 'Berg', 'Anna', 'Weg 1', '12345', 'Ort', '0301', '0171', 'anna@example.org', 255, 0, 0), "
            "(3, 'Cramer', 'Ben', '', '', '', '', '', 'ben@example.org', null, 0, 0), "
            "(4, 'Dorn', 'Clara', '', '', '', '', '', '', null, 0, 0), "
            "(5, 'Esser', 'Dana', '', '', '', '', '', 'dana@example.org', null, 0, 0), "
            "(6, 'Fink', 'Emil', '', '', '', '', '', '', null, 1, 0), "
            "(7, 'Gross', 'Fritz', '', '', '', '', '', '', null, 0, 1), "
            "(8, 'Hahn', 'Gina', '', '', '', '', '', '', null, 0, 0), "
            "(9, 'Igel', 'Hans', '', '', '', '', '', '', null, 0, 0), "
            "(10, 'Jung', 'Ida', '', '', '', '', '', '', null, 0, 0), "
            "(11, 'Kern', 'Jan', '', '', '', '', '', '', null, 0, 0), "
            "(12, 'Lang', 'Kai', '', '', '', '', '', 'kai@example.org', null, 0, 0), "
            "(13, '', '', '', '', '', '', '', '', null, 0, 0)");
        // Has to come after the insert, because the update reaches only rows that already exist.
        alleWochentage();
        sql("update guides set so = 0 where zaehler = 12");
        // Guide 10 gets topic 2 alone and so drops out of tours on topic 1. The placeholder has no
        // topic and no language, yet it is still expected in every grid.
        sql("insert into guidethemen (guidenr, themennr) values (2, 1), (3, 1), (4, 1), (5, 1), (6, 1), (7, 1), "
            "(8, 1), (9, 1), (10, 2), (11, 1), (12, 1), (13, 1)");
        // Guide 11 speaks only language 2, so this guide appears for tour 10 when no language is
        // asked for, and is missing when German is.
        sql("insert into guidehostsprachen (guide, sprache) values (2, 1), (2, 2), (3, 1), (4, 1), (5, 1), (6, 1), "
            "(7, 1), (8, 1), (9, 1), (10, 1), (11, 2), (12, 1), (13, 1)");
        // Start and end are both midnight of 5 March, a span without length. The flag ganztaegig
        // makes it cover the whole day, so guide 8 is missing for the tour at 10:00 on Tuesday but
        // offered on Sunday.
        sql("insert into guidezeiten (guidezaehler, wiederholend, ganztaegig, beginn, ende) values (8, 0, 1, ?, ?)",
            {zp(5, 0), zp(5, 0)});
        // A guide with an availability period is offered only within it. April covers neither 5
        // nor 10 March, so guide 9 turns up in the tests only when all guides are shown.
        sql("insert into guideverfuegbarkeit (guidezaehler, datumbegin, datumende) values (9, ?, ?)",
            {QDateTime(QDate(2024, 4, 1), QTime(0, 0)), QDateTime(QDate(2024, 4, 30), QTime(0, 0))});
        sql("insert into treffpunkte (zaehler, treffpunkt) values (1, 'Tor'), (2, 'Brunnen'), (3, 'Halle')");
        // Tour 10 of Berg 10:00-11:30; Cramer from 11:00 (overlaps), Dorn from 11:30 (touches); Esser as a
        // further guide of tour 13; tours 14 and 15 start at 10:00 and 10:01 at a meeting point.
        sql("insert into fuehrungen (zaehler, von, bis, guidenr, themennr, sprache, treffpunkt, storno) values "
            "(10, ?, ?, 2, 1, 'deutsch', '', 0), (11, ?, ?, 3, 2, '', null, 1), (12, ?, ?, 4, 2, '', null, 0), "
            "(13, ?, ?, null, 2, '', null, 0), (14, ?, ?, null, 2, '', 'Tor', 0), (15, ?, ?, null, 2, '', 'Brunnen', 0), "
            "(20, ?, ?, null, 1, 'deutsch', null, 0)",
            {zp(5, 10), zp(5, 11, 30), zp(5, 11), zp(5, 12), zp(5, 11, 30), zp(5, 12), zp(5, 10, 30), zp(5, 11),
             zp(5, 10), zp(5, 10, 15), zp(5, 10, 1), zp(5, 10, 15), zp(10, 10), zp(10, 11)});
        sql("update fuehrungen set teilnehmerzahl = 10, zuzahlendeteilnehmer = 10, preis = 5 where zaehler = 10");
        // Esser becomes busy through tour 13, from 10:30 to 11:00. Dorn's entry belongs to tour 10
        // itself and must not count as an overlap with it: Dorn stays on offer there and is shown
        // as a further guide.
        sql("insert into guidefuehrungen (fuehrung, guide) values (13, 5), (10, 4)");
        // The placeholder in the subject is filled from the tour: for tour 10 requestMailOfARow
        // expects "Führung am 05.03.2024".
        sql("insert into mailvorlagen (zaehler, name, betreff, text, fuerguides) values "
            "(1, 'Anfrage', 'Führung am <fuehrungsdatum_kurz>', 'Hallo,\nkönnen Sie?', 1)");
        // Tour 16 with its room and a second room booked through the room list.
        sql("insert into raeume (zaehler, bezeichnung, nummer) values (1, 'Saal', 'S1'), (2, 'Kabinett', 'K2')");
        // Booking 2 starts at 09:00, before booking 1 at 10:00. The numbers run against the times
        // on purpose of the order check in roomsOfATour.
        sql("insert into raumbelegungen (zaehler, raumnr, von, bis) values (1, 1, ?, ?), (2, 2, ?, ?)",
            {zp(6, 10), zp(6, 12), zp(6, 9), zp(6, 10)});
        // Hangs on booking 1 so that roomCommands can check that deleting the booking takes its
        // equipment along.
        sql("insert into technik (raumbelegungsnr, text) values (1, 'Beamer')");
        sql("insert into fuehrungen (zaehler, von, bis, themennr, teilnehmerzahl, raumbelegungszaehler) values "
            "(16, ?, ?, 1, 5, 1)",
            {zp(6, 10), zp(6, 12)});
        // Tour 16 refers to its rooms in two ways: its own field raumbelegungszaehler names
        // booking 1, which the notice shows, while this list names both bookings, which the room
        // page shows.
        sql("insert into fuehrungenraeume (uid, fuehrung, raumbuchung) values (1, 16, 1), (2, 16, 2)");
        // Both rows record interest in tour 10, but the grid shows "I" for Dorn and "!" for the
        // placeholder.
        sql("insert into interesseanfuehrung (fuehrung, guide) values (10, 4), (10, 1)");
        // Dorn has a request and no decline, Lang a decline and no request. Tests that write to
        // these two rows restore exactly this state, and marksOfARow inserts them anew.
        sql("insert into guideanfragenabsagen (guide, fuehrung, anfrageguide, anfrageguidetyp, absageguide) values "
            "(4, 10, ?, 'telefonisch', null), (12, 10, null, '', ?)",
            {zp(5, 9), zp(4, 18)});
    }

    void cleanupTestCase()
    {
        // The module came from m_db's login, so it is released while the test database still
        // exists.
        m_modul.reset();
        setzeProgrammpfad({});
    }

    // Runs before every test function and also before every data row. Settings assigned here may
    // be changed by a test without being put back; those not listed, such as benutzerguidezaehler,
    // the test itself has to look after.
    void init()
    {
        // A new object for each run means that questions, messages and started programs are
        // recorded from an empty list, so tests can check exact counts.
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        // Marks are stamped with this time, which is why tests expect 09:41 on 5 March wherever
        // they do not move the clock themselves.
        setzeUhr(zp(5, 9, 41));
        Globalkonfig.nichtgebuchterGuide = QStringLiteral("1");
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.FuehrungTreffpunkteverfuegbarkeitpruefen = true;
    }

    // Qt Test calls this after a failed test as well, so a clock moved within a test does not
    // reach the next one.
    void cleanup()
    {
        m_antworten.reset();
        setzeUhr({});
    }

    void gridRows_data()
    {
        QTest::addColumn<int>("fuehrung");
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<bool>("alle");
        QTest::addColumn<QList<int>>("erwartet");
        // Placeholder, main guide, then by name: Cramer busy from 11:00, Dorn free from 11:30, Esser busy as a
        // further guide, Fink absent, Gross departed, Hahn away that day, Igel available only in April, Jung
        // of another topic, Kern without German; the nameless guide never.
        QTest::newRow("Dienstag") << 10 << "deutsch" << false << QList<int>{1, 2, 4, 12};
        // The language is compared without regard to case, so the result equals that of the first
        // row.
        QTest::newRow("DEUTSCH") << 10 << "DEUTSCH" << false << QList<int>{1, 2, 4, 12};
        // An empty language switches the language filter off, which adds Kern (11), who has no
        // German.
        QTest::newRow("ohne Sprache") << 10 << "" << false << QList<int>{1, 2, 4, 11, 12};
        // No guide speaks the language, so the filter removes everyone it applies to. The
        // placeholder and the main guide are exempt from it and remain.
        QTest::newRow("unbekannte Sprache") << 10 << "klingonisch" << false << QList<int>{1, 2};
        // Showing all guides lifts the filters for topic, language, absence and overlap. Departed
        // guide 7 and nameless guide 13 still stay out.
        QTest::newRow("alle Guides") << 10 << "klingonisch" << true << QList<int>{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12};
        // Sunday: Lang does not work on Sundays; the busy and the away guides of Tuesday are free.
        QTest::newRow("Sonntag") << 20 << "deutsch" << false << QList<int>{1, 2, 3, 4, 5, 8};
    }

    // Calls the grid build directly, without a window. Tour 11 carries storno = 1 and still keeps
    // Cramer out of the Tuesday rows, so that flag does not free a guide here.
    void gridRows()
    {
        QFETCH(int, fuehrung);
        QFETCH(QString, sprache);
        QFETCH(bool, alle);
        QFETCH(QList<int>, erwartet);
        Guidegittertour t = tour10(sprache);
        // Tour 20 has no main guide, hence the 0. Berg then comes into the list by name like the
        // others instead of holding the place after the placeholder.
        if (fuehrung == 20)
            t = {20, zp(10, 10), zp(10, 11), 0, 1, sprache};
        QCOMPARE(guides(Guidegitterlesen(t, alle)), erwartet);
    }

    // A build written over the rows of an earlier one (other guides, other marks, more or fewer rows) shows
    // exactly what a build of its own shows.
    void rowsWrittenOverAnEarlierBuild()
    {
        // Has no main guide and lies on another day, so its rows differ from those of tour 10 in
        // booking marks as well as in guides.
        const Guidegittertour sonntag{20, zp(10, 10), zp(10, 11), 0, 1, QStringLiteral("deutsch")};
        // The order makes the row count jump both ways: the first five builds give 11, 6, 4, 11
        // and 5 rows. A leftover row or a value not overwritten would show after a shrinking step,
        // a missing one after a growing step.
        const QList<std::pair<Guidegittertour, bool>> folge = {
            {tour10(), true}, {sonntag, false}, {tour10(), false}, {tour10(QStringLiteral("klingonisch")), true},
            {tour10(QString()), false}, {sonntag, true}};
        // Empty for the first pass, so the sequence starts with nothing to write over.
        QVector<Guidegitterzeile> frueher;
        for (const auto &[tour, alle] : folge) {
            const Guidegitterinhalt eigen = Guidegitterlesen(tour, alle);
            Guidegitterinhalt darueber = Guidegitterlesen(tour, alle, frueher);
            QCOMPARE(zeilenbild(darueber), zeilenbild(eigen));
            QCOMPARE(darueber.treffpunkte, eigen.treffpunkte);
            // The reused rows, not those of the separate build, go into the next pass, so a
            // leftover could carry on through the sequence. The move comes last because the
            // comparisons still read darueber.
            frueher = std::move(darueber.zeilen);
        }
    }

    void withoutTopicOnlyPlaceholderAndMainGuide()
    {
        Guidegittertour t = tour10();
        // Number 0 stands for a tour without a topic. No guide can match it, and the two rows
        // exempt from the filters are what is left.
        t.themennr = 0;
        QCOMPARE(guides(Guidegitterlesen(t, false)), (QList<int>{1, 2}));
    }

    void rowTexts()
    {
        const Guidegitterinhalt inhalt = Guidegitterlesen(tour10(), false);
        // Guards the fixed positions below: the expected guides are 1, 2, 4 and 12 in this order,
        // and QCOMPARE returns before at(3) if a row is missing.
        QCOMPARE(inhalt.zeilen.size(), 4);
        const Guidegitterzeile &platzhalter = inhalt.zeilen.at(0);
        const Guidegitterzeile &berg = inhalt.zeilen.at(1);
        const Guidegitterzeile &dorn = inhalt.zeilen.at(2);
        const Guidegitterzeile &lang = inhalt.zeilen.at(3);
        QVERIFY(platzhalter.platzhalter && !platzhalter.zusaetzlich);
        QCOMPARE(Guidegittertext(platzhalter, Guidegitterspalte::Interesse), QString("!"));
        QVERIFY(berg.gebucht && !dorn.gebucht);
        QCOMPARE(Guidegittertext(berg, Guidegitterspalte::Name), QString("Berg, Anna"));
        // Telephone and mobile number share one cell, joined by a comma.
        QCOMPARE(Guidegittertext(berg, Guidegitterspalte::Telefon), QString("0301, 0171"));
        QCOMPARE(Guidegittertext(berg, Guidegitterspalte::Wohnort), QString("Weg 1, 12345 Ort"));
        // Languages are cut to three letters: "deutsch" and "englisch" become "deu,eng".
        QCOMPARE(Guidegittertext(berg, Guidegitterspalte::Sprachen), QString("deu,eng"));
        // The short planning title "Stadt" is shown, not the topic name "Stadtgeschichte".
        QCOMPARE(Guidegittertext(berg, Guidegitterspalte::Themen), QString("Stadt"));
        QCOMPARE(Guidegittertext(berg, Guidegitterspalte::Farbennr), QString("255"));
        QCOMPARE(Guidegittertext(berg, Guidegitterspalte::Interesse), QString());
        QVERIFY(dorn.zusaetzlich);
        QCOMPARE(Guidegittertext(dorn, Guidegitterspalte::Interesse), QString("I"));
        // The kind of request follows the date in the same cell. ticksOfTheGrid shows the other
        // side: once the date is gone, the cell is empty although the kind is still stored.
        QCOMPARE(Guidegittertext(dorn, Guidegitterspalte::Anfragedatum), QString("05.03.24, telefonisch"));
        QCOMPARE(Guidegittertext(dorn, Guidegitterspalte::Absagedatum), QString());
        QCOMPARE(Guidegittertext(lang, Guidegitterspalte::Absagedatum), QString("04.03.24"));
        QCOMPARE(Guidegittertext(dorn, Guidegitterspalte::Nummer), QString("4"));
    }

    void colourTable_data()
    {
        QTest::addColumn<int>("gitterzeile");
        QTest::addColumn<bool>("platzhalter");
        QTest::addColumn<bool>("abgesagt");
        QTest::addColumn<bool>("gebucht");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QColor>("farbe");
        QTest::addColumn<bool>("fett");
        const QColor grau(0xDD, 0xDD, 0xDD);
        QTest::newRow("ungerade Zeile") << 1 << false << false << false << 7 << QColor(Qt::white) << false;
        // Even grid lines are grey and odd ones white. The cases take column 7, where the colour
        // of the row shows, except for the last one.
        QTest::newRow("gerade Zeile") << 2 << false << false << false << 7 << grau << false;
        QTest::newRow("Platzhalter fett") << 1 << true << false << false << 7 << QColor(Qt::white) << true;
        QTest::newRow("Absage rot") << 2 << false << true << false << 7 << QColor(255, 215, 215) << false;
        // The booking outranks the decline, so a booked guide who has declined is green and not
        // red.
        QTest::newRow("gebucht und abgesagt grün") << 3 << false << true << true << 7 << QColor(188, 224, 194) << false;
        // Column 4 shows the guide's own colour whatever the state of the row. Delphi colours
        // store blue in the high byte, so 0xFF0000 becomes QColor(0, 0, 255).
        QTest::newRow("Farbe des Guides") << 3 << false << true << true << 4 << QColor(0, 0, 255) << false;
    }

    void colourTable()
    {
        QFETCH(int, gitterzeile);
        QFETCH(bool, platzhalter);
        QFETCH(bool, abgesagt);
        QFETCH(bool, gebucht);
        QFETCH(int, spalte);
        QFETCH(QColor, farbe);
        QFETCH(bool, fett);
        // The guide's colour is set in every case, so the cases on column 7 also prove that it
        // does not spill into other columns.
        Guidegitterzeile z;
        z.guide = 5;
        z.platzhalter = platzhalter;
        z.gebucht = gebucht;
        z.farbe = 0xFF0000;   // blue as a Delphi colour
        if (abgesagt)
            z.absage = zp(4, 10);
        const Guidegitterfarbe f = Guidegitterzellenfarbe(z, gitterzeile, spalte);
        QCOMPARE(f.hintergrund, farbe);
        QCOMPARE(f.fett, fett);
    }

    void hints()
    {
        QCOMPARE(Guidegitterhinweis(2), QString("I=Interessse an Führung\n!=\"noch niemand\" Guide"));
        QCOMPARE(Guidegitterhinweis(0), QString("primär gebuchter Guide"));
        // A column without a hint gives an empty text.
        QCOMPARE(Guidegitterhinweis(7), QString());
        // Column numbers run from 0 to Anzahl - 1, so a new column needs a heading as well or this
        // count no longer fits.
        QCOMPARE(Guidegitterkoepfe().size(), int(Guidegitterspalte::Anzahl));
    }

    // A meeting point taken by a tour starting at the same minute is not offered; one starting a minute
    // later is; with the check off every meeting point is offered.
    void meetingPoints()
    {
        // Tour 14 takes "Tor" at 10:00, the very minute tour 10 starts. Tour 15 takes "Brunnen" at
        // 10:01, which is no conflict, although the two tours overlap.
        QCOMPARE(Guidegitterlesen(tour10(), false).treffpunkte, (QStringList{"Brunnen", "Halle"}));
        Globalkonfig.FuehrungTreffpunkteverfuegbarkeitpruefen = false;
        QCOMPARE(Guidegitterlesen(tour10(), false).treffpunkte, (QStringList{"Tor", "Brunnen", "Halle"}));
    }

    // A build runs the same statements for a handful of guides as for many.
    void fixedStatements()
    {
        // Measures by the difference of the connection's running statement counter, so statements
        // executed earlier do not matter.
        const auto zaehlen = [this] {
            const qint64 vorher = datenbank->Connection.anweisungen();
            Guidegitterlesen(tour10(), true);
            return datenbank->Connection.anweisungen() - vorher;
        };
        // Taken with the 11 rows of the normal test data, as the figure for comparison with the
        // enlarged list.
        const qint64 wenige = zaehlen();
        for (int i = 100; i < 140; ++i) {
            sql("insert into guides (zaehler, name, vorname) values (?, ?, 'X')", {i, QString("Zett%1").arg(i)});
            sql("insert into guidehostsprachen (guide, sprache) values (?, 1)", {i});
        }
        // The new guides were inserted without weekdays. This call also gives guide 12 the Sunday
        // back, so the following update takes it away again.
        alleWochentage();
        sql("update guides set so = 0 where zaehler = 12");
        const qint64 viele = zaehlen();
        // The 11 guides from before plus the 40 new ones give 51, which proves that the second
        // measurement really had more rows to build.
        QCOMPARE(guides(Guidegitterlesen(tour10(), true)).size(), 51);
        // The extra guides are removed before the two statement counts are compared, so a
        // difference there does not leave them behind for later tests.
        sql("delete from guidehostsprachen where guide >= 100");
        sql("delete from guides where zaehler >= 100");
        QCOMPARE(viele, wenige);
        // the list that measurements run bare is the build's own
        QCOMPARE(Guidegitteranweisungenbilden(tour10(), true).alle().size(), wenige);
    }

    // Works on tour 30, which does not exist in the test data, so no tour used elsewhere is
    // touched. Both tables are emptied first, so counts without a condition see only rows written
    // here.
    void marksOfARow()
    {
        m_db->leeren({"guideanfragenabsagen", "guidefuehrungen"});
        // Rows, request date, invoice date of the pair.
        const auto zeile = [this] {
            // An aggregate query returns one row even when nothing matches, with count 0 and null
            // dates, so next() needs no check. The maxima are the values of the pair's row as long
            // as the count is 1.
            QSqlQuery q = m_db->verbindung().ausfuehren(
                "select count(*), max(anfrageguide), max(guiderechnungerhalten) from guideanfragenabsagen "
                "where fuehrung = 30 and guide = 3");
            q.next();
            const QVariantList werte{q.value(0).toInt(), Feldwert(q.value(1), Feldart::DatumZeit),
                                     Feldwert(q.value(2), Feldart::DatumZeit)};
            // Ends the query before the caller writes to the same table.
            q.finish();
            return werte;
        };
        Guidemarkesetzen(30, 3, Guidemarke::Anfrage, true);
        QCOMPARE(zeile().at(1).toDateTime(), zp(5, 9, 41));
        // Moving the clock gives the two marks different times, 5 March 09:41 for the request and
        // 6 March 08:00 for the invoice, so a mix-up of the two columns would show.
        setzeUhr(zp(6, 8));
        Guidemarkesetzen(30, 3, Guidemarke::Rechnung, true);
        // The second mark goes into the row the first one created; a pair of tour and guide keeps
        // a single row.
        QCOMPARE(zeile().at(0).toInt(), 1);
        // Unticking the request keeps the row and its invoice date.
        Guidemarkesetzen(30, 3, Guidemarke::Anfrage, false);
        const QVariantList danach = zeile();
        QCOMPARE(danach.at(0).toInt(), 1);
        QVERIFY(danach.at(1).isNull());
        QCOMPARE(danach.at(2).toDateTime(), zp(6, 8));
        // With the request already gone, this clears the last mark, and the row is deleted instead
        // of staying behind empty.
        Guidemarkesetzen(30, 3, Guidemarke::Rechnung, false);
        QCOMPARE(wert("select count(*) from guideanfragenabsagen").toInt(), 0);

        // Set twice on purpose: the second call must not add another row for the same pair.
        Guidezusaetzlichsetzen(30, 3, true);
        Guidezusaetzlichsetzen(30, 3, true);
        QCOMPARE(wert("select count(*) from guidefuehrungen where fuehrung = 30 and guide = 3").toInt(), 1);
        Guidezusaetzlichsetzen(30, 3, false);
        QCOMPARE(wert("select count(*) from guidefuehrungen").toInt(), 0);

        // The pairs hold the guide first and the tour second, the reverse of the argument order in
        // Guidemarkesetzen. Both requests are entered by one call.
        QVERIFY(Guideanfrageneintragen({{3, 30}, {4, 30}}));
        QCOMPARE(wert("select count(*) from guideanfragenabsagen where fuehrung = 30 and anfrageguide is not null")
                     .toInt(),
                 2);
        // Brings both tables back to what initTestCase put in, since the window tests below rely
        // on those rows. A change there has to be repeated here.
        m_db->leeren({"guideanfragenabsagen", "guidefuehrungen"});
        sql("insert into guidefuehrungen (fuehrung, guide) values (13, 5), (10, 4)");
        sql("insert into guideanfragenabsagen (guide, fuehrung, anfrageguide, anfrageguidetyp, absageguide) values "
            "(4, 10, ?, 'telefonisch', null), (12, 10, null, '', ?)",
            {zp(5, 9), zp(4, 18)});
    }

    // Booking a busy guide asks first, whichever way: "Ja" books, "Nein" changes nothing. A guide is
    // busy as the main guide of an overlapping tour (Cramer) and as one of its further guides (Esser).
    void bookingABusyGuide_data()
    {
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<bool>("ja");
        QTest::addColumn<int>("guide");
        QTest::addColumn<QString>("frage");
        const QString cramer("Ben Cramer ist bereits verplant von 05.03.24, 11:00 bis 05.03.24, 12:00. "
                             "Soll dieser trotzdem gebucht werden?");
        const QString esser("Dana Esser ist bereits verplant von 05.03.24, 10:30 bis 05.03.24, 11:00. "
                            "Soll dieser trotzdem gebucht werden?");
        // Three ways of booking with three cases each, plus the extra row below, give ten runs.
        // The way is passed as text and chosen by comparison in the test, so the words have to
        // match there.
        for (const char *aktion : {"gebucht", "Doppelklick", "zusätzlich"}) {
            QTest::addRow("%s, Ja", aktion) << QString(aktion) << true << 3 << cramer;
            QTest::addRow("%s, Nein", aktion) << QString(aktion) << false << 3 << cramer;
            QTest::addRow("%s, weiterer Guide, Nein", aktion) << QString(aktion) << false << 5 << esser;
        }
        QTest::addRow("gebucht, weiterer Guide, Ja") << QString("gebucht") << true << 5 << esser;
    }

    void bookingABusyGuide()
    {
        QFETCH(QString, aktion);
        QFETCH(bool, ja);
        QFETCH(int, guide);
        QFETCH(QString, frage);
        bool angehakt = false;
        fenster([&](TFuehrungen &f) {
            // A busy guide is not on offer at first, so the booking can be attempted only after
            // all guides are shown.
            QCOMPARE(zeileVon(f, guide), -1);
            f.alleguidesanzeigen->click();
            const int zeile = zeileVon(f, guide);
            // Rows 0 and 1 belong to the placeholder and the main guide. A guide found by the list
            // has to stand below them.
            QVERIFY(zeile > 1);
            // The answer has to be in place before the click, because the question comes up while
            // the booking call is still running.
            m_antworten->antworten = {ja};
            if (aktion == "gebucht")
                f.Grid11RadioClick(zeile);
            else if (aktion == "Doppelklick")
                f.Grid11DblClick(zeile);
            else
                f.Guidegitter->setData(zelle(f, zeile, Guidegitterspalte::Zusaetzlich), Qt::Checked, Qt::CheckStateRole);
            // Lets events posted by the booking run before the state of the grid is read.
            QCoreApplication::processEvents();
            if (aktion == "zusätzlich")
                angehakt = zelle(f, zeile, Guidegitterspalte::Zusaetzlich).data(Qt::CheckStateRole) == Qt::Checked;
            else if (ja)
                QCOMPARE(zelle(f, 1, Guidegitterspalte::Nummer).data().toString(), QString::number(guide));
        });
        Fuehrungsfensteroeffnen(10);
        // The results are read first, then tour 10 is restored, and only then compared. A failed
        // comparison would otherwise leave the changed booking to the next data row.
        const int gebucht =
            wert("select count(*) from guidefuehrungen where fuehrung = 10 and guide = ?", {guide}).toInt();
        const int hauptguide = wert("select guidenr from fuehrungen where zaehler = 10").toInt();
        sql("update fuehrungen set guidenr = 2 where zaehler = 10");
        sql("delete from guidefuehrungen where fuehrung = 10 and guide = ?", {guide});
        // value(0) gives an empty text if no question was asked, so the test fails cleanly instead
        // of reading past the list.
        QCOMPARE(m_antworten->fragen.value(0), frage);
        if (aktion == "zusätzlich") {
            QCOMPARE(gebucht, ja ? 1 : 0);
            // Adding a further guide leaves the main guide as he was, whatever the answer.
            QCOMPARE(hauptguide, 2);
            QCOMPARE(angehakt, ja);
        } else {
            QCOMPARE(hauptguide, ja ? guide : 2);
        }
    }

    // A rebuild of an unchanged tour runs the grid's own statements and nothing more: the tour is not
    // written again, the booked guide's details and the offer panel are not read again. The status
    // bar of the same tour counts no rows again. Booking another guide shows that guide's details.
    // Rebuilds with all guides and back leave every column as wide as the first build made it.
    void columnWidthsOfARebuild()
    {
        QList<int> erste, danach;
        fenster([&](TFuehrungen &f) {
            // Reads the widths of the visible grid, column by column, so that two states can be
            // compared as lists.
            const auto breiten = [&f] {
                QList<int> b;
                for (int spalte = 0; spalte < Guidegitterspalte::Anzahl; ++spalte)
                    b << f.Grid11->columnWidth(spalte);
                return b;
            };
            erste = breiten();
            // Switching to all guides and back changes the number and length of the cell texts
            // twice, which would show in the widths if a rebuild fitted the columns again.
            for (const bool alle : {true, false}) {
                f.alleguidesanzeigen->setChecked(alle);
                f.Guidelisteaktualisieren();
            }
            danach = breiten();
        });
        Fuehrungsfensteroeffnen(10);
        QCOMPARE(danach, erste);
        // Equal lists alone would also pass if every column had width 0, so two columns are
        // checked to have a real width.
        QVERIFY(erste.at(Guidegitterspalte::Anfrage) > 0 && erste.at(Guidegitterspalte::Bild) > 0);
    }

    void rebuildOfAnUnchangedTourReadsOnlyTheGrid()
    {
        QList<qint64> anweisungen, erwartet;
        QString name;
        // Booking another guide at the end of the step changes the tour, so its change date is
        // kept here and written back with the old main guide.
        const QVariant geaendert = wert("select letzteaenderung from fuehrungen where zaehler = 10");
        fenster([&](TFuehrungen &f) {
            Verbindung &v = datenbank->Connection;
            // The third pass repeats the second without any change, the plainest case of an
            // unchanged tour.
            for (const bool alle : {false, true, true}) {
                f.alleguidesanzeigen->setChecked(alle);
                // Counting starts after the check box is set, so statements that setting it may
                // cause are left out and the explicit rebuild alone is measured.
                const qint64 vorher = v.anweisungen();
                f.Guidelisteaktualisieren();
                anweisungen << v.anweisungen() - vorher;
                // The expected number comes from the list of statements the grid build itself
                // forms, so it follows when a statement is added to the build.
                erwartet << Guidegitteranweisungenbilden(tour10(), alle).alle().size();
            }
            const QString position = f.Statusfeld2->text();
            const qint64 vorher = v.anweisungen();
            f.Statusleisteschreiben();
            anweisungen << v.anweisungen() - vorher;   // the creator's name only
            erwartet << 1;
            // Dorn is free from 11:30 and no answer is prepared, so this booking goes through
            // without a question.
            f.Grid11RadioClick(zeileVon(f, 4));
            name = f.Namelabel->text();
            QCOMPARE(f.Statusfeld2->text(), position);
            // Without this, the comparison of the two status texts would also pass with both of
            // them empty.
            QVERIFY(!position.isEmpty());
        });
        Fuehrungsfensteroeffnen(10);
        QCOMPARE(anweisungen, erwartet);
        QCOMPARE(wert("select guidenr from fuehrungen where zaehler = 10").toInt(), 4);
        sql("update fuehrungen set guidenr = 2, letzteaenderung = ? where zaehler = 10", {geaendert});
        // Expects "Dorn, Clara", read from the database after the tour has been put back, which
        // does not affect the guide's record.
        QCOMPARE(name, wert("select name from guides where zaehler = 4").toString()
                           + QStringLiteral(", ") + wert("select vorname from guides where zaehler = 4").toString());
    }

    // Ticks write at once; unticking "Anfrage" keeps the invoice date; a decline colours the row; the
    // placeholder row takes no change; the meeting points of the tour's minute are left out.
    void ticksOfTheGrid()
    {
        namespace S = Guidegitterspalte;
        QStringList texte, treffpunkte;
        QColor farbe;
        bool platzhalterfest = true;
        fenster([&](TFuehrungen &f) {
            for (int i = 0; i < f.DBComboBox1->count(); ++i)
                treffpunkte << f.DBComboBox1->itemText(i);
            // The placeholder row has to refuse in both places: the window's edit check and the
            // model's item flags.
            for (int spalte = 0; spalte < S::Anzahl; ++spalte)
                platzhalterfest = platzhalterfest && !f.Grid11CanEditCell(0, spalte)
                                  && !(zelle(f, 0, spalte).flags() & Qt::ItemIsUserCheckable);
            // Calls the handler directly, past the flags just checked. That the handler itself
            // writes nothing is shown by the count for guide 1 after the window has closed.
            f.Grid11CheckBoxClick(0, S::Anfrage, true);
            const int dorn = zeileVon(f, 4);
            // 10:15 differs from the stored request at 09:00 and from the start time 09:41, so the
            // later check can tell which write set the date.
            setzeUhr(zp(5, 10, 15));
            // The order matters: the invoice date goes in before the request is removed, so the
            // row still has a mark to keep it.
            f.Grid11CheckBoxClick(dorn, S::Rechnung, true);
            f.Grid11CheckBoxClick(dorn, S::Anfrage, false);
            f.Grid11CheckBoxClick(dorn, S::Absage, true);
            texte << zelle(f, dorn, S::Anfragedatum).data().toString()
                  << zelle(f, dorn, S::Absagedatum).data().toString()
                  << zelle(f, dorn, S::Rechnungsdatum).data().toString();
            // Read while the window is open, since the cell belongs to its model. The decline just
            // ticked should have turned it red.
            farbe = zelle(f, dorn, S::Name).data(Qt::BackgroundRole).value<QBrush>().color();
        });
        Fuehrungsfensteroeffnen(10);
        QVERIFY(platzhalterfest);
        QCOMPARE(wert("select count(*) from guideanfragenabsagen where guide = 1").toInt(), 0);
        QCOMPARE(texte, (QStringList{"", "05.03.24", "05.03.24"}));
        QCOMPARE(farbe, QColor(255, 215, 215));
        QCOMPARE(treffpunkte, (QStringList{"Brunnen", "Halle"}));
        QSqlQuery q = m_db->verbindung().ausfuehren(
            "select anfrageguide, anfrageguidetyp, guiderechnungerhalten from guideanfragenabsagen "
            "where fuehrung = 10 and guide = 4");
        QVERIFY(q.next());
        QVERIFY(q.value(0).isNull());
        // Unticking clears the date of the request but leaves its kind in the row.
        QCOMPARE(q.value(1).toString(), QString("telefonisch"));
        QCOMPARE(Feldwert(q.value(2), Feldart::DatumZeit).toDateTime(), zp(5, 10, 15));
        q.finish();
        // Returns Dorn's row to a request at 09:00 with no decline and no invoice, as the mail
        // test below expects a request date to compare with.
        sql("update guideanfragenabsagen set anfrageguide = ?, absageguide = null, guiderechnungerhalten = null "
            "where fuehrung = 10 and guide = 4",
            {zp(5, 9)});
    }

    // A template chosen in a row mails the guide; the request is recorded only when the mail program took it.
    void requestMailOfARow_data()
    {
        QTest::addColumn<int>("guide");
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<int>("programm");
        QTest::addColumn<bool>("gesendet");
        QTest::addColumn<QString>("meldung");
        // The template is stored as "Anfrage"; the lower-case spelling shows that it is found
        // regardless of case.
        QTest::newRow("übergeben") << 12 << "anfrage" << 0 << true << "";
        // The program is started but reports 1, so the mail counts as attempted and the request is
        // not recorded.
        QTest::newRow("abgelehnt") << 12 << "Anfrage" << 1 << true << "";
        QTest::newRow("unbekannte Vorlage") << 12 << "Absage" << 0 << false << "";
        // Dorn has no address. No program starts, and the user gets the message instead.
        QTest::newRow("ohne Adresse") << 4 << "Anfrage" << 0 << false
                                      << "Für den gewählten Guide wurde keine E-Mailadresse hinterlegt.";
    }

    void requestMailOfARow()
    {
        QFETCH(int, guide);
        QFETCH(QString, vorlage);
        QFETCH(int, programm);
        QFETCH(bool, gesendet);
        QFETCH(QString, meldung);
        Globalkonfig.mailsviashellsenden = false;
        m_antworten->programmErgebnis = programm;
        // Kept for the cases in which nothing may be written: Dorn already has a request from
        // 09:00, Lang has none.
        const QVariant vorher = wert("select anfrageguide from guideanfragenabsagen where fuehrung = 10 and guide = ?",
                                     {guide});
        QString auswahl;
        fenster([&](TFuehrungen &f) {
            f.Grid11ComboChange(zeileVon(f, guide), vorlage);
            auswahl = f.Gridcomboboxselection;
        });
        Fuehrungsfensteroeffnen(10);
        QCOMPARE(m_antworten->gestarteteProgramme.size(), gesendet ? 1 : 0);
        if (gesendet) {
            // first() is allowed here because the count just checked is 1 when gesendet is true.
            const QStringList argumente = m_antworten->gestarteteProgramme.first();
            QCOMPARE(argumente.value(0), QString("xdg-email"));
            QCOMPARE(argumente.last(), QString("kai@example.org"));
            // The subject is the argument after "--subject". It also proves that the placeholder
            // in the template was replaced by the tour's date.
            QCOMPARE(argumente.value(argumente.indexOf("--subject") + 1), QString("Führung am 05.03.2024"));
            QCOMPARE(auswahl, vorlage);
        }
        const QDateTime anfrage = Feldwert(
            wert("select anfrageguide from guideanfragenabsagen where fuehrung = 10 and guide = ?", {guide}),
            Feldart::DatumZeit).toDateTime();
        // Both conditions are needed: a started program with result 0 stamps the request at 09:41,
        // while any other outcome leaves the former value.
        if (gesendet && programm == 0)
            QCOMPARE(anfrage, zp(5, 9, 41));
        else
            QCOMPARE(anfrage, Feldwert(vorher, Feldart::DatumZeit).toDateTime());
        if (!meldung.isEmpty())
            QVERIFY(m_antworten->texte().contains(meldung));
        // Lang has no request in the test data. Clearing it gives the next data row the same
        // start.
        sql("update guideanfragenabsagen set anfrageguide = null where fuehrung = 10 and guide = 12");
    }

    // The mail to all shown guides goes to their addresses as blind copies; any other mail menu is sent openly.
    void mailToAllShownGuides()
    {
        Globalkonfig.mailsviashellsenden = false;
        QString empfaenger, art;
        bool blind = false, danach = true;
        fenster([&](TFuehrungen &f) {
            // The window prepares the recipients when the mouse enters a mail button. The event is
            // sent by hand because no real pointer moves in the test.
            QEvent betreten(QEvent::Enter);
            QCoreApplication::sendEvent(f.Guidesmailbutton, &betreten);
            empfaenger = Mailempfaenger;
            art = Mailempfaengerart;
            blind = Mailblindkopie;
            QVERIFY(f.Guidesmailbutton->isEnabled());
            // Takes its recipients from the shared mail variables, so it has to run after the
            // Enter event of the first button and before that of the second, which switches the
            // blind copy off again.
            MailPopUpmenuOnclick(1);
            QCoreApplication::sendEvent(f.Guidemailbutton, &betreten);
            danach = Mailblindkopie;
        });
        Fuehrungsfensteroeffnen(10);
        // The shown rows are 1, 2, 4 and 12. The placeholder and Dorn have no address, which
        // leaves two, joined by a semicolon.
        QCOMPARE(empfaenger, QString("anna@example.org;kai@example.org"));
        QCOMPARE(art.toLower(), QString("guides"));
        QVERIFY(blind);
        QVERIFY(!danach);
        QCOMPARE(m_antworten->gestarteteProgramme.size(), 1);
        const QStringList argumente = m_antworten->gestarteteProgramme.first();
        // Every recipient gets a "--bcc" of its own, two for this mail.
        QCOMPARE(argumente.count("--bcc"), 2);
        QVERIFY(argumente.contains("anna@example.org") && argumente.contains("kai@example.org"));
    }

    // The tour's room in the notice, every room booked for it on the page "Raumbuchungen".
    void roomsOfATour()
    {
        QString hinweis;
        bool sichtbar = false, ohneRaumVerborgen = false;
        QStringList raeume;
        fenster([&](TFuehrungen &f) {
            hinweis = f.HTMLabel1->text();
            // Has to be asked inside the step, because a widget in a closed window no longer
            // counts as visible.
            sichtbar = f.HTMLabel1->isVisible();
            for (int z = 0; z < f.RaumGrid->rowCount(); ++z)
                raeume << f.RaumGrid->item(z, 1)->text() + " " + f.RaumGrid->item(z, 2)->text() + " "
                              + f.RaumGrid->item(z, 4)->text();
        });
        Fuehrungsfensteroeffnen(16);
        // A second step for a second window: tour 10 has no booking, so the notice is hidden and
        // the list empty.
        fenster([&](TFuehrungen &f) { ohneRaumVerborgen = !f.HTMLabel1->isVisible() && f.RaumGrid->rowCount() == 0; });
        Fuehrungsfensteroeffnen(10);
        QCOMPARE(hinweis, QString("Für dieses Angebot wurde der Raum <b>Saal</b> gebucht. Details dazu können Sie "
                                  "<a href=\"oeffnen\">hier öffnen</a> oder <a href=\"loeschen\">hier löschen</a>."));
        QVERIFY(sichtbar);
        // The earlier booking comes first, 09:00 before 10:00, although it has the higher number.
        QCOMPARE(raeume, (QStringList{"2 Kabinett 06.03.2024 09:00", "1 Saal 06.03.2024 10:00"}));
        QVERIFY(ohneRaumVerborgen);
    }

    void roomHandOver_data()
    {
        QTest::addColumn<QVariant>("gruppe");
        QTest::addColumn<QDateTime>("bis");
        QTest::addColumn<QString>("einrichtung");
        QTest::addColumn<int>("gruppennr");
        QTest::addColumn<QString>("gruppenname");
        QTest::addColumn<QDateTime>("vorgabebis");
        QTest::addColumn<qint64>("laenge");
        // The length is in seconds: from 10:00 to 11:45 are 105 minutes, 6300 seconds.
        QTest::newRow("mit Gruppe") << QVariant(7) << zp(5, 11, 30) << "" << 7 << "Klasse 7b" << zp(5, 11, 45)
                                    << qint64(105 * 60);
        // Without a group number the group's name is left out too, although the test fills it in
        // every case.
        QTest::newRow("ohne Gruppe") << QVariant() << zp(5, 11, 30) << "" << -1 << "" << zp(5, 11, 45)
                                     << qint64(105 * 60);
        // Group 0 counts as no group, like a null value. A tour without an end gets its start as
        // the end and a length of 0.
        QTest::newRow("ohne Ende") << QVariant(0) << QDateTime() << "" << -1 << "" << zp(5, 10) << qint64(0);
        // This einrichtung adds 30 minutes to the end: 11:45 becomes 12:15, and the length grows
        // from 105 to 135 minutes.
        QTest::newRow("Tessenau") << QVariant(7) << zp(5, 11, 30) << "Tessenau" << 7 << "Klasse 7b" << zp(5, 12, 15)
                                  << qint64(135 * 60);
    }

    void roomHandOver()
    {
        QFETCH(QVariant, gruppe);
        QFETCH(QDateTime, bis);
        QFETCH(QString, einrichtung);
        Raumplanungstour t;
        t.gruppennr = gruppe;
        t.ansprechpartnernr = 12;
        t.teilnehmerzahl = 25;
        t.herkunft = QVariant();
        t.zahlungsart = "bar";
        t.bemerkungen = "Projekttag";
        // The time here is 09:30 while beginnzeit says 10:00. The hand-over takes the date from
        // this field and the time from beginnzeit, hence the expected 10:00. The end works the
        // same way, with 11:45 instead of 11:30.
        t.von = zp(5, 9, 30);
        t.bis = bis;
        t.beginnzeit = QTime(10, 0);
        t.endezeit = QTime(11, 45);
        t.gruppenname = "Klasse 7b";
        t.thema = "Stadt";
        t.einrichtung = einrichtung;
        const Raumplanungsvorgaben v = Raumplanungsvorgabenfuellen(t);
        // QTEST compares with the data column of the given name, so expected values need no
        // QFETCH.
        QTEST(v.gruppennr, "gruppennr");
        QTEST(v.gruppenname, "gruppenname");
        QCOMPARE(v.von, zp(5, 10));
        QTEST(v.bis, "vorgabebis");
        QTEST(v.laenge, "laenge");
        QCOMPARE(v.ansprechpnr, QString("12"));
        QCOMPARE(v.teilnehmer, QString("25"));
        QCOMPARE(v.zahlungsart, QString("bar"));
        QCOMPARE(v.thema, QString("Stadt"));
        // The remarks of the tour arrive as the kind of event.
        QCOMPARE(v.artderveranstaltung, QString("Projekttag"));
        // A null origin becomes -1, the same mark for "none" as with the group.
        QCOMPARE(v.herkunft, -1);
    }

    // The rooms of a tour opened and deleted from the page "Raumbuchungen"
    // and the notice, then a room booked on the board for it.
    void roomCommands()
    {
        Globalkonfig.benutzerraeumeschreiben = true;
        // Belongs to no tour yet. The board's answer below names it as the booking just made.
        sql("insert into raumbelegungen (zaehler, raumnr, von, bis) values (3, 2, ?, ?)", {zp(6, 10), zp(6, 12)});
        QList<int> geoeffnet;
        // Answers the booking window by noting which record the data set is on and closing without
        // a change, so the list shows what each command opened.
        m_antworten->fenster["TRaumbelegungen"] = [&](QDialog &) {
            geoeffnet << datenbank->Raumbelegungen->value(QStringLiteral("zaehler")).toInt();
            return int(QDialog::Rejected);
        };
        Raumplanungsvorgaben uebergeben;
        // Takes the place of the user at the board. The hand-over is copied because the board is
        // gone after closing; the booking number set here is what the window picks up on
        // acceptance.
        m_antworten->fenster["TRaumplanung"] = [&](QDialog &d) {
            auto &board = static_cast<TRaumplanung &>(d);
            uebergeben = board.Fuehrung;
            board.Fuehrung_Raumbelegungszaehler = 3;
            return int(QDialog::Accepted);
        };
        QStringList gitter;
        QList<bool> hinweis;
        fenster([&](TFuehrungen &f) {
            const auto stand = [&] {
                QStringList z;
                for (int i = 0; i < f.RaumGrid->rowCount(); ++i)
                    z << f.RaumGrid->item(i, 1)->text();
                gitter << z.join(',');
                hinweis << f.HTMLabel1->isVisible();
            };
            // Row 0 is booking 2. The button opens the chosen row, the double click row 1, and the
            // notice the tour's own booking, which gives 2, 1, 1.
            f.RaumGrid->setCurrentCell(0, 2);
            f.SpeedButton20->click();
            emit f.RaumGrid->cellDoubleClicked(1, 2);
            emit f.HTMLabel1->linkActivated("oeffnen");
            f.RaumGrid->setCurrentCell(0, 2);
            // Without the write permission the button shows a message and asks nothing, so this
            // click adds no entry to the questions checked below.
            Globalkonfig.benutzerraeumeschreiben = false;
            f.SpeedButton21->click();
            Globalkonfig.benutzerraeumeschreiben = true;
            // One answer for each of the next two clicks: the first is refused and keeps both
            // rows, the second deletes booking 2.
            m_antworten->antworten = {false, true};
            f.SpeedButton21->click();
            stand();
            f.SpeedButton21->click();
            stand();
            m_antworten->antworten = {true};
            // Deletes the booking the tour itself names. The list is then empty and the notice
            // disappears.
            emit f.HTMLabel1->linkActivated("loeschen");
            stand();
            // Opens the board, whose prepared answer gives booking 3. List and notice have to come
            // back without the window being reopened.
            f.raumhinzubutton->click();
            stand();
        });
        Fuehrungsfensteroeffnen(16);
        QCOMPARE(geoeffnet, (QList<int>{2, 1, 1}));
        QCOMPARE(m_antworten->texte(), QStringList{"Sie haben keine Schreibrechte."});
        QCOMPARE(m_antworten->fragen.mid(0, 3), (QStringList{"Soll die gewählte Raumbelegung wirklich gelöscht werden?",
                                                             "Soll die gewählte Raumbelegung wirklich gelöscht werden?",
                                                             "Soll die Raumbelegung wirklich gelöscht werden?"}));
        // The four states are: after "Nein", after deleting booking 2, after deleting booking 1,
        // and after the new booking.
        QCOMPARE(gitter, (QStringList{"2,1", "1", "", "3"}));
        QCOMPARE(hinweis, (QList<bool>{true, true, false, true}));
        QCOMPARE(wert("select count(*) from raumbelegungen where zaehler in (1, 2)").toInt(), 0);
        QCOMPARE(wert("select count(*) from technik where raumbelegungsnr = 1").toInt(), 0);
        QCOMPARE(wert("select raumbelegungszaehler from fuehrungen where zaehler = 16").toInt(), 3);
        // The links of the two deleted bookings are gone too, so only the new one is left.
        QCOMPARE(wert("select count(*) from fuehrungenraeume where fuehrung = 16").toInt(), 1);
        QCOMPARE(wert("select raumbuchung from fuehrungenraeume where fuehrung = 16").toInt(), 3);
        QCOMPARE(uebergeben.von, zp(6, 10));
        QCOMPARE(uebergeben.bis, zp(6, 12));
        // Tour 16 lasts from 10:00 to 12:00, handed over as 7200 seconds.
        QCOMPARE(uebergeben.laenge, qint64(2 * 3600));
        QCOMPARE(uebergeben.teilnehmer, QString("5"));
        QCOMPARE(uebergeben.gruppennr, -1);
    }

    // The booked guide's salutation, street and remarks are the guide's own
    // record: written there by who may edit that guide, read-only for others.
    void bookedGuideDetails_data()
    {
        QTest::addColumn<int>("guidezugang");
        QTest::addColumn<bool>("geschrieben");
        // 0 means the user is not tied to a guide. With 3 the user is guide 3, while guide 2 is
        // the one booked on tour 10.
        QTest::newRow("Schreibrecht") << 0 << true;
        QTest::newRow("Zugang eines anderen Guides") << 3 << false;
    }
    void bookedGuideDetails()
    {
        QFETCH(int, guidezugang);
        QFETCH(bool, geschrieben);
        // init does not set this option, so the test keeps the old value and puts it back itself.
        const bool detailsvorher = Globalkonfig.FuherungDetailszumgebuchtenGuideanzeigen;
        Globalkonfig.FuherungDetailszumgebuchtenGuideanzeigen = true;
        Globalkonfig.benutzerguidezaehler = guidezugang;
        // The change date is cleared so that any value found afterwards shows that the window
        // wrote the record.
        sql("update guides set anrede = 'Herr', bemerkungen = null, letzteaenderung = null where zaehler = 2");
        // The update went past the open data set, which has to read the record again before the
        // window shows it.
        datenbank->Guides->refresh();
        QList<bool> nurLesen;
        fenster([&](TFuehrungen &f) {
            QCOMPARE(f.GuideStrasse->text(), QString("Weg 1"));
            nurLesen << f.GuideAnrede->isReadOnly() << f.GuideStrasse->isReadOnly() << f.GuideBemerkungen->isReadOnly();
            f.GuideAnrede->setText("Frau");
            // setText does not emit editingFinished, so the signal is sent by hand. For the street
            // it is left out, which covers an entry that has not been finished that way when the
            // step ends.
            emit f.GuideAnrede->editingFinished();
            // Setting text from code works on a read-only field as well. In the case without
            // permission the record must still stay as it was, so the writing itself has to be
            // refused, not just the typing.
            f.GuideStrasse->setText("Allee 2");
            f.GuideBemerkungen->setPlainText("nur vormittags");
        });
        Fuehrungsfensteroeffnen(10);
        Globalkonfig.benutzerguidezaehler = 0;
        Globalkonfig.FuherungDetailszumgebuchtenGuideanzeigen = detailsvorher;
        // The three fields are read into one text before the record is restored, so the
        // comparisons can come last.
        const QString stand = QStringList{wert("select anrede from guides where zaehler = 2").toString(),
                                          wert("select strasse from guides where zaehler = 2").toString(),
                                          wert("select bemerkungen from guides where zaehler = 2").toString()}
                                  .join('|');
        const bool gestempelt = !wert("select letzteaenderung from guides where zaehler = 2").isNull();
        sql("update guides set anrede = null, strasse = 'Weg 1', bemerkungen = null where zaehler = 2");
        datenbank->Guides->refresh();
        QCOMPARE(nurLesen, QList<bool>(3, !geschrieben));
        // Null remarks read as an empty text, hence the closing bar in "Herr|Weg 1|".
        QCOMPARE(stand, geschrieben ? QString("Frau|Allee 2|nur vormittags") : QString("Herr|Weg 1|"));
        QCOMPARE(gestempelt, geschrieben);
    }

    // A tour naming a room booking that is gone: "hier löschen" still drops
    // the link and the notice.
    void staleRoomNotice()
    {
        Globalkonfig.benutzerraeumeschreiben = true;
        // There is no booking 99. Both references are set, the tour's own field and the entry in
        // the list, so both have to be removed.
        sql("update fuehrungen set raumbelegungszaehler = 99 where zaehler = 15");
        sql("insert into fuehrungenraeume (uid, fuehrung, raumbuchung) values (9, 15, 99)");
        QList<bool> hinweis;
        fenster([&](TFuehrungen &f) {
            // The notice appears although the booking is missing, so it depends on the tour's
            // field and not on the booking record.
            hinweis << f.HTMLabel1->isVisible();
            m_antworten->antworten = {true};
            emit f.HTMLabel1->linkActivated("loeschen");
            hinweis << f.HTMLabel1->isVisible();
        });
        Fuehrungsfensteroeffnen(15);
        QCOMPARE(m_antworten->fragen.value(0), QString("Soll die Raumbelegung wirklich gelöscht werden?"));
        QCOMPARE(hinweis, (QList<bool>{true, false}));
        // The field is emptied to null, the state of a tour without a room, rather than set to 0.
        QVERIFY(wert("select raumbelegungszaehler from fuehrungen where zaehler = 15").isNull());
        QCOMPARE(wert("select count(*) from fuehrungenraeume where fuehrung = 15").toInt(), 0);
    }
};

// Supplies main() with an application object for the widget tests. The class with Q_OBJECT is
// defined in this source file, so its generated moc code has to be included after it.
QTEST_MAIN(TestFuehrungsseiten)
#include "tst_fuehrungsseiten.moc"
