/*
 * Counts tours, room bookings or visitor entries into a two-dimensional table with optional sums.
 * Matrixquellenlesen collects the list statements from the global data module, and Matrixaufbauen
 * works on them: it fetches the headers, has Matrixgruppenlesen group each source in SQL, turns
 * the raw group values into labels and adds each group to the cell whose headers match. Sums are
 * computed after the last source, and hiding comes last because it looks at the finished cells.
 * Labels, not keys, link groups to headers, so both sides must yield the same text.
 */
#include "statistics/Matrixberechnung.h"

#include "common/Grossklein.h"
#include "data/Auswahlteile.h"
#include "data/Datenbanken.h"
#include "data/Dialekt.h"
#include "data/Verbindung.h"
#include "tours/Fuehrungstools.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

#include <cmath>

namespace {

// Count, participants and price of the records of one kind, as aggregates over q.
struct Werteausdruecke
{
    // The first three follow the two group expressions in the select list, in this order; joins
    // goes behind the derived table q, and bedingung, with its own "where", behind all joins.
    // Either of these two may be empty.
    QString anzahl, teilnehmer, preis, joins, bedingung;
};

Werteausdruecke Werte(Satzart satzart, bool splitgruppen)
{
    switch (satzart) {
    case Satzart::Statistikeingabe:
        // The constant price keeps the five result columns that Matrixgruppenlesen reads by
        // position.
        return {QStringLiteral("count(*)"), QStringLiteral("coalesce(sum(q.besucheranzahl), 0)"), QStringLiteral("0"),
                {}, {}};
    case Satzart::Raumbelegung:
        // A booking that a tour refers to counts with that tour, listed or not.
        return {QStringLiteral("count(*)"), QStringLiteral("coalesce(sum(q.teilnehmerzahl), 0)"),
                QStringLiteral("coalesce(sum(q.preis), 0)"), {},
                QStringLiteral(" where not exists (select 1 from fuehrungen f where f.raumbelegungszaehler = q.zaehler)")};
    case Satzart::Fuehrung: break;
    }
    const QString preis = Fuehrungspreisausdruck(QStringLiteral("q"), QStringLiteral("pt"), true);
    const QString thema = QStringLiteral(" left join themen pt on pt.zaehler = q.themennr");
    if (!splitgruppen)
        return {QStringLiteral("count(*)"), QStringLiteral("coalesce(sum(q.teilnehmerzahl), 0)"),
                QStringLiteral("coalesce(sum(%1), 0)").arg(preis), thema, {}};
    // A split group counts on its first part (the one whose key the group
    // carries) with all parts' participants and prices: the first part's
    // price with its minimum price, the others' without.
    const QString gruppe =
        QStringLiteral(" left join (select f.gesplittetvon g, sum(coalesce(f.teilnehmerzahl, 0)) t,"
                       " sum(case when f.zaehler = f.gesplittetvon then %1 else %2 end) p"
                       " from fuehrungen f left join themen ft on ft.zaehler = f.themennr"
                       " where f.gesplittetvon > 0 group by f.gesplittetvon) sg on sg.g = q.zaehler")
            .arg(Fuehrungspreisausdruck(QStringLiteral("f"), QStringLiteral("ft"), true),
                 Fuehrungspreisausdruck(QStringLiteral("f"), QStringLiteral("ft"), false));
    // Picks one expression per tour: for a group with the keys 10, 11 and 12, all carrying
    // gesplittetvon 10, tour 10 takes the first and the others give 0. A tour whose gesplittetvon
    // is 0 or NULL falls to the else branch and takes the second.
    auto jeTour = [](const QString &erster, const QString &allein) {
        return QStringLiteral("sum(case when q.gesplittetvon > 0 then (case when q.gesplittetvon = q.zaehler"
                              " then %1 else 0 end) else %2 end)")
            .arg(erster, allein);
    };
    // The totals in sg come from the whole table fuehrungen, so parts that the list leaves out are
    // included as long as the first part is listed; without the first part the group adds 0.
    return {jeTour(QStringLiteral("1"), QStringLiteral("1")),
            QStringLiteral("coalesce(%1, 0)")
                .arg(jeTour(QStringLiteral("coalesce(sg.t, 0)"), QStringLiteral("coalesce(q.teilnehmerzahl, 0)"))),
            QStringLiteral("coalesce(%1, 0)").arg(jeTour(QStringLiteral("coalesce(sg.p, 0)"), preis)),
            thema + gruppe, {}};
}

} // namespace

