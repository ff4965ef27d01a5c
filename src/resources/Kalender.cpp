/*
 * Shows tours, room bookings, activities and guide absences of a day, week or month on one
 * planner. Changes of date, view or filter lead to Zeitraumanzeigen, which reads the visible
 * layers into lists, and Kalenderaufbauen then draws only from those lists. Printing uses the same
 * lists. The planner reports clicks by item key; the key is split into type and number, kept as
 * the selection, and used by the commands for opening, deleting and answering. m_laedt suppresses
 * reloads while widgets are set by program.
 */
#include "resources/Kalender.h"

#include "addresses/Gruppenliste2.h"
#include "common/DatumundZeittools.h"
#include "common/Formate.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Uhr.h"
#include "common/formsave.h"
#include "controls/Datumsfeld.h"
#include "controls/Mschecklistboxen.h"
#include "controls/Planer.h"
#include "controls/Planungsraster.h"
#include "controls/Ribbon.h"
#include "controls/Ribbongruppe.h"
#include "controls/TDruckvorschau.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Datenmenge.h"
#include "data/Tools.h"
#include "output/Druckformulare.h"
#include "resources/Raumbelegungsbearbeitung.h"
#include "resources/Raumbelegungstools.h"
#include "tours/Fuehrungstools.h"
#include "tours/Fuehrungsverwaltung.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Saving, loading and resetting the view must use this same key, or they would not refer to the
// same stored state.
const QString kAnsicht = QStringLiteral("Kalender");

QCheckBox *schalter(const QString &text, const QString &name, QWidget *eltern)
{
    auto *box = new QCheckBox(text, eltern);
    box->setObjectName(name);
    return box;
}

// A layer's check box, its caption in the colour of its items.
QCheckBox *legende(const QString &text, const QString &name, const QString &farbe, QWidget *eltern)
{
    QCheckBox *box = schalter(text, name, eltern);
    box->setStyleSheet(QStringLiteral("QCheckBox { background-color: %1 }").arg(farbe));
    return box;
}

} // namespace

// Builds the widgets first, then the objects that depend on them, and reads the calendar last.
// m_laedt stays true meanwhile, because filling the lists and setting the date emit the signals
// that normally cause a reload.
TTagesuebersicht::TTagesuebersicht(QWidget *eltern) : QDialog(eltern)
{
    m_laedt = true;
    setObjectName(QStringLiteral("Tagesuebersicht"));
    setWindowTitle(QStringLiteral("Kalender"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);

    Plan = new Planer(this);
    Plan->setObjectName(QStringLiteral("Plan"));
    Plan->setKopfhoehe(24);
    Plan->setSeitenleistenbreiteLesbar(49);
    ribbonAufbauen();

    auto *statuszeile = new QStatusBar(this);
    Panel1 = new QLabel(this);
    Panel2 = new QLabel(this);
    Panel3 = new QLabel(this);
    Panel1->setMinimumWidth(140);
    for (QLabel *panel : {Panel1, Panel2, Panel3})
        statuszeile->addWidget(panel);

    auto *mitte = new QHBoxLayout;
    mitte->addWidget(linkeSeiteAufbauen());
    mitte->addWidget(Plan, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Ribbon);
    layout->addLayout(mitte, 1);
    layout->addWidget(statuszeile);

    // Both queries live as long as the window and are handed to the reading functions at each
    // load, one for tours and one for rooms.
    m_fuehrungsabfrage = std::make_unique<Abfrage>(&datenbank->Connection);
    m_raumabfrage = std::make_unique<Abfrage>(&datenbank->Connection);
    // The helpers work on the list widgets created by linkeSeiteAufbauen and therefore have to be
    // made after it. Their getsqlstring turns the ticked entries into the conditions used when
    // loading.
    Herkunftchecklisthelper = std::make_unique<Tmschecklistbox>(
        Herkunftchecklistbox, datenbank->Herkunft, datenbank->Herkunftzuordnung, QStringLiteral("Herkunft"),
        QStringLiteral("Benutzer"), QStringLiteral("Herkunft"), true);
    Angebotechecklisthelper = std::make_unique<Tmschecklistbox>(
        Angebotechecklistbox, datenbank->Angebote, datenbank->GuideAngebote, QStringLiteral("Name"), QString(),
        QStringLiteral("Name"), false);

    // the topics by name, each with its key
    Themabox->addItem(QString(), 0);
    QSqlQuery themen = datenbank->Connection.ausfuehren(QStringLiteral("select zaehler, thema from themen order by thema, zaehler"));
    while (themen.next())
        Themabox->addItem(themen.value(1).toString(), themen.value(0).toInt());
    Themabox->setCurrentIndex(0);

    Dateedit1->setDate(Heute());
    setAnsicht(Planeransicht::Tag);
    // "Only mine" needs a guide behind the logged-in user; without a guide key the box cannot be
    // ticked.
    CheckBox1->setEnabled(Globalkonfig.benutzerguidezaehler > 0);
    LoeschenButton->setEnabled(false);
    AnnehmenButton->setEnabled(false);
    AblehnenButton->setEnabled(false);

    // Absences are shown in the head of the planner and belong to no record that the commands
    // could open or delete, so they cannot be selected.
    Plan->kannWaehlen = [](const Planereintrag &e) { return !IstKalenderabwesenheit(e.schluessel); };
    Plan->ballonText = [this](const Planereintrag &e) {
        return Kalenderballon(e, e.beschriftung.isEmpty() ? Plan->zeittext(e) : e.beschriftung);
    };
    connect(Plan, &Planer::eintragGewaehlt, this, &TTagesuebersicht::eintragGewaehlt);
    connect(Plan, &Planer::zelleGeklickt, this, [this](int, int) { auswahlAufheben(); });
    // Without the write right a double click on a cell does nothing at all; the check stands here
    // so that no message comes up.
    connect(Plan, &Planer::zelleDoppelklick, this, [this](int position, int von, int bis) {
        if (Schreibrecht(Modul::Fuehrungen))
            Fuehrunganlegen(position, von, bis);
    });
    connect(Plan, &Planer::eintragDoppelklick, this, &TTagesuebersicht::oeffnen);
    // the items a day has no room for are shown on the day itself
    connect(Plan, &Planer::mehrGeklickt, this, [this](int position) {
        // The position is translated with m_ansicht, the view that is on the screen, and not with
        // the state of the buttons.
        const QDate tag = Positionsdatum(m_ansicht.ansicht, m_ansicht.datum, position);
        setAnsicht(Planeransicht::Tag);
        // The date field would start its own load through dateChanged. Suppressing it leaves the
        // one explicit call below.
        m_laedt = true;
        Dateedit1->setDate(tag);
        m_laedt = false;
        Zeitraumanzeigen(tag);
    });

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TTagesuebersicht::Timer1Timer);
    Timer1->start();
    // Called once by hand, since the first timeout comes only after a second and the clock would
    // be empty until then.
    Timer1Timer();
    // Zeitraumanzeigen does not look at m_laedt itself; only the handlers in front of it do. From
    // here on they react to the user.
    m_laedt = false;
    Zeitraumanzeigen(Heute());
}

