// The schema written once: each engine's DDL from the definition, a database
// of the first schema brought up to date by the upgrade steps (catalogue and
// rows), steps that run again or fail halfway, and the kinds of change.

#include "TestDatenbank.h"
#include "data/Dialekt.h"
#include "data/Schema.h"
#include "data/Schemaversion.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// The statements of a schema script of the first version (kept under
// tests/setup/schema-v0): one per ";" at a line's end, "--" lines are comments.
QStringList skriptanweisungen(const QString &pfad)
{
    // A script that cannot be opened gives an empty list, not an error; ersteVersion() notices it
    // by the count. "--" lines are dropped before the split, so a semicolon ending a comment line
    // cannot cut a statement in two.
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    QStringList zeilen;
    for (const QString &zeile : QString::fromUtf8(datei.readAll()).split(u'\n'))
        if (!zeile.trimmed().startsWith(u"--"))
            zeilen << zeile;
    QStringList anweisungen;
    // Only a ";" followed by nothing but white space up to the line break separates, so "a; b"
    // within one line stays together. The last statement may end the file without a line break and
    // then keeps its ";", which the remove() below takes off.
    for (const QString &teil : zeilen.join(u'\n').split(QRegularExpression(QStringLiteral(";\\s*\\n"))))
        if (!teil.trimmed().isEmpty())
            anweisungen << teil.trimmed().remove(QRegularExpression(QStringLiteral(";$")));
    return anweisungen;
}

// Runs a query and gives one string per row, the values joined by "|". A failing query gives the
// single row "FEHLER" and a warning, so the caller's comparison goes on with that text.
QStringList zeilen(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        qWarning() << sql << q.lastError().text();
        return {QStringLiteral("FEHLER")};
    }
    QStringList ergebnis;
    while (q.next()) {
        QStringList werte;
        // NULL is written out as a word, because toString() would make it look the same as an
        // empty text. A row (2, 'Meier', NULL) becomes "2|Meier|NULL".
        for (int i = 0; i < q.record().count(); ++i)
            werte << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        ergebnis << werte.join(u'|');
    }
    return ergebnis;
}

// Everything the program and the datasets can see of a database's tables:
// columns with type, NULL rule, default, key and collation; indexes with
// their columns. The version table is the upgrade's own and left out.
QStringList katalog(QSqlDatabase db)
{
    if (db.driverName() == u"QSQLITE") {
        QStringList k = zeilen(db, QStringLiteral(
            "select m.name, p.cid, p.name, p.type, p.\"notnull\", p.dflt_value, p.pk from sqlite_master m "
            "join pragma_table_info(m.name) p where m.type = 'table' and m.name not like 'sqlite%' order by 1, 2"));
        // One row per indexed column, not per index: an index over two columns appears twice, told
        // apart by seqno. The counts in ersteVersionWirdAktuell() build on this.
        k += zeilen(db, QStringLiteral("select m.tbl_name, m.name, l.\"unique\", i.seqno, i.name from sqlite_master m "
                                       "join pragma_index_list(m.tbl_name) l on l.name = m.name "
                                       "join pragma_index_info(m.name) i where m.type = 'index' order by 1, 2, 4"));
        // Collations and AUTOINCREMENT show only in the CREATE text.
        for (const QString &anlage : zeilen(db, QStringLiteral("select sql from sqlite_master where type = 'table' "
                                                               "and name not like 'sqlite%' order by name")))
            k << QString(anlage).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "))
                     .replace(QStringLiteral("( "), QStringLiteral("("))
                     .replace(QStringLiteral(" )"), QStringLiteral(")"));
        return k;
    }
    // database() limits the rows to the schema of this connection, since information_schema covers
    // the whole server. Ordering by table and position makes two catalogues comparable line by
    // line.
    QStringList k = zeilen(db, QStringLiteral(
        "select table_name, ordinal_position, column_name, column_type, is_nullable, column_default, extra, "
        "collation_name from information_schema.columns where table_schema = database() "
        "and table_name <> 'velmor_schemaversion' order by 1, 2"));
    k += zeilen(db, QStringLiteral("select table_name, index_name, non_unique, seq_in_index, column_name "
                                   "from information_schema.statistics where table_schema = database() "
                                   "and table_name <> 'velmor_schemaversion' order by 1, 2, 4"));
    // Engine and collation of the table itself are read too, so a table made with other defaults
    // is noticed even when its columns and indexes agree.
    k += zeilen(db, QStringLiteral("select table_name, engine, table_collation from information_schema.tables "
                                   "where table_schema = database() and table_name <> 'velmor_schemaversion' "
                                   "order by 1"));
    return k;
}

