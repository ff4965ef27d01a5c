/*
 * Reads and changes a text file of "[Section]" and "Key=Value" lines and keeps its other lines and
 * its kind of line ending. A read parses the file anew through inhalt() and searches the lines,
 * without regard to case in names. A change passes the name checks in aendern() and goes to
 * speichern(), which takes an IniSperre, reads the file again, applies the change with anwenden()
 * and replaces the file. Between beginUpdate() and endUpdate() changes are gathered instead: reads
 * answer from a copy in memory, and the list is replayed on the file in one save.
 */
#include "data/IniDatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QDeadlineTimer>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <limits>
#include <optional>

namespace {

// Stands in the file for a line break inside a value, since an entry has to fit on one line.
// geschrieben() puts it in, gelesen() turns it back into "\n".
constexpr QChar zeilentrenner(0x2028);

bool istLeer(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x1a);
}

QString gestutzt(QStringView text)
{
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && istLeer(text.at(anfang)))
        ++anfang;
    while (ende > anfang && istLeer(text.at(ende - 1)))
        --ende;
    return text.mid(anfang, ende - anfang).toString();
}

bool inAnfuehrungszeichen(const QString &wert)
{
    // The minimum of two characters keeps a lone quote from counting as both the opening and the
    // closing one.
    return wert.size() >= 2 && wert.front() == wert.back() && (wert.front() == u'"' || wert.front() == u'\'');
}

// Name of the section that the line opens, if it is a "[Name]" line.
std::optional<QString> abschnittsname(const QString &zeile)
{
    // The last "]" closes the name, and what follows it is ignored: "[Druck] ; alt" opens "Druck".
    // "[]" opens a section with an empty name, which is not the same as no section.
    const QString text = gestutzt(zeile);
    const qsizetype klammer = text.lastIndexOf(u']');
    if (!text.startsWith(u'[') || klammer < 0)
        return std::nullopt;
    return gestutzt(QStringView(text).mid(1, klammer - 1));
}

// wert is still raw, with its quotes and line separators; gelesen() makes the value out of it.
struct Schluesselzeile
{
    QString schluessel;
    QString wert;
};

// Key and raw value of a "Key=Value" line; comments (";") and lines without
// a key are none.
std::optional<Schluesselzeile> schluesselzeile(const QString &zeile)
{
    // The first "=" separates, so "Pfad=a=b" has the value "a=b". The test for "[" below keeps a
    // header such as "[a=b]" from passing as a key.
    const qsizetype gleich = zeile.indexOf(u'=');
    if (gleich < 0)
        return std::nullopt;
    const QString schluessel = gestutzt(QStringView(zeile).left(gleich));
    if (schluessel.isEmpty() || schluessel.startsWith(u';') || schluessel.startsWith(u'['))
        return std::nullopt;
    return Schluesselzeile{schluessel, gestutzt(QStringView(zeile).mid(gleich + 1))};
}

QString gelesen(QString wert)
{
    // Only one pair is taken off, so a value that has quotes of its own, which geschrieben() wraps
    // in a second pair, comes back with them.
    if (inAnfuehrungszeichen(wert))
        wert = wert.mid(1, wert.size() - 2);
    wert.replace(zeilentrenner, u'\n');
    return wert;
}

QString geschrieben(QString wert)
{
    // The pair has to go first; otherwise "\r\n" would turn into two separators.
    wert.replace(QStringLiteral("\r\n"), QString(zeilentrenner));
    wert.replace(u'\r', zeilentrenner);
    wert.replace(u'\n', zeilentrenner);
    // Without added quotes, reading would trim the outer blanks or strip the value's own quotes.
    if (inAnfuehrungszeichen(wert) || (!wert.isEmpty() && (istLeer(wert.front()) || istLeer(wert.back()))))
        wert = u'"' + wert + u'"';
    return wert;
}

