/*
 * Edits a grid's columns and print settings, and saves, loads and deletes named layouts of the
 * form it stands in. Changes act on the grid at once, so there is no step that confirms or takes
 * them back. The constructor builds the widgets and fills them from the grid; after that their
 * signals write to m_grid. While m_edit is true the code itself is changing widgets, and the
 * handlers that write to the grid do nothing. A row in the column list is a display position,
 * whereas the column number travels with the entry as its UserRole data.
 */
#include "controls/TSpaltenwahl.h"

#include "common/Meldungen.h"
#include "common/formsave.h"
#include "controls/Brixelgitter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

namespace {
// The index is the number used by ausrichtungsnummer() and ausrichtungAusNummer(): 0 right, 1
// left, 2 centred. A change of order here has to be made in both functions too.
const QStringList kAusrichtungen{QStringLiteral("rechtsbündig"), QStringLiteral("linksbündig"),
                                 QStringLiteral("zentriert")};

int ausrichtungsnummer(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return 0;
    if (a & Qt::AlignHCenter)
        return 2;
    // Also the answer for an alignment without a horizontal part and for justified text, which are
    // thus shown as left-aligned.
    return 1;
}

Qt::Alignment ausrichtungAusNummer(int nummer)
{
    static const Qt::Alignment waagerecht[] = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignHCenter};
    // A combo box without a choice reports -1, which is bounded to 0 and so means right. The
    // vertical part is always the centre, whatever the column had before.
    return waagerecht[qBound(0, nummer, 2)] | Qt::AlignVCenter;
}

// Gives no value for text that is not entirely a number: " 12 " yields 12, while "" and "12 px"
// yield nothing. The input handlers use this to ignore an unfinished entry and leave the grid as
// it is.
std::optional<int> ganzzahl(const QString &text)
{
    bool ok = false;
    const int wert = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(wert) : std::nullopt;
}

QPushButton *knopf(const QString &text, const QString &name, QWidget *eltern)
{
    auto *k = new QPushButton(text, eltern);
    k->setObjectName(name);
    // Push buttons in a dialog are auto-default otherwise, and Enter in one of the input fields
    // would then press one of them.
    k->setAutoDefault(false);
    return k;
}
} // namespace

// Without a parent the dialog belongs to the grid's table, so `grid` must not be null. `formular`
// may be null; the layout functions are then switched off.
TSpaltenwahl::TSpaltenwahl(Brixelgitter *grid, QWidget *formular, const QString &sortierung, QWidget *eltern)
    : QDialog(eltern ? eltern : static_cast<QWidget *>(&grid->tabelle())), m_grid(grid), m_formular(formular), m_sortierung(sortierung)
{
    // The widgets must exist before they are filled. Their signals are already connected by then,
    // so both fill methods raise m_edit.
    aufbauen();
    spaltenFuellen();
    einstellungenFuellen();
    m_name->clear();
}