TTagesuebersicht::~TTagesuebersicht() = default;

QWidget *TTagesuebersicht::linkeSeiteAufbauen()
{
    auto *seite = new QWidget(this);
    seite->setFixedWidth(270);
    auto *spalte = new QVBoxLayout(seite);
    spalte->setContentsMargins(4, 4, 4, 4);

    Taggruppe = new QGroupBox(QStringLiteral("Tag"), seite);
    Taggruppe->setObjectName(QStringLiteral("Taggruppe"));
    // A QGroupBox has no clicked signal for its surface, so the click is caught in eventFilter.
    Taggruppe->installEventFilter(this);
    minusbutton = new QToolButton(Taggruppe);
    minusbutton->setArrowType(Qt::LeftArrow);
    minusbutton->setToolTip(QStringLiteral("vorherigerTag"));
    plusbutton = new QToolButton(Taggruppe);
    plusbutton->setArrowType(Qt::RightArrow);
    plusbutton->setToolTip(QStringLiteral("nächster Tag"));
    Dateedit1 = new Datumsfeld(QStringLiteral("Tag"), Taggruppe);
    Dateedit1->setObjectName(QStringLiteral("Dateedit1"));
    Label1 = new QLabel(Taggruppe);
    auto *tagzeile = new QHBoxLayout;
    tagzeile->addWidget(minusbutton);
    tagzeile->addWidget(Dateedit1, 1);
    tagzeile->addWidget(plusbutton);
    auto *taglayout = new QVBoxLayout(Taggruppe);
    taglayout->addLayout(tagzeile);
    taglayout->addWidget(Label1);
    spalte->addWidget(Taggruppe);

    auto *ansichten = new QGroupBox(QStringLiteral("Kalenderansicht"), seite);
    auto *ansichtszeile = new QHBoxLayout(ansichten);
    // A QButtonGroup is exclusive by default, so checking one view button releases the others.
    // ansicht() and setAnsicht rely on that.
    auto *gruppe = new QButtonGroup(this);
    const auto ansichtsknopf = [&](const QString &text, const QString &name) {
        auto *k = new QToolButton(ansichten);
        k->setText(text);
        k->setObjectName(name);
        k->setCheckable(true);
        gruppe->addButton(k);
        ansichtszeile->addWidget(k);
        // clicked comes from the user only. setAnsicht checks the buttons without it, so setting
        // the view by program does not load anything.
        connect(k, &QToolButton::clicked, this, &TTagesuebersicht::neuAnzeigen);
        return k;
    };
    Tagesbutton = ansichtsknopf(QStringLiteral("Tag"), QStringLiteral("Tagesbutton"));
    Wochenbutton = ansichtsknopf(QStringLiteral("Woche"), QStringLiteral("Wochenbutton"));
    monatsbutton = ansichtsknopf(QStringLiteral("Monat"), QStringLiteral("monatsbutton"));
    spalte->addWidget(ansichten);

    Fuehrungenanz = legende(QStringLiteral("Angebote anzeigen"), QStringLiteral("Fuehrungenanz"), QStringLiteral("#D8FAD1"), seite);
    Fuehrungenanz->setToolTip(QStringLiteral("Führungen anzeigen"));
    Fuehrungenanz->setChecked(true);
    raumbelegungenanz = legende(QStringLiteral("Raumbelegungen anzeigen"), QStringLiteral("raumbelegungenanz"),
                                QStringLiteral("#FF8080"), seite);
    raumbelegungenanz->setChecked(true);
    aktivitaetenanz = legende(QStringLiteral("Aktivitäten anzeigen"), QStringLiteral("aktivitaetenanz"),
                              QStringLiteral("#85AEF3"), seite);
    Guideanz = legende(QStringLiteral("Guideabwesenheiten anzeigen"), QStringLiteral("Guideanz"),
                       QStringLiteral("#FF8080"), seite);
    Guideanz->setToolTip(QStringLiteral("Abwesenheiten der Guides anzeigen"));
    themaenabled = schalter(QStringLiteral("Thema:"), QStringLiteral("themaenabled"), seite);
    Themabox = new QComboBox(seite);
    Themabox->setObjectName(QStringLiteral("Themabox"));
    auto *themazeile = new QHBoxLayout;
    themazeile->addWidget(themaenabled);
    themazeile->addWidget(Themabox, 1);
    CheckBox1 = schalter(QStringLiteral("nur meine Angebote anzeigen"), QStringLiteral("CheckBox1"), seite);
    CheckBox4 = schalter(QStringLiteral("nur nicht bestätigte Angebote anzeigen"), QStringLiteral("CheckBox4"), seite);
    CheckBox2 = schalter(QStringLiteral("Stornierte oder abgesagte Angebote anzeigen"), QStringLiteral("CheckBox2"), seite);
    for (QCheckBox *box : {Fuehrungenanz, raumbelegungenanz, aktivitaetenanz, Guideanz})
        spalte->addWidget(box);
    spalte->addLayout(themazeile);
    for (QCheckBox *box : {CheckBox1, CheckBox4, CheckBox2})
        spalte->addWidget(box);

    Herkunftgruppe = new QGroupBox(QStringLiteral("Herkunft / Standorte / Zweigstellen"), seite);
    Herkunftchecklistbox = new QListWidget(Herkunftgruppe);
    Herkunftchecklistbox->setObjectName(QStringLiteral("Herkunftchecklistbox"));
    (new QVBoxLayout(Herkunftgruppe))->addWidget(Herkunftchecklistbox);
    spalte->addWidget(Herkunftgruppe, 1);
    Angebotegruppe = new QGroupBox(QStringLiteral("Angebote"), seite);
    Angebotechecklistbox = new QListWidget(Angebotegruppe);
    Angebotechecklistbox->setObjectName(QStringLiteral("Angebotechecklistbox"));
    (new QVBoxLayout(Angebotegruppe))->addWidget(Angebotechecklistbox);
    spalte->addWidget(Angebotegruppe, 1);

    connect(minusbutton, &QToolButton::clicked, this, [this] { datumVerschieben(-1); });
    connect(plusbutton, &QToolButton::clicked, this, [this] { datumVerschieben(1); });
    // a typed date shows its period once it is valid
    connect(Dateedit1, &QDateEdit::dateChanged, this, [this](const QDate &datum) {
        // Programmatic changes of the date set m_laedt and call Zeitraumanzeigen themselves;
        // without the check the period would be read twice.
        if (!m_laedt && datum.isValid())
            Zeitraumanzeigen(datum);
    });
    for (QCheckBox *box : {Fuehrungenanz, raumbelegungenanz, aktivitaetenanz, Guideanz, CheckBox4, CheckBox2})
        connect(box, &QCheckBox::toggled, this, &TTagesuebersicht::neuAnzeigen);
    for (QCheckBox *box : {themaenabled, CheckBox1})
        connect(box, &QCheckBox::toggled, this, [this] {
            // Has to precede the reload: themennr() takes the enabled state of the box as the
            // switch for the topic filter, and filter() reads it while loading.
            Themabox->setEnabled(themaenabled->isChecked());
            neuAnzeigen();
            Hinzufuegenfreigeben();
        });
    connect(Themabox, &QComboBox::activated, this, [this] {
        if (themennr() > 0)
            neuAnzeigen();
        Hinzufuegenfreigeben();
    });
    for (QListWidget *liste : {Herkunftchecklistbox, Angebotechecklistbox})
        connect(liste, &QListWidget::itemChanged, this, &TTagesuebersicht::neuAnzeigen);
    // The minimum width is known only now that the column is filled. A column needing 310 gets
    // 310, one needing 240 keeps 270.
    seite->setFixedWidth(qMax(270, spalte->minimumSize().width()));   // its captions whole
    return seite;
}