QString Matrixgruppenanweisung(Satzart satzart, const QString &quelle, const Gruppenregel &x, const Gruppenregel &y,
                               bool splitgruppen)
{
    const Werteausdruecke w = Werte(satzart, splitgruppen);
    QString joins = w.joins + x.joins;
    // Two address dimensions on room bookings, such as "Orte" and "Land", bring the same join;
    // adding it twice would define the alias qa twice. The test compares the whole text, so two
    // different joins must not share an alias.
    if (y.joins != x.joins)
        joins += y.joins;
    // All arguments go into one arg call, which replaces the markers in a single pass; chained
    // calls would also replace a "%1" that stands inside the source statement.
    return QStringLiteral("select %1 gx, %2 gy, %3, %4, %5 from (%6) q%7%8 group by gx, gy")
        .arg(x.ausdruck, y.ausdruck, w.anzahl, w.teilnehmer, w.preis, quelle, joins, w.bedingung);
}

QVector<Matrixgruppe> Matrixgruppenlesen(Verbindung &v, Satzart satzart, const Listenabfrage &quelle,
                                         const Gruppenregel &x, const Gruppenregel &y, bool splitgruppen)
{
    // Over the list's rows without its order and without the columns and joins
    // that the groups, the figures and the list's condition do not need: the
    // list's columns are those the outer statement names through "q.".
    static const QRegularExpression listenspalte(QStringLiteral("\\bq\\."));
    // The statement is first built with an empty source just to show which columns it names: with
    // "q." removed, "q.thema" becomes "thema", while "qa." and "qr." stay, since the pattern needs
    // the dot right after the q. A source with named values is used unchanged.
    const QString eng = quelle.benannt.isEmpty()
                            ? Zusammenfassungsanweisung(
                                  quelle.sql,
                                  Matrixgruppenanweisung(satzart, QString(), x, y, splitgruppen).remove(listenspalte),
                                  v.dialekt())
                            : quelle.sql;
    const QString sql = Matrixgruppenanweisung(satzart, eng, x, y, splitgruppen);
    QSqlQuery q = quelle.benannt.isEmpty() ? v.ausfuehren(sql, quelle.werte) : v.ausfuehren(sql, quelle.benannt);
    QVector<Matrixgruppe> gruppen;
    while (q.next())
        gruppen.append({q.value(0), q.value(1), q.value(2).toLongLong(), q.value(3).toDouble(), q.value(4).toDouble()});
    return gruppen;
}

QString Betragstext(double betrag)
{
    // No "-0,00" for a sum of prices that cancel out to a rounding rest.
    const double gerundet = std::round(betrag * 100) / 100;
    return QLocale(QLocale::German, QLocale::Germany).toString(gerundet == 0 ? 0.0 : gerundet, 'f', 2);
}

QString Matrix::text(int zeile, int spalte) const
{
    const std::optional<double> &wert = werte.at(zeile).at(spalte);
    if (!wert)
        return {};
    const bool summe = (summenspalte && spalte == spalten.size() - 1) || (summenzeile && zeile == zeilen.size() - 1);
    if (summe || datenfeld == Datenfeld::Preis)
        return Betragstext(*wert);
    return QString::number(qint64(std::llround(*wert)));
}

