/*
 * Lets the user enter and edit visitor counts in a filtered list, one field at a time. The filters
 * and the sort choice go through Listelesen into the query SQLStatistikeingaben, and
 * Auswahlgeaendert copies its current row into the entry fields. An edited field is written at
 * once inside speichern, which turns a database error into a message. After a successful write
 * Nachaenderunganzeigen reads the list again, while a changed filter or sort order goes through
 * Eingabenanzeigen. Three flags steer this: m_laedt holds back reading while the dialog is built,
 * append holds back saving the count while an entry is added, and berechnen switches the visitor
 * total.
 */
#include "statistics/Statistikeingabe.h"

#include "common/Auswahlfelder.h"
#include "common/DatumundZeittools.h"
#include "common/Feldbindung.h"
#include "common/Formate.h"
#include "common/Meldungen.h"
#include "common/Uhr.h"
#include "controls/Datumsfeld.h"
#include "controls/Mschecklistboxen.h"
#include "controls/Ribbon.h"
#include "controls/TDruckvorschau.h"
#include "controls/Datumsuebernahme.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "controls/Zeitraumwahl.h"
#include "data/Datenbanken.h"
#include "data/Feldtitel.h"
#include "data/Listenaggregat.h"
#include "data/Neulesen.h"
#include "data/Tools.h"
#include "statistics/Statistikeingaberegeln.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The list's columns; each sorts by its field. A looked-up name is titled as
// the entry's column that holds its key (empty: the field is titled itself).
struct Listenspalte
{
    // Name of the field in the list query; the grid shows it, and sortieren gets it back when the
    // header is clicked.
    const char *feld;
    // Tested by its first character, so a column without a substitute title needs an empty string
    // here, not a null pointer.
    const char *titelfeld;
};
const Listenspalte kSpalten[] = {
    {"datum", ""},
    {"besucheranzahl", ""},
    {"name", "besucherzaehlpunkt"},
    {"name_1", "besucherkategorie"},
    {"herkunft_1", "herkunft"},
    {"angelegtam", ""},
    {"angelegtvon", ""},
};

// Fills a combo with the rows of a value table in key order (or by name), each item keeping its key.
QStringList Wertefuellen(QComboBox *box, const QString &anweisung)
{
    // Collects the keys in the order of the items, so that position i in the returned list belongs
    // to item i of the box. Listelesen and hinzufuegen look up the filter keys by that position.
    // The statement must therefore select the key first and the shown name second.
    QStringList schluessel;
    box->clear();
    QSqlQuery q = datenbank->Connection.ausfuehren(anweisung);
    while (q.next()) {
        box->addItem(q.value(1).toString(), q.value(0));
        schluessel << q.value(0).toString();
    }
    return schluessel;
}

// Leaves the box without a selection both for a null key and for a key that no item carries, since
// findData then gives -1. Null is tested first because toLongLong would turn it into 0 and so
// search for an entry with key 0.
void Schluesselwaehlen(QComboBox *box, const QVariant &schluessel)
{
    box->setCurrentIndex(schluessel.isNull() ? -1 : box->findData(schluessel.toLongLong()));
}

} // namespace

