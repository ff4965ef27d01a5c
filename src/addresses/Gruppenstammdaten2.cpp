/*
 * Shows one address for editing in a modal window, bound field by field to the current row of the
 * shared table datenbank->Gruppen. Adressfensteroeffnen puts that table and the contact table on
 * the address and checks the permission before it builds the window, because the constructor reads
 * the row at once. The constructor builds ribbon, pages and status bar, fills the category,
 * distribution and user lists, and takes a snapshot that done() hands on when the window closes.
 * Bound fields go through m_bindung, while ticks in the lists are stored from their change
 * handlers, which m_aufbau silences during filling. Opening a contact moves the shared tables, so
 * those commands note their own address number first and go back to it afterwards.
 */
#include "addresses/Gruppenstammdaten2.h"

#include "addresses/Adressroutinen.h"
#include "addresses/Adressspeichern.h"
#include "addresses/Adresszugehoerigkeiten.h"
#include "addresses/Ansprechpartner.h"
#include "addresses/Gruppenliste2.h"
#include "addresses/Nutzerhistorienliste.h"
#include "common/DatumundZeittools.h"
#include "common/Datenbindung.h"
#include "common/Hilfsroutinen.h"
#include "common/Meldungen.h"
#include "common/Farben.h"
#include "common/Rechte.h"
#include "common/Tablehistory.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "controls/Datumsfeld.h"
#include "controls/Ribbon.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Neulesen.h"
#include "data/Tools.h"
#include "output/Druckformulare.h"
#include "output/Mail.h"
#include "output/Serienfelder.h"
#include "tours/Webanfragen.h"
#include "tours/Webbuchungsanfragen.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Tooltip of the telephone and fax fields. The parts are separated by blanks, so a number is
// written like "+49 30 123456": country code, blank, area code, blank, number.
const QString kTelefonhinweis = QStringLiteral(
    "Format: +LV OV Nummer\nLV=Landesvorwahl\nOV=Ortsvorwahl\n"
    "Zwischen LV und OV bitte ein Leerzeichen eintragen.\nZwischen OV und Nummer bitte ein Leerzeichen eintragen.");

// Reads one column as the entries of a choice list, sorted by that column. Table and column names
// cannot be bound as SQL parameters, so they go into the text itself; pass fixed names here, not
// user input. For example ("anreden", "anrede") becomes "select anrede from anreden order by
// anrede".
QStringList werteliste(const char *tabelle, const char *spalte)
{
    QStringList werte;
    QSqlQuery q = datenbank->Connection.ausfuehren(QStringLiteral("select %1 from %2 order by %1")
                                                       .arg(QLatin1String(spalte), QLatin1String(tabelle)));
    while (q.next())
        werte << q.value(0).toString();
    return werte;
}

// Joins date and time with the given connecting text, so " um " yields the pattern "dd.MM.yyyy um
// hh:mm:ss". A value that is no valid point in time gives an empty string instead of a half-filled
// text.
QString datumUndZeit(const QVariant &wert, const char *verbindung)
{
    const QDateTime z = ZeitpunktAusWert(wert);
    if (!z.isValid())
        return {};
    return z.date().toString(QStringLiteral("dd.MM.yyyy")) + QString::fromLatin1(verbindung)
           + z.time().toString(QStringLiteral("hh:mm:ss"));
}

// Bold follows the tick. Setting the font changes the item's data and makes the tree emit
// itemChanged, so callers hold m_aufbau at true meanwhile; otherwise baumGeaendert would run again
// for the same node.
void fettWennAngehakt(QTreeWidgetItem *k)
{
    QFont schrift = k->font(0);
    schrift.setBold(k->checkState(0) == Qt::Checked);
    k->setFont(0, schrift);
}

} // namespace

// Expects datenbank->Gruppen to stand on the address to be shown. The steps depend on each other:
// the pages must exist before lists, labels and radio buttons are filled, and the loop that
// attaches the edit menu can find just those fields that have been created by then.
TGruppenstammdaten2::TGruppenstammdaten2(QWidget *eltern) : QDialog(eltern), m_bindung(new Datenbindung(this))
{
    // Filling the tree and the two tick lists emits itemChanged for the entries. While this flag
    // is set, the handlers return at once, so building the window does not write the memberships
    // back to the database.
    m_aufbau = true;
    setObjectName(QStringLiteral("Gruppenstammdaten2"));
    setWindowTitle(QStringLiteral("Adressenstammdaten"));
    resize(1100, 720);
    // A table that is already open is left alone, which keeps the row and the contact range that
    // Adressfensteroeffnen has just set.
    for (Tabelle *t : {datenbank->VerteilerPrio, datenbank->Briefanreden, datenbank->Titel, datenbank->Gruppen,
                       datenbank->GruppenAnsprechpartnerTable, datenbank->GruppenRechnungsadressen})
        if (!t->active())
            t->open();

    auto *layout = new QVBoxLayout(this);
    // The layout stacks from top to bottom in the order of these calls: ribbon, pages, status bar.
    // seitenAufbauen adds its tabs to PageControl1, so that has to exist first.
    ribbonAufbauen(layout);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(StatusBar1);
    seitenAufbauen();

    // Creation in the order the office knows.
    BriefanredeCombo->addItems(werteliste("briefanreden", "briefanrede"));
    // Bound after filling, because Qt makes the first item added to an empty combo box the current
    // one. In this order that selection happens before the box is tied to the field.
    m_bindung->binden(BriefanredeCombo, datenbank->Gruppen, QStringLiteral("briefanrede"));
    verteilerAufbauen();
    nutzerAufbauen();
    kategorienbaumAufbauen();
    statusZeigen();
    Tabelle *g = datenbank->Gruppen;
    Webhinweis->setText(g->fieldByName(QStringLiteral("auswebabfrage")).asBoolean()
                            ? QStringLiteral("Datensatz aus der Webschnittselle")
                            : QString());
    const QString organisation = g->value(QStringLiteral("organisation")).toString();
    // Set once from the row as it is at opening. ansprechpartnerAusListe later puts this title
    // into the heading of the address list, so the user sees for whom a contact is being chosen.
    setWindowTitle(QStringLiteral("Adressenstammdaten: ") + organisation + QLatin1Char(' ')
                   + Personennameformatieren(g->value(QStringLiteral("name")).toString(),
                                             g->value(QStringLiteral("vorname")).toString(), false));
    // The field is found by the object name that seitenAufbauen gives it, "DBEdit" plus the column
    // name. Renaming the column there silently drops the bold type here, since a failed search
    // just skips the block.
    if (auto *org = findChild<QLineEdit *>(QStringLiteral("DBEditorganisation"))) {
        QFont f = org->font();
        f.setBold(!organisation.isEmpty());
        org->setFont(f);
    }
    // The two radio buttons are not bound to the table. They get their state here, and done()
    // reads InstitutionRadio again when the window closes.
    const bool institution = g->fieldByName(QStringLiteral("institution")).asBoolean();
    InstitutionRadio->setChecked(institution);
    PersonRadio->setChecked(!institution);
    tabuZeigen();
    // Both boxes are created and bound at every site; this decides about their visibility alone.
    const bool ravenlund = Einrichtunglesen() == u"Ravenlund";
    kontaktwdtBox->setVisible(ravenlund);
    kontaktkvtBox->setVisible(ravenlund);
    hauptdatensatzZeigen();
    PageControl1->setCurrentIndex(0);
    // The permission rows are kept by superusers only.
    PageControl1->setTabVisible(PageControl1->indexOf(CheckListBox2->parentWidget()), Globalkonfig.superuser);
    // The state before the user can edit anything. done() passes it to Adressfensterschliessen, so
    // it has to be taken after the table is in place and before the window is shown.
    HIS = std::make_unique<TTablehistory>(Adressschnappschuss(g));
    ansprechpartnerbuttons();
    farbeSetzen();
    // Every data field has the edit menu.
    for (QWidget *feld : PageControl1->findChildren<QWidget *>()) {
        if (!qobject_cast<QLineEdit *>(feld) && !qobject_cast<QPlainTextEdit *>(feld) && !qobject_cast<QComboBox *>(feld))
            continue;
        if (qobject_cast<QComboBox *>(feld->parentWidget()))
            continue;   // the edit inside a combo box: the box has the menu
        // Qt emits customContextMenuRequested under this policy alone; it also replaces the
        // field's built-in menu, which would otherwise open in place of feldmenue.
        feld->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(feld, &QWidget::customContextMenuRequested, this,
                [this, feld](const QPoint &stelle) { feldmenue(feld, stelle); });
        // Dragging the private postcode onto another field, when switched on.
        if (auto *e = qobject_cast<QLineEdit *>(feld)) {
            // Each line edit takes drops when the setting is on, but just the one named exactly
            // "DBEditplz" can start a drag. "DBEditplzdienst" does not match, so the business
            // postcode is a target and not a source.
            e->setAcceptDrops(Globalkonfig.Gruppenmaskendragndrop);
            e->setDragEnabled(Globalkonfig.Gruppenmaskendragndrop && e->objectName() == u"DBEditplz");
        } else if (auto *p = qobject_cast<QPlainTextEdit *>(feld)) {
            p->setAcceptDrops(Globalkonfig.Gruppenmaskendragndrop);
        }
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // The label is looked up on each tick rather than kept as a pointer, because statusZeigen
    // deletes and recreates the panels. If it is missing, the tick does nothing.
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (auto *uhr = StatusBar1->findChild<QLabel *>(QStringLiteral("Panel0")))
            uhr->setText(Statusuhrtext(Jetzt()));
    });
    Timer1->start();
    // From here on a tick in the tree or in one of the lists counts as the user's and is stored at
    // once.
    m_aufbau = false;
}

