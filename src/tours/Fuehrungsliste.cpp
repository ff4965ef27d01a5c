/*
 * Shows the tours of a period in a window with ribbon, filter row and status bar, and starts the
 * commands that work on them. Changes to the filters end in aktualisieren, which turns the dates
 * into a period and calls fuehrungenanzeigen; that reads the controls and has the data module fill
 * SQLFuehrungen for the plain grid. No query runs until sqlausfuehren is set, which
 * Fuehrungslisteoeffnen does after the window is built and prepared. Commands that change tours
 * note it in Datengeaendert, query again and return to a row by its key. Moves of the list's
 * cursor reach datenGeaendert, which renews the status text and the buttons.
 */
#include "tours/Fuehrungsliste.h"
#include "addresses/Gruppenliste2.h"
#include "resources/Guideauswahl.h"
#include "resources/Guidezuordnung.h"

#include "common/Auswahlfelder.h"
#include "common/DatumundZeittools.h"
#include "common/Farben.h"
#include "common/Formate.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "common/formsave.h"
#include "controls/Brixelgitter.h"
#include "controls/Datumsfeld.h"
#include "controls/Datumsuebernahme.h"
#include "controls/Filterauswahl.h"
#include "controls/Fuehrungssuchen.h"
#include "controls/Listenstatusleiste.h"
#include "controls/Ribbon.h"
#include "controls/Ribbongruppe.h"
#include "controls/Suche.h"
#include "controls/TDruckvorschau.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Feldtitel.h"
#include "data/Listenmodell.h"
#include "output/Druckformulare.h"
#include "output/Vorlagenmenues.h"
#include "statistics/Chartdruck.h"
#include "statistics/Statistikeingabe.h"
#include "statistics/Statistikmatrix.h"
#include "tours/Fuehrungsgruppe.h"
#include "tours/Fuehrungskopien.h"
#include "tours/Fuehrungstools.h"
#include "tours/Guidemails.h"
#include "tours/Fuehrungsverwaltung.h"
#include "tours/Massenoperationen.h"
#include "tours/Rechnungslauf.h"
#include "tours/TPlanung.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Both live outside the window, so they outlast it; the constructor therefore resets them, and a
// stored view may then replace the sorting.
QString Fuehrungslistensortierung = kFuehrungslistenstandardsortierung;
QString Fuehrungslistensuchtext;

namespace {
const QString kZaehler = QStringLiteral("zaehler");
// Stands for an empty date. The date fields have it as their minimum and show a blank for it;
// aktualisieren and Matrixoeffnen turn it into an invalid time, which means no limit.
const QDate kLeeresDatum(1899, 12, 30);

// The columns of the list: field, header, width (0 hidden).
struct Listenspalte
{
    // Field names are read as Latin-1, the titles as UTF-8, since only the titles contain umlauts.
    const char *feld;
    // A column with an empty title also stays out of Fuehrungsspaltentitel, so the search dialog
    // gets no title for it.
    const char *titel;
    int breite;
};
// The position in this table is the column number in the grid, and the widths are set by that
// number.
const Listenspalte kSpalten[] = {
    {"bestaetigt", "be", 20}, {"storno", "St", 20}, {"absage", "Ab", 20}, {"nichterschienen", "ni", 20},
    {"von", "Termin", 113}, {"Angelegtam", "Anfrage vom", 109}, {"teilnehmerzahl", "#", 31},
    {"fuehrungenansprechpartner", "Ansprechpartner am Tag der F.", 163},
    {"Gruppenbeschreibung", "Gruppenname", 165}, {"gebuchtvon", "gebucht von", 140},
    {"GebuchteGuidesSpalte", "Guide(s)", 100}, {"LetzteGuideAnfrage", "Guideanfrage", 128},
    {"AbsageGuides", "Guideabsagen", 122}, {"thema", "Thema", 164}, {"zahlungsart", "Zahlungsart", 94},
    {"preis", "EP", 64}, {"buchungsnr", "Buchungsnr.", 64}, {"sprache", "Sprache", 100},
    {"Angebotsname", "Angebot", 165}, {"Altersstrukturname", "Altersstruktur", 90},
    {"guiderechnungerhaltenspalte", "Rechnung erhalten", 64}, {"gesamtpreisspalte", "Gesamtpreis", 64},
    {"Ort", "Ort", 0}, {"Strasse", "Straße", 0}, {"Telefon", "Telefon priv.", 0}, {"treffpunkt", "Treffpunkt", 0},
    {"Subthematitel", "Subthema", 0}, {"exportiert", "Rechnung erstellt am", 0}, {"Handy", "", 0}, {"Fax", "", 0},
    {"bezahlt", "", 0}, {"zaehler", "", 0}, {"bis", "", 0}, {"zahlungsdatum", "", 0}, {"gruppennr", "", 0},
    {"ermaessigt", "", 0}, {"guidenr", "", 0}, {"bemerkungen", "", 0}, {"AngelegtvonNutzernr", "", 0},
    {"Letzteaenderung", "", 0}, {"themennr", "", 0}, {"anreise", "", 0}, {"ankunft", "", 0},
    {"raumbelegungszaehler", "", 0}, {"AnsprechpartnerNr", "", 0}, {"bemerkungen2", "", 0}, {"Plz", "", 0},
    {"Land", "", 0}, {"Email", "", 0}, {"Homepage", "", 0}, {"Sprache_1", "", 0}, {"Anreise_1", "", 0},
    {"Zahlungsart_1", "", 0}, {"Bemerkungen_1", "", 0}, {"AngelegtvonNutzernr_1", "", 0}, {"Angelegtam_1", "", 0},
    {"Letzteaenderung_1", "", 0}, {"Gruppennr_1", "", 0}, {"Telefongeschaeftlich", "", 0}, {"Typ", "", 0},
    {"Anrede", "", 0}, {"Vorname", "", 0}, {"Position", "", 0}, {"Abteilung", "", 0}, {"Infosvershcicken", "", 0},
    {"Email2", "", 0}, {"Email3", "", 0}, {"Ansprechpartnervon", "", 0}, {"Institution", "", 0},
    {"Aufmerksamdurch", "", 0}, {"Datennichtweiterverarbeit", "", 0}, {"Letzteaenderungvon", "", 0},
    {"Kategorie", "", 0}, {"gruppenzaehler", "", 0}, {"guidevorname", "", 0}, {"guideanrede", "", 0},
    {"farbe", "", 0}, {"reserviertbis", "", 0}, {"gesplittetvon", "", 0}};

QString Spaltenhinweis(const QString &feld)
{
    // The keys are in small letters because the field is lowered before the lookup. A field
    // without an entry gives an empty text.
    static const QHash<QString, QString> hinweise{
        {QStringLiteral("bestaetigt"), QStringLiteral("Führung wurde bestätigt")},
        {QStringLiteral("storno"), QStringLiteral("Führung wurde storniert")},
        {QStringLiteral("absage"), QStringLiteral("Führung wurde abgesagt")},
        {QStringLiteral("nichterschienen"), QStringLiteral("Gruppe ist nicht erschienen")},
        {QStringLiteral("ansprechpartner"), QStringLiteral("Ansprechpartner am Tag der Führung")},
        {QStringLiteral("name"), QStringLiteral("gebucht von / Name der Institution")}};
    return hinweise.value(feld.toLower());
}

// Long texts neither sort nor group the list.
bool langerText(const QString &feld)
{
    // Decided from the schema of the two tables the list's own columns mostly come from. A field
    // found in neither, such as a calculated column, counts as short.
    Verbindung &v = datenbank->Connection;
    for (const char *t : {"fuehrungen", "gruppen"}) {
        const Tabellenschema *s = v.tabellenschema(QString::fromLatin1(t));
        const int i = s ? s->index(feld) : -1;
        if (i >= 0 && s->spalten.at(i).art == Feldart::Memo)
            return true;
    }
    return false;
}

QCheckBox *haken(const QString &text, const QString &name, QWidget *eltern)
{
    auto *k = new QCheckBox(text, eltern);
    k->setObjectName(name);
    return k;
}

QComboBox *liste(const QString &name, QWidget *eltern)
{
    auto *b = new QComboBox(eltern);
    b->setObjectName(name);
    return b;
}

// A box of the filter row that lists names from the data.
QComboBox *namensliste(const QString &name, QWidget *eltern)
{
    auto *b = new Filterauswahl(eltern);
    b->setObjectName(name);
    return b;
}

// Fills a box with the values of a table's column, in the column's order.
void ausTabelle(QComboBox *box, Tabelle *tabelle, const QString &feld)
{
    // Cancels the table's range and leaves it sorted by the field, standing at its end; a caller
    // that needs a position has to seek again.
    box->clear();
    if (!tabelle->active())
        tabelle->open();
    tabelle->cancelRange();
    tabelle->setIndexFieldNames(feld);
    // Has to be matched by the enableControls after the loop, otherwise views on this table would
    // stay switched off.
    tabelle->disableControls();
    for (tabelle->first(); !tabelle->eof(); tabelle->next()) {
        const QString text = tabelle->fieldByName(feld).asString();
        if (!text.isEmpty())
            box->addItem(text);
    }
    tabelle->enableControls();
    // A combo box selects its first entry when it is filled; without this a filter value would be
    // chosen that nobody picked.
    box->setCurrentIndex(-1);
}

QString guideeintrag(Tabelle *guides)
{
    const QString name = guides->value(QStringLiteral("name")).toString();
    const QString vorname = guides->value(QStringLiteral("vorname")).toString();
    return vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname;
}
} // namespace

