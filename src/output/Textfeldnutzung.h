#pragma once
// Which merge fields are in use: table textfeldernutzen holds one row per
// name in use; an empty table means every field is in use. Letters replace
// only the placeholders of fields in use.

#include "output/Serienfelder.h"

#include <QSet>
#include <QString>

// True when the name is stored (without regard to case) or the table is empty.
bool Textfeldgenutzt(const QString &name);
// True when the table is empty: every field is in use.
bool AlleTextfeldergenutzt();
// Stores the name as in use (when missing) or removes it (when present).
void Textfeldnutzungsetzen(const QString &name, bool genutzt);
// The fields of the list that are in use, with one read of the table.
QVector<TTupel> GenutzteSerienfelder(const QVector<TTupel> &felder);
