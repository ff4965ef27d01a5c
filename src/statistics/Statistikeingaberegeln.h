#pragma once
// The rules of the visitor statistics entry without its window: the derived
// outdoor count of the KVT site, a new entry, moving and
// deleting a day's entries and the recalculation. Each change that writes
// several rows runs in one transaction; questions are the window's, asked
// before. Errors are Datenbankfehler.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class Verbindung;
struct Listenabfrage;

inline const QString kAussengelaende = QStringLiteral("KVT: Außengelände");

// The derived count of n visitors at p percent, in exact decimals: below 100
// percent n plus the whole part of n × p / 100, from 100 on that whole part
// alone. Nothing without a percentage or at 0 percent. A percentage outside
// 0 .. 1000 or a result outside the count column's range is refused
// (Datenbankfehler with a German message) rather than stored.
std::optional<int> Abgeleiteteanzahl(int anzahl, std::optional<double> prozentsatz);
// The base location of an entry on that day: before 1 October 2013 always
// "Dokuzentrum", else the setting.
QString Grundlagestandort(const QDate &datum, const QString &einstellung);
// Whether the counting point counts the base: "KVT:" or "KVT: " followed by
// the base, the base itself, or a name containing it (letters a-z compared in
// upper case).
bool Basiszaehlpunkt(const QString &zaehlpunkt, const QString &basis);

// The key of the counting point with that name (letters a-z without regard
// to case), if there is one.
std::optional<qint64> Zaehlpunktsuchen(Verbindung &v, const QString &name);

// Creates or updates the derived outdoor-area entry of the entry with the
// key (within the caller's transaction, if any). True when a derived count
// was written.
bool automatischberechnen(Verbindung &v, qint64 zaehler, const QString &einstellung, const QString &benutzer);
// Stores the count of the entry and, for the site KVT, its derived entry, in
// one transaction.
void Anzahlspeichern(Verbindung &v, qint64 zaehler, const QVariant &anzahl, const QString &einstellung,
                     const QString &benutzer);

// The counting point a new entry of the origin gets when the list is not
// filtered by one: "KVT: Kapelle" for the site KVT, "WDT: Einzelbesucher"
// for WDT (names compared with a-z without regard to case); none for any
// other origin or a point that does not exist.
std::optional<qint64> Standortzaehlpunkt(Verbindung &v, const QString &herkunft);

struct Neuereintrag
{
    qint64 herkunft = 0;
    std::optional<qint64> zaehlpunkt;
    std::optional<qint64> kategorie;
    QDateTime datum;
    QDateTime angelegtam;
    QString angelegtvon;
};
// Appends one entry without a count; returns its key. When the reply to the
// insert was lost, the entry is looked up on the renewed connection: found,
// its key; not there, an error saying it was not made; the look-up failing
// as well, the error whose outcome is open.
qint64 Eintraganlegen(Verbindung &v, const Neuereintrag &e);

// Moves the entry to the day, keeping its time; with `alleanderen` every entry
// of the entry's old day and origin as well, each keeping its time. One
// transaction.
void Datumverschieben(Verbindung &v, qint64 zaehler, const QDate &neu, bool alleanderen);
// The entries of the entry's day and origin (listed or not).
int Tageseintraegezaehlen(Verbindung &v, qint64 zaehler);
// Deletes them in one transaction.
void Tagloeschen(Verbindung &v, qint64 zaehler);
// Deletes the entry with its derived entry in one transaction.
void Eintragloeschen(Verbindung &v, qint64 zaehler);
// Deletes the derived outdoor entries among the entries and derives them
// afresh from the others, in one transaction. A hand-entered count at the
// outdoor point stays.
void Aussengelaendeneuberechnen(Verbindung &v, const QList<qint64> &eintraege, const QString &einstellung,
                                const QString &benutzer);

// Writes one column of the entry (the counting point or origin chosen in the editor).
void Eintragsfeldspeichern(Verbindung &v, qint64 zaehler, const QString &spalte, const QVariant &wert);
// The keys of every entry of a list statement, in its order.
QList<qint64> Listenschluessel(Verbindung &v, const Listenabfrage &liste);
