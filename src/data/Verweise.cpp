/*
 * Looks up each referenced row by its key inside the caller's open transaction and throws at the
 * first one that is gone. References without a usable key are skipped, so optional fields can be
 * passed in as they are.
 */
#include "data/Verweise.h"

namespace {

struct Verweisziel
{
    const char *tabelle;
    const char *bezeichnung;   // "Der Raum", "Der Guide", ...
};

Verweisziel ziel(Verweisart art)
{
    switch (art) {
    case Verweisart::Raum: return {"raeume", "Der Raum"};
    case Verweisart::Guide: return {"guides", "Der Guide"};
    case Verweisart::Thema: return {"themen", "Das Thema"};
    case Verweisart::Adresse: return {"gruppen", "Die Adresse"};
    }
    return {"", ""};
}

} // namespace

void Verweisepruefen(Verbindung &verbindung, const QList<Verweis> &verweise)
{
    // Outside a transaction a sharing lock would end with its own select and protect nothing until
    // the save.
    if (!verbindung.inTransaktion())
        throw Datenbankfehler(QStringLiteral("Die Verweise einer Speicherung werden nur innerhalb ihrer Transaktion "
                                             "geprüft."));
    // MariaDB: the row is locked for sharing until the save commits.
    const QString sperre = verbindung.dialekt().istMySQL() ? QStringLiteral(" lock in share mode") : QString();
    for (const Verweis &v : verweise) {
        bool zahl = false;
        // NULL and text that is not a number leave zahl false and count as no reference.
        const qlonglong schluessel = v.zaehler.isNull() ? 0 : v.zaehler.toLongLong(&zahl);
        if (!zahl || schluessel <= 0)
            continue;
        const Verweisziel z = ziel(v.art);
        if (verbindung
                .einzelwert(QStringLiteral("select zaehler from %1 where zaehler = ?").arg(QLatin1String(z.tabelle))
                                + sperre,
                            {schluessel})
                .isValid())
            continue;
        // Without a name the key stands in: key 7 gives "Der Raum (Nr. 7) wurde inzwischen
        // gelöscht."
        const QString name = v.name.trimmed().isEmpty() ? QStringLiteral("(Nr. %1)").arg(schluessel)
                                                        : QStringLiteral("„%1“").arg(v.name.trimmed());
        // Both values go in with one arg call, so a "%1" inside a name stays as it is.
        throw Verweisfehlt(QStringLiteral("%1 %2 wurde inzwischen gelöscht.").arg(QLatin1String(z.bezeichnung), name));
    }
}
