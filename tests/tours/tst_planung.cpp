// What the tour planning board shows: images, colours and text lines of a
// tour's item, counters of the tours placed and their texts, the tours no
// column shows (named, not counted), the participant capacity, the
// balloon, the columns of topics and offers, the absent guides, the web
// requests of the day's tours (the same answer as the single test), and the
// day read in a number of statements that does not grow with the tours.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "common/Farben.h"
#include "common/Hilfsroutinen.h"
#include "data/Tools.h"
#include "tours/Planung.h"
#include "tours/Webanfragen.h"

#include <QtTest>

namespace {

// The weekday matters to the expected absences: guide 3 has "mi" set to 0 and counts as absent on
// this day. Moving the date to another weekday changes what absentGuides must find.
const QDate kTag(2026, 12, 16);   // a Wednesday
// A time on the test day, shifted by whole days: um(9, 30, 1) is 09:30 on 17 December, um(12, 0,
// -3) is noon on the 13th.
QDateTime um(int h, int m, int tage = 0) { return QDateTime(kTag.addDays(tage), QTime(h, m)); }

} // namespace

// Master data goes in once in initTestCase, while init empties the tour and request tables before
// each test function and each data row. A test therefore inserts its own tours with tour(), reads
// the day with laden() and picks items with finden(). Changes to groups or guides are not undone
// and stay for the tests that follow, which Qt Test runs in the order of declaration.
class TestPlanung : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }

    // Opens the day's query on the module first, then builds the day from the same module and
    // date; the two calls belong together in this order.
    Planungstag laden(const QList<Planungsspalte> &spalten, const Planungsoptionen &o = {})
    {
        Planungsabfrageoeffnen(*m_modul, kTag, {});
        return Planungstagaufbauen(*m_modul, kTag, spalten, o);
    }
    // Returns a pointer into the list held by t, so t must be a named variable that outlives it.
    // Keys are the tour's counter as text, or "Guide:" and a number for an absent guide. An
    // unknown key gives null, which the test for tour 4 relies on.
    const Planereintrag *finden(const Planungstag &t, const QString &schluessel)
    {
        for (const Planereintrag &e : t.eintraege)
            if (e.schluessel == schluessel)
                return &e;
        return nullptr;
    }
    // Inserts a tour with its four basic columns and whatever else the test names in mehr. Column
    // names go into the statement's text, values are bound.
    void tour(int zaehler, const QDateTime &von, const QDateTime &bis, int thema, const QVariantMap &mehr = {})
    {
        QStringList spalten{"zaehler", "von", "bis", "themennr"};
        QVariantList werte{zaehler, von, bis, thema};
        // Name and value are appended in the same step, so both lists stay aligned, and the
        // question marks are counted from the names. With {"storno", 1} there are five columns,
        // five marks and five values.
        for (auto it = mehr.cbegin(); it != mehr.cend(); ++it) {
            spalten << it.key();
            werte << it.value();
        }
        sql(QString("insert into fuehrungen (%1) values (%2)")
                .arg(spalten.join(", "), QStringList(spalten.size(), "?").join(", ")),
            werte);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        m_modul = m_db->anmelden();
        sql("insert into angebote (zaehler, name) values (1, 'Schule'), (2, 'Freizeit')");
        // The topics differ so that the column tests can tell them apart: 2 is hidden and has its
        // own planning title, 3 is the one topic of offer 2, and 4 gets no tour in columns().
        sql("insert into themen (zaehler, thema, fuehrungsplanungstitel, ausgeblendet, farbe, angebot, erlaeuterungen) "
            "values (1, 'Stadt', '', 0, 255, 1, 'Treffpunkt am Tor'), (2, 'Dom', 'Domführung', 1, 0, 1, ''), "
            "(3, 'Park', '', 0, 0, 2, ''), (4, 'Altstadt', '', 0, 0, 1, '')");
        sql("insert into herkunft (zaehler, herkunft, maxteilnpromin, minutenfuermaxteiln, maxfuehrungenprotag) "
            "values (1, 'Nord', 30, 60, 8), (2, 'Süd', 0, 0, 0)");
        // The only assignment of a topic to an origin. With just origin 1 chosen, Park drops out,
        // while topics without any row here stay visible.
        sql("insert into herkunftzuordnung (thema, herkunft) values (3, 2)");
        sql("insert into gruppen (zaehler, name, institution, organisation) values (1, 'Meier', 0, ''), "
            "(2, 'Kontakt', 1, 'Schule am Markt')");
        // Guide 1 is the placeholder named in init. The colour 65280 of guide 2 is 0x00FF00, the
        // pure green expected for the item of tour 1 in itemsOfTheDay.
        sql("insert into guides (zaehler, name, vorname, farbe, mo, di, mi, do, fr, sa, so, ausgeschieden, "
            "nichtanwesend) values (1, 'Platz', 'Halter', 0, 1, 1, 1, 1, 1, 1, 1, 0, 0), "
            "(2, 'Berg', 'Anna', 65280, 1, 1, 1, 1, 1, 1, 1, 0, 0), "
            "(3, 'Adler', 'Ben', 0, 1, 1, 0, 1, 1, 1, 1, 0, 0), "
            "(4, 'Cäsar', 'Carl', 0, 1, 1, 1, 1, 1, 1, 1, 0, 1), "
            "(5, 'Dorn', 'Dora', 0, 1, 1, 1, 1, 1, 1, 1, 1, 0), "
            "(6, 'Ebert', 'Emil', 0, 1, 1, 1, 1, 1, 1, 1, 0, 0)");
        // Guide 6 works on every weekday, so only this single all-day absence on the test day can
        // make him absent.
        sql("insert into guidezeiten (guidezaehler, beginn, ende, wiederholend, ganztaegig) values (6, ?, ?, 0, 1)",
            {um(0, 0), um(23, 0)});
    }
    void cleanupTestCase() { m_modul.reset(); }

    // Globalkonfig is shared by all tests, so the values they depend on are set afresh here;
    // itemsOfTheDay changes one of them.
    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        Globalkonfig.nichtgebuchterGuide = "1";
        // The board's rows count from this hour, four to the hour: 10:00 is row (10 - 7) * 4 = 12
        // and 11:00 is row 16.
        Globalkonfig.fuehrungsbeginn = 7;
        Globalkonfig.fuehrungsende = 20;
        Globalkonfig.FuehrungsPlanungFarbverlauf = false;
        Globalkonfig.benutzerfuehrungenschreiben = true;
        m_db->leeren({"fuehrungen", "webbuchungsanfrage", "webbuchungsanfrageangebote", "infos"});
    }
    void cleanup() { m_antworten.reset(); }

    // The rows fix the order of precedence: a cancellation beats everything, a reservation beats
    // the guide, and only without both does the placeholder differ from another guide.
    void imageRule_data()
    {
        QTest::addColumn<QString>("reserviert");
        QTest::addColumn<bool>("bestaetigt");
        QTest::addColumn<QString>("guide");
        QTest::addColumn<bool>("storno");
        QTest::addColumn<int>("bild");
        QTest::newRow("reserviert") << "20.12.2026" << false << "2" << false << 50;
        QTest::newRow("reserviert und bestätigt") << "20.12.2026" << true << "2" << false << 52;
        // This date stands for no reservation, with or without a weekday in front, so the guide
        // decides: 51 for guide 2, 53 for the placeholder.
        QTest::newRow("30.12.1899 ist leer") << "30.12.1899" << false << "2" << false << 51;
        QTest::newRow("Sa, 30.12.1899 ist leer") << "Sa, 30.12.1899" << false << "1" << false << 53;
        QTest::newRow("Platzhalter") << "" << false << "1" << false << 53;
        QTest::newRow("ohne Guide ist der Platzhalter") << "" << false << "" << false << 53;
        QTest::newRow("anderer Guide") << "" << false << "2" << false << 51;
        QTest::newRow("storniert vor allem") << "20.12.2026" << true << "2" << true << 58;
    }
    void imageRule()
    {
        QFETCH(QString, reserviert);
        QFETCH(bool, bestaetigt);
        QFETCH(QString, guide);
        QFETCH(bool, storno);
        QTEST(Planungsbildnummer(reserviert, bestaetigt, guide, "1", storno, false, false), "bild");
        // The last flag alone also leads to 58, for a tour that would otherwise get 51 and is not
        // marked as cancelled.
        QCOMPARE(Planungsbildnummer({}, false, "2", "1", false, false, true), 58);
    }

    // Zero and negative counts give an empty text, and one takes the singular. A maximum of 0
    // means no limit and leaves out the "von max." part.
    void counterTexts()
    {
        QCOMPARE(Zaehlertextohneguide(0), QString());
        QCOMPARE(Zaehlertextohneguide(1), QStringLiteral("1 Führung nicht zugeordnet!"));
        QCOMPARE(Zaehlertextohneguide(3), QStringLiteral("3 Führungen nicht zugeordnet!"));
        QCOMPARE(Zaehlertextunbestaetigt(1), QStringLiteral("1 Führung nicht bestätigt!"));
        QCOMPARE(Zaehlertextunbestaetigt(-1), QString());
        QCOMPARE(Zaehlertextplatziert(5, 0), QStringLiteral("5"));
        QCOMPARE(Zaehlertextplatziert(5, 8), QStringLiteral("5 von max. 8"));
        // tours no column shows: named as links to them, as many as asked, the rest counted
        QCOMPARE(Spaltenlosetext({}, 5), QString());
        // The text is HTML: the link's target is the tour's counter, and the label is escaped, so
        // "&" becomes "&amp;".
        QCOMPARE(Spaltenlosetext({{4, "09:00 Dom – Meier & Co"}}, 5),
                 QStringLiteral("<b>1 Führung in keiner Spalte:</b><br><a href=\"4\">09:00 Dom – Meier &amp; Co</a>"));
        QCOMPARE(Spaltenlosetext({{4, "09:00"}, {6, "10:00"}, {7, "11:00"}}, 2),
                 QStringLiteral("<b>3 Führungen in keiner Spalte:</b><br><a href=\"4\">09:00</a><br><a href=\"6\">10:00</a>"
                                "<br>… und 1 weitere"));
        Planungszaehler z;
        z.ohneGuide = 1;
        z.unbestaetigt = 0;
        z.platziert = 1;
        // Guide "1" equals the placeholder passed last, so the tour leaves ohneGuide, which goes
        // from 1 to 0. The unconfirmed counter already stands at 0 and must stay there.
        z.abziehen(false, false, "1", false, "1");
        QCOMPARE(z.ohneGuide, 0);
        QCOMPARE(z.unbestaetigt, 0);   // never below 0
    }

    void capacity_data()
    {
        QTest::addColumn<QList<int>>("teilnehmer");   // tours 10:00–11:00 (rows 12–15), then 10:30–11:30
        QTest::addColumn<int>("minuten");
        QTest::addColumn<QList<int>>("zeilen");
        // The limits of origins 1 and 2 add up to 20 + 10 = 30. In the hour of rows 12 to 15 both
        // tours are present with 35 participants, so the whole block is marked; the next block
        // holds only the 15 of the second tour.
        QTest::newRow("20 + 15 über 30 je Stunde") << QList<int>{20, 15} << 60 << QList<int>{12, 13, 14, 15};
        QTest::newRow("30 allein nichts") << QList<int>{30} << 60 << QList<int>{};
        // Ten minutes are shorter than a row of fifteen, so the block is one row. Only rows 14 and
        // 15 hold both tours; the 30-minute case reaches the same rows as one block of two.
        QTest::newRow("10 Minuten: Blöcke einer Zeile") << QList<int>{20, 15} << 10 << QList<int>{14, 15};
        QTest::newRow("30 Minuten") << QList<int>{20, 15} << 30 << QList<int>{14, 15};
    }
    void capacity()
    {
        QFETCH(QList<int>, teilnehmer);
        QFETCH(int, minuten);
        QList<Kapazitaetseintrag> eintraege;
        // The end row is exclusive: the first entry covers 12 to 15, the second starts two rows
        // later and covers 14 to 17.
        for (int i = 0; i < teilnehmer.size(); ++i)
            eintraege.append({12 + 2 * i, 16 + 2 * i, teilnehmer.at(i)});
        // the minutes of the last chosen origin count, the limits add up
        const QList<Herkunftsgrenze> grenzen{{"1", 20, 15, 5}, {"2", 10, minuten, 3}, {"3", 99, 15, 9}};
        // Origin 3 is not chosen, so its limit of 99 must not count. The same goes for the daily
        // maximum below, which is 5 + 3 = 8.
        const QSet<int> markiert = Kapazitaetszeilen(eintraege, 53, grenzen, {"1", "2"});
        // A QSet has no fixed order, so the rows are sorted before they are compared.
        QList<int> zeilen = markiert.values();
        std::sort(zeilen.begin(), zeilen.end());
        QTEST(zeilen, "zeilen");
        QCOMPARE(Tagesmaximum(grenzen, {"1", "2"}), 8);
    }

    // The balloon drops the bold tags, the contact person and the number of participants, and pads
    // the title with 14 spaces. A key starting with "Guide:" switches to the absence form, with a
    // fixed title and no trailing line break.
    void balloon()
    {
        Planereintrag e;
        e.schluessel = "12";
        e.text = "<b>Meier</b>\rKlasse 5b\r<b>Dach</b>\r(Schule)\rFrau Kunz\r#25";
        const auto [titel, text] = Planungsballon(e, "10:00 - 11:00");
        QCOMPARE(titel, QStringLiteral("10:00 - 11:00") + QString(14, ' '));
        QCOMPARE(text, QStringLiteral("Meier\rKlasse 5b\rDach\r (Schule)\r \r\r\r"));
        e.schluessel = "Guide:4";
        e.text = "Adler, B.\r";
        QCOMPARE(Planungsballon(e, {}), qMakePair(QStringLiteral("Abwesenheit des Guides"), QStringLiteral("Adler, B.")));
    }

    // Colour values keep red in the lowest byte, so 0x000040 is a dark red. The default blue
    // appears when the first flag is off, and also when the colour is 0.
    void colours()
    {
        QCOMPARE(Planungsfarben(false, 255, false).first, QColor(0xB6, 0xCA, 0xEA));
        QCOMPARE(Planungsfarben(true, 0, false).first, QColor(0xB6, 0xCA, 0xEA));
        QCOMPARE(Planungsfarben(true, 0x00FF00, false), qMakePair(QColor(0, 255, 0), QColor(0, 255, 0)));
        // With the gradient on, the second colour is a lightened version of the first; without it
        // both are equal.
        const auto verlauf = Planungsfarben(true, 0x000040, true);
        QCOMPARE(verlauf.first, QColor(0x40, 0, 0));
        QCOMPARE(verlauf.second, TColorzuQColor(Farbeaufhellen(0x000040, 500)));
        QVERIFY(verlauf.second.red() > 0x40);
    }

    void columns_data()
    {
        QTest::addColumn<bool>("angebotsmodus");
        QTest::addColumn<bool>("ausgeblendete");
        QTest::addColumn<bool>("ohneBuchungen");
        QTest::addColumn<bool>("abwesenheiten");
        QTest::addColumn<QStringList>("herkuenfte");
        QTest::addColumn<QStringList>("angebote");
        QTest::addColumn<QStringList>("titel");
        const QStringList alle{"1", "2"};
        QTest::newRow("Themen") << false << false << false << false << alle << alle
                                << QStringList{"Altstadt", "Park", "Stadt"};
        QTest::newRow("auch ausgeblendete, Planungstitel") << false << true << false << false << alle << alle
                                                           << QStringList{"Altstadt", "Domführung", "Park", "Stadt"};
        // Dom stays because its cancelled tour still counts as a booking. Park goes because its
        // tour is on the next day, and Altstadt because it has none.
        QTest::newRow("ohne Buchungen ausblenden zählt Stornos") << false << true << true << false << alle << alle
                                                                << QStringList{"Domführung", "Stadt"};
        QTest::newRow("Herkunft Nord: Park hat nur Süd") << false << false << false << false << QStringList{"1"} << alle
                                                        << QStringList{"Altstadt", "Stadt"};
        QTest::newRow("Angebot Freizeit") << false << false << false << false << alle << QStringList{"2"}
                                          << QStringList{"Park"};
        QTest::newRow("Angebote") << true << false << false << false << alle << alle
                                  << QStringList{"Freizeit", "Schule"};
        // Dom has a tour too but is hidden here, so Stadt is the only topic left. The absence
        // column follows the topics rather than being sorted among them.
        QTest::newRow("Abwesenheitsspalte zuletzt") << false << false << true << true << alle << alle
                                                    << QStringList{"Stadt", "Guide - Abwesenheiten"};
    }
    void columns()
    {
        tour(1, um(10, 0), um(11, 0), 1);
        tour(2, um(12, 0), um(13, 0), 2, {{"storno", 1}});
        tour(3, um(12, 0, 1), um(13, 0, 1), 3);
        Planungsoptionen o;
        QFETCH(bool, angebotsmodus);
        QFETCH(bool, ausgeblendete);
        QFETCH(bool, ohneBuchungen);
        QFETCH(bool, abwesenheiten);
        QFETCH(QStringList, herkuenfte);
        QFETCH(QStringList, angebote);
        o.angebotsmodus = angebotsmodus;
        o.ausgeblendeteThemen = ausgeblendete;
        o.ohneBuchungenAusblenden = ohneBuchungen;
        o.abwesenheiten = abwesenheiten;
        o.herkuenfte = herkuenfte;
        o.angebote = angebote;
        QStringList titel;
        // Titles are collected in the order returned, so the test checks the sorting as well as
        // the selection.
        for (const Planungsspalte &s : Planungsspaltenlesen(m_db->verbindung(), kTag, o))
            titel << s.titel;
        QTEST(titel, "titel");
    }

    void itemsOfTheDay()
    {
        // Gives group 1 a first name, so that it appears as "Meier, Hans". The groups are not
        // emptied by init, so this stays for later tests.
        sql("update gruppen set name = 'Meier', vorname = 'Hans' where zaehler = 1");
        tour(1, um(10, 50), um(11, 50), 1,
             {{"gruppennr", 2}, {"gruppenbeschreibung", "Schule am Markt"}, {"kategorie", "Schule"},
              {"ansprechpartner", "Frau Kunz"}, {"teilnehmerzahl", 25}, {"guidenr", 2}, {"bestaetigt", 1},
              {"gesplittetvon", 1}});
        tour(2, um(10, 0), um(11, 0), 1, {{"gruppennr", 1}, {"gruppenbeschreibung", "Klasse 5b"}, {"guidenr", 1}});
        tour(3, um(10, 0), um(11, 0), 4, {{"teilnehmerzahl", 7}, {"storno", 0}});
        tour(4, um(9, 0), um(9, 30), 2, {{"teilnehmerzahl", 3}, {"gruppennr", 1}});   // its topic has no column
        tour(6, um(9, 15), um(9, 30), 99);                                          // nor has a topic unknown
        // It begins on the test day but ends on the next. It is neither placed nor listed in
        // ohneSpalte, so a beginning on the day is not enough to bring a tour onto the board.
        tour(5, um(9, 0), um(9, 30, 1), 1);                           // another day
        sql("insert into webbuchungsanfrage (fuehrungsnr) values (2)");
        sql("insert into infos (eintragsdatum) values (?)", {um(8, 0)});
        // An item's position is the index in this list, not the topic's number: Altstadt is 0 and
        // Stadt is 1.
        const QList<Planungsspalte> spalten{{4, "Altstadt"}, {1, "Stadt"}};
        Globalkonfig.benutzerfuehrungenschreiben = false;
        const Planungstag t = laden(spalten);

        // the counters count what the columns show; the others are named
        QCOMPARE(t.zaehler.platziert, 3);
        QCOMPARE(t.zaehler.ohneGuide, 2);       // 2 (placeholder) and 3 (no guide)
        QCOMPARE(t.zaehler.unbestaetigt, 2);
        // 25 from tour 1 and 7 from tour 3; tour 2 has no number, and the 3 of tour 4 stay out
        // because no column shows it.
        QCOMPARE(t.zaehler.teilnehmer, 32);
        QVERIFY(t.infos);
        QCOMPARE(t.eintraege.size(), 3);
        QVERIFY(!finden(t, "4"));
        QCOMPARE(t.ohneSpalte.size(), 2);
        QCOMPARE(t.ohneSpalte.at(0).zaehler, 4);
        // The text takes the topic's own name, not its planning title "Domführung". Tour 6 has an
        // unknown topic and no group, so only its time remains.
        QCOMPARE(t.ohneSpalte.at(0).text, QStringLiteral("09:00 Dom – Meier, Hans"));
        QCOMPARE(t.ohneSpalte.at(1).zaehler, 6);
        QCOMPARE(t.ohneSpalte.at(1).text, QStringLiteral("09:15"));

        const Planereintrag *a = finden(t, "1");
        QVERIFY(a);
        QCOMPARE(a->position, 1);
        QCOMPARE(a->anfang, 12);   // 10:50 lies on the 10:00 row
        QCOMPARE(a->ende, 16);
        QCOMPARE(a->text, QStringLiteral("<b>Schule am Markt</b>\r(Schule)\rFrau Kunz\rGuide(s): \r#25"));
        QCOMPARE(a->bildnummer, 52);
        QVERIFY(a->anhang);
        // The colour comes from guide 2. Topic 1 has the colour 255, which would be red.
        QCOMPARE(a->farbe, QColor(0, 255, 0));
        QVERIFY(a->fest);
        QVERIFY(!a->schraffiert);
        QCOMPARE(a->spurfarbe, QColor(Qt::blue));

        const Planereintrag *b = finden(t, "2");
        QCOMPARE(b->text, QStringLiteral("<b>Meier, Hans</b>\rKlasse 5b\rGuide(s): \r"));
        QCOMPARE(b->bildnummer, 53);
        QVERIFY(b->schraffiert);   // web request and placeholder guide
        QCOMPARE(b->spurfarbe, QColor(Qt::magenta));
        QCOMPARE(finden(t, "3")->position, 0);
    }

    void absentGuides()
    {
        Planungsoptionen o;
        o.abwesenheiten = true;
        const QList<Planungsspalte> spalten{{1, "Stadt"}, {0, kAbwesenheitsspalte}};
        // No tours are inserted, so the items are the absent guides alone, all in the second
        // column and each one row high.
        const Planungstag t = laden(spalten, o);
        QStringList abwesend;
        for (const Planereintrag &e : t.eintraege) {
            QCOMPARE(e.position, 1);
            QCOMPARE(e.ende, e.anfang + 1);
            abwesend << e.schluessel + "=" + e.text;
        }
        // Adler: no Wednesday; Cäsar: away; Ebert: absence; Dorn retired, Platz the placeholder
        QCOMPARE(abwesend, (QStringList{"Guide:3=Adler, B.\r", "Guide:4=Cäsar, C.\r", "Guide:6=Ebert, E.\r"}));
        // Absences are stacked from row 0 in order of name and not placed by time, so the third
        // guide lies on row 2.
        QCOMPARE(t.eintraege.at(2).anfang, 2);
    }

    void webRequestsAsTheSingleTest()
    {
        tour(1, um(10, 0), um(11, 0), 1);                                 // own request
        tour(2, um(10, 0), um(11, 0), 1);                                 // through its first offer row
        tour(3, um(10, 0), um(11, 0), 1);                                 // first offer row has no request
        // Tours 10 and 11 belong to the same split tour. The request hangs on tour 10, three days
        // earlier, and must still be found for tour 11 on the test day.
        tour(10, um(12, 0, -3), um(13, 0, -3), 1, {{"gesplittetvon", 10}});  // split part on another day
        tour(11, um(12, 0), um(13, 0), 1, {{"gesplittetvon", 10}});
        tour(12, um(14, 0), um(15, 0), 1, {{"gesplittetvon", 12}});
        tour(13, um(14, 0), um(15, 0), 1, {{"gesplittetvon", 12}});
        tour(14, um(16, 0), um(17, 0), 1);
        // Request 102 names no tour itself; it reaches tour 2 only through offer row 1. Offer row
        // 2 points to a request 999 that does not exist.
        sql("insert into webbuchungsanfrage (zaehler, fuehrungsnr) values (100, 1), (101, 10), (102, 0)");
        sql("insert into webbuchungsanfrageangebote (zaehler, webimportzaehler, fuehrungsnr) values "
            "(1, 102, 2), (2, 999, 3), (3, 100, 3)");
        const QSet<int> alle = Webanfragentourenlesen(m_db->verbindung(), kTag);
        // Tour 10 is left out of the comparison because it lies on another day, while the set
        // covers only the test day.
        for (int fuehrung : {1, 2, 3, 11, 12, 13, 14})
            QCOMPARE(alle.contains(fuehrung), Webanfragenvorhanden(0, fuehrung));
        // Fixed expectations in addition to the comparison, since two equally wrong answers, such
        // as no requests at all, would agree with each other.
        QVERIFY(alle.contains(1) && alle.contains(2) && alle.contains(11));
        QVERIFY(!alle.contains(14));
    }

    void statementsDoNotGrowWithTours()
    {
        Planungsoptionen o;
        o.abwesenheiten = true;
        o.ohneBuchungenAusblenden = true;
        // Counts the statements of a full board reading, columns and day together, as the
        // difference of the connection's running counter before and after.
        auto anweisungen = [&] {
            Verbindung &v = m_modul->Connection;
            const qint64 vorher = v.anweisungen();
            const QList<Planungsspalte> spalten = Planungsspaltenlesen(v, kTag, o);
            laden(spalten, o);
            return v.anweisungen() - vorher;
        };
        // the day's query reads a first page of 100 rows and a next page of
        // 200: the same statements for 110 tours as for 250, and one more
        // than for a day that fits its first page
        auto touren = [&](int von, int bis) {
            // Spreads the tours over four topics, six guides and ten starting hours, in one
            // insert. Number 30, for example, gets topic 3, guide 1, 08:00 to 09:00 and
            // gesplittetvon 1.
            QStringList zeilen, anfragen;
            QVariantList werte;
            for (int i = von; i <= bis; ++i) {
                zeilen << QString("(%1, ?, ?, %2, %3, %4)").arg(i).arg(1 + i % 4).arg(1 + i % 6).arg(i % 3 ? 0 : 1);
                werte << um(8 + i % 10, 0) << um(9 + i % 10, 0);
                anfragen << QString("(%1)").arg(i);
            }
            sql("insert into fuehrungen (zaehler, von, bis, themennr, guidenr, gesplittetvon) values " + zeilen.join(", "),
                werte);
            sql("insert into webbuchungsanfrage (fuehrungsnr) values " + anfragen.join(", "));
        };
        touren(1, 30);
        const qint64 eineSeite = anweisungen();
        touren(31, 110);
        const qint64 wenige = anweisungen();
        QCOMPARE(wenige, eineSeite + 1);
        // 250 tours still fit the first two pages, which hold 100 + 200 = 300 rows. More than 300
        // would need another page and break the comparison.
        touren(111, 250);
        // More guides must not cost more statements either, as the absences are read too. These
        // rows are not removed by init, so a test added after this one would find them.
        sql("insert into guides (name) values ('Neu1'), ('Neu2'), ('Neu3')");
        QCOMPARE(anweisungen(), wenige);
    }
};

// The class with Q_OBJECT is declared in this source file, so the generated moc code has to be
// included at its end.
QTEST_MAIN(TestPlanung)
#include "tst_planung.moc"
