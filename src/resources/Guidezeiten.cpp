/*
 * Builds two modal editors for the rows of one guide, absences and availability ranges, which work
 * directly on the datasets of the data module. An opener first restricts the dataset to the guide;
 * the window's constructor then creates and connects its controls and ends by attaching to the
 * dataset and filling them. Input from the controls connected here is checked against the current
 * row, written as one edit and post, and shown again by a refill. Two flags, one for a running
 * refill and one for a running write, keep program changes from being taken for user input.
 * Calendar days and mass deletion bypass the dataset with statements of their own, so the dataset
 * has to be reread afterwards.
 */
#include "resources/Guidezeiten.h"

#include "common/Auswahlfelder.h"
#include "common/Datenbindung.h"
#include "common/Meldungen.h"
#include "common/Uhr.h"
#include "controls/Datumsfeld.h"
#include "controls/Listenstatusleiste.h"
#include "controls/Ribbon.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Neulesen.h"
#include "data/Tabelle.h"
#include "data/Transaktion.h"
#include "resources/Guidepflege.h"
#include "resources/Guidepruefungen.h"

#include <QCalendarWidget>
#include <QSqlQuery>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Since this day stands for "no date", it cannot be entered as a real one: datumAus reads it back
// as an invalid date.
const QDate kLeer(1900, 1, 1);   // an empty date picker shows a blank at its minimum
// End time given to new all-day entries: a one-day row runs from 00:00 to 23:45. For absences the
// column ganztaegig is set beside it, and that flag marks the whole day.
const QTime kTagesende(23, 45);

// A null column gives an invalid QTime, which callers must tell apart from a real midnight.
QTime zeitVon(const QVariant &wert)
{
    if (!wert.isValid() || wert.isNull())
        return {};
    // A value that does not convert to a time by itself, such as a text holding date and time, is
    // read as a point in time and cut to its time part.
    const QTime t = wert.toTime();
    return t.isValid() ? t : ZeitpunktAusWert(wert).time();
}

// The counterpart of zeitVon for date columns: null becomes an invalid QDate, which the window of
// a repeating absence treats as an open side.
QDate datumVon(const QVariant &wert)
{
    if (!wert.isValid() || wert.isNull())
        return {};
    const QDate d = wert.toDate();
    return d.isValid() ? d : ZeitpunktAusWert(wert).date();
}

// setDate emits dateChanged when the date differs, so refills call this while the fill flag is
// set; otherwise the handlers would take the shown date for input.
void datumZeigen(QDateEdit *feld, const QDate &datum) { feld->setDate(datum.isValid() ? datum : kLeer); }
QDate datumAus(const QDateEdit *feld) { return feld->date() == kLeer ? QDate() : feld->date(); }

// Opens the dataset restricted to the guide, ordered by `ordnung` within it,
// on its first row; the new range replaces any other, read once.
void aufGuide(Tabelle *t, int guide, const QString &ordnung)
{
    t->checkBrowseMode();
    // guidezaehler has to lead the index fields because the range gives a single value, which
    // applies to the first of them. With the same key as lower and upper bound, exactly the rows
    // of this guide remain, sorted by the second field.
    t->setIndexFieldNames(QStringLiteral("guidezaehler;") + ordnung);
    t->setRange({guide}, {guide});
    t->geoeffnet();
}

// "name, first name" of the guide.
QString guidename(int guide)
{
    QSqlQuery q = datenbank->Connection.ausfuehren(QStringLiteral("select name, vorname from guides where zaehler = ?"),
                                                   {guide});
    // An unknown key gives an empty string, so a window title then ends after its fixed prefix.
    return q.next() ? q.value(0).toString() + QStringLiteral(", ") + q.value(1).toString() : QString();
}

// The table name is put into the text because SQL cannot bind identifiers; the callers pass fixed
// names, while the key is bound. The dataset showing these rows does not take part in the
// deletion, so the caller has to reread it. If the statement throws, abschliessen is not reached
// and the exception goes on to the caller.
void zeilenloeschen(const QString &tabelle, int guide)
{
    Verbindung &v = datenbank->Connection;
    Transaktion transaktion(v);
    v.ausfuehren(QStringLiteral("delete from %1 where guidezaehler = ?").arg(tabelle), {guide});
    transaktion.abschliessen();
}

} // namespace

// Pulls an end that lies before its start onto the start's day, at the time `endzeit`. Start
// 05.03. 10:00 with end 04.03. 12:00 and `endzeit` 12:00 gives 05.03. 12:00. With `endzeit` 09:00
// the result would still precede the start, so the start itself is returned and the span has no
// length. An end already in order, or a missing bound, leaves `ende` as it is.
QDateTime Endezumbeginn(const QDateTime &beginn, const QDateTime &ende, const QTime &endzeit)
{
    if (!beginn.isValid() || !ende.isValid() || beginn <= ende)
        return ende;
    // Without a usable `endzeit` the old end's own time of day is kept.
    const QDateTime neu(beginn.date(), endzeit.isValid() ? endzeit : ende.time());
    return neu < beginn ? beginn : neu;
}

void Abwesenheitenaufguide(int guide) { aufGuide(datenbank->Guidezeiten, guide, QStringLiteral("beginn")); }

void Abwesenheitsspalteneinrichten(TTMSDBBrixelGrid *grid)
{
    grid->setSpalten({{QStringLiteral("wiederholend"), QStringLiteral("W")},
                      {QStringLiteral("Zeitraum"), QStringLiteral("Zeitraum")},
                      {QStringLiteral("grund"), QStringLiteral("Grund")}});
    grid->modell()->setFormatierer(QStringLiteral("wiederholend"), [](const QVariant &wert) {
        return Feldwert(wert, Feldart::Logisch).toBool() ? QStringLiteral("X") : QString();
    });
    // The period column has no field behind it; its text is computed from the nine fields listed
    // here, which are exactly those the callback reads. Keep list and callback in step when a
    // field is added.
    grid->modell()->setBerechnung(
        QStringLiteral("Zeitraum"),
        {QStringLiteral("wiederholend"), QStringLiteral("ganztaegig"), QStringLiteral("wochentag"),
         QStringLiteral("wochentagbeginn"), QStringLiteral("wochentagende"), QStringLiteral("beginn"),
         QStringLiteral("ende"), QStringLiteral("wiederholendanfang"), QStringLiteral("wiederholendende")},
        [](const Listenmodell::Zeilenwert &wert) {
            // The row is rebuilt as a Guideabwesenheit so that the wording comes from
            // Abwesenheitszeitraumtext and is not formed a second time here.
            Guideabwesenheit a;
            a.wiederholend = Feldwert(wert(QStringLiteral("wiederholend")), Feldart::Logisch).toBool();
            a.ganztaegig = Feldwert(wert(QStringLiteral("ganztaegig")), Feldart::Logisch).toBool();
            a.wochentag = wert(QStringLiteral("wochentag")).toString();
            a.wochentagbeginn = zeitVon(wert(QStringLiteral("wochentagbeginn")));
            a.wochentagende = zeitVon(wert(QStringLiteral("wochentagende")));
            a.beginn = ZeitpunktAusWert(wert(QStringLiteral("beginn")));
            a.ende = ZeitpunktAusWert(wert(QStringLiteral("ende")));
            a.wiederholendanfang = datumVon(wert(QStringLiteral("wiederholendanfang")));
            a.wiederholendende = datumVon(wert(QStringLiteral("wiederholendende")));
            return Abwesenheitszeitraumtext(a);
        });
    grid->modell()->setSpaltenhinweis([](const QString &feld) {
        return feld.compare(QStringLiteral("wiederholend"), Qt::CaseInsensitive) == 0 ? QStringLiteral("w: wiederholend")
                                                                                       : QString();
    });
    grid->setSpaltenbreite(0, 20);
    grid->setSpaltenbreite(1, 296);
    grid->setSpaltenbreite(2, 373);
}

