/*
 * Shows and edits the guides in one modal dialog: filter lists at the side, the guide grid or the
 * guide/topic matrix beside them, and the details of the current guide below. Two datasets run
 * side by side: the query sqlGuides feeds the grid, while the bound edits write to the current
 * record of the table Guides. listeBewegt() joins them: it saves the old record, moves the table
 * to the guide of the list's row and refills the details. A changed filter or sort goes through
 * guidesanzeigen(), which saves, queries again and returns to the guide shown before. gestartet
 * holds these reactions back while the window is built, and m_fuellt keeps ticks set by code from
 * being written as links.
 */
#include "resources/Guidelist.h"

#include "addresses/Adressroutinen.h"
#include "addresses/Telefonnummern.h"
#include "admin/Benutzerpflege.h"
#include "admin/Benutzerverwaltung.h"
#include "common/Datenbindung.h"
#include "common/DatumundZeittools.h"
#include "common/Farben.h"
#include "common/Feldbindung.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "common/formsave.h"
#include "controls/Fuehrungssuchen.h"
#include "controls/Ribbon.h"
#include "controls/TTMSBrixelGrid.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Listenmodell.h"
#include "data/Tools.h"
#include "output/Mail.h"
#include "resources/Guidepflege.h"
#include "resources/Guidepruefungen.h"
#include "resources/Guidezeiten.h"
#include "resources/Sprachflaggen.h"
#include "tours/Fuehrungsliste.h"
#include "tours/Fuehrungslistenregeln.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Saving, loading and resetting the view all use this key; if one of them used another, a stored
// view would no longer be found.
const QString kAnsicht = QStringLiteral("Guideliste");

// One column of the list: the field of sqlGuides and its heading. Headings are read as UTF-8
// because of "Straße", field names as Latin-1.
struct Listenspaltenangabe
{
    const char *feld;
    const char *titel;
};
// The order here is the order of the grid's columns. "farbe" has to stay first: column 0 is given
// the width 0 in aufbauen() and again in the constructor, so another field put there would vanish
// from view. schnellsuche() takes its field titles from here too.
const Listenspaltenangabe kSpalten[] = {
    {"farbe", "Farbe"},       {"anrede", "Anrede"},        {"name", "Name"},        {"vorname", "Vorname"},
    {"plz", "Plz."},          {"ort", "Ort"},              {"strasse", "Straße"},   {"telefon", "Telefonnr."},
    {"handy", "Handynr."},    {"email", "E-Mail"},         {"ausgeschieden", "ausg."}, {"bemerkungen", "Bemerkungen"}};

// The table whose current record is the guide in the details. Its position is separate from that
// of sqlGuides, so code that moves one has to bring the other along.
Tabelle *guides() { return datenbank->Guides; }

// Keys of the items of a check list filled from a statement (key, text).
QList<int> listeFuellen(QListWidget *liste, const QString &sql, bool klein = false)
{
    // The returned keys stand in the order of the items, so row i of the list belongs to key i;
    // detailsAktualisieren() and detaillisteGeklickt() depend on that. Setting flags and check
    // state on an item already in the list sends itemChanged, which is why the caller sets
    // m_fuellt around this call.
    liste->clear();
    QList<int> schluessel;
    QSqlQuery q = datenbank->Connection.ausfuehren(sql);
    while (q.next()) {
        const QString text = q.value(1).toString();
        auto *eintrag = new QListWidgetItem(klein ? text.toLower() : text, liste);
        eintrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(Qt::Unchecked);
        schluessel << q.value(0).toInt();
    }
    return schluessel;
}

// The keys of offers and origins are kept as texts, those of languages and topics as numbers; the
// users of the text lists turn them back with toInt().
QStringList alsTexte(const QList<int> &zahlen)
{
    QStringList texte;
    for (int z : zahlen)
        texte << QString::number(z);
    return texte;
}

} // namespace

