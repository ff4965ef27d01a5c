// Distribution lists on both engines: conditions read and written anew for
// the addresses (what they select, what they refuse), the generator's
// condition from its criteria, and its commands: enabling, saving, renaming,
// deleting, applying a list, and opening it from the address list.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "addresses/Adresslistenhilfen.h"
#include "addresses/Gruppenliste2.h"
#include "addresses/Verteilerlistengenerator.h"
#include "common/Sitzung.h"
#include "common/Umgebung.h"
#include "controls/Bedingungstexte.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Tools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// The tests use two connections: wert() and the set-up go through the test database, while v() is
// the program's own connection, on which the conditions are converted and run. A list consists of
// a row in verteilerprio, its members in gruppennrverteilerprionr and a condition line in the ini
// file, and the commands must keep these in step. The addresses and categories are inserted once
// and are not to be changed by a test, whereas init() rebuilds lists, members and file each time.
class TestVerteilerlisten : public QObject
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
    Verbindung &v() { return datenbank->Connection; }
    // Opens the file anew for each call, so a check reads what the code under test has written by
    // then.
    static IniDatei datei() { return IniDatei(Programmpfad() + "verteilerlisten.ini"); }

    QStringList auswahl(const QString &bedingung)
    {
        QStringList s;
        // Expects a condition that has already been converted, as it is put into the statement as
        // it stands. The order is fixed so that results can be compared as lists.
        QSqlQuery q = v().ausfuehren("select zaehler from gruppen where " + bedingung + " order by zaehler");
        while (q.next())
            s << q.value(0).toString();
        return s;
    }
    QStringList mitglieder(int liste)
    {
        QStringList s;
        // Reads the stored members of a list. For an automatic list these say nothing about what
        // its condition selects.
        QSqlQuery q = v().ausfuehren("select gruppennr from gruppennrverteilerprionr where verteilerprionr = ? "
                                     "order by gruppennr", {liste});
        while (q.next())
            s << q.value(0).toString();
        return s;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        // Settings remembered from an earlier run could otherwise change how the windows start.
        QSettings().clear();
        // post: 1, 4, 5; blocked: 3, 5 (NULL counts as not blocked); mail: 4
        sql("insert into gruppen (zaehler, name, ort, plz, infosvershcicken, datennichtweiterverarbeit, infosmail) "
            "values (1, 'O''Hara', 'Hamburg', '20000', 1, 0, 0), (2, 'Berg', 'Bonn', '50000', 0, null, null), "
            "(3, 'Cremer', null, '10000', null, 1, 0), (4, 'Dorn', 'Hamm', '40000', 1, null, 1), "
            "(5, 'Ebert', 'Hamburg', '20001', 1, 1, 0)");
        // Category 8 lies under 3. Category 7 has no level at all and must still count as a main
        // category, and 9 has no name, so the tree must leave it out.
        sql("insert into kategorien (zaehler, kategorie, oberkategorie, ebene) values (3, 'Schule', null, 0), "
            "(7, 'Presse', null, null), (8, 'Grundschule', 3, 1), (9, '', null, 0)");
        // Address 1 is in two categories, address 3 in none, and address 5 only in the subcategory
        // 8. The expected rows below rest on this.
        sql("insert into gruppennrkategorienr (gruppennr, kategorienr) values (1, 3), (1, 7), (2, 3), (4, 7), (5, 8)");
        Globalkonfig = TKonfig();
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        // Made last, once the configuration, the connection settings and the login flag are in
        // place.
        m_modul = std::make_unique<TDatenbank>();
    }

    void cleanupTestCase() { m_modul.reset(); }

    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        sql("delete from gruppennrverteilerprionr");
        sql("delete from verteilerprio");
        // Hand is a list with fixed members; Auto and Kaputt are automatic and take their
        // addresses from the stored condition.
        sql("insert into verteilerprio (zaehler, verteilerprio, beschreibung, automatisch) values "
            "(1, 'Hand', 'von Hand', 0), (2, 'Auto', '', 1), (3, 'Kaputt', '', 1)");
        // Address 3 is not in category 3 or 7, so apply() can tell whether old members are
        // replaced or only added to.
        sql("insert into gruppennrverteilerprionr (gruppennr, verteilerprionr) values (3, 1), (5, 2)");
        // Lines written by an earlier test would otherwise still be found under their list names.
        QFile::remove(datei().fileName());
        datei().writeString("Verteiler", "Auto", "(kategorienr='7')");
        // Stored straight into the file, past the generator's check, as a condition that must be
        // refused when it is read.
        datei().writeString("Verteiler", "Kaputt", "name = 'x'; delete from gruppen");
        Globalkonfig.benutzergruppenverwschreiben = true;
        Globalkonfig.benutzerverteilerlistengeneratoroeffnen = true;
    }
    void cleanup() { m_antworten.reset(); }

    void conditionSelects_data()
    {
        QTest::addColumn<QString>("bedingung");
        QTest::addColumn<QStringList>("zeilen");
        // Post gives 1, 4 and 5. Address 5 is blocked and drops out, while 4 has NULL there and
        // counts as not blocked. Both are in one of the two categories.
        QTest::newRow("Post, nicht gesperrt, Kategorien oder")
            << "((infosvershcicken='true')AND(datennichtweiterverarbeit='False'))AND((kategorienr='3')OR(kategorienr='7'))"
            << QStringList{"1", "4"};
        // One link row holds only one category, so a plain join could never satisfy both at once.
        // The test has to be made per address, and address 1 is the only one with both.
        QTest::newRow("zwei Kategorien und") << "(kategorienr='3')AND(kategorienr='7')" << QStringList{"1"};
        QTest::newRow("zwei Kategorien oder") << "(kategorienr='3')OR(kategorienr='7')" << QStringList{"1", "2", "4"};
        // A subcategory is matched by its own key and doesn't count for its parent: address 5 is
        // missing from the results for category 3.
        QTest::newRow("Unterkategorie allein") << "(kategorienr='8')" << QStringList{"5"};
        // Asks for addresses without any link row, although kategorienr is no column of the
        // address table.
        QTest::newRow("ohne Kategorie") << "kategorienr is null" << QStringList{"3"};
        QTest::newRow("mit Liste") << "verteilerprionr is not null" << QStringList{"3", "5"};
        QTest::newRow("'True'") << "(infosvershcicken='True')" << QStringList{"1", "4", "5"};
        // NULL counts as false: address 2 has 0 and address 3 has NULL.
        QTest::newRow("'FALSE' mit NULL") << "(infosvershcicken='FALSE')" << QStringList{"2", "3"};
        QTest::newRow("1 und <>") << "infosvershcicken = 1 and infosmail <> 'true'" << QStringList{"1", "5"};
        QTest::newRow("true als Wort") << "infosmail=TRUE" << QStringList{"4"};
        QTest::newRow("Backticks") << "`ort`='Hamburg'" << QStringList{"1", "5"};
        // Double quotes before the comparison name a column, whatever its case. In the next row
        // they stand behind it and enclose a text.
        QTest::newRow("doppelte Anführung als Spalte") << "\"ORT\"='Hamburg'" << QStringList{"1", "5"};
        QTest::newRow("doppelte Anführung als Text") << "ort = \"Hamburg\"" << QStringList{"1", "5"};
        QTest::newRow("gruppen. groß") << "gruppen.PLZ = '40000'" << QStringList{"4"};
        // The first pattern finds 1, 4 and 5 (Hamburg and Hamm), the second takes Hamburg away
        // again.
        QTest::newRow("like escape") << "ort like 'Ham%' escape '!' and not ort like 'Hamb%'" << QStringList{"4"};
        // The list gives 1, 2 and 5, and the negated range removes 2.
        QTest::newRow("in, between, not") << "zaehler in (1, 2, 5) and not (zaehler between 2 and 4)"
                                          << QStringList{"1", "5"};
        // "and" binds more tightly than "or": address 3 comes in through its empty town, address 5
        // through the other two comparisons together. Read from left to right, address 3 would be
        // lost.
        QTest::newRow("is null, !=") << "ort is null or plz != '20000' and zaehler >= 5" << QStringList{"3", "5"};
        QTest::newRow("Anführung im Text") << "name = 'O''Hara'" << QStringList{"1"};
    }

    void conditionSelects()
    {
        QFETCH(QString, bedingung);
        QFETCH(QStringList, zeilen);
        QString fehler;
        const QString sql = Verteilerbedingungumsetzen(v(), bedingung, &fehler);
        // The message is shown on failure, as it names the piece that was refused.
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        QCOMPARE(auswahl(sql), zeilen);
    }

    void filterDialogTexts()
    {
        // What the filter dialog writes on this engine, and the other engine's quoting.
        const Verbindung &verbindung = v();
        // All of these must find O'Hara and nobody else: by equality, by a part beginning with the
        // quote, by a star as wildcard, and joined by an "and" without blanks. The last two are
        // fixed texts in the quoting of either engine, so a condition saved on one can be read on
        // the other.
        const QStringList texte{
            Filterbedingung(verbindung, {"name", Feldart::Text, Filteroperator::IstGleich, "O'Hara"}),
            Filterbedingung(verbindung, {"name", Feldart::Text, Filteroperator::Enthaelt, "'Ha"}),
            Filterbedingung(verbindung, {"name", Feldart::Text, Filteroperator::IstGleich, "O'H*"}),
            Filterbedingung(verbindung, {"name", Feldart::Text, Filteroperator::IstGleich, "O'Hara"}) + "and"
                + Filterbedingung(verbindung, {"plz", Feldart::Text, Filteroperator::IstNichtLeer, ""}),
            "(`name`='O''Hara')", "(\"name\" like '%''Ha%' escape '!')"};
        for (const QString &text : texte) {
            QString fehler;
            const QString sql = Verteilerbedingungumsetzen(v(), text, &fehler);
            QVERIFY2(fehler.isEmpty(), qPrintable(text + ": " + fehler));
            QCOMPARE(auswahl(sql), QStringList{"1"});
        }
        for (const char *logisch : {"ja", "nein"}) {
            QString fehler;
            const QString sql = Verteilerbedingungumsetzen(v(), 
                Filterbedingung(verbindung, {"infosmail", Feldart::Logisch, Filteroperator::IstGleich, logisch}), &fehler);
            QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
            // Address 4 is the only one with mail set, so it has to be in the result for "ja" and
            // absent for "nein".
            QCOMPARE(auswahl(sql).contains("4"), QByteArray(logisch) == "ja");
        }
    }

    void conditionRefused_data()
    {
        QTest::addColumn<QString>("bedingung");
        // The piece of the condition that the message has to quote, so the user can see what to
        // change.
        QTest::addColumn<QString>("stueck");
        QTest::newRow(";") << "name = 'x'; delete from gruppen" << ";";
        QTest::newRow("--") << "name = 'x' -- Kommentar" << "--";
        QTest::newRow("/*") << "name = 'x' /* */" << "/*";
        // A subquery is refused by its first word, even inside an otherwise permitted "in".
        QTest::newRow("select") << "zaehler in (select zaehler from nutzer)" << "select";
        QTest::newRow("sleep") << "sleep(5) = 0" << "sleep";
        // A column of another table is quoted together with its table name. Only "gruppen." is
        // accepted as a prefix in the tests above.
        QTest::newRow("andere Tabelle") << "nutzer.passwort = 'x'" << "nutzer.passwort";
        QTest::newRow("unbekannte Spalte") << "gibtsnicht = 1" << "gibtsnicht";
        QTest::newRow("Rechnung") << "zaehler = 1 + 1" << "+";
        // A text that is never closed is quoted from its opening quote to the end.
        QTest::newRow("offener Text") << "name = 'x" << "'x";
        // A column alone is no condition here, not even a yes/no one.
        QTest::newRow("Spalte ohne Vergleich") << "infosmail" << "infosmail";
        QTest::newRow("union") << "zaehler = 1 union select passwort from nutzer" << "union";
    }

    void conditionRefused()
    {
        QFETCH(QString, bedingung);
        QFETCH(QString, stueck);
        QString fehler;
        // A refusal returns no SQL at all, so no part of the text can be run, and the reason is
        // given through the error text.
        QCOMPARE(Verteilerbedingungumsetzen(v(), bedingung, &fehler), QString());
        QCOMPARE(fehler, QString("Die Bedingung ist nicht zulässig: \"%1\".").arg(stueck));
    }

    // Nesting beyond the reader's depth (50 levels) is refused in German
    // instead of running out of stack; a text just within it is read.
    void deepConditions_data()
    {
        QTest::addColumn<QString>("bedingung");
        QTest::addColumn<bool>("gelesen");
        // Wraps the same simple comparison n times, so only the depth differs between the rows.
        const auto klammern = [](int n) { return QString(n, '(') + "zaehler = 1" + QString(n, ')'); };
        const auto nicht = [](int n) { return QString("not ").repeated(n) + "zaehler = 1"; };
        QTest::newRow("100.000 Klammern") << klammern(100000) << false;
        QTest::newRow("100.000 mal nicht") << nicht(100000) << false;
        // Brackets and "not" alternate, so the depth has to be counted across both and not for
        // each kind alone.
        QTest::newRow("gemischt") << QString("(not ").repeated(5000) + "zaehler = 1" + QString(5000, ')') << false;
        // The closing brackets are missing as well, but the depth is reached first and is what
        // gets reported.
        QTest::newRow("nur offene Klammern") << QString(100000, '(') << false;
        QTest::newRow("50 Klammern") << klammern(50) << false;
        // Together with the row above this fixes the border: 49 brackets are read, 50 are not.
        QTest::newRow("49 Klammern") << klammern(49) << true;
        QTest::newRow("50 mal nicht") << nicht(50) << false;
        // An even number, so the negations cancel out and the condition still selects address 1.
        // With an odd number it would select all the others.
        QTest::newRow("48 mal nicht") << nicht(48) << true;
    }
    void deepConditions()
    {
        QFETCH(QString, bedingung);
        QFETCH(bool, gelesen);
        QString fehler;
        const QString sql = Verteilerbedingungumsetzen(v(), bedingung, &fehler);
        if (gelesen) {
            QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
            QCOMPARE(auswahl(sql), QStringList{"1"});
        } else {
            // As with any refusal there is no SQL, but this case has its own message, because no
            // single piece of the text is to blame.
            QCOMPARE(sql, QString());
            QCOMPARE(fehler, QString("Die Bedingung ist zu tief verschachtelt (mehr als 50 Ebenen) und wird nicht gelesen."));
        }
    }

    // A crafted "verteilerlisten.ini": the address list leaves the deep list out with its message.
    void deepListSkippedInAddressList()
    {
        // Overwrites the line from init(), so the list is now refused for its depth instead of its
        // semicolon.
        datei().writeString("Verteiler", "Kaputt", QString(100000, '(') + "zaehler = 1" + QString(100000, ')'));
        const Verteilerbedingungen b = Verteilerbedingungenbilden({"Auto", "Kaputt"});
        // The message has two parts: which list is affected, then the reader's reason.
        QCOMPARE(b.abgelehnt, QStringList{"Die gespeicherte Bedingung der Verteilerliste \"Kaputt\" ist nicht zulässig.\n"
                                          "Die Bedingung ist zu tief verschachtelt (mehr als 50 Ebenen) und wird nicht "
                                          "gelesen."});
        // The refused list doesn't spoil the other one: Auto still selects the addresses of
        // category 7.
        QCOMPARE(auswahl(b.automatisch), (QStringList{"1", "4"}));
    }

    void whereClause_data()
    {
        QTest::addColumn<int>("fall");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("nichts, gesperrte auch") << 0 << "";
        QTest::newRow("nur gesperrte aus") << 1 << "(datennichtweiterverarbeit='False')";
        QTest::newRow("zwei Felder oder") << 2
                                          << "(datennichtweiterverarbeit='False')AND((`a`='1')OR(`b`='2'))";
        // Three groups are nested: the post and blocked criteria joined by AND, the categories
        // joined by OR, and both groups joined by AND. Without the outer brackets the OR would let
        // in addresses that are blocked.
        QTest::newRow("Beispiel") << 3
                                  << "((infosvershcicken='true')AND(datennichtweiterverarbeit='False'))"
                                     "AND((kategorienr='3')OR(kategorienr='7'))";
        QTest::newRow("nur Kategorien und") << 4 << "(kategorienr='3')AND(kategorienr='8')";
    }

    void whereClause()
    {
        QFETCH(int, fall);
        QFETCH(QString, erwartet);
        Verteilerkriterien k;
        // Only the cases 0 and 4 admit blocked addresses; the others must carry the part that
        // excludes them, even with no other criterion set.
        k.gesperrteAuch = fall == 0 || fall == 4;
        if (fall == 2) {
            // The empty entry in the middle stands for an unused field row. It has to be skipped,
            // or an empty pair of brackets would end up in the SQL.
            k.felder = {"(`a`='1')", "", "(`b`='2')"};
            k.felderOder = true;
        }
        if (fall == 3) {
            k.infosPost = true;
            k.kategorien = {"3", "7"};
            k.kategorienOder = true;
        }
        if (fall == 4)
            k.kategorien = {"3", "8"};
        QCOMPARE(Verteilerwhereklausel(k), erwartet);
    }

    // The condition is shown as the filter dialog words it, never as SQL.
    void conditionInWords_data()
    {
        QTest::addColumn<QString>("bedingung");
        QTest::addColumn<QString>("worte");
        // Category keys are looked up and shown by name, 3 as "Schule" and 7 as "Presse".
        QTest::newRow("Kriterien")
            << "((infosvershcicken='true')AND(datennichtweiterverarbeit='False'))AND((kategorienr='3')OR(kategorienr='7'))"
            << "((Infos per Post ist gleich ja) und (Daten nicht weiterverarbeiten ist gleich nein)) und "
               "((Kategorie ist gleich \"Schule\") oder (Kategorie ist gleich \"Presse\"))";
        // The square brackets are only a marker for this test; conditionInWords() replaces them
        // with the quoting of the engine in use.
        QTest::newRow("Filterdialog") << "([ort] like '%bu%' escape '!')and([plz] is null)"
                                      << "(Ort enthält \"bu\") und (PLZ ist leer)";
        QTest::newRow("Muster") << "name not like 'O*'" << "Name ist ungleich \"O*\"";
        // A list of keys is resolved one by one, 1 to Hand and 2 to Auto.
        QTest::newRow("Liste") << "verteilerprionr in (1, 2)" << "Verteilerliste ist einer von \"Hand\", \"Auto\"";
        // For a condition that can't be read, the refusal takes the place of the wording, so the
        // display isn't left blank.
        QTest::newRow("abgelehnt") << "name = 'x'; delete from gruppen" << "Die Bedingung ist nicht zulässig: \";\".";
    }
    void conditionInWords()
    {
        QFETCH(QString, bedingung);
        QFETCH(QString, worte);
        // Columns quoted as the filter dialog quotes them on this engine.
        static const QRegularExpression klammer(QStringLiteral("\\[(\\w+)\\]"));
        // The text is matched again from its start after each replacement, because the quoted name
        // may have another length and would shift the positions found earlier.
        for (QRegularExpressionMatch m = klammer.match(bedingung); m.hasMatch(); m = klammer.match(bedingung))
            bedingung.replace(m.capturedStart(), m.capturedLength(), v().dialekt().bezeichner(m.captured(1)));
        QCOMPARE(Verteilerbedingunglesbar(v(), bedingung), worte);
    }

    void generatorEnablingAndTree()
    {
        TVerteilerlistengenerator g;
        // Without a name there is nothing to save, delete, rename or apply.
        for (QPushButton *k : {g.Speichern, g.Loeschen, g.Umbenennen, g.Anwenden})
            QVERIFY(!k->isEnabled());
        // main categories by name with their subcategories; the one without name is left out
        QCOMPARE(g.Kategorien->topLevelItemCount(), 2);
        // Sorted by name, so Presse (7) stands before Schule (3).
        QCOMPARE(g.Kategorien->topLevelItem(0)->text(0), QString("Presse"));
        QCOMPARE(g.Kategorien->topLevelItem(1)->child(0)->text(0), QString("Grundschule"));
        g.Listenname->setEditText("Neu");
        // A new name is enough for saving, while applying needs a list that already exists.
        QVERIFY(g.Speichern->isEnabled());
        QVERIFY(!g.Anwenden->isEnabled());
        // ticking the main category adds only its own key, and builds the condition
        g.GesperrteAuch->click();
        // Blocked addresses were admitted just before, so the condition holds nothing but the
        // category. The subcategory 8 isn't added.
        g.Kategorien->topLevelItem(1)->setCheckState(0, Qt::Checked);
        QCOMPARE(g.SQLString->toPlainText(), QString("(kategorienr='3')"));
        // The window is never shown in this test. isVisibleTo() tells whether the field would be
        // visible if it were, which a plain isVisible() could not.
        QVERIFY(!g.SQLString->isVisibleTo(&g));
        QCOMPARE(g.Bedingungsanzeige->toPlainText(), QString("(Kategorie ist gleich \"Schule\")"));
        QVERIFY(g.Kategorien->topLevelItem(1)->font(0).bold());
        // not before the list is saved, and the button says so
        QVERIFY(!g.Anwenden->isEnabled());
        QCOMPARE(g.Anwenden->toolTip(),
                 QString("Eine Verteilerliste kann erst angewendet werden, wenn sie gespeichert ist."));
        // The Yes for the question about creating a new list.
        m_antworten->antworten = {true};
        g.Speichern->click();
        QVERIFY(g.Anwenden->isEnabled());
        QVERIFY(g.Anwenden->toolTip().isEmpty());
        // An automatic list finds its addresses through its condition whenever it is used, so
        // there are no members to write and applying is off.
        g.Automatisch->setChecked(true);
        QVERIFY(!g.Anwenden->isEnabled());
        g.Automatisch->setChecked(false);
        // Clearing the name takes both commands away again, although the list saved a moment ago
        // still exists.
        g.Listenname->setEditText("");
        QVERIFY(!g.Anwenden->isEnabled());
        QVERIFY(!g.Speichern->isEnabled());
    }

    void saveNewAndExisting()
    {
        TVerteilerlistengenerator g;
        g.Listenname->setEditText("Presseliste");
        g.Beschreibung->setText("für die Presse");
        g.InfosMail->setChecked(true);
        g.GesperrteAuch->setChecked(true);
        m_antworten->antworten = {true};
        g.Speichern->click();
        // The key is looked up by name, since the test doesn't know which one the program
        // assigned.
        const int neu = wert("select zaehler from verteilerprio where verteilerprio = 'Presseliste'").toInt();
        QVERIFY(neu > 0);
        QCOMPARE(wert("select beschreibung from verteilerprio where zaehler = ?", {neu}).toString(),
                 QString("für die Presse"));
        // The name is asked for in lower case on purpose: the stored condition is found without
        // regard to case.
        QCOMPARE(Verteilerlistelesen("presseliste"), QString("(infosmail='true')"));
        // existing, "Nein": the hand-edited condition is kept
        g.SQLString->setPlainText("ort = 'Bonn'");
        // No doesn't cancel the saving here. It means that the text in the field is stored instead
        // of being built again.
        m_antworten->antworten = {false};
        g.Speichern->click();
        QVERIFY(m_antworten->fragen.last().startsWith("Die Verteilerliste \"Presseliste\" ist bereits vorhanden."));
        QCOMPARE(Verteilerlistelesen("Presseliste"), QString("ort = 'Bonn'"));
        // "Ja": rebuilt from the criteria
        m_antworten->antworten = {true};
        // The ticks for mail and blocked addresses are still set, so the rebuilt condition
        // replaces the hand-written one.
        g.Speichern->click();
        QCOMPARE(Verteilerlistelesen("Presseliste"), QString("(infosmail='true')"));
        // a condition that is not allowed is not saved
        g.SQLString->setPlainText("name = 'x'; delete from gruppen");
        m_antworten->antworten = {false};
        // No keeps the hand-written text, which is then checked before it is written. The stored
        // line therefore stays as it was.
        g.Speichern->click();
        QCOMPARE(m_antworten->texte().last(), QString("Die Bedingung ist nicht zulässig: \";\"."));
        QCOMPARE(Verteilerlistelesen("Presseliste"), QString("(infosmail='true')"));
        // a new list answered "Nein" is not made
        g.Listenname->setEditText("Nochmal");
        m_antworten->antworten = {false};
        g.Speichern->click();
        // 0 is the answer for a list that doesn't exist.
        QCOMPARE(Verteilerlistefinden(v(), "Nochmal"), 0);
    }

    void loadRenameDelete()
    {
        TVerteilerlistengenerator g;
        // Typed in lower case, the name still leads to the list stored as Auto.
        g.Listenname->setEditText("auto");
        g.Laden->click();
        QCOMPARE(g.SQLString->toPlainText(), QString("(kategorienr='7')"));
        QVERIFY(g.Automatisch->isChecked());
        QVERIFY(g.Umbenennen->isEnabled() && g.Loeschen->isEnabled());
        // a taken name is refused
        m_antworten->fenster["Tumbenennen"] = [](QDialog &d) {
            auto &f = static_cast<Tumbenennen &>(d);
            // Differs from the existing list Hand by blanks and case. The blanks are cut off
            // first, as the message shows, and the comparison ignores case.
            f.NeuerName->setText(" HAND ");
            f.UmbenennenButton->click();
            return int(QDialog::Accepted);
        };
        g.Umbenennen->click();
        QCOMPARE(m_antworten->texte().last(), QString("Der Name \"HAND\" ist als Verteilerlistenname nicht zulässig."));
        // After the refusal the row keeps its old name.
        QCOMPARE(wert("select verteilerprio from verteilerprio where zaehler = 2").toString(), QString("Auto"));
        QString alterName;
        m_antworten->fenster["Tumbenennen"] = [&alterName](QDialog &d) {
            auto &f = static_cast<Tumbenennen &>(d);
            alterName = f.AlterName->text();
            f.NeuerName->setText("Presse aktuell");
            f.UmbenennenButton->click();
            return int(QDialog::Accepted);
        };
        g.Umbenennen->click();
        // The dialog shows the name as it was typed, not as it is stored.
        QCOMPARE(alterName, QString("auto"));
        QCOMPARE(wert("select verteilerprio from verteilerprio where zaehler = 2").toString(), QString("Presse aktuell"));
        // The condition moves with the name: it is found under the new one, and the next check
        // makes sure the old line is gone. A line left behind would be picked up by a later list
        // called Auto.
        QCOMPARE(Verteilerlistelesen("Presse aktuell"), QString("(kategorienr='7')"));
        QVERIFY(!datei().readSection("Verteiler").contains("Auto", Qt::CaseInsensitive));
        QCOMPARE(g.Listenname->currentText(), QString("Presse aktuell"));
        // delete: the row and its members go, the file line stays
        m_antworten->antworten = {true};
        g.Loeschen->click();
        QCOMPARE(m_antworten->fragen.last(), QString("Verteilerliste \"Presse aktuell\" wirklich löschen?"));
        QCOMPARE(wert("select count(*) from verteilerprio where zaehler = 2").toInt(), 0);
        // Address 5 was a member of this list. Its link row has to go too, or it would point to a
        // list that no longer exists.
        QCOMPARE(mitglieder(2), QStringList());
        QCOMPARE(Verteilerlistelesen("Presse aktuell"), QString("(kategorienr='7')"));
        QVERIFY(!g.Loeschen->isEnabled() && !g.Umbenennen->isEnabled() && !g.Speichern->isEnabled());
    }

    void badNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("zulaessig");
        QTest::newRow("leer") << "  " << false;
        // The equals sign parts name and value in the ini file and would cut the name short, so it
        // is refused anywhere in it.
        QTest::newRow("=") << "a=b" << false;
        QTest::newRow("Zeilenumbruch") << "a\nb" << false;
        // Refused only at the start, where an ini line would be taken for a comment, or with "["
        // for a section. The last row shows that both are allowed further back.
        QTest::newRow(";") << ";x" << false;
        QTest::newRow("[") << "[x" << false;
        // One more than the longest permitted name; the next row holds the limit itself.
        QTest::newRow("zu lang") << QString(256, 'x') << false;
        QTest::newRow("255") << QString(255, 'x') << true;
        QTest::newRow("vergeben") << "KAPUTT" << false;
        QTest::newRow("frei") << "Neu;[x]" << true;
    }

    void badNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, zulaessig);
        // An empty message means that the name may be used.
        QCOMPARE(Verteilerlistennamepruefen(v(), name).isEmpty(), zulaessig);
        // the list's own name is no other list's
        QVERIFY(Verteilerlistennamepruefen(v(), "kaputt", 3).isEmpty());
    }

    void apply()
    {
        TVerteilerlistengenerator g;
        g.Listenname->setEditText("Hand");
        g.SQLString->setPlainText("(kategorienr='3')OR(kategorienr='7')");
        // Applied twice to show that a repetition neither doubles the members nor fails on the
        // ones already there.
        for (int mal = 0; mal < 2; ++mal) {
            m_antworten->antworten = {true};
            g.Anwenden->click();
            // Four link rows match, but address 1 is in both categories and may count only once,
            // so three addresses are affected.
            QCOMPARE(m_antworten->fragen.last(), QString("3 Datensätze sind betroffen.\n"
                                                          "Soll die Verteilerliste Hand für diese Datensätze wirklich "
                                                          "aktiviert werden?"));
            // Address 3, the member from init(), is gone: applying replaces the members instead of
            // adding to them.
            QCOMPARE(mitglieder(1), (QStringList{"1", "2", "4"}));
        }
        // "Nein" changes nothing
        g.SQLString->setPlainText("zaehler = 5");
        // The condition now selects address 5, so a change despite the No would be visible in the
        // members.
        m_antworten->antworten = {false};
        g.Anwenden->click();
        QCOMPARE(mitglieder(1), (QStringList{"1", "2", "4"}));
        // an unknown list is named before any question
        const int gefragt = m_antworten->fragen.size();
        g.Listenname->setEditText("Fehlt");
        QVERIFY(!g.Anwenden->isEnabled());
        // Called directly, as the button is off for an unknown name and a click would do nothing.
        g.verteilerlisteaktivieren();
        QCOMPARE(m_antworten->texte().last(), QString("Die Verteilerliste \"Fehlt\" ist nicht vorhanden."));
        // The number of questions hasn't grown, so the refusal came before the user was asked.
        QCOMPARE(m_antworten->fragen.size(), gefragt);
        // a condition that is not allowed never runs
        g.Listenname->setEditText("Hand");
        g.SQLString->setPlainText("zaehler = 1; delete from gruppen");
        g.Anwenden->click();
        QCOMPARE(m_antworten->texte().last(), QString("Die Bedingung ist nicht zulässig: \";\"."));
        QCOMPARE(m_antworten->fragen.size(), gefragt);
        // All five addresses are still there, so the part behind the semicolon wasn't run.
        QCOMPARE(wert("select count(*) from gruppen").toInt(), 5);
        QCOMPARE(mitglieder(1), (QStringList{"1", "2", "4"}));
    }

    void automaticListsInAddressList()
    {
        // One list of each kind is passed in: fixed members, a permitted stored condition and a
        // refused one. Each must end up in a different part of the result.
        const Verteilerbedingungen b = Verteilerbedingungenbilden({"Hand", "Auto", "Kaputt"});
        // The fixed list is selected by membership under its key, not by a stored condition.
        QCOMPARE(b.verteiler, QString("(verteilerprionr='1')"));
        QCOMPARE(b.abgelehnt,
                 QStringList{"Die gespeicherte Bedingung der Verteilerliste \"Kaputt\" ist nicht zulässig."});
        QCOMPARE(auswahl(b.automatisch), (QStringList{"1", "4"}));
        // the address list with the automatic list ticked, and the refused one
        TGruppenlisten2 liste;
        liste.LeereBox->setChecked(false);
        // findItems() gives an empty list for an unknown name, and value(0) then a null pointer,
        // so both lists have to be in the box already.
        for (const char *name : {"Auto", "Kaputt"})
            liste.VerteilerListe->findItems(name, Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
        QStringList zeilen;
        Abfrage *q = datenbank->SQLGruppen;
        for (q->first(); !q->eof(); q->next())
            zeilen << q->value("zaehler").toString();
        // Sorted as text, so the order of the address list plays no part in this check.
        zeilen.sort();
        QCOMPARE(zeilen, (QStringList{"1", "4"}));
        // The refused list is named to the user rather than dropped in silence.
        QVERIFY(m_antworten->texte().contains("Die gespeicherte Bedingung der Verteilerliste \"Kaputt\" ist nicht zulässig."));
    }

    void openedFromAddressList()
    {
        TGruppenlisten2 liste;
        QVERIFY(liste.verteilerlistenButton->isEnabled());
        QStringList gezeigteNamen;
        m_antworten->fenster["TVerteilerlistengenerator"] = [&](QDialog &d) {
            auto &g = static_cast<TVerteilerlistengenerator &>(d);
            QStringList namen;
            for (int i = 0; i < g.Listenname->count(); ++i)
                namen << g.Listenname->itemText(i);
            gezeigteNamen = namen;
            // Added after the names were gathered and while the generator is still open, as if the
            // user had just saved a new list.
            sql("insert into verteilerprio (zaehler, verteilerprio, automatisch) values (4, 'Zuletzt', 0)");
            return int(QDialog::Accepted);
        };
        liste.verteilerlistenButton->click();
        QCOMPARE(m_antworten->gezeigteFenster, QStringList{"TVerteilerlistengenerator"});
        QCOMPARE(gezeigteNamen, (QStringList{"Auto", "Hand", "Kaputt"}));
        // Three lists before and four now: the address list reads them again once the generator
        // has closed.
        QCOMPARE(liste.VerteilerListe->count(), 4);
        Globalkonfig.benutzerverteilerlistengeneratoroeffnen = false;
        // A second window is opened after the right is taken away, since the check is made on a
        // window that starts without it.
        TGruppenlisten2 ohne;
        QVERIFY(!ohne.verteilerlistenButton->isEnabled());
    }
};

// The generator and the address list are widgets and need the application object that this macro
// provides.
QTEST_MAIN(TestVerteilerlisten)
#include "tst_verteilerlisten.moc"
