#pragma once
// A page of a report as a plan: texts with their rectangles and fonts,
// filled areas, lines and frames, in millimetres from the top left corner of
// the printable area (font sizes in points). Reports lay their pages out as
// plans and draw them with Seitezeichnen on a printer, a preview or a PDF
// writer. Texts are measured with one typeface at one fixed resolution, so a
// report breaks its lines and pages alike on every device.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QPaintDevice;
class QPainter;

struct Berichtschrift
{
    double punkt = 8;
    bool fett = false;
    bool kursiv = false;
    bool operator==(const Berichtschrift &) const = default;
};

// The lines of a text: split at every CR LF, CR or LF.
QStringList Absaetze(const QString &text);

// The reports' one typeface, so that layouts do not depend on the machine;
// every page and PDF that Velmor draws takes its font from here. Set without
// ligatures, so that the text read from a PDF is the text shown.
QFont Berichtsfont(const Berichtschrift &schrift);

struct Plantext
{
    QRectF feld;
    QString text;   // already broken into lines ("\n")
    Berichtschrift schrift;
    Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignTop;
    bool beschneiden = false;   // wider than its field: cut at the field's edges
};

struct Planflaeche
{
    QRectF feld;
    QColor farbe;
};

struct Seitenplan
{
    qint64 nummer = 0;          // from 1
    QVector<qint64> zeilen;     // numbers (from 1) of the rows that begin or go on on this page
    QVector<Planflaeche> flaechen;   // drawn first, under everything else
    QVector<Plantext> texte;
    QVector<QLineF> linien;
    QVector<QRectF> rahmen;

    // The texts of the page in plan order, for tests and searching.
    QStringList alleTexte() const;
};

// Measures texts as the reports draw them.
class Textmass
{
public:
    virtual ~Textmass() = default;
    virtual double zeilenhoehe(const Berichtschrift &schrift) const = 0;
    virtual double breite(const QString &text, const Berichtschrift &schrift) const = 0;
    // The text broken into lines no wider than `breite`: at every line feed
    // (CR, LF or CR LF), between words where it can, inside a word where it
    // must. An empty text has no lines.
    virtual QStringList umbrechen(const QString &text, const Berichtschrift &schrift, double breite) const = 0;
};

// Measures with the report font at a fixed high resolution, so that a
// report breaks its lines and pages alike in the preview, on paper and in PDF.
class Schriftmass final : public Textmass
{
public:
    Schriftmass();
    ~Schriftmass() override;
    double zeilenhoehe(const Berichtschrift &schrift) const override;
    double breite(const QString &text, const Berichtschrift &schrift) const override;
    QStringList umbrechen(const QString &text, const Berichtschrift &schrift, double breite) const override;

private:
    struct Metrik;
    Metrik &metrik(const Berichtschrift &schrift) const;
    std::unique_ptr<QPaintDevice> m_referenz;
    double m_pixelProMm;
    mutable QHash<int, std::shared_ptr<Metrik>> m_metriken;
};

// Draws one page plan with a painter that is active on the device.
void Seitezeichnen(QPainter &maler, const QPaintDevice &geraet, const Seitenplan &plan);
