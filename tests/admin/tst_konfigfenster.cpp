// The settings window driven offscreen: its pages, leaving it with OK or
// Cancel, the number checks, the booking-number example and a reference
// table edited in its grid.

#include "TestDatenbank.h"
#include "SkriptAntwortgeber.h"
#include "admin/Konfigfenster.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Tools.h"
#include "tours/Buchungsnummern.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

class TestKonfigfenster : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    QTemporaryDir m_registry;

    QString ini() const { return m_db->programmordner() + "/config.ini"; }
    QByteArray inhalt() const
    {
        QFile f(ini());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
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
        QFile::remove(ini());
        m_db->konfigurationsdateiSchreiben();
        IniDatei datei(ini());
        datei.writeString("Fuehrungen", "maxTeilnehmerzahl", "25");
        datei.writeString("Fuehrungen", "fuehrungsbeginn", "8");
        datei.writeString("Fuehrungen", "Fuehrungsende", "18");
        datei.writeString("Fuehrungen", "vorgegebenesFuhrungsplanungsdruckformular", "");
        datei.writeString("global", "Standarddruckerindex", "Gibt es nicht");
        Konfigurationladen();
        setzeUhr(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    }

    void pagesInAlphabeticalOrder()
    {
        TKonfigfenster f;
        QCOMPARE(f.windowTitle(), QString("Konfiguration"));
        QCOMPARE(f.Seiten->tabText(0), QString("Abteilungen"));
        QCOMPARE(f.Seiten->tabText(1), QString("allgemeine Einstellungen"));
        for (int i = 0; i < f.Seiten->count(); ++i)
            QCOMPARE(f.Seiten->isTabVisible(i), f.Seiten->tabText(i) != "Druckereinstellungen");
        QCOMPARE(f.Seiten->tabText(f.Seiten->count() - 1), QString("Zahlungsarten"));
    }

    void okKeepsTheRecordButTheTwoExceptions()
    {
        TKonfig erwartet = Globalkonfig;
        erwartet.vorgegebenesFuhrungsplanungsdruckformular = "vorgegebenes Formular";
        erwartet.standarddrucker.clear();
        TKonfigfenster f;
        QVERIFY(f.Uebernehmen());
        QVERIFY(Globalkonfig == erwartet);
    }

    void cancelSavesNothing()
    {
        const QByteArray vorher = inhalt();
        TKonfigfenster f;
        f.Edit1->setText("30");
        f.CheckBox7->setChecked(true);
        f.bitbtn2->click();
        QCOMPARE(inhalt(), vorher);
        QCOMPARE(Globalkonfig.maximaleTeilnehmerzahlproGruppe, 25);
    }

    void numbersAreChecked_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("participants") << "Edit1" << "abc" << "Teilnehmerzahl pro Gruppe";
        QTest::newRow("opening hour") << "Edit4" << "24" << "Öffnungszeiten";
        QTest::newRow("closing hour") << "Edit2" << "x" << "Öffnungszeiten";
        QTest::newRow("booking number") << "Edit15" << "-1" << "nächste Buchungsnr.";
        QTest::newRow("data protection days") << "Edit23" << "zwei" << "Tagen nach dem Angebotsende automatisch leeren.";
        QTest::newRow("placeholder guide") << "Edit16" << "Nr. 4" << "Nummer";
    }
    void numbersAreChecked()
    {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        const QByteArray vorher = inhalt();
        TKonfigfenster f;
        f.Edit5->setText("Liebe Gäste");
        f.findChild<QLineEdit *>(feld)->setText(text);
        SkriptAntwortgeber seam;
        f.bitbtn1->click();
        QCOMPARE(seam.texte(), QStringList{QString("Bitte geben Sie bei \"%1\" eine ganze Zahl ein.").arg(meldung)});
        QCOMPARE(inhalt(), vorher);
        QVERIFY(f.Seiten->currentWidget()->isAncestorOf(f.findChild<QLineEdit *>(feld)));
    }

    void reservationDaysAndBookingNumbers()
    {
        {
            TKonfigfenster f;
            f.Edit18->setText("");
            f.CheckBox3->setChecked(true);
            f.Edit15->setText("120");
            f.ComboBox1->setCurrentIndex(2);
            f.ComboBox2->setCurrentIndex(1);
            QCOMPARE(f.Label31->text(), QString("00120-26"));
            QVERIFY(f.Uebernehmen());
        }
        QCOMPARE(Globalkonfig.ReservierunginTagen, -1);
        Buchungsnummerladen();
        QVERIFY(Globalkonfig.buchungsnrautomatisch);
        QCOMPARE(Globalkonfig.buchungsnr, 120);
        QCOMPARE(Globalkonfig.buchungsnrtrenner, 2);
        QCOMPARE(Globalkonfig.buchungsnrjahr, 1);
        {
            TKonfigfenster f;
            QCOMPARE(f.Edit18->text(), QString());
            f.Edit18->setText("0");
            f.CheckBox3->setChecked(false);
            QCOMPARE(f.Label31->text(), QString());
            QVERIFY(!f.Edit15->isEnabled());
            QVERIFY(f.Uebernehmen());
        }
        QCOMPARE(Globalkonfig.ReservierunginTagen, 0);
        QCOMPARE(IniDatei(ini()).readString("Buchungsnr", "automatisch"), QString("0"));
    }

    void theTwoAgeStructureEntriesAreIndependent()
    {
        {
            TKonfigfenster f;
            f.CheckListBox2->item(15)->setCheckState(Qt::Checked);
            f.CheckListBox3->item(11)->setCheckState(Qt::Unchecked);
            f.CheckListBox3->item(10)->setCheckState(Qt::Checked);
            QVERIFY(f.Uebernehmen());
        }
        TKonfigfenster f;
        QCOMPARE(f.CheckListBox2->item(15)->checkState(), Qt::Checked);
        QCOMPARE(f.CheckListBox3->item(11)->checkState(), Qt::Unchecked);
        QCOMPARE(f.CheckListBox3->item(10)->checkState(), Qt::Checked);
    }

    void referenceTablesAreEditedInTheirGrids()
    {
        m_db->leeren({"anreise"});
        datenbank->anreise->refresh();
        TKonfigfenster f;
        TTMSDBBrixelGrid *grid = f.gitter("Abteilungen");
        QVERIFY(grid);
        QCOMPARE(grid->modell()->headerData(0, Qt::Horizontal).toString(), QString("Abteilung"));
        grid->Datensatzeinfuegen();
        QVERIFY(grid->modell()->setData(grid->modell()->index(0, 0), "Bildung"));
        // Cancel drops the pending row; OK posts it.
        f.bitbtn2->click();
        QCOMPARE(m_db->verbindung().einzelwert("select count(*) from anreise").toInt(), 0);
        TKonfigfenster g;
        grid = g.gitter("Abteilungen");
        grid->Datensatzeinfuegen();
        QVERIFY(grid->modell()->setData(grid->modell()->index(0, 0), "Bildung"));
        QVERIFY(g.Uebernehmen());
        QCOMPARE(m_db->verbindung().einzelwert("select anreise from anreise").toString(), QString("Bildung"));
    }
};

QTEST_MAIN(TestKonfigfenster)
#include "tst_konfigfenster.moc"
