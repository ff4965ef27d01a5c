#include "resources/Raumbelegungen.h"

#include "addresses/Adressroutinen.h"
#include "addresses/Gruppenliste2.h"
#include "common/Auswahlfelder.h"
#include "common/DatumundZeittools.h"
#include "common/Formate.h"
#include "common/Hilfsroutinen.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Uhr.h"
#include "controls/Ribbon.h"
#include "controls/Searchedit.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Tools.h"
#include "output/Druckformulare.h"
#include "resources/Kalender.h"
#include "resources/Raumbelegungsbearbeitung.h"
#include "resources/Raumbelegungstools.h"
#include "tours/Terminserie.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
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
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString kZaehler = QStringLiteral("zaehler");
const QLocale kDeutsch(QLocale::German, QLocale::Germany);

Tabelle *belegung() { return datenbank->Raumbelegungen; }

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
    m_gruppe.buchung = belegung();
    m_gruppe.raumbelegung = true;
    aufbauen();
    listenfuellen();
    anzeigen();
}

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
    auto datum = [this](const QString &name) {
        auto *d = new QDateEdit(this);
        d->setObjectName(name);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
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
        if (laenge > 0)
            e->setMaxLength(laenge);
        return e;
    };
    Dateedit1 = datum(QStringLiteral("Dateedit1"));
    Dateedit2 = datum(QStringLiteral("Dateedit2"));
    beginnzeitbox = box(QStringLiteral("beginnzeitbox"), true);
    endezeitbox = box(QStringLiteral("endezeitbox"), true);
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
    Teilnehmeredit->setValidator(new QIntValidator(0, 999999999, Teilnehmeredit));
    Preisedit = zeile(QStringLiteral("Preisedit"), 15);
    auto *preisregel = new QDoubleValidator(0, 1e9, 2, Preisedit);
    preisregel->setLocale(kDeutsch);
    preisregel->setNotation(QDoubleValidator::StandardNotation);
    Preisedit->setValidator(preisregel);
    form->addRow(QStringLiteral("Teilnehmeranzahl:"), Teilnehmeredit);
    form->addRow(QStringLiteral("Preis:"), Preisedit);
    Zahlungsartbox = box(QStringLiteral("Zahlungsartbox"), false);
    form->addRow(QStringLiteral("Zahlungsart:"), Zahlungsartbox);
    Themabox = box(QStringLiteral("Themabox"), true);
    Themabox->lineEdit()->setMaxLength(255);
    form->addRow(QStringLiteral("Thema:"), Themabox);
    Catereredit = zeile(QStringLiteral("Catereredit"), 255);
    form->addRow(QStringLiteral("Caterer:"), Catereredit);
    Anreisebox = box(QStringLiteral("Anreisebox"), false);
    form->addRow(QStringLiteral("Abteilung:"), Anreisebox);
    Vorortbox = box(QStringLiteral("Vorortbox"), true);
    Vorortbox->lineEdit()->setMaxLength(255);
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
    auto *gform = new QFormLayout(Gruppepanel);
    Gruppennamenedit = new TSearchEdit(this);
    Gruppennamenedit->setObjectName(QStringLiteral("Gruppennamenedit"));
    Gruppennamenedit->Table = datenbank->Gruppen2;
    Gruppennamenedit->TableField = QStringLiteral("organisation");
    Gruppenlistebutton = panelknopf(QStringLiteral("…"), QStringLiteral("Gruppenlistebutton"),
                                    QStringLiteral("Gruppenliste"), this);
    Namelabel = new QLabel(QStringLiteral("Institution:"), this);
    gform->addRow(Namelabel, paar(Gruppennamenedit, Gruppenlistebutton));
    Institutionbox = new QCheckBox(QStringLiteral("Institution:"), this);
    Institutionbox->setObjectName(QStringLiteral("Institutionbox"));
    Institutionbox->setEnabled(false);
    gform->addRow(QString(), Institutionbox);
    Adresslabel = new QLabel(this);
    Adresslabel->setObjectName(QStringLiteral("Adresslabel"));
    Adresslabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    gform->addRow(QString(), Adresslabel);
    Ansprechpartnerbox = box(QStringLiteral("Ansprechpartnerbox"), false);
    gform->addRow(QStringLiteral("Ansprechpartner:"), Ansprechpartnerbox);
    Homepagebutton = panelknopf(QStringLiteral("www"), QStringLiteral("Homepagebutton"),
                                QStringLiteral("Hompage öffnen"), this);
    Gruppeentfernenbutton = panelknopf(QStringLiteral("X"), QStringLiteral("Gruppeentfernenbutton"),
                                       QStringLiteral("Gruppe in der Führung löschen"), this);
    Ansprechpartnerbearbeitenbutton = panelknopf(QStringLiteral("ändern"), QStringLiteral("Ansprechpartnerbearbeitenbutton"),
                                                 QStringLiteral("Ansprechpartnerdaten ändern"), this);
    Ansprechpartneranlegenbutton = panelknopf(QStringLiteral("neu"), QStringLiteral("Ansprechpartneranlegenbutton"),
                                              QStringLiteral("neuen Ansprechpartner anlegen"), this);
    Ansprechpartnerentfernenbutton =
        panelknopf(QStringLiteral("entfernen"), QStringLiteral("Ansprechpartnerentfernenbutton"),
                   QStringLiteral("Ansprechpartner in der Führung löschen"), this);
    auto *knoepfe = new QWidget(this);
    auto *kzeile = new QHBoxLayout(knoepfe);
    kzeile->setContentsMargins(0, 0, 0, 0);
    for (QToolButton *k : {Homepagebutton, Gruppeentfernenbutton, Ansprechpartnerbearbeitenbutton,
                           Ansprechpartneranlegenbutton, Ansprechpartnerentfernenbutton})
        kzeile->addWidget(k);
    gform->addRow(QString(), knoepfe);
    Geraeteliste = new QListWidget(this);
    Geraeteliste->setObjectName(QStringLiteral("Geraeteliste"));
    gform->addRow(QStringLiteral("benötigte technische Geräte"), Geraeteliste);
    mitte->addWidget(Gruppepanel, 2);

    Statuslabel = new QLabel(this);
    Statuslabel->setObjectName(QStringLiteral("Statuslabel"));
    haupt->addWidget(Statuslabel);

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
        if (!belegung()->aufSchluessel(m_zaehler))
            return;
        oeffnen(ZeitpunktAusWert(belegung()->value(QStringLiteral("von"))));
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
    connect(Gruppennamenedit, &TSearchEdit::betreten, this,
            [this] { m_gruppe.Gruppennamealt = Gruppennamenedit->text(); });
    connect(Gruppennamenedit, &TSearchEdit::verlassen, this, &TRaumbelegungen::Gruppennamenverlassen);
    connect(Gruppennamenedit, &QLineEdit::returnPressed, this, &TRaumbelegungen::Gruppennamenverlassen);
    connect(Ansprechpartnerbox, &QComboBox::activated, this, &TRaumbelegungen::ansprechpartnerGewaehlt);
    connect(Homepagebutton, &QToolButton::clicked, this, [] {
        const QString seite = datenbank->Gruppen->value(QStringLiteral("homepage")).toString().trimmed();
        if (!seite.isEmpty())
            Meldungen::oeffneUrl(QUrl::fromUserInput(seite));
    });
    connect(Gruppeentfernenbutton, &QToolButton::clicked, this, [this] {
        belegung()->aufSchluessel(m_zaehler);
        if (!Gruppenverknuepfungentfernen(m_gruppe))
            return;
        Gruppennamenedit->clear();
        Gruppenfelderanzeigen(false);
        Gruppennamenedit->setFocus();
        GruppenAnsprechpartneranzeigen();
    });
    auto kontaktbefehl = [this](auto befehl, const QString &fehlertext) {
        return [this, befehl, fehlertext] {
            try {
                belegung()->aufSchluessel(m_zaehler);
                befehl();
            } catch (const Datenbankfehler &fehler) {
                Meldungen::fehler(fehlertext + QLatin1Char('\n') + fehler.text());
            }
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

void TRaumbelegungen::listenfuellen()
{
    listefuellen(Zahlungsartbox, QStringLiteral("select zahlungsart from zahlungsarten order by zahlungsart"));
    listefuellen(Anreisebox, QStringLiteral("select anreise from anreise order by anreise"));
    listefuellen(Themabox, QStringLiteral("select thema from themen where inraumbuchungenanzeigen = ? order by thema"),
                 {true});
    listefuellen(Vorortbox, QStringLiteral("select name from technikempfaenger order by name"));
    listefuellen(Herkunftbox, QStringLiteral("select herkunft, zaehler from herkunft order by herkunft"));
    for (QComboBox *b : {Zahlungsartbox, Anreisebox, Herkunftbox})
        b->insertItem(0, QString(), QVariant());
    QSignalBlocker sperre(Geraeteliste);
    Geraeteliste->clear();
    for (const Raumgeraet &g : Raumgeraetelesen(m_zaehler)) {
        auto *eintrag = new QListWidgetItem(g.name, Geraeteliste);
        eintrag->setData(Qt::UserRole, g.zaehler);
        eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(g.benoetigt ? Qt::Checked : Qt::Unchecked);
    }
}

void TRaumbelegungen::anzeigen()
{
    Tabelle *b = belegung();
    if (!b->aufSchluessel(m_zaehler))
        return;
    // A value that the list does not offer (any more) is kept as an entry of its own.
    auto wahl = [](QComboBox *box, const QVariant &wert, bool nachDaten) {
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
    Raumlabel->setText(datenbank->Connection
                           .einzelwert(QStringLiteral("select bezeichnung from raeume where zaehler = ?"),
                                       {b->value(QStringLiteral("raumnr"))})
                           .toString());

    // An organiser without the institution flag counts as an institution.
    const int gruppe = b->value(QStringLiteral("gruppennr")).toInt();
    if (gruppe > 0 && Schreibrecht(Modul::Raeume) && Gruppeaufsuchen(b)
        && datenbank->Gruppen->value(QStringLiteral("institution")).isNull()) {
        try {
            Gruppenvorgabenergaenzen();
        } catch (const Datenbankfehler &fehler) {
            Meldungen::fehler(QStringLiteral("Die Gruppe konnte nicht gespeichert werden.\n") + fehler.text());
        }
    }
    GruppenAnsprechpartneranzeigen();
    Gruppenfelderanzeigen(gruppe > 0 && Gruppeaufsuchen(b));
    Statusleisteschreiben();
}

void TRaumbelegungen::Statusleisteschreiben()
{
    Tabelle *b = belegung();
    const auto zeitpunkt = [](const QVariant &wert) {
        const QDateTime z = ZeitpunktAusWert(wert);
        return kDeutsch.toString(z.date(), QStringLiteral("ddd, dd.MM.yyyy")) + QStringLiteral(" um ")
               + z.time().toString(QStringLiteral("hh:mm:ss"));
    };
    Statuslabel->setText(QStringLiteral("Angelegt von: ")
                         + Nutzernamelesen(b->value(QStringLiteral("angelegtvonnutzernr")).toInt())
                         + QStringLiteral(" am ") + zeitpunkt(b->value(QStringLiteral("angelegtam")))
                         + QStringLiteral(" letzte Änderung am ")
                         + zeitpunkt(b->value(QStringLiteral("letzteaenderung"))));
}

void TRaumbelegungen::Gruppenfelderanzeigen(bool sichtbar)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Institutionbox, Adresslabel, Ansprechpartnerbox,
                                                       Homepagebutton, Gruppeentfernenbutton,
                                                       Ansprechpartnerbearbeitenbutton, Ansprechpartneranlegenbutton,
                                                       Ansprechpartnerentfernenbutton})
        w->setVisible(sichtbar);
    Institutionsfelderanzeigen(sichtbar);
}

