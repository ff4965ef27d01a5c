#pragma once
// The room planning board without its window: the room columns, the item of
// a booking (slots, text, colour), a new booking at selected slots, and
// writing a dragged or stretched item back with the booking's real times.

#include "controls/Planer.h"
#include "controls/Planungsraster.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// What a board opened for a tour brings for its new bookings (the tour
// booking window's values); the defaults are those of a board opened
// without a tour.
struct Raumplanungsvorgaben
{
    int gruppennr = -1;
    QString gruppenname;
    int herkunft = -1;            // -1: the user's origin
    QString ansprechpnr;
    QString teilnehmer;
    QString zahlungsart;
    QDateTime von;
    QDateTime bis;
    qint64 laenge = 0;            // seconds
    QString thema;
    QString artderveranstaltung;
    // The board counts as opened for a tour.
    bool fuertour() const { return gruppennr > 0 || von.isValid(); }
};

struct Raumspalte
{
    int zaehler = 0;
    QString titel;     // number, name and floor on separate lines
    QColor farbe;      // the room's colour; the info background when it has none
};

// The info background of items whose room has no colour.
QColor Rauminfofarbe();
// A room colour as stored (Windows BGR): below 1 the info background.
QColor Raumfarbe(const QVariant &farbe);

// The rooms that pass the origin test (no origin rows, or one of `herkuenfte`;
// every room when it is empty), ordered by their number as text. Two statements.
QList<Raumspalte> Raumspaltenlesen(const QStringList &herkuenfte);

// The text lines of a booking's item (HTML): the date line, the group and
// contact, topic, kind of event, caterer, contact on site and "#"
// participants. `gruppenname` is the organiser's name (its organisation when
// the name is empty); an empty one drops the group line.
QString Raumbelegungstext(const QVariantMap &belegung, const QString &gruppenname);
// The slots of a booking on the board: from the start's time of day to the
// end's, or one hour long when the end's time of day is not later.
Slotspanne Raumbelegungsslots(const QDateTime &von, const QDateTime &bis, int ersteStunde);
// The item of a booking (a row of the room booking query: zaehler, raumnr,
// von, bis, the text columns, name, organisation); false when its room has no
// column.
bool Raumbelegungseintrag(const QVariantMap &belegung, const QList<Raumspalte> &spalten, int ersteStunde,
                          Planereintrag &eintrag);

// A new booking at `tag` from absolute slot `von` up to (not including) `bis`
// for the room, with the tour's values when the board was opened for one.
// Its key; 0 when it could not be stored (the user is told).
int Raumbelegunganlegen(const QDate &tag, int vonAbsolut, int bisAbsolut, int raum,
                        const Raumplanungsvorgaben &vorgaben);
// The start and end of that new booking.
Terminspanne Neueraumbelegungszeiten(const QDate &tag, int vonAbsolut, int bisAbsolut,
                                     const Raumplanungsvorgaben &vorgaben);

// A dragged item: the booking moves by `viertelstunden` (its real start and
// end, not the drawn ones) and, when `raum` is above 0, to that room. A
// stretched item: each edge by its delta. False when the booking is gone;
// a failure is shown.
bool Raumbelegungverschieben(int zaehler, int viertelstunden, int raum);
bool Raumbelegungdehnen(int zaehler, int anfangsdelta, int endedelta);
// "&verschieben": to the new start, keeping the duration.
bool Raumbelegungumbuchen(int zaehler, const QDateTime &neuerBeginn);
