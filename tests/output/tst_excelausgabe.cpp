// Excel output and import on both engines: the .xls cell records, cell
// addresses, the merge-field export (worksheet stream and workbook, values
// placed by name, only fields in use for tours), a value array as workbook,
// the letter template filled in place, and the import with its checks.

#include "Importspaltenantwort.h"
#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "Xlsxleser.h"
#include "common/Sitzung.h"
#include "controls/Gitterausgabe.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "output/Excelausgabe.h"
#include "output/Importspaltenwahl.h"
#include "output/Zipdatei.h"

#include <QBuffer>
#include <QListWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <xlsxwriter.h>

namespace {
// The LABEL cells of a worksheet stream by "row,column" (from 0), Windows-1252 read as Latin-1.
QMap<QString, QByteArray> biffZellen(const QString &datei, bool *ok)
{
    QMap<QString, QByteArray> zellen;
    QFile f(datei);
    *ok = f.open(QIODevice::ReadOnly);
    const QByteArray d = f.readAll();
    // The stream stores 16-bit numbers low byte first; this reads one at a byte offset whatever
    // the byte order of the machine.
    auto w = [&](qsizetype o) { return qFromLittleEndian<quint16>(d.constData() + o); };
    *ok = *ok && d.startsWith(QByteArray::fromHex("0908080000001000")) && d.endsWith(QByteArray::fromHex("0a000000"));
    // The opening record takes 12 bytes, 4 for its kind and length and 8 for its body, and the
    // closing record takes the last 4. The walk covers what lies between.
    for (qsizetype o = 12; *ok && o + 4 <= d.size() - 4;) {
        const quint16 art = w(o), laenge = w(o + 2);
        // In a LABEL record the row stands at offset 4, the column at 6, the text length at 10 and
        // the text itself from 12 on. Records of another kind are passed over.
        if (art == 0x0204)
            zellen.insert(QStringLiteral("%1,%2").arg(w(o + 4)).arg(w(o + 6)), d.mid(o + 12, w(o + 10)));
        // The length counts the body without the 4 bytes before it: a label with one character has
        // length 9, and the next record starts 13 bytes on.
        o += 4 + laenge;
    }
    return zellen;
}
} // namespace

// The tests share one database and one folder and run in the order they are declared. Rows 1 and 2
// of gruppen belong to all of them, so a test that adds addresses uses higher numbers and clears
// those away.
class TestExcelausgabe : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db and so destroyed before it; cleanupTestCase also lets it go while the
    // test database still stands.
    std::unique_ptr<TDatenbank> m_modul;
    QTemporaryDir m_ordner;
    QString pfad(const QString &name) const { return m_ordner.filePath(name); }

