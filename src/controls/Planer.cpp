/*
 * Draws and edits a time board: columns are positions, rows are quarter hours, and items are boxes
 * that can be selected, moved and stretched. Changes to items, widths or the time range go through
 * aktualisieren(), which fits widths and header, lays the items out into m_lagen and m_mehr and
 * sets the scroll bars; painting and hit testing work from those rectangles. Rows count from 0 at
 * the visible start, and m_anfang is added where a time is shown or a cell signal is sent.
 * Rectangles are in content coordinates; paintEvent() and inhaltspunkt() account for scrolling.
 */
#include "controls/Planer.h"

#include <optional>

#include <QAbstractTextDocumentLayout>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr int randbreite = 4;   // the grip of an item's top and bottom edge
constexpr int spurbreite = 5;   // the track on an item's left
constexpr int abstand = 1;      // between items side by side
constexpr int kopfzeilenhoechstens = 3;   // caption lines the header grows for
const QColor linienfarbe(0xD0, 0xD0, 0xD0);
const QColor stundenlinie(0xA0, 0xA0, 0xA0);
const QColor auswahlfarbe(0xC8, 0xDC, 0xF8);
const QColor belegtfarbe(0x40, 0x70, 0xC0);

// Packs both numbers into one hash key, the position in the upper 32 bits. The cast through
// quint32 keeps a negative row from spreading its sign bits into the position's half. Position 2
// and row 5 give 0x0000000200000005.
quint64 zellschluessel(int position, int zeile) { return (quint64(quint32(position)) << 32) | quint32(zeile); }

// Interpolates one colour channel: y = oben gives von, y = unten gives bis. From 100 to 200 over
// the rows 0 to 4, row 1 gives 1 * 100 / 4 + 100 = 125. A strip one row high would divide by zero
// and gets von instead.
int kanal(int y, int oben, int unten, int von, int bis)
{
    if (unten == oben)
        return von;
    return int(std::nearbyint(double(y - oben) * (bis - von) / double(unten - oben) + von));
}

// Whether the painter lays pixels one to one: a raster device moved by whole
// pixels at most (its pixel ratio included), without smoothing.
bool pixelgenau(const QPainter &maler)
{
    // The device transform includes scaling by the screen's pixel ratio, so a screen at 150 %
    // fails the type test and takes the general drawing path.
    const QTransform t = maler.deviceTransform();
    return maler.paintEngine()->type() == QPaintEngine::Raster && t.type() <= QTransform::TxTranslate
           && t.dx() == std::trunc(t.dx()) && t.dy() == std::trunc(t.dy())
           && !maler.testRenderHint(QPainter::Antialiasing);
}

// Lines of one pixel along the axes: where pixels are laid one to one as filled
// rectangles, the same pixels without the pen's stroker going pixel by pixel.
void achsenlinienZeichnen(QPainter &maler, const QVector<QLine> &linien, const QColor &farbe)
{
    if (pixelgenau(maler)) {
        // A QRect made from two points includes both, so a line from x 10 to x 19 fills ten
        // pixels, one pixel high.
        for (const QLine &linie : linien)
            maler.fillRect(QRect(linie.p1(), linie.p2()), farbe);
    } else {
        maler.setPen(farbe);
        maler.drawLines(linien);
    }
}

// The caption's text inside its bar, and as much of it as is shown there.
QRect beschriftungsplatz(const QRect &leiste) { return leiste.adjusted(2, 0, -2, 0); }
QString beschriftungGekuerzt(const QFontMetrics &masse, const QString &text, const QRect &platz)
{
    return masse.elidedText(text, Qt::ElideRight, platz.width());
}

// An item's caption bar: its background and its text. Where pixels are laid one
// to one, an opaque bar is copied from a cache per text, size, colour, font and
// resolution, drawn there as here: a board shows the same time spans many times.
void beschriftungZeichnen(QPainter &maler, const QRect &leiste, const QColor &hintergrund, const QString &text)
{
    const auto zeichnen = [&](QPainter &p, const QRect &ziel) {
        p.fillRect(ziel, hintergrund);
        p.setPen(Qt::black);
        const QRect platz = beschriftungsplatz(ziel);
        p.drawText(platz, Qt::AlignLeft | Qt::AlignVCenter, beschriftungGekuerzt(p.fontMetrics(), text, platz));
    };
    // Three cases bypass the cache: an empty bar has no image to keep, a translucent colour must
    // blend with what lies below while the cached image has no alpha channel, and a scaled painter
    // needs its text drawn at the device's own resolution.
    if (leiste.isEmpty() || hintergrund.alpha() != 255 || !pixelgenau(maler)) {
        zeichnen(maler, leiste);
        return;
    }
    const QPaintDevice &geraet = *maler.device();
    // Font key and text go in with one arg() call, which fills both places in a single pass. Put
    // in one by one, a "%7" inside the earlier string would be taken for a place still to be
    // filled.
    const QString schluessel = QStringLiteral("velmor-leiste-%1-%2-%3-%4-%5-%6-%7")
                                   .arg(leiste.width())
                                   .arg(leiste.height())
                                   .arg(hintergrund.rgb(), 8, 16, QLatin1Char('0'))
                                   .arg(geraet.logicalDpiX())
                                   .arg(geraet.logicalDpiY())
                                   .arg(maler.font().key(), text);
    QPixmap leistenbild;
    if (!QPixmapCache::find(schluessel, &leistenbild)) {
        QImage bild(leiste.size(), QImage::Format_RGB32);
        // Gives the image the device's resolution, so that a font sized in points comes out as
        // large as on the board: 96 dpi / 0.0254 gives 3780 dots per metre.
        bild.setDotsPerMeterX(qRound(geraet.logicalDpiX() / 0.0254));
        bild.setDotsPerMeterY(qRound(geraet.logicalDpiY() / 0.0254));
        {
            // This painter ends with the inner block, so it has let go of the image before the
            // image is turned into a pixmap.
            QPainter p(&bild);
            p.setFont(maler.font());
            zeichnen(p, bild.rect());
        }
        leistenbild = QPixmap::fromImage(bild);
        QPixmapCache::insert(schluessel, leistenbild);
    }
    maler.drawPixmap(leiste.topLeft(), leistenbild);
}

// Lines wider than the text's width (a word longer than the item is wide) end
// in "…" where they leave it, rather than running out of it; true when one was
// shortened. Such a line holds its long word alone, so shortening it leaves the
// other lines where they are: all lines too wide in one layout are shortened
// in one edit, from the last, and the block laid out again once for the next
// round (a line shortened and still too wide loses one more character).
bool zeilenKuerzen(QTextDocument &doc, qreal breite)
{
    const QString punkte(QChar(0x2026));
    bool gekuerzt = false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // The bound ends the work on a paragraph whose lines stay too wide after a hundred rounds.
        for (int runden = 0; runden < 100; ++runden) {
            doc.documentLayout()->blockBoundingRect(block);   // lays the block out
            const QTextLayout *layout = block.layout();
            if (!layout)
                break;
            const QString text = block.text();
            QList<std::pair<int, int>> schnitte;   // from, to within the block
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine zeile = layout->lineAt(i);
                int ende = zeile.textStart() + zeile.textLength();
                // Blanks at the line's end stay outside the cut, so replacing the rest by "…" does
                // not join this line to the next.
                while (ende > zeile.textStart() && text.at(ende - 1).isSpace())
                    --ende;
                // Half a pixel of tolerance absorbs fractional text widths. A line down to one
                // character is left as it is, which ends the rounds in a very narrow item.
                if (zeile.naturalTextWidth() <= breite + 0.5 || ende - zeile.textStart() <= 1)
                    continue;
                const qreal marke = QFontMetricsF(QTextCursor(block).charFormat().font()).horizontalAdvance(punkte);
                int schnitt =
                    zeile.xToCursor(zeile.x() + qMax<qreal>(0, breite - marke), QTextLine::CursorBetweenCharacters);
                // Keeps the cut inside the line and takes away at least its last character. If
                // "Donaudampf" is cut at 6, it becomes "Donaud…" with ende = 7; should that still
                // be too wide, the next step limits the cut to 7 - 2 = 5 and the line becomes
                // "Donau…".
                schnitt = qBound(zeile.textStart(), schnitt, ende - 1);
                if (text.at(ende - 1) == punkte.at(0))   // shortened once and still too wide: one more character goes
                    schnitt = qMin(schnitt, qMax(zeile.textStart(), ende - 2));
                schnitte.append({schnitt, ende});
            }
            if (schnitte.isEmpty())
                break;
            QTextCursor schnittstelle(&doc);
            schnittstelle.beginEditBlock();
            // Works from the last cut to the first: an insertion moves only the text behind it, so
            // the positions measured for earlier cuts remain right.
            for (auto s = schnitte.crbegin(); s != schnitte.crend(); ++s) {
                schnittstelle.setPosition(block.position() + s->first);
                schnittstelle.setPosition(block.position() + s->second, QTextCursor::KeepAnchor);
                schnittstelle.insertText(punkte);
            }
            schnittstelle.endEditBlock();
            gekuerzt = true;
        }
    }
    return gekuerzt;
}

// An item's text: HTML whose lines may also end with a carriage return; words
// are not broken into letters.
void dokumentFuellen(QTextDocument &doc, const QString &text, const QFont &schrift)
{
    doc.setDocumentMargin(1);
    doc.setDefaultFont(schrift);
    QTextOption umbruch = doc.defaultTextOption();
    umbruch.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(umbruch);
    QString html = text;
    // The pair goes first. If the single carriage return were replaced first, the line feed of
    // each pair would stay behind in the HTML.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>")).replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    doc.setHtml(html);
    // Keeps the source text beside the document, because shortening changes the document's own
    // text. dokument() compares this property to see whether the item's text is still the same.
    doc.setProperty("quelle", text);
}

void breiteSetzen(QTextDocument &doc, int breite)
{
    // The width comes first, since it produces the lines that zeilenKuerzen() measures. With the
    // margin of 1 on both sides, a width of 80 leaves 78 for the text. The property notes that
    // characters were lost, which tells dokument() to fill a fresh document before it tries
    // another width.
    doc.setTextWidth(breite);
    doc.setProperty("gekuerzt", zeilenKuerzen(doc, breite - 2 * doc.documentMargin()));
}

