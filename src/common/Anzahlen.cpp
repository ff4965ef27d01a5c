/*
 * Range checks for counts and percentages, with the German texts that refuse a bad value. The two
 * range predicates take a double, so a derived value can be tested before it is converted to an
 * integer.
 */
#include "common/Anzahlen.h"

#include <cmath>

bool Anzahlimbereich(double wert)
{
    // trunc refuses fractions: 2.5 becomes 2 and no longer matches.
    return std::isfinite(wert) && wert >= 0 && wert <= double(kHoechsteAnzahl) && std::trunc(wert) == wert;
}

QString Anzahlbereichtext(const QString &was)
{
    return QStringLiteral("%1 muss eine ganze Zahl zwischen 0 und %2 sein.").arg(was).arg(kHoechsteAnzahl);
}

std::optional<qint64> Anzahllesen(const QString &text)
{
    bool zahl = false;
    const qint64 wert = text.trimmed().toLongLong(&zahl);
    // zahl is also false when the number overflows 64 bits.
    if (!zahl || wert < 0 || wert > kHoechsteAnzahl)
        return std::nullopt;
    return wert;
}

bool Prozentsatzimbereich(double prozent)
{
    return std::isfinite(prozent) && prozent >= 0 && prozent <= kHoechsterProzentsatz;
}

QString Prozentsatzbereichtext()
{
    return QStringLiteral("Der Prozentsatz muss zwischen 0 und %1 liegen.").arg(kHoechsterProzentsatz);
}

QString Prozentsatzpruefen(const QVariant &wert)
{
    if (!wert.isValid() || wert.isNull())
        return {};
    bool zahl = false;
    double prozent = 0;
    if (wert.metaType().id() == QMetaType::QString) {
        const QString text = wert.toString().trimmed();
        if (text.isEmpty())
            return {};
        // "12,5" is read as 12.5, but "1.000,5" becomes "1.000.5" and is refused.
        prozent = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&zahl);
    } else {
        prozent = wert.toDouble(&zahl);
    }
    return zahl && Prozentsatzimbereich(prozent) ? QString() : Prozentsatzbereichtext();
}
