/*
 * Shows the records of a dataset in a table view and keeps the selected row and the dataset's
 * cursor in step. zeileGewaehlt() carries a selection to the dataset and cursorBewegt() carries a
 * cursor move back to the view; both share m_folgt, which stops one from setting off the other.
 * setDatenmenge() has to come first, since it makes the model and the connections; until then the
 * functions here that add, remove or hide columns do nothing. Printing, PDF and workbook export
 * take their columns from ausgabespalten() and read the rows through a Listenquelle. The footer's
 * sums are kept by field name and read again when the data or the list's query changes.
 */
#include "controls/TTMSDBBrixelGrid.h"

#include "common/Farben.h"
#include "common/Meldungen.h"
#include "controls/TDruckvorschau.h"
#include "controls/TSpaltenwahl.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QToolButton>

#include "data/Listenaggregat.h"
#include "data/Verbindung.h"

namespace {
// The field that identifies a record to both the model and the dataset. A row without a valid
// value in it can be selected, but does not move the dataset's cursor.
const QString kZaehler = QStringLiteral("zaehler");

// A file cell: the name, not typed, and "..." for the file dialog.
class Dateizelle : public QWidget
{
public:
    Dateizelle(const QString &titel, QWidget *eltern) : QWidget(eltern)
    {
        name = new QLineEdit(this);
        name->setReadOnly(true);
        auto *knopf = new QToolButton(this);
        knopf->setText(QStringLiteral("..."));
        auto *zeile = new QHBoxLayout(this);
        zeile->setContentsMargins(0, 0, 0, 0);
        zeile->setSpacing(0);
        zeile->addWidget(name, 1);
        zeile->addWidget(knopf);
        // The view gives the focus to the cell as a whole; the proxy passes it on to the line with
        // the name.
        setFocusProxy(name);
        QObject::connect(knopf, &QToolButton::clicked, this, [this, titel] {
            const QString datei = Meldungen::dateiOeffnen(this, titel, QFileInfo(name->text()).absolutePath());
            if (!datei.isEmpty())
                name->setText(datei);
        });
    }
    QLineEdit *name;
};

// The cell editors of an editable grid: choice lists and file cells besides
// the standard editors.
class Brixelbearbeiter : public Brixelzellen
{
public:
    explicit Brixelbearbeiter(TTMSDBBrixelGrid &gitter) : Brixelzellen(gitter, &gitter), m_gitter(gitter) {}

    // A choice list takes precedence over a file cell if a field has both. The list function is
    // called here, so the choices are fetched anew each time an editor opens.
    QWidget *createEditor(QWidget *eltern, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString feld = m_gitter.spaltenfeld(index.column());
        if (const auto liste = m_gitter.auswahl(feld)) {
            auto *box = new QComboBox(eltern);
            // The blank entry lets the user clear the value, and as entry 0 it is also what
            // setEditorData() selects for an empty cell.
            box->addItem(QString());
            box->addItems(liste());
            return box;
        }
        if (m_gitter.istDateispalte(feld))
            return new Dateizelle(m_gitter.dateispaltentitel(feld), eltern);
        return Brixelzellen::createEditor(eltern, option, index);
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        // A combo box alone is not enough to go by: the field must have a choice list too, so that
        // one made by the base class for another field is left to the base class.
        if (auto *box = qobject_cast<QComboBox *>(editor); box && m_gitter.auswahl(m_gitter.spaltenfeld(index.column()))) {
            int nummer = box->findText(text);
            // A stored value that is no longer among the choices is added, so that opening and
            // closing the editor does not change it. With the entries blank, A and B, a stored C
            // becomes entry 3 and is selected.
            if (nummer < 0 && !text.isEmpty()) {
                box->addItem(text);
                nummer = box->count() - 1;
            }
            box->setCurrentIndex(qMax(0, nummer));
            return;
        }
        // Dateizelle has no Q_OBJECT macro, so qobject_cast cannot be used to recognise it.
        if (auto *zelle = dynamic_cast<Dateizelle *>(editor)) {
            zelle->name->setText(text);
            return;
        }
        Brixelzellen::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *modell, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor); box && m_gitter.auswahl(m_gitter.spaltenfeld(index.column()))) {
            modell->setData(index, box->currentText());
            return;
        }
        if (auto *zelle = dynamic_cast<Dateizelle *>(editor)) {
            modell->setData(index, zelle->name->text());
            return;
        }
        Brixelzellen::setModelData(editor, modell, index);
    }

