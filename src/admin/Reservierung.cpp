/*
 * Shows the reservations of a chosen period in a grid and lets the user open or delete the tour
 * behind the selected row. The rows live in the data module's shared query SQLReservierungen: a
 * change of period refills it through Listeaufbauen, and the grid, the status bar and the button
 * states all follow that query. Opening and deleting take their keys from its current row and
 * reload the list afterwards, opening just when something changed. The data module must exist
 * before any of this runs, and the user's data must be in Globalkonfig before the window is built.
 */
#include "admin/Reservierung.h"

#include "addresses/Adressroutinen.h"
#include "common/DatumundZeittools.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "controls/Datumsfeld.h"
#include "controls/Listenstatusleiste.h"
#include "controls/Ribbon.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "controls/Zeitraumwahl.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "tours/Fuehrungsverwaltung.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The period the window opens with.
constexpr int kStartzeitraum = zrAktuelleWoche;

// Both bounds go to the query as the first moment of their day, so a `bis` of 12 May is passed as
// 12 May 00:00, not as the end of that day. A database error is reported here and goes no further,
// so callers carry on and must cope with a query that may not be open.
void reservierungenLesen(const QDate &von, const QDate &bis)
{
    try {
        datenbank->SQLReservierungenausfuehren(von.startOfDay(), bis.startOfDay());
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Reservierungen konnten nicht gelesen werden.\n") + fehler.text());
    }
}
} // namespace

// Needs no window: the bounds come from kStartzeitraum instead of the period box, and the rows
// land in the same query that the window's grid displays.
void Reservierungenlesen()
{
    QDate von, bis;
    Zeitraumgrenzen(kStartzeitraum, von, bis);
    reservierungenLesen(von, bis);
}

