// Bound text edits take no more characters than their column holds, on both
// engines (SQLite itself would store any length in a VARCHAR(10)).

#include "TestDatenbank.h"
#include "common/Feldbindung.h"
#include "data/Tabelle.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

class TestFeldbindung : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
    }

    void editsTakeTheColumnWidth_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<bool>("offen");
        QTest::addColumn<int>("laenge");
        const int ohne = QLineEdit().maxLength();
        QTest::newRow("varchar(10), table open") << "buchungsnr" << true << 10;
        QTest::newRow("varchar(10), table closed") << "BUCHUNGSNR" << false << 10;
        QTest::newRow("varchar(150)") << "ansprechpartner" << false << 150;
        QTest::newRow("memo: no limit") << "bemerkungen" << true << ohne;
        QTest::newRow("number: no limit") << "preis" << true << ohne;
        QTest::newRow("unknown field") << "gibtsnicht" << false << ohne;
    }

    void editsTakeTheColumnWidth()
    {
        QFETCH(QString, feld);
        QFETCH(bool, offen);
        QFETCH(int, laenge);
        Tabelle fuehrungen(&m_db->verbindung(), "fuehrungen");
        if (offen)
            fuehrungen.open();
        QLineEdit edit;
        Feldbinden(&edit, &fuehrungen, feld);
        QCOMPARE(edit.maxLength(), laenge);
        QComboBox box;
        box.setEditable(true);
        Feldbinden(&box, &fuehrungen, feld);
        QCOMPARE(box.lineEdit()->maxLength(), laenge);
        edit.setText(QString(300, QLatin1Char('x')));
        QCOMPARE(edit.text().size(), qMin(300, laenge));
    }
};

QTEST_MAIN(TestFeldbindung)
#include "tst_feldbindung.moc"
