// The tour list's commands over many tours on both engines: "mir zuordnen"
// (which rows allow it, a guide taking a tour, one taken meanwhile), the web
// importer's start, "stornieren", the country of the address copy,
// "Spalten aktualisieren", moving an address's tours to another address,
// deleting all listed tours with their addresses, and the rights they need.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "addresses/Gruppenliste2.h"
#include "common/Umgebung.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "tours/Fuehrungstools.h"
#include "tours/Fuehrungsverwaltung.h"
#include "tours/Massenoperationen.h"

#include <QDir>
#include <QFile>
#include <QToolButton>
#include <QtTest>

// Drives the bulk tour commands against a real test database and checks the outcome with direct
// SQL. Each test fills its tables from a fixture, scripts the user's answers in m_antworten, calls
// one command with a list of tour numbers, then compares rows, history entries, questions and
// messages. The database, the login and the guides are set up once and shared by all tests, while
// init() gives every test and every data row fresh answers and the same global settings. Lists
// often contain a missing or repeated number, which the commands must tolerate.
class TestMassenoperationen : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Created by logging in to m_db, so it must not outlive it; declared after m_db, it is also
    // destroyed before it.
    std::unique_ptr<TDatenbank> m_modul;
    // Stands in for the user: tests queue the Yes/No answers in it and read back the questions,
    // messages and started programs it recorded.
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        // Asks the database itself rather than a loaded data set, so a check sees what was really
        // stored.
        return m_db->verbindung().einzelwert(anweisung, werte);
    }

    // Tours 1 to 4: 1 without guide, 2 with the placeholder, 3 with guide 2
    // (cancelled, called off), 4 with the country copy missing.
    void touren()
    {
        // The history is emptied as well, so that a count of its rows covers only what the test
        // itself caused.
        m_db->leeren({"fuehrungen", "nutzerhistorie"});
        const QDateTime von(QDate(2026, 5, 4), QTime(10, 0));
        // Each row is one case for the country copy: tour 1 has neither country nor state, tour 2
        // already has a country that must survive, and only tour 4 has a state without a country.
        // The 'x' in tour 3 is a stale guide column that a recomputation has to replace.
        sql("insert into fuehrungen (zaehler, von, guidenr, storno, absage, gruppenland, gruppenbundesland, "
            "gebuchteguidesspalte) values "
            "(1, ?, null, 0, 0, '', '', ''), (2, ?, 3, 0, 0, 'Polen', 'Hessen', ''), (3, ?, 2, 1, 1, '', '', 'x'), "
            "(4, ?, 1, 0, 0, '', 'Bayern', '')",
            {von, von, von, von});
        // The rows were inserted by plain SQL past the shared data set, which has to reload before
        // the commands work with it.
        datenbank->Fuehrungen->refresh();
    }


    // Meant for count queries; a NULL result would come back as 0.
    qint64 anzahl(const QString &anweisung, const QVariantList &werte = {}) { return wert(anweisung, werte).toLongLong(); }

    // Addresses: 10 used only by listed tours (with contact 11), 20 also by
    // tour 9 that is not listed, 30 protected by a permission row, 40 the
    // target of a move. Tours 1 to 3 listed (1 with a room booking, 2 with a
    // web request of its own, 3 named by an offer row of request 61), 9 not.
    void adressfixtur()
    {
        // Every table that the deletion and move tests count is emptied here, because those tests
        // compare whole table counts.
        m_db->leeren({"fuehrungen", "gruppen", "raumbelegungen", "technik", "webbuchungsanfrage",
                      "webbuchungsanfrageangebote", "gruppenbrechtigungen", "guidefuehrungen", "nutzerhistorie"});
        sql("insert into gruppen (zaehler, name, institution) values (10, 'Schule', 1), (11, 'Kontakt', 0), "
            "(20, 'Verein', 1), (30, 'Geschützt', 1), (40, 'Ziel', 1)");
        // Makes 11 a contact of address 10, so the two are expected to be deleted together.
        sql("update gruppen set ansprechpartnervon = 10 where zaehler = 11");
        sql("insert into gruppenbrechtigungen (gruppennr, nutzernr) values (30, 99)");
        const QDateTime von(QDate(2026, 5, 4), QTime(10, 0));
        // Address 20 is named by tours 2 and 9. Deleting tours 1 to 3 therefore leaves it in use,
        // while address 10 loses its only tour.
        sql("insert into fuehrungen (zaehler, von, gruppennr, ansprechpartnernr, raumbelegungszaehler) values "
            "(1, ?, 10, 11, 70), (2, ?, 20, null, null), (3, ?, 30, null, null), (9, ?, 20, null, null)",
            {von, von, von, von});
        // Booking 70 belongs to tour 1 and must go with it. Booking 71 names only address 20 and
        // no tour, so it survives a deletion but has to follow a move of address 20.
        sql("insert into raumbelegungen (zaehler, von, gruppennr) values (70, ?, 10), (71, ?, 20)", {von, von});
        sql("insert into technik (raumbelegungsnr) values (70)");
        sql("insert into guidefuehrungen (fuehrung, guide) values (1, 1)");
        // Request 60 points at tour 2 directly. Request 61 has no tour of its own and can be found
        // only through its offer row for tour 3.
        sql("insert into webbuchungsanfrage (zaehler, id, fuehrungsnr, gruppennr) values (60, 'a', 2, 20), "
            "(61, 'b', null, 30)");
        // The last offer names no tour at all; it can be removed only by way of its request 61,
        // not by a tour number.
        sql("insert into webbuchungsanfrageangebote (webimportzaehler, webid, fuehrungsnr) values (60, 'a', 2), "
            "(61, 'b', 3), (61, 'b', null)");
        datenbank->Fuehrungen->refresh();
    }

