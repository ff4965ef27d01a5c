#pragma once
// What the program's grids print and export, without any window: the list
// report (its layout, drawn page by page on a printer or into a PDF file),
// the workbook export, and the text rules of grid cells. Rows come from a
// Zeilenquelle in blocks, so that a long list never sits in memory whole.
//
// Report positions and sizes are in report units of 1/96 inch (a screen
// pixel at 96 dpi); grid column widths count in the same units.

#include "data/Listenmodell.h"

#include <QColor>
#include <QDate>
#include <QMarginsF>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;

// Removes every "<b>", "</b>", "<small>" and "</small>", without regard to case.
QString Formatierungentfernen(QString text);

// A grid cell's text as a workbook or the screen shows it: "<b>" makes it
// bold, "<sup>" and "</sup>" become " (" and ")", line breaks become line
// feeds and the other formatting tags go.
struct Zellenanzeige
{
    QString text;
    bool fett = false;
};
Zellenanzeige Zellentextaufbereiten(const QString &text);

// The workbook address of column x and row y (both from 0): "A1", "Z1",
// "AA1", ..., "AZ1", "BA1".
QString getexcelrange(int x, int y);

// Called while a long output runs: rows done so far and in all; false stops it.
using Fortschritt = std::function<bool(qint64 erledigt, qint64 gesamt)>;

// A cell as a workbook keeps it: a number, a date cell (a day, a point in
// time or a time of day) or a text.
struct Ausgabezelle
{
    enum Art : quint8 { Leer, Zahl, Text, Tag, Zeitpunkt, Uhrzeit };
    Art art = Leer;
    double zahl = 0;
    QDate datum;   // of a day or a point in time
    QTime zeit;    // of a point in time or a time of day
    QString text;
};

// The rows of a grid as texts, one per output column, in blocks.
class Zeilenquelle
{
public:
    virtual ~Zeilenquelle() = default;
    virtual qint64 anzahl() = 0;
    // The next rows; empty when there are none.
    virtual QVector<QStringList> naechsteZeilen() = 0;
    // The next rows as workbook cells instead, textzahlen.size() cells a row
    // one row after the other (a row's missing cells empty); the number of
    // rows, 0 when there are none. In a column of `textzahlen` a text that
    // reads as a number becomes a number. A source without values of their
    // own kinds gives its texts.
    virtual int naechsteZellen(QVector<Ausgabezelle> &zellen, const QVector<bool> &textzahlen);
};

// Every row of a list model's dataset (not only the rows the model has read),
// as the model shows the given columns.
class Listenquelle final : public Zeilenquelle
{
public:
    Listenquelle(const Listenmodell &modell, QList<int> spalten, int blockgroesse = 10000);
    qint64 anzahl() override;
    QVector<QStringList> naechsteZeilen() override;
    // Numbers and dates of fields of those kinds shown without a formatter
    // as such, each value converted once; the other cells as texts.
    int naechsteZellen(QVector<Ausgabezelle> &zellen, const QVector<bool> &textzahlen) override;

private:
    QVector<Listenzeile> naechsterBlock();

    const Listenmodell &m_modell;
    // Each column's format; without computed columns a row holds only the
    // fields read (feldindex counts among them).
    QVector<Listenmodell::Zellenformat> m_formate;
    Listenleser m_leser;
    int m_block;
    qint64 m_gelesen = 0;
    bool m_ende = false;
};

// The cells of an unbound grid as the outputs take them: the exported rows
// (the header row first when the grid has one) and columns.
struct Rasterzelle
{
    QString text;
    Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter;
    int zeilenspanne = 1;     // a merged area's base cell spans more than one
    int spaltenspanne = 1;
    bool verdeckt = false;    // inside a merged area but not its base cell
};

struct Zellenraster
{
    QVector<QVector<Rasterzelle>> zeilen;
    QVector<int> spaltenbreiten;
    QVector<int> zeilenhoehen;
    int kopfzeilen = 0;       // leading rows that form the column header
    int kopfspalten = 0;      // leading columns that form the row header
};

// The data rows of a raster (after its header rows), formatting tags removed.
class Rasterquelle final : public Zeilenquelle
{
public:
    explicit Rasterquelle(Zellenraster raster) : m_raster(std::move(raster)) {}
    qint64 anzahl() override;
    QVector<QStringList> naechsteZeilen() override;

private:
    Zellenraster m_raster;
    bool m_geliefert = false;
};

// --- The list report ---------------------------------------------------------

enum class Gitterart { Zeichenkette, Datenbank };

// A column memo of the report: the output column it shows, its left edge and width.
struct Druckmemo
{
    int spalte = 0;
    double links = 0;
    double breite = 0;
    bool operator==(const Druckmemo &) const = default;
};

struct Drucklayout
{
    double rechterRand = 0;     // right edge of the bands and lines: page width - 75.6
    bool kopfband = false;      // a column header band, repeated on every page
    bool streifen = false;      // every printed line with an odd number is striped
    double datenmemohoehe = 0;
    double zeilenhoehe = 0;     // height of one printed line
    QList<Druckmemo> titel;     // on the column header band
    QList<Druckmemo> daten;     // on the data band
};

// Heights of the fixed bands.
constexpr double kSeitenkopfhoehe = 50;
constexpr double kSpaltenkopfhoehe = 20;
constexpr double kSeitenfusshoehe = 24;

// Lays the report out for columns of the given widths (0 = not printed) on a
// page `seitenbreite` wide (the paper's width; 75.6 of it are margins). The
// columns follow each other with 5 units between them from a left edge of 5;
// a column that starts at or beyond the right edge is left out and the last
// one that starts before it is cut there.
Drucklayout Druckberichtaufbauen(const QList<int> &breiten, double seitenbreite, Gitterart art, bool kopfband,
                                 bool streifen);
