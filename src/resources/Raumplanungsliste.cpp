/*
 * Builds the dialog that lists room bookings and keeps its grid, status line and buttons in step
 * with one shared query. User input ends in neuladen, which takes the two date pickers and passes
 * them to Raumbelegungenanzeigen; that adds the checked filters, runs the query and refreshes
 * buttons and status text. Grid, status bar, deleting and opening work on the current row of that
 * same query, so moving in it affects them together. Nothing is loaded until sqlausfuehren is set,
 * which Raumplanungslisteoeffnen does after it has put its day into the pickers. The sort text
 * lives outside the dialog, is replaced by "von" when a query fails with another one, and is
 * stored on closing.
 */
#include "resources/Raumplanungsliste.h"

#include "app/VersionsHistory.h"
#include "common/Auswahlfelder.h"
#include "common/DatumundZeittools.h"
#include "common/Meldungen.h"
#include "common/formsave.h"
#include "controls/Datumsfeld.h"
#include "controls/Datumsuebernahme.h"
#include "controls/Filterauswahl.h"
#include "controls/Listenstatusleiste.h"
#include "controls/Ribbon.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Feldtitel.h"
#include "data/Tools.h"
#include "output/Druckformulare.h"
#include "resources/Raumbelegungsbearbeitung.h"
#include "resources/Raumbelegungstools.h"
#include "tours/Fuehrungslistenregeln.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

QString Raumlistensortierung = QStringLiteral("von");

namespace {
const QString kZaehler = QStringLiteral("zaehler");

// One grid column. The field name serves twice: it binds the column to the query's field, and
// together with the table name it is the key for the heading. {"nummer", "raeume"}, for instance,
// shows the field nummer under the title kept for raeume.
struct Listenspalte
{
    const char *feld;
    const char *tabelle;   // whose column title the header shows
};
// The columns of the list, in order.
const Listenspalte kSpalten[] = {
    {"raumnr", "raumbelegungen"},      {"von", "raumbelegungen"},
    {"bis", "raumbelegungen"},         {"name", "gruppen"},
    {"bemerkungen", "raumbelegungen"}, {"anreise", "raumbelegungen"},
    {"angelegtam", "raumbelegungen"},  {"letzteaenderung", "raumbelegungen"},
    {"artderveranstaltung", "raumbelegungen"}, {"caterer", "raumbelegungen"},
    {"zahlungsart", "raumbelegungen"}, {"guide", "raumbelegungen"},
    {"teilnehmerzahl", "raumbelegungen"}, {"farbe", "raeume"},
    {"bezeichnung", "raeume"},         {"nummer", "raeume"},
    {"stockwerk", "raeume"},           {"ansprechpartner", "raumbelegungen"},
    {"gruppenname", "gruppen"},        {"preis", "raumbelegungen"},
    {"herkunft", "raumbelegungen"},    {"thema", "raumbelegungen"},
    {"ansprechpartnervorort", "raumbelegungen"}};

// The query belongs to the shared data module, not to this dialog. Fetching it through this
// function keeps each user on the same object, and with it on the same current row.
Abfrage *liste() { return datenbank->sqlraumbelegungen; }

// Fills a box from a statement whose column 0 is the key and column 1 the shown text. Text and key
// are appended in the same pass, so entry i of the box has its key at position i of the list;
// sorting or inserting in only one of them would assign wrong keys. Without a key list the keys
// are dropped.
void boxfuellen(QComboBox *box, QStringList *schluessel, const QString &anweisung)
{
    box->clear();
    if (schluessel)
        schluessel->clear();
    QSqlQuery q = datenbank->Connection.ausfuehren(anweisung);
    while (q.next()) {
        box->addItem(q.value(1).toString());
        if (schluessel)
            schluessel->append(q.value(0).toString());
    }
    // Qt selects the first entry by itself once an empty box receives one. Going back to -1 leaves
    // nothing chosen, and a key list asked for position -1 returns an empty string, which toInt
    // turns into 0.
    box->setCurrentIndex(-1);
}
} // namespace

