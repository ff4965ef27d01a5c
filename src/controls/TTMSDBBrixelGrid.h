#pragma once
// The program's data-bound grid: a list of a dataset's rows with alternating
// row colours and columns by field name, whose current row follows the
// dataset's cursor and moves it. It prints the whole list (with or without
// preview), writes it as a PDF file or a workbook, and lets the user choose,
// order and title its columns (TSpaltenwahl).
//
// Columns are the header's sections: their order, widths and hidden state are
// the header's own (QHeaderView::saveState keeps them), titles and alignments
// are the model's header data. A hidden column has the width 0 and keeps its
// former width for when it is shown again.
//
// A summed footer (setSummenspalten) is a row under the data that follows the
// columns' widths, order and horizontal scrolling. Under each named column it
// shows the sum over every row of the dataset's list, formatted like the
// column's cells; the sums come from one aggregate statement over the list's
// statement and are read again when the dataset's data or statement change.
// Prints and exports take the rows only, as before.

#include "controls/Brixelgitter.h"
#include "data/Listenmodell.h"

#include <QHash>
#include <QTableView>

#include <functional>

class TTMSDBBrixelGrid : public QTableView, public Brixelgitter
{
    Q_OBJECT
    Q_PROPERTY(bool differentROWColor READ differentROWColor WRITE setDifferentROWColor)
    Q_PROPERTY(QColor RowFirstColor READ RowFirstColor WRITE setRowFirstColor)
    Q_PROPERTY(QColor RowSecondColor READ RowSecondColor WRITE setRowSecondColor)
    Q_PROPERTY(bool PrintGitternetz READ PrintGitternetz WRITE setPrintGitternetz)
    Q_PROPERTY(bool PrintDruckdatum READ PrintDruckdatum WRITE setPrintDruckdatum)
    Q_PROPERTY(QString PrintTitleText READ PrintTitleText WRITE setPrintTitleText)
    Q_PROPERTY(int defaultRowHeight READ defaultRowHeight WRITE setDefaultRowHeight)
public:
    explicit TTMSDBBrixelGrid(QWidget *eltern = nullptr);
    QTableView &tabelle() override { return *this; }

    void setDatenmenge(Datenmenge *menge);
    Datenmenge *datenmenge() const { return m_modell ? m_modell->datenmenge() : nullptr; }
    Listenmodell *modell() const { return m_modell; }

    // --- Columns (logical numbers of the model; the header may show them in another order)
    // Each shown column is made at least as wide as its title.
    void setSpalten(const QList<Listenmodell::Listenspalte> &spalten);
    // Adds a hidden column (header centred) for the field unless one shows it already.
    void Spaltehinzufuegen(const QString &Feldname, const QString &Ueberschrift = {});
    void Spalteentfernen(const QString &Feldname);
    int spalte(const QString &feldname) const;   // -1 when no column shows the field
    QString spaltenfeld(int spalte) const;
    void spalteAusblenden(const QString &feld, bool ausblenden = true);
    // The other column routines (titles, alignments, widths, order, row height)
    // are the grids' shared ones (Brixelgitter).

    // --- Print and export: every row of the dataset in its current order, the
    // visible columns bound to a field in the order shown. With `einrichtung`
    // ("drucken ...") the printer set-up is the one dialog.
    bool drucken(bool seitenansicht = true, bool einrichtung = false);
    void Druckvorschau();
    bool createpdf(const QString &filename);
    bool savetoPDFWITHDialog();
    // A save dialog, then the workbook export.
    bool savetoXLSWITHDialog();
    bool Excelexportieren(const QString &datei);
    // The report as the print, the preview and the PDF file take it.
    Berichtsauftrag berichtsauftrag() const;

    // --- Editing through the table dataset: cell edits are posted when the
    // cursor leaves the row; Booleans are check boxes.
    void setBearbeitbar(bool an);
    bool bearbeitbar() const { return m_modell && m_modell->bearbeitbar(); }
    // The cells of the field offer a choice; the list is built anew each time
    // an editor opens.
    void setAuswahl(const QString &feld, std::function<QStringList()> liste);
    // The cells of the field take a file name from a file dialog ("...");
    // the text cannot be typed.
    void setDateispalte(const QString &feld, const QString &dialogtitel = {});
    // Row colours from the dataset: `farbe` gives a row's colour (invalid: the grid's own).
    void setZeilenfarbe(Listenmodell::Zeilenfarbe farbe);
    // The field holds a stored colour (TColor): its cells show that colour, no number.
    void setFarbspalte(const QString &feld);
    // "Datensatz einfügen": appends a record and shows its row for input.
    void Datensatzeinfuegen();
    // "Datensatz löschen": asks "Datensatz löschen?" and deletes the current record.
    // Database errors are shown; false when nothing was deleted.
    bool Datensatzloeschen();
    // Posts a pending edit; false (after showing why) when it could not be posted.
    bool Bearbeitungspeichern();
    // Drops a pending edit or insert.
    void Bearbeitungabbrechen();
    std::function<QStringList()> auswahl(const QString &feld) const { return m_auswahlen.value(feld.toLower()); }
    QString dateispaltentitel(const QString &feld) const { return m_dateispalten.value(feld.toLower()); }
    bool istDateispalte(const QString &feld) const { return m_dateispalten.contains(feld.toLower()); }

    // --- Summed footer: the columns (model columns) whose sums it shows; an
    // empty list switches it off. Empty values add nothing; an empty list sums to 0.
    void setSummenspalten(const QList<int> &spalten);
    QList<int> summenspalten() const;
    // The footer's text under the column; empty for a column without a sum.
    QString summentext(int spalte) const;

    // --- Column chooser
    void Spaltenwahl(QWidget *Formular);
    // `defaultabspeichern` becomes false when the user deleted the window's
    // default layout in the chooser (the window then leaves it unsaved at close).
    void Spaltenwahl(QWidget *Formular, const QString &Sortierung, bool &defaultabspeichern);

protected:
    void darstellungGeaendert() override { viewport()->update(); }
    // Leaves room for the footer under the rows.
    void updateGeometries() override;

private:
    QList<int> ausgabespalten() const;
    QList<Ausgabespalte> ausgabespaltenbeschreibung(const QList<int> &spalten) const;
    void zeileGewaehlt(const QModelIndex &aktuell);
    void cursorBewegt();
    void summenLesen();
    void summenzeileLegen();

    Listenmodell *m_modell = nullptr;
    bool m_folgt = false;   // set while the grid follows the cursor itself
    QHash<QString, std::function<QStringList()>> m_auswahlen;   // by lower-case field name
    QHash<QString, QString> m_dateispalten;                      // field -> dialog title
    QWidget *m_summenzeile = nullptr;
    QStringList m_summenfelder;            // the summed columns' fields
    QHash<QString, QString> m_summentexte; // by lower-case field name
    Listenabfrage m_summenabfrage;         // the statement the sums were read for
    Listenabfrage m_gezeigteAbfrage;       // the statement of the rows shown
};

// Adds a visible column for the field unless one shows it (names compared
// without regard to case); a column that would come out wider than 200 is
// made 150 wide.
void Gridspaltehinzufuegen(TTMSDBBrixelGrid &grid, const QString &Feldname);