// The report in column bands: with `spaltenbaender` the columns that do not
// fit on the page go on further bands, each beginning again with the first two
// printed columns, so that every column is printed (a column wider than the
// page is cut); otherwise the one layout of Druckberichtaufbauen.
QList<Drucklayout> Druckberichtbaender(const QList<int> &breiten, double seitenbreite, Gitterart art, bool kopfband,
                                       bool streifen, bool spaltenbaender);
// Lines on a page of the given printable height (at least one), and pages for
// a number of rows (at least one).
int Zeilenproseite(const Drucklayout &layout, double seitenhoehe);
qint64 Seitenanzahl(const Drucklayout &layout, double seitenhoehe, qint64 zeilen);

struct Ausgabespalte
{
    QString titel;
    int breite = 0;
};

// Everything a print, preview or PDF run of a grid needs.
struct Berichtsauftrag
{
    Gitterart art = Gitterart::Datenbank;
    QString titel;                 // the first line is printed in the page header
    bool druckdatum = true;
    bool streifen = true;
    QColor streifenfarbe = QColor(0xF0, 0xF0, 0xF0);
    bool kopfband = true;
    bool spaltenbaender = false;   // all columns, on further pages of columns (Druckberichtbaender)
    QList<Ausgabespalte> spalten;
    std::function<std::unique_ptr<Zeilenquelle>()> quelle;   // a fresh source for each run
};

// The page the reports start with: A4 landscape, margins of 10 mm unless
// others are given (left, top, right, bottom in millimetres).
void Berichtsseiteeinrichten(QPagedPaintDevice &geraet, const QMarginsF &raender = QMarginsF(10, 10, 10, 10));

// Any report the program prints, previews or writes as PDF: the grids' list
// report as well as the print forms.
struct Ausgabeauftrag
{
    QString titel;                                           // the PDF's title
    std::function<void(QPagedPaintDevice &)> seiteeinrichten;
    // Draws on a device whose painting has not begun; false as for Berichtzeichnen.
    std::function<bool(QPagedPaintDevice &, const Fortschritt &, QString *)> zeichnen;
};

// The grids' list report as such a job.
Ausgabeauftrag Ausgabeauftragfuer(const Berichtsauftrag &auftrag);

// Writes a report as a new PDF file (an existing one is replaced only when
// the new one is complete). False as for Berichtzeichnen.
bool Alspdfschreiben(const QString &datei, const Ausgabeauftrag &auftrag, const Fortschritt &fortschritt,
                     QString *fehler);

// Ends a cancelled or failed job while its painter is still active: a
// printer's job is aborted (nothing is printed); a preview keeps the pages
// drawn so far (a preview printer does not survive an abort).
void Druckabbrechen(QPagedPaintDevice &geraet, QPainter &maler);

// Runs one drawing job; a database error while reading its rows ends it with
// the error's German text in *fehler instead of an exception.
bool Datenbankfehlerabfangen(const std::function<bool()> &zeichnen, QString *fehler);

// Draws the report on a printer or PDF writer whose painting has not begun.
// False when the progress was cancelled (fehler stays empty) or painting
// could not start (fehler says why).
bool Berichtzeichnen(QPagedPaintDevice &geraet, const Berichtsauftrag &auftrag, const Fortschritt &fortschritt,
                     QString *fehler);

// Writes the report as a new PDF file (an existing one is replaced only when
// the new one is complete). False as for Berichtzeichnen.
bool Berichtalspdf(const QString &datei, const Berichtsauftrag &auftrag, const Fortschritt &fortschritt,
                   QString *fehler);

// --- Workbooks ---------------------------------------------------------------

// Options of an unbound grid's workbook export.
struct TExcelExport
{
    QString RangefuerFixierung;   // panes frozen at this cell ("B2"); empty for none
    int ZoominProzent = 0;        // below 1: fit the sheet on one page; else the print zoom
};

// A list as a new workbook: the column titles in the first row, then every
// row of the source, in constant memory. A column titled exactly "Gesamtpreis"
// holds numbers where its text reads as one. False as for Berichtzeichnen.
bool Listealsxlsx(const QString &datei, const QList<Ausgabespalte> &spalten, Zeilenquelle &quelle,
                  const Fortschritt &fortschritt, QString *fehler);

// An unbound grid's cells as a new workbook with merged areas, alignments,
// bold cells, row heights, column widths, frozen panes and page set-up. A
// cell outside the headers that shows a number in the German form ("1355",
// "1.355,00", "-0,5") is a number cell whose format shows it alike ("0",
// "#,##0.00", "0.0"); every other cell is a text cell.
bool Rasteralsxlsx(const QString &datei, const QString &blattname, const Zellenraster &raster,
                   const TExcelExport &optionen, QString *fehler);

// A new workbook of one sheet of plain texts, written a row at a time in
// constant memory, under a temporary name until it is complete.
class Textarbeitsmappe
{
public:
    Textarbeitsmappe(const QString &datei, const QString &blattname);
    ~Textarbeitsmappe();
    Textarbeitsmappe(const Textarbeitsmappe &) = delete;
    Textarbeitsmappe &operator=(const Textarbeitsmappe &) = delete;

    // The next row, its texts in the columns from A on. In the columns of
    // `markiert` a value carries the leading "'" that keeps what follows a
    // text when typed into a spreadsheet (a postcode's leading zero): the
    // rest becomes a text cell in the text format "@", no cell when nothing
    // follows the mark.
    void zeile(const QStringList &texte, const QList<int> &markiert = {});
    // Saves the workbook; false with a German reason.
    bool abschliessen(QString *fehler);

private:
    struct Innen;
    std::unique_ptr<Innen> m_innen;
};
