// The statistics matrix and the visitor count list on a large database, each
// against its floor: the same cells grouped bare over the tables (the
// list's conditions written out, only the columns the case needs), every
// result row read through QtSql, and the axis headers read as the matrix
// reads them. Runs alternate between the two; the medians are printed with the
// rows transferred, the query plans and the peak memory. See bench/README.md.

#include "Benchdatenbank.h"
#include "common/DatumundZeittools.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Datenmenge.h"
#include "data/Listenaggregat.h"
#include "statistics/Matrixberechnung.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

QTextStream &aus()
{
    static QTextStream strom(stdout);
    return strom;
}

// Every row of the statement, read bare; the number of rows.
qint64 bare(const QString &sql, const QVariantList &werte)
{
    return Benchbarelesen(datenbank->Connection, {sql, werte});
}

void planZeigen(const QString &titel, const QString &sql, const QVariantList &werte)
{
    const bool mysql = datenbank->Connection.dialekt().istMySQL();
    QSqlQuery q = datenbank->Connection.ausfuehren((mysql ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + sql,
                                                   werte);
    aus() << "Abfrageplan " << titel << ":" << Qt::endl;
    while (q.next()) {
        QStringList zeile;
        for (int i = 0; i < q.record().count(); ++i)
            zeile << q.value(i).toString();
        aus() << "  " << zeile.join(QStringLiteral(" | ")) << Qt::endl;
    }
}


struct Fall
{
    QString name;
    Matrixeinstellungen e;
};

Matrixeinstellungen einstellungen(const QString &x, const QString &y, Datenfeld feld, bool option1, bool option2,
                                  bool option4)
{
    Matrixeinstellungen e;
    e.xdimension = x;
    e.ydimension = y;
    e.vonjahr = QStringLiteral("2010");
    e.bisjahr = Aktuellesjahr();
    e.datenfeld = feld;
    e.nurstatistikeingaben = option1;
    e.raumbuchungen = option2;
    e.splitgruppen = option4;
    e.keineangabe = true;
    return e;
}

// The rows the matrix groups, read bare from their table with the list's
// conditions as the window opens it (the tours of the period neither
// cancelled nor called off; the room bookings touching the period; the
// visitor counts of the period): the key, the date, the figures and, only
// where the case groups by them, the topic's title (the price reads the
// topic too) and the booking party's origin and place.
QString bodenquelle(Satzart art, const Matrixeinstellungen &e)
{
    if (art == Satzart::Statistikeingabe)
        return QStringLiteral("select zaehler, datum, herkunft, besucherzaehlpunkt, besucheranzahl from statistikeingaben"
                              " where datum >= ? and datum <= ?");
    if (art == Satzart::Raumbelegung)
        return QStringLiteral("select zaehler, von, gruppennr, guide, raumnr, herkunft, teilnehmerzahl, preis"
                              " from raumbelegungen where von is not null and ((bis >= ? and bis <= ?)"
                              " or (von >= ? and von <= ?) or (von <= ? and bis >= ?))");
    const QStringList achsen{e.xdimension, e.ydimension};
    QString spalten = QStringLiteral("fuehrungen.zaehler, fuehrungen.von, fuehrungen.teilnehmerzahl,"
                                     " fuehrungen.zuzahlendeteilnehmer, fuehrungen.preis, fuehrungen.gesplittetvon,"
                                     " fuehrungen.themennr, fuehrungen.guidenr, fuehrungen.raumbelegungszaehler");
    QString joins;
    if (achsen.contains(QStringLiteral("Themen"))) {
        spalten += QStringLiteral(", themen.thema");
        joins += QStringLiteral(" left join themen on themen.zaehler = fuehrungen.themennr");
    }
    if (achsen.contains(QStringLiteral("Herkunft")) || achsen.contains(QStringLiteral("Orte"))) {
        spalten += QStringLiteral(", gruppen.herkunft, gruppen.ort, gruppen.ortdienst");
        joins += QStringLiteral(" left join gruppen on gruppen.zaehler = fuehrungen.gruppennr");
    }
    return QStringLiteral("select %1 from fuehrungen%2 where fuehrungen.von >= ? and fuehrungen.von <= ?"
                          " and fuehrungen.bis <= ? and (fuehrungen.storno = 0 or fuehrungen.storno is null)"
                          " and (fuehrungen.absage = 0 or fuehrungen.absage is null)")
        .arg(spalten, joins);
}

} // namespace

