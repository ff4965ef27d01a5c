// The password change of the logged-in user: the two new entries must agree
// exactly, the old password must match, and the new one is stored hashed.

#include "TestDatenbank.h"
#include "SkriptAntwortgeber.h"
#include "app/Kennwortaenderung.h"
#include "common/Kennwort.h"
#include "common/Sitzung.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Runs the password window against a test database, once per row of change_data(). initTestCase()
// copies the connection data into Globalkonfig and sets the login flag before the data module is
// built. change() then starts from a single user row with a plain-text password, fills the three
// entries and clicks OK. It compares the message, the window's visibility and the stored value.
class TestKennwortaendern : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db, so it is destroyed first and the module never outlives the test
    // database.
    std::unique_ptr<TDatenbank> m_modul;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        const Verbindungsdaten d = m_db->daten();
        Globalkonfig.SQLProvider = d.provider;
        Globalkonfig.SQLServer = d.server;
        Globalkonfig.SQLUser = d.benutzer;
        Globalkonfig.SQLKennwort = d.kennwort;
        Globalkonfig.SQLDatabase = d.datenbank;
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
    }

    void cleanupTestCase() { m_modul.reset(); }

    void change_data()
    {
        QTest::addColumn<QString>("alt");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<QString>("bestaetigung");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<bool>("geaendert");
        QTest::newRow("Bestätigung nur in der Schreibung anders")
            << "Alt" << "Sommer" << "SOMMER"
            << "Die beiden Kennwörter stimmen nicht überein. Bitte geben Sie Ihr neues Kennwort in beide "
               "Eingabefelder ein."
            << false;
        // "Alter" begins with the stored "Alt", so a comparison of the beginning alone would
        // wrongly let it through.
        QTest::newRow("altes Kennwort falsch")
            << "Alter" << "Sommer" << "Sommer"
            << "Das Kennwort ist falsch. Bitte geben Sie Ihr altes Kennwort ein." << false;
        // "aLT" is accepted for the stored "Alt": the old password matches whatever its case,
        // while the two new entries must agree exactly.
        QTest::newRow("geändert") << "aLT" << "Sommer" << "Sommer" << "Ihr Kennwort wurde erfolgreich geändert." << true;
        // Two empty entries agree, so an empty new password counts as a successful change.
        QTest::newRow("leeres neues Kennwort") << "Alt" << "" << "" << "Ihr Kennwort wurde erfolgreich geändert." << true;
    }

    void change()
    {
        QFETCH(QString, alt);
        QFETCH(QString, neu);
        QFETCH(QString, bestaetigung);
        QFETCH(QString, meldung);
        QFETCH(bool, geaendert);
        // Both queries below read without a where clause, so the table must hold exactly this one
        // user.
        m_db->leeren({"nutzer"});
        m_db->sql("insert into nutzer (benutzername, passwort) values ('meier', 'Alt')");
        Verbindung &v = m_db->verbindung();
        Globalkonfig.Benutzernr = v.einzelwert("select zaehler from nutzer").toInt();
        Globalkonfig.Benutzername = "meier";

        SkriptAntwortgeber seam;
        TKennwortaendern fenster;
        QCOMPARE(fenster.Label2->text(), QString("meier"));
        fenster.show();
        fenster.Edit1->setText(alt);
        fenster.Edit2->setText(neu);
        fenster.Edit3->setText(bestaetigung);
        fenster.OKButton->click();

        // Comparing whole lists also demands that exactly one message was shown.
        QCOMPARE(seam.texte(), QStringList{meldung});
        QCOMPARE(seam.meldungen.first().art, geaendert ? Meldungen::Art::Info : Meldungen::Art::Warnung);
        QCOMPARE(fenster.isVisible(), !geaendert);
        const QString gespeichert = v.einzelwert("select passwort from nutzer").toString();
        if (geaendert) {
            QVERIFY(Kennworthashist(gespeichert));
            // The lowercase form must fit the hash as well: "sommer" opens what was entered as
            // "Sommer".
            QVERIFY(Kennwortpruefen(neu.toLower(), gespeichert));
            QVERIFY(!Kennwortpruefen("Alt", gespeichert));
        } else {
            // A refused change leaves the plain text as inserted, not even hashed.
            QCOMPARE(gespeichert, QString("Alt"));
            // The new entries are cleared; the old one too when it was wrong.
            QVERIFY(fenster.Edit2->text().isEmpty() && fenster.Edit3->text().isEmpty());
            QCOMPARE(fenster.Edit1->text().isEmpty(), alt != "Alt");
        }
    }
};

QTEST_MAIN(TestKennwortaendern)
#include "tst_kennwortaendern.moc"
