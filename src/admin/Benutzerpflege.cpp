/*
 * Creates and deletes user accounts and keeps their flags and origin assignments. Writes go
 * through the record cursor of Tabelle, lookups run as queries on Verbindung.
 * Benutzernamevergeben() and Superuserbehalten() write nothing: they judge the stored rows and
 * return a text for the user, empty if nothing stands in the way, so they belong before the write
 * they guard.
 */
#include "admin/Benutzerpflege.h"

#include "common/Grossklein.h"
#include "data/Tabelle.h"

// Gives each listed column a definite value in the new row. If a value or the post fails, the
// half-filled row is cancelled and the caller gets the exception.
void Benutzerhinzufuegen(Tabelle &nutzer)
{
    static const char *const gesetzt[] = {"fuehrungen", "technik", "raeume", "infos", "aktivitaeten"};
    static const char *const nicht[] = {"superuser", "fuehrungenschreiben", "technikschreiben", "raeumeschreiben",
                                        "infosschreiben", "aktivitaetenschreiben", "tagesuebersichtlesen",
                                        "angemeldet", "gruppenverw", "gruppenverwschreiben"};
    nutzer.append();
    try {
        for (const char *spalte : gesetzt)
            nutzer.setValue(QLatin1String(spalte), true);
        for (const char *spalte : nicht)
            nutzer.setValue(QLatin1String(spalte), false);
        nutzer.post();
    } catch (...) {
        nutzer.cancel();
        throw;
    }
}

// The account's own row is left out by zaehler, so keeping a name or changing just its case is not
// refused. An empty name counts as not taken.
QString Benutzernamevergeben(Verbindung &verbindung, int benutzer, const QString &name)
{
    if (name.isEmpty())
        return {};
    // The column compares without regard to case on both engines, so the
    // index finds every candidate; the login's own rule decides.
    QSqlQuery kandidaten = verbindung.ausfuehren(
        QStringLiteral("select benutzername, name from nutzer where benutzername = ? and zaehler <> ?"),
        {name, benutzer});
    while (kandidaten.next()) {
        if (GleichOhneGrossklein(kandidaten.value(0).toString(), name))
            return QStringLiteral("Der Benutzername „%1“ ist schon vergeben (an %2 als „%3“). Bitte wählen Sie "
                                  "einen anderen.")
                .arg(name, kandidaten.value(1).toString(), kandidaten.value(0).toString());
    }
    return {};
}

// Applies only to users changing their own account while they are stored as superuser. With one
// other superuser the count is 1 and the result empty; with none it is 0 and the refusal comes
// back. loeschen picks the wording, not the outcome.
QString Superuserbehalten(Verbindung &verbindung, int benutzer, int angemeldet, bool loeschen)
{
    if (benutzer != angemeldet
        || !verbindung.einzelwert(QStringLiteral("select superuser from nutzer where zaehler = ?"), {benutzer}).toBool())
        return {};
    const int andere =
        verbindung.einzelwert(QStringLiteral("select count(*) from nutzer where superuser = ? and zaehler <> ?"),
                              {true, benutzer})
            .toInt();
    if (andere > 0)
        return {};
    return loeschen ? QStringLiteral("Sie sind der letzte Superuser und können sich nicht selbst löschen.")
                    : QStringLiteral("Sie sind der letzte Superuser und können sich das Superuser-Recht nicht "
                                     "selbst nehmen.");
}

void Benutzerloeschen(Tabelle &nutzer, Tabelle &herkunftzuordnung)
{
    if (nutzer.isEmpty())
        return;
    // Read before the delete, because afterwards the cursor no longer stands on this user.
    const QVariant benutzer = nutzer.value(QStringLiteral("zaehler"));
    nutzer.deleteRecord();
    if (!herkunftzuordnung.active())
        herkunftzuordnung.open();
    // Each delete removes one assignment, so the search repeats until none of this user is left.
    while (herkunftzuordnung.locate(QStringLiteral("benutzer"), benutzer))
        herkunftzuordnung.deleteRecord();
}

