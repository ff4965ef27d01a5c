/*
 * Fits the width of a table column to its content without measuring every row: it compares text
 * lengths, then asks the view for the size of row 0 and of the few longest texts only.
 */
#include "controls/Spaltenbreiten.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <utility>

void Spalteeinpassen(QTableView *ansicht, int spalte, int kandidaten)
{
    const QAbstractItemModel *modell = ansicht->model();
    if (!modell)
        return;
    const QModelIndex wurzel = ansicht->rootIndex();
    const int sichtbar = ansicht->viewport()->height() / qMax(1, ansicht->verticalHeader()->defaultSectionSize()) + 1;
    // Rows count from the top of the model, not from the scroll position. A negative precision
    // adds none.
    const int zeilen = qMin(modell->rowCount(wurzel), sichtbar + qMax(0, ansicht->horizontalHeader()->resizeContentsPrecision()));
    // The rows with the longest texts, longest first.
    QList<std::pair<qsizetype, int>> laengste;
    for (int zeile = 1; zeile < zeilen; ++zeile) {
        const qsizetype laenge = modell->index(zeile, spalte, wurzel).data().toString().size();
        // `kandidaten` must be at least 1, as a full list is asked for its last entry. With 2
        // candidates, lengths 5, 9, 7 in rows 1 to 3 leave rows 2 and 3; on a tie the earlier row
        // stays.
        if (laengste.size() == kandidaten && laenge <= laengste.constLast().first)
            continue;
        const auto stelle = std::find_if(laengste.begin(), laengste.end(),
                                         [laenge](const std::pair<qsizetype, int> &p) { return p.first < laenge; });
        laengste.insert(stelle, {laenge, zeile});
        if (laengste.size() > kandidaten)
            laengste.removeLast();
    }
    int breite = 0;
    const auto messen = [&](int zeile) {
        breite = qMax(breite, ansicht->sizeHintForIndex(modell->index(zeile, spalte, wurzel)).width());
    };
    if (zeilen > 0)
        messen(0);
    for (const auto &[laenge, zeile] : std::as_const(laengste))
        messen(zeile);
    // The grid line takes one pixel of the section.
    if (breite > 0 && ansicht->showGrid())
        ++breite;
    ansicht->horizontalHeader()->resizeSection(spalte, qMax(breite, ansicht->horizontalHeader()->sectionSizeHint(spalte)));
}