private slots:
    void initTestCase()
    {
        // Home folder and standard paths are redirected before the database is set up, so that
        // settings and files of the person running the tests stay out of it.
        qputenv("HOME", m_ordner.filePath("heim").toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        // The remark of the first address holds both kinds of line break the export has to turn
        // into a plain newline: CR LF and the mark &|&. The second address has none at all.
        m_db->sql("insert into gruppen (zaehler, name, vorname, bemerkungen) values (1, 'Müller', 'Jörg', ?), "
                  "(2, 'Roth', 'Jan', null)",
                  {QStringLiteral("Zeile 1\r\nZeile 2&|&Zeile 3")});
        m_db->sql("insert into fuehrungen (zaehler, von, bis, gruppennr, sprache) values (5, ?, ?, 1, 'Deutsch')",
                  {QDateTime(QDate(2015, 3, 15), QTime(10, 0)), QDateTime(QDate(2015, 3, 15), QTime(11, 0))});
        // Just these two fields count as in use for tours. One is written in capitals although the
        // export's header has it in small letters, so the match must ignore case.
        m_db->sql("insert into textfeldernutzen (feldname) values ('sprache'), ('FUEHRUNGSBEGINN')");
        m_db->sql("insert into nutzer (zaehler, name, telefonnr) values (7, 'Berta Bauer', '0341 123')");
        m_modul = m_db->anmelden();
        // Makes user 7 the current one, whose name and number adressenAlsXls expects in the
        // nutzer_ columns.
        Globalkonfig.Benutzernr = 7;
    }

    void cleanupTestCase() { m_modul.reset(); }
    // Qt runs this before each test function and each data row, so a test that switches to
    // workbooks does not change the format for the next one.
    void init() { Globalkonfig.excelviaole = false; }

    // Column and row are passed counting from 1 but stand in the record counting from 0, row
    // first. The length in bytes 3 and 4 is 8 plus the number of characters.
    void labelsatz_data()
    {
        QTest::addColumn<int>("spalte");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Ä") << 1 << 1 << "Ä" << QByteArray::fromHex("040209000000000000000100c4");
        // Column 3, row 2 become row 1, column 2 in the bytes. Windows-1252 has the euro sign at
        // 80, but no check mark, which turns into a question mark, 3f.
        QTest::newRow("€ und ✓") << 3 << 2 << "€✓" << QByteArray::fromHex("04020a000100020000000200803f");
        // The character takes two UTF-16 units in the QString but must give one question mark,
        // with a text length of 1.
        QTest::newRow("ein Zeichen außerhalb der BMP") << 1 << 1 << QString::fromUtf8("😀")
                                                   << QByteArray::fromHex("0402090000000000000001003f");
        // An empty text still makes a record, with a body of 8 bytes and text length 0.
        QTest::newRow("leer") << 1 << 1 << "" << QByteArray::fromHex("040208000000000000000000");
    }

    void labelsatz()
    {
        QFETCH(int, spalte);
        QFETCH(int, zeile);
        QFETCH(QString, text);
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        XLSZellenschreiben(puffer, spalte, zeile, text);
        QTEST(puffer.data(), "bytes");
    }

    // A text of 300 characters is cut to 255, and the length field has to state the cut length. If
    // it said 300, a reader would run past the end of the record.
    void langerText()
    {
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        XLSZellenschreiben(puffer, 1, 1, QString(300, QChar(u'ü')));
        QCOMPARE(puffer.data().size(), 12 + 255);
        QCOMPARE(qFromLittleEndian<quint16>(puffer.data().constData() + 10), quint16(255));
    }

    // Column letters count in 26s without a zero: 52 is 26 + 26, hence AZ, and 53 is 2 * 26 + 1,
    // hence BA. The end of the two-letter range is 26 * 26 + 26 = 702, ZZ.
    void zelladresse_data()
    {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QString>("adresse");
        QTest::newRow("AA5") << 5 << 27 << "AA5";
        QTest::newRow("AZ1") << 1 << 52 << "AZ1";
        QTest::newRow("BA1") << 1 << 53 << "BA1";
        QTest::newRow("ZZ1") << 1 << 702 << "ZZ1";
        QTest::newRow("A1") << 1 << 1 << "A1";
    }

    void zelladresse()
    {
        QFETCH(int, zeile);
        QFETCH(int, spalte);
        // Row comes before column here, the other way round than in XLSZellenschreiben.
        QTEST(Excelzelladresse(zeile, spalte), "adresse");
    }

    void adressenAlsXls()
    {
        Abfrage liste(&datenbank->Connection);
        // The order is fixed because the checks below expect Müller in row 1 and Roth in row 2.
        liste.setSql("select * from gruppen order by zaehler");
        liste.open();
        liste.next();   // the export keeps the list on its record
        QString fehler;
        QVERIFY2(Serienfelderexportieren("sqlgruppen", liste, pfad("adressen.xls"), &fehler), qPrintable(fehler));
        // The list stood on its second record before the export. All records are written
        // nevertheless, and afterwards the list is back where it was.
        QCOMPARE(liste.value("zaehler").toInt(), 2);
        bool ok = false;
        const auto zellen = biffZellen(pfad("adressen.xls"), &ok);
        QVERIFY(ok);
        // The columns are looked up by their headers, so the test does not depend on the order of
        // the table's fields. A value of -1 means the header was not found.
        int name = -1, bemerkungen = -1, nutzer = -1, telefon = -1;
        for (int s = 0; zellen.contains(QStringLiteral("0,%1").arg(s)); ++s) {
            if (zellen.value(QStringLiteral("0,%1").arg(s)) == "name")
                name = s;
            if (zellen.value(QStringLiteral("0,%1").arg(s)) == "bemerkungen")
                bemerkungen = s;
            if (zellen.value(QStringLiteral("0,%1").arg(s)) == "nutzer_Name")
                nutzer = s;
            if (zellen.value(QStringLiteral("0,%1").arg(s)) == "nutzer_Tel")
                telefon = s;
        }
        // Checked first, since a missing column would make the comparisons below look up cells
        // that cannot exist.
        QVERIFY(name >= 0 && bemerkungen >= 0 && nutzer >= 0 && telefon >= 0);
        QCOMPARE(zellen.value(QStringLiteral("1,%1").arg(name)), QByteArray("M\xfcller"));
        // CR LF and &|& have both become a single newline.
        QCOMPARE(zellen.value(QStringLiteral("1,%1").arg(bemerkungen)), QByteArray("Zeile 1\nZeile 2\nZeile 3"));
        QCOMPARE(zellen.value(QStringLiteral("2,%1").arg(name)), QByteArray("Roth"));
        // The user's fields, read once for the export, stand on every row.
        for (int zeile : {1, 2}) {
            QCOMPARE(zellen.value(QStringLiteral("%1,%2").arg(zeile).arg(nutzer)), QByteArray("Berta Bauer"));
            QCOMPARE(zellen.value(QStringLiteral("%1,%2").arg(zeile).arg(telefon)), QByteArray("0341 123"));
        }
    }

    // The fixed-column export of addresses: which address each row takes, the
    // postcode kept as text, the phone columns with their headers per form.
    void adressenMitFestenSpalten_data()
    {
        // The first flag chooses between workbook and .xls stream, the second adds the phone
        // columns.
        QTest::addColumn<bool>("mappe");
        QTest::addColumn<bool>("telefon");
        QTest::newRow("xls") << false << false;
        QTest::newRow("xls Telefonliste") << false << true;
        QTest::newRow("Arbeitsmappe Telefonliste") << true << true;
    }
    void adressenMitFestenSpalten()
    {
        QFETCH(bool, mappe);
        QFETCH(bool, telefon);
        // Four cases of choosing the address: an institution takes the business one, a person the
        // private one although both are filled, a person without private address falls back to the
        // business one, and a missing postcode alone does not cause that fallback.
        m_db->sql("insert into gruppen (zaehler, name, institution, strasse, plz, ort, email, strassedienst, plzdienst, "
                  "ortdienst, email1dienst, teldienst) values "
                  "(11, 'Institut', 1, 'Privatweg 1', '01001', 'Dorf', 'p@i.de', 'Amtsweg 2', '02002', 'Stadt', 'd@i.de', '0301'), "
                  "(12, 'Person', 0, 'Privatweg 1', '01001', 'Dorf', 'p@p.de', 'Amtsweg 2', '02002', 'Stadt', 'd@p.de', '0302'), "
                  "(13, 'Nurdienst', 0, '', '', '', '', 'Amtsweg 2', '02002', 'Stadt', 'd@n.de', '0303'), "
                  "(14, 'Ohneplz', 0, 'Feldweg 3', '', 'Au', '', '', '', '', '', '')");
        Abfrage liste(&datenbank->Connection);
        liste.setSql("select * from gruppen where zaehler > 10 order by zaehler");
        liste.open();
        Globalkonfig.excelviaole = mappe;
        QString fehler;
        const bool ok = Adressenexportieren(liste, pfad("fest.xls"), telefon, &fehler);
        // The addresses are removed before the result is checked, because a failing check leaves
        // the function at once and would leave them behind for later tests.
        m_db->sql("delete from gruppen where zaehler > 10");
        QVERIFY2(ok, qPrintable(fehler));
        // Rows: header, then the three addresses; columns: name, street, postcode, place, mail, business phone.
        QList<QStringList> zeilen;
        if (mappe) {
            Xlsxblatt blatt;
            QVERIFY2(Xlsxlesen(pfad("fest.xlsx"), blatt, &fehler), qPrintable(fehler));
            for (int z = 0; z < blatt.zeilen; ++z) {
                QStringList zeile;
                // Columns and rows count from 0 here, so column 8, the postcode, is I, and the
                // first address stands in row 2 of the sheet.
                for (int sp : {1, 7, 8, 9, 10, 14})
                    zeile << blatt.text(getexcelrange(sp, z));
                zeilen << zeile;
            }
            // The postcode is a text cell in the text format, without a visible
            // mark; an empty postcode leaves its cell out.
            for (const char *plz : {"I2", "I3", "I4"}) {
                QVERIFY(!blatt.zellen.value(plz).zahl);
                QCOMPARE(blatt.zellen.value(plz).zahlenformat, QStringLiteral("@"));
            }
            // Row 5 is the address without a postcode.
            QVERIFY(!blatt.zellen.contains("I5"));
        } else {
            bool gelesen = false;
            const auto zellen = biffZellen(pfad("fest.xls"), &gelesen);
            QVERIFY(gelesen);
            // Reads on until a row has no name cell, as the map does not tell the number of rows.
            for (int z = 0; zellen.contains(QStringLiteral("%1,1").arg(z)); ++z) {
                QStringList zeile;
                for (int sp : {1, 7, 8, 9, 10, 14})
                    zeile << QString::fromLatin1(zellen.value(QStringLiteral("%1,%2").arg(z).arg(sp)));
                zeilen << zeile;
            }
        }
        // The phone header is empty without the phone list; with it, the workbook shows the
        // field's name and the .xls stream a readable title.
        const QString telefonkopf = !telefon ? "" : mappe ? "teldienst" : "Telefon gesch.";
        const auto nr = [telefon](const char *n) { return telefon ? QString(n) : QString(); };
        // The .xls stream keeps the mark as a character before the postcode.
        const auto plz = [mappe](const QString &p) { return mappe ? p : QLatin1Char('\'') + p; };
        // The outer parentheses keep the macro from splitting the list at its commas. "Stra\xdf"
        // is closed before the e because e is a hex digit and would be read into the escape. For
        // the empty postcode the .xls stream is expected to hold the mark alone.
        QCOMPARE(zeilen, (QList<QStringList>{
                             {"Name", QString::fromLatin1("Stra\xdf" "e"), "PLZ", "Ort", "E-Mail", telefonkopf},
                             {"Institut", "Amtsweg 2", plz("02002"), "Stadt", "d@i.de", nr("0301")},
                             {"Person", "Privatweg 1", plz("01001"), "Dorf", "p@p.de", nr("0302")},
                             {"Nurdienst", "Amtsweg 2", plz("02002"), "Stadt", "d@n.de", nr("0303")},
                             {"Ohneplz", "Feldweg 3", plz(""), "Au", "", nr("")}}));
    }

    void tourenAlsArbeitsmappe()
    {
        Globalkonfig.excelviaole = true;
        Abfrage liste(&datenbank->Connection);
        // The list carries nothing but the tour's number, yet language and start time are expected
        // below, so the export has to fetch them itself by that number.
        liste.setSql("select zaehler from fuehrungen");
        liste.open();
        QString fehler;
        QVERIFY2(Serienfelderexportieren("fuehrungen", liste, pfad("touren.xls"), &fehler), qPrintable(fehler));
        // The workbook goes to the same name with the ending .xlsx, and nothing is written under
        // the name asked for.
        QVERIFY(!QFile::exists(pfad("touren.xls")));
        Xlsxblatt blatt;
        QVERIFY2(Xlsxlesen(pfad("touren.xlsx"), blatt, &fehler), qPrintable(fehler));
        QCOMPARE(blatt.name, QStringLiteral("Exporttabelle"));
        // The header and the one tour.
        QCOMPARE(blatt.zeilen, 2);
        // Only the fields in use carry values; the header names them all.
        QMap<QString, QString> werte;
        // Pairs each header in row 0 with the value below it, up to the first empty header.
        for (int s = 0; !blatt.text(getexcelrange(s, 0)).isEmpty(); ++s)
            werte.insert(blatt.text(getexcelrange(s, 0)), blatt.text(getexcelrange(s, 1)));
        QCOMPARE(werte.value("fuehrungsbeginn"), QStringLiteral("10:00 Uhr"));
        QCOMPARE(werte.value("sprache"), QStringLiteral("Deutsch"));
        // Needed beside the next check, as value() also gives an empty text for a header that is
        // missing altogether.
        QVERIFY(werte.contains("fuehrungsdatum_kurz"));
        QCOMPARE(werte.value("fuehrungsdatum_kurz"), QString());
    }

    void wertefeld()
    {
        QString fehler;
        // The two numbers limit rows and columns. With 2 and 2 the values c and f and the whole
        // third row are left out, although the array has them.
        QVERIFY(Excelblattfuellen({{"a", "b", "c"}, {"d", "e", "f"}, {"g"}}, pfad("feld.xlsx"), 2, 2, &fehler));
        Xlsxblatt blatt;
        QVERIFY(Xlsxlesen(pfad("feld.xlsx"), blatt));
        QCOMPARE(blatt.name, QStringLiteral("Exporttabelle"));
        QCOMPARE(blatt.text("B2"), QStringLiteral("e"));
        QVERIFY(blatt.text("C1").isEmpty());
        QCOMPARE(blatt.zeilen, 2);
    }

    void briefvorlage()
    {
        // A template with a bold cell and a formula where values go.
        const QString vorlage = pfad("vorlage.xlsx");
        lxw_workbook *mappe = workbook_new(QFile::encodeName(vorlage).constData());
        lxw_worksheet *blatt = workbook_add_worksheet(mappe, "Brief");
        lxw_format *fett = workbook_add_format(mappe);
        format_set_bold(fett);
        // libxlsxwriter counts rows and columns from 0: this is A1, the formula goes to B4 and the
        // last text to A6.
        worksheet_write_string(blatt, 0, 0, "Name hier", fett);
        worksheet_write_formula(blatt, 3, 1, "=1+1", nullptr);
        worksheet_write_string(blatt, 5, 0, "bleibt", nullptr);
        // Closing is what writes the file, so the template can be read from here on; it also frees
        // the workbook and its sheet and format.
        QCOMPARE(workbook_close(mappe), LXW_NO_ERROR);

        QString fehler;
        // Pairs of cell and value. C2 does not exist in the template and has characters that XML
        // must escape; a pair without a cell is passed over, and one with an empty value creates
        // no cell.
        QVERIFY2(Excelvorlagefuellen(vorlage, pfad("brief.xlsx"),
                                     {{"A1", "Städtisches Gymnasium"}, {"B4", "15.03.2015"}, {"C2", "Frau <Schulz> & Co"},
                                      {"", "ohne Zelle"}, {"D9", ""}},
                                     &fehler),
                 qPrintable(fehler));
        Xlsxblatt gelesen;
        QVERIFY2(Xlsxlesen(pfad("brief.xlsx"), gelesen, &fehler), qPrintable(fehler));
        QCOMPARE(gelesen.text("A1"), QStringLiteral("Städtisches Gymnasium"));
        // The value is new, but the template's bold format is still on the cell.
        QVERIFY(gelesen.zellen.value("A1").fett);
        // The date text has replaced the formula that stood here.
        QCOMPARE(gelesen.text("B4"), QStringLiteral("15.03.2015"));
        QCOMPARE(gelesen.text("C2"), QStringLiteral("Frau <Schulz> & Co"));
        QCOMPARE(gelesen.text("A6"), QStringLiteral("bleibt"));
        QVERIFY(!gelesen.zellen.contains("D9"));
    }

    // Uses the template that briefvorlage writes, so it must stay below that test and fails when
    // run alone.
    void briefvorlageGeoeffnet()
    {
        SkriptAntwortgeber antworten;
        // The addresses match the texts given to Excelstarten by position: the first goes to B2,
        // the third to B3, the fourth to B4. An empty entry leaves its text out, here the second
        // and the fifth.
        Globalkonfig.Excelzellen = {"B2", "", "B3", "B4", ""};
        Globalkonfig.vollstaendigerbenutzername = "Max Mustermann";
        Excelstarten("Stadtmuseum", "Frau Schulz", "Hauptstr. 1", "10115 Berlin", "2015-3-15", pfad("vorlage.xlsx"));
        // The opened file is recorded here and read back below.
        QCOMPARE(antworten.geoeffneteUrls.size(), 1);
        Xlsxblatt gelesen;
        QVERIFY(Xlsxlesen(antworten.geoeffneteUrls.first().toLocalFile(), gelesen));
        QCOMPARE(gelesen.text("B2"), QStringLiteral("Stadtmuseum"));
        QCOMPARE(gelesen.text("B4"), QStringLiteral("10115 Berlin"));
        // Without a name nothing is written.
        Excelstarten("", "Frau Schulz", "Hauptstr. 1", "10115 Berlin", "2015-3-15", pfad("vorlage.xlsx"));
        Xlsxblatt leer;
        // If no second file were opened, last() would still be the first letter, whose B3 is
        // filled, and the check below would fail.
        QVERIFY(Xlsxlesen(antworten.geoeffneteUrls.last().toLocalFile(), leer));
        QVERIFY(leer.text("B3").isEmpty());
        QVERIFY(antworten.meldungen.isEmpty());
    }

    void importieren_data()
    {
        QTest::addColumn<QVector<QStringList>>("zeilen");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<QString>("fehler");
        // The headers differ from the field names on purpose: fields are assigned by position in
        // importieren(), and the header row is not imported.
        const QStringList kopf{"Name", "Vorname", "egal", "Geburtsdatum", "Infos"};
        // Four rows after the header's position give 2 records at most: the empty row in between
        // is passed over without being counted or ending the import.
        QTest::newRow("gut") << QVector<QStringList>{kopf, {"Kurz", "Eva", "x", "03.04.1970", "ja"}, {}, {"Lang", "", "", "", ""}}
                             << 2 << "";
        // Row 2 has its date in ISO form and is accepted, for the error names row 3. The import as
        // a whole still gives -1.
        QTest::newRow("schlechtes Datum")
            << QVector<QStringList>{kopf, {"Kurz", "Eva", "", "1970-04-03", ""}, {"Lang", "Max", "", "gestern", ""}} << -1
            << "Zeile 3, Spalte D (Feld \"geburtsdatum\"): \"gestern\"";
        // One character more than the 150 the field takes.
        QTest::newRow("zu lang") << QVector<QStringList>{kopf, {QString(151, 'x'), "", "", "", ""}} << -1
                                 << "Zeile 2, Spalte A (Feld \"name\")";
        QTest::newRow("kein Wahrheitswert") << QVector<QStringList>{kopf, {"Kurz", "", "", "", "vielleicht"}} << -1
                                            << "Zeile 2, Spalte E (Feld \"infosvershcicken\")";
    }

    void importieren()
    {
        QFETCH(QVector<QStringList>, zeilen);
        QFETCH(int, ergebnis);
        QFETCH(QString, fehler);
        // Removes what the previous data row imported and keeps the two addresses set up at the
        // start.
        m_db->sql("delete from gruppen where zaehler > 2");
        QString meldung;
        // The third column is assigned to Leerfeld and so not imported. The 2 is the row to start
        // from, counted as the sheet shows it, which skips the header.
        QCOMPARE(Excelzeilenimportieren("gruppen", {zeilen},
                                        {"name", "vorname", "Leerfeld", "geburtsdatum", "infosvershcicken"}, 2, &meldung),
                 ergebnis);
        // Just the start of the message is compared. Success needs its own branch, since every
        // text starts with an empty one and a stray message would go unnoticed.
        QVERIFY2(fehler.isEmpty() ? meldung.isEmpty() : meldung.startsWith(fehler), qPrintable(meldung));
        const auto wert = [&](const QString &sql) { return m_db->verbindung().einzelwert(sql); };
        // A failed import, -1, must leave no record at all, not even the good rows before the bad
        // one; qMax turns the -1 into 0.
        QCOMPARE(wert("select count(*) from gruppen where zaehler > 2").toInt(), qMax(ergebnis, 0));
        if (ergebnis > 0) {
            // Imported records carry this mark as their last editor, which tells them from the two
            // set up by hand.
            QCOMPARE(wert("select count(*) from gruppen where letzteaenderungvon = 'Excelimport-+@+-'").toInt(), ergebnis);
            QCOMPARE(ZeitpunktAusWert(wert("select geburtsdatum from gruppen where name = 'Kurz'")).date(),
                     QDate(1970, 4, 3));
        }
    }

    // Workbooks as a spreadsheet program writes them, one for each way a
    // sheet's cells may differ from plain texts with references: dates in
    // the 1904 date system, an error cell (in a column taken and in one
    // skipped), a formula without its value or with an empty one, an empty
    // value without a formula, a formula's empty text, rows and cells without
    // references.
    void importWieDieTabelleZeigt_data()
    {
        QTest::addColumn<QByteArray>("mappe");   // workbook.xml, when the file has one
        QTest::addColumn<QByteArray>("zeilen");  // the sheet's rows after its header row
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<QString>("fehler");
        // Builds a cell with its text inside, so that no table of shared strings is needed. An
        // empty reference leaves the attribute out, for the rows where position alone decides.
        const auto text = [](const char *bezug, const char *t) {
            return QByteArray("<c") + (*bezug ? QByteArray(" r=\"") + bezug + "\"" : QByteArray())
                   + " t=\"inlineStr\"><is><t>" + t + "</t></is></c>";
        };
        // 3 April 1970 is day 25661 since 30 December 1899, day 24199 since 1 January 1904.
        QTest::newRow("1904") << QByteArray("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                            "<workbookPr date1904=\"1\"/></workbook>")
                              << "<row r=\"2\">" + text("A2", "Kurz") + "<c r=\"D2\"><v>24199</v></c></row>" << 1 << "";
        QTest::newRow("Fehlerzelle")
            << QByteArray() << "<row r=\"2\">" + text("A2", "Kurz") + "<c r=\"D2\" t=\"e\"><v>#N/A</v></c></row>" << -1
            << "Zeile 2, Spalte D (Feld \"geburtsdatum\"): Die Zelle zeigt den Fehler \"#N/A\" statt eines Werts.";
        QTest::newRow("Formel ohne Wert")
            << QByteArray() << QByteArray("<row r=\"2\"><c r=\"A2\"><f>B1&amp;C1</f></c></row>")
            << -1 << "Zeile 2, Spalte A (Feld \"name\"): Die Zelle enthält eine Formel ohne berechneten Wert";
        // Libraries such as openpyxl write a formula they cannot calculate with an empty value.
        for (const char *wert : {"<v></v>", "<v/>"})
            QTest::newRow(QByteArray("Formel mit leerem Wert ") + wert)
                << QByteArray() << "<row r=\"2\">" + text("A2", "Kurz") + "<c r=\"B2\"><f>C1</f>" + wert + "</c></row>"
                << -1 << "Zeile 2, Spalte B (Feld \"vorname\"): Die Zelle enthält eine Formel ohne berechneten Wert";
        // An empty value without a formula is an empty cell; a formula's text result may be empty
        // (LibreOffice writes `=""` so).
        QTest::newRow("leerer Wert ohne Formel")
            << QByteArray() << "<row r=\"2\">" + text("A2", "Kurz") + "<c r=\"B2\"><v></v></c></row>" << 1 << "";
        // The type str says that the formula's result is a text, which makes the empty value a
        // real result and not a missing one.
        QTest::newRow("Formel mit leerem Text")
            << QByteArray()
            << "<row r=\"2\">" + text("A2", "Kurz") + "<c r=\"B2\" t=\"str\"><f>&quot;&quot;</f><v></v></c></row>" << 1
            << "";
        // Column C is assigned to Leerfeld, so its error must not stop the import.
        QTest::newRow("Fehler in übersprungener Spalte")
            << QByteArray() << "<row r=\"2\">" + text("A2", "Kurz") + "<c r=\"C2\" t=\"e\"><v>#DIV/0!</v></c></row>"
            << 1 << "";
        // The bare <c/> keeps the place of column C; without it the day number would land there
        // and be skipped instead of becoming the birth date in D. There is no workbook.xml, so the
        // day counts from 1899.
        QTest::newRow("ohne Bezüge") << QByteArray()
                                     << "<row>" + text("", "Kurz") + text("", "Eva") + "<c/><c><v>25661</v></c></row>"
                                     << 1 << "";
    }
    void importWieDieTabelleZeigt()
    {
        QFETCH(QByteArray, mappe);
        QFETCH(QByteArray, zeilen);
        QFETCH(int, ergebnis);
        QFETCH(QString, fehler);
        m_db->sql("delete from gruppen where zaehler > 2");
        // A workbook reduced to the parts under test: one sheet with a header row, followed by the
        // rows of the case.
        QVector<Zipteil> teile{{"xl/worksheets/sheet1.xml",
                                "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                                "<row><c t=\"inlineStr\"><is><t>Name</t></is></c></row>"
                                + zeilen + "</sheetData></worksheet>"}};
        if (!mappe.isEmpty())
            teile.append({"xl/workbook.xml", mappe});
        QVERIFY(Zipdateischreiben(pfad("tabelle.xlsx"), teile));
        Excelblatt blatt;
        QString meldung;
        // Reading succeeds even with error cells and formulas without a value. They are reported
        // by the import, which knows which columns are taken.
        QVERIFY2(Excelblattlesen(pfad("tabelle.xlsx"), blatt, &meldung), qPrintable(meldung));
        QCOMPARE(Excelzeilenimportieren("gruppen", blatt, {"name", "vorname", "Leerfeld", "geburtsdatum"}, 2, &meldung),
                 ergebnis);
        QVERIFY2(fehler.isEmpty() ? meldung.isEmpty() : meldung.startsWith(fehler), qPrintable(meldung));
        if (ergebnis > 0)
            QCOMPARE(m_db->verbindung().einzelwert("select name from gruppen where zaehler > 2").toString(),
                     QStringLiteral("Kurz"));
        const QVariant geburtsdatum = m_db->verbindung().einzelwert("select geburtsdatum from gruppen where zaehler > 2");
        // the tag as its UTF-8 bytes (compared with a Latin-1 text, "ü" never matches)
        const QByteArray fall = QTest::currentDataTag();
        // These two cases are the ones that import a birth date, written as different day numbers
        // for the same day.
        if (fall == "1904" || fall == "ohne Bezüge")
            QCOMPARE(ZeitpunktAusWert(geburtsdatum).date(), QDate(1970, 4, 3));
        // Apart from the case without references, the first name must stay empty, also where its
        // cell exists with an empty value.
        if (ergebnis > 0)
            QCOMPARE(m_db->verbindung().einzelwert("select vorname from gruppen where zaehler > 2").toString(),
                     fall == "ohne Bezüge" ? QStringLiteral("Eva") : QString());
    }

    void spaltenwahl()
    {
        TImportspaltenwahl wahl;
        // The table has to be set before init(), which fills the list of fields from it.
        wahl.Tabelle = "gruppen";
        wahl.init();
        // The key field is not offered for import.
        QVERIFY(wahl.ListBox1->findItems("zaehler", Qt::MatchExactly).isEmpty());
        QVERIFY(wahl.ListBox1->findItems("ansprechpartnervon", Qt::MatchExactly).size() == 1);
        // Selects a field in the left list and adds it to the right one, as a user would by hand.
        const auto nimm = [&](const QString &feld) {
            wahl.ListBox1->setCurrentItem(wahl.ListBox1->findItems(feld, Qt::MatchExactly).value(0));
            wahl.hinzufuegen();
        };
        // Fills columns A to Z, so that the next field gets the first letter pair, AA.
        for (int i = 0; i < 26; ++i)
            nimm("Leerfeld");
        nimm("name");
        // Leerfeld can be chosen again and again and stays in the list, while a real field leaves
        // it once it is assigned.
        QCOMPARE(wahl.ListBox1->findItems("Leerfeld", Qt::MatchExactly).size(), 1);
        QVERIFY(wahl.ListBox1->findItems("name", Qt::MatchExactly).isEmpty());
        QCOMPARE(wahl.ListBox2->item(26)->text(), QStringLiteral("AA:name"));
        // Moves the entry just added, which is still the current one, up by one place. The letter
        // belongs to the place and not to the field, so AA becomes Z.
        wahl.verschieben(-1);
        QCOMPARE(wahl.ListBox2->item(25)->text(), QStringLiteral("Z:name"));
        wahl.ListBox2->setCurrentRow(25);
        wahl.entfernen();
        // A removed field can be chosen again, and the 26 skipped columns remain.
        QCOMPARE(wahl.ListBox1->findItems("name", Qt::MatchExactly).size(), 1);
        QCOMPARE(wahl.ListBox2->count(), 26);
    }

    void importDialog()
    {
        SkriptAntwortgeber antworten;
        m_db->sql("delete from gruppen where zaehler > 2");
        QVERIFY(Excelblattfuellen({{"Name", "Ort"}, {"Kurz", "Berlin"}, {"Lang", "Bonn"}}, pfad("import.xlsx"), 3, 2));
        // The answers are laid down before the call: this file for the file dialog, and the two
        // fields for the window that assigns the columns.
        antworten.naechsteDatei = pfad("import.xlsx");
        antworten.fenster["TImportspaltenwahl"] = Importspaltenantwort({"name", "ort"});
        Excelimportieren("gruppen");
        // The header is not counted, so the import started at row 2 without being told to.
        QCOMPARE(antworten.texte(), QStringList{"2 Datensätze importiert."});
        QCOMPARE(m_db->verbindung().einzelwert("select ort from gruppen where name = 'Lang'").toString(),
                 QStringLiteral("Bonn"));

        // A sheet without rows from the start row on says so, and the window stays for another start row.
        QVERIFY(Excelblattfuellen({{"Name", "Ort"}}, pfad("leer.xlsx"), 1, 2));
        // Cleared so that the comparison below sees the messages of this import alone; the answer
        // for the column window is still in place.
        antworten.meldungen.clear();
        antworten.naechsteDatei = pfad("leer.xlsx");
        Excelimportieren("gruppen");
        QCOMPARE(antworten.texte(), QStringList{QStringLiteral("Das erste Tabellenblatt der Datei \"%1\" enthält ab Zeile 2 "
                                                               "keine Zeilen mit Werten. Es wurde nichts importiert.")
                                                    .arg(pfad("leer.xlsx"))});

        // Values only in columns without a field: nothing goes in, and the clerk is told so.
        antworten.meldungen.clear();
        antworten.naechsteDatei = pfad("import.xlsx");
        // The same file as in the first import, but now both columns are skipped.
        antworten.fenster["TImportspaltenwahl"] = Importspaltenantwort({"Leerfeld", "Leerfeld"});
        Excelimportieren("gruppen");
        QCOMPARE(antworten.texte(), QStringList{"Die Spalten, denen ein Feld zugeordnet ist, enthalten ab Zeile 2 "
                                                "keine Werte. Es wurde nichts importiert."});
    }
};

// The tests create a real window with list boxes, so they need a full application and not the one
// without a user interface.
QTEST_MAIN(TestExcelausgabe)
#include "tst_excelausgabe.moc"
