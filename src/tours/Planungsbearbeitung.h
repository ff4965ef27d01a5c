#pragma once
// Changing tours from the planning board: the values of a new tour made from
// a selection, moving and stretching a tour (real times kept, one post per
// gesture), and the state of a tour that the counters need before it goes.

#include "controls/Planungsraster.h"
#include "tours/Fuehrungsverwaltung.h"

#include <QDate>
#include <QString>

// The choices for a new tour from absolute slot `vonAbsolut` up to (not
// including) `bisAbsolut` on the day: one slot gives the start + themenzeit,
// more end at `bisAbsolut` (an end at midnight becomes 23:45); a topic (above
// 0) is chosen with its meeting point. The topic's length sets the end when
// the tour is created.
Fuehrungsvorgaben Planungsvorgaben(const QDate &tag, int vonAbsolut, int bisAbsolut, int thema);

// What a tour looked like before it changed or went.
struct Planungsfuehrung
{
    bool gefunden = false;
    bool storno = false;
    bool absage = false;
    bool bestaetigt = false;
    QString guidenr;        // empty for none
    int themennr = 0;
    int gesplittetvon = 0;
    QDateTime von, bis;
};
Planungsfuehrung Planungsfuehrunglesen(int fuehrung);

// Moves the tour by quarter hours (keeping minutes off the grid and its
// length) and, with `thema` above 0, gives it that topic; one post. The tour
// is read again in the transaction of the change: when it is gone, or its
// start or end is no longer `gezeigt` (the times the board showed), nothing is
// written and the user is told. False then, or when it could not be written.
bool Planungsfuehrungverschieben(int fuehrung, int viertelstunden, int thema, const Terminspanne &gezeigt);
// Moves the tour's start and end each by its own quarter hours; one post,
// under the same check.
bool Planungsfuehrungdehnen(int fuehrung, int anfangsdelta, int endedelta, const Terminspanne &gezeigt);