bool gleicherName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Finds the first matching header at or after ab, or -1. anwenden() uses ab to search on from
// where it has just removed a section.
qsizetype abschnittsanfang(const QStringList &zeilen, const QString &abschnitt, qsizetype ab = 0)
{
    for (qsizetype i = ab; i < zeilen.size(); ++i) {
        const auto name = abschnittsname(zeilen.at(i));
        if (name && gleicherName(*name, abschnitt))
            return i;
    }
    return -1;
}

// Index after the last line of the section whose header is at anfang.
qsizetype abschnittsende(const QStringList &zeilen, qsizetype anfang)
{
    // With headers at 3 and 7 the answer for 3 is 7; without a further header it is the number of
    // lines.
    qsizetype i = anfang + 1;
    while (i < zeilen.size() && !abschnittsname(zeilen.at(i)))
        ++i;
    return i;
}

// Index of the first line of the first such section that holds the key, or -1.
qsizetype schluesselstelle(const QStringList &zeilen, const QString &abschnitt, const QString &schluessel)
{
    const qsizetype anfang = abschnittsanfang(zeilen, abschnitt);
    if (anfang < 0)
        return -1;
    const qsizetype ende = abschnittsende(zeilen, anfang);
    for (qsizetype i = anfang + 1; i < ende; ++i) {
        const auto eintrag = schluesselzeile(zeilen.at(i));
        if (eintrag && gleicherName(eintrag->schluessel, schluessel))
            return i;
    }
    return -1;
}

std::optional<int> ganzzahl(const QString &text)
{
    // Takes an optional sign and then either "$" or "0x" with up to eight hexadecimal digits, or
    // decimal digits. Text with anything else in it, such as "12 px", is no number.
    static const QRegularExpression muster(QStringLiteral("^([+-]?)(?:(?:\\$|0[xX])([0-9A-Fa-f]{1,8})|([0-9]+))$"));
    const QRegularExpressionMatch treffer = muster.match(text);
    if (!treffer.hasMatch())
        return std::nullopt;
    bool ok = false;
    qint64 wert;
    // The cast folds the upper half of the range into negative numbers: "$FF" is 255, "$FFFFFFFF"
    // is -1.
    if (treffer.hasCaptured(2)) {
        // Hexadecimal values take all 32 bits, as colours do.
        wert = qint32(treffer.captured(2).toUInt(&ok, 16));
    } else {
        wert = treffer.captured(3).toLongLong(&ok);
    }
    if (!ok)
        return std::nullopt;
    // The 64-bit type has room for the negated value: "-$80000000" becomes +2147483648 here, and
    // the range check below then refuses it.
    if (treffer.captured(1) == u"-")
        wert = -wert;
    if (wert < std::numeric_limits<int>::min() || wert > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(wert);
}

} // namespace

IniDatei::IniDatei(const QString &fileName) : m_fileName(fileName) {}

IniDatei::Inhalt IniDatei::inhalt() const
{
    // While changes are gathered, reads see them before they are in the file.
    if (m_sammeln)
        return m_gesammelt;
    Inhalt ergebnis;
    QFile datei(m_fileName);
    // A file that cannot be opened counts as empty, so the read methods answer with their
    // defaults.
    if (!datei.open(QIODevice::ReadOnly))
        return ergebnis;
    QByteArray daten = datei.readAll();
    QString text;
    if (daten.startsWith("\xEF\xBB\xBF")) {
        ergebnis.bom = true;
        daten.remove(0, 3);
    }
    // bom stays false on this path, and speichern() writes UTF-8, so a UTF-16 file becomes UTF-8
    // without a byte order mark at its next change.
    if (daten.startsWith("\xFF\xFE")) {
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        text = utf16.decode(daten.mid(2));
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8.decode(daten);
        // Bytes that are not valid UTF-8 are read as Latin-1, where every byte is a character.
        if (utf8.hasError())
            text = QString::fromLatin1(daten);
    }
    // A single "\r\n" anywhere decides the line ending of the whole file when it is saved.
    ergebnis.crlf = text.contains(QStringLiteral("\r\n"));
    // Without this, split() would add an empty last line and each save would lengthen the file by
    // one.
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (text.isEmpty())
        return ergebnis;
    ergebnis.zeilen = text.split(u'\n');
    for (QString &zeile : ergebnis.zeilen) {
        if (zeile.endsWith(u'\r'))
            zeile.chop(1);
    }
    return ergebnis;
}

