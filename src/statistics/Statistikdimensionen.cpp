/*
 * Describes the dimensions a statistics axis can have: how records of a kind are grouped by one of
 * them, the headers it shows and the label a raw group value gets. Gruppierung yields the SQL
 * expression, the joins and the type of value; Beschriftungermitteln reads that type to turn the
 * result into text, looking up keys in the names that Achsebeschriften returned for the same
 * dimension. The outer statement must call the records q, as the expressions refer to them so. A
 * value and its header meet only when both give the same text, apart from the case of a to z.
 */
#include "statistics/Statistikdimensionen.h"

#include "common/DatumundZeittools.h"
#include "common/Hilfsroutinen.h"
#include "data/Dialekt.h"
#include "data/Gruppierausdruecke.h"
#include "data/Verbindung.h"

#include <QCollator>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace {

// What a dimension reads of each kind of record and where its headers come from.
struct Dimension
{
    const char *name;
    const char *feldname;    // getFeldnamefromHeader
    const char *kopftabelle; // headers from a table ("" otherwise)
    const char *kopfspalte;
    // When set, Tabellebeschriften formats both columns into a person's name, while the first
    // alone decides whether a header appears.
    const char *kopfspalte2;
};

// The order is that of the list of dimensions. The names also serve as keys: Gruppierung,
// Achsebeschriften and Wertelistebeschriften compare them literally, so a changed spelling must be
// changed there as well, or Gruppierung no longer finds a rule for it.
const Dimension kDimensionen[] = {
    {"Tage", "von", "", "", ""},
    {"Monate", "von", "", "", ""},
    {"Jahre", "von", "", "", ""},
    {"Stunden", "von", "", "", ""},
    {"vormittags / nachmittags", "von", "", "", ""},
    {"Themen", "thema", "themen", "thema", ""},
    {"Angebote", "themennr", "angebote", "name", ""},
    {"Herkunft", "Herkunft", "herkunft", "herkunft", ""},
    {"Kostenlos / kostenpflichtig", "preis", "", "", ""},
    {"Ermäßigt ja / nein", "Ermaessigt", "", "", ""},
    {"Aufmerksam durch", "Gruppennr", "aufmerksam", "aufmerksamdurch", ""},
    {"Sprachen", "Sprache", "sprachen", "sprache", ""},
    {"Zahlungsarten", "zahlungsart", "zahlungsarten", "zahlungsart", ""},
    {"Anreisearten", "Anreise", "anreise", "anreise", ""},
    {"Altersstrukturen", "FuehrungenAltersstruktur", "fuehrungenaltersstruktur", "name", ""},
    {"Orte", "Gruppennr", "", "", ""},
    {"Bundesland", "Gruppennr", "bundeslaender", "bundesland", ""},
    {"Land", "Gruppennr", "laender", "land", ""},
    {"Land der Gruppe", "GruppenLand", "", "", ""},
    {"Bundesland der Gruppe", "GruppenBundesland", "", "", ""},
    {"Guides", "Guidenr", "guides", "name", "vorname"},
    {"Besucherzählpunkte", "", "besucherzaehlpunkte", "name", ""},
    {"Abteilungen", "Gruppennr", "", "", ""},
    {"Schultypen", "Gruppennr", "gruppentypen", "gruppentyp", ""},
    {"Räume", "raumnr", "raeume", "bezeichnung", ""},
};

// The conversion from UTF-8 is needed for the umlauts in names such as "Räume"; an unknown name
// gives nullptr, which callers must test.
const Dimension *dimensionNamens(const QString &name)
{
    for (const Dimension &d : kDimensionen)
        if (name == QString::fromUtf8(d.name))
            return &d;
    return nullptr;
}

// The address of a room booking, read by its key (the list's "ort" is "plz ort").
const QString kBuchungsadresse = QStringLiteral(" left join gruppen qa on qa.zaehler = q.gruppennr");
// The room of a tour, through its room booking.
const QString kFuehrungsraum = QStringLiteral(" left join raumbelegungen qr on qr.zaehler = q.raumbelegungszaehler");

// The first column, or the second when the first is empty (NULL or no character).
QString ersatzspalte(const QString &erste, const QString &zweite)
{
    // With an empty ort and the ortdienst "Kiel" the group is "Kiel"; when both are empty, the
    // empty result is later labelled kKeineAngabe.
    return QStringLiteral("case when coalesce(length(%1), 0) = 0 then %2 else %1 end").arg(erste, zweite);
}

QString Rohtext(const QVariant &wert)
{
    // MariaDB answers exact texts as their UTF-8 bytes.
    if (wert.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(wert.toByteArray());
    return wert.toString();
}

} // namespace

