#pragma once
// The activities of the office (meetings, internal events) on the activities
// board: reading those of a period in one statement, their items on the day
// and week views (one piece per day an activity covers), a new activity from
// a selection, a drag or a stretch written back, the texts of the edit window.

#include "controls/Planer.h"
#include "controls/Planungsraster.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Tabelle;
class Verbindung;

struct Aktivitaet
{
    int zaehler = 0;
    QDateTime beginn;
    QDateTime ende;
    QString name;
    QString standort;
    QString bemerkungen;
};

// The activities that overlap the days von to bis (both whole): begin before
// the end of bis, end after the start of von. One statement, in begin order.
QList<Aktivitaet> Aktivitaetenlesen(Verbindung &verbindung, const QDate &von, const QDate &bis);
// The activity of that key as stored; nothing when it is gone.
std::optional<Aktivitaet> Aktivitaetlesen(Verbindung &verbindung, int zaehler);

// The days the board shows for a date: the date itself (day view) or Monday
// to Sunday of its week.
struct Aktivitaetszeitraum
{
    QDate von;
    QDate bis;
};
Aktivitaetszeitraum Aktivitaetszeitraumvon(Planeransicht ansicht, const QDate &datum);

// One piece of an activity on one day of the board: from its start (or
// midnight) to its end (or midnight of the next day). An end at midnight
// makes no piece on the day it reaches.
struct Aktivitaetsstueck
{
    int zaehler = 0;
    QDateTime von;
    QDateTime bis;
};
// The pieces of the activity on the days of the view at the date.
QList<Aktivitaetsstueck> Aktivitaetsstuecke(const Aktivitaet &aktivitaet, Planeransicht ansicht, const QDate &datum);
// The activity's key of an item key ("17" or "17/2"); 0 for anything else.
int Aktivitaetsschluessel(const QString &eintragsschluessel);

// The items of the activity on the board: key "17" for an activity of one
// piece, "17/1", "17/2", ... (by day from its start) for more, then captioned
// with the whole span "dd.MM. hh:mm – dd.MM. hh:mm"; slots relative to the
// first hour, a piece reaching midnight ends at slot 4 × (24 − first hour).
// Fixed when the user may not write.
QList<Planereintrag> Aktivitaetseintraege(const Aktivitaet &aktivitaet, Planeransicht ansicht, const QDate &datum,
                                          int ersteStunde, bool fest);
// The piece an item key stands for, among the pieces of its activity.
std::optional<Aktivitaetsstueck> Aktivitaetsstueckvon(const Aktivitaet &aktivitaet, const QString &eintragsschluessel,
                                                      Planeransicht ansicht, const QDate &datum);

// The span of a stretched piece: an edge moves only when it is the
// activity's own start or end (each on its own day); nothing when neither does.
std::optional<Terminspanne> Aktivitaetgedehnt(const Terminspanne &aktivitaet, const Aktivitaetsstueck &stueck,
                                              int anfangsdelta, int endedelta);

// "Beginn: Mo, 05.02.2024, 10:00" and "Ende: 11:30" of the edit window.
QString Aktivitaetbeginntext(const QDateTime &beginn);
QString Aktivitaetendetext(const QDateTime &ende);

// Appends an activity with the span, the user as creator and now as created
// and changed, posts it and returns its key.
int Aktivitaetanlegen(Tabelle &aktivitaeten, const Terminspanne &spanne);
// Positions the table on the activity and writes the span the rule makes of
// its stored one (nothing when the rule makes none); false when the activity
// is gone. A refused post throws and leaves nothing pending.
bool Aktivitaetzeitensetzen(Tabelle &aktivitaeten, int zaehler,
                            const std::function<std::optional<Terminspanne>(const Terminspanne &)> &regel);
// Deletes the activity; false when it was gone already.
bool Aktivitaetentfernen(Tabelle &aktivitaeten, int zaehler);
