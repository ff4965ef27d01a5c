/*
 * Shows the address list and starts the commands that work on it. filtern() is the centre: it
 * gathers the filter widgets, the sorting and the dialog condition into one run of the shared
 * query datenbank->SQLGruppen, which feeds the grid, and then returns to the address shown before.
 * Commands change data or filters and call it afterwards, since the grid shows only what the last
 * run read. The flag m_aufbau holds back the runs that changed widgets would start, so code that
 * changes several of them sets it first and calls filtern() once. Closing takes the filters off
 * the shared query again.
 */
#include "addresses/Gruppenliste2.h"

#include "addresses/Adressdaten.h"
#include "addresses/Adresslistenhilfen.h"
#include "addresses/Adressroutinen.h"
#include "addresses/Ersetzen.h"
#include "addresses/Gruppendatensatzbereinigungen.h"
#include "addresses/Gruppenkonfiguration.h"
#include "addresses/Gruppenstammdaten2.h"
#include "addresses/Verteilerlistengenerator.h"
#include "app/Info.h"
#include "common/DatumundZeittools.h"
#include "common/Farben.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "common/formsave.h"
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
#include "data/Neulesen.h"
#include "data/Tools.h"
#include "output/Dokumentkontext.h"
#include "output/Excelausgabe.h"
#include "output/Felderliste.h"
#include "output/Importspaltenwahl.h"
#include "output/Serienfelder.h"
#include "output/Vorlagenmenues.h"
#include "output/Wordbriefe.h"
#include "tours/Fuehrungsliste.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Name under which the "Ansicht" page stores and loads a view. The state loaded on opening and
// saved on closing is kept without this name.
const QString kAnsicht = QStringLiteral("Adressenliste");

// The 77 columns of the list: the eight shown with their widths and titles,
// then those the column chooser shows, titled as the address table names its
// columns (the category link's own columns with titles of their own).
struct Listenspaltenangabe
{
    // The column as the query returns it. Spellings follow the database, such as "medienressor",
    // which the SQL further down uses as well; a corrected spelling would no longer find its
    // column.
    const char *feld;
    const char *titel = nullptr;   // none: the address table's title
    int breite = 0;
};
// The position counts: spaltenAufbauen() sets the widths by index in this array. The last two
// columns come from the category link, so the query has them only while a category is filtered.
const Listenspaltenangabe kSpalten[] = {
    {"namespalte", "Name", 222}, {"organisation", "Organisation", 112},
    {"adressedienstspalte", "Adresse dienstl.", 150}, {"adresseprivatspalte", "Adresse privat", 150},
    {"kategoriespalte", "Kategorie", 150},
    {"telefonspalte", "Tel. geschäftlich\nMobiltelefon\nTel. privat", 147},
    {"mailspalte", "Webseite / E-Mail", 186}, {"bemerkungen", "Bemerkungen", 144}, {"anrede"}, {"name"},
    {"vorname"}, {"plz"}, {"ort"}, {"strasse"}, {"telefon"}, {"strassedienst"}, {"ortdienst"}, {"herkunft"},
    {"handy"}, {"fax"}, {"ansprechpartner"}, {"email"}, {"homepage"}, {"sprache"}, {"anreise"},
    {"zahlungsart"}, {"angelegtvonnutzernr"}, {"angelegtam"}, {"letzteaenderung"}, {"gruppennr"},
    {"telefongeschaeftlich"}, {"position"}, {"abteilung"}, {"infosvershcicken"}, {"email2"}, {"email3"},
    {"ansprechpartnervon"}, {"institution"}, {"aufmerksamdurch"}, {"datennichtweiterverarbeit"},
    {"letzteaenderungvon"}, {"kategorie"}, {"institutionint"}, {"briefanrede"}, {"titel"}, {"suffix"},
    {"geburtsname"}, {"geburtsdatum"}, {"geberinnerung"}, {"land"}, {"todesdatum"}, {"schulnr"}, {"schulform"},
    {"partei"}, {"ausschuesse"}, {"amtsbezeichnung"}, {"teldienst"}, {"faxdienst"}, {"plzdienst"},
    {"handydienst"}, {"landdienst"}, {"email1dienst"}, {"email2dienst"}, {"homepagedienst"}, {"infosmail"},
    {"medienressor"}, {"staat"}, {"staatdienst"}, {"region"}, {"regiondienst"}, {"tel2dienst"},
    {"originalerstelltvon"}, {"originalgeaendertvon"}, {"verifikation"}, {"zuentscheiden"},
    {"gruppennr_1", "Gruppennummer der Kategorie"}, {"kategorienr", "Kategorie (Verknüpfung)"}};

// Joins date and time with the given word: 5 March 2024, 14:07:09 and " um " give "05.03.2024 um
// 14:07:09". A value that is no valid time gives an empty text.
QString zeitpunkt(const QVariant &wert, const char *verbindung)
{
    const QDateTime z = ZeitpunktAusWert(wert);
    return z.isValid() ? z.date().toString(QStringLiteral("dd.MM.yyyy")) + QString::fromLatin1(verbindung)
                             + z.time().toString(QStringLiteral("hh:mm:ss"))
                       : QString();
}

} // namespace

