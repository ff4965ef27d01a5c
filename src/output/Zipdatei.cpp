/*
 * Reads a zip file whole into memory and writes one back, entry by entry through minizip. Reading
 * checks the declared size of each entry against the bounds before it allocates or unpacks
 * anything, and then demands exactly that many bytes. Writing goes to a file beside the target,
 * which takes the target's name at the end. A failed read leaves the caller an empty list, never
 * half a document.
 */
#include "output/Zipdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unzip.h>
#include <zip.h>

namespace {
// Bounds of what a document may unpack to. Deflate packs at most about
// 1:1030; office XML packs 1:10 to 1:100, rarely more than 1:200.
constexpr qint64 kTeilHoechstens = qint64(256) << 20;
constexpr qint64 kDateiHoechstens = qint64(512) << 20;
// Compared with a whole-number quotient, so only 501 and more is refused.
constexpr qint64 kVerhaeltnisHoechstens = 500;
constexpr qint64 kOhneVerhaeltnis = qint64(1) << 20;   // small parts may pack as tight as they like

void setze(QString *fehler, const QString &text)
{
    if (fehler)
        *fehler = text;
}
} // namespace

bool Zipdateilesen(const QString &datei, QVector<Zipteil> &teile, QString *fehler)
{
    teile.clear();
    unzFile zip = unzOpen64(QFile::encodeName(datei).constData());
    if (!zip) {
        setze(fehler, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden oder ist kein Office-Dokument.")
                          .arg(QDir::toNativeSeparators(datei)));
        return false;
    }
    bool ok = true;
    QString grenze;   // the part that would unpack beyond the bounds
    qint64 gesamt = 0;
    for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        char name[1024];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            ok = false;
            break;
        }
        // The declared size is all that is read: a part that holds more fails its check sum.
        const qint64 groesse = qint64(qMin<ZPOS64_T>(info.uncompressed_size, ZPOS64_T(kTeilHoechstens) + 1));
        // The clamp above to one byte over the bound keeps a huge 64-bit size from turning
        // negative in the cast, yet still fails the test below.
        gesamt += groesse;
        // Example: 2 MB packed into 4 KB gives 2097152 / 4096 = 512 and is refused; a part of
        // exactly 1 MB or less skips the ratio. The qMax avoids a division by zero for a packed
        // size of 0.
        if (groesse > kTeilHoechstens || gesamt > kDateiHoechstens
            || (groesse > kOhneVerhaeltnis
                && ZPOS64_T(groesse) / qMax<ZPOS64_T>(info.compressed_size, 1) > ZPOS64_T(kVerhaeltnisHoechstens))) {
            grenze = QString::fromUtf8(name);
            break;
        }
        if (unzOpenCurrentFile(zip) != UNZ_OK) {
            ok = false;
            break;
        }
        // The buffer may start uninitialised, because the part is kept only when every byte of it
        // has been read.
        Zipteil teil{QString::fromUtf8(name), QByteArray(qsizetype(groesse), Qt::Uninitialized)};
        qsizetype gelesen = 0;
        while (gelesen < teil.daten.size()) {
            // At most 1 MB a call, which keeps the length within minizip's unsigned count.
            const int n = unzReadCurrentFile(zip, teil.daten.data() + gelesen,
                                             unsigned(qMin<qsizetype>(teil.daten.size() - gelesen, 1 << 20)));
            if (n <= 0)
                break;
            gelesen += n;
        }
        // minizip reports a wrong check sum only when the entry is closed, so the result of
        // closing counts as much as the length.
        const bool vollstaendig = unzCloseCurrentFile(zip) == UNZ_OK && gelesen == teil.daten.size();
        if (!vollstaendig) {
            ok = false;
            break;
        }
        teile.append(std::move(teil));
    }
    unzClose(zip);
    // Asked before ok, which is still true when a bound ended the loop.
    if (!grenze.isEmpty()) {
        setze(fehler, QStringLiteral("Die Datei \"%1\" wird nicht gelesen: ihr Teil \"%2\" wäre entpackt "
                                     "ungewöhnlich groß.")
                          .arg(QDir::toNativeSeparators(datei), grenze));
        teile.clear();
        return false;
    }
    if (!ok || teile.isEmpty()) {
        setze(fehler, QStringLiteral("Die Datei \"%1\" ist beschädigt oder kein Office-Dokument.")
                          .arg(QDir::toNativeSeparators(datei)));
        teile.clear();
        return false;
    }
    return true;
}

bool Zipdateischreiben(const QString &datei, const QVector<Zipteil> &teile, QString *fehler)
{
    // In the same folder as the target, so that the final step is a rename and not a copy across
    // drives.
    const QString vorlaeufig = datei + QStringLiteral(".velmor-tmp");
    QFile::remove(vorlaeufig);
    zipFile zip = zipOpen64(QFile::encodeName(vorlaeufig).constData(), APPEND_STATUS_CREATE);
    bool ok = zip != nullptr;
    for (const Zipteil &teil : teile) {
        if (!ok)
            break;
        zip_fileinfo info = {};
        const QByteArray name = teil.name.toUtf8();
        ok = zipOpenNewFileInZip64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_DEFAULT_COMPRESSION, teil.daten.size() > 0xfffffff0LL ? 1 : 0)
                 == ZIP_OK
             && zipWriteInFileInZip(zip, teil.daten.constData(), unsigned(teil.daten.size())) == ZIP_OK;
        // Closing stands before "&& ok" so that it runs after a failed write as well; the same
        // order is used for zipClose below.
        ok = zipCloseFileInZip(zip) == ZIP_OK && ok;
    }
    if (zip)
        ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    if (ok) {
        // QFile::rename does not overwrite an existing file, so the old target has to go first.
        QFile::remove(datei);
        ok = QFile::rename(vorlaeufig, datei);
    }
    if (!ok) {
        QFile::remove(vorlaeufig);
        setze(fehler, QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.")
                          .arg(QDir::toNativeSeparators(datei)));
    }
    return ok;
}
