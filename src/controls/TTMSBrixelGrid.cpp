/*
 * Reads the table as it stands into a raster of plain cells and hands that raster to the outputs.
 * zellenraster() collects the shown rows and columns with their sizes, alignments and merged
 * areas. berichtsauftrag() wraps the raster as a report order for printing, preview and PDF, while
 * SaveASXLS() passes it straight to the workbook writer. The texts are copied at the call, so
 * later changes to the cells do not reach an order already made.
 */
#include "controls/TTMSBrixelGrid.h"

#include "controls/TDruckvorschau.h"

#include <QHeaderView>
#include <QSet>

TTMSBrixelGrid::TTMSBrixelGrid(QWidget *eltern) : QTableWidget(eltern)
{
    Gittergrundeinstellungen(*this);
    setItemDelegate(new Brixelzellen(*this, this));
    breitenMerken();
    verticalHeader()->hide();
}

// Works in two passes: first the header line and the cells as separate entries, then the merged
// areas, which mark entries already there. Both passes translate table positions through the lists
// of shown columns and rows, since hidden ones have no place in the raster.
Zellenraster TTMSBrixelGrid::zellenraster() const
{
    Zellenraster raster;
    const bool zeilenkopf = !verticalHeader()->isHidden();
    const bool spaltenkopf = !horizontalHeader()->isHidden();
    QList<int> spalten;   // grid columns in the order shown, hidden ones left out
    // Goes by visual position, so a moved column is output where it stands on screen: logical
    // columns shown in the order 2, 0, 1 are listed as 2, 0, 1.
    for (int position = 0; position < columnCount(); ++position) {
        const int spalte = horizontalHeader()->logicalIndex(position);
        if (!isColumnHidden(spalte) && columnWidth(spalte) > 0)
            spalten << spalte;
    }
    if (zeilenkopf) {
        raster.spaltenbreiten << verticalHeader()->width();
        raster.kopfspalten = 1;
    }
    for (int spalte : spalten)
        raster.spaltenbreiten << columnWidth(spalte);

    auto text = [](const QTableWidgetItem *eintrag) { return eintrag ? eintrag->text() : QString(); };
    if (spaltenkopf) {
        // Above a shown row header stands an empty corner cell, so that the header line has one
        // entry for each width collected above.
        QVector<Rasterzelle> kopf;
        if (zeilenkopf)
            kopf.append(Rasterzelle{});
        for (int spalte : spalten)
            kopf.append({text(horizontalHeaderItem(spalte))});
        raster.zeilen.append(kopf);
        raster.zeilenhoehen << horizontalHeader()->height();
        raster.kopfzeilen = 1;
    }
    // Offsets from table to raster, each 0 or 1. With both headers shown, the first output cell
    // lies at zeilen[1][1]; with neither, at zeilen[0][0].
    const int versatz = int(raster.zeilen.size());
    const int erste = zeilenkopf ? 1 : 0;
    QList<int> gezeigt;   // grid rows in order, hidden ones (or of height 0) left out
    for (int zeile = 0; zeile < rowCount(); ++zeile)
        if (!isRowHidden(zeile) && rowHeight(zeile) > 0)
            gezeigt << zeile;
    for (int zeile : gezeigt) {
        QVector<Rasterzelle> zellen;
        if (zeilenkopf)
            zellen.append({text(verticalHeaderItem(zeile))});
        for (int spalte : spalten) {
            const QTableWidgetItem *eintrag = item(zeile, spalte);
            Rasterzelle zelle{text(eintrag)};
            // An alignment of 0 means that none was set on the item; the raster cell then keeps
            // its default.
            if (eintrag && eintrag->textAlignment() != 0)
                zelle.ausrichtung = Qt::Alignment(eintrag->textAlignment());
            zellen.append(zelle);
        }
        raster.zeilen.append(zellen);
        raster.zeilenhoehen << rowHeight(zeile);
    }
    // Merged areas, counted over the columns that are output. A view reports
    // the whole area for each of its cells; the first one met is its base.
    QSet<QPair<int, int>> bedeckt;
    for (int zeile = 0; zeile < rowCount(); ++zeile) {
        for (int spalte = 0; spalte < columnCount(); ++spalte) {
            const int hoehe = rowSpan(zeile, spalte);
            const int breite = columnSpan(zeile, spalte);
            if ((hoehe <= 1 && breite <= 1) || bedeckt.contains({zeile, spalte}))
                continue;
            // The whole area is marked before the test for a hidden base. Otherwise its remaining
            // cells, which report the same spans, would be taken for bases later.
            for (int z = zeile; z < zeile + hoehe; ++z)
                for (int s = spalte; s < spalte + breite; ++s)
                    bedeckt.insert({z, s});
            const int s = int(spalten.indexOf(spalte));
            const int r = int(gezeigt.indexOf(zeile));
            if (s < 0 || r < 0)
                continue;   // a hidden base leaves the area's cells apart
            // Counts the area's shown columns that follow the base directly. For an area over
            // columns 2 to 4 with column 3 hidden, the neighbours are 2 and 4 and the width is 2.
            // A column from outside the area standing in between ends the count.
            int ausgabebreite = 1;
            while (s + ausgabebreite < spalten.size() && spalten.at(s + ausgabebreite) > spalte
                   && spalten.at(s + ausgabebreite) < spalte + breite)
                ++ausgabebreite;
            int ausgabehoehe = 1;
            while (r + ausgabehoehe < gezeigt.size() && gezeigt.at(r + ausgabehoehe) < zeile + hoehe)
                ++ausgabehoehe;
            Rasterzelle &basis = raster.zeilen[versatz + r][erste + s];
            basis.zeilenspanne = ausgabehoehe;
            basis.spaltenspanne = ausgabebreite;
            for (int z = 0; z < basis.zeilenspanne; ++z)
                for (int b = 0; b < basis.spaltenspanne; ++b)
                    if (z > 0 || b > 0)
                        raster.zeilen[versatz + r + z][erste + s + b].verdeckt = true;
        }
    }
    return raster;
}