// This and the next function share the signature void(int) because alleloeschenNach takes one of
// them as a plain function pointer.
void Abwesenheitenloeschen(int guide) { zeilenloeschen(QStringLiteral("guidezeiten"), guide); }
void Verfuegbarkeitenloeschen(int guide) { zeilenloeschen(QStringLiteral("guideverfuegbarkeit"), guide); }

// Enters one all-day, one-off absence per day with a single insert, so that the days are stored
// together or not at all. Two days give two groups "(?, 0, ?, ?, 1)" and six bound values. The
// dataset is not informed; the caller rereads it.
void Abwesenheitstageeintragen(int guide, const QList<QDate> &tage)
{
    // Without this return the statement would end after "values" and be invalid SQL.
    if (tage.isEmpty())
        return;
    QStringList zeilen;
    QVariantList werte;
    for (const QDate &tag : tage) {
        zeilen << QStringLiteral("(?, 0, ?, ?, 1)");
        // Three values per group, in the order of its placeholders: guide, start, end. The fixed 0
        // and 1 fill wiederholend and ganztaegig.
        werte << guide << QDateTime(tag, QTime(0, 0)) << QDateTime(tag, kTagesende);
    }
    Verbindung &v = datenbank->Connection;
    Transaktion transaktion(v);
    v.ausfuehren(QStringLiteral("insert into guidezeiten (guidezaehler, wiederholend, beginn, ende, ganztaegig) values ")
                     + zeilen.join(QStringLiteral(", ")),
                 werte);
    transaktion.abschliessen();
}

// ---- TKalender -----------------------------------------------------------------------------------

TKalender::TKalender(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Kalender"));
    setWindowTitle(QStringLiteral("Kalender"));
    Kalender = new QCalendarWidget(this);
    Kalender->setObjectName(QStringLiteral("Kalender"));
    // Today is merely the calendar's current selection; it is not marked until it is clicked.
    Kalender->setSelectedDate(Heute());
    Kalender->setGridVisible(true);
    eintragenButton = Ribbonknopf(QStringLiteral("&Eintragen"), QStringLiteral("eintragenButton"), this);
    abbrechenButton = Ribbonknopf(QStringLiteral("&Abbrechen"), QStringLiteral("abbrechenButton"), this);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(eintragenButton);
    knoepfe->addWidget(abbrechenButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Kalender);
    layout->addLayout(knoepfe);
    connect(Kalender, &QCalendarWidget::clicked, this, &TKalender::tagKlicken);
    connect(eintragenButton, &QToolButton::clicked, this, [this] {
        // The caller reads this flag after the dialog has closed. No other way of closing touches
        // it, so Abbrechen or the window's close button leaves its initial value.
        abbruch = false;
        accept();
    });
    connect(abbrechenButton, &QToolButton::clicked, this, &QDialog::reject);
}

// A click toggles the day. removeAll returning 0 means that it was not marked yet, so it is added
// and highlighted; otherwise it has just been removed, and the untouched default format wipes the
// highlight. A day therefore occurs at most once in m_tage.
void TKalender::tagKlicken(const QDate &tag)
{
    QTextCharFormat format;
    if (m_tage.removeAll(tag) == 0) {
        m_tage.append(tag);
        format.setBackground(QColor(255, 200, 120));
        format.setFontWeight(QFont::Bold);
    }
    Kalender->setDateTextFormat(tag, format);
}

QList<QDate> TKalender::markierteTage() const
{
    // m_tage keeps the order of the clicks; the copy is sorted so that the absences are entered by
    // date.
    QList<QDate> tage = m_tage;
    std::sort(tage.begin(), tage.end());
    return tage;
}

// ---- shared ------------------------------------------------------------------------------------

Guidezeitfenster::Guidezeitfenster(Tabelle *tabelle, const QString &name, QWidget *eltern)
    : QDialog(eltern), m_tabelle(tabelle), m_bindung(new Datenbindung(this))
{
    // Creates only what both windows share. The derived constructor puts Grid and Statusleiste
    // into its layout and calls aktualisieren at its end; fuellen cannot run from here because it
    // touches controls that the derived class has yet to create.
    setObjectName(name);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(900, 600);
    Grid = new TTMSDBBrixelGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDatenmenge(tabelle);
    Statusleiste = new Listenstatusleiste(this);
    Statusleiste->setObjectName(QStringLiteral("Statusleiste"));
}

// Has to be the last step of a derived constructor, since the fuellen at its end needs all of that
// window's controls. To be called once per window: each further call would connect the signals
// again and multiply the refills.
void Guidezeitfenster::aktualisieren()
{
    connect(m_tabelle, &Datenmenge::bewegt, this, [this] {
        // While the window itself writes, signals of the dataset must not refill the controls from
        // a half-changed row; schreiben and anhaengen refill once when they are through.
        if (!aendern)
            fuellen();
    });
    connect(m_tabelle, &Datenmenge::geaendert, this, [this] {
        if (!aendern)
            fuellen();
    });
    Statusleiste->setDatenmenge(m_tabelle);
    fuellen();
}

// Runs `setzen` on the current row between edit and post, so that several columns change in one
// step. Returns false when the guide may not be edited, when there is no row, or when the database
// refuses. After a refusal neither the edit is cancelled nor the controls refilled: the input
// stays visible, and done later asks whether to drop it.
bool Guidezeitfenster::schreiben(const std::function<void(Tabelle &)> &setzen)
{
    if (!m_bearbeitbar || m_tabelle->isEmpty())
        return false;
    aendern = true;
    bool geschrieben = true;
    try {
        // The row may already be open, for instance after an earlier post that failed; its pending
        // values then go out with this post.
        if (m_tabelle->state() == Zustand::Anzeigen)
            m_tabelle->edit();
        setzen(*m_tabelle);
        m_tabelle->post();
    } catch (const Datenbankfehler &fehler) {
        geschrieben = false;
        Meldungen::fehler(QStringLiteral("Die Änderung konnte nicht gespeichert werden.\n") + fehler.text());
    }
    aendern = false;
    if (geschrieben)
        fuellen();
    return geschrieben;
}

