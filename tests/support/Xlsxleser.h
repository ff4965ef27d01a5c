#pragma once
// Reads back the first sheet of a workbook (.xlsx is a zip of XML parts) for
// tests: cell texts and numbers, number formats, bold and alignment, merged areas, frozen
// panes, column widths and page set-up.

#include <QMap>
#include <QString>
#include <QStringList>

struct Xlsxblatt
{
    struct Zelle
    {
        QString text;
        bool zahl = false;
        bool fett = false;
        QString waagerecht;   // "left", "center", "right" or empty
        QString senkrecht;    // "top", "center", "bottom" or empty
        QString zahlenformat; // the number format's code ("dd.mm.yyyy", "#,##0.00", "@" for text), empty for the general one
    };
    QString name;
    QMap<QString, Zelle> zellen;   // by address ("B3")
    QStringList verbunden;         // "A1:B2"
    QString fixiert;               // the first cell below and right of frozen panes
    bool quer = false;
    int skalierung = 0;            // print zoom, 0 when none is set
    bool aufEineSeite = false;
    QMap<int, double> spaltenbreiten;   // by column from 0
    int zeilen = 0;                // the last row that holds a cell

    QString text(const QString &adresse) const { return zellen.value(adresse).text; }
};

// False with a reason when the file is no readable workbook.
bool Xlsxlesen(const QString &datei, Xlsxblatt &blatt, QString *fehler = nullptr);
