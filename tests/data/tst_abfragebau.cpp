// The pieces of the query builders that need no database: column names of
// joined select lists, the rewriting of ready-made condition texts, sort
// texts and search patterns.

#include "data/Abfragebau.h"
#include "data/Auswahlteile.h"
#include "data/Verbindung.h"

#include <QtTest>

// Feeds texts to the building functions and compares the text that comes back. The _data slots
// supply the rows and the slot of the same name runs once per row; no connection is opened,
// because just the dialect decides how quotes and escapes are read.
class TestAbfragebau : public QObject
{
    Q_OBJECT

private slots:
    // Names are counted without regard to case: Zaehler is the third of its kind, keeps its own
    // spelling and gets _2. The lookup by NAME_1 ignores case as well and leads to the second name
    // column.
    void repeatedNamesGetNumberedSuffixes()
    {
        Verbindung v;   // SQLite dialect, no connection needed
        Auswahlliste l(v);
        l.ausdruck("s.zaehler", "zaehler");
        l.ausdruck("h.zaehler", "zaehler");
        l.ausdruck("h.herkunft", "herkunft");
        l.ausdruck("p.zaehler", "Zaehler");
        l.ausdruck("p.name", "name");
        l.ausdruck("k.name", "name");
        QCOMPARE(l.namen(), QStringList({"zaehler", "zaehler_1", "herkunft", "Zaehler_2", "name", "name_1"}));
        QCOMPARE(l.ausdruckVon("NAME_1"), QString("k.name"));
        // Forty characters reach into the second alias, enough to pin down the quoting and the
        // separator.
        QCOMPARE(l.sql().left(40), QString("s.zaehler as \"zaehler\", h.zaehler as \"za"));
    }

    // mysql picks the dialect, art the function under test. In each row the rewriting may touch
    // column names only, not the values in quotes or longer names that contain the word.
    void conditionTexts_data()
    {
        QTest::addColumn<bool>("mysql");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");

        const QString q = "qualifizieren";
        QTest::newRow("Liste") << false << q << "(herkunft='3') OR (herkunft='5')"
                               << "(fuehrungen.herkunft='3') OR (fuehrungen.herkunft='5')";
        // The match ignores case, and the name is written as the caller passes it; the blanks
        // around the equals sign stay.
        QTest::newRow("Großbuchstaben") << false << q << "(HERKUNFT = '3')" << "(fuehrungen.herkunft = '3')";
        QTest::newRow("schon qualifiziert") << false << q << "(fuehrungen.herkunft='3')" << "(fuehrungen.herkunft='3')";
        // Table and column share the name here. Neither the word before the dot nor the one after
        // it may be qualified again.
        QTest::newRow("Tabelle herkunft") << false << q << "(herkunft.herkunft='Nord')" << "(herkunft.herkunft='Nord')";
        // A doubled quote stays inside the value, so the herkunft between the doubled quotes is
        // still text.
        QTest::newRow("Wort im Text") << false << q << "(herkunft='Herkunft ''herkunft'' Süd')"
                                      << "(fuehrungen.herkunft='Herkunft ''herkunft'' Süd')";
        // One name begins with the word and the other ends with it; a plain search and replace
        // would damage both.
        QTest::newRow("Teil eines Namens") << false << q << "(herkunftzuordnung.guide=1) and (xherkunft=2)"
                                           << "(herkunftzuordnung.guide=1) and (xherkunft=2)";
        QTest::newRow("leer") << false << q << "(herkunft is NULL) OR (herkunft='1')"
                              << "(fuehrungen.herkunft is NULL) OR (fuehrungen.herkunft='1')";
        // MariaDB reads a backslash in a quoted text as an escape, SQLite does not.
        QTest::newRow("MariaDB Backslash") << true << q << "(herkunft='a\\'herkunft')"
                                           << "(fuehrungen.herkunft='a\\'herkunft')";
        // The SQL text holds two backslashes. The quote after them ends the value, so the herkunft
        // behind the "or" is a column again and gets its table.
        QTest::newRow("SQLite Backslash") << false << q << "(herkunft='a\\\\') or (herkunft='b')"
                                          << "(fuehrungen.herkunft='a\\\\') or (fuehrungen.herkunft='b')";
        // A name in backticks is left alone even though it is the column searched for.
        QTest::newRow("Bezeichner in Anführung") << true << q << "(`herkunft`='1')" << "(`herkunft`='1')";

        const QString p = "praefix";
        QTest::newRow("Angebote") << false << p << "(themen.angebot='2') OR (themen.angebot='3')"
                                  << "(angebot='2') OR (angebot='3')";
        // unterthemen ends with the table's name but is another table, and the value contains
        // "themen."; only the upper-case THEMEN prefix goes.
        QTest::newRow("nur der Tabellenname") << true << p << "(unterthemen.titel='themen.x') and (THEMEN.angebot=1)"
                                              << "(unterthemen.titel='themen.x') and (angebot=1)";
        // U+FFFF followed by a dot is ordinary content of the value: it must come out unchanged
        // while both prefixes around it are removed.
        QTest::newRow("marker-like text in a value stays")
            << true << p << QString("(themen.titel='a\uFFFF.b') and (themen.angebot=1)")
            << QString("(titel='a\uFFFF.b') and (angebot=1)");

        const QString u = "umbenennen";
        QTest::newRow("Themen") << false << u << "(fuehrungsplanungstitel='4') OR (fuehrungsplanungstitel='7')"
                                << "(themennr='4') OR (themennr='7')";
        // The value equals the column's name; only the word outside the quotes is renamed.
        QTest::newRow("Text bleibt") << false << u << "(fuehrungsplanungstitel='fuehrungsplanungstitel')"
                                     << "(themennr='fuehrungsplanungstitel')";
    }

