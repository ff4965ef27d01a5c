#pragma once
// The rules of the guide master data, apart from its window: who may edit a
// guide, the links of a guide to topics, offers, origins and languages, a new
// guide with its defaults, deleting a guide with its rows, the fee as typed,
// the guide × topic matrix and the guides as contacts.

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// The detail check lists of a guide and their link tables.
enum class Guideverknuepfung {
    Themen,     // guidethemen (guidenr, themennr)
    Angebote,   // guideangebote (guide, angebot)
    Herkunft,   // herkunftzuordnung (guide, herkunft)
    Sprachen,   // guidehostsprachen (guide, sprache)
};

// Whether the logged-in user may edit the guide's record: with the tours
// write right, and a guide account its own record; the placeholder guide only
// for a superuser or with the settings write right.
bool Guidebearbeitbar(int guide);
// Posts a pending edit of the guide datenbank->Guides stands on as a guide's
// record is saved: the edit is dropped when the user may not edit that guide,
// otherwise stamped with the time of the change. False only when the post
// failed (the user was told; the edit stays).
bool Guidespeichern();
// Writes the fields (column, value; an empty text as empty) into the guide's
// record as Guidespeichern saves it; unchanged values write nothing. True
// when the record now holds the values; false when refused, gone or failed.
bool Guidefelderschreiben(int guide, const QList<QPair<QString, QVariant>> &werte);

// The keys the guide is linked to in the table of `art`.
QSet<int> Guideverknuepfungenlesen(Guideverknuepfung art, int guide);
// Links the guide to the value (`an`) or removes the link; a linked value
// keeps one row, an unlinked one none. Other rows stay untouched; a key not
// above 0 changes nothing.
void Guideverknuepfungsetzen(Guideverknuepfung art, int guide, int wert, bool an);

// A new guide in one transaction: the row with its defaults ("Frau", every
// weekday, colour 12615680, German as legacy flag), the language "deutsch"
// when it exists and the user's origin when the user has one. Its key.
int Guideanlegen();

// Why the guide cannot be deleted (the placeholder, tours naming it, a user
// account of it); empty when it can.
QString Guideloeschsperre(int guide);
// Deletes the guide after the refusals and the two questions; true when deleted.
// A failure is shown ("Der Guide konnte nicht gelöscht werden." and why).
bool Guideloeschen(int guide);
// Deletes the guide's row and its rows in the link, absence, availability,
// interest and request tables. Runs only inside an open transaction.
void Guideentfernen(int guide);

// The fee as typed ("24,50", "24.50"); nothing for a text that is no amount.
std::optional<double> Stundensatzlesen(const QString &text);

// The guide × topic matrix of the listed guides.
struct Guidethemenmatrix
{
    QStringList kopf;                 // "Guidenr.", "Guide", the topics' headings, "Sprachen"
    QVector<int> themen;              // the key of each topic column
    QVector<QStringList> zeilen;      // one per guide, in the order given
    int aktuellezeile = -1;           // the row of the current guide, -1 when not listed
};
// Builds the matrix: topics in the order of `thema` that pass the origin test
// for `herkuenfte` (origin keys; empty passes all), headed by their planning
// title (their topic when it is empty); a cell holds "X" for the guide's link
// to that topic by key, else "--". A fixed number of statements, none per
// guide or topic.
Guidethemenmatrix Guidethemenmatrixbilden(const QVector<int> &guides, const QStringList &herkuenfte,
                                         int aktuellerguide);

// Writes the guides (the placeholder skipped) as contacts into the folder
// "Guides", read in one statement. The number written; on a failure it stops
// and `fehler` says why.
int Guidesalskontakteschreiben(const QVector<int> &guides, QString *fehler);

// The guide list's sort as a saved view keeps it: "ort" or "ort desc".
QString Guidelistensortierung(const QString &sortierung, bool aufsteigend);
// Takes a saved sort back when it names a column of the guides; false (and
// nothing changed) otherwise.
bool Guidelistensortierunglesen(const QString &text, QString &sortierung, bool &aufsteigend);
