// The address window on both engines: its closing rules, the memberships
// stored the moment a box changes, the contact commands and what the window
// shows a user (Tabu note, site boxes, read-only without the write right).

#include "Relais.h"
#include "SkriptAntwortgeber.h"
#include "Sqliteunterbrechung.h"
#include "TestDatenbank.h"
#include "addresses/Adressroutinen.h"
#include "addresses/Adressspeichern.h"
#include "addresses/Adresszugehoerigkeiten.h"
#include "addresses/Ansprechpartner.h"
#include "addresses/Gruppenliste2.h"
#include "addresses/Gruppenstammdaten2.h"
#include "common/Sitzung.h"
#include "common/Tablehistory.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Tools.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// Drives the address window and the routines behind it against a test database, through the shared
// dataset `datenbank->Gruppen` and the global settings. initTestCase writes users, categories and
// distribution lists once and logs in; init renews the scripted answers and the settings before
// every test run; each test then calls fixtur for its addresses. Input goes into the dataset by
// setze or by widgets and stays pending until the close stores or drops it, after which the tests
// query the tables. Windows are operated by callbacks entered in `m_antworten->fenster` under
// their class name, so a test can act inside a dialog that would otherwise wait for a user.
class TestGruppenstammdaten : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Null on SQLite. schliessenGestoert takes this as the sign for which kind of disturbance to
    // use.
    std::unique_ptr<Relais> m_relais;   // MariaDB: the program's connection passes it
    std::unique_ptr<TDatenbank> m_modul;
    // Lives for one test run, from init to cleanup, so the messages and questions it has collected
    // are those of the current run.
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    // Reads the first value as a number. It mostly serves for count(*), but also for a single
    // stored key.
    qint64 anzahl(const QString &anweisung, const QVariantList &werte = {}) { return wert(anweisung, werte).toLongLong(); }

    // Address 1 (Schule, institution) with contact 3; address 2 a duplicate candidate.
    void fixtur()
    {
        // A close the user stopped (Abbrechen, a duplicate) leaves the input pending.
        if (datenbank->Gruppen->active() && datenbank->Gruppen->state() != Zustand::Anzeigen)
            datenbank->Gruppen->cancel();
        // Only the tables a test changes are emptied. Users, categories and distribution lists
        // come from initTestCase and have to survive.
        m_db->leeren({"gruppen", "gruppennrkategorienr", "gruppennrverteilerprionr", "gruppenbrechtigungen",
                      "gruppenrechnungsadressen", "nutzerhistorie"});
        // The stamp of address 1 lies in January while the test clock stands in December, so a
        // renewed stamp can be told from an untouched one. Address 2 shares organisation and
        // street with it: renaming address 1 to Kurz is enough to raise the duplicate question.
        sql("insert into gruppen (zaehler, name, vorname, organisation, institution, strasse, anrede, telefon, "
            "strassedienst, plzdienst, ortdienst, teldienst, letzteaenderung) values "
            "(1, 'Meier', 'Eva', 'Schule', 1, 'Weg 1', 'Frau', '030 1234', 'Amtsweg 5', '10115', 'Berlin', '030 99', ?), "
            "(2, 'Kurz', '', 'Schule', 1, 'Weg 1', '', '', '', '', '', '', null)",
            {QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))});
        // The contact has an office town but no office street, postcode or phone. contactCommands
        // needs both kinds to see that only the empty fields are filled.
        sql("insert into gruppen (zaehler, name, ansprechpartnervon, ortdienst) values (3, 'Lang', 1, 'Potsdam')");
        // Address 1 starts on both named lists kept by hand. It gets no row in
        // gruppenbrechtigungen, which leaves it open to every user.
        sql("insert into gruppennrverteilerprionr (gruppennr, verteilerprionr) values (1, 1), (1, 2)");
        auf(1);
    }

    // Moves the shared dataset to one address and limits the contact table to that address. A
    // failing QVERIFY leaves only this helper; the calling test goes on and is reported as failed.
    void auf(int gruppe)
    {
        // The rows were written by plain SQL past the dataset, so it has to be refreshed before
        // locate can find them.
        datenbank->Gruppen->setIndexFieldNames("zaehler");
        datenbank->Gruppen->refresh();
        QVERIFY(datenbank->Gruppen->locate("zaehler", gruppe));
        datenbank->GruppenAnsprechpartnerTable->setRange({gruppe}, {gruppe});
    }

    // Changes a field the way a window does: the record goes into edit and nothing is posted. The
    // caller decides whether a close, a post or a cancel ends it.
    void setze(const QString &feld, const QVariant &w)
    {
        datenbank->Gruppen->edit();
        datenbank->Gruppen->setValue(feld, w);
    }

    // Closing with a new street and the k-th statement of the close
    // disturbed (none for 0): interrupted on SQLite, refused by the server on
    // MariaDB. The statements of the close; `gemeldet`: an error was shown.
    int schliessenGestoert(int k, bool &gemeldet)
    {
        // Every run starts from the same stored address, otherwise the street would already be the
        // new one and the close would have nothing to write.
        fixtur();
        // Taken before the edit, because the close finds the changed fields by comparing the
        // record with this snapshot.
        TTablehistory snapshot = Adressschnappschuss(datenbank->Gruppen);
        setze("strasse", "Neuer Weg 9");
        std::unique_ptr<Sqliteunterbrechung> unterbrechung;
        if (!m_relais)
            unterbrechung = std::make_unique<Sqliteunterbrechung>(datenbank->Connection.datenbank());
        // One counter for both engines, so the code below need not know who does the counting.
        const auto anweisungen = [&] { return m_relais ? m_relais->anweisungen() : unterbrechung->anweisungen(); };
        // Statements counted before the close are subtracted later; the returned number covers the
        // close alone.
        const int anfang = anweisungen();
        // k counts from 1 from here on, so the disturbance is set up directly before the close,
        // with no other statement in between.
        if (k > 0 && m_relais)
            m_relais->stoeren(Relais::Stoerung::Fehler, k, 1205);
        else if (k > 0)
            unterbrechung->unterbrechen(k);
        Adressschliessung s;
        s.institution = true;
        const bool zu = Adressfensterschliessen(snapshot, s);
        const int anzahl = anweisungen() - anfang;
        // The relay would outlive this helper with its disturbance. The SQLite counterpart ends by
        // itself when the local pointer goes out of scope.
        if (m_relais)
            m_relais->nichtStoeren();
        // Only entries of the error kind count; other messages shown during the close do not make
        // it a failure.
        gemeldet = std::any_of(m_antworten->meldungen.cbegin(), m_antworten->meldungen.cend(),
                               [](const SkriptAntwortgeber::Eintrag &e) { return e.art == Meldungen::Art::Fehler; });
        // The window may close exactly when no error was shown. The check sits in a lambda because
        // QCOMPARE returns without a value on failure, which a function returning int does not
        // allow.
        [&] { QCOMPARE(zu, !gemeldet); }();
        return anzahl;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        // Has to come before the first use of the database: nothing below makes sense if it is not
        // ready.
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        // User 7 is the one init logs in, user 8 is the stranger. Number 99, used later as a
        // deleted user, is deliberately absent from this table.
        sql("insert into nutzer (zaehler, name, telefonnr) values (7, 'Eva Kurz', '100'), (8, 'Otto Lang', '200')");
        // Category 3 has no level and still belongs at the top of the tree; category 4 has an
        // empty name and must not appear. That leaves two top entries, with two children under
        // Schule.
        sql("insert into kategorien (zaehler, kategorie, oberkategorie, ebene) values (1, 'Schule', null, 0), "
            "(2, 'Grundschule', 1, 1), (3, 'Presse', null, null), (4, '', null, 0), (5, 'Gymnasium', 1, 1)");
        // Lists 1 and 2 are the ones a user may tick. List 3 is automatic and list 4 has no name,
        // so reading the lists must return two of the four.
        sql("insert into verteilerprio (zaehler, verteilerprio, beschreibung, automatisch) values "
            "(1, 'Newsletter', 'monatlich', 0), (2, 'Presse', 'Pressemitteilungen', 0), (3, 'Auto', '', 1), (4, '', '', 0)");
        // The relay must exist before the login, since the login is given its server name. Without
        // a relay an empty name is passed.
        m_relais = m_db->relais();
        m_modul = m_db->anmelden(m_relais ? m_relais->server() : QString());
        // A fixed clock makes the change stamp predictable: changeRecordLeavesOutDisplayColumns
        // expects exactly this day.
        setzeUhr(QDateTime(QDate(2026, 12, 17), QTime(11, 0)));
    }

    void cleanupTestCase()
    {
        // The program's database module goes first, while the relay its connection runs through
        // still exists.
        m_modul.reset();
        m_relais.reset();
        setzeUhr({});
    }

    // Qt Test calls this before each test function and also before each data row, so a setting
    // changed by one row does not reach the next. Settings not listed here must be put back by the
    // test that changes them.
    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        Globalkonfig.Benutzernr = 7;
        Globalkonfig.vollstaendigerbenutzername = "Eva Kurz";
        Globalkonfig.benutzergruppenverwschreiben = true;
        Globalkonfig.Telefonfaxhandynummernpruefen = false;
        Globalkonfig.superuser = false;
    }
    void cleanup() { m_antworten.reset(); }

    // One row per way of ending the window. In `auswahl` 0 is Ja, 1 is Nein and 2 is Abbrechen; -9
    // means no such answer is scripted, because only a new address asks whether to save.
    void closingRules_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<bool>("neu");
        QTest::addColumn<int>("auswahl");        // answer to "Daten speichern?"
        QTest::addColumn<QList<bool>>("fragen"); // answers to Yes/No questions
        QTest::addColumn<bool>("schliesst");
        QTest::addColumn<bool>("geaendert");
        // Number of history rows for changed fields, with the field institution left out by the
        // query in closingRules.
        QTest::addColumn<int>("historie");
        QTest::newRow("neu Ja") << "neu" << true << 0 << QList<bool>{} << true << true << 1;
        QTest::newRow("neu Nein: entfernt") << "neu" << true << 1 << QList<bool>{} << true << false << 1;
        QTest::newRow("neu Abbrechen") << "neu" << true << 2 << QList<bool>{} << false << false << 0;
        QTest::newRow("unverändert") << "unveraendert" << false << -9 << QList<bool>{} << true << false << 0;
        // The pair differs only in the answer: with Nein the window stays open and nothing is
        // recorded, with Ja the same input is stored with one history row.
        QTest::newRow("Dublette Nein") << "dublette" << false << -9 << QList<bool>{false} << false << false << 0;
        QTest::newRow("Dublette Ja") << "dublette" << false << -9 << QList<bool>{true} << true << true << 1;
        QTest::newRow("ohne Schreibrecht") << "ohneRecht" << false << -9 << QList<bool>{} << true << false << 0;
        // Clearing the organisation also takes the institution flag away. One row is expected
        // because the flag's own change is not counted.
        QTest::newRow("Institution ohne Organisation") << "ohneOrganisation" << false << -9 << QList<bool>{} << true
                                                       << true << 1;
    }

    void closingRules()
    {
        QFETCH(QString, fall);
        QFETCH(bool, neu);
        QFETCH(int, auswahl);
        QFETCH(QList<bool>, fragen);
        QFETCH(bool, schliesst);
        QFETCH(bool, geaendert);
        QFETCH(int, historie);
        fixtur();
        if (neu) {
            // The new record must exist before the snapshot below, so that only the name typed
            // afterwards counts as a change.
            Gruppenvorbelegen(false);
        }
        // Read now, because after Nein the record is gone and the dataset stands elsewhere or
        // nowhere.
        const int gruppe = datenbank->Gruppen->value("zaehler").toInt();
        TTablehistory snapshot(datenbank->Gruppen);
        if (fall == "neu")
            setze("name", "Neumann");
        else if (fall == "dublette")
            setze("name", "Kurz");
        else if (fall == "ohneRecht") {
            // The input is made while the right is still there and the right withdrawn afterwards.
            // This way the close meets pending input it has to drop.
            setze("name", "Nie gespeichert");
            Globalkonfig.benutzergruppenverwschreiben = false;
        } else if (fall == "ohneOrganisation")
            setze("organisation", "");
        if (auswahl != -9)
            m_antworten->auswahlen = {auswahl};
        m_antworten->antworten = fragen;
        Adressschliessung s;
        s.neuerDatensatz = neu;
        // True for all cases on address 1, so the case without an organisation starts as an
        // institution and must lose the flag during the close.
        s.institution = fall != "neu";
        QCOMPARE(Adressfensterschliessen(snapshot, s), schliesst);
        QCOMPARE(s.geaendert, geaendert);
        // The question whether to save appears once for a new address and not at all for an
        // existing one.
        QCOMPARE(m_antworten->beschriftungen.size(), neu ? 1 : 0);
        // Nein removes the new record again but leaves a trace of the deletion. The remaining
        // checks are about a stored address, so the test ends here.
        if (neu && auswahl == 1) {
            QCOMPARE(anzahl("select count(*) from gruppen where zaehler = ?", {gruppe}), 0);
            QCOMPARE(anzahl("select count(*) from nutzerhistorie where vorgang = 'Datensatz gelöscht'"), 1);
            return;
        }
        QCOMPARE(anzahl("select count(*) from nutzerhistorie where vorgang = 'Datensatz geändert' and feldname <> 'institution'"),
                 qint64(historie));
        if (fall == "dublette" && !schliesst) {
            // The next attempt writes the history once.
            m_antworten->antworten = {true};
            // Same snapshot, same pending input, now answered with Ja. A refused close must not
            // have written its history already, or the name would appear twice; the two questions
            // are one per attempt.
            QVERIFY(Adressfensterschliessen(snapshot, s));
            QCOMPARE(anzahl("select count(*) from nutzerhistorie where feldname = 'name'"), 1);
            QCOMPARE(m_antworten->fragen.size(), 2);
        }
        if (fall == "unveraendert") {
            // An unchanged address keeps its old stamp and asks nothing, yet the close fills in
            // the computed salutation and name column, which the fixture left empty.
            QCOMPARE(wert("select letzteaenderung from gruppen where zaehler = 1").toDateTime().date(), QDate(2026, 1, 2));
            QVERIFY(m_antworten->fragen.isEmpty());
            QCOMPARE(wert("select briefanrede from gruppen where zaehler = 1").toString(), QString("Sehr geehrte Frau"));
            QCOMPARE(wert("select namespalte from gruppen where zaehler = 1").toString(), QString("Meier, Eva"));
        }
        if (fall == "ohneRecht")
            QCOMPARE(wert("select name from gruppen where zaehler = 1").toString(), QString("Meier"));
        if (fall == "ohneOrganisation")
            QVERIFY(!wert("select institution from gruppen where zaehler = 1").toBool());
        if (geaendert)
            QCOMPARE(wert("select letzteaenderungvon from gruppen where zaehler = ?", {gruppe}).toString(),
                     QString("Eva Kurz"));
    }

    // Whichever statement of the close fails, the address is written with its
    // history and stamp or not at all, and the message says which; one not
    // written shows the address as stored, and no later move of the dataset
    // writes the input on its own.
    void closingWritesAllOrNothing()
    {
        bool gemeldet = false;
        // The undisturbed run has two uses: it shows that the close works, and its statement count
        // tells the loop how many places there are to fail.
        const int anweisungen = schliessenGestoert(0, gemeldet);
        QVERIFY(!gemeldet);
        QCOMPARE(wert("select strasse from gruppen where zaehler = 1").toString(), QString("Neuer Weg 9"));
        // Guards against a counter that sees nothing, with which the loop would pass without
        // testing anything.
        QVERIFY(anweisungen > 3);
        for (int k = 1; k <= anweisungen; ++k) {
            // The runs share one test function, so the answers are renewed by hand. Otherwise an
            // error message from run k would still be counted in run k + 1.
            cleanup();
            init();
            schliessenGestoert(k, gemeldet);
            const QString bericht = QString("Anweisung %1 von %2: %3").arg(k).arg(anweisungen).arg(m_antworten->texte().join('\n'));
            // Decided by what the table holds, not by what the close returned. A disturbed
            // statement may still end in a saved address, as long as no error was shown.
            const bool gespeichert = wert("select strasse from gruppen where zaehler = 1").toString() == "Neuer Weg 9";
            QVERIFY2(gespeichert != gemeldet, qPrintable(bericht));
            // History and stamp must agree with the street: one history row and the user's name if
            // it was saved, none of either if it was not.
            QVERIFY2(anzahl("select count(*) from nutzerhistorie where feldname = 'strasse'") == (gespeichert ? 1 : 0),
                     qPrintable(bericht));
            QVERIFY2((wert("select letzteaenderungvon from gruppen where zaehler = 1").toString() == "Eva Kurz") == gespeichert,
                     qPrintable(bericht));
            if (gespeichert)
                continue;
            // Taken before the refresh, which could hide a record still in edit. In that case the
            // prefix makes the comparison with Weg 1 fail and names the reason.
            const QString gezeigt = (datenbank->Gruppen->state() == Zustand::Anzeigen ? "" : "in Bearbeitung: ")
                                    + datenbank->Gruppen->value("strasse").toString();
            // A refresh is such a move of the dataset: input still pending here could be posted by
            // it. The table is therefore read again afterwards.
            datenbank->Gruppen->refresh();
            QVERIFY2(wert("select strasse from gruppen where zaehler = 1").toString() == "Weg 1", qPrintable(bericht));
            QCOMPARE(gezeigt, QString("Weg 1"));
        }
    }

    // The record every change of an address leaves, from the snapshot the
    // windows take: the fields changed, stamped; the display columns computed
    // from them are no change of their own.
    void changeRecordLeavesOutDisplayColumns_data()
    {
        QTest::addColumn<QStringList>("felder");     // set anew
        QTest::addColumn<QStringList>("historie");   // recorded
        QTest::newRow("a field") << QStringList{"strasse"} << QStringList{"strasse"};
        QTest::newRow("display columns only") << QStringList{"briefkopfspalte", "namespalte", "adresseprivatspalte"}
                                              << QStringList{};
        QTest::newRow("both") << QStringList{"briefkopfspalte", "strasse"} << QStringList{"strasse"};
    }
    // Sets the fields, has the change recorded while the record is still in edit, then posts. The
    // return value tells whether a real field was among the changes, and must agree with the
    // history rows.
    void changeRecordLeavesOutDisplayColumns()
    {
        QFETCH(QStringList, felder);
        QFETCH(QStringList, historie);
        fixtur();
        const TTablehistory stand = Adressschnappschuss(datenbank->Gruppen);
        for (const QString &feld : std::as_const(felder))
            setze(feld, "neu: " + feld);
        QCOMPARE(Adressaenderungvermerken(datenbank->Gruppen, stand), !historie.isEmpty());
        datenbank->Gruppen->post();
        QStringList geschrieben;
        // Sorted, so the result does not depend on the order in which the rows were written.
        QSqlQuery q = m_db->verbindung().ausfuehren("select feldname from nutzerhistorie order by feldname");
        while (q.next())
            geschrieben << q.value(0).toString();
        QCOMPARE(geschrieben, historie);
        // With no recorded field the January stamp stays and no name is entered; otherwise the
        // stamp shows the day of the test clock.
        QCOMPARE(wert("select letzteaenderung from gruppen where zaehler = 1").toDateTime().date(),
                 historie.isEmpty() ? QDate(2026, 1, 2) : QDate(2026, 12, 17));
        QCOMPARE(wert("select letzteaenderungvon from gruppen where zaehler = 1").toString(),
                 historie.isEmpty() ? QString() : QString("Eva Kurz"));
    }

    // One close with three side effects: a date of death takes the address off its distribution
    // lists, a Tabu text records its writer, and the phone check rewrites numbers nobody touched,
    // for example 030 1234 to +49 30 1234.
    void closingDeathTabuAndPhones()
    {
        fixtur();
        Globalkonfig.Telefonfaxhandynummernpruefen = true;
        TTablehistory snapshot(datenbank->Gruppen);
        setze("todesdatum", QDate(2026, 11, 1));
        setze("tabu", "nicht anrufen");
        Adressschliessung s;
        s.institution = true;
        QVERIFY(Adressfensterschliessen(snapshot, s));
        QCOMPARE(anzahl("select count(*) from gruppennrverteilerprionr where gruppennr = 1"), 0);
        QCOMPARE(wert("select tabuersteller from gruppen where zaehler = 1").toInt(), 7);
        QCOMPARE(wert("select telefon from gruppen where zaehler = 1").toString(), QString("+49 30 1234"));
        QCOMPARE(wert("select teldienst from gruppen where zaehler = 1").toString(), QString("+49 30 99"));
        // Its writer clears the Tabu text: the writer goes too.
        TTablehistory zweiter(datenbank->Gruppen);
        // A second snapshot is needed because the first still holds the state before the Tabu text
        // and would compare against the wrong values.
        setze("tabu", "");
        QVERIFY(Adressfensterschliessen(zweiter, s));
        QVERIFY(wert("select tabuersteller from gruppen where zaehler = 1").isNull());
    }

    // Covers the three kinds of membership. Categories are stored link by link, while lists and
    // user rights are handed over as a whole set that replaces the earlier one.
    void categoriesAndLists()
    {
        fixtur();
        const QVector<Kategorieknoten> baum = Kategorienbaumlesen(1);
        QCOMPARE(baum.size(), 2);   // Presse, Schule; the empty name is left out
        QCOMPARE(baum.at(1).name, QString("Schule"));
        QCOMPARE(baum.at(1).unterkategorien.size(), 2);
        Kategoriesetzen(1, 2, true);
        // Setting a link that already exists must not add a second row; the count below stays at
        // 1.
        Kategoriesetzen(1, 2, true);
        Kategoriesetzen(1, 3, false);   // not linked: nothing happens
        QCOMPARE(anzahl("select count(*) from gruppennrkategorienr where gruppennr = 1"), 1);
        const QVector<Kategorieknoten> neu = Kategorienbaumlesen(1);
        QVERIFY(!neu.at(1).angehakt);   // the parent is not stored
        QVERIFY(neu.at(1).unterkategorien.at(0).angehakt);

        QVector<Zugehoerigkeit> listen = Verteilerlistenlesen(1);
        QCOMPARE(listen.size(), 2);   // neither the automatic nor the nameless list
        QCOMPARE(listen.at(0).name, QString("Newsletter"));
        QCOMPARE(listen.at(0).beschreibung, QString("monatlich"));
        QVERIFY(listen.at(0).angehakt && listen.at(1).angehakt);
        // Only Newsletter is taken out, so of the links to 1 and 2 the one to list 2 must be left.
        listen[0].angehakt = false;
        Verteilerlistensetzen(1, listen);
        QCOMPARE(anzahl("select count(*) from gruppennrverteilerprionr where gruppennr = 1"), 1);
        QCOMPARE(anzahl("select verteilerprionr from gruppennrverteilerprionr where gruppennr = 1"), 2);

        QVector<Zugehoerigkeit> nutzer = Nutzerrechtelesen(1);
        QCOMPARE(nutzer.size(), 2);
        QVERIFY(!nutzer.at(0).angehakt);
        // No row for an address means that everyone may open it. The first row turns this into a
        // list of those allowed, so ticking Otto Lang alone shuts out user 7.
        QVERIFY(Gruppenberechtigungpruefen(1));
        nutzer[1].angehakt = true;   // Otto Lang only
        Nutzerrechtesetzen(1, nutzer);
        QVERIFY(!Gruppenberechtigungpruefen(1));
    }

    // The private phone a new address starts with ("+49 30 ") is only a prefix:
    // it is not stored, also without the phone check.
    void areaCodeAloneIsNotStored()
    {
        fixtur();
        // On only while the new record is filled in. init does not reset this setting, so leaving
        // it on would change the new addresses of later tests.
        Globalkonfig.Fuherung4930inTeleintragen = true;
        const int gruppe = Gruppenvorbelegen(false);
        Globalkonfig.Fuherung4930inTeleintragen = false;
        QCOMPARE(datenbank->Gruppen->value("telefon").toString(), QString("+49 30 "));
        TTablehistory snapshot(datenbank->Gruppen);
        setze("organisation", "Gymnasium am Lindenhof");
        // The office number shows the difference: it is a full number and stays as typed, since
        // init has switched the phone check off.
        setze("teldienst", "030 1234");
        m_antworten->auswahlen = {0};
        Adressschliessung s;
        s.neuerDatensatz = true;
        s.institution = true;
        QVERIFY(Adressfensterschliessen(snapshot, s));
        QVERIFY(wert("select telefon from gruppen where zaehler = ?", {gruppe}).toString().isEmpty());
        QCOMPARE(wert("select teldienst from gruppen where zaehler = ?", {gruppe}).toString(), QString("030 1234"));
    }

    // Another workstation deleted the address while its window was open: no link outlives it.
    void noLinkForAnAddressDeletedMeanwhile()
    {
        fixtur();
        // All links are removed first, so any row found at the end was written by one of the three
        // calls after the deletion.
        sql("delete from gruppennrkategorienr where gruppennr = 1");
        sql("delete from gruppennrverteilerprionr where gruppennr = 1");
        sql("delete from gruppenbrechtigungen where gruppennr = 1");
        // Read and ticked while the address still exists, as an open window would hold them. Each
        // set needs a tick, since without one there would be no link to refuse.
        QVector<Zugehoerigkeit> listen = Verteilerlistenlesen(1);
        QVector<Zugehoerigkeit> nutzer = Nutzerrechtelesen(1);
        listen[0].angehakt = nutzer[0].angehakt = true;
        sql("delete from gruppen where zaehler = 1");
        // True only if the call throws a database error with the expected opening words. A call
        // that goes through gives false, and an exception of another type is passed on and fails
        // the test.
        const auto verweigert = [](const std::function<void()> &setzen) {
            try {
                setzen();
            } catch (const Datenbankfehler &fehler) {
                return fehler.text().startsWith("Die Adresse gibt es nicht mehr");
            }
            return false;
        };
        QVERIFY(verweigert([] { Kategoriesetzen(1, 2, true); }));
        QVERIFY(verweigert([&] { Verteilerlistensetzen(1, listen); }));
        QVERIFY(verweigert([&] { Nutzerrechtesetzen(1, nutzer); }));
        // The refusal alone is not enough: no row may have been left behind before the error was
        // raised.
        QCOMPARE(anzahl("select count(*) from gruppennrkategorienr where gruppennr = 1"), 0);
        QCOMPARE(anzahl("select count(*) from gruppennrverteilerprionr where gruppennr = 1"), 0);
        QCOMPARE(anzahl("select count(*) from gruppenbrechtigungen where gruppennr = 1"), 0);
    }

    void contactCommands()
    {
        fixtur();
        // The copy leaves filled fields alone and writes history only for changed contacts.
        Dienstadresseweitergeben(datenbank->Gruppen, datenbank->GruppenAnsprechpartnerTable, true);
        QCOMPARE(wert("select strassedienst from gruppen where zaehler = 3").toString(), QString("Amtsweg 5"));
        QCOMPARE(wert("select ortdienst from gruppen where zaehler = 3").toString(), QString("Potsdam"));
        QCOMPARE(wert("select organisation from gruppen where zaehler = 3").toString(), QString("Schule"));
        const qint64 zeilen = anzahl("select count(*) from nutzerhistorie where datensatzzaehler = 3");
        // At least four fields of contact 3 change: organisation, office street, postcode and
        // phone. The town Potsdam was filled already and gives no row.
        QVERIFY(zeilen >= 4);
        // Now every field is filled, so the second run has nothing to change and the number of
        // history rows must stay the same.
        Dienstadresseweitergeben(datenbank->Gruppen, datenbank->GruppenAnsprechpartnerTable, true);
        QCOMPARE(anzahl("select count(*) from nutzerhistorie where datensatzzaehler = 3"), zeilen);

        // The new contact takes over salutation and office phone from the address the dataset
        // stands on and is linked to it.
        const int kontakt = Ansprechpartneranlegen(datenbank->Gruppen);
        QCOMPARE(wert("select anrede from gruppen where zaehler = ?", {kontakt}).toString(), QString("Frau"));
        QCOMPARE(wert("select teldienst from gruppen where zaehler = ?", {kontakt}).toString(), QString("030 99"));
        QCOMPARE(wert("select ansprechpartnervon from gruppen where zaehler = ?", {kontakt}).toInt(), 1);

        QVERIFY(!Ansprechpartnerverknuepfen(1, 1));
        QCOMPARE(m_antworten->texte(), QStringList{"Eine Adresse kann nicht ihr eigener Ansprechpartner sein."});
        QVERIFY(Ansprechpartnerverknuepfen(1, 2));
        QCOMPARE(wert("select ansprechpartnervon from gruppen where zaehler = 2").toInt(), 1);
        // Linking an existing address fills its empty office fields from the main address but
        // leaves its private street alone.
        QCOMPARE(wert("select strasse from gruppen where zaehler = 2").toString(), QString("Weg 1"));
        QCOMPARE(wert("select strassedienst from gruppen where zaehler = 2").toString(), QString("Amtsweg 5"));
        QCOMPARE(datenbank->Gruppen->value("zaehler").toInt(), 1);   // still on its own address

        // Three answers: the organisation of an existing main address, a fixed word for 0, which
        // means none, and a notice for a number with no record behind it.
        QCOMPARE(Hauptdatensatzbeschreibung(1), QString("Schule"));
        QCOMPARE(Hauptdatensatzbeschreibung(0), QString("niemand"));
        QCOMPARE(Hauptdatensatzbeschreibung(99), QString("Hauptdatensatz wurde gelöscht."));
        Ansprechpartnerloesen(2);
        // Unlinking stores null, not 0.
        QVERIFY(wert("select ansprechpartnervon from gruppen where zaehler = 2").isNull());
    }

    // The Tabu writer is the logged-in user 7, another existing user 8, or 99, for whom there is
    // no user row. The last row also withdraws the write right.
    void windowShowsWhatTheUserMaySee_data()
    {
        QTest::addColumn<QString>("einrichtung");
        QTest::addColumn<int>("tabuersteller");
        QTest::addColumn<bool>("schreiben");
        QTest::newRow("eigener Tabu, Ravenlund") << "Ravenlund" << 7 << true;
        QTest::newRow("fremder Tabu") << "Tessenau" << 8 << true;
        QTest::newRow("gelöschter Ersteller, ohne Schreibrecht") << "Tessenau" << 99 << false;
    }

    void windowShowsWhatTheUserMaySee()
    {
        QFETCH(QString, einrichtung);
        QFETCH(int, tabuersteller);
        QFETCH(bool, schreiben);
        fixtur();
        // Set before the window is opened, as the site's name decides whether kontaktwdtBox is
        // shown.
        IniDatei(Konfigurationsdatei()).writeString("global", "Einrichtung", einrichtung);
        sql("update gruppen set tabu = 'geheim', tabuersteller = ? where zaehler = 1", {tabuersteller});
        Globalkonfig.benutzergruppenverwschreiben = schreiben;
        // Set as the last step inside the callback. It stays false if a check fails early or if
        // the window never appears, so the test cannot pass without having looked.
        bool geprueft = false;
        m_antworten->fenster["TGruppenstammdaten2"] = [&](QDialog &d) {
            auto &f = static_cast<TGruppenstammdaten2 &>(d);
            d.show();
            // The checks have a lambda of their own: a failing one leaves only that lambda, and
            // the dialog is still rejected and its result returned.
            [&] {
            QCOMPARE(!f.kontaktwdtBox->isHidden(), einrichtung == "Ravenlund");
            // Only the writer sees the Tabu text. Others get a note naming whom to ask, built here
            // from name and phone of user 8.
            QCOMPARE(!f.TabuMemo->isHidden(), tabuersteller == 7);
            if (tabuersteller == 8)
                QCOMPARE(f.Tabunotiz->text(), QString("Bitte die Inhalte vom TABU-Feld bei Otto Lang (Tel.: 200) erfragen."));
            if (tabuersteller == 99)
                QCOMPARE(f.Tabunotiz->text(), QString("Der Ersteller des Tabufeldes wurde gelöscht."));
            QCOMPARE(f.GewaehlteGruppe->isEnabled(), schreiben);
            QCOMPARE(f.findChild<QLineEdit *>("DBEditname")->isReadOnly(), !schreiben);
            QCOMPARE(f.findChild<QLineEdit *>("DBEditname")->text(), QString("Meier"));
            QCOMPARE(f.findChild<QLineEdit *>("DBEditname")->maxLength(), 150);
            QVERIFY(!f.PageControl1->isTabVisible(2));   // permissions: superusers only
            QCOMPARE(f.Hauptdatensatzlabel->text(), QString("niemand"));
            QVERIFY(f.ToolButton19->isEnabled() == schreiben);
            geprueft = true;
            }();
            d.reject();
            return int(QDialog::Rejected);
        };
        QVERIFY(!Adressfensteroeffnen(1, false));
        QVERIFY(geprueft);
        // Opening the window creates the billing row for the address, but only for a user who may
        // write, even though the window was then rejected.
        QCOMPARE(anzahl("select count(*) from gruppenrechnungsadressen where gruppe = 1"), schreiben ? 1 : 0);
    }

    void windowTicksAndEdits()
    {
        fixtur();
        m_antworten->fenster["TGruppenstammdaten2"] = [&](QDialog &d) {
            auto &f = static_cast<TGruppenstammdaten2 &>(d);
            d.show();
            // Ticking a subcategory stores only its own link and draws the parent ticked and bold.
            QTreeWidgetItem *schule = f.Tree->topLevelItem(1);
            // Presse comes before Schule in the tree, which puts Schule at index 1 and
            // Grundschule, category 2, as its first child.
            QTreeWidgetItem *grundschule = schule->child(0);
            // Changing the state in code triggers the same storing as a click, so the link can be
            // queried straight away with the window still open.
            grundschule->setCheckState(0, Qt::Checked);
            [&] {
                QCOMPARE(schule->checkState(0), Qt::Checked);
                QVERIFY(schule->font(0).bold());
                QCOMPARE(anzahl("select count(*) from gruppennrkategorienr where gruppennr = 1 and kategorienr = 2"), 1);
                QCOMPARE(anzahl("select count(*) from gruppennrkategorienr where gruppennr = 1 and kategorienr = 1"), 0);
                // A list box change rewrites the links of every entry.
                f.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
                QCOMPARE(anzahl("select count(*) from gruppennrverteilerprionr where gruppennr = 1"), 1);
                QCOMPARE(f.CheckListBox1->item(1)->toolTip(), QString("Pressemitteilungen"));
                // Typing goes into the record; closing saves it.
                auto *name = f.findChild<QLineEdit *>("DBEditname");
                name->setFocus();
                // With the old text selected, the typed name replaces Meier and is not added to
                // it.
                name->selectAll();
                QTest::keyClicks(name, "Meyer");
                QCOMPARE(datenbank->Gruppen->state(), Zustand::Bearbeiten);
            }();
            // Accepting starts the close, which saves the name, recomputes the display column and
            // writes one history row.
            d.accept();
            return int(QDialog::Accepted);
        };
        QVERIFY(Adressfensteroeffnen(1, false));
        QCOMPARE(wert("select name from gruppen where zaehler = 1").toString(), QString("Meyer"));
        QCOMPARE(wert("select namespalte from gruppen where zaehler = 1").toString(), QString("Meyer, Eva"));
        QCOMPARE(anzahl("select count(*) from nutzerhistorie where feldname = 'name' and neuerfeldwert = 'Meyer'"), 1);
    }

    // Two windows nested: the button in the address window opens the list, whose callback runs to
    // its end inside that click. The link is stored by the command itself, so it remains although
    // the address window is rejected.
    void linkingFromTheList()
    {
        fixtur();
        int gewaehlt = 0;
        m_antworten->fenster["TGruppenlisten2"] = [&](QDialog &d) {
            auto &liste = static_cast<TGruppenlisten2 &>(d);
            [&] {
                QVERIFY(liste.uebernahmebutton->isEnabled());
                QCOMPARE(liste.windowTitle(), QString("Ansprechpartner auswählen"));
                // The chooser neither adds nor deletes addresses, also after a filter change.
                liste.filtern();
                QVERIFY(!liste.hinzufuegenButton->isEnabled());
                QVERIFY(!liste.loeschenButton->isEnabled());
                QVERIFY(!liste.bearbeitenButton->isEnabled());
                // Moves the list to address 2, which the button clicked below then hands over as
                // the choice.
                QVERIFY(liste.gruppeZeigen(2));
            }();
            liste.uebernahmebutton->click();
            // Copied while the dialog still exists; the test compares it after both windows are
            // gone.
            gewaehlt = liste.uebernahmegruppenzaehler;
            return int(QDialog::Accepted);
        };
        m_antworten->fenster["TGruppenstammdaten2"] = [&](QDialog &d) {
            auto &f = static_cast<TGruppenstammdaten2 &>(d);
            f.Button1->click();
            d.reject();
            return int(QDialog::Rejected);
        };
        Adressfensteroeffnen(1, false);
        QCOMPARE(gewaehlt, 2);
        QCOMPARE(wert("select ansprechpartnervon from gruppen where zaehler = 2").toInt(), 1);
        QCOMPARE(datenbank->Gruppen->value("zaehler").toInt(), 1);
    }

    void refusedWithoutPermission()
    {
        fixtur();
        // One row for user 8 is enough to shut out user 7. The refusal must come before any window
        // is built, hence the check that none was shown.
        sql("insert into gruppenbrechtigungen (gruppennr, nutzernr) values (1, 8)");
        QVERIFY(!Adressfensteroeffnen(1, false));
        QCOMPARE(m_antworten->texte(), QStringList{"Sie haben keine Berechtigung diesen Datensatz zu öffnen."});
        QVERIFY(m_antworten->gezeigteFenster.isEmpty());
    }

    // The same callback serves both windows. Its first call, for address 1, opens contact 3; the
    // second finds two entries in the list and only rejects, which keeps it from opening further
    // windows.
    void editingAContactEndsOnTheOwnAddress()
    {
        fixtur();
        QStringList gezeigt;
        m_antworten->fenster["TGruppenstammdaten2"] = [&](QDialog &d) {
            auto &f = static_cast<TGruppenstammdaten2 &>(d);
            // Number and heading together show which record each window stood on. Address 1 has no
            // main address, so its heading ends after "von ".
            gezeigt << datenbank->Gruppen->value("zaehler").toString() + ":" + f.Ueberschriftlabel->text();
            if (gezeigt.size() == 1) {
                d.show();
                f.ToolButton19->click();   // the first contact opens in a second window
                // The second window moved the shared dataset to contact 3. Back in the first
                // window it must stand on address 1 again, or further input would go into the
                // contact's record.
                [&] { QCOMPARE(datenbank->Gruppen->value("zaehler").toInt(), 1); }();
            }
            d.reject();
            return int(QDialog::Rejected);
        };
        Adressfensteroeffnen(1, false);
        QCOMPARE(gezeigt, (QStringList{"1:Ansprechpartnerdatensatz von ", "3:Ansprechpartnerdatensatz von Schule"}));
        // The visit to the contact is recorded with address 1, naming the contact, even though
        // both windows were rejected.
        QCOMPARE(anzahl("select count(*) from nutzerhistorie where vorgang = 'Ansprechpartnerdatensatz geändert' "
                        "and datensatzzaehler = 1 and neuerfeldwert = 'Lang'"),
                 1);
    }
};

QTEST_MAIN(TestGruppenstammdaten)
#include "tst_gruppenstammdaten.moc"
