#pragma once
// The band reports of the print forms: a page header (title, page number,
// date of printing), a column header repeated on every page, a detail band
// (rows that stretch to their content, rows of a fixed number of lines, or
// blocks of fields at fixed places) and a page footer with "Seite n von m".
//
// Laying out is a pure function of the page, the form and measured texts: it
// yields one plan per page (texts with their rectangles and fonts, lines,
// frames). Drawing a plan on a printer or PDF writer is the last, thin step.
// Rows come from a Zeilenquelle in blocks and a finished page is handed on at
// once, so a long list never sits in memory whole.
//
// Positions and sizes are in millimetres from the top left corner of the
// printable area (inside the margins); font sizes in points.

#include "controls/Gitterausgabe.h"
#include "controls/Seitenplan.h"

#include <QDate>
#include <QFont>
#include <QHash>
#include <QLineF>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// A column of a list: its title, its share of the width that is left when
// every title (and sample text) fits, the alignment of its values, and a
// sample of a value that must fit on one line (a date and time).
struct Berichtsspalte
{
    QString titel;
    double anteil = 1;
    Qt::Alignment ausrichtung = Qt::AlignLeft;
    QString muster;
};

// A field of a block at a fixed place: a fixed text, or a value of the row
// (`wert` >= 0, its index) with the text in front of it.
struct Blockfeld
{
    QRectF feld;
    QString text;
    int wert = -1;
    Berichtschrift schrift;
    Qt::Alignment ausrichtung = Qt::AlignLeft;
    bool dehnbar = false;   // grows downwards with its lines; the block grows with it
};

enum class Detailart { Zeilen, Festzeilen, Bloecke };

struct Berichtsform
{
    QString titel;                               // a CR or LF starts another title line
    QSizeF papier = QSizeF(297, 210);            // A4 landscape
    QMarginsF raender = QMarginsF(10, 10, 10, 10);
    QDate druckdatum;                            // shown under the page number
    bool seiteVonSeiten = false;                 // "Seite n von m" at the foot instead of "Seite: n"
    Berichtschrift titelschrift{16, true, false};
    Berichtschrift kopfschrift{8, false, true};  // column titles
    Berichtschrift datenschrift{8, false, false};
    Detailart art = Detailart::Zeilen;
    QVector<Berichtsspalte> spalten;
    int festzeilen = 1;                          // lines of a row with Detailart::Festzeilen
    bool linieUnterZeile = true;
    QVector<Blockfeld> block;                    // Detailart::Bloecke
    double blockhoehe = 0;
    bool blockrahmen = true;
    double blockabstand = 3;

    double breite() const { return papier.width() - raender.left() - raender.right(); }
    double hoehe() const { return papier.height() - raender.top() - raender.bottom(); }
};

// Fixed measures of the bands.
constexpr double kZellenrand = 0.8;      // inset of a cell's text, left and right
constexpr double kZeilenrand = 0.6;      // above and below a row's texts
constexpr double kKopfabstand = 3;       // between the page header and what follows

// Column widths: each title and sample fits, and the widths fill the printable width
// (what is left shared by the columns' shares). When the titles alone are
// wider, they are narrowed in proportion.
QVector<double> Spaltenbreiten(const QVector<Berichtsspalte> &spalten, const Textmass &mass,
                               const Berichtschrift &kopfschrift, const Berichtschrift &datenschrift, double breite);

// Lays rows out on pages. Rows are handed in one at a time; each finished page
// goes to the receiver at once. Without a receiver, pages are only counted:
// the texts are measured, not kept.
class Seitenplaner
{
public:
    using Empfaenger = std::function<void(Seitenplan &&)>;
    // `seitenGesamt` is the page count that "Seite n von m" shows. The
    // planner keeps its own copy of the form; the measure is the caller's
    // and must outlive the planner (a temporary one is refused).
    Seitenplaner(const Berichtsform &form, const Textmass &mass, qint64 seitenGesamt = 0, Empfaenger empfaenger = {});
    Seitenplaner(const Berichtsform &form, const Textmass &&mass, qint64 seitenGesamt = 0,
                 Empfaenger empfaenger = {}) = delete;

    void zeile(const QStringList &werte);
    // Finishes the last page (the header page when no row came).
    void abschliessen();
    qint64 seiten() const { return m_seite; }

private:
    void seiteBeginnen();
    void seiteBeenden();
    double verfuegbar() const { return m_unten - m_y; }
    void zeileSetzen(const QStringList &werte);
    void blockSetzen(const QStringList &werte);
    void text(const QRectF &feld, const QStringList &zeilen, const Berichtschrift &schrift, Qt::Alignment a);

    const Berichtsform m_form;
    const Textmass &m_mass;
    qint64 m_seitenGesamt;
    Empfaenger m_empfaenger;
    QVector<double> m_breiten;
    QStringList m_titelzeilen;
    double m_kopfhoehe = 0;
    double m_spaltenkopfhoehe = 0;
    double m_unten = 0;      // where the detail band ends
    double m_zeilenhoehe = 0;
    Seitenplan m_plan;
    qint64 m_seite = 0;
    qint64 m_zeile = 0;
    double m_y = 0;
    bool m_offen = false;
};

// Every page of a form over the given rows (for tests and short reports).
QVector<Seitenplan> Seitenplanen(const Berichtsform &form, const Textmass &mass, const QVector<QStringList> &zeilen);


// A form with the source of its rows.
struct Bandauftrag
{
    Berichtsform form;
    std::function<std::unique_ptr<Zeilenquelle>()> quelle;   // a fresh source for each pass
};

// Draws the report on a printer or PDF writer whose painting has not begun
// (its page set up with Berichtsseiteeinrichten and the form's margins).
// False when the progress was cancelled (fehler stays empty) or drawing
// failed (fehler says why in German).
bool Bandberichtzeichnen(QPagedPaintDevice &geraet, const Bandauftrag &auftrag, const Fortschritt &fortschritt,
                         QString *fehler);

// The report as a job for the preview, the printer and the PDF writer.
Ausgabeauftrag Ausgabeauftragfuer(const Bandauftrag &auftrag);

// Every page of a report, all rows read (for tests and short reports).
QVector<Seitenplan> Seitenplanen(const Bandauftrag &auftrag, const Textmass &mass);
