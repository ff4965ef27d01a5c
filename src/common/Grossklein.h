#pragma once
// Letter case in comparisons: only the letters a to z change case; umlauts
// and every other character keep theirs.

#include <QString>

// The text with the letters a to z upper-cased.
QString GrossAZ(const QString &text);
// The text with the letters A to Z lower-cased.
QString KleinAZ(const QString &text);
// Whether two texts are equal without regard to the case of a to z.
bool GleichOhneGrossklein(const QString &a, const QString &b);
