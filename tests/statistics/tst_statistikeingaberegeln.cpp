// The rules of the visitor statistics entry on both engines: the derived
// outdoor count, the entries of a new day, moving and deleting a day, the
// recalculation, and that a change failing midway writes nothing.

#include "TestDatenbank.h"
#include "common/Anzahlen.h"
#include "common/Uhr.h"
#include "data/Datenmenge.h"
#include "statistics/Statistikeingaberegeln.h"

#include <QSqlQuery>
#include <QtTest>

#include <limits>

// Checks the rule functions behind the visitor statistics entry against a real test database,
// without a window. The pure calculations, such as the derived count and the reading of typed
// numbers, are fed from data tables. The writing rules are run on rows inserted by hand and judged
// by reading the table back through small helpers. The connection is shared by the whole class,
// while the tables are emptied and refilled before each test function and each data row, so that
// no case depends on another. The clock is fixed for the whole run.
class TestStatistikeingaberegeln : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;

    Verbindung &v() { return m_db->verbindung(); }
    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {}) { return v().einzelwert(anweisung, werte); }

    // Inserts a row directly, past the rules under test, so a case can start from a state of its
    // choice. Returns the new key, by which the later checks find the row. Count and counting
    // point are QVariant so that they can also be null.
    qint64 eintrag(const QDateTime &datum, const QVariant &anzahl, const QVariant &zaehlpunkt, int herkunft)
    {
        return v().ausfuehren("insert into statistikeingaben (datum, besucheranzahl, besucherzaehlpunkt, herkunft) "
                              "values (?, ?, ?, ?)",
                              {datum, anzahl, zaehlpunkt, herkunft})
            .lastInsertId()
            .toLongLong();
    }
    // Reads one field afresh from the database. The column name is set into the text because a
    // placeholder can stand for a value but not for a column, so pass only fixed names here. The
    // checks for deleted rows rely on a missing key giving null.
    QVariant spalte(qint64 zaehler, const QString &name)
    {
        return wert(QStringLiteral("select %1 from statistikeingaben where zaehler = ?").arg(name), {zaehler});
    }
    int anzahl() { return wert("select count(*) from statistikeingaben").toInt(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        // Fixes the time that Jetzt() later supplies as the creation time in addEntry;
        // cleanupTestCase hands over an empty time again.
        setzeUhr(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    }
    void cleanupTestCase() { setzeUhr({}); }

    // Qt Test calls this before each test function and again before each data row, so a row may
    // delete a counting point or change a percentage without harming the next one.
    void init()
    {
        m_db->leeren({"statistikeingaben", "besucherzaehlpunkte", "besucherprozentsaetze", "herkunft"});
        // Dorf has no counting point bearing its name, which siteCountingPoint needs for its case
        // without a result.
        sql("insert into herkunft (zaehler, herkunft) values (3, 'KVT'), (7, 'WDT'), (9, 'Dorf')");
        // Keys with gaps.
        sql("insert into besucherzaehlpunkte (zaehler, name) values (2, 'WDT: Einzelbesucher'), (5, 'KVT: Kapelle'), "
            "(8, 'KVT: Dokuzentrum'), (11, 'kvt: AUßengelände')");
        // The months are chosen for derivedEntry: 18.4 in May 2026, an explicit 0 in June and no
        // row for July. September and October 2013 both have 50, so that the two days around the
        // change of base differ by the base alone and not by a missing percentage.
        sql("insert into besucherprozentsaetze (monat, jahr, prozentsatz) values (5, 2026, 18.4), (9, 2013, 50), "
            "(10, 2013, 50), (6, 2026, 0)");
    }

    void derivedCount_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QVariant>("prozent");
        QTest::addColumn<QVariant>("ergebnis");
        // Below 100 the percentage is added to the count, from 100 on it is applied to the count
        // itself. So 99 gives 100 + 99 = 199, while 100 gives 100 and 150 gives 150.
        QTest::newRow("99") << 100 << QVariant(99.0) << QVariant(199);
        QTest::newRow("100") << 100 << QVariant(100.0) << QVariant(100);
        QTest::newRow("150") << 100 << QVariant(150.0) << QVariant(150);
        // 7 * 1.30 = 9.1, stored as the whole number 9.
        QTest::newRow("7 bei 30") << 7 << QVariant(30.0) << QVariant(9);
        // 375 * 1.184 = 444, the figure that derivedEntry and recalculation expect again.
        QTest::newRow("375 bei 18,4") << 375 << QVariant(18.4) << QVariant(444);
        // No percentage and a percentage of 0 both mean that there is no derived count, which is
        // different from a derived count of 0.
        QTest::newRow("kein Prozentsatz") << 100 << QVariant() << QVariant();
        QTest::newRow("0") << 100 << QVariant(0.0) << QVariant();
        // Both upper limits are still allowed: a percentage of exactly 1000, and in the next row a
        // result of exactly 2147483647.
        QTest::newRow("1000 bei 1000") << 1000 << QVariant(1000.0) << QVariant(10000);
        QTest::newRow("größte Anzahl bei 100") << 2147483647 << QVariant(100.0) << QVariant(2147483647);
    }
    void derivedCount()
    {
        QFETCH(int, n);
        QFETCH(QVariant, prozent);
        QFETCH(QVariant, ergebnis);
        const auto a = Abgeleiteteanzahl(n, prozent.isNull() ? std::nullopt : std::optional(prozent.toDouble()));
        QCOMPARE(a ? QVariant(*a) : QVariant(), ergebnis);
    }

    // A percentage out of range, or a result the count column cannot hold, is
    // refused with a German message instead of being wrapped or rounded away.
    void derivedCountRefused_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("prozent");
        QTest::addColumn<QString>("meldung");
        const QString prozent = "Der Prozentsatz muss zwischen 0 und 1000 liegen.";
        const QString anzahl = "Die abgeleitete Besucheranzahl muss eine ganze Zahl zwischen 0 und 2147483647 sein.";
        QTest::newRow("100.000 %") << 9999999 << 100000.0 << prozent;
        QTest::newRow("1e300 %") << 10 << 1e300 << prozent;
        QTest::newRow("-150 %") << 100 << -150.0 << prozent;
        QTest::newRow("unendlich") << 100 << std::numeric_limits<double>::infinity() << prozent;
        // NaN makes every ordering comparison false, so a check asking only for "below 0 or above
        // 1000" would let it pass; the range has to be tested the other way round.
        QTest::newRow("keine Zahl") << 100 << std::numeric_limits<double>::quiet_NaN() << prozent;
        // 2147483647 * 1.5 exceeds the column, although the same count fits at 100 percent. The
        // next row does so by the added percentage: 2000000000 * 1.5 = 3000000000.
        QTest::newRow("über die Spalte") << 2147483647 << 150.0 << anzahl;
        QTest::newRow("unter 100 über die Spalte") << 2000000000 << 50.0 << anzahl;
        // The percentage is in range here, so the refusal must come from the count: -10 * 1.5 =
        // -15.
        QTest::newRow("negative Anzahl") << -10 << 50.0 << anzahl;
    }
    void derivedCountRefused()
    {
        QFETCH(int, n);
        QFETCH(double, prozent);
        QFETCH(QString, meldung);
        try {
            const auto a = Abgeleiteteanzahl(n, prozent);
            // Reached only when nothing was thrown; the message then names the count that would
            // have been stored, or -1 for none.
            QFAIL(qPrintable(QString("gespeichert würde %1").arg(a ? *a : -1)));
        } catch (const Datenbankfehler &f) {
            // Only the beginning is compared, so the message may carry further text after the
            // rule.
            QVERIFY2(f.text().startsWith(meldung), qPrintable(f.text()));
        }
    }

    // The percentages as they are entered and the counts as they are typed.
    void enteredValues()
    {
        // An empty result means accepted. Null and blank pass because a month may have no
        // percentage; the decimal comma is read as well as a number.
        QCOMPARE(Prozentsatzpruefen(QVariant()), QString());
        QCOMPARE(Prozentsatzpruefen(QString(" ")), QString());
        QCOMPARE(Prozentsatzpruefen(QString("18,4")), QString());
        QCOMPARE(Prozentsatzpruefen(1000.0), QString());
        for (const QVariant &falsch : {QVariant(QString("1e300")), QVariant(-150.0), QVariant(QString("100000")),
                                       QVariant(QString("abc")), QVariant(QString("nan"))})
            QCOMPARE(Prozentsatzpruefen(falsch), QString("Der Prozentsatz muss zwischen 0 und 1000 liegen."));
        // Surrounding blanks are ignored, and 2147483647 is the largest count taken.
        QCOMPARE(Anzahllesen(" 42 "), std::optional<qint64>(42));
        QCOMPARE(Anzahllesen("2147483647"), std::optional<qint64>(2147483647));
        // 2147483648 is one above the limit, and the twenty digits do not even fit into 64 bits.
        // Signs, fractions and exponents are refused instead of being read in part.
        for (const char *falsch : {"", "2147483648", "-1", "4,5", "1e9", "99999999999999999999"})
            QVERIFY2(!Anzahllesen(falsch), falsch);
    }

    void basePoint_data()
    {
        QTest::addColumn<QString>("zaehlpunkt");
        QTest::addColumn<bool>("passt");
        // The base is "X" in each row: it is found with or without the KVT prefix, with or without
        // the blank after the colon, and regardless of case.
        QTest::newRow("KVT:X") << "KVT:X" << true;
        QTest::newRow("KVT: X") << "kvt: x" << true;
        QTest::newRow("X") << "X" << true;
        QTest::newRow("Neues X") << "Neues X" << true;
        QTest::newRow("anderer") << "KVT: Kapelle" << false;
    }
    void basePoint()
    {
        QFETCH(QString, zaehlpunkt);
        QFETCH(bool, passt);
        QCOMPARE(Basiszaehlpunkt(zaehlpunkt, "X"), passt);
        // Up to 30.09.2013 the base is the Dokuzentrum whatever the setting says; from 01.10.2013
        // the setting counts.
        QCOMPARE(Grundlagestandort(QDate(2013, 9, 30), "X"), QString("Dokuzentrum"));
        QCOMPARE(Grundlagestandort(QDate(2013, 10, 1), "X"), QString("X"));
    }

    // The outdoor entry of a KVT count: made once, updated by a second edit;
    // none off the base, without percentage or without the outdoor point.
    void derivedEntry_data()
    {
        QTest::addColumn<QDateTime>("datum");
        QTest::addColumn<int>("zaehlpunkt");
        QTest::addColumn<QString>("einstellung");
        QTest::addColumn<bool>("ohneAussen");
        QTest::addColumn<QVariant>("erwartet");
        const QDateTime mai(QDate(2026, 5, 4), QTime(9, 0));
        QTest::newRow("Basis") << mai << 8 << "Dokuzentrum" << false << QVariant(444);
        QTest::newRow("nicht die Basis") << mai << 5 << "Dokuzentrum" << false << QVariant();
        // The same point as in the row before, but now the setting names it as the base, so the
        // outdoor entry appears.
        QTest::newRow("anderer Standort") << mai << 5 << "Kapelle" << false << QVariant(444);
        QTest::newRow("0 Prozent") << QDateTime(QDate(2026, 6, 1), QTime(9, 0)) << 8 << "Dokuzentrum" << false
                                   << QVariant();
        QTest::newRow("ohne Prozentsatz") << QDateTime(QDate(2026, 7, 1), QTime(9, 0)) << 8 << "Dokuzentrum" << false
                                          << QVariant();
        QTest::newRow("ohne Außengelände") << mai << 8 << "Dokuzentrum" << true << QVariant();
        // The setting says Kapelle, yet point 8 is still the base on this day: 375 * 1.5 = 562.5,
        // stored as 562. One day later the setting applies and point 8 yields nothing.
        QTest::newRow("30.09.2013") << QDateTime(QDate(2013, 9, 30), QTime(9, 0)) << 8 << "Kapelle" << false
                                    << QVariant(562);
        QTest::newRow("01.10.2013") << QDateTime(QDate(2013, 10, 1), QTime(9, 0)) << 8 << "Kapelle" << false
                                    << QVariant();
    }
    void derivedEntry()
    {
        QFETCH(QDateTime, datum);
        QFETCH(int, zaehlpunkt);
        QFETCH(QString, einstellung);
        QFETCH(bool, ohneAussen);
        QFETCH(QVariant, erwartet);
        // Removes the outdoor point before saving, so the rule finds no point to book the derived
        // count on.
        if (ohneAussen)
            sql("delete from besucherzaehlpunkte where zaehler = 11");
        const qint64 quelle = eintrag(datum, 375, zaehlpunkt, 3);
        Anzahlspeichern(v(), quelle, 375, einstellung, "Eva Kurz");
        // The two entries refer to each other: automberechnetfuer in the source holds the key of
        // the derived entry, automberechnetvon in the derived entry that of the source. A null
        // here means that none was made.
        const QVariant abgeleitet = spalte(quelle, "automberechnetfuer");
        QCOMPARE(abgeleitet.isNull() ? QVariant() : spalte(abgeleitet.toLongLong(), "besucheranzahl").toInt(),
                 erwartet);
        if (erwartet.isNull())
            return;
        const qint64 a = abgeleitet.toLongLong();
        QCOMPARE(spalte(a, "automberechnetvon").toLongLong(), quelle);
        QCOMPARE(spalte(a, "besucherzaehlpunkt").toInt(), 11);
        QCOMPARE(spalte(a, "herkunft").toInt(), 3);
        // Feldwert turns the raw column value into a date and time, so that the comparison is the
        // same on both engines.
        QCOMPARE(Feldwert(spalte(a, "datum"), Feldart::DatumZeit).toDateTime(), datum);
        // A second edit updates the same derived entry.
        Anzahlspeichern(v(), quelle, 100, einstellung, "Eva Kurz");
        QCOMPARE(anzahl(), 2);
        // The new count of 100 gives 118.4, stored as 118, at 18.4 percent, and 150 at the 50
        // percent of 2013. The expected first result tells which percentage the row uses.
        QCOMPARE(spalte(a, "besucheranzahl").toInt(), erwartet.toInt() == 444 ? 118 : 150);
        // Deleting the source takes its derived entry along.
        Eintragloeschen(v(), quelle);
        QCOMPARE(anzahl(), 0);
    }

    // A new entry's counting point without a filter: by the site's name, none for other origins.
    void siteCountingPoint_data()
    {
        QTest::addColumn<QString>("herkunft");
        QTest::addColumn<QVariant>("zaehlpunkt");
        // Points 5, 8 and 11 all carry the KVT prefix; 5 is the one expected, in either spelling
        // of the origin.
        QTest::newRow("KVT") << "KVT" << QVariant(5);
        QTest::newRow("kvt, klein") << "kvt" << QVariant(5);
        QTest::newRow("WDT") << "WDT" << QVariant(2);
        QTest::newRow("andere") << "Dorf" << QVariant();
    }
    void siteCountingPoint()
    {
        QFETCH(QString, herkunft);
        QFETCH(QVariant, zaehlpunkt);
        const std::optional<qint64> punkt = Standortzaehlpunkt(v(), herkunft);
        QCOMPARE(punkt ? QVariant(int(*punkt)) : QVariant(), zaehlpunkt);
    }

    // "&hinzufügen" appends exactly one entry, with what it is given and no count.
    void addEntry()
    {
        // The category is left unset on purpose: it must reach the table as null, just like the
        // count, which is filled in later.
        Neuereintrag e;
        e.herkunft = 3;
        e.zaehlpunkt = 8;
        e.datum = QDateTime(QDate(2026, 12, 17), QTime(10, 15));
        e.angelegtam = Jetzt();
        e.angelegtvon = "Eva Kurz";
        const int vorher = anzahl();
        const qint64 neu = Eintraganlegen(v(), e);
        QCOMPARE(anzahl(), vorher + 1);
        QCOMPARE(spalte(neu, "herkunft").toInt(), 3);
        QCOMPARE(spalte(neu, "besucherzaehlpunkt").toInt(), 8);
        QVERIFY(spalte(neu, "besucherkategorie").isNull());
        QVERIFY(spalte(neu, "besucheranzahl").isNull());
        QCOMPARE(Feldwert(spalte(neu, "datum"), Feldart::DatumZeit).toDateTime(), e.datum);
    }

    // Moving a day keeps every time; "alle anderen" moves the day of the same origin only.
    void moveAndDeleteDay()
    {
        const QDate tag(2026, 5, 4);
        const qint64 a = eintrag(QDateTime(tag, QTime(9, 0)), 10, 5, 3);
        const qint64 b = eintrag(QDateTime(tag, QTime(14, 15)), 20, 5, 3);
        const qint64 c = eintrag(QDateTime(tag, QTime(11, 0)), 30, 2, 7);
        const qint64 d = eintrag(QDateTime(tag.addDays(1), QTime(9, 0)), 40, 5, 3);
        // Reads the date from the table at each call, so the same key shows its state after each
        // move.
        auto datum = [&](qint64 z) { return Feldwert(spalte(z, "datum"), Feldart::DatumZeit).toDateTime(); };
        Datumverschieben(v(), a, QDate(2026, 5, 10), false);
        QCOMPARE(datum(a), QDateTime(QDate(2026, 5, 10), QTime(9, 0)));
        QCOMPARE(datum(b), QDateTime(tag, QTime(14, 15)));
        // Brings a back to the common day, so that the next move, started from b, has another
        // entry to take along.
        Datumverschieben(v(), a, tag, false);
        // With true, a moves too although b was named. c stays because its origin is 7, d because
        // it lies on the next day.
        Datumverschieben(v(), b, QDate(2026, 5, 12), true);
        QCOMPARE(datum(a), QDateTime(QDate(2026, 5, 12), QTime(9, 0)));
        QCOMPARE(datum(b), QDateTime(QDate(2026, 5, 12), QTime(14, 15)));
        QCOMPARE(datum(c), QDateTime(tag, QTime(11, 0)));
        QCOMPARE(datum(d), QDateTime(tag.addDays(1), QTime(9, 0)));
        // The day's entries of the origin, and only those.
        QCOMPARE(Tageseintraegezaehlen(v(), a), 2);
        // a stands for its day and origin: a and b go, c and d remain, which makes two.
        Tagloeschen(v(), a);
        QCOMPARE(anzahl(), 2);
        QVERIFY(!spalte(c, "zaehler").isNull());
        QVERIFY(!spalte(d, "zaehler").isNull());
    }

    // Recalculation replaces derived entries only; failing midway it changes nothing.
    void recalculation()
    {
        const QDateTime mai(QDate(2026, 5, 4), QTime(9, 0));
        const qint64 quelle = eintrag(mai, 375, 8, 3);
        Anzahlspeichern(v(), quelle, 375, "Dokuzentrum", "Eva Kurz");
        const qint64 alt = spalte(quelle, "automberechnetfuer").toLongLong();
        const qint64 hand = eintrag(mai, 55, 11, 3);   // counted by hand at the outdoor point
        // At 100 percent the derived count becomes 375 instead of 444, so an old and a new entry
        // can be told apart by their count.
        sql("update besucherprozentsaetze set prozentsatz = 100 where monat = 5");
        // The list mixes a source, its derived entry and a manual one, as a displayed list may;
        // the function has to sort out which of them to replace.
        const QList<qint64> liste{quelle, alt, hand};
        // Without this table the percentage cannot be read, which makes the recalculation fail.
        // The old entry with 444 and the row count of 3 then show that nothing was removed or
        // added.
        sql("alter table besucherprozentsaetze rename to prozente_weg");
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, Aussengelaendeneuberechnen(v(), liste, "Dokuzentrum", "Eva Kurz"));
        sql("alter table prozente_weg rename to besucherprozentsaetze");
        QCOMPARE(spalte(alt, "besucheranzahl").toInt(), 444);
        QCOMPARE(anzahl(), 3);
        Aussengelaendeneuberechnen(v(), liste, "Dokuzentrum", "Eva Kurz");
        QCOMPARE(anzahl(), 3);
        // The derived entry is deleted and made anew rather than updated, so its old key is gone
        // and the source must point to the new one.
        QVERIFY(spalte(alt, "zaehler").isNull());
        const qint64 neu = spalte(quelle, "automberechnetfuer").toLongLong();
        QCOMPARE(spalte(neu, "besucheranzahl").toInt(), 375);
        QCOMPARE(spalte(hand, "besucheranzahl").toInt(), 55);
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header; without it the class's meta-object code would be missing when linking.
QTEST_MAIN(TestStatistikeingaberegeln)
#include "tst_statistikeingaberegeln.moc"
