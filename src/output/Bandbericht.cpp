/*
 * Breaks report rows into pages and paints them on a paged device. Rows arrive in blocks from a
 * source, go one by one through the planner's zeile(), and collect in a page plan that is handed
 * to a receiver when the page is full; abschliessen() must follow the last row to deliver the
 * final page. A planner without a receiver does the same arithmetic but keeps no output, which is
 * how the total for "Seite x von y" is found before the real pass. Both passes must therefore see
 * the same rows, form and measurements.
 */
#include "output/Bandbericht.h"

#include "common/DatumundZeittools.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>

// --- Layout ----------------------------------------------------------------------

QVector<double> Spaltenbreiten(const QVector<Berichtsspalte> &spalten, const Textmass &mass,
                               const Berichtschrift &kopfschrift, const Berichtschrift &datenschrift, double breite)
{
    QVector<double> breiten;
    double mindest = 0;
    double anteile = 0;
    for (const Berichtsspalte &s : spalten) {
        // The least width holds the title and the sample value on one line each, whichever is
        // wider, plus the margin on both sides.
        breiten << std::max(mass.breite(s.titel, kopfschrift), mass.breite(s.muster, datenschrift)) + 2 * kZellenrand
                       + 0.2;
        mindest += breiten.last();
        anteile += std::max(0.0, s.anteil);
    }
    if (spalten.isEmpty())
        return breiten;
    // Too little room: all columns shrink by the same factor. Least widths 60 and 40 in a width of
    // 80 become 48 and 32, and texts may then wrap.
    if (mindest >= breite) {
        for (double &b : breiten)
            b *= breite / mindest;
        return breiten;
    }
    const double rest = breite - mindest;
    // The spare width is shared out by anteil, with negative shares counted as 0, or equally when
    // no column has a share. Least widths 30 and 20 in 100 with shares 1 and 3 become 42.5 and
    // 57.5.
    for (int i = 0; i < spalten.size(); ++i)
        breiten[i] += anteile > 0 ? rest * std::max(0.0, spalten.at(i).anteil) / anteile : rest / spalten.size();
    return breiten;
}

Seitenplaner::Seitenplaner(const Berichtsform &form, const Textmass &mass, qint64 seitenGesamt,
                           Empfaenger empfaenger)
    : m_form(form), m_mass(mass), m_seitenGesamt(seitenGesamt), m_empfaenger(std::move(empfaenger))
{
    m_breiten = Spaltenbreiten(form.spalten, mass, form.kopfschrift, form.datenschrift, form.breite());
    for (const QString &zeile : Absaetze(form.titel))
        m_titelzeilen << zeile;
    const double klein = mass.zeilenhoehe(form.datenschrift);
    // The header is at least two data lines high because the page number and the date stand one
    // above the other on the right, even beside a one-line title.
    m_kopfhoehe = std::max(m_titelzeilen.size() * mass.zeilenhoehe(form.titelschrift), 2 * klein) + kKopfabstand;
    // Block reports get no column titles; the height then stays 0, which also switches them off in
    // seiteBeginnen().
    if (form.art != Detailart::Bloecke && !form.spalten.isEmpty())
        m_spaltenkopfhoehe = mass.zeilenhoehe(form.kopfschrift) + 2 * kZeilenrand + 0.5;
    m_zeilenhoehe = mass.zeilenhoehe(form.datenschrift);
    m_unten = form.hoehe();
}

// Adds lines that are already wrapped to the page plan. It does nothing while pages are only
// counted, so callers need not check for a receiver themselves.
void Seitenplaner::text(const QRectF &feld, const QStringList &zeilen, const Berichtschrift &schrift, Qt::Alignment a)
{
    if (!m_empfaenger || zeilen.isEmpty())
        return;
    m_plan.texte.append({feld, zeilen.join(QLatin1Char('\n')), schrift, a | Qt::AlignTop});
}

