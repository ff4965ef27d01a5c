#pragma once
// The deletes of the change history viewer, without widgets: one entry, the
// rows of a view, or the whole history. Each asks through the message seam
// before it writes and tells the user what became of it; database errors are
// shown in German and nothing is thrown.

#include <QtGlobal>

class Bedingungen;
class QString;

// "&löschen": the entry with the key, when it still exists, after
// "Eintrag wirklich löschen ?". Refused without the write right of `tabelle`.
// True when it was deleted.
bool Historieneintragloeschen(const QString &tabelle, qint64 zaehler);

// "angezeigte löschen": counts the rows of the view (the conditions of
// TDatenbank::Nutzerhistoriebedingungen) and their highest key, asks with the
// number, and deletes in one transaction exactly those rows up to that key, so
// that rows written meanwhile stay; tells how many went. Refused without the
// write right of `tabelle`. Returns the number deleted.
qint64 Angezeigtehistorieloeschen(const QString &tabelle, const Bedingungen &ansicht);

// How the history names a changed record: an address by its name (or its
// organisation), a tour by its date and booking number; any other record, or
// one that no longer exists, by its table's title and number.
QString Datensatzbezeichnung(const QString &tabelle, qint64 zaehler);

// "ALLE löschen": every history row, for a superuser only, asked twice.
// True when they were deleted.
bool Gesamthistorieloeschen();
