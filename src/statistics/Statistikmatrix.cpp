/*
 * Shows a cross table of the statistics, with a dimension chosen for each axis and a data field
 * for the cells. Changing a choice leads to Matrixaufbauen, which gathers the controls through
 * einstellungen, has the matrix calculated from the database and keeps it in m_matrix;
 * Matrixzeigen then fills the grid from that alone. The opener has to set von, bis and
 * herkunftzaehlerlist before the window is shown, because the first build happens in showEvent. A
 * failed build leaves the earlier matrix and grid in place.
 */
#include "statistics/Statistikmatrix.h"

#include "common/Bildschirm.h"
#include "common/Datenbindung.h"
#include "common/DatumundZeittools.h"
#include "common/Meldungen.h"
#include "controls/Ribbon.h"
#include "controls/TDruckvorschau.h"
#include "controls/TTMSBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A radio group of the names in rows of `spalten` items, the first chosen.
QGroupBox *Radiogruppe(const QString &titel, const QStringList &namen, int spalten, QButtonGroup *gruppe,
                       QWidget *eltern)
{
    auto *box = new QGroupBox(titel, eltern);
    auto *raster = new QGridLayout(box);
    for (int i = 0; i < namen.size(); ++i) {
        auto *knopf = new QRadioButton(namen.at(i), box);
        // The index becomes the button's id, which the data field group relies on later.
        gruppe->addButton(knopf, i);
        // Fills row by row: with 7 columns, item 9 lands in row 1, column 2, both counted from 0.
        raster->addWidget(knopf, i / spalten, i % spalten);
    }
    return box;
}

// Finds the button by its exact text; a name that is not in the group leaves the choice as it was.
// Once the signals are connected, a call that changes the choice also rebuilds the matrix.
void waehlen(QButtonGroup *gruppe, const QString &name)
{
    for (QAbstractButton *knopf : gruppe->buttons())
        if (knopf->text() == name)
            knopf->setChecked(true);
}

// The text of the button doubles as the name of the dimension, so a changed label changes what the
// calculation receives. The result is empty while no button is checked.
QString gewaehlt(const QButtonGroup *gruppe)
{
    return gruppe->checkedButton() ? gruppe->checkedButton()->text() : QString();
}

} // namespace

