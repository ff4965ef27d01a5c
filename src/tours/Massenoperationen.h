#pragma once
// The tour list's commands over all listed tours (page "Administration",
// "ALLE angezeigten Angebote"), "mir zuordnen" and "importieren". Each user
// routine asks its questions first, then changes every tour in one
// transaction with a progress window and re-reads the shared cursors; a
// cancel or a failure changes nothing. They take the listed keys, never the grid.

#include <QList>
#include <QVariant>

class QWidget;

// Whether a guide account may take a tour whose guide is `guidenr`: empty or
// the placeholder guide.
bool Mirzuordnenmoeglich(const QVariant &guidenr);
// "mir zuordnen": after the question the guide account takes the tour unless
// another guide has taken it meanwhile (one statement decides); stamps, the
// derived columns and a history row. True when assigned.
bool Fuehrungmirzuordnen(int fuehrung);
// "importieren": starts the outside web importer detached; false with a
// message when it is missing or not executable.
bool Webimportstarten();

// "Spalten aktualisieren": the derived columns of the tours.
bool Fuehrungsspaltenaktualisierenfuer(QWidget *eltern, const QList<int> &fuehrungen);
// "stornieren": the placeholder guide (or none) on every tour, columns recomputed.
bool Fuehrungenstornieren(QWidget *eltern, const QList<int> &fuehrungen);
// "Land der Gruppe auf Deutschland setzen ": where the country copy is empty
// and the state copy is not; columns recomputed for the changed tours.
bool Gruppenlandsetzen(QWidget *eltern, const QList<int> &fuehrungen);
// "der gewählten zu einer neuen Gruppe verschieben": `alt` (the current
// row's address) is chosen from in the address list; after the question
// everything naming it moves to the chosen address and it is deleted, in one
// transaction. True when moved.
bool Fuehrungengruppeverschieben(QWidget *eltern, int alt);
// "löschen (!)": after both questions every tour with its room booking and
// web requests; with the second Yes also the tours' addresses and contacts
// that nothing else names and the user may delete (the others are counted).
bool Fuehrungenloeschen(QWidget *eltern, const QList<int> &fuehrungen);
