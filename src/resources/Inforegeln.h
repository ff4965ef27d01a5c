#pragma once
// The notes of the info board: which notes a user sees in a period (one
// statement, newest first), the users as senders and recipients, a new note
// with its defaults.

#include <QDate>
#include <QList>
#include <QString>

class Abfrage;
class Tabelle;
class Verbindung;

struct Infofilter
{
    QDate von;
    QDate bis;              // counted whole: notes written until its midnight
    int absender = 0;       // nutzer.zaehler of the sender; 0 for every sender
    QString empfaenger;     // the user's full name: notes for them, "Jeder" or nobody in particular
};

// Sets the list to the notes of the filter, newest first, and opens it.
void Infoslisteoeffnen(Abfrage &liste, const Infofilter &filter);

struct Infonutzer
{
    int zaehler = 0;
    QString name;
};
// Every user with a name, in name order.
QList<Infonutzer> Infonutzerlesen(Verbindung &verbindung);

// Appends a note of the logged-in user for "Jeder", not important, written
// now, posts it and returns its key.
int Infoanlegen(Tabelle &infos);
