// The calendar window on both engines: the week of a Thursday, a busy day
// in the week and the month (each tour readable or counted), the month on a
// laptop screen (what stands alone at its time drawn as itself), each filter,
// the shared queries left as they were, statements that do not grow with
// guides and tours, absent guides in the header, new tours (times, topic
// length, refusals, cancel), deleting, interest, one window per tour, a
// saved view, and the launchers that open the calendar.

#include "Laptopbildschirm.h"
#include "SkriptAntwortgeber.h"
#include "Planerlesbarkeit.h"
#include "TestDatenbank.h"
#include "app/Hauptmenu.h"
#include "common/Bildschirm.h"
#include "common/Formate.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "controls/Planer.h"
#include "controls/Planungsraster.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Datenmenge.h"
#include "data/Tools.h"
#include "resources/Kalender.h"
#include "resources/Kalenderdaten.h"
#include "resources/Raumbelegungen.h"
#include "resources/Raumbelegungsbearbeitung.h"
#include "resources/TRaumplanung.h"
#include "tours/Fuehrung.h"
#include "tours/Fuehrungsverwaltung.h"
#include "tours/TPlanung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

namespace {

// The anchor for nearly all dates here: 8 February 2024 is a Thursday, so its week runs from
// Monday 5 to Sunday 11 February, day offsets -3 to 3. An offset of 4 or more, or of -4 or less,
// lies outside that week.
const QDate kDonnerstag(2024, 2, 8);
// Times are given relative to the anchor day: um(-3, 0) is Monday 5 February at 00:00, um(1, 9)
// Friday 9 February at 09:00.
QDateTime um(int tage, int h, int m = 0) { return QDateTime(kDonnerstag.addDays(tage), QTime(h, m)); }

// The keys are sorted as text, so a comparison does not depend on the order in which the layers
// add their items. A booking cut at midnight gives several keys, such as "A8" and "A8/2".
QStringList schluessel(const Planer &plan)
{
    QStringList s;
    for (const Planereintrag &e : plan.eintraege())
        s << e.schluessel;
    s.sort();
    return s;
}

} // namespace

// The test database and the signed-in module are made once and shared by the whole run, while the
// scripted answers are new for each test. Members are destroyed in reverse order, so the module
// goes before the database it was opened from.
class TestKalender : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    // The table name goes into the statement as text, since a placeholder can stand for a value
    // but not for a table.
    int anzahl(const QString &tabelle) { return wert("select count(*) from " + tabelle).toInt(); }
    // Inserts a tour of exactly one hour, whatever length its topic has, with guide 2 and party 1.
    // Further columns go into "mehr" and their values, as SQL text with their own quotes, into
    // "werte", and both need the same number of parts: "bestaetigt" with "1" ends the statement in
    // "gruppennr, bestaetigt) values (?, ?, ?, ?, 2, 1, 1)".
    void tour(int zaehler, const QDateTime &von, int thema = 1, const QString &mehr = {}, const QString &werte = {})
    {
        sql(QString("insert into fuehrungen (zaehler, von, bis, themennr, guidenr, gruppennr%1) values (?, ?, ?, ?, 2, 1%2)")
                .arg(mehr.isEmpty() ? QString() : ", " + mehr, werte.isEmpty() ? QString() : ", " + werte),
            {zaehler, von, von.addSecs(3600), thema});
    }
    // The booking window closes as the user would: saved, or cancelled.
    void buchungsfenster(bool abbruch)
    {
        // The answer is captured by value because the handler runs later, when a booking window
        // opens and this method has long returned. It sets the window's own flag as well as the
        // dialog's result, so that both tell the same story.
        m_antworten->fenster["TFuehrungen"] = [abbruch](QDialog &d) {
            static_cast<TFuehrungen &>(d).abbruch = abbruch;
            return int(abbruch ? QDialog::Rejected : QDialog::Accepted);
        };
    }
    // Builds a calendar that has loaded exactly one span. The view is set first, because the same
    // day stands for one, seven or a whole month of positions depending on it.
    std::unique_ptr<TTagesuebersicht> kalender(Planeransicht ansicht = Planeransicht::Woche, const QDate &tag = kDonnerstag)
    {
        auto k = std::make_unique<TTagesuebersicht>();
        k->setAnsicht(ansicht);
        // With its signals blocked the date box cannot start a load of its own, so the span is
        // read by the explicit call below and the statement counts stay predictable.
        k->Dateedit1->blockSignals(true);
        k->Dateedit1->setDate(tag);
        k->Dateedit1->blockSignals(false);
        k->Zeitraumanzeigen(tag);
        return k;
    }

