/*
 * Shows the merge fields of a record in a modal table with a check box per field, and for a tour
 * stores which fields are in use. Felderlistezeigen builds the shared list Serienfelder, has
 * fuellen turn it into rows and opens the dialog. Each row remembers the check state it was shown
 * with, and done compares that with the present state, so that just the changed boxes are written.
 * Datenquelle has to be set before the dialog closes, because it decides whether anything is
 * stored.
 */
#include "output/Felderliste.h"

#include "common/DatumundZeittools.h"
#include "common/Meldungen.h"
#include "common/Uhr.h"
#include "controls/TTMSBrixelGrid.h"
#include "data/Tools.h"
#include "output/Textfeldnutzung.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kNameRolle = Qt::UserRole + 1;    // the field name in its own case
constexpr int kVorherRolle = Qt::UserRole + 2;  // the check state the row was shown with

// An empty source counts as a tour, so its check boxes are stored like those of "fuehrungen".
bool istTour(const QString &quelle) { return quelle.isEmpty() || quelle == u"fuehrungen"; }

QToolButton *knopf(QWidget *eltern, const QString &name, const QString &text, const QString &hinweis = {})
{
    auto *k = new QToolButton(eltern);
    k->setObjectName(name);
    k->setText(text);
    k->setToolTip(hinweis);
    k->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return k;
}
} // namespace

TFelderliste::TFelderliste(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Felderliste"));
    setWindowTitle(QStringLiteral("Felderliste"));
    resize(760, 560);
    auto *layout = new QVBoxLayout(this);
    auto *leiste = new QHBoxLayout;
    AdvToolBarButton4 = knopf(this, QStringLiteral("AdvToolBarButton4"), QStringLiteral("kopieren"),
                              QStringLiteral("markiertes Textfeld in die Zwischenablage kopieren"));
    PrintButton = knopf(this, QStringLiteral("PrintButton"), QStringLiteral("&Drucken"));
    AdvShapeButton1 = knopf(this, QStringLiteral("AdvShapeButton1"), QStringLiteral("schließen"));
    leiste->addWidget(AdvToolBarButton4);
    leiste->addWidget(PrintButton);
    leiste->addStretch();
    leiste->addWidget(AdvShapeButton1);
    layout->addLayout(leiste);

    Grid = new TTMSBrixelGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setColumnCount(4);
    Grid->setHorizontalHeaderLabels({QString(), QString(), QStringLiteral("Feldname"), QStringLiteral("Wert")});
    Grid->verticalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setWordWrap(true);
    Grid->setColumnWidth(1, 21);
    Grid->setColumnWidth(2, 240);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setPrintTitleText(QStringLiteral("Felderliste"));
    layout->addWidget(Grid);

    Statusleiste = new QLabel(this);
    Statusleiste->setObjectName(QStringLiteral("Statusleiste"));
    layout->addWidget(Statusleiste);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    const auto uhrzeit = [this] {
        Statusleiste->setText(Statusuhrtext(Jetzt()));
    };
    connect(Timer1, &QTimer::timeout, this, uhrzeit);
    // Called once by hand, or the status line would stay empty until the timer first fires a
    // second later.
    uhrzeit();
    Timer1->start();

    connect(AdvToolBarButton4, &QToolButton::clicked, this, &TFelderliste::kopieren);
    connect(PrintButton, &QToolButton::clicked, this, [this] { Grid->drucken(true); });
    // Both accept() and reject() of QDialog end in done(), so closing by this button or by Escape
    // stores the check boxes alike.
    connect(AdvShapeButton1, &QToolButton::clicked, this, &QDialog::accept);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &TFelderliste::kopieren);
    connect(Grid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int spalte) {
        if (spalte == 1)
            alleUmschalten();
    });
    // The values cannot be sorted.
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        // Sorting moves whole rows, so check box, name and value stay together; the loops over the
        // rows may therefore run in whatever order is on the screen.
        if (spalte == 0 || spalte == 2)
            sortieren(spalte);
    });
}

void TFelderliste::fuellen(const QVector<TTupel> &felder, const std::function<bool(const QString &)> &genutzt)
{
    // Drops the rows of an earlier call, so that filling again starts from an empty table.
    Grid->setRowCount(0);
    for (const TTupel &feld : felder) {
        if (feld.name.isEmpty())
            continue;
        const int zeile = Grid->rowCount();
        Grid->insertRow(zeile);
        auto *haken = new QTableWidgetItem;
        haken->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The callback is asked with the name in its own case, not with the lower-case text that
        // is displayed.
        const bool an = genutzt(feld.name);
        haken->setCheckState(an ? Qt::Checked : Qt::Unchecked);
        // The starting state is kept apart from the check state, which the user changes;
        // Nutzungspeichern compares the two.
        haken->setData(kVorherRolle, an);
        auto *name = new QTableWidgetItem(feld.name.toLower());
        name->setData(kNameRolle, feld.name);
        Grid->setItem(zeile, 1, haken);
        Grid->setItem(zeile, 2, name);
        Grid->setItem(zeile, 3, new QTableWidgetItem(feld.wert));
    }
    sortieren(2);
    // Numbering has to wait until the rows are sorted, or the numbers would follow the order of
    // the input list.
    for (int zeile = 0; zeile < Grid->rowCount(); ++zeile) {
        auto *nummer = new QTableWidgetItem;
        // Stored as a number and not as text, so that sorting puts 10 after 9 and not after 1.
        nummer->setData(Qt::DisplayRole, zeile + 1);
        nummer->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grid->setItem(zeile, 0, nummer);
    }
    Grid->resizeRowsToContents();
}