// Builds the window in a fixed order: widgets and field bindings first, then the contents of the
// boxes and the period, then the signal connections, and last the first reading of the list.
// Connecting after the filling keeps the initial values from being taken for user input.
TStatistikeingabe::TStatistikeingabe(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Statistikeingabe"));
    setWindowTitle(QStringLiteral("Statistikeingabe"));
    resize(1000, 680);
    // While this is set, Eingabenanzeigen returns at once, so no filter that is still being set up
    // can start a reading with half the conditions.
    m_laedt = true;

    // Ribbon: "Start" with the commands and the filters, "Drucken", "Administration".
    auto *ribbon = new QTabWidget(this);
    ribbon->setDocumentMode(true);
    Hinzufuegen = Ribbonknopf(QStringLiteral("&hinzufügen"), QStringLiteral("Hinzufuegen"), this);
    Tagloeschenknopf = Ribbonknopf(QStringLiteral("gewählten Tag löschen"), QStringLiteral("Tagloeschen"), this);
    Datensatzloeschen =
        Ribbonknopf(QStringLiteral("nur diesen Datensatz löschen"), QStringLiteral("Datensatzloeschen"), this);
    Excel = Ribbonknopf(QStringLiteral("Excel"), QStringLiteral("Excel"), this);
    Aktualisieren = Ribbonknopf(QStringLiteral("aktualisieren"), QStringLiteral("Aktualisieren"), this);
    Drucken = Ribbonknopf(QStringLiteral("&Drucken"), QStringLiteral("Drucken"), this);
    Seitenansicht = Ribbonknopf(QStringLiteral("&Seitenansicht"), QStringLiteral("Seitenansicht"), this);
    Neuberechnen = Ribbonknopf(QStringLiteral("KVT: Außengelände neu berechnen"), QStringLiteral("Neuberechnen"), this);

    auto *start = new QWidget(this);
    auto *startzeile = new QHBoxLayout(start);
    startzeile->addWidget(Ribbonseite({Hinzufuegen, Tagloeschenknopf, Datensatzloeschen, Excel, Aktualisieren}));
    auto *zeitraum = new QGroupBox(QStringLiteral("Zeitraum"), start);
    auto *zeitraumform = new QFormLayout(zeitraum);
    Zeitraumbox = new QComboBox(zeitraum);
    Zeitraumbox->setObjectName(QStringLiteral("Zeitraumbox"));
    VonEdit = new Datumsfeld(QStringLiteral("Zeitraum von"), zeitraum);
    VonEdit->setObjectName(QStringLiteral("VonEdit"));
    BisEdit = new Datumsfeld(QStringLiteral("Zeitraum bis"), zeitraum);
    BisEdit->setObjectName(QStringLiteral("BisEdit"));
    auto *vonLabel = new QLabel(QStringLiteral("von:"), zeitraum);
    auto *bisLabel = new QLabel(QStringLiteral("bis:"), zeitraum);
    zeitraumform->addRow(Zeitraumbox);
    zeitraumform->addRow(vonLabel, VonEdit);
    zeitraumform->addRow(bisLabel, BisEdit);
    startzeile->addWidget(zeitraum);
    auto *herkunft = new QGroupBox(QStringLiteral("Herkunft"), start);
    Herkunftcheckliste = new QListWidget(herkunft);
    Herkunftcheckliste->setObjectName(QStringLiteral("Herkunftcheckliste"));
    (new QVBoxLayout(herkunft))->addWidget(Herkunftcheckliste);
    startzeile->addWidget(herkunft);
    auto *weitere = new QGroupBox(QStringLiteral("weitere Filter"), start);
    auto *weitereform = new QFormLayout(weitere);
    Zaehlpunktfilter = new QCheckBox(QStringLiteral("Besucherzählpunkt:"), weitere);
    Zaehlpunktfilter->setObjectName(QStringLiteral("Zaehlpunktfilter"));
    Zaehlpunktfilterbox = new QComboBox(weitere);
    Zaehlpunktfilterbox->setObjectName(QStringLiteral("Zaehlpunktfilterbox"));
    Kategoriefilter = new QCheckBox(QStringLiteral("Besucherkategorie:"), weitere);
    Kategoriefilter->setObjectName(QStringLiteral("Kategoriefilter"));
    Kategoriefilterbox = new QComboBox(weitere);
    Kategoriefilterbox->setObjectName(QStringLiteral("Kategoriefilterbox"));
    // on two lines, so that the ribbon fits a laptop screen
    Alleanderen = new QCheckBox(
        QStringLiteral("Beim Ändern eines Datumeintrages auch\nalle anderen mit dem selben Datum ändern."), weitere);
    Alleanderen->setObjectName(QStringLiteral("Alleanderen"));
    weitereform->addRow(Zaehlpunktfilter, Zaehlpunktfilterbox);
    weitereform->addRow(Kategoriefilter, Kategoriefilterbox);
    weitereform->addRow(Alleanderen);
    // The category filter and, further down, the category field are built and filled but hidden.
    // As long as the hidden check box stays unticked, Listelesen passes an empty category key and
    // a new entry gets no category from here.
    Kategoriefilter->hide();
    Kategoriefilterbox->hide();
    startzeile->addWidget(weitere);
    ribbon->addTab(start, QStringLiteral("Start"));
    ribbon->addTab(Ribbonseite({Drucken, Seitenansicht}), QStringLiteral("Drucken"));
    ribbon->addTab(Ribbonseite({Neuberechnen}), QStringLiteral("Administration"));
    Schliessen = Ribboneckenaufbauen(ribbon, this, QStringLiteral("bildung")).schliessen;

    Grid = new TTMSDBBrixelGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setRowFirstColor(Qt::white);
    Grid->setRowSecondColor(QColor(0xDD, 0xDD, 0xDD));   // 14540253
    Grid->setPrintGitternetz(false);
    Grid->setPrintDruckdatum(true);

    // Page "Dateneingabe".
    auto *seiten = new QTabWidget(this);
    Dateneingabe = new QWidget(seiten);
    auto *form = new QFormLayout(Dateneingabe);
    Datumfeld = new Datumsfeld(QStringLiteral("Datum"), Dateneingabe);
    Datumfeld->setObjectName(QStringLiteral("Datumfeld"));
    Zeitbox = new QComboBox(Dateneingabe);
    Zeitbox->setObjectName(QStringLiteral("Zeitbox"));
    auto *datumzeile = new QHBoxLayout;
    datumzeile->addWidget(Datumfeld);
    datumzeile->addWidget(Zeitbox);
    form->addRow(QStringLiteral("Datum:"), datumzeile);
    Besucheranzahl = new QSpinBox(Dateneingabe);
    Besucheranzahl->setObjectName(QStringLiteral("Besucheranzahl"));
    Besucheranzahl->setRange(0, 9999999);
    form->addRow(QStringLiteral("Besucheranzahl:"), Besucheranzahl);
    Zaehlpunktbox = new QComboBox(Dateneingabe);
    Zaehlpunktbox->setObjectName(QStringLiteral("Zaehlpunktbox"));
    form->addRow(QStringLiteral("Zählpunkt:"), Zaehlpunktbox);
    Kategoriebox = new QComboBox(Dateneingabe);
    Kategoriebox->setObjectName(QStringLiteral("Kategoriebox"));
    auto *kategorielabel = new QLabel(QStringLiteral("Kategorie:"), Dateneingabe);
    form->addRow(kategorielabel, Kategoriebox);
    kategorielabel->hide();
    Kategoriebox->hide();
    Herkunftbox = new QComboBox(Dateneingabe);
    Herkunftbox->setObjectName(QStringLiteral("Herkunftbox"));
    form->addRow(QStringLiteral("Herkunft:"), Herkunftbox);
    Automatischhinweis = new QLabel(QStringLiteral("Dieser Wert wurde automatisch berechnet."), Dateneingabe);
    form->addRow(Automatischhinweis);
    seiten->addTab(Dateneingabe, QStringLiteral("Dateneingabe"));
    Tabelle *tabelle = datenbank->Statistikeingaben;
    Feldbinden(Datumfeld, tabelle, QStringLiteral("datum"));
    Feldbinden(Besucheranzahl, tabelle, QStringLiteral("besucheranzahl"));
    Feldbinden(Zaehlpunktbox, tabelle, QStringLiteral("besucherzaehlpunkt"), QStringLiteral("name"));
    Feldbinden(Kategoriebox, tabelle, QStringLiteral("besucherkategorie"), QStringLiteral("name"));
    Feldbinden(Herkunftbox, tabelle, QStringLiteral("herkunft"), QStringLiteral("herkunft"));

    auto *status = new QStatusBar(this);
    Anzahlanzeige = new QLabel(this);
    Besucheranzeige = new QLabel(this);
    status->addWidget(new QLabel(this));
    status->addWidget(new QLabel(this));
    status->addWidget(Anzahlanzeige);
    status->addWidget(Besucheranzeige);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ribbon);
    layout->addWidget(Grid, 1);
    layout->addWidget(seiten);
    layout->addWidget(status);

    // Opening.
    if (!tabelle->active())
        tabelle->open();
    // Must exist before the first reading: Listelesen takes the condition on the origins from
    // getsqlstring(), and hinzufuegen finds the key of a ticked row in Zaehlerstrlist.
    Herkunftchecklisthelper = std::make_unique<Tmschecklistbox>(
        Herkunftcheckliste, datenbank->Herkunft, datenbank->Herkunftzuordnung, QStringLiteral("herkunft"),
        QStringLiteral("benutzer"), QStringLiteral("herkunft"), true);
    const QString punkte = QStringLiteral("select zaehler, name from besucherzaehlpunkte order by zaehler");
    const QString kategorien = QStringLiteral("select zaehler, name from besucherkategorien order by zaehler");
    // Only the filter boxes need their key lists kept. The entry boxes filled below are read
    // through currentData, so their returned lists are dropped.
    Zaehlpuktelist = Wertefuellen(Zaehlpunktfilterbox, punkte);
    Kategorienlist = Wertefuellen(Kategoriefilterbox, kategorien);
    Wertefuellen(Zaehlpunktbox, punkte);
    Wertefuellen(Kategoriebox, kategorien);
    Wertefuellen(Herkunftbox, QStringLiteral("select zaehler, herkunft from herkunft order by herkunft, zaehler"));
    // The period has to be chosen and applied before the first reading, because Listelesen takes
    // its date limits from von() and bis().
    m_zeitraum = new Zeitraumwahl(Zeitraumbox, VonEdit, BisEdit, {vonLabel, bisLabel}, 0, this);
    Zeitraumbox->setCurrentIndex(Zeitraumbox->findText(QStringLiteral("aktueller Monat")));
    m_zeitraum->anwenden();
    for (QComboBox *b : {Zaehlpunktfilterbox, Kategoriefilterbox})
        b->setEnabled(false);
    Formate.kurzesDatum = QStringLiteral("dd.mm.yyyy");

    connect(m_zeitraum, &Zeitraumwahl::geaendert, this, &TStatistikeingabe::Eingabenanzeigen);
    connect(Herkunftcheckliste, &QListWidget::itemChanged, this, &TStatistikeingabe::Eingabenanzeigen);
    // Each filter is a check box with its own choice box: ticking enables the box and reads the
    // list again. The boxes report through activated, which Qt sends only for a choice by the
    // user, so setting an index in code reads nothing.
    for (auto [box, filter] : {std::pair{Zaehlpunktfilterbox, Zaehlpunktfilter}, std::pair{Kategoriefilterbox, Kategoriefilter}}) {
        connect(filter, &QCheckBox::toggled, this, [this, box, filter] {
            box->setEnabled(filter->isChecked());
            Eingabenanzeigen();
        });
        connect(box, &QComboBox::activated, this, &TStatistikeingabe::Eingabenanzeigen);
    }
    connect(Hinzufuegen, &QToolButton::clicked, this, &TStatistikeingabe::hinzufuegen);
    connect(Tagloeschenknopf, &QToolButton::clicked, this, &TStatistikeingabe::Tagloeschen);
    connect(Datensatzloeschen, &QToolButton::clicked, this, &TStatistikeingabe::Eintragloeschen);
    connect(Excel, &QToolButton::clicked, this, [this] { Grid->savetoXLSWITHDialog(); });
    // A click on a button need not take the focus from the count field, so a number still being
    // typed is stored here first; the reading that follows would otherwise overwrite it with the
    // stored one.
    connect(Aktualisieren, &QToolButton::clicked, this, [this] {
        if (Besucheranzahl->hasFocus())
            Anzahlverlassen();
        Eingabenanzeigen();
    });
    connect(Drucken, &QToolButton::clicked, this, [this] { Grid->drucken(false); });
    connect(Seitenansicht, &QToolButton::clicked, this, [this] { Grid->drucken(true); });
    connect(Neuberechnen, &QToolButton::clicked, this, &TStatistikeingabe::neuberechnen);
    connect(Schliessen, &QToolButton::clicked, this, [this] {
        // A count still being typed is stored first.
        if (Besucheranzahl->hasFocus())
            Anzahlverlassen();
        reject();
    });
    // The spin box has no signal of its own for losing the focus without regard to a change, so
    // eventFilter watches for it and has the count stored.
    Besucheranzahl->installEventFilter(this);
    // A time typed or chosen is taken when the box is left, also by a click
    // into the date field, so that click stores the day with the box's time.
    connect(new Datumsuebernahme(Datumfeld), &Datumsuebernahme::uebernommen, this, &TStatistikeingabe::Datumgeaendert);
    connect(new Datumsuebernahme(Zeitbox), &Datumsuebernahme::uebernommen, this, &TStatistikeingabe::Zeitgewaehlt);
    // An empty count stays empty when the field is only passed through.
    connect(Besucheranzahl, &QSpinBox::valueChanged, this, [this] { m_anzahlgetippt = true; });
    connect(Zaehlpunktbox, &QComboBox::activated, this,
            [this] { Feldgewaehlt(Zaehlpunktbox, QStringLiteral("besucherzaehlpunkt")); });
    connect(Herkunftbox, &QComboBox::activated, this, [this] { Feldgewaehlt(Herkunftbox, QStringLiteral("herkunft")); });
    Grid->horizontalHeader()->setSectionsClickable(true);
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TStatistikeingabe::sortieren);

    // From here on Eingabenanzeigen really reads. The first reading comes before the grid is given
    // the query.
    m_laedt = false;
    Eingabenanzeigen();
    Grid->setDatenmenge(datenbank->SQLStatistikeingaben);
    QList<Listenmodell::Listenspalte> spalten;
    // A looked-up name such as "name_1" takes the title of the key column "besucherkategorie"; for
    // "datum", with no substitute, an empty title is passed on.
    for (const Listenspalte &s : kSpalten)
        spalten.append({QString::fromLatin1(s.feld),
                        *s.titelfeld ? Feldtitel(QStringLiteral("statistikeingaben"), QString::fromLatin1(s.titelfeld))
                                     : QString()});
    Grid->setSpalten(spalten);
    // Connected only after the first reading and the grid setup, so the entry fields are brought
    // into line once by the direct call that follows.
    connect(datenbank->SQLStatistikeingaben, &Datenmenge::bewegt, this, &TStatistikeingabe::Auswahlgeaendert);
    Auswahlgeaendert();
}