void TRaumbelegungen::Institutionsfelderanzeigen(bool allesanzeigen)
{
    const bool gefunden = Gruppeaufsuchen(belegung());
    if (!allesanzeigen)
        return;
    Tabelle *g = datenbank->Gruppen;
    const bool institution = gefunden && g->value(QStringLiteral("institution")).toBool();
    Institutionbox->setChecked(institution);
    Namelabel->setText(institution ? QStringLiteral("Institution:") : QStringLiteral("Name:"));
    for (QWidget *w : std::initializer_list<QWidget *>{Ansprechpartnerbox, Ansprechpartnerbearbeitenbutton,
                                                       Ansprechpartneranlegenbutton, Ansprechpartnerentfernenbutton})
        w->setVisible(institution);
    if (!gefunden)
        return;
    const auto w = [g](const char *spalte) { return g->value(QString::fromLatin1(spalte)).toString(); };
    QStringList zeilen;
    if (institution) {
        if (Globalkonfig.FuehrungGruppenabteilunganzeigen && !w("abteilung").isEmpty())
            zeilen << QStringLiteral("Abteilung: ") + w("abteilung");
        zeilen << w("strassedienst") << (w("plzdienst") + QLatin1Char(' ') + w("ortdienst")).trimmed()
               << QStringLiteral("Tel. dienstlich: ") + w("teldienst") << QStringLiteral("Handy: ") + w("handydienst")
               << QStringLiteral("Fax, dienstl.: ") + w("faxdienst");
        const QString kontaktmail = Ansprechpartnerbox->currentIndex() >= 0
                                        ? datenbank->GruppenAnsprechpartnerTable->value(QStringLiteral("email")).toString()
                                        : QString();
        zeilen << (kontaktmail.isEmpty() ? QStringLiteral("e-Mail, dienstlich: ") + w("email1dienst")
                                         : QStringLiteral("Ansprechp. e-Mail: ") + kontaktmail);
    } else {
        zeilen << QStringLiteral("Anrede: ") + w("anrede") << QStringLiteral("Vorname: ") + w("vorname") << w("strasse")
               << (w("plz") + QLatin1Char(' ') + w("ort")).trimmed() << QStringLiteral("Telefon: ") + w("telefon")
               << QStringLiteral("e-Mail: ") + w("email") << QStringLiteral("Handy: ") + w("handy")
               << QStringLiteral("Fax: ") + w("fax");
    }
    Adresslabel->setText(zeilen.join(QLatin1Char('\n')));
    const QString name = institution ? w("organisation") : w("name");
    Gruppennamenedit->setText(name);
    m_gruppe.Gruppennamealt = name;
}

