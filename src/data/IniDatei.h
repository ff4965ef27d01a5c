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

#include <QString>
#include <QStringList>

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

private:
    struct Inhalt
    {
        QStringList zeilen;
        bool crlf = false;     // lines end with CR LF
        bool bom = false;      // the file starts with a UTF-8 byte order mark
    };
    Inhalt inhalt() const;
    bool aendern(const Inhalt &neu);

    QString m_fileName;
    QString m_fehler;
    bool m_sammeln = false;
    bool m_geaendert = false;
    Inhalt m_gesammelt;
};
