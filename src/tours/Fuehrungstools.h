#pragma once
// Routines that several tour windows share: the price of a tour and the
// total of a booking, the derived display columns of a tour, the guide
// names of a tour, a guide's interest in a tour, the external files of a
// topic and small lookups. They work on the data module's shared tables and
// move their rows, order or range as noted.

#include <QString>
#include <QStringList>

class Datenmenge;

// The price of one tour: the unit price, times the paying participants (or
// all participants when none are given as paying) when the topic multiplies;
// with `mindestpreisberuecksichtigen` raised to the topic's minimum price
// (up to its number of persons, when it names one). 0 for an unknown topic.
// Moves Themen (order "Zaehler").
double Fuehrungspreisermitteln(int themennr, int teilnehmer, int zahlende, double einzelpreis,
                               bool mindestpreisberuecksichtigen);
// The price of the tour with its minimum price, plus at the installation
// Tessenau the prices without minimum price of the other tours of the same
// booking number. Orders Fuehrungen2 by "buchungsnr;von".
double Gesamtpreisermitteln(int fuehrung, int themennr, int teilnehmer, double einzelpreis, int zahlende,
                            const QString &buchungsnr);
// Recomputes and stores the derived columns of the current row of Fuehrungen:
// the booked guides, the total price, and the remarks without "<br>". True
// when the booked guides changed.
bool Fuehrungsspaltenaktualisieren();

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
// The existing files of table externedateien for the topic and category:
// files for everything, files of the topic (in the category, when one is
// given) and files of the category without topic.
QStringList Themendateienlisten(int thema, const QString &kategorie);

// The meeting point's text, the age structure's name, the origin's invoice
// template (for a no-show its no-show template) and the topic's length in
// hours; empty or 0 when the key is unknown. Themenlaengelesen keeps the
// position of Themen.
QString Treffpunktlesen(int treffpunkt);
QString Altersstrukturnamelesen(int altersstruktur);
QString Rechnungsvorlagelesen(int herkunft, bool ausfall);
double Themenlaengelesen(int thema);
