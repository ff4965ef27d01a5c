/*
 * Finds a user row, checks the password and turns that row into the session's identity and rights.
 * The functions work through the cursor of the passed table: Nutzersuchen places it, and the
 * password check, Benutzerdatenuebernehmen and Benutzeranmelden then use the row it stands on.
 * Password login and single sign-on meet in Benutzeranmelden, which fills Globalkonfig and sets
 * Benutzerangemeldet. Changing a password finds its row by key instead and leaves the session data
 * alone.
 */
#include "app/Anmeldelogik.h"

#include "common/Grossklein.h"
#include "common/Kennwort.h"
#include "common/Sitzung.h"
#include "data/Tabelle.h"
#include "data/Tools.h"

int Anmeldeversuche = 0;

QString Einmalanmeldename(const QString &windowsname)
{
    // The upper-case copy serves just the test; the result is cut from the original, so
    // "rvt\Meier" gives "Meier" and "Meier" stays as it is.
    return GrossAZ(windowsname).contains(QStringLiteral("RVT\\")) ? windowsname.mid(4) : windowsname;
}

bool Nutzersuchen(Tabelle &nutzer, const QString &benutzername)
{
    if (benutzername.isEmpty())
        return false;
    // The column compares without regard to case on both engines (on MariaDB
    // also without regard to accents and trailing blanks), so the index finds
    // every candidate; the exact rule is applied here.
    QSqlQuery kandidaten = nutzer.verbindung()->ausfuehren(
        QStringLiteral("select zaehler, benutzername from nutzer where benutzername = ? order by zaehler"),
        {benutzername});
    // Candidates come in order of their key, so if several names match, the lowest zaehler wins.
    // On MariaDB a search for "Muller" may also return "Müller", which the exact comparison passes
    // over.
    while (kandidaten.next()) {
        if (GleichOhneGrossklein(kandidaten.value(1).toString(), benutzername))
            return nutzer.locate(QStringLiteral("zaehler"), kandidaten.value(0));
    }
    return false;
}

// Expects the cursor on the user's row. Rights joined with `su` are granted to a superuser even
// when their own column is false.
void Benutzerdatenuebernehmen(Datenmenge &nutzer)
{
    const auto recht = [&nutzer](const char *spalte) { return nutzer.fieldByName(QLatin1String(spalte)).asBoolean(); };
    // A database of an earlier installation may lack the newer access columns;
    // then everybody may open those modules.
    const auto zugriff = [&nutzer, &recht](const char *spalte) {
        // The column test comes first and short-circuits, so a missing column is never read and
        // counts as granted.
        return !nutzer.verbindung()->hatSpalte(QStringLiteral("nutzer"), QLatin1String(spalte)) || recht(spalte);
    };
    TKonfig &k = Globalkonfig;
    k.Benutzernr = nutzer.fieldByName(QStringLiteral("zaehler")).asInteger();
    k.Benutzername = nutzer.fieldByName(QStringLiteral("benutzername")).asString();
    k.vollstaendigerbenutzername = nutzer.fieldByName(QStringLiteral("name")).asString();
    const bool su = recht("superuser");
    k.superuser = su;
    k.benutzerraeumelesen = recht("raeume") || su;
    k.benutzerfuehrungenlesen = recht("fuehrungen") || su;
    k.benutzeraktivitaetenlesen = recht("aktivitaeten") || su;
    k.benutzertechniklesen = recht("technik") || su;
    k.benutzerraeumeschreiben = recht("raeumeschreiben") || su;
    k.benutzerfuehrungenschreiben = recht("fuehrungenschreiben") || su;
    k.benutzeraktivitaetenschreiben = recht("aktivitaetenschreiben") || su;
    k.benutzertechnikschreiben = recht("technikschreiben") || su;
    k.benutzerinfoslesen = recht("infos") || su;
    k.benutzerinfosschreiben = recht("infosschreiben") || su;
    k.benutzergruppenverwschreiben = recht("gruppenverwschreiben") || su;
    k.benutzergruppenverwlesen = recht("gruppenverw") || su;
    k.benutzerkonfigschreiben = recht("zugriffkonfiguration") || su;
    k.benutzerguidezaehler = nutzer.fieldByName(QStringLiteral("guidezaehler")).asInteger();
    k.BenutzerHerkunft = nutzer.fieldByName(QStringLiteral("herkunft")).asString();
    const Feld angebot = nutzer.fieldByName(QStringLiteral("standardangebot"));
    // An empty field becomes -1, which keeps "no default offer" apart from a stored 0.
    k.BenutzerStandardAngebot = angebot.isNull() ? -1 : angebot.asInteger();
    k.Benutzerstatistikeingabeoeffnen = zugriff("zugriffstatistikeingabe") || su;
    k.benutzerverteilerlistengeneratoroeffnen = zugriff("zugriffverteilerlistengen") || su;
    k.benutzerTagesuebersichtlesen = recht("tagesuebersichtlesen");
}

