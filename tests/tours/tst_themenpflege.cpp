// Keeping topics and subtopics on both engines: new ones, origins, and the
// delete that refuses topics in use and otherwise takes their rows along.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Sitzung.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "tours/Themenpflege.h"

#include <QtTest>

class TestThemenpflege : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    int zahl(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte).toInt();
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        Globalkonfig = TKonfig();
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
    }
    void cleanupTestCase() { m_modul.reset(); }

    // Topic 1 is booked (tour 10 also on its subtopic 11), topic 2 is not.
    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        m_db->leeren({"themen", "unterthemen", "herkunftzuordnung", "guidethemen", "fuehrungen"});
        sql("insert into themen (zaehler, thema) values (1, 'Stadtführung'), (2, 'Museum')");
        sql("insert into unterthemen (zaehler, thema, titel) values (11, 1, 'Altstadt'), (12, 1, 'Hafen'), "
            "(21, 2, 'Malerei'), (22, 2, 'Plastik')");
        sql("insert into herkunftzuordnung (thema, herkunft) values (1, 5), (2, 5), (2, 6)");
        sql("insert into herkunftzuordnung (guide, herkunft) values (3, 5)");
        sql("insert into guidethemen (guidenr, themennr) values (3, 1), (3, 2), (4, 2)");
        sql("insert into fuehrungen (zaehler, themennr, subthema) values (10, 1, 11), (20, 1, null)");
    }
    void cleanup() { m_antworten.reset(); }

    void deleteRefusedWhileToursUseIt_data()
    {
        QTest::addColumn<int>("ebene");
        QTest::addColumn<int>("zaehler");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Thema") << int(Themenebene::Thema) << 1
                               << "Das Thema wird noch von 2 Angeboten verwendet und kann nicht gelöscht werden. "
                                  "Bitte blenden Sie es stattdessen aus.";
        QTest::newRow("untergeordnetes Thema")
            << int(Themenebene::Unterthema) << 11
            << "Das untergeordnete Thema wird noch von 1 Angeboten verwendet und kann nicht gelöscht werden. "
               "Bitte blenden Sie es stattdessen aus.";
    }

    void deleteRefusedWhileToursUseIt()
    {
        QFETCH(int, ebene);
        QFETCH(int, zaehler);
        QFETCH(QString, meldung);
        m_antworten->antworten = {true};
        QVERIFY(!Themaloeschen(Themenebene(ebene), zaehler));
        QCOMPARE(m_antworten->texte(), QStringList{meldung});
        QVERIFY(m_antworten->fragen.isEmpty());
        QCOMPARE(zahl("select count(*) from themen"), 2);
        QCOMPARE(zahl("select count(*) from unterthemen"), 4);
    }

    void deleteAnUnusedTopicTakesItsRows()
    {
        m_antworten->antworten = {false, true};
        QVERIFY(!Themaloeschen(Themenebene::Thema, 2));
        QCOMPARE(m_antworten->fragen, QStringList{"Soll das gewählte Thema\nMuseum\nwirklich gelöscht werden?"});
        QCOMPARE(zahl("select count(*) from themen where zaehler = 2"), 1);
        QVERIFY(Themaloeschen(Themenebene::Thema, 2));
        QCOMPARE(zahl("select count(*) from themen"), 1);
        QCOMPARE(zahl("select count(*) from unterthemen where thema = 2"), 0);
        QCOMPARE(zahl("select count(*) from unterthemen"), 2);
        QCOMPARE(zahl("select count(*) from herkunftzuordnung where thema = 2"), 0);
        QCOMPARE(zahl("select count(*) from herkunftzuordnung"), 2);
        QCOMPARE(zahl("select count(*) from guidethemen"), 1);
        QVERIFY(!Themaloeschen(Themenebene::Thema, 2));   // gone already
    }

    void deleteAnUnusedSubtopic()
    {
        m_antworten->antworten = {true};
        QVERIFY(Themaloeschen(Themenebene::Unterthema, 12));
        QCOMPARE(m_antworten->fragen, QStringList{"Soll das untergeordnete Thema Hafen wirklich gelöscht werden?"});
        QCOMPARE(zahl("select count(*) from unterthemen where thema = 1"), 1);
        QVERIFY(Themaloeschen(Themenebene::Unterthema, 21, false));
        QCOMPARE(zahl("select count(*) from unterthemen"), 2);
    }

    void newTopicAndSubtopic()
    {
        const int thema = Themaanlegen();
        QVERIFY(thema > 2);
        QCOMPARE(zahl("select count(*) from themen where zaehler = ? and ausgeblendet = 0 and "
                      "preismitteilnehmerzahlmul = 1 and thema is null", {thema}),
                 1);
        const int unterthema = Unterthemaanlegen(thema);
        QCOMPARE(zahl("select thema from unterthemen where zaehler = ? and ausgeblendet = 0", {unterthema}), thema);
        sql("update unterthemen set ausgeblendet = null where thema = 1");
        Unterthemenausblendungergaenzen();
        QCOMPARE(zahl("select count(*) from unterthemen where ausgeblendet is null"), 0);
    }

    void origins()
    {
        Themenherkunftsetzen(1, 6, true);
        Themenherkunftsetzen(1, 6, true);
        QCOMPARE(zahl("select count(*) from herkunftzuordnung where thema = 1 and herkunft = 6"), 1);
        QList<int> herkuenfte = Themenherkuenfte(1);
        std::sort(herkuenfte.begin(), herkuenfte.end());
        QCOMPARE(herkuenfte, (QList<int>{5, 6}));
        Themenherkunftsetzen(1, 6, false);
        QCOMPARE(zahl("select count(*) from herkunftzuordnung where thema = 1 and herkunft = 6"), 0);
        Themenherkunftsetzen(1, 0, true);
        QCOMPARE(Themenherkuenfte(1), QList<int>{5});
    }
};

QTEST_MAIN(TestThemenpflege)
#include "tst_themenpflege.moc"
