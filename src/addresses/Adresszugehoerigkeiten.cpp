/*
 * Reads and writes an address's rows in three link tables, for categories, distribution lists and
 * user permissions, through the shared connection of `datenbank`. The readers first fetch the set
 * of linked keys, then run over the selectable entries and tick those found in the set. The
 * setters compare the wanted tick with the same kind of set and send an insert or delete only
 * where the two differ. Nothing is cached between calls, so each one works from the links as
 * stored at that moment.
 */
#include "addresses/Adresszugehoerigkeiten.h"

#include "data/Datenbanken.h"

#include <QHash>
#include <QSet>

namespace {

Verbindung &verbindung() { return datenbank->Connection; }

// The keys the address is linked to in a link table.
QSet<int> verknuepft(const char *tabelle, const char *spalte, int gruppe)
{
    QSet<int> schluessel;
    // Table and column names cannot be bound as parameters, so they are put into the text; the
    // callers pass literals, and only the address key is bound.
    QSqlQuery q = verbindung().ausfuehren(
        QStringLiteral("select %1 from %2 where gruppennr = ?").arg(QLatin1String(spalte), QLatin1String(tabelle)),
        {gruppe});
    while (q.next())
        schluessel.insert(q.value(0).toInt());
    return schluessel;
}

// `vorhanden` is the caller's knowledge of the stored row. When it equals `angehakt`, no statement
// is sent, so an existing link is not inserted twice.
void setzen(const char *tabelle, const char *spalte, int gruppe, int schluessel, bool angehakt, bool vorhanden)
{
    if (angehakt && !vorhanden) {
        // Only while the address exists: another workstation may have deleted it meanwhile.
        const QSqlQuery q = verbindung().ausfuehren(
            QStringLiteral("insert into %1 (gruppennr, %2) select zaehler, ? from gruppen where zaehler = ?")
                .arg(QLatin1String(tabelle), QLatin1String(spalte)),
            {schluessel, gruppe});
        // The insert takes its row from `gruppen` itself, so zero affected rows means that the
        // select found no such address.
        if (q.numRowsAffected() == 0)
            throw Datenbankfehler(QStringLiteral("Die Adresse gibt es nicht mehr; sie wurde inzwischen an einem "
                                                 "anderen Arbeitsplatz gelöscht."));
    } else if (!angehakt && vorhanden)
        verbindung().ausfuehren(QStringLiteral("delete from %1 where gruppennr = ? and %2 = ?")
                                    .arg(QLatin1String(tabelle), QLatin1String(spalte)),
                                {gruppe, schluessel});
}

// The stored links are read once, before the loop. With links {3, 5} and entries 3 unticked, 5
// ticked, 8 ticked, row 3 is deleted, 5 is left alone and 8 is inserted. A link whose key does not
// occur in `eintraege` stays, and a key should occur only once, since `vorhanden` is not updated
// along the way.
void abgleichen(const char *tabelle, const char *spalte, int gruppe, const QVector<Zugehoerigkeit> &eintraege)
{
    const QSet<int> vorhanden = verknuepft(tabelle, spalte, gruppe);
    for (const Zugehoerigkeit &e : eintraege)
        setzen(tabelle, spalte, gruppe, e.zaehler, e.angehakt, vorhanden.contains(e.zaehler));
}

// The query must deliver key, name and description in this order, because the columns are read by
// position.
QVector<Zugehoerigkeit> lesen(const QString &sql, const QSet<int> &angehakt)
{
    QVector<Zugehoerigkeit> eintraege;
    QSqlQuery q = verbindung().ausfuehren(sql);
    while (q.next()) {
        Zugehoerigkeit e;
        e.zaehler = q.value(0).toInt();
        e.name = q.value(1).toString();
        e.beschreibung = q.value(2).toString();
        e.angehakt = angehakt.contains(e.zaehler);
        eintraege << e;
    }
    return eintraege;
}

} // namespace

QVector<Kategorieknoten> Kategorienbaumlesen(int gruppe)
{
    const QSet<int> angehakt = verknuepft("gruppennrkategorienr", "kategorienr", gruppe);
    QVector<Kategorieknoten> baum;
    // Maps a top category's key to its index in `baum`. An index stays valid while the vector
    // grows; a pointer to an element might not.
    QHash<int, int> position;
    QSqlQuery q = verbindung().ausfuehren(QStringLiteral(
        "select zaehler, kategorie from kategorien where (ebene is null or ebene = 0) and kategorie <> '' "
        "order by kategorie, zaehler"));
    while (q.next()) {
        Kategorieknoten k;
        k.zaehler = q.value(0).toInt();
        k.name = q.value(1).toString();
        k.angehakt = angehakt.contains(k.zaehler);
        position.insert(k.zaehler, int(baum.size()));
        baum << k;
    }
    // The join keeps only children whose parent is on the top level, so deeper descendants do not
    // appear. Subcategories come in key order, not by name.
    q = verbindung().ausfuehren(QStringLiteral(
        "select u.zaehler, u.kategorie, u.oberkategorie from kategorien u join kategorien o on o.zaehler = u.oberkategorie "
        "where (o.ebene is null or o.ebene = 0) order by u.oberkategorie, u.zaehler"));
    while (q.next()) {
        const auto eltern = position.constFind(q.value(2).toInt());
        // A parent with an empty name passes this second query but was left out by the first; its
        // children have no node to hang on and are skipped.
        if (eltern == position.constEnd())
            continue;
        Kategorieknoten k;
        k.zaehler = q.value(0).toInt();
        k.name = q.value(1).toString();
        k.angehakt = angehakt.contains(k.zaehler);
        baum[*eltern].unterkategorien << k;
    }
    return baum;
}

void Kategoriesetzen(int gruppe, int kategorie, bool angehakt)
{
    // The link is looked up afresh, so setting the same state twice changes nothing the second
    // time.
    const bool vorhanden = verknuepft("gruppennrkategorienr", "kategorienr", gruppe).contains(kategorie);
    setzen("gruppennrkategorienr", "kategorienr", gruppe, kategorie, angehakt, vorhanden);
}

QVector<Zugehoerigkeit> Verteilerlistenlesen(int gruppe)
{
    return lesen(QStringLiteral("select zaehler, verteilerprio, beschreibung from verteilerprio "
                                "where (automatisch is null or automatisch = 0) and verteilerprio <> '' "
                                "order by verteilerprio, zaehler"),
                 verknuepft("gruppennrverteilerprionr", "verteilerprionr", gruppe));
}

QVector<Zugehoerigkeit> Nutzerrechtelesen(int gruppe)
{
    // The empty third column stands in for the description that `lesen` expects.
    return lesen(QStringLiteral("select zaehler, name, '' from nutzer order by name, zaehler"),
                 verknuepft("gruppenbrechtigungen", "nutzernr", gruppe));
}

void Verteilerlistensetzen(int gruppe, const QVector<Zugehoerigkeit> &eintraege)
{
    abgleichen("gruppennrverteilerprionr", "verteilerprionr", gruppe, eintraege);
}

void Nutzerrechtesetzen(int gruppe, const QVector<Zugehoerigkeit> &eintraege)
{
    abgleichen("gruppenbrechtigungen", "nutzernr", gruppe, eintraege);
}

void Verteilerlistenentfernen(int gruppe)
{
    // There is no filter on `automatisch`: links to lists that Verteilerlistenlesen does not offer
    // are deleted as well.
    verbindung().ausfuehren(QStringLiteral("delete from gruppennrverteilerprionr where gruppennr = ?"), {gruppe});
}
