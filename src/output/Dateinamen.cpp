#include "output/Dateinamen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString Freierdateipfad(const QString &ordner, QString name, const QString &endung, const QString &anhang)
{
    // A leading dot would hide the file (and ".." name the folder above).
    for (qsizetype i = 0; i < name.size() && name.at(i) == QLatin1Char('.'); ++i)
        name[i] = QLatin1Char('-');
    // Room for the appended part, the extension and a few collision counters.
    const qsizetype platz = 255 - 24 - QFile::encodeName(anhang + endung).size();
    while (QFile::encodeName(name).size() > platz) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    name += anhang;
    const QString verzeichnis = QDir::cleanPath(ordner);
    QDir().mkpath(verzeichnis);
    QString pfad = verzeichnis + QLatin1Char('/') + name;
    for (int k = 1; QFileInfo::exists(pfad + endung); ++k)
        pfad += QLatin1Char('_') + QString::number(k);
    return pfad;
}
