#include "tours/Buchungsnummern.h"

#include "common/Hilfsroutinen.h"
#include "common/Meldungen.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Tools.h"

#include <utility>

namespace {
// The number this program took last and may give back; -1 when none.
int letzteGenommene = -1;

// Width of fuehrungen.buchungsnr as the database has it.
int Buchungsnummerbreite()
{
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

    // Every message waits until the lock is released, so that an open box
    // holds up no other workstation.
    QString meldung;
    const QString text = [&meldung]() -> QString {
        const IniSperre sperre(Konfigurationsdatei(), Buchungsnummerwartezeit);
        if (!sperre.gesperrt()) {
            meldung = QStringLiteral("Es konnte keine Buchungsnummer vergeben werden, weil ein anderer Arbeitsplatz "
                                     "gerade eine vergibt. Bitte versuchen Sie es noch einmal.");
            return {};
        }
        Buchungsnummerladen();
        if (!Globalkonfig.buchungsnrautomatisch)
            return {};
        const int nummer = Globalkonfig.buchungsnr;
        const QString neu =
            Buchungsnummertext(nummer, Globalkonfig.buchungsnrtrenner, Globalkonfig.buchungsnrjahr, Heute());
        const int breite = Buchungsnummerbreite();
        if (neu.size() > breite) {
            meldung = QStringLiteral("Die Buchungsnummer „%1“ ist länger als die %2 Zeichen, die eine Führung "
                                     "aufnehmen kann, und wird nicht vergeben. Bitte wählen Sie in den "
                                     "Einstellungen ein kürzeres Trennzeichen oder Jahr.")
                          .arg(neu)
                          .arg(breite);
            return {};
        }
        Globalkonfig.buchungsnr = nummer + 1;
        const bool gespeichert = Buchungsnummerzaehlerspeichern();
        Buchungsnummerladen();
        if (!gespeichert || Globalkonfig.buchungsnr != nummer + 1) {
            meldung = QStringLiteral("Es konnte keine Buchungsnummer vergeben werden, weil „%1“ nicht "
                                     "geschrieben werden kann.")
                          .arg(Konfigurationsdatei());
            return {};
        }
        letzteGenommene = nummer;
        return neu;
    }();
    if (!meldung.isEmpty())
        Meldungen::warnung(meldung);
    return text;
}

void Buchungsnummerzurueckgeben()
{
    if (!Globalkonfig.buchungsnrautomatisch || letzteGenommene < 0)
        return;
    const int nummer = std::exchange(letzteGenommene, -1);
    const IniSperre sperre(Konfigurationsdatei(), Buchungsnummerwartezeit);
    // Without the lock the number stays a gap, which is harmless.
    if (!sperre.gesperrt())
        return;
    Buchungsnummerladen();
    if (Globalkonfig.buchungsnr != nummer + 1)
        return;
    Globalkonfig.buchungsnr = nummer;
    Buchungsnummerzaehlerspeichern();
}

void Buchungsnummerzurueckgeben(const QString &buchungsnr)
{
    if (buchungsnr.isEmpty() || letzteGenommene < 0
        || Buchungsnummertext(letzteGenommene, Globalkonfig.buchungsnrtrenner, Globalkonfig.buchungsnrjahr, Heute())
               != buchungsnr)
        return;
    Buchungsnummerzurueckgeben();
}