// Defined here, where the class owned by Herkunftchecklisthelper is fully known, as its deletion
// requires.
TStatistikeingabe::~TStatistikeingabe() = default;

// Key of the list's current entry, or 0 when the list is closed or empty. The editing methods
// treat 0 as "no entry" and return without writing.
qint64 TStatistikeingabe::aktuellerZaehler() const
{
    Abfrage *liste = datenbank->SQLStatistikeingaben;
    return liste->active() && !liste->isEmpty() ? liste->value(QStringLiteral("zaehler")).toLongLong() : 0;
}

// Runs the list query with the current filters and sort order, then returns to the entry with the
// key `auf`, or for 0 to the one that was current before. It does not catch database errors
// itself.
void TStatistikeingabe::Listelesen(qint64 auf)
{
    Abfrage *liste = datenbank->SQLStatistikeingaben;
    // The current key has to be fetched before the query runs again, because afterwards the list
    // may stand on another row.
    const qint64 ziel = auf != 0 ? auf : aktuellerZaehler();
    // Gives the key at the box's position, or an empty string when the filter is unticked, nothing
    // is chosen or the position lies outside the list. With the third item chosen and the box
    // ticked, it returns element 2.
    auto schluessel = [](const QCheckBox *filter, const QComboBox *box, const QStringList &liste) {
        const int i = box->currentIndex();
        return filter->isChecked() && i >= 0 && i < liste.size() ? liste.at(i) : QString();
    };
    datenbank->SQLStatistikeingabenausfuehren(Herkunftchecklisthelper->getsqlstring(),
                                              QDateTime(m_zeitraum->von(), QTime(0, 0)),
                                              QDateTime(m_zeitraum->bis(), QTime(0, 0)),
                                              schluessel(Zaehlpunktfilter, Zaehlpunktfilterbox, Zaehlpuktelist),
                                              schluessel(Kategoriefilter, Kategoriefilterbox, Kategorienlist),
                                              sortierung, asc);
    // The search is skipped when the list already stands on the wanted entry. An entry that the
    // filters no longer let through is not found, and the result of the search is not evaluated.
    if (ziel != 0 && aktuellerZaehler() != ziel)
        liste->locate(QStringLiteral("zaehler"), ziel);
    // neuberechnen switches this off while it works; the display then keeps its previous total.
    if (berechnen) {
        const QVector<QVariant> summe = Listensummenlesen(*liste, {QStringLiteral("besucheranzahl")});
        Besucheranzeige->setText(QStringLiteral("Besucher: ") + summe.value(0).toString());
    }
}

