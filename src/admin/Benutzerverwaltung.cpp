/*
 * Shows the user list beside an editor for the current user's data, rights and sites, and writes
 * each change to the table as soon as it is made. Control runs in a circle: a cursor move or a
 * change of the table calls `anzeigen`, which fills the controls from the current row, and an
 * edited control goes through `schreiben`, which posts the value and so leads back to `anzeigen`.
 * `m_angezeigt` holds the key of the user on display, and `m_fuellen` marks the time in which the
 * program itself sets the controls. The commands first call `eingabenUebernehmen`, so that typed
 * text reaches the user it was typed for before the cursor moves or the row goes.
 */
#include "admin/Benutzerverwaltung.h"

#include "admin/Benutzerpflege.h"
#include "app/Info.h"
#include "common/Bildschirm.h"
#include "common/Datenbindung.h"
#include "common/Feldbindung.h"
#include "common/Kennwort.h"
#include "common/Meldungen.h"
#include "common/Umgebung.h"
#include "controls/Listenstatusleiste.h"
#include "controls/Ribbon.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {
// The table belongs to the data module, not to this window, and the methods here work on its
// current row. Whoever moves its cursor therefore changes which user the next write would meet;
// `schreiben` compares keys for that reason.
Tabelle &nutzer() { return *datenbank->Nutzer; }

// Two keys match when both hold a value and the numbers are equal, whatever integer type the
// variants carry. A missing key matches nothing, not even another missing one: 7 and 7 give true,
// null and null give false. With an empty table `anzeigen` thus treats each call as a change of
// user and clears the site list again.
bool gleicherSchluessel(const QVariant &a, const QVariant &b)
{
    return a.isValid() && !a.isNull() && b.isValid() && !b.isNull() && a.toLongLong() == b.toLongLong();
}
} // namespace

