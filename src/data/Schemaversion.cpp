/*
 * Creates the database schema, reads and writes its version number, and lifts an older database to
 * the current version step by step. Schemaaktualisieren compares the stored version with the
 * number of the last step and runs the steps in between. Each change of a step is looked up in the
 * schema description and turned into statements by the dialect; changes that are already present
 * are passed over. The version is written after the changes of its step, so it names the last step
 * that was completed. Failures travel back as false with a text in *fehler, while the closing
 * functions build the texts that tell a user how to get the two versions to match.
 */
#include "data/Schemaversion.h"

#include "data/Dialekt.h"
#include "data/Schema.h"
#include "data/Verbindung.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Used on MySQL alone; SQLite keeps the number in its own user_version field.
const QString versionstabelle = QStringLiteral("velmor_schemaversion");

using Art = Schemaaenderung::Art;

// Every driver other than QSQLITE is treated as MySQL, so a further engine would need its own case
// here.
Dialekt dialektVon(const QSqlDatabase &db)
{
    return Dialekt(db.driverName() == u"QSQLITE" ? Engine::SQLite : Engine::MySQL);
}

// One statement with bound values; on failure *fehler names its first line
// and the database's error.
bool ausfuehren(QSqlQuery &abfrage, const QString &sql, const QVariantList &werte, QString *fehler)
{
    // A statement that fails to prepare is not executed, and lastError then holds the reason from
    // prepare. The values are bound by position, so their order must follow the question marks in
    // the text.
    bool ok = abfrage.prepare(sql);
    if (ok) {
        for (const QVariant &wert : werte)
            abfrage.addBindValue(wert);
        ok = abfrage.exec();
    }
    // Only the first line of the statement is quoted: "CREATE TABLE x (" followed by many column
    // lines is reported as that one line. Callers that don't want the text may pass nullptr.
    if (!ok && fehler)
        *fehler = QStringLiteral("%1: %2").arg(sql.section(QLatin1Char('\n'), 0, 0).trimmed(),
                                               Datenbankfehlertext(abfrage.lastError()));
    return ok;
}

bool ausfuehren(QSqlDatabase &db, const QString &sql, QString *fehler)
{
    // The query lives only for this call, so no open statement is left on a table that the next
    // statement drops or renames.
    QSqlQuery abfrage(db);
    return ausfuehren(abfrage, sql, {}, fehler);
}

// The first value of a catalogue query; -1 on failure.
bool katalogzahl(QSqlDatabase &db, const QString &sql, const QVariantList &werte, int *zahl, QString *fehler)
{
    // A query without a row counts as 0, which is not a failure; sqliteBreiteAendern relies on
    // this for a table that has no entry in sqlite_sequence. When the statement fails, *zahl keeps
    // the value the caller gave it.
    QSqlQuery abfrage(db);
    if (!ausfuehren(abfrage, sql, werte, fehler))
        return false;
    *zahl = abfrage.next() ? abfrage.value(0).toInt() : 0;
    return true;
}

// A failed query also sets *ja to false, so callers have to test the return value before they
// believe the answer. On MySQL the condition on database() is needed because information_schema
// lists the tables of all databases visible to the user.
bool tabelleVorhanden(QSqlDatabase &db, const QString &tabelle, bool *ja, QString *fehler)
{
    int anzahl = 0;
    const bool ok = dialektVon(db).istMySQL()
        ? katalogzahl(db, QStringLiteral("select count(*) from information_schema.tables "
                                         "where table_schema = database() and table_name = ?"),
                      {tabelle}, &anzahl, fehler)
        : katalogzahl(db, QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ?"),
                      {tabelle}, &anzahl, fehler);
    *ja = anzahl > 0;
    return ok;
}

