/*
 * Shows the notes of a query in a fixed column of panels, with a scroll bar that slides this
 * window over the list. Reading and writing use different datasets: the query sqlinfos feeds the
 * panels, while the table infos holds the one note being edited. A panel reports focus or clicks,
 * which moves the selection, and reports changed fields, which feldSchreiben puts into the table.
 * The edit stays open until speichern posts it; selecting another note, reloading, adding a note
 * and closing go through speichern first and stop when it fails.
 */
#include "resources/Infoforum.h"

#include "app/Info.h"
#include "app/VersionsHistory.h"
#include "common/Datenbindung.h"
#include "common/Formate.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Uhr.h"
#include "controls/Datumsfeld.h"
#include "controls/Listenstatusleiste.h"
#include "controls/Zeitraumwahl.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Tabelle.h"
#include "data/Tools.h"
#include "tours/Fuehrungslistenregeln.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Used both as the start index given to Zeitraumwahl and as an index into the box Zeitraum, so it
// must match the position of that entry in the box.
const int kAktuelleWoche = 7;   // "aktuelle Woche" among the periods

// Hourglass while the list loads.
struct Sanduhrzeiger
{
    // Qt keeps override cursors on a stack, so the constructor and destructor must stay paired.
    // That makes early returns and nesting work: the dialog's constructor holds one hourglass
    // while Infoslisteladen sets and removes a second.
    Sanduhrzeiger() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhrzeiger() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// ---- one panel ---------------------------------------------------------------------------------

Infopanel::Infopanel(const QStringList &empfaenger, QWidget *eltern) : QFrame(eltern)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    Absender = new QLabel(this);
    Datum = new QLabel(this);
    Empfaenger = new QComboBox(this);
    Empfaenger->setObjectName(QStringLiteral("Empfaenger"));
    Empfaenger->addItems(empfaenger);
    Wichtig = new QCheckBox(QStringLiteral("Wichtig:"), this);
    Wichtig->setObjectName(QStringLiteral("Wichtig"));
    Wichtig->setLayoutDirection(Qt::RightToLeft);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setFixedHeight(60);
    Beschriftungen = {new QLabel(QStringLiteral("Absender:"), this), new QLabel(QStringLiteral("Empfänger:"), this),
                      new QLabel(QStringLiteral("Datum:"), this)};
    auto *raster = new QGridLayout(this);
    raster->setContentsMargins(4, 2, 4, 2);
    raster->addWidget(Beschriftungen.at(0), 0, 0);
    raster->addWidget(Absender, 0, 1);
    raster->addWidget(Beschriftungen.at(1), 0, 2);
    raster->addWidget(Empfaenger, 0, 3);
    raster->addWidget(Beschriftungen.at(2), 0, 4);
    raster->addWidget(Datum, 0, 5);
    raster->addWidget(Wichtig, 0, 6);
    raster->setColumnStretch(3, 1);
    raster->addWidget(Memo, 1, 0, 1, 7);

    // A QPlainTextEdit receives focus itself, but its mouse presses arrive at the viewport; the
    // memo therefore needs the filter on both.
    for (QWidget *w : std::initializer_list<QWidget *>{Empfaenger, Wichtig, Memo, Memo->viewport()})
        w->installEventFilter(this);
    // zeigen fills the same widgets by program, which emits the same change signals. Without the
    // m_zeigt check in these three handlers, merely displaying a note would put it into edit mode.
    connect(Empfaenger, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (!m_zeigt)
            Q_EMIT feldGeaendert(QStringLiteral("fuer"), text);
    });
    connect(Wichtig, &QCheckBox::toggled, this, [this](bool an) {
        if (!m_zeigt)
            Q_EMIT feldGeaendert(QStringLiteral("wichtig"), an);
    });
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_zeigt)
            Q_EMIT feldGeaendert(QStringLiteral("bemerkungen"), Memo->toPlainText());
    });
}

