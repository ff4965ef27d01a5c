/*
 * Answers questions about the running process from Qt, the C library and /proc, and opens manuals
 * and web pages through Meldungen. A folder set with setzeProgrammpfad is held in one static
 * string and takes precedence over the application's own folder; the manual paths are built on
 * whichever of the two applies. The version text does not follow that folder, as it reads the date
 * of the real program file. Lookups that find nothing answer with an empty text, -1 or false, and
 * messages appear only for manuals and homepages.
 */
#include "common/Umgebung.h"

#include "common/Meldungen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>
#include <QUrl>
#include <QStandardPaths>
#include <QSysInfo>
#include <QVersionNumber>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Empty as long as no folder was set, which Programmpfad takes as the sign to use the
// application's folder.
QString &festerProgrammpfad()
{
    static QString pfad;
    return pfad;
}

// Callers append relative names directly, so "/opt/x" becomes "/opt/x/" and "/opt/x/" stays as it
// is. An empty text would become "/".
QString mitTrenner(QString ordner)
{
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    return ordner;
}
} // namespace

bool QtTexteDeutschLaden(QCoreApplication &anwendung)
{
    // Once per application, however often the start runs (benchmarks, tests).
    const QString name = QStringLiteral("velmor-qt-deutsch");
    // The named translator among the application's direct children is the mark that the texts are
    // loaded.
    if (anwendung.findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly))
        return true;
    auto *texte = new QTranslator(&anwendung);
    texte->setObjectName(name);
    if (!texte->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Deleting it also takes it off the application's children, so a later call tries to load
        // again.
        delete texte;
        return false;
    }
    QCoreApplication::installTranslator(texte);
    return true;
}

QString Programmpfad()
{
    if (!festerProgrammpfad().isEmpty())
        return festerProgrammpfad();
    return mitTrenner(QCoreApplication::applicationDirPath());
}

QString Programmverzeichnis() { return Programmpfad(); }

void setzeProgrammpfad(const QString &ordner)
{
    // An empty folder removes the override. It must not reach mitTrenner, which would turn it into
    // the root folder.
    festerProgrammpfad() = ordner.isEmpty() ? QString() : mitTrenner(ordner);
}

QString Versionstext(const QString &version, const QString &datumstext)
{
    const QVersionNumber nummer = QVersionNumber::fromString(version);
    const QString dreiteilig = QStringLiteral("%1.%2.%3")
                                   .arg(nummer.majorVersion())
                                   .arg(nummer.minorVersion())
                                   .arg(nummer.microVersion());
    return QStringLiteral("Version ") + dreiteilig + QStringLiteral(" vom ") + datumstext;
}

QString Versionstextbilden()
{
    const QFileInfo datei(QCoreApplication::applicationFilePath());
    return Versionstext(QStringLiteral(VELMOR_VERSION),
                        datei.lastModified().date().toString(QStringLiteral("dd.MM.yyyy")));
}

QString Windowsnutzername()
{
    QString name;
    // The effective user ID decides; USER is read only when the password database has no entry for
    // it.
    if (const passwd *eintrag = getpwuid(geteuid()))
        name = QString::fromLocal8Bit(eintrag->pw_name);
    else
        name = qEnvironmentVariable("USER");
    // A longer name is dropped whole, since a cut one could match another user's.
    return name.size() > 50 ? QString() : name;
}

QString Rechnernamelesen() { return QSysInfo::machineHostName().left(15); }

QString Textnachbackslash(const QString &text)
{
    const qsizetype stelle = text.indexOf(QLatin1Char('\\'));
    return stelle < 0 ? text : text.mid(stelle + 1);
}

QString Spezialordnerlesen(QWidget *, int ordnerkennung)
{
    QStandardPaths::StandardLocation ort;
    switch (ordnerkennung) {
    case 0x0000: case 0x0010: ort = QStandardPaths::DesktopLocation; break;          // desktop
    case 0x0005: case 0x002e: ort = QStandardPaths::DocumentsLocation; break;        // documents
    case 0x000d: ort = QStandardPaths::MusicLocation; break;
    case 0x000e: ort = QStandardPaths::MoviesLocation; break;
    case 0x0014: ort = QStandardPaths::FontsLocation; break;
    case 0x0015: ort = QStandardPaths::DocumentsLocation; break;                     // templates
    case 0x001a: case 0x0023: ort = QStandardPaths::GenericConfigLocation; break;    // application data
    case 0x001c: ort = QStandardPaths::GenericDataLocation; break;                   // local application data
    case 0x0020: ort = QStandardPaths::CacheLocation; break;
    case 0x0027: ort = QStandardPaths::PicturesLocation; break;
    case 0x0028: ort = QStandardPaths::HomeLocation; break;                          // profile
    default: return {};
    }
    // Qt gives an empty path when it cannot determine the location; longer paths are cut to 260
    // characters.
    return QStandardPaths::writableLocation(ort).left(260);
}

