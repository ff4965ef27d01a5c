/*
 * Turns lists and grids into printed reports, PDF files and workbooks. Rows come in blocks from a
 * Zeilenquelle, as texts for reports and as typed cells for the list workbook. For a report the
 * columns are laid out into one or more bands, each page is collected as a Seitenplan in
 * millimetres, and Seitezeichnen paints it. Workbooks go through Arbeitsmappe, which fills a
 * temporary file and renames it at the end; the list export feeds it from a second thread. A
 * Datenbankfehler thrown while rows are read is caught in the outer functions and returned as an
 * error text.
 */
#include "controls/Gitterausgabe.h"

#include "common/Formate.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "controls/Seitenplan.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

// --- Cell texts ----------------------------------------------------------------

QString Formatierungentfernen(QString text)
{
    // Only these four marks are removed, in either case; other angle brackets, as in "a < b", stay
    // part of the text.
    for (const QString &marke : {QStringLiteral("<b>"), QStringLiteral("</b>"), QStringLiteral("<small>"),
                                 QStringLiteral("</small>")})
        text.remove(marke, Qt::CaseInsensitive);
    return text;
}

Zellenanzeige Zellentextaufbereiten(const QString &text)
{
    Zellenanzeige anzeige;
    anzeige.text = text;
    // Asked of the original text, since the marks are gone further down. One bold mark anywhere
    // makes the whole cell bold.
    anzeige.fett = text.contains(QStringLiteral("<b>"), Qt::CaseInsensitive);
    // A cell has no raised text here, so it goes into brackets: an "m" with a raised 2 becomes "m
    // (2)".
    anzeige.text.replace(QStringLiteral("<sup>"), QStringLiteral(" ("), Qt::CaseInsensitive);
    anzeige.text.replace(QStringLiteral("</sup>"), QStringLiteral(")"), Qt::CaseInsensitive);
    // The pair goes first; replacing the single carriage return before it would make two line
    // breaks out of one.
    anzeige.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    anzeige.text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    anzeige.text = Formatierungentfernen(anzeige.text);
    return anzeige;
}

QString getexcelrange(int x, int y)
{
    QString buchstaben;
    // Column letters have no zero digit, hence the n - 1 in both places. For x = 27 and y = 4, n =
    // 28 gives "B", then 27 / 26 = 1 gives "A" in front, and the result is "AB5".
    for (int n = x + 1; n > 0; n = (n - 1) / 26)
        buchstaben.prepend(QChar(u'A' + (n - 1) % 26));
    return buchstaben + QString::number(y + 1);
}

// --- Row sources -----------------------------------------------------------------

namespace {
// A number written as text, in the program's or the German form.
std::optional<double> zahlAusText(const QString &text)
{
    bool ok = false;
    // The German form gets its turn only when this reading fails, so "1.234" is 1.234 and not
    // 1234.
    double wert = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        wert = QLocale(QLocale::German, QLocale::Germany).toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(wert) : std::nullopt;
}

// A text cell, or a number where the column takes texts that read as one.
void Textzelle(Ausgabezelle &zelle, QString text, bool textzahl)
{
    // A text that does not read as a number stays text even in such a column, so nothing shown is
    // lost.
    if (textzahl && !text.isEmpty())
        if (const std::optional<double> wert = zahlAusText(text)) {
            zelle.art = Ausgabezelle::Zahl;
            zelle.zahl = *wert;
            return;
        }
    // An empty text makes an empty cell, also in a number column, and never a zero.
    zelle.art = text.isEmpty() ? Ausgabezelle::Leer : Ausgabezelle::Text;
    zelle.text = std::move(text);
}

// Whether a column needs the rows' values of computed columns by field name.
bool mitBerechnung(const QVector<Listenmodell::Zellenformat> &formate)
{
    return std::any_of(formate.cbegin(), formate.cend(),
                       [](const Listenmodell::Zellenformat &f) { return bool(f.berechnung); });
}

QVector<int> feldindizes(const QVector<Listenmodell::Zellenformat> &formate)
{
    // Each field stands here once, in the order of first use, so two columns that show the same
    // field read it a single time.
    QVector<int> felder;
    for (const Listenmodell::Zellenformat &f : formate)
        for (int feld : QVector<int>{f.feldindex} + f.quellfelder)
            if (!felder.contains(feld))
                felder << feld;
    return felder;
}

QVector<Listenmodell::Zellenformat> zellenformate(const Listenmodell &modell, const QList<int> &spalten)
{
    QVector<Listenmodell::Zellenformat> formate;
    for (int spalte : spalten)
        formate << modell.zellenformat(spalte);
    return formate;
}
} // namespace

// Serves the sources that deliver only texts. The cells lie row after row in one flat vector: with
// 3 columns, the second cell of the third row stands at 2 * 3 + 1 = 7.
int Zeilenquelle::naechsteZellen(QVector<Ausgabezelle> &zellen, const QVector<bool> &textzahlen)
{
    const QVector<QStringList> block = naechsteZeilen();
    const qsizetype spalten = textzahlen.size();
    zellen.resize(block.size() * spalten);
    for (qsizetype z = 0; z < block.size(); ++z)
        for (qsizetype s = 0; s < spalten; ++s) {
            Ausgabezelle &zelle = zellen[z * spalten + s];
            // The caller hands the same vector in for each block, so what the last block left in
            // the cell has to go first.
            zelle = Ausgabezelle();
            // value gives an empty text where a row is shorter than the column list, which becomes
            // an empty cell.
            Textzelle(zelle, block.at(z).value(s), textzahlen.at(s));
        }
    return int(block.size());
}

// Rows are read compactly only when no column computes its value, because a computation needs the
// row's values by field name. The field indices in the formats are then rewritten to match the
// compact rows. A block size below 1 becomes 1.
Listenquelle::Listenquelle(const Listenmodell &modell, QList<int> spalten, int blockgroesse)
    : m_modell(modell), m_formate(zellenformate(modell, spalten)),
      m_leser(*modell.datenmenge(), feldindizes(m_formate), !mitBerechnung(m_formate), true),
      m_block(qMax(1, blockgroesse))
{
    // Compact rows: a column's field by its place among the fields read.
    if (!mitBerechnung(m_formate))
        for (Listenmodell::Zellenformat &f : m_formate)
            if (f.feldindex >= 0)
                f.feldindex = int(m_leser.felder().indexOf(f.feldindex));
}

qint64 Listenquelle::anzahl() { return m_leser.anzahl(); }

QVector<Listenzeile> Listenquelle::naechsterBlock()
{
    if (m_ende)
        return {};
    QVector<Listenzeile> zeilen = m_leser.lesen(m_gelesen, m_block);
    m_gelesen += zeilen.size();
    // A reader that does not page has given everything in its first read; otherwise a short block
    // marks the end. With blocks of 500, 1200 rows end on the third read with its 200 rows, while
    // 1000 rows take a third read that brings none.
    m_ende = !m_leser.seitenweise() || zeilen.size() < m_block;
    return zeilen;
}

