/*
 * Shows the activities of a day or a week in a planner and turns its clicks, drags and menu
 * commands into changes of the database table. The plan is redrawn in two ways: Aktivitaetenladen
 * reads the whole range and rebuilds everything, while eintraegeErneuern replaces the pieces of
 * one activity. Changes go to the table first, and the plan is then refreshed from what the
 * database returns; the full load also serves when the plan proves out of date. One activity may
 * be drawn as several pieces, and Aktivitaetsschluessel leads from the key of a piece to the
 * activity's number.
 */
#include "resources/Aktivitaetsplanung.h"

#include "app/Info.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Uhr.h"
#include "controls/Datumsfeld.h"
#include "controls/Listenstatusleiste.h"
#include "controls/Planer.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Tabelle.h"
#include "data/Tools.h"
#include "resources/Aktivitaeten.h"

#include <QActionGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {


} // namespace

Taktivitaetsplanung::Taktivitaetsplanung(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Aktivitaetsplanung"));
    setWindowTitle(QStringLiteral("div. Aktivitäten"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    setWindowState(Qt::WindowMaximized);

    auto *menue = new QMenuBar(this);
    PassendzoomenAktion = menue->addMenu(QStringLiteral("&Ansicht"))->addAction(QStringLiteral("passend zoomen"));
    PassendzoomenAktion->setCheckable(true);
    UeberAktion = menue->addMenu(QStringLiteral("?"))->addAction(QStringLiteral("&über"));

    auto *leiste = new QToolBar(this);
    leiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SchliessenAktion = leiste->addAction(QStringLiteral("Fenster schließen"));
    leiste->addSeparator();
    NeuAktion = leiste->addAction(QStringLiteral("neue Aktivität einfügen"));
    LoeschenAktion = leiste->addAction(QStringLiteral("Aktivität löschen"));
    LoeschenAktion->setEnabled(false);
    leiste->addSeparator();
    TagesansichtAktion = leiste->addAction(QStringLiteral("Tagesansicht"));
    WochenansichtAktion = leiste->addAction(QStringLiteral("Wochenansicht"));
    // An action group is exclusive by default: checking one view unchecks the other, so ansicht
    // needs to ask only one of them.
    auto *ansichten = new QActionGroup(this);
    for (QAction *a : {TagesansichtAktion, WochenansichtAktion}) {
        a->setCheckable(true);
        ansichten->addAction(a);
    }
    TagesansichtAktion->setChecked(true);

    auto *tag = new QGroupBox(QStringLiteral("Tag"), this);
    tag->setObjectName(QStringLiteral("Tag"));
    vorherigerTagButton = new QToolButton(tag);
    vorherigerTagButton->setArrowType(Qt::LeftArrow);
    vorherigerTagButton->setToolTip(QStringLiteral("vorherigerTag"));
    naechsterTagButton = new QToolButton(tag);
    naechsterTagButton->setArrowType(Qt::RightArrow);
    naechsterTagButton->setToolTip(QStringLiteral("nächster Tag"));
    Dateedit1 = new Datumsfeld(QStringLiteral("Tag"), tag);
    Dateedit1->setObjectName(QStringLiteral("Dateedit1"));
    auto *tagzeile = new QHBoxLayout(tag);
    tagzeile->addWidget(vorherigerTagButton);
    tagzeile->addWidget(Dateedit1);
    tagzeile->addWidget(naechsterTagButton);
    auto *oben = new QHBoxLayout;
    oben->addWidget(leiste, 1);
    oben->addWidget(tag);

    Plan = new Planer(this);
    Plan->setObjectName(QStringLiteral("Plan"));
    Plan->setSeitenleistenbreiteLesbar(Plan->seitenleistenbreite());
    Statusleiste = new Listenstatusleiste(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menue);
    layout->addLayout(oben);
    layout->addWidget(Plan, 1);
    layout->addWidget(Statusleiste);

    connect(SchliessenAktion, &QAction::triggered, this, &QDialog::close);
    connect(UeberAktion, &QAction::triggered, this, [] { Infofensterzeigen(); });
    connect(PassendzoomenAktion, &QAction::toggled, Plan, &Planer::setPassendzoomen);
    connect(NeuAktion, &QAction::triggered, this, [this] {
        // The planner's selection may be missing or empty, so position and start are raised to at
        // least 0 and the end to one row past the start. Start 3 and end 3 give the rows 3 to 4;
        // with a display that begins at row 14, these become 17 to 18.
        const int position = qMax(0, Plan->auswahlposition());
        const int von = qMax(0, Plan->auswahlanfang());
        const int bis = Plan->auswahlende() > von ? Plan->auswahlende() : von + 1;
        Neueaktivitaet(von + Plan->anzeigeanfang(), bis + Plan->anzeigeanfang(), position);
    });
    connect(LoeschenAktion, &QAction::triggered, this, &Taktivitaetsplanung::Aktivitaetloeschen);
    // Tied to triggered and not to toggled, so that setChecked in ansichtWaehlen does not call it
    // again.
    connect(TagesansichtAktion, &QAction::triggered, this, [this] { ansichtWaehlen(Planeransicht::Tag); });
    connect(WochenansichtAktion, &QAction::triggered, this, [this] { ansichtWaehlen(Planeransicht::Woche); });
    // Only the date is changed here; the reload follows from the dateChanged signal connected at
    // the end.
    connect(vorherigerTagButton, &QToolButton::clicked, this, [this] { Dateedit1->setDate(Dateedit1->date().addDays(-1)); });
    connect(naechsterTagButton, &QToolButton::clicked, this, [this] { Dateedit1->setDate(Dateedit1->date().addDays(1)); });

    connect(Plan, &Planer::eintragGewaehlt, this, [this](const QString &schluessel) {
        auswahlSetzen(Aktivitaetsschluessel(schluessel));
    });
    // A click on a free cell ends the selection of an activity, and deleting is disabled with it.
    connect(Plan, &Planer::zelleGeklickt, this, [this] { auswahlSetzen(-1); });
    connect(Plan, &Planer::zelleDoppelklick, this,
            [this](int position, int von, int bis) { Neueaktivitaet(von, bis, position); });
    connect(Plan, &Planer::eintragDoppelklick, this, &Taktivitaetsplanung::Aktivitaetbearbeiten);
    connect(Plan, &Planer::zelleRechtsklick, this, [this](int position, int zeile, const QPoint &wo) {
        QMenu menue(this);
        QAction *neu = menue.addAction(QStringLiteral("neue Buchung"));
        if (Meldungen::menue(menue, wo) != neu)
            return;
        // A right click in the column of an existing selection creates the activity over the
        // selected rows; anywhere else it covers the one row that was clicked.
        if (Plan->auswahlposition() == position && Plan->auswahlanfang() >= 0)
            NeuAktion->trigger();
        else
            Neueaktivitaet(zeile, zeile + 1, position);
    });
    connect(Plan, &Planer::eintragRechtsklick, this, [this](const QString &schluessel, const QPoint &wo) {
        // The clicked item is selected first, in the plan and here, because Aktivitaetloeschen
        // works on the selected activity and not on the key.
        Plan->setGewaehlt(schluessel);
        auswahlSetzen(Aktivitaetsschluessel(schluessel));
        QMenu menue(this);
        QAction *loeschen = menue.addAction(QStringLiteral("Buchung löschen"));
        if (Meldungen::menue(menue, wo) == loeschen)
            Aktivitaetloeschen();
    });
    // Only the two shifts are used: verschieben applies them to the times stored in the database,
    // not to the rows shown.
    connect(Plan, &Planer::eintragVerschoben, this,
            [this](const QString &schluessel, int, int, int, int anfangsdelta, int positionsdelta) {
                verschieben(schluessel, anfangsdelta, positionsdelta);
            });
    connect(Plan, &Planer::eintragGroesseGeaendert, this, &Taktivitaetsplanung::dehnen);

    // creation: today in the day view; choosing a date reloads
    Dateedit1->setDate(Heute());
    // Connected after the date is set, so the start loads once, through the explicit call below.
    connect(Dateedit1, &QDateEdit::dateChanged, this, &Taktivitaetsplanung::Aktivitaetenladen);
    Aktivitaetenladen(Dateedit1->date());
}

// The checked action is the only record of the current view; no field has to be kept in step with
// it.
Planeransicht Taktivitaetsplanung::ansicht() const
{
    return WochenansichtAktion->isChecked() ? Planeransicht::Woche : Planeransicht::Tag;
}

bool Taktivitaetsplanung::schreibrecht() const { return Schreibrecht(Modul::Aktivitaeten); }

// Checks the action before loading, because the range and the columns are worked out from ansicht.
void Taktivitaetsplanung::ansichtWaehlen(Planeransicht neu)
{
    (neu == Planeransicht::Woche ? WochenansichtAktion : TagesansichtAktion)->setChecked(true);
    Aktivitaetenladen(Dateedit1->date());
}

// Numbers of activities are positive; both 0 and -1 stand for no selection and disable deleting.
void Taktivitaetsplanung::auswahlSetzen(int aktivitaet)
{
    ausgewaehlteAktivitaet = aktivitaet;
    LoeschenAktion->setEnabled(aktivitaet > 0);
}

void Taktivitaetsplanung::Aktivitaetenladen(const QDate &datum)
{
    // Kept for all later calculations, so that refreshing one activity uses the same date as the
    // plan on the screen.
    m_datum = datum;
    m_aktivitaeten.clear();
    if (datenbank) {
        const Aktivitaetszeitraum z = Aktivitaetszeitraumvon(ansicht(), datum);
        // A failed read is reported, and the plan is rebuilt all the same, so that it does not go
        // on showing items of the former date or view under the new one.
        try {
            for (const Aktivitaet &a : Aktivitaetenlesen(datenbank->Connection, z.von, z.bis))
                m_aktivitaeten.insert(a.zaehler, a);
        } catch (const Datenbankfehler &f) {
            Meldungen::fehler(f);
        }
    }
    Aktivitaetenplanaufbauen();
}

// Rebuilds the plan from m_aktivitaeten without asking the database. Range and columns are set
// before the items are added, all from the same view and date as the items themselves.
void Taktivitaetsplanung::Aktivitaetenplanaufbauen()
{
    const Planerstunden stunden = Planerstundeneinstellung();
    const Anzeigebereich bereich = Anzeigebereichberechnen(stunden);
    const Planeransicht a = ansicht();
    // The column width depends on the screen; 1280 serves when the window has none.
    const int bildschirm = screen() ? screen()->geometry().width() : 1280;
    Plan->beginUpdate();
    Plan->setAnzeigebereich(bereich.anfang, bereich.ende);
    Plan->setPositionen(Positionsanzahl(a, m_datum));
    Plan->setPositionsbreite(Positionsbreite(a, m_datum, bildschirm));
    Plan->setUeberschriften(Positionstitel(a, m_datum, false));
    Plan->leeren();
    QList<Aktivitaet> liste = m_aktivitaeten.values();
    // Ordered by start, then by number, so that activities with the same start always come in the
    // same order: of two at 09:00 with the numbers 7 and 12, 7 is added first.
    std::sort(liste.begin(), liste.end(), [](const Aktivitaet &x, const Aktivitaet &y) {
        return std::pair(x.beginn, x.zaehler) < std::pair(y.beginn, y.zaehler);
    });
    // Each activity gives as many entries as the view needs, possibly none. Without the write
    // right the last argument is true for all of them.
    for (const Aktivitaet &akt : std::as_const(liste))
        for (const Planereintrag &e : Aktivitaetseintraege(akt, a, m_datum, stunden.erste, !schreibrecht()))
            Plan->hinzufuegen(e);
    Plan->endUpdate();
    // Clearing the plan took away the selected item, so the number must not stay behind for the
    // delete command.
    auswahlSetzen(0);
}

// Replaces the pieces of one activity and leaves the others in place. Needs an open database; the
// callers check that before.
void Taktivitaetsplanung::eintraegeErneuern(int aktivitaet)
{
    std::optional<Aktivitaet> neu;
    try {
        // Read before anything is removed: on an error the plan stays as it was.
        neu = Aktivitaetlesen(datenbank->Connection, aktivitaet);
    } catch (const Datenbankfehler &f) {
        Meldungen::fehler(f);
        return;
    }
    Plan->beginUpdate();
    // Compares the number and not the key, since an activity may have several pieces with
    // different keys.
    for (const Planereintrag &e : Plan->eintraege())
        if (Aktivitaetsschluessel(e.schluessel) == aktivitaet)
            Plan->entfernen(e.schluessel);
    m_aktivitaeten.remove(aktivitaet);
    // An empty result means that the record is gone; then the removal above was all there is to
    // do. This is how a deleted activity leaves the plan.
    if (neu) {
        const auto eintraege =
            Aktivitaetseintraege(*neu, ansicht(), m_datum, Planerstundeneinstellung().erste, !schreibrecht());
        for (const Planereintrag &e : eintraege)
            Plan->hinzufuegen(e);
        // An activity that now lies outside the shown range has no pieces and is not kept, so that
        // m_aktivitaeten matches what the plan shows.
        if (!eintraege.isEmpty())
            m_aktivitaeten.insert(aktivitaet, *neu);
    }
    Plan->endUpdate();
}

// Takes rows counted independently of the displayed section, which is why the toolbar command adds
// anzeigeanfang first. The position gives the day, the two rows give the times.
void Taktivitaetsplanung::Neueaktivitaet(int vonAbsolut, int bisAbsolut, int position)
{
    if (!Schreibrechtpruefen(Modul::Aktivitaeten))
        return;
    if (!datenbank)
        return;
    const Terminspanne spanne =
        Neuertermin(Positionsdatum(ansicht(), m_datum, position), vonAbsolut, bisAbsolut, Themenzeitminuten());
    int neu = 0;
    try {
        // The record is created first and then opened by its number, so new and existing
        // activities share the same way through editieren.
        neu = Aktivitaetanlegen(*datenbank->aktivitaeten, spanne);
    } catch (const Datenbankfehler &f) {
        Meldungen::fehler(f);
        return;
    }
    editieren(neu);
}

void Taktivitaetsplanung::Aktivitaetbearbeiten(const QString &schluessel)
{
    editieren(Aktivitaetsschluessel(schluessel));
}

// Opens the window for one activity and refreshes its pieces afterwards. A number of 0 or less, as
// from a failed creation or a key without an activity, is ignored.
void Taktivitaetsplanung::editieren(int aktivitaet)
{
    if (!datenbank || aktivitaet <= 0)
        return;
    bool gefunden = false;
    try {
        // Also moves the shared table to the record, which TAktivitaeten relies on: it is given no
        // number and edits the current one.
        gefunden = Datensatzfrischfinden(*datenbank->aktivitaeten, aktivitaet);
    } catch (const Datenbankfehler &f) {
        Meldungen::fehler(f);
    }
    // Reached after an error as well as when the record has vanished; the plan is then out of
    // date, and the whole range is read again.
    if (!gefunden) {
        Aktivitaetenladen(m_datum);
        return;
    }
    {
        // The inner block destroys the window, and with it its links to the table, before the plan
        // is refreshed.
        TAktivitaeten fenster(this);
        Meldungen::zeigeModal(fenster);
    }
    eintraegeErneuern(aktivitaet);
    // Selects the activity again if the plan has an item under its plain number, and otherwise
    // clears the selection, for instance when the new times lie outside the range.
    Plan->setGewaehlt(Plan->eintrag(QString::number(aktivitaet)) ? QString::number(aktivitaet) : QString());
}

void Taktivitaetsplanung::Aktivitaetloeschen()
{
    if (!Schreibrechtpruefen(Modul::Aktivitaeten))
        return;
    // Fixed before the question, so that the answer applies to the activity that was selected when
    // the command was given.
    const int aktivitaet = ausgewaehlteAktivitaet;
    if (aktivitaet <= 0 || !datenbank)
        return;
    if (!Meldungen::frage(QStringLiteral("Aktivität wirklich löschen ?")))
        return;
    try {
        // False means that the record could not be removed as shown; the reload then brings the
        // plan in line with the database.
        if (!Aktivitaetentfernen(*datenbank->aktivitaeten, aktivitaet)) {
            Aktivitaetenladen(m_datum);
            return;
        }
    } catch (const Datenbankfehler &f) {
        Meldungen::fehler(f);
        return;
    }
    eintraegeErneuern(aktivitaet);   // its pieces go, the other items stay
    auswahlSetzen(0);
}

// Common way for moving and stretching. The rule receives the stored times and returns the new
// ones, or nothing to refuse, so the change builds on the current record and not on what the plan
// shows.
void Taktivitaetsplanung::zeitenSchreiben(int aktivitaet,
                                           const std::function<std::optional<Terminspanne>(const Terminspanne &)> &regel)
{
    if (!datenbank)
        return;
    try {
        // The right is asked first, so without it the table is not touched. The reload is needed
        // even then: it puts the dragged item back to its stored place.
        if (!schreibrecht() || !Aktivitaetzeitensetzen(*datenbank->aktivitaeten, aktivitaet, regel)) {
            Aktivitaetenladen(m_datum);
            return;
        }
    } catch (const Datenbankfehler &f) {
        Meldungen::fehler(f);
        Aktivitaetenladen(m_datum);
        return;
    }
    eintraegeErneuern(aktivitaet);
}

void Taktivitaetsplanung::verschieben(const QString &schluessel, int anfangsdelta, int positionsdelta)
{
    zeitenSchreiben(Aktivitaetsschluessel(schluessel), [&](const Terminspanne &alt) -> std::optional<Terminspanne> {
        // In the day view a change of column is dropped and only the shift in time counts; the
        // week view passes on both.
        return Terminverschieben(alt, anfangsdelta, ansicht() == Planeransicht::Woche ? positionsdelta : 0);
    });
}

// An activity may be drawn in several pieces, so the pulled edge means something only together
// with the piece it belongs to. That piece is worked out from the activity as shown and from the
// key.
void Taktivitaetsplanung::dehnen(const QString &schluessel, int anfangsdelta, int endedelta)
{
    const int aktivitaet = Aktivitaetsschluessel(schluessel);
    const auto gezeigt = m_aktivitaeten.constFind(aktivitaet);
    const std::optional<Aktivitaetsstueck> stueck =
        gezeigt == m_aktivitaeten.cend() ? std::nullopt
                                         : Aktivitaetsstueckvon(*gezeigt, schluessel, ansicht(), m_datum);
    // Called even when no piece was found: the rule then returns nothing, and zeitenSchreiben
    // deals with the refusal in one place.
    zeitenSchreiben(aktivitaet, [&](const Terminspanne &alt) -> std::optional<Terminspanne> {
        return stueck ? Aktivitaetgedehnt(alt, *stueck, anfangsdelta, endedelta) : std::nullopt;
    });
}

// The window lives on the stack, so the call returns only after it has been closed.
void Aktivitaetsplanungoeffnen(QWidget *eltern)
{
    Taktivitaetsplanung fenster(eltern);
    Meldungen::zeigeModal(fenster);
}