TRaumplanungsliste::TRaumplanungsliste(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Raumplanungsliste"));
    setWindowTitle(QStringLiteral("Raumplanungsliste"));
    auto *haupt = new QVBoxLayout(this);

    auto *menue = new QMenuBar(this);
    QMenu *drucken = menue->addMenu(QStringLiteral("&Drucken"));
    QMenu *bildschirm = drucken->addMenu(QStringLiteral("Bildschirm drucken"));
    QMenu *listendruck = drucken->addMenu(QStringLiteral("Liste drucken"));
    QMenu *hilfe = menue->addMenu(QStringLiteral("?"));
    haupt->setMenuBar(menue);

    auto knopf = [this](const QString &text, const QString &name) {
        auto *k = new QToolButton(this);
        k->setText(text);
        k->setToolTip(text);
        k->setObjectName(name);
        return k;
    };
    Schliessenbutton = knopf(QStringLiteral("Fenster schließen"), QStringLiteral("Schliessenbutton"));
    Loeschenbutton = knopf(QStringLiteral("Führung löschen"), QStringLiteral("Loeschenbutton"));
    Oeffnenbutton = knopf(QStringLiteral("öffnen"), QStringLiteral("Oeffnenbutton"));
    Spaltenwahlbutton = knopf(QStringLiteral("Spaltenwahl"), QStringLiteral("Spaltenwahlbutton"));
    Excelbutton = knopf(QStringLiteral("Liste als Exceldatei exportieren"), QStringLiteral("Excelbutton"));
    Seitenansichtbutton = knopf(QStringLiteral("Seitenansicht"), QStringLiteral("Seitenansichtbutton"));
    Druckenbutton = knopf(QStringLiteral("drucken"), QStringLiteral("Druckenbutton"));
    auto *leiste = new QHBoxLayout;
    for (QToolButton *k : {Schliessenbutton, Loeschenbutton, Oeffnenbutton, Spaltenwahlbutton, Excelbutton,
                           Seitenansichtbutton, Druckenbutton})
        leiste->addWidget(k);
    leiste->addStretch();
    haupt->addLayout(leiste);

    auto *filter = new QHBoxLayout;
    auto *zeitraum = new QGroupBox(QStringLiteral("Zeitraum"), this);
    auto *zr = new QGridLayout(zeitraum);
    Zeitraum = new QComboBox(this);
    Zeitraum->setObjectName(QStringLiteral("Zeitraum"));
    Dateedit1 = new Datumsfeld(QStringLiteral("Zeitraum von"), this);
    Dateedit1->setObjectName(QStringLiteral("Dateedit1"));
    Dateedit2 = new Datumsfeld(QStringLiteral("Zeitraum bis"), this);
    Dateedit2->setObjectName(QStringLiteral("Dateedit2"));
    zr->addWidget(Zeitraum, 0, 0, 1, 2);
    zr->addWidget(new QLabel(QStringLiteral("von:")), 1, 0);
    zr->addWidget(Dateedit1, 1, 1);
    zr->addWidget(new QLabel(QStringLiteral("bis:")), 2, 0);
    zr->addWidget(Dateedit2, 2, 1);
    filter->addWidget(zeitraum);

    // Builds one filter area: a check box above its combo box and the info labels. The box is
    // taken as a reference to the member pointer, so the call itself sets that member; the check
    // box is returned for the caller to keep.
    auto bereich = [this, filter](const QString &titel, const QString &name, QComboBox *&box, const QString &boxname,
                                  QList<QLabel *> anzeigen) {
        auto *gruppe = new QGroupBox(this);
        auto *l = new QVBoxLayout(gruppe);
        auto *haken = new QCheckBox(titel, this);
        haken->setObjectName(name);
        box = new Filterauswahl(this);   // organisers, rooms, contacts: long names never widen the row
        box->setObjectName(boxname);
        l->addWidget(haken);
        l->addWidget(box);
        for (QLabel *a : anzeigen)
            l->addWidget(a);
        filter->addWidget(gruppe);
        return haken;
    };
    // The labels have to exist before the calls below, because their pointers are copied into the
    // argument lists at that moment.
    Telefonlabel = new QLabel(this);
    Ansprechplabel = new QLabel(this);
    Abteilunglabel = new QLabel(this);
    Technikertelefonlabel = new QLabel(this);
    gruppenenabled = bereich(QStringLiteral("     Veranstalter"), QStringLiteral("gruppenenabled"), Gruppennamebox,
                             QStringLiteral("Gruppennamebox"), {Telefonlabel, Ansprechplabel});
    // themaenabled switches the room filter: it is paired with raumbox here, in filterbereiche and
    // in the query.
    themaenabled = bereich(QStringLiteral("     Raum"), QStringLiteral("themaenabled"), raumbox,
                           QStringLiteral("raumbox"), {});
    guideenabled = bereich(QStringLiteral("     Ansprechpartner vor Ort"), QStringLiteral("guideenabled"),
                           Ansprechpartner, QStringLiteral("Ansprechpartner"), {Abteilunglabel, Technikertelefonlabel});
    filter->addStretch();
    haupt->addLayout(filter);

    Grid = new TTMSDBBrixelGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDifferentROWColor(false);
    Grid->setRowFirstColor(Qt::white);
    Grid->setRowSecondColor(QColor(0xF0, 0xF0, 0xF0));
    Grid->setPrintGitternetz(false);
    Grid->setPrintDruckdatum(true);
    Grid->setDefaultRowHeight(20);
    Grid->setDatenmenge(liste());
    QList<Listenmodell::Listenspalte> spalten;
    for (const Listenspalte &s : kSpalten)
        spalten.append({QString::fromLatin1(s.feld), Feldtitel(QString::fromLatin1(s.tabelle), QString::fromLatin1(s.feld))});
    Grid->setSpalten(spalten);
    // Keys as names, the room's colour as a colour: the room, the guide and the origin by their names.
    Grid->modell()->setBerechnung(QStringLiteral("raumnr"), {QStringLiteral("bezeichnung")},
                                  [](const Listenmodell::Zeilenwert &wert) { return wert(QStringLiteral("bezeichnung")).toString(); });
    Grid->modell()->setBerechnung(QStringLiteral("guide"), {QStringLiteral("guidename")},
                                  [](const Listenmodell::Zeilenwert &wert) { return wert(QStringLiteral("guidename")).toString(); });
    // Turns an origin key into its name and remembers it in the lambda's own hash, so painting
    // many rows with the same key does not read the name again each time. Null, zero and negative
    // keys show as empty text without a lookup. The lambda is mutable because it fills that hash.
    Grid->modell()->setFormatierer(QStringLiteral("herkunft"), [namen = QHash<qint64, QString>()](const QVariant &wert) mutable {
        if (wert.isNull() || wert.toLongLong() <= 0)
            return QString();
        const qint64 schluessel = wert.toLongLong();
        auto it = namen.constFind(schluessel);
        if (it == namen.cend())
            it = namen.insert(schluessel, Herkunftsnamelesen(int(schluessel)));
        return *it;
    });
    Grid->setFarbspalte(QStringLiteral("farbe"));
    // Each column at least as wide as its header, so that no title is cut.
    for (int i = 0; i < int(std::size(kSpalten)); ++i)
        Grid->setSpaltenbreite(i, std::max(i == 0 ? 20 : 64, Grid->horizontalHeader()->fontMetrics().horizontalAdvance(
                                                                   spalten.at(i).titel) + 16));
    Gridspaltehinzufuegen(*Grid, QStringLiteral("GruppenName"));
    haupt->addWidget(Grid, 1);

    Statusleiste = new Listenstatusleiste(this);
    Panel4 = new QLabel(this);
    Statusleiste->addWidget(Panel4, 1);
    Statusleiste->setDatenmenge(liste());
    haupt->addWidget(Statusleiste);

    // Adds a menu entry and connects it with the dialog as context, so the connection ends with
    // the dialog. The callable's type is left open because each entry brings its own lambda.
    auto aktion = [this](QMenu *m, const QString &text, auto was) {
        connect(m->addAction(text), &QAction::triggered, this, was);
    };
    // The entries of this first submenu print the grid itself, while those of the second go
    // through Listedrucken and its report form.
    aktion(bildschirm, QStringLiteral("&drucken"), [this] { Grid->drucken(false); });
    aktion(bildschirm, QStringLiteral("d&rucken ..."), [this] { Grid->drucken(false, true); });
    aktion(bildschirm, QStringLiteral("&Seitenansicht"), [this] { Grid->drucken(true); });
    aktion(listendruck, QStringLiteral("&drucken"), [this] { Listedrucken(false); });
    aktion(listendruck, QStringLiteral("d&rucken ..."), [this] { Listedrucken(false, true); });
    aktion(listendruck, QStringLiteral("&Seitenansicht"), [this] { Listedrucken(true); });
    aktion(hilfe, QStringLiteral("&Über"), [] { emit Ribbonereignisse().infoGewuenscht(); });
    aktion(hilfe, QStringLiteral("&Versionshistory"), [] { Versionshistoriezeigen(); });

    connect(Schliessenbutton, &QToolButton::clicked, this, &QDialog::close);
    connect(Loeschenbutton, &QToolButton::clicked, this, &TRaumplanungsliste::loeschen);
    connect(Oeffnenbutton, &QToolButton::clicked, this, &TRaumplanungsliste::oeffnen);
    connect(Grid, &QAbstractItemView::doubleClicked, this, &TRaumplanungsliste::oeffnen);
    connect(Spaltenwahlbutton, &QToolButton::clicked, this, [this] { Grid->Spaltenwahl(this); });
    connect(Excelbutton, &QToolButton::clicked, this, [this] { Grid->savetoXLSWITHDialog(); });
    connect(Seitenansichtbutton, &QToolButton::clicked, this, [this] { Listedrucken(true); });
    connect(Druckenbutton, &QToolButton::clicked, this, [this] { Listedrucken(false); });
    // activated is sent only for a choice by the user, not for setCurrentIndex. Code that sets the
    // index must therefore apply the period itself, as the constructor does at its end.
    connect(Zeitraum, &QComboBox::activated, this, &TRaumplanungsliste::Zeitraumanwenden);
    // clicked, unlike toggled, stays silent when setChecked is called, so switching the areas off
    // further down triggers no reload.
    for (QCheckBox *haken : {gruppenenabled, themaenabled, guideenabled})
        connect(haken, &QCheckBox::clicked, this, [this] {
            filterbereiche();
            neuladen();
        });
    for (QComboBox *box : {Gruppennamebox, raumbox, Ansprechpartner})
        connect(box, &QComboBox::activated, this, [this] {
            filterbereiche();
            neuladen();
        });
    for (QDateEdit *d : {Dateedit1, Dateedit2})
        connect(new Datumsuebernahme(d), &Datumsuebernahme::uebernommen, this, &TRaumplanungsliste::neuladen);
    // Rewrites the creator and change text whenever the query reports a new position. The dialog
    // is the receiver, so Qt drops the connection when the dialog is destroyed although the query
    // lives on.
    connect(liste(), &Datenmenge::bewegt, this, &TRaumplanungsliste::statusschreiben);

    // Creation: the saved view with its sort text, the filter areas off, the boxes filled.
    Raumlistensortierung = QStringLiteral("von");
    // The sort text is global and would still hold the value of the previous dialog, hence the
    // reset to "von" just before the saved view is applied.
    Formularzustandladen(this, Raumlistensortierung);
    for (QCheckBox *haken : {gruppenenabled, themaenabled, guideenabled})
        haken->setChecked(false);
    // Only organisers with at least one booking are offered. Ordering by key after the name gives
    // organisers of equal name a fixed order, and the key list tells them apart.
    boxfuellen(Gruppennamebox, &Gruppenzaehlers,
               QStringLiteral("select zaehler, name from gruppen where zaehler in"
                              " (select gruppennr from raumbelegungen) order by name, zaehler"));
    boxfuellen(raumbox, &RaeumeZaehlerListe, QStringLiteral("select zaehler, bezeichnung from raeume order by bezeichnung, zaehler"));
    // No key list is kept here: contacts are looked up and filtered by their name, the text of the
    // box.
    boxfuellen(Ansprechpartner, nullptr, QStringLiteral("select zaehler, name from technikempfaenger order by name"));
    filterbereiche();
    Zeitraumauswahlfuellen(Zeitraum);
    Zeitraum->setCurrentIndex(0);
    // Sets the enabled state of the pickers for entry 0. The reload at its end returns at once,
    // since sqlausfuehren is still false during construction.
    Zeitraumanwenden();
}

