/*
 * A dialog for maintaining rooms, working directly on the room table that the whole program shares
 * through `datenbank`. Grid, bound fields and status bar all follow that table's current row, and
 * each move or change leads to anzeigen, which refreshes the change note, the colour and the
 * ticked sites. Edits to the fields stay in the table's edit buffer until raumSpeichern writes
 * them, so actions that leave the row call it first and stop if it fails. Site ticks take another
 * path and are written at once. `m_schreiben` holds back every change when the user lacks the
 * right.
 */
#include "resources/Raeume.h"

#include "app/Info.h"
#include "app/VersionsHistory.h"
#include "common/Bildschirm.h"
#include "common/Datenbindung.h"
#include "common/Farben.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Uhr.h"
#include "common/formsave.h"
#include "controls/Fuehrungssuchen.h"
#include "controls/Listenstatusleiste.h"
#include "controls/Suche.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "controls/Textbefehle.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Neulesen.h"
#include "data/Tools.h"
#include "resources/Raumpflege.h"
#include "tours/Fuehrungslistenregeln.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct Raumlistenspalte
{
    const char *feld;
    const char *titel;
    int breite;
};
// The order here is the grid's column order, and the widths are applied by the same index. The
// quick search takes its field titles from this table as well.
const Raumlistenspalte kSpalten[] = {{"bezeichnung", "Bezeichnung", 220},
                              {"nummer", "Nummer", 117},
                              {"ansprechpartner", "Ansprechpartner", 148},
                              {"bemerkungen", "Bemerkungen", 203},
                              {"stockwerk", "Stockwerk", 107}};

// The table belongs to the data module, not to the dialog. Its filter and edit state would outlast
// the window, which is why done() clears both.
Tabelle *raeume() { return datenbank->Raeume; }

} // namespace