void TTagesuebersicht::ribbonAufbauen()
{
    Ribbon = new QTabWidget(this);
    Ribbon->setObjectName(QStringLiteral("Ribbon"));
    Ribbon->setDocumentMode(true);
    auto knopf = [this](const QString &text, const QString &name, const QString &hinweis = {}) {
        return Ribbonknopf(text, name, this, hinweis);
    };
    HinzufuegenButton = knopf(QStringLiteral("&hinzufügen"), QStringLiteral("HinzufuegenButton"),
                              QStringLiteral("Eine neues Angebot anlegen."));
    LoeschenButton = knopf(QStringLiteral("&löschen"), QStringLiteral("LoeschenButton"),
                           QStringLiteral("Das gewählte Angebot löschen."));
    AnnehmenButton = knopf(QStringLiteral("annehmen"), QStringLiteral("AnnehmenButton"),
                           QStringLiteral("Bereitschaft für die gewählte Führung annehmen."));
    AblehnenButton = knopf(QStringLiteral("ablehnen"), QStringLiteral("AblehnenButton"),
                           QStringLiteral("Bereitschaft für die gewählte Führung ablehnen."));
    GruppenButton = knopf(QStringLiteral("Gruppen"), QStringLiteral("GruppenButton"));
    DruckenButton = knopf(QStringLiteral("&Drucken"), QStringLiteral("DruckenButton"));
    SeitenansichtButton = knopf(QStringLiteral("&Seitenansicht"), QStringLiteral("SeitenansichtButton"));
    SpeichernButton = knopf(QStringLiteral("speichern"), QStringLiteral("SpeichernButton"));
    LadenButton = knopf(QStringLiteral("laden"), QStringLiteral("LadenButton"));
    ZuruecksetzenButton = knopf(QStringLiteral("zurücksetzen"), QStringLiteral("ZuruecksetzenButton"));
    // Created before the tabs, because it is placed directly on the page "Ansicht"; its state is
    // saved and restored with the rest of the view.
    passendzoomen1 = schalter(QStringLiteral("passend zoomen"), QStringLiteral("passendzoomen1"), this);

    auto gruppe = [this](const QString &titel, const QList<QWidget *> &inhalt) {
        return Ribbongruppe(titel, inhalt, this);
    };
    const auto seite = Ribbongruppenseite;
    Ribbon->addTab(seite({gruppe(QStringLiteral("Angebote"), {HinzufuegenButton, LoeschenButton}),
                          gruppe(QStringLiteral("Guidebereitschaft"), {AnnehmenButton, AblehnenButton}),
                          gruppe(QStringLiteral("Listen"), {GruppenButton})}),
                   QStringLiteral("Start"));
    Ribbon->addTab(seite({gruppe(QStringLiteral("Bildschirmliste"), {DruckenButton, SeitenansichtButton})}),
                   QStringLiteral("Drucken"));
    Ribbon->addTab(seite({gruppe(QStringLiteral("Ansicht"), {SpeichernButton, LadenButton, ZuruecksetzenButton}),
                          passendzoomen1}),
                   QStringLiteral("Ansicht"));
    const Ribbonecken ecken = Ribboneckenaufbauen(Ribbon, this, QStringLiteral("bildung"));
    connect(ecken.schliessen, &QToolButton::clicked, this, &QDialog::close);

    // Turns the planner's selection into the arguments of a new tour. Negative values, meaning no
    // selection, become 0, and an empty range is stretched to one cell: start 4 and end 4 give 4
    // to 5. The selection counts from the first displayed cell, so anzeigeanfang() is added: with
    // 16 this becomes 20 to 21.
    connect(HinzufuegenButton, &QToolButton::clicked, this, [this] {
        const int position = qMax(0, Plan->auswahlposition());
        const int von = qMax(0, Plan->auswahlanfang());
        const int bis = Plan->auswahlende() > von ? Plan->auswahlende() : von + 1;
        Fuehrunganlegen(position, von + Plan->anzeigeanfang(), bis + Plan->anzeigeanfang());
    });
    connect(LoeschenButton, &QToolButton::clicked, this, &TTagesuebersicht::loeschen);
    // The flag of Interesse means "remove": false accepts the tour, true declines it.
    connect(AnnehmenButton, &QToolButton::clicked, this, [this] { Interesse(false); });
    connect(AblehnenButton, &QToolButton::clicked, this, [this] { Interesse(true); });
    connect(GruppenButton, &QToolButton::clicked, this, &TTagesuebersicht::Gruppenlisteanzeigen);
    connect(DruckenButton, &QToolButton::clicked, this, [this] { drucken(false); });
    connect(SeitenansichtButton, &QToolButton::clicked, this, [this] { drucken(true); });
    connect(SpeichernButton, &QToolButton::clicked, this,
            [this] { Formularzustandspeichern(this, QString(), kAnsicht, false); });
    connect(LadenButton, &QToolButton::clicked, this, &TTagesuebersicht::ansichtLaden);
    connect(ZuruecksetzenButton, &QToolButton::clicked, this, [this] { Formularzustandloeschen(this, kAnsicht); });
    connect(passendzoomen1, &QCheckBox::toggled, this, [this](bool an) { Plan->setPassendzoomen(an); });
}