TRaumplanungsliste::~TRaumplanungsliste() = default;

// Enables each box and shows its labels according to its check box, then refills the labels for
// the current choice. The texts are read even for an area that is switched off, so they are
// already right when it is switched on. When no row is found, only the caption such as
// "Telefonnr.: " remains.
void TRaumplanungsliste::filterbereiche()
{
    const auto bereich = [](QCheckBox *haken, QComboBox *box, const QList<QLabel *> &anzeigen) {
        box->setEnabled(haken->isChecked());
        for (QLabel *a : anzeigen)
            a->setVisible(haken->isChecked());
    };
    bereich(gruppenenabled, Gruppennamebox, {Telefonlabel, Ansprechplabel});
    bereich(themaenabled, raumbox, {});
    bereich(guideenabled, Ansprechpartner, {Abteilunglabel, Technikertelefonlabel});
    // The box position leads to the key: with the keys 7, 12 and 31, position 2 gives 31. With
    // nothing chosen the position is -1 and the key becomes 0.
    const int gruppe = Gruppenzaehlers.value(Gruppennamebox->currentIndex()).toInt();
    QSqlQuery g = datenbank->Connection.ausfuehren(
        QStringLiteral("select telefon, ansprechpartner from gruppen where zaehler = ?"), {gruppe});
    const bool gefunden = g.next();
    Telefonlabel->setText(QStringLiteral("Telefonnr.: ") + (gefunden ? g.value(0).toString() : QString()));
    Ansprechplabel->setText(QStringLiteral("Ansprechp.: ") + (gefunden ? g.value(1).toString() : QString()));
    g.finish();
    QSqlQuery t = datenbank->Connection.ausfuehren(
        QStringLiteral("select abteilung, telefonnr from technikempfaenger where name = ?"),
        {Ansprechpartner->currentText()});
    const bool techniker = t.next();
    Abteilunglabel->setText(QStringLiteral("Abteilung: ") + (techniker ? t.value(0).toString() : QString()));
    Technikertelefonlabel->setText(QStringLiteral("Telefonnr.: ") + (techniker ? t.value(1).toString() : QString()));
}