// Opens the next page with its header and leaves m_y at the top of the body. m_y must move in the
// same way with and without a receiver, or the counted pages would differ from the painted ones.
void Seitenplaner::seiteBeginnen()
{
    ++m_seite;
    m_offen = true;
    m_plan = Seitenplan();
    m_plan.nummer = m_seite;
    const double breite = m_form.breite();
    const double rechts = 50;   // the page number and the date
    const double klein = m_mass.zeilenhoehe(m_form.datenschrift);
    text(QRectF(0, 0, breite - rechts, m_titelzeilen.size() * m_mass.zeilenhoehe(m_form.titelschrift)),
         m_titelzeilen, m_form.titelschrift, Qt::AlignLeft);
    // With a known total this reads "Seite 2 von 5". If the total is wanted but still 0, as in the
    // counting pass, it reads "Seite 2"; otherwise "Seite: 2".
    const QString seite = m_form.seiteVonSeiten && m_seitenGesamt > 0
                              ? QStringLiteral("Seite %1 von %2").arg(m_seite).arg(m_seitenGesamt)
                          : m_form.seiteVonSeiten ? QStringLiteral("Seite %1").arg(m_seite)
                                                  : QStringLiteral("Seite: %1").arg(m_seite);
    text(QRectF(breite - rechts, 0, rechts, klein), {seite}, m_form.datenschrift, Qt::AlignRight);
    if (m_form.druckdatum.isValid())
        text(QRectF(breite - rechts, klein, rechts, klein), {Datumtextdeutsch(m_form.druckdatum)}, m_form.datenschrift,
             Qt::AlignRight);
    m_y = m_kopfhoehe;
    if (m_spaltenkopfhoehe > 0) {
        double x = 0;
        const double h = m_mass.zeilenhoehe(m_form.kopfschrift);
        for (int i = 0; i < m_form.spalten.size(); ++i) {
            const Berichtsspalte &s = m_form.spalten.at(i);
            text(QRectF(x + kZellenrand, m_y + kZeilenrand, m_breiten.at(i) - 2 * kZellenrand, h), {s.titel},
                 m_form.kopfschrift, s.ausrichtung);
            x += m_breiten.at(i);
        }
        m_y += m_spaltenkopfhoehe;
        // The line lies within the extra 0.5 of the column header's height, so it touches neither
        // the titles nor the first row.
        if (m_empfaenger)
            m_plan.linien.append(QLineF(0, m_y - 0.25, breite, m_y - 0.25));
    }
}

void Seitenplaner::seiteBeenden()
{
    m_offen = false;
    if (m_empfaenger)
        m_empfaenger(std::move(m_plan));
    // The plan was moved from and its content is unspecified, so it is replaced before anything is
    // added again.
    m_plan = Seitenplan();
}

// Places one row. A page is opened only when a row needs it, so a last row that just fills its
// page leaves no empty page behind.
void Seitenplaner::zeile(const QStringList &werte)
{
    ++m_zeile;
    if (!m_offen)
        seiteBeginnen();
    if (m_form.art == Detailart::Bloecke)
        blockSetzen(werte);
    else
        zeileSetzen(werte);
}

void Seitenplaner::abschliessen()
{
    // A report without rows still gets one page with its header. A second call finds no open page
    // and does nothing.
    if (!m_offen && m_seite == 0)
        seiteBeginnen();
    if (m_offen)
        seiteBeenden();
}

