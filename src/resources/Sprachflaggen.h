#pragma once
// The flag of a language, as the language choices draw it beside the name.

#include <QPixmap>
#include <QString>

// The 16×11 flag of the language named (letters compared without case,
// umlauts included: "HOLLÄNDISCH" gives the Dutch flag); a null pixmap for a
// language without flag.
QPixmap Sprachflagge(const QString &sprache);
