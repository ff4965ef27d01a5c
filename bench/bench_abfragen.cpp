// Time to the first rows of the query builders on a large database, each
// against the same statement run directly through QtSql (the floor), and
// the query plan of the month list. See bench/README.md.

#include "Benchdatenbank.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "setup/Grossdaten.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <map>

namespace {

// Hands out one stream over stdout, built on the first call and shared from then on. It buffers
// separately from printf and the reporter's own output, so its text has to be flushed before those
// write, or the lines would come out in the wrong order.
QTextStream &aus()
{
    static QTextStream strom(stdout);
    return strom;
}

// The statement a query runs for its first page, with its bound values.
struct Anweisung
{
    QString sql;
    QVariantList werte;
};

// Reads whatever statement the query holds at this moment, so the builder must have run first. The
// result owns its text and values and stays the same when a later builder call refills the same
// query.
Anweisung ersteSeite(Abfrage *abfrage)
{
    const Listenabfrage l = abfrage->listenabfrage();
    return {l.sql + datenbank->Connection.dialekt().begrenzung(200, 0), l.werte};
}

// Prepares, binds and executes in one go, so a caller that times this call measures all three. The
// returned query stands before its first row; next() has to be called before any value is read.
QSqlQuery direkt(const Anweisung &a)
{
    QSqlQuery q(datenbank->Connection.datenbank());
    // Has to be set before prepare. It spares the driver from keeping rows for going back, which
    // suits the callers here, as they move with next() alone.
    q.setForwardOnly(true);
    if (!q.prepare(a.sql))
        Benchabbruch(q.lastError().text());
    // Binding is by position: the order of the values must match the order of the placeholders in
    // the statement.
    for (const QVariant &w : a.werte)
        q.addBindValue(datenbank->Connection.dialekt().bindewert(w));
    if (!q.exec())
        Benchabbruch(q.lastError().text());
    return q;
}

// Runs the first-page statement with the database's own explain prefix and the same bound values.
// The headings are taken from the result, because the two databases return different plan columns.
void planZeigen(const QString &titel, Abfrage *abfrage)
{
    const bool mysql = datenbank->Connection.dialekt().istMySQL();
    Anweisung a = ersteSeite(abfrage);
    a.sql = (mysql ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + a.sql;
    QSqlQuery q = direkt(a);
    aus() << "Abfrageplan " << titel << ":" << Qt::endl;
    const QSqlRecord satz = q.record();
    QStringList kopf;
    for (int i = 0; i < satz.count(); ++i)
        kopf << satz.fieldName(i);
    aus() << "  " << kopf.join(QStringLiteral(" | ")) << Qt::endl;
    while (q.next()) {
        QStringList zeile;
        for (int i = 0; i < satz.count(); ++i)
            zeile << q.value(i).toString();
        aus() << "  " << zeile.join(QStringLiteral(" | ")) << Qt::endl;
    }
    aus() << Qt::endl;
}

// One measured list: the builder call, and the statement it produced.
struct Fall
{
    // Prefix of the three benchmark names and the key by which the report brings them together
    // again, so it must be unique among the cases.
    QString name;
    std::function<void()> bauen;
    // Not owned here. Several cases point to the same query, so its content belongs to whichever
    // case was built last.
    Abfrage *abfrage;
};

// Builds the case once to get its row count and statement, then registers three benchmarks that
// run only later, from main. The statement must be taken here, since the next case may refill the
// same query; the lambdas hold copies because they outlive this call.
void registrieren(const Fall &fall)
{
    fall.bauen();
    const qint64 zeilen = fall.abfrage->recordCount();
    const Anweisung anweisung = ersteSeite(fall.abfrage);
    aus() << fall.name << ": " << zeilen << " Zeilen" << Qt::endl;
    const std::string name = fall.name.toStdString();
    // Wall-clock time is used because the work of a database server does not show up in this
    // process's CPU time.
    benchmark::RegisterBenchmark((name + "/Baustein").c_str(), [fall](benchmark::State &state) {
        for (auto _ : state) {
            fall.bauen();
            benchmark::DoNotOptimize(fall.abfrage->value(QStringLiteral("zaehler")));
        }
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    // The floor: the same statement, the first row only ...
    benchmark::RegisterBenchmark((name + "/Boden_erste_Zeile").c_str(), [anweisung](benchmark::State &state) {
        for (auto _ : state) {
            QSqlQuery q = direkt(anweisung);
            q.next();
            benchmark::DoNotOptimize(q.value(0));
        }
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    // ... and the whole first page, every value read, as the dataset reads it.
    benchmark::RegisterBenchmark((name + "/Boden_erste_Seite").c_str(), [anweisung](benchmark::State &state) {
        for (auto _ : state) {
            QSqlQuery q = direkt(anweisung);
            const int spalten = q.record().count();
            while (q.next())
                for (int i = 0; i < spalten; ++i)
                    benchmark::DoNotOptimize(q.value(i));
        }
    })->Unit(benchmark::kMillisecond)->UseRealTime();
}

// The console table, followed by each builder's time over its floors.
class Verhaeltnisbericht : public benchmark::ConsoleReporter
{
public:
    Verhaeltnisbericht() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &laeufe) override
    {
        ConsoleReporter::ReportRuns(laeufe);
        // With repetitions the median counts, otherwise the single run.
        for (const Run &lauf : laeufe) {
            const bool median = lauf.run_type == Run::RT_Aggregate && lauf.aggregate_name == "median";
            // With repetitions the single runs are skipped and only the median is stored. The key
            // is the plain registered name, such as "Fuehrungen_Monat/Baustein", without the
            // suffixes the console table adds.
            if (median || (lauf.run_type == Run::RT_Iteration && lauf.repetitions <= 1))
                m_zeiten[lauf.run_name.function_name] = lauf.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-28s %12s %18s %18s\n", "Liste", "Baustein ms", "/ Boden 1. Zeile", "/ Boden 1. Seite");
        for (const auto &[name, zeit] : m_zeiten) {
            // Only builder entries start a row; the floors are looked up from them.
            // "Fuehrungen_Monat/Baustein" is cut at 16 to "Fuehrungen_Monat". A builder at 30 ms
            // over a floor of 20 ms prints 1.50x.
            const auto schnitt = name.rfind("/Baustein");
            if (schnitt == std::string::npos)
                continue;
            const std::string liste = name.substr(0, schnitt);
            const double zeile = m_zeiten[liste + "/Boden_erste_Zeile"];
            const double seite = m_zeiten[liste + "/Boden_erste_Seite"];
            std::printf("%-28s %12.2f %17.2fx %17.2fx\n", liste.c_str(), zeit, zeit / zeile, zeit / seite);
        }
    }

private:
    std::map<std::string, double> m_zeiten;
};

// Both days are passed as midnight. Everything but the period and the search text is fixed, so the
// tour cases differ in nothing else.
void fuehrungen(const QDate &von, const QDate &bis, const QString &suche)
{
    datenbank->Fuehrungenanzeigen(QDateTime(von, QTime(0, 0)), QDateTime(bis, QTime(0, 0)), QStringLiteral("von"),
                                  false, false, false, {}, {}, {}, false, {}, {}, {}, {}, false, -1, false, false,
                                  false, {}, {}, suche, true, {}, false, 0, {});
}

// The two address cases share the search text and differ only in nurName.
void adressen(const QString &suche, bool nurName)
{
    datenbank->SQLGruppenausfuehren(false, false, QStringLiteral("name"), true, {}, {}, {}, {}, {}, false, {}, suche,
                                    false, {}, {}, {}, false, false, false, {}, false, false, nurName);
}

} // namespace

int main(int argc, char *argv[])
{
    Zeitzonevorbereiten();   // as the program does at start
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    // Declared before the login so that it is destroyed after it; its destructor removes the
    // directory.
    QTemporaryDir ordner;
    const Verbindungsdaten daten = Benchdatenbank(ordner, 5000);
    const QString name = daten.datenbank;
    const auto modul = Benchanmelden(daten);

    // The month and year in the middle of the tours.
    const QDateTime erste = ZeitpunktAusWert(modul->Connection.einzelwert(QStringLiteral("select min(von) from fuehrungen")));
    const QDateTime letzte = ZeitpunktAusWert(modul->Connection.einzelwert(QStringLiteral("select max(von) from fuehrungen")));
    // min() over no rows gives null and so an invalid time. Checking the first is enough, as min
    // and max are null together.
    if (!erste.isValid())
        Benchabbruch(QStringLiteral("Die Datenbank enthält keine Führungen."));
    // Tours from 1 January 2020 to 31 December 2023 span 1460 days; half of that, 730, leads to 31
    // December 2021, so the month starts on 1 December 2021 and the year on 1 January 2021.
    const QDate mitte = erste.date().addDays(erste.date().daysTo(letzte.date()) / 2);
    const QDate monat(mitte.year(), mitte.month(), 1);
    const QDate jahr(mitte.year(), 1, 1);
    const QString suche = qEnvironmentVariable("VELMOR_BENCH_SUCHE", QStringLiteral("meyer"));
    aus() << (modul->Connection.dialekt().istMySQL() ? "MariaDB" : "SQLite") << ", " << name << ": "
          << modul->Connection.einzelwert(QStringLiteral("select count(*) from fuehrungen")).toLongLong()
          << " Führungen, " << modul->Connection.einzelwert(QStringLiteral("select count(*) from gruppen")).toLongLong()
          << " Adressen; Monat " << monat.toString(QStringLiteral("MM.yyyy")) << ", Suchtext \"" << suche << "\""
          << Qt::endl
          << Qt::endl;

    // The periods end on their last day: from 1 February 2024, a month on and a day back is 29
    // February.
    const QList<Fall> faelle{
        {QStringLiteral("Fuehrungen_Monat"), [=] { fuehrungen(monat, monat.addMonths(1).addDays(-1), {}); },
         modul->SQLFuehrungen},
        {QStringLiteral("Fuehrungen_Jahr"), [=] { fuehrungen(jahr, jahr.addYears(1).addDays(-1), {}); },
         modul->SQLFuehrungen},
        {QStringLiteral("Fuehrungen_Jahr_Suchtext"), [=] { fuehrungen(jahr, jahr.addYears(1).addDays(-1), suche); },
         modul->SQLFuehrungen},
        {QStringLiteral("Gruppen_Suchtext"), [=] { adressen(suche, false); }, modul->SQLGruppen},
        {QStringLiteral("Gruppen_Namensuche"), [=] { adressen(suche, true); }, modul->SQLGruppen},
    };
    for (const Fall &fall : faelle)
        registrieren(fall);
    aus() << Qt::endl;

    // Registering left the year search in the shared tour query, so the month list is built again
    // before its plan is shown.
    faelle.first().bauen();
    planZeigen(QStringLiteral("der Monatsliste"), modul->SQLFuehrungen);
    aus().flush();

    Verhaeltnisbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    benchmark::Shutdown();
    return 0;
}
