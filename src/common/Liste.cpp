#include "common/Liste.h"

#include <algorithm>

void TListe::add(const QString &name, double wert)
{
    if (FindBezeichnung(name)) {
        Eintrag->Wert += wert;
        ++Eintrag->Anzahl;
        return;
    }
    L.push_back(std::make_unique<TEintrag>(TEintrag{wert, 1, name}));
    Eintrag = L.back().get();
}

PEintrag TListe::FindBezeichnung(const QString &name)
{
    const auto treffer = std::find_if(L.rbegin(), L.rend(), [&](const auto &e) { return e->Bezeichnung == name; });
    Eintrag = treffer == L.rend() ? nullptr : treffer->get();
    return Eintrag;
}
