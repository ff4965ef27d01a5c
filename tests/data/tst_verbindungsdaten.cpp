// The connection window: what it shows for the stored settings, the provider
// names, saving and reading back, the importer's own file, and the test button.

#include "TestDatenbank.h"
#include "SkriptAntwortgeber.h"
#include "common/Umgebung.h"
#include "data/Datenbankverbindungsdaten.h"
#include "data/IniDatei.h"
#include "data/Tools.h"
#include "data/Verschluesselung.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

// The window, the start-up reader and the key file all work in m_ordner, which lives as long as
// the test object. The tests check the window by its fields and the saving by the file and
// Globalkonfig.
class TestVerbindungsdaten : public QObject
{
    Q_OBJECT
    QTemporaryDir m_ordner;
    QString ini() const { return m_ordner.filePath("config.ini"); }

private slots:
    // The program path decides where config.ini is looked for, so it must be set before a window
    // is built. Globalkonfig is global and would otherwise carry values from one test into the
    // next.
    void init()
    {
        setzeProgrammpfad(m_ordner.path());
        QFile::remove(ini());
        Globalkonfig = TKonfig();
    }

    // The stored name and the entry shown can differ: "SQL Server" appears as "MS-SQL". Case is
    // ignored, a missing key falls back to MySQL, and an unknown name selects nothing rather than
    // a wrong provider.
    void providerEntries_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("eintrag");
        QTest::newRow("kein Schlüssel") << "" << "MySQL";
        QTest::newRow("SQL Server") << "SQL Server" << "MS-SQL";
        QTest::newRow("andere Schreibung") << "mysql" << "MySQL";
        QTest::newRow("SQLite") << "SQLite" << "SQLite";
        QTest::newRow("unbekannt") << "Informix" << "";
    }

    void providerEntries()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QString, eintrag);
        if (!gespeichert.isEmpty())
            IniDatei(ini()).writeString("SQL", "Provider", gespeichert);
        // The window reads the settings while it is built, so the ini file has to be written
        // before this line.
        TDatenbankverbindungsdaten fenster;
        QCOMPARE(fenster.ComboBox3->currentText(), eintrag);
    }

    void showsDefaultsWithoutSettings()
    {
        TDatenbankverbindungsdaten fenster;
        QCOMPARE(fenster.Edit1->text(), QString("127.0.0.1"));   // the start-up reader gives an empty server
        QCOMPARE(fenster.Edit2->text(), QString("root"));
        QCOMPARE(fenster.Edit3->text(), QString());
        SQLVerbindungsdatenlesen();
        QCOMPARE(Globalkonfig.SQLServer, QString());
    }

    void importerEditsItsOwnFile()
    {
        // Only the program's name picks the file, without regard to case or ".exe". The folder
        // comes from the program path set in init(), not from the path passed in.
        QCOMPARE(Verbindungsdatei("/opt/velmor/XMLImport.exe"), m_ordner.path() + "/XMLImport.ini");
        QCOMPARE(Verbindungsdatei("/opt/velmor/xmlimport"), m_ordner.path() + "/XMLImport.ini");
        QCOMPARE(Verbindungsdatei("/opt/velmor/velmor"), m_ordner.path() + "/config.ini");
    }

    void savedValuesAreReadBackAtStart()
    {
        SkriptAntwortgeber seam;
        // The answer is registered under the window's class name and acts in place of the user
        // once Verbindungsdatenzeigen() opens the window. Returning f.result() passes on what the
        // button itself set.
        seam.fenster["TDatenbankverbindungsdaten"] = [](QDialog &d) {
            auto &f = static_cast<TDatenbankverbindungsdaten &>(d);
            f.Edit1->setText("db.example:3307");
            f.Edit2->setText("buero");
            f.Edit3->setText("Ge'heim\"1");
            f.Edit4->setText("velmor_test");
            f.ComboBox3->setCurrentText("MS-SQL");
            f.Button1Click();
            return f.result();
        };
        QVERIFY(!Verbindungsdatenzeigen());   // saved, not cancelled
        const QString gespeichert = IniDatei(ini()).readString("SQL", "Kennwort");
        // The password has 9 characters, which makes 9 * 3 = 27 digits. Its two kinds of quotes
        // must also survive the way through the ini file.
        QCOMPARE(gespeichert.size(), 27);     // three digits per character, never the clear text
        QVERIFY(!gespeichert.contains("heim"));
        SQLVerbindungsdatenlesen();
        QCOMPARE(Globalkonfig.SQLServer, QString("db.example:3307"));
        QCOMPARE(Globalkonfig.SQLUser, QString("buero"));
        QCOMPARE(Globalkonfig.SQLKennwort, QString("Ge'heim\"1"));
        // Saving turns the entry "MS-SQL" back into the provider name, the reverse of what
        // providerEntries checks.
        QCOMPARE(Globalkonfig.SQLProvider, QString("SQL Server"));
        QCOMPARE(Globalkonfig.SQLDatabase, QString("velmor_test"));
        QVERIFY(QFile::exists(m_ordner.filePath("velmor.key")));
        QCOMPARE(QFile(m_ordner.filePath("velmor.key")).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
    }

    void unstorablePasswordIsRefused()
    {
        SkriptAntwortgeber seam;
        TDatenbankverbindungsdaten fenster;
        // The first letter has the code 1055, which does not fit into three digits. The whole save
        // is refused with one message, and no ini file appears with the other fields in it.
        fenster.Edit3->setText("Пароль");
        fenster.Button1Click();
        QCOMPARE(seam.meldungen.size(), 1);
        QVERIFY(seam.texte().first().contains("nicht gespeichert"));
        QVERIFY(!QFile::exists(ini()));
    }

    void cancelWritesNothing()
    {
        SkriptAntwortgeber seam;
        seam.fenster["TDatenbankverbindungsdaten"] = [](QDialog &d) {
            static_cast<TDatenbankverbindungsdaten &>(d).Button4Click();
            return int(QDialog::Rejected);
        };
        // True means cancelled, the opposite of what the name might suggest;
        // savedValuesAreReadBackAtStart expects false.
        QVERIFY(Verbindungsdatenzeigen());
        QVERIFY(!QFile::exists(ini()));
    }

    void testButtonReportsBothWays()
    {
        TestDatenbank db;
        TESTDATENBANK_BEREIT(db);
        SkriptAntwortgeber seam;
        TDatenbankverbindungsdaten fenster;
        const Verbindungsdaten d = db.daten();
        fenster.Edit1->setText(d.server);
        fenster.Edit2->setText(d.benutzer);
        fenster.Edit3->setText(d.kennwort);
        fenster.Edit4->setText(d.datenbank);
        // daten() holds the provider's stored name, while the box knows only its entries, so the
        // name has to be translated first.
        fenster.ComboBox3->setCurrentText(Providereintrag(d.provider));
        fenster.Button2Click();
        QCOMPARE(seam.texte(), QStringList({"Die Verbindung zur Datenbank wurde erfolgreich hergestellt."}));
        fenster.Edit4->setText("gibt_es_nicht");
        // With no provider selected and a database name that does not exist, the button must
        // report an error instead of staying silent. The count of 2 includes the earlier success
        // message.
        fenster.ComboBox3->setCurrentIndex(-1);
        fenster.Button2Click();
        QCOMPARE(seam.meldungen.size(), 2);
        QCOMPARE(seam.meldungen.last().art, Meldungen::Art::Fehler);
    }
};

// Widgets need a full QApplication, so the variant without a GUI would not do here.
QTEST_MAIN(TestVerbindungsdaten)
#include "tst_verbindungsdaten.moc"