// Defined in this source, where common/Tablehistory.h is included, so that destroying HIS sees the
// complete type TTablehistory.
TGruppenstammdaten2::~TGruppenstammdaten2() = default;

// Number of the address under the shared cursor, or 0 when the table is empty; callers that need a
// real address test for > 0. The result changes when another method moves the table, so note it
// before opening any other address.
int TGruppenstammdaten2::adresse() const
{
    return datenbank->Gruppen->isEmpty() ? 0 : datenbank->Gruppen->value(QStringLiteral("zaehler")).toInt();
}

// Creates the six pages and binds their controls. The small helpers at the top each create a
// control, name it after its column and bind it, so a new field needs one call. Pages created
// without a parent are adopted by the tab widget in addTab.
void TGruppenstammdaten2::seitenAufbauen()
{
    Tabelle *g = datenbank->Gruppen;
    // The object name is more than a label: the constructor searches for "DBEditorganisation" and
    // compares with "DBEditplz".
    const auto edit = [this, g](const char *feld, QWidget *eltern) {
        auto *e = new QLineEdit(eltern);
        e->setObjectName(QStringLiteral("DBEdit") + QString::fromLatin1(feld));
        m_bindung->binden(e, g, QString::fromLatin1(feld));
        return e;
    };
    // Choice list of plain texts. The blank first entry lets an empty field be displayed, and
    // "Löschen" in feldmenue selects it again. `frei` decides whether the user may type a text
    // that is not in the list.
    const auto liste = [this, g](const char *feld, QWidget *eltern, const QStringList &werte, bool frei) {
        auto *c = new QComboBox(eltern);
        c->setObjectName(QStringLiteral("DBCombo") + QString::fromLatin1(feld));
        c->setEditable(frei);
        c->addItem(QString());
        c->addItems(werte);
        m_bindung->binden(c, g, QString::fromLatin1(feld));
        return c;
    };
    // Right-to-left layout puts the caption to the left of the box, which is why the captions end
    // in a colon like those of the form rows.
    const auto haken = [this, g](const char *feld, const QString &text, QWidget *eltern) {
        auto *k = new QCheckBox(text, eltern);
        k->setObjectName(QStringLiteral("DBCheck") + QString::fromLatin1(feld));
        k->setLayoutDirection(Qt::RightToLeft);
        m_bindung->binden(k, g, QString::fromLatin1(feld));
        return k;
    };
    const auto datum = [this, g](const char *feld, const QString &bezeichnung, QWidget *eltern) {
        auto *d = new Datumsfeld(bezeichnung, eltern);
        d->setObjectName(QStringLiteral("DBDate") + QString::fromLatin1(feld));
        d->setJahrezurueck(true);   // birth and death dates lie in the past
        m_bindung->binden(d, g, QString::fromLatin1(feld));
        return d;
    };
    // A column the user can read but not edit. The text stays selectable with the mouse so that it
    // can be copied.
    const auto anzeige = [this, g](const char *feld, QWidget *eltern) {
        auto *l = new QLabel(eltern);
        l->setObjectName(QStringLiteral("DBText") + QString::fromLatin1(feld));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_bindung->binden(l, g, QString::fromLatin1(feld));
        return l;
    };
    // Read once and used for both the private and the business state, which saves a second query.
    const QStringList bundeslaender = werteliste("bundeslaender", "bundesland");
    // The field takes the spare width and the button keeps its own. The returned layout has no
    // parent yet; the form takes it over when the caller adds it as a row.
    const auto mitKnopf = [](QWidget *feld, QWidget *knopf) {
        auto *zeile = new QHBoxLayout;
        zeile->addWidget(feld, 1);
        zeile->addWidget(knopf);
        return zeile;
    };
    const auto knopf = [](const char *name, const QString &text, const QString &hinweis, QWidget *eltern) {
        auto *k = new QToolButton(eltern);
        k->setObjectName(QString::fromLatin1(name));
        k->setText(text);
        k->setToolTip(hinweis);
        return k;
    };
    // A field with the button that empties it.
    const auto leerbar = [this, mitKnopf, knopf](const char *name, const char *feld, QWidget *steuerelement) {
        QToolButton *k = knopf(name, QStringLiteral("×"), QString(), steuerelement->parentWidget());
        const QString f = QString::fromLatin1(feld);
        // The column name is kept on the button as well as in the handler's capture, so the button
        // itself tells which field it empties.
        k->setProperty("feld", f);
        connect(k, &QToolButton::clicked, this, [this, f] { feldLeeren(f); });
        // Collected so that FormActivate can switch all these buttons together with the write
        // right. A button made outside this helper would be missed there.
        Leerenknoepfe << k;
        return mitKnopf(steuerelement, k);
    };
    const auto mail = [this, mitKnopf, knopf](const char *name, const char *feld, QWidget *steuerelement) {
        QToolButton *k = knopf(name, QStringLiteral("@"), QStringLiteral("E-Mail schreiben"), steuerelement->parentWidget());
        const QString f = QString::fromLatin1(feld);
        // The column name is captured by value because the handler outlives this function.
        // mailSchreiben does the checks and saves the row before it reads the address.
        connect(k, &QToolButton::clicked, this, [this, f] { mailSchreiben(f); });
        return mitKnopf(steuerelement, k);
    };
    const auto homepage = [this, mitKnopf, knopf](const char *name, const char *feld, QWidget *steuerelement) {
        QToolButton *k = knopf(name, QStringLiteral("www"), QStringLiteral("Homepage öffnen"), steuerelement->parentWidget());
        const QString f = QString::fromLatin1(feld);
        // The address is read from the table at the moment of the click, so it belongs to the row
        // that is current then and not to the one at construction.
        connect(k, &QToolButton::clicked, this, [f] { Homepageoeffnen(datenbank->Gruppen->value(f).toString()); });
        return mitKnopf(steuerelement, k);
    };

    // ---- Stammdaten
    auto *stamm = new QWidget;
    stamm->setObjectName(QStringLiteral("Stammdaten"));
    auto *stammLayout = new QVBoxLayout(stamm);
    // Parent of both radio buttons. That makes them exclude each other, and disabling the box in
    // FormActivate locks them together.
    GewaehlteGruppe = new QGroupBox(QStringLiteral("gewählte Gruppe"), stamm);
    GewaehlteGruppe->setObjectName(QStringLiteral("GewaehlteGruppe"));
    auto *artLayout = new QHBoxLayout(GewaehlteGruppe);
    InstitutionRadio = new QRadioButton(QStringLiteral("Institution:"), GewaehlteGruppe);
    InstitutionRadio->setObjectName(QStringLiteral("InstitutionRadio"));
    PersonRadio = new QRadioButton(QStringLiteral("Person:"), GewaehlteGruppe);
    PersonRadio->setObjectName(QStringLiteral("PersonRadio"));
    artLayout->addWidget(InstitutionRadio);
    artLayout->addWidget(PersonRadio);
    auto *intern = anzeige("zaehler", GewaehlteGruppe);
    artLayout->addStretch();
    artLayout->addWidget(new QLabel(QStringLiteral("int. Nummer:"), GewaehlteGruppe));
    artLayout->addWidget(intern);
    Ueberschriftlabel = new QLabel(stamm);
    Ueberschriftlabel->setObjectName(QStringLiteral("Ueberschriftlabel"));
    // Stays hidden for an ordinary address; setUeberschrift shows it when the window was opened
    // for a contact.
    Ueberschriftlabel->hide();
    stammLayout->addWidget(Ueberschriftlabel);
    stammLayout->addWidget(GewaehlteGruppe);

    auto *spalten = new QHBoxLayout;
    stammLayout->addLayout(spalten, 1);
    auto *privat = new QGroupBox(QStringLiteral("private Daten"), stamm);
    privat->setObjectName(QStringLiteral("PrivateDaten"));
    auto *pf = new QFormLayout(privat);
    pf->addRow(QStringLiteral("Name:"), edit("name", privat));
    pf->addRow(QStringLiteral("Anrede:"),
               leerbar("SpeedButton19", "anrede", liste("anrede", privat, werteliste("anreden", "anrede"), false)));
    pf->addRow(QStringLiteral("Vorname:"), edit("vorname", privat));
    // Just created here. The constructor fills and binds it after all pages exist.
    BriefanredeCombo = new QComboBox(privat);
    BriefanredeCombo->setObjectName(QStringLiteral("BriefanredeCombo"));
    BriefanredeCombo->setEditable(true);
    AnredeGenerierenButton = new QPushButton(QStringLiteral("Anrede generieren"), privat);
    AnredeGenerierenButton->setObjectName(QStringLiteral("AnredeGenerierenButton"));
    AnredeGenerierenButton->setToolTip(QStringLiteral("Anrede generieren"));
    connect(AnredeGenerierenButton, &QPushButton::clicked, this, &TGruppenstammdaten2::anredeGenerieren);
    auto *briefzeile = new QHBoxLayout;
    briefzeile->addWidget(BriefanredeCombo, 1);
    briefzeile->addWidget(AnredeGenerierenButton);
    pf->addRow(QStringLiteral("Briefanrede:"), briefzeile);
    pf->addRow(QStringLiteral("Suffix:"),
               leerbar("SpeedButton10", "suffix", liste("suffix", privat, werteliste("suffixe", "suffix"), false)));
    pf->addRow(QStringLiteral("Titel:"),
               leerbar("SpeedButton11", "titel", liste("titel", privat, werteliste("titel", "titel"), false)));
    pf->addRow(QStringLiteral("Straße:"), edit("strasse", privat));
    auto *plz = edit("plz", privat);
    pf->addRow(QStringLiteral("Plz:"), plz);
    ortCombo = new QComboBox(privat);
    ortCombo->setObjectName(QStringLiteral("ortCombo"));
    ortCombo->setEditable(true);
    // Starts without entries and shows the stored place. The entries come from postleitzahl, once
    // a postcode has been entered.
    m_bindung->binden(ortCombo, g, QStringLiteral("ort"));
    pf->addRow(QStringLiteral("Ort:"), ortCombo);
    pf->addRow(QStringLiteral("Bundesland:"), leerbar("SpeedButton12", "land", liste("land", privat, bundeslaender, false)));
    pf->addRow(QStringLiteral("Region / Bezirk:"), edit("region", privat));
    pf->addRow(QStringLiteral("Staat:"), edit("staat", privat));
    auto *kommPrivat = new QGroupBox(QStringLiteral("Kommunikation"), privat);
    auto *kp = new QFormLayout(kommPrivat);
    kp->addRow(QStringLiteral("Emailadresse:"), mail("SpeedButton4", "email", edit("email", kommPrivat)));
    kp->addRow(QStringLiteral("Homepage:"), homepage("SpeedButton3", "homepage", edit("homepage", kommPrivat)));
    for (const auto &[feld, titel] : {std::pair{"telefon", "Telefonnummer:"}, {"handy", "Handy:"}, {"fax", "Faxnr.:"}}) {
        QLineEdit *e = edit(feld, kommPrivat);
        // qstrcmp compares the characters; == on two const char pointers would compare addresses.
        // The mobile number is left without the format hint.
        if (qstrcmp(feld, "handy") != 0)
            e->setToolTip(kTelefonhinweis);
        kp->addRow(QString::fromUtf8(titel), e);
    }
    // The field is created and bound but belongs to no form row. Without hide() it would appear at
    // the top left corner of the group, on top of the other fields.
    edit("email2", kommPrivat)->hide();
    pf->addRow(kommPrivat);
    pf->addRow(QStringLiteral("Geburtsdatum:"), datum("geburtsdatum", QStringLiteral("Geburtsdatum"), privat));
    pf->addRow(QStringLiteral("Todesdatum:"), datum("todesdatum", QStringLiteral("Todesdatum"), privat));
    pf->addRow(haken("geberinnerung", QStringLiteral("Geb. Erinnerung:"), privat));

    auto *dienst = new QGroupBox(QStringLiteral("dienstliche Daten"), stamm);
    dienst->setObjectName(QStringLiteral("DienstlicheDaten"));
    auto *df = new QFormLayout(dienst);
    df->addRow(QStringLiteral("Organisation:"), edit("organisation", dienst));
    df->addRow(QString(), edit("organisation2", dienst));
    df->addRow(QStringLiteral("Funktion:"), edit("position", dienst));
    df->addRow(QStringLiteral("Abteilung:"), edit("abteilung", dienst));
    df->addRow(QStringLiteral("Amtsbezeichnung:"), edit("amtsbezeichnung", dienst));
    df->addRow(QStringLiteral("Straße:"), edit("strassedienst", dienst));
    auto *plzdienst = edit("plzdienst", dienst);
    df->addRow(QStringLiteral("Plz:"), plzdienst);
    ortdienstCombo = new QComboBox(dienst);
    ortdienstCombo->setObjectName(QStringLiteral("ortdienstCombo"));
    ortdienstCombo->setEditable(true);
    m_bindung->binden(ortdienstCombo, g, QStringLiteral("ortdienst"));
    df->addRow(QStringLiteral("Ort:"), ortdienstCombo);
    df->addRow(QStringLiteral("Bundesland:"),
               leerbar("SpeedButton13", "landdienst", liste("landdienst", dienst, bundeslaender, false)));
    df->addRow(QStringLiteral("Region / Bezirk:"), edit("regiondienst", dienst));
    df->addRow(QStringLiteral("Staat:"), edit("staatdienst", dienst));
    auto *kommDienst = new QGroupBox(QStringLiteral("Kommunikation"), dienst);
    auto *kd = new QFormLayout(kommDienst);
    kd->addRow(QStringLiteral("Emailadresse:"), mail("SpeedButton5", "email1dienst", edit("email1dienst", kommDienst)));
    kd->addRow(QStringLiteral("Emailadresse 2:"), mail("SpeedButton6", "email2dienst", edit("email2dienst", kommDienst)));
    kd->addRow(QStringLiteral("Homepage:"),
               homepage("SpeedButton2", "homepagedienst", edit("homepagedienst", kommDienst)));
    for (const auto &[feld, titel] : {std::pair{"teldienst", "Telefonnummer:"}, {"tel2dienst", "Telefonnr. 2 (Durchwahl):"},
                                      {"handydienst", "Handy:"}, {"faxdienst", "Faxnr.:"}}) {
        QLineEdit *e = edit(feld, kommDienst);
        if (qstrcmp(feld, "handydienst") != 0)
            e->setToolTip(kTelefonhinweis);
        kd->addRow(QString::fromUtf8(titel), e);
    }
    df->addRow(kommDienst);
    spalten->addWidget(privat, 1);
    spalten->addWidget(dienst, 1);
    // The scroll area and not the page itself becomes the tab. Code that walks through the tabs,
    // like farbeSetzen, therefore has to unwrap it to reach the page.
    auto *rollen = new QScrollArea;
    rollen->setWidgetResizable(true);
    rollen->setWidget(stamm);
    PageControl1->addTab(rollen, QStringLiteral("Stammdaten"));
    // editingFinished comes when the user presses Enter or leaves the field, so the lookup does
    // not run for each typed digit.
    connect(plz, &QLineEdit::editingFinished, this, [this] { postleitzahl(QStringLiteral("plz")); });
    connect(plzdienst, &QLineEdit::editingFinished, this, [this] { postleitzahl(QStringLiteral("plzdienst")); });

    // ---- Ansprechpartner
    auto *kontaktseite = new QWidget;
    kontaktseite->setObjectName(QStringLiteral("AnsprechpartnerSeite"));
    auto *ks = new QVBoxLayout(kontaktseite);
    Ansprechpartnergruppe = new QGroupBox(QStringLiteral("Ansprechpartner"), kontaktseite);
    Ansprechpartnergruppe->setObjectName(QStringLiteral("Ansprechpartnergruppe"));
    auto *ag = new QVBoxLayout(Ansprechpartnergruppe);
    auto *werkzeuge = new QHBoxLayout;
    const auto werkzeug = [this](const char *name, const QString &text, const QString &hinweis) {
        auto *b = new QToolButton(Ansprechpartnergruppe);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hinweis);
        return b;
    };
    ToolButton7 = werkzeug("ToolButton7", QStringLiteral("+"), QStringLiteral("neuen Ansprechpartnerdatensatz anlegen"));
    ToolButton6 = werkzeug("ToolButton6", QStringLiteral("−"), QStringLiteral("Ansprechpartnerverknüpfung löschen"));
    ToolButton19 = werkzeug("ToolButton19", QStringLiteral("…"), QStringLiteral("editieren"));
    Button3 = new QPushButton(QStringLiteral("alle(!) unteren dienstlichen Adressen durch diese ersetzen"),
                              Ansprechpartnergruppe);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button2 = new QPushButton(QStringLiteral("gewählte(!) dienstl. Ansprechp.-Adresse durch diese ersetzen"),
                              Ansprechpartnergruppe);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("Ansprechpartner aus Liste wählen"), Ansprechpartnergruppe);
    Button1->setObjectName(QStringLiteral("Button1"));
    for (QWidget *w : std::initializer_list<QWidget *>{ToolButton7, ToolButton6, ToolButton19, Button3, Button2, Button1})
        werkzeuge->addWidget(w);
    werkzeuge->addStretch();
    ag->addLayout(werkzeuge);
    TMSDBBrixelGrid1 = new TTMSDBBrixelGrid(Ansprechpartnergruppe);
    TMSDBBrixelGrid1->setObjectName(QStringLiteral("TMSDBBrixelGrid1"));
    // The grid lists whatever range is set on this table. Adressfensteroeffnen limits it to the
    // contacts of the current address.
    TMSDBBrixelGrid1->setDatenmenge(datenbank->GruppenAnsprechpartnerTable);
    TMSDBBrixelGrid1->setSpalten({{QStringLiteral("anrede"), QStringLiteral("Anrede")},
                                  {QStringLiteral("name"), QStringLiteral("Name")},
                                  {QStringLiteral("vorname"), QStringLiteral("Vorname")},
                                  {QStringLiteral("position"), QStringLiteral("Funktion")},
                                  {QStringLiteral("abteilung"), QStringLiteral("Abteilung")},
                                  {QStringLiteral("teldienst"), QStringLiteral("Telefon")},
                                  {QStringLiteral("tel2dienst"), QStringLiteral("Durchwahl")},
                                  {QStringLiteral("email1dienst"), QStringLiteral("Email")},
                                  {QStringLiteral("zaehler"), QStringLiteral("int. Nummer")}});
    ag->addWidget(TMSDBBrixelGrid1, 1);
    ks->addWidget(Ansprechpartnergruppe);
    PageControl1->addTab(kontaktseite, QStringLiteral("Ansprechpartner"));
    connect(ToolButton7, &QToolButton::clicked, this, &TGruppenstammdaten2::ansprechpartnerNeu);
    connect(ToolButton19, &QToolButton::clicked, this, &TGruppenstammdaten2::ansprechpartnerEditieren);
    connect(ToolButton6, &QToolButton::clicked, this, &TGruppenstammdaten2::ansprechpartnerLoesen);
    connect(Button1, &QPushButton::clicked, this, &TGruppenstammdaten2::ansprechpartnerAusListe);
    // Both buttons share one method; false passes the address to the selected contact, true to all
    // contacts listed.
    connect(Button2, &QPushButton::clicked, this, [this] { dienstadresseWeitergeben(false); });
    connect(Button3, &QPushButton::clicked, this, [this] { dienstadresseWeitergeben(true); });
    connect(TMSDBBrixelGrid1, &QTableView::doubleClicked, this, &TGruppenstammdaten2::ansprechpartnerEditieren);
    // The contact table reports its changes, so the buttons that need a contact follow when one is
    // added or removed, without each command having to think of it.
    connect(datenbank->GruppenAnsprechpartnerTable, &Datenmenge::geaendert, this,
            &TGruppenstammdaten2::ansprechpartnerbuttons);

    // ---- Berechtigungen
    auto *rechte = new QWidget;
    rechte->setObjectName(QStringLiteral("Berechtigungen"));
    auto *rl = new QVBoxLayout(rechte);
    CheckListBox2 = new QListWidget(rechte);
    CheckListBox2->setObjectName(QStringLiteral("CheckListBox2"));
    rl->addWidget(CheckListBox2);
    PageControl1->addTab(rechte, QStringLiteral("Berechtigungen"));

    // ---- Verteiler
    Verteilerseite = new QWidget;
    Verteilerseite->setObjectName(QStringLiteral("Verteiler"));
    auto *vl = new QVBoxLayout(Verteilerseite);
    auto *flags = new QGroupBox(Verteilerseite);
    auto *fl = new QHBoxLayout(flags);
    DBCheckBox6 = haken("datennichtweiterverarbeit", QStringLiteral("Daten nicht weiterverarbeiten:"), flags);
    // Replaces the name built from the column that haken has just given.
    DBCheckBox6->setObjectName(QStringLiteral("DBCheckBox6"));
    DBCheckBox6->setToolTip(QStringLiteral("Daten nicht weiter verarbeiten / kein Export"));
    infosPostBox = haken("infosvershcicken", QStringLiteral("Infos per Post:"), flags);
    infosMailBox = haken("infosmail", QStringLiteral("Infos per Mail:"), flags);
    for (QWidget *w : std::initializer_list<QWidget *>{DBCheckBox6, infosPostBox, infosMailBox})
        fl->addWidget(w);
    fl->addStretch();
    vl->addWidget(flags);
    // clicked comes from the user's action and not from setChecked. Loading an address with this
    // box ticked therefore leaves the two info boxes as stored; they are cleared just when the
    // user ticks it.
    connect(DBCheckBox6, &QCheckBox::clicked, this, [this](bool an) {
        if (an) {
            infosPostBox->setChecked(false);
            infosMailBox->setChecked(false);
        }
    });
    auto *listen = new QHBoxLayout;
    auto *kategorien = new QGroupBox(QStringLiteral("Kategorien"), Verteilerseite);
    auto *kl = new QVBoxLayout(kategorien);
    Tree = new QTreeWidget(kategorien);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    kl->addWidget(Tree);
    auto *verteiler = new QGroupBox(QStringLiteral("Verteiler"), Verteilerseite);
    auto *vgl = new QVBoxLayout(verteiler);
    CheckListBox1 = new QListWidget(verteiler);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    vgl->addWidget(CheckListBox1);
    listen->addWidget(kategorien, 1);
    listen->addWidget(verteiler, 1);
    vl->addLayout(listen, 1);
    PageControl1->addTab(Verteilerseite, QStringLiteral("Verteiler"));
    connect(Tree, &QTreeWidget::itemChanged, this, &TGruppenstammdaten2::baumGeaendert);
    // Any single tick sends the whole list, not just the changed row. Row i belongs to
    // Verteiler[i]: if the third entry there is "17", the third row is passed as number 17 with
    // its tick. Name and description stay empty. The list widget must therefore not be sorted or
    // filtered apart from Verteiler.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
        if (m_aufbau)
            return;
        QVector<Zugehoerigkeit> eintraege;
        for (int i = 0; i < CheckListBox1->count(); ++i)
            eintraege.append({Verteiler.value(i).toInt(), {}, {}, CheckListBox1->item(i)->checkState() == Qt::Checked});
        Verteilerlistensetzen(adresse(), eintraege);
    });
    // Works like the handler above, with Nutzerliste as the partner list: row i of the widget
    // carries the permission of the user in Nutzerliste[i].
    connect(CheckListBox2, &QListWidget::itemChanged, this, [this] {
        if (m_aufbau)
            return;
        QVector<Zugehoerigkeit> eintraege;
        for (int i = 0; i < CheckListBox2->count(); ++i)
            eintraege.append({Nutzerliste.value(i).toInt(), {}, {}, CheckListBox2->item(i)->checkState() == Qt::Checked});
        Nutzerrechtesetzen(adresse(), eintraege);
    });

    // ---- Details
    auto *details = new QWidget;
    details->setObjectName(QStringLiteral("Details"));
    auto *dl = new QHBoxLayout(details);
    auto *links = new QFormLayout;
    auto *bemerkungen = new QPlainTextEdit(details);
    bemerkungen->setObjectName(QStringLiteral("DBMemobemerkungen"));
    m_bindung->binden(bemerkungen, g, QStringLiteral("bemerkungen"));
    links->addRow(QStringLiteral("Bemerkungen:"), bemerkungen);
    links->addRow(QStringLiteral("Zahlungsart:"),
                  leerbar("SpeedButton14", "zahlungsart",
                          liste("zahlungsart", details, werteliste("zahlungsarten", "zahlungsart"), false)));
    links->addRow(QStringLiteral("aufmerksam:"),
                  leerbar("SpeedButton16", "aufmerksamdurch",
                          liste("aufmerksamdurch", details, werteliste("aufmerksam", "aufmerksamdurch"), false)));
    links->addRow(QStringLiteral("Schulnummer:"), edit("schulnr", details));
    links->addRow(QStringLiteral("Schultyp:"),
                  leerbar("SpeedButton17", "schulform",
                          liste("schulform", details, werteliste("gruppentypen", "gruppentyp"), false)));
    // Unlike the lists made by `liste`, the entries carry a number as data beside the visible
    // name. The blank first entry carries a null value, which is what "Löschen" in feldmenue looks
    // for first.
    auto *ressort = new QComboBox(details);
    ressort->setObjectName(QStringLiteral("DBCombomedienressor"));
    ressort->addItem(QString(), QVariant());
    QSqlQuery rq = datenbank->Connection.ausfuehren(
        QStringLiteral("select zaehler, medienressor from medienressorliste order by medienressor"));
    while (rq.next())
        ressort->addItem(rq.value(1).toString(), rq.value(0).toInt());
    m_bindung->binden(ressort, g, QStringLiteral("medienressor"), QStringLiteral("medienressor"));
    links->addRow(QStringLiteral("Medienressort:"), leerbar("SpeedButton15", "medienressor", ressort));
    links->addRow(QStringLiteral("Ausschuss:"), edit("ausschuesse", details));
    links->addRow(QStringLiteral("Partei:"), edit("partei", details));
    links->addRow(QStringLiteral("Sprache:"),
                  leerbar("SpeedButton18", "sprache", liste("sprache", details, werteliste("sprachen", "sprache"), false)));
    Tabulabel = new QLabel(QStringLiteral("Tabu:"), details);
    Tabulabel->setObjectName(QStringLiteral("Tabulabel"));
    TabuMemo = new QPlainTextEdit(details);
    TabuMemo->setObjectName(QStringLiteral("DBMemotabu"));
    m_bindung->binden(TabuMemo, g, QStringLiteral("tabu"));
    // Shares a column with TabuMemo. tabuZeigen shows this note in place of the memo when the
    // content belongs to another user.
    Tabunotiz = new QLabel(details);
    Tabunotiz->setObjectName(QStringLiteral("Tabunotiz"));
    Tabunotiz->setWordWrap(true);
    auto *tabuspalte = new QVBoxLayout;
    tabuspalte->addWidget(TabuMemo);
    tabuspalte->addWidget(Tabunotiz);
    links->addRow(Tabulabel, tabuspalte);
    auto *entscheiden = new QPlainTextEdit(details);
    entscheiden->setObjectName(QStringLiteral("DBMemozuentscheiden"));
    m_bindung->binden(entscheiden, g, QStringLiteral("zuentscheiden"));
    links->addRow(QStringLiteral("zu entscheiden:"), entscheiden);
    auto *webimport = haken("webimport", QStringLiteral("Bildungsdatensatz:"), details);
    webimport->setToolTip(QStringLiteral("Dieser Datensatz stammt aus dem Bildungsmodul bzw. der Webschnittstelle"));
    links->addRow(webimport);
    kontaktwdtBox = haken("kontaktwdt", QStringLiteral("Kontakt WDT:"), details);
    kontaktkvtBox = haken("kontaktkvt", QStringLiteral("Kontakt KVT:"), details);
    links->addRow(kontaktwdtBox);
    links->addRow(kontaktkvtBox);
    // Bound without a form row and hidden, in the same way as the field email2.
    haken("verifikation", QStringLiteral("verifiziert:"), details)->hide();
    auto *rechts = new QFormLayout;
    rechts->addRow(QStringLiteral("int. Nummer:"), anzeige("zaehler", details));
    rechts->addRow(QStringLiteral("Herkunft:"), anzeige("herkunft", details));
    rechts->addRow(QStringLiteral("angelegt am:"), anzeige("angelegtam", details));
    // The column holds a user number, so a plain bound label would show that number. The name is
    // looked up once, while the page is being built.
    auto *ersteller = new QLabel(Nutzernamelesen(g->value(QStringLiteral("angelegtvonnutzernr")).toInt()), details);
    ersteller->setObjectName(QStringLiteral("Erstellerlabel"));
    rechts->addRow(QStringLiteral("angelegt von:"), ersteller);
    rechts->addRow(QStringLiteral("Original angelegt von:"), anzeige("originalerstelltvon", details));
    rechts->addRow(QStringLiteral("Original geändert von:"), anzeige("originalgeaendertvon", details));
    rechts->addRow(QStringLiteral("letzte Änderung am:"), anzeige("letzteaenderung", details));
    rechts->addRow(QStringLiteral("letzte Änderung von:"), anzeige("letzteaenderungvon", details));
    Hauptdatensatzlabel = new QLabel(details);
    Hauptdatensatzlabel->setObjectName(QStringLiteral("Hauptdatensatzlabel"));
    SpeedButton8 = new QToolButton(details);
    SpeedButton8->setObjectName(QStringLiteral("SpeedButton8"));
    SpeedButton8->setText(QStringLiteral("−"));
    SpeedButton8->setToolTip(QStringLiteral("Ansprechpartnerverknüpfung löschen"));
    SpeedButton9 = new QToolButton(details);
    SpeedButton9->setObjectName(QStringLiteral("SpeedButton9"));
    SpeedButton9->setText(QStringLiteral("…"));
    SpeedButton9->setToolTip(QStringLiteral("Hauptdatensatz ändern"));
    auto *haupt = new QHBoxLayout;
    haupt->addWidget(Hauptdatensatzlabel, 1);
    haupt->addWidget(SpeedButton8);
    haupt->addWidget(SpeedButton9);
    rechts->addRow(QStringLiteral("ist Ansprechpartner von:"), haupt);
    Webhinweis = new QLabel(details);
    Webhinweis->setObjectName(QStringLiteral("Webhinweis"));
    rechts->addRow(Webhinweis);
    dl->addLayout(links, 2);
    dl->addLayout(rechts, 1);
    PageControl1->addTab(details, QStringLiteral("Details"));
    // Removes the link to the main record by writing null, not 0. hauptdatensatzZeigen then reads
    // the empty field as 0, changes the description and disables both buttons. A missing link ends
    // the handler before the row goes into edit mode.
    connect(SpeedButton8, &QToolButton::clicked, this, [this] {
        Tabelle *gr = datenbank->Gruppen;
        if (gr->value(QStringLiteral("ansprechpartnervon")).toInt() < 1)
            return;
        gr->edit();
        gr->setValue(QStringLiteral("ansprechpartnervon"), QVariant());
        gr->post();
        hauptdatensatzZeigen();
    });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] {
        const int haupt = datenbank->Gruppen->value(QStringLiteral("ansprechpartnervon")).toInt();
        if (haupt < 1)
            return;
        // Noted before the main record is opened, because adresse() reads the shared cursor and
        // that may stand elsewhere afterwards. The second Ansprechpartneroeffnen returns to this
        // number, and FormActivate then brings the billing row and the locks back in line.
        const int eigene = adresse();
        Ansprechpartneroeffnen(haupt, true, {});
        Ansprechpartneroeffnen(eigene, false, {});
        FormActivate();
        // The button's parent is the Details page, so the user comes back to the page the command
        // was started from, whatever its position among the tabs.
        PageControl1->setCurrentIndex(PageControl1->indexOf(SpeedButton9->parentWidget()));
    });

    // ---- Rechnungsadresse
    auto *rechnung = new QWidget;
    rechnung->setObjectName(QStringLiteral("Rechnungsadresse"));
    auto *rf = new QFormLayout(rechnung);
    // These fields are bound to a table of their own. FormActivate therefore has to lock them
    // separately and to move that table to the address.
    for (const auto &[feld, titel] : {std::pair{"name", "Name:"}, {"name2", "Name 2:"}, {"strasse", "Straße:"},
                                      {"plz", "Plz:"}, {"ort", "Ort:"}, {"blz", "BLZ:"}, {"bankkontonr", "Kontonr.:"}}) {
        auto *e = new QLineEdit(rechnung);
        e->setObjectName(QStringLiteral("Rechnung") + QString::fromLatin1(feld));
        m_bindung->binden(e, datenbank->GruppenRechnungsadressen, QString::fromLatin1(feld));
        // The captions contain "ß", which takes two bytes in UTF-8, so they need fromUtf8. The
        // column names are plain ASCII and get by with fromLatin1.
        rf->addRow(QString::fromUtf8(titel), e);
    }
    PageControl1->addTab(rechnung, QStringLiteral("Rechnungsadresse"));
}

