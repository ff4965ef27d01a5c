// Files from outside that try to crash the readers or exhaust the memory: a
// zip whose parts unpack far beyond their size or lie about it, XML nested
// a hundred thousand levels deep, cell references beyond a sheet, texts no
// XML may hold, and .xls files, which only LibreOffice parses.

#include "SkriptAntwortgeber.h"
#include "output/Importspaltenwahl.h"
#include "output/Ooxml.h"
#include "output/Zipdatei.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>
#include <QtTest>

namespace {
// A worksheet with nothing but sheetData. The cells go in as raw markup, so callers can also pass
// nested elements or nothing.
QByteArray blatt(const QString &zellen)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                           "<sheetData>%1</sheetData></worksheet>")
                .arg(zellen))
        .toUtf8();
}

// Each cell gets a row element without a number of its own, so its place follows from the cell
// reference alone. The text is not escaped and must be valid XML content. Both values go into one
// arg() call, which does not search the first value for %2.
QString zelle(const QString &bezug, const QString &text)
{
    return QStringLiteral("<row><c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c></row>").arg(bezug, text);
}

// Well-formed XML at 7 bytes a level: 100000 levels are 700000 bytes, which compress to a few kB.
QByteArray verschachtelt(int tiefe)
{
    return QByteArray("<a>").repeated(tiefe) + QByteArray("</a>").repeated(tiefe);
}
} // namespace

// The tests build their hostile input themselves with blatt(), zelle(), verschachtelt() and
// mappe(), write it to m_ordner and check three things: the reader refuses it, the message names
// the cause, and no half-read result stays behind. Sound input goes through the same readers
// beside it, so that a reader refusing everything would fail too.
class TestFremddateien : public QObject
{
    Q_OBJECT
    QTemporaryDir m_ordner;
    QString pfad(const QString &name) const { return m_ordner.filePath(name); }