// The order of the steps matters: the table is opened before edits are bound to it, the widgets
// exist before rights are set on them, and the three filter helpers exist before gestartet is set,
// since guidesanzeigen() uses them without a check.
TGuidelist::TGuidelist(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Guidelist"));
    setWindowTitle(QStringLiteral("Guidelist"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(1200, 800);
    // 1.
    gestartet = false;
    // startzaehler is the guide whose absences are loaded. -1 equals neither a key nor the 0 for
    // "no guide", so the first detailsAktualisieren() loads them in either case.
    startzaehler = -1;
    if (!datenbank->Guides2->active())
        datenbank->Guides2->open();
    if (!guides()->active())
        guides()->open();
    // Needed before aufbauen(), because detailbereich() binds its edits through it.
    m_bindung = new Datenbindung(this);
    aufbauen();
    // 2.
    detaillistenFuellen();
    // 3. and 4.
    rechteSetzen();
    // A value above 0 limits the window to this one guide: filters and list are hidden and only
    // the details remain. matrixZeigen() and detailsAktualisieren() test the same value, as they
    // would otherwise bring back the grid or enable buttons switched off here.
    if (Globalkonfig.benutzerguidezaehler > 0) {
        for (QToolButton *k : {suchenButton, anpassenButton, excelButton, angeboteButton, zeitenButton,
                               outlookButton, benutzerButton})
            k->setEnabled(false);
        Detailbereich->setTitle(QStringLiteral("Guide - Stammdaten"));
        Filterbox->hide();
        Grid->hide();
    }
    // 5.
    Herkunftchecklisthelper = std::make_unique<Tmschecklistbox>(
        HerkunftFilter, datenbank->Herkunft, datenbank->Herkunftzuordnung, QStringLiteral("herkunft"),
        QStringLiteral("benutzer"), QStringLiteral("herkunft"), true);
    // gestartet is still false here, so items that change in the filter lists while the helpers
    // are set up start no query.
    Angebotechecklisthelper = std::make_unique<Tmschecklistbox>(AngeboteFilter, datenbank->Angebote, nullptr,
                                                                QStringLiteral("name"), QString(),
                                                                QStringLiteral("name"), false);
    Themenchecklisthelper = std::make_unique<Tmschecklistbox>(
        ThemenFilter, datenbank->Themen, nullptr, QStringLiteral("fuehrungsplanungstitel"), QString(),
        QStringLiteral("fuehrungsplanungstitel"), false, QStringLiteral("themen"));
    Grid->setDifferentROWColor(Globalkonfig.Listendruckgrau);
    // 6. The view keeps the guide list's own sort; a saved one that is no column is left.
    const int anfang = guides()->isEmpty() ? 0 : guides()->value(QStringLiteral("zaehler")).toInt();
    QString gespeichert;
    // Remembers whether a stored view was found. If so, its column widths are left alone and the
    // fitting in step 7 is skipped.
    const bool ansicht = Formularzustandladen(this, gespeichert, kAnsicht);
    if (ansicht)
        Guidelistensortierunglesen(gespeichert, sortierung, aufsteigend);
    // Has to come before guidesanzeigen(), which returns at once while this is false.
    gestartet = true;
    // This may already move the table Guides to another record, if its guide is not in the list.
    // The start guide was therefore read into anfang beforehand.
    guidesanzeigen();
    if (Globalkonfig.benutzerguidezaehler > 0)
        guideZeigen(Globalkonfig.benutzerguidezaehler);
    else if (!guideZeigen(anfang))
        listeBewegt();
    // 7.
    if (!ansicht) {
        // Without a stored view each column gets the width of its content plus 5 pixels. The
        // fitting also widens the hidden column 0, so that one is set back to 0 at the end.
        Grid->resizeColumnsToContents();
        for (int i = 1; i < Grid->model()->columnCount(); ++i)
            Grid->setColumnWidth(i, Grid->columnWidth(i) + 5);
        Grid->setColumnWidth(0, 0);
    }
}

TGuidelist::~TGuidelist() = default;

// Builds ribbon, filters, grids, details and status bar, then connects them. The connections come
// last because they use widgets that detailbereich() creates, such as abwesenheitButton and
// Abwesenheitsgrid.
void TGuidelist::aufbauen()
{
    auto *layout = new QVBoxLayout(this);
    Ribbon = new QTabWidget(this);
    Ribbon->setObjectName(QStringLiteral("Ribbon"));
    Ribbon->setMaximumHeight(90);
    layout->addWidget(Ribbon);
    const auto knopf = [this](const QString &text, const char *name, const QString &hinweis = {}) {
        return Ribbonknopf(text, QString::fromLatin1(name), this, hinweis);
    };
    loeschenButton = knopf(QStringLiteral("&löschen"), "loeschenButton", QStringLiteral("Den gewählten Guide löschen."));
    hinzufuegenButton = knopf(QStringLiteral("&hinzufügen"), "hinzufuegenButton", QStringLiteral("Neuen Guide anlegen."));
    suchenButton = knopf(QStringLiteral("suchen"), "suchenButton");
    zeitenButton = knopf(QStringLiteral("Zeiten"), "zeitenButton", QStringLiteral("Abwesenheiten des Guides"));
    benutzerButton = knopf(QStringLiteral("als Benutzer anlegen"), "benutzerButton");
    outlookButton = knopf(QStringLiteral("Outlook"), "outlookButton");
    excelButton = knopf(QStringLiteral("Excel"), "excelButton");
    angeboteButton = knopf(QStringLiteral("Angebote"), "angeboteButton", QStringLiteral("Die Angebote des Guides"));
    matrixButton = knopf(QStringLiteral("Guide / Angebote"), "matrixButton");
    listeButton = knopf(QStringLiteral("Guides"), "listeButton");
    druckenButton = knopf(QStringLiteral("&Drucken"), "druckenButton");
    seitenansichtButton = knopf(QStringLiteral("&Seitenansicht"), "seitenansichtButton");
    speichernButton = knopf(QStringLiteral("speichern"), "speichernButton");
    ladenButton = knopf(QStringLiteral("laden"), "ladenButton");
    zuruecksetzenButton = knopf(QStringLiteral("zurücksetzen"), "zuruecksetzenButton");
    anpassenButton = knopf(QStringLiteral("anpassen"), "anpassenButton");
    aktualisierenButton = knopf(QStringLiteral("aktualisieren"), "aktualisierenButton");
    Ribbon->addTab(Ribbonseite({loeschenButton, hinzufuegenButton, suchenButton, zeitenButton, benutzerButton,
                                outlookButton, excelButton, angeboteButton, matrixButton, listeButton}),
                   QStringLiteral("Start"));
    Ribbon->addTab(Ribbonseite({druckenButton, seitenansichtButton}), QStringLiteral("Drucken"));
    Ribbon->addTab(Ribbonseite({speichernButton, ladenButton, zuruecksetzenButton, anpassenButton,
                                aktualisierenButton}),
                   QStringLiteral("Ansicht"));
    const Ribbonecken ecken = Ribboneckenaufbauen(Ribbon, this, QStringLiteral("guides"));
    connect(ecken.schliessen, &QToolButton::clicked, this, &QDialog::reject);

    auto *mitte = new QHBoxLayout;
    layout->addLayout(mitte, 1);
    mitte->addWidget(filterbereich());
    auto *rechts = new QVBoxLayout;
    mitte->addLayout(rechts, 1);
    Grid = new TTMSDBBrixelGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid shows the query, not the table Guides; a move in it reaches the details through the
    // signal bewegt, connected at the end of this method.
    Grid->setDatenmenge(datenbank->sqlGuides);
    QList<Listenmodell::Listenspalte> spalten;
    for (const Listenspaltenangabe &s : kSpalten)
        spalten.append({QString::fromLatin1(s.feld), QString::fromUtf8(s.titel)});
    Grid->setSpalten(spalten);
    Grid->setColumnWidth(0, 0);
    Grid->setRowFirstColor(Qt::white);
    Grid->setRowSecondColor(QColor(QRgb(0xDDDDDD)));
    Grid->modell()->setFormatierer(QStringLiteral("ausgeschieden"),
                                   [](const QVariant &w) { return w.toBool() ? QStringLiteral("X") : QString(); });
    // The "Name" cell in the guide's colour, unless the grey list print covers it.
    Grid->modell()->setZellenfarbe([](const Listenmodell &m, int zeile, int spalte) {
        // compare() gives 0 for equal names, so this leaves without a colour for all columns but
        // "name".
        if (Globalkonfig.Listendruckgrau || m.feldname(spalte).compare(QStringLiteral("name"), Qt::CaseInsensitive))
            return QColor();
        // An empty field reads as 0 and gives no colour, just like a stored 0. White is left out
        // as well, so that such a cell keeps the row's own background.
        const TColor farbe = TColor(m.wert(zeile, QStringLiteral("farbe")).toLongLong());
        return farbe > 0 && farbe != clWhite ? TColorzuQColor(farbe) : QColor();
    });
    rechts->addWidget(Grid, 1);
    // The matrix takes the place of Grid and Detailrolle; matrixZeigen() swaps them. It starts
    // hidden and is filled only when it is shown.
    Grid2 = new TTMSBrixelGrid(this);
    Grid2->setObjectName(QStringLiteral("Grid2"));
    Grid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid2->setRowFirstColor(Qt::white);
    Grid2->setRowSecondColor(QColor(QRgb(0xF0F0F0)));
    Grid2->setDifferentROWColor(true);
    Grid2->Spaltenbaender = true;
    Grid2->hide();
    rechts->addWidget(Grid2, 1);
    Detailrolle = new QScrollArea(this);
    Detailrolle->setObjectName(QStringLiteral("Detailrolle"));
    Detailrolle->setFrameShape(QFrame::NoFrame);
    Detailrolle->setWidgetResizable(true);
    Detailrolle->setWidget(detailbereich());
    rechts->addWidget(Detailrolle, 1);

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    // Panel 0 holds the clock, panel 1 the position in the list and panel 3 who created the guide
    // and when it was changed. Panel 3 has no minimum width and takes the space that is left.
    for (int i = 0; i < 4; ++i) {
        Statusfelder[i] = new QLabel(status);
        Statusfelder[i]->setObjectName(QStringLiteral("Panel") + QString::number(i));
        Statusfelder[i]->setMinimumWidth(i == 3 ? 0 : 120);
        status->addWidget(Statusfelder[i], i == 3 ? 1 : 0);
    }
    layout->addWidget(status);
    m_uhr = new QTimer(this);
    m_uhr->setObjectName(QStringLiteral("Timer1"));
    m_uhr->setInterval(1000);
    connect(m_uhr, &QTimer::timeout, this, [this] { Statusfelder[0]->setText(Statusuhrtext(Jetzt())); });
    // Set once by hand, since the timer first fires after a second and the panel would be empty
    // until then.
    Statusfelder[0]->setText(Statusuhrtext(Jetzt()));
    m_uhr->start();

    connect(hinzufuegenButton, &QToolButton::clicked, this, &TGuidelist::hinzufuegen);
    connect(loeschenButton, &QToolButton::clicked, this, &TGuidelist::loeschen);
    connect(benutzerButton, &QToolButton::clicked, this, &TGuidelist::alsBenutzeranlegen);
    connect(angeboteButton, &QToolButton::clicked, this, &TGuidelist::angeboteZeigen);
    connect(suchenButton, &QToolButton::clicked, this, &TGuidelist::schnellsuche);
    connect(matrixButton, &QToolButton::clicked, this, [this] { matrixZeigen(true); });
    connect(listeButton, &QToolButton::clicked, this, [this] { matrixZeigen(false); });
    connect(outlookButton, &QToolButton::clicked, this, &TGuidelist::outlookExport);
    connect(excelButton, &QToolButton::clicked, this, [this] { Grid->savetoXLSWITHDialog(); });
    connect(druckenButton, &QToolButton::clicked, this, [this] { ausgeben(false); });
    connect(seitenansichtButton, &QToolButton::clicked, this, [this] { ausgeben(true); });
    // The sort is stored as one text together with the window's state; the constructor and
    // ansichtLaden() read it back with Guidelistensortierunglesen(). The four names passed are
    // object names given in detailbereich(), so renaming a list there means changing it here.
    connect(speichernButton, &QToolButton::clicked, this, [this] {
        Formularzustandspeichern(this, Guidelistensortierung(sortierung, aufsteigend), kAnsicht, false,
                                 {QStringLiteral("SprachenListBox"), QStringLiteral("AngeboteListBox"),
                                  QStringLiteral("HerkunftListBox"), QStringLiteral("themenlistbox")});
    });
    connect(ladenButton, &QToolButton::clicked, this, &TGuidelist::ansichtLaden);
    connect(zuruecksetzenButton, &QToolButton::clicked, this, [this] { Formularzustandloeschen(this, kAnsicht); });
    connect(anpassenButton, &QToolButton::clicked, this, [this] { Grid->Spaltenwahl(this); });
    connect(aktualisierenButton, &QToolButton::clicked, this, &TGuidelist::guidesanzeigen);
    // The guide's absences and availability ranges; the absence grid then shows what was written.
    const auto zeitenOeffnen = [this](bool abwesenheiten) {
        // Pending edits are saved before the times dialog opens; if that fails, or there is no
        // guide, the dialog stays shut.
        const int guide = aktuellerGuide();
        if (guide <= 0 || !guideSpeichern())
            return;
        abwesenheiten ? Guideabwesenheitenoeffnen(this, guide) : Guideverfuegbarkeitoeffnen(this, guide);
        // The guide is the same as before the dialog, and detailsAktualisieren() loads absences
        // only for a guide other than startzaehler. Without this reset the grid would keep the old
        // rows.
        startzaehler = -1;
        detailsAktualisieren();
    };
    for (QToolButton *k : {zeitenButton, abwesenheitButton})
        connect(k, &QToolButton::clicked, this, [zeitenOeffnen] { zeitenOeffnen(true); });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [zeitenOeffnen] { zeitenOeffnen(true); });
    connect(Abwesenheitsgrid, &QAbstractItemView::doubleClicked, this, [zeitenOeffnen] { zeitenOeffnen(true); });
    connect(anwesenheitButton, &QToolButton::clicked, this, [zeitenOeffnen] { zeitenOeffnen(false); });
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TGuidelist::kopfGeklickt);
    // Moves within the list arrive here, whether they come from the grid, the quick search or
    // guideZeigen(). listeBewegt() ignores them until gestartet is set.
    connect(datenbank->sqlGuides, &Datenmenge::bewegt, this, &TGuidelist::listeBewegt);
}