QStringList Statistikdimensionen(const QString &einrichtung)
{
    QStringList namen;
    const bool ravenlund = einrichtung == u"Ravenlund";
    for (const Dimension &d : kDimensionen) {
        const QString name = QString::fromUtf8(d.name);
        // The two are only kept out of the list; the functions below still handle them when named
        // directly.
        if (ravenlund && (name == u"Aufmerksam durch" || name == u"Anreisearten"))
            continue;
        namen << name;
    }
    return namen;
}

QString getFeldnamefromHeader(const QString &dimension)
{
    const Dimension *d = dimensionNamens(dimension);
    // An empty result means an unknown name or one without a field, such as "Besucherzählpunkte".
    return d ? QString::fromLatin1(d->feldname) : QString();
}

Gruppenregel Gruppierung(const QString &dimension, Satzart satzart, const Dialekt &dialekt)
{
    // The order of the tests below matters: the date dimensions hold for all three kinds, then
    // visitor entries leave with their two keys, then come the dimensions shared by tours and
    // bookings, then bookings leave, and what follows can use columns of the tour list alone. A
    // new dimension has to go in front of the return of each kind that carries it.
    const bool fuehrung = satzart == Satzart::Fuehrung;
    const bool buchung = satzart == Satzart::Raumbelegung;
    const bool eingabe = satzart == Satzart::Statistikeingabe;
    const QString datum = eingabe ? QStringLiteral("q.datum") : QStringLiteral("q.von");
    auto regel = [](Gruppenregel::Art art, const QString &ausdruck, const QString &joins = {}) {
        return Gruppenregel{art, ausdruck, joins};
    };
    auto text = [&](const QString &ausdruck, const QString &joins = {}) {
        // The exact text may come back as bytes instead of a string, so labels of this type must
        // be read through Rohtext.
        return regel(Gruppenregel::Text, Exaktertext(dialekt, ausdruck), joins);
    };
    // An address column: the tour list carries the address's columns, a room
    // booking reads its address.
    auto adresse = [&](const QString &spalte, const QString &ersatz = {}) {
        const QString a = fuehrung ? QStringLiteral("q.") : QStringLiteral("qa.");
        const QString ausdruck = ersatz.isEmpty() ? a + spalte : ersatzspalte(a + spalte, a + ersatz);
        return text(ausdruck, fuehrung ? QString() : kBuchungsadresse);
    };
    // The constant puts all records into one group on this axis, which Beschriftungermitteln
    // labels without looking at the value.
    const Gruppenregel keine = regel(Gruppenregel::KeineAngabe, QStringLiteral("0"));

    if (dimension == u"Tage")
        return regel(Gruppenregel::Wochentag, Wochentagausdruck(dialekt, datum));
    if (dimension == u"Monate")
        return regel(Gruppenregel::Monat, Monatausdruck(dialekt, datum));
    if (dimension == u"Jahre")
        return regel(Gruppenregel::Jahr, Jahrausdruck(dialekt, datum));
    if (dimension == u"Stunden")
        return regel(Gruppenregel::Stunde, Stundenausdruck(dialekt, datum));
    if (dimension == u"vormittags / nachmittags")
        return regel(Gruppenregel::Tageshaelfte, Stundenausdruck(dialekt, datum));
    if (eingabe) {
        if (dimension == u"Herkunft")
            return regel(Gruppenregel::Schluessel, QStringLiteral("q.herkunft"));
        if (dimension == u"Besucherzählpunkte")
            return regel(Gruppenregel::Schluessel, QStringLiteral("q.besucherzaehlpunkt"));
        return keine;
    }
    if (dimension == u"Themen")
        return text(QStringLiteral("q.thema"));
    // The tour list carries the origin as text, while a booking holds the key, whose name comes
    // from the header table.
    if (dimension == u"Herkunft")
        return fuehrung ? text(QStringLiteral("q.herkunft")) : regel(Gruppenregel::Schluessel, QStringLiteral("q.herkunft"));
    // A price that is NULL fails the comparison and counts as 0, free of charge.
    if (dimension == u"Kostenlos / kostenpflichtig")
        return regel(Gruppenregel::Kostenlos, QStringLiteral("case when q.preis > 0 then 1 else 0 end"));
    if (dimension == u"Aufmerksam durch")
        return adresse(QStringLiteral("aufmerksamdurch"));
    if (dimension == u"Zahlungsarten")
        return text(QStringLiteral("q.zahlungsart"));
    if (dimension == u"Anreisearten")
        return text(QStringLiteral("q.anreise"));
    if (dimension == u"Orte")
        return adresse(QStringLiteral("ort"), QStringLiteral("ortdienst"));
    if (dimension == u"Bundesland")
        return adresse(QStringLiteral("land"), QStringLiteral("landdienst"));
    if (dimension == u"Land")
        return adresse(QStringLiteral("staat"), QStringLiteral("staatdienst"));
    if (dimension == u"Guides")
        return regel(Gruppenregel::Schluessel, fuehrung ? QStringLiteral("q.guidenr") : QStringLiteral("q.guide"));
    if (dimension == u"Abteilungen")
        return adresse(QStringLiteral("abteilung"));
    if (dimension == u"Schultypen")
        return adresse(QStringLiteral("typ"));
    // A tour has its room only through the booking it refers to; without one the joined raumnr is
    // NULL and the tour is labelled kKeineAngabe.
    if (dimension == u"Räume")
        return fuehrung ? regel(Gruppenregel::Schluessel, QStringLiteral("qr.raumnr"), kFuehrungsraum)
                        : regel(Gruppenregel::Schluessel, QStringLiteral("q.raumnr"));
    if (buchung)
        return keine;
    // Only tours carry these.
    if (dimension == u"Angebote")
        return text(QStringLiteral("q.angebotsname"));
    if (dimension == u"Ermäßigt ja / nein")
        return regel(Gruppenregel::Ermaessigt, QStringLiteral("case when q.ermaessigt <> 0 then 1 else 0 end"));
    if (dimension == u"Sprachen")
        return text(QStringLiteral("q.sprache"));
    if (dimension == u"Altersstrukturen")
        return regel(Gruppenregel::Schluessel, QStringLiteral("q.fuehrungenaltersstruktur"));
    if (dimension == u"Land der Gruppe")
        return text(QStringLiteral("q.gruppenland"));
    if (dimension == u"Bundesland der Gruppe")
        return text(QStringLiteral("q.gruppenbundesland"));
    // Reached by a tour with "Besucherzählpunkte" or an unknown name.
    return keine;
}

