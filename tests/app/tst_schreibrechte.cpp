// Writing commands × the demo office's three users: the administrator (a
// superuser), "mbecker" (writes tours and addresses, reads rooms) and
// "tkrause" (reads tours and addresses, writes rooms). A command given
// without its module's write right leaves the rows of the table it writes
// as they were; with the right it writes. On both engines, offscreen, each
// user logged in as the login does it.

#include "Fuehrungsfensterantwort.h"
#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "addresses/Gruppenkonfiguration.h"
#include "addresses/Gruppenliste2.h"
#include "addresses/Gruppenstammdaten2.h"
#include "addresses/Verteilerlistengenerator.h"
#include "app/Anmeldelogik.h"
#include "common/Uhr.h"
#include "controls/Planer.h"
#include "common/Umgebung.h"
#include "data/Datenbanken.h"
#include "data/Tabelle.h"
#include "data/Tools.h"
#include "resources/Raeume.h"
#include "setup/Demodaten.h"
#include "tours/Fuehrung.h"
#include "tours/Fuehrungsliste.h"
#include "tours/Fuehrungsverwaltung.h"
#include "tours/TPlanung.h"
#include "tours/Terminserie.h"
#include "tours/Themenliste.h"

#include <QAction>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

// Logs each demo user in and checks every writing command twice over: by the state of its control,
// where that is tested, and by the rows in the database. writingCommands() picks a branch by the
// command's prefix, drives the window and compares the table before and after.
// readOnlyLooksReadOnly() checks the look of the text fields and the mail command. All rows share
// one database and one data module, set up once, so what an earlier row wrote is still there for
// the later ones. Dialogs are answered by scripts stored in the SkriptAntwortgeber before the
// command runs.
class TestSchreibrechte : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db and therefore destroyed before it; cleanupTestCase() keeps the same
    // order.
    std::unique_ptr<TDatenbank> m_modul;
    // The demo data, the program clock and the queried periods all start from this day, so the
    // tests find the same tours on whatever day they run.
    const QDate m_heute{2026, 3, 11};

    // Reads one value over the test's own connection and not through a window's dataset, so the
    // comparisons see what the database holds. An empty result becomes 0 through toInt(), which
    // the callers use as "nothing found".
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }

    // Switches the user without a new data module: the user table is reread, positioned on the
    // name, and the current record is taken over as the logged-in user. Windows must be created
    // after this call.
    void anmelden(const QString &benutzer)
    {
        Tabelle *nutzer = datenbank->Nutzer->geoeffnet();
        nutzer->refresh();
        QVERIFY2(Nutzersuchen(*nutzer, benutzer), qPrintable(benutzer));
        Benutzerdatenuebernehmen(*nutzer);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        // The clock is set before the demo data and the data module are created, so both start out
        // under the fixed time.
        setzeUhr(QDateTime(m_heute, QTime(9, 0)));
        QString fehler;
        QSqlDatabase db = m_db->verbindung().datenbank();
        QVERIFY2(Demodatenanlegen(db, m_heute, "Verwaltung", &fehler), qPrintable(fehler));
        m_modul = m_db->anmelden();
    }

    void cleanupTestCase()
    {
        // The module goes first, while the clock and program path it was created under still
        // apply.
        m_modul.reset();
        setzeUhr({});
        setzeProgrammpfad({});
    }

    void writingCommands_data()
    {
        QTest::addColumn<QString>("benutzer");
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<bool>("darf");
        const QStringList befehle{"Führung: Serie eintragen", "Adressliste: als Bildungsdatensatz markieren",
                                  "Räume: neuer Raum", "Themen: hinzufügen", "Kategorien: neue Hauptkategorie",
                                  "Verteilerlisten: speichern", "Führungsliste: splitten", "Führungsliste: kopieren",
                                  "Planung: Führung ziehen"};
        // Per user: may the user give each command?
        const QList<std::pair<QString, QList<bool>>> benutzer{{"Verwaltung", {true, true, true, true, true, true, true, true, true}},
                                                              {"mbecker", {true, true, false, true, true, true, true, true, true}},
                                                              {"tkrause", {false, false, true, false, false, false, false, false, false}}};
        // Crosses 3 users with 9 commands into 27 rows. The rights are matched by position: for
        // "tkrause" only index 2, "Räume: neuer Raum", is true. A new command therefore needs a
        // further value at the same place in each of the three lists, or at(i) runs past the end.
        for (const auto &[name, darf] : benutzer)
            for (int i = 0; i < befehle.size(); ++i)
                QTest::newRow(qPrintable(name + ", " + befehle.at(i))) << name << befehle.at(i) << darf.at(i);
    }

    void writingCommands()
    {
        QFETCH(QString, benutzer);
        QFETCH(QString, befehl);
        QFETCH(bool, darf);
        anmelden(benutzer);
        SkriptAntwortgeber seam;
        QString zaehlung;
        // The colon matters: "Führungsliste: splitten" also begins with "Führung" and would end up
        // in this branch without it.
        if (befehl.startsWith("Führung:")) {
            zaehlung = "select count(*) from fuehrungen";
            // A tour no series was entered from yet.
            const int tour = wert("select min(zaehler) from fuehrungen where sab is null").toInt();
            // The reply is stored under the dialog's class name, and the cast relies on that name
            // fitting the type. It has to be in place before the series command opens the dialog.
            seam.fenster["TTerminserie"] = [](QDialog &d) {
                static_cast<TTerminserie &>(d).Button1->click();
                return int(QDialog::Accepted);
            };
            const int vorher = wert(zaehlung).toInt();
            seam.antworten = {true};
            // Only registers what to do with the tour window; the lambda runs once
            // Fuehrungsfensteroeffnen() opens it. Swapping the two calls would leave the window
            // without its answer.
            Fuehrungsfensterbeantworten(seam, [](TFuehrungen &f) {
                f.Seriebutton->click();
                f.Serieeintragen();   // the same command when the button is disabled
            });
            Fuehrungsfensteroeffnen(tour);
            // Only growth is checked, not a number: a series may add several tours, and the
            // command is given twice above.
            QCOMPARE(wert(zaehlung).toInt() > vorher, darf);
        } else if (befehl.startsWith("Adressliste")) {
            // Takes the mark off every group, so the count below is exactly 1 or 0. Without it the
            // group marked by "Verwaltung" would still count in the run of "tkrause".
            m_db->sql("update gruppen set webimport = ?", {false});
            zaehlung = "select count(*) from gruppen where webimport = ?";
            TGruppenlisten2 liste;
            QCOMPARE(liste.bildungMarkieren->isEnabled(), darf);
            // A road past the disabled entry meets the same check.
            liste.bildungMarkieren->setEnabled(true);
            liste.bildungMarkieren->trigger();
            QCOMPARE(wert(zaehlung, {true}).toInt(), darf ? 1 : 0);
        } else if (befehl.startsWith("Führungsliste")) {
            zaehlung = "select count(*) from fuehrungen";
            const int vorher = wert(zaehlung).toInt();
            // A tour of the listed period with enough guests to split.
            const int tour = wert("select max(zaehler) from fuehrungen where teilnehmerzahl >= 4 and von >= ? and von < ?",
                                  {m_heute.startOfDay(), m_heute.addDays(60).startOfDay()})
                                 .toInt();
            // Without a matching tour max() yields null and toInt() 0, so this stops the test
            // before it works on a tour that does not exist.
            QVERIFY(tour > 0);
            TFuehrungsliste liste;
            // The list must cover the period the tour was chosen from, 11 March to 10 May 2026;
            // otherwise locate() below could not find it.
            liste.Zeitraum->setCurrentIndex(0);
            liste.Dateedit1->setDate(m_heute);
            liste.Dateedit2->setDate(m_heute.addDays(60));
            liste.sqlausfuehren = true;
            liste.aktualisieren();
            // splitten() and kopieren() take no argument; the tour is chosen by positioning the
            // shared dataset on it.
            QVERIFY(datenbank->SQLFuehrungen->locate("zaehler", tour));
            // Splits off with the value 2, which the minimum of 4 guests in the query leaves room
            // for. The widgets are found by object name, and findChild() returns null once one is
            // renamed. Copying does not need this reply.
            seam.fenster["TSplitten"] = [](QDialog &d) {
                d.findChild<QSpinBox *>("SpinEdit1")->setValue(2);
                d.findChild<QPushButton *>("SplittenButton")->click();
                return int(QDialog::Accepted);
            };
            if (befehl.endsWith("splitten"))
                liste.splitten();
            else
                liste.kopieren();
            QCOMPARE(wert(zaehlung).toInt() > vorher, darf);
        } else if (befehl.startsWith("Planung")) {
            // Half-open range: midnight of the day counts, midnight of the next does not, so the
            // tour surely belongs to the one day the board shows.
            const int tour = wert("select min(zaehler) from fuehrungen where von >= ? and von < ?",
                                  {m_heute.startOfDay(), m_heute.addDays(1).startOfDay()})
                                 .toInt();
            QVERIFY(tour > 0);
            zaehlung = "select von from fuehrungen where zaehler = ?";
            const QVariant vorher = wert(zaehlung, {tour});
            TPlanung brett(nullptr, m_heute);
            brett.setTag(m_heute);
            brett.spaltenaufbauen();
            brett.fuehrungenanzeigen(m_heute);
            const QString schluessel = QString::number(tour);
            // Entries are keyed by the tour number as text. The signal below moves start and end
            // by the same 2 steps, so the tour keeps its length; as that is half an hour, a step
            // is 15 minutes.
            const Planereintrag *e = brett.Plan->eintrag(schluessel);
            QVERIFY(e);
            // Half an hour later in its own column, as the mouse leaves it.
            emit brett.Plan->eintragVerschoben(schluessel, e->anfang + 2, e->ende + 2, e->position, 2, 0);
            // The stored start is compared instead of a row count, because moving changes a row
            // and adds none. A tour from 10:00 would now start at 10:30 for a user with the right,
            // and still at 10:00 for "tkrause".
            QCOMPARE(wert(zaehlung, {tour}) != vorher, darf);
        } else if (befehl.startsWith("Themen")) {
            zaehlung = "select count(*) from themen";
            const int vorher = wert(zaehlung).toInt();
            TThemenliste liste;
            QCOMPARE(liste.HinzufuegenButton->isEnabled(), darf);
            // Qt ignores click() on a disabled button. Enabling it by force takes the test to the
            // check inside the command, which must hold without the button's help.
            liste.HinzufuegenButton->setEnabled(true);
            liste.HinzufuegenButton->click();
            QCOMPARE(wert(zaehlung).toInt() - vorher, darf ? 1 : 0);
        } else if (befehl.startsWith("Kategorien")) {
            zaehlung = "select count(*) from kategorien";
            const int vorher = wert(zaehlung).toInt();
            {
                // The inner block destroys the window before the count, so whatever closing it
                // does to the table is included.
                TGruppenkonfiguration konfiguration;
                konfiguration.HauptNeu->click();
            }
            QCOMPARE(wert(zaehlung).toInt() - vorher, darf ? 1 : 0);
        } else if (befehl.startsWith("Verteilerlisten")) {
            zaehlung = "select count(*) from verteilerprio";
            const int vorher = wert(zaehlung).toInt();
            TVerteilerlistengenerator generator;
            // The user's name makes the list name unique per run, so "mbecker" saves a list of his
            // own and not the one "Verwaltung" has just saved.
            generator.Listenname->setEditText("Liste von " + benutzer);
            QVERIFY(generator.Kategorien->topLevelItemCount() > 0);
            // One ticked category stands for the one row expected in verteilerprio.
            generator.Kategorien->topLevelItem(0)->setCheckState(0, Qt::Checked);
            // Answers the question asked while saving; it must be queued before the click.
            seam.antworten = {true};
            generator.Speichern->click();
            QCOMPARE(wert(zaehlung).toInt() - vorher, darf ? 1 : 0);
        } else {
            // Reached by every command that no prefix above matched, so a new command without its
            // own branch would be tested as a new room.
            zaehlung = "select count(*) from raeume";
            const int vorher = wert(zaehlung).toInt();
            Traeume raeume;
            QCOMPARE(raeume.ToolButton7->isEnabled(), darf);
            raeume.ToolButton7->setEnabled(true);
            raeume.ToolButton7->trigger();
            QCOMPARE(wert(zaehlung).toInt() - vorher, darf ? 1 : 0);
        }
    }

    // A field the user cannot change looks so (the window's background, not
    // the white of a field that takes typing), and a command that cannot act
    // is disabled or says why: the address window and the booking window's
    // topic details and documents page, for a user who only reads tours and
    // addresses and for one who writes them.
    void readOnlyLooksReadOnly_data()
    {
        QTest::addColumn<QString>("benutzer");
        QTest::addColumn<bool>("darf");
        QTest::newRow("tkrause") << "tkrause" << false;
        QTest::newRow("mbecker") << "mbecker" << true;
    }
    // The address window is checked directly, the tour window through a scripted answer while it
    // is open. Both go through nurLesbare(), which returns either the names of the locked fields
    // or a single entry beginning with "falsch: ".
    void readOnlyLooksReadOnly()
    {
        QFETCH(QString, benutzer);
        QFETCH(bool, darf);
        anmelden(benutzer);
        SkriptAntwortgeber seam;
        seam.urlsOeffnen = false;
        // Every text field of the window looks as it takes typing or not (a disabled one is greyed);
        // returns those that do not take it.
        const auto nurLesbare = [](QWidget *fenster) {
            QStringList nurLesbar;
            for (QWidget *w : fenster->findChildren<QWidget *>()) {
                auto *zeile = qobject_cast<QLineEdit *>(w);
                auto *memo = qobject_cast<QPlainTextEdit *>(w);
                // Combo boxes and spin boxes contain a line edit of their own. It is part of the
                // outer control and not a field of the window, so it is passed over.
                if ((!zeile && !memo) || qobject_cast<QComboBox *>(w->parentWidget())
                    || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
                    continue;
                const bool gesperrt = !w->isEnabled() || (zeile ? zeile->isReadOnly() : memo->isReadOnly());
                // A field looks locked when its typing area has the same colour as the window
                // around it.
                const bool siehtsoaus = w->palette().color(QPalette::Base) == w->palette().color(QPalette::Window);
                // Wrong in both directions: a locked field that looks open, or an open one that
                // looks locked. The first such field ends the search, and the callers look for the
                // word "falsch" in the result.
                if (gesperrt != siehtsoaus)
                    return QStringList{QStringLiteral("falsch: ") + w->objectName()};
                if (gesperrt)
                    nurLesbar << w->objectName();
            }
            return nurLesbar;
        };
        // Only a tour with a group number has an address record for the first half to show.
        const int tour = wert("select min(zaehler) from fuehrungen where gruppennr > 0").toInt();
        QVERIFY(tour > 0);
        {
            // The address window is given no number, so the shared group table is positioned on
            // the tour's group before the window is created.
            QVERIFY(datenbank->Gruppen->geoeffnet()->locate("zaehler", wert("select gruppennr from fuehrungen where "
                                                                              "zaehler = ?",
                                                                              {tour})));
            TGruppenstammdaten2 adresse;
            adresse.show();
            // Lets pending events from show() run, so colours and states are read from the
            // finished window.
            QCoreApplication::processEvents();
            const QStringList nurLesbar = nurLesbare(&adresse);
            QVERIFY2(!nurLesbar.join(' ').contains("falsch"), qPrintable(nurLesbar.join(' ')));
            QCOMPARE(nurLesbar.contains("DBEditname"), !darf);
            QCOMPARE(adresse.AnredeGenerierenButton->isEnabled(), darf);
        }
        QTemporaryDir briefe;
        // An empty file is enough. For tour 12 it is called Brief_12_1.pdf, and the folder is set
        // as the letter folder before the tour window opens.
        QFile dokument(QDir(briefe.path()).filePath(QStringLiteral("Brief_%1_1.pdf").arg(tour)));
        QVERIFY(dokument.open(QIODevice::WriteOnly));
        dokument.close();
        Globalkonfig.wordformularspeicherpfad = briefe.path();
        Globalkonfig.Worddokumenteinordnernabspeichern = false;
        QStringList nurLesbar;
        bool mailbar = false;
        // The lambda only collects values; they are compared after the window has closed, because
        // a failing QVERIFY inside it would leave just the lambda and not the test.
        Fuehrungsfensterbeantworten(seam, [&](TFuehrungen &f) {
            nurLesbar = nurLesbare(&f);
            mailbar = f.SpeedButton17->isEnabled();
            // Clicked only without the right, where a refusal is expected. With the right, the
            // enabled state is all that is checked and no mail is started.
            if (!darf) {
                // The same command by another road says why it does nothing.
                f.SpeedButton17->setEnabled(true);
                f.SpeedButton17->click();
            }
        });
        Fuehrungsfensteroeffnen(tour);
        // Cleared before the first comparison, since a failing one returns at once and the setting
        // would then name a folder that QTemporaryDir has deleted.
        Globalkonfig.wordformularspeicherpfad.clear();
        QVERIFY2(!nurLesbar.join(' ').contains("falsch"), qPrintable(nurLesbar.join(' ')));
        // These three are locked for both users, so they are checked without regard to darf.
        for (const char *feld : {"ThemaFeld", "ThemaEnglischFeld", "ErlaeuterungenFeld"})
            QVERIFY2(nurLesbar.contains(QString::fromLatin1(feld)), feld);
        QCOMPARE(mailbar, darf);
        QCOMPARE(seam.texte().contains("Sie haben keine Schreibrechte."), !darf);
    }
};

QTEST_MAIN(TestSchreibrechte)
#include "tst_schreibrechte.moc"
