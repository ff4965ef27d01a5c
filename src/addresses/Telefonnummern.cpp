#include "addresses/Telefonnummern.h"

namespace {

bool trenner(QChar z)
{
    return z.isSpace() || z == u'/' || z == u'-' || z == u')' || z == u'.' || z == u',' || z == u'_';
}

// Area codes and numbers keep digits and the signs the office writes
// between them; brackets, blanks, "_" and letters go.
QString bereinigt(const QString &text)
{
    QString ergebnis;
    ergebnis.reserve(text.size());
    for (const QChar z : text) {
        if (z == u'(' || z == u')' || z == u' ' || z == u'_' || z.isLetter() || z.isSpace())
            continue;
        ergebnis += z;
    }
    return ergebnis;
}

} // namespace

QString Telefonnummernormalisieren(const QString &nummer)
{
    QString text;
    text.reserve(nummer.size());
    for (const QChar z : nummer)
        if (!z.isLetter())
            text += z;
    text = text.trimmed();
    if (text.isEmpty())
        return {};

    // Country code.
    QString land = QStringLiteral("+49");
    bool mitLand = false;
    int anfang = 0;
    int vorsatz = 0;
    if (text.startsWith(u"(00"))
        vorsatz = 3;
    else if (text.startsWith(u"00"))
        vorsatz = 2;
    else if (text.startsWith(u'+'))
        vorsatz = 1;
    if (vorsatz > 0) {
        int ende = vorsatz;
        while (ende < text.size() && text.at(ende).isDigit())
            ++ende;
        const int ziffern = ende - vorsatz;
        if (ziffern < 1 || ziffern > 3)
            return text;   // no country code this program can read: kept as typed
        land = QLatin1Char('+') + text.mid(vorsatz, ziffern);
        mitLand = true;
        anfang = ende;
    }

    // Leading separators, then the trunk prefix.
    QString rest = text.mid(anfang);
    qsizetype i = 0;
    while (i < rest.size() && trenner(rest.at(i)))
        ++i;
    rest = rest.mid(i);
    bool verkehrsnull = false;
    if (rest.startsWith(u"(0)")) {
        rest = rest.mid(3);
        verkehrsnull = true;
    } else if (rest.startsWith(u"(0")) {
        rest = rest.mid(2);
        verkehrsnull = true;
    } else if (rest.startsWith(u'0')) {
        rest = rest.mid(1);
        verkehrsnull = true;
    }
    // The area code starts with a digit other than "0": a second trunk
    // prefix ("0 0221") and separators go as well, or the stored form would
    // change when normalised again.
    i = 0;
    while (i < rest.size() && (trenner(rest.at(i)) || rest.at(i) == u'(' || rest.at(i) == u'0'))
        ++i;
    rest = rest.mid(i);

    // Area code up to the first blank, "/" or "-".
    qsizetype teilung = -1;
    for (qsizetype j = 0; j < rest.size(); ++j) {
        const QChar z = rest.at(j);
        if (z == u' ' || z == u'/' || z == u'-') {
            teilung = j;
            break;
        }
    }
    QString vorwahl;
    QString anschluss;
    if (teilung >= 0) {
        vorwahl = bereinigt(rest.left(teilung));
        anschluss = rest.mid(teilung + 1);
    } else {
        anschluss = rest;
        if (!mitLand && !verkehrsnull)
            vorwahl = QStringLiteral("30");
    }
    // Separators between area code and number are not part of the number.
    anschluss = bereinigt(anschluss);
    i = 0;
    while (i < anschluss.size() && trenner(anschluss.at(i)))
        ++i;
    anschluss = anschluss.mid(i);
    if (anschluss.isEmpty())
        return {};

    QString ergebnis = land + QLatin1Char(' ');
    if (!vorwahl.isEmpty())
        ergebnis += vorwahl + QLatin1Char(' ');
    ergebnis += anschluss;
    return ergebnis == u"+49 30" ? QString() : ergebnis;
}