void TRaumbelegungen::GruppenAnsprechpartneranzeigen()
{
    Ansprechpartnerbox->clear();
    Ansprechpartnerzaehlerliste.clear();
    QList<QPair<int, QString>> kontakte;
    try {
        if (belegung()->aufSchluessel(m_zaehler))
            kontakte = Ansprechpartnerlisten(belegung());
    } catch (const Datenbankfehler &) {
        return;
    }
    for (const auto &k : std::as_const(kontakte)) {
        Ansprechpartnerbox->addItem(k.second);
        Ansprechpartnerzaehlerliste << QString::number(k.first);
    }
    Ansprechpartnerbox->setCurrentIndex(
        int(Ansprechpartnerzaehlerliste.indexOf(belegung()->value(QStringLiteral("ansprechpartnernr")).toString())));
}

void TRaumbelegungen::ansprechpartnerGewaehlt(int index)
{
    if (!Schreibrecht(Modul::Raeume))
        return;
    try {
        belegung()->aufSchluessel(m_zaehler);
        Ansprechpartnersetzen(index >= 0 ? Ansprechpartnerzaehlerliste.value(index).toInt() : 0, belegung());
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Der Ansprechpartner konnte nicht gespeichert werden.\n") + fehler.text());
    }
    Institutionsfelderanzeigen(true);
}

