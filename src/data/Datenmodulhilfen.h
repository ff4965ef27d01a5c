#pragma once
// Small lookups and steps on the data module's tables: saving a record,
// user and origin names, the origin test of the lists, finding a value, the
// price of a tour and the total of a booking, the external files of a topic.

#include <QStringList>
#include <QVariant>

#include <functional>

class Datenmenge;
class QSqlQuery;
class Tabelle;

// Statements over many records bind their keys in blocks of this many.
inline constexpr int kSchluesselblock = 500;
// "?, ?, ?" for a block of keys, and the keys as bound values.
QString Schluesselmarken(qsizetype anzahl);
QVariantList Schluesselwerte(const QList<int> &schluessel);
// Runs the statement on the data module's connection once per block of keys,
// its "%1" standing for the block's bound keys; `zeile`, when given, gets
// every row read.
void Schluesselbloecke(const QList<int> &schluessel, const QString &sql,
                       const std::function<void(const QSqlQuery &)> &zeile = {});

// Writes a pending edit or insert of an open dataset (with a current row it is
// put into edit state and posted). A failure is shown to the user and the
// dataset keeps its state, so nothing typed is lost; false then.
bool Datensatzspeichern(Datenmenge *menge);

// Moves the table to the row with that key as it is stored now, read again
// even when the table stands on it already; false when the row is gone.
bool Datensatzfrischfinden(Tabelle &tabelle, int zaehler);

// `name` of the user with that key; empty when there is none.
QString Nutzernamelesen(int nutzernr);
// Key of the logged-in user's origin (settings field BenutzerHerkunft), or 0.
int Nutzerherkunftlesen();
// Key of the first origin with that name (only a to z may differ in case), or 0.
int Herkunftsnummerlesen(const QString &herkunft);
// Name of the origin with that key, or empty.
QString Herkunftsnamelesen(int herkunftsnr);

// Whether a record matches the chosen origins: true when one of the
// herkunftzuordnung rows whose column (guide, thema, raum, ...) holds the
// key names an origin of the list, and also when there is no such row at all
// (a record without origins matches every choice). An unknown column throws
// Datenbankfehler.
bool Herkunftpassend(int schluessel, const QString &spalte, const QStringList &herkuenfte);
// The same test on origins read already: `zugeordnet` are the record's origin keys.
bool Herkunftpassend(const QStringList &zugeordnet, const QStringList &herkuenfte);

// Removes any range, goes to the first row and locates the value in the
// column without regard to case, with the views not following meanwhile.
// True when found; the table stays on that row.
bool Wertsuchen(Tabelle *tabelle, const QString &spalte, const QVariant &wert);

// The price of one tour: the unit price, times the paying participants (or
// all participants when none are given as paying) when the topic multiplies;
// with `mindestpreisberuecksichtigen` raised to the topic's minimum price
// (up to its number of persons, when it names one). 0 for an unknown topic.
// Moves Themen (order "Zaehler").
double Fuehrungspreisermitteln(int themennr, int teilnehmer, int zahlende, double einzelpreis,
                               bool mindestpreisberuecksichtigen);
// A topic's price rule as read from its row (Feldwert kinds), and the same
// price computed from it without any cursor: what Fuehrungspreisermitteln
// computes once it has found the topic.
struct Themenpreisregel
{
    bool preismitteilnehmerzahlmul = false;
    QVariant mindestpreis;          // null: none
    QVariant preisminbispersonen;   // null: any number
};
double Fuehrungspreisrechnen(const Themenpreisregel &regel, int teilnehmer, int zahlende, double einzelpreis,
                             bool mindestpreisberuecksichtigen);
// The price of the tour with its minimum price, plus at the installation
// Tessenau the prices without minimum price of the other tours of the same
// booking number. Orders Fuehrungen2 by "buchungsnr;von".
double Gesamtpreisermitteln(int fuehrung, int themennr, int teilnehmer, double einzelpreis, int zahlende,
                            const QString &buchungsnr);

// The existing files of table externedateien for the topic and category:
// files for everything, files of the topic (in the category, when one is
// given) and files of the category without topic.
QStringList Themendateienlisten(int thema, const QString &kategorie);
