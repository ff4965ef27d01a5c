/*
 * Shows the hits of an address search in a grid and closes with the user's decision. makegrid
 * stores each address key in the hidden column 0, and ausgewaehlterSchluessel reads it back from
 * the selected row. Buttons, double click and keys share the same few methods: uebernehmen, neu
 * and abbrechen set uebernommergruppenzaehler and close the dialog, while editieren leaves it
 * open. Key presses come to taste either through the event filter on the grid and buttons or
 * through keyPressEvent of the dialog.
 */
#include "addresses/Gruppenwahl.h"

#include "addresses/Adressroutinen.h"
#include "addresses/Gruppensuche.h"
#include "controls/TTMSBrixelGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TGruppenauswahl::TGruppenauswahl(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Gruppenauswahl"));
    setWindowTitle(QStringLiteral("Gruppenauswahl"));
    resize(900, 420);

    StringGrid1 = new TTMSBrixelGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid1->setColumnCount(9);
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Zaehler"), QStringLiteral("Anrede"), QStringLiteral("Name"),
                                            QStringLiteral("Organisation"), QStringLiteral("Straße"),
                                            QStringLiteral("PLZ"), QStringLiteral("Ort"), QStringLiteral("Abteilung"),
                                            QStringLiteral("Telefon")});
    StringGrid1->setColumnHidden(0, true);
    // The filter sees keys before the grid does, which would otherwise use typed letters for its
    // own search through the cells.
    StringGrid1->installEventFilter(this);
    // Takes the key from the clicked row itself rather than from the selection.
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) {
        if (const QTableWidgetItem *zelle = StringGrid1->item(zeile, 0))
            uebernehmen(zelle->text().toInt());
    });

    const auto knopf = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Buttons in a dialog are auto-default, and Enter would click one of them; switched off,
        // Enter is left to taste.
        b->setAutoDefault(false);
        b->installEventFilter(this);
        return b;
    };
    uebernehmenButton = knopf("uebernehmenButton", QStringLiteral("&Daten übernehmen"));
    PersonButton = knopf("PersonButton", QStringLiteral("Neue &Person anlegen"));
    InstitutionButton = knopf("InstitutionButton", QStringLiteral("Neue &Institution anlegen"));
    EditierenButton = knopf("EditierenButton", QStringLiteral("&Editieren"));
    AbbrechenButton = knopf("AbbrechenButton", QStringLiteral("&Abbrechen"));
    connect(uebernehmenButton, &QPushButton::clicked, this, [this] { uebernehmen(ausgewaehlterSchluessel()); });
    connect(PersonButton, &QPushButton::clicked, this, [this] { neu(false); });
    connect(InstitutionButton, &QPushButton::clicked, this, [this] { neu(true); });
    connect(EditierenButton, &QPushButton::clicked, this, &TGruppenauswahl::editieren);
    connect(AbbrechenButton, &QPushButton::clicked, this, &TGruppenauswahl::abbrechen);

    auto *knoepfe = new QHBoxLayout;
    for (QPushButton *b : {uebernehmenButton, PersonButton, InstitutionButton, EditierenButton})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    knoepfe->addWidget(AbbrechenButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1);
    layout->addLayout(knoepfe);
}

void TGruppenauswahl::makegrid()
{
    const QVector<Gruppenauswahlzeile> zeilen = Gruppenauswahlsuchen(search);
    // Going down to 0 rows first deletes the old items, so a repeated call starts from an empty
    // grid.
    StringGrid1->setRowCount(0);
    StringGrid1->setRowCount(int(zeilen.size()));
    anzahlgruppen = 0;
    for (const Gruppenauswahlzeile &z : zeilen) {
        // The order must match the nine header labels, with the key first, because the selection
        // and the double click read column 0.
        const QString werte[] = {QString::number(z.zaehler), z.anrede, z.name, z.organisation, z.strasse,
                                 z.plz, z.ort, z.abteilung, z.telefon};
        for (int spalte = 0; spalte < 9; ++spalte)
            StringGrid1->setItem(anzahlgruppen, spalte, new QTableWidgetItem(werte[spalte]));
        ++anzahlgruppen;
    }
    StringGrid1->setColumnHidden(0, true);
    for (int spalte : {1, 2, 3})
        StringGrid1->resizeColumnToContents(spalte);
    // The current cell is set in column 1, as column 0 is hidden. Without rows nothing is selected
    // and ausgewaehlterSchluessel returns -1.
    if (anzahlgruppen > 0) {
        StringGrid1->setCurrentCell(0, 1);
        StringGrid1->selectRow(0);
    }
}

int TGruppenauswahl::ausgewaehlterSchluessel() const
{
    // The selected row counts first, then the current row; with neither, the result is -1.
    const QModelIndexList auswahl = StringGrid1->selectionModel()->selectedRows();
    int zeile = auswahl.isEmpty() ? StringGrid1->currentRow() : auswahl.first().row();
    if (zeile < 0)
        return -1;
    const QTableWidgetItem *zelle = StringGrid1->item(zeile, 0);
    return zelle ? zelle->text().toInt() : -1;
}

void TGruppenauswahl::uebernehmen(int schluessel)
{
    // 0 and -1 already stand for "new address" and "cancelled" in the result, so only positive
    // keys may be taken over. With any other key the chooser stays open.
    if (schluessel <= 0)
        return;
    uebernommergruppenzaehler = schluessel;
    accept();
}

void TGruppenauswahl::neu(bool institution)
{
    // The dialog ends as accepted here too, so its result code alone does not tell a new address
    // from a chosen one; the 0 in uebernommergruppenzaehler does.
    Instititionanlegen = institution;
    uebernommergruppenzaehler = 0;
    accept();
}

void TGruppenauswahl::abbrechen()
{
    // Closing by the title bar does not pass through here, but the field starts at -1, so a
    // freshly created chooser reports the same.
    uebernommergruppenzaehler = -1;
    reject();
}

void TGruppenauswahl::editieren()
{
    // Works on the selected row and leaves the result fields untouched; without a selection
    // nothing happens.
    const int schluessel = ausgewaehlterSchluessel();
    if (schluessel > 0)
        Ansprechpartneroeffnen(schluessel, true, {});
}

bool TGruppenauswahl::taste(QKeyEvent *e)
{
    // Combinations with Ctrl or Alt are left to Qt, so that the Alt shortcuts of the buttons keep
    // working and Ctrl+A does not cancel. Shift is not checked: Shift+D acts like D.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_D:
        uebernehmen(ausgewaehlterSchluessel());
        return true;
    case Qt::Key_Insert:
        neu(false);
        return true;
    case Qt::Key_Escape:
    case Qt::Key_A:
        abbrechen();
        return true;
    default:
        return false;
    }
}

bool TGruppenauswahl::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Returning true ends the event here. Keys that taste does not know, such as the arrows, go on
    // to the grid or button.
    if (ereignis->type() == QEvent::KeyPress && taste(static_cast<QKeyEvent *>(ereignis)))
        return true;
    return QDialog::eventFilter(objekt, ereignis);
}

void TGruppenauswahl::keyPressEvent(QKeyEvent *ereignis)
{
    // Reached by keys that the focused widget did not consume; what taste declines gets the usual
    // dialog handling.
    if (!taste(ereignis))
        QDialog::keyPressEvent(ereignis);
}