// Reads the list again for changed filters, sorting or a refresh, staying on the current entry
// where possible. The entry fields are refreshed even after a reported error, so that they match
// whatever state the list is then in.
void TStatistikeingabe::Eingabenanzeigen()
{
    if (m_laedt)
        return;
    try {
        Listelesen(0);
    } catch (const Datenbankfehler &f) {
        Meldungen::fehler(f.text());
    }
    Auswahlgeaendert();
}

// Called after a write has succeeded. hinzufuegen passes the key of the new entry so that the list
// moves to it; the other callers stay on the current one.
void TStatistikeingabe::Nachaenderunganzeigen(qint64 auf)
{
    Nachabschlusslesen({datenbank->SQLStatistikeingaben}, [this, auf] { Listelesen(auf); });
    Auswahlgeaendert();
}

// Copies the current row into the entry fields and switches the controls that need a row. With no
// rows it only disables them and hides the note on calculated values; the fields keep their old
// contents.
void TStatistikeingabe::Auswahlgeaendert()
{
    Abfrage *liste = datenbank->SQLStatistikeingaben;
    const bool zeilen = liste->active() && !liste->isEmpty();
    Anzahlanzeige->setText(QStringLiteral("# %1").arg(liste->active() ? liste->recordCount() : 0));
    for (QWidget *w : std::initializer_list<QWidget *>{Dateneingabe, Tagloeschenknopf, Excel})
        w->setEnabled(zeilen);
    if (!zeilen) {
        Automatischhinweis->hide();
        return;
    }
    const QDateTime datum = Feldwert(liste->value(QStringLiteral("datum")), Feldart::DatumZeit).toDateTime();
    // Without the blockers, filling the fields would look like input: the valueChanged handler,
    // for one, would mark the count as typed.
    const QSignalBlocker a(Datumfeld), b(Besucheranzahl), c(Zaehlpunktbox), d(Herkunftbox);
    Datumfeld->setDate(datum.date());
    Uhrzeitauswahlfuellen(Zeitbox, false, datum);
    // A null count appears as 0 here. Anzahlverlassen tells the two apart by the stored value and
    // m_anzahlgetippt, which is therefore cleared for each newly shown row.
    Besucheranzahl->setValue(liste->value(QStringLiteral("besucheranzahl")).toInt());
    m_anzahlgetippt = false;
    Schluesselwaehlen(Zaehlpunktbox, liste->value(QStringLiteral("besucherzaehlpunkt")));
    Schluesselwaehlen(Herkunftbox, liste->value(QStringLiteral("herkunft")));
    // A non-zero "automberechnetvon" marks a calculated entry; null reads as 0 and counts as
    // entered by hand. Count and counting point of a calculated entry are locked, while date, time
    // and origin remain editable.
    const bool abgeleitet = liste->value(QStringLiteral("automberechnetvon")).toLongLong() != 0;
    Besucheranzahl->setEnabled(!abgeleitet);
    Zaehlpunktbox->setEnabled(!abgeleitet);
    Automatischhinweis->setVisible(abgeleitet);
}

