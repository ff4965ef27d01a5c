/*
 * Measures and breaks report texts, and paints finished page plans on a device. Both sides take
 * their font from Berichtsfont. Schriftmass works in the pixels of a one-pixel image set to 1200
 * dpi and converts to and from millimetres, so the output device has no say in where a line
 * breaks. Seitezeichnen breaks nothing itself: it splits at the line feeds already in a text and
 * scales the plan's millimetres to the device. Font metrics are built on first use and kept for
 * the life of the Schriftmass.
 */
#include "controls/Seitenplan.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>

QFont Berichtsfont(const Berichtschrift &schrift)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(schrift.punkt);
    font.setBold(schrift.fett);
    font.setItalic(schrift.kursiv);
    // Schriftmass adds up the advances of single letters, which gives the width of a text only
    // while no pair of letters is kerned.
    font.setKerning(false);
    // Unhinted advances grow evenly with the resolution, so widths measured at 1200 dpi also hold
    // on a coarser device.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Without ligatures: "ff" or "fi" drawn as one glyph would be read back
    // from a PDF as one character, and "Hoffmann" would no longer be found.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QStringList Seitenplan::alleTexte() const
{
    QStringList liste;
    for (const Plantext &t : texte)
        liste << t.text;
    return liste;
}

QStringList Absaetze(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return {text};
    QString einheitlich = text;
    // CR LF has to go first, or its two characters would count as two breaks: "a\r\nb\rc" gives a,
    // b, c. A feed at the end leaves an empty last line.
    einheitlich.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    einheitlich.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return einheitlich.split(QLatin1Char('\n'));
}

// --- Measuring -----------------------------------------------------------------

struct Schriftmass::Metrik
{
    QFont font;
    QFontMetricsF fm;
    double zeilenhoehe;     // mm
    std::array<double, 0x250> zeichen;   // advances of the Latin letters, -1 until asked (px)

    // The width of a text of Latin letters from the advances of its letters
    // (the reports' font is set without kerning); otherwise as laid out.
    double breite(QStringView text)
    {
        double summe = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            // One character from U+0250 on, such as the euro sign, drops the sum so far and has
            // the whole text laid out.
            if (u >= zeichen.size())
                return fm.horizontalAdvance(text.toString());
            if (zeichen[u] < 0)
                zeichen[u] = fm.horizontalAdvance(c);
            summe += zeichen[u];
        }
        return summe;
    }
};

namespace {
constexpr int kMessaufloesung = 1200;   // dots per inch
}

Schriftmass::Schriftmass() : m_pixelProMm(kMessaufloesung / 25.4)
{
    auto bild = std::make_unique<QImage>(1, 1, QImage::Format_Mono);
    const int punkteProMeter = qRound(kMessaufloesung / 0.0254);
    bild->setDotsPerMeterX(punkteProMeter);
    bild->setDotsPerMeterY(punkteProMeter);
    // The factor comes from the resolution the image reports, the one the font metrics use as
    // well: 1200 / 25.4, about 47.24 pixels per millimetre.
    m_pixelProMm = bild->logicalDpiY() / 25.4;
    m_referenz = std::move(bild);
}

// Defined here because the header only declares QPaintDevice, and the unique_ptr needs the full
// type to delete the image.
Schriftmass::~Schriftmass() = default;

Schriftmass::Metrik &Schriftmass::metrik(const Berichtschrift &schrift) const
{
    // The key holds hundredths of a point times four, plus two bits for the style: 8 pt bold gives
    // 800 * 4 + 2 = 3202. Sizes that round to the same hundredth share one entry. The const
    // methods fill this cache, so two threads must not use one Schriftmass at the same time.
    const int schluessel = int(std::lround(schrift.punkt * 100)) * 4 + (schrift.fett ? 2 : 0) + (schrift.kursiv ? 1 : 0);
    std::shared_ptr<Metrik> &m = m_metriken[schluessel];
    if (!m) {
        const QFont font = Berichtsfont(schrift);
        const QFontMetricsF fm(font, m_referenz.get());
        m = std::make_shared<Metrik>(Metrik{font, fm, fm.lineSpacing() / m_pixelProMm, {}});
        // The braces above leave zeros, which would pass for widths already measured; -1 marks a
        // letter not asked for yet.
        m->zeichen.fill(-1);
    }
    return *m;
}

double Schriftmass::zeilenhoehe(const Berichtschrift &schrift) const { return metrik(schrift).zeilenhoehe; }

