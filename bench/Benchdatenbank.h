#pragma once
// The database a benchmark runs on, from the environment:
// VELMOR_BENCH_ENGINE sqlite (default) or mysql, VELMOR_BENCH_DATABASE the
// SQLite file or MariaDB database made by `velmor-setup --large`,
// VELMOR_BENCH_SERVER host:port, VELMOR_BENCH_USER, VELMOR_BENCH_PASSWORD.
// Without a database, a temporary SQLite file with the given number of
// generated tours (and a few of everything else) stands in for a trial run.

#include "data/Verbindung.h"

#include <QElapsedTimer>
#include <QList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class TDatenbank;
struct TKonfig;
struct Listenabfrage;
struct Planereintrag;
class Planer;
class QImage;

[[noreturn]] void Benchabbruch(const QString &text);
Verbindungsdaten Benchdatenbank(const QTemporaryDir &ordner, int fuehrungen);

// Logs in to `daten` as the program does: the settings back to their defaults
// and pointed at the database, `einstellen` for a benchmark's own settings,
// then the data module. Stops the run when it cannot connect.
std::unique_ptr<TDatenbank> Benchanmelden(const Verbindungsdaten &daten,
                                          const std::function<void(TKonfig &)> &einstellen = {});

// Peak resident memory (VmHWM) since the last reset, in MB (1,048,576 bytes);
// -1 where it cannot be read.
double Benchspitzenspeicher();
// Returns freed memory to the system first, so that a step's peak does not
// include what earlier steps left in the allocator.
void Benchspitzezuruecksetzen();

// The floor of a list: its statement run bare through QtSql, every column of every row read.
void Benchbarelesen(Verbindung &verbindung, const Listenabfrage &abfrage);
// Prints how the database runs the statement (EXPLAIN or EXPLAIN QUERY PLAN) under the title.
void Benchabfrageplanzeigen(Verbindung &verbindung, const Listenabfrage &abfrage, const QString &titel);

// The painting floor of a board: a new planner with the board's size, rows,
// positions and captions, given the items built in memory, painted into an image.
QImage Benchplanerbild(const Planer &vorlage, const QList<Planereintrag> &eintraege);

// The number of alternating runs: VELMOR_BENCH_LAEUFE, default 15, at least 3.
int Benchlaeufe();
// The median of the figures (0 for none).
double Benchmedian(QList<double> werte);

struct Benchmessung
{
    double sekunden;
    double speicher;
};

// Time and peak memory of one step, the peak reset before it.
template<typename F>
Benchmessung Benchmessen(F &&lauf)
{
    Benchspitzezuruecksetzen();
    QElapsedTimer uhr;
    uhr.start();
    lauf();
    return {uhr.nsecsElapsed() / 1e9, Benchspitzenspeicher()};
}
