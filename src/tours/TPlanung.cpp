/*
 * Shows the tours of one day as a board with a column per topic or offer and lets the user create,
 * open, move, stretch, copy, split, merge, delete and print them. A load has two steps:
 * spaltenaufbauen reads the columns and empties the board, then fuehrungenanzeigen opens the day's
 * query and planaufbauen places its rows in those columns. While m_laedt is set both steps return
 * at once, so controls can be set without a load for each of them. The selected tour is kept in
 * gewaehlt, -1 for none, and the editing commands act on it. neuefuehrungeingefuegt remembers
 * changes made here until the tour list has been opened.
 */
#include "tours/TPlanung.h"

#include "common/DatumundZeittools.h"
#include "common/Auswahlfelder.h"
#include "common/Farben.h"
#include "common/Hilfsroutinen.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Uhr.h"
#include "common/formsave.h"
#include "addresses/Ansprechpartnersuchen.h"
#include "addresses/Gruppenliste2.h"
#include "controls/Datumsfeld.h"
#include "controls/Fuehrungssuchen.h"
#include "controls/Mschecklistboxen.h"
#include "controls/Planer.h"
#include "controls/Planungsraster.h"
#include "controls/Ribbon.h"
#include "controls/Ribbongruppe.h"
#include "controls/TDruckvorschau.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Tools.h"
#include "output/Druckformulare.h"
#include "resources/Kalender.h"
#include "resources/Guidezuordnung.h"
#include "resources/Infoforum.h"
#include "tours/Fuehrungskopien.h"
#include "tours/Fuehrungsliste.h"
#include "tours/Fuehrungsverwaltung.h"
#include "tours/Planungsbearbeitung.h"
#include "tours/Umbuchung.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QSplitter>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The one name under which the view is saved, loaded and deleted; with another name here, views
// saved so far would no longer be found.
const QString kAnsicht = QStringLiteral("Fuehrungsplanung");
const QString kNichtsGewaehlt = QStringLiteral("Es wurde kein Eintrag ausgewählt.");
const QString kLoeschfrage =
    QStringLiteral("Führung wirklich löschen?\nEine evtl. Raumbuchung wird ebenfalls gelöscht.");

QCheckBox *schalter(const QString &text, const QString &name, QWidget *eltern)
{
    auto *box = new QCheckBox(text, eltern);
    box->setObjectName(name);
    return box;
}