// m_zeigt has to be set before the first widget changes and cleared after the last one. An
// inactive or empty dataset clears every field and sets zaehler to 0.
void Infopanel::zeigen(Datenmenge &menge)
{
    m_zeigt = true;
    const bool leer = !menge.active() || menge.isEmpty();
    zaehler = leer ? 0 : menge.value(QStringLiteral("zaehler")).toInt();
    Absender->setText(leer ? QString() : menge.value(QStringLiteral("nutzername")).toString());
    Datum->setText(leer ? QString()
                        : Datumzeittext(ZeitpunktAusWert(menge.value(QStringLiteral("eintragsdatum"))),
                                        QStringLiteral("dd.mm.yyyy hh:mm")));
    // MatchFixedString ignores case, so a stored "jeder" still finds "Jeder". A recipient who is
    // not in the box gives -1 and a blank box; the stored value stays, because nothing is emitted
    // while m_zeigt is set.
    Empfaenger->setCurrentIndex(leer ? -1
                                     : Empfaenger->findText(menge.value(QStringLiteral("fuer")).toString(),
                                                            Qt::MatchFixedString));
    Wichtig->setChecked(!leer && menge.value(QStringLiteral("wichtig")).toBool());
    const QString text = leer ? QString() : menge.value(QStringLiteral("bemerkungen")).toString();
    // setPlainText resets the caret and the undo history. Comparing first keeps both when
    // panelsZeigen redraws the note in which the user is typing.
    if (Memo->toPlainText() != text)
        Memo->setPlainText(text);
    m_zeigt = false;
}

void Infopanel::setGewaehlt(bool gewaehlt)
{
    setBackgroundRole(gewaehlt ? QPalette::AlternateBase : QPalette::Window);
    setFrameShadow(gewaehlt ? QFrame::Sunken : QFrame::Raised);
    setLineWidth(gewaehlt ? 2 : 1);
}

void Infopanel::setBearbeitbar(bool bearbeitbar)
{
    Empfaenger->setEnabled(bearbeitbar);
    Wichtig->setEnabled(bearbeitbar);
    Nurlesensetzen(Memo, !bearbeitbar);
}

// Focus covers moving by keyboard, the press covers the mouse. One click can report twice; the
// second report finds the position already selected and waehlen returns at once. The event is
// passed on, so the widget still handles it.
bool Infopanel::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::FocusIn || ereignis->type() == QEvent::MouseButtonPress)
        Q_EMIT gewaehltWerden();
    return QFrame::eventFilter(objekt, ereignis);
}

// ---- the board ---------------------------------------------------------------------------------

