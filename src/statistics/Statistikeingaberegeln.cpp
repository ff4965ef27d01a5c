/*
 * Keeps the rows of statistikeingaben consistent when counts, dates and entries change. A counted
 * entry and the entry derived from it are linked both ways: automberechnetfuer in the source holds
 * the key of the derived row, automberechnetvon in the derived row holds the key of the source.
 * The derivation reads the count from the stored row, so a count has to be written before
 * automatischberechnen runs. That function opens no transaction itself; Anzahlspeichern and
 * Aussengelaendeneuberechnen wrap it in theirs. Moving, counting and deleting a day share one
 * condition, built from the stored entry before anything is changed.
 */
#include "statistics/Statistikeingaberegeln.h"

#include "common/Anzahlen.h"
#include "common/Grossklein.h"
#include "common/Uhr.h"
#include "data/Abfragebau.h"
#include "data/Datenmenge.h"
#include "data/Transaktion.h"
#include "data/Dialekt.h"
#include "data/Verbindung.h"

#include <QLocale>
#include <QSqlQuery>

#include <cmath>

namespace {

const QString kEingaben = QStringLiteral("statistikeingaben");

// The entries of one calendar day and origin: the condition and its values.
struct Tagesbedingung
{
    // Holds positional placeholders, so their order has to match the order of the values in werte.
    QString sql;
    QVariantList werte;
};

// Turns the stored date into a half-open range: an entry of 14 May 15:30 gives from 14 May up to
// but not including 15 May. For a key that does not exist the condition is "1 = 0", so callers
// count and delete nothing.
Tagesbedingung Tagundherkunft(Verbindung &v, qint64 zaehler)
{
    QSqlQuery q = v.ausfuehren(QStringLiteral("select datum, herkunft from statistikeingaben where zaehler = ?"),
                               {zaehler});
    if (!q.next())
        return {QStringLiteral("1 = 0"), {}};
    const QDate tag = Feldwert(q.value(0), Feldart::DatumZeit).toDateTime().date();
    Tagesbedingung b{QStringLiteral("datum >= ? and datum < ?"),
                     {Tagesgrenze(v, kEingaben, QStringLiteral("datum"), tag),
                      Tagesgrenze(v, kEingaben, QStringLiteral("datum"), tag.addDays(1))}};
    // In SQL a comparison with null is never true, so entries without an origin need "is null" to
    // find each other.
    if (q.value(1).isNull()) {
        b.sql += QStringLiteral(" and herkunft is null");
    } else {
        b.sql += QStringLiteral(" and herkunft = ?");
        b.werte << q.value(1);
    }
    return b;
}

// Reads the table in key order and compares in C++, so of several equal names the one with the
// lowest key wins. Table and column go into the SQL text unescaped and must be fixed names from
// the code, never input.
std::optional<qint64> Namesuchen(Verbindung &v, const QString &tabelle, const QString &spalte, const QString &name)
{
    // Small value tables: the rule compares only a-z without regard to case.
    QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler, %1 from %2 order by zaehler").arg(spalte, tabelle));
    while (q.next())
        if (GleichOhneGrossklein(q.value(1).toString(), name))
            return q.value(0).toLongLong();
    return std::nullopt;
}

QVariant wertOderLeer(const std::optional<qint64> &wert) { return wert ? QVariant(*wert) : QVariant(); }

} // namespace

// Works in whole numbers throughout; the range check comes before the narrowing to int.
std::optional<int> Abgeleiteteanzahl(int anzahl, std::optional<double> prozentsatz)
{
    if (!prozentsatz || *prozentsatz == 0)
        return std::nullopt;
    if (!Prozentsatzimbereich(*prozentsatz))
        throw Datenbankfehler(Prozentsatzbereichtext() + QStringLiteral(" Gespeichert ist %1; bitte korrigieren Sie ihn "
                                                                        "in der Konfiguration.")
                                                             .arg(QLocale(QLocale::German).toString(*prozentsatz)));
    // Millionths of a percent as whole numbers: 18,4 % of 375 is 69, not 68,99...
    // (at most 10^9 millionths times a count of the column's range stays within 64 bits).
    const qint64 millionstel = std::llround(*prozentsatz * 1e6);
    // The divisor is 100 for the percent times 10^6 for the millionths: 375 × 18400000 / 100000000
    // = 69. The division drops the fraction.
    const qint64 anteil = qint64(anzahl) * millionstel / 100000000;
    // 375 visitors at 18,4 % give 375 + 69 = 444; at 150 % they give 562 alone, without the 375
    // added.
    const qint64 ergebnis = *prozentsatz < 100 ? anzahl + anteil : anteil;
    if (!Anzahlimbereich(double(ergebnis)))
        throw Datenbankfehler(Anzahlbereichtext(QStringLiteral("Die abgeleitete Besucheranzahl"))
                              + QStringLiteral(" %1 Besucher bei %2 % ergeben %3.")
                                    .arg(anzahl)
                                    .arg(QLocale(QLocale::German).toString(*prozentsatz))
                                    .arg(ergebnis));
    return int(ergebnis);
}

