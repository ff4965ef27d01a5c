#pragma once
// The routines every window that handles addresses calls: postcode lookups,
// the defaults of a new address and of a new contact, deleting an address,
// the permission and duplicate tests, the derived display columns, the
// billing address and the display name of an address. They work on the data
// module's `gruppen` datasets; where they move a cursor, it is said.

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class Datenmenge;
class Feldsatz;
class QSqlQuery;

// The place of the first postcode row with exactly this postcode, or empty.
QString Ortzurpostleitzahl(const QString &postleitzahl);
// The federal state of the postcode, spelt as in the list of federal states
// ("Thüringen", "Baden-Württemberg"); "Berlin" for a place "Berlin" the
// postcode table does not know; otherwise empty.
QString Bundeslandzurpostleitzahl(const QString &postleitzahl, const QString &ort);
// The places of the postcode, in the table's order.
QStringList Ortezurpostleitzahl(const QString &postleitzahl);
// Posts a pending edit of the dataset, then writes the place and the federal
// state of the postcode into the named fields (each only when found) and
// "Deutschland" into the country field when the state is one of the
// federal states. `orte`, when given, receives every place of the postcode
// for the window's place box. Errors are swallowed; what was posted stays.
void Ortundbundeslandsetzen(Datenmenge *menge, const QString &postleitzahl, QStringList *orte,
                            const QString &ortfeld, const QString &landfeld, const QString &staatfeld);

// Appends and posts a new address with its defaults to datenbank->Gruppen,
// where it stays the current row; `ausBuchung`: made from a booking window
// (marked in `auswebabfrage` except at the installation Korvenhaus; never as
// imported web data). Its key.
int Gruppenvorbelegen(bool ausBuchung);
// Appends and posts a new contact of the institution to
// datenbank->GruppenAnsprechpartnerTable, where it stays current. Its key.
int Ansprechpartnervorbelegen(int institution);

// Whether the logged-in user may open the address: every user when no
// permission row names it, otherwise only the users it names.
bool Gruppenberechtigungpruefen(int gruppe);
// Of the addresses, those the logged-in user may not open (read in key blocks).
QSet<int> Gruppenberechtigungverweigert(const QList<int> &gruppen);
// The addresses of the keys that exist, each once, with their display names
// (as Gruppenanzeigename), for Gruppeentfernenkern; those the user may not
// open are left out and counted in `verweigert`.
QList<QPair<int, QString>> Gruppenzumentfernen(const QList<int> &gruppen, int *verweigert);

// Asks whether the address is to be deleted (and again when tours or room
// bookings name it) and deletes it with Gruppeentfernen. True when deleted.
// Whether the user may delete it is the caller's check.
bool Gruppeloeschen(int gruppe);
// Deletes the address in one transaction, leaving nothing that points at it:
// its tours and room bookings, and those naming it as contact, lose the
// link; its contacts become addresses of their own; its categories,
// distribution lists, permissions and billing address go; the change
// history records the deletion with `anzeigename` as the old value. A failure
// is shown and changes nothing; false then. The data module's tour, room
// booking and address cursors are read again and stay on their rows.
bool Gruppeentfernen(int gruppe, const QString &anzeigename);
// The delete of Gruppeentfernen for many addresses (key, display name) at
// once, in blocks of keys, plus the link of web requests; one history row
// each. Writes only inside the caller's transaction (else, and on any
// failure, it throws Datenbankfehler).
void Gruppeentfernenkern(const QList<QPair<int, QString>> &adressen);
// Merges the address `quelle` into `ziel`, inside the caller's transaction
// (else it throws): tours and room bookings (as group and as contact), web
// requests and contacts move to the target (a row of the target never names
// the target as its contact); categories and manual distribution lists join
// the target's without duplicates; the billing row moves when the target
// has none; a history row "Datensatz zusammengeführt" (field zaehler, old
// the source's key, new the target's). The source itself stays.
void Gruppezusammenfuehrenkern(int quelle, int ziel);
// "importierte löschen": in one transaction, every address whose
// `letzteaenderungvon` is exactly the import mark and that the user may
// open, as Gruppeentfernen deletes it. A failure deletes nothing and is
// shown; skipped addresses are counted in a message. The number deleted.
int Importierteadressenloeschen();
// After a change of many addresses: the data module's address, tour and room
// booking cursors read again.
void Adresscursorneulesen();
// "n Adressen wurden übersprungen (keine Berechtigung)." when n > 0.
void Uebersprungenmelden(int verweigert);
// The name an address is shown with in questions: `namespalte`, else
// `name`, else `organisation`. Empty when the address does not exist.
QString Gruppenanzeigename(int gruppe);

