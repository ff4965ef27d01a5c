// The tour list window on a large database, for one month and one year:
// the time to its first row (refresh returned, sums and status bar set, the
// first screen painted) and to the end of a full scroll (every page of the
// grid fetched, the grid on its last row), with the peak memory (VmHWM); and
// the status bar's sums and count alone.
// Floors, in the same run: the list's statement with its values through bare
// QtSql for the rows of the first screen, those rows' shown columns painted
// as plain texts in their rectangles (QPainter into a kept image of the
// grid's viewport, the places taken from the grid), plus the sums' aggregate over
// the tour table alone with the list's conditions; the grid's 25 columns of
// every row in the list's order, the last screen painted the same way; and
// the sums alone. Rounds alternate between the list and its
// floors (which goes first changes each round), so that both run warm alike;
// the medians are printed. The query plans of the month's statements are
// printed. Targets: first row within 2x its floor, full scroll within 1.5x,
// sums within 1.5x, peak memory under 150 MB.
//
//   bench_fuehrungsliste [rounds]     (default 5)
//
// The database as for bench_abfragen: VELMOR_BENCH_ENGINE sqlite (default)
// or mysql, VELMOR_BENCH_DATABASE the file or database made by
// `velmor-setup --large`, VELMOR_BENCH_SERVER, VELMOR_BENCH_USER,
// VELMOR_BENCH_PASSWORD. Without one, a temporary SQLite file with 200,000
// generated tours is made first.

#include "Benchdatenbank.h"
#include "common/Uhr.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Abfragebau.h"
#include "data/Auswahlteile.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "tours/Fuehrungsliste.h"
#include "tours/Fuehrungslistenregeln.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int kSeite = 25;   // fewer rows than a page of the list, so that no page is left out


double sekunden(const std::function<void()> &arbeit)
{
    QElapsedTimer uhr;
    uhr.start();
    arbeit();
    return uhr.nsecsElapsed() / 1e9;
}

QSqlQuery direkt(const QString &sql, const QVariantList &werte)
{
    QSqlQuery q(datenbank->Connection.datenbank());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        Benchabbruch(q.lastError().text());
    for (const QVariant &w : werte)
        q.addBindValue(datenbank->Connection.dialekt().bindewert(w));
    if (!q.exec())
        Benchabbruch(q.lastError().text());
    return q;
}

// The list's statement before its condition, and its condition (the tour
// list's statement has one top-level WHERE and ORDER BY).
std::pair<QString, QString> kopfUndBedingung(const QString &sql)
{
    const qsizetype wo = sql.indexOf(QStringLiteral(" where "));
    const qsizetype ordnung = sql.lastIndexOf(QStringLiteral(" order by "));
    if (wo < 0 || ordnung < wo)
        Benchabbruch(QStringLiteral("Unerwartete Anweisung der Führungsliste: ") + sql);
    return {sql.left(wo), sql.mid(wo + 7, ordnung - wo - 7)};
}

const QString kSummen = QStringLiteral("count(*), sum(teilnehmerzahl), sum(gesamtpreisspalte)");

// What the grid shows of a row: the 22 columns it gives a width, the inputs
// of a row's colour and weight (guide, split group) and the key; with the
// joins these name. Everything else of the list's 149 columns stays unread
// by the grid.
const QString kGitterkopf = QStringLiteral(
    "select fuehrungen.bestaetigt, fuehrungen.storno, fuehrungen.absage, fuehrungen.nichterschienen, fuehrungen.von,"
    " fuehrungen.angelegtam, fuehrungen.teilnehmerzahl, fuehrungen.ansprechpartner as fuehrungenansprechpartner,"
    " fuehrungen.gruppenbeschreibung, case when gruppen.institution = 1 then gruppen.organisation else gruppen.name end"
    " as gebuchtvon,"
    " fuehrungen.gebuchteguidesspalte, fuehrungen.letzteguideanfrage, fuehrungen.absageguides, themen.thema,"
    " fuehrungen.zahlungsart, fuehrungen.preis, fuehrungen.buchungsnr, fuehrungen.sprache, angebote.name as angebotsname,"
    " fuehrungenaltersstruktur.name as altersstrukturname, fuehrungen.guiderechnungerhaltenspalte, fuehrungen.gesamtpreisspalte,"
    " fuehrungen.guidenr, fuehrungen.gesplittetvon, fuehrungen.zaehler"
    " from fuehrungen left outer join gruppen on fuehrungen.gruppennr = gruppen.zaehler"
    " left outer join themen on fuehrungen.themennr = themen.zaehler"
    " left outer join angebote on themen.angebot = angebote.zaehler"
    " left outer join fuehrungenaltersstruktur on fuehrungen.fuehrungenaltersstruktur = fuehrungenaltersstruktur.zaehler");

struct Boeden
{
    double erste, alle, summen;
};

