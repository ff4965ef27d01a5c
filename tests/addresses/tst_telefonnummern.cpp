// Phone numbers as the address book stores them: the examples the office
// types, numbers with country codes that must not be corrupted, and that a
// stored number stays as it is.

#include "addresses/Telefonnummern.h"

#include <QtTest>

// Runs a table of typed numbers through one conversion and compares the stored form: country code,
// area code and number parted by blanks. Each result is then converted a second time and must come
// out unchanged, so a new row covers both demands.
class TestTelefonnummern : public QObject
{
    Q_OBJECT
private slots:
    void normalisieren_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("leer") << "" << "";
        QTest::newRow("nur Blanks") << "   " << "";
        // The input field's preset without a number behind it counts as empty.
        QTest::newRow("Vorgabe") << "+49 30 " << "";
        QTest::newRow("Vorgabe ohne Blank") << "+49 30" << "";
        QTest::newRow("Ortsnetz") << "030 1234567" << "+49 30 1234567";
        QTest::newRow("Schrägstrich") << "030/1234567" << "+49 30 1234567";
        QTest::newRow("Klammern") << "(030) 123 45 67" << "+49 30 1234567";
        QTest::newRow("schon normal") << "+49 30 1234567" << "+49 30 1234567";
        // Without an area code the local one, 30, is assumed.
        QTest::newRow("ohne Vorwahl") << "1234567" << "+49 30 1234567";
        QTest::newRow("Mobil") << "0171 1234567" << "+49 171 1234567";
        QTest::newRow("Schweiz 00") << "0041 44 1234567" << "+41 44 1234567";
        QTest::newRow("00 Deutschland") << "0049 30 1234567" << "+49 30 1234567";
        QTest::newRow("kurze Nummer") << "+49 30 123" << "+49 30 123";
        QTest::newRow("München 00") << "0049 89 12" << "+49 89 12";
        QTest::newRow("Luxemburg dreistellig") << "+352 26 1234" << "+352 26 1234";
        QTest::newRow("Verkehrsnull in Klammern") << "+49 (0)30 1234567" << "+49 30 1234567";
        QTest::newRow("(00 mit Klammer") << "(0049) 30 1234567" << "+49 30 1234567";
        QTest::newRow("Bindestriche") << "+49-30-1234567" << "+49 30 1234567";
        QTest::newRow("Buchstaben und Umlaute") << "Tel. 030 12 34 büro" << "+49 30 1234";
        QTest::newRow("Ländercode zu lang") << " +493012345 " << "+493012345";
        // Without a separator nothing shows where the area code ends, so only the leading zero is
        // replaced.
        QTest::newRow("Ortsnetz ohne Trenner") << "0301234567" << "+49 301234567";
        // A hyphen inside the number itself stays, unlike the separating hyphens further up.
        QTest::newRow("Durchwahl bleibt") << "030 1234-56" << "+49 30 1234-56";
        QTest::newRow("zweite Verkehrsnull") << "0 0221 12345" << "+49 221 12345";
        QTest::newRow("zweite Verkehrsnull ohne Trenner") << "0 01234567" << "+49 1234567";
        QTest::newRow("Verkehrsnull nach Ländercode doppelt") << "+49 (0) 0221 12345" << "+49 221 12345";
        // The leading 0 goes and 20 becomes the area code. In the remainder only the brackets
        // vanish, the final slash stays.
        QTest::newRow("Trenner vor der Vorwahl") << "0/20/33(64)/" << "+49 20 3364/";
        // A tab is dropped instead of separating, so 30 and 1234 run together.
        QTest::newRow("Tabulator") << "0049\t30\t1234" << "+49 301234";
        QTest::newRow("nur Nullen") << "0)00_" << "";
    }

    void normalisieren()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, ergebnis);
        QCOMPARE(Telefonnummernormalisieren(eingabe), ergebnis);
        // A stored number stays as it is.
        QCOMPARE(Telefonnummernormalisieren(ergebnis), ergebnis);
    }
};

// The conversion handles text only and needs no GUI application.
QTEST_GUILESS_MAIN(TestTelefonnummern)
#include "tst_telefonnummern.moc"
