// The database query window driven offscreen: only for superusers, rows of
// statements that give them, other statements executed, errors shown, the
// statement kept between runs, restore followed by the table's rows, and the
// period delete with its questions.

#include "TestDatenbank.h"
#include "SkriptAntwortgeber.h"
#include "admin/Datenbankabfrage.h"
#include "admin/Datenbankwerkzeuge.h"
#include "admin/Zeitraum.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

#include <QDateEdit>
#include <QPushButton>
#include <QToolButton>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Drives the query window through its own widgets against a test database, while
// SkriptAntwortgeber records messages and questions and supplies scripted answers, file names and
// dialog results. One TDatenbank module is built for the whole run once the connection is set up,
// and init refills three gruppen rows before each test, so a test may change data freely. A
// typical test fills a widget, runs or clicks, compares the recorded texts and then reads the
// database through wert. Recorded texts pile up, so a test clears them between two steps.
class TestDatenbankabfrage : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db and released in cleanupTestCase, so that the module is gone before the
    // test database it works on is destroyed.
    std::unique_ptr<TDatenbank> m_modul;
    // Where QSettings keeps native settings in files, the user settings of the run go here instead
    // of into the account's own.
    QTemporaryDir m_registry;
    QTemporaryDir m_ordner;

    QVariant wert(const QString &sql) { return m_db->verbindung().einzelwert(sql); }
    // Selects by exact name. When no item matches, value(0) yields a null pointer and the list is
    // left without a current item. The table is chosen first because the field is looked up in the
    // field list as it stands after that selection.
    void waehle(TDatenbankabfrage &f, const QString &tabelle, const QString &feld)
    {
        f.Tabellenliste->setCurrentItem(f.Tabellenliste->findItems(tabelle, Qt::MatchExactly).value(0));
        f.Feldliste->setCurrentItem(f.Feldliste->findItems(feld, Qt::MatchExactly).value(0));
    }

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_registry.path());
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
    }
    void cleanupTestCase() { m_modul.reset(); }
    void init()
    {
        // Set again before each test, since onlySuperusersOpenIt switches it off and a failed
        // check there returns before the line that restores it.
        Globalkonfig.superuser = true;
        m_db->leeren({"gruppen", "nutzerhistorie"});
        for (int i = 1; i <= 3; ++i)
            m_db->sql("insert into gruppen (zaehler, name) values (?, ?)", {i, QString("Name %1").arg(i)});
    }

    void onlySuperusersOpenIt()
    {
        Globalkonfig.superuser = false;
        SkriptAntwortgeber seam;
        QVERIFY(!Datenbankabfrageerlaubt());
        QCOMPARE(seam.texte(), QStringList{"Die Datenbankabfrage ist nur für Superuser freigegeben."});
        Globalkonfig.superuser = true;
        seam.leeren();
        QVERIFY(Datenbankabfrageerlaubt());
        QVERIFY(seam.meldungen.isEmpty());
    }

    void showsRowsOrExecutes_data()
    {
        QTest::addColumn<QString>("anweisung");
        QTest::addColumn<int>("zeilen");   // -1: executed without rows
        QTest::newRow("upper case") << "SELECT * FROM gruppen WHERE ZAEHLER > 0" << 3;
        QTest::newRow("with") << "with g as (select name from gruppen where zaehler > 1) select * from g" << 2;
        // Three rows exist, so a result of two shows that the limit written in the statement is
        // kept.
        QTest::newRow("own limit") << "select zaehler from gruppen order by zaehler limit 2" << 2;
        QTest::newRow("semicolon") << "select * from gruppen;\n" << 3;
        QTest::newRow("update") << "update gruppen set name = 'neu' where zaehler = 2" << -1;
    }
    void showsRowsOrExecutes()
    {
        QFETCH(QString, anweisung);
        QFETCH(int, zeilen);
        TDatenbankabfrage f;
        f.SQLMemo->setPlainText(anweisung);
        SkriptAntwortgeber seam;
        QVERIFY(f.Ausfuehren());
        QVERIFY(seam.meldungen.isEmpty());
        if (zeilen >= 0) {
            QVERIFY(f.Ergebnis->active());
            QCOMPARE(f.Ergebnis->recordCount(), zeilen);
            QCOMPARE(f.Grid->modell()->rowCount(), zeilen);
        } else {
            // A statement without rows leaves the result set closed, so its effect is read from
            // the table. One of the three rows has zaehler 2, hence the count of 1 in the label.
            QVERIFY(!f.Ergebnis->active());
            QCOMPARE(wert("select name from gruppen where zaehler = 2").toString(), QString("neu"));
            QCOMPARE(f.Loeschanzeige->text(), QString("1 Datensätze betroffen."));
        }
    }

    void showsAnError()
    {
        TDatenbankabfrage f;
        f.SQLMemo->setPlainText("select * from gibtsnicht");
        SkriptAntwortgeber seam;
        QVERIFY(!f.Ausfuehren());
        QCOMPARE(seam.meldungen.size(), 1);
        // The fixed sentence ends with a line break and the cause follows it. That part depends on
        // the engine, so it is not compared.
        QVERIFY(seam.meldungen.first().text.startsWith("Die SQL-Anweisung konnte nicht ausgeführt werden.\n"));
    }

    void keepsTheStatementBetweenRuns()
    {
        {
            // The first window is closed and destroyed before the second is built, so the text can
            // reach the second one only through what was stored. The blank line in the middle must
            // survive as well.
            TDatenbankabfrage f;
            f.SQLMemo->setPlainText("select *\n\nfrom gruppen");
            f.reject();
        }
        TDatenbankabfrage f;
        QCOMPARE(f.SQLMemo->toPlainText(), QString("select *\n\nfrom gruppen"));
        QVERIFY(f.Tabellenliste->findItems("nutzerhistorie", Qt::MatchExactly).size() == 1);
    }

    void restoreShowsTheTable()
    {
        const QString datei = m_ordner.filePath("g.sqld");
        TDatenbankabfrage f;
        SkriptAntwortgeber seam;
        f.ExportButton->click();
        QCOMPARE(seam.texte(), QStringList{"Bitte wählen Sie eine Tabelle aus."});
        seam.leeren();
        waehle(f, "gruppen", "name");
        // Answers the next file dialog. It is set again before the import, so that both dialogs
        // get the same path.
        seam.naechsteDatei = datei;
        f.ExportButton->click();
        QVERIFY(seam.meldungen.isEmpty());
        // The file holds rows 1 to 3 and the table now holds 1 and 2, so the restore inserts one
        // row and skips two.
        m_db->sql("delete from gruppen where zaehler = 3");
        seam.naechsteDatei = datei;
        f.ImportButton->click();
        QVERIFY2(seam.meldungen.isEmpty(), qPrintable(seam.texte().join('\n')));
        QCOMPARE(f.SQLMemo->toPlainText(), QString("select * from gruppen"));
        QCOMPARE(f.Ergebnis->recordCount(), 3);
        QCOMPARE(f.Loeschanzeige->text(), QString("1 Datensätze eingefügt, 2 vorhandene übersprungen."));
    }

    void periodDeleteAsksFirst()
    {
        const QDate heute = Heute();
        // The two rows lie one second apart on either side of midnight: 'a' is the last second of
        // today, 'b' the first moment of tomorrow. A period ending today has to take the first and
        // leave the second.
        m_db->sql("insert into nutzerhistorie (datum, vorgang) values (?, 'a')", {QDateTime(heute, QTime(23, 59, 59))});
        m_db->sql("insert into nutzerhistorie (datum, vorgang) values (?, 'b')",
                  {QDateTime(heute.addDays(1), QTime(0, 0))});
        TDatenbankabfrage f;
        SkriptAntwortgeber seam;
        f.ZeitraumButton->click();
        QCOMPARE(seam.texte(), QStringList{"Bitte wählen Sie eine Tabelle und ein Datenbankfeld aus."});
        waehle(f, "nutzerhistorie", "vorgang");
        seam.leeren();
        f.ZeitraumButton->click();
        QCOMPARE(seam.texte(), QStringList{"Bitte wählen Sie ein Feld vom Typ \"Datum\" aus."});

        waehle(f, "nutzerhistorie", "datum");
        seam.leeren();
        // The handler is found by the dialog's class name and returns the dialog result. It
        // confirms without touching the dates, so the single hit expected below rests on the
        // period the dialog proposes by itself.
        seam.fenster["TZeitraum"] = [](QDialog &d) {
            auto &z = static_cast<TZeitraum &>(d);
            z.OKButton->click();
            return int(QDialog::Accepted);
        };
        // Answering No must leave both rows in place, although the question has already counted
        // one row as affected.
        seam.antworten = {false};
        f.ZeitraumButton->click();
        QCOMPARE(seam.fragen, QStringList{"Sollen wirklich alle Datensätze im angegebenen Zeitraum gelöscht werden?\n"
                                          "Betroffen: 1 Datensätze."});
        QCOMPARE(wert("select count(*) from nutzerhistorie").toInt(), 2);
        seam.antworten = {true};
        f.ZeitraumButton->click();
        QCOMPARE(wert("select count(*) from nutzerhistorie").toInt(), 1);
        QCOMPARE(wert("select vorgang from nutzerhistorie").toString(), QString("b"));
        QCOMPARE(f.Loeschanzeige->text(), QString("1 Datensätze gelöscht."));
        seam.leeren();
        f.ZeitraumButton->click();
        QCOMPARE(seam.texte(), QStringList{"Im angegebenen Zeitraum gibt es keine Datensätze."});

        // Cancelling the period dialog ends the action before the question, so no question is
        // recorded and the remaining row stays.
        seam.fenster["TZeitraum"] = [](QDialog &d) {
            static_cast<TZeitraum &>(d).AbbrechenButton->click();
            return int(QDialog::Rejected);
        };
        seam.leeren();
        f.ZeitraumButton->click();
        QVERIFY(seam.fragen.isEmpty());
        QCOMPARE(wert("select count(*) from nutzerhistorie").toInt(), 1);
    }
};

QTEST_MAIN(TestDatenbankabfrage)
#include "tst_datenbankabfrage.moc"
