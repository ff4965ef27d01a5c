#pragma once
// The tests by which the program decides whether a guide may be offered or
// booked for a time span (free of absences, inside an availability range, not
// booked on an overlapping tour), the short texts that describe a guide, and
// the language links of a guide. Every routine reads with statements of its
// own and leaves the data module's datasets where they stand.

#include "data/Datenmenge.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// One row of guidezeiten: a weekly repeating or a one-off absence.
struct Guideabwesenheit
{
    bool wiederholend = false;
    bool ganztaegig = false;
    QString wochentag;            // "Montag" ... "Sonntag" or "jeden Wochentag"
    QTime wochentagbeginn;        // times of day of a repeating absence (missing: 00:00)
    QTime wochentagende;
    QDateTime beginn, ende;       // a one-off absence
    QDate wiederholendanfang;     // window of a repeating absence; invalid = open
    QDate wiederholendende;
};

// The period of an absence as the guide list shows it: "einmalig von
// 03.05.2026 09:00:00 bis 03.05.2026 12:00:00", "jeden Dienstag von 10:00 bis
// 12:00 (01.05.2026-31.05.2026)", "jeden Wochentag" for every weekday.
QString Abwesenheitszeitraumtext(const Guideabwesenheit &abwesenheit);

// Whether the absence blocks the span from `beginn` to `ende` (all bounds
// included). A one-off absence "ganztaegig" lasts from the midnight its first
// day begins to the end of its last day, so the day after is free; one that
// reaches into a day by its times counts there. A repeating absence counts
// by the weekday of the start only; one
// with an unknown weekday blocks nothing, nor does a one-off absence without
// its start or end.
bool Abwesenheitblockiert(const Guideabwesenheit &abwesenheit, const QDateTime &beginn, const QDateTime &ende);
// Whether the range from `rangebeginn` to `rangeende` and the span overlap, all
// bounds included.
bool Zeitraeumeberuehren(const QDateTime &rangebeginn, const QDateTime &rangeende, const QDateTime &beginn,
                         const QDateTime &ende);

// True when no absence of the guide blocks the span; a guide without absences is free.
bool Guideabwesenheitsfreipruefen(int guide, const QDateTime &beginn, const QDateTime &ende);
// True when the guide has no availability ranges or one of them overlaps the
// span. A day check (start = end = midnight of a day) asks about the whole day.
bool Guideverfuegbarkeitpruefen(int guide, const QDateTime &beginn, const QDateTime &ende);
// True when the guide may be booked on the tour `fuehrung` for the span: at
// once for no guide (0 or less) and the placeholder guide; otherwise when no
// other tour whose main guide is this guide overlaps the span (ends excluded),
// or, with `fragen`, when the user answers Yes to booking anyway. The question
// names the last overlapping tour in the order of its start. With
// `weitereGuides` a tour counts also when the guide is one of its further
// guides (guidefuehrungen), read in the same statement.
bool Guidedoppelbuchungpruefen(int guide, int fuehrung, bool fragen, const QDateTime &beginn, const QDateTime &ende,
                               bool weitereGuides = false);
// "Frau Eva Beispiel ist bereits verplant von 05.03.24, 10:00 bis 05.03.24, 11:30.
// Soll dieser trotzdem gebucht werden?" (the name empty for an unknown guide).
QString Doppelbuchungstextbilden(int guide, const QDateTime &beginn, const QDateTime &ende);

// "deu,eng, andere": the first three letters of each language name, in the
// given order; "andere", "sonstige" and empty names are noted once as
// ", andere" at the end.
QString Guidesprachenkurztext(const QStringList &namen);
// The names each cut to 10 characters, empty ones skipped, joined by ",".
QString Guidekurzlistentext(const QStringList &namen);

// The short text of the guide's languages in the order of its rows.
QString Guidesprachenkurz(int guide);
// The names of the guide's offers, topics (or their planning titles) and
// origins, each cut to 10 characters, joined by ","; empty names skipped.
QString Guideangebotekurz(int guide);
QString Guidethemenkurz(int guide, bool planungstitel);
QString Guideherkuenftekurz(int guide);
// Whether the guide serves the origin (its name compared without regard to
// case); a guide without origins serves every origin.
bool Guidehatherkunft(int guide, const QString &herkunft);
// Adds (or with `hinzufuegen` false removes) the guide's link to the language
// of that name; a name that sprachen does not hold changes nothing.
void Guidesprachesetzen(int guide, const QString &sprache, bool hinzufuegen);
// The e-mail addresses of the active guides (not departed, not absent, not the
// placeholder), joined by "; ".
QString Guidemailadressen();

// The placeholder guide of the settings as a key; 0 when the setting is empty
// or not a whole number above 0.
int Platzhalterguide();

// The absence and availability tests for many guides within one period: two
// statements read every row that can touch the period, whatever the number of
// guides; each test then runs in memory. Spans outside the period are not
// answered correctly.
class Guidepruefvorrat
{
public:
    // With `nur`, only the rows of these guides are kept (the others are
    // skipped before any value is converted); the tests of other guides then
    // answer as for a guide without rows.
    Guidepruefvorrat(const QDateTime &von, const QDateTime &bis, const QSet<int> *nur = nullptr);
    // The three statements it reads (absences, guides with ranges, ranges), in order.
    static QVector<Listenabfrage> anweisungen(const QDateTime &von, const QDateTime &bis);

    bool abwesenheitsfrei(int guide, const QDateTime &beginn, const QDateTime &ende) const;
    // As Guideverfuegbarkeitpruefen, the day check included.
    bool verfuegbar(int guide, const QDateTime &beginn, const QDateTime &ende) const;

private:
    struct Bereich
    {
        QDateTime beginn, ende;
    };
    QHash<int, QVector<Guideabwesenheit>> m_abwesenheiten;
    QHash<int, QVector<Bereich>> m_bereiche;
    QSet<int> m_mitBereichen;   // guides that have any availability range
};
