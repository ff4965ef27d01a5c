// Lookups and steps on the data module: saving a record, user and origin
// names, the origin test of the lists, finding a value.

#include "Relais.h"
#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Sitzung.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Tools.h"

#include <QtTest>

// Seeds a small database once and checks the data module's free functions against it, passing from
// name lookups to record saving. Rows are prepared and verified through the test database's own
// connection, while the functions under test work on the logged-in module, so a saved record
// counts only once a second connection sees it. Expected keys come from the name-to-key map filled
// during seeding. The slots share these rows, and the saving test needs the tour table to be still
// empty when it starts.
class TestDatenmodulhilfen : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<Relais> m_relais;   // MariaDB: the program's connection passes it
    // Declared after the relay, so it is also destroyed before it if the cleanup slot never runs.
    std::unique_ptr<TDatenbank> m_modul;
    QMap<QString, int> m_herkunft;   // name -> key

    // Reads through the test's own connection, not the module's. A value that does not convert to
    // a number comes back as 0.
    int schluessel(const QString &sql) { return m_db->verbindung().einzelwert(sql).toInt(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_db->leeren({"herkunft", "herkunftzuordnung", "nutzer", "fuehrungen"});
        for (const char *name : {"Museum", "Archiv", "Schloss", "Außenstelle Mühle"}) {
            m_db->sql("insert into herkunft (herkunft) values (?)", {QString::fromUtf8(name)});
            // Keys ascend and nothing else inserts here, so the highest key is that of the row
            // just written.
            m_herkunft[QString::fromUtf8(name)] =
                schluessel(QStringLiteral("select max(zaehler) from herkunft"));
        }
        // Guide 1 belongs to Museum and Archiv, guide 2 to Schloss, guide 3 to none.
        for (const auto &[guide, herkunft] : {std::pair{1, "Museum"}, {1, "Archiv"}, {2, "Schloss"}})
            m_db->sql("insert into herkunftzuordnung (guide, herkunft) values (?, ?)",
                      {guide, m_herkunft.value(QString::fromLatin1(herkunft))});
        // Topic 3 has an origin while guide 3 has none. The same number in both columns shows
        // whether the test looks at the right one.
        m_db->sql("insert into herkunftzuordnung (thema, herkunft) values (3, ?)", {m_herkunft.value("Schloss")});
        m_db->sql("insert into nutzer (benutzername, name) values ('meier', 'Anna Meier')");

        m_relais = m_db->relais();
        m_modul = m_db->anmelden(m_relais ? m_relais->server() : QString());
    }

    void cleanupTestCase()
    {
        // The module goes first because its connection may run through the relay.
        m_modul.reset();
        m_relais.reset();
    }

    void namen()
    {
        const int meier = schluessel(QStringLiteral("select zaehler from nutzer where benutzername = 'meier'"));
        QCOMPARE(Nutzernamelesen(meier), QStringLiteral("Anna Meier"));
        // Only one user exists, so this key is certainly free; an unknown key gives an empty name.
        QCOMPARE(Nutzernamelesen(meier + 100), QString());
        QCOMPARE(Herkunftsnummerlesen(QStringLiteral("ARCHIV")), m_herkunft.value("Archiv"));
        QCOMPARE(Herkunftsnummerlesen(QStringLiteral("Bibliothek")), 0);
        // Only ASCII letters differ in case here; the ß and the ü are written as stored, so the
        // name is still found.
        QCOMPARE(Herkunftsnummerlesen(QStringLiteral("AUßENSTELLE Mühle")), m_herkunft.value("Außenstelle Mühle"));
        QCOMPARE(Herkunftsnummerlesen(QStringLiteral("Außenstelle MÜHLE")), 0);   // umlauts keep their case
        QCOMPARE(Herkunftsnummerlesen(QStringLiteral("Aussenstelle Muhle")), 0);
        QCOMPARE(Herkunftsnummerlesen(QString()), 0);
        QCOMPARE(Herkunftsnamelesen(m_herkunft.value("Schloss")), QStringLiteral("Schloss"));
        QCOMPARE(Herkunftsnamelesen(0), QString());
        Globalkonfig.BenutzerHerkunft = QStringLiteral("museum");
        QCOMPARE(Nutzerherkunftlesen(), m_herkunft.value("Museum"));
        // The setting is global, so clearing it also keeps it from reaching the later slots.
        Globalkonfig.BenutzerHerkunft.clear();
        QCOMPARE(Nutzerherkunftlesen(), 0);
    }

    void herkunftpassend_data()
    {
        QTest::addColumn<int>("schluessel");
        QTest::addColumn<QString>("spalte");
        QTest::addColumn<QStringList>("gewaehlt");
        QTest::addColumn<bool>("passend");
        // One common origin is enough: guide 1 has Museum and Archiv, and only Archiv is chosen.
        QTest::newRow("eine von zwei") << 1 << "guide" << QStringList{"Archiv"} << true;
        QTest::newRow("keine der eigenen") << 1 << "guide" << QStringList{"Schloss"} << false;
        // An empty choice matches nothing once the guide has origins of its own.
        QTest::newRow("nichts gewählt") << 1 << "guide" << QStringList{} << false;
        QTest::newRow("eine von mehreren gewählten") << 2 << "guide" << QStringList{"Museum", "Schloss"} << true;
        QTest::newRow("ohne Zuordnung passt immer") << 3 << "guide" << QStringList{"Museum"} << true;
        // Topic 3 belongs to Schloss, so Museum fails, although key 3 passes in the row above
        // under the guide column.
        QTest::newRow("andere Spalte") << 3 << "thema" << QStringList{"Museum"} << false;
        // The column name is accepted in capitals too. No topic 1 is assigned, so it passes.
        QTest::newRow("andere Spalte, ohne Zuordnung") << 1 << "THEMA" << QStringList{"Museum"} << true;
    }
    void herkunftpassend()
    {
        QFETCH(int, schluessel);
        QFETCH(QString, spalte);
        QFETCH(QStringList, gewaehlt);
        QFETCH(bool, passend);
        QStringList schluesseltexte;
        for (const QString &name : gewaehlt)
            schluesseltexte << QString::number(m_herkunft.value(name));
        // The chosen origins are handed over as keys in text form, not as names.
        QCOMPARE(Herkunftpassend(schluessel, spalte, schluesseltexte), passend);
    }

    void herkunftpassendRefusesOtherColumnNames()
    {
        // A column name cannot be bound as an SQL parameter, so anything but a known column must
        // throw instead of giving an answer.
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler,
                                 Herkunftpassend(1, QStringLiteral("guide = guide or 1"), QStringList{"1"}));
    }

    void wertsuchen()
    {
        Tabelle *herkunft = m_modul->Herkunft;
        herkunft->setIndexFieldNames(QStringLiteral("herkunft"));
        // The range leaves Museum and Schloss visible. Archiv lies outside it, so the search
        // succeeds only if it lifts the range first.
        herkunft->setRange({QStringLiteral("M")}, {QStringLiteral("Z")});
        QVERIFY(Wertsuchen(herkunft, QStringLiteral("herkunft"), QStringLiteral("archiv")));
        QCOMPARE(herkunft->fieldByName("herkunft").asString(), QStringLiteral("Archiv"));
        QVERIFY(!herkunft->hasRange());
        QVERIFY(!herkunft->controlsDisabled());
        // Moves off the first row, so that the failed search below visibly changes the position.
        QVERIFY(herkunft->locate(QStringLiteral("herkunft"), QStringLiteral("Schloss")));
        QVERIFY(!Wertsuchen(herkunft, QStringLiteral("herkunft"), QStringLiteral("Bibliothek")));
        QCOMPARE(herkunft->fieldByName("herkunft").asString(), QStringLiteral("Archiv"));   // the first row
        herkunft->setIndexFieldNames({});
    }

    void datensatzspeichern()
    {
        // No table counts as nothing to save, which is a success.
        QVERIFY(Datensatzspeichern(nullptr));
        Tabelle *touren = m_modul->Fuehrungen;
        touren->refresh();
        QVERIFY(touren->isEmpty());
        QVERIFY(Datensatzspeichern(touren));   // nothing to save
        // A new record in an empty table is written.
        touren->append();
        touren->setValue("sprache", "deutsch");
        QVERIFY(Datensatzspeichern(touren));
        QCOMPARE(touren->state(), Zustand::Anzeigen);
        QCOMPARE(schluessel(QStringLiteral("select count(*) from fuehrungen where sprache = 'deutsch'")), 1);
        // A pending edit is written.
        touren->edit();
        touren->setValue("sprache", "englisch");
        QVERIFY(Datensatzspeichern(touren));
        QCOMPARE(m_db->verbindung().einzelwert("select sprache from fuehrungen").toString(), QStringLiteral("englisch"));
        // The row has gone meanwhile: the user is told.
        SkriptAntwortgeber antworten;
        // The edit must be open before the row is deleted through the other connection; the save
        // then finds no row to change.
        touren->edit();
        touren->setValue("sprache", "polnisch");
        m_db->sql("delete from fuehrungen");
        QVERIFY(!Datensatzspeichern(touren));
        QCOMPARE(antworten.meldungen.size(), 1);
        QCOMPARE(antworten.meldungen.first().art, Meldungen::Art::Fehler);
        QVERIFY(antworten.texte().first().startsWith(QStringLiteral("Der Datensatz konnte nicht gespeichert werden.")));
        // The failed save leaves the edit to be discarded before the list is read again.
        touren->cancel();
        touren->refresh();
        if (!m_relais)
            return;
        // The server's reply to the write is lost: whether it stands is open,
        // and the message claims neither.
        touren->append();
        touren->setValue("sprache", "deutsch");
        QVERIFY(Datensatzspeichern(touren));
        // Drops the earlier error message, since the count below expects exactly one.
        antworten.leeren();
        touren->edit();
        touren->setValue("sprache", "englisch");
        // Set only after the edit has begun, so that the lost reply is the one to the save.
        m_relais->antwortVerlieren();
        QVERIFY(!Datensatzspeichern(touren));
        // Ends the disturbance before the refresh below needs the connection again.
        m_relais->nichtStoeren();
        QCOMPARE(antworten.meldungen.size(), 1);
        QVERIFY2(antworten.texte().first().startsWith(QStringLiteral("Ob der Datensatz gespeichert wurde, ist nicht sicher.")),
                 qPrintable(antworten.texte().first()));
        QVERIFY(!antworten.texte().first().contains(QStringLiteral("konnte nicht")));
        touren->cancel();
        touren->refresh();
    }
};

QTEST_MAIN(TestDatenmodulhilfen)
#include "tst_datenmodulhilfen.moc"