    // Writes a workbook that consists of the sheet part alone. A failing QVERIFY in a helper
    // leaves just the helper: the test is marked as failed, but the caller runs on.
    void mappe(const QString &datei, const QByteArray &blattxml)
    {
        QVERIFY(Zipdateischreiben(datei, {{"xl/worksheets/sheet1.xml", blattxml}}));
    }
    // The zip with the uncompressed size of its only part, as the central
    // directory states it, replaced.
    void groesseAendern(const QString &datei, quint32 groesse)
    {
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray d = f.readAll();
        // The signature of a central directory entry. Local headers stand before the directory in
        // a zip, so a hit at 0 would be as wrong as -1 for none.
        const qsizetype eintrag = d.indexOf(QByteArray("PK\x01\x02", 4));
        QVERIFY(eintrag > 0);
        // The uncompressed size is a 4-byte little-endian field at offset 24 of the entry. The
        // length of the file does not change, so the rewrite below covers it fully.
        qToLittleEndian(groesse, d.data() + eintrag + 24);
        // readAll() left the position at the end; without going back the changed copy would be
        // appended to the old one.
        f.seek(0);
        f.write(d);
    }

private slots:
    void initTestCase()
    {
        qputenv("HOME", m_ordner.filePath("heim").toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
    }

    void zipPartsAreBoundedBeforeTheyAreUnpacked()
    {
        // 40 MB of blanks pack into some 40 kB.
        mappe(pfad("bombe.xlsx"), blatt(QString()) + QByteArray(40 << 20, ' '));
        // The archive itself stays below 204800 bytes, so the refusal must come from the unpacked
        // size of 41943040 bytes, not from the size on disk.
        QVERIFY(QFileInfo(pfad("bombe.xlsx")).size() < 200 << 10);
        QVector<Zipteil> teile;
        QString fehler;
        QVERIFY(!Zipdateilesen(pfad("bombe.xlsx"), teile, &fehler));
        QVERIFY2(fehler.contains("\"xl/worksheets/sheet1.xml\" wäre entpackt ungewöhnlich groß"), qPrintable(fehler));
        QVERIFY(teile.isEmpty());

        // A part claiming 4 GB is not allocated; one claiming less than it holds fails its check sum.
        mappe(pfad("gross.xlsx"), blatt(zelle("A1", "x")));
        groesseAendern(pfad("gross.xlsx"), 0xF0000000u);
        QVERIFY(!Zipdateilesen(pfad("gross.xlsx"), teile, &fehler));
        QVERIFY2(fehler.contains("ungewöhnlich groß"), qPrintable(fehler));
        mappe(pfad("klein.xlsx"), blatt(zelle("A1", "x")));
        // The sheet holds well over 100 bytes, so 20 is too small a claim and passes the size
        // limit; the damage shows on unpacking.
        groesseAendern(pfad("klein.xlsx"), 20);
        QVERIFY(!Zipdateilesen(pfad("klein.xlsx"), teile, &fehler));
        QVERIFY2(fehler.contains("beschädigt"), qPrintable(fehler));

        mappe(pfad("gut.xlsx"), blatt(zelle("B2", "gut")));
        // The list and the error text were used by the refused files before; exactly one part
        // shows that nothing of them was left in the list.
        QVERIFY(Zipdateilesen(pfad("gut.xlsx"), teile, &fehler));
        QCOMPARE(teile.size(), 1);
    }

    void deepNestingIsRefused()
    {
        Xmldokument d;
        QString fehler;
        // 1000 levels are the last depth allowed, so this call checks the limit from below.
        QVERIFY(d.lesen(verschachtelt(1000), &fehler));
        QVERIFY(!d.lesen(verschachtelt(100000), &fehler));
        QCOMPARE(fehler, QString("Das Dokument ist zu tief verschachtelt (mehr als 1000 Ebenen)."));
        // The same object held the tree of 1000 levels from the call before; a refused text must
        // not leave that old tree in place.
        QVERIFY(!d.wurzel());

        // The sheet of 3.4 kB that nests 100,000 elements.
        mappe(pfad("tief.xlsx"), blatt(verschachtelt(100000)));
        QVERIFY(QFileInfo(pfad("tief.xlsx")).size() < 8 << 10);
        Excelblatt gelesen;
        QVERIFY(!Excelblattlesen(pfad("tief.xlsx"), gelesen, &fehler));
        // Two messages joined by a line break: the sheet reader's own, then the one of Xmldokument
        // with the cause.
        QVERIFY2(fehler.endsWith("enthält kein lesbares Tabellenblatt.\nDas Dokument ist zu tief verschachtelt "
                                 "(mehr als 1000 Ebenen)."),
                 qPrintable(fehler));
    }

    void cellReferencesStayWithinTheSheet_data()
    {
        // Row and column count from 1, so 0 is free to mean that the reference must be refused.
        QTest::addColumn<QString>("bezug");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("spalte");
        QTest::newRow("A1") << "A1" << 1 << 1;
        // AB is 1 * 26 + 2 = 28.
        QTest::newRow("lower case") << "ab12" << 12 << 28;
        // XFD is 24 * 676 + 6 * 26 + 4 = 16384, the last column; XFE in the next row is one too
        // many.
        QTest::newRow("last cell") << "XFD1048576" << 1048576 << 16384;
        QTest::newRow("column beyond XFD") << "XFE1" << 0 << 0;
        QTest::newRow("ZZZZZZ") << "ZZZZZZ1" << 0 << 0;
        // Ten letters, like the eleven digits of the long row below, exceed a 32-bit int, so the
        // limit must take effect before the number overflows.
        QTest::newRow("ten letters") << "AAAAAAAAAA1" << 0 << 0;
        QTest::newRow("row beyond") << "A1048577" << 0 << 0;
        QTest::newRow("long row") << "A99999999999" << 0 << 0;
        QTest::newRow("row 0") << "A0" << 0 << 0;
        QTest::newRow("leading zero") << "A01" << 0 << 0;
        QTest::newRow("no row") << "A" << 0 << 0;
        QTest::newRow("no column") << "12" << 0 << 0;
        QTest::newRow("sign") << "A-1" << 0 << 0;
        QTest::newRow("umlaut") << "Ä1" << 0 << 0;
    }
    void cellReferencesStayWithinTheSheet()
    {
        QFETCH(QString, bezug);
        QFETCH(int, zeile);
        QFETCH(int, spalte);
        int z = -1, s = -1;
        QCOMPARE(Zellbezuglesen(bezug, z, s), zeile > 0);
        if (zeile > 0) {
            QCOMPARE(z, zeile);
            QCOMPARE(s, spalte);
        }
        // A sheet naming the cell is read whole, or refused with the cell named.
        mappe(pfad("bezug.xlsx"), blatt(zelle("A1", "Kopf") + zelle(bezug, "x")));
        Excelblatt gelesen;
        QString fehler;
        QCOMPARE(Excelblattlesen(pfad("bezug.xlsx"), gelesen, &fehler), zeile > 0);
        const QVector<QStringList> &zeilen = gelesen.zeilen;
        if (zeile > 0) {
            // The list reaches down to the named row, with the gaps filled: 1048576 entries for
            // the last cell. For A1 both cells have the same place, and the later "x" replaces
            // "Kopf".
            QCOMPARE(zeilen.size(), qMax(zeile, 1));
            QCOMPARE(zeilen.at(zeile - 1).value(spalte - 1), QString("x"));
        } else {
            QVERIFY2(fehler.endsWith(QString("nennt die Zelle \"%1\", die es in einem Tabellenblatt nicht gibt.")
                                         .arg(bezug)),
                     qPrintable(fehler));
            // "Kopf" in A1 was valid and came first, yet it must not be handed out from a refused
            // sheet.
            QVERIFY(zeilen.isEmpty());
        }
    }

    void textsAreWrittenAsValidXml()
    {
        Xmldokument d;
        QVERIFY(d.lesen("<w:t xmlns:w=\"urn:w\" w:a=\"1\">alt</w:t>"));
        // Holds a high and a low surrogate each without its partner, two control characters,
        // U+FFFF, a complete surrogate pair, and a tab and line break, which XML allows.
        const QString wert = QString("a") + QChar(0xD800) + "b" + QChar(0xDC00) + "c\x01\x0b" + QChar(0xFFFF) + "d"
                             + QChar(0xD83D) + QChar(0xDE00) + "\t\n";
        d.wurzel()->setzeElementtext(wert);
        d.wurzel()->setzeAttribut("w:a", wert);
        const QByteArray xml = d.schreiben();
        QXmlStreamReader r(xml);
        QString text, attribut;
        while (!r.atEnd()) {
            // A text may arrive in several pieces, so they are added up; the attribute comes with
            // the start element.
            if (r.readNext() == QXmlStreamReader::StartElement)
                attribut = r.attributes().value("w:a").toString();
            else if (r.isCharacters())
                text += r.text();
        }
        QVERIFY2(!r.hasError(), qPrintable(r.errorString() + "\n" + QString::fromUtf8(xml)));
        // Lone surrogates become U+FFFD, one for one. Control characters and U+FFFF vanish, so c
        // and d stand side by side, and the complete pair survives.
        const QString gueltig = QString("a") + QChar(0xFFFD) + "b" + QChar(0xFFFD) + "cd" + QChar(0xD83D)
                                + QChar(0xDE00) + "\t\n";
        QCOMPARE(text, gueltig);
        QCOMPARE(Xmltext(wert), gueltig);
        QCOMPARE(attribut.size(), gueltig.size());   // the attribute's line break and tab come back as blanks
        QCOMPARE(Xmltext("schon gültig"), QString("schon gültig"));
    }

    // .xls files are never parsed here: LibreOffice makes them .xlsx first.
    void xlsGoesThroughLibreOffice()
    {
        SkriptAntwortgeber antworten;
        // The path names a program that does nothing but succeed; the conversion is played by the
        // lambda below.
        qputenv("VELMOR_SOFFICE", "/bin/true");
        QFile alt(pfad("alt.xls"));
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write(QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(4096, '\xff'));
        alt.close();
        const QByteArray umgewandelt = blatt(zelle("A1", "Name") + zelle("B2", "Müller"));
        // Acts as LibreOffice: finds the target folder behind --outdir and puts the ready workbook
        // there under the source's base name. It holds umgewandelt by reference, so that must live
        // as long as the lambda is used.
        antworten.programm = [&](const QString &, const QStringList &argumente) {
            const QString ziel = argumente.value(argumente.indexOf("--outdir") + 1);
            if (argumente.last() == pfad("alt.xls"))
                Zipdateischreiben(QDir(ziel).filePath("alt.xlsx"), {{"xl/worksheets/sheet1.xml", umgewandelt}});
            return 0;
        };
        Excelblatt gelesen;
        QString fehler;
        QVERIFY2(Excelblattlesen(pfad("alt.xls"), gelesen, &fehler), qPrintable(fehler));
        // B2 gives its row an empty first entry, while the first row is not widened to two
        // columns.
        QCOMPARE(gelesen.zeilen, (QVector<QStringList>{{"Name"}, {"", "Müller"}}));
        QCOMPARE(antworten.gestarteteProgramme.size(), 1);
        const QStringList aufruf = antworten.gestarteteProgramme.first();
        QVERIFY(aufruf.contains(pfad("alt.xls")));
        QVERIFY(aufruf.value(aufruf.indexOf("--convert-to") + 1).startsWith("xlsx"));

        // LibreOffice could not read it: the user is told, nothing is read.
        antworten.programm = [](const QString &, const QStringList &) { return 0; };
        // The program reports success but writes no file, so the result file decides, not the exit
        // code. The rows of the first conversion must be gone from gelesen as well.
        QVERIFY(!Excelblattlesen(pfad("alt.xls"), gelesen, &fehler));
        QCOMPARE(fehler, QString("LibreOffice konnte \"%1\" nicht umwandeln.").arg(pfad("alt.xls")));
        QVERIFY(gelesen.zeilen.isEmpty());
    }
};

QTEST_MAIN(TestFremddateien)
#include "tst_fremddateien.moc"
