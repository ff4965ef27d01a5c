#pragma once
// The rules of the user administration, apart from its window: new users with
// their default rights, the marks that the administration clears on all users,
// the default account, and the sites (origins) a user belongs to.

#include <QList>
#include <QSet>
#include <QString>

class Tabelle;
class Verbindung;

// Appends a `nutzer` row with the default rights (reading tours, technical
// orders, rooms, info board and activities; nothing else) and posts it; the
// cursor stands on the new user.
void Benutzerhinzufuegen(Tabelle &nutzer);

// Why `name` cannot be the login name of the user with the key `benutzer`:
// another user has a name that equals it by the login's a–z rule. Empty
// when the name is free.
QString Benutzernamevergeben(Verbindung &verbindung, int benutzer, const QString &name);

// Why the logged-in user `angemeldet` may not delete the user `benutzer`
// (loeschen) or take the superuser right from them: the last superuser
// cannot do either to themself. Empty when it is allowed.
QString Superuserbehalten(Verbindung &verbindung, int benutzer, int angemeldet, bool loeschen);

// Deletes the current user together with the user's `herkunftzuordnung` rows.
void Benutzerloeschen(Tabelle &nutzer, Tabelle &herkunftzuordnung);

// Clears the Boolean column on every user where it is set, except the user
// with the key `ausser` (0: nobody is spared), posting each change; returns
// to the row that was current. The views do not follow the walk.
void Markierungzuruecksetzen(Tabelle &nutzer, const QString &spalte, int ausser = 0);

// Sets the default-account mark of the current user to `markiert` after
// clearing it on every user, so that at most one user carries it.
void Standardbenutzerkontosetzen(Tabelle &nutzer, bool markiert);

struct Herkunfteintrag
{
    int zaehler = 0;
    QString name;
};

// Every origin with a non-empty name, in name order.
QList<Herkunfteintrag> Herkunftsliste(Verbindung &verbindung);

// The keys of the origins assigned to the user.
QSet<int> Benutzerherkuenfte(Verbindung &verbindung, int benutzer);

// Makes the assignments of the listed origins match the choice: a chosen
// origin without a `herkunftzuordnung` row gets one, an origin not chosen
// loses its rows. Origins not listed are left alone.
void Benutzerherkuenftesetzen(Tabelle &herkunftzuordnung, int benutzer, const QList<int> &aufgefuehrt,
                              const QSet<int> &gewaehlt);
