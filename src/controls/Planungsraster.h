#pragma once
// The rules every planning board shares: the quarter-hour grid and its visible
// hours, slots and times of day, the positions (columns) of the day, week,
// month and rooms views with their widths and captions, where a record's item
// stands, a new record from a selection, writing a dragged or stretched item
// back, and the status bar clock. Plain values in, plain values out.

#include <QDateTime>
#include <QStringList>

// The first and last hour of the boards, from the settings: hours outside 0 to
// 24 or a last hour not after the first give 7 and 20.
struct Planerstunden
{
    int erste = 7;
    int letzte = 20;
};
Planerstunden Planerstundenpruefen(int erste, int letzte);
// The hours of the settings fuehrungsbeginn and Fuehrungsende, checked.
Planerstunden Planerstundeneinstellung();
// The length of a new record from a one-slot selection: the setting themenzeit,
// "00:30:00" when unreadable or zero.
int Themenzeitminuten();

// The visible rows in absolute quarter hours (counted from midnight), both
// included: 4 × first hour to 4 × last hour, or 4 × last hour − 1 when the last
// hour is 24 or more, so that no row reaches midnight.
struct Anzeigebereich
{
    int anfang = 28;
    int ende = 80;
};
Anzeigebereich Anzeigebereichberechnen(const Planerstunden &stunden);

// The relative slot of a time of day (slot 0 = first hour :00): 4 × (hour −
// first hour) + 1, 2 or 3 for minute 15, 30 or 45, + 0 for any other minute
// (10:50 lies in the 10:00 slot). Seconds and the date do not count.
int Slotvonzeit(const QTime &zeit, int ersteStunde);
inline int Absoluterslot(int relativ, int ersteStunde) { return relativ + 4 * ersteStunde; }
inline int Relativerslot(int absolut, int ersteStunde) { return absolut - 4 * ersteStunde; }
// The time of an absolute slot; invalid for hour 24 and later.
QTime Zeitvonslot(int absolut);
// The time of a row of a tour board: hour 24 or later becomes 23 (the minute stays).
QTime Zeitvonzeile(int relativ, int ersteStunde);

// An item's begin and end slot (relative) of a record from `von` to `bis`.
struct Slotspanne
{
    int anfang = 0;
    int ende = 0;
    bool operator==(const Slotspanne &) const = default;
};
Slotspanne Slotsvonzeiten(const QDateTime &von, const QDateTime &bis, int ersteStunde);

// ---- Views and positions ------------------------------------------------------------

enum class Planeransicht { Tag, Woche, Monat, Raeume };

// Number of positions of the day, week and month views at the chosen date.
int Positionsanzahl(Planeransicht ansicht, const QDate &datum);
// Date of position p: the date (day, rooms), Monday + p (week), first of the month + p (month).
QDate Positionsdatum(Planeransicht ansicht, const QDate &datum, int position);
// Width of one position for a screen width: screen − 60 (day),
// round((screen − 60) / positions) − 1 (week, month; halves to the even neighbour).
int Positionsbreite(Planeransicht ansicht, const QDate &datum, int bildschirmbreite);
// The captions: an empty one above the time column, then one per position,
// each the position's date as "ddd, dd.MM.yyyy" (calendar) or "dd.MM.yyyy".
QStringList Positionstitel(Planeransicht ansicht, const QDate &datum, bool mitWochentag);
// The position of a record starting at `start`: 0 (day), weekday from Monday 0
// (week), day of the month − 1 (month). Rooms: the room's index, not from here.
int Datensatzposition(Planeransicht ansicht, const QDateTime &start);
// "Montag, Kw.: 34": the full weekday name and the week number of the date.
QString Tagesbeschriftung(const QDate &datum);

// ---- New records and write-back --------------------------------------------------------

struct Terminspanne
{
    QDateTime von;
    QDateTime bis;
    bool operator==(const Terminspanne &) const = default;
};

// A new record at `datum` from absolute slot `von` up to (not including) `bis`:
// one slot gives the start + `minuten`; more the time of `bis`. An end that
// would reach midnight or lie before the start becomes 23:45 of that day (at
// least the start).
Terminspanne Neuertermin(const QDate &datum, int vonAbsolut, int bisAbsolut, int minuten);

// A moved item: start and end keep their minutes and shift by `viertelstunden` quarter
// hours and `tage` days. A resized item: only the dragged edge moves, each
// edge by its own delta. Either way no time leaves its own day (an end that
// would reach midnight becomes 23:45, a start before midnight 00:00) and the
// end never lies before the start.
Terminspanne Terminverschieben(const Terminspanne &alt, int viertelstunden, int tage);
Terminspanne Termingroesseaendern(const Terminspanne &alt, int anfangsdelta, int endedelta);
// The time on its own day: a time on a later day (an end reaching midnight)
// becomes 23:45 of `tag`, one on an earlier day 00:00.
QDateTime Aufdentag(const QDateTime &zeit, const QDate &tag);