void TFelderliste::sortieren(int spalte) { Grid->sortItems(spalte); }

void TFelderliste::kopieren()
{
    // The current row is -1 while nothing is selected; the clipboard then keeps its content.
    const int zeile = Grid->currentRow();
    if (zeile < 0 || !Grid->item(zeile, 2))
        return;
    QGuiApplication::clipboard()->setText(QLatin1Char('<') + Grid->item(zeile, 2)->data(kNameRolle).toString()
                                          + QLatin1Char('>'));
}

void TFelderliste::alleUmschalten()
{
    if (Grid->rowCount() == 0)
        return;
    // The first row on the screen decides for the whole list: with rows checked, unchecked,
    // checked, the result is three unchecked rows.
    const Qt::CheckState neu = Grid->item(0, 1)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    for (int zeile = 0; zeile < Grid->rowCount(); ++zeile)
        Grid->item(zeile, 1)->setCheckState(neu);
}

void TFelderliste::Nutzungspeichern()
{
    if (!istTour(Datenquelle))
        return;
    QList<std::pair<QString, bool>> aenderungen;
    bool abgewaehlt = false;
    for (int zeile = 0; zeile < Grid->rowCount(); ++zeile) {
        const bool an = Grid->item(zeile, 1)->checkState() == Qt::Checked;
        // A box switched twice is back at its starting state and causes no write.
        if (an == Grid->item(zeile, 1)->data(kVorherRolle).toBool())
            continue;
        aenderungen.append({Grid->item(zeile, 2)->data(kNameRolle).toString(), an});
        abgewaehlt = abgewaehlt || !an;
    }
    if (aenderungen.isEmpty())
        return;
    // An empty table means every field is in use: before the first field is
    // taken out, every name of the tour vocabulary is stored as in use.
    if (abgewaehlt && AlleTextfeldergenutzt()) {
        // Serienfelderbilden puts its result into the shared Serienfelder and Serienfelderquelle.
        // The fields on display are kept here and put back afterwards, so that later users of the
        // two still find the record shown.
        const QVector<TTupel> gezeigt = Serienfelder;
        const Serienfeldquelle quelle = Serienfelderquelle;
        Serienfelderbilden(0, QStringLiteral("fuehrungen"));
        const QVector<TTupel> vokabular = Serienfelder;
        Serienfelder = gezeigt;
        Serienfelderquelle = quelle;
        for (const TTupel &feld : vokabular)
            if (!feld.name.isEmpty())
                Textfeldnutzungsetzen(feld.name, true);
    }
    // Runs after the vocabulary has been stored as in use; the other way round, that step would
    // overwrite the fields just taken out.
    for (const auto &[name, an] : aenderungen)
        Textfeldnutzungsetzen(name, an);
}

void TFelderliste::done(int ergebnis)
{
    // A database error is reported here and goes no further, so the dialog closes even when the
    // choice could not be stored.
    try {
        Nutzungspeichern();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(fehler.text());
    }
    QDialog::done(ergebnis);
}

void Felderlistezeigen(int datensatz, const QString &datenquelle, QWidget *eltern)
{
    if (!Serienfelderbilden(datensatz, datenquelle, Globalkonfig.nichtgebuchterGuide.toInt())) {
        Meldungen::warnung(QStringLiteral("Der Datensatz wurde nicht gefunden."));
        return;
    }
    TFelderliste liste(eltern);
    liste.Datenquelle = datenquelle;
    if (istTour(datenquelle)) {
        // The names in use are gathered in a set first, so that fuellen can look up each field
        // without searching the list again.
        const QVector<TTupel> genutzt = GenutzteSerienfelder(Serienfelder);
        QSet<QString> namen;
        for (const TTupel &feld : genutzt)
            namen.insert(feld.name);
        liste.fuellen(Serienfelder, [&](const QString &name) { return namen.contains(name); });
    } else {
        // For other sources the boxes are mere display: they start checked, and Nutzungspeichern
        // returns at once.
        liste.fuellen(Serienfelder, [](const QString &) { return true; });
    }
    Meldungen::zeigeModal(liste);
}
