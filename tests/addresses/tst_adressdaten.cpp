// The changes of many addresses at once on both engines: deleting and
// merging with everything that points at an address, the toolbar "für ALLE
// angezeigten Adressen" (order persons and organisations, recompute the
// columns, mark as education data, delete), their rights, skipped and too
// long values, and the all-or-nothing rule.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "addresses/Adressdaten.h"
#include "addresses/Adressroutinen.h"
#include "addresses/Ersetzen.h"
#include "addresses/Gruppendatensatzbereinigungen.h"
#include "addresses/Gruppenliste2.h"
#include "app/Programmstart.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Feldtitel.h"
#include "data/Tools.h"
#include "data/Transaktion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

// Runs the tests on one database, one data module and one logged-in user, all set up once. Each
// test that writes empties the tables it needs first, so the tests do not depend on their order.
// Nobody sits at the screen: a test queues the answers in m_antworten before it starts an action,
// and afterwards reads the questions asked and the messages shown from the same object. Expected
// texts are compared word for word, so changing a message in the program means changing it here.
class TestAdressdaten : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db and therefore destroyed before it, as the module works on that database.
    std::unique_ptr<TDatenbank> m_modul;
    // Renewed for each test and data row, so questions and messages of an earlier one cannot
    // satisfy a check.
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    qint64 anzahl(const QString &anweisung, const QVariantList &werte = {}) { return wert(anweisung, werte).toLongLong(); }

    void leeren()
    {
        // The table kategorien is deliberately absent: its three rows are inserted once in
        // initTestCase and the category tests count on them. nutzerhistorie is included, so every
        // count of history rows starts from 0.
        m_db->leeren({"gruppen", "fuehrungen", "raumbelegungen", "webbuchungsanfrage", "gruppennrkategorienr",
                      "gruppennrverteilerprionr", "gruppenbrechtigungen", "gruppenrechnungsadressen", "nutzerhistorie"});
    }

    // Address 1 with a row in every dependant; 2 a second institution, 3 a contact of 1.
    void abhaengige()
    {
        leeren();
        // Only address 1 carries the import mark in letzteaenderungvon, so deleting the imported
        // addresses has to find exactly this one.
        sql("insert into gruppen (zaehler, name, organisation, namespalte, institution, letzteaenderungvon) values "
            "(1, 'Meier', 'Schule am See', 'Meier, Eva', 1, 'Excelimport-+@+-'), (2, 'Kurz', 'Verein', '', 1, ''), "
            "(3, 'Lang', '', '', 0, '')");
        sql("update gruppen set ansprechpartnervon = 1 where zaehler = 3");
        const QDateTime von(QDate(2026, 5, 4), QTime(10, 30));
        // The three tours cover the cases apart: 10 belongs to address 1 and has contact 3, 11
        // belongs to 2 with address 1 as its contact, and 12 does not name address 1 at all. The
        // two room bookings repeat the first two cases.
        sql("insert into fuehrungen (zaehler, von, gruppennr, ansprechpartnernr, ansprechpartner) values "
            "(10, ?, 1, 3, 'Lang'), (11, ?, 2, 1, 'Meier'), (12, ?, 2, 3, 'Lang')",
            {von, von, von});
        sql("insert into raumbelegungen (zaehler, von, gruppennr, ansprechpartnernr, ansprechpartner) values "
            "(20, ?, 1, 3, 'Lang'), (21, ?, 2, 1, 'Meier')",
            {von, von});
        sql("insert into webbuchungsanfrage (zaehler, gruppennr) values (30, 1)");
        // Address 2 already has category 1. Merging 1 into 2 therefore meets one link that exists
        // and one, category 2, that is new.
        sql("insert into gruppennrkategorienr (gruppennr, kategorienr) values (1, 1), (1, 2), (2, 1)");
        sql("insert into gruppennrverteilerprionr (gruppennr, verteilerprionr) values (1, 4)");
        sql("insert into gruppenbrechtigungen (gruppennr, nutzernr) values (1, 7)");
        sql("insert into gruppenrechnungsadressen (gruppe, name) values (1, 'Kasse')");
    }

    // Rows anywhere that still name address 1.
    qint64 verweise()
    {
        // Adds the counts up so that a single comparison with 0 covers every table. A row that
        // names address 1 in both columns counts once. Directly after abhaengige the sum is 12:
        // two addresses, two tours, two bookings, one request, two categories and one row in each
        // of the last three tables. A new table that points at addresses has to be added here and
        // to abhaengige.
        return anzahl("select count(*) from gruppen where zaehler = 1 or ansprechpartnervon = 1")
               + anzahl("select count(*) from fuehrungen where gruppennr = 1 or ansprechpartnernr = 1")
               + anzahl("select count(*) from raumbelegungen where gruppennr = 1 or ansprechpartnernr = 1")
               + anzahl("select count(*) from webbuchungsanfrage where gruppennr = 1")
               + anzahl("select count(*) from gruppennrkategorienr where gruppennr = 1")
               + anzahl("select count(*) from gruppennrverteilerprionr where gruppennr = 1")
               + anzahl("select count(*) from gruppenbrechtigungen where gruppennr = 1")
               + anzahl("select count(*) from gruppenrechnungsadressen where gruppe = 1");
    }

    // A trigger that refuses updates (or deletes) of the rows meeting the condition.
    void sperre(const char *wann, const char *bedingung)
    {
        // The trigger has a fixed name, so only one can exist at a time. Callers keep the result
        // of the run, drop the trigger and only then compare, because a failed comparison leaves
        // the test at once and the trigger would block the following ones.
        const QString w = QString::fromLatin1(wann), b = QString::fromLatin1(bedingung);
        // MySQL triggers have no "when" clause, so the condition moves into an "if" there. Both
        // forms fail with the text "gesperrt", which a test looks for in the message shown to the
        // user.
        sql(m_db->engine() == Engine::MySQL
                ? QStringLiteral("create trigger adresssperre before %1 on gruppen for each row begin if %2 "
                                 "then signal sqlstate '45000' set message_text = 'gesperrt'; end if; end")
                      .arg(w, b)
                : QStringLiteral("create trigger adresssperre before %1 on gruppen when %2 "
                                 "begin select raise(abort, 'gesperrt'); end")
                      .arg(w, b));
    }

    // Counts the updates of `gruppen` in table `aktualisierungen`.
    void aktualisierungenzaehlen()
    {
        // The trigger fires once for each row an update hits, even when the new values equal the
        // old ones. A count of 0 thus proves that no address was written, not just that nothing
        // changed. MySQL commits implicitly when a table or trigger is created or dropped, so this
        // helper and zaehlerentfernen are called outside a transaction.
        sql("create table aktualisierungen (n integer)");
        sql(m_db->engine() == Engine::MySQL
                ? "create trigger aktualisierungszaehler after update on gruppen for each row "
                  "insert into aktualisierungen (n) values (1)"
                : "create trigger aktualisierungszaehler after update on gruppen "
                  "begin insert into aktualisierungen (n) values (1); end");
    }

    // The list's query over every address, as the window's opener leaves it.
    static void allesGelistet()
    {
        // The query holds the rows of the moment it is opened, so a test inserts its addresses
        // first and calls this afterwards.
        Abfrage *q = datenbank->SQLGruppen;
        q->close();
        q->setSql("select * from gruppen order by zaehler");
        q->open();
    }

    void zaehlerentfernen()
    {
        // The trigger goes before its table; the other way round an update in between would fail
        // on the missing table.
        sql("drop trigger aktualisierungszaehler");
        sql("drop table aktualisierungen");
    }


    // 1 and 2 one school (1 with a tour and a contact), 3 a person of the same
    // name, 4 and 5 a single institution and a person, 6 and 7 institutions
    // known by their organisation, 8 and 9 without name, 10 to 12 one club
    // (10 and 11 with tours, 11 with a contact).
    void bereinigungsfixtur()
    {
        leeren();
        // Addresses 1 and 2 are written differently but give the same search key, as do 6 and 7.
        // The first pair has only the private address columns filled and the second only the
        // business ones, so both sources of the displayed address are covered.
        sql("insert into gruppen (zaehler, name, organisation, institution, plz, strasse, ort, plzdienst, strassedienst, "
            "ortdienst, email) values "
            "(1, 'Grund-Schule Am Park', '', 1, '1', 'a', 'Ort', '', '', '', 'x@y'), "
            "(2, 'grundschule am park', '', 1, '2', 'b', '', '', '', '', ''), "
            "(3, 'Grundschule am Park', '', 0, '', '', '', '', '', '', ''), "
            "(4, 'Solo', '', 1, '', '', '', '', '', '', ''), (5, 'Solo', '', 0, '', '', '', '', '', '', ''), "
            "(6, '', 'Museum X', 1, '', '', '', '10115', 'Weg 1', 'Berlin', ''), "
            "(7, '', 'museum-x', 1, '', '', '', '10117', 'Weg 2', 'Berlin', ''), "
            "(8, '', '', 1, '', '', '', '', '', '', ''), (9, '', '', 0, '', '', '', '', '', '', ''), "
            "(10, 'Verein', '', 1, '', '', '', '', '', '', ''), (11, 'Verein', '', 1, '', '', '', '', '', '', ''), "
            "(12, 'Verein', '', 1, '', '', '', '', '', '', '')");
        // Each contact hangs on an address that also has a tour, 1 and 11. After a merge of 11
        // into 10 both the contact and the tour have to turn up at 10.
        sql("insert into gruppen (zaehler, name, ansprechpartnervon) values (20, 'Kontakt', 1), (21, 'Kontakt2', 11)");
        const QDateTime von(QDate(2026, 5, 4), QTime(10, 30));
        sql("insert into fuehrungen (von, gruppennr) values (?, 1), (?, 10), (?, 11)", {von, von, von});
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        // These rows stay for the whole run. The order of their keys matters to the category
        // column, which lists names by key: Schule before Presse before Verein.
        sql("insert into kategorien (zaehler, kategorie) values (1, 'Schule'), (2, 'Presse'), (3, 'Verein')");
        // Resets the whole configuration, so the user number and name have to be set after this
        // line.
        Globalkonfig = TKonfig();
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
        Datenmodulstartschritte();
        // User 7 is the one the permission rows are about: an address whose rows name only user 99
        // is refused, one that also names 7 is allowed. The full name is what a changed address
        // must carry in letzteaenderungvon.
        Globalkonfig.Benutzernr = 7;
        Globalkonfig.vollstaendigerbenutzername = "Eva Kurz";
        // A fixed clock keeps time stamps independent of the day the tests run.
        setzeUhr(QDateTime(QDate(2026, 12, 17), QTime(10, 15)));
    }

    void cleanupTestCase()
    {
        // The module is released while the database object still exists. The clock is then given
        // an empty time, so the fixed one does not outlast the tests.
        m_modul.reset();
        setzeUhr({});
    }

    void init()
    {
        // Runs before each test function and each of its data rows. Both rights are granted again
        // here, so a test that ended early after taking one away cannot disturb the next.
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        Globalkonfig.benutzergruppenverwschreiben = true;
        Globalkonfig.superuser = true;
    }
    void cleanup() { m_antworten.reset(); }

    // Every way of deleting leaves no row naming the address.
    void deleteLeavesNothingNamingTheAddress_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("löschen (!)") << "alle";
        QTest::newRow("importierte löschen") << "importiert";
        QTest::newRow("zusammenführen") << "zusammenfuehren";
    }

    void deleteLeavesNothingNamingTheAddress()
    {
        QFETCH(QString, weg);
        abhaengige();
        if (weg == "alle") {
            // Two answers are queued because deleting the displayed addresses is confirmed twice.
            m_antworten->antworten = {true, true};
            QVERIFY(Adressenloeschen(nullptr, {1}));
            QCOMPARE(m_antworten->fragen.first(), "Sollen wirklich ALLE angezeigten Gruppendatensätze gelöscht "
                                                  "werden?\nBetroffen: 1 Adressen.");
        } else if (weg == "importiert") {
            // No answer is queued for this way; the function reports how many addresses it
            // deleted.
            QCOMPARE(Importierteadressenloeschen(), 1);
        } else {
            // The merge moves the links to address 2 first, then the delete removes the source.
            // Both cores insist on a surrounding transaction, so the test opens it and commits
            // both steps together.
            Transaktion t(datenbank->Connection);
            Gruppezusammenfuehrenkern(1, 2);
            Gruppeentfernenkern({{1, "Meier, Eva"}});
            t.abschliessen();
        }
        QCOMPARE(verweise(), 0);
        // Address 3 was a contact of 1 and has to survive: only its link may go, not the contact
        // itself.
        QCOMPARE(anzahl("select count(*) from gruppen where zaehler in (2, 3)"), 2);
        // The address can no longer be looked up, so the history row must keep its name text. In
        // the merge case that text is handed over by the caller; in the other two the program has
        // to read it before the delete.
        QCOMPARE(anzahl("select count(*) from nutzerhistorie where vorgang = 'Datensatz gelöscht' and datensatzzaehler = 1 "
                        "and feldwert = 'Meier, Eva'"),
                 1);
    }

    void coresRefuseOutsideATransaction()
    {
        abhaengige();
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, Gruppeentfernenkern({{1, "x"}}));
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, Gruppezusammenfuehrenkern(1, 2));
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, Adressenordnenkern({1}, {}));
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, Adressspaltenkern(nullptr, {}));
        // The refusal must come before the first statement, so address 1 is still complete after
        // the attempts.
        QCOMPARE(anzahl("select count(*) from gruppen where zaehler = 1"), 1);
    }

    // The merge: everything of the source moves, the target's own links stay
    // unique, the target never becomes its own contact, the billing row moves
    // only to a target without one.
    void mergeMovesEveryDependant_data()
    {
        QTest::addColumn<bool>("zielRechnung");
        QTest::newRow("Ziel ohne Rechnungsadresse") << false;
        QTest::newRow("Ziel mit Rechnungsadresse") << true;
    }

    void mergeMovesEveryDependant()
    {
        QFETCH(bool, zielRechnung);
        abhaengige();
        if (zielRechnung)
            sql("insert into gruppenrechnungsadressen (gruppe, name) values (2, 'Eigene')");
        sql("update gruppen set ansprechpartnervon = 1 where zaehler = 2");   // the target was a contact of the source
        Transaktion t(datenbank->Connection);
        Gruppezusammenfuehrenkern(1, 2);
        t.abschliessen();
        // Three tours: 11 and 12 already belonged to address 2, and 10 moves over from 1.
        QCOMPARE(anzahl("select count(*) from fuehrungen where gruppennr = 2"), 3);
        // Tour 11 had address 1 as its contact. Carrying that over literally would make address 2
        // the contact of its own tour, so the field is emptied. Booking 21 below is the same case.
        QVERIFY(wert("select ansprechpartnernr from fuehrungen where zaehler = 11").isNull());   // not its own contact
        // A contact who is a third address stays with the tour when the tour moves.
        QCOMPARE(wert("select ansprechpartnernr from fuehrungen where zaehler = 10").toInt(), 3);
        QCOMPARE(anzahl("select count(*) from raumbelegungen where gruppennr = 2"), 2);
        QVERIFY(wert("select ansprechpartnernr from raumbelegungen where zaehler = 21").isNull());
        QCOMPARE(wert("select gruppennr from webbuchungsanfrage where zaehler = 30").toInt(), 2);
        // Contact 3 now belongs to the target, while the target's own link to the source is
        // emptied instead of pointing at itself.
        QCOMPARE(wert("select ansprechpartnervon from gruppen where zaehler = 3").toInt(), 2);
        QVERIFY(wert("select ansprechpartnervon from gruppen where zaehler = 2").isNull());
        // Categories 1 and 2 from the source join category 1 of the target and give two links, not
        // three. The next check shows that the shared one is there only once.
        QCOMPARE(anzahl("select count(*) from gruppennrkategorienr where gruppennr = 2"), 2);
        QCOMPARE(anzahl("select count(*) from gruppennrkategorienr where gruppennr = 2 and kategorienr = 1"), 1);
        QCOMPARE(anzahl("select count(*) from gruppennrverteilerprionr where gruppennr = 2"), 1);
        QCOMPARE(anzahl("select count(*) from gruppenrechnungsadressen where gruppe = 2"), 1);
        // The count above is 1 in both cases; only the name tells whose row it is. An existing row
        // of the target wins, otherwise the source's row moves.
        QCOMPARE(wert("select name from gruppenrechnungsadressen where gruppe = 2").toString(),
                 zielRechnung ? "Eigene" : "Kasse");
        QCOMPARE(anzahl("select count(*) from nutzerhistorie where vorgang = 'Datensatz zusammengeführt' "
                        "and feldname = 'zaehler' and feldwert = '1' and neuerfeldwert = '2'"),
                 1);
        QCOMPARE(anzahl("select count(*) from gruppen where zaehler = 1"), 1);   // the source itself stays
    }

    // A refused address stays and is counted; a failure deletes nothing.
    void deleteSkipsRefusedAndRollsBack()
    {
        abhaengige();
        // 1 names the logged-in user (7) beside another: allowed.
        sql("insert into gruppenbrechtigungen (gruppennr, nutzernr) values (2, 99), (1, 99), (1, 7)");
        m_antworten->antworten = {true, true};
        // The list names address 1 twice. The question counts the three entries as given, but the
        // second one must neither fail nor be counted as skipped: the message speaks of one
        // address, which is 2.
        QVERIFY(Adressenloeschen(nullptr, {1, 2, 1}));
        QCOMPARE(m_antworten->fragen.first().endsWith("Betroffen: 3 Adressen."), true);
        QCOMPARE(anzahl("select count(*) from gruppen where zaehler in (1, 2)"), 1);
        QCOMPARE(anzahl("select count(*) from gruppen where zaehler = 2"), 1);
        QCOMPARE(m_antworten->texte().last(), "1 Adressen wurden übersprungen (keine Berechtigung).");

        sql("insert into gruppen (zaehler, name) values (40, 'Frei'), (41, 'Fest')");
        // Address 40 could be deleted on its own. That it is still there after the failure on 41
        // shows that the run is undone as a whole.
        sperre("delete", "old.name = 'Fest'");
        m_antworten->antworten = {true, true};
        const bool geloescht = Adressenloeschen(nullptr, {40, 41});
        sql("drop trigger adresssperre");
        QVERIFY(!geloescht);
        QCOMPARE(anzahl("select count(*) from gruppen where zaehler in (40, 41)"), 2);
        // The message has two parts: the assurance that nothing was changed, then the reason given
        // by the database.
        QVERIFY(m_antworten->texte().last().startsWith("Es wurde nichts geändert.\n\n"));
        QVERIFY(m_antworten->texte().last().contains("gesperrt"));
    }

    // "Personen / Organisationen ordnen": which addresses become persons and
    // what moves with them.
    void orderPersons_data()
    {
        QTest::addColumn<QString>("setzen");   // assignments to address 1 after the defaults
        QTest::addColumn<QStringList>("erwartet");   // name, organisation, institution, strasse, strassedienst, land, landdienst
        // This basis meets every condition for becoming a person. The data rows append assignments
        // to it, and a column may then occur twice in the same update; both engines keep the last
        // value, so the appended one counts.
        const QString basis = "name = '', vorname = 'Eva', institution = 1, organisation = 'Eva Meier', organisation2 = ''";
        QTest::newRow("wird Person") << basis << QStringList{"Eva Meier", "", "0", "", "", "", ""};
        // This row and the next two each break one condition: a name is present, the first name is
        // missing, or the second organisation is filled. The address must then stay exactly as it
        // was.
        QTest::newRow("Name gefüllt") << basis + ", name = 'X'" << QStringList{"X", "Eva Meier", "1", "", "", "", ""};
        QTest::newRow("Vorname leer") << basis + ", vorname = ''" << QStringList{"", "Eva Meier", "1", "", "", "", ""};
        QTest::newRow("Organisation2 gefüllt")
            << basis + ", organisation2 = 'Z'" << QStringList{"", "Eva Meier", "1", "", "", "", ""};
        // A complete business address moves to the private columns together with the person, and
        // its land goes with it.
        const QString dienst = basis + ", strassedienst = 'Weg 1', ortdienst = 'Ort', plzdienst = '12345'";
        QTest::newRow("Dienstanschrift zieht um")
            << dienst + ", landdienst = 'Hessen'" << QStringList{"Eva Meier", "", "0", "Weg 1", "", "Hessen", ""};
        // A postcode alone is no address to move, so the land stays in the business column
        // although the address becomes a person.
        QTest::newRow("Land nur mit Anschrift")
            << basis + ", landdienst = 'Hessen', plzdienst = '12345'"
            << QStringList{"Eva Meier", "", "0", "", "", "", "Hessen"};
        // A private street must not be overwritten. The business address then stays where it is,
        // while the change into a person still happens.
        QTest::newRow("private Strasse bleibt")
            << dienst + ", strasse = 'Privat 2'" << QStringList{"Eva Meier", "", "0", "Privat 2", "Weg 1", "", ""};
        // 200 characters do not fit the name column. The text is not cut: the address stays an
        // institution and is reported.
        QTest::newRow("zu lang") << basis + ", organisation = '" + QString(200, 'o') + "'"
                                 << QStringList{"", QString(200, 'o'), "1", "", "", "", ""};
    }

    void orderPersons()
    {
        QFETCH(QString, setzen);
        QFETCH(QStringList, erwartet);
        leeren();
        // Address 2 has the same pattern as the basis but is not in the list handed over, so a run
        // that looked at the whole table would be noticed.
        sql("insert into gruppen (zaehler, name, vorname, institution, organisation) values "
            "(1, '', '', 0, ''), (2, '', 'Max', 1, 'Unberührt')");
        sql("update gruppen set " + setzen + " where zaehler = 1");
        m_antworten->antworten = {true, true};
        QVERIFY(Adressenordnen(nullptr, {1}));
        QCOMPARE(m_antworten->fragen.size(), 2);
        QVERIFY(m_antworten->fragen.at(1).startsWith("Sind Sie sich wirklich sicher?\nDieser Vorgang kann NICHT"));
        QStringList ist;
        // coalesce makes null and empty text equal, since the expected lists do not tell them
        // apart.
        for (const char *feld : {"name", "organisation", "institution", "strasse", "strassedienst", "land", "landdienst"})
            ist << Feldtext(wert(QStringLiteral("select coalesce(%1, '') from gruppen where zaehler = 1").arg(feld)));
        // institution is read again as a number, so the comparison with 0 and 1 does not depend on
        // how an engine returns a Boolean.
        ist[2] = QString::number(wert("select institution from gruppen where zaehler = 1").toInt());
        QCOMPARE(ist, erwartet);
        // The expected institution value doubles as the sign of a change: 0 means that the address
        // became a person, and then exactly one history row for the name is due.
        const bool geaendert = erwartet.at(2) == "0";
        QCOMPARE(anzahl("select count(*) from nutzerhistorie where vorgang = 'Datensatz geändert' and feldname = 'name'"),
                 geaendert ? 1 : 0);
        if (geaendert) {
            QCOMPARE(wert("select letzteaenderungvon from gruppen where zaehler = 1").toString(), "Eva Kurz");
            // The derived name column is computed from the new values. The whole former
            // organisation text is now the name, and the first name is added after a comma, so the
            // first name appears twice.
            QCOMPARE(wert("select namespalte from gruppen where zaehler = 1").toString(), "Eva Meier, Eva");
        }
        QCOMPARE(wert("select organisation from gruppen where zaehler = 2").toString(), "Unberührt");   // not listed
        // Compared in both directions: the message must appear for the text that is too long and
        // must not appear for any other row.
        QCOMPARE(m_antworten->texte().contains(
                     "1 Adressen blieben unverändert: ein Wert passt nicht in sein neues Feld."),
                 QTest::currentDataTag() == QLatin1String("zu lang"));
    }

    // "Spalten aktualisieren": the whole table, the institution move first,
    // the derived columns after it; a second run writes nothing.
    void recomputeColumns()
    {
        leeren();
        // Address 1 is an institution whose name and address sit in the person columns and have to
        // move. Address 2 is a person and only needs its derived columns. Address 3 has a postcode
        // of 13 characters that the business column cannot take.
        sql("insert into gruppen (zaehler, name, vorname, institution, organisation, strasse, plz, ort) values "
            "(1, 'Schule', '', 1, '', 'Hof 1', '12345', 'Ort'), (2, 'Meier', 'Eva', 0, '', '', '', ''), "
            "(3, 'Lange', '', 1, '', '', '1234567890123', '')");
        sql("insert into gruppennrkategorienr (gruppennr, kategorienr) values (2, 3), (2, 1)");
        QVERIFY(Alleadressspaltenaktualisieren(nullptr));
        QCOMPARE(wert("select organisation from gruppen where zaehler = 1").toString(), "Schule");
        QCOMPARE(wert("select coalesce(strasse, '') from gruppen where zaehler = 1").toString(), "");
        // The lines of the block are separated by a carriage return alone. The block is built from
        // the business columns, so it can only be right if the move came first.
        QCOMPARE(wert("select adressedienstspalte from gruppen where zaehler = 1").toString(), "Hof 1\r12345 Ort");
        QCOMPARE(wert("select namespalte from gruppen where zaehler = 2").toString(), "Meier, Eva");
        // The links were inserted as 3, then 1, but the names appear in the order of the category
        // keys.
        QCOMPARE(wert("select kategoriespalte from gruppen where zaehler = 2").toString(), "Schule\rVerein");
        // The postcode does not fit the business postcode: the address stays as it was.
        QCOMPARE(wert("select plz from gruppen where zaehler = 3").toString(), "1234567890123");
        QCOMPARE(m_antworten->texte(),
                 QStringList{"1 Adressen blieben unverändert: ein Wert passt nicht in sein neues Feld."});
        // Four values move: name, street, postcode and town. Each is logged for the column it
        // leaves and for the one it enters, which gives 4 x 2 = 8; the derived columns add none.
        QCOMPARE(anzahl("select count(*) from nutzerhistorie where datensatzzaehler = 1"), 8);

        // Counted only from here, so the writes of the first run do not matter. Address 3 still
        // cannot be moved, and even that must not cause an update.
        aktualisierungenzaehlen();
        const bool zweiter = Alleadressspaltenaktualisieren(nullptr);
        const qint64 geschrieben = anzahl("select count(*) from aktualisierungen");
        // Trigger and table go before the checks, so a failing check cannot leave them to the next
        // test.
        zaehlerentfernen();
        QVERIFY(zweiter);
        QCOMPARE(geschrieben, 0);
    }

    // The seven derived columns of the whole table exactly as computed (the
    // address block, both address kinds, categories in key order, texts cut
    // to 255); a run writes just the rows whose columns differ (NULL differs
    // from an empty text) and never history.
    void recomputedColumnsExactly()
    {
        leeren();
        sql("insert into gruppen (zaehler, institution, organisation, organisation2, abteilung, name, vorname, titel, "
            "position, anrede, strassedienst, plzdienst, ortdienst, landdienst, staatdienst, teldienst, tel2dienst, "
            "handy, telefon, homepagedienst, email1dienst, email) values "
            "(1, 1, 'Schule am See', 'Förderverein', 'Kasse', 'Meier', 'Eva', 'Dr.', 'Leitung', 'Frau', 'Hof 2', "
            "'12345', 'Ort', 'Niedersachsen', 'Deutschland', '01', '02', '03', '04', 'www.x', 'a@x', 'e@x')");
        sql("insert into gruppen (zaehler, institution, name, vorname, anrede, strasse, plz, ort, land, staat, teldienst, "
            "handydienst, email) values (2, 0, 'Lang', 'Max', 'Herr', 'Weg 1', '54321', 'Dorf', 'Bayern', "
            "'Deutschland', '05', '06', 'm@x')");
        // Two texts of 200 characters each, so that the letterhead column passes its limit of 255
        // and has to be cut.
        sql("insert into gruppen (zaehler, institution, organisation, organisation2, abteilung, strassedienst) values "
            "(3, 1, ?, ?, 'Vorstand', 'Gasse 4')",
            {QString(200, 'V'), QString(200, 'W')});
        // An address with hardly any values shows which separators remain when the parts are
        // empty.
        sql("insert into gruppen (zaehler, institution, name) values (4, 0, '')");
        // A person with a business address: the block goes to the business column and the
        // letterhead uses it, as there is no private one.
        sql("insert into gruppen (zaehler, institution, name, strassedienst, plzdienst, ortdienst) values "
            "(5, 0, 'Weit', 'Amt 3', '1', 'Stadt')");
        sql("insert into gruppennrkategorienr (gruppennr, kategorienr) values (1, 2), (1, 1), (3, 3)");
        // Returns one line of text for each address with the seven columns separated by a bar. A
        // carriage return is shown as a slash, and NULL as a word of its own so that it differs
        // from an empty text.
        const auto spalten = [this] {
            QStringList zeilen;
            QSqlQuery q = m_db->verbindung().ausfuehren(
                "select namespalte, adressedienstspalte, adresseprivatspalte, telefonspalte, mailspalte, "
                "kategoriespalte, briefkopfspalte from gruppen order by zaehler");
            while (q.next()) {
                QStringList z;
                for (int i = 0; i < 7; ++i)
                    z << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString().replace('\r', "/"));
                zeilen << z.join('|');
            }
            return zeilen;
        };
        aktualisierungenzaehlen();
        {
            // The block ends the transaction object before the counts are read. Called with a null
            // pointer instead of a key list, the core works through the whole table.
            Transaktion t(datenbank->Connection);
            Adressspaltenkern(nullptr, {});
            t.abschliessen();
        }
        // All five addresses are written, even the nearly empty 4, whose phone and mail columns
        // become two separators each.
        QCOMPARE(anzahl("select count(*) from aktualisierungen"), 5);
        const QString lang = QString(200, 'V');
        // In address 1 the phone column begins with 02, not 01: tel2dienst is preferred where it
        // is filled, while address 2 has none and shows 05 from teldienst. The letterhead of
        // address 3 is 200 characters, one separator and 54 more, 255 in all.
        QCOMPARE(spalten(),
                 QStringList({"Meier, Eva (Leitung)|Hof 2/12345 Ort/Niedersachsen, Deutschland||02/03/04|www.x/a@x/e@x|"
                              "Schule/Presse|Schule am See/Förderverein/Kasse/Dr. Eva Meier/Hof 2/12345 Ort/",
                              "Lang, Max||Weg 1/54321 Dorf/Bayern, Deutschland|05/06/|//m@x||Herr/Max Lang/Weg 1/54321 Dorf/",
                              "/Vorstand|Gasse 4||//|//|Verein|" + lang + "/" + QString(54, 'W'),
                              "|||//|//||/// /", "Weit|Amt 3/1 Stadt||//|//||/Weit/Amt 3/1 Stadt/"}));
        sql("update gruppen set name = 'Kurz' where zaehler = 2");
        // Three kinds of difference: a changed source value in 2, a lost column in 3, and in 4 a
        // NULL where an empty text belongs. Addresses 1 and 5 are still right and must not be
        // written.
        sql("update gruppen set telefonspalte = null where zaehler = 3");
        sql("update gruppen set namespalte = null where zaehler = 4");
        // The three updates above fired the counting trigger themselves, so the counter is emptied
        // before the run.
        sql("delete from aktualisierungen");
        {
            Transaktion t(datenbank->Connection);
            Adressspaltenkern(nullptr, {});
            t.abschliessen();
        }
        const qint64 geschrieben = anzahl("select count(*) from aktualisierungen");
        zaehlerentfernen();
        QCOMPARE(geschrieben, 3);
        QCOMPARE(wert("select namespalte from gruppen where zaehler = 2").toString(), "Kurz, Max");
        // Derived columns are no change made by a user, so neither run may leave a history row.
        QCOMPARE(anzahl("select count(*) from nutzerhistorie"), 0);
    }

    // "als Bildungsdatensatz setzen" marks only the given addresses, once.
    void markAsEducationData()
    {
        leeren();
        // Address 2 is marked already and 3 is not in the list. The question still counts both
        // given addresses, but only address 1 is written, hence a single history row below.
        sql("insert into gruppen (zaehler, name, webimport) values (1, 'A', 0), (2, 'B', 1), (3, 'C', 0)");
        // One answer is enough here; unlike ordering and deleting, marking is confirmed only once.
        m_antworten->antworten = {true};
        QVERIFY(Adressenalsbildungsdatensatzsetzen(nullptr, {1, 2}));
        QCOMPARE(m_antworten->fragen, QStringList{"Sollen wirklich ALLE angezeigten Gruppendatensätze als "
                                                  "Bildungsmoduldatensätze markiert werden?\nBetroffen: 2 Adressen."});
        QCOMPARE(anzahl("select count(*) from gruppen where webimport = 1"), 2);
        QCOMPARE(wert("select webimport from gruppen where zaehler = 3").toInt(), 0);
        QCOMPARE(anzahl("select count(*) from nutzerhistorie"), 1);
        // Saving the mark also fills the derived columns, which the inserted row did not have.
        QCOMPARE(wert("select namespalte from gruppen where zaehler = 1").toString(), "A");
    }

    // Without the rights nothing is asked or changed; a failure or a cancel midway changes nothing.
    void refusedOrFailedRunsChangeNothing()
    {
        leeren();
        sql("insert into gruppen (zaehler, name, vorname, institution, organisation) values "
            "(1, '', 'Eva', 1, 'Eva Meier'), (2, '', 'Max', 1, 'Max Lang')");
        // Ordering and deleting need the superuser, while marking and recomputing need the write
        // right for addresses. Each right is taken away separately, so that each command is
        // refused for its own reason.
        Globalkonfig.superuser = false;
        QVERIFY(!Adressenordnen(nullptr, {1, 2}));
        QVERIFY(!Adressenloeschen(nullptr, {1, 2}));
        Globalkonfig.superuser = true;
        Globalkonfig.benutzergruppenverwschreiben = false;
        QVERIFY(!Adressenalsbildungsdatensatzsetzen(nullptr, {1, 2}));
        QVERIFY(!Alleadressspaltenaktualisieren(nullptr));
        QVERIFY(m_antworten->fragen.isEmpty());
        // Four refused commands give four equal messages, and no question was asked before the
        // right was checked.
        QCOMPARE(m_antworten->texte(), QStringList(4, "Sie haben keine Schreibrechte."));
        Globalkonfig.benutzergruppenverwschreiben = true;

        // Address 1 could be changed without trouble; the trigger only stops 2. Both are still
        // institutions afterwards and the history is empty, so the log entry of the first address
        // is undone with it.
        sperre("update", "old.zaehler = 2");
        m_antworten->antworten = {true, true};
        const bool geordnet = Adressenordnen(nullptr, {1, 2});
        sql("drop trigger adresssperre");
        QVERIFY(!geordnet);
        QCOMPARE(anzahl("select count(*) from gruppen where institution = 1"), 2);
        QCOMPARE(anzahl("select count(*) from nutzerhistorie"), 0);
        QVERIFY(m_antworten->texte().last().startsWith("Es wurde nichts geändert.\n\n"));

        // A cancel in the progress ends the core; the transaction rolls it back.
        {
            // The progress callback answers false, which means cancel, and the core throws. The
            // transaction object then leaves its block without being committed and rolls back.
            Transaktion t(datenbank->Connection);
            QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                     Adressenordnenkern({1, 2}, [](qint64, qint64) { return false; }));
        }
        QCOMPARE(anzahl("select count(*) from gruppen where institution = 1"), 2);
    }

    // The list: the toolbar's commands by right, and a run over the listed addresses.
    void listToolbar()
    {
        leeren();
        sql("insert into gruppen (zaehler, name, webimport, namespalte) values (1, 'A', 0, 'A'), (2, 'B', 0, 'B')");
        Globalkonfig.superuser = false;
        {
            // The window is created after the right has been changed, and a second one further
            // down after it has been granted again. The block removes this one first, so two lists
            // do not share the query at once.
            TGruppenlisten2 liste;
            QCOMPARE(liste.alleAngezeigtenGruppe->title(), "für ALLE angezeigten Adressen");
            QVERIFY(!liste.ordnenButton->isEnabled());
            QVERIFY(!liste.alleLoeschenButton->isEnabled());
            QVERIFY(liste.spaltenAktualisierenButton->isEnabled());
            QVERIFY(liste.bildungsdatensatzButton->isEnabled());
            m_antworten->antworten = {true};
            liste.bildungsdatensatzButton->click();
            // The command takes its addresses from the listed rows, so both are marked without a
            // selection in the grid.
            QCOMPARE(anzahl("select count(*) from gruppen where webimport = 1"), 2);
            QVERIFY(m_antworten->fragen.first().endsWith("Betroffen: 2 Adressen."));
        }
        Globalkonfig.superuser = true;
        sql("update gruppen set webimport = 0");   // marked addresses are web data, which the list hides
        TGruppenlisten2 liste;
        QVERIFY(liste.ordnenButton->isEnabled());
        QVERIFY(liste.alleLoeschenButton->isEnabled());
        m_antworten->antworten = {true, true};
        liste.alleLoeschenButton->click();
        QCOMPARE(anzahl("select count(*) from gruppen"), 0);
        // The table is empty, but only a query that has been read again shows it; this proves that
        // the list refreshes itself after deleting.
        QVERIFY(datenbank->SQLGruppen->isEmpty());
    }

    // The search: the six conditions compare texts with only A to Z lower-cased, by codes; Booleans by words.
    void replaceConditions_data()
    {
        QTest::addColumn<QString>("suchfeld");
        QTest::addColumn<int>("bedingung");
        QTest::addColumn<QString>("suchwert");
        QTest::addColumn<QString>("treffer");   // keys that qualify
        // Postcodes are compared as text, not as numbers: "10000" is smaller than "5" because 1
        // comes before 5, while "6" and "60" are greater. The empty postcode of address 4 counts
        // as smaller than any text.
        QTest::newRow("plz ist größer 5") << "plz" << int(Filteroperator::IstGroesser) << "5" << "2,3";
        QTest::newRow("plz ist kleiner 5") << "plz" << int(Filteroperator::IstKleiner) << "5" << "1,4";
        // "müller" finds "Müller" because only the M has to be lowered. In the next row "über"
        // does not find "ÜBER", since the Ü lies outside A to Z and stays a capital.
        QTest::newRow("müller ist gleich") << "name" << int(Filteroperator::IstGleich) << "müller" << "1";
        QTest::newRow("über nicht ÜBER") << "name" << int(Filteroperator::IstGleich) << "über" << "";
        QTest::newRow("ist ungleich") << "name" << int(Filteroperator::IstUngleich) << "müller" << "2,3,4";
        // Address 3 has an empty town and address 4 has NULL; both count as empty.
        QTest::newRow("ist leer") << "ort" << int(Filteroperator::IstLeer) << "" << "3,4";
        QTest::newRow("ist nicht leer") << "ort" << int(Filteroperator::IstNichtLeer) << "" << "1,2";
        QTest::newRow("ja auf Boolean") << "institution" << int(Filteroperator::IstGleich) << "ja" << "1,3";
        QTest::newRow("nein auf Boolean") << "institution" << int(Filteroperator::IstGleich) << "nein" << "2,4";
    }

    void replaceConditions()
    {
        QFETCH(QString, suchfeld);
        QFETCH(int, bedingung);
        QFETCH(QString, suchwert);
        QFETCH(QString, treffer);
        leeren();
        sql("insert into gruppen (zaehler, name, plz, ort, institution, region) values "
            "(1, 'Müller', '10000', 'A', 1, ''), (2, 'ÜBER', '6', 'B', 0, ''), (3, 'x', '60', '', 1, ''), "
            "(4, 'y', '', null, 0, '')");
        const Ersetzung ersetzung{suchfeld, Filteroperator(bedingung), suchwert, false, "region", "Neu"};
        // The question counts what the run then changes.
        const int gezaehlt = Ersetzungstreffer({1, 2, 3, 4, 1}, ersetzung);
        int qualifiziert = 0;
        {
            Transaktion t(datenbank->Connection);
            // Key 1 stands twice in the list but may count only once. The result is compared with
            // the number of changed rows, so counting it twice would show.
            qualifiziert = Ersetzenkern({1, 2, 3, 4, 1}, ersetzung, {});
            t.abschliessen();
        }
        QStringList ist;
        QSqlQuery q = m_db->verbindung().ausfuehren("select zaehler from gruppen where region = 'Neu' order by zaehler");
        while (q.next())
            ist << q.value(0).toString();
        QCOMPARE(ist.join(','), treffer);
        QCOMPARE(qualifiziert, int(ist.size()));
        QCOMPARE(gezaehlt, qualifiziert);
        // Each changed address leaves exactly one history row for the replaced field.
        QCOMPARE(anzahl("select count(*) from nutzerhistorie where vorgang = 'Datensatz geändert' and feldname = 'region' "
                        "and neuerfeldwert = 'Neu'"),
                 qint64(ist.size()));
    }

    // The value to set: Boolean words, numbers, widths; a value that does not fit changes nothing.
    void replaceValues_data()
    {
        QTest::addColumn<QString>("zielfeld");
        QTest::addColumn<QString>("zielwert");
        QTest::addColumn<bool>("passt");
        QTest::addColumn<QString>("gespeichert");
        // For a Boolean field "x" means yes, just as "ja" does in the search.
        QTest::newRow("x auf Boolean") << "webimport" << "x" << true << "1";
        QTest::newRow("nein auf Boolean") << "webimport" << "nein" << true << "0";
        QTest::newRow("Zahl") << "ansprechpartnervon" << "12" << true << "12";
        QTest::newRow("Buchstaben in Zahl") << "ansprechpartnervon" << "zwölf" << false << "";
        // Eleven characters are more than this column takes. The value is rejected, not cut.
        QTest::newRow("zu breit") << "plzdienst" << "12345678901" << false << "";
    }

    void replaceValues()
    {
        QFETCH(QString, zielfeld);
        QFETCH(QString, zielwert);
        QFETCH(bool, passt);
        QFETCH(QString, gespeichert);
        leeren();
        // The two addresses start with different marks, so setting 1 and setting 0 each have a row
        // to change.
        sql("insert into gruppen (zaehler, name, webimport) values (1, 'A', 1), (2, 'B', 0)");
        QCOMPARE(Ersetzungswert(zielfeld, zielwert).has_value(), passt);
        Tersetzen fenster;
        fenster.Suchtabelle = datenbank->Gruppen;
        fenster.sqltabelle = datenbank->SQLGruppen;
        allesGelistet();
        fenster.show();
        // With this box ticked the replacement applies to every listed address, which makes the
        // search field pointless; it is locked.
        fenster.AllesBox->setChecked(true);
        QVERIFY(!fenster.Suchfeld->isEnabled());
        fenster.Zielfeld->setCurrentIndex(fenster.Zielfeld->findData(zielfeld));
        fenster.Zielwert->setText(zielwert);
        // An answer is queued for unsuitable values too. That no question is recorded then shows
        // that the value is checked before the user is asked.
        m_antworten->antworten = {true};
        fenster.OKButton->click();
        // abbruch turns false only when a replacement was carried out. After a rejected value the
        // window stays open for another attempt.
        QCOMPARE(fenster.abbruch, !passt);
        if (!passt) {
            QVERIFY(m_antworten->fragen.isEmpty());
            QCOMPARE(m_antworten->texte(), QStringList{QStringLiteral("Der Wert \"%1\" passt nicht in das Feld \"%2\".")
                                                           .arg(zielwert, Feldtitel("gruppen", zielfeld))});
            QVERIFY(fenster.isVisible());
            QCOMPARE(anzahl("select count(*) from nutzerhistorie"), 0);
            return;
        }
        // The number covers the addresses that qualify, even one that had the value already: with
        // "x" address 1 was marked before and still counts.
        QCOMPARE(fenster.anzahl, 2);
        QCOMPARE(m_antworten->texte(), QStringList{"2 Ersetzungen durchgeführt."});
        QCOMPARE(wert(QStringLiteral("select %1 from gruppen where zaehler = 1").arg(zielfeld)).toString(), gespeichert);
        QCOMPARE(wert(QStringLiteral("select %1 from gruppen where zaehler = 2").arg(zielfeld)).toString(), gespeichert);
    }

    // The window: the choices leave out what must not be set, No leaves it
    // open, an equal value writes nothing, a change is stamped and recomputes
    // the derived columns.
    void replaceWindow()
    {
        leeren();
        // Address 2 already has the name that will be set. This separates the number reported, 2,
        // from the number written, 1.
        sql("insert into gruppen (zaehler, name, vorname, namespalte, letzteaenderungvon) values "
            "(1, 'Alt', 'Eva', 'Alt, Eva', 'x'), (2, 'Neu', 'Max', 'Neu, Max', 'x')");
        allesGelistet();
        Tersetzen fenster;
        fenster.Suchtabelle = datenbank->Gruppen;
        fenster.sqltabelle = datenbank->SQLGruppen;
        fenster.show();
        QCOMPARE(fenster.Bedingung->count(), 6);
        // The field tabu can be neither searched nor set, whereas the key may be searched but not
        // set. The loop below adds derived columns and time stamps to what may not be set.
        QVERIFY(fenster.Suchfeld->findData("tabu") < 0);
        QVERIFY(fenster.Suchfeld->findData("zaehler") >= 0);
        for (const char *feld : {"tabu", "tabuersteller", "zaehler", "namespalte", "letzteaenderung", "angelegtam"})
            QVERIFY2(fenster.Zielfeld->findData(feld) < 0, feld);
        // Checks the order on the first two entries only, ignoring upper and lower case.
        QCOMPARE(fenster.Suchfeld->itemText(0).compare(fenster.Suchfeld->itemText(1), Qt::CaseInsensitive) < 0, true);
        // The fields are offered by their German titles, never by their names.
        for (QComboBox *wahl : {fenster.Suchfeld, fenster.Zielfeld}) {
            QCOMPARE(wahl->itemText(wahl->findData("email1dienst")), QString("E-Mail dienstlich"));
            for (const char *name : {"email1dienst", "angelegtvonnutzernr", "datennichtweiterverarbeit"})
                QVERIFY2(wahl->findText(name, Qt::MatchFixedString) < 0, name);
        }
        fenster.AllesBox->setChecked(true);
        fenster.Zielfeld->setCurrentIndex(fenster.Zielfeld->findData("name"));
        fenster.Zielwert->setText("Neu");
        // After "No" the same window is used again for "Yes", so refusing must leave the inputs
        // and the window intact.
        m_antworten->antworten = {false};
        fenster.OKButton->click();
        QCOMPARE(m_antworten->fragen, QStringList{"Soll wirklich ersetzt werden?\nBetroffen: 2 Adressen."});
        QVERIFY(fenster.abbruch);
        QVERIFY(fenster.isVisible());
        m_antworten->antworten = {true};
        fenster.OKButton->click();
        QVERIFY(!fenster.abbruch);
        QCOMPARE(fenster.anzahl, 2);
        QCOMPARE(anzahl("select count(*) from nutzerhistorie"), 1);   // address 2 had the value already
        QCOMPARE(wert("select feldwert from nutzerhistorie").toString(), "Alt");
        QCOMPARE(wert("select namespalte from gruppen where zaehler = 1").toString(), "Neu, Eva");
        QCOMPARE(wert("select letzteaenderungvon from gruppen where zaehler = 1").toString(), "Eva Kurz");
        // The address that was not written keeps its old editor, so an unchanged row gets no new
        // stamp.
        QCOMPARE(wert("select letzteaenderungvon from gruppen where zaehler = 2").toString(), "x");
    }

    // The question names the addresses the condition selects, not the rows listed.
    void replaceAsksForMatches()
    {
        leeren();
        sql("insert into gruppen (zaehler, name, ort) values (1, 'Alt', 'A'), (2, 'Neu', 'B'), (3, 'alt', 'C')");
        allesGelistet();
        Tersetzen fenster;
        fenster.Suchtabelle = datenbank->Gruppen;
        fenster.sqltabelle = datenbank->SQLGruppen;
        fenster.show();
        fenster.Suchfeld->setCurrentIndex(fenster.Suchfeld->findData("name"));
        // The capitals match "Alt" and "alt" but not "Neu", so the question has to name 2 although
        // three rows are listed.
        fenster.Suchwert->setText("ALT");
        fenster.Zielfeld->setCurrentIndex(fenster.Zielfeld->findData("ort"));
        fenster.Zielwert->setText("X");
        m_antworten->antworten = {false};
        fenster.OKButton->click();
        QCOMPARE(m_antworten->fragen, QStringList{"Soll wirklich ersetzt werden?\nBetroffen: 2 Adressen."});
        QCOMPARE(anzahl("select count(*) from gruppen where ort = 'X'"), 0);
    }

    // The list opens the window for the superuser and reads the list again after a replacement.
    void listOpensReplace()
    {
        leeren();
        sql("insert into gruppen (zaehler, name, namespalte) values (1, 'A', 'A')");
        Globalkonfig.superuser = false;
        {
            TGruppenlisten2 liste;
            QVERIFY(!liste.ersetzenButton->isEnabled());
        }
        Globalkonfig.superuser = true;
        TGruppenlisten2 liste;
        QVERIFY(liste.ersetzenButton->isEnabled());
        // Stands in for the modal display: the window is filled in and confirmed by code, and its
        // result goes back to the list as after a real session. The cast relies on the entry being
        // registered under the name of this very class.
        m_antworten->fenster["Tersetzen"] = [](QDialog &d) {
            auto &f = static_cast<Tersetzen &>(d);
            f.show();
            f.AllesBox->setChecked(true);
            f.Zielfeld->setCurrentIndex(f.Zielfeld->findData("name"));
            f.Zielwert->setText("B");
            f.OKButton->click();
            return f.result();
        };
        // The answer has to be queued before the click, because the question comes up while the
        // window is still open.
        m_antworten->antworten = {true};
        liste.ersetzenButton->click();
        QCOMPARE(m_antworten->gezeigteFenster, QStringList{"Tersetzen"});
        // The value is read through the list's own query. It is "B" only if the derived name was
        // recomputed and the query was opened again after the replacement.
        QCOMPARE(datenbank->SQLGruppen->value("namespalte").toString(), "B");
    }

    void cleanupKeys_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("plz");
        QTest::addColumn<QString>("strasse");
        QTest::addColumn<QString>("schluessel");
        // Lower case first, then the hyphen and the spaces go, which gives "grundschuleampark".
        // Taking out "schule" leaves "grundampark". Position 2 uses the name alone, so postcode
        // and street do not show.
        QTest::newRow("schule überall entfernt") << 2 << "Grund-Schule Am Park" << "1" << "x" << "grundampark";
        QTest::newRow("klein geschrieben") << 6 << "grundschule am park" << "" << "" << "grundampark";
        // The ß is written out but umlauts are not. "Müllerstraße" and "Muellerstrasse" therefore
        // keep different keys and never fall into one group.
        QTest::newRow("ß wird ss, Umlaute bleiben") << 2 << "Müllerstraße" << "" << "" << "müllerstrasse";
        QTest::newRow("ue bleibt") << 2 << "Muellerstrasse" << "" << "" << "muellerstrasse";
        // Position 1 joins name and postcode with a comma. Slash, backslash and apostrophe go from
        // the name, and the space goes from the postcode.
        QTest::newRow("Zeichen entfernt") << 1 << "A/B\\C'D" << "12 34" << "" << "abcd,1234";
        // Position 0 joins three parts, so two commas remain when all are empty; position 1 has
        // two parts and leaves one.
        QTest::newRow("leer Position 0") << 0 << "" << "" << "" << ",,";
        QTest::newRow("leer Position 1") << 1 << "" << "" << "" << ",";
    }

    void cleanupKeys()
    {
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, plz);
        QFETCH(QString, strasse);
        QFETCH(QString, schluessel);
        QCOMPARE(Bereinigungsschluessel(position, name, plz, strasse), schluessel);
        // A key with several parts counts as empty as soon as its name part is, which shows as a
        // leading comma.
        QCOMPARE(Leeresuchkriterium(schluessel), schluessel.startsWith(','));
    }

    // The groups: institutions only (by name, else organisation), a person
    // beside an institution does not make a group, numbering within a group;
    // the two boxes.
    void cleanupSearch_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("leer");
        QTest::addColumn<bool>("ohne");
        QTest::addColumn<QString>("zeilen");   // key:Nr of each row
        QTest::addColumn<int>("fraktionen");
        // Three groups are shown but four are counted. Addresses 4 and 5 share a key too, but only
        // one of them is an institution, so they give no rows and still raise the count.
        const QString gruppen = "1:1 2:2 6:1 7:2 10:1 11:2 12:3";
        QTest::newRow("Name") << 2 << false << false << gruppen << 4;
        // The rows are sorted by key, so the group with the empty key comes first. It also holds
        // address 9, which is no institution.
        QTest::newRow("Name, leeres Suchkriterium") << 2 << true << false << "8:1 9:2 " + gruppen << 5;
        // With postcode and street in the key, 1 and 2 fall apart, and so do 6 and 7. The groups
        // with an empty key and with the three clubs remain; the count is 3 because 4 and 5 still
        // share a key.
        QTest::newRow("Name, PLZ, Strasse, leer") << 0 << true << false << "8:1 9:2 10:1 11:2 12:3" << 3;
        // Here addresses without a tour are listed, including persons and those alone with their
        // key; 1, 10 and 11 drop out because they have tours. The numbering starts anew within
        // what is left, so 2 gets 1 and 12 gets 1. Four keys have more than one row.
        QTest::newRow("ohne Führungen") << 2 << false << true << "8:1 9:2 2:1 3:2 20:1 21:1 6:1 7:2 4:1 5:2 12:1" << 4;
    }

    void cleanupSearch()
    {
        QFETCH(int, position);
        QFETCH(bool, leer);
        QFETCH(bool, ohne);
        QFETCH(QString, zeilen);
        QFETCH(int, fraktionen);
        bereinigungsfixtur();
        // Gives one address a type, so that the type column and its share in fuellgrad are checked
        // with a real value.
        sql("update gruppen set typ = 'Grundschule' where zaehler = 2");
        int gezaehlt = -1;
        const QList<Bereinigungszeile> liste = Bereinigungsuchen({position, leer, ohne}, {}, &gezaehlt);
        QStringList ist;
        for (const Bereinigungszeile &z : liste)
            ist << QStringLiteral("%1:%2").arg(z.zaehler).arg(z.nr);
        QCOMPARE(ist.join(' '), zeilen);
        QCOMPARE(gezaehlt, fraktionen);
        // The contents of the rows are checked once, for the plain search by name; the other cases
        // differ in the choice of rows.
        if (!ohne && !leer && position == 2) {
            QCOMPARE(liste.first().fuehrungen, 1);
            QCOMPARE(liste.first().ansprechpartner, 1);
            // Address 6 has no name, so its organisation stands in, and the address text comes
            // from the business columns.
            QCOMPARE(liste.at(2).name, "Museum X");
            QCOMPARE(liste.at(2).anschrift, "Weg 1,10115 Berlin");
            QVERIFY(liste.first().fuellgrad > liste.at(1).fuellgrad);
            QStringList voll;
            for (const Bereinigungszeile &z : liste)
                voll << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                            .arg(z.zaehler)
                            .arg(z.nr)
                            .arg(z.schluessel, z.name, z.anschrift, z.typ)
                            .arg(z.fuehrungen)
                            .arg(z.ansprechpartner)
                            .arg(z.fuellgrad);
            // fuellgrad grows by one with each further filled column. Address 10 has only its name
            // and reaches 14; address 1 adds postcode, street, town and mail and reaches 18. The
            // separators of the address text stay when parts are empty, which explains the lone
            // comma of the clubs.
            QCOMPARE(voll, QStringList({"1|1|grundampark|Grund-Schule Am Park|a,1 Ort||1|1|18",
                                        "2|2|grundampark|grundschule am park|b,2 |Grundschule|0|0|17",
                                        "6|1|museumx|Museum X|Weg 1,10115 Berlin||0|0|17",
                                        "7|2|museumx|museum-x|Weg 2,10117 Berlin||0|0|17", "10|1|verein|Verein|, ||1|0|14",
                                        "11|2|verein|Verein|, ||1|1|14", "12|3|verein|Verein|, ||0|0|14"}));
        }
    }

    // The window: a search fills the grid; a merge moves everything to the
    // target, deletes the sources it may, strikes them and recounts the target;
    // a refused source stays.
    void cleanupWindowMerges()
    {
        bereinigungsfixtur();
        // Address 12 names only a foreign user, so the merge may take over its links but must not
        // delete it.
        sql("insert into gruppenbrechtigungen (gruppennr, nutzernr) values (12, 99)");
        // Source and target share category 1, so the merge must not produce a second link.
        sql("insert into gruppennrkategorienr (gruppennr, kategorienr) values (11, 1), (10, 1)");
        TGruppendatensatzbereinigung fenster;
        fenster.Suchkriteriumregler->setValue(2);
        QCOMPARE(fenster.Suchkriteriumlabel->text(), "Suchkriterium: Name (übereinstimmend)");
        fenster.aktualisieren();
        QCOMPARE(fenster.Panel1->text(), "# Fraktionen: 4");
        QCOMPARE(fenster.Gitter->rowCount(), 7);
        // The grid shows 1, 2, 6, 7, 10, 11 and 12 in this order, so row 4 is address 10 and the
        // two rows after it are the sources.
        const int ziel = 4;   // Verein, key 10
        QCOMPARE(fenster.Gitter->item(ziel, TGruppendatensatzbereinigung::Zaehler)->text(), "10");
        // Address 10 has a tour and offers no delete command, whereas 12 has neither tours nor
        // contacts and does.
        QCOMPARE(fenster.Gitter->item(ziel, TGruppendatensatzbereinigung::Loeschen)->text(), "");
        QCOMPARE(fenster.Gitter->item(ziel + 2, TGruppendatensatzbereinigung::Loeschen)->text(), "löschen");
        // the command columns show their whole word
        for (const int spalte : {int(TGruppendatensatzbereinigung::Oeffnen), int(TGruppendatensatzbereinigung::Loeschen),
                                 int(TGruppendatensatzbereinigung::Zusammenfuehren)})
            QVERIFY(fenster.Gitter->columnWidth(spalte)
                    > fenster.Gitter->fontMetrics().horizontalAdvance(fenster.Gitter->item(ziel + 2, spalte)->text()));
        m_antworten->antworten = {true, true};
        fenster.zusammenfuehren(ziel);
        // The "1" in the question is the number within the group, not the key, which is 10. The
        // count of 2 covers the sources without the target.
        QCOMPARE(m_antworten->fragen.first(), "ALLE Gruppendatensätze dieser Fraktion zu diesem Gruppendatensatz \"1\" "
                                              "(#Verein) zusammenführen?\nBetroffen: 2 Adressen.");
        QCOMPARE(anzahl("select count(*) from gruppen where zaehler in (10, 11, 12)"), 2);   // 12 refused, kept
        // One tour was there before and the one of address 11 has joined it. The contact of 11 has
        // moved as well, as the next check shows.
        QCOMPARE(anzahl("select count(*) from fuehrungen where gruppennr = 10"), 2);
        QCOMPARE(anzahl("select count(*) from gruppen where ansprechpartnervon = 10"), 1);
        QCOMPARE(anzahl("select count(*) from gruppennrkategorienr where gruppennr = 10"), 1);
        // The row of a deleted address stays in the grid, struck out and without its key. The row
        // numbers of the others therefore do not shift, which the checks below rely on.
        QCOMPARE(fenster.Gitter->item(ziel + 1, TGruppendatensatzbereinigung::Zaehler)->text(), "");
        QVERIFY(fenster.Gitter->item(ziel + 1, TGruppendatensatzbereinigung::Name)->font().strikeOut());
        QCOMPARE(fenster.Gitter->item(ziel + 2, TGruppendatensatzbereinigung::Zaehler)->text(), "12");
        // The numbers in the target's row are updated in place, without a new search.
        QCOMPARE(fenster.Gitter->item(ziel, TGruppendatensatzbereinigung::F)->text(), "2");
        QCOMPARE(fenster.Gitter->item(ziel, TGruppendatensatzbereinigung::A)->text(), "1");
        QCOMPARE(m_antworten->texte().last(), "1 Adressen wurden übersprungen (keine Berechtigung).");

        // Delete: the Part's question, then the address goes and its row is struck.
        m_antworten->antworten = {true};
        // Row 1 is address 2, which has no tour and no contact. A single delete asks once and
        // names the search key instead of the address.
        fenster.loeschen(1);
        QCOMPARE(m_antworten->fragen.last(), "Gruppe \"grundampark\" wirklich löschen?");
        QCOMPARE(anzahl("select count(*) from gruppen where zaehler = 2"), 0);
        QCOMPARE(fenster.Gitter->item(1, TGruppendatensatzbereinigung::Zaehler)->text(), "");
        // The row of address 12 still has its key after the merge, so the attempt reaches the
        // permission check and is refused there.
        fenster.loeschen(ziel + 2);   // refused
        QCOMPARE(m_antworten->texte().last(), "Sie haben keine Berechtigung diesen Datensatz zu löschen.");
        QCOMPARE(anzahl("select count(*) from gruppen where zaehler = 12"), 1);
    }

    // "öffnen" shows the address list on the row's address with "Bereinigung"
    // locked; the list's "Bereinigung" opens the clean-up.
    void cleanupOpensTheList()
    {
        bereinigungsfixtur();
        sql("update gruppen set namespalte = name where name <> ''");
        TGruppendatensatzbereinigung fenster;
        fenster.Suchkriteriumregler->setValue(2);
        fenster.aktualisieren();
        int gezeigt = 0;
        bool gesperrt = false;
        // Both values are taken while the list is open, because its button is gone once the window
        // has closed.
        m_antworten->fenster["TGruppenlisten2"] = [&](QDialog &d) {
            gesperrt = !static_cast<TGruppenlisten2 &>(d).bereinigungButton->isEnabled();
            gezeigt = datenbank->SQLGruppen->value("zaehler").toInt();
            return int(QDialog::Rejected);
        };
        fenster.oeffnen(0);
        // Row 0 is address 1, so the list has to stand on the address of the chosen row and not
        // merely be open.
        QCOMPARE(gezeigt, 1);
        QVERIFY(gesperrt);
        // A list opened on its own offers the clean-up. Locking it in the other case keeps the two
        // windows from opening each other in a chain.
        TGruppenlisten2 liste;
        QVERIFY(liste.bereinigungButton->isEnabled());
        liste.bereinigungButton->click();
        QCOMPARE(m_antworten->gezeigteFenster, (QStringList{"TGruppenlisten2", "TGruppendatensatzbereinigung"}));
    }
};

// The test class with its Q_OBJECT mark sits in a source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(TestAdressdaten)
#include "tst_adressdaten.moc"