QVector<QStringList> Listenquelle::naechsteZeilen()
{
    const QVector<Listenzeile> zeilen = naechsterBlock();
    QVector<QStringList> block;
    block.reserve(zeilen.size());
    for (const Listenzeile &zeile : zeilen) {
        QStringList texte;
        texte.reserve(m_formate.size());
        for (const Listenmodell::Zellenformat &format : m_formate)
            texte << m_modell.zellentext(zeile, format);
        block.append(std::move(texte));
    }
    return block;
}

namespace {
// The cell of a value read for a column shown without a formatter, its kind
// taken from the field (or from the value where the engine reports none); no
// cell where its text stands.
bool Wertzelle(Ausgabezelle &zelle, const QVariant &wert, const Listenmodell::Zellenformat &format)
{
    if (!wert.isValid() || wert.isNull())
        return false;
    const int typ = wert.metaType().id();
    // The field's kind goes before the value's own type, so a number that arrives as text is
    // converted too. Where that fails, false sends the caller to the shown text, which sets the
    // cell's kind anew.
    if (format.art == Feldart::Ganzzahl || format.art == Feldart::Gleitkomma) {
        bool ok = false;
        zelle.zahl = wert.toDouble(&ok);
        zelle.art = Ausgabezelle::Zahl;
        return ok;
    }
    if (format.art == Feldart::Zeit || typ == QMetaType::QTime) {
        zelle.zeit = wert.toTime();
        zelle.art = Ausgabezelle::Uhrzeit;
        return zelle.zeit.isValid();
    }
    // A day or point in time, also where the engine reports a date column as text.
    if (format.art == Feldart::Logisch || format.art == Feldart::Memo || typ == QMetaType::Bool)
        return false;
    const bool datumsart = format.art == Feldart::Datum || format.art == Feldart::DatumZeit;
    if (!datumsart && typ != QMetaType::QDate && typ != QMetaType::QDateTime && typ != QMetaType::QString)
        return false;
    // A text gets this far whenever the field's kind does not rule it out, and only this reading
    // decides whether it is a date. An empty point in time makes no date cell either.
    const QDateTime zeitpunkt = ZeitpunktAusWert(wert);
    if (!zeitpunkt.isValid() || LeererZeitpunkt(zeitpunkt))
        return false;
    // Without a kind from the field, a text is judged by its length: "2026-12-27" has ten
    // characters and is a day, anything longer is a point in time.
    const bool tag = format.art == Feldart::Datum || typ == QMetaType::QDate
                     || (typ == QMetaType::QString && format.art != Feldart::DatumZeit && wert.toString().size() <= 10);
    zelle.datum = zeitpunkt.date();
    // A day needs its midnight set explicitly: the cell may be a reused one, and the workbook
    // takes date and time from it together.
    zelle.zeit = tag ? QTime(0, 0) : zeitpunkt.time();
    zelle.art = tag ? Ausgabezelle::Tag : Ausgabezelle::Zeitpunkt;
    return true;
}
} // namespace

int Listenquelle::naechsteZellen(QVector<Ausgabezelle> &zellen, const QVector<bool> &textzahlen)
{
    const QVector<Listenzeile> zeilen = naechsterBlock();
    const qsizetype spalten = textzahlen.size();
    zellen.resize(zeilen.size() * spalten);
    for (qsizetype z = 0; z < zeilen.size(); ++z) {
        const Listenzeile &zeile = zeilen.at(z);
        for (qsizetype s = 0; s < spalten; ++s) {
            Ausgabezelle &zelle = zellen[z * spalten + s];
            // The vector comes back from the writing thread with old cells in it. Kind and text
            // are reset here; number, date and time matter only for the kinds that set them.
            zelle.art = Ausgabezelle::Leer;
            zelle.text.clear();
            // A column asked for beyond the known formats stays empty.
            if (s >= m_formate.size())
                continue;
            const Listenmodell::Zellenformat &format = m_formate.at(s);
            // A formatter or a computation makes the column show something other than the raw
            // value, so only a plain column may take the value itself.
            const bool eigen = !format.formatierer && !format.berechnung && format.feldindex >= 0;
            if (eigen && Wertzelle(zelle, zeile.at(format.feldindex), format)) {
                // A number stays one; a date only where its text reads as no number.
                if (zelle.art == Ausgabezelle::Zahl || !textzahlen.at(s))
                    continue;
                const QString text = m_modell.zellentext(zeile, format);
                if (text.isEmpty() || !zahlAusText(text))
                    continue;
            }
            // Reached by columns that are not plain, by values without a typed cell, and by dates
            // whose text reads as a number in a column that takes such texts.
            Textzelle(zelle, m_modell.zellentext(zeile, format), textzahlen.at(s));
        }
    }
    return int(zeilen.size());
}

// Header rows are not data rows; a grid made of header rows alone, or with fewer, counts 0 and not
// a negative number.
qint64 Rasterquelle::anzahl() { return qMax(0, int(m_raster.zeilen.size()) - m_raster.kopfzeilen); }

QVector<QStringList> Rasterquelle::naechsteZeilen()
{
    QVector<QStringList> block;
    if (m_geliefert)
        return block;
    // The whole grid goes out as one block. The next call returns an empty one, which is what ends
    // a reader's loop.
    m_geliefert = true;
    for (int z = m_raster.kopfzeilen; z < m_raster.zeilen.size(); ++z) {
        QStringList texte;
        // A covered cell still takes its place with an empty text, or the texts after it would
        // slip into the wrong columns.
        for (const Rasterzelle &zelle : m_raster.zeilen.at(z))
            texte << (zelle.verdeckt ? QString() : Formatierungentfernen(zelle.text));
        block.append(texte);
    }
    return block;
}

// --- Report layout -----------------------------------------------------------------

namespace {
// The measures are in units of 1/96 inch, which Gitterseiten converts to millimetres; 20 mm are 20
// * 96 / 25.4 = 75.6 of them.
constexpr double kRandsumme = 75.6;       // left and right page margins together (2 x 10 mm)
constexpr double kErsterRand = 5;         // left edge of the first column
constexpr double kSpaltenabstand = 5;
constexpr double kBandhoehe = 23;
constexpr double kDatenmemoOben = 1;
constexpr double kStreifenOben = 2;
constexpr double kStreifenhoehe = 30;
constexpr double kTitelmemohoehe = 24;
constexpr double kLinieImKopf = 18;
constexpr double kMemoabstandX = 2;       // text inset of a memo
constexpr double kMemoabstandY = 1;
} // namespace

