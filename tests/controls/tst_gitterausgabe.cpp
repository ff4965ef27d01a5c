// The list report's layout, cell addresses and texts, and the unbound grid's
// outputs: its workbook (read back), its PDF pages and its row colours.

#include "Pdftext.h"
#include "SkriptAntwortgeber.h"
#include "Xlsxleser.h"
#include "controls/Gitterausgabe.h"
#include "controls/TDruckvorschau.h"
#include "controls/TTMSBrixelGrid.h"
#include "data/Verbindung.h"

#include <QFile>
#include <QPrintPreviewWidget>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Feeds small column lists and grids into the report and export code and checks what comes out.
// Tests of the plain functions compare computed rows, pages and addresses; the grid tests write a
// workbook or PDF into one temporary folder and read it back. Messages about failures are recorded
// by a scripted responder instead of waiting for a user. The folder is shared by the tests, so a
// file name used again by a later test or data row is overwritten. The metatype declarations let
// the two types travel through test data columns.
Q_DECLARE_METATYPE(Gitterart)
Q_DECLARE_METATYPE(Druckmemo)

namespace {
// A4 landscape less 10 mm margins, in report units (1/96 inch), as a PDF writer measures it.
constexpr double kSeitenhoehe = 8976 / 12.5;

// Counts the page objects of a PDF by searching its raw bytes, so the page dictionaries must stand
// uncompressed in the file. A file that cannot be opened gives -1, which no expected page count
// equals.
int pdfSeiten(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The lookahead leaves out the page tree: "/Type /Page" counts, "/Type /Pages" does not.
    static const QRegularExpression seite(QStringLiteral("/Type\\s*/Page(?!s)"));
    // Latin-1 maps each byte to one character, so binary streams in the PDF cannot upset the
    // search.
    const QString inhalt = QString::fromLatin1(f.readAll());
    return int(inhalt.count(seite));
}

// Colour of a cell as drawn on screen. The cell has to lie inside the visible part of the grid,
// because visualRect gives viewport coordinates and just the viewport is grabbed.
QColor pixel(QTableView &gitter, int zeile, int spalte)
{
    const QRect feld = gitter.visualRect(gitter.model()->index(zeile, spalte));
    // grab() paints the viewport at once, so a colour set just before shows without a turn of the
    // event loop.
    const QImage bild = gitter.viewport()->grab().toImage();
    // Three pixels in from the right edge miss the grid line, and a short left-aligned text does
    // not reach that far.
    return bild.pixelColor(feld.right() - 3, feld.center().y());
}
} // namespace

// A slot with the suffix _data fills the table for the slot of the same name, which then runs once
// per row. QFETCH must name column and type as addColumn did.
class TestGitterausgabe : public QObject
{
    Q_OBJECT
    QTemporaryDir m_ordner;

