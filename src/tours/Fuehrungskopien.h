#pragma once
// Tours made from tours: splitting a tour into parts that share a split key,
// the participant sums of a split tour, copies (single, and the copies of a
// series), merging the parts of a split tour into a new tour, and moving a
// tour (with its parts, when the user wants) to a new start. Each routine
// that writes more than one row does so in one transaction: all of it or
// nothing. They work on the data module's Fuehrungen and Fuehrungen2 and leave
// them positioned as noted; callers that need a position set it again.

#include "tours/Splitten.h"
#include "tours/Terminserie.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>

#include <optional>

class Datenmenge;

struct Splitsummen
{
    int teilnehmer = 0;
    int zahlende = 0;
};

// The sums of `teilnehmerzahl` and `zuzahlendeteilnehmer` over all tours that
// share the tour's split key; both 0 when the key is 0 or less or the tour is
// not split or does not exist. Positions Fuehrungen on the tour and leaves
// Fuehrungen2 ordered by "gesplittetvon" and restricted to the split key.
Splitsummen Splitteilnehmersummieren(int fuehrung);

// The paying participants of each part: the non-paying of the tour (its
// participants minus its paying ones, at least 0) are taken from the first
// part, then from the next, so that each part pays between 0 and its
// participants and the total stays. When the participants are not divided,
// every part keeps the tour's paying count (at most its participants).
QList<int> Splitzahlendeverteilen(const QList<int> &teilnehmer, int gesamt, int zahlende, bool aufteilen);

// Shows the split dialog for the tour and, unless it is cancelled, keeps the
// tour as the first part and appends the further parts, all in the group of
// the split key (the key of the tour first split). False when the tour does
// not exist or the dialog was cancelled: nothing is written then. Throws
// Datenbankfehler, writing nothing, when another workstation changed the
// tour's participants or split it, or deleted it, while the dialog stood
// open. Leaves Fuehrungen on the last part written.
bool Fuehrungsplitten(int fuehrung);

// Copies a tour (to the new start and end, where they are valid) and returns
// the copy's key, or -1 when the source does not exist. The copy keeps the
// booking number, group, topic, participants, prices and series memory;
// guide is the placeholder guide, no split key, not cancelled. With a new
// start the arrival keeps its distance to the start. Moves Fuehrungen2.
int Fuehrungkopieren(int quelle, const QDateTime &beginn = {}, const QDateTime &ende = {});

struct Serientermin
{
    QDateTime beginn;
    QDateTime ende;
};
// The start and end of every date of a series list ("dd.mm.yyyy", as the
// series dialog gives them) at the given times of day; texts that are no
// date are left out, and so is `eigenerTag`, the date of the tour the series
// is made from (it is there already). An end before the start becomes the start.
QList<Serientermin> Serientermine(const QStringList &zeiten, const QTime &beginn, const QTime &ende,
                                  const QDate &eigenerTag);

// The series memory of a tour (sab, sbis, smuster, spin1 to spin3, smo to
// sso): the pattern of the series last entered from it. Read from the
// current row; nullopt when the row keeps none (sab empty). Intervals of 0
// or less and empty weekday columns keep the pattern's defaults.
std::optional<Terminmuster> Serienspeicherlesen(const Datenmenge &tour);
// The columns of the series memory with the values of the pattern.
QVariantMap Serienspeicherwerte(const Terminmuster &muster);

// Enters the room booking `belegung` for the tour: its raumbelegungszaehler
// and a fuehrungenraeume row. Writes inside the caller's transaction.
void Fuehrungsraumverknuepfen(int fuehrung, int belegung);

// The copies of a series: one per date, each made from the copy before
// (the first from the source), all in one transaction. A series memory
// given is first written into the source in the same transaction, so the
// copies carry it and nothing is stored when the copies fail. A source with
// a room booking (raumbelegungszaehler) gives each copy a copy of that
// booking at the copy's times, in the booking's series and entered for the
// copy. The keys of the copies in order; empty when the source does not exist.
QList<int> Fuehrungserienkopieren(int quelle, const QList<Serientermin> &termine,
                                  const QVariantMap &serienspeicher = {});

// A new tour from the parts of a split tour: the values of the tour, one hour
// later, with the participant sums of all parts; it belongs to no split
// group. The new key, or -1 when the tour does not exist. Positions
// Fuehrungen on the new tour.
int Splitzusammenfuehren(int fuehrung);

// Moves the tour to the new start, keeping its duration and the arrival's
// distance to the start. For a split tour with further parts the user is
// asked whether to move them too; they then get the same start and end. False
// when the tour does not exist or the start is not valid.
bool Fuehrungumbuchen(int fuehrung, const QDateTime &neuerBeginn);

// The arrival of a tour moved from one start to another: the same distance
// before (or after) the new start; empty stays empty.
QDateTime Ankunftverschieben(const QDateTime &ankunft, const QDateTime &alterBeginn, const QDateTime &neuerBeginn);