// ---- view and filters --------------------------------------------------------------------------

Planeransicht TTagesuebersicht::ansicht() const
{
    // Day is the fallback when neither of the other two buttons is checked. Planeransicht::Raeume
    // is never returned, since it has no button.
    if (Wochenbutton->isChecked())
        return Planeransicht::Woche;
    if (monatsbutton->isChecked())
        return Planeransicht::Monat;
    return Planeransicht::Tag;
}

// The room view shares the day button. The order of the three calls does not matter: an exclusive
// group ignores releasing its checked button, and that button is released as soon as another one
// is checked.
void TTagesuebersicht::setAnsicht(Planeransicht a)
{
    Tagesbutton->setChecked(a == Planeransicht::Tag || a == Planeransicht::Raeume);
    Wochenbutton->setChecked(a == Planeransicht::Woche);
    monatsbutton->setChecked(a == Planeransicht::Monat);
}

// Selects the topic and switches its filter on without loading; the caller has to show the period
// afterwards. An unknown key changes nothing.
void TTagesuebersicht::setThema(int thema)
{
    const int index = Themabox->findData(thema);
    // The test for thema <= 0 is needed besides the search, because 0 is the key of the empty
    // first entry and would be found.
    if (thema <= 0 || index < 0)
        return;
    // The former value is restored instead of false, so that a call during a longer setup does not
    // end that setup's suppression.
    const bool vorher = m_laedt;
    m_laedt = true;
    Themabox->setCurrentIndex(index);
    themaenabled->setChecked(true);
    Themabox->setEnabled(true);
    m_laedt = vorher;
}

