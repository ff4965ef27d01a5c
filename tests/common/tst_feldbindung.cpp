// Bound text edits take no more characters than their column holds, on both
// engines (SQLite itself would store any length in a VARCHAR(10)), and cut
// at character boundaries.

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

    // A character outside the BMP takes two UTF-16 units; a cut at the
    // column's width leaves it out whole instead of keeping its first half
    // (stored as U+FFFD), whether the text is set, typed or pasted.
    void cutsAtCharacterBoundaries_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("erwartet");
        const QString note = QString::fromUtf8("\U0001D11E");   // musical symbol G clef
        QTest::newRow("set, cut in the pair") << QString() << -1 << "Weg 12345" + note << "Weg 12345";
        QTest::newRow("set, pair fits") << QString() << -1 << "Weg 1234" + note + "x" << "Weg 1234" + note;
        QTest::newRow("typed at the end") << "Weg 12345" << 9 << note << "Weg 12345";
        QTest::newRow("pasted in the middle") << "Weg 12345" << 4 << note + note << "Weg 12345";
        QTest::newRow("typed, room for it") << "Weg 1234" << 0 << note << note + "Weg 1234";
    }
    void cutsAtCharacterBoundaries()
    {
        QFETCH(QString, vorher);
        QFETCH(int, position);
        QFETCH(QString, eingabe);
        QFETCH(QString, erwartet);
        Tabelle fuehrungen(&m_db->verbindung(), "fuehrungen");
        fuehrungen.open();
        QLineEdit edit;
        Feldbinden(&edit, &fuehrungen, "buchungsnr");   // varchar(10)
        if (position < 0) {
            edit.setText(eingabe);
            QCOMPARE(Textkuerzen(eingabe, 10), erwartet);   // the same cut for texts a routine writes
        } else {
            edit.setText(vorher);
            edit.setCursorPosition(position);
            edit.insert(eingabe);
        }
        QCOMPARE(edit.text(), erwartet);
    }
};

QTEST_MAIN(TestFeldbindung)
#include "tst_feldbindung.moc"
