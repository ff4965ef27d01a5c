/*
 * Runs the program from time zone setup to the end of the event loop. The main window is created
 * first because its constructor logs the user in; only then is the data module opened behind a
 * start window. The exit code is 1 for a failed start and 0 for a cancelled login. The global
 * pointer Startfenster carries progress to code that does not know the window.
 */
#include "app/Programmstart.h"

#include "addresses/Bundeslaender.h"
#include "app/Hauptmenu.h"
#include "app/Info.h"
#include "common/Meldungen.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "controls/Ribbon.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "output/Vorlagenmenues.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QProgressBar>
#include <QStandardPaths>

#include <memory>

namespace {
// Registers the start window for a limited time. The destructor also runs when the data module
// throws, so neither a pointer to a destroyed window nor the wait cursor is left behind.
class StartfensterSicherung
{
public:
    explicit StartfensterSicherung(TInfo *info) { Startfenster = info; }
    ~StartfensterSicherung()
    {
        Startfenster = nullptr;
        QApplication::restoreOverrideCursor();
    }
};
} // namespace

// Each step reports progress only if a start window is registered, so the function also works
// without one. Processing events in between keeps the windows painted.
void Datenmodulstartschritte()
{
    const auto schritt = [] {
        if (Startfenster)
            Startfenster->schritt();
        QApplication::processEvents();
    };
    Wordvorlagenauflisten();
    schritt();
    Mailvorlagenmenuefuellen();
    schritt();
    Bundeslaenderanlegen();
    schritt();
}

namespace {
int Programmlauf(QApplication &anwendung, bool nurStarten)
{
    // A marker that another instance is running; a second one is not refused.
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QLockFile marke(QDir(ordner.isEmpty() ? QDir::tempPath() : ordner).filePath(QStringLiteral("velmor.lock")));
    // Does not wait, and the result is not used. The lock is released when marke is destroyed at
    // the end of this function.
    marke.tryLock(0);

    QApplication::setApplicationDisplayName(QStringLiteral("Velmor"));
    QApplication::setApplicationName(QStringLiteral("Velmor"));

    THauptmenue hauptmenue;
    QApplication::processEvents();
    if (hauptmenue.beendet())
        return 1;   // no connection: the box said why
    if (!Benutzerangemeldet)
        return 0;

    // Declared outside the block so that the data module outlives the start window and stays until
    // the function returns.
    std::unique_ptr<TDatenbank> modul;
    {
        TInfo info(TInfo::Art::Startfenster);
        // Declared after info and so destroyed before it: the global pointer is cleared while the
        // window still exists.
        StartfensterSicherung sicherung(&info);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Three of the 55 steps come from Datenmodulstartschritte() and two from the loop below.
        info.Progress->setMaximum(55);
        info.Progress->setValue(0);
        info.show();
        info.repaint();
        QApplication::processEvents();
        modul = std::make_unique<TDatenbank>();
        if (Benutzerangemeldet) {
            Datenmodulstartschritte();
            Konfigurationdatenmodulteil();
        }
        for (int i = 0; i < 2; ++i) {
            info.schritt();
            QApplication::processEvents();
        }
    }
    if (!Benutzerangemeldet)
        return 0;

    // Boxes and module windows come and go while the main window hides; the
    // program ends when the main window closes, and only then.
    Meldungen::setzeHauptfenster(&hauptmenue);
    QObject::connect(&Ribbonereignisse(), &Ribbonsignale::infoGewuenscht, &hauptmenue, [] { Infofensterzeigen(); });
    // Queued, so quit() runs from the event loop after closeEvent() has finished.
    QObject::connect(&hauptmenue, &THauptmenue::geschlossen, &anwendung, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    hauptmenue.show();
    // A trial start: show, handle pending events, close. The event loop is never entered, so the
    // result is returned directly.
    if (nurStarten) {
        QApplication::processEvents();
        hauptmenue.close();
        return 0;
    }
    const int ergebnis = anwendung.exec();
    return ergebnis;
}
} // namespace

int Programmstart(QApplication &anwendung, bool nurStarten)
{
    Zeitzonevorbereiten();
    QtTexteDeutschLaden(anwendung);
    try {
        // When an exception arrives below, the main window, data module and start window are
        // already destroyed, and the error box appears with the normal cursor.
        return Programmlauf(anwendung, nurStarten);
    } catch (const std::exception &fehler) {
        // A database that lacks a table, a damaged file: the user learns why,
        // and the program ends in order.
        Meldungen::fehler(QStringLiteral("Velmor kann nicht gestartet werden.\n%1\nProgramm wird beendet.")
                              .arg(Meldungen::fehlertext(fehler)));
        Benutzerangemeldet = false;
        return 1;
    }
}
