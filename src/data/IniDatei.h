#pragma once
// A settings file in the classic ini layout ("[Section]" lines, then
// "Key=Value" lines), read and written with the semantics of the Windows
// profile functions that earlier installations used:
// - sections and keys are found without regard to letter case; when a section
//   or key occurs twice, the first occurrence counts;
// - blanks and tabs around keys and values are dropped, and one pair of
//   matching quotes ("..." or '...') around a value is dropped;
// - a missing integer value, or one that is not an integer (decimal, or
//   hexadecimal with "$" or "0x"), gives the default; Booleans are integers,
//   any value other than 0 is true, and they are written "1" and "0";
// - every write goes to disk at once and keeps everything else in the file
//   (comments, unknown sections and lines, their order); the file is created
//   by the first write.
// Values are read afresh from the file on every call, so a change by another
// program or workstation is seen at once.
//
// Two additions keep texts intact: a value with blanks at either end or
// enclosed in quotes is written in quotes, and line breaks in a value are
// written as the line separator U+2028 and read back as "\n".
// The file is written in UTF-8; a file that is not valid UTF-8 is read as
// Latin-1.
//
// Several workstations share "config.ini": every write takes the lock file
// "<file>.lock" beside it (IniSperre), reads the file afresh under the lock
// and changes only its own keys, so no write rolls back another's. Section
// and key names that could not be read back (blanks around them, a key
// beginning with ";" or "[" or holding "=", line breaks, a section with "]")
// are refused as a programming error and logged.

#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

// The lock of a settings file. A routine that reads, decides and writes in
// one step (taking a booking number) holds it across; the writes of this
// program inside it use the lock it holds. A lock whose holder died is taken
// over after 30 seconds.
class IniSperre
{
public:
    IniSperre(const QString &fileName, int wartezeitMs);
    ~IniSperre();
    IniSperre(const IniSperre &) = delete;
    IniSperre &operator=(const IniSperre &) = delete;
    bool gesperrt() const { return m_gesperrt; }
    // Why the lock was not had: another holder, or the lock file could not be made.
    bool belegt() const { return m_belegt; }
    // Lets go before the end of the scope (before a message box is shown).
    void freigeben();

    // How long a plain write waits for another holder of the lock.
    static int standardwartezeit;

private:
    QString m_schluessel;
    std::unique_ptr<QLockFile> m_datei;
    bool m_gesperrt = false;
    bool m_belegt = false;
};

class IniDatei
{
public:
    explicit IniDatei(const QString &fileName);

    QString fileName() const { return m_fileName; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    bool sectionExists(const QString &section) const;
    // The key names of the section, in file order.
    QStringList readSection(const QString &section) const;

    // Each returns true when the file on disk holds the change; on failure
    // errorString() tells why.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);
    bool deleteKey(const QString &section, const QString &key);
    // Removes the section with all its lines, every occurrence of it.
    bool eraseSection(const QString &section);

    // Between beginUpdate() and endUpdate() the writes are collected and
    // endUpdate() saves them in one go; reads in between see them.
    void beginUpdate();
    bool endUpdate();

    QString errorString() const { return m_fehler; }

    struct Inhalt
    {
        QStringList zeilen;
        bool crlf = false;     // lines end with CR LF
        bool bom = false;      // the file starts with a UTF-8 byte order mark
    };
    struct Aenderung
    {
        enum class Art { Schreiben, Schluesselloeschen, Abschnittloeschen } art;
        QString abschnitt, schluessel, wert;
    };

private:
    Inhalt inhalt() const;
    bool aendern(const Aenderung &aenderung);
    bool speichern(const QList<Aenderung> &aenderungen);

    QString m_fileName;
    QString m_fehler;
    bool m_sammeln = false;
    QList<Aenderung> m_aenderungen;
    QString m_abgelehnt;   // why a change collected since beginUpdate() was refused
    Inhalt m_gesammelt;
};
