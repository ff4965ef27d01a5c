#pragma once
// Saving the address shown in the address window when the window closes, and
// the record every change of an address's fields leaves.

#include <functional>

class Datenmenge;
class TTablehistory;

// A snapshot of the address the dataset stands on, for the change history:
// its computed display columns (see Adressspaltenaktualisieren) are no change
// of the address and are left out.
TTablehistory Adressschnappschuss(Datenmenge *menge);
// Stamps a pending edit of an address as the address window does: when
// fields differ from the snapshot, `letzteaenderung` and `letzteaenderungvon`
// are set and each such field gets its change-history row "Datensatz
// geändert". The caller posts. True when a field had changed.
bool Adressaenderungvermerken(Datenmenge *menge, const TTablehistory &schnappschuss);
// Posts a pending edit of an address, stamped and recorded as above, with
// its display columns, in one transaction; `ergaenzen`, when given, sets what
// the caller derives from the input once it is recorded (written with it, but
// no change of the user's). The snapshot then holds the address as written.
// A failure is shown and the input is given up: the address is read again
// (Nachabschlussneulesen) and its fields show it as stored; the snapshot
// stays as it was; false then.
bool Adressaenderungspeichern(Datenmenge *menge, TTablehistory &schnappschuss,
                              const std::function<void()> &ergaenzen = {});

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
// Tabu writer; a deceased person leaves every distribution list. The address
// is written through Adressaenderungspeichern, which moves the snapshot on.
// True when the window may close. A failure is shown and keeps the window
// open, the address as stored.
bool Adressfensterschliessen(TTablehistory &snapshot, Adressschliessung &schliessung);