Drucklayout Druckberichtaufbauen(const QList<int> &breiten, double seitenbreite, Gitterart art, bool kopfband,
                                 bool streifen)
{
    Drucklayout layout;
    layout.rechterRand = seitenbreite - kRandsumme;
    layout.kopfband = kopfband;
    layout.streifen = streifen;
    layout.datenmemohoehe = art == Gitterart::Zeichenkette ? 20 : 26;
    // The tallest part decides. A Zeichenkette grid needs 1 + 20 = 21 and so gets the band's 23,
    // another grid 1 + 26 = 27, and stripes raise either to 2 + 30 = 32.
    layout.zeilenhoehe = std::max({kBandhoehe, kDatenmemoOben + layout.datenmemohoehe,
                                   streifen ? kStreifenOben + kStreifenhoehe : 0.0});
    const double datenzugabe = art == Gitterart::Zeichenkette ? 3 : 5;
    double links = kErsterRand;
    // Columns are placed until one would start at or beyond the right edge. With the edge at 200
    // and widths 100, 80 and 50, they start at 5, 110 and 195; the third is cut to a width of 5,
    // and a fourth would be left out.
    for (int i = 0; i < breiten.size() && links < layout.rechterRand; ++i) {
        const int c = breiten.at(i);
        // A column without width is skipped but keeps its number, so each memo still names its
        // column in the caller's list and in the row texts.
        if (c <= 0)
            continue;
        if (kopfband)
            layout.titel.append({i, links, std::min(links + c + kSpaltenabstand, layout.rechterRand) - links});
        layout.daten.append({i, links, std::min(links + c + datenzugabe, layout.rechterRand) - links});
        links += c + kSpaltenabstand;
    }
    return layout;
}

// Spreads columns too many for one page over several bands, each printed over all rows. The first
// two visible columns are repeated in every band, so that a row can be recognised on its further
// pages.
QList<Drucklayout> Druckberichtbaender(const QList<int> &breiten, double seitenbreite, Gitterart art, bool kopfband,
                                       bool streifen, bool spaltenbaender)
{
    if (!spaltenbaender)
        return {Druckberichtaufbauen(breiten, seitenbreite, art, kopfband, streifen)};
    const double rechterRand = seitenbreite - kRandsumme;
    QList<int> gedruckt;
    for (int i = 0; i < breiten.size(); ++i)
        if (breiten.at(i) > 0)
            gedruckt << i;
    const QList<int> fest = gedruckt.mid(0, 2);
    double festbreite = kErsterRand;
    for (int i : fest)
        festbreite += breiten.at(i) + kSpaltenabstand;
    QList<Drucklayout> baender;
    int naechste = int(fest.size());
    // The loop runs at least once, so a grid of two columns or fewer, or with none visible, still
    // gets one band to print.
    do {
        // Columns of other bands keep the width 0, which Druckberichtaufbauen skips; the list
        // keeps its full length, so the column numbers hold in each band.
        QList<int> band(breiten.size(), 0);
        for (int i : fest)
            band[i] = breiten.at(i);
        double links = festbreite;
        // Each band takes at least one further column, the others while they fit whole.
        for (bool erste = true; naechste < gedruckt.size(); erste = false) {
            const int i = gedruckt.at(naechste);
            // Without the exception for the first, a column wider than the page would never be
            // taken and the outer loop would not end. The gap behind the column is not counted,
            // because the layout cuts it at the edge anyway.
            if (!erste && links + breiten.at(i) > rechterRand)
                break;
            band[i] = breiten.at(i);
            links += breiten.at(i) + kSpaltenabstand;
            ++naechste;
        }
        baender << Druckberichtaufbauen(band, seitenbreite, art, kopfband, streifen);
    } while (naechste < gedruckt.size());
    return baender;
}

int Zeilenproseite(const Drucklayout &layout, double seitenhoehe)
{
    const double frei = seitenhoehe - kSeitenkopfhoehe - (layout.kopfband ? kSpaltenkopfhoehe : 0) - kSeitenfusshoehe;
    // At least one row, also on a page too low for it: Seitenanzahl divides by this number, and
    // the paging has to advance.
    return std::max(1, int(std::floor(frei / layout.zeilenhoehe)));
}

qint64 Seitenanzahl(const Drucklayout &layout, double seitenhoehe, qint64 zeilen)
{
    const int proSeite = Zeilenproseite(layout, seitenhoehe);
    // Rounds up, and a report without rows still has its one page. At 20 rows a page, 41 rows make
    // (41 + 19) / 20 = 3 pages and 40 rows make 2.
    return std::max<qint64>(1, (zeilen + proSeite - 1) / proSeite);
}

// --- Drawing -------------------------------------------------------------------------

void Berichtsseiteeinrichten(QPagedPaintDevice &geraet, const QMarginsF &raender)
{
    geraet.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, raender, QPageLayout::Millimeter));
}

namespace {

// Lays the report's pages out as plans: the bands at their places in report
// units, converted to millimetres.
class Gitterseiten
{
public:
    Gitterseiten(const Berichtsauftrag &auftrag, const Drucklayout &layout, double seitenhoehe, qint64 seiten)
        : m_auftrag(auftrag), m_layout(layout), m_seitenhoehe(seitenhoehe), m_seiten(seiten),
          m_zeilenhoehe(m_mass.zeilenhoehe(m_schrift))
    {
        // A title of several lines is cut to its first, as Ausgabeauftragfuer does for the
        // document's name.
        m_titel = auftrag.titel.section(QLatin1Char('\n'), 0, 0).trimmed();
        if (auftrag.druckdatum)
            m_datum = Datumzeittext(QDateTime(Heute(), QTime(0, 0)), QStringLiteral("dd.mm.yyyy"));
    }

    // Has to come before the first row of a page, as it starts an empty plan and sets m_y, the
    // height at which the next row is placed.
    void seiteBeginnen(qint64 seite)
    {
        m_plan = Seitenplan();
        m_plan.nummer = seite;
        // Page header: the title on the left, the date on the right.
        m_plan.texte.append({rechteck(kMemoabstandX, 4 + kMemoabstandY, m_layout.rechterRand, kTitelmemohoehe),
                             m_titel, m_titelschrift});
        if (!m_datum.isEmpty())
            m_plan.texte.append({rechteck(0, 4 + kMemoabstandY, m_layout.rechterRand - kMemoabstandX, kTitelmemohoehe),
                                 m_datum, m_schrift, Qt::AlignRight});
        m_y = kSeitenkopfhoehe;
        if (m_layout.kopfband) {
            // Column titles are not wrapped: they keep only the line breaks written in them, while
            // the data texts in zeile are broken to the column's width.
            for (const Druckmemo &memo : m_layout.titel)
                text(memo, m_y, kTitelmemohoehe, m_auftrag.spalten.at(memo.spalte).titel, false);
            linie(m_y + kLinieImKopf);
            m_y += kSpaltenkopfhoehe;
        }
    }

