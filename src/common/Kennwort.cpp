/*
 * Hashes and checks passwords with libsodium. Each entry goes through grossAZ before it is hashed
 * or compared, so hashing and checking must keep using the same folding. Kennwortpruefen asks
 * Kennworthashist which kind of value is stored and then either verifies the hash or compares
 * plain text. Kennwortneuhashen tells afterwards whether the stored value should be renewed.
 */
#include "common/Kennwort.h"

#include "common/Grossklein.h"

#include <sodium.h>

#include <stdexcept>

namespace {

void sodiumbereit()
{
    // The static local runs sodium_init once, even with several threads; the call returns 1 when
    // the library was already set up, so only negative values are failures.
    static const bool bereit = sodium_init() >= 0;
    if (!bereit)
        throw std::runtime_error("Die Kennwortprüfung konnte nicht eingerichtet werden.");
}

QByteArray grossAZ(const QString &text) { return GrossAZ(text).toUtf8(); }

// Verified in place of a stored hash when no user has the name, so that the
// answer takes as long as for a real user. Made with the current parameters.
const QString kScheinhash = QStringLiteral(
    "$argon2id$v=19$m=65536,t=2,p=1$+Ff7IZr1gxELmKSsczy5xA$+Au+ahcRMiX3j13+sapXzMQGEhJc9b2iR7Im7fY/qDc");

// Equality of two texts in a time that depends on neither: their digests are compared.
bool gleichInKonstanterZeit(const QByteArray &a, const QByteArray &b)
{
    // Digests have one fixed length, so sodium_memcmp can also compare texts of different lengths.
    unsigned char da[crypto_generichash_BYTES];
    unsigned char db[crypto_generichash_BYTES];
    crypto_generichash(da, sizeof da, reinterpret_cast<const unsigned char *>(a.constData()), size_t(a.size()),
                       nullptr, 0);
    crypto_generichash(db, sizeof db, reinterpret_cast<const unsigned char *>(b.constData()), size_t(b.size()),
                       nullptr, 0);
    return sodium_memcmp(da, db, sizeof da) == 0;
}

} // namespace

QString Scheinkennworthash() { return kScheinhash; }

void Kennwortscheinpruefen(const QString &eingabe) { Kennwortpruefen(eingabe, kScheinhash); }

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
    // crypto_pwhash_STRBYTES counts the closing zero byte, so a hash string has to be shorter than
    // that.
    if (!gespeichert.startsWith(QLatin1String("$argon2id$")) || gespeichert.size() >= crypto_pwhash_STRBYTES)
        return false;
    sodiumbereit();
    const QByteArray hash = gespeichert.toLatin1();
    // The call gives -1 for a string it cannot parse, 0 for current and 1 for other parameters;
    // outdated hashes therefore still count as hashes here.
    return crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != -1;
}

bool Kennwortpruefen(const QString &eingabe, const QString &gespeichert)
{
    const QByteArray kennwort = grossAZ(eingabe);
    if (!Kennworthashist(gespeichert)) {
        // Kennworthashist may have returned at its prefix test, before the library was set up.
        sodiumbereit();
        return gleichInKonstanterZeit(kennwort, grossAZ(gespeichert));
    }
    const QByteArray hash = gespeichert.toLatin1();
    return crypto_pwhash_str_verify(hash.constData(), kennwort.constData(), quint64(kennwort.size())) == 0;
}

bool Kennwortneuhashen(const QString &gespeichert)
{
    if (!Kennworthashist(gespeichert))
        return true;
    const QByteArray hash = gespeichert.toLatin1();
    // The form was checked above, so a result other than 0 means outdated parameters.
    return crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0;
}
