// Web booking requests: which requests an address or a tour has (directly,
// through the offers asked for, through another part of a split tour), the
// window's offers following the current request, and deleting.

#include "TestDatenbank.h"
#include "SkriptAntwortgeber.h"
#include "common/Sitzung.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "tours/Webanfragen.h"
#include "tours/Webbuchungsanfragen.h"

#include <QToolButton>
#include <QtTest>

// Fills the request, offer and tour tables with small sets of rows, opens TWebbuchungsanfragen on
// an address or a tour and checks what it lists and deletes. Requests are found by address, by
// tour, by the tour of one of their offers, or by the first part of a split tour. What the window
// shows is read from the shared datasets of the global datenbank, which keep their filter and
// position between calls. init() therefore restores tables and rights before each test, and the
// window has to set its own restriction.
class TestWebanfragen : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db so that the module is destroyed before the database; cleanupTestCase()
    // releases it earlier in a normal run.
    std::unique_ptr<TDatenbank> m_modul;

    // Returns the key of the new row as the highest one present. That holds because keys ascend
    // and the test is the sole writer.
    int anfrage(const QString &id, QVariant fuehrung, QVariant gruppe)
    {
        m_db->sql("insert into webbuchungsanfrage (id, fuehrungsnr, gruppennr) values (?, ?, ?)",
                  {id, fuehrung, gruppe});
        return wert("select max(zaehler) from webbuchungsanfrage").toInt();
    }
    void angebot(const QString &name, int anfrage, QVariant fuehrung)
    {
        m_db->sql("insert into webbuchungsanfrageangebote (angebot, webimportzaehler, fuehrungsnr) values (?, ?, ?)",
                  {name, anfrage, fuehrung});
    }
    // gesplittetvon names the first part of a split tour, and the first part names itself. The
    // default, an empty QVariant, stores null for a tour that was not split.
    void fuehrung(int zaehler, QVariant gesplittetvon = {})
    {
        m_db->sql("insert into fuehrungen (zaehler, von, gesplittetvon) values (?, ?, ?)",
                  {zaehler, QDateTime(QDate(2026, 12, 17), QTime(10, 0)), gesplittetvon});
    }
    QVariant wert(const QString &sql, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(sql, werte);
    }
    // Walks the shared dataset itself, so the current record moves, and ends on the first one
    // again. A test that has moved to another request loses that position here.
    QStringList gezeigteIds()
    {
        QStringList ids;
        Tabelle *t = datenbank->Webbuchungsanfragen;
        for (t->first(); !t->eof(); t->next())
            ids << t->value("id").toString();
        t->first();
        return ids;
    }
    QStringList gezeigteAngebote()
    {
        QStringList namen;
        Tabelle *t = datenbank->webbuchungsanfrageAngebote;
        for (t->first(); !t->eof(); t->next())
            namen << t->value("angebot").toString();
        t->first();
        return namen;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
    }
    void cleanupTestCase() { m_modul.reset(); }

    void init()
    {
        m_db->leeren({"webbuchungsanfrage", "webbuchungsanfrageangebote", "fuehrungen"});
        // Superuser is off so that the two write rights decide; both are granted, and a test takes
        // away what it needs.
        Globalkonfig.superuser = false;
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.benutzergruppenverwschreiben = true;
        // Tours 10..12 are one tour split into three parts; 20 stands alone.
        fuehrung(10, 10);
        fuehrung(11, 10);
        fuehrung(12, 10);
        fuehrung(20);
        fuehrung(30);
    }

    void findsTheRequests_data()
    {
        QTest::addColumn<int>("gruppe");
        QTest::addColumn<int>("fuehrung");
        QTest::addColumn<bool>("vorhanden");
        QTest::addColumn<QStringList>("ids");
        // Tour 20 has a request of its own, T20, but once an address is given the tour is not
        // looked at. The next row shows that there is no fall-back either: address 8 has no
        // requests and the result stays empty.
        QTest::newRow("address wins over tour") << 7 << 20 << true << QStringList{"G7"};
        QTest::newRow("address without requests") << 8 << 20 << false << QStringList{};
        QTest::newRow("tour directly") << 0 << 20 << true << QStringList{"T20"};
        QTest::newRow("tour through its offers") << 0 << 30 << true << QStringList{"O30"};
        // T10 is stored under tour 10. Tours 11 and 12 reach it through gesplittetvon. The row
        // below also passes -1 as address, which counts as none, just like 0.
        QTest::newRow("second part through the first") << 0 << 11 << true << QStringList{"T10"};
        QTest::newRow("third part through the first") << -1 << 12 << true << QStringList{"T10"};
        QTest::newRow("unknown tour") << 0 << 99 << false << QStringList{};
        // With neither given, the check reports nothing, yet the window lists all four requests.
        QTest::newRow("nothing asked") << 0 << 0 << false << QStringList{"G7", "T10", "T20", "O30"};
    }
    void findsTheRequests()
    {
        QFETCH(int, gruppe);
        QFETCH(int, fuehrung);
        QFETCH(bool, vorhanden);
        QFETCH(QStringList, ids);
        anfrage("G7", QVariant(), 7);
        anfrage("T10", 10, QVariant());
        anfrage("T20", 20, 8000);
        // Has neither tour nor address; the offer for tour 30 is its one link to a tour.
        const int o30 = anfrage("O30", QVariant(), QVariant());
        angebot("Modul A", o30, 30);

        QCOMPARE(Webanfragenvorhanden(gruppe, fuehrung), vorhanden);
        // The check also leaves the dataset restricted to the matches, which is compared before
        // the window opens. When nothing was asked, the list is compared only after the window has
        // set it.
        if (gruppe > 0 || fuehrung > 0)
            QCOMPARE(gezeigteIds(), ids);

        TWebbuchungsanfragen fenster(gruppe, fuehrung);
        QCOMPARE(gezeigteIds(), ids);
        // Deleting and exporting need a request to work on, so an empty list disables both buttons
        // here.
        QCOMPARE(fenster.LoeschenButton->isEnabled(), !ids.isEmpty());
        QCOMPARE(fenster.ExportierenButton->isEnabled(), !ids.isEmpty());
    }

    void offersFollowTheCurrentRequest()
    {
        const int a = anfrage("A", QVariant(), 7);
        const int b = anfrage("B", QVariant(), 7);
        angebot("A1", a, 30);
        angebot("A2", a, 30);
        angebot("B1", b, 20);
        // A restriction left over from an earlier call must not decide.
        datenbank->webbuchungsanfrageAngebote->setFilter("fuehrungsnr = ?", {20});
        datenbank->webbuchungsanfrageAngebote->setFiltered(true);
        TWebbuchungsanfragen fenster(7, 0);
        QCOMPARE(gezeigteAngebote(), (QStringList{"A1", "A2"}));
        // Moving the request dataset is enough; the offers must follow without a call to the
        // window.
        datenbank->Webbuchungsanfragen->next();
        QCOMPARE(gezeigteAngebote(), QStringList{"B1"});
    }

    void deletesTheRequestWithItsOffers()
    {
        const int a = anfrage("A", 20, QVariant());
        const int b = anfrage("B", 30, QVariant());
        angebot("A1", a, 20);
        angebot("A2", a, 20);
        angebot("B1", b, 30);
        // Opened on tour 20, the window lists request A alone, so the click cannot touch B.
        TWebbuchungsanfragen fenster(0, 20);
        SkriptAntwortgeber seam;
        // A no must leave both requests in place. The same button is then clicked again with a
        // yes.
        seam.antworten = {false};
        fenster.LoeschenButton->click();
        QCOMPARE(wert("select count(*) from webbuchungsanfrage").toInt(), 2);
        seam.antworten = {true};
        fenster.LoeschenButton->click();
        QCOMPARE(seam.fragen.last(),
                 QString("Webdaten wirklich löschen?\nDadurch wird diese Anfrage ggf. erneut angelegt."));
        QCOMPARE(wert("select count(*) from webbuchungsanfrage").toInt(), 1);
        QCOMPARE(wert("select count(*) from webbuchungsanfrageangebote where webimportzaehler = ?", {a}).toInt(), 0);
        // B1 is left, which shows that the offers were deleted by their request and not all at
        // once.
        QCOMPARE(wert("select count(*) from webbuchungsanfrageangebote").toInt(), 1);
        QVERIFY(gezeigteIds().isEmpty());
        QVERIFY(!fenster.ExportierenButton->isEnabled());
    }

    // Each row withholds the right that fits the way the window was opened and grants the other,
    // so checking the wrong one would let the deletion through.
    void deletingNeedsTheWriteRight_data()
    {
        QTest::addColumn<int>("gruppe");
        QTest::addColumn<int>("fuehrung");
        QTest::addColumn<bool>("fuehrungenschreiben");
        QTest::addColumn<bool>("gruppenschreiben");
        QTest::newRow("tour without tour right") << 0 << 20 << false << true;
        QTest::newRow("address without address right") << 7 << 0 << true << false;
    }
    void deletingNeedsTheWriteRight()
    {
        QFETCH(int, gruppe);
        QFETCH(int, fuehrung);
        QFETCH(bool, fuehrungenschreiben);
        QFETCH(bool, gruppenschreiben);
        // Belongs to tour 20 and to address 7, so both rows open the window on this same request.
        anfrage("A", 20, 7);
        Globalkonfig.benutzerfuehrungenschreiben = fuehrungenschreiben;
        Globalkonfig.benutzergruppenverwschreiben = gruppenschreiben;
        TWebbuchungsanfragen fenster(gruppe, fuehrung);
        SkriptAntwortgeber seam;
        // The yes is prepared so that a missing right, and not a declined question, is what stops
        // the deletion.
        seam.antworten = {true};
        fenster.LoeschenButton->click();
        QCOMPARE(seam.texte(), QStringList{"Sie haben keine Schreibrechte."});
        QCOMPARE(wert("select count(*) from webbuchungsanfrage").toInt(), 1);
    }

    // Both offers point to requests that do not exist, so the request list is empty. The delete
    // button stays enabled because there are still offers for the tour, and one click removes one
    // of the two, not all offers of tour 20.
    void anOrphanOfferAloneIsDeletedAlone()
    {
        angebot("lose", 555, 20);
        angebot("andere", 556, 20);
        TWebbuchungsanfragen fenster(0, 20);
        QVERIFY(gezeigteIds().isEmpty());
        QVERIFY(fenster.LoeschenButton->isEnabled());
        SkriptAntwortgeber seam;
        seam.antworten = {true};
        fenster.LoeschenButton->click();
        QCOMPARE(wert("select count(*) from webbuchungsanfrageangebote").toInt(), 1);
    }
};

QTEST_MAIN(TestWebanfragen)
#include "tst_webanfragen.moc"