// Collects the restrictions, runs the query and brings buttons and status text up to date. An
// unchecked organiser or room filter is passed as 0, and so is a checked one with nothing chosen.
// For the contact the check state is passed along with the name, so a checked filter with an empty
// name differs from an unchecked one.
void TRaumplanungsliste::Raumbelegungenanzeigen(const QDateTime &beginn, const QDateTime &ende)
{
    if (!sqlausfuehren)
        return;
    const int gruppe = gruppenenabled->isChecked() ? Gruppenzaehlers.value(Gruppennamebox->currentIndex()).toInt() : 0;
    const int raum = themaenabled->isChecked() ? RaeumeZaehlerListe.value(raumbox->currentIndex()).toInt() : 0;
    const QString vorort = guideenabled->isChecked() ? Ansprechpartner->currentText() : QString();
    // Reads the global sort text at the time of the call, not when the lambda is created; that is
    // why the second call below runs with the replaced text.
    const auto laden = [&] {
        datenbank->Raumbelegungenanzeigen(beginn, ende, Raumlistensortierung, false, false, guideenabled->isChecked(),
                                          {}, nullptr, gruppe, raum, vorort);
    };
    try {
        // The inner block allows one further attempt. Any database error with a sort text other
        // than "von" leads to it; with "von" the error is passed on directly. An error in the
        // second attempt leaves the inner handler and reaches the outer one, which shows the
        // message.
        try {
            laden();
        } catch (const Datenbankfehler &) {
            // A saved sort text that names no column of the list.
            if (Raumlistensortierung == QStringLiteral("von"))
                throw;
            // The replacement is kept, so later reloads and the view saved on closing use "von" as
            // well.
            Raumlistensortierung = QStringLiteral("von");
            laden();
        }
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Raumbelegungen konnten nicht gelesen werden.\n") + fehler.text());
    }
    // Reached after a failed query too. The buttons follow what the query really holds, so they
    // are off when it is not active or has no rows.
    const bool zeilen = liste()->active() && !liste()->isEmpty();
    Loeschenbutton->setEnabled(zeilen);
    Oeffnenbutton->setEnabled(zeilen);
    statusschreiben();
}