// Creates the pages, then sets the opening choice and connects the signals last, so that none of
// the settings made here starts a build before the opener has supplied period and origins.
TStatistikmatrixform::TStatistikmatrixform(QWidget *eltern)
    : QDialog(eltern)
{
    setObjectName(QStringLiteral("Statistikmatrixform"));
    setWindowTitle(QStringLiteral("Statistikmatrix"));
    Anwendungmitminimieren(this);
    resize(1000, 640);
    // Both axes offer the same list. The names "Jahre", "Monate" and "Besucherzählpunkte" used
    // further down have to match its entries exactly to take effect.
    const QStringList dimensionen = Statistikdimensionen(Einrichtunglesen());

    AdvToolBarPager1 = new QTabWidget(this);
    AdvToolBarPager1->setDocumentMode(true);

    // Page "X-Achse".
    XAchse = new QButtonGroup(this);
    auto *xseite = new QWidget(this);
    auto *xzeile = new QHBoxLayout(xseite);
    xzeile->addWidget(Radiogruppe(QStringLiteral("X-Achse"), dimensionen, 7, XAchse, xseite), 1);
    VonLabel = new QLabel(QStringLiteral("von:"), xseite);
    BisLabel = new QLabel(QStringLiteral("bis:"), xseite);
    VonEdit = new QLineEdit(QStringLiteral("2010"), xseite);
    VonEdit->setObjectName(QStringLiteral("VonEdit"));
    // With a validator QLineEdit reports editingFinished only for acceptable input, so an emptied
    // field starts no build by itself.
    VonEdit->setValidator(new QIntValidator(0, 9999, VonEdit));
    // For display only: Matrixaufbauen writes the current year into it, and einstellungen takes
    // the year from the same function, not from this field.
    BisEdit = new QLineEdit(xseite);
    BisEdit->setObjectName(QStringLiteral("BisEdit"));
    Nurlesensetzen(BisEdit, true);
    Zeilensummen = new QCheckBox(QStringLiteral("Zeilensummen anzeigen"), xseite);
    Zeilensummen->setObjectName(QStringLiteral("Zeilensummen"));
    Zeilensummen->setChecked(true);
    LeereZeilen = new QCheckBox(QStringLiteral("leere Zeilen nicht anzeigen"), xseite);
    LeereZeilen->setObjectName(QStringLiteral("LeereZeilen"));
    auto *xrechts = new QGridLayout;
    xrechts->addWidget(VonLabel, 0, 0);
    xrechts->addWidget(VonEdit, 0, 1);
    xrechts->addWidget(BisLabel, 1, 0);
    xrechts->addWidget(BisEdit, 1, 1);
    xrechts->addWidget(Zeilensummen, 2, 0, 1, 2);
    xrechts->addWidget(LeereZeilen, 3, 0, 1, 2);
    xzeile->addLayout(xrechts);
    AdvToolBarPager1->addTab(xseite, QStringLiteral("X-Achse"));

    // Page "Y-Achse".
    YAchse = new QButtonGroup(this);
    auto *yseite = new QWidget(this);
    auto *yzeile = new QHBoxLayout(yseite);
    yzeile->addWidget(Radiogruppe(QStringLiteral("Y-Achse"), dimensionen, 7, YAchse, yseite), 1);
    Spaltensummen = new QCheckBox(QStringLiteral("Spaltensummen anzeigen"), yseite);
    Spaltensummen->setObjectName(QStringLiteral("Spaltensummen"));
    Spaltensummen->setChecked(true);
    LeereSpalten = new QCheckBox(QStringLiteral("leere Spalten nicht anzeigen"), yseite);
    LeereSpalten->setObjectName(QStringLiteral("LeereSpalten"));
    auto *yrechts = new QVBoxLayout;
    yrechts->addWidget(Spaltensummen);
    yrechts->addWidget(LeereSpalten);
    yzeile->addLayout(yrechts);
    AdvToolBarPager1->addTab(yseite, QStringLiteral("Y-Achse"));

    // Page "Datenfeld".
    Datenfeldgruppe = new QButtonGroup(this);
    auto *dseite = new QWidget(this);
    auto *dzeile = new QHBoxLayout(dseite);
    // The order of the names gives the ids 0 to 2, which einstellungen casts to Datenfeld.
    // Reordering or inserting a name here requires the same change in that enumeration.
    dzeile->addWidget(Radiogruppe(QStringLiteral("Datenfeld"),
                                  {QStringLiteral("Anzahl der Datensätze"),
                                   QStringLiteral("Anzahl der Teilnehmer (Besucher)"), QStringLiteral("Preis")},
                                  1, Datenfeldgruppe, dseite));
    Option1 = new QCheckBox(QStringLiteral("Ausschließlich Separate Statistikeingaben betrachten (nur sinnvoll für die "
                                           "Felder: Tag, Monat, Jahr, Stunden,  Herkunft, Besucherzählpunkt, "
                                           "Besucherkategorie)"),
                            dseite);
    Option2 = new QCheckBox(QStringLiteral("Raumbuchungen mit betrachten, die keiner Führung zugeordnet sind."), dseite);
    Option3 = new QCheckBox(QStringLiteral("Leere Werte in de Zeile/Spalte \"keine Angabe\" aufführen."), dseite);
    Option4 = new QCheckBox(QStringLiteral("Gesplittete Führungen als eine Führung betrachten, um die Anzahl der "
                                           "Anfragen zu ermitteln."),
                            dseite);
    auto *optionen = new QVBoxLayout;
    int nummer = 1;
    // The object names follow the order of this list, from Option1 to Option4.
    for (QCheckBox *o : {Option1, Option2, Option3, Option4}) {
        o->setObjectName(QStringLiteral("Option%1").arg(nummer++));
        optionen->addWidget(o);
    }
    dzeile->addLayout(optionen, 1);
    AdvToolBarPager1->addTab(dseite, QStringLiteral("Datenfeld"));

    // Page "Hinweise".
    auto *hinweis = new QLabel(QStringLiteral("Die Grundlagen der Matrix resultieren aus den Filtereinstellungen der "
                                              "Führungsliste.\nWählen Sie in der Führungsliste den Zeitraum \"alle "
                                              "Daten\", so werden alle Führungen berücksichtigt.\nZusätzlich können Sie "
                                              "festlegen, ob Daten aus dem Statistikeingabemodul bzw. der "
                                              "Raumbbuchungen mitberücksichtigt werden sollen."),
                               this);
    hinweis->setWordWrap(true);
    AdvToolBarPager1->addTab(hinweis, QStringLiteral("Hinweise"));

    // Page "Drucken".
    ExcelButton = Ribbonknopf(QStringLiteral("Excel"), QStringLiteral("ExcelButton"), this);
    DruckenButton = Ribbonknopf(QStringLiteral("&Drucken"), QStringLiteral("DruckenButton"), this);
    SeitenansichtButton = Ribbonknopf(QStringLiteral("&Seitenansicht"), QStringLiteral("SeitenansichtButton"), this);
    AdvToolBarPager1->addTab(Ribbonseite({ExcelButton, DruckenButton, SeitenansichtButton}), QStringLiteral("Drucken"));
    SchliessenButton = Ribboneckenaufbauen(AdvToolBarPager1, this, QStringLiteral("bildung")).schliessen;

    Grid = new TTMSBrixelGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    // The cells are calculated results, so typing into them is switched off.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    Grid->verticalHeader()->show();   // the Y headers

    auto *status = new QStatusBar(this);
    Zeilenanzeige = new QLabel(this);
    Spaltenanzeige = new QLabel(this);
    status->addWidget(Zeilenanzeige);
    status->addWidget(Spaltenanzeige);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(AdvToolBarPager1);
    layout->addWidget(Grid, 1);
    layout->addWidget(status);

    // Opening: Y "Monate", X "Jahre", participants.
    waehlen(XAchse, QStringLiteral("Jahre"));
    waehlen(YAchse, QStringLiteral("Monate"));
    // Button 1 is the second name, the participants. This still precedes the connections below and
    // so triggers nothing.
    Datenfeldgruppe->button(1)->setChecked(true);

    // A change of choice toggles two buttons, the old one off and the new one on. Reacting only to
    // "on" builds the matrix once instead of twice.
    for (QButtonGroup *g : {XAchse, YAchse, Datenfeldgruppe})
        connect(g, &QButtonGroup::idToggled, this, [this](int, bool an) {
            if (an)
                Matrixaufbauen();
        });
    // The boxes for empty rows and columns need a full build as well, because the flags for hidden
    // rows and columns are part of the calculated matrix.
    for (QCheckBox *c : {Zeilensummen, LeereZeilen, Spaltensummen, LeereSpalten, Option1, Option2, Option3, Option4})
        connect(c, &QCheckBox::toggled, this, &TStatistikmatrixform::Matrixaufbauen);
    connect(VonEdit, &QLineEdit::editingFinished, this, &TStatistikmatrixform::Matrixaufbauen);
    connect(ExcelButton, &QToolButton::clicked, this, [this] { Grid->savetoXLSWITHDialog(); });
    // The printer set-up first; the table is printed as chosen there.
    connect(DruckenButton, &QToolButton::clicked, this, [this] { Grid->drucken(false, true); });
    connect(SeitenansichtButton, &QToolButton::clicked, this, [this] { Grid->drucken(true); });
    connect(SchliessenButton, &QToolButton::clicked, this, &QDialog::reject);
}

