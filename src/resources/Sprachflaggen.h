#pragma once
// The flag shown beside a language in the guides' language list.

#include <QPixmap>
#include <QString>

// The 16×11 flag of the language, by its name without regard to case and
// umlaut spelling ("HOLLÄNDISCH", "franzoesisch"); a null pixmap for a
// language without one.
QPixmap Sprachflagge(const QString &sprache);