QString Grundlagestandort(const QDate &datum, const QString &einstellung)
{
    return datum < QDate(2013, 10, 1) ? QStringLiteral("Dokuzentrum") : einstellung;
}

// The containment test is the widest: with the base "Kapelle" the name "KVT: Kapelle" matches and
// "KVT: Außengelände" does not.
bool Basiszaehlpunkt(const QString &zaehlpunkt, const QString &basis)
{
    const QString name = GrossAZ(zaehlpunkt);
    const QString b = GrossAZ(basis);
    return name == QStringLiteral("KVT:") + b || name == QStringLiteral("KVT: ") + b || name == b || name.contains(b);
}

std::optional<qint64> Zaehlpunktsuchen(Verbindung &v, const QString &name)
{
    return Namesuchen(v, QStringLiteral("besucherzaehlpunkte"), QStringLiteral("name"), name);
}

// Reads the entry, checks that its counting point is the base of its day, looks up the percentage
// of its month and then updates the linked derived entry or inserts one. It takes the count from
// the database, not from the caller. The insert and the link back belong together, so the caller
// should hold a transaction.
bool automatischberechnen(Verbindung &v, qint64 zaehler, const QString &einstellung, const QString &benutzer)
{
    // The left join keeps an entry without a counting point in the result; its point name then
    // reads as empty text.
    QSqlQuery e = v.ausfuehren(QStringLiteral("select datum, besucheranzahl, herkunft, besucherkategorie,"
                                              " automberechnetfuer, besucherzaehlpunkte.name"
                                              " from statistikeingaben left join besucherzaehlpunkte"
                                              " on besucherzaehlpunkte.zaehler = statistikeingaben.besucherzaehlpunkt"
                                              " where statistikeingaben.zaehler = ?"),
                               {zaehler});
    if (!e.next())
        return false;
    const QDateTime datum = Feldwert(e.value(0), Feldart::DatumZeit).toDateTime();
    if (!Basiszaehlpunkt(e.value(5).toString(), Grundlagestandort(datum.date(), einstellung)))
        return false;
    // The ordering makes the choice repeatable if a month has more than one percentage.
    const QVariant prozent = v.einzelwert(
        QStringLiteral("select prozentsatz from besucherprozentsaetze where monat = ? and jahr = ? order by zaehler"),
        {datum.date().month(), datum.date().year()});
    // A null percentage becomes "no percentage" and yields nothing, while a null count is read as
    // 0.
    const std::optional<int> anzahl = Abgeleiteteanzahl(
        e.value(1).toInt(), prozent.isNull() ? std::nullopt : std::optional<double>(prozent.toDouble()));
    if (!anzahl)
        return false;
    // A null link reads as 0 and means that nothing was derived yet. A link can also name a row
    // that has since been deleted, hence the count query; in both cases a new entry is inserted
    // below.
    const qint64 abgeleitet = e.value(4).toLongLong();
    if (abgeleitet != 0
        && v.einzelwert(QStringLiteral("select count(*) from statistikeingaben where zaehler = ?"), {abgeleitet}).toInt() > 0) {
        v.ausfuehren(QStringLiteral("update statistikeingaben set besucheranzahl = ? where zaehler = ?"),
                     {*anzahl, abgeleitet});
        return true;
    }
    const std::optional<qint64> aussen = Zaehlpunktsuchen(v, kAussengelaende);
    if (!aussen)
        return false;
    // The derived entry takes over origin, category and time from its source, so it falls under
    // the same day condition as the source.
    const QSqlQuery neu = v.ausfuehren(
        QStringLiteral("insert into statistikeingaben (besucheranzahl, herkunft, besucherkategorie, datum, angelegtvon,"
                       " angelegtam, besucherzaehlpunkt, automberechnetvon) values (?, ?, ?, ?, ?, ?, ?, ?)"),
        {*anzahl, e.value(2), e.value(3), datum, benutzer, Jetzt(), *aussen, zaehler});
    // Without this link the next calculation would not find the derived entry and would insert a
    // second one.
    v.ausfuehren(QStringLiteral("update statistikeingaben set automberechnetfuer = ? where zaehler = ?"),
                 {neu.lastInsertId(), zaehler});
    return true;
}

