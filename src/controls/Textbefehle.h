#pragma once
// Cut, copy and paste of the windows' menus "&Bearbeiten" and their buttons:
// they act on a text field of the window (a line or a memo) and on nothing
// else. And the Enter key that moves on to the next control.

#include <QList>

class QWidget;

enum class Textbefehl { Ausschneiden, Kopieren, Einfuegen };

// Runs the command on the field when it is a QLineEdit or a QPlainTextEdit;
// nothing for any other widget or none.
void Textbefehlausfuehren(QWidget *feld, Textbefehl befehl);

// Enter (or Return) in each of the fields moves the focus to the next control
// of the window, as Tab does.
void Entertastewieweiter(const QList<QWidget *> &felder);
