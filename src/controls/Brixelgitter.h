#pragma once
// What the two grid classes of the program share: alternating row colours,
// the print settings and the cell painting. The windows around printing and
// export (file dialog, progress, preview, messages) are in
// controls/TDruckvorschau.h.

#include "common/formsave.h"
#include "controls/Gitterausgabe.h"

#include <QColor>
#include <QPointer>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QTableView;

// Saved views keep a grid's columns (Tabellenlayoutspeichern) and, for these
// grids, "differentrowcolor", "PrintSettings.TitleText", "PrintGitternetz"
// and per column "Alignment" (of the data) and "tag" (the width a hidden
// column comes back with).
class Brixelgitter : public Formzustand
{
public:

    // Rows alternate between the two colours on screen (the first data row
    // takes the first), and every second printed line is striped.
    bool differentROWColor() const { return m_abwechselnd; }
    void setDifferentROWColor(bool an);
    QColor RowFirstColor() const { return m_ersteFarbe; }
    void setRowFirstColor(const QColor &farbe);
    QColor RowSecondColor() const { return m_zweiteFarbe; }
    void setRowSecondColor(const QColor &farbe);
    // The background of a data row (from 0) while the rows alternate, else invalid.
    QColor zeilenfarbe(int zeile) const;

    bool PrintGitternetz() const { return m_gitternetz; }
    void setPrintGitternetz(bool an) { m_gitternetz = an; }
    bool PrintDruckdatum() const { return m_druckdatum; }
    void setPrintDruckdatum(bool an) { m_druckdatum = an; }
    // The print title; its first line heads every page.
    QString PrintTitleText() const { return m_titel; }
    void setPrintTitleText(const QString &titel) { m_titel = titel; }

    // --- Columns (logical numbers of the model; the header may show them in
    // another order). Titles and alignments are the model's header data; order,
    // widths and hidden state are the header's.
    QString spaltentitel(int spalte) const;      // the header, else the field name
    void setSpaltentitel(int spalte, const QString &titel);
    Qt::Alignment spaltenausrichtung(int spalte) const;
    void setSpaltenausrichtung(int spalte, Qt::Alignment ausrichtung);
    Qt::Alignment titelausrichtung(int spalte) const;
    void setTitelausrichtung(int spalte, Qt::Alignment ausrichtung);
    int spaltenbreite(int spalte) const;         // 0 while hidden
    // 0 hides the column; a width above 0 shows it that wide.
    void setSpaltenbreite(int spalte, int breite);
    // Shows a hidden column at its former width (kNeueSpaltenbreite when it never had one) or hides it.
    void setSpaltesichtbar(int spalte, bool sichtbar);
    // Column numbers in the order shown, hidden ones included.
    QList<int> spaltenfolge() const;
    // Moves the column shown at position `von` to position `nach`.
    void spalteVerschieben(int von, int nach);

    int defaultRowHeight() const;
    void setDefaultRowHeight(int hoehe);

    // The width of a new column, as the grids of the old system made it.
    static constexpr int kNeueSpaltenbreite = 64;

    void formzustandSpeichern(QSettings &schluessel) const override;
    void formzustandLaden(QSettings &schluessel) override;

    // The grid's view (the grid itself), for its dialogs.
    virtual QTableView &tabelle() = 0;
    const QTableView &tabelle() const { return const_cast<Brixelgitter *>(this)->tabelle(); }

protected:
    virtual void darstellungGeaendert() = 0;
    // Remembers the width of columns as they are hidden; call once the view exists.
    void breitenMerken();
    // The print settings of a report on the given columns and rows.
    Berichtsauftrag berichtsauftrag(Gitterart art, QList<Ausgabespalte> spalten, bool kopfband,
                                    std::function<std::unique_ptr<Zeilenquelle>()> quelle) const;

private:
    bool m_abwechselnd = true;
    QColor m_ersteFarbe = Qt::white;
    QColor m_zweiteFarbe = QColor(0xF0, 0xF0, 0xF0);
    bool m_gitternetz = false;
    bool m_druckdatum = true;
    QString m_titel;
    QHash<QString, int> m_verborgeneBreiten;   // by field name
};

// Paints the cells of a grid: the alternating row colours over the cell's own
// background, and the formatting tags of a text as bold and plain text.
class Brixelzellen : public QStyledItemDelegate
{
public:
    Brixelzellen(const Brixelgitter &gitter, QObject *eltern) : QStyledItemDelegate(eltern), m_gitter(gitter) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    const Brixelgitter &m_gitter;
};

// The settings every grid of the program starts with.
void Gittergrundeinstellungen(QAbstractItemView &gitter);