TStatistikmatrixform::~TStatistikmatrixform() = default;

// Builds only if no build has been started yet, so showing the window again keeps the matrix. An
// opener that changes period or origins afterwards has to call Matrixaufbauen itself.
void TStatistikmatrixform::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    // The opener sets the period and origins after creating the window.
    if (!m_aufgebaut)
        Matrixaufbauen();
}

// Takes a snapshot of the controls, so the calculation needs no access to the window. The texts of
// the axis buttons are passed on as the dimension names.
Matrixeinstellungen TStatistikmatrixform::einstellungen() const
{
    Matrixeinstellungen e;
    e.xdimension = gewaehlt(XAchse);
    e.ydimension = gewaehlt(YAchse);
    e.vonjahr = VonEdit->text();
    e.bisjahr = Aktuellesjahr();
    e.zeilensummen = Zeilensummen->isChecked();
    e.spaltensummen = Spaltensummen->isChecked();
    e.leerezeilenausblenden = LeereZeilen->isChecked();
    e.leerespaltenausblenden = LeereSpalten->isChecked();
    // checkedId is -1 when no button is checked; max turns that into 0, the first data field, so
    // the cast never sees a negative number.
    e.datenfeld = Datenfeld(std::max(0, Datenfeldgruppe->checkedId()));
    e.nurstatistikeingaben = Option1->isChecked();
    e.raumbuchungen = Option2->isChecked();
    e.keineangabe = Option3->isChecked();
    e.splitgruppen = Option4->isChecked();
    e.einrichtung = Einrichtunglesen();
    return e;
}

