/*
 * Runs two searches on the table gruppen over the connection of the global datenbank and turns
 * their rows into display records. Both work through two columns in a fixed order with one query
 * per column, so hits on the first column come before hits on the second. The condition text and
 * its bound values are built side by side, and the values must stay in the order of the question
 * marks.
 */
#include "addresses/Gruppensuche.h"

#include "common/Hilfsroutinen.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"

#include <QSet>

namespace {

// The condition on one indexed column: the range from the text to the text
// followed by "z" for short texts, equality from four characters on.
QString bereich(const QString &spalte, const QString &suchtext, bool immerBereich, QVariantList &werte)
{
    // "Mül" asks for the range from "Mül" to "Mülz", while "Müll" with its four characters asks
    // for equality, unless immerBereich is set. An empty text gives the range from "" to "z",
    // which leaves out null columns.
    if (immerBereich || suchtext.size() <= 3) {
        werte << suchtext << suchtext + QLatin1Char('z');
        return spalte + QStringLiteral(" >= ? and ") + spalte + QStringLiteral(" <= ?");
    }
    werte << suchtext;
    return spalte + QStringLiteral(" = ?");
}

} // namespace

QVector<Gruppenauswahlzeile> Gruppenauswahlsuchen(const QString &suchtext)
{
    Verbindung &v = datenbank->Connection;
    QVector<Gruppenauswahlzeile> zeilen;
    // Lives outside the loop, so that the organisation query skips the addresses the name query
    // has already listed.
    QSet<int> gelistet;
    for (const char *spalte : {"name", "organisation"}) {
        QVariantList werte;
        const QString bedingung = bereich(QString::fromLatin1(spalte), suchtext, false, werte);
        // The columns are read below by position, so a change to this select list must be carried
        // into the q.value indexes.
        QSqlQuery q = v.ausfuehren(
            QStringLiteral("select zaehler, institution, anrede, name, vorname, organisation, strasse, plz, ort, "
                           "strassedienst, plzdienst, ortdienst, abteilung, teldienst, telefon from gruppen where ")
                + bedingung + QStringLiteral(" order by ") + QString::fromLatin1(spalte) + QStringLiteral(", zaehler"),
            werte);
        while (q.next()) {
            const int zaehler = q.value(0).toInt();
            if (gelistet.contains(zaehler))
                continue;
            gelistet.insert(zaehler);
            const bool institution = q.value(1).toBool();
            Gruppenauswahlzeile z;
            z.zaehler = zaehler;
            z.anrede = institution ? QStringLiteral("Inst.") : q.value(2).toString();
            z.name = Personennameformatieren(q.value(3).toString(), q.value(4).toString(), false);
            z.organisation = q.value(5).toString();
            // Street, postcode and town lie side by side in both sets: 9 to 11 are the business
            // columns, 6 to 8 the private ones.
            const int adresse = institution ? 9 : 6;
            z.strasse = q.value(adresse).toString();
            z.plz = q.value(adresse + 1).toString();
            z.ort = q.value(adresse + 2).toString();
            z.abteilung = q.value(12).toString();
            z.telefon = q.value(institution ? 13 : 14).toString();
            zeilen << z;
        }
    }
    return zeilen;
}

QVector<Schnellsuchzeile> Ansprechpartnerfuehrungensuchen(const QString &suchtext, bool nurDiesesJahr)
{
    Verbindung &v = datenbank->Connection;
    QVector<Schnellsuchzeile> zeilen;
    const int jahr = Heute().year();
    for (const char *spalte : {"name", "abteilung"}) {
        QVariantList werte;
        // The range is forced here, so "Müller" also finds "Müllers", as it sorts before
        // "Müllerz".
        const QString bedingung = bereich(QStringLiteral("g.") + QString::fromLatin1(spalte), suchtext, true, werte);
        // A contact with ansprechpartnervon 12 gets the tours whose gruppennr is 12. Addresses
        // without a tour drop out through the inner join, whereas a tour without a topic stays,
        // with an empty thema.
        QString sql = QStringLiteral(
                          "select g.name, g.vorname, g.abteilung, f.von, t.thema, f.zaehler from gruppen g "
                          "join fuehrungen f on f.gruppennr = case when g.ansprechpartnervon > 0 "
                          "then g.ansprechpartnervon else g.zaehler end "
                          "left join themen t on t.zaehler = f.themennr where ")
                      + bedingung;
        // The end is exclusive: a tour late on 31 December counts, one at midnight on 1 January of
        // the next year does not. The two dates follow the two range values, just as their
        // question marks do.
        if (nurDiesesJahr) {
            sql += QStringLiteral(" and f.von >= ? and f.von < ?");
            werte << QDateTime(QDate(jahr, 1, 1), QTime(0, 0)) << QDateTime(QDate(jahr + 1, 1, 1), QTime(0, 0));
        }
        sql += spalte == QLatin1String("name") ? QStringLiteral(" order by g.name, g.vorname, g.zaehler, f.zaehler")
                                              : QStringLiteral(" order by g.abteilung, g.zaehler, f.zaehler");
        QSqlQuery q = v.ausfuehren(sql, werte);
        while (q.next()) {
            Schnellsuchzeile z;
            z.name = q.value(0).toString();
            if (!q.value(1).toString().isEmpty())
                z.name += QStringLiteral(", ") + q.value(1).toString();
            z.abteilung = q.value(2).toString();
            z.von = ZeitpunktAusWert(q.value(3));
            z.datum = Feldtext(z.von);
            z.thema = q.value(4).toString();
            z.fuehrung = q.value(5).toInt();
            zeilen << z;
        }
    }
    return zeilen;
}
