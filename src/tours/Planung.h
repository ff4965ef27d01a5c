#pragma once
// What the tour planning board shows, as plain routines: its columns (topics
// or offers, the absence column), the item of a tour and of an absent guide,
// the counters, the participant capacity, the balloon text, and the reading
// of one day in a fixed number of statements, whatever the number of tours,
// topics and guides.

#include "controls/Planer.h"
#include "controls/Planungsraster.h"
#include "data/Tools.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

class Datenmenge;
class Verbindung;

// The switches of the board that shape its columns.
struct Planungsoptionen
{
    bool angebotsmodus = false;           // one column per offer instead of per topic
    bool ausgeblendeteThemen = false;     // also hidden topics
    bool ohneBuchungenAusblenden = false; // only topics with tours that day
    bool abwesenheiten = false;           // the absence column last
    QStringList herkuenfte;               // ticked origin keys; all keys when none is ticked
    QStringList angebote;                 // ticked offer keys; all keys when none is ticked
};

struct Planungsspalte
{
    int schluessel = 0;   // topic or offer key; 0 for the absence column
    QString titel;
    TColor farbe = 0;     // topic colour (topic mode)
    QString erlaeuterungen;
    QString thema;        // the topic's name (topic mode)
};

inline const QString kAbwesenheitsspalte = QStringLiteral("Guide - Abwesenheiten");

// The columns of the board for the day: offers in order of name passing the
// offer choice, or topics in order of `thema` that are not hidden (unless
// asked), have a tour starting that day (when asked), match the origin choice
// and whose offer passes the offer choice; the absence column last when asked.
// Three statements at most.
QList<Planungsspalte> Planungsspaltenlesen(Verbindung &v, const QDate &tag, const Planungsoptionen &optionen);

// ---- items of tours ------------------------------------------------------------------------

enum Planungsbild : int {
    pbReserviert = 50,
    pbGuide = 51,
    pbBestaetigt = 52,
    pbPlatzhalter = 53,
    pbAbgesagt = 58,
};

// The image of a tour: 50 reserved (a reservation date that is neither empty
// nor "30.12.1899"), 52 confirmed (over 50), else 53 with the placeholder
// guide and 51 with any other; 58 for a cancelled, called-off or no-show tour.
int Planungsbildnummer(const QString &reserviertbis, bool bestaetigt, const QString &guidenr,
                       const QString &platzhalter, bool storno, bool absage, bool nichterschienen);
// A small symbol for the image number.
QPixmap Planungsbildsymbol(int nummer);

// The text lines of the current tour row of the day's query, each ending
// with "\r" except "#" + participants, which comes last.
QString Planungstext(const Datenmenge &zeile);

// The colour of an item: $EACAB6, or the guide's colour when the guide exists
// and its colour is not 0; the second colour lightened by 500 with the
// gradient setting, else the same.
QPair<QColor, QColor> Planungsfarben(bool guideVorhanden, TColor guidefarbe, bool farbverlauf);

// The item of the current tour row in column `spalte` (relative slots from
// `ersteStunde`): key, text, image, shape, attachment (split), track (fuchsia
// with web requests), hatch (web requests and placeholder guide), fixed
// without the write right.
Planereintrag Planungseintrag(const Datenmenge &zeile, int spalte, int ersteStunde, bool webanfragen,
                              bool schreibrecht);

// The item of an absent guide in the last column at `zeile`.
Planereintrag Abwesenheitseintrag(int guide, const QString &kurzname, TColor farbe, int spalte, int zeile);
inline bool IstAbwesenheitseintrag(const QString &schluessel) { return schluessel.contains(QStringLiteral("Guide")); }

// The balloon of an item: title and text.
QPair<QString, QString> Planungsballon(const Planereintrag &eintrag, const QString &zeittext);

// ---- counters and capacity -----------------------------------------------------------------

struct Planungszaehler
{
    int platziert = 0;
    int ohneGuide = 0;
    int unbestaetigt = 0;
    int teilnehmer = 0;

    // Counts the current tour row; `abziehen` takes a deleted tour off again (not below 0).
    void zaehlen(const Datenmenge &zeile, const QString &platzhalter);
    void abziehen(bool storno, bool absage, const QString &guidenr, bool bestaetigt, const QString &platzhalter);
};
// "1 Führung nicht zugeordnet!", "n Führungen nicht zugeordnet!"; empty for 0 or less.
QString Zaehlertextohneguide(int anzahl);
QString Zaehlertextunbestaetigt(int anzahl);
// "5", or "5 von max. 8" when the maximum is above 0.
QString Zaehlertextplatziert(int platziert, int maximum);