    Seitenplan seiteBeenden()
    {
        // The footer is measured from the bottom of the page and not from m_y, so it stands at the
        // same height on a page that is only partly filled.
        const double oben = m_seitenhoehe - kSeitenfusshoehe;
        linie(oben);
        m_plan.texte.append({rechteck(0, oben + kMemoabstandY, m_layout.rechterRand - kMemoabstandX, kSeitenfusshoehe),
                             QStringLiteral("Seite %1 von %2").arg(m_plan.nummer).arg(m_seiten), m_schrift,
                             Qt::AlignRight});
        // The plan is moved out, so seiteBeginnen has to be called before another row is added.
        return std::move(m_plan);
    }

    void zeile(const QStringList &texte, qint64 zeilennummer)
    {
        m_plan.zeilen << zeilennummer;
        // Row numbers start at 1, so the first row is striped. They run on over the pages and
        // start again with each band, which gives a row the same shade in all bands.
        if (m_layout.streifen && zeilennummer % 2 == 1)
            m_plan.flaechen.append(
                {rechteck(0, m_y + kStreifenOben, m_layout.rechterRand, kStreifenhoehe), m_auftrag.streifenfarbe});
        for (const Druckmemo &memo : m_layout.daten)
            text(memo, m_y + kDatenmemoOben, m_layout.datenmemohoehe, texte.value(memo.spalte), true);
        m_y += m_layout.zeilenhoehe;
    }

private:
    static double mm(double einheiten) { return einheiten * 25.4 / 96; }
    static QRectF rechteck(double x, double y, double b, double h) { return QRectF(mm(x), mm(y), mm(b), mm(h)); }

    void linie(double y) { m_plan.linien.append(QLineF(0, mm(y), mm(m_layout.rechterRand), mm(y))); }

    // A memo's text, cut at its edges after the last whole line.
    void text(const Druckmemo &memo, double oben, double hoehe, const QString &inhalt, bool umbruch)
    {
        if (inhalt.isEmpty())
            return;
        const QRectF feld = rechteck(memo.links + kMemoabstandX, oben + kMemoabstandY,
                                     memo.breite - 2 * kMemoabstandX, hoehe - kMemoabstandY);
        // Nothing is left for text where the right edge cuts a column down to its insets: a width
        // of 4 less 2 * 2 is 0.
        if (feld.width() <= 0)
            return;
        // Only whole lines count, but at least one, so a box lower than a line still shows its
        // first.
        const int platz = std::max(1, int(std::floor(feld.height() / m_zeilenhoehe)));
        QStringList zeilen = umbruch ? m_mass.umbrechen(inhalt, m_schrift, feld.width()) : Absaetze(inhalt);
        if (zeilen.size() > platz)
            zeilen = zeilen.mid(0, platz);
        bool zuBreit = false;
        // Wrapped lines are broken to fit, so only unwrapped ones are measured; a single line that
        // is too wide marks the whole text.
        if (!umbruch)
            for (const QString &z : zeilen)
                zuBreit = zuBreit || m_mass.breite(z, m_schrift) > feld.width();
        m_plan.texte.append({QRectF(feld.left(), feld.top(), feld.width(), zeilen.size() * m_zeilenhoehe),
                             zeilen.join(QLatin1Char('\n')), m_schrift, Qt::AlignLeft, zuBreit});
    }

    // Job and layout are held by reference and have to outlive this object.
    const Berichtsauftrag &m_auftrag;
    const Drucklayout &m_layout;
    double m_seitenhoehe;
    qint64 m_seiten;
    const Schriftmass m_mass;
    const Berichtschrift m_schrift{8, false, false};
    const Berichtschrift m_titelschrift{12, false, false};
    // Has to stay declared below m_mass and m_schrift: members are initialised in the order of
    // their declaration, and this height is measured with both.
    double m_zeilenhoehe;
    QString m_titel;
    QString m_datum;
    Seitenplan m_plan;
    double m_y = 0;
};

} // namespace

void Druckabbrechen(QPagedPaintDevice &geraet, QPainter &maler)
{
    auto *drucker = dynamic_cast<QPrinter *>(&geraet);
    // A printer that paints into a picture, as Qt's print preview has it do, has no job to abort.
    // For a real job the abort comes before the painter's end, which would otherwise finish the
    // job as a complete one.
    if (drucker && maler.paintEngine() && maler.paintEngine()->type() != QPaintEngine::Picture)
        drucker->abort();
    maler.end();
}

namespace {
bool zeichnen(QPagedPaintDevice &geraet, const Berichtsauftrag &auftrag, const Fortschritt &fortschritt,
              QString *fehler)
{
    // Device dots for each unit of 1/96 inch. At 1200 dpi the factor is 12.5, so a width of 12000
    // dots is 960 units.
    const double fx = geraet.logicalDpiX() / 96.0;
    const double fy = geraet.logicalDpiY() / 96.0;
    QList<int> breiten;
    for (const Ausgabespalte &s : auftrag.spalten)
        breiten << s.breite;
    // The layout subtracts kRandsumme again, so its right edge is the device's printable width,
    // whatever margins the page has.
    const QList<Drucklayout> baender = Druckberichtbaender(breiten, geraet.width() / fx + kRandsumme, auftrag.art,
                                                           auftrag.kopfband, auftrag.streifen, auftrag.spaltenbaender);
    const double seitenhoehe = geraet.height() / fy;
    // The source is opened and counted before the painter begins, so a database error here leaves
    // no job to abort.
    std::unique_ptr<Zeilenquelle> quelle = auftrag.quelle();
    const qint64 anzahl = quelle->anzahl();
    // The first band speaks for all of them: the row height depends on the kind of grid and the
    // stripes, not on the columns, so every band has the same number of pages. Three pages in two
    // bands make six.
    const int proSeite = Zeilenproseite(baender.first(), seitenhoehe);
    const qint64 seiten = Seitenanzahl(baender.first(), seitenhoehe, anzahl) * baender.size();

    QPainter maler;
    if (!maler.begin(&geraet)) {
        if (fehler)
            *fehler = QStringLiteral("Der Druck konnte nicht begonnen werden.");
        return false;
    }
    const auto abbrechen = [&] { Druckabbrechen(geraet, maler); };
    qint64 seite = 1;
    for (int band = 0; band < baender.size(); ++band) {
        // Each further band reads the rows again from a source of its own.
        if (band > 0) {
            quelle = auftrag.quelle();
            geraet.newPage();
            ++seite;
        }
        Gitterseiten bericht(auftrag, baender.at(band), seitenhoehe, seiten);
        qint64 gedruckt = 0;
        int aufSeite = 0;
        bericht.seiteBeginnen(seite);
        try {
            // The rows counted at the start make the pages that the footers announce.
            for (QVector<QStringList> block = quelle->naechsteZeilen(); !block.isEmpty() && gedruckt < anzahl;
                 block = quelle->naechsteZeilen()) {
                for (const QStringList &texte : block) {
                    if (gedruckt == anzahl)
                        break;
                    // A page is turned only when another row is there to go on it, so rows that
                    // fill the last page exactly leave no empty page behind.
                    if (aufSeite == proSeite) {
                        Seitezeichnen(maler, geraet, bericht.seiteBeenden());
                        geraet.newPage();
                        bericht.seiteBeginnen(++seite);
                        aufSeite = 0;
                    }
                    bericht.zeile(texte, ++gedruckt);
                    ++aufSeite;
                }
                // Progress counts the rows of all bands: with 100 rows in 2 bands, row 30 of the
                // second is 130 of 200. A cancel sets no error text, and Alspdfschreiben
                // recognises it by that.
                if (fortschritt && !fortschritt(band * anzahl + gedruckt, anzahl * baender.size())) {
                    abbrechen();
                    return false;
                }
            }
        } catch (const Datenbankfehler &) {
            // The job is aborted here, where painter and device are at hand; the error goes on to
            // Datenbankfehlerabfangen, which makes the text of it.
            abbrechen();
            throw;
        }
        Seitezeichnen(maler, geraet, bericht.seiteBeenden());
    }
    if (!maler.end()) {
        if (fehler)
            *fehler = QStringLiteral("Der Druck konnte nicht abgeschlossen werden.");
        return false;
    }
    return true;
}
} // namespace

