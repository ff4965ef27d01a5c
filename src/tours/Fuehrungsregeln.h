#pragma once
// The rules of the booking window over the data module's datasets, without
// any widget: the price and the end from the topic, the payment type rule,
// the questions before closing, the save step with its derived columns, the
// guide request columns, the propagation to the other parts of a split tour
// and the release of a reservation. They work on the current row of
// datenbank->Fuehrungen (the tour) and datenbank->Gruppen (its address).

#include <QDateTime>
#include <QString>
#include <functional>

class TTablehistory;

// ---- Price and end ---------------------------------------------------------------

// The start plus a length in decimal hours, taken as whole hours and minutes.
QDateTime Endenachlaenge(const QDateTime &von, double stunden);

// Takes the unit price of the tour's subtopic (when `subthema` is neither
// empty nor 0) or of its topic into `preis`: the reduced price when
// `ermaessigt`, else the normal one. Nothing without a topic or when
// `preisspeichern` is false. The row stays in edit mode, not posted. True
// when the price was set.
bool Fuehrungspreisberechnen(bool ermaessigt, bool preisspeichern);
// Sets `bis` to `von` plus the length of the subtopic (when set) or of the
// topic, and posts; nothing when that length is not above 0. True when set.
bool Fuehrungsthemenlaengesetzen();
// After the start moved from `altervon`, the end goes onto the start's day,
// keeping its time; while it `folgt` the start (a new tour whose end the user
// has not set) it keeps its distance to the start instead, none when it lay
// before the start or was empty. Posts; true when `bis` changed.
bool Fuehrungsendenachziehen(const QDateTime &altervon, bool folgt);
// Whether the payment type makes the tour free: it contains "kostenlos",
// letters a to z compared without regard to case.
bool Zahlungsartkostenlos(const QString &zahlungsart);
// For a free payment type sets `preis` to 0 and posts; true then.
bool Zahlungsartanwenden();
// While the paying participants are empty, or still hold `eingesetzt` (the
// number this routine put there before, 0 for none), they follow the
// participants (not posted); a number typed by the user stays. Returns the
// number the paying participants now hold from here, 0 when they are the user's.
int Zahlendeteilnehmerergaenzen(int eingesetzt = 0);
// "ges. Preis: 60,00 €": the total of the tour with its minimum price.
QString Gesamtpreistext();

// ---- Closing ---------------------------------------------------------------------

// What the questions before closing look at.
struct Schliessangaben
{
    bool neu = false;
    bool einfachemaske = false;            // the reduced booking form
    bool ohneTeilnehmerundGruppe = false;  // teilnehmerzahl and gruppennr empty
    bool ohneRaum = false;                 // raumbelegungszaehler empty
    bool ohneGuide = false;                // no main guide
    bool geaendert = true;                 // something was changed in the window: a tour only viewed is not asked about its room
    // Asked only when that question is reached: whether a mandatory field is empty.
    std::function<bool()> pflichtfelderfehlen;
};

struct Schliessergebnis
{
    bool abbruch = false;          // at least one question was asked
    bool offenlassen = false;      // an answer No keeps the window open
    bool nachbereitungauslassen = false;  // No to the mandatory-field question ends the close step at once
};

// Reads the closing conditions of the current tour.
Schliessangaben Schliessangabenlesen(bool neu, bool einfachemaske);
// Asks the questions before closing ("… Eingabe abbrechen?", for a new tour
// with "Das Angebot wird gelöscht!"), each in its order whatever the answer
// to an earlier one. Yes clears `Datengeaendert` and, for a new tour (and
// always at the no-data question), sets `leeresangebotloeschen`.
Schliessergebnis Schliessfragenstellen(const Schliessangaben &angaben, bool &Datengeaendert,
                                       bool &leeresangebotloeschen);

// ---- Saving ----------------------------------------------------------------------

// The state of the booking window that the save step reads and writes.
struct Fuehrungsspeicherung
{
    bool Datengeaendert = false;
    bool GruppenDatengeaendert = false;
    bool themageaendert = false;
    bool guidegeaendert = false;
    QDateTime startdate;                 // `von` when the window opened
    bool neu = false;                    // the tour was made for this opening
    QString startbuchungsnr;             // its booking number when the window opened
    // The times of the arrival, start and end boxes; invalid ones are not stored.
    QDateTime ankunft, von, bis;
    const TTablehistory *HIS = nullptr;  // snapshots of the tour and of its address
    const TTablehistory *His2 = nullptr;
};

// The guide request columns of a tour, from its rows of guideanfragenabsagen.
struct Guideanfragespalten
{
    bool anfragen = false;      // at least one request row
    QDateTime letzteanfrage;    // the latest request date
    QString absagen;            // "A.B.:05.03.,C.D.:07.03."
    QString rechnungen;         // the same for the guides' invoices
};
Guideanfragespalten Guideanfragespaltenbilden(int fuehrung);

// Whether a tour other than `fuehrung` holds the booking number (one statement).
bool Buchungsnummervergeben(const QString &buchungsnr, int fuehrung);

// Saves the tour and its address, unless it is new or its booking number was
// changed in the window and another tour holds that number (tours made from
// another, as parts, copies or a series, share its number on purpose; old
// data holds duplicates): the user is told and nothing is written. It posts the address (stamped when changed
// here), posts the tour with the payment rule, stores the times (the end on
// the start's day), the guide request and derived columns, propagates to the
// other parts of a split tour, releases the reservation when data changed,
// stamps the last change when data changed or the start moved, and writes
// the change history. Database errors are shown to the user; false then.
bool Fuehrungspeichern(Fuehrungsspeicherung &zustand);

// Propagates the tour's data (and with `zeitgeaendert` its start, each part
// ending after its own topic's length) to the other parts of its split tour,
// after asking "Ja", "Nein" or "Ja, alle" unless Yes to all was given in this
// opening. True when other parts were written.
bool DateninsplittFuehrungeneintragen(bool zeitgeaendert);
