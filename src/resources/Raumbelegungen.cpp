/*
 * Edits one room booking, found by its key m_zaehler in the table datenbank->Raumbelegungen,
 * together with the organiser's address and contact. The window is built, its lists are filled and
 * the stored row is shown, in that order. The booking's own fields are plain widgets that reach
 * the database through speichern() on closing or before a series is made, while the organiser's
 * fields are bound to the address tables and posted ahead of each command. Table cursors are
 * shared state, so methods look the booking up again before they read or change it. Closing posts
 * the address and contact first, then the booking, and stays open when one of them cannot be
 * saved.
 */
#include "resources/Raumbelegungen.h"

#include "addresses/Adressroutinen.h"
#include "addresses/Adressspeichern.h"
#include "addresses/Gruppenliste2.h"
#include "common/Anzahlen.h"
#include "common/Auswahlfelder.h"
#include "common/Datenbindung.h"
#include "common/DatumundZeittools.h"
#include "common/Feldbindung.h"
#include "common/Formate.h"
#include "common/Hilfsroutinen.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Tablehistory.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "controls/Datumsfeld.h"
#include "controls/Ribbon.h"
#include "controls/Searchedit.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Neulesen.h"
#include "data/Tools.h"
#include "output/Druckformulare.h"
#include "resources/Kalender.h"
#include "resources/Raumbelegungsbearbeitung.h"
#include "resources/Raumbelegungstools.h"
#include "tours/Fuehrungslistenregeln.h"
#include "tours/Terminserie.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kZaehler = QStringLiteral("zaehler");
// The price is written and read with this fixed locale, so a comma stays the decimal sign whatever
// the system is set to: 12.5 is shown as "12,50" and read back as 12.5.
const QLocale kDeutsch(QLocale::German, QLocale::Germany);

// Hands out the table object, not a particular row. Its current row is whatever was looked up
// last, so code that reads values here needs aufSchluessel(m_zaehler) before it.
Tabelle *belegung() { return datenbank->Raumbelegungen; }

// Shows the first column and stores the second as the entry's data; with one column the text
// itself is the data. "select herkunft, zaehler" therefore shows the site and keeps its key, which
// speichern() later reads with currentData(). Earlier entries are dropped, and with them the
// selection.
void listefuellen(QComboBox *box, const QString &anweisung, const QVariantList &werte = {})
{
    box->clear();
    QSqlQuery q = datenbank->Connection.ausfuehren(anweisung, werte);
    while (q.next())
        box->addItem(q.value(0).toString(), q.value(q.record().count() > 1 ? 1 : 0));
}

QToolButton *panelknopf(const QString &text, const QString &name, const QString &hinweis, QWidget *eltern)
{
    auto *k = new QToolButton(eltern);
    k->setText(text);
    k->setObjectName(name);
    k->setToolTip(hinweis);
    return k;
}

// A missing value gives an empty text rather than "0", so that no entry and a real zero stay
// apart. speichern() keeps the same difference by turning an empty text back into a null value.
QString zahltext(const QVariant &wert, bool komma)
{
    if (!wert.isValid() || wert.isNull())
        return {};
    return komma ? kDeutsch.toString(wert.toDouble(), 'f', 2) : QString::number(wert.toInt());
}
} // namespace

TRaumbelegungen::TRaumbelegungen(int zaehler, QWidget *eltern) : QDialog(eltern), m_zaehler(zaehler)
{
    setObjectName(QStringLiteral("Raumbelegungen"));
    setWindowTitle(QStringLiteral("Raumbelegung bearbeiten"));
    // The routines for organisers and contacts take m_gruppe as their argument. It has to know the
    // booking table, and that this is a room booking, before a signal connected in aufbauen() can
    // hand it over.
    m_gruppe.buchung = belegung();
    m_gruppe.raumbelegung = true;
    // The order matters: the lists need the boxes, and anzeigen() selects among entries already
    // loaded. Filling the lists later would clear the boxes and lose the values just shown.
    aufbauen();
    listenfuellen();
    anzeigen();
}

TRaumbelegungen::~TRaumbelegungen() = default;