    // Path inside the temporary folder, which goes with its files when the test object is
    // destroyed.
    QString datei(const QString &name) const { return m_ordner.filePath(name); }

private slots:
    // The first memo starts at 5, the next one its column's width plus 5 further on: a column of
    // 100 puts it at 110. The column of width 0 takes no room but keeps its number, hence 2 in the
    // second memo.
    void layout_data()
    {
        QTest::addColumn<QList<int>>("breiten");
        QTest::addColumn<double>("seitenbreite");
        QTest::addColumn<Gitterart>("art");
        QTest::addColumn<bool>("kopfband");
        QTest::addColumn<bool>("streifen");
        QTest::addColumn<QList<Druckmemo>>("titel");
        QTest::addColumn<QList<Druckmemo>>("daten");
        QTest::addColumn<double>("zeilenhoehe");

        // The right edge is the page width less 75.6: 924.4 on a page 1000 wide.
        QTest::newRow("Datenbank, verborgene Spalte, Streifen")
            << QList<int>{100, 0, 50} << 1000.0 << Gitterart::Datenbank << true << true
            << QList<Druckmemo>{{0, 5, 105}, {2, 110, 55}} << QList<Druckmemo>{{0, 5, 105}, {2, 110, 55}} << 32.0;
        // Without stripes the line is 27 instead of 32 high, while the memo in it stays at 26.
        QTest::newRow("Datenbank ohne Streifen") << QList<int>{100} << 1000.0 << Gitterart::Datenbank << true << false
                                                 << QList<Druckmemo>{{0, 5, 105}} << QList<Druckmemo>{{0, 5, 105}}
                                                 << 27.0;
        // Data memos of this kind are the column width plus 3, yet the next column still starts at
        // width plus 5: 5 + 105 = 110. Without a header band there are no title memos.
        QTest::newRow("Zeichenkette ohne Kopfzeile")
            << QList<int>{100, 50} << 1000.0 << Gitterart::Zeichenkette << false << false << QList<Druckmemo>{}
            << QList<Druckmemo>{{0, 5, 103}, {1, 110, 53}} << 23.0;
        // The columns start at 5, 410, 815 and 1220. The third would end at 1220, past the edge at
        // 924.4, and is cut to 109.4; the fourth starts past the edge and is left out.
        QTest::newRow("breiter als die Seite: beschnitten, dann weggelassen")
            << QList<int>{400, 400, 400, 10} << 1000.0 << Gitterart::Datenbank << true << false
            << QList<Druckmemo>{{0, 5, 405}, {1, 410, 405}, {2, 815, 924.4 - 815}}
            << QList<Druckmemo>{{0, 5, 405}, {1, 410, 405}, {2, 815, 924.4 - 815}} << 27.0;
        // Titles are width plus 5 and data width plus 3, 905 against 903. The second column has
        // 14.4 left from 910 on, and the cut makes its title and data equally wide.
        QTest::newRow("Zeichenkette, Kopf breiter als die Daten")
            << QList<int>{900, 100} << 1000.0 << Gitterart::Zeichenkette << true << true
            << QList<Druckmemo>{{0, 5, 905}, {1, 910, 924.4 - 910}}
            << QList<Druckmemo>{{0, 5, 903}, {1, 910, 924.4 - 910}} << 32.0;
    }

    void layout()
    {
        QFETCH(QList<int>, breiten);
        QFETCH(double, seitenbreite);
        QFETCH(Gitterart, art);
        QFETCH(bool, kopfband);
        QFETCH(bool, streifen);
        QFETCH(QList<Druckmemo>, titel);
        QFETCH(QList<Druckmemo>, daten);
        QFETCH(double, zeilenhoehe);
        const Drucklayout l = Druckberichtaufbauen(breiten, seitenbreite, art, kopfband, streifen);
        // qFuzzyCompare allows for rounding relative to the size of the numbers, which suits
        // results such as 924.4 - 815 but does not work against zero; the positions here start at
        // 5.
        auto gleich = [](const QList<Druckmemo> &a, const QList<Druckmemo> &b) {
            if (a.size() != b.size())
                return false;
            for (int i = 0; i < a.size(); ++i)
                if (a.at(i).spalte != b.at(i).spalte || !qFuzzyCompare(a.at(i).links, b.at(i).links)
                    || !qFuzzyCompare(a.at(i).breite, b.at(i).breite))
                    return false;
            return true;
        };
        QVERIFY(gleich(l.titel, titel));
        QVERIFY(gleich(l.daten, daten));
        QCOMPARE(l.zeilenhoehe, zeilenhoehe);
        // The memo height depends on the kind of report, not on stripes or header band.
        QCOMPARE(l.datenmemohoehe, art == Gitterart::Datenbank ? 26.0 : 20.0);
    }

    // The page count is the rows divided by the whole lines on a page, rounded up: 250 / 19 gives
    // 14 pages, 250 / 23 gives 11. An empty list still prints one page.
    void seiten_data()
    {
        QTest::addColumn<Gitterart>("art");
        QTest::addColumn<bool>("kopfband");
        QTest::addColumn<bool>("streifen");
        QTest::addColumn<qint64>("zeilen");
        QTest::addColumn<qint64>("seiten");
        // 718 high less 50 page header, 20 column header and 24 footer: 19 lines of 32, 23 of 27.
        QTest::newRow("leer") << Gitterart::Datenbank << true << true << qint64(0) << qint64(1);
        QTest::newRow("eine volle Seite") << Gitterart::Datenbank << true << true << qint64(19) << qint64(1);
        // Rows 19 and 20 lie on either side of the page limit, where a rounding slip would show
        // first.
        QTest::newRow("eine Zeile mehr") << Gitterart::Datenbank << true << true << qint64(20) << qint64(2);
        QTest::newRow("250 gestreift") << Gitterart::Datenbank << true << true << qint64(250) << qint64(14);
        QTest::newRow("250 ungestreift") << Gitterart::Datenbank << true << false << qint64(250) << qint64(11);
        // Without a header band 644 remain: 28 lines of 23.
        QTest::newRow("Zeichenkette ohne Kopf") << Gitterart::Zeichenkette << false << false << qint64(100)
                                                << qint64(4);
    }

