#pragma once
// Counters that give out each number once: the next booking number, and any
// further counter taken the same way. On a shared server (MariaDB) every
// workstation may run from a program folder of its own, so each counter is a
// row of `nummernkreise` (by its key), advanced in one statement inside a
// transaction; the row is made once, from the counter in the "config.ini" of
// the first workstation that takes or sets a number. An SQLite database
// serves one workstation: its counters stay in "config.ini", taken under the
// lock file "config.ini.lock" (data/IniDatei.h).

#include <QString>

class Verbindung;

// A counter: its key in a section of "config.ini"; the key also names its row.
struct Nummernkreis
{
    QString datei;          // the "config.ini" of this workstation
    QString abschnitt;
    QString schluessel;
    int wartezeit = 10000;  // how long to wait for another workstation's lock of the file, in milliseconds
};

// The connection of the data module, set while it exists (nullptr: none).
void Nummernkreisverbindung(Verbindung *verbindung);
// Whether the counters live in the database: the data module is connected to MariaDB.
bool Nummernkreiseindatenbank();

// The next number the counter gives, without taking it: the row, else the
// file's key, else `vorgabe`. A row that cannot be read gives the file's value.
int Nummernkreislesen(const Nummernkreis &kreis, int vorgabe);

struct Gezogenenummer
{
    enum class Fehler { Keiner, Gesperrt, Nichtgeschrieben, Datenbank };
    int nummer = -1;               // -1 when none was taken
    Fehler fehler = Fehler::Keiner;
    QString text;                  // the database's error
    bool offen = false;            // the reply to the commit was lost: the number may be taken and stays unused
};

// Takes the next number: the counter advances by one and the number before it
// is the result (`vorgabe` when the counter is new). Nothing is taken when
// another workstation holds the file's lock longer than the counter's
// `wartezeit`, when the file cannot be written, or when the database refuses.
Gezogenenummer Nummerziehen(const Nummernkreis &kreis, int vorgabe);

// Gives `nummer` back when the counter still stands right after it (nobody
// took one since); otherwise the number stays a gap, and the result is false
// (a lost reply is decided by reading the counter again).
bool Nummerzurueckgeben(const Nummernkreis &kreis, int nummer);

// Sets the next number to give (the settings window); false when it could not be stored.
bool Nummernkreissetzen(const Nummernkreis &kreis, int wert);