// Builds the controls first, then fills them, then applies rights and the stored view. The order
// counts: the handlers connected on the way use members that are created later, which works
// because they run only on user action or after the window is complete.
TFuehrungsliste::TFuehrungsliste(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Fuehrungsliste"));
    setWindowTitle(QStringLiteral("Angebotsliste"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(1400, 850);
    // Lives until the constructor ends, so it covers the filling of the boxes too.
    Sanduhr sanduhr;

    ribbonAufbauen();
    QWidget *filter = filterleiste();
    gitterAufbauen();

    auto *statuszeile = new QStatusBar(this);
    statuszeile->setSizeGripEnabled(false);
    statuszeile->installEventFilter(this);
    // The fields are addressed by number elsewhere: 0 clock, 1 row and count, 2 typed search text,
    // 3 filter state, 4 participants, 5 prices, 6 who created and changed the tour.
    for (const int breite : {110, 60, 50, 70, 80, 80, 50}) {
        auto *feld = new QLabel(this);
        feld->setMinimumWidth(breite);
        // The width 50 occurs twice; the size check picks the seventh field, which then takes the
        // remaining space for the long text about creation and change.
        statuszeile->addWidget(feld, breite == 50 && Statusfelder.size() == 6 ? 1 : 0);
        Statusfelder << feld;
    }
    Statusfelder.at(3)->setText(QStringLiteral("Filter inaktiv"));

    auto *fuehrungen = new QGroupBox(QStringLiteral("Führungen"), this);
    auto *gitter = new QVBoxLayout(fuehrungen);
    gitter->setContentsMargins(2, 2, 2, 2);
    // Both grids share the place. One of them is hidden at a time: Grid2 here at the start, and
    // Gruppierungumschalten swaps them.
    gitter->addWidget(Grid);
    gitter->addWidget(Grid2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(AdvToolBarPager1);
    layout->addWidget(filter);
    layout->addWidget(fuehrungen, 1);
    layout->addWidget(statuszeile);

    vorhandeneBuchungmenu = new QMenu(this);
    vorhandeneBuchungmenu->setObjectName(QStringLiteral("vorhandeneBuchungmenu"));
    connect(vorhandeneBuchungmenu->addAction(QStringLiteral("öffnen")), &QAction::triggered, this,
            &TFuehrungsliste::oeffnemaske);
    vorhandeneBuchungmenu->addSeparator();
    connect(vorhandeneBuchungmenu->addAction(QStringLiteral("löschen")), &QAction::triggered, this,
            [this] { loeschen(true); });
    connect(vorhandeneBuchungmenu->addAction(QStringLiteral("splitten")), &QAction::triggered, this,
            &TFuehrungsliste::splitten);
    connect(vorhandeneBuchungmenu->addAction(QStringLiteral("&kopieren")), &QAction::triggered, this,
            &TFuehrungsliste::kopieren);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFuehrungsliste::Timer1Timer);

    // Creation, in its order.
    gruppennrfilter = -1;
    Druckformularmenuefuellen(QStringLiteral("Fuehrungen"));
    Zeitraumfeld->setCurrentIndex(0);
    ToolButton12->setVisible(Globalkonfig.Benutzerfuehrungslisteanstattplanungoeffnen);
    datenbank->SQLFuehrungen->setAnzeigeformat(QStringLiteral("bis"), Globalkonfig.FuehrungbisnuralsUhrzeitanzeigen
                                                                              ? QStringLiteral("hh:mm")
                                                                              : QStringLiteral("dd.mm.yyyy, hh:mm"));
    Eingaben->setEnabled(Globalkonfig.Benutzerstatistikeingabeoeffnen);
    Formate.kurzesDatum = QStringLiteral("dd.mm.yyyy");
    Formate.langesDatum = QStringLiteral("dd.mm.yyyy");
    Zeitformatesetzen(QStringLiteral("hh.mm.ss"));
    Grid2->hide();
    Ausgaben->setEnabled(false);
    Datengeaendert = false;
    deletebutton->setEnabled(Schreibrecht(Modul::Fuehrungen));
    Wordvorlagenmenuefuellen();
    Excelvorlagenmenuefuellen();
    Fuehrungslistensuchtext.clear();
    Fuehrungslistensortierung = kFuehrungslistenstandardsortierung;
    enableguidebox(false);
    enablethemabox(false);
    // The four helpers must exist before the first query, because fuehrungenanzeigen asks two of
    // them for their conditions without a check and laenderbedingung the other two. They work on
    // the list widgets built earlier.
    Herkunftchecklisthelper = std::make_unique<Tmschecklistbox>(
        Herkunftchecklistbox, datenbank->Herkunft, datenbank->Herkunftzuordnung, QStringLiteral("herkunft"),
        QStringLiteral("benutzer"), QStringLiteral("Herkunft"), true);
    Angebotechecklisthelper = std::make_unique<Tmschecklistbox>(Angebotechecklistbox, datenbank->Angebote,
                                                                datenbank->GuideAngebote, QStringLiteral("name"),
                                                                QString(), QStringLiteral("name"), false);
    Bundeslandchecklisthelper = std::make_unique<Tmschecklistbox>(
        BundesLandCheckListBox, datenbank->bundeslaender, nullptr, QStringLiteral("bundesland"), QString(),
        QStringLiteral("bundesland"), false, QString(), true);
    Staatchecklisthelper = std::make_unique<Tmschecklistbox>(StaatCheckListBox, datenbank->Laender, nullptr,
                                                             QStringLiteral("land"), QString(), QStringLiteral("land"),
                                                             false, QString(), true);
    guideboxFuellen();
    themenboxFuellen();
    listenFuellen();
    Zeitraumauswahlfuellen(Zeitraum);
    Zeitraum->setCurrentIndex(Voreingestellterzeitraum(Globalkonfig.anzeigezeitraum));
    rechteSetzen();
    // Loaded into a local copy, so a failed load leaves the standard sorting in place.
    QString sortierung = Fuehrungslistensortierung;
    // Without a stored view the dates still have to be calculated from the period chosen above.
    // The refresh at the end of that calculation has no effect as long as sqlausfuehren is not
    // set.
    if (Formularzustandladen(this, sortierung, QStringLiteral("Fuehrungsliste")))
        Fuehrungslistensortierung = sortierung;
    else
        zeitraumberechnen();
    // For one installation the cancelled tours are shown at opening even when the stored view had
    // the tick off.
    if (Einrichtunglesen() == u"Tessenau")
        CheckBox7->setChecked(true);
    // From here on a change in a check list or a date field refreshes the list; during filling and
    // loading these signals are ignored.
    m_laedt = false;
    berechnesummeninstausleiste();
    Timer1->start();
}

TFuehrungsliste::~TFuehrungsliste()
{
    // The query belongs to the data module and outlives the window. Qt would cut the connection
    // only in the base destructor, when the members that datenGeaendert uses are already gone.
    disconnect(datenbank->SQLFuehrungen, nullptr, this, nullptr);
}

// Creates the pages from left to right and connects the buttons at the end. The handlers reach
// Grid through the window, since the grid is created only after this method returns.
void TFuehrungsliste::ribbonAufbauen()
{
    AdvToolBarPager1 = new QTabWidget(this);
    AdvToolBarPager1->setObjectName(QStringLiteral("AdvToolBarPager1"));
    AdvToolBarPager1->setDocumentMode(true);
    popupbutton = Ribbonknopf(QStringLiteral("Word"), QStringLiteral("popupbutton"), this);
    pdfpopupbutton = Ribbonknopf(QStringLiteral("PDF"), QStringLiteral("pdfpopupbutton"), this);
    ExcelPopupbutton = Ribbonknopf(QStringLiteral("Excel"), QStringLiteral("ExcelPopupbutton"), this);
    SplittButton = Ribbonknopf(QStringLiteral("&splitten"), QStringLiteral("SplittButton"), this,
                               QStringLiteral("Gewähltes Angebot aufsplitten."));
    ToolButton2 = Ribbonknopf(QStringLiteral("bearbeiten"), QStringLiteral("ToolButton2"), this,
                              QStringLiteral("Das gewählte Angebot bearbeiten."));
    deletebutton = Ribbonknopf(QStringLiteral("&löschen"), QStringLiteral("deletebutton"), this,
                               QStringLiteral("Das gewählte Angebot löschen."));
    ToolButton14 = Ribbonknopf(QStringLiteral("&hinzufügen"), QStringLiteral("ToolButton14"), this,
                               QStringLiteral("Eine neues Angebot anlegen."));
    ToolButton8 = Ribbonknopf(QStringLiteral("suchen"), QStringLiteral("ToolButton8"), this,
                              QStringLiteral("Angebote suchen."));
    ToolButton13 = Ribbonknopf(QStringLiteral("importieren"), QStringLiteral("ToolButton13"), this,
                               QStringLiteral("Webdatenimport manuell starten."));
    ToolButton12 = Ribbonknopf(QStringLiteral("Kalender"), QStringLiteral("ToolButton12"), this,
                               QStringLiteral("Angebotsplanung"));
    Dienstplanpersonalisiert = Ribbonknopf(QStringLiteral("personalisierter Dienstplan"), QStringLiteral("Dienstplanpersonalisiert"), this);
    Guideanfrage = Ribbonknopf(QStringLiteral("Guideanfrage"), QStringLiteral("Guideanfrage"), this);
    Dienstplan = Ribbonknopf(QStringLiteral("Dienstplan"), QStringLiteral("Dienstplan"), this,
                             QStringLiteral("Alle gebuchten Guides in einer Mail anschreiben."));
    Guidezuordnung = Ribbonknopf(QStringLiteral("Guidezuordnung"), QStringLiteral("Guidezuordnung"), this);
    Button1 = Ribbonknopf(QStringLiteral("mir zuordnen"), QStringLiteral("Button1"), this,
                          QStringLiteral("Gewähltes Angebot mir zuordnen."));
    Gruppenliste = Ribbonknopf(QStringLiteral("Liste"), QStringLiteral("Gruppenliste"), this);
    AdvToolBarPager1->addTab(Ribbonseite({popupbutton, pdfpopupbutton, ExcelPopupbutton, SplittButton, ToolButton2,
                                          deletebutton, ToolButton14, ToolButton8, ToolButton13, ToolButton12,
                                          Dienstplanpersonalisiert, Guideanfrage, Dienstplan, Guidezuordnung, Button1,
                                          Gruppenliste}),
                             QStringLiteral("Start"));

    // Each list's "Drucken" and "Seitenansicht" stand one below the other in a group that names the list.
    QList<QToolButton *> drucken;
    QList<QWidget *> druckgruppen;
    const QStringList listen{QStringLiteral("Übersichtsliste"), QStringLiteral("Bildschirmliste"),
                             QStringLiteral("Detailliste"), QStringLiteral("Begleitungsliste"),
                             QStringLiteral("Kassenliste"), QStringLiteral("Tagesliste")};
    // Adds two buttons per list, print and then preview, so list i has the numbers 2i and 2i+1.
    for (const QString &l : listen) {
        auto *d = Ribbonknopf(QStringLiteral("&Drucken"), l + QStringLiteral("Drucken"), this, l);
        auto *s = Ribbonknopf(QStringLiteral("&Seitenansicht"), l + QStringLiteral("Seitenansicht"), this, l);
        drucken << d << s;
        druckgruppen << Ribbongruppe(l, {d, s}, this, Qt::Vertical);
    }
    // The order is relied on elsewhere: rechteSetzen switches off 2 and 3, the screen list, and
    // Gruppierungumschalten handles 0 to 5, the first three lists.
    Druckknoepfe = drucken;
    frjedenGuideeinzelneListedrucken1 = haken(QStringLiteral("für jeden Guide einzelne Liste drucken"),
                                              QStringLiteral("frjedenGuideeinzelneListedrucken1"), this);
    AdvToolBarPager1->addTab(Ribbongruppenseite(druckgruppen << frjedenGuideeinzelneListedrucken1),
                             QStringLiteral("Drucken"));

    // The position is the button's number in the connections below and in its object name; a new
    // entry in the middle would attach the commands to the wrong buttons.
    const QStringList admin{QStringLiteral("löschen (!)"), QStringLiteral("Spalten aktualisieren"),
                            QStringLiteral("stornieren"), QStringLiteral("Land der Gruppe auf Deutschland setzen "),
                            QStringLiteral("der gewählten zu einer neuen Gruppe verschieben"),
                            QStringLiteral("E-Mail in die Zwischenablage")};
    for (int i = 0; i < admin.size(); ++i)
        Administrationsknoepfe << Ribbonknopf(admin.at(i), QStringLiteral("Administration%1").arg(i), this);
    Administrationsseite = Ribbonseite(Administrationsknoepfe);
    Administrationsseite->setObjectName(QStringLiteral("Tools1"));
    AdvToolBarPager1->addTab(Administrationsseite, QStringLiteral("Administration"));

    Ansichtspeichern = Ribbonknopf(QStringLiteral("speichern"), QStringLiteral("Ansichtspeichern"), this);
    Ansichtzuruecksetzen = Ribbonknopf(QStringLiteral("zurücksetzen"), QStringLiteral("Ansichtzuruecksetzen"), this);
    Ansichtladen = Ribbonknopf(QStringLiteral("laden"), QStringLiteral("Ansichtladen"), this);
    Anpassen = Ribbonknopf(QStringLiteral("anpassen"), QStringLiteral("Anpassen"), this);
    Aktualisieren = Ribbonknopf(QStringLiteral("aktualisieren"), QStringLiteral("Aktualisieren"), this);
    AdvToolBarPager1->addTab(Ribbonseite({Ansichtspeichern, Ansichtzuruecksetzen, Ansichtladen, Anpassen,
                                          Aktualisieren}),
                             QStringLiteral("Ansicht"));
    Eingaben = Ribbonknopf(QStringLiteral("Eingaben"), QStringLiteral("Eingaben"), this);
    Matrix = Ribbonknopf(QStringLiteral("Matrix"), QStringLiteral("Matrix"), this);
    Ausgaben = Ribbonknopf(QStringLiteral("Ausgaben"), QStringLiteral("Ausgaben"), this);
    // Appears only in the grouped view, where Gruppierungumschalten shows it in place of Verlauf.
    Ausgaben->hide();
    Verlauf = Ribbonknopf(QStringLiteral("Verlauf"), QStringLiteral("Verlauf"), this);
    AdvToolBarPager1->addTab(Ribbonseite({Eingaben, Matrix, Ausgaben, Verlauf}), QStringLiteral("Statistik"));
    Laufstarten = Ribbonknopf(QStringLiteral("Lauf starten"), QStringLiteral("Laufstarten"), this,
                              QStringLiteral("Rechnungslauf starten."));
    Laufstornieren = Ribbonknopf(QStringLiteral("Lauf stornieren"), QStringLiteral("Laufstornieren"), this,
                                 QStringLiteral("Rechnungslauf aller angezeigten Angebote stornieren."));
    Rechnungsseite = Ribbonseite({Laufstarten, Laufstornieren});
    AdvToolBarPager1->addTab(Rechnungsseite, QStringLiteral("Rechnungen"));

    Filter1 = Ribbonknopf(QStringLiteral("filtern"), QStringLiteral("Filter1"), this,
                          QStringLiteral("Angebote filtern."));
    Filterdeaktivieren1 = haken(QStringLiteral("Filter deaktivieren"), QStringLiteral("Filterdeaktivieren1"), this);
    Landfiltercheckbox = haken(QStringLiteral("Länderfilter"), QStringLiteral("Landfiltercheckbox"), this);
    AdvOfficeRadioButton1 = new QRadioButton(QStringLiteral("gebucht von"), this);
    AdvOfficeRadioButton1->setObjectName(QStringLiteral("AdvOfficeRadioButton1"));
    AdvOfficeRadioButton2 = new QRadioButton(QStringLiteral("Gruppe"), this);
    AdvOfficeRadioButton2->setObjectName(QStringLiteral("AdvOfficeRadioButton2"));
    AdvOfficeRadioButton2->setChecked(true);
    LandNegationCheckbox = haken(QStringLiteral("Negation"), QStringLiteral("LandNegationCheckbox"), this);
    BundesLandCheckListBox = new QListWidget(this);
    BundesLandCheckListBox->setObjectName(QStringLiteral("BundesLandCheckListBox"));
    StaatCheckListBox = new QListWidget(this);
    StaatCheckListBox->setObjectName(QStringLiteral("StaatCheckListBox"));
    for (QListWidget *l : {BundesLandCheckListBox, StaatCheckListBox})
        l->setMaximumHeight(70);
    auto *laender = new QGroupBox(QStringLiteral("Bundesländer und Staaten"), this);
    auto *laenderzeile = new QHBoxLayout(laender);
    auto *laenderwahl = new QVBoxLayout;
    laenderwahl->addWidget(Landfiltercheckbox);
    laenderwahl->addWidget(AdvOfficeRadioButton1);
    laenderwahl->addWidget(AdvOfficeRadioButton2);
    laenderwahl->addWidget(LandNegationCheckbox);
    laenderzeile->addLayout(laenderwahl);
    laenderzeile->addWidget(BundesLandCheckListBox);
    laenderzeile->addWidget(StaatCheckListBox);
    // The page "Filtern" with its two check lists is taller than the others; the ribbon is as high as the page shown.
    AdvToolBarPager1->addTab(Ribbongruppenseite({Filter1, Filterdeaktivieren1, laender}), QStringLiteral("Filtern"));
    // Called after the last page has been added, so that the tall filter page is included.
    Ribbonseitenhoch(AdvToolBarPager1);
    // These controls have an effect only while the country filter is ticked; its toggled handler
    // enables them.
    for (QWidget *w : std::initializer_list<QWidget *>{AdvOfficeRadioButton1, AdvOfficeRadioButton2,
                                                      LandNegationCheckbox, BundesLandCheckListBox, StaatCheckListBox})
        w->setEnabled(false);

    const Ribbonecken ecken = Ribboneckenaufbauen(AdvToolBarPager1, this, QStringLiteral("bildung"));
    SchliessenButton = ecken.schliessen;
    SchliessenButton->setText(QStringLiteral("schließen"));

    Administrationsknoepfe.at(3)->setToolTip(
        QStringLiteral("Land der Gruppe auf D. setzen, falls das Land leer und das Bundesland nicht leer ist"));
    // "E-Mail in die Zwischenablage" has no action on this list.
    Administrationsknoepfe.at(5)->setEnabled(false);
    connect(Button1, &QToolButton::clicked, this, [this] {
        Abfrage *liste = datenbank->SQLFuehrungen;
        if (liste->active() && !liste->isEmpty() && Fuehrungmirzuordnen(liste->value(kZaehler).toInt()))
            datenGeaendert();
    });
    connect(ToolButton13, &QToolButton::clicked, this, [this] {
        if (Webimportstarten())
            aktualisieren();
    });
    // Connects an administration button with a command that works on all tours in the list, not
    // just on the current one. The keys are collected at the click, so they match the filters of
    // that moment. The command returns whether something changed.
    const auto ueberAlle = [this](int knopf, bool (*befehl)(QWidget *, const QList<int> &)) {
        connect(Administrationsknoepfe.at(knopf), &QToolButton::clicked, this, [this, befehl] {
            if (befehl(this, Gelistetezaehler(*datenbank->SQLFuehrungen)))
                datenGeaendert();
        });
    };
    ueberAlle(1, &Fuehrungsspaltenaktualisierenfuer);
    ueberAlle(2, &Fuehrungenstornieren);
    ueberAlle(3, &Gruppenlandsetzen);
    ueberAlle(0, &Fuehrungenloeschen);
    connect(Administrationsknoepfe.at(4), &QToolButton::clicked, this, [this] {
        Abfrage *liste = datenbank->SQLFuehrungen;
        // The group of the current row is handed over, or 0 when the list is closed or empty.
        const int alt = liste->active() && !liste->isEmpty() ? liste->value(QStringLiteral("gruppennr")).toInt() : 0;
        if (Fuehrungengruppeverschieben(this, alt))
            datenGeaendert();
    });

    connect(Gruppenliste, &QToolButton::clicked, this, &TFuehrungsliste::Gruppenlisteanzeigen);
    connect(Dienstplanpersonalisiert, &QToolButton::clicked, this, &TFuehrungsliste::ToolButton4Click);
    connect(Dienstplan, &QToolButton::clicked, this, &TFuehrungsliste::Dienstplanuebersichtmailen);
    connect(Guideanfrage, &QToolButton::clicked, this, &TFuehrungsliste::ToolButton10Click);
    connect(Guidezuordnung, &QToolButton::clicked, this, &TFuehrungsliste::Guidezuordnungoeffnen);
    connect(popupbutton, &QToolButton::clicked, this, [this] { Wordmenuezeigen(popupbutton, false); });
    connect(pdfpopupbutton, &QToolButton::clicked, this, [this] { Wordmenuezeigen(pdfpopupbutton, true); });
    connect(ExcelPopupbutton, &QToolButton::clicked, this, [this] { Grid->savetoXLSWITHDialog(); });
    connect(SplittButton, &QToolButton::clicked, this, &TFuehrungsliste::splitten);
    connect(ToolButton2, &QToolButton::clicked, this, &TFuehrungsliste::oeffnemaske);
    connect(deletebutton, &QToolButton::clicked, this, [this] { loeschen(false); });
    connect(Laufstarten, &QToolButton::clicked, this, [this] { rechnungslauf(false); });
    connect(Laufstornieren, &QToolButton::clicked, this, &TFuehrungsliste::AdvGlowButton4Click);
    connect(ToolButton14, &QToolButton::clicked, this, &TFuehrungsliste::neueFuehrung);
    connect(ToolButton8, &QToolButton::clicked, this, &TFuehrungsliste::suchen);
    connect(ToolButton12, &QToolButton::clicked, this, &TFuehrungsliste::Kalender);
    connect(Matrix, &QToolButton::clicked, this, &TFuehrungsliste::Matrixoeffnen);
    // The chart draws the list's rows, so the list is first sorted by start and queried again;
    // otherwise the trend would not run along time. The list keeps this sorting afterwards.
    connect(Verlauf, &QToolButton::clicked, this, [this] {
        Fuehrungslistensortierung = QStringLiteral("von");
        aktualisieren();
        Diagrammzeigen(datenbank->SQLFuehrungen, QStringLiteral("von"), QStringLiteral("Teilnehmerzahl"),
                       QStringLiteral("Teilnehmerzahl"));
    });
    // Draws the number of tours per group, from the query behind the grouped grid.
    connect(Ausgaben, &QToolButton::clicked, this, [this] {
        Diagrammzeigen(datenbank->SQLFuehrungen3, QStringLiteral("Gruppierung"), QStringLiteral("c"),
                       QStringLiteral("Gruppierung: ") + GruppierBOX->currentText());
    });
    connect(Eingaben, &QToolButton::clicked, this, [this] {
        TStatistikeingabe fenster(this);
        Meldungen::zeigeModal(fenster);
    });
    // Toolbars in the order of the page: Übersichtsliste, Bildschirmliste,
    // Detailliste, Begleitungsliste, Kassenliste, Tagesliste.
    const Fuehrungsbericht berichte[] = {Fuehrungsbericht::Uebersichtsliste, Fuehrungsbericht::Bildschirmliste,
                                         Fuehrungsbericht::Detailliste,      Fuehrungsbericht::Begleitungsliste,
                                         Fuehrungsbericht::Kassenliste,      Fuehrungsbericht::Tagesliste};
    // berichte has to follow the same order as the names from which the button pairs were made:
    // report 0 belongs to buttons 0 and 1, report 5 to 10 and 11.
    for (int i = 0; i < 6; ++i) {
        const Fuehrungsbericht bericht = berichte[i];
        connect(Druckknoepfe.at(2 * i), &QToolButton::clicked, this, [this, bericht] { berichtdrucken(bericht, false); });
        connect(Druckknoepfe.at(2 * i + 1), &QToolButton::clicked, this, [this, bericht] {
            // The screen list's preview is always the list as it stands.
            if (bericht == Fuehrungsbericht::Bildschirmliste)
                Grid->drucken(true);
            else
                berichtdrucken(bericht, true);
        });
    }
    // Puts out one report for the list as it is queried at that moment. berichtdrucken calls it
    // once per job and sets the guide filter before each call when every guide gets an own list.
    Berichtausgabe = [this](Fuehrungsbericht bericht, bool prev, const QString &titel) {
        // The screen list is the grid itself; the other reports are forms of Tdruckformulare.
        if (bericht == Fuehrungsbericht::Bildschirmliste) {
            Grid->drucken(prev);
            return;
        }
        Tdruckformulare formulare(this);
        switch (bericht) {
        case Fuehrungsbericht::Uebersichtsliste: formulare.printAngebotsliste(prev, titel); break;
        case Fuehrungsbericht::Detailliste: formulare.printBegleitungsliste(prev, titel, false); break;
        case Fuehrungsbericht::Begleitungsliste: formulare.printBegleitungen2(prev, titel, false); break;
        case Fuehrungsbericht::Kassenliste: formulare.printkassenliste(prev, titel); break;
        case Fuehrungsbericht::Tagesliste: formulare.printtagesliste2(prev, titel, false); break;
        // Already handled above; the case only keeps the switch complete over the enumeration.
        case Fuehrungsbericht::Bildschirmliste: break;
        }
    };
    connect(Ansichtspeichern, &QToolButton::clicked, this, &TFuehrungsliste::Ansichtspeichernklick);
    connect(Ansichtladen, &QToolButton::clicked, this, &TFuehrungsliste::Ansichtladenklick);
    // Removes the stored view without querying the list again, so the rows on screen stay as they
    // are.
    connect(Ansichtzuruecksetzen, &QToolButton::clicked, this,
            [this] { Formularzustandloeschen(this, QStringLiteral("Fuehrungsliste")); });
    connect(Anpassen, &QToolButton::clicked, this, [this] { Grid->Spaltenwahl(this); });
    connect(Aktualisieren, &QToolButton::clicked, this, &TFuehrungsliste::aktualisieren);
    connect(Filter1, &QToolButton::clicked, this, &TFuehrungsliste::filtern);
    connect(Filterdeaktivieren1, &QCheckBox::clicked, this, &TFuehrungsliste::filterDeaktivieren);
    // Uses toggled and not clicked, so the dependent controls also follow when a loaded view sets
    // the tick from code.
    connect(Landfiltercheckbox, &QCheckBox::toggled, this, [this](bool an) {
        for (QWidget *w : std::initializer_list<QWidget *>{AdvOfficeRadioButton1, AdvOfficeRadioButton2,
                                                          LandNegationCheckbox, BundesLandCheckListBox,
                                                          StaatCheckListBox})
            w->setEnabled(an);
        aktualisieren();
    });
    for (QAbstractButton *k : std::initializer_list<QAbstractButton *>{AdvOfficeRadioButton1, AdvOfficeRadioButton2,
                                                                      LandNegationCheckbox})
        connect(k, &QAbstractButton::clicked, this, &TFuehrungsliste::aktualisieren);
    // itemChanged also comes when the helpers fill or tick the lists from code; m_laedt keeps that
    // from starting a query.
    for (QListWidget *l : {BundesLandCheckListBox, StaatCheckListBox})
        connect(l, &QListWidget::itemChanged, this, [this] {
            if (!m_laedt)
                aktualisieren();
        });
    connect(SchliessenButton, &QToolButton::clicked, this, &QDialog::close);
}

// Builds the row of filter groups and connects them. Some controls carry their filter state in
// being enabled or visible, not only in their value, so both matter to fuehrungenanzeigen.
QWidget *TFuehrungsliste::filterleiste()
{
    auto *leiste = new QWidget(this);
    auto *zeile = new QHBoxLayout(leiste);
    zeile->setContentsMargins(2, 2, 2, 2);
    zeile->setSpacing(2);

    auto *zeitraum = new QGroupBox(QStringLiteral("Zeitraum"), leiste);
    Zeitraum = liste(QStringLiteral("Zeitraum"), zeitraum);
    Zeitraumfeld = liste(QStringLiteral("Zeitraumfeld"), zeitraum);
    // The chosen text itself is passed to the query to name the date column, so a changed wording
    // here has to be matched by the code that receives it.
    Zeitraumfeld->addItems({QStringLiteral("Termin"), QStringLiteral("Anfrage vom"), QStringLiteral("Rechungslauf am"),
                            QStringLiteral("Zahlung am")});
    Dateedit1 = new Datumsfeld(QStringLiteral("Zeitraum von"), zeitraum);
    Dateedit1->setObjectName(QStringLiteral("Dateedit1"));
    Dateedit2 = new Datumsfeld(QStringLiteral("Zeitraum bis"), zeitraum);
    Dateedit2->setObjectName(QStringLiteral("Dateedit2"));
    // A date edit shows its special text when it stands on the minimum date, so the minimum
    // doubles as the blank date.
    for (QDateEdit *d : {Dateedit1, Dateedit2}) {
        d->setMinimumDate(kLeeresDatum);
        d->setSpecialValueText(QStringLiteral(" "));   // the empty date
        d->setDate(Heute());
    }
    auto *zf = new QFormLayout(zeitraum);
    zf->addRow(Zeitraum);
    zf->addRow(Zeitraumfeld);
    zf->addRow(QStringLiteral("von:"), Dateedit1);
    zf->addRow(QStringLiteral("bis:"), Dateedit2);
    zeile->addWidget(zeitraum);

    Guidegruppe = new QGroupBox(QStringLiteral("      Guide"), leiste);
    guideenabled = haken(QString(), QStringLiteral("guideenabled"), Guidegruppe);
    Guidename = namensliste(QStringLiteral("Guidename"), Guidegruppe);
    GuideTelefon = new QLabel(Guidegruppe);
    GuideStrasse = new QLabel(Guidegruppe);
    GuideOrt = new QLabel(Guidegruppe);
    GuideHandy = new QLabel(Guidegruppe);
    for (QLabel *l : {GuideStrasse, GuideOrt})
        l->setWordWrap(true);
    auto *gf = new QFormLayout(Guidegruppe);
    auto *gz = new QHBoxLayout;
    gz->addWidget(guideenabled);
    gz->addWidget(Guidename, 1);
    gf->addRow(QStringLiteral("Name:"), gz);
    gf->addRow(QStringLiteral("Telefonnr.:"), GuideTelefon);
    gf->addRow(QStringLiteral("Straße:"), GuideStrasse);
    gf->addRow(QStringLiteral("Ort:"), GuideOrt);
    gf->addRow(QStringLiteral("Handy:"), GuideHandy);
    zeile->addWidget(Guidegruppe);

    WeitereFilter = new QGroupBox(QStringLiteral("weitere Filter"), leiste);
    themaenabled = haken(QStringLiteral("Thema:"), QStringLiteral("themaenabled"), WeitereFilter);
    Themabox = namensliste(QStringLiteral("Themabox"), WeitereFilter);
    CheckBox1 = haken(QStringLiteral("Sprache:"), QStringLiteral("CheckBox1"), WeitereFilter);
    Sprachbox = namensliste(QStringLiteral("Sprachbox"), WeitereFilter);
    CheckBox2 = haken(QStringLiteral("Zahlungsart:"), QStringLiteral("CheckBox2"), WeitereFilter);
    Zahlungsbox = namensliste(QStringLiteral("Zahlungsbox"), WeitereFilter);
    CheckBox3 = haken(QStringLiteral("nicht bezahlte"), QStringLiteral("CheckBox3"), WeitereFilter);
    CheckBox6 = haken(QStringLiteral("nicht bestätigte"), QStringLiteral("CheckBox6"), WeitereFilter);
    gruppierungenabled = haken(QStringLiteral("Gruppierung:"), QStringLiteral("gruppierungenabled"), WeitereFilter);
    GruppierBOX = liste(QStringLiteral("GruppierBOX"), WeitereFilter);
    gruppierungenabled->hide();
    GruppierBOX->hide();
    auto *wf = new QGridLayout(WeitereFilter);
    wf->addWidget(themaenabled, 0, 0);
    wf->addWidget(Themabox, 0, 1);
    wf->addWidget(CheckBox1, 1, 0);
    wf->addWidget(Sprachbox, 1, 1);
    wf->addWidget(CheckBox2, 2, 0);
    wf->addWidget(Zahlungsbox, 2, 1);
    // the two ticks one below the other, so that the boxes' column stays narrow
    wf->addWidget(CheckBox3, 3, 0, 1, 2);
    wf->addWidget(CheckBox6, 4, 0, 1, 2);
    wf->addWidget(gruppierungenabled, 5, 0);
    wf->addWidget(GruppierBOX, 5, 1);
    zeile->addWidget(WeitereFilter);

    Gruppenfilter = new QGroupBox(QStringLiteral("Gruppenfilter"), leiste);
    Filteredit = new QLineEdit(Gruppenfilter);
    Filteredit->setObjectName(QStringLiteral("Filteredit"));
    SpeedButton1 = new QToolButton(Gruppenfilter);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("»"));
    CheckBox4 = haken(QStringLiteral("Typ:"), QStringLiteral("CheckBox4"), Gruppenfilter);
    Gruppentypbox = namensliste(QStringLiteral("Gruppentypbox"), Gruppenfilter);
    CheckBox5 = haken(QStringLiteral("Kateg.:"), QStringLiteral("CheckBox5"), Gruppenfilter);
    CheckBox5->setToolTip(QStringLiteral("Kategorie"));
    Kategorienbox = namensliste(QStringLiteral("Kategorienbox"), Gruppenfilter);
    CheckBox7 = haken(QStringLiteral("Stornierte oder abgesagte anzeigen"), QStringLiteral("CheckBox7"), Gruppenfilter);
    CheckBox7->setChecked(true);
    CheckBox8 = haken(QStringLiteral("stornierte"), QStringLiteral("CheckBox8"), Gruppenfilter);
    CheckBox9 = haken(QStringLiteral("abgesagte"), QStringLiteral("CheckBox9"), Gruppenfilter);
    CheckBox10 = haken(QStringLiteral(" ausfälle"), QStringLiteral("CheckBox10"), Gruppenfilter);
    auto *ff = new QGridLayout(Gruppenfilter);
    ff->addWidget(new QLabel(QStringLiteral("allg. Filter:"), Gruppenfilter), 0, 0);
    auto *fz = new QHBoxLayout;
    fz->addWidget(Filteredit, 1);
    fz->addWidget(SpeedButton1);
    ff->addLayout(fz, 0, 1);
    ff->addWidget(CheckBox4, 1, 0);
    ff->addWidget(Gruppentypbox, 1, 1);
    ff->addWidget(CheckBox5, 2, 0);
    ff->addWidget(Kategorienbox, 2, 1);
    ff->addWidget(CheckBox7, 3, 0, 1, 2);
    auto *nur = new QHBoxLayout;
    nur->addWidget(CheckBox8);
    nur->addWidget(CheckBox9);
    nur->addWidget(CheckBox10);
    ff->addLayout(nur, 4, 0, 1, 2);
    zeile->addWidget(Gruppenfilter);

    RadioGroup1 = new QGroupBox(QStringLiteral("personenbezogene Filterung"), leiste);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    Personenfilter = new QButtonGroup(RadioGroup1);
    auto *rf = new QVBoxLayout(RadioGroup1);
    // The position is the button's id, and this number goes to the query: 0 own tours to guide, 1
    // unassigned, 2 own entries, 3 all.
    const QStringList personen{QStringLiteral("meine zu betreuenden Angebote"),
                               QStringLiteral("nicht zugeordnete Angebote"), QStringLiteral("meine angelegten Angebote"),
                               QStringLiteral("alle Angebote")};
    for (int i = 0; i < personen.size(); ++i) {
        auto *r = new QRadioButton(personen.at(i), RadioGroup1);
        r->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        Personenfilter->addButton(r, i);
        rf->addWidget(r);
    }
    Personenfilter->button(3)->setChecked(true);
    // Shown only for users who are guides. While it is hidden, fuehrungenanzeigen passes -1 and
    // not the chosen id.
    RadioGroup1->hide();
    zeile->addWidget(RadioGroup1, 1);

    Herkunftgruppe = new QGroupBox(QStringLiteral("Herkunft / Standorte / Zweigstellen"), leiste);
    Herkunftchecklistbox = new QListWidget(Herkunftgruppe);
    Herkunftchecklistbox->setObjectName(QStringLiteral("Herkunftchecklistbox"));
    (new QVBoxLayout(Herkunftgruppe))->addWidget(Herkunftchecklistbox);
    zeile->addWidget(Herkunftgruppe);
    Angebotegruppe = new QGroupBox(QStringLiteral("Angebote"), leiste);
    Angebotechecklistbox = new QListWidget(Angebotegruppe);
    Angebotechecklistbox->setObjectName(QStringLiteral("Angebotechecklistbox"));
    (new QVBoxLayout(Angebotegruppe))->addWidget(Angebotechecklistbox);
    zeile->addWidget(Angebotegruppe);
    leiste->setMaximumHeight(170);
    // Narrow frames and close rows: the whole row fits a laptop screen.
    for (QGroupBox *gruppe : leiste->findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly))
        if (QLayout *innen = gruppe->layout())
            innen->setContentsMargins(5, 5, 5, 5);
    for (QGridLayout *raster : {wf, ff})
        raster->setVerticalSpacing(2);

    // Every filter control refreshes the list after its change.
    connect(Zeitraum, &QComboBox::activated, this, &TFuehrungsliste::zeitraumberechnen);
    connect(Zeitraumfeld, &QComboBox::activated, this, &TFuehrungsliste::aktualisieren);
    // Setting the dates from code must not query the list once per field; whoever sets them under
    // m_laedt refreshes afterwards.
    for (QDateEdit *d : {Dateedit1, Dateedit2})
        connect(new Datumsuebernahme(d), &Datumsuebernahme::uebernommen, this, [this] {
            if (!m_laedt)
                aktualisieren();
        });
    // The box is switched before the refresh, because unticking also clears the chosen guide.
    connect(guideenabled, &QCheckBox::clicked, this, [this](bool an) {
        enableguidebox(an);
        aktualisieren();
    });
    connect(Guidename, &QComboBox::activated, this, &TFuehrungsliste::guideGewaehlt);
    // Without a chosen topic the tick does not change the result, so the query is saved.
    connect(themaenabled, &QCheckBox::clicked, this, [this](bool an) {
        enablethemabox(an);
        if (Themabox->currentIndex() >= 0)
            aktualisieren();
    });
    // The list of keys runs parallel to the box. An index outside it gives an empty text and so 0,
    // which leaves Themen where it stands.
    connect(Themabox, &QComboBox::activated, this, [this](int index) {
        const int thema = ThemenZaehlerList.value(index).toInt();
        if (thema > 0) {
            datenbank->Themen->cancelRange();
            datenbank->Themen->setIndexFieldNames(QStringLiteral("Zaehler"));
            datenbank->Themen->locate(kZaehler, thema);
        }
        aktualisieren();
    });
    // Ties a tick to its box. The box is enabled or disabled before the refresh, because the query
    // reads the box's enabled state as the filter switch and not the tick.
    const auto schalter = [this](QCheckBox *k, QComboBox *box, bool nurMitWahl) {
        connect(k, &QCheckBox::clicked, this, [this, box, nurMitWahl](bool an) {
            box->setEnabled(an);
            // For language and payment a tick without a choice is not worth a query; for type and
            // category the list is always read again.
            if (!nurMitWahl || box->currentIndex() >= 0)
                aktualisieren();
        });
        connect(box, &QComboBox::activated, this, &TFuehrungsliste::aktualisieren);
    };
    schalter(CheckBox1, Sprachbox, true);
    schalter(CheckBox2, Zahlungsbox, true);
    schalter(CheckBox4, Gruppentypbox, false);
    schalter(CheckBox5, Kategorienbox, false);
    for (QCheckBox *k : {CheckBox3, CheckBox6, CheckBox7, CheckBox8, CheckBox9, CheckBox10})
        connect(k, &QCheckBox::clicked, this, &TFuehrungsliste::aktualisieren);
    connect(Personenfilter, &QButtonGroup::idClicked, this, &TFuehrungsliste::aktualisieren);
    for (QListWidget *l : {Herkunftchecklistbox, Angebotechecklistbox})
        connect(l, &QListWidget::itemChanged, this, [this] {
            if (!m_laedt)
                aktualisieren();
        });
    connect(Filteredit, &QLineEdit::returnPressed, this, &TFuehrungsliste::aktualisieren);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFuehrungsliste::aktualisieren);
    // toggled also reports a tick set from code, so the switch between the two grids does not
    // depend on a click.
    connect(gruppierungenabled, &QCheckBox::toggled, this, &TFuehrungsliste::Gruppierungumschalten);
    connect(GruppierBOX, &QComboBox::activated, this, &TFuehrungsliste::aktualisieren);
    return leiste;
}