QWidget *TGuidelist::filterbereich()
{
    auto *box = Filterbox = new QGroupBox(QStringLiteral("Filter"), this);
    box->setObjectName(QStringLiteral("Filterbox"));
    box->setMaximumWidth(260);
    auto *l = new QVBoxLayout(box);
    const auto liste = [&](const QString &titel, const char *name) {
        l->addWidget(new QLabel(titel, box));
        auto *w = new QListWidget(box);
        w->setObjectName(QString::fromLatin1(name));
        l->addWidget(w, 1);
        // Each tick changed by the user runs the list query again. The test of gestartet keeps the
        // filling of the lists during construction from doing so.
        connect(w, &QListWidget::itemChanged, this, [this] {
            if (gestartet)
                guidesanzeigen();
        });
        return w;
    };
    HerkunftFilter = liste(QStringLiteral("Herkunft / Standorte / Zweigstellen"), "HerkunftFilter");
    AngeboteFilter = liste(QStringLiteral("Angebote"), "AngeboteFilter");
    ThemenFilter = liste(QStringLiteral("Themen"), "ThemenFilter");
    nurtaetigBox = new QCheckBox(QStringLiteral("nur tätige Guides anzeigen"), box);
    nurtaetigBox->setObjectName(QStringLiteral("nurtaetigBox"));
    ausgeschiedenBox = new QCheckBox(QStringLiteral("auch ausgeschiedene Guides anzeigen"), box);
    ausgeschiedenBox->setObjectName(QStringLiteral("ausgeschiedenBox"));
    for (QCheckBox *b : {nurtaetigBox, ausgeschiedenBox}) {
        l->addWidget(b);
        // clicked comes only from the user, not from setChecked(), so a box set by code starts no
        // query of its own.
        connect(b, &QCheckBox::clicked, this, &TGuidelist::guidesanzeigen);
    }
    // The limit of 260 gives way to longer captions: a minimum width of 300 raises it to 300, one
    // of 200 leaves it at 260.
    box->setMaximumWidth(qMax(260, box->minimumSizeHint().width()));   // its captions whole
    return box;
}