// A piece of an item's text between its marks as it reads: the entities that
// an escaped text holds ("Meier &amp; Co") become their characters.
QString zeichenAufloesen(QString stueck)
{
    stueck.replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    stueck.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // The ampersand is resolved last. "&amp;lt;" stands for the text "&lt;"; with the ampersand
    // first it would be resolved twice and end as "<".
    stueck.replace(QStringLiteral("&#39;"), QStringLiteral("'")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return stueck;
}

// The width of the first word of an item's text (HTML whose lines may also
// end with a carriage return) in the font it is shown in, bold where it is
// marked so; 0 without words. A word runs on over marks ("<b>Meier</b>,").
qreal erstesWortbreite(const QString &text, const QFont &schrift)
{
    // Group 1 is the inside of a mark, group 2 the text between marks. In "<b>Meier</b>, Hans" the
    // bold width of "Meier" is added first, then the normal width of the comma, and the blank
    // behind the comma ends the loop.
    static const QRegularExpression teil(QStringLiteral("<([^>]*)>|([^<]+)"));
    QFont fett = schrift;
    fett.setBold(true);
    const QFontMetricsF normal(schrift), breit(fett);
    bool istFett = false;
    qreal breite = 0;
    for (auto treffer = teil.globalMatch(text); treffer.hasNext();) {
        const QRegularExpressionMatch m = treffer.next();
        // capturedStart() is -1 for a group that took no part in the match, so an empty mark "<>"
        // still counts as a mark and not as text.
        if (m.capturedStart(1) >= 0) {
            const QString marke = m.captured(1).trimmed().toLower();
            if (marke == u"b" || marke == u"strong")
                istFett = true;
            else if (marke == u"/b" || marke == u"/strong")
                istFett = false;
            else if (breite > 0 && !marke.startsWith(u'/') && marke != u"i" && marke != u"u")
                break;   // a line break or a new block ends the word
            continue;
        }
        const QString stueck = zeichenAufloesen(m.captured(2));
        int anfang = 0;
        // Leading blanks are skipped only until something has been measured. After that a blank at
        // the start of a piece ends the word: in "<b>Meier</b> Hans" the second piece adds a width
        // of 0 and stops the loop.
        if (breite == 0)
            while (anfang < stueck.size() && stueck.at(anfang).isSpace())
                ++anfang;
        int ende = anfang;
        while (ende < stueck.size() && !stueck.at(ende).isSpace())
            ++ende;
        breite += (istFett ? breit : normal).horizontalAdvance(stueck.mid(anfang, ende - anfang));
        if (ende < stueck.size())
            break;
    }
    return breite;
}

// An item's text on one line as it reads: marks go, line breaks become blanks, entities their characters.
QString einzeilig(const QString &text)
{
    static const QRegularExpression umbruch(QStringLiteral("<br\\s*/?>|\r"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression marke(QStringLiteral("<[^>]*>"));
    QString zeile = text;
    // The order matters: breaks become blanks before the marks go, or the words around a "<br>"
    // would run together, and entities are resolved afterwards, or an escaped "&lt;b&gt;" would be
    // removed as a mark.
    zeile.replace(umbruch, QStringLiteral(" ")).remove(marke);
    return zeichenAufloesen(zeile).simplified();
}

// The argument counts quarter hours from midnight: 37 gives hour 37 / 4 = 9 and minute 15 * (37 %
// 4) = 15, so "09:15". 96 gives "24:00", which an item ending at midnight needs.
QString uhrzeit(int absolut)
{
    const int stunde = absolut / 4;
    return QStringLiteral("%1:%2").arg(stunde, 2, 10, QLatin1Char('0')).arg(15 * (absolut % 4), 2, 10, QLatin1Char('0'));
}

} // namespace

void Farbverlaufzeichnen(QPainter &maler, const QColor &von, const QColor &bis, const QRect &rechteck)
{
    // Right and bottom of a QRect belong to it, so a rectangle one pixel wide has right equal to
    // left and is still drawn. Empty ones leave here, before an image without rows would be asked
    // for.
    if (rechteck.bottom() < rechteck.top() || rechteck.right() < rechteck.left())
        return;
    const QColor a = von.toRgb();
    const QColor b = bis.toRgb();
    if (a.rgb() == b.rgb()) {
        maler.fillRect(rechteck, a);
        return;
    }
    // One strip of the gradient per height and colour pair, a colour per pixel
    // row, repeated across the width: a board paints many items of few heights.
    const int hoehe = rechteck.height();
    const QString schluessel = QStringLiteral("velmor-verlauf-%1-%2-%3")
                                   .arg(hoehe)
                                   .arg(a.rgb(), 8, 16, QLatin1Char('0'))
                                   .arg(b.rgb(), 8, 16, QLatin1Char('0'));
    QPixmap streifen;
    if (!QPixmapCache::find(schluessel, &streifen)) {
        // The strip's width is just the unit of copying: a rectangle 150 wide is put together from
        // pieces of 64, 64 and 22 pixels.
        constexpr int kStreifenbreite = 64;
        QImage bild(kStreifenbreite, hoehe, QImage::Format_RGB32);
        // Index of the last row, so that the bottom row gets exactly the second colour and the top
        // row exactly the first.
        const int unten = hoehe - 1;
        for (int y = 0; y < hoehe; ++y) {
            const QRgb farbe = qRgb(kanal(y, 0, unten, a.red(), b.red()), kanal(y, 0, unten, a.green(), b.green()),
                                    kanal(y, 0, unten, a.blue(), b.blue()));
            std::fill_n(reinterpret_cast<QRgb *>(bild.scanLine(y)), kStreifenbreite, farbe);
        }
        streifen = QPixmap::fromImage(bild);
        QPixmapCache::insert(schluessel, streifen);
    }
    // side by side rather than tiled: a plain copy each, where tiling hands tall
    // rectangles to the raster engine's helper threads
    for (int x = rechteck.left(); x <= rechteck.right(); x += streifen.width())
        maler.drawPixmap(QPoint(x, rechteck.top()), streifen, QRect(0, 0, qMin(streifen.width(), rechteck.right() - x + 1), hoehe));
}

namespace {
// A balloon's title in bold above its text, whose line breaks are "\r".
QString ballonHtml(const QPair<QString, QString> &hinweis)
{
    QString text = QStringLiteral("<b>%1</b>").arg(hinweis.first.toHtmlEscaped());
    // The text is escaped before the breaks go in; the other way round the balloon would show
    // "<br>" as letters.
    if (!hinweis.second.isEmpty())
        text += QStringLiteral("<br>") + hinweis.second.toHtmlEscaped().replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    return text;
}
} // namespace

Planer::Planer(QWidget *eltern) : QAbstractScrollArea(eltern)
{
    // Without tracking, move events arrive only while a button is held, and neither the cursor
    // shapes nor the balloon timer would react to a hovering mouse.
    viewport()->setMouseTracking(true);
    // Promises Qt that painting covers the whole viewport itself; paintEvent() keeps this by
    // filling it before anything else.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_hinweistimer.setSingleShot(true);
    m_hinweistimer.setInterval(1500);
    connect(&m_hinweistimer, &QTimer::timeout, this, &Planer::hinweisZeigen);
    setFocusPolicy(Qt::StrongFocus);
    m_zeilenhoehe = qMax(16, fontMetrics().height() + 4);
}

Planer::~Planer() = default;

// ---- grid and positions --------------------------------------------------------------

void Planer::setAnzeigebereich(int anfang, int ende)
{
    // Both limits are quarter hours from midnight. Items keep their row numbers, which count from
    // the start, so after a change of start the same row means another time. The selection holds
    // such rows as well and is dropped.
    m_anfang = anfang;
    m_ende = qMax(anfang, ende);
    m_auswahl = {};
    aktualisieren();
}

void Planer::setZeilenhoehe(int hoehe)
{
    m_zeilenhoehe = qMax(4, hoehe);
    aktualisieren();
}

// When fitted, the rows share the height below the header: 620 pixels less a header of 20, over 40
// rows, give 15. The division rounds down, so some pixels may stay free at the bottom. The lower
// limit of 2 keeps the height usable as a divisor for zeileBei() and for painting, even if the
// rows then need scrolling.
int Planer::zeilenhoehe() const
{
    if (!m_passend)
        return m_zeilenhoehe;
    return qMax(2, (viewport()->height() - m_kopfhoehe) / qMax(1, zeilen()));
}

void Planer::setPassendzoomen(bool an)
{
    m_passend = an;
    aktualisieren();
}

namespace {
// The type of the sidebar's hours.
QFont Stundenschrift(const QFont &schrift)
{
    QFont gross = schrift;
    gross.setPointSizeF(schrift.pointSizeF() * 1.3);
    return gross;
}
} // namespace

// Hour and minute field split the sidebar around its middle. With a width of 60 the hour field
// covers x 0 to 33 and the minute field x 36 to 54. seitenleistemindestens() reverses this
// arithmetic and has to change along with it.
QRect Planer::stundenfeld(const QRect &zeile) const
{
    return QRect(zeile.left(), zeile.top(), zeile.width() / 2 + 4, zeile.height());
}

QRect Planer::minutenfeld(const QRect &zeile) const { return zeile.adjusted(zeile.width() / 2 + 6, 0, -5, 0); }

// Reverses the two fields to find the width at which both labels fit. An hour label 20 wide needs
// 2 * (20 - 4) = 32, a minute label with 15 pixels of ink needs 2 * (15 + 11) - 1 = 51, so the
// result is 51. At that width the minute field runs from x 31 to x 45, which is exactly 15 pixels.
int Planer::seitenleistemindestens() const
{
    const QFontMetrics stunde(Stundenschrift(font()));
    const QFontMetrics minute(font());
    int stundenbreite = 0;
    int minutenbreite = 0;
    for (int zahl = 0; zahl < 60; zahl += 5) {
        const QString text = QStringLiteral("%1").arg(zahl, 2, 10, QLatin1Char('0'));
        stundenbreite = qMax(stundenbreite, stunde.horizontalAdvance(text));
        // a minute label starts at its field's left edge: what shows of it ends where its ink ends
        minutenbreite = qMax(minutenbreite, minute.tightBoundingRect(text).right() + 1);
    }
    // the hour up to 4 pixels past the middle (the left half rounded down), the minutes from 6 pixels
    // after it to 5 before the edge (the right half rounded up)
    return qMax(2 * (stundenbreite - 4), 2 * (minutenbreite + 11) - 1);
}

void Planer::setSeitenleistenbreite(int breite)
{
    // -1 marks a fixed width, which changeEvent() leaves alone when the font changes.
    m_seitenleisteLesbar = -1;
    m_seitenleiste = qMax(0, breite);
    aktualisieren();
}

void Planer::setSeitenleistenbreiteLesbar(int breite)
{
    // The plain setter resets m_seitenleisteLesbar, so the wish is stored after it. What is kept
    // is the wished width and not the enlarged one; a later, smaller font can therefore make the
    // sidebar narrower again.
    setSeitenleistenbreite(qMax(breite, seitenleistemindestens()));
    m_seitenleisteLesbar = breite;
}

void Planer::setPositionen(int anzahl)
{
    // New columns take over the width of the last one, or 70 when there was none. At least one
    // column remains. The caption of column p is m_titel[p + 1], so the title list is kept at
    // least one longer than the columns.
    const int breite = m_breiten.isEmpty() ? 70 : m_breiten.constLast();
    m_breiten.resize(qMax(1, anzahl), breite);
    while (m_titel.size() < m_breiten.size() + 1)
        m_titel.append(QString());
    aktualisieren();
}

void Planer::setPositionsbreite(int breite)
{
    std::fill(m_breiten.begin(), m_breiten.end(), qMax(4, breite));
    aktualisieren();
}

void Planer::setPositionsbreite(int position, int breite)
{
    if (position < 0 || position >= m_breiten.size())
        return;
    m_breiten[position] = qMax(4, breite);
    aktualisieren();
}

// Gives the width in effect after breitenVerteilen(), which can be larger or smaller than the one
// set in m_breiten, and 0 for a position outside the board.
int Planer::positionsbreite(int position) const
{
    return position >= 0 && position < m_wirksam.size() ? m_wirksam.at(position) : 0;
}

void Planer::setUeberschriften(const QStringList &titel)
{
    m_titel = titel;
    while (m_titel.size() < m_breiten.size() + 1)
        m_titel.append(QString());
    // Inside a batch the header is left to the aktualisieren() that endUpdate() runs.
    if (m_aktualisierung == 0)
        kopfhoeheAnpassen();
    viewport()->update();
}

void Planer::setKopfhoehe(int hoehe)
{
    // The given height is a lower limit for the caption area. Captions that need more lines still
    // hold the header higher, so dragging the edge above their need changes nothing.
    m_kopfhoeheOhneEintraege = qMax(16, hoehe);
    kopfhoeheAnpassen();
}

// The header holds the captions and, below them, the stacks of header items, but no more than a
// third of the viewport unless the captions need it. With captions of 30, three stacked items of
// 20 and a viewport 240 high, 92 would be needed and 80 are allowed. The 12 pixels left over are
// reached through m_kopfversatz.
void Planer::kopfhoeheAnpassen()
{
    m_titelbedarf = titelbedarf();
    int hoehe = kopftitelhoehe();
    if (!m_kopfeintraege.isEmpty()) {
        const int noetig = kopftitelhoehe() + hoechsterStapel() * kopfeintragshoehe() + 2;
        const int grenze = qMax(kopftitelhoehe(), viewport()->height() / 3);
        hoehe = qMax(kopftitelhoehe(), qMin(noetig, grenze));
    }
    // Clamped before the early return, because the overhang can shrink while the height stays the
    // same.
    m_kopfversatz = qBound(0, m_kopfversatz, kopfueberhang(hoehe));
    if (hoehe == m_kopfhoehe)
        return;
    // Stored before aktualisieren(), which calls this function again: the inner call then finds
    // the height unchanged and returns, and the recursion ends.
    m_kopfhoehe = hoehe;
    aktualisieren();
    emit kopfhoeheGeaendert(hoehe);
}

// ---- header items --------------------------------------------------------------------

void Planer::setKopfeintraege(const QList<Planereintrag> &eintraege)
{
    m_kopfeintraege = eintraege;
    m_kopfversatz = 0;
    kopfhoeheAnpassen();
    viewport()->update();
}

int Planer::kopftitelhoehe() const { return qMax(m_kopfhoeheOhneEintraege, m_titelbedarf); }

// A caption broken into lines keeps them all (up to three): the header grows rather than cutting them.
int Planer::titelbedarf() const
{
    const QFontMetrics masse = fontMetrics();
    int zeilen = 1;
    // The 6 pixels are the insets of 3 on both sides with which zeichnenBereich() draws a caption,
    // so the lines counted here are the lines drawn there.
    for (int p = 0; p < positionen(); ++p)
        zeilen = qMax(zeilen, int(Kopfzeilen(m_titel.value(p + 1), masse, positionsbreite(p) - 6).size()));
    return qMin(zeilen, kopfzeilenhoechstens) * masse.height() + 4;
}

int Planer::kopfeintragshoehe() const { return fontMetrics().height() + 4; }

// How far the stacks reach below a header of that height.
int Planer::hoechsterStapel() const
{
    // A position met for the first time starts at 0 in the hash, so the value after ++ is the
    // height its stack has reached so far.
    QHash<int, int> stapel;
    int hoechster = 0;
    for (const Planereintrag &e : m_kopfeintraege)
        hoechster = qMax(hoechster, ++stapel[e.position]);
    return hoechster;
}

// Gives the upper limit for m_kopfversatz, used when the header is fitted and when the wheel turns
// over it. 0 means that the stacks fit and the wheel scrolls the board as usual.
int Planer::kopfueberhang(int kopfhoehe) const
{
    if (m_kopfeintraege.isEmpty())
        return 0;
    return qMax(0, kopftitelhoehe() + hoechsterStapel() * kopfeintragshoehe() + 2 - kopfhoehe);
}

// Returns one rectangle per header item in the order of m_kopfeintraege, with an empty one for an
// item outside the columns. Callers use the same index for both lists, so no item may be skipped.
QList<QRect> Planer::kopflagen() const
{
    QList<QRect> lagen;
    lagen.reserve(m_kopfeintraege.size());
    QHash<int, int> stapel;
    for (const Planereintrag &e : m_kopfeintraege) {
        if (e.position < 0 || e.position >= positionen()) {
            lagen.append(QRect());
            continue;
        }
        const int platz = stapel[e.position]++;
        const QRect r(positionsx(e.position) + 2, kopftitelhoehe() + platz * kopfeintragshoehe() - m_kopfversatz,
                      positionsbreite(e.position) - 4, kopfeintragshoehe() - 1);
        const QRect bereich(positionsx(e.position), kopftitelhoehe(), positionsbreite(e.position),
                            m_kopfhoehe - kopftitelhoehe());
        // Cut to the strip below the captions, so that a scrolled item does not cover a caption.
        // One that lies wholly outside becomes empty, is not drawn and cannot be hit.
        lagen.append(r.intersected(bereich));
    }
    return lagen;
}

QRect Planer::kopfeintragsrechteck(const QString &schluessel) const
{
    const QList<QRect> lagen = kopflagen();
    for (int i = 0; i < m_kopfeintraege.size(); ++i)
        if (m_kopfeintraege.at(i).schluessel == schluessel)
            return lagen.at(i);
    return {};
}

const Planereintrag *Planer::kopfeintragBei(const QPoint &inhalt) const
{
    const QList<QRect> lagen = kopflagen();
    for (int i = 0; i < m_kopfeintraege.size(); ++i)
        if (lagen.at(i).contains(inhalt))
            return &m_kopfeintraege.at(i);
    return nullptr;
}

void Planer::setErsteSichtbarePosition(int position)
{
    // setValue() clamps to the scroll bar's range, so the range has to match the current widths
    // first.
    bildlaufAnpassen();
    // Position 0 begins at the sidebar's right edge, where the scroll value is 0, hence the
    // sidebar's width is taken off.
    horizontalScrollBar()->setValue(positionsx(qBound(0, position, positionen() - 1)) - m_seitenleiste);
}

int Planer::ersteSichtbarePosition() const
{
    return qMax(0, positionBei(m_seitenleiste + horizontalScrollBar()->value()));
}

// The left edge in content coordinates. The position after the last one gives the right edge of
// the columns, which inhaltsgroesse() uses as the content's width.
int Planer::positionsx(int position) const
{
    int x = m_seitenleiste;
    for (int p = 0; p < position && p < m_wirksam.size(); ++p)
        x += m_wirksam.at(p);
    return x;
}

// A column owns its left edge but not the pixel where the next begins, so neighbours do not
// overlap. The sidebar and the space behind the last column give -1, which callers have to check.
int Planer::positionBei(int x) const
{
    int links = m_seitenleiste;
    for (int p = 0; p < m_wirksam.size(); ++p) {
        if (x >= links && x < links + m_wirksam.at(p))
            return p;
        links += m_wirksam.at(p);
    }
    return -1;
}

// The columns share the planner's width: scaled to fit, each gets its equal part; otherwise the set
// widths hold, and a width left over is spread over them rather than left empty beside the last one.
QStringList Planer::Kopfzeilen(const QString &titel, const QFontMetrics &masse, int breite)
{
    // Fills lines word by word: if "Saal Nord" fits the width and "Saal Nord West" does not, the
    // result is "Saal Nord" and "West". Line feeds in the title start a new line in any case.
    QStringList zeilen;
    for (const QString &absatz : titel.split(u'\n')) {
        QString zeile;
        for (const QString &wort : absatz.split(u' ', Qt::SkipEmptyParts)) {
            const QString laenger = zeile.isEmpty() ? wort : zeile + u' ' + wort;
            if (masse.horizontalAdvance(laenger) <= breite) {
                zeile = laenger;
                continue;
            }
            if (!zeile.isEmpty())
                zeilen << zeile;
            // a word wider than the column keeps its beginning rather than being cut on both sides
            zeile = masse.horizontalAdvance(wort) <= breite ? wort : masse.elidedText(wort, Qt::ElideRight, breite);
        }
        // Appended even when empty, so a blank line keeps its place and an empty title still gives
        // one line.
        zeilen << zeile;
    }
    return zeilen;
}

// Derives m_wirksam from m_breiten and leaves the set widths untouched, so that a window made
// narrower again returns to them. The result tells resizeEvent() whether the items must be laid
// out anew.
bool Planer::breitenVerteilen()
{
    const int n = int(m_breiten.size());
    const int verfuegbar = qMax(0, viewport()->width() - m_seitenleiste);
    const int gesetzt = std::accumulate(m_breiten.cbegin(), m_breiten.cend(), 0);
    QList<int> breiten = m_breiten;
    if (n > 0 && (m_passend || gesetzt < verfuegbar)) {
        const int zuverteilen = m_passend ? verfuegbar : verfuegbar - gesetzt;
        for (int p = 0; p < n; ++p) {
            // The difference of two rounded-down running sums hands out the whole amount without
            // loss: 100 pixels over three columns give 33, 33 and 34. The lower limit of 4 can
            // still make the columns wider in sum than the space.
            const int anteil = zuverteilen * (p + 1) / n - zuverteilen * p / n;
            breiten[p] = qMax(4, (m_passend ? 0 : m_breiten.at(p)) + anteil);
        }
    }
    if (breiten == m_wirksam)
        return false;
    m_wirksam = breiten;
    return true;
}

// Points above or below the rows give the first or last row, so a selection dragged past the edge
// stays on the board. With a header of 40 and rows of 20, y = 95 gives (95 - 40) / 20 = 2.
int Planer::zeileBei(int y) const
{
    return qBound(0, (y - m_kopfhoehe) / zeilenhoehe(), zeilen() - 1);
}

QSize Planer::inhaltsgroesse() const
{
    return {positionsx(positionen()), m_kopfhoehe + zeilen() * zeilenhoehe()};
}

QRect Planer::zellrechteck(int position, int zeile) const
{
    const int h = zeilenhoehe();
    return {positionsx(position), m_kopfhoehe + zeile * h, positionsbreite(position), h};
}

// ---- cells ---------------------------------------------------------------------------

void Planer::setZellfarbe(int position, int zeile, const QColor &farbe)
{
    m_zellfarben.insert(zellschluessel(position, zeile), farbe);
    if (m_aktualisierung == 0)
        viewport()->update();
}

void Planer::setAlleZellfarben(const QColor &farbe)
{
    // Cells without an entry of their own fall back to this colour in zellfarbe(), so clearing the
    // hash recolours the whole board.
    m_grundfarbe = farbe;
    m_zellfarben.clear();
    if (m_aktualisierung == 0)
        viewport()->update();
}

QColor Planer::zellfarbe(int position, int zeile) const
{
    return m_zellfarben.value(zellschluessel(position, zeile), m_grundfarbe);
}

// ---- items ---------------------------------------------------------------------------

void Planer::beginUpdate() { ++m_aktualisierung; }

void Planer::endUpdate()
{
    // Batches nest, and the layout runs when the outermost one ends. The test for > 0 keeps an
    // unmatched call from taking the counter below zero.
    if (m_aktualisierung > 0 && --m_aktualisierung == 0)
        aktualisieren();
}

// The order is a chain of dependencies: column widths decide how captions break and thus the
// header's height, the header's height is the top of the item rectangles, and all of these give
// the content size for the scroll bars.
void Planer::aktualisieren()
{
    breitenVerteilen();
    if (m_aktualisierung > 0) {
        // Within a batch just the widths are kept current. The flag makes paintEvent() catch up on
        // the layout if a paint comes before endUpdate().
        m_ausgelegt = false;
        return;
    }
    kopfhoeheAnpassen();
    neuAuslegen();
    bildlaufAnpassen();
    viewport()->update();
}

void Planer::leeren()
{
    m_eintraege.clear();   // their laid out texts stay until the next layout: a board reloads the same items
    m_gewaehlt.clear();
    aktualisieren();
}

void Planer::hinzufuegen(const Planereintrag &eintrag)
{
    m_eintraege.append(eintrag);
    aktualisieren();
}

void Planer::entfernen(const QString &schluessel)
{
    m_eintraege.removeIf([&](const Planereintrag &e) { return e.schluessel == schluessel; });
    m_dokumente.remove(schluessel);
    if (m_gewaehlt == schluessel)
        m_gewaehlt.clear();
    aktualisieren();
}

// Overwrites the item in place, so its rank in m_eintraege, and with it the drawing order, stays
// the same. A drag calls this for each new place the item takes.
bool Planer::aendern(const Planereintrag &eintrag)
{
    for (Planereintrag &e : m_eintraege) {
        if (e.schluessel == eintrag.schluessel) {
            e = eintrag;
            aktualisieren();
            return true;
        }
    }
    return false;
}

// The pointer leads into m_eintraege and may dangle once items are added, removed or cleared.
// aendern() changes what it points to, so code that needs the old state has to copy it first.
const Planereintrag *Planer::eintrag(const QString &schluessel) const
{
    for (const Planereintrag &e : m_eintraege)
        if (e.schluessel == schluessel)
            return &e;
    return nullptr;
}

void Planer::setGewaehlt(const QString &schluessel)
{
    m_gewaehlt = schluessel;
    viewport()->update();
}

// Rows become times by adding m_anfang: rows 4 to 6 on a board that starts at 32 are the quarters
// 36 and 38, "09:00 - 09:30". An item without length reads as one quarter hour, the height it is
// also drawn with.
QString Planer::zeittext(const Planereintrag &eintrag) const
{
    if (!eintrag.beschriftung.isEmpty())
        return eintrag.beschriftung;
    return uhrzeit(eintrag.anfang + m_anfang) + QStringLiteral(" - ")
           + uhrzeit(qMax(eintrag.ende, eintrag.anfang + 1) + m_anfang);
}

// An item counted in a "+N" field or placed outside the columns has no entry in m_lagen and gets
// an empty rectangle.
QRect Planer::eintragsrechteck(const QString &schluessel) const
{
    return m_lagen.value(schluessel).rechteck;
}

bool Planer::abgeschnitten(const QString &schluessel) const
{
    const Lage lage = m_lagen.value(schluessel);
    return lage.obenAbgeschnitten || lage.untenAbgeschnitten;
}

QString Planer::beschriftungstext(const Planereintrag &e) const
{
    return e.beschriftung.isEmpty() ? zeittext(e) : e.beschriftung;
}

// The single source of an item's inner geometry, shared by painting, gezeigteZeilen() and
// mindestbreite(), so that measured and drawn places agree. Without bar and picture an item from x
// 0 to 99 has its text at 0 + 5 + 1 = 6 and a text width of 99 - 6 = 93. In a narrow item the
// width can fall to zero or below, so it must be checked before use.
Planer::Innenlage Planer::innenlage(const Planereintrag &e, const QRect &r, const QFontMetrics &masse) const
{
    Innenlage innen;
    innen.textlinks = r.left() + spurbreite + 1;
    innen.textoben = r.top();
    if (e.zeitbeschriftung) {
        // In an item lower than the bar, the bar takes the full height. The text's top then lies
        // below the item's bottom edge and no text is drawn.
        const int hoehe = qMin(r.height(), masse.height() + 2);
        innen.leiste = QRect(innen.textlinks, r.top(), r.right() - innen.textlinks + 1, hoehe);
        innen.beschriftung = beschriftungsplatz(innen.leiste);
        innen.textoben += hoehe;
    }
    innen.bild = QPoint(innen.textlinks + 1, innen.textoben + 1);
    if (!e.bild.isNull())
        innen.textlinks += e.bild.width() + 3;
    innen.textbreite = r.right() - innen.textlinks;
    return innen;
}

int Planer::mindestbreite(const Planereintrag &e) const
{
    // A board shows few texts and time spans many times and lays them out again at each change: their widths
    // are kept while the font stays.
    if (m_breitenschrift != font()) {
        m_wortbreiten.clear();
        m_beschriftungsbreiten.clear();
        m_breitenschrift = font();
    }
    // what the frame takes of an item's width, beside the caption's text and beside the text
    const QFontMetrics masse = fontMetrics();
    // A sample item large enough that nothing is squeezed: its width less the width left for
    // caption or text is what the frame takes, whatever the real item's width.
    const QRect probe(0, 0, 1000, 1000);
    const Innenlage innen = innenlage(e, probe, masse);
    int noetig = 1;
    if (e.zeitbeschriftung) {
        const QString ganz = beschriftungstext(e);
        auto text = m_beschriftungsbreiten.constFind(ganz);
        if (text == m_beschriftungsbreiten.constEnd()) {
            // the start time whole: the caption whole, or what of it stands before its dash, then "…"
            static const QRegularExpression strich(QStringLiteral(" [-\u2013] "));
            // In "09:15 - 10:00" the separator is found at 5, so room for "09:15…" is enough. A
            // caption without a separator has to fit whole.
            const int bis = ganz.indexOf(strich);
            int breite = masse.horizontalAdvance(ganz);
            if (bis > 0)
                breite = qMin(breite, masse.horizontalAdvance(ganz.left(bis) + QChar(0x2026)));
            text = m_beschriftungsbreiten.insert(ganz, breite);
        }
        // The sample's caption gets 990 of its 1000 pixels, so the frame takes 10. A caption 40
        // wide therefore needs 40 + 1 + 10 = 51 pixels.
        noetig = qMax(noetig, *text + 1 + probe.width() - innen.beschriftung.width());
    }
    auto wort = m_wortbreiten.constFind(e.text);
    if (wort == m_wortbreiten.constEnd())
        wort = m_wortbreiten.insert(e.text, erstesWortbreite(e.text, font()));
    if (*wort > 0) {
        // the text's width less its margins holds the word
        const int rand = probe.width() - innen.textbreite;
        // The 3 covers the document's margin of 1 on both sides and one pixel to spare. The lower
        // limit of 5 matches eintragZeichnen(), which draws text only where more than 4 pixels are
        // left.
        noetig = qMax(noetig, qMax(5, int(std::ceil(*wort)) + 3) + rand);
    }
    return noetig;
}

// Each item is cut to the visible rows (at least one row high). An item alone
// at its time takes its position's whole width, however narrow. Overlapping
// items of a position share its width, side by side, in the order they begin,
// on as many tracks as show the most of them readable (mindestbreite): the
// items left out are counted in a field "+N" at the right, which takes the
// whole width when none can be read.
void Planer::neuAuslegen()
{
    m_lagen.clear();
    m_mehr.clear();
    m_ausgelegt = true;
    const int anzahl = zeilen();
    const int h = zeilenhoehe();
    // An item's share in the layout: its index in m_eintraege, its visible rows from anfang up to
    // but not including ende, whether it is cut at the top or bottom, the least width at which it
    // is readable, and its track within the group.
    struct Stueck
    {
        int index, anfang, ende;
        bool oben, unten;
        int bedarf = 0;
        int spur = 0;
    };
    QList<QList<Stueck>> jePosition(positionen());
    for (int i = 0; i < m_eintraege.size(); ++i) {
        const Planereintrag &e = m_eintraege.at(i);
        if (e.position < 0 || e.position >= positionen())
            continue;
        int anfang = e.anfang;
        int ende = qMax(e.ende, e.anfang + 1);
        // Taken before the rows are clamped, which hides the cut. On 40 rows an item from -2 to 3
        // becomes 0 to 3, marked at the top, and one from 45 to 50 becomes 39 to 40, marked at the
        // bottom, so it still shows on the last row.
        const bool oben = anfang < 0;
        const bool unten = ende > anzahl;
        anfang = qBound(0, anfang, anzahl - 1);
        ende = qBound(anfang + 1, ende, anzahl);
        jePosition[e.position].append({i, anfang, ende, oben || e.ende <= 0, unten || e.anfang >= anzahl, mindestbreite(e)});
    }
    QFont fett = font();
    fett.setBold(true);
    const QFontMetrics feldmasse(fett);
    for (int p = 0; p < jePosition.size(); ++p) {
        QList<Stueck> &stuecke = jePosition[p];
        // Sorted by start, the longer item first, and equal ones in the order they were added.
        // Finding groups and free tracks below relies on starts that do not decrease.
        std::stable_sort(stuecke.begin(), stuecke.end(), [](const Stueck &a, const Stueck &b) {
            return a.anfang != b.anfang ? a.anfang < b.anfang : a.ende > b.ende;
        });
        int gruppenstart = 0;
        int gruppenende = -1;
        // For each track of the current group, the row from which it is free again.
        QList<int> spurenende;
        // Places the items from gruppenstart up to but not including bis, which overlap directly
        // or through others between them, and clears the tracks for the next group.
        auto gruppeSchliessen = [&](int bis) {
            const int spuren = qMax(1, int(spurenende.size()));
            const int breite = positionsbreite(p) - abstand;
            const int gruppe = bis - gruppenstart;
            // The number shown cannot exceed the group's size, so the field is made wide enough
            // for that.
            const int feld = feldmasse.horizontalAdvance(QStringLiteral("+%1").arg(gruppe)) + 6;
            // track s of k over the width `flaeche`: from its left edge to the gap before the next
            const auto links = [&](int s, int k, int flaeche) { return positionsx(p) + abstand + s * flaeche / k; };
            // An item is shown when its track exists among the k drawn and is wide enough for it.
            // One that stands alone passes at whatever width there is.
            const auto passt = [&](const Stueck &s, int k, int flaeche) {
                return s.spur < k
                       && (gruppe == 1 || links(s.spur + 1, k, flaeche) - abstand - links(s.spur, k, flaeche) >= s.bedarf);
            };
            // the most items readable, then the most tracks; a field only where some are left out
            int besteSpuren = 0, besteFlaeche = 0, bestGezeigt = 0;
            // Say three items overlap in a column 100 wide, each needing 35, with a field 22 wide.
            // Three tracks over 99 pixels leave 32 each, too few. With the field 77 pixels remain:
            // three tracks fail again, but two give 37 and 38 and show two items. One track would
            // show fewer, so the result is two items and "+1".
            for (int k = spuren; k >= 1 && bestGezeigt < gruppe; --k) {
                for (const int f : {0, feld}) {
                    const int flaeche = breite - f;
                    // Without the field, fewer tracks than the group has would leave an item out
                    // uncounted, so that case is skipped.
                    if ((f == 0 && k < spuren) || flaeche <= 0)
                        continue;
                    int gezeigt = 0;
                    for (int i = gruppenstart; i < bis; ++i)
                        gezeigt += passt(stuecke.at(i), k, flaeche);
                    // A layout without the field counts only if it shows the whole group, one with
                    // the field only if something is left out. Needing strictly more items than
                    // the best so far means that among equals the larger k, tried first, wins.
                    if ((f == 0) != (gezeigt == gruppe) || gezeigt <= bestGezeigt)
                        continue;
                    besteSpuren = k;
                    besteFlaeche = flaeche;
                    bestGezeigt = gezeigt;
                }
            }
            Mehrfeld mehr{p, 0, {}, {}};
            int mehrVon = anzahl, mehrBis = 0;
            for (int k = gruppenstart; k < bis; ++k) {
                const Stueck &s = stuecke.at(k);
                const QString &schluessel = m_eintraege.at(s.index).schluessel;
                if (bestGezeigt == 0 || !passt(s, besteSpuren, besteFlaeche)) {
                    ++mehr.anzahl;
                    mehr.schluessel << schluessel;
                    mehrVon = qMin(mehrVon, s.anfang);
                    mehrBis = qMax(mehrBis, s.ende);
                    continue;
                }
                // Both corners belong to a QRect, hence the - 1. With a header of 30 and rows of
                // 20, the rows 2 to 4 give y from 70 to 109.
                m_lagen.insert(schluessel,
                               {QRect(QPoint(links(s.spur, besteSpuren, besteFlaeche), m_kopfhoehe + s.anfang * h),
                                      QPoint(links(s.spur + 1, besteSpuren, besteFlaeche) - abstand - 1,
                                             m_kopfhoehe + s.ende * h - 1)),
                                s.oben, s.unten});
            }
            if (mehr.anzahl > 0) {
                // The field starts where the shown tracks end, or at the column's left when no
                // item is shown, and reaches from the first to the last row of the items it
                // counts.
                const int spurflaeche = bestGezeigt > 0 ? besteFlaeche : 0;
                mehr.rechteck = QRect(QPoint(positionsx(p) + abstand + spurflaeche, m_kopfhoehe + mehrVon * h),
                                      QPoint(positionsx(p) + breite - 1, m_kopfhoehe + mehrBis * h - 1));
                m_mehr.append(mehr);
            }
            spurenende.clear();
        };
        for (int k = 0; k < stuecke.size(); ++k) {
            Stueck &s = stuecke[k];
            // Ends are exclusive, so an item starting on the row where the group ends does not
            // overlap it: after 0 to 4 and 2 to 6, an item from 6 to 8 begins a new group. The
            // second test keeps the column's first item from closing an empty group.
            if (s.anfang >= gruppenende && k > gruppenstart) {
                gruppeSchliessen(k);
                gruppenstart = k;
            }
            // Takes the leftmost track that is free at the item's start, so tracks are used again.
            // Items 0 to 4, 0 to 2 and 2 to 4 need two tracks: the third follows the second on
            // track 1.
            int spur = 0;
            while (spur < spurenende.size() && spurenende.at(spur) > s.anfang)
                ++spur;
            if (spur == spurenende.size())
                spurenende.append(s.ende);
            else
                spurenende[spur] = s.ende;
            s.spur = spur;
            gruppenende = qMax(gruppenende, s.ende);
        }
        // The last group has no successor to close it. A column without items passes 0 here and
        // gets neither rectangles nor a field.
        gruppeSchliessen(int(stuecke.size()));
    }
    // the laid out texts of items no longer shown go, and the words of texts no longer there
    m_dokumente.removeIf([this](const std::pair<const QString &, std::shared_ptr<QTextDocument> &> &doc) {
        return !m_lagen.contains(doc.first);
    });
    if (m_wortbreiten.size() > 2 * m_eintraege.size() || m_beschriftungsbreiten.size() > 2 * m_eintraege.size()) {
        m_wortbreiten.clear();
        m_beschriftungsbreiten.clear();
    }
}

void Planer::bildlaufAnpassen()
{
    const QSize inhalt = inhaltsgroesse();
    const QSize sicht = viewport()->size();
    // The range is what the content exceeds the viewport by: 1200 pixels in a viewport of 800
    // scroll from 0 to 400. The page steps leave out sidebar and header, which stay in place and
    // cover part of the view.
    horizontalScrollBar()->setRange(0, qMax(0, inhalt.width() - sicht.width()));
    horizontalScrollBar()->setPageStep(qMax(1, sicht.width() - m_seitenleiste));
    horizontalScrollBar()->setSingleStep(m_wirksam.isEmpty() ? 20 : qMax(1, m_wirksam.constFirst()));
    verticalScrollBar()->setRange(0, qMax(0, inhalt.height() - sicht.height()));
    verticalScrollBar()->setPageStep(qMax(1, sicht.height() - m_kopfhoehe));
    verticalScrollBar()->setSingleStep(zeilenhoehe());
}

// ---- painting ------------------------------------------------------------------------

QTextDocument *Planer::dokument(const Planereintrag &eintrag, int breite) const
{
    std::shared_ptr<QTextDocument> &doc = m_dokumente[eintrag.schluessel];
    // A document is filled anew when the text or the font has changed, or when lines were
    // shortened at another width: the characters cut away are gone from it, and a wider item could
    // not get them back. An unshortened document merely receives the new width.
    if (!doc || doc->property("quelle").toString() != eintrag.text || doc->defaultFont() != font()
        || (doc->property("gekuerzt").toBool() && !qFuzzyCompare(doc->textWidth(), qreal(breite)))) {
        doc = std::make_shared<QTextDocument>();
        dokumentFuellen(*doc, eintrag.text, font());
    }
    if (!qFuzzyCompare(doc->textWidth(), qreal(breite)))
        breiteSetzen(*doc, breite);
    // m_dokumente keeps ownership; the pointer is good until the entry is replaced or removed.
    return doc.get();
}

namespace {
// The lines of a laid out text that end within `hoehe` from its top.
QStringList dokumentzeilen(const QTextDocument &doc, qreal hoehe)
{
    QStringList zeilen;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const qreal oben = doc.documentLayout()->blockBoundingRect(block).top();
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine zeile = block.layout()->lineAt(i);
            // Stops at the first line that ends too low, with half a pixel of tolerance, because
            // the following lines lie lower still.
            if (oben + zeile.y() + zeile.height() > hoehe + 0.5)
                return zeilen;
            zeilen << block.text().mid(zeile.textStart(), zeile.textLength()).trimmed();
        }
    }
    return zeilen;
}
} // namespace