QHash<QString, int> Kopfverzeichnis(const QStringList &koepfe)
{
    QHash<QString, int> verzeichnis;
    for (int i = 0; i < koepfe.size(); ++i)
        verzeichnis.insert(KleinAZ(koepfe.at(i)), i);
    return verzeichnis;
}

int Zellesuchen(const QHash<QString, int> &verzeichnis, const QString &label)
{
    return verzeichnis.value(KleinAZ(label), -1);
}

Matrixquellen Matrixquellenlesen(const QDateTime &von, const QDateTime &bis, const QStringList &herkunft,
                                 bool nurstatistikeingaben, bool raumbuchungen)
{
    const QDateTime anfang = von.isValid() ? von : QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    const QDateTime ende = bis.isValid() ? bis : QDateTime(QDate(2999, 12, 31), QTime(0, 0));
    // "(spalte='k') or ...", empty for no keys.
    auto bedingung = [&](const QString &spalte) {
        QStringList terme;
        for (const QString &s : herkunft)
            terme << QStringLiteral("(%1=%2)").arg(spalte, datenbank->Connection.literal(s));
        return terme.join(QStringLiteral(" or "));
    };
    Matrixquellen q;
    if (nurstatistikeingaben) {
        // The entry list's statement, grouped over; the list itself is not opened.
        q.statistikeingaben = datenbank->Statistikeingabenliste(bedingung(QStringLiteral("herkunft")), anfang, ende, {}, {},
                                                                {}, true);
        return q;
    }
    if (datenbank->SQLFuehrungen->active())
        q.fuehrungen = datenbank->SQLFuehrungen->listenabfrage();
    if (raumbuchungen) {
        datenbank->Raumbelegungenanzeigen(anfang, ende, {}, false, false, false,
                                          bedingung(QStringLiteral("raumbelegungen.herkunft")));
        q.raumbelegungen = datenbank->sqlraumbelegungen->listenabfrage();
    }
    return q;
}

void Zellewertaddieren(Matrix &m, int zeile, int spalte, const Matrixgruppe &gruppe, Satzart satzart)
{
    double wert = 0;
    switch (m.datenfeld) {
    case Datenfeld::Anzahl: wert = double(gruppe.anzahl); break;
    case Datenfeld::Teilnehmer: wert = gruppe.teilnehmer; break;
    case Datenfeld::Preis:
        // Leaving before the cell is touched keeps it empty, so it shows no text instead of
        // "0,00".
        if (satzart == Satzart::Statistikeingabe)
            return;
        wert = gruppe.preis;
        break;
    }
    std::optional<double> &zelle = m.werte[zeile][spalte];
    // Several groups can meet in one cell: the hours 9 and 10 are separate groups but both
    // "vormittags", so 12 and 8 participants become 20.
    zelle = zelle.value_or(0) + wert;
}

void Summenberechnen(Matrix &m)
{
    const int zeilen = int(m.zeilen.size());
    const int spalten = int(m.spalten.size());
    // The column is filled before the row so that the second pass adds it up into the grand total:
    // the rows 1, 2 and 3, 4 get 3 and 7, then the last row gets 4, 6 and 10. If there is a sum
    // row, the first pass puts a preliminary value into its corner, which the second overwrites.
    if (m.summenspalte && spalten > 0) {
        for (int z = 0; z < zeilen; ++z) {
            double summe = 0;
            for (int s = 0; s < spalten - 1; ++s)
                summe += m.werte[z][s].value_or(0);
            m.werte[z][spalten - 1] = summe;
        }
    }
    if (m.summenzeile && zeilen > 0) {
        for (int s = 0; s < spalten; ++s) {
            double summe = 0;
            for (int z = 0; z < zeilen - 1; ++z)
                summe += m.werte[z][s].value_or(0);
            m.werte[zeilen - 1][s] = summe;
        }
    }
}