void TRaumbelegungen::Gruppennamenverlassen()
{
    if (!Schreibrecht(Modul::Raeume) || !belegung()->aufSchluessel(m_zaehler))
        return;
    const Gruppenauswahl auswahl = Gruppenauswahldialog(this);
    const Gruppennamenergebnis e = ::Gruppennamenverlassen(Gruppennamenedit->text(), Gruppennamenedit->getzaehler(),
                                                           Institutionbox->isChecked(), m_gruppe, auswahl);
    if (e.feldtext != Gruppennamenedit->text())
        Gruppennamenedit->setText(e.feldtext);
    if (e.kontaktefuellen)
        GruppenAnsprechpartneranzeigen();
    if (e.maskeanpassen || e.gruppeentfernt)
        Gruppenfelderanzeigen(!e.gruppeentfernt && Gruppeaufsuchen(belegung()));
    if (e.fokusinsfeld)
        Gruppennamenedit->setFocus();
}

void TRaumbelegungen::Gruppenlisteoeffnen()
{
    if (!belegung()->aufSchluessel(m_zaehler))
        return;
    TGruppenlisten2 liste(this);
    liste.uebernahmebutton->setEnabled(Schreibrecht(Modul::Fuehrungen));
    if (const int nummer = belegung()->value(QStringLiteral("gruppennr")).toInt(); nummer > 0)
        liste.gruppeZeigen(nummer);
    Meldungen::zeigeModal(liste);
    const int gewaehlt = liste.uebernahmegruppenzaehler;
    if (gewaehlt > 0 && Schreibrecht(Modul::Fuehrungen) && Schreibrecht(Modul::Raeume)) {
        try {
            belegung()->aufSchluessel(m_zaehler);
            Gruppeverknuepfen(gewaehlt, belegung());
        } catch (const Datenbankfehler &fehler) {
            Meldungen::fehler(QStringLiteral("Die Gruppe konnte nicht übernommen werden.\n") + fehler.text());
        }
    }
    GruppenAnsprechpartneranzeigen();
    Gruppenfelderanzeigen(Gruppeaufsuchen(belegung()));
}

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
            for (const Raumgeraet &g : gespeichert)
                if (g.zaehler == geraet && g.benoetigt != benoetigt)
                    Raumgeraetsetzen(m_zaehler, geraet, benoetigt);
        }
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Geräte konnten nicht gespeichert werden.\n") + fehler.text());
    }
}

