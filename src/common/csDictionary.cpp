/*
 * Supplies the text hash and the bucket counts for the dictionary template, which takes the hash
 * modulo the count to choose a chain.
 */
#include "common/csDictionary.h"

namespace csDictionary {

quint32 ElfHash(const QString &text)
{
    quint32 h = 0;
    for (const QChar zeichen : text) {
        h = (h << 4) + zeichen.unicode();
        const quint32 g = h & 0xF0000000u;
        if (g != 0)
            h ^= g >> 24;
        h &= ~g;
    }
    return h;
}

bool IstPrimzahl(int zahl)
{
    if (zahl % 2 == 0 || zahl % 3 == 0)
        return false;
    const int grenze = int(std::sqrt(double(zahl))) + 1;
    for (int teiler = 5; teiler <= grenze; teiler += 6)
        if (zahl % teiler == 0 || zahl % (teiler + 2) == 0)
            return false;
    return true;
}

// 997 buckets give 2 × 996 + 1 = 1993, which passes at once.
int NaechsteGroesse(int eimer)
{
    int p = 2 * (eimer - 1) + 1;
    while (!IstPrimzahl(p))
        p += 2;
    return p;
}

} // namespace csDictionary