private:
    TTMSDBBrixelGrid &m_gitter;
};

// The footer row: a section like the header's under every visible column,
// placed where the grid's header places that column's section.
class Summenzeile : public QWidget
{
public:
    explicit Summenzeile(TTMSDBBrixelGrid &gitter) : QWidget(&gitter), m_gitter(gitter)
    {
        setObjectName(QStringLiteral("Summenzeile"));
        hide();
    }
    // The larger of the row height and the text height plus 6: with rows of 18 and a font height
    // of 15 the footer is 21 high.
    int hoehe() const { return qMax(m_gitter.defaultRowHeight(), fontMetrics().height() + 6); }

protected:
    // Takes each position from the header, which already allows for sideways scrolling and moved
    // columns. Sections outside the visible width are not drawn, but still count towards the right
    // edge.
    void paintEvent(QPaintEvent *) override
    {
        QPainter maler(this);
        const QHeaderView *kopf = m_gitter.horizontalHeader();
        int rechts = 0;
        for (int position = 0; position < kopf->count(); ++position) {
            const int spalte = kopf->logicalIndex(position);
            if (kopf->isSectionHidden(spalte))
                continue;
            const QRect feld(kopf->sectionViewportPosition(spalte), 0, kopf->sectionSize(spalte), height());
            // QRect::right() is the last pixel inside, hence the 1: a section at 100 with a width
            // of 50 ends at 149, and the free space begins at 150.
            rechts = qMax(rechts, feld.right() + 1);
            if (feld.intersects(rect()))
                abschnittZeichnen(maler, feld, m_gitter.summentext(spalte), m_gitter.spaltenausrichtung(spalte));
        }
        // Fills the space to the right of the last column with an empty section, so that the
        // footer runs across the whole width.
        if (rechts < width())
            abschnittZeichnen(maler, QRect(rechts, 0, width() - rechts, height()), {}, {});
    }

private:
    void abschnittZeichnen(QPainter &maler, const QRect &feld, const QString &text, Qt::Alignment ausrichtung)
    {
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = feld;
        option.orientation = Qt::Horizontal;
        option.textAlignment = ausrichtung;
        const int rand = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
        option.text = fontMetrics().elidedText(text, Qt::ElideRight, feld.width() - rand);
        style()->drawControl(QStyle::CE_Header, &option, &maler, this);
    }

    TTMSDBBrixelGrid &m_gitter;
};

} // namespace

TTMSDBBrixelGrid::TTMSDBBrixelGrid(QWidget *eltern) : QTableView(eltern)
{
    Gittergrundeinstellungen(*this);
    setItemDelegate(new Brixelbearbeiter(*this));
    breitenMerken();
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    m_summenzeile = new Summenzeile(*this);
    // The footer has no geometry of its own for the columns, so it must be painted again whenever
    // a section changes its size or place or the view scrolls sideways.
    const auto fussZeichnen = [this] { m_summenzeile->update(); };
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_summenzeile, fussZeichnen);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, m_summenzeile, fussZeichnen);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_summenzeile, fussZeichnen);
}

