/*
 * Checks password hashing and comparison against stored values that are either Argon2id hashes or
 * plain text. One hash is made before the other tests run and is then shared by the table rows and
 * the checks on salting and on recognising the stored form. Comparison ignores case for the
 * letters a to z only, in both forms.
 */
#include "common/Kennwort.h"

#include <QtTest>

class TestKennwort : public QObject
{
    Q_OBJECT

    QString hash;   // of "Sommer-Öl", made once: hashing takes its time on purpose

private slots:
    // Qt Test runs this before any other slot, data slots included, so the rows of pruefen_data
    // can already use the hash.
    void initTestCase()
    {
        hash = Kennworthashbilden(QStringLiteral("Sommer-Öl"));
        QVERIFY(hash.startsWith(QStringLiteral("$argon2id$")));
    }

    void pruefen_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<bool>("passt");
        QTest::newRow("Hash, gleich") << "Sommer-Öl" << hash << true;
        QTest::newRow("Hash, a-z in anderer Schreibung") << "SOMMER-Öl" << hash << true;
        // Only the umlaut decides here: "SOMMER-Öl" passes in the row above, but ö and Ö stay
        // different letters.
        QTest::newRow("Hash, Umlaut in anderer Schreibung") << "sommer-öl" << hash << false;
        QTest::newRow("Hash, falsch") << "Winter-Öl" << hash << false;
        QTest::newRow("Hash, leer") << "" << hash << false;
        QTest::newRow("Klartext, gleich") << "geheim" << "geheim" << true;
        QTest::newRow("Klartext, andere Schreibung") << "GeHeIm" << "gehEIM" << true;
        QTest::newRow("Klartext, Umlaut in anderer Schreibung") << "ÄPFEL" << "äpfel" << false;
        QTest::newRow("Klartext, falsch") << "geheim1" << "geheim" << false;
        QTest::newRow("leer gespeichert, leere Eingabe") << "" << "" << true;
        QTest::newRow("leer gespeichert, Eingabe") << "x" << "" << false;
        QTest::newRow("Klartext, Eingabe ist Anfang") << "geh" << "geheim" << false;
        QTest::newRow("Klartext, gespeichert ist Anfang") << "geheimnis" << "geheim" << false;
        // The prefix alone does not make a hash. A value that is not well formed is compared as
        // plain text, where x and X are equal.
        QTest::newRow("kaputter Hash gilt als Klartext") << "$argon2id$x" << "$argon2id$X" << true;
    }
    void pruefen()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, gespeichert);
        QFETCH(bool, passt);
        QCOMPARE(Kennwortpruefen(eingabe, gespeichert), passt);
    }

    // Hashing the same password twice gives different strings, so stored hashes cannot be compared
    // with each other; a match needs Kennwortpruefen.
    void hashIstGesalzen()
    {
        const QString zweiter = Kennworthashbilden(QStringLiteral("Sommer-Öl"));
        QVERIFY(zweiter != hash);
        QVERIFY(Kennwortpruefen(QStringLiteral("sommer-Öl"), zweiter));
    }

    // An unknown login name costs as much as a real user's check.
    void scheinhashHatDieAktuellenParameter()
    {
        QVERIFY(Kennworthashist(Scheinkennworthash()));
        QVERIFY(!Kennwortneuhashen(Scheinkennworthash()));
    }

    // A hash with the current parameters needs no new one. Empty, plain and malformed values all
    // count as not hashed and ask for hashing.
    void formErkennen()
    {
        QVERIFY(Kennworthashist(hash));
        QVERIFY(!Kennwortneuhashen(hash));
        for (const QString &kein : {QString(), QStringLiteral("geheim"), QStringLiteral("$argon2id$kaputt")}) {
            QVERIFY(!Kennworthashist(kein));
            QVERIFY(Kennwortneuhashen(kein));
        }
    }
};

QTEST_GUILESS_MAIN(TestKennwort)
#include "tst_kennwort.moc"
