/*
 * Runs a modal dialog that shows one day's room bookings in a planner grid, one column per room of
 * the ticked origins. Tagladen is the hub: it sets the date field, reads the day's rows into
 * m_belegungen and has Planaufbauen redraw them; actions that change bookings call it again
 * afterwards. The room columns must exist before a day is loaded, because bookings are placed by
 * m_spalten. The selection is a booking key in ausgewaehlteRaumbelegung, and a redraw clears it.
 * For a tour, Fuehrung supplies the values of new bookings, and the key of the last one kept goes
 * back to the opener.
 */
#include "resources/TRaumplanung.h"

#include "common/Auswahlfelder.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Uhr.h"
#include "common/formsave.h"
#include "controls/Datumsfeld.h"
#include "controls/Listenstatusleiste.h"
#include "controls/Mschecklistboxen.h"
#include "controls/Planer.h"
#include "controls/Ribbon.h"
#include "controls/TDruckvorschau.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Listenmodell.h"
#include "data/Tools.h"
#include "data/Transaktion.h"
#include "output/Druckformulare.h"
#include "resources/Kalender.h"
#include "resources/Raumbelegungsbearbeitung.h"
#include "resources/Raumbelegungstools.h"
#include "resources/Raumplanungsliste.h"
#include "tours/Umbuchung.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The key under which the view state of this board is saved, loaded and deleted. The three ribbon
// commands must use the same text, or a saved view is not found again.
const QString kAnsicht = QStringLiteral("Raumbelegungen");
// The columns an item needs of a row of the day's query.
const QStringList kItemspalten{
    QStringLiteral("zaehler"), QStringLiteral("raumnr"), QStringLiteral("von"), QStringLiteral("bis"),
    QStringLiteral("gruppennr"), QStringLiteral("ansprechpartner"), QStringLiteral("thema"),
    QStringLiteral("artderveranstaltung"), QStringLiteral("caterer"), QStringLiteral("ansprechpartnervorort"),
    QStringLiteral("teilnehmerzahl"), QStringLiteral("name"), QStringLiteral("organisation")};
} // namespace

TRaumplanung::TRaumplanung(QWidget *eltern, const Raumplanungsvorgaben &vorgaben)
    : QDialog(eltern), Fuehrung(vorgaben)
{
    Sanduhr sanduhr;
    setObjectName(QStringLiteral("Raumplanung"));
    setWindowTitle(QStringLiteral("Raumplanung"));
    // The widgets come first: the signal blocker, the origins helper and Tagladen below use
    // pointers that aufbauen sets.
    aufbauen();
    // Filling the origins is no choice of the user: no columns and no day yet.
    const QSignalBlocker sperre(Herkunftchecklistbox);
    // Until this helper exists, Raumspaltenaufbauen works with an empty list of origins and
    // Tagesbelegungenoeffnen with an empty filter text. It is therefore created before both are
    // first called.
    Herkunftchecklisthelper = std::make_unique<Tmschecklistbox>(
        Herkunftchecklistbox, datenbank->Herkunft, datenbank->Herkunftzuordnung, QStringLiteral("Herkunft"),
        QStringLiteral("Benutzer"), QStringLiteral("Herkunft"), true, QStringLiteral("raumbelegungen"));
    Raumspaltenaufbauen();
    // A board for a tour starts on the tour's day. Without a tour, or when the tour has no valid
    // start, it starts on today.
    Tagladen(Fuehrung.fuertour() && Fuehrung.von.isValid() ? Fuehrung.von.date() : Heute());
}

// Defined here because the header only forward-declares Abfrage and Tmschecklistbox, and the
// unique_ptr members need the complete types to delete them.
TRaumplanung::~TRaumplanung() = default;

