// Two workstations at once, on both engines: the program's connection and the
// test's own, which plays the other workstation. A save into a room, guide,
// topic or address that the other one deleted meanwhile is refused in German
// and writes nothing; a change over many addresses never overwrites what the
// other one saved after the change read it, and says which addresses it left.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "addresses/Adressdaten.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "data/Transaktion.h"
#include "data/Verweise.h"
#include "resources/Raumbelegungsbearbeitung.h"
#include "resources/Raumplanung.h"

#include <QtTest>

class TestZweiarbeitsplaetze : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    // The other workstation.
    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    QString fehlermeldungen() const
    {
        QStringList texte;
        for (const auto &m : std::as_const(m_antworten->meldungen))
            if (m.art == Meldungen::Art::Fehler)
                texte << m.text;
        return texte.join('\n');
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_modul = m_db->anmelden();
        setzeUhr(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
    }
    void cleanupTestCase()
    {
        m_modul.reset();
        setzeUhr({});
    }
    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        m_db->leeren({"raeume", "raumbelegungen", "gruppen", "guides", "themen", "nutzerhistorie"});
        sql("insert into raeume (zaehler, bezeichnung) values (1, 'Saal'), (2, 'Keller')");
        sql("insert into gruppen (zaehler, name, vorname, ort) values (5, 'Muster', 'Eva', 'Altort'), "
            "(6, 'Kunz', 'Karl', 'Altort')");
        sql("insert into guides (zaehler, name) values (1, 'Kurz')");
        sql("insert into themen (zaehler, thema) values (1, 'Stadtführung')");
        sql("insert into raumbelegungen (zaehler, raumnr, von, bis, gruppennr, bemerkungen) values (3, 1, ?, ?, 5, 'alt')",
            {QDateTime(QDate(2026, 5, 10), QTime(10, 0)), QDateTime(QDate(2026, 5, 10), QTime(12, 0))});
        for (Tabelle *t : {datenbank->Raumbelegungen, datenbank->Gruppen})
            if (t->active())
                t->refresh();
    }
    void cleanup() { m_antworten.reset(); }

    // The window's save of a booking whose room the other workstation deleted.
    void bookingSaveIntoDeletedRoom()
    {
        QVERIFY(datenbank->Raumbelegungen->geoeffnet()->aufSchluessel(3));
        sql("delete from raeume where zaehler = 1");
        Raumbelegungseingabe e;
        e.werte.insert("bemerkungen", "neu");
        e.beginndatum = e.endedatum = QDate(2026, 5, 10);
        e.beginnzeit = "10:00";
        e.endezeit = "12:00";
        e.raumname = "Saal";
        QVERIFY(Raumbelegungspeichern(3, e) == Raumbelegungsspeicherung::Fehler);
        QCOMPARE(fehlermeldungen(),
                 QString("Die Raumbelegung konnte nicht gespeichert werden.\nDer Raum „Saal“ wurde inzwischen gelöscht."));
        QCOMPARE(wert("select bemerkungen from raumbelegungen where zaehler = 3").toString(), QString("alt"));
        QVERIFY(!datenbank->Connection.inTransaktion());

        // With the room back the same save goes through.
        sql("insert into raeume (zaehler, bezeichnung) values (1, 'Saal')");
        QVERIFY(Raumbelegungspeichern(3, e) == Raumbelegungsspeicherung::Gespeichert);
        QCOMPARE(wert("select bemerkungen from raumbelegungen where zaehler = 3").toString(), QString("neu"));
    }

    // The planning board: a new booking in, and a booking moved to, a deleted room.
    void planningIntoDeletedRoom()
    {
        sql("delete from raeume where zaehler = 2");
        Raumplanungsvorgaben vorgaben;
        QCOMPARE(Raumbelegunganlegen(QDate(2026, 5, 11), 40, 44, 2, vorgaben), 0);
        QCOMPARE(wert("select count(*) from raumbelegungen").toInt(), 1);
        QVERIFY(!Raumbelegungverschieben(3, 0, 2));
        QCOMPARE(wert("select raumnr from raumbelegungen where zaehler = 3").toInt(), 1);
        QCOMPARE(m_antworten->texte().size(), 2);
        for (const QString &t : m_antworten->texte())
            QVERIFY2(t.endsWith("Der Raum (Nr. 2) wurde inzwischen gelöscht."), qPrintable(t));
    }

    // The one check every save uses, for each kind of reference.
    void sharedReferenceCheck_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<int>("zaehler");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Raum") << int(Verweisart::Raum) << "raeume" << 2 << "Der Raum „X“ wurde inzwischen gelöscht.";
        QTest::newRow("Guide") << int(Verweisart::Guide) << "guides" << 1 << "Der Guide „X“ wurde inzwischen gelöscht.";
        QTest::newRow("Thema") << int(Verweisart::Thema) << "themen" << 1 << "Das Thema „X“ wurde inzwischen gelöscht.";
        QTest::newRow("Adresse") << int(Verweisart::Adresse) << "gruppen" << 6
                                 << "Die Adresse „X“ wurde inzwischen gelöscht.";
    }
    void sharedReferenceCheck()
    {
        QFETCH(int, art);
        QFETCH(QString, tabelle);
        QFETCH(int, zaehler);
        QFETCH(QString, meldung);
        Verbindung &v = datenbank->Connection;
        const Verweis verweis{Verweisart(art), zaehler, "X"};
        {
            // Present: no refusal; no reference (empty, NULL, 0): nothing to check.
            Transaktion t(v);
            Verweisepruefen(v, {verweis, {Verweisart(art), QVariant(), {}}, {Verweisart(art), 0, {}}});
            t.abschliessen();
        }
        sql(QString("delete from %1 where zaehler = ?").arg(tabelle), {zaehler});
        Transaktion t(v);
        try {
            Verweisepruefen(v, {verweis});
            QFAIL("the deleted row was not noticed");
        } catch (const Verweisfehlt &f) {
            QCOMPARE(f.text(), meldung);
        }
    }

    // Search and replace reads a block, the other workstation saves one of its
    // addresses, then the replace writes: the saved value stays, the address is
    // named, and no history row claims the old value.
    void replaceLeavesWhatAnotherSaved()
    {
        Verbindung &v = datenbank->Connection;
        QList<int> inzwischen;
        int anzahl = 0;
        {
            Transaktion t(v);
            // The change has read the addresses (MariaDB keeps that view for the whole transaction).
            QCOMPARE(v.einzelwert("select ort from gruppen where zaehler = 5").toString(), QString("Altort"));
            if (m_db->engine() == Engine::MySQL) {
                sql("update gruppen set ort = 'Neustadt' where zaehler = 5");
                anzahl = Ersetzenkern({5, 6}, Ersetzung{{}, Filteroperator::IstGleich, {}, true, "ort", "Altstadt"}, {},
                                      &inzwischen);
            } else {
                // SQLite lets no other workstation write during the change: the
                // update's check meets a value that differs from the one read.
                QVERIFY(Adresseaendern(5, {{"ort", "Anderswo", "Altstadt"}}) == Adressaenderung::Inzwischengeaendert);
                inzwischen << 5;
                anzahl = Ersetzenkern({6}, Ersetzung{{}, Filteroperator::IstGleich, {}, true, "ort", "Altstadt"}, {});
            }
            t.abschliessen();
        }
        QCOMPARE(inzwischen, QList<int>{5});
        QCOMPARE(anzahl, 1);
        QCOMPARE(wert("select ort from gruppen where zaehler = 5").toString(),
                 QString(m_db->engine() == Engine::MySQL ? "Neustadt" : "Altort"));
        QCOMPARE(wert("select ort from gruppen where zaehler = 6").toString(), QString("Altstadt"));
        QCOMPARE(wert("select count(*) from nutzerhistorie where datensatzzaehler = 5").toInt(), 0);
        QCOMPARE(wert("select count(*) from nutzerhistorie where datensatzzaehler = 6 and feldname = 'ort'").toInt(), 1);
    }
};

QTEST_MAIN(TestZweiarbeitsplaetze)
#include "tst_zweiarbeitsplaetze.moc"
