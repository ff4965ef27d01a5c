// The tour helpers on both engines: prices with and without minimum price,
// the total of a booking, the derived columns of a tour, guide names, a
// guide's interest, the external files of a topic and the lookups.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Sitzung.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/IniDatei.h"
#include "data/Tools.h"
#include "tours/Fuehrungstools.h"

#include <QtTest>

// Checks the tour helpers against a real test database: each test writes its rows with plain SQL,
// refreshes or positions the shared datasets where a helper reads through them, calls the helper
// and compares the result or the stored row. The logged-on module and the basic rows for guides,
// meeting point, age group, origin and topic 2 are set up once and shared by all tests, while
// topic 1 and the tour tables are rebuilt by the tests that need them. Messages shown by a helper
// are caught by an answerer created anew for each data row.
class TestFuehrungstools : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db so that it is destroyed first; cleanupTestCase() releases it even
    // earlier, while the test database still exists.
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        // Reads through the connection rather than a dataset, so a comparison sees what was really
        // stored and not a value buffered in a row.
        return m_db->verbindung().einzelwert(anweisung, werte);
    }

    // Topic 1: price per head with minimum price 60 up to 15 persons.
    void preisthema(const QVariant &mindestpreis, const QVariant &bisPersonen, bool mal = true)
    {
        // Deleting first lets each data row install its own rule under the same number 1. Topic 2
        // is left alone because lookups() still needs it.
        sql("delete from themen where zaehler = 1");
        sql("insert into themen (zaehler, thema, preismitteilnehmerzahlmul, mindestpreis, preisminbispersonen, laenge) "
            "values (1, 'Stadtführung', ?, ?, ?, 1.5)",
            {mal, mindestpreis, bisPersonen});
        // The SQL above bypasses the dataset, so it has to be reread before a helper looks up
        // topic 1 in it.
        datenbank->Themen->refresh();
    }

    // Positions Fuehrungen on a tour.
    void aufTour(int zaehler)
    {
        datenbank->Fuehrungen->refresh();
        // A failed check leaves only this helper, not the calling test, which then goes on with
        // the cursor wherever it stands.
        QVERIFY(datenbank->Fuehrungen->locate("zaehler", zaehler));
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        // Guide 3 is the placeholder entry with an empty first name; the name tests expect special
        // output for it. Number 99 stays unused and serves as the unknown guide.
        sql("insert into guides (zaehler, name, vorname) values (1, 'Kurz', 'Eva'), (2, 'Lang', 'Max'), "
            "(3, 'noch niemand', '')");
        sql("insert into treffpunkte (zaehler, treffpunkt) values (4, 'Haupteingang')");
        sql("insert into fuehrungenaltersstruktur (zaehler, name) values (2, 'Grundschule')");
        sql("insert into herkunft (zaehler, herkunft, rechnungsdatei, rechnungsausfalldatei) "
            "values (5, 'Süd', 'rechnung.doc', 'ausfall.doc')");
        // The length 2.25 differs from the 1.5 that preisthema() gives topic 1, so lookups() can
        // tell which of the two rows was read.
        sql("insert into themen (zaehler, thema, laenge) values (2, 'Museum', 2.25)");
        m_modul = m_db->anmelden();
    }

    void cleanupTestCase() { m_modul.reset(); }

    // Runs before each data row, so recorded messages from one row cannot turn up in the next.
    void init() { m_antworten = std::make_unique<SkriptAntwortgeber>(); }
    void cleanup() { m_antworten.reset(); }

    void price_data()
    {
        QTest::addColumn<QVariant>("mindestpreis");
        QTest::addColumn<QVariant>("bisPersonen");
        QTest::addColumn<bool>("mal");
        QTest::addColumn<int>("zahlende");
        QTest::addColumn<bool>("mitMindestpreis");
        QTest::addColumn<double>("preis");
        const QVariant leer;
        // Unit price 5, 12 participants.
        QTest::newRow("pro Kopf") << leer << leer << true << 10 << true << 50.0;
        QTest::newRow("Mindestpreis bis 15 Personen") << QVariant(60.0) << QVariant(15) << true << 10 << true << 60.0;
        // Both 10 payers and 12 participants exceed the limit of 8, so the minimum is ignored and
        // 10 × 5 = 50 remains.
        QTest::newRow("Mindestpreis bis 8 Personen") << QVariant(60.0) << QVariant(8) << true << 10 << true << 50.0;
        QTest::newRow("Mindestpreis gleich dem Preis") << QVariant(50.0) << QVariant(15) << true << 10 << true << 50.0;
        // Without a head limit the minimum applies to any group size, here lifting 50 to 60.
        QTest::newRow("Mindestpreis ohne Personenzahl") << QVariant(60.0) << leer << true << 10 << true << 60.0;
        QTest::newRow("ohne Mindestpreis gerechnet") << QVariant(60.0) << QVariant(15) << true << 10 << false << 50.0;
        // Zero payers means that no separate number was given, so all 12 participants are charged:
        // 12 × 5 = 60.
        QTest::newRow("keine Zahlenden: alle zahlen") << leer << leer << true << 0 << true << 60.0;
        // With the multiplier off, the unit price is the whole price, whatever the number of
        // people.
        QTest::newRow("Pauschale") << leer << leer << false << 10 << true << 5.0;
        // The minimum holds for flat prices too: 5 is raised to 40.
        QTest::newRow("Pauschale unter Mindestpreis") << QVariant(40.0) << leer << false << 10 << true << 40.0;
    }

    void price()
    {
        QFETCH(QVariant, mindestpreis);
        QFETCH(QVariant, bisPersonen);
        QFETCH(bool, mal);
        QFETCH(int, zahlende);
        QFETCH(bool, mitMindestpreis);
        QFETCH(double, preis);
        preisthema(mindestpreis, bisPersonen, mal);
        QCOMPARE(Fuehrungspreisermitteln(1, 12, zahlende, 5.0, mitMindestpreis), preis);
        // the same rule in cents, from the topic's values, moves no cursor
        Preisregel regel;
        // A rule that is not marked as known costs 0, as unknownTopicCostsNothing() expects of a
        // default one.
        regel.bekannt = true;
        regel.preismitteilnehmerzahlmul = mal;
        // An empty value leaves the member at its default, the counterpart of the NULL that
        // preisthema() stored in the column.
        if (!mindestpreis.isNull())
            regel.mindestpreis = Betragaus(mindestpreis.toDouble());
        if (!bisPersonen.isNull())
            regel.preisminbispersonen = bisPersonen.toInt();
        QCOMPARE(Fuehrungspreisbetrag(regel, 12, zahlende, 500, mitMindestpreis), Betragaus(preis));
        // The total takes no flag for the minimum price, so it is compared with the price
        // including it even when the data row switches it off. For 60.00 with the extras 250 and
        // 1000 that gives 6000 + 1250 = 7250 cents.
        QCOMPARE(Gesamtpreisbetrag(regel, 12, zahlende, 500, {250, 1000}),
                 Betragaus(Fuehrungspreisermitteln(1, 12, zahlende, 5.0, true)) + 1250);
    }

    void unknownTopicCostsNothing()
    {
        QCOMPARE(Fuehrungspreisermitteln(99, 12, 10, 5.0, true), 0.0);
        QCOMPARE(Fuehrungspreisbetrag(Preisregel{}, 12, 10, 500, true), Betrag(0));
    }

    void totalOfABooking_data()
    {
        QTest::addColumn<QString>("einrichtung");
        QTest::addColumn<double>("gesamt");
        // The tour itself 12 × 5 = 60; the others 4 × 5 and 2 × 5, without their minimum price of 25.
        QTest::newRow("Tessenau") << "Tessenau" << 90.0;
        QTest::newRow("andere Einrichtung") << "Korvenhaus" << 60.0;
    }

    void totalOfABooking()
    {
        QFETCH(QString, einrichtung);
        QFETCH(double, gesamt);
        preisthema(QVariant(25.0), QVariant(), true);
        // Only the four tours below may exist, since the total is summed over the tours sharing a
        // booking number.
        m_db->leeren({"fuehrungen"});
        // Tours 11 to 13 share one booking. Tour 14 belongs to another and would add 150 if the
        // booking number were not respected. With the minimum of 25 applied to tours 12 and 13 the
        // total would be 110 instead of 90.
        sql("insert into fuehrungen (zaehler, von, buchungsnr, themennr, teilnehmerzahl, zuzahlendeteilnehmer, preis) "
            "values (11, ?, '00042/2026', 1, 12, 0, 5), (12, ?, '00042/2026', 1, 4, 0, 5), "
            "(13, ?, '00042/2026', 1, 2, 0, 5), (14, ?, '00043/2026', 1, 30, 0, 5)",
            {QDateTime(QDate(2026, 3, 1), QTime(9, 0)), QDateTime(QDate(2026, 3, 2), QTime(9, 0)),
             QDateTime(QDate(2026, 3, 3), QTime(9, 0)), QDateTime(QDate(2026, 3, 4), QTime(9, 0))});
        datenbank->Fuehrungen2->refresh();
        // The institution decides whether the other tours of the booking are added, so it must be
        // written before the total is computed.
        IniDatei(Konfigurationsdatei()).writeString("global", "Einrichtung", einrichtung);
        QCOMPARE(Gesamtpreisermitteln(11, 1, 12, 5.0, 0, "00042/2026"), gesamt);
        // The search for the booking's tours must not leave the shared dataset restricted, or
        // later users would see only part of the tours.
        QVERIFY(!datenbank->Fuehrungen2->hasRange());
        // With no booking number there are no other tours to add, so both institutions give the 60
        // of the tour itself.
        QCOMPARE(Gesamtpreisermitteln(11, 1, 12, 5.0, 0, ""), 60.0);
    }

    void derivedColumns()
    {
        preisthema(QVariant(60.0), QVariant(15), true);
        m_db->leeren({"fuehrungen", "guidefuehrungen"});
        // Tour 21 has 10 payers at 5, which makes 50; the minimum of 60 applies up to 15 persons
        // and gives the expected total of 60.
        sql("insert into fuehrungen (zaehler, von, guidenr, themennr, teilnehmerzahl, zuzahlendeteilnehmer, preis, "
            "bemerkungen, bemerkungen2) values (21, ?, 3, 1, 12, 10, 5, '<br>Treffpunkt<br>Kasse', 'intern')",
            {QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
        // Tour 22 has no main guide and no number of payers, so all 20 participants count: 20 × 5
        // = 100, beyond the reach of the minimum price.
        sql("insert into fuehrungen (zaehler, von, themennr, teilnehmerzahl, preis, bemerkungen2) "
            "values (22, ?, 1, 20, 5, 'a<br>b')",
            {QDateTime(QDate(2026, 3, 1), QTime(11, 0))});
        sql("insert into guidefuehrungen (fuehrung, guide) values (21, 1), (22, 2), (22, 1), (22, 99)");

        aufTour(21);
        QVERIFY(Fuehrungsspaltenaktualisieren());
        QCOMPARE(wert("select gebuchteguidesspalte from fuehrungen where zaehler = 21").toString(),
                 QString("noch niemand, Kurz, E."));
        // The leading line break is dropped, while the one between the words becomes a carriage
        // return.
        QCOMPARE(wert("select bemerkungen from fuehrungen where zaehler = 21").toString(), QString("Treffpunkt\rKasse"));
        QCOMPARE(wert("select bemerkungen2 from fuehrungen where zaehler = 21").toString(), QString("intern"));
        QCOMPARE(wert("select gesamtpreisspalte from fuehrungen where zaehler = 21").toDouble(), 60.0);
        QVERIFY(!datenbank->Guidefuehrungen->hasRange());
        QVERIFY(!Fuehrungsspaltenaktualisieren());   // nothing changed any more

        // Without main guide the list starts with the first further guide; an unknown one is left out.
        aufTour(22);
        QVERIFY(Fuehrungsspaltenaktualisieren());
        QCOMPARE(wert("select gebuchteguidesspalte from fuehrungen where zaehler = 22").toString(),
                 QString("Lang, M., Kurz, E."));
        QCOMPARE(wert("select bemerkungen2 from fuehrungen where zaehler = 22").toString(), QString("a\rb"));
        QCOMPARE(wert("select gesamtpreisspalte from fuehrungen where zaehler = 22").toDouble(), 100.0);

        // A guide removed from the tour changes the column and is reported.
        sql("delete from guidefuehrungen where fuehrung = 22 and guide = 1");
        // The row was deleted by SQL, so the dataset must be reread before the guide column is
        // rebuilt from it.
        datenbank->Guidefuehrungen->refresh();
        QVERIFY(Fuehrungsspaltenaktualisieren());
        QCOMPARE(wert("select gebuchteguidesspalte from fuehrungen where zaehler = 22").toString(), QString("Lang, M."));
    }

    void guideNames_data()
    {
        QTest::addColumn<int>("guide");
        QTest::addColumn<bool>("kurz");
        QTest::addColumn<QString>("name");
        QTest::newRow("lang") << 1 << false << "Kurz, Eva";
        // The short form puts the first name's initial before the surname's, the reverse of the
        // order in the long form.
        QTest::newRow("kurz") << 1 << true << "E.K.";
        QTest::newRow("Platzhalter kurz") << 3 << true << "n.n.";
        QTest::newRow("Platzhalter lang") << 3 << false << "noch niemand";
        QTest::newRow("unbekannt") << 99 << false << "";
    }

    void guideNames()
    {
        QFETCH(int, guide);
        QFETCH(bool, kurz);
        QFETCH(QString, name);
        QCOMPARE(Guidenamelesen(guide, kurz), name);
    }

    void guidesOfATour()
    {
        m_db->leeren({"fuehrungen", "guidefuehrungen"});
        sql("insert into fuehrungen (zaehler, von, guidenr) values (31, ?, 2), (32, ?, NULL)",
            {QDateTime(QDate(2026, 3, 1), QTime(9, 0)), QDateTime(QDate(2026, 3, 2), QTime(9, 0))});
        // Tour 32 has only the placeholder as further guide and no main guide, so its list must be
        // "n.n." without a leading separator.
        sql("insert into guidefuehrungen (fuehrung, guide) values (31, 1), (32, 3)");
        aufTour(31);
        QCOMPARE(Fuehrungsguidenamen(datenbank->Fuehrungen, true), QString("M.L., E.K."));
        QCOMPARE(Fuehrungsguidenamen(datenbank->Fuehrungen, false), QString("Lang, Max, Kurz, Eva"));
        aufTour(32);
        QCOMPARE(Fuehrungsguidenamen(datenbank->Fuehrungen, true), QString("n.n."));
        datenbank->Guidefuehrungen->refresh();
        QVERIFY(Guidegebuchtpruefen(1, 31));
        QVERIFY(!Guidegebuchtpruefen(2, 31));   // the main guide is not a further guide
    }

    void interest_data()
    {
        QTest::addColumn<bool>("vorhanden");
        QTest::addColumn<bool>("entfernen");
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("löschen") << true << true << 0 << "Ihr Interesse an der gewählten Führung wurde gelöscht.";
        QTest::newRow("schon da") << true << false << 1
                                  << "Sie haben bereits Ihr Interesse für die gewählte Führung gezeigt.";
        QTest::newRow("nichts zu löschen") << false << true << 0
                                           << "Sie hatten noch kein Interesse an der gewählten Führung gezeigt.";
        QTest::newRow("abspeichern") << false << false << 1
                                     << "Ihr Interesse an der gewählten Führung wurde abgespeichert.";
    }

    void interest()
    {
        QFETCH(bool, vorhanden);
        QFETCH(bool, entfernen);
        QFETCH(int, zeilen);
        QFETCH(QString, meldung);
        m_db->leeren({"interesseanfuehrung"});
        // The same guide's interest in tour 40 is a control row: adding or removing interest in
        // tour 41 must leave it untouched.
        sql("insert into interesseanfuehrung (fuehrung, guide) values (40, 2)");
        if (vorhanden)
            sql("insert into interesseanfuehrung (fuehrung, guide) values (41, 2)");
        datenbank->InteresseanFuehrung->refresh();
        Interesseumschalten(41, 2, entfernen);
        QCOMPARE(m_antworten->texte(), QStringList{meldung});
        // One row is expected in the "schon da" case as well, so repeated interest must not create
        // a duplicate.
        QCOMPARE(wert("select count(*) from interesseanfuehrung where fuehrung = 41 and guide = 2").toInt(), zeilen);
        QCOMPARE(wert("select count(*) from interesseanfuehrung where fuehrung = 40").toInt(), 1);
        // Clears the message of the first call, so that the check below sees only what the call
        // for tour 0 produces. Number 0 means no tour and must be ignored silently.
        m_antworten->leeren();
        Interesseumschalten(0, 2, false);
        QVERIFY(m_antworten->texte().isEmpty());
    }

    void topicFiles()
    {
        QTemporaryDir ordner;
        const auto datei = [&](const QString &name) {
            const QString pfad = ordner.filePath(name);
            // This one path is listed in the table but never created, which shows that entries
            // without a file on disk are left out.
            if (name != u"fehlt.pdf") {
                QFile f(pfad);
                f.open(QIODevice::WriteOnly);
            }
            return pfad;
        };
        sql("insert into themen (zaehler, thema) values (6, 'Stadtführung')");
        datenbank->Themen->refresh();
        m_db->leeren({"externedateien"});
        // Upper and lower case differ on purpose between the entries and the queries, because
        // topic and category are matched regardless of case.
        const QList<QStringList> zeilen{{"alle.pdf", "", ""},         {"stadt-brief.pdf", "stadtführung", "brief"},
                                        {"stadt-plan.pdf", "Stadtführung", "Plan"}, {"brief.pdf", "", "Brief"},
                                        {"museum.pdf", "Museum", ""}, {"fehlt.pdf", "", ""}};
        for (const QStringList &z : zeilen)
            sql("insert into externedateien (dateiname, thema, kategorie) values (?, ?, ?)", {datei(z[0]), z[1], z[2]});
        const auto namen = [](const QStringList &pfade) {
            QStringList n;
            for (const QString &p : pfade)
                n << QFileInfo(p).fileName();
            return n;
        };
        // The plan has the right topic but another category and is left out; an entry with an
        // empty topic or category fits any value there.
        QCOMPARE(namen(Themendateienlisten(6, "Brief")), QStringList({"alle.pdf", "stadt-brief.pdf", "brief.pdf"}));
        // Without a category both files of the topic are listed, but brief.pdf is not: it names a
        // category and no topic, so nothing ties it to this query.
        QCOMPARE(namen(Themendateienlisten(6, "")), QStringList({"alle.pdf", "stadt-brief.pdf", "stadt-plan.pdf"}));
        // Topic 0 is the mirror case: the category alone selects, and museum.pdf, which has only a
        // topic, stays out.
        QCOMPARE(namen(Themendateienlisten(0, "brief")), QStringList({"alle.pdf", "stadt-brief.pdf", "brief.pdf"}));
        sql("delete from themen where zaehler = 6");
    }

    void lookups()
    {
        QCOMPARE(Treffpunktlesen(4), QString("Haupteingang"));
        // An unknown number yields an empty text rather than an error; the other lookups here
        // behave the same way.
        QCOMPARE(Treffpunktlesen(5), QString());
        QCOMPARE(Altersstrukturnamelesen(2), QString("Grundschule"));
        QCOMPARE(Altersstrukturnamelesen(3), QString());
        QCOMPARE(Rechnungsvorlagelesen(5, false), QString("rechnung.doc"));
        QCOMPARE(Rechnungsvorlagelesen(5, true), QString("ausfall.doc"));
        QCOMPARE(Rechnungsvorlagelesen(6, true), QString());
        // The topic list keeps its row.
        preisthema(QVariant(), QVariant());
        // Puts the cursor on topic 1 so that the checks below notice if reading the length of
        // topic 2, or of the missing topic 99, moves it.
        QVERIFY(datenbank->Themen->locate("zaehler", 1));
        QCOMPARE(Themenlaengelesen(2), 2.25);
        QCOMPARE(datenbank->Themen->fieldByName("zaehler").asInteger(), 1);
        QCOMPARE(Themenlaengelesen(99), 0.0);
        QCOMPARE(datenbank->Themen->fieldByName("zaehler").asInteger(), 1);
    }
};

QTEST_MAIN(TestFuehrungstools)
#include "tst_fuehrungstools.moc"
