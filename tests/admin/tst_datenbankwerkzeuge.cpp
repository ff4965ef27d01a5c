// The routines of the database query window: statements that give rows,
// running a statement once, table dumps restored on either engine, and the
// deletion of a period of a date field.

#include "TestDatenbank.h"
#include "admin/Datenbankwerkzeuge.h"
#include "common/Kennwort.h"
#include "data/Schemaversion.h"

#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

// Checks the routines behind the query window by calling them directly on a test database, without
// a window. The tables used most are emptied before each test, and a test then inserts its own
// rows, calls a routine and compares its return value, its error text and what the tables hold
// afterwards. Dump tests go through files in a temporary folder: rows are written out, the table
// is emptied or changed, and the restored rows are compared as text with those read before.
// Data-driven tests feed broken or forbidden input and expect the database to stay unchanged.
class TestDatenbankwerkzeuge : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    QTemporaryDir m_ordner;
    QTemporaryDir m_registry;

    Verbindung &v() { return m_db->verbindung(); }
    QVariant wert(const QString &sql, const QVariantList &werte = {}) { return v().einzelwert(sql, werte); }
    QString datei(const QString &name) { return m_ordner.filePath(name); }
    // Writes the text as UTF-8 and without text mode, so line breaks reach the file as given and
    // the line numbers in error messages can be predicted.
    void schreiben(const QString &pfad, const QString &text)
    {
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    // Turns the rows into text that can be compared between two engines. NULL gets its own mark,
    // because toString would make it look like an empty string. A QDateTime converts to text with
    // a T between date and time while a plain text value may have a blank there, so the T is
    // replaced.
    QStringList gruppenzeilen(Verbindung &verbindung)
    {
        QStringList zeilen;
        QSqlQuery q = verbindung.ausfuehren("select zaehler, name, bemerkungen, geburtsdatum, angelegtam, institution "
                                            "from gruppen order by zaehler");
        while (q.next()) {
            QStringList teile;
            // The bound must match the six columns of the select above.
            for (int i = 0; i < 6; ++i)
                teile << (q.value(i).isNull() ? QString("<NULL>") : q.value(i).toString().replace('T', ' '));
            zeilen << teile.join('|');
        }
        return zeilen;
    }
    // Rows chosen for what a dump can damage. Row 1 has a quote, a backslash, an umlaut, both
    // kinds of line break, a leap day and a time with seconds. Row 2 has an empty name beside a
    // NULL remark, two values that must not be mixed up. The tour adds a decimal number.
    void beispielgruppen()
    {
        m_db->sql("insert into gruppen (zaehler, name, bemerkungen, geburtsdatum, angelegtam, institution) "
                  "values (1, ?, ?, ?, ?, 1)",
                  {QString("O'Neill \\ Müller"), QString("Zeile 1\r\nZeile 2\n"), QDate(1980, 2, 29),
                   QDateTime(QDate(2026, 12, 17), QTime(23, 59, 58))});
        m_db->sql("insert into gruppen (zaehler, name, bemerkungen) values (2, '', NULL)");
        m_db->sql("insert into fuehrungen (zaehler, preis, von) values (5, 12.35, ?)",
                  {QDateTime(QDate(2026, 1, 2), QTime(9, 0))});
    }

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_registry.path());
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
    }
    // The table nutzer is not emptied here, so a test that writes to it has to remove its own
    // rows.
    void init() { m_db->leeren({"gruppen", "fuehrungen", "nutzerhistorie"}); }

    void recognisesStatementsWithRows_data()
    {
        QTest::addColumn<QString>("anweisung");
        QTest::addColumn<bool>("zeilen");
        QTest::newRow("upper case") << "SELECT * FROM GRUPPEN" << true;
        QTest::newRow("with") << "with x as (select 1) select * from x" << true;
        // Both comment styles and the white space around them have to be skipped before the first
        // keyword is judged.
        QTest::newRow("comment first") << "-- alle\n  /* x */ select 1;" << true;
        QTest::newRow("parenthesis") << "(select 1)" << true;
        QTest::newRow("show") << "Show tables" << true;
        QTest::newRow("pragma") << "pragma table_info(gruppen)" << true;
        QTest::newRow("desc") << "desc gruppen" << true;
        // The word select inside a string value does not make the statement one that gives rows.
        QTest::newRow("update") << "update gruppen set name = 'select'" << false;
        // The keyword has to end where the word ends; a mere comparison of the first six letters
        // would accept this.
        QTest::newRow("selected is no select") << "selected" << false;
        QTest::newRow("delete") << "delete from gruppen" << false;
    }
    void recognisesStatementsWithRows()
    {
        QFETCH(QString, anweisung);
        QFETCH(bool, zeilen);
        QCOMPARE(Anweisungliefertzeilen(anweisung), zeilen);
    }

    void runsAStatementOnceAndReportsErrors()
    {
        beispielgruppen();
        // The return value is the number of affected rows. The semicolon and the blanks after it
        // belong to the input on purpose.
        QCOMPARE(Anweisungausfuehren(v(), "update gruppen set name = 'x' where zaehler = 2;  "), 1);
        QCOMPARE(wert("select name from gruppen where zaehler = 2").toString(), QString("x"));
        try {
            Anweisungausfuehren(v(), "updat gruppen set name = 'y'");
            QFAIL("no error");
        } catch (const Datenbankfehler &fehler) {
            QVERIFY(fehler.text().startsWith("Die SQL-Anweisung konnte nicht ausgeführt werden."));
            // The cause in German before the server's own words.
            QVERIFY(fehler.text().contains("\nDie Datenbank hat die Anweisung abgelehnt."));
        }
    }

    void listsTablesAndFields()
    {
        const QStringList tabellen = Tabellennamen(v());
        QVERIFY(tabellen.contains("gruppen"));
        QVERIFY(tabellen.contains("webbuchungsanfrageangebote"));
        // Tables that the engine or the schema version keeps for itself are not offered for
        // selection.
        QVERIFY(!tabellen.contains("sqlite_sequence"));
        QVERIFY(!tabellen.contains("velmor_schemaversion"));
        // Compares the first three names, which fixes the order of the fields yet lets the table
        // have more of them.
        QCOMPARE(Feldnamen(v(), "nutzerhistorie").mid(0, 3), (QStringList{"zaehler", "nutzer", "datum"}));
    }

    void dumpRestoresEveryKindOfValue()
    {
        beispielgruppen();
        const QStringList vorher = gruppenzeilen(v());
        // An empty string means success; otherwise the return value is the error text, which
        // QCOMPARE then prints.
        QCOMPARE(Tabelledumpen(v(), "gruppen", datei("g.sqld")), QString());
        QCOMPARE(Tabelledumpen(v(), "fuehrungen", datei("f.sqld")), QString());
        QFile f(datei("g.sqld"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList zeilen = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        // One marker line and one INSERT for each of the two rows. Line breaks inside a value have
        // to be escaped, or the remark of row 1 would spread over several lines and raise this
        // count.
        QCOMPARE(zeilen.size(), 3);
        QCOMPARE(zeilen.first(), QString("-- Dumping data for table `gruppen`"));
        QVERIFY(zeilen.at(1).startsWith("INSERT INTO `gruppen` (`zaehler`, "));
        // In the file the quote is doubled and so is the backslash; the four backslashes here are
        // two once the C++ literal is read.
        QVERIFY(zeilen.at(1).contains("'O''Neill \\\\ Müller'"));
        QVERIFY(zeilen.at(1).contains("'Zeile 1\\r\\nZeile 2\\n'"));
        QVERIFY(zeilen.at(1).contains("'1980-02-29'"));
        QVERIFY(zeilen.at(1).contains("'2026-12-17 23:59:58'"));

        // With both tables empty, the rows compared below can only have come from the files.
        m_db->leeren({"gruppen", "fuehrungen"});
        const Wiederherstellung g = Tabellewiederherstellen(v(), datei("g.sqld"), true);
        QVERIFY2(g.ok, qPrintable(g.fehler));
        QCOMPARE(g.eingefuegt, 2);
        QCOMPARE(g.tabelle, QString("gruppen"));
        QCOMPARE(gruppenzeilen(v()), vorher);
        QVERIFY(wert("select name from gruppen where zaehler = 2").toString().isEmpty());
        // An empty name and a NULL both convert to an empty string, so isNull is asked separately:
        // the name must come back empty and not NULL, the remark as NULL.
        QVERIFY(!wert("select name from gruppen where zaehler = 2").isNull());
        QVERIFY(wert("select bemerkungen from gruppen where zaehler = 2").isNull());
        QVERIFY(Tabellewiederherstellen(v(), datei("f.sqld"), true).ok);
        QCOMPARE(wert("select preis from fuehrungen where zaehler = 5").toDouble(), 12.35);
    }

    void restoresAcrossEngines()
    {
        // The file of one engine fills the other: on the MariaDB run through a
        // fresh SQLite database and back.
        if (m_db->engine() != Engine::MySQL)
            QSKIP("runs with MariaDB");
        beispielgruppen();
        const QStringList vorher = gruppenzeilen(v());
        QCOMPARE(Tabelledumpen(v(), "gruppen", datei("m.sqld")), QString());
        {
            // The schema is created on a separate Qt connection. The braces destroy this handle
            // before removeDatabase is called, because Qt warns about a connection that is still
            // in use while it is removed.
            QSqlDatabase anlage = QSqlDatabase::addDatabase("QSQLITE", "anlage");
            anlage.setDatabaseName(datei("neu.sqlite"));
            QVERIFY(anlage.open());
            QString fehler;
            QVERIFY2(Schemaanlegen(anlage, &fehler), qPrintable(fehler));
            anlage.close();
        }
        QSqlDatabase::removeDatabase("anlage");
        Verbindung lite;
        QVERIFY(lite.verbinden({"SQLite", "lokal", {}, {}, datei("neu.sqlite")}));
        const Wiederherstellung hin = Tabellewiederherstellen(lite, datei("m.sqld"), true);
        QVERIFY2(hin.ok, qPrintable(hin.fehler));
        // Equal text here means that quotes, line breaks, dates and NULL have survived the change
        // of engine.
        QCOMPARE(gruppenzeilen(lite), vorher);
        QCOMPARE(Tabelledumpen(lite, "gruppen", datei("s.sqld")), QString());
        // The source table is emptied before the way back, so the last comparison rests on the
        // SQLite dump alone.
        m_db->leeren({"gruppen"});
        const Wiederherstellung zurueck = Tabellewiederherstellen(v(), datei("s.sqld"), true);
        QVERIFY2(zurueck.ok, qPrintable(zurueck.fehler));
        QCOMPARE(gruppenzeilen(v()), vorher);
    }

    void restoreSkipsKeysThatExist()
    {
        beispielgruppen();
        QCOMPARE(Tabelledumpen(v(), "gruppen", datei("d.sqld")), QString());
        m_db->sql("delete from gruppen where zaehler = 2");
        // Row 1 is changed and row 2 is gone when the dump of both is read. Row 2 is inserted and
        // row 1 skipped, so the changed name stays: an existing key wins over the file.
        m_db->sql("update gruppen set name = 'geändert' where zaehler = 1");
        const Wiederherstellung w = Tabellewiederherstellen(v(), datei("d.sqld"), true);
        QVERIFY2(w.ok, qPrintable(w.fehler));
        QCOMPARE(w.eingefuegt, 1);
        QCOMPARE(w.uebersprungen, 1);
        QCOMPARE(wert("select name from gruppen where zaehler = 1").toString(), QString("geändert"));
        QCOMPARE(wert("select count(*) from gruppen").toInt(), 2);
    }

    void aBrokenLineRollsEverythingBack_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("grund");
        QTest::newRow("cut off") << "INSERT INTO `gruppen` (`zaehler`, `name`) VALUES (8, 'x"
                                 << "keine vollständige INSERT-Anweisung";
        QTest::newRow("other statement") << "DROP TABLE `gruppen`;" << "keine vollständige INSERT-Anweisung";
        // For wrong names the message has to quote the name, so that the user can find it in the
        // line.
        QTest::newRow("unknown table") << "INSERT INTO `gruppe` (`zaehler`) VALUES (8);" << "\"gruppe\"";
        QTest::newRow("unknown field") << "INSERT INTO `gruppen` (`zaehler`, `nam`) VALUES (8, 'x');" << "\"nam\"";
        QTest::newRow("bad date") << "INSERT INTO `gruppen` (`zaehler`, `geburtsdatum`) VALUES (8, '31.12.1990');"
                                  << "31.12.1990";
    }
    void aBrokenLineRollsEverythingBack()
    {
        QFETCH(QString, zeile);
        QFETCH(QString, grund);
        schreiben(datei("b.sqld"), "-- Dumping data for table `gruppen`\n"
                                   "INSERT INTO `gruppen` (`zaehler`, `name`) VALUES (7, 'gut');\n\n"
                                       + zeile + "\n");
        const Wiederherstellung w = Tabellewiederherstellen(v(), datei("b.sqld"), true);
        QVERIFY(!w.ok);
        QVERIFY2(w.fehler.startsWith("Die Wiederherstellung wurde in Zeile 4 abgebrochen"), qPrintable(w.fehler));
        QVERIFY2(w.fehler.contains(grund), qPrintable(w.fehler));
        // Row 7 was valid and stood before the broken line, so a count of 0 shows that it was
        // taken back.
        QCOMPARE(wert("select count(*) from gruppen").toInt(), 0);
    }

    // A dump writes only the table its marker names, never the engine's own
    // tables, and users only for a superuser and only with a hashed password.
    void restoreWritesOnlyItsMarkedTable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("superuser");
        QTest::addColumn<QString>("grund");
        // Made by the program's own routine, so the row passes as a hashed password. The
        // placeholder in the statement below takes either this or the plain text.
        const QString hash = Kennworthashbilden("geheim");
        const QString nutzer = "INSERT INTO `nutzer` (`zaehler`, `benutzername`, `passwort`, `superuser`) "
                               "VALUES (900, 'eva', '%1', 1);\n";
        // The password is hashed and the caller is a superuser, which leaves the marker naming
        // another table as the reason for refusal.
        QTest::newRow("user row under another marker")
            << "-- Dumping data for table `kategorien`\n" + nutzer.arg(hash) << true << "\"nutzer\"";
        QTest::newRow("row before any marker") << nutzer.arg(hash) << true << "keine Kennzeile";
        QTest::newRow("internal table")
            << "-- Dumping data for table `sqlite_sequence`\n"
               "INSERT INTO `sqlite_sequence` (`name`, `seq`) VALUES ('gruppen', 1);\n"
            << true << "\"sqlite_sequence\"";
        QTest::newRow("schema version")
            << "-- Dumping data for table `velmor_schemaversion`\n"
               "INSERT INTO `velmor_schemaversion` (`id`, `version`) VALUES (1, 99);\n"
            << true << "\"velmor_schemaversion\"";
        QTest::newRow("users without a superuser")
            << "-- Dumping data for table `nutzer`\n" + nutzer.arg(hash) << false << "Nur ein Superuser";
        QTest::newRow("plain-text password")
            << "-- Dumping data for table `nutzer`\n" + nutzer.arg("geheim") << true << "Klartext";
        // A missing password column is refused with the same reason as a plain-text one, so
        // leaving the column out is no way around the check.
        QTest::newRow("no password")
            << "-- Dumping data for table `nutzer`\n"
               "INSERT INTO `nutzer` (`zaehler`, `benutzername`, `superuser`) VALUES (900, 'eva', 1);\n"
            << true << "Klartext";
        // An empty reason marks the one case that has to succeed.
        QTest::newRow("hashed password by a superuser")
            << "-- Dumping data for table `nutzer`\n" + nutzer.arg(hash) << true << "";
    }
    void restoreWritesOnlyItsMarkedTable()
    {
        QFETCH(QString, text);
        QFETCH(bool, superuser);
        QFETCH(QString, grund);
        // Removed before and after the restore: a row left by an aborted run would otherwise be
        // skipped as an existing key or be counted below.
        m_db->sql("delete from nutzer where zaehler = 900");
        schreiben(datei("n.sqld"), text);
        const Wiederherstellung w = Tabellewiederherstellen(v(), datei("n.sqld"), superuser);
        QCOMPARE(w.ok, grund.isEmpty());
        // An empty reason is contained in any text, so this line says nothing for the successful
        // case; the comparison of w.ok covers that one.
        QVERIFY2(w.fehler.contains(grund), qPrintable(w.fehler));
        QCOMPARE(wert("select count(*) from nutzer where zaehler = 900").toInt(), grund.isEmpty() ? 1 : 0);
        m_db->sql("delete from nutzer where zaehler = 900");
    }

    void periodDeleteTakesTheWholeEndDay()
    {
        const auto zeile = [this](const QDateTime &datum) {
            m_db->sql("insert into nutzerhistorie (datum, vorgang) values (?, 'x')", {datum});
        };
        // Of the four rows the first lies one second before the period and the last at midnight
        // after it. Midnight of 1 January and 23:59 on 31 March are inside, so the period from 1
        // January to 31 March counts 2 rows and leaves 2.
        zeile(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)));
        zeile(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        zeile(QDateTime(QDate(2026, 3, 31), QTime(23, 59, 0)));
        zeile(QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
        QCOMPARE(Zeitraumzaehlen(v(), "nutzerhistorie", "datum", QDate(2026, 1, 1), QDate(2026, 3, 31)), 2);
        // Table and field are given in other upper and lower case than above and must still be
        // found.
        QCOMPARE(Zeitraumloeschen(v(), "NutzerHistorie", "Datum", QDate(2026, 1, 1), QDate(2026, 3, 31)), 2);
        QCOMPARE(wert("select count(*) from nutzerhistorie").toInt(), 2);
        QCOMPARE(Zeitraumzaehlen(v(), "nutzerhistorie", "datum", QDate(2026, 1, 1), QDate(2026, 3, 31)), 0);
    }

    void periodDeleteWantsADateFieldOfTheCatalogue_data()
    {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("text field") << "nutzerhistorie" << "vorgang" << "Bitte wählen Sie ein Feld vom Typ \"Datum\" aus.";
        // Names cannot be bound as values, so a name has to match an entry of the catalogue before
        // it becomes part of a statement. Text added to a real name makes it an unknown one.
        QTest::newRow("unknown table") << "nutzerhistorie; drop table gruppen" << "datum" << "gibt es in der Datenbank nicht";
        QTest::newRow("unknown field") << "nutzerhistorie" << "datum or 1=1" << "gibt es in der Tabelle";
    }
    void periodDeleteWantsADateFieldOfTheCatalogue()
    {
        QFETCH(QString, tabelle);
        QFETCH(QString, feld);
        QFETCH(QString, meldung);
        // QDateTime takes midnight when the date is valid and the time is not.
        m_db->sql("insert into nutzerhistorie (datum, vorgang) values (?, 'x')", {QDateTime(QDate(2026, 1, 1), QTime())});
        QVERIFY(!Istdatumsfeld(v(), tabelle, feld));
        try {
            // The period from 2000 to 2030 covers the row, so its survival shows that the call was
            // refused and not that nothing matched.
            Zeitraumloeschen(v(), tabelle, feld, QDate(2000, 1, 1), QDate(2030, 1, 1));
            QFAIL("no error");
        } catch (const Datenbankfehler &fehler) {
            QVERIFY2(fehler.text().contains(meldung), qPrintable(fehler.text()));
        }
        QCOMPARE(wert("select count(*) from nutzerhistorie").toInt(), 1);
        QVERIFY(wert("select count(*) from gruppen").isValid());
    }

    void keepsTheLastStatementLineByLine()
    {
        // Removes the whole group, so the first reading meets settings without a stored statement
        // and must give an empty list.
        QSettings("Dorvald-Software", "Velmor").remove("lastSQLStatement");
        QVERIFY(Letzteanweisunglesen().isEmpty());
        const QStringList zeilen{"select *", "", "  from gruppen -- ä"};
        Letzteanweisungschreiben(zeilen);
        QCOMPARE(Letzteanweisunglesen(), zeilen);
        // One line written over three: reading must give one line back, with nothing left of the
        // longer statement. The stored line count is checked as well.
        Letzteanweisungschreiben({"select 1"});
        QCOMPARE(Letzteanweisunglesen(), QStringList{"select 1"});
        QCOMPARE(QSettings("Dorvald-Software", "Velmor").value("lastSQLStatement/LineCount").toInt(), 1);
    }
};

QTEST_MAIN(TestDatenbankwerkzeuge)
#include "tst_datenbankwerkzeuge.moc"
