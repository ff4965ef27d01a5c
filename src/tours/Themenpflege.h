#pragma once
// Keeping topics and subtopics: creating them, the origins a topic belongs
// to, and the one way to delete a topic or subtopic. A topic or subtopic that
// tours are booked on is never deleted (the tours would lose it and vanish
// from the planning board): the user is told to hide it instead.

#include <QList>
#include <QString>

enum class Themenebene { Thema, Unterthema };

// The number of tours booked on the topic (themennr) or subtopic (subthema).
int Themaverwendungen(Themenebene ebene, int zaehler);

// Deletes the topic with its subtopics, its origin rows and its guide rows,
// or the subtopic, in one transaction. Refused with a message while tours use
// it; with `nachfragen` the user is asked first ("Nein" deletes nothing).
// True when it was deleted. The data module's topic tables are read again.
bool Themaloeschen(Themenebene ebene, int zaehler, bool nachfragen = true);

// A new topic, visible, whose price is multiplied by the participants; all
// other columns empty. Its key.
int Themaanlegen();
// A new visible subtopic of the topic. Its key.
int Unterthemaanlegen(int thema);
// Subtopics without a hidden mark get 0 (visible).
void Unterthemenausblendungergaenzen();

// The origins of a topic (keys of herkunft).
QList<int> Themenherkuenfte(int thema);
// Assigns the origin to the topic (one row, however often it is ticked) or
// removes the assignment.
void Themenherkunftsetzen(int thema, int herkunft, bool zugeordnet);

// An entry of a choice list: a row's key and its text.
struct Wahleintrag
{
    int zaehler = 0;
    QString text;
};
// The origins with a name, in order of the name.
QList<Wahleintrag> Herkunftsauswahl();
// The offers and the meeting points, in order of their text.
QList<Wahleintrag> Angebotsauswahl();
QList<Wahleintrag> Treffpunktauswahl();
// The topic areas in use, in order.
QStringList Themenbereiche();