TGruppenlisten2::TGruppenlisten2(QWidget *eltern) : QDialog(eltern)
{
    // Held until everything is built, filled and loaded. Each ticked box and filled list would
    // otherwise start a query of its own, on widgets that may not be complete yet.
    m_aufbau = true;
    setObjectName(QStringLiteral("Gruppenlisten2"));
    setWindowTitle(QStringLiteral("Adressenliste"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(1200, 760);
    Wordvorlagenmenuefuellen();
    aufbauen();
    // Needs the boxes that aufbauen() creates, and comes before the stored state is loaded into
    // them.
    auswahlenFuellen();
    Tabelle *g = datenbank->Gruppen;
    if (!g->active())
        g->open();
    // Another window may have left the controls of the shared table switched off.
    if (g->controlsDisabled())
        g->enableControls();
    rechteSetzen();
    Formularzustandladen(this, sortierung);
    // Category and media filter are taken out again after the stored state was loaded, so the list
    // opens without them whatever was stored.
    KategorieBox->setChecked(false);
    KategorieCombo->setEnabled(false);
    MedienressortBox->setChecked(false);
    MedienressortCombo->setEnabled(false);
    // From here on the widgets may start queries; the one below is the first.
    m_aufbau = false;
    filtern();
}

TGruppenlisten2::~TGruppenlisten2() = default;

// Creates the ribbon, the filter group, the grid and the status bar, and connects the signals only
// after that, so ticking a box while it is created reaches no handler.
void TGruppenlisten2::aufbauen()
{
    auto *layout = new QVBoxLayout(this);
    Ribbon = new QTabWidget(this);
    Ribbon->setObjectName(QStringLiteral("Ribbon"));
    Ribbon->setMaximumHeight(90);
    layout->addWidget(Ribbon);

    hinzufuegenButton = Ribbonknopf(QStringLiteral("&hinzufügen"), QStringLiteral("hinzufuegenButton"), this,
                                    QStringLiteral("Neuen Gruppendatensatz einfügen."));
    loeschenButton = Ribbonknopf(QStringLiteral("&löschen"), QStringLiteral("loeschenButton"), this,
                                 QStringLiteral("Den gewählten Gruppendatensatz löschen."));
    bearbeitenButton = Ribbonknopf(QStringLiteral("bearbeiten"), QStringLiteral("bearbeitenButton"), this,
                                   QStringLiteral("Die gewählte Gruppe bearbeiten."));
    kopierenButton = Ribbonknopf(QStringLiteral("kopieren"), QStringLiteral("kopierenButton"), this,
                                 QStringLiteral("Den gewählten Datensatz kopieren."));
    suchenButton = Ribbonknopf(QStringLiteral("suchen"), QStringLiteral("suchenButton"), this,
                               QStringLiteral("Angebote suchen."));
    ersetzenButton = Ribbonknopf(QStringLiteral("ersetzen"), QStringLiteral("ersetzenButton"), this,
                                 QStringLiteral("suchen und ersetzen"));
    sortierenButton = Ribbonknopf(QStringLiteral("sortieren"), QStringLiteral("sortierenButton"), this);
    uebernahmebutton = Ribbonknopf(QStringLiteral("übernehmen"), QStringLiteral("uebernahmebutton"), this,
                                   QStringLiteral("Datenübernahme"));
    // Disabled unless the opener enables it. doppelklick() goes by this state, so it decides
    // whether a double click takes the address over or edits it.
    uebernahmebutton->setEnabled(false);
    bildungButton = Ribbonknopf(QStringLiteral("Bildungmodul der Gruppe"), QStringLiteral("bildungButton"), this,
                                QStringLiteral("Ruft die Angebotsliste der gewählten Gruppe im Bildungsmodul auf."));
    textfelderButton = Ribbonknopf(QStringLiteral("Textfelder"), QStringLiteral("textfelderButton"), this);
    druckenButton = Ribbonknopf(QStringLiteral("&Drucken"), QStringLiteral("druckenButton"), this);
    seitenansichtButton = Ribbonknopf(QStringLiteral("&Seitenansicht"), QStringLiteral("seitenansichtButton"), this);
    bereinigungButton = Ribbonknopf(QStringLiteral("Bereinigung"), QStringLiteral("bereinigungButton"), this,
                                    QStringLiteral("Datensatzbereinigung"));
    verteilerlistenButton = Ribbonknopf(QStringLiteral("Verteilerlisten"), QStringLiteral("verteilerlistenButton"), this,
                                        QStringLiteral("Verteilerlistengenerator"));
    globaleButton = Ribbonknopf(QStringLiteral("globale"), QStringLiteral("globaleButton"), this,
                                QStringLiteral("globale Adresseneinstellungen"));
    benutzerButton = Ribbonknopf(QStringLiteral("Benutzer"), QStringLiteral("benutzerButton"), this,
                                 QStringLiteral("Benutzerdefinierte Einstellungen"));
    speichernButton = Ribbonknopf(QStringLiteral("speichern"), QStringLiteral("speichernButton"), this);
    ladenButton = Ribbonknopf(QStringLiteral("laden"), QStringLiteral("ladenButton"), this);
    zuruecksetzenButton = Ribbonknopf(QStringLiteral("zurücksetzen"), QStringLiteral("zuruecksetzenButton"), this);
    anpassenButton = Ribbonknopf(QStringLiteral("anpassen"), QStringLiteral("anpassenButton"), this);
    aktualisierenButton = Ribbonknopf(QStringLiteral("aktualisieren"), QStringLiteral("aktualisierenButton"), this);
    filternButton = Ribbonknopf(QStringLiteral("filtern"), QStringLiteral("filternButton"), this,
                                QStringLiteral("Angebote filtern."));
    einzelbriefeButton = Ribbonknopf(QStringLiteral("Einzelbriefe"), QStringLiteral("einzelbriefeButton"), this);
    serienbriefeButton = Ribbonknopf(QStringLiteral("Serienbriefe"), QStringLiteral("serienbriefeButton"), this);
    excelButton = Ribbonknopf(QStringLiteral("Excel Export"), QStringLiteral("excelButton"), this);
    importButton = Ribbonknopf(QStringLiteral("allgemeiner"), QStringLiteral("importButton"), this,
                               QStringLiteral("Excelimport"));
    importiertLoeschenButton = Ribbonknopf(QStringLiteral("importierte löschen"), QStringLiteral("importiertLoeschenButton"), this,
                                           QStringLiteral("alle importierten Datensätze löschen"));
    ordnenButton = Ribbonknopf(QStringLiteral("Personen / Organisationen ordnen"), QStringLiteral("ordnenButton"), this);
    spaltenAktualisierenButton =
        Ribbonknopf(QStringLiteral("Spalten aktualisieren"), QStringLiteral("spaltenAktualisierenButton"), this);
    alleLoeschenButton = Ribbonknopf(QStringLiteral("löschen (!)"), QStringLiteral("alleLoeschenButton"), this);
    bildungsdatensatzButton =
        Ribbonknopf(QStringLiteral("als Bildungsdatensatz setzen"), QStringLiteral("bildungsdatensatzButton"), this);
    mailZwischenablageButton = Ribbonknopf(QStringLiteral("E-Mail in die Zwischenablage"),
                                           QStringLiteral("mailZwischenablageButton"), this,
                                           QStringLiteral("Mailadressen in die Zwischenablage kopieren"));
    alleAngezeigtenGruppe = Ribbongruppe(QStringLiteral("für ALLE angezeigten Adressen"),
                                         {ordnenButton, spaltenAktualisierenButton, alleLoeschenButton,
                                          bildungsdatensatzButton, mailZwischenablageButton},
                                         this);
    alleAngezeigtenGruppe->setObjectName(QStringLiteral("alleAngezeigtenGruppe"));
    FilterdeaktivierenBox = new QCheckBox(QStringLiteral("Filter deaktivieren"), this);
    FilterdeaktivierenBox->setObjectName(QStringLiteral("FilterdeaktivierenBox"));

    Ribbon->addTab(Ribbonseite({hinzufuegenButton, loeschenButton, bearbeitenButton, kopierenButton, suchenButton,
                                ersetzenButton, sortierenButton, uebernahmebutton, bildungButton, textfelderButton,
                                einzelbriefeButton, serienbriefeButton}),
                   QStringLiteral("Start"));
    Ribbon->addTab(Ribbonseite({druckenButton, seitenansichtButton}), QStringLiteral("Drucken"));
    Ribbon->addTab(Ribbongruppenseite({alleAngezeigtenGruppe, bereinigungButton, verteilerlistenButton, globaleButton,
                                       benutzerButton}),
                   QStringLiteral("Administration"));
    Ribbon->addTab(Ribbonseite({speichernButton, ladenButton, zuruecksetzenButton, anpassenButton, aktualisierenButton}),
                   QStringLiteral("Ansicht"));
    Ribbon->addTab(Ribbonseite({excelButton}), QStringLiteral("Export"));
    Ribbon->addTab(Ribbonseite({importButton, importiertLoeschenButton}), QStringLiteral("Import"));
    QWidget *filterseite = Ribbonseite({filternButton});
    filterseite->layout()->addWidget(FilterdeaktivierenBox);
    Ribbon->addTab(filterseite, QStringLiteral("Filtern"));
    const Ribbonecken ecken = Ribboneckenaufbauen(Ribbon, this, QStringLiteral("adressen"));
    // The search text is cleared before the state is saved so that it does not come back at the
    // next opening. After "zurücksetzen" nothing is saved, as that would write the deleted state
    // again.
    connect(ecken.schliessen, &QToolButton::clicked, this, [this] {
        if (!formgeloescht) {
            AllgemeinerFilter->clear();
            Formularzustandspeichern(this, sortierung, {}, true);
        }
        reject();
    });

    // Importing writes addresses; at Ravenlund it is for the superuser only.
    for (QToolButton *k : {importButton, importiertLoeschenButton})
        k->setEnabled(Schreibrecht(Modul::Adressen)
                      && (Einrichtunglesen() != u"Ravenlund" || Globalkonfig.superuser));

    // ---- Filters
    auto *mitte = new QHBoxLayout;
    layout->addLayout(mitte, 1);
    Filtergruppe = new QGroupBox(QStringLiteral("Filter"), this);
    Filtergruppe->setObjectName(QStringLiteral("Filtergruppe"));
    Filtergruppe->setMaximumWidth(330);
    auto *fl = new QGridLayout(Filtergruppe);
    const auto box = [this](const char *name, const QString &text, bool an) {
        auto *b = new QCheckBox(text, Filtergruppe);
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(an);
        return b;
    };
    // Each selection starts disabled and is enabled by the box beside it.
    const auto auswahl = [this](const char *name) {
        auto *c = new QComboBox(Filtergruppe);
        c->setObjectName(QString::fromLatin1(name));
        c->setEnabled(false);
        return c;
    };
    InstitutionenBox = box("InstitutionenBox", QStringLiteral("Institutionen"), true);
    PrivatpersonenBox = box("PrivatpersonenBox", QStringLiteral("Privatpersonen"), true);
    SchultypBox = box("SchultypBox", QStringLiteral("Schultyp:"), false);
    SchultypCombo = auswahl("SchultypCombo");
    KategorieBox = box("KategorieBox", QStringLiteral("Kategorie:"), false);
    KategorieCombo = auswahl("KategorieCombo");
    UKategorieBox = box("UKategorieBox", QStringLiteral("U-Kategorie:"), false);
    UKategorieBox->setToolTip(QStringLiteral("Unterkategorie"));
    UKategorieCombo = auswahl("UKategorieCombo");
    KontaktBox = box("KontaktBox", QStringLiteral("Kontakt:"), false);
    KontaktCombo = auswahl("KontaktCombo");
    MedienressortBox = box("MedienressortBox", QStringLiteral("Medienressort:"), false);
    MedienressortCombo = auswahl("MedienressortCombo");
    GeaendertvonBox = box("GeaendertvonBox", QStringLiteral("geändert von:"), false);
    GeaendertvonBox->setToolTip(QStringLiteral("letzte Änderung vom gewählten Mitarbeiter"));
    GeaendertvonCombo = auswahl("GeaendertvonCombo");
    VerifizierenBox = box("VerifizierenBox", QStringLiteral("zu verifizierende"), false);
    WebdatenBox = box("WebdatenBox", QStringLiteral("auch Webdaten"), false);
    AllgemeinerFilter = new QLineEdit(Filtergruppe);
    AllgemeinerFilter->setObjectName(QStringLiteral("AllgemeinerFilter"));
    auto *filterKnopf = new QToolButton(Filtergruppe);
    filterKnopf->setObjectName(QStringLiteral("AllgemeinerFilterButton"));
    filterKnopf->setText(QStringLiteral("»"));
    VerteilerListe = new QListWidget(Filtergruppe);
    VerteilerListe->setObjectName(QStringLiteral("VerteilerListe"));
    LeereBox = box("LeereBox", QStringLiteral("leere Datensätze nicht anzeigen"), true);
    NurWebdatenBox = box("NurWebdatenBox", QStringLiteral("nur Daten des Bildungsmodules anzeigen"), false);
    HalbleereBox = box("HalbleereBox", QStringLiteral("nur halbleere (ohne private und dienstliche Adresse) Daten anzeigen"), false);
    NurNameBox = box("NurNameBox", QStringLiteral("im allgemeinen Filter nur in den Spalten \"Name\" oder \"Vorname\" suchen"), false);
    KontaktWDTBox = box("KontaktWDTBox", QStringLiteral("Kontakt WDT"), false);
    KontaktKVTBox = box("KontaktKVTBox", QStringLiteral("Kontakt KVT"), false);
    // Hidden, but filtern() still passes their state to the query, where both count as not ticked.
    KontaktWDTBox->hide();
    KontaktKVTBox->hide();
    // Counts the rows of the layout. The first widget of a pair uses it as it is and the second
    // raises it, so both stand in the same row.
    int zeile = 0;
    fl->addWidget(InstitutionenBox, zeile, 0);
    fl->addWidget(PrivatpersonenBox, zeile++, 1);
    for (const auto &[b, c] : {std::pair{SchultypBox, SchultypCombo}, {KategorieBox, KategorieCombo},
                               {UKategorieBox, UKategorieCombo}, {KontaktBox, KontaktCombo},
                               {MedienressortBox, MedienressortCombo}, {GeaendertvonBox, GeaendertvonCombo}}) {
        fl->addWidget(b, zeile, 0);
        fl->addWidget(c, zeile++, 1);
    }
    fl->addWidget(VerifizierenBox, zeile, 0);
    fl->addWidget(WebdatenBox, zeile++, 1);
    fl->addWidget(new QLabel(QStringLiteral("allgemeiner Filter:"), Filtergruppe), zeile++, 0, 1, 2);
    auto *allg = new QHBoxLayout;
    allg->addWidget(AllgemeinerFilter, 1);
    allg->addWidget(filterKnopf);
    fl->addLayout(allg, zeile++, 0, 1, 2);
    fl->addWidget(new QLabel(QStringLiteral("Verteiler / Prio"), Filtergruppe), zeile++, 0, 1, 2);
    fl->addWidget(VerteilerListe, zeile++, 0, 1, 2);
    for (QCheckBox *b : {LeereBox, NurWebdatenBox, HalbleereBox, NurNameBox})
        fl->addWidget(b, zeile++, 0, 1, 2);
    fl->setRowStretch(zeile, 1);
    Filtergruppe->setMaximumWidth(qMax(330, Filtergruppe->minimumSizeHint().width()));   // its captions whole
    mitte->addWidget(Filtergruppe);

    Grid = new TTMSDBBrixelGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setDatenmenge(datenbank->SQLGruppen);
    spaltenAufbauen();
    // The grid's keys go through eventFilter() first, where typed letters become the search in the
    // sorted column.
    Grid->installEventFilter(this);
    mitte->addWidget(Grid, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    const int breiten[] = {120, 60, 25, 50, 50};
    // The panels from left to right hold the time, the row and row count, the text typed so far,
    // the state of the filter, and who created and changed the address. The last one takes the
    // remaining width.
    for (int i = 0; i < 5; ++i) {
        m_panel[i] = new QLabel(StatusBar1);
        m_panel[i]->setObjectName(QStringLiteral("Panel") + QString::number(i));
        m_panel[i]->setMinimumWidth(breiten[i]);
        if (i == 1)
            m_panel[i]->setAlignment(Qt::AlignCenter);
        StatusBar1->addWidget(m_panel[i], i == 4 ? 1 : 0);
    }
    m_panel[3]->setText(QStringLiteral("Filter inaktiv"));
    // A click on the status bar clears the typed search text.
    StatusBar1->installEventFilter(this);
    layout->addWidget(StatusBar1);
    m_uhr = new QTimer(this);
    m_uhr->setObjectName(QStringLiteral("Timer1"));
    m_uhr->setInterval(1000);
    connect(m_uhr, &QTimer::timeout, this, [this] {
        m_panel[0]->setText(Statusuhrtext(Jetzt()));
    });
    m_uhr->start();

    // ---- Wiring
    const auto neuLaufen = [this] {
        // Wrapped round filtern() for the widget signals only. Code that calls filtern() directly
        // runs the query even while m_aufbau is set.
        if (!m_aufbau)
            filtern();
    };
    // clicked comes only from the user, toggled also from setChecked(). Boxes connected by clicked
    // can be set in code without a query; those connected by toggled need m_aufbau for that.
    connect(InstitutionenBox, &QCheckBox::clicked, this, neuLaufen);
    for (const auto &[b, c] : {std::pair{SchultypBox, SchultypCombo}, {KontaktBox, KontaktCombo},
                               {MedienressortBox, MedienressortCombo}, {GeaendertvonBox, GeaendertvonCombo}}) {
        // Copied into a plain pointer so that the lambda can keep it after the loop has moved on.
        QComboBox *auswahlbox = c;
        connect(b, &QCheckBox::toggled, this, [this, auswahlbox, neuLaufen](bool an) {
            // Unticking also empties the selection. setCurrentIndex() does not emit activated, so
            // one click leads to one query.
            auswahlbox->setEnabled(an);
            if (!an)
                auswahlbox->setCurrentIndex(-1);
            neuLaufen();
        });
        connect(c, &QComboBox::activated, this, neuLaufen);
    }
    // Ticking the box with nothing selected changes no result but runs the query; with a category
    // already selected only its subcategories are filled in.
    connect(KategorieBox, &QCheckBox::toggled, this, [this, neuLaufen](bool an) {
        KategorieCombo->setEnabled(an);
        if (!an)
            KategorieCombo->setCurrentIndex(-1);
        if (KategorieCombo->currentIndex() < 0)
            neuLaufen();
        else
            unterkategorienFuellen();
    });
    // The subcategories are filled first, which also empties their selection. The query that
    // follows then filters by the new main category and not by a subcategory of the old one.
    connect(KategorieCombo, &QComboBox::activated, this, [this, neuLaufen] {
        unterkategorienFuellen();
        neuLaufen();
    });
    connect(UKategorieBox, &QCheckBox::toggled, this, [this, neuLaufen](bool an) {
        unterkategorienFuellen();
        UKategorieCombo->setEnabled(an);
        if (!an)
            UKategorieCombo->setCurrentIndex(-1);
        neuLaufen();
    });
    connect(UKategorieCombo, &QComboBox::activated, this, neuLaufen);
    // itemChanged comes with each change of a tick, in code as well, so loops over the ticks
    // outside a user's click have to consider the queries they start.
    connect(VerteilerListe, &QListWidget::itemChanged, this, neuLaufen);
    connect(AllgemeinerFilter, &QLineEdit::returnPressed, this, neuLaufen);
    connect(filterKnopf, &QToolButton::clicked, this, neuLaufen);
    connect(LeereBox, &QCheckBox::clicked, this, neuLaufen);
    // These four do more than run the query: filterAus() also drops the condition of the filter
    // dialog.
    for (QCheckBox *b : {FilterdeaktivierenBox, NurWebdatenBox, HalbleereBox, NurNameBox})
        connect(b, &QCheckBox::clicked, this, &TGruppenlisten2::filterAus);

    connect(hinzufuegenButton, &QToolButton::clicked, this, &TGruppenlisten2::hinzufuegen);
    connect(loeschenButton, &QToolButton::clicked, this, &TGruppenlisten2::loeschen);
    connect(bearbeitenButton, &QToolButton::clicked, this, &TGruppenlisten2::bearbeiten);
    connect(bildungButton, &QToolButton::clicked, this, &TGruppenlisten2::Fuehrungenzeigen);
    connect(einzelbriefeButton, &QToolButton::clicked, this, &TGruppenlisten2::Einzelbriefe);
    excelmenu = new QMenu(this);
    excelmenu->setObjectName(QStringLiteral("excelmenu"));
    connect(excelmenu->addAction(QStringLiteral("Liste")), &QAction::triggered, this, [this] { Grid->savetoXLSWITHDialog(); });
    // The caption is also the value that Adresslisteexportieren() compares, so a changed caption
    // has to be changed there too.
    for (const QString &art : {QStringLiteral("dynamische Felder"), QStringLiteral("statische Felder"),
                               QStringLiteral("Telefonliste")})
        connect(excelmenu->addAction(art), &QAction::triggered, this, [this, art] { Adresslisteexportieren(art); });
    connect(excelButton, &QToolButton::clicked, this, [this] {
        Meldungen::menue(*excelmenu, excelButton->mapToGlobal(QPoint(0, excelButton->height())));
    });
    serienbriefmenu = new QMenu(this);
    serienbriefmenu->setObjectName(QStringLiteral("serienbriefmenu"));
    serienbriefmenuefuellen();
    connect(serienbriefeButton, &QToolButton::clicked, this, [this] {
        Meldungen::menue(*serienbriefmenu, serienbriefeButton->mapToGlobal(QPoint(0, serienbriefeButton->height())));
    });
    connect(importButton, &QToolButton::clicked, this, &TGruppenlisten2::Excelimportieren);
    connect(importiertLoeschenButton, &QToolButton::clicked, this, &TGruppenlisten2::importierteLoeschen);
    // The commands over every listed address read the list's keys, then ask.
    const auto ueberAlle = [this](QToolButton *knopf, const std::function<bool(const QList<int> &)> &befehl) {
        // The keys are read at the moment of the click, from the rows the current filter lists. A
        // command returns true when the list has to be read anew, and false leaves it as it is.
        // The function is copied into the lambda because the parameter ends with this call.
        connect(knopf, &QToolButton::clicked, this, [this, befehl] {
            if (befehl(Gelistetezaehler(*datenbank->SQLGruppen)))
                filtern();
        });
    };
    ueberAlle(ordnenButton, [this](const QList<int> &g) { return Adressenordnen(this, g); });
    ueberAlle(alleLoeschenButton, [this](const QList<int> &g) { return Adressenloeschen(this, g); });
    ueberAlle(bildungsdatensatzButton, [this](const QList<int> &g) { return Adressenalsbildungsdatensatzsetzen(this, g); });
    // Search and replace over every address and the global settings are the superuser's.
    connect(ersetzenButton, &QToolButton::clicked, this, [this] {
        if (!Schreibrechtpruefen(Modul::Adressen) || !Schreibrechtpruefen(Modul::Verwaltung))
            return;
        Tersetzen fenster(this);
        fenster.Suchtabelle = datenbank->Gruppen;
        fenster.sqltabelle = datenbank->SQLGruppen;
        Meldungen::zeigeModal(fenster);
        // A cancelled window changed nothing that the list would have to show.
        if (!fenster.abbruch)
            filtern();
    });
    connect(bereinigungButton, &QToolButton::clicked, this, [this] {
        Bereinigungzeigen();
        filtern();
    });
    connect(spaltenAktualisierenButton, &QToolButton::clicked, this, [this] {
        if (Alleadressspaltenaktualisieren(this))
            filtern();
    });
    connect(textfelderButton, &QToolButton::clicked, this, [this] {
        if (const int gruppe = aktuelleGruppe(); gruppe > 0)
            Felderlistezeigen(gruppe, QStringLiteral("sqlgruppen"), this);
    });
    connect(uebernahmebutton, &QToolButton::clicked, this, [this] {
        if (datenbank->SQLGruppen->isEmpty())
            return;
        // Noted before accept(), because closing takes off the filters and reads the list anew,
        // which can move the current row. The opener reads the key from this member.
        uebernahmegruppenzaehler = aktuelleGruppe();
        accept();
    });
    connect(aktualisierenButton, &QToolButton::clicked, this, &TGruppenlisten2::filtern);
    connect(verteilerlistenButton, &QToolButton::clicked, this, [this] {
        // The generator can add, rename or delete lists, so the ticks are rebuilt before the query
        // that reads them. They all start unticked again.
        benutzerverteilerlistengeneratoroeffnen(this);
        verteilerFuellen();
        filtern();
    });
    connect(kopierenButton, &QToolButton::clicked, this, &TGruppenlisten2::kopieren);
    connect(globaleButton, &QToolButton::clicked, this, [this] {
        if (!Schreibrechtpruefen(Modul::Verwaltung))
            return;
        {
            TGruppenkonfiguration konfiguration(this);
            Meldungen::zeigeModal(konfiguration);
        }
        gitterfarbenSetzen();
    });
    connect(benutzerButton, &QToolButton::clicked, this, [this] {
        {
            // A chosen colour is in force even when the window is cancelled, so the grid takes the
            // colours over without asking how it was closed.
            TFarbgebung farben(this);
            Meldungen::zeigeModal(farben);
        }
        gitterfarbenSetzen();
    });
    connect(mailZwischenablageButton, &QToolButton::clicked, this, [] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString adressen = Mailadressensammeln(*datenbank->SQLGruppen, QStringLiteral(","));
        QApplication::restoreOverrideCursor();
        QApplication::clipboard()->setText(adressen);
    });
    Gridmenue = new QMenu(this);
    Gridmenue->setObjectName(QStringLiteral("Gridmenue"));
    popupBearbeiten = Gridmenue->addAction(QStringLiteral("&Bearbeiten"), this, &TGruppenlisten2::bearbeiten);
    popupLoeschen = Gridmenue->addAction(QStringLiteral("&Löschen"), this, &TGruppenlisten2::loeschen);
    Gridmenue->addSeparator();
    feldinhaltKopieren = Gridmenue->addAction(QStringLiteral("&Feldinhalt kopieren"), this, [this] {
        // After a right click the stored place counts, as the pointer has moved to the menu entry
        // since. With Ctrl+C there was no menu, and the place under the pointer is taken.
        feldinhaltInZwischenablage(m_popupstelle ? *m_popupstelle : Grid->viewport()->mapFromGlobal(QCursor::pos()));
    });
    feldinhaltKopieren->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // Together with addAction() on the grid this limits Ctrl+C to the grid and its children. In
    // the search field the shortcut keeps its usual meaning.
    feldinhaltKopieren->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Grid->addAction(feldinhaltKopieren);
    briefkopfKopieren = Gridmenue->addAction(QStringLiteral("B&riefkopf kopieren"), this, [this] {
        if (aktuelleGruppe() <= 0)
            return;
        QString zeile1, block, zeile5, zeile4, zeile3, zeile2;
        // Of the six results only block is used here. They are passed by position, and the order
        // is not that of the numbers in the names.
        Adressblockbilden(QStringLiteral("sqlgruppen"), QStringLiteral("\r"), zeile1, block, zeile5, zeile4, zeile3, zeile2);
        QApplication::clipboard()->setText(Zwischenablagetext(block, false));
    });
    alsKopieEinfuegen = Gridmenue->addAction(QStringLiteral("&Als Kopie einfügen"), this, &TGruppenlisten2::kopieren);
    bildungMarkieren = Gridmenue->addAction(QStringLiteral("als Bildungsdatensatz markieren"), this,
                                            &TGruppenlisten2::alsBildungsdatensatzMarkieren);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &stelle) {
        // The place is valid only while the menu is open. This relies on menue() returning after
        // the menu has closed; a menu that returned at once would lose the place before its entry
        // runs.
        m_popupstelle = stelle;
        Meldungen::menue(*Gridmenue, Grid->viewport()->mapToGlobal(stelle));
        m_popupstelle.reset();
    });
    connect(suchenButton, &QToolButton::clicked, this, &TGruppenlisten2::schnellsuche);
    connect(filternButton, &QToolButton::clicked, this, &TGruppenlisten2::filterdialog);
    connect(druckenButton, &QToolButton::clicked, this, [this] { ausgeben(false); });
    connect(seitenansichtButton, &QToolButton::clicked, this, [this] { ausgeben(true); });
    connect(speichernButton, &QToolButton::clicked, this,
            [this] { Formularzustandspeichern(this, sortierung, kAnsicht, false); });
    connect(ladenButton, &QToolButton::clicked, this, [this] {
        // Loading can change boxes and the sorting, so one more query brings the rows in line with
        // them.
        Formularzustandladen(this, sortierung, kAnsicht);
        filtern();
    });
    connect(zuruecksetzenButton, &QToolButton::clicked, this, [this] {
        Formularzustandloeschen(this);
        // Has to be set before reject(), which leads to done(): there it skips clearing the
        // filters and reading the list again.
        formgeloescht = true;
        reject();
    });
    connect(anpassenButton, &QToolButton::clicked, this, [this] { Grid->Spaltenwahl(this); });
    auto *menue = new QMenu(sortierenButton);
    // The entries are passed to sortierenNach(), which compares them in lower case. An entry added
    // here needs a branch there.
    for (const char *eintrag : {"Name", "PLZ privat", "PLZ dienstlich", "Ort dienstlich", "Ort privat"}) {
        const QString text = QString::fromUtf8(eintrag);
        menue->addAction(text, this, [this, text] { sortierenNach(text); });
    }
    sortierenButton->setMenu(menue);
    sortierenButton->setPopupMode(QToolButton::InstantPopup);
    connect(Grid, &QTableView::doubleClicked, this, &TGruppenlisten2::doppelklick);
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TGruppenlisten2::kopfGeklickt);
    // Each move in the query, from the keyboard, the mouse or code, updates the row number and the
    // creation text.
    connect(datenbank->SQLGruppen, &Datenmenge::bewegt, this, &TGruppenlisten2::zeileZeigen);
}

