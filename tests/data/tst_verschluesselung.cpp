/*
 * Checks the reversible password encoding and the key file it depends on. EncryptText combines
 * each character with a key character by exclusive or and writes the result as three decimal
 * digits; DecryptText undoes this with the same key. Input that cannot be handled gives an empty
 * string in both directions, so callers have to treat empty as failure. The last test follows the
 * key file from missing through created to edited by hand.
 */
#include "common/Umgebung.h"
#include "data/Verschluesselung.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TestVerschluesselung : public QObject
{
    Q_OBJECT

    const QString schluessel = QStringLiteral("k3Y#x9!");

private slots:
    void hinUndZurueck_data()
    {
        QTest::addColumn<QString>("kennwort");
        QTest::newRow("drei Buchstaben") << "abc";
        // 20 characters against a key of 7, so the key runs out before the text does and both
        // directions must continue it in the same way.
        QTest::newRow("länger als der Schlüssel") << "Geheim-Kennwort 2026";
        QTest::newRow("Umlaute") << "Größe";
    }
    void hinUndZurueck()
    {
        QFETCH(QString, kennwort);
        const QString geheim = EncryptText(kennwort, schluessel);
        QCOMPARE(geheim.size(), kennwort.size() * 3);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9]+$")).match(geheim).hasMatch());
        QVERIFY(geheim != kennwort);
        QCOMPARE(DecryptText(geheim, schluessel), kennwort);
    }

    void bekannteForm()
    {
        // 'a' (97) ^ 'k' (107) = 10, 'b' (98) ^ '3' (51) = 81, 'c' (99) ^ 'Y' (89) = 58
        QCOMPARE(EncryptText("abc", schluessel), QStringLiteral("010081058"));
    }

    // One row for each way to be unreadable: 8 digits are no multiple of three, and the others
    // have the right length but a wrong character. The sign needs its own row because an ordinary
    // number conversion would accept "+10" as 10.
    void unlesbarGibtLeer_data()
    {
        QTest::addColumn<QString>("geheim");
        QTest::addColumn<QString>("schluesselText");
        QTest::newRow("acht Ziffern") << "01008105" << schluessel;
        QTest::newRow("Buchstabe") << "01008105x" << schluessel;
        QTest::newRow("Vorzeichen") << "+10081058" << schluessel;
        QTest::newRow("leer") << "" << schluessel;
        QTest::newRow("leerer Schlüssel") << "010081058" << "";
    }
    void unlesbarGibtLeer()
    {
        QFETCH(QString, geheim);
        QFETCH(QString, schluesselText);
        QCOMPARE(DecryptText(geheim, schluesselText), QString());
    }

    void nichtDarstellbaresGibtLeer()
    {
        // The first letter, 1055, combined with 'k' (107) gives 1140, one digit too many for the
        // fixed width that decoding relies on.
        QCOMPARE(EncryptText(QStringLiteral("Пароль"), schluessel), QString());   // above three digits
        QCOMPARE(EncryptText(QString(), schluessel), QString());
        QCOMPARE(EncryptText(QStringLiteral("abc"), QString()), QString());
    }

    void schluesseldatei()
    {
        QTemporaryDir ordner;
        setzeProgrammpfad(ordner.path());
        // Reading must not create a key: without a file the answer is empty, and only
        // Installationsschluesselanlegen() writes one.
        QCOMPARE(Installationsschluessel(), QString());
        const QString angelegt = Installationsschluesselanlegen();
        QVERIFY(QRegularExpression(QStringLiteral("^[!-~]{7}$")).match(angelegt).hasMatch());
        const QString datei = ordner.filePath(QStringLiteral("velmor.key"));
        const QFileDevice::Permissions andere = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(datei) & andere, QFileDevice::Permissions());   // nobody else may read it
        QVERIFY(QFile::permissions(datei).testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(Installationsschluessel(), angelegt);
        QCOMPARE(Installationsschluesselanlegen(), angelegt);   // an existing key stays

        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Only the first line counts, without its line end. The blank inside it stays, although a
        // generated key never contains one.
        f.write("Ab cdef\r\nzweite Zeile\r\n");
        f.close();
        QCOMPARE(Installationsschluessel(), QStringLiteral("Ab cdef"));
        // The path is reset because the temporary folder disappears at the end of this test.
        setzeProgrammpfad({});
    }
};

QTEST_GUILESS_MAIN(TestVerschluesselung)
#include "tst_verschluesselung.moc"