// Places a table row as high as its tallest cell, and continues it on further pages if need be.
// Values missing at the end of the row count as empty cells.
void Seitenplaner::zeileSetzen(const QStringList &werte)
{
    const int spalten = int(m_form.spalten.size());
    QVector<QStringList> zellen(spalten);
    int zeilen = 1;
    for (int i = 0; i < spalten; ++i) {
        zellen[i] = m_mass.umbrechen(werte.value(i), m_form.datenschrift, m_breiten.at(i) - 2 * kZellenrand);
        if (m_form.art == Detailart::Festzeilen && zellen[i].size() > m_form.festzeilen)
            zellen[i] = zellen[i].mid(0, m_form.festzeilen);
        zeilen = std::max(zeilen, int(zellen[i].size()));
    }
    // Fixed rows have the same height whatever they hold: longer cells were cut above, shorter
    // ones leave blank lines.
    if (m_form.art == Detailart::Festzeilen)
        zeilen = std::max(1, m_form.festzeilen);
    const double koerperoben = m_kopfhoehe + m_spaltenkopfhoehe;
    // A row that does not fit starts a new page; one taller than a page is
    // split between its lines.
    int ab = 0;
    while (ab < zeilen) {
        const double noetig = (zeilen - ab) * m_zeilenhoehe + 2 * kZeilenrand;
        // The second condition keeps a row that is already at the top of the body from leaving
        // behind a page with only a header. The 1e-9 absorbs rounding, so that a row which fits
        // exactly stays.
        if (noetig > verfuegbar() + 1e-9 && m_y > koerperoben + 1e-9) {
            seiteBeenden();
            seiteBeginnen();
        }
        // At least one line is placed per turn, so the loop ends even when the body is lower than
        // a line. With a body of 100, lines of 4 and a margin of 1, 24 lines fit; a row of 30
        // continues with 6 on the next page.
        const int passen = std::max(1, int(std::floor((verfuegbar() - 2 * kZeilenrand + 1e-9) / m_zeilenhoehe)));
        const int hier = std::min(zeilen - ab, passen);
        if (m_empfaenger) {
            // A split row is listed on each page that carries a part of it.
            if (m_plan.zeilen.isEmpty() || m_plan.zeilen.last() != m_zeile)
                m_plan.zeilen << m_zeile;
            double x = 0;
            for (int i = 0; i < spalten; ++i) {
                // For a cell that ended on an earlier page mid() returns an empty list, which
                // text() ignores.
                const QStringList teil = zellen.at(i).mid(ab, hier);
                text(QRectF(x + kZellenrand, m_y + kZeilenrand, m_breiten.at(i) - 2 * kZellenrand,
                            teil.size() * m_zeilenhoehe),
                     teil, m_form.datenschrift, m_form.spalten.at(i).ausrichtung);
                x += m_breiten.at(i);
            }
        }
        m_y += hier * m_zeilenhoehe + 2 * kZeilenrand;
        ab += hier;
        if (ab < zeilen) {
            seiteBeenden();
            seiteBeginnen();
        }
    }
    // Drawn after the loop, so a split row has its line only under the last part.
    if (m_form.linieUnterZeile && m_empfaenger)
        m_plan.linien.append(QLineF(0, m_y, m_form.breite(), m_y));
}

