#pragma once
// Copies, series and the one delete of room bookings. The cores
// (Raumbelegungkopieren, Raumbelegungentfernen) write only inside a
// transaction that the caller holds open, and refuse otherwise, so that an
// action that writes several rows writes all of them or none. The user's
// actions (series, whole-series update, delete) ask first and then run their
// cores in one transaction of their own; afterwards the booking cursors of
// the data module read again.

#include <QDateTime>
#include <QList>
#include <QStringList>

// The booking `quelle` copied: with `aendern` false a new booking (creator
// and time stamps of the current user) at `von`/`bis` (invalid: the source's
// times); with `aendern` true its contents written into the booking `ziel`,
// whose start and end stay. Copied: organiser, department, caterer, remarks,
// payment type, participants, kind of event, room, origin, contact on site,
// price and topic; an empty participant count, room or price becomes 0. An
// update also takes the contact person (number and text). Never copied: the
// equipment and technical orders. With `serie` the source and the booking
// written get serienzaehler = quelle. The key of the booking written; -1 when
// the source (or the target) does not exist. Throws Datenbankfehler outside
// an open transaction, writing nothing.
int Raumbelegungkopieren(int quelle, bool serie, bool aendern, const QDateTime &von = {},
                         const QDateTime &bis = {}, int ziel = -1);

// Deletes the booking (with `serie` every booking of its series, when it
// belongs to one), each with its technical orders, equipment rows and tour
// room links, and empties raumbelegungszaehler on every tour naming one of
// them (also when the booking is gone). The number of bookings deleted; 0
// when the booking does not exist.
// Throws Datenbankfehler outside an open transaction, writing nothing.
int Raumbelegungentfernen(int zaehler, bool serie);
// The same for many bookings (each alone, never its series), a block of keys
// at a time; for keys of bookings that do not exist only the tours' links to
// them are emptied.
int Raumbelegungenentfernen(const QList<int> &zaehler);

// The window's rule for a booking's end: an end before the start first takes
// the start's date, and when it still lies before the start it becomes the
// start plus 1:30.
QDateTime Raumbelegungsende(const QDateTime &von, const QDateTime &bis);

// The bookings of a series from the dialog's dates ("dd.mm.yyyy") at the
// dialog's times ("hh:mm"): false when one of the times is no time (the user
// is told "Bitte geben Sie eine gültige Uhrzeit ein!"); `termine` holds
// start and end of each date, the end by Raumbelegungsende.
struct Raumtermin
{
    QDateTime von;
    QDateTime bis;
};
bool Raumserientermine(const QStringList &zeiten, const QString &beginn, const QString &ende,
                       QList<Raumtermin> &termine);

// A series from the booking: one copy per date in one transaction, the
// booking itself joining the series; a date at the booking's own start and
// end makes no copy. The keys of the copies; the user is told of a failure,
// and then nothing is written.
QList<int> Raumbelegungserieanlegen(int quelle, const QList<Raumtermin> &termine);

// Asks "Diese Raumbelegung ist Teil einer Serie. ..." and on Yes writes the
// booking's contents into every booking of the series (their times stay) in
// one transaction. True when the series was updated.
bool Serienaenderungfragen(int zaehler, int serienzaehler);

// The user's delete of a booking: refused without the rooms write right
// ("Sie haben keine Schreibrechte."); asks `frage`, then (with
// `serienfrage`), for a booking of a series, whether the whole series goes;
// deletes in one transaction. True when the delete ran (for a booking already
// gone it still empties the tours' links to it); a failure is shown and
// changes nothing.
bool Raumbelegungloeschen(int zaehler, const QString &frage, bool serienfrage = true);

// Deletes the booking and its rows without a question, in one transaction
// (a cancelled new booking). True when it was deleted; a failure is shown.
bool Raumbelegungverwerfen(int zaehler);
