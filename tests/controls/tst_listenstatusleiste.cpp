// The status bar of the list windows: the clock, and the position of its list
// while the list is open (none once it is closed, none without a list),
// shown again every second without reading the list again.

#include "TestDatenbank.h"
#include "common/Uhr.h"
#include "controls/Listenstatusleiste.h"
#include "data/Tabelle.h"

#include <QLabel>
#include <QTimer>
#include <QtTest>

class TestListenstatusleiste : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_db->leeren({"bundeslaender"});
        m_db->sql("insert into bundeslaender (bundesland) values ('Bayern'), ('Berlin'), ('Hessen')");
    }

    void cleanup() { setzeUhr({}); }

    void clockAndPositionOfTheList()
    {
        setzeUhr(QDateTime(QDate(2026, 12, 17), QTime(9, 5, 7)));
        QWidget fenster;
        Listenstatusleiste leiste(&fenster);
        QCOMPARE(leiste.Zeitanzeige->text(), QString("17.12.2026, 09:05:07"));
        QCOMPARE(leiste.Positionsanzeige->text(), QString());   // no list
        QCOMPARE(leiste.Timer1->interval(), 1000);
        QVERIFY(leiste.Timer1->isActive());

        Tabelle laender(&m_db->verbindung(), "bundeslaender");
        leiste.setDatenmenge(&laender);
        QCOMPARE(leiste.Positionsanzeige->text(), QString());   // not open yet
        laender.open();
        laender.next();
        setzeUhr(QDateTime(QDate(2026, 12, 17), QTime(9, 5, 8)));
        leiste.aktualisieren();
        QCOMPARE(leiste.Zeitanzeige->text(), QString("17.12.2026, 09:05:08"));
        QCOMPARE(leiste.Positionsanzeige->text(), QString("2/3"));
        // The next seconds and a step read nothing: the list keeps its position and count.
        const qint64 vorher = m_db->verbindung().anweisungen();
        leiste.aktualisieren();
        laender.next();
        leiste.aktualisieren();
        QCOMPARE(m_db->verbindung().anweisungen(), vorher);
        QCOMPARE(leiste.Positionsanzeige->text(), QString("3/3"));
        // A closed list leaves no stale position behind.
        laender.close();
        leiste.aktualisieren();
        QCOMPARE(leiste.Positionsanzeige->text(), QString());
    }
};

QTEST_MAIN(TestListenstatusleiste)
#include "tst_listenstatusleiste.moc"