TBenutzer::TBenutzer(QWidget *eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Benutzer"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(1100, 700);

    setObjectName(QStringLiteral("TBenutzer"));
    Grid = new TTMSDBBrixelGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDatenmenge(datenbank->Nutzer);
    // Each pair is the table column and its heading. The loop below leaves out columns that this
    // database does not have, so a new entry here needs no further check.
    static const char *const spalten[][2] = {
        {"Benutzername", "Benutzername"}, {"Name", "vollständiger Name"}, {"Superuser", "SU"},
        {"Fuehrungen", "BL"}, {"Fuehrungenschreiben", "BS"}, {"Raeume", "RL"}, {"Raeumeschreiben", "RS"},
        {"Gruppenverwschreiben", "GS"}, {"Gruppenverw", "GL"}, {"Technik", "TL"}, {"Technikschreiben", "TS"},
        {"Aktivitaeten", "AL"}, {"Aktivitaetenschreiben", "AS"}, {"ZugriffKonfiguration", "KO"},
        {"ZugriffVerteilerlistengen", "VG"}, {"ZugriffStatistikeingabe", "ST"}, {"Angemeldet", "angemeldet"},
        {"Herkunft", "Herkunft"}, {"Telefonnr", "Telefonnr"}, {"Funktion", "Funktion"},
        {"Faxnummer", "Faxnummer"}, {"EMail", "EMail"}, {"Standardangebot", "Standardangebot"},
        {"Bemerkungen", "Bemerkungen"}, {"Guidezaehler", "Guidezaehler"}};
    QList<Listenmodell::Listenspalte> liste;
    for (const auto &s : spalten) {
        const QString feld = QString::fromUtf8(s[0]);
        if (nutzer().hasField(feld))
            liste.append({feld, QString::fromUtf8(s[1])});
    }
    Grid->setSpalten(liste);
    for (const char *feld : {"Faxnummer", "EMail", "Standardangebot", "Bemerkungen", "Guidezaehler"})
        Grid->spalteAusblenden(QLatin1String(feld));
    Listenmodell *modell = Grid->modell();
    Grid->resizeColumnsToContents();
    // The rows carry their own colours (logged in, guide account).
    Grid->setDifferentROWColor(false);
    // The order of the tests decides: a guide account keeps its green even while it is logged in.
    // A row with guidezaehler 12 and angemeldet true returns at the first test; with guidezaehler
    // 0 or null the second test gives the red. Any other row gets an invalid QColor, which names
    // no colour.
    modell->setZeilenfarbe([](const Listenmodell &m, int zeile) {
        if (m.wert(zeile, QStringLiteral("guidezaehler")).toInt() > 0)
            return QColor(188, 224, 194);
        if (m.wert(zeile, QStringLiteral("angemeldet")).toBool())
            return QColor(255, 215, 215);
        return QColor();
    });

    auto *rechts = new QWidget;
    auto *rechtsSpalte = new QVBoxLayout(rechts);
    rechtsSpalte->addWidget(benutzerAufbauen());
    rechtsSpalte->addWidget(herkunftAufbauen(), 1);
    auto *rollbereich = new QScrollArea;
    rollbereich->setWidget(rechts);
    rollbereich->setWidgetResizable(true);

    auto *teiler = new QSplitter(this);
    teiler->setObjectName(QStringLiteral("Teiler"));
    teiler->addWidget(Grid);
    teiler->addWidget(rollbereich);
    teiler->setStretchFactor(0, 3);
    teiler->setStretchFactor(1, 2);

    Statusleiste = new Listenstatusleiste(this);
    Statusleiste->setDatenmenge(datenbank->Nutzer);
    Zeitanzeige = Statusleiste->Zeitanzeige;
    Positionsanzeige = Statusleiste->Positionsanzeige;

    auto *fenster = new QVBoxLayout(this);
    fenster->setContentsMargins(0, 0, 0, 0);
    fenster->setSpacing(0);
    fenster->addWidget(ribbonAufbauen());
    fenster->addWidget(teiler, 1);
    fenster->addWidget(Statusleiste);

    // Comes after the ribbon and both groups are built, because it reaches into their controls.
    // Tab index 2 is "Administration", counted from 0 in the order of the addTab calls in
    // `ribbonAufbauen`; a tab inserted before it would shift the lock to the wrong page. Reading,
    // printing and the Excel output stay open to other users.
    const bool su = Globalkonfig.superuser;
    BenutzerGruppe->setEnabled(su);
    HerkunftListe->setEnabled(su);
    HinzufuegenButton->setEnabled(su);
    LoeschenButton->setEnabled(su);
    Ribbon->setTabEnabled(2, su);

    // Connected last, since `anzeigen` touches nearly all the controls and would meet unset
    // pointers if a signal arrived earlier. The direct call afterwards fills the fields for the
    // row that is already current and sends no signal of its own.
    connect(datenbank->Nutzer, &Datenmenge::bewegt, this, &TBenutzer::anzeigen);
    connect(datenbank->Nutzer, &Datenmenge::geaendert, this, &TBenutzer::anzeigen);
    anzeigen();
}

QWidget *TBenutzer::ribbonAufbauen()
{
    Ribbon = new QTabWidget(this);
    Ribbon->setObjectName(QStringLiteral("Ribbon"));
    Ribbon->setDocumentMode(true);
    ExcelButton = Ribbonknopf(QStringLiteral("Excel"), this);
    HinzufuegenButton = Ribbonknopf(QStringLiteral("&hinzufügen"), this);
    LoeschenButton = Ribbonknopf(QStringLiteral("&löschen"), this);
    DruckenButton = Ribbonknopf(QStringLiteral("&Drucken"), this);
    SeitenansichtButton = Ribbonknopf(QStringLiteral("&Seitenansicht"), this);
    ZuruecksetzenButton = Ribbonknopf(QStringLiteral("Alle Benutzeraktiv Stati zurücksetzten"), this);
    KeinStandardkontoButton = Ribbonknopf(QStringLiteral("Kein Standardbenutzerkonto verwenden"), this);
    AnpassenButton = Ribbonknopf(QStringLiteral("anpassen"), this);
    Ribbon->addTab(Ribbonseite({ExcelButton, HinzufuegenButton, LoeschenButton}), QStringLiteral("Start"));
    Ribbon->addTab(Ribbonseite({DruckenButton, SeitenansichtButton}), QStringLiteral("Drucken"));
    Ribbon->addTab(Ribbonseite({ZuruecksetzenButton, KeinStandardkontoButton}), QStringLiteral("Administration"));
    Ribbon->addTab(Ribbonseite({AnpassenButton}), QStringLiteral("Ansicht"));
    connect(ExcelButton, &QToolButton::clicked, this, [this] { Grid->savetoXLSWITHDialog(); });
    connect(DruckenButton, &QToolButton::clicked, this, [this] { Grid->drucken(false); });
    connect(SeitenansichtButton, &QToolButton::clicked, this, [this] { Grid->drucken(true); });
    connect(AnpassenButton, &QToolButton::clicked, this, [this] { Grid->Spaltenwahl(this); });

    const Ribbonecken ecken = Ribboneckenaufbauen(Ribbon, this, QStringLiteral("administration"));
    InfoButton = ecken.info;
    HandbuchButton = ecken.handbuch;
    SchliessenButton = ecken.schliessen;

    // A QToolButton does not take the focus on a click by default, so a field being edited may not
    // have reported editingFinished when these slots run. That is why the commands collect the
    // open entries themselves.
    connect(HinzufuegenButton, &QToolButton::clicked, this, &TBenutzer::Hinzufuegen);
    connect(LoeschenButton, &QToolButton::clicked, this, &TBenutzer::Loeschen);
    connect(ZuruecksetzenButton, &QToolButton::clicked, this, &TBenutzer::Angemeldetzuruecksetzen);
    connect(KeinStandardkontoButton, &QToolButton::clicked, this, &TBenutzer::KeinStandardbenutzerkonto);
    connect(SchliessenButton, &QToolButton::clicked, this, &QDialog::reject);
    return Ribbon;
}