int main(int argc, char *argv[])
{
    Zeitzonevorbereiten();
    QCoreApplication app(argc, argv);
    const int laeufe = qEnvironmentVariableIntValue("VELMOR_BENCH_LAEUFE") > 0
                           ? qEnvironmentVariableIntValue("VELMOR_BENCH_LAEUFE")
                           : 7;
    QTemporaryDir ordner;
    const auto modul = Benchanmelden(Benchdatenbank(ordner, 5000));
    Verbindung &v = modul->Connection;
    const QDate jahr = Benchmittleresjahr(v);
    const QDateTime letzte = ZeitpunktAusWert(v.einzelwert(QStringLiteral("select max(von) from fuehrungen")));
    aus() << (v.dialekt().istMySQL() ? "MariaDB" : "SQLite") << ": "
          << v.einzelwert(QStringLiteral("select count(*) from fuehrungen")).toLongLong() << " Führungen, "
          << v.einzelwert(QStringLiteral("select count(*) from statistikeingaben")).toLongLong()
          << " Besucherzahlen; Jahr " << jahr.year() << ", " << laeufe << " Läufe je Messung" << Qt::endl;

    const QList<Fall> faelle{
        {QStringLiteral("Jahre x Monate"), einstellungen("Jahre", "Monate", Datenfeld::Teilnehmer, false, false, false)},
        {QStringLiteral("Themen x Herkunft, Preis, Option 4"),
         einstellungen("Themen", "Herkunft", Datenfeld::Preis, false, false, true)},
        {QStringLiteral("Guides x Orte, Option 2"),
         einstellungen("Guides", "Orte", Datenfeld::Anzahl, false, true, false)},
        {QStringLiteral("Option 1, Tage x Besucherzählpunkte"),
         einstellungen("Tage", "Besucherzählpunkte", Datenfeld::Teilnehmer, true, false, false)},
    };
    for (const bool alle : {false, true}) {
        const QDateTime von = alle ? QDateTime(QDate(1900, 1, 1), QTime(0, 0)) : QDateTime(jahr, QTime(0, 0));
        const QDateTime bis =
            alle ? QDateTime(QDate(2999, 12, 31), QTime(0, 0)) : QDateTime(jahr.addYears(1).addDays(-1), QTime(0, 0));
        // The tour list as it stands when the matrix opens; not part of the measurement.
        modul->Fuehrungenanzeigen(von, bis, QStringLiteral("von"), false, false, false, {}, {}, {}, false, {}, {}, {},
                                  {}, false, -1, false, false, false, {}, {}, {}, true, {}, false, 0, {});
        aus() << Qt::endl
              << (alle ? "alle Daten" : "Jahr") << ": " << modul->SQLFuehrungen->recordCount() << " Führungen" << Qt::endl;
        for (const Fall &f : faelle) {
            // What the window does: the builders of the other sources, then the matrix.
            auto quellen = [&] {
                return Matrixquellenlesen(von, bis, {}, f.e.nurstatistikeingaben, f.e.raumbuchungen);
            };
            auto lauf = [&] { Matrixaufbauen(v, f.e, quellen()); };
            const Matrixquellen q = quellen();
            auto boden = [&]() -> qint64 {
                Achsebeschriften(v, f.e.xdimension, true, true, true, f.e.vonjahr, f.e.bisjahr);
                Achsebeschriften(v, f.e.ydimension, false, true, true, f.e.vonjahr, f.e.bisjahr);
                qint64 zeilen = 0;
                // The same cells grouped straight over the table: the list's
                // conditions written out and only the columns and joins the
                // groups and figures of this case name, none of the list's
                // other columns, joins or its order. The bound values are the
                // list's (its dates), in the same order.
                auto gruppen = [&](Satzart art, const std::optional<Listenabfrage> &l) {
                    if (l)
                        zeilen += bare(Matrixgruppenanweisung(art, bodenquelle(art, f.e), Gruppierung(f.e.xdimension, art, v.dialekt()),
                                                              Gruppierung(f.e.ydimension, art, v.dialekt()),
                                                              f.e.splitgruppen),
                                       l->werte);
                };
                gruppen(Satzart::Fuehrung, q.fuehrungen);
                gruppen(Satzart::Raumbelegung, q.raumbelegungen);
                gruppen(Satzart::Statistikeingabe, q.statistikeingaben);
                return zeilen;
            };
            Benchvergleichzeigen(f.name, lauf, boden, laeufe);
        }
        if (!alle) {
            const Listenabfrage l = modul->SQLFuehrungen->listenabfrage();
            planZeigen(QStringLiteral("Jahre x Monate über das Jahr"),
                       Matrixgruppenanweisung(Satzart::Fuehrung, l.sql, Gruppierung("Jahre", Satzart::Fuehrung, v.dialekt()),
                                              Gruppierung("Monate", Satzart::Fuehrung, v.dialekt()), false),
                       l.werte);
        }
    }

    // The entry window's refresh of a month with its total, against the bare list page and sum.
    const QDate monat(letzte.date().year(), letzte.date().month(), 1);
    const QDate eingabemonat = ZeitpunktAusWert(v.einzelwert(QStringLiteral("select max(datum) from statistikeingaben")))
                                   .date();
    const QDate ab(eingabemonat.isValid() ? eingabemonat.year() : monat.year(),
                   eingabemonat.isValid() ? eingabemonat.month() : monat.month(), 1);
    auto auffrischen = [&] {
        modul->SQLStatistikeingabenausfuehren({}, QDateTime(ab, QTime(0, 0)),
                                              QDateTime(ab.addMonths(1).addDays(-1), QTime(0, 0)), {}, {},
                                              QStringLiteral("Datum"), true);
        Listensummenlesen(*modul->SQLStatistikeingaben, {QStringLiteral("besucheranzahl")});
    };
    auffrischen();
    const Listenabfrage eingaben = modul->SQLStatistikeingaben->listenabfrage();
    aus() << Qt::endl;
    Benchvergleichzeigen(QStringLiteral("Statistikeingabe, Monat mit Summe"), auffrischen,
                [&] {
                    return bare(eingaben.sql + v.dialekt().begrenzung(100, 0), eingaben.werte)
                           + bare(QStringLiteral("select coalesce(sum(besucheranzahl), 0) from (%1) liste").arg(eingaben.sql),
                                  eingaben.werte);
                },
                laeufe);
    planZeigen(QStringLiteral("der Monatsliste der Statistikeingabe"), eingaben.sql, eingaben.werte);
    aus() << Qt::endl << "Spitzenspeicher (VmHWM) der gemessenen Schritte: " << Benchhoechstspitze() << " MB" << Qt::endl;
    return 0;
}
