// The data module: its table openings with the start-up progress, the seeding
// of the federal states, the data-protection pass and the logout at the end.

#include "TestDatenbank.h"
#include "SkriptAntwortgeber.h"
#include "app/Programmstart.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

#include <QtTest>

namespace {
struct Protokoll : Startanzeige
{
    int schritte = 0;
    QStringList texte;
    void schritt() override { ++schritte; }
    void status(const QString &text) override { texte << text; }
};
} // namespace

// Each test sets globals or rows first and then constructs a TDatenbank, because the effects under
// test happen in its constructor and destructor. Modules therefore live in small blocks, and the
// database is read back once the block has closed.
class TestDatenbankmodul : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;

    // Starts from a default TKonfig, so a provider or data-protection flag changed by one test
    // does not reach the next.
    void verbindungEinstellen()
    {
        Globalkonfig = TKonfig();
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
    }

    // Inserts a tour at 10:00 on the given day. The remark identifies the row later, so it must be
    // unique and not empty; the other columns hold fixed values that the data-protection test
    // looks for.
    void tour(const QDate &tag, const QString &bemerkung)
    {
        m_db->sql("insert into fuehrungen (von, bemerkungen, ansprechpartner, buchungsnr, preis, zahlungsart, "
                  "fuehrungenaltersstruktur) values (?, ?, 'Frau Kurz', '00001/2026', 40.5, 'bar', 3)",
                  {QDateTime(tag, QTime(10, 0)), bemerkung});
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
    }

    void init()
    {
        // QtTest calls init() before every test function and again before every data row, so each
        // row of dataProtection() starts with empty tables and default settings.
        verbindungEinstellen();
        m_db->leeren({"fuehrungen", "bundeslaender", "nutzer"});
    }

    void opensTablesWithProgressAndSeedsStates()
    {
        Protokoll protokoll;
        Startfenster = &protokoll;
        {
            TDatenbank modul;
            QCOMPARE(protokoll.schritte, 50);
            QCOMPARE(protokoll.texte.first(), QString("öffne Tabelle laender"));
            QCOMPARE(protokoll.texte.last(), QString("öffne Tabelle bundeslaender"));
            // The program's start runs the subsystems' steps after the module opened.
            Datenmodulstartschritte();
            // The 50 steps of the constructor plus three from Datenmodulstartschritte().
            QCOMPARE(protokoll.schritte, 53);
            QVERIFY(modul.Fuehrungen->active() && modul.Fuehrungen2->active() && modul.Nutzer->active());
            QVERIFY(!modul.Technik->active());   // opened by its windows on demand
            QCOMPARE(datenbank, &modul);
        }
        Startfenster = nullptr;
        // The module's destructor has run by now and must have cleared the global pointer.
        QCOMPARE(datenbank, nullptr);
        QStringList laender;
        QSqlQuery q = m_db->verbindung().ausfuehren("select bundesland from bundeslaender order by zaehler");
        while (q.next())
            laender << q.value(0).toString();
        QCOMPARE(laender.size(), 16);
        QCOMPARE(laender.first(), QString("Baden-Württemberg"));
        QCOMPARE(laender.at(15), QString("Thüringen"));
        // A table holding any row is left alone.
        m_db->leeren({"bundeslaender"});
        // With one foreign row present, seeding must add nothing: the count stays 1 instead of
        // rising to 17.
        m_db->sql("insert into bundeslaender (bundesland) values ('Wien')");
        {
            TDatenbank modul;
            Datenmodulstartschritte();
        }
        QCOMPARE(m_db->verbindung().einzelwert("select count(*) from bundeslaender").toInt(), 1);
    }

    void withoutLoginNoTableOpens()
    {
        // Undoes the login set by init(); it must happen before the constructor, which decides
        // whether to open the tables.
        Benutzerangemeldet = false;
        TDatenbank modul;
        for (Datenmenge *menge : modul.alleDatenmengen())
            QVERIFY(!menge->active());
    }

    void failedConnectionEndsTheLogin()
    {
        Globalkonfig.SQLProvider = "SQLite";
        Globalkonfig.SQLDatabase = "gibt-es-nicht.sqlite";
        TDatenbank modul;
        // init() had set this to true, so false here shows that the constructor withdrew the login
        // after the connection failed.
        QVERIFY(!Benutzerangemeldet);
        QVERIFY(!modul.Fuehrungen->active());
    }

    void marksUserLoggedOutAtTheEnd()
    {
        m_db->sql("insert into nutzer (benutzername, angemeldet) values ('meier', 1)");
        m_db->sql("insert into nutzer (benutzername, angemeldet) values ('kurz', 1)");
        // The number is assigned by the database, so it is read back. Only the user whose number
        // is in Benutzernr may be logged out; kurz must keep his 1.
        Globalkonfig.Benutzernr = m_db->verbindung().einzelwert("select zaehler from nutzer where benutzername = 'meier'").toInt();
        { TDatenbank modul; }
        QCOMPARE(m_db->verbindung().einzelwert("select angemeldet from nutzer where benutzername = 'meier'").toInt(), 0);
        QCOMPARE(m_db->verbindung().einzelwert("select angemeldet from nutzer where benutzername = 'kurz'").toInt(), 1);
    }

    void dataProtection_data()
    {
        QTest::addColumn<bool>("aktiv");
        QTest::addColumn<int>("tage");
        QTest::addColumn<bool>("nurName");
        QTest::addColumn<QStringList>("geleert");   // remarks of the tours whose columns are blanked
        // With 14 days, the tours 20, 179 and 180 days old are blanked. Those 3 days old, 181 days
        // old or still to come stay, so 180 is the last day included.
        QTest::newRow("14 Tage") << true << 14 << false << QStringList{"vor 20 Tagen", "vor 179 Tagen", "vor 180 Tagen"};
        QTest::newRow("aus") << false << 14 << false << QStringList{};
        QTest::newRow("0 Tage") << true << 0 << false << QStringList{};
        QTest::newRow("mehr als 180 Tage") << true << 181 << false << QStringList{};
        QTest::newRow("nur Name") << true << 14 << true << QStringList{};
    }

    void dataProtection()
    {
        QFETCH(bool, aktiv);
        QFETCH(int, tage);
        QFETCH(bool, nurName);
        QFETCH(QStringList, geleert);
        const QDate heute = Heute();
        const QList<QPair<int, QString>> touren{{3, "vor 3 Tagen"}, {20, "vor 20 Tagen"},
                                                {179, "vor 179 Tagen"}, {180, "vor 180 Tagen"},
                                                {181, "vor 181 Tagen"}, {-5, "in 5 Tagen"}};
        // A negative age gives a future date: -5 becomes heute.addDays(5).
        for (const auto &t : touren)
            tour(heute.addDays(-t.first), t.second);
        Globalkonfig.Datenschutzaktiv = aktiv;
        Globalkonfig.DatenschutzTage = tage;
        Globalkonfig.DatenschutzFeldName = true;
        if (!nurName) {
            Globalkonfig.DatenschutzFeldGruppenprofil = true;
            Globalkonfig.DatenschutzFeldAnsprechpartner = true;
            Globalkonfig.DatenschutzFeldBuchungsnummer = true;
            Globalkonfig.DatenschutzFeldPreis = true;
            Globalkonfig.DatenschutzFeldAltersstruktur = true;
        }
        { TDatenbank modul; }
        QSqlQuery q = m_db->verbindung().ausfuehren(
            "select von, bemerkungen, ansprechpartner, buchungsnr, preis, zahlungsart, fuehrungenaltersstruktur "
            "from fuehrungen order by von");
        int geprueft = 0;
        while (q.next()) {
            const QString bemerkung = q.value(1).toString();
            // Every tour was inserted with a remark, so an empty one marks a row the pass has
            // blanked.
            const bool leer = bemerkung.isEmpty();
            const QString wer = q.value(0).toString();
            if (leer) {
                QCOMPARE(q.value(2).toString(), QString());
                QCOMPARE(q.value(3).toString(), QString());
                // Price and age structure must be NULL, while the text columns above may be NULL
                // or empty, since QString compares both as equal.
                QVERIFY(q.value(4).isNull());
                QVERIFY(q.value(6).isNull());
                QCOMPARE(q.value(5).toString(), QString("bar"));   // payment type flag was off
            } else {
                QVERIFY2(!geleert.contains(bemerkung), qPrintable(bemerkung));
                QCOMPARE(q.value(2).toString(), QString("Frau Kurz"));
            }
            ++geprueft;
        }
        // Guards against a loop that checked nothing, and shows that the pass blanks columns but
        // deletes no tours.
        QCOMPARE(geprueft, touren.size());
        // Completes the check in the loop: a listed tour left intact fails there, and an unlisted
        // one blanked makes this count too high. NULL does not match = '', so blanked remarks must
        // be empty strings.
        QCOMPARE(m_db->verbindung().einzelwert("select count(*) from fuehrungen where bemerkungen = ''").toInt(),
                 geleert.size());
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestDatenbankmodul)
#include "tst_datenbank.moc"
