#pragma once
// The change history: who changed what, as rows of the table nutzerhistorie.

#include <QStringList>

class Datenmenge;
struct Vorbereiteteanweisung;

// Appends one history row: the logged-in user, now, the action, the record's
// key, the table text after its first backslash, the computer name, the field
// and its old and new value. Texts longer than their column are shortened to
// fit. Inside a transaction a row that cannot be written throws, so that the
// change it belongs to is rolled back with it; outside of one the change is
// written already, and the row is logged and lost.
void Nutzerhistorieschreiben(const QString &vorgang, int datensatzzaehler, const QString &tabelle,
                             const QString &neuerWert = {}, const QString &alterWert = {},
                             const QString &feldname = {});
// The row above inside the caller's transaction, for a change writing many
// rows: `anweisung` keeps the statement prepared from one call to the next. A
// failure throws Datenbankfehler.
void Nutzerhistorieschreiben(Vorbereiteteanweisung &anweisung, const QString &vorgang, int datensatzzaehler,
                             const QString &tabelle, const QString &neuerWert, const QString &alterWert,
                             const QString &feldname);
// The same row for many records of one change, many rows a statement:
// each record's key with its old value. A failure throws
// Datenbankfehler (inside the caller's transaction: the change is rolled back).
void Nutzerhistorieschreiben(const QString &vorgang, const QList<QPair<int, QString>> &datensaetze,
                             const QString &tabelle);

// A snapshot of a record taken when its edit window opens; d() writes one
// "Datensatz geändert" row for every field whose text differs from the
// snapshot. The bookkeeping fields (zaehler, aenderungvon, aenderungam,
// letzteaenderung, angelegtvon, angelegtam) are not recorded.
class TTablehistory
{
public:
    // The field names and the values (as text) of the dataset's current row.
    explicit TTablehistory(Datenmenge *menge);

    // Compares the dataset's current row with the snapshot and writes the
    // rows. True when at least one field had changed. The snapshot stays, so
    // a second call compares with the same old values again. A snapshot of
    // fewer than two fields records nothing.
    bool d(Datenmenge *menge) const;
    // The names of the fields whose text differs from the snapshot, without
    // writing anything (bookkeeping fields left out, as in d()).
    QStringList geaenderteFelder(Datenmenge *menge) const;

    QStringList FeldNamen;
    QStringList FeldWerte;
};