// Builds the details of the current guide. Edits bound through m_bindung follow the record of the
// table Guides by themselves; NummerEdit, StundensatzEdit, the colour panel and the check lists
// are not bound, so detailsAktualisieren() has to fill them.
QWidget *TGuidelist::detailbereich()
{
    Detailbereich = new QGroupBox(QStringLiteral("gewählter Guide"), this);
    Detailbereich->setObjectName(QStringLiteral("Detailbereich"));
    auto *l = new QHBoxLayout(Detailbereich);
    Stammdatenbox = new QGroupBox(QStringLiteral("Guidestammdaten"), Detailbereich);
    Stammdatenbox->setObjectName(QStringLiteral("Stammdatenbox"));
    auto *form = new QFormLayout(Stammdatenbox);
    const auto edit = [this](const char *name, const char *feld) {
        auto *e = new QLineEdit(Stammdatenbox);
        e->setObjectName(QString::fromLatin1(name));
        // Without a field name the edit stays unbound, as for NummerEdit.
        if (feld)
            m_bindung->binden(e, guides(), QString::fromLatin1(feld));
        return e;
    };
    const auto knopf = [](const QString &text, const char *name, QWidget *eltern) {
        auto *k = new QToolButton(eltern);
        k->setText(text);
        k->setObjectName(QString::fromLatin1(name));
        return k;
    };
    AnredeBox = new QComboBox(Stammdatenbox);
    AnredeBox->setObjectName(QStringLiteral("AnredeBox"));
    AnredeBox->setEditable(true);
    AnredeBox->addItems({QStringLiteral("Herr"), QStringLiteral("Frau"), QStringLiteral("Firma"), QStringLiteral("Mrs."),
                         QStringLiteral("Mr."), QStringLiteral("Ms.")});
    m_bindung->binden(AnredeBox, guides(), QStringLiteral("anrede"));
    TitelEdit = edit("TitelEdit", "titel");
    auto *anrede = new QHBoxLayout;
    anrede->addWidget(AnredeBox);
    anrede->addWidget(TitelEdit);
    form->addRow(QStringLiteral("Anrede, Titel:"), anrede);
    // One row of the form. The pointer to member says which edit of the dialog receives the new
    // widget, so a further plain text field needs only a further entry in zeilen.
    struct Feldzeile
    {
        QLineEdit *TGuidelist::*edit;
        const char *name, *feld, *beschriftung;
    };
    const Feldzeile zeilen[] = {{&TGuidelist::NameEdit, "NameEdit", "name", "Nachname:"},
                                {&TGuidelist::VornameEdit, "VornameEdit", "vorname", "Vorname:"},
                                {&TGuidelist::StrasseEdit, "StrasseEdit", "strasse", "Straße:"},
                                {&TGuidelist::PlzEdit, "PlzEdit", "plz", "Plz:"},
                                {&TGuidelist::OrtEdit, "OrtEdit", "ort", "Ort:"},
                                {&TGuidelist::TelefonEdit, "TelefonEdit", "telefon", "Telefonnummer:"},
                                {&TGuidelist::FaxEdit, "FaxEdit", "telefax", "Faxnr.:"},
                                {&TGuidelist::HandyEdit, "HandyEdit", "handy", "Handy:"}};
    for (const Feldzeile &z : zeilen) {
        this->*z.edit = edit(z.name, z.feld);
        form->addRow(QString::fromUtf8(z.beschriftung), this->*z.edit);
    }
    // An edit with its command beside it.
    const auto mitKnopf = [&](QLineEdit *e, QToolButton *k, const QString &beschriftung) {
        auto *zeile = new QHBoxLayout;
        zeile->addWidget(e, 1);
        zeile->addWidget(k);
        form->addRow(beschriftung, zeile);
    };
    EmailEdit = edit("EmailEdit", "email");
    mailButton = knopf(QStringLiteral("E-Mail schreiben"), "mailButton", Stammdatenbox);
    mitKnopf(EmailEdit, mailButton, QStringLiteral("Emailadresse:"));
    HomepageEdit = edit("HomepageEdit", "homepage");
    homepageButton = knopf(QStringLiteral("Homepage öffnen"), "homepageButton", Stammdatenbox);
    mitKnopf(HomepageEdit, homepageButton, QStringLiteral("Homepage:"));
    BemerkungenEdit = new QPlainTextEdit(Stammdatenbox);
    BemerkungenEdit->setObjectName(QStringLiteral("BemerkungenEdit"));
    BemerkungenEdit->setMaximumHeight(60);
    m_bindung->binden(BemerkungenEdit, guides(), QStringLiteral("bemerkungen"));
    form->addRow(QStringLiteral("Bemerkungen:"), BemerkungenEdit);
    NummerEdit = edit("NummerEdit", nullptr);
    // The number is the key of the record: it is shown but never typed, whatever rights the user
    // has.
    Nurlesensetzen(NummerEdit, true);
    form->addRow(QStringLiteral("interne Nr.:"), NummerEdit);
    auto *farbbox = new QGroupBox(QStringLiteral("Farbe"), Stammdatenbox);
    auto *fl = new QHBoxLayout(farbbox);
    farbeButton = knopf(QStringLiteral("Farbe wählen"), "farbeButton", farbbox);
    Farbpanel = new QFrame(farbbox);
    Farbpanel->setObjectName(QStringLiteral("Farbpanel"));
    Farbpanel->setMinimumSize(40, 20);
    // Without this a frame does not paint the Window colour of its palette, and farbeZeigen()
    // would have no visible effect.
    Farbpanel->setAutoFillBackground(true);
    fl->addWidget(farbeButton);
    fl->addWidget(Farbpanel, 1);
    form->addRow(farbbox);
    l->addWidget(Stammdatenbox, 2);

    const auto pruefliste = [this](const char *name, QWidget *eltern) {
        auto *w = new QListWidget(eltern);
        w->setObjectName(QString::fromLatin1(name));
        // The list is captured along with the item because one slot serves all four lists and
        // tells the kind of link from the pointer.
        connect(w, &QListWidget::itemChanged, this, [this, w](QListWidgetItem *e) { detaillisteGeklickt(w, e); });
        return w;
    };
    auto *themen = new QVBoxLayout;
    themen->addWidget(new QLabel(QStringLiteral("verfügbare Themen"), Detailbereich));
    themenlistbox = pruefliste("themenlistbox", Detailbereich);
    themen->addWidget(themenlistbox, 1);
    l->addLayout(themen, 1);
    auto *zuordnung = new QVBoxLayout;
    zuordnung->addWidget(new QLabel(QStringLiteral("Herkunft / Standorte / Zweigstellen"), Detailbereich));
    HerkunftListBox = pruefliste("HerkunftListBox", Detailbereich);
    zuordnung->addWidget(HerkunftListBox, 1);
    zuordnung->addWidget(new QLabel(QStringLiteral("Angebote"), Detailbereich));
    AngeboteListBox = pruefliste("AngeboteListBox", Detailbereich);
    zuordnung->addWidget(AngeboteListBox, 1);
    l->addLayout(zuordnung, 1);

    Seiten = new QTabWidget(Detailbereich);
    Seiten->setObjectName(QStringLiteral("Seiten"));
    auto *anwesenheit = new QWidget(Seiten);
    auto *al = new QVBoxLayout(anwesenheit);
    auto *anwesend = new QGroupBox(QStringLiteral("anwesend"), anwesenheit);
    auto *tage = new QGridLayout(anwesend);
    // The two arrays run in parallel, and the field name also forms the object name: index 2 gives
    // the field "mi", the name "Wochentag_mi" and the caption "Mi:".
    const char *tagfelder[] = {"mo", "di", "mi", "do", "fr", "sa", "so"};
    const char *tagtexte[] = {"Mo:", "Di:", "Mi:", "Do:", "Fr:", "Sa:", "So:"};
    for (int i = 0; i < 7; ++i) {
        Wochentage[i] = new QCheckBox(QString::fromLatin1(tagtexte[i]), anwesend);
        Wochentage[i]->setObjectName(QStringLiteral("Wochentag_") + QString::fromLatin1(tagfelder[i]));
        m_bindung->binden(Wochentage[i], guides(), QString::fromLatin1(tagfelder[i]));
        tage->addWidget(Wochentage[i], 0, i);
    }
    anwesenheitButton = knopf(QStringLiteral("detaillierte Anwesenheitsplanung"), "anwesenheitButton", anwesend);
    tage->addWidget(anwesenheitButton, 1, 0, 1, 7);
    al->addWidget(anwesend);
    ausgeschiedenCheck = new QCheckBox(QStringLiteral("ausgeschieden:"), anwesenheit);
    ausgeschiedenCheck->setObjectName(QStringLiteral("ausgeschiedenCheck"));
    m_bindung->binden(ausgeschiedenCheck, guides(), QStringLiteral("ausgeschieden"));
    nichtanwesendCheck = new QCheckBox(QStringLiteral("z. Z. nicht tätig:"), anwesenheit);
    nichtanwesendCheck->setObjectName(QStringLiteral("nichtanwesendCheck"));
    m_bindung->binden(nichtanwesendCheck, guides(), QStringLiteral("nichtanwesend"));
    al->addWidget(ausgeschiedenCheck);
    al->addWidget(nichtanwesendCheck);
    auto *abwesend = new QGroupBox(QStringLiteral("ABWESEND"), anwesenheit);
    auto *abl = new QVBoxLayout(abwesend);
    Abwesenheitsgrid = new TTMSDBBrixelGrid(abwesend);
    Abwesenheitsgrid->setObjectName(QStringLiteral("Abwesenheitsgrid"));
    Abwesenheitsgrid->setDatenmenge(datenbank->Guidezeiten->geoeffnet());
    Abwesenheitsspalteneinrichten(Abwesenheitsgrid);
    Abwesenheitsgrid->verticalHeader()->hide();
    abl->addWidget(Abwesenheitsgrid);
    abwesenheitButton = knopf(QStringLiteral("detaillierte Guide-Abwesend-Planung"), "abwesenheitButton", abwesend);
    abl->addWidget(abwesenheitButton);
    al->addWidget(abwesend, 1);
    Seiten->addTab(anwesenheit, QStringLiteral("Anwesenheiten und Abwesenheiten"));
    SprachenListBox = pruefliste("SprachenListBox", Seiten);
    SprachenListBox->setFlow(QListView::TopToBottom);
    // With the flow from top to bottom, wrapping continues the languages in a further column
    // instead of scrolling down.
    SprachenListBox->setWrapping(true);
    SprachenListBox->setIconSize(QSize(16, 11));
    Seiten->addTab(SprachenListBox, QStringLiteral("Sprachen"));
    auto *bank = new QWidget(Seiten);
    auto *bl = new QFormLayout(bank);
    // Not bound, because the rate is shown as a German amount with two decimals.
    // detailsAktualisieren() writes it into the edit, stundensatzVerlassen() reads it back and
    // stores it.
    StundensatzEdit = new QLineEdit(bank);
    StundensatzEdit->setObjectName(QStringLiteral("StundensatzEdit"));
    IbanEdit = new QLineEdit(bank);
    IbanEdit->setObjectName(QStringLiteral("IbanEdit"));
    m_bindung->binden(IbanEdit, guides(), QStringLiteral("iban"));
    BicEdit = new QLineEdit(bank);
    BicEdit->setObjectName(QStringLiteral("BicEdit"));
    m_bindung->binden(BicEdit, guides(), QStringLiteral("bic"));
    BankEdit = new QLineEdit(bank);
    BankEdit->setObjectName(QStringLiteral("BankEdit"));
    m_bindung->binden(BankEdit, guides(), QStringLiteral("bank"));
    bl->addRow(QStringLiteral("Stundensatz:"), StundensatzEdit);
    bl->addRow(QStringLiteral("IBAN:"), IbanEdit);
    bl->addRow(QStringLiteral("BIC:"), BicEdit);
    bl->addRow(QStringLiteral("Bank:"), BankEdit);
    Seiten->addTab(bank, QStringLiteral("Bankverbindung und Honorar"));
    l->addWidget(Seiten, 2);

    connect(StundensatzEdit, &QLineEdit::editingFinished, this, &TGuidelist::stundensatzVerlassen);
    // Numbers are normalised when the edit is left or Return is pressed, not at each key, so
    // typing is not disturbed. The edit is passed along because all three share one slot.
    for (QLineEdit *e : {TelefonEdit, FaxEdit, HandyEdit})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { telefonVerlassen(e); });
    connect(PlzEdit, &QLineEdit::editingFinished, this, &TGuidelist::plzVerlassen);
    connect(farbeButton, &QToolButton::clicked, this, &TGuidelist::farbeWaehlen);
    connect(mailButton, &QToolButton::clicked, this, &TGuidelist::mailSchreiben);
    connect(homepageButton, &QToolButton::clicked, this,
            [] { Homepageoeffnen(guides()->value(QStringLiteral("homepage")).toString()); });
    return Detailbereich;
}