// Tells two kinds of unusable input apart: an empty box gives nullopt, an unreadable text an
// invalid QDateTime. The callers drop both without writing. `datum` supplies the day, as the box
// holds only a time.
std::optional<QDateTime> Guidezeitfenster::zeitLesen(QComboBox *box, const QDate &datum) const
{
    if (box->currentText().trimmed().isEmpty())
        return std::nullopt;
    return Uhrzeitauswahllesen(box, datum);
}

QComboBox *Guidezeitfenster::zeitbox(const QString &name)
{
    // The window is the parent only for now; adding the box to the grid layout of a group box
    // moves it there.
    auto *box = new QComboBox(this);
    box->setObjectName(name);
    box->setEditable(true);
    // A typed time must not become an additional entry of the list when Enter is pressed.
    box->setInsertPolicy(QComboBox::NoInsert);
    Uhrzeitauswahlfuellen(box, false, {});
    return box;
}

QDateEdit *Guidezeitfenster::datumsfeld(const QString &name, const QString &bezeichnung)
{
    auto *feld = new Datumsfeld(bezeichnung, this);
    feld->setObjectName(name);
    feld->setMinimumDate(kLeer);
    // Qt shows this text instead of the date when the field stands at its minimum. It is a space
    // because an empty text would switch the feature off and 01.01.1900 would appear.
    feld->setSpecialValueText(QStringLiteral(" "));
    return feld;
}

// The gate for handlers of input signals. During a refill the controls change by program, and
// without the first test moving to another row would write the shown values back. `aendern` covers
// a running write and the closing of the window.
bool Guidezeitfenster::schreibbereit() const
{
    return !m_fuellt && !aendern && m_bearbeitbar && !m_tabelle->isEmpty();
}

// Connects the four controls of a start and end pair so that each input becomes a complete point
// in time: a time box takes the day from the stored column, a date field the time. Both paths end
// in spanneGesetzt, which checks and writes.
void Guidezeitfenster::spanneVerbinden(QDateEdit *beginnfeld, QComboBox *beginnbox, QDateEdit *endfeld,
                                       QComboBox *endbox, const Spanne &spanne)
{
    for (QComboBox *box : {beginnbox, endbox}) {
        const bool beginn = box == beginnbox;
        // Captured by value because the handler outlives this call, its loop variables and the
        // `spanne` the caller passed as a temporary.
        const auto gesetzt = [this, box, beginn, spanne] {
            if (!schreibbereit())
                return;
            const QDate datum =
                ZeitpunktAusWert(m_tabelle->value(beginn ? spanne.beginnspalte : spanne.endspalte)).date();
            // A column without a date lends no day, so the time is placed on today.
            const std::optional<QDateTime> gelesen = zeitLesen(box, datum.isValid() ? datum : Heute());
            if (gelesen && gelesen->isValid())
                spanneGesetzt(spanne, beginn, *gelesen);
        };
        // activated reports a choice from the list, editingFinished a typed text or the loss of
        // focus. One input can raise both; the second finds the stored time unchanged and writes
        // nothing.
        connect(box, &QComboBox::activated, this, gesetzt);
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, gesetzt);
    }
    for (QDateEdit *feld : {beginnfeld, endfeld}) {
        const bool beginn = feld == beginnfeld;
        connect(feld, &QDateEdit::dateChanged, this, [this, feld, beginn, spanne] {
            if (!schreibbereit())
                return;
            const QDate datum = datumAus(feld);
            // A span needs both dates, so an emptied field is not stored; the refill brings the
            // stored date back.
            if (!datum.isValid()) {
                fuellen();
                return;
            }
            const QDateTime alt = ZeitpunktAusWert(m_tabelle->value(beginn ? spanne.beginnspalte : spanne.endspalte));
            // The time of day survives a change of date: 05.03. 10:00 moved to 07.03. becomes
            // 07.03. 10:00. A column that was empty starts at midnight.
            spanneGesetzt(spanne, beginn, QDateTime(datum, alt.isValid() ? alt.time() : QTime(0, 0)));
        });
    }
}

// The two bounds are treated differently. An end before the start is refused with a message, while
// a start after the end is accepted and takes the end along. From 05.03. 10:00 to 12:00, a start
// of 06.03. 09:00 gives the end 06.03. 12:00; a start of 05.03. 13:00 gives the end 13:00, since
// 12:00 would lie before it.
void Guidezeitfenster::spanneGesetzt(const Spanne &spanne, bool beginn, const QDateTime &zeit)
{
    const QDateTime alterBeginn = ZeitpunktAusWert(m_tabelle->value(spanne.beginnspalte));
    const QDateTime altesEnde = ZeitpunktAusWert(m_tabelle->value(spanne.endspalte));
    // Leaving a box also raises editingFinished; without this comparison merely passing through
    // the controls would post the row.
    if (zeit == (beginn ? alterBeginn : altesEnde))
        return;
    if (!beginn && alterBeginn.isValid() && zeit < alterBeginn) {
        Meldungen::info(spanne.meldung);
        fuellen();
        return;
    }
    // Start and adjusted end go into the same post, so the row is not stored with the end before
    // the start in between. `altesEnde` was read before the start was changed.
    schreiben([&](Tabelle &t) {
        t.setValue(beginn ? spanne.beginnspalte : spanne.endspalte, zeit);
        if (beginn)
            t.setValue(spanne.endspalte, Endezumbeginn(zeit, altesEnde, altesEnde.time()));
    });
}

// Appends a row for this guide; `setzen` supplies the remaining columns. The guide key is set here
// because the dataset is restricted to it, and a row without it would not belong to the list.
// Success and failure both end in a refill.
void Guidezeitfenster::anhaengen(const std::function<void(Tabelle &)> &setzen, const QString &fehlertext)
{
    if (!m_bearbeitbar)
        return;
    aendern = true;
    try {
        m_tabelle->checkBrowseMode();
        m_tabelle->append();
        m_tabelle->setValue(QStringLiteral("guidezaehler"), Guidezaehler);
        setzen(*m_tabelle);
        m_tabelle->post();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(fehlertext + QLatin1Char('\n') + fehler.text());
        // Only a row still being inserted is discarded, so that no half-made entry stays behind; a
        // dataset in another state is left alone.
        if (m_tabelle->state() == Zustand::Einfuegen)
            m_tabelle->cancel();
    }
    aendern = false;
    fuellen();
}