// On MySQL the statistics view has one row per indexed column, so an index over two columns counts
// 2; the test is therefore for more than 0, not for exactly 1. As with tabelleVorhanden, *ja means
// something only when the function returns true.
bool indexVorhanden(QSqlDatabase &db, const QString &tabelle, const QString &index, bool *ja, QString *fehler)
{
    int anzahl = 0;
    const bool ok = dialektVon(db).istMySQL()
        ? katalogzahl(db, QStringLiteral("select count(*) from information_schema.statistics "
                                         "where table_schema = database() and table_name = ? and index_name = ?"),
                      {tabelle, index}, &anzahl, fehler)
        : katalogzahl(db, QStringLiteral("select count(*) from sqlite_master where type = 'index' "
                                         "and tbl_name = ? and name = ?"),
                      {tabelle, index}, &anzahl, fehler);
    *ja = anzahl > 0;
    return ok;
}

// Whether the column exists, and the width of a text column (0 for other kinds).
bool spaltenstand(QSqlDatabase &db, const QString &tabelle, const QString &spalte, bool *da, int *breite,
                  QString *fehler)
{
    // Both queries return at most one row for the column, and the presence of that row is the
    // answer for *da. The width is a number on MySQL, but on SQLite it has to be taken from the
    // declared type.
    QSqlQuery abfrage(db);
    const bool ok = dialektVon(db).istMySQL()
        ? ausfuehren(abfrage,
                     QStringLiteral("select coalesce(character_maximum_length, 0) from information_schema.columns "
                                    "where table_schema = database() and table_name = ? and column_name = ?"),
                     {tabelle, spalte}, fehler)
        : ausfuehren(abfrage, QStringLiteral("select type from pragma_table_info(?) where name = ? collate nocase"),
                     {tabelle, spalte}, fehler);
    if (!ok)
        return false;
    *da = abfrage.next();
    *breite = 0;
    if (*da && dialektVon(db).istMySQL()) {
        *breite = abfrage.value(0).toInt();
    } else if (*da) {
        // "VARCHAR(60)" gives 60; a type without a number in brackets, such as "INTEGER", leaves
        // the width at 0.
        static const QRegularExpression klammer(QStringLiteral("\\((\\d+)\\)"));
        if (const auto treffer = klammer.match(abfrage.value(0).toString()); treffer.hasMatch())
            *breite = treffer.captured(1).toInt();
    }
    return true;
}

bool versionSchreiben(QSqlDatabase &db, int version, QString *fehler)
{
    if (!dialektVon(db).istMySQL())
        return ausfuehren(db, QStringLiteral("PRAGMA user_version = %1").arg(version), fehler);
    QSqlQuery abfrage(db);
    return ausfuehren(abfrage,
                      QStringLiteral("CREATE TABLE IF NOT EXISTS ") + versionstabelle
                          + QStringLiteral(" (id INT NOT NULL PRIMARY KEY, version INT NOT NULL) ENGINE=InnoDB"),
                      {}, fehler)
        && ausfuehren(abfrage, QStringLiteral("REPLACE INTO ") + versionstabelle + QStringLiteral(" (id, version) VALUES (1, ?)"),
                      {version}, fehler);
}

// Only the name decides whether the index is there; its columns are not compared. An index whose
// columns change therefore needs a new name to reach existing databases.
bool indexAnlegen(QSqlDatabase &db, const QString &tabelle, const Schemaindex &index, QString *fehler)
{
    bool da = false;
    if (!indexVorhanden(db, tabelle, index.name, &da, fehler))
        return false;
    return da || ausfuehren(db, dialektVon(db).indexanlage(tabelle, index), fehler);
}

// The indexes are checked even if the table already exists. This lets a step that stopped between
// the table and its indexes on MySQL be completed by the next run. The columns of an existing
// table are not compared.
bool tabelleAnlegen(QSqlDatabase &db, const Schematabelle &tabelle, QString *fehler)
{
    bool da = false;
    if (!tabelleVorhanden(db, tabelle.name, &da, fehler))
        return false;
    if (!da && !ausfuehren(db, dialektVon(db).tabellenanlage(tabelle), fehler))
        return false;
    for (const Schemaindex &index : tabelle.indizes)
        if (!indexAnlegen(db, tabelle.name, index, fehler))
            return false;
    return true;
}