// Goes through the same filling and shortening as a drawn item, on a document of its own, and so
// gives the lines that an item with this text width shows when its height is no limit.
QStringList Planer::Textzeilen(const QString &text, const QFont &schrift, int breite)
{
    QTextDocument doc;
    dokumentFuellen(doc, text, schrift);
    breiteSetzen(doc, breite);
    return dokumentzeilen(doc, std::numeric_limits<qreal>::max());
}

// Uses the same conditions as eintragZeichnen(): more than 4 pixels of text width and a text top
// above the bottom edge. Both places have to change together, or the lines named here differ from
// the picture. A text line that ends below the item is left out.
QStringList Planer::gezeigteZeilen(const QString &schluessel) const
{
    const Planereintrag *e = eintrag(schluessel);
    const auto lage = m_lagen.constFind(schluessel);
    if (!e || lage == m_lagen.constEnd() || lage->rechteck.width() <= 0 || lage->rechteck.height() <= 0)
        return {};
    const QRect r = lage->rechteck;
    const QFontMetrics masse = fontMetrics();
    const Innenlage innen = innenlage(*e, r, masse);
    QStringList zeilen;
    if (e->zeitbeschriftung)
        zeilen << beschriftungGekuerzt(masse, beschriftungstext(*e), innen.beschriftung);
    if (innen.textbreite > 4 && innen.textoben < r.bottom() && !e->text.isEmpty())
        zeilen << dokumentzeilen(*dokument(*e, innen.textbreite), r.bottom() - innen.textoben);
    return zeilen;
}

