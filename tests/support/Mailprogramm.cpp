/*
 * Sets up a desktop in a temporary folder whose mail program is a shell script that records its
 * arguments, and turns that record back into a compose window. The constructor writes the script,
 * its desktop entry and the default for mailto links, or leaves a message in m_fehler. starte()
 * runs a program in an environment pointing at those folders; argumente() then splits the record
 * and entwurf() reads it as the chosen kind of mail program would. The record file links these
 * steps, so both readers tell of the last start.
 */
#include "Mailprogramm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QUrlQuery>

namespace {
// Makes the folder first and counts a short write as failure. With `rechte` left empty the file
// keeps the permissions it was created with; the script passes its own because it must be
// executable.
bool schreiben(const QString &datei, const QByteArray &inhalt, QFileDevice::Permissions rechte = {})
{
    QFile f(datei);
    return QDir().mkpath(QFileInfo(datei).path()) && f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size()
           && (!rechte || f.setPermissions(rechte));
}

// Empty pieces are dropped: "a,,b" gives two entries and an empty list none.
QStringList stuecke(const QString &liste)
{
    return liste.split(QLatin1Char(','), Qt::SkipEmptyParts);
}
} // namespace

Mailprogramm::Mailprogramm(Art art) : m_art(art)
{
    if (!m_ordner.isValid()) {
        m_fehler = QStringLiteral("Kein temporärer Ordner.");
        return;
    }
    if (!QFile::exists(QStringLiteral("/usr/bin/xdg-email"))) {
        m_fehler = QStringLiteral("xdg-email (xdg-utils) ist nicht installiert.");
        return;
    }
    // Nothing is written for this kind, so the folders given to xdg-email hold no handler;
    // fehler() stays empty because the setup is usable.
    if (art == Art::Keins)
        return;
    // xdg-email looks for "thunderbird" in the handler's program path.
    const QString programm =
        m_ordner.filePath(art == Art::Thunderbird ? QStringLiteral("bin/thunderbird") : QStringLiteral("bin/postfach"));
    const QByteArray aufzeichnung = QFile::encodeName(m_ordner.filePath(QStringLiteral("argumente")));
    // The shell's printf repeats its format for each argument and ends each with a zero byte. No
    // argument can contain that byte, so commas, quotes and line breaks in a mail text survive in
    // the record.
    if (!schreiben(programm, "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + aufzeichnung + "'\n",
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
        || !schreiben(m_ordner.filePath(QStringLiteral("share/applications/testpost.desktop")),
                      "[Desktop Entry]\nType=Application\nName=Testpost\nExec=" + QFile::encodeName(programm)
                          + " %u\nMimeType=x-scheme-handler/mailto;\n")
        || !schreiben(m_ordner.filePath(QStringLiteral("config/mimeapps.list")),
                      "[Default Applications]\nx-scheme-handler/mailto=testpost.desktop\n"))
        m_fehler = QStringLiteral("Das Mailprogramm konnte nicht eingerichtet werden.");
}

int Mailprogramm::starte(const QString &programm, const QStringList &argumente) const
{
    // Without this, a start that never reaches the mail program would leave the previous record to
    // be read as its result.
    QFile::remove(m_ordner.filePath(QStringLiteral("argumente")));
    // A desktop of no known kind takes xdg-email's generic road: the mailto
    // handler of the user's mimeapps.list; xdg-open offers it only with a display.
    QProcessEnvironment umgebung;
    umgebung.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    umgebung.insert(QStringLiteral("HOME"), m_ordner.path());
    umgebung.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    umgebung.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("X-Generic"));
    umgebung.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
    // No browser stands in for a missing mail program, whatever is installed.
    umgebung.insert(QStringLiteral("BROWSER"), QStringLiteral(":"));
    // The system-wide folders are set to the same place as the user's, so desktop entries and
    // defaults installed on the machine are not found through them.
    umgebung.insert(QStringLiteral("XDG_DATA_HOME"), m_ordner.filePath(QStringLiteral("share")));
    umgebung.insert(QStringLiteral("XDG_DATA_DIRS"), m_ordner.filePath(QStringLiteral("share")));
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), m_ordner.filePath(QStringLiteral("config")));
    umgebung.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_ordner.filePath(QStringLiteral("config")));
    QProcess prozess;
    prozess.setProcessEnvironment(umgebung);
    prozess.setProcessChannelMode(QProcess::ForwardedChannels);
    prozess.start(programm, argumente);
    // A program still running after 60 seconds also gives -1, as does a crash below; the QProcess
    // destructor kills what is left running.
    if (!prozess.waitForStarted() || !prozess.waitForFinished(60000))
        return -1;
    return prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1;
}