// Looks up place, state and country for the postcode just entered. The column passed in decides
// which set is filled: "plzdienst" gives the ending "dienst" and so ortdienst, landdienst and
// staatdienst; "plz" gives an empty ending and so ort, land and staat.
void TGruppenstammdaten2::postleitzahl(const QString &plzfeld)
{
    const bool dienst = plzfeld == u"plzdienst";
    const QString endung = dienst ? QStringLiteral("dienst") : QString();
    Tabelle *g = datenbank->Gruppen;
    // editingFinished can also come from a field that is merely left, so a user without the write
    // right or an empty table ends here before the row is touched.
    if (!Schreibrecht(Modul::Adressen) || g->isEmpty())
        return;
    QStringList orte;
    Ortundbundeslandsetzen(g, g->value(plzfeld).toString(), &orte, QStringLiteral("ort") + endung,
                           QStringLiteral("land") + endung, QStringLiteral("staat") + endung);
    QComboBox *box = dienst ? ortdienstCombo : ortCombo;
    // Read after the lookup, which may have set a new place, and before the box is emptied.
    const QString ort = g->value(QStringLiteral("ort") + endung).toString();
    // Emptying and refilling change the box's text for a moment. Blocking its signals until the
    // end of the function keeps these in-between texts from reaching anything connected to the
    // box.
    const QSignalBlocker sperre(box);
    box->clear();
    box->addItems(orte);
    // Adding entries to the empty box makes the first one current. With the places A and B and B
    // in the table, the box would show A, so the stored place is put back as the last step.
    box->setEditText(ort);
}