    // Every art other than qualifizieren and praefix runs the renaming, so a new row needs one of
    // the three spellings exactly.
    void conditionTexts()
    {
        QFETCH(bool, mysql);
        QFETCH(QString, art);
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        const Dialekt d(mysql ? Engine::MySQL : Engine::SQLite);
        QString ergebnis;
        if (art == u"qualifizieren")
            ergebnis = Spaltequalifizieren(text, "herkunft", "fuehrungen", d);
        else if (art == u"praefix")
            ergebnis = Tabellenpraefixentfernen(text, "themen", d);
        else
            ergebnis = Spalteumbenennen(text, "fuehrungsplanungstitel", "themennr", d);
        QCOMPARE(ergebnis, erwartet);
    }

    // Empty brackets count as no condition at all, which lets a filter without a choice pass as
    // "()". Otherwise just the outer blanks go and the brackets stay.
    void emptyConditionTexts()
    {
        QCOMPARE(Bedingungstext("  ()  "), QString());
        QCOMPARE(Bedingungstext(" (a=1) "), QString("(a=1)"));
    }

    // A "-" in erwartet stands for a text that must be refused; an empty erwartet belongs to an
    // empty sort text, which gives an empty list.
    void sortTextsNameColumnsOfTheStatement_data()
    {
        QTest::addColumn<QString>("sortierung");
        QTest::addColumn<QString>("erwartet");   // empty: refused
        QTest::newRow("eine Spalte") << "von" << "\"von\" DESC";
        // SQL applies DESC to the one term before it, so the direction has to be repeated for each
        // column.
        QTest::newRow("jede Spalte mit Richtung") << "von, guidename" << "\"von\" DESC, \"guidename\" DESC";
        QTest::newRow("Groß und klein") << "VON" << "\"von\" DESC";
        // The table in front is dropped and the result column's alias is used.
        QTest::newRow("qualifiziert") << "fuehrungen.angelegtam" << "\"angelegtam\" DESC";
        QTest::newRow("zweite gleichnamige Spalte") << "zaehler_1" << "\"zaehler_1\" DESC";
        QTest::newRow("leer") << "" << "";
        QTest::newRow("fremde Spalte") << "passwort" << "-";
        // The direction comes from the caller's argument; a text that brings its own is no column
        // name and is refused.
        QTest::newRow("Ausdruck") << "von desc" << "-";
        QTest::newRow("Anweisung") << "von; delete from fuehrungen" << "-";
        QTest::newRow("Klammer") << "(select 1)" << "-";
    }

    void sortTextsNameColumnsOfTheStatement()
    {
        QFETCH(QString, sortierung);
        QFETCH(QString, erwartet);
        Verbindung v;
        Auswahlliste l(v);
        l.ausdruck("\"fuehrungen\".\"von\"", "von");
        l.ausdruck("\"fuehrungen\".\"zaehler\"", "zaehler");
        l.ausdruck("\"fuehrungen\".\"angelegtam\"", "angelegtam");
        // The second zaehler gets the alias zaehler_1, which one of the rows sorts by.
        l.ausdruck("\"gruppen\".\"zaehler\"", "zaehler");
        l.ausdruck("\"guides\".\"name\"", "guidename");
        // Sorting and grouping take their names from the same list, so both must throw for the
        // same texts.
        if (erwartet == u"-") {
            QVERIFY_THROWS_EXCEPTION(Datenbankfehler, Sortierliste(sortierung, l, " DESC"));
            QVERIFY_THROWS_EXCEPTION(Datenbankfehler, Gruppierausdruck(sortierung, l));
        } else {
            QCOMPARE(Sortierliste(sortierung, l, " DESC"), erwartet);
        }
    }