QStringList Mailprogramm::argumente() const
{
    QFile f(m_ordner.filePath(QStringLiteral("argumente")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A record of "a", zero, "b", zero splits into "a", "b" and an empty piece.
    QStringList liste = QString::fromUtf8(f.readAll()).split(QChar(0));
    liste.removeLast();   // after the last argument's terminator
    return liste;
}

Mailprogramm::Entwurf Mailprogramm::entwurf() const
{
    const QStringList erhalten = argumente();
    Entwurf e;
    if (m_art == Art::Allgemein) {
        // The mailto link: recipients in the path, the rest as query items.
        const QUrl link(erhalten.value(0), QUrl::StrictMode);
        // No record gives an empty link here, and strict parsing makes a malformed one empty too;
        // either way the draft stays marked as not opened.
        if (erhalten.size() != 1 || link.scheme() != u"mailto")
            return e;
        const QUrlQuery felder(link);
        e.geoeffnet = true;
        e.an = stuecke(link.path(QUrl::FullyDecoded)) + felder.allQueryItemValues(QStringLiteral("to"), QUrl::FullyDecoded);
        e.betreff = felder.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
        e.text = felder.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
        e.anhaenge = felder.allQueryItemValues(QStringLiteral("attach"), QUrl::FullyDecoded);
        return e;
    }
    // Thunderbird's "-compose" list: key=value pieces separated by ","; a
    // value in single quotes runs to the next quote, and its items (the
    // recipients, the attachments) are separated by ","; subject and body
    // come percent-encoded.
    if (erhalten.size() != 2 || erhalten.first() != u"-compose")
        return e;
    e.geoeffnet = true;
    const QString liste = erhalten.at(1);
    qsizetype i = 0;
    // Each round reads one key and value and moves i behind the comma that ends it. In
    // "to='a,b',subject=Hi" the first "=" is at 2, the closing quote at 7 and the comma at 8, so
    // the next round starts at 9 with "subject". A missing closing quote or comma makes the value
    // run to the end.
    while (i < liste.size()) {
        const qsizetype gleich = liste.indexOf(QLatin1Char('='), i);
        if (gleich < 0)
            break;
        const QString schluessel = liste.mid(i, gleich - i);
        qsizetype ende;
        QString wert;
        if (liste.mid(gleich + 1, 1) == u"'") {
            const qsizetype zu = liste.indexOf(QLatin1Char('\''), gleich + 2);
            wert = liste.mid(gleich + 2, (zu < 0 ? liste.size() : zu) - gleich - 2);
            ende = zu < 0 ? liste.size() : liste.indexOf(QLatin1Char(','), zu);
        } else {
            ende = liste.indexOf(QLatin1Char(','), gleich);
            wert = liste.mid(gleich + 1, (ende < 0 ? liste.size() : ende) - gleich - 1);
        }
        // Decoding follows the cutting, so a comma written as %2C in a subject or body does not
        // end its value. Recipients and attachments are kept as they came.
        if (schluessel == u"to")
            e.an = stuecke(wert);
        else if (schluessel == u"subject")
            e.betreff = QUrl::fromPercentEncoding(wert.toUtf8());
        else if (schluessel == u"body")
            e.text = QUrl::fromPercentEncoding(wert.toUtf8());
        else if (schluessel == u"attachment")
            e.anhaenge = stuecke(wert);
        i = ende < 0 ? liste.size() : ende + 1;
    }
    return e;
}
