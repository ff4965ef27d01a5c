/*
 * Computes colour gradients as 128 plain bands and paints them, with a caption on top, as the
 * background of a panel. The setters store a value and ask for a repaint only if it changed;
 * SetComponentStyle looks up four colours for a style and passes them through the same setters.
 * paintEvent reads these fields afresh each time, decides between no gradient, one or two, and has
 * Farbverlaufsbaender cut each stretch into bands. No gradient is kept between paints.
 */
#include "controls/Shader.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int baender = 128;

// Rounding with halves to the even neighbour (the default rounding mode).
int runden(double wert) { return int(std::nearbyint(wert)); }

// Works for falling values too: from 200 to 100, band 64 gives 200 - 50 = 150. Halves go to the
// even neighbour: from 0 to 64, band 1 (0.5) gives 0 and band 3 (1.5) gives 2.
int stufe(int von, int bis, int i) { return von + runden(double(i) * (bis - von) / baender); }

// The colours of one style in the order of the table in SetComponentStyle: start and end of the
// first gradient, then of the mirror half.
struct Stil
{
    TColor von, bis, vonSpiegel, bisSpiegel;
};

} // namespace

QList<Farbband> Farbverlaufsbaender(int anfang, int ende, const QColor &von, const QColor &bis)
{
    const double h = double(ende - anfang) / baender;
    const QColor a = von.toRgb();
    const QColor b = bis.toRgb();
    QList<Farbband> liste;
    liste.reserve(baender);
    for (int i = 0; i < baender; ++i) {
        const int start = anfang + runden(i * h);
        // The extra 1 closes the gaps that rounding the starts would leave. From 0 to 200, h is
        // 1.5625: band 1 is [2, 4) and band 2 is [3, 5), so the bands must be painted in ascending
        // order, the later one covering the overlap. From 0 to 64, h is 0.5 and band 127 starts at
        // 64, which leaves it empty.
        liste.append({start, qMin(start + int(std::trunc(h)) + 1, ende),
                      QColor(stufe(a.red(), b.red(), i), stufe(a.green(), b.green(), i), stufe(a.blue(), b.blue(), i))});
    }
    return liste;
}

TShader::TShader(QWidget *eltern) : QWidget(eltern) {}

// `feld` is one of the four colour members, passed by reference. update() only schedules the
// paint, so several colours set in a row normally end in a single repaint.
void TShader::aendern(TColor &feld, TColor farbe)
{
    if (feld == farbe)
        return;
    feld = farbe;
    update();
}

void TShader::setFromColor(TColor farbe) { aendern(m_fromColor, farbe); }
void TShader::setToColor(TColor farbe) { aendern(m_toColor, farbe); }
void TShader::setFromColorMirror(TColor farbe) { aendern(m_fromColorMirror, farbe); }
void TShader::setToColorMirror(TColor farbe) { aendern(m_toColorMirror, farbe); }

void TShader::setSteps(quint16 schritte)
{
    if (m_steps == schritte)
        return;
    m_steps = schritte;
    update();
}

void TShader::setDirection(bool waagerecht)
{
    if (m_direction == waagerecht)
        return;
    m_direction = waagerecht;
    update();
}

void TShader::setCaption(const QString &text)
{
    if (m_caption == text)
        return;
    m_caption = text;
    update();
}

void TShader::setAlignment(Qt::Alignment ausrichtung)
{
    if (m_alignment == ausrichtung)
        return;
    m_alignment = ausrichtung;
    update();
}

int TShader::GetVersionNr() const { return 0x01040100; }

QString TShader::Version() const
{
    // Unsigned, so that the shift by 24 brings in no sign bits. GetVersionNr is virtual, so a
    // derived class that overrides it changes this text as well.
    const quint32 nummer = quint32(GetVersionNr());
    return QStringLiteral("%1.%2.%3.%4")
        .arg(nummer >> 24)
        .arg((nummer >> 16) & 0xFF)
        .arg((nummer >> 8) & 0xFF)
        .arg(nummer & 0xFF);
}