// Creates the widgets and then connects them. No data is read here; the constructor does that
// afterwards, once the origins are filled in.
void TRaumplanung::aufbauen()
{
    auto *haupt = new QVBoxLayout(this);
    Ribbon = new QTabWidget(this);
    const auto k = [this](const QString &text, const QString &name, const QString &hinweis = {}) {
        return Ribbonknopf(text, name, this, hinweis);
    };
    Hinzufuegenbutton = k(QStringLiteral("&hinzufügen"), QStringLiteral("Hinzufuegenbutton"));
    Loeschenbutton = k(QStringLiteral("&löschen"), QStringLiteral("Loeschenbutton"));
    Bearbeitenbutton = k(QStringLiteral("bearbeiten"), QStringLiteral("Bearbeitenbutton"));
    Kopierenbutton = k(QStringLiteral("kopieren"), QStringLiteral("Kopierenbutton"));
    Listebutton = k(QStringLiteral("Liste"), QStringLiteral("Listebutton"));
    Druckenbutton = k(QStringLiteral("&Drucken"), QStringLiteral("Druckenbutton"));
    Seitenansichtbutton = k(QStringLiteral("&Seitenansicht"), QStringLiteral("Seitenansichtbutton"));
    Speichernbutton = k(QStringLiteral("speichern"), QStringLiteral("Speichernbutton"));
    Ladenbutton = k(QStringLiteral("laden"), QStringLiteral("Ladenbutton"));
    Zuruecksetzenbutton = k(QStringLiteral("zurücksetzen"), QStringLiteral("Zuruecksetzenbutton"));
    Tagbutton = k(QStringLiteral("Tag"), QStringLiteral("Tagbutton"));
    Wochebutton = k(QStringLiteral("Woche"), QStringLiteral("Wochebutton"));
    Monatbutton = k(QStringLiteral("Monat"), QStringLiteral("Monatbutton"));
    passendzoomen = new QCheckBox(QStringLiteral("passend zoomen"), this);
    passendzoomen->setObjectName(QStringLiteral("passendzoomen"));
    auto *ansicht = Ribbonseite({Speichernbutton, Ladenbutton, Zuruecksetzenbutton});
    ansicht->layout()->addWidget(passendzoomen);
    Ribbon->addTab(Ribbonseite({Hinzufuegenbutton, Loeschenbutton, Bearbeitenbutton, Kopierenbutton, Listebutton}),
                   QStringLiteral("Start"));
    Ribbon->addTab(Ribbonseite({Druckenbutton, Seitenansichtbutton}), QStringLiteral("Drucken"));
    Ribbon->addTab(ansicht, QStringLiteral("Ansicht"));
    Ribbon->addTab(Ribbonseite({Tagbutton, Wochebutton, Monatbutton}), QStringLiteral("Kalender"));
    const Ribbonecken ecken = Ribboneckenaufbauen(Ribbon, this, QStringLiteral("raeume"));
    connect(ecken.schliessen, &QToolButton::clicked, this, &QDialog::close);
    haupt->addWidget(Ribbon);

    auto *mitte = new QHBoxLayout;
    auto *links = new QVBoxLayout;
    Heutebutton = k(QStringLiteral("Tag:"), QStringLiteral("Heutebutton"), QStringLiteral("zum aktuellem Tag springen"));
    Minustagbutton = k(QStringLiteral("<"), QStringLiteral("Minustagbutton"), QStringLiteral("vorherigerTag"));
    Plustagbutton = k(QStringLiteral(">"), QStringLiteral("Plustagbutton"), QStringLiteral("nächster Tag"));
    Dateedit1 = new Datumsfeld(QStringLiteral("Tag"), this);
    Dateedit1->setObjectName(QStringLiteral("Dateedit1"));
    auto *tagzeile = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{Heutebutton, Minustagbutton, Dateedit1, Plustagbutton})
        tagzeile->addWidget(w);
    links->addLayout(tagzeile);
    Taglabel = new QLabel(this);
    Taglabel->setObjectName(QStringLiteral("Taglabel"));
    links->addWidget(Taglabel);
    Infolabel = new QLabel(QStringLiteral("Raum zum Angebot buchen"), this);
    Tourlabel = new QLabel(this);
    Tourlabel->setObjectName(QStringLiteral("Tourlabel"));
    Tourlabel->setWordWrap(true);
    links->addWidget(Infolabel);
    links->addWidget(Tourlabel);
    auto *herkunft = new QGroupBox(QStringLiteral("Herkunft / Standorte"), this);
    Herkunftchecklistbox = new QListWidget(herkunft);
    Herkunftchecklistbox->setObjectName(QStringLiteral("Herkunftchecklistbox"));
    (new QVBoxLayout(herkunft))->addWidget(Herkunftchecklistbox);
    links->addWidget(herkunft, 1);
    mitte->addLayout(links);
    Plan = new Planer(this);
    Plan->setObjectName(QStringLiteral("Plan"));
    Plan->setSeitenleistenbreiteLesbar(45);
    mitte->addWidget(Plan, 1);
    haupt->addLayout(mitte, 1);

    Statusleiste = new Listenstatusleiste(this);
    Anzahllabel = new QLabel(this);
    Statusleiste->addWidget(Anzahllabel);
    haupt->addWidget(Statusleiste);

    // A negative auswahlposition means that no column is selected, so there is no room to book.
    // The selected rows are converted with the first hour of the current planner settings, since
    // Neueraumbelegung expects absolute slots.
    connect(Hinzufuegenbutton, &QToolButton::clicked, this, [this] {
        const int erste = Planerstundeneinstellung().erste;
        if (Plan->auswahlposition() < 0)
            return;
        Neueraumbelegung(Absoluterslot(Plan->auswahlanfang(), erste), Absoluterslot(Plan->auswahlende(), erste));
    });
    connect(Loeschenbutton, &QToolButton::clicked, this, &TRaumplanung::Raumbelegungloeschen);
    connect(Bearbeitenbutton, &QToolButton::clicked, this, &TRaumplanung::Raumbelegungoeffnen);
    connect(Kopierenbutton, &QToolButton::clicked, this, &TRaumplanung::Raumbelegungduplizieren);
    connect(Listebutton, &QToolButton::clicked, this, &TRaumplanung::Listeoeffnen);
    connect(Druckenbutton, &QToolButton::clicked, this, [this] { Raumdetailsdrucken(false); });
    connect(Seitenansichtbutton, &QToolButton::clicked, this, [this] { Raumdetailsdrucken(true); });
    connect(Speichernbutton, &QToolButton::clicked, this,
            [this] { Formularzustandspeichern(this, QString(), kAnsicht, false); });
    // The loaded state does not redraw the planner, so zoom, columns and day are applied again
    // here, the columns before the day. The sort order is taken because the function hands one
    // back; it is not used further.
    connect(Ladenbutton, &QToolButton::clicked, this, [this] {
        QString sortierung;
        Formularzustandladen(this, sortierung, kAnsicht);
        Plan->setPassendzoomen(passendzoomen->isChecked());
        Raumspaltenaufbauen();
        Tagladen(Dateedit1->date());
    });
    connect(Zuruecksetzenbutton, &QToolButton::clicked, this, [this] { Formularzustandloeschen(this, kAnsicht); });
    connect(passendzoomen, &QCheckBox::toggled, Plan, &Planer::setPassendzoomen);
    connect(Heutebutton, &QToolButton::clicked, this, [this] { Tagladen(Heute()); });
    // The calendar at the shown day; the day is read again afterwards.
    Kalenderbefehleverbinden(Tagbutton, Wochebutton, Monatbutton, [this](const Kalenderaufruf &oeffnen) {
        oeffnen(QDateTime(tag(), QTime()));
        Tagladen(tag());
    });
    connect(Minustagbutton, &QToolButton::clicked, this, [this] { Tagladen(tag().addDays(-1)); });
    connect(Plustagbutton, &QToolButton::clicked, this, [this] { Tagladen(tag().addDays(1)); });
    // Tagladen sets this same field while its signals are blocked. Without that, loading a day
    // would start a second load through this connection.
    connect(Dateedit1, &QDateEdit::userDateChanged, this, [this](const QDate &d) { Tagladen(d); });
    // A changed tick affects both the room columns and the filter of the day's query, so both are
    // renewed, columns first.
    connect(Herkunftchecklistbox, &QListWidget::itemChanged, this, [this] {
        Raumspaltenaufbauen();
        Tagladen(tag());
    });
    connect(Plan, &Planer::eintragGewaehlt, this, &TRaumplanung::waehlen);
    // A click on an empty cell drops the selected booking, so that copying and deleting do not act
    // on an entry chosen earlier.
    connect(Plan, &Planer::zelleGeklickt, this, [this] { waehlen({}); });
    // The booking is selected first because Raumbelegungoeffnen takes its key from
    // ausgewaehlteRaumbelegung, not from a parameter.
    connect(Plan, &Planer::eintragDoppelklick, this, [this](const QString &schluessel) {
        waehlen(schluessel);
        Raumbelegungoeffnen();
    });
    connect(Plan, &Planer::zelleDoppelklick, this,
            [this](int position, int von, int bis) { Neueraumbelegung(von, bis, position); });
    connect(Plan, &Planer::eintragVerschoben, this, &TRaumplanung::verschoben);
    connect(Plan, &Planer::eintragGroesseGeaendert, this, &TRaumplanung::gedehnt);
    connect(Plan, &Planer::eintragRechtsklick, this, &TRaumplanung::eintragMenue);
    connect(Plan, &Planer::zelleRechtsklick, this, &TRaumplanung::zellMenue);
    knoepfesetzen();
}