// Takes away one occurrence per row of b and keeps the order of a: {x, x, y} without {x, z} gives
// {x, y}. Rows of b that a lacks are passed over silently, so a caller who needs to know about
// them must check separately.
QStringList ohne(QStringList a, const QStringList &b)
{
    for (const QString &zeile : b)
        a.removeOne(zeile);
    return a;
}

} // namespace

// Checks the schema definition against real databases of the engine under test. One new database,
// made in initTestCase(), serves as the reference that the tests only read; each upgrade test
// builds its own older database, runs Schemaaktualisieren() on it and compares the two through
// katalog(). Rows are compared before and after through zeilenstand(). The remaining tests compare
// generated DDL and messages as plain text.
class TestSchema : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_frisch;

    // This and mysql() read m_frisch, so they work only after initTestCase() has filled it. The
    // engine of the reference database stands for that of the other test databases as well.
    QSqlDatabase frisch() { return m_frisch->verbindung().datenbank(); }
    bool mysql() const { return m_frisch->engine() == Engine::MySQL; }

    // Marks `alt` as a database of `version` and brings it up to date: only
    // the later steps run, it then equals a new database, every row stays.
    void aktualisierenAb(TestDatenbank &alt, int version)
    {
        // The caller must first have removed what step version + 1 adds; here only the version
        // number is set back. A failed check returns from this function alone, so a caller with
        // further steps has to ask QTest::currentTestFailed().
        QSqlDatabase db = alt.verbindung().datenbank();
        if (mysql())
            alt.sql("replace into velmor_schemaversion (id, version) values (1, ?)", {version});
        else
            alt.sql(QStringLiteral("pragma user_version = %1").arg(version));
        QCOMPARE(Schemaversionlesen(db, nullptr), version);
        const QStringList zeilenVorher = zeilenstand(db);

        QStringList meldungen;
        QString fehler;
        QVERIFY2(Schemaaktualisieren(db, [&](const QString &text) { meldungen << text; }, &fehler),
                 qPrintable(fehler));
        // With version 1, no message may mention "Schritt 1", while "Schritt 2 fertig." has to
        // appear.
        QVERIFY(meldungen.filter(QStringLiteral("Schritt %1").arg(version)).isEmpty());
        QVERIFY(!meldungen.filter(QStringLiteral("Schritt %1 fertig.").arg(version + 1)).isEmpty());
        // The 4 is written out, as in the message tests below, so a further step in the definition
        // means changing it here too.
        QCOMPARE(Schemaversionlesen(db, nullptr), 4);
        QCOMPARE(katalog(db), katalog(frisch()));
        QCOMPARE(zeilenstand(db), zeilenVorher);
    }

    // A database of the first schema, as the hand-written script made it,
    // with a few rows in the tables that step 1 touches.
    std::unique_ptr<TestDatenbank> ersteVersion()
    {
        // A database that is not ready is returned as it is, without tables or rows, so callers
        // check bereit() before anything else.
        auto db = std::make_unique<TestDatenbank>(TestDatenbank::Inhalt::Leer);
        if (!db->bereit())
            return db;
        const QString pfad = qEnvironmentVariable("VELMOR_SOURCE_DIR") + QStringLiteral("/tests/setup/schema-v0/")
                             + (mysql() ? QStringLiteral("mysql.sql") : QStringLiteral("sqlite.sql"));
        const QStringList anweisungen = skriptanweisungen(pfad);
        // The limit only tells a missing or badly split script from a real one. It warns with the
        // path and goes on; the comparisons in the tests then fail.
        if (anweisungen.size() < 100)
            qWarning() << "Skript fehlt:" << pfad;
        for (const QString &a : anweisungen)
            db->sql(a);
        db->sql("insert into gruppen (name, abteilung, geberinnerung) values ('Gymnasium am Lindenhof', 'Klasse 9b', 1)");
        db->sql("insert into gruppen (name, vorname) values ('Meier', 'Hans')");
        db->sql("insert into raumbelegungen (bemerkungen, ansprechpartnernr) values ('Seminarraum', 2)");
        db->sql("insert into nutzer (benutzername, name, superuser) values ('kmeier', 'Karla Meier', 1)");
        db->sql("insert into fuehrungen (gruppennr, teilnehmerzahl, bestaetigt) values (1, 25, 1)");
        return db;
    }

    // Names only columns that the first schema already has, because the same queries run before
    // and after the upgrade. Only gruppen is ordered, as ersteVersion() puts two rows there and
    // one into each of the others.
    QStringList zeilenstand(QSqlDatabase db)
    {
        return zeilen(db, QStringLiteral("select zaehler, name, vorname, abteilung, geberinnerung from gruppen "
                                         "order by zaehler"))
               + zeilen(db, QStringLiteral("select zaehler, bemerkungen, ansprechpartnernr from raumbelegungen"))
               + zeilen(db, QStringLiteral("select zaehler, benutzername, superuser from nutzer"))
               + zeilen(db, QStringLiteral("select zaehler, gruppennr, teilnehmerzahl, bestaetigt from fuehrungen"));
    }

