/*
 * Converts between times of day, quarter-hour slots and board columns, and works out the times of
 * new, moved and resized records. Two slot counts run side by side: absolute ones from midnight,
 * 96 to a day, and relative ones from the first visible hour, so a caller must use the same first
 * hour in both directions. The write-back functions first compute raw times, then clamp each to
 * its day with Aufdentag, and last put the pair in order with geordnet. The visible hours and the
 * default length come from Globalkonfig.
 */
#include "controls/Planungsraster.h"

#include "common/DatumundZeittools.h"
#include "common/Formate.h"
#include "data/Tools.h"

#include <QLocale>

#include <cmath>

Planerstunden Planerstundenpruefen(int erste, int letzte)
{
    // One bad hour discards both: 8 and 25 give the default 7 to 20, not 8 to 20.
    if (erste < 0 || erste > 23 || letzte < 1 || letzte > 24 || letzte <= erste)
        return {};
    return {erste, letzte};
}

Planerstunden Planerstundeneinstellung()
{
    return Planerstundenpruefen(Globalkonfig.fuehrungsbeginn, Globalkonfig.fuehrungsende);
}

int Themenzeitminuten()
{
    const QTime zeit = Globalkonfig.themenzeit;
    const int minuten = zeit.isValid() ? zeit.hour() * 60 + zeit.minute() : 0;
    // Seconds are not counted, so a setting of 00:00:30 also ends up as 30 minutes.
    return minuten > 0 ? minuten : 30;
}

Anzeigebereich Anzeigebereichberechnen(const Planerstunden &stunden)
{
    // 7 to 20 gives rows 28 to 80; 0 to 24 gives 0 to 95, since 96 would already be the next day.
    return {4 * stunden.erste, stunden.letzte >= 24 ? 4 * stunden.letzte - 1 : 4 * stunden.letzte};
}

int Slotvonzeit(const QTime &zeit, int ersteStunde)
{
    int viertel = 0;
    switch (zeit.minute()) {
    case 15: viertel = 1; break;
    case 30: viertel = 2; break;
    case 45: viertel = 3; break;
    default: break;
    }
    // With first hour 7, 10:30 gives 4 × 3 + 2 = 14. A time before the first hour gives a negative
    // slot: 6:45 is −1.
    return 4 * (zeit.hour() - ersteStunde) + viertel;
}

QTime Zeitvonslot(int absolut)
{
    if (absolut < 0 || absolut >= 96)
        return {};
    return QTime(absolut / 4, 15 * (absolut % 4));
}

QTime Zeitvonzeile(int relativ, int ersteStunde)
{
    // Raised to 0 first, because the remainder of a negative slot would give negative minutes.
    // Relative 70 with first hour 7 is absolute 98, which becomes 23:30.
    const int absolut = qMax(0, Absoluterslot(relativ, ersteStunde));
    return QTime(qMin(absolut / 4, 23), 15 * (absolut % 4));
}

Slotspanne Slotsvonzeiten(const QDateTime &von, const QDateTime &bis, int ersteStunde)
{
    return {Slotvonzeit(von.time(), ersteStunde), Slotvonzeit(bis.time(), ersteStunde)};
}

int Positionsanzahl(Planeransicht ansicht, const QDate &datum)
{
    switch (ansicht) {
    case Planeransicht::Woche: return 7;
    case Planeransicht::Monat: return Tageimmonat(datum.month(), datum.year());
    default: return 1;
    }
}

QDate Positionsdatum(Planeransicht ansicht, const QDate &datum, int position)
{
    switch (ansicht) {
    case Planeransicht::Woche: return Montagderwoche(datum).addDays(position);
    case Planeransicht::Monat: return Monatsanfang(datum).addDays(position);
    default: return datum;
    }
}

