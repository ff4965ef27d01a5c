#pragma once
// The schema version of a database, and the numbered steps that bring an
// older database up to the schema of data/Schema.h without losing a row.
//
// SQLite keeps the version in PRAGMA user_version, MariaDB in the one-row
// table `velmor_schemaversion`. A database made before versions were kept
// counts as version 0. Velmor runs only on a database of exactly its own
// version; `velmor-setup --upgrade` applies the missing steps in order.
//
// A step only adds: a table, a column or an index of the definition, or a
// wider text column. Each change looks at the catalogue first, so a step that
// failed halfway (MariaDB commits DDL at once) can simply run again; on SQLite
// a step and its new version are one transaction.

#include <QList>
#include <QString>

#include <functional>

class QSqlDatabase;

// The schema version this program is built for.
inline constexpr int Schemaversion = 4;

struct Schemaaenderung
{
    enum class Art { Tabelle, Spalte, Index, Breite };
    Art art;
    QString tabelle;
    QString name;   // the column or index; empty for a table
};

struct Schemaschritt
{
    int nummer = 0;
    QString text;   // what the step does, printed when it runs
    QList<Schemaaenderung> aenderungen;
};

// The program's upgrade steps, numbered 1 … Schemaversion.
const QList<Schemaschritt> &Schemaschritte();

// The version recorded in the database, 0 when none is; -1 with *fehler
// when it cannot be read. One statement.
int Schemaversionlesen(QSqlDatabase &db, QString *fehler);

// Creates every table and index of the definition in an empty database and
// records the current version (SQLite: in one transaction). On failure
// *fehler names the statement and the database's error.
bool Schemaanlegen(QSqlDatabase &db, QString *fehler);

// Applies the steps beyond the database's version in order, reporting each
// through `melden`; stops at the first failure with *fehler naming the step,
// the version left at the last step that finished.
bool Schemaaktualisieren(QSqlDatabase &db, const std::function<void(const QString &)> &melden, QString *fehler,
                         const QList<Schemaschritt> &schritte = Schemaschritte());

// The command line that brings the database of these settings up to date
// (no password: velmor-setup reads it from VELMOR_DB_PASSWORD or asks).
QString Aktualisierungsbefehl(const QString &provider, const QString &server, const QString &benutzer,
                              const QString &datenbank);

// The German text of the start-up check, empty when the versions agree.
QString Schemaversionsmeldung(int datenbankversion, const QString &befehl);
