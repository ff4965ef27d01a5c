// The settings window driven offscreen: its pages, leaving it with OK or
// Cancel, the number checks, the booking-number example and a reference
// table edited in its grid, the mail templates and the merge-field list.

#include "TestDatenbank.h"
#include "SkriptAntwortgeber.h"
#include "admin/Konfigfenster.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "controls/TTMSBrixelGrid.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Tools.h"
#include "output/Felderliste.h"
#include "output/Mailvorlagebearbeiten.h"
#include "tours/Buchungsnummern.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// Changes the widgets of settings windows directly and then looks at what was kept: in
// Globalkonfig, in config.ini, in the database or in a second window built afterwards. init()
// writes and loads a fresh config.ini before each test, so the starting values are known.
// Uebernehmen() or bitbtn1 saves, bitbtn2 cancels. Windows opened from the settings window are
// played by handlers registered under their class name, which must be in place before the button
// is clicked.
class TestKonfigfenster : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    // Takes the user's native settings for the run; the directory is deleted together with this
    // object.
    QTemporaryDir m_registry;

    // Depends on m_db, so it can be used only once initTestCase() has created the database.
    QString ini() const { return m_db->programmordner() + "/config.ini"; }
    // Returns the raw bytes, so that a comparison notices any change to the file, not just one in
    // the entries a test knows about.
    QByteArray inhalt() const
    {
        QFile f(ini());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    void initTestCase()
    {
        // QSettings objects that already exist keep their old path, so the redirection comes
        // before everything else.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_registry.path());
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
    }
    // Releases the data module while the test database still exists.
    void cleanupTestCase() { m_modul.reset(); }
    void init()
    {
        // Starting from no file keeps entries saved by an earlier test out of the next one.
        QFile::remove(ini());
        m_db->konfigurationsdateiSchreiben();
        IniDatei datei(ini());
        datei.writeString("Fuehrungen", "maxTeilnehmerzahl", "25");
        datei.writeString("Fuehrungen", "fuehrungsbeginn", "8");
        datei.writeString("Fuehrungen", "Fuehrungsende", "18");
        datei.writeString("Fuehrungen", "vorgegebenesFuhrungsplanungsdruckformular", "");
        // A name that matches no printer; okKeepsTheRecordButTheTwoExceptions() relies on it being
        // dropped.
        datei.writeString("global", "Standarddruckerindex", "Gibt es nicht");
        // Has to follow the writes above, since it is what brings them into Globalkonfig, for
        // example the limit of 25 participants.
        Konfigurationladen();
        setzeUhr(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    }

    void pagesInAlphabeticalOrder()
    {
        TKonfigfenster f;
        QCOMPARE(f.windowTitle(), QString("Konfiguration"));
        QCOMPARE(f.Seiten->tabText(0), QString("Abteilungen"));
        QCOMPARE(f.Seiten->tabText(1), QString("allgemeine Einstellungen"));
        // The printer page is still among the tabs but hidden, so code that walks the pages by
        // index has to reckon with it.
        for (int i = 0; i < f.Seiten->count(); ++i)
            QCOMPARE(f.Seiten->isTabVisible(i), f.Seiten->tabText(i) != "Druckereinstellungen");
        // Letter case is ignored in the order: by plain character codes the page with the small a
        // would come after the one with the capital Z.
        QCOMPARE(f.Seiten->tabText(f.Seiten->count() - 1), QString("Zahlungsarten"));
    }

    void okKeepsTheRecordButTheTwoExceptions()
    {
        // Copied before the window is built, so that the comparison covers the whole record and a
        // field altered by merely opening and confirming is noticed.
        TKonfig erwartet = Globalkonfig;
        erwartet.vorgegebenesFuhrungsplanungsdruckformular = "vorgegebenes Formular";
        // The unknown printer from init() cannot be selected in the window, so confirming leaves
        // the name empty.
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
        // 25 is the value from init(); neither the record nor the file may have taken over the 30.
        QCOMPARE(Globalkonfig.maximaleTeilnehmerzahlproGruppe, 25);
    }

    // Each row gives the object name of a field, a text it must refuse and the caption quoted in
    // the message.
    void numbersAreChecked_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("participants") << "Edit1" << "abc" << "Teilnehmerzahl pro Gruppe";
        // 24 is a whole number but not an hour of the day, so the check covers the range as well
        // and answers with the same message.
        QTest::newRow("opening hour") << "Edit4" << "24" << "Öffnungszeiten";
        QTest::newRow("closing hour") << "Edit2" << "x" << "Öffnungszeiten";
        QTest::newRow("booking number") << "Edit15" << "-1" << "nächste Buchungsnr.";
        QTest::newRow("data protection days") << "Edit23" << "zwei" << "Tagen nach dem Angebotsende automatisch leeren.";
        // Digits inside other text do not count; the entry has to be a number as a whole.
        QTest::newRow("placeholder guide") << "Edit16" << "Nr. 4" << "Nummer";
    }
    void numbersAreChecked()
    {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        const QByteArray vorher = inhalt();
        TKonfigfenster f;
        // A valid change in another field: if it reached the file although a number was refused,
        // the comparison below would fail. Saving is all or nothing.
        f.Edit5->setText("Liebe Gäste");
        // Finds the field by its object name, so renaming a widget breaks these rows.
        f.findChild<QLineEdit *>(feld)->setText(text);
        SkriptAntwortgeber seam;
        f.bitbtn1->click();
        QCOMPARE(seam.texte(), QStringList{QString("Bitte geben Sie bei \"%1\" eine ganze Zahl ein.").arg(meldung)});
        QCOMPARE(inhalt(), vorher);
        // The window must turn to the page holding the refused field, which may not be the one the
        // user was on.
        QVERIFY(f.Seiten->currentWidget()->isAncestorOf(f.findChild<QLineEdit *>(feld)));
    }

    // Two rounds of saving: the first with booking numbers switched on and no reservation days,
    // the second the other way round. The braces destroy each window before the stored values are
    // checked.
    void reservationDaysAndBookingNumbers()
    {
        {
            TKonfigfenster f;
            f.Edit18->setText("");
            f.CheckBox3->setChecked(true);
            f.Edit15->setText("120");
            f.ComboBox1->setCurrentIndex(2);
            f.ComboBox2->setCurrentIndex(1);
            // The example follows the input at once: 120 is padded to five digits, the second
            // combo position adds no more than the hyphen, and the year 26 comes from the test
            // clock.
            QCOMPARE(f.Label31->text(), QString("00120-26"));
            QVERIFY(f.Uebernehmen());
        }
        // A blank field is kept as -1, because 0 is a valid number of days; the second round shows
        // that 0 stays 0.
        QCOMPARE(Globalkonfig.ReservierunginTagen, -1);
        // The booking number entries are loaded by a call of their own before they are compared.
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
            // Switching the numbering off clears the example and locks the number field
            // immediately, before anything is saved.
            QCOMPARE(f.Label31->text(), QString());
            QVERIFY(!f.Edit15->isEnabled());
            QVERIFY(f.Uebernehmen());
        }
        QCOMPARE(Globalkonfig.ReservierunginTagen, 0);
        QCOMPARE(IniDatei(ini()).readString("Buchungsnr", "automatisch"), QString("0"));
    }

    // The changes use different positions in the two lists, 15 in one and 10 and 11 in the other,
    // so a list saved under the other's entry would show up in the new window.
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
        // The table was emptied behind the dataset's back, so the dataset has to read it again
        // before a grid shows it.
        datenbank->anreise->refresh();
        TKonfigfenster f;
        // The grid is looked up by the title of its page. The page title and the table name
        // differ: the rows end up in anreise.
        TTMSDBBrixelGrid *grid = f.gitter("Abteilungen");
        QVERIFY(grid);
        QCOMPARE(grid->modell()->headerData(0, Qt::Horizontal).toString(), QString("Abteilung"));
        grid->Datensatzeinfuegen();
        QVERIFY(grid->modell()->setData(grid->modell()->index(0, 0), "Bildung"));
        // Cancel drops the pending row; OK posts it.
        f.bitbtn2->click();
        // Asked over the connection and not through the grid, so a row that is merely pending
        // would not be counted.
        QCOMPARE(m_db->verbindung().einzelwert("select count(*) from anreise").toInt(), 0);
        TKonfigfenster g;
        grid = g.gitter("Abteilungen");
        grid->Datensatzeinfuegen();
        QVERIFY(grid->modell()->setData(grid->modell()->index(0, 0), "Bildung"));
        // The row is still unposted at this point; saving the window has to post it along with the
        // settings.
        QVERIFY(g.Uebernehmen());
        QCOMPARE(m_db->verbindung().einzelwert("select anreise from anreise").toString(), QString("Bildung"));
    }

    void mailTemplatesAreStoredThroughTheirWindow()
    {
        Verbindung &v = m_db->verbindung();
        m_db->leeren({"mailvorlagen", "mailvorlagenangebote"});
        v.ausfuehren("insert into herkunft (herkunft) values ('Zweigstelle Nord')");
        // These two tables are not emptied first, so the key is read back and not assumed to be 1.
        const int nord = v.einzelwert("select max(zaehler) from herkunft").toInt();
        v.ausfuehren("insert into angebote (name) values ('Schulprogramm')");
        const int angebot = v.einzelwert("select max(zaehler) from angebote").toInt();
        // The tables were emptied by SQL, and the dataset behind the buttons still has to learn of
        // it.
        datenbank->Mailvorlagen->refresh();
        SkriptAntwortgeber seam;
        TKonfigfenster f;
        // With no template there is nothing to edit, while adding one must be possible.
        QVERIFY(!f.Mailvorlagebearbeitenbutton->isEnabled());
        QVERIFY(f.Mailvorlageneubutton->isEnabled());

        bool leer = false;
        // Plays the user in the template window. What it sees goes into leer and is checked after
        // the click, because QVERIFY returns without a value and this handler has to return an
        // int.
        seam.fenster["TMailvorlagenbearbeitenformular"] = [&](QDialog &d) {
            auto &m = static_cast<TMailvorlagenbearbeitenformular &>(d);
            leer = m.Edit1->text().isEmpty() && m.ComboBox1->currentIndex() == 0;
            m.Edit1->setText("Einladung");
            m.Edit2->setText("Ihre Führung am <datum>");
            m.ComboBox1->setCurrentIndex(m.ComboBox1->findText("Zweigstelle Nord"));
            m.AdvOfficeCheckBox2->setChecked(true);
            m.Memo1->setPlainText("Guten Tag <anrede>,");
            // first() needs a match, so the offer has to be in the table before this window fills
            // its list.
            m.AngeboteListBox->findItems("Schulprogramm", Qt::MatchExactly).first()->setCheckState(Qt::Checked);
            m.bitbtn1->click();
            return int(QDialog::Accepted);
        };
        f.Mailvorlageneubutton->click();
        QVERIFY(leer);
        QSqlQuery r = v.ausfuehren("select zaehler, name, betreff, text, herkunft, fuergruppen, fuerguides from mailvorlagen");
        QVERIFY(r.next());
        const int vorlage = r.value(0).toInt();
        QCOMPARE(r.value(1).toString(), QString("Einladung"));
        QCOMPARE(r.value(2).toString(), QString("Ihre Führung am <datum>"));
        QCOMPARE(r.value(3).toString(), QString("Guten Tag <anrede>,"));
        QCOMPARE(r.value(4).toInt(), nord);
        QVERIFY(!r.value(5).toBool());
        QVERIFY(r.value(6).toBool());
        // Exactly one row: saving must not insert the template twice.
        QVERIFY(!r.next());
        // The offer is stored with the key the new template received.
        QCOMPARE(v.einzelwert("select count(*) from mailvorlagenangebote where mailvorlage = ? and angebot = ?",
                              {vorlage, angebot}).toInt(),
                 1);
        QVERIFY(f.Mailvorlagebearbeitenbutton->isEnabled());

        // Cancel stores nothing.
        seam.fenster["TMailvorlagenbearbeitenformular"] = [&](QDialog &d) {
            auto &m = static_cast<TMailvorlagenbearbeitenformular &>(d);
            // The changed name would show in the table if cancelling stored anything.
            m.Edit1->setText("verworfen");
            m.bitbtn2->click();
            return int(QDialog::Rejected);
        };
        f.Mailvorlagebearbeitenbutton->click();
        QCOMPARE(v.einzelwert("select name from mailvorlagen").toString(), QString("Einladung"));

        // Editing shows the current template and writes the changes back to its row;
        // the empty origin entry keeps the origin.
        bool gefuellt = false;
        // Replaces the handler registered before under the same class name, so this one answers
        // the next click.
        seam.fenster["TMailvorlagenbearbeitenformular"] = [&](QDialog &d) {
            auto &m = static_cast<TMailvorlagenbearbeitenformular &>(d);
            gefuellt = m.Edit1->text() == "Einladung" && m.Edit2->text() == "Ihre Führung am <datum>"
                       && m.ComboBox1->currentText() == "Zweigstelle Nord" && !m.AdvOfficeCheckBox1->isChecked()
                       && m.AdvOfficeCheckBox2->isChecked() && m.Memo1->toPlainText() == "Guten Tag <anrede>,";
            m.Edit1->setText("Erinnerung");
            // Both flags are reversed, so setting and clearing are each checked on the way back to
            // the table.
            m.AdvOfficeCheckBox1->setChecked(true);
            m.AdvOfficeCheckBox2->setChecked(false);
            m.ComboBox1->setCurrentIndex(0);
            m.bitbtn1->click();
            return int(QDialog::Accepted);
        };
        f.Mailvorlagebearbeitenbutton->click();
        QVERIFY(gefuellt);
        r = v.ausfuehren("select zaehler, name, herkunft, fuergruppen, fuerguides from mailvorlagen");
        QVERIFY(r.next());
        // The key is unchanged, so the row was updated in place and not deleted and inserted
        // again.
        QCOMPARE(r.value(0).toInt(), vorlage);
        QCOMPARE(r.value(1).toString(), QString("Erinnerung"));
        QCOMPARE(r.value(2).toInt(), nord);
        QVERIFY(r.value(3).toBool());
        QVERIFY(!r.value(4).toBool());
        QVERIFY(!r.next());
        // The dataset shows the new name without a refresh by the test, so the window has to bring
        // it up to date after saving.
        QCOMPARE(datenbank->Mailvorlagen->value("Name").toString(), QString("Erinnerung"));
        // None of the three passes through the template window may have raised a message.
        QVERIFY(seam.texte().isEmpty());
    }

    void felderlisteShowsTheMergeFieldsOfATour()
    {
        SkriptAntwortgeber seam;
        int zeilen = 0;
        seam.fenster["TFelderliste"] = [&](QDialog &d) {
            zeilen = static_cast<TFelderliste &>(d).Grid->rowCount();
            return int(QDialog::Rejected);
        };
        TKonfigfenster f;
        // The button for the field list is expected to be usable with this choice selected.
        f.RadioGroup1Textfelder->setChecked(true);
        QVERIFY(f.Felderlistebutton->isEnabled());
        f.Felderlistebutton->click();
        QCOMPARE(seam.gezeigteFenster, QStringList{"TFelderliste"});
        // A lower limit and not an exact count, so adding a merge field does not break the test.
        QVERIFY(zeilen > 100);
        QVERIFY(seam.texte().isEmpty());
    }
};

// Supplies main(); the class is declared in this .cpp, so its moc output is included after it.
QTEST_MAIN(TestKonfigfenster)
#include "tst_konfigfenster.moc"