// The floors of the list as it stands: the first screen's rows read and
// painted plus the sums over the tour table alone with the list's conditions
// (as the product narrows its sums); all rows of the grid's columns in the
// list's order and conditions, the last screen painted (as the grid ends its
// scroll on it); and the sums alone.
Boeden boeden(Benchbildschirm &schirm, const QFont &schrift)
{
    const Listenabfrage a = datenbank->SQLFuehrungen->listenabfrage();
    const auto [kopf, bedingung] = kopfUndBedingung(a.sql);
    const QString summen = QStringLiteral("select %1 from fuehrungen where %2").arg(kSummen, bedingung);
    Boeden b{};
    b.erste = sekunden([&] {
        QSqlQuery q = direkt(a.sql + datenbank->Connection.dialekt().begrenzung(schirm.zeilen, 0), a.werte);
        const QVector<int> quellen = Benchbildschirmquellen(q, schirm);
        QVector<QVector<QVariant>> zeilen;
        while (zeilen.size() < schirm.zeilen && q.next())
            zeilen << Benchbildschirmwerte(q, quellen);
        Benchbildschirmmalen(zeilen, schirm, schrift);
        QSqlQuery s = direkt(summen, a.werte);
        s.next();
    });
    b.alle = sekunden([&] {
        // In the list's order, its result names (the window opens on the
        // date, the booking party's name and contact, the key) written as
        // their columns, so that ordering reads no further column.
        QString ordnung = a.sql.mid(a.sql.lastIndexOf(QStringLiteral(" order by ")));
        ordnung.remove(QLatin1Char('"')).remove(QLatin1Char('`'));
        for (const auto &[name, spalte] :
             {std::pair{"von", "fuehrungen.von"}, std::pair{"name", "gruppen.name"},
              std::pair{"ansprechpartner", "gruppen.ansprechpartner"}, std::pair{"zaehler", "fuehrungen.zaehler"}})
            ordnung.replace(QRegularExpression(QStringLiteral("(?<![.\\w])%1\\b").arg(QLatin1String(name))),
                            QLatin1String(spalte));
        QSqlQuery q = direkt(kGitterkopf + QStringLiteral(" where ") + bedingung + ordnung, a.werte);
        // Every row read, the last screen's rows kept as they pass, then painted.
        Benchbiszumendemalen(q, schirm, schrift);
    });
    b.summen = sekunden([&] {
        QSqlQuery s = direkt(summen, a.werte);
        s.next();
    });
    return b;
}

