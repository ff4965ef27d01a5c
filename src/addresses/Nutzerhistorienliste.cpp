/*
 * Shows the rows of nutzerhistorie in a dialog and runs the filter, grouping, chart, print, export
 * and delete commands on them. A change of filter, grouping or period ends in neuAnzeigen, which
 * hands the pickers' dates to sqlausfuehren; that sets m_von, m_bis and groupby, swaps the grid's
 * columns if needed and runs the shared query datenbank->SQLNutzerhistorie. Grid, status bar,
 * chart and button states all read that one query. Tabelle must be set before the first view,
 * because sqlausfuehren returns at once while it is empty; Nutzerhistoriezeigen keeps to that
 * order.
 */
#include "addresses/Nutzerhistorienliste.h"

#include "addresses/Nutzerhistorienregeln.h"
#include "common/Formate.h"
#include "common/Meldungen.h"
#include "common/Uhr.h"
#include "controls/Datumsfeld.h"
#include "controls/Listenstatusleiste.h"
#include "controls/Ribbon.h"
#include "controls/Suche.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "controls/Zeitraumwahl.h"
#include "data/Datenbanken.h"
#include "data/Feldtitel.h"
#include "statistics/Chartdruck.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One constant for the column in Historienspalten and its calculation in Namenzeigen, since the
// two are matched by this name.
const QString kDatensatzzaehler = QStringLiteral("datensatzzaehler");

// The plain view's columns.
QList<Listenmodell::Listenspalte> Historienspalten()
{
    // The order matters to showEvent, which fits the widths from index 3 on: "Tabelle" and the
    // columns after it, not "Datum", "Nutzer" and "Vorgang".
    return {{QStringLiteral("datum"), QStringLiteral("Datum")},
            {QStringLiteral("nutzer"), QStringLiteral("Nutzer")},
            {QStringLiteral("vorgang"), QStringLiteral("Vorgang")},
            {QStringLiteral("tabellenname"), QStringLiteral("Tabelle")},
            {kDatensatzzaehler, QStringLiteral("Datensatz")},
            {QStringLiteral("feldname"), QStringLiteral("Feld")},
            {QStringLiteral("feldwert"), QStringLiteral("alter Wert")},
            {QStringLiteral("neuerfeldwert"), QStringLiteral("neuer Wert")},
            {QStringLiteral("pcname"), QStringLiteral("PC")}};
}

// The columns a view can be grouped by: those of the history table but its keys, sorted.
QStringList Gruppierspalten()
{
    // The test for "aehler" drops both zaehler and datensatzzaehler. The names must be lower case,
    // because Namenzeigen compares groupby with "tabellenname" and "feldname" exactly. Without a
    // schema the list is empty, so no grouping column can be chosen.
    QStringList namen;
    if (const Tabellenschema *schema = datenbank->Connection.tabellenschema(QStringLiteral("nutzerhistorie")))
        for (const Spalte &s : schema->spalten)
            if (!s.name.contains(QStringLiteral("aehler"), Qt::CaseInsensitive))
                namen << s.name.toLower();
    // Sorted by the stored column name; the box shows titles from Feldtitel, so its visible order
    // can differ.
    namen.sort();
    return namen;
}

QWidget *Leiste(const QList<QWidget *> &elemente)
{
    // Adding the widgets to the layout makes them children of the bar. Hiding the bar therefore
    // hides them all, which showEvent relies on for the period.
    auto *leiste = new QWidget;
    auto *zeile = new QHBoxLayout(leiste);
    zeile->setContentsMargins(4, 0, 4, 0);
    for (QWidget *w : elemente)
        zeile->addWidget(w);
    return leiste;
}

} // namespace

