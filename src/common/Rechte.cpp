/*
 * Answers from the flags in Globalkonfig whether the user may write in a module.
 * Schreibrechtpruefen builds on Schreibrecht and adds the message.
 */
#include "common/Rechte.h"

#include "common/Meldungen.h"
#include "data/Tools.h"

bool Schreibrecht(Modul modul)
{
    const TKonfig &k = Globalkonfig;
    switch (modul) {
    case Modul::Fuehrungen:
        return k.benutzerfuehrungenschreiben;
    case Modul::Fuehrungsbuero:
        // A guide's account has a counter above 0: with the tours right and counter 12, Fuehrungen
        // is allowed but Fuehrungsbuero refused.
        return k.benutzerfuehrungenschreiben && k.benutzerguidezaehler <= 0;
    case Modul::Raeume:
        return k.benutzerraeumeschreiben;
    case Modul::Adressen:
        return k.benutzergruppenverwschreiben;
    case Modul::Aktivitaeten:
        return k.benutzeraktivitaetenschreiben;
    case Modul::Infos:
        return k.benutzerinfosschreiben;
    case Modul::Technik:
        return k.benutzertechnikschreiben;
    case Modul::Konfiguration:
        return k.benutzerkonfigschreiben && k.benutzerguidezaehler <= 0;
    case Modul::Verwaltung:
        return k.superuser;
    }
    // A value outside the enum gets no right.
    return false;
}

bool Schreibrechtpruefen(Modul modul)
{
    if (Schreibrecht(modul))
        return true;
    Meldungen::info(QStringLiteral("Sie haben keine Schreibrechte."));
    return false;
}