Berichtsauftrag TTMSBrixelGrid::berichtsauftrag() const
{
    Zellenraster raster = zellenraster();
    QList<Ausgabespalte> spalten;
    for (int s = 0; s < raster.spaltenbreiten.size(); ++s)
        spalten.append({raster.kopfzeilen > 0 ? Formatierungentfernen(raster.zeilen.at(0).at(s).text) : QString(),
                        raster.spaltenbreiten.at(s)});
    // This flag and the column list are taken first, because the call below moves the raster into
    // the lambda. From then on the lambda owns the cells that its row sources are made from.
    const bool kopfband = raster.kopfzeilen > 0;
    Berichtsauftrag auftrag = Brixelgitter::berichtsauftrag(
        Gitterart::Zeichenkette, spalten, kopfband, [raster = std::move(raster)]() -> std::unique_ptr<Zeilenquelle> {
            return std::make_unique<Rasterquelle>(raster);
        });
    auftrag.spaltenbaender = Spaltenbaender;
    return auftrag;
}

bool TTMSBrixelGrid::drucken(bool seitenansicht, bool einrichtung)
{
    return Gitterausgabefenster::drucken(this, berichtsauftrag(), seitenansicht, einrichtung);
}

void TTMSBrixelGrid::Druckvorschau() { drucken(true); }

bool TTMSBrixelGrid::createpdf(const QString &filename)
{
    return Gitterausgabefenster::pdfSchreiben(this, berichtsauftrag(), filename);
}

bool TTMSBrixelGrid::savetoPDFWITHDialog()
{
    const QString datei = Gitterausgabefenster::speicherdatei(this, QStringLiteral("PDF-Datei (*.pdf)"),
                                                              QStringLiteral("pdf"));
    const bool geschrieben = !datei.isEmpty() && createpdf(datei);
    if (geschrieben)
        Gitterausgabefenster::geschriebenMelden(this, datei);
    return geschrieben;
}

bool TTMSBrixelGrid::savetoPDFausXLSWITHDialog() { return savetoPDFWITHDialog(); }

bool TTMSBrixelGrid::savetoXLSWITHDialog()
{
    const QString datei = Gitterausgabefenster::speicherdatei(this, QStringLiteral("Exceldatei (*.xlsx)"),
                                                              QStringLiteral("xlsx"));
    const bool geschrieben = !datei.isEmpty() && SaveASXLS(datei);
    if (geschrieben)
        Gitterausgabefenster::geschriebenMelden(this, datei);
    return geschrieben;
}

bool TTMSBrixelGrid::SaveASXLS(const QString &FileName, const QString &SheetName)
{
    const Sanduhr sanduhr;
    QString fehler;
    const bool geschrieben = Rasteralsxlsx(FileName, SheetName, zellenraster(), ExcelExport, &fehler);
    Gitterausgabefenster::fehlerMelden(fehler);
    return geschrieben;
}
