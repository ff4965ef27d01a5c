#pragma once
// Creating the database schema from the script files under sql/ (one per
// engine: mysql/schema.sql, sqlite/schema.sql). The program itself creates
// no tables; the setup program does it with these routines.

#include <QString>
#include <QStringList>

class QSqlDatabase;

// "mysql" for QMYSQL/QMARIADB, "sqlite" for QSQLITE, empty for other drivers.
QString Schemamotor(const QString &treibername);

// Path of the schema script for a driver: <sqlOrdner>/<engine>/schema.sql.
QString Schemadatei(const QString &sqlOrdner, const QString &treibername);

// The statements of an SQL script. A statement ends with ";" at the end of a
// line; lines starting with "--" are comments. The ";" is not part of a statement.
QStringList Skriptanweisungen(const QString &skripttext);

// Runs the schema script that fits the connection's driver, statement by
// statement; on SQLite inside one transaction (MariaDB commits DDL at once).
// On failure *fehler names the failing statement and the database's error.
bool Schemaanlegen(QSqlDatabase &db, const QString &sqlOrdner, QString *fehler);

// The table names the schema script creates, in script order (empty when the
// file cannot be read).
QStringList Schematabellen(const QString &sqlOrdner, const QString &treibername = QStringLiteral("QSQLITE"));