// SQLite keeps the declared type only in the table's CREATE text: the table
// is made again with the wider type, its rows, indexes and key counter kept.
bool sqliteBreiteAendern(QSqlDatabase &db, const QString &tabelle, const Schemaspalte &spalte, QString *fehler)
{
    // The caller has to hold a transaction, as Schemaaktualisieren does for SQLite: between DROP
    // and the last statement the table is incomplete, and only a rollback restores it after a
    // failure.
    const Dialekt dialekt = dialektVon(db);
    QSqlQuery abfrage(db);
    if (!ausfuehren(abfrage, QStringLiteral("select sql from sqlite_master where type = 'table' and name = ?"),
                    {tabelle}, fehler) || !abfrage.next())
        return false;
    QString anlage = abfrage.value(0).toString();
    // Matches the column name, quoted or bare, followed by its VARCHAR width. The first group
    // keeps name and spacing, so "ort" VARCHAR(40) with a new width of 60 becomes "ort"
    // VARCHAR(60). The name is escaped so that its characters are taken literally.
    const QRegularExpression typ(QStringLiteral("([\"`\\[]?%1[\"`\\]]?\\s+)VARCHAR\\s*\\(\\d+\\)")
                                     .arg(QRegularExpression::escape(spalte.name)),
                                 QRegularExpression::CaseInsensitiveOption);
    // A column of another type is refused here, before anything in the database has been changed.
    if (!typ.match(anlage).hasMatch()) {
        if (fehler)
            *fehler = QStringLiteral("Die Spalte %1.%2 ist keine Textspalte mit Breite.").arg(tabelle, spalte.name);
        return false;
    }
    anlage.replace(typ, QStringLiteral("\\1VARCHAR(%1)").arg(spalte.breite));
    const QString neu = tabelle + QStringLiteral("_velmorneu");
    // The table name in the stored text may be in double quotes, in backticks or bare; whichever
    // it is, the head is replaced by one with the temporary name.
    static const QRegularExpression kopf(QStringLiteral("^CREATE\\s+TABLE\\s+(\"[^\"]+\"|`[^`]+`|\\S+)\\s*\\("),
                                         QRegularExpression::CaseInsensitiveOption);
    anlage.replace(kopf, QStringLiteral("CREATE TABLE ") + dialekt.bezeichner(neu) + QStringLiteral(" ("));

    // The index texts must be read before DROP TABLE, which deletes the indexes with the table.
    // Entries without a text are the ones SQLite makes itself for constraints; they come back with
    // the CREATE TABLE.
    QStringList indizes;
    if (!ausfuehren(abfrage, QStringLiteral("select sql from sqlite_master where type = 'index' and tbl_name = ? "
                                            "and sql is not null"),
                    {tabelle}, fehler))
        return false;
    while (abfrage.next())
        indizes << abfrage.value(0).toString();
    // This too has to come before the DROP, which removes the table's row from sqlite_sequence.
    int zaehlerstand = 0;
    if (!katalogzahl(db, QStringLiteral("select seq from sqlite_sequence where name = ?"), {tabelle}, &zaehlerstand,
                     fehler))
        return false;

    const QString alt = dialekt.bezeichner(tabelle);
    // SELECT * copies by position, which fits because the new table is made from the old one's
    // text and has the same columns in the same order. The old table must be gone before the new
    // one can take its name.
    if (!ausfuehren(db, anlage, fehler)
        || !ausfuehren(db, QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(dialekt.bezeichner(neu), alt), fehler)
        || !ausfuehren(db, QStringLiteral("DROP TABLE ") + alt, fehler)
        || !ausfuehren(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(dialekt.bezeichner(neu), alt), fehler))
        return false;
    // The index texts name the original table, so they can run only after the renaming, and their
    // names are free only after the DROP.
    for (const QString &index : std::as_const(indizes))
        if (!ausfuehren(db, index, fehler))
            return false;
    // Copying sets the counter only to the highest key still present. If the highest row is 90 but
    // the counter stood at 120, max puts it back to 120, so the next row gets 121 and the keys of
    // deleted rows are not given out again.
    return ausfuehren(abfrage, QStringLiteral("update sqlite_sequence set seq = max(seq, ?) where name = ?"),
                      {zaehlerstand, tabelle}, fehler);
}

