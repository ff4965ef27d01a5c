#include "controls/TTMSDBBrixelGrid.h"

#include "common/Meldungen.h"
#include "controls/TSpaltenwahl.h"

#include <QHeaderView>

namespace {
const QString kZaehler = QStringLiteral("zaehler");
constexpr int kNeueSpaltenbreite = 64;
} // namespace

TTMSDBBrixelGrid::TTMSDBBrixelGrid(QWidget *eltern) : QTableView(eltern)
{
    Gittergrundeinstellungen(*this);
    setItemDelegate(new Brixelzellen(*this, this));
    breitenMerken();
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
}

void TTMSDBBrixelGrid::setDatenmenge(Datenmenge *menge)
{
    if (m_modell)
        m_modell->deleteLater();
    m_modell = new Listenmodell(menge, this);
    setModel(m_modell);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &aktuell) { zeileGewaehlt(aktuell); });
    connect(menge, &Datenmenge::bewegt, this, &TTMSDBBrixelGrid::cursorBewegt);
    connect(m_modell, &QAbstractItemModel::modelReset, this, &TTMSDBBrixelGrid::cursorBewegt);
    cursorBewegt();
}

// --- Columns -------------------------------------------------------------------------

void TTMSDBBrixelGrid::setSpalten(const QList<Listenmodell::Listenspalte> &spalten)
{
    if (m_modell)
        m_modell->setSpalten(spalten);
}

void TTMSDBBrixelGrid::Spaltehinzufuegen(const QString &Feldname, const QString &Ueberschrift)
{
    if (!m_modell || spalte(Feldname) >= 0)
        return;
    Listenmodell::Listenspalte neu{Feldname, Ueberschrift};
    neu.titelausrichtung = Qt::AlignCenter;
    m_modell->spalteHinzufuegen(neu);
    // Hidden until the user shows it in the column chooser or a layout gives it a width.
    setColumnHidden(spalte(Feldname), true);
}

void TTMSDBBrixelGrid::Spalteentfernen(const QString &Feldname)
{
    if (m_modell)
        m_modell->spalteEntfernen(Feldname);
}

int TTMSDBBrixelGrid::spalte(const QString &feldname) const
{
    return m_modell ? m_modell->spaltennummer(feldname) : -1;
}

QString TTMSDBBrixelGrid::spaltenfeld(int spalte) const { return m_modell ? m_modell->feldname(spalte) : QString(); }

QString TTMSDBBrixelGrid::spaltentitel(int spalte) const
{
    return m_modell ? m_modell->headerData(spalte, Qt::Horizontal).toString() : QString();
}

void TTMSDBBrixelGrid::setSpaltentitel(int spalte, const QString &titel)
{
    if (m_modell)
        m_modell->setHeaderData(spalte, Qt::Horizontal, titel);
}

Qt::Alignment TTMSDBBrixelGrid::spaltenausrichtung(int spalte) const
{
    return m_modell ? Qt::Alignment(m_modell->headerData(spalte, Qt::Horizontal,
                                                         Listenmodell::DatenausrichtungRolle).toInt())
                    : Qt::Alignment();
}

void TTMSDBBrixelGrid::setSpaltenausrichtung(int spalte, Qt::Alignment ausrichtung)
{
    if (m_modell)
        m_modell->setHeaderData(spalte, Qt::Horizontal, int(ausrichtung), Listenmodell::DatenausrichtungRolle);
}

Qt::Alignment TTMSDBBrixelGrid::titelausrichtung(int spalte) const
{
    return m_modell ? Qt::Alignment(m_modell->headerData(spalte, Qt::Horizontal, Qt::TextAlignmentRole).toInt())
                    : Qt::Alignment();
}

void TTMSDBBrixelGrid::setTitelausrichtung(int spalte, Qt::Alignment ausrichtung)
{
    if (m_modell)
        m_modell->setHeaderData(spalte, Qt::Horizontal, int(ausrichtung), Qt::TextAlignmentRole);
}

int TTMSDBBrixelGrid::spaltenbreite(int spalte) const
{
    return isColumnHidden(spalte) ? 0 : columnWidth(spalte);
}

void TTMSDBBrixelGrid::setSpaltenbreite(int spalte, int breite)
{
    if (breite <= 0) {
        setColumnHidden(spalte, true);
        return;
    }
    setColumnHidden(spalte, false);
    setColumnWidth(spalte, breite);
}

void TTMSDBBrixelGrid::setSpaltesichtbar(int spalte, bool sichtbar)
{
    setColumnHidden(spalte, !sichtbar);
    if (sichtbar && columnWidth(spalte) <= 0)
        setColumnWidth(spalte, kNeueSpaltenbreite);
}

void TTMSDBBrixelGrid::spalteAusblenden(const QString &feld, bool ausblenden)
{
    const int nummer = spalte(feld);
    if (nummer >= 0)
        setSpaltesichtbar(nummer, !ausblenden);
}

QList<int> TTMSDBBrixelGrid::spaltenfolge() const
{
    QList<int> folge;
    for (int position = 0; position < horizontalHeader()->count(); ++position)
        folge << horizontalHeader()->logicalIndex(position);
    return folge;
}

void TTMSDBBrixelGrid::spalteVerschieben(int von, int nach)
{
    horizontalHeader()->moveSection(von, nach);
}

int TTMSDBBrixelGrid::defaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void TTMSDBBrixelGrid::setDefaultRowHeight(int hoehe)
{
    if (hoehe > 0)
        verticalHeader()->setDefaultSectionSize(hoehe);
}

