#pragma once
// Saving the address shown in the address window when the window closes.

class TTablehistory;

struct Adressschliessung
{
    bool neuerDatensatz = false;   // the opener has just appended the address
    bool institution = false;      // the state of the radio button "Institution:"
    bool geaendert = false;        // out: the save found changed fields
};

// Runs the closing rules on the current row of datenbank->Gruppen (and its
// billing row): without the address write right nothing is saved; a new
// address is asked "Daten speichern?" (Nein removes it, Abbrechen keeps the
// window open); a changed address is checked for duplicates (any answer but
// Ja keeps the window open), stamped, gets its change history, normalised
// phone numbers, its person flag and letter salutation, display columns and
// Tabu writer; a deceased person leaves every distribution list. True when
// the window may close. A failure is shown and keeps the window open.
bool Adressfensterschliessen(const TTablehistory &snapshot, Adressschliessung &schliessung);