// Creates the widgets, sets what the user may change and connects the signals. No booking value is
// read here; the slots read the tables when they run. Object names are set alongside the members
// so that widgets can be found by name.
void TRaumbelegungen::aufbauen()
{
    auto *haupt = new QVBoxLayout(this);
    Ribbon = new QTabWidget(this);
    Einfuegenbutton = Ribbonknopf(QStringLiteral("einfügen"), QStringLiteral("Einfuegenbutton"), this);
    Kopierenbutton = Ribbonknopf(QStringLiteral("kopieren"), QStringLiteral("Kopierenbutton"), this);
    Ausschneidenbutton = Ribbonknopf(QStringLiteral("ausschneiden"), QStringLiteral("Ausschneidenbutton"), this);
    Seriebutton = Ribbonknopf(QStringLiteral("Serie"), QStringLiteral("Seriebutton"), this, QStringLiteral("Serie anlegen"));
    Gruppenbutton = Ribbonknopf(QStringLiteral("Gruppen"), QStringLiteral("Gruppenbutton"), this);
    Druckenbutton = Ribbonknopf(QStringLiteral("&Drucken"), QStringLiteral("Druckenbutton"), this);
    Seitenansichtbutton = Ribbonknopf(QStringLiteral("&Seitenansicht"), QStringLiteral("Seitenansichtbutton"), this);
    Tagbutton = Ribbonknopf(QStringLiteral("Tag"), QStringLiteral("Tagbutton"), this);
    Wochebutton = Ribbonknopf(QStringLiteral("Woche"), QStringLiteral("Wochebutton"), this);
    Monatbutton = Ribbonknopf(QStringLiteral("Monat"), QStringLiteral("Monatbutton"), this);
    Ribbon->addTab(Ribbonseite({Einfuegenbutton, Kopierenbutton, Ausschneidenbutton, Seriebutton, Gruppenbutton}),
                   QStringLiteral("Start"));
    Ribbon->addTab(Ribbonseite({Druckenbutton, Seitenansichtbutton}), QStringLiteral("Drucken"));
    Ribbon->addTab(Ribbonseite({Tagbutton, Wochebutton, Monatbutton}), QStringLiteral("Kalender"));
    const Ribbonecken ecken = Ribboneckenaufbauen(Ribbon, this, QStringLiteral("raeume"));
    connect(ecken.schliessen, &QToolButton::clicked, this, &QDialog::close);
    haupt->addWidget(Ribbon);

    auto *mitte = new QHBoxLayout;
    haupt->addLayout(mitte, 1);

    Raumbelegungpanel = new QGroupBox(QStringLiteral("Raumbelegung"), this);
    Raumbelegungpanel->setObjectName(QStringLiteral("Raumbelegungpanel"));
    auto *form = new QFormLayout(Raumbelegungpanel);
    Raumlabel = new QLabel(this);
    Raumlabel->setObjectName(QStringLiteral("Raumlabel"));
    form->addRow(QStringLiteral("Raum:"), Raumlabel);
    auto datum = [this](const QString &name, const QString &bezeichnung) {
        auto *d = new Datumsfeld(bezeichnung, this);
        d->setObjectName(name);
        return d;
    };
    auto box = [this](const QString &name, bool editierbar) {
        auto *b = new QComboBox(this);
        b->setObjectName(name);
        b->setEditable(editierbar);
        return b;
    };
    auto zeile = [this](const QString &name, int laenge) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        Textbreitesetzen(e, laenge);
        return e;
    };
    Dateedit1 = datum(QStringLiteral("Dateedit1"), QStringLiteral("Beginn"));
    Dateedit2 = datum(QStringLiteral("Dateedit2"), QStringLiteral("Ende"));
    beginnzeitbox = box(QStringLiteral("beginnzeitbox"), true);
    endezeitbox = box(QStringLiteral("endezeitbox"), true);
    // The pair's widget starts without a parent and gets one when its row is added to the form or
    // grid. Laying out both fields in it makes it their parent in turn, so it must be added to a
    // layout in the window.
    auto paar = [](QWidget *a, QWidget *b) {
        auto *w = new QWidget;
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(a);
        l->addWidget(b);
        return w;
    };
    form->addRow(QStringLiteral("Beginnt um:"), paar(Dateedit1, beginnzeitbox));
    form->addRow(QStringLiteral("Endet um:"), paar(Dateedit2, endezeitbox));
    Teilnehmeredit = zeile(QStringLiteral("Teilnehmeredit"), 9);
    // Nine digits are the most the field takes, and 999999999 still fits an int, which is what
    // zahltext() converts the stored number to.
    Teilnehmeredit->setValidator(new QIntValidator(0, 999999999, Teilnehmeredit));
    Preisedit = zeile(QStringLiteral("Preisedit"), 15);
    auto *preisregel = new QDoubleValidator(0, 1e9, 2, Preisedit);
    preisregel->setLocale(kDeutsch);
    // Standard notation keeps exponents out: with the scientific one, a text such as "1e5" would
    // be accepted as a price.
    preisregel->setNotation(QDoubleValidator::StandardNotation);
    Preisedit->setValidator(preisregel);
    form->addRow(QStringLiteral("Teilnehmeranzahl:"), Teilnehmeredit);
    form->addRow(QStringLiteral("Preis:"), Preisedit);
    Zahlungsartbox = box(QStringLiteral("Zahlungsartbox"), false);
    form->addRow(QStringLiteral("Zahlungsart:"), Zahlungsartbox);
    Themabox = box(QStringLiteral("Themabox"), true);
    Textbreitesetzen(Themabox->lineEdit(), 255);
    form->addRow(QStringLiteral("Thema:"), Themabox);
    Catereredit = zeile(QStringLiteral("Catereredit"), 255);
    form->addRow(QStringLiteral("Caterer:"), Catereredit);
    Anreisebox = box(QStringLiteral("Anreisebox"), false);
    form->addRow(QStringLiteral("Abteilung:"), Anreisebox);
    Vorortbox = box(QStringLiteral("Vorortbox"), true);
    Textbreitesetzen(Vorortbox->lineEdit(), 255);
    form->addRow(QStringLiteral("Ansprechp. vor Ort:"), Vorortbox);
    Herkunftbox = box(QStringLiteral("Herkunftbox"), false);
    form->addRow(QStringLiteral("Herkunft:"), Herkunftbox);
    Detailsmemo = new QPlainTextEdit(this);
    Detailsmemo->setObjectName(QStringLiteral("Detailsmemo"));
    form->addRow(QStringLiteral("Details:"), Detailsmemo);
    Bemerkungenmemo = new QPlainTextEdit(this);
    Bemerkungenmemo->setObjectName(QStringLiteral("Bemerkungenmemo"));
    form->addRow(QStringLiteral("Bemerkungen:"), Bemerkungenmemo);
    mitte->addWidget(Raumbelegungpanel, 2);

    Gruppepanel = new QGroupBox(QStringLiteral("Gruppe"), this);
    Gruppepanel->setObjectName(QStringLiteral("Gruppepanel"));
    // Two fields a row, so that the panel stays as short as the booking's.
    auto *gruppe = new QGridLayout(Gruppepanel);
    int zeilennr = 0;
    // Adds one row to the organiser's grid and notes its widgets in m_adressteile, the list that
    // is shown or hidden as a whole. Without a second pair the field spans columns 1 to 3, as for
    // the street; with one, as for postcode and town, the pairs take columns 0 and 1, then 2 and
    // 3. The row number goes up at the end, so the next call starts below.
    const auto feldzeile = [&](QLabel *label, QWidget *feld, QLabel *label2 = nullptr, QWidget *feld2 = nullptr) {
        gruppe->addWidget(label, zeilennr, 0);
        gruppe->addWidget(feld, zeilennr, 1, 1, label2 ? 1 : 3);
        m_adressteile << label << feld;
        if (label2) {
            gruppe->addWidget(label2, zeilennr, 2);
            gruppe->addWidget(feld2, zeilennr, 3);
            m_adressteile << label2 << feld2;
        }
        ++zeilennr;
    };
    const auto beschriftung = [this](const QString &text) { return new QLabel(text, this); };
    Gruppennamenedit = new TSearchEdit(this);
    Gruppennamenedit->setObjectName(QStringLiteral("Gruppennamenedit"));
    Gruppennamenedit->Table = datenbank->Gruppen2;
    Gruppennamenedit->TableField = QStringLiteral("organisation");
    Gruppenlistebutton = panelknopf(QStringLiteral("…"), QStringLiteral("Gruppenlistebutton"),
                                    QStringLiteral("Gruppenliste"), this);
    Gruppeentfernenbutton = panelknopf(QStringLiteral("×"), QStringLiteral("Gruppeentfernenbutton"),
                                       QStringLiteral("Gruppe in der Führung löschen"), this);
    auto *namenreihe = new QWidget(this);
    auto *nr = new QHBoxLayout(namenreihe);
    nr->setContentsMargins(0, 0, 0, 0);
    nr->addWidget(Gruppennamenedit, 1);
    nr->addWidget(Gruppeentfernenbutton);
    nr->addWidget(Gruppenlistebutton);
    Namelabel = beschriftung(QStringLiteral("Institution:"));
    feldzeile(Namelabel, namenreihe);
    // Takes the name row just added out of the list again. The name field has to stay visible
    // without an organiser, since that is where one is typed in.
    m_adressteile.clear();
    Institutionbox = new QCheckBox(QStringLiteral("Institution:"), this);
    Institutionbox->setObjectName(QStringLiteral("Institutionbox"));
    Typbox = box(QStringLiteral("Typbox"), false);
    auto *typlabel = beschriftung(QStringLiteral("Typ:"));
    gruppe->addWidget(Institutionbox, zeilennr, 1);
    gruppe->addWidget(typlabel, zeilennr, 2);
    gruppe->addWidget(Typbox, zeilennr, 3);
    // This row is laid out by hand, as it starts with a check box in column 1 and not with a
    // label, so its widgets and the row number have to be carried on here too.
    m_adressteile << Institutionbox << typlabel << Typbox;
    ++zeilennr;
    Anredeedit = zeile(QStringLiteral("Anredeedit"), 0);
    Vornameedit = zeile(QStringLiteral("Vornameedit"), 0);
    Anredelabel = beschriftung(QStringLiteral("Anrede:"));
    Vornamelabel = beschriftung(QStringLiteral("Vorname:"));
    feldzeile(Anredelabel, Anredeedit, Vornamelabel, Vornameedit);
    Strasseedit = zeile(QStringLiteral("Strasseedit"), 0);
    feldzeile(beschriftung(QStringLiteral("Straße:")), Strasseedit);
    Plzedit = zeile(QStringLiteral("Plzedit"), 0);
    Ortedit = zeile(QStringLiteral("Ortedit"), 0);
    feldzeile(beschriftung(QStringLiteral("Plz:")), Plzedit, beschriftung(QStringLiteral("Ort:")), Ortedit);
    Landbox = box(QStringLiteral("Landbox"), false);
    Telefonedit = zeile(QStringLiteral("Telefonedit"), 0);
    Telefonlabel = beschriftung(QStringLiteral("Telefon:"));
    feldzeile(beschriftung(QStringLiteral("Land:")), Landbox, Telefonlabel, Telefonedit);
    Handyedit = zeile(QStringLiteral("Handyedit"), 0);
    Faxedit = zeile(QStringLiteral("Faxedit"), 0);
    Faxlabel = beschriftung(QStringLiteral("Fax:"));
    feldzeile(beschriftung(QStringLiteral("Handy:")), Handyedit, Faxlabel, Faxedit);
    Emailedit = zeile(QStringLiteral("Emailedit"), 0);
    Emaillabel = beschriftung(QStringLiteral("e-Mail:"));
    feldzeile(Emaillabel, Emailedit);
    Homepageedit = zeile(QStringLiteral("Homepageedit"), 0);
    Homepagebutton = panelknopf(QStringLiteral("www"), QStringLiteral("Homepagebutton"),
                                QStringLiteral("Homepage öffnen"), this);
    feldzeile(beschriftung(QStringLiteral("Homepage:")), paar(Homepageedit, Homepagebutton));
    Ansprechpartnerbox = box(QStringLiteral("Ansprechpartnerbox"), false);
    Ansprechpartnerbearbeitenbutton = panelknopf(QStringLiteral("ändern"), QStringLiteral("Ansprechpartnerbearbeitenbutton"),
                                                 QStringLiteral("Ansprechpartnerdaten ändern"), this);
    Ansprechpartneranlegenbutton = panelknopf(QStringLiteral("neu"), QStringLiteral("Ansprechpartneranlegenbutton"),
                                              QStringLiteral("neuen Ansprechpartner anlegen"), this);
    Ansprechpartnerentfernenbutton =
        panelknopf(QStringLiteral("entfernen"), QStringLiteral("Ansprechpartnerentfernenbutton"),
                   QStringLiteral("Ansprechpartner in der Führung löschen"), this);
    auto *kontaktreihe = new QWidget(this);
    auto *kr = new QHBoxLayout(kontaktreihe);
    kr->setContentsMargins(0, 0, 0, 0);
    kr->addWidget(Ansprechpartnerbox, 1);
    for (QToolButton *k : {Ansprechpartnerbearbeitenbutton, Ansprechpartneranlegenbutton, Ansprechpartnerentfernenbutton})
        kr->addWidget(k);
    Ansprechpartnerlabel = beschriftung(QStringLiteral("Ansprechpartner:"));
    feldzeile(Ansprechpartnerlabel, kontaktreihe);
    // The list is complete at this point. It is kept aside because feldzeile() would add the
    // device row as well, and is put back afterwards: the devices belong to the booking and stay
    // visible when the address is hidden.
    const QList<QWidget *> adressteile = m_adressteile;
    Geraeteliste = new QListWidget(this);
    Geraeteliste->setObjectName(QStringLiteral("Geraeteliste"));
    auto *geraetelabel = beschriftung(QStringLiteral("benötigte technische Geräte"));
    geraetelabel->setWordWrap(true);
    feldzeile(geraetelabel, Geraeteliste);
    m_adressteile = adressteile;
    // zeilennr already points below the last row, so minus one is the device list, which takes the
    // spare height.
    gruppe->setRowStretch(zeilennr - 1, 1);
    gruppe->setColumnStretch(1, 1);
    gruppe->setColumnStretch(3, 1);
    mitte->addWidget(Gruppepanel, 2);

    Statuslabel = new QLabel(this);
    Statuslabel->setObjectName(QStringLiteral("Statuslabel"));
    haupt->addWidget(Statuslabel);

    // Without the rooms write right both panels and the clipboard buttons are disabled, while
    // printing, the calendar, the series and the group list can still be pressed. The methods
    // behind those buttons that write check the right themselves.
    const bool schreiben = Schreibrecht(Modul::Raeume);
    for (QWidget *w : std::initializer_list<QWidget *>{Raumbelegungpanel, Gruppepanel, Einfuegenbutton,
                                                       Kopierenbutton, Ausschneidenbutton})
        w->setEnabled(schreiben);

    connect(Einfuegenbutton, &QToolButton::clicked, this, [this] { zwischenablage(0); });
    connect(Kopierenbutton, &QToolButton::clicked, this, [this] { zwischenablage(1); });
    connect(Ausschneidenbutton, &QToolButton::clicked, this, [this] { zwischenablage(2); });
    connect(Seriebutton, &QToolButton::clicked, this, &TRaumbelegungen::Serieanlegen);
    // The calendar at the booking's start; a booking deleted there closes this window.
    Kalenderbefehleverbinden(Tagbutton, Wochebutton, Monatbutton, [this](const Kalenderaufruf &oeffnen) {
        // Posts the address and puts the cursor on this booking, so that "von" below is its own
        // start and not that of a row used last by another window.
        if (!Befehlbeginnen())
            return;
        oeffnen(ZeitpunktAusWert(belegung()->value(QStringLiteral("von"))));
        // The calendar may have moved the cursor or deleted the booking, so it is looked up again.
        // When it is gone, m_geschlossen makes closeEvent() accept without saving or asking.
        if (!belegung()->aufSchluessel(m_zaehler)) {
            m_geschlossen = true;
            close();
        }
    });
    connect(Druckenbutton, &QToolButton::clicked, this, [this] { Raumbelegungdrucken(false); });
    connect(Seitenansichtbutton, &QToolButton::clicked, this, [this] { Raumbelegungdrucken(true); });
    connect(Gruppenbutton, &QToolButton::clicked, this, &TRaumbelegungen::Gruppenlisteoeffnen);
    connect(Gruppenlistebutton, &QToolButton::clicked, this, &TRaumbelegungen::Gruppenlisteoeffnen);
    connect(Geraeteliste, &QListWidget::itemChanged, this, [this] { geraetGeklickt(); });
    // Remembers the name as it was on entering the field. closeEvent() compares against it to
    // notice a name that was typed but not yet taken over.
    connect(Gruppennamenedit, &TSearchEdit::betreten, this,
            [this] { m_gruppe.Gruppennamealt = Gruppennamenedit->text(); });
    connect(Gruppennamenedit, &TSearchEdit::verlassen, this, &TRaumbelegungen::Gruppennamenverlassen);
    connect(Gruppennamenedit, &QLineEdit::returnPressed, this, &TRaumbelegungen::Gruppennamenverlassen);
    // activated comes from the user's choice only, not from setCurrentIndex(). Filling the box in
    // GruppenAnsprechpartneranzeigen() therefore does not write a contact back to the booking.
    connect(Ansprechpartnerbox, &QComboBox::activated, this, &TRaumbelegungen::ansprechpartnerGewaehlt);
    connect(Homepagebutton, &QToolButton::clicked, this, [this] {
        if (Befehlbeginnen() && Gruppeaufsuchen(belegung()))
            Homepageoeffnen(datenbank->Gruppen->value(QStringLiteral("homepage")).toString());
    });
    // clicked, unlike toggled, is not sent by setChecked(), so showing another organiser's flag
    // does not store it.
    connect(Institutionbox, &QCheckBox::clicked, this, &TRaumbelegungen::institutionGeklickt);
    connect(Plzedit, &QLineEdit::editingFinished, this, &TRaumbelegungen::Postleitzahlverlassen);
    connect(Gruppeentfernenbutton, &QToolButton::clicked, this, [this] {
        // When the address cannot be posted or the link is not removed, the fields stay as they
        // are and go on showing the organiser still linked.
        if (!Befehlbeginnen() || !Gruppenverknuepfungentfernen(m_gruppe))
            return;
        Gruppennamenedit->clear();
        Gruppenfelderanzeigen(false);
        Gruppennamenedit->setFocus();
        GruppenAnsprechpartneranzeigen();
    });
    // Wraps a contact command into a slot that begins with Befehlbeginnen(), reports a database
    // error with its own text and refreshes the display whether or not the command succeeded. The
    // returned function holds copies of the command and the text, because it runs long after
    // aufbauen() has returned.
    auto kontaktbefehl = [this](auto befehl, const QString &fehlertext) {
        return [this, befehl, fehlertext] {
            try {
                if (Befehlbeginnen())
                    befehl();
            } catch (const Datenbankfehler &fehler) {
                Meldungen::fehler(fehlertext + QLatin1Char('\n') + fehler.text());
            }
            // Contacts come first: Institutionsfelderanzeigen() decides by the contact box's
            // selection whether the e-mail field belongs to the contact or to the address.
            GruppenAnsprechpartneranzeigen();
            Institutionsfelderanzeigen(true);
        };
    };
    connect(Ansprechpartnerbearbeitenbutton, &QToolButton::clicked, this,
            kontaktbefehl([this] { Ansprechpartnerbearbeiten(m_gruppe); },
                          QStringLiteral("Der Ansprechpartner konnte nicht bearbeitet werden.")));
    connect(Ansprechpartneranlegenbutton, &QToolButton::clicked, this,
            kontaktbefehl([this] { Ansprechpartneranlegen(m_gruppe); },
                          QStringLiteral("Der Ansprechpartner konnte nicht angelegt werden.")));
    connect(Ansprechpartnerentfernenbutton, &QToolButton::clicked, this,
            kontaktbefehl([] { Ansprechpartnerentfernen(belegung()); },
                          QStringLiteral("Der Ansprechpartner konnte nicht entfernt werden.")));
}