// Builds a line edit and enters it with its column in `m_textfelder`, the list by which `anzeigen`
// fills it and `textSchreiben` finds the column to write. Without the column the field stays
// visible but disabled, and it is kept out of the list, because reading a column that does not
// exist would fail on each refresh.
QLineEdit *TBenutzer::textfeld(const QString &spalte)
{
    auto *feld = new QLineEdit(this);
    if (!nutzer().hasField(spalte)) {
        feld->setEnabled(false);
        return feld;
    }
    Feldbinden(feld, &nutzer(), spalte);
    m_textfelder.append({feld, spalte});
    connect(feld, &QLineEdit::editingFinished, this, [this, feld] { textUebernehmen(feld); });
    return feld;
}

// The counterpart of `textfeld` for rights: the entry in `m_schalter` makes `anzeigen` set the
// box. A caller gets a widget in either case and can place it in the grid without asking whether
// the column exists.
QCheckBox *TBenutzer::schalter(const QString &text, const QString &spalte)
{
    auto *feld = new QCheckBox(text, this);
    if (!nutzer().hasField(spalte)) {
        // A database of an earlier installation without this right.
        feld->hide();
        return feld;
    }
    // A name derived from the column serves the boxes that have no member of their own. The
    // superuser and distribution list boxes are renamed at the end of `benutzerAufbauen`.
    feld->setObjectName(spalte + QStringLiteral("Box"));
    Feldbinden(feld, &nutzer(), spalte);
    m_schalter.append({feld, spalte});
    // clicked comes from the user's action and not from setChecked, so filling the box in
    // `anzeigen` writes nothing back.
    connect(feld, &QCheckBox::clicked, this, [this, spalte](bool an) { schreiben(spalte, an); });
    return feld;
}