void Leerausblenden(Matrix &m, const Matrixeinstellungen &e)
{
    const int zeilen = int(m.zeilen.size());
    const int spalten = int(m.spalten.size());
    // fill also sets the sizes, so both lists match the headers even when nothing is to be hidden.
    m.zeileverborgen.fill(false, zeilen);
    m.spalteverborgen.fill(false, spalten);
    for (int z = 0; z < zeilen && e.leerezeilenausblenden; ++z) {
        double summe = 0;
        // A sum cell is added too, which turns 2 + 3 into 10 but leaves the test for 0 unchanged;
        // a sum row or column that is all zero is hidden like the rest.
        for (int s = 0; s < spalten; ++s)
            summe += m.werte[z][s].value_or(0);
        m.zeileverborgen[z] = summe == 0;
    }
    for (int s = 0; s < spalten && e.leerespaltenausblenden; ++s) {
        double summe = 0;
        for (int z = 0; z < zeilen; ++z)
            summe += m.werte[z][s].value_or(0);
        m.spalteverborgen[s] = summe == 0;
    }
}

Matrix Matrixaufbauen(Verbindung &v, const Matrixeinstellungen &e, const Matrixquellen &quellen)
{
    // Row sums stand in an extra column, so zeilensummen goes to the X axis and spaltensummen to
    // the Y axis.
    const Achsenbeschriftung x =
        Achsebeschriften(v, e.xdimension, true, e.keineangabe, e.zeilensummen, e.vonjahr, e.bisjahr);
    const Achsenbeschriftung y =
        Achsebeschriften(v, e.ydimension, false, e.keineangabe, e.spaltensummen, e.vonjahr, e.bisjahr);
    Matrix m;
    m.spalten = x.koepfe;
    m.zeilen = y.koepfe;
    m.datenfeld = e.datenfeld;
    m.summenspalte = e.zeilensummen;
    m.summenzeile = e.spaltensummen;
    m.werte = QVector<QVector<std::optional<double>>>(m.zeilen.size(),
                                                      QVector<std::optional<double>>(m.spalten.size()));
    // Records find their cell among the data headers, never in a sum.
    const QHash<QString, int> datenspalten =
        Kopfverzeichnis(m.summenspalte ? m.spalten.mid(0, m.spalten.size() - 1) : m.spalten);
    const QHash<QString, int> datenzeilen =
        Kopfverzeichnis(m.summenzeile ? m.zeilen.mid(0, m.zeilen.size() - 1) : m.zeilen);

    auto hinzufuegen = [&](Satzart satzart, const std::optional<Listenabfrage> &quelle) {
        if (!quelle)
            return;
        // The rules are made anew for each source because they depend on the kind of record:
        // "Herkunft" is a text for a tour but a key for a room booking.
        const Gruppenregel rx = Gruppierung(e.xdimension, satzart, v.dialekt());
        const Gruppenregel ry = Gruppierung(e.ydimension, satzart, v.dialekt());
        for (const Matrixgruppe &g : Matrixgruppenlesen(v, satzart, *quelle, rx, ry, e.splitgruppen)) {
            const int spalte = Zellesuchen(datenspalten, Beschriftungermitteln(rx, g.x, x.namen));
            const int zeile = Zellesuchen(datenzeilen, Beschriftungermitteln(ry, g.y, y.namen));
            // A group without a header on either axis is dropped: the year 2009 on an axis that
            // starts in 2010, or a missing value while keineangabe is off.
            if (spalte >= 0 && zeile >= 0)
                Zellewertaddieren(m, zeile, spalte, g, satzart);
        }
    };
    if (e.nurstatistikeingaben) {
        hinzufuegen(Satzart::Statistikeingabe, quellen.statistikeingaben);
    } else {
        hinzufuegen(Satzart::Fuehrung, quellen.fuehrungen);
        if (e.raumbuchungen)
            hinzufuegen(Satzart::Raumbelegung, quellen.raumbelegungen);
    }
    Summenberechnen(m);
    Leerausblenden(m, e);
    return m;
}
