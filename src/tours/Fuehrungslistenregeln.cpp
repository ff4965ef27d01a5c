/*
 * Turns field names, row values, dates and guide numbers into what the tour list shows and prints:
 * sort texts, the country condition, row colours, status texts and the print plan. Most functions
 * depend on their arguments alone, so they can be called in any order. The sums and the guide
 * numbers come from the database through the list query's own statement and so follow its filters.
 * The print plan takes its titles and its exception for empty lists from the two small report
 * functions beside it.
 */
#include "tours/Fuehrungslistenregeln.h"

#include "common/Hilfsroutinen.h"
#include "data/Abfrage.h"
#include "data/Listenaggregat.h"

#include <QLocale>

const QString kFuehrungslistenstandardsortierung = QStringLiteral("von, name, ansprechpartner, fuehrungen.zaehler");

QString Fuehrungslistensortierungfuer(const QString &feld)
{
    // Trimmed and lower-cased only for the comparisons; a field without a rule of its own is
    // returned with its spelling kept.
    const QString f = feld.trimmed().toLower();
    if (f == u"angelegtam")
        return QStringLiteral("fuehrungen.angelegtam");
    if (f == u"von")
        return kFuehrungslistenstandardsortierung;
    if (f == u"ansprechpartner")
        return QStringLiteral("ansprechpartner, name, von, fuehrungen.zaehler");
    if (f == u"name")
        return QStringLiteral("name, ansprechpartner, von, fuehrungen.zaehler");
    return feld.trimmed();
}

QString Fuehrungslistensuchfeld(const QString &sortierung)
{
    // The default sort begins with "von", yet typing is meant to find a name, so this text is
    // tested before the first field is cut out. The comparison ignores case but not spacing: a
    // default sort text spelled with other blanks would search "von".
    if (sortierung.compare(kFuehrungslistenstandardsortierung, Qt::CaseInsensitive) == 0)
        return QStringLiteral("name");
    // Another sort of several fields searches its first.
    return sortierung.section(QLatin1Char(','), 0, 0).trimmed();
}

bool Fuehrungslistentippzeichen(const QString &text)
{
    // Keys without a character give an empty text and must not extend the search.
    if (text.size() != 1)
        return false;
    const ushort code = text.at(0).unicode();
    // The range runs from "A" to "z" and so includes the six signs between "Z" and "a"; digits,
    // blanks and umlauts lie outside it.
    return code >= 65 && code <= 122;
}

QString Laenderbedingungbilden(const QString &landA, const QString &landB, const QString &staatA,
                               const QString &staatB)
{
    // An empty side drops out and the other is returned without extra brackets; two empty sides
    // stay empty, which the tests below rely on. Both texts go into one arg call, so a percent
    // sign with a digit inside the first condition is not taken for a place marker.
    const auto oder = [](const QString &a, const QString &b) {
        if (!a.isEmpty() && !b.isEmpty())
            return QStringLiteral("((%1)OR(%2))").arg(a, b);
        return a.isEmpty() ? b : a;
    };
    const QString land = oder(landA, landB);
    const QString staat = oder(staatA, staatB);
    // With landA "a", landB "b" and staatA "c" the result is "(((a)OR(b)))AND(c)". It has no
    // brackets around the whole, so joining it by OR to something else would need them.
    if (!land.isEmpty() && !staat.isEmpty())
        return QStringLiteral("(%1)AND(%2)").arg(land, staat);
    if (land.isEmpty() && staat.isEmpty())
        return {};
    return QLatin1Char('(') + (land.isEmpty() ? staat : land) + QLatin1Char(')');
}

namespace {
bool wahr(const QVariant &wert) { return !wert.isNull() && wert.isValid() && wert.toBool(); }
bool leer(const QVariant &wert) { return wert.isNull() || !wert.isValid() || wert.toString().isEmpty(); }
} // namespace

TColor Fuehrungszeilenfarbe(int zeile, const Fuehrungszeilenwerte &werte, const QString &platzhalterguide)
{
    constexpr TColor weiss = 0xFFFFFF, grau = 0xDDDDDD;
    // The first data row is the grid's row 1: odd rows white, even rows grey.
    const bool gerade = (zeile + 1) % 2 == 0;
    // Each later rule overwrites the colour of the earlier ones, so the order of these tests is
    // the order of precedence.
    TColor farbe = gerade ? grau : weiss;
    if (!leer(werte.letzteguideanfrage))
        farbe = 0xD1FAF9;
    // Numbers are compared as text because the placeholder is kept as text; only the placeholder
    // is trimmed.
    const bool echterGuide = !leer(werte.guidenr) && werte.guidenr.toString() != platzhalterguide.trimmed();
    if (wahr(werte.bestaetigt) && echterGuide)
        farbe = 0xC2E0BC;
    if (wahr(werte.absage) || wahr(werte.storno))
        farbe = 0xD7D7FF;
    // Only a status colour is darkened, as the grey already marks the second row. A cancelled tour
    // in row 0 keeps 0xD7D7FF, in row 1 it is darkened.
    if (farbe != weiss && farbe != grau && gerade)
        farbe = Farbeaufhellen(farbe, -20);
    return farbe;
}

bool Fuehrungszeilefett(const QVariant &gesplittetvon)
{
    // Null, empty and 0 all mean that the tour is not part of a split.
    return !leer(gesplittetvon) && gesplittetvon.toString() != u"0";
}