// The date field is the one place where the shown day is held; queries, new bookings and reloads
// read it from here.
QDate TRaumplanung::tag() const { return Dateedit1->date(); }

bool TRaumplanung::schreibrecht() const { return Schreibrechtpruefen(Modul::Raeume); }

// Rebuilds the columns from the ticked origins. Raeumezaehlerliste runs parallel to m_spalten,
// index by index. Bookings are not redrawn here, so callers follow up with Tagladen.
void TRaumplanung::Raumspaltenaufbauen()
{
    m_spalten = Raumspaltenlesen(Herkunftchecklisthelper ? Herkunftchecklisthelper->GetWerteZaehlerchecked()
                                                         : QStringList());
    Raeumezaehlerliste.clear();
    // The first heading is empty and stands before the room titles. With two rooms the list holds
    // three texts while setPositionen gets 2, so the title of m_spalten[i] is at i + 1.
    QStringList titel{QString()};
    for (const Raumspalte &s : std::as_const(m_spalten)) {
        Raeumezaehlerliste << QString::number(s.zaehler);
        titel << s.titel;
    }
    Plan->setPositionen(int(m_spalten.size()));
    Plan->setUeberschriften(titel);
}

// Shows the given day. A failed read is reported, but label and planner are still renewed, so the
// board does not go on showing the previous day's bookings under a new date.
void TRaumplanung::Tagladen(const QDate &datum)
{
    Sanduhr sanduhr;
    {
        QSignalBlocker sperre(Dateedit1);
        Dateedit1->setDate(datum);
    }
    m_belegungen.clear();
    try {
        if (!m_tagesabfrage) {
            m_tagesabfrage = std::make_unique<Abfrage>(&datenbank->Connection);
            // the rows are read below in one narrow pass
            m_tagesabfrage->setOhneZeilenoeffnen(true);
        }
        // The query takes its day from tag(), so the date field must already hold the new date at
        // this point.
        Tagesbelegungenoeffnen(m_tagesabfrage.get());
        // Copies the listed columns of each row into a map keyed by column name. The planner is
        // then drawn from these copies, without reading the query again.
        Felderlesen(*m_tagesabfrage, kItemspalten, [this](const Feldzeile &z) {
            QVariantMap zeile;
            for (int i = 0; i < kItemspalten.size(); ++i)
                zeile.insert(kItemspalten.at(i), z.wert(i));
            m_belegungen.append(zeile);
        });
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Raumbelegungen konnten nicht gelesen werden.\n") + fehler.text());
    }
    Taglabel->setText(Tagesbeschriftung(datum));
    Planaufbauen();
}