// Places one row as a block of fields at fixed positions. The text is wrapped and the final height
// settled before anything is drawn, because the page break depends on that height.
void Seitenplaner::blockSetzen(const QStringList &werte)
{
    // The lines of every field; a growing field makes the block taller.
    QVector<QStringList> inhalte;
    double zugabe = 0;
    for (const Blockfeld &f : m_form.block) {
        // A negative wert marks a fixed caption; otherwise the text is put in front of the row's
        // value.
        const QString inhalt = f.wert >= 0 ? f.text + werte.value(f.wert) : f.text;
        QStringList zeilen = m_mass.umbrechen(inhalt, f.schrift, f.feld.width());
        const double h = m_mass.zeilenhoehe(f.schrift);
        if (f.dehnbar) {
            // The block grows by the largest overflow of a single field, not by the sum. Five
            // lines of 4 in a field 10 high ask for 10 more.
            zugabe = std::max(zugabe, zeilen.size() * h - f.feld.height());
        } else {
            // A field that cannot grow keeps only whole lines, but at least one: height 10 with
            // lines of 4 keeps two.
            const int passen = std::max(1, int(std::floor(f.feld.height() / h + 1e-9)));
            if (zeilen.size() > passen)
                zeilen = zeilen.mid(0, passen);
        }
        inhalte << zeilen;
    }
    // A block never grows beyond a page: its growing fields lose their last lines.
    const double koerper = m_unten - m_kopfhoehe - m_spaltenkopfhoehe;
    if (m_form.blockhoehe + zugabe > koerper) {
        // With a body of 100 and a block of 90, a wished growth of 30 is cut to 10; a growing
        // field 20 high with lines of 4 then keeps 7 lines.
        zugabe = std::max(0.0, koerper - m_form.blockhoehe);
        for (int i = 0; i < m_form.block.size(); ++i) {
            const Blockfeld &f = m_form.block.at(i);
            if (!f.dehnbar)
                continue;
            const double h = m_mass.zeilenhoehe(f.schrift);
            const int passen = std::max(1, int(std::floor((f.feld.height() + zugabe) / h + 1e-9)));
            if (inhalte[i].size() > passen)
                inhalte[i] = inhalte[i].mid(0, passen);
        }
    }
    const double hoehe = m_form.blockhoehe + std::max(0.0, zugabe);
    // Blocks are never split: one that does not fit starts a new page.
    if (hoehe > verfuegbar() + 1e-9 && m_y > m_kopfhoehe + m_spaltenkopfhoehe + 1e-9) {
        seiteBeenden();
        seiteBeginnen();
    }
    if (m_empfaenger) {
        m_plan.zeilen << m_zeile;
        for (int i = 0; i < m_form.block.size(); ++i) {
            const Blockfeld &f = m_form.block.at(i);
            const QStringList &zeilen = inhalte.at(i);
            const double h = zeilen.size() * m_mass.zeilenhoehe(f.schrift);
            // Fields keep their place within the block even when one above them grows; only the
            // frame and the next block move down.
            text(QRectF(f.feld.left(), m_y + f.feld.top(), f.feld.width(), f.dehnbar ? h : std::min(h, f.feld.height())),
                 zeilen, f.schrift, f.ausrichtung);
        }
        if (m_form.blockrahmen)
            m_plan.rahmen.append(QRectF(0, m_y, m_form.breite(), hoehe));
    }
    // The gap is left out of the fit check above, so a block may end exactly at the page's lower
    // edge.
    m_y += hoehe + m_form.blockabstand;
}

QVector<Seitenplan> Seitenplanen(const Berichtsform &form, const Textmass &mass, const QVector<QStringList> &zeilen)
{
    qint64 gesamt = 0;
    // The total must be known before the first page is planned, so the rows run through a planner
    // without a receiver first.
    if (form.seiteVonSeiten) {
        Seitenplaner zaehler(form, mass);
        for (const QStringList &z : zeilen)
            zaehler.zeile(z);
        zaehler.abschliessen();
        gesamt = zaehler.seiten();
    }
    QVector<Seitenplan> seiten;
    Seitenplaner planer(form, mass, gesamt, [&](Seitenplan &&p) { seiten.append(std::move(p)); });
    for (const QStringList &z : zeilen)
        planer.zeile(z);
    planer.abschliessen();
    return seiten;
}

