#pragma once
// Editing one room booking without its window: saving what the window shows
// under the time rules, the contact text, the equipment ticks, and opening
// the window for every opener. The window "Raumbelegung bearbeiten" is thin
// over these.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

class QWidget;

// What the window holds when it saves: the columns of the booking it edits
// (names of raumbelegungen) and the date pickers and time boxes of the
// start and end.
struct Raumbelegungseingabe
{
    QVariantMap werte;
    QDate beginndatum;
    QDate endedatum;
    QString beginnzeit;   // "hh:mm"; empty: midnight
    QString endezeit;
    QString raumname;     // how the user knows the booked room, for the message when it was deleted
};

enum class Raumbelegungsspeicherung {
    Gespeichert,
    Zeitungueltig,   // a time box holds no time; the user was told, nothing written
    Nichtvorhanden,  // the booking was deleted meanwhile; nothing written
    Fehler           // the database refused; the user was told, nothing written
};

// Saves the booking: the values, `letzteaenderung` now, start and end from
// the dates and time boxes (an end before the start: Raumbelegungsende), and
// the contact text (Raumbelegungskontakttext, at most 150 characters).
// Leaves datenbank->Raumbelegungen on the booking.
Raumbelegungsspeicherung Raumbelegungspeichern(int zaehler, const Raumbelegungseingabe &eingabe);

// The contact text of a booking: for an institution its contact's "Name,
// Vorname" (empty without a contact), for a person the person's own, empty
// without an organiser or when the organiser is gone.
QString Raumbelegungskontakttext(int gruppennr, int ansprechpartnernr);

// The equipment list: every item of `geraete` in the order of its name (key
// and name) and whether the booking needs it.
struct Raumgeraet
{
    int zaehler = 0;
    QString name;
    bool benoetigt = false;
};
QList<Raumgeraet> Raumgeraetelesen(int belegung);
// Records that the booking needs the item (one `raumgeraete` row) or not
// (its rows deleted); writes nothing when that is so already.
void Raumgeraetsetzen(int belegung, int geraet, bool benoetigt);

// The title of a booking's details sheet: "Raumbelegung (Nr.: 000042)".
QString Raumbelegungsdrucktitel(int zaehler);

// Positions datenbank->Raumbelegungen on the booking and shows the window
// "Raumbelegung bearbeiten" on it (the opener hidden). When the user asked
// to delete the booking on closing, it is deleted with its rows and the
// result is -1; otherwise the booking's key (also -1 when it does not exist).
int Raumbelegungsfensteroeffnen(int zaehler, QWidget *oeffner);