QString IniDatei::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Inhalt datei = inhalt();
    const qsizetype stelle = schluesselstelle(datei.zeilen, section, key);
    if (stelle < 0)
        return defaultValue;
    // The optional surely holds an entry, because schluesselstelle() found this line with the same
    // function.
    return gelesen(schluesselzeile(datei.zeilen.at(stelle))->wert);
}

int IniDatei::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    // Text that is no whole number within the range of int also gives defaultValue.
    return ganzzahl(readString(section, key)).value_or(defaultValue);
}

bool IniDatei::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniDatei::sectionExists(const QString &section) const
{
    return abschnittsanfang(inhalt().zeilen, section) >= 0;
}

QStringList IniDatei::readSection(const QString &section) const
{
    const Inhalt datei = inhalt();
    QStringList schluessel;
    const qsizetype anfang = abschnittsanfang(datei.zeilen, section);
    if (anfang < 0)
        return schluessel;
    const qsizetype ende = abschnittsende(datei.zeilen, anfang);
    for (qsizetype i = anfang + 1; i < ende; ++i) {
        const auto eintrag = schluesselzeile(datei.zeilen.at(i));
        // A key that occurs twice is listed once, in its first spelling; readString() takes the
        // first line as well.
        if (eintrag && !schluessel.contains(eintrag->schluessel, Qt::CaseInsensitive))
            schluessel.append(eintrag->schluessel);
    }
    return schluessel;
}

namespace {

// A name has to read back as it was written, so blanks at its ends, which the parser trims, and
// line breaks are refused.
bool gueltigerName(const QString &name)
{
    return !name.isEmpty() && gestutzt(name) == name && !name.contains(u'\n') && !name.contains(zeilentrenner);
}

// A change applied to the lines of a file.
void anwenden(IniDatei::Inhalt &datei, const IniDatei::Aenderung &aenderung)
{
    using Art = IniDatei::Aenderung::Art;
    QStringList &zeilen = datei.zeilen;
    if (aenderung.art == Art::Abschnittloeschen) {
        // Removes all sections of this name, with the comments inside them. After a removal the
        // following line has moved to anfang, so the search goes on from the same index.
        for (qsizetype anfang = abschnittsanfang(zeilen, aenderung.abschnitt); anfang >= 0;
             anfang = abschnittsanfang(zeilen, aenderung.abschnitt, anfang))
            zeilen.remove(anfang, abschnittsende(zeilen, anfang) - anfang);
        return;
    }
    const qsizetype stelle = schluesselstelle(zeilen, aenderung.abschnitt, aenderung.schluessel);
    if (aenderung.art == Art::Schluesselloeschen) {
        // Deleting a missing key is no error: the lines stay equal, and speichern() then leaves
        // the file alone.
        if (stelle >= 0)
            zeilen.removeAt(stelle);
        return;
    }
    if (stelle >= 0) {
        // The key keeps its spelling in the file.
        zeilen[stelle] = schluesselzeile(zeilen.at(stelle))->schluessel + u'=' + geschrieben(aenderung.wert);
        return;
    }
    const QString neueZeile = aenderung.schluessel + u'=' + geschrieben(aenderung.wert);
    const qsizetype anfang = abschnittsanfang(zeilen, aenderung.abschnitt);
    if (anfang < 0) {
        // Sets a new section off by a blank line, unless the file is empty or already ends with
        // one.
        if (!zeilen.isEmpty() && !gestutzt(zeilen.last()).isEmpty())
            zeilen.append(QString());
        zeilen.append(u'[' + aenderung.abschnitt + u']');
        zeilen.append(neueZeile);
    } else {
        // After the section's last line that is not blank.
        qsizetype nach = abschnittsende(zeilen, anfang);
        // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, nach goes
        // from 3 to 2, and the blank line stays in front of the next header.
        while (nach > anfang + 1 && gestutzt(zeilen.at(nach - 1)).isEmpty())
            --nach;
        zeilen.insert(nach, neueZeile);
    }
}

// Files whose lock this program holds, with how often it was taken.
QHash<QString, int> &gehalteneSperren()
{
    // One hash for the whole process, so that nested IniSperre objects on a file know of each
    // other; to be used from one thread.
    static QHash<QString, int> sperren;
    return sperren;
}

// Milliseconds after which QLockFile may regard a lock file as left behind, so a holder has to be
// done well before that.
constexpr int kVerwaistNach = 30000;
} // namespace

