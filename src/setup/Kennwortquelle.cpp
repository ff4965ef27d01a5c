/*
 * Chooses the password source; the input device is read only for "-".
 */
#include "setup/Kennwortquelle.h"

#include <QIODevice>

QString Setupkennwort(bool gesetzt, const QString &option, const QString &umgebung, QIODevice &eingabe)
{
    if (!gesetzt)
        return umgebung;
    if (option != u"-")
        return option;
    QByteArray zeile = eingabe.readLine();
    // Drops LF or CRLF; spaces stay in the password.
    while (zeile.endsWith('\n') || zeile.endsWith('\r'))
        zeile.chop(1);
    return QString::fromUtf8(zeile);
}
