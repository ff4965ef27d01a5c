#pragma once
// The German titles of the database's tables and columns: the one table of
// the names a user reads wherever a column is named to him (list headers
// without a title of their own, field choices of the search, filter, replace
// and chart windows, the change history). A column no table names gets its
// name with a capital first letter; a joined column's suffix ("_1") is left off.

#include <QList>
#include <QString>
#include <QStringList>

class Datenmenge;

// The title of a column of the table.
QString Feldtitel(const QString &tabelle, const QString &feld);
// The title of a field of the dataset: of its table for a table dataset; for
// a statement, of the table its "from" names, else of the first of the
// program's tables that names the column.
QString Feldtitel(const Datenmenge &menge, const QString &feld);
// The title of the table, in the singular ("gruppen": "Adresse").
QString Tabellentitel(const QString &tabelle);

// A field offered by title, as the field choices list them.
struct Feldangebot
{
    QString titel;
    QString feld;
};
// The fields with their titles in the dataset, in the order of their titles.
QList<Feldangebot> Feldangebote(const Datenmenge &menge, const QStringList &felder);
