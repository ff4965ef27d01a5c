#pragma once
// Zip files as the OOXML documents use them (.docx, .dotx, .xlsx, .xltx):
// read whole into their parts, and written anew from parts. Through minizip,
// the same library that libxlsxwriter loads into the process.

#include <QByteArray>
#include <QString>
#include <QVector>

struct Zipteil
{
    QString name;      // path inside the zip, "word/document.xml"
    QByteArray daten;  // uncompressed content
};

// The parts of a zip file in their stored order. False with a German reason
// when the file cannot be read or is no zip file, or when a part would unpack
// beyond what a document holds (256 MB a part, 512 MB in all, more than 1:500
// for a part over 1 MB); a part is read only up to its declared size.
bool Zipdateilesen(const QString &datei, QVector<Zipteil> &teile, QString *fehler = nullptr);
// Writes the parts, deflated, in the given order. The file is written under
// a temporary name and replaces the target only when complete.
bool Zipdateischreiben(const QString &datei, const QVector<Zipteil> &teile, QString *fehler = nullptr);
