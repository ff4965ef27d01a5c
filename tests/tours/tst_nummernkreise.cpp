// Counters across workstations: two program folders with their own
// "config.ini" on one database take booking numbers in turn. On MariaDB they
// share the counter row, made once from the first folder's value; on SQLite
// each file counts under its lock as before. The settings write the counter
// where it lives, and a number given back returns only right after taking.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Nummernkreise.h"
#include "data/Tools.h"
#include "tours/Buchungsnummern.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

class TestNummernkreise : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;
    QTemporaryDir m_erster, m_zweiter;

    bool mysql() const { return m_db->engine() == Engine::MySQL; }

    // One workstation's folder with its own counter.
    void ordnerEinrichten(const QTemporaryDir &ordner, int zaehler)
    {
        IniDatei ini(ordner.path() + "/config.ini");
        ini.writeBool("Buchungsnr", "automatisch", true);
        ini.writeInteger("Buchungsnr", "Buchungsnr", zaehler);
        ini.writeInteger("Buchungsnr", "Trenner", 3);
        ini.writeInteger("Buchungsnr", "Jahr", 2);
    }
    int zaehlerImOrdner(const QTemporaryDir &ordner) const
    {
        return IniDatei(ordner.path() + "/config.ini").readInteger("Buchungsnr", "Buchungsnr", -1);
    }
    QStringList zeilen()
    {
        QStringList ergebnis;
        QSqlQuery q = m_db->verbindung().ausfuehren("select name, wert from nummernkreise order by name");
        while (q.next())
            ergebnis << q.value(0).toString() + "=" + q.value(1).toString();
        return ergebnis;
    }
    QString nehmen(const QTemporaryDir &ordner)
    {
        setzeProgrammpfad(ordner.path());
        Buchungsnummerladen();
        return Buchungsnummerholen(true);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_modul = m_db->anmelden();
        QVERIFY(datenbank && datenbank->Connection.verbunden());
    }

    void cleanupTestCase()
    {
        m_modul.reset();
        setzeProgrammpfad({});
    }

    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        setzeUhr(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
        m_db->leeren({"nummernkreise"});
        ordnerEinrichten(m_erster, 7);
        ordnerEinrichten(m_zweiter, 100);
    }

    void cleanup()
    {
        Buchungsnummerzurueckgeben();   // forget a number taken by the test
        m_antworten.reset();
        setzeUhr({});
        Globalkonfig.buchungsnrautomatisch = false;
    }

    void countersLiveInTheDatabaseOnlyOnTheServer()
    {
        QCOMPARE(Nummernkreiseindatenbank(), mysql());
    }

    // Thirty numbers taken in turn by the two folders.
    void twoFoldersTakeInTurn()
    {
        QSet<QString> nummern;
        QStringList erste, zweite;
        for (int i = 0; i < 15; ++i) {
            erste << nehmen(m_erster);
            zweite << nehmen(m_zweiter);
        }
        for (const QString &n : erste + zweite) {
            QVERIFY(!n.isEmpty());
            nummern.insert(n);
        }
        QVERIFY(m_antworten->meldungen.isEmpty());
        QCOMPARE(erste.first(), QString("00007"));
        if (mysql()) {
            // One counter, made once from the first folder; the files stay as they were.
            QCOMPARE(nummern.size(), 30);
            QCOMPARE(zweite.first(), QString("00008"));
            QCOMPARE(zweite.last(), QString("00036"));
            QCOMPARE(zeilen(), QStringList{"Buchungsnr=37"});
            QCOMPARE(zaehlerImOrdner(m_erster), 7);
            QCOMPARE(zaehlerImOrdner(m_zweiter), 100);
        } else {
            // One workstation per file: each counts on its own, the database holds nothing.
            QCOMPARE(zweite.first(), QString("00100"));
            QCOMPARE(zaehlerImOrdner(m_erster), 22);
            QCOMPARE(zaehlerImOrdner(m_zweiter), 115);
            QCOMPARE(zeilen(), QStringList());
        }
    }

    // The settings window shows the counter where it lives and sets it there.
    void settingsReadAndWriteTheCounterWhereItLives()
    {
        QCOMPARE(nehmen(m_erster), QString("00007"));
        setzeProgrammpfad(m_zweiter.path());
        Buchungsnummerladen();
        QCOMPARE(Globalkonfig.buchungsnr, mysql() ? 8 : 100);
        QCOMPARE(Buchungsnummerholen(false), mysql() ? QString("00008") : QString("00100"));

        Globalkonfig.buchungsnr = 500;
        Globalkonfig.buchungsnrtrenner = 2;
        QVERIFY(Buchungsnummerspeichern());
        QCOMPARE(IniDatei(Konfigurationsdatei()).readInteger("Buchungsnr", "Trenner", -1), 2);
        QCOMPARE(zaehlerImOrdner(m_zweiter), mysql() ? 100 : 500);
        if (mysql())
            QCOMPARE(zeilen(), QStringList{"Buchungsnr=500"});
        QCOMPARE(nehmen(m_zweiter), QString("00500-"));
        // Saving again does not set back what the taking advanced.
        QVERIFY(Buchungsnummerspeichern());
        QCOMPARE(nehmen(m_zweiter), QString("00501-"));
    }

    // A number goes back only while nobody took one since: on the server the
    // other folder's taking counts, on SQLite each file is its own.
    void givingBackOnlyRightAfterTaking()
    {
        QCOMPARE(nehmen(m_erster), QString("00007"));
        Buchungsnummerzurueckgeben();
        QCOMPARE(nehmen(m_erster), QString("00007"));
        const QString andere = nehmen(m_zweiter);
        setzeProgrammpfad(m_erster.path());
        Nummerzurueckgeben(Buchungsnummernkreis(), 7);
        QCOMPARE(nehmen(m_erster), mysql() ? QString("00009") : QString("00007"));
        QCOMPARE(andere, mysql() ? QString("00008") : QString("00100"));
    }

    // Any counter is taken the same way, each from its own key.
    void everyCounterOnItsOwn()
    {
        setzeProgrammpfad(m_erster.path());
        const Nummernkreis export_{Konfigurationsdatei(), "Rechnungslauf", "Exportnummer"};
        QCOMPARE(Nummerziehen(export_, 1).nummer, 1);
        QCOMPARE(Nummerziehen(export_, 1).nummer, 2);
        QCOMPARE(Nummernkreislesen(export_, 1), 3);
        QCOMPARE(nehmen(m_erster), QString("00007"));
        if (mysql())
            QCOMPARE(zeilen(), QStringList({"Buchungsnr=8", "Exportnummer=3"}));
    }
};

QTEST_MAIN(TestNummernkreise)
#include "tst_nummernkreise.moc"