bool Datenbankfehlerabfangen(const std::function<bool()> &zeichnen, QString *fehler)
{
    // Only database errors become a text and false; other exceptions pass through to the caller.
    try {
        return zeichnen();
    } catch (const Datenbankfehler &f) {
        if (fehler)
            *fehler = f.text();
        return false;
    }
}

bool Berichtzeichnen(QPagedPaintDevice &geraet, const Berichtsauftrag &auftrag, const Fortschritt &fortschritt,
                     QString *fehler)
{
    return Datenbankfehlerabfangen([&] { return zeichnen(geraet, auftrag, fortschritt, fehler); }, fehler);
}

namespace {
QString programmtitel()
{
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Velmor") : name;
}

QString dateifehler(const QString &datei, const QString &grund)
{
    return QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.\n%2")
        .arg(QDir::toNativeSeparators(datei), grund);
}
} // namespace

Ausgabeauftrag Ausgabeauftragfuer(const Berichtsauftrag &auftrag)
{
    Ausgabeauftrag ausgabe;
    ausgabe.titel = auftrag.titel.section(QLatin1Char('\n'), 0, 0).trimmed();
    ausgabe.seiteeinrichten = [](QPagedPaintDevice &geraet) { Berichtsseiteeinrichten(geraet); };
    // The job is captured by copy, because this function may run after the caller's own job is
    // gone. Whatever the job's source function refers to still has to exist then.
    ausgabe.zeichnen = [auftrag](QPagedPaintDevice &geraet, const Fortschritt &fortschritt, QString *fehler) {
        return Berichtzeichnen(geraet, auftrag, fortschritt, fehler);
    };
    return ausgabe;
}

bool Alspdfschreiben(const QString &datei, const Ausgabeauftrag &auftrag, const Fortschritt &fortschritt,
                     QString *fehler)
{
    // QSaveFile writes under a temporary name and replaces the target only on commit, so a cancel
    // or an error leaves an earlier file as it was.
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly)) {
        if (fehler)
            *fehler = dateifehler(datei, ziel.errorString());
        return false;
    }
    {
        // The writer sends its output through ziel, so it lives in a block of its own that ends
        // before the commit.
        QPdfWriter pdf(&ziel);
        pdf.setCreator(programmtitel());
        pdf.setTitle(auftrag.titel);
        auftrag.seiteeinrichten(pdf);
        QString grund;
        if (!auftrag.zeichnen(pdf, fortschritt, &grund)) {
            ziel.cancelWriting();
            // An empty reason means a cancel; it is passed on as an empty text instead of being
            // wrapped into a file error.
            if (fehler)
                *fehler = grund.isEmpty() ? QString() : dateifehler(datei, grund);
            return false;
        }
    }
    if (!ziel.commit()) {
        if (fehler)
            *fehler = dateifehler(datei, ziel.errorString());
        return false;
    }
    Neudateirechtegeben(datei);
    return true;
}

bool Berichtalspdf(const QString &datei, const Berichtsauftrag &auftrag, const Fortschritt &fortschritt,
                   QString *fehler)
{
    return Alspdfschreiben(datei, Ausgabeauftragfuer(auftrag), fortschritt, fehler);
}

// --- Workbooks ---------------------------------------------------------------------

namespace {

constexpr int kZellentextMax = 32767;   // characters a workbook cell holds

// One new workbook with one sheet, written beside the target under a
// temporary name and put in its place only when complete.
class Arbeitsmappe
{
public:
    // The temporary file lies in the target's folder because a rename works only within one file
    // system. A failure here does not throw but leaves an error text, so bereit has to be asked
    // before the workbook is used.
    Arbeitsmappe(const QString &datei, bool konstant, const QString &blattname)
        : m_datei(datei), m_temporaer(QFileInfo(datei).absolutePath() + QStringLiteral("/.velmor-XXXXXX.xlsx"))
    {
        if (!m_temporaer.open()) {
            m_fehler = m_temporaer.errorString();
            return;
        }
        // Only the name is needed, as the library opens the file itself. The object still owns the
        // file and removes it when destroyed, unless abschliessen has succeeded.
        m_temporaer.close();
        lxw_workbook_options optionen = {};
        // In constant-memory mode the library writes a row out as soon as a later one begins, so
        // cells have to come in ascending row order. Rasteralsxlsx turns it off for that reason.
        optionen.constant_memory = konstant ? LXW_TRUE : LXW_FALSE;
        m_mappe = workbook_new_opt(QFile::encodeName(m_temporaer.fileName()).constData(), &optionen);
        if (!m_mappe) {
            m_fehler = QStringLiteral("Die Arbeitsmappe konnte nicht angelegt werden.");
            return;
        }
        m_blatt = workbook_add_worksheet(m_mappe, blattnameBereinigt(blattname).toUtf8().constData());
        if (!m_blatt)
            m_fehler = QStringLiteral("Das Tabellenblatt konnte nicht angelegt werden.");
    }

    ~Arbeitsmappe()
    {
        if (m_mappe)
            lxw_workbook_free(m_mappe);   // not written: abandoned
    }

    bool bereit() const { return m_fehler.isEmpty(); }
    QString fehler() const { return dateifehler(m_datei, m_fehler); }
    lxw_workbook *mappe() const { return m_mappe; }
    lxw_worksheet *blatt() const { return m_blatt; }

