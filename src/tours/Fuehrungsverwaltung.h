#pragma once
// Creating, opening and deleting a tour. Every window that makes a new tour
// (tour list, planning board, calendar) creates it with Fuehrunganlegen, and
// every window that shows a tour in the booking window "Führung bearbeiten"
// opens it with Fuehrungsfensteroeffnen. Fuehrungloeschen is the one routine
// that deletes a tour.

#include <QDateTime>
#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QVariant>

class QWidget;

// What the creator of a new tour chooses; everything else is the default of
// every new tour.
struct Fuehrungsvorgaben
{
    // Start; invalid: today at the current hour and 30 minutes (the tour list).
    QDateTime von;
    // End; invalid leaves it empty. A topic with a length above 0 sets it to
    // the start plus that length.
    QDateTime bis;
    int themennr = 0;      // 0: no topic
    QString treffpunkt;    // meeting point text; empty leaves it empty
};

// Appends a tour to datenbank->Fuehrungen with the defaults of a new tour
// (flags false, creator and time stamps, default payment type, first
// department, language "deutsch", the user's origin, the reservation deadline
// when configured, the next booking number when automatic numbers are on, the
// placeholder guide when the setting names one) and the creator's values,
// posts it, writes "Datensatz angelegt" to the change history and leaves
// Fuehrungen (ordered by key) on the new row. Returns its key; 0 when it could
// not be stored (the user is told, and a number taken is given back).
// `buchungsnr` receives the booking number taken for it (empty when none).
int Fuehrunganlegen(const Fuehrungsvorgaben &vorgaben, QString *buchungsnr = nullptr);

// Deletes the tour in one transaction: its linked room booking (when
// raumbelegungszaehler is above 0) as Raumbelegungentfernen deletes one, the
// tour's further guides, requests and declines, interests,
// room links and origin links, the tour itself, and writes "Datensatz
// gelöscht" to the change history. Other room bookings and web requests stay.
// A failure undoes everything and shows "Das Angebot konnte nicht gelöscht
// werden." with the reason. False when nothing was deleted (also for a tour
// that no longer exists, without a message). Does not ask.
bool Fuehrungloeschen(int fuehrung);
// What Fuehrungloeschen deletes (room booking, dependants, the tour, its
// history row), inside the caller's transaction (else, and on a failure, it
// throws Datenbankfehler). False when the tour is gone.
bool Fuehrungentfernen(int fuehrung);
// The same for many tours, a block of keys at a time (tours gone are passed
// over). The keys of the tours deleted.
QList<int> Fuehrungenentfernen(const QList<int> &fuehrungen);

// Moves datenbank->Fuehrungen (its whole table, ordered by key) onto the
// tour; false when the tour is gone.
bool Fuehrungaufsuchen(int fuehrung);

// The typed values of a tour row, as read when its window opened.
using Fuehrungsstand = QHash<QString, QVariant>;
// The values of the current row of datenbank->Fuehrungen.
Fuehrungsstand Fuehrungsstandlesen();
// Records, while it lives, the columns that posts of datenbank->Fuehrungen
// write to one tour, with their values as read back: what a window changed.
class Fuehrungsaenderungen
{
public:
    explicit Fuehrungsaenderungen(int fuehrung);
    ~Fuehrungsaenderungen();
    Fuehrungsaenderungen(const Fuehrungsaenderungen &) = delete;
    Fuehrungsaenderungen &operator=(const Fuehrungsaenderungen &) = delete;
    const Fuehrungsstand &geschrieben() const { return m_geschrieben; }

private:
    Fuehrungsstand m_geschrieben;
    QMetaObject::Connection m_verbindung;
};

// Writes back the values of `stand` into the columns a window changed
// (`geschrieben`: the values it wrote) and recomputes the tour's derived
// columns; everything else, written by other workstations meanwhile, stays.
// A column that another workstation wrote after the window is left as it is,
// and the user is told; a tour deleted meanwhile is not re-created. False when
// the tour is gone or not everything could be written back (the user is told).
bool Fuehrungsstandwiederherstellen(int fuehrung, const Fuehrungsstand &stand, const Fuehrungsstand &geschrieben);

// The result of one opening of the booking window.
struct Fuehrungsfensterergebnis
{
    int zaehler = 0;                     // the tour shown; 0 when none could be found or created
    bool neu = false;                    // the tour was created for this opening
    bool geoeffnet = false;              // the window was shown
    bool abbruch = false;                // the input was cancelled; the save step did not run
    bool Datengeaendert = false;         // the window changed the tour's data
    bool leeresangebotloeschen = false;  // the user agreed to drop the tour as empty
    bool geloescht = false;              // the cancelled new tour was deleted
};

// Opens the booking window on the tour with that key: clears the split
// answer "Ja, alle", positions the datasets, shows the window modally (the
// opener hidden meanwhile) and reads its result. A cancelled input of an
// existing tour writes back, in the fields the window changed, the values the
// tour had when the window opened (Fuehrungsstandwiederherstellen). An
// existing tour flagged as empty (abbruch and leeresangebotloeschen) is left
// to the caller, which asks before it deletes one.
Fuehrungsfensterergebnis Fuehrungsfensteroeffnen(int fuehrung, QWidget *oeffner = nullptr);
// Creates a new tour (Fuehrunganlegen; refused without the tours write right)
// and opens it. When its input is cancelled, the tour and its linked room
// booking are deleted and its booking number is given back, if no other
// number was taken since.
Fuehrungsfensterergebnis Fuehrungsfensteroeffnen(const Fuehrungsvorgaben &neu, QWidget *oeffner = nullptr);
