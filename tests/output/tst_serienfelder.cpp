// The merge fields of a tour and of an address on both engines: the computed
// names and their German forms, the numbered sets of the other tours of a
// booking, the contact rule, groups left out when their row is missing, the
// whole vocabulary for record 0 and a tour that does not exist.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Formate.h"
#include "common/Sitzung.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "output/Dokumentkontext.h"
#include "output/Serienfelder.h"

#include <QtTest>

namespace {
// Builds the merge-field list for a few seeded tours and one address and compares names, values
// and order with fixed expectations. initTestCase seeds a test database once; the tests read those
// rows and write none themselves. Serienfelderbilden leaves its result in the shared list
// Serienfelder, and the helpers below search that list, so they speak only for the latest call.
// The expected texts follow from the seeded rows, so a changed row can change several
// expectations. One test goes another way and asks for the address block of the tour list
// directly.
const QString CR = QString(QChar(13));

// Searches Serienfelder from the front and returns the value of the first field with exactly this
// name, so of two fields with one name the earlier wins. A missing name gives a marker text that
// cannot be mistaken for a present but empty field. da may stay null when only the value matters.
QString wert(const QString &name, bool *da = nullptr)
{
    for (const TTupel &feld : Serienfelder)
        if (feld.name == name) {
            if (da)
                *da = true;
            return feld.wert;
        }
    if (da)
        *da = false;
    return QStringLiteral("<fehlt>");
}

// Goes by the flag, not the value, because a field can be present with an empty text, as they all
// are for record 0.
bool hat(const QString &name)
{
    bool da = false;
    wert(name, &da);
    return da;
}

// Keeps list order and repeated names, so that positions and duplicates can be checked.
QStringList namen()
{
    QStringList l;
    for (const TTupel &feld : Serienfelder)
        l << feld.name;
    return l;
}
} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a slot ending in
// _data first, to make the rows for its partner. initTestCase runs once before them, so all rows
// see the same seeded data.
class TestSerienfelder : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db, so that it is destroyed before the database object it works with.
    std::unique_ptr<TDatenbank> m_modul;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }

    // Inserts one tour. The order of rest must match the columns from gruppennr to
    // raumbelegungszaehler: three leading values and the eleven of rest fill the first fourteen
    // placeholders, ermaessigt is a literal 0, and the creation time fills the last placeholder.
    void tour(int zaehler, const QDateTime &von, const QDateTime &bis, const QVariantList &rest)
    {
        // rest: gruppennr, themennr, teilnehmerzahl, preis, buchungsnr, ansprechpartnernr, sprache, guidenr,
        // gesplittetvon, subthema, raumbelegungszaehler
        QVariantList werte{zaehler, von, bis};
        werte += rest;
        // The fixed creation time is what the rows for angelegtam and angelegtam_datum expect:
        // 02.01.2015 09:30:00 and 02.01.2015.
        sql("insert into fuehrungen (zaehler, von, bis, gruppennr, themennr, teilnehmerzahl, preis, buchungsnr, "
            "ansprechpartnernr, sprache, guidenr, gesplittetvon, subthema, raumbelegungszaehler, ermaessigt, "
            "angelegtam) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)",
            werte + QVariantList{QDateTime(QDate(2015, 1, 2), QTime(9, 30))});
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        const QVariant nix;
        // Theme 1 starts with a number so that two fields can be told apart: thema keeps "3.
        // Führung durch das Haus", while themenname drops the "3. ".
        sql("insert into themen (zaehler, thema, preis) values (1, '3. Führung durch das Haus', 5), (2, 'Rundgang', 5)");
        sql("insert into unterthemen (zaehler, titel, thema, preis) values (7, 'Dachboden', 1, 2.5)");
        sql("insert into herkunft (zaehler, herkunft) values (3, 'Süd')");
        // The booking party of tour 100 is an institution with only a business address; its
        // letterhead therefore expects Hauptstr. 1 and 10115 Berlin.
        sql("insert into gruppen (zaehler, institution, organisation, abteilung, anrede, titel, name, strassedienst, "
            "plzdienst, ortdienst, email, herkunft, sprache) values (10, 1, 'Stadtmuseum', 'Bildung und Vermittlung', "
            "'Herr', 'Dr.', 'Meier', 'Hauptstr. 1', '10115', 'Berlin', 'info@museum.de', 'Süd', 'polnisch')");
        sql("insert into gruppen (zaehler, anrede, name, vorname, email, ansprechpartnervon) "
            "values (11, 'Frau', 'Schulz', 'Anna', 'schulz@museum.de', 10)");
        sql("insert into gruppen (zaehler, anrede, name, vorname, strasse, plz, ort, email) "
            "values (12, 'Herrn', 'Roth', 'Jan', 'Ring 1', '04109', 'Leipzig', 'roth@web.de')");
        sql("insert into gruppenrechnungsadressen (gruppe, name, name2, strasse, plz, ort) "
            "values (10, 'Stadt Berlin', 'Kasse', 'Postfach 1', '10001', 'Berlin')");
        sql("insert into guides (zaehler, anrede, name, vorname, email, iban, stundensatz) "
            "values (5, 'Frau', 'Kurz', 'Eva', 'eva@guides.de', 'DE02 1203', 30)");
        sql("insert into nutzer (zaehler, name, funktion, email) values (4, 'Berta Bauer', 'Leitung', 'bb@museum.de')");
        sql("insert into raeume (zaehler, bezeichnung, nummer) values (8, 'Saal', 'S1')");
        sql("insert into raumbelegungen (zaehler, raumnr, bemerkungen) values (9, 8, 'mit Beamer')");
        // The web request hangs on tour 100 by its number, so tour 200 has none and must lack the
        // Web_ fields.
        sql("insert into webbuchungsanfrage (fuehrungsnr, gruppenname, datum) values (100, 'Klasse 7b', ?)",
            {QDateTime(QDate(2015, 2, 1), QTime(8, 0))});

        const QDate tag(2015, 3, 15);
        // Tour 100 has a contact, guide, subtheme and room booking, so that each of these groups
        // of fields has a row to read. Only gesplittetvon stays null.
        tour(100, {tag, {10, 0}}, {tag, {11, 30}},
             {10, 1, 20, 120.0, "B-1", 11, "Deutsch", 5, nix, 7, 9});
        // Five other tours of the booking, entered out of order.
        const int teilnehmer[] = {1, 2, 3, 4, 5};
        const int tage[] = {20, 16, 18, 30, 17};   // by start: 16 (2), 17 (5), 18 (3), 20 (1), 30 (4)
        // Tour 101 falls on the 20th and tour 102 on the 16th, so numbering by key would put
        // 20.03.2015 into datum_1, where 16.03.2015 is expected.
        for (int i = 0; i < 5; ++i)
            tour(101 + i, {QDate(2015, 3, tage[i]), {9, 0}}, {QDate(2015, 3, tage[i]), {10, 0}},
                 {10, 2, teilnehmer[i], 50.5, "B-1", nix, "Englisch", nix, nix, nix, nix});
        // Runs past midnight and has neither booking number, contact, guide nor room booking; it
        // serves the cases where those rows are absent.
        tour(200, {tag, {23, 0}}, {tag.addDays(1), {1, 0}}, {12, 2, 8, 10.0, nix, nix, nix, nix, nix, nix, nix});
        // Tours 300 to 302 share gesplittetvon 300, the first one naming itself, which makes the
        // expected count 3. Contact 999 has no row in gruppen.
        tour(300, {tag, {10, 0}}, {tag, {11, 0}}, {10, 2, 8, 10.0, nix, 999, nix, nix, 300, nix, nix});
        tour(301, {tag, {12, 0}}, {tag, {13, 0}}, {10, 2, 8, 10.0, nix, 999, nix, nix, 300, nix, nix});
        tour(302, {tag, {14, 0}}, {tag, {15, 0}}, {10, 2, 8, 10.0, nix, 999, nix, nix, 300, nix, nix});

        // The configuration is replaced as a whole first, so the user number, the user name and
        // the connection have to be set after it and before the data module is created.
        Globalkonfig = TKonfig();
        Globalkonfig.Benutzernr = 4;
        Globalkonfig.vollstaendigerbenutzername = QStringLiteral("Berta Bauer");
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
    }

    // Releases the module while the test database still exists. Qt Test also comes here when
    // initTestCase fails, and resetting an empty pointer does nothing.
    void cleanupTestCase() { m_modul.reset(); }

    void tourfelder_data()
    {
        QTest::addColumn<int>("fuehrung");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("wert");
        // Labels each row with tour and field name, so a failure shows at once which value
        // differed. The field names are plain ASCII, which is why fromLatin1 is enough; the
        // expected text may hold umlauts.
        const auto zeile = [](int f, const char *name, const QString &w) {
            QTest::addRow("%d %s", f, name) << f << QString::fromLatin1(name) << w;
        };
        zeile(100, "aktueller_Nutzer", "Berta Bauer");
        // 21 days before 15 March 2015: 15 days back reach the last day of February, the 28th, and
        // six more the 22nd.
        zeile(100, "zahlungsdatum_minus21", "22.02.2015");
        zeile(100, "fuehrungszeitraum_kurz", "15.03.2015, 10:00 Uhr");
        zeile(100, "fuehrungszeitraum_lang", "Sonntag, 15.03.2015 um 10:00 Uhr");
        zeile(100, "fuehrungsdatum_kurz", "15.03.2015");
        zeile(100, "fuehrungszeitraum_kurz_mit_endzeit", "15.03.2015, 10:00-11:30");
        zeile(100, "fuehrungsbeginn", "10:00 Uhr");
        zeile(100, "fuehrungszeitraum_engllang", "Sunday, 15. Mar 2015 at 10:00 h");
        zeile(100, "fuehrungszeitraum_englkurz", "15. Mar 2015, 10:00 h");
        zeile(100, "themenname", "Führung durch das Haus");
        zeile(100, "themenname_gekuerzt", "Führung durch das Haus");
        zeile(100, "gesamtpreis", "120,00");
        zeile(100, "ansprechpartner_anrede", "Frau");
        zeile(100, "ansprechpartner_name", "Schulz");
        zeile(100, "ansprechpartner_vorname", "Anna");
        zeile(100, "ansprechpartner_anredelang", "Sehr geehrte Frau");
        zeile(100, "ansprechpartner_email", "schulz@museum.de");
        zeile(100, "ansprechpartner_anrede_engl", "Mrs.");
        // The empty last element makes join end the block with a CR, so the line break after the
        // town is part of the expectation.
        zeile(100, "briefkopf",
              QStringList{"Stadtmuseum", "Bildung und Vermittlung", "Herr Dr. Meier", "Frau Dr. Schulz", "Hauptstr. 1",
                          "10115 Berlin", ""}
                  .join(CR));
        zeile(100, "briefkopfzeile4", "Frau Dr. Schulz");
        zeile(100, "briefkopfzeile5", "Hauptstr. 1");
        // A tour that was not split counts itself, hence 1 and the singular; tour 300 below gives
        // 3 and the plural.
        zeile(100, "anzahlgesplitteFuehrungen_Wert", "1");
        zeile(100, "anzahlgesplitteFuehrungen", "1 Führung");
        zeile(100, "gesamte_Teilnehmer", "31");   // 20 + the first four by start: 2, 5, 3, 1
        zeile(100, "datum_1", "16.03.2015");
        zeile(100, "datum_4", "20.03.2015");
        // The tour of 30 March is fifth by start but fills no set: the field exists and holds a
        // single blank, the same as a set with no tour at all.
        zeile(100, "datum_5", " ");
        zeile(100, "preis_2", "50,50");
        zeile(100, "fuehrungszeitraum_kurz_1", "16.03.2015, 09:00 h");
        zeile(100, "fuehrungszeitraum_lang_1", "Montag, 16.03.2015, um 09:00 Uhr");
        zeile(100, "fuehrungszeitraum_kurz_mit_endzeit_3", "18.03.2015, 09:00-10:00");
        zeile(100, "ermaessigt_1", "False");
        zeile(100, "themenname_1", "Rundgang");
        zeile(100, "sprache_1", "Englisch");
        zeile(100, "themenname_5", " ");
        zeile(100, "rechnungsAdressebriefkopf", "Stadt Berlin" + CR + "Kasse" + CR + "Postfach 1" + CR + "10001 Berlin");
        zeile(100, "preis", "120,00");
        zeile(100, "von", "15.03.2015 10:00:00");
        zeile(100, "angelegtam", "02.01.2015 09:30:00");
        zeile(100, "ermaessigt", "False");
        zeile(100, "sprache", "Deutsch");
        zeile(100, "buchungsnr", "B-1");
        zeile(100, "thema", "3. Führung durch das Haus");
        zeile(100, "name", "Meier");
        zeile(100, "institution", "True");
        zeile(100, "subthematitel", "Dachboden");
        zeile(100, "nutzer_Name", "Berta Bauer");
        zeile(100, "nutzer_Funktion", "Leitung");
        zeile(100, "Web_gruppenname", "Klasse 7b");
        zeile(100, "Web_datum", "01.02.2015 08:00:00");
        zeile(100, "buchungsnr_Herkunft", "B-1-Süd");
        zeile(100, "herkunft_Name", "Süd");
        zeile(100, "bis_zeit", "11:30");
        zeile(100, "subthema_titel", "Dachboden");
        zeile(100, "subthema_preis", "2,5");
        zeile(100, "angelegtam_datum", "02.01.2015");
        zeile(100, "datumvon_minus7", "08.03.2015");
        // 10:00 to 11:30 is 90 minutes or 1,50 hours, and at the guide's hourly rate of 30 this
        // makes 45,00 for guide_stundensatzdauer.
        zeile(100, "dauer_in_min", "90");
        zeile(100, "dauer_in_h", "1,50");
        zeile(100, "guide_name", "Kurz");
        zeile(100, "guide_IBAN", "DE02 1203");
        zeile(100, "guide_stundensatz", "30");
        zeile(100, "guide_stundensatzdauer", "45,00");
        zeile(100, "Raumbelegung_Bemerkungen", "mit Beamer");
        zeile(100, "Raum_Name", "Saal");
        zeile(100, "Raum_Nummer", "S1");
        // The requested guide is taken from the third argument of Serienfelderbilden, not from the
        // tour; tourfelder() passes 5 for tour 100.
        zeile(100, "angefragterGuide_Name", "Kurz");
        zeile(100, "angefragterGuide_Briefanrede", "Sehr geehrte Frau");

        // The end carries its own date only when it falls on another day; tour 100 shows just the
        // end time.
        zeile(200, "fuehrungszeitraum_kurz_mit_endzeit", "15.03.2015, 23:00-16.03.2015, 01:00");
        zeile(200, "dauer_in_min", "120");
        zeile(200, "dauer_in_h", "2,00");
        zeile(200, "themenname", "Rundgang");
        zeile(200, "themenname_gekuerzt", "Rundgang");
        zeile(200, "gesamte_Teilnehmer", "8");
        zeile(200, "datum_1", " ");
        zeile(200, "ansprechpartner_name", "Roth");   // no contact key: the booking party
        zeile(200, "ansprechpartner_anrede_engl", "Mr.");
        zeile(200, "briefkopf", QStringList{"Herr", "Jan Roth", "Ring 1", "04109 Leipzig", ""}.join(CR));
        zeile(200, "rechnungsAdressebriefkopf", "");
        zeile(200, "Raum_Name", "");
        zeile(200, "anzahlgesplitteFuehrungen", "1 Führung");

        zeile(300, "anzahlgesplitteFuehrungen_Wert", "3");
        zeile(300, "anzahlgesplitteFuehrungen", "3 Führungen");
    }

    // Builds the whole list anew for each row and checks one field of it. Only tour 100 is given a
    // requested guide; 0 stands for none.
    void tourfelder()
    {
        QFETCH(int, fuehrung);
        QFETCH(QString, name);
        const QString gewaehlt = Formate.kurzesDatum;
        QVERIFY(Serienfelderbilden(fuehrung, QStringLiteral("fuehrungen"), fuehrung == 100 ? 5 : 0));
        // The short date format is shared by the whole program, so building the fields must leave
        // it as it was.
        QCOMPARE(Formate.kurzesDatum, gewaehlt);
        QTEST(wert(name), "wert");
    }

    // Groups whose row is missing leave their names out.
    void fehlendeGruppen_data()
    {
        QTest::addColumn<int>("fuehrung");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("da");
        QTest::newRow("angefragter Guide 0") << 200 << "angefragterGuide_Name" << false;
        QTest::newRow("kein gebuchter Guide") << 200 << "guide_stundensatzdauer" << false;
        QTest::newRow("keine Webanfrage") << 200 << "Web_datum" << false;
        QTest::newRow("kein Unterthema") << 200 << "subthema_titel" << false;
        QTest::newRow("keine Herkunft") << 200 << "herkunft_Name" << false;
        QTest::newRow("Ansprechpartner fehlt") << 300 << "ansprechpartner_email" << false;
        QTest::newRow("Ansprechpartner fehlt, Block ohne Kontakt") << 300 << "briefkopfzeile4" << true;
        QTest::newRow("Raumfelder immer") << 200 << "Raum_Bemerkungen" << true;
        QTest::newRow("Nummern ausgelassen") << 100 << "raumbelegungszaehler" << false;
        QTest::newRow("Schlüssel ausgelassen") << 100 << "zaehler" << false;
        QTest::newRow("Spalte der Gruppe mit _1") << 100 << "bemerkungen_1" << true;
    }

    // Checks only whether a name is present, not its value. It uses the other source name,
    // sqlfuehrungen, and passes no requested guide.
    void fehlendeGruppen()
    {
        QFETCH(int, fuehrung);
        QFETCH(QString, name);
        QVERIFY(Serienfelderbilden(fuehrung, QStringLiteral("sqlfuehrungen")));
        QTEST(hat(name), "da");
    }

    void reihenfolge()
    {
        QVERIFY(Serienfelderbilden(100, QString(), 5));
        const QStringList n = namen();
        QCOMPARE(n.first(), QStringLiteral("datum_1"));
        // Position 5 fits datum_1 to datum_5 standing ahead of preis_1, and position 40 fits eight
        // kinds of numbered field times five sets.
        QCOMPARE(n.at(5), QStringLiteral("preis_1"));
        QCOMPARE(n.at(40), QStringLiteral("aktueller_Nutzer"));
        // True only when both names exist and a comes first: a missing b has index -1, which no
        // valid index of a is less than.
        const auto vor = [&](const char *a, const char *b) {
            return n.indexOf(QString::fromLatin1(a)) >= 0 && n.indexOf(QString::fromLatin1(a)) < n.indexOf(QString::fromLatin1(b));
        };
        QVERIFY(vor("angefragterGuide_EMail", "von"));
        QVERIFY(vor("gesamtpreisspalte", "nutzer_Name"));
        QVERIFY(vor("nutzer_EMail", "Web_datum"));
        QVERIFY(vor("Web_gruppenherkunftland", "buchungsnr_Herkunft"));
        QVERIFY(vor("bis_zeit", "subthema_titel"));
        QVERIFY(vor("guide_stundensatzdauer", "Raumbelegung_Bemerkungen"));
        QCOMPARE(n.last(), QStringLiteral("Raum_Bemerkungen"));
        // The booking party's language column comes after the numbered set of the same name.
        QCOMPARE(wert("sprache_1"), QStringLiteral("Englisch"));
        // The group's own language is "polnisch", so reading "Englisch" shows that the numbered
        // field is found first, and the count shows that the second one is still in the list.
        QCOMPARE(n.count(QStringLiteral("sprache_1")), 2);
    }

    void nichtGefunden()
    {
        // Fills the list first, so that its being empty afterwards is the work of the failed call
        // and not its initial state.
        QVERIFY(Serienfelderbilden(100, QStringLiteral("fuehrungen")));
        QVERIFY(!Serienfelderbilden(999, QStringLiteral("fuehrungen")));
        QVERIFY(Serienfelder.isEmpty());
    }

    void ganzesVokabular()
    {
        QVERIFY(Serienfelderbilden(0, QStringLiteral("fuehrungen")));
        // Names are checked before values, because the loop over the values below would also pass
        // on an empty list.
        for (const char *name : {"datum_5", "ansprechpartner_anrede_engl", "angefragterGuide_EMail", "von", "sprache_1",
                                 "nutzer_EMail", "Web_datum", "buchungsnr_Herkunft", "subthema_ausgeblendet",
                                 "guide_IBAN", "Raum_Name", "briefkopf"})
            QVERIFY2(hat(QString::fromLatin1(name)), name);
        for (const TTupel &feld : Serienfelder)
            QVERIFY2(feld.wert.isEmpty(), qPrintable(feld.name));
    }

    void adressvariante()
    {
        datenbank->Gruppen->refresh();
        QVERIFY(datenbank->Gruppen->locate(QStringLiteral("zaehler"), 12));
        // Room fields of an address stay empty, whatever tour a list shows.
        Serienfelderbilden(Feldsatzaus(*datenbank->Gruppen, QStringLiteral("gruppen")));
        QCOMPARE(wert("name"), QStringLiteral("Roth"));
        QCOMPARE(wert("institution"), QStringLiteral("False"));
        QVERIFY(!hat("zaehler"));
        QCOMPARE(wert("briefkopf"), QStringList({"Herr", "Jan Roth", "Ring 1", "04109 Leipzig", ""}).join(CR));
        QCOMPARE(wert("briefkopfzeile2"), QStringLiteral("Jan Roth"));
        QCOMPARE(wert("nutzer_Name"), QStringLiteral("Berta Bauer"));
        QCOMPARE(wert("Raum_Name"), QString());
        // The computed tour names are absent for an address, whereas the room fields above are
        // present but empty.
        QVERIFY(!hat("fuehrungszeitraum_kurz"));
    }

    void adressblockDerTourliste()
    {
        // Loads the tour list for 15 March alone, so that SQLFuehrungen has tour 100 to stand on;
        // the address block is built from that current row.
        datenbank->Fuehrungenanzeigen(QDateTime(QDate(2015, 3, 15), {}), QDateTime(QDate(2015, 3, 15), {}), {}, false,
                                      false, false, {}, {}, {}, false, {}, {}, {}, {}, false, -1, true, false, false,
                                      {}, {}, {}, true, {}, false, 0, {});
        QVERIFY(datenbank->SQLFuehrungen->locate(QStringLiteral("zaehler"), 100));
        QString z1, block, z5, z4, z3, z2;
        // After the first line and the block, the remaining lines are handed over from the fifth
        // down to the second. The comparison below puts them back in ascending order.
        Adressblockbilden(QStringLiteral("sqlfuehrungen"), QStringLiteral("|"), z1, block, z5, z4, z3, z2);
        QCOMPARE(block, QStringLiteral("Stadtmuseum|Bildung und Vermittlung|Herr Dr. Meier|Frau Dr. Schulz|"
                                       "Hauptstr. 1|10115 Berlin|"));
        QCOMPARE(QStringList({z1, z2, z3, z4, z5}),
                 QStringList({"Stadtmuseum", "Bildung und Vermittlung", "Herr Dr. Meier", "Frau Dr. Schulz",
                              "Hauptstr. 1"}));
    }
};

// Starts without a GUI application, so tests that need widgets or menus cannot go into this
// program.
QTEST_GUILESS_MAIN(TestSerienfelder)
#include "tst_serienfelder.moc"