// Runs one database step and reports whether it went through, so that callers go on only after
// success. The message separates a failed write from one whose outcome is unknown. Only
// Datenbankfehler is caught; any other exception passes on to the caller.
bool TStatistikeingabe::speichern(const std::function<void()> &aenderung)
{
    try {
        aenderung();
        return true;
    } catch (const Datenbankfehler &f) {
        Meldungen::fehler((f.ausgangOffen() ? QStringLiteral("Ob die Eingabe gespeichert wurde, ist nicht sicher.\n")
                                            : QStringLiteral("Die Eingabe konnte nicht gespeichert werden.\n"))
                          + f.text());
        return false;
    }
}

// Only watches: the event goes on to the base class, so the spin box still handles its own loss of
// focus.
bool TStatistikeingabe::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == Besucheranzahl && ereignis->type() == QEvent::FocusOut)
        Anzahlverlassen();
    return QDialog::eventFilter(objekt, ereignis);
}

// Stores the count if it differs from the stored one. It may run twice for one edit, from a button
// and then from the loss of focus; once the list has been read again the values agree and the
// second call ends early.
void TStatistikeingabe::Anzahlverlassen()
{
    const qint64 zaehler = aktuellerZaehler();
    if (append || zaehler == 0 || !Besucheranzahl->isEnabled())
        return;
    const QVariant bisher = datenbank->SQLStatistikeingaben->value(QStringLiteral("besucheranzahl"));
    // With 40 stored, leaving the field at 40 writes nothing and 45 is saved. With null stored the
    // field shows 0, so comparing numbers would not do; there the typed flag decides.
    if (bisher.isNull() ? !m_anzahlgetippt : bisher.toInt() == Besucheranzahl->value())
        return;
    automatischberechnen();
}

