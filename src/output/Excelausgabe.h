#pragma once
// Excel output: the merge fields of every record of a list as a table (a
// workbook .xlsx, or a minimal .xls worksheet stream of its own), a value
// array as a workbook, and the Excel letter template filled with five
// values of the current tour.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class Datenmenge;
class QIODevice;

// The text in Windows-1252: Latin-1 plus the printable characters of 0x80
// to 0x9F; characters it lacks become "?".
QByteArray windows1252(const QString &text);

// "AA5" for row 5, column 27 (both from 1; columns A ... Z, AA ... ZZ, ...).
QString Excelzelladresse(int zeile, int spalte);

// One LABEL record of the .xls worksheet stream for the cell (column and
// row from 1): the text in Windows-1252 (characters it lacks become "?"),
// cut to 255 bytes.
void XLSZellenschreiben(QIODevice &strom, int spalte, int zeile, const QString &text);

// Writes the merge fields of every record of the list: the names in the
// first row, then one row per record with each value in the column of its
// name, line breaks (CR and "&|&") as line feeds. `art` is the data source
// of the merge fields ("sqlgruppen" for the address list; a tour source
// takes only the fields in use). With the setting excelviaole a workbook
// (".xls" becomes ".xlsx", sheet "Exporttabelle") in constant memory, else
// a .xls worksheet stream (at most 65,535 records). The list is read in
// blocks of its own statement and keeps its position. False with a German
// reason; the target is then left as it was.
bool Serienfelderexportieren(const QString &art, Datenmenge &abfrage, const QString &datei,
                             QString *fehler = nullptr);

// The listed addresses with fixed columns: "Anrede", "Name", "Vorname",
// "Titel", "Suffix", "Funktion", "Firma/Institution", "Straße", "PLZ" (so
// that leading zeros stay: in a .xls stream with a leading "'", in a
// workbook a text cell, none for an empty postcode), "Ort", "E-Mail", and for the
// phone list the private and business telephone, fax and mobile numbers.
// The private address is taken, the business one when the private street
// is empty or when an institution has both. The header row comes with the
// first address. Written like Serienfelderexportieren (workbook or .xls,
// the list read in blocks, its cursor left alone); false with a German
// reason.
bool Adressenexportieren(Datenmenge &adressen, const QString &datei, bool telefonliste, QString *fehler = nullptr);

// The values (rows of columns) as a new workbook with the one sheet
// "Exporttabelle"; `zeilen` and `spalten` bound the area written. True when
// the workbook was saved.
bool Excelblattfuellen(const QVector<QStringList> &werte, const QString &datei, int zeilen, int spalten,
                       QString *fehler = nullptr);

// Fills a copy of the Excel letter template (.xlsx, .xltx; a legacy .xls is
// converted once by LibreOffice) in its active sheet: the five values go to
// the cells the settings name (Excelzellen), each only when its cell and
// value are given, and nothing when the name is empty. The copy is written
// to "Velmor-Dokumente" and opened; the cells keep their formats.
void Excelstarten(const QString &name, const QString &ansprechpartner, const QString &strasse, const QString &ort,
                  const QString &datum, const QString &vorlage);
// The same into a given file, without opening it; false with a German reason.
bool Excelvorlagefuellen(const QString &vorlage, const QString &ziel, const QVector<std::pair<QString, QString>> &zellen,
                         QString *fehler = nullptr);