private slots:
    // Runs once before all tests. The guides inserted here stay for the whole run, since no
    // fixture empties that table; guide 3 is the placeholder that init() configures.
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        sql("insert into guides (zaehler, name, vorname) values (1, 'Kurz', 'Eva'), (2, 'Lang', 'Max'), "
            "(3, 'noch niemand', '')");
        m_modul = m_db->anmelden();
    }

    // Ends the login while the test database still exists.
    void cleanupTestCase() { m_modul.reset(); }

    // Qt Test calls this before each test function and again for each data row. Tests change these
    // global settings without restoring them, so every value a test may alter has to be set here.
    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        Globalkonfig.nichtgebuchterGuide = "3";
        Globalkonfig.benutzerguidezaehler = 0;
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.vollstaendigerbenutzername = "Eva Kurz";
    }
    // Also runs after a failed check, so unused answers never reach the next row.
    void cleanup() { m_antworten.reset(); }

    // The placeholder is configured as the text "3", while a row may hold a number or a text with
    // a leading blank. All of these must count as the same guide, so a plain text comparison would
    // not do.
    void assignableRows_data()
    {
        QTest::addColumn<QVariant>("guidenr");
        QTest::addColumn<bool>("moeglich");
        QTest::newRow("leer") << QVariant() << true;
        QTest::newRow("Platzhalter") << QVariant(3) << true;
        QTest::newRow("Platzhalter als Text") << QVariant(" 3") << true;
        QTest::newRow("anderer Guide") << QVariant(2) << false;
    }

    void assignableRows()
    {
        QFETCH(QVariant, guidenr);
        QFETCH(bool, moeglich);
        QCOMPARE(Mirzuordnenmoeglich(guidenr), moeglich);
    }

    // Yes writes the guide, stamps, columns and history; a tour taken meanwhile stays as it is.
    void assignToMe()
    {
        touren();
        // The current user is now guide 1, the number that has to end up in guidenr.
        Globalkonfig.benutzerguidezaehler = 1;
        // First the No: the question is asked once, the call returns false and the placeholder 3
        // stays.
        m_antworten->antworten = {false};
        QVERIFY(!Fuehrungmirzuordnen(2));
        QCOMPARE(m_antworten->fragen, QStringList{"Angebot wirklich Eva Kurz zuordnen?\n"
                                                  "Dieser Vorgang kann von Ihnen nicht rückgängig gemacht werden!"});
        QCOMPARE(wert("select guidenr from fuehrungen where zaehler = 2").toInt(), 3);
        m_antworten->antworten = {true};
        QVERIFY(Fuehrungmirzuordnen(2));
        QCOMPARE(wert("select guidenr from fuehrungen where zaehler = 2").toInt(), 1);
        QCOMPARE(wert("select letzteaenderungvon from fuehrungen where zaehler = 2").toString(), "Eva Kurz");
        QVERIFY(wert("select gebuchteguidesspalte from fuehrungen where zaehler = 2").toString().contains("Kurz"));
        // Exactly one history row must record the change, with the old guide 3 and the new guide
        // 1.
        QCOMPARE(wert("select count(*) from nutzerhistorie where datensatzzaehler = 2 and feldname = 'guidenr' "
                      "and feldwert = '3' and neuerfeldwert = '1'")
                     .toInt(),
                 1);
        // Yes is queued again, so the refusal cannot come from a declined question: it is due to
        // tour 3 already having guide 2.
        m_antworten->antworten = {true};
        QVERIFY(!Fuehrungmirzuordnen(3));   // guide 2 took it meanwhile
        QCOMPARE(m_antworten->texte().last(), "Das Angebot ist inzwischen einem Guide zugeordnet.");
        QCOMPARE(wert("select guidenr from fuehrungen where zaehler = 3").toInt(), 2);
    }

    void startImporter_data()
    {
        QTest::addColumn<int>("art");   // 0 missing, 1 not executable, 2 present
        QTest::newRow("fehlt") << 0;
        QTest::newRow("nicht ausführbar") << 1;
        QTest::newRow("vorhanden") << 2;
    }

    // Puts a small script at the expected path, or none, and compares the result. Only a file that
    // exists and may be executed counts as found; the other two cases give the same message with
    // the path.
    void startImporter()
    {
        QFETCH(int, art);
        const QString pfad = Programmverzeichnis() + "XMLImport/xmlimport";
        // A failed check leaves the function before the removal at its end, so a file from an
        // earlier row could still be here and spoil the "fehlt" case.
        QFile::remove(pfad);
        if (art > 0) {
            QDir().mkpath(Programmverzeichnis() + "XMLImport");
            QFile datei(pfad);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write("#!/bin/sh\n");
            datei.close();
            // Both variants are readable and writable for the owner and differ only in the execute
            // permission, so that alone decides between the two rows.
            datei.setPermissions(art == 2 ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                          : QFile::ReadOwner | QFile::WriteOwner);
        }
        QCOMPARE(Webimportstarten(), art == 2);
        if (art == 2) {
            // The start is recorded by the answer object; one entry holding just the path means
            // one start without arguments.
            QCOMPARE(m_antworten->gestarteteProgramme, QList<QStringList>{{pfad}});
            QVERIFY(m_antworten->texte().isEmpty());
        } else {
            QVERIFY(m_antworten->gestarteteProgramme.isEmpty());
            QCOMPARE(m_antworten->texte(), QStringList{"Die XML-Schnittstelle wurde nicht gefunden.\nPfad: " + pfad});
        }
        QFile::remove(pfad);
    }

    // "stornieren": the placeholder (or none) on every tour, the flags kept, the guide column recomputed.
    void cancelGuides_data()
    {
        QTest::addColumn<QString>("platzhalter");
        QTest::newRow("Platzhalter gesetzt") << "3";
        QTest::newRow("kein Platzhalter") << "";
    }

    void cancelGuides()
    {
        QFETCH(QString, platzhalter);
        touren();
        // Replaces the "3" from init(). With an empty text there is no placeholder, and the guide
        // must become NULL instead.
        Globalkonfig.nichtgebuchterGuide = platzhalter;
        m_antworten->antworten = {true};
        // Tour 99 does not exist; the command has to pass over it and still report success.
        QVERIFY(Fuehrungenstornieren(nullptr, {1, 3, 99}));
        QCOMPARE(m_antworten->fragen, QStringList{"Sollen wirklich alle angezeigten Führungen storniert und somit auf "
                                                  "\"keinen Guide\" gebucht werden?"});
        for (const int tour : {1, 3}) {
            const QVariant guide = wert("select guidenr from fuehrungen where zaehler = ?", {tour});
            QCOMPARE(guide.isNull(), platzhalter.isEmpty());
            if (!platzhalter.isEmpty())
                QCOMPARE(guide.toInt(), 3);
        }
        // Tour 3 came in with both flags set to 1. Replacing its guide must not reset them.
        QCOMPARE(wert("select storno from fuehrungen where zaehler = 3").toInt(), 1);
        QCOMPARE(wert("select absage from fuehrungen where zaehler = 3").toInt(), 1);
        // Guide 2 is "Lang". The name would show up here if the column were computed before the
        // guide was replaced.
        QCOMPARE(wert("select gebuchteguidesspalte from fuehrungen where zaehler = 3").toString().contains("Lang"), false);
        QCOMPARE(wert("select guidenr from fuehrungen where zaehler = 4").toInt(), 1);   // not listed
    }

    // The country copy: only where it is empty and the state copy is not; then the columns.
    void countryAndColumns()
    {
        touren();
        sql("update fuehrungen set gebuchteguidesspalte = '' where zaehler = 4");
        // Runs without a question, unlike the cancelling of guides, so no answer is queued.
        QVERIFY(Gruppenlandsetzen(nullptr, {1, 2, 3, 4}));
        QVERIFY(m_antworten->fragen.isEmpty());
        QCOMPARE(wert("select gruppenland from fuehrungen where zaehler = 4").toString(), "Deutschland");
        QCOMPARE(wert("select gruppenland from fuehrungen where zaehler = 2").toString(), "Polen");
        QCOMPARE(wert("select coalesce(gruppenland, '') from fuehrungen where zaehler = 1").toString(), "");
        // The country command recomputes the derived columns too: the text emptied above is back,
        // with guide 1 of tour 4.
        QVERIFY(wert("select gebuchteguidesspalte from fuehrungen where zaehler = 4").toString().contains("Kurz"));

        // Empties the columns of all four tours, so that any value found afterwards was written by
        // the next call. Tour 1 is left out of the list and must keep its NULL price.
        sql("update fuehrungen set gebuchteguidesspalte = '', gesamtpreisspalte = null");
        QVERIFY(Fuehrungsspaltenaktualisierenfuer(nullptr, {3, 4}));
        QVERIFY(wert("select gebuchteguidesspalte from fuehrungen where zaehler = 3").toString().contains("Lang"));
        QVERIFY(!wert("select gesamtpreisspalte from fuehrungen where zaehler = 4").isNull());
        QVERIFY(wert("select gesamtpreisspalte from fuehrungen where zaehler = 1").isNull());
    }

    // "Spalten aktualisieren" over tours with several guides (one unknown),
    // each price rule, empty values and a list too long for its column: the
    // columns as the booking window computes them, "<br>" taken out of the
    // remarks, an unlisted tour left alone, no history row, no time stamp.
    void refreshColumnsOfManyTours_data()
    {
        // Both rows compare with the same expected table, which ties the set-based refresh to the
        // one working on a single current tour.
        QTest::addColumn<bool>("einzeln");
        QTest::newRow("alle angezeigten") << false;
        QTest::newRow("wie im Buchungsfenster") << true;
    }

    void refreshColumnsOfManyTours()
    {
        QFETCH(bool, einzeln);
        m_db->leeren({"fuehrungen", "guidefuehrungen", "themen", "nutzerhistorie"});
        // Left over if an earlier row failed before its own clean-up; without this the insert
        // below would meet the same number again.
        sql("delete from guides where zaehler = 4");
        sql("insert into guides (zaehler, name, vorname) values (4, ?, 'Anna')", {QString(50, QChar(u'ß'))});
        // Theme 1 multiplies by participants without a minimum, 2 and 4 multiply with a minimum of
        // 80 up to 10 or 2 persons, and 3 is a flat price with a minimum of 30.
        sql("insert into themen (zaehler, preismitteilnehmerzahlmul, mindestpreis, preisminbispersonen) values "
            "(1, 1, null, null), (2, 1, 80, 10), (3, 0, 30, null), (4, 1, 80, 2)");
        const QDateTime von(QDate(2026, 5, 4), QTime(10, 0));
        // A fixed old time stamp: any refresh that touched letzteaenderung would show in the
        // comparison further down.
        const QDateTime geaendert(QDate(2026, 1, 2), QTime(3, 4));
        // Guide 98 and theme 99 do not exist, and tour 15 has hardly any values. Tour 17 resembles
        // tour 11 but is never listed, so it shows whether the refresh reaches too far.
        sql("insert into fuehrungen (zaehler, von, letzteaenderung, guidenr, themennr, teilnehmerzahl, "
            "zuzahlendeteilnehmer, preis, gebuchteguidesspalte, gesamtpreisspalte, bemerkungen, bemerkungen2) values "
            "(11, ?, ?, 1, 1, 5, 0, 10, null, null, 'a<br>b<br>c', '<br>x'), "
            "(12, ?, ?, null, 2, 4, 3, 12.5, 'alt', 99, null, 'ohne'), "
            "(13, ?, ?, 98, 3, 1, null, 20, '', 30, '', null), "
            "(14, ?, ?, 2, 99, 2, 2, 7, null, null, null, null), "
            "(15, ?, ?, 3, null, null, null, null, 'noch niemand', 0, null, null), "
            "(16, ?, ?, 4, 4, 8, 0, 15, null, null, null, null), "
            "(17, ?, ?, 1, 1, 5, 0, 10, null, null, 'a<br>b', null)",
            {von, geaendert, von, geaendert, von, geaendert, von, geaendert, von, geaendert, von, geaendert, von,
             geaendert});
        // Further guides per tour: 99 is unknown and must be skipped. Guide 4 is entered four
        // times for tour 16, on top of being its main guide, to make the list too long.
        sql("insert into guidefuehrungen (fuehrung, guide) values (11, 3), (12, 99), (11, 2), (12, 1), (16, 4), "
            "(16, 4), (16, 4), (16, 4), (16, 2)");
        datenbank->Fuehrungen->refresh();

        if (einzeln) {
            for (const int tour : {11, 12, 13, 14, 15, 16}) {
                // The single refresh takes no tour number; it works on the tour that was just
                // located, so locating must come first and succeed.
                QVERIFY(Fuehrungaufsuchen(tour));
                Fuehrungsspaltenaktualisieren();
            }
        } else {
            // 88 does not exist and 11 is listed twice; neither may cause a message or change the
            // result.
            QVERIFY(Fuehrungsspaltenaktualisierenfuer(nullptr, {11, 12, 13, 14, 15, 16, 88, 11}));
        }
        QVERIFY(m_antworten->texte().isEmpty());
        const QString name(50, QChar(u'ß'));
        // The main guide appears with the full first name, further ones with an initial. That
        // makes 56 + 4 * 56 + 10 = 290 characters, cut to 255 below. Since "ß" takes two bytes in
        // UTF-8, a cut counted in bytes would give a shorter text.
        const QString lang = name + ", Anna" + QString(", " + name + ", A.").repeated(4) + ", Lang, M.";
        // Prices traced: tour 11 has 0 paying participants, so all 5 count, 5 * 10 = 50. Tour 12
        // gives 3 * 12.5 = 37.5, raised to the minimum 80. Tour 13 has the flat 20, raised to 30.
        // Tour 14 has an unknown theme and gets 0. Tour 16 gives 8 * 15 = 120. Inner "<br>" become
        // "\r", a leading one disappears.
        const struct
        {
            int tour;
            QString guides;
            double preis;
            QVariant bemerkungen, bemerkungen2;
        } erwartet[] = {
            {11, "Kurz, Eva, noch niemand, Lang, M.", 50, "a\rb\rc", "x"},
            {12, "Kurz, E.", 80, QVariant(), "ohne"},
            {13, "", 30, "", QVariant()},
            {14, "Lang, Max", 0, QVariant(), QVariant()},
            {15, "noch niemand", 0, QVariant(), QVariant()},
            {16, lang.left(255), 120, QVariant(), QVariant()},
        };
        for (const auto &e : erwartet) {
            QSqlQuery q = m_db->verbindung().ausfuehren(
                "select gebuchteguidesspalte, gesamtpreisspalte, bemerkungen, bemerkungen2, letzteaenderung "
                "from fuehrungen where zaehler = ?",
                {e.tour});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), e.guides);
            QCOMPARE(q.value(1).toDouble(), e.preis);
            // NULL and empty text both read as "", so the NULL state is compared separately: a
            // remark that was NULL must not turn into an empty text.
            QCOMPARE(q.value(2).isNull(), e.bemerkungen.isNull());
            QCOMPARE(q.value(2).toString(), e.bemerkungen.toString());
            QCOMPARE(q.value(3).isNull(), e.bemerkungen2.isNull());
            QCOMPARE(q.value(3).toString(), e.bemerkungen2.toString());
            QCOMPARE(ZeitpunktAusWert(q.value(4)), geaendert);
        }
        // With the data of tour 11 a refresh would have written 50 here.
        QVERIFY(wert("select gesamtpreisspalte from fuehrungen where zaehler = 17").isNull());
        QCOMPARE(wert("select bemerkungen from fuehrungen where zaehler = 17").toString(), "a<br>b");
        QCOMPARE(anzahl("select count(*) from nutzerhistorie"), 0);
        // The guides table is shared by all tests, so the extra guide is taken out again.
        sql("delete from guides where zaehler = 4");
    }

    // "Spalten aktualisieren" over more tours than one key block and one
    // statement hold, with tours that change different sets of columns (both
    // derived columns, only the price, the remarks too), NULLs kept where
    // nothing changes: each listed tour gets its own values, the unlisted
    // ones between them stay as they were; without the right nothing changes.
    void refreshColumnsSetBasedKeepsEachTour()
    {
        m_db->leeren({"fuehrungen", "guidefuehrungen", "themen", "nutzerhistorie"});
        sql("insert into themen (zaehler, preismitteilnehmerzahlmul) values (1, 1)");
        const QDateTime von(QDate(2026, 5, 4), QTime(10, 0));
        const QDateTime geaendert(QDate(2026, 1, 2), QTime(3, 4));
        // Tours divisible by 3 have no guide; the others alternate between guides 1 and 2. Tour 3
        // thus changes only its price, tour 11 its guide column as well.
        const auto guide = [](int i) { return i % 3 == 0 ? QVariant() : QVariant(i % 3); };
        const auto preis = [](int i) { return i % 5 == 0 ? QVariant() : QVariant(2.5); };
        // True for tours such as 4 and 16, all of them even and therefore unlisted: their stored
        // text must survive untouched.
        const auto gespeichert = [](int i) { return i % 4 == 0 && i % 3 == 1 ? QVariant("Kurz, Eva") : QVariant(); };
        // Hits tours 1, 51, 101 and so on, all odd and therefore listed, so a few tours in the
        // large set also need their remarks rewritten.
        const auto bemerkung = [](int i) { return i % 50 == 1 ? QVariant("<br>x") : QVariant(); };
        const int touren = 1201;
        // Inserts in blocks of 100 rows, which keeps a statement at 800 bound values; the
        // thirteenth block holds only tour 1201.
        for (int ab = 1; ab <= touren; ab += 100) {
            QStringList zeilen;
            QVariantList werte;
            for (int i = ab; i < ab + 100 && i <= touren; ++i) {
                zeilen << "(?, ?, ?, ?, 1, ?, ?, ?, ?)";
                werte << i << von << geaendert << guide(i) << i % 7 << preis(i) << gespeichert(i) << bemerkung(i);
            }
            sql("insert into fuehrungen (zaehler, von, letzteaenderung, guidenr, themennr, teilnehmerzahl, preis, "
                "gebuchteguidesspalte, bemerkungen) values " + zeilen.join(", "),
                werte);
        }
        datenbank->Fuehrungen->refresh();
        QList<int> gelistet;
        for (int i = 1; i <= touren; i += 2)
            gelistet << i;
        // 601 odd numbers plus one that does not exist and one repeated. Neither may shift the
        // values of the other tours.
        gelistet << 5000 << 3;

        Globalkonfig.benutzerfuehrungenschreiben = false;
        QVERIFY(!Fuehrungsspaltenaktualisierenfuer(nullptr, gelistet));
        // The insert left this column out, so a single value here would mean the refused call had
        // written something.
        QCOMPARE(anzahl("select count(*) from fuehrungen where gesamtpreisspalte is not null"), 0);
        Globalkonfig.benutzerfuehrungenschreiben = true;
        m_antworten->antworten.clear();
        QVERIFY(Fuehrungsspaltenaktualisierenfuer(nullptr, gelistet));

        // Reads the listed and unlisted tours in one pass, so values that slipped to a
        // neighbouring tour are noticed.
        QSqlQuery q = m_db->verbindung().ausfuehren("select zaehler, gebuchteguidesspalte, gesamtpreisspalte, bemerkungen, "
                                                    "letzteaenderung from fuehrungen order by zaehler");
        int gesehen = 0;
        while (q.next()) {
            const int i = q.value(0).toInt();
            ++gesehen;
            QCOMPARE(ZeitpunktAusWert(q.value(4)), geaendert);
            if (i % 2 == 0) {   // not listed
                QCOMPARE(q.value(1).isNull(), gespeichert(i).isNull());
                QVERIFY(q.value(2).isNull());
                QCOMPARE(q.value(3).isNull(), bemerkung(i).isNull());
                continue;
            }
            const QString guides = guide(i).isNull() ? QString() : guide(i).toInt() == 1 ? "Kurz, Eva" : "Lang, Max";
            QCOMPARE(q.value(1).toString(), guides);
            QCOMPARE(q.value(1).isNull(), guides.isEmpty());   // an empty list over NULL is not written
            // Without paying participants the full number counts: tour 9 has 9 % 7 = 2 persons, so
            // 2 * 2.5 = 5. A tour without a price gets 0.
            QCOMPARE(q.value(2).toDouble(), preis(i).isNull() ? 0.0 : 2.5 * (i % 7));
            QCOMPARE(q.value(3).toString(), bemerkung(i).isNull() ? QString() : QString("x"));
        }
        // Makes sure that the loop really saw every tour; an empty result would otherwise pass all
        // checks.
        QCOMPARE(gesehen, touren);
        QCOMPARE(anzahl("select count(*) from nutzerhistorie"), 0);
    }

    // Without the write right, or as a guide account, nothing is asked or changed.
    void refusedWithoutRights()
    {
        touren();
        Globalkonfig.benutzerfuehrungenschreiben = false;
        QVERIFY(!Fuehrungenstornieren(nullptr, {1}));
        Globalkonfig.benutzerfuehrungenschreiben = true;
        // The write right is back, so the second refusal comes from the guide account alone.
        Globalkonfig.benutzerguidezaehler = 1;
        QVERIFY(!Gruppenlandsetzen(nullptr, {4}));
        QVERIFY(m_antworten->fragen.isEmpty());
        QCOMPARE(m_antworten->texte(), QStringList(2, "Sie haben keine Schreibrechte."));
        // Tour 4 is the one the country command would have filled, so an empty value proves the
        // refusal.
        QCOMPARE(wert("select coalesce(gruppenland, '') from fuehrungen where zaehler = 4").toString(), "");
    }

    // "löschen (!)": No changes nothing; Yes/No deletes the tours with their
    // room bookings and web data; Yes/Yes also the addresses nothing else names.
    void deleteAllListed_data()
    {
        // The first answer decides about the tours, the second about their addresses. "Nein" has
        // no second entry because that question no longer comes.
        QTest::addColumn<QList<bool>>("antworten");
        QTest::newRow("Nein") << QList<bool>{false};
        QTest::newRow("Ja, Nein") << QList<bool>{true, false};
        QTest::newRow("Ja, Ja") << QList<bool>{true, true};
    }

    void deleteAllListed()
    {
        QFETCH(QList<bool>, antworten);
        adressfixtur();
        m_antworten->antworten = antworten;
        QCOMPARE(Fuehrungenloeschen(nullptr, {1, 2, 3, 2, 88}), antworten.first());   // twice, and one gone
        // Has to return here: the checks below read the second answer, which the "Nein" row does
        // not have.
        if (!antworten.first()) {
            QCOMPARE(anzahl("select count(*) from fuehrungen"), 4);
            return;
        }
        // One entry per tour, although tour 2 was listed twice, and none for the missing 88.
        QCOMPARE(anzahl("select count(*) from nutzerhistorie where vorgang = 'Datensatz gelöscht' and "
                        "tabellenname = 'fuehrungen' and datensatzzaehler in (1, 2, 3)"),
                 3);
        QCOMPARE(anzahl("select count(*) from nutzerhistorie where vorgang = 'Datensatz gelöscht' and "
                        "tabellenname = 'gruppen' and datensatzzaehler in (10, 11)"),
                 antworten.at(1) ? 2 : 0);
        // The total shows that room bookings, guide rows and web data are removed without history
        // rows of their own: 3 tours, plus 2 addresses if these go too.
        QCOMPARE(anzahl("select count(*) from nutzerhistorie"), antworten.at(1) ? 5 : 3);
        QCOMPARE(anzahl("select count(*) from fuehrungen"), 1);
        // Only booking 71 is left, which belongs to no tour.
        QCOMPARE(anzahl("select count(*) from raumbelegungen"), 1);
        QCOMPARE(anzahl("select count(*) from technik"), 0);
        QCOMPARE(anzahl("select count(*) from guidefuehrungen"), 0);
        // Request 61 must go too, though only its offer row names a listed tour.
        QCOMPARE(anzahl("select count(*) from webbuchungsanfrage"), 0);
        QCOMPARE(anzahl("select count(*) from webbuchungsanfrageangebote"), 0);
        const bool adressen = antworten.at(1);
        QCOMPARE(anzahl("select count(*) from gruppen where zaehler in (10, 11)"), adressen ? 0 : 2);
        // 20 is still used by tour 9, 30 is protected and 40 was never named by a listed tour.
        QCOMPARE(anzahl("select count(*) from gruppen where zaehler in (20, 30, 40)"), 3);
        if (adressen) {
            // The two counted addresses are 20 and 30.
            QCOMPARE(m_antworten->texte(),
                     QStringList{"2 Adressen werden noch verwendet oder sind geschützt und wurden nicht gelöscht."});
            QCOMPARE(anzahl("select count(*) from raumbelegungen where gruppennr = 10 or ansprechpartnernr = 11"), 0);
        }
    }

    // A failure at a later tour rolls every tour back; so does a missing right.
    void deleteFailureChangesNothing()
    {
        adressfixtur();
        // The two engines need different trigger syntax, but both raise an error with the same
        // text as soon as tour 3 is to be deleted.
        sql(m_db->engine() == Engine::MySQL
                ? "create trigger toursperre before delete on fuehrungen for each row begin if old.zaehler = 3 "
                  "then signal sqlstate '45000' set message_text = 'gesperrt'; end if; end"
                : "create trigger toursperre before delete on fuehrungen when old.zaehler = 3 "
                  "begin select raise(abort, 'gesperrt'); end");
        m_antworten->antworten = {true, true};
        const bool geloescht = Fuehrungenloeschen(nullptr, {1, 2, 3});
        // Dropped before the first check, because a failing check leaves the function at once and
        // the trigger would then block deletions in later tests.
        sql("drop trigger toursperre");
        QVERIFY(!geloescht);
        QCOMPARE(anzahl("select count(*) from fuehrungen"), 4);
        QCOMPARE(anzahl("select count(*) from gruppen"), 5);
        QCOMPARE(anzahl("select count(*) from webbuchungsanfrage"), 2);
        QVERIFY(m_antworten->texte().last().startsWith("Die Änderung wurde nicht ausgeführt; es wurde nichts geändert."));
        // The database's own error text has to reach the user along with the general message.
        QVERIFY(m_antworten->texte().last().contains("gesperrt"));
    }

    // The move: everything naming the old address goes to the chosen one, which must differ; the old one goes.
    void moveToAnotherAddress_data()
    {
        // An empty meldung means that no message may appear, which holds for the successful move
        // and for the declined question.
        QTest::addColumn<int>("alt");
        QTest::addColumn<int>("gewaehlt");
        QTest::addColumn<bool>("frage");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("verschoben") << 20 << 40 << true << "";
        QTest::newRow("Nein") << 20 << 40 << false << "";
        QTest::newRow("keine Gruppe") << 0 << 40 << true << "Das gewählte Angebot hat keine Gruppe.";
        QTest::newRow("gleiche Gruppe") << 20 << 20 << true << "Bitte wählen Sie eine andere Gruppe.";
        QTest::newRow("keine Berechtigung") << 30 << 40 << true
                                            << "Sie haben keine Berechtigung diesen Datensatz zu löschen.";
    }

    void moveToAnotherAddress()
    {
        QFETCH(int, alt);
        QFETCH(int, gewaehlt);
        QFETCH(bool, frage);
        QFETCH(QString, meldung);
        adressfixtur();
        // Plays the user in the address list, registered under the class name of the window, which
        // is why the cast fits. It chooses only if the button for taking over an address is
        // enabled; otherwise it cancels and the move cannot succeed.
        m_antworten->fenster["TGruppenlisten2"] = [gewaehlt](QDialog &d) {
            auto &liste = static_cast<TGruppenlisten2 &>(d);
            if (!liste.uebernahmebutton->isEnabled())
                return int(QDialog::Rejected);
            liste.uebernahmegruppenzaehler = gewaehlt;
            return int(QDialog::Accepted);
        };
        m_antworten->antworten = {frage};
        const bool verschoben = Fuehrungengruppeverschieben(nullptr, alt);
        // Success needs both: no expected message and a Yes. The "Nein" row has no message and
        // must still return false.
        QCOMPARE(verschoben, meldung.isEmpty() && frage);
        QCOMPARE(m_antworten->texte(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
        if (verschoben) {
            QCOMPARE(m_antworten->fragen, QStringList{"Soll wirklich die Gruppenzuordnung ersetzt werden?\n"
                                                      "Der alte Gruppendatensatz wird gelöscht."});
            QCOMPARE(anzahl("select count(*) from fuehrungen where gruppennr = 40"), 2);   // tour 9 not listed, moved too
            // Booking 71, which hangs on the address without any tour, has to move as well.
            QCOMPARE(anzahl("select count(*) from raumbelegungen where gruppennr = 40"), 1);
            QCOMPARE(anzahl("select count(*) from webbuchungsanfrage where gruppennr = 40"), 1);
            QCOMPARE(anzahl("select count(*) from gruppen where zaehler = 20"), 0);
        } else {
            // Whatever stopped the move, no tour may point to the new address and all five
            // addresses must still exist.
            QCOMPARE(anzahl("select count(*) from fuehrungen where gruppennr = 40"), 0);
            QCOMPARE(anzahl("select count(*) from gruppen"), 5);
        }
    }
};

// The class with Q_OBJECT sits in a source file, so the generated moc code has to be included
// after it, as the last line does.
QTEST_MAIN(TestMassenoperationen)
#include "tst_massenoperationen.moc"