void TSpaltenwahl::aufbauen()
{
    setWindowTitle(QStringLiteral("Spaltenwahl"));
    auto *haupt = new QHBoxLayout(this);
    // The dialog always takes the size its contents ask for, and the user cannot resize it.
    haupt->setSizeConstraint(QLayout::SetFixedSize);

    // Visible columns with the buttons that order them.
    auto *sichtbar = new QGroupBox(QStringLiteral("sichtbare Spalten"), this);
    auto *sichtbarLayout = new QHBoxLayout(sichtbar);
    m_spalten = new QListWidget(sichtbar);
    m_spalten->setObjectName(QStringLiteral("CheckListBox1"));
    m_spalten->setMinimumHeight(300);
    sichtbarLayout->addWidget(m_spalten);
    auto *reihenfolge = new QVBoxLayout;
    QPushButton *ganzOben = knopf(QStringLiteral("ganz nach oben"), QStringLiteral("ganzNachOben"), sichtbar);
    QPushButton *oben = knopf(QStringLiteral("nach oben"), QStringLiteral("nachOben"), sichtbar);
    QPushButton *unten = knopf(QStringLiteral("nach unten"), QStringLiteral("nachUnten"), sichtbar);
    QPushButton *ganzUnten = knopf(QStringLiteral("ganz nach unten"), QStringLiteral("ganzNachUnten"), sichtbar);
    QPushButton *alle = knopf(QStringLiteral("alle Spalten einblenden"), QStringLiteral("alleEinblenden"), sichtbar);
    QPushButton *keine = knopf(QStringLiteral("keine Spalten sichtbar"), QStringLiteral("keineSichtbar"), sichtbar);
    for (QPushButton *k : {ganzOben, oben, unten, ganzUnten})
        reihenfolge->addWidget(k);
    reihenfolge->addStretch();
    reihenfolge->addWidget(alle);
    reihenfolge->addWidget(keine);
    sichtbarLayout->addLayout(reihenfolge);
    haupt->addWidget(sichtbar);

    auto *rechts = new QVBoxLayout;
    auto *ueberschrift = new QGroupBox(QStringLiteral("Überschrift"), this);
    auto *ueberschriftLayout = new QFormLayout(ueberschrift);
    m_titelausrichtung = new QComboBox(ueberschrift);
    m_titelausrichtung->setObjectName(QStringLiteral("ausrichtungsbox"));
    m_titelausrichtung->addItems(kAusrichtungen);
    m_titel = new QLineEdit(ueberschrift);
    m_titel->setObjectName(QStringLiteral("titleedit"));
    ueberschriftLayout->addRow(QStringLiteral("Ausrichtung:"), m_titelausrichtung);
    ueberschriftLayout->addRow(QStringLiteral("Titel:"), m_titel);
    rechts->addWidget(ueberschrift);

    auto *datenfeld = new QGroupBox(QStringLiteral("Datenfeld"), this);
    auto *datenfeldLayout = new QFormLayout(datenfeld);
    m_datenausrichtung = new QComboBox(datenfeld);
    m_datenausrichtung->setObjectName(QStringLiteral("Datenausrichtung"));
    m_datenausrichtung->addItems(kAusrichtungen);
    m_breite = new QLineEdit(datenfeld);
    m_breite->setObjectName(QStringLiteral("breiteedit"));
    datenfeldLayout->addRow(QStringLiteral("Ausrichtung:"), m_datenausrichtung);
    datenfeldLayout->addRow(QStringLiteral("Breite:"), m_breite);
    rechts->addWidget(datenfeld);

    auto *formular = new QGroupBox(QStringLiteral("Formulareinstellungen"), this);
    auto *formularLayout = new QVBoxLayout(formular);
    auto *zeilen = new QFormLayout;
    m_zeilenhoehe = new QLineEdit(formular);
    m_zeilenhoehe->setObjectName(QStringLiteral("Edit3"));
    m_umbruch = new QCheckBox(formular);
    m_umbruch->setObjectName(QStringLiteral("CheckBox2"));
    zeilen->addRow(QStringLiteral("Zeilenhöhe:"), m_zeilenhoehe);
    zeilen->addRow(QStringLiteral("Zeilenumbruch:"), m_umbruch);
    formularLayout->addLayout(zeilen);

    auto *druck = new QGroupBox(QStringLiteral("Druckeinstellungen"), formular);
    auto *druckLayout = new QFormLayout(druck);
    m_seitentitel = new QLineEdit(druck);
    m_seitentitel->setObjectName(QStringLiteral("Edit2"));
    m_gitternetz = new QCheckBox(druck);
    m_gitternetz->setObjectName(QStringLiteral("CheckBox3"));
    m_grau = new QCheckBox(druck);
    m_grau->setObjectName(QStringLiteral("CheckBox4"));
    m_druckdatum = new QCheckBox(druck);
    m_druckdatum->setObjectName(QStringLiteral("CheckBox5"));
    druckLayout->addRow(QStringLiteral("Seitenüberschrift:"), m_seitentitel);
    druckLayout->addRow(QStringLiteral("Gitternetz:"), m_gitternetz);
    druckLayout->addRow(QStringLiteral("jede 2. Zeile grau:"), m_grau);
    druckLayout->addRow(QStringLiteral("Druckdatum anzeigen:"), m_druckdatum);
    formularLayout->addWidget(druck);

    m_layoutgruppe = new QGroupBox(QStringLiteral("laden / speichern / löschen"), formular);
    auto *layoutLayout = new QVBoxLayout(m_layoutgruppe);
    m_layouts = new QListWidget(m_layoutgruppe);
    m_layouts->setObjectName(QStringLiteral("ListBox1"));
    m_layouts->setSortingEnabled(true);
    layoutLayout->addWidget(m_layouts);
    auto *namenszeile = new QHBoxLayout;
    m_namelabel = new QLabel(QStringLiteral("Name:"), m_layoutgruppe);
    m_name = new QLineEdit(m_layoutgruppe);
    m_name->setObjectName(QStringLiteral("Edit1"));
    namenszeile->addWidget(m_namelabel);
    namenszeile->addWidget(m_name);
    layoutLayout->addLayout(namenszeile);
    m_oeffnen = knopf(QStringLiteral("Formulareinstellungen öffnen"), QStringLiteral("oeffnen"), m_layoutgruppe);
    m_speichern = knopf(QStringLiteral("Formulareinstellungen speichern"), QStringLiteral("speichern"), m_layoutgruppe);
    m_loeschen = knopf(QStringLiteral("Formulareinstellungen löschen"), QStringLiteral("loeschen"), m_layoutgruppe);
    m_alsStandard = new QCheckBox(QStringLiteral("als Standard speichern"), m_layoutgruppe);
    m_alsStandard->setObjectName(QStringLiteral("CheckBox1"));
    for (QWidget *w : std::initializer_list<QWidget *>{m_oeffnen, m_speichern, m_loeschen, m_alsStandard})
        layoutLayout->addWidget(w);
    // Opening needs a chosen layout and saving needs a name, and neither exists yet. The handlers
    // further down switch the buttons on.
    m_oeffnen->setEnabled(false);
    m_speichern->setEnabled(false);
    m_layoutgruppe->setEnabled(m_formular != nullptr);
    formularLayout->addWidget(m_layoutgruppe);
    rechts->addWidget(formular);
    haupt->addLayout(rechts);

    connect(m_spalten, &QListWidget::currentRowChanged, this, &TSpaltenwahl::spalteGewaehlt);
    connect(m_spalten, &QListWidget::itemChanged, this, &TSpaltenwahl::spalteAngehakt);
    connect(ganzOben, &QPushButton::clicked, this, [this] { verschieben(0); });
    connect(oben, &QPushButton::clicked, this, [this] {
        if (m_spalten->currentRow() > 0)
            verschieben(m_spalten->currentRow() - 1);
    });
    connect(unten, &QPushButton::clicked, this, [this] {
        if (m_spalten->currentRow() >= 0 && m_spalten->currentRow() < m_spalten->count() - 1)
            verschieben(m_spalten->currentRow() + 1);
    });
    // In an empty list this passes -1, which verschieben() rejects. Without a chosen row it does
    // nothing either.
    connect(ganzUnten, &QPushButton::clicked, this, [this] { verschieben(m_spalten->count() - 1); });
    connect(alle, &QPushButton::clicked, this, [this] { Spaltensichtbarkeitsetzen(true); });
    connect(keine, &QPushButton::clicked, this, [this] { Spaltensichtbarkeitsetzen(false); });

    connect(m_titelausrichtung, &QComboBox::currentIndexChanged, this, [this](int nummer) {
        // Without the m_edit check, merely selecting a column would write its alignment back to
        // the grid, with the vertical part replaced by the centre.
        if (!m_edit && gewaehlteSpalte() >= 0)
            m_grid->setTitelausrichtung(gewaehlteSpalte(), ausrichtungAusNummer(nummer));
    });
    connect(m_datenausrichtung, &QComboBox::currentIndexChanged, this, [this](int nummer) {
        if (!m_edit && gewaehlteSpalte() >= 0)
            m_grid->setSpaltenausrichtung(gewaehlteSpalte(), ausrichtungAusNummer(nummer));
    });
    connect(m_titel, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_edit || gewaehlteSpalte() < 0)
            return;
        m_grid->setSpaltentitel(gewaehlteSpalte(), text);
        m_edit = true;
        // The title is read back from the grid, so the list shows what the grid has made of the
        // input. setText emits itemChanged, and m_edit keeps spalteAngehakt() from taking that for
        // a click on the check box.
        m_spalten->currentItem()->setText(m_grid->spaltentitel(gewaehlteSpalte()));
        m_edit = false;
    });
    connect(m_breite, &QLineEdit::textChanged, this, [this](const QString &text) {
        const std::optional<int> breite = ganzzahl(text);
        if (m_edit || gewaehlteSpalte() < 0 || !breite)
            return;
        // Runs at each keystroke: typing 120 sets the widths 1, 12 and 120 one after the other.
        m_grid->setSpaltenbreite(gewaehlteSpalte(), *breite);
        m_edit = true;
        // A width of 0 removes the tick, as in spaltenFuellen(). Without m_edit the change of the
        // tick would reach spalteAngehakt(), which sets the visibility and reloads the width field
        // while the user is still typing in it.
        m_spalten->currentItem()->setCheckState(*breite > 0 ? Qt::Checked : Qt::Unchecked);
        m_edit = false;
    });
    connect(m_zeilenhoehe, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (const std::optional<int> hoehe = ganzzahl(text); !m_edit && hoehe)
            m_grid->setDefaultRowHeight(*hoehe);
    });
    // This setting and those below belong to the whole grid, so they need no chosen column, only
    // the check of m_edit.
    connect(m_umbruch, &QCheckBox::toggled, this, [this](bool an) {
        if (!m_edit)
            m_grid->tabelle().setWordWrap(an);
    });
    connect(m_seitentitel, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_edit)
            m_grid->setPrintTitleText(text);
    });
    connect(m_gitternetz, &QCheckBox::toggled, this, [this](bool an) {
        if (!m_edit)
            m_grid->setPrintGitternetz(an);
    });
    connect(m_grau, &QCheckBox::toggled, this, [this](bool an) {
        if (!m_edit)
            m_grid->setDifferentROWColor(an);
    });
    connect(m_druckdatum, &QCheckBox::toggled, this, [this](bool an) {
        if (!m_edit)
            m_grid->setPrintDruckdatum(an);
    });

    connect(m_name, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_speichern->setEnabled(!text.isEmpty()); });
    connect(m_layouts, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *eintrag) {
        // The entry is null when the list is cleared: opening is then switched off, but the name
        // field keeps its text. A chosen entry puts its name into the field, which also enables
        // saving through textChanged.
        m_oeffnen->setEnabled(eintrag && !m_alsStandard->isChecked());
        if (eintrag)
            m_name->setText(eintrag->text());
    });
    connect(m_alsStandard, &QCheckBox::toggled, this, &TSpaltenwahl::alsStandardGeaendert);
    connect(m_speichern, &QPushButton::clicked, this, &TSpaltenwahl::layoutSpeichern);
    connect(m_oeffnen, &QPushButton::clicked, this, &TSpaltenwahl::layoutOeffnen);
    connect(m_loeschen, &QPushButton::clicked, this, &TSpaltenwahl::layoutLoeschen);
}

