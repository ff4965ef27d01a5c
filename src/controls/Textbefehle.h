#pragma once
// Cut, copy and paste of the windows' menus "&Bearbeiten" and their buttons:
// they act on a text field of the window (a line or a memo) and on nothing
// else. And the Enter key that moves on to the next control.

#include <QList>

#include <functional>

class QAction;
class QMenu;
class QWidget;

enum class Textbefehl { Ausschneiden, Kopieren, Einfuegen };

// Runs the command on the field when it is a QLineEdit or a QPlainTextEdit;
// nothing for any other widget or none.
void Textbefehlausfuehren(QWidget *feld, Textbefehl befehl);

// Fills a menu "&Bearbeiten" with "&Ausschneiden" (Ctrl+X), "&Kopieren" (Ctrl+C)
// and "&Einfügen" (Ctrl+V), shortcuts of the menu's window, each running its
// command on the field that `feld` names when it is triggered (none: nothing).
struct Bearbeitenaktionen
{
    QAction *ausschneiden, *kopieren, *einfuegen;
};
Bearbeitenaktionen Bearbeitenmenuefuellen(QMenu *menue, const std::function<QWidget *()> &feld);

// Enter (or Return) in each of the fields moves the focus to the next control
// of the window, as Tab does.
void Entertastewieweiter(const QList<QWidget *> &felder);
