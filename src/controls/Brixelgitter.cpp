/*
 * Holds the display and print settings of a grid, carries them into saved views and reports, and
 * runs the dialogs around printing and PDF output. The row colours set here are read by the cell
 * delegate while it paints, and the same settings are copied into a report order when one is
 * built. Saving and loading a view first let the shared column routines do their part and then add
 * or correct the grid's own values. Output runs under a progress object whose callback reports the
 * share done and passes on the user's wish to stop.
 */
#include "controls/Brixelgitter.h"

#include "common/Meldungen.h"
#include "controls/TDruckvorschau.h"
#include "data/Tools.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStatusBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QTableView>

void Brixelgitter::setDifferentROWColor(bool an)
{
    m_abwechselnd = an;
    darstellungGeaendert();
}

void Brixelgitter::setRowFirstColor(const QColor &farbe)
{
    m_ersteFarbe = farbe;
    darstellungGeaendert();
}

void Brixelgitter::setRowSecondColor(const QColor &farbe)
{
    m_zweiteFarbe = farbe;
    darstellungGeaendert();
}

// The invalid colour means "no colour of the grid's own"; Brixelzellen tests for it and then
// leaves the cell's background as the model gave it.
QColor Brixelgitter::zeilenfarbe(int zeile) const
{
    if (!m_abwechselnd)
        return {};
    return zeile % 2 == 0 ? m_ersteFarbe : m_zweiteFarbe;
}