// Sets up the plain grid with its colours and events, then the grouped one. The plain grid shows
// SQLFuehrungen, the grouped one SQLFuehrungen3.
void TFuehrungsliste::gitterAufbauen()
{
    Grid = new TTMSDBBrixelGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDifferentROWColor(false);
    Grid->setRowFirstColor(Qt::white);
    Grid->setRowSecondColor(TColorzuQColor(0xDDDDDD));
    Grid->setPrintGitternetz(false);
    Grid->setPrintDruckdatum(true);
    Grid->setDefaultRowHeight(20);
    Grid->setDatenmenge(datenbank->SQLFuehrungen);
    QList<Listenmodell::Listenspalte> spalten;
    for (const Listenspalte &s : kSpalten)
        spalten.append({QString::fromLatin1(s.feld), QString::fromUtf8(s.titel)});
    Grid->setSpalten(spalten);
    // a shown column at least as wide as its title
    for (int i = 0; i < int(std::size(kSpalten)); ++i)
        Grid->setSpaltenbreite(i, kSpalten[i].breite > 0
                                      ? qMax(kSpalten[i].breite, Grid->horizontalHeader()->sectionSizeHint(i))
                                      : 0);
    Grid->horizontalHeader()->setSortIndicatorShown(true);
    // Key presses arrive at the grid itself, mouse presses at its viewport, so eventFilter has to
    // watch both.
    Grid->installEventFilter(this);
    Grid->viewport()->installEventFilter(this);
    for (const char *b : {"bestaetigt", "storno", "absage"})
        datenbank->SQLFuehrungen->setAnzeigeformat(QString::fromLatin1(b), QStringLiteral("X;--"));
    datenbank->SQLFuehrungen->setAnzeigeformat(QStringLiteral("nichterschienen"), QStringLiteral("x;--"));

    Listenmodell *modell = Grid->modell();
    // Called per row while painting. It gets the row's values from the model and does not move the
    // query's cursor.
    modell->setZeilenfarbe([](const Listenmodell &m, int zeile) {
        const Fuehrungszeilenwerte werte{m.wert(zeile, QStringLiteral("letzteguideanfrage")),
                                         m.wert(zeile, QStringLiteral("bestaetigt")),
                                         m.wert(zeile, QStringLiteral("guidenr")), m.wert(zeile, QStringLiteral("absage")),
                                         m.wert(zeile, QStringLiteral("storno"))};
        return TColorzuQColor(Fuehrungszeilenfarbe(zeile, werte, Globalkonfig.nichtgebuchterGuide));
    });
    // The split key decides the bold type, so the parts of a split tour can be picked out in the
    // list.
    modell->setZeilenfett(
        [](const Listenmodell &m, int zeile) { return Fuehrungszeilefett(m.wert(zeile, QStringLiteral("gesplittetvon"))); });
    modell->setSpaltenhinweis(&Spaltenhinweis);

    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFuehrungsliste::sortieren);
    connect(Grid, &QAbstractItemView::doubleClicked, this, &TFuehrungsliste::oeffnemaske);
    // Comes with each move of the query's cursor, also when code moves it; the destructor
    // disconnects it again.
    connect(datenbank->SQLFuehrungen, &Datenmenge::bewegt, this, &TFuehrungsliste::datenGeaendert);

    Grid2 = new TTMSDBBrixelGrid(this);
    Grid2->setObjectName(QStringLiteral("Grid2"));
    Grid2->setRowSecondColor(TColorzuQColor(0xDDDDDD));
    Grid2->setDatenmenge(datenbank->SQLFuehrungen3);
    Grid2->setSpalten({{QStringLiteral("gruppierung"), QStringLiteral("Gruppierung")},
                       {QStringLiteral("c"), QStringLiteral("#"), Qt::AlignRight | Qt::AlignVCenter},
                       {QStringLiteral("teilnehmerzahl"), QStringLiteral("Teilnehmeranzahl"), Qt::AlignRight | Qt::AlignVCenter},
                       {QStringLiteral("preis"), QStringLiteral("Preis"), Qt::AlignRight | Qt::AlignVCenter}});
    const int breiten[] = {272, 107, 163, 167};
    for (int i = 0; i < 4; ++i)
        Grid2->setSpaltenbreite(i, breiten[i]);
    // A click in any cell sorts the groups by that column. The names have to stand in the order of
    // the grid's columns; an unknown column number falls back to the first.
    connect(Grid2, &QAbstractItemView::clicked, this, [this](const QModelIndex &zelle) {
        static const QStringList felder{QStringLiteral("gruppierung"), QStringLiteral("c"),
                                        QStringLiteral("teilnehmerzahl"), QStringLiteral("preis")};
        Fuehrungslistensortierung = felder.value(zelle.column(), felder.first());
        aktualisieren();
    });
}

