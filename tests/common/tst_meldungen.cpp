// The seam's real boxes: their parent is the calling window or the main
// window, and closing the last of them does not end the program while the
// main window lives (it hides while a module window is open); a window shown
// in place of a modal opener leaves the opener's own loop running; a file no
// program opens is named; Qt's own file dialogs show file times in German.

#include "Modalschleife.h"
#include "SkriptAntwortgeber.h"
#include "common/Meldungen.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <new>
#include <stdexcept>
#include <system_error>
#include <vector>


class TestMeldungen : public QObject
{
    Q_OBJECT
    // Qt's file dialog keeps its state in Qt's own settings: each run starts from none, so
    // that no earlier run's folders or columns decide what the dialog shows.
    QTemporaryDir m_einstellungen;

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_einstellungen.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_einstellungen.path());
    }

    void cleanup() { Meldungen::setzeHauptfenster(nullptr); }

    void boxesHaveTheCallingOrTheMainWindowAsParent_data()
    {
        QTest::addColumn<bool>("aufrufendesFenster");
        QTest::newRow("calling window active") << true;
        QTest::newRow("main window hidden, nothing active") << false;
    }

    void boxesHaveTheCallingOrTheMainWindowAsParent()
    {
        QFETCH(bool, aufrufendesFenster);
        QWidget haupt;
        haupt.setObjectName("haupt");
        Meldungen::setzeHauptfenster(&haupt);
        QWidget fenster;
        if (aufrufendesFenster) {
            fenster.show();
            fenster.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&fenster));
        }
        QWidget *erwartet = aufrufendesFenster ? &fenster : &haupt;
        QCOMPARE(Meldungen::elternfenster(), erwartet);

        QPointer<QWidget> gesehen;
        QTimer::singleShot(0, qApp, [&gesehen] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                gesehen = box->parentWidget();
                box->done(QMessageBox::Yes);
            }
        });
        QVERIFY(Meldungen::frage("Wirklich?"));
        QCOMPARE(gesehen.data(), erwartet);
    }

    void closingTheLastBoxKeepsTheProgramRunning_data()
    {
        QTest::addColumn<bool>("mitHauptfenster");
        QTest::newRow("main window registered") << true;
        QTest::newRow("none: Qt quits on the last window") << false;
    }

    void closingTheLastBoxKeepsTheProgramRunning()
    {
        QFETCH(bool, mitHauptfenster);
        QWidget haupt;   // hidden, as while a module window is open
        if (mitHauptfenster)
            Meldungen::setzeHauptfenster(&haupt);
        bool nochDa = false;
        // Where Qt ends the loop first, this timer is still pending when the function
        // returns: it must die with it, or it would later write into another test's stack.
        QObject wache;
        QTimer::singleShot(0, qApp, [] {
            QTimer::singleShot(0, qApp, [] {
                if (QWidget *box = QApplication::activeModalWidget())
                    box->close();
            });
            Meldungen::fehler("Die Datei konnte nicht geschrieben werden.");
        });
        QTimer::singleShot(300, &wache, [&nochDa] {
            nochDa = true;
            QCoreApplication::quit();
        });
        QApplication::exec();
        QCOMPARE(nochDa, mitHauptfenster);
    }

    void theMainWindowGoneQtQuitsOnTheLastWindowAgain()
    {
        {
            QWidget haupt;
            Meldungen::setzeHauptfenster(&haupt);
            QVERIFY(!QApplication::quitOnLastWindowClosed());
        }
        QVERIFY(QApplication::quitOnLastWindowClosed());
        QCOMPARE(Meldungen::elternfenster(), nullptr);
    }

    // Real modal loops of opener and window, the window closed by a timer.
    void windowInPlaceOfAModalOpener()
    {
        QDialog oeffner;
        QDialog fenster;
        bool oeffnerverborgen = false;
        const Modalergebnis e = Modalschleifepruefen(oeffner, [&] {
            QTimer::singleShot(0, &fenster, [&] {
                oeffnerverborgen = !oeffner.isVisible();
                fenster.close();
            });
            Meldungen::zeigeModalStatt(fenster, &oeffner);
        });
        QVERIFY(oeffnerverborgen);
        QVERIFY(e.oeffnerwiedersichtbar);
        QVERIFY(e.oeffnerblieboffen);
        QVERIFY(e.hauptfensterklickbar);
    }

    // A result of thousands of lines, given with its details or as one long
    // message: the real box stays within the screen with "OK" in it, shows
    // the summary, and holds every line in its scrolling details.
    void longResultsStayOnTheScreen_data()
    {
        QTest::addColumn<bool>("mitEinzelheiten");
        QTest::newRow("Ergebnis mit Einzelheiten") << true;
        QTest::newRow("lange Meldung") << false;
    }

    void longResultsStayOnTheScreen()
    {
        QFETCH(bool, mitEinzelheiten);
        QWidget haupt;
        Meldungen::setzeHauptfenster(&haupt);
        QStringList zeilen;
        for (int i = 1; i <= 5000; ++i)
            zeilen << QStringLiteral("05.05.2026 10:00 Führung Nr. %1").arg(i);
        const QString zusammenfassung = "Es wurden 5000 Rechnungen exportiert.\nExportdatei: /tmp/7.txt";
        QRect frei, box, ok;
        QString gezeigt, einzelheiten;
        QTimer::singleShot(0, qApp, [&] {
            auto *fenster = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!fenster)
                return;
            frei = fenster->screen()->availableGeometry();
            box = fenster->frameGeometry();
            if (auto *text = fenster->findChild<QLabel *>("Zusammenfassung"))
                gezeigt = text->text();
            if (auto *details = fenster->findChild<QPlainTextEdit *>("Einzelheiten"))
                einzelheiten = details->toPlainText();
            if (auto *knoepfe = fenster->findChild<QDialogButtonBox *>()) {
                QPushButton *knopf = knoepfe->button(QDialogButtonBox::Ok);
                ok = QRect(knopf->mapToGlobal(QPoint(0, 0)), knopf->size());
                knopf->click();
            }
            if (fenster->isVisible())
                fenster->reject();
        });
        if (mitEinzelheiten)
            Meldungen::ergebnis(Meldungen::Art::Info, zusammenfassung, zeilen);
        else
            Meldungen::info(zusammenfassung + "\n\n" + zeilen.join('\n'));
        QVERIFY(!box.isEmpty());
        QVERIFY2(frei.contains(box), qPrintable(QString("%1x%2").arg(box.width()).arg(box.height())));
        QVERIFY(box.contains(ok));
        QCOMPARE(gezeigt, zusammenfassung);
        QCOMPARE(einzelheiten, zeilen.join('\n'));
    }

    // Qt's own file dialogs (no desktop dialog offscreen), run for real and
    // cancelled once their list shows the file: its time is German, not
    // "17 Dec 2026".
    void fileDialogsShowGermanFileTimes_data()
    {
        QTest::addColumn<bool>("speichern");
        QTest::newRow("öffnen") << false;
        QTest::newRow("speichern") << true;
    }

    void fileDialogsShowGermanFileTimes()
    {
        QFETCH(bool, speichern);
        QTemporaryDir ordner;
        const QString name = "Liste.xlsx";
        {
            QFile datei(ordner.filePath(name));
            QVERIFY(datei.open(QIODevice::WriteOnly));
            QVERIFY(datei.setFileTime(QDateTime(QDate(2026, 12, 17), QTime(10, 15)),
                                      QFileDevice::FileModificationTime));
        }
        QString zeitspalte;
        // Polled until the dialog is up; the timer dies with this function, so it never
        // touches its locals after the dialog has gone.
        QObject wache;
        QTimer abfrage;
        abfrage.setInterval(20);
        QObject::connect(&abfrage, &QTimer::timeout, &wache, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            auto *liste = dialog ? dialog->findChild<QTreeView *>("treeView") : nullptr;
            if (!liste || !liste->model())
                return;
            const QAbstractItemModel *modell = liste->model();
            for (int i = 0; i < modell->rowCount(liste->rootIndex()); ++i)
                if (modell->index(i, 0, liste->rootIndex()).data().toString() == name)
                    zeitspalte = modell->index(i, 3, liste->rootIndex()).data().toString();
            if (zeitspalte.isEmpty())
                return;   // the file list is still being read
            abfrage.stop();
            dialog->reject();
        });
        abfrage.start();
        const QString gewaehlt = speichern ? Meldungen::dateiSpeichern(nullptr, "Speichern", ordner.path())
                                           : Meldungen::dateiOeffnen(nullptr, "Öffnen", ordner.path());
        QVERIFY(gewaehlt.isEmpty());
        QCOMPARE(zeitspalte, QString("17.12.26 10:15"));
    }

    void fileThatNoProgramOpensIsNamed()
    {
        SkriptAntwortgeber antworten;
        QVERIFY(Meldungen::oeffneDatei("/tmp/Brief.docx"));
        QVERIFY(antworten.texte().isEmpty());
        antworten.urlsOeffnen = false;
        QVERIFY(!Meldungen::oeffneDatei("/tmp/Brief.docx"));
        QCOMPARE(antworten.texte(), QStringList{"Die Datei /tmp/Brief.docx konnte nicht geöffnet werden: Auf diesem "
                                                "Rechner ist kein Programm für sie eingerichtet."});
    }

    // What the standard library throws reaches the user in German; the
    // program's own errors keep their German text.
    void exceptionsReachTheUserInGerman()
    {
        const QString speicher = "Für diese Aktion reicht der Arbeitsspeicher nicht aus; sie wurde abgebrochen.";
        const QString unerwartet = "Bei dieser Aktion ist ein unerwarteter Fehler aufgetreten; sie wurde abgebrochen.";
        try {
            std::vector<char> riesig(std::vector<char>().max_size() + 1);
            QFAIL("no error");
        } catch (const std::exception &fehler) {
            QCOMPARE(Meldungen::fehlertext(fehler), unerwartet);   // std::length_error
        }
        QCOMPARE(Meldungen::fehlertext(std::bad_alloc()), speicher);
        QCOMPARE(Meldungen::fehlertext(std::out_of_range("vector::_M_range_check")), unerwartet);
        QCOMPARE(Meldungen::fehlertext(std::system_error(std::make_error_code(std::errc::io_error))), unerwartet);
        QCOMPARE(Meldungen::fehlertext(std::overflow_error("overflow")), unerwartet);
        QCOMPARE(Meldungen::fehlertext(std::runtime_error("Die Tabelle fehlt.")), QString("Die Tabelle fehlt."));
    }
};

QTEST_MAIN(TestMeldungen)
#include "tst_meldungen.moc"