void TSpaltenwahl::showEvent(QShowEvent *ereignis)
{
    // Read at each showing and not in the constructor, so that layouts saved or deleted in the
    // meantime are taken into account.
    layoutsFuellen();
    QDialog::showEvent(ereignis);
}

void TSpaltenwahl::spaltenFuellen()
{
    // The entries belong to the list from their creation, so setting their data and ticks below
    // emits itemChanged. Without m_edit, filling the list would write visibilities back to the
    // grid.
    m_edit = true;
    m_spalten->clear();
    // Goes through the columns in display order, so that list rows and grid positions agree;
    // verschieben() depends on this.
    for (int spalte : m_grid->spaltenfolge()) {
        auto *eintrag = new QListWidgetItem(m_grid->spaltentitel(spalte), m_spalten);
        eintrag->setData(Qt::UserRole, spalte);
        eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(m_grid->spaltenbreite(spalte) > 0 ? Qt::Checked : Qt::Unchecked);
    }
    m_edit = false;
}

void TSpaltenwahl::einstellungenFuellen()
{
    // Setting a widget to the grid's own value emits its change signal as well; m_edit stops that
    // value from being written back.
    m_edit = true;
    m_seitentitel->setText(m_grid->PrintTitleText());
    m_zeilenhoehe->setText(QString::number(m_grid->defaultRowHeight()));
    m_umbruch->setChecked(m_grid->tabelle().wordWrap());
    m_gitternetz->setChecked(m_grid->PrintGitternetz());
    m_grau->setChecked(m_grid->differentROWColor());
    m_druckdatum->setChecked(m_grid->PrintDruckdatum());
    m_edit = false;
}

