#pragma once
// The routines of the database query window: which statements give rows,
// running a statement once as typed, the tables and fields of the
// connection, dumping one table to a file and restoring such a file, and
// deleting the rows of a table whose date field lies in a period.
//
// Dump files are our own, engine-neutral: a marker line
//   -- Dumping data for table `name`
// then one complete INSERT per row on one line, names in backticks, texts in
// single quotes with ' doubled and backslash, CR, LF written \\ \r \n, dates
// 'yyyy-mm-dd', date-times 'yyyy-mm-dd hh:mm:ss', Booleans 0/1, NULL for no
// value. A file written from either engine restores into either engine.

#include <QDate>
#include <QString>
#include <QStringList>

class Verbindung;

// Whether the statement's first word (after blanks, comments and opening
// parentheses, any case) is one that gives rows: select, with, show, pragma,
// explain, describe, desc or values.
bool Anweisungliefertzeilen(const QString &anweisung);
// The statement without trailing blanks and semicolons.
QString Anweisungohneabschluss(const QString &anweisung);
// Runs a statement that gives no rows once, as typed, on the connection.
// The number of rows it touched. Throws Datenbankfehler with a German text.
int Anweisungausfuehren(Verbindung &verbindung, const QString &anweisung);

// The tables of the connection's catalogue, sorted; the fields of one table in order.
QStringList Tabellennamen(Verbindung &verbindung);
QStringList Feldnamen(Verbindung &verbindung, const QString &tabelle);

// Writes every row of the table to the file (through a temporary name, so the
// target is replaced only when complete). An empty text on success, else the
// German reason.
QString Tabelledumpen(Verbindung &verbindung, const QString &tabelle, const QString &datei);

struct Wiederherstellung
{
    bool ok = false;
    int eingefuegt = 0;
    int uebersprungen = 0;   // rows whose key was there already
    QString tabelle;         // the table of the last marker line, when it is in the catalogue
    QString fehler;          // German reason, naming the line
};
// Restores a dump file in one transaction. Rows whose key exists already are
// skipped; any other failure rolls everything back: a line that is no row,
// a row before any marker line or of another table than its marker names,
// a marker naming no table of the catalogue or one of the engine's own
// (sqlite_...), a row of `nutzer` when `superuser` is false or without a
// hashed password (a plain text would log in as it stands).
Wiederherstellung Tabellewiederherstellen(Verbindung &verbindung, const QString &datei, bool superuser);

// The rows of `tabelle` whose date field `feld` lies from the start of `von`
// to the end of `bis`. Table and field must be the catalogue's, the field a
// date or date-time field; otherwise Datenbankfehler with a German text.
qint64 Zeitraumzaehlen(Verbindung &verbindung, const QString &tabelle, const QString &feld, const QDate &von,
                       const QDate &bis);
// Deletes those rows in one statement and one transaction; how many.
qint64 Zeitraumloeschen(Verbindung &verbindung, const QString &tabelle, const QString &feld, const QDate &von,
                        const QDate &bis);
// Whether the field of the table is a date or date-time field.
bool Istdatumsfeld(Verbindung &verbindung, const QString &tabelle, const QString &feld);

// The statement of the query window kept between runs (QSettings
// "Dorvald-Software"/"Velmor", group "lastSQLStatement": "LineCount" and
// "SQL0", "SQL1", ...).
QStringList Letzteanweisunglesen();
void Letzteanweisungschreiben(const QStringList &zeilen);