// Loads the choices of the boxes and the devices with their ticks for this booking. It has to run
// before anzeigen(), which selects among these entries.
void TRaumbelegungen::listenfuellen()
{
    listefuellen(Zahlungsartbox, QStringLiteral("select zahlungsart from zahlungsarten order by zahlungsart"));
    listefuellen(Anreisebox, QStringLiteral("select anreise from anreise order by anreise"));
    listefuellen(Themabox, QStringLiteral("select thema from themen where inraumbuchungenanzeigen = ? order by thema"),
                 {true});
    listefuellen(Vorortbox, QStringLiteral("select name from technikempfaenger order by name"));
    listefuellen(Herkunftbox, QStringLiteral("select herkunft, zaehler from herkunft order by herkunft"));
    listefuellen(Typbox, QStringLiteral("select gruppentyp from gruppentypen order by gruppentyp"));
    listefuellen(Landbox, QStringLiteral("select bundesland from bundeslaender order by bundesland"));
    // Boxes that cannot be typed into get a blank entry at index 0, the way to choose nothing. Its
    // data is invalid, so a blank site is saved as null. Topic and on-site contact are editable
    // and are emptied by deleting their text.
    for (QComboBox *b : {Zahlungsartbox, Anreisebox, Herkunftbox, Typbox, Landbox})
        b->insertItem(0, QString(), QVariant());
    // Setting the ticks sends itemChanged, which would call geraetGeklickt() for each entry while
    // the list is only half built.
    QSignalBlocker sperre(Geraeteliste);
    Geraeteliste->clear();
    for (const Raumgeraet &g : Raumgeraetelesen(m_zaehler)) {
        auto *eintrag = new QListWidgetItem(g.name, Geraeteliste);
        // The device's key travels with the entry, so that geraetGeklickt() can match it to the
        // stored devices without relying on name or position.
        eintrag->setData(Qt::UserRole, g.zaehler);
        eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(g.benoetigt ? Qt::Checked : Qt::Unchecked);
    }
}

