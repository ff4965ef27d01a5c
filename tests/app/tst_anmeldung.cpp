// The login: single sign-on by the Windows name, the check of name and
// password with its counter, the password upgrade, and what a login copies
// into the settings record.

#include "TestDatenbank.h"
#include "SkriptAntwortgeber.h"
#include "app/Anmeldelogik.h"
#include "app/Anmeldungen.h"
#include "common/Kennwort.h"
#include "common/Sitzung.h"
#include "data/Tools.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

// Runs the login against a test database: a test writes a row into nutzer, builds a TAnmeldung
// window or calls Einmalanmeldung, and compares the global login state and the stored row with
// what it expects. The constructor of the window already tries the single sign-on with the Windows
// name it is given, so tests of typed entries pass "niemand", a name they never insert. One
// database serves the whole run, and init clears the rows and the globals before each test
// function and data row. It does not restore the table's columns, so the order of the slots
// matters.
class TestAnmeldung : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;

    // The user name is a QVariant so that a test can store SQL null as well as an empty string.
    // The key returned is the highest zaehler, which belongs to the new row only while keys grow
    // and nothing else inserts in between.
    int nutzer(const QVariant &benutzername, const QString &passwort = {})
    {
        m_db->sql("insert into nutzer (benutzername, passwort, name) values (?, ?, 'Erika Muster')",
                  {benutzername, passwort});
        return m_db->verbindung().einzelwert("select max(zaehler) from nutzer").toInt();
    }
    QVariant spalte(const QString &name, int zaehler)
    {
        // A placeholder can bind a value but not a column name, so the name is pasted into the
        // statement and has to be a fixed column name; only the key is bound.
        return m_db->verbindung().einzelwert("select " + name + " from nutzer where zaehler = ?", {zaehler});
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
    }

    void init()
    {
        // Leaves the row a test inserts as the only one in nutzer, so no name from an earlier data
        // row can match.
        m_db->leeren({"nutzer"});
        Globalkonfig = TKonfig();
        // Comes after the assignment above, which would wipe anything this call puts into
        // Globalkonfig.
        m_db->verbindungEinstellen();
        // This flag is a global outside TKonfig, so the fresh record above does not reset it.
        Benutzerangemeldet = false;
    }

    void singleSignOn_data()
    {
        QTest::addColumn<QString>("windowsname");
        QTest::addColumn<QVariant>("benutzername");   // of the one row in nutzer
        QTest::addColumn<QString>("gesucht");         // the name tried, shown in the user name field
        QTest::addColumn<bool>("angemeldet");
        QTest::newRow("Name") << "meier" << QVariant("meier") << "meier" << true;
        // The letters A to Z match in either case, and the field keeps the spelling that was
        // tried, not the stored one.
        QTest::newRow("andere Schreibung") << "MEIER" << QVariant("Meier") << "MEIER" << true;
        QTest::newRow("RVT-Präfix") << "RVT\\Meier" << QVariant("meier") << "Meier" << true;
        QTest::newRow("rvt-Präfix klein") << "rvt\\meier" << QVariant("MEIER") << "meier" << true;
        // The name sought is the input without its first four characters, the length of RVT\,
        // although the prefix starts at index 1 here: xRVT\meier becomes \meier.
        QTest::newRow("Zeichen vor dem Präfix") << "xRVT\\meier" << QVariant("meier") << "\\meier" << false;
        // Same input as the row above, but now a stored name equals the shortened one, so the
        // login succeeds.
        QTest::newRow("dann mit Backslash gesucht") << "xRVT\\meier" << QVariant("\\Meier") << "\\meier" << true;
        QTest::newRow("Umlaute behalten ihre Schreibung") << "müller" << QVariant("MÜLLER") << "müller" << false;
        // An empty name must not log in, even though a row with an empty name exists; the next row
        // reaches the same case by cutting the prefix off.
        QTest::newRow("leerer Windowsname") << "" << QVariant("") << "" << false;
        QTest::newRow("nur das Präfix") << "RVT\\" << QVariant("") << "" << false;
        // The invalid QVariant is bound as SQL null.
        QTest::newRow("Zeile ohne Namen") << "" << QVariant() << "" << false;
    }

    void singleSignOn()
    {
        QFETCH(QString, windowsname);
        QFETCH(QVariant, benutzername);
        QFETCH(QString, gesucht);
        QFETCH(bool, angemeldet);
        const int zaehler = nutzer(benutzername);
        SkriptAntwortgeber seam;
        // No show or click follows: the checks below see what the constructor alone has done.
        TAnmeldung fenster(nullptr, windowsname);
        QCOMPARE(Benutzerangemeldet, angemeldet);
        QCOMPARE(spalte("angemeldet", zaehler).toBool(), angemeldet);
        QCOMPARE(Globalkonfig.Benutzernr, angemeldet ? zaehler : 0);
        QVERIFY(seam.meldungen.isEmpty());
        if (angemeldet) {
            QCOMPARE(fenster.Edit1->text(), gesucht);
        } else {
            // The window is never shown, so isVisible would be false for every label; isHidden
            // tells whether the label itself is hidden.
            QVERIFY(!fenster.Label8->isHidden());
            QCOMPARE(fenster.Label8->text(),
                     "Benutzername " + gesucht + " nicht gefunden. Bitte melden Sie sich manuell an.");
        }
    }

    void passwordCheck_data()
    {
        QTest::addColumn<QVariant>("benutzername");
        QTest::addColumn<bool>("gehasht");          // stored as hash, otherwise as plain text
        QTest::addColumn<QString>("gesetzt");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("angemeldet");
        QTest::newRow("Klartext, andere Schreibung") << QVariant("meier") << false << "Geheim" << "MEIER" << "gEHEIM" << true;
        QTest::newRow("Hash, andere Schreibung") << QVariant("meier") << true << "Geheim" << "Meier" << "GEHEIM" << true;
        QTest::newRow("Klartext falsch") << QVariant("meier") << false << "Geheim" << "meier" << "Geheimer" << false;
        QTest::newRow("Hash falsch") << QVariant("meier") << true << "Geheim" << "meier" << "geheim1" << false;
        QTest::newRow("unbekannter Name") << QVariant("meier") << false << "Geheim" << "meyer" << "Geheim" << false;
        // The entry equals the stored row in both fields and is still refused, because the name is
        // empty.
        QTest::newRow("leerer Name, leeres Kennwort") << QVariant("") << false << "" << "" << "" << false;
    }

    void passwordCheck()
    {
        QFETCH(QVariant, benutzername);
        QFETCH(bool, gehasht);
        QFETCH(QString, gesetzt);
        QFETCH(QString, name);
        QFETCH(QString, eingabe);
        QFETCH(bool, angemeldet);
        const QString gespeichert = gehasht ? Kennworthashbilden(gesetzt) : gesetzt;
        const int zaehler = nutzer(benutzername, gespeichert);
        SkriptAntwortgeber seam;
        TAnmeldung fenster(nullptr, QStringLiteral("niemand"));
        // Shown so that isVisible can tell below whether the click closed the window.
        fenster.show();
        fenster.Edit1->setText(name);
        fenster.Edit2->setText(eingabe);
        fenster.OKButton->click();
        QCOMPARE(Benutzerangemeldet, angemeldet);
        QCOMPARE(fenster.isVisible(), !angemeldet);
        QCOMPARE(spalte("angemeldet", zaehler).toBool(), angemeldet);
        const QString danach = spalte("passwort", zaehler).toString();
        if (angemeldet) {
            // A plain-text password is replaced by its hash at the login; a hash stays as it was.
            QVERIFY(Kennworthashist(danach));
            // Checked against the password as it was set, not as it was typed: after an entry of
            // gEHEIM the stored hash must still accept Geheim.
            QVERIFY(Kennwortpruefen(gesetzt, danach));
            if (gehasht)
                QCOMPARE(danach, gespeichert);
        } else {
            // A failed attempt must not upgrade the password: plain text stays plain text.
            QCOMPARE(danach, gespeichert);
            QVERIFY(fenster.Edit2->text().isEmpty());
        }
        QVERIFY(seam.meldungen.isEmpty());
    }

    void centredOnTheScreenNotOnTheHiddenMainWindow()
    {
        QWidget hauptfenster;   // hidden at 0,0 while the login runs
        TAnmeldung fenster(&hauptfenster, QStringLiteral("niemand"));
        fenster.show();
        const QPoint mitte = fenster.screen()->availableGeometry().center();
        // Centres are whole pixels, so each axis may be off by one through rounding; the Manhattan
        // length adds both axes, 1 + 1 = 2.
        QVERIFY2((fenster.frameGeometry().center() - mitte).manhattanLength() <= 2,
                 qPrintable(QString("%1,%2").arg(fenster.frameGeometry().center().x()).arg(fenster.frameGeometry().center().y())));
    }

    void fourthPressEndsTheLogin()
    {
        nutzer("meier", "Geheim");
        TAnmeldung fenster(nullptr, QStringLiteral("niemand"));
        fenster.show();
        // Enter in the name field counts as one press and moves on to the password.
        fenster.Edit1->setText("meier");
        QTest::keyClick(fenster.Edit1, Qt::Key_Return);
        // init does not reset this counter, so the 1 relies on a new window counting afresh after
        // the presses made in passwordCheck.
        QCOMPARE(Anmeldeversuche, 1);
        // Two wrong passwords take the counter from 1 to 3, and the window must still be open
        // then.
        for (const char *falsch : {"eins", "zwei"}) {
            fenster.Edit2->setText(falsch);
            QTest::keyClick(fenster.Edit2, Qt::Key_Enter);
        }
        QVERIFY(fenster.isVisible());
        QCOMPARE(Anmeldeversuche, 3);
        // The fourth press ends the login without checking, even with the right password.
        fenster.Edit2->setText("Geheim");
        fenster.OKButton->click();
        QVERIFY(!fenster.isVisible());
        // A successful login closes the window too, so the result is what tells the two endings
        // apart.
        QCOMPARE(fenster.result(), int(QDialog::Rejected));
        QVERIFY(!Benutzerangemeldet);
    }

    void escapeAndCancelEndTheLogin()
    {
        nutzer("meier", "Geheim");
        for (const bool escape : {true, false}) {
            TAnmeldung fenster(nullptr, QStringLiteral("niemand"));
            fenster.show();
            fenster.Edit1->setText("meier");
            // Name and password are right, so only the way the window is closed keeps the user
            // from being logged in.
            fenster.Edit2->setText("Geheim");
            if (escape)
                QTest::keyClick(fenster.Edit2, Qt::Key_Escape);
            else
                fenster.AbbrechenButton->click();
            QVERIFY(!fenster.isVisible());
            QVERIFY(!Benutzerangemeldet);
        }
    }

    void rightsIntoTheSettings_data()
    {
        QTest::addColumn<bool>("superuser");
        QTest::newRow("Superuser ohne einzelne Rechte") << true;
        QTest::newRow("Nutzer mit einzelnen Rechten") << false;
    }

    void rightsIntoTheSettings()
    {
        QFETCH(bool, superuser);
        // The two data rows are opposites: the superuser has neither raeume nor infosschreiben and
        // a null standardangebot, the other user has both rights and the value 7.
        m_db->sql("insert into nutzer (benutzername, name, superuser, raeume, infosschreiben, tagesuebersichtlesen, "
                  "guidezaehler, herkunft, standardangebot, zugriffstatistikeingabe) "
                  "values ('chef', 'Clara Chef', ?, ?, ?, 1, 3, 'Nordflügel', ?, 0)",
                  {superuser, !superuser, !superuser, superuser ? QVariant() : QVariant(7)});
        Tabelle tabelle(&m_db->verbindung(), "nutzer");
        tabelle.open();
        // Called without a window, on a table opened after the insert so that it holds the row;
        // CHEF has to find chef.
        QVERIFY(Einmalanmeldung(tabelle, "CHEF"));
        const TKonfig &k = Globalkonfig;
        QCOMPARE(k.Benutzername, QString("chef"));
        QCOMPARE(k.vollstaendigerbenutzername, QString("Clara Chef"));
        QCOMPARE(k.superuser, superuser);
        // True in both data rows, but by different roads: once through the superuser flag, once
        // through the user's own column.
        QVERIFY(k.benutzerraeumelesen);
        QVERIFY(k.benutzerinfosschreiben);
        // No column grants these here, so they follow the superuser flag alone. They include
        // writing rooms and reading infos: raeume gives only the reading, infosschreiben only the
        // writing.
        for (const bool recht : {k.benutzerfuehrungenlesen, k.benutzerfuehrungenschreiben, k.benutzeraktivitaetenlesen,
                                 k.benutzeraktivitaetenschreiben, k.benutzertechniklesen, k.benutzertechnikschreiben,
                                 k.benutzerraeumeschreiben, k.benutzerinfoslesen, k.benutzergruppenverwlesen,
                                 k.benutzergruppenverwschreiben, k.benutzerkonfigschreiben,
                                 k.Benutzerstatistikeingabeoeffnen, k.benutzerverteilerlistengeneratoroeffnen})
            QCOMPARE(recht, superuser);
        QVERIFY(k.benutzerTagesuebersichtlesen);   // never combined with the superuser flag
        QCOMPARE(k.benutzerguidezaehler, 3);
        QCOMPARE(k.BenutzerHerkunft, QString("Nordflügel"));
        // A null standardangebot arrives as -1, a stored number as it is.
        QCOMPARE(k.BenutzerStandardAngebot, superuser ? -1 : 7);
    }

    // Runs last: it drops columns.
    void databaseWithoutAccessColumnsGivesTheAccess()
    {
        nutzer("meier");
        // The database is shared and init only empties rows, so a slot added after this one would
        // run without these columns.
        m_db->sql("alter table nutzer drop column zugriffstatistikeingabe");
        m_db->sql("alter table nutzer drop column zugriffverteilerlistengen");
        TAnmeldung fenster(nullptr, QStringLiteral("meier"));
        QVERIFY(Benutzerangemeldet);
        // Rules out the superuser flag as the source of the two rights checked next.
        QVERIFY(!Globalkonfig.superuser);
        QVERIFY(Globalkonfig.Benutzerstatistikeingabeoeffnen);
        QVERIFY(Globalkonfig.benutzerverteilerlistengeneratoroeffnen);
    }
};

QTEST_MAIN(TestAnmeldung)
#include "tst_anmeldung.moc"
