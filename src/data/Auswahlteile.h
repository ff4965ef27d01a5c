#pragma once
// A plain select taken further apart than Anweisungzerlegen does, and what is
// built from its parts: the statement an aggregate over a list needs, and the
// block of a list read by its keys (data/Abfrage). Implemented with the other
// statement pieces in data/Abfragebau.cpp.

#include <QString>
#include <QStringList>
#include <QVector>

class Dialekt;

// A plain select (Anweisungsteile::einfach) taken apart further: its result
// columns, the tables of its FROM clause (the first, then its joins), its
// condition and its order. `gueltig` only when every part could be told
// apart: each result column "expression as name" or a bare column, each join
// "[left [outer]|inner] join table [name] on condition".
struct Auswahlteile
{
    struct Ergebnisspalte
    {
        QString text;      // as written, "expression as name"
        QString ausdruck;
        QString name;
    };
    struct Tabelle
    {
        QString text;        // as written, from JOIN (or the table after FROM) to the next join
        QString tabelle;     // lower case
        QString name;        // lower case: the table's own name in the statement
        QString bedingung;   // after ON
        bool links = false;  // a left (outer) join
    };
    QVector<Ergebnisspalte> spalten;
    QVector<Tabelle> tabellen;
    QString bedingung;   // after WHERE; empty without
    QStringList ordnung;
    bool gueltig = false;
    bool verbundbekannt = false;

    // Every join a left join on the key of its table (`zaehler`): the
    // statement has one row per row of its first table that the condition keeps.
    bool nurSchluesselverbuende() const;
    // "select <the chosen columns> from <the chosen tables>", each as written.
    QString kopf(const QVector<int> &spaltenwahl, const QVector<int> &tabellenwahl) const;
};
Auswahlteile Auswahlzerlegen(const QString &sql, const Dialekt &dialekt);
// The ? marks of a statement's part, outside quotes.
int Markenzahl(const QString &text, const Dialekt &dialekt);

// A statement with the same rows as `sql` as far as the figures `ausdruecke`
// over its result columns can tell: without its order, without the result
// columns they do not name and without the left joins on a table's key that
// nothing kept refers to. The bound values stay those of `sql`: a part with
// a ? mark is always kept. `sql` itself when it is no plain select.
QString Zusammenfassungsanweisung(const QString &sql, const QString &ausdruecke, const Dialekt &dialekt);