bool aenderungAusfuehren(QSqlDatabase &db, const Schemaaenderung &aenderung, QString *fehler)
{
    // A step carries only names; columns, types and widths come from today's schema. The name
    // stays empty for a whole table, which is why only the table has to be found in that case.
    const Schematabelle *tabelle = Schematabellesuchen(aenderung.tabelle);
    const Schemaspalte *spalte = tabelle ? tabelle->spalte(aenderung.name) : nullptr;
    const Schemaindex *index = tabelle ? tabelle->index(aenderung.name) : nullptr;
    const bool bekannt = tabelle
        && (aenderung.art == Art::Tabelle || (aenderung.art == Art::Index ? index != nullptr : spalte != nullptr));
    if (!bekannt) {
        if (fehler)
            *fehler = QStringLiteral("%1 %2 ist im Schema nicht beschrieben.").arg(aenderung.tabelle, aenderung.name);
        return false;
    }
    // From here on the pointer each case uses is not null. Each case first looks at the actual
    // state of the database, so running a change again does no harm to what is already there.
    switch (aenderung.art) {
    case Art::Tabelle:
        return tabelleAnlegen(db, *tabelle, fehler);
    case Art::Index:
        return indexAnlegen(db, tabelle->name, *index, fehler);
    case Art::Spalte: {
        bool da = false;
        int breite = 0;
        if (!spaltenstand(db, tabelle->name, spalte->name, &da, &breite, fehler))
            return false;
        return da || ausfuehren(db, dialektVon(db).spaltenanlage(tabelle->name, *spalte), fehler);
    }
    case Art::Breite: {
        bool da = false;
        int breite = 0;
        if (!spaltenstand(db, tabelle->name, spalte->name, &da, &breite, fehler))
            return false;
        // With 60 in the schema, a column of 60 or 100 is left alone and one of 40 is widened.
        if (da && breite >= spalte->breite)
            return true;   // never narrowed
        if (!da) {
            if (fehler)
                *fehler = QStringLiteral("Die Spalte %1.%2 fehlt.").arg(tabelle->name, spalte->name);
            return false;
        }
        return dialektVon(db).istMySQL()
            ? ausfuehren(db, dialektVon(db).spaltenaenderung(tabelle->name, *spalte), fehler)
            : sqliteBreiteAendern(db, tabelle->name, *spalte, fehler);
    }
    }
    return false;
}

Schemaaenderung index(const char *tabelle, const char *name)
{
    return {Art::Index, QString::fromUtf8(tabelle), QString::fromUtf8(name)};
}

} // namespace

// The steps must be in ascending order, since the last number is taken as the target and the loop
// runs through them as listed. Their names are looked up in the current schema, so a table or
// index named here has to stay described there, or the step fails on older databases.
// Schemaanlegen writes the constant Schemaversion, so that constant and the last number here must
// agree.
const QList<Schemaschritt> &Schemaschritte()
{
    static const QList<Schemaschritt> schritte = {
        {1,
         QStringLiteral("Indizes für Geburtstagserinnerungen und Abteilungen der Adressen und für die Ansprechpartner "
                        "der Raumbelegungen"),
         {index("gruppen", "ix_gruppen_geberinnerung"), index("gruppen", "ix_gruppen_abteilung"),
          index("raumbelegungen", "ix_raumbelegungen_ansprechpartnernr")}},
        {2,
         QStringLiteral("Tabelle der Nummernkreise, damit alle Arbeitsplätze ihre Buchungsnummern aus der Datenbank "
                        "ziehen"),
         {{Art::Tabelle, QStringLiteral("nummernkreise"), {}}}},
        {3,
         QStringLiteral("Indizes über Name und Vorname und über Organisation und Vorname der Adressen für die "
                        "Suche beim Tippen"),
         {index("gruppen", "ix_gruppen_name_vorname"), index("gruppen", "ix_gruppen_organisation_vorname")}},
        {4,
         QStringLiteral("Index über Erinnerungswunsch und Geburtsdatum der Adressen, aus dem die "
                        "Geburtstagserinnerungen allein gelesen werden"),
         {index("gruppen", "ix_gruppen_geberinnerung_geburtsdatum")}},
    };
    return schritte;
}