void TSpaltenwahl::layoutsFuellen()
{
    m_layouts->clear();
    m_layouts->addItems(Layoutnamenlesen(m_formular));
    m_oeffnen->setEnabled(false);
}

int TSpaltenwahl::gewaehlteSpalte() const
{
    const QListWidgetItem *eintrag = m_spalten->currentItem();
    // The result is the column number, not the row. If column 4 is moved to the top of the list,
    // its row is 0 but this still returns 4. -1 means that nothing is chosen.
    return eintrag ? eintrag->data(Qt::UserRole).toInt() : -1;
}

void TSpaltenwahl::spalteGewaehlt()
{
    const int spalte = gewaehlteSpalte();
    // Also reached when the list is cleared. The fields on the right then keep the values of the
    // last column, but their handlers ignore input until a column is chosen.
    if (spalte < 0)
        return;
    m_edit = true;
    m_titelausrichtung->setCurrentIndex(ausrichtungsnummer(m_grid->titelausrichtung(spalte)));
    m_datenausrichtung->setCurrentIndex(ausrichtungsnummer(m_grid->spaltenausrichtung(spalte)));
    m_titel->setText(m_grid->spaltentitel(spalte));
    m_breite->setText(QString::number(m_grid->spaltenbreite(spalte)));
    m_edit = false;
}