// --- Print and export ------------------------------------------------------------------

QList<int> TTMSDBBrixelGrid::ausgabespalten() const
{
    QList<int> spalten;
    for (int nummer : spaltenfolge())
        if (spaltenbreite(nummer) > 0 && !spaltenfeld(nummer).isEmpty())
            spalten << nummer;
    return spalten;
}

QList<Ausgabespalte> TTMSDBBrixelGrid::ausgabespaltenbeschreibung(const QList<int> &spalten) const
{
    QList<Ausgabespalte> beschreibung;
    for (int nummer : spalten)
        beschreibung.append({spaltentitel(nummer), spaltenbreite(nummer)});
    return beschreibung;
}

Berichtsauftrag TTMSDBBrixelGrid::berichtsauftrag() const
{
    const QList<int> spalten = ausgabespalten();
    const Listenmodell *modell = m_modell;
    return Brixelgitter::berichtsauftrag(Gitterart::Datenbank, ausgabespaltenbeschreibung(spalten), true,
                                         [modell, spalten]() -> std::unique_ptr<Zeilenquelle> {
                                             return std::make_unique<Listenquelle>(*modell, spalten);
                                         });
}

bool TTMSDBBrixelGrid::drucken(bool seitenansicht)
{
    if (!m_modell || !datenmenge()->active())
        return false;
    return Gitterausgabefenster::drucken(this, berichtsauftrag(), seitenansicht);
}

void TTMSDBBrixelGrid::Druckvorschau() { drucken(true); }

bool TTMSDBBrixelGrid::createpdf(const QString &filename)
{
    if (!m_modell || !datenmenge()->active())
        return false;
    return Gitterausgabefenster::pdfSchreiben(this, berichtsauftrag(), filename);
}

bool TTMSDBBrixelGrid::savetoPDFWITHDialog()
{
    const QString datei = Gitterausgabefenster::speicherdatei(this, QStringLiteral("PDF-Datei (*.pdf)"),
                                                              QStringLiteral("pdf"));
    return !datei.isEmpty() && createpdf(datei);
}

bool TTMSDBBrixelGrid::savetoXLSWITHDialog()
{
    const QString datei = Gitterausgabefenster::speicherdatei(this, QStringLiteral("Exceldatei (*.xlsx)"),
                                                              QStringLiteral("xlsx"));
    return !datei.isEmpty() && Excelexportieren(datei);
}

bool TTMSDBBrixelGrid::Excelexportieren(const QString &datei)
{
    if (!m_modell || !datenmenge()->active())
        return false;
    const QList<int> spalten = ausgabespalten();
    Listenquelle quelle(*m_modell, spalten);
    Ausgabefortschritt fortschritt(this, QStringLiteral("Die Liste wird exportiert ..."));
    QString fehler;
    const bool geschrieben =
        Listealsxlsx(datei, ausgabespaltenbeschreibung(spalten), quelle, fortschritt.rueckruf(), &fehler);
    Gitterausgabefenster::fehlerMelden(fehler);
    return geschrieben;
}

// --- Column chooser --------------------------------------------------------------------

void TTMSDBBrixelGrid::Spaltenwahl(QWidget *Formular)
{
    bool defaultabspeichern = true;
    Spaltenwahl(Formular, {}, defaultabspeichern);
}

void TTMSDBBrixelGrid::Spaltenwahl(QWidget *Formular, const QString &Sortierung, bool &defaultabspeichern)
{
    TSpaltenwahl wahl(this, Formular, Sortierung);
    Meldungen::zeigeModal(wahl);
    defaultabspeichern = wahl.defaultabspeichern();
}

// --- Cursor ------------------------------------------------------------------------------

void TTMSDBBrixelGrid::zeileGewaehlt(const QModelIndex &aktuell)
{
    Datenmenge *menge = datenmenge();
    if (m_folgt || !menge || !aktuell.isValid() || !menge->active())
        return;
    const QVariant zaehler = m_modell->wert(aktuell.row(), kZaehler);
    if (!zaehler.isValid() || menge->value(kZaehler) == zaehler)
        return;
    m_folgt = true;
    menge->locate(kZaehler, zaehler);
    m_folgt = false;
}

void TTMSDBBrixelGrid::cursorBewegt()
{
    Datenmenge *menge = datenmenge();
    if (m_folgt || !menge || menge->controlsDisabled())
        return;
    m_folgt = true;
    const int zeile = m_modell->zeileDesCursors();
    if (zeile >= 0) {
        const QModelIndex index = m_modell->index(zeile, qMax(0, currentIndex().column()));
        setCurrentIndex(index);
        scrollTo(index);
    } else {
        clearSelection();
    }
    m_folgt = false;
}

void Gridspaltehinzufuegen(TTMSDBBrixelGrid &grid, const QString &Feldname)
{
    if (!grid.modell() || grid.spalte(Feldname) >= 0)
        return;
    grid.modell()->spalteHinzufuegen({Feldname, Feldname});
    // As wide as the field's text, at most 200; a wider one gets 150.
    const Datenmenge *menge = grid.datenmenge();
    const int index = menge->feldindex(Feldname);
    int breite = kNeueSpaltenbreite;
    if (index >= 0 && menge->spalte(index).laenge > 0)
        breite = menge->spalte(index).laenge * grid.fontMetrics().averageCharWidth() + 8;
    grid.setSpaltenbreite(grid.spalte(Feldname), breite > 200 ? 150 : breite);
}
