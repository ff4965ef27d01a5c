#pragma once
// The rules of the tour list that need no window: its sort texts, the
// type-ahead, the country condition, the row colours, the sums and their
// texts, the status line of a tour and the print plan of the per-guide prints.

#include "data/Tools.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Abfrage;

// The sort text the list starts with.
extern const QString kFuehrungslistenstandardsortierung;   // "von, name, ansprechpartner, fuehrungen.zaehler"

// The sort text for a click on the column of that field.
QString Fuehrungslistensortierungfuer(const QString &feld);
// The field the type-ahead searches under the sort text: "name" under the
// default sort, else the sort text when it names one field; empty otherwise.
QString Fuehrungslistensuchfeld(const QString &sortierung);
// Whether a typed character extends the type-ahead text (codes 65 to 122).
bool Fuehrungslistentippzeichen(const QString &text);

// The country condition of the list from the conditions of the federal-state
// and country lists on their two fields each (the second empty when the
// filter is on the booked-by copies of the tour): both fields' conditions
// joined by OR, the state and country parts joined by AND.
QString Laenderbedingungbilden(const QString &landA, const QString &landB, const QString &staatA,
                               const QString &staatB);

// The values of a list row that decide its colour.
struct Fuehrungszeilenwerte
{
    QVariant letzteguideanfrage;
    QVariant bestaetigt;
    QVariant guidenr;
    QVariant absage;
    QVariant storno;
};
// The background of a data row (0 the first): white and $DDDDDD alternating;
// a guide asked $D1FAF9; confirmed with a real guide (not the placeholder,
// not empty) $C2E0BC; refused or cancelled $D7D7FF (later rules win); a
// status colour on every second row darkened by 20 steps.
TColor Fuehrungszeilenfarbe(int zeile, const Fuehrungszeilenwerte &werte, const QString &platzhalterguide);
// A part of a split tour is shown bold.
bool Fuehrungszeilefett(const QVariant &gesplittetvon);

struct Fuehrungslistensummen
{
    qint64 anzahl = 0;
    qint64 teilnehmer = 0;
    double gesamtpreis = 0;
};
// The count and sums of the rows of the list's statement, in one statement.
Fuehrungslistensummen Fuehrungslistensummenlesen(const Abfrage &liste);
// The guides with tours in the list's statement, as main or further guide.
QList<int> Guidesderliste(const Abfrage &liste);
// "#Teiln.: 47" and "1.234,50 €".
QString Teilnehmersummentext(qint64 teilnehmer);
QString Preissummentext(double summe);

// "Angelegt von: <user> am <date> um <time> letzte Änderung am <date> um <time>"
// and " von <name>" when the last change names one; dates as "dd.mm.yyyy", or
// "ddd, dd.mm.yyyy" (German weekday first) `mitWochentag`. A part that is not
// recorded is left out with its words; nothing recorded gives an empty text.
QString Fuehrungsaenderungstext(const QString &angelegtvon, const QDateTime &angelegtam,
                                const QDateTime &letzteaenderung, const QString &letzteaenderungvon,
                                bool mitWochentag = false);

// The reports of the page "Drucken".
enum class Fuehrungsbericht { Uebersichtsliste, Detailliste, Begleitungsliste, Kassenliste, Tagesliste, Bildschirmliste };
// Whether the report is printed for an empty list.
bool Berichtauchleer(Fuehrungsbericht bericht);
// "Übersicht der Begleitungen vom <von> bis zum <bis>", headed by
// "Guide: <name>" and a line break when a guide is named.
QString Berichtstitel(const QString &guide, const QDate &von, const QDate &bis);

// One entry of the guide box.
struct Guideeintrag
{
    int zaehler = 0;   // -1 for the separator line
    QString name;
};
// One print of the plan.
struct Druckauftrag
{
    int guide = 0;      // 0: without guide filter
    QString titel;
    bool drucken = false;   // false: skipped (no rows)
};
// The prints of a report: one for the list as it is (guide filter of the
// list named by `gefiltert`, 0 for none) or, per guide, one for each entry
// of the guide box but the separator. A list without rows is printed only
// for reports printed also when empty; per guide, the guides with rows in
// the list are those in `guidesMitZeilen`.
QList<Druckauftrag> Druckplan(Fuehrungsbericht bericht, bool jederGuide, const QList<Guideeintrag> &guides,
                              const Guideeintrag &gefiltert, bool listeHatZeilen, const QList<int> &guidesMitZeilen,
                              const QDate &von, const QDate &bis);