void Planer::eintragZeichnen(QPainter &maler, const Planereintrag &e, const Lage &lage) const
{
    const QRect r = lage.rechteck;
    if (r.width() <= 0 || r.height() <= 0)
        return;
    maler.save();
    // The item's clip is intersected with the one already set, so that in paintEvent() its fill
    // and text stay within the cell area when it is partly scrolled away.
    QPainterPath umriss;
    if (e.form == Planereintrag::Form::Abgerundet) {
        umriss.addRoundedRect(QRectF(r).adjusted(0, 0, 1, 1), 6, 6);
        maler.setClipPath(umriss, Qt::IntersectClip);
    } else {
        umriss.addRect(QRectF(r).adjusted(0, 0, 1, 1));
        maler.setClipRect(r.adjusted(0, 0, 1, 1), Qt::IntersectClip);   // a rectangle clips far cheaper than a path
    }
    if (e.schraffiert) {
        // The line pattern leaves gaps, which would show the cells behind the item without this
        // white ground.
        maler.fillRect(r, Qt::white);
        maler.fillRect(r, QBrush(e.farbe, Qt::HorPattern));
    } else {
        Farbverlaufzeichnen(maler, e.farbe, e.farbe2.isValid() ? e.farbe2 : e.farbe, r);
    }
    // Painted over the fill and down the full height. It stays within an item narrower than the
    // track.
    maler.fillRect(QRect(r.left(), r.top(), qMin(spurbreite, r.width()), r.height()), e.spurfarbe);

    const Innenlage innen = innenlage(e, r, maler.fontMetrics());
    if (e.zeitbeschriftung) {
        const QRect &leiste = innen.leiste;
        beschriftungZeichnen(maler, leiste, e.beschriftungshintergrund, beschriftungstext(e));
        if (e.anhang) {
            const QRect klammer(leiste.right() - 9, leiste.top() + 2, 6, qMax(4, leiste.height() - 5));
            maler.setPen(QPen(Qt::black, 1));
            maler.drawRoundedRect(klammer, 2, 2);
            maler.drawLine(klammer.center().x(), klammer.top() + 2, klammer.center().x(), klammer.bottom() - 1);
        }
    }
    if (!e.bild.isNull())
        maler.drawPixmap(innen.bild, e.bild);
    const int links = innen.textlinks;
    const int oben = innen.textoben;
    const int textbreite = innen.textbreite;
    if (textbreite > 4 && oben < r.bottom() && !e.text.isEmpty()) {
        QTextDocument *doc = dokument(e, textbreite);
        // The document draws from its own origin, so the painter is moved there and the clip is
        // given in the document's coordinates. Without the palette entry the text would take the
        // application's text colour, which can be light on these fills.
        maler.translate(links, oben);
        QAbstractTextDocumentLayout::PaintContext kontext;
        kontext.clip = QRectF(0, 0, textbreite, r.bottom() - oben);
        kontext.palette.setColor(QPalette::Text, Qt::black);
        doc->documentLayout()->draw(&maler, kontext);
        maler.translate(-links, -oben);
    }
    // The outline's outermost pixels lie beyond the item's rectangle, so outline and notches are
    // drawn unclipped. Header, sidebar and corner are painted after the cells and cover what
    // reaches into them.
    maler.setClipping(false);
    const bool gewaehlt = e.schluessel == m_gewaehlt;
    if (!gewaehlt && e.form == Planereintrag::Form::Rechteck && pixelgenau(maler)) {
        // the pixels the pen of one pixel lays along the path: up to two right of and below the item
        const int rechts = r.right() + 2;
        const int unten = r.bottom() + 2;
        achsenlinienZeichnen(maler,
                             {QLine(r.left(), r.top(), rechts, r.top()), QLine(r.left(), unten, rechts, unten),
                              QLine(r.left(), r.top(), r.left(), unten), QLine(rechts, r.top(), rechts, unten)},
                             QColor(0x60, 0x60, 0x60));
    } else {
        maler.setPen(QPen(gewaehlt ? Qt::black : QColor(0x60, 0x60, 0x60), gewaehlt ? 2 : 1));
        maler.setBrush(Qt::NoBrush);
        maler.drawPath(umriss);
    }
    // a cut item shows a notch at the cut edge
    maler.setPen(Qt::NoPen);
    maler.setBrush(Qt::red);
    const int mitte = r.center().x();
    if (lage.obenAbgeschnitten)
        maler.drawPolygon(QPolygon({QPoint(mitte - 5, r.top() + 6), QPoint(mitte + 5, r.top() + 6), QPoint(mitte, r.top())}));
    if (lage.untenAbgeschnitten)
        maler.drawPolygon(
            QPolygon({QPoint(mitte - 5, r.bottom() - 6), QPoint(mitte + 5, r.bottom() - 6), QPoint(mitte, r.bottom())}));
    maler.restore();
}

