/*
 * Turns one tour or booking into the finished texts a report prints, and hands them out by name.
 * Druckwerteberechnen fills a Druckwerte once per row from the times, the party, the guide, the
 * title and the row number. frxUserAnsprechpartnerGetValue then only looks texts up in it, so the
 * values have to be computed first. The time helpers give an empty string for an invalid time.
 */
#include "output/Druckwerte.h"

#include "common/DatumundZeittools.h"
#include "common/Hilfsroutinen.h"

namespace {
// The program's weekday short name of a date (Qt counts from Monday, the
// program from Sunday).
QString kuerzel(const QDate &datum) { return Wochentagkuerzel(datum.dayOfWeek() % 7 + 1); }
} // namespace

QString Stundeminute(const QDateTime &zeitpunkt)
{
    return zeitpunkt.isValid() ? zeitpunkt.time().toString(QStringLiteral("hh:mm")) : QString();
}

QString Wochentagdatumzeit(const QDateTime &zeitpunkt)
{
    // An invalid date has dayOfWeek() 0, which kuerzel would turn into 1, the same as Sunday (7 %
    // 7 + 1), so it must be caught here.
    if (!zeitpunkt.isValid())
        return {};
    return kuerzel(zeitpunkt.date()) + QStringLiteral(", ") + Datumtextdeutsch(zeitpunkt.date()) + QStringLiteral(", ")
           + Stundeminute(zeitpunkt);
}

Druckwerte Druckwerteberechnen(const QDateTime &von, const QDateTime &bis, const Druckpartei &partei,
                               const Druckguide &guide, const QString &titel, int datensatz)
{
    Druckwerte w;
    // Without a party the block is skipped whole, so not even labels such as "Telefonnr.: " are
    // set.
    if (partei.gefunden) {
        // One flag switches address, numbers, place and name together; private and office data
        // never mix.
        const bool inst = partei.institution;
        w.adresse = (inst ? partei.strassedienst : partei.strasse) + QStringLiteral(", ")
                    + (inst ? partei.plzdienst : partei.plz) + QLatin1Char(' ') + (inst ? partei.ortdienst : partei.ort);
        w.telefon = QStringLiteral("Telefonnr.: ") + (inst ? partei.teldienst : partei.telefon);
        w.handy = QStringLiteral("Handy: ") + (inst ? partei.handydienst : partei.handy);
        w.fax = QStringLiteral("Telefax: ") + (inst ? partei.faxdienst : partei.fax);
        w.GruppenOrt = inst ? partei.ortdienst : partei.ort;
        w.GruppenNameOrga = inst ? partei.organisation : Personennameformatieren(partei.name, partei.vorname, false);
    }
    if (guide.gefunden) {
        w.guidestrasse = guide.strasse;
        w.guideort = guide.plz + QLatin1Char(' ') + guide.ort;
        w.guidetel = guide.telefon;
        w.guidehandy = guide.handy;
    }
    if (von.isValid())
        w.beginn = Datumtextdeutsch(von.date()) + QStringLiteral(", ") + kuerzel(von.date()) + QStringLiteral(", Kw ")
                   + QString::number(Kalenderwoche(von.date()));
    w.beginnzeit = von.isValid() ? Stundeminute(von) + QStringLiteral(" Uhr") : QString();
    // `ende` is the bare time, while `endezeit` adds " Uhr" only to a valid one, so no lone unit
    // is printed.
    w.ende = Stundeminute(bis);
    w.endezeit = bis.isValid() ? w.ende + QStringLiteral(" Uhr") : QString();
    w.titel = titel;
    // Pads to at least two digits: 7 gives "07", 123 stays "123".
    w.datensatz = QStringLiteral("%1").arg(datensatz, 2, 10, QLatin1Char('0'));
    return w;
}

QString frxUserAnsprechpartnerGetValue(const QString &name, const Druckwerte &w)
{
    if (name.compare(QStringLiteral("GruppenOrt"), Qt::CaseInsensitive) == 0)
        return w.GruppenOrt;
    if (name.compare(QStringLiteral("GruppenNameOrga"), Qt::CaseInsensitive) == 0)
        return w.GruppenNameOrga;
    // The table holds pointers into `w`, so only the matching text is copied. Unlike the two names
    // above, these must match in case: "Titel" finds nothing and yields an empty string.
    const std::pair<const char *, const QString *> werte[] = {
        {"adresse", &w.adresse},       {"telefon", &w.telefon},       {"handy", &w.handy},
        {"fax", &w.fax},               {"beginn", &w.beginn},         {"beginnzeit", &w.beginnzeit},
        {"ende", &w.ende},             {"endezeit", &w.endezeit},     {"datensatz", &w.datensatz},
        {"guidestrasse", &w.guidestrasse}, {"guideort", &w.guideort}, {"guidetel", &w.guidetel},
        {"guidehandy", &w.guidehandy}, {"titel", &w.titel}};
    for (const auto &[n, wert] : werte)
        if (name == QLatin1String(n))
            return *wert;
    return {};
}
