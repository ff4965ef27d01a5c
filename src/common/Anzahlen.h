#pragma once
// Counts (visitors, participants) live in integer columns; a count that a
// user types or the program derives is checked against that range here,
// once, before it reaches a column, and so is a percentage that scales counts
// (entered in the settings). Nothing out of range is wrapped or cut: it is
// refused with a German message.

#include <QString>
#include <QVariant>

#include <optional>

constexpr qint64 kHoechsteAnzahl = 2147483647;   // the integer columns' largest value
constexpr double kHoechsterProzentsatz = 1000;

// Whether the value is a count a column takes: finite, whole, 0 .. kHoechsteAnzahl.
bool Anzahlimbereich(double wert);
// "Die Besucheranzahl muss eine ganze Zahl zwischen 0 und 2147483647 sein." for `was` = "Die Besucheranzahl".
QString Anzahlbereichtext(const QString &was);
// A typed count: blanks around it are ignored; nothing when the text is no
// whole number in range (an empty text is no count either).
std::optional<qint64> Anzahllesen(const QString &text);

// Whether a percentage is one the derived counts take: finite, 0 .. kHoechsterProzentsatz.
bool Prozentsatzimbereich(double prozent);
// The refusal of a percentage out of range.
QString Prozentsatzbereichtext();
// The check of an entered percentage (a number, a text with a decimal comma or
// point, or empty): the refusal, or empty when it is fine.
QString Prozentsatzpruefen(const QVariant &wert);