// Fills the box and, in step with it, the list of keys. The first entry is the placeholder guide
// if there is one, then a separator with key -1, then the guides by name. With placeholder 12 the
// keys start 12, -1; without one the separator is entry 0.
void TFuehrungsliste::guideboxFuellen()
{
    Guidename->clear();
    guidezaehlerList.clear();
    Tabelle *guides = datenbank->Guides;
    if (!guides->active())
        guides->open();
    // Guides is shared with other windows, so its position is noted and restored after the loop.
    const Lesezeichen vorher = guides->bookmark();
    guides->disableControls();
    guides->cancelRange();
    guides->setIndexFieldNames(QStringLiteral("Zaehler"));
    // Changes the configuration in memory too: other code reading the setting after this finds "0"
    // and not an empty text.
    if (Globalkonfig.nichtgebuchterGuide.isEmpty())
        Globalkonfig.nichtgebuchterGuide = QStringLiteral("0");
    bool ok = false;
    const int platzhalter = Globalkonfig.nichtgebuchterGuide.toInt(&ok);
    // Sought by key, for which the index was set to Zaehler above; the switch to name order comes
    // only after this.
    if (ok && platzhalter > 0 && guides->locate(kZaehler, platzhalter)) {
        Guidename->addItem(guideeintrag(guides));
        guidezaehlerList << QString::number(platzhalter);
    }
    Guidename->addItem(QString(63, u'-'));
    guidezaehlerList << QStringLiteral("-1");
    guides->setIndexFieldNames(QStringLiteral("name"));
    for (guides->first(); !guides->eof(); guides->next()) {
        const int zaehler = guides->value(kZaehler).toInt();
        // The placeholder already stands at the top, and guides without a name would be empty
        // lines. Both are skipped before either list grows, which keeps box and keys in step.
        if (zaehler == platzhalter || guides->value(QStringLiteral("name")).toString().isEmpty())
            continue;
        Guidename->addItem(guideeintrag(guides));
        guidezaehlerList << QString::number(zaehler);
    }
    if (vorher.gueltig())
        guides->gotoBookmark(vorher);
    guides->enableControls();
    // Without a chosen entry the guide filter stays off even if its tick is set.
    Guidename->setCurrentIndex(-1);
}