int IniSperre::standardwartezeit = 10000;

// The absolute path is the key, so a relative and an absolute spelling share one count. Only the
// outermost object on a file owns the QLockFile; nested ones just raise the count, since a second
// QLockFile would wait for the first. The outermost has to be released last, as its release
// unlocks the file.
IniSperre::IniSperre(const QString &fileName, int wartezeitMs)
    : m_schluessel(QFileInfo(fileName).absoluteFilePath())
{
    // operator[] starts a new path at 0. The reference is not valid after the entry is removed, so
    // the failure branch returns without touching it again.
    int &tiefe = gehalteneSperren()[m_schluessel];
    if (tiefe == 0) {
        m_datei = std::make_unique<QLockFile>(fileName + QStringLiteral(".lock"));
        m_datei->setStaleLockTime(kVerwaistNach);
        // Qt's own wait doubles its pauses up to seconds, so that a waiting
        // workstation may miss every short moment the lock is free; this one
        // looks again every few milliseconds.
        QDeadlineTimer frist(wartezeitMs);
        bool gesperrt = m_datei->tryLock(0);
        // Waiting helps only while someone else holds the lock; any other error, such as a missing
        // permission, ends the loop at once.
        while (!gesperrt && m_datei->error() == QLockFile::LockFailedError && !frist.hasExpired()) {
            // Pauses 2 to 9 ms; the random part keeps waiting workstations from trying in step.
            QThread::msleep(2 + QRandomGenerator::global()->bounded(8));
            gesperrt = m_datei->tryLock(0);
        }
        if (!gesperrt) {
            // Lets speichern() tell a busy file from a lock file that cannot be created.
            m_belegt = m_datei->error() == QLockFile::LockFailedError;
            m_datei.reset();
            gehalteneSperren().remove(m_schluessel);
            return;
        }
    }
    ++tiefe;
    m_gesperrt = true;
}

IniSperre::~IniSperre() { freigeben(); }

void IniSperre::freigeben()
{
    // Makes a second call harmless, such as the destructor's after an early release, so the count
    // falls once per object.
    if (!m_gesperrt)
        return;
    m_gesperrt = false;
    auto it = gehalteneSperren().find(m_schluessel);
    if (it != gehalteneSperren().end() && --it.value() <= 0)
        gehalteneSperren().erase(it);
    m_datei.reset();   // unlocks
}

bool IniDatei::aendern(const Aenderung &aenderung)
{
    m_fehler.clear();
    const bool abschnittGut = gueltigerName(aenderung.abschnitt) && !aenderung.abschnitt.contains(u']')
                              && !aenderung.abschnitt.startsWith(u'[');
    // These tests mirror schluesselzeile(): a key with "=" would be split too early, and one
    // starting with ";" or "[" would not be found again.
    const bool schluesselGut = aenderung.art == Aenderung::Art::Abschnittloeschen
                               || (gueltigerName(aenderung.schluessel) && !aenderung.schluessel.contains(u'=')
                                   && !aenderung.schluessel.startsWith(u';') && !aenderung.schluessel.startsWith(u'['));
    if (!abschnittGut || !schluesselGut) {
        m_fehler = QStringLiteral("Ungültiger Abschnitt „%1“ oder Schlüssel „%2“ in „%3“.")
                       .arg(aenderung.abschnitt, aenderung.schluessel, QDir::toNativeSeparators(m_fileName));
        qWarning("IniDatei: %s", qPrintable(m_fehler));
        // Kept apart from m_fehler, which the next change clears, so that endUpdate() can still
        // report the refusal.
        if (m_sammeln)
            m_abgelehnt = m_fehler;
        return false;
    }
    // The copy serves reads in the meantime; the list is what endUpdate() applies to the file as
    // it is by then.
    if (m_sammeln) {
        anwenden(m_gesammelt, aenderung);
        m_aenderungen.append(aenderung);
        return true;
    }
    return speichern({aenderung});
}