void Planer::zeichnen(QPainter &maler) const { zeichnenBereich(maler, QRect(QPoint(0, 0), inhaltsgroesse())); }

// Paints what lies in `sichtbar` (content coordinates).
void Planer::zeichnenBereich(QPainter &maler, const QRect &sichtbar) const
{
    const int h = zeilenhoehe();
    // Rows on which some column has an item or a "+N" field; the sidebar marks them. A rectangle
    // from y 70 to 109 below a header of 30 with rows of 20 covers (70 - 30) / 20 = 2 to (109 -
    // 30) / 20 = 3.
    QSet<int> belegt;
    for (const Lage &lage : m_lagen)
        for (int z = (lage.rechteck.top() - m_kopfhoehe) / h; z <= (lage.rechteck.bottom() - m_kopfhoehe) / h; ++z)
            belegt.insert(z);
    for (const Mehrfeld &m : m_mehr)
        for (int z = (m.rechteck.top() - m_kopfhoehe) / h; z <= (m.rechteck.bottom() - m_kopfhoehe) / h; ++z)
            belegt.insert(z);

    auto zellenZeichnen = [&]() {
        // Each cell's lines lie inside the cell, so all of them are drawn after the
        // fills, in two batches (the hour lines last, as a cell drew them). Cells
        // touching each other share their fill when of one colour, and their lines
        // join: a row's bottom line across the columns, a column's right line down
        // the rows.
        QVector<QLine> linien, stunden;
        QList<std::optional<QLine>> zeilenlinien(zeilen());   // the row's bottom line still growing
        for (int p = 0; p < positionen(); ++p) {
            const int x = positionsx(p);
            const int w = positionsbreite(p);
            if (x + w < sichtbar.left() || x > sichtbar.right())
                continue;
            std::optional<QRect> flaeche;   // cells of one colour below each other, not yet filled
            QColor flaechenfarbe;
            std::optional<QLine> spalte;    // the column's right line still growing
            for (int z = 0; z < zeilen(); ++z) {
                const QRect zelle(x, m_kopfhoehe + z * h, w, h);
                if (!zelle.intersects(sichtbar))
                    continue;
                QColor farbe = zellfarbe(p, z);
                // The selection replaces the cell's own colour, and its end row is exclusive.
                if (p == m_auswahl.position && z >= m_auswahl.anfang && z < m_auswahl.ende)
                    farbe = auswahlfarbe;
                if (flaeche && flaeche->bottom() + 1 == zelle.top() && farbe == flaechenfarbe) {
                    flaeche->setBottom(zelle.bottom());
                } else {
                    if (flaeche)
                        maler.fillRect(*flaeche, flaechenfarbe);
                    flaeche = zelle;
                    flaechenfarbe = farbe;
                }
                std::optional<QLine> &unten = zeilenlinien[z];
                if (unten && unten->x2() + 1 == zelle.left()) {
                    unten->setP2(zelle.bottomRight());
                } else {
                    // A row's bottom line lies at quarter hour m_anfang + z + 1, and a multiple of
                    // 4 is a full hour. On a board that starts at 32, the line below row 3 is at
                    // 36, 09:00, and gets the darker colour.
                    if (unten)
                        ((m_anfang + z + 1) % 4 == 0 ? stunden : linien) << *unten;
                    unten = QLine(zelle.bottomLeft(), zelle.bottomRight());
                }
                if (spalte && spalte->y2() + 1 == zelle.top()) {
                    spalte->setP2(zelle.bottomRight());
                } else {
                    if (spalte)
                        stunden << *spalte;
                    spalte = QLine(zelle.topRight(), zelle.bottomRight());
                }
            }
            if (flaeche)
                maler.fillRect(*flaeche, flaechenfarbe);
            if (spalte)
                stunden << *spalte;
        }
        for (int z = 0; z < zeilenlinien.size(); ++z)
            if (zeilenlinien.at(z))
                ((m_anfang + z + 1) % 4 == 0 ? stunden : linien) << *zeilenlinien.at(z);
        achsenlinienZeichnen(maler, linien, linienfarbe);
        achsenlinienZeichnen(maler, stunden, stundenlinie);
        // Drawn in list order, so a later item lies on top. eintragBei() searches backwards to
        // match.
        for (const Planereintrag &e : m_eintraege) {
            const auto lage = m_lagen.constFind(e.schluessel);
            if (lage != m_lagen.constEnd() && lage->rechteck.intersects(sichtbar))
                eintragZeichnen(maler, e, *lage);
        }
        for (const Mehrfeld &m : m_mehr) {
            if (!m.rechteck.intersects(sichtbar))
                continue;
            maler.save();
            maler.fillRect(m.rechteck, palette().color(QPalette::Button));
            maler.setPen(QColor(0x60, 0x60, 0x60));
            maler.drawRect(m.rechteck.adjusted(0, 0, -1, -1));
            QFont fett = maler.font();
            fett.setBold(true);
            maler.setFont(fett);
            maler.setPen(palette().color(QPalette::ButtonText));
            maler.drawText(m.rechteck.adjusted(1, 2, -1, 0), Qt::AlignHCenter | Qt::AlignTop,
                           QStringLiteral("+%1").arg(m.anzahl));
            maler.restore();
        }
    };
    // Sections count from 1 for the columns, and 0 is the corner; the callback kopfZeichnen gets
    // the same numbers. When it returns true it has painted the background itself, otherwise the
    // button colour is used. Frame and caption are drawn over it in both cases.
    auto kopfZeichnenAlle = [&](int bisX) {
        QFont schrift = maler.font();
        for (int abschnitt = 1; abschnitt <= positionen(); ++abschnitt) {
            const QRect zelle(positionsx(abschnitt - 1), 0, positionsbreite(abschnitt - 1), m_kopfhoehe);
            if (zelle.left() > bisX)
                break;
            if (zelle.right() < sichtbar.left())
                continue;
            if (!kopfZeichnen || !kopfZeichnen(maler, abschnitt, zelle))
                maler.fillRect(zelle, palette().color(QPalette::Button));
            maler.setPen(stundenlinie);
            maler.drawRect(zelle.adjusted(0, 0, -1, -1));
            maler.setPen(palette().color(QPalette::ButtonText));
            maler.setFont(schrift);
            // With header items the caption keeps to the upper part: a cell 80 high with 30 for
            // captions is shortened by 50.
            const QRect titelzelle = m_kopfeintraege.isEmpty() ? zelle : zelle.adjusted(0, 0, 0, kopftitelhoehe() - zelle.height());
            const QRect platz = titelzelle.adjusted(3, 2, -3, -2);
            maler.drawText(platz, Qt::AlignCenter,
                           Kopfzeilen(m_titel.value(abschnitt), maler.fontMetrics(), platz.width()).join(u'\n'));
        }
        // the header items, stacked per position below the captions
        const QList<QRect> kopflage = kopflagen();
        for (int i = 0; i < m_kopfeintraege.size(); ++i) {
            const Planereintrag &e = m_kopfeintraege.at(i);
            const QRect r = kopflage.at(i);
            if (r.isEmpty() || r.left() > bisX || r.right() < sichtbar.left())
                continue;
            maler.save();
            maler.setClipRect(r);
            const QRect voll(r.left(), r.top(), r.width(), kopfeintragshoehe() - 1);
            Farbverlaufzeichnen(maler, e.farbe, e.farbe2.isValid() ? e.farbe2 : e.farbe, voll);
            maler.setPen(e.spurfarbe);
            maler.drawRect(voll.adjusted(0, 0, -1, -1));
            int links = voll.left() + 3;
            if (!e.bild.isNull()) {
                maler.drawPixmap(links, voll.top() + (voll.height() - e.bild.height()) / 2, e.bild);
                links += e.bild.width() + 3;
            }
            maler.setPen(Qt::black);
            maler.setFont(schrift);
            const QRect textfeld(links, voll.top(), voll.right() - links - 2, voll.height());
            maler.drawText(textfeld, Qt::AlignLeft | Qt::AlignVCenter,
                           maler.fontMetrics().elidedText(einzeilig(e.text), Qt::ElideRight, textfeld.width()));
            maler.restore();
        }
    };
    auto leisteZeichnen = [&](int bisY) {
        const QRect leiste(0, m_kopfhoehe, m_seitenleiste, zeilen() * h);
        maler.fillRect(leiste, palette().color(QPalette::Button));
        QFont klein = maler.font();
        const QFont gross = Stundenschrift(klein);
        for (int z = 0; z < zeilen(); ++z) {
            const QRect zeile(0, m_kopfhoehe + z * h, m_seitenleiste, h);
            if (zeile.top() > bisY)
                break;
            if (zeile.bottom() < sichtbar.top())
                continue;
            const int absolut = m_anfang + z;
            // The mark is a strip 4 pixels wide near the sidebar's right edge, as high as the row.
            if (belegt.contains(z))
                maler.fillRect(QRect(zeile.right() - 4, zeile.top(), 4, h), belegtfarbe);
            maler.setPen(stundenlinie);
            // The line under the last quarter of an hour runs across the whole sidebar, the others
            // only from its middle, which leaves room for the tall hour number.
            maler.drawLine(QPoint(absolut % 4 == 3 ? 0 : m_seitenleiste / 2, zeile.bottom()),
                           QPoint(zeile.right(), zeile.bottom()));
            maler.setPen(palette().color(QPalette::ButtonText));
            if (absolut % 4 == 0) {
                maler.setFont(gross);
                // The hour's type can be higher than a row. The field then grows downwards by what
                // is missing, into the rows of the same hour, whose left half stays free.
                maler.drawText(stundenfeld(zeile).adjusted(0, 0, 0, qMax(0, maler.fontMetrics().height() - h)),
                               Qt::AlignRight | Qt::AlignTop, QString::number(absolut / 4));
                maler.setFont(klein);
                maler.drawText(minutenfeld(zeile), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("00"));
            } else if (h >= maler.fontMetrics().height() - 2) {
                maler.drawText(minutenfeld(zeile), Qt::AlignLeft | Qt::AlignVCenter, QString::number(15 * (absolut % 4)));
            }
        }
        maler.setFont(klein);
        maler.setPen(stundenlinie);
        maler.drawLine(leiste.topRight(), leiste.bottomRight());
    };

    maler.save();
    // The cells come first, then header, sidebar and corner, which cover what items draw beyond
    // their edges. A part that the visible area does not touch is left out; this is how
    // paintEvent() gets one part per call.
    if (sichtbar.right() >= m_seitenleiste && sichtbar.bottom() >= m_kopfhoehe)
        zellenZeichnen();
    if (sichtbar.top() < m_kopfhoehe)
        kopfZeichnenAlle(sichtbar.right());
    if (sichtbar.left() < m_seitenleiste)
        leisteZeichnen(sichtbar.bottom());
    const QRect ecke(0, 0, m_seitenleiste, m_kopfhoehe);
    if (ecke.intersects(sichtbar) && (!kopfZeichnen || !kopfZeichnen(maler, 0, ecke)))
        maler.fillRect(ecke, palette().color(QPalette::Button));
    maler.restore();
}

