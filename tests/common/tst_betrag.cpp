// Money in cents: a stored price read by its decimal form and rounded once,
// and the German amount text whatever the locale.

#include "common/Betrag.h"

#include <QLocale>
#include <QtTest>

// Checks three conversions between amounts and cents: Betragaus() from a double, Betragtext() with
// grouping and two decimals, and Betragzahltext() in the shortest form. The two text tests run
// under a US default locale, whose point and comma have the opposite roles, so a result that
// followed the locale would show.
class TestBetrag : public QObject
{
    Q_OBJECT
private slots:
    void fromStoredPrice_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<qint64>("cent");
        QTest::newRow("ganz") << 12.5 << qint64(1250);
        // The double lies just below 1.005, so rounding its binary value would give 100; its
        // decimal form gives 100.5 and thus 101.
        QTest::newRow("1,005 ist binär knapp darunter") << 1.005 << qint64(101);
        // The sum is 0.30000000000000004 as a double; the surplus must not reach the cents.
        QTest::newRow("0,1 + 0,2") << 0.1 + 0.2 << qint64(30);
        // -267.5 cents become -268, not -267.
        QTest::newRow("negativ, halb weg von null") << -2.675 << qint64(-268);
        QTest::newRow("Bruchteil unter einem halben Cent") << 0.004 << qint64(0);
        QTest::newRow("groß") << 1234567.89 << qint64(123456789);
    }
    void fromStoredPrice()
    {
        QFETCH(double, wert);
        QTEST(Betragaus(wert), "cent");
    }

    void text_data()
    {
        QTest::addColumn<qint64>("cent");
        QTest::addColumn<QString>("text");
        QTest::newRow("Tausender") << qint64(123450) << "1.234,50";
        QTest::newRow("Millionen") << qint64(100000000) << "1.000.000,00";
        // The sign must survive although the whole part is 0: -5 / 100 is 0 in integers.
        QTest::newRow("Cent") << qint64(-5) << "-0,05";
        QTest::newRow("null") << qint64(0) << "0,00";
    }
    void text()
    {
        QFETCH(qint64, cent);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QTEST(Betragtext(cent), "text");
        QLocale::setDefault(QLocale::c());
    }

    void plainNumber_data()
    {
        QTest::addColumn<qint64>("cent");
        QTest::addColumn<QString>("text");
        // Trailing zeros go only after the comma: 71,40 becomes 71,4, but 6000 cents stay 60.
        QTest::newRow("Zehntel") << qint64(7140) << "71,4";
        QTest::newRow("ganz") << qint64(6000) << "60";
        QTest::newRow("Cent") << qint64(5) << "0,05";
        QTest::newRow("ohne Tausenderpunkt") << qint64(123456789) << "1234567,89";
        QTest::newRow("null") << qint64(0) << "0";
        QTest::newRow("negativ") << qint64(-1250) << "-12,5";
    }
    void plainNumber()
    {
        QFETCH(qint64, cent);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QTEST(Betragzahltext(cent), "text");
        QLocale::setDefault(QLocale::c());
    }
};

QTEST_APPLESS_MAIN(TestBetrag)
#include "tst_betrag.moc"
