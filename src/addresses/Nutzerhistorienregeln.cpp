/*
 * Deletes history rows at the user's request and turns a table name and key into a readable record
 * name. Each delete checks the write right first and asks the user before it writes; a refusal, a
 * "no" or a database error ends it with false or 0, so that the caller can reload only after a
 * real delete. Errors are shown here and not passed on, except in Datensatzbezeichnung, which
 * falls back to a name built from the number.
 */
#include "addresses/Nutzerhistorienregeln.h"

#include "common/Hilfsroutinen.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "data/Datenbanken.h"
#include "data/Feldtitel.h"
#include "data/Tools.h"
#include "data/Transaktion.h"

#include <QSqlQuery>

#include <limits>

namespace {

// The module whose write right changes the history of a table: tours,
// addresses; any other table is kept by superusers.
Modul Historiemodul(const QString &tabelle)
{
    // Compared in lower case, so "Gruppen" and "gruppen" lead to the same right.
    const QString t = tabelle.toLower();
    if (t == QLatin1String("fuehrungen"))
        return Modul::Fuehrungen;
    if (t == QLatin1String("gruppen"))
        return Modul::Adressen;
    return Modul::Verwaltung;
}

// The German message of a failed delete; one whose reply was lost may have deleted all the same.
void Loeschfehlerzeigen(const Datenbankfehler &fehler)
{
    Meldungen::fehler((fehler.ausgangOffen()
                           ? QStringLiteral("Beim Löschen der Historie ist die Verbindung zur Datenbank abgebrochen.\n")
                           : QStringLiteral("Die Historie konnte nicht gelöscht werden.\n"))
                      + fehler.text());
}

} // namespace

bool Historieneintragloeschen(const QString &tabelle, qint64 zaehler)
{
    if (!Schreibrechtpruefen(Historiemodul(tabelle)))
        return false;
    try {
        // Read afresh, so that an entry already gone is passed over.
        Tabelle *t = datenbank->Nutzerhistorie;
        t->close();
        // The key arrives with 64 bits but aufSchluessel takes an int, so the range is tested
        // before the cast: 4294967301 would otherwise be cut to 5 and find another entry. A key
        // out of range or no longer found ends here without a question.
        if (zaehler <= 0 || zaehler > std::numeric_limits<int>::max() || !t->aufSchluessel(int(zaehler)))
            return false;
        if (!Meldungen::frage(QStringLiteral("Eintrag wirklich löschen ?")))
            return false;
        // Deletes the row that aufSchluessel has moved the table to, so nothing may move it in
        // between.
        t->deleteRecord();
        return true;
    } catch (const Datenbankfehler &fehler) {
        Loeschfehlerzeigen(fehler);
        return false;
    }
}

qint64 Angezeigtehistorieloeschen(const QString &tabelle, const Bedingungen &ansicht)
{
    if (!Schreibrechtpruefen(Historiemodul(tabelle)))
        return 0;
    Verbindung &v = datenbank->Connection;
    // Shared by the count and the delete, so that both mean the same rows. Its placeholders are
    // filled from ansicht.werte() in the same order.
    const QString wo = ansicht.leer() ? QString() : QStringLiteral(" where ") + ansicht.sql();
    qint64 anzahl = 0;
    QVariant hoechster;
    try {
        QSqlQuery zaehlung =
            v.ausfuehren(QStringLiteral("select count(*), max(zaehler) from nutzerhistorie") + wo, ansicht.werte());
        if (zaehlung.next()) {
            anzahl = zaehlung.value(0).toLongLong();
            // Null when no row matches; the return for zero rows below comes before it is used.
            hoechster = zaehlung.value(1);
        }
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die angezeigten Einträge konnten nicht gezählt werden.\n") + fehler.text());
        return 0;
    }
    if (anzahl == 0) {
        Meldungen::info(QStringLiteral("Es werden keine Datensätze angezeigt."));
        return 0;
    }
    if (!Meldungen::frage(QStringLiteral("alle angezeigten Datensätze wirklich löschen ?\nBetroffen: %1 Datensätze.")
                              .arg(anzahl)))
        return 0;
    qint64 geloescht = 0;
    try {
        Transaktion transaktion(v);
        QVariantList werte = ansicht.werte();
        // Values are bound by position and the key's "?" stands last in the statement, so the key
        // is appended last: after two values of the condition it is the third. If the count saw
        // 500 as the highest key, an entry 501 written while the question was open stays.
        werte << hoechster;
        geloescht = v.ausfuehren(QStringLiteral("delete from nutzerhistorie") + wo
                                     + (ansicht.leer() ? QStringLiteral(" where ") : QStringLiteral(" and "))
                                     + QStringLiteral("zaehler <= ?"),
                                 werte)
                        .numRowsAffected();
        // Reached only when the delete has not thrown.
        transaktion.abschliessen();
    } catch (const Datenbankfehler &fehler) {
        Loeschfehlerzeigen(fehler);
        return 0;
    }
    // Reports the rows really deleted, which can be fewer than the number in the question if some
    // went in the meantime.
    Meldungen::info(QStringLiteral("%1 Datensätze gelöscht.").arg(geloescht));
    return geloescht;
}