void Planer::paintEvent(QPaintEvent *)
{
    // Catches up on a layout that a running batch has put off, so that no outdated rectangles are
    // painted.
    if (!m_ausgelegt)
        neuAuslegen();
    QPainter maler(viewport());
    maler.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    const int dx = horizontalScrollBar()->value();
    const int dy = verticalScrollBar()->value();
    const QSize sicht = viewport()->size();
    // cells and items scroll both ways, the header only sideways, the sidebar
    // only up and down; the corner stays
    auto teil = [&](const QRect &ausschnitt, int versatzX, int versatzY) {
        maler.save();
        maler.setClipRect(ausschnitt);
        maler.translate(-versatzX, -versatzY);
        // The clip is set before the shift and so is in viewport coordinates, while
        // zeichnenBereich() expects the same area in content coordinates: viewport x 60, scrolled
        // by 100, is content x 160.
        zeichnenBereich(maler, ausschnitt.translated(versatzX, versatzY));
        maler.restore();
    };
    teil(QRect(m_seitenleiste, m_kopfhoehe, sicht.width(), sicht.height()), dx, dy);
    teil(QRect(m_seitenleiste, 0, sicht.width(), m_kopfhoehe), dx, 0);
    teil(QRect(0, m_kopfhoehe, m_seitenleiste, sicht.height()), 0, dy);
    teil(QRect(0, 0, m_seitenleiste, m_kopfhoehe), 0, 0);
}

