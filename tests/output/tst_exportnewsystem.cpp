// The finance export file on both engines: the records byte for byte, the
// lookups of cost centre and account, the due date, the document numbers of
// a long file and the debtor's master record.

#include "TestDatenbank.h"
#include "common/Uhr.h"
#include "data/Tools.h"
#include "output/ExportSchnittstelleNewsystem.h"

#include <QTemporaryDir>
#include <QtTest>

// Runs a TExportNewSystem against a small test database and compares what it leaves on disk with
// expected bytes. The tests share that database, filled once, and one path, 7.txt in a temporary
// folder, which the next test writes again; the line counts hold only if create() starts the file
// afresh. Within a test the order is create(), the records or lookups, free(), and then zeilen()
// to read the result. The clock is set once for the whole run, and two settings are put back
// before each test.
class TestExportNewSystem : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    QTemporaryDir m_ordner;

    QString datei() const { return m_ordner.filePath(QStringLiteral("7.txt")); }
    // Splits at LF after cutting the final CR LF, so each record but the last still ends in CR;
    // the expected strings and masterRecord() count on that. An unreadable file gives an empty
    // list and a missing line end a single marker text, and the size checks fail on both.
    QList<QByteArray> zeilen() const
    {
        QFile f(datei());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray inhalt = f.readAll();
        if (!inhalt.endsWith("\r\n"))
            return {"(ohne CR LF am Ende)"};
        return inhalt.chopped(2).split('\n');
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_db->sql("insert into herkunft (zaehler, herkunft, kostenstelle) values (1, 'Nord', '4100'), (2, 'Süd', '')");
        m_db->sql("insert into angebote (zaehler, name) values (1, 'Führungen'), (2, 'Workshops')");
        m_db->sql("insert into themen (zaehler, thema, angebot) values (10, 'Stadtführung', 1), (11, 'Töpfern', 2), "
                  "(12, 'ohne Angebot', null)");
        // 8300 and 8400 both fit cost centre 4100 with the offer Führungen, as FüHRUNGEN differs
        // just in the case of a to z, so the later row has to win. 8600 is the row for an empty
        // cost centre and no offer.
        m_db->sql("insert into kontonummern (kontonummer, herkunft, angebot) values ('8300', '4100', 'Führungen'), "
                  "('8400', '4100', 'FüHRUNGEN'), ('8500', '4100', 'Workshops'), ('8600', '', '')");
        setzeUhr(QDateTime(QDate(2026, 6, 17), QTime(10, 15, 30)));
    }
    void cleanupTestCase() { setzeUhr({}); }

    void init()
    {
        // Set anew before each test and data row, since dueDateAndDocumentNumbers() leaves "abc"
        // behind. With 14 days a document of 04.05.2026 falls due on 18.05.2026.
        Globalkonfig.ExportNewSystemFaelligkeitinTagen = QStringLiteral("14");
        Globalkonfig.ExportNewSystemKostentraeger = QStringLiteral("KT-9");
    }

    void recordsByteForByte()
    {
        TExportNewSystem x(m_db->verbindung(), QStringLiteral("7"));
        QString fehler;
        QVERIFY2(x.create(datei(), &fehler), qPrintable(fehler));
        x.makekopfsatz();
        // One call writes two records: type 1 with the amount as given and type 2 with the sign
        // turned, here 71,4 and -71,4. Both carry the same document number and the same counter,
        // which rises by 10000 per call.
        x.makeFibusatz("1", "00001/2026", QDate(2026, 5, 4), "123", "71,4", "Stadtführung, Schule am Markt", 1, 10);
        // The separator | and CR, LF and tab become one blank each. The euro sign has a byte in
        // Windows-1252, 0x80; ł and the emoji have none and turn into one ? each, though the emoji
        // takes two UTF-16 units.
        x.makeFibusatz("2", "", QDate(2026, 5, 5), "124", "-12,5", QString::fromUtf8("A|B €ł😀, Meier\r\n\tGmbH"), 0,
                       12);
        QVERIFY(x.free(&fehler));
        const QList<QByteArray> z = zeilen();
        QCOMPARE(z.size(), 5);
        QCOMPARE(z.at(0), QByteArray("0|Velmor|7|17.06.2026|10:15:30|0||||\r"));
        QCOMPARE(z.at(1), QByteArray("1|10000|1|12ARZN0001|12ARZN0001||04.05.2026|04.05.2026|1|000001|123||||71,4|"
                                     "Stadtf\xFChrung, Schule am Markt||18.05.2026|||||||||||||01\r"));
        QCOMPARE(z.at(2), QByteArray("2|10000|1|12ARZN0001|12ARZN0001|Sachkonto|8400||||-71,4|Stadtf\xFChrung, Schule "
                                     "am Markt|4100|KT-9||||01|||||||||||||||||||||||||||0|0\r"));
        QCOMPARE(z.at(3), QByteArray("1|20000|1|12ARZN0002|12ARZN0002||05.05.2026|05.05.2026|1|000001|124||||-12,5|"
                                     "A B \x80??, Meier   GmbH||19.05.2026|||||||||||||01\r"));
        QCOMPARE(z.at(4).split('|').size(), 46);
        QVERIFY(z.at(4).startsWith("2|20000|1|12ARZN0002|12ARZN0002|Sachkonto|8600||||12,5|A B \x80??, Meier   GmbH||KT-9|"));
        QCOMPARE(z.at(1).split('|').size(), 31);
    }

    void accountLookup_data()
    {
        QTest::addColumn<int>("herkunft");
        QTest::addColumn<int>("thema");
        QTest::addColumn<QString>("kostenstelle");
        QTest::addColumn<QString>("konto");
        QTest::newRow("letzte passende Zeile, a-z ohne Groß/klein") << 1 << 10 << "4100" << "8400";
        QTest::newRow("anderes Angebot") << 1 << 11 << "4100" << "8500";
        QTest::newRow("Herkunft ohne Kostenstelle, Thema ohne Angebot") << 2 << 12 << "" << "8600";
        // Herkunft 99 gives an empty cost centre, but Thema 10 still brings the offer Führungen;
        // 8600 stands for no offer, so no row fits.
        QTest::newRow("unbekannte Herkunft") << 99 << 10 << "" << "";
    }
    void accountLookup()
    {
        QFETCH(int, herkunft);
        QFETCH(int, thema);
        TExportNewSystem x(m_db->verbindung(), QStringLiteral("7"));
        QVERIFY(x.create(datei(), nullptr));
        QTEST(x.getKostenstelle(herkunft), "kostenstelle");
        QTEST(x.getKontonummer(herkunft, thema), "konto");
        x.free(nullptr);
    }

    void dueDateAndDocumentNumbers()
    {
        // Text that is no number counts as 0 days, so the due date at index 17 equals the document
        // date.
        Globalkonfig.ExportNewSystemFaelligkeitinTagen = QStringLiteral("abc");
        TExportNewSystem x(m_db->verbindung(), QStringLiteral("7"));
        QVERIFY(x.create(datei(), nullptr));
        // No header is written here, so 10000 calls give 20000 lines. The document number is
        // padded to four digits and grows to five at the last call, where the counter reaches
        // 10000 * 10000 = 100000000.
        for (int i = 0; i < 10000; ++i)
            x.makeFibusatz({}, {}, QDate(2026, 5, 4), "1", "1", "x", 0, 0);
        QCOMPARE(x.belegnummer(), QStringLiteral("12ARZN10000"));
        QVERIFY(x.free(nullptr));
        const QList<QByteArray> z = zeilen();
        QCOMPARE(z.size(), 20000);
        QVERIFY(z.first().startsWith("1|10000|1|12ARZN0001|"));
        QCOMPARE(z.first().split('|').at(17), QByteArray("04.05.2026"));
        QVERIFY(z.last().startsWith("2|100000000|1|12ARZN10000|12ARZN10000|"));
    }

    void masterRecord_data()
    {
        QTest::addColumn<QString>("anrede");
        QTest::addColumn<QByteArray>("code");
        QTest::newRow("Herr") << "Herr" << QByteArray("1");
        QTest::newRow("frau") << "frau" << QByteArray("2");
        // The whole word decides: Herrn begins with Herr and still gets 3, while frau is
        // recognised in lower case.
        QTest::newRow("Herrn") << "Herrn" << QByteArray("3");
    }
    void masterRecord()
    {
        QFETCH(QString, anrede);
        TExportNewSystem x(m_db->verbindung(), QStringLiteral("7"));
        QVERIFY(x.create(datei(), nullptr));
        x.makeStammdatensatz("123", "Meier", "Markt 1", "12345", "Ort", "030", "031", "100", "200", anrede);
        x.makeStammdatensatz("124", "B", "", "", "", "", "", "", "", anrede);
        QVERIFY(x.free(nullptr));
        const QList<QByteArray> z = zeilen();
        QCOMPARE(z.size(), 2);
        // The first of the two records still has its CR, which would otherwise stick to the last
        // field and spoil the comparison with JA at index 62.
        const QList<QByteArray> f = z.first().chopped(1).split('|');
        QCOMPARE(f.size(), 63);
        QCOMPARE(f.mid(0, 14), (QList<QByteArray>{"3", "10000", "1", "123", "123", "Meier", "", "Markt 1", "", "12345",
                                                  "Ort", "", "030", "031"}));
        QCOMPARE(f.at(21), QByteArray("100"));
        QCOMPARE(f.at(22), QByteArray("200"));
        QTEST(f.at(43), "code");
        QCOMPARE(f.at(61), QByteArray("JA"));
        QCOMPARE(f.at(62), QByteArray("JA"));
        QVERIFY(z.last().startsWith("3|20000|1|124|124|B|"));
    }
};

QTEST_GUILESS_MAIN(TestExportNewSystem)
#include "tst_exportnewsystem.moc"