TInfoforum::TInfoforum(QWidget *eltern, const QDate &von, const QDate &bis) : QDialog(eltern)
{
    // While m_laedt is true, Infoslisteladen returns without reading. The period box, the dates
    // and the filters can thus be set up in any number of steps, and the list is read once at the
    // end.
    Sanduhrzeiger sanduhr;
    m_laedt = true;
    setObjectName(QStringLiteral("Infoforum"));
    setWindowTitle(QStringLiteral("Info-Forum"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);

    auto *menue = new QMenuBar(this);
    QMenu *hilfe = menue->addMenu(QStringLiteral("?"));
    UeberAktion = hilfe->addAction(QStringLiteral("&Über"));
    VersionshistoryAktion = hilfe->addAction(QStringLiteral("&Versionshistory"));
    auto *leiste = new QToolBar(this);
    leiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SchliessenAktion = leiste->addAction(QStringLiteral("Fenster schließen"));
    leiste->addSeparator();
    NeuAktion = leiste->addAction(QStringLiteral("neue Infonachricht einfügen"));
    LoeschenAktion = leiste->addAction(QStringLiteral("Infonachricht löschen"));

    auto *zeitraumbox = new QGroupBox(QStringLiteral("Zeitraum"), this);
    Zeitraum = new QComboBox(zeitraumbox);
    Zeitraum->setObjectName(QStringLiteral("Zeitraum"));
    dateedit1 = new Datumsfeld(QStringLiteral("Zeitraum von"), zeitraumbox);
    dateedit1->setObjectName(QStringLiteral("dateedit1"));
    dateedit2 = new Datumsfeld(QStringLiteral("Zeitraum bis"), zeitraumbox);
    dateedit2->setObjectName(QStringLiteral("dateedit2"));
    auto *vonlabel = new QLabel(QStringLiteral("von:"), zeitraumbox);
    auto *bislabel = new QLabel(QStringLiteral("bis:"), zeitraumbox);
    auto *zeitraumzeile = new QHBoxLayout(zeitraumbox);
    for (QWidget *w : std::initializer_list<QWidget *>{Zeitraum, vonlabel, dateedit1, bislabel, dateedit2})
        zeitraumzeile->addWidget(w);

    auto *nutzerbox = new QGroupBox(QStringLiteral("     Nutzer"), this);
    nutzerenabled = new QCheckBox(nutzerbox);
    nutzerenabled->setObjectName(QStringLiteral("nutzerenabled"));
    Nutzerliste = new QComboBox(nutzerbox);
    Nutzerliste->setObjectName(QStringLiteral("Nutzerliste"));
    Nutzerliste->setEnabled(false);
    auto *nutzerzeile = new QHBoxLayout(nutzerbox);
    nutzerzeile->addWidget(nutzerenabled);
    nutzerzeile->addWidget(new QLabel(QStringLiteral("Absender:"), nutzerbox));
    nutzerzeile->addWidget(Nutzerliste, 1);

    auto *oben = new QHBoxLayout;
    oben->addWidget(leiste, 1);
    oben->addWidget(zeitraumbox);
    oben->addWidget(nutzerbox);

    QStringList empfaenger{QStringLiteral("Jeder")};
    if (datenbank)
        m_nutzer = Infonutzerlesen(datenbank->Connection);
    // The sender box keeps every user with their key, even two of the same name. Recipients are
    // stored in a note by name only, so there each name appears once, and a user called "Jeder"
    // adds no second entry.
    for (const Infonutzer &n : std::as_const(m_nutzer)) {
        Nutzerliste->addItem(n.name, n.zaehler);
        if (!empfaenger.contains(n.name))
            empfaenger << n.name;
    }
    // The locale's order places umlauts where a reader expects them instead of behind "z". "Jeder"
    // is sorted in among the names.
    std::sort(empfaenger.begin(), empfaenger.end(),
              [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });

    auto *panelflaeche = new QWidget(this);
    auto *panelspalte = new QVBoxLayout(panelflaeche);
    panelspalte->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kPanels; ++i) {
        auto *panel = new Infopanel(empfaenger, panelflaeche);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panelspalte->addWidget(panel);
        Panels << panel;
        // The panel's index is fixed, the note in it is not: with the scroll bar at 3, the panel
        // with i = 2 stands for position 5. When the pending edit cannot be saved the selection
        // stays, and the panels are drawn again to show that.
        connect(panel, &Infopanel::gewaehltWerden, this, [this, i] {
            if (!waehlen(Bildlauf->value() + i))
                panelsZeigen();
        });
        // The signal does not say which panel sent it. feldSchreiben writes to the selected note
        // and relies on the panel's focus or click having moved the selection there beforehand.
        connect(panel, &Infopanel::feldGeaendert, this, &TInfoforum::feldSchreiben);
    }
    panelspalte->addStretch(1);
    Bildlauf = new QScrollBar(Qt::Vertical, this);
    Bildlauf->setObjectName(QStringLiteral("Bildlauf"));
    auto *mitte = new QHBoxLayout;
    mitte->addWidget(panelflaeche, 1);
    mitte->addWidget(Bildlauf);

    Statusleiste = new Listenstatusleiste(this);
    Panel4 = new QLabel(Statusleiste);
    Statusleiste->addWidget(Panel4, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menue);
    layout->addLayout(oben);
    layout->addLayout(mitte, 1);
    layout->addWidget(Statusleiste);

    const bool recht = schreibrecht();
    NeuAktion->setEnabled(recht);
    LoeschenAktion->setEnabled(recht);
    Zeitraumbox = new Zeitraumwahl(Zeitraum, dateedit1, dateedit2, {vonlabel, bislabel},
                                   von.isValid() ? 0 : kAktuelleWoche, this);
    // The dates are set after Zeitraumwahl exists. A start without an end means a single day:
    // 04.05.2026 alone lists 04.05.2026 to 04.05.2026.
    if (von.isValid()) {
        dateedit1->setDate(von);
        dateedit2->setDate(bis.isValid() ? bis : von);
    }
    if (datenbank)
        Statusleiste->setDatenmenge(datenbank->sqlinfos);

    connect(SchliessenAktion, &QAction::triggered, this, &QDialog::close);
    connect(UeberAktion, &QAction::triggered, this, [] { Infofensterzeigen(); });
    connect(VersionshistoryAktion, &QAction::triggered, this, [] { Versionshistoriezeigen(); });
    connect(NeuAktion, &QAction::triggered, this, &TInfoforum::Neueinfo);
    connect(LoeschenAktion, &QAction::triggered, this, &TInfoforum::Infoloeschen);
    connect(Zeitraumbox, &Zeitraumwahl::geaendert, this, [this] { Infoslisteladen(); });
    connect(nutzerenabled, &QCheckBox::toggled, this, [this](bool an) {
        Nutzerliste->setEnabled(an);
        Infoslisteladen();
    });
    // activated is emitted for the user's choice only, so filling the box by program never starts
    // a reload.
    connect(Nutzerliste, &QComboBox::activated, this, [this] { Infoslisteladen(); });
    connect(Bildlauf, &QScrollBar::valueChanged, this, [this] { panelsZeigen(); });

    // Must be cleared before the call, which would otherwise return without loading.
    m_laedt = false;
    Infoslisteladen();
}