// Both dates are passed as the start of their day. For a single day, start and end are therefore
// the same moment, just as in Raumplanungslisteoeffnen.
void TRaumplanungsliste::neuladen()
{
    Raumbelegungenanzeigen(Dateedit1->date().startOfDay(), Dateedit2->date().startOfDay());
}

// Entry 0 leaves the dates to the user; any other entry locks the pickers and computes the dates.
void TRaumplanungsliste::Zeitraumanwenden()
{
    const bool frei = Zeitraum->currentIndex() == 0;
    Dateedit1->setEnabled(frei);
    Dateedit2->setEnabled(frei);
    if (!frei) {
        // The bounds start from the dates now shown, so one that Zeitraumgrenzen does not change
        // keeps its date.
        QDate von = Dateedit1->date();
        QDate bis = Dateedit2->date();
        Zeitraumgrenzen(Zeitraum->currentIndex(), von, bis);
        // Without the blockers a signal could go out after the first setDate, when the new start
        // still stands beside the old end. They end with this block, before the single reload
        // below.
        QSignalBlocker s1(Dateedit1), s2(Dateedit2);
        Dateedit1->setDate(von);
        Dateedit2->setDate(bis);
    }
    neuladen();
}

void TRaumplanungsliste::statusschreiben()
{
    Abfrage *q = liste();
    // Clearing matters after a reload without rows: the text of the last booking would otherwise
    // remain. The activity test comes first so that the query is not asked for rows before it has
    // run.
    if (!q->active() || q->isEmpty()) {
        Panel4->clear();
        return;
    }
    Panel4->setText(Fuehrungsaenderungstext(Nutzernamelesen(q->value(QStringLiteral("angelegtvonnutzernr")).toInt()),
                                            ZeitpunktAusWert(q->value(QStringLiteral("angelegtam"))),
                                            ZeitpunktAusWert(q->value(QStringLiteral("letzteaenderung"))), {}));
}