// A title from the table above wins, and without one the address table's title for the field is
// used.
void TGruppenlisten2::spaltenAufbauen()
{
    QList<Listenmodell::Listenspalte> spalten;
    for (const Listenspaltenangabe &s : kSpalten)
        spalten.append({QString::fromLatin1(s.feld), s.titel ? QString::fromUtf8(s.titel)
                                                             : Feldtitel(QStringLiteral("gruppen"), s.feld)});
    Grid->setSpalten(spalten);
    // Goes by index and so relies on the columns having been handed to the grid in the order of
    // kSpalten just before. Columns without a width of their own pass 0.
    for (int i = 0; i < int(std::size(kSpalten)); ++i)
        Grid->setSpaltenbreite(i, kSpalten[i].breite);
    // Display columns keep their lines apart with a carriage return.
    for (const char *feld : {"namespalte", "adressedienstspalte", "adresseprivatspalte", "kategoriespalte",
                             "telefonspalte", "mailspalte", "bemerkungen"})
        Grid->modell()->setFormatierer(QString::fromLatin1(feld), [](const QVariant &w) {
            // Works on a copy for display: "Presse" and "Kultur" parted by a carriage return
            // appear on two lines, while the value in the query keeps its carriage return.
            return w.toString().replace(QChar(13), QChar(10));
        });
    Grid->setDefaultRowHeight(44);
    Grid->horizontalHeader()->setMinimumHeight(21);
    Grid->setWordWrap(true);
    gitterfarbenSetzen();
}

