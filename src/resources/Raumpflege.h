#pragma once
// The rules of the room master data, apart from its window: a room's sites,
// a new room, the check of a room's number, and deleting a room.
//
// A room that bookings from today on still name cannot be deleted; past
// bookings keep their room number as history (board and list show them
// without a room). A room's equipment rows (raumgeraete) belong to bookings,
// not to rooms, and are never touched here.

#include <QSet>
#include <QString>

// The keys of the sites the room is assigned to (herkunftzuordnung.raum).
QSet<int> Raumherkuenftelesen(int raum);
// Assigns the room to the site (`an`) or removes the assignment, by key: an
// assigned site keeps one row, an unassigned one none; other rows stay. A
// key not above 0 changes nothing. Throws Datenbankfehler.
void Raumherkunftsetzen(int raum, int herkunft, bool an);

// A new room, posted at once: creator `Benutzernr`, created and changed now,
// every other column empty. Its key. Throws Datenbankfehler.
int Raumanlegen();

// Why the number cannot stand for the room: empty, or (with `vergleichen`)
// held by another room, trimmed and without regard to the case of a to z.
// Empty when it can.
QString Raumnummerfehler(int raum, const QString &nummer, bool vergleichen);

// The number of the room's bookings that end today or later.
int Raumbelegungenabheute(int raum);

// The user's delete of a room: refused while bookings from today on name it
// ("Der Raum <Nummer> hat noch <N> Raumbelegungen ab heute und kann nicht
// gelöscht werden."); otherwise asks "Raum <Nummer> wirklich löschen?" and
// on Yes deletes the room with its site rows in one transaction. True when
// deleted; a failure is shown and changes nothing.
bool Raumloeschen(int raum);
// Deletes the room and its site rows. Runs only inside an open transaction
// (throws Datenbankfehler otherwise, writing nothing).
void Raumentfernen(int raum);