// Fills the window from the stored booking. When the row can no longer be found it returns at once
// and the fields stay as they were.
void TRaumbelegungen::anzeigen()
{
    Tabelle *b = belegung();
    if (!b->aufSchluessel(m_zaehler))
        return;
    // A value that the list does not offer (any more) is kept as an entry of its own.
    auto wahl = [](QComboBox *box, const QVariant &wert, bool nachDaten) {
        // Picks the entry by its data for the site and by its text elsewhere. If there is none, an
        // editable box takes the text as typed, and a fixed one gets it as an additional last
        // entry. An empty value ends on the blank entry 0, as does a site key that is not in the
        // list, because a bare key offers no text to show.
        const int i = nachDaten ? box->findData(wert) : box->findText(wert.toString());
        if (i >= 0)
            box->setCurrentIndex(i);
        else if (box->isEditable())
            box->setEditText(wert.toString());
        else if (!nachDaten && !wert.toString().isEmpty()) {
            box->addItem(wert.toString());
            box->setCurrentIndex(box->count() - 1);
        } else
            box->setCurrentIndex(0);
    };
    const QDateTime von = b->fieldByName(QStringLiteral("von")).asDateTime();
    const QDateTime bis = b->fieldByName(QStringLiteral("bis")).asDateTime();
    // A booking without a start is shown with today, and one without an end with the day of its
    // start, so that both date fields hold a date that speichern() can pass on.
    Dateedit1->setDate(von.isValid() ? von.date() : Heute());
    Dateedit2->setDate(bis.isValid() ? bis.date() : Dateedit1->date());
    Uhrzeitauswahlfuellen(beginnzeitbox, false, von);
    Uhrzeitauswahlfuellen(endezeitbox, false, bis);
    Teilnehmeredit->setText(zahltext(b->value(QStringLiteral("teilnehmerzahl")), false));
    Preisedit->setText(zahltext(b->value(QStringLiteral("preis")), true));
    wahl(Zahlungsartbox, b->value(QStringLiteral("zahlungsart")), false);
    wahl(Themabox, b->value(QStringLiteral("thema")), false);
    Catereredit->setText(b->value(QStringLiteral("caterer")).toString());
    wahl(Anreisebox, b->value(QStringLiteral("anreise")), false);
    wahl(Vorortbox, b->value(QStringLiteral("ansprechpartnervorort")), false);
    wahl(Herkunftbox, b->value(QStringLiteral("herkunft")).toInt(), true);
    Detailsmemo->setPlainText(b->value(QStringLiteral("artderveranstaltung")).toString());
    Bemerkungenmemo->setPlainText(b->value(QStringLiteral("bemerkungen")).toString());
    // The room is shown by name only and is not edited here. speichern() hands this label's text
    // on as the room name.
    Raumlabel->setText(datenbank->Connection
                           .einzelwert(QStringLiteral("select bezeichnung from raeume where zaehler = ?"),
                                       {b->value(QStringLiteral("raumnr"))})
                           .toString());

    // An organiser without the institution flag counts as an institution.
    const int gruppe = b->value(QStringLiteral("gruppennr")).toInt();
    // The order of the tests matters: Gruppeaufsuchen() makes the organiser the current address
    // row, and only then does reading "institution" concern the right one. Without the write right
    // nothing is completed, so that merely looking at a booking changes no address.
    if (gruppe > 0 && Schreibrecht(Modul::Raeume) && Gruppeaufsuchen(b)
        && datenbank->Gruppen->value(QStringLiteral("institution")).isNull()) {
        try {
            Gruppenvorgabenergaenzen();
        } catch (const Datenbankfehler &fehler) {
            // Given up, as a failed address save is: no later move of the address writes it on its own.
            Nachabschlussneulesen({datenbank->Gruppen});
            Meldungen::fehler(QStringLiteral("Die Gruppe konnte nicht gespeichert werden.\n") + fehler.text());
        }
    }
    // The contact box is filled before the address fields are shown, since the e-mail field
    // depends on the selected contact.
    GruppenAnsprechpartneranzeigen();
    Gruppenfelderanzeigen(gruppe > 0 && Gruppeaufsuchen(b));
    Statusleisteschreiben();
}

