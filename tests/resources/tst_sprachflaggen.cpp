// The flags of the languages: one per named language, the same for both
// names of Dutch whatever their letter case, none for other languages.

#include "resources/Sprachflaggen.h"

#include <QApplication>
#include <QImage>
#include <QtTest>

class TestSprachflaggen : public QObject
{
    Q_OBJECT
private slots:
    void flags()
    {
        const QStringList sprachen{"chinesisch", "dänisch",    "finnisch", "französisch", "deutsch",  "hebräisch",
                                   "italienisch", "japanisch", "koreanisch", "niederländisch", "polnisch", "russisch",
                                   "spanisch",   "schwedisch", "türkisch", "englisch"};
        // Raw image bytes go into a set, so two languages with the same flag would make it smaller
        // than the list of names.
        QSet<QByteArray> verschieden;
        for (const QString &sprache : sprachen) {
            const QPixmap flagge = Sprachflagge(sprache);
            QVERIFY2(!flagge.isNull(), qPrintable(sprache));
            QCOMPARE(flagge.width(), 16);
            // The QByteArray copies the bits within this statement, while the temporary image that
            // constBits() points into still exists.
            QByteArray bits(reinterpret_cast<const char *>(flagge.toImage().constBits()), flagge.toImage().sizeInBytes());
            verschieden.insert(bits);
        }
        QCOMPARE(verschieden.size(), sprachen.size());
        QCOMPARE(Sprachflagge("HOLLÄNDISCH").toImage(), Sprachflagge("niederländisch").toImage());
        // A leading blank and a capital letter do not matter either.
        QCOMPARE(Sprachflagge(" Deutsch").toImage(), Sprachflagge("deutsch").toImage());
        QVERIFY(Sprachflagge("klingonisch").isNull());
        QVERIFY(Sprachflagge("").isNull());
    }
};

// QPixmap needs a GUI application, which QTEST_MAIN creates.
QTEST_MAIN(TestSprachflaggen)
#include "tst_sprachflaggen.moc"
