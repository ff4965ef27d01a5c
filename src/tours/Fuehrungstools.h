#pragma once
// Routines that several tour windows share: the derived display columns of a
// tour, the guide names of a tour, a guide's interest in a tour and small
// lookups. The price of a tour, the total of a booking and the external files
// of a topic, which the letters and merge fields need too, are in
// data/Datenmodulhilfen.h. They work on the data module's shared tables and
// move their rows, order or range as noted.

#include "common/Betrag.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class Datenmenge;
class Verbindung;

// Recomputes and stores the derived columns of the current row of Fuehrungen:
// the booked guides, the total price, and the remarks without "<br>". True
// when the booked guides changed.
bool Fuehrungsspaltenaktualisieren();
// What the derived columns of a tour are computed from, and their stored
// values (as the fields give them).
struct Fuehrungsspaltenquelle
{
    QString hauptguide;                          // "Name, Vorname"; empty without a known main guide
    QList<QPair<QString, QString>> weitereGuides;   // name and first name of the known further guides, in order
    int breite = 0;                              // width of gebuchteguidesspalte
    QString gebuchteguidesspalte;
    QString bemerkungen, bemerkungen2;
    double gesamtpreis = 0;                      // the price with its minimum
    QVariant gesamtpreisspalte;
};
// The derived columns (and remarks) whose computed value differs from the
// stored one, by column name: what Fuehrungsspaltenaktualisieren writes.
QVariantMap Fuehrungsspaltenaenderungen(const Fuehrungsspaltenquelle &quelle);
// The main guide's name as the booked guides column shows it.
QString Hauptguidename(const QString &name, const QString &vorname);

// The price of a tour as an SQL expression, equal to Fuehrungspreisermitteln
// for every row: `tour` is the alias of a row with themennr, teilnehmerzahl,
// zuzahlendeteilnehmer and preis, `thema` the alias of its topic joined by
// `themennr` with a left join (no topic gives 0).
QString Fuehrungspreisausdruck(const QString &tour, const QString &thema, bool mindestpreisberuecksichtigen);

// "Name, Vorname", or short "V.N." ("n.n." for the placeholder guide named
// "noch niemand"); empty when the guide is unknown. Moves Guides.
QString Guidenamelesen(int guide, bool kurz);
// The names of the main guide and the further guides of the tour on which
// `fuehrungen` stands, joined by ", ".
QString Fuehrungsguidenamen(Datenmenge *fuehrungen, bool kurz);
// Whether the guide is booked as a further guide of the tour.
bool Guidegebuchtpruefen(int guide, int fuehrung);
// Records (or with `entfernen` removes) the guide's interest in the tour and
// tells the user; does nothing for keys of 0 or less.
void Interesseumschalten(int fuehrung, int guide, bool entfernen);
// The marks of a guide on a tour (table guideanfragenabsagen): when the guide
// was asked, declined, and when the guide's invoice arrived.
enum class Guidemarke { Anfrage, Absage, Rechnung };
// Sets the mark's date to now, or clears it; a row whose three dates are all
// empty afterwards is deleted. One row per tour and guide. Writes inside the
// caller's open transaction.
void Guidemarkeschreiben(int fuehrung, int guide, Guidemarke marke, bool gesetzt);
// Records that the guides were asked now, for the pairs (guide, tour), all in
// one transaction. On a failure the user is told why, nothing is written and
// the answer is false.
bool Guideanfrageneintragen(const QList<QPair<int, int>> &paare);

// The meeting point's text, the age structure's name, the origin's invoice
// template (for a no-show its no-show template) and the topic's length in
// hours; empty or 0 when the key is unknown. Themenlaengelesen keeps the
// position of Themen.
QString Treffpunktlesen(int treffpunkt);
QString Altersstrukturnamelesen(int altersstruktur);
QString Rechnungsvorlagelesen(int herkunft, bool ausfall);
double Themenlaengelesen(int thema);

// The price rule of a topic, as read with it; `bekannt` false for a tour
// whose topic does not exist.
struct Preisregel
{
    bool bekannt = false;
    bool preismitteilnehmerzahlmul = false;
    std::optional<Betrag> mindestpreis;
    std::optional<int> preisminbispersonen;
};
// The price rules of all topics by key, in one statement.
QHash<int, Preisregel> Preisregelnlesen(Verbindung &v);
// The price of one tour by the topic's rule, without moving any cursor: the
// unit price, times the paying participants (or all participants when none
// are given as paying) when the topic multiplies; with `mindestpreis` raised
// to the topic's minimum (up to its number of persons, when it names one).
// 0 for an unknown topic.
Betrag Fuehrungspreisbetrag(const Preisregel &regel, int teilnehmer, int zahlende, Betrag einzelpreis,
                            bool mindestpreis);
// The tour's price with its minimum, plus the prices of its partners (at
// Tessenau the other tours of its booking number, without their minimum).
Betrag Gesamtpreisbetrag(const Preisregel &regel, int teilnehmer, int zahlende, Betrag einzelpreis,
                         const QList<Betrag> &partner);