namespace {
// Leaves the views stopped during a walk and brings the cursor back after it,
// also when the walk fails.
class Rundgang
{
public:
    explicit Rundgang(Tabelle &menge) : m_menge(menge), m_zeichen(menge.bookmark()) { m_menge.disableControls(); }
    ~Rundgang()
    {
        // A pending edit is dropped before the cursor moves back. Exceptions stop here because one
        // leaving a destructor ends the program; enableControls() stands outside the try so that
        // it still answers disableControls().
        try {
            m_menge.cancel();
            if (m_zeichen.gueltig())
                m_menge.gotoBookmark(m_zeichen);
        } catch (...) {
        }
        m_menge.enableControls();
    }
    Rundgang(const Rundgang &) = delete;
    Rundgang &operator=(const Rundgang &) = delete;

private:
    Tabelle &m_menge;
    Lesezeichen m_zeichen;
};
} // namespace

// ausser names the user whose mark stays; 0 means no exception. Rows without the mark are not
// written. If a post fails, Rundgang cancels the edit on the way out.
void Markierungzuruecksetzen(Tabelle &nutzer, const QString &spalte, int ausser)
{
    nutzer.checkBrowseMode();
    Rundgang rundgang(nutzer);
    for (nutzer.first(); !nutzer.eof(); nutzer.next()) {
        if (!nutzer.fieldByName(spalte).asBoolean()
            || (ausser != 0 && nutzer.fieldByName(QStringLiteral("zaehler")).asInteger() == ausser))
            continue;
        nutzer.edit();
        nutzer.setValue(spalte, false);
        nutzer.post();
    }
}

// Clearing first leaves at most one default account. Rundgang has put the cursor back on the
// chosen user before edit() runs; with markiert false no account is marked at the end.
void Standardbenutzerkontosetzen(Tabelle &nutzer, bool markiert)
{
    if (nutzer.isEmpty())
        return;
    Markierungzuruecksetzen(nutzer, QStringLiteral("iststandardbenutzerkonto"));
    nutzer.edit();
    nutzer.setValue(QStringLiteral("iststandardbenutzerkonto"), markiert);
    try {
        nutzer.post();
    } catch (...) {
        nutzer.cancel();
        throw;
    }
}

QList<Herkunfteintrag> Herkunftsliste(Verbindung &verbindung)
{
    QList<Herkunfteintrag> liste;
    QSqlQuery abfrage = verbindung.ausfuehren(
        QStringLiteral("select zaehler, herkunft from herkunft where herkunft is not null order by herkunft, zaehler"));
    while (abfrage.next()) {
        const QString name = abfrage.value(1).toString();
        // The query drops null names, this drops blank ones; the name itself is kept untrimmed.
        if (!name.trimmed().isEmpty())
            liste.append({abfrage.value(0).toInt(), name});
    }
    return liste;
}

QSet<int> Benutzerherkuenfte(Verbindung &verbindung, int benutzer)
{
    QSet<int> herkuenfte;
    QSqlQuery abfrage = verbindung.ausfuehren(
        QStringLiteral("select herkunft from herkunftzuordnung where benutzer = ? and herkunft is not null"), {benutzer});
    while (abfrage.next())
        herkuenfte.insert(abfrage.value(0).toInt());
    return herkuenfte;
}

// Only origins in aufgefuehrt are touched. With aufgefuehrt 1, 2, 3 and gewaehlt 2, 5, origin 2 is
// added unless present, 1 and 3 are removed, and 5 is ignored.
void Benutzerherkuenftesetzen(Tabelle &herkunftzuordnung, int benutzer, const QList<int> &aufgefuehrt,
                              const QSet<int> &gewaehlt)
{
    if (!herkunftzuordnung.active())
        herkunftzuordnung.open();
    const QString schluessel = QStringLiteral("benutzer;herkunft");
    for (const int herkunft : aufgefuehrt) {
        const QVariantList werte{benutzer, herkunft};
        if (gewaehlt.contains(herkunft)) {
            if (herkunftzuordnung.locate(schluessel, werte))
                continue;
            herkunftzuordnung.append();
            herkunftzuordnung.setValue(QStringLiteral("benutzer"), benutzer);
            herkunftzuordnung.setValue(QStringLiteral("herkunft"), herkunft);
            try {
                herkunftzuordnung.post();
            } catch (...) {
                herkunftzuordnung.cancel();
                throw;
            }
        } else {
            while (herkunftzuordnung.locate(schluessel, werte))
                herkunftzuordnung.deleteRecord();
        }
    }
}
