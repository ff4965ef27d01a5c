#pragma once
// The program's environment: its folder, version text, the logged-in
// user and computer, special folders and the user manuals.

#include <QString>

class QCoreApplication;
class QWidget;

// Loads Qt's own German texts (file, print and colour dialogs, standard
// buttons, the command line's help) from the system's Qt translations, once
// per application; false when they are missing.
bool QtTexteDeutschLaden(QCoreApplication &anwendung);

// Folder of the running program (where "config.ini" and the template folders
// lie), ending with a separator. Tests point it at a folder of their own.
QString Programmpfad();
QString Programmverzeichnis();
void setzeProgrammpfad(const QString &ordner);

// "Version 1.0.0 vom dd.mm.yyyy": the first three parts of the compiled-in
// version and the last-write date of the program file.
QString Versionstextbilden();
QString Versionstext(const QString &version, const QString &datumstext);

// Gives a file that the program wrote through a temporary file the mode that
// the user's umask gives a new file (the temporary file's own mode is 0600).
void Neudateirechtegeben(const QString &pfad);

// Peak resident memory of this process in KiB (VmHWM), -1 when unreadable.
qint64 SpitzenspeicherKiB();

// Login name of the process owner, at most 50 characters (longer gives empty).
QString Windowsnutzername();
// Computer name, at most 15 characters.
QString Rechnernamelesen();
// Part of the text after the first backslash, or the whole text without one.
QString Textnachbackslash(const QString &text);

// Special folders by their classic shell numbers (5 documents, 0 desktop,
// 26 application data, 28 local application data, ...). Empty when unknown.
QString Spezialordnerlesen(QWidget *fenster, int ordnerkennung);

// The user manual file (relative to the program folder) for a keyword, or empty.
QString Handbuchdatei(const QString &stichwort);
void Handbuchoeffnen(QWidget *fenster, const QString &stichwort);
void Schnittstellenhandbuchoeffnen(QWidget *fenster);

// Opens a homepage in the browser: http and https only; a text without a
// scheme gets "https://" first. Anything else (a local file, a drive, another
// scheme) is refused with "Die Homepage-Adresse ist keine Web-Adresse.".
// Nothing happens for an empty text. True when the browser was asked.
bool Homepageoeffnen(const QString &text);
