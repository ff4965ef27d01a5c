// Program start and main window: the connection test with its failure box,
// single sign-on, the launchers by rights and installation, the greeting,
// the clock line, the last user at exit and a whole start on both engines.

#include "TestDatenbank.h"
#include "SkriptAntwortgeber.h"
#include "app/Anmeldelogik.h"
#include "app/Anmeldungen.h"
#include "app/Hauptmenu.h"
#include "app/Programmstart.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "data/Datenbanken.h"
#include "data/Datenbankverbindungsdaten.h"
#include "data/IniDatei.h"
#include "data/Schemaversion.h"
#include "data/Tools.h"
#include "data/Verschluesselung.h"
#include "controls/Ribbon.h"
#include "resources/Kalender.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QToolButton>
#include <QDateEdit>
#include <QtTest>

// Builds the main window, or runs the whole program start, against a test database and checks what
// the user would see. A test first writes config.ini and a row in nutzer and puts up a
// SkriptAntwortgeber that answers windows and boxes; only then may it create THauptmenue, because
// the constructor already tests the connection and tries single sign-on. Tests that open further
// windows add a TDatenbank after it. Clock, settings, login flag and users table are shared by the
// tests, and init() resets them before each one. Failing starts are judged by exit status, the
// text of the one box and the global state left behind.
class TestHauptmenue : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;

    QString ini() const { return m_db->programmordner() + "/config.ini"; }

    // Writes the file anew from nothing. Without a path it goes to the folder of the shared
    // database; a test with a database of its own has to pass its path.
    void konfigSchreiben(const Verbindungsdaten &d, const QString &einrichtung = {}, QString pfad = {})
    {
        if (pfad.isEmpty())
            pfad = ini();
        // Without this, keys of the test before would survive: an "Einrichtung" of "Korvenhaus"
        // would still hold for a row that gives none.
        QFile::remove(pfad);
        IniDatei datei(pfad);
        datei.writeString("SQL", "Server", d.server);
        datei.writeString("SQL", "User", d.benutzer);
        datei.writeString("SQL", "Kennwort", EncryptText(d.kennwort, Installationsschluesselanlegen()));
        datei.writeString("SQL", "Provider", d.provider);
        datei.writeString("SQL", "Datenbankname", d.datenbank);
        // An empty value leaves the key out altogether, so that the start also runs with the entry
        // missing.
        if (!einrichtung.isEmpty())
            datei.writeString("global", "Einrichtung", einrichtung);
    }

    // Adds a user who may read tours, since fuehrungen is fixed at 1; a test of a user without
    // rights has to set it back to 0. A guide other than 0 makes the row a guide account.
    void nutzer(const QString &name, bool superuser, int guide = 0, bool tagesuebersicht = false)
    {
        m_db->sql("insert into nutzer (benutzername, name, superuser, guidezaehler, tagesuebersichtlesen, herkunft, "
                  "fuehrungen) values (?, ?, ?, ?, ?, 'Nordflügel', 1)",
                  {name, "Erika Muster", superuser, guide, tagesuebersicht});
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
    }

    // Qt Test calls this before each test function and again before each row of its data.
    void init()
    {
        // Leaves the table empty, so that a test adding one user may read or update nutzer without
        // a where clause.
        m_db->leeren({"nutzer"});
        setzeUhr({});
        // Rights and settings taken over by an earlier login would otherwise still count in the
        // next test.
        Globalkonfig = TKonfig();
        Benutzerangemeldet = false;
    }

    void qtsOwnDialogsSpeakGerman()
    {
        // Has to come before the button box, whose standard buttons take their texts from the
        // loaded translation.
        QVERIFY(QtTexteDeutschLaden(*qApp));
        QDialogButtonBox knoepfe(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
        QCOMPARE(knoepfe.button(QDialogButtonBox::Cancel)->text(), QString("Abbrechen"));
        QCOMPARE(knoepfe.button(QDialogButtonBox::Open)->text(), QString("Öffnen"));
    }

    void withoutConfigTheConnectionWindowOpensAndTheStartEnds()
    {
        // Other tests leave a config.ini in the same folder, and the order of the tests must not
        // matter.
        QFile::remove(ini());
        SkriptAntwortgeber seam;
        // The handler is found by the class name of the window, which is what makes the
        // static_cast below correct. It goes through the window's own cancel command before it
        // closes the window.
        seam.fenster["TDatenbankverbindungsdaten"] = [](QDialog &f) {
            static_cast<TDatenbankverbindungsdaten &>(f).Button4Click();   // "&Abbrechen"
            return int(QDialog::Rejected);
        };
        THauptmenue h;
        QVERIFY(h.beendet());
        // Twice without a config.ini, but only once in the next test, where the file exists and
        // the server cannot be reached. Both cases end with a single box.
        QCOMPARE(seam.gezeigteFenster, QStringList({"TDatenbankverbindungsdaten", "TDatenbankverbindungsdaten"}));
        QCOMPARE(seam.texte().size(), 1);
        const QString text = seam.texte().first();
        QVERIFY2(text.startsWith("Verbindung zum Datenbankserver fehlgeschlagen.\nKeine Verbindung zur Datenbank."),
                 qPrintable(text));
        // With nothing configured the server stays empty, while the user name falls back to root.
        QVERIFY(text.endsWith("\nServer:\nSQL-User:root\nProgramm wird beendet."));
        QVERIFY(!Benutzerangemeldet);
    }

    void unreachableServersEndTheStart_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("grund");
        // Port 1 on the machine itself: the row needs neither a name lookup nor a network.
        QTest::newRow("kein Server lauscht") << "MySQL" << "127.0.0.1:1" << "Keine Verbindung zur Datenbank.";
        QTest::newRow("unbekannter Typ") << "Informix" << "db01" << "Der Datenbanktyp \"Informix\" ist unbekannt.";
        // Only the beginning of the reason is given, as the check uses startsWith(). The row needs
        // a Qt without the Oracle driver.
        QTest::newRow("Treiber fehlt") << "Oracle" << "db01" << "Für den Datenbanktyp \"Oracle\"";
    }

    void unreachableServersEndTheStart()
    {
        QFETCH(QString, provider);
        QFETCH(QString, server);
        QFETCH(QString, grund);
        konfigSchreiben({provider, server, "velmor", "geheim", "velmor"});
        // No answer is scripted for the connection window, so the seam closes it by its default
        // and the start goes on to its end.
        SkriptAntwortgeber seam;
        THauptmenue h;
        QVERIFY(h.beendet());
        QCOMPARE(seam.texte().size(), 1);
        // The box names the reason between the first line and the server.
        const QString text = seam.texte().first();
        // For "Informix" the text has to begin with the failure line, then a line break, then "Der
        // Datenbanktyp "Informix" ist unbekannt."; further down follows "Server:db01" on a line of
        // its own.
        QVERIFY2(text.startsWith("Verbindung zum Datenbankserver fehlgeschlagen.\n" + grund), qPrintable(text));
        QVERIFY2(text.contains("\nServer:" + server + "\n"), qPrintable(text));
        QCOMPARE(seam.gezeigteFenster, QStringList({"TDatenbankverbindungsdaten"}));
    }

    void launchersFollowRightsAndInstallation_data()
    {
        QTest::addColumn<bool>("superuser");
        QTest::addColumn<int>("guide");
        QTest::addColumn<bool>("tagesuebersicht");
        QTest::addColumn<QString>("einrichtung");
        QTest::addColumn<bool>("dbSichtbar");
        QTest::addColumn<bool>("userSichtbar");
        QTest::addColumn<bool>("gruppenSichtbar");
        QTest::addColumn<QString>("guideText");
        QTest::newRow("Superuser") << true << 0 << false << "" << true << true << true << "&Guides";
        // The guide account outweighs the superuser here: with guide 4 the users button is gone,
        // while the database button stays.
        QTest::newRow("Superuser mit Guidekonto") << true << 4 << false << "" << true << false << true << "&Guides";
        QTest::newRow("Guidekonto") << false << 4 << false << "" << false << false << true << "&Guides";
        QTest::newRow("Tagesübersicht") << false << 0 << true << "" << false << true << true << "&Guides";
        QTest::newRow("Korvenhaus") << false << 0 << false << "Korvenhaus" << false << true << false << "&Guides";
        // The first "&" marks the shortcut letter and "&&" shows as one "&". text() returns the
        // string unchanged, so the expected value carries both forms.
        QTest::newRow("Ravenlund") << false << 0 << false << "Ravenlund" << false << true << true
                                   << "&Guides && Referenten";
    }

    void launchersFollowRightsAndInstallation()
    {
        QFETCH(bool, superuser);
        QFETCH(int, guide);
        QFETCH(bool, tagesuebersicht);
        QFETCH(QString, einrichtung);
        QFETCH(bool, dbSichtbar);
        QFETCH(bool, userSichtbar);
        QFETCH(bool, gruppenSichtbar);
        QFETCH(QString, guideText);
        konfigSchreiben(m_db->daten(), einrichtung);
        // The row bears the name of whoever runs the test, because single sign-on looks up the
        // user of the operating system.
        nutzer(Windowsnutzername(), superuser, guide, tagesuebersicht);
        SkriptAntwortgeber seam;
        THauptmenue h;
        QVERIFY(!h.beendet());
        QVERIFY(Benutzerangemeldet);                                  // single sign-on, no window
        QVERIFY(!seam.gezeigteFenster.contains("TAnmeldung"));
        // The window is not shown in this test, so isVisible() would be false for every button;
        // isVisibleTo() tells whether the button would appear if the window did.
        QCOMPARE(h.DBButton->isVisibleTo(&h), dbSichtbar);
        QCOMPARE(h.UserButton->isVisibleTo(&h), userSichtbar);
        QCOMPARE(h.GruppenButton->isVisibleTo(&h), gruppenSichtbar);
        QCOMPARE(h.GruppenButton->text(), QString("&Adressen"));
        QCOMPARE(h.Guidebutton->text(), guideText);
        QCOMPARE(h.Label2->text(), QString("Erika Muster, Nordflügel"));
        // Only the beginning is compared, which leaves the date after "vom" open.
        QVERIFY(h.versionslabel->text().startsWith("Version 1.0.0 vom "));
        QVERIFY(h.KennwortButton->isEnabled());
        QVERIFY(h.TagesButton->isEnabled());   // the calendar for every user
        // The settings need their right (never from a guide account), and the
        // disabled image button looks disabled: its image is much fainter.
        QCOMPARE(h.KonfigButton->isEnabled(), superuser && guide == 0);
        // Adds up the opacity of the pixels as a measure of how strong the image looks. A fully
        // opaque image of 32 by 32 pixels gives 32 * 32 * 255 = 261120, an invisible one 0.
        const auto deckung = [&h](QIcon::Mode art) {
            const QImage bild = h.KonfigButton->icon().pixmap(32, art).toImage();
            qint64 summe = 0;
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    summe += qAlpha(bild.pixel(x, y));
            return summe;
        };
        // The disabled image must have less than half the opacity. As the comparison is strict, it
        // also fails when both images are empty: 0 < 0 is false.
        QVERIFY(deckung(QIcon::Disabled) * 2 < deckung(QIcon::Normal));
    }

    void launchersOpenTheirWindows()
    {
        konfigSchreiben(m_db->daten());
        nutzer(Windowsnutzername(), true);
        SkriptAntwortgeber seam;
        THauptmenue h;
        // Created after the main window and therefore destroyed before it.
        TDatenbank modul;
        // The window must really be shown, or the checks for hiding and coming back would see it
        // invisible throughout.
        h.show();
        bool versteckt = false;
        // Only a handler runs while the launched window is open, so the state of the main window
        // in that moment has to be noted here and checked later.
        seam.fenster["TBenutzer"] = [&](QDialog &) {
            versteckt = !h.isVisible();
            return int(QDialog::Accepted);
        };
        // click() does nothing on a disabled button; checking first tells a missing right from a
        // window that failed to open.
        QVERIFY(h.UserButton->isEnabled());
        h.UserButton->click();
        h.KennwortButton->click();
        QVERIFY(h.DBButton->isEnabled());
        h.DBButton->click();
        // The comparison covers the order as well, and any additional window would break it.
        QCOMPARE(seam.gezeigteFenster, QStringList({"TBenutzer", "TKennwortaendern", "TDatenbankabfrage"}));
        QVERIFY(versteckt);          // the user window hides the main window meanwhile
        QVERIFY(h.isVisible());      // and gives it back
        QVERIFY(h.ThemenButton->isEnabled());
        h.ThemenButton->click();
        QCOMPARE(seam.gezeigteFenster.last(), QStringLiteral("TThemenliste"));
        QVERIFY(h.isVisible());      // the topics window leaves the main window shown
        // the calendar in the day view at today, the main window staying
        bool tagesansicht = false;
        seam.fenster["TTagesuebersicht"] = [&](QDialog &d) {
            auto &k = static_cast<TTagesuebersicht &>(d);
            // Read inside the handler, while the calendar is still open; the checks after the
            // click see only the noted result.
            tagesansicht = k.ansicht() == Planeransicht::Tag && k.Dateedit1->date() == Heute() && h.isVisible();
            return int(QDialog::Accepted);
        };
        h.TagesButton->click();
        QCOMPARE(seam.gezeigteFenster.last(), QStringLiteral("TTagesuebersicht"));
        QVERIFY(tagesansicht);
        QVERIFY(h.RaumplanungButton->isEnabled());
        h.RaumplanungButton->click();
        QCOMPARE(seam.gezeigteFenster.last(), QStringLiteral("TRaumplanung"));
        bool ohneHauptfenster = false;
        seam.fenster["TGuidelist"] = [&](QDialog &) {
            ohneHauptfenster = !h.isVisible();
            return int(QDialog::Rejected);
        };
        QVERIFY(h.Guidebutton->isEnabled());
        h.Guidebutton->click();
        QCOMPARE(seam.gezeigteFenster.last(), QStringLiteral("TGuidelist"));
        QVERIFY(ohneHauptfenster);   // the guide list hides the main window meanwhile
        QVERIFY(h.isVisible());
    }

    // The launchers of the guides, the rooms and the room bookings: enabled
    // by rights, nothing while the hourglass is up, the main window hidden
    // while their window is open and shown again, also when it fails.
    void roomAndGuideLaunchers_data()
    {
        // The rows name the buttons by text because the main window does not exist yet when the
        // data is built.
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("fenster");
        QTest::newRow("&Guides") << "Guidebutton" << "TGuidelist";
        QTest::newRow("&Räume") << "RaeumeButton" << "Traeume";
        QTest::newRow("R&aumbelegungen") << "RaumplanungButton" << "TRaumplanung";
    }
    void roomAndGuideLaunchers()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, fenster);
        konfigSchreiben(m_db->daten());
        nutzer(Windowsnutzername(), true);
        SkriptAntwortgeber seam;
        THauptmenue h;
        TDatenbank modul;
        h.show();
        // Turns the name from the row into the button of this window. A new row needs an entry
        // here too, since value() gives nullptr for an unknown name.
        const QHash<QString, QPushButton *> knoepfe{
            {"Guidebutton", h.Guidebutton}, {"RaeumeButton", h.RaeumeButton}, {"RaumplanungButton", h.RaumplanungButton}};
        QPushButton *k = knoepfe.value(knopf);
        QVERIFY(!Befehlinvorbereitung(k));
        QVERIFY(k->isEnabled());
        bool versteckt = false;
        seam.fenster[fenster] = [&](QDialog &) {
            versteckt = !h.isVisible();
            return int(QDialog::Rejected);
        };
        k->click();
        QCOMPARE(seam.gezeigteFenster, QStringList{fenster});
        QVERIFY(versteckt);
        QVERIFY(h.isVisible());
        // Replaces the handler by one that fails while the window is open. The error has to come
        // out of click() unswallowed, and the main window has to be back all the same.
        seam.fenster[fenster] = [](QDialog &) -> int { throw Datenbankfehler("weg"); };
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, k->click());
        // The failed opening counts as well: one window from the first click and one from the
        // click that threw.
        QCOMPARE(seam.gezeigteFenster.size(), 2);
        QVERIFY(h.isVisible());
        // The override cursor belongs to the whole application. It is taken back before the next
        // check, because a failed check leaves the function and the hourglass would stay up for
        // later tests.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        k->click();
        QApplication::restoreOverrideCursor();
        // Still 2, so the click under the hourglass opened nothing.
        QCOMPARE(seam.gezeigteFenster.size(), 2);
    }

    void roomAndGuideLaunchersByRights_data()
    {
        QTest::addColumn<QString>("rechte");   // rights columns set to 1
        QTest::addColumn<bool>("guides");
        QTest::addColumn<bool>("raeume");
        QTest::addColumn<bool>("raumbelegungen");
        QTest::newRow("keine") << "" << false << false << false;
        // Reading rooms opens only the bookings; the list of rooms itself needs the right to
        // write, as the next row shows.
        QTest::newRow("Räume lesen") << "raeume" << false << false << true;
        QTest::newRow("Räume schreiben") << "raeumeschreiben" << false << true << true;
        // For the guides either right on tours is enough, to read or to write.
        QTest::newRow("Führungen lesen") << "fuehrungen" << true << false << false;
        QTest::newRow("Führungen schreiben") << "fuehrungenschreiben" << true << false << false;
        QTest::newRow("Superuser") << "superuser" << true << true << true;
    }
    void roomAndGuideLaunchersByRights()
    {
        QFETCH(QString, rechte);
        QFETCH(bool, guides);
        QFETCH(bool, raeume);
        QFETCH(bool, raumbelegungen);
        konfigSchreiben(m_db->daten());
        nutzer(Windowsnutzername(), false);
        // nutzer() grants the reading of tours, which would enable the guides button even in the
        // row "keine".
        m_db->sql("update nutzer set fuehrungen = 0");
        // A column name cannot be bound as a value, so it is put into the statement as text.
        // SkipEmptyParts turns the empty string of "keine" into no update at all.
        for (const QString &recht : rechte.split(',', Qt::SkipEmptyParts))
            m_db->sql(QString("update nutzer set %1 = 1").arg(recht));
        SkriptAntwortgeber seam;
        THauptmenue h;
        QCOMPARE(h.Guidebutton->isEnabled(), guides);
        QCOMPARE(h.RaeumeButton->isEnabled(), raeume);
        QCOMPARE(h.RaumplanungButton->isEnabled(), raumbelegungen);
    }

    void activitiesAndInfoBoardByRights_data()
    {
        QTest::addColumn<QString>("rechte");   // rights columns set to 1
        QTest::addColumn<bool>("aktivitaeten");
        QTest::addColumn<bool>("infos");
        QTest::newRow("keine") << "" << false << false;
        QTest::newRow("lesen") << "aktivitaeten,infos" << true << true;
        QTest::newRow("schreiben") << "aktivitaetenschreiben,infosschreiben" << true << true;
        QTest::newRow("nur Infos") << "infos" << false << true;
        QTest::newRow("Superuser") << "superuser" << true << true;
    }
    void activitiesAndInfoBoardByRights()
    {
        QFETCH(QString, rechte);
        QFETCH(bool, aktivitaeten);
        QFETCH(bool, infos);
        konfigSchreiben(m_db->daten());
        nutzer(Windowsnutzername(), false);
        // Here the right to tours from nutzer() may stay: the row "keine" shows that it enables
        // neither of the two buttons.
        for (const QString &recht : rechte.split(',', Qt::SkipEmptyParts))
            m_db->sql(QString("update nutzer set %1 = 1").arg(recht));
        SkriptAntwortgeber seam;
        THauptmenue h;
        TDatenbank modul;
        h.show();
        QCOMPARE(h.AktivitaetenButton->text(), QStringLiteral("&Div. Aktivitäten"));
        QCOMPARE(h.InfoforumButton->text(), QStringLiteral("&Info-Forum"));
        QCOMPARE(h.AktivitaetenButton->isEnabled(), aktivitaeten);
        QCOMPARE(h.InfoforumButton->isEnabled(), infos);
        // The rows "keine" and "nur Infos" end here; the clicks below need both buttons enabled.
        if (!aktivitaeten || !infos)
            return;
        bool gezeigt = false;
        // The star serves windows without a handler of their own, so one function answers both
        // launchers.
        seam.fenster["*"] = [&](QDialog &) {
            gezeigt = h.isVisible();
            return int(QDialog::Accepted);
        };
        h.AktivitaetenButton->click();
        QVERIFY(gezeigt);   // the main window stays shown
        h.InfoforumButton->click();
        QCOMPARE(seam.gezeigteFenster, QStringList({"Taktivitaetsplanung", "TInfoforum"}));
        // nothing opens while the hourglass is up
        QApplication::setOverrideCursor(Qt::WaitCursor);
        h.AktivitaetenButton->click();
        h.InfoforumButton->click();
        QApplication::restoreOverrideCursor();
        QCOMPARE(seam.gezeigteFenster.size(), 2);
    }

    void greetingOnceOnTheNineteenthAndClockLine()
    {
        konfigSchreiben(m_db->daten());
        nutzer(Windowsnutzername(), false);
        SkriptAntwortgeber seam;
        THauptmenue h;
        // Set after the window is built: the greeting is decided at activation, not in the
        // constructor.
        setzeUhr(QDateTime(QDate(2026, 12, 19), QTime(9, 5, 7)));
        h.FormActivate();
        // The second activation on the same day must not greet again, hence the count of 1.
        h.FormActivate();
        QCOMPARE(seam.gezeigteFenster.count("TWeihnacht"), 1);
        h.Timer1Timer();
        // Day, month and time have two digits each: 9:05:07 becomes "09:05:07".
        QCOMPARE(h.Label1->text(), QString("Sa., 19.12.2026 | 09:05:07"));
        setzeUhr(QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
        // A new window, because the first has already greeted and would stay silent on any date.
        // The count of 1 therefore shows that the 18th brings no greeting.
        THauptmenue h2;
        h2.FormActivate();
        QCOMPARE(seam.gezeigteFenster.count("TWeihnacht"), 1);
    }

    // The reminder symbol blinks its image and keeps its place: the symbols
    // to its right do not jump; without reminders it shows its image.
    void blinkingSymbolKeepsItsPlace()
    {
        konfigSchreiben(m_db->daten());
        nutzer(Windowsnutzername(), true);
        SkriptAntwortgeber seam;
        THauptmenue h;
        TDatenbank modul;
        Benutzerangemeldet = true;
        h.show();
        // True when no pixel of the symbol has any opacity; an icon without an image has no pixels
        // and counts as empty too.
        const auto leer = [&h] {
            const QImage bild = h.ErButton->icon().pixmap(h.ErButton->iconSize()).toImage();
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    if (qAlpha(bild.pixel(x, y)) != 0)
                        return false;
            return true;
        };
        QVERIFY(!leer());
        // The place before the first tick is the measure; a button that hid itself instead of its
        // image would let this neighbour move.
        const QRect platz = h.KennwortButton->geometry();
        QList<bool> bilder;
        for (int sekunde = 0; sekunde < 3; ++sekunde) {
            h.erinnerungsanzahl = 1;   // the window's activation reads the reminders afresh
            h.Timer1Timer();
            // Lets a pending new layout take effect, so that a jump would already show in the
            // geometry compared below.
            QCoreApplication::processEvents();
            QVERIFY(h.ErButton->isVisible());
            QCOMPARE(h.KennwortButton->geometry(), platz);
            bilder << leer();
        }
        // The first tick blanks the image, the second brings it back and the third blanks it
        // again.
        QCOMPARE(bilder, (QList<bool>{true, false, true}));
        h.erinnerungsanzahl = 0;
        h.Timer1Timer();
        QVERIFY(!leer());
    }

    void lastUserWrittenAtExit()
    {
        konfigSchreiben(m_db->daten());
        nutzer(Windowsnutzername(), false);
        SkriptAntwortgeber seam;
        {
            THauptmenue h;
            // The last user is written by the time the window is closed and destroyed, so the file
            // is read only after the block.
            h.close();
        }
        QCOMPARE(IniDatei(ini()).readString("user", "lastuser"), Windowsnutzername());
    }

    void wholeStartOpensTheDataModuleAndLogsOutAtTheEnd()
    {
        konfigSchreiben(m_db->daten());
        nutzer(Windowsnutzername(), true);
        SkriptAntwortgeber seam;
        // Runs from the connection test to the logout, and 0 is the status of a start that ended
        // in order.
        QCOMPARE(Programmstart(*qApp, true), 0);
        QVERIFY(seam.texte().isEmpty());
        QCOMPARE(datenbank, nullptr);   // freed at the end
        QCOMPARE(m_db->verbindung().einzelwert("select count(*) from bundeslaender").toInt(), 16);
        // The login sets the mark and the end has to clear it; the table holds just the one user
        // added above.
        QCOMPARE(m_db->verbindung().einzelwert("select angemeldet from nutzer").toInt(), 0);
    }

    // A start that cannot go on says why and ends in order, the user no
    // longer marked as logged in.
    void startFailuresNameTheReason_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("grund");
        // Damaging or removing a file makes sense only where the database is a file, so these rows
        // are skipped on MySQL.
        QTest::addColumn<bool>("nurSqlite");
        QTest::newRow("missing table") << "tabelle" << "Die Tabelle \"guidezeiten\" ist in der Datenbank nicht vorhanden."
                                       << false;
        QTest::newRow("missing users table") << "nutzer" << "Die Tabelle \"nutzer\" ist in der Datenbank nicht vorhanden."
                                             << false;
        QTest::newRow("damaged file") << "kaputt" << "Die Datenbankdatei ist beschädigt" << true;
        // The text stops at the opening quotation mark, because the path that follows differs from
        // run to run.
        QTest::newRow("missing file") << "fehlt" << "Die Datenbankdatei \"" << true;
    }

    void startFailuresNameTheReason()
    {
        QFETCH(QString, fall);
        QFETCH(QString, grund);
        QFETCH(bool, nurSqlite);
        if (nurSqlite && m_db->engine() != Engine::SQLite)
            QSKIP("SQLite only");
        // The results are carried out of the block, so that the second database is gone and the
        // program folder set back before they are checked.
        int ergebnis = -1;
        QStringList texte;
        bool angemeldetGeblieben = true;
        {
            // A database of its own, since the cases drop its tables or ruin its file; the shared
            // one stays whole for the other tests.
            TestDatenbank zweite;
            QVERIFY(zweite.bereit());
            const QString pfad = zweite.programmordner() + "/config.ini";
            // The path is given because ini() would point to the folder of the shared database.
            konfigSchreiben(zweite.daten(), {}, pfad);
            zweite.sql("insert into nutzer (benutzername, name, superuser) values (?, 'Erika Muster', 1)",
                       {Windowsnutzername()});
            const QString datei = zweite.programmordner() + "/" + zweite.daten().datenbank;
            if (fall == u"tabelle")
                zweite.sql("drop table guidezeiten");
            else if (fall == u"nutzer")
                zweite.sql("drop table nutzer");
            // Closes the test's own connection before the file is overwritten or removed, and
            // leaves the start to open its own.
            zweite.verbindung().trennen();
            if (fall == u"kaputt") {
                QFile f(datei);
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                // Closed at the end of this branch, so the bytes are on disk before the start
                // opens the file.
                f.write(QByteArray(4096, 'x'));
            } else if (fall == u"fehlt") {
                QVERIFY(QFile::remove(datei));
            }
            SkriptAntwortgeber seam;
            ergebnis = Programmstart(*qApp, true);
            texte = seam.texte();
            // Only this case still has a readable users table. In the others the table or the
            // whole file is lost, so the flag is simply set to false for the check below.
            if (fall == u"tabelle") {
                QVERIFY(zweite.verbindung().verbinden(zweite.daten()));
                angemeldetGeblieben = zweite.verbindung().einzelwert("select angemeldet from nutzer").toBool();
            } else {
                angemeldetGeblieben = false;
            }
        }
        // Later tests look for config.ini in the folder of the shared database. This stands before
        // the checks, as a failed one would leave the function without it.
        setzeProgrammpfad(m_db->programmordner());
        QCOMPARE(ergebnis, 1);
        QCOMPARE(texte.size(), 1);
        // The line break in front makes sure that the reason starts a line of its own.
        QVERIFY2(texte.at(0).contains("\n" + grund), qPrintable(texte.at(0)));
        QVERIFY(texte.at(0).endsWith("Programm wird beendet."));
        QVERIFY(!angemeldetGeblieben);
        QVERIFY(!Benutzerangemeldet);
        QCOMPARE(datenbank, nullptr);
    }

    // A database of another schema version is refused before anybody logs
    // in: one box naming the versions, exit status 1, nothing written.
    void otherSchemaVersionsEndTheStartUnwritten_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("text");
        // The 4 is written out here, while the code below uses the constant Schemaversion: when
        // the version rises, this row and the next have to follow.
        QTest::newRow("older") << "aelter" << "Schemaversion 0, dieses Programm braucht die Version 4";
        QTest::newRow("no version") << "ohne" << "Schemaversion 0, dieses Programm braucht die Version 4";
        QTest::newRow("newer") << "neuer" << "Die Datenbank ist neuer als dieses Programm";
    }
    void otherSchemaVersionsEndTheStartUnwritten()
    {
        QFETCH(QString, fall);
        QFETCH(QString, text);
        konfigSchreiben(m_db->daten());
        nutzer(Windowsnutzername(), true);
        const bool mysql = m_db->engine() == Engine::MySQL;
        const auto setzen = [&](int version) {
            if (mysql)
                m_db->sql("replace into velmor_schemaversion (id, version) values (1, ?)", {version});
            else
                m_db->sql(QString("pragma user_version = %1").arg(version));
        };
        // Every column of the users table plus the version, as text: a login mark or a silent
        // upgrade would show as a difference.
        const auto stand = [&] {
            QStringList werte;
            QSqlQuery q = m_db->verbindung().ausfuehren("select * from nutzer");
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    werte << q.value(i).toString();
            QSqlDatabase db = m_db->verbindung().datenbank();
            return werte << QString::number(Schemaversionlesen(db, nullptr));
        };
        // With version 4 "neuer" means 5. SQLite has no table to drop, so there "ohne" runs like
        // "aelter" with 0, the value of a user_version that was never set.
        if (fall == u"neuer")
            setzen(Schemaversion + 1);
        else if (fall == u"ohne" && mysql)
            m_db->sql("drop table velmor_schemaversion");
        else
            setzen(0);
        // Taken after the version was changed, so that only what the start itself writes can make
        // a difference.
        const QStringList vorher = stand();

        SkriptAntwortgeber seam;
        const int ergebnis = Programmstart(*qApp, true);
        const QStringList texte = seam.texte();
        const QStringList nachher = stand();
        // Puts the database right again before the first check, because a failed check would leave
        // the wrong version to the next tests. The table comes back empty and setzen() fills in
        // its row.
        if (fall == u"ohne" && mysql)
            m_db->sql("create table velmor_schemaversion (id int not null primary key, version int not null)");
        setzen(Schemaversion);

        QCOMPARE(ergebnis, 1);
        QCOMPARE(texte.size(), 1);
        QVERIFY2(texte.at(0).contains(text), qPrintable(texte.at(0)));
        // The upgrade command is offered only for an older database; it must not appear when the
        // program is the older one.
        QCOMPARE(texte.at(0).contains("velmor-setup --upgrade"), fall != u"neuer");
        QVERIFY(texte.at(0).endsWith("Programm wird beendet."));
        QVERIFY(seam.gezeigteFenster.isEmpty());   // neither login nor connection window
        QVERIFY(!Benutzerangemeldet);
        QCOMPARE(datenbank, nullptr);
        QCOMPARE(nachher, vorher);
    }

    void failedLoginEndsWithoutDataModule()
    {
        konfigSchreiben(m_db->daten());
        // A user with another name, so that single sign-on finds nobody and the login window has
        // to open.
        nutzer("jemand-anders", true);
        SkriptAntwortgeber seam;
        QString hinweis;
        seam.fenster["TAnmeldung"] = [&hinweis](QDialog &d) {
            hinweis = static_cast<TAnmeldung &>(d).Label8->text();
            return int(QDialog::Rejected);
        };
        // Giving up at the login is no failure: the status is 0, not 1 as for a missing table or a
        // wrong version.
        QCOMPARE(Programmstart(*qApp, true), 0);
        QCOMPARE(seam.gezeigteFenster, QStringList({"TAnmeldung"}));
        // The window says why single sign-on did not log in.
        QCOMPARE(hinweis, "Benutzername " + Einmalanmeldename(Windowsnutzername())
                              + " nicht gefunden. Bitte melden Sie sich manuell an.");
        QVERIFY(!Benutzerangemeldet);
    }
};

QTEST_MAIN(TestHauptmenue)
#include "tst_hauptmenue.moc"