// Builds a tree of two levels, categories with their subcategories, each ticked as stored for the
// address.
void TGruppenstammdaten2::kategorienbaumAufbauen()
{
    // The former value is put back at the end instead of false. When the constructor calls this,
    // the flag was already true and has to stay so for the steps that follow.
    const bool vorher = m_aufbau;
    m_aufbau = true;
    Tree->clear();
    for (const Kategorieknoten &k : Kategorienbaumlesen(adresse())) {
        auto *oben = new QTreeWidgetItem(Tree, {k.name});
        // The category number travels with the node; baumGeaendert reads it from here to know what
        // to store.
        oben->setData(0, Qt::UserRole, k.zaehler);
        oben->setCheckState(0, k.angehakt ? Qt::Checked : Qt::Unchecked);
        fettWennAngehakt(oben);
        for (const Kategorieknoten &u : k.unterkategorien) {
            auto *unten = new QTreeWidgetItem(oben, {u.name});
            unten->setData(0, Qt::UserRole, u.zaehler);
            unten->setCheckState(0, u.angehakt ? Qt::Checked : Qt::Unchecked);
            fettWennAngehakt(unten);
        }
    }
    Tree->expandAll();
    m_aufbau = vorher;
}

// Runs after each change to a node, which includes its font and not just its tick. It stores the
// one node that was changed; unticking a category leaves the ticks of its subcategories as they
// are.
void TGruppenstammdaten2::baumGeaendert(QTreeWidgetItem *knoten)
{
    if (m_aufbau)
        return;
    const bool angehakt = knoten->checkState(0) == Qt::Checked;
    Kategoriesetzen(adresse(), knoten->data(0, Qt::UserRole).toInt(), angehakt);
    // Bold type and the parent's tick below would call this method again through itemChanged.
    // Without the flag the parent's tick would be stored as well. Resetting to false is right
    // because the method returns early when the flag was set on entry.
    m_aufbau = true;
    fettWennAngehakt(knoten);
    // A ticked subcategory shows its parent ticked too, without storing it.
    if (angehakt && knoten->parent() && knoten->parent()->checkState(0) != Qt::Checked) {
        knoten->parent()->setCheckState(0, Qt::Checked);
        fettWennAngehakt(knoten->parent());
    }
    m_aufbau = false;
}