// Rebuilds the status text with creator, creation time and last change from the current booking
// row, which the caller must have looked up.
void TRaumbelegungen::Statusleisteschreiben()
{
    Tabelle *b = belegung();
    Statuslabel->setText(Fuehrungsaenderungstext(Nutzernamelesen(b->value(QStringLiteral("angelegtvonnutzernr")).toInt()),
                                                 ZeitpunktAusWert(b->value(QStringLiteral("angelegtam"))),
                                                 ZeitpunktAusWert(b->value(QStringLiteral("letzteaenderung"))), {},
                                                 true));
}

// Shows or hides the address part of the organiser's panel. The name field and the device list are
// not in m_adressteile and stay visible either way.
void TRaumbelegungen::Gruppenfelderanzeigen(bool sichtbar)
{
    // The address of an organiser the user may not open stays hidden.
    const int gruppe = belegung()->value(QStringLiteral("gruppennr")).toInt();
    // The request can only be narrowed here. With organiser 17 and no permission for it, true
    // becomes false; with number 0 there is no address to protect and the request stands.
    sichtbar = sichtbar && (gruppe <= 0 || Gruppenberechtigungpruefen(gruppe));
    for (QWidget *w : std::as_const(m_adressteile))
        w->setVisible(sichtbar);
    Gruppeentfernenbutton->setVisible(sichtbar);
    // Passes on the narrowed value: for a hidden address the old binding is dropped and no new one
    // is made.
    Institutionsfelderanzeigen(sichtbar);
}

// Fits labels, visibility and data binding to the organiser of the current booking. It has to run
// after each change of organiser, of the institution flag or of the contact, because each of them
// can change which column a field writes to.
void TRaumbelegungen::Institutionsfelderanzeigen(bool allesanzeigen)
{
    const bool gefunden = Gruppeaufsuchen(belegung());
    // The old binding goes first, before anything below can return, so that fields do not stay
    // tied to the previous organiser's row or columns.
    delete m_adresse;
    m_adresse = nullptr;
    Tabelle *g = datenbank->Gruppen;
    // Another organiser: its change history starts from here.
    const int adresse = !gefunden                             ? 0
                        : g->state() == Zustand::Anzeigen ? g->value(kZaehler).toInt()
                                                          : m_adressstandvon;
    // The key is 0 without an organiser, that of the row while it is only shown, and the one
    // already known while it is being edited. An edit in progress on address 12 thus keeps the
    // snapshot taken before it, whereas moving to address 15 takes a new one. Renewing it during
    // an edit would make typed values look like the old state.
    if (adresse != m_adressstandvon || (adresse > 0 && !m_adressstand)) {
        m_adressstand = adresse > 0 ? std::make_unique<TTablehistory>(Adressschnappschuss(g)) : nullptr;
        m_adressstandvon = adresse;
    }
    // From here on only the display is concerned. The snapshot above is brought up to date for
    // hidden fields too, since Gruppespeichern() relies on it.
    if (!allesanzeigen)
        return;
    const bool institution = gefunden && g->value(QStringLiteral("institution")).toBool();
    {
        const QSignalBlocker sperre(Institutionbox);
        Institutionbox->setChecked(institution);
    }
    Namelabel->setText(institution ? QStringLiteral("Institution:") : QStringLiteral("Name:"));
    for (QWidget *w : std::initializer_list<QWidget *>{Anredelabel, Anredeedit})
        w->setVisible(!institution);
    Vornamelabel->setText(institution ? QStringLiteral("Abteilung:") : QStringLiteral("Vorname:"));
    // The first name field serves as the department for an institution, and is shown for one only
    // when the global setting asks for it.
    for (QWidget *w : std::initializer_list<QWidget *>{Vornamelabel, Vornameedit})
        w->setVisible(!institution || Globalkonfig.FuehrungGruppenabteilunganzeigen);
    // Contacts exist for institutions only; a person is written to directly.
    for (QWidget *w : std::initializer_list<QWidget *>{Ansprechpartnerlabel, Ansprechpartnerbox,
                                                       Ansprechpartnerbearbeitenbutton, Ansprechpartneranlegenbutton,
                                                       Ansprechpartnerentfernenbutton})
        w->setVisible(institution);
    Telefonlabel->setText(institution ? QStringLiteral("Tel. dienstlich:") : QStringLiteral("Telefon:"));
    Faxlabel->setText(institution ? QStringLiteral("Fax, dienstl.:") : QStringLiteral("Fax:"));
    // An institution's contact with an e-mail of its own is written to there.
    Tabelle *k = datenbank->GruppenAnsprechpartnerTable;
    // Reads the current row of the contact table, so the caller must have placed it on the
    // selected contact. The tests run from left to right: the value is fetched only when the table
    // is open and has a row.
    const bool kontaktmail = institution && Ansprechpartnerbox->currentIndex() >= 0 && k->active() && !k->isEmpty()
                             && !k->value(QStringLiteral("email")).toString().isEmpty();
    Emaillabel->setText(!institution  ? QStringLiteral("e-Mail:")
                        : kontaktmail ? QStringLiteral("Ansprechp. e-Mail:")
                                      : QStringLiteral("e-Mail, dienstlich:"));
    // Labels and visibility are settled even without an organiser; only the bindings below need an
    // address row.
    if (!gefunden)
        return;
    m_adresse = new Datenbindung(this);
    const std::initializer_list<std::pair<QWidget *, const char *>> felder{
        {Anredeedit, "anrede"}, {Vornameedit, "vorname"}, {Strasseedit, "strasse"}, {Landbox, "land"},
        {Plzedit, "plz"},       {Ortedit, "ort"},         {Telefonedit, "telefon"}, {Handyedit, "handy"},
        {Faxedit, "fax"},       {Typbox, "typ"},          {Homepageedit, "homepage"}};
    // Gruppenspalte() names the column for a person or an institution, so these bindings hold only
    // for the flag read above. This is why a click on the flag has to end in a new call of this
    // method.
    for (const auto &[feld, spalte] : felder)
        m_adresse->binden(feld, g, Gruppenspalte(QString::fromLatin1(spalte), institution));
    if (kontaktmail)
        m_adresse->binden(Emailedit, k, QStringLiteral("email"));
    else
        m_adresse->binden(Emailedit, g, Gruppenspalte(QStringLiteral("email"), institution));
    const QString name = g->value(institution ? QStringLiteral("organisation") : QStringLiteral("name")).toString();
    Gruppennamenedit->setText(name);
    // A name set by the program counts as the old one. Otherwise closeEvent() would take it for
    // typed input and run the search for an organiser.
    m_gruppe.Gruppennamealt = name;
}