// Deletes after a question, through one of the two functions that remove a guide's rows by
// statement.
void Guidezeitfenster::alleloeschenNach(void (*loeschen)(int), const QString &fehlertext)
{
    if (!m_bearbeitbar || !Meldungen::frage(QStringLiteral("Wirklich alle Einträge löschen?")))
        return;
    try {
        // An open edit is dropped, not posted, because its row is about to be deleted anyway.
        if (m_tabelle->state() != Zustand::Anzeigen)
            m_tabelle->cancel();
        loeschen(Guidezaehler);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(fehlertext + QLatin1Char('\n') + fehler.text());
    }
    // The rows went past the dataset, so it has to be read again before the controls can show the
    // empty list. This also happens after a failed deletion.
    if (Nachabschlussneulesen({m_tabelle}))
        fuellen();
}

// QDialog leads accept, reject and the window's close button through here, which makes it the one
// place to settle an open edit. A row that cannot be stored keeps the window open unless the user
// agrees to discard it; in a window without the right to edit it is cancelled without a question.
void Guidezeitfenster::done(int ergebnis)
{
    // Set before saving or cancelling so that the resulting signals do not refill a closing
    // window. It is taken back only if the window stays open; otherwise it remains set, and a new
    // window is built for the next use.
    aendern = true;
    if (m_tabelle->state() == Zustand::Bearbeiten || m_tabelle->state() == Zustand::Einfuegen) {
        if (!m_bearbeitbar) {
            m_tabelle->cancel();
        } else if (!Datensatzspeichern(m_tabelle)) {
            if (!Meldungen::frage(QStringLiteral("Änderung verwerfen und schließen?"))) {
                aendern = false;
                return;
            }
            m_tabelle->cancel();
        }
    }
    QDialog::done(ergebnis);
}

// ---- Tguidezeitdetail -----------------------------------------------------------------------------