// Writes the count first, because automatischberechnen reads it back from the row. If the
// derivation throws, for example on a percentage out of range, abschliessen is not reached.
void Anzahlspeichern(Verbindung &v, qint64 zaehler, const QVariant &anzahl, const QString &einstellung,
                     const QString &benutzer)
{
    Transaktion t(v);
    v.ausfuehren(QStringLiteral("update statistikeingaben set besucheranzahl = ? where zaehler = ?"), {anzahl, zaehler});
    // The inner join finds no row for an entry without an origin, so such an entry gets no derived
    // count.
    const QVariant herkunft = v.einzelwert(QStringLiteral("select herkunft.herkunft from statistikeingaben join herkunft"
                                                          " on herkunft.zaehler = statistikeingaben.herkunft"
                                                          " where statistikeingaben.zaehler = ?"),
                                           {zaehler});
    if (GleichOhneGrossklein(herkunft.toString(), QStringLiteral("KVT")))
        automatischberechnen(v, zaehler, einstellung, benutzer);
    t.abschliessen();
}

std::optional<qint64> Standortzaehlpunkt(Verbindung &v, const QString &herkunft)
{
    if (GleichOhneGrossklein(herkunft.trimmed(), QStringLiteral("KVT")))
        return Zaehlpunktsuchen(v, QStringLiteral("KVT: Kapelle"));
    if (GleichOhneGrossklein(herkunft.trimmed(), QStringLiteral("WDT")))
        return Zaehlpunktsuchen(v, QStringLiteral("WDT: Einzelbesucher"));
    return std::nullopt;
}

qint64 Eintraganlegen(Verbindung &v, const Neuereintrag &e)
{
    // Whole seconds, as every engine stores them, so that the entry can be found by them.
    const QDateTime angelegt = e.angelegtam.addMSecs(-e.angelegtam.time().msec());
    try {
        const QSqlQuery q = v.ausfuehren(
            QStringLiteral("insert into statistikeingaben (angelegtam, herkunft, angelegtvon, besucherzaehlpunkt,"
                           " besucherkategorie, datum) values (?, ?, ?, ?, ?, ?)"),
            {angelegt, e.herkunft, e.angelegtvon, wertOderLeer(e.zaehlpunkt), wertOderLeer(e.kategorie), e.datum});
        return q.lastInsertId().toLongLong();
    } catch (const Datenbankfehler &fehler) {
        // Any error with a known outcome goes on unchanged; only an open outcome justifies the
        // look-up.
        if (!fehler.ausgangOffen())
            throw;
        // The reply was lost: the connection stands again, and the entry
        // made at this second by this user for this origin and time tells.
        QVariant gefunden;
        try {
            // Takes the highest key, the newest entry, if several match within the same second.
            // The user is compared null-safely because a plain "=" would miss a row stored with
            // null. The values follow the order of the conditions: time, user, origin, date.
            gefunden = v.einzelwert(QStringLiteral("select max(zaehler) from statistikeingaben where angelegtam = ?"
                                                   " and %1 and herkunft = ? and datum = ?")
                                        .arg(v.dialekt().gleichNullsicher(QStringLiteral("angelegtvon"), Feldart::Text)),
                                    {angelegt, e.angelegtvon, e.herkunft, e.datum});
        } catch (const Datenbankfehler &) {
            // Throws the outer error by name; a bare "throw" here would pass on the error of the
            // look-up instead.
            throw fehler;
        }
        // max() over no rows is null, which shows that the insert did not take effect.
        if (gefunden.isNull())
            throw Datenbankfehler(QStringLiteral("Die Verbindung zur Datenbank war unterbrochen; die Eingabe ist nicht "
                                                 "angelegt worden."));
        return gefunden.toLongLong();
    }
}

void Datumverschieben(Verbindung &v, qint64 zaehler, const QDate &neu, bool alleanderen)
{
    // Has to be read before the updates, since it depends on the date still stored in the entry.
    const Tagesbedingung tag = Tagundherkunft(v, zaehler);
    Transaktion t(v);
    QSqlQuery q = alleanderen
                      ? v.ausfuehren(QStringLiteral("select zaehler, datum from statistikeingaben where ") + tag.sql,
                                     tag.werte)
                      : v.ausfuehren(QStringLiteral("select zaehler, datum from statistikeingaben where zaehler = ?"),
                                     {zaehler});
    // The rows are collected first, so that no update changes the date column while the query
    // selecting by that date is still being read. An entry of 14 May 09:30 moved to 20 May becomes
    // 20 May 09:30.
    QList<QPair<qint64, QDateTime>> neueZeiten;
    while (q.next())
        neueZeiten.append({q.value(0).toLongLong(),
                           QDateTime(neu, Feldwert(q.value(1), Feldart::DatumZeit).toDateTime().time())});
    for (const auto &[schluessel, zeit] : neueZeiten)
        v.ausfuehren(QStringLiteral("update statistikeingaben set datum = ? where zaehler = ?"), {zeit, schluessel});
    t.abschliessen();
}