// 0 stands for no topic, either because the box is disabled or because the empty entry is chosen.
// The filter and the creation of tours both depend on this.
int TTagesuebersicht::themennr() const { return Themabox->isEnabled() ? Themabox->currentData().toInt() : 0; }

// A snapshot of the view buttons and the global settings for one load. Zeitraumanzeigen keeps it
// as m_ansicht only after a successful read, so drawing does not follow a setting that changed in
// between.
Kalenderansicht TTagesuebersicht::kalenderansicht(const QDate &tag) const
{
    Kalenderansicht a;
    a.ansicht = ansicht();
    a.datum = tag;
    a.ersteStunde = Planerstundeneinstellung().erste;
    a.themenfarben = Globalkonfig.KalenderThemenfarben;
    a.farbverlauf = Globalkonfig.FuehrungsPlanungFarbverlauf;
    a.platzhalter = Globalkonfig.nichtgebuchterGuide;
    return a;
}

// Collected anew from the widgets for each load of the tours. The room bookings do not use this
// filter; they take only the condition for the origin.
Kalenderfilter TTagesuebersicht::filter() const
{
    Kalenderfilter f;
    f.themennr = themennr();
    f.nurMeine = CheckBox1->isChecked();
    f.nurUnbestaetigt = CheckBox4->isChecked();
    f.stornosanzeigen = CheckBox2->isChecked();
    f.herkunftsql = Herkunftchecklisthelper->getsqlstring();
    f.angebotesql = Angebotechecklisthelper->getsqlstring();
    return f;
}

// Common target of the filter widgets. It takes the date from the field, so a changed filter keeps
// the period.
void TTagesuebersicht::neuAnzeigen()
{
    if (!m_laedt)
        Zeitraumanzeigen(Dateedit1->date());
}

void TTagesuebersicht::datumVerschieben(int richtung)
{
    // Only the day view moves by one day; week and month both move by seven. From 04.05.2026 one
    // step forward leads to 05.05. in the day view and to 11.05. in the other two.
    const int tage = ansicht() == Planeransicht::Tag ? 1 : 7;
    m_laedt = true;
    Dateedit1->setDate(Dateedit1->date().addDays(richtung * tage));
    m_laedt = false;
    Zeitraumanzeigen(Dateedit1->date());
}

bool TTagesuebersicht::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // a click on the group "Tag" goes to today
    if (objekt == Taggruppe && ereignis->type() == QEvent::MouseButtonRelease) {
        m_laedt = true;
        Dateedit1->setDate(Heute());
        m_laedt = false;
        Zeitraumanzeigen(Heute());
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void TTagesuebersicht::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Sets the add button for the first display; until then it has been updated only if a filter
    // handler happened to run.
    Hinzufuegenfreigeben();
}

void TTagesuebersicht::Hinzufuegenfreigeben()
{
    // The same conditions that Fuehrunganlegen checks again: the write right and a chosen topic in
    // an enabled box.
    HinzufuegenButton->setEnabled(Schreibrecht(Modul::Fuehrungen) && Themabox->isEnabled()
                                  && Themabox->currentData().toInt() > 0);
}

// ---- loading and layout -------------------------------------------------------------------------------