    // Statements taken apart at their top level: the order that ends them,
    // and whether a condition on their result columns picks their rows.
    void statementsTakenApart_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("kern");
        QTest::addColumn<QStringList>("ordnung");
        QTest::addColumn<bool>("einfach");
        const QString f = "select a.zaehler as zaehler, b.name as name from a left outer join b on a.b = b.zaehler";
        // The closing semicolon belongs to neither part, and the direction stays with its term.
        QTest::newRow("Reihenfolge") << f + " where a.x = ? order by name DESC, zaehler;" << f + " where a.x = ?"
                                     << QStringList{"name DESC", "zaehler"} << true;
        QTest::newRow("ohne") << f << f << QStringList{} << true;
        // The order by, limit and group by inside brackets belong to subselects or to the window,
        // so the statement counts as unordered and simple.
        QTest::newRow("in Klammern") << "select x, (select y from t order by y limit 1) as y, row_number() over "
                                        "(order by x) as n from t where x in (select x from u group by x)"
                                     << "select x, (select y from t order by y limit 1) as y, row_number() over "
                                        "(order by x) as n from t where x in (select x from u group by x)"
                                     << QStringList{} << true;
        // A closing bracket and "order by" inside a value, or in a backticked name, must not be
        // taken for the end of the core.
        QTest::newRow("im Text") << "select name from t where name = ') order by name' order by `order by`, zaehler"
                                 << "select name from t where name = ') order by name'"
                                 << QStringList{"`order by`", "zaehler"} << true;
        // Grouping, distinct and union make einfach false, because a result row is then no longer
        // a single source row; the order is still split off.
        QTest::newRow("gruppiert") << "select g, count(*) as c from t group by g order by c"
                                   << "select g, count(*) as c from t group by g" << QStringList{"c"} << false;
        QTest::newRow("distinct") << "select distinct name from t order by name" << "select distinct name from t"
                                  << QStringList{"name"} << false;
        QTest::newRow("union") << "select a from t union select a from u order by a"
                               << "select a from t union select a from u" << QStringList{"a"} << false;
        // The limit is not separated but stays attached to the last term, and einfach is false.
        QTest::newRow("limit") << "select a from t order by a limit 5" << "select a from t"
                               << QStringList{"a limit 5"} << false;
        QTest::newRow("keine Auswahl") << "update t set a = 1" << "update t set a = 1" << QStringList{} << false;
    }

    void statementsTakenApart()
    {
        QFETCH(QString, sql);
        QFETCH(QString, kern);
        QFETCH(QStringList, ordnung);
        QFETCH(bool, einfach);
        for (const Engine e : {Engine::SQLite, Engine::MySQL}) {
            const Anweisungsteile teile = Anweisungzerlegen(sql, Dialekt(e));
            QCOMPARE(teile.kern, kern);
            QCOMPARE(teile.ordnung, ordnung);
            QCOMPARE(teile.einfach, einfach);
        }
    }

    // The statement an aggregate runs over: the order, the columns and the
    // left joins on a key that nothing needs are dropped; anything else stays.
    void aggregateStatementsKeepWhatTheFiguresNeed_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("figuren");
        QTest::addColumn<QString>("erwartet");
        // The join of angebote refers to themen, so it cannot stay without the themen join.
        const QString von = "from fuehrungen left outer join gruppen on fuehrungen.gruppennr = gruppen.zaehler "
                            "left outer join themen on fuehrungen.themennr = themen.zaehler "
                            "left outer join angebote on themen.angebot = angebote.zaehler";
        const QString spalten = "select fuehrungen.zaehler as zaehler, fuehrungen.teilnehmerzahl as teilnehmerzahl, "
                                "gruppen.name as name, angebote.name as angebotsname ";
        // A count needs no column, so a constant stands in for the list. The condition names
        // fuehrungen only, hence all three joins go, while its placeholder stays.
        QTest::newRow("nur gezählt") << spalten + von + " where fuehrungen.von >= ? order by name, zaehler"
                                     << "count(*)"
                                     << "select 1 as velmor_zeile from fuehrungen where fuehrungen.von >= ?";
        QTest::newRow("Spalte aus der Haupttabelle")
            << spalten + von + " order by zaehler" << "sum(teilnehmerzahl)"
            << "select fuehrungen.teilnehmerzahl as teilnehmerzahl from fuehrungen";
        QTest::newRow("Verbund in der Bedingung")
            << spalten + von + " where gruppen.name like ? order by zaehler" << "count(*)"
            << "select 1 as velmor_zeile from fuehrungen left outer join gruppen on fuehrungen.gruppennr = "
               "gruppen.zaehler where gruppen.name like ?";
        // The bare angebot names no table; the themen join is kept for it, and gruppen and
        // angebote are dropped.
        QTest::newRow("unqualifizierte Spalte eines Verbunds")
            << spalten + von + " where (angebot='1') order by zaehler" << "count(*)"
            << "select 1 as velmor_zeile from fuehrungen left outer join themen on fuehrungen.themennr = "
               "themen.zaehler where (angebot='1')";
        // angebotsname needs angebote, whose join condition needs themen in turn; nothing refers
        // to gruppen.
        QTest::newRow("Verbund über einen anderen")
            << spalten + von + " order by zaehler" << "max(angebotsname)"
            << "select angebote.name as angebotsname from fuehrungen left outer join themen on fuehrungen.themennr = "
               "themen.zaehler left outer join angebote on themen.angebot = angebote.zaehler";
        // The count does not need the column, but its placeholder has a bound value. Dropping it
        // would leave the values out of step, so the column and its join remain.
        QTest::newRow("Wert in einer Spalte")
            << "select fuehrungen.zaehler as zaehler, case when gruppen.name = ? then 1 else 0 end as treffer "
               "from fuehrungen left outer join gruppen on fuehrungen.gruppennr = gruppen.zaehler order by zaehler"
            << "count(*)"
            << "select case when gruppen.name = ? then 1 else 0 end as treffer from fuehrungen left outer join "
               "gruppen on fuehrungen.gruppennr = gruppen.zaehler";
        // An inner join can remove rows, so it affects the count even when no column of it is
        // used.
        QTest::newRow("innerer Verbund") << "select f.zaehler as zaehler from fuehrungen f join gruppen g on "
                                            "f.gruppennr = g.zaehler order by zaehler"
                                         << "count(*)"
                                         << "select 1 as velmor_zeile from fuehrungen f join gruppen g on "
                                            "f.gruppennr = g.zaehler";
        // One tour can have several rows in guidefuehrungen, so this left join may multiply the
        // rows and has to stay.
        QTest::newRow("Verbund nicht auf den Schlüssel")
            << "select f.zaehler as zaehler from fuehrungen f left join guidefuehrungen gf on gf.fuehrung = "
               "f.zaehler"
            << "count(*)"
            << "select 1 as velmor_zeile from fuehrungen f left join guidefuehrungen gf on gf.fuehrung = f.zaehler";
        const QString gruppiert = "select themennr, count(*) as c from fuehrungen group by themennr order by c";
        QTest::newRow("gruppiert") << gruppiert << "count(*)" << gruppiert;
        // Cutting off this order would lose a placeholder; the statement is therefore returned
        // whole.
        const QString ordnungswert = "select zaehler from fuehrungen order by case when name = ? then 0 else 1 end";
        QTest::newRow("Wert in der Ordnung") << ordnungswert << "count(*)" << ordnungswert;
    }
    void aggregateStatementsKeepWhatTheFiguresNeed()
    {
        QFETCH(QString, sql);
        QFETCH(QString, figuren);
        QFETCH(QString, erwartet);
        for (const Engine e : {Engine::SQLite, Engine::MySQL})
            QCOMPARE(Zusammenfassungsanweisung(sql, figuren, Dialekt(e)), erwartet);
    }

    // The escape character is "!", itself escaped as well: 50%_! becomes 50!%!_!! between the
    // wildcards. Enthaeltmuster and Beginntmitmuster rely on the escape clause that Likebedingung
    // adds.
    void searchPatternsTakeWildcardsLiterally()
    {
        QCOMPARE(Enthaeltmuster("50%_!"), QString("%50!%!_!!%"));
        QCOMPARE(Beginntmitmuster("Mü"), QString("Mü%"));
        QCOMPARE(Likebedingung("gruppen.name"), QString("gruppen.name like ? escape '!'"));
    }

    // Blanks around the number are accepted and the result is a 64-bit integer; any text besides
    // the digits throws, so no condition can slip in through a key.
    void keysMustBeNumbers()
    {
        QCOMPARE(Schluesselwert(" 42 "), QVariant(qlonglong(42)));
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, Schluesselwert("1 or 1=1"));
    }
};

QTEST_GUILESS_MAIN(TestAbfragebau)
#include "tst_abfragebau.moc"
