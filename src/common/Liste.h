#pragma once
// A list of named sums, in the order in which the names first occurred.

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

struct TEintrag
{
    double Wert = 0;     // the sum of the values added
    int Anzahl = 0;      // how many values were added
    QString Bezeichnung;
};
using PEintrag = TEintrag *;

class TListe
{
public:
    // Adds the value to the entry of exactly that name (case-sensitive) and
    // counts it, or appends a new entry.
    void add(const QString &name, double wert);
    // The entry with exactly that name, or nullptr; found by its name, so that
    // lists of many names stay quick.
    PEintrag FindBezeichnung(const QString &name);

    std::vector<std::unique_ptr<TEintrag>> L;
    PEintrag Eintrag = nullptr;   // the entry last visited

private:
    QHash<QString, PEintrag> m_nachName;
};