// Fills the three lists that do not depend on the filters, once for the window's life. The topics
// are missing here because themenlisteFuellen() builds them anew with each query.
void TGuidelist::detaillistenFuellen()
{
    m_fuellt = true;
    Sprachenzaehler = listeFuellen(
        SprachenListBox, QStringLiteral("select zaehler, sprache from sprachen order by sprache, zaehler"), true);
    // The flag is looked up by the item's text, which listeFuellen() has turned to lower case.
    // Setting an icon sends itemChanged as well, so this still has to happen under m_fuellt.
    for (int i = 0; i < SprachenListBox->count(); ++i)
        SprachenListBox->item(i)->setIcon(QIcon(Sprachflagge(SprachenListBox->item(i)->text())));
    Angebotestrlist = alsTexte(listeFuellen(
        AngeboteListBox, QStringLiteral("select zaehler, name from angebote where name <> '' order by name, zaehler")));
    Herkunftstrlist = alsTexte(listeFuellen(
        HerkunftListBox,
        QStringLiteral("select zaehler, herkunft from herkunft where herkunft <> '' order by herkunft, zaehler")));
    m_fuellt = false;
}

// Lists the topics that can be given to a guide, narrowed to the origins ticked in the filter. The
// new items are all unticked; the caller has to have detailsAktualisieren() run afterwards to show
// the guide's links.
void TGuidelist::themenlisteFuellen()
{
    // The old value is put back at the end rather than false, so a caller that is itself filling
    // lists keeps its protection.
    const bool vorher = m_fuellt;
    m_fuellt = true;
    const QStringList herkuenfte =
        Herkunftchecklisthelper ? Herkunftchecklisthelper->angehakteZaehler() : QStringList();
    // The origins of all topics are read with one statement and grouped by topic, instead of one
    // statement for each topic in the loop below.
    QHash<int, QStringList> themenherkuenfte;
    QSqlQuery h = datenbank->Connection.ausfuehren(
        QStringLiteral("select thema, herkunft from herkunftzuordnung where thema > 0 order by zaehler"));
    while (h.next())
        themenherkuenfte[h.value(0).toInt()] << h.value(1).toString();
    themenlistbox->clear();
    Themenzaehler.clear();
    QSqlQuery q = datenbank->Connection.ausfuehren(
        QStringLiteral("select zaehler, thema from themen where thema <> '' order by thema, zaehler"));
    while (q.next()) {
        const int thema = q.value(0).toInt();
        // With no origin ticked all topics stay. A topic without any assignment gets an empty list
        // from value(), and Herkunftpassend() decides about it.
        if (!herkuenfte.isEmpty() && !Herkunftpassend(themenherkuenfte.value(thema), herkuenfte))
            continue;
        auto *eintrag = new QListWidgetItem(q.value(1).toString(), themenlistbox);
        eintrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(Qt::Unchecked);
        // Only topics that got a row add their key, so the rows still match: of the topics 3, 5
        // and 8 with 5 left out, row 1 stands for 8.
        Themenzaehler << thema;
    }
    m_fuellt = vorher;
}

void TGuidelist::rechteSetzen()
{
    const bool schreiben = Schreibrecht(Modul::Fuehrungsbuero);
    hinzufuegenButton->setEnabled(schreiben);
    loeschenButton->setEnabled(schreiben);
}

