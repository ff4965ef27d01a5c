// The type-ahead address edit on both engines: the first letter upper-cased,
// private and business entries, Backspace without a search, wrapping with the
// arrow keys, choosing by Enter and by mouse, typing over a choice,
// apostrophes and "%" searched literally, one statement per typed character,
// lists longer than a page and the order of entries across pages.

#include "TestDatenbank.h"
#include "common/Sitzung.h"
#include "controls/Searchedit.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

#include <QListView>
#include <QSignalSpy>
#include <QtTest>

class TestSearchedit : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<QWidget> m_fenster;
    TSearchEdit *m_edit = nullptr;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_modul = m_db->anmelden();
        m_db->sql("insert into gruppen (zaehler, name, vorname, strasse, plz, ort, institution) values "
                  "(1, 'Meier', 'Hans', 'Hauptstr. 1', '12345', 'Berlin', 0), (4, 'O''Neil', '', '', '', '', 0), "
                  "(5, '100%ig', '', '', '', '', 0), (6, '100 Hände', '', '', '', '', 0)");
        m_db->sql("insert into gruppen (zaehler, name, vorname, organisation, strassedienst, plzdienst, ortdienst, "
                  "institution) values (2, 'Mahler', 'Eva', 'Museum Nord', 'Am Markt 2', '54321', 'Kiel', 1), "
                  "(3, '', '', 'Marktschule', '', '', '', 1)");
    }

    void cleanupTestCase() { m_modul.reset(); }

    void init()
    {
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(400, 300);
        m_edit = new TSearchEdit(m_fenster.get());
        m_edit->setGeometry(10, 10, 300, 24);
        m_edit->Table = datenbank->Gruppen2;
        m_edit->TableField = "name";
        m_fenster->show();
    }

    void cleanup() { m_fenster.reset(); }

    void firstLetterAndEntries()
    {
        QTest::keyClicks(m_edit, "m");
        QCOMPARE(m_edit->text(), QString("M"));
        QCOMPARE(m_edit->eintraege(),
                 (QStringList{"Mahler, Eva (dienstl.)", "Marktschule (dienstl.)",
                              "Meier, Hans, Hauptstr. 1, 12345 Berlin (privat)",
                              "Museum Nord, Eva, Am Markt 2, 54321 Kiel (dienstl.)"}));
        QCOMPARE(m_edit->getzaehler(), 0);

        // Deleting changes the text without a new search.
        QTest::keyClick(m_edit, Qt::Key_Backspace);
        QCOMPARE(m_edit->text(), QString());
        QCOMPARE(m_edit->eintraege().size(), 4);
        QTest::keyClicks(m_edit, "mu");
        QCOMPARE(m_edit->eintraege(), QStringList{"Museum Nord, Eva, Am Markt 2, 54321 Kiel (dienstl.)"});
    }

    void arrowsWrapAndEnterChooses()
    {
        QSignalSpy verlassen(m_edit, &TSearchEdit::verlassen);
        QTest::keyClicks(m_edit, "m");
        QTest::keyClick(m_edit, Qt::Key_Down);
        QCOMPARE(m_edit->getzaehler(), 2);
        QTest::keyClick(m_edit, Qt::Key_Up);
        QCOMPARE(m_edit->getzaehler(), 2);   // the last entry: Museum Nord
        QCOMPARE(m_edit->listbox()->currentIndex().row(), 3);
        QTest::keyClick(m_edit, Qt::Key_Down);
        QCOMPARE(m_edit->listbox()->currentIndex().row(), 0);
        QTest::keyClick(m_edit, Qt::Key_Down);
        QCOMPARE(m_edit->getzaehler(), 3);
        QTest::keyClick(m_edit, Qt::Key_Return);
        QCOMPARE(m_edit->text(), QString("Marktschule"));
        QVERIFY(!m_edit->listbox()->isVisible());
        QCOMPARE(verlassen.size(), 1);
        QCOMPARE(m_edit->getzaehler(), 3);

        // Typing after a choice forgets it.
        QTest::keyClick(m_edit, Qt::Key_Backspace);
        QCOMPARE(m_edit->getzaehler(), 0);
    }

    void mouseChoosesTheEntry()
    {
        QSignalSpy verlassen(m_edit, &TSearchEdit::verlassen);
        QTest::keyClicks(m_edit, "Me");
        QListView *liste = m_edit->listbox();
        QVERIFY(liste->isVisible());
        QCOMPARE(liste->model()->rowCount(), 1);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(liste->model()->index(0, 0)).center());
        QCOMPARE(m_edit->text(), QString("Meier"));
        QCOMPARE(verlassen.size(), 1);
        QCOMPARE(m_edit->getzaehler(), 1);
    }

    void specialCharactersAreLiteral_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QStringList>("eintraege");
        QTest::newRow("Apostroph") << "O'" << QStringList{"O'Neil (privat)"};
        QTest::newRow("Prozent") << "100%" << QStringList{"100%ig (privat)"};
        QTest::newRow("Unterstrich") << "10_" << QStringList{};
    }

    void specialCharactersAreLiteral()
    {
        QFETCH(QString, eingabe);
        QFETCH(QStringList, eintraege);
        QTest::keyClicks(m_edit, eingabe);
        QCOMPARE(m_edit->text(), eingabe);
        QCOMPARE(m_edit->eintraege(), eintraege);
    }

    void oneStatementPerCharacterAndLongLists()
    {
        // More addresses than the first page of the list holds.
        for (int i = 0; i < 40; ++i)
            m_db->sql("insert into gruppen (zaehler, name, vorname, institution) values (?, ?, '', 0)",
                      {100 + i, QStringLiteral("Zander%1").arg(i, 2, 10, QLatin1Char('0'))});
        Verbindung *v = m_edit->Table->verbindung();
        QTest::keyClicks(m_edit, "z");
        const qint64 vorher = v->anweisungen();
        QTest::keyClicks(m_edit, "a");
        QCOMPARE(v->anweisungen() - vorher, 1);
        // Up from the top wraps to the last entry, reading the rest of the list.
        QTest::keyClick(m_edit, Qt::Key_Up);
        QCOMPARE(m_edit->listbox()->currentIndex().row(), 39);
        QCOMPARE(m_edit->getzaehler(), 139);
        const QStringList eintraege = m_edit->eintraege();
        QCOMPARE(eintraege.size(), 40);
        QCOMPARE(eintraege.first(), QString("Zander00 (privat)"));
        QCOMPARE(eintraege.at(30), QString("Zander30 (privat)"));
        QCOMPARE(eintraege.last(), QString("Zander39 (privat)"));
        m_db->sql("delete from gruppen where zaehler >= 100");
    }

    void orderAcrossPagesBranchesAndCase()
    {
        // Names and organisations sort together without regard to case, then
        // by first name, key and private before business; three pages long.
        m_db->sql("insert into gruppen (zaehler, name, vorname, organisation, institution) values "
                  "(201, 'Kahn', 'bernd', '', 0), (202, '', 'Anna', 'KAHN', 1), (203, 'Kahn', 'Anna', 'kahn', 1), "
                  "(205, 'Kahn', 'Bernd', '', 0), (207, 'KAHN', 'Anna', '', 0), (210, 'Kuhn', 'Eva', '', 0), "
                  "(211, 'Kühn', 'Eva', '', 0)");
        QStringList erwartet{"KAHN, Anna (dienstl.)", "Kahn, Anna (dienstl.)", "kahn, Anna (dienstl.)",
                             "KAHN, Anna (privat)",   "Kahn, bernd (privat)",  "Kahn, Bernd (privat)"};
        for (int i = 0; i < 60; ++i) {
            const QString name = QStringLiteral("Kolb%1").arg(i, 2, 10, QLatin1Char('0'));
            m_db->sql("insert into gruppen (zaehler, name, vorname, organisation, institution) values (?, ?, '', ?, ?)",
                      {300 - i, i % 2 ? QString() : name, i % 2 ? name : QString(), i % 2});
            erwartet << name + (i % 2 ? QStringLiteral(" (dienstl.)") : QStringLiteral(" (privat)"));
        }
        erwartet << "Kuhn, Eva (privat)" << QStringLiteral("Kühn, Eva (privat)");
        QTest::keyClicks(m_edit, "k");
        QCOMPARE(m_edit->eintraege(100), erwartet);
        QTest::keyClick(m_edit, Qt::Key_Up);
        QCOMPARE(m_edit->getzaehler(), 211);
        m_db->sql("delete from gruppen where zaehler >= 200");
    }

    void otherTablesListNothing()
    {
        m_edit->Table = datenbank->Fuehrungen;
        QTest::keyClicks(m_edit, "m");
        QVERIFY(!m_edit->listbox());
        QCOMPARE(m_edit->getzaehler(), 0);
    }
};

QTEST_MAIN(TestSearchedit)
#include "tst_searchedit.moc"