bool IniDatei::speichern(const QList<Aenderung> &aenderungen)
{
    // Held until the method returns, so reading, changing and replacing the file are one step for
    // other holders of the lock.
    IniSperre sperre(m_fileName, IniSperre::standardwartezeit);
    if (!sperre.gesperrt()) {
        m_fehler = sperre.belegt()
                       ? QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden, weil ein anderer "
                                        "Arbeitsplatz sie gerade ändert. Bitte versuchen Sie es noch einmal.")
                             .arg(QDir::toNativeSeparators(m_fileName))
                       : QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: Ihre Sperrdatei lässt sich "
                                        "nicht anlegen.")
                             .arg(QDir::toNativeSeparators(m_fileName));
        return false;
    }
    // Read afresh under the lock: what others wrote meanwhile stays.
    Inhalt neu = inhalt();
    const Inhalt alt = neu;
    for (const Aenderung &aenderung : aenderungen)
        anwenden(neu, aenderung);
    // Writing a value that is already there leaves the file untouched.
    if (neu.zeilen == alt.zeilen)
        return true;
    const QString ende = neu.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QByteArray daten = neu.bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (const QString &zeile : neu.zeilen)
        daten += (zeile + ende).toUtf8();
    // QSaveFile writes a temporary file and puts it in place at commit(), so a failed write leaves
    // the old content. The fallback writes directly where the directory does not let a temporary
    // file be created.
    QSaveFile datei(m_fileName);
    datei.setDirectWriteFallback(true);
    if (datei.open(QIODevice::WriteOnly) && datei.write(daten) == daten.size() && datei.commit())
        return true;
    m_fehler = QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: %2")
                   .arg(QDir::toNativeSeparators(m_fileName), datei.errorString());
    return false;
}

bool IniDatei::writeString(const QString &section, const QString &key, const QString &value)
{
    return aendern({Aenderung::Art::Schreiben, section, key, value});
}

bool IniDatei::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniDatei::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniDatei::deleteKey(const QString &section, const QString &key)
{
    return aendern({Aenderung::Art::Schluesselloeschen, section, key, {}});
}

bool IniDatei::eraseSection(const QString &section)
{
    return aendern({Aenderung::Art::Abschnittloeschen, section, {}, {}});
}

void IniDatei::beginUpdate()
{
    // Has to run before m_sammeln is set; after that inhalt() would return the copy instead of the
    // file.
    m_gesammelt = inhalt();
    m_aenderungen.clear();
    m_abgelehnt.clear();
    m_sammeln = true;
}

bool IniDatei::endUpdate()
{
    if (!m_sammeln)
        return true;
    // Reset before saving, because speichern() reads through inhalt() and would otherwise get the
    // copy and not the file.
    m_sammeln = false;
    m_gesammelt = {};
    const QList<Aenderung> aenderungen = std::exchange(m_aenderungen, {});
    const QString abgelehnt = std::exchange(m_abgelehnt, {});
    m_fehler.clear();
    // A failed save returns here with its own message, which takes precedence over that of a
    // refused change.
    if (!aenderungen.isEmpty() && !speichern(aenderungen))
        return false;
    // The valid changes are saved; a refused one still makes the update fail.
    m_fehler = abgelehnt;
    return abgelehnt.isEmpty();
}
