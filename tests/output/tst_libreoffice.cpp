// Documents through a real LibreOffice: a filled letter becomes a PDF and a
// text with the values and without placeholders; a legacy .doc made from it
// is converted as a template and filled; the .xls export and a filled
// workbook are read back as text, and a sum over an unbound grid's
// workbook counts its numbers. Skipped where soffice is missing,
// except under CI, where LibreOffice must be installed.

#include "Docxleser.h"
#include "controls/Gitterausgabe.h"
#include "output/Dokumentkonvertierung.h"
#include "output/Excelausgabe.h"
#include "output/Wordfuellen.h"
#include "output/Zipdatei.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestLibreOffice : public QObject
{
    Q_OBJECT
    QTemporaryDir m_ordner;
    QString pfad(const QString &name) const { return m_ordner.filePath(name); }

    static QString lesen(const QString &datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    void initTestCase()
    {
        // The documents and cache folders of a home of the test's own.
        qputenv("HOME", m_ordner.filePath("heim").toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        if (Sofficepfad().isEmpty()) {
            if (qEnvironmentVariable("CI") == u"true")
                QFAIL("LibreOffice (soffice) ist nicht installiert.");
            QSKIP("LibreOffice (soffice) ist nicht installiert.");
        }
    }

    void briefAlsPdfTextUndAlteVorlage()
    {
        const QVector<TTupel> felder = {{"name", "Städtisches Gymnasium"}, {"fuehrungsbeginn", "10:00 Uhr"}};
        QVERIFY(Docxbauen(pfad("vorlage.docx"),
                          "<w:p><w:r><w:t xml:space=\"preserve\">Gruppe: &lt;NAME&gt;</w:t></w:r></w:p>"
                          "<w:p><w:r><w:t xml:space=\"preserve\">Beginn: &lt;fuehrungs</w:t></w:r>"
                          "<w:r><w:t>beginn&gt;</w:t></w:r></w:p>"));
        QString fehler;
        QCOMPARE(Wordplatzhalterfuellen(pfad("vorlage.docx"), pfad("brief.docx"), felder, &fehler), 2);

        // The letter as PDF.
        QStringList ergebnisse;
        QVERIFY2(Dokumentekonvertieren({pfad("brief.docx")}, "pdf", pfad("pdf"), &ergebnisse, &fehler),
                 qPrintable(fehler));
        QFile pdf(ergebnisse.value(0));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(4) == "%PDF");

        // A legacy .doc of the template, converted and filled like any template.
        QVERIFY2(Dokumentekonvertieren({pfad("vorlage.docx")}, "doc", pfad("alt"), &ergebnisse, &fehler),
                 qPrintable(fehler));
        const QString vorlage = Vorlagebereitstellen(ergebnisse.value(0), &fehler);
        QVERIFY2(!vorlage.isEmpty(), qPrintable(fehler));
        QVERIFY(vorlage.endsWith(".docx"));
        QCOMPARE(Wordplatzhalterfuellen(vorlage, pfad("alt-brief.docx"), felder, &fehler), 2);

        // Both letters as text: the values in, no placeholder left.
        QVERIFY2(Dokumentekonvertieren({pfad("brief.docx"), pfad("alt-brief.docx")}, "txt", pfad("txt"),
                                       &ergebnisse, &fehler),
                 qPrintable(fehler));
        for (const QString &text : {lesen(ergebnisse.value(0)), lesen(ergebnisse.value(1))}) {
            QVERIFY2(text.contains("Gruppe: Städtisches Gymnasium"), qPrintable(text));
            QVERIFY2(text.contains("Beginn: 10:00 Uhr"), qPrintable(text));
            QVERIFY(!text.contains('<'));
        }
    }

    // The .xls worksheet stream of the merge-field export and a filled letter
    // template, both read by LibreOffice.
    void tabellen()
    {
        QFile xls(pfad("export.xls"));
        QVERIFY(xls.open(QIODevice::WriteOnly));
        xls.write(QByteArray::fromHex("090808000000100000000000"));
        XLSZellenschreiben(xls, 1, 1, "name");
        XLSZellenschreiben(xls, 2, 1, "ort");
        XLSZellenschreiben(xls, 1, 2, "Müller");
        XLSZellenschreiben(xls, 2, 2, "Köln");
        xls.write(QByteArray::fromHex("0a000000"));
        xls.close();
        QString fehler;
        QVERIFY(Excelblattfuellen({{"Name:", ""}, {"Datum:", ""}}, pfad("vorlage.xlsx"), 2, 2, &fehler));
        QVERIFY2(Excelvorlagefuellen(pfad("vorlage.xlsx"), pfad("brief.xlsx"),
                                     {{"B1", "Städtisches Gymnasium"}, {"B2", "15.03.2015"}}, &fehler),
                 qPrintable(fehler));
        // A file LibreOffice cannot convert in the same batch is named; the others are converted.
        QStringList csv;
        QVERIFY(!Dokumentekonvertieren({pfad("export.xls"), pfad("brief.xlsx"), pfad("gibtsnicht.xlsx")}, "csv",
                                       pfad("csv"), &csv, &fehler));
        QVERIFY2(fehler.contains("gibtsnicht.xlsx"), qPrintable(fehler));
        QCOMPARE(lesen(csv.value(0)).trimmed(), QStringLiteral("name,ort\nMüller,Köln"));
        QCOMPARE(lesen(csv.value(1)).trimmed(), QStringLiteral("Name:,Städtisches Gymnasium\nDatum:,15.03.2015"));
    }

    // The numbers of an unbound grid's workbook count in a sum that the
    // clerk puts below them; a text beside them does not.
    void rasterZahlenLassenSichSummieren()
    {
        Zellenraster raster;
        raster.spaltenbreiten = {80, 80};
        raster.zeilen = {{{"Besucher"}, {"Umsatz"}}, {{"1355"}, {"1.355,00"}}, {{"12"}, {"0,50"}}, {{"k. A."}, {"-5"}}};
        raster.kopfzeilen = 1;
        QString fehler;
        QVERIFY2(Rasteralsxlsx(pfad("matrix.xlsx"), "Matrix", raster, {}, &fehler), qPrintable(fehler));
        QVector<Zipteil> teile;
        QVERIFY2(Zipdateilesen(pfad("matrix.xlsx"), teile, &fehler), qPrintable(fehler));
        for (Zipteil &t : teile)
            if (t.name == u"xl/worksheets/sheet1.xml")
                t.daten.replace("</sheetData>", "<row r=\"5\"><c r=\"A5\"><f>SUM(A2:A4)</f></c>"
                                                "<c r=\"B5\"><f>SUM(B2:B4)</f></c></row></sheetData>");
        QVERIFY2(Zipdateischreiben(pfad("summe.xlsx"), teile, &fehler), qPrintable(fehler));
        QStringList csv;
        QVERIFY2(Dokumentekonvertieren({pfad("summe.xlsx")}, "csv", pfad("csv"), &csv, &fehler), qPrintable(fehler));
        const QStringList zeilen = lesen(csv.value(0)).trimmed().split(QLatin1Char('\n'));
        QCOMPARE(zeilen.value(4), QStringLiteral("1367,1350.5"));
    }

};

QTEST_GUILESS_MAIN(TestLibreOffice)
#include "tst_libreoffice.moc"