// Returns -1 on failure and 0 for a database that has no version yet, which includes an empty one.
int Schemaversionlesen(QSqlDatabase &db, QString *fehler)
{
    QSqlQuery abfrage(db);
    if (!dialektVon(db).istMySQL()) {
        if (!ausfuehren(abfrage, QStringLiteral("PRAGMA user_version"), {}, fehler))
            return -1;
        return abfrage.next() ? abfrage.value(0).toInt() : 0;
    }
    // Run directly and not through ausfuehren, because a missing table must be told apart from a
    // real error before *fehler is written.
    if (!abfrage.exec(QStringLiteral("SELECT version FROM ") + versionstabelle + QStringLiteral(" WHERE id = 1"))) {
        if (abfrage.lastError().nativeErrorCode() == u"1146")
            return 0;   // no version table: made before versions were kept
        if (fehler)
            *fehler = Datenbankfehlertext(abfrage.lastError());
        return -1;
    }
    return abfrage.next() ? abfrage.value(0).toInt() : 0;
}

bool Schemaanlegen(QSqlDatabase &db, QString *fehler)
{
    // MySQL commits by itself at every DDL statement, so a transaction could not take tables back
    // there. After a failure on MySQL the tables made so far remain; on SQLite the rollback
    // removes them.
    const bool transaktion = !dialektVon(db).istMySQL();
    if (transaktion && !db.transaction()) {
        if (fehler)
            *fehler = QStringLiteral("Die Transaktion lässt sich nicht beginnen: %1")
                          .arg(Datenbankfehlertext(db.lastError()));
        return false;
    }
    const Dialekt dialekt = dialektVon(db);
    bool ok = true;
    for (const Schematabelle &tabelle : Datenbankschema()) {
        ok = ausfuehren(db, dialekt.tabellenanlage(tabelle), fehler);
        // The loop stops at the first failure, so *fehler keeps the text of the statement that
        // caused it.
        for (qsizetype i = 0; ok && i < tabelle.indizes.size(); ++i)
            ok = ausfuehren(db, dialekt.indexanlage(tabelle.name, tabelle.indizes.at(i)), fehler);
        if (!ok)
            break;
    }
    // A new database already contains what the upgrade steps add, so it gets the current version
    // at once and no step runs on it.
    ok = ok && versionSchreiben(db, Schemaversion, fehler);
    if (transaktion) {
        if (ok && !db.commit()) {
            ok = false;
            if (fehler)
                *fehler = QStringLiteral("Das Schema lässt sich nicht festschreiben: %1")
                              .arg(Datenbankfehlertext(db.lastError()));
        }
        if (!ok)
            db.rollback();
    }
    return ok;
}