// Both bounds are the start of the shown day, and the ticked origins narrow the result. Callers
// have to expect a Datenbankfehler; the two in this class catch it and show its text.
void TRaumplanung::Tagesbelegungenoeffnen(Abfrage *ziel)
{
    datenbank->Raumbelegungenanzeigen(tag().startOfDay(), tag().startOfDay(), QStringLiteral("raumbelegungen.von"), false,
                                      false, false,
                                      Herkunftchecklisthelper ? Herkunftchecklisthelper->getsqlstring() : QString(), ziel);
}

// Redraws the planner from m_belegungen without reading the database. The planner settings are
// fetched again on each call, so changed hours take effect with the next load.
void TRaumplanung::Planaufbauen()
{
    const Anzeigebereich bereich = Anzeigebereichberechnen(Planerstundeneinstellung());
    Plan->beginUpdate();
    Plan->setAnzeigebereich(bereich.anfang, bereich.ende);
    Plan->setSeitenleistenbreiteLesbar(45);
    Plan->setAlleZellfarben(Qt::white);
    Plan->leeren();
    for (const QVariantMap &b : std::as_const(m_belegungen))
        Raumbelegungeintragen(b);
    Plan->endUpdate();
    // Counts the rows that were read. A booking that Raumbelegungeintragen skips is included, so
    // the number can be higher than the entries on the planner.
    Anzahllabel->setText(QString::number(m_belegungen.size()));
    // The entries have just been replaced, so the selection is dropped with them. A caller that
    // wants to keep it, such as verschoben, must select the booking again afterwards.
    ausgewaehlteRaumbelegung = -1;
    knoepfesetzen();
}

