/*
 * Turns dates and times into text by format strings and reads typed times back, comparing both
 * with fixed German results. The table rows pass their format directly, while Datumtext and
 * Zeittext take theirs from the global Formate. A test that changes this shared state does so
 * inside a block guarded by a Formatsicherung, so that later tests find the defaults again.
 */
#include "common/Formate.h"

#include <QtTest>

class TestFormate : public QObject
{
    Q_OBJECT
private slots:
    void datumzeittext_data()
    {
        QTest::addColumn<QDateTime>("wert");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("erwartet");
        const QDateTime sonntag(QDate(2015, 3, 15), QTime(10, 0));
        const QDateTime morgens(QDate(2015, 1, 5), QTime(9, 5, 7, 40));
        QTest::newRow("kurz mit Stunde") << sonntag << "dd.mm.yyyy, hh:mm' h'" << "15.03.2015, 10:00 h";
        // Quoted parts, in single or double quotes, are copied literally; otherwise letters such
        // as the h in Uhr would be read as format codes.
        QTest::newRow("lang mit Wochentag") << sonntag << "dddd, dd.mm.yyyy, 'um' hh:mm \"Uhr\""
                                            << "Sonntag, 15.03.2015, um 10:00 Uhr";
        QTest::newRow("kurzer Wochentag") << sonntag << "ddd., dd.mm.yyyy" << "So., 15.03.2015";
        QTest::newRow("Monatsnamen") << sonntag << "mmm mmmm" << "Mär März";
        QTest::newRow("ohne führende Nullen") << morgens << "d.m.yy h:n:s z" << "5.1.15 9:5:7 40";
        // Directly after the hour, mm means minutes. In the next row the second mm follows the day
        // and is the month again.
        QTest::newRow("Minuten nach der Stunde") << morgens << "hh.mm.ss zzz" << "09.05.07 040";
        QTest::newRow("Monat nach Minuten") << morgens << "hh:mm dd.mm" << "09:05 05.01";
        QTest::newRow("Datumstrenner") << morgens << "dd/mm/yy" << "05.01.15";
        QTest::newRow("kurzes Datumsformat") << morgens << "ddddd" << "05.01.2015";
        QTest::newRow("Datum und Zeit") << morgens << "c" << "05.01.2015 09:05:07";
        // At exactly midnight, c leaves the time out.
        QTest::newRow("Datum um Mitternacht") << QDateTime(QDate(2015, 1, 5), QTime(0, 0)) << "c" << "05.01.2015";
        QTest::newRow("ungültig") << QDateTime() << "dd.mm.yyyy" << "";
    }
    void datumzeittext()
    {
        QFETCH(QDateTime, wert);
        QFETCH(QString, format);
        QFETCH(QString, erwartet);
        QCOMPARE(Datumzeittext(wert, format), erwartet);
    }

    void formateGeltenUndWerdenZurueckgesetzt()
    {
        const QDate datum(2015, 3, 15);
        {
            // Its destructor restores the formats at the closing brace; the checks after the block
            // depend on that.
            Formatsicherung sicherung;
            Formate.kurzesDatum = QStringLiteral("ddd., dd.mm.yyyy");
            Zeitformatesetzen(QStringLiteral("hh:mm"));
            QCOMPARE(Datumtext(datum), QStringLiteral("So., 15.03.2015"));
            QCOMPARE(Zeittext(QTime(8, 30, 12)), QStringLiteral("08:30"));
        }
        QCOMPARE(Datumtext(datum), QStringLiteral("15.03.2015"));
        QCOMPARE(Zeittext(QTime(8, 30, 12)), QStringLiteral("08:30:12"));
    }

    void zeittextlesen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("erwartet");
        QTest::newRow("voll") << "01:30:00" << QTime(1, 30);
        QTest::newRow("ohne Sekunden") << "0:45" << QTime(0, 45);
        // Missing parts count as zero.
        QTest::newRow("nur Stunde") << "5" << QTime(5, 0);
        QTest::newRow("Leerzeichen") << " 12 : 05 : 09 " << QTime(12, 5, 9);
        QTest::newRow("Buchstaben") << "abc" << QTime();
        QTest::newRow("leer") << "" << QTime();
        QTest::newRow("Stunde zu groß") << "24:00:00" << QTime();
        QTest::newRow("Minute zu groß") << "10:60" << QTime();
        QTest::newRow("falscher Trenner") << "10.30" << QTime();
    }
    void zeittextlesen()
    {
        QFETCH(QString, text);
        QFETCH(QTime, erwartet);
        // A refusal is an empty optional, compared here as an invalid QTime.
        QCOMPARE(Zeittextlesen(text).value_or(QTime()), erwartet);
    }
};

QTEST_GUILESS_MAIN(TestFormate)
#include "tst_formate.moc"