// Stores the flag in the address at once. Contacts and fields are then shown again from the
// tables, after a failure as well, so the box follows the record rather than the click.
void TRaumbelegungen::institutionGeklickt(bool institution)
{
    if (!Globalkonfig.benutzerraeumeschreiben)
        return;
    Tabelle *g = datenbank->Gruppen;
    // A typed input that cannot be saved first leaves the flag as stored, shown again below.
    if (!Befehlbeginnen() || !Gruppeaufsuchen(belegung())) {
        Institutionsfelderanzeigen(true);
        return;
    }
    try {
        // Editing may already have begun, for instance through a bound field; edit() is called
        // only when the row is merely being shown.
        if (g->state() == Zustand::Anzeigen)
            g->edit();
        g->setValue(QStringLiteral("institution"), institution);
        Gruppespeichern();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Gruppe konnte nicht gespeichert werden.\n") + fehler.text());
    }
    GruppenAnsprechpartneranzeigen();
    Institutionsfelderanzeigen(true);
}

// Looks up the town for the postcode just left. Befehlbeginnen() posts the typed postcode first,
// so the value read from the row below is the new one.
void TRaumbelegungen::Postleitzahlverlassen()
{
    if (!Globalkonfig.benutzerraeumeschreiben || !Befehlbeginnen())
        return;
    Tabelle *g = datenbank->Gruppen;
    if (!Gruppeaufsuchen(belegung()))
        return;
    const bool institution = g->value(QStringLiteral("institution")).toBool();
    const QString ortspalte = Gruppenspalte(QStringLiteral("ort"), institution);
    // Only an empty town is filled in. One that was typed stays, even if it does not match the
    // postcode.
    if (!g->value(ortspalte).toString().isEmpty())
        return;
    try {
        const QString ort = Ortzurpostleitzahl(g->value(Gruppenspalte(QStringLiteral("plz"), institution)).toString());
        // An unknown postcode ends here, before edit(), so the address is not left open for
        // editing.
        if (ort.isEmpty())
            return;
        g->edit();
        g->setValue(ortspalte, ort);
        Gruppespeichern();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Der Ort konnte nicht gespeichert werden.\n") + fehler.text());
    }
}

// Posts the address if it is being edited. True means that nothing is left unsaved, which includes
// a closed table and a row that was not changed; false tells the caller to stop, because the input
// is still pending.
bool TRaumbelegungen::Gruppespeichern()
{
    Tabelle *g = datenbank->Gruppen;
    if (!g->active() || g->state() == Zustand::Anzeigen)
        return true;
    // The snapshot is the organiser's; another row of the addresses is posted as it is.
    if (!m_adressstand || g->value(kZaehler).toInt() != m_adressstandvon)
        return Datensatzspeichern(g);
    // The snapshot holds the values from before the edit, which the change history needs for
    // comparison.
    return Adressaenderungspeichern(g, *m_adressstand);
}

// To be called before each command that works on the booking or its organiser. The address is
// posted first; if that fails the cursor is not moved and the command must not run. The booking's
// own fields are not saved by it, as that is the task of speichern().
bool TRaumbelegungen::Befehlbeginnen()
{
    return Gruppespeichern() && belegung()->aufSchluessel(m_zaehler);
}

// Fills the contact box and the list of keys in step: entry i of the box belongs to key i.
// Contacts with the same name therefore stay distinct, and ansprechpartnerGewaehlt() can get from
// index to key.
void TRaumbelegungen::GruppenAnsprechpartneranzeigen()
{
    Ansprechpartnerbox->clear();
    Ansprechpartnerzaehlerliste.clear();
    QList<QPair<int, QString>> kontakte;
    try {
        if (belegung()->aufSchluessel(m_zaehler))
            kontakte = Ansprechpartnerlisten(belegung());
    } catch (const Datenbankfehler &) {
        // Box and keys were both cleared before, so after a failed read they are empty together
        // and still match.
        return;
    }
    for (const auto &k : std::as_const(kontakte)) {
        Ansprechpartnerbox->addItem(k.second);
        Ansprechpartnerzaehlerliste << QString::number(k.first);
    }
    // A booking without a contact, or with one that is not among the organiser's, gives index -1
    // and thus no selection.
    Ansprechpartnerbox->setCurrentIndex(
        int(Ansprechpartnerzaehlerliste.indexOf(belegung()->value(QStringLiteral("ansprechpartnernr")).toString())));
}