void TFuehrungsliste::themenboxFuellen()
{
    Themabox->clear();
    ThemenZaehlerList.clear();
    datenbank->SQLThemenausfuehren(false, QStringLiteral("Thema"), true);
    Abfrage *themen = datenbank->SQLThemen;
    for (themen->first(); !themen->eof(); themen->next()) {
        // Box and key list grow by one entry per row without exception; skipping a row in just one
        // of them would make the filter pick the wrong topic.
        Themabox->addItem(themen->value(QStringLiteral("thema")).toString());
        ThemenZaehlerList << themen->value(kZaehler).toString();
    }
    Themabox->setCurrentIndex(-1);
}

void TFuehrungsliste::listenFuellen()
{
    ausTabelle(Sprachbox, datenbank->Sprachen, QStringLiteral("Sprache"));
    ausTabelle(Zahlungsbox, datenbank->Zahlungsarten, QStringLiteral("Zahlungsart"));
    // Disabled boxes do not filter. Their tick enables them.
    Sprachbox->setEnabled(false);
    Zahlungsbox->setEnabled(false);
    ausTabelle(Gruppentypbox, datenbank->Gruppentypen, QStringLiteral("Gruppentyp"));
    ausTabelle(Kategorienbox, datenbank->Kategorien, QStringLiteral("Kategorie"));
    // The grouping offers the list's columns that are not long texts.
    for (const QString &name : datenbank->Fuehrungslistenspalten().namen()) {
        // Columns with these name parts are not offered for grouping.
        if (name.contains(QStringLiteral("zaehler")) || name.contains(QStringLiteral("aaaaaa"))
            || name.contains(QStringLiteral("_1")) || name.contains(QStringLiteral("bbb")))
            continue;
        // The entry shows the title and carries the column name as its data; the query gets the
        // column name.
        if (!langerText(name))
            GruppierBOX->addItem(Feldtitel(*datenbank->SQLFuehrungen, name), name);
    }
    GruppierBOX->setCurrentIndex(-1);
}

// Distinguishes two kinds of user. Without a guide number of one's own everything stays available
// except assigning a tour to oneself; a user who is a guide gets a reduced window with the
// personal filter.
void TFuehrungsliste::rechteSetzen()
{
    const TKonfig &k = Globalkonfig;
    if (k.benutzerguidezaehler < 1) {
        Button1->setEnabled(false);
        return;
    }
    // Numbers 2 and 3 are print and preview of the screen list. datenGeaendert leaves the ribbon's
    // editing buttons alone for guides, so they stay disabled when the cursor moves.
    QList<QWidget *> aus{Druckknoepfe.at(2), Druckknoepfe.at(3), Filter1, deletebutton, ToolButton2, SplittButton,
                         Dienstplanpersonalisiert, Dienstplan, Guideanfrage, popupbutton, ExcelPopupbutton,
                         pdfpopupbutton, ToolButton8};
    for (QWidget *w : aus)
        w->setEnabled(false);
    AdvToolBarPager1->setTabEnabled(AdvToolBarPager1->indexOf(Administrationsseite), false);
    AdvToolBarPager1->setTabEnabled(AdvToolBarPager1->indexOf(Rechnungsseite), false);
    // Hiding a group does not switch its filters off: the query still reads the ticks and boxes in
    // it, with the values they have.
    for (QWidget *w : std::initializer_list<QWidget *>{Guidegruppe, Gruppenfilter, WeitereFilter, Herkunftgruppe})
        w->hide();
    RadioGroup1->show();
}

// Sets tick, box and address labels together and clears the choice when switched off. It does not
// query: setChecked sends no clicked signal, so callers refresh themselves.
void TFuehrungsliste::enableguidebox(bool enabled)
{
    guideenabled->setChecked(enabled);
    Guidename->setEnabled(enabled);
    for (QLabel *l : {GuideTelefon, GuideStrasse, GuideOrt, GuideHandy})
        l->setVisible(enabled);
    if (!enabled)
        Guidename->setCurrentIndex(-1);
}

// Unlike the guide box, the topic keeps its choice when switched off and filters by it again at
// the next tick.
void TFuehrungsliste::enablethemabox(bool enabled)
{
    themaenabled->setChecked(enabled);
    Themabox->setEnabled(enabled);
}

// With placeholder 12 and keys 12, -1, 3, a click on the separator selects entry 0, the
// placeholder. When the separator is entry 0, its key -1 counts as no guide and the list is
// unfiltered. Changing the index from code does not call this handler again.
void TFuehrungsliste::guideGewaehlt(int index)
{
    // The separator chooses the first entry, unless it is the first itself.
    if (guidezaehlerList.value(index) == u"-1" && index > 0)
        Guidename->setCurrentIndex(0);
    aktualisieren();
}

void TFuehrungsliste::zeitraumberechnen()
{
    const int index = Zeitraum->currentIndex();
    // The first entry, or none, leaves the dates to the user; any other period fixes them and
    // locks the fields.
    const bool frei = index <= 0;
    Dateedit1->setEnabled(frei);
    Dateedit2->setEnabled(frei);
    if (!frei) {
        // The current dates go in and the limits of the chosen period come back in the same two
        // variables.
        QDate von = Dateedit1->date(), bis = Dateedit2->date();
        Zeitraumgrenzen(index, von, bis);
        // The old value is restored rather than simply cleared, because the constructor calls this
        // while m_laedt is still set. With the signals held back, both dates change and the list
        // is queried once, below.
        const bool vorher = m_laedt;
        m_laedt = true;
        Dateedit1->setDate(von);
        Dateedit2->setDate(bis);
        m_laedt = vorher;
    }
    aktualisieren();
}

void TFuehrungsliste::aktualisieren()
{
    // Loading alone does not stop the refresh once sqlausfuehren is set, which is why the handlers
    // of dates and check lists test m_laedt themselves.
    if (m_laedt && !sqlausfuehren)
        return;
    const QDate von = Dateedit1->date(), bis = Dateedit2->date();
    // An empty date is passed on as an invalid time; fuehrungenanzeigen then puts in a very early
    // or very late limit.
    fuehrungenanzeigen(von == kLeeresDatum ? QDateTime() : QDateTime(von, QTime(0, 0)),
                       bis == kLeeresDatum ? QDateTime() : QDateTime(bis, QTime(0, 0)));
}

