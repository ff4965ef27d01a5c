/*
 * Lists the files of one tour, either the content of its own sub-folder or the matches by file
 * name in the shared folder.
 */
#include "tours/Fuehrungsdokumente.h"

#include <QDir>
#include <QRegularExpression>

QString Fuehrungsdokumentordner(const QString &ordner, bool jeTourOrdner, int fuehrung)
{
    const QString verzeichnis = QDir::cleanPath(ordner);
    return jeTourOrdner ? verzeichnis + QLatin1Char('/') + QString::number(fuehrung) : verzeichnis;
}

QFileInfoList Fuehrungsdokumente(const QString &ordner, bool jeTourOrdner, int fuehrung)
{
    // QDir takes an empty path as the current directory, whose files would then be listed.
    if (ordner.trimmed().isEmpty() || fuehrung <= 0)
        return {};
    const QDir verzeichnis(Fuehrungsdokumentordner(ordner, jeTourOrdner, fuehrung));
    const QFileInfoList alle = verzeichnis.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (jeTourOrdner)
        return alle;
    // Key 12 accepts "Brief_12" and "Brief_12_1" but not "Brief_112", since the underscore must
    // stand directly before the key.
    const QRegularExpression name(QStringLiteral("_%1(_\\d+)*$").arg(fuehrung));
    QFileInfoList dokumente;
    for (const QFileInfo &datei : alle)
        if (name.match(datei.completeBaseName()).hasMatch())
            dokumente << datei;
    return dokumente;
}
