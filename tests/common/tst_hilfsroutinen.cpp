// Number, text, name and colour helpers and the question with own captions.

#include "SkriptAntwortgeber.h"
#include "common/Hilfsroutinen.h"

#include <QtTest>

// Slots with table input get their rows from the slot of the same name ending in _data, which Qt
// Test runs first; column names and types there must match the QFETCH calls exactly. The last two
// slots create a SkriptAntwortgeber before the call they check and then read from it which
// questions and messages came up.
class TestHilfsroutinen : public QObject
{
    Q_OBJECT
private slots:
    // The width is a minimum: 42 at width 5 gains three zeros, while 123456 at width 4 keeps all
    // six digits. Zero at width 0 still gives one digit, not an empty text.
    void nullenvoranstellen()
    {
        QCOMPARE(Nullenvoranstellen(42, 5), QStringLiteral("00042"));
        QCOMPARE(Fuehrendenullen(7, 4), QStringLiteral("0007"));
        QCOMPARE(Nullenvoranstellen(123456, 4), QStringLiteral("123456"));
        QCOMPARE(Nullenvoranstellen(0, 0), QStringLiteral("0"));
    }

    // Both parts keep the sign and cut towards zero, so -3.75 splits into -3 and -0.75, not into
    // -4 and 0.25; the two parts add up to the input again.
    void anteile()
    {
        QCOMPARE(Ganzzahlanteil(3.75), 3.0);
        QCOMPARE(Ganzzahlanteil(-3.75), -3.0);
        QCOMPARE(Nachkommaanteil(3.75), 0.75);
        QCOMPARE(Nachkommaanteil(-3.75), -0.75);
    }

