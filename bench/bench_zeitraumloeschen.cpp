// The period delete of the database query window on the history of a large
// office: one year of `nutzerhistorie` through Zeitraumloeschen against the
// bare statement in one transaction through QtSql (the floor). The rows are
// put back, untimed, before every run. See bench/README.md.

#include "Benchdatenbank.h"
#include "admin/Datenbankwerkzeuge.h"
#include "data/Abfragebau.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Deletes one calendar year of rows again and again and times each delete. main picks the year,
// copies its rows into sicherung_historie and sets the two variables here, which the benchmark
// functions read because they receive only the state. Every iteration really removes the rows, so
// zurueckstellen refills them from the copy while the clock is stopped. The copy must exist before
// the benchmarks run and may go only after a last refill.
Verbindung *verbindung = nullptr;
QDate jahresanfang;

void zurueckstellen()
{
    // Rows in the copy minus rows of that year still in the table: 0 when nothing was deleted yet,
    // as before the first run, and the full count after a delete.
    const qint64 fehlend = verbindung->einzelwert(QStringLiteral("select count(*) from sicherung_historie")).toLongLong()
                           - Zeitraumzaehlen(*verbindung, QStringLiteral("nutzerhistorie"), QStringLiteral("datum"),
                                             jahresanfang, jahresanfang.addYears(1).addDays(-1));
    // The insert brings back the whole copy, so it relies on the year being either complete or
    // empty; with half the rows left, those would be inserted a second time.
    if (fehlend != 0)
        verbindung->ausfuehren(QStringLiteral("insert into nutzerhistorie select * from sicherung_historie"));
}

void BM_Zeitraumloeschen(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        zurueckstellen();
        state.ResumeTiming();
        const qint64 n = Zeitraumloeschen(*verbindung, QStringLiteral("nutzerhistorie"), QStringLiteral("datum"),
                                          jahresanfang, jahresanfang.addYears(1).addDays(-1));
        benchmark::DoNotOptimize(n);
        state.counters["zeilen"] = double(n);
    }
}

void BM_DeleteDirekt(benchmark::State &state)
{
    // Both bounds are worked out before the loop and so stay outside the timing. The upper one is
    // 1 January of the following year and is itself excluded.
    const QVariant von = Tagesgrenze(*verbindung, QStringLiteral("nutzerhistorie"), QStringLiteral("datum"), jahresanfang);
    const QVariant bis = Tagesgrenze(*verbindung, QStringLiteral("nutzerhistorie"), QStringLiteral("datum"),
                                     jahresanfang.addYears(1));
    for (auto _ : state) {
        state.PauseTiming();
        zurueckstellen();
        state.ResumeTiming();
        QSqlDatabase db = verbindung->datenbank();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("delete from nutzerhistorie where datum >= ? and datum < ?"));
        q.addBindValue(von);
        q.addBindValue(bis);
        if (!q.exec())
            Benchabbruch(q.lastError().text());
        db.commit();
        state.counters["zeilen"] = double(q.numRowsAffected());
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Declared before the connection, so the directory is removed only after the connection is
    // destroyed.
    QTemporaryDir ordner;
    Verbindung v;
    if (!v.verbinden(Benchdatenbank(ordner, 20000)))
        Benchabbruch(QStringLiteral("Keine Verbindung zur Messdatenbank."));
    verbindung = &v;
    // The year before the newest history row: a whole year of rows.
    const QDateTime neueste = v.einzelwert(QStringLiteral("select max(datum) from nutzerhistorie")).toDateTime();
    // With a newest row from March 2026 this gives 1 January 2025; an empty table falls back to
    // 2025.
    jahresanfang = QDate(neueste.isValid() ? neueste.date().year() - 1 : 2025, 1, 1);
    // A run that ended early leaves its copy behind in a lasting database, and the create would
    // then fail.
    v.ausfuehren(QStringLiteral("drop table if exists sicherung_historie"));
    v.ausfuehren(QStringLiteral("create table sicherung_historie as select * from nutzerhistorie where datum >= ? and datum < ?"),
                 {Tagesgrenze(v, QStringLiteral("nutzerhistorie"), QStringLiteral("datum"), jahresanfang),
                  Tagesgrenze(v, QStringLiteral("nutzerhistorie"), QStringLiteral("datum"), jahresanfang.addYears(1))});
    QTextStream(stdout) << "Jahr " << jahresanfang.year() << ": "
                        << v.einzelwert(QStringLiteral("select count(*) from sicherung_historie")).toLongLong()
                        << " von " << v.einzelwert(QStringLiteral("select count(*) from nutzerhistorie")).toLongLong()
                        << " Zeilen\n";
    benchmark::RegisterBenchmark("Zeitraumloeschen", BM_Zeitraumloeschen)->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DeleteDirekt", BM_DeleteDirekt)->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // in MB of 1,000,000 bytes
    QTextStream(stdout) << "Spitzenspeicher: " << QString::number(Benchspitzenspeicher() * 1048576 / 1e6, 'f', 1)
                        << " MB\n";
    // The last iteration leaves the year deleted, so the rows must return before their only copy
    // is dropped.
    zurueckstellen();
    v.ausfuehren(QStringLiteral("drop table sicherung_historie"));
    return 0;
}