// Reads the colours from Globalkonfig each time and is therefore called again after the settings
// windows.
void TGruppenlisten2::gitterfarbenSetzen()
{
    Grid->setRowSecondColor(TColorzuQColor(Globalkonfig.Gruppenlistenhintergrundfarbe2));
    Grid->setRowFirstColor(Qt::white);
    Grid->setDifferentROWColor(Globalkonfig.Listendruckgrau);
}

void TGruppenlisten2::auswahlenFuellen()
{
    // Fills a box from a query whose first column is the key and second the text. Where a key list
    // is given it runs parallel to the box: entry 2 of the box belongs to element 2 of the list.
    // filtern() relies on that, so neither may be sorted or changed alone.
    const auto fuellen = [](QComboBox *c, const QString &sql, QStringList *schluessel) {
        c->clear();
        if (schluessel)
            schluessel->clear();
        QSqlQuery q = datenbank->Connection.ausfuehren(sql);
        while (q.next()) {
            c->addItem(q.value(1).toString());
            if (schluessel)
                *schluessel << q.value(0).toString();
        }
        // Adding the first entry to an empty box selects it. Without this reset the filter would
        // start with a selection nobody made.
        c->setCurrentIndex(-1);
    };
    fuellen(SchultypCombo, QStringLiteral("select zaehler, gruppentyp from gruppentypen order by zaehler"), nullptr);
    // The same rule for main categories as in the settings window: level null or 0.
    fuellen(KategorieCombo,
            QStringLiteral("select zaehler, kategorie from kategorien where ebene is null or ebene = 0 "
                           "order by kategorie, zaehler"),
            &Kategorienlist);
    fuellen(MedienressortCombo, QStringLiteral("select zaehler, medienressor from medienressorliste order by medienressor, zaehler"),
            &Medienressorlist);
    // No keys are kept, since the filter compares the name shown and not the user's key.
    fuellen(GeaendertvonCombo,
            QStringLiteral("select zaehler, name from nutzer where name <> '' order by benutzername, zaehler"), nullptr);
    QStringList herkuenfte;
    Nutzerherkuenftesammeln(&herkuenfte);
    KontaktCombo->clear();
    KontaktCombo->addItems(herkuenfte);
    KontaktCombo->setCurrentIndex(-1);
    verteilerFuellen();
}

