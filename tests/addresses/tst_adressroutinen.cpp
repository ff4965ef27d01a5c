// The address routines on both engines: postcodes, the defaults of new
// addresses and contacts, permissions, duplicates, the display columns,
// deleting an address with everything that points at it, the billing
// address and the display name.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "addresses/Adressroutinen.h"
#include "app/Programmstart.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Tools.h"

#include <QtTest>

// The routines are called directly, without windows, on rows that each test writes by SQL; results
// are checked in the database, in the shared tables of `datenbank` and in the questions and
// messages the SkriptAntwortgeber records. initTestCase fills the postcodes and categories once,
// builds the data module and fixes the clock. SQL writes bypass the shared tables, so tests
// refresh them, often through aufGruppe, before a routine relies on their current record.
// loeschfixtur and verweise belong together: one builds an address with its dependants, the other
// counts what still points at it.
class TestAdressroutinen : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Built after the connection is set up and released in cleanupTestCase while m_db still
    // exists.
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    qint64 anzahl(const QString &anweisung, const QVariantList &werte = {}) { return wert(anweisung, werte).toLongLong(); }

    // Puts the shared address table on one record, which is what routines working on the current
    // address start from. The refresh comes first, since rows inserted by SQL may not be in the
    // table yet. A failed locate leaves just this helper; the calling test goes on, though it is
    // marked as failed.
    void aufGruppe(int zaehler)
    {
        datenbank->Gruppen->setIndexFieldNames("zaehler");
        datenbank->Gruppen->refresh();
        QVERIFY(datenbank->Gruppen->locate("zaehler", zaehler));
    }

    // Address 1 with its dependants; address 2 a second institution, 3 a contact of 1.
    void loeschfixtur(int touren, bool raumbuchungen)
    {
        // Starts from empty tables, so the counts in the delete tests are exact and no earlier
        // history entry is counted.
        m_db->leeren({"gruppen", "fuehrungen", "raumbelegungen", "gruppennrkategorienr", "gruppennrverteilerprionr",
                      "gruppenbrechtigungen", "gruppenrechnungsadressen", "nutzerhistorie"});
        // Address 1 gets its namespalte here by hand because that text appears in the delete
        // question and in the history entry.
        sql("insert into gruppen (zaehler, name, organisation, namespalte, institution) values "
            "(1, 'Meier', 'Schule am See', 'Meier, Eva', 1), (2, 'Kurz', 'Verein', '', 1), (3, 'Lang', '', '', 0)");
        sql("update gruppen set ansprechpartnervon = 1 where zaehler = 3");
        // One tour per day from 4 May 2026 at 10:30, so three tours lie on 4, 5 and 6 May. The
        // first date is the one quoted when a single tour exists.
        for (int i = 0; i < touren; ++i)
            sql("insert into fuehrungen (von, gruppennr, ansprechpartnernr, ansprechpartner) values (?, 1, 3, 'Lang')",
                {QDateTime(QDate(2026, 5, 4 + i), QTime(10, 30))});
        // A tour of address 2 naming 1 as its contact.
        sql("insert into fuehrungen (zaehler, von, gruppennr, ansprechpartnernr, ansprechpartner) "
            "values (90, ?, 2, 1, 'Meier')", {QDateTime(QDate(2026, 6, 1), QTime(9, 0))});
        // The same two cases as for the tours: a booking that belongs to address 1, and one of
        // address 2 that merely names 1 as its contact.
        if (raumbuchungen) {
            sql("insert into raumbelegungen (von, gruppennr, ansprechpartnernr, ansprechpartner) values (?, 1, 3, 'Lang')",
                {QDateTime(QDate(2026, 7, 1), QTime(14, 0))});
            sql("insert into raumbelegungen (zaehler, von, gruppennr, ansprechpartnernr, ansprechpartner) "
                "values (91, ?, 2, 1, 'Meier')", {QDateTime(QDate(2026, 7, 2), QTime(14, 0))});
        }
        // Address 2 has a category too, which must still be there after address 1 is deleted.
        sql("insert into gruppennrkategorienr (gruppennr, kategorienr) values (1, 1), (2, 1)");
        sql("insert into gruppennrverteilerprionr (gruppennr, verteilerprionr) values (1, 1)");
        sql("insert into gruppenbrechtigungen (gruppennr, nutzernr) values (1, 7)");
        sql("insert into gruppenrechnungsadressen (gruppe, name) values (1, 'Kasse')");
        // The tours and bookings went in past these shared tables, which therefore have to reread.
        datenbank->Fuehrungen->refresh();
        datenbank->Raumbelegungen->refresh();
    }

    // Rows anywhere that still name address 1.
    qint64 verweise()
    {
        // A row counts once per table even if both columns name address 1. With three tours and
        // room bookings the sum is 12: 2 addresses, 4 tours, 2 bookings and 1 row in each of the
        // four remaining tables. A complete delete brings it to 0; a refused or failed one must
        // leave it as it was. The history is left out because it is meant to keep naming the
        // deleted address.
        return anzahl("select count(*) from gruppen where zaehler = 1 or ansprechpartnervon = 1")
               + anzahl("select count(*) from fuehrungen where gruppennr = 1 or ansprechpartnernr = 1")
               + anzahl("select count(*) from raumbelegungen where gruppennr = 1 or ansprechpartnernr = 1")
               + anzahl("select count(*) from gruppennrkategorienr where gruppennr = 1")
               + anzahl("select count(*) from gruppennrverteilerprionr where gruppennr = 1")
               + anzahl("select count(*) from gruppenbrechtigungen where gruppennr = 1")
               + anzahl("select count(*) from gruppenrechnungsadressen where gruppe = 1");
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        // Each row serves a case: Berlin has no state, two states are spelled with "ue", 14467 has
        // two towns, and 'Freistaat' is not the name of a federal state. No test empties this
        // table.
        sql("insert into plz (postleitzahl, ortsname, bundesland) values ('10115', 'Berlin', ''), "
            "('99084', 'Erfurt', 'Thueringen'), ('70173', 'Stuttgart', 'Baden-Wuerttemberg'), "
            "('14467', 'Potsdam', 'Brandenburg'), ('14467', 'Babelsberg', 'Brandenburg'), "
            "('01067', 'Dresden', 'Freistaat')");
        // Key 9 is left out on purpose; displayColumns links an address to it as a category that
        // no longer exists.
        sql("insert into kategorien (zaehler, kategorie) values (1, 'Schule'), (2, 'Presse'), (5, 'Verein')");
        Globalkonfig = TKonfig();
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
        Datenmodulstartschritte();   // as the program's start does: the federal states are there
        // These settings are made once and not renewed before each test, so a test that changes
        // one of them has to put it back or set what it needs itself.
        Globalkonfig.Benutzernr = 7;
        Globalkonfig.vollstaendigerbenutzername = "Eva Kurz";
        Globalkonfig.BenutzerHerkunft = "Nord";
        Globalkonfig.default_zahlungsart = "bar";
        // Lets newAddressDefaults compare the stored creation time with Jetzt() for equality.
        setzeUhr(QDateTime(QDate(2026, 12, 17), QTime(10, 15)));
    }

    void cleanupTestCase()
    {
        m_modul.reset();
        setzeUhr({});
    }

    // Just the answers are renewed. Table contents and Globalkonfig carry over from test to test,
    // so a test that needs certain rows empties and fills its tables first.
    void init() { m_antworten = std::make_unique<SkriptAntwortgeber>(); }
    void cleanup() { m_antworten.reset(); }

    void postcodes_data()
    {
        QTest::addColumn<QString>("plz");
        QTest::addColumn<QString>("ortsname");
        QTest::addColumn<QString>("ort");
        QTest::addColumn<QString>("land");
        // The postcode row has no state, so "Berlin" has to come from the name of the town.
        QTest::newRow("Berlin ohne Land") << "10115" << "Berlin" << "Berlin" << "Berlin";
        // The table says 'Thueringen'; the result must be in the spelling of the federal states
        // list.
        QTest::newRow("Thüringen") << "99084" << "" << "Erfurt" << "Thüringen";
        QTest::newRow("Baden-Württemberg") << "70173" << "" << "Stuttgart" << "Baden-Württemberg";
        QTest::newRow("zwei Orte: der erste") << "14467" << "" << "Potsdam" << "Brandenburg";
        QTest::newRow("unbekannt") << "99999" << "" << "" << "";
        // With an unknown postcode the name of the town alone still yields Berlin, whatever its
        // upper and lower case.
        QTest::newRow("unbekannt, Ort Berlin") << "99999" << "BERLIN" << "" << "Berlin";
        // "1011" is the beginning of the stored "10115", so this row fails as soon as the search
        // accepts prefixes.
        QTest::newRow("nur exakt") << "1011" << "" << "" << "";
    }

    void postcodes()
    {
        QFETCH(QString, plz);
        QFETCH(QString, ortsname);
        QFETCH(QString, ort);
        QFETCH(QString, land);
        QCOMPARE(Ortzurpostleitzahl(plz), ort);
        // Rows without their own town name pass the town just expected for the postcode: for 99084
        // the second argument is "Erfurt".
        QCOMPARE(Bundeslandzurpostleitzahl(plz, ortsname.isEmpty() ? ort : ortsname), land);
    }

    void placeAndStateIntoTheAddress_data()
    {
        QTest::addColumn<QString>("plz");
        QTest::addColumn<QStringList>("orte");
        QTest::addColumn<QString>("ort");
        QTest::addColumn<QString>("land");
        QTest::addColumn<QString>("staat");
        QTest::newRow("zwei Orte") << "14467" << QStringList{"Potsdam", "Babelsberg"} << "Potsdam" << "Brandenburg"
                                   << "Deutschland";
        QTest::newRow("Schreibweise der Liste") << "99084" << QStringList{"Erfurt"} << "Erfurt" << "Thüringen"
                                                << "Deutschland";
        // 'Freistaat' is written as it stands in the table, but since it is not a known federal
        // state, staat keeps the 'Schweiz' of the fixture and is not set to "Deutschland".
        QTest::newRow("kein Bundesland der Liste") << "01067" << QStringList{"Dresden"} << "Dresden" << "Freistaat"
                                                   << "Schweiz";
        // The address keeps all three old values, yet the list of towns on offer is still emptied.
        QTest::newRow("unbekannt: nichts geändert") << "99999" << QStringList{} << "Altort" << "Altland" << "Schweiz";
    }

    void placeAndStateIntoTheAddress()
    {
        QFETCH(QString, plz);
        QFETCH(QStringList, orte);
        QFETCH(QString, ort);
        QFETCH(QString, land);
        QFETCH(QString, staat);
        m_db->leeren({"gruppen"});
        // The old values differ from every expected new one, so it shows whether a field was
        // written or left alone.
        sql("insert into gruppen (zaehler, name, ort, land, staat) values (1, 'Meier', 'Altort', 'Altland', 'Schweiz')");
        aufGruppe(1);
        datenbank->Gruppen->edit();
        datenbank->Gruppen->setValue("name", "Meyer");   // a pending edit is saved first
        // Starts with an entry so that the check can tell a replaced list from one that was added
        // to.
        QStringList angeboten{"alt"};
        Ortundbundeslandsetzen(datenbank->Gruppen, plz, &angeboten, "ort", "land", "staat");
        QCOMPARE(angeboten, orte);
        // The routine has to leave the table out of edit mode, with its own changes posted as
        // well; the checks below therefore read the database and not the table.
        QCOMPARE(datenbank->Gruppen->state(), Zustand::Anzeigen);
        QCOMPARE(wert("select name from gruppen where zaehler = 1").toString(), QString("Meyer"));
        QCOMPARE(wert("select ort from gruppen where zaehler = 1").toString(), ort);
        QCOMPARE(wert("select land from gruppen where zaehler = 1").toString(), land);
        QCOMPARE(wert("select staat from gruppen where zaehler = 1").toString(), staat);
    }

    void newAddressDefaults_data()
    {
        QTest::addColumn<QString>("einrichtung");
        QTest::addColumn<bool>("ausBuchung");
        QTest::addColumn<bool>("telefonvorgabe");
        QTest::newRow("Buchung") << "Tessenau" << true << true;
        QTest::newRow("Adressliste") << "Tessenau" << false << false;
        // Same switches as the first row, so what differs in the result comes from the Einrichtung
        // entry alone.
        QTest::newRow("Korvenhaus") << "Korvenhaus" << true << true;
    }

    void newAddressDefaults()
    {
        QFETCH(QString, einrichtung);
        QFETCH(bool, ausBuchung);
        QFETCH(bool, telefonvorgabe);
        // The routine's outcome depends on this entry in the configuration file, not just on
        // Globalkonfig. The entry stays in the file after the test.
        IniDatei(Konfigurationsdatei()).writeString("global", "Einrichtung", einrichtung);
        Globalkonfig.Fuherung4930inTeleintragen = telefonvorgabe;
        datenbank->Gruppen->setIndexFieldNames("zaehler");
        // Narrows the table to key 1. The new record would lie outside this range, so the routine
        // has to lift it, or the table could not stand on the record afterwards.
        datenbank->Gruppen->setRange({1}, {1});
        const int neu = Gruppenvorbelegen(ausBuchung);
        QVERIFY(neu > 0);
        QVERIFY(!datenbank->Gruppen->hasRange());
        // The returned key and the current record must agree, because callers go on working with
        // the shared table.
        QCOMPARE(datenbank->Gruppen->value("zaehler").toInt(), neu);
        // Disabled controls must be enabled again by the end, otherwise the bound fields would
        // stop following the table.
        QVERIFY(!datenbank->Gruppen->controlsDisabled());
        Tabelle *g = datenbank->Gruppen;
        QCOMPARE(g->value("angelegtvonnutzernr").toInt(), 7);
        QCOMPARE(g->fieldByName("angelegtam").asDateTime(), Jetzt());
        QCOMPARE(g->value("letzteaenderungvon").toString(), QString("Eva Kurz"));
        QVERIFY(g->fieldByName("institution").asBoolean());
        QCOMPARE(g->value("zahlungsart").toString(), QString("bar"));
        // The prefix ends in a space, so a number can be typed directly behind it.
        QCOMPARE(g->value("telefon").toString(), telefonvorgabe ? QString("+49 30 ") : QString());
        const bool korvenhaus = einrichtung == "Korvenhaus";
        QCOMPARE(g->value("herkunft").toString(), korvenhaus ? QString() : QString("Nord"));
        QCOMPARE(g->value("staatdienst").toString(), korvenhaus ? QString() : QString("Deutschland"));
        QCOMPARE(g->value("auswebabfrage").isNull(), false);   // database default where unset
        // True for the first row alone: the second does not come from a booking, and the third
        // does but belongs to "Korvenhaus".
        QCOMPARE(g->fieldByName("auswebabfrage").asBoolean(), !korvenhaus && ausBuchung);
        QVERIFY(!g->fieldByName("webimport").asBoolean());   // made here: shown without "auch Webdaten"
    }

    void newContactDefaults()
    {
        // The last row of newAddressDefaults leaves "Korvenhaus" in the file, so the entry is
        // written again before the origin is checked.
        IniDatei(Konfigurationsdatei()).writeString("global", "Einrichtung", "Tessenau");
        // The key is merely stored as the link to the address; this test adds no address 42.
        const int neu = Ansprechpartnervorbelegen(42);
        Tabelle *k = datenbank->GruppenAnsprechpartnerTable;
        QCOMPARE(k->value("zaehler").toInt(), neu);
        QCOMPARE(k->value("ansprechpartnervon").toInt(), 42);
        QCOMPARE(k->value("anrede").toString(), QString("Frau"));
        QVERIFY(!k->fieldByName("institution").asBoolean());
        QVERIFY(!k->fieldByName("auswebabfrage").asBoolean());   // made here: shown without "auch Webdaten"
        QVERIFY(!k->fieldByName("webimport").asBoolean());
        QCOMPARE(k->value("herkunft").toString(), QString("Nord"));
        QVERIFY(k->value("staat").toString().isEmpty());
        // Unlike a new address, a new contact does not get the user's name as last editor.
        QVERIFY(k->value("letzteaenderungvon").toString().isEmpty());
    }

    void permissions_data()
    {
        QTest::addColumn<QList<int>>("nutzer");
        QTest::addColumn<bool>("erlaubt");
        // An address without permission rows is open to everyone; the first row added for it
        // restricts it to the users named.
        QTest::newRow("keine Zeilen: alle") << QList<int>{} << true;
        QTest::newRow("nur andere") << QList<int>{3, 4} << false;
        QTest::newRow("auch ich") << QList<int>{3, 7} << true;
    }

    void permissions()
    {
        QFETCH(QList<int>, nutzer);
        QFETCH(bool, erlaubt);
        m_db->leeren({"gruppenbrechtigungen"});
        // Names the signed-in user 7, so a check that forgot to compare the address would wrongly
        // allow the case with users 3 and 4.
        sql("insert into gruppenbrechtigungen (gruppennr, nutzernr) values (2, 7)");   // another address
        for (int n : nutzer)
            sql("insert into gruppenbrechtigungen (gruppennr, nutzernr) values (1, ?)", {n});
        Globalkonfig.superuser = true;   // no exception for a superuser
        QCOMPARE(Gruppenberechtigungpruefen(1), erlaubt);
        // Put back because init does not renew Globalkonfig and later tests would otherwise run as
        // a superuser.
        Globalkonfig.superuser = false;
    }

    void duplicates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("strasse");
        QTest::addColumn<int>("eigener");
        QTest::addColumn<QString>("organisation");
        QTest::addColumn<bool>("dublette");
        // Case, hyphen, space and the two spellings of "ß" do not count in a street:
        // "hauptstrasse1" matches 'Haupt-Straße 1'.
        QTest::newRow("Schreibweise der Straße") << "Meier" << "hauptstrasse1" << 0 << "Schule" << true;
        QTest::newRow("Name ohne Groß/klein") << "MEIER" << "Haupt-Straße 1" << 0 << "Schule" << true;
        QTest::newRow("andere Organisation") << "Meier" << "Hauptstraße 1" << 0 << "Verein" << false;
        // The organisation, unlike name and street, is compared with its case: "schule" is not
        // 'Schule'.
        QTest::newRow("Organisation mit Groß/klein") << "Meier" << "Hauptstraße 1" << 0 << "schule" << false;
        // With its own key passed as `eigener`, a record is not reported as a duplicate of itself;
        // the key 0 used elsewhere excludes none of the stored rows.
        QTest::newRow("der Datensatz selbst") << "Meier" << "Hauptstraße 1" << 1 << "Schule" << false;
        // Record 2 has an empty private street, so the match comes from strassedienst.
        QTest::newRow("Dienststraße, leere Organisation") << "Kurz" << "Am Hang 3" << 0 << "" << true;
        // Record 3 has no street at all, so null and an empty text count as equal here.
        QTest::newRow("zwei leere Straßen") << "Lang" << "" << 0 << "" << true;
        // The name has to match as a whole; "Meier" at its beginning is not enough.
        QTest::newRow("anderer Name") << "Meierhof" << "Hauptstraße 1" << 0 << "Schule" << false;
        // Without a name the organisation and the street decide. Record 4 stores null and record 5
        // an empty text as the name, and both have to be found with "".
        QTest::newRow("Institution ohne Name (NULL)")
            << "" << "Lindenallee 12" << 0 << "Gymnasium am Lindenhof" << true;
        QTest::newRow("Institution mit leerem Namen") << "" << "Ufer 2" << 0 << "Museum" << true;
        QTest::newRow("andere Institution") << "" << "Lindenallee 12" << 0 << "Realschule" << false;
        // Null in organisation equals the empty text passed in, just as it does for the name.
        QTest::newRow("Organisation NULL") << "Berg" << "Weg 5" << 0 << "" << true;
    }

    void duplicates()
    {
        QFETCH(QString, name);
        QFETCH(QString, strasse);
        QFETCH(int, eigener);
        QFETCH(QString, organisation);
        QFETCH(bool, dublette);
        m_db->leeren({"gruppen"});
        sql("insert into gruppen (zaehler, name, strasse, organisation) values (1, 'Meier', 'Haupt-Straße 1', 'Schule')");
        sql("insert into gruppen (zaehler, name, strasse, strassedienst) values (2, 'Kurz', '', 'am hang 3')");
        sql("insert into gruppen (zaehler, name) values (3, 'Lang')");
        sql("insert into gruppen (zaehler, name, strasse, organisation, institution) "
            "values (4, null, 'Lindenallee 12', 'Gymnasium am Lindenhof', 1), (5, '', 'Ufer 2', 'Museum', 1), "
            "(6, 'Berg', 'Weg 5', null, 0)");
        QCOMPARE(Dublettepruefen(name, strasse, eigener, organisation), dublette);
    }

    void displayColumns_data()
    {
        QTest::addColumn<QVariantMap>("felder");
        QTest::addColumn<QString>("spalte");
        QTest::addColumn<QString>("erwartet");
        // The parts of a display column are separated by a carriage return alone, so the expected
        // texts are built from it and not from a newline.
        const QString cr(QChar(13));
        QTest::newRow("Person") << QVariantMap{{"name", "Meier"}, {"vorname", "Eva"}} << "namespalte" << "Meier, Eva";
        QTest::newRow("Person ohne Vorname") << QVariantMap{{"name", "Meier"}} << "namespalte" << "Meier";
        QTest::newRow("Ansprechpartner mit Position")
            << QVariantMap{{"organisation", "Schule"}, {"name", "Meier"}, {"vorname", "Eva"}, {"position", "Leitung"}}
            << "namespalte" << "Meier, Eva (Leitung)";
        // The name line is empty but its separator stays, so the text starts with a carriage
        // return. A position displaces the department, which appears just when there is no
        // position.
        QTest::newRow("Organisation, nur Position")
            << QVariantMap{{"organisation", "Schule"}, {"position", "Leitung"}, {"abteilung", "Verwaltung"}}
            << "namespalte" << cr + "Leitung";
        QTest::newRow("Organisation, nur Abteilung")
            << QVariantMap{{"organisation", "Schule"}, {"abteilung", "Verwaltung"}} << "namespalte" << cr + "Verwaltung";
        // With neither person, position nor department the column stays fully empty, without the
        // leading separator.
        QTest::newRow("Organisation allein") << QVariantMap{{"organisation", "Schule"}} << "namespalte" << "";
        QTest::newRow("Dienstadresse voll")
            << QVariantMap{{"strassedienst", "Weg 1"}, {"plzdienst", "10115"}, {"ortdienst", "Berlin"},
                           {"landdienst", "Berlin"}, {"staatdienst", "Deutschland"}}
            << "adressedienstspalte" << "Weg 1" + cr + "10115 Berlin" + cr + "Berlin, Deutschland";
        // The missing street leaves its separator behind, while the missing state leaves nothing:
        // the country then follows the town after a comma on the same line.
        QTest::newRow("Dienstadresse ohne Straße, ohne Land")
            << QVariantMap{{"plzdienst", "10115"}, {"ortdienst", "Berlin"}, {"staatdienst", "Deutschland"}}
            << "adressedienstspalte" << cr + "10115 Berlin, Deutschland";
        // A country by itself does not count as an address.
        QTest::newRow("nur Staat: leer") << QVariantMap{{"staat", "Deutschland"}} << "adresseprivatspalte" << "";
        QTest::newRow("Privatadresse ohne Ort")
            << QVariantMap{{"strasse", "Weg 2"}, {"plz", "10115"}} << "adresseprivatspalte" << "Weg 2";
        // The column has three fixed places, so a private number alone stands behind two
        // separators and can still be told apart by its position.
        QTest::newRow("nur privates Telefon") << QVariantMap{{"telefon", "+49 30 1"}} << "telefonspalte"
                                              << cr + cr + "+49 30 1";
        // tel2dienst wins over teldienst, the mobile number takes the second place, and the empty
        // third place leaves a trailing separator.
        QTest::newRow("Durchwahl vor Dienstnummer")
            << QVariantMap{{"teldienst", "1"}, {"tel2dienst", "2"}, {"handy", "3"}} << "telefonspalte" << "2" + cr + "3" + cr;
        QTest::newRow("Mail") << QVariantMap{{"homepagedienst", "h"}, {"email1dienst", "d"}, {"email", "p"}}
                              << "mailspalte" << "h" + cr + "d" + cr + "p";
        // The links are stored as 5, 9, 1 in displayColumns. The result follows the keys, so 1
        // 'Schule' comes before 5 'Verein', and 9 drops out without leaving an empty line.
        QTest::newRow("Kategorien, gelöschte übersprungen")
            << QVariantMap{} << "kategoriespalte" << "Schule" + cr + "Verein";
        QTest::newRow("Briefkopf Institution")
            << QVariantMap{{"institution", true}, {"organisation", "Schule"}, {"strassedienst", "Weg 1"},
                           {"plzdienst", "10115"}, {"ortdienst", "Berlin"}}
            << "briefkopfspalte" << "Schule" + cr + "Weg 1" + cr + "10115 Berlin" + cr;
        // 150 letters and the two characters ", " make 152, which leaves room for 103 of the 120
        // letters of the first name.
        QTest::newRow("auf 255 gekürzt") << QVariantMap{{"name", QString(150, 'a')}, {"vorname", QString(120, 'b')}}
                                         << "namespalte" << QString(150, 'a') + ", " + QString(103, 'b');
    }

    void displayColumns()
    {
        QFETCH(QVariantMap, felder);
        QFETCH(QString, spalte);
        QFETCH(QString, erwartet);
        m_db->leeren({"gruppen", "gruppennrkategorienr"});
        // The old text 'alt' in namespalte makes an expected empty result meaningful: the column
        // must have been rewritten.
        sql("insert into gruppen (zaehler, name, namespalte) values (1, 'x', 'alt')");
        // Categories 5 and 1 (key order), 9 no longer exists.
        sql("insert into gruppennrkategorienr (gruppennr, kategorienr) values (1, 5), (1, 9), (1, 1), (2, 2)");
        aufGruppe(1);
        datenbank->Gruppen->edit();
        // Removes the 'x' that the insert gave the record, so rows without a name really test a
        // missing name; a row that has one sets it again in the loop.
        datenbank->Gruppen->setValue("name", QVariant());
        for (auto it = felder.cbegin(); it != felder.cend(); ++it)
            datenbank->Gruppen->setValue(it.key(), it.value());
        // The fields are posted first, so the columns are computed from a saved record. The
        // routine must then leave the table in browse mode again.
        datenbank->Gruppen->post();
        Adressspaltenaktualisieren();
        QCOMPARE(datenbank->Gruppen->state(), Zustand::Anzeigen);
        // A column name cannot be bound as a parameter, so it is put into the statement text; the
        // names come from the data rows above.
        QCOMPARE(wert(QString("select %1 from gruppen where zaehler = 1").arg(spalte)).toString(), erwartet);
    }

    void deleteAnswers_data()
    {
        QTest::addColumn<int>("touren");
        QTest::addColumn<bool>("raumbuchungen");
        QTest::addColumn<QList<bool>>("antworten");
        QTest::addColumn<QString>("zweiteFrage");
        QTest::addColumn<bool>("geloescht");
        const QString frage = "Zur gewählten Gruppe %1\nSoll die Gruppe trotzdem gelöscht werden?";
        // Room bookings exist here too, but the question mentions the tour alone: tours take
        // precedence.
        QTest::newRow("eine Führung") << 1 << true << QList<bool>{true, true}
                                      << frage.arg("existiert ein Angebot am 04.05.2026 10:30:00.") << true;
        // The count covers tours that belong to address 1. Tour 90, which names it as contact,
        // would make four and is not counted.
        QTest::newRow("drei Führungen") << 3 << false << QList<bool>{true, true}
                                        << frage.arg("existieren 3 Angebote.") << true;
        // Without tours of its own the address is asked about by its room booking. Tour 90 still
        // exists here but does not turn this into a question about tours.
        QTest::newRow("nur Raumbuchungen") << 0 << true << QList<bool>{true, true}
                                           << frage.arg("existiert eine Raumbuchung am 01.07.2026 14:00:00.") << true;
        // Categories, permissions and a billing address still hang on the address; these go
        // without a second question.
        QTest::newRow("nichts hängt daran") << 0 << false << QList<bool>{true} << QString() << true;
        QTest::newRow("erste Frage Nein") << 3 << true << QList<bool>{false} << QString() << false;
        QTest::newRow("zweite Frage Nein") << 3 << true << QList<bool>{true, false}
                                           << frage.arg("existieren 3 Angebote.") << false;
    }

    void deleteAnswers()
    {
        QFETCH(int, touren);
        QFETCH(bool, raumbuchungen);
        QFETCH(QList<bool>, antworten);
        QFETCH(QString, zweiteFrage);
        QFETCH(bool, geloescht);
        loeschfixtur(touren, raumbuchungen);
        // The cursors are placed on records other than the one to be deleted, so the end of the
        // test can show that the routine brings them back.
        aufGruppe(2);
        datenbank->Fuehrungen->setIndexFieldNames("zaehler");
        QVERIFY(datenbank->Fuehrungen->locate("zaehler", 90));
        const qint64 vorher = verweise();
        // The answers are used up in the order of the questions, so their number is also the
        // number of questions expected.
        m_antworten->antworten = antworten;
        QCOMPARE(Gruppeloeschen(1), geloescht);
        QCOMPARE(m_antworten->fragen.value(0), QString("Gruppendatensatz \"Meier, Eva\" wirklich löschen?"));
        // value(1) gives an empty text when there was no second question, which matches the empty
        // expectation; the size check below rules out further ones.
        QCOMPARE(m_antworten->fragen.value(1), zweiteFrage);
        QCOMPARE(m_antworten->fragen.size(), antworten.size());
        if (geloescht) {
            QCOMPARE(verweise(), 0);
            // Tours are kept and merely lose their link: with three tours of address 1 and tour 90
            // there must still be 4 rows.
            QCOMPARE(anzahl("select count(*) from fuehrungen"), touren + 1);
            // The contact survives the deleted institution as an address of its own, with the link
            // set to null.
            QCOMPARE(anzahl("select count(*) from gruppen where zaehler = 3 and ansprechpartnervon is null"), 1);
            QCOMPARE(wert("select gruppennr from fuehrungen where zaehler = 90").toInt(), 2);
            // The contact's name is stored in the tour as text beside the key, so it has to be
            // emptied along with it.
            QCOMPARE(wert("select ansprechpartner from fuehrungen where zaehler = 90").toString(), QString());
            QCOMPARE(anzahl("select count(*) from gruppennrkategorienr where gruppennr = 2"), 1);
            // The name goes into the history entry because it cannot be looked up once the address
            // is gone.
            QCOMPARE(anzahl("select count(*) from nutzerhistorie where vorgang = 'Datensatz gelöscht' "
                            "and datensatzzaehler = 1 and tabellenname = 'gruppen' and feldwert = 'Meier, Eva'"),
                     1);
        } else {
            // A "Nein" to either question must leave every link in place and write no history.
            QCOMPARE(verweise(), vorher);
            QCOMPARE(anzahl("select count(*) from nutzerhistorie"), 0);
        }
        // The shared cursors stay where they stood, with what the database now holds.
        QCOMPARE(datenbank->Gruppen->value("zaehler").toInt(), 2);
        QCOMPARE(datenbank->Fuehrungen->value("zaehler").toInt(), 90);
        // Shows that the cursor did more than keep its place: the table was reread, so after a
        // delete it sees the emptied contact key of tour 90.
        QCOMPARE(datenbank->Fuehrungen->value("ansprechpartnernr").isNull(), geloescht);
        QVERIFY(m_antworten->meldungen.isEmpty());
    }

    void deleteOfAMissingAddressAsksNothing()
    {
        loeschfixtur(0, false);
        // Key 77 is not in the fixture. The routine has to notice this before asking, since no
        // answers are prepared.
        QVERIFY(!Gruppeloeschen(77));
        QVERIFY(m_antworten->fragen.isEmpty());
    }

    void failedDeleteChangesNothing()
    {
        loeschfixtur(3, true);
        const qint64 vorher = verweise();
        // The last table of the delete is missing: everything before it is rolled back.
        sql("alter table gruppenrechnungsadressen rename to gruppenrechnungsadressen_weg");
        m_antworten->antworten = {true, true};
        // The result is kept and checked after the table has its name back, because a failed check
        // leaves the function at once and would leave the table renamed for later tests.
        const bool geloescht = Gruppeloeschen(1);
        sql("alter table gruppenrechnungsadressen_weg rename to gruppenrechnungsadressen");
        QVERIFY(!geloescht);
        QCOMPARE(verweise(), vorher);
        // The history entry has to be undone with the rest, or it would report a delete that did
        // not happen.
        QCOMPARE(anzahl("select count(*) from nutzerhistorie"), 0);
        QCOMPARE(m_antworten->meldungen.size(), 1);
        QVERIFY(m_antworten->meldungen.first().text.startsWith("Die Adresse konnte nicht gelöscht werden"));
    }

    void billingAddress_data()
    {
        QTest::addColumn<int>("gruppe");
        QTest::addColumn<bool>("gefunden");
        QTest::addColumn<QStringList>("werte");
        // The billing row wins over the address itself, whose own values 'a' to 'd' must not show
        // through.
        QTest::newRow("eigene Rechnungsadresse") << 1 << true
                                                 << QStringList{"Kasse", "Weg 9", "10115", "Berlin", "Herr", "100", "42"};
        // Bank details have no counterpart in the address, so they are overwritten with empty
        // texts and do not keep the "v" they started with.
        QTest::newRow("Adresse selbst") << 2 << true << QStringList{"Kurz", "Hof 1", "14467", "Potsdam", "Frau", "", ""};
        QTest::newRow("unbekannt") << 9 << false << QStringList{"v", "v", "v", "v", "v", "v", "v"};
        // Key 0 stands for no address and gives the same result as an unknown key.
        QTest::newRow("Schlüssel 0") << 0 << false << QStringList{"v", "v", "v", "v", "v", "v", "v"};
    }

    void billingAddress()
    {
        QFETCH(int, gruppe);
        QFETCH(bool, gefunden);
        QFETCH(QStringList, werte);
        m_db->leeren({"gruppen", "gruppenrechnungsadressen"});
        sql("insert into gruppen (zaehler, name, strasse, plz, ort, anrede) values (1, 'Meier', 'a', 'b', 'c', 'd'), "
            "(2, 'Kurz', 'Hof 1', '14467', 'Potsdam', 'Frau')");
        sql("insert into gruppenrechnungsadressen (gruppe, name, name2, strasse, plz, ort, anrede, blz, bankkontonr) "
            "values (1, 'Kasse', 'zwei', 'Weg 9', '10115', 'Berlin', 'Herr', '100', '42')");
        // Filled with "v" so that a failed search can be shown to leave the caller's values
        // untouched.
        Rechnungsadresse a{"v", "v", "v", "v", "v", "v", "v"};
        QCOMPARE(Rechnungsadresselesen(gruppe, a), gefunden);
        QCOMPARE((QStringList{a.name, a.strasse, a.plz, a.ort, a.anrede, a.blz, a.bankkontonr}), werte);
    }

    void billingRowIsMadeOnce()
    {
        m_db->leeren({"gruppenrechnungsadressen"});
        datenbank->GruppenRechnungsadressen->refresh();
        Rechnungsadresseanlegen(5);
        // The repeated call must find the row made by the first, and the following call with key 0
        // must not create one, which leaves a count of 1.
        Rechnungsadresseanlegen(5);
        Rechnungsadresseanlegen(0);
        QCOMPARE(anzahl("select count(*) from gruppenrechnungsadressen"), 1);
        // The shared table still stands on the row for address 5, even after the call with key 0.
        QCOMPARE(datenbank->GruppenRechnungsadressen->value("gruppe").toInt(), 5);
    }

    void displayName_data()
    {
        QTest::addColumn<int>("gruppe");
        QTest::addColumn<QString>("name");
        QTest::newRow("Institution") << 1 << "Schule am See";
        // This person has the organisation 'x', which must not appear: institution decides which
        // of the two names is used. The empty first name leaves no comma behind.
        QTest::newRow("Person ohne Vorname") << 2 << "Meier";
        QTest::newRow("Person") << 3 << "Lang, Max";
        QTest::newRow("unbekannt") << 9 << "";
    }

    void displayName()
    {
        QFETCH(int, gruppe);
        QFETCH(QString, name);
        m_db->leeren({"gruppen"});
        sql("insert into gruppen (zaehler, name, vorname, organisation, institution) values "
            "(1, 'Kurz', 'Eva', 'Schule am See', 1), (2, 'Meier', '', 'x', 0), (3, 'Lang', 'Max', '', 0)");
        datenbank->Gruppen->refresh();
        QCOMPARE(Gruppennamelesen(gruppe), name);
        // A successful lookup also moves the shared address table to the record found. For an
        // unknown key the position is left unchecked.
        if (!name.isEmpty())
            QCOMPARE(datenbank->Gruppen->value("zaehler").toInt(), gruppe);
    }

    void openingPositionsAndRestricts()
    {
        m_db->leeren({"gruppen", "gruppenbrechtigungen"});
        sql("insert into gruppen (zaehler, name, institution) values (1, 'A', 1), (2, 'B', 1)");
        sql("insert into gruppen (zaehler, name, ansprechpartnervon) values (3, 'K1', 2), (4, 'K2', 2), (5, 'K3', 1)");
        aufGruppe(1);
        Ansprechpartneroeffnen(2, false, {});
        QCOMPARE(datenbank->Gruppen->value("zaehler").toInt(), 2);
        // Contacts 3 and 4 belong to address 2 and contact 5 to address 1, so a count of 2 shows
        // that the contact table is restricted to the opened address.
        QCOMPARE(datenbank->GruppenAnsprechpartnerTable->recordCount(), 2);
        // From here on address 1 is reserved for user 3, while user 7 is signed in, so the next
        // opening has to be refused.
        sql("insert into gruppenbrechtigungen (gruppennr, nutzernr) values (1, 3)");
        Ansprechpartneroeffnen(1, true, {});
        QCOMPARE(m_antworten->texte(), QStringList{"Sie haben keine Berechtigung diesen Datensatz zu öffnen."});
        QCOMPARE(datenbank->Gruppen->value("zaehler").toInt(), 2);   // back on the row it stood on
    }
};

QTEST_MAIN(TestAdressroutinen)
#include "tst_adressroutinen.moc"