void TRaumplanung::Raumbelegungeintragen(const QVariantMap &belegung)
{
    // Raumbelegungseintrag fills the entry and reports whether there is one to show. If it returns
    // false, for these columns and hours, the booking is left off the planner.
    Planereintrag e;
    if (Raumbelegungseintrag(belegung, m_spalten, Planerstundeneinstellung().erste, e))
        Plan->hinzufuegen(e);
}

// Turns the planner's text key into a number. An empty key gives -1; a text that is no number
// would give 0. The actions test for a value above 0, so both count as no selection.
void TRaumplanung::waehlen(const QString &schluessel)
{
    ausgewaehlteRaumbelegung = schluessel.isEmpty() ? -1 : schluessel.toInt();
    knoepfesetzen();
}

void TRaumplanung::knoepfesetzen()
{
    Kopierenbutton->setEnabled(ausgewaehlteRaumbelegung > 0);
    Loeschenbutton->setEnabled(ausgewaehlteRaumbelegung > 0);
}

// Creates a booking in the room of the given column, or of the selected column when position is
// negative, and opens it for editing.
void TRaumplanung::Neueraumbelegung(int vonAbsolut, int bisAbsolut, int position)
{
    if (!schreibrecht())
        return;
    if (position < 0)
        position = Plan->auswahlposition();
    // No column, no booking: a room is always needed.
    if (position < 0 || position >= m_spalten.size())
        return;
    // The column index is translated into the room's key here; it must have passed the range check
    // above.
    const int raum = m_spalten.at(position).zaehler;
    const int neu = Raumbelegunganlegen(tag(), vonAbsolut, bisAbsolut, raum, Fuehrung);
    // The key is remembered for the opener only if the booking was created and its window returned
    // a positive value. If several bookings are kept, the last one replaces the earlier ones.
    if (neu > 0 && Raumbelegungsfensteroeffnen(neu, this) > 0)
        Fuehrung_Raumbelegungszaehler = neu;
    Tagladen(tag());
}

void TRaumplanung::Raumbelegungoeffnen()
{
    if (ausgewaehlteRaumbelegung <= 0)
        return;
    Raumbelegungsfensteroeffnen(ausgewaehlteRaumbelegung, this);
    Tagladen(tag());
}

void TRaumplanung::Raumbelegungloeschen()
{
    if (!Schreibrechtpruefen(Modul::Raeume))
        return;
    if (ausgewaehlteRaumbelegung <= 0)
        return;
    // The leading :: picks the free function; without it the name would mean this method. The day
    // is read again only if the function reports success.
    if (::Raumbelegungloeschen(ausgewaehlteRaumbelegung, QStringLiteral("Raumbelegung wirklich löschen ?")))
        Tagladen(tag());
}

