#pragma once
// What an opener hands the room planning board when a room is booked for a
// tour: the tour's group, contact, participants, payment type, times, topic,
// kind of event and origin. The values are those of a board made without a
// tour until the opener sets them.

#include <QDateTime>
#include <QString>

struct Raumplanungsvorgaben
{
    int gruppennr = -1;            // the tour's address; -1 for none
    QString gruppenname;           // shown in the board's tour line
    QString ansprechpnr;           // contact person's key as text
    QString teilnehmer;            // participants as text
    QString zahlungsart;
    QDateTime von, bis;
    qint64 laenge = 0;             // seconds from von to bis
    QString thema;
    QString artderveranstaltung;
    int herkunft = -1;             // origin for the new booking; -1: the user's origin
};