Tguidezeitdetail::Tguidezeitdetail(int guide, QWidget *eltern)
    : Guidezeitfenster(datenbank->Guidezeiten, QStringLiteral("guidezeitdetail"), eltern)
{
    // The key and the right to edit come before the controls: the buttons are enabled by that
    // right further down, and aktualisieren at the end fills the window with it. The dataset has
    // to stand on this guide already, as the constructor does not restrict it.
    Guidezaehler = guide;
    setBearbeitbar(Guidebearbeitbar(guide));

    auto *ribbon = new QTabWidget(this);
    ribbon->setDocumentMode(true);
    hinzufuegenButton = Ribbonknopf(QStringLiteral("&hinzufügen"), QStringLiteral("hinzufuegenButton"), this);
    loeschenButton = Ribbonknopf(QStringLiteral("&löschen"), QStringLiteral("loeschenButton"), this);
    kalenderButton = Ribbonknopf(QStringLiteral("Kalender"), QStringLiteral("kalenderButton"), this);
    allesloeschenButton = Ribbonknopf(QStringLiteral("Alles löschen (!)"), QStringLiteral("allesloeschenButton"), this);
    excelButton = Ribbonknopf(QStringLiteral("Excel"), QStringLiteral("excelButton"), this);
    druckenButton = Ribbonknopf(QStringLiteral("&Drucken"), QStringLiteral("druckenButton"), this);
    seitenansichtButton = Ribbonknopf(QStringLiteral("&Seitenansicht"), QStringLiteral("seitenansichtButton"), this);
    ribbon->addTab(Ribbonseite({hinzufuegenButton, loeschenButton, kalenderButton, allesloeschenButton, excelButton,
                                druckenButton, seitenansichtButton}),
                   QStringLiteral("Start"));
    const Ribbonecken ecken = Ribboneckenaufbauen(ribbon, this, QStringLiteral("guides"));
    schliessenButton = ecken.schliessen;
    infoButton = ecken.info;
    handbuchButton = ecken.handbuch;

    Abwesenheitsspalteneinrichten(Grid);

    Abwesenheitsbox = new QGroupBox(QStringLiteral("NICHT-Verfügbarkeit"), this);
    Abwesenheitsbox->setObjectName(QStringLiteral("Abwesenheitsbox"));
    wiederholendRadio = new QRadioButton(QStringLiteral("wiederholend:"), Abwesenheitsbox);
    wiederholendRadio->setObjectName(QStringLiteral("wiederholendRadio"));
    einmaligRadio = new QRadioButton(QStringLiteral("einmalig:"), Abwesenheitsbox);
    einmaligRadio->setObjectName(QStringLiteral("einmaligRadio"));
    WochentagBox = new QComboBox(Abwesenheitsbox);
    WochentagBox->setObjectName(QStringLiteral("WochentagBox"));
    WochentagBox->addItems({QStringLiteral("Montag"), QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"),
                            QStringLiteral("Donnerstag"), QStringLiteral("Freitag"), QStringLiteral("Samstag"),
                            QStringLiteral("Sonntag"), QStringLiteral("jeden Wochentag")});
    ganztaegigCheck = new QCheckBox(QStringLiteral("ganztägig"), Abwesenheitsbox);
    ganztaegigCheck->setObjectName(QStringLiteral("ganztaegigCheck"));
    jeweilsganztaegigCheck = new QCheckBox(QStringLiteral("jeweils ganztägig"), Abwesenheitsbox);
    jeweilsganztaegigCheck->setObjectName(QStringLiteral("jeweilsganztaegigCheck"));
    WochenbeginnBox = zeitbox(QStringLiteral("WochenbeginnBox"));
    WochenendeBox = zeitbox(QStringLiteral("WochenendeBox"));
    BeginnzeitBox = zeitbox(QStringLiteral("BeginnzeitBox"));
    EndezeitBox = zeitbox(QStringLiteral("EndezeitBox"));
    AbdemEdit = datumsfeld(QStringLiteral("AbdemEdit"), QStringLiteral("ab dem"));
    BiszumEdit = datumsfeld(QStringLiteral("BiszumEdit"), QStringLiteral("bis zum"));
    BeginnEdit = datumsfeld(QStringLiteral("BeginnEdit"), QStringLiteral("einmalig von"));
    EndeEdit = datumsfeld(QStringLiteral("EndeEdit"), QStringLiteral("einmalig bis"));
    GrundEdit = new QPlainTextEdit(Abwesenheitsbox);
    GrundEdit->setObjectName(QStringLiteral("GrundEdit"));

    auto *wochenVon = new QLabel(QStringLiteral("von:"), Abwesenheitsbox);
    auto *wochenBis = new QLabel(QStringLiteral("bis:"), Abwesenheitsbox);
    auto *abdem = new QLabel(QStringLiteral("ab dem:"), Abwesenheitsbox);
    auto *biszum = new QLabel(QStringLiteral("bis zum:"), Abwesenheitsbox);
    auto *einmalVon = new QLabel(QStringLiteral("von:"), Abwesenheitsbox);
    auto *einmalBis = new QLabel(QStringLiteral("bis:"), Abwesenheitsbox);
    auto *box = new QGridLayout(Abwesenheitsbox);
    box->addWidget(wiederholendRadio, 0, 0);
    box->addWidget(WochentagBox, 0, 1);
    box->addWidget(ganztaegigCheck, 0, 2);
    box->addWidget(wochenVon, 0, 3);
    box->addWidget(WochenbeginnBox, 0, 4);
    box->addWidget(wochenBis, 0, 5);
    box->addWidget(WochenendeBox, 0, 6);
    box->addWidget(abdem, 1, 1);
    box->addWidget(AbdemEdit, 1, 2);
    box->addWidget(biszum, 1, 3);
    box->addWidget(BiszumEdit, 1, 4);
    box->addWidget(einmaligRadio, 2, 0);
    box->addWidget(einmalVon, 2, 1);
    box->addWidget(BeginnEdit, 2, 2);
    box->addWidget(BeginnzeitBox, 2, 3);
    box->addWidget(einmalBis, 2, 4);
    box->addWidget(EndeEdit, 2, 5);
    box->addWidget(EndezeitBox, 2, 6);
    box->addWidget(jeweilsganztaegigCheck, 3, 2);
    box->addWidget(new QLabel(QStringLiteral("Grund:"), Abwesenheitsbox), 4, 0);
    box->addWidget(GrundEdit, 4, 1, 1, 6);
    // Two groups of controls, of which fuellen enables at most one, by the kind of the current
    // row. The labels belong to them so that they grey out with their fields. A new control of
    // either kind has to be added here.
    m_woechentlich = {WochentagBox, ganztaegigCheck, WochenbeginnBox, WochenendeBox, wochenVon, wochenBis,
                      AbdemEdit, BiszumEdit, abdem, biszum};
    m_einmalig = {BeginnEdit, EndeEdit, BeginnzeitBox, EndezeitBox, einmalVon, einmalBis, jeweilsganztaegigCheck};

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ribbon);
    layout->addWidget(Grid, 1);
    layout->addWidget(Abwesenheitsbox);
    layout->addWidget(Statusleiste);

    // Weekday and reason are bound to their columns, which is why fuellen only enables them and
    // sets no value. The remaining inputs are filled by fuellen and written by the handlers
    // connected below.
    m_bindung->binden(WochentagBox, m_tabelle, QStringLiteral("wochentag"));
    m_bindung->binden(GrundEdit, m_tabelle, QStringLiteral("grund"));

    for (QToolButton *k : {hinzufuegenButton, loeschenButton, kalenderButton, allesloeschenButton})
        k->setEnabled(bearbeitbar());
    connect(hinzufuegenButton, &QToolButton::clicked, this, &Tguidezeitdetail::hinzufuegen);
    connect(loeschenButton, &QToolButton::clicked, this, &Tguidezeitdetail::loeschen);
    connect(kalenderButton, &QToolButton::clicked, this, &Tguidezeitdetail::kalender);
    connect(allesloeschenButton, &QToolButton::clicked, this, &Tguidezeitdetail::allesloeschen);
    connect(excelButton, &QToolButton::clicked, Grid, &TTMSDBBrixelGrid::savetoXLSWITHDialog);
    connect(druckenButton, &QToolButton::clicked, this, [this] { Grid->drucken(false); });
    connect(seitenansichtButton, &QToolButton::clicked, this, [this] { Grid->drucken(true); });
    connect(schliessenButton, &QToolButton::clicked, this, &QDialog::reject);
    // clicked comes only from the user, not from setChecked in fuellen. The date fields have no
    // such signal: dateChanged also fires on setDate, so their handlers depend on schreibbereit.
    connect(wiederholendRadio, &QRadioButton::clicked, this, [this] { artWechseln(true); });
    connect(einmaligRadio, &QRadioButton::clicked, this, [this] { artWechseln(false); });
    connect(ganztaegigCheck, &QCheckBox::clicked, this, &Tguidezeitdetail::ganztaegigSetzen);
    connect(jeweilsganztaegigCheck, &QCheckBox::clicked, this, &Tguidezeitdetail::ganztaegigSetzen);
    for (QComboBox *b : {WochenbeginnBox, WochenendeBox}) {
        connect(b, &QComboBox::activated, this, [this, b] { wochenzeitGesetzt(b, b == WochenbeginnBox); });
        connect(b->lineEdit(), &QLineEdit::editingFinished, this,
                [this, b] { wochenzeitGesetzt(b, b == WochenbeginnBox); });
    }
    spanneVerbinden(BeginnEdit, BeginnzeitBox, EndeEdit, EndezeitBox,
                    {QStringLiteral("beginn"), QStringLiteral("ende"),
                     QStringLiteral("Das Ende der Abwesenheit liegt vor ihrem Beginn.")});
    connect(AbdemEdit, &QDateEdit::dateChanged, this, [this] { fensterdatumGesetzt(AbdemEdit, true); });
    connect(BiszumEdit, &QDateEdit::dateChanged, this, [this] { fensterdatumGesetzt(BiszumEdit, false); });
    aktualisieren();
}

