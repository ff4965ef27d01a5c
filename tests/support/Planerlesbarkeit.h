#pragma once
// Whether a crowded planner can be read: an item alone at its time (as the
// rows show it) is drawn as itself over its position's whole width, at its
// rows, however narrow, showing its start time and the first word of its
// text whole where that width holds them and else the beginning of its
// caption; of items that overlap, each is either drawn wide enough to be
// read, showing its start time and the first word of its text whole, or
// counted in a field "+N" of its position that shows its number whole;
// never both, never neither.

#include <QString>

class Planer;

// Empty when every item of the planner is so, else the first fault found.
QString Planerlesbarkeitpruefen(const Planer &plan);

// Whether the planner shows the item on screen in its colour: scrolled to it,
// the most of what lies inside it below its caption bar and right of its
// track has its colour (a colour between its gradient's two). Empty when it
// does, else what it shows.
QString Planerfarbepruefen(Planer &plan, const QString &schluessel);
