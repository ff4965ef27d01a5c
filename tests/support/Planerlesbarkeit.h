#pragma once
// Whether a crowded planner can be read: each of its items is either drawn
// wide enough to be read, showing its start time and the first word of its
// text whole, or counted in a field "+N" of its position that shows its
// number whole; never both, never neither.

#include <QString>

class Planer;

// Empty when every item of the planner is so, else the first fault found.
QString Planerlesbarkeitpruefen(const Planer &plan);
