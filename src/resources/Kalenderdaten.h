#pragma once
// Reading the calendar's layers for a period: each layer once per redisplay,
// in a fixed number of statements whatever the number of rows, guides and
// topics, into the records that the layout, the balloons, the print and the
// commands share.

#include "resources/Kalenderregeln.h"

#include <QDate>
#include <QList>
#include <QString>

class Abfrage;
class TDatenbank;
class Verbindung;

// The filters of the tour layer.
struct Kalenderfilter
{
    int themennr = 0;              // 0: every topic
    bool nurMeine = false;         // only the tours of the user's guide record
    bool nurUnbestaetigt = false;
    bool stornosanzeigen = false;  // also cancelled and called-off tours
    QString herkunftsql;           // conditions of the check lists
    QString angebotesql;
};

// The tours of the days from `erster` to `letzter` through the tour list's
// builder into `ziel` (the shared list stays as it is), in order of their
// start and key, with their split places, the user's interest and their
// prices; only the fields shown are read.
QList<Kalenderfuehrung> Kalenderfuehrungenlesen(TDatenbank &modul, Abfrage &ziel, const QDate &erster,
                                                const QDate &letzter, const Kalenderfilter &filter);
// The room bookings touching the days, in order of their start and key, into
// `ziel`; only the fields shown are read.
QList<Kalenderraumbelegung> Kalenderraumbelegungenlesen(TDatenbank &modul, Abfrage &ziel, const QDate &erster,
                                                        const QDate &letzter, const QString &herkunftsql);
// The activities overlapping the days, in order of their start.
QList<Kalenderaktivitaet> Kalenderaktivitaetenlesen(Verbindung &v, const QDate &erster, const QDate &letzter);
