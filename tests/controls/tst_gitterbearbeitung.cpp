// Editing a table through the data-bound grid: a cell edit waits until the
// row is left, a new record gets its own row, deleting asks, Booleans are
// check boxes, a number that is none is refused, a choice list is built when
// its editor opens, and cancelling drops the pending edit.

#include "TestDatenbank.h"
#include "SkriptAntwortgeber.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Tabelle.h"

#include <QComboBox>
#include <QtTest>

// Drives a data-bound grid through its model and compares what the model shows with what a
// separate query reads from the database. An edit goes into the model first and stays pending; a
// change of row or an explicit save posts it, and cancelling brings the stored value back. The
// database is set up once for the class, while its table is emptied, filled with two records and
// opened anew for each test. The grids are local to the tests, so they are gone before cleanup()
// releases the table they were given.
class TestGitterbearbeitung : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<Tabelle> m_angebote;

    QVariant wert(const QString &sql) { return m_db->verbindung().einzelwert(sql); }
    // Names as stored, read by a query of its own in the order of the key, so a pending edit does
    // not show and a new record comes last.
    QStringList namen()
    {
        QStringList n;
        QSqlQuery q = m_db->verbindung().ausfuehren("select name from angebote order by zaehler");
        while (q.next())
            n << q.value(0).toString();
        return n;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
    }
    void init()
    {
        m_db->leeren({"angebote"});
        m_db->sql("insert into angebote (name, vereinfachtemaske, maxgruppenprotag) values ('Rundgang', 0, 3), "
                  "('Workshop', 1, 1)");
        m_angebote = std::make_unique<Tabelle>(&m_db->verbindung(), "angebote");
        m_angebote->setIndexFieldNames("zaehler");
        m_angebote->open();
    }
    void cleanup() { m_angebote.reset(); }

    void editsArePostedWhenTheRowIsLeft()
    {
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(m_angebote.get());
        grid.setSpalten({{"name", "Name"}, {"vereinfachtemaske", "einf. Maske"}, {"maxGruppenproTag", "max. Gruppen"}});
        grid.setBearbeitbar(true);
        Listenmodell *m = grid.modell();
        QVERIFY(m->setData(m->index(0, 0), "Stadtrundgang"));
        QCOMPARE(m->data(m->index(0, 0)).toString(), QString("Stadtrundgang"));
        QCOMPARE(namen().first(), QString("Rundgang"));   // not yet posted
        grid.setCurrentIndex(m->index(1, 0));              // leaving the row posts
        QCOMPARE(namen(), (QStringList{"Stadtrundgang", "Workshop"}));

        // A check box, and a number that is none.
        QVERIFY(m->flags(m->index(1, 1)) & Qt::ItemIsUserCheckable);
        QCOMPARE(m->data(m->index(1, 1), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(m->setData(m->index(1, 1), Qt::Unchecked, Qt::CheckStateRole));
        // A refused value returns false and leaves the pending edits of the row alone: the
        // unchecked box is still posted together with the 4.
        QVERIFY(!m->setData(m->index(1, 2), "viele"));
        QVERIFY(m->setData(m->index(1, 2), "4"));
        QVERIFY(grid.Bearbeitungspeichern());
        QCOMPARE(wert("select vereinfachtemaske from angebote where name = 'Workshop'").toInt(), 0);
        QCOMPARE(wert("select maxgruppenprotag from angebote where name = 'Workshop'").toInt(), 4);

        // Cancelled edits are dropped.
        QVERIFY(m->setData(m->index(0, 0), "weg"));
        // Nothing was posted for this edit, so the value that returns is the one saved earlier in
        // the test, not the one from init().
        grid.Bearbeitungabbrechen();
        QCOMPARE(m->data(m->index(0, 0)).toString(), QString("Stadtrundgang"));
        QCOMPARE(namen().first(), QString("Stadtrundgang"));
    }

    void appendsAndDeletesRecords()
    {
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(m_angebote.get());
        grid.setSpalten({{"name", "Name"}});
        grid.setBearbeitbar(true);
        Listenmodell *m = grid.modell();
        grid.Datensatzeinfuegen();
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(grid.currentIndex().row(), 2);
        QVERIFY(m->setData(m->index(2, 0), "Führung"));
        // Leaving the filled row posts it. The count of 3 afterwards shows that no blank row stays
        // behind.
        grid.setCurrentIndex(m->index(0, 0));
        QCOMPARE(namen(), (QStringList{"Rundgang", "Workshop", "Führung"}));
        QCOMPARE(m->rowCount(), 3);

        // An empty new row is dropped when left.
        grid.Datensatzeinfuegen();
        grid.setCurrentIndex(m->index(1, 0));
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(wert("select count(*) from angebote").toInt(), 3);

        SkriptAntwortgeber seam;
        seam.antworten = {false};
        // The current row is still 1 from the step above, so Workshop is the record in question.
        // The refusal returns false and keeps it; the same call with the answer true deletes it.
        QVERIFY(!grid.Datensatzloeschen());
        QCOMPARE(seam.fragen, QStringList{"Datensatz löschen?"});
        seam.antworten = {true};
        QVERIFY(grid.Datensatzloeschen());
        QCOMPARE(namen(), (QStringList{"Rundgang", "Führung"}));
        QCOMPARE(m->rowCount(), 2);
    }

    void choicesAreBuiltWhenTheEditorOpens()
    {
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(m_angebote.get());
        grid.setSpalten({{"name", "Name"}});
        grid.setBearbeitbar(true);
        int aufgebaut = 0;
        grid.setAuswahl("Name", [&] {
            ++aufgebaut;
            return QStringList{"Alpha", "Beta"};
        });
        const QModelIndex zelle = grid.modell()->index(0, 0);
        // The delegate is called directly, without opening an editor in the view. The pointer is
        // declared after the grid and so deletes the editor before the viewport, its parent, goes.
        std::unique_ptr<QWidget> editor(grid.itemDelegate()->createEditor(grid.viewport(), {}, zelle));
        auto *box = qobject_cast<QComboBox *>(editor.get());
        QVERIFY(box);
        QCOMPARE(aufgebaut, 1);
        grid.itemDelegate()->setEditorData(box, zelle);
        QCOMPARE(box->currentText(), QString("Rundgang"));   // the stored value stays choosable
        box->setCurrentText("Beta");
        // Puts the choice into the model as a pending edit; the save that follows writes it to the
        // database.
        grid.itemDelegate()->setModelData(box, grid.modell(), zelle);
        QVERIFY(grid.Bearbeitungspeichern());
        QCOMPARE(namen().first(), QString("Beta"));
    }
};

QTEST_MAIN(TestGitterbearbeitung)
#include "tst_gitterbearbeitung.moc"