// Links the chosen contact to the booking immediately, without waiting for the window to close.
void TRaumbelegungen::ansprechpartnerGewaehlt(int index)
{
    if (!Schreibrecht(Modul::Raeume))
        return;
    try {
        // The address could not be posted, so the booking keeps its contact; the box is filled
        // again to show that one instead of the entry just clicked.
        if (!Befehlbeginnen()) {
            GruppenAnsprechpartneranzeigen();
            Institutionsfelderanzeigen(true);
            return;
        }
        // A position without a key turns into 0 as well, since value() gives an empty text outside
        // the list.
        const int kontakt = index >= 0 ? Ansprechpartnerzaehlerliste.value(index).toInt() : 0;
        Ansprechpartnersetzen(kontakt, belegung());
        // Puts the contact table on the chosen row, which the call at the end reads to decide
        // whose e-mail address is shown.
        if (kontakt > 0)
            datenbank->GruppenAnsprechpartnerTable->locate(kZaehler, kontakt);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Der Ansprechpartner konnte nicht gespeichert werden.\n") + fehler.text());
    }
    Institutionsfelderanzeigen(true);
}

// Takes over the text of the name field when it is left, on Enter and on closing. The shared
// routine does the work on the organiser; this method only carries its result into the window.
void TRaumbelegungen::Gruppennamenverlassen()
{
    if (!Schreibrecht(Modul::Raeume) || !Befehlbeginnen())
        return;
    const Gruppenauswahl auswahl = Gruppenauswahldialog(this);
    // The leading :: is needed: without it the name would mean this member function, not the
    // shared one.
    const Gruppennamenergebnis e = ::Gruppennamenverlassen(Gruppennamenedit->text(), Gruppennamenedit->getzaehler(),
                                                           Institutionbox->isChecked(), m_gruppe, auswahl);
    // Set only when it differs, because setText() moves the text cursor to the end and discards
    // the undo history even for the same text.
    if (e.feldtext != Gruppennamenedit->text())
        Gruppennamenedit->setText(e.feldtext);
    if (e.kontaktefuellen)
        GruppenAnsprechpartneranzeigen();
    // Runs after the contacts are filled, for the sake of the e-mail field. If the organiser was
    // removed the address is hidden without looking for one.
    if (e.maskeanpassen || e.gruppeentfernt)
        Gruppenfelderanzeigen(!e.gruppeentfernt && Gruppeaufsuchen(belegung()));
    if (e.fokusinsfeld)
        Gruppennamenedit->setFocus();
}

// Opens the group list as a dialog and links the group taken over there, if there is one, to the
// booking.
void TRaumbelegungen::Gruppenlisteoeffnen()
{
    if (!Befehlbeginnen())
        return;
    TGruppenlisten2 liste(this);
    // Taking over a group needs the tours right for the button and, further down, the rooms right
    // too. Without them the list can still be opened for reading.
    liste.uebernahmebutton->setEnabled(Schreibrecht(Modul::Fuehrungen));
    if (const int nummer = belegung()->value(QStringLiteral("gruppennr")).toInt(); nummer > 0)
        liste.gruppeZeigen(nummer);
    Meldungen::zeigeModal(liste);
    const int gewaehlt = liste.uebernahmegruppenzaehler;
    if (gewaehlt > 0 && Schreibrecht(Modul::Fuehrungen) && Schreibrecht(Modul::Raeume)) {
        try {
            // The list was open in between and may have moved the shared cursor, so the booking is
            // looked up again before the group is written to it.
            belegung()->aufSchluessel(m_zaehler);
            Gruppeverknuepfen(gewaehlt, belegung());
        } catch (const Datenbankfehler &fehler) {
            Meldungen::fehler(QStringLiteral("Die Gruppe konnte nicht übernommen werden.\n") + fehler.text());
        }
    }
    // Done whether or not a group was taken over, since the address itself may have been changed
    // in the list.
    GruppenAnsprechpartneranzeigen();
    Gruppenfelderanzeigen(Gruppeaufsuchen(belegung()));
}

// The signal's entry is not used. All ticks are compared with the stored state, and only
// differences are written: with A stored as needed and B not, ticking B leads to a single write
// for B. A tick whose earlier write failed is thus tried again at the next click.
void TRaumbelegungen::geraetGeklickt()
{
    if (!Schreibrecht(Modul::Raeume))
        return;
    try {
        const QList<Raumgeraet> gespeichert = Raumgeraetelesen(m_zaehler);
        for (int i = 0; i < Geraeteliste->count(); ++i) {
            const QListWidgetItem *e = Geraeteliste->item(i);
            const int geraet = e->data(Qt::UserRole).toInt();
            const bool benoetigt = e->checkState() == Qt::Checked;
            // Devices that are no longer among the stored ones find no match and are passed over.
            for (const Raumgeraet &g : gespeichert)
                if (g.zaehler == geraet && g.benoetigt != benoetigt)
                    Raumgeraetsetzen(m_zaehler, geraet, benoetigt);
        }
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Geräte konnten nicht gespeichert werden.\n") + fehler.text());
    }
}

// Works on the field that has the focus: 0 pastes, 1 copies, any other number cuts. It relies on
// the focus still being in the text field when the button is pressed; with another widget focused
// nothing happens.
void TRaumbelegungen::zwischenablage(int befehl)
{
    QWidget *fokus = QApplication::focusWidget();
    if (auto *zeile = qobject_cast<QLineEdit *>(fokus)) {
        befehl == 0 ? zeile->paste() : befehl == 1 ? zeile->copy() : zeile->cut();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(fokus)) {
        befehl == 0 ? memo->paste() : befehl == 1 ? memo->copy() : memo->cut();
    }
}

