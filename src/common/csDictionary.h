#pragma once
// A hash table from texts to data references. It owns its entries and their
// keys, never the referenced data. Buckets are chains; a new entry goes to
// the head of its chain, and the table grows to the next prime of about
// twice its size when it holds more than four fifths of its bucket count.

#include <QString>

#include <cmath>
#include <forward_list>
#include <vector>

namespace csDictionary {
// The ELF hash over the 16-bit characters of the text.
quint32 ElfHash(const QString &text);
// False for even numbers and multiples of 3; otherwise true unless a divisor
// 6k - 1 or 6k + 1 (5, 7, 11, 13, ...) up to the square root divides it.
bool IstPrimzahl(int zahl);
// The smallest odd number greater than 2 × (buckets - 1) that passes IstPrimzahl.
int NaechsteGroesse(int eimer);
} // namespace csDictionary

template <typename T>
class TStringDictionary
{
public:
    struct THashEntry
    {
        QString heKey;   // as stored: normalised
        T *heData;
    };

    TStringDictionary() : fHashList(997) {}

    // While the switch is off (the state after creation) keys are compared in
    // upper case, so they match without regard to case; when it is on, keys
    // are used as they are.
    bool CaseInsensitive() const { return fCaseInsensitive; }
    void setCaseInsensitive(bool an) { fCaseInsensitive = an; }

    // A key that is already present (after normalising) keeps its old data.
    void Add(const QString &key, T *data)
    {
        const QString schluessel = normalisiert(key);
        if (suche(schluessel))
            return;
        kette(schluessel).push_front({schluessel, data});
        if (++fTotal > fMax)
            wachsen();
    }

    bool Find(const QString &key, T *&data) const
    {
        const THashEntry *eintrag = suche(normalisiert(key));
        data = eintrag ? eintrag->heData : nullptr;
        return eintrag;
    }
    bool Contains(const QString &key) const { return suche(normalisiert(key)); }

    void Delete(const QString &key)
    {
        const QString schluessel = normalisiert(key);
        entfernen(kette(schluessel), [&](const THashEntry &e) { return e.heKey == schluessel; });
    }
    // Removes every entry that refers to the data.
    void DeleteData(const T *data)
    {
        for (Kette &k : fHashList)
            entfernen(k, [&](const THashEntry &e) { return e.heData == data; });
    }
    // Removes every entry; the bucket count stays.
    void Clear()
    {
        for (Kette &k : fHashList)
            k.clear();
        fTotal = 0;
        First();
    }

    // Walks the entries: buckets in ascending order, each chain from its head
    // (the most recently added first). Deleting entries during a walk is
    // allowed; an Add that makes the table grow ends the walk.
    void First() { fWalkerIndex = -1; }
    bool Next(QString &key, T *&data)
    {
        if (fWalkerIndex < 0) {
            fWalkerIndex = 0;
            fWalker = fHashList.front().begin();
        }
        while (fWalkerIndex < int(fHashList.size()) && fWalker == fHashList[fWalkerIndex].end()) {
            if (++fWalkerIndex < int(fHashList.size()))
                fWalker = fHashList[fWalkerIndex].begin();
        }
        if (fWalkerIndex >= int(fHashList.size()))
            return false;
        key = fWalker->heKey;
        data = fWalker->heData;
        ++fWalker;
        return true;
    }

    int Count() const { return fTotal; }
    int HashMod() const { return fHashMod; }

private:
    using Kette = std::forward_list<THashEntry>;

    QString normalisiert(const QString &key) const { return fCaseInsensitive ? key : key.toUpper(); }
    int eimer(const QString &schluessel) const { return int(csDictionary::ElfHash(schluessel) % quint32(fHashMod)); }
    Kette &kette(const QString &schluessel) { return fHashList[eimer(schluessel)]; }

    const THashEntry *suche(const QString &schluessel) const
    {
        for (const THashEntry &e : fHashList[eimer(schluessel)])
            if (e.heKey == schluessel)
                return &e;
        return nullptr;
    }

    template <typename Bedingung>
    void entfernen(Kette &k, Bedingung passt)
    {
        auto vor = k.before_begin();
        for (auto it = k.begin(); it != k.end();) {
            if (!passt(*it)) {
                vor = it++;
                continue;
            }
            if (laeuftIn(k) && fWalker == it)
                ++fWalker;
            it = k.erase_after(vor);
            --fTotal;
        }
    }

    bool laeuftIn(const Kette &k) const
    {
        return fWalkerIndex >= 0 && fWalkerIndex < int(fHashList.size()) && &fHashList[fWalkerIndex] == &k;
    }

    // Moves every entry, buckets in ascending order and each chain from its
    // head, to the head of its chain in the larger table.
    void wachsen()
    {
        const int groesse = csDictionary::NaechsteGroesse(fHashMod);
        std::vector<Kette> neu(groesse);
        for (Kette &alt : fHashList) {
            while (!alt.empty()) {
                Kette &ziel = neu[csDictionary::ElfHash(alt.front().heKey) % quint32(groesse)];
                ziel.splice_after(ziel.before_begin(), alt, alt.before_begin());
            }
        }
        fHashList = std::move(neu);
        fHashMod = groesse;
        fMax = int(std::lround(groesse * 4.0 / 5.0));
        fWalkerIndex = int(fHashList.size());
    }

    std::vector<Kette> fHashList;
    int fHashMod = 997;
    int fMax = 798;
    int fTotal = 0;
    int fWalkerIndex = -1;   // -1: the walk starts at the first bucket
    typename Kette::iterator fWalker;
    bool fCaseInsensitive = false;
};
