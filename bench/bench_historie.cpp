// The change history viewer on a large office: the booking window's opener
// (a tour with its address, all dates) to its first rows against the bare
// first page; the grouped views against one page of the bare grouped statement
// (alternated runs, before the others); "angezeigte löschen" of the pair's rows
// against a bare DELETE in one transaction. The tour with the highest key and
// its address get 20,000 more rows (untimed, deterministic; put back before
// every delete). See bench/README.md.

#include "Benchdatenbank.h"
#include "addresses/Nutzerhistorienliste.h"
#include "addresses/Nutzerhistorienregeln.h"
#include "common/Meldungen.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

const QString kMarke = QStringLiteral("BENCH-HISTORIE");
constexpr int kZusatz = 20000;
QString tour, adresse;

Bedingungen paar()
{
    return datenbank->Nutzerhistoriebedingungen({}, {}, QStringLiteral("fuehrungen"), tour, QStringLiteral("gruppen"),
                                                adresse, {}, true);
}

// The pair's 20,000 extra rows, half the tour's, half its address's, a minute apart.
void zusatzzeilenanlegen()
{
    Verbindung &v = datenbank->Connection;
    v.ausfuehren(QStringLiteral("delete from nutzerhistorie where pcname = ?"), {kMarke});
    const QDateTime anfang(QDate(2026, 1, 5), QTime(8, 0));
    const QStringList felder{QStringLiteral("preis"), QStringLiteral("teilnehmerzahl"), QStringLiteral("name")};
    const QStringList nutzer{QStringLiteral("anna"), QStringLiteral("bert"), QStringLiteral("carl")};
    v.transaktionBeginnen();
    for (int block = 0; block < kZusatz; block += 500) {
        QStringList zeilen;
        QVariantList werte;
        for (int i = block; i < block + 500; ++i) {
            zeilen << QStringLiteral("(?, ?, 'Datensatz geändert', ?, ?, ?, ?, '1', '2')");
            werte << nutzer.at(i % 3) << anfang.addSecs(60LL * i) << (i % 2 ? adresse : tour)
                  << (i % 2 ? QStringLiteral("gruppen") : QStringLiteral("fuehrungen")) << kMarke << felder.at(i % 3);
        }
        v.ausfuehren(QStringLiteral("insert into nutzerhistorie (nutzer, datum, vorgang, datensatzzaehler, "
                                    "tabellenname, pcname, feldname, feldwert, neuerfeldwert) values ")
                         + zeilen.join(u','),
                     werte);
    }
    v.transaktionAbschliessen();
    v.ausfuehren(QStringLiteral("drop table if exists sicherung_historie"));
    const Bedingungen b = paar();
    v.ausfuehren(QStringLiteral("create table sicherung_historie as select * from nutzerhistorie where ") + b.sql(),
                 b.werte());
}

void zurueckstellen()
{
    Verbindung &v = datenbank->Connection;
    const Bedingungen b = paar();
    if (v.einzelwert(QStringLiteral("select count(*) from nutzerhistorie where ") + b.sql(), b.werte()).toLongLong()
        != v.einzelwert(QStringLiteral("select count(*) from sicherung_historie")).toLongLong()) {
        v.ausfuehren(QStringLiteral("delete from nutzerhistorie where ") + b.sql(), b.werte());
        v.ausfuehren(QStringLiteral("insert into nutzerhistorie select * from sicherung_historie"));
    }
}

// The first rows the grid shows. Every measurement starts on the pair's full
// rows (the deletes leave them gone; the order of the runs is shuffled).
void ersteZeilen(const TTMSDBBrixelGrid &grid)
{
    const QAbstractItemModel *m = grid.model();
    for (int z = 0; z < std::min(m->rowCount(), 40); ++z)
        for (int s = 0; s < m->columnCount(); ++s)
            benchmark::DoNotOptimize(m->data(m->index(z, s)));
}

void BM_Oeffner(benchmark::State &state)
{
    zurueckstellen();
    for (auto _ : state) {
        TNutzerhistorienliste f;
        f.Tabelle = QStringLiteral("fuehrungen");
        f.Datensatz = tour;
        f.Tabelle2 = QStringLiteral("gruppen");
        f.Datensatz2 = adresse;
        f.keinDatum = true;
        f.sqlausfuehren(QDateTime::currentDateTime(), QDateTime::currentDateTime());
        ersteZeilen(*f.Grid);
    }
}

// 1: on MariaDB kept off the date index, as the window's statement is.
void BM_ErsteSeiteDirekt(benchmark::State &state)
{
    zurueckstellen();
    const Bedingungen b = paar();
    const QString von = state.range(0) && datenbank->Connection.dialekt().istMySQL()
                            ? QStringLiteral("nutzerhistorie ignore index (ix_nutzerhistorie_datum)")
                            : QStringLiteral("nutzerhistorie");
    for (auto _ : state)
        Benchbarelesen(datenbank->Connection,
                       {QStringLiteral("select * from ") + von + QStringLiteral(" where ") + b.sql()
                            + QStringLiteral(" order by datum, zaehler limit 100"),
                        b.werte()});
}

const QStringList kGruppen{QStringLiteral("nutzer"), QStringLiteral("feldname"), QStringLiteral("datum")};