// Runs the list query with the present filters and sort and tries to keep the guide that was
// shown. Pending edits are saved first, so that the query reads them from the database.
void TGuidelist::guidesanzeigen()
{
    if (!gestartet)
        return;
    const int vorher = aktuellerGuide();
    guideSpeichern();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors are stacked, so each one set has to be restored exactly once, also when the
    // query throws. The exception then goes on to the caller.
    try {
        datenbank->SQLGuidesausfuehren(Herkunftchecklisthelper->getsqlstring(),
                                       Angebotechecklisthelper->getsqlstring(),
                                       Themenchecklisthelper->getsqlstring(), nurtaetigBox->isChecked(),
                                       ausgeschiedenBox->isChecked(), sortierung, aufsteigend);
        themenlisteFuellen();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // The topic list was just rebuilt without ticks. Clearing the mark makes listeBewegt() refill
    // the details even if the guide is the same; 0 would not do, as it means "no guide".
    m_angezeigt = -1;
    // If the filters hide the former guide, the details follow the row on which the query now
    // stands.
    if (vorher <= 0 || !guideZeigen(vorher))
        listeBewegt();
    // An open matrix depends on the listed guides and the ticked origins, so it is built again.
    // isHidden() asks for the grid's own state and does not need the window to be on the screen.
    if (!Grid2->isHidden())
        guidethemenmatrixfuellen();
}

// The key of the guide in the details, taken from the table and not from the list; 0 when the
// table is closed or empty. Callers therefore test for a value above 0 before they read or write
// fields.
int TGuidelist::aktuellerGuide() const
{
    return guides()->active() && !guides()->isEmpty() ? guides()->value(QStringLiteral("zaehler")).toInt() : 0;
}

// Moves the list to a guide and brings the details along. False when the key is not above 0, the
// query is closed or the filters hide the guide; the list then stays where it was.
bool TGuidelist::guideZeigen(int guide)
{
    Abfrage *q = datenbank->sqlGuides;
    if (!q->active() || guide <= 0)
        return false;
    const qint64 position = q->positionSuchen(QStringLiteral("zaehler"), guide);
    if (position < 0)
        return false;
    q->gehezuPosition(position);
    // Called directly, so that the details are right even when the list already stood on this row.
    // If a signal has done the work before, this call finds nothing left to load.
    listeBewegt();
    return true;
}

// False means that the pending edits are not stored; callers such as loeschen() and hinzufuegen()
// then stop, so that the record is not left with its edits open.
bool TGuidelist::guideSpeichern()
{
    return Guidespeichern();
}

void TGuidelist::listeBewegt()
{
    if (!gestartet)
        return;
    Abfrage *q = datenbank->sqlGuides;
    const int guide = q->active() && !q->isEmpty() ? q->value(QStringLiteral("zaehler")).toInt() : 0;
    // The edits belong to the record on which the table still stands, so they are saved before it
    // moves. If that fails, the table and the details stay with the old guide.
    if (guide != aktuellerGuide() && guide > 0) {
        if (!guideSpeichern())
            return;
        guides()->aufSchluessel(guide);
    }
    positionZeigen();
    // Refilling the details reads four sets of links, so it is skipped while the same guide is
    // shown, for example after a new call for the same row.
    if (guide != m_angezeigt)
        detailsAktualisieren();
}

// Shows the row and the number of rows of the list, such as "3/120"; empty while the query is
// closed.
void TGuidelist::positionZeigen()
{
    Abfrage *q = datenbank->sqlGuides;
    Statusfelder[1]->setText(q->active() ? QString::number(q->recNo()) + QLatin1Char('/')
                                               + QString::number(q->recordCount())
                                         : QString());
}

// Fills whatever does not follow the record by itself: status text, number, rate, colour, ticks
// and absences, and then sets what may be edited. It reads the guide from the table, so the table
// has to stand on the right record first. Without a guide it clears the fields and locks them.
void TGuidelist::detailsAktualisieren()
{
    const int guide = aktuellerGuide();
    m_angezeigt = guide;
    Tabelle *g = guides();
    // 1.
    Statusfelder[3]->setText(
        guide > 0 ? Fuehrungsaenderungstext(Nutzernamelesen(g->value(QStringLiteral("angelegtvonnutzernr")).toInt()),
                                            ZeitpunktAusWert(g->value(QStringLiteral("angelegtam"))),
                                            ZeitpunktAusWert(g->value(QStringLiteral("letzteaenderung"))), {})
                  : QString());
    // 2.
    farbeZeigen();
    NummerEdit->setText(guide > 0 ? QString::number(guide) : QString());
    // An empty rate leaves the edit empty, while a stored 0 shows "0,00". 1234.5 becomes
    // "1.234,50", so Stundensatzlesen() has to understand this form with its separators.
    const QVariant satz = g->value(QStringLiteral("stundensatz"));
    StundensatzEdit->setText(guide > 0 && !satz.isNull() ? QLocale(QLocale::German).toString(satz.toDouble(), 'f', 2)
                                                         : QString());
    // 3.
    m_fuellt = true;
    // Reads the guide's links once for each list and compares them row by row. A row without a key
    // looks up 0. Each setCheckState() can send itemChanged, and without m_fuellt
    // detaillisteGeklickt() would write the ticks back as if the user had made them.
    const auto ankreuzen = [guide](QListWidget *liste, const QList<int> &schluessel, Guideverknuepfung art) {
        const QSet<int> verknuepft = guide > 0 ? Guideverknuepfungenlesen(art, guide) : QSet<int>();
        for (int i = 0; i < liste->count(); ++i)
            liste->item(i)->setCheckState(verknuepft.contains(schluessel.value(i)) ? Qt::Checked : Qt::Unchecked);
    };
    const auto schluessel = [](const QStringList &texte) {
        QList<int> z;
        for (const QString &t : texte)
            z << t.toInt();
        return z;
    };
    ankreuzen(themenlistbox, Themenzaehler, Guideverknuepfung::Themen);
    ankreuzen(AngeboteListBox, schluessel(Angebotestrlist), Guideverknuepfung::Angebote);
    ankreuzen(HerkunftListBox, schluessel(Herkunftstrlist), Guideverknuepfung::Herkunft);
    ankreuzen(SprachenListBox, Sprachenzaehler, Guideverknuepfung::Sprachen);
    m_fuellt = false;
    // 4.
    if (guide != startzaehler) {
        // The mark is set only after loading, so absences whose loading threw are fetched again at
        // the next call.
        Abwesenheitenaufguide(guide);
        startzaehler = guide;
    }
    // 5.
    const bool bearbeitbar = guide > 0 && Guidebearbeitbar(guide);
    // This covers the bound edits only. The check lists, the colour button and the rate are not
    // bound and are switched separately below.
    m_bindung->setNurLesen(g, !bearbeitbar);
    for (QWidget *w : std::initializer_list<QWidget *>{themenlistbox, HerkunftListBox, AngeboteListBox,
                                                       SprachenListBox, farbeButton})
        w->setEnabled(bearbeitbar);
    Nurlesensetzen(StundensatzEdit, !bearbeitbar);
    mailButton->setEnabled(Schreibrecht(Modul::Fuehrungen) && guide > 0);
    // These two buttons are set anew with each guide, so the limit from the constructor has to be
    // applied again here, or the first guide shown would enable them.
    const bool konto = Globalkonfig.benutzerguidezaehler > 0;
    excelButton->setEnabled(!konto);
    outlookButton->setEnabled(!konto && guide > 0);
    // Sent last, so a receiver finds the details complete. It also comes when the same guide is
    // filled again, as after a new query.
    Q_EMIT guideGewechselt(guide);
}

// Without a guide or with an empty colour field the panel takes the window's own background and so
// looks empty.
void TGuidelist::farbeZeigen()
{
    const QVariant wert = guides()->value(QStringLiteral("farbe"));
    QPalette p = Farbpanel->palette();
    const QColor farbe = aktuellerGuide() > 0 && !wert.isNull() ? TColorzuQColor(TColor(wert.toLongLong()))
                                                                 : palette().color(QPalette::Window);
    p.setColor(QPalette::Window, farbe);
    Farbpanel->setPalette(p);
    QPalette k = farbeButton->palette();
    k.setColor(QPalette::ButtonText, farbe);
    farbeButton->setPalette(k);
}

void TGuidelist::kopfGeklickt(int spalte)
{
    const QString feld = Grid->spaltenfeld(spalte);
    if (feld.isEmpty())
        return;
    // "Bemerkungen" is no sort column: its header only reverses the direction.
    if (feld.compare(QStringLiteral("bemerkungen"), Qt::CaseInsensitive) == 0) {
        aufsteigend = !aufsteigend;
    } else {
        // Has to be worked out before sortierung is overwritten. Sorted by "name" ascending, a
        // click on "name" gives descending, as the names are equal and the direction flips; a
        // click on "ort" gives ascending, whatever the direction was.
        aufsteigend = sortierung.compare(feld, Qt::CaseInsensitive) != 0 || !aufsteigend;
        sortierung = feld;
    }
    guidesanzeigen();
}

// Writes a tick to the database at once, apart from the edits of the record, so cancelling the
// record does not undo it. Changes made while lists are being filled are ignored.
void TGuidelist::detaillisteGeklickt(QListWidget *liste, QListWidgetItem *eintrag)
{
    if (m_fuellt || !gestartet)
        return;
    const int guide = aktuellerGuide();
    if (guide <= 0 || !Guidebearbeitbar(guide))
        return;
    // The row leads to the key through the list filled in parallel. The kind of link starts as
    // Themen and is replaced for the three other lists.
    const int zeile = liste->row(eintrag);
    Guideverknuepfung art = Guideverknuepfung::Themen;
    int wert = 0;
    if (liste == themenlistbox) {
        wert = Themenzaehler.value(zeile);
    } else if (liste == SprachenListBox) {
        art = Guideverknuepfung::Sprachen;
        wert = Sprachenzaehler.value(zeile);
    } else if (liste == AngeboteListBox) {
        art = Guideverknuepfung::Angebote;
        wert = Angebotestrlist.value(zeile).toInt();
    } else {
        art = Guideverknuepfung::Herkunft;
        wert = Herkunftstrlist.value(zeile).toInt();
    }
    // value() gives 0 for a row that has no key, and no link is written for that.
    if (wert <= 0)
        return;
    try {
        Guideverknuepfungsetzen(art, guide, wert, eintrag->checkState() == Qt::Checked);
    } catch (const std::exception &fehler) {
        Meldungen::fehler(QStringLiteral("Die Zuordnung konnte nicht gespeichert werden.\n\n")
                          + Meldungen::fehlertext(fehler));
        // The item already shows the new state although nothing was stored. Reading the details
        // again puts back the ticks as the database has them.
        m_angezeigt = -1;
        detailsAktualisieren();
    }
}

// Creates the guide in the database first and then looks for it in the list. The pending edits of
// the present guide are saved before, and the new one is not created if that fails.
void TGuidelist::hinzufuegen()
{
    if (!Schreibrecht(Modul::Fuehrungen))
        return;
    if (!guideSpeichern())
        return;
    int neu = 0;
    try {
        neu = Guideanlegen();
    } catch (const std::exception &fehler) {
        Meldungen::fehler(QStringLiteral("Der neue Guide konnte nicht angelegt werden.\n\n")
                          + Meldungen::fehlertext(fehler));
        return;
    }
    // guidesanzeigen() returns to the guide on which the table stands, so the table is moved to
    // the new one beforehand.
    guides()->aufSchluessel(neu);
    guidesanzeigen();
    if (!guideZeigen(neu)) {
        // The ticked origins, offers or topics hide the new guide: the list
        // shows every guide again, so that the new one is seen where it was made.
        for (Tmschecklistbox *filter :
             {Herkunftchecklisthelper.get(), Angebotechecklisthelper.get(), Themenchecklisthelper.get()}) {
            // Otherwise each removed tick would send itemChanged and run the whole query; this way
            // one call after the loop is enough.
            const QSignalBlocker still(filter->checklistbox);
            filter->setAngehakteZaehler({});
        }
        guidesanzeigen();
        guideZeigen(neu);
    }
    NameEdit->setFocus();
}

void TGuidelist::loeschen()
{
    if (!Schreibrecht(Modul::Fuehrungen))
        return;
    const int guide = aktuellerGuide();
    if (guide <= 0 || !guideSpeichern())
        return;
    // On false the list and the details are left as they are.
    if (!Guideloeschen(guide))
        return;
    guidesanzeigen();
    // Makes listeBewegt() read the details again in any case, so that nothing of the deleted guide
    // remains in the fields that are not bound.
    m_angezeigt = -1;
    listeBewegt();
}

// Creates a user account for the guide. An existing account is looked for before the right to
// create one is tested, so users without superuser rights still learn its name.
void TGuidelist::alsBenutzeranlegen()
{
    const int guide = aktuellerGuide();
    if (guide <= 0 || !guideSpeichern())
        return;
    Tabelle *g = guides();
    const QString name = g->value(QStringLiteral("name")).toString();
    const QString vorname = g->value(QStringLiteral("vorname")).toString();
    if (!Meldungen::frage(QStringLiteral("Soll der Guide ") + name + QStringLiteral(", ") + vorname
                          + QStringLiteral(" als Nutzer mit eingeschränkten Rechten angelegt werden?")))
        return;
    const QVariant konto = datenbank->Connection.einzelwert(
        QStringLiteral("select benutzername from nutzer where guidezaehler = ? order by zaehler"), {guide});
    // A valid value means that an account already refers to this guide; no second one is created
    // then.
    if (konto.isValid()) {
        Meldungen::info(QStringLiteral("Der Guide wurde bereits schon als Nutzer angelegt.\nBenutername: ")
                        + konto.toString());
        return;
    }
    if (!Globalkonfig.superuser) {
        Meldungen::info(QStringLiteral("Benutzer können nur von Superusern angelegt werden."));
        return;
    }
    Tabelle &nutzer = *datenbank->Nutzer->geoeffnet();
    // The fields below go into the record on which the table stands after this call, so nothing
    // may move the table between here and saving.
    Benutzerhinzufuegen(nutzer);
    nutzer.edit();
    nutzer.setValue(QStringLiteral("guidezaehler"), guide);
    // Trimming removes the blank that would remain if the first name or the surname is empty.
    nutzer.setValue(QStringLiteral("name"), (vorname + QLatin1Char(' ') + name).trimmed());
    nutzer.setValue(QStringLiteral("email"), g->value(QStringLiteral("email")));
    if (!Datensatzspeichern(&nutzer))
        return;
    TBenutzer fenster(this);
    Meldungen::zeigeModal(fenster);
}

void TGuidelist::angeboteZeigen()
{
    const int guide = aktuellerGuide();
    if (guide <= 0)
        return;
    // Only users who may write have to get their edits saved first; others reach the tour list
    // without this step.
    if (Schreibrecht(Modul::Fuehrungen) && !guideSpeichern())
        return;
    // Sets the tour list's guide filter to this guide before its period is worked out. A guide
    // missing from that window's list gives the index -1 and leaves the selection untouched.
    Fuehrungslisteoeffnen(this, [guide](TFuehrungsliste &liste) {
        liste.guideenabled->setChecked(true);
        const int eintrag = int(liste.guidezaehlerList.indexOf(QString::number(guide)));
        if (eintrag >= 0)
            liste.Guidename->setCurrentIndex(eintrag);
        liste.sqlausfuehren = true;
        liste.zeitraumberechnen();
        return true;
    });
    // The table belongs to datenbank and not to this window, so it is put back on the guide after
    // the other window has been open.
    guides()->aufSchluessel(guide);
    // If the guide is not in the list, listeBewegt() was not called for it, and the details are
    // refilled directly from the table.
    if (!guideZeigen(guide)) {
        m_angezeigt = -1;
        detailsAktualisieren();
    }
}

// The search moves sqlGuides itself. listeBewegt() afterwards brings table, position and details
// to the row found.
void TGuidelist::schnellsuche()
{
    TFuehrungssuche suche(this);
    suche.Tabelle = datenbank->sqlGuides;
    QHash<QString, QString> titel;
    for (const Listenspaltenangabe &s : kSpalten)
        titel.insert(QString::fromLatin1(s.feld), QString::fromUtf8(s.titel));
    suche.Feldersetzen(datenbank->sqlGuides->fieldNames(), {}, titel);
    suche.Edit1->clear();
    Meldungen::zeigeModal(suche);
    listeBewegt();
}

// Swaps the list with its details for the matrix and back. For an account limited to one guide the
// list stays hidden on the way back too, and its column choice stays off.
void TGuidelist::matrixZeigen(bool zeigen)
{
    Grid->setVisible(!zeigen && Globalkonfig.benutzerguidezaehler <= 0);
    Detailrolle->setVisible(!zeigen);
    Grid2->setVisible(zeigen);
    anpassenButton->setEnabled(!zeigen && Globalkonfig.benutzerguidezaehler <= 0);
    if (zeigen) {
        guidethemenmatrixfuellen();
        Grid2->setFocus();
    }
}

// Builds the matrix for the guides now in the list and marks the current one. It is called when
// the matrix is opened and after each query while it is shown.
void TGuidelist::guidethemenmatrixfuellen()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Guidethemenmatrix m;
    try {
        // The listed guides in list order, read without moving the list.
        QVector<int> liste;
        Abfrage *q = datenbank->sqlGuides;
        const int feld = q->feldindex(QStringLiteral("zaehler"));
        // Reads only the key column and leaves the query's position alone; moving the query would
        // set off listeBewegt() for the rows passed.
        const Listenleser leser(*q, {feld}, true);
        constexpr qint64 kBlock = 5000;
        // Reads blocks until one comes back short: 12000 guides give 5000, 5000 and 2000. With
        // exactly 5000 guides a second, empty block ends the loop.
        for (qint64 ab = 0;;) {
            const QVector<Listenzeile> block = leser.lesen(ab, kBlock);
            for (const Listenzeile &zeile : block)
                liste << zeile.value(0).toInt();
            if (block.size() < kBlock)
                break;
            ab += block.size();
        }
        m = Guidethemenmatrixbilden(liste, Herkunftchecklisthelper->angehakteZaehler(), aktuellerGuide());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    // Painting is held back while the cells are set one by one. clear() removes cells and headings
    // but keeps the size, so the numbers of columns and rows are set anew; the column count comes
    // before the labels.
    Grid2->setUpdatesEnabled(false);
    Grid2->clear();
    Grid2->setColumnCount(int(m.kopf.size()));
    Grid2->setHorizontalHeaderLabels(m.kopf);
    Grid2->setRowCount(int(m.zeilen.size()));
    for (int z = 0; z < m.zeilen.size(); ++z)
        for (int s = 0; s < m.zeilen.at(z).size(); ++s)
            Grid2->setItem(z, s, new QTableWidgetItem(m.zeilen.at(z).at(s)));
    Grid2->resizeColumnsToContents();   // the headings whole
    // Below 0 there is no row for the current guide, and none is selected.
    if (m.aktuellezeile >= 0)
        Grid2->selectRow(m.aktuellezeile);
    Grid2->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

// Writes contacts either for all guides or for the current one. Pending edits are saved first, so
// that the contact holds what the edits show.
void TGuidelist::outlookExport()
{
    const int guide = aktuellerGuide();
    if (guide <= 0 || !guideSpeichern())
        return;
    const int antwort = Meldungen::auswahl(QStringLiteral("Alle Datensätze nach Outlook exportieren?\n\"Nein\" "
                                                          "exportiert nur den gewählten Datensatz"),
                                           {QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Abbrechen")});
    // The answer is the index of the button: 0 for all guides, 1 for the current one; anything
    // else ends without writing.
    if (antwort != 0 && antwort != 1)
        return;
    QVector<int> auszugeben;
    if (antwort == 0) {
        // "All" means the whole table in the order of the keys, also guides that the filters of
        // the list hide.
        QSqlQuery q = datenbank->Connection.ausfuehren(QStringLiteral("select zaehler from guides order by zaehler"));
        while (q.next())
            auszugeben << q.value(0).toInt();
    } else {
        auszugeben << guide;
    }
    QString fehler;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int geschrieben = Guidesalskontakteschreiben(auszugeben, &fehler);
    QApplication::restoreOverrideCursor();
    // This path is only for the message. Guidesalskontakteschreiben() does not receive it, so a
    // change of the target folder there has to be made here as well.
    const QString ordner = QDir::toNativeSeparators(
        QDir(Spezialordnerlesen(this, 0x0005)).filePath(QStringLiteral("Velmor-Kontakte/Guides")));
    // Even with an error some contacts may have been written, so their number is given in both
    // cases.
    if (!fehler.isEmpty())
        Meldungen::fehler(fehler + QStringLiteral("\n%1 Kontakte wurden gespeichert.").arg(geschrieben));
    else
        Meldungen::info(QStringLiteral("%1 Kontakte wurden in „%2“ gespeichert.").arg(geschrieben).arg(ordner));
}

// Prints what the user has chosen to see: the matrix while it is open, otherwise the list, even
// when that is hidden for an account limited to one guide.
void TGuidelist::ausgeben(bool vorschau)
{
    if (!Grid2->isHidden())
        Grid2->drucken(vorschau);
    else
        Grid->drucken(vorschau);
}

// The sort is applied by the query and not by the grid, so the list has to be read again after
// loading. Without a stored view the present sort stays and the list is only refreshed.
void TGuidelist::ansichtLaden()
{
    QString gespeichert;
    if (Formularzustandladen(this, gespeichert, kAnsicht))
        Guidelistensortierunglesen(gespeichert, sortierung, aufsteigend);
    guidesanzeigen();
}

void TGuidelist::stundensatzVerlassen()
{
    const int guide = aktuellerGuide();
    if (guide <= 0 || !Guidebearbeitbar(guide))
        return;
    const std::optional<double> betrag = Stundensatzlesen(StundensatzEdit->text());
    // Text that cannot be read as an amount stays in the edit for correction, and the record keeps
    // its old rate.
    if (!betrag) {
        Meldungen::info(QStringLiteral("Bitte geben Sie einen gültigen Betrag ein."));
        return;
    }
    Tabelle *g = guides();
    // qFuzzyCompare() is of no use next to 0, so both sides are raised by 1. An empty rate reads
    // as 0; the test for null makes sure that a typed 0 is still stored instead of passing as
    // unchanged.
    if (qFuzzyCompare(1.0 + g->value(QStringLiteral("stundensatz")).toDouble(), 1.0 + *betrag)
        && !g->value(QStringLiteral("stundensatz")).isNull())
        return;
    g->edit();
    g->setValue(QStringLiteral("stundensatz"), *betrag);
    guideSpeichern();
}

// Serves telephone, fax and mobile number alike; the field to write comes from the edit's own
// binding. The number goes into the record but is not saved here; the next guideSpeichern() does
// that.
void TGuidelist::telefonVerlassen(QLineEdit *feld)
{
    if (!Globalkonfig.Telefonfaxhandynummernpruefen || feld->isReadOnly())
        return;
    const QString normal = Telefonnummernormalisieren(feld->text());
    if (normal != feld->text()) {
        // setText() does not count as input by the user, so the normalised number is also written
        // to the record explicitly.
        feld->setText(normal);
        guides()->edit();
        guides()->setValue(Datenfeld(feld), normal);
    }
}

// Fills in the town for a postcode, but only while the town is empty, so a typed one is never
// replaced. A postcode without a known town changes nothing.
void TGuidelist::plzVerlassen()
{
    if (PlzEdit->isReadOnly() || !OrtEdit->text().isEmpty() || PlzEdit->text().isEmpty())
        return;
    const QString ort = Ortzurpostleitzahl(PlzEdit->text());
    if (ort.isEmpty())
        return;
    guides()->edit();
    guides()->setValue(QStringLiteral("ort"), ort);
    guideSpeichern();
    // The town was set in the record, not in the edit, so the bound edits are told to show the
    // record again.
    m_bindung->anzeigen();
}

void TGuidelist::farbeWaehlen()
{
    const int guide = aktuellerGuide();
    if (guide <= 0 || !Guidebearbeitbar(guide))
        return;
    const QColor farbe = Meldungen::farbeWaehlen(this, TColorzuQColor(TColor(guides()->value(QStringLiteral("farbe")).toLongLong())));
    // An invalid colour means that the choice was cancelled; the stored colour stays.
    if (!farbe.isValid())
        return;
    guides()->edit();
    guides()->setValue(QStringLiteral("farbe"), qint64(QColorzuTColor(farbe)));
    guideSpeichern();
    farbeZeigen();
    // The colour also tints the "Name" cell of the list, so the grid is repainted as well as the
    // panel.
    Grid->viewport()->update();
}

void TGuidelist::mailSchreiben()
{
    // The address is read from the record and not from the edit, so an address just typed has to
    // be saved first.
    if (!Schreibrecht(Modul::Fuehrungen) || aktuellerGuide() <= 0 || !guideSpeichern())
        return;
    Mailsenden(guides()->value(QStringLiteral("email")).toString(), {}, {}, this, std::nullopt, false,
               QStringLiteral(";"));
}

void TGuidelist::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    setWindowState(windowState() | Qt::WindowMaximized);
    Grid->setFocus();
}

void TGuidelist::changeEvent(QEvent *ereignis)
{
    QDialog::changeEvent(ereignis);
    // This event also comes when the window loses activity, hence the second test. On each return
    // to the window, datasets whose controls are still disabled are enabled again and the focus
    // goes to the list.
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow()) {
        for (Datenmenge *m : std::initializer_list<Datenmenge *>{guides(), datenbank->sqlGuides})
            if (m->controlsDisabled())
                m->enableControls();
        Grid->setFocus();
    }
}

// Closing by button, by Escape or by the window frame ends here, so this is where the record is
// finished. Users who may write, and an account limited to one guide, get their edits saved; for
// others they are cancelled.
void TGuidelist::done(int ergebnis)
{
    if (Schreibrecht(Modul::Fuehrungen) || Globalkonfig.benutzerguidezaehler > 0)
        guideSpeichern();
    else if (guides()->active())
        guides()->cancel();
    // Counterpart to the opening in the constructor.
    if (datenbank->Guides2->active())
        datenbank->Guides2->close();
    m_uhr->stop();
    QDialog::done(ergebnis);
}

// Opens the dialog on the given guide or, with 0 or less, on the one where the list query stands
// from earlier use. An unknown key leads to the first record.
void Guidelisteoeffnen(QWidget *oeffner, int guide)
{
    Tabelle *g = datenbank->Guides->geoeffnet();
    if (guide <= 0) {
        Abfrage *q = datenbank->sqlGuides;
        guide = q->active() && !q->isEmpty() ? q->value(QStringLiteral("zaehler")).toInt() : 0;
    }
    // Has to happen before the window is created: its constructor takes the start guide from the
    // table's position.
    if (guide <= 0 || !g->aufSchluessel(guide))
        g->first();
    TGuidelist fenster(oeffner);
    Meldungen::zeigeModalStatt(fenster, oeffner);
}