    void seiten()
    {
        QFETCH(Gitterart, art);
        QFETCH(bool, kopfband);
        QFETCH(bool, streifen);
        QFETCH(qint64, zeilen);
        QFETCH(qint64, seiten);
        const Drucklayout l = Druckberichtaufbauen({100}, 1122.5, art, kopfband, streifen);
        // The height is exactly 718.08. Without a header band 644.08 remain and 28 lines of 23
        // take 644, so a page even slightly lower would drop to 27 lines.
        QCOMPARE(Seitenanzahl(l, kSeitenhoehe, zeilen), seiten);
    }

    // Column bands: every printed column on some band, the first two on each,
    // a band taking further columns while they fit whole; off, one layout.
    void columnBands()
    {
        // Ten visible columns of 200 take 205 each. The right edge lies at 1122.5 - 75.6 = 1046.9;
        // starting at 5, five columns end at 1030 and a sixth would end at 1235, so a band holds
        // five.
        QList<int> breiten(11, 200);
        breiten[3] = 0;   // hidden
        const auto spalten = [](const Drucklayout &l) {
            QList<int> s;
            for (const Druckmemo &m : l.daten)
                s << m.spalte;
            return s;
        };
        const QList<Drucklayout> baender =
            Druckberichtbaender(breiten, 1122.5, Gitterart::Zeichenkette, true, true, true);
        // The two repeated columns use two of the five places, so the eight others spread over the
        // bands as three, three and two.
        QCOMPARE(baender.size(), 3);
        QCOMPARE(spalten(baender.at(0)), (QList<int>{0, 1, 2, 4, 5}));
        QCOMPARE(spalten(baender.at(1)), (QList<int>{0, 1, 6, 7, 8}));
        QCOMPARE(spalten(baender.at(2)), (QList<int>{0, 1, 9, 10}));
        QCOMPARE(baender.at(1).titel.size(), 5);
        // With the last argument false the result is the plain layout, which drops columns past
        // the edge instead of moving them to another band.
        const QList<Drucklayout> eines = Druckberichtbaender(breiten, 1122.5, Gitterart::Zeichenkette, true, true, false);
        QCOMPARE(eines.size(), 1);
        QCOMPARE(eines.first().daten, Druckberichtaufbauen(breiten, 1122.5, Gitterart::Zeichenkette, true, true).daten);
        // A column wider than the page still gets a band of its own, cut at the edge.
        QCOMPARE(Druckberichtbaender({100, 100, 2000, 50}, 1122.5, Gitterart::Zeichenkette, true, true, true).size(), 2);
    }