// Nothing is calculated in this method: it hands the field's value to Anzahlspeichern, together
// with the configured setting and the user's name, and shows the list again on success.
void TStatistikeingabe::automatischberechnen()
{
    const qint64 zaehler = aktuellerZaehler();
    if (zaehler == 0)
        return;
    if (speichern([&] {
            Anzahlspeichern(datenbank->Connection, zaehler, Besucheranzahl->value(),
                            Globalkonfig.StatieingabeGrundlageStandort, Globalkonfig.vollstaendigerbenutzername);
        }))
        Nachaenderunganzeigen();
}

// Adds an entry for today with the values of the filters, then moves the list to it and puts the
// cursor into the count field. It stops without writing when today lies outside the shown period,
// when there is no origin, or when the choice of origin is cancelled.
void TStatistikeingabe::hinzufuegen()
{
    // Moving the focus away makes eventFilter store a count still being typed for the old entry.
    // This has to happen before append is set, because Anzahlverlassen does nothing from then on.
    if (Besucheranzahl->hasFocus())
        Grid->setFocus();
    const QDateTime jetzt = Jetzt();
    // The end is taken as the midnight after the last day, so that the whole last day counts: with
    // a period up to 31 March, 18:30 on that day is still before 1 April 0:00.
    if (QDateTime(m_zeitraum->von(), QTime(0, 0)) > jetzt || jetzt > QDateTime(m_zeitraum->bis().addDays(1), QTime(0, 0))) {
        Meldungen::info(QStringLiteral("Der angezeigte Zeitraum (Filter) liegt nicht im Bereich des heutigen Tages (")
                        + Datumtext(jetzt.date()) + QStringLiteral(").\nBitte verändern Sie den Zeitraum."));
        return;
    }
    // The entry belongs to an origin the list shows, so that it is seen where
    // it was made: the one ticked, else one the user picks among those ticked
    // (or among all when none is).
    QList<int> zeilen;
    for (int i = 0; i < Herkunftcheckliste->count(); ++i)
        if (Herkunftcheckliste->item(i)->checkState() == Qt::Checked)
            zeilen << i;
    if (zeilen.isEmpty())
        for (int i = 0; i < Herkunftcheckliste->count(); ++i)
            zeilen << i;
    if (zeilen.isEmpty()) {
        Meldungen::info(QStringLiteral("Es ist keine Herkunft angelegt. Bitte legen Sie die Herkünfte zuerst in der "
                                       "Konfiguration an."));
        return;
    }
    // An index into zeilen, not a row of the checklist. With rows 1 and 4 ticked, answer 1 means
    // zeilen.at(1), which is row 4. A single candidate is taken without asking.
    int gewaehlt = 0;
    if (zeilen.size() > 1) {
        QStringList namen;
        for (const int zeile : std::as_const(zeilen))
            namen << Herkunftcheckliste->item(zeile)->text();
        gewaehlt = Meldungen::auswahl(QStringLiteral("Für welche Herkunft soll der Eintrag angelegt werden?"),
                                      namen << QStringLiteral("Abbrechen"));
        // "Abbrechen" is appended after the names, so its index equals zeilen.size() and falls
        // under this test, as does a negative answer.
        if (gewaehlt < 0 || gewaehlt >= zeilen.size())
            return;
    }
    const QString herkunft = Herkunftcheckliste->item(zeilen.at(gewaehlt))->text();
    Neuereintrag e;
    e.herkunft = Herkunftchecklisthelper->Zaehlerstrlist.value(zeilen.at(gewaehlt)).toLongLong();
    // The counting point and category of the filters, so that the filtered list shows the entry.
    if (Zaehlpunktfilter->isChecked() && Zaehlpunktfilterbox->currentIndex() >= 0)
        e.zaehlpunkt = Zaehlpuktelist.value(Zaehlpunktfilterbox->currentIndex()).toLongLong();
    if (Kategoriefilter->isChecked() && Kategoriefilterbox->currentIndex() >= 0)
        e.kategorie = Kategorienlist.value(Kategoriefilterbox->currentIndex()).toLongLong();
    // Today at the current quarter hour, as the time choice offers it.
    const QTime zeit = jetzt.time();
    // The integer division drops the minutes past the quarter: at 10:44, 44 / 15 is 2 and 2 * 15
    // gives 10:30.
    e.datum = QDateTime(jetzt.date(), QTime(zeit.hour(), zeit.minute() / 15 * 15));
    e.angelegtam = jetzt;
    e.angelegtvon = Globalkonfig.vollstaendigerbenutzername;
    // Until the new entry is shown and has the focus, a loss of focus must not save the count
    // field, whose content could still belong to the previous entry.
    append = true;
    qint64 neu = 0;
    // The counting point is looked up by the name of the origin only if the filter supplied none.
    // The lookup sits inside the same step, so that its database errors are reported too.
    if (speichern([&] {
            if (!e.zaehlpunkt)
                e.zaehlpunkt = Standortzaehlpunkt(datenbank->Connection, herkunft);
            neu = Eintraganlegen(datenbank->Connection, e);
        })) {
        Nachaenderunganzeigen(neu);
        Grid->scrollTo(Grid->currentIndex());
        Besucheranzahl->setFocus();
    }
    append = false;
}

