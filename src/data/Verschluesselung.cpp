/*
 * Turns a text into groups of digits and back with a repeating key, and keeps that key in a file.
 * Both directions share one exclusive-or step that undoes itself when applied twice, so a text
 * only comes back with the same key at the same positions. Failures are reported as an empty
 * string, never by an exception.
 */
#include "data/Verschluesselung.h"

#include "common/Umgebung.h"

#include <QFile>
#include <QRandomGenerator>

namespace {

constexpr int schluessellaenge = 7;

QString schluesseldatei() { return Programmpfad() + QStringLiteral("velmor.key"); }

// The i-th code unit combined with the key's code unit at the same place,
// the key repeated as often as needed.
char16_t verknuepft(char16_t zeichen, qsizetype i, const QString &schluessel)
{
    // The key must not be empty, since its size is the divisor; both callers check that first.
    return char16_t(zeichen ^ schluessel.at(i % schluessel.size()).unicode());
}

} // namespace

QString EncryptText(const QString &Klartext, const QString &Schluessel)
{
    if (Klartext.isEmpty() || Schluessel.isEmpty())
        return {};
    QString geheim;
    geheim.reserve(Klartext.size() * 3);
    for (qsizetype i = 0; i < Klartext.size(); ++i) {
        const char16_t zahl = verknuepft(Klartext.at(i).unicode(), i, Schluessel);
        // "A" (65) with key character "!" (33) gives 96, stored as "096". One number above 999
        // refuses the whole text.
        if (zahl > 999)
            return {};
        geheim += QStringLiteral("%1").arg(int(zahl), 3, 10, QLatin1Char('0'));
    }
    return geheim;
}

QString DecryptText(const QString &Geheimtext, const QString &Schluessel)
{
    if (Geheimtext.isEmpty() || Geheimtext.size() % 3 != 0 || Schluessel.isEmpty())
        return {};
    QString klar;
    klar.reserve(Geheimtext.size() / 3);
    for (qsizetype i = 0; i < Geheimtext.size(); i += 3) {
        int zahl = 0;
        for (qsizetype j = i; j < i + 3; ++j) {
            const char16_t ziffer = Geheimtext.at(j).unicode();
            if (ziffer < u'0' || ziffer > u'9')
                return {};
            zahl = zahl * 10 + (ziffer - u'0');
        }
        // i counts digits, so i / 3 is the character's place: the group at digit 3 uses key
        // position 1.
        klar += QChar(verknuepft(char16_t(zahl), i / 3, Schluessel));
    }
    return klar;
}

QString Installationsschluessel()
{
    QFile datei(schluesseldatei());
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    QString zeile = QString::fromUtf8(datei.readLine());
    while (zeile.endsWith(u'\n') || zeile.endsWith(u'\r'))
        zeile.chop(1);
    return zeile;
}

QString Installationsschluesselanlegen()
{
    QFile datei(schluesseldatei());
    // NewOnly fails when the file exists, so an existing key is never overwritten and is read
    // below instead.
    if (datei.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        QByteArray schluessel;
        for (int i = 0; i < schluessellaenge; ++i)
            schluessel += char(QRandomGenerator::system()->bounded(0x21, 0x7f));   // '!' to '~'
        if (datei.write(schluessel + '\n') != schluessel.size() + 1 || !datei.flush()) {
            // A partly written file must go, or later calls would take the fragment for the key.
            datei.remove();
            return {};
        }
        datei.close();
    }
    return Installationsschluessel();
}