void TTagesuebersicht::Zeitraumanzeigen(const QDate &tag)
{
    // Loads the period around the day and then draws it. All reading goes into local lists that
    // replace the members only after the last query has succeeded, so a failure halfway cannot mix
    // two periods on the board.
    Sanduhr sanduhr;
    const Kalenderansicht a = kalenderansicht(tag);
    const QDate erster = Kalendererstertag(a);
    const QDate letzter = Kalenderletztertag(a);
    try {
        // Each list starts as a copy of the present one, so a layer that is switched off keeps its
        // former rows. They are not drawn, and ticking the layer reloads it. The absences start
        // empty instead.
        QList<Kalenderfuehrung> neueFuehrungen = fuehrungen;
        QList<Kalenderraumbelegung> neueRaeume = raumbelegungen;
        QList<Kalenderaktivitaet> neueAktivitaeten = aktivitaeten;
        QList<QList<Abwesenderguide>> abwesend;
        if (Fuehrungenanz->isChecked())
            neueFuehrungen = Kalenderfuehrungenlesen(*datenbank, *m_fuehrungsabfrage, erster, letzter, filter());
        if (raumbelegungenanz->isChecked())
            neueRaeume = Kalenderraumbelegungenlesen(*datenbank, *m_raumabfrage, erster, letzter,
                                                     Herkunftchecklisthelper->getsqlstring());
        if (aktivitaetenanz->isChecked())
            neueAktivitaeten = Kalenderaktivitaetenlesen(datenbank->Connection, erster, letzter);
        if (Guideanz->isChecked())
            abwesend = Abwesendeguidelesen(datenbank->Connection, erster, letzter);
        fuehrungen = std::move(neueFuehrungen);
        raumbelegungen = std::move(neueRaeume);
        aktivitaeten = std::move(neueAktivitaeten);
        // Once true it stays true. Kalenderaufbauen and drucken ask for it besides the check box
        // before they use the activities.
        aktivitaetengeladen = aktivitaetengeladen || aktivitaetenanz->isChecked();
        m_abwesend = std::move(abwesend);
        // Stored together with the lists, because positions, headings, print title and new tours
        // are worked out from the view these rows were read for.
        m_ansicht = a;
    } catch (const Datenbankfehler &fehler) {
        // the board keeps what it showed
        Meldungen::fehler(QStringLiteral("Der Kalender konnte nicht geladen werden.\n") + fehler.text());
        // Leaves before drawing and before the caption, so both still belong to the former period.
        return;
    }
    Kalenderaufbauen();
    Label1->setText(Tagesbeschriftung(tag));
}

// Draws from the loaded lists and m_ansicht only and reads no records, so it must run after
// Zeitraumanzeigen has filled them. The entries are replaced completely each time, between
// beginUpdate and endUpdate.
void TTagesuebersicht::Kalenderaufbauen()
{
    const Kalenderansicht &a = m_ansicht;
    const Anzeigebereich bereich = Anzeigebereichberechnen(Planerstundeneinstellung());
    Plan->beginUpdate();
    Plan->setAnzeigebereich(bereich.anfang, bereich.ende);
    Plan->setPositionen(Positionsanzahl(a.ansicht, a.datum));
    // screen() can be null, and so can the primary screen; the width then falls back to 1280.
    const QScreen *bildschirm = screen() ? screen() : QGuiApplication::primaryScreen();
    // The computed width is a proposal. It is raised to at least 40 and to the width of a sample
    // date plus 8: if the text takes 38, the minimum is 46, and a proposal of 30 becomes 46 while
    // 120 stays.
    const int breite = Positionsbreite(a.ansicht, a.datum, bildschirm ? bildschirm->geometry().width() : 1280);
    // never narrower than a day's date: a month scrolls sideways rather than cut its headings
    Plan->setPositionsbreite(qMax(qMax(40, Plan->fontMetrics().horizontalAdvance(QStringLiteral("00.00.")) + 8), breite));
    // The list has one heading before those of the positions, so index p belongs to position p -
    // 1; the month loop starts at 1 and leaves the first heading alone.
    QStringList titel = Positionstitel(a.ansicht, a.datum, true);
    // a month's days are narrow: their captions leave out the year, which the date field shows
    if (a.ansicht == Planeransicht::Monat)
        for (int p = 1; p < titel.size(); ++p)
            titel[p] = Datumzeittext(QDateTime(Positionsdatum(a.ansicht, a.datum, p - 1), QTime(0, 0)),
                                     QStringLiteral("ddd, dd.mm."));
    Plan->setUeberschriften(titel);
    Plan->leeren();
    // Counts records, not drawn entries: a booking that yields three entries on the planner adds
    // 1. Only visible layers are counted.
    int anzahl = 0;
    if (raumbelegungenanz->isChecked()) {
        for (const Kalenderraumbelegung &r : std::as_const(raumbelegungen))
            for (const Planereintrag &e : Kalenderraumeintraege(r, a))
                Plan->hinzufuegen(e);
        anzahl += int(raumbelegungen.size());
    }
    if (Fuehrungenanz->isChecked()) {
        for (const Kalenderfuehrung &f : std::as_const(fuehrungen))
            Plan->hinzufuegen(Kalenderfuehrungseintrag(f, a));
        anzahl += int(fuehrungen.size());
    }
    if (aktivitaetenanz->isChecked() && aktivitaetengeladen) {
        for (const Kalenderaktivitaet &akt : std::as_const(aktivitaeten))
            for (const Planereintrag &e : Kalenderaktivitaetseintraege(akt, a))
                Plan->hinzufuegen(e);
        anzahl += int(aktivitaeten.size());
    }
    // The outer index of m_abwesend is the position on the planner, the inner list holds the
    // guides absent there. These entries go into the head and are not part of the count.
    QList<Planereintrag> kopf;
    if (Guideanz->isChecked())
        for (int p = 0; p < m_abwesend.size(); ++p)
            for (const Abwesenderguide &g : m_abwesend.at(p))
                kopf.append(Kalenderabwesenheitseintrag(g.guide, g.kurzname, g.farbe, p, a.farbverlauf));
    Plan->setKopfeintraege(kopf);
    Plan->endUpdate();
    Panel3->setText(QString::number(anzahl));
    // the selection stays on its record while it is shown
    const QString gewaehlt = selitemtyp.toUpper() + QString::number(selitem);
    if (selitem >= 0 && Plan->eintrag(gewaehlt))
        Plan->setGewaehlt(gewaehlt);
}