QImage Planer::alsBild() const
{
    QImage bild(inhaltsgroesse(), QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    // A painter on an image does not start with this widget's font, and the layout was measured
    // with that one.
    maler.setFont(font());
    zeichnen(maler);
    return bild;
}

void Planer::drucken(QPrinter &drucker) const
{
    drucker.setDocName(QStringLiteral("Planungsdruck"));
    // Set before the painter starts, so that the first page already has this orientation and the
    // page size read below fits it.
    drucker.setPageOrientation(QPageLayout::Landscape);
    QPainter maler(&drucker);
    if (!maler.isActive())
        return;
    QFont schrift = font();
    schrift.setPointSize(12);
    maler.setFont(schrift);
    const QRectF seite = drucker.pageLayout().paintRectPixels(drucker.resolution());
    const QSize inhalt = inhaltsgroesse();
    // One factor for both directions keeps the proportions, and the smaller one makes the whole
    // board fit on one page: 3000 by 2000 dots for 1500 by 800 pixels give min(2, 2.5) = 2.
    const qreal faktor = qMin(seite.width() / inhalt.width(), seite.height() / inhalt.height());
    maler.scale(faktor, faktor);
    zeichnen(maler);
}

void Planer::changeEvent(QEvent *ereignis)
{
    QAbstractScrollArea::changeEvent(ereignis);
    if (ereignis->type() != QEvent::FontChange)
        return;
    // A new font changes the least readable width, so a sidebar set as readable is measured again
    // from its original wish. Both branches end in aktualisieren().
    if (m_seitenleisteLesbar >= 0)
        setSeitenleistenbreiteLesbar(m_seitenleisteLesbar);
    else
        aktualisieren();
}

void Planer::resizeEvent(QResizeEvent *ereignis)
{
    QAbstractScrollArea::resizeEvent(ereignis);
    // Widths come first, since the header's height depends on where the captions break.
    const bool verteilt = breitenVerteilen();
    kopfhoeheAnpassen();
    // The rectangles depend on the column widths and, when fitted, on the viewport's height
    // through the row height. If the header's height changed, kopfhoeheAnpassen() has already
    // started a layout of its own.
    if (verteilt || m_passend)
        neuAuslegen();
    bildlaufAnpassen();
}

void Planer::wheelEvent(QWheelEvent *ereignis)
{
    // Over a header whose stacks reach further, the wheel scrolls the header alone.
    const int ueberhang = kopfueberhang(m_kopfhoehe);
    if (ereignis->position().y() < m_kopfhoehe && ueberhang > 0) {
        // A positive angle means the wheel was turned away from the user and moves back towards
        // the top of the stacks, by one item height per event.
        const int schritt = ereignis->angleDelta().y() > 0 ? -kopfeintragshoehe() : kopfeintragshoehe();
        m_kopfversatz = qBound(0, m_kopfversatz + schritt, ueberhang);
        viewport()->update();
        ereignis->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(ereignis);
}

// No pixels are shifted, because cells, header and sidebar follow the scroll bars differently; the
// viewport is drawn anew.
void Planer::scrollContentsBy(int, int) { viewport()->update(); }

// ---- mouse ---------------------------------------------------------------------------

QPoint Planer::inhaltspunkt(const QPoint &punkt) const
{
    // Each axis is shifted on its own, as the sidebar does not scroll sideways nor the header up
    // and down. Scrolled by 100 with a sidebar of 60, viewport x 200 becomes 300 while x 20 stays
    // 20.
    return {punkt.x() < m_seitenleiste ? punkt.x() : punkt.x() + horizontalScrollBar()->value(),
            punkt.y() < m_kopfhoehe ? punkt.y() : punkt.y() + verticalScrollBar()->value()};
}

const Planer::Mehrfeld *Planer::mehrfeldBei(const QPoint &inhalt) const
{
    for (const Mehrfeld &m : m_mehr)
        if (m.rechteck.contains(inhalt))
            return &m;
    return nullptr;
}

QString Planer::eintragBei(const QPoint &inhalt) const
{
    // the last drawn lies on top
    for (auto e = m_eintraege.crbegin(); e != m_eintraege.crend(); ++e) {
        const auto lage = m_lagen.constFind(e->schluessel);
        if (lage != m_lagen.constEnd() && lage->rechteck.contains(inhalt))
            return e->schluessel;
    }
    return {};
}

void Planer::mousePressEvent(QMouseEvent *ereignis)
{
    m_hinweistimer.stop();
    QToolTip::hideText();
    const QPoint sichtpunkt = ereignis->position().toPoint();
    const QPoint punkt = inhaltspunkt(sichtpunkt);
    m_druckpunkt = punkt;
    // Reset first, so that a press which returns early below leaves no drag behind. The press is
    // then tried on the header, the sidebar, the "+N" fields, the items and last the cells.
    m_ziehart = Ziehart::Keine;
    if (sichtpunkt.y() < m_kopfhoehe) {
        if (ereignis->button() == Qt::LeftButton && sichtpunkt.y() >= m_kopfhoehe - randbreite)
            m_ziehart = Ziehart::Kopf;
        return;
    }
    if (sichtpunkt.x() < m_seitenleiste)
        return;
    for (const Mehrfeld &m : std::as_const(m_mehr)) {
        if (m.rechteck.contains(punkt)) {
            if (ereignis->button() == Qt::LeftButton)
                emit mehrGeklickt(m.position, m.schluessel);
            return;
        }
    }
    const QString schluessel = eintragBei(punkt);
    if (!schluessel.isEmpty()) {
        const Planereintrag *e = eintrag(schluessel);
        const bool waehlbar = !kannWaehlen || kannWaehlen(*e);
        if (waehlbar && m_gewaehlt != schluessel) {
            m_gewaehlt = schluessel;
            viewport()->update();
            emit eintragGewaehlt(schluessel);
        }
        m_auswahl = {};
        if (ereignis->button() == Qt::RightButton) {
            emit eintragRechtsklick(schluessel, ereignis->globalPosition().toPoint());
            return;
        }
        if (ereignis->button() != Qt::LeftButton || e->fest || !waehlbar)
            return;
        const QRect r = m_lagen.value(schluessel).rechteck;
        m_gezogen = schluessel;
        // A copy of the item as it was at the press. mouseMoveEvent() works out each new place
        // from it, so rounding does not add up, and mouseReleaseEvent() compares with it and can
        // put it back.
        m_vorZiehen = *e;
        // For an item from y 70 to 109 a press up to 74 stretches the start, one from 105 on
        // stretches the end, and one between moves it. In an item so low that both grips meet, the
        // start wins.
        m_ziehart = punkt.y() <= r.top() + randbreite      ? Ziehart::Anfang
                    : punkt.y() >= r.bottom() - randbreite ? Ziehart::Ende
                                                           : Ziehart::Verschieben;
        return;
    }
    const int position = positionBei(punkt.x());
    if (position < 0)
        return;
    const int zeile = zeileBei(punkt.y());
    if (ereignis->button() == Qt::RightButton) {
        // A right click inside the selected span keeps it; elsewhere it selects the one cell below
        // the mouse.
        if (m_auswahl.position != position || zeile < m_auswahl.anfang || zeile >= m_auswahl.ende)
            m_auswahl = {position, zeile, zeile + 1};
        viewport()->update();
        emit zelleRechtsklick(position, zeile + m_anfang, ereignis->globalPosition().toPoint());
        return;
    }
    if (ereignis->button() != Qt::LeftButton)
        return;
    // a press inside a selected span keeps it (for a double click) until the mouse moves
    m_auswahlBehalten = m_auswahl.position == position && zeile >= m_auswahl.anfang && zeile < m_auswahl.ende
                        && m_auswahl.ende - m_auswahl.anfang > 1;
    if (!m_auswahlBehalten)
        m_auswahl = {position, zeile, zeile + 1};
    m_auswahlStart = zeile;
    m_ziehart = Ziehart::Auswahl;
    viewport()->update();
    emit zelleGeklickt(position, zeile + m_anfang);
}

void Planer::mouseMoveEvent(QMouseEvent *ereignis)
{
    const QPoint sichtpunkt = ereignis->position().toPoint();
    const QPoint punkt = inhaltspunkt(sichtpunkt);
    const int h = zeilenhoehe();
    switch (m_ziehart) {
    case Ziehart::Keine: {
        Qt::CursorShape form = Qt::ArrowCursor;
        if (sichtpunkt.y() < m_kopfhoehe && sichtpunkt.y() >= m_kopfhoehe - randbreite) {
            form = Qt::SizeVerCursor;
        } else if (sichtpunkt.y() >= m_kopfhoehe && mehrfeldBei(punkt)) {
            form = Qt::PointingHandCursor;
        } else if (const QString schluessel = eintragBei(punkt); !schluessel.isEmpty()) {
            const QRect r = m_lagen.value(schluessel).rechteck;
            if (!eintrag(schluessel)->fest && (punkt.y() <= r.top() + randbreite || punkt.y() >= r.bottom() - randbreite))
                form = Qt::SizeVerCursor;
            // Each move over an item restarts the timer, so the balloon appears once the mouse has
            // rested for the whole interval.
            m_hinweispunkt = sichtpunkt;
            m_hinweistimer.start();
        } else {
            m_hinweistimer.stop();
        }
        viewport()->setCursor(form);
        return;
    }
    case Ziehart::Kopf:
        setKopfhoehe(sichtpunkt.y());
        return;
    case Ziehart::Auswahl: {
        const int zeile = zeileBei(punkt.y());
        // A kept span survives small movements within the pressed row. Leaving that row starts a
        // new span from it.
        if (m_auswahlBehalten && zeile == m_auswahlStart)
            return;
        m_auswahlBehalten = false;
        // The column is the one pressed, so moving sideways does not change it. The end is
        // exclusive: dragging from row 5 up to row 3 gives 3 to 6, with both rows inside.
        m_auswahl.position = positionBei(m_druckpunkt.x());
        m_auswahl.anfang = qMin(m_auswahlStart, zeile);
        m_auswahl.ende = qMax(m_auswahlStart, zeile) + 1;
        viewport()->update();
        return;
    }
    default: break;
    }
    // moving or stretching an item: whole rows, inside the visible rows
    const int zeilendelta = int(std::lround(double(punkt.y() - m_druckpunkt.y()) / h));
    Planereintrag neu = m_vorZiehen;
    const int laenge = qMax(1, m_vorZiehen.ende - m_vorZiehen.anfang);
    if (m_ziehart == Ziehart::Verschieben) {
        // The length stays the same, so on 40 rows an item of 4 can start at 36 at the latest. The
        // inner qMax keeps the bounds in order for an item longer than the board.
        neu.anfang = qBound(0, m_vorZiehen.anfang + zeilendelta, qMax(0, zeilen() - laenge));
        neu.ende = neu.anfang + laenge;
        const int position = positionBei(punkt.x());
        // Beside the columns the item returns to the column it had at the press, as neu began as a
        // copy of that state.
        if (position >= 0)
            neu.position = position;
    } else if (m_ziehart == Ziehart::Anfang) {
        neu.anfang = qBound(0, m_vorZiehen.anfang + zeilendelta, m_vorZiehen.ende - 1);
    } else {
        neu.ende = qBound(m_vorZiehen.anfang + 1, m_vorZiehen.ende + zeilendelta, zeilen());
    }
    const Planereintrag *jetzt = eintrag(m_gezogen);
    // The item may have been removed during the drag. An unchanged place needs no new layout,
    // which spares work on most small movements.
    if (!jetzt || (jetzt->anfang == neu.anfang && jetzt->ende == neu.ende && jetzt->position == neu.position))
        return;
    if (kannVerschieben && !kannVerschieben(m_vorZiehen, neu.anfang, neu.ende, neu.position))
        return;
    // The board follows the mouse at once, while the signals about the change wait for the
    // release.
    aendern(neu);
}

void Planer::mouseReleaseEvent(QMouseEvent *)
{
    const Ziehart art = m_ziehart;
    // Cleared before signals go out, so that mouse moves arriving while a slot runs, for instance
    // under a dialog it opens, do not go on dragging.
    m_ziehart = Ziehart::Keine;
    if (art == Ziehart::Auswahl) {
        // A single cell sends nothing here, since the press has already reported it with
        // zelleGeklickt. Neither does a kept span.
        if (!m_auswahlBehalten && m_auswahl.ende - m_auswahl.anfang > 1)
            emit spanneGewaehlt(m_auswahl.position, m_auswahl.anfang + m_anfang, m_auswahl.ende + m_anfang);
        return;
    }
    if (art != Ziehart::Verschieben && art != Ziehart::Anfang && art != Ziehart::Ende)
        return;
    const Planereintrag vorher = m_vorZiehen;
    const Planereintrag *jetzt = eintrag(m_gezogen);
    m_gezogen.clear();
    if (!jetzt)
        return;
    // Copied because aendern() below writes into the element the pointer leads to.
    const Planereintrag neu = *jetzt;
    if (neu.anfang == vorher.anfang && neu.ende == vorher.ende && neu.position == vorher.position)
        return;
    // The final place is put to the callback once more. If it refuses, the item goes back to its
    // state before the drag and no signal is sent.
    if (kannVerschieben && !kannVerschieben(vorher, neu.anfang, neu.ende, neu.position)) {
        aendern(vorher);
        return;
    }
    // Item signals carry rows counted from the visible start, unlike the cell signals, which add
    // m_anfang. The differences are new minus old: moved from row 4 to row 6, an item reports 2.
    if (art == Ziehart::Verschieben)
        emit eintragVerschoben(neu.schluessel, neu.anfang, neu.ende, neu.position, neu.anfang - vorher.anfang,
                               neu.position - vorher.position);
    else
        emit eintragGroesseGeaendert(neu.schluessel, neu.anfang - vorher.anfang, neu.ende - vorher.ende);
}

void Planer::mouseDoubleClickEvent(QMouseEvent *ereignis)
{
    if (ereignis->button() != Qt::LeftButton)
        return;
    const QPoint sichtpunkt = ereignis->position().toPoint();
    const QPoint punkt = inhaltspunkt(sichtpunkt);
    if (sichtpunkt.y() < m_kopfhoehe) {
        const int position = positionBei(punkt.x());
        // Columns are reported from 1 on. The corner and the space behind the last column both
        // give 0.
        emit kopfDoppelklick(position < 0 ? 0 : position + 1);
        return;
    }
    if (sichtpunkt.x() < m_seitenleiste)
        return;
    if (const QString schluessel = eintragBei(punkt); !schluessel.isEmpty()) {
        emit eintragDoppelklick(schluessel);
        return;
    }
    const int position = positionBei(punkt.x());
    if (position < 0)
        return;
    const int zeile = zeileBei(punkt.y());
    // Qt sends a press before the double click, and that press keeps a span of several rows, so a
    // double click inside such a span reports the whole of it.
    if (m_auswahl.position != position || zeile < m_auswahl.anfang || zeile >= m_auswahl.ende)
        m_auswahl = {position, zeile, zeile + 1};
    viewport()->update();
    emit zelleDoppelklick(position, m_auswahl.anfang + m_anfang, m_auswahl.ende + m_anfang);
}

void Planer::leaveEvent(QEvent *ereignis)
{
    // A balloon still pending would otherwise appear after the mouse has left the board.
    m_hinweistimer.stop();
    QAbstractScrollArea::leaveEvent(ereignis);
}

QString Planer::eintragszeile(const Planereintrag &e) const
{
    return (e.zeitbeschriftung ? beschriftungstext(e) + QLatin1Char(' ') : QString()) + einzeilig(e.text);
}

QString Planer::mehrfeldHinweis(const Mehrfeld &m) const
{
    constexpr int hoechstens = 25;   // lines the balloon names
    QString text = QStringLiteral("<b>%1 weitere Einträge</b>").arg(m.anzahl);
    const QFontMetrics masse = fontMetrics();
    for (int i = 0; i < m.schluessel.size() && i < hoechstens; ++i) {
        // A key whose item no longer exists is passed over. The line is shortened before it is
        // escaped, so an entity cannot be cut in half.
        if (const Planereintrag *e = eintrag(m.schluessel.at(i)))
            text += QStringLiteral("<br>")
                    + masse.elidedText(eintragszeile(*e), Qt::ElideRight, 40 * masse.averageCharWidth()).toHtmlEscaped();
    }
    if (m.schluessel.size() > hoechstens)
        text += QStringLiteral("<br>…");
    return text;
}

void Planer::hinweisZeigen()
{
    // The item is looked up when the timer fires, not when it starts, because the board may have
    // scrolled or changed in between.
    const QString schluessel = eintragBei(inhaltspunkt(m_hinweispunkt));
    const Planereintrag *e = eintrag(schluessel);
    if (!e)
        return;
    QToolTip::showText(viewport()->mapToGlobal(m_hinweispunkt),
                       ballonHtml(ballonText ? ballonText(*e) : qMakePair(zeittext(*e), QString())), viewport());
}

bool Planer::viewportEvent(QEvent *ereignis)
{
    if (ereignis->type() == QEvent::ToolTip) {
        auto *hilfe = static_cast<QHelpEvent *>(ereignis);
        // Tried in this order: a header item below the mouse, a "+N" field, then the hint for the
        // column or corner. A header item comes first, so it hides the column's hint as long as
        // ballonText is set.
        if (hilfe->pos().y() < m_kopfhoehe) {
            if (const Planereintrag *e = kopfeintragBei(inhaltspunkt(hilfe->pos())); e && ballonText) {
                QToolTip::showText(hilfe->globalPos(), ballonHtml(ballonText(*e)), viewport());
                return true;
            }
        }
        if (const Mehrfeld *m = hilfe->pos().y() >= m_kopfhoehe ? mehrfeldBei(inhaltspunkt(hilfe->pos())) : nullptr) {
            QToolTip::showText(hilfe->globalPos(), mehrfeldHinweis(*m), viewport());
            return true;
        }
        if (hilfe->pos().y() < m_kopfhoehe && kopfHinweis) {
            const int position = positionBei(inhaltspunkt(hilfe->pos()).x());
            const QString text = kopfHinweis(position < 0 ? 0 : position + 1);
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(hilfe->globalPos(), text, viewport());
        }
        // Reached over items and empty cells as well: an item's balloon comes from m_hinweistimer,
        // so Qt's own tooltip handling is ended here.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(ereignis);
}