bool Schemaaktualisieren(QSqlDatabase &db, const std::function<void(const QString &)> &melden, QString *fehler,
                         const QList<Schemaschritt> &schritte)
{
    // An empty list has the target 0, so any database with a version counts as newer.
    const int ziel = schritte.isEmpty() ? 0 : schritte.constLast().nummer;
    int version = Schemaversionlesen(db, fehler);
    if (version < 0)
        return false;
    if (version > ziel) {
        if (fehler)
            *fehler = QStringLiteral("Die Datenbank ist neuer als dieses Programm (Schemaversion %1, dieses Programm "
                                     "kennt die Version %2); sie bleibt unverändert.")
                          .arg(version)
                          .arg(ziel);
        return false;
    }
    // Version 0 can mean an old database or an empty one. The table nutzer tells them apart, so
    // the steps don't run where the tables they extend don't exist.
    bool velmor = false;
    if (!tabelleVorhanden(db, QStringLiteral("nutzer"), &velmor, fehler))
        return false;
    if (!velmor) {
        if (fehler)
            *fehler = QStringLiteral("Die Datenbank enthält keine Velmor-Tabellen; bitte mit --schema anlegen.");
        return false;
    }
    if (version == ziel) {
        melden(QStringLiteral("Die Datenbank hat schon die Schemaversion %1; es ist nichts zu tun.").arg(ziel));
        return true;
    }
    melden(QStringLiteral("Die Datenbank hat die Schemaversion %1 und wird auf Version %2 gebracht.")
               .arg(version)
               .arg(ziel));

    // Each step has its own transaction on SQLite. From version 2, steps 1 and 2 are skipped and 3
    // and 4 run; if 4 fails, the database stays at 3 and the next run begins with 4. On MySQL the
    // finished changes of a failed step remain, and the next run finds them present and passes
    // over them.
    const bool transaktion = !dialektVon(db).istMySQL();
    for (const Schemaschritt &schritt : schritte) {
        if (schritt.nummer <= version)
            continue;
        melden(QStringLiteral("Schritt %1: %2 …").arg(schritt.nummer).arg(schritt.text));
        QString grund;
        bool ok = !transaktion || db.transaction();
        if (!ok)
            grund = Datenbankfehlertext(db.lastError());
        for (qsizetype i = 0; ok && i < schritt.aenderungen.size(); ++i)
            ok = aenderungAusfuehren(db, schritt.aenderungen.at(i), &grund);
        // Written before the commit, so on SQLite the changes and their version number take effect
        // together or not at all.
        ok = ok && versionSchreiben(db, schritt.nummer, &grund);
        if (ok && transaktion && !db.commit()) {
            ok = false;
            grund = Datenbankfehlertext(db.lastError());
        }
        if (!ok) {
            if (transaktion)
                db.rollback();
            if (fehler)
                *fehler = QStringLiteral("Schritt %1 (%2) ist fehlgeschlagen: %3\nDie Datenbank bleibt auf der "
                                         "Schemaversion %4. Nach Behebung der Ursache den Befehl erneut aufrufen.")
                              .arg(schritt.nummer)
                              .arg(schritt.text, grund)
                              .arg(version);
            return false;
        }
        // Moves along with the steps so that the message of a later failure names the version
        // really reached.
        version = schritt.nummer;
        melden(QStringLiteral("Schritt %1 fertig.").arg(schritt.nummer));
    }
    melden(QStringLiteral("Die Datenbank hat jetzt die Schemaversion %1.").arg(version));
    return true;
}

QString Aktualisierungsbefehl(const QString &provider, const QString &server, const QString &benutzer,
                              const QString &datenbank)
{
    // Makes one word for a POSIX shell. Plain text stays as it is; anything else, including an
    // empty text, goes into single quotes. A single quote inside closes the quoting, adds an
    // escaped quote and opens it again: d'or becomes 'd'\''or'.
    const auto wort = [](const QString &text) {
        static const QRegularExpression schlicht(QStringLiteral("^[A-Za-z0-9_./:@%+=,-]+$"));
        if (schlicht.match(text).hasMatch())
            return text;
        return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
    };
    if (provider.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("velmor-setup --upgrade --database ") + wort(datenbank);
    // The three values are put in by one call of arg, so a percent sign followed by a digit in one
    // of them is not taken for a placeholder.
    return QStringLiteral("velmor-setup --upgrade --engine mysql --server %1 --user %2 --database %3")
        .arg(wort(server), wort(benutzer), wort(datenbank));
}

// An empty result means that the versions match. The version must have been read successfully: the
// -1 that Schemaversionlesen returns on failure would be reported as an older database.
QString Schemaversionsmeldung(int datenbankversion, const QString &befehl)
{
    if (datenbankversion == Schemaversion)
        return {};
    if (datenbankversion > Schemaversion)
        return QStringLiteral("Die Datenbank ist neuer als dieses Programm: sie hat die Schemaversion %1, dieses "
                              "Programm kennt nur die Version %2.\nBitte verwenden Sie die neue Programmversion.\n"
                              "Programm wird beendet.")
            .arg(datenbankversion)
            .arg(Schemaversion);
    // The command goes in last, so percent signs within it are not replaced by a later arg.
    return QStringLiteral("Die Datenbank hat die Schemaversion %1, dieses Programm braucht die Version %2.\n"
                          "Bitte bringen Sie die Datenbank mit diesem Befehl auf den neuen Stand:\n%3\n"
                          "Programm wird beendet.")
        .arg(datenbankversion)
        .arg(Schemaversion)
        .arg(befehl);
}
