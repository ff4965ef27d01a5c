/*
 * Works out period bounds from today, does calendar arithmetic, and turns dates and times into
 * texts and back. The period bounds are built from the small calendar functions, which in turn
 * rest on ersterTag, letzterTag and Tageimmonat. Both date readers match the text with a pattern
 * and hand the pieces to Datumaustext, which settles the century and rejects impossible dates.
 * Zeitraumgrenzen also writes the shared Formate.kurzesDatum, so a call has an effect beyond its
 * two output bounds. Uhrzeitstunden reads Globalkonfig and yields an hour pair of the kind
 * Viertelstunden takes.
 */
#include "common/DatumundZeittools.h"

#include "common/Formate.h"
#include "common/Uhr.h"
#include "data/Tools.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace {

// UTF-16 literals because of the umlaut in "März"; Monatsname reads them with fromUtf16. The char
// tables below hold plain ASCII and go through fromLatin1, so a name with an umlaut must not be
// put there.
const std::array<const char16_t *, 12> deutscheMonate{u"Januar",    u"Februar", u"März",     u"April",
                                                      u"Mai",       u"Juni",    u"Juli",     u"August",
                                                      u"September", u"Oktober", u"November", u"Dezember"};
const std::array<const char *, 12> englischeMonate{"January", "February", "March",     "April",   "May",      "June",
                                                   "July",    "August",   "September", "October", "November", "December"};