// The entry itself is included, so an entry alone on its day gives 1.
int Tageseintraegezaehlen(Verbindung &v, qint64 zaehler)
{
    const Tagesbedingung tag = Tagundherkunft(v, zaehler);
    return v.einzelwert(QStringLiteral("select count(*) from statistikeingaben where ") + tag.sql, tag.werte).toInt();
}

void Tagloeschen(Verbindung &v, qint64 zaehler)
{
    // The condition carries fixed values, so it stays valid although the entry it came from is
    // deleted with the others.
    const Tagesbedingung tag = Tagundherkunft(v, zaehler);
    Transaktion t(v);
    v.ausfuehren(QStringLiteral("delete from statistikeingaben where ") + tag.sql, tag.werte);
    t.abschliessen();
}

void Eintragloeschen(Verbindung &v, qint64 zaehler)
{
    Transaktion t(v);
    const QVariant abgeleitet =
        v.einzelwert(QStringLiteral("select automberechnetfuer from statistikeingaben where zaehler = ?"), {zaehler});
    // The linked row goes only if it names this entry as its source in turn; a stale link
    // therefore cannot take an unrelated row along. Without a link the key 0 is used.
    v.ausfuehren(QStringLiteral("delete from statistikeingaben where zaehler = ? or (zaehler = ? and automberechnetvon = ?)"),
                 {zaehler, abgeleitet.isNull() ? QVariant(0) : abgeleitet, zaehler});
    t.abschliessen();
}

void Aussengelaendeneuberechnen(Verbindung &v, const QList<qint64> &eintraege, const QString &einstellung,
                                const QString &benutzer)
{
    // Checked before anything is deleted: without the outdoor point nothing could be derived
    // again.
    const std::optional<qint64> aussen = Zaehlpunktsuchen(v, kAussengelaende);
    if (!aussen)
        return;
    Transaktion t(v);
    QList<qint64> quellen;
    // Blocks of 500 keep the number of placeholders per statement bounded, as databases limit it:
    // 1200 keys run as 500, 500 and 200.
    for (qsizetype ab = 0; ab < eintraege.size(); ab += 500) {
        const QList<qint64> teil = eintraege.mid(ab, 500);
        // The outdoor point comes first because the delete names it before the key list. The
        // select names it last and therefore uses mid(1) with the point appended.
        QVariantList werte{*aussen};
        QStringList marken;
        for (qint64 z : teil) {
            werte << z;
            marken << QStringLiteral("?");
        }
        const QString liste = marken.join(QLatin1Char(','));
        // Derived entries go; hand-entered outdoor counts stay and are no source.
        QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler from statistikeingaben where zaehler in (%1)"
                                                  " and not (besucherzaehlpunkt = ? and automberechnetvon is not null)")
                                       .arg(liste),
                                   QVariantList(werte.mid(1)) << *aussen);
        while (q.next())
            quellen << q.value(0).toLongLong();
        v.ausfuehren(QStringLiteral("delete from statistikeingaben where besucherzaehlpunkt = ?"
                                    " and automberechnetvon is not null and zaehler in (%1)")
                         .arg(liste),
                     werte);
    }
    // Runs only after all blocks are deleted. Within the loop, a source in the first block could
    // update its old derived entry in the second, which would then be deleted and leave the source
    // without one.
    for (qint64 z : quellen)
        automatischberechnen(v, z, einstellung, benutzer);
    t.abschliessen();
}

void Eintragsfeldspeichern(Verbindung &v, qint64 zaehler, const QString &spalte, const QVariant &wert)
{
    // A column name cannot be bound as a value, so the dialect quotes it into the text. Only this
    // column changes; no derived count is calculated here.
    v.ausfuehren(QStringLiteral("update statistikeingaben set %1 = ? where zaehler = ?").arg(v.dialekt().bezeichner(spalte)),
                 {wert, zaehler});
}

QList<qint64> Listenschluessel(Verbindung &v, const Listenabfrage &liste)
{
    // The statement is wrapped as a subselect, so it must deliver a column named zaehler; some
    // engines demand the alias "liste". Named values take precedence, positional ones are used
    // when there are none.
    QSqlQuery q = liste.benannt.isEmpty()
                      ? v.ausfuehren(QStringLiteral("select zaehler from (%1) liste").arg(liste.sql), liste.werte)
                      : v.ausfuehren(QStringLiteral("select zaehler from (%1) liste").arg(liste.sql), liste.benannt);
    QList<qint64> schluessel;
    while (q.next())
        schluessel << q.value(0).toLongLong();
    return schluessel;
}
