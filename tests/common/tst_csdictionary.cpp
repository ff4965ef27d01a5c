// The string dictionary: hash, buckets, growth, case handling and the order
// of a walk.

#include "common/csDictionary.h"

#include <QtTest>

namespace {
// The dictionary is handed pointers to these, and the tests tell entries apart by address, so each
// object must outlive the dictionary's use of it.
struct Daten
{
    int nummer;
};

// Collects the keys in walking order. The position of the walk is kept in the dictionary itself,
// so this restarts any walk in progress on d and leaves it at its end.
QStringList gang(TStringDictionary<Daten> &d)
{
    QStringList schluessel;
    QString key;
    Daten *data = nullptr;
    d.First();
    while (d.Next(key, data))
        schluessel << key;
    return schluessel;
}
} // namespace

// Tests the hash and the table sizes on their own first, then the dictionary built on them. The
// later tests compare the exact order from gang(), which follows from bucket number and place in
// the chain, so a change to the hash, the starting size of 997 or the place of insertion shows up
// there.
class TestStringDictionary : public QObject
{
    Q_OBJECT
private slots:
    void elfHash_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("hash");
        QTest::newRow("leer") << "" << 0u;
        QTest::newRow("ein Zeichen") << "A" << 65u;
        // Each step shifts by 4 bits and adds the character: 65 × 16 + 66 = 1106.
        QTest::newRow("zwei Zeichen") << "AB" << 1106u;
        QTest::newRow("lang: obere Bits gefaltet") << "BEREINIGUNGSLAUF" << 186823062u;
        QTest::newRow("Umlaute") << "MÜLLER-LÜDENSCHEIDT" << 216865156u;
    }
    void elfHash()
    {
        QFETCH(QString, text);
        QFETCH(uint, hash);
        QCOMPARE(csDictionary::ElfHash(text), quint32(hash));
    }

    void primzahlen()
    {
        // Both sizes are the first prime from 2n - 1 upwards: 1993 is prime itself; from 3985 = 5
        // × 797 and 3987 = 3 × 1329 it goes on to 3989.
        QCOMPARE(csDictionary::NaechsteGroesse(997), 1993);
        QCOMPARE(csDictionary::NaechsteGroesse(1993), 3989);
        QVERIFY(csDictionary::IstPrimzahl(1993));
        // Squares of primes have no divisor below their root, so they catch a search that stops
        // one step short of it.
        for (int keine : {25, 49, 121, 169, 1995, 1991 /* 11 × 181 */, 3983 /* 7 × 569 */})
            QVERIFY2(!csDictionary::IstPrimzahl(keine), qPrintable(QString::number(keine)));
    }

    void findenOhneGrossklein()
    {
        Daten a{1}, b{2};
        TStringDictionary<Daten> d;
        // The switch reads the other way round from its name: while it is false, keys match
        // whatever their case.
        QVERIFY(!d.CaseInsensitive());
        d.Add(QStringLiteral("Meier"), &a);
        d.Add(QStringLiteral("MEIER"), &b);   // the same key: the old data stays
        QCOMPARE(d.Count(), 1);
        // Preset to the wrong object, so the comparison shows that Find() really sets it. A failed
        // Find() sets it to null.
        Daten *gefunden = &b;
        QVERIFY(d.Find(QStringLiteral("meier"), gefunden));
        QCOMPARE(gefunden, &a);
        QVERIFY(d.Contains(QStringLiteral("mEiEr")));
        QVERIFY(!d.Find(QStringLiteral("Meyer"), gefunden));
        QCOMPARE(gefunden, nullptr);
        // Keys are stored in capitals, so the walk does not give back the spelling that was added.
        QCOMPARE(gang(d), QStringList{"MEIER"});
        d.Delete(QStringLiteral("meier"));
        QCOMPARE(d.Count(), 0);
        QVERIFY(!d.Contains(QStringLiteral("Meier")));
    }

    void schluesselUnveraendertWennEingeschaltet()
    {
        Daten a{1}, b{2};
        TStringDictionary<Daten> d;
        d.setCaseInsensitive(true);
        d.Add(QStringLiteral("Meier"), &a);
        d.Add(QStringLiteral("MEIER"), &b);
        QCOMPARE(d.Count(), 2);
        QVERIFY(!d.Contains(QStringLiteral("meier")));
        Daten *gefunden = nullptr;
        QVERIFY(d.Find(QStringLiteral("MEIER"), gefunden));
        QCOMPARE(gefunden, &b);
    }

    void gangNachEimernUndKettenkopf()
    {
        Daten a{1};
        TStringDictionary<Daten> d;
        // Buckets: "A" and ">F" 65, "B" 66, "AB" 109.
        for (const char *key : {"B", "a", ">F", "Ab"})
            d.Add(QString::fromLatin1(key), &a);
        // ">F" hashes to 62 × 16 + 70 = 1062, and 1062 - 997 = 65, the bucket of "A". It comes
        // first though added later, as new entries go to the head of the chain.
        QCOMPARE(gang(d), (QStringList{">F", "A", "B", "AB"}));
        // A new walk starts at the beginning again; Next after the end stays false.
        QString key;
        Daten *data = nullptr;
        QCOMPARE(gang(d).size(), 4);
        QVERIFY(!d.Next(key, data));
    }

    void loeschenWaehrendDesGangs()
    {
        Daten a{1}, b{2};
        TStringDictionary<Daten> d;
        for (const char *key : {"B", "A", ">F", "AB"})
            d.Add(QString::fromLatin1(key), key[0] == 'A' ? &a : &b);
        d.First();
        QString key;
        Daten *data = nullptr;
        QVERIFY(d.Next(key, data));
        QCOMPARE(key, QStringLiteral(">F"));
        // The walk stands on ">F" with "A" next in the same chain. Deleting "A" must move the walk
        // on to "B", or it would follow a removed entry.
        d.Delete(QStringLiteral("a"));   // the entry the walk gives next
        QStringList rest;
        while (d.Next(key, data))
            rest << key;
        QCOMPARE(rest, (QStringList{"B", "AB"}));
        // Removes every entry that points to this object, not just the first.
        d.DeleteData(&b);   // ">F" and "B"
        QCOMPARE(d.Count(), 1);
        QCOMPARE(gang(d), QStringList{"AB"});
        d.Clear();
        QCOMPARE(d.Count(), 0);
        QCOMPARE(gang(d), QStringList{});
        QCOMPARE(d.HashMod(), 997);
    }

    void wachsen()
    {
        // Sized once and not extended, so the addresses handed to the dictionary stay valid.
        std::vector<Daten> daten(800);
        TStringDictionary<Daten> d;
        for (int i = 0; i < 798; ++i)
            d.Add(QStringLiteral("Adresse %1").arg(i), &daten[i]);
        QCOMPARE(d.Count(), 798);
        QCOMPARE(d.HashMod(), 997);
        QString key;
        Daten *data = nullptr;
        d.First();
        // Starts a walk at 798 entries, just before the 799th makes the table grow from 997 to
        // 1993 buckets.
        QVERIFY(d.Next(key, data));
        d.Add(QStringLiteral("Adresse 798"), &daten[798]);
        QVERIFY(!d.Next(key, data));   // growing ends a walk
        QCOMPARE(d.Count(), 799);
        QCOMPARE(d.HashMod(), 1993);
        for (int i = 0; i < 799; ++i) {
            Daten *gefunden = nullptr;
            QVERIFY(d.Find(QStringLiteral("adresse %1").arg(i), gefunden));
            QCOMPARE(gefunden, &daten[i]);
        }
        // The walk follows the new buckets in ascending order.
        const QStringList schluessel = gang(d);
        QCOMPARE(schluessel.size(), 799);
        quint32 vorher = 0;
        for (const QString &s : schluessel) {
            // The walk returns the keys in capitals, as they were hashed, so the bucket can be
            // worked out from them again.
            const quint32 eimer = csDictionary::ElfHash(s) % 1993;
            // Equal is allowed, since several keys can share a bucket.
            QVERIFY(eimer >= vorher);
            vorher = eimer;
        }
        d.Clear();
        // Clear() removes the entries but keeps the size the table has grown to.
        QCOMPARE(d.HashMod(), 1993);
    }
};

QTEST_MAIN(TestStringDictionary)
#include "tst_csdictionary.moc"