Achsenbeschriftung Tabellebeschriften(Verbindung &v, const QString &tabelle, const QString &spalte,
                                      const QString &spalte2)
{
    const Dialekt &d = v.dialekt();
    Achsenbeschriftung achse;
    // The literal null keeps the result at three columns, so the positions read below hold with
    // one name column or two.
    const QString zweite = spalte2.isEmpty() ? QStringLiteral("null") : d.bezeichner(spalte2);
    // Equal names are ordered by key, so Kopfverzeichnis, where the last of equal headers wins,
    // picks the same one each time.
    QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler, %1, %2 from %3 order by %1, zaehler")
                                   .arg(d.bezeichner(spalte), zweite, d.bezeichner(tabelle)));
    while (q.next()) {
        const QString wert = spalte2.isEmpty()
                                 ? q.value(1).toString()
                                 : Personennameformatieren(q.value(1).toString(), q.value(2).toString(), false);
        // Every row names its key; a row without a value in the column gives no header.
        achse.namen.insert(q.value(0).toLongLong(), wert);
        if (!q.value(1).toString().isEmpty())
            achse.koepfe << wert;
    }
    return achse;
}

QStringList Wertelistebeschriften(Verbindung &v, const QString &dimension)
{
    const Dialekt &d = v.dialekt();
    QString quelle;
    // Both columns are read because Gruppierung falls back to ortdienst when ort is empty.
    if (dimension == u"Orte")
        quelle = QStringLiteral("select ort w from gruppen union all select ortdienst w from gruppen");
    else if (dimension == u"Land der Gruppe")
        quelle = QStringLiteral("select gruppenland w from fuehrungen");
    else if (dimension == u"Bundesland der Gruppe")
        quelle = QStringLiteral("select gruppenbundesland w from fuehrungen");
    else if (dimension == u"Abteilungen")
        quelle = QStringLiteral("select abteilung w from gruppen");
    else
        return {};
    const QString w = Exaktertext(d, QStringLiteral("w"));
    QSqlQuery q = v.ausfuehren(QStringLiteral("select distinct %1 from (%2) werte where w is not null").arg(w, quelle));
    QStringList werte;
    while (q.next()) {
        const QString wert = Rohtext(q.value(0));
        // Empty values get no header of their own, as Beschriftungermitteln labels them
        // kKeineAngabe.
        if (!wert.isEmpty())
            werte << wert;
    }
    // Alphabetical in German; equal letters in their exact order.
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    std::sort(werte.begin(), werte.end(), [&](const QString &a, const QString &b) {
        const int c = collator.compare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return werte;
}

QStringList Jahresbeschriften(bool xachse, const QString &vonjahr, int bisjahr)
{
    // On the Y axis vonjahr is ignored and the years run from 1990 up to bisjahr.
    int von = 1990;
    int bis = bisjahr;
    if (xachse) {
        bool zahl = false;
        von = vonjahr.trimmed().toInt(&zahl);
        // A start that is not a number gives the fixed years 2010 to 2012, whatever bisjahr says.
        if (!zahl) {
            von = 2010;
            bis = 2012;
        } else {
            // A start after bisjahr is pulled back, leaving one header: 2020 with bisjahr 2014
            // gives just 2014.
            von = std::min(von, bisjahr);
        }
    }
    QStringList jahre;
    for (int jahr = von; jahr <= bis; ++jahr)
        jahre << QString::number(jahr);
    return jahre;
}

Achsenbeschriftung Achsebeschriften(Verbindung &v, const QString &dimension, bool xachse, bool keineangabe,
                                    bool summen, const QString &vonjahr, int bisjahr)
{
    Achsenbeschriftung achse;
    const Dimension *d = dimensionNamens(dimension);
    if (dimension == u"Tage") {
        for (int tag = 1; tag <= 7; ++tag)
            achse.koepfe << Wochentagkuerzel(tag);
    } else if (dimension == u"Monate") {
        for (int monat = 1; monat <= 12; ++monat)
            achse.koepfe << Monatsname(monat);
    } else if (dimension == u"Jahre") {
        achse.koepfe = Jahresbeschriften(xachse, vonjahr, bisjahr);
    } else if (dimension == u"Stunden") {
        for (int stunde = 0; stunde < 24; ++stunde)
            achse.koepfe << QString::number(stunde);
    } else if (dimension == u"vormittags / nachmittags") {
        achse.koepfe = {QStringLiteral("vormittags"), QStringLiteral("nachmittags")};
    } else if (dimension == u"Kostenlos / kostenpflichtig") {
        achse.koepfe = {QStringLiteral("Kostenlos"), QStringLiteral("Kostenpflichtig")};
    } else if (dimension == u"Ermäßigt ja / nein") {
        achse.koepfe = {QStringLiteral("Ermäßigt"), QStringLiteral("Nicht ermäßigt")};
    } else if (d && *d->kopftabelle) {
        achse = Tabellebeschriften(v, QString::fromLatin1(d->kopftabelle), QString::fromLatin1(d->kopfspalte),
                                   QString::fromLatin1(d->kopfspalte2));
    } else {
        // Dimensions without a fixed list or a header table take the distinct values in use; an
        // unknown name gives no headers.
        achse.koepfe = Wertelistebeschriften(v, dimension);
    }
    if (keineangabe)
        achse.koepfe << kKeineAngabe;
    // The sum must stay the last header: Matrixaufbauen, Summenberechnen and Matrix::text find it
    // by its position at the end.
    if (summen)
        achse.koepfe << kSumme;
    return achse;
}

QString Beschriftungermitteln(const Gruppenregel &regel, const QVariant &rohwert, const QHash<qint64, QString> &namen)
{
    if (regel.art == Gruppenregel::KeineAngabe || rohwert.isNull())
        return kKeineAngabe;
    const int zahl = rohwert.toInt();
    QString label;
    switch (regel.art) {
    case Gruppenregel::KeineAngabe: break;
    case Gruppenregel::Text: label = Rohtext(rohwert); break;
    // A key that the header table does not have gives an empty text, which becomes kKeineAngabe
    // below.
    case Gruppenregel::Schluessel: label = namen.value(rohwert.toLongLong()); break;
    case Gruppenregel::Jahr:
    case Gruppenregel::Stunde: label = QString::number(zahl); break;
    case Gruppenregel::Monat: label = Monatsname(zahl); break;
    case Gruppenregel::Wochentag: label = Wochentagkuerzel(zahl); break;
    case Gruppenregel::Tageshaelfte:
        // The afternoon begins at 14: hour 13 is "vormittags", hour 14 "nachmittags". The SQL
        // groups by the hour, so several groups share a label and are added up in the cell.
        label = zahl < 14 ? QStringLiteral("vormittags") : QStringLiteral("nachmittags");
        break;
    case Gruppenregel::Kostenlos:
        // The small "k" still meets the header "Kostenlos" because Zellesuchen ignores the case of
        // a to z; an exact comparison would lose these groups.
        label = zahl > 0 ? QStringLiteral("Kostenpflichtig") : QStringLiteral("kostenlos");
        break;
    case Gruppenregel::Ermaessigt:
        label = zahl != 0 ? QStringLiteral("Ermäßigt") : QStringLiteral("Nicht ermäßigt");
        break;
    }
    return label.isEmpty() ? kKeineAngabe : label;
}