void planZeigen(const QString &titel, const QString &sql, const QVariantList &werte)
{
    const bool mysql = datenbank->Connection.dialekt().istMySQL();
    QSqlQuery q = direkt((mysql ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + sql, werte);
    std::printf("%s:\n", qPrintable(titel));
    while (q.next()) {
        QStringList zeile;
        for (int i = 0; i < q.record().count(); ++i)
            zeile << q.value(i).toString();
        std::printf("  %s\n", qPrintable(zeile.join(QStringLiteral(" | "))));
    }
}

// The month's statements: the list, a block of 1,000 keys read over the
// tables alone, and the sums over the tour table alone.
void planeZeigen()
{
    const Listenabfrage a = datenbank->SQLFuehrungen->listenabfrage();
    planZeigen(QStringLiteral("Abfrageplan der Monatsliste"), a.sql, a.werte);
    QVariantList schluessel;
    QStringList marken;
    QSqlQuery k = direkt(QStringLiteral("select zaehler from (%1) x").arg(a.sql), a.werte);
    while (k.next() && schluessel.size() < 1000) {
        schluessel << k.value(0);
        marken << QStringLiteral("?");
    }
    planZeigen(QStringLiteral("Abfrageplan eines Blocks nach Schlüsseln"),
               kopfUndBedingung(a.sql).first + QStringLiteral(" where fuehrungen.zaehler in (")
                   + marken.join(QLatin1Char(',')) + QLatin1Char(')'),
               schluessel);
    // The keys of the list in its order, over the tables its order and condition need (as the query reads them).
    const Dialekt &d = datenbank->Connection.dialekt();
    const Anweisungsteile teile = Anweisungzerlegen(a.sql, d);
    QStringList namen, ordnung;
    for (QString teil : teile.ordnung) {
        teil = teil.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('"')).remove(QLatin1Char('`'));
        namen << teil;
        ordnung << QStringLiteral("x.") + d.bezeichner(teil);
    }
    planZeigen(QStringLiteral("Abfrageplan der Schlüssel der Liste"),
               QStringLiteral("select x.zaehler from (%1) x order by %2")
                   .arg(Zusammenfassungsanweisung(teile.kern, namen.join(QStringLiteral(", ")), d),
                        ordnung.join(QStringLiteral(", "))),
               a.werte);
    planZeigen(QStringLiteral("Abfrageplan der Summen über die Führungen allein"),
               QStringLiteral("select %1 from fuehrungen where %2").arg(kSummen, kopfUndBedingung(a.sql).second),
               a.werte);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    Zeitzonevorbereiten();
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    const Verbindungsdaten daten = Benchdatenbank(ordner, 200000);
    const auto modul = Benchanmelden(daten);
    const bool mysql = daten.provider == u"MySQL";

    // The month and the year around the middle tour of the database.
    const qint64 anzahl =
        modul->Connection.einzelwert(QStringLiteral("select count(*) from fuehrungen where von is not null")).toLongLong();
    const QVariant mitte = modul->Connection.einzelwert(
        QStringLiteral("select von from fuehrungen where von is not null order by von") +
        modul->Connection.dialekt().begrenzung(1, anzahl / 2));
    const QDate tag = ZeitpunktAusWert(mitte).date().isValid() ? ZeitpunktAusWert(mitte).date() : QDate(2026, 6, 15);
    std::printf("Engine %s, %s\n", mysql ? "MariaDB" : "SQLite", qPrintable(daten.datenbank));
    const int runden = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
    std::printf("%d Runden, Mediane\n", runden);

    struct Reihe
    {
        QVector<double> erste, alle, summen, bodenErste, bodenAlle, bodenSummen;
        int zeilen = 0;
        double speicher = 0;
    };
    Reihe reihen[2];
    for (int runde = 0; runde < runden; ++runde) {
        for (const bool jahr : {false, true}) {
            Reihe &r = reihen[jahr ? 1 : 0];
            TFuehrungsliste liste;
            liste.resize(1400, 900);
            liste.show();
            liste.Zeitraum->setCurrentIndex(0);
            liste.CheckBox7->setChecked(true);
            liste.Dateedit1->setDate(jahr ? QDate(tag.year(), 1, 1) : QDate(tag.year(), tag.month(), 1));
            liste.Dateedit2->setDate(jahr ? QDate(tag.year(), 12, 31)
                                          : QDate(tag.year(), tag.month(), 1).addMonths(1).addDays(-1));
            liste.sqlausfuehren = true;
            app.processEvents();
            const auto listeMessen = [&] {
                r.erste << sekunden([&] {
                    liste.aktualisieren();
                    liste.Grid->viewport()->repaint();
                });
                Listenmodell *m = liste.Grid->modell();
                r.alle << sekunden([&] {
                    // The rows as the grid scrolls: every page of the list read once.
                    while (m->canFetchMore({}))
                        m->fetchMore({});
                    for (int zeile = 0; zeile < m->rowCount(); zeile += kSeite)
                        m->data(m->index(zeile, 0));
                    liste.Grid->scrollToBottom();
                    datenbank->SQLFuehrungen->last();
                    liste.Grid->viewport()->repaint();
                });
                r.summen << sekunden([&] { Fuehrungslistensummenlesen(*datenbank->SQLFuehrungen); });
                r.speicher = qMax(r.speicher, Benchspitzenspeicher());
                r.zeilen = liste.c;
            };
            const auto bodenMessen = [&] {
                if (!datenbank->SQLFuehrungen->active())
                    liste.aktualisieren();
                Benchbildschirm schirm = Benchbildschirmvon(*liste.Grid);
                if (runde == 0 && !jahr)
                    std::printf("Erster Bildschirm: %d Zeilen zu %d Pixeln, %d Spalten, %dx%d\n", schirm.zeilen,
                                schirm.hoehe, int(schirm.spalten.size()), schirm.groesse.width(), schirm.groesse.height());
                const Boeden b = boeden(schirm, liste.Grid->font());
                r.bodenErste << b.erste;
                r.bodenAlle << b.alle;
                r.bodenSummen << b.summen;
            };
            if (runde % 2 == 0) {
                listeMessen();
                bodenMessen();
            } else {
                bodenMessen();
                listeMessen();
            }
            if (runde == 0 && !jahr)
                planeZeigen();
        }
    }
    std::printf("%-6s %8s %9s %9s %6s %9s %9s %6s %9s %9s %6s %9s\n", "Liste", "Zeilen", "erste s", "Boden s",
                "Faktor", "alle s", "Boden s", "Faktor", "Summen s", "Boden s", "Faktor", "Spitze MB");
    for (const bool jahr : {false, true}) {
        const Reihe &r = reihen[jahr ? 1 : 0];
        const double e = Benchmedian(r.erste), be = Benchmedian(r.bodenErste), a = Benchmedian(r.alle), ba = Benchmedian(r.bodenAlle),
                     su = Benchmedian(r.summen), bs = Benchmedian(r.bodenSummen);
        std::printf("%-6s %8d %9.4f %9.4f %6.2f %9.4f %9.4f %6.2f %9.4f %9.4f %6.2f %9.1f\n", jahr ? "Jahr" : "Monat",
                    r.zeilen, e, be, e / be, a, ba, a / ba, su, bs, su / bs, r.speicher);
    }
    return 0;
}
