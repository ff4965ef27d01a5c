#pragma once
// The database a benchmark runs on, from the environment:
// VELMOR_BENCH_ENGINE sqlite (default) or mysql, VELMOR_BENCH_DATABASE the
// SQLite file or MariaDB database made by `velmor-setup --large`,
// VELMOR_BENCH_SERVER host:port, VELMOR_BENCH_USER, VELMOR_BENCH_PASSWORD.
// Without a database, a temporary SQLite file with the given number of
// generated tours (and a few of everything else) stands in for a trial run.

#include "data/Verbindung.h"

#include <QDate>
#include <QSize>
#include <QVector>
#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <QHash>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>

#include <memory>

#include <QSqlQuery>

#include "common/Meldungen.h"

#include <functional>
#include <memory>

class TDatenbank;
struct TKonfig;
struct Listenabfrage;
struct Planereintrag;
class Planer;
class QFont;
class TTMSDBBrixelGrid;

[[noreturn]] void Benchabbruch(const QString &text);
Verbindungsdaten Benchdatenbank(const QTemporaryDir &ordner, int fuehrungen);

// The first day of the year in the middle of the tours' dates (halfway from the first tour to the
// last); stops the run when there are no tours.
QDate Benchmittleresjahr(Verbindung &verbindung);

// The day with the most tours, or VELMOR_BENCH_TAG (yyyy-MM-dd); invalid without tours.
QDate Benchmesstag(Verbindung &verbindung);

// Logs in to `daten` as the program does: the settings back to their defaults
// and pointed at the database, `einstellen` for a benchmark's own settings,
// then the data module. Stops the run when it cannot connect.
std::unique_ptr<TDatenbank> Benchanmelden(const Verbindungsdaten &daten,
                                          const std::function<void(TKonfig &)> &einstellen = {});

// The day with the most rows of `tabelle` starting on it (column `von`), or
// VELMOR_BENCH_TAG as yyyy-MM-dd; invalid when the table is empty.
QDate Benchbelegtestertag(Verbindung &verbindung, const QString &tabelle);
// The median of measured times (the upper one of an even count).
double Benchmedian(QList<double> werte);

// Peak resident memory (VmHWM) since the last reset, in MB (1,048,576 bytes);
// -1 where it cannot be read.
double Benchspitzenspeicher();
// Returns freed memory to the system first, so that a step's peak does not
// include what earlier steps left in the allocator.
void Benchspitzezuruecksetzen();

// The floor of a list: its statement run bare through QtSql, every column of every row read (with
// `spalten` only those columns, by name); the rows read.
qint64 Benchbarelesen(Verbindung &verbindung, const Listenabfrage &abfrage, const QStringList &spalten = {});
// The condition of a list statement with one top-level WHERE (and its ORDER BY after it), for a floor
// that reads the same rows with its own columns; stops the run on another statement.
QString Benchbedingung(const Listenabfrage &abfrage);
// Prints how the database runs the statement (EXPLAIN or EXPLAIN QUERY PLAN) under the title.
void Benchabfrageplanzeigen(Verbindung &verbindung, const Listenabfrage &abfrage, const QString &titel);

// The painting floor of a board: a new planner with the board's size, rows,
// positions, their widths, captions and head items, given the items built in
// memory, painted into an image.
QImage Benchplanerbild(const Planer &vorlage, const QList<Planereintrag> &eintraege);
// The same board drawn by hand with a plain QPainter into an image of the
// given size: the captions above the positions and the head items stacked
// below them, the columns' and rows' lines, each item as a gradient with a
// border, its caption bar and its text; the planner's own geometry (rows,
// positions, their widths, header height) places the rectangles.
// With `texte`, each item's text is laid out once and kept there for the next
// drawing (keyed by text and width), as the planner keeps its laid-out texts
// over redisplays; without, every text is laid out anew.
QImage Benchschlichtesplanerbild(const Planer &plan, const QList<Planereintrag> &eintraege, QSize groesse,
                                 QHash<QString, std::shared_ptr<QTextDocument>> *texte = nullptr);

