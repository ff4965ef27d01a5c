#pragma once
// Debian's real xdg-email with a recording mail program set up as the
// desktop's mailto handler in folders of the test's own. Two kinds: a
// Thunderbird-like program, which xdg-email starts with "-compose" and its
// comma-separated list, and any other one, which gets the mailto link; or a
// desktop with no mail program (and no browser) at all.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class Mailprogramm
{
public:
    enum class Art { Allgemein, Thunderbird, Keins };

    // The compose window the mail program was asked to open, read as the
    // program reads its arguments.
    struct Entwurf
    {
        bool geoeffnet = false;
        QStringList an;
        QString betreff;
        QString text;
        QStringList anhaenge;
    };

    explicit Mailprogramm(Art art);

    // Whether the folders and the program are in place; else why not.
    QString fehler() const { return m_fehler; }
    // Starts the program with the handler's desktop as its environment and
    // waits for it; answers like the seam: its exit code, -1 when it cannot start.
    int starte(const QString &programm, const QStringList &argumente) const;
    // What the mail program was handed by the last start.
    Entwurf entwurf() const;
    // The arguments the mail program got, as they came.
    QStringList argumente() const;

private:
    Art m_art;
    QTemporaryDir m_ordner;
    QString m_fehler;
};
