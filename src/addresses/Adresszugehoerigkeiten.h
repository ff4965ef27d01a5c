#pragma once
// What an address belongs to, kept in link tables and written the moment a
// box changes: its categories (a tree of two levels), its manual
// distribution lists and the users who may open it.

#include <QString>
#include <QVector>

struct Kategorieknoten
{
    int zaehler = 0;
    QString name;
    bool angehakt = false;            // a link row exists
    QVector<Kategorieknoten> unterkategorien;
};

// The top categories (level empty or 0, name not empty) in name order, each
// with its direct subcategories; ticked where the address is linked.
QVector<Kategorieknoten> Kategorienbaumlesen(int gruppe);
// Stores (or removes) the address's link to the category; only the
// category itself, never its parent. A link is written only while the
// address exists (Datenbankfehler with a German text when it is gone), so
// that no link outlives its address; the same for the setters below.
void Kategoriesetzen(int gruppe, int kategorie, bool angehakt);

struct Zugehoerigkeit
{
    int zaehler = 0;
    QString name;
    QString beschreibung;
    bool angehakt = false;
};

// The manual distribution lists (not `automatisch`, name not empty) in name
// order, ticked where the address is on them.
QVector<Zugehoerigkeit> Verteilerlistenlesen(int gruppe);
// Every user in name order, ticked where a permission row names the address and the user.
QVector<Zugehoerigkeit> Nutzerrechtelesen(int gruppe);

// Brings the link rows in line with the boxes, entry by entry: a ticked
// entry gets its row when it has none, an unticked one loses it.
void Verteilerlistensetzen(int gruppe, const QVector<Zugehoerigkeit> &eintraege);
void Nutzerrechtesetzen(int gruppe, const QVector<Zugehoerigkeit> &eintraege);

// A deceased person leaves every distribution list.
void Verteilerlistenentfernen(int gruppe);