void TTagesuebersicht::Timer1Timer()
{
    // Runs every second inside the event loop, which an exception must not leave; a message here
    // would come back with each tick.
    try {
        Panel1->setText(Statusuhrtext(Jetzt()));
    } catch (...) {
        // the clock is not worth a message
    }
}

// ---- selection -------------------------------------------------------------------------------------------

void TTagesuebersicht::eintragGewaehlt(const QString &schluessel)
{
    // The counterpart of the key built in Kalenderaufbauen. A negative number means that the key
    // names no record, and the former selection stays.
    const Kalenderauswahl w = Kalenderschluessel(schluessel);
    if (w.nummer < 0)
        return;
    selitem = w.nummer;
    selitemtyp = w.typ;
    // Deleting needs the write right of the module the record belongs to, so any other type leaves
    // the button off. Accepting and declining are enabled for every type when the user is a guide;
    // Interesse itself ignores all but tours.
    LoeschenButton->setEnabled((selitemtyp == u"F" && Schreibrecht(Modul::Fuehrungen))
                               || (selitemtyp == u"R" && Schreibrecht(Modul::Raeume)));
    AnnehmenButton->setEnabled(Globalkonfig.benutzerguidezaehler > 0);
    AblehnenButton->setEnabled(Globalkonfig.benutzerguidezaehler > 0);
}

void TTagesuebersicht::auswahlAufheben()
{
    // -1 is what the commands test for "nothing selected"; the type is set back to "F" along with
    // it.
    selitem = -1;
    selitemtyp = QStringLiteral("F");
    for (QToolButton *k : {LoeschenButton, AnnehmenButton, AblehnenButton})
        k->setEnabled(false);
}

// ---- commands ----------------------------------------------------------------------------------------------

