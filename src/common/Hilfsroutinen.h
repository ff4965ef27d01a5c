#pragma once
// Small helpers for numbers, texts, names and colours, used by windows of
// every subsystem.

#include "common/Meldungen.h"
#include "data/Tools.h"

#include <QStringList>

// The decimal text left-padded with "0" to the width; longer texts stay whole.
QString Nullenvoranstellen(int zahl, int breite);
inline QString Fuehrendenullen(int zahl, int breite) { return Nullenvoranstellen(zahl, breite); }

// The integer part, truncated toward zero, and the rest.
double Ganzzahlanteil(double zahl);
double Nachkommaanteil(double zahl);

// A number as the user writes it: "." and blanks are dropped, "," is the
// decimal comma ("1.234,50" gives 1234.5). 0 when the text is no number.
double Textzuzahl(const QString &text);

// True when the number's decimal text is in the list, and always for 0.
bool Nummerinliste(int zahl, const QStringList &liste);

// "Vorname Name", or the one that is set; the salutation goes in front only
// when the surname is set ("Herr Hans Meier", "Hans").
QString Namenzusammensetzen(const QString &anrede, const QString &name, const QString &vorname);
// "Meier, Hans" or in the short form "Meier, H."; when one of the two is
// empty, the other alone.
QString Personennameformatieren(const QString &name, const QString &vorname, bool kurz);

// Each colour channel changed by schritt/255 of its own value (lighter for a
// positive step, darker for a negative one), kept within 0 to 255. When that
// leaves the colour as it was (black), white.
TColor Farbeaufhellen(TColor farbe, int schritt);

// A question whose buttons carry the given captions, in order; the index of
// the chosen button, or -1 when the box was closed without a choice.
inline int Meldungmitbeschriftungen(const QString &meldung, const QStringList &beschriftungen)
{
    return Meldungen::auswahl(meldung, beschriftungen);
}

// Stands for printing a print-form layout of the folder "Formulare". The
// layout files of earlier installations are not readable by this program, so
// the user is told that the form cannot be printed.
void Textplatzhalter(const QString &layoutdatei);