    void text(int zeile, int spalte, QStringView inhalt, lxw_format *format = nullptr)
    {
        // With a format an empty text is written all the same, so that the empty cell still gets
        // its look.
        if (inhalt.isEmpty() && !format)
            return;
        // The library refuses a longer string, and merke would turn that one cell into the failure
        // of the whole export.
        inhalt.truncate(qMin(inhalt.size(), qsizetype(kZellentextMax)));
        // Encoded into one reused buffer; XML allows no other control characters.
        m_puffer.resize(inhalt.size() * 3 + 1);
        // UTF-8 takes at most three bytes for one UTF-16 unit, a surrogate pair four for its two,
        // so the buffer with its extra byte for the closing zero is large enough.
        char *ende = m_kodierer.appendToBuffer(m_puffer.data(), inhalt);
        *ende = '\0';
        // The cast is needed because the bytes of umlauts are negative where char is signed and
        // would count as control characters. Each replacement is one byte for one, so the length
        // stays.
        for (char *c = m_puffer.data(); c != ende; ++c)
            if (static_cast<unsigned char>(*c) < 0x20 && *c != '\n' && *c != '\t')
                *c = ' ';
        merke(worksheet_write_string(m_blatt, lxw_row_t(zeile), lxw_col_t(spalte), m_puffer.constData(), format));
    }

    void zahl(int zeile, int spalte, double wert, lxw_format *format = nullptr)
    {
        merke(worksheet_write_number(m_blatt, lxw_row_t(zeile), lxw_col_t(spalte), wert, format));
    }

    // A date cell in the German form: a day, a point in time or a time of day.
    void zeitpunkt(int zeile, int spalte, const Ausgabezelle &zelle)
    {
        const bool tag = zelle.art == Ausgabezelle::Tag;
        const bool uhrzeit = zelle.art == Ausgabezelle::Uhrzeit;
        const QDate &d = zelle.datum;
        const QTime &t = zelle.zeit;
        lxw_datetime zeit = {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
        // A year of 0 tells the library to store the time of day alone, without a date.
        if (uhrzeit)
            zeit.year = zeit.month = zeit.day = 0;
        // Bound by reference, so a format created below is kept in its member and shared by all
        // later cells of the kind. The workbook owns it and frees it.
        lxw_format *&format = tag ? m_tagformat : uhrzeit ? m_uhrzeitformat : m_zeitpunktformat;
        if (!format) {
            format = workbook_add_format(m_mappe);
            format_set_num_format(format, tag ? "dd.mm.yyyy" : uhrzeit ? "hh:mm" : "dd.mm.yyyy hh:mm");
        }
        merke(worksheet_write_datetime(m_blatt, lxw_row_t(zeile), lxw_col_t(spalte), &zeit, format));
    }

    void merke(lxw_error fehler)
    {
        // Only the first error is kept, as later ones tend to follow from it. From then on bereit
        // is false and abschliessen puts no file in place.
        if (fehler != LXW_NO_ERROR && m_fehler.isEmpty())
            m_fehler = QString::fromUtf8(lxw_strerror(fehler));
    }

    bool abschliessen(QString *fehler)
    {
        if (bereit()) {
            const lxw_error ergebnis = workbook_close(m_mappe);
            // workbook_close frees the workbook also when it fails; without this the destructor
            // would free it a second time.
            m_mappe = nullptr;
            merke(ergebnis);
        }
        // Reached only when the file was written completely, so an incomplete workbook never takes
        // the target's name.
        if (bereit() && std::rename(QFile::encodeName(m_temporaer.fileName()).constData(),
                                    QFile::encodeName(m_datei).constData()) != 0)
            m_fehler = QString::fromLocal8Bit(std::strerror(errno));
        if (!bereit()) {
            if (fehler)
                *fehler = this->fehler();
            return false;
        }
        // The rename has used up the temporary name, so nothing is left to remove. On each failure
        // before this point the automatic removal stays on and cleans up.
        m_temporaer.setAutoRemove(false);
        Neudateirechtegeben(m_datei);
        return true;
    }

private:
    static QString blattnameBereinigt(QString name)
    {
        // These characters are not allowed in a sheet's name: "Plan 3/4" becomes "Plan 3_4". The
        // name is then cut to the library's limit, and one that ends up empty is replaced.
        static const QRegularExpression verboten(QStringLiteral("[\\[\\]:*?/\\\\]"));
        name.replace(verboten, QStringLiteral("_"));
        name = name.left(LXW_SHEETNAME_MAX).trimmed();
        return name.isEmpty() ? QStringLiteral("Tabelle1") : name;
    }

    QString m_datei;
    QTemporaryFile m_temporaer;
    lxw_workbook *m_mappe = nullptr;
    lxw_worksheet *m_blatt = nullptr;
    QString m_fehler;
    lxw_format *m_tagformat = nullptr;
    lxw_format *m_zeitpunktformat = nullptr;
    lxw_format *m_uhrzeitformat = nullptr;
    QStringEncoder m_kodierer{QStringConverter::Utf8};
    QByteArray m_puffer;
};

// A grid column is about 7 pixels per character of the sheet's column width.
double spaltenbreite(int pixel) { return pixel / 7.0; }

} // namespace

namespace {

// Blocks of cells handed from the thread that reads them to the one that
// writes them; one block waits at most, so the reader stays a block ahead.
// The two sides swap their buffers, so that the blocks' memory is reused.
class Zellenuebergabe
{
public:
    // Hands a block over once the last one is taken, and takes a written
    // block's buffer back in its place; false when the writer has stopped.
    bool abgeben(QVector<Ausgabezelle> &zellen, int zeilen)
    {
        std::unique_lock sperre(m_sperre);
        // The end is waited for as well, or the reader would hang for good once the writer has
        // stopped taking blocks.
        m_frei.wait(sperre, [this] { return !m_voll || m_schluss; });
        if (m_schluss)
            return false;
        m_zellen.swap(zellen);
        m_zeilen = zeilen;
        m_voll = true;
        m_bereit.notify_one();
        return true;
    }

    // The next block in place of the one written; false when no more come.
    bool nehmen(QVector<Ausgabezelle> &zellen, int &zeilen)
    {
        std::unique_lock sperre(m_sperre);
        m_bereit.wait(sperre, [this] { return m_voll || m_ende || m_schluss; });
        // After beenden a block still waiting is delivered before the end is reported, because
        // m_voll is asked here; after abbrechen it is not.
        if (!m_voll || m_schluss)
            return false;
        m_zellen.swap(zellen);
        zeilen = m_zeilen;
        m_voll = false;
        m_frei.notify_one();
        return true;
    }

    // No more blocks come after the one waiting.
    void beenden()
    {
        const std::lock_guard sperre(m_sperre);
        m_ende = true;
        m_bereit.notify_one();
    }

