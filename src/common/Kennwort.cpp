#include "common/Kennwort.h"

#include "common/Grossklein.h"

#include <sodium.h>

#include <stdexcept>

namespace {

void sodiumbereit()
{
    static const bool bereit = sodium_init() >= 0;
    if (!bereit)
        throw std::runtime_error("Die Kennwortprüfung konnte nicht eingerichtet werden.");
}

QByteArray grossAZ(const QString &text) { return GrossAZ(text).toUtf8(); }

} // namespace

QString Kennworthashbilden(const QString &klartext)
{
    sodiumbereit();
    const QByteArray kennwort = grossAZ(klartext);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, kennwort.constData(), quint64(kennwort.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("Das Kennwort konnte nicht verschlüsselt werden (zu wenig Arbeitsspeicher).");
    return QString::fromLatin1(hash);
}

bool Kennworthashist(const QString &gespeichert)
{
    if (!gespeichert.startsWith(QLatin1String("$argon2id$")) || gespeichert.size() >= crypto_pwhash_STRBYTES)
        return false;
    sodiumbereit();
    const QByteArray hash = gespeichert.toLatin1();
    return crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != -1;
}

bool Kennwortpruefen(const QString &eingabe, const QString &gespeichert)
{
    const QByteArray kennwort = grossAZ(eingabe);
    if (!Kennworthashist(gespeichert))
        return kennwort == grossAZ(gespeichert);
    const QByteArray hash = gespeichert.toLatin1();
    return crypto_pwhash_str_verify(hash.constData(), kennwort.constData(), quint64(kennwort.size())) == 0;
}

bool Kennwortneuhashen(const QString &gespeichert)
{
    if (!Kennworthashist(gespeichert))
        return true;
    const QByteArray hash = gespeichert.toLatin1();
    return crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0;
}
