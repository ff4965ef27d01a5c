#pragma once
// Fills Word documents (.docx, and templates .dotx) without Word: the
// placeholders "<name>" of the merge fields, or values at named bookmarks.
// The body with its tables and text boxes, the headers, the footers and the
// foot- and endnotes are filled in one pass each. The result is always a
// document (.docx), also when the template was a .dotx.

#include "output/Serienfelder.h"

#include <QString>
#include <QVector>

// Replaces every placeholder "<name>" whose name (compared without regard to
// the case of a to z) is one of the fields; the first field of a name wins.
// A placeholder split over several runs of a paragraph is found too; the
// value takes the place (and format) of the run where the placeholder starts.
// Inserted values are not searched again. In a value, CR (or CR LF) starts a
// new paragraph with the same paragraph properties, LF and VT a line break.
// Returns the number of placeholders replaced, or -1 with a German reason.
int Wordplatzhalterfuellen(const QString &vorlage, const QString &ziel, const QVector<TTupel> &felder,
                           QString *fehler = nullptr);

struct Wordtextmarke
{
    QString name;
    QString wert;
    bool pflicht = false;    // a missing bookmark ends the filling
    bool auchLeer = false;   // also an empty value is inserted
};
// Inserts each value at the start of its bookmark (names compared without
// regard to case), in the given order. A missing mandatory bookmark ends the
// filling there; any other missing one is skipped. Returns the number of
// bookmarks filled, or -1 with a German reason when the file could not be
// read or written.
int Wordtextmarkenfuellen(const QString &vorlage, const QString &ziel, const QVector<Wordtextmarke> &marken,
                          QString *fehler = nullptr);
