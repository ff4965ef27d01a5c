#pragma once
// Small lookups and steps on the data module's tables: saving a record,
// user and origin names, the origin test of the lists, finding a value.

#include <QStringList>
#include <QVariant>

class Datenmenge;
class Tabelle;

// Writes a pending edit or insert of an open dataset (with a current row it is
// put into edit state and posted). A failure is shown to the user and the
// dataset keeps its state, so nothing typed is lost; false then.
bool Datensatzspeichern(Datenmenge *menge);

// `name` of the user with that key; empty when there is none.
QString Nutzernamelesen(int nutzernr);
// Key of the logged-in user's origin (settings field BenutzerHerkunft), or 0.
int Nutzerherkunftlesen();
// Key of the first origin with that name (only a to z may differ in case), or 0.
int Herkunftsnummerlesen(const QString &herkunft);
// Name of the origin with that key, or empty.
QString Herkunftsnamelesen(int herkunftsnr);

// Whether a record matches the chosen origins: true when one of the
// herkunftzuordnung rows whose column (guide, thema, raum, ...) holds the
// key names an origin of the list, and also when there is no such row at all
// (a record without origins matches every choice). An unknown column throws
// Datenbankfehler.
bool Herkunftpassend(int schluessel, const QString &spalte, const QStringList &herkuenfte);
// The same test on origins read already: `zugeordnet` are the record's origin keys.
bool Herkunftpassend(const QStringList &zugeordnet, const QStringList &herkuenfte);

// Removes any range, goes to the first row and locates the value in the
// column without regard to case, with the views not following meanwhile.
// True when found; the table stays on that row.
bool Wertsuchen(Tabelle *tabelle, const QString &spalte, const QVariant &wert);
