#pragma once
// The rules of the login, apart from its window: finding a user by login
// name, checking the password, taking the user's identity and rights into the
// settings record, and the single sign-on by the Windows user name.

#include <QString>

class Datenmenge;
class Tabelle;

// Presses of the login check since the login window opened its user list.
extern int Anmeldeversuche;

// The login name tried by single sign-on: a Windows name whose upper-case form
// contains "RVT\" anywhere loses its first four characters.
QString Einmalanmeldename(const QString &windowsname);

// Moves the cursor over `nutzer` to the row whose `benutzername` equals the
// name without regard to the case of a to z (a bound, indexed look-up). An
// empty name finds nothing; the cursor stays where it was when nothing is found.
// Throws Datenbankfehler.
bool Nutzersuchen(Tabelle &nutzer, const QString &benutzername);

// Copies identity and rights of the current `nutzer` row into Globalkonfig.
void Benutzerdatenuebernehmen(Datenmenge &nutzer);

// The steps of a successful check on the current row: identity and rights into
// Globalkonfig, the row marked `angemeldet` (together with the hashed form of
// `kennworteingabe` when the stored form is plain text or outdated; errors here
// are ignored), Benutzerangemeldet set.
void Benutzeranmelden(Tabelle &nutzer, const QString *kennworteingabe = nullptr);

// Silent single sign-on: logs the user with the login name derived from the
// Windows name in without a password. True when logged in.
bool Einmalanmeldung(Tabelle &nutzer, const QString &windowsname);

// The check of login name and password; true when the user is logged in.
bool Anmeldungpruefen(Tabelle &nutzer, const QString &benutzername, const QString &kennwort);

enum class Kennwortaenderungsergebnis {
    Ungleich,      // new password and confirmation differ (exact comparison)
    NutzerFehlt,   // the user's row was not found
    AltesFalsch,   // the old password does not match the stored form
    Geaendert,     // the hashed form of the new password is stored
};

// Changes the password of the user with key `benutzernr` in `nutzer`, which
// is left on that row. An empty new password is accepted. Throws
// Datenbankfehler when the row cannot be written.
Kennwortaenderungsergebnis Kennwortaendern(Tabelle &nutzer, int benutzernr, const QString &altesKennwort,
                                           const QString &neuesKennwort, const QString &bestaetigung);