private slots:
    void initTestCase()
    {
        // QtTest runs this slot once before the test functions, which all share the one reference
        // database.
        m_frisch = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_frisch);
    }

    // Each engine's text for a column of every kind.
    void spaltentypen_data()
    {
        // The first column is the key into the hash in spaltentypen(), the other two are the exact
        // texts expected from the engines.
        QTest::addColumn<QString>("spalte");
        QTest::addColumn<QString>("mysql");
        QTest::addColumn<QString>("sqlite");
        // SQLite accepts AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY, so
        // the type may not be shortened to INT there.
        QTest::newRow("Schlüssel") << "schluessel" << "INT NOT NULL AUTO_INCREMENT PRIMARY KEY"
                                   << "INTEGER PRIMARY KEY AUTOINCREMENT";
        QTest::newRow("Ganzzahl") << "ganzzahl" << "INT" << "INTEGER";
        QTest::newRow("Gleitkomma") << "gleitkomma" << "DOUBLE" << "DOUBLE";
        QTest::newRow("ja/nein") << "janein" << "TINYINT(1) DEFAULT 0" << "BOOLEAN DEFAULT 0";
        // SQLite needs the case-insensitive collation on each text column. For MySQL it comes from
        // the table's default, which tabellenUndIndizes() checks.
        QTest::newRow("Text") << "text" << "VARCHAR(150)" << "VARCHAR(150) COLLATE NOCASE";
        QTest::newRow("Memo") << "memo" << "LONGTEXT" << "TEXT COLLATE NOCASE";
        QTest::newRow("Datum") << "datum" << "DATE" << "DATE";
        QTest::newRow("Datum und Zeit") << "datumzeit" << "DATETIME" << "DATETIME";
        QTest::newRow("Uhrzeit") << "zeit" << "TIME" << "TIME";
    }
    void spaltentypen()
    {
        QFETCH(QString, spalte);
        QFETCH(QString, mysql);
        QFETCH(QString, sqlite);
        // The values stand for name, kind, width, default and key. value() returns an empty
        // Schemaspalte for an unknown key, so each new data row needs its entry here.
        const QHash<QString, Schemaspalte> spalten = {
            {"schluessel", {"zaehler", Feldart::Ganzzahl, 0, {}, true}},
            {"ganzzahl", {"n", Feldart::Ganzzahl}},
            {"gleitkomma", {"n", Feldart::Gleitkomma}},
            {"janein", {"n", Feldart::Logisch, 0, "0"}},
            {"text", {"n", Feldart::Text, 150}},
            {"memo", {"n", Feldart::Memo}},
            {"datum", {"n", Feldart::Datum}},
            {"datumzeit", {"n", Feldart::DatumZeit}},
            {"zeit", {"n", Feldart::Zeit}},
        };
        QCOMPARE(Dialekt(Engine::MySQL).spaltentyp(spalten.value(spalte)), mysql);
        QCOMPARE(Dialekt(Engine::SQLite).spaltentyp(spalten.value(spalte)), sqlite);
    }

    void tabellenUndIndizes()
    {
        // The index belongs to the table's definition, yet tabellenanlage() does not write it: the
        // full SQLite text below ends after the columns, and indexanlage() makes a statement of
        // its own.
        const Schematabelle t{"proben", {{"zaehler", Feldart::Ganzzahl, 0, {}, true}, {"name", Feldart::Text, 40}},
                              {{"ix_proben_name", {"name", "zaehler"}}}};
        QCOMPARE(Dialekt(Engine::SQLite).tabellenanlage(t),
                 QString("CREATE TABLE \"proben\" (\n  \"zaehler\" INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                         "  \"name\" VARCHAR(40) COLLATE NOCASE\n)"));
        QVERIFY(Dialekt(Engine::MySQL).tabellenanlage(t).endsWith(
            ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci"));
        QCOMPARE(Dialekt(Engine::MySQL).indexanlage("proben", t.indizes.first()),
                 QString("CREATE INDEX `ix_proben_name` ON `proben` (`name`, `zaehler`)"));
        // The third value, true, makes the index unique; t's own index leaves it out and gets a
        // plain CREATE INDEX.
        QCOMPARE(Dialekt(Engine::SQLite).indexanlage("proben", {"ix_proben_eins", {"name"}, true}),
                 QString("CREATE UNIQUE INDEX \"ix_proben_eins\" ON \"proben\" (\"name\")"));
        QCOMPARE(Dialekt(Engine::MySQL).spaltenanlage("proben", t.spalten.last()),
                 QString("ALTER TABLE `proben` ADD COLUMN `name` VARCHAR(40)"));
    }

    // The datasets know every column of the definition by kind and width.
    void definitionImKatalog()
    {
        // A fixed count, so that a table added to or lost from the definition is noticed; it
        // changes together with the definition.
        QCOMPARE(Datenbankschema().size(), 65);
        QSqlDatabase db = frisch();
        QCOMPARE(Schemaversionlesen(db, nullptr), Schemaversion);
        Verbindung &v = m_frisch->verbindung();
        for (const Schematabelle &t : Datenbankschema()) {
            const Tabellenschema *schema = v.tabellenschema(t.name);
            QVERIFY2(schema, qPrintable(t.name));
            // Comparing the sizes first keeps at(i) within both lists in the loop. Columns are
            // then compared by position, so their order counts as well as their names.
            QCOMPARE(schema->spalten.size(), t.spalten.size());
            for (qsizetype i = 0; i < t.spalten.size(); ++i) {
                const QString wo = t.name + "." + t.spalten.at(i).name;
                QVERIFY2(schema->spalten.at(i).name == t.spalten.at(i).name, qPrintable(wo));
                QVERIFY2(schema->spalten.at(i).art == t.spalten.at(i).art, qPrintable(wo));
                // The width is compared for text columns only.
                if (t.spalten.at(i).art == Feldart::Text)
                    QVERIFY2(schema->spalten.at(i).laenge == t.spalten.at(i).breite, qPrintable(wo));
            }
        }
    }

    // The definition is the first hand-written schema plus what steps 1 to 3
    // add; the upgrade gives a database of the first schema exactly that, rows kept.
    void ersteVersionWirdAktuell()
    {
        auto alt = ersteVersion();
        QVERIFY(alt->bereit());
        QSqlDatabase db = alt->verbindung().datenbank();
        QCOMPARE(Schemaversionlesen(db, nullptr), 0);
        // Catalogue and rows must be read before the upgrade, which changes this same database.
        const QStringList vorher = katalog(db);
        const QStringList zeilenVorher = zeilenstand(db);

        const QStringList neu = ohne(katalog(frisch()), vorher);
        // ohne() passes over rows it does not find, so the difference alone would hide something
        // the new schema lost. Taking the new rows away again must leave exactly the old
        // catalogue.
        QCOMPARE(ohne(katalog(frisch()), neu), vorher);   // nothing of the first schema is missing
        // Step 1's three indexes, step 2's table with its unique index on the
        // name, step 3's two indexes of two columns each and step 4's one.
        QCOMPARE(neu.filter("ix_").size(), 10);
        for (const char *index : {"ix_gruppen_geberinnerung", "ix_gruppen_abteilung",
                                  "ix_raumbelegungen_ansprechpartnernr", "ix_nummernkreise_name",
                                  "ix_gruppen_name_vorname", "ix_gruppen_organisation_vorname",
                                  "ix_gruppen_geberinnerung_geburtsdatum"})
            QVERIFY2(!neu.filter(index).isEmpty(), index);
        // Without the rows of the new table and its one index row, 10 − 1 = 9 remain. All of them
        // are index rows, so no existing table gained or changed a column.
        QCOMPARE(ohne(neu, neu.filter("nummernkreise")).size(), 9);

        QStringList meldungen;
        QString fehler;
        const auto melden = [&](const QString &text) { meldungen << text; };
        QVERIFY2(Schemaaktualisieren(db, melden, &fehler), qPrintable(fehler));
        QCOMPARE(Schemaversionlesen(db, nullptr), Schemaversion);
        QCOMPARE(katalog(db), katalog(frisch()));
        QCOMPARE(zeilenstand(db), zeilenVorher);
        QVERIFY(!meldungen.filter(QRegularExpression("^Schritt 1: Indizes .* …$")).isEmpty());
        QVERIFY(!meldungen.filter(QRegularExpression("^Schritt 2: Tabelle der Nummernkreise.* …$")).isEmpty());
        QVERIFY(!meldungen.filter(QRegularExpression("^Schritt 3: Indizes über Name und Vorname.* …$")).isEmpty());
        QVERIFY(!meldungen.filter(QRegularExpression("^Schritt 4: Index über Erinnerungswunsch.* …$")).isEmpty());

        // Again: nothing to do, nothing changes.
        meldungen.clear();
        QVERIFY2(Schemaaktualisieren(db, melden, &fehler), qPrintable(fehler));
        QCOMPARE(meldungen, QStringList{"Die Datenbank hat schon die Schemaversion 4; es ist nichts zu tun."});
        QCOMPARE(katalog(db), katalog(frisch()));
    }

    // A database of version 1 gets step 2 alone: the counters' table with its
    // unique name, every row of the other tables kept.
    void zweiteVersionBekommtNummernkreise()
    {
        TestDatenbank eins;
        QVERIFY(eins.bereit());
        eins.sql("insert into gruppen (name, abteilung, geberinnerung) values ('Gymnasium am Lindenhof', 'Klasse 9b', 1)");
        eins.sql("insert into fuehrungen (gruppennr, buchungsnr) values (1, '00007/2026')");
        // Dropping the table takes its unique index along. The indexes of steps 3 and 4 are still
        // there, so this also shows that those steps cope with finding their work already done.
        eins.sql("drop table nummernkreise");
        aktualisierenAb(eins, 1);
        // The checks in aktualisierenAb() end only that function; without this the inserts would
        // run against a table that may not exist.
        if (QTest::currentTestFailed())
            return;
        eins.sql("insert into nummernkreise (name, wert) values ('Buchungsnr', 8)");
        QSqlQuery doppelt(eins.verbindung().datenbank());
        // The names differ only in case, so the refusal needs both the unique index and the
        // case-insensitive collation. A query of its own lets the test read the expected failure
        // from exec().
        QVERIFY(!doppelt.exec("insert into nummernkreise (name, wert) values ('buchungsnr', 1)"));
    }

    // A database of version 2 gets step 3 alone: the type-ahead's indexes over
    // name and organisation with the first name, every row kept.
    void dritteVersionBekommtSuchindizes()
    {
        TestDatenbank zwei;
        QVERIFY(zwei.bereit());
        zwei.sql("insert into gruppen (name, vorname, organisation) values ('Kahn', 'Anna', 'Museum Nord')");
        const QStringList indizes{"ix_gruppen_name_vorname", "ix_gruppen_organisation_vorname"};
        // MySQL wants the table named when an index is dropped, SQLite does not take it.
        for (const QString &index : indizes)
            zwei.sql(QStringLiteral("drop index %1%2").arg(index, mysql() ? " on gruppen" : ""));
        // Makes sure the indexes are really gone; otherwise the later comparison would succeed
        // without step 3 having made anything.
        for (const QString &index : indizes)
            QVERIFY(katalog(zwei.verbindung().datenbank()).filter(index).isEmpty());
        aktualisierenAb(zwei, 2);
    }

    // A database of version 3 gets step 4 alone: the reminders' index over the
    // reminder flag and the birth date, every row kept.
    void vierteVersionBekommtErinnerungsindex()
    {
        TestDatenbank drei;
        QVERIFY(drei.bereit());
        drei.sql("insert into gruppen (name, geburtsdatum, geberinnerung) values ('Kahn', '1970-12-18', 1)");
        drei.sql(QStringLiteral("drop index ix_gruppen_geberinnerung_geburtsdatum%1").arg(mysql() ? " on gruppen" : ""));
        // As for step 3: the index has to be missing beforehand for the upgrade to prove anything.
        QVERIFY(katalog(drei.verbindung().datenbank()).filter("ix_gruppen_geberinnerung_geburtsdatum").isEmpty());
        aktualisierenAb(drei, 3);
    }

    // A step that fails halfway leaves the version where it was and names
    // the step; the next run finishes what is missing.
    void schrittScheitertUndLaeuftErneut()
    {
        auto alt = ersteVersion();
        QVERIFY(alt->bereit());
        QSqlDatabase db = alt->verbindung().datenbank();
        // A copy of the real steps. The bad change goes in at position 1, behind the first index,
        // so the step has done part of its work when it fails on an index that the definition does
        // not know.
        QList<Schemaschritt> gestoert = Schemaschritte();
        gestoert.first().aenderungen.insert(1, {Schemaaenderung::Art::Index, "gruppen", "ix_gruppen_gibtsnicht"});
        QString fehler;
        QVERIFY(!Schemaaktualisieren(db, [](const QString &) {}, &fehler, gestoert));
        QVERIFY2(fehler.startsWith("Schritt 1 (Indizes"), qPrintable(fehler));
        QVERIFY2(fehler.contains("ix_gruppen_gibtsnicht"), qPrintable(fehler));
        QVERIFY2(fehler.contains("bleibt auf der Schemaversion 0"), qPrintable(fehler));
        QCOMPARE(Schemaversionlesen(db, nullptr), 0);
        // MariaDB committed the first index at once, SQLite rolled it back.
        QCOMPARE(katalog(db).filter("ix_gruppen_geberinnerung").isEmpty(), !mysql());

        // Runs the undisturbed steps on the same database. On MySQL the first index of step 1
        // already exists at this point and must not stop the step.
        QVERIFY2(Schemaaktualisieren(db, [](const QString &) {}, &fehler), qPrintable(fehler));
        QCOMPARE(Schemaversionlesen(db, nullptr), Schemaversion);
        QCOMPARE(katalog(db), katalog(frisch()));
    }

    // A table, a column and a wider text column, each from the definition,
    // on a small database that lacks them; rows, indexes and keys stay.
    void artenDerAenderung()
    {
        TestDatenbank klein(TestDatenbank::Inhalt::Leer);
        QVERIFY(klein.bereit());
        QSqlDatabase db = klein.verbindung().datenbank();
        const Dialekt d(klein.engine());
        klein.sql(d.tabellenanlage({"nutzer", {{"zaehler", Feldart::Ganzzahl, 0, {}, true}}, {}}));
        // The column starts 10 characters wide, narrower than in the definition, and lacks the two
        // columns that step 2 adds.
        klein.sql(d.tabellenanlage({"themen",
                                    {{"zaehler", Feldart::Ganzzahl, 0, {}, true}, {"thema", Feldart::Text, 10}},
                                    {}}));
        klein.sql(d.indexanlage("themen", {"ix_themen_thema", {"thema"}}));
        for (const char *thema : {"Rundgang", "Werkstatt", "Zeitzeugen"})
            klein.sql("insert into themen (thema) values (?)", {QString::fromUtf8(thema)});
        // Removes the highest key, 3. A table that is rebuilt without its counter would hand out 3
        // again; the check further down expects 4.
        klein.sql("delete from themen where thema = 'Zeitzeugen'");

        using Art = Schemaaenderung::Art;
        // The changes name only table and column; width, type and default come from the
        // definition.
        const QList<Schemaschritt> schritte = {
            {1, "breiter", {{Art::Breite, "themen", "thema"}}},
            {2, "Spalte", {{Art::Spalte, "themen", "laenge"}, {Art::Spalte, "themen", "ausgeblendet"}}},
            {3, "Tabelle", {{Art::Tabelle, "unterthemen", {}}}},
        };
        QString fehler;
        // The second round starts at version 3, the last of these steps, and must succeed without
        // altering anything checked below.
        for (int lauf = 0; lauf < 2; ++lauf) {
            QVERIFY2(Schemaaktualisieren(db, [](const QString &) {}, &fehler, schritte), qPrintable(fehler));
            // A new connection shows what the database really holds after the upgrade. The handle
            // in db belongs to the closed connection and has to be fetched again.
            klein.verbindung().trennen();
            QVERIFY(klein.verbindung().verbinden(klein.daten()));
            db = klein.verbindung().datenbank();
            QCOMPARE(Schemaversionlesen(db, nullptr), 3);
        }
        Verbindung &v = klein.verbindung();
        QCOMPARE(v.tabellenschema("themen")->spalten.at(1).laenge, Schematabellesuchen("themen")->spalte("thema")->breite);
        QVERIFY(v.hatSpalte("themen", "laenge"));
        QVERIFY(v.hatSpalte("unterthemen", "titel"));
        // The rows existed before the column ausgeblendet, so the 0 shows that the default also
        // reached them.
        QCOMPARE(zeilen(db, "select zaehler, thema, ausgeblendet from themen order by zaehler"),
                 QStringList({"1|Rundgang|0", "2|Werkstatt|0"}));
        QVERIFY(!katalog(db).filter("ix_themen_thema").isEmpty());
        // 40 characters would not fit the old width of 10; the text must come back whole, under
        // key 4.
        const QString lang = QString(40, u'x');
        klein.sql("insert into themen (thema) values (?)", {lang});
        QCOMPARE(zeilen(db, "select zaehler, thema from themen where zaehler > 2"), QStringList{"4|" + lang});
        // The new table must arrive with the indexes of its definition, although the step names
        // only the table.
        for (const Schemaindex &index : Schematabellesuchen("unterthemen")->indizes)
            QVERIFY2(!katalog(db).filter(index.name).isEmpty(), qPrintable(index.name));
    }

    void versionsmeldungen_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("anfang");
        // Both texts contain the current version or its successor as plain numbers and move on
        // with each new step.
        QTest::newRow("ohne Version") << 0 << "Die Datenbank hat die Schemaversion 0, dieses Programm braucht die Version 4.";
        QTest::newRow("neuer") << 5 << "Die Datenbank ist neuer als dieses Programm: sie hat die Schemaversion 5";
    }
    void versionsmeldungen()
    {
        QFETCH(int, version);
        QFETCH(QString, anfang);
        // The engine name is given as "MySQL" and has to appear in lower case in the command.
        const QString befehl = Aktualisierungsbefehl("MySQL", "db1:3307", "buero", "velmor");
        QCOMPARE(befehl, QString("velmor-setup --upgrade --engine mysql --server db1:3307 --user buero --database velmor"));
        const QString text = Schemaversionsmeldung(version, befehl);
        QVERIFY2(text.startsWith(anfang), qPrintable(text));
        // Only an older database gets the command; for a newer one an upgrade by this program
        // would be no help. Equal versions give an empty text, meaning there is nothing to report.
        QCOMPARE(text.contains(befehl), version < Schemaversion);
        QVERIFY(text.endsWith("\nProgramm wird beendet."));
        QVERIFY(Schemaversionsmeldung(Schemaversion, befehl).isEmpty());
        // For SQLite, engine, server and user are left out, and the path is quoted because of its
        // space; the plain name above stays unquoted.
        QCOMPARE(Aktualisierungsbefehl("SQLite", "lokal", {}, "/home/büro/demo db.sqlite"),
                 QString("velmor-setup --upgrade --database '/home/büro/demo db.sqlite'"));
    }
};

// Starts the tests without a GUI application. The moc file has to be included below because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