void TShader::SetComponentStyle(TTMSStyle AStyle)
{
    // As third colour it switches the mirror half off, and one gradient covers the whole area.
    const TColor keine = clNone;
    Stil stil{};
    switch (AStyle) {
    case tsOffice2003Blue: stil = {0xFDEADA, 0xE4AE88, keine, keine}; break;
    case tsOffice2003Silver: stil = {0xECE2E1, 0xB39698, keine, keine}; break;
    case tsOffice2003Olive: stil = {0xCFF0EA, 0x8CC0B1, keine, keine}; break;
    case tsOffice2003Classic:
    case tsWhidbey: stil = {clWhite, 0xE3F0F2, keine, keine}; break;
    // In the styles with four colours the second gradient starts with the end colour of the first,
    // here 0xEDD8C7, so the halves meet without a visible edge.
    case tsOffice2007Luna: stil = {0xFAF1E9, 0xEDD8C7, 0xEDD8C7, 0xFFF2E7}; break;
    case tsOffice2007Obsidian: stil = {0xCFC6C1, 0xC5BBB4, 0xC5BBB4, 0xECECE5}; break;
    case tsWindowsXP:
    case tsTerminal: stil = {clBtnFace, clBtnFace, keine, keine}; break;
    case tsOffice2007Silver: stil = {0xF9F5F3, 0xE7DCD5, 0xE7DCD5, 0xFBFAF0}; break;
    case tsWindowsVista: stil = {0xFDF8F1, 0xFCEFD5, keine, keine}; break;
    case tsWindows7: stil = {0xFCEBDC, 0xFCDBC1, keine, keine}; break;
    case tsOffice2010Blue: stil = {0xFDF6EF, 0xF0DAC7, keine, keine}; break;
    case tsOffice2010Silver: stil = {clWhite, 0xEDE5E0, keine, keine}; break;
    case tsOffice2010Black: stil = {0xBFBFBF, 0x919191, keine, keine}; break;
    case tsWindows8: stil = {0xF7F6F5, 0xF7F6F5, keine, keine}; break;
    case tsOffice2013White: stil = {0xEEEEEE, 0xEEEEEE, keine, keine}; break;
    case tsOffice2013LightGray: stil = {0xF6F6F6, 0xF6F6F6, keine, keine}; break;
    case tsOffice2013Gray: stil = {0xE5E5E5, 0xE5E5E5, keine, keine}; break;
    // Leaves the colours as they were set one by one; the children are still repainted below.
    case tsCustom: break;
    }
    if (AStyle != tsCustom) {
        setFromColor(stil.von);
        setToColor(stil.bis);
        setFromColorMirror(stil.vonSpiegel);
        setToColorMirror(stil.bisSpiegel);
    }
    // Reaches the direct children only, not widgets nested deeper.
    for (QWidget *kind : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        kind->update();
}

void TShader::paintEvent(QPaintEvent *)
{
    QPainter maler(this);
    const QRect flaeche = rect();
    auto verlauf = [&](const QRect &teil, TColor von, TColor bis) {
        const int anfang = m_direction ? teil.left() : teil.top();
        // `ende` is exclusive; QRect::right() and bottom() would fall one pixel short of it.
        const int ende = m_direction ? teil.left() + teil.width() : teil.top() + teil.height();
        for (const Farbband &band : Farbverlaufsbaender(anfang, ende, TColorzuQColor(von), TColorzuQColor(bis))) {
            if (band.bis <= band.von)
                continue;
            const QRect streifen = m_direction ? QRect(band.von, teil.top(), band.bis - band.von, teil.height())
                                               : QRect(teil.left(), band.von, teil.width(), band.bis - band.von);
            maler.fillRect(streifen, band.farbe);
        }
    };
    // With clNone as start colour no gradient is painted, and the caption stands on the widget's
    // own background.
    if (m_fromColor != clNone) {
        if (m_fromColorMirror == clNone) {
            verlauf(flaeche, m_fromColor, m_toColor);
        } else if (m_direction) {
            // The second half takes the rest of an odd size: a width of 101 splits into 50 and 51,
            // so no column stays unpainted.
            const int mitte = flaeche.width() / 2;
            verlauf(QRect(0, 0, mitte, flaeche.height()), m_fromColor, m_toColor);
            verlauf(QRect(mitte, 0, flaeche.width() - mitte, flaeche.height()), m_fromColorMirror, m_toColorMirror);
        } else {
            const int mitte = flaeche.height() / 2;
            verlauf(QRect(0, 0, flaeche.width(), mitte), m_fromColor, m_toColor);
            verlauf(QRect(0, mitte, flaeche.width(), flaeche.height() - mitte), m_fromColorMirror, m_toColorMirror);
        }
    }
    maler.setFont(font());
    maler.setPen(palette().color(QPalette::WindowText));
    // Only the horizontal part of the alignment counts; the caption is a single line, centred
    // vertically.
    maler.drawText(flaeche, int(m_alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine,
                   m_caption);
}
