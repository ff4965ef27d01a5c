/*
 * Turns prices into whole cents and cents into text. Betragaus works on the decimal digits instead
 * of the binary value; the text functions split off the sign before they divide.
 */
#include "common/Betrag.h"

#include <cmath>

Betrag Betragaus(double wert)
{
    if (!std::isfinite(wert))
        return 0;
    const QString text = QString::number(wert, 'g', 15);
    // With 15 digits, 'g' switches to exponent form below 0.0001 and from 1e15 up, and such a text
    // cannot be split at the point.
    if (text.contains(QLatin1Char('e')))
        return Betrag(std::llround(wert * 100));
    const bool negativ = text.startsWith(QLatin1Char('-'));
    const QString ziffern = negativ ? text.mid(1) : text;
    const qsizetype punkt = ziffern.indexOf(QLatin1Char('.'));
    const QString ganz = punkt < 0 ? ziffern : ziffern.left(punkt);
    const QString bruch = punkt < 0 ? QString() : ziffern.mid(punkt + 1);
    // The padding covers short fractions: 12.5 gives 1200 + 50.
    Betrag cent = ganz.toLongLong() * 100 + (bruch + QStringLiteral("00")).left(2).toLongLong();
    // For 1.005 the first two decimals give 100 and the third makes it 101.
    if (bruch.size() > 2 && bruch.at(2) >= u'5')
        ++cent;
    return negativ ? -cent : cent;
}

QString Betragtext(Betrag betrag)
{
    const bool negativ = betrag < 0;
    const Betrag wert = negativ ? -betrag : betrag;
    QString ganz = QString::number(wert / 100);
    // Working from the right keeps the positions valid: 1234567 gets its points at 4, then 1.
    for (qsizetype i = ganz.size() - 3; i > 0; i -= 3)
        ganz.insert(i, QLatin1Char('.'));
    return (negativ ? QStringLiteral("-") : QString()) + ganz + QLatin1Char(',')
           + QStringLiteral("%1").arg(wert % 100, 2, 10, QLatin1Char('0'));
}

QString Betragzahltext(Betrag betrag)
{
    const bool negativ = betrag < 0;
    const Betrag wert = negativ ? -betrag : betrag;
    QString text = (negativ ? QStringLiteral("-") : QString()) + QString::number(wert / 100);
    if (const Betrag cent = wert % 100; cent != 0) {
        text += QLatin1Char(',') + QStringLiteral("%1").arg(cent, 2, 10, QLatin1Char('0'));
        if (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    return text;
}