// Moves the current entry to the day in the date field, and with Alleanderen ticked passes on that
// the others of its date are to follow. Only the day is handed over, not the time box.
void TStatistikeingabe::Datumgeaendert()
{
    const qint64 zaehler = aktuellerZaehler();
    if (zaehler == 0)
        return;
    const QDate tag = Datumfeld->date();
    const QDate bisher = Feldwert(datenbank->SQLStatistikeingaben->value(QStringLiteral("datum")), Feldart::DatumZeit)
                             .toDateTime()
                             .date();
    if (tag == bisher)
        return;
    // Both limits belong to the period. A day outside it would take the entry out of the shown
    // list, so the old date is put back, with signals blocked to keep this from counting as a new
    // input.
    if (tag < m_zeitraum->von() || tag > m_zeitraum->bis()) {
        Meldungen::info(QStringLiteral("Das angegebene Datum (") + Datumtext(tag)
                        + QStringLiteral(") liegt nicht innerhalb des angezeigten Zeitraumes (Filter).\nBitte verändern "
                                         "Sie das Datum."));
        const QSignalBlocker still(Datumfeld);
        Datumfeld->setDate(bisher);
        return;
    }
    if (speichern([&] { Datumverschieben(datenbank->Connection, zaehler, tag, Alleanderen->isChecked()); }))
        Nachaenderunganzeigen();
}

