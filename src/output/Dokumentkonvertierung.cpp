/*
 * Runs LibreOffice to convert documents and to bring old templates into a form that can be filled.
 * Vorlagebereitstellen returns a modern template as it is and sends an old one through
 * Dokumentekonvertieren into a cache folder named after the file's path, size and time of change.
 * Dokumentekonvertieren works under a lock file and judges success by the files it finds
 * afterwards, not by the exit code. Failures come back as an empty string or false, with the
 * reason in `fehler` when the caller passes it.
 */
#include "output/Dokumentkonvertierung.h"

#include "common/Meldungen.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QUrl>

namespace {
constexpr int kStapel = 200;
// Applies separately to the wait for the lock and to the run of each batch, so 450 files (batches
// of 200, 200 and 50) may take several times this long.
constexpr int kZeitlimitSekunden = 120;

QString cacheordner()
{
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (ordner.isEmpty())
        ordner = QDir::tempPath() + QStringLiteral("/velmor-cache");
    QDir().mkpath(ordner);
    return ordner;
}

// The filter of each target format for --convert-to.
QString ausgabefilter(const QString &format)
{
    if (format == u"docx")
        return QStringLiteral("docx:MS Word 2007 XML");
    if (format == u"xlsx")
        return QStringLiteral("xlsx:Calc MS Excel 2007 XML");
    if (format == u"txt")
        return QStringLiteral("txt:Text (encoded):UTF8");
    if (format == u"csv")
        return QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76");
    return format;
}

QString ausgabe(const QString &datei, const QString &format, const QString &zielordner)
{
    // Predicts the name soffice gives its output. Just the last extension is replaced: "a.b.doc"
    // becomes "a.b.docx".
    return QDir(zielordner).filePath(QFileInfo(datei).completeBaseName() + QLatin1Char('.') + format);
}
} // namespace

QString LibreOfficefehlt()
{
    return QStringLiteral("Für PDF-Dokumente und alte Word- und Excel-Vorlagen wird LibreOffice benötigt.");
}

QString Sofficepfad()
{
    // A variable that is set but names no executable file gives an empty path; there is no
    // fallback to the search path.
    if (qEnvironmentVariableIsSet("VELMOR_SOFFICE")) {
        const QFileInfo gesetzt(qEnvironmentVariable("VELMOR_SOFFICE"));
        return gesetzt.isFile() && gesetzt.isExecutable() ? gesetzt.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

QString Velmordokumentordner()
{
    QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dokumente.isEmpty())
        dokumente = QDir::homePath();
    const QString ordner = QDir(dokumente).filePath(QStringLiteral("Velmor-Dokumente"));
    QDir().mkpath(ordner);
    return ordner;
}

bool Dokumentekonvertieren(const QStringList &dateien, const QString &format, const QString &zielordner,
                           QStringList *ergebnisse, QString *fehler)
{
    const auto scheitern = [&](const QString &text) {
        if (fehler)
            *fehler = text;
        return false;
    };
    // Cleared before the first check, so after a failure the list holds just the outputs confirmed
    // up to then.
    if (ergebnisse)
        ergebnisse->clear();
    const QString soffice = Sofficepfad();
    if (soffice.isEmpty())
        return scheitern(LibreOfficefehlt());
    if (!QDir().mkpath(zielordner))
        return scheitern(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.")
                             .arg(QDir::toNativeSeparators(zielordner)));
    const QString profil = QDir(cacheordner()).filePath(QStringLiteral("libreoffice"));
    // The lock lies beside the profile folder and is held until the function returns, over all
    // batches, so two conversions do not share the profile at once.
    QLockFile sperre(profil + QStringLiteral(".lock"));
    // With 0 the lock's age alone does not make it stale; a batch that runs longer than Qt's
    // default of 30 seconds would otherwise lose it to a waiting process.
    sperre.setStaleLockTime(0);
    if (!sperre.tryLock(kZeitlimitSekunden * 1000))
        return scheitern(QStringLiteral("LibreOffice ist noch mit einer anderen Umwandlung beschäftigt."));
    for (qsizetype ab = 0; ab < dateien.size(); ab += kStapel) {
        const QStringList stapel = dateien.mid(ab, kStapel);
        // An output older than this is a leftover of an earlier run and counts as a failure. The
        // two seconds allow for file systems with coarse times: a batch begun at 12:00:00 accepts
        // files from 11:59:58 on.
        const QDateTime beginn = QDateTime::currentDateTime().addSecs(-2);
        QStringList argumente{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profil).toString(),
                              QStringLiteral("--headless"), QStringLiteral("--norestore"),
                              QStringLiteral("--convert-to"), ausgabefilter(format), QStringLiteral("--outdir"),
                              zielordner};
        argumente += stapel;
        // The result merely picks the wording of the message below; the check of each output
        // decides about success.
        const int ergebnis = Meldungen::starteProgramm(soffice, argumente, true, kZeitlimitSekunden);
        for (const QString &datei : stapel) {
            const QFileInfo aus(ausgabe(datei, format, zielordner));
            if (!aus.exists() || aus.size() == 0 || aus.lastModified() < beginn)
                return scheitern(
                    ergebnis == 0
                        ? QStringLiteral("LibreOffice konnte \"%1\" nicht umwandeln.").arg(QDir::toNativeSeparators(datei))
                        : QStringLiteral("LibreOffice konnte nicht ausgeführt werden oder hat zu lange gebraucht "
                                         "(\"%1\").")
                              .arg(QDir::toNativeSeparators(datei)));
            if (ergebnisse)
                *ergebnisse << aus.filePath();
        }
    }
    return true;
}

