#pragma once
// What the calendar shows, as plain functions of its records: the items of
// tours, room bookings, activities and absent guides with their texts,
// images, colours and balloons, the pieces of a record that covers several
// days, the times of a new tour, and the heading and rows of its print.

#include "common/Betrag.h"
#include "controls/Planer.h"
#include "controls/Planungsraster.h"
#include "data/Tools.h"
#include "output/Druckformulare.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// One tour of the period, as read once per redisplay.
struct Kalenderfuehrung
{
    int zaehler = 0;
    QDateTime von, bis;
    int themennr = 0;
    QString thema;                    // the topic's name
    QString fuehrungsplanungstitel;
    QString subthematitel;            // empty: no subtopic
    QString altersstrukturname;
    QDateTime reserviertbis;          // invalid: not reserved
    bool bestaetigt = false;
    QString guidenr;                  // empty: no guide
    bool storno = false, absage = false, nichterschienen = false;
    QString splitpraefix;             // "Gr.2/3:" for a part of a split
    QString gruppenname;              // the party's display name
    QString gruppenbeschreibung;
    QString teilnehmerzahl;           // as text; empty when not set
    QString kategorie;
    QString ansprechpartner;          // the group's contact text
    QString gebuchteguides;
    QString sprache;
    QString zahlungsart;
    QString bemerkungen;
    QString guidename, guidevorname;
    Betrag preis = 0;
    Betrag einzelpreis = 0;           // EP: with the minimum unless a split part
    Betrag gesamtpreis = 0;           // GP
    TColor farbe = 0;                 // the guide's colour
    bool interesse = false;           // the user's guide record has shown interest
};

struct Kalenderraumbelegung
{
    int zaehler = 0;
    QDateTime von, bis;
    TColor farbe = 0;                 // the room's colour
    QString nummer, bezeichnung;      // the room
    QString name;                     // the party
    QString artderveranstaltung;
    QString teilnehmerzahl;
    QString thema, caterer, ansprechpartnervorort;
    QString bemerkungen;
    Betrag preis = 0;
    QString zahlungsart;
};

struct Kalenderaktivitaet
{
    int zaehler = 0;
    QDateTime beginn, ende;
    QString name, standort, bemerkungen;
};

// The view the calendar shows and the settings its items follow.
struct Kalenderansicht
{
    Planeransicht ansicht = Planeransicht::Tag;
    QDate datum;
    int ersteStunde = 7;
    bool themenfarben = false;        // [Kalender] Themenfarben
    bool farbverlauf = true;          // [global] FuehrungsPlanungFarbverlauf
    QString platzhalter;              // the placeholder guide's number as text
};

// The first and last day the view shows.
QDate Kalendererstertag(const Kalenderansicht &a);
QDate Kalenderletztertag(const Kalenderansicht &a);

inline constexpr int kKalenderinteresse = 60;
// The image of a tour: the board's rule (50 reserved, 52 confirmed, 51/53
// guide or placeholder, 58 cancelled, called off or no-show), 60 over all of
// them while the user's guide record has shown interest.
int Kalenderbildnummer(const Kalenderfuehrung &f, const QString &platzhalter);
bool Kalenderreserviert(const Kalenderfuehrung &f);

// The text lines of the items, each already HTML ("<b>", "<br>").
QStringList Kalenderfuehrungszeilen(const Kalenderfuehrung &f);
QStringList Kalenderraumzeilen(const Kalenderraumbelegung &r);
QStringList Kalenderaktivitaetszeilen(const Kalenderaktivitaet &a);

// An item's colours: its own colour when the topic colours are on and it is
// above 0, else the default; the second lightened by `aufhellung` with the
// gradient on, else the same.
QPair<QColor, QColor> Kalenderfarben(TColor standard, bool eigeneNutzen, TColor eigene, bool farbverlauf,
                                     int aufhellung);

// A record from `von` to `bis` cut into one piece per day of the period it
// covers: the first from its start, the last up to its end, those between
// whole days; an end at 00:00 closes the day before.
struct Kalenderstueck
{
    QDateTime von, bis;               // bis on the next day at 00:00: up to midnight
};
QList<Kalenderstueck> Kalenderstuecke(const QDateTime &von, const QDateTime &bis, const QDate &erster,
                                      const QDate &letzter);
// "dd.MM. hh:mm – dd.MM. hh:mm"
QString Kalendermehrtagesbeschriftung(const QDateTime &von, const QDateTime &bis);

// The items of the layers in the calendar's order: room bookings, tours, activities.
QList<Planereintrag> Kalenderraumeintraege(const Kalenderraumbelegung &r, const Kalenderansicht &a);
Planereintrag Kalenderfuehrungseintrag(const Kalenderfuehrung &f, const Kalenderansicht &a);
QList<Planereintrag> Kalenderaktivitaetseintraege(const Kalenderaktivitaet &akt, const Kalenderansicht &a);
// The header item of a guide absent at position p.
Planereintrag Kalenderabwesenheitseintrag(int guide, const QString &kurzname, TColor farbe, int position,
                                          bool farbverlauf);

// The kind letter and the record number of an item key ("F12", "R17/2", "Guide:4").
struct Kalenderauswahl
{
    int nummer = -1;
    QString typ = QStringLiteral("F");
};
Kalenderauswahl Kalenderschluessel(const QString &schluessel);
inline bool IstKalenderabwesenheit(const QString &schluessel) { return schluessel.contains(QStringLiteral("Guide")); }

// The balloon of an item (its text lines joined by "\r"): title and text;
// `zeittext` is what its caption bar shows.
QPair<QString, QString> Kalenderballon(const Planereintrag &eintrag, const QString &zeittext);

// Start and end of a new tour from the selected slots (absolute) at a position.
Terminspanne Kalendertermin(const Kalenderansicht &a, int position, int vonAbsolut, int bisAbsolut, int minuten);

// The heading of the print: "Tagesübersicht vom …", "Wochenübersicht vom … bis zum … (kW n)",
// "Monatsübersicht vom … bis zum … (monat Januar)".
QString Kalenderdrucktitel(const Kalenderansicht &a);
// The rows of the print in order of their start (tours, room bookings and
// activities of the same start keep that order).
QList<Druckzeile> Kalenderdruckzeilen(const QList<Kalenderfuehrung> &fuehrungen,
                                      const QList<Kalenderraumbelegung> &raeume,
                                      const QList<Kalenderaktivitaet> &aktivitaeten);