void Benutzeranmelden(Tabelle &nutzer, const QString *kennworteingabe)
{
    // Runs outside the try block, so an error while reading the row reaches the caller and
    // Benutzerangemeldet stays unchanged.
    Benutzerdatenuebernehmen(nutzer);
    try {
        QString neuerHash;
        // Renewing the hash needs the typed password. Single sign-on passes none, so the null test
        // leaves the stored form untouched there.
        if (kennworteingabe && Kennwortneuhashen(nutzer.fieldByName(QStringLiteral("passwort")).asString()))
            neuerHash = Kennworthashbilden(*kennworteingabe);
        nutzer.edit();
        if (!neuerHash.isEmpty())
            nutzer.setValue(QStringLiteral("passwort"), neuerHash);
        nutzer.setValue(QStringLiteral("angemeldet"), true);
        nutzer.post();
    } catch (const std::exception &) {
        // The mark is information only, and a password that stays in its old
        // form is renewed at the next login.
        nutzer.cancel();
    }
    // Reached even when the row could not be written; the login does not depend on that update.
    Benutzerangemeldet = true;
}

bool Einmalanmeldung(Tabelle &nutzer, const QString &windowsname)
{
    if (!Nutzersuchen(nutzer, Einmalanmeldename(windowsname)))
        return false;
    Benutzeranmelden(nutzer);
    return true;
}

bool Anmeldungpruefen(Tabelle &nutzer, const QString &benutzername, const QString &kennwort)
{
    if (!Nutzersuchen(nutzer, benutzername)) {
        Kennwortscheinpruefen(kennwort);
        return false;
    }
    // Nutzersuchen has moved the cursor, so this reads the stored form of the user just found.
    if (!Kennwortpruefen(kennwort, nutzer.fieldByName(QStringLiteral("passwort")).asString()))
        return false;
    Benutzeranmelden(nutzer, &kennwort);
    return true;
}

Kennwortaenderungsergebnis Kennwortaendern(Tabelle &nutzer, int benutzernr, const QString &altesKennwort,
                                           const QString &neuesKennwort, const QString &bestaetigung)
{
    // Compared before locate(), so a mistyped confirmation leaves the cursor where it was.
    if (neuesKennwort != bestaetigung)
        return Kennwortaenderungsergebnis::Ungleich;
    if (!nutzer.locate(QStringLiteral("zaehler"), benutzernr))
        return Kennwortaenderungsergebnis::NutzerFehlt;
    if (!Kennwortpruefen(altesKennwort, nutzer.fieldByName(QStringLiteral("passwort")).asString()))
        return Kennwortaenderungsergebnis::AltesFalsch;
    // Hashed before edit(), so an exception here does not leave the row in edit mode.
    const QString hash = Kennworthashbilden(neuesKennwort);
    nutzer.edit();
    nutzer.setValue(QStringLiteral("passwort"), hash);
    try {
        nutzer.post();
    } catch (...) {
        // Drops the pending edit so the table is usable again, then passes the error on to the
        // caller.
        nutzer.cancel();
        throw;
    }
    return Kennwortaenderungsergebnis::Geaendert;
}