// Brings all unbound controls in line with the current row. With no row, `zeilen` is false, no
// column is read, and the fields are emptied and disabled.
void Tguidezeitdetail::fuellen()
{
    const bool zeilen = m_tabelle->active() && !m_tabelle->isEmpty();
    const bool woechentlich = zeilen && Feldwert(m_tabelle->value(QStringLiteral("wiederholend")), Feldart::Logisch).toBool();
    const bool ganztags = zeilen && Feldwert(m_tabelle->value(QStringLiteral("ganztaegig")), Feldart::Logisch).toBool();
    setFuellt(true);
    Abwesenheitsbox->setEnabled(zeilen);
    for (QWidget *w : QList<QWidget *>{wiederholendRadio, einmaligRadio, GrundEdit})
        w->setEnabled(zeilen && bearbeitbar());
    Nurlesensetzen(GrundEdit, !bearbeitbar());
    for (QWidget *w : std::as_const(m_woechentlich))
        w->setEnabled(zeilen && woechentlich && bearbeitbar());
    for (QWidget *w : std::as_const(m_einmalig))
        w->setEnabled(zeilen && !woechentlich && bearbeitbar());
    // Has to follow the two loops above: they enable the time boxes together with their group, and
    // this step takes them away again when the absence lasts all day.
    const bool zeiten = zeilen && !ganztags && bearbeitbar();
    for (QWidget *w : {static_cast<QWidget *>(WochenbeginnBox), static_cast<QWidget *>(WochenendeBox)})
        w->setEnabled(zeiten && woechentlich);
    for (QWidget *w : {static_cast<QWidget *>(BeginnzeitBox), static_cast<QWidget *>(EndezeitBox)})
        w->setEnabled(zeiten && !woechentlich);
    wiederholendRadio->setChecked(zeilen && woechentlich);
    einmaligRadio->setChecked(zeilen && !woechentlich);
    ganztaegigCheck->setChecked(woechentlich && ganztags);
    jeweilsganztaegigCheck->setChecked(zeilen && !woechentlich && ganztags);
    const QDate heute = Heute();
    const auto zeitpunkt = [this](const char *feld) { return ZeitpunktAusWert(m_tabelle->value(QLatin1String(feld))); };
    // The time box is filled from a QDateTime, so the stored time is set on today's date; the day
    // itself has no meaning. A missing time gives an invalid value.
    const auto uhrzeit = [&](const char *feld) {
        const QTime t = zeilen ? zeitVon(m_tabelle->value(QLatin1String(feld))) : QTime();
        return t.isValid() ? QDateTime(heute, t) : QDateTime();
    };
    Uhrzeitauswahlfuellen(WochenbeginnBox, false, woechentlich ? uhrzeit("wochentagbeginn") : QDateTime());
    Uhrzeitauswahlfuellen(WochenendeBox, false, woechentlich ? uhrzeit("wochentagende") : QDateTime());
    Uhrzeitauswahlfuellen(BeginnzeitBox, false, zeilen && !woechentlich ? zeitpunkt("beginn") : QDateTime());
    Uhrzeitauswahlfuellen(EndezeitBox, false, zeilen && !woechentlich ? zeitpunkt("ende") : QDateTime());
    datumZeigen(BeginnEdit, zeilen ? zeitpunkt("beginn").date() : QDate());
    datumZeigen(EndeEdit, zeilen ? zeitpunkt("ende").date() : QDate());
    datumZeigen(AbdemEdit, zeilen ? datumVon(m_tabelle->value(QStringLiteral("wiederholendanfang"))) : QDate());
    datumZeigen(BiszumEdit, zeilen ? datumVon(m_tabelle->value(QStringLiteral("wiederholendende"))) : QDate());
    setFuellt(false);
}

void Tguidezeitdetail::hinzufuegen()
{
    if (!bearbeitbar())
        return;
    // A one-off absence all day long on the day chosen in the date field,
    // else today; the clerk makes it weekly or longer from there.
    const QDate tag = datumAus(BeginnEdit).isValid() ? datumAus(BeginnEdit) : Heute();
    // A date field showing 03.05.2026 gives a row from 03.05.2026 00:00 to 23:45 marked as
    // all-day. A weekly row whose start was cleared shows a blank there, and the new absence then
    // falls on today.
    anhaengen(
        [&](Tabelle &t) {
            t.setValue(QStringLiteral("wiederholend"), false);
            t.setValue(QStringLiteral("ganztaegig"), true);
            t.setValue(QStringLiteral("beginn"), QDateTime(tag, QTime(0, 0)));
            t.setValue(QStringLiteral("ende"), QDateTime(tag, kTagesende));
        },
        QStringLiteral("Die Abwesenheit konnte nicht angelegt werden."));
}

void Tguidezeitdetail::loeschen()
{
    if (!bearbeitbar() || m_tabelle->isEmpty() || !Meldungen::frage(QStringLiteral("Abwesenheit wirklich löschen?")))
        return;
    try {
        m_tabelle->deleteRecord();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Abwesenheit konnte nicht gelöscht werden.\n") + fehler.text());
    }
    // Also needed after a failed deletion, so that the controls show the row that is now current.
    fuellen();
}

// Lets the user mark any number of days and enters each as an all-day absence. The insert goes
// past the dataset, so an open edit is settled before it and the rows are reread after it. If
// settling fails, the insert is skipped and the error reported.
void Tguidezeitdetail::kalender()
{
    if (!bearbeitbar())
        return;
    TKalender dialog(this);
    Meldungen::zeigeModal(dialog);
    if (dialog.abbruch || dialog.markierteTage().isEmpty())
        return;
    try {
        m_tabelle->checkBrowseMode();
        Abwesenheitstageeintragen(Guidezaehler, dialog.markierteTage());
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Abwesenheiten konnten nicht eingetragen werden.\n") + fehler.text());
    }
    if (Nachabschlussneulesen({m_tabelle}))
        fuellen();
}

void Tguidezeitdetail::allesloeschen()
{
    alleloeschenNach(&Abwesenheitenloeschen, QStringLiteral("Die Abwesenheiten konnten nicht gelöscht werden."));
}

// Changes the kind of the row and clears the columns of the other kind. Weekly starts with Monday
// 08:00 to 13:00 and loses its dates. Back to one-off, the weekday and its times go, and a missing
// start or end becomes today 00:00. The all-day flag, the reason and the window dates keep their
// values.
void Tguidezeitdetail::artWechseln(bool woechentlich)
{
    if (fuellt() || m_tabelle->isEmpty())
        return;
    // A click on the kind already set must not write, because that would replace the entered
    // weekday and times with the defaults.
    if (Feldwert(m_tabelle->value(QStringLiteral("wiederholend")), Feldart::Logisch).toBool() == woechentlich) {
        fuellen();
        return;
    }
    schreiben([woechentlich](Tabelle &t) {
        t.setValue(QStringLiteral("wiederholend"), woechentlich);
        if (woechentlich) {
            t.setValue(QStringLiteral("wochentag"), QStringLiteral("Montag"));
            t.setValue(QStringLiteral("wochentagbeginn"), QTime(8, 0));
            t.setValue(QStringLiteral("wochentagende"), QTime(13, 0));
            t.setValue(QStringLiteral("beginn"), QVariant());
            t.setValue(QStringLiteral("ende"), QVariant());
        } else {
            t.setValue(QStringLiteral("wochentag"), QVariant());
            t.setValue(QStringLiteral("wochentagbeginn"), QVariant());
            t.setValue(QStringLiteral("wochentagende"), QVariant());
            for (const QString &feld : {QStringLiteral("beginn"), QStringLiteral("ende")})
                if (!ZeitpunktAusWert(t.value(feld)).isValid())
                    t.setValue(feld, QDateTime(Heute(), QTime(0, 0)));
        }
    });
    // schreiben refills only on success; after a failure this sets the radio buttons back to what
    // the dataset holds.
    fuellen();
}

// Serves both check boxes, which show the same column for the two kinds. The times stay in the
// row, so taking the tick away brings them back into use.
void Tguidezeitdetail::ganztaegigSetzen(bool an)
{
    if (!fuellt())
        schreiben([an](Tabelle &t) { t.setValue(QStringLiteral("ganztaegig"), an); });
}