void TRaumplanungsliste::loeschen()
{
    Abfrage *q = liste();
    // Without a current row the key is 0 and is still handed on. The list is reloaded only when
    // Raumbelegungloeschen returns true.
    const int zaehler = q->active() && !q->isEmpty() ? q->value(kZaehler).toInt() : 0;
    if (Raumbelegungloeschen(zaehler, QStringLiteral("Raumbelegung wirklich löschen?")))
        neuladen();
}

void TRaumplanungsliste::oeffnen()
{
    Abfrage *q = liste();
    if (!q->active() || q->isEmpty())
        return;
    // The key is read before the window opens because the reload runs the query again and the old
    // position is lost. Afterwards locate looks for the same booking by its key; it may no longer
    // be in the list if its times now lie outside the period.
    const int zaehler = q->value(kZaehler).toInt();
    Raumbelegungsfensteroeffnen(zaehler, this);
    neuladen();
    q->locate(kZaehler, zaehler);
}

QString TRaumplanungsliste::Listentitel() const
{
    return QStringLiteral("Übersicht der Raumbelegungen vom ") + Dateedit1->text() + QStringLiteral(" bis zum ")
           + Dateedit2->text();
}

void TRaumplanungsliste::Listedrucken(bool vorschau, bool einrichtung)
{
    Tdruckformulare formulare(this);
    // The setting has to be in place before the print call. The form object lives only for this
    // one call.
    formulare.einrichtung = einrichtung;
    formulare.printRaumbelegungsliste(vorschau, Listentitel());
}

void TRaumplanungsliste::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    Grid->setFocus();
}

void TRaumplanungsliste::closeEvent(QCloseEvent *ereignis)
{
    // Stores the view together with the sort text in use, so the next dialog starts with it. The
    // close button arrives here too, since it is connected to close.
    Formularzustandspeichern(this, Raumlistensortierung, {}, true);
    ereignis->accept();
}

// The order matters: dates first, then the release through sqlausfuehren, then one load. The
// dialog is a local object and is destroyed when the function returns, so the modal display must
// have ended by then.
void Raumplanungslisteoeffnen(const QDate &tag, QWidget *oeffner)
{
    TRaumplanungsliste liste(oeffner);
    {
        // The blockers are confined to this block; once it ends, changes the user makes to the
        // dates are signalled again.
        QSignalBlocker s1(liste.Dateedit1), s2(liste.Dateedit2);
        liste.Dateedit1->setDate(tag);
        liste.Dateedit2->setDate(tag);
    }
    liste.Zeitraum->setCurrentIndex(0);
    // Setting the index in code does not run Zeitraumanwenden, so the pickers are enabled here
    // directly.
    liste.Dateedit1->setEnabled(true);
    liste.Dateedit2->setEnabled(true);
    liste.sqlausfuehren = true;
    liste.Raumbelegungenanzeigen(tag.startOfDay(), tag.startOfDay());
    Meldungen::zeigeModalStatt(liste, oeffner);
}
