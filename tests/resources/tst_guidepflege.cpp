// The guide master data rules on both engines: who may edit a guide, link
// writes by key, a new guide with its defaults, deleting with its refusals,
// questions and rollback, the fee as typed, the guide × topic matrix and the
// guides as contacts.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Guidepflege.h"
#include "resources/Guidepruefungen.h"
#include "resources/Sprachflaggen.h"

#include <QtTest>

// Checks the rules behind the guide window by calling their functions directly, without opening
// the window. Before each test init() empties the tables it lists and resets the rights in
// Globalkonfig, so a test writes the rows it needs itself and needs no clearing up of rows
// afterwards. Test data and checks go through TestDatenbank, and SkriptAntwortgeber answers the
// questions and keeps the messages. For deletion, vollerGuide() builds guide 5 with its dependent
// rows and rowsOfGuide5() counts them, so that one number tells whether everything went, or
// nothing did.
class TestGuidepflege : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Comes from m_db->anmelden() and is declared after m_db, so it is destroyed first.
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;
    // Serves as HOME, so the documents folder the contact export writes to lies in a temporary
    // directory.
    QTemporaryDir m_dokumente;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    // A null result counts as 0 here, since toInt() on an empty QVariant gives 0; a test that must
    // tell the two apart needs wert().
    int zahl(const QString &anweisung, const QVariantList &werte = {}) { return wert(anweisung, werte).toInt(); }

    // Guide 5 with a row in every table that names a guide.
    void vollerGuide()
    {
        sql("insert into guides (zaehler, name) values (5, 'Voll')");
        // The second pair belongs to guide 6 and is the control row: it must survive the deletion
        // of guide 5.
        sql("insert into guidethemen (guidenr, themennr) values (5, 1), (6, 1)");
        sql("insert into guidehostsprachen (guide, sprache) values (5, 1)");
        sql("insert into guideangebote (guide, angebot) values (5, 1)");
        sql("insert into herkunftzuordnung (guide, herkunft) values (5, 1)");
        sql("insert into guidezeiten (guidezaehler, wiederholend) values (5, 0)");
        sql("insert into guideverfuegbarkeit (guidezaehler) values (5)");
        sql("insert into interesseanfuehrung (guide, fuehrung) values (5, 99)");
        sql("insert into guideanfragenabsagen (guide, fuehrung) values (5, 99)");
    }
    // Gives 9 after vollerGuide(), one row from each of nine tables, and 0 after a complete
    // delete. A new table that names guides must be added both there and here, or rows left behind
    // in it go unnoticed. Tours and accounts aren't counted, because they block the deletion
    // instead of going with it.
    int rowsOfGuide5()
    {
        return zahl("select count(*) from guides where zaehler = 5") + zahl("select count(*) from guidethemen where guidenr = 5")
               + zahl("select count(*) from guidehostsprachen where guide = 5")
               + zahl("select count(*) from guideangebote where guide = 5")
               + zahl("select count(*) from herkunftzuordnung where guide = 5")
               + zahl("select count(*) from guidezeiten where guidezaehler = 5")
               + zahl("select count(*) from guideverfuegbarkeit where guidezaehler = 5")
               + zahl("select count(*) from interesseanfuehrung where guide = 5")
               + zahl("select count(*) from guideanfragenabsagen where guide = 5");
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_modul = m_db->anmelden();
        // Checked before HOME is set, as an invalid temporary directory would not give a usable
        // path.
        QVERIFY(m_dokumente.isValid());
        qputenv("HOME", m_dokumente.path().toUtf8());
    }
    void cleanupTestCase() { m_modul.reset(); }

    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        // A new table used by a test has to be added to this list, or its rows stay for the tests
        // that follow.
        m_db->leeren({"guides", "guidethemen", "guidehostsprachen", "guideangebote", "herkunftzuordnung", "guidezeiten",
                      "guideverfuegbarkeit", "interesseanfuehrung", "guideanfragenabsagen", "fuehrungen",
                      "guidefuehrungen", "nutzer", "themen", "sprachen", "herkunft"});
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.benutzerguidezaehler = 0;
        Globalkonfig.superuser = false;
        Globalkonfig.benutzerkonfigschreiben = false;
        // Guide 1 counts as the placeholder unless a test names another, as deleteRefused does.
        Globalkonfig.nichtgebuchterGuide = "1";
        Globalkonfig.BenutzerHerkunft.clear();
    }
    void cleanup() { m_antworten.reset(); }

    void editRights_data()
    {
        QTest::addColumn<bool>("schreiben");
        QTest::addColumn<int>("konto");
        QTest::addColumn<bool>("konfig");
        QTest::addColumn<int>("guide");
        QTest::addColumn<bool>("bearbeitbar");
        QTest::newRow("write right") << true << 0 << false << 7 << true;
        QTest::newRow("read only") << false << 0 << false << 7 << false;
        // The account's own guide may be edited even without the write right.
        QTest::newRow("own account") << false << 7 << false << 7 << true;
        // Being tied to a guide outweighs the write right: account guide 8 may not edit guide 7
        // although schreiben is true.
        QTest::newRow("other's account") << true << 8 << false << 7 << false;
        // For the placeholder the write right isn't enough; the settings right has to come with
        // it, as the next row shows.
        QTest::newRow("placeholder") << true << 0 << false << 1 << false;
        QTest::newRow("placeholder, settings right") << true << 0 << true << 1 << true;
    }
    void editRights()
    {
        QFETCH(bool, schreiben);
        QFETCH(int, konto);
        QFETCH(bool, konfig);
        QFETCH(int, guide);
        Globalkonfig.benutzerfuehrungenschreiben = schreiben;
        Globalkonfig.benutzerguidezaehler = konto;
        Globalkonfig.benutzerkonfigschreiben = konfig;
        QTEST(Guidebearbeitbar(guide), "bearbeitbar");
    }

    // Tick, untick, tick: one row; the other guide's and the other topic's rows stay.
    void linkWritesByKey()
    {
        sql("insert into themen (zaehler, thema) values (1, 'Gleich'), (2, 'Gleich')");
        sql("insert into guidethemen (guidenr, themennr) values (8, 1), (7, 2)");
        // On, off, on must end with one row, and the further "on" below must not add a second:
        // setting a link that exists changes nothing.
        for (bool an : {true, false, true})
            Guideverknuepfungsetzen(Guideverknuepfung::Themen, 7, 1, an);
        Guideverknuepfungsetzen(Guideverknuepfung::Themen, 7, 1, true);
        QCOMPARE(zahl("select count(*) from guidethemen where guidenr = 7 and themennr = 1"), 1);
        // Topic 2 was linked beforehand and shares its name with topic 1, so it would have gone
        // with the untick if links were deleted by name.
        QCOMPARE(Guideverknuepfungenlesen(Guideverknuepfung::Themen, 7), (QSet<int>{1, 2}));
        QCOMPARE(zahl("select count(*) from guidethemen where guidenr = 8"), 1);
        // Key 0 stands for no origin, and no row is written for it, as the count of 0 below
        // confirms. The languages and offers go through the same function into their own tables.
        Guideverknuepfungsetzen(Guideverknuepfung::Herkunft, 7, 0, true);
        Guideverknuepfungsetzen(Guideverknuepfung::Sprachen, 7, 3, true);
        Guideverknuepfungsetzen(Guideverknuepfung::Angebote, 7, 4, true);
        Guideverknuepfungsetzen(Guideverknuepfung::Angebote, 7, 4, false);
        QCOMPARE(zahl("select count(*) from herkunftzuordnung"), 0);
        QCOMPARE(zahl("select count(*) from guidehostsprachen where guide = 7 and sprache = 3"), 1);
        QCOMPARE(zahl("select count(*) from guideangebote"), 0);
    }

    void addGuide_data()
    {
        QTest::addColumn<QString>("herkunft");
        QTest::addColumn<int>("herkunftszeilen");
        QTest::newRow("user origin") << "Nord" << 1;
        QTest::newRow("no user origin") << "" << 0;
    }
    void addGuide()
    {
        QFETCH(QString, herkunft);
        sql("insert into herkunft (zaehler, herkunft) values (4, 'Nord')");
        sql("insert into sprachen (zaehler, sprache) values (2, 'englisch'), (3, 'Deutsch')");
        // The new guide inherits the origin of the logged-in user, given by name and stored by
        // key: "Nord" is found as 4. With an empty name no link is written.
        Globalkonfig.BenutzerHerkunft = herkunft;
        Globalkonfig.Benutzernr = 9;
        const int guide = Guideanlegen();
        QVERIFY(guide > 0);
        QSqlQuery q = m_db->verbindung().ausfuehren(
            "select anrede, farbe, mo, so, deutsch, englisch, angelegtvonnutzernr, nichtanwesend from guides "
            "where zaehler = ?",
            {guide});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), "Frau");
        QCOMPARE(q.value(1).toInt(), 12615680);
        // The days mo and so and the column deutsch start as true, englisch and nichtanwesend as
        // false; angelegtvonnutzernr takes the user number 9 set above.
        QVERIFY(q.value(2).toBool() && q.value(3).toBool() && q.value(4).toBool());
        QVERIFY(!q.value(5).toBool() && !q.value(7).toBool());
        QCOMPARE(q.value(6).toInt(), 9);
        // The column name has an umlaut, so the dialect quotes it for the engine in use. Comparing
        // with 0 also proves that the column isn't null, since null = 0 is not true in SQL.
        QCOMPARE(zahl("select count(*) from guides where " + m_db->verbindung().dialekt().bezeichner("hebräisch")
                      + " = 0"),
                 1);
        // The new guide also gets the language link for "Deutsch", which has key 3 here; key 2,
        // englisch, would show a lookup by position.
        QCOMPARE(zahl("select sprache from guidehostsprachen where guide = ?", {guide}), 3);
        QTEST(zahl("select count(*) from herkunftzuordnung where guide = ? and herkunft = 4", {guide}),
              "herkunftszeilen");
        // Both counts agree only if no link with origin 0 or null was written, the case to fear
        // when the user has no origin.
        QCOMPARE(zahl("select count(*) from herkunftzuordnung"), zahl("select count(*) from herkunftzuordnung where herkunft > 0"));
        // A guide without an origin passes for every origin asked for, one with Nord doesn't pass
        // for Süd. "Süd" need not exist in the table for that.
        QVERIFY(Guidehatherkunft(guide, "Süd") == herkunft.isEmpty());
    }

    void deleteRefused_data()
    {
        QTest::addColumn<QString>("anlage");
        QTest::addColumn<QString>("meldung");
        // An empty anlage makes guide 5 itself the placeholder, see below.
        QTest::newRow("placeholder") << "" << "Der Standard-Guide kann nicht gelöscht werden.";
        // Guide 5 leads tour 20, and is a further guide on 21 and on 20 again. These are three
        // entries but two tours, and the message must say 2.
        QTest::newRow("main and further guide")
            << "insert into fuehrungen (zaehler, guidenr) values (20, 5), (21, 6);"
               "insert into guidefuehrungen (fuehrung, guide) values (21, 5), (20, 5)"
            << "Der Guide ist noch 2 Angeboten zugeordnet und kann nicht gelöscht werden. Bitte setzen Sie ihn "
               "stattdessen auf „ausgeschieden“.";
        QTest::newRow("account") << "insert into nutzer (benutzername, guidezaehler) values ('vollg', 5)"
                                 << "Der Guide ist als Benutzer „vollg“ angelegt. Bitte löschen Sie zuerst das "
                                    "Benutzerkonto.";
    }
    void deleteRefused()
    {
        QFETCH(QString, anlage);
        QFETCH(QString, meldung);
        vollerGuide();
        if (anlage.isEmpty())
            Globalkonfig.nichtgebuchterGuide = "5";
        // The set-up is split at semicolons so that each statement is sent on its own.
        for (const QString &s : anlage.split(';', Qt::SkipEmptyParts))
            sql(s);
        const int vorher = rowsOfGuide5();
        QVERIFY(!Guideloeschen(5));
        QCOMPARE(m_antworten->texte(), QStringList{meldung});
        // The refusal comes before the questions: the user isn't asked to confirm something that
        // can't be done.
        QVERIFY(m_antworten->fragen.isEmpty());
        QCOMPARE(rowsOfGuide5(), vorher);
    }

    void deleteAsksTwice_data()
    {
        QTest::addColumn<QList<bool>>("antworten");
        QTest::addColumn<bool>("geloescht");
        // Both questions need a yes; a no to the first ends it, so that row scripts one answer
        // only.
        QTest::newRow("Ja, Ja") << QList<bool>{true, true} << true;
        QTest::newRow("Ja, Nein") << QList<bool>{true, false} << false;
        QTest::newRow("Nein") << QList<bool>{false} << false;
    }
    void deleteAsksTwice()
    {
        QFETCH(QList<bool>, antworten);
        QFETCH(bool, geloescht);
        vollerGuide();
        const int vorher = rowsOfGuide5();
        m_antworten->antworten = antworten;
        QCOMPARE(Guideloeschen(5), geloescht);
        QCOMPARE(m_antworten->fragen.first(),
                 "Guide wirklich löschen?\nAlle Führungen des Guides sind nicht mehr zuordbar!");
        // All or nothing: a no at either question leaves the nine rows untouched, two yeses remove
        // them together.
        QCOMPARE(rowsOfGuide5(), geloescht ? 0 : vorher);
        QCOMPARE(zahl("select count(*) from guidethemen where guidenr = 6"), 1);
    }

    void failedDeleteKeepsAll()
    {
        vollerGuide();
        const int vorher = rowsOfGuide5();
        const bool mysql = m_db->engine() == Engine::MySQL;
        // The trigger makes the delete in guideanfragenabsagen fail on purpose. MySQL and SQLite
        // raise an error from a trigger in different ways, hence the two texts. Rows that were
        // deleted from other tables before the failure must come back through the rollback.
        sql(mysql ? "create trigger guidesperre before delete on guideanfragenabsagen for each row signal sqlstate "
                    "'45000' set message_text = 'gesperrt'"
                  : "create trigger guidesperre before delete on guideanfragenabsagen begin select raise(abort, "
                    "'gesperrt'); end");
        m_antworten->antworten = {true, true};
        const bool geloescht = Guideloeschen(5);
        // Dropped before the checks, because a failing QVERIFY returns at once and the trigger
        // would otherwise stay in the database for the tests that follow.
        sql("drop trigger guidesperre");
        QVERIFY(!geloescht);
        QCOMPARE(rowsOfGuide5(), vorher);
        // One message carries both parts, the program's own sentence first and then the text of
        // the database error.
        QCOMPARE(m_antworten->meldungen.size(), 1);
        QVERIFY(m_antworten->meldungen.first().text.startsWith("Der Guide konnte nicht gelöscht werden.\n"));
        QVERIFY(m_antworten->meldungen.first().text.contains("gesperrt"));
        // The core refuses to run outside a transaction.
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, Guideentfernen(5));
        QCOMPARE(rowsOfGuide5(), vorher);
    }

    void fee_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<double>("betrag");
        QTest::newRow("comma") << "24,50" << true << 24.5;
        // Comma and point are both taken as the decimal separator, so "24,50" and "24.50" give
        // 24.5.
        QTest::newRow("point") << "24.50" << true << 24.5;
        QTest::newRow("letter") << "x" << false << 0.0;
        // A readable number isn't enough: an amount below zero is refused like text.
        QTest::newRow("negative") << "-3" << false << 0.0;
    }
    void fee()
    {
        QFETCH(QString, text);
        QFETCH(bool, gueltig);
        const std::optional<double> betrag = Stundensatzlesen(text);
        // The amount is compared only when there is one, since reading an empty optional is
        // undefined.
        QCOMPARE(betrag.has_value(), gueltig);
        if (gueltig)
            QTEST(*betrag, "betrag");
    }

    // Rows in the given order, topics by key (two share a planning title),
    // the heading falling back to the topic, the origin filter, numbers padded.
    void matrix()
    {
        sql("insert into guides (zaehler, name, vorname) values (7, 'Ahrens', 'Eva'), (12345, 'Berg', '')");
        sql("insert into themen (zaehler, thema, fuehrungsplanungstitel) values (1, 'A', 'Titel'), (2, 'B', 'Titel'), "
            "(3, 'C', ''), (4, 'D', 'Nord')");
        // herkunftzuordnung links topics to origins as well as guides. Topic 4 gets origin 9;
        // topics 1 to 3 have none.
        sql("insert into herkunftzuordnung (thema, herkunft) values (4, 9)");
        sql("insert into guidethemen (guidenr, themennr) values (12345, 2), (7, 3)");
        sql("insert into sprachen (zaehler, sprache) values (1, 'deutsch'), (2, 'andere')");
        // Written as 2, then 1, to show that the order of the languages in the matrix doesn't
        // follow the order of entry.
        sql("insert into guidehostsprachen (guide, sprache) values (7, 2), (7, 1)");
        // Filter 8 leaves out topic 4, which belongs to origin 9, while topics without an origin
        // stay. The last argument is the guide whose row becomes the current one.
        Guidethemenmatrix m = Guidethemenmatrixbilden({12345, 7}, {"8"}, 7);
        QCOMPARE(m.kopf, (QStringList{"Guidenr.", "Guide", "Titel", "Titel", "C", "Sprachen"}));
        QCOMPARE(m.zeilen.size(), 2);
        // Guide 12345 has topic 2, so the X stands in the second of the two "Titel" columns;
        // merged by title they would be one column. Its number has five digits and isn't cut.
        QCOMPARE(m.zeilen[0], (QStringList{"12345", "Berg", "--", "X", "--", ""}));
        // 7 is padded to "0007", and the languages come as "deu, andere": the first is shortened
        // to three letters, "andere" is written out.
        QCOMPARE(m.zeilen[1], (QStringList{"0007", "Ahrens, Eva", "--", "--", "X", "deu, andere"}));
        QCOMPARE(m.aktuellezeile, 1);
        // With filter 9 topic 4 appears under its planning title "Nord". No row belongs to guide
        // 0, so the current row is -1.
        m = Guidethemenmatrixbilden({7}, {"9"}, 0);
        QCOMPARE(m.kopf, (QStringList{"Guidenr.", "Guide", "Titel", "Titel", "C", "Nord", "Sprachen"}));
        QCOMPARE(m.aktuellezeile, -1);
        // The links to the deleted topics are still in guidethemen; the columns come from the
        // topics alone, so just the three fixed ones remain.
        sql("delete from themen");
        m = Guidethemenmatrixbilden({7}, {}, 7);
        QCOMPARE(m.kopf, (QStringList{"Guidenr.", "Guide", "Sprachen"}));
        QCOMPARE(m.zeilen[0], (QStringList{"0007", "Ahrens, Eva", "deu, andere"}));
    }

    // The statements of a matrix do not grow with its guides and topics.
    void matrixStatementsFixed()
    {
        sql("insert into themen (zaehler, thema) values (1, 'A'), (2, 'B')");
        // None of these guides exist in the emptied table; the test compares only how many
        // statements are sent.
        QVector<int> wenige{1, 2}, viele;
        for (int i = 1; i <= 50; ++i)
            viele << i;
        const qint64 a = datenbank->Connection.anweisungen();
        Guidethemenmatrixbilden(wenige, {}, 0);
        const qint64 b = datenbank->Connection.anweisungen();
        // This insert lies between the readings b and c. It goes through m_db, and the equality
        // below holds only as long as it doesn't count on datenbank->Connection.
        sql("insert into themen (zaehler, thema) values (3, 'C'), (4, 'D'), (5, 'E')");
        Guidethemenmatrixbilden(viele, {}, 0);
        const qint64 c = datenbank->Connection.anweisungen();
        // Two guides with two topics must cost as many statements as fifty with five. A query per
        // guide or topic would make the second difference larger.
        QCOMPARE(c - b, b - a);
    }

    void flags_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("wie");
        // Each row gives two spellings that must lead to the same picture: upper case with an
        // older name, "oe" for "ö", a leading blank, and a capital letter.
        QTest::newRow("Dutch, old name in capitals") << "HOLLÄNDISCH" << "niederländisch";
        QTest::newRow("umlaut written out") << "franzoesisch" << "Französisch";
        QTest::newRow("English") << " englisch" << "Englisch";
        QTest::newRow("Hebrew") << "Hebräisch" << "hebräisch";
    }
    void flags()
    {
        QFETCH(QString, sprache);
        QFETCH(QString, wie);
        const QPixmap flagge = Sprachflagge(sprache);
        QVERIFY(!flagge.isNull());
        QCOMPARE(flagge.size(), QSize(16, 11));
        // Compared as images, because two QPixmap objects can't be compared by content directly.
        // The check against "deutsch" rules out one picture for all languages, and "andere" has no
        // flag at all.
        QCOMPARE(flagge.toImage(), Sprachflagge(wie).toImage());
        QVERIFY(flagge.toImage() != Sprachflagge("deutsch").toImage());
        QVERIFY(Sprachflagge("andere").isNull());
    }

    void contacts()
    {
        sql("insert into guides (zaehler, anrede, name, vorname, strasse, plz, ort, telefon, telefax, handy, email, "
            "homepage) values (1, '', 'Platz', '', '', '', '', '', '', '', '', ''), (7, 'Frau', 'Jäger', 'Jörg', "
            "'Am Markt 1, Hinterhaus', '12345', 'Köln', '0221 1', '0221 2', '0171 3', 'j@x.de', 'www.x.de')");
        QString fehler;
        // Two guides are given and one contact is written: guide 1, the placeholder with nothing
        // but a surname, is left out.
        QCOMPARE(Guidesalskontakteschreiben({1, 7}, &fehler), 1);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        const QDir ordner(QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                             .filePath("Velmor-Kontakte/Guides"));
        // Makes sure the folder lies below the temporary HOME before anything in it is removed;
        // otherwise the recursive delete further down could hit the real documents folder.
        QVERIFY(ordner.path().startsWith(m_dokumente.path()));
        const QStringList dateien = ordner.entryList(QDir::Files);
        QCOMPARE(dateien.size(), 1);
        QFile datei(ordner.filePath(dateien.first()));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QString karte = QString::fromUtf8(datei.readAll());
        QVERIFY2(karte.contains("N:Jäger;Jörg"), qPrintable(karte));
        // In a vCard a comma separates values, so the one in the street must be written with a
        // backslash before it.
        QVERIFY2(karte.contains("Am Markt 1\\, Hinterhaus"), qPrintable(karte));
        QVERIFY2(karte.contains("TEL;TYPE=HOME,VOICE:0221 1"), qPrintable(karte));
        QVERIFY2(karte.contains("TEL;TYPE=CELL:0171 3"), qPrintable(karte));
        QVERIFY(QDir(ordner).removeRecursively());
        // A folder that cannot be made stops the export, which says how many went.
        const QString kontakte = QDir::cleanPath(ordner.path() + "/..");
        QVERIFY(QDir(kontakte).removeRecursively());
        // A plain file now has the name of the parent folder, so "Guides" can't be created below
        // it. Unlike withdrawn permissions, this also stops a process running as root.
        QFile sperre(kontakte);
        QVERIFY(sperre.open(QIODevice::WriteOnly));
        sperre.close();
        // The return value is the number of contacts written, here 0, and the reason is in
        // `fehler`, which was empty after the successful export.
        QCOMPARE(Guidesalskontakteschreiben({7}, &fehler), 0);
        QVERIFY2(fehler.startsWith("Der Kontakt konnte nicht in"), qPrintable(fehler));
        QVERIFY(QFile::remove(kontakte));
    }
};

QTEST_MAIN(TestGuidepflege)
#include "tst_guidepflege.moc"