// Fills the widget and Verteiler side by side, one number for each row in the same order. The tick
// handler finds the number by row index, so both are cleared together and grow together.
void TGruppenstammdaten2::verteilerAufbauen()
{
    const bool vorher = m_aufbau;
    m_aufbau = true;
    CheckListBox1->clear();
    Verteiler.clear();
    for (const Zugehoerigkeit &e : Verteilerlistenlesen(adresse())) {
        auto *eintrag = new QListWidgetItem(e.name, CheckListBox1);
        eintrag->setCheckState(e.angehakt ? Qt::Checked : Qt::Unchecked);
        eintrag->setToolTip(e.beschreibung);
        Verteiler << QString::number(e.zaehler);
    }
    m_aufbau = vorher;
}

// Same pairing as in verteilerAufbauen, here between CheckListBox2 and Nutzerliste.
void TGruppenstammdaten2::nutzerAufbauen()
{
    const bool vorher = m_aufbau;
    m_aufbau = true;
    CheckListBox2->clear();
    Nutzerliste.clear();
    for (const Zugehoerigkeit &e : Nutzerrechtelesen(adresse())) {
        auto *eintrag = new QListWidgetItem(e.name, CheckListBox2);
        eintrag->setCheckState(e.angehakt ? Qt::Checked : Qt::Unchecked);
        Nutzerliste << QString::number(e.zaehler);
    }
    m_aufbau = vorher;
}