void TRaumplanung::Raumbelegungduplizieren()
{
    if (!schreibrecht() || ausgewaehlteRaumbelegung <= 0)
        return;
    int kopie = -1;
    try {
        // The copy is completed with abschliessen only if nothing was thrown. The editing window
        // opens after this block, so no transaction is held while the user types.
        Transaktion t(datenbank->Connection);
        kopie = Raumbelegungkopieren(ausgewaehlteRaumbelegung, false, false);
        t.abschliessen();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Raumbelegung konnte nicht kopiert werden.\n") + fehler.text());
        return;
    }
    if (kopie > 0)
        Raumbelegungsfensteroeffnen(kopie, this);
    Tagladen(tag());
}

void TRaumplanung::Raumbelegungumbuchen()
{
    if (!schreibrecht() || ausgewaehlteRaumbelegung <= 0)
        return;
    const int zaehler = ausgewaehlteRaumbelegung;
    // Moves the shared data set to the booking, because the current start is read from it next. If
    // the key is not found, nothing happens.
    if (!datenbank->Raumbelegungen->aufSchluessel(zaehler))
        return;
    const QDateTime von = datenbank->Raumbelegungen->fieldByName(QStringLiteral("von")).asDateTime();
    TUmbuchung dialog(this);
    // The dialog starts with the booking's present day and time, so the user changes just what
    // should differ.
    Uhrzeitauswahlfuellen(dialog.zeitbox, false, von);
    dialog.Dateedit1->setDate(von.date());
    Meldungen::zeigeModal(dialog);
    if (dialog.abbruch)
        return;
    const QDateTime neu = Uhrzeitauswahllesen(dialog.zeitbox, dialog.Dateedit1->date());
    if (neu.isValid())
        ::Raumbelegungumbuchen(zaehler, neu);
    // If the user asked to open the booking, the board follows it: moved from the 3rd to the 5th,
    // the 5th is shown. Otherwise the board stays on the day it was showing.
    if (neu.isValid() && dialog.oeffnen->isChecked()) {
        Raumbelegungsfensteroeffnen(zaehler, this);
        Tagladen(dialog.Dateedit1->date());
        return;
    }
    Tagladen(tag());
}

void TRaumplanung::Listeoeffnen()
{
    // The list may have been used to change bookings, so the day is read again after it returns.
    Raumplanungslisteoeffnen(tag(), this);
    Tagladen(tag());
}

QString TRaumplanung::Drucktitel() const { return QStringLiteral("Raumbelegungen am ") + Dateedit1->text(); }

void TRaumplanung::Raumdetailsdrucken(bool preview)
{
    // The selected booking, else the day's bookings.
    const bool eine = ausgewaehlteRaumbelegung > 0 && datenbank->Raumbelegungen->aufSchluessel(ausgewaehlteRaumbelegung);
    // Without a selected booking the shared list must hold the day's rows, since the print reads
    // from there. If that fails, the method returns before printing, so that older contents of the
    // list are not printed.
    if (!eine) {
        Tagladen(tag());
        try {
            Tagesbelegungenoeffnen();
        } catch (const Datenbankfehler &fehler) {
            Meldungen::fehler(QStringLiteral("Die Raumbelegungen konnten nicht gelesen werden.\n") + fehler.text());
            return;
        }
    }
    Tdruckformulare formulare(this);
    formulare.printRaumdetails(preview, Drucktitel(), eine);
}

// The two unnamed parameters are the new start and end; the move is passed on as differences
// instead.
void TRaumplanung::verschoben(const QString &schluessel, int, int, int position, int anfangsdelta, int positionsdelta)
{
    // Without the right to write, reading the day again draws the entry at its stored place.
    if (!Schreibrecht(Modul::Raeume)) {
        Tagladen(tag());
        return;
    }
    // A room is passed only when the column changed; 0 goes along for a move in time alone. For an
    // index outside m_spalten, value() yields a default column instead of failing.
    const int raum = positionsdelta != 0 ? m_spalten.value(position).zaehler : 0;
    Raumbelegungverschieben(schluessel.toInt(), anfangsdelta, raum);
    Tagladen(tag());
    // Tagladen has cleared the selection, so the planner's mark and the stored key are both
    // restored, after the reload and not before it.
    Plan->setGewaehlt(schluessel);
    waehlen(schluessel);
}

