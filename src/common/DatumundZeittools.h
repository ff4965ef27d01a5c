#pragma once
// Dates, periods, week numbers, month and weekday names and the date and
// time texts of the program. Everything that depends on today reads the
// program's clock (common/Uhr.h).

#include <QDateTime>
#include <QStringList>

#include <optional>

// ---- Periods ------------------------------------------------------------------

// The named periods of the period boxes, by their index in the box.
enum Zeitraum : int {
    zrBenutzerdefiniert = 0,
    zrVorjahr,
    zrVormonat,
    zrVorwoche,
    zrVortag,
    zrAktuellesJahr,
    zrAktuellerMonat,
    zrAktuelleWoche,
    zrAktuellerTag,
    zrNaechstesJahr,
    zrNaechsterMonat,
    zrNaechsteWoche,
    zrNaechsterTag,
    zrAlleDaten,
    zrZukuenftig,
    zrNaechsteVierWochen,
    zrJahrBisHeute,
    zrErstesHalbjahr,
    zrZweitesHalbjahr,
    zrNaechsteDreiTage,
    zrIstLeer,
    zrIstNichtLeer,
};

// The 22 texts of the period box in index order.
QStringList Zeitraumtexte();

// Sets the short date format to "dd.mm.yyyy", then the bounds of the period
// with that index, computed from today (whole days). "Benutzerdefiniert",
// "ist leer", "ist nicht leer" and unknown indexes leave both bounds as they are.
void Zeitraumgrenzen(int zeitraum, QDate &von, QDate &bis);

// ---- Calendar -------------------------------------------------------------------

// The number of Mondays from 1 January of the date's year up to and including
// the date; 0 gives 52 and 53 or more gives 1 (this is not the ISO week).
int Kalenderwoche(const QDate &datum);

QDate Jahresanfang(const QDate &datum);
QDate Monatsanfang(const QDate &datum);
QDate Monatsende(const QDate &datum);
// The Monday on or before the date (a Sunday gives the Monday six days earlier).
QDate Montagderwoche(const QDate &datum);
// The Sunday on or after the date.
QDate Sonntagderwoche(const QDate &datum);
// Days of the month in the Gregorian calendar; 28 for a month number outside 1 to 12.
int Tageimmonat(int monat, int jahr);
int Aktuellesjahr();

// Decimal hours as a time of day: the whole hours and the whole minutes of the
// fraction. Midnight for 0 hours or less; an invalid time for 24 hours or more.
QTime Stundenzuuhrzeit(double stunden);

// ---- Names ------------------------------------------------------------------------

// German month name; empty for numbers outside 1 to 12.
QString Monatsname(int monat);
inline QString Monatsnamelesen(int monat) { return Monatsname(monat); }
QString Monatsnamezumdatum(const QDate &datum);
// English month name of the date: "January" or "Jan" ("June" and "July" stay whole).
QString Monatsnameenglisch(bool lang, const QDate &datum);
// English weekday name of the date: "Sunday" or "Sun".
QString Wochentagenglisch(bool lang, const QDate &datum);
// German two-letter weekday name for 1 (Sunday) to 7 (Saturday); empty otherwise.
QString Wochentagkuerzel(int wochentag);
// 0 for "Montag" to 6 for "Sonntag" (exact spelling); 0 for any other text.
int Wochentagnummer(const QString &wochentag);

// ---- Texts -------------------------------------------------------------------------

// "Monday, 04. May 2015 at 09:05 h" (a year below 99 gets 2000 added).
QString Datumzeitlangenglisch(const QDateTime &zeitpunkt);
// "04. May 2015, 09:05 h".
QString Datumzeitlangdeutsch(const QDateTime &zeitpunkt);
// Year-month-day without leading zeros: "2015-5-4". For texts that are shown
// or stored; statements bind their dates as values.
QString SQLDatumtext(const QDate &datum);
// "04.05.2015".
QString Datumtextdeutsch(const QDate &datum);
// "09:05".
QString Uhrzeittext(const QDateTime &zeitpunkt);
// "04.05.2015, 09:05" (a year below 100 gets 2000 added).
QString Datumzeittext(const QDateTime &zeitpunkt);
// The clock of the windows' status bars: "17.12.2026, 09:05:07".
QString Statusuhrtext(const QDateTime &jetzt);

// Reads a date "d.m.yyyy" (day and month with one or two digits; a year of
// one or two digits lies within 50 years before and 49 after this year).
std::optional<QDate> Datumtextlesen(const QString &text);
// Reads a date as a clerk types it into a date field: day, month and year
// between "." or "," ("27.12.2026", "4.1.27"; day and month of one or two
// digits), or the digits alone, two each for day and month ("27122026",
// "271226"). The year has four digits, or two that lie within 50 years
// before and 49 after this year as in Datumtextlesen, or with `zurueck`
// within the hundred years up to this one (a birth date). Nothing for an
// impossible date ("31.02.2026") or an incomplete one ("27.12.", "2712",
// "27.12.202").
std::optional<QDate> Datumeingabelesen(const QString &text, bool zurueck = false);
// True when the text is a valid date. A text with exactly one "." is first
// completed in place by "." and this year ("24.12" becomes "24.12.2015").
bool Datumtextpruefen(QString &text);

// ---- Quarter-hour times ---------------------------------------------------------

// "hh:00", "hh:15", "hh:30", "hh:45" for every hour from the first to the last
// inclusive, leaving out hours outside 0 to 23.
QStringList Viertelstunden(int ersteStunde, int letzteStunde);
// The first and the last hour of the time boxes: in shift mode the hours of
// the settings Schicht1von and Schicht2bis, otherwise fuehrungsbeginn and
// fuehrungsende.
std::pair<int, int> Uhrzeitstunden(bool schichtmodus);
