/*
 * Shows web booking requests in an upper grid and their offers in a lower one, both fed directly
 * by the shared tables of the data module. The constructor determines the selection once,
 * restricts the tables to it and keeps it in m_auswahl. From then on the signals of the request
 * table drive the window: a move points the offers at the new current request, and a move or a
 * change sets the buttons again. Deleting goes through the database and reads both tables afresh
 * afterwards.
 */
#include "tours/Webbuchungsanfragen.h"

#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "controls/Listenstatusleiste.h"
#include "controls/Ribbon.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor kZweiteFarbe(0xC4, 0xC4, 0xC4);

// Turns a static list of field and title pairs into grid columns. A null title means that the
// field name is the heading: {"Id", "ID"} is headed ID, {"Datum", nullptr} is headed Datum.
QList<Listenmodell::Listenspalte> spalten(const char *const (*liste)[2], int anzahl)
{
    QList<Listenmodell::Listenspalte> ergebnis;
    for (int i = 0; i < anzahl; ++i) {
        const QString feld = QString::fromUtf8(liste[i][0]);
        const QString titel = liste[i][1] ? QString::fromUtf8(liste[i][1]) : feld;
        ergebnis.append({feld, titel});
    }
    return ergebnis;
}
} // namespace

// Of the two numbers only gruppe is kept, because Loeschen picks the write right by it; the tour
// lives on in m_auswahl. The data module must exist before the window is built.
TWebbuchungsanfragen::TWebbuchungsanfragen(int gruppe, int fuehrung, QWidget *eltern)
    : QDialog(eltern), m_gruppe(gruppe)
{
    setObjectName(QStringLiteral("Webbuchungsanfragen"));
    setWindowTitle(QStringLiteral("Webbuchungsanfragen"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(1100, 700);

    m_auswahl = Webanfragenermitteln(datenbank->Connection, gruppe, fuehrung);
    // The tables are restricted before the grids are attached, so the grids start with the chosen
    // rows.
    Webanfragenbeschraenken(*datenbank, m_auswahl);

    Grid = new TTMSDBBrixelGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDatenmenge(datenbank->Webbuchungsanfragen);
    static const char *const anfragespalten[][2] = {
        {"Id", "ID"}, {"Wochentag", nullptr}, {"Datum", nullptr}, {"Wochentagalternativ", "alternativer Wochentag"},
        {"Datumalternativ", "alternatives Datum"}, {"Thema", nullptr}, {"Sprache", nullptr},
        {"Gruppenname", nullptr}, {"GruppenTyp", "Gruppentyp"}, {"Schultyp", nullptr},
        {"Gruppenbeschreibung", nullptr}, {"Teilnehmer", nullptr}, {"Durchschnittsalter", nullptr},
        {"Ansprechpartner", nullptr}, {"AnsprechpartnerHandy", nullptr}, {"Organisation", nullptr},
        {"Anrede", nullptr}, {"Name", nullptr}, {"Vorname", nullptr}, {"Strasse", nullptr}, {"PLZ", nullptr},
        {"Ort", nullptr}, {"Bundesland", nullptr}, {"Telefon", nullptr}, {"Teltyp", nullptr}, {"Fax", nullptr},
        {"FaxTyp", nullptr}, {"Email", nullptr}, {"Verteiler", nullptr}, {"Fuehrungsnr", nullptr},
        {"Gruppennr", nullptr}};
    Grid->setSpalten(spalten(anfragespalten, int(std::size(anfragespalten))));
    Grid->setRowSecondColor(kZweiteFarbe);

    Angebotsgruppe = new QGroupBox(QStringLiteral("dazugehörige Angebote / Module / Optionen / Themen"), this);
    TMSDBBrixelGrid1 = new TTMSDBBrixelGrid(Angebotsgruppe);
    TMSDBBrixelGrid1->setObjectName(QStringLiteral("TMSDBBrixelGrid1"));
    TMSDBBrixelGrid1->setDatenmenge(datenbank->webbuchungsanfrageAngebote);
    static const char *const angebotsspalten[][2] = {
        {"Angebot", nullptr}, {"Thema", nullptr}, {"Typ", nullptr}, {"Webid", "ID"}, {"Fuehrungsnr", nullptr}};
    TMSDBBrixelGrid1->setSpalten(spalten(angebotsspalten, int(std::size(angebotsspalten))));
    TMSDBBrixelGrid1->setRowSecondColor(kZweiteFarbe);
    auto *gruppenlayout = new QVBoxLayout(Angebotsgruppe);
    gruppenlayout->addWidget(TMSDBBrixelGrid1);

    Ribbon = new QTabWidget(this);
    Ribbon->setObjectName(QStringLiteral("Ribbon"));
    Ribbon->setDocumentMode(true);
    LoeschenButton = Ribbonknopf(QStringLiteral("&löschen"), this);
    LoeschenButton->setToolTip(QStringLiteral("Den gewählten Datensatz löschen."));
    ExportierenButton = Ribbonknopf(QStringLiteral("exportieren"), this);
    DruckenButton = Ribbonknopf(QStringLiteral("&Drucken"), this);
    SeitenansichtButton = Ribbonknopf(QStringLiteral("&Seitenansicht"), this);
    AnpassenButton = Ribbonknopf(QStringLiteral("anpassen"), this);
    Ribbon->addTab(Ribbonseite({LoeschenButton, ExportierenButton}), QStringLiteral("Start"));
    Ribbon->addTab(Ribbonseite({DruckenButton, SeitenansichtButton}), QStringLiteral("Drucken"));
    Ribbon->addTab(Ribbonseite({AnpassenButton}), QStringLiteral("Ansicht"));
    const Ribbonecken ecken = Ribboneckenaufbauen(Ribbon, this, QStringLiteral("bildung"));
    SchliessenButton = ecken.schliessen;
    SchliessenButton->setText(QStringLiteral("schließen"));
    InfoButton = ecken.info;
    HandbuchButton = ecken.handbuch;

    auto *teiler = new QSplitter(Qt::Vertical, this);
    teiler->addWidget(Grid);
    teiler->addWidget(Angebotsgruppe);

    Statusleiste = new Listenstatusleiste(this);
    Statusleiste->setDatenmenge(datenbank->Webbuchungsanfragen);
    Zeitanzeige = Statusleiste->Zeitanzeige;
    Positionsanzeige = Statusleiste->Positionsanzeige;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Ribbon);
    layout->addWidget(teiler, 1);
    layout->addWidget(Statusleiste);

    connect(LoeschenButton, &QToolButton::clicked, this, &TWebbuchungsanfragen::Loeschen);
    connect(ExportierenButton, &QToolButton::clicked, this, [this] { Grid->savetoXLSWITHDialog(); });
    connect(DruckenButton, &QToolButton::clicked, this, [this] { Grid->drucken(false); });
    connect(SeitenansichtButton, &QToolButton::clicked, this, [this] { Grid->drucken(true); });
    connect(AnpassenButton, &QToolButton::clicked, this, [this] { Grid->Spaltenwahl(this); });
    connect(SchliessenButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(TMSDBBrixelGrid1, &QAbstractItemView::doubleClicked, this, &TWebbuchungsanfragen::AngebotDoppelklick);
    // Connected only after the tables have been restricted, so the signals of that set-up do not
    // reach these handlers. The button state is therefore set once by hand at the end.
    connect(datenbank->Webbuchungsanfragen, &Datenmenge::bewegt, this, &TWebbuchungsanfragen::angeboteNachfuehren);
    connect(datenbank->Webbuchungsanfragen, &Datenmenge::geaendert, this, &TWebbuchungsanfragen::knoepfeSetzen);

    knoepfeSetzen();
}

void TWebbuchungsanfragen::angeboteNachfuehren()
{
    // This runs as a slot, and Qt does not support exceptions leaving a slot, so a database error
    // is reported here instead of being passed on.
    try {
        Webangebotenachfuehren(*datenbank, m_auswahl);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(fehler.text());
    }
    knoepfeSetzen();
}

void TWebbuchungsanfragen::knoepfeSetzen()
{
    // Delete stays available without a request as long as offers are shown, since offers selected
    // by tour can exist without one. Export covers the upper grid only and so needs a request.
    const bool vorhanden = datenbank->Webbuchungsanfragen->active() && !datenbank->Webbuchungsanfragen->isEmpty();
    LoeschenButton->setEnabled(vorhanden || (datenbank->webbuchungsanfrageAngebote->active()
                                             && !datenbank->webbuchungsanfrageAngebote->isEmpty()));
    ExportierenButton->setEnabled(vorhanden);
}

void TWebbuchungsanfragen::Loeschen()
{
    // The right follows the way the window was opened: for an address the one for addresses, for a
    // tour or for all requests the one for tours.
    if (!Schreibrechtpruefen(m_gruppe > 0 ? Modul::Adressen : Modul::Fuehrungen))
        return;
    Tabelle *anfragen = datenbank->Webbuchungsanfragen;
    Tabelle *angebote = datenbank->webbuchungsanfrageAngebote;
    const bool anfrageDa = anfragen->active() && !anfragen->isEmpty();
    const bool angebotDa = angebote->active() && !angebote->isEmpty();
    // Loeschen is public and can be called without the button, so an empty window is caught here,
    // before the question is asked.
    if (!anfrageDa && !angebotDa)
        return;
    if (!Meldungen::frage(QStringLiteral("Webdaten wirklich löschen?\nDadurch wird diese Anfrage ggf. erneut angelegt.")))
        return;
    try {
        // A request is deleted together with every offer row of it. Without a request only the
        // current offer row goes, through the table itself.
        if (anfrageDa) {
            Webanfrageloeschen(datenbank->Connection, anfragen->value(QStringLiteral("zaehler")).toInt());
            // The delete ran as SQL past the two open tables, so both are read again. Another
            // request may be current now, and the offers are then pointed at it.
            anfragen->refresh();
            angebote->refresh();
            angeboteNachfuehren();
        } else {
            angebote->deleteRecord();
        }
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Webdaten konnten nicht gelöscht werden.\n") + fehler.text());
    }
    knoepfeSetzen();
}

void TWebbuchungsanfragen::AngebotDoppelklick(const QModelIndex &zelle)
{
    const QString text = zelle.data(Qt::DisplayRole).toString();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void Webanfragenzeigen(int gruppe, int fuehrung)
{
    // The window lives on the stack for the length of the modal call. Its destruction also cuts
    // the connections to the data module's tables, which outlive it.
    TWebbuchungsanfragen fenster(gruppe, fuehrung);
    Meldungen::zeigeModal(fenster);
}