// Hourglass while a day loads.
struct Sanduhrzeiger
{
    // Qt stacks override cursors, so nested objects, as when the constructor loads the first day,
    // each take back just their own. The destructor restores the cursor on an early return and on
    // an exception too.
    Sanduhrzeiger() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhrzeiger() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Builds the window, sets the controls, loads the saved view over them and then loads the day
// once. The order matters: the ribbon and the left side must exist before any value is set, since
// their signals are already connected by then and reach into both.
TPlanung::TPlanung(QWidget *eltern, const QDate &anfangstag) : QDialog(eltern)
{
    Sanduhrzeiger sanduhr;
    // nothing loads before the window is complete
    m_laedt = true;
    setObjectName(QStringLiteral("Planung"));
    setWindowTitle(QStringLiteral("Angebotsplanung"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    setWindowState(Qt::WindowMaximized);

    Plan = new Planer(this);
    Plan->setObjectName(QStringLiteral("Plan"));
    Plan->setKopfhoehe(80);
    Plan->setSeitenleistenbreiteLesbar(49);
    Plan->setPositionsbreite(70);
    ribbonAufbauen();

    auto *statuszeile = new QStatusBar(this);
    Panel1 = new QLabel(this);
    Panel2 = new QLabel(this);
    Panel3 = new QLabel(this);
    Panel4 = new QLabel(this);
    Panel1->setMinimumWidth(140);
    Panel2->setMinimumWidth(100);
    Panel3->setMinimumWidth(100);
    Panel4->setMinimumWidth(50);
    for (QLabel *panel : {Panel1, Panel2, Panel3, Panel4})
        statuszeile->addWidget(panel);

    auto *mitte = new QHBoxLayout;
    mitte->addWidget(linkeSeiteAufbauen());
    mitte->addWidget(Plan, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Ribbon);
    layout->addLayout(mitte, 1);
    layout->addWidget(statuszeile);

    // creation, in this order
    neuefuehrungeingefuegt = false;
    // Its toggled signal runs spaltenUndTag, which reads Dateedit1 through tag(), so this has to
    // come after the left side is built. The saved view is loaded further down, so a value from
    // there comes last.
    ThemenOhneBuchungen->setChecked(Globalkonfig.ThemenOhneBuchungAusblenden);
    gewaehlt = -1;
    // An invalid start day means today. The signal of the date field is ignored here because
    // m_laedt is still set.
    Dateedit1->setDate(anfangstag.isValid() ? anfangstag : Heute());
    guideenabled->setChecked(false);
    Guidename->setEnabled(false);
    for (QLabel *l : {Strasse, Telefon, Ort})
        l->setVisible(false);
    HinzufuegenButton->setEnabled(Schreibrecht(Modul::Fuehrungen));
    if (datenbank) {
        // The helpers exist only with a database; optionen() and filter() test them for null and
        // otherwise leave their lists and conditions empty.
        Herkunftchecklisthelper = std::make_unique<Tmschecklistbox>(
            Herkunftchecklistbox, datenbank->Herkunft, datenbank->Herkunftzuordnung, QStringLiteral("Herkunft"),
            QStringLiteral("Benutzer"), QStringLiteral("Herkunft"), true);
        Angebotechecklisthelper = std::make_unique<Tmschecklistbox>(
            Angebotechecklistbox, datenbank->Angebote, datenbank->GuideAngebote, QStringLiteral("Name"), QString(),
            QStringLiteral("Name"), false);
        // A list without any value to tick would just take up room, so its whole group is hidden.
        Herkunftgruppe->setVisible(Herkunftchecklisthelper->anzahlwerte > 0);
        Angebotegruppe->setVisible(Angebotechecklisthelper->anzahlwerte > 0);
    }
    QString sortierung;
    Formularzustandladen(this, sortierung, kAnsicht);
    guidesFuellen();
    // Comes after the saved view, so that at Tessenau the cancelled offers are shown when the
    // window opens whatever the view holds.
    if (Einrichtunglesen() == u"Tessenau") {
        CheckBox3->hide();
        CheckBox2->setChecked(true);
    }
    // Must be cleared before the next calls, as both loading steps do nothing while it is set. The
    // columns go first, since the tours are placed into m_spalten.
    m_laedt = false;
    Plan->setPassendzoomen(passendzoomen->isChecked());
    spaltenaufbauen();
    fuehrungenanzeigen(tag());
    knoepfeSetzen();

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TPlanung::Timer1Timer);
    Timer1->start();
    // The first tick would come after a second; the call fills the clock at once.
    Timer1Timer();

    // the planner's events
    Plan->kannWaehlen = [](const Planereintrag &e) { return !IstAbwesenheitseintrag(e.schluessel); };
    // Absences cannot be dragged, and no tour can be dropped into the absence column, as that
    // column stands for no topic.
    Plan->kannVerschieben = [this](const Planereintrag &e, int, int, int position) {
        return !IstAbwesenheitseintrag(e.schluessel) && !istAbwesenheitsspalte(position);
    };
    Plan->ballonText = [this](const Planereintrag &e) { return Planungsballon(e, Plan->zeittext(e)); };
    // Section 0 is the time scale, so section n belongs to m_spalten[n - 1]; section 3 is the
    // column with index 2. value() gives an empty column for an index beyond the list, which is
    // the case before the columns are loaded.
    Plan->kopfHinweis = [this](int abschnitt) -> QString {
        if (abschnitt < 1)
            return {};
        QString text =
            QStringLiteral("Doppelklick auf die Themenüberschrift öffnet die Wochenplanung des gewählten Themas.");
        const Planungsspalte s = m_spalten.value(abschnitt - 1);
        if (!Angebotsmodus->isChecked() && !s.erlaeuterungen.isEmpty())
            text += QStringLiteral("\n\n") + s.erlaeuterungen;
        return text;
    };
    // Returning false leaves the caption to the planner, true says it has been painted. The
    // colours 0 and clNone both count as no colour, so a topic stored with 0 gets the plain
    // caption. In offer mode the columns are not topics and stay plain as well.
    Plan->kopfZeichnen = [this](QPainter &maler, int abschnitt, const QRect &r) {
        if (abschnitt < 1 || Angebotsmodus->isChecked())
            return false;
        const Planungsspalte s = m_spalten.value(abschnitt - 1);
        if (s.farbe == 0 || s.farbe == clNone)
            return false;
        Farbverlaufzeichnen(maler, TColorzuQColor(s.farbe), Qt::white, r.adjusted(-1, -1, 1, 0));
        return true;
    };
    connect(Plan, &Planer::eintragGewaehlt, this, &TPlanung::eintragGewaehlt);
    connect(Plan, &Planer::zelleGeklickt, this, [this](int, int) { auswahlAufheben(); });
    connect(Plan, &Planer::zelleDoppelklick, this, [this](int position, int von, int bis) {
        if (!istAbwesenheitsspalte(position))
            neuefuehrung(von, bis, position);
    });
    connect(Plan, &Planer::zelleRechtsklick, this, &TPlanung::zelleRechtsklick);
    connect(Plan, &Planer::eintragRechtsklick, this, &TPlanung::eintragRechtsklick);
    connect(Plan, &Planer::eintragDoppelklick, this, [this](const QString &schluessel) {
        if (!IstAbwesenheitseintrag(schluessel))
            oeffnen(schluessel.toInt());
    });
    // Only the differences and the new column are used; the new times on the board are ignored,
    // because verschieben works from the times it remembers for the tour.
    connect(Plan, &Planer::eintragVerschoben, this,
            [this](const QString &schluessel, int, int, int position, int anfangsdelta, int positionsdelta) {
                verschieben(schluessel, anfangsdelta, position, positionsdelta);
            });
    connect(Plan, &Planer::eintragGroesseGeaendert, this, &TPlanung::dehnen);
    connect(Plan, &Planer::mehrGeklickt, this, [this](int, const QStringList &schluessel) { mehrGeklickt(schluessel); });
    connect(Plan, &Planer::kopfhoeheGeaendert, this, [this](int hoehe) { Plan->setKopfhoehe(hoehe); });
    // a topic's caption opens the week of that topic in the calendar
    connect(Plan, &Planer::kopfDoppelklick, this, [this](int abschnitt) {
        if (abschnitt < 1)
            return;
        // In offer mode the key of a column is not a topic, so 0 is passed and the calendar opens
        // without one.
        const Planungsspalte spalte = m_spalten.value(abschnitt - 1);
        kalenderzeigen(Planeransicht::Woche, Angebotsmodus->isChecked() ? 0 : spalte.schluessel, true);
    });
}

TPlanung::~TPlanung() = default;

// Builds the day, guide and filter controls and connects them. What a control reloads depends on
// where its value is read: values in optionen() can change the columns and need spaltenUndTag,
// values in filter() alone change just the rows.
QWidget *TPlanung::linkeSeiteAufbauen()
{
    auto *seite = new QWidget(this);
    seite->setFixedWidth(260);
    auto *spalte = new QVBoxLayout(seite);
    spalte->setContentsMargins(4, 4, 4, 4);

    auto *zeitpunkt = new QGroupBox(QStringLiteral("Zeitpunkt"), seite);
    zeitpunkt->setObjectName(QStringLiteral("Zeitpunkt"));
    vonlabel = new QLabel(QStringLiteral("<a href=\"heute\">Tag:</a>"), zeitpunkt);
    vonlabel->setToolTip(QStringLiteral("zum aktuellen Tag springen"));
    minustagbutton = new QToolButton(zeitpunkt);
    minustagbutton->setArrowType(Qt::LeftArrow);
    minustagbutton->setToolTip(QStringLiteral("vorheriger Tag"));
    plustagbutton = new QToolButton(zeitpunkt);
    plustagbutton->setArrowType(Qt::RightArrow);
    plustagbutton->setToolTip(QStringLiteral("nächster Tag"));
    Dateedit1 = new Datumsfeld(QStringLiteral("Tag"), zeitpunkt);
    Dateedit1->setObjectName(QStringLiteral("Dateedit1"));
    Label4 = new QLabel(QStringLiteral("(Montag, Kw. 34)"), zeitpunkt);
    Label5 = new QLabel(zeitpunkt);
    Label7 = new QLabel(zeitpunkt);
    for (QLabel *l : {Label5, Label7})
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    Spaltenlose = new QLabel(zeitpunkt);
    Spaltenlose->setObjectName(QStringLiteral("Spaltenlose"));
    Spaltenlose->setWordWrap(true);
    Spaltenlose->setTextFormat(Qt::RichText);
    Spaltenlose->hide();
    InfoButton = new QToolButton(zeitpunkt);
    InfoButton->setText(QStringLiteral("i"));
    InfoButton->setObjectName(QStringLiteral("InfoButton"));
    InfoButton->setToolTip(QStringLiteral("Weitere Informationen sind für diesen Tag vorhanden."));
    InfoButton->hide();
    auto *tagzeile = new QHBoxLayout;
    tagzeile->addWidget(vonlabel);
    tagzeile->addWidget(minustagbutton);
    tagzeile->addWidget(Dateedit1, 1);
    tagzeile->addWidget(plustagbutton);
    tagzeile->addWidget(InfoButton);
    auto *zeitlayout = new QVBoxLayout(zeitpunkt);
    zeitlayout->addLayout(tagzeile);
    zeitlayout->addWidget(Label4);
    zeitlayout->addWidget(Label5);
    zeitlayout->addWidget(Label7);
    zeitlayout->addWidget(Spaltenlose);
    spalte->addWidget(zeitpunkt);

    Guidegruppe = new QGroupBox(QStringLiteral("      Guide"), seite);
    guideenabled = schalter(QString(), QStringLiteral("guideenabled"), Guidegruppe);
    Guidename = new QComboBox(Guidegruppe);
    Guidename->setObjectName(QStringLiteral("Guidename"));
    Strasse = new QLabel(Guidegruppe);
    Telefon = new QLabel(Guidegruppe);
    Ort = new QLabel(Guidegruppe);
    auto *guidelayout = new QVBoxLayout(Guidegruppe);
    auto *namezeile = new QHBoxLayout;
    namezeile->addWidget(guideenabled);
    namezeile->addWidget(new QLabel(QStringLiteral("Name:"), Guidegruppe));
    namezeile->addWidget(Guidename, 1);
    guidelayout->addLayout(namezeile);
    for (const auto &[titel, wert] : {std::pair{QStringLiteral("Straße:"), Strasse},
                                       std::pair{QStringLiteral("Telefonnr.:"), Telefon},
                                       std::pair{QStringLiteral("Ort:"), Ort}}) {
        auto *zeile = new QHBoxLayout;
        zeile->addWidget(new QLabel(titel, Guidegruppe));
        zeile->addWidget(wert, 1);
        guidelayout->addLayout(zeile);
    }
    spalte->addWidget(Guidegruppe);

    CheckBox1 = schalter(QStringLiteral("auch ausgeblendete Themen anzeigen"), QStringLiteral("CheckBox1"), seite);
    CheckBox1->setToolTip(QStringLiteral("Zeigt zusätzlich auch Themen an, die als ausgeblendet markiert sind."));
    CheckBox2 = schalter(QStringLiteral("Stornierte oder abgesagte Angebote anzeigen"), QStringLiteral("CheckBox2"), seite);
    CheckBox3 = schalter(QStringLiteral("Webbuchungsanfragen (Gruppenwünsche) anzeigen"), QStringLiteral("CheckBox3"),
                         seite);
    CheckBox3->setChecked(true);
    CheckBox4 = schalter(QStringLiteral("nur nicht bestätigte Angebote anzeigen"), QStringLiteral("CheckBox4"), seite);
    CheckBox5 = schalter(QStringLiteral("auch Guide-Abwesenheiten anzeigen"), QStringLiteral("CheckBox5"), seite);
    CheckBox5->setToolTip(QStringLiteral("Zeigt zusätzlich auch die im Guidemodul angegebenen Abwesenheiten an."));
    for (QCheckBox *box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5}) {
        box->setStyleSheet(QStringLiteral("QCheckBox { spacing: 4px }"));
        spalte->addWidget(box);
    }

    Angebotegruppe = new QGroupBox(QStringLiteral("Angebote"), seite);
    Angebotechecklistbox = new QListWidget(Angebotegruppe);
    Angebotechecklistbox->setObjectName(QStringLiteral("Angebotechecklistbox"));
    (new QVBoxLayout(Angebotegruppe))->addWidget(Angebotechecklistbox);
    spalte->addWidget(Angebotegruppe, 1);
    Herkunftgruppe = new QGroupBox(QStringLiteral("Herkunft / Standorte / Zweigstellen"), seite);
    Herkunftchecklistbox = new QListWidget(Herkunftgruppe);
    Herkunftchecklistbox->setObjectName(QStringLiteral("Herkunftchecklistbox"));
    (new QVBoxLayout(Herkunftgruppe))->addWidget(Herkunftchecklistbox);
    spalte->addWidget(Herkunftgruppe, 1);

    connect(vonlabel, &QLabel::linkActivated, this, [this] { tagWechseln(Heute()); });
    // The link target is the number of the tour, so a tour that found no column on the board can
    // still be opened from the note.
    connect(Spaltenlose, &QLabel::linkActivated, this, [this](const QString &fuehrung) { oeffnen(fuehrung.toInt()); });
    connect(InfoButton, &QToolButton::clicked, this, [this] { Infoforumoeffnen(this, tag(), tag()); });
    connect(minustagbutton, &QToolButton::clicked, this, [this] { tagWechseln(tag().addDays(-1)); });
    connect(plustagbutton, &QToolButton::clicked, this, [this] { tagWechseln(tag().addDays(1)); });
    // setTag changes the field with m_laedt set and is ignored here; a date entered by the user
    // goes on to tagWechseln.
    connect(Dateedit1, &QDateEdit::dateChanged, this, [this](const QDate &datum) {
        if (!m_laedt)
            tagWechseln(datum);
    });
    connect(guideenabled, &QCheckBox::toggled, this, &TPlanung::guidefilterUmschalten);
    connect(Guidename, &QComboBox::activated, this, &TPlanung::guideGewaehlt);
    // Hidden topics and the absence column change which columns there are, so both loading steps
    // are needed.
    for (QCheckBox *box : {CheckBox1, CheckBox5})
        connect(box, &QCheckBox::toggled, this, &TPlanung::spaltenUndTag);
    // optionen() reads none of these boxes, so the columns stay and reloading the rows is enough.
    for (QCheckBox *box : {CheckBox2, CheckBox3, CheckBox4})
        connect(box, &QCheckBox::toggled, this, [this] { fuehrungenanzeigen(tag()); });
    // itemChanged is also sent while entries are filled in or ticked by code; without the test
    // each entry set during construction or ansichtLaden would start a load.
    for (QListWidget *liste : {Angebotechecklistbox, Herkunftchecklistbox})
        connect(liste, &QListWidget::itemChanged, this, [this] {
            if (!m_laedt)
                spaltenUndTag();
        });
    seite->setFixedWidth(qMax(260, spalte->minimumSize().width()));   // its captions whole
    return seite;
}

// Builds the buttons and connects them to the commands. The lambdas use controls of the left side
// that do not exist yet; that works because they read the members when clicked, not when
// connected.
void TPlanung::ribbonAufbauen()
{
    Ribbon = new QTabWidget(this);
    Ribbon->setObjectName(QStringLiteral("Ribbon"));
    Ribbon->setDocumentMode(true);
    auto knopf = [this](const QString &text, const QString &name) { return Ribbonknopf(text, name, this); };
    SplittenButton = knopf(QStringLiteral("&splitten"), QStringLiteral("SplittenButton"));
    BearbeitenButton = knopf(QStringLiteral("bearbeiten"), QStringLiteral("BearbeitenButton"));
    LoeschenButton = knopf(QStringLiteral("&löschen"), QStringLiteral("LoeschenButton"));
    HinzufuegenButton = knopf(QStringLiteral("&hinzufügen"), QStringLiteral("HinzufuegenButton"));
    SuchenButton = knopf(QStringLiteral("suchen"), QStringLiteral("SuchenButton"));
    KopierenButton = knopf(QStringLiteral("kopieren"), QStringLiteral("KopierenButton"));
    AnsprechpartnerButton = knopf(QStringLiteral("Ansprechpartner suchen"), QStringLiteral("AnsprechpartnerButton"));
    GuidezuordnungButton = knopf(QStringLiteral("Guidezuordnung"), QStringLiteral("GuidezuordnungButton"));
    GruppenButton = knopf(QStringLiteral("Gruppen"), QStringLiteral("GruppenButton"));
    AngeboteButton = knopf(QStringLiteral("Angebote"), QStringLiteral("AngeboteButton"));
    WocheButton = knopf(QStringLiteral("Woche"), QStringLiteral("WocheButton"));
    TagButton = knopf(QStringLiteral("Tag"), QStringLiteral("TagButton"));
    MonatButton = knopf(QStringLiteral("Monat"), QStringLiteral("MonatButton"));
    ListeDruckenButton = knopf(QStringLiteral("Bildschirmliste &drucken"), QStringLiteral("ListeDruckenButton"));
    ListeVorschauButton = knopf(QStringLiteral("Bildschirmliste &Seitenansicht"), QStringLiteral("ListeVorschauButton"));
    TagDruckenButton = knopf(QStringLiteral("&Tagesliste drucken"), QStringLiteral("TagDruckenButton"));
    TagVorschauButton = knopf(QStringLiteral("Tagesliste Seiten&ansicht"), QStringLiteral("TagVorschauButton"));
    SpeichernButton = knopf(QStringLiteral("speichern"), QStringLiteral("SpeichernButton"));
    ZuruecksetzenButton = knopf(QStringLiteral("zurücksetzen"), QStringLiteral("ZuruecksetzenButton"));
    LadenButton = knopf(QStringLiteral("laden"), QStringLiteral("LadenButton"));
    einzelneGuidelisten = schalter(QStringLiteral("für jeden Guide einzelne Liste drucken"),
                                   QStringLiteral("einzelneGuidelisten"), this);
    passendzoomen = schalter(QStringLiteral("passend zoomen"), QStringLiteral("passendzoomen"), this);
    ThemenOhneBuchungen = schalter(QStringLiteral("Themen ohne Buchungen ausblenden"),
                                   QStringLiteral("ThemenOhneBuchungen"), this);
    Angebotsmodus = schalter(QStringLiteral("Angebote anstatt Themen in der Überschriftenzeile anzeigen"),
                             QStringLiteral("Angebotsmodus"), this);

    auto gruppe = [this](const QString &titel, const QList<QWidget *> &inhalt) {
        return Ribbongruppe(titel, inhalt, this);
    };
    const auto seite = Ribbongruppenseite;
    Ribbon->addTab(seite({gruppe(QStringLiteral("Angebote"),
                                 {SplittenButton, BearbeitenButton, LoeschenButton, HinzufuegenButton, SuchenButton,
                                  KopierenButton, AnsprechpartnerButton}),
                          gruppe(QStringLiteral("Guides"), {GuidezuordnungButton}),
                          gruppe(QStringLiteral("Listen"), {GruppenButton, AngeboteButton}),
                          gruppe(QStringLiteral("Kalenderansicht"), {WocheButton, TagButton, MonatButton})}),
                   QStringLiteral("Start"));
    Ribbon->addTab(seite({gruppe(QStringLiteral("Bildschirmliste"), {ListeDruckenButton, ListeVorschauButton}),
                          einzelneGuidelisten,
                          gruppe(QStringLiteral("Tagesliste"), {TagDruckenButton, TagVorschauButton})}),
                   QStringLiteral("Drucken"));
    Ribbon->addTab(seite({gruppe(QStringLiteral("Ansicht"), {SpeichernButton, ZuruecksetzenButton, LadenButton}),
                          passendzoomen, ThemenOhneBuchungen, Angebotsmodus}),
                   QStringLiteral("Ansicht"));
    const Ribbonecken ecken = Ribboneckenaufbauen(Ribbon, this, QStringLiteral("bildung"));
    // Goes through close() so that closeEvent runs, which stops the timer and stores the column
    // width.
    connect(ecken.schliessen, &QToolButton::clicked, this, &QDialog::close);

    // The day is not reloaded after an assignment.
    connect(GuidezuordnungButton, &QToolButton::clicked, this, [this] {
        TGuidezuordnung fenster(this);
        Meldungen::zeigeModal(fenster);
    });

    connect(AngeboteButton, &QToolButton::clicked, this, &TPlanung::Fuehrungslisteanzeigen);
    connect(TagButton, &QToolButton::clicked, this, [this] { kalenderzeigen(Planeransicht::Tag, 0); });
    connect(WocheButton, &QToolButton::clicked, this, [this] { kalenderzeigen(Planeransicht::Woche, 0); });
    connect(MonatButton, &QToolButton::clicked, this, [this] { kalenderzeigen(Planeransicht::Monat, 0); });
    connect(SplittenButton, &QToolButton::clicked, this, &TPlanung::splitten);
    // Without a selection gewaehlt is -1 and the click does nothing.
    connect(BearbeitenButton, &QToolButton::clicked, this, [this] {
        if (gewaehlt > 0)
            oeffnen(gewaehlt);
    });
    connect(LoeschenButton, &QToolButton::clicked, this, &TPlanung::loeschen);
    connect(HinzufuegenButton, &QToolButton::clicked, this, [this] {
        // Without a selection in the planner the new tour starts in the first column and the first
        // shown row and is one row long. The selected rows count from the start of the display,
        // neuefuehrung wants them counted from the start of the day: with a display starting at
        // row 16, a selection of 4 to 6 becomes 20 to 22.
        const int position = qMax(0, Plan->auswahlposition());
        const int von = Plan->auswahlanfang() >= 0 ? Plan->auswahlanfang() : 0;
        const int bis = Plan->auswahlende() > von ? Plan->auswahlende() : von + 1;
        if (istAbwesenheitsspalte(position))
            return;
        neuefuehrung(von + Plan->anzeigeanfang(), bis + Plan->anzeigeanfang(), position);
    });
    connect(SuchenButton, &QToolButton::clicked, this, &TPlanung::suchen);
    connect(AnsprechpartnerButton, &QToolButton::clicked, this, &TPlanung::Ansprechpartnersuchen);
    connect(GruppenButton, &QToolButton::clicked, this, &TPlanung::Gruppenlisteanzeigen);
    connect(KopierenButton, &QToolButton::clicked, this, &TPlanung::kopieren);
    connect(ListeDruckenButton, &QToolButton::clicked, this, [this] { Bildschirmlistedrucken(false); });
    connect(ListeVorschauButton, &QToolButton::clicked, this, [this] { Bildschirmlistedrucken(true); });
    connect(TagDruckenButton, &QToolButton::clicked, this, [this] { Tageslistedrucken(false); });
    connect(TagVorschauButton, &QToolButton::clicked, this, [this] { Tageslistedrucken(true); });
    connect(SpeichernButton, &QToolButton::clicked, this,
            [this] { Formularzustandspeichern(this, QString(), kAnsicht, false); });
    connect(ZuruecksetzenButton, &QToolButton::clicked, this, [this] { Formularzustandloeschen(this, kAnsicht); });
    connect(LadenButton, &QToolButton::clicked, this, &TPlanung::ansichtLaden);
    // Switching the fit off sets a width of 60 for the columns, whatever they had before.
    connect(passendzoomen, &QCheckBox::toggled, this, [this](bool an) {
        Plan->setPassendzoomen(an);   // scaled to fit, the planner gives each column its equal part
        if (!an)
            Plan->setPositionsbreite(60);
    });
    connect(ThemenOhneBuchungen, &QCheckBox::toggled, this, &TPlanung::spaltenUndTag);
    connect(Angebotsmodus, &QCheckBox::toggled, this, &TPlanung::spaltenUndTag);
}

// ---- loading -------------------------------------------------------------------------------------

QDate TPlanung::tag() const { return Dateedit1->date(); }

// Sets the date field without starting a load. The former value of m_laedt is put back rather than
// false, so a call in the middle of a larger load does not end that load's protection.
void TPlanung::setTag(const QDate &datum)
{
    const bool vorher = m_laedt;
    m_laedt = true;
    Dateedit1->setDate(datum);
    m_laedt = vorher;
}

// The way to another day for the arrows, the link to today, the date field and the searches. When
// the date field itself is the caller, it already holds the date and setTag changes nothing.
void TPlanung::tagWechseln(const QDate &datum)
{
    setTag(datum);
    // the columns depend on the day when topics without tours are left out
    if (ThemenOhneBuchungen->isChecked())
        spaltenaufbauen();
    fuehrungenanzeigen(datum);
}

// The columns must come first: building them empties the board, and the tours are placed by the
// columns found there.
void TPlanung::spaltenUndTag()
{
    spaltenaufbauen();
    fuehrungenanzeigen(tag());
}

// Collects the settings that decide the columns. planaufbauen passes the same settings on when it
// places the tours, and kapazitaetpruefen takes the ticked origins from here, so all three work
// from the same state of the controls.
Planungsoptionen TPlanung::optionen() const
{
    Planungsoptionen o;
    o.angebotsmodus = Angebotsmodus->isChecked();
    o.ausgeblendeteThemen = CheckBox1->isChecked();
    o.ohneBuchungenAusblenden = ThemenOhneBuchungen->isChecked();
    o.abwesenheiten = CheckBox5->isChecked();
    if (Herkunftchecklisthelper)
        o.herkuenfte = Herkunftchecklisthelper->GetWerteZaehlerchecked();
    if (Angebotechecklisthelper)
        o.angebote = Angebotechecklisthelper->GetWerteZaehlerchecked();
    return o;
}

// Collects the conditions of the day's query. It says whether the guide filter is on but not for
// which guide: guideGewaehlt and Tageslistedrucken put datenbank->Guides on the guide before they
// open the query.
Planungsfilter TPlanung::filter() const
{
    Planungsfilter f;
    f.guidefilter = guideenabled->isChecked();
    f.nurUnbestaetigt = CheckBox4->isChecked();
    f.stornosanzeigen = CheckBox2->isChecked();
    if (Herkunftchecklisthelper)
        f.herkunftsql = Herkunftchecklisthelper->getsqlstring();
    if (Angebotechecklisthelper)
        f.angebotesql = Angebotechecklisthelper->getsqlstring();
    return f;
}

// The absence column has to be the last one: with the box ticked and 6 columns it is position 5.
// Toggling the box rebuilds the columns straight away, so box and m_spalten agree when the planner
// asks.
bool TPlanung::istAbwesenheitsspalte(int position) const
{
    return CheckBox5->isChecked() && position == int(m_spalten.size()) - 1;
}

// Reads the columns for the day in the date field, so a new day must be set before the call. It
// leaves the board without entries; a caller has to load the tours afterwards.
void TPlanung::spaltenaufbauen()
{
    if (m_laedt)
        return;
    Themenzaehlerliste.clear();
    m_spalten.clear();
    if (datenbank)
        m_spalten = Planungsspaltenlesen(datenbank->Connection, tag(), optionen());
    // The first caption is the empty one above the time scale. 3 columns give 4 captions and 3
    // positions; without any column the board still gets one position.
    QStringList titel{QString()};
    for (const Planungsspalte &s : m_spalten) {
        titel << s.titel;
        // Columns with a key of 0 or less are not put in the list of topics.
        if (s.schluessel > 0)
            Themenzaehlerliste << QString::number(s.schluessel);
    }
    Plan->beginUpdate();
    Plan->leeren();
    Plan->setPositionen(qMax(1, int(titel.size()) - 1));
    Plan->setUeberschriften(titel);
    Plan->endUpdate();
}

// Opens the query with the current filter and rebuilds the board from it. The query stays open:
// the prints take their rows from it, and planaufbauen can be run again on it without another
// read.
void TPlanung::fuehrungenanzeigen(const QDate &datum)
{
    if (!datenbank || m_laedt)
        return;
    Sanduhrzeiger sanduhr;
    Planungsabfrageoeffnen(*datenbank, datum, filter());
    Label4->setText(Tagesbeschriftung(datum));
    planaufbauen(datum);
}

// Fills the board from the query that is already open. Everything kept for the entries, such as
// participants, times, counters and limits, is replaced together with them, because moving,
// stretching and deleting later work from these values without reading the day again.
void TPlanung::planaufbauen(const QDate &datum)
{
    const Planungstag t = Planungstagaufbauen(*datenbank, datum, m_spalten, optionen());
    const Anzeigebereich bereich = Anzeigebereichberechnen(Planerstundeneinstellung());
    // Holds back the repaint until entries and colours are complete; the early steps leave the
    // board empty for a moment.
    Plan->beginUpdate();
    Plan->setAnzeigebereich(bereich.anfang, bereich.ende);
    Plan->leeren();
    m_teilnehmer = t.teilnehmer;
    m_zeiten = t.zeiten;
    // Counts absence entries, not guides: two absences of one guide count as two.
    anzahlabwesenderGuides = 0;
    for (const Planereintrag &e : t.eintraege) {
        Plan->hinzufuegen(e);
        if (IstAbwesenheitseintrag(e.schluessel))
            ++anzahlabwesenderGuides;
    }
    zaehler = t.zaehler;
    ohneSpalte = t.ohneSpalte;
    m_tagesmaximum = t.tagesmaximum;
    m_grenzen = t.grenzen;
    // Cell colours outlive the entries, so the marks of the former day are wiped before the rows
    // over the limit are coloured. A limit concerns the time, not a topic, which is why the row is
    // marked in all columns.
    Plan->setAlleZellfarben(Qt::white);
    for (int zeile : t.kapazitaetszeilen)
        for (int p = 0; p < Plan->positionen(); ++p)
            Plan->setZellfarbe(p, zeile, TColorzuQColor(0x7E7EED));
    Plan->endUpdate();
    // The entries are new, so a former selection no longer counts; the buttons must follow it, or
    // they would stay enabled without a tour.
    gewaehlt = -1;
    knoepfeSetzen();
    zaehleranzeigen();
    InfoButton->setVisible(t.infos);
}

// Shows the counters as they stand in zaehler. It reads nothing from the database, so loeschen can
// correct the counters itself and call this instead of loading again. The two red warnings are
// hidden when their count is 0.
void TPlanung::zaehleranzeigen()
{
    Label5->setText(Zaehlertextohneguide(zaehler.ohneGuide));
    Label5->setVisible(zaehler.ohneGuide > 0);
    Label7->setText(Zaehlertextunbestaetigt(zaehler.unbestaetigt));
    Label7->setVisible(zaehler.unbestaetigt > 0);
    Panel3->setText(QStringLiteral("Teiln.:") + QString::number(zaehler.teilnehmer));
    Panel2->setText(Zaehlertextplatziert(zaehler.platziert, m_tagesmaximum));
    constexpr int verlinkt = 5;       // links in the note
    constexpr int imBallon = 40;      // names in its balloon when there are more
    Spaltenlose->setText(Spaltenlosetext(ohneSpalte, verlinkt));
    // With 8 tours without a column the note links 5 and the balloon names all 8; with up to 5 the
    // note is complete and the balloon stays empty.
    Spaltenlose->setToolTip(ohneSpalte.size() > verlinkt ? Spaltenlosetext(ohneSpalte, imBallon) : QString());
    Spaltenlose->setVisible(!ohneSpalte.isEmpty());
}

// Works out the rows over the limit again from the entries now on the board, without the database,
// after a tour was moved, stretched or removed. Absences take no places and are left out. The
// participants come from m_teilnehmer by the entry's key; a key missing there counts as 0.
void TPlanung::kapazitaetpruefen()
{
    QList<Kapazitaetseintrag> eintraege;
    for (const Planereintrag &e : Plan->eintraege())
        if (!IstAbwesenheitseintrag(e.schluessel))
            eintraege.append({e.anfang, e.ende, m_teilnehmer.value(e.schluessel)});
    const QSet<int> zeilen = Kapazitaetszeilen(eintraege, Plan->zeilen(), m_grenzen, optionen().herkuenfte);
    Plan->beginUpdate();
    Plan->setAlleZellfarben(Qt::white);
    for (int zeile : zeilen)
        for (int p = 0; p < Plan->positionen(); ++p)
            Plan->setZellfarbe(p, zeile, TColorzuQColor(0x7E7EED));
    Plan->endUpdate();
}

// Runs every second and also writes the counter of placed tours. It catches everything, since an
// exception must not leave a slot that Qt's event loop has called.
void TPlanung::Timer1Timer()
{
    try {
        Panel1->setText(Statusuhrtext(Jetzt()));
        Panel2->setText(Zaehlertextplatziert(zaehler.platziert, m_tagesmaximum));
    } catch (...) {
        // the clock is not worth a message
    }
}

// ---- guide filter -------------------------------------------------------------------------------------

void TPlanung::guidesFuellen()
{
    // The combo box and guidezaehlerlist are parallel: the number of the guide in row i is entry
    // i, so each addition has to go to both. The placeholder guide comes first, then a dashed line
    // with the number -1, then the others by name. With placeholder 7 and guides 3 and 9 the list
    // is 7, -1, 3, 9.
    Guidename->clear();
    guidezaehlerlist.clear();
    if (!datenbank)
        return;
    const auto anzeigename = [](const QString &name, const QString &vorname) {
        return vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname;
    };
    // Gives 0 when no number is set; then no guide counts as the placeholder and the dashed line
    // is the first row.
    const int platzhalter = Globalkonfig.nichtgebuchterGuide.toInt();
    QSqlQuery q = datenbank->Connection.ausfuehren(
        QStringLiteral("select zaehler, name, vorname from guides order by name, zaehler"));
    QStringList namen, schluessel;
    while (q.next()) {
        const int guide = q.value(0).toInt();
        if (guide == platzhalter && platzhalter > 0) {
            Guidename->addItem(anzeigename(q.value(1).toString(), q.value(2).toString()));
            guidezaehlerlist << QString::number(guide);
            continue;
        }
        // The others are collected first because the placeholder can turn up anywhere in the name
        // order but has to stand above the line.
        namen << anzeigename(q.value(1).toString(), q.value(2).toString());
        schluessel << QString::number(guide);
    }
    Guidename->addItem(QString(63, QLatin1Char('-')));
    guidezaehlerlist << QStringLiteral("-1");
    Guidename->addItems(namen);
    guidezaehlerlist << schluessel;
}

void TPlanung::guideGewaehlt(int index)
{
    // The dashed line is no guide. Choosing it moves on to the placeholder in row 0, or to no
    // selection when the line itself is row 0. setCurrentIndex does not send activated, so this
    // method is not entered again.
    if (guidezaehlerlist.value(index) == u"-1") {
        index = guidezaehlerlist.value(0) == u"-1" ? -1 : 0;
        Guidename->setCurrentIndex(index);
        if (index < 0)
            return;
    }
    const int guide = guidezaehlerlist.value(index).toInt();
    // Wertsuchen also leaves datenbank->Guides on the guide, which the filtered query needs; the
    // address lines are just read from that row. So this has to happen before the load below.
    if (guide > 0 && datenbank && Wertsuchen(datenbank->Guides, QStringLiteral("zaehler"), guide)) {
        Strasse->setText(datenbank->Guides->value(QStringLiteral("strasse")).toString());
        Telefon->setText(datenbank->Guides->value(QStringLiteral("telefon")).toString());
        Ort->setText(datenbank->Guides->value(QStringLiteral("ort")).toString());
    }
    // Without the filter the choice does not change the rows, so nothing is loaded.
    if (guideenabled->isChecked())
        fuehrungenanzeigen(tag());
}

// When the filter goes on with a row selected, guideGewaehlt does the load, because it must first
// put the guides table on that guide. Otherwise the day is loaded directly.
void TPlanung::guidefilterUmschalten()
{
    const bool an = guideenabled->isChecked();
    Guidename->setEnabled(an);
    for (QLabel *l : {Strasse, Telefon, Ort})
        l->setVisible(an);
    if (an && Guidename->currentIndex() >= 0)
        guideGewaehlt(Guidename->currentIndex());
    else
        fuehrungenanzeigen(tag());
}

// ---- the tour list -----------------------------------------------------------------------------------

void TPlanung::Fuehrungslisteanzeigen()
{
    const QDate datum = tag();
    // Stays 0 without the filter; the dashed line gives -1. Both fail the test for a number above
    // 0 below, so no guide is handed to the list.
    const int guide = guideenabled->isChecked() ? guidezaehlerlist.value(Guidename->currentIndex()).toInt() : 0;
    // Gives the list the board's day and guide before it is shown. The guide is looked up by
    // number, since the list has its own order of guides and a row index of the board would not
    // fit there.
    const auto vorbereiten = [&](TFuehrungsliste &liste) {
        liste.zeitraumsetzen(datum, datum);
        const int eintrag = guide > 0 ? int(liste.guidezaehlerList.indexOf(QString::number(guide))) : -1;
        if (eintrag >= 0) {
            liste.enableguidebox(true);
            liste.Guidename->setCurrentIndex(eintrag);
        }
        // without changes of its own the board's query already holds the day
        return neuefuehrungeingefuegt;
    };
    // Takes the list's guide filter back to the board and refreshes the board if anything changed.
    // The flag for changes made here is reset first, as the list has had its chance to read them.
    const auto danach = [&](TFuehrungsliste &liste) {
        neuefuehrungeingefuegt = false;
        bool geaendert = liste.Datengeaendert;
        // a guide filter taken over changes what the board shows
        const int listenguide = liste.guideenabled->isChecked()
                                    ? liste.guidezaehlerList.value(liste.Guidename->currentIndex()).toInt()
                                    : 0;
        const int eintrag = listenguide > 0 ? int(guidezaehlerlist.indexOf(QString::number(listenguide))) : -1;
        // At Tessenau the board returns without a guide filter, whatever was chosen in the list.
        if (Einrichtunglesen() == u"Tessenau") {
            guideenabled->setChecked(false);
            Guidename->setCurrentIndex(-1);
        } else if (eintrag >= 0) {
            // The row must be set before the box is ticked: ticking it runs guidefilterUmschalten,
            // which loads for the current row.
            Guidename->setCurrentIndex(eintrag);
            guideenabled->setChecked(true);
            geaendert = true;
        } else {
            guideenabled->setChecked(false);
        }
        if (!geaendert)
            return;
        // the list's rows serve when its period holds the day; it may have loaded others
        if (liste.Dateedit1->date() <= datum && liste.Dateedit2->date() >= datum)
            planaufbauen(datum);
        else
            fuehrungenanzeigen(datum);
    };
    Fuehrungslisteoeffnen(this, vorbereiten, danach);
}

// ---- selection and menus ---------------------------------------------------------------------------

void TPlanung::knoepfeSetzen()
{
    // Copying, deleting and splitting need the right to write. Opening just needs a selection, so
    // users without that right can still look at a tour.
    const bool schreiben = Schreibrecht(Modul::Fuehrungen);
    const bool auswahl = gewaehlt > 0;
    KopierenButton->setEnabled(auswahl && schreiben);
    LoeschenButton->setEnabled(auswahl && schreiben);
    SplittenButton->setEnabled(auswahl && schreiben);
    BearbeitenButton->setEnabled(auswahl);
}

void TPlanung::auswahlAufheben()
{
    gewaehlt = -1;
    knoepfeSetzen();
}

void TPlanung::eintragGewaehlt(const QString &schluessel)
{
    // The key of an absence is not the number of a tour; as -1 it disables the commands.
    gewaehlt = IstAbwesenheitseintrag(schluessel) ? -1 : schluessel.toInt();
    knoepfeSetzen();
}

void TPlanung::zelleRechtsklick(int position, int, const QPoint &wo)
{
    // The selection is dropped before the rights are checked, so the buttons also follow the click
    // for users who get no menu.
    auswahlAufheben();
    if (!Schreibrecht(Modul::Fuehrungen) || istAbwesenheitsspalte(position))
        return;
    QMenu menue(this);
    QAction *neu = menue.addAction(QStringLiteral("neue Buchung"));
    // The selected rows count from the start of the display, so its first row is added to get rows
    // of the day.
    if (Meldungen::menue(menue, wo) == neu)
        neuefuehrung(Plan->auswahlanfang() + Plan->anzeigeanfang(), Plan->auswahlende() + Plan->anzeigeanfang(),
                     position);
}

void TPlanung::mehrGeklickt(const QStringList &schluessel)
{
    QMenu menue(this);
    // Keys no longer on the board are skipped, as are absences, which cannot be opened. An
    // ampersand in a menu text marks the shortcut letter, so it is doubled: "A & B" is passed as
    // "A && B" and shown as written.
    for (const QString &s : schluessel)
        if (const Planereintrag *e = Plan->eintrag(s); e && !IstAbwesenheitseintrag(s))
            menue.addAction(Plan->eintragszeile(*e).replace(u'&', QStringLiteral("&&")))->setData(s.toInt());
    // Happens when the hidden entries were all absences; an empty menu is not shown.
    if (menue.isEmpty())
        return;
    if (QAction *gewaehltAktion = Meldungen::menue(menue, QCursor::pos()))
        oeffnen(gewaehltAktion->data().toInt());
}

void TPlanung::eintragRechtsklick(const QString &schluessel, const QPoint &wo)
{
    if (IstAbwesenheitseintrag(schluessel))
        return;
    // The tour is selected before the menu opens because the commands behind it take their tour
    // from gewaehlt, not from a parameter. The selection also stays when the user has no right to
    // write and gets no menu.
    gewaehlt = schluessel.toInt();
    Plan->setGewaehlt(schluessel);
    knoepfeSetzen();
    if (!Schreibrecht(Modul::Fuehrungen))
        return;
    // Merging needs a part that came from a split, so the tour is read afresh. For other tours the
    // entry is shown but disabled.
    const bool gesplittet = gewaehlt > 0 && Planungsfuehrunglesen(gewaehlt).gesplittetvon > 0;
    QMenu menue(this);
    QAction *auf = menue.addAction(QStringLiteral("&öffnen"));
    QAction *kopie = menue.addAction(QStringLiteral("&kopieren"));
    QAction *weg = menue.addAction(QStringLiteral("&löschen"));
    QAction *verschiebenAktion = menue.addAction(QStringLiteral("&verschieben"));
    QAction *teilen = menue.addAction(QStringLiteral("&splitten"));
    QAction *zusammen = menue.addAction(QStringLiteral("kopieren && zusammenführen"));
    zusammen->setEnabled(gesplittet);
    QAction *gewaehltAktion = Meldungen::menue(menue, wo);
    if (gewaehltAktion == auf)
        oeffnen(gewaehlt);
    else if (gewaehltAktion == kopie)
        kopieren();
    else if (gewaehltAktion == weg)
        loeschen();
    else if (gewaehltAktion == verschiebenAktion)
        umbuchen();
    else if (gewaehltAktion == teilen)
        splitten();
    else if (gewaehltAktion == zusammen && gesplittet)
        kopierenzusammenfuehren();
}

// ---- editing ---------------------------------------------------------------------------------------------

void TPlanung::neuefuehrung(int vonAbsolut, int bisAbsolut, int spalte)
{
    // Opens the booking window for a new tour; the rows count from the start of the day, not of
    // the display. The checks stand here because the planner's double-click, the button and the
    // menu all end in this method.
    if (!Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    // A tour needs a topic, so without a single one the user is sent to the configuration first.
    if (!datenbank || datenbank->Connection.einzelwert(QStringLiteral("select count(*) from themen")).toInt() == 0) {
        Meldungen::info(QStringLiteral("Bitte erst die Themen im Konfigurationsdialog eingeben."));
        return;
    }
    if (istAbwesenheitsspalte(spalte))
        return;
    // Set before the window opens and kept when it is cancelled. The worst that follows is that
    // the tour list reads its rows once more than needed.
    neuefuehrungeingefuegt = true;
    // In offer mode the column says nothing about the topic, so 0 leaves it open. A column beyond
    // the list also gives the key of an empty column.
    const int thema = Angebotsmodus->isChecked() ? 0 : m_spalten.value(spalte).schluessel;
    const Fuehrungsfensterergebnis ergebnis =
        Fuehrungsfensteroeffnen(Planungsvorgaben(tag(), vonAbsolut, bisAbsolut, thema), this);
    if (ergebnis.abbruch)
        return;
    // With empty topics hidden, the first tour of a topic brings a new column, which must be there
    // before the tour is placed.
    if (ThemenOhneBuchungen->isChecked())
        spaltenaufbauen();
    fuehrungenanzeigen(tag());
}

void TPlanung::oeffnen(int fuehrung)
{
    if (fuehrung <= 0)
        return;
    // Read before the window opens, for two reasons: a tour that has been deleted meanwhile is not
    // opened, and the former topic is needed afterwards to notice a change.
    const Planungsfuehrung vorher = Planungsfuehrunglesen(fuehrung);
    if (!vorher.gefunden)
        return;
    const Fuehrungsfensterergebnis ergebnis = Fuehrungsfensteroeffnen(fuehrung, this);
    // A cancelled window can report that it leaves an empty offer behind; that one is deleted, but
    // only after the user agrees.
    if (ergebnis.abbruch && ergebnis.leeresangebotloeschen && Meldungen::frage(kLoeschfrage)) {
        Fuehrungloeschen(fuehrung);
        neuefuehrungeingefuegt = true;
    } else if (ergebnis.Datengeaendert) {
        neuefuehrungeingefuegt = true;
        // The window may have changed topic and day. The columns are rebuilt when the tour is
        // still on the shown day but under another topic, because one topic may then be empty and
        // another no longer.
        const Planungsfuehrung nachher = Planungsfuehrunglesen(fuehrung);
        if (ThemenOhneBuchungen->isChecked() && nachher.gefunden && nachher.von.date() == tag()
            && nachher.themennr != vorher.themennr)
            spaltenaufbauen();
    }
    // Also runs after a cancel, so the board shows what is stored now and the selection is
    // cleared.
    fuehrungenanzeigen(tag());
}

void TPlanung::loeschen()
{
    if (!Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    if (gewaehlt <= 0) {
        Meldungen::info(kNichtsGewaehlt);
        return;
    }
    // The tour's state is read before it is deleted, because the counters below need its guide,
    // confirmation and cancellation, which cannot be read afterwards.
    const int fuehrung = gewaehlt;
    const Planungsfuehrung f = Planungsfuehrunglesen(fuehrung);
    if (!f.gefunden || !Meldungen::frage(kLoeschfrage))
        return;
    neuefuehrungeingefuegt = true;
    if (!Fuehrungloeschen(fuehrung))
        return;
    // Takes the tour out of the shown counters by hand instead of reading the day again. Its
    // participants must be subtracted before the entry in m_teilnehmer is removed, or the count
    // found would be 0.
    zaehler.abziehen(f.storno, f.absage, f.guidenr, f.bestaetigt, Globalkonfig.nichtgebuchterGuide);
    zaehler.teilnehmer = qMax(0, zaehler.teilnehmer - m_teilnehmer.value(QString::number(fuehrung)));
    m_teilnehmer.remove(QString::number(fuehrung));
    zaehleranzeigen();
    // The tour may have been the last of its topic, whose column then has to go; that takes a full
    // load.
    if (ThemenOhneBuchungen->isChecked()) {
        spaltenaufbauen();
        fuehrungenanzeigen(tag());
        return;
    }
    // With fixed columns it is enough to remove the entry, clear the selection and check the
    // limits again without it.
    Plan->entfernen(QString::number(fuehrung));
    gewaehlt = -1;
    knoepfeSetzen();
    kapazitaetpruefen();
}

void TPlanung::kopieren()
{
    if (gewaehlt <= 0) {
        Meldungen::info(kNichtsGewaehlt);
        return;
    }
    if (!Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    neuefuehrungeingefuegt = true;
    const int quelle = gewaehlt;
    // A negative result means the copy failed; the source is also looked up again, since another
    // user may have deleted it. Both cases give the same message, and the board is left as it is.
    if (Fuehrungkopieren(quelle) < 0 || !Planungsfuehrunglesen(quelle).gefunden) {
        Meldungen::info(QStringLiteral("Der Eintrag wurde nicht mehr gefunden. Ggf. wurde dieser bereits gelöscht."));
        return;
    }
    Fuehrungsfensteroeffnen(quelle, nullptr);
    spaltenaufbauen();
    fuehrungenanzeigen(tag());
}

void TPlanung::splitten()
{
    if (gewaehlt <= 0) {
        Meldungen::info(kNichtsGewaehlt);
        return;
    }
    if (!Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    // False means nothing was split, so nothing is reloaded. After a database error the day is
    // loaded again, so that the board shows what is really stored.
    try {
        if (!Fuehrungsplitten(gewaehlt))
            return;
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Das Angebot konnte nicht gesplittet werden.\n") + fehler.text());
        fuehrungenanzeigen(tag());
        return;
    }
    neuefuehrungeingefuegt = true;
    spaltenaufbauen();
    fuehrungenanzeigen(tag());
}

void TPlanung::kopierenzusammenfuehren()
{
    // Gives no message without a selection, because the menu has just selected the tour and offers
    // this entry for split tours alone.
    if (gewaehlt <= 0 || !Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    neuefuehrungeingefuegt = true;
    // A number of 0 or less means no merged tour came about; otherwise it is the number of the new
    // tour, which is opened at once.
    const int neu = Splitzusammenfuehren(gewaehlt);
    if (neu <= 0)
        return;
    // the merged tour stays, whatever the booking window reports
    Fuehrungsfensteroeffnen(neu, nullptr);
    fuehrungenanzeigen(tag());
}

void TPlanung::umbuchen()
{
    if (gewaehlt <= 0 || !Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    // The number is kept in a local variable because loading the board resets gewaehlt, and the
    // tour is needed after the dialog.
    const int fuehrung = gewaehlt;
    const Planungsfuehrung f = Planungsfuehrunglesen(fuehrung);
    if (!f.gefunden)
        return;
    TUmbuchung dialog(this);
    // The dialog starts with the present day and time of the tour, so the user can change just one
    // of them.
    Uhrzeitauswahlfuellen(dialog.zeitbox, false, f.von);
    dialog.Dateedit1->setDate(f.von.date());
    Meldungen::zeigeModal(dialog);
    if (dialog.abbruch)
        return;
    // Day and time come from two fields; when they give no valid time, nothing is rebooked.
    const QDateTime neu = Uhrzeitauswahllesen(dialog.zeitbox, dialog.Dateedit1->date());
    if (!neu.isValid())
        return;
    if (Fuehrungumbuchen(fuehrung, neu))
        neuefuehrungeingefuegt = true;
    // oeffnen comes first and still loads the old day when it is done; then the board changes to
    // the day of the new booking. Without this choice the board stays on its day, and a tour moved
    // elsewhere disappears from it.
    if (dialog.oeffnen->isChecked()) {
        oeffnen(fuehrung);
        tagWechseln(dialog.Dateedit1->date());
        return;
    }
    fuehrungenanzeigen(tag());
}

// The planner has already moved the entry on the screen when this runs. So each refusal or failure
// has to load the day again, or the board would show a place that is not stored.
void TPlanung::verschieben(const QString &schluessel, int anfangsdelta, int position, int positionsdelta)
{
    if (IstAbwesenheitseintrag(schluessel))
        return;
    if (!Schreibrechtpruefen(Modul::Fuehrungen)) {
        fuehrungenanzeigen(tag());   // the tour goes back where it was
        return;
    }
    // Topic 0 stands for an unchanged topic: it is used when the column stayed the same, and in
    // offer mode, where the column is an offer.
    const bool themenwechsel = positionsdelta != 0 && !Angebotsmodus->isChecked();
    const int thema = themenwechsel ? m_spalten.value(position).schluessel : 0;
    if (!Planungsfuehrungverschieben(schluessel.toInt(), anfangsdelta, thema, m_zeiten.value(schluessel))) {
        fuehrungenanzeigen(tag());
        return;
    }
    neuefuehrungeingefuegt = true;
    // Must follow the successful change and precede the next drag, which hands over the remembered
    // times again.
    gezeigteZeitenmerken(schluessel);
    // Leaving a column can empty its topic, so with empty topics hidden the columns are built
    // again. A move in time alone does not touch them.
    if (positionsdelta != 0 && ThemenOhneBuchungen->isChecked()) {
        spaltenaufbauen();
        fuehrungenanzeigen(tag());
        return;
    }
    // in offer mode a tour keeps its topic, so it stays in its offer's column
    if (positionsdelta != 0 && Angebotsmodus->isChecked()) {
        fuehrungenanzeigen(tag());
        return;
    }
    // The entry is already in its new place, so just the limits have to be worked out again.
    kapazitaetpruefen();
}

// Reads the stored times back into m_zeiten. verschieben and dehnen pass these on as the times the
// board shows, and after a second change without this step they would pass on outdated ones.
void TPlanung::gezeigteZeitenmerken(const QString &schluessel)
{
    const Planungsfuehrung f = Planungsfuehrunglesen(schluessel.toInt());
    m_zeiten.insert(schluessel, {f.von, f.bis});
}

// Changes start and end by separate differences. The column stays the same, so unlike verschieben
// this does not need new columns; a refusal or failure still loads the day again to undo the
// change on the screen.
void TPlanung::dehnen(const QString &schluessel, int anfangsdelta, int endedelta)
{
    if (IstAbwesenheitseintrag(schluessel))
        return;
    if (!Schreibrechtpruefen(Modul::Fuehrungen)) {
        fuehrungenanzeigen(tag());
        return;
    }
    if (!Planungsfuehrungdehnen(schluessel.toInt(), anfangsdelta, endedelta, m_zeiten.value(schluessel))) {
        fuehrungenanzeigen(tag());
        return;
    }
    neuefuehrungeingefuegt = true;
    gezeigteZeitenmerken(schluessel);
    kapazitaetpruefen();
}

void TPlanung::suchen()
{
    if (!datenbank)
        return;
    TFuehrungssuche suche(this);
    suche.Tabelle = datenbank->Fuehrungen;
    suche.wenngefundenschliessen = true;
    QStringList felder;
    // Fields with ZAEHLER in their name, in any case, are left out of the choice of search fields;
    // the comparison is made in capitals for that reason.
    for (const QString &feld : datenbank->Fuehrungen->fieldNames())
        if (!feld.toUpper().contains(QStringLiteral("ZAEHLER")))
            felder << feld;
    suche.Feldersetzen(felder, QStringLiteral("buchungsnr"), Fuehrungsspaltentitel());
    Meldungen::zeigeModal(suche);
    if (suche.abbruch || !suche.gefunden)
        return;
    // The search works on the Fuehrungen table itself and leaves it on the row it found, so the
    // number is read from there.
    Fuehrungsfensteroeffnen(datenbank->Fuehrungen->value(QStringLiteral("zaehler")).toInt(), this);
}

void TPlanung::Ansprechpartnersuchen()
{
    if (!datenbank)
        return;
    Tansprechpartnersuche suche(this);
    Meldungen::zeigeModal(suche);
    if (!suche.ausgewaehlt)
        return;
    // Lifts a range left on the contacts table, so that the booking window opened next finds all
    // contacts and not just those of the search.
    if (Tabelle *kontakte = datenbank->GruppenAnsprechpartnerTable; kontakte->active())
        kontakte->cancelRange();
    // Opens the tour first and changes the day afterwards, if asked to; oeffnen itself loads the
    // day shown so far and does nothing for a number of 0 or less.
    oeffnen(suche.fuehrungsnr);
    if (suche.CheckBox2->isChecked() && suche.gewaehltesDatum.isValid())
        tagWechseln(suche.gewaehltesDatum.date());
}

void TPlanung::kalenderzeigen(Planeransicht ansicht, int thema, bool verstecken)
{
    // The view is passed as three flags of which one is set. With verstecken the window hands
    // itself over, otherwise null. The day is loaded again afterwards, since tours may have
    // changed in the calendar.
    Kalenderoeffnen(ansicht == Planeransicht::Tag, ansicht == Planeransicht::Woche, ansicht == Planeransicht::Monat,
                    QDateTime(tag(), QTime(0, 0)), thema, verstecken ? this : nullptr);
    fuehrungenanzeigen(tag());
}

void TPlanung::Gruppenlisteanzeigen()
{
    // The callback lets the group list refresh the board; it reads tag() when called, so it loads
    // the day shown at that moment.
    Gruppenlistezeigen(this, [this] { fuehrungenanzeigen(tag()); });
}

// ---- prints and views --------------------------------------------------------------------------------

QString TPlanung::drucktitel(const QString &art) const
{
    // With the guide filter on, the title gets a first line naming the guide and the day moves to
    // the second; art must end in a blank, as the date follows directly.
    const QString datum = Dateedit1->date().toString(QStringLiteral("dd.MM.yyyy"));
    // the filtered guide, not the current row's main guide
    if (guideenabled->isChecked() && Guidename->currentIndex() >= 0)
        return QStringLiteral("Guide: ") + Guidename->currentText() + QLatin1Char('\n') + art + datum;
    return art + datum;
}

void TPlanung::druckenMitTitel(bool vorschau, bool tagesliste, const QString &titel)
{
    Tdruckformulare formulare(this);
    if (tagesliste)
        formulare.printtagesliste2(vorschau, titel, false);
    else
        formulare.printAngebotsliste(vorschau, titel);
}

void TPlanung::Bildschirmlistedrucken(bool vorschau)
{
    if (!datenbank)
        return;
    const QString formular = Globalkonfig.vorgegebenesFuhrungsplanungsdruckformular;
    if (!formular.isEmpty() && formular != u"vorgegebenes Formular") {
        Textplatzhalter(formular);
        return;
    }
    // Prints the rows of the query the board has open, filters included. Without rows nothing is
    // printed.
    if (datenbank->SQLFuehrungen->active() && !datenbank->SQLFuehrungen->isEmpty())
        druckenMitTitel(vorschau, false, drucktitel(QStringLiteral("Übersicht der Begleitungen vom ")));
}

void TPlanung::Tageslistedrucken(bool vorschau)
{
    if (!datenbank)
        return;
    // One list for everybody needs no query of its own and takes the rows the board has open.
    if (!einzelneGuidelisten->isChecked()) {
        if (datenbank->SQLFuehrungen->active() && !datenbank->SQLFuehrungen->isEmpty())
            druckenMitTitel(vorschau, true, drucktitel(QStringLiteral("Übersicht der Begleitungen am ")));
        return;
    }
    // one list per guide with tours that day, each guide once
    QList<QPair<int, QString>> guides;
    // A guide counts as main guide of a tour or through guidefuehrungen. The period runs from
    // midnight up to but not including the next midnight, so a tour at 23:30 belongs to the day
    // and one at 00:00 of the next day does not. The pair of limits is bound twice, once for each
    // subquery.
    QSqlQuery q = datenbank->Connection.ausfuehren(
        QStringLiteral("select distinct g.zaehler, g.name, g.vorname from guides g where g.zaehler in "
                       "(select f.guidenr from fuehrungen f where f.von >= ? and f.von < ?) or g.zaehler in "
                       "(select gf.guide from guidefuehrungen gf join fuehrungen f on f.zaehler = gf.fuehrung "
                       "where f.von >= ? and f.von < ?) order by g.name, g.vorname, g.zaehler"),
        {QDateTime(tag(), QTime(0, 0)), QDateTime(tag().addDays(1), QTime(0, 0)), QDateTime(tag(), QTime(0, 0)),
         QDateTime(tag().addDays(1), QTime(0, 0))});
    while (q.next()) {
        const QString vorname = q.value(2).toString();
        guides.append({q.value(0).toInt(), vorname.isEmpty() ? q.value(1).toString()
                                                             : q.value(1).toString() + QStringLiteral(", ") + vorname});
    }
    // Takes over the board's other filters, so the printed lists hold no tour the board would
    // leave out, and switches the guide filter on whether or not the box is ticked.
    Planungsfilter f = filter();
    f.guidefilter = true;
    for (const auto &[guide, name] : guides) {
        // Puts the guides table on this guide before the query is opened, as the filter itself
        // carries no guide number. A guide no longer found there is skipped.
        if (!Wertsuchen(datenbank->Guides, QStringLiteral("zaehler"), guide))
            continue;
        Planungsabfrageoeffnen(*datenbank, tag(), f);
        // The selection of guides above ignores the board's filters, so a guide can be left
        // without rows here; he gets no empty page.
        if (datenbank->SQLFuehrungen->isEmpty())
            continue;
        druckenMitTitel(vorschau, true,
                        QStringLiteral("Guide: ") + name + QStringLiteral("\nÜbersicht der Begleitungen am ")
                            + Dateedit1->date().toString(QStringLiteral("dd.MM.yyyy")));
    }
    fuehrungenanzeigen(tag());
}

void TPlanung::ansichtLaden()
{
    QString sortierung;
    // Loading the view can toggle many controls at once. With m_laedt set none of them starts a
    // load, and the columns and the day are loaded once at the end.
    m_laedt = true;
    Formularzustandladen(this, sortierung, kAnsicht);
    m_laedt = false;
    Plan->setPassendzoomen(passendzoomen->isChecked());
    spaltenaufbauen();
    fuehrungenanzeigen(tag());
}

void TPlanung::keyPressEvent(QKeyEvent *ereignis)
{
    // Returning without the base class keeps Escape and Enter in the planner from closing the
    // dialog or pressing a default button.
    if (Plan->hasFocus())
        return;   // keys in the planner are discarded
    QDialog::keyPressEvent(ereignis);
}

void TPlanung::closeEvent(QCloseEvent *ereignis)
{
    // Stopped first, so that no tick runs while the window closes.
    Timer1->stop();
    // Stores a row still being edited in the tours table; without the right to write this is left
    // out.
    if (Schreibrecht(Modul::Fuehrungen) && datenbank)
        Datensatzspeichern(datenbank->Fuehrungen);
    QSettings registry(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("DorvaldSoftware"),
                       QStringLiteral("Velmor"));
    // Column 0 stands for all, since the columns share one width.
    registry.setValue(QStringLiteral("Führungsplanung/Spaltenbreite"), Plan->positionsbreite(0));
    QDialog::closeEvent(ereignis);
}

void Planungoeffnen(const QDate &tag, QWidget *eltern)
{
    // The window lives on the stack for as long as the modal display lasts, so it is destroyed
    // when this function returns and nobody else may keep a pointer to it.
    TPlanung planung(eltern, tag);
    Meldungen::zeigeModal(planung);
}