void TGruppenlisten2::verteilerFuellen()
{
    // Keeps the former value instead of setting false at the end: the constructor calls this while
    // m_aufbau is already set and still needs it afterwards.
    const bool vorher = m_aufbau;
    m_aufbau = true;
    VerteilerListe->clear();
    Verteilerlist.clear();
    QSqlQuery q = datenbank->Connection.ausfuehren(QStringLiteral(
        "select zaehler, verteilerprio, beschreibung, automatisch from verteilerprio where verteilerprio <> '' "
        "order by verteilerprio, zaehler"));
    while (q.next()) {
        auto *eintrag = new QListWidgetItem(q.value(1).toString(), VerteilerListe);
        // The entry is already in the list, so setting its tick emits itemChanged. Without
        // m_aufbau each list would start a query while the box is still being filled.
        eintrag->setCheckState(Qt::Unchecked);
        eintrag->setToolTip(q.value(2).toString());
        // Lists marked as automatic in the table are shown in red.
        if (q.value(3).toBool())
            eintrag->setForeground(Qt::red);
        Verteilerlist << q.value(0).toString();
    }
    m_aufbau = vorher;
}

// Rebuilds box and key list together from the selected main category. With none selected both stay
// empty.
void TGruppenlisten2::unterkategorienFuellen()
{
    UKategorieCombo->clear();
    Kategorienlist2.clear();
    const int index = KategorieCombo->currentIndex();
    if (index < 0)
        return;
    // The index of the box leads to the key: with the third category selected, index 2 picks the
    // third element of Kategorienlist.
    QSqlQuery q = datenbank->Connection.ausfuehren(
        QStringLiteral("select zaehler, kategorie from kategorien where oberkategorie = ? order by kategorie, zaehler"),
        {Kategorienlist.value(index).toInt()});
    while (q.next()) {
        UKategorieCombo->addItem(q.value(1).toString());
        Kategorienlist2 << q.value(0).toString();
    }
    // filtern() prefers a selected subcategory to its main category. With -1 the main category
    // counts until the user picks one.
    UKategorieCombo->setCurrentIndex(-1);
}

void TGruppenlisten2::Einzelbriefe()
{
    const int gruppe = aktuelleGruppe();
    // The letter's address block asks whether business or private data are used.
    Adressartabfragen = true;
    Vorlagedirektdrucken = Seriendruckmodus;
    // The two globals above have to be set before the menu opens, since the letter is made from
    // within it.
    Wordvorlagenmenuezeigen(einzelbriefeButton, QStringLiteral("sqlgruppen"), false);
    // A menu closed without a letter leaves no question behind for the next letter elsewhere.
    Adressartabfragen = false;
    // If the current row has changed while the letter was made, the list goes back to the address
    // it started from.
    if (gruppe > 0 && aktuelleGruppe() != gruppe)
        gruppeZeigen(gruppe);
}

void TGruppenlisten2::Adresslisteexportieren(const QString &art)
{
    QString datei = Meldungen::dateiSpeichern(this, QStringLiteral("Speichern unter"), {},
                                              QStringLiteral("Exceldatei (*.xls)"));
    if (datei.isEmpty())
        return;
    // A name without an extension gets one: "Adressen" becomes "Adressen.xls". An extension typed
    // by the user stays.
    if (QFileInfo(datei).suffix().isEmpty())
        datei += QStringLiteral(".xls");
    QString fehler;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Abfrage &liste = *datenbank->SQLGruppen;
    // "dynamische Felder" goes through the mail merge fields. The other two share one routine,
    // told apart by the flag that is true for "Telefonliste".
    const bool geschrieben = art == u"dynamische Felder"
                                 ? Serienfelderexportieren(QStringLiteral("sqlgruppen"), liste, datei, &fehler)
                                 : Adressenexportieren(liste, datei, art == u"Telefonliste", &fehler);
    // The pointer is restored before a message opens, which would otherwise show the wait cursor.
    QApplication::restoreOverrideCursor();
    if (geschrieben)
        Gitterausgabefenster::geschriebenMelden(this, datei);
    else
        Meldungen::fehler(fehler);
}