private slots:
    // The rows inserted here stay for the whole run, as init() does not empty their tables. A test
    // that adds topics, guides or parties changes what later tests find.
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        m_modul = m_db->anmelden();
        // The lengths are in hours and cover three cases: 1.5 and 0.5 are used as they are, and 0
        // makes a new tour fall back on the configured themenzeit.
        sql("insert into themen (zaehler, thema, fuehrungsplanungstitel, laenge) values (1, 'Stadt', 'Stadtführung', 1.5), "
            "(2, 'Dom', 'Domführung', 0.5), (3, 'Park', 'Park', 0)");
        sql("insert into gruppen (zaehler, name, vorname, institution, organisation) values (1, 'Meier', 'Max', 0, '')");
        // The guides differ in why they are absent. Number 1 is the placeholder that init()
        // configures, 3 has no Tuesday flag, 4 is marked as not present, and 5 has left and has no
        // weekday flag at all, so nothing but the mark of departure keeps him out of the header.
        // Number 6 works every weekday and is away through a time entry.
        sql("insert into guides (zaehler, name, vorname, mo, di, mi, do, fr, sa, so, ausgeschieden, nichtanwesend) "
            "values (1, 'Platz', 'Halter', 1, 1, 1, 1, 1, 1, 1, 0, 0), (2, 'Berg', 'Anna', 1, 1, 1, 1, 1, 1, 1, 0, 0), "
            "(3, 'Müller', 'Anton', 1, 0, 1, 1, 1, 1, 1, 0, 0), (4, 'Weg', 'Wanda', 1, 1, 1, 1, 1, 1, 1, 0, 1), "
            "(5, 'Alt', 'Otto', 0, 0, 0, 0, 0, 0, 0, 1, 0), (6, 'Frei', 'Frida', 1, 1, 1, 1, 1, 1, 1, 0, 0)");
        // Frida is away all Wednesday
        sql("insert into guidezeiten (guidezaehler, beginn, ende, wiederholend, ganztaegig) values (6, ?, ?, 0, 1)",
            {um(-1, 0), um(-1, 23)});
    }
    // The module is released while the program folder is still set, and the path is cleared after
    // it.
    void cleanupTestCase()
    {
        m_modul.reset();
        setzeProgrammpfad({});
    }

    // Puts the clock, the rights and the booking tables back to a known state, because tests
    // change them freely. Whatever is not named here, such as fuehrungenraeume or the right to
    // change rooms, must be set by the test that depends on it.
    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        // A fixed clock makes results independent of the day on which the tests run; 08:00 lies
        // before the tours that the tests place on this day.
        setzeUhr(QDateTime(kDonnerstag, QTime(8, 0)));
        Globalkonfig.Benutzernr = 6;
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.benutzerguidezaehler = 0;
        // Guide 1 becomes the placeholder for tours without a booked guide. The setting is text,
        // although the guide's number is an integer.
        Globalkonfig.nichtgebuchterGuide = "1";
        Globalkonfig.fuehrungsbeginn = 7;
        Globalkonfig.fuehrungsende = 20;
        Globalkonfig.themenzeit = QTime(0, 30);
        m_db->leeren({"fuehrungen", "raumbelegungen", "aktivitaeten", "interesseanfuehrung", "nutzerhistorie"});
    }
    void cleanup()
    {
        m_antworten.reset();
        setzeUhr({});
    }

    // Monday 00:00 up to the next Monday; captions Monday to Sunday; the tour
    // list's shared query stays as it was.
    void weekOfAThursday()
    {
        // Tours 1 and 3 sit exactly on the two borders: the first instant of Monday belongs to the
        // week, the first instant of the next Monday no longer does.
        tour(1, um(-3, 0));    // Monday 00:00
        tour(2, um(3, 18));    // Sunday
        tour(3, um(4, 0));     // next Monday
        tour(4, um(-4, 23));   // Sunday before
        // From Friday 14:00 to Tuesday 10:00 the booking touches five days, of which Friday,
        // Saturday and Sunday lie in the week. It therefore gives three pieces: R7, R7/2 and R7/3.
        sql("insert into raumbelegungen (zaehler, von, bis) values (7, ?, ?)", {um(1, 14), um(5, 10)});
        // Two hours across midnight, Wednesday 23:00 to Thursday 01:00, give one piece on each
        // day.
        sql("insert into aktivitaeten (zaehler, beginn, ende, name) values (8, ?, ?, 'Nacht')", {um(-1, 23), um(0, 1)});
        // The shared query is given a recognisable statement and opened before the calendar
        // exists, so that any use of it by the calendar would show in the comparison below.
        m_modul->SQLFuehrungen->setSql("select zaehler from fuehrungen where zaehler = 3");
        m_modul->SQLFuehrungen->open();
        auto k = kalender();
        k->aktivitaetenanz->setChecked(true);
        QCOMPARE(schluessel(*k->Plan), (QStringList{"A8", "A8/2", "F1", "F2", "R7", "R7/2", "R7/3"}));
        QCOMPARE(k->Plan->positionen(), 7);
        // Captions are counted one higher than positions: caption 1 belongs to position 0, the
        // Monday, and caption 7 to position 6, the Sunday.
        QVERIFY(k->Plan->ueberschriften().at(1).endsWith("05.02.2024"));
        QVERIFY(k->Plan->ueberschriften().at(7).endsWith("11.02.2024"));
        QCOMPARE(k->Plan->kopfhoehe(), 24);
        QCOMPARE(m_modul->SQLFuehrungen->sql(), QString("select zaehler from fuehrungen where zaehler = 3"));
        // Two tours, one room booking and one activity make four, although the plan holds seven
        // pieces: a booking cut at midnight counts once.
        QCOMPARE(k->Panel3->text(), QString("4"));
    }

    // A busy day of the large office (150 tours between 08:00 and 18:00) in
    // the week and the month at the widths of a 1366 pixel screen: every tour
    // is drawn readable (start time and first word whole) or counted in a
    // field "+N" of its day, which opens the day; the days' headings are
    // whole ("Do, 08.02.").
    void busyDayOfTheLargeOffice_data()
    {
        QTest::addColumn<int>("ansicht");
        QTest::addColumn<bool>("einige");   // some of the tours are drawn
        // A day's column in the week has room for some of the tours, while in the month it is too
        // narrow for any on such a day, so there the tours are just counted.
        QTest::newRow("Woche") << int(Planeransicht::Woche) << true;
        QTest::newRow("Monat") << int(Planeransicht::Monat) << false;
    }
    void busyDayOfTheLargeOffice()
    {
        QFETCH(int, ansicht);
        QFETCH(bool, einige);
        // Within this test the name hides the helper method that counts rows.
        constexpr int anzahl = 150;
        // Because 7 and 36 have no common divisor, i * 7 % 36 runs through all 36 quarter hours
        // from 08:00 to 16:45 before it repeats. The 150 tours thus put four or five on each
        // start, and the last ones end at 17:45.
        for (int i = 0; i < anzahl; ++i)
            tour(100 + i, um(0, 8).addSecs(900 * ((i * 7) % 36)), 1 + i % 3);
        auto k = kalender(Planeransicht(ansicht));
        k->resize(1358, 734);
        k->Plan->resize(1366 - 270 - 60, 600);
        // The width is worked out for a screen of 1366 pixels and set by hand, so the result does
        // not hang on the screen of the machine that runs the test.
        k->Plan->setPositionsbreite(Positionsbreite(Planeransicht(ansicht), kDonnerstag, 1366));
        // The position of the anchor day in the view: 3 in the week, counted from Monday, and 7 in
        // the month, counted from the first.
        const int tag = Datensatzposition(Planeransicht(ansicht), um(0, 8));
        if (ansicht == int(Planeransicht::Monat))
            QCOMPARE(k->Plan->ueberschriften().at(tag + 1), QString("Do, 08.02."));
        const QFontMetrics masse(k->Plan->font());
        for (int p = 0; p < k->Plan->positionen(); ++p) {
            // The heading is broken into lines for the column's width less 6 pixels of margin. A
            // line that still does not fit would carry the ellipsis character 0x2026, which the
            // next check looks for.
            const QStringList zeilen = Planer::Kopfzeilen(k->Plan->ueberschriften().at(p + 1), masse,
                                                          k->Plan->positionsbreite(p) - 6);
            QVERIFY2(!zeilen.join(u' ').contains(QChar(0x2026)), qPrintable(zeilen.join(u'|')));
            // The header has to hold the lines of the tallest heading plus 4 pixels, so the check
            // runs over every position.
            QVERIFY(k->Plan->kopfhoehe() >= zeilen.size() * masse.height() + 4);
        }
        // The helper returns a description of the first trouble and an empty text when there is
        // none, so the text itself serves as the failure message.
        const QString fehler = Planerlesbarkeitpruefen(*k->Plan);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        // Drawn and counted tours are added up separately. Their sum must be 150, so a tour that
        // is neither drawn nor counted fails the test, and so does one that is both.
        int gezeigt = 0, verborgen = 0;
        for (const Planer::Mehrfeld &feld : k->Plan->mehrfelder()) {
            QCOMPARE(feld.position, tag);
            verborgen += feld.anzahl;
        }
        // A tour without a place on the board has a null rectangle; the comparison adds 1 for each
        // tour that has one.
        for (int i = 0; i < anzahl; ++i)
            gezeigt += !k->Plan->eintragsrechteck(QStringLiteral("F%1").arg(100 + i)).isNull();
        QCOMPARE(gezeigt > 0, einige);
        QVERIFY(verborgen > 0);
        QCOMPARE(gezeigt + verborgen, anzahl);

        // Stands for the click on the "+N" field. The calendar must change to the day view on that
        // date, where the single position holds all 150 tours again.
        emit k->Plan->mehrGeklickt(tag);
        QVERIFY(k->Tagesbutton->isChecked());
        QCOMPARE(k->Dateedit1->date(), kDonnerstag);
        QCOMPARE(k->Plan->positionen(), 1);
        QCOMPARE(schluessel(*k->Plan).size(), anzahl);
    }

    // A month of 31 days as the calendar window shows it on a laptop screen,
    // a day 41 to 46 pixels wide, too narrow for a tour to be read: a day's
    // tours at 09:00, 12:00 and 15:00, its room booking and its activity,
    // each alone at its time, are drawn as themselves, at their times and in
    // the colours of their layers' legend; of the two tours at one hour the
    // next day each is drawn or counted.
    void monthShowsWhatStandsAloneAtItsTime()
    {
        // January has the 31 days this test needs, and its days are the narrowest a month can
        // give. The lambda below counts from this day in place of um().
        const QDate tag(2024, 1, 11);
        const auto am = [&tag](int tage, int h, int m = 0) { return QDateTime(tag.addDays(tage), QTime(h, m)); };
        tour(1, am(0, 9));
        tour(2, am(0, 12), 2);
        tour(3, am(0, 15), 3);
        // Room booking and activity leave a gap to their neighbours: the last tour ends at 16:00,
        // the booking runs from 17:00 to 18:00 and the activity from 18:30 to 19:30. So each of
        // the five stands alone at its time.
        sql("insert into raumbelegungen (zaehler, von, bis) values (7, ?, ?)", {am(0, 17), am(0, 18)});
        sql("insert into aktivitaeten (zaehler, beginn, ende, name) values (8, ?, ?, 'Inventur')", {am(0, 18, 30), am(0, 19, 30)});
        tour(4, am(1, 10));
        tour(5, am(1, 10), 2);
        auto k = kalender(Planeransicht::Monat, tag);
        k->aktivitaetenanz->setChecked(true);
        // The window is first fitted to the laptop's screen and then shown, because column widths
        // and item rectangles follow from its size.
        Fensterindenbildschirm(k.get(), kLaptop);
        Amlaptopzeigen(k.get(), false);
        QCOMPARE(k->size(), kLaptop.marginsRemoved(kRahmen).size());
        // a day as wide as on the laptop's screen, never narrower than a date, as on the narrower screen here
        const int p = tag.day() - 1;
        // A test screen narrower than the laptop can leave the columns too small; the larger of
        // the two widths restores what the laptop would show. The range checked next keeps the
        // test honest if the width rule changes.
        k->Plan->setPositionsbreite(qMax(k->Plan->positionsbreite(p), Positionsbreite(Planeransicht::Monat, tag, kLaptop.width())));
        QVERIFY(k->Plan->positionsbreite(p) >= 41 && k->Plan->positionsbreite(p) <= 46);
        // Confirms the premise of the test: less 2 pixels the column is narrower than a readable
        // tour needs, so what is drawn here is drawn despite being too narrow.
        QVERIFY(k->Plan->positionsbreite(p) - 2 < k->Plan->mindestbreite(*k->Plan->eintrag("F1")));   // too narrow to read

        const QString fehler = Planerlesbarkeitpruefen(*k->Plan);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        // The legend's colour is taken out of the check box's style sheet, so the test follows a
        // change of colours without being edited.
        static const QRegularExpression farbe(QStringLiteral("#[0-9A-Fa-f]{6}"));
        // Each key is paired with the check box of its layer, which is also the layer's legend.
        const QList<std::pair<QString, QCheckBox *>> allein{
            {"F1", k->Fuehrungenanz}, {"F2", k->Fuehrungenanz}, {"F3", k->Fuehrungenanz},
            {"R7", k->raumbelegungenanz}, {"A8", k->aktivitaetenanz}};
        for (const auto &[schluessel, legende] : allein) {
            // Two separate checks: the entry carries the legend's colour, and the helper then
            // looks for that colour as it is painted on the board.
            QCOMPARE(k->Plan->eintrag(schluessel)->farbe, QColor(farbe.match(legende->styleSheet()).captured()));
            const QString gezeigt = Planerfarbepruefen(*k->Plan, schluessel);
            QVERIFY2(gezeigt.isEmpty(), qPrintable(gezeigt));
        }
        // a click on a narrow tour chooses it
        k->Plan->horizontalScrollBar()->setValue(0);
        // With both bars at zero the board shows its top left corner, so the centre of the tour's
        // rectangle is a point the mouse can reach.
        k->Plan->verticalScrollBar()->setValue(0);
        QTest::mouseClick(k->Plan->viewport(), Qt::LeftButton, {}, k->Plan->eintragsrechteck("F1").center());
        // The window keeps the bare number of the tour, 1, and not the key "F1".
        QCOMPARE(k->selitem, 1);
        // the next day's two tours at one hour: each drawn or counted, on their day
        int naechster = 0;
        // Three outcomes are allowed and each adds up to 2: both tours drawn, one drawn with a
        // field of one, or none drawn with a field of two.
        for (const QString &schluessel : {QStringLiteral("F4"), QStringLiteral("F5")})
            naechster += !k->Plan->eintragsrechteck(schluessel).isNull();
        for (const Planer::Mehrfeld &feld : k->Plan->mehrfelder()) {
            // A counting field on the day before would mean that something standing alone was
            // hidden, so a field is accepted on the next day's position and nowhere else.
            QCOMPARE(feld.position, p + 1);
            naechster += feld.anzahl;
        }
        QCOMPARE(naechster, 2);
    }

    void filters_data()
    {
        QTest::addColumn<QString>("schalter");
        QTest::addColumn<QStringList>("touren");
        // Without a filter the cancelled tour 3 is left out; the last row shows that the switch
        // for cancelled tours adds it to the others and does not show it alone.
        QTest::newRow("ohne") << "" << QStringList{"F1", "F2", "F4"};
        QTest::newRow("Thema") << "thema" << QStringList{"F2"};
        QTest::newRow("nur meine") << "meine" << QStringList{"F4"};
        QTest::newRow("nicht bestätigt") << "unbestaetigt" << QStringList{"F1", "F4"};
        QTest::newRow("stornierte") << "storno" << QStringList{"F1", "F2", "F3", "F4"};
    }
    void filters()
    {
        QFETCH(QString, schalter);
        tour(1, um(0, 9));
        tour(2, um(0, 10), 2, "bestaetigt", "1");
        tour(3, um(0, 11), 1, "storno", "1");
        // Written out because tour() fixes guide 2 and party 1. This tour has guide 3 and no
        // party, so it must also survive the reading without a party row.
        sql("insert into fuehrungen (zaehler, von, bis, themennr, guidenr) values (4, ?, ?, 1, 3)", {um(1, 9), um(1, 10)});
        // Set before the calendar is built; guide 3 is the user whose own tours "nur meine" keeps,
        // which leaves tour 4.
        Globalkonfig.benutzerguidezaehler = 3;
        auto k = kalender();
        k->raumbelegungenanz->setChecked(false);
        if (schalter == "thema") {
            // the box is enabled at start: a choice filters at once
            k->Themabox->setCurrentIndex(k->Themabox->findData(2));
            // Qt sends activated() when a user picks an entry, not when code sets the index, so
            // the signal is sent by hand.
            emit k->Themabox->activated(k->Themabox->currentIndex());
        } else if (schalter == "meine") {
            k->CheckBox1->setChecked(true);
        } else if (schalter == "unbestaetigt") {
            k->CheckBox4->setChecked(true);
        } else if (schalter == "storno") {
            k->CheckBox2->setChecked(true);
        }
        // Compares with the column "touren" of the current data row.
        QTEST(schluessel(*k->Plan), "touren");
        // unticking "Thema:" disables the box and removes its filter
        k->themaenabled->setChecked(true);
        // Ticking first makes sure that the second call is a real change; without a change Qt
        // sends no signal and the box would not be disabled by it.
        k->themaenabled->setChecked(false);
        QVERIFY(!k->Themabox->isEnabled());
    }

    // One redisplay costs the same statements with 3 or 30 guides and 5 or 50 tours.
    void statementsDoNotGrow()
    {
        Globalkonfig.benutzerguidezaehler = 2;
        // Fills the tables to the given size, opens a calendar with the guide and activity layers
        // on, and returns the statements that one more display takes. What opening and switching
        // cost is left out, because the counter is read after them.
        const auto anweisungen = [this](int guides, int touren, qsizetype &geladen) {
            m_db->leeren({"fuehrungen"});
            // Clears the guides of an earlier call, so the sizes do not add up; the base guides
            // have numbers up to 6 and stay.
            sql("delete from guides where zaehler > 100");
            for (int g = 0; g < guides; ++g)
                sql("insert into guides (zaehler, name, vorname, mo, di, mi, do, fr, sa, so) values (?, 'G', 'x', 1, 0, 1, 1, 1, 1, 1)",
                    {101 + g});
            // Spreads the tours over all seven days and the hours 9 to 16, with split tours and
            // shared booking numbers among them, since such links invite a lookup per tour.
            // Example: t = 1 gives tour 1001 on Tuesday at 10:00, split from 1000, with booking
            // number B1.
            for (int t = 0; t < touren; ++t)
                tour(1000 + t, um(t % 7 - 3, 9 + t % 8), 1, "gesplittetvon, buchungsnr",
                     QString("%1, 'B%2'").arg(t % 3 ? 1000 : 0).arg(t % 4));
            sql("insert into interesseanfuehrung (fuehrung, guide) values (1001, 2)");
            auto k = kalender();
            k->Guideanz->setChecked(true);
            k->aktivitaetenanz->setChecked(true);
            const qint64 vorher = m_modul->Connection.anweisungen();
            k->Zeitraumanzeigen(kDonnerstag);
            // The number of loaded tours goes back through the reference, so that an equal
            // statement count cannot come from tours that were not read.
            geladen = k->fuehrungen.size();
            return m_modul->Connection.anweisungen() - vorher;
        };
        qsizetype wenige = 0, viele = 0;
        const qint64 klein = anweisungen(3, 5, wenige);
        // The second call runs with ten times the guides and tours and must need exactly as many
        // statements as the first.
        QCOMPARE(anweisungen(30, 50, viele), klein);
        QCOMPARE(wenige, 5);
        QCOMPARE(viele, 50);
        // The guides table is not emptied by init(), and these guides without a Tuesday flag would
        // otherwise stand in the header in later tests.
        sql("delete from guides where zaehler > 100");
    }

    // The layers read only the fields they show, in one pass: the same rows
    // and values as the full list statements of the same builders, for
    // bookings over midnight, over several days and around the week, with
    // guides, parties and rooms, and over more than one block of rows.
    void readersKeepEveryRowAndValue()
    {
        // Party 2 has no name but an organisation, so it tests the rule that the organisation
        // stands in when the name is empty.
        sql("insert into gruppen (zaehler, name, vorname, institution, organisation) values (2, '', '', 1, 'Verein')");
        sql("insert into raeume (zaehler, bezeichnung, nummer, farbe) values (3, 'Saal', 'S1', 255)");
        // The bookings share room, guide and texts and differ in time and party alone, so a wrong
        // value in a row points to its borders or its party.
        const auto belegung = [this](int zaehler, const QDateTime &von, const QDateTime &bis, const QVariant &gruppe) {
            sql("insert into raumbelegungen (zaehler, von, bis, raumnr, gruppennr, guide, thema, caterer, teilnehmerzahl, "
                "preis, bemerkungen) values (?, ?, ?, 3, ?, 2, 'Tagung', 'Koch', 12, 7.5, 'Notiz')",
                {zaehler, von, bis, gruppe});
        };
        belegung(1, um(0, 22), um(1, 2), 1);       // over midnight
        belegung(2, um(-2, 8), um(2, 18), 2);      // several days
        // Begins on the Saturday before and ends on the Wednesday after, so neither its start nor
        // its end lies in the week. A filter that looked at these two times by themselves would
        // lose it.
        belegung(3, um(-5, 8), um(6, 18), 1);      // around the whole week
        belegung(4, um(1, 20), um(2, 0), QVariant());   // ends at midnight, no party
        belegung(5, um(-10, 8), um(-9, 8), 1);     // another week
        // Every fifth tour belongs to the split of tour 100 and is not confirmed; the others are
        // confirmed and belong to no split. Of 1010 tours 202 are parts, which is the 202 in the
        // prefix "Gr.1/202:" expected further down.
        for (int i = 0; i < 1010; ++i)
            tour(100 + i, um(i % 7 - 3, 7 + i % 12), 1 + i % 3, "gesplittetvon, bestaetigt", i % 5 ? "0, 1" : "100, 0");

        // Joins the fields of a row to one text, so a single comparison covers all values and a
        // failure shows the whole row.
        const auto raumtext = [](const Kalenderraumbelegung &r) {
            return QStringList{QString::number(r.zaehler), r.von.toString(Qt::ISODate), r.bis.toString(Qt::ISODate),
                               QString::number(r.farbe), r.nummer, r.bezeichnung, r.name, r.artderveranstaltung,
                               r.teilnehmerzahl, r.thema, r.caterer, r.bemerkungen, QString::number(r.preis)}
                .join(u'|');
        };
        const auto tourtext = [](const Kalenderfuehrung &f) {
            return QStringList{QString::number(f.zaehler), f.von.toString(Qt::ISODate), f.thema, f.fuehrungsplanungstitel,
                               f.guidenr, f.guidename, f.guidevorname, f.splitpraefix,
                               QString::number(f.bestaetigt), QString::number(f.farbe)}
                .join(u'|');
        };
        // Monday and Sunday, both included: every seventh tour lies on the Sunday, and all 1010
        // are expected.
        const QDate erster = kDonnerstag.addDays(-3), letzter = kDonnerstag.addDays(3);
        // One query serves the calendar's own readers in turn, the other takes the full list
        // statements, so the two results never share a cursor.
        Abfrage schmal(&m_modul->Connection), breit(&m_modul->Connection);
        QStringList gelesen, erwartet;
        for (const Kalenderraumbelegung &r : Kalenderraumbelegungenlesen(*m_modul, schmal, erster, letzter, {}))
            gelesen << raumtext(r);
        m_modul->Raumbelegungenanzeigen(erster.startOfDay(), letzter.startOfDay(), "raumbelegungen.von", false, false,
                                        false, {}, &breit);
        for (breit.first(); !breit.eof(); breit.next()) {
            // The row is rebuilt from the full statement in the way the calendar's reader fills
            // it. The field artderveranstaltung is not set here, so the two texts agree just as
            // long as the reader leaves it empty too, seen as "Meier||12" in the expected row.
            Kalenderraumbelegung r;
            r.zaehler = breit.value("zaehler").toInt();
            r.von = ZeitpunktAusWert(breit.value("von"));
            r.bis = ZeitpunktAusWert(breit.value("bis"));
            r.farbe = TColor(breit.value("farbe").toLongLong());
            r.nummer = breit.value("nummer").toString();
            r.bezeichnung = breit.value("bezeichnung").toString();
            // A party without a name appears under its organisation; booking 2 with party 2 takes
            // this way and gives "Verein".
            r.name = breit.value("name").toString().isEmpty() ? breit.value("organisation").toString()
                                                               : breit.value("name").toString();
            r.teilnehmerzahl = breit.value("teilnehmerzahl").toString();
            r.thema = breit.value("thema").toString();
            r.caterer = breit.value("caterer").toString();
            r.bemerkungen = breit.value("bemerkungen").toString();
            r.preis = Betragaus(breit.value("preis").toDouble());
            erwartet << raumtext(r);
        }
        // Lists are compared in order, so the readers must also sort as the list statement does.
        QCOMPARE(gelesen, erwartet);
        // Five bookings were inserted; number 5 ended the week before and must not be read.
        QCOMPARE(gelesen.size(), 4);
        // The order follows the start: booking 3 began on Saturday 3 February, booking 2 on
        // Tuesday 6 February. The complete row is that of booking 1, which keeps both of its times
        // over midnight because the cutting into days happens later than the reading.
        QVERIFY2(gelesen.at(0).startsWith("3|") && gelesen.at(1).startsWith("2|") && gelesen.contains(
                     QString("1|%1|%2|255|S1|Saal|Meier||12|Tagung|Koch|Notiz|%3")
                         .arg(um(0, 22).toString(Qt::ISODate), um(1, 2).toString(Qt::ISODate))
                         .arg(Betragaus(7.5))),
                 qPrintable(gelesen.join('\n')));
        QVERIFY(gelesen.at(1).contains("|Verein|"));

        const QList<Kalenderfuehrung> touren = Kalenderfuehrungenlesen(*m_modul, schmal, erster, letzter, {});
        QCOMPARE(touren.size(), 1010);
        gelesen.clear();
        erwartet.clear();
        for (const Kalenderfuehrung &f : touren)
            gelesen << tourtext(f);
        // The arguments go by position and most are neutral values, so a change to the parameter
        // list has to be followed here one by one. The last argument sends the result into the
        // second query and leaves the shared tour query alone.
        m_modul->Fuehrungenanzeigen(erster.startOfDay(), letzter.startOfDay(), "von", false, false, false, {}, {}, {},
                                    false, {}, {}, {}, {}, false, -1, false, false, false, {}, {}, {}, true, {}, false,
                                    -1, {}, {}, &breit);
        QVERIFY(breit.fieldCount() > 100);   // the tour list's full statement
        for (breit.first(); !breit.eof(); breit.next())
            erwartet << breit.value("zaehler").toString();
        // For the tours the two statements are compared by number and order; the values are
        // checked below on two rows, a part of a split and a confirmed tour.
        QStringList schluesselfolge;
        for (const Kalenderfuehrung &f : touren)
            schluesselfolge << QString::number(f.zaehler);
        QCOMPARE(schluesselfolge, erwartet);
        // a tour of a split, a confirmed one: their values as stored
        QCOMPARE(gelesen.at(0).section('|', 2), QString("Stadt|Stadtführung|2|Berg|Anna|Gr.1/202:|0|0"));
        QVERIFY(touren.at(0).gruppenname.contains("Meier"));
        // Tour 101 comes from i = 1: topic 2, confirmed and in no split, so its prefix is empty.
        // Its place in the list is looked up because the list is sorted by start and not by
        // number.
        const int bestaetigt = int(schluesselfolge.indexOf("101"));
        QCOMPARE(gelesen.at(bestaetigt).section('|', 2), QString("Dom|Domführung|2|Berg|Anna||1|0"));
    }

    // Absent guides stand in the header of their days; departed guides and
    // the placeholder never; the header grows to them.
    void absentGuidesInTheHeader()
    {
        // The window is really shown here, as the header's height depends on the laid-out width of
        // the columns.
        auto k = kalender();
        k->resize(1200, 900);
        k->show();
        QVERIFY(QTest::qWaitForWindowExposed(k.get()));
        k->Guideanz->setChecked(true);
        // A day can have several absent guides, so the names are gathered per position in a hash
        // that allows repeated keys; position 0 is the Monday.
        QMultiHash<int, QString> jeTag;
        for (const Planereintrag &e : k->Plan->kopfeintraege())
            jeTag.insert(e.position, e.text.trimmed());
        QVERIFY(jeTag.values(1).contains("Müller, A."));        // Tuesday: no weekday flag
        QVERIFY(!jeTag.values(0).contains("Müller, A."));
        QVERIFY(jeTag.values(2).contains("Frei, F."));           // Wednesday: away all day
        QVERIFY(!jeTag.values(1).contains("Frei, F."));
        QVERIFY(jeTag.values(0).contains("Weg, W."));            // never present
        // Values without a key runs over the names of all seven days, which is what "never" asks
        // for.
        for (const QString &name : jeTag.values())
            QVERIFY(!name.startsWith("Alt") && !name.startsWith("Platz"));
        QVERIFY(k->Plan->kopfhoehe() > 24);
        QVERIFY(schluessel(*k->Plan).isEmpty());   // header items are not board items
        k->Guideanz->setChecked(false);
        // Without the absent guides the header returns to its plain height of 24 pixels, the one
        // the week view starts with.
        QCOMPARE(k->Plan->kopfhoehe(), 24);
    }

    void newTour_data()
    {
        QTest::addColumn<int>("thema");
        QTest::addColumn<QDateTime>("bis");
        // Topic 3 has the length 0, so the 30 minutes of themenzeit apply and the tour from 10:00
        // ends at 10:30.
        QTest::newRow("ohne Länge: themenzeit") << 3 << um(0, 10, 30);
        QTest::newRow("1,5 Stunden") << 1 << um(0, 11, 30);
        QTest::newRow("0,5 Stunden") << 2 << um(0, 10, 30);
    }
    void newTour()
    {
        QFETCH(int, thema);
        // The booking window is answered with "saved"; without a scripted answer the new tour
        // could not be completed.
        buchungsfenster(false);
        auto k = kalender(Planeransicht::Tag);
        k->setThema(thema);
        // Position 0 is the single day shown, and 40 and 41 are quarter hours from midnight: 40 *
        // 15 minutes is 10:00. The end of the marked field, 10:15, is not used, as the expected
        // ends come from the topic's length.
        k->Fuehrunganlegen(0, 40, 41);
        QCOMPARE(anzahl("fuehrungen"), 1);
        QCOMPARE(ZeitpunktAusWert(wert("select von from fuehrungen")), um(0, 10));
        QTEST(ZeitpunktAusWert(wert("select bis from fuehrungen")), "bis");
        // Arrival is entered half an hour before the start: 09:30 for a tour at 10:00.
        QCOMPARE(ZeitpunktAusWert(wert("select ankunft from fuehrungen")), um(0, 9, 30));
        QCOMPARE(wert("select themennr from fuehrungen").toInt(), thema);
        QCOMPARE(schluessel(*k->Plan).size(), 1);
    }

    void newTourRefusedOrCancelled()
    {
        auto k = kalender(Planeransicht::Tag);
        // No topic is chosen yet, so the attempt ends with a message, and no booking window opens.
        k->Fuehrunganlegen(0, 40, 41);
        QCOMPARE(m_antworten->texte(), QStringList{"Bitte wählen Sie zuerst ein Thema aus."});
        k->setThema(1);
        k->Hinzufuegenfreigeben();
        // The button follows topic and right, but not by itself when the global setting is changed
        // in code, which is why Hinzufuegenfreigeben() is called after each change.
        QVERIFY(k->HinzufuegenButton->isEnabled());
        Globalkonfig.benutzerfuehrungenschreiben = false;
        k->Hinzufuegenfreigeben();
        QVERIFY(!k->HinzufuegenButton->isEnabled());
        // The method tests the right for itself, since it can also be reached by marking a time on
        // the board, past the disabled button.
        k->Fuehrunganlegen(0, 40, 41);
        QCOMPARE(m_antworten->texte().last(), QString("Sie haben keine Schreibrechte."));
        Globalkonfig.benutzerfuehrungenschreiben = true;
        buchungsfenster(true);
        k->Fuehrunganlegen(0, 40, 41);
        // The list covers the whole test, so a single entry also shows that the two refused
        // attempts opened no window.
        QCOMPARE(m_antworten->gezeigteFenster, QStringList{"TFuehrungen"});
        QCOMPARE(anzahl("fuehrungen"), 0);
        QCOMPARE(anzahl("fuehrungen"), 0);
    }

    void deleteTour_data()
    {
        QTest::addColumn<bool>("ja");
        QTest::addColumn<bool>("vorherWeg");
        QTest::addColumn<int>("touren");
        QTest::addColumn<int>("raeume");
        // Booking 7 belongs to the tour and goes with it, while booking 8 has no link and stays.
        // When the tour was already gone, both bookings remain.
        QTest::newRow("mit Raumbuchung") << true << false << 0 << 1;
        QTest::newRow("Nein") << false << false << 1 << 2;
        QTest::newRow("inzwischen gelöscht") << true << true << 0 << 2;
    }
    void deleteTour()
    {
        QFETCH(bool, ja);
        QFETCH(bool, vorherWeg);
        sql("insert into raumbelegungen (zaehler, von, bis) values (7, ?, ?), (8, ?, ?)",
            {um(0, 9), um(0, 10), um(0, 12), um(0, 13)});
        tour(1, um(0, 9), 1, "raumbelegungszaehler", "7");
        auto k = kalender();
        k->Plan->setGewaehlt("F1");
        // The signal is sent by hand, as a click on the board would send it; the window takes its
        // selection and its buttons from it.
        emit k->Plan->eintragGewaehlt("F1");
        QVERIFY(k->LoeschenButton->isEnabled());
        // Removes the row behind the calendar's back, after the selection and before the command,
        // as another workstation could.
        if (vorherWeg)
            sql("delete from fuehrungen where zaehler = 1");
        // The answer is laid ready before the command, because the question is put and answered
        // inside loeschen().
        m_antworten->antworten = {ja};
        k->loeschen();
        QCOMPARE(m_antworten->fragen, QStringList{"Soll dieses Angebot wirklich gelöscht werden?"});
        QTEST(anzahl("fuehrungen"), "touren");
        QTEST(anzahl("raumbelegungen"), "raeume");
        // The calendar's own list must agree with the table, so a tour deleted elsewhere
        // disappears from the display as well.
        QTEST(int(k->fuehrungen.size()), "touren");
    }

    // A room booking opens in its window; "&löschen" deletes this booking
    // only (not its series) with the rooms right, the tour keeping no link.
    void roomBookingCommands_data()
    {
        QTest::addColumn<bool>("recht");
        QTest::addColumn<bool>("ja");
        QTest::addColumn<int>("raeume");
        QTest::newRow("Ja") << true << true << 1;
        QTest::newRow("Nein") << true << false << 2;
        // The prepared answer is "yes", yet nothing may be deleted: without the right a message
        // takes the place of the question.
        QTest::newRow("ohne Raumrecht") << false << true << 2;
    }
    void roomBookingCommands()
    {
        QFETCH(bool, recht);
        QFETCH(bool, ja);
        QFETCH(int, raeume);
        // init() does not empty this table, so links left by another test would spoil the counts
        // below.
        sql("delete from fuehrungenraeume");
        // Both bookings carry the series number 7, so deleting by series would take both. Number 8
        // has to remain.
        sql("insert into raumbelegungen (zaehler, von, bis, serienzaehler) values (7, ?, ?, 7), (8, ?, ?, 7)",
            {um(0, 9), um(0, 10), um(1, 9), um(1, 10)});
        tour(1, um(0, 9), 1, "raumbelegungszaehler", "7");
        sql("insert into fuehrungenraeume (fuehrung, raumbuchung) values (1, 7)");
        Globalkonfig.benutzerraeumeschreiben = recht;
        QList<int> geoeffnet;
        // The window ends as rejected although the row was changed while it was open. The calendar
        // must therefore read again after the window closes, whatever its result.
        m_antworten->fenster["TRaumbelegungen"] = [&](QDialog &) {
            // Notes on which row the shared query stands when the window opens; it must have been
            // moved to booking 7 before.
            geoeffnet << m_modul->Raumbelegungen->value(QStringLiteral("zaehler")).toInt();
            sql("update raumbelegungen set bis = ? where zaehler = 7", {um(0, 11)});
            return int(QDialog::Rejected);
        };
        auto k = kalender();
        QVERIFY(k->Plan->eintrag("R7"));
        // The end is kept as a number and not through the entry, because a redisplay builds the
        // entries anew.
        const int vorher = k->Plan->eintrag("R7")->ende;
        emit k->Plan->eintragDoppelklick("R7");
        QCOMPARE(geoeffnet, QList<int>{7});
        QVERIFY(k->Plan->eintrag("R7") && k->Plan->eintrag("R7")->ende > vorher);
        emit k->Plan->eintragGewaehlt("R7");
        QCOMPARE(k->LoeschenButton->isEnabled(), recht);
        m_antworten->antworten = {ja};
        k->loeschen();
        if (recht)
            QCOMPARE(m_antworten->fragen, QStringList{"Soll diese Raumbuchung wirklich gelöscht werden?"});
        else
            QCOMPARE(m_antworten->texte(), QStringList{"Sie haben keine Schreibrechte."});
        // Booking 7 is the one in question and 8 always stays, so the expected rows less one give
        // 1 when 7 was kept and 0 when it was deleted. The same number then fits the link row, the
        // tour's own reference and the item on the board.
        const int bleibt = raeume - 1;
        QTEST(anzahl("raumbelegungen"), "raeume");
        QCOMPARE(anzahl("fuehrungenraeume"), bleibt);
        QCOMPARE(wert("select count(*) from fuehrungen where raumbelegungszaehler = 7").toInt(), bleibt);
        // The tour itself stays in every case; it loses its link to the room at most.
        QCOMPARE(anzahl("fuehrungen"), 1);
        QCOMPARE(k->Plan->eintrag("R7") != nullptr, bool(bleibt));
        Globalkonfig.benutzerraeumeschreiben = true;
    }

    void interestTwice()
    {
        Globalkonfig.benutzerguidezaehler = 2;
        tour(1, um(0, 9));
        auto k = kalender();
        emit k->Plan->eintragGewaehlt("F1");
        QVERIFY(k->AnnehmenButton->isEnabled());
        k->Interesse(false);
        // The item's picture number tells the interest: 60 after it was stored, another one after
        // it was withdrawn below.
        QCOMPARE(k->Plan->eintrag("F1")->bildnummer, 60);
        // The second call must find the stored interest and answer with a message, leaving a
        // single row in the table.
        k->Interesse(false);
        QCOMPARE(m_antworten->texte(), (QStringList{"Ihr Interesse an der gewählten Führung wurde abgespeichert.",
                                                     "Sie haben bereits Ihr Interesse für die gewählte Führung gezeigt."}));
        QCOMPARE(anzahl("interesseanfuehrung"), 1);
        k->Interesse(true);
        QVERIFY(k->Plan->eintrag("F1")->bildnummer != 60);
    }

    // A tour that a booking window below shows is not opened again.
    void oneWindowPerTour()
    {
        tour(1, um(0, 9));
        Fuehrungsfensterergebnis innen;
        // The handler runs while the outer booking window counts as open, so the inner call meets
        // the same tour in use.
        m_antworten->fenster["TFuehrungen"] = [&innen](QDialog &) {
            innen = Fuehrungsfensteroeffnen(1);
            return int(QDialog::Accepted);
        };
        const Fuehrungsfensterergebnis aussen = Fuehrungsfensteroeffnen(1);
        QVERIFY(aussen.geoeffnet);
        QVERIFY(!innen.geoeffnet);
        QCOMPARE(m_antworten->texte(), QStringList{"Dieses Angebot ist bereits in einem anderen Fenster geöffnet."});
        // One window was shown for two calls: the refused call answers with a message before it
        // builds a window.
        QCOMPARE(m_antworten->gezeigteFenster, QStringList{"TFuehrungen"});
    }

    // The print previews the rows as loaded, without a statement and without
    // writing the print table.
    void printPreviewsTheLoadedRows()
    {
        tour(1, um(0, 9));
        sql("insert into raumbelegungen (zaehler, von, bis) values (7, ?, ?)", {um(0, 8), um(0, 10)});
        auto k = kalender();
        m_antworten->fenster["TDruckvorschau"] = [](QDialog &) { return int(QDialog::Rejected); };
        // The counter is read after the calendar has loaded, so just the printing is measured.
        const qint64 vorher = m_modul->Connection.anweisungen();
        k->drucken(true);
        QCOMPARE(m_modul->Connection.anweisungen(), vorher);
        QCOMPARE(m_antworten->gezeigteFenster, QStringList{"TDruckvorschau"});
        QCOMPARE(anzahl("druck"), 0);
        QVERIFY(m_antworten->meldungen.isEmpty());
    }

    void savedViewRoundTrip()
    {
        auto k = kalender();
        k->CheckBox4->setChecked(true);
        k->aktivitaetenanz->setChecked(true);
        k->SpeichernButton->click();
        // Both switches are turned back between saving and loading, so that the ticks found
        // afterwards can come from the saved view alone.
        k->CheckBox4->setChecked(false);
        k->aktivitaetenanz->setChecked(false);
        k->LadenButton->click();
        QVERIFY(k->CheckBox4->isChecked());
        QVERIFY(k->aktivitaetenanz->isChecked());
        k->ZuruecksetzenButton->click();
    }

    // The launchers: the main window's "&Kalender" in the day view, the
    // booking window's "Woche" at its tour's start (then back on the tour),
    // the board's header in the week of that topic.
    void launchers()
    {
        tour(1, um(1, 9), 2);
        QList<QPair<Planeransicht, QDate>> gezeigt;
        int thema = -1;
        // Records the view and the date of each calendar that opens. The topic is noted as 0 when
        // its filter is off, which sets it apart from -1, the value before any calendar was
        // opened.
        m_antworten->fenster["TTagesuebersicht"] = [&](QDialog &d) {
            auto &k = static_cast<TTagesuebersicht &>(d);
            gezeigt.append({k.ansicht(), k.Dateedit1->date()});
            thema = k.Themabox->isEnabled() && k.themaenabled->isChecked() ? k.Themabox->currentData().toInt() : 0;
            return int(QDialog::Accepted);
        };
        // the program's formats are as before, also when the window fails
        const Datumsformate formate = Formate;
        // A format that differs from the normal one acts as a marker: it must be found again after
        // the calendar has closed.
        Formate.kurzesDatum = "d.m.yy";
        Kalenderoeffnen(true, false, false, um(0, 10));
        QCOMPARE(gezeigt.last(), qMakePair(Planeransicht::Tag, kDonnerstag));
        QCOMPARE(Formate.kurzesDatum, QString("d.m.yy"));
        auto gewohnt = m_antworten->fenster["TTagesuebersicht"];
        // This window changes the format and then fails, so the old format must be put back on the
        // way of an exception too. The return type is written out because a body that just throws
        // would otherwise give void.
        m_antworten->fenster["TTagesuebersicht"] = [](QDialog &) -> int {
            Formate.kurzesDatum = "dd.mm.";
            throw Datenbankfehler("weg");
        };
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, Kalenderoeffnen(true, false, false, um(0, 10)));
        QCOMPARE(Formate.kurzesDatum, QString("d.m.yy"));
        Formate = formate;
        m_antworten->fenster["TTagesuebersicht"] = gewohnt;

        // When the button is disabled the window is left without opening a calendar, and the count
        // of two below then fails.
        m_antworten->fenster["TFuehrungen"] = [](QDialog &d) {
            auto &f = static_cast<TFuehrungen &>(d);
            if (!f.Wochebutton->isEnabled())
                return int(QDialog::Rejected);
            f.Wochebutton->click();
            return int(QDialog::Accepted);
        };
        Fuehrungsfensteroeffnen(1);
        // The first launcher and this one make two; the failing window in between recorded
        // nothing.
        QCOMPARE(gezeigt.size(), 2);
        QCOMPARE(gezeigt.last(), qMakePair(Planeransicht::Woche, kDonnerstag.addDays(1)));

        TPlanung board(nullptr, kDonnerstag.addDays(1));
        // The topic's column is looked up by its key, since its place on the board depends on the
        // order of the topics. If it is missing, -1 stays and the check after the loop fails.
        int spalte = -1;
        for (int i = 0; i < board.spalten().size(); ++i)
            if (board.spalten().at(i).schluessel == 2)
                spalte = i;
        QVERIFY(spalte >= 0);
        QVERIFY(board.MonatButton->isEnabled());
        // Header sections are counted one higher than columns, as with the calendar's captions.
        emit board.Plan->kopfDoppelklick(spalte + 1);
        QCOMPARE(gezeigt.last(), qMakePair(Planeransicht::Woche, kDonnerstag.addDays(1)));
        QCOMPARE(thema, 2);
        board.MonatButton->click();
        QCOMPARE(gezeigt.last(), qMakePair(Planeransicht::Monat, kDonnerstag.addDays(1)));
        // The month button opens the calendar without a topic, so the filter of the header's
        // double click must not linger.
        QCOMPARE(thema, 0);
    }

    // The room booking window's calendar opens at the booking's start and
    // closes the window when the booking was deleted there; the room
    // planning board's opens at the board's day.
    void roomWindowsOpenTheCalendar()
    {
        Globalkonfig.benutzerraeumeschreiben = true;
        sql("insert into raumbelegungen (zaehler, von, bis, teilnehmerzahl) values (7, ?, ?, 5)",
            {um(1, 9), um(1, 10)});
        // The booking was inserted directly into the table, past the shared query, which learns of
        // it by reading again.
        m_modul->Raumbelegungen->refresh();
        QList<QPair<Planeransicht, QDate>> gezeigt;
        bool loeschen = false;
        // The same handler serves both visits: on the first the calendar is just looked at, and on
        // the second, with the flag set, it deletes booking 7 before it closes.
        m_antworten->fenster["TTagesuebersicht"] = [&](QDialog &d) {
            auto &k = static_cast<TTagesuebersicht &>(d);
            gezeigt.append({k.ansicht(), k.Dateedit1->date()});
            if (loeschen) {
                emit k.Plan->eintragGewaehlt("R7");
                m_antworten->antworten = {true};
                k.loeschen();
            }
            return int(QDialog::Accepted);
        };
        QList<bool> offen;
        m_antworten->fenster["TRaumbelegungen"] = [&](QDialog &d) {
            auto &f = static_cast<TRaumbelegungen &>(d);
            // The handler takes the place of the running dialog, so the window has to be shown
            // here for its visibility to mean anything.
            f.show();
            offen << f.Tagbutton->isEnabled();
            f.Tagbutton->click();
            offen << f.isVisible();
            loeschen = true;
            f.Monatbutton->click();
            offen << f.isVisible();
            return int(QDialog::Rejected);
        };
        Raumbelegungsfensteroeffnen(7, nullptr);
        QCOMPARE(gezeigt, (QList<QPair<Planeransicht, QDate>>{{Planeransicht::Tag, kDonnerstag.addDays(1)},
                                                              {Planeransicht::Monat, kDonnerstag.addDays(1)}}));
        // The day button is enabled, the window is still there after a plain visit to the
        // calendar, and it has closed after the visit that deleted its booking.
        QCOMPARE(offen, (QList<bool>{true, true, false}));
        QCOMPARE(anzahl("raumbelegungen"), 0);

        TRaumplanung board;
        // Saturday is used because it differs from both the clock's day and the booking's Friday,
        // so the date can come from the board alone.
        board.Tagladen(kDonnerstag.addDays(2));
        QVERIFY(board.Wochebutton->isEnabled());
        board.Wochebutton->click();
        QCOMPARE(gezeigt.last(), qMakePair(Planeransicht::Woche, kDonnerstag.addDays(2)));
    }
};

// Supplies main() with an application object fit for widgets. The .moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestKalender)
#include "tst_kalender.moc"
