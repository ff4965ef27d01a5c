#pragma once
// The walk of the quick search: the next record whose field contains a text.

#include "data/Datenmenge.h"

// Walks the dataset in its order, from its first record or from the record
// after the current one (abNaechstem), to the first record whose field, as
// text, contains the text; letters a to z compare without regard to case. True
// when one was found: the dataset stands on it. False at the end of the
// dataset, and at once for an empty text. The views do not follow the walk.
bool Inhaltsuchen(Datenmenge &menge, const QString &feld, const QString &text, bool abNaechstem);