// A tour of the day that no column of the board shows (its topic or offer
// has none: hidden, of another origin, not ticked, or none at all).
struct Spaltenlosefuehrung
{
    int zaehler = 0;
    QString text;   // "09:00 Dom – Meier, Hans"
};
// The board's note of such tours: a heading "1 Führung in keiner Spalte:" or
// "n Führungen in keiner Spalte:" and a link (its key) to each of the first
// `hoechstens`, then how many more; empty without any.
QString Spaltenlosetext(const QList<Spaltenlosefuehrung> &fuehrungen, int hoechstens);

// The origin rows of the capacity and the daily maximum, in the check list's order.
struct Herkunftsgrenze
{
    QString schluessel;
    int maxteilnpromin = 0;
    int minutenfuermaxteiln = 0;
    int maxfuehrungenprotag = 0;
};
QList<Herkunftsgrenze> Herkunftsgrenzenlesen(Verbindung &v);
// The sum of the daily maxima of the chosen origins.
int Tagesmaximum(const QList<Herkunftsgrenze> &grenzen, const QStringList &gewaehlt);

struct Kapazitaetseintrag
{
    int anfang = 0;   // relative rows, end excluded
    int ende = 0;
    int teilnehmer = 0;
};
// The rows over the participant capacity: limit = the sum over the chosen
// origins, block = the minutes of the last of them / 15 rows (at least one);
// a block whose covering tours together exceed the limit is marked whole.
QSet<int> Kapazitaetszeilen(const QList<Kapazitaetseintrag> &eintraege, int zeilen,
                            const QList<Herkunftsgrenze> &grenzen, const QStringList &gewaehlt);

// ---- the day ---------------------------------------------------------------------------------

struct Abwesenderguide
{
    int guide = 0;
    QString kurzname;
    TColor farbe = 0;
};
// The guides absent on the day, in order of name: not retired, not the
// placeholder, and away (nichtanwesend, no weekday flag, outside their
// availability or in an absence). Three statements, whatever the number of guides.
QList<Abwesenderguide> Abwesendeguidelesen(Verbindung &v, const QDate &tag);
// The same for every day from `von` to `bis` (one list per day, in order):
// the guides are read once and each day judged by itself.
QList<QList<Abwesenderguide>> Abwesendeguidelesen(Verbindung &v, const QDate &von, const QDate &bis);

// The tours among those starting on the day that have web booking requests
// (their own, through their first offer row, or through another part of
// their split). Two statements, whatever the number of tours.
QSet<int> Webanfragentourenlesen(Verbindung &v, const QDate &tag);

// Whether the info board has an entry on the day.
bool Infosvorhanden(Verbindung &v, const QDate &tag);

// ---- loading a day ---------------------------------------------------------------------------

class TDatenbank;

// The filters of the day's query.
struct Planungsfilter
{
    bool guidefilter = false;     // the current row of datenbank->Guides
    bool nurUnbestaetigt = false;
    bool stornosanzeigen = false;
    QString herkunftsql;          // conditions of the check lists
    QString angebotesql;
};
// Rebuilds the shared tour query for the day, in order of start and group name.
void Planungsabfrageoeffnen(TDatenbank &modul, const QDate &tag, const Planungsfilter &filter);

struct Planungstag
{
    QList<Planereintrag> eintraege;   // tours, then absent guides
    QHash<QString, int> teilnehmer;   // participants of each placed tour, by its item's key
    QHash<QString, Terminspanne> zeiten;   // start and end of each placed tour as read, by its item's key
    Planungszaehler zaehler;          // of the tours placed
    QList<Spaltenlosefuehrung> ohneSpalte;   // the day's tours that no column shows, in the query's order
    QSet<int> kapazitaetszeilen;      // relative rows over the participant capacity
    QList<Herkunftsgrenze> grenzen;   // the origins' limits, for marking again after a change
    int tagesmaximum = 0;
    bool infos = false;
};
// The items of the rows of the shared tour query that start on the day,
// placed in the columns, the absent guides in the absence column, the
// counters of the tours placed, the tours whose topic or offer has no column
// (neither placed nor counted, but named), the capacity rows and the info
// flag. A fixed number of statements.
Planungstag Planungstagaufbauen(TDatenbank &modul, const QDate &tag, const QList<Planungsspalte> &spalten,
                                const Planungsoptionen &optionen);
// The column of a tour row: the index of its topic (offer of its topic) among the columns; -1 when none.
int Planungsspaltevon(const Datenmenge &zeile, const QList<Planungsspalte> &spalten, bool angebotsmodus);