const std::array<const char *, 12> englischeMonateKurz{"Jan",  "Feb", "Mar", "Apr", "May", "June",
                                                       "July", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Index 0 is Sunday.
const std::array<const char *, 7> englischeTage{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                "Thursday", "Friday", "Saturday"};
const std::array<const char *, 7> englischeTageKurz{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Starts with Sunday like the two English tables, whereas deutscheTage below starts with Monday.
// An index computed for one does not fit the other.
const std::array<const char *, 7> deutscheTageKurz{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
// Index 0 is Monday.
const std::array<const char *, 7> deutscheTage{"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                               "Freitag", "Samstag",  "Sonntag"};

// The 2 is a minimum width: 5 gives "05", and a longer number is not cut.
QString zweistellig(int wert) { return QStringLiteral("%1").arg(wert, 2, 10, QLatin1Char('0')); }

// 0 for Sunday to 6 for Saturday.
int tagAbSonntag(const QDate &datum) { return datum.dayOfWeek() % 7; }

// Both helpers take the year first, while Tageimmonat takes the month first; both are int, so the
// compiler does not notice a swap.
QDate ersterTag(int jahr, int monat) { return QDate(jahr, monat, 1); }
QDate letzterTag(int jahr, int monat) { return QDate(jahr, monat, Tageimmonat(monat, jahr)); }

} // namespace

// ---- Periods --------------------------------------------------------------------

QStringList Zeitraumtexte()
{
    // The position in this list is the period index that Zeitraumgrenzen receives, so a text must
    // stand at the place of its value in the enum Zeitraum. Insert, move or remove entries in both
    // together.
    return {QStringLiteral("Benutzerdefiniert"),
            QStringLiteral("Vorjahr"),
            QStringLiteral("Vormonat"),
            QStringLiteral("Vorwoche"),
            QStringLiteral("Vortag"),
            QStringLiteral("aktuelles Jahr"),
            QStringLiteral("aktueller Monat"),
            QStringLiteral("aktuelle Woche"),
            QStringLiteral("aktueller Tag"),
            QStringLiteral("nächstes Jahr"),
            QStringLiteral("nächster Monat"),
            QStringLiteral("nächste Woche"),
            QStringLiteral("nächster Tag"),
            QStringLiteral("alle Daten"),
            QStringLiteral("zukünfig"),
            QStringLiteral("nächste vier Wochen"),
            QStringLiteral("Jahr bis heute"),
            QStringLiteral("1. Halbjahr"),
            QStringLiteral("2. Halbjahr"),
            QStringLiteral("nächsten 3 Tage"),
            QStringLiteral("ist leer"),
            QStringLiteral("ist nicht leer")};
}

void Zeitraumgrenzen(int zeitraum, QDate &von, QDate &bis)
{
    // Runs before the switch, so the shared format changes even for an index that leaves the
    // bounds alone. Later calls of Datumtext use it.
    Formate.kurzesDatum = QStringLiteral("dd.mm.yyyy");
    const QDate heute = Heute();
    const int jahr = heute.year();
    // Writes through the references to the caller's dates. Cases that do not call it leave the
    // values that were passed in.
    const auto setze = [&](const QDate &anfang, const QDate &ende) {
        von = anfang;
        bis = ende;
    };
    switch (zeitraum) {
    case zrVorjahr: setze(ersterTag(jahr - 1, 1), letzterTag(jahr - 1, 12)); break;
    case zrVormonat: {
        // Goes to the first of the month before stepping back, so the result is itself the start
        // of a month; from 31 March it gives 1 February. In January addMonths carries into
        // December of the year before.
        const QDate monat = Monatsanfang(heute).addMonths(-1);
        setze(monat, Monatsende(monat));
        break;
    }
    case zrVorwoche: {
        // Any day of last week will do, as the next line widens it to Monday and Sunday. Working
        // in days carries over month and year ends without a special case.
        const QDate tag = heute.addDays(-7);
        setze(Montagderwoche(tag), Sonntagderwoche(tag));
        break;
    }
    case zrVortag: setze(heute.addDays(-1), heute.addDays(-1)); break;
    case zrAktuellesJahr: setze(ersterTag(jahr, 1), letzterTag(jahr, 12)); break;
    case zrAktuellerMonat: setze(Monatsanfang(heute), Monatsende(heute)); break;
    case zrAktuelleWoche: setze(Montagderwoche(heute), Sonntagderwoche(heute)); break;
    case zrAktuellerTag: setze(heute, heute); break;
    case zrNaechstesJahr: setze(ersterTag(jahr + 1, 1), letzterTag(jahr + 1, 12)); break;
    case zrNaechsterMonat: {
        const QDate monat = Monatsanfang(heute).addMonths(1);
        setze(monat, Monatsende(monat));
        break;
    }
    case zrNaechsteWoche: {
        const QDate tag = heute.addDays(7);
        setze(Montagderwoche(tag), Sonntagderwoche(tag));
        break;
    }
    case zrNaechsterTag: setze(heute.addDays(1), heute.addDays(1)); break;
    // Fixed outer limits, so that both bounds are real dates; a date before 2000 or after 2100
    // lies outside this period.
    case zrAlleDaten: setze(QDate(2000, 1, 1), QDate(2100, 12, 31)); break;
    case zrZukuenftig: setze(heute, QDate(2100, 12, 31)); break;
    case zrNaechsteVierWochen: setze(heute, heute.addDays(30)); break;
    case zrJahrBisHeute: setze(ersterTag(jahr, 1), heute); break;
    case zrErstesHalbjahr: setze(ersterTag(jahr, 1), letzterTag(jahr, 6)); break;
    case zrZweitesHalbjahr: setze(ersterTag(jahr, 7), letzterTag(jahr, 12)); break;
    case zrNaechsteDreiTage: setze(heute, heute.addDays(3)); break;
    default: break;   // set by the user, or a test for emptiness
    }
}

// ---- Calendar -----------------------------------------------------------------------

int Kalenderwoche(const QDate &datum)
{
    if (!datum.isValid())
        return 0;
    const QDate neujahr = Jahresanfang(datum);
    // Days from 1 January to the first Monday: if the year starts on a Thursday (4), (8 - 4) % 7 =
    // 4 leads to 5 January. For a Monday (1) the remainder turns 7 into 0, so 1 January itself
    // counts.
    const QDate ersterMontag = neujahr.addDays((8 - neujahr.dayOfWeek()) % 7);
    // No Monday has come yet in this year, so the days before the first one are given to week 52.
    // This also keeps the division below from seeing a negative distance.
    if (datum < ersterMontag)
        return 52;
    // The first Monday counts as 1, hence the + 1. For 4 May 2015 the first Monday is 5 January,
    // 119 days earlier: 119 / 7 + 1 = 18.
    const int montage = int(ersterMontag.daysTo(datum) / 7) + 1;
    // A 53rd Monday occurs only when the year starts on a Monday, or is a leap year starting on a
    // Sunday. 31 December 2018 is such a day and gives 1.
    return montage >= 53 ? 1 : montage;
}

// An invalid date has year and month 0, for which QDate has no day, so this function and the two
// below return an invalid date again.
QDate Jahresanfang(const QDate &datum) { return ersterTag(datum.year(), 1); }
QDate Monatsanfang(const QDate &datum) { return ersterTag(datum.year(), datum.month()); }
QDate Monatsende(const QDate &datum) { return letzterTag(datum.year(), datum.month()); }
// Qt numbers the days from Monday = 1 to Sunday = 7. A Wednesday (3) moves back 2 days here and
// forward 4 days in Sonntagderwoche.
QDate Montagderwoche(const QDate &datum) { return datum.addDays(1 - datum.dayOfWeek()); }
QDate Sonntagderwoche(const QDate &datum) { return datum.addDays(7 - datum.dayOfWeek()); }

int Tageimmonat(int monat, int jahr)
{
    switch (monat) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return QDate::isLeapYear(jahr) ? 29 : 28;
    default: return 28;
    }
}

int Aktuellesjahr() { return Heute().year(); }

QTime Stundenzuuhrzeit(double stunden)
{
    // Written as a negation so that NaN, which fails every comparison, also ends up as midnight
    // rather than in the integer conversion below.
    if (!(stunden > 0))
        return QTime(0, 0);
    // Keeps the whole hours within 0 to 23 and a huge value away from the conversion to int, where
    // overflow is undefined.
    if (stunden >= 24)
        return {};
    const int ganz = int(stunden);
    // The small allowance keeps 1.7 hours at 42 minutes despite binary fractions.
    const int minuten = qMin(59, int(std::floor((stunden - ganz) * 60 + 1e-9)));
    // The limit of 59 matters here: for a fraction just under a full hour the allowance can lift
    // the minutes to 60, which would make the time invalid. 1.25 hours give 01:15.
    return QTime(ganz, minuten);
}

// ---- Names ----------------------------------------------------------------------------

QString Monatsname(int monat)
{
    if (monat < 1 || monat > 12)
        return {};
    return QString::fromUtf16(deutscheMonate.at(monat - 1));
}

// An invalid date has month 0 and therefore gives an empty name.
QString Monatsnamezumdatum(const QDate &datum) { return Monatsname(datum.month()); }

QString Monatsnameenglisch(bool lang, const QDate &datum)
{
    // Without this check month 0 would lead to index -1, and at() would throw.
    if (!datum.isValid())
        return {};
    return QString::fromLatin1((lang ? englischeMonate : englischeMonateKurz).at(datum.month() - 1));
}

QString Wochentagenglisch(bool lang, const QDate &datum)
{
    if (!datum.isValid())
        return {};
    return QString::fromLatin1((lang ? englischeTage : englischeTageKurz).at(tagAbSonntag(datum)));
}

QString Wochentagkuerzel(int wochentag)
{
    if (wochentag < 1 || wochentag > 7)
        return {};
    // Here Sunday is 1, unlike Qt's dayOfWeek, where it is 7. Do not pass a dayOfWeek value
    // directly.
    return QString::fromLatin1(deutscheTageKurz.at(wochentag - 1));
}

int Wochentagnummer(const QString &wochentag)
{
    // The result is Qt's dayOfWeek minus 1, so "Sonntag" gives 6, whereas Wochentagkuerzel expects
    // 1 for Sunday.
    for (int i = 0; i < int(deutscheTage.size()); ++i)
        if (wochentag == QLatin1String(deutscheTage.at(i)))
            return i;
    return 0;
}

// ---- Texts -------------------------------------------------------------------------------

QString Datumzeitlangenglisch(const QDateTime &zeitpunkt)
{
    if (!zeitpunkt.isValid())
        return {};
    const QDate datum = zeitpunkt.date();
    // Year 98 becomes 2098 while 99 stays 99; Datumzeittext sets its limit at 100 instead.
    const int jahr = datum.year() < 99 ? datum.year() + 2000 : datum.year();
    return Wochentagenglisch(true, datum) + QStringLiteral(", ") + zweistellig(datum.day()) + QStringLiteral(". ")
           + Monatsnameenglisch(false, datum) + QLatin1Char(' ') + QString::number(jahr) + QStringLiteral(" at ")
           + Uhrzeittext(zeitpunkt) + QStringLiteral(" h");
}

QString Datumzeitlangdeutsch(const QDateTime &zeitpunkt)
{
    if (!zeitpunkt.isValid())
        return {};
    const QDate datum = zeitpunkt.date();
    return zweistellig(datum.day()) + QStringLiteral(". ") + Monatsnameenglisch(false, datum) + QLatin1Char(' ')
           + QString::number(datum.year()) + QStringLiteral(", ") + Uhrzeittext(zeitpunkt) + QStringLiteral(" h");
}

QString SQLDatumtext(const QDate &datum)
{
    if (!datum.isValid())
        return {};
    // Without padding these texts do not sort by date: "2015-10-1" comes before "2015-5-4".
    return QStringLiteral("%1-%2-%3").arg(datum.year()).arg(datum.month()).arg(datum.day());
}

QString Datumtextdeutsch(const QDate &datum)
{
    if (!datum.isValid())
        return {};
    return zweistellig(datum.day()) + QLatin1Char('.') + zweistellig(datum.month()) + QLatin1Char('.')
           + QString::number(datum.year());
}

QString Uhrzeittext(const QDateTime &zeitpunkt)
{
    if (!zeitpunkt.isValid())
        return {};
    // Seconds are dropped, not rounded: 09:05:59 gives "09:05".
    return zweistellig(zeitpunkt.time().hour()) + QLatin1Char(':') + zweistellig(zeitpunkt.time().minute());
}

QString Datumzeittext(const QDateTime &zeitpunkt)
{
    if (!zeitpunkt.isValid())
        return {};
    const QDate datum = zeitpunkt.date();
    const int jahr = datum.year() < 100 ? datum.year() + 2000 : datum.year();
    return zweistellig(datum.day()) + QLatin1Char('.') + zweistellig(datum.month()) + QLatin1Char('.')
           + QString::number(jahr) + QStringLiteral(", ") + Uhrzeittext(zeitpunkt);
}

QString Statusuhrtext(const QDateTime &jetzt)
{
    // This is the overload with a format string. "mm" means the month in the first format and
    // minutes in the second, because there it follows the hours. An invalid time leaves just ", ".
    return Datumzeittext(jetzt, QStringLiteral("dd.mm.yyyy")) + QStringLiteral(", ")
           + Datumzeittext(jetzt, QStringLiteral("hh:mm:ss"));
}

namespace {

// The date of day, month and year as written; a year of one or two digits
// lies within the hundred years from `fensterbeginn`.
std::optional<QDate> Datumaustext(const QString &tag, const QString &monat, const QString &jahrtext, int fensterbeginn)
{
    int jahr = jahrtext.toInt();
    // The length of the text decides, not its value: "15" gets a century, "0015" stays the year
    // 15.
    if (jahrtext.size() <= 2) {
        // Starts in the century of the window's first year and moves on by one if that falls
        // before the window. With a window from 1976, "76" stays 1976, while "27" becomes 1927 and
        // then 2027.
        jahr += fensterbeginn / 100 * 100;
        if (jahr < fensterbeginn)
            jahr += 100;
    }
    // QDate does the range check, so 31.02. or month 13 ends as no value.
    const QDate datum(jahr, monat.toInt(), tag.toInt());
    if (!datum.isValid())
        return std::nullopt;
    return datum;
}

} // namespace

std::optional<QDate> Datumtextlesen(const QString &text)
{
    static const QRegularExpression muster(QStringLiteral(R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{1,4})\s*$)"));
    const QRegularExpressionMatch treffer = muster.match(text);
    if (!treffer.hasMatch())
        return std::nullopt;
    return Datumaustext(treffer.captured(1), treffer.captured(2), treffer.captured(3), Aktuellesjahr() - 50);
}

std::optional<QDate> Datumeingabelesen(const QString &text, bool zurueck)
{
    // Day and month between separators, or two digits each without them;
    // then the year of four digits or two.
    static const QRegularExpression muster(
        QStringLiteral(R"(^\s*(?:(\d{1,2})[.,](\d{1,2})[.,]|(\d{2})(\d{2}))(\d{4}|\d{2})\s*$)"));
    const QRegularExpressionMatch treffer = muster.match(text);
    if (!treffer.hasMatch())
        return std::nullopt;
    // Group 1 needs at least one digit, so a length above 0 shows that the form with separators
    // matched. Otherwise groups 3 and 4 hold day and month: "271226" gives 27, 12 and, in group 5,
    // 26.
    const bool getrennt = treffer.capturedLength(1) > 0;
    return Datumaustext(treffer.captured(getrennt ? 1 : 3), treffer.captured(getrennt ? 2 : 4), treffer.captured(5),
                        Aktuellesjahr() - (zurueck ? 99 : 50));
}

bool Datumtextpruefen(QString &text)
{
    // The caller's text is changed even if the check then fails: in 2026 "31.02" becomes
    // "31.02.2026" and the result is false. "24.12." already has two dots, is left as it is and
    // fails for want of a year.
    if (text.count(QLatin1Char('.')) == 1)
        text += QLatin1Char('.') + QString::number(Aktuellesjahr());
    return Datumtextlesen(text).has_value();
}

// ---- Quarter-hour times -----------------------------------------------------------------

QStringList Viertelstunden(int ersteStunde, int letzteStunde)
{
    QStringList zeiten;
    // Clamping both ends drops impossible hours; a first hour after the last gives an empty list.
    // 8 to 9 gives eight times, from "08:00" to "09:45".
    for (int stunde = qMax(0, ersteStunde); stunde <= qMin(23, letzteStunde); ++stunde)
        for (int minute = 0; minute < 60; minute += 15)
            zeiten << zweistellig(stunde) + QLatin1Char(':') + zweistellig(minute);
    return zeiten;
}

std::pair<int, int> Uhrzeitstunden(bool schichtmodus)
{
    // These are also the fallback in shift mode: a shift time that cannot be read leaves its own
    // value in place, independently of the other.
    int erste = Globalkonfig.fuehrungsbeginn;
    int letzte = Globalkonfig.fuehrungsende;
    if (schichtmodus) {
        // Only the hour counts, so "06:30" gives 6. The pair is not checked for order.
        if (const auto beginn = Zeittextlesen(Globalkonfig.Schicht1von))
            erste = beginn->hour();
        if (const auto ende = Zeittextlesen(Globalkonfig.Schicht2bis))
            letzte = ende->hour();
    }
    return {erste, letzte};
}