// Collects the booking's fields and has them saved. False means that nothing was stored and the
// window should stay open. The write right is not checked here, so callers must do that first.
bool TRaumbelegungen::speichern()
{
    Raumbelegungseingabe e;
    // Empty texts are stored as null rather than as empty strings.
    const auto text = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    const QString teilnehmer = Teilnehmeredit->text().trimmed();
    const std::optional<qint64> anzahl = Anzahllesen(teilnehmer);
    // An empty number is allowed and becomes null. Only a text that is there but cannot be read as
    // a number in range stops the saving, with the focus put on the field.
    if (!teilnehmer.isEmpty() && !anzahl) {
        Meldungen::info(Anzahlbereichtext(QStringLiteral("Die Teilnehmerzahl")));
        Teilnehmeredit->setFocus();
        return false;
    }
    e.werte.insert(QStringLiteral("teilnehmerzahl"), anzahl ? QVariant(*anzahl) : QVariant());
    const QString preis = Preisedit->text().trimmed();
    e.werte.insert(QStringLiteral("preis"), preis.isEmpty() ? QVariant() : QVariant(kDeutsch.toDouble(preis)));
    e.werte.insert(QStringLiteral("zahlungsart"), text(Zahlungsartbox->currentText()));
    e.werte.insert(QStringLiteral("thema"), text(Themabox->currentText()));
    e.werte.insert(QStringLiteral("caterer"), text(Catereredit->text()));
    e.werte.insert(QStringLiteral("anreise"), text(Anreisebox->currentText()));
    e.werte.insert(QStringLiteral("ansprechpartnervorort"), text(Vorortbox->currentText()));
    e.werte.insert(QStringLiteral("herkunft"), Herkunftbox->currentData());
    e.werte.insert(QStringLiteral("artderveranstaltung"), text(Detailsmemo->toPlainText()));
    e.werte.insert(QStringLiteral("bemerkungen"), text(Bemerkungenmemo->toPlainText()));
    e.beginndatum = Dateedit1->date();
    e.endedatum = Dateedit2->date();
    // The times are handed over as typed, since both boxes are editable; whether they are valid
    // shows in the result below.
    e.beginnzeit = beginnzeitbox->currentText();
    e.endezeit = endezeitbox->currentText();
    e.raumname = Raumlabel->text();
    const Raumbelegungsspeicherung ergebnis = Raumbelegungspeichern(m_zaehler, e);
    // The result does not say which time is wrong, so the start is tested again: if it is empty or
    // readable the end must be the cause and gets the focus, otherwise the start does.
    if (ergebnis == Raumbelegungsspeicherung::Zeitungueltig)
        (e.beginnzeit.trimmed().isEmpty() || Zeittextlesen(e.beginnzeit.trimmed()) ? endezeitbox : beginnzeitbox)
            ->setFocus();
    return ergebnis == Raumbelegungsspeicherung::Gespeichert;
}

// Repeats the booking on several dates.
void TRaumbelegungen::Serieanlegen()
{
    if (!Schreibrechtpruefen(Modul::Raeume))
        return;
    // The series is made from the stored booking, by its key, so typed changes have to be saved
    // first or the copies would lack them.
    if (!speichern())
        return;
    TTerminserie dialog(this);
    // The dialog starts with the booking's own times, read from the row just saved, and with the
    // whole current month as its range.
    Uhrzeitauswahlfuellen(dialog.beginnzeitbox, false, belegung()->fieldByName(QStringLiteral("von")).asDateTime());
    Uhrzeitauswahlfuellen(dialog.endezeitbox, false, belegung()->fieldByName(QStringLiteral("bis")).asDateTime());
    Terminmuster muster;
    muster.ab = Monatsanfang(Heute());
    muster.bis = Monatsende(Heute());
    dialog.setzeMuster(muster);
    Meldungen::zeigeModal(dialog);
    if (dialog.abbruch)
        return;
    QList<Raumtermin> termine;
    // Turns the chosen days and the two time texts into appointments. If that fails nothing has
    // been written yet, and the same holds when the question below is answered with no.
    if (!Raumserientermine(dialog.zeiten, dialog.beginnzeitbox->currentText(), dialog.endezeitbox->currentText(),
                           termine))
        return;
    if (!Meldungen::frage(QStringLiteral("Soll diese Raumbelegung wirklich ") + QString::number(dialog.zeiten.size())
                          + QStringLiteral("x eingetragen werden?")))
        return;
    Raumbelegungserieanlegen(m_zaehler, termine);
    // Keeps closeEvent() from asking whether the change should apply to the series, which has just
    // been made from this very state.
    neueserieangelegt = true;
    belegung()->aufSchluessel(m_zaehler);
}

void TRaumbelegungen::Raumbelegungdrucken(bool preview)
{
    if (!Befehlbeginnen())
        return;
    Tdruckformulare formulare(this);
    formulare.printRaumdetails(preview, Raumbelegungsdrucktitel(m_zaehler), true);
}

// Enter moves on to the next field, as Tab does, instead of pressing a default button of the
// dialog. The two memos are left out, as Enter belongs to their text.
void TRaumbelegungen::keyPressEvent(QKeyEvent *ereignis)
{
    if (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter) {
        QWidget *fokus = QApplication::focusWidget();
        if (fokus == Bemerkungenmemo || fokus == Detailsmemo) {
            QDialog::keyPressEvent(ereignis);
            return;
        }
        // The name is taken over before the focus moves on, so the next field is chosen after the
        // address fields have been shown or hidden.
        if (fokus == Gruppennamenedit)
            Gruppennamenverlassen();
        focusNextChild();
        return;
    }
    if (ereignis->key() == Qt::Key_Escape) {
        // QDialog would answer Escape with reject(), which hides the window without a close event.
        // close() leads through closeEvent() and its saving.
        close();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

// Saves in a fixed order: address and contact, then the name typed for the organiser, then the
// booking, then the question about its series. Ignoring the event keeps the window open with the
// input still in it.
void TRaumbelegungen::closeEvent(QCloseEvent *ereignis)
{
    // Either the end was already settled, as after a deletion in the calendar, or the user may not
    // write; in both cases there is nothing to save.
    if (m_geschlossen || !Schreibrecht(Modul::Raeume)) {
        ereignis->accept();
        return;
    }
    // What was typed into the organiser's fields is kept whatever becomes of the booking.
    Tabelle *kontakte = datenbank->GruppenAnsprechpartnerTable;
    if (!Gruppespeichern()
        || (kontakte->active() && kontakte->state() != Zustand::Anzeigen && !Datensatzspeichern(kontakte))) {
        ereignis->ignore();
        return;
    }
    // A booking without a number of participants is offered for deletion if warnings are switched
    // on. Yes only sets abbruch and closes without saving; the row is not deleted here. No goes on
    // with the normal saving, where an empty number is allowed.
    if (Globalkonfig.warnungenbeimloeschenanzeigen && Teilnehmeredit->text().trimmed().isEmpty()
        && Meldungen::frage(QStringLiteral("Raumbelegung löschen ?"))) {
        abbruch = true;
        m_geschlossen = true;
        ereignis->accept();
        return;
    }
    // Catches a name that was typed while the field has not been left yet, for instance when the
    // window is closed from its title bar.
    if (Gruppennamenedit->text() != m_gruppe.Gruppennamealt)
        Gruppennamenverlassen();
    if (!belegung()->aufSchluessel(m_zaehler)) {
        // Deleted meanwhile: nothing to save.
        m_geschlossen = true;
        ereignis->accept();
        return;
    }
    if (!speichern()) {
        ereignis->ignore();
        return;
    }
    // Read only after saving, when the cursor is on this booking. 0 or null means that it belongs
    // to no series, and no question is asked.
    const int serie = belegung()->value(QStringLiteral("serienzaehler")).toInt();
    if (serie > 0 && !neueserieangelegt)
        Serienaenderungfragen(m_zaehler, serie);
    // The booking is saved: what cannot be read again now is a failed refresh.
    Nachabschlusslesen({belegung(), datenbank->GruppenAnsprechpartnerTable}, [this] {
        belegung()->aufSchluessel(m_zaehler);
        // Lifts the restriction to one organiser's contacts, so that the shared table is not left
        // narrowed for its next user.
        datenbank->GruppenAnsprechpartnerTable->cancelRange();
    });
    m_geschlossen = true;
    ereignis->accept();
}