TInfoforum::~TInfoforum() = default;

Abfrage *TInfoforum::liste() const { return datenbank ? datenbank->sqlinfos : nullptr; }

bool TInfoforum::schreibrecht() const { return Schreibrecht(Modul::Infos); }

// Moves the current row of the list to the selected note as a side effect; callers that walk the
// list have to position it again. Returns 0 without a list, a selection or a row at that position.
int TInfoforum::gewaehlterZaehler() const
{
    Abfrage *l = liste();
    if (!l || m_gewaehlt < 0 || !l->gehezuPosition(m_gewaehlt))
        return 0;
    return l->value(QStringLiteral("zaehler")).toInt();
}

// True means that no edit stands in the way any more, whether it was posted, dropped or never
// begun. False comes only from a failed save; the edit is then still pending and callers must
// leave the selection and the window as they are.
bool TInfoforum::speichern()
{
    Tabelle *t = datenbank ? datenbank->infos : nullptr;
    if (!t || !t->active() || (t->state() != Zustand::Bearbeiten && t->state() != Zustand::Einfuegen))
        return true;
    // Without the write right an open edit is discarded, not reported, so it cannot block closing
    // or reloading.
    if (!schreibrecht()) {
        t->cancel();
        return true;
    }
    // A note that was put into edit mode but not changed is released without a new time of change.
    // The check has to come before letzteaenderung is set, since that is itself a change.
    if (!t->modified()) {
        t->cancel();
        return true;
    }
    t->setValue(QStringLiteral("letzteaenderung"), Jetzt());
    if (!Datensatzspeichern(t))
        return false;
    // the list shows the note as written
    try {
        // The note is already stored at this point, so a failing refresh is reported but does not
        // turn the result into false.
        liste()->refresh();
    } catch (const Datenbankfehler &f) {
        Meldungen::fehler(f);
    }
    return true;
}

