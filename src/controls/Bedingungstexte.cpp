/*
 * Turns filter criteria and ticked check list entries into SQL condition text. For a criterion,
 * the connection's dialect writes the field name, the typed text is read into a value of the
 * field's kind, and the connection writes that value as a literal; text with wildcards goes
 * through an escaped like pattern instead. Check lists skip the reading step and compare with the
 * entry's key or text. Nothing is kept between calls.
 */
#include "controls/Bedingungstexte.h"

#include <QDateTime>
#include <cmath>
#include <QStringList>

namespace {

// The escape character of the like patterns; the engines have no common default.
const QString kMusterende = QStringLiteral(" escape '!')");

// Tries the formats in turn; each has to match the whole text, so "5.3.2024 14:30" falls through
// to the second one. A date alone gives midnight, and text that fits no format gives an invalid
// QDateTime, which the callers test.
QDateTime Zeitpunktlesen(const QString &text)
{
    static const QStringList formate{QStringLiteral("d.M.yyyy H:mm:ss"), QStringLiteral("d.M.yyyy H:mm"),
                                     QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-MM-dd H:mm:ss"),
                                     QStringLiteral("yyyy-MM-dd H:mm"), QStringLiteral("yyyy-MM-dd")};
    for (const QString &format : formate) {
        const QDateTime zeitpunkt = QDateTime::fromString(text.trimmed(), format);
        if (zeitpunkt.isValid())
            return zeitpunkt;
    }
    return {};
}

// The typed value read as the field's kind.
QVariant Vergleichswert(const Filterkriterium &k)
{
    bool ok = true;
    QVariant wert;
    switch (k.art) {
    case Feldart::Logisch: return Wahrheitswert(k.wert);
    case Feldart::Ganzzahl: wert = k.wert.trimmed().toLongLong(&ok); break;
    case Feldart::Gleitkomma: {
        const double zahl = QString(k.wert.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        // "inf" and "nan" are no numbers a database can compare with.
        ok = ok && std::isfinite(zahl);
        wert = zahl;
        break;
    }
    case Feldart::Datum: {
        const QDateTime zeitpunkt = Zeitpunktlesen(k.wert);
        // A date field accepts midnight only, so "5.3.2024 14:30" is refused instead of silently
        // losing its time.
        ok = zeitpunkt.isValid() && zeitpunkt.time() == QTime(0, 0);
        wert = zeitpunkt.date();
        break;
    }
    case Feldart::DatumZeit: {
        const QDateTime zeitpunkt = Zeitpunktlesen(k.wert);
        ok = zeitpunkt.isValid();
        wert = zeitpunkt;
        break;
    }
    default: return k.wert;
    }
    if (!ok)
        throw Datenbankfehler(QStringLiteral("„%1“ ist kein gültiger Wert für das Feld „%2“.").arg(k.wert, k.feld));
    return wert;
}

// A like pattern of a typed text: "*" stands for any text, everything else for itself.
QString Muster(const QString &text)
{
    QString muster;
    for (const QChar zeichen : text) {
        // The escape goes in front of the character, and "!" has to be escaped too: "50%*" becomes
        // "50!%%", which matches any text that starts with "50%".
        if (zeichen == u'!' || zeichen == u'%' || zeichen == u'_')
            muster += QLatin1Char('!');
        muster += zeichen == u'*' ? QChar(u'%') : zeichen;
    }
    return muster;
}

bool IstText(Feldart art) { return art == Feldart::Text || art == Feldart::Memo; }

// A key as a number where it is one, so that it compares the same with
// number and text columns on both engines.
QString Schluesselliteral(const Verbindung &v, const QString &zaehler)
{
    bool zahl = false;
    const qlonglong nummer = zaehler.toLongLong(&zahl);
    return zahl ? v.literal(nummer) : v.literal(zaehler);
}

} // namespace

bool Wahrheitswert(const QString &text)
{
    static const QStringList ja{QStringLiteral("JA"), QStringLiteral("TRUE"), QStringLiteral("WAHR"),
                                QStringLiteral("X"), QStringLiteral("!"), QStringLiteral("OK")};
    return ja.contains(text.trimmed().toUpper());
}

bool IstSQLBedingung(Filteroperator op)
{
    return op == Filteroperator::Enthaelt || op == Filteroperator::EnthaeltNicht;
}

QString Filterbedingung(const Verbindung &verbindung, const Filterkriterium &k)
{
    const QString feld = verbindung.dialekt().bezeichner(k.feld);
    // Opens the parenthesis that each return below closes, for the like forms through kMusterende.
    const QString auf = QLatin1Char('(') + feld;
    switch (k.op) {
    case Filteroperator::IstLeer:
        return IstText(k.art) ? auf + QStringLiteral(" is null or ") + feld + QStringLiteral("='')")
                              : auf + QStringLiteral(" is null)");
    case Filteroperator::IstNichtLeer:
        return IstText(k.art) ? auf + QStringLiteral(" is not null and ") + feld + QStringLiteral("<>'')")
                              : auf + QStringLiteral(" is not null)");
    case Filteroperator::Enthaelt:
    case Filteroperator::EnthaeltNicht:
        return auf + (k.op == Filteroperator::Enthaelt ? QStringLiteral(" like ") : QStringLiteral(" not like "))
               + verbindung.literal(QLatin1Char('%') + Muster(k.wert) + QLatin1Char('%')) + kMusterende;
    case Filteroperator::IstGleich:
    case Filteroperator::IstUngleich:
        // With "*" the value is not read as the field's kind, so "12*" on a number field gives
        // like '12%' and no error. Booleans are left out because Wahrheitswert takes any text.
        if (k.art != Feldart::Logisch && k.wert.contains(QLatin1Char('*')))
            return auf + (k.op == Filteroperator::IstGleich ? QStringLiteral(" like ") : QStringLiteral(" not like "))
                   + verbindung.literal(Muster(k.wert)) + kMusterende;
        break;
    case Filteroperator::IstGroesser:
    case Filteroperator::IstKleiner: break;
    }
    static const QStringList vergleiche{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral(">"),
                                        QStringLiteral("<")};
    // The operator's number is the index, so the first four enumerators have to keep the order of
    // this list; the others have returned above.
    return auf + vergleiche.at(int(k.op)) + verbindung.literal(Vergleichswert(k)) + QLatin1Char(')');
}

QString Auswahlspalte(const QString &spalte, const QString &basistabellenname, const QString &wertetabelle)
{
    if (wertetabelle.compare(QStringLiteral("angebote"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("themen.angebot");
    return basistabellenname.isEmpty() ? spalte : basistabellenname + QLatin1Char('.') + spalte;
}

QString Auswahlbedingung(const Verbindung &verbindung, const QString &spalte,
                         const QVector<Auswahleintrag> &eintraege, bool negation, bool zaehlerausgeben)
{
    QStringList teile;
    for (const Auswahleintrag &e : eintraege) {
        if (!e.angehakt)
            continue;
        if (e.leer) {
            teile << QLatin1Char('(') + spalte
                         + (negation ? QStringLiteral(" is not NULL)") : QStringLiteral(" is NULL)"));
            continue;
        }
        const QString wert = zaehlerausgeben ? Schluesselliteral(verbindung, e.zaehler) : verbindung.literal(e.text);
        // A comparison with NULL is not true in SQL, so <> alone would drop the NULL rows. With 3
        // and "leer" ticked the result is ((c<>3) or (c is NULL)) AND (c is not NULL), which
        // removes both.
        if (negation)
            teile << QStringLiteral("((") + spalte + QStringLiteral("<>") + wert + QStringLiteral(") or (") + spalte
                         + QStringLiteral(" is NULL))");
        else
            teile << QLatin1Char('(') + spalte + QLatin1Char('=') + wert + QLatin1Char(')');
    }
    // There are no parentheses around the whole, so a caller that joins an OR list with further
    // conditions has to add them.
    return teile.join(negation ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
}