QWidget *TBenutzer::benutzerAufbauen()
{
    BenutzerGruppe = new QGroupBox(QStringLiteral("gewählter Benutzer"), this);
    auto *form = new QFormLayout;
    NameEdit = textfeld(QStringLiteral("Name"));
    TelefonEdit = textfeld(QStringLiteral("Telefonnr"));
    FaxEdit = textfeld(QStringLiteral("Faxnummer"));
    EmailEdit = textfeld(QStringLiteral("EMail"));
    FunktionEdit = textfeld(QStringLiteral("Funktion"));
    BemerkungenMemo = new QPlainTextEdit(this);
    BemerkungenMemo->setMaximumHeight(70);
    BemerkungenMemo->installEventFilter(this);
    BenutzernameEdit = textfeld(QStringLiteral("Benutzername"));
    // Built by hand instead of through `textfeld`, which would enter it in `m_textfelder` and let
    // `anzeigen` put the stored column value into it. It therefore needs its own connection here
    // and its own branches in `textSchreiben` and `eingabenUebernehmen`.
    PasswortEdit = new QLineEdit(this);
    PasswortEdit->setEchoMode(QLineEdit::Password);
    PasswortEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    connect(PasswortEdit, &QLineEdit::editingFinished, this, [this] { textUebernehmen(PasswortEdit); });
    HerkunftEdit = textfeld(QStringLiteral("Herkunft"));
    ZaehlerEdit = new QLineEdit(this);
    Nurlesensetzen(ZaehlerEdit, true);
    StandardangebotBox = new QComboBox(this);
    m_angebote = new Listenmodell(datenbank->Angebote, this);
    m_angebote->setSpalten({{QStringLiteral("Name"), QStringLiteral("Name")}});
    StandardangebotBox->setModel(m_angebote);
    // The box shows the offer's name but the user row stores its key, which is looked up in the
    // model by the chosen row. activated reports a choice made by the user; the setCurrentIndex in
    // `anzeigen` does not raise it.
    connect(StandardangebotBox, &QComboBox::activated, this, [this](int zeile) {
        schreiben(QStringLiteral("standardangebot"), m_angebote->wert(zeile, QStringLiteral("zaehler")));
    });

    form->addRow(QStringLiteral("vollständiger Name:"), NameEdit);
    form->addRow(QStringLiteral("Telefonnummer:"), TelefonEdit);
    form->addRow(QStringLiteral("Telefaxnummer:"), FaxEdit);
    form->addRow(QStringLiteral("E-Mailadresse:"), EmailEdit);
    form->addRow(QStringLiteral("Funktion:"), FunktionEdit);
    form->addRow(QStringLiteral("Bemerkungen:"), BemerkungenMemo);
    form->addRow(QStringLiteral("Benutzername:"), BenutzernameEdit);
    form->addRow(QStringLiteral("Passwort:"), PasswortEdit);
    form->addRow(QStringLiteral("Herkunft Adr.:"), HerkunftEdit);
    form->addRow(QStringLiteral("int. Nummer:"), ZaehlerEdit);
    form->addRow(QStringLiteral("standard Angebot:"), StandardangebotBox);

    auto *rechte = new QGroupBox(QStringLiteral("Berechtigungen"), this);
    auto *raster = new QGridLayout(rechte);
    SuperuserBox = schalter(QStringLiteral("Superuser:"), QStringLiteral("superuser"));
    raster->addWidget(SuperuserBox, 0, 0);
    Standardbenutzerkonto = new QRadioButton(QStringLiteral("Standardbenutzerkonto:"), this);
    // A lone radio button that the click handler may also clear.
    Standardbenutzerkonto->setAutoExclusive(false);
    connect(Standardbenutzerkonto, &QRadioButton::clicked, this, &TBenutzer::StandardbenutzerkontoClick);
    raster->addWidget(Standardbenutzerkonto, 0, 1, 1, 2);
    raster->addWidget(new QLabel(QStringLiteral("lesen"), this), 1, 1);
    raster->addWidget(new QLabel(QStringLiteral("schreiben"), this), 1, 2);
    const QString adressen = Einrichtunglesen() == u"Ravenlund" ? QStringLiteral("&Adressen") : QStringLiteral("Adressen:");
    const QList<std::array<QString, 3>> paare{
        {QStringLiteral("Bildungsabt.:"), QStringLiteral("fuehrungen"), QStringLiteral("fuehrungenschreiben")},
        {QStringLiteral("Räume:"), QStringLiteral("raeume"), QStringLiteral("raeumeschreiben")},
        {QStringLiteral("Aktivitäten:"), QStringLiteral("aktivitaeten"), QStringLiteral("aktivitaetenschreiben")},
        {QStringLiteral("Technik:"), QStringLiteral("technik"), QStringLiteral("technikschreiben")},
        {QStringLiteral("Infoforum:"), QStringLiteral("infos"), QStringLiteral("infosschreiben")},
        {adressen, QStringLiteral("gruppenverw"), QStringLiteral("gruppenverwschreiben")}};
    // Rows 0 and 1 hold the superuser line and the two headings. The six pairs take rows 2 to 7,
    // so the single rights that follow land in rows 8 to 11, each stretched over the three
    // columns. A further pair moves them down by itself.
    int zeile = 2;
    for (const auto &paar : paare) {
        raster->addWidget(new QLabel(paar[0], this), zeile, 0);
        raster->addWidget(schalter({}, paar[1]), zeile, 1);
        raster->addWidget(schalter({}, paar[2]), zeile, 2);
        ++zeile;
    }
    raster->addWidget(schalter(QStringLiteral("Tagesübersicht:"), QStringLiteral("tagesuebersichtlesen")), zeile++, 0, 1, 3);
    VerteilerlistenBox = schalter(QStringLiteral("Verteilerlisten-Generator:"), QStringLiteral("zugriffverteilerlistengen"));
    raster->addWidget(VerteilerlistenBox, zeile++, 0, 1, 3);
    raster->addWidget(schalter(QStringLiteral("Konfiguration:"), QStringLiteral("zugriffkonfiguration")), zeile++, 0, 1, 3);
    raster->addWidget(schalter(QStringLiteral("Statistikeingabemodul:"), QStringLiteral("zugriffstatistikeingabe")),
                      zeile++, 0, 1, 3);

    auto *spalte = new QVBoxLayout(BenutzerGruppe);
    spalte->addLayout(form);
    spalte->addWidget(rechte);

    // Names for the saved views and the field routines; the fields show the
    // current user and keep nothing in a view.
    const std::pair<QWidget *, const char *> namen[] = {
        {BenutzerGruppe, "BenutzerGruppe"}, {NameEdit, "NameEdit"}, {TelefonEdit, "TelefonEdit"},
        {FaxEdit, "FaxEdit"}, {EmailEdit, "EmailEdit"}, {FunktionEdit, "FunktionEdit"},
        {BemerkungenMemo, "BemerkungenMemo"}, {BenutzernameEdit, "BenutzernameEdit"},
        {PasswortEdit, "PasswortEdit"}, {HerkunftEdit, "HerkunftEdit"}, {ZaehlerEdit, "ZaehlerEdit"},
        {StandardangebotBox, "StandardangebotBox"}, {SuperuserBox, "SuperuserBox"},
        {Standardbenutzerkonto, "Standardbenutzerkonto"}, {VerteilerlistenBox, "VerteilerlistenBox"}};
    // Runs after the boxes were made, so these names replace the ones that `schalter` gave.
    for (const auto &[widget, name] : namen)
        widget->setObjectName(QLatin1String(name));
    Feldbinden(BemerkungenMemo, &nutzer(), QStringLiteral("bemerkungen"));
    Feldbinden(ZaehlerEdit, &nutzer(), QStringLiteral("zaehler"));
    Feldbinden(StandardangebotBox, &nutzer(), QStringLiteral("standardangebot"), QStringLiteral("Name"));
    Feldbinden(Standardbenutzerkonto, &nutzer(), QStringLiteral("iststandardbenutzerkonto"));
    return BenutzerGruppe;
}