namespace {
// Alignments in saved views: 0 left, 1 centre, 2 right.
int ausrichtungszahl(Qt::Alignment a) { return a & Qt::AlignHCenter ? 1 : a & Qt::AlignRight ? 2 : 0; }
// Only the horizontal part is kept as a number, so vertical centring is added on the way back; a
// number other than 1 or 2 reads as left.
Qt::Alignment ausrichtungAusZahl(int zahl)
{
    return (zahl == 1 ? Qt::AlignHCenter : zahl == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

// Leaves `wert` untouched when the value is missing or is no whole number. Callers reuse one
// variable for several values, so they have to go by the result.
bool ganzzahl(const QSettings &s, const QString &name, int &wert)
{
    bool ok = false;
    const int gelesen = s.value(name).toInt(&ok);
    if (ok && s.contains(name))
        wert = gelesen;
    return ok && s.contains(name);
}
} // namespace

// Hiding a column resizes its section to 0, and the old width is caught at that moment because the
// view reports 0 afterwards. The lambda holds this grid and is dropped with the header, so the
// grid has to live as long as the header does.
void Brixelgitter::breitenMerken()
{
    QHeaderView *kopf = tabelle().horizontalHeader();
    QObject::connect(kopf, &QHeaderView::sectionResized, kopf, [this](int spalte, int alt, int neu) {
        if (neu == 0 && alt > 0 && tabelle().model())
            m_verborgeneBreiten.insert(Spaltenfeld(*tabelle().model(), spalte), alt);
    });
}

void Brixelgitter::formzustandSpeichern(QSettings &schluessel) const
{
    const QTableView &t = tabelle();
    // Has to run first: it writes "differentrowcolor" from the view, and the next write replaces
    // that with the grid's own setting.
    Tabellenlayoutspeichern(schluessel, t);
    // The grid paints its rows itself; the view's own alternation stays off.
    schluessel.setValue(QStringLiteral("differentrowcolor"), int(m_abwechselnd));
    schluessel.setValue(QStringLiteral("PrintSettings.TitleText"), m_titel);
    schluessel.setValue(QStringLiteral("PrintGitternetz"), int(m_gitternetz));
    const QAbstractItemModel *modell = t.model();
    if (!modell || modell->columnCount() <= 1)
        return;
    for (int spalte = 0; spalte < modell->columnCount(); ++spalte) {
        const QString feld = Spaltenfeld(*modell, spalte);
        // Without a field name there is no key that tells such columns apart, so they are left
        // out.
        if (feld.isEmpty())
            continue;
        schluessel.beginGroup(Schluesselname(feld));
        const QVariant ausrichtung = modell->headerData(spalte, Qt::Horizontal, Listenmodell::DatenausrichtungRolle);
        if (ausrichtung.isValid())
            schluessel.setValue(QStringLiteral("Alignment"), ausrichtungszahl(Qt::Alignment(ausrichtung.toInt())));
        // A hidden column whose width was never seen is written as 0, which loading ignores.
        schluessel.setValue(QStringLiteral("tag"), t.isColumnHidden(spalte) ? m_verborgeneBreiten.value(feld)
                                                                             : t.columnWidth(spalte));
        schluessel.endGroup();
    }
}

void Brixelgitter::formzustandLaden(QSettings &schluessel)
{
    QTableView &t = tabelle();
    // Runs before the column loop because it decides which columns are hidden, and "tag" is
    // applied to hidden ones only.
    Tabellenlayoutladen(schluessel, t);
    // The call above may have switched the view's alternation on from the saved value; it would
    // compete with the colours of Brixelzellen.
    t.setAlternatingRowColors(false);
    int wert = 0;
    if (ganzzahl(schluessel, QStringLiteral("differentrowcolor"), wert))
        setDifferentROWColor(wert != 0);
    if (ganzzahl(schluessel, QStringLiteral("PrintGitternetz"), wert))
        m_gitternetz = wert != 0;
    const QString titel = schluessel.value(QStringLiteral("PrintSettings.TitleText")).toString();
    if (!titel.isEmpty())
        m_titel = titel;
    QAbstractItemModel *modell = t.model();
    for (int spalte = 0; modell && spalte < modell->columnCount(); ++spalte) {
        const QString gruppe = Schluesselname(Spaltenfeld(*modell, spalte));
        // childGroups lists the subkeys of the current group, so this test has to come before
        // beginGroup.
        if (!schluessel.childGroups().contains(gruppe))
            continue;
        schluessel.beginGroup(gruppe);
        if (ganzzahl(schluessel, QStringLiteral("Alignment"), wert))
            modell->setHeaderData(spalte, Qt::Horizontal, int(ausrichtungAusZahl(wert)),
                                  Listenmodell::DatenausrichtungRolle);
        // A hidden column keeps the width it comes back with.
        if (ganzzahl(schluessel, QStringLiteral("tag"), wert) && wert > 0 && t.isColumnHidden(spalte)) {
            // The width is set while the column is visible, so that hiding it again reports a
            // change from that width to 0. With "tag" 120, the handler of breitenMerken then
            // stores 120, and the next save writes it again.
            t.setColumnHidden(spalte, false);
            t.setColumnWidth(spalte, wert);
            t.setColumnHidden(spalte, true);
        }
        schluessel.endGroup();
    }
}

// The row source is passed on as a function and is not called here, so building the order reads no
// rows. Only the second colour goes along, as the colour of the stripes.
Berichtsauftrag Brixelgitter::berichtsauftrag(Gitterart art, QList<Ausgabespalte> spalten, bool kopfband,
                                              std::function<std::unique_ptr<Zeilenquelle>()> quelle) const
{
    Berichtsauftrag auftrag;
    auftrag.art = art;
    auftrag.titel = m_titel;
    auftrag.druckdatum = m_druckdatum;
    auftrag.streifen = m_abwechselnd;
    auftrag.streifenfarbe = m_zweiteFarbe;
    auftrag.kopfband = kopfband;
    auftrag.spalten = std::move(spalten);
    auftrag.quelle = std::move(quelle);
    return auftrag;
}

void Brixelzellen::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base class fills the option from the model first; what follows overrides it and would be
    // lost in the other order.
    QStyledItemDelegate::initStyleOption(option, index);
    const QColor farbe = m_gitter.zeilenfarbe(index.row());
    if (farbe.isValid())
        option->backgroundBrush = farbe;
    // Text without "<" cannot hold a tag and skips the parsing. Bold is only added, so a font the
    // model made bold stays bold.
    if (option->text.contains(QLatin1Char('<'))) {
        const Zellenanzeige anzeige = Zellentextaufbereiten(option->text);
        option->text = anzeige.text;
        option->font.setBold(option->font.bold() || anzeige.fett);
    }
}

void Gittergrundeinstellungen(QAbstractItemView &gitter)
{
    auto *tabelle = qobject_cast<QTableView *>(&gitter);
    if (tabelle) {
        tabelle->verticalHeader()->setDefaultSectionSize(20);
        tabelle->verticalHeader()->setMinimumSectionSize(1);
        // A new column is as wide as the grids of the old system made it.
        tabelle->horizontalHeader()->setDefaultSectionSize(64);
        tabelle->horizontalHeader()->setSectionsMovable(true);
    }
    gitter.setAlternatingRowColors(false);
    gitter.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selection shines from light yellow to orange, the text stays black.
    QPalette palette = gitter.palette();
    QLinearGradient verlauf(0, 0, 0, 1);
    // In this mode the coordinates run from 0 to 1 across the painted shape, so the gradient spans
    // its full height whatever the row height is.
    verlauf.setCoordinateMode(QGradient::ObjectMode);
    verlauf.setColorAt(0, QColor(0xFB, 0xE6, 0x94));
    verlauf.setColorAt(1, QColor(0xEF, 0x99, 0x1C));
    palette.setBrush(QPalette::Highlight, verlauf);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    gitter.setPalette(palette);
}

// Qt stacks override cursors, so each one set needs exactly one restore. Tying the pair to an
// object's life keeps this true on early returns and exceptions, and lets hourglasses nest.
Sanduhr::Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Sanduhr::~Sanduhr() { QApplication::restoreOverrideCursor(); }

Ausgabefortschritt::Ausgabefortschritt(QWidget *eltern, const QString &text)
    : m_fenster(text, QStringLiteral("Abbrechen"), 0, 0, eltern)
{
    m_fenster.setWindowTitle(Meldungen::standardtitel());
    m_fenster.setWindowModality(Qt::WindowModal);
    m_fenster.setMinimumDuration(1500);
    // Reaching the maximum would otherwise reset and hide the window while the output may still be
    // finishing; it stays until this object goes.
    m_fenster.setAutoReset(false);
    m_fenster.setAutoClose(false);
}

Fortschritt Ausgabefortschritt::rueckruf()
{
    // The callback holds this object, which therefore has to outlive the output run. For a modal
    // window setValue also processes events, which is how a click on "Abbrechen" gets noticed;
    // false then asks the output to stop.
    return [this](qint64 erledigt, qint64 gesamt) {
        // The window counts in thousandths, so that any number of rows fits.
        m_fenster.setMaximum(1000);
        // Multiplying before dividing keeps the fraction: 250 of 2000 rows give 125. An unknown
        // total of 0 stays at 0, and counts beyond the total are capped at 1000.
        m_fenster.setValue(gesamt > 0 ? int(qMin<qint64>(1000, erledigt * 1000 / gesamt)) : 0);
        return !m_fenster.wasCanceled();
    };
}

namespace Gitterausgabefenster {

QString speicherdatei(QWidget *eltern, const QString &filter, const QString &endung)
{
    QString datei = Meldungen::dateiSpeichern(eltern, QStringLiteral("Speichern unter"), {}, filter);
    // "Liste" gets the ending, but "Liste 1.2" already counts as having the suffix "2" and stays
    // as typed.
    if (!datei.isEmpty() && QFileInfo(datei).suffix().isEmpty())
        datei += QLatin1Char('.') + endung;
    return datei;
}

void fehlerMelden(const QString &fehler)
{
    if (!fehler.isEmpty())
        Meldungen::fehler(fehler);
}

void geschriebenMelden(QWidget *eltern, const QString &datei)
{
    const QString text = QStringLiteral("Gespeichert unter %1").arg(QDir::toNativeSeparators(datei));
    // The search covers the whole top-level window, not just the children of `eltern`; without a
    // parent the box is used.
    if (QStatusBar *leiste = eltern ? eltern->window()->findChild<QStatusBar *>() : nullptr)
        leiste->showMessage(text);
    else
        Meldungen::info(text);
}

bool drucken(QWidget *eltern, const Ausgabeauftrag &auftrag, bool seitenansicht)
{
    if (seitenansicht) {
        TDruckvorschau vorschau(auftrag, eltern);
        return Meldungen::zeigeModal(vorschau) == QDialog::Accepted;
    }
    QPrinter drucker(QPrinter::HighResolution);
    const QString name = Ausgabedruckername();
    if (!name.isEmpty())
        drucker.setPrinterName(name);
    // Printer and page are set up before the dialog opens, so that it starts from them and the
    // user's changes there have the last word.
    auftrag.seiteeinrichten(drucker);
    QPrintDialog dialog(&drucker, eltern);
    if (Meldungen::zeigeModal(dialog) != QDialog::Accepted)
        return false;
    // Created only after the dialog is accepted, so the hourglass does not cover the time the user
    // spends choosing.
    Ausgabefortschritt fortschritt(eltern, QStringLiteral("Die Liste wird gedruckt ..."));
    QString fehler;
    const bool gedruckt = auftrag.zeichnen(drucker, fortschritt.rueckruf(), &fehler);
    fehlerMelden(fehler);
    return gedruckt;
}

bool drucken(QWidget *eltern, const Berichtsauftrag &auftrag, bool seitenansicht)
{
    return drucken(eltern, Ausgabeauftragfuer(auftrag), seitenansicht);
}

bool pdfSchreiben(QWidget *eltern, const Ausgabeauftrag &auftrag, const QString &datei)
{
    Ausgabefortschritt fortschritt(eltern, QStringLiteral("Die PDF-Datei wird geschrieben ..."));
    QString fehler;
    // A false result with an empty error text means the user stopped the output, and then no
    // message appears.
    const bool geschrieben = Alspdfschreiben(datei, auftrag, fortschritt.rueckruf(), &fehler);
    fehlerMelden(fehler);
    return geschrieben;
}

bool pdfSchreiben(QWidget *eltern, const Berichtsauftrag &auftrag, const QString &datei)
{
    return pdfSchreiben(eltern, Ausgabeauftragfuer(auftrag), datei);
}

} // namespace Gitterausgabefenster