Fuehrungslistensummen Fuehrungslistensummenlesen(const Abfrage &liste)
{
    Fuehrungslistensummen summen;
    const QVector<QVariant> werte =
        Listenaggregatlesen(liste, QStringLiteral("count(*), sum(teilnehmerzahl), sum(gesamtpreisspalte)"));
    // The values stand in the order of the select list above. With any other number of values the
    // sums keep their zeros, and a null sum over no rows converts to 0 as well.
    if (werte.size() == 3) {
        summen.anzahl = werte.at(0).toLongLong();
        summen.teilnehmer = werte.at(1).toLongLong();
        summen.gesamtpreis = werte.at(2).toDouble();
    }
    return summen;
}

QList<int> Guidesderliste(const Abfrage &liste)
{
    QList<int> guides;
    if (!liste.active())
        return guides;
    const Listenabfrage a = liste.listenabfrage();
    // The union removes duplicates, so a guide who is main guide of one tour and further guide of
    // another is returned once.
    const QString sql = QStringLiteral("select guidenr from (%1) haupt where guidenr is not null union "
                                       "select guide from guidefuehrungen where fuehrung in "
                                       "(select zaehler from (%1) weitere)")
                            .arg(a.sql);
    // The list's statement is embedded twice, so its bound values must be passed twice, in the
    // same order.
    QSqlQuery q = liste.verbindung()->ausfuehren(sql, a.werte + a.werte);
    while (q.next())
        guides << q.value(0).toInt();
    return guides;
}

QString Teilnehmersummentext(qint64 teilnehmer) { return QStringLiteral("#Teiln.: %1").arg(teilnehmer); }

QString Preissummentext(double summe)
{
    // The locale is fixed, so the text does not change with the system settings: 1234.5 becomes
    // "1.234,50 €".
    return QLocale(QLocale::German, QLocale::Germany).toString(summe, 'f', 2) + QStringLiteral(" €");
}

QString Fuehrungsaenderungstext(const QString &angelegtvon, const QDateTime &angelegtam,
                                const QDateTime &letzteaenderung, const QString &letzteaenderungvon, bool mitWochentag)
{
    const auto datum = [mitWochentag](const QDateTime &z) {
        return QLocale(QLocale::German, QLocale::Germany)
            .toString(z.date(), mitWochentag ? QStringLiteral("ddd, dd.MM.yyyy") : QStringLiteral("dd.MM.yyyy"));
    };
    const auto zeit = [](const QDateTime &z) { return z.isValid() ? z.toString(QStringLiteral("hh:mm:ss")) : QString(); };
    // An invalid time gives an empty text, so a user name can stand without "am" and "um".
    const auto wann = [&](const QDateTime &z) {
        return z.isValid() ? QStringLiteral(" am %1 um %2").arg(datum(z), zeit(z)) : QString();
    };
    // What is not recorded is left out, with its words.
    QStringList teile;
    if (!angelegtvon.isEmpty())
        teile << QStringLiteral("Angelegt von: ") + angelegtvon + wann(angelegtam);
    else if (angelegtam.isValid())
        teile << QStringLiteral("Angelegt") + wann(angelegtam);
    if (letzteaenderung.isValid() || !letzteaenderungvon.isEmpty())
        teile << QStringLiteral("letzte Änderung") + wann(letzteaenderung)
                     + (letzteaenderungvon.isEmpty() ? QString() : QStringLiteral(" von ") + letzteaenderungvon);
    return teile.join(QLatin1Char(' '));
}

bool Berichtauchleer(Fuehrungsbericht bericht)
{
    return bericht == Fuehrungsbericht::Detailliste || bericht == Fuehrungsbericht::Bildschirmliste;
}

QString Berichtstitel(const QString &guide, const QDate &von, const QDate &bis)
{
    const QString titel = QStringLiteral("Übersicht der Begleitungen vom %1 bis zum %2")
                              .arg(von.toString(QStringLiteral("dd.MM.yyyy")), bis.toString(QStringLiteral("dd.MM.yyyy")));
    // The name is joined on rather than passed through arg, so a percent sign in it stays as it
    // is.
    return guide.isEmpty() ? titel : QStringLiteral("Guide: ") + guide + QLatin1Char('\n') + titel;
}

QList<Druckauftrag> Druckplan(Fuehrungsbericht bericht, bool jederGuide, const QList<Guideeintrag> &guides,
                              const Guideeintrag &gefiltert, bool listeHatZeilen, const QList<int> &guidesMitZeilen,
                              const QDate &von, const QDate &bis)
{
    QList<Druckauftrag> plan;
    // This branch gives exactly one entry, even when nothing is to be printed; a guide number of 0
    // or below means no guide filter and no name in the title.
    if (!jederGuide) {
        const bool mitGuide = gefiltert.zaehler > 0;
        plan.append({mitGuide ? gefiltert.zaehler : 0, Berichtstitel(mitGuide ? gefiltert.name : QString(), von, bis),
                     listeHatZeilen || Berichtauchleer(bericht)});
        return plan;
    }
    for (const Guideeintrag &g : guides) {
        // Only negative numbers are left out, which covers the separator.
        if (g.zaehler < 0)
            continue;
        // A guide without rows stays in the plan with drucken false. Entries 3, -1 and 7 with rows
        // only for 7 give two cash list jobs, of which only that for 7 prints; for the detail list
        // both print.
        plan.append({g.zaehler, Berichtstitel(g.name, von, bis),
                     guidesMitZeilen.contains(g.zaehler) || Berichtauchleer(bericht)});
    }
    return plan;
}