// Joins the chosen time with the day in the date field and stores both as "datum". A time that
// cannot be read as valid is not saved. Alleanderen has no effect here: only the current entry is
// written.
void TStatistikeingabe::Zeitgewaehlt()
{
    const qint64 zaehler = aktuellerZaehler();
    const QDateTime zeit = Uhrzeitauswahllesen(Zeitbox, Datumfeld->date());
    if (zaehler == 0 || !zeit.isValid())
        return;
    if (speichern([&] { Eintragsfeldspeichern(datenbank->Connection, zaehler, QStringLiteral("datum"), zeit); }))
        Nachaenderunganzeigen();
}

// Stores the key held by the chosen item, not its text, in the given column; `spalte` must
// therefore be a column name of the entries. A box without a selection writes nothing.
void TStatistikeingabe::Feldgewaehlt(QComboBox *box, const QString &spalte)
{
    const qint64 zaehler = aktuellerZaehler();
    if (zaehler == 0 || box->currentIndex() < 0)
        return;
    if (speichern([&] { Eintragsfeldspeichern(datenbank->Connection, zaehler, spalte, box->currentData()); }))
        Nachaenderunganzeigen();
}

// Deletes the entries of the day of the current entry after asking. The day is passed on through
// the key of that entry, both for counting and for deleting.
void TStatistikeingabe::Tagloeschen()
{
    const qint64 zaehler = aktuellerZaehler();
    if (zaehler == 0)
        return;
    int betroffen = 0;
    // The count goes into the question, so a failed count ends the deletion before the user is
    // asked.
    if (!speichern([&] { betroffen = Tageseintraegezaehlen(datenbank->Connection, zaehler); }))
        return;
    const QDate tag =
        Feldwert(datenbank->SQLStatistikeingaben->value(QStringLiteral("datum")), Feldart::DatumZeit).toDateTime().date();
    if (!Meldungen::frage(QStringLiteral("Sollen die Datensätze vom ") + Datumtext(tag)
                          + QStringLiteral(" wirklich gelöscht werden?\nBetroffen: %1 Datensätze.").arg(betroffen)))
        return;
    // The leading colons call the free function; without them the name would mean this method,
    // which hides it. The entry that was current is gone afterwards, so the list is set to its
    // first row.
    if (speichern([&] { ::Tagloeschen(datenbank->Connection, zaehler); })) {
        Nachaenderunganzeigen();
        if (datenbank->SQLStatistikeingaben->active())
            datenbank->SQLStatistikeingaben->first();
    }
}

// The key is tested before the question, so that nothing is asked when no entry is current.
void TStatistikeingabe::Eintragloeschen()
{
    const qint64 zaehler = aktuellerZaehler();
    if (zaehler == 0 || !Meldungen::frage(QStringLiteral("Sollen der gewählte Datensatz wirklich gelöscht werden?")))
        return;
    if (speichern([&] { ::Eintragloeschen(datenbank->Connection, zaehler); }))
        Nachaenderunganzeigen();
}

// Recalculates on the basis of the keys in the current list query, so the filters limit what is
// handed over. Without a counting point kAussengelaende nothing happens.
void TStatistikeingabe::neuberechnen()
{
    Verbindung &v = datenbank->Connection;
    if (!Zaehlpunktsuchen(v, kAussengelaende))
        return;
    Sanduhr sanduhr;
    // Keeps Listelesen from summing while the recalculation runs. It must be set again before the
    // final reading below, or the shown total would stay at its old value.
    berechnen = false;
    const bool gespeichert = speichern([&] {
        Aussengelaendeneuberechnen(v, Listenschluessel(v, datenbank->SQLStatistikeingaben->listenabfrage()),
                                   Globalkonfig.StatieingabeGrundlageStandort, Globalkonfig.vollstaendigerbenutzername);
    });
    berechnen = true;
    // The list is read again in either case, so that it shows the stored state after a failure as
    // well.
    if (gespeichert)
        Nachaenderunganzeigen();
    else
        Eingabenanzeigen();
}

// Clicking the column already sorted by reverses the direction; another column takes over the
// direction in force. From "datum" ascending, a second click on it gives descending, and a click
// on "name" then sorts by name, also descending. A column without a field is ignored.
void TStatistikeingabe::sortieren(int spalte)
{
    const QString feld = Grid->spaltenfeld(spalte);
    if (feld.isEmpty())
        return;
    if (feld.compare(sortierung, Qt::CaseInsensitive) == 0)
        asc = !asc;
    else
        sortierung = feld;
    Eingabenanzeigen();
}