    // x and y count from 0, the row in the address from 1. The letters have no digit for zero, so
    // the boundaries need checking: 25 is Z, 26 is AA, 701 = 26 * 26 + 25 is ZZ, and 702 is the
    // first with three letters.
    void excelAdresse_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("adresse");
        QTest::newRow("erste Zelle") << 0 << 0 << "A1";
        QTest::newRow("Z") << 25 << 4 << "Z5";
        QTest::newRow("AA folgt Z") << 26 << 0 << "AA1";
        QTest::newRow("AZ") << 51 << 9 << "AZ10";
        QTest::newRow("BA folgt AZ") << 52 << 0 << "BA1";
        QTest::newRow("ZZ") << 701 << 99 << "ZZ100";
        QTest::newRow("AAA folgt ZZ") << 702 << 0 << "AAA1";
    }

    void excelAdresse()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, adresse);
        QCOMPARE(getexcelrange(x, y), adresse);
    }

    // Two functions read the same raw text. The one for display puts a superscript in brackets and
    // unifies line ends; the one that removes formatting takes out bold and small tags and leaves
    // the rest as it was.
    void zellentexte_data()
    {
        QTest::addColumn<QString>("roh");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fett");
        QTest::addColumn<QString>("ohneFormatierung");
        QTest::newRow("fett") << "<b>Summe</b>" << "Summe" << true << "Summe";
        // Tags are matched in either case, even when the opening and closing one differ. Bold
        // holds for the whole cell although just a part of it was tagged.
        QTest::newRow("Großbuchstaben und small") << "<B>a</B><SMALL>b</small>" << "ab" << true << "ab";
        QTest::newRow("hochgestellt") << "m<sup>2</sup>" << "m (2)" << false << "m<sup>2</sup>";
        QTest::newRow("Zeilenumbrüche") << "a\r\nb\rc" << "a\nb\nc" << false << "a\r\nb\rc";
        QTest::newRow("andere Tags bleiben") << "<i>x</i>" << "<i>x</i>" << false << "<i>x</i>";
    }

    void zellentexte()
    {
        QFETCH(QString, roh);
        QFETCH(QString, text);
        QFETCH(bool, fett);
        QFETCH(QString, ohneFormatierung);
        const Zellenanzeige anzeige = Zellentextaufbereiten(roh);
        QCOMPARE(anzeige.text, text);
        QCOMPARE(anzeige.fett, fett);
        QCOMPARE(Formatierungentfernen(roh), ohneFormatierung);
    }

    // Merged cells beyond column AZ, bold and superscript tags, alignment,
    // frozen panes and page set-up arrive in the sheet.
    void stringgridArbeitsmappe()
    {
        TTMSBrixelGrid grid;
        grid.setColumnCount(60);
        grid.setRowCount(3);
        QStringList titel;
        for (int s = 0; s < 60; ++s)
            titel << QStringLiteral("Spalte %1").arg(s);
        grid.setHorizontalHeaderLabels(titel);
        // setItem hands the item over to the grid, which deletes it.
        grid.setItem(0, 52, new QTableWidgetItem(QStringLiteral("<b>Basis</b>")));
        grid.setSpan(0, 52, 2, 2);
        auto *hoch = new QTableWidgetItem(QStringLiteral("m<sup>2</sup>"));
        hoch->setTextAlignment(Qt::AlignRight | Qt::AlignBottom);
        grid.setItem(2, 0, hoch);
        // The range may be given in lower case; the sheet gets B2.
        grid.ExcelExport.RangefuerFixierung = QStringLiteral("b2");
        QVERIFY(grid.SaveASXLS(datei("matrix.xlsx")));

        Xlsxblatt blatt;
        QString fehler;
        QVERIFY2(Xlsxlesen(datei("matrix.xlsx"), blatt, &fehler), qPrintable(fehler));
        QCOMPARE(blatt.name, QStringLiteral("Tabelle1"));
        QCOMPARE(blatt.text("A1"), QStringLiteral("Spalte 0"));
        // 59 = 2 * 26 + 7, which is B and then H.
        QCOMPARE(blatt.text("BH1"), QStringLiteral("Spalte 59"));
        // The column headers fill sheet row 1, so grid row 0 is sheet row 2. The 2 by 2 area at
        // column 52 covers BA2 to BB3, and grid row 2 lands in row 4.
        QCOMPARE(blatt.verbunden, QStringList{QStringLiteral("BA2:BB3")});
        QCOMPARE(blatt.text("BA2"), QStringLiteral("Basis"));
        QVERIFY(blatt.zellen.value("BA2").fett);
        // An item with no alignment set comes out as top, which has to be written because a
        // sheet's own default is bottom.
        QCOMPARE(blatt.zellen.value("BA2").senkrecht, QStringLiteral("top"));
        QCOMPARE(blatt.text("A4"), QStringLiteral("m (2)"));
        QVERIFY(!blatt.zellen.value("A4").fett);
        QCOMPARE(blatt.zellen.value("A4").waagerecht, QStringLiteral("right"));
        QCOMPARE(blatt.zellen.value("A4").senkrecht, QString());   // bottom: the sheet's default
        QCOMPARE(blatt.fixiert, QStringLiteral("B2"));
        QVERIFY(blatt.quer);
        QVERIFY(blatt.aufEineSeite);
        // A grid column of 64 pixels is 64 / 7 characters wide (the file adds the cell padding).
        QVERIFY(qAbs(blatt.spaltenbreiten.value(0) - 64 / 7.0) < 1);

        // An empty range means no frozen panes, and the scale of 80 takes the place of fitting the
        // sheet on one page.
        grid.ExcelExport = {QString(), 80};
        QVERIFY(grid.SaveASXLS(datei("matrix.xlsx"), QStringLiteral("Matrix")));
        // blatt is emptied within the call, so values from the first reading, such as the frozen
        // B2, cannot pass for results of this one.
        QVERIFY(Xlsxlesen(datei("matrix.xlsx"), blatt = {}));
        QCOMPARE(blatt.name, QStringLiteral("Matrix"));
        QCOMPARE(blatt.skalierung, 80);
        QVERIFY(!blatt.aufEineSeite);
        QVERIFY(blatt.fixiert.isEmpty());
    }

    // A cell that shows a number in the German form is a number cell with a
    // format that shows it alike, also bold or merged; headers, codes with a
    // leading zero and other texts stay text cells.
    void stringgridZahlen_data()
    {
        QTest::addColumn<QString>("gezeigt");
        QTest::addColumn<bool>("verbunden");
        QTest::addColumn<QString>("wert");     // the number as the file holds it; empty for a text cell
        QTest::addColumn<QString>("format");
        QTest::newRow("ganze Zahl") << "1355" << false << "1355" << "0";
        // The format keeps the decimals and the grouping that were shown, while the stored value
        // is the bare number 1355, the same as in the row before.
        QTest::newRow("Betrag") << "1.355,00" << false << "1355" << "#,##0.00";
        QTest::newRow("negativ mit Komma") << "-12,5" << false << "-12.5" << "0.0";
        QTest::newRow("null") << "0" << false << "0" << "0";
        QTest::newRow("fett mit Tausenderpunkt") << "<b>2.400</b>" << false << "2400" << "#,##0";
        QTest::newRow("verbunden") << "1.355,00" << true << "1355" << "#,##0.00";
        QTest::newRow("führende Null") << "007" << false << "" << "";
        // A point is read as a thousands separator, which needs three digits after it; here there
        // is one.
        QTest::newRow("Punkt ohne Tausendergruppe") << "1.5" << false << "" << "";
        QTest::newRow("Text mit Zahl") << "12 Gäste" << false << "" << "";
        // Sixteen digits are more than the fifteen a double is sure to hold, so the cell stays
        // text and loses none.
        QTest::newRow("mehr Stellen als eine Zahl hält") << "1234567890123456" << false << "" << "";
        QTest::newRow("verbundener Text") << "Summe" << true << "" << "";
    }
    void stringgridZahlen()
    {
        QFETCH(QString, gezeigt);
        QFETCH(bool, verbunden);
        QFETCH(QString, wert);
        QFETCH(QString, format);
        TTMSBrixelGrid grid;
        grid.setColumnCount(2);
        grid.setRowCount(1);
        // The headers get the same text as the cell, so a header turned into a number would be
        // caught below.
        grid.setHorizontalHeaderLabels({gezeigt, "2024"});
        grid.verticalHeader()->show();   // a row header, as the statistics matrix has
        grid.setVerticalHeaderLabels({gezeigt});
        grid.setItem(0, 0, new QTableWidgetItem(gezeigt));
        if (verbunden)
            grid.setSpan(0, 0, 1, 2);
        QVERIFY(grid.SaveASXLS(datei("zahlen.xlsx")));
        Xlsxblatt blatt;
        QVERIFY(Xlsxlesen(datei("zahlen.xlsx"), blatt));
        // The row header takes column A and the column header row 1, which pushes grid cell 0, 0
        // to B2.
        const Xlsxblatt::Zelle zelle = blatt.zellen.value("B2");
        QCOMPARE(zelle.zahl, !wert.isEmpty());
        // A number cell holds the plain number with a decimal point, a text cell the shown text
        // without its bold tags.
        QCOMPARE(zelle.text, wert.isEmpty() ? Formatierungentfernen(gezeigt) : wert);
        QCOMPARE(zelle.zahlenformat, format);
        QCOMPARE(zelle.fett, gezeigt.startsWith("<b>"));
        QCOMPARE(blatt.verbunden, verbunden ? QStringList{"B2:C2"} : QStringList());
        // The headers are labels: text cells, whatever they show.
        for (const char *kopf : {"B1", "C1", "A2"})
            QVERIFY(!blatt.zellen.value(kopf).zahl);
        QCOMPARE(blatt.text("C1"), QStringLiteral("2024"));
    }

    // Hidden columns are left out; a merged area over one keeps its other columns.
    void stringgridVerborgeneSpalten()
    {
        TTMSBrixelGrid grid;
        grid.setColumnCount(4);
        grid.setRowCount(1);
        grid.setHorizontalHeaderLabels({"A", "B", "C", "D"});
        grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("über drei")));
        grid.setSpan(0, 0, 1, 3);
        // The merged area covers A, B and C. With B hidden it shrinks to two output columns, and D
        // must stay outside it.
        grid.setColumnHidden(1, true);
        const Zellenraster raster = grid.zellenraster();
        QCOMPARE(raster.spaltenbreiten.size(), 3);
        // Row 0 of the raster is the header and grid row 0 is row 1. Columns count without the
        // hidden one, so 1 is C.
        QCOMPARE(raster.zeilen.at(0).at(1).text, QStringLiteral("C"));
        QCOMPARE(raster.zeilen.at(1).at(0).spaltenspanne, 2);
        QVERIFY(raster.zeilen.at(1).at(1).verdeckt);
        QVERIFY(!raster.zeilen.at(1).at(2).verdeckt);

        QVERIFY(grid.SaveASXLS(datei("verborgen.xlsx")));
        Xlsxblatt blatt;
        QVERIFY(Xlsxlesen(datei("verborgen.xlsx"), blatt));
        QCOMPARE(blatt.text("B1"), QStringLiteral("C"));
        QCOMPARE(blatt.text("C1"), QStringLiteral("D"));
        QCOMPARE(blatt.verbunden, QStringList{QStringLiteral("A2:B2")});
    }

    void stringgridPdfseiten_data()
    {
        QTest::addColumn<bool>("kopfzeile");
        QTest::addColumn<bool>("abwechselnd");
        QTest::addColumn<int>("seiten");
        // 100 rows at 19 a page need 6 pages, at 28 a page 4.
        QTest::newRow("Kopfzeile, gestreift: 19 Zeilen je Seite") << true << true << 6;
        QTest::newRow("ohne Kopfzeile, ungestreift: 28 Zeilen je Seite") << false << false << 4;
    }

    void stringgridPdfseiten()
    {
        QFETCH(bool, kopfzeile);
        QFETCH(bool, abwechselnd);
        QFETCH(int, seiten);
        TTMSBrixelGrid grid;
        grid.setColumnCount(2);
        grid.setRowCount(100);
        for (int z = 0; z < 100; ++z)
            grid.setItem(z, 0, new QTableWidgetItem(QStringLiteral("Zeile %1").arg(z)));
        grid.horizontalHeader()->setVisible(kopfzeile);
        grid.setDifferentROWColor(abwechselnd);
        grid.setPrintTitleText(QStringLiteral("Matrix\nzweite Zeile"));
        // The grid is never shown in this test, so isVisible() of its header is false in both data
        // rows; the report has to go by the header's own hidden state.
        QCOMPARE(grid.berichtsauftrag().kopfband, kopfzeile);
        QVERIFY(grid.createpdf(datei("matrix.pdf")));
        QCOMPARE(pdfSeiten(datei("matrix.pdf")), seiten);
    }

    // The list's PDF read back by pdftotext gives the texts as printed: no
    // ligature stands in for "ff", "fl" or "fi".
    void pdfTextWieGezeigt()
    {
        TTMSBrixelGrid grid;
        grid.setColumnCount(2);
        grid.setRowCount(2);
        grid.setHorizontalHeaderLabels({QStringLiteral("Auflage"), QStringLiteral("Treffpunkt")});
        // The search below wants the whole text in one piece, and this width gives the longer
        // entries room on one line.
        grid.setColumnWidth(1, 200);
        grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("Hoffmann")));
        grid.setItem(0, 1, new QTableWidgetItem(QStringLiteral("Profi-Führung")));
        grid.setItem(1, 0, new QTableWidgetItem(QStringLiteral("Auflagen")));
        grid.setItem(1, 1, new QTableWidgetItem(QStringLiteral("Schiff, Waffeln")));
        grid.setPrintTitleText(QStringLiteral("Öffnungszeiten"));
        QVERIFY(grid.createpdf(datei("text.pdf")));
        const QString text = Pdftext(datei("text.pdf"));
        // A null text is taken as the missing tool; an empty one would pass here and fail in the
        // search below.
        QVERIFY2(!text.isNull(), "pdftotext (poppler-utils) fehlt");
        for (const QString &gezeigt : {"Öffnungszeiten", "Auflage", "Treffpunkt", "Hoffmann", "Profi-Führung",
                                       "Auflagen", "Schiff, Waffeln"})
            QVERIFY2(text.contains(gezeigt), qPrintable(gezeigt + u'|' + text));
        // U+FB00 to U+FB06 are the Latin ligatures, among them ff, fi and fl. Text read back with
        // one of them no longer matches a search for plain letters.
        static const QRegularExpression ligatur(QStringLiteral("[\\x{FB00}-\\x{FB06}]"));
        QVERIFY2(!text.contains(ligatur), qPrintable(text));
    }

    void fehlgeschlageneAusgabeWirdGemeldet()
    {
        SkriptAntwortgeber seam;
        TTMSBrixelGrid grid;
        grid.setColumnCount(1);
        grid.setRowCount(1);
        const QString unmoeglich = QStringLiteral("/gibt-es-nicht/liste.xlsx");
        QVERIFY(!grid.SaveASXLS(unmoeglich));
        QVERIFY(!grid.createpdf(QStringLiteral("/gibt-es-nicht/liste.pdf")));
        // One message per failed export, in the order of the calls.
        QCOMPARE(seam.meldungen.size(), 2);
        QCOMPARE(seam.meldungen.at(0).art, Meldungen::Art::Fehler);
        QVERIFY(seam.meldungen.at(0).text.contains(unmoeglich));
        QVERIFY(seam.meldungen.at(1).text.contains(QStringLiteral("liste.pdf")));
        QVERIFY(!QFile::exists(unmoeglich));
    }

    // An export gets the mode of any new file of the user, not the temporary file's 0600.
    void exportHatDieRechteDerUmask_data()
    {
        QTest::addColumn<int>("maske");
        QTest::addColumn<int>("rechte");
        // A new file asks for 0666 and loses the bits of the mask: 0666 without 027 is 0640. The
        // leading zeros make the numbers octal.
        QTest::newRow("022") << 022 << 0644;
        QTest::newRow("027") << 027 << 0640;
        QTest::newRow("077") << 077 << 0600;
    }

    void exportHatDieRechteDerUmask()
    {
        QFETCH(int, maske);
        QFETCH(int, rechte);
        // The mask belongs to the whole process. It is put back before the first check, because a
        // failing QVERIFY returns at once and would leave it set for the tests that follow.
        const mode_t vorher = ::umask(mode_t(maske));
        TTMSBrixelGrid grid;
        grid.setColumnCount(1);
        grid.setRowCount(1);
        // Later data rows overwrite the files of the row before, so the mode must come from the
        // current mask and not from the replaced file.
        const bool xlsx = grid.SaveASXLS(datei("rechte.xlsx"));
        const bool pdf = grid.createpdf(datei("rechte.pdf"));
        ::umask(vorher);
        QVERIFY(xlsx && pdf);
        for (const char *name : {"rechte.xlsx", "rechte.pdf"}) {
            // The word struct is needed, since the function stat hides the type of the same name.
            struct stat angaben;
            QCOMPARE(::stat(QFile::encodeName(datei(name)).constData(), &angaben), 0);
            // st_mode also carries the file type, so it is cut down to the permission bits.
            QCOMPARE(int(angaben.st_mode & 0777), rechte);
        }
    }

    // A source that fails after its first block (a lost server in a long list)
    // ends the preview with the German message, not with a crash.
    void lesefehlerInDerVorschau()
    {
        // Promises 20000 rows but throws on the second request, so the error arrives while rows
        // are being fetched and not when the source is created.
        class Bruchquelle final : public Zeilenquelle
        {
        public:
            qint64 anzahl() override { return 20000; }
            QVector<QStringList> naechsteZeilen() override
            {
                // The counter is compared before it is raised: 0 lets the first block through, 1
                // throws.
                if (m_bloecke++ > 0)
                    throw Datenbankfehler(QStringLiteral("Die Verbindung zum Server ist unterbrochen."));
                return QVector<QStringList>(100, QStringList{QStringLiteral("Zeile")});
            }

        private:
            int m_bloecke = 0;
        };
        SkriptAntwortgeber seam;
        Berichtsauftrag auftrag;
        auftrag.titel = QStringLiteral("Liste");
        auftrag.spalten = {{QStringLiteral("Text"), 100}};
        // A factory, so each call gives a fresh source that starts again at its first block.
        auftrag.quelle = [] { return std::make_unique<Bruchquelle>(); };
        TDruckvorschau vorschau(auftrag);
        // Draws the preview without showing the window. The exception has to be caught on the way,
        // since Qt does not support exceptions passing through its signal handling.
        vorschau.vorschau()->updatePreview();
        QCOMPARE(seam.texte(), QStringList{QStringLiteral("Die Verbindung zum Server ist unterbrochen.")});
    }

    // An export always writes a new file: what stood under the name is replaced whole.
    void exportErsetztVorhandeneDatei()
    {
        QFile alt(datei("alt.xlsx"));
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("kein Arbeitsblatt");
        // Closing writes out the buffered bytes, so the export meets a complete old file.
        alt.close();
        TTMSBrixelGrid grid;
        // No rows are set; the header alone still makes a sheet, with its text in row 1.
        grid.setColumnCount(1);
        grid.setHorizontalHeaderLabels({"neu"});
        QVERIFY(grid.SaveASXLS(datei("alt.xlsx")));
        Xlsxblatt blatt;
        QVERIFY(Xlsxlesen(datei("alt.xlsx"), blatt));
        QCOMPARE(blatt.text("A1"), QStringLiteral("neu"));
        // Hidden is needed in the filter, because names with a leading dot are otherwise skipped.
        // The folder is shared, so remnants of exports in earlier tests would show here too.
        QCOMPARE(QDir(m_ordner.path()).entryList(QDir::Files | QDir::Hidden).filter(".velmor-"), QStringList());
    }

    // Alternating colours overrule a cell's own background on screen and set the print stripes.
    void abwechselndeZeilenfarben()
    {
        TTMSBrixelGrid grid;
        grid.setColumnCount(2);   // the first column holds the current cell
        grid.setRowCount(3);
        grid.setColumnWidth(1, 200);
        for (int z = 0; z < 3; ++z) {
            auto *zelle = new QTableWidgetItem(QStringLiteral("x"));
            zelle->setBackground(Qt::red);
            grid.setItem(z, 1, zelle);
        }
        // Large enough to show the second column and the three rows, which pixel() needs.
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Counted from 0, even rows are white and odd ones take the second colour, a light grey
        // until another is set.
        QCOMPARE(pixel(grid, 0, 1), QColor(Qt::white));
        QCOMPARE(pixel(grid, 1, 1), QColor(0xF0, 0xF0, 0xF0));
        QCOMPARE(pixel(grid, 2, 1), QColor(Qt::white));
        grid.setRowSecondColor(QColor(0xC4, 0xC4, 0xC4));
        QCOMPARE(pixel(grid, 1, 1), QColor(0xC4, 0xC4, 0xC4));
        QCOMPARE(grid.berichtsauftrag().streifenfarbe, QColor(0xC4, 0xC4, 0xC4));
        QVERIFY(grid.berichtsauftrag().streifen);
        grid.setDifferentROWColor(false);
        // The red comes back, so the stripes were drawn over the items' background and not written
        // into the items.
        QCOMPARE(pixel(grid, 1, 1), QColor(Qt::red));
        QVERIFY(!grid.berichtsauftrag().streifen);
    }
};

QTEST_MAIN(TestGitterausgabe)
#include "tst_gitterausgabe.moc"