// Adjusts the controls to the chosen axes first, then reads them, calculates and shows the result.
// The adjustments have to come before einstellungen, which would otherwise still pass on a sum
// that was just switched off.
void TStatistikmatrixform::Matrixaufbauen()
{
    // Set before the work starts, so a build that fails is reported once and not repeated by the
    // next showEvent.
    m_aufgebaut = true;
    BisEdit->setText(QString::number(Aktuellesjahr()));
    // The counting points have no sum across them.
    const QString x = gewaehlt(XAchse), y = gewaehlt(YAchse);
    // Each axis is paired with its own sum box: X with the row sums, Y with the column sums.
    for (auto [dimension, box] : {std::pair{x, Zeilensummen}, std::pair{y, Spaltensummen}})
        if (dimension == u"Besucherzählpunkte" && box->isChecked()) {
            // Without the blocker, unchecking the box would emit toggled and call this method
            // again from within itself. The box stays off when another dimension is chosen later;
            // the user has to tick it again.
            const QSignalBlocker still(box);
            box->setChecked(false);
        }
    // The year range can be edited only with "Jahre" on the X axis. Disabled fields keep their
    // text, and einstellungen passes on the first year in any case.
    const bool jahre = x == u"Jahre";
    // The list type is spelled out because line edits and labels are different pointer types, from
    // which a plain braced list cannot deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{VonEdit, BisEdit, VonLabel, BisLabel})
        w->setEnabled(jahre);
    Sanduhr sanduhr;
    try {
        // The leading "::" is needed because the method of the same name hides the free function.
        // m_matrix is assigned only after sources and calculation have succeeded, so an exception
        // leaves the earlier result untouched.
        m_matrix = ::Matrixaufbauen(datenbank->Connection, einstellungen(),
                                    Matrixquellenlesen(von, bis, herkunftzaehlerlist, Option1->isChecked(),
                                                       Option2->isChecked()));
    } catch (const Datenbankfehler &f) {
        Meldungen::fehler(QStringLiteral("Die Matrix konnte nicht aufgebaut werden.\n") + f.text());
        // Returns without touching the grid, which then still shows the matrix of the earlier
        // settings, although the controls already have the new ones.
        return;
    }
    Matrixzeigen();
}

// Refills the whole grid from m_matrix without access to the database.
void TStatistikmatrixform::Matrixzeigen()
{
    const Matrix &m = m_matrix;
    // Stops repainting while the cells are filled one by one; it has to be switched on again at
    // the end, or the grid would stay frozen.
    Grid->setUpdatesEnabled(false);
    // Removes the old cells and headers but not the dimensions, which the next two lines set.
    Grid->clear();
    Grid->setRowCount(int(m.zeilen.size()));
    Grid->setColumnCount(int(m.spalten.size()));
    Grid->setHorizontalHeaderLabels(m.spalten);
    Grid->setVerticalHeaderLabels(m.zeilen);
    for (int z = 0; z < m.zeilen.size(); ++z) {
        // Set for every row, not just for hidden ones, because a row hidden by the previous matrix
        // would otherwise stay hidden.
        Grid->setRowHidden(z, m.zeileverborgen.value(z));
        for (int s = 0; s < m.spalten.size(); ++s) {
            auto *zelle = new QTableWidgetItem(m.text(z, s));
            zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The grid takes ownership of the item and deletes it on the next clear.
            Grid->setItem(z, s, zelle);
        }
    }
    Grid->resizeColumnsToContents();
    for (int s = 0; s < m.spalten.size(); ++s) {
        // Adds ten pixels of room to the width fitted to the contents, so 80 becomes 90.
        Grid->setColumnWidth(s, Grid->columnWidth(s) + 10);
        Grid->setColumnHidden(s, m.spalteverborgen.value(s));
    }
    Grid->setUpdatesEnabled(true);
    // Counts the rows of the matrix, including those hidden in the grid; the same holds for the
    // columns below.
    Zeilenanzeige->setText(QStringLiteral("%1 Zeilen").arg(m.zeilen.size()));
    Spaltenanzeige->setText(QStringLiteral("%1 Spalten").arg(m.spalten.size()));
}