void TGruppenlisten2::serienbriefmenuefuellen()
{
    // Emptied first, so that a second call does not list the documents twice.
    serienbriefmenu->clear();
    const QDir ordner(QDir(Programmpfad()).filePath(QStringLiteral("Serienbriefe")));
    const QStringList namen = ordner.entryList({QStringLiteral("*.doc"), QStringLiteral("*.dot"),
                                                QStringLiteral("*.docx"), QStringLiteral("*.dotx")},
                                               QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : namen) {
        // Word keeps temporary and lock files such as "~$Brief.docx" beside an open document; they
        // are no letters.
        if (name.contains(QLatin1Char('~')))
            continue;
        // The entry keeps its document's path: "&" in a name is shown, not taken as a mark.
        QAction *eintrag = serienbriefmenu->addAction(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        const QString pfad = ordner.filePath(name);
        connect(eintrag, &QAction::triggered, this, [this, pfad] { serienbrieferstellen(pfad); });
    }
}

// Writes the listed addresses to a data file with a fixed name and then starts Word with the
// document. The user connects the two there, as the message at the end says.
void TGruppenlisten2::serienbrieferstellen(const QString &dokument)
{
    // A merge runs over many addresses, so the question whether to use business or private data is
    // switched off.
    Adressartabfragen = false;
    const QDir quellen(QDir(Spezialordnerlesen(this, 0x0005)).filePath(QStringLiteral("Eigene Datenquellen")));
    QDir().mkpath(quellen.path());
    // With workbooks the data file is written as .xlsx.
    const QString datei = quellen.filePath(Globalkonfig.excelviaole ? QStringLiteral("VelmorSerienbrief.xlsx")
                                                                    : QStringLiteral("VelmorSerienbrief.xls"));
    const QString gezeigt = QDir::toNativeSeparators(datei);
    // The old file has to go before the new one is written; the existence test at the end relies
    // on it. Removing is tried a second time, and if the file is still held nothing is exported
    // and Word is not started.
    if (QFile::exists(datei) && !QFile::remove(datei) && !QFile::remove(datei)) {
        Meldungen::info(QStringLiteral("Die Datei \"") + gezeigt + QStringLiteral("\" konnte nicht gelöscht werden.\n")
                        + QStringLiteral("Möglicherweise wird diese gerade benutzt."));
        return;
    }
    QString fehler;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool geschrieben = Serienfelderexportieren(QStringLiteral("sqlgruppen"), *datenbank->SQLGruppen, datei, &fehler);
    QApplication::restoreOverrideCursor();
    // A failed export is reported, but Word still opens the document.
    if (!geschrieben)
        Meldungen::info(gezeigt + QStringLiteral(" konnte nicht abgespeichert werden.")
                        + (fehler.isEmpty() ? QString() : QStringLiteral("\n") + fehler));
    Wordstarten(dokument);
    // As the old file was removed at the start, a file found here comes from this run.
    if (QFile::exists(datei))
        Meldungen::info(QStringLiteral("Die Datei \"") + gezeigt + QStringLiteral("\" wurde erfolgreich erstellt.\n")
                        + QStringLiteral("Bitte nutzen Sie diese Datei für Ihren Serienbrief."));
}

void TGruppenlisten2::Excelimportieren()
{
    Tabelle *g = datenbank->Gruppen;
    g->disableControls();
    // The leading "::" in the call reaches the free function. Without it the method of the same
    // name would be found first and hide it.
    try {
        ::Excelimportieren(QStringLiteral("gruppen"), this);
    } catch (...) {
        // Both ways out switch the controls on again. The exception then goes on to the caller,
        // and the list is not read anew.
        g->enableControls();
        throw;
    }
    g->enableControls();
    // The imported addresses are read and listed.
    if (Nachabschlussneulesen({g}))
        filtern();
}

void TGruppenlisten2::importierteLoeschen()
{
    // The question comes before the wait cursor and before the table's controls are switched off,
    // so a refusal has nothing to undo.
    if (!Meldungen::frage(QStringLiteral("Sollen wirklich ALLE importierten Gruppendatensätze gelöscht werden?")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Tabelle *g = datenbank->Gruppen;
    g->disableControls();
    try {
        Importierteadressenloeschen();
    } catch (...) {
        // Controls and pointer were both changed before the try block, so both have to be put back
        // on this way as well as on the normal one.
        g->enableControls();
        QApplication::restoreOverrideCursor();
        throw;
    }
    g->enableControls();
    QApplication::restoreOverrideCursor();
    filtern();
}

// Sets the buttons from the user's rights in three steps: the right to write, the superuser's
// commands, and last the locks of a list opened as a chooser. It runs after each query, so a state
// set on one of these buttons from outside lasts only until then.
void TGruppenlisten2::rechteSetzen()
{
    const bool schreiben = Schreibrecht(Modul::Adressen);
    hinzufuegenButton->setEnabled(schreiben);
    loeschenButton->setEnabled(schreiben);
    for (QToolButton *k : {ordnenButton, alleLoeschenButton, ersetzenButton})
        k->setEnabled(schreiben && Globalkonfig.superuser);
    for (QToolButton *k : {spaltenAktualisierenButton, bildungsdatensatzButton})
        k->setEnabled(schreiben);
    // Either right is enough, to read tours or to write them.
    bildungButton->setEnabled(Globalkonfig.benutzerfuehrungenlesen || Schreibrecht(Modul::Fuehrungen));
    bearbeitenButton->setEnabled(true);
    anpassenButton->setEnabled(true);
    globaleButton->setEnabled(Globalkonfig.superuser);
    kopierenButton->setEnabled(schreiben);
    // As a chooser the list changes no address.
    const bool waehler = !m_gesperrt.isEmpty();
    // These entries change addresses and have no button of their own in the lock list, so they go
    // by whether any lock is set at all.
    for (QAction *a : {popupLoeschen, alsKopieEinfuegen, bildungMarkieren})
        a->setEnabled(schreiben && !waehler);
    popupBearbeiten->setEnabled(!waehler);
    alleAngezeigtenGruppe->setEnabled(!waehler);
    verteilerlistenButton->setEnabled(Globalkonfig.benutzerverteilerlistengeneratoroeffnen);
    // Has to stay last: a locked command is switched off even where the rights above have just
    // enabled it.
    for (QWidget *befehl : std::as_const(m_gesperrt))
        befehl->setEnabled(false);
}

// The widgets are kept and not only disabled, because filtern() calls rechteSetzen() after each
// query and would enable them again.
void TGruppenlisten2::sperren(const QList<QWidget *> &befehle)
{
    m_gesperrt = befehle;
    rechteSetzen();
}

// Returns a column the next query is sure to have. After sorting by "kategorienr" and unticking
// the category filter that column is gone, and "Namespalte" takes its place.
QString TGruppenlisten2::gueltigeSortierung() const
{
    const QString s = sortierung.trimmed().toLower();
    if (datenbank->Connection.hatSpalte(QStringLiteral("gruppen"), s))
        return sortierung;
    // Columns of the category link exist only while the category filter is on.
    if (KategorieBox->isChecked() && KategorieCombo->currentIndex() >= 0
        && (s == u"kategorienr" || s == u"gruppennr_1"))
        return sortierung;
    return QStringLiteral("Namespalte");
}

// Collects the filters, runs the query and goes back to the address shown before. Pointer and
// painting are switched off at the start, so each way out, the normal one, the retry and the
// exception, has to switch both on again. It may call itself once more without the stored
// conditions if the database refuses them.
void TGruppenlisten2::filtern()
{
    // Read before the query runs, since afterwards the current row is another one.
    const int vorher = aktuelleGruppe();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Grid->setUpdatesEnabled(false);
    try {
        QString typ = SchultypBox->isChecked() ? SchultypCombo->currentText() : QString();
        // A single blank stands for no school type.
        if (typ == u" ")
            typ.clear();
        QString kategorie;
        // A selected subcategory replaces the main category; the two are not combined. The key
        // comes from the list that runs parallel to the box.
        if (UKategorieBox->isChecked() && UKategorieCombo->currentIndex() >= 0)
            kategorie = QStringLiteral("Kategorienr='") + Kategorienlist2.value(UKategorieCombo->currentIndex())
                        + QLatin1Char('\'');
        else if (KategorieBox->isChecked() && KategorieCombo->currentIndex() >= 0)
            kategorie = QStringLiteral("((Kategorienr='") + Kategorienlist.value(KategorieCombo->currentIndex())
                        + QStringLiteral("'))");
        QString kontakt;
        // Only the first letter is passed on, in lower case: "Telefon" filters by "t". An empty
        // entry or one starting with a blank means no filter.
        if (KontaktBox->isChecked() && !KontaktCombo->currentText().isEmpty() && KontaktCombo->currentText().at(0) != u' ')
            kontakt = KontaktCombo->currentText().left(1).toLower();
        const QString ressort = MedienressortBox->isChecked() && MedienressortCombo->currentIndex() >= 0
                                    ? Medienressorlist.value(MedienressortCombo->currentIndex())
                                    : QString();
        const QString geaendertvon = GeaendertvonBox->isChecked() ? GeaendertvonCombo->currentText() : QString();
        QStringList angehakt;
        // The ticked lists are passed by name, not by key.
        for (int i = 0; i < VerteilerListe->count(); ++i)
            if (VerteilerListe->item(i)->checkState() == Qt::Checked)
                angehakt << VerteilerListe->item(i)->text();
        // Splits the ticked lists into those with ordinary members, those with a stored condition
        // and those that are refused. A refused list is reported and the query runs without it.
        const Verteilerbedingungen verteiler = Verteilerbedingungenbilden(angehakt);
        for (const QString &abgelehnt : verteiler.abgelehnt)
            Meldungen::fehler(abgelehnt);
        // Stored back into the member, so the next click on a header and the typed search both
        // refer to the column really used.
        sortierung = gueltigeSortierung();
        try {
            // The first two flags say what to leave out and are therefore the boxes turned round:
            // "Institutionen" unticked passes true.
            datenbank->SQLGruppenausfuehren(!InstitutionenBox->isChecked(), !PrivatpersonenBox->isChecked(), sortierung,
                                            aufsteigend, typ, kategorie, verteiler.verteiler, {}, {},
                                            VerifizierenBox->isChecked(), sqlfilterstring, AllgemeinerFilter->text(),
                                            WebdatenBox->isChecked(), ressort, geaendertvon, verteiler.automatisch,
                                            KontaktWDTBox->isChecked(), KontaktKVTBox->isChecked(),
                                            NurWebdatenBox->isChecked(), kontakt, LeereBox->isChecked(),
                                            HalbleereBox->isChecked(), NurNameBox->isChecked());
        } catch (const std::exception &fehler) {
            // Without a stored condition or one from the dialog there is nothing to drop, and a
            // second run would fail in the same way. The exception then goes to the outer handler,
            // which restores the window and passes it on.
            if (verteiler.automatisch.isEmpty() && sqlfilterstring.isEmpty())
                throw;
            // A stored list condition or a dialog condition the database refuses.
            Meldungen::fehler(QStringLiteral("Die Bedingung der Verteilerliste oder des Filters ist fehlerhaft; "
                                             "die Liste zeigt die Adressen ohne sie.\n\n")
                              + Meldungen::fehlertext(fehler));
            sqlfilterstring.clear();
            for (int i = 0; i < VerteilerListe->count(); ++i)
                VerteilerListe->item(i)->setCheckState(Qt::Unchecked);
            // This run ends before the next one starts, so the pointer and the painting are put
            // back once per call. The repetition cannot go on: with both conditions gone the test
            // above throws if the query fails again.
            Grid->setUpdatesEnabled(true);
            QApplication::restoreOverrideCursor();
            filtern();
            return;
        }
        m_panel[3]->setText(Filterzustand(sqlfilterstring, AllgemeinerFilter->text()));
        // Brings the buttons back to rights and locks after the query.
        rechteSetzen();
        // If the address no longer passes the filter, gruppeZeigen() finds nothing and the row
        // stays where the query put it.
        if (vorher > 0)
            gruppeZeigen(vorher);
    } catch (...) {
        Grid->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
        throw;
    }
    Grid->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
    statusZeigen();
}

// Moves the list to the address with this key. False means that it is not listed under the current
// filter, which neueAdresseZeigen() uses to loosen the filters step by step.
bool TGruppenlisten2::gruppeZeigen(int zaehler)
{
    Abfrage *q = datenbank->SQLGruppen;
    if (!q->active() || zaehler <= 0)
        return false;
    const qint64 position = q->positionSuchen(QStringLiteral("zaehler"), zaehler);
    if (position < 0)
        return false;
    // The status bar is refreshed even if the move fails, and shows the row that is really
    // current.
    const bool ok = q->gehezuPosition(position);
    statusZeigen();
    return ok;
}

// Needs a current address, since its key becomes the filter of the tour list and its name the
// title.
void TGruppenlisten2::Fuehrungenzeigen()
{
    const int gruppe = aktuelleGruppe();
    if (gruppe <= 0)
        return;
    const QString name = datenbank->SQLGruppen->value(QStringLiteral("Namespalte")).toString();
    Fuehrungslisteoeffnen(this, [&](TFuehrungsliste &liste) {
        liste.gruppennrfilter = gruppe;
        liste.setWindowTitle(QStringLiteral("Angebotsliste der Gruppe ") + name);
        // the tours of the group on the first day of the list's period
        const QDate tag = liste.Dateedit1->date();
        // The period is cut to a single day by passing the same date as start and end.
        liste.zeitraumsetzen(tag, tag);
        return true;
    });
}

// Gives 0 when the query is closed or empty, so callers test for a value above 0 before they use
// the key.
int TGruppenlisten2::aktuelleGruppe() const
{
    Abfrage *q = datenbank->SQLGruppen;
    if (!q->active() || q->isEmpty())
        return 0;
    return q->value(QStringLiteral("zaehler")).toInt();
}

// The panel shows row and count, for instance "3/250". A closed query has neither, and both texts
// are emptied.
void TGruppenlisten2::statusZeigen()
{
    Abfrage *q = datenbank->SQLGruppen;
    if (!q->active()) {
        m_panel[1]->clear();
        m_panel[4]->clear();
        return;
    }
    m_panel[1]->setText(QString::number(q->recNo()) + QLatin1Char('/') + QString::number(q->recordCount()));
    zeileZeigen();
}

// Runs for each change of row, so it has to cope with an empty list, where no field can be read.
void TGruppenlisten2::zeileZeigen()
{
    Abfrage *q = datenbank->SQLGruppen;
    if (!q->active() || q->isEmpty()) {
        m_panel[4]->clear();
        return;
    }
    m_panel[1]->setText(QString::number(q->recNo()) + QLatin1Char('/') + QString::number(q->recordCount()));
    QString text = QStringLiteral("Angelegt von: ") + Nutzernamelesen(q->value(QStringLiteral("angelegtvonnutzernr")).toInt())
                   + QStringLiteral(" am ") + zeitpunkt(q->value(QStringLiteral("angelegtam")), " um ")
                   + QStringLiteral(" letzte Änderung am ") + zeitpunkt(q->value(QStringLiteral("letzteaenderung")), " um ");
    // The name of the last editor is added only if there is one; otherwise the text ends with the
    // time of the change.
    if (!q->value(QStringLiteral("letzteaenderungvon")).toString().isEmpty())
        text += QStringLiteral(" von ") + q->value(QStringLiteral("letzteaenderungvon")).toString();
    m_panel[4]->setText(text);
}

void TGruppenlisten2::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    aktivieren();
}

void TGruppenlisten2::changeEvent(QEvent *ereignis)
{
    QDialog::changeEvent(ereignis);
    // The event also comes when the window loses activation, and only gaining it matters.
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow())
        aktivieren();
}

// Runs when the window is shown and each time it becomes active again. It takes over the row of
// the table Gruppen, which other windows move: if another address is current there, the list goes
// to it, provided the filter lists it.
void TGruppenlisten2::aktivieren()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    Tabelle *g = datenbank->Gruppen;
    if (g->controlsDisabled())
        g->enableControls();
    if (g->active() && !g->isEmpty() && g->value(QStringLiteral("zaehler")).toInt() != aktuelleGruppe())
        gruppeZeigen(g->value(QStringLiteral("zaehler")).toInt());
    // Typed letters search only while the grid has the focus.
    Grid->setFocus();
}

