#pragma once
// What the fuzz targets share: a property that must hold ends the run at
// once (libFuzzer then keeps the input), and inputs that must be files are
// written to a folder of the run's own.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_PRUEFEN(bedingung)                                                                                \
    do {                                                                                                       \
        if (!(bedingung)) {                                                                                    \
            std::fprintf(stderr, "Verletzt: %s (%s:%d)\n", #bedingung, __FILE__, __LINE__);                   \
            std::abort();                                                                                      \
        }                                                                                                      \
    } while (false)

inline QByteArray Fuzzeingabe(const uint8_t *daten, size_t groesse)
{
    return QByteArray(reinterpret_cast<const char *>(daten), qsizetype(groesse));
}

// The path of a file in the run's folder, written with the bytes.
inline QString Fuzzdatei(const QString &name, const QByteArray &inhalt)
{
    static QTemporaryDir ordner;
    const QString pfad = ordner.filePath(name);
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(inhalt) != inhalt.size())
        std::abort();
    return pfad;
}
