#pragma once
// Where the SQL of the two engines differs, one Dialekt answers.
// MariaDB/MySQL is the shared database; SQLite the embedded default.

#include "data/Schema.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlError;

enum class Engine { MySQL, SQLite };

class Dialekt
{
public:
    explicit Dialekt(Engine engine = Engine::SQLite) : m_engine(engine) {}

    Engine engine() const { return m_engine; }
    bool istMySQL() const { return m_engine == Engine::MySQL; }

    // An identifier quoted for the engine (tables, columns).
    QString bezeichner(const QString &name) const;
    // The statement that answers the server's version.
    QString versionsabfrage() const;
    // Texts joined in SQL.
    QString verkettung(const QStringList &ausdruecke) const;
    // " LIMIT n" or " LIMIT n OFFSET m".
    QString begrenzung(qint64 anzahl, qint64 ab = 0) const;
    // Date and date-time literals for the ready-made condition texts; anything
    // a user typed is bound instead.
    QString datumsliteral(const QDate &datum) const;
    QString datumzeitliteral(const QDateTime &zeitpunkt) const;
    // Comparison of a text column that respects letter case (the columns
    // themselves compare without regard to case on both engines).
    QString gleichMitGrossklein(const QString &ausdruck) const;
    // A table of the FROM part kept off one of its indexes, where MariaDB's
    // planner would walk that index for the order rather than find the rows
    // by a narrower one: "t ignore index (i)". SQLite's planner picks the
    // narrower index itself, so the table stands as it is.
    QString ohneIndex(const QString &tabelle, const QString &index) const;

    // "<column> equals ?" where NULL equals NULL, for the optimistic check of
    // a post: MariaDB "<=>", SQLite "IS". SQLite keeps dates and times as
    // text, which it compares by their value (a date-time written as
    // "2026-12-17 10:00:00" equals the bound "2026-12-17T10:00:00.000").
    // `wert` stands for the value compared with, a bound one by default.
    QString gleichNullsicher(const QString &spalte, Feldart art, const QString &wert = QStringLiteral("?")) const;
    // An UPDATE of the rows of `tabelle` (named t) from the rows of the
    // derived table `zeilen` (named n) that `bedingung` pairs them with:
    // MariaDB joins the two, SQLite names n in "update ... from".
    // `zuweisungen` are "<column of t> = <expression>", the columns unqualified.
    QString aktualisierungAusZeilen(const QString &tabelle, const QString &zeilen, const QString &bedingung,
                                    const QString &zuweisungen) const;

    // DDL of the schema definition (data/Schema.h); the upgrade steps ask the
    // catalogue first whether a table, column or index is there already.
    QString spaltentyp(const Schemaspalte &spalte) const;
    QString tabellenanlage(const Schematabelle &tabelle) const;
    QString indexanlage(const QString &tabelle, const Schemaindex &index) const;
    QString spaltenanlage(const QString &tabelle, const Schemaspalte &spalte) const;
    // MariaDB changes a column's type in place; SQLite rebuilds the table
    // (see Schemaversion.cpp), so this answers only for MariaDB.
    QString spaltenaenderung(const QString &tabelle, const Schemaspalte &spalte) const;

    // A value as it is bound: whole seconds for date-times, Booleans as 0/1.
    QVariant bindewert(const QVariant &wert) const;
    // Whether an error means that the connection to the server was lost.
    bool verbindungVerloren(const QSqlError &fehler) const;

private:
    Engine m_engine;
};
