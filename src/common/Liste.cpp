/*
 * Keeps sums in a vector and finds them through a hash of pointers; separately allocated entries
 * keep their addresses when the vector grows.
 */
#include "common/Liste.h"

void TListe::add(const QString &name, double wert)
{
    if (FindBezeichnung(name)) {
        Eintrag->Wert += wert;
        ++Eintrag->Anzahl;
        return;
    }
    L.push_back(std::make_unique<TEintrag>(TEintrag{wert, 1, name}));
    Eintrag = L.back().get();
    m_nachName.insert(name, Eintrag);
}

PEintrag TListe::FindBezeichnung(const QString &name)
{
    Eintrag = m_nachName.value(name, nullptr);
    return Eintrag;
}