void TGruppenstammdaten2::statusZeigen()
{
    // Removes the labels of an earlier call, one at a time, until the search finds none. Without
    // this a second call would add five more panels, and the clock's search for "Panel0" could hit
    // an outdated one.
    while (StatusBar1->findChild<QLabel *>())
        delete StatusBar1->findChild<QLabel *>();
    Tabelle *g = datenbank->Gruppen;
    QString erstellt = QStringLiteral("Angelegt von: ") + Nutzernamelesen(g->value(QStringLiteral("angelegtvonnutzernr")).toInt())
                       + QStringLiteral(" am ") + datumUndZeit(g->value(QStringLiteral("angelegtam")), " um ")
                       + QStringLiteral(" letzte Änderung am ")
                       + datumUndZeit(g->value(QStringLiteral("letzteaenderung")), " um ");
    // The name is appended when there is one, so a row without it does not end in a dangling " von
    // ".
    if (!g->value(QStringLiteral("letzteaenderungvon")).toString().isEmpty())
        erstellt += QStringLiteral(" von ") + g->value(QStringLiteral("letzteaenderungvon")).toString();
    // Five panels: the clock, the position such as "12/340" from record number and record count,
    // two blank ones, and the creation and change note. The first one is named "Panel0", under
    // which Timer1 finds it.
    const QString texte[] = {Statusuhrtext(Jetzt()),
                             QString::number(g->recNo()) + QLatin1Char('/') + QString::number(g->recordCount()),
                             QString(), QString(), erstellt};
    for (int i = 0; i < 5; ++i) {
        auto *panel = new QLabel(texte[i], StatusBar1);
        panel->setObjectName(QStringLiteral("Panel") + QString::number(i));
        // Just the last panel, which has the longest text, takes the spare width.
        StatusBar1->addWidget(panel, i == 4 ? 1 : 0);
    }
}

// Decides how the tabu field appears. Without a recorded author (null or 0) the memo is shown
// normally; for the author the caption turns red; for any other user the memo gives way to a note
// that names whom to ask. The first lines restore the normal state, so the method can be repeated
// for another row.
void TGruppenstammdaten2::tabuZeigen()
{
    Tabunotiz->hide();
    Tabulabel->setStyleSheet({});
    TabuMemo->show();
    const QVariant ersteller = datenbank->Gruppen->value(QStringLiteral("tabuersteller"));
    if (ersteller.isNull() || ersteller.toInt() == 0)
        return;
    if (ersteller.toInt() == Globalkonfig.Benutzernr) {
        Tabulabel->setStyleSheet(QStringLiteral("color: red"));
        return;
    }
    TabuMemo->hide();
    QSqlQuery q = datenbank->Connection.ausfuehren(QStringLiteral("select name, telefonnr from nutzer where zaehler = ?"),
                                                   {ersteller.toInt()});
    // The condition fetches the row before the values are read. When the author's user row is
    // gone, the note says so instead of showing an empty name and number.
    Tabunotiz->setText(q.next() ? QStringLiteral("Bitte die Inhalte vom TABU-Feld bei ") + q.value(0).toString()
                                      + QStringLiteral(" (Tel.: ") + q.value(1).toString() + QStringLiteral(") erfragen.")
                                : QStringLiteral("Der Ersteller des Tabufeldes wurde gelöscht."));
    Tabunotiz->show();
}

// Shows which record this address is a contact of. An empty link reads as 0. Going to the main
// record needs a link; removing the link needs the write right too.
void TGruppenstammdaten2::hauptdatensatzZeigen()
{
    const int haupt = datenbank->Gruppen->value(QStringLiteral("ansprechpartnervon")).toInt();
    Hauptdatensatzlabel->setText(Hauptdatensatzbeschreibung(haupt));
    SpeedButton8->setEnabled(haupt > 0 && Schreibrecht(Modul::Adressen));
    SpeedButton9->setEnabled(haupt > 0);
}

// The four commands here work on the selected contact and need one. Adding a contact and choosing
// one from the list are left out on purpose of this test, since they have to work on an empty
// list. active() is asked first, so a closed table is not asked whether it is empty.
void TGruppenstammdaten2::ansprechpartnerbuttons()
{
    Tabelle *k = datenbank->GruppenAnsprechpartnerTable;
    const bool kontakte = k->active() && !k->isEmpty();
    for (QWidget *w : std::initializer_list<QWidget *>{ToolButton19, ToolButton6, Button2, Button3})
        w->setEnabled(kontakte);
}

// Visibility depends on the argument and not on the composed text, because the fixed beginning
// makes that text non-empty in any case.
void TGruppenstammdaten2::setUeberschrift(const QString &ueberschrift)
{
    Ueberschriftlabel->setText(QStringLiteral("Ansprechpartnerdatensatz von ") + ueberschrift);
    Ueberschriftlabel->setVisible(!ueberschrift.isEmpty());
}

void TGruppenstammdaten2::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    FormActivate();
}