double Schriftmass::breite(const QString &text, const Berichtschrift &schrift) const
{
    return metrik(schrift).breite(text) / m_pixelProMm;
}

QStringList Schriftmass::umbrechen(const QString &text, const Berichtschrift &schrift, double breite) const
{
    QStringList zeilen;
    if (text.isEmpty())
        return zeilen;
    Metrik &m = metrik(schrift);
    const double pixel = std::max(1.0, breite * m_pixelProMm);
    // An empty paragraph has width 0 and stays as an empty line, so "a\n\nb" gives three lines;
    // only a wholly empty text gives none.
    for (const QString &absatz : Absaetze(text)) {
        // A short text fits without measuring or laying it out.
        if (m.breite(absatz) <= pixel) {
            zeilen << absatz;
            continue;
        }
        QTextLayout layout(absatz, m.font, m_referenz.get());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine zeile = layout.createLine(); zeile.isValid(); zeile = layout.createLine()) {
            // The line takes its share of the text only when its width is set, so start and length
            // may be read only after this.
            zeile.setLineWidth(pixel);
            QString teil = absatz.mid(zeile.textStart(), zeile.textLength());
            // A space at the break would otherwise count in the width and shift right-aligned or
            // centred lines.
            while (teil.endsWith(QLatin1Char(' ')))
                teil.chop(1);
            zeilen << teil;
        }
        layout.endLayout();
    }
    return zeilen;
}

// --- Drawing ---------------------------------------------------------------------

void Seitezeichnen(QPainter &maler, const QPaintDevice &geraet, const Seitenplan &plan)
{
    // Each axis has its own factor, as a device may have different resolutions across and down.
    const double fx = geraet.logicalDpiX() / 25.4;
    const double fy = geraet.logicalDpiY() / 25.4;
    for (const Planflaeche &f : plan.flaechen)
        maler.fillRect(QRectF(f.feld.left() * fx, f.feld.top() * fy, f.feld.width() * fx, f.feld.height() * fy),
                       f.farbe);
    // Width 0 is a cosmetic pen: one device pixel wide at any resolution.
    maler.setPen(QPen(Qt::black, 0));
    maler.setBrush(Qt::NoBrush);
    for (const QLineF &l : plan.linien)
        maler.drawLine(QPointF(l.x1() * fx, l.y1() * fy), QPointF(l.x2() * fx, l.y2() * fy));
    for (const QRectF &r : plan.rahmen)
        maler.drawRect(QRectF(r.left() * fx, r.top() * fy, r.width() * fx, r.height() * fy));
    // No text is expected to have size -1, so the first one sets the font and creates `fm`; after
    // that, both change only when the font does.
    Berichtschrift aktuell{-1};
    std::unique_ptr<QFontMetricsF> fm;
    for (const Plantext &t : plan.texte) {
        if (!(t.schrift == aktuell)) {
            aktuell = t.schrift;
            const QFont font = Berichtsfont(aktuell);
            maler.setFont(font);
            fm = std::make_unique<QFontMetricsF>(font, &geraet);
        }
        // Each line at the place the layout gave it.
        const QStringList zeilen = t.text.split(QLatin1Char('\n'));
        const double links = t.feld.left() * fx;
        const double breite = t.feld.width() * fx;
        if (t.beschneiden) {
            // The clip applies to this text alone. The font was set before the save, so the
            // restore keeps it in step with `aktuell`.
            maler.save();
            maler.setClipRect(QRectF(links, t.feld.top() * fy, breite, t.feld.height() * fy));
        }
        for (int i = 0; i < zeilen.size(); ++i) {
            const QString &zeile = zeilen.at(i);
            if (zeile.isEmpty())
                continue;
            // drawText takes the baseline, hence the ascent. Empty lines are skipped but still
            // count in `i`, so they keep their height.
            const double grund = t.feld.top() * fy + i * fm->lineSpacing() + fm->ascent();
            double x = links;
            if (t.ausrichtung & (Qt::AlignRight | Qt::AlignHCenter)) {
                // `frei` is negative for a line wider than its field: right-aligned it sticks out
                // on the left, centred on both sides.
                const double frei = breite - fm->horizontalAdvance(zeile);
                x += t.ausrichtung & Qt::AlignRight ? frei : frei / 2;
            }
            maler.drawText(QPointF(x, grund), zeile);
        }
        if (t.beschneiden)
            maler.restore();
    }
}

