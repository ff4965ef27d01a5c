#pragma once
// The import of an Excel sheet into a table: the user puts the table's
// fields into the order of the sheet's columns ("Leerfeld" skips a column),
// then every row from the chosen start row becomes one record. Every cell is
// checked against its field (kind and width) before anything is written;
// the rows go in in one transaction, or none of them.

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <QVector>

#include <utility>

class QLineEdit;
class QListWidget;
class QPushButton;

// The first sheet of a workbook as the spreadsheet shows it.
struct Excelblatt
{
    QVector<QStringList> zeilen;   // the cell texts, row by row from row 1 and column A
    // Cells that show no value, by row and column (from 0), with what they
    // hold instead: an error such as "#NV", or a formula never calculated
    // (without a value or with an empty one that is not a text).
    QHash<std::pair<int, int>, QString> ohneWert;
    bool datum1904 = false;        // dates count the days from 1 January 1904 (Excel for Mac)
};

// The first sheet through the program's own .xlsx reader; an .xls file is
// first converted to .xlsx by LibreOffice. A cell or row without its
// reference follows the one before it. False with a German reason (a file
// unpacking beyond a document's bounds, nesting too deep or naming a cell
// beyond the sheet's limits included).
bool Excelblattlesen(const QString &datei, Excelblatt &blatt, QString *fehler = nullptr);

// The row and column (from 1) of a cell reference such as "B7"; false when
// it is none or lies beyond a sheet's limits (column XFD, row 1,048,576).
// A sheet naming such a cell is refused as a whole.
bool Zellbezuglesen(const QString &bezug, int &zeile, int &spalte);

// Imports the rows from `abzeile` (from 1) on, the sheet's columns in the
// order of `felder` (empty or "Leerfeld": the column is skipped). Rows into
// gruppen are marked as imported (letzteaenderungvon "Excelimport-+@+-").
// Empty rows are skipped; a date field takes a day number by the sheet's
// date system. The number of records written, or -1 with a German reason
// naming the first bad cell, one without a value included (nothing is then
// written).
int Excelzeilenimportieren(const QString &tabelle, const Excelblatt &blatt, const QStringList &felder, int abzeile,
                           QString *fehler = nullptr);

class TImportspaltenwahl : public QDialog
{
    Q_OBJECT
public:
    explicit TImportspaltenwahl(QWidget *eltern = nullptr);

    QString Tabelle;
    QString excelfilename;
    bool abbruch = true;
    int impzaehler = 0;
    int abzeile = 2;

    QListWidget *ListBox1;   // "vorhandene Spalten", sorted
    QListWidget *ListBox2;   // "zu importierende Spalten", in sheet column order
    QPushButton *Hinzufuegen, *Entfernen, *Hoch, *Runter;
    QLineEdit *edit1;        // first row to import
    QPushButton *OKButton, *AbbrechenButton;

    // Lists every field of Tabelle that is no key or reference ("zaehler" in
    // its name), and "Leerfeld".
    void init();
    void hinzufuegen();
    void entfernen();
    void verschieben(int richtung);
    // The fields in sheet column order ("Leerfeld" for a skipped column).
    QStringList Importfelder() const;
    // "&OK": imports the file and closes; a bad cell, a sheet without rows
    // from the start row on, or rows with values only in columns without a
    // field, is named and the window stays.
    void importieren();

private:
    void nummerieren();
};

// Asks for the sheet, lets the user choose the column order and imports it;
// reports how many records were imported.
void Excelimportieren(const QString &tabelle, QWidget *eltern = nullptr);
