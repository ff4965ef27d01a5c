/*
 * Maintains rooms and their site assignments through the shared datenbank->Connection.
 * Raumloeschen checks for bookings, asks the user, checks again inside a transaction and then
 * calls Raumentfernen, which does the deleting. Raumloeschen and Raumherkunftsetzen have the
 * cursors read again once their transaction has ended. Raumloeschen shows database errors itself,
 * while the other writing functions leave them to the caller.
 */
#include "resources/Raumpflege.h"

#include "common/Grossklein.h"
#include "common/Meldungen.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Neulesen.h"
#include "data/Tools.h"
#include "data/Transaktion.h"

#include <QSqlQuery>

namespace {

Verbindung &db() { return datenbank->Connection; }

const QString kNummerfehlt = QStringLiteral("Bitte geben Sie eine eindeutige Raumnummer ein.");

// A failed delete, unless the lost reply of its commit leaves open whether it was done.
void loeschfehlerZeigen(const std::exception &fehler)
{
    Meldungen::fehler((Ausgangoffen(fehler) ? QStringLiteral("Ob der Raum gelöscht wurde, ist nicht sicher.\n\n")
                                            : QStringLiteral("Der Raum konnte nicht gelöscht werden.\n\n"))
                      + Meldungen::fehlertext(fehler));
}

} // namespace

// The set folds repeated rows for the same site into one key.
QSet<int> Raumherkuenftelesen(int raum)
{
    QSet<int> herkuenfte;
    QSqlQuery q = db().ausfuehren(QStringLiteral("select herkunft from herkunftzuordnung where raum = ?"), {raum});
    while (q.next())
        herkuenfte.insert(q.value(0).toInt());
    return herkuenfte;
}

void Raumherkunftsetzen(int raum, int herkunft, bool an)
{
    if (raum <= 0 || herkunft <= 0)
        return;
    const QString bedingung = QStringLiteral(" from herkunftzuordnung where raum = ? and herkunft = ?");
    {
        // The count decides whether anything is written, so repeating a call changes nothing. If
        // two rows already exist, assigning adds none and removing deletes both. The inner block
        // ends the transaction object before the cursors read again.
        Transaktion transaktion(db());
        const int vorhanden = db().einzelwert(QStringLiteral("select count(*)") + bedingung, {raum, herkunft}).toInt();
        if (an && vorhanden == 0)
            db().ausfuehren(QStringLiteral("insert into herkunftzuordnung (raum, herkunft) values (?, ?)"),
                            {raum, herkunft});
        else if (!an && vorhanden > 0)
            db().ausfuehren(QStringLiteral("delete") + bedingung, {raum, herkunft});
        transaktion.abschliessen();
    }
    Nachabschlussneulesen({datenbank->Herkunftzuordnung});
}

// The number stays empty here; Raumnummerfehler is what checks it once the user has entered one.
int Raumanlegen()
{
    const QDateTime jetzt = Jetzt();
    const QSqlQuery neu = db().ausfuehren(
        QStringLiteral("insert into raeume (angelegtvonnutzernr, angelegtam, letzteaenderung) values (?, ?, ?)"),
        {Globalkonfig.Benutzernr, jetzt, jetzt});
    return neu.lastInsertId().toInt();
}

QString Raumnummerfehler(int raum, const QString &nummer, bool vergleichen)
{
    const QString getrimmt = nummer.trimmed();
    if (getrimmt.isEmpty())
        return kNummerfehlt;
    if (!vergleichen)
        return {};
    // The room itself is excluded, so its unchanged number raises no conflict. Both sides are
    // trimmed and raised to capitals: an entered " a1" is compared as "A1" and collides with
    // another room's "A1".
    const QVariant andere = db().einzelwert(
        QStringLiteral("select zaehler from raeume where zaehler <> ? and upper(trim(nummer)) = ?"),
        {raum, GrossAZ(getrimmt)});
    return andere.isValid() ? kNummerfehlt : QString();
}

// The limit is today at midnight, so a booking that ended at 08:00 this morning still counts,
// while one that ended yesterday at 23:59 does not. Without an end, the start decides.
int Raumbelegungenabheute(int raum)
{
    return db()
        .einzelwert(QStringLiteral("select count(*) from raumbelegungen where raumnr = ? and coalesce(bis, von) >= ?"),
                    {raum, QDateTime(Heute(), QTime(0, 0))})
        .toInt();
}

bool Raumloeschen(int raum)
{
    if (raum <= 0)
        return false;
    QString nummer;
    // Refused while bookings from today on name the room; true when so.
    const auto gesperrt = [&] {
        // Used before the question and again inside the transaction. It reads nummer by reference,
        // so the number must be loaded before the first call or the message would lack it.
        const int belegungen = Raumbelegungenabheute(raum);
        if (belegungen == 0)
            return false;
        Meldungen::info(QStringLiteral("Der Raum %1 hat noch %2 Raumbelegungen ab heute und kann nicht gelöscht werden.")
                            .arg(nummer)
                            .arg(belegungen));
        return true;
    };
    try {
        nummer = db().einzelwert(QStringLiteral("select nummer from raeume where zaehler = ?"), {raum}).toString();
        if (gesperrt())
            return false;
    } catch (const std::exception &fehler) {
        loeschfehlerZeigen(fehler);
        return false;
    }
    // Asked between the two checks and outside the transaction, so none stays open while the user
    // thinks it over.
    if (!Meldungen::frage(QStringLiteral("Raum ") + nummer + QStringLiteral(" wirklich löschen?")))
        return false;
    try {
        // Returning from this block without abschliessen leaves the transaction uncommitted, and
        // nothing is deleted.
        Transaktion transaktion(db());
        // Booked meanwhile on another workstation?
        if (gesperrt())
            return false;
        Raumentfernen(raum);
        transaktion.abschliessen();
    } catch (const std::exception &fehler) {
        loeschfehlerZeigen(fehler);
        return false;
    }
    Nachabschlussneulesen({datenbank->Raeume, datenbank->Herkunftzuordnung});
    return true;
}

// Does not look at bookings; a caller that must respect them has to check Raumbelegungenabheute
// first, in the same transaction.
void Raumentfernen(int raum)
{
    if (!db().inTransaktion())
        throw Datenbankfehler(QStringLiteral("Ein Raum wird nur innerhalb einer Transaktion gelöscht."));
    db().ausfuehren(QStringLiteral("delete from herkunftzuordnung where raum = ?"), {raum});
    db().ausfuehren(QStringLiteral("delete from raeume where zaehler = ?"), {raum});
}
