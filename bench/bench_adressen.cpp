// The address book on a large database: the chooser's search against the two
// bare prefix statements it consists of, the address list's first rows and
// count against its statement run directly, and the list's type-ahead
// against one count over its statement. See bench/README.md.

#include "Benchdatenbank.h"
#include "addresses/Gruppensuche.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Prepares, binds and executes one statement and reads the first column of up to `zeilen` rows; a
// negative number reads them all. The preparation is repeated on each call and so belongs to the
// measured time.
void direkt(const QString &sql, const QVariantList &werte, int zeilen)
{
    QSqlQuery q(datenbank->Connection.datenbank());
    // Has to be set before the statement runs. It spares Qt from keeping rows for stepping back,
    // which would add cost to the floor.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        Benchabbruch(q.lastError().text());
    for (const QVariant &w : werte)
        q.addBindValue(datenbank->Connection.dialekt().bindewert(w));
    if (!q.exec())
        Benchabbruch(q.lastError().text());
    // The limit is tested before next(), so with 25 no 26th row is requested. DoNotOptimize keeps
    // the compiler from dropping the unused value.
    for (int i = 0; (zeilen < 0 || i < zeilen) && q.next(); ++i)
        benchmark::DoNotOptimize(q.value(0));
}

// Ends in "where ", so a condition must follow directly.
const QString kNeunSpalten = QStringLiteral(
    "select zaehler, institution, anrede, name, vorname, organisation, strasse, plz, ort, strassedienst, plzdienst, "
    "ortdienst, abteilung, teldienst, telefon from gruppen where ");

// The chooser's two passes as bare statements.
void praefixBoden(const QString &text)
{
    // Up to three characters search a range, longer texts an exact value: "Mey" gives name >=
    // 'Mey' and name <= 'Meyz', "Meyer" gives name = 'Meyer'. The condition and the list of values
    // must switch together, since one has two placeholders and the other one.
    const bool kurz = text.size() <= 3;
    for (const char *spalte : {"name", "organisation"}) {
        const QString s = QString::fromLatin1(spalte);
        direkt(kNeunSpalten + (kurz ? s + QStringLiteral(" >= ? and ") + s + QStringLiteral(" <= ?") : s + QStringLiteral(" = ?"))
                   + QStringLiteral(" order by ") + s + QStringLiteral(", zaehler"),
               kurz ? QVariantList{text, text + QLatin1Char('z')} : QVariantList{text}, -1);
    }
}

// Opens SQLGruppen with a fixed set of arguments. The benchmarks that ask the data set for its
// statement or search in it must call this first.
void liste()
{
    datenbank->SQLGruppenausfuehren(false, false, QStringLiteral("Namespalte"), true, {}, {}, {}, {}, {}, false, {}, {},
                                    false, {}, {}, {}, false, false, false, {}, true, false, false);
}

} // namespace

int main(int argc, char *argv[])
{
    Zeitzonevorbereiten();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir ordner;
    const Verbindungsdaten daten = Benchdatenbank(ordner, 5000);
    // The connection settings have to be in place before TDatenbank is constructed below.
    Globalkonfig = TKonfig();
    Globalkonfig.SQLProvider = daten.provider;
    Globalkonfig.SQLServer = daten.server;
    Globalkonfig.SQLUser = daten.benutzer;
    Globalkonfig.SQLKennwort = daten.kennwort;
    Globalkonfig.SQLDatabase = daten.datenbank;
    Benutzerangemeldet = true;
    TDatenbank modul;
    // Set to true just before the module was constructed and tested again here: if it is now
    // false, there is no connection and measuring would be pointless.
    if (!Benutzerangemeldet)
        Benchabbruch(QStringLiteral("Keine Verbindung zur Datenbank \"%1\".").arg(daten.datenbank));

    // "M", "Mey" and "Gym" take the range branch of praefixBoden, "Meyer" the exact one.
    for (const char *text : {"M", "Mey", "Meyer", "Gym"}) {
        const QString t = QString::fromLatin1(text);
        // Only registered here and run at the end of main, after this loop is over. The lambdas
        // therefore hold the text by value.
        benchmark::RegisterBenchmark((std::string("makegrid/") + text + "/Baustein").c_str(),
                                     [t](benchmark::State &s) {
                                         for (auto _ : s)
                                             benchmark::DoNotOptimize(Gruppenauswahlsuchen(t).size());
                                     })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("makegrid/") + text + "/Boden").c_str(),
                                     [t](benchmark::State &s) {
                                         for (auto _ : s)
                                             praefixBoden(t);
                                     })
            ->Unit(benchmark::kMillisecond);
    }
    // liste() stands inside the loop, because opening the list is part of what is measured.
    benchmark::RegisterBenchmark("Liste/erste_Zeilen_und_Anzahl/Baustein", [](benchmark::State &s) {
        for (auto _ : s) {
            liste();
            benchmark::DoNotOptimize(datenbank->SQLGruppen->recordCount());
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Liste/erste_Zeilen_und_Anzahl/Boden", [](benchmark::State &s) {
        // Opened once, outside the loop, just to obtain the list's statement and values.
        liste();
        const Listenabfrage l = datenbank->SQLGruppen->listenabfrage();
        for (auto _ : s) {
            direkt(l.sql + datenbank->Connection.dialekt().begrenzung(25, 0), l.werte, 25);
            // Wrapping the list's statement counts exactly its rows with the same bound values.
            direkt(QStringLiteral("select count(*) from (") + l.sql + QStringLiteral(") x"), l.werte, 1);
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Liste/Tippen_Zim/Baustein", [](benchmark::State &s) {
        // The list is opened before the loop, so only the search for the position is timed.
        liste();
        for (auto _ : s)
            benchmark::DoNotOptimize(datenbank->SQLGruppen->positionSuchen(QStringLiteral("namespalte"), QStringLiteral("Zim"), true));
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Liste/Tippen_Zim/Boden_count", [](benchmark::State &s) {
        liste();
        const Listenabfrage l = datenbank->SQLGruppen->listenabfrage();
        for (auto _ : s)
            direkt(QStringLiteral("select count(*) from (") + l.sql + QStringLiteral(") x"), l.werte, 1);
    })->Unit(benchmark::kMillisecond);
    // The registered benchmarks run here, while the module and the directory still exist.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