    // The point groups thousands and the comma marks decimals, so "1.234,50" is 1234.5. Text that
    // is not one finite number gives 0, which callers therefore cannot tell from a real zero.
    void textzuzahl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("zahl");
        QTest::newRow("Tausenderpunkt und Komma") << "1.234,50" << 1234.5;
        QTest::newRow("Leerzeichen") << "12 000" << 12000.0;
        QTest::newRow("negativ") << "-3,25" << -3.25;
        QTest::newRow("leer") << "" << 0.0;
        QTest::newRow("keine Zahl") << "zwölf" << 0.0;
        QTest::newRow("zwei Kommas") << "1,2,3" << 0.0;
        // Qt's own number parsing accepts "inf", so this row holds the rule that an infinite value
        // must not get through.
        QTest::newRow("unendlich") << "inf" << 0.0;
    }
    void textzuzahl()
    {
        QFETCH(QString, text);
        QFETCH(double, zahl);
        QCOMPARE(Textzuzahl(text), zahl);
    }

    // Whole entries count, not parts of them: 1 is not found although "17" contains that digit.
    // The number 0 matches whatever the list holds, even an empty one.
    void nummerinliste()
    {
        const QStringList liste{"3", "17"};
        QVERIFY(Nummerinliste(17, liste));
        QVERIFY(!Nummerinliste(1, liste));
        QVERIFY(Nummerinliste(0, liste));
        QVERIFY(Nummerinliste(0, {}));
    }

    void namenzusammensetzen_data()
    {
        QTest::addColumn<QString>("anrede");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("alles") << "Frau" << "Meier" << "Anna" << "Frau Anna Meier";
        QTest::newRow("ohne Vorname") << "Frau" << "Meier" << "" << "Frau Meier";
        // The form of address depends on the surname: without "Meier" the "Frau" is dropped too,
        // and the first name stands alone.
        QTest::newRow("ohne Name") << "Frau" << "" << "Anna" << "Anna";
        QTest::newRow("ohne Anrede") << "" << "Meier" << "Anna" << "Anna Meier";
        QTest::newRow("nichts") << "Frau" << "" << "" << "";
    }
    void namenzusammensetzen()
    {
        QFETCH(QString, anrede);
        QFETCH(QString, name);
        QFETCH(QString, vorname);
        QFETCH(QString, ergebnis);
        QCOMPARE(Namenzusammensetzen(anrede, name, vorname), ergebnis);
    }

    void personennameformatieren_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("kurz");
        QTest::newRow("beides") << "Meier" << "Anna" << "Meier, Anna" << "Meier, A.";
        // Comma and initial appear only when both parts are present; a lone first name stays
        // unabbreviated even in the short form.
        QTest::newRow("ohne Name") << "" << "Anna" << "Anna" << "Anna";
        QTest::newRow("ohne Vorname") << "Meier" << "" << "Meier" << "Meier";
        QTest::newRow("Umlaut") << "Özdemir" << "Ümit" << "Özdemir, Ümit" << "Özdemir, Ü.";
    }
    void personennameformatieren()
    {
        QFETCH(QString, name);
        QFETCH(QString, vorname);
        QFETCH(QString, lang);
        QFETCH(QString, kurz);
        QCOMPARE(Personennameformatieren(name, vorname, false), lang);
        QCOMPARE(Personennameformatieren(name, vorname, true), kurz);
    }

    // The expected values fit scaling each channel by 1 + schritt/255 with rounding: at 51 the
    // factor is 1.2, so 0x80 (128) becomes 153.6, hence 154 or 0x9A. Channels stop at 0xFF, as
    // 0xF0 would reach 288. A result equal to the input turns white, as the last two rows show.
    void farbeaufhellen_data()
    {
        QTest::addColumn<uint>("farbe");
        QTest::addColumn<int>("schritt");
        QTest::addColumn<uint>("ergebnis");
        // $BBGGRR: blue 0x80, green 0x40, red 0x20.
        QTest::newRow("heller") << 0x804020u << 51 << 0x9A4D26u;
        QTest::newRow("dunkler") << 0x804020u << -51 << 0x66331Au;
        QTest::newRow("bis zur Grenze") << 0xF0F0F0u << 51 << 0xFFFFFFu;
        QTest::newRow("ganz dunkel") << 0xFFFFFFu << -255 << 0x000000u;
        QTest::newRow("schwarz wird weiß") << 0x000000u << 60 << 0xFFFFFFu;
        QTest::newRow("unverändert wird weiß") << 0x102030u << 0 << 0xFFFFFFu;
    }
    void farbeaufhellen()
    {
        QFETCH(uint, farbe);
        QFETCH(int, schritt);
        QFETCH(uint, ergebnis);
        QCOMPARE(Farbeaufhellen(farbe, schritt), TColor(ergebnis));
    }

    void meldungmitbeschriftungen()
    {
        SkriptAntwortgeber antworten;
        antworten.auswahlen = {1};
        const QString text = QStringLiteral("Welche Daten sollen genutzt werden?");
        // The result is the zero-based position of the chosen caption, so 1 stands for "privat".
        QCOMPARE(Meldungmitbeschriftungen(text, {"dienstlich", "privat"}), 1);
        QCOMPARE(antworten.fragen, QStringList{text});
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(antworten.beschriftungen, (QList<QStringList>{{"dienstlich", "privat"}}));
        // Closed without a choice.
        QCOMPARE(Meldungmitbeschriftungen(text, {"dienstlich", "privat"}), -1);
    }

    // The message names the template by its bare file name in quotes, without folder or extension.
    void textplatzhalterSagtEsDemBenutzer()
    {
        SkriptAntwortgeber antworten;
        Textplatzhalter(QStringLiteral("/opt/velmor/Formulare/Fuehrungen/Tagesliste.lay"));
        QCOMPARE(antworten.meldungen.size(), 1);
        QVERIFY(antworten.texte().first().contains(QStringLiteral("\"Tagesliste\"")));
    }
};

QTEST_MAIN(TestHilfsroutinen)
#include "tst_hilfsroutinen.moc"