void TGruppenlisten2::hinzufuegen()
{
    if (!Schreibrecht(Modul::Adressen))
        return;
    // Each unticked list emits a signal of its own; with ten lists ticked this would be ten
    // queries before the new address even exists.
    m_aufbau = true;
    AllgemeinerFilter->clear();
    for (int i = 0; i < VerteilerListe->count(); ++i)
        VerteilerListe->item(i)->setCheckState(Qt::Unchecked);
    m_aufbau = false;
    int neu = 0;
    // If the creation fails, its message ends the command here and no form opens.
    try {
        neu = Gruppenvorbelegen(false);
    } catch (const std::exception &fehler) {
        Meldungen::fehler(QStringLiteral("Die neue Adresse konnte nicht angelegt werden.\n\n")
                          + Meldungen::fehlertext(fehler));
        return;
    }
    neueAdresseZeigen(neu);
}

void TGruppenlisten2::kopieren()
{
    // Noted before anything is changed, since a new query could move the current row.
    const int quelle = aktuelleGruppe();
    if (!Schreibrecht(Modul::Adressen) || quelle <= 0)
        return;
    // Only the search text is emptied. Filters that still hide the copy are taken off in
    // neueAdresseZeigen().
    m_aufbau = true;
    AllgemeinerFilter->clear();
    m_aufbau = false;
    int neu = 0;
    try {
        neu = Adressekopieren(quelle);
    } catch (const std::exception &fehler) {
        Meldungen::fehler(QStringLiteral("Die Adresse konnte nicht kopiert werden.\n\n") + Meldungen::fehlertext(fehler));
        // The search text is already gone, so the rows are read anew to match it.
        filtern();
        return;
    }
    neueAdresseZeigen(neu);
}

// Makes sure that a new address is listed before its form opens. The filters are taken off in up
// to three steps, each tried only if the address is still not found, so the user keeps as many of
// them as possible.
void TGruppenlisten2::neueAdresseZeigen(int neu)
{
    // bearbeiten() reads this flag to tell the form that the address is new.
    neuergruppendatensatz = true;
    m_aufbau = true;
    // A new address is still empty and would be left out by this box.
    LeereBox->setChecked(false);
    m_aufbau = false;
    filtern();
    if (!gruppeZeigen(neu)) {
        // Most of these boxes run the query when they are toggled, so the flag joins the changes
        // into the one call below.
        m_aufbau = true;
        for (QCheckBox *b : {SchultypBox, KategorieBox, UKategorieBox, KontaktBox, LeereBox})
            b->setChecked(false);
        m_aufbau = false;
        filtern();
        if (!gruppeZeigen(neu)) {
            // Last step: the remaining filters by media section, editor and text.
            m_aufbau = true;
            MedienressortBox->setChecked(false);
            GeaendertvonBox->setChecked(false);
            AllgemeinerFilter->clear();
            m_aufbau = false;
            filtern();
            gruppeZeigen(neu);
        }
    }
    // Opens the form only if the new address is really current; otherwise another address would be
    // edited as if it were the new one.
    if (aktuelleGruppe() == neu)
        bearbeiten();
    // bearbeiten() resets the flag as well, but it may have been skipped just above.
    neuergruppendatensatz = false;
    m_aufbau = true;
    LeereBox->setChecked(true);
    m_aufbau = false;
    filtern();
}

// The column comes from the given place, but the row is the current one of the query, whichever
// row lies under that place.
void TGruppenlisten2::feldinhaltInZwischenablage(const QPoint &stelle)
{
    const int spalte = Grid->columnAt(stelle.x());
    const QString feld = spalte >= 0 ? Grid->spaltenfeld(spalte) : QString();
    Abfrage *q = datenbank->SQLGruppen;
    // Nothing to copy empties the clipboard, so an older text is not pasted by mistake. A column
    // can lack its field: the category link's columns are in the grid even when the query does not
    // return them.
    if (feld.isEmpty() || !q->active() || q->isEmpty() || !q->hasField(feld)) {
        QApplication::clipboard()->clear();
        return;
    }
    QApplication::clipboard()->setText(Zwischenablagetext(q->value(feld).toString(), true));
}

void TGruppenlisten2::alsBildungsdatensatzMarkieren()
{
    const int gruppe = aktuelleGruppe();
    if (gruppe <= 0 || !Schreibrechtpruefen(Modul::Adressen))
        return;
    try {
        // Changes the row by SQL past the query, so the list has to be read anew to show it.
        datenbank->Connection.ausfuehren(QStringLiteral("update gruppen set webimport = ? where zaehler = ?"),
                                         {true, gruppe});
    } catch (const std::exception &fehler) {
        Meldungen::fehler(QStringLiteral("Die Adresse wurde nicht markiert.\n\n") + Meldungen::fehlertext(fehler));
        return;
    }
    filtern();
}