// The order matters in places: the buttons must exist before their signals are connected, and
// m_zeitraum before the first Listeaufbauen, which reads the period from it. The child widgets
// belong to the dialog through their parent.
TReservierung::TReservierung(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Reservierung"));
    setWindowTitle(QStringLiteral("aktuelle Reservierungen"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(1000, 560);

    // The text is built once here; nothing in this class refreshes it if BenutzerHerkunft changes
    // later.
    Herkunftlabel = new QLabel(QStringLiteral("Herkunft: ") + Globalkonfig.BenutzerHerkunft, this);
    Zeitraumbox = new QComboBox(this);
    Zeitraumbox->setObjectName(QStringLiteral("Zeitraumbox"));
    Label1 = new QLabel(QStringLiteral("von:"), this);
    Label2 = new QLabel(QStringLiteral("bis:"), this);
    Dateedit1 = new Datumsfeld(QStringLiteral("Zeitraum von"), this);
    Dateedit1->setObjectName(QStringLiteral("Dateedit1"));
    Dateedit2 = new Datumsfeld(QStringLiteral("Zeitraum bis"), this);
    Dateedit2->setObjectName(QStringLiteral("Dateedit2"));
    Grid = new TTMSDBBrixelGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDatenmenge(datenbank->SQLReservierungen);
    // The reservation, its tour and its party by name, not the query's raw columns
    // (gruppen comes before guides in the query: the guide's name is "name_1").
    Grid->setSpalten({{QStringLiteral("reserviertbis"), QStringLiteral("reserviert bis")},
                      {QStringLiteral("von"), QStringLiteral("Termin")},
                      {QStringLiteral("thema"), QStringLiteral("Thema")},
                      {QStringLiteral("organisation"), QStringLiteral("Institution")},
                      {QStringLiteral("name"), QStringLiteral("Name")},
                      {QStringLiteral("vorname"), QStringLiteral("Vorname")},
                      {QStringLiteral("teilnehmerzahl"), QStringLiteral("Teilnehmer")},
                      {QStringLiteral("name_1"), QStringLiteral("Guide")},
                      {QStringLiteral("buchungsnr"), QStringLiteral("Buchungsnr.")}});

    auto *ribbon = new QTabWidget(this);
    ribbon->setDocumentMode(true);
    OeffnenButton = Ribbonknopf(QStringLiteral("&öffnen"), this);
    OeffnenButton->setToolTip(QStringLiteral("Die gewählte Führung öffnen."));
    LoeschenButton = Ribbonknopf(QStringLiteral("&löschen"), this);
    LoeschenButton->setToolTip(QStringLiteral("Die gewählte Reservierung löschen."));
    ribbon->addTab(Ribbonseite({OeffnenButton, LoeschenButton}), QStringLiteral("Start"));
    // The close, info and handbook buttons are created by this call, so it has to precede the
    // connect on SchliessenButton below.
    const Ribbonecken ecken = Ribboneckenaufbauen(ribbon, this, QStringLiteral("bildung"));
    SchliessenButton = ecken.schliessen;
    InfoButton = ecken.info;
    HandbuchButton = ecken.handbuch;

    auto *zeitraumzeile = new QHBoxLayout;
    zeitraumzeile->addWidget(Herkunftlabel);
    zeitraumzeile->addSpacing(16);
    zeitraumzeile->addWidget(new QLabel(QStringLiteral("Zeitraum:"), this));
    zeitraumzeile->addWidget(Zeitraumbox);
    zeitraumzeile->addWidget(Label1);
    zeitraumzeile->addWidget(Dateedit1);
    zeitraumzeile->addWidget(Label2);
    zeitraumzeile->addWidget(Dateedit2);
    zeitraumzeile->addStretch();
    Statusleiste = new Listenstatusleiste(this);
    Statusleiste->setDatenmenge(datenbank->SQLReservierungen);
    // These two pointers refer to labels of the status bar, which are not created separately here.
    Zeitanzeige = Statusleiste->Zeitanzeige;
    Positionsanzeige = Statusleiste->Positionsanzeige;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ribbon);
    layout->addLayout(zeitraumzeile);
    layout->addWidget(Grid, 1);
    layout->addWidget(Statusleiste);

    connect(OeffnenButton, &QToolButton::clicked, this, &TReservierung::Oeffnen);
    connect(Grid, &QAbstractItemView::doubleClicked, this, &TReservierung::Oeffnen);
    connect(LoeschenButton, &QToolButton::clicked, this, &TReservierung::Loeschen);
    connect(SchliessenButton, &QToolButton::clicked, this, &QDialog::reject);
    // Moving within the query or changing its rows re-evaluates the buttons, so they also follow
    // changes made outside this window.
    connect(datenbank->SQLReservierungen, &Datenmenge::bewegt, this, &TReservierung::knoepfeSetzen);
    connect(datenbank->SQLReservierungen, &Datenmenge::geaendert, this, &TReservierung::knoepfeSetzen);

    // FormCreate: the current week.
    m_zeitraum = new Zeitraumwahl(Zeitraumbox, Dateedit1, Dateedit2, {Label1, Label2}, kStartzeitraum, this);
    // Connected after m_zeitraum is assigned, because Listeaufbauen dereferences it. Signals sent
    // while the period control was being constructed are not received, hence the explicit first
    // load on the next line.
    connect(m_zeitraum, &Zeitraumwahl::geaendert, this, &TReservierung::Listeaufbauen);
    Listeaufbauen();
}

// The buttons are set explicitly after reading, so their state is right even when the read failed
// and the query sent no signal.
void TReservierung::Listeaufbauen()
{
    reservierungenLesen(m_zeitraum->von(), m_zeitraum->bis());
    knoepfeSetzen();
}

void TReservierung::knoepfeSetzen()
{
    // active() is tested first, so isEmpty() is not asked of a closed query, for example after a
    // failed read.
    const bool zeilen = datenbank->SQLReservierungen->active() && !datenbank->SQLReservierungen->isEmpty();
    OeffnenButton->setEnabled(zeilen);
    LoeschenButton->setEnabled(zeilen);
}

void TReservierung::Oeffnen()
{
    Abfrage *liste = datenbank->SQLReservierungen;
    // A double click in the grid reaches this method without passing the button, so its disabled
    // state alone does not rule out an empty list.
    if (!liste->active() || liste->isEmpty())
        return;
    // Lifts a key range left on this shared table, so that the tour window does not start with a
    // restricted set of contact persons.
    datenbank->GruppenAnsprechpartnerTable->cancelRange();
    const int fuehrung = liste->value(QStringLiteral("zaehler")).toInt();
    const Fuehrungsfensterergebnis ergebnis = Fuehrungsfensteroeffnen(fuehrung, this);
    // Without a change the query is not read again, which spares a database access.
    if (ergebnis.Datengeaendert || ergebnis.geloescht)
        Listeaufbauen();
}

void TReservierung::Loeschen()
{
    Abfrage *liste = datenbank->SQLReservierungen;
    if (!liste->active() || liste->isEmpty())
        return;
    // The right is checked before the question, so a user without write access to tours is not
    // asked to confirm.
    if (!Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    if (!Meldungen::frage(QStringLiteral("Reservierung wirklich löschen?")))
        return;
    // Both keys are copied before anything is deleted, so the steps below do not depend on where
    // the query's cursor stands afterwards. A reservation without a party has a null gruppennr,
    // which toInt() turns into 0; the test for a number above 0 then skips the party and just the
    // tour is handled.
    const int gruppe = liste->value(QStringLiteral("gruppennr")).toInt();
    const int fuehrung = liste->value(QStringLiteral("zaehler")).toInt();
    // The booking party may go too, when the user may delete it; the address
    // routine asks its own questions.
    if (gruppe > 0 && (Schreibrecht(Modul::Adressen))
        && Gruppenberechtigungpruefen(gruppe))
        Gruppeloeschen(gruppe);
    datenbank->Fuehrungen->cancelRange();
    Fuehrungloeschen(fuehrung);
    // Reloads whatever the delete routines did, so the grid shows the state of the database.
    Listeaufbauen();
}