QWidget *TBenutzer::herkunftAufbauen()
{
    auto *gruppe = new QGroupBox(QStringLiteral("Herkunft / Standorte / Zweigstellen"), this);
    HerkunftListe = new QListWidget(gruppe);
    HerkunftListe->setObjectName(QStringLiteral("HerkunftListe"));
    // The user's sites, not a state of the view.
    Feldbinden(HerkunftListe, datenbank->Herkunftzuordnung, QStringLiteral("herkunft"));
    // A failed read is reported and the window still opens, with a site list that has no entries
    // to tick.
    try {
        for (const Herkunfteintrag &h : Herkunftsliste(datenbank->Connection)) {
            auto *eintrag = new QListWidgetItem(h.name, HerkunftListe);
            // The key travels with the entry: `herkunftAnzeigen` and `HerkunftListeClick` identify
            // a site by it, so two sites with the same name stay apart. The flags leave out
            // selecting and editing; the tick is the one thing to change.
            eintrag->setData(Qt::UserRole, h.zaehler);
            eintrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            eintrag->setCheckState(Qt::Unchecked);
        }
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(fehler.text());
    }
    // itemChanged also fires when the program sets a tick. Without the `m_fuellen` test, showing
    // another user would write assignments back while the list is half filled. Connecting after
    // the loop above keeps the first filling quiet as well.
    connect(HerkunftListe, &QListWidget::itemChanged, this, [this] {
        if (!m_fuellen)
            HerkunftListeClick();
    });
    auto *spalte = new QVBoxLayout(gruppe);
    spalte->addWidget(HerkunftListe);
    return gruppe;
}