// Start and end are changed by separate differences, so either edge can be pulled alone. Refusal
// and reselection work as in verschoben.
void TRaumplanung::gedehnt(const QString &schluessel, int anfangsdelta, int endedelta)
{
    if (!Schreibrecht(Modul::Raeume)) {
        Tagladen(tag());
        return;
    }
    Raumbelegungdehnen(schluessel.toInt(), anfangsdelta, endedelta);
    Tagladen(tag());
    Plan->setGewaehlt(schluessel);
    waehlen(schluessel);
}

void TRaumplanung::eintragMenue(const QString &schluessel, const QPoint &wo)
{
    // A right click selects the entry first, because the menu's actions work on the selected
    // booking.
    Plan->setGewaehlt(schluessel);
    waehlen(schluessel);
    QMenu menue(this);
    connect(menue.addAction(QStringLiteral("&öffnen")), &QAction::triggered, this, &TRaumplanung::Raumbelegungoeffnen);
    connect(menue.addAction(QStringLiteral("&kopieren")), &QAction::triggered, this,
            &TRaumplanung::Raumbelegungduplizieren);
    connect(menue.addAction(QStringLiteral("&löschen")), &QAction::triggered, this,
            &TRaumplanung::Raumbelegungloeschen);
    QAction *umbuchen = menue.addAction(QStringLiteral("&verschieben"));
    umbuchen->setToolTip(QStringLiteral("Buchung auf einen anderen Tag umbuchen"));
    connect(umbuchen, &QAction::triggered, this, &TRaumplanung::Raumbelegungumbuchen);
    Meldungen::menue(menue, wo);
}

void TRaumplanung::zellMenue(int, int, const QPoint &wo)
{
    QMenu menue(this);
    // The clicked cell is ignored and the planner's selection used, so a range of slots marked
    // beforehand becomes the length of the booking.
    connect(menue.addAction(QStringLiteral("neue Buchung")), &QAction::triggered, this, [this] {
        const int erste = Planerstundeneinstellung().erste;
        if (Plan->auswahlposition() >= 0)
            Neueraumbelegung(Absoluterslot(Plan->auswahlanfang(), erste), Absoluterslot(Plan->auswahlende(), erste));
    });
    Meldungen::menue(menue, wo);
}

void TRaumplanung::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    setWindowState(windowState() | Qt::WindowMaximized);
    const bool tour = Fuehrung.fuertour();
    Infolabel->setVisible(tour);
    Tourlabel->setVisible(tour);
    if (tour) {
        const QLocale deutsch(QLocale::German, QLocale::Germany);
        QString text = QStringLiteral("Angebot: ") + Fuehrung.thema + QStringLiteral(", ")
                       + deutsch.toString(Fuehrung.von, QLocale::ShortFormat);
        // The group appears only with a positive address key. Without one the line goes straight
        // from the start time to the participants.
        if (Fuehrung.gruppennr > 0)
            text += QStringLiteral(", Gruppe: ") + Fuehrung.gruppenname;
        Tourlabel->setText(text + QStringLiteral(", Teilnehmer: ") + Fuehrung.teilnehmer);
        // Jumps to the tour's day on the first showing only. The constructor has normally loaded
        // it already; this matters when Fuehrung was filled between construction and showing.
        // Later showings keep the day the user chose.
        if (m_ersteaktivierung && Fuehrung.von.isValid() && Fuehrung.von.date() != tag())
            Tagladen(Fuehrung.von.date());
    }
    m_ersteaktivierung = false;
}

void TRaumplanung::closeEvent(QCloseEvent *ereignis)
{
    // With the right to write, the shared data set is saved before the window goes; the close
    // itself is accepted in either case.
    if (Schreibrecht(Modul::Raeume))
        Datensatzspeichern(datenbank->Raumbelegungen);
    ereignis->accept();
}

int Raumplanungoeffnen(QWidget *oeffner, const Raumplanungsvorgaben *tour)
{
    TRaumplanung board(oeffner, tour ? *tour : Raumplanungsvorgaben{});
    // the launcher steps aside; a tour's window stays beside the board it opened
    Meldungen::zeigeModalStatt(board, tour ? nullptr : oeffner);
    // The board lives on the stack and is still there after the modal run, so its result can be
    // read directly.
    return board.Fuehrung_Raumbelegungszaehler;
}
