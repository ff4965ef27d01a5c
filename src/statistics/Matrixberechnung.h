#pragma once
// The statistics matrix without its window: records grouped in SQL by the
// raw values of two dimensions, each group labelled and added into the cell
// whose headers equal its labels, the sums and the empty rows and columns.
// The charts take the same groups.

#include "data/Datenmenge.h"
#include "statistics/Statistikdimensionen.h"

#include <QDateTime>
#include <QHash>

#include <optional>

class Verbindung;

// The value a cell shows.
enum class Datenfeld { Anzahl, Teilnehmer, Preis };

// One group of records: the raw values of both dimensions, the number of
// records and the sums of their participants (visitors) and prices.
struct Matrixgruppe
{
    QVariant x, y;
    qint64 anzahl = 0;
    double teilnehmer = 0;
    double preis = 0;
};

// The records of a list statement (its bound values included) grouped by the
// two rules in one statement. Tours count with their price from the topic
// (minimum price applied); with `splitgruppen` a split group counts as one
// tour on its first part with the participants and prices of all parts (the
// other parts count 0). Room bookings count only when no tour refers to them.
// Throws Datenbankfehler.
QVector<Matrixgruppe> Matrixgruppenlesen(Verbindung &v, Satzart satzart, const Listenabfrage &quelle,
                                         const Gruppenregel &x, const Gruppenregel &y, bool splitgruppen);
// The statement Matrixgruppenlesen runs (with the source's bound values).
QString Matrixgruppenanweisung(Satzart satzart, const QString &quelle, const Gruppenregel &x, const Gruppenregel &y,
                               bool splitgruppen);

struct Matrixeinstellungen
{
    QString xdimension = QStringLiteral("Jahre");
    QString ydimension = QStringLiteral("Monate");
    QString vonjahr = QStringLiteral("2010");
    int bisjahr = 0;                  // the current year
    bool zeilensummen = true;         // column "Summe"
    bool spaltensummen = true;        // row "Summe"
    bool leerezeilenausblenden = false;
    bool leerespaltenausblenden = false;
    Datenfeld datenfeld = Datenfeld::Teilnehmer;
    bool nurstatistikeingaben = false;   // option 1
    bool raumbuchungen = false;          // option 2
    bool keineangabe = false;            // option 3
    bool splitgruppen = false;           // option 4
    QString einrichtung;
};

// The list statements the records come from; a missing one adds nothing.
struct Matrixquellen
{
    std::optional<Listenabfrage> fuehrungen, raumbelegungen, statistikeingaben;
};
// The sources of the data module for the period and origin keys (empty: all):
// the tour list as it last ran (neither moved nor run again), or with
// `nurstatistikeingaben` the visitor counts alone; with `raumbuchungen` the
// room bookings. An invalid date leaves the period open on that side.
Matrixquellen Matrixquellenlesen(const QDateTime &von, const QDateTime &bis, const QStringList &herkunft,
                                 bool nurstatistikeingaben, bool raumbuchungen);

struct Matrix
{
    QStringList spalten, zeilen;                  // X and Y headers
    QVector<QVector<std::optional<double>>> werte; // [row][column]; empty: no record reached it
    QVector<bool> zeileverborgen, spalteverborgen;
    Datenfeld datenfeld = Datenfeld::Teilnehmer;
    bool summenspalte = false, summenzeile = false;

    // The cell's text: whole numbers for counts and participants, amounts
    // ("1.234,50") for prices and every sum cell; empty for an empty cell.
    QString text(int zeile, int spalte) const;
};

// The headers of an axis by their text with a-z folded; equal texts give the last.
QHash<QString, int> Kopfverzeichnis(const QStringList &koepfe);
// The column (or row) whose header equals the label without regard to the
// case of a to z, the last of several; -1 when there is none.
int Zellesuchen(const QHash<QString, int> &verzeichnis, const QString &label);
// Adds the group into its cell by the data field; entries have no price.
void Zellewertaddieren(Matrix &m, int zeile, int spalte, const Matrixgruppe &gruppe, Satzart satzart);
// Writes the row sums into the column "Summe" and the column sums into the row "Summe".
void Summenberechnen(Matrix &m);
// Marks the rows and columns whose cells add up to 0 as hidden, as the settings ask.
void Leerausblenden(Matrix &m, const Matrixeinstellungen &e);

// Builds the whole matrix: headers, cells, sums, hidden rows and columns.
// Throws Datenbankfehler.
Matrix Matrixaufbauen(Verbindung &v, const Matrixeinstellungen &e, const Matrixquellen &quellen);

// A number as an amount with thousands separators and two decimals, "1.234,50".
QString Betragstext(double betrag);