namespace {
// Returns false both when the user cancels and when the device fails; only a device failure sets
// fehler here. Database errors leave as exceptions.
bool zeichnen(QPagedPaintDevice &geraet, const Bandauftrag &auftrag, const Fortschritt &fortschritt, QString *fehler)
{
    const Berichtsform &form = auftrag.form;
    const Schriftmass mass;
    // Without a progress function nothing is ever cancelled.
    auto abgebrochen = [&](qint64 erledigt, qint64 gesamt) { return fortschritt && !fortschritt(erledigt, gesamt); };

    qint64 seitenGesamt = 0;
    const int durchgaenge = form.seiteVonSeiten ? 2 : 1;
    qint64 anzahl = 0;
    if (form.seiteVonSeiten) {
        // First pass: pages are counted, the texts not kept.
        std::unique_ptr<Zeilenquelle> quelle = auftrag.quelle();
        anzahl = quelle->anzahl();
        Seitenplaner zaehler(form, mass);
        qint64 gelesen = 0;
        for (QVector<QStringList> block = quelle->naechsteZeilen(); !block.isEmpty(); block = quelle->naechsteZeilen()) {
            for (const QStringList &z : block)
                zaehler.zeile(z);
            gelesen += block.size();
            // Nothing has been painted yet, so cancelling here needs no clean-up of the device.
            if (abgebrochen(gelesen, durchgaenge * anzahl))
                return false;
        }
        zaehler.abschliessen();
        seitenGesamt = zaehler.seiten();
    }

    // A source is used up by reading, so the painting pass asks for a new one; the one from the
    // counting pass is already destroyed.
    std::unique_ptr<Zeilenquelle> quelle = auftrag.quelle();
    if (!form.seiteVonSeiten)
        anzahl = quelle->anzahl();
    QPainter maler;
    if (!maler.begin(&geraet)) {
        if (fehler)
            *fehler = QStringLiteral("Der Druck konnte nicht begonnen werden.");
        return false;
    }
    bool erste = true;
    Seitenplaner planer(form, mass, seitenGesamt, [&](Seitenplan &&plan) {
        // The painter starts on the device's first page, so a new page is requested only before
        // the second and later ones.
        if (!erste)
            geraet.newPage();
        erste = false;
        Seitezeichnen(maler, geraet, plan);
    });
    const auto abbrechen = [&] { Druckabbrechen(geraet, maler); };
    try {
        qint64 gelesen = 0;
        for (QVector<QStringList> block = quelle->naechsteZeilen(); !block.isEmpty();
             block = quelle->naechsteZeilen()) {
            for (const QStringList &z : block)
                planer.zeile(z);
            gelesen += block.size();
            // Progress runs over both passes: with 100 rows, counting reports up to 100 of 200 and
            // painting goes on from there.
            if (abgebrochen((durchgaenge - 1) * anzahl + gelesen, durchgaenge * anzahl)) {
                abbrechen();
                return false;
            }
        }
        planer.abschliessen();
    } catch (const Datenbankfehler &) {
        // The started print is abandoned before the error travels on, since the planner has
        // delivered only part of the pages.
        abbrechen();
        throw;
    }
    if (!maler.end()) {
        if (fehler)
            *fehler = QStringLiteral("Der Druck konnte nicht abgeschlossen werden.");
        return false;
    }
    return true;
}
} // namespace

bool Bandberichtzeichnen(QPagedPaintDevice &geraet, const Bandauftrag &auftrag, const Fortschritt &fortschritt,
                         QString *fehler)
{
    return Datenbankfehlerabfangen([&] { return zeichnen(geraet, auftrag, fortschritt, fehler); }, fehler);
}

Ausgabeauftrag Ausgabeauftragfuer(const Bandauftrag &auftrag)
{
    Ausgabeauftrag ausgabe;
    ausgabe.titel = Absaetze(auftrag.form.titel).value(0).trimmed();
    const QMarginsF raender = auftrag.form.raender;
    // The functions hold copies of the margins and of the order, so the result stays usable after
    // the caller's auftrag is gone.
    ausgabe.seiteeinrichten = [raender](QPagedPaintDevice &geraet) { Berichtsseiteeinrichten(geraet, raender); };
    ausgabe.zeichnen = [auftrag](QPagedPaintDevice &geraet, const Fortschritt &fortschritt, QString *fehler) {
        return Bandberichtzeichnen(geraet, auftrag, fortschritt, fehler);
    };
    return ausgabe;
}

// Reads all rows into memory before planning, unlike the painting path, which holds one block at a
// time. An empty block marks the end of the source.
QVector<Seitenplan> Seitenplanen(const Bandauftrag &auftrag, const Textmass &mass)
{
    QVector<QStringList> zeilen;
    std::unique_ptr<Zeilenquelle> quelle = auftrag.quelle();
    for (QVector<QStringList> block = quelle->naechsteZeilen(); !block.isEmpty(); block = quelle->naechsteZeilen())
        zeilen += block;
    return Seitenplanen(auftrag.form, mass, zeilen);
}
