// Room booking copies, series and the one delete on both engines: what each
// copy mode writes, a series from the dialog's dates, the whole-series
// update, deletes with and without the series (with everything that hangs on
// a booking), the rollback of a failed delete, and the cores' refusal outside
// a transaction.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "data/Transaktion.h"
#include "resources/Raumbelegungstools.h"
#include "tours/Fuehrungsverwaltung.h"

#include <QtTest>

namespace {
// The month is fixed, so a test names only day, hour and minute: zp(5, 11, 30) is 5 May 2026,
// 11:30.
QDateTime zp(int tag, int stunde, int minute = 0)
{
    return QDateTime(QDate(2026, 5, tag), QTime(stunde, minute));
}
} // namespace

// Members are destroyed in reverse order of declaration, so m_modul, which comes from m_db, goes
// before m_db. Keep that order when adding members.
class TestRaumbelegungstools : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;
    // The test clock. It lies before every date in the fixture, so a stamp taken from the clock
    // cannot be mistaken for one copied from a booking.
    const QDateTime m_jetzt{QDate(2026, 4, 1), QTime(8, 5)};

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    // Table and condition become part of the statement text, so pass only literals or numbers
    // built in the test. Without a condition the whole table is counted.
    int anzahl(const QString &tabelle, const QString &bedingung = "1 = 1")
    {
        return wert(QString("select count(*) from %1 where %2").arg(tabelle, bedingung)).toInt();
    }
    // A placeholder cannot stand for a column name, so the column is spliced into the text and
    // only the key is bound.
    QVariant feld(int zaehler, const QString &spalte)
    {
        return wert(QString("select %1 from raumbelegungen where zaehler = ?").arg(spalte), {zaehler});
    }
    // The rows of every table a delete touches, as one text to compare.
    QString stand()
    {
        // Each line starts with its statement, so equal number pairs from two tables stay apart,
        // and the fixed sort order makes two snapshots comparable. Only keys and links are taken,
        // not texts or times. A null link reads as 0.
        QStringList zeilen;
        for (const char *anweisung :
             {"select zaehler, serienzaehler from raumbelegungen order by zaehler",
              "select zaehler, raumbelegungsnr from technik order by zaehler",
              "select zaehler, raumzaehler from raumgeraete order by zaehler",
              "select zaehler, raumbuchung from fuehrungenraeume order by zaehler",
              "select zaehler, raumbelegungszaehler from fuehrungen order by zaehler"}) {
            QSqlQuery q = m_db->verbindung().ausfuehren(anweisung);
            while (q.next())
                zeilen << QString("%1:%2:%3").arg(anweisung).arg(q.value(0).toInt()).arg(q.value(1).toInt());
        }
        return zeilen.join('\n');
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_modul = m_db->anmelden();
        setzeUhr(m_jetzt);
    }
    void cleanupTestCase()
    {
        setzeUhr({});
        m_modul.reset();
    }

    // Booking 1 (room 2, full contents) with technical orders, equipment and
    // two tours; a series 10, 11, 12; booking 20 with empty numbers.
    void init()
    {
        // Runs before each test function and each data row, so questions and messages counted
        // later come from that row alone.
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        Globalkonfig.benutzerraeumeschreiben = true;
        // User 3 differs from user 7, who created booking 1, so a copy shows whether its creator
        // was set anew or taken over.
        Globalkonfig.Benutzernr = 3;
        m_db->leeren({"raumbelegungen", "technik", "raumgeraete", "fuehrungenraeume", "fuehrungen"});
        // Every field that copies() compares has a value here, so a field left out by the copy
        // shows up as a difference.
        sql("insert into raumbelegungen (zaehler, raumnr, von, bis, gruppennr, anreise, caterer, bemerkungen, "
            "zahlungsart, teilnehmerzahl, artderveranstaltung, herkunft, ansprechpartnervorort, preis, thema, "
            "ansprechpartnernr, ansprechpartner, angelegtvonnutzernr, angelegtam) values "
            "(1, 2, ?, ?, 40, 'Schulen', 'Café Kern', 'Bem.', 'bar', 25, 'Vortrag', 1, 'Herr Ost', 12.5, "
            "'Stadtgeschichte', 41, 'Berg, Anna', 7, ?)",
            {zp(4, 10), zp(4, 12), zp(1, 9)});
        // The series carries the number of its first booking, 10. Themes differ and booking 12
        // sits in another room, so an update from one member is visible in the others.
        sql("insert into raumbelegungen (zaehler, raumnr, von, bis, serienzaehler, thema) values "
            "(10, 1, ?, ?, 10, 'A'), (11, 1, ?, ?, 10, 'B'), (12, 3, ?, ?, 10, 'C'), (20, null, ?, ?, null, null)",
            {zp(11, 9), zp(11, 10), zp(18, 9), zp(18, 10), zp(25, 9), zp(25, 10), zp(6, 8), zp(6, 9)});
        sql("insert into technik (raumbelegungsnr, text) values (1, 'Beamer'), (1, 'Ton'), (11, 'Licht'), "
            "(20, 'Stühle')");
        sql("insert into raumgeraete (raumzaehler, geraetzaehler) values (1, 1), (1, 2), (12, 1), (20, 3)");
        // Tour 6 is linked to bookings 1 and 10, and tour 7 to booking 20 although its own row
        // below names 12. The link table and the column in fuehrungen are therefore checked
        // separately.
        sql("insert into fuehrungenraeume (fuehrung, raumbuchung) values (5, 1), (6, 1), (6, 10), (7, 20)");
        sql("insert into fuehrungen (zaehler, von, raumbelegungszaehler) values (5, ?, 1), (6, ?, 1), (7, ?, 12), "
            "(8, ?, 20)",
            {zp(4, 10), zp(4, 10), zp(25, 9), zp(6, 8)});
    }
    // Without this, the assignment in init() would build the next answer object while the old one
    // still exists.
    void cleanup() { m_antworten.reset(); }

    void copies_data()
    {
        // An invalid von stands for a call without times; bis then stays invalid too.
        QTest::addColumn<bool>("serie");
        QTest::addColumn<bool>("aendern");
        QTest::addColumn<QDateTime>("von");
        QTest::newRow("einfach") << false << false << QDateTime();
        QTest::newRow("einfach mit Zeiten") << false << false << zp(20, 14);
        QTest::newRow("Serie") << true << false << zp(20, 14);
        QTest::newRow("Änderung") << false << true << QDateTime();
    }
    void copies()
    {
        QFETCH(bool, serie);
        QFETCH(bool, aendern);
        QFETCH(QDateTime, von);
        // A given start yields a one-hour booking: 20 May 14:00 to 15:00.
        const QDateTime bis = von.isValid() ? von.addSecs(3600) : QDateTime();
        int ergebnis = 0;
        {
            // Raumbelegungkopieren throws without an open transaction, so the test supplies one.
            // The block ends before the checks, which read the rows after the transaction is
            // closed.
            Transaktion t(datenbank->Connection);
            // The last argument is the booking to overwrite: 20 for an update, -1 when a new row
            // is wanted. The result is the number of the booking written.
            ergebnis = Raumbelegungkopieren(1, serie, aendern, von, bis, aendern ? 20 : -1);
            t.abschliessen();
        }
        QVERIFY(ergebnis > 0);
        // Checks both directions: an update returns its target, and a new copy never comes back as
        // 20.
        QCOMPARE(ergebnis == 20, aendern);
        // Compared as text, so one loop serves numbers and strings alike. In the update case
        // booking 20 had no room and must now have room 2.
        for (const char *s : {"gruppennr", "anreise", "caterer", "bemerkungen", "zahlungsart", "teilnehmerzahl",
                              "artderveranstaltung", "herkunft", "ansprechpartnervorort", "raumnr", "thema"})
            QCOMPARE(feld(ergebnis, s).toString(), feld(1, s).toString());
        QCOMPARE(feld(ergebnis, "preis").toDouble(), 12.5);
        // The contact goes only into a series booking that is updated.
        QCOMPARE(feld(ergebnis, "ansprechpartnernr").toInt(), aendern ? 41 : 0);
        QCOMPARE(feld(ergebnis, "ansprechpartner").toString(), aendern ? QString("Berg, Anna") : QString());
        QCOMPARE(ZeitpunktAusWert(feld(ergebnis, "letzteaenderung")), m_jetzt);
        if (aendern) {
            // An update leaves the target's times alone: 6 May 8:00 to 9:00 stays, although the
            // source runs on 4 May from 10:00 to 12:00.
            QCOMPARE(ZeitpunktAusWert(feld(20, "von")), zp(6, 8));
            QCOMPARE(ZeitpunktAusWert(feld(20, "bis")), zp(6, 9));
        } else {
            // Without given times the copy takes those of the source, 10:00 to 12:00 on 4 May.
            QCOMPARE(ZeitpunktAusWert(feld(ergebnis, "von")), von.isValid() ? von : zp(4, 10));
            QCOMPARE(ZeitpunktAusWert(feld(ergebnis, "bis")), von.isValid() ? bis : zp(4, 12));
            // Creator and creation time are set anew: user 3 at the test clock, not user 7 on 1
            // May.
            QCOMPARE(feld(ergebnis, "angelegtvonnutzernr").toInt(), 3);
            QCOMPARE(ZeitpunktAusWert(feld(ergebnis, "angelegtam")), m_jetzt);
        }
        // A series takes the number of its source booking, and the source itself must join it.
        // Outside a series the column is null or 0, and both read as 0.
        QCOMPARE(feld(ergebnis, "serienzaehler").toInt(), serie ? 1 : 0);
        QCOMPARE(feld(1, "serienzaehler").toInt(), serie ? 1 : 0);
        // Never the equipment or the technical orders.
        QCOMPARE(anzahl("technik", QString("raumbelegungsnr = %1").arg(ergebnis)), aendern ? 1 : 0);
        // Booking 20 starts with one order and one piece of equipment, booking 1 with two of each.
        // Had the update copied them, the count would be above 1.
        QCOMPARE(anzahl("raumgeraete", QString("raumzaehler = %1").arg(ergebnis)), aendern ? 1 : 0);
    }

    void copiesOfEmptyNumbersAndMissingRows()
    {
        int kopie = 0;
        {
            Transaktion t(datenbank->Connection);
            kopie = Raumbelegungkopieren(20, false, false);
            // A missing source and, below, a missing target both give -1 without an exception, so
            // the transaction can still be closed and the first copy stays.
            QCOMPARE(Raumbelegungkopieren(99, false, false), -1);
            QCOMPARE(Raumbelegungkopieren(1, false, true, {}, {}, 99), -1);
            t.abschliessen();
        }
        // Empty numbers are written as 0, while the empty theme stays null. The null check has to
        // stand beside the comparison, because toInt() turns null into 0 as well.
        for (const char *s : {"teilnehmerzahl", "raumnr", "preis"}) {
            QVERIFY(!feld(kopie, s).isNull());
            QCOMPARE(feld(kopie, s).toInt(), 0);
        }
        QVERIFY(feld(kopie, "thema").isNull());
        // Five bookings from init() plus the one copy; the two refused calls added no row.
        QCOMPARE(anzahl("raumbelegungen"), 6);
    }

    void coresRefuseOutsideATransaction()
    {
        // The snapshot includes serienzaehler, so it would also show a source booking that was
        // marked as a series before the exception.
        const QString vorher = stand();
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, Raumbelegungkopieren(1, true, false));
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, Raumbelegungentfernen(1, false));
        QCOMPARE(stand(), vorher);
    }

    void seriesFromDialogDates()
    {
        QList<Raumtermin> termine;
        QVERIFY(!Raumserientermine({"04.05.2026"}, "10:7x", "12:00", termine));
        // The time "10:7x" cannot be read, so the user gets a message and the list stays empty.
        QCOMPARE(m_antworten->meldungen.last().text, QString("Bitte geben Sie eine gültige Uhrzeit ein!"));
        QVERIFY(termine.isEmpty());

        // Five dates, the booking's own among them: four copies, the booking joins.
        const QStringList tage{"04.05.2026", "05.05.2026", "06.05.2026", "07.05.2026", "08.05.2026"};
        QVERIFY(Raumserientermine(tage, "10:00", "12:00", termine));
        QCOMPARE(termine.size(), 5);
        // The test opens no transaction here, unlike for the copy core. Only the new bookings are
        // returned, so five dates give four numbers, from 5 May to 8 May.
        const QList<int> kopien = Raumbelegungserieanlegen(1, termine);
        QCOMPARE(kopien.size(), 4);
        QCOMPARE(anzahl("raumbelegungen", "serienzaehler = 1"), 5);
        QCOMPARE(ZeitpunktAusWert(feld(kopien.first(), "von")), zp(5, 10));
        QCOMPARE(ZeitpunktAusWert(feld(kopien.last(), "bis")), zp(8, 12));
    }

    void seriesEndRule_data()
    {
        QTest::addColumn<QDateTime>("von");
        QTest::addColumn<QDateTime>("bis");
        QTest::addColumn<QDateTime>("ergebnis");
        // An end before the start on the same day is replaced by the start plus 90 minutes: 10:00
        // becomes 11:30.
        QTest::newRow("gleicher Tag, Ende davor") << zp(5, 10) << zp(5, 9) << zp(5, 11, 30);
        // The end lies a day early but its time of day is after the start, so only the date is
        // corrected: 12:00 on 5 May.
        QTest::newRow("Ende am Vortag, später") << zp(5, 10) << zp(4, 12) << zp(5, 12);
        // Moved to the start's day, 9:00 would still lie before 14:00, so the 90 minutes apply
        // again and give 15:30.
        QTest::newRow("Ende am Vortag, früher") << zp(5, 14) << zp(4, 9) << zp(5, 15, 30);
        QTest::newRow("in Ordnung") << zp(5, 10) << zp(6, 9) << zp(6, 9);
    }
    void seriesEndRule()
    {
        QFETCH(QDateTime, von);
        QFETCH(QDateTime, bis);
        QFETCH(QDateTime, ergebnis);
        QCOMPARE(Raumbelegungsende(von, bis), ergebnis);
    }

    void wholeSeriesUpdate()
    {
        // Booking 11 becomes the model. Its participant number is emptied to see what the others
        // receive in that case.
        sql("update raumbelegungen set thema = 'neu', teilnehmerzahl = null, ansprechpartnernr = 41, "
            "ansprechpartner = 'Berg, Anna' where zaehler = 11");
        // A "no" returns false and must leave booking 10 with its old theme.
        m_antworten->antworten = {false};
        QVERIFY(!Serienaenderungfragen(11, 10));
        QCOMPARE(feld(10, "thema").toString(), QString("A"));
        m_antworten->antworten = {true};
        QVERIFY(Serienaenderungfragen(11, 10));
        QCOMPARE(m_antworten->fragen.last(),
                 QString("Diese Raumbelegung ist Teil einer Serie.\n"
                         "Soll die komplette Serie entsprechend dieser Raumbelegung geändert werden?"));
        // Booking 12 moves from room 3 to the model's room 1, and 10 and 12 receive a contact they
        // did not have.
        for (int z : {10, 11, 12}) {
            QCOMPARE(feld(z, "thema").toString(), QString("neu"));
            QCOMPARE(feld(z, "raumnr").toInt(), 1);
            QCOMPARE(feld(z, "teilnehmerzahl").toInt(), 0);
            QCOMPARE(feld(z, "ansprechpartnernr").toInt(), 41);
        }
        // Every booking keeps its own times.
        QCOMPARE(ZeitpunktAusWert(feld(12, "von")), zp(25, 9));
    }

    void deletes_data()
    {
        QTest::addColumn<int>("zaehler");
        QTest::addColumn<QList<bool>>("antworten");
        QTest::addColumn<QList<int>>("geloescht");
        // The first answer is for the delete itself, the second for the whole series. Booking 1
        // belongs to no series, so it needs only one.
        QTest::newRow("Nein") << 1 << QList<bool>{false} << QList<int>{};
        QTest::newRow("ohne Serie") << 1 << QList<bool>{true} << QList<int>{1};
        QTest::newRow("Serie, nur diese") << 11 << QList<bool>{true, false} << QList<int>{11};
        QTest::newRow("Serie, ganz") << 11 << QList<bool>{true, true} << QList<int>{10, 11, 12};
    }
    void deletes()
    {
        QFETCH(int, zaehler);
        QFETCH(QList<bool>, antworten);
        QFETCH(QList<int>, geloescht);
        const int vorher = anzahl("raumbelegungen");
        m_antworten->antworten = antworten;
        // The result is true exactly when something is expected to be deleted.
        QCOMPARE(Raumbelegungloeschen(zaehler, "Raumbelegung wirklich löschen ?"), !geloescht.isEmpty());
        // As many questions as scripted answers: none is asked too often and none is left out.
        QCOMPARE(m_antworten->fragen.size(), antworten.size());
        QCOMPARE(anzahl("raumbelegungen"), vorher - geloescht.size());
        for (int z : geloescht) {
            const QString b = QString::number(z);
            QCOMPARE(anzahl("raumbelegungen", "zaehler = " + b), 0);
            QCOMPARE(anzahl("technik", "raumbelegungsnr = " + b), 0);
            QCOMPARE(anzahl("raumgeraete", "raumzaehler = " + b), 0);
            QCOMPARE(anzahl("fuehrungenraeume", "raumbuchung = " + b), 0);
            QCOMPARE(anzahl("fuehrungen", "raumbelegungszaehler = " + b), 0);
        }
        // Nothing else changes.
        QCOMPARE(anzahl("fuehrungen"), 4);
        // Booking 20 has one row in each of the four tables, so the sum stays 4 unless a delete
        // reaches too far. The tours above keep their rows and lose only the reference.
        QCOMPARE(anzahl("technik", "raumbelegungsnr = 20") + anzahl("raumgeraete", "raumzaehler = 20")
                     + anzahl("fuehrungenraeume", "raumbuchung = 20") + anzahl("fuehrungen", "raumbelegungszaehler = 20"),
                 4);
    }

    // A booking already gone: the tours naming it lose their links all the same.
    void deletingAGoneBookingDropsTheLinks()
    {
        // Number 99 has no booking row, so tour 7 now points to nothing, both here and in the link
        // table.
        sql("update fuehrungen set raumbelegungszaehler = 99 where zaehler = 7");
        sql("insert into fuehrungenraeume (fuehrung, raumbuchung) values (7, 99)");
        const int vorher = anzahl("raumbelegungen");
        m_antworten->antworten = {true};
        // The delete counts as done even though no booking row was there to remove.
        QVERIFY(Raumbelegungloeschen(99, "Raumbelegung wirklich löschen?"));
        QCOMPARE(anzahl("fuehrungen", "raumbelegungszaehler = 99"), 0);
        QCOMPARE(anzahl("fuehrungenraeume", "raumbuchung = 99"), 0);
        QCOMPARE(anzahl("raumbelegungen"), vorher);
        // The fixture has four links; the fifth, added above, must be the only one gone.
        QCOMPARE(anzahl("fuehrungenraeume"), 4);
    }

    void deleteWithoutRightAsksNothing()
    {
        // init() sets the right again before the next test.
        Globalkonfig.benutzerraeumeschreiben = false;
        const QString vorher = stand();
        QVERIFY(!Raumbelegungloeschen(1, "Raumbelegung wirklich löschen?"));
        QVERIFY(m_antworten->fragen.isEmpty());
        QCOMPARE(m_antworten->meldungen.last().text, QString("Sie haben keine Schreibrechte."));
        QCOMPARE(stand(), vorher);
    }

    void failedDeleteChangesNothing()
    {
        const QString vorher = stand();
        // The room links cannot be deleted: the orders and equipment deleted before stay.
        sql("alter table fuehrungenraeume rename to fuehrungenraeume_weg");
        m_antworten->antworten = {true, true};
        // The result is kept in a variable and checked only after the table has its name back. A
        // failing check returns from the function at once and would leave the table missing for
        // the tests that follow.
        const bool geloescht = Raumbelegungloeschen(11, "Raumbelegung wirklich löschen ?");
        sql("alter table fuehrungenraeume_weg rename to fuehrungenraeume");
        QVERIFY(!geloescht);
        QVERIFY(m_antworten->meldungen.last().text.startsWith("Die Raumbelegung konnte nicht gelöscht werden."));
        QCOMPARE(stand(), vorher);
    }

    void tourDeleteTakesItsBooking()
    {
        // Tours 5 and 6 both name booking 1. Deleting tour 5 removes that booking, so tour 6 must
        // survive but lose its reference.
        QVERIFY(Fuehrungloeschen(5));
        QCOMPARE(anzahl("raumbelegungen", "zaehler = 1"), 0);
        // Counts cannot be negative, so a sum of 0 means that each of the four tables is free of
        // booking 1.
        QCOMPARE(anzahl("technik", "raumbelegungsnr = 1") + anzahl("raumgeraete", "raumzaehler = 1")
                     + anzahl("fuehrungenraeume", "raumbuchung = 1") + anzahl("fuehrungen", "raumbelegungszaehler = 1"),
                 0);
        QCOMPARE(anzahl("fuehrungen", "zaehler = 6"), 1);
        QCOMPARE(anzahl("raumbelegungen"), 4);
    }
};

// The Q_OBJECT class is declared in this source file, so the moc output has to be included after
// it; otherwise its meta object would be missing at link time.
QTEST_MAIN(TestRaumbelegungstools)
#include "tst_raumbelegungstools.moc"