void TGruppenlisten2::loeschen()
{
    if (!Schreibrecht(Modul::Adressen) || datenbank->SQLGruppen->isEmpty())
        return;
    const int gruppe = aktuelleGruppe();
    // The right to write is not enough; the single address is checked as well, before
    // Gruppeloeschen() is called.
    if (!Gruppenberechtigungpruefen(gruppe)) {
        Meldungen::info(QStringLiteral("Sie haben keine Berechtigung diesen Datensatz zu löschen."));
        return;
    }
    if (!Gruppeloeschen(gruppe))
        return;
    Abfrage *q = datenbank->SQLGruppen;
    // Moves to a neighbour while the query still holds the deleted row, because filtern() returns
    // to the address that is current when it starts. From row 5 it goes to 4, from row 1 to 2.
    if (q->recNo() <= 1)
        q->next();
    else
        q->prior();
    filtern();
}

// Key and flag are copied first, since the form and the new query can change the current row and
// the member. On both ways out the flag is reset and the list goes back to the edited address.
void TGruppenlisten2::bearbeiten()
{
    if (datenbank->SQLGruppen->isEmpty())
        return;
    const int gruppe = aktuelleGruppe();
    const bool neu = neuergruppendatensatz;
    try {
        const bool geaendert = Adressfensteroeffnen(gruppe, neu, {}, this);
        Q_UNUSED(geaendert);
    } catch (...) {
        // Without the reset here the next address opened would be taken for a new one.
        neuergruppendatensatz = false;
        filtern();
        gruppeZeigen(gruppe);
        throw;
    }
    neuergruppendatensatz = false;
    filtern();
    gruppeZeigen(gruppe);
}

void TGruppenlisten2::doppelklick()
{
    // In a list opened as a chooser a double click takes the address over, otherwise it opens the
    // form.
    if (uebernahmebutton->isEnabled())
        uebernahmebutton->click();
    else
        bearbeiten();
}

void TGruppenlisten2::kopfGeklickt(int spalte)
{
    const QString feld = Grid->spaltenfeld(spalte);
    if (feld.isEmpty())
        return;
    // A second click on the same header turns the direction; a click on another one starts
    // ascending. Sorted by "ort" ascending, "ort" gives descending, and "plz" then ascending
    // again.
    if (sortierung.compare(feld, Qt::CaseInsensitive) != 0)
        aufsteigend = true;
    else
        aufsteigend = !aufsteigend;
    // The remarks are not taken as a sort column, so the former one stays.
    if (feld.toLower() != u"bemerkungen")
        sortierung = feld;
    // The typed text is looked up in the sorted column and means nothing in another one.
    Tipptext.clear();
    m_panel[2]->clear();
    filtern();
}

// Translates a menu entry into its column. The direction stays as it is, and a text without a
// branch keeps the sorting.
void TGruppenlisten2::sortierenNach(const QString &eintrag)
{
    const QString text = QString(eintrag).remove(QLatin1Char('&')).toLower();
    if (text == u"name")
        sortierung = QStringLiteral("namespalte");
    else if (text == u"plz dienstlich")
        sortierung = QStringLiteral("plzdienst");
    else if (text == u"plz privat")
        sortierung = QStringLiteral("plz");
    else if (text == u"ort dienstlich")
        sortierung = QStringLiteral("ortdienst");
    else if (text == u"ort privat")
        sortierung = QStringLiteral("ort");
    filtern();
}

// Looks up the text typed so far in the sorted column and moves there. Without a match the row
// stays, but the text is kept and shown, so that the user can see it and clear it.
void TGruppenlisten2::tippen(const QString &text)
{
    Abfrage *q = datenbank->SQLGruppen;
    if (!q->active())
        return;
    const QString vorher = Tipptext;
    Tipptext = text;
    qint64 position = -1;
    try {
        position = q->positionSuchen(sortierung.toLower(), Tipptext, true);
    } catch (const std::exception &) {
        // The column may refuse the new text, for instance where its values cannot be compared
        // with it. The last letter is then dropped and the former text is searched again.
        Tipptext = vorher;
        position = q->positionSuchen(sortierung.toLower(), Tipptext, true);
    }
    if (position >= 0)
        q->gehezuPosition(position);
    m_panel[2]->setText(Tipptext);
    statusZeigen();
}

bool TGruppenlisten2::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == Grid && ereignis->type() == QEvent::KeyPress) {
        auto *taste = static_cast<QKeyEvent *>(ereignis);
        // Backspace empties the whole typed text, not just its last letter.
        if (taste->key() == Qt::Key_Backspace) {
            Tipptext.clear();
            m_panel[2]->clear();
            return true;
        }
        const QString t = taste->text();
        // Takes keys that produce exactly one character. With Ctrl or Alt held they are left to
        // the shortcuts.
        if (t.size() == 1 && !(taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const ushort c = t.at(0).unicode();
            // 48 to 122 runs from "0" to "z" and includes the signs between, such as ":" and "@".
            // The umlauts lie above that range and are listed by hand. A blank, 32, is below it
            // and goes on to the grid.
            const bool zeichen = (c >= 48 && c <= 122) || QStringLiteral("öÖüÜäÄ").contains(t.at(0)) || c == 222;
            if (zeichen) {
                tippen(Tipptext + t);
                // Ends the event here, so the grid's own keyboard search does not move the row a
                // second time.
                return true;
            }
        }
    }
    if (objekt == StatusBar1 && ereignis->type() == QEvent::MouseButtonPress) {
        Tipptext.clear();
        m_panel[2]->clear();
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void TGruppenlisten2::filterdialog()
{
    // A new condition replaces the old one and is not added to it.
    sqlfilterstring.clear();
    TSuchen dialog(this);
    dialog.Suchtabelle = datenbank->Gruppen;   // only the address's own columns
    // The dialog only builds the condition; it is applied by filtern() together with the other
    // filters.
    dialog.nichtfiltern = true;
    dialog.Filterstring.clear();
    dialog.ComboBox2->addItems({QStringLiteral("enthält"), QStringLiteral("enthält nicht")});
    Meldungen::zeigeModal(dialog);
    if (dialog.abbruch || dialog.Filterstring.isEmpty())
        return;
    // setChecked() emits no clicked, so ticking the box here does not run filterAus(), which would
    // drop the condition again.
    FilterdeaktivierenBox->setChecked(true);
    sqlfilterstring = dialog.Filterstring;
    filtern();
}

void TGruppenlisten2::filterAus()
{
    // The box serves as a switch that goes out by itself: it is ticked while a dialog condition is
    // in force, and a click on it ends that condition.
    FilterdeaktivierenBox->setChecked(false);
    sqlfilterstring.clear();
    filtern();
}

void TGruppenlisten2::schnellsuche()
{
    TFuehrungssuche suche(this);
    suche.Tabelle = datenbank->SQLGruppen;
    // Keyed by the field name in lower case, so that the search window can offer the titles of the
    // grid instead of the column names.
    QHash<QString, QString> titel;
    for (const Listenmodell::Listenspalte &s : Grid->modell()->spalten())
        titel.insert(s.feld.toLower(), s.titel);
    suche.Feldersetzen(datenbank->SQLGruppen->fieldNames(), {}, titel);
    suche.Edit1->clear();
    Meldungen::zeigeModal(suche);
    Grid->viewport()->update();
    // The search may have moved the row.
    statusZeigen();
}

void TGruppenlisten2::ausgeben(bool vorschau)
{
    // Set again right before printing, so the current choice for grey rows counts.
    Grid->setDifferentROWColor(Globalkonfig.Listendruckgrau);
    if (Grid->isVisible())
        Grid->drucken(vorschau);
}

void TGruppenlisten2::done(int ergebnis)
{
    // The query is shared, so it is run once more without the filter dialog's condition and
    // without the search text before the window goes. After "zurücksetzen" this is left out.
    if (!formgeloescht) {
        sqlfilterstring.clear();
        FilterdeaktivierenBox->setChecked(false);
        AllgemeinerFilter->clear();
        try {
            filtern();
        } catch (const std::exception &fehler) {
            // A failed query is only logged; thrown on, it would keep the window from closing.
            qWarning("Adressenliste beim Schließen nicht neu gelesen: %s", fehler.what());
        }
    }
    if (datenbank->Kategorien2->hasRange())
        datenbank->Kategorien2->cancelRange();
    m_uhr->stop();
    QDialog::done(ergebnis);
}

// Opens the list, runs danach once it is gone, and puts the table Gruppen back on the address it
// had before.
void Gruppenlistezeigen(QWidget *oeffner, const std::function<void()> &danach)
{
    if (!datenbank)
        return;
    Tabelle *g = datenbank->Gruppen;
    const int vorher = g->active() && !g->isEmpty() ? g->value(QStringLiteral("zaehler")).toInt() : 0;
    {
        // The inner block destroys the window before danach runs, so the callback no longer meets
        // its timer or connections.
        TGruppenlisten2 liste(oeffner);
        Meldungen::zeigeModalStatt(liste, oeffner);
    }
    danach();
    // Only if the table has moved. A range set meanwhile could leave out the former address, so it
    // is cancelled before locate().
    if (vorher > 0 && g->active() && (g->isEmpty() || g->value(QStringLiteral("zaehler")).toInt() != vorher)) {
        g->cancelRange();
        g->locate(QStringLiteral("zaehler"), vorher);
    }
}