    // Both sides stop at once; what waits is dropped.
    void abbrechen()
    {
        const std::lock_guard sperre(m_sperre);
        // Either side may be asleep at this moment, so both conditions are signalled.
        m_schluss = true;
        m_bereit.notify_one();
        m_frei.notify_one();
    }

private:
    // Guards all the fields below; none of them is touched without it.
    std::mutex m_sperre;
    std::condition_variable m_bereit;   // a block waits, or the end came
    std::condition_variable m_frei;     // the waiting block was taken
    QVector<Ausgabezelle> m_zellen;
    int m_zeilen = 0;
    bool m_voll = false;
    bool m_ende = false;
    bool m_schluss = false;
};

// The cells of the rows after the title row, `spalten` a row, as they come.
void zellenSchreiben(Arbeitsmappe &mappe, Zellenuebergabe &uebergabe, int spalten)
{
    QVector<Ausgabezelle> zellen;
    int zeile = 1;
    // Ends at the first failed write too, as bereit is asked before each block is taken.
    for (int n = 0; mappe.bereit() && uebergabe.nehmen(zellen, n);) {
        // Runs through the flat vector without being reset, which fits only because each row has
        // exactly as many cells as there are columns.
        const Ausgabezelle *zelle = zellen.constData();
        for (int z = 0; z < n; ++z, ++zeile)
            for (int s = 0; s < spalten; ++s, ++zelle)
                switch (zelle->art) {
                case Ausgabezelle::Leer: break;
                case Ausgabezelle::Zahl: mappe.zahl(zeile, s, zelle->zahl); break;
                case Ausgabezelle::Text: mappe.text(zeile, s, zelle->text); break;
                default: mappe.zeitpunkt(zeile, s, *zelle);
                }
    }
    uebergabe.abbrechen();   // a failed writer stops the reading
}

// Reads the source's rows on this thread and writes them on one other, so
// that reading the next block and writing the last one overlap; the
// workbook is touched by the writing thread alone until it has ended.
bool listeSchreiben(const QString &datei, const QList<Ausgabespalte> &spalten, Zeilenquelle &quelle,
                    const Fortschritt &fortschritt, QString *fehler)
{
    Arbeitsmappe mappe(datei, true, QStringLiteral("Tabelle1"));
    if (!mappe.bereit()) {
        if (fehler)
            *fehler = mappe.fehler();
        return false;
    }
    QVector<bool> zahlenspalte;
    for (int s = 0; s < spalten.size(); ++s) {
        // Only the column with exactly this title turns texts that read as numbers into number
        // cells; in the others such a text stays text.
        zahlenspalte << (spalten.at(s).titel == QStringLiteral("Gesamtpreis"));
        mappe.merke(worksheet_set_column(mappe.blatt(), lxw_col_t(s), lxw_col_t(s),
                                         spaltenbreite(spalten.at(s).breite), nullptr));
    }
    // Written before the second thread starts, because from then on the workbook belongs to that
    // one. This also puts row 0 ahead of the data rows.
    for (int s = 0; s < spalten.size(); ++s)
        mappe.text(0, s, spalten.at(s).titel);
    const qint64 anzahl = quelle.anzahl();
    Zellenuebergabe uebergabe;
    std::thread schreiber(zellenSchreiben, std::ref(mappe), std::ref(uebergabe), int(spalten.size()));
    // A database error or a cancel ends the writer before the workbook goes.
    struct Warten
    {
        Zellenuebergabe &uebergabe;
        std::thread &schreiber;
        ~Warten()
        {
            // After a normal end the thread has been joined already, so this acts only on early
            // exits. Being declared last, the guard is destroyed before the hand-over and the
            // workbook the thread uses; destroying a thread that is still joinable would end the
            // program.
            if (schreiber.joinable()) {
                uebergabe.abbrechen();
                schreiber.join();
            }
        }
    } warten{uebergabe, schreiber};
    qint64 zeile = 0;
    QVector<Ausgabezelle> zellen;
    // The loop also stops when abgeben finds that the writer has given up. The error then stands
    // in the workbook and abschliessen reports it.
    for (int n = quelle.naechsteZellen(zellen, zahlenspalte); n > 0 && uebergabe.abgeben(zellen, n);
         n = quelle.naechsteZellen(zellen, zahlenspalte)) {
        // Counts rows handed over, which may not all be written yet.
        zeile += n;
        if (fortschritt && !fortschritt(zeile, anzahl)) {
            // An emptied text tells a cancel from a failure.
            if (fehler)
                fehler->clear();
            return false;
        }
    }
    uebergabe.beenden();
    // Joining also makes the writer's last state visible to this thread, so an error it noted is
    // seen when the workbook is closed.
    schreiber.join();
    return mappe.abschliessen(fehler);
}
} // namespace

bool Listealsxlsx(const QString &datei, const QList<Ausgabespalte> &spalten, Zeilenquelle &quelle,
                  const Fortschritt &fortschritt, QString *fehler)
{
    // By the time the error arrives here, the writing thread has been joined and the temporary
    // file removed, as both happen while listeSchreiben is being left.
    try {
        return listeSchreiben(datei, spalten, quelle, fortschritt, fehler);
    } catch (const Datenbankfehler &f) {
        if (fehler)
            *fehler = dateifehler(datei, f.text());
        return false;
    }
}

namespace {
// A number as a grid shows it in the German form: its value and the number
// format that shows it alike. A leading zero (a number kept as a code, such
// as "007") or more digits than a sheet keeps exactly leave it a text.
struct Gezeigtezahl
{
    double wert = 0;
    QByteArray format;
};

std::optional<Gezeigtezahl> gezeigteZahl(const QString &text)
{
    // Groups have to be complete: "1.234,50" and "1234,5" match, "1.23" and "007" do not.
    static const QRegularExpression form(
        QStringLiteral("^-?(0|[1-9][0-9]*|[1-9][0-9]{0,2}(?:\\.[0-9]{3})+)(?:,([0-9]+))?$"));
    const QRegularExpressionMatch treffer = form.match(text);
    if (!treffer.hasMatch())
        return std::nullopt;
    const QString ganz = treffer.captured(1);
    const QString bruch = treffer.captured(2);
    const bool gruppiert = ganz.contains(QLatin1Char('.'));
    // A sheet keeps 15 significant digits. The dots are not digits, so "1.234,50" counts 5 - 1 + 2
    // = 6.
    if (ganz.size() - ganz.count(QLatin1Char('.')) + bruch.size() > 15)
        return std::nullopt;
    bool ok = false;
    const double wert = QLocale(QLocale::German, QLocale::Germany).toDouble(text, &ok);
    if (!ok)
        return std::nullopt;
    // Number formats are written with a comma for groups and a point for decimals, whatever the
    // language. So "1.234,50" gives 1234.5 with "#,##0.00", which a German spreadsheet shows as it
    // was; the zeros keep the number of decimals.
    QByteArray format = gruppiert ? "#,##0" : "0";
    if (!bruch.isEmpty())
        format += '.' + QByteArray(bruch.size(), '0');
    return Gezeigtezahl{wert, format};
}
} // namespace

bool Rasteralsxlsx(const QString &datei, const QString &blattname, const Zellenraster &raster,
                   const TExcelExport &optionen, QString *fehler)
{
    // Merged areas reach back to rows already written, so the sheet is kept in memory;
    // an unbound grid is small.
    Arbeitsmappe mappe(datei, false, blattname);
    if (!mappe.bereit()) {
        if (fehler)
            *fehler = mappe.fehler();
        return false;
    }
    lxw_worksheet *blatt = mappe.blatt();
    QHash<std::pair<int, QByteArray>, lxw_format *> formate;
    auto format = [&](Qt::Alignment a, bool fett, bool verbunden, const QByteArray &zahlenformat) {
        // One format serves all cells that look alike. The two added bits lie above Qt's alignment
        // flags, so different looks do not share a key.
        const int schluessel = int(a) | (fett ? 1 << 20 : 0) | (verbunden ? 1 << 21 : 0);
        lxw_format *&f = formate[{schluessel, zahlenformat}];
        if (!f) {
            f = workbook_add_format(mappe.mappe());
            format_set_text_wrap(f);
            if (!zahlenformat.isEmpty())
                format_set_num_format(f, zahlenformat.constData());
            if (fett)
                format_set_bold(f);
            format_set_align(f, a & Qt::AlignHCenter ? LXW_ALIGN_CENTER
                                : a & Qt::AlignRight ? LXW_ALIGN_RIGHT
                                                     : LXW_ALIGN_LEFT);
            // A merged area stands at the top whatever its alignment says, and so does a cell that
            // names neither centre nor bottom.
            format_set_align(f, verbunden || !(a & (Qt::AlignVCenter | Qt::AlignBottom)) ? LXW_ALIGN_VERTICAL_TOP
                                : a & Qt::AlignVCenter ? LXW_ALIGN_VERTICAL_CENTER
                                                       : LXW_ALIGN_VERTICAL_BOTTOM);
        }
        return f;
    };
    for (int s = 0; s < raster.spaltenbreiten.size(); ++s)
        mappe.merke(worksheet_set_column(blatt, lxw_col_t(s), lxw_col_t(s), spaltenbreite(raster.spaltenbreiten.at(s)),
                                         nullptr));
    for (int z = 0; z < raster.zeilen.size(); ++z) {
        // A row without a height of its own gets 20.
        mappe.merke(worksheet_set_row(blatt, lxw_row_t(z), raster.zeilenhoehen.value(z, 20), nullptr));
        const QVector<Rasterzelle> &zeile = raster.zeilen.at(z);
        for (int s = 0; s < zeile.size(); ++s) {
            const Rasterzelle &zelle = zeile.at(s);
            // The area that covers this cell has been written from its base cell, and writing here
            // would put a value under it.
            if (zelle.verdeckt)
                continue;
            const Zellenanzeige anzeige = Zellentextaufbereiten(zelle.text);
            const bool verbunden = zelle.zeilenspanne > 1 || zelle.spaltenspanne > 1;
            // Cells in header rows and columns stay text even where they read as numbers, such as
            // a year.
            const std::optional<Gezeigtezahl> zahl = z < raster.kopfzeilen || s < raster.kopfspalten
                                                         ? std::nullopt
                                                         : gezeigteZahl(anzeige.text);
            lxw_format *f = format(zelle.ausrichtung, anzeige.fett, verbunden, zahl ? zahl->format : QByteArray());
            // Merging takes only text and writes the base cell, so for a number it gets an empty
            // one, and the number has to follow afterwards.
            if (verbunden)
                mappe.merke(worksheet_merge_range(blatt, lxw_row_t(z), lxw_col_t(s),
                                                  lxw_row_t(z + zelle.zeilenspanne - 1),
                                                  lxw_col_t(s + zelle.spaltenspanne - 1),
                                                  zahl ? "" : anzeige.text.left(kZellentextMax).toUtf8().constData(), f));
            if (zahl)   // a merged area's number stands in its base cell
                mappe.zahl(z, s, zahl->wert, f);
            else if (!verbunden)
                mappe.text(z, s, anzeige.text, f);
        }
    }
    static const QRegularExpression zelladresse(QStringLiteral("^[A-Z]{1,3}[1-9][0-9]*$"));
    const QString fixierung = optionen.RangefuerFixierung.trimmed().toUpper();
    // The address names the first cell that still scrolls: "B2" freezes row 1 and column A. Lower
    // case is accepted, and anything that is no plain address freezes nothing.
    if (zelladresse.match(fixierung).hasMatch()) {
        const QByteArray adresse = fixierung.toLatin1();
        worksheet_freeze_panes(blatt, lxw_name_to_row(adresse.constData()), lxw_name_to_col(adresse.constData()));
    }
    worksheet_set_landscape(blatt);
    // The library takes inches, hence the division by 72; -1 keeps its default at top and bottom.
    worksheet_set_margins(blatt, 5 / 72.0, 5 / 72.0, -1, -1);   // 5 points left and right
    // A zoom below 1 stands for fitting the sheet on one page. Other values are held between 10
    // and 400, so 5 prints at 10 percent.
    if (optionen.ZoominProzent < 1)
        worksheet_fit_to_pages(blatt, 1, 1);
    else
        worksheet_set_print_scale(blatt, uint16_t(qBound(10, optionen.ZoominProzent, 400)));
    return mappe.abschliessen(fehler);
}

// --- Plain workbooks ----------------------------------------------------------------

struct Textarbeitsmappe::Innen
{
    // Opened in constant-memory mode, which suits rows that only ever follow one another.
    Innen(const QString &datei, const QString &blattname) : mappe(datei, true, blattname) {}
    Arbeitsmappe mappe;
    int zeile = 0;
    lxw_format *textformat = nullptr;
};

Textarbeitsmappe::Textarbeitsmappe(const QString &datei, const QString &blattname)
    : m_innen(std::make_unique<Innen>(datei, blattname))
{
}

// Defined here because the pointer to Innen can be deleted only where that type is complete.
Textarbeitsmappe::~Textarbeitsmappe() = default;

void Textarbeitsmappe::zeile(const QStringList &texte, const QList<int> &markiert)
{
    // After an error further rows are dropped without notice; abschliessen reports the first
    // error.
    if (!m_innen->mappe.bereit())
        return;
    for (int spalte = 0; spalte < texte.size(); ++spalte) {
        QStringView text = texte.at(spalte);
        lxw_format *format = nullptr;
        // In a marked column a leading apostrophe means "keep as text": '0049 is written as 0049
        // in the text format "@", so it keeps its zeros. In other columns the apostrophe stays.
        if (markiert.contains(spalte) && text.startsWith(QLatin1Char('\''))) {
            text = text.mid(1);
            // An apostrophe alone leaves the cell empty.
            if (text.isEmpty())
                continue;
            if (!m_innen->textformat) {
                m_innen->textformat = workbook_add_format(m_innen->mappe.mappe());
                format_set_num_format(m_innen->textformat, "@");
            }
            format = m_innen->textformat;
        }
        m_innen->mappe.text(m_innen->zeile, spalte, text, format);
    }
    // Moves on for an empty list as well, so the caller gets a blank row by passing no texts.
    ++m_innen->zeile;
}

// Has to be the last call: the workbook is freed in it, so no row may follow.
bool Textarbeitsmappe::abschliessen(QString *fehler) { return m_innen->mappe.abschliessen(fehler); }
