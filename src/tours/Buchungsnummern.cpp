/*
 * Previews, takes and gives back booking numbers. A take draws from the shared counter, formats
 * the result with the settings and today's date, and checks it against the database column before
 * handing it out. The last number taken is remembered in one variable of this program, so a return
 * needs an earlier successful take and works once for it. The settings are read again before a
 * draw and after a take or a return, so that the record in memory follows the stored counter.
 */
#include "tours/Buchungsnummern.h"

#include "common/Hilfsroutinen.h"
#include "common/Meldungen.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

#include <utility>

namespace {
// The number this program took last and may give back; -1 when none.
int letzteGenommene = -1;

// Width of fuehrungen.buchungsnr as the database has it.
int Buchungsnummerbreite()
{
    // Asks the live schema, so the limit follows the database in use. Without a connection, table,
    // column or known length it is 10, which just holds "00007/2026".
    if (datenbank && datenbank->Connection.verbunden()) {
        if (const Tabellenschema *schema = datenbank->Connection.tabellenschema(QStringLiteral("fuehrungen"))) {
            const int i = schema->index(QStringLiteral("buchungsnr"));
            if (i >= 0 && schema->spalten.at(i).laenge > 0)
                return schema->spalten.at(i).laenge;
        }
    }
    return 10;
}

} // namespace

QString Buchungsnummertext(int zaehler, int trenner, int jahr, const QDate &tag)
{
    QString text = Fuehrendenullen(zaehler, 5);
    switch (trenner) {
    case 0: text += QLatin1Char('/'); break;
    case 1: text += QLatin1Char(' '); break;
    case 2: text += QLatin1Char('-'); break;
    default: break;
    }
    if (jahr == 0)
        text += QString::number(tag.year());
    else if (jahr == 1)
        text += Fuehrendenullen(tag.year() % 100, 2);
    return text;
}

QString Buchungsnummerholen(bool hochzaehlen)
{
    if (!Globalkonfig.buchungsnrautomatisch)
        return {};
    if (!hochzaehlen) {
        // A look at the next number; the file is always written whole, so it
        // can be read without the lock.
        Buchungsnummerladen();
        if (!Globalkonfig.buchungsnrautomatisch)
            return {};
        return Buchungsnummertext(Globalkonfig.buchungsnr, Globalkonfig.buchungsnrtrenner, Globalkonfig.buchungsnrjahr,
                                  Heute());
    }

    Buchungsnummerladen();
    // Loading may have brought in settings changed at another workstation, so the switch is asked
    // again before a number is drawn.
    if (!Globalkonfig.buchungsnrautomatisch)
        return {};
    const Gezogenenummer gezogen = Nummerziehen(Buchungsnummernkreis(), 0);
    switch (gezogen.fehler) {
    case Gezogenenummer::Fehler::Keiner:
        break;
    case Gezogenenummer::Fehler::Gesperrt:
        Meldungen::warnung(QStringLiteral("Es konnte keine Buchungsnummer vergeben werden, weil ein anderer "
                                          "Arbeitsplatz gerade eine vergibt. Bitte versuchen Sie es noch einmal."));
        return {};
    case Gezogenenummer::Fehler::Nichtgeschrieben:
        Meldungen::warnung(QStringLiteral("Es konnte keine Buchungsnummer vergeben werden, weil „%1“ nicht "
                                          "geschrieben werden kann.")
                               .arg(Konfigurationsdatei()));
        return {};
    case Gezogenenummer::Fehler::Datenbank:
        Meldungen::warnung(QStringLiteral("Es konnte keine Buchungsnummer vergeben werden.\n") + gezogen.text);
        return {};
    }
    const int nummer = gezogen.nummer;
    const QString neu =
        Buchungsnummertext(nummer, Globalkonfig.buchungsnrtrenner, Globalkonfig.buchungsnrjahr, Heute());
    const int breite = Buchungsnummerbreite();
    if (neu.size() > breite) {
        // A counter of 100000 with separator and four-digit year has 11 characters and does not
        // fit a width of 10. The draw is handed back at once, and letzteGenommene keeps its value
        // because nothing was given out.
        Nummerzurueckgeben(Buchungsnummernkreis(), nummer);
        Buchungsnummerladen();
        Meldungen::warnung(QStringLiteral("Die Buchungsnummer „%1“ ist länger als die %2 Zeichen, die eine Führung "
                                          "aufnehmen kann, und wird nicht vergeben. Bitte wählen Sie in den "
                                          "Einstellungen ein kürzeres Trennzeichen oder Jahr.")
                               .arg(neu)
                               .arg(breite));
        return {};
    }
    letzteGenommene = nummer;
    // The counter as it stands now, so that saving the settings does not
    // count this taking as a change of the counter.
    Buchungsnummerladen();
    return neu;
}

void Buchungsnummerzurueckgeben()
{
    if (!Globalkonfig.buchungsnrautomatisch || letzteGenommene < 0)
        return;
    // The exchange clears the memory in the same step, so a second call finds -1 and leaves the
    // counter alone.
    Nummerzurueckgeben(Buchungsnummernkreis(), std::exchange(letzteGenommene, -1));
    Buchungsnummerladen();
}

void Buchungsnummerzurueckgeben(const QString &buchungsnr)
{
    // The remembered counter is formatted anew and compared as text. After a change of separator
    // or year format, or in a new year when the year is shown, the texts differ and the number
    // stays a gap.
    if (buchungsnr.isEmpty() || letzteGenommene < 0
        || Buchungsnummertext(letzteGenommene, Globalkonfig.buchungsnrtrenner, Globalkonfig.buchungsnrjahr, Heute())
               != buchungsnr)
        return;
    Buchungsnummerzurueckgeben();
}