QString Handbuchdatei(const QString &stichwort)
{
    const QString s = stichwort.toLower();
    const QString ordner = QStringLiteral("Handbücher/");
    if (s == u"adressen" || s == u"gruppen" || s == u"gruppe")
        return ordner + QStringLiteral("Anwenderhandbuch Velmor Adressenmodul.pdf");
    if (s == u"raum" || s == u"raeume" || s == u"raumplanung")
        return ordner + QStringLiteral("Anwenderhandbuch Velmor Räme und Raumplanungen.pdf");
    if (s == u"guides" || s == u"guide")
        return ordner + QStringLiteral("Anwenderhandbuch Velmor Guidesmodul.pdf");
    if (s == u"bildung" || s == u"angebote")
        return ordner + QStringLiteral("Anwenderhandbuch Velmor Bildungsmodul.pdf");
    return {};
}

namespace {
// A manual that is missing is named with the place where it is looked for.
void oeffneWennVorhanden(const QString &relativ)
{
    // Without this check the path below would be the program folder itself, which exists and would
    // be opened as the manual.
    if (relativ.isEmpty()) {
        Meldungen::info(QStringLiteral("Für diesen Bereich ist kein Anwenderhandbuch eingerichtet.\n"
                                       "Die Anwenderhandbücher werden im Ordner %1 gesucht.")
                            .arg(QDir::toNativeSeparators(Programmpfad() + QStringLiteral("Handbücher"))));
        return;
    }
    const QString pfad = Programmpfad() + relativ;
    if (QFileInfo::exists(pfad))
        Meldungen::oeffneDatei(pfad);
    else
        Meldungen::info(QStringLiteral("Das Anwenderhandbuch wurde nicht gefunden.\nEs wird unter %1 gesucht.")
                            .arg(QDir::toNativeSeparators(pfad)));
}
} // namespace

void Handbuchoeffnen(QWidget *, const QString &stichwort) { oeffneWennVorhanden(Handbuchdatei(stichwort)); }

void Schnittstellenhandbuchoeffnen(QWidget *)
{
    oeffneWennVorhanden(QStringLiteral("Handbücher/Anwenderhandbuch Newsystemschnittstellenbeschreibung.pdf"));
}

void Neudateirechtegeben(const QString &pfad)
{
    // The umask can only be read by setting it; read it from /proc where the
    // system has it, so that no other thread sees a changed mask.
    mode_t maske = 0;
    bool gelesen = false;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &zeile : status.readAll().split('\n')) {
            if (zeile.startsWith("Umask:")) {
                // The value is octal: "0022" gives 022, and 0666 without these bits is 0644. A
                // value that does not parse leaves `gelesen` false and leads to the second way
                // below.
                maske = mode_t(zeile.mid(6).trimmed().toUInt(&gelesen, 8));
                break;
            }
        }
    }
    if (!gelesen) {
        // The first call returns the old mask, the second puts it back.
        maske = ::umask(0);
        ::umask(maske);
    }
    ::chmod(QFile::encodeName(pfad).constData(), 0666 & ~maske);
}

// A line such as "VmHWM:  5120 kB" is reduced to "5120 kB", whose first word is the result.
qint64 SpitzenspeicherKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Files under /proc have no size: read them whole, never by atEnd().
    for (const QByteArray &zeile : status.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).simplified().split(' ').value(0).toLongLong();
    return -1;
}

bool Homepageoeffnen(const QString &text)
{
    QString adresse = text.trimmed();
    if (adresse.isEmpty())
        return false;
    // "www.x.de:8080" names a port, no scheme.
    static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?!\\d+(/|$))"));
    if (!schema.match(adresse).hasMatch())
        adresse.prepend(QStringLiteral("https://"));
    const QUrl url(adresse, QUrl::StrictMode);
    const QString art = url.scheme().toLower();
    if (!url.isValid() || (art != u"http" && art != u"https") || url.host().isEmpty()) {
        Meldungen::info(QStringLiteral("Die Homepage-Adresse ist keine Web-Adresse."));
        return false;
    }
    return Meldungen::oeffneUrl(url);
}