QString TFuehrungsliste::laenderbedingung() const
{
    // An empty text means no condition, whatever is ticked in the two lists.
    if (!Landfiltercheckbox->isChecked())
        return {};
    const bool negation = LandNegationCheckbox->isChecked();
    // The ticks of both lists are turned into conditions per column here, and
    // Laenderbedingungbilden joins them. The same negation goes into each of them.
    const Tmschecklistbox &land = *Bundeslandchecklisthelper;
    const Tmschecklistbox &staat = *Staatchecklisthelper;
    if (AdvOfficeRadioButton2->isChecked())
        return Laenderbedingungbilden(land.getsqlstring(QStringLiteral("land"), negation, false),
                                      land.getsqlstring(QStringLiteral("landdienst"), negation, false),
                                      staat.getsqlstring(QStringLiteral("Staat"), negation, false),
                                      staat.getsqlstring(QStringLiteral("Staatdienst"), negation, false));
    return Laenderbedingungbilden(land.getsqlstring(QStringLiteral("GruppenBundesland"), negation, false), QString(),
                                  staat.getsqlstring(QStringLiteral("GruppenLand"), negation, false), QString());
}

// The one place where the list is queried: collects the state of the filter controls, puts Guides
// and Themen on the chosen rows, runs the query and then renews sums, row and status. Errors of
// the database are reported here, and the method returns without a result, so callers do not learn
// of them.
void TFuehrungsliste::fuehrungenanzeigen(const QDateTime &beginn, const QDateTime &ende)
{
    if (!sqlausfuehren)
        return;
    // Noted before the query replaces the rows; it is needed below to return to the same tour.
    const int vorher = aktuellerZaehler();
    // Held back until the new rows, sums and position are complete. Each way out from here has to
    // switch it on again, the error branch included.
    Grid->setUpdatesEnabled(false);
    Formate.kurzesDatum = QStringLiteral("dd.mm.yyyy");
    // Needs the tick, a chosen entry and a positive key; the separator with -1 fails the last test
    // and does not filter.
    const bool guidefilter = guideenabled->isChecked() && Guidename->currentIndex() >= 0
                             && guidezaehlerList.value(Guidename->currentIndex()).toInt() > 0;
    // The query gets only the flag and no guide key, so Guides is placed on the chosen guide
    // beforehand. The address labels are filled from the same row.
    if (guidefilter) {
        Tabelle *guides = datenbank->Guides;
        guides->cancelRange();
        guides->setIndexFieldNames(QStringLiteral("zaehler"));
        guides->locate(kZaehler, guidezaehlerList.value(Guidename->currentIndex()).toInt());
        GuideTelefon->setText(guides->value(QStringLiteral("Telefon")).toString());
        GuideStrasse->setText(guides->value(QStringLiteral("Strasse")).toString());
        GuideOrt->setText(guides->value(QStringLiteral("Ort")).toString());
        GuideHandy->setText(guides->value(QStringLiteral("handy")).toString());
    }
    // A topic filters only when one is chosen.
    const int thema = themaenabled->isChecked() ? ThemenZaehlerList.value(Themabox->currentIndex()).toInt() : 0;
    if (thema > 0) {
        Tabelle *themen = datenbank->Themen;
        // Themen is moved only when it stands on another topic. As with the guide, the query call
        // below carries no key, just whether a topic is chosen.
        if (themen->value(kZaehler).toInt() != thema) {
            themen->cancelRange();
            themen->setIndexFieldNames(QStringLiteral("Zaehler"));
            themen->locate(kZaehler, thema);
        }
    }
    // Without an end date the list runs up to a day far ahead, so coming tours are not cut off.
    const QDateTime bis = ende.isValid() ? ende : QDateTime(QDate(2100, 12, 30), QTime(0, 0));
    // No lower bound for an empty start.
    const QDateTime von = beginn.isValid() ? beginn : QDateTime(QDate(1, 1, 1), QTime(0, 0));
    // Empty in the plain view; this also decides below whether the sums and the old row are
    // renewed.
    const QString gruppierfeld = GruppierBOX->isEnabled() && gruppierungenabled->isChecked()
                                     ? GruppierBOX->currentData().toString()
                                     : QString();
    try {
        // From 10 May to 1 May, for example. The query still runs, with a start one day after its
        // end, so the list is open but empty and the code after it needs no special case.
        if (von.date() > bis.date()) {
            // A period that ends before it starts lists nothing.
            datenbank->Fuehrungenanzeigen(QDateTime(QDate(2100, 12, 31), QTime(0, 0)),
                                          QDateTime(QDate(2100, 12, 30), QTime(0, 0)), Fuehrungslistensortierung,
                                          false, false, false, {}, {}, {}, false, gruppierfeld,
                                          QString::number(c), {}, {}, false, -1, true, false, false, {}, {}, {},
                                          true, QStringLiteral("Termin"), false, -1, {});
        } else {
            // A long positional call, in which neighbouring Booleans are easily swapped. Disabled
            // boxes count as no filter and give an empty text. The sort direction comes from the
            // header's arrow, and c is the row count of the last summing.
            datenbank->Fuehrungenanzeigen(
                von, bis, Fuehrungslistensortierung, thema > 0, false, guidefilter, QString(),
                Sprachbox->isEnabled() ? Sprachbox->currentText() : QString(),
                Zahlungsbox->isEnabled() ? Zahlungsbox->currentText() : QString(), CheckBox3->isChecked(),
                gruppierfeld, QString::number(c), Gruppentypbox->isEnabled() ? Gruppentypbox->currentText() : QString(),
                Kategorienbox->isEnabled() ? Kategorienbox->currentText() : QString(), CheckBox6->isChecked(),
                RadioGroup1->isVisibleTo(this) ? Personenfilter->checkedId() : -1, CheckBox7->isChecked(),
                CheckBox8->isChecked(), CheckBox9->isChecked(), Herkunftchecklisthelper->getsqlstring(),
                Angebotechecklisthelper->getsqlstring(), Filteredit->text(),
                Grid->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder, Zeitraumfeld->currentText(),
                CheckBox10->isChecked(), gruppennrfilter, laenderbedingung(), Filterstring);
        }
    } catch (const Datenbankfehler &fehler) {
        // The sums, the count and the status fields keep their former values when the query fails.
        Grid->setUpdatesEnabled(true);
        Meldungen::fehler(QStringLiteral("Die Angebotsliste konnte nicht gelesen werden.\n") + fehler.text());
        return;
    }
    // Tells about both kinds of free filter: the one from the filter dialog and the text of the
    // general filter field.
    Statusfelder.at(3)->setText(Filterzustand(Filterstring, Filteredit->text()));
    // The grouped grid sums its three figures in its footer.
    Grid2->setSummenspalten(gruppierfeld.isEmpty() ? QList<int>{} : QList<int>{1, 2, 3});
    // In the grouped view the plain list's sums and its current row have no meaning and are left
    // alone.
    if (gruppierfeld.isEmpty()) {
        berechnesummeninstausleiste();
        // Back to the row this list stood on; the first refresh starts on the first row.
        if (vorher > 0 && m_gezeigt)
            aufZaehler(vorher);
        m_gezeigt = true;
    }
    Grid->setUpdatesEnabled(true);
    // Called directly as well, so that buttons and status text are right even if the query did not
    // report a move.
    datenGeaendert();
}

// Sets the sums of the displayed rows and the row count c, which the clock timer shows and the
// next query receives.
void TFuehrungsliste::berechnesummeninstausleiste()
{
    Abfrage *liste = datenbank->SQLFuehrungen;
    if (!liste->active())
        return;
    try {
        m_summen = Fuehrungslistensummenlesen(*liste);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Summen der Liste konnten nicht gelesen werden.\n") + fehler.text());
        // Old sums would belong to other rows; after an error the fields show zero values and c
        // becomes 0.
        m_summen = {};
    }
    c = int(m_summen.anzahl);
    Statusfelder.at(4)->setText(Teilnehmersummentext(m_summen.teilnehmer));
    Statusfelder.at(5)->setText(Preissummentext(m_summen.gesamtpreis));
}

// Gives 0 when the list is closed or empty; aufZaehler ignores 0, so the pair can be used around a
// refresh without further checks.
int TFuehrungsliste::aktuellerZaehler() const
{
    Abfrage *liste = datenbank->SQLFuehrungen;
    return liste->active() && !liste->isEmpty() ? liste->value(kZaehler).toInt() : 0;
}

bool TFuehrungsliste::hatZeilen() const
{
    return datenbank->SQLFuehrungen->active() && !datenbank->SQLFuehrungen->isEmpty();
}

// Leaves the cursor where it is when the key is 0 or the list has no rows.
void TFuehrungsliste::aufZaehler(int zaehler)
{
    if (zaehler > 0 && hatZeilen())
        datenbank->SQLFuehrungen->locate(kZaehler, zaehler);
}

// Runs after each move in the list and after each refresh. It must stay light, since it already
// reads from the database once per call.
void TFuehrungsliste::datenGeaendert()
{
    Abfrage *liste = datenbank->SQLFuehrungen;
    // In the grouped view there is no current tour to describe, and Gruppierungumschalten has set
    // the buttons itself.
    if (!liste->active() || gruppierungenabled->isChecked())
        return;
    const bool zeilen = !liste->isEmpty();
    if (zeilen) {
        const QString von = Nutzernamelesen(liste->value(QStringLiteral("angelegtvonnutzernr")).toInt());
        // Read from the tour itself by its key and not from the list's row.
        const QVariant letzteVon = datenbank->Connection.einzelwert(
            QStringLiteral("select letzteaenderungvon from fuehrungen where zaehler = ?"), {liste->value(kZaehler)});
        Statusfelder.at(6)->setText(Fuehrungsaenderungstext(von, ZeitpunktAusWert(liste->value(QStringLiteral("angelegtam"))),
                                                            ZeitpunktAusWert(liste->value(QStringLiteral("letzteaenderung"))),
                                                            letzteVon.toString()));
    } else {
        Statusfelder.at(6)->clear();
    }
    const TKonfig &k = Globalkonfig;
    // The same distinction as in rechteSetzen: for guides only the button for assigning a tour is
    // renewed, so what was disabled there stays disabled.
    if (k.benutzerguidezaehler <= 0) {
        for (QToolButton *b : {ToolButton2, SplittButton, Dienstplanpersonalisiert, Dienstplan, Guideanfrage,
                               ExcelPopupbutton, popupbutton, pdfpopupbutton, ToolButton8}) {
            // Buttons whose command is still being prepared keep their state.
            if (!Befehlinvorbereitung(b))
                b->setEnabled(zeilen);
        }
        // Needs a row as well as the write right, so it is set apart from the other buttons.
        deletebutton->setEnabled(zeilen && Schreibrecht(Modul::Fuehrungen));
    } else {
        Button1->setEnabled(zeilen && Mirzuordnenmoeglich(liste->value(QStringLiteral("guidenr"))));
    }
}

void TFuehrungsliste::Timer1Timer()
{
    // Runs once a second. Besides the clock it shows the position in the list, for example "3/120"
    // for the third of 120 rows, so a move appears there with up to a second's delay.
    const QDateTime jetzt = Jetzt();
    Statusfelder.at(0)->setText(jetzt.date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(", ")
                                + jetzt.time().toString(QStringLiteral("hh.mm.ss")));
    Abfrage *liste = datenbank->SQLFuehrungen;
    if (liste->active())
        Statusfelder.at(1)->setText(QStringLiteral("%1/%2").arg(liste->recNo()).arg(c));
}

// The direction is not part of the sort text: the query reads it from the header's arrow, so the
// arrow is set before aktualisieren.
void TFuehrungsliste::sortieren(int spalte)
{
    const Qt::SortOrder neu = Grid->horizontalHeader()->sortIndicatorSection() == spalte
                                      && Grid->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder
                                  ? Qt::DescendingOrder
                                  : Qt::AscendingOrder;
    Grid->horizontalHeader()->setSortIndicator(spalte, neu);
    const QString feld = Grid->spaltenfeld(spalte);
    // Columns without a field and long texts end here without a query; the sorting used so far
    // stays.
    if (feld.isEmpty() || langerText(feld))
        return;
    Fuehrungslistensortierung = Fuehrungslistensortierungfuer(feld);
    aktualisieren();
}

// Searches while the user types: each character lengthens the search text, and the cursor goes to
// a matching row in the column the list is sorted by. Returns true when the key is used up.
bool TFuehrungsliste::Taste(int taste, const QString &text)
{
    Abfrage *liste = datenbank->SQLFuehrungen;
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_Backspace) {
        Fuehrungslistensuchtext.clear();
        Statusfelder.at(2)->clear();
        // Both keys clear the search text, but Enter returns false, so the grid still gets it;
        // Backspace ends here.
        return taste == Qt::Key_Backspace;
    }
    if (!Fuehrungslistentippzeichen(text) || !liste->active())
        return false;
    const QString feld = Fuehrungslistensuchfeld(Fuehrungslistensortierung);
    const int index = liste->feldindex(feld);
    // In columns of numbers or dates the search text does not grow. The key still counts as used,
    // and the status field shows the text so far.
    if (index >= 0 && (liste->spalte(index).art == Feldart::Text || liste->spalte(index).art == Feldart::Memo)) {
        Fuehrungslistensuchtext += text;
        Suchoptionen optionen;
        // Case is ignored and a partial match is enough, so "mu" already finds a longer name.
        optionen.ohneGrossklein = true;
        optionen.teilschluessel = true;
        liste->locate(feld, Fuehrungslistensuchtext, optionen);
    }
    Statusfelder.at(2)->setText(Fuehrungslistensuchtext);
    return true;
}