// Called for each single change, with the full value of the field. Typing "ab" into a note at
// rest: "a" fetches the record and starts the edit, "b" finds the edit open and only sets the
// longer text.
void TInfoforum::feldSchreiben(const QString &feld, const QVariant &wert)
{
    Tabelle *t = datenbank ? datenbank->infos : nullptr;
    const int zaehler = gewaehlterZaehler();
    if (!t || !schreibrecht() || zaehler <= 0)
        return;
    try {
        const bool aufDerNotiz = t->active() && !t->isEmpty() && t->value(QStringLiteral("zaehler")).toInt() == zaehler;
        // The record is fetched when the table stands on another note or is not in edit mode. In
        // the first case an edit of the other note may be pending and has to be posted before the
        // table moves.
        if (!aufDerNotiz || t->state() == Zustand::Anzeigen) {
            if (!aufDerNotiz && !speichern())
                return;
            // Reads the record anew, so the edit starts from its present state; false means that
            // somebody else has deleted the note since the list was read.
            if (!Datensatzfrischfinden(*t, zaehler)) {
                Meldungen::info(QStringLiteral("Der Infoeintrag wurde inzwischen gelöscht."));
                Infoslisteladen();
                return;
            }
            t->edit();
        }
        t->setValue(feld, wert);
    } catch (const Datenbankfehler &f) {
        Meldungen::fehler(f);
    }
}

bool TInfoforum::Infoslisteladen()
{
    Abfrage *l = liste();
    if (m_laedt || !l)
        return false;
    // Has to come before the query is replaced, because the reload moves the selection back to the
    // top.
    if (!speichern())
        return false;
    Sanduhrzeiger sanduhr;
    Infofilter f;
    f.von = Zeitraumbox->von();
    f.bis = Zeitraumbox->bis();
    // The item data is the user's key from the constructor. 0, also the result for an empty box,
    // leaves the sender unrestricted.
    f.absender = nutzerenabled->isChecked() ? Nutzerliste->currentData().toInt() : 0;
    f.empfaenger = Globalkonfig.vollstaendigerbenutzername;
    try {
        Infoslisteoeffnen(*l, f);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(fehler);
        // Closing the list hides all panels, so that no notes of the former period remain under
        // the new dates. The result is still true, as it speaks of the pending edit only.
        l->close();
    }
    m_gewaehlt = l->active() && !l->isEmpty() ? 0 : -1;
    // Blocked because setValue would draw the panels through valueChanged, and they are drawn
    // explicitly right after.
    const QSignalBlocker sperre(Bildlauf);
    Bildlauf->setValue(0);
    panelsZeigen();
    return true;
}

// Redraws everything from the list and the selection without reading the list anew. It walks the
// list row by row, so the current row is different afterwards.
void TInfoforum::panelsZeigen()
{
    Abfrage *l = liste();
    const qint64 anzahl = l && l->active() ? l->recordCount() : 0;
    {
        const QSignalBlocker sperre(Bildlauf);
        // The highest scroll value puts the last note into the last panel: 20 notes give 0 to 13,
        // and 13 shows positions 13 to 19. Up to seven notes give 0. A smaller range can change
        // the value, whose signal would call this method again, hence the blocker.
        Bildlauf->setRange(0, int(qMax<qint64>(0, anzahl - kPanels)));
        Bildlauf->setPageStep(kPanels);
    }
    const int oben = Bildlauf->value();
    Tabelle *t = datenbank ? datenbank->infos : nullptr;
    const bool recht = schreibrecht();
    for (int i = 0; i < kPanels; ++i) {
        Infopanel *panel = Panels.at(i);
        const int position = oben + i;
        // Without a list anzahl is 0, so the first condition already holds and l is not touched.
        if (position >= anzahl || !l->gehezuPosition(position)) {
            panel->hide();
            continue;
        }
        const int zaehler = l->value(QStringLiteral("zaehler")).toInt();
        // the note being edited shows what was typed
        const bool bearbeitet = t && t->active() && t->state() != Zustand::Anzeigen && !t->isEmpty()
                                && t->value(QStringLiteral("zaehler")).toInt() == zaehler;
        // The casts give both branches the common base type, which the conditional operator needs
        // to yield one reference.
        panel->zeigen(bearbeitet ? static_cast<Datenmenge &>(*t) : static_cast<Datenmenge &>(*l));
        panel->setGewaehlt(position == m_gewaehlt);
        panel->setBearbeitbar(recht);
        panel->show();
    }
    QString angelegt;
    // The loop has left the list on another row, so it goes back to the selected note, which may
    // also lie outside the visible panels.
    if (m_gewaehlt >= 0 && l->gehezuPosition(m_gewaehlt))
        angelegt = Fuehrungsaenderungstext(Nutzernamelesen(l->value(QStringLiteral("angelegtvonnutzernr")).toInt()),
                                           ZeitpunktAusWert(l->value(QStringLiteral("angelegtam"))),
                                           ZeitpunktAusWert(l->value(QStringLiteral("letzteaenderung"))), {});
    Panel4->setText(angelegt);
    Statusleiste->aktualisieren();
}

