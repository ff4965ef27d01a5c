#pragma once
// The figures of a chart without its window: which fields of a dataset a
// chart offers for its axes, and the points it draws, one per distinct label
// of the X field in the order of first appearance with the number of rows and
// the sum of the Y field. The rows are read once in blocks, with only the X
// and Y values converted; the dataset itself is not moved.

#include "common/Liste.h"
#include "data/Datenmenge.h"

#include <QStringList>

#include <optional>

inline const QString kAnzahl = QStringLiteral("Anzahl");

// How the values of a date-and-time X field are summed up into points.
enum class Zusammenfassung { Datum, Jahre, Keine, Monate, Stunden, Tage };
// The captions of the summaries in the order of their choice.
QStringList Zusammenfassungen();

struct Diagrammfelder
{
    QStringList x;   // every other field
    QStringList y;   // "Anzahl" followed by the number fields
};
// The fields a chart offers, each choice sorted alphabetically: the key
// "zaehler" and names with "_" are left out; whole and real numbers go to Y.
Diagrammfelder Diagrammfelderlesen(const Datenmenge &menge);

// The field holds date and time (a date alone does not count); names are
// compared without regard to case. Where the engine names no kind for the
// field, the value of the current record decides.
bool Zeitpunktfeld(const Datenmenge &menge, const QString &feld);

// The label of an X value: with a summary the year, month, day of the month,
// date "5.3.2014" or hour of the date and time, otherwise the value's text.
QString Diagrammbeschriftung(const QVariant &wert, std::optional<Zusammenfassung> zusammenfassung);

// Walks every row the dataset lists and adds the Y value (0 for "Anzahl" and
// for an empty value) under its X label. Throws Datenbankfehler.
TListe Diagrammpunktelesen(const Datenmenge &menge, const QString &xfeld, const QString &yfeld,
                           std::optional<Zusammenfassung> zusammenfassung);
