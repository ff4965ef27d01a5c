#pragma once
// The program's unbound grid: a table whose cells the window fills itself,
// with alternating row colours, printing (with or without preview), PDF
// and workbook export. The column header plays the grid's fixed row and a
// shown row header its fixed column; both are printed and exported with the
// cells. Cell texts may carry the tags <b>, <small> and <sup>.

#include "controls/Brixelgitter.h"

#include <QTableWidget>

class TTMSBrixelGrid : public QTableWidget, public Brixelgitter
{
    Q_OBJECT
    Q_PROPERTY(bool differentROWColor READ differentROWColor WRITE setDifferentROWColor)
    Q_PROPERTY(QColor RowFirstColor READ RowFirstColor WRITE setRowFirstColor)
    Q_PROPERTY(QColor RowSecondColor READ RowSecondColor WRITE setRowSecondColor)
    Q_PROPERTY(bool PrintGitternetz READ PrintGitternetz WRITE setPrintGitternetz)
    Q_PROPERTY(bool PrintDruckdatum READ PrintDruckdatum WRITE setPrintDruckdatum)
    Q_PROPERTY(QString PrintTitleText READ PrintTitleText WRITE setPrintTitleText)
public:
    explicit TTMSBrixelGrid(QWidget *eltern = nullptr);
    QTableView &tabelle() override { return *this; }

    TExcelExport ExcelExport;
    // Prints every column: those beyond the page on further pages of columns,
    // each repeating the first two (Druckberichtbaender). Off: cut at the edge.
    bool Spaltenbaender = false;

    // The cells as the outputs take them: the header row when the column
    // header shows, the row header when it shows, the columns not hidden.
    Zellenraster zellenraster() const;

    // With `einrichtung` ("drucken ...") the printer set-up is the one dialog.
    bool drucken(bool seitenansicht = true, bool einrichtung = false);
    void Druckvorschau();
    bool createpdf(const QString &filename);
    bool savetoPDFWITHDialog();
    // The workbook of the old system printed its sheet as PDF; the list report does so here.
    bool savetoPDFausXLSWITHDialog();
    bool savetoXLSWITHDialog();
    // A new workbook with the grid as its one sheet (named `SheetName`, else "Tabelle1").
    bool SaveASXLS(const QString &FileName, const QString &SheetName = {});
    Berichtsauftrag berichtsauftrag() const;

protected:
    void darstellungGeaendert() override { viewport()->update(); }
};