// The rule of spanneGesetzt for times without a date: an end before the start is refused, a later
// start pulls the end up. With 08:00 to 13:00, a start of 14:00 gives 14:00 to 14:00, while 09:00
// leaves the end at 13:00. A weekly absence past midnight, such as 22:00 to 02:00, is therefore
// turned down.
void Tguidezeitdetail::wochenzeitGesetzt(QComboBox *box, bool beginn)
{
    if (!schreibbereit())
        return;
    const std::optional<QDateTime> gelesen = zeitLesen(box, Heute());
    if (!gelesen || !gelesen->isValid())
        return;   // an empty box changes nothing; an invalid text was reported
    const QTime zeit = gelesen->time();
    const QTime alterBeginn = zeitVon(m_tabelle->value(QStringLiteral("wochentagbeginn")));
    const QTime altesEnde = zeitVon(m_tabelle->value(QStringLiteral("wochentagende")));
    if (zeit == (beginn ? alterBeginn : altesEnde))
        return;
    if (!beginn && alterBeginn.isValid() && zeit < alterBeginn) {
        Meldungen::info(QStringLiteral("Das Ende der Abwesenheit liegt vor ihrem Beginn."));
        fuellen();
        return;
    }
    schreiben([&](Tabelle &t) {
        t.setValue(beginn ? QStringLiteral("wochentagbeginn") : QStringLiteral("wochentagende"), zeit);
        if (beginn && altesEnde.isValid() && zeit > altesEnde)
            t.setValue(QStringLiteral("wochentagende"), zeit);
    });
}

// Unlike the dates of a span, an empty field is valid here: it opens that side of the window and
// is stored as null. If both dates are present, "bis zum" may equal "ab dem" but not precede it; a
// wrong order is refused from either side, and the other date is not adjusted.
void Tguidezeitdetail::fensterdatumGesetzt(QDateEdit *feld, bool anfang)
{
    if (!schreibbereit())
        return;
    const QDate datum = datumAus(feld);
    const QString spalte = anfang ? QStringLiteral("wiederholendanfang") : QStringLiteral("wiederholendende");
    // Two invalid dates compare equal, so an empty field over a null column also ends here.
    if (datum == datumVon(m_tabelle->value(spalte)))
        return;
    // The new date is combined with the stored one of the other side, so that the check sees the
    // window as it would be after writing.
    const QDate ab = anfang ? datum : datumVon(m_tabelle->value(QStringLiteral("wiederholendanfang")));
    const QDate bis = anfang ? datumVon(m_tabelle->value(QStringLiteral("wiederholendende"))) : datum;
    if (ab.isValid() && bis.isValid() && bis < ab) {
        Meldungen::info(QStringLiteral("Das Datum „bis zum“ liegt vor dem Datum „ab dem“."));
        fuellen();
        return;
    }
    schreiben([&](Tabelle &t) { t.setValue(spalte, datum.isValid() ? QVariant(datum) : QVariant()); });
}

// ---- TGuideanwesendzeiten -------------------------------------------------------------------------

TGuideanwesendzeiten::TGuideanwesendzeiten(int guide, QWidget *eltern)
    : Guidezeitfenster(datenbank->Guideverfuegbarkeit, QStringLiteral("Guideanwesendzeiten"), eltern)
{
    Guidezaehler = guide;
    setBearbeitbar(Guidebearbeitbar(guide));

    auto *menues = new QMenuBar(this);
    QMenu *datei = menues->addMenu(QStringLiteral("&Datei"));
    datei->addAction(QStringLiteral("&drucken"), this, [this] { Grid->drucken(false); });
    datei->addAction(QStringLiteral("d&rucken ..."), this, [this] { Grid->drucken(false, true); });
    datei->addAction(QStringLiteral("&Seitenansicht"), this, [this] { Grid->drucken(true); });
    QMenu *werkzeuge = menues->addMenu(QStringLiteral("&Tools"));
    werkzeuge->addAction(QStringLiteral("alle Einträge löschen"), this, &TGuideanwesendzeiten::alleloeschen)
        ->setEnabled(bearbeitbar());
    werkzeuge->addAction(QStringLiteral("Spaltenwahl"), this, [this] { Grid->Spaltenwahl(this); });
    werkzeuge->addAction(QStringLiteral("Liste als Exceldatei exportieren"), Grid,
                         &TTMSDBBrixelGrid::savetoXLSWITHDialog);
    // Connects signal to signal: this window has a menu bar instead of a ribbon, so the entry
    // raises the information request on the shared object itself.
    connect(menues->addAction(QStringLiteral("&Über")), &QAction::triggered, &Ribbonereignisse(),
            &Ribbonsignale::infoGewuenscht);

    const auto knopf = [this](const QString &text, const char *name, const QString &hinweis) {
        return Ribbonknopf(text, QLatin1String(name), this, hinweis);
    };
    einfuegenButton = knopf(QStringLiteral("+"), "einfuegenButton", QStringLiteral("Datensatz einfügen"));
    entfernenButton = knopf(QStringLiteral("−"), "entfernenButton", QStringLiteral("Datensatz löschen"));
    druckenButton = knopf(QStringLiteral("drucken"), "druckenButton", QStringLiteral("Liste drucken"));
    seitenansichtButton = knopf(QStringLiteral("Seitenansicht"), "seitenansichtButton", QStringLiteral("Seitenansicht"));
    schliessenButton = knopf(QStringLiteral("schließen"), "schliessenButton", QStringLiteral("Fenster schließen"));
    einfuegenButton->setEnabled(bearbeitbar());
    entfernenButton->setEnabled(bearbeitbar());
    auto *leiste = new QHBoxLayout;
    for (QToolButton *k : {einfuegenButton, entfernenButton, druckenButton, seitenansichtButton})
        leiste->addWidget(k);
    leiste->addStretch();
    leiste->addWidget(schliessenButton);

    Grid->setSpalten({{QStringLiteral("datumbegin"), QStringLiteral("Beginn")},
                      {QStringLiteral("datumende"), QStringLiteral("Ende")},
                      {QStringLiteral("grund"), QStringLiteral("Grund")}});
    // Both columns show date and time to the minute; a missing value gives an empty cell.
    for (const char *feld : {"datumbegin", "datumende"})
        Grid->modell()->setFormatierer(QLatin1String(feld), [](const QVariant &wert) {
            const QDateTime z = ZeitpunktAusWert(wert);
            return z.isValid() ? z.toString(QStringLiteral("dd.MM.yyyy hh:mm")) : QString();
        });
    Grid->setSpaltenbreite(0, 146);
    Grid->setSpaltenbreite(1, 157);
    Grid->setSpaltenbreite(2, 300);

    Verfuegbarkeitsbox = new QGroupBox(QStringLiteral("Verfügbarkeit"), this);
    Verfuegbarkeitsbox->setObjectName(QStringLiteral("Verfuegbarkeitsbox"));
    BeginnEdit = datumsfeld(QStringLiteral("BeginnEdit"), QStringLiteral("von"));
    EndeEdit = datumsfeld(QStringLiteral("EndeEdit"), QStringLiteral("bis"));
    BeginnzeitBox = zeitbox(QStringLiteral("BeginnzeitBox"));
    EndezeitBox = zeitbox(QStringLiteral("EndezeitBox"));
    GrundEdit = new QLineEdit(Verfuegbarkeitsbox);
    GrundEdit->setObjectName(QStringLiteral("GrundEdit"));
    // The rule behind this hint: no entry means available at all times, one entry limits the guide
    // to the listed ranges. Deleting the last row therefore widens the availability.
    Hinweis = new QLabel(QStringLiteral("Hinweis:\nLöschen Sie alle Einträge, sofern der Guide grundsätzlich immer "
                                        "verfügbar ist. Sofern mindestens in der Liste ein Eintrag existiert, ist der "
                                        "Guide nur dann verfügbar.\nNutzen Sie die auch die detaillierte Abwesenheits- "
                                        "planung."),
                         this);
    Hinweis->setObjectName(QStringLiteral("Hinweis"));
    Hinweis->setWordWrap(true);
    auto *box = new QGridLayout(Verfuegbarkeitsbox);
    box->addWidget(new QLabel(QStringLiteral("von:"), Verfuegbarkeitsbox), 0, 0);
    box->addWidget(BeginnEdit, 0, 1);
    box->addWidget(BeginnzeitBox, 0, 2);
    box->addWidget(new QLabel(QStringLiteral("bis:"), Verfuegbarkeitsbox), 0, 3);
    box->addWidget(EndeEdit, 0, 4);
    box->addWidget(EndezeitBox, 0, 5);
    box->addWidget(new QLabel(QStringLiteral("Grund:"), Verfuegbarkeitsbox), 1, 0);
    box->addWidget(GrundEdit, 1, 1, 1, 5);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menues);
    layout->addLayout(leiste);
    layout->addWidget(Grid, 1);
    layout->addWidget(Verfuegbarkeitsbox);
    layout->addWidget(Hinweis);
    layout->addWidget(Statusleiste);

    m_bindung->binden(GrundEdit, m_tabelle, QStringLiteral("grund"));

    connect(einfuegenButton, &QToolButton::clicked, this, &TGuideanwesendzeiten::einfuegen);
    connect(entfernenButton, &QToolButton::clicked, this, &TGuideanwesendzeiten::entfernen);
    connect(druckenButton, &QToolButton::clicked, this, [this] { Grid->drucken(false); });
    connect(seitenansichtButton, &QToolButton::clicked, this, [this] { Grid->drucken(true); });
    connect(schliessenButton, &QToolButton::clicked, this, &QDialog::reject);
    spanneVerbinden(BeginnEdit, BeginnzeitBox, EndeEdit, EndezeitBox,
                    {QStringLiteral("datumbegin"), QStringLiteral("datumende"),
                     QStringLiteral("Das Ende der Verfügbarkeit liegt vor ihrem Beginn.")});
    aktualisieren();
}