void TTagesuebersicht::Fuehrunganlegen(int position, int vonAbsolut, int bisAbsolut)
{
    // The checks run from the general to the particular, so the user sees the first obstacle: the
    // right, then whether topics exist, then whether one is chosen.
    if (!Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    // The box holds the empty entry in any case, so a count of 1 means that there are no topics.
    if (Themabox->count() <= 1) {
        Meldungen::info(QStringLiteral("Bitte erst die Themen im Konfigurationsdialog eingeben."));
        return;
    }
    const int thema = themennr();
    if (thema <= 0) {
        Meldungen::info(QStringLiteral("Bitte wählen Sie zuerst ein Thema aus."));
        return;
    }
    // The position is limited to the existing columns, so with 7 positions a 9 becomes 6. The
    // start and end cells are turned into times for the displayed view, together with the duration
    // settings of the topics.
    const Terminspanne t =
        Kalendertermin(m_ansicht, qBound(0, position, Plan->positionen() - 1), vonAbsolut, bisAbsolut, Themenzeitminuten());
    const Fuehrungsfensterergebnis ergebnis = Fuehrungsfensteroeffnen(Fuehrungsvorgaben{t.von, t.bis, thema, {}}, this);
    // Reloads only if something can have changed: data edited, the tour deleted, or a record with
    // a key left behind by a window that was not cancelled.
    if (ergebnis.Datengeaendert || ergebnis.geloescht || (ergebnis.zaehler > 0 && !ergebnis.abbruch))
        Zeitraumanzeigen(Dateedit1->date());
}

void TTagesuebersicht::oeffnen(const QString &schluessel)
{
    const Kalenderauswahl w = Kalenderschluessel(schluessel);
    // Entries of type "A" and keys without a number have no window, and the selection is not
    // touched for them.
    if (w.nummer < 0 || w.typ == u"A")
        return;
    // Set before the window opens, so that the redraw afterwards marks the same record again.
    selitem = w.nummer;
    selitemtyp = w.typ;
    if (w.typ == u"R") {
        Raumbelegungsfensteroeffnen(w.nummer, this);
        // No result of the room window is evaluated, so the period is read again each time.
        Zeitraumanzeigen(Dateedit1->date());
        return;
    }
    if (w.typ != u"F")
        return;
    const Fuehrungsfensterergebnis ergebnis = Fuehrungsfensteroeffnen(w.nummer, this);
    // A cancelled window can ask for its empty offer to be removed. The deletion is done here
    // after the window has closed, and it forces a reload even if no data was reported as changed.
    if (ergebnis.abbruch && ergebnis.leeresangebotloeschen)
        Fuehrungloeschen(w.nummer);
    if (ergebnis.Datengeaendert || (ergebnis.abbruch && ergebnis.leeresangebotloeschen))
        Zeitraumanzeigen(Dateedit1->date());
}

void TTagesuebersicht::loeschen()
{
    if (selitem < 0)
        return;
    // Case is ignored in line with Kalenderaufbauen, which puts the type into upper case for the
    // key; "f" and "F" mean the same layer.
    if (selitemtyp.compare(QStringLiteral("F"), Qt::CaseInsensitive) == 0) {
        if (!Schreibrecht(Modul::Fuehrungen))
            return;
        if (Meldungen::frage(QStringLiteral("Soll dieses Angebot wirklich gelöscht werden?")))
            Fuehrungloeschen(selitem);
    } else if (selitemtyp.compare(QStringLiteral("R"), Qt::CaseInsensitive) == 0) {
        // The question is handed over to be asked there, whereas for a tour it is asked here
        // before the call.
        Raumbelegungloeschen(selitem, QStringLiteral("Soll diese Raumbuchung wirklich gelöscht werden?"), false);
    } else {
        return;
    }
    Zeitraumanzeigen(Dateedit1->date());
}

void TTagesuebersicht::Interesse(bool entfernen)
{
    // The buttons are also enabled for bookings and other entries, so the type has to be checked
    // here.
    if (selitem < 0 || selitemtyp.compare(QStringLiteral("F"), Qt::CaseInsensitive) != 0)
        return;
    // Works on the pair of selected tour and the logged-in user's own guide key.
    Interesseumschalten(selitem, Globalkonfig.benutzerguidezaehler, entfernen);
    Zeitraumanzeigen(Dateedit1->date());
}

void TTagesuebersicht::drucken(bool vorschau)
{
    // Prints what is loaded, without a new query. Layers that are switched off are passed as empty
    // lists, by the same conditions as in Kalenderaufbauen, so paper and screen show the same
    // records.
    const QList<Druckzeile> zeilen =
        Kalenderdruckzeilen(Fuehrungenanz->isChecked() ? fuehrungen : QList<Kalenderfuehrung>{},
                            raumbelegungenanz->isChecked() ? raumbelegungen : QList<Kalenderraumbelegung>{},
                            aktivitaetenanz->isChecked() && aktivitaetengeladen ? aktivitaeten
                                                                                 : QList<Kalenderaktivitaet>{});
    Tdruckformulare formulare(this);
    formulare.printTagesliste(vorschau, Kalenderdrucktitel(m_ansicht), zeilen);
}

void TTagesuebersicht::Gruppenlisteanzeigen()
{
    // The callback reads the date field when it is called, not now, so it reloads the day that is
    // set at that moment. It uses this window, which has to exist as long as the group list can
    // call it.
    Gruppenlistezeigen(this, [this] { Zeitraumanzeigen(Dateedit1->date()); });
}

void TTagesuebersicht::ansichtLaden()
{
    QString sortierung;
    // Restoring can change many boxes at once, and each of them would reload the calendar. One
    // load follows at the end.
    m_laedt = true;
    Formularzustandladen(this, sortierung, kAnsicht);
    // These two are derived from check boxes. They are set explicitly because a box whose state
    // did not change emits no signal and runs no handler.
    Themabox->setEnabled(themaenabled->isChecked());
    Plan->setPassendzoomen(passendzoomen1->isChecked());
    m_laedt = false;
    Zeitraumanzeigen(Dateedit1->date());
}

void Kalenderoeffnen(bool tag, bool woche, bool monat, const QDateTime &datum, int thema, QWidget *statt)
{
    const Formatsicherung formate;
    // Declared outside the block so that the window outlives it, while the hourglass ends with the
    // block, before the modal window takes over.
    std::unique_ptr<TTagesuebersicht> fenster;
    {
        Sanduhr sanduhr;
        fenster = std::make_unique<TTagesuebersicht>();
        // Day wins over week and week over month: woche and monat together give the week, and none
        // of the three gives the day.
        fenster->setAnsicht(monat && !tag && !woche ? Planeransicht::Monat
                            : woche && !tag      ? Planeransicht::Woche
                                                 : Planeransicht::Tag);
        const QDate d = datum.isValid() ? datum.date() : Heute();
        // The topic has to be set before the period is shown, because loading reads the filter
        // from the box.
        fenster->setThema(thema);
        // Outside the class m_laedt is out of reach, so the date field's signals are blocked
        // instead. Otherwise setDate and the explicit call would both load.
        fenster->Dateedit1->blockSignals(true);
        fenster->Dateedit1->setDate(d);
        fenster->Dateedit1->blockSignals(false);
        fenster->Zeitraumanzeigen(d);
    }
    Meldungen::zeigeModalStatt(*fenster, statt);
}

void Kalenderbefehleverbinden(QToolButton *tag, QToolButton *woche, QToolButton *monat,
                              const std::function<void(const Kalenderaufruf &)> &umrahmen)
{
    const auto verbinden = [&umrahmen](QToolButton *knopf, bool t, bool w, bool m) {
        // umrahmen is copied into the inner function, because the click comes long after this
        // function has returned; the outer reference is used only during the three calls below.
        // With the button as context the connection ends when the button is destroyed.
        QObject::connect(knopf, &QToolButton::clicked, knopf, [umrahmen, t, w, m] {
            // The caller's wrapper receives the opening as a function and supplies the date, so it
            // decides what happens before and after the calendar.
            umrahmen([t, w, m](const QDateTime &datum) { Kalenderoeffnen(t, w, m, datum); });
        });
    };
    verbinden(tag, true, false, false);
    verbinden(woche, false, true, false);
    verbinden(monat, false, false, true);
}