int Positionsbreite(Planeransicht ansicht, const QDate &datum, int bildschirmbreite)
{
    const int breite = bildschirmbreite - 60;
    if (ansicht != Planeransicht::Woche && ansicht != Planeransicht::Monat)
        return breite;
    // Divided as double, since integer division would cut off instead of rounding. For a screen of
    // 1340 the week gives 1280 / 7 = 182.86, so 183 − 1 = 182.
    return int(std::nearbyint(double(breite) / Positionsanzahl(ansicht, datum))) - 1;
}

QStringList Positionstitel(Planeransicht ansicht, const QDate &datum, bool mitWochentag)
{
    // The empty first entry shifts the rest: position p has its caption at index p + 1.
    QStringList titel{QString()};
    const int anzahl = Positionsanzahl(ansicht, datum);
    for (int p = 0; p < anzahl; ++p)
        titel.append(Datumzeittext(QDateTime(Positionsdatum(ansicht, datum, p), QTime(0, 0)),
                                   mitWochentag ? QStringLiteral("ddd, dd.mm.yyyy") : QStringLiteral("dd.mm.yyyy")));
    return titel;
}

int Datensatzposition(Planeransicht ansicht, const QDateTime &start)
{
    switch (ansicht) {
    case Planeransicht::Woche: return start.date().dayOfWeek() - 1;
    case Planeransicht::Monat: return start.date().day() - 1;
    default: return 0;
    }
}

QString Tagesbeschriftung(const QDate &datum)
{
    return Datumzeittext(QDateTime(datum, QTime(0, 0)), QStringLiteral("dddd")) + QStringLiteral(", Kw.: ")
           + QString::number(Kalenderwoche(datum));
}

QDateTime Aufdentag(const QDateTime &zeit, const QDate &tag)
{
    if (zeit.date() > tag)
        return QDateTime(tag, QTime(23, 45));
    if (zeit.date() < tag)
        return QDateTime(tag, QTime(0, 0));
    return zeit;
}

namespace {

Terminspanne geordnet(Terminspanne spanne)
{
    // The end is raised to the start, never the start lowered, so a crossed pair collapses to zero
    // length.
    if (spanne.bis < spanne.von)
        spanne.bis = spanne.von;
    return spanne;
}

} // namespace

Terminspanne Neuertermin(const QDate &datum, int vonAbsolut, int bisAbsolut, int minuten)
{
    // The start is bounded to 0 to 95 so that Zeitvonslot returns a valid time. The end is added
    // as seconds from midnight instead, so slot 96 becomes 00:00 of the next day, which Aufdentag
    // turns into 23:45. Slots 40 to 41 with 30 minutes give 10:00 to 10:30, and 40 to 44 give
    // 10:00 to 11:00.
    const QDateTime von(datum, Zeitvonslot(qBound(0, vonAbsolut, 95)));
    const QDateTime bis = bisAbsolut == vonAbsolut + 1 ? von.addSecs(60LL * minuten)
                                                       : QDateTime(datum, QTime(0, 0)).addSecs(900LL * bisAbsolut);
    return geordnet({von, Aufdentag(bis, datum)});
}

Terminspanne Terminverschieben(const Terminspanne &alt, int viertelstunden, int tage)
{
    const qint64 sekunden = 900LL * viertelstunden;
    // The day limit is taken after the shift by days but before the quarter hours, so only the
    // latter are clamped. 22:00 to 23:00 moved by 6 quarter hours gives 23:30 to 23:45: the record
    // gets shorter at the edge of the day.
    return geordnet({Aufdentag(alt.von.addDays(tage).addSecs(sekunden), alt.von.date().addDays(tage)),
                     Aufdentag(alt.bis.addDays(tage).addSecs(sekunden), alt.bis.date().addDays(tage))});
}

Terminspanne Termingroesseaendern(const Terminspanne &alt, int anfangsdelta, int endedelta)
{
    // A start dragged past the end takes the end along: 10:00 to 11:00 with a start delta of 6
    // becomes 11:30 to 11:30.
    return geordnet({Aufdentag(alt.von.addSecs(900LL * anfangsdelta), alt.von.date()),
                     Aufdentag(alt.bis.addSecs(900LL * endedelta), alt.bis.date())});
}