// An empty list disables the box and the remove button, while the insert button keeps the state
// from the constructor, so that a first range can be entered.
void TGuideanwesendzeiten::fuellen()
{
    const bool zeilen = m_tabelle->active() && !m_tabelle->isEmpty();
    setFuellt(true);
    Verfuegbarkeitsbox->setEnabled(zeilen);
    for (QWidget *w : QList<QWidget *>{BeginnEdit, EndeEdit, BeginnzeitBox, EndezeitBox})
        w->setEnabled(zeilen && bearbeitbar());
    Nurlesensetzen(GrundEdit, !bearbeitbar());
    entfernenButton->setEnabled(zeilen && bearbeitbar());
    const QDateTime beginn = zeilen ? ZeitpunktAusWert(m_tabelle->value(QStringLiteral("datumbegin"))) : QDateTime();
    const QDateTime ende = zeilen ? ZeitpunktAusWert(m_tabelle->value(QStringLiteral("datumende"))) : QDateTime();
    Uhrzeitauswahlfuellen(BeginnzeitBox, false, beginn);
    Uhrzeitauswahlfuellen(EndezeitBox, false, ende);
    // An invalid point in time has an invalid date, which datumZeigen turns into the blank field.
    datumZeigen(BeginnEdit, beginn.date());
    datumZeigen(EndeEdit, ende.date());
    setFuellt(false);
}

// Starts with today from 00:00 to 23:45, to be extended in the fields. If it is the guide's first
// range, the guide changes from always available to available on this day only until the range is
// widened.
void TGuideanwesendzeiten::einfuegen()
{
    anhaengen(
        [](Tabelle &t) {
            t.setValue(QStringLiteral("datumbegin"), QDateTime(Heute(), QTime(0, 0)));
            t.setValue(QStringLiteral("datumende"), QDateTime(Heute(), kTagesende));
        },
        QStringLiteral("Die Verfügbarkeit konnte nicht angelegt werden."));
}

void TGuideanwesendzeiten::entfernen()
{
    if (bearbeitbar())
        Grid->Datensatzloeschen();
    fuellen();
}

void TGuideanwesendzeiten::alleloeschen()
{
    alleloeschenNach(&Verfuegbarkeitenloeschen, QStringLiteral("Die Verfügbarkeiten konnten nicht gelöscht werden."));
}

// ---- openers --------------------------------------------------------------------------------------

void Guideabwesenheitenoeffnen(QWidget *oeffner, int guide)
{
    if (guide <= 0)
        return;
    // The dataset has to be restricted before the window is built, because the constructor already
    // reads the current row. Nothing here lifts the restriction afterwards, so the shared dataset
    // stays on this guide.
    Abwesenheitenaufguide(guide);
    Tguidezeitdetail fenster(guide, oeffner);
    const QString name = guidename(guide);
    fenster.setWindowTitle(QStringLiteral("Abwesenheit ") + name);
    fenster.Grid->setPrintTitleText(QStringLiteral("NICHT-Verfügbarkeit von ") + name);
    // The window lives on the stack; the call returns only after it has closed.
    Meldungen::zeigeModal(fenster);
}

void Guideverfuegbarkeitoeffnen(QWidget *oeffner, int guide)
{
    if (guide <= 0)
        return;
    // The same order as for the absences: first the range on the guide, sorted by start, then the
    // window that reads from it.
    aufGuide(datenbank->Guideverfuegbarkeit, guide, QStringLiteral("datumbegin"));
    TGuideanwesendzeiten fenster(guide, oeffner);
    const QString name = guidename(guide);
    fenster.setWindowTitle(QStringLiteral("Anwesenheit ") + name);
    fenster.Grid->setPrintTitleText(QStringLiteral("Verfügbarkeit von ") + name);
    Meldungen::zeigeModal(fenster);
}