bool Gesamthistorieloeschen()
{
    // Asks for the administration right whatever table the viewer shows, because the delete covers
    // the history of all tables.
    if (!Schreibrechtpruefen(Modul::Verwaltung))
        return false;
    // The second question appears only after a "yes" to the first.
    if (!Meldungen::frage(QStringLiteral("ALLE Datensätze wirklich löschen ?"))
        || !Meldungen::frage(QStringLiteral("Sind Sie sich wirklich sicher?")))
        return false;
    try {
        // DELETE, not TRUNCATE: the keys go on counting.
        datenbank->Connection.ausfuehren(QStringLiteral("delete from nutzerhistorie"));
    } catch (const Datenbankfehler &fehler) {
        Loeschfehlerzeigen(fehler);
        return false;
    }
    return true;
}

QString Datensatzbezeichnung(const QString &tabelle, qint64 zaehler)
{
    // Trimmed and in lower case, so that the comparisons below do not depend on how the history
    // stored the name.
    const QString name = tabelle.trimmed().toLower();
    Verbindung &v = datenbank->Connection;
    QString text;
    try {
        if (name == u"gruppen") {
            QSqlQuery q = v.ausfuehren(
                QStringLiteral("select name, vorname, organisation from gruppen where zaehler = ?"), {zaehler});
            if (q.next()) {
                // The organisation stands in only when the person's name comes out empty.
                text = Personennameformatieren(q.value(0).toString(), q.value(1).toString(), false);
                if (text.isEmpty())
                    text = q.value(2).toString();
            }
        } else if (name == u"fuehrungen") {
            QSqlQuery q = v.ausfuehren(QStringLiteral("select von, buchungsnr from fuehrungen where zaehler = ?"), {zaehler});
            if (q.next()) {
                const QDateTime von = Feldwert(q.value(0), Feldart::DatumZeit).toDateTime();
                const QString buchungsnr = q.value(1).toString().trimmed();
                // Set as soon as the tour is found, so an existing tour is not named by its key.
                // Without a valid start it reads, for example, "Führung (Buchungsnr. 1234)", and
                // with neither part just "Führung".
                text = QStringLiteral("Führung");
                if (von.isValid())
                    text += QStringLiteral(" am ") + von.toString(QStringLiteral("dd.MM.yyyy, hh:mm"));
                if (!buchungsnr.isEmpty())
                    text += QStringLiteral(" (Buchungsnr. ") + buchungsnr + QLatin1Char(')');
            }
        }
    } catch (const Datenbankfehler &) {
        // Named by number as below; the list stays readable without the server.
    }
    // Catches every case that left no text: another table, a record no longer there, an address
    // without name and organisation, or a failed query. Key 17 then gives the table's title
    // followed by " Nr. 17".
    if (text.trimmed().isEmpty())
        text = Tabellentitel(name) + QStringLiteral(" Nr. ") + QString::number(zaehler);
    return text;
}
