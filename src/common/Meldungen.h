#pragma once
// The one seam for everything that asks the user or leaves the program:
// message boxes, Yes/No questions, modal windows, file dialogs, opening
// documents and links, and starting outside programs. Production shows the
// real dialogs; tests install an Antwortgeber that answers from a script.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <exception>

class QAction;
class QColor;
class QDialog;
class QFileDialog;
class QPrinter;
class QMenu;
class QPoint;
class QWidget;

namespace Meldungen {

enum class Art { Info, Warnung, Fehler };

class Antwortgeber
{
public:
    virtual ~Antwortgeber() = default;
    virtual void meldung(Art art, const QString &text, const QString &titel) = 0;
    // Yes/No question: true for "Ja".
    virtual bool frage(const QString &text, const QString &titel) = 0;
    // Question with buttons captioned in order: the index of the chosen
    // button, -1 when the box was closed without a choice.
    virtual int auswahl(const QString &text, const QString &titel, const QStringList &beschriftungen) = 0;
    // Shows a window modally and returns its result (QDialog::Accepted/Rejected or done()).
    virtual int zeigeModal(QDialog &fenster) = 0;
    virtual QString dateiOeffnen(QWidget *eltern, const QString &titel, const QString &verzeichnis,
                                 const QString &filter) = 0;
    virtual QString dateiSpeichern(QWidget *eltern, const QString &titel, const QString &verzeichnis,
                                   const QString &filter) = 0;
    virtual bool oeffneUrl(const QUrl &url) = 0;
    // Starts an outside program; with warten, waits for it and returns its exit code,
    // otherwise returns 0 when it was started. -1 when it could not be started.
    virtual int starteProgramm(const QString &programm, const QStringList &argumente, bool warten) = 0;
    // Starts an outside program and waits at most `sekunden` for it: its exit
    // code; -1 when it could not be started, or did not end in time and was
    // stopped. An answerer that does not override it answers as starteProgramm
    // with waiting.
    virtual int starteProgrammBegrenzt(const QString &programm, const QStringList &argumente, int sekunden);
    // Pops up a menu at a global position and returns the chosen entry, or
    // nullptr when the menu was closed without a choice. An answerer that
    // does not override it closes every menu without a choice.
    virtual QAction *menue(QMenu &menue, const QPoint &position);
    // A colour dialog starting at `anfang`: the chosen colour, invalid when
    // cancelled. A folder chooser: the chosen folder, empty when cancelled.
    // The printer set-up of a print job: true when confirmed. An answerer
    // that does not override them cancels.
    virtual QColor farbe(QWidget *eltern, const QColor &anfang, const QString &titel);
    virtual QString ordner(QWidget *eltern, const QString &titel, const QString &verzeichnis);
    virtual bool druckereinrichtung(QWidget *eltern, QPrinter &drucker);
    // A result with its details, one line each (see Meldungen::ergebnis). An
    // answerer that does not override it is told the summary and the details
    // as one message.
    virtual void ergebnis(Art art, const QString &zusammenfassung, const QStringList &einzelheiten,
                          const QString &titel);
};

// nullptr restores the real dialogs. The seam does not take ownership.
void setzeAntwortgeber(Antwortgeber *antwortgeber);
Antwortgeber &antwortgeber();

// The application title used when a message names none.
QString standardtitel();

// The main window: the parent of every box when no other window of the
// program is active, and the one window whose closing ends the program —
// Qt no longer quits when the last visible window closes while it lives
// (the main window hides while a module window is open). nullptr undoes it.
void setzeHauptfenster(QWidget *fenster);
// The parent the seam gives a box: the active modal window, else the active
// window, else the main window.
QWidget *elternfenster();

void info(const QString &text, const QString &titel = {});
void warnung(const QString &text, const QString &titel = {});
void fehler(const QString &text, const QString &titel = {});
// A result that grows with the data (an invoice run, a mass change, an
// import, mails to many recipients, a clean-up): a short summary, and the
// details, one line each, in a scrolling part of the box; the box never grows
// beyond the screen. Without details it is a plain message. A plain message
// too long for the screen is shown the same way: its first paragraph as the
// summary, the rest as the details.
void ergebnis(Art art, const QString &zusammenfassung, const QStringList &einzelheiten, const QString &titel = {});
// The text of a caught exception for the user. The program's own errors
// carry a German text; what the standard library throws (no memory, a length
// or range beyond its limits, a system error) is said in German instead, its
// English words going to the log.
QString fehlertext(const std::exception &fehler);
// fehler(fehlertext(fehler)).
void fehler(const std::exception &fehler);
bool frage(const QString &text, const QString &titel = {});
int auswahl(const QString &text, const QStringList &beschriftungen, const QString &titel = {});
int zeigeModal(QDialog &fenster);
// Shows `fenster` modally in place of `oeffner`, which is hidden while the
// window is open and shown again afterwards (also when the window throws).
// A modal opener keeps its own modal loop: hiding it as a dialog would end
// that loop, leaving it shown but without a loop once the window closes.
int zeigeModalStatt(QDialog &fenster, QWidget *oeffner);
QString dateiOeffnen(QWidget *eltern, const QString &titel, const QString &verzeichnis = {},
                     const QString &filter = {});
QString dateiSpeichern(QWidget *eltern, const QString &titel, const QString &verzeichnis = {},
                       const QString &filter = {});
bool oeffneUrl(const QUrl &url);
bool oeffneDatei(const QString &pfad);
int starteProgramm(const QString &programm, const QStringList &argumente, bool warten = false);
// Waits for the program at most `sekunden`; see Antwortgeber::starteProgrammBegrenzt.
int starteProgramm(const QString &programm, const QStringList &argumente, bool warten, int sekunden);
// Pops up the menu at the global position; the chosen entry has already been
// triggered when this returns it.
QAction *menue(QMenu &menue, const QPoint &position);
QColor farbeWaehlen(QWidget *eltern, const QColor &anfang, const QString &titel = {});
QString ordnerWaehlen(QWidget *eltern, const QString &titel, const QString &verzeichnis = {});
bool druckerEinrichten(QWidget *eltern, QPrinter &drucker);
// Lets Qt's own file dialog (where the desktop offers none) show its file
// times in German; every file and folder dialog of the program is made so.
void Dateidialogeinrichten(QFileDialog &dialog);

} // namespace Meldungen