void TFuehrungsliste::oeffnemaske()
{
    if (!hatZeilen())
        return;
    // Taken before the tour's window opens, and the list goes back to it afterwards, whether or
    // not something was changed.
    const int zaehler = aktuellerZaehler();
    const Fuehrungsfensterergebnis ergebnis = Fuehrungsfensteroeffnen(zaehler, this);
    if (ergebnis.Datengeaendert) {
        Datengeaendert = true;
        aktualisieren();
    }
    aufZaehler(zaehler);
}

void TFuehrungsliste::neueFuehrung()
{
    if (!Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    // A tour needs a topic to choose; without one the window is not opened and the user is sent to
    // the configuration.
    if (datenbank->Connection.einzelwert(QStringLiteral("select count(*) from themen")).toInt() == 0) {
        Meldungen::info(QStringLiteral("Bitte erst die Themen im Konfigurationsdialog eingeben."));
        return;
    }
    const Fuehrungsfensterergebnis ergebnis = Fuehrungsfensteroeffnen(Fuehrungsvorgaben{}, this);
    // A key alone is not enough: the tour may have been deleted again or the window cancelled. In
    // these cases the list is not queried.
    if (ergebnis.zaehler > 0 && !ergebnis.geloescht && !ergebnis.abbruch) {
        Datengeaendert = true;
        aktualisieren();
        aufZaehler(ergebnis.zaehler);
    }
}

void TFuehrungsliste::loeschen(bool ausKontextmenue)
{
    // The button is disabled without the right; the context menu says why it refuses.
    if (ausKontextmenue ? !Schreibrechtpruefen(Modul::Fuehrungen) : !Schreibrecht(Modul::Fuehrungen))
        return;
    // The question is asked only when there is a row to delete.
    if (!hatZeilen() || !Meldungen::frage(QStringLiteral("Soll dieses Angebot wirklich gelöscht werden?")))
        return;
    // The list is read again in any case; only a successful deletion marks the data as changed.
    if (Fuehrungloeschen(aktuellerZaehler()))
        Datengeaendert = true;
    aktualisieren();
}

// Runs over the tours in the list as it is filtered, after a check of the right and a question.
// The outcome is shown even when the run was not carried out.
void TFuehrungsliste::rechnungslauf(bool nurdatei)
{
    if (!Schreibrechtpruefen(Modul::Fuehrungsbuero))
        return;
    if (!Meldungen::frage(QStringLiteral("Sollen wirklich alle im angegebenen Zeitraum noch nicht exportierte und "
                                         "bestätigte Rechnungen (Zahlungsart) exportiert und erstellt werden?")))
        return;
    Rechnungslaufergebnis ergebnis;
    {
        // The inner block closes the progress display before the result message appears.
        Ausgabefortschritt fortschritt(this, QStringLiteral("Rechnungslauf ..."));
        ergebnis = Rechnungslaufausfuehren(*datenbank->SQLFuehrungen, nurdatei, fortschritt.rueckruf());
    }
    // A run that was not carried out is shown as an error with the same message and details; only
    // one that was carried out causes a refresh.
    Meldungen::ergebnis(ergebnis.ausgefuehrt ? Meldungen::Art::Info : Meldungen::Art::Fehler, ergebnis.meldung,
                        ergebnis.einzelheiten);
    if (ergebnis.ausgefuehrt) {
        Datengeaendert = true;
        aktualisieren();
    }
}

// Cancels the invoice run for the tours in the list as it is filtered. The message comes after the
// refresh, so the user already sees the new state behind it.
void TFuehrungsliste::AdvGlowButton4Click()
{
    if (!Schreibrechtpruefen(Modul::Fuehrungsbuero))
        return;
    if (!Meldungen::frage(QStringLiteral("Soll wirklich der Rechnungslauf aller angezeigten Angebote gelöscht werden?")))
        return;
    int anzahl = 0;
    try {
        // Declared inside the try, so the wait cursor has ended before an error message is shown.
        Sanduhr sanduhr;
        anzahl = Rechnungslaufstornieren(*datenbank->SQLFuehrungen);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Der Rechnungslauf konnte nicht storniert werden.\n") + fehler.text());
        return;
    }
    Datengeaendert = true;
    aktualisieren();
    // Three wordings: none, exactly one, and several with their number.
    Meldungen::info(anzahl == 0 ? QStringLiteral("Keine der angezeigten Führungen war abgerechnet; es wurde nichts "
                                                 "storniert.")
                    : anzahl == 1 ? QStringLiteral("Der Rechnungslauf wurde für 1 Führung storniert.")
                                  : QStringLiteral("Der Rechnungslauf wurde für %1 Führungen storniert.").arg(anzahl));
}

// Keeps the key of the tour that is split, since it lives on as the first part; the list returns
// to it and not to one of the new parts.
void TFuehrungsliste::splitten()
{
    if (!hatZeilen() || !Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    const int zaehler = aktuellerZaehler();
    try {
        // False means the tour was gone or the dialog cancelled; nothing was written, so no
        // refresh is needed.
        if (!Fuehrungsplitten(zaehler))
            return;
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Das Angebot konnte nicht gesplittet werden.\n") + fehler.text());
        return;
    }
    Datengeaendert = true;
    aktualisieren();
    aufZaehler(zaehler);
}

// Copies with the same start and end, as no new times are given. The list stays on the source, not
// on the copy.
void TFuehrungsliste::kopieren()
{
    if (!hatZeilen() || !Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    const int zaehler = aktuellerZaehler();
    try {
        Fuehrungkopieren(zaehler);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Das Angebot konnte nicht kopiert werden.\n") + fehler.text());
        return;
    }
    Datengeaendert = true;
    aktualisieren();
    aufZaehler(zaehler);
}

// Takes the position in coordinates of the grid's viewport, as eventFilter delivers it. A click
// below the last row opens nothing.
void TFuehrungsliste::Kontextmenue(const QPoint &position)
{
    const QModelIndex zelle = Grid->indexAt(position);
    if (!zelle.isValid())
        return;
    const int zaehler = Grid->modell()->wert(zelle.row(), kZaehler).toInt();
    // The menu's commands work on the current row of the query, so the cursor has to be on the
    // clicked row before the menu opens.
    aufZaehler(zaehler);
    Meldungen::menue(*vorhandeneBuchungmenu, Grid->viewport()->mapToGlobal(position));
}

// Opens the matrix for the period and the ticked origins of this list. The values are set before
// Matrixaufbauen runs.
void TFuehrungsliste::Matrixoeffnen()
{
    TStatistikmatrixform fenster(this);
    const QDate von = Dateedit1->date(), bis = Dateedit2->date();
    fenster.von = von == kLeeresDatum ? QDateTime() : QDateTime(von, QTime(0, 0));
    fenster.bis = bis == kLeeresDatum ? QDateTime() : QDateTime(bis, QTime(0, 0));
    fenster.herkunftzaehlerlist = Herkunftchecklisthelper->GetWerteZaehlerchecked();
    fenster.Matrixaufbauen();
    Meldungen::zeigeModal(fenster);
}

// Source, columns and title are set before makechart; the window lives only as long as it is
// shown.
void TFuehrungsliste::Diagrammzeigen(Datenmenge *menge, const QString &x, const QString &y, const QString &titel)
{
    Tchartdruck fenster(this);
    fenster.xvalue = x;
    fenster.yvalue = y;
    fenster.titel = titel;
    fenster.dbsource = menge;
    fenster.makechart();
    Meldungen::zeigeModal(fenster);
}

void TFuehrungsliste::Kalender()
{
    const int zaehler = aktuellerZaehler();
    // The calendar opens on the day of the current tour, or today when the list is empty or the
    // tour has no start.
    QDateTime von = hatZeilen() ? ZeitpunktAusWert(datenbank->SQLFuehrungen->value(QStringLiteral("von"))) : QDateTime();
    if (!von.isValid())
        von = Jetzt();
    // Refreshed before the planning opens, so that an already open table does not show older rows
    // there.
    if (datenbank->Fuehrungen->active())
        datenbank->Fuehrungen->refresh();
    Planungoeffnen(von.date(), this);
    aktualisieren();
    aufZaehler(zaehler);
}

// Searches in the open list with its present filters; the query is not run again.
void TFuehrungsliste::suchen()
{
    Abfrage *liste = datenbank->SQLFuehrungen;
    if (!liste->active())
        return;
    TFuehrungssuche suche(this);
    suche.Tabelle = liste;
    QStringList felder;
    // Key columns are of no use to the user and are left out; raising to capitals catches any
    // spelling of the field names.
    for (const QString &f : liste->fieldNames())
        if (!f.toUpper().contains(QStringLiteral("ZAEHLER")))
            felder << f;
    suche.Feldersetzen(felder, QStringLiteral("buchungsnr"), Fuehrungsspaltentitel());
    Meldungen::zeigeModal(suche);
}

QHash<QString, QString> Fuehrungsspaltentitel()
{
    QHash<QString, QString> titel;
    // Keys are in small letters, so callers have to lower the field name before they look it up.
    for (const Listenspalte &s : kSpalten)
        if (*s.titel)
            titel.insert(QString::fromLatin1(s.feld).toLower(), QString::fromUtf8(s.titel));
    return titel;
}

// Gets a condition from the dialog and sends it along with the next query, and with the following
// ones until it is cleared. Cancelling or an empty condition leaves the present filter as it is.
void TFuehrungsliste::filtern()
{
    TSuchen dialog(this);
    dialog.Suchtabelle = datenbank->SQLFuehrungen;
    dialog.nichtfiltern = true;
    Meldungen::zeigeModal(dialog);
    if (dialog.abbruch || dialog.Filterstring.isEmpty())
        return;
    Filterstring = dialog.Filterstring;
    // Shows that a filter is active. Setting it from code sends no clicked signal, so
    // filterDeaktivieren does not run.
    Filterdeaktivieren1->setChecked(true);
    aktualisieren();
}

// Runs on a click in either direction and always leaves the box unticked, so the tick can be seen
// only while a filter from the dialog is active.
void TFuehrungsliste::filterDeaktivieren()
{
    Filterstring.clear();
    Filterdeaktivieren1->setChecked(false);
    aktualisieren();
}

void TFuehrungsliste::Guideanfrageeintragen(int guidezaehler, int Fuehrungszaehler)
{
    Guideanfrageneintragen({{guidezaehler, Fuehrungszaehler}});
}

Guidemailzeitraum TFuehrungsliste::Mailzeitraum() const { return {Dateedit1->text(), Dateedit2->text()}; }

// The mail commands end with this, so the list shows the tours of all guides again.
void TFuehrungsliste::Guidefilterzuruecksetzen()
{
    enableguidebox(false);
    aktualisieren();
}

// Sends the duty rosters for the tours in the list: to the chosen guide when the guide filter is
// ticked, otherwise, after a question, to the guides in the order of the box.
void TFuehrungsliste::ToolButton4Click()
{
    const bool alle = !guideenabled->isChecked();
    if (alle && !Meldungen::frage(QStringLiteral("Wirklich an alle Guides die Dienstpläne mailen?")))
        return;
    try {
        const QList<Dienstplanfuehrung> fuehrungen = Listenfuehrungenlesen(*datenbank->SQLFuehrungen);
        if (!alle) {
            // With the tick set but no guide chosen the key is 0, with the separator -1; neither
            // gets a mail.
            const int guide = guidezaehlerList.value(Guidename->currentIndex()).toInt();
            const QHash<int, Mailguide> guides = Mailguideslesen({guide});
            if (guide > 0 && guides.contains(guide))
                Dienstplanmailsenden(fuehrungen, guides.value(guide), Mailzeitraum(), this);
        } else {
            QList<int> reihenfolge;
            // Follows the order of the box, so the entry of the separator is passed along as -1
            // too.
            for (const QString &g : std::as_const(guidezaehlerList))
                reihenfolge << g.toInt();
            const QStringList namen = Dienstplaenesenden(fuehrungen, reihenfolge, Mailzeitraum(), this);
            if (!namen.isEmpty())
                Meldungen::ergebnis(Meldungen::Art::Info,
                                    QStringLiteral("Folgende Mitarbeiter wurden per E-Mail angeschrieben:"), namen);
        }
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Dienstpläne konnten nicht erstellt werden.\n") + fehler.text());
    }
    // Reached after an error as well; only a declined question leaves the filter untouched.
    Guidefilterzuruecksetzen();
}

void TFuehrungsliste::Dienstplanuebersichtmailen()
{
    try {
        // Works on the rows in the list, so the period and filters of this window decide which
        // tours the overview contains.
        Dienstplanuebersichtsenden(Listenfuehrungenlesen(*datenbank->SQLFuehrungen), Mailzeitraum(), this);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Der Dienstplan konnte nicht erstellt werden.\n") + fehler.text());
    }
    Guidefilterzuruecksetzen();
}

void TFuehrungsliste::ToolButton10Click()
{
    // The request is noted in the tours' guide rows.
    if (!Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    const int zaehler = aktuellerZaehler();
    Guideauswahlergebnis wahl;
    {
        TGuideauswahl auswahl(this);
        // The dialog starts with the language and topic this list is filtered by, but only when
        // the tick is set and an entry is chosen.
        if (CheckBox1->isChecked() && Sprachbox->currentIndex() >= 0)
            auswahl.sprache = Sprachbox->currentText();
        if (themaenabled->isChecked() && Themabox->currentIndex() >= 0) {
            auswahl.thema = Themabox->currentText();
            auswahl.themennr = ThemenZaehlerList.value(Themabox->currentIndex()).toInt();
        }
        Meldungen::zeigeModal(auswahl);
        if (auswahl.abbruch)
            return;
        // Copied out before the block ends, because the dialog is destroyed there; the mails are
        // made without it.
        wahl = auswahl.ergebnis();
    }
    try {
        Guideanfragensenden(Listenfuehrungenlesen(*datenbank->SQLFuehrungen), wahl.guides, wahl.art, Mailzeitraum(),
                            this);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Guideanfrage konnte nicht erstellt werden.\n") + fehler.text());
    }
    Guidefilterzuruecksetzen();
    // The refresh has lost no time on the old position: the tour noted at the start is sought
    // again, as the list is now unfiltered by guide.
    aufZaehler(zaehler);
}

void TFuehrungsliste::Guidezuordnungoeffnen()
{
    {
        // The inner block destroys the window before the list is queried again.
        TGuidezuordnung fenster(this);
        Meldungen::zeigeModal(fenster);
    }
    Guidefilterzuruecksetzen();
}

// Prints one list, or one per guide when that is ticked. For the latter it works through the guide
// filter of the window: it is set for a guide, the list is queried, the report printed, and at the
// end the filter is cleared.
void TFuehrungsliste::berichtdrucken(Fuehrungsbericht bericht, bool prev)
{
    Tabelle *guides = datenbank->Guides;
    guides->setIndexFieldNames(bericht == Fuehrungsbericht::Bildschirmliste ? QStringLiteral("Name")
                                                                             : QStringLiteral("Name;Vorname"));
    const Steuerungaus aus(guides);
    // Built in the order of the box, so a box index also fits this list.
    QList<Guideeintrag> eintraege;
    for (int i = 0; i < Guidename->count(); ++i)
        eintraege.append({guidezaehlerList.value(i).toInt(), Guidename->itemText(i)});
    const bool jederGuide = frjedenGuideeinzelneListedrucken1->isChecked();
    // Noted before enableguidebox below clears the choice. Without an active guide filter it stays
    // an empty entry.
    Guideeintrag gefiltert;
    if (guideenabled->isChecked() && Guidename->currentIndex() >= 0)
        gefiltert = eintraege.value(Guidename->currentIndex());
    QList<int> mitZeilen;
    if (jederGuide) {
        // The guides with tours in the list as it is without a guide filter.
        enableguidebox(false);
        aktualisieren();
        try {
            mitZeilen = Guidesderliste(*datenbank->SQLFuehrungen);
        } catch (const Datenbankfehler &fehler) {
            Meldungen::fehler(QStringLiteral("Die Guides der Liste konnten nicht gelesen werden.\n") + fehler.text());
            // The guide filter is already switched off at this point, and the list stays
            // unfiltered by guide.
            return;
        }
    }
    const QList<Druckauftrag> plan = Druckplan(bericht, jederGuide, eintraege, gefiltert, hatZeilen(), mitZeilen,
                                               Dateedit1->date(), Dateedit2->date());
    // The plan also holds jobs that are not to be printed; they are passed over.
    for (const Druckauftrag &auftrag : plan) {
        if (!auftrag.drucken)
            continue;
        if (jederGuide) {
            // The job's key is looked up in the key list to find the place in the box. The guide
            // has to be chosen before the refresh, as the query reads the box.
            Guidename->setCurrentIndex(int(guidezaehlerList.indexOf(QString::number(auftrag.guide))));
            guideenabled->setChecked(true);
            enableguidebox(true);
            aktualisieren();
        }
        Berichtausgabe(bericht, prev, auftrag.titel);
    }
    // Only the run per guide changed the filter; a single list leaves the user's own guide filter
    // in place.
    if (jederGuide) {
        enableguidebox(false);
        aktualisieren();
        guides->first();
    }
}

void TFuehrungsliste::Ansichtspeichernklick()
{
    // The grouped view sorts by c, a column of the other query, so its sorting must not end up in
    // the stored view of the plain list.
    if (gruppierungenabled->isChecked())
        return;
    Formularzustandspeichern(this, Fuehrungslistensortierung, QStringLiteral("Fuehrungsliste"), true);
}

void TFuehrungsliste::Ansichtladenklick()
{
    QString sortierung = Fuehrungslistensortierung;
    // Keeps the dates and check lists from querying one by one while they are being set; a single
    // refresh follows at the end.
    m_laedt = true;
    const bool geladen = Formularzustandladen(this, sortierung, QStringLiteral("Fuehrungsliste"));
    m_laedt = false;
    // The sorting changes only when a stored view was really loaded.
    if (geladen)
        Fuehrungslistensortierung = sortierung;
    aktualisieren();
}

// Switches between the plain and the grouped grid, together with the commands that make sense only
// on single tours.
void TFuehrungsliste::Gruppierungumschalten(bool an)
{
    GruppierBOX->setEnabled(an);
    Statusfelder.at(6)->clear();
    // The grouped view's chart stands where the trend's stands in the plain view.
    Ausgaben->setVisible(an);
    Ausgaben->setEnabled(an);
    Verlauf->setVisible(!an);
    for (QWidget *w : std::initializer_list<QWidget *>{deletebutton, Ansichtladen, ToolButton2, SplittButton,
                                                      ExcelPopupbutton, ToolButton8, Filter1})
        w->setEnabled(!an);
    // The first six buttons are print and preview of the first three lists; those still in
    // preparation keep their state.
    for (int i = 0; i < 6; ++i) {
        if (!Befehlinvorbereitung(Druckknoepfe.at(i)))
            Druckknoepfe.at(i)->setEnabled(!an);
    }
    AdvToolBarPager1->setTabEnabled(AdvToolBarPager1->indexOf(Administrationsseite), !an);
    // Each view needs a sorting its own query knows: c exists only in the grouped one, the names
    // only in the plain one.
    Fuehrungslistensortierung = an ? QStringLiteral("c") : QStringLiteral("von, name, ansprechpartner");
    Grid->setVisible(!an);
    Grid2->setVisible(an);
    // Grouping without a chosen column has nothing to query yet and waits for the choice in the
    // box; switching back always reads the plain list again.
    if (!an || GruppierBOX->currentIndex() >= 0)
        aktualisieren();
}

// Handles keys on the grid, right clicks on its viewport and clicks on the status bar. Returning
// true ends the event here, false passes it on to the control.
bool TFuehrungsliste::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == Grid && ereignis->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ereignis);
        Abfrage *liste = datenbank->SQLFuehrungen;
        switch (k->key()) {
        // Home and End move the query's cursor to the first or last row, in place of the grid's
        // own handling of these keys.
        case Qt::Key_End:
            liste->last();
            return true;
        case Qt::Key_Home:
            liste->first();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return false;
        default:
            break;
        }
        // Key combinations are commands and must not end up in the search text.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        return Taste(k->key(), k->text());
    }
    // Grid is used here without a check; the filters are installed only after it has been created.
    if (objekt == Grid->viewport() && ereignis->type() == QEvent::MouseButtonPress) {
        auto *m = static_cast<QMouseEvent *>(ereignis);
        if (m->button() == Qt::RightButton) {
            Kontextmenue(m->position().toPoint());
            return true;
        }
    }
    // A click anywhere on the status bar drops the typed search text, so the next key starts a new
    // search.
    if (qobject_cast<QStatusBar *>(objekt) && ereignis->type() == QEvent::MouseButtonPress) {
        Fuehrungslistensuchtext.clear();
        Statusfelder.at(2)->clear();
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void TFuehrungsliste::changeEvent(QEvent *ereignis)
{
    QDialog::changeEvent(ereignis);
    // When the window becomes active again the rows are read anew, since they may have changed in
    // the meantime, and the tour is kept by its key. The focus goes to the grid, so typing
    // searches at once.
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow() && hatZeilen()) {
        const int zaehler = aktuellerZaehler();
        datenbank->SQLFuehrungen->refresh();
        aufZaehler(zaehler);
        Grid->setFocus();
    }
}

// Opens the group list on the group where Gruppen stands now. The key is noted before the window
// is created, because its construction may move the table.
void TFuehrungsliste::Gruppenlisteanzeigen()
{
    Tabelle *g = datenbank->Gruppen;
    const int gruppe = g->active() && !g->isEmpty() ? g->value(QStringLiteral("zaehler")).toInt() : 0;
    {
        TGruppenlisten2 liste(this);
        liste.uebernahmebutton->setEnabled(Schreibrecht(Modul::Fuehrungen));
        if (gruppe > 0 && g->active()) {
            // The range is dropped so that the group can be found, the key index serves the
            // search, and the table then changes to name order.
            g->cancelRange();
            g->setIndexFieldNames(QStringLiteral("Zaehler"));
            g->locate(QStringLiteral("zaehler"), gruppe);
            g->setIndexFieldNames(QStringLiteral("Name"));
        }
        Meldungen::zeigeModalStatt(liste, this);
    }
    aktualisieren();
}

// Refreshes the list before the letter is made, so the template gets the present values, and
// returns to the tour afterwards.
void TFuehrungsliste::Wordmenuezeigen(QToolButton *knopf, bool alsPdf)
{
    const int zaehler = aktuellerZaehler();
    try {
        datenbank->SQLFuehrungen->refresh();
        aufZaehler(zaehler);
        // The address is sought only when the tour was found, because it depends on the tour's
        // row.
        if (alsPdf && Fuehrungaufsuchen(zaehler))
            Gruppeaufsuchen();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Das Angebot konnte nicht gelesen werden.\n") + fehler.text());
        return;
    }
    // The Word letter is made from the list's row, the PDF from the tour and its address themselves.
    Wordvorlagenmenuezeigen(knopf, alsPdf ? QStringLiteral("fuehrungen") : QStringLiteral("sqlfuehrungen"), alsPdf);
    aufZaehler(zaehler);
}

// Leaves the shared group table as other windows expect it: unfiltered, without a range and with
// its display switched on.
void TFuehrungsliste::closeEvent(QCloseEvent *ereignis)
{
    Filterstring.clear();
    Tabelle *gruppen = datenbank->Gruppen;
    gruppen->setFiltered(false);
    gruppen->cancelRange();
    // Switching off can be nested, so a single enableControls might not be enough; the loop runs
    // until none is left.
    while (gruppen->controlsDisabled())
        gruppen->enableControls();
    QDialog::closeEvent(ereignis);
}

// Sets a free period from code. Selecting entry 0 does not trigger zeitraumberechnen, so the given
// dates stay, and the fields are unlocked by hand because that method would otherwise do it. It
// does not query; the caller does.
void TFuehrungsliste::zeitraumsetzen(const QDate &von, const QDate &bis)
{
    Dateedit1->setDate(von);
    Dateedit2->setDate(bis);
    Zeitraum->setCurrentIndex(0);
    Dateedit1->setEnabled(true);
    Dateedit2->setEnabled(true);
}

void Fuehrungslisteoeffnen(QWidget *oeffner)
{
    // Users who are guides start with the current month in place of the preset or stored period;
    // for the others nothing is prepared. True asks for the first query.
    Fuehrungslisteoeffnen(oeffner, [](TFuehrungsliste &liste) {
        if (Globalkonfig.benutzerguidezaehler >= 1)
            liste.zeitraumsetzen(Monatsanfang(Heute()), Monatsende(Heute()));
        return true;
    });
}

// The order is fixed: build, prepare, allow queries, query once, show, follow up. Preparing may
// set filters without a query per step. When it returns false the window opens without the first
// query.
void Fuehrungslisteoeffnen(QWidget *oeffner, const std::function<bool(TFuehrungsliste &)> &vorbereiten,
                           const std::function<void(TFuehrungsliste &)> &danach)
{
    TFuehrungsliste liste(oeffner);
    const bool laden = vorbereiten(liste);
    liste.sqlausfuehren = true;
    if (laden)
        liste.aktualisieren();
    Meldungen::zeigeModalStatt(liste, oeffner);
    // Runs after the window has closed but before it is destroyed, so its members, such as
    // Datengeaendert, can still be read.
    if (danach)
        danach(liste);
}
