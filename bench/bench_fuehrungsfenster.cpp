// The booking window on a large database, offscreen: opening a tour until
// the window stands, the type-ahead address search with one and three
// letters against its statement's first page run bare through QtSql, and the guide
// tests for every guide of one day from the rows read once against the tests
// guide by guide; in the open window, a step of its tour cursor to the next
// or previous tour and a save of the tour (one field changed and posted), with
// the statements each runs, to show that neither grows with the tour table.
// See bench/README.md.
//
// VELMOR_BENCH_NUR_SCHRITTE=1 runs only the steps and saves (for runs on a
// full and a half office taking turns).

#include "Benchdatenbank.h"
#include "common/Meldungen.h"
#include "common/Uhr.h"
#include "controls/Searchedit.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Tabelle.h"
#include "data/Tools.h"
#include "resources/Guidepruefungen.h"
#include "tours/Fuehrungsverwaltung.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

namespace {

QTextStream &aus()
{
    static QTextStream strom(stdout);
    return strom;
}

// Shows each window and leaves it at once, without its close step, so the
// tours stay as they are; `messen`, when set, runs in the shown window first.
class Nurzeigen final : public Meldungen::Antwortgeber
{
public:
    std::function<void()> messen;

    void meldung(Meldungen::Art, const QString &, const QString &) override {}
    bool frage(const QString &, const QString &) override { return false; }
    int auswahl(const QString &, const QString &, const QStringList &) override { return 1; }
    int zeigeModal(QDialog &fenster) override
    {
        fenster.show();
        QCoreApplication::processEvents();
        if (messen)
            messen();
        fenster.hide();
        return QDialog::Rejected;
    }
    QString dateiOeffnen(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString dateiSpeichern(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool oeffneUrl(const QUrl &) override { return true; }
    int starteProgramm(const QString &, const QStringList &, bool) override { return -1; }
};

QVector<int> s_touren;
QVector<int> s_guides;
QDate s_tag;

void BM_Oeffnen(benchmark::State &state)
{
    for (auto _ : state) {
        for (int tour : std::as_const(s_touren))
            benchmark::DoNotOptimize(Fuehrungsfensteroeffnen(tour).geoeffnet);
    }
    state.counters["Fuehrungen"] = double(s_touren.size());
}

void tippen(TSearchEdit &edit, const QString &vorher, QChar taste)
{
    edit.setText(vorher);
    QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(taste));
    QCoreApplication::sendEvent(&edit, &druck);
}

void BM_Tippsuche(benchmark::State &state)
{
    QWidget eltern;
    TSearchEdit edit(&eltern);
    edit.Table = datenbank->Gruppen2;
    const QString text = state.range(0) == 1 ? QString() : QStringLiteral("me");
    for (auto _ : state) {
        tippen(edit, text, QLatin1Char(state.range(0) == 1 ? 'm' : 'y'));
        benchmark::DoNotOptimize(edit.eintraege(25).size());
    }
}

// The edit's statement, its first page, through QtSql.
void BM_Tippsuche_direkt(benchmark::State &state)
{
    const QString muster = state.range(0) == 1 ? QStringLiteral("M%") : QStringLiteral("mey%");
    const QString sql = Tippsuchanweisung(datenbank->Connection.dialekt(), 30, 0);
    for (auto _ : state) {
        QSqlQuery q(datenbank->Connection.datenbank());
        q.setForwardOnly(true);
        q.prepare(sql);
        q.addBindValue(muster);
        q.addBindValue(muster);
        q.exec();
        int n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

void BM_Guidetests_Vorrat(benchmark::State &state)
{
    const QDateTime von(s_tag, QTime(0, 0));
    for (auto _ : state) {
        const Guidepruefvorrat vorrat(von, von);
        int frei = 0;
        for (int guide : std::as_const(s_guides))
            frei += vorrat.verfuegbar(guide, von, von) && vorrat.abwesenheitsfrei(guide, von, von);
        benchmark::DoNotOptimize(frei);
    }
    state.counters["Guides"] = double(s_guides.size());
}

void BM_Guidetests_einzeln(benchmark::State &state)
{
    const QDateTime von(s_tag, QTime(0, 0));
    for (auto _ : state) {
        int frei = 0;
        for (int guide : std::as_const(s_guides))
            frei += Guideverfuegbarkeitpruefen(guide, von, von) && Guideabwesenheitsfreipruefen(guide, von, von);
        benchmark::DoNotOptimize(frei);
    }
    state.counters["Guides"] = double(s_guides.size());
}

// Steps and saves in the booking window standing on the tour in the middle of
// the table: each round 50 steps of the tour cursor (forward in even rounds,
// back in odd ones, so the cursor stays in the middle) and 20 saves of the tour
// it stands on, each changing its arrival text; medians per step and per save,
// and the statements each ran. The text is put back afterwards.
void schritteUndSpeichern(Nurzeigen &antworten, int tour, int runden)
{
    antworten.messen = [runden] {
        Tabelle *f = datenbank->Fuehrungen;
        Verbindung &v = datenbank->Connection;
        const QVariant anreise = f->value(QStringLiteral("anreise"));
        const int schritte = 50, speicherungen = 20;
        QList<double> schrittzeiten, speicherzeiten;
        qint64 schrittanweisungen = 0, speicheranweisungen = 0;
        for (int r = 0; r < runden; ++r) {
            qint64 vorher = v.anweisungen();
            schrittzeiten << Benchsekunden([&] {
                for (int i = 0; i < schritte; ++i)
                    r % 2 == 0 ? f->next() : f->prior();
            }) * 1000 / schritte;
            schrittanweisungen += v.anweisungen() - vorher;
            vorher = v.anweisungen();
            speicherzeiten << Benchsekunden([&] {
                for (int i = 0; i < speicherungen; ++i) {
                    f->edit();
                    f->setValue(QStringLiteral("anreise"), i % 2 == 0 ? QStringLiteral("Bus") : QStringLiteral("Bahn"));
                    if (!Datensatzspeichern(f))
                        Benchabbruch(QStringLiteral("Die Führung wurde nicht gespeichert."));
                }
            }) * 1000 / speicherungen;
            speicheranweisungen += v.anweisungen() - vorher;
            f->edit();
            f->setValue(QStringLiteral("anreise"), anreise);
            Datensatzspeichern(f);
        }
        aus() << "Buchungsfenster, " << runden << " Runden, Median: Schritt " << QString::number(Benchmedian(schrittzeiten), 'f', 3)
              << " ms (" << QString::number(double(schrittanweisungen) / (runden * schritte), 'f', 2)
              << " Anweisungen), Speichern " << QString::number(Benchmedian(speicherzeiten), 'f', 3) << " ms ("
              << QString::number(double(speicheranweisungen) / (runden * speicherungen), 'f', 2) << " Anweisungen)"
              << Qt::endl;
    };
    Fuehrungsfensteroeffnen(tour);
    antworten.messen = nullptr;
}

void planZeigen(const QString &muster)
{
    const bool mysql = datenbank->Connection.dialekt().istMySQL();
    QSqlQuery q(datenbank->Connection.datenbank());
    q.prepare((mysql ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN "))
              + Tippsuchanweisung(datenbank->Connection.dialekt(), 30, 0));
    q.addBindValue(muster);
    q.addBindValue(muster);
    if (!q.exec())
        Benchabbruch(q.lastError().text());
    aus() << "Abfrageplan der Tippsuche \"" << muster << "\":" << Qt::endl;
    while (q.next()) {
        QStringList zeile;
        for (int i = 0; i < q.record().count(); ++i)
            zeile << q.value(i).toString();
        aus() << "  " << zeile.join(QStringLiteral(" | ")) << Qt::endl;
    }
    aus() << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    Zeitzonevorbereiten();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir ordner;
    const Verbindungsdaten daten = Benchdatenbank(ordner, 5000);
    const auto modul = Benchanmelden(daten, [](TKonfig &k) { k.benutzerfuehrungenschreiben = true; });
    Nurzeigen antworten;
    Meldungen::setzeAntwortgeber(&antworten);

    // 20 tours spread over the table, the guides, and the day in the middle of the tours.
    Verbindung &v = modul->Connection;
    const qint64 anzahl = v.einzelwert(QStringLiteral("select count(*) from fuehrungen")).toLongLong();
    for (int i = 0; i < 20; ++i) {
        const QVariant k = v.einzelwert(QStringLiteral("select zaehler from fuehrungen order by zaehler")
                                        + v.dialekt().begrenzung(1, anzahl * i / 20));
        if (k.isValid())
            s_touren << k.toInt();
    }
    QSqlQuery g = v.ausfuehren(QStringLiteral("select zaehler from guides order by zaehler"));
    while (g.next())
        s_guides << g.value(0).toInt();
    const QDateTime erste = ZeitpunktAusWert(v.einzelwert(QStringLiteral("select min(von) from fuehrungen")));
    const QDateTime letzte = ZeitpunktAusWert(v.einzelwert(QStringLiteral("select max(von) from fuehrungen")));
    s_tag = erste.date().addDays(erste.date().daysTo(letzte.date()) / 2);
    aus() << (v.dialekt().istMySQL() ? "MariaDB" : "SQLite") << ", " << daten.datenbank << ": " << anzahl
          << " Führungen, " << v.einzelwert(QStringLiteral("select count(*) from gruppen")).toLongLong()
          << " Adressen, " << s_guides.size() << " Guides" << Qt::endl
          << Qt::endl;
    schritteUndSpeichern(antworten, s_touren.value(10), 9);
    if (qEnvironmentVariableIntValue("VELMOR_BENCH_NUR_SCHRITTE") == 1) {
        Meldungen::setzeAntwortgeber(nullptr);
        return 0;
    }
    planZeigen(QStringLiteral("M%"));
    planZeigen(QStringLiteral("mey%"));
    aus().flush();

    benchmark::RegisterBenchmark("Oeffnen_20_Fuehrungen", BM_Oeffnen)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("Tippsuche", BM_Tippsuche)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Tippsuche_direkt", BM_Tippsuche_direkt)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Guidetests_Vorrat", BM_Guidetests_Vorrat)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Guidetests_einzeln", BM_Guidetests_einzeln)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Meldungen::setzeAntwortgeber(nullptr);
    return 0;
}
