/*
 * Creates, deletes and links topics and subtopics in the database and supplies the choices offered
 * for their fields. The writing functions send SQL straight through the shared connection of
 * datenbank, past the open datasets; those that add, delete or link rows therefore end by handing
 * the affected datasets to Nachabschlussneulesen. Deletion depends on the usage count from
 * Themaverwendungen, while the choice lists share one helper that turns rows into number and text.
 */
#include "tours/Themenpflege.h"

#include "common/Meldungen.h"
#include "data/Datenbanken.h"
#include "data/Neulesen.h"
#include "data/Transaktion.h"

namespace {
Verbindung &db() { return datenbank->Connection; }

} // namespace

int Themaverwendungen(Themenebene ebene, int zaehler)
{
    // Topics and subtopics are numbered in separate tables, so the level decides which column is
    // compared: 7 as a topic and 7 as a subtopic are different records.
    const QString sql = ebene == Themenebene::Thema
                            ? QStringLiteral("select count(*) from fuehrungen where themennr = ?")
                            : QStringLiteral("select count(*) from fuehrungen where subthema = ?");
    return db().einzelwert(sql, {zaehler}).toInt();
}

// Returns true only after the rows are deleted; a missing record, one in use or a declined
// question gives false. Switching off nachfragen skips the question but not the usage checks.
bool Themaloeschen(Themenebene ebene, int zaehler, bool nachfragen)
{
    const bool thema = ebene == Themenebene::Thema;
    const QVariant name = db().einzelwert(thema ? QStringLiteral("select thema from themen where zaehler = ?")
                                                : QStringLiteral("select titel from unterthemen where zaehler = ?"),
                                          {zaehler});
    if (!name.isValid())
        return false;   // deleted meanwhile
    const int verwendet = Themaverwendungen(ebene, zaehler);
    if (verwendet > 0) {
        Meldungen::warnung(QStringLiteral("%1 wird noch von %2 Angeboten verwendet und kann nicht gelöscht werden. "
                                          "Bitte blenden Sie es stattdessen aus.")
                               .arg(thema ? QStringLiteral("Das Thema") : QStringLiteral("Das untergeordnete Thema"))
                               .arg(verwendet));
        return false;
    }
    if (nachfragen) {
        const QString frage = thema ? QStringLiteral("Soll das gewählte Thema\n%1\nwirklich gelöscht werden?")
                                    : QStringLiteral("Soll das untergeordnete Thema %1 wirklich gelöscht werden?");
        if (!Meldungen::frage(frage.arg(name.toString())))
            return false;
    }
    {
        // The question may have stood open for a while, so the count is repeated before the first
        // delete. The block ends the transaction object before the datasets are read again.
        Transaktion transaktion(db());
        // Booked again meanwhile on another workstation? Then it stays.
        if (Themaverwendungen(ebene, zaehler) > 0)
            return false;
        if (thema) {
            // Dependent rows go first and the topic last, all in one transaction, so no subtopic,
            // origin link or guide entry stays behind for it.
            db().ausfuehren(QStringLiteral("delete from unterthemen where thema = ?"), {zaehler});
            db().ausfuehren(QStringLiteral("delete from herkunftzuordnung where thema = ?"), {zaehler});
            db().ausfuehren(QStringLiteral("delete from guidethemen where themennr = ?"), {zaehler});
            db().ausfuehren(QStringLiteral("delete from themen where zaehler = ?"), {zaehler});
        } else {
            db().ausfuehren(QStringLiteral("delete from unterthemen where zaehler = ?"), {zaehler});
        }
        transaktion.abschliessen();
    }
    Nachabschlussneulesen({datenbank->Themen, datenbank->Unterthemen, datenbank->Herkunftzuordnung, datenbank->GuideThemen});
    return true;
}

int Themaanlegen()
{
    // The new topic starts visible and without a name; the caller gets its number to find the row
    // again.
    const QSqlQuery q = db().ausfuehren(
        QStringLiteral("insert into themen (ausgeblendet, preismitteilnehmerzahlmul) values (?, ?)"), {false, true});
    Nachabschlussneulesen({datenbank->Themen});
    return q.lastInsertId().toInt();
}

int Unterthemaanlegen(int thema)
{
    const QSqlQuery q = db().ausfuehren(QStringLiteral("insert into unterthemen (thema, ausgeblendet) values (?, 0)"),
                                        {thema});
    Nachabschlussneulesen({datenbank->Unterthemen});
    return q.lastInsertId().toInt();
}

void Unterthemenausblendungergaenzen()
{
    // In SQL a null is neither equal nor unequal to 0, so a filter on the column would miss such
    // rows. Repeating the call changes nothing more.
    db().ausfuehren(QStringLiteral("update unterthemen set ausgeblendet = 0 where ausgeblendet is null"));
}

QList<int> Themenherkuenfte(int thema)
{
    QList<int> herkuenfte;
    QSqlQuery q = db().ausfuehren(QStringLiteral("select herkunft from herkunftzuordnung where thema = ?"), {thema});
    while (q.next())
        herkuenfte << q.value(0).toInt();
    return herkuenfte;
}

void Themenherkunftsetzen(int thema, int herkunft, bool zugeordnet)
{
    // Numbers start at 1 here; 0, which toInt also yields for an empty value, means no record is
    // chosen.
    if (thema <= 0 || herkunft <= 0)
        return;
    // Counting first makes the call repeatable: assigning an origin twice still leaves one row,
    // and removing an absent one does nothing.
    const bool vorhanden =
        db().einzelwert(QStringLiteral("select count(*) from herkunftzuordnung where thema = ? and herkunft = ?"),
                        {thema, herkunft})
            .toInt()
        > 0;
    if (zugeordnet && !vorhanden)
        db().ausfuehren(QStringLiteral("insert into herkunftzuordnung (thema, herkunft) values (?, ?)"),
                        {thema, herkunft});
    else if (!zugeordnet && vorhanden)
        db().ausfuehren(QStringLiteral("delete from herkunftzuordnung where thema = ? and herkunft = ?"),
                        {thema, herkunft});
    Nachabschlussneulesen({datenbank->Herkunftzuordnung});
}

namespace {
QList<Wahleintrag> auswahl(const QString &sql)
{
    // Relies on the column order of the query: number first, text second.
    QList<Wahleintrag> eintraege;
    QSqlQuery q = db().ausfuehren(sql);
    while (q.next())
        eintraege.append({q.value(0).toInt(), q.value(1).toString()});
    return eintraege;
}
} // namespace

QList<Wahleintrag> Herkunftsauswahl()
{
    // Equal names are ordered by number, which keeps their sequence stable between calls.
    return auswahl(QStringLiteral("select zaehler, herkunft from herkunft where herkunft is not null and "
                                  "herkunft <> '' order by herkunft, zaehler"));
}

QList<Wahleintrag> Angebotsauswahl()
{
    return auswahl(QStringLiteral("select zaehler, name from angebote order by name, zaehler"));
}

QList<Wahleintrag> Treffpunktauswahl()
{
    return auswahl(QStringLiteral("select zaehler, treffpunkt from treffpunkte order by treffpunkt, zaehler"));
}

QStringList Themenbereiche()
{
    QStringList bereiche;
    Abfrage *q = datenbank->sqlthemenbereiche;
    // Closing and reopening runs the query again, so areas entered since the last call appear. The
    // loop moves the cursor of this shared query and leaves it at the end.
    q->close();
    q->open();
    for (q->first(); !q->eof(); q->next())
        if (!q->field(0).asString().isEmpty())
            bereiche << q->field(0).asString();
    return bereiche;
}
