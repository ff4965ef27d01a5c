#pragma once
// The per-window field list of "config.ini": section "TabReihenfolge_" +
// window name with "Felderanzahl" = n and, for i from 0 to n - 1, "Feld" + i
// (the field name as Steuerelementfeldname gives it) and "Feld" + i +
// "_benoetigt" (1 when the field is mandatory). It gives the tab order of a
// window's fields and its mandatory fields.

#include <QList>
#include <QString>

struct Feldeintrag
{
    QString feld;
    bool benoetigt = false;

    bool operator==(const Feldeintrag &) const = default;
};

QString Feldreihenfolgeabschnitt(const QString &fenstername);

// The entries in their order; empty when the section is missing or
// "Felderanzahl" is not above 0. A count above the number of keys in the
// section is bounded by it.
QList<Feldeintrag> Feldreihenfolgelesen(const QString &fenstername);

// Replaces the section with these entries. False, with the reason in
// `fehler`, when the file could not be written.
bool Feldreihenfolgeschreiben(const QString &fenstername, const QList<Feldeintrag> &eintraege, QString &fehler);
