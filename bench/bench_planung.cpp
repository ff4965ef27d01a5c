// The tour planning board on a large database: loading one day (with and
// without "Themen ohne Buchungen ausblenden") until the board is painted into
// an image, against floors measured in the same run: the day's statement
// read whole through bare QtSql, the planner painting the same columns and
// items built in memory, and a plain QPainter drawing the same grid and items
// (gradient, caption bar, the item's text through QTextDocument). Also the statements one load runs (with and
// without the absence column) and the peak memory. See bench/README.md.

#include "Benchdatenbank.h"
#include "common/Uhr.h"
#include "controls/Planer.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "tours/TPlanung.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <map>
#include <set>

namespace {

QTextStream &aus()
{
    static QTextStream strom(stdout);
    return strom;
}

// As a change of day loads: the columns first only when they depend on the day.
void laden(TPlanung &b, const QDate &tag)
{
    if (b.ThemenOhneBuchungen->isChecked())
        b.spaltenaufbauen();
    b.fuehrungenanzeigen(tag);
    benchmark::DoNotOptimize(b.Plan->alsBild());
}

class Verhaeltnisbericht : public benchmark::ConsoleReporter
{
public:
    Verhaeltnisbericht() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &laeufe) override
    {
        ConsoleReporter::ReportRuns(laeufe);
        // The median of repeated runs (--benchmark_repetitions), else the one run.
        for (const Run &lauf : laeufe) {
            const std::string &name = lauf.run_name.function_name;
            if (lauf.run_type == Run::RT_Aggregate && lauf.aggregate_name == "median") {
                m_zeiten[name] = lauf.GetAdjustedRealTime();
                m_median.insert(name);
            } else if (lauf.run_type == Run::RT_Iteration && !m_median.count(name)) {
                m_zeiten[name] = lauf.GetAdjustedRealTime();
            }
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double boden = m_zeiten["Boden_Tagesabfrage"] + m_zeiten["Boden_Planer_zeichnen"];
        const double schlicht = m_zeiten["Boden_Tagesabfrage"] + m_zeiten["Boden_QPainter_schlicht"];
        std::printf("\nBoden (Abfrage + Zeichnen): %.2f ms, Abfrage + schlichtes Zeichnen: %.2f ms\n", boden,
                    schlicht);
        for (const char *name : {"Planung_alle_Themen", "Planung_Themen_ohne_Buchungen_ausblenden"})
            std::printf("%-42s %8.2f ms  %5.2fx Boden  %5.2fx schlicht\n", name, m_zeiten[name],
                        m_zeiten[name] / boden, m_zeiten[name] / schlicht);
    }

private:
    std::map<std::string, double> m_zeiten;
    std::set<std::string> m_median;
};

} // namespace

int main(int argc, char *argv[])
{
    Zeitzonevorbereiten();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir ordner;
    const Verbindungsdaten daten = Benchdatenbank(ordner, 5000);
    const auto modul = Benchanmelden(daten, [](TKonfig &k) {
        k.fuehrungsbeginn = 7;
        k.fuehrungsende = 20;
        k.themenzeit = QTime(0, 30);
        k.FuehrungsPlanungFarbverlauf = true;
        k.benutzerfuehrungenschreiben = true;
        // a user without origins of their own: no origin is ticked, all count
        // (VELMOR_BENCH_NUTZER names another, whose origins are then ticked)
        k.Benutzernr = qEnvironmentVariableIntValue("VELMOR_BENCH_NUTZER");
        if (k.Benutzernr == 0)
            k.Benutzernr = -1;
    });
    Verbindung &v = modul->Connection;
    const QDate tag = Benchmesstag(v);
    if (!tag.isValid())
        Benchabbruch(QStringLiteral("Die Datenbank enthält keine Führungen."));

    TPlanung board;
    board.resize(1600, 1000);
    board.setTag(tag);

    // statements of one load, with and without the absence column
    auto anweisungen = [&](bool abwesenheiten) {
        board.CheckBox5->setChecked(abwesenheiten);
        const qint64 vorher = v.anweisungen();
        laden(board, tag);
        return v.anweisungen() - vorher;
    };
    board.spaltenaufbauen();
    const qint64 ohneAbwesenheit = anweisungen(false);
    const qint64 mitAbwesenheit = anweisungen(true);
    const qint64 guides = v.einzelwert(QStringLiteral("select count(*) from guides")).toLongLong();
    board.CheckBox5->setChecked(false);
    board.spaltenaufbauen();
    laden(board, tag);
    const QList<Planereintrag> eintraege = board.Plan->eintraege();
    aus() << (v.dialekt().istMySQL() ? "MariaDB" : "SQLite") << ", " << daten.datenbank << ": Tag "
          << tag.toString(QStringLiteral("dd.MM.yyyy")) << ", " << eintraege.size() << " Einträge in "
          << board.Plan->positionen() << " Spalten" << Qt::endl
          << "Anweisungen je Tag: " << ohneAbwesenheit << ", mit Abwesenheitsspalte über " << guides
          << " Guides: " << mitAbwesenheit << Qt::endl
          << Qt::endl;

    // the day's statement as the board runs it, and how the database runs it
    const Listenabfrage abfrage = modul->SQLFuehrungen->listenabfrage();
    aus().flush();
    Benchabfrageplanzeigen(v, abfrage, QStringLiteral("Abfrageplan des Tages"));
    benchmark::RegisterBenchmark("Boden_Tagesabfrage", [&](benchmark::State &state) {
        for (auto _ : state)
            Benchbarelesen(v, abfrage);
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Boden_Planer_zeichnen", [&](benchmark::State &state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(Benchplanerbild(*board.Plan, eintraege));
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    const QSize bildgroesse = board.Plan->alsBild().size();
    benchmark::RegisterBenchmark("Boden_QPainter_schlicht", [&](benchmark::State &state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(Benchschlichtesplanerbild(*board.Plan, eintraege, bildgroesse));
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Planung_alle_Themen", [&](benchmark::State &state) {
        board.ThemenOhneBuchungen->setChecked(false);
        board.spaltenaufbauen();
        for (auto _ : state)
            laden(board, tag);
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Planung_Themen_ohne_Buchungen_ausblenden", [&](benchmark::State &state) {
        board.ThemenOhneBuchungen->setChecked(true);
        for (auto _ : state)
            laden(board, tag);
    })->Unit(benchmark::kMillisecond)->UseRealTime();

    Verhaeltnisbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    benchmark::Shutdown();
    // in MB of 1,000,000 bytes
    std::printf("Spitzenspeicher: %.1f MB\n", Benchspitzenspeicher() * 1048576 / 1e6);
    return 0;
}