// The dataset must not be null, as its state is read here. The selection signal has to be
// connected after setModel(), which gives the view a new selection model.
void TTMSDBBrixelGrid::setDatenmenge(Datenmenge *menge)
{
    // The view still refers to the old model until setModel() below, so the deletion is put off to
    // the event loop.
    if (m_modell)
        m_modell->deleteLater();
    m_modell = new Listenmodell(menge, this);
    m_modell->setSpaltegezeigt([this](int spalte) { return !isColumnHidden(spalte); });
    setModel(m_modell);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &aktuell) { zeileGewaehlt(aktuell); });
    connect(menge, &Datenmenge::bewegt, this, &TTMSDBBrixelGrid::cursorBewegt);
    // Another list (a new statement or new values) starts at its top; a list
    // read again after a change keeps its place. Left at the place of a longer
    // list, the view would stand at the end of the new list's first page and
    // fetch more at once, which learns the length of the whole list.
    m_gezeigteAbfrage = menge->active() ? menge->listenabfrage() : Listenabfrage{};
    connect(m_modell, &QAbstractItemModel::modelReset, this, [this] {
        Datenmenge *liste = datenmenge();
        const Listenabfrage gezeigt = liste->active() ? liste->listenabfrage() : Listenabfrage{};
        if (gezeigt != m_gezeigteAbfrage)
            verticalScrollBar()->setValue(0);
        m_gezeigteAbfrage = gezeigt;
    });
    // Runs after the reset handler above, because slots are called in the order they were
    // connected: first the jump to the top, then the scroll to the cursor's row. The other way
    // round, the current record could end up out of view.
    connect(m_modell, &QAbstractItemModel::modelReset, this, &TTMSDBBrixelGrid::cursorBewegt);
    connect(m_modell, &Listenmodell::lesefehler, this, [](const QString &text) {
        Meldungen::fehler(QStringLiteral("Zeilen der Liste konnten nicht gelesen werden; sie bleiben leer, bis die "
                                         "Liste neu gelesen wird.\n")
                          + text);
    });
    connect(m_modell, &QAbstractItemModel::headerDataChanged, m_summenzeile, [this] { m_summenzeile->update(); });
    // The sums follow the list: its data, and a new order, range or filter.
    connect(menge, &Datenmenge::geaendert, this, &TTMSDBBrixelGrid::summenLesen);
    connect(menge, &Datenmenge::bewegt, this, [this] {
        Datenmenge *liste = datenmenge();
        // The signal also comes when only the cursor moves. Comparing the query with the one last
        // summed keeps such moves from summing the whole list again.
        if (!m_summenfelder.isEmpty() && liste->active() && liste->listenabfrage() != m_summenabfrage)
            summenLesen();
    });
    cursorBewegt();
    summenLesen();
}

// --- Columns -------------------------------------------------------------------------

