#pragma once
// The database schema, written once for both engines: every table with its
// columns (kind, width, default, NULL rule) and indexes. The dialect turns it
// into each engine's DDL; the set-up program creates databases only from it,
// and the upgrade steps (data/Schemaversion.h) name what they add in its terms.
//
// Conventions: every table has the auto-increment key `zaehler`; a reference
// is a plain integer column holding the other row's `zaehler` (no foreign
// keys). Text columns compare without regard to case on both engines.

#include <QList>
#include <QString>
#include <QStringList>

// The kind of a column, as the datasets know it from the catalogue and bind its values.
enum class Feldart { Ganzzahl, Gleitkomma, Logisch, Text, Memo, Datum, DatumZeit, Zeit, Unbekannt };

struct Schemaspalte
{
    QString name;
    Feldart art = Feldart::Unbekannt;
    int breite = 0;           // characters of a text column
    QString vorgabe;          // the default as an SQL literal; empty: none
    bool schluessel = false;  // the auto-increment key (NOT NULL)
};

struct Schemaindex
{
    QString name;
    QStringList spalten;
    bool eindeutig = false;   // no two rows with the same values
};

struct Schematabelle
{
    QString name;
    QList<Schemaspalte> spalten;
    QList<Schemaindex> indizes;

    const Schemaspalte *spalte(const QString &spaltenname) const;   // nullptr when missing
    const Schemaindex *index(const QString &indexname) const;       // nullptr when missing
};

// Every table of Velmor's database, in the order they are created.
const QList<Schematabelle> &Datenbankschema();
// One table of the schema by name, or nullptr.
const Schematabelle *Schematabellesuchen(const QString &name);
