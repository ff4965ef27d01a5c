// The connection: German texts for the driver's errors, no statement taken for
// done that did not run, and lost connections on MariaDB — a reply lost by a
// relay after the server did the work, a server that is down and back, a
// transaction cut in its middle, and a real server stopped and started.

#include "Relais.h"
#include "TestDatenbank.h"
#include "data/Tabelle.h"
#include "data/Verbindung.h"

#include <QProcess>
#include <QSqlError>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Only Datenbankfehler counts as a throw; another exception type passes through and fails the
// test. The text is written only when something was caught, so a reused QString keeps the message
// of the previous call.
bool wirft(const std::function<void()> &anweisung, QString *text = nullptr)
{
    try {
        anweisung();
    } catch (const Datenbankfehler &f) {
        if (text)
            *text = f.text();
        return true;
    }
    return false;
}

// A value that does not convert to a number reads as 0 here, so tests that sum over a possibly
// empty table use coalesce to make the 0 explicit.
qint64 anzahl(Verbindung &v, const QString &sql) { return v.einzelwert(sql).toLongLong(); }
} // namespace

// The tests share one TestDatenbank, built in initTestCase. A test that loses or closes a
// connection opens its own Verbindung for that, so m_db->verbindung() stays usable as an
// independent second view: it sees only what was really committed, not what the connection under
// test believes.
class TestVerbindung : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;

    // Reads m_db, so it may be called only once initTestCase has built the database. Qt Test runs
    // initTestCase before the _data functions, so those may use it as well.
    bool mariadb() const { return m_db->engine() == Engine::MySQL; }

    // A connection of its own through a relay to the test server.
    std::unique_ptr<Verbindung> ueber(const Relais &relais)
    {
        // Only the server address is replaced; user, password and database stay those of the test
        // database. What goes through the relay can therefore be checked from m_db's direct
        // connection.
        Verbindungsdaten daten = m_db->daten();
        daten.server = relais.server();
        auto v = std::make_unique<Verbindung>();
        QString fehler;
        // A failed connect is only logged and the object is returned all the same, never null. A
        // caller that depends on the connection checks verbunden() itself.
        if (!v->verbinden(daten, &fehler))
            qWarning("%s", qPrintable(fehler));
        return v;
    }

    // A connection of its own: through the relay when there is one, else straight to the test database.
    std::unique_ptr<Verbindung> eigene(const Relais *relais)
    {
        // Callers pass r.get(), which is null when m_db->relais() gave no relay. The result of
        // verbinden() is not looked at here either, so they check verbunden() next.
        if (relais)
            return ueber(*relais);
        auto v = std::make_unique<Verbindung>();
        v->verbinden(m_db->daten());
        return v;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        // The two engines spell the automatic key differently. The width of name matters:
        // realErrorsOfBothEnginesAreGerman relies on a text longer than five characters being
        // refused on MariaDB.
        m_db->sql(mariadb() ? "create table proben (zaehler int auto_increment primary key, n int, "
                              "name varchar(5))"
                            : "create table proben (zaehler integer primary key autoincrement, n int, "
                              "name varchar(5))");
        if (!mariadb()) {
            // A check that SQLite makes only at the commit.
            m_db->sql("create table eltern (zaehler integer primary key)");
            // "Deferrable initially deferred" lets an insert with an unknown parent succeed and
            // moves the refusal to the commit. refusedCommitLeavesNoTransactionOpen needs that,
            // and it needs eltern to stay empty.
            m_db->sql("create table kinder (zaehler integer primary key, "
                      "eltern int references eltern (zaehler) deferrable initially deferred)");
        }
    }

    // Runs before each test and before each data row. Only proben is emptied, so a test that
    // writes to another table of the shared database must leave nothing behind in it.
    void init() { m_db->leeren({"proben"}); }

    // Each row gives a driver message, its native code as text, and the start of the German
    // message expected for it. The rows mix both engines, and some carry a tail such as "Unable to
    // fetch row", so comparing the whole message for equality would not recognise them.
    void driverErrorsStartWithAGermanSentence_data()
    {
        QTest::addColumn<QString>("treibertext");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("anfang");
        QTest::newRow("read-only file") << "attempt to write a readonly database Unable to fetch row" << "8"
                                        << "Die Datenbank ist schreibgeschützt";
        QTest::newRow("damaged file") << "database disk image is malformed" << "11"
                                      << "Die Datenbankdatei ist beschädigt";
        QTest::newRow("not a database") << "file is not a database Unable to execute statement" << "26"
                                        << "Die Datenbankdatei ist beschädigt";
        QTest::newRow("value too long") << "Data too long for column 'name' at row 1" << "1406"
                                        << "Ein eingegebener Wert ist zu lang";
        QTest::newRow("duplicate key") << "Duplicate entry '1' for key 'PRIMARY'" << "1062"
                                       << "Ein Datensatz mit diesem Schlüssel ist schon vorhanden";
        QTest::newRow("duplicate key sqlite") << "UNIQUE constraint failed: proben.zaehler" << "19"
                                              << "Ein Datensatz mit diesem Schlüssel ist schon vorhanden";
        QTest::newRow("lost connection") << "Lost connection to server during query" << "2013"
                                         << "Keine Verbindung zur Datenbank.";
        // The table name has to be cut out of the driver's text: 'velmor.gaeste' must lose its
        // quotes and the database prefix. In the SQLite row below, the name ends at the blank
        // before "Unable".
        QTest::newRow("missing table mariadb") << "Table 'velmor.gaeste' doesn't exist" << "1146"
                                               << "Die Tabelle \"gaeste\" ist in der Datenbank nicht vorhanden.";
        QTest::newRow("missing table sqlite") << "no such table: gaeste Unable to execute statement" << "1"
                                              << "Die Tabelle \"gaeste\" ist in der Datenbank nicht vorhanden.";
        QTest::newRow("access denied") << "Access denied for user 'velmor'@'localhost' (using password: YES)"
                                       << "1045" << "Der Datenbankserver hat die Anmeldung abgelehnt";
        QTest::newRow("unknown database") << "Unknown database 'velmor'" << "1049"
                                          << "Die Datenbank ist auf dem Server nicht vorhanden.";
        QTest::newRow("server not reachable") << "Can't connect to server on '127.0.0.1' (111)" << "2003"
                                              << "Keine Verbindung zur Datenbank.";
        QTest::newRow("anything else") << "You have an error in your SQL syntax" << "1064"
                                       << "Die Datenbank hat die Anweisung abgelehnt.";
    }

    void driverErrorsStartWithAGermanSentence()
    {
        QFETCH(QString, treibertext);
        QFETCH(QString, code);
        QFETCH(QString, anfang);
        // QSqlError takes the driver text first and the database text second. The message goes
        // into the second place and the first stays empty, so text.endsWith(treibertext) below can
        // hold exactly.
        const QString text = Datenbankfehlertext(QSqlError(QString(), treibertext, QSqlError::StatementError, code));
        QVERIFY2(text.startsWith(anfang), qPrintable(text));
        // The driver's own wording must survive unchanged at the end of the message, because the
        // German sentence alone does not say which statement detail was at fault.
        QVERIFY2(text.endsWith(treibertext), qPrintable(text));
    }

    // The table above feeds made-up errors; here the engines produce them. That shows the real
    // messages and codes, in whatever form the driver passes them on, still lead to the same
    // sentences.
    void realErrorsOfBothEnginesAreGerman()
    {
        Verbindung &v = m_db->verbindung();
        QString text;
        QVERIFY(wirft([&] { v.ausfuehren("select * from gaeste"); }, &text));
        QVERIFY2(text.startsWith("Die Tabelle \"gaeste\" ist in der Datenbank nicht vorhanden."), qPrintable(text));
        // The key is given explicitly so that the second insert collides with it, whatever the
        // automatic counter has reached.
        v.ausfuehren("insert into proben (zaehler, n) values (7, 1)");
        QVERIFY(wirft([&] { v.ausfuehren("insert into proben (zaehler, n) values (7, 2)"); }, &text));
        QVERIFY2(text.startsWith("Ein Datensatz mit diesem Schlüssel ist schon vorhanden"), qPrintable(text));
        // SQLite does not enforce the length of a varchar, so only MariaDB can refuse this value:
        // "zu lang" has 7 characters and the column takes 5.
        if (mariadb()) {
            QVERIFY(wirft([&] { v.ausfuehren("insert into proben (name) values ('zu lang')"); }, &text));
            QVERIFY2(text.startsWith("Ein eingegebener Wert ist zu lang"), qPrintable(text));
        }
    }

    void statementsAfterDisconnectThrow()
    {
        // A connection of its own, because trennen() on the shared one would break the tests that
        // follow.
        Verbindung v;
        QVERIFY(v.verbinden(m_db->daten()));
        v.ausfuehren("insert into proben (n) values (1)");
        v.trennen();
        QString text;
        QVERIFY(wirft([&] { v.ausfuehren("insert into proben (n) values (2)"); }, &text));
        QVERIFY2(text.startsWith("Keine Verbindung zur Datenbank."), qPrintable(text));
        QVERIFY(wirft([&] { v.einzelwert("select count(*) from proben"); }));
        QVERIFY(wirft([&] { v.transaktionBeginnen(); }));
        // Counted over the shared connection while v is closed: the 1 is the row from before
        // trennen(), so the refused insert did not reach the table by some silent reconnect.
        QCOMPARE(anzahl(m_db->verbindung(), "select count(*) from proben"), 1);
        // The same object can be connected again after trennen(); closing is not final, but it
        // takes an explicit verbinden() to undo it.
        QVERIFY(v.verbinden(m_db->daten()));
        QCOMPARE(anzahl(v, "select count(*) from proben"), 1);
    }

    void damagedSqliteFileIsReported()
    {
        if (mariadb())
            QSKIP("SQLite only");
        QTemporaryDir ordner;
        const QString datei = ordner.filePath("kaputt.sqlite");
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 8192 bytes of 'x' carry no SQLite header, so the file cannot pass for a database. An
        // empty file would not do, since SQLite accepts that as an empty database.
        f.write(QByteArray(8192, 'x'));
        f.close();
        Verbindung v;
        QString fehler;
        // The fields are provider, server, user, password and database; for SQLite the last one
        // holds the path of the file.
        const bool offen = v.verbinden({"SQLite", "lokal", {}, {}, datei}, &fehler);
        QString text = fehler;
        // SQLite may open a file without reading it, so the damage can show up in verbinden() or
        // only at the first statement. Both are accepted as long as the message is the same.
        if (offen)
            QVERIFY(wirft([&] { v.einzelwert("select count(*) from nutzer"); }, &text));
        QVERIFY2(text.startsWith("Die Datenbankdatei ist beschädigt"), qPrintable(text));
    }

    // The SQLite file deleted while the program runs: a change says that the
    // file is gone; once it is back, the next statement works without a restart.
    void lostSqliteFileIsNamedAndFoundAgain()
    {
        if (mariadb())
            QSKIP("SQLite only");
        QTemporaryDir ordner;
        const QString datei = ordner.filePath("buero.sqlite");
        {
            QFile leer(datei);   // an empty file is an empty SQLite database
            QVERIFY(leer.open(QIODevice::WriteOnly));
        }
        Verbindung v;
        QVERIFY(v.verbinden({"SQLite", "lokal", {}, {}, datei}));
        v.ausfuehren("create table proben (zaehler integer primary key, text varchar(20))");
        v.ausfuehren("insert into proben (text) values ('eins')");
        // The file is moved, not deleted, so that its content can come back. An open file can stay
        // writable after a rename, so a connection that did not look at the path could go on
        // writing into the moved file.
        QVERIFY(QFile::rename(datei, datei + ".weg"));
        QString text;
        QVERIFY(wirft([&] { v.ausfuehren("insert into proben (text) values ('zwei')"); }, &text));
        QVERIFY2(text.startsWith("Die Datenbankdatei \"" + QDir::toNativeSeparators(datei) + "\" ist nicht mehr "
                                 "vorhanden"),
                 qPrintable(text));
        QVERIFY(QFile::rename(datei + ".weg", datei));
        v.ausfuehren("insert into proben (text) values ('drei')");
        // 'eins' and 'drei' make 2. Had 'zwei' been written into the moved file despite the error,
        // the count would be 3 after moving it back.
        QCOMPARE(anzahl(v, "select count(*) from proben"), 2);
    }

    // The first two cases send plain SQL, the third goes through Tabelle, so the rule is checked
    // for both ways of writing. The update uses n + 1 because a repeat would show in the value.
    void lostReplyOfAChangeIsNeverRepeated_data()
    {
        QTest::addColumn<int>("fall");
        QTest::newRow("insert") << 0;
        QTest::newRow("update n = n + 1") << 1;
        QTest::newRow("table append") << 2;
    }

    void lostReplyOfAChangeIsNeverRepeated()
    {
        if (!mariadb())
            QSKIP("MariaDB only");
        QFETCH(int, fall);
        m_db->sql("insert into proben (zaehler, n) values (1, 10)");
        auto r = m_db->relais();
        auto v = ueber(*r);
        QVERIFY(v->verbunden());
        // Opened before the relay is told to lose a reply; otherwise the lost reply would be the
        // one to this read and not the one to the change.
        Tabelle tabelle(v.get(), "proben");
        tabelle.open();
        QString text;
        r->antwortVerlieren();
        if (fall == 0) {
            QVERIFY(wirft([&] { v->ausfuehren("insert into proben (n) values (20)"); }, &text));
        } else if (fall == 1) {
            QVERIFY(wirft([&] { v->ausfuehren("update proben set n = n + 1 where zaehler = 1"); }, &text));
        } else {
            tabelle.append();
            tabelle.setValue("n", 20);
            QVERIFY(wirft([&] { tabelle.post(); }, &text));
        }
        // Exactly one lost reply: this proves that the error came from the relay, and that no
        // second attempt ran into a loss of its own.
        QCOMPARE(r->verloreneAntworten(), 1);
        // The message has to leave the outcome open. The client cannot tell a reply lost after the
        // work from a request that never arrived, so claiming either would mislead the user.
        QVERIFY2(text.contains("vielleicht gespeichert, vielleicht nicht"), qPrintable(text));
        // The change happened exactly once, and the connection works again.
        QCOMPARE(anzahl(*v, "select count(*) from proben"), fall == 1 ? 1 : 2);
        // Insert and append give 10 + 20 = 30 in two rows, the update 10 + 1 = 11 in one. A
        // repeated change would give 50 in three rows, or 12.
        QCOMPARE(anzahl(*v, "select sum(n) from proben"), fall == 1 ? 11 : 30);
        QCOMPARE(v->wiederverbindungen(), 1);
    }

    // The counterpart to the changes: a select alters nothing, so it can be sent again on a new
    // connection. The caller gets the value 5 and no error, and only the counter tells of the
    // reconnect.
    void lostReplyOfAReadIsRepeated()
    {
        if (!mariadb())
            QSKIP("MariaDB only");
        m_db->sql("insert into proben (n) values (5)");
        auto r = m_db->relais();
        auto v = ueber(*r);
        r->antwortVerlieren();
        QCOMPARE(anzahl(*v, "select sum(n) from proben"), 5);
        QCOMPARE(r->verloreneAntworten(), 1);
        QCOMPARE(v->wiederverbindungen(), 1);
    }

    void lostConnectionInATransactionLeavesNothing()
    {
        if (!mariadb())
            QSKIP("MariaDB only");
        auto r = m_db->relais();
        auto v = ueber(*r);
        v->transaktionBeginnen();
        v->ausfuehren("insert into proben (n) values (1)");
        // Set only now, so that the first insert is answered normally and the loss hits the middle
        // of the transaction.
        r->antwortVerlieren();
        QString text;
        QVERIFY(wirft([&] { v->ausfuehren("insert into proben (n) values (2)"); }, &text));
        // The message can be definite here, unlike for a single change: without a commit the
        // server rolls back when the connection ends, so both rows are certainly gone.
        QVERIFY2(text.contains("nicht gespeichert"), qPrintable(text));
        QVERIFY(!v->inTransaktion());
        // Must not throw although no transaction is open any more, since a caller's catch cannot
        // know that the loss has already ended it.
        v->transaktionVerwerfen();   // what a caller's catch does
        QCOMPARE(anzahl(m_db->verbindung(), "select count(*) from proben"), 0);
        QCOMPARE(anzahl(*v, "select count(*) from proben"), 0);
    }

    // SQLite keeps a transaction open when its commit is refused (here by a
    // deferred check); on MariaDB the relay answers the commit with an error
    // the server never sent, so the server still holds the transaction.
    void refusedCommitLeavesNoTransactionOpen()
    {
        std::unique_ptr<Relais> r;
        std::unique_ptr<Verbindung> v;
        if (mariadb()) {
            r = m_db->relais();
            v = ueber(*r);
        } else {
            v = std::make_unique<Verbindung>();
            QVERIFY(v->verbinden(m_db->daten()));
            v->ausfuehren("PRAGMA foreign_keys = ON");
        }
        v->transaktionBeginnen();
        v->ausfuehren("insert into proben (n) values (1)");
        // Both preparations come last before the commit. The relay's error is meant for the
        // commit's reply, not for the insert's, and the parent 99 does not exist, which SQLite
        // notices only at the commit.
        if (mariadb())
            r->fehlerAntworten(1180);
        else
            v->ausfuehren("insert into kinder (eltern) values (99)");
        QString text;
        QVERIFY(wirft([&] { v->transaktionAbschliessen(); }, &text));
        QVERIFY2(text.contains("nicht gespeichert"), qPrintable(text));
        QVERIFY(!v->inTransaktion());

        // The next statement stands on its own, and so does the next transaction.
        v->ausfuehren("insert into proben (n) values (2)");
        // Read over the other connection, 2 means that row 1 is gone and row 2 is committed. With
        // the old transaction still open, row 2 would be invisible here. The next transaction then
        // adds 4, giving 6.
        QCOMPARE(anzahl(m_db->verbindung(), "select coalesce(sum(n), 0) from proben"), 2);
        v->transaktionBeginnen();
        v->ausfuehren("insert into proben (n) values (4)");
        v->transaktionAbschliessen();
        QCOMPARE(anzahl(m_db->verbindung(), "select coalesce(sum(n), 0) from proben"), 6);
    }

    // A routine that catches the error of a statement in the middle of its
    // transaction and goes on writes nothing on its own: every further
    // statement and the commit throw until it rolls back, and nothing stays.
    void aFailedStatementDoomsItsTransaction_data()
    {
        QTest::addColumn<bool>("verloren");
        QTest::newRow("abgelehnt") << false;
        // A lost reply needs the relay, so this row exists only on MariaDB. That is also why the
        // tests may use r without a null check when verloren is set.
        if (mariadb())
            QTest::newRow("Verbindung verloren") << true;
    }
    void aFailedStatementDoomsItsTransaction()
    {
        QFETCH(bool, verloren);
        auto r = m_db->relais();
        const std::unique_ptr<Verbindung> v = eigene(r.get());
        QVERIFY(v->verbunden());
        v->transaktionBeginnen();
        v->ausfuehren("insert into proben (n) values (1)");
        if (verloren)
            r->antwortVerlieren();
        // Either the reply to a valid insert is lost, or the insert names a table that does not
        // exist. The test swallows the error just as a careless routine would.
        QVERIFY(wirft([&] {
            v->ausfuehren(verloren ? "insert into proben (n) values (2)" : "insert into proben_fehlt (n) values (2)");
        }));
        QString text;
        // The values 1, 2, 4 and 8 are powers of two, so a sum tells exactly which rows were
        // stored. This statement is valid in itself and fails only because of the one before it.
        QVERIFY(wirft([&] { v->ausfuehren("insert into proben (n) values (4)"); }, &text));
        QVERIFY2(text.contains("nicht gespeichert"), qPrintable(text));
        // The commit throws too, but it also ends the transaction, so the same connection is
        // usable again below.
        QVERIFY(wirft([&] { v->transaktionAbschliessen(); }));
        QVERIFY(!v->inTransaktion());
        QCOMPARE(anzahl(m_db->verbindung(), "select count(*) from proben"), 0);
        v->ausfuehren("insert into proben (n) values (8)");   // the next action works
        QCOMPARE(anzahl(m_db->verbindung(), "select coalesce(sum(n), 0) from proben"), 8);
    }

    // A statement kept prepared runs again with other values; its failure
    // (refused, or its reply lost) dooms the transaction like any other and
    // is not kept, and after the rollback it is prepared anew.
    void aKeptStatementFailsLikeAnyOther_data() { aFailedStatementDoomsItsTransaction_data(); }
    void aKeptStatementFailsLikeAnyOther()
    {
        QFETCH(bool, verloren);
        auto r = m_db->relais();
        const std::unique_ptr<Verbindung> v = eigene(r.get());
        QVERIFY(v->verbunden());
        const QString sql = "insert into proben (n) values (?)";
        Vorbereiteteanweisung anweisung;
        v->transaktionBeginnen();
        v->wiederholen(anweisung, sql, {1});
        // The counter is read after the first run, which had to prepare the statement. The second
        // run may add only 1, so running a kept statement again costs a single statement.
        const qint64 vorher = v->anweisungen();
        v->wiederholen(anweisung, sql, {2});
        QCOMPARE(anweisung.abfrage.lastQuery(), sql);
        QCOMPARE(v->anweisungen(), vorher + 1);
        if (verloren)
            r->antwortVerlieren();
        // The refused case passes other SQL with the same Vorbereiteteanweisung, so the kept
        // statement has to be replaced before it can fail.
        QVERIFY(wirft([&] {
            if (verloren)
                v->wiederholen(anweisung, sql, {4});
            else
                v->wiederholen(anweisung, "insert into proben_fehlt (n) values (?)", {4});
        }));
        // An empty lastQuery() shows that the failed statement was dropped. Otherwise a later call
        // with the same SQL could take up a broken query.
        QVERIFY(anweisung.abfrage.lastQuery().isEmpty());
        QString text;
        QVERIFY(wirft([&] { v->wiederholen(anweisung, sql, {8}); }, &text));
        QVERIFY2(text.contains("nicht gespeichert"), qPrintable(text));
        QVERIFY(wirft([&] { v->transaktionAbschliessen(); }));
        QCOMPARE(anzahl(m_db->verbindung(), "select count(*) from proben"), 0);
        v->wiederholen(anweisung, sql, {16});
        v->wiederholen(anweisung, sql, {32});
        // 16 + 32 = 48: neither a row from the doomed transaction is in the sum, nor was one of
        // the last two written twice.
        QCOMPARE(anzahl(m_db->verbindung(), "select coalesce(sum(n), 0) from proben"), 48);
    }

    // A statement kept prepared on a connection that was opened again since (a
    // lost server connection, an SQLite file put back) is prepared anew on the
    // new one: it runs once, without a further reconnect or error.
    void aKeptStatementOutlivesAReconnect()
    {
        QTemporaryDir ordner;
        const QString datei = ordner.filePath("buero.sqlite");
        auto r = m_db->relais();
        std::unique_ptr<Verbindung> v;
        if (r) {
            v = ueber(*r);
        } else {
            // A file of its own, because the test moves it away and must not do that to the shared
            // test database.
            QFile leer(datei);   // an empty file is an empty SQLite database
            QVERIFY(leer.open(QIODevice::WriteOnly));
            leer.close();
            v = std::make_unique<Verbindung>();
            QVERIFY(v->verbinden({"SQLite", "lokal", {}, {}, datei}));
            v->ausfuehren("create table proben (zaehler integer primary key, n integer)");
        }
        const QString sql = "insert into proben (n) values (?)";
        Vorbereiteteanweisung anweisung;
        v->wiederholen(anweisung, sql, {1});
        if (r) {
            r->antwortVerlieren();
            QCOMPARE(anzahl(*v, "select count(*) from proben"), 1);   // read again on a new connection
        } else {
            // The failing insert makes the connection notice that its file is gone; the read after
            // moving it back then opens it again. The count of 1 also shows that the row with 100
            // was not stored.
            QVERIFY(QFile::rename(datei, datei + ".weg"));
            QVERIFY(wirft([&] { v->ausfuehren("insert into proben (n) values (100)"); }));
            QVERIFY(QFile::rename(datei + ".weg", datei));
            QCOMPARE(anzahl(*v, "select count(*) from proben"), 1);
        }
        // Taken after the reconnect that the read has already caused. The two runs below must not
        // add another, which they would if the old prepared statement were sent first and failed.
        const int wiederverbindungen = v->wiederverbindungen();
        v->wiederholen(anweisung, sql, {2});
        v->wiederholen(anweisung, sql, {4});
        // 1 + 2 + 4 = 7; running the first statement after the reconnect twice would give 9.
        QCOMPARE(anzahl(*v, "select sum(n) from proben"), 7);
        QCOMPARE(v->wiederverbindungen(), wiederverbindungen);
    }

    void serverDownAndBack()
    {
        if (!mariadb())
            QSKIP("MariaDB only");
        auto r = m_db->relais();
        auto v = ueber(*r);
        v->ausfuehren("insert into proben (n) values (1)");
        // New connections are refused before the open ones are cut. In the other order a reconnect
        // could slip in between, and the statements would succeed.
        r->annehmen(false);
        r->alleTrennen();
        for (const char *sql : {"select count(*) from proben", "insert into proben (n) values (2)",
                                "update proben set n = n + 1"}) {
            QString text;
            QVERIFY2(wirft([&] { v->ausfuehren(sql); }, &text), sql);
            QVERIFY2(text.startsWith("Keine Verbindung zur Datenbank."), qPrintable(text));
        }
        // The server itself kept running, so the direct connection can look: the sum is still 1,
        // and neither the insert nor the update got through.
        QCOMPARE(anzahl(m_db->verbindung(), "select sum(n) from proben"), 1);
        r->annehmen(true);
        v->ausfuehren("insert into proben (n) values (2)");
        QCOMPARE(anzahl(*v, "select sum(n) from proben"), 3);
    }

    void realServerStoppedAndStarted()
    {
        if (!mariadb())
            QSKIP("MariaDB only");
        // VELMOR_SOURCE_DIR must point to the source tree. The test starts a second server with
        // its own data directory, so stopping it does not touch the test server.
        const QString skript = qEnvironmentVariable("VELMOR_SOURCE_DIR") + "/scripts/mariadb.sh";
        QTemporaryDir ordner;
        quint16 port;
        {
            // Port 0 lets the system choose a free port. The block closes the listening socket
            // again before the server starts, otherwise the port would still be taken.
            QTcpServer frei;
            QVERIFY(frei.listen(QHostAddress::LocalHost, 0));
            port = frei.serverPort();
        }
        // Each call waits up to three minutes for the script. Error output is merged into the
        // normal output so that the warning shows both, and only a normal exit with code 0 counts
        // as success.
        const auto lauf = [&](const QStringList &argumente) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start("bash", QStringList{skript} + argumente);
            p.waitForFinished(180000);
            if (p.exitCode() != 0)
                qWarning("%s", p.readAll().constData());
            return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        const QString daten = ordner.filePath("server");
        QVERIFY(lauf({"start", daten, QString::number(port)}));
        // QVERIFY leaves the function at the first failure, so a destructor has to stop the
        // server. It is declared after ordner and therefore runs before the temporary directory is
        // removed.
        struct Stopp
        {
            std::function<void()> f;
            ~Stopp() { f(); }
        } stopp{[&] { lauf({"stop", daten}); }};

        // Connects to the database "mysql" because neustart does not exist yet. The statements
        // name neustart.t in full, so they still work after a reconnect without choosing a
        // database again.
        Verbindungsdaten zugang{"MySQL", QStringLiteral("127.0.0.1:%1").arg(port), m_db->daten().benutzer,
                                m_db->daten().kennwort, "mysql"};
        Verbindung v;
        QVERIFY(v.verbinden(zugang));
        v.ausfuehren("create database neustart");
        v.ausfuehren("create table neustart.t (zaehler int auto_increment primary key, n int)");
        v.ausfuehren("insert into neustart.t (n) values (1)");

        QVERIFY(lauf({"stop", daten}));
        for (const char *sql : {"select count(*) from neustart.t", "insert into neustart.t (n) values (2)"}) {
            QString text;
            QVERIFY2(wirft([&] { v.ausfuehren(sql); }, &text), sql);
            QVERIFY2(text.startsWith("Keine Verbindung zur Datenbank."), qPrintable(text));
        }
        QVERIFY(lauf({"start", daten, QString::number(port)}));
        v.ausfuehren("insert into neustart.t (n) values (3)");
        // 1 + 3 = 4; the insert of 2 failed while the server was down and must not be made up for
        // later.
        QCOMPARE(anzahl(v, "select sum(n) from neustart.t"), 4);

        // A restart under an open connection: the next statement finds out and
        // goes on on a new connection.
        QVERIFY(lauf({"stop", daten}));
        QVERIFY(lauf({"start", daten, QString::number(port)}));
        // Here the first statement after the restart is a change. It must run once on the new
        // connection and not throw: 4 + 5 = 9, while a double run would give 14.
        v.ausfuehren("insert into neustart.t (n) values (5)");
        QCOMPARE(anzahl(v, "select sum(n) from neustart.t"), 9);
    }
};

// Needs no display, since it creates only a QCoreApplication. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestVerbindung)
#include "tst_verbindung.moc"