// ActivationChange comes when the window loses the focus as well as when it gains it.
// isActiveWindow() picks the second case, so the state is renewed when the user returns from
// another window.
void TGruppenstammdaten2::changeEvent(QEvent *ereignis)
{
    QDialog::changeEvent(ereignis);
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

// Brings locks, colours and the billing row in line with the current address and the user's
// rights. It runs at showing, at each activation and after a contact was opened, so each step must
// bear being repeated.
void TGruppenstammdaten2::FormActivate()
{
    const bool schreiben = Schreibrecht(Modul::Adressen);
    // A recorded date of death locks the distribution lists even for users who may write. The
    // other controls depend on the write right alone.
    const bool verstorben = !datenbank->Gruppen->value(QStringLiteral("todesdatum")).isNull();
    CheckListBox1->setEnabled(schreiben && !verstorben);
    // Without the write right every page is read-only.
    m_bindung->setNurLesen(datenbank->Gruppen, !schreiben);
    m_bindung->setNurLesen(datenbank->GruppenRechnungsadressen, !schreiben);
    // setNurLesen deals with the bound fields. These controls need disabling as well, because the
    // lists and the tree store their ticks themselves and the button writes to the row.
    for (QWidget *w : std::initializer_list<QWidget *>{GewaehlteGruppe, Ansprechpartnergruppe, CheckListBox2, Tree,
                                                       DBCheckBox6, infosPostBox, infosMailBox, AnredeGenerierenButton})
        w->setEnabled(schreiben);
    for (QToolButton *k : std::as_const(Leerenknoepfe))
        k->setEnabled(schreiben);
    historieButton->setEnabled(schreiben);
    // The number is tested first, so no search for web requests is made for an empty table.
    webschnittstelleButton->setEnabled(adresse() > 0 && Webanfragenvorhanden(adresse(), 0));
    farbeSetzen();
    hauptdatensatzZeigen();
    if (schreiben) {
        // This can run inside a Qt event handler, and an exception must not leave one. The failure
        // is reported here and the rest of the window stays usable.
        try {
            Rechnungsadresseanlegen(adresse());
        } catch (const std::exception &fehler) {
            Meldungen::fehler(QStringLiteral("Die Rechnungsadresse konnte nicht angelegt werden.\n\n")
                              + Meldungen::fehlertext(fehler));
        }
    } else if (datenbank->GruppenRechnungsadressen->active()) {
        // Without the write right no billing row is requested; the table is just moved to the row
        // of this address, if it is open.
        datenbank->GruppenRechnungsadressen->locate(QStringLiteral("gruppe"), adresse());
    }
}

// accept, reject and the window's close button of a QDialog end up here, so this one place decides
// about closing. Returning without QDialog::done keeps the window open.
void TGruppenstammdaten2::done(int ergebnis)
{
    Adressschliessung schliessung;
    schliessung.neuerDatensatz = neuerDatensatz;
    schliessung.institution = InstitutionRadio->isChecked();
    // The object carries data both ways: neuerDatensatz and institution go in, and geaendert is
    // read from it after a successful call.
    if (!Adressfensterschliessen(*HIS, schliessung))
        return;
    // Kept in the window because Adressfensteroeffnen returns it to its caller after the modal
    // loop has ended.
    geaendert = schliessung.geaendert;
    Timer1->stop();
    QDialog::done(ergebnis);
}

// ---- Commands and field tools ---------------------------------------------------

void TGruppenstammdaten2::ribbonAufbauen(QVBoxLayout *layout)
{
    // Comes first in the layout and holds the commands on two tabs. The buttons are kept as
    // members because FormActivate enables two of them and the print handler compares against a
    // third.
    Ribbon = new QTabWidget(this);
    Ribbon->setObjectName(QStringLiteral("Ribbon"));
    Ribbon->setMaximumHeight(90);
    layout->addWidget(Ribbon);
    webschnittstelleButton = Ribbonknopf(QStringLiteral("Webschnittstelle"), QStringLiteral("webschnittstelleButton"),
                                         this, QStringLiteral("Daten der Webschnittstelle anzeigen."));
    historieButton = Ribbonknopf(QStringLiteral("Historie"), QStringLiteral("historieButton"), this,
                                 QStringLiteral("Datensatzhistorie"));
    druckenButton = Ribbonknopf(QStringLiteral("&Drucken"), QStringLiteral("druckenButton"), this);
    seitenansichtButton = Ribbonknopf(QStringLiteral("&Seitenansicht"), QStringLiteral("seitenansichtButton"), this);
    Ribbon->addTab(Ribbonseite({webschnittstelleButton, historieButton}), QStringLiteral("Start"));
    Ribbon->addTab(Ribbonseite({druckenButton, seitenansichtButton}), QStringLiteral("Drucken"));
    const Ribbonecken ecken = Ribboneckenaufbauen(Ribbon, this, QStringLiteral("gruppen"));
    // Closing from the ribbon corner goes through reject and so through done() with its checks,
    // just like the other ways of closing.
    connect(ecken.schliessen, &QToolButton::clicked, this, &QDialog::reject);
    // The change history of the address, yesterday and today to begin with.
    connect(historieButton, &QToolButton::clicked, this, [this] {
        if (adresse() > 0 && Schreibrechtpruefen(Modul::Adressen))
            Nutzerhistoriezeigen(QStringLiteral("gruppen"), QString::number(adresse()), {}, {}, false, this);
    });
    connect(webschnittstelleButton, &QToolButton::clicked, this, [this] {
        if (adresse() > 0)
            Webanfragenzeigen(adresse(), 0);
    });
    // Both buttons share one handler. The comparison gives true for the preview button and false
    // for printing.
    for (QToolButton *k : {druckenButton, seitenansichtButton})
        connect(k, &QToolButton::clicked, this, [this, k] {
            Tdruckformulare druck(this);
            druck.printGruppenmaske(k == seitenansichtButton);
        });
}

// Colours the background of the pages from the settings. FormActivate calls it too, so a colour
// changed meanwhile shows when the window becomes active again.
void TGruppenstammdaten2::farbeSetzen()
{
    const QColor farbe = TColorzuQColor(Globalkonfig.Gruppenmaskenhintergrundfarbe);
    for (int i = 0; i < PageControl1->count(); ++i) {
        QWidget *seite = PageControl1->widget(i);
        // The first page sits inside a scroll area. Colouring that area would leave the page
        // itself unchanged, so its content is taken instead.
        if (auto *rollen = qobject_cast<QScrollArea *>(seite))
            seite = rollen->widget();
        QPalette palette = seite->palette();
        palette.setColor(QPalette::Window, farbe);
        seite->setPalette(palette);
        // A plain child widget does not paint its own background. Without this the palette colour
        // would stay invisible.
        seite->setAutoFillBackground(true);
    }
}

// Writes null, not an empty text, into the table's row and posts it at once, so the change does
// not wait for the window to close. The buttons are disabled without the write right, and the test
// here repeats that for any other caller.
void TGruppenstammdaten2::feldLeeren(const QString &feld)
{
    Tabelle *g = datenbank->Gruppen;
    if (!Schreibrecht(Modul::Adressen) || g->isEmpty())
        return;
    try {
        g->edit();
        g->setValue(feld, QVariant());
        g->post();
    } catch (const std::exception &fehler) {
        Meldungen::fehler(QStringLiteral("Das Feld konnte nicht geleert werden.\n\n") + Meldungen::fehlertext(fehler));
    }
}

void TGruppenstammdaten2::mailSchreiben(const QString &feld)
{
    Tabelle *g = datenbank->Gruppen;
    // The order matters: right and row are tested before anything is saved. Saving comes before
    // reading, so that a mail address just typed is the one used; if saving fails, no mail is
    // opened.
    if (!Schreibrecht(Modul::Adressen) || g->isEmpty() || !Datensatzspeichern(g))
        return;
    Mailsenden(g->value(feld).toString(), {}, {}, this, std::nullopt, false, QStringLiteral(";"));
}

// Builds the letter salutation from the form of address and the organisation. The result replaces
// whatever stood in the field, including a text typed by hand, and is posted at once.
void TGruppenstammdaten2::anredeGenerieren()
{
    Tabelle *g = datenbank->Gruppen;
    if (!Schreibrecht(Modul::Adressen) || g->isEmpty())
        return;
    try {
        g->edit();
        g->setValue(QStringLiteral("briefanrede"), Abgeordnetenanrede(g->value(QStringLiteral("anrede")).toString(),
                                                                       g->value(QStringLiteral("organisation")).toString()));
        g->post();
    } catch (const std::exception &fehler) {
        Meldungen::fehler(QStringLiteral("Die Briefanrede konnte nicht gespeichert werden.\n\n")
                          + Meldungen::fehlertext(fehler));
    }
}

// Builds the edit menu for one of three kinds of field. At most one of the casts succeeds, and the
// handlers tell the kinds apart by which pointer is set. A read-only line or memo gets just
// "Kopieren".
void TGruppenstammdaten2::feldmenue(QWidget *feld, const QPoint &stelle)
{
    auto *zeile = qobject_cast<QLineEdit *>(feld);
    auto *memo = qobject_cast<QPlainTextEdit *>(feld);
    auto *auswahl = qobject_cast<QComboBox *>(feld);
    const bool nurLesen = (zeile && zeile->isReadOnly()) || (memo && memo->isReadOnly());
    // The command's text: the selection, or the whole text without one.
    QString text;
    // A QTextCursor returns its selection with Unicode paragraph separators in place of line
    // breaks. They are turned into newlines, so that other programs receive ordinary lines.
    if (zeile)
        text = zeile->hasSelectedText() ? zeile->selectedText() : zeile->text();
    else if (memo)
        text = memo->textCursor().hasSelection() ? memo->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n')
                                                 : memo->toPlainText();
    else if (auswahl)
        text = auswahl->currentText();
    QMenu menue(this);
    menue.addAction(QStringLiteral("&Kopieren"), this, [text] { QApplication::clipboard()->setText(text); });
    if (!nurLesen) {
        // Without a selection the whole text is marked first, which matches what "Kopieren" takes
        // in that case.
        QAction *ausschneiden = menue.addAction(QStringLiteral("&Ausschneiden"), this, [zeile, memo] {
            if (zeile) {
                if (!zeile->hasSelectedText())
                    zeile->selectAll();
                zeile->cut();
            } else if (memo) {
                if (!memo->textCursor().hasSelection())
                    memo->selectAll();
                memo->cut();
            }
        });
        QAction *einfuegen = menue.addAction(QStringLiteral("&Einfügen"), this, [zeile, memo] {
            if (zeile)
                zeile->paste();
            else if (memo)
                memo->paste();
        });
        menue.addSeparator();
        // Empties the whole field, whatever is selected. For a line edit, marking and deleting
        // keeps the undo history, so "Rückgängig" can bring the text back; setText would clear
        // that history.
        menue.addAction(QStringLiteral("&Löschen"), this, [zeile, memo, auswahl] {
            if (zeile) {
                zeile->selectAll();
                zeile->del();
            } else if (memo) {
                memo->selectAll();
                memo->textCursor().removeSelectedText();
            } else if (auswahl && auswahl->isEditable()) {
                auswahl->setEditText(QString());
            } else if (auswahl) {
                // A fixed list cannot show free text, so its blank entry is selected: first by a
                // missing data value, then by empty text. If neither exists, findText returns -1
                // and nothing stays selected.
                auswahl->setCurrentIndex(auswahl->findData(QVariant()) >= 0 ? auswahl->findData(QVariant())
                                                                             : auswahl->findText(QString()));
            }
        });
        QAction *rueckgaengig = menue.addAction(QStringLiteral("&Rückgängig"), this, [zeile, memo] {
            if (zeile)
                zeile->undo();
            else if (memo)
                memo->undo();
        });
        // A combo box offers no cut, paste or undo through these handlers, so the entries are
        // greyed out instead of doing nothing.
        for (QAction *a : {ausschneiden, einfuegen, rueckgaengig})
            a->setEnabled(!auswahl);
        if (QApplication::clipboard()->text().isEmpty())
            einfuegen->setEnabled(false);
    }
    // The position arrives in the field's own coordinates, while the menu needs screen
    // coordinates.
    Meldungen::menue(menue, feld->mapToGlobal(stelle));
}

// ---- Contact commands --------------------------------------------------------

void TGruppenstammdaten2::ansprechpartnerNeu()
{
    // The new contact is created from the row in the table, so pending input has to be stored
    // first. If that fails, nothing is created.
    if (!Datensatzspeichern(datenbank->Gruppen))
        return;
    try {
        Ansprechpartneranlegen(datenbank->Gruppen);
    } catch (const std::exception &fehler) {
        Meldungen::fehler(QStringLiteral("Der Ansprechpartner konnte nicht angelegt werden.\n\n")
                          + Meldungen::fehlertext(fehler));
        // Without this return the editor would open although no contact was added, and would show
        // whichever one happened to be selected.
        return;
    }
    ansprechpartnerEditieren();
}

// Opens the selected contact in a window of its own and then returns to this address. It serves
// the edit button, a double click in the grid and the end of ansprechpartnerNeu.
void TGruppenstammdaten2::ansprechpartnerEditieren()
{
    Tabelle *k = datenbank->GruppenAnsprechpartnerTable;
    if (!Datensatzspeichern(datenbank->Gruppen))
        return;
    const QString organisation = datenbank->Gruppen->value(QStringLiteral("organisation")).toString();
    // The heading names the organisation, or the person's name when there is none; setUeberschrift
    // puts its fixed beginning in front.
    const QString ueberschrift =
        organisation.isEmpty() ? datenbank->Gruppen->value(QStringLiteral("name")).toString() : organisation;
    // Reread before the test, so that a list that has become empty meanwhile ends here and no
    // contact number is read from a missing row.
    k->refresh();
    if (k->isEmpty())
        return;
    // Both numbers are noted before the first window opens, because that moves the shared tables.
    // After it, adresse() could name the contact instead of this address.
    const int kontakt = k->value(QStringLiteral("zaehler")).toInt();
    const int eigene = adresse();
    Ansprechpartneroeffnen(kontakt, true, ueberschrift);
    Ansprechpartneroeffnen(eigene, false, {});
    FormActivate();   // the contact's window moved the billing row
    // Recorded under the noted number of this address, not under the contact's. The contact's name
    // may be missing if the list is empty by now.
    Nutzerhistorieschreiben(QStringLiteral("Ansprechpartnerdatensatz geändert"), eigene, QStringLiteral("Ansprechpartner"),
                            k->isEmpty() ? QString() : k->value(QStringLiteral("name")).toString());
    PageControl1->setCurrentIndex(PageControl1->indexOf(Ansprechpartnergruppe->parentWidget()));
}

void TGruppenstammdaten2::ansprechpartnerLoesen()
{
    Tabelle *k = datenbank->GruppenAnsprechpartnerTable;
    if (k->isEmpty())
        return;
    if (!Meldungen::frage(QStringLiteral("Ansprechpartnerverknüpfung wirklich löschen?\n"
                                         "Der Datensatz bleibt in der Gesamtliste erhalten.")))
        return;
    // Just the link is removed. The grid is reread afterwards so that the released contact
    // disappears from it.
    Ansprechpartnerloesen(k->value(QStringLiteral("zaehler")).toInt());
    Nachabschlussneulesen({k});
}

void TGruppenstammdaten2::ansprechpartnerAusListe()
{
    if (!Datensatzspeichern(datenbank->Gruppen))
        return;
    const int eigene = adresse();
    // -1 means nothing chosen, the same start value as in the list. Closing the list without a
    // choice therefore skips the linking below.
    int gewaehlt = -1;
    {
        // The list lives in a block of its own and is destroyed before the tables are moved back.
        // The choice is copied out first, since it would be gone with the window.
        TGruppenlisten2 liste(this);
        // Commands that change, export or import addresses are locked while the list serves as a
        // chooser. sperren keeps them disabled, where a plain setEnabled(false) would be undone
        // when the list sets the rights again.
        liste.sperren({liste.hinzufuegenButton, liste.loeschenButton, liste.bearbeitenButton, liste.bereinigungButton,
                       liste.kopierenButton, liste.aktualisierenButton, liste.einzelbriefeButton,
                       liste.serienbriefeButton, liste.excelButton, liste.importButton,
                       liste.importiertLoeschenButton, liste.ordnenButton, liste.spaltenAktualisierenButton,
                       liste.alleLoeschenButton, liste.bildungsdatensatzButton, liste.ersetzenButton});
        // Showing the button is not enough: the list counts as a picker while this button is
        // enabled, which is also what makes a double click take over the row.
        liste.uebernahmebutton->show();
        liste.uebernahmebutton->setEnabled(true);
        liste.Filtergruppe->setTitle(QStringLiteral("Adressenliste: Ansprechpartner auswählen für: ") + windowTitle());
        liste.setWindowTitle(QStringLiteral("Ansprechpartner auswählen"));
        Meldungen::zeigeModal(liste);
        gewaehlt = liste.uebernahmegruppenzaehler;
    }
    if (gewaehlt > 0)
        Ansprechpartnerverknuepfen(eigene, gewaehlt);
    // Runs after a cancelled choice as well, because browsing the list may have moved the shared
    // tables. `eigene` was noted before the list opened.
    Ansprechpartneroeffnen(eigene, false, {});
    Nachabschlussneulesen({datenbank->GruppenAnsprechpartnerTable});
    PageControl1->setCurrentIndex(PageControl1->indexOf(Ansprechpartnergruppe->parentWidget()));
}

void TGruppenstammdaten2::dienstadresseWeitergeben(bool alle)
{
    // The address to be passed on is read from the table's row, so input still pending in the
    // fields has to be stored first.
    if (!Datensatzspeichern(datenbank->Gruppen))
        return;
    try {
        Dienstadresseweitergeben(datenbank->Gruppen, datenbank->GruppenAnsprechpartnerTable, alle);
    } catch (const std::exception &fehler) {
        Meldungen::fehler(QStringLiteral("Die dienstliche Adresse konnte nicht übernommen werden.\n\n")
                          + Meldungen::fehlertext(fehler));
    }
}

// ---- Opening protocol -----------------------------------------------------------

bool Adressfensteroeffnen(int gruppe, bool neuerDatensatz, const QString &ueberschrift, QWidget *eltern)
{
    Tabelle *g = datenbank->Gruppen;
    if (!g->active())
        g->open();
    // Always read the row afresh: another workstation may have changed it.
    if (!Datensatzspeichern(g))
        return false;
    // A range left over from another use could hide the wanted row from locate, so it is lifted
    // before the search.
    if (g->hasRange())
        g->cancelRange();
    // The order is changed only when it differs; the comparison ignores case, since column names
    // may be written either way.
    if (g->indexFieldNames().compare(QStringLiteral("zaehler"), Qt::CaseInsensitive) != 0)
        g->setIndexFieldNames(QStringLiteral("zaehler"));
    if (!g->locate(QStringLiteral("zaehler"), gruppe))
        return false;
    // Display updates may still be switched off by earlier work on this table. They have to be on
    // before the window binds its fields to it.
    if (g->controlsDisabled())
        g->enableControls();
    Tabelle *k = datenbank->GruppenAnsprechpartnerTable;
    if (!k->active())
        k->open();
    // Start and end of the range are the same number: for address 42 the table shows just the rows
    // whose key is 42, its contacts.
    k->setRange({gruppe}, {gruppe});
    // Checked before the window is built, so a refused address is not displayed. The shared table
    // stands on that row by then and stays there.
    if (!Gruppenberechtigungpruefen(gruppe)) {
        Meldungen::info(QStringLiteral("Sie haben keine Berechtigung diesen Datensatz zu öffnen."));
        return false;
    }
    TGruppenstammdaten2 fenster(eltern);
    // Set after construction and before the modal loop, because done() reads it when the window
    // closes.
    fenster.neuerDatensatz = neuerDatensatz;
    fenster.setUeberschrift(ueberschrift);
    Meldungen::zeigeModal(fenster);
    // Filled in done() on a successful close, so the caller learns whether the address was
    // changed. The earlier returns of false mean that no window was shown.
    return fenster.geaendert;
}