void TTMSDBBrixelGrid::setSpalten(const QList<Listenmodell::Listenspalte> &spalten)
{
    if (!m_modell)
        return;
    m_modell->setSpalten(spalten);
    // A column opens at least as wide as its title.
    QHeaderView *kopf = horizontalHeader();
    for (int s = 0; s < kopf->count(); ++s)
        if (!kopf->isSectionHidden(s))
            kopf->resizeSection(s, qMax(kopf->sectionSize(s), kopf->sectionSizeHint(s)));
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

void TTMSDBBrixelGrid::spalteAusblenden(const QString &feld, bool ausblenden)
{
    const int nummer = spalte(feld);
    if (nummer >= 0)
        setSpaltesichtbar(nummer, !ausblenden);
}

// --- Print and export ------------------------------------------------------------------

QList<int> TTMSDBBrixelGrid::ausgabespalten() const
{
    // Columns of width 0 and columns without a field are left out. Report and workbook both use
    // this list, so they agree in columns and order.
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

// The order carries a function instead of rows: each call makes a new Listenquelle over the model.
// The columns are fixed now, but the model is held by pointer and must still exist when the rows
// are read.
Berichtsauftrag TTMSDBBrixelGrid::berichtsauftrag() const
{
    const QList<int> spalten = ausgabespalten();
    const Listenmodell *modell = m_modell;
    return Brixelgitter::berichtsauftrag(Gitterart::Datenbank, ausgabespaltenbeschreibung(spalten), true,
                                         [modell, spalten]() -> std::unique_ptr<Zeilenquelle> {
                                             return std::make_unique<Listenquelle>(*modell, spalten);
                                         });
}

bool TTMSDBBrixelGrid::drucken(bool seitenansicht, bool einrichtung)
{
    if (!m_modell || !datenmenge()->active())
        return false;
    return Gitterausgabefenster::drucken(this, berichtsauftrag(), seitenansicht, einrichtung);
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
    const bool geschrieben = !datei.isEmpty() && createpdf(datei);
    if (geschrieben)
        Gitterausgabefenster::geschriebenMelden(this, datei);
    return geschrieben;
}

bool TTMSDBBrixelGrid::savetoXLSWITHDialog()
{
    const QString datei = Gitterausgabefenster::speicherdatei(this, QStringLiteral("Exceldatei (*.xlsx)"),
                                                              QStringLiteral("xlsx"));
    const bool geschrieben = !datei.isEmpty() && Excelexportieren(datei);
    if (geschrieben)
        Gitterausgabefenster::geschriebenMelden(this, datei);
    return geschrieben;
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

// --- Summed footer -------------------------------------------------------------------

void TTMSDBBrixelGrid::setSummenspalten(const QList<int> &spalten)
{
    // Column numbers are turned into field names, because numbers shift when columns are added or
    // removed. Numbers without a field are skipped, and an unchanged list returns before the sums
    // are read again.
    QStringList felder;
    for (int nummer : spalten)
        if (!spaltenfeld(nummer).isEmpty())
            felder << spaltenfeld(nummer);
    if (felder == m_summenfelder)
        return;
    m_summenfelder = felder;
    summenLesen();
    // The footer's height depends on whether there are any summed fields, so the layout has to
    // follow the new list.
    updateGeometries();
}

QList<int> TTMSDBBrixelGrid::summenspalten() const
{
    QList<int> spalten;
    for (const QString &feld : m_summenfelder)
        if (spalte(feld) >= 0)
            spalten << spalte(feld);
    return spalten;
}

QString TTMSDBBrixelGrid::summentext(int spalte) const
{
    // Keys are field names in lower case, as summenLesen() stores them. A column without a sum
    // yields an empty text.
    return m_summentexte.value(spaltenfeld(spalte).toLower());
}

// Clears the old sums before anything can fail, so a closed list or a failed read leaves the
// footer blank instead of showing outdated figures. The repaint requested here is only scheduled
// and normally happens after the new texts are in place.
void TTMSDBBrixelGrid::summenLesen()
{
    m_summentexte.clear();
    m_summenabfrage = {};
    m_summenzeile->update();
    Datenmenge *liste = datenmenge();
    if (m_summenfelder.isEmpty() || !liste || !liste->active())
        return;
    // Noted before the read, so that a failed one is not repeated, with its message, at every
    // cursor move; the next attempt comes with a changed query or changed data.
    m_summenabfrage = liste->listenabfrage();
    QVector<QVariant> summen;
    try {
        summen = Listensummenlesen(*liste, m_summenfelder);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Summen der Liste konnten nicht gelesen werden.\n") + fehler.text());
        return;
    }
    // Each sum as its column's cells show a value of the field.
    for (int i = 0; i < m_summenfelder.size(); ++i) {
        const Listenmodell::Zellenformat format = m_modell->zellenformat(spalte(m_summenfelder.at(i)));
        if (format.feldindex < 0 || !summen.at(i).isValid())
            continue;
        // The model formats whole rows, so the sum is placed in an otherwise empty one. With three
        // fields and feldindex 1 the row is empty, sum, empty, and zellentext() picks the middle
        // value.
        Listenzeile zeile(liste->fieldCount());
        zeile[format.feldindex] = summen.at(i);
        m_summentexte.insert(format.feld.toLower(), m_modell->zellentext(zeile, format));
    }
}

void TTMSDBBrixelGrid::updateGeometries()
{
    QTableView::updateGeometries();
    summenzeileLegen();
}

// The table view sets the viewport's margins for its header alone; the footer
// takes its height below the rows. When the view's own margins resize the
// viewport at once, this runs again within and the view measures its scroll
// ranges on the viewport without the footer.
void TTMSDBBrixelGrid::summenzeileLegen()
{
    if (!m_summenzeile)
        return;   // still being made
    const int hoehe = m_summenfelder.isEmpty() ? 0 : static_cast<Summenzeile *>(m_summenzeile)->hoehe();
    QMargins raender = viewportMargins();
    // Setting the margins resizes the viewport, which leads back into this function. The
    // comparison ends that chain once the margin fits.
    if (raender.bottom() != hoehe) {
        raender.setBottom(hoehe);
        setViewportMargins(raender);
    }
    m_summenzeile->setVisible(hoehe > 0);
    const QRect flaeche = viewport()->geometry();
    // The footer is a child of the view, so the viewport's geometry can be used as it is. A
    // viewport with top 20 and height 200 has its bottom at 219, and the footer starts at 220.
    m_summenzeile->setGeometry(flaeche.left(), flaeche.bottom() + 1, flaeche.width(), hoehe);
}

// --- Column chooser --------------------------------------------------------------------

void TTMSDBBrixelGrid::Spaltenwahl(QWidget *Formular)
{
    bool defaultabspeichern = true;
    Spaltenwahl(Formular, {}, defaultabspeichern);
}

void TTMSDBBrixelGrid::Spaltenwahl(QWidget *Formular, const QString &Sortierung, bool &defaultabspeichern)
{
    // The dialog works on this grid directly, so only the flag about the default layout has to be
    // fetched once it has closed.
    TSpaltenwahl wahl(this, Formular, Sortierung);
    Meldungen::zeigeModal(wahl);
    defaultabspeichern = wahl.defaultabspeichern();
}

// --- Cursor ------------------------------------------------------------------------------

void TTMSDBBrixelGrid::setBearbeitbar(bool an)
{
    if (!m_modell)
        return;
    m_modell->setBearbeitbar(an);
    setEditTriggers(an ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                       : QAbstractItemView::NoEditTriggers);
}

// Keeps the function, not its result; createEditor() calls it when a cell is opened. Whatever the
// function captures must therefore live as long as the grid can be edited.
void TTMSDBBrixelGrid::setAuswahl(const QString &feld, std::function<QStringList()> liste)
{
    m_auswahlen.insert(feld.toLower(), std::move(liste));
}

void TTMSDBBrixelGrid::setDateispalte(const QString &feld, const QString &dialogtitel)
{
    m_dateispalten.insert(feld.toLower(), dialogtitel);
}

void TTMSDBBrixelGrid::setZeilenfarbe(Listenmodell::Zeilenfarbe farbe)
{
    if (m_modell)
        m_modell->setZeilenfarbe(std::move(farbe));
}

void TTMSDBBrixelGrid::setFarbspalte(const QString &feld)
{
    if (!m_modell)
        return;
    m_modell->setFarbspalte(feld, [](const QVariant &wert) {
        // Blank values are caught before the conversion, which would turn them into 0, a colour
        // value in its own right. An invalid QColor stands for no colour.
        if (!wert.isValid() || wert.isNull() || wert.toString().trimmed().isEmpty())
            return QColor();
        const TColor farbe = TColor(wert.toLongLong());
        return farbe == clNone ? QColor() : TColorzuQColor(farbe);
    });
}

// A pending edit is saved first, and if that fails no new record is begun, so the user stays with
// the row that needs correcting.
void TTMSDBBrixelGrid::Datensatzeinfuegen()
{
    Datenmenge *menge = datenmenge();
    if (!menge || !m_modell)
        return;
    if (!Bearbeitungspeichern())
        return;
    try {
        menge->append();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(fehler.text());
        return;
    }
    const int zeile = m_modell->einfuegezeile();
    if (zeile >= 0) {
        // The dataset already stands on the new record. Without the flag, selecting its row would
        // call zeileGewaehlt() and could move the cursor away from it.
        m_folgt = true;
        int spalte = 0;
        // Looks for the first column that is both shown and editable. With column 0 hidden and
        // column 1 read-only, the new row opens at column 2; if none qualifies, the last column is
        // taken.
        while (spalte < m_modell->columnCount() && (isColumnHidden(spalte) || !(m_modell->flags(m_modell->index(zeile, spalte)) & Qt::ItemIsEditable)))
            ++spalte;
        const QModelIndex index = m_modell->index(zeile, qMin(spalte, m_modell->columnCount() - 1));
        setCurrentIndex(index);
        scrollTo(index);
        m_folgt = false;
    }
}

bool TTMSDBBrixelGrid::Datensatzloeschen()
{
    Datenmenge *menge = datenmenge();
    // An empty dataset has nothing to delete, except while a new record is being entered, which
    // can be discarded this way.
    if (!menge || !menge->active() || (menge->isEmpty() && menge->state() != Zustand::Einfuegen))
        return false;
    if (!Meldungen::frage(QStringLiteral("Datensatz löschen?")))
        return false;
    try {
        menge->deleteRecord();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Der Datensatz konnte nicht gelöscht werden.\n") + fehler.text());
        return false;
    }
    return true;
}

// Returns true when nothing stands in the way of leaving the record, also when there is no
// dataset. On false the message has already been shown and the caller should stop, as
// Datensatzeinfuegen() does.
bool TTMSDBBrixelGrid::Bearbeitungspeichern()
{
    Datenmenge *menge = datenmenge();
    if (!menge)
        return true;
    try {
        menge->checkBrowseMode();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Der Datensatz konnte nicht gespeichert werden.\n") + fehler.text());
        return false;
    }
    return true;
}

void TTMSDBBrixelGrid::Bearbeitungabbrechen()
{
    Datenmenge *menge = datenmenge();
    if (menge && (menge->state() == Zustand::Bearbeiten || menge->state() == Zustand::Einfuegen))
        menge->cancel();
}

void TTMSDBBrixelGrid::zeileGewaehlt(const QModelIndex &aktuell)
{
    Datenmenge *menge = datenmenge();
    // m_folgt is set while the grid itself selects a row to follow the dataset; such a selection
    // must not be sent back as a move.
    if (m_folgt || !menge || !aktuell.isValid() || !menge->active())
        return;
    const QVariant zaehler = m_modell->wert(aktuell.row(), kZaehler);
    // Moving to another column of the same record needs no locate(). During an insert the values
    // are not compared, since leaving the new row has to go through locate() to post it.
    if (!zaehler.isValid() || (menge->value(kZaehler) == zaehler && menge->state() != Zustand::Einfuegen))
        return;
    m_folgt = true;
    try {
        // Leaving an edited row posts it.
        menge->locate(kZaehler, zaehler);
    } catch (const Datenbankfehler &fehler) {
        // Released before the message box, whose event loop can deliver further signals that would
        // otherwise be ignored.
        m_folgt = false;
        Meldungen::fehler(QStringLiteral("Der Datensatz konnte nicht gespeichert werden.\n") + fehler.text());
        return;
    }
    m_folgt = false;
}

// Does nothing while the dataset has its controls disabled, which spares the view the intermediate
// steps of a longer run. When the cursor has no row in the model, the selection is cleared.
void TTMSDBBrixelGrid::cursorBewegt()
{
    Datenmenge *menge = datenmenge();
    if (m_folgt || !menge || menge->controlsDisabled())
        return;
    m_folgt = true;
    // A record being inserted is shown in the model's insert row; in other states, or without such
    // a row, the cursor's own row counts.
    const int zeile = menge->state() == Zustand::Einfuegen && m_modell->einfuegezeile() >= 0
                          ? m_modell->einfuegezeile()
                          : m_modell->zeileDesCursors();
    if (zeile >= 0) {
        // Keeps the current column when the row changes. With no current cell column() is -1, and
        // qMax turns that into column 0.
        const QModelIndex index = m_modell->index(zeile, qMax(0, currentIndex().column()));
        setCurrentIndex(index);
        scrollTo(index);
    } else {
        clearSelection();
    }
    m_folgt = false;
}

// Unlike Spaltehinzufuegen(), this gives the new column a width at once instead of hiding it. A
// field that already has a column is left as it is.
void Gridspaltehinzufuegen(TTMSDBBrixelGrid &grid, const QString &Feldname)
{
    if (!grid.modell() || grid.spalte(Feldname) >= 0)
        return;
    grid.modell()->spalteHinzufuegen({Feldname, {}});   // titled by the shared table (Feldtitel)
    // As wide as the field's text, at most 200; a wider one gets 150.
    const Datenmenge *menge = grid.datenmenge();
    const int index = menge->feldindex(Feldname);
    int breite = Brixelgitter::kNeueSpaltenbreite;
    // A field that is unknown or has no length keeps the default width. At 7 pixels a character, a
    // length of 20 gives 148, which stays, while a length of 30 gives 218, which is set to 150.
    if (index >= 0 && menge->spalte(index).laenge > 0)
        breite = menge->spalte(index).laenge * grid.fontMetrics().averageCharWidth() + 8;
    grid.setSpaltenbreite(grid.spalte(Feldname), breite > 200 ? 150 : breite);
}
