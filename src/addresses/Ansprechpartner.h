#pragma once
// The contact persons of an institution: `gruppen` rows whose
// `ansprechpartnervon` holds the institution's key. Creating, linking and
// unlinking them and handing the institution's business address down.

#include <QString>
#include <QStringList>

class Datenmenge;
class Tabelle;

// The 15 business fields an institution hands down to its contacts.
const QStringList &Dienstadressfelder();

// Copies the institution's business fields into the contact's empty ones
// (the contact is put into edit state; the caller posts). True when any
// field was filled.
bool Dienstadresseuebertragen(Datenmenge *institution, Datenmenge *kontakt);

// Fills the empty business fields of the contact on which `kontakte` stands
// (with `alle`: of every contact in it, then back to the first) from the
// address, posts, recomputes its display columns and writes the history of
// the changed fields.
void Dienstadresseweitergeben(Datenmenge *adresse, Tabelle *kontakte, bool alle);

// A new contact of the address on which `adresse` stands, with its defaults
// and the address's business data; the current row of
// datenbank->GruppenAnsprechpartnerTable. Its key.
int Ansprechpartneranlegen(Datenmenge *adresse);

// Makes the address `gewaehlt` a contact of `institution`, handing down the
// business fields it lacks. Refuses (with a message) to link an address to
// itself; a missing address changes nothing. True when linked.
bool Ansprechpartnerverknuepfen(int institution, int gewaehlt);

// Ends the contact's link; the address itself stays.
void Ansprechpartnerloesen(int kontakt);

// The label beside "ist Ansprechpartner von:": "niemand", the main record's
// organisation (or name), or "Hauptdatensatz wurde gelöscht.".
QString Hauptdatensatzbeschreibung(int ansprechpartnervon);