// Fills the controls from the current row, or blanks them when there is none. It serves cursor
// moves and posted changes alike, so it has to cope with being called in the middle of a series of
// writes. Text typed but not yet written is replaced here.
void TBenutzer::anzeigen()
{
    Tabelle &n = nutzer();
    // While the table's controls are disabled the fields stay on the earlier user, and
    // `m_angezeigt` keeps that user's key.
    if (n.controlsDisabled())
        return;
    const bool leer = !n.active() || n.isEmpty();
    const QVariant zaehler = leer ? QVariant() : n.value(QStringLiteral("zaehler"));
    // Has to be worked out before `m_angezeigt` is overwritten. After a change to user 7 the key
    // is still 7 and the sites are not queried again; a move from 7 to 8 loads them.
    const bool andererBenutzer = !gleicherSchluessel(zaehler, m_angezeigt);
    m_angezeigt = zaehler;
    m_fuellen = true;
    for (const Textfeld &t : m_textfelder)
        t.feld->setText(leer ? QString() : n.fieldByName(t.spalte).asString());
    for (const Schalter &s : m_schalter)
        s.feld->setChecked(!leer && n.fieldByName(s.spalte).asBoolean());
    BemerkungenMemo->setPlainText(leer ? QString() : n.fieldByName(QStringLiteral("bemerkungen")).asString());
    PasswortEdit->clear();
    ZaehlerEdit->setText(leer ? QString() : n.fieldByName(QStringLiteral("zaehler")).asString());
    const QVariant angebot = leer ? QVariant() : n.value(QStringLiteral("standardangebot"));
    // -1 shows no offer at all. It covers both the empty table and a user whose standard offer is
    // null.
    StandardangebotBox->setCurrentIndex(angebot.isNull() ? -1 : m_angebote->zeileSuchen(angebot));
    // The radio button keeps its state while it has the focus.
    if (!Standardbenutzerkonto->hasFocus())
        Standardbenutzerkonto->setChecked(!leer && n.fieldByName(QStringLiteral("iststandardbenutzerkonto")).asBoolean());
    // Set anew on each call, since the last user may have been deleted or the first one added
    // since the constructor ran.
    BenutzerGruppe->setEnabled(Globalkonfig.superuser && !leer);
    m_fuellen = false;
    if (andererBenutzer)
        herkunftAnzeigen();
    Statusleiste->aktualisieren();
}