void TSpaltenwahl::spalteAngehakt(QListWidgetItem *eintrag)
{
    if (m_edit)
        return;
    m_grid->setSpaltesichtbar(eintrag->data(Qt::UserRole).toInt(), eintrag->checkState() == Qt::Checked);
    // The fields on the right describe the current entry, and a tick can be set on another one.
    // They are reloaded only when both are the same, so that the width field follows the new
    // visibility.
    if (eintrag == m_spalten->currentItem())
        spalteGewaehlt();
}

void TSpaltenwahl::Spaltensichtbarkeitsetzen(bool sichtbar)
{
    // m_edit stays off here: each tick that changes emits itemChanged, and spalteAngehakt() passes
    // it on to the grid.
    for (int i = 0; i < m_spalten->count(); ++i)
        m_spalten->item(i)->setCheckState(sichtbar ? Qt::Checked : Qt::Unchecked);
}

void TSpaltenwahl::verschieben(int nach)
{
    const int von = m_spalten->currentRow();
    // Covers a missing selection, the -1 from an empty list and a column that is already at its
    // target. The upper bound is not checked here, so callers must pass an existing row.
    if (von < 0 || nach < 0 || von == nach)
        return;
    m_edit = true;
    // Both arguments are display positions, not column numbers.
    m_grid->spalteVerschieben(von, nach);
    // The target counts after the removal: with A B C D, moving row 1 to 3 first leaves A C D and
    // then gives A C D B. The same entry is put back, so its tick and column number go with it.
    QListWidgetItem *eintrag = m_spalten->takeItem(von);
    m_spalten->insertItem(nach, eintrag);
    // Taking out the current entry makes a neighbour current. Choosing the moved one again lets
    // repeated clicks carry the same column further.
    m_spalten->setCurrentItem(eintrag);
    m_edit = false;
}

void TSpaltenwahl::alsStandardGeaendert(bool standard)
{
    // The standard layout needs no choice from the list and no typed name, so these controls are
    // off while it is ticked.
    for (QWidget *w : std::initializer_list<QWidget *>{m_namelabel, m_name, m_layouts, m_loeschen})
        w->setEnabled(!standard);
    m_oeffnen->setEnabled(!standard && m_layouts->currentItem());
    m_speichern->setEnabled(true);
}

void TSpaltenwahl::layoutSpeichern()
{
    // The name "default" is refused without a message. The comparison is exact, so only this
    // spelling is affected.
    if (m_name->text() == QStringLiteral("default") || !m_formular)
        return;
    Formularzustandspeichern(m_formular, m_sortierung, m_name->text(), m_alsStandard->isChecked());
    // Reads the names again, so that a new layout appears in the list at once.
    layoutsFuellen();
}

void TSpaltenwahl::layoutOeffnen()
{
    const QListWidgetItem *eintrag = m_layouts->currentItem();
    if (!eintrag || !m_formular)
        return;
    const QString name = eintrag->text();
    Formularzustandladen(m_formular, m_sortierung, name);
    // Loading changes the grid behind the dialog's back, so both parts are read from it again.
    // Rebuilding the list also drops the chosen column.
    spaltenFuellen();
    einstellungenFuellen();
    m_layoutgruppe->setTitle(QStringLiteral("laden / speichern / löschen aktuell: ") + name);
}

void TSpaltenwahl::layoutLoeschen()
{
    // With nothing chosen, the first entry of the sorted list is taken. item(0) is null for an
    // empty list, which the next check catches.
    const QListWidgetItem *eintrag = m_layouts->currentItem() ? m_layouts->currentItem() : m_layouts->item(0);
    if (!eintrag || !m_formular)
        return;
    const QString name = eintrag->text();
    // Compares only the beginning, so an entry with further text after the standard name is
    // recognised too.
    if (name.startsWith(Standardansichtseintrag())) {
        m_defaultabspeichern = false;
        Meldungen::info(QStringLiteral("Bitte beenden Sie die Anwendung und starten diese dann erneut.\n"
                                       "Die Formulareinstellungen sind dann zurückgesetzt."));
    }
    Formularzustandloeschen(m_formular, name);
    // Closes the dialog, so the list is not refilled here; the next showing reads it again.
    accept();
}