// Whether another address (key other than `eigenerZaehler`) has the name,
// the same street (private, else business; "ß" as "ss", blanks and "-"
// ignored, case too) and exactly the same organisation.
bool Dublettepruefen(const QString &name, const QString &strasse, int eigenerZaehler, const QString &organisation);

// Recomputes the display columns of the dataset's current address (by
// default datenbank->Gruppen): namespalte, adressedienstspalte,
// adresseprivatspalte, telefonspalte, mailspalte, kategoriespalte and
// briefkopfspalte (the address block), each cut to 255 characters, and
// posts. Inside a transaction an error throws (the change it belongs to is
// rolled back); outside of one it is logged.
void Adressspaltenaktualisieren(Datenmenge *menge = nullptr);

// The display columns as computed from the address's fields. Lines are
// separated by a carriage return.
struct Adressspalten
{
    QString namespalte, adressedienstspalte, adresseprivatspalte, telefonspalte, mailspalte, kategoriespalte,
        briefkopfspalte;
};
Adressspalten Adressspaltenberechnen(Datenmenge *menge);
// The columns of `gruppen` the display columns are computed from: a row read
// elsewhere needs these (the others it may leave out).
const QStringList &Adressspaltenquellen();
// The same from a row read elsewhere, with the names of its categories in key order.
Adressspalten Adressspaltenberechnen(const Feldsatz &satz, const QStringList &kategorien);
// The category names of each address, in the categories' key order (one statement per key block).
QHash<int, QStringList> Kategorienamen(const QList<int> &gruppen);
// The same for the addresses with keys from `von` to `bis`, in one statement.
QHash<int, QStringList> Kategorienamen(int von, int bis);
// That statement, its two bound values the keys from and to (for looking at its plan).
QString Kategorienamenanweisung();
// The display columns by column name, each cut to its 255 characters.
QList<QPair<QString, QString>> Adressspaltenwerte(const Adressspalten &spalten);

// Positions datenbank->Gruppen on the address and restricts
// datenbank->GruppenAnsprechpartnerTable to its contacts; with `oeffnen`
// opens the address window on it when the user may (heading text: the label
// "Ansprechpartnerdatensatz von ..." is shown), else tells the user, and
// then returns datenbank->Gruppen to the row it stood on. Without `oeffnen`
// datenbank->Gruppen stays on the address.
void Ansprechpartneroeffnen(int gruppe, bool oeffnen, const QString &ueberschrift);

// Makes sure the address has its billing row and leaves
// datenbank->GruppenRechnungsadressen on it. Keys of 0 or less do nothing.
void Rechnungsadresseanlegen(int gruppe);

struct Rechnungsadresse
{
    QString name, strasse, plz, ort, anrede, blz, bankkontonr;
};
// The address's billing row, or else its own name, street, postcode, place
// and salutation with empty bank data. Leaves `adresse` as it was and
// returns false when neither exists or the key is 0 or less.
bool Rechnungsadresselesen(int gruppe, Rechnungsadresse &adresse);
// The same for many addresses at once, in a few statements: the found ones by key.
QHash<int, Rechnungsadresse> Rechnungsadressenlesen(const QList<int> &gruppen);

// The organisation of an institution, "Name, Vorname" of anyone else; empty
// for an unknown key. Moves datenbank->Gruppen onto the address.
QString Gruppennamelesen(int gruppe);
// The display name of an address from its columns: the organisation of an
// institution, otherwise "Name, Vorname".
QString Gruppennamebilden(bool institution, const QString &organisation, const QString &name,
                          const QString &vorname);