// Ticks the sites of the user in `m_angezeigt`, so `anzeigen` sets that key first. Without a user
// the set stays empty, the loop removes the ticks and the list is disabled.
void TBenutzer::herkunftAnzeigen()
{
    QSet<int> zugeordnet;
    if (m_angezeigt.isValid()) {
        try {
            zugeordnet = Benutzerherkuenfte(datenbank->Connection, m_angezeigt.toInt());
        } catch (const Datenbankfehler &fehler) {
            Meldungen::fehler(fehler.text());
        }
    }
    m_fuellen = true;
    for (int i = 0; i < HerkunftListe->count(); ++i) {
        QListWidgetItem *eintrag = HerkunftListe->item(i);
        eintrag->setCheckState(zugeordnet.contains(eintrag->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
    m_fuellen = false;
    HerkunftListe->setEnabled(Globalkonfig.superuser && m_angezeigt.isValid());
}

// Keeps an exception from leaving a slot, which Qt's event loop does not support. Nothing tells
// the caller about a failure: execution goes on after the call, and results come out through
// variables captured by reference.
template<typename Aktion> void TBenutzer::ausfuehren(Aktion aktion)
{
    try {
        aktion();
    } catch (const std::exception &fehler) {
        Meldungen::fehler(Meldungen::fehlertext(fehler));
    }
}

// The common way for fields, boxes, notes and the offer into the table. It first refuses a write
// that would not meet the displayed user, then asks the rules for the two delicate columns, then
// edits and posts as one step.
void TBenutzer::schreiben(const QString &spalte, const QVariant &wert)
{
    Tabelle &n = nutzer();
    // The key comparison catches a cursor that has moved on while the fields still show the
    // earlier user: with 7 on display and 8 current, the value is dropped instead of landing on
    // user 8.
    if (m_fuellen || !n.active() || n.isEmpty() || !gleicherSchluessel(n.value(QStringLiteral("zaehler")), m_angezeigt))
        return;
    const int benutzer = n.value(QStringLiteral("zaehler")).toInt();
    QString abgelehnt;
    ausfuehren([&] {
        // Taking the superuser right away is checked, granting it is not. The comparison ignores
        // case because the callers spell columns differently, such as "Benutzername" from the text
        // field and "superuser" from the box.
        if (spalte.compare(QStringLiteral("superuser"), Qt::CaseInsensitive) == 0 && !wert.toBool())
            abgelehnt = Superuserbehalten(datenbank->Connection, benutzer, Globalkonfig.Benutzernr, false);
        else if (spalte.compare(QStringLiteral("benutzername"), Qt::CaseInsensitive) == 0)
            abgelehnt = Benutzernamevergeben(datenbank->Connection, benutzer, wert.toString());
    });
    if (!abgelehnt.isEmpty()) {
        Meldungen::fehler(abgelehnt);
        anzeigen();   // the controls show the stored values again
        return;
    }
    ausfuehren([&] {
        n.edit();
        n.setValue(spalte, wert);
        // A rejected post would leave the row in edit mode with the refused value in it. cancel
        // restores the stored values, and the rethrow lets `ausfuehren` report the reason.
        try {
            n.post();
        } catch (...) {
            n.cancel();
            throw;
        }
    });
}

// editingFinished also arrives when nothing was typed, and it can come for Return and again for
// the loss of focus. The modified flag lets one write through per edit. It is cleared before
// writing, because an error box opened by the write takes the focus and may raise the signal
// again.
void TBenutzer::textUebernehmen(QLineEdit *feld)
{
    if (!feld->isModified())
        return;
    feld->setModified(false);
    textSchreiben(feld, feld->text());
}

// Takes the text as a parameter, since the field itself may have been refilled by an earlier write
// in the same series.
void TBenutzer::textSchreiben(QLineEdit *feld, const QString &text)
{
    if (feld == PasswortEdit) {
        // Only the hashed form is stored; the field never shows it.
        PasswortEdit->clear();
        // An empty entry leaves the stored password as it is. The outer `ausfuehren` covers the
        // hashing; `schreiben` reports its own errors.
        if (!text.isEmpty())
            ausfuehren([&] { schreiben(QStringLiteral("passwort"), Kennworthashbilden(text)); });
        return;
    }
    for (const Textfeld &t : m_textfelder)
        if (t.feld == feld)
            schreiben(t.spalte, text);
}

// Writes whatever is typed but not yet stored. With both the name and the telephone number
// changed, writing the name refreshes the row and puts the old number back into its field; the
// copy in `offen` still holds the new one.
void TBenutzer::eingabenUebernehmen()
{
    // Each write shows the row afresh, so every pending entry is taken first.
    QList<QPair<QLineEdit *, QString>> offen;
    for (const Textfeld &t : m_textfelder)
        if (t.feld->isModified())
            offen.append({t.feld, t.feld->text()});
    if (PasswortEdit->isModified())
        offen.append({PasswortEdit, PasswortEdit->text()});
    // The flags go before the first write, so that a focus change during the series finds nothing
    // left to do and no value is written twice.
    for (const auto &eintrag : offen)
        eintrag.first->setModified(false);
    // The notes are copied ahead of the loop for the same reason as the fields, although they are
    // written last.
    const bool bemerkungen = BemerkungenMemo->document()->isModified();
    BemerkungenMemo->document()->setModified(false);
    const QString bemerkungstext = BemerkungenMemo->toPlainText();
    for (const auto &[feld, text] : offen)
        textSchreiben(feld, text);
    if (bemerkungen)
        schreiben(QStringLiteral("bemerkungen"), bemerkungstext);
}

// QPlainTextEdit has no editingFinished signal, so leaving the notes is noticed here. The event is
// passed on, as the editor still needs it.
bool TBenutzer::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == BemerkungenMemo && ereignis->type() == QEvent::FocusOut)
        eingabenUebernehmen();
    return QDialog::eventFilter(objekt, ereignis);
}

// The new row becomes the current one, so entries that belong to the user being left have to be
// stored first.
void TBenutzer::Hinzufuegen()
{
    eingabenUebernehmen();
    ausfuehren([] { Benutzerhinzufuegen(nutzer()); });
}

// Refusal comes before the question, so nobody confirms a deletion that is then denied. Open
// entries are written even before that, which makes the question show a name that was typed just
// now.
void TBenutzer::Loeschen()
{
    eingabenUebernehmen();
    Tabelle &n = nutzer();
    if (!n.active() || n.isEmpty())
        return;
    QString abgelehnt;
    ausfuehren([&] {
        abgelehnt = Superuserbehalten(datenbank->Connection, n.value(QStringLiteral("zaehler")).toInt(),
                                      Globalkonfig.Benutzernr, true);
    });
    if (!abgelehnt.isEmpty()) {
        Meldungen::fehler(abgelehnt);
        return;
    }
    if (!Meldungen::frage(QStringLiteral("Benutzer ") + n.fieldByName(QStringLiteral("name")).asString()
                          + QStringLiteral(" wirklich löschen?")))
        return;
    ausfuehren([&n] { Benutzerloeschen(n, *datenbank->Herkunftzuordnung); });
}

// The logged-in user's own mark is spared by passing their key. `ausfuehren` catches exceptions,
// so the cursor is restored after a failure too; each override needs its restore.
void TBenutzer::Angemeldetzuruecksetzen()
{
    eingabenUebernehmen();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ausfuehren([] { Markierungzuruecksetzen(nutzer(), QStringLiteral("angemeldet"), Globalkonfig.Benutzernr); });
    QApplication::restoreOverrideCursor();
}

// Leaves `ausser` at its default 0, which spares no user.
void TBenutzer::KeinStandardbenutzerkonto()
{
    eingabenUebernehmen();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ausfuehren([] { Markierungzuruecksetzen(nutzer(), QStringLiteral("iststandardbenutzerkonto")); });
    QApplication::restoreOverrideCursor();
}

// The button has already switched when clicked arrives, so isChecked is the wanted state: clicking
// a set mark gives false and leaves no default account. Writing open entries first refreshes the
// row, but `anzeigen` does not touch the button while it has the focus, so the choice survives.
void TBenutzer::StandardbenutzerkontoClick()
{
    eingabenUebernehmen();
    if (!gleicherSchluessel(nutzer().value(QStringLiteral("zaehler")), m_angezeigt))
        return;
    const bool markiert = Standardbenutzerkonto->isChecked();
    ausfuehren([markiert] { Standardbenutzerkontosetzen(nutzer(), markiert); });
}

// Hands over the listed sites as well as the ticked ones. With 1, 2 and 3 listed and 1 and 3
// ticked, the user gains any missing row for 1 and 3 and loses those for 2. A site that is not in
// the list, for instance one without a name, keeps its assignment.
void TBenutzer::HerkunftListeClick()
{
    if (!m_angezeigt.isValid())
        return;
    QList<int> aufgefuehrt;
    QSet<int> gewaehlt;
    for (int i = 0; i < HerkunftListe->count(); ++i) {
        const QListWidgetItem *eintrag = HerkunftListe->item(i);
        const int herkunft = eintrag->data(Qt::UserRole).toInt();
        aufgefuehrt << herkunft;
        if (eintrag->checkState() == Qt::Checked)
            gewaehlt.insert(herkunft);
    }
    const int benutzer = m_angezeigt.toInt();
    ausfuehren([&] { Benutzerherkuenftesetzen(*datenbank->Herkunftzuordnung, benutzer, aufgefuehrt, gewaehlt); });
}

// reject ends here as well, so the close button and Escape also store open entries. A database
// error from checkBrowseMode is swallowed, because it must not keep the window from closing. The
// timer is stopped so that it does not go on ticking for a closed window.
void TBenutzer::done(int ergebnis)
{
    eingabenUebernehmen();
    if (Globalkonfig.superuser) {
        try {
            nutzer().checkBrowseMode();
        } catch (const Datenbankfehler &) {
        }
    }
    Statusleiste->Timer1->stop();
    QDialog::done(ergebnis);
}

// Becoming active brings a window of normal size back to full size. The minimised state is left
// out, or activation would pull the window up again; minimising is passed to `Anwendungminimieren`
// instead.
void TBenutzer::changeEvent(QEvent *ereignis)
{
    QDialog::changeEvent(ereignis);
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow() && !isMaximized() && !isMinimized()) {
        showMaximized();
    } else if (ereignis->type() == QEvent::WindowStateChange && isMinimized()) {
        Anwendungminimieren(this);
    }
}