TNutzerhistorienliste::TNutzerhistorienliste(QWidget *eltern) : QDialog(eltern)
{
    // Override cursors are stacked, so this call needs the restoreOverrideCursor at the end of the
    // constructor; a return added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setObjectName(QStringLiteral("Nutzerhistorienliste"));
    setWindowTitle(QStringLiteral("Historie"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(1000, 600);

    AdvToolBarPager1 = new QTabWidget(this);
    AdvToolBarPager1->setObjectName(QStringLiteral("AdvToolBarPager1"));
    AdvToolBarPager1->setDocumentMode(true);
    const auto r = [this](const QString &text, const QString &name, const QString &hinweis = {}) {
        return Ribbonknopf(text, name, this, hinweis);
    };
    Loeschenbutton = r(QStringLiteral("&löschen"), QStringLiteral("Loeschenbutton"));
    Anpassenbutton = r(QStringLiteral("anpassen"), QStringLiteral("Anpassenbutton"));
    Excelbutton = r(QStringLiteral("Excel"), QStringLiteral("Excelbutton"));
    Grafikbutton = r(QStringLiteral("Grafik"), QStringLiteral("Grafikbutton"));
    Rueckgaengigbutton = r(QStringLiteral("rückgängig"), QStringLiteral("Rueckgaengigbutton"),
                           QStringLiteral("Datensatzänderung wieder herstellen"));
    Druckenbutton = r(QStringLiteral("&Drucken"), QStringLiteral("Druckenbutton"));
    Seitenansichtbutton = r(QStringLiteral("&Seitenansicht"), QStringLiteral("Seitenansichtbutton"));
    Angezeigteloeschenbutton = r(QStringLiteral("angezeigte löschen"), QStringLiteral("Angezeigteloeschenbutton"));
    Alleloeschenbutton = r(QStringLiteral("ALLE löschen"), QStringLiteral("Alleloeschenbutton"));
    Filternbutton = r(QStringLiteral("filtern"), QStringLiteral("Filternbutton"));
    Filterdeaktivieren = new QCheckBox(QStringLiteral("Filter deaktivieren"), this);
    Filterdeaktivieren->setObjectName(QStringLiteral("Filterdeaktivieren"));
    // Only filtern enables this box and filterAus disables it again, so the user can click it just
    // while a filter is set.
    Filterdeaktivieren->setEnabled(false);
    // Old values are not written back: the history keeps no restorable record.
    Rueckgaengigbutton->setEnabled(false);

    // The tool bars "filtern" (period) and "gruppieren" on the page "Start".
    Zeitraumbox = new QComboBox(this);
    Zeitraumbox->setObjectName(QStringLiteral("Zeitraumbox"));
    Label1 = new QLabel(QStringLiteral("von:"), this);
    Label2 = new QLabel(QStringLiteral("bis:"), this);
    Dateedit1 = new Datumsfeld(QStringLiteral("Zeitraum von"), this);
    Dateedit1->setObjectName(QStringLiteral("Dateedit1"));
    Dateedit2 = new Datumsfeld(QStringLiteral("Zeitraum bis"), this);
    Dateedit2->setObjectName(QStringLiteral("Dateedit2"));
    Zeitraumleiste = Leiste({Zeitraumbox, Label1, Dateedit1, Label2, Dateedit2});
    Zeitraumleiste->setObjectName(QStringLiteral("Zeitraumleiste"));
    Gruppierung = new QCheckBox(QStringLiteral("Gruppierung:"), this);
    Gruppierung->setObjectName(QStringLiteral("Gruppierung"));
    Gruppierbox = new QComboBox(this);
    Gruppierbox->setObjectName(QStringLiteral("Gruppierbox"));
    // Follows the tick of Gruppierung through the toggled handler below.
    Gruppierbox->setEnabled(false);

    auto *start = Ribbonseite({Loeschenbutton, Anpassenbutton, Excelbutton, Grafikbutton, Rueckgaengigbutton});
    // The cast relies on the page having a QHBoxLayout. Inserting at count() - 1 places a bar
    // before the layout's last item, and the second insert lands behind the first: with six items
    // the bars go to positions 5 and 6, and the former last item ends at 7.
    auto *startzeile = static_cast<QHBoxLayout *>(start->layout());
    startzeile->insertWidget(startzeile->count() - 1, Zeitraumleiste);
    startzeile->insertWidget(startzeile->count() - 1, Leiste({Gruppierung, Gruppierbox}));
    // The order of the tabs counts: knoepfeSetzen switches "Administration" by its index 2.
    AdvToolBarPager1->addTab(start, QStringLiteral("Start"));
    AdvToolBarPager1->addTab(Ribbonseite({Druckenbutton, Seitenansichtbutton}), QStringLiteral("Drucken"));
    AdvToolBarPager1->addTab(Ribbonseite({Angezeigteloeschenbutton, Alleloeschenbutton}),
                             QStringLiteral("Administration"));
    auto *filterseite = Ribbonseite({Filternbutton});
    static_cast<QHBoxLayout *>(filterseite->layout())->insertWidget(1, Filterdeaktivieren);
    AdvToolBarPager1->addTab(filterseite, QStringLiteral("Filtern"));
    const Ribbonecken ecken = Ribboneckenaufbauen(AdvToolBarPager1, this, QStringLiteral("adressen"));
    Schliessenbutton = ecken.schliessen;
    Infobutton = ecken.info;
    Handbuchbutton = ecken.handbuch;

    Grid = new TTMSDBBrixelGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDifferentROWColor(true);
    Grid->setRowFirstColor(Qt::white);
    Grid->setRowSecondColor(QColor(0xDD, 0xDD, 0xDD));
    Grid->setDatenmenge(datenbank->SQLNutzerhistorie);
    Grid->setSpalten(Historienspalten());
    // Needs the grid's model, and runs once: the calculations are bound to field names, not to
    // column positions.
    Namenzeigen();
    // Lets eventFilter see Home and End before the grid does.
    Grid->installEventFilter(this);

    Statusleiste = new Listenstatusleiste(this);
    Filteranzeige = new QLabel(QStringLiteral("Filter inaktiv"), Statusleiste);
    Statusleiste->addWidget(Filteranzeige);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(AdvToolBarPager1);
    layout->addWidget(Grid, 1);
    layout->addWidget(Statusleiste);

    connect(Loeschenbutton, &QToolButton::clicked, this, &TNutzerhistorienliste::loeschen);
    connect(Anpassenbutton, &QToolButton::clicked, this,
            [this] { Grid->Spaltenwahl(this, sortierung, defaultabspeichern); });
    connect(Excelbutton, &QToolButton::clicked, this, [this] { Grid->savetoXLSWITHDialog(); });
    connect(Grafikbutton, &QToolButton::clicked, this, &TNutzerhistorienliste::grafik);
    connect(Druckenbutton, &QToolButton::clicked, this, [this] { Grid->drucken(false); });
    connect(Seitenansichtbutton, &QToolButton::clicked, this, [this] { Grid->drucken(true); });
    connect(Angezeigteloeschenbutton, &QToolButton::clicked, this, &TNutzerhistorienliste::angezeigteLoeschen);
    connect(Alleloeschenbutton, &QToolButton::clicked, this, &TNutzerhistorienliste::alleLoeschen);
    connect(Filternbutton, &QToolButton::clicked, this, &TNutzerhistorienliste::filtern);
    // Bound to clicked, not toggled: filtern ticks the box with setChecked(true), and toggled
    // would then run filterAus and clear the filter that was just set.
    connect(Filterdeaktivieren, &QCheckBox::clicked, this, &TNutzerhistorienliste::filterAus);
    connect(Schliessenbutton, &QToolButton::clicked, this, &QDialog::reject);
    // Unticking puts the order back to "Datum" before the view runs, since sqlausfuehren passes
    // sortierung on. Ticking without a chosen column still gives the plain view, as groupby stays
    // empty until Gruppierbox has a current entry.
    connect(Gruppierung, &QCheckBox::toggled, this, [this](bool an) {
        Gruppierbox->setEnabled(an);
        if (!an)
            sortierung = QStringLiteral("Datum");
        neuAnzeigen();
    });
    connect(Gruppierbox, &QComboBox::currentIndexChanged, this, &TNutzerhistorienliste::neuAnzeigen);
    // The query belongs to datenbank, not to the dialog; with this as receiver the connections end
    // when the dialog is destroyed.
    connect(datenbank->SQLNutzerhistorie, &Datenmenge::bewegt, this, &TNutzerhistorienliste::knoepfeSetzen);
    connect(datenbank->SQLNutzerhistorie, &Datenmenge::geaendert, this, &TNutzerhistorienliste::knoepfeSetzen);

    // The period (the current week) is applied; no view yet, Tabelle is still empty.
    m_zeitraum = new Zeitraumwahl(Zeitraumbox, Dateedit1, Dateedit2, {Label1, Label2}, 7, this);
    connect(m_zeitraum, &Zeitraumwahl::geaendert, this, &TNutzerhistorienliste::neuAnzeigen);
    {
        // The first addItem into an empty box makes that entry current and would emit
        // currentIndexChanged. The signal is held back while the box is filled, and the index then
        // goes to -1 so that no grouping column is preselected.
        const QSignalBlocker still(Gruppierbox);
        for (const QString &spalte : Gruppierspalten())
            Gruppierbox->addItem(Feldtitel(QStringLiteral("nutzerhistorie"), spalte), spalte);
        Gruppierbox->setCurrentIndex(-1);
    }
    knoepfeSetzen();
    QApplication::restoreOverrideCursor();
}

TNutzerhistorienliste::~TNutzerhistorienliste() = default;

void TNutzerhistorienliste::Zeitraumzeigen(const QDate &von, const QDate &bis)
{
    // Index 0 is the free period. As the box's signal is blocked, anwenden is called by hand for
    // the new entry; the dates are set after it, so that it cannot replace them.
    const QSignalBlocker still(Zeitraumbox);
    Zeitraumbox->setCurrentIndex(0);
    m_zeitraum->anwenden();
    Dateedit1->setDate(von);
    Dateedit2->setDate(bis);
}

void TNutzerhistorienliste::neuAnzeigen()
{
    sqlausfuehren(m_zeitraum->von().startOfDay(), m_zeitraum->bis().startOfDay());
}

Bedingungen TNutzerhistorienliste::ansicht() const
{
    // Uses m_von and m_bis, not the pickers, so that a delete covers the period of the view last
    // run. The other arguments must stay the same as in the call in sqlausfuehren, or "angezeigte
    // löschen" would hit other rows than those shown.
    return datenbank->Nutzerhistoriebedingungen(m_von, m_bis, Tabelle, Datensatz, Tabelle2, Datensatz2,
                                                Filterstring, true);
}

void TNutzerhistorienliste::sqlausfuehren(const QDateTime &von, const QDateTime &bis)
{
    if (Tabelle.isEmpty())
        return;
    // Whole days from `von` to `bis`; all dates without bounds.
    m_von = keinDatum ? QDateTime() : von;
    // An invalid QDateTime on both sides stands for no bounds. The values are stored before the
    // query runs because ansicht reads them later.
    m_bis = keinDatum ? QDateTime() : bis;
    // Takes the entry's data, which is the column name; its text is only the title. Ticked with
    // index -1, or not ticked at all, gives an empty string and so the plain view.
    groupby = Gruppierung->isChecked() && Gruppierbox->currentIndex() >= 0 ? Gruppierbox->currentData().toString()
                                                                           : QString();
    // Names are kept for one view only, so a renamed record shows its new name after the next run.
    m_bezeichnungen.clear();
    Abfrage *liste = datenbank->SQLNutzerhistorie;
    try {
        // The columns are switched first, because a grouped result has the fields c, p and
        // gruppierung instead of those of the history.
        spaltenEinrichten(!groupby.isEmpty());
        datenbank->SQLNutzerhistorieausfuehren(m_von, m_bis, Tabelle, Datensatz, sortierung, groupby, {}, Tabelle2,
                                               Datensatz2, Filterstring, true);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Historie konnte nicht gelesen werden.\n") + fehler.text());
    }
    // Also runs after a failed read, so that the buttons match whatever state the query was left
    // in.
    knoepfeSetzen();
    // Counting a long view costs more than its first rows: the count and the
    // status bar's position follow once they are shown.
    QTimer::singleShot(0, this, [this, liste] {
        // Runs from the event loop after this method has returned, when the query may have been
        // closed. With this as context the call is dropped if the dialog is gone by then. In a
        // grouped view, or when counting fails, c keeps its earlier value.
        if (!liste->active())
            return;
        try {
            if (groupby.isEmpty())
                c = int(liste->recordCount());
        } catch (const Datenbankfehler &) {
            // The status bar's count tries again every second.
        }
        Statusleiste->setDatenmenge(liste);
    });
}

void TNutzerhistorienliste::spaltenEinrichten(bool gruppiert)
{
    // Acts only on a change between plain and grouped. Without this check a second grouped run
    // would save the grouped columns into m_spalten and m_kopf, and the plain view could not be
    // brought back.
    if (gruppiert == m_gruppiert)
        return;
    m_gruppiert = gruppiert;
    if (!gruppiert) {
        // The plain view's columns come back with their fields, order and widths.
        Grid->setSpalten(m_spalten);
        // The saved state describes the sections of these columns, so it is restored after
        // setSpalten.
        Grid->horizontalHeader()->restoreState(m_kopf);
        return;
    }
    // Taken from the model and not from Historienspalten, so that changes made to the columns
    // since the start survive grouping.
    m_spalten = Grid->modell()->spalten();
    m_kopf = Grid->horizontalHeader()->saveState();
    Grid->setSpalten({{QStringLiteral("c"), QStringLiteral("Anzahl")},
                      {QStringLiteral("p"), QStringLiteral("Anteil in %")},
                      {QStringLiteral("gruppierung"), Gruppierbox->currentText()}});
    const int breiten[] = {100, 100, 200};
    for (int i = 0; i < 3; ++i)
        Grid->setSpaltenbreite(i, breiten[i]);
}

void TNutzerhistorienliste::Namenzeigen()
{
    // Tables, fields and records by the names the user knows, never by the
    // names and numbers the history stores; sorting still goes by the stored value.
    Listenmodell *modell = Grid->modell();
    // Captured by value in the lambdas below, which outlive this method.
    const QString tabelle = QStringLiteral("tabellenname"), feld = QStringLiteral("feldname");
    modell->setBerechnung(tabelle, {tabelle}, [tabelle](const Listenmodell::Zeilenwert &wert) {
        return Tabellentitel(wert(tabelle).toString());
    });
    // The title of a field depends on its table, so the calculation reads both columns. A blank
    // field name stays blank and is not looked up.
    modell->setBerechnung(feld, {tabelle, feld}, [tabelle, feld](const Listenmodell::Zeilenwert &wert) {
        const QString name = wert(feld).toString();
        return name.trimmed().isEmpty() ? QString() : Feldtitel(wert(tabelle).toString(), name);
    });
    modell->setBerechnung(kDatensatzzaehler, {tabelle, kDatensatzzaehler},
                          [this, tabelle](const Listenmodell::Zeilenwert &wert) {
                              // Finding a name can cost a query, and the same record often fills
                              // many rows, so each name is looked up once per view and kept. Table
                              // "Gruppen" with key 17 is stored as "gruppen/17"; the table is part
                              // of the key because another table can also have a record 17. A null
                              // or empty key gives an empty cell.
                              const QString name = wert(tabelle).toString();
                              const QVariant zaehler = wert(kDatensatzzaehler);
                              if (zaehler.isNull() || zaehler.toString().isEmpty())
                                  return QString();
                              const QString schluessel = name.toLower() + QLatin1Char('/') + zaehler.toString();
                              auto it = m_bezeichnungen.constFind(schluessel);
                              if (it == m_bezeichnungen.cend())
                                  it = m_bezeichnungen.insert(schluessel,
                                                              Datensatzbezeichnung(name, zaehler.toLongLong()));
                              return *it;
                          });
    // A grouped view by table or field names its groups the same way.
    modell->setFormatierer(QStringLiteral("gruppierung"), [this, tabelle, feld](const QVariant &wert) {
        // A grouped row carries just the group's value and no table name, so field names are
        // resolved against the window's Tabelle. Groups by other columns show their value as text.
        const QString gruppe = Feldtext(wert);
        if (groupby == tabelle)
            return Tabellentitel(gruppe);
        if (groupby == feld && !gruppe.trimmed().isEmpty())
            return Feldtitel(Tabelle, gruppe);
        return gruppe;
    });
}

void TNutzerhistorienliste::knoepfeSetzen()
{
    Abfrage *liste = datenbank->SQLNutzerhistorie;
    // The order of the tests matters: the query is not asked before Tabelle is set, and isEmpty
    // only once it is active.
    const bool zeilen = !Tabelle.isEmpty() && liste->active() && !liste->isEmpty();
    // A grouped row stands for several entries and has no key of its own, so deleting and Excel
    // need the plain view, while the chart needs the grouped one.
    const bool einzeln = zeilen && groupby.isEmpty();
    Loeschenbutton->setEnabled(einzeln);
    Excelbutton->setEnabled(einzeln);
    AdvToolBarPager1->setTabEnabled(2, einzeln);
    Grafikbutton->setEnabled(zeilen && !groupby.isEmpty());
}

void TNutzerhistorienliste::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    // Decided here and not in the constructor, because the opener sets keinDatum only after
    // construction.
    Zeitraumleiste->setVisible(!keinDatum);
    for (int i = 3; i < Grid->model()->columnCount(); ++i)
        Grid->resizeColumnToContents(i);
    Grid->setFocus();
}

void TNutzerhistorienliste::done(int ergebnis)
{
    // Accepting, rejecting and closing a QDialog all come through done, so the filter is dropped
    // whichever way the window is left.
    Filterstring.clear();
    QDialog::done(ergebnis);
}

bool TNutzerhistorienliste::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Home and End move the query to its first or last row. Returning true keeps the grid from
    // handling the key as well, even after a failed read. The error is caught here because an
    // exception must not pass through Qt's event handling. With an inactive query the key goes on
    // to the grid.
    if (objekt == Grid && ereignis->type() == QEvent::KeyPress) {
        Abfrage *liste = datenbank->SQLNutzerhistorie;
        const int taste = static_cast<QKeyEvent *>(ereignis)->key();
        if ((taste == Qt::Key_Home || taste == Qt::Key_End) && liste->active()) {
            try {
                taste == Qt::Key_Home ? liste->first() : liste->last();
            } catch (const Datenbankfehler &fehler) {
                Meldungen::fehler(QStringLiteral("Die Historie konnte nicht gelesen werden.\n") + fehler.text());
            }
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void TNutzerhistorienliste::loeschen()
{
    Abfrage *liste = datenbank->SQLNutzerhistorie;
    // Checks again what knoepfeSetzen already applies to the button, since value("zaehler") needs
    // a current row of the plain view.
    if (!groupby.isEmpty() || !liste->active() || liste->isEmpty())
        return;
    // Tabelle decides which write right is checked, the key which entry goes.
    if (Historieneintragloeschen(Tabelle, liste->value(QStringLiteral("zaehler")).toLongLong()))
        neuAnzeigen();
}

void TNutzerhistorienliste::angezeigteLoeschen()
{
    if (Angezeigtehistorieloeschen(Tabelle, ansicht()) > 0)
        neuAnzeigen();
}

void TNutzerhistorienliste::alleLoeschen()
{
    if (Gesamthistorieloeschen())
        neuAnzeigen();
}

void TNutzerhistorienliste::filtern()
{
    TSuchen dialog(this);
    try {
        // The table offers the history's columns in the grouped view too.
        dialog.Suchtabelle = datenbank->Nutzerhistorie->geoeffnet();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Historie konnte nicht gelesen werden.\n") + fehler.text());
        return;
    }
    dialog.nichtfiltern = true;
    Meldungen::zeigeModal(dialog);
    // Cancelling or an empty condition leaves a filter already set as it is; switching it off is
    // left to filterAus. A new condition replaces the old one and is not combined with it.
    if (dialog.abbruch || dialog.Filterstring.isEmpty())
        return;
    Filterstring = dialog.Filterstring;
    Filterdeaktivieren->setEnabled(true);
    Filterdeaktivieren->setChecked(true);
    Filteranzeige->setText(QStringLiteral("Filter aktiv"));
    neuAnzeigen();
}

void TNutzerhistorienliste::filterAus()
{
    // Must be empty before neuAnzeigen, which passes it to the query through sqlausfuehren.
    Filterstring.clear();
    Filterdeaktivieren->setChecked(false);
    Filterdeaktivieren->setEnabled(false);
    Filteranzeige->setText(QStringLiteral("Filter inaktiv"));
    neuAnzeigen();
}

void TNutzerhistorienliste::grafik()
{
    // The field c, used for the y values, exists only in the grouped result.
    if (groupby.isEmpty())
        return;
    Tchartdruck fenster(this);
    fenster.xvalue = QStringLiteral("Gruppierung");
    fenster.yvalue = QStringLiteral("c");
    fenster.titel = QStringLiteral("Gruppierung: ") + Gruppierbox->currentText();
    fenster.dbsource = datenbank->SQLNutzerhistorie;
    fenster.makechart();
    Meldungen::zeigeModal(fenster);
}

void Nutzerhistoriezeigen(const QString &tabelle, const QString &datensatz, const QString &tabelle2,
                          const QString &datensatz2, bool keinDatum, QWidget *oeffner)
{
    // Declared before the window, so that it is destroyed after it and the date format holds for
    // the window's whole life.
    Formatsicherung sicherung;
    Formate.kurzesDatum = QStringLiteral("dd.mm.yyyy");
    TNutzerhistorienliste fenster(oeffner);
    fenster.Datensatz = datensatz;
    fenster.Tabelle = tabelle;
    fenster.keinDatum = keinDatum;
    fenster.Datensatz2 = datensatz2;
    fenster.Tabelle2 = tabelle2;
    fenster.setWindowState(fenster.windowState() | Qt::WindowMaximized);
    // The first view: yesterday and today.
    const QDate heute = Heute();
    // Only sets the pickers, so the view is run separately below. Both get the same two days, so a
    // later neuAnzeigen, which reads the pickers, repeats this period.
    fenster.Zeitraumzeigen(heute.addDays(-1), heute);
    fenster.sqlausfuehren(heute.addDays(-1).startOfDay(), heute.startOfDay());
    Meldungen::zeigeModalStatt(fenster, oeffner);
}