// Returning early for the selected note keeps its edit open while the user moves between its
// fields. On a failed save m_gewaehlt is unchanged.
bool TInfoforum::waehlen(int position)
{
    if (position == m_gewaehlt)
        return true;
    if (!speichern())
        return false;
    m_gewaehlt = position;
    panelsZeigen();
    return true;
}

void TInfoforum::Neueinfo()
{
    if (!Schreibrechtpruefen(Modul::Infos))
        return;
    // The new note is appended to the same table that holds a pending edit, so that edit has to be
    // finished first.
    if (!datenbank || !speichern())
        return;
    const QDate heute = Heute();
    // The new note carries today's date and would not be listed in a period without today, such as
    // last month.
    if (heute < Zeitraumbox->von() || heute > Zeitraumbox->bis())
        Zeitraum->setCurrentIndex(kAktuelleWoche);   // reloads
    int neu = 0;
    try {
        neu = Infoanlegen(*datenbank->infos);
    } catch (const Datenbankfehler &f) {
        Meldungen::fehler(f);
        return;
    }
    Infoslisteladen();
    // The note is looked up by its key, because other notes may have come in above it. If the
    // filters exclude it, for example another sender, the search gives a negative position and the
    // newest listed note stays selected.
    const qint64 position = liste()->positionSuchen(QStringLiteral("zaehler"), neu);
    if (position < 0)
        return;
    // Near the end of the list the scroll value stops at its maximum: position 15 of 18 notes
    // scrolls to 11, and the note appears in panel 15 - 11 = 4.
    Bildlauf->setValue(int(qMin<qint64>(position, Bildlauf->maximum())));
    waehlen(int(position));
    Panels.value(int(position) - Bildlauf->value())->Memo->setFocus();
}

void TInfoforum::Infoloeschen()
{
    if (!Schreibrechtpruefen(Modul::Infos))
        return;
    const int zaehler = gewaehlterZaehler();
    if (zaehler <= 0 || !datenbank)
        return;
    if (!Meldungen::frage(QStringLiteral("Infoeintrag wirklich löschen?")))
        return;
    Tabelle *t = datenbank->infos;
    try {
        // An open edit is dropped rather than posted. Left open, it would be saved by the reload
        // below.
        if (t->active())
            t->cancel();
        // False means that the note is already gone; the reload then simply removes it from the
        // list.
        if (Datensatzfrischfinden(*t, zaehler))
            t->deleteRecord();
    } catch (const Datenbankfehler &f) {
        Meldungen::fehler(f);
    }
    Infoslisteladen();
}

// Closing the window and Esc both end up here through reject(). Returning without the base call
// keeps the dialog open with the edit that could not be saved.
void TInfoforum::done(int ergebnis)
{
    if (!speichern())
        return;
    QDialog::done(ergebnis);
}

void TInfoforum::wheelEvent(QWheelEvent *ereignis)
{
    // One notch of a usual wheel is 120 and moves one note. A delta of -240 gives -2 and raises
    // the scroll value by 2, towards older notes; the bar itself keeps the value in range.
    const int schritte = ereignis->angleDelta().y() / 120;
    Bildlauf->setValue(Bildlauf->value() - schritte);
    ereignis->accept();
}

void Infoforumoeffnen(QWidget *eltern, const QDate &von, const QDate &bis)
{
    TInfoforum fenster(eltern, von, bis);
    Meldungen::zeigeModal(fenster);
}