// The grouped views against their floor in alternated runs. The window shows
// the pair with the field chosen, and before every run (of either side) the
// grouping is off again, untimed (the window runs its plain view then); the
// timed step ticks "Gruppierung", which runs the grouped view, and reads the
// grid's first rows. The floor: the groups with their counts and shares in the
// view's order, one page (100 groups) read, as the window's grid reads its
// first page; the shares still need every group counted.
void gruppiertvergleichen()
{
    zurueckstellen();
    const Bedingungen b = paar();
    for (const QString &g : kGruppen) {
        TNutzerhistorienliste f;
        f.Tabelle = QStringLiteral("fuehrungen");
        f.Datensatz = tour;
        f.Tabelle2 = QStringLiteral("gruppen");
        f.Datensatz2 = adresse;
        f.keinDatum = true;
        f.sqlausfuehren({}, {});
        // by the field's name: the box shows German titles
        const int feld = f.Gruppierbox->findData(g);
        if (feld < 0)
            Benchabbruch(QStringLiteral("Nach \"%1\" kann die Historie nicht gruppiert werden.").arg(g));
        f.Gruppierbox->setCurrentIndex(feld);
        const Listenabfrage boden{QStringLiteral("select %1, count(*), count(*) * 100.0 / sum(count(*)) over () from "
                                                 "nutzerhistorie where ")
                                          .arg(g)
                                      + b.sql() + QStringLiteral(" group by %1 order by %1").arg(g)
                                      + datenbank->Connection.dialekt().begrenzung(100, 0),
                                  b.werte()};
        if (g == u"datum")
            Benchabfrageplanzeigen(datenbank->Connection, boden, QStringLiteral("Gruppiert nach datum, eine Seite"));
        Benchvergleichzeigen(
            QStringLiteral("gruppiert nach %1").arg(g), [&] { f.Gruppierung->setChecked(false); },
            [&] {
                f.Gruppierung->setChecked(true);
                ersteZeilen(*f.Grid);
                if (!f.groupby.contains(g))
                    Benchabbruch(QStringLiteral("Die Historie zeigt nicht nach \"%1\" gruppiert.").arg(g));
            },
            [&] { return Benchbarelesen(datenbank->Connection, boden); }, Benchlaeufe());
    }
}

void BM_Angezeigteloeschen(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        zurueckstellen();
        state.ResumeTiming();
        state.counters["zeilen"] = double(Angezeigtehistorieloeschen(QStringLiteral("fuehrungen"), paar()));
    }
}

void BM_DeleteDirekt(benchmark::State &state)
{
    const Bedingungen b = paar();
    for (auto _ : state) {
        state.PauseTiming();
        zurueckstellen();
        state.ResumeTiming();
        QSqlDatabase db = datenbank->Connection.datenbank();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("delete from nutzerhistorie where ") + b.sql());
        for (const QVariant &w : b.werte())
            q.addBindValue(datenbank->Connection.dialekt().bindewert(w));
        if (!q.exec())
            Benchabbruch(q.lastError().text());
        db.commit();
        state.counters["zeilen"] = double(q.numRowsAffected());
    }
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    const auto modul = Benchanmelden(Benchdatenbank(ordner, 20000), [](TKonfig &k) {
        k.superuser = true;
        k.benutzerfuehrungenschreiben = true;
    });
    Benchjaantwort ja;
    Meldungen::setzeAntwortgeber(&ja);
    Verbindung &v = datenbank->Connection;
    QSqlQuery t = v.ausfuehren(QStringLiteral("select zaehler, gruppennr from fuehrungen where gruppennr > 0 "
                                              "order by zaehler desc limit 1"));
    if (!t.next())
        Benchabbruch(QStringLiteral("Keine Führung mit Adresse."));
    tour = t.value(0).toString();
    adresse = t.value(1).toString();
    t.finish();
    zusatzzeilenanlegen();
    const Bedingungen b = paar();
    std::printf("Führung %s mit Adresse %s: %lld von %lld Zeilen\n", qPrintable(tour), qPrintable(adresse),
                v.einzelwert(QStringLiteral("select count(*) from nutzerhistorie where ") + b.sql(), b.werte())
                    .toLongLong(),
                v.einzelwert(QStringLiteral("select count(*) from nutzerhistorie")).toLongLong());
    Benchabfrageplanzeigen(v,
                           {QStringLiteral("select * from nutzerhistorie where ") + b.sql()
                                + QStringLiteral(" order by datum, zaehler"),
                            b.werte()},
                           QStringLiteral("Sicht der Führung mit Adresse"));
    Benchabfrageplanzeigen(v,
                           {QStringLiteral("select nutzer, count(*) from nutzerhistorie where ") + b.sql()
                                + QStringLiteral(" group by nutzer order by nutzer"),
                            b.werte()},
                           QStringLiteral("Gruppiert nach nutzer"));
    const auto ms = [](benchmark::internal::Benchmark *bm) { bm->Unit(benchmark::kMillisecond); };
    ms(benchmark::RegisterBenchmark("Oeffner", BM_Oeffner));
    ms(benchmark::RegisterBenchmark("ErsteSeiteDirekt", BM_ErsteSeiteDirekt)->DenseRange(0, 1));
    ms(benchmark::RegisterBenchmark("Angezeigteloeschen", BM_Angezeigteloeschen)->Iterations(3));
    ms(benchmark::RegisterBenchmark("DeleteDirekt", BM_DeleteDirekt)->Iterations(3));
    benchmark::Initialize(&argc, argv);
    gruppiertvergleichen();
    benchmark::RunSpecifiedBenchmarks();
    // in MB of 1,048,576 bytes, as VmHWM counts
    std::printf("Spitzenspeicher: %.1f MB\n", Benchspitzenspeicher());
    datenbank->SQLNutzerhistorie->close();
    zurueckstellen();
    v.ausfuehren(QStringLiteral("delete from nutzerhistorie where pcname = ?"), {kMarke});
    v.ausfuehren(QStringLiteral("drop table sicherung_historie"));
    Meldungen::setzeAntwortgeber(nullptr);
    return 0;
}
