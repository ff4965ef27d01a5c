#pragma once
// Column widths of a table view over many rows.

class QTableView;

// Sizes the column to its contents as QTableView::resizeColumnToContents does
// (the widest cell or the header, whichever is wider), over the same rows (the
// visible ones and as many more as the header's resize precision), but asks
// the delegate only for the first row and the rows with the `kandidaten`
// longest texts instead of laying out every cell.
void Spalteeinpassen(QTableView *ansicht, int spalte, int kandidaten = 5);