// Where a grid's screen stands: the rows it shows, their height, and for each column shown its field,
// place and width. Only these numbers are taken from the window; a floor paints its own texts with them,
// into an image of the viewport's size made once with the screen and kept over paints, as the grid
// repaints into the backing store its window keeps (a new image at every paint would add the zeroed
// pages of 4-5 MB to the floor, some 15-18 ms under load after the benchmark's `malloc_trim`).
struct Benchbildschirm
{
    struct Spalte
    {
        QString feld;
        int x, breite;
        Qt::Alignment ausrichtung;
    };
    QSize groesse;
    int zeilen = 0, hoehe = 0;
    QVector<Spalte> spalten;
    QImage bild;
};
Benchbildschirm Benchbildschirmvon(const TTMSDBBrixelGrid &gitter);
// Where each column of the screen stands in a bare statement's rows, by its field name; `stellvertreter`
// names the field a column's text is read from instead (a key the grid shows as its name); -1 where absent.
QVector<int> Benchbildschirmquellen(const QSqlQuery &q, const Benchbildschirm &b,
                                    const QHash<QString, QString> &stellvertreter = {});
// The values of a screen's columns in one row read.
QVector<QVariant> Benchbildschirmwerte(const QSqlQuery &q, const QVector<int> &quellen);
// A screen painted bare: the image cleared, each cell's value as text, cut to its width, in its
// rectangle, and the grid's lines.
void Benchbildschirmmalen(const QVector<QVector<QVariant>> &zeilen, Benchbildschirm &b, const QFont &schrift);
// A grid's full scroll, bare: every column of every row of `q` read, the last screen's rows kept as they
// pass and then painted as Benchbildschirmmalen (the grid ends its scroll on that screen and repaints
// it); the rows read.
qint64 Benchbiszumendemalen(QSqlQuery &q, Benchbildschirm &b, const QFont &schrift,
                            const QHash<QString, QString> &stellvertreter = {});

// Alternated runs of a measured step and its floor (which returns the rows it read): the medians in ms,
// the floor's rows and the highest peak memory of the step's runs.
struct Benchvergleich
{
    double ms = 0, bodenms = 0, spitze = 0;
    qint64 zeilen = 0;
};
Benchvergleich Benchvergleichen(const std::function<void()> &lauf, const std::function<qint64()> &boden, int laeufe);
// Compares as Benchvergleichen and prints the line "name   12.3 ms, Boden   4.5 ms,  2.73x, 100 Zeilen
// übertragen"; the step's peak counts towards Benchhoechstspitze().
void Benchvergleichzeigen(const QString &name, const std::function<void()> &lauf, const std::function<qint64()> &boden,
                          int laeufe);
// The same with `vorbereiten` run untimed before every run of either side (a
// command that writes puts its rows back there); the peak counts as well.
void Benchvergleichzeigen(const QString &name, const std::function<void()> &vorbereiten,
                          const std::function<void()> &lauf, const std::function<qint64()> &boden, int laeufe);
// A bare statement with its bound values, executed forward-only; stops the run on an error.
QSqlQuery Benchanweisung(Verbindung &verbindung, const QString &sql, const QVariantList &werte = {});
// The highest peak memory of the steps compared so far, MB.
double Benchhoechstspitze();
// The number of alternating runs: VELMOR_BENCH_LAEUFE, default 15, at least 3.
int Benchlaeufe();

// Answers every question with Yes and says nothing.
class Benchjaantwort final : public Meldungen::Antwortgeber
{
public:
    void meldung(Meldungen::Art, const QString &, const QString &) override {}
    bool frage(const QString &, const QString &) override { return true; }
    int auswahl(const QString &, const QString &, const QStringList &) override { return -1; }
    int zeigeModal(QDialog &) override { return 0; }
    QString dateiOeffnen(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString dateiSpeichern(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool oeffneUrl(const QUrl &) override { return false; }
    int starteProgramm(const QString &, const QStringList &, bool) override { return -1; }
};

// A one-page letter template (.docx) with 30 merge-field placeholders, some split over two runs.
void Benchbriefvorlage(const QString &datei);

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

// The time alone of such a step.
template<typename F>
double Benchsekunden(F &&lauf)
{
    return Benchmessen(std::forward<F>(lauf)).sekunden;
}
