/*
 * Turns dates and times into text by letter-coded format strings and reads times typed as text.
 * The public text functions check validity and then pass through anhaengen, which walks the format
 * run by run and calls itself for codes that stand for another format. Those inner formats come
 * from the global Formate, so changing it alters later output throughout the program.
 */
#include "common/Formate.h"

#include <QRegularExpression>

#include <array>

Datumsformate Formate;

void Zeitformatesetzen(const QString &format)
{
    Formate.kurzeZeit = format;
    Formate.langeZeit = format;
}

namespace {

const std::array<const char16_t *, 7> kurzeTagesnamen{u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa", u"So"};
const std::array<const char16_t *, 7> langeTagesnamen{u"Montag",  u"Dienstag", u"Mittwoch", u"Donnerstag",
                                                      u"Freitag", u"Samstag",  u"Sonntag"};
const std::array<const char16_t *, 12> kurzeMonatsnamen{u"Jan", u"Feb", u"Mär", u"Apr", u"Mai", u"Jun",
                                                        u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"};
const std::array<const char16_t *, 12> langeMonatsnamen{u"Januar",    u"Februar", u"März",     u"April",
                                                        u"Mai",       u"Juni",    u"Juli",     u"August",
                                                        u"September", u"Oktober", u"November", u"Dezember"};

QString zahl(int wert, int stellen) { return QStringLiteral("%1").arg(wert, stellen, 10, QLatin1Char('0')); }

// Formats nested through ddddd, dddddd, t, tt and c go two levels deep at most,
// so that a format naming itself cannot loop.
void anhaengen(QString &aus, const QDateTime &wert, const QString &format, int ebene)
{
    // The outer format runs at level 0, so levels 1 and 2 are the nested ones.
    if (ebene > 2)
        return;
    const QDate datum = wert.date();
    const QTime zeit = wert.time();
    QChar letzterBuchstabe;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar zeichen = format.at(i);
        if (zeichen == u'\'' || zeichen == u'"') {
            // Without a closing quote the rest of the format is taken literally.
            const qsizetype ende = format.indexOf(zeichen, i + 1);
            const qsizetype bis = ende < 0 ? format.size() : ende;
            aus += format.mid(i + 1, bis - i - 1);
            i = bis + 1;
            continue;
        }
        qsizetype anzahl = 1;
        // A run of the same character forms one code, and its length selects the form. The
        // comparison is case-sensitive, so "Dd" makes two codes.
        while (i + anzahl < format.size() && format.at(i + anzahl) == zeichen)
            ++anzahl;
        QChar art = zeichen.toUpper();
        if (art.isLetter() && art.unicode() < 128) {
            // M directly after an hour code means minutes: in "hh:mm" the colon is no letter, so H
            // is still the last one. In "dd.mm" the last letter is D and M stays the month.
            // Storing N afterwards makes a later "mm" the month again.
            if (art == u'M' && letzterBuchstabe == u'H')
                art = u'N';
            letzterBuchstabe = art;
        }
        switch (art.unicode()) {
        case u'D':
            if (anzahl == 1 || anzahl == 2)
                aus += zahl(datum.day(), int(anzahl));
            else if (anzahl == 3)
                aus += QString::fromUtf16(kurzeTagesnamen.at(datum.dayOfWeek() - 1));
            else if (anzahl == 4)
                aus += QString::fromUtf16(langeTagesnamen.at(datum.dayOfWeek() - 1));
            else
                anhaengen(aus, wert, anzahl == 5 ? Formate.kurzesDatum : Formate.langesDatum, ebene + 1);
            break;
        case u'M':
            if (anzahl <= 2)
                aus += zahl(datum.month(), int(anzahl));
            else if (anzahl == 3)
                aus += QString::fromUtf16(kurzeMonatsnamen.at(datum.month() - 1));
            else
                aus += QString::fromUtf16(langeMonatsnamen.at(datum.month() - 1));
            break;
        case u'Y':
            // One or two letters give 2015 as "15", three or more as "2015".
            aus += anzahl <= 2 ? zahl(datum.year() % 100, 2) : zahl(datum.year(), 4);
            break;
        case u'H':
            aus += zahl(zeit.hour(), anzahl >= 2 ? 2 : 1);
            break;
        case u'N':
            aus += zahl(zeit.minute(), anzahl >= 2 ? 2 : 1);
            break;
        case u'S':
            aus += zahl(zeit.second(), anzahl >= 2 ? 2 : 1);
            break;
        case u'Z':
            // 7 ms give "007" with three letters, but "7" with one or two.
            aus += zahl(zeit.msec(), anzahl >= 3 ? 3 : 1);
            break;
        case u'T':
            anhaengen(aus, wert, anzahl == 1 ? Formate.kurzeZeit : Formate.langeZeit, ebene + 1);
            break;
        case u'C':
            anhaengen(aus, wert, Formate.kurzesDatum, ebene + 1);
            // At exactly midnight "c" gives the date alone.
            if (zeit.msecsSinceStartOfDay() != 0) {
                aus += QLatin1Char(' ');
                anhaengen(aus, wert, Formate.langeZeit, ebene + 1);
            }
            break;
        case u'/':
            // The slash stands for the date separator, written here as a dot.
            aus += QString(anzahl, QLatin1Char('.'));
            break;
        default:
            // Characters without a meaning of their own, unknown letters included, are copied as
            // they stand.
            aus += format.mid(i, anzahl);
        }
        i += anzahl;
    }
}

} // namespace

QString Datumzeittext(const QDateTime &wert, const QString &format)
{
    // Needed before the name tables: an invalid date has weekday 0, and at(-1) would throw.
    if (!wert.isValid())
        return {};
    QString aus;
    anhaengen(aus, wert, format, 0);
    return aus;
}

QString Datumtext(const QDate &datum)
{
    return datum.isValid() ? Datumzeittext(QDateTime(datum, QTime(0, 0)), Formate.kurzesDatum) : QString();
}

QString Zeittext(const QTime &zeit)
{
    // A QDateTime needs a valid date; this one shows only if the long time format contains date
    // codes.
    return zeit.isValid() ? Datumzeittext(QDateTime(QDate(1899, 12, 30), zeit), Formate.langeZeit) : QString();
}

std::optional<QTime> Zeittextlesen(const QString &text)
{
    // At most four digits per part keep toInt from overflowing; the actual range is checked below.
    static const QRegularExpression muster(
        QStringLiteral(R"(^\s*([0-9]{1,4})(?:\s*:\s*([0-9]{1,4})(?:\s*:\s*([0-9]{1,4}))?)?\s*$)"));
    const QRegularExpressionMatch treffer = muster.match(text);
    if (!treffer.hasMatch())
        return std::nullopt;
    // A part left out is captured as an empty text, which toInt turns into 0: "9" gives 09:00:00
    // and "9:5" gives 09:05:00.
    const int stunde = treffer.captured(1).toInt();
    const int minute = treffer.captured(2).toInt();
    const int sekunde = treffer.captured(3).toInt();
    // "24:00" and "9:60" end here without a value.
    if (!QTime::isValid(stunde, minute, sekunde))
        return std::nullopt;
    return QTime(stunde, minute, sekunde);
}