Traeume::Traeume(QWidget *eltern) : QDialog(eltern), m_bindung(new Datenbindung(this))
{
    setObjectName(QStringLiteral("Raeume"));
    setWindowTitle(QStringLiteral("Räume"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    Anwendungmitminimieren(this);
    m_schreiben = Schreibrecht(Modul::Raeume);
    // The widgets have to exist before anything below binds, fills or disables them.
    aufbauen();
    // 2.
    Tabelle *r = raeume();
    // The order is set before first(), so the dialog opens on the room that comes first by number.
    r->setIndexFieldNames(QStringLiteral("nummer"));
    r->geoeffnet()->first();
    Grid->setDatenmenge(r);
    QList<Listenmodell::Listenspalte> spalten;
    for (const Raumlistenspalte &s : kSpalten)
        spalten.append({QString::fromLatin1(s.feld), QString::fromLatin1(s.titel)});
    Grid->setSpalten(spalten);
    // These are defaults only; the saved view loaded further down can replace them, which is why
    // it comes later.
    for (int i = 0; i < int(std::size(kSpalten)); ++i)
        Grid->setColumnWidth(i, kSpalten[i].breite);
    m_bindung->binden(BezeichnungEdit, r, QStringLiteral("bezeichnung"));
    m_bindung->binden(NummerEdit, r, QStringLiteral("nummer"));
    m_bindung->binden(AnsprechpartnerEdit, r, QStringLiteral("ansprechpartner"));
    m_bindung->binden(StockwerkEdit, r, QStringLiteral("stockwerk"));
    m_bindung->binden(BemerkungenMemo, r, QStringLiteral("bemerkungen"));
    // 1. the saved view (the grid's columns), before the site list has entries to tick
    Formularzustandladen(this, sortierung);
    // 3.
    Raumbox->setEnabled(m_schreiben);
    // Without the right to write, editing is switched off here, while searching, filtering,
    // printing and the column choice stay available.
    for (QAction *a : {ToolButton7, ToolButton8, AusschneidenAktion, KopierenAktion, EinfuegenAktion})
        a->setEnabled(m_schreiben);
    m_bearbeitenMenue->menuAction()->setEnabled(m_schreiben);
    // 4.
    herkunftslisteFuellen();

    Statusleiste->setDatenmenge(r);
    // Connected only after the site list is filled. An earlier call of anzeigen would note the
    // room as shown while the list was still empty, and the call at the end would then skip
    // ticking its sites.
    connect(m_bindung, &Datenbindung::feldGeaendert, this, &Traeume::anzeigen);
    // textEdited reports typing by the user but not text set by the program, so moving to another
    // row does not mark that room's number as typed.
    connect(NummerEdit, &QLineEdit::textEdited, this, [this] { m_nummerGetippt = aktuellerRaum(); });
    connect(r, &Datenmenge::bewegt, this, &Traeume::anzeigen);
    connect(r, &Datenmenge::geaendert, this, &Traeume::anzeigen);
    // The first room was reached before the signals were connected, so it has to be shown by hand.
    anzeigen();
}

Traeume::~Traeume() = default;

// Builds the widgets and connects them, without reading from the table. It runs once, from the
// constructor.
void Traeume::aufbauen()
{
    auto *menue = new QMenuBar(this);
    QMenu *drucken = menue->addMenu(QStringLiteral("&Drucken"));
    SeitenansichtAktion = drucken->addAction(QStringLiteral("&Seitenansicht"));
    DruckenAktion = drucken->addAction(QStringLiteral("&drucken"));
    DruckeneinrichtenAktion = drucken->addAction(QStringLiteral("d&rucken ..."));
    QMenu *bearbeiten = m_bearbeitenMenue = menue->addMenu(QStringLiteral("&Bearbeiten"));
    bearbeiten->setObjectName(QStringLiteral("Bearbeiten1"));
    // The edit fields are created further down, so the menu is given a function that finds the
    // focused field instead of a widget.
    const Bearbeitenaktionen textbefehle = Bearbeitenmenuefuellen(bearbeiten, [this] { return textfeld(); });
    AusschneidenAktion = textbefehle.ausschneiden;
    KopierenAktion = textbefehle.kopieren;
    EinfuegenAktion = textbefehle.einfuegen;
    QMenu *filter = menue->addMenu(QStringLiteral("&Filter"));
    FilternAktion = filter->addAction(QStringLiteral("&filtern"));
    FilterdeaktivierenAktion = filter->addAction(QStringLiteral("&Filter deaktivieren"));
    FilterdeaktivierenAktion->setEnabled(false);
    QMenu *hilfe = menue->addMenu(QStringLiteral("?"));
    UeberAktion = hilfe->addAction(QStringLiteral("&Über"));
    VersionshistoryAktion = hilfe->addAction(QStringLiteral("&Versionshistory"));

    auto *leiste = new QToolBar(this);
    leiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SchliessenAktion = leiste->addAction(QStringLiteral("Fenster schließen"));
    SuchenAktion = leiste->addAction(QStringLiteral("suchen"));
    leiste->addSeparator();
    // Menu and toolbar share the same action objects, so enabling or disabling one of them acts in
    // both places.
    leiste->addAction(SeitenansichtAktion);
    leiste->addAction(DruckenAktion);
    leiste->addSeparator();
    for (QAction *a : {AusschneidenAktion, KopierenAktion, EinfuegenAktion})
        leiste->addAction(a);
    leiste->addSeparator();
    ToolButton7 = leiste->addAction(QStringLiteral("neuer Raum"));
    ToolButton7->setObjectName(QStringLiteral("ToolButton7"));
    ToolButton8 = leiste->addAction(QStringLiteral("Raum löschen"));
    ToolButton8->setObjectName(QStringLiteral("ToolButton8"));
    leiste->addSeparator();
    SpaltenwahlAktion = leiste->addAction(QStringLiteral("Spaltenwahl"));

    Grid = new TTMSDBBrixelGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setRowFirstColor(Qt::white);
    Grid->setRowSecondColor(QColor(QRgb(0xF0F0F0)));
    Grid->setDifferentROWColor(true);
    Grid->setPrintDruckdatum(true);
    Grid->setPrintGitternetz(false);

    Raumbox = new QGroupBox(QStringLiteral("gewählter Raum"), this);
    Raumbox->setObjectName(QStringLiteral("Raumbox"));
    // The fields are children of Raumbox, as is the site list, so disabling the box in the
    // constructor locks them all together.
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(Raumbox);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    BezeichnungEdit = edit("BezeichnungEdit");
    NummerEdit = edit("NummerEdit");
    AnsprechpartnerEdit = edit("AnsprechpartnerEdit");
    StockwerkEdit = edit("StockwerkEdit");
    Entertastewieweiter({BezeichnungEdit, NummerEdit, AnsprechpartnerEdit, StockwerkEdit});
    BemerkungenMemo = new QPlainTextEdit(Raumbox);
    BemerkungenMemo->setObjectName(QStringLiteral("BemerkungenMemo"));
    auto *felder = new QFormLayout;
    felder->addRow(QStringLiteral("Raumname:"), BezeichnungEdit);
    auto *nummer = new QHBoxLayout;
    nummer->addWidget(NummerEdit);
    nummer->addWidget(new QLabel(QStringLiteral("(eindeutige Nummer, unbedingt eintragen!)"), Raumbox), 1);
    felder->addRow(QStringLiteral("Nummer:"), nummer);
    felder->addRow(QStringLiteral("Ansprechpartner:"), AnsprechpartnerEdit);
    felder->addRow(QStringLiteral("Stockwerk:"), StockwerkEdit);
    felder->addRow(QStringLiteral("Bemerkungen:"), BemerkungenMemo);
    Farbbox = new QGroupBox(QStringLiteral("Farbe"), Raumbox);
    FarbeButton = new QToolButton(Farbbox);
    FarbeButton->setObjectName(QStringLiteral("FarbeButton"));
    FarbeButton->setText(QStringLiteral("Farbe"));
    (new QHBoxLayout(Farbbox))->addWidget(FarbeButton);
    felder->addRow(Farbbox);
    auto *herkunft = new QVBoxLayout;
    herkunft->addWidget(new QLabel(QStringLiteral("Herkunft / Standorte / Zweigstellen"), Raumbox));
    HerkunftListBox = new QListWidget(Raumbox);
    HerkunftListBox->setObjectName(QStringLiteral("HerkunftListBox"));
    herkunft->addWidget(HerkunftListBox, 1);
    auto *box = new QHBoxLayout(Raumbox);
    box->addLayout(felder, 2);
    box->addLayout(herkunft, 1);

    Statusleiste = new Listenstatusleiste(this);
    Statusleiste->addWidget(new QLabel(Statusleiste));
    Panel4 = new QLabel(Statusleiste);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Statusleiste->addWidget(Panel4, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menue);
    layout->addWidget(leiste);
    layout->addWidget(Grid, 1);
    layout->addWidget(Raumbox);
    layout->addWidget(Statusleiste);

    // close() ends in done() by way of reject(), just like Esc and the title bar's button, so
    // saving and checking on leaving need to be written only there.
    connect(SchliessenAktion, &QAction::triggered, this, &QDialog::close);
    connect(SuchenAktion, &QAction::triggered, this, &Traeume::schnellsuche);
    connect(SeitenansichtAktion, &QAction::triggered, this, [this] { Grid->drucken(true); });
    connect(DruckenAktion, &QAction::triggered, this, [this] { Grid->drucken(false); });
    connect(DruckeneinrichtenAktion, &QAction::triggered, this, [this] { Grid->drucken(false, true); });
    connect(ToolButton7, &QAction::triggered, this, &Traeume::neuerRaum);
    connect(ToolButton8, &QAction::triggered, this, &Traeume::raumLoeschen);
    connect(SpaltenwahlAktion, &QAction::triggered, this, [this] { Grid->Spaltenwahl(this); });
    connect(FilternAktion, &QAction::triggered, this, &Traeume::filtern);
    connect(FilterdeaktivierenAktion, &QAction::triggered, this, &Traeume::filterAus);
    connect(UeberAktion, &QAction::triggered, this, [] { Infofensterzeigen(); });
    connect(VersionshistoryAktion, &QAction::triggered, this, [] { Versionshistoriezeigen(); });
    connect(FarbeButton, &QToolButton::clicked, this, &Traeume::farbeWaehlen);
    // editingFinished comes with the Enter key and also when the field loses the focus.
    connect(NummerEdit, &QLineEdit::editingFinished, this, &Traeume::nummerPruefen);
    // itemChanged is also sent when the program sets a tick; `m_fuellt` tells these cases apart.
    connect(HerkunftListBox, &QListWidget::itemChanged, this, &Traeume::herkunftGeklickt);
}

void Traeume::herkunftslisteFuellen()
{
    // Setting the check states below sends itemChanged, which herkunftGeklickt would otherwise
    // take for clicks by the user.
    m_fuellt = true;
    HerkunftListBox->clear();
    HerkunftstrList.clear();
    // Sites without a name are not offered. The key as second sort field keeps the order fixed for
    // equal names.
    QSqlQuery q = datenbank->Connection.ausfuehren(
        QStringLiteral("select zaehler, herkunft from herkunft where herkunft <> '' order by herkunft, zaehler"));
    while (q.next()) {
        // The list widget owns the item from here on and deletes it in clear().
        auto *eintrag = new QListWidgetItem(q.value(1).toString(), HerkunftListBox);
        // The item can be ticked but not selected.
        eintrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(Qt::Unchecked);
        // Row i of the list belongs to entry i of HerkunftstrList. The list must therefore not be
        // sorted or changed without doing the same to the keys.
        HerkunftstrList << q.value(0).toString();
    }
    m_fuellt = false;
}

int Traeume::aktuellerRaum() const
{
    Tabelle *r = raeume();
    // 0 stands for "no room", with the table closed or empty; callers test for it before they read
    // or write fields.
    return r->active() && !r->isEmpty() ? r->value(QStringLiteral("zaehler")).toInt() : 0;
}

void Traeume::anzeigen()
{
    Tabelle *r = raeume();
    const int raum = aktuellerRaum();
    // 1.
    const int nutzer = raum > 0 ? r->value(QStringLiteral("angelegtvonnutzernr")).toInt() : 0;
    // The name is read once per user and then kept, so moving through the rows does not ask for
    // the same name again.
    if (raum > 0 && !m_nutzernamen.contains(nutzer))
        m_nutzernamen.insert(nutzer, Nutzernamelesen(nutzer));
    Panel4->setText(raum > 0 ? Fuehrungsaenderungstext(
                                   m_nutzernamen.value(nutzer),
                                   ZeitpunktAusWert(r->value(QStringLiteral("angelegtam"))),
                                   ZeitpunktAusWert(r->value(QStringLiteral("letzteaenderung"))), {})
                             : QString());
    // (the position in the second panel follows with the status bar's clock, without a statement per move)
    // 2.
    const QVariant farbe = raum > 0 ? r->value(QStringLiteral("farbe")) : QVariant();
    QPalette p = FarbeButton->palette();
    p.setColor(QPalette::ButtonText, farbe.isNull() ? palette().color(QPalette::ButtonText)
                                                    : TColorzuQColor(TColor(farbe.toLongLong())));
    FarbeButton->setPalette(p);
    // 3. only for another room: a typed field changes no site
    if (raum != m_angezeigt) {
        // The mark applies to one room only. If the number was typed in room 12 and the row moves
        // to room 15, it is cleared, and 15 counts as untouched.
        if (m_nummerGetippt != raum)
            m_nummerGetippt = 0;
        herkuenfteAnzeigen();
    }
}

void Traeume::herkuenfteAnzeigen()
{
    const int raum = aktuellerRaum();
    // Noted here and not in anzeigen, so that a direct call after a failed write also counts as
    // having shown this room.
    m_angezeigt = raum;
    // Without a room the set is empty, and the loop clears every tick.
    const QSet<int> zugeordnet = raum > 0 ? Raumherkuenftelesen(raum) : QSet<int>();
    // Without this flag each tick set from the database would go straight back to it as a new
    // assignment.
    m_fuellt = true;
    for (int i = 0; i < HerkunftListBox->count(); ++i) {
        const int herkunft = HerkunftstrList.value(i).toInt();
        HerkunftListBox->item(i)->setCheckState(herkunft > 0 && zugeordnet.contains(herkunft) ? Qt::Checked
                                                                                             : Qt::Unchecked);
    }
    m_fuellt = false;
}

// Returns true if the caller may go on, which includes the case that nothing was being edited.
// False comes only from a failed write, and the callers then stay on the row.
bool Traeume::raumSpeichern()
{
    Tabelle *r = raeume();
    if (!r->active() || r->state() == Zustand::Anzeigen || r->state() == Zustand::Inaktiv)
        return true;
    // An edit without changes, or without the right to write, is dropped. This keeps a room that
    // was merely opened for editing from getting a new change time.
    if (!m_schreiben || !r->modified()) {
        r->cancel();
        return true;
    }
    // Set after the test for changes, because this assignment is itself a change to the record.
    r->setValue(QStringLiteral("letzteaenderung"), Jetzt());
    return Datensatzspeichern(r);
}

bool Traeume::nummerPruefen()
{
    const int raum = aktuellerRaum();
    // Returning true here means there is nothing to object to, either because no check applies or
    // because one is already showing its message.
    if (m_prueft || !m_schreiben || raum <= 0)
        return true;
    // The third argument tells the rule whether the user typed the number of this very room since
    // arriving on it.
    const QString fehler = Raumnummerfehler(raum, NummerEdit->text(), m_nummerGetippt == raum);
    if (fehler.isEmpty())
        return true;
    // The message box takes the focus from the field, which sends editingFinished again. The flag
    // stops that second call from showing the message once more.
    m_prueft = true;
    Meldungen::info(fehler);
    m_prueft = false;
    NummerEdit->setFocus();
    return false;
}

void Traeume::herkunftGeklickt(QListWidgetItem *eintrag)
{
    const int raum = aktuellerRaum();
    // Ticks set by the program, a user without the right and an empty table must not write an
    // assignment.
    if (m_fuellt || !m_schreiben || raum <= 0)
        return;
    const int herkunft = HerkunftstrList.value(HerkunftListBox->row(eintrag)).toInt();
    try {
        // Written immediately and apart from the room's edit buffer, so raumSpeichern neither
        // saves nor discards it.
        Raumherkunftsetzen(raum, herkunft, eintrag->checkState() == Qt::Checked);
    } catch (const std::exception &fehler) {
        Meldungen::fehler(QStringLiteral("Die Zuordnung konnte nicht gespeichert werden.\n\n")
                          + Meldungen::fehlertext(fehler));
        // The tick on screen has already changed at this point; reading the assignments again
        // brings it back to what is stored.
        herkuenfteAnzeigen();
    }
}

void Traeume::neuerRaum()
{
    // The open record is written first, since the table is read again below and the row changes.
    // If that fails, no new room is created.
    if (!m_schreiben || !raumSpeichern())
        return;
    int neu = 0;
    try {
        // The room is created outside the open table, which does not know it until it has been
        // read again.
        neu = Raumanlegen();
    } catch (const std::exception &fehler) {
        Meldungen::fehler(QStringLiteral("Der neue Raum konnte nicht angelegt werden.\n\n")
                          + Meldungen::fehlertext(fehler));
        return;
    }
    Tabelle *r = raeume();
    // The key is looked up only after a successful reread; otherwise the current row stays where
    // it is.
    if (Nachabschlussneulesen({r}))
        r->locate(QStringLiteral("zaehler"), neu);
    BezeichnungEdit->setFocus();
}

void Traeume::raumLoeschen()
{
    const int raum = aktuellerRaum();
    // Pending edits are settled before deleting, so no half-edited record is open while the row
    // goes away.
    if (!m_schreiben || raum <= 0 || !raumSpeichern())
        return;
    // The mark for a typed number belonged to the deleted room. It stays if the room was not
    // deleted.
    if (Raumloeschen(raum))
        m_nummerGetippt = 0;
    anzeigen();
}

void Traeume::schnellsuche()
{
    // The search works on the shared table and can move its row, so the current record has to be
    // written beforehand.
    if (!raumSpeichern())
        return;
    TFuehrungssuche suche(this);
    suche.Tabelle = raeume();
    QHash<QString, QString> titel;
    for (const Raumlistenspalte &s : kSpalten)
        titel.insert(QString::fromLatin1(s.feld), QString::fromLatin1(s.titel));
    // The search gets every field of the table, but titles only for the five that the grid shows.
    suche.Feldersetzen(raeume()->fieldNames(), {}, titel);
    suche.Edit1->clear();
    Meldungen::zeigeModal(suche);
    Grid->viewport()->update();
}

void Traeume::filtern()
{
    // Filtering can take the edited room out of the list, hence the save before the dialog opens.
    if (!raumSpeichern())
        return;
    TSuchen suchen(this);
    suchen.Suchtabelle = raeume();
    Meldungen::zeigeModal(suchen);
    // Taken from the table rather than assumed, because the user may leave the dialog without
    // setting a filter.
    FilterdeaktivierenAktion->setEnabled(raeume()->filtered());
    Grid->viewport()->update();
}

void Traeume::filterAus()
{
    Tabelle *r = raeume();
    // Switched off before the condition is emptied. done() calls this too, so that the table does
    // not stay filtered for its other users.
    if (r->filtered()) {
        r->setFiltered(false);
        r->setFilter({});
    }
    FilterdeaktivierenAktion->setEnabled(false);
}

void Traeume::farbeWaehlen()
{
    const int raum = aktuellerRaum();
    if (!m_schreiben || raum <= 0)
        return;
    Tabelle *r = raeume();
    const QColor farbe = Meldungen::farbeWaehlen(this, TColorzuQColor(TColor(r->value(QStringLiteral("farbe")).toLongLong())));
    // An invalid colour means the choice was cancelled. Leaving before edit() keeps the record
    // untouched in that case.
    if (!farbe.isValid())
        return;
    // The colour is written right away, and with it any other pending changes to the same room.
    r->edit();
    r->setValue(QStringLiteral("farbe"), qint64(QColorzuTColor(farbe)));
    raumSpeichern();
    anzeigen();
}

QWidget *Traeume::textfeld() const
{
    // The dialog remembers its focus widget while a menu is open, so an edit command still finds
    // the field it was meant for. From the grid or the site list the result is null.
    QWidget *feld = focusWidget();
    for (QWidget *w : std::initializer_list<QWidget *>{BezeichnungEdit, NummerEdit, AnsprechpartnerEdit,
                                                       StockwerkEdit, BemerkungenMemo})
        if (feld == w)
            return feld;
    return nullptr;
}

void Traeume::showEvent(QShowEvent *ereignis)
{
    // Runs on each showing: the window is maximised and the focus goes to the list instead of an
    // edit field, so typing does not change a room by accident.
    QDialog::showEvent(ereignis);
    setWindowState(windowState() | Qt::WindowMaximized);
    Grid->setFocus();
}

void Traeume::done(int ergebnis)
{
    Tabelle *r = raeume();
    if (m_schreiben && r->active()) {
        // Saved ahead of the checks below, so the view is kept even if they stop the dialog from
        // closing.
        Formularzustandspeichern(this, sortierung, {}, true);
        // Returning without QDialog::done() leaves the window open with the unsaved record.
        if (!raumSpeichern())
            return;
        // The stored value is checked here, not the text in the field, because the record has just
        // been written. A number that is objected to keeps the dialog open with the focus in the
        // field.
        if (const int raum = aktuellerRaum(); raum > 0) {
            const QString fehler =
                Raumnummerfehler(raum, r->value(QStringLiteral("nummer")).toString(), m_nummerGetippt == raum);
            if (!fehler.isEmpty()) {
                // As in nummerPruefen, this keeps the focus change caused by the message from
                // starting a second check.
                m_prueft = true;
                Meldungen::info(fehler);
                m_prueft = false;
                NummerEdit->setFocus();
                return;
            }
        }
    } else if (r->active() && r->state() != Zustand::Anzeigen) {
        // Without the right to write, an edit that was begun is discarded so that the shared table
        // does not remain in edit state.
        r->cancel();
    }
    // Reached only when the dialog really closes; the early returns above leave filter and status
    // bar clock running.
    filterAus();
    Statusleiste->Timer1->stop();
    QDialog::done(ergebnis);
}