void TRaumbelegungen::zwischenablage(int befehl)
{
    QWidget *fokus = QApplication::focusWidget();
    if (auto *zeile = qobject_cast<QLineEdit *>(fokus)) {
        befehl == 0 ? zeile->paste() : befehl == 1 ? zeile->copy() : zeile->cut();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(fokus)) {
        befehl == 0 ? memo->paste() : befehl == 1 ? memo->copy() : memo->cut();
    }
}

bool TRaumbelegungen::speichern()
{
    Raumbelegungseingabe e;
    const auto text = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    const QString teilnehmer = Teilnehmeredit->text().trimmed();
    e.werte.insert(QStringLiteral("teilnehmerzahl"), teilnehmer.isEmpty() ? QVariant() : QVariant(teilnehmer.toInt()));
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
    e.beginnzeit = beginnzeitbox->currentText();
    e.endezeit = endezeitbox->currentText();
    const Raumbelegungsspeicherung ergebnis = Raumbelegungspeichern(m_zaehler, e);
    if (ergebnis == Raumbelegungsspeicherung::Zeitungueltig)
        (e.beginnzeit.trimmed().isEmpty() || Zeittextlesen(e.beginnzeit.trimmed()) ? endezeitbox : beginnzeitbox)
            ->setFocus();
    return ergebnis == Raumbelegungsspeicherung::Gespeichert;
}

void TRaumbelegungen::Serieanlegen()
{
    if (!Schreibrechtpruefen(Modul::Raeume))
        return;
    if (!speichern())
        return;
    TTerminserie dialog(this);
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
    if (!Raumserientermine(dialog.zeiten, dialog.beginnzeitbox->currentText(), dialog.endezeitbox->currentText(),
                           termine))
        return;
    if (!Meldungen::frage(QStringLiteral("Soll diese Raumbelegung wirklich ") + QString::number(dialog.zeiten.size())
                          + QStringLiteral("x eingetragen werden?")))
        return;
    Raumbelegungserieanlegen(m_zaehler, termine);
    neueserieangelegt = true;
    belegung()->aufSchluessel(m_zaehler);
}

void TRaumbelegungen::Raumbelegungdrucken(bool preview)
{
    if (!belegung()->aufSchluessel(m_zaehler))
        return;
    Tdruckformulare formulare(this);
    formulare.printRaumdetails(preview, Raumbelegungsdrucktitel(m_zaehler), true);
}

void TRaumbelegungen::keyPressEvent(QKeyEvent *ereignis)
{
    if (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter) {
        QWidget *fokus = QApplication::focusWidget();
        if (fokus == Bemerkungenmemo || fokus == Detailsmemo) {
            QDialog::keyPressEvent(ereignis);
            return;
        }
        if (fokus == Gruppennamenedit)
            Gruppennamenverlassen();
        focusNextChild();
        return;
    }
    if (ereignis->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

void TRaumbelegungen::closeEvent(QCloseEvent *ereignis)
{
    if (m_geschlossen || !Schreibrecht(Modul::Raeume)) {
        ereignis->accept();
        return;
    }
    if (Globalkonfig.warnungenbeimloeschenanzeigen && Teilnehmeredit->text().trimmed().isEmpty()
        && Meldungen::frage(QStringLiteral("Raumbelegung löschen ?"))) {
        abbruch = true;
        m_geschlossen = true;
        ereignis->accept();
        return;
    }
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
    const int serie = belegung()->value(QStringLiteral("serienzaehler")).toInt();
    if (serie > 0 && !neueserieangelegt)
        Serienaenderungfragen(m_zaehler, serie);
    belegung()->aufSchluessel(m_zaehler);
    datenbank->GruppenAnsprechpartnerTable->cancelRange();
    m_geschlossen = true;
    ereignis->accept();
}
