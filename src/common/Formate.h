#pragma once
// The program-wide date and time formats and the date-time text notation
// that the program uses everywhere:
//   d dd      day without / with leading zero    ddd dddd  "Mo" / "Montag"
//   ddddd     the short date format               dddddd    the long date format
//   m mm      month without / with leading zero   mmm mmmm  "Jan" / "Januar"
//             (m and mm right after an hour, separators between, are minutes)
//   yy yyyy   year in two / four digits           h hh      hour (0-23)
//   n nn      minutes                             s ss      seconds
//   z zzz     milliseconds                        t tt      short / long time format
//   c         short date format and, when the time is not 0:00, the long time format
//   /         the date separator "."              :         the time separator ":"
//   'text' or "text"  literal text; any other character stands for itself.

#include <QDateTime>
#include <QString>

#include <optional>

struct Datumsformate
{
    QString kurzesDatum = QStringLiteral("dd.mm.yyyy");
    QString langesDatum = QStringLiteral("dddd, d. mmmm yyyy");
    QString kurzeZeit = QStringLiteral("hh:mm:ss");
    QString langeZeit = QStringLiteral("hh:mm:ss");
};

// The formats in force; windows set them as they need.
extern Datumsformate Formate;

// Sets the short and the long time format together.
void Zeitformatesetzen(const QString &format);

// Remembers the formats and puts them back when it goes out of scope, for
// routines that need another format for a moment.
class Formatsicherung
{
public:
    Formatsicherung() : gemerkt(Formate) {}
    ~Formatsicherung() { Formate = gemerkt; }
    Formatsicherung(const Formatsicherung &) = delete;
    Formatsicherung &operator=(const Formatsicherung &) = delete;

private:
    Datumsformate gemerkt;
};

// The value written in the notation above; empty for an invalid value.
QString Datumzeittext(const QDateTime &wert, const QString &format);
// The date in the short date format, the time in the long time format.
QString Datumtext(const QDate &datum);
QString Zeittext(const QTime &zeit);

// Reads a time of day written as hours, or hours and minutes, or hours,
// minutes and seconds, joined by the time separator (blanks allowed around
// the parts). Nothing when the text is no valid time.
std::optional<QTime> Zeittextlesen(const QString &text);
