#pragma once
// Cut, copy and paste of the windows' menus "&Bearbeiten" and their buttons:
// they act on a text field of the window (a line or a memo) and on nothing else.

class QWidget;

enum class Textbefehl { Ausschneiden, Kopieren, Einfuegen };

// Runs the command on the field when it is a QLineEdit or a QPlainTextEdit;
// nothing for any other widget or none.
void Textbefehlausfuehren(QWidget *feld, Textbefehl befehl);
