// The list of named sums.

#include "common/Liste.h"

#include <QtTest>

// Entries are summed under their exact name and keep the order in which each name first came up.
// Both adding and searching move Eintrag, so its value depends on the last call.
class TestListe : public QObject
{
    Q_OBJECT
private slots:
    void summenInDerReihenfolgeDesErstenAuftretens()
    {
        TListe liste;
        liste.add(QStringLiteral("Schulen"), 1.5);
        liste.add(QStringLiteral("Vereine"), 3.0);
        liste.add(QStringLiteral("Schulen"), 2.5);
        liste.add(QStringLiteral("schulen"), 1.0);   // another name: exact comparison
        QCOMPARE(liste.L.size(), size_t(3));
        QCOMPARE(liste.L[0]->Bezeichnung, QStringLiteral("Schulen"));
        // The two "Schulen" amounts, 1.5 and 2.5, share one entry with the count 2.
        QCOMPARE(liste.L[0]->Wert, 4.0);
        QCOMPARE(liste.L[0]->Anzahl, 2);
        QCOMPARE(liste.L[1]->Bezeichnung, QStringLiteral("Vereine"));
        QCOMPARE(liste.L[2]->Bezeichnung, QStringLiteral("schulen"));
        // Eintrag points at the entry just added to, which the list itself owns.
        QCOMPARE(liste.Eintrag, liste.L[2].get());
    }

    // A search leaves its hit in Eintrag as well as returning it; a failed one resets Eintrag to
    // null.
    void findBezeichnung()
    {
        TListe liste;
        QCOMPARE(liste.FindBezeichnung(QStringLiteral("Schulen")), nullptr);
        liste.add(QStringLiteral("Schulen"), 2.0);
        liste.add(QStringLiteral("Vereine"), 3.0);
        PEintrag e = liste.FindBezeichnung(QStringLiteral("Schulen"));
        QVERIFY(e);
        QCOMPARE(e->Wert, 2.0);
        QCOMPARE(liste.Eintrag, e);
        QCOMPARE(liste.FindBezeichnung(QStringLiteral("SCHULEN")), nullptr);
        QCOMPARE(liste.Eintrag, nullptr);
    }
};

QTEST_MAIN(TestListe)
#include "tst_liste.moc"