QString Vorlagebereitstellen(const QString &vorlage, QString *fehler)
{
    const QFileInfo info(vorlage);
    if (vorlage.isEmpty() || !info.isFile()) {
        if (fehler)
            *fehler = vorlage.isEmpty() ? QStringLiteral("Es wurde keine Vorlage angegeben.")
                                        : QStringLiteral("Die Vorlage \"%1\" wurde nicht gefunden.")
                                              .arg(QDir::toNativeSeparators(vorlage));
        return {};
    }
    // Lower case, so that "BRIEF.DOT" is recognised as well.
    const QString endung = info.suffix().toLower();
    if (endung == u"docx" || endung == u"dotx" || endung == u"xlsx" || endung == u"xltx")
        return info.absoluteFilePath();
    QString format;
    if (endung == u"dot" || endung == u"doc")
        format = QStringLiteral("docx");
    else if (endung == u"xls")
        format = QStringLiteral("xlsx");
    else {
        if (fehler)
            *fehler = QStringLiteral("Die Vorlage \"%1\" ist keine Word- oder Excel-Vorlage.")
                          .arg(QDir::toNativeSeparators(vorlage));
        return {};
    }
    // One folder per version of the template: its path, size and time of change.
    const QByteArray kennung = (info.absoluteFilePath() + QLatin1Char('|') + QString::number(info.size())
                                + QLatin1Char('|') + QString::number(info.lastModified().toMSecsSinceEpoch()))
                                   .toUtf8();
    // The hash turns the key into a valid folder name. A changed template gets another key and
    // thus a fresh folder, so an outdated conversion is not picked up.
    const QString ordner = QDir(cacheordner()).filePath(
        QStringLiteral("vorlagen/")
        + QString::fromLatin1(QCryptographicHash::hash(kennung, QCryptographicHash::Sha1).toHex()));
    const QString ziel = ausgabe(vorlage, format, ordner);
    // A missing file has size 0 too, so an absent and an empty output both lead to a new
    // conversion.
    if (QFileInfo(ziel).size() > 0)
        return ziel;
    QStringList ergebnisse;
    if (!Dokumentekonvertieren({info.absoluteFilePath()}, format, ordner, &ergebnisse, fehler))
        return {};
    return ergebnisse.value(0);
}
