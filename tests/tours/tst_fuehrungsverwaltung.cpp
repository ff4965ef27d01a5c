// Creating, deleting and restoring a tour on both engines: the defaults of a
// new tour with the creator's values, the one delete with everything that
// hangs on the tour (and the rollback of a failed delete), writing back the
// values of a cancelled input, and giving back only the number a tour took.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Tools.h"
#include "tours/Buchungsnummern.h"
#include "tours/Fuehrungsverwaltung.h"

#include <QtTest>

#include <optional>

// The tests fill the tables by plain SQL, call the tour functions, which work on the global module
// "datenbank", and read the results back by SQL or from the dataset Fuehrungen. Global settings,
// the clock and the booking number counter outlive a single test, so init() and cleanup() set them
// anew around each one, and each test empties the tables whose row counts it checks.
class TestFuehrungsverwaltung : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db and so destroyed before it; cleanupTestCase() releases it earlier still.
    std::unique_ptr<TDatenbank> m_modul;
    // Made anew for each test, so the recorded messages are those of the current test alone.
    std::unique_ptr<SkriptAntwortgeber> m_antworten;
    // The expected values are derived from this moment: the start 09:30, the year 2026 in the
    // booking number and the reservation dates counted from 5 March.
    const QDateTime m_jetzt{QDate(2026, 3, 5), QTime(9, 41)};

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    // Asks by SQL instead of through the dataset Fuehrungen, so a check sees the stored row and
    // not what the dataset holds in memory.
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    // The condition goes into the statement as SQL text. "1 = 1" keeps the where clause valid when
    // all rows are to be counted.
    int anzahl(const QString &tabelle, const QString &bedingung = "1 = 1")
    {
        return wert(QString("select count(*) from %1 where %2").arg(tabelle, bedingung)).toInt();
    }
    // Sets the number settings and the counter and has them loaded. With separator and year
    // setting at 0, the counter 41 gives "00041/2026" in 2026.
    void nummern(bool automatisch, int zaehler)
    {
        IniDatei ini(Konfigurationsdatei());
        ini.writeBool("Buchungsnr", "automatisch", automatisch);
        // A failing check leaves only this helper, not the test that called it; the settings below
        // are then not written and not loaded.
        QVERIFY(Nummernkreissetzen(Buchungsnummernkreis(), zaehler));
        ini.writeInteger("Buchungsnr", "Trenner", 0);
        ini.writeInteger("Buchungsnr", "Jahr", 0);
        // Must come last, after the settings and the counter have been written.
        Buchungsnummerladen();
    }
    // The counter where it lives: the database row on a server, else "config.ini".
    int zaehlerstand() { return Nummernkreislesen(Buchungsnummernkreis(), -1); }

    // Tour 1 with its room booking 7 and everything hanging on both; tour 2
    // shares the booking's room links and has a booking 8 of its own.
    void verknuepfteTouren()
    {
        // The history is emptied too, so that the tests can count its rows from 0.
        m_db->leeren({"fuehrungen", "raumbelegungen", "technik", "fuehrungenraeume", "guidefuehrungen",
                      "guideanfragenabsagen", "interesseanfuehrung", "herkunftzuordnung", "nutzerhistorie"});
        sql("insert into fuehrungen (zaehler, von, raumbelegungszaehler) values (1, ?, 7), (2, ?, 8), (3, ?, 0)",
            {m_jetzt, m_jetzt, m_jetzt});
        // Booking 9 is no tour's own booking; tour 1 only has a room link to it. It must survive
        // the deletion of tour 1.
        sql("insert into raumbelegungen (zaehler, von) values (7, ?), (8, ?), (9, ?)", {m_jetzt, m_jetzt, m_jetzt});
        sql("insert into technik (raumbelegungsnr, text) values (7, 'Beamer'), (8, 'Mikrofon'), (9, 'Flipchart')");
        // Deleting tour 1 with booking 7 takes three of these links: (1, 7) and (1, 9) by the
        // tour, (2, 7) by the booking. Only (2, 8) is left.
        sql("insert into fuehrungenraeume (fuehrung, raumbuchung) values (1, 7), (2, 7), (2, 8), (1, 9)");
        // Guide 4 stands on both tours, so a delete that went by the guide instead of the tour
        // would also take the row of tour 2.
        for (const char *t : {"guidefuehrungen", "guideanfragenabsagen", "interesseanfuehrung"})
            sql(QString("insert into %1 (fuehrung, guide) values (1, 4), (1, 5), (2, 4)").arg(t));
        sql("insert into herkunftzuordnung (fuehrung, herkunft) values (1, 1), (2, 1)");
        // The same number 1, but as the key of a guide: this row must not be mistaken for one of
        // tour 1.
        sql("insert into herkunftzuordnung (guide, herkunft) values (1, 1)");
        // The rows were inserted past the dataset; without the refresh locate() could not be
        // relied on to find them.
        datenbank->Fuehrungen->refresh();
    }

private slots:
    // The program path is set to the folder of the test database before the logon, so that the
    // module starts with the test's own folder.
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        m_modul = m_db->anmelden();
        // defaults() expects "Erwachsene" for a new tour: the row with key 1, although it is
        // inserted second.
        sql("insert into anreise (zaehler, anreise) values (2, 'Schulen'), (1, 'Erwachsene')");
        // init() sets the user's origin to "nord" in small letters, and defaults() still expects
        // key 3: the lookup has to ignore case.
        sql("insert into herkunft (zaehler, herkunft) values (3, 'Nord')");
        // The length is in hours: 1.5 makes a tour of 5400 seconds. The length 0 of the second
        // topic stands for no length.
        sql("insert into themen (zaehler, thema, laenge) values (1, 'Stadt', 1.5), (2, 'Dom', 0)");
    }

    void cleanupTestCase()
    {
        m_modul.reset();
        setzeProgrammpfad({});
    }

    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        setzeUhr(m_jetzt);
        Globalkonfig.Benutzernr = 6;
        Globalkonfig.Benutzername = "mmuster";
        Globalkonfig.BenutzerHerkunft = "nord";
        Globalkonfig.default_zahlungsart = "bar";
        // Set before each test, because newTourRequiresTheWriteRight() takes the right away and
        // does not restore it.
        Globalkonfig.benutzerfuehrungenschreiben = true;
    }

    // Returns a booking number the test may still hold before the answerer and the fixed clock are
    // taken away.
    void cleanup()
    {
        Buchungsnummerzurueckgeben();
        m_antworten.reset();
        setzeUhr({});
    }

    void defaults_data()
    {
        QTest::addColumn<int>("reservierung");
        QTest::addColumn<bool>("automatisch");
        QTest::addColumn<QString>("platzhalter");
        QTest::addColumn<QVariant>("reserviertbis");
        QTest::addColumn<QVariant>("buchungsnr");
        QTest::addColumn<QVariant>("guidenr");
        // An invalid QVariant stands for a column that must stay null.
        const QVariant leer;
        // -1 day switches the reservation off, while 0 in the next row is a real value and
        // reserves until today.
        QTest::newRow("ohne Reservierung, ohne Nummern")
            << -1 << false << "" << leer << leer << leer;
        QTest::newRow("Reservierung heute, Nummer") << 0 << true << "0" << QVariant(QDate(2026, 3, 5))
                                                   << QVariant("00041/2026") << leer;
        // Three days from 5 March give 8 March. The placeholder "12" becomes the guide of the new
        // tour, whereas "0" above leaves the guide null.
        QTest::newRow("Reservierung 3 Tage, Platzhalter") << 3 << false << "12" << QVariant(QDate(2026, 3, 8)) << leer
                                                         << QVariant(12);
    }

    void defaults()
    {
        QFETCH(int, reservierung);
        QFETCH(bool, automatisch);
        QFETCH(QString, platzhalter);
        QFETCH(QVariant, reserviertbis);
        QFETCH(QVariant, buchungsnr);
        QFETCH(QVariant, guidenr);
        m_db->leeren({"fuehrungen", "nutzerhistorie"});
        Globalkonfig.ReservierunginTagen = reservierung;
        Globalkonfig.nichtgebuchterGuide = platzhalter;
        nummern(automatisch, 41);

        QString nummer;
        const int zaehler = Fuehrunganlegen({}, &nummer);
        QVERIFY(zaehler > 0);
        // The number handed back must be the stored one; without automatic numbers the null value
        // reads as an empty string on both sides.
        QCOMPARE(nummer, buchungsnr.toString());
        Tabelle *f = datenbank->Fuehrungen;
        QCOMPARE(f->value("zaehler").toInt(), zaehler);
        // The new row is already posted and the dataset stands on it, so the values below can be
        // read without another locate().
        QCOMPARE(f->state(), Zustand::Anzeigen);
        QCOMPARE(f->value("reserviertbis"), reserviertbis);
        // A null column may come back as a typed null, which is not equal to an invalid QVariant,
        // so it is replaced before comparing.
        QCOMPARE(f->value("buchungsnr").isNull() ? QVariant() : f->value("buchungsnr"), buchungsnr);
        QCOMPARE(f->value("guidenr"), guidenr);
        // Taking number 41 moves the counter on to 42; without automatic numbers it must not move.
        QCOMPARE(zaehlerstand(), automatisch ? 42 : 41);

        // The clock shows 09:41, so the start is rounded down to 09:30. The arrival lies 1800
        // seconds before it, at 09:00, and the end stays open.
        const QDateTime von(QDate(2026, 3, 5), QTime(9, 30));
        QCOMPARE(f->value("von").toDateTime(), von);
        QVERIFY(f->value("bis").isNull());
        QCOMPARE(f->value("ankunft").toDateTime(), von.addSecs(-1800));
        QCOMPARE(f->value("angelegtam").toDateTime(), m_jetzt);
        QCOMPARE(f->value("letzteaenderung").toDateTime(), m_jetzt);
        QCOMPARE(f->value("angelegtvonnutzernr").toInt(), 6);
        QCOMPARE(f->value("zahlungsart").toString(), QString("bar"));
        QCOMPARE(f->value("anreise").toString(), QString("Erwachsene"));
        QCOMPARE(f->value("sprache").toString(), QString("deutsch"));
        QCOMPARE(f->value("herkunft").toInt(), 3);
        // Compared with an explicit false, so a switch left null would fail.
        for (const char *schalter : {"bestaetigt", "ermaessigt", "bezahlt", "nichterschienen", "storno", "absage",
                                     "teilnehmernichtgesplittet"})
            QCOMPARE(f->value(schalter), QVariant(false));
        QVERIFY(f->value("themennr").isNull());
        QCOMPARE(anzahl("nutzerhistorie", QString("vorgang = 'Datensatz angelegt' and datensatzzaehler = %1 "
                                                  "and tabellenname = 'fuehrungen'")
                                              .arg(zaehler)),
                 1);
    }

    void creatorValues_data()
    {
        QTest::addColumn<QDateTime>("von");
        QTest::addColumn<int>("thema");
        QTest::addColumn<QDateTime>("bis");
        QTest::addColumn<QDateTime>("erwartet");
        const QDateTime von(QDate(2026, 4, 1), QTime(10, 15));
        // The topic's length wins over the end passed in: 10:15 plus 1.5 hours is 11:45, not the
        // 10:30 in "bis".
        QTest::newRow("Themenlänge 1,5") << von << 1 << von.addSecs(900) << von.addSecs(5400);
        // Without a length the end passed in stays, here 10:30.
        QTest::newRow("Thema ohne Länge") << von << 2 << von.addSecs(900) << von.addSecs(900);
        QTest::newRow("ohne Thema") << von << 0 << von.addSecs(3600) << von.addSecs(3600);
        // The board's rule: an end reaching midnight becomes 23:45 of the tour's day.
        const QDateTime spaet(QDate(2026, 4, 1), QTime(23, 0));
        const QDateTime letzte(QDate(2026, 4, 1), QTime(23, 45));
        // 23:00 plus 1.5 hours would end at 00:30 on the next day and is cut to 23:45.
        QTest::newRow("23:00, Themenlänge 1,5") << spaet << 1 << spaet.addSecs(900) << letzte;
        QTest::newRow("23:00 bis Mitternacht") << spaet << 0 << QDateTime(QDate(2026, 4, 2), QTime(0, 0)) << letzte;
    }

    void creatorValues()
    {
        QFETCH(QDateTime, von);
        QFETCH(int, thema);
        QFETCH(QDateTime, bis);
        QFETCH(QDateTime, erwartet);
        Fuehrungsvorgaben vorgaben;
        vorgaben.von = von;
        vorgaben.bis = bis;
        vorgaben.themennr = thema;
        vorgaben.treffpunkt = "Haupteingang";
        const int zaehler = Fuehrunganlegen(vorgaben);
        // The table is not emptied between the data rows, so each row is read by the key just
        // returned.
        QCOMPARE(wert("select bis from fuehrungen where zaehler = ?", {zaehler}).toDateTime(), erwartet);
        QCOMPARE(wert("select ankunft from fuehrungen where zaehler = ?", {zaehler}).toDateTime(),
                 vorgaben.von.addSecs(-1800));
        QCOMPARE(wert("select treffpunkt from fuehrungen where zaehler = ?", {zaehler}).toString(),
                 QString("Haupteingang"));
        // A null topic also reads as 0 here, so the row without topic accepts either.
        QCOMPARE(wert("select themennr from fuehrungen where zaehler = ?", {zaehler}).toInt(), thema);
    }

    void deleteTakesWhatHangsOnTheTour()
    {
        verknuepfteTouren();
        // Puts the dataset on the tour about to be deleted; the check further down that it no
        // longer stands on tour 1 depends on this.
        QVERIFY(datenbank->Fuehrungen->locate("zaehler", 1));
        QVERIFY(Fuehrungloeschen(1));
        QVERIFY(m_antworten->meldungen.isEmpty());
        QCOMPARE(anzahl("fuehrungen", "zaehler = 1"), 0);
        QCOMPARE(anzahl("raumbelegungen", "zaehler = 7"), 0);
        QCOMPARE(anzahl("technik", "raumbelegungsnr = 7"), 0);
        // Covers both ways a link can hang on the deletion, by the booking and by the tour.
        QCOMPARE(anzahl("fuehrungenraeume", "raumbuchung = 7 or fuehrung = 1"), 0);
        for (const char *t : {"guidefuehrungen", "guideanfragenabsagen", "interesseanfuehrung", "herkunftzuordnung"}) {
            QCOMPARE(anzahl(t, "fuehrung = 1"), 0);
            QCOMPARE(anzahl(t, "fuehrung = 2"), 1);
        }
        // Other bookings, their orders and links, and the guide's origins stay.
        QCOMPARE(anzahl("raumbelegungen"), 2);
        QCOMPARE(anzahl("technik"), 2);
        QCOMPARE(anzahl("fuehrungenraeume", "fuehrung = 2 and raumbuchung = 8"), 1);
        QCOMPARE(anzahl("herkunftzuordnung", "guide = 1"), 1);
        QCOMPARE(anzahl("fuehrungen"), 2);
        QCOMPARE(anzahl("nutzerhistorie", "vorgang = 'Datensatz gelöscht' and datensatzzaehler = 1 "
                                          "and tabellenname = 'fuehrungen'"),
                 1);
        QVERIFY(datenbank->Fuehrungen->value("zaehler").toInt() != 1);

        // Room booking key 0 is no booking; a tour that is gone is not deleted again.
        QVERIFY(Fuehrungloeschen(3));
        // Tour 3 has the booking key 0, so bookings 8 and 9 must still be there after its
        // deletion.
        QCOMPARE(anzahl("raumbelegungen"), 2);
        QVERIFY(!Fuehrungloeschen(3));
        // One row each for tours 1 and 3; the refused second deletion of tour 3 writes none.
        QCOMPARE(anzahl("nutzerhistorie"), 2);
    }

    // The tour itself, or the history row of its deletion, cannot be written.
    void failedDeleteChangesNothing_data()
    {
        // The timing clause of the trigger, worded alike for both engines; only the trigger's body
        // differs.
        QTest::addColumn<QString>("ausloeser");
        QTest::newRow("Führung") << "before delete on fuehrungen";
        QTest::newRow("Änderungsprotokoll") << "before insert on nutzerhistorie";
    }
    void failedDeleteChangesNothing()
    {
        QFETCH(QString, ausloeser);
        verknuepfteTouren();
        const bool mysql = m_db->engine() == Engine::MySQL;
        // MySQL raises the error by a signal with the state for user-defined errors, SQLite by
        // raise(abort). Both carry the text "gesperrt", which must show up in the message.
        sql(mysql ? "create trigger fuehrungsperre " + ausloeser
                        + " for each row signal sqlstate '45000' set message_text = 'gesperrt'"
                  : "create trigger fuehrungsperre " + ausloeser + " begin select raise(abort, 'gesperrt'); end");
        // The result is kept and the trigger dropped before the first check: a failing QVERIFY
        // leaves the test at once and would leave the trigger in place for the following ones.
        const bool geloescht = Fuehrungloeschen(1);
        sql("drop trigger fuehrungsperre");
        QVERIFY(!geloescht);
        QCOMPARE(m_antworten->meldungen.size(), 1);
        QVERIFY(m_antworten->meldungen.first().text.startsWith("Das Angebot konnte nicht gelöscht werden.\n"));
        QVERIFY(m_antworten->meldungen.first().text.contains("gesperrt"));
        // These are the counts verknuepfteTouren() creates, so rows deleted before the failing
        // step must be back as well.
        QCOMPARE(anzahl("fuehrungen"), 3);
        QCOMPARE(anzahl("raumbelegungen"), 3);
        QCOMPARE(anzahl("technik"), 3);
        QCOMPARE(anzahl("fuehrungenraeume"), 4);
        QCOMPARE(anzahl("guidefuehrungen"), 3);
        QCOMPARE(anzahl("herkunftzuordnung"), 3);
        QCOMPARE(anzahl("nutzerhistorie"), 0);
    }

    // Cancelling the booking window writes back only what the window
    // changed; what another workstation saved meanwhile stays, also in a
    // field the window had changed before.
    void restoreWritesBackOnlyWhatTheWindowChanged()
    {
        m_db->leeren({"fuehrungen"});
        sql("insert into fuehrungen (zaehler, von, teilnehmerzahl, bemerkungen, preis, themennr, treffpunkt) "
            "values (5, ?, 12, 'alt', 5, 1, 'Kasse')",
            {m_jetzt});
        Tabelle *f = datenbank->Fuehrungen;
        f->refresh();
        QVERIFY(f->locate("zaehler", 5));
        // Takes no key but reads the row the dataset stands on, hence the locate() before it.
        const Fuehrungsstand stand = Fuehrungsstandlesen();
        // Has to exist before the edit, since it records which fields are written. It is optional
        // so that a second window can replace it below.
        std::optional<Fuehrungsaenderungen> fenster(5);
        f->edit();
        f->setValue("teilnehmerzahl", 30);
        // Null is a change like any other: "alt" must come back from it.
        f->setValue("bemerkungen", QVariant());
        f->setValue("treffpunkt", "Tor");
        f->post();
        Verbindung andere;   // another workstation
        QVERIFY(andere.verbinden(m_db->daten()));
        // "preis" is changed only here, "treffpunkt" both here and in the window. Only the second
        // is a conflict.
        andere.ausfuehren("update fuehrungen set preis = 7, treffpunkt = 'Hof' where zaehler = 5");
        // False reports that a field was left out; the other fields are written back all the same,
        // as the next checks show.
        QVERIFY(!Fuehrungsstandwiederherstellen(5, stand, fenster->geschrieben()));
        QCOMPARE(wert("select teilnehmerzahl from fuehrungen where zaehler = 5").toInt(), 12);
        QCOMPARE(wert("select bemerkungen from fuehrungen where zaehler = 5").toString(), QString("alt"));
        QCOMPARE(wert("select preis from fuehrungen where zaehler = 5").toDouble(), 7.0);
        QCOMPARE(wert("select treffpunkt from fuehrungen where zaehler = 5").toString(), QString("Hof"));
        QCOMPARE(m_antworten->meldungen.size(), 1);
        QCOMPARE(m_antworten->meldungen.first().text,
                 QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz geändert.\n"
                                "Diese Felder bleiben, wie der andere Arbeitsplatz sie gespeichert hat: treffpunkt"));

        // Nothing of another workstation in the way: everything goes back.
        m_antworten->leeren();
        // Ends the first record and starts an empty one, so the changes of the first window do not
        // count for the second.
        fenster.emplace(5);
        QVERIFY(f->locate("zaehler", 5));
        // Read after the first restore, so it holds 12 participants and the other workstation's
        // price of 7.
        const Fuehrungsstand zweiter = Fuehrungsstandlesen();
        f->edit();
        f->setValue("teilnehmerzahl", 40);
        f->post();
        QVERIFY(Fuehrungsstandwiederherstellen(5, zweiter, fenster->geschrieben()));
        QCOMPARE(wert("select teilnehmerzahl from fuehrungen where zaehler = 5").toInt(), 12);
        // The test never writes this column itself; it has to follow the price of 7.
        QCOMPARE(wert("select gesamtpreisspalte from fuehrungen where zaehler = 5").toDouble(), 7.0);
        QVERIFY(m_antworten->meldungen.isEmpty());

        sql("delete from fuehrungen where zaehler = 5");
        // With the row gone there is nothing to write back to: the call fails and must not insert
        // the tour again.
        QVERIFY(!Fuehrungsstandwiederherstellen(5, stand, fenster->geschrieben()));
        QCOMPARE(anzahl("fuehrungen"), 0);
    }

    void onlyTheTakenNumberIsGivenBack()
    {
        nummern(true, 50);
        const QString erste = Buchungsnummerholen(true);
        QCOMPARE(erste, QString("00050/2026"));
        // Taking 50 and 51 leaves the counter at 52.
        const QString zweite = Buchungsnummerholen(true);   // a tour opened meanwhile
        // 50 is no longer the last number taken. Turning the counter back would hand out 51 twice,
        // so it stays at 52.
        Buchungsnummerzurueckgeben(erste);
        QCOMPARE(zaehlerstand(), 52);
        Buchungsnummerzurueckgeben(QString());   // a failed take
        QCOMPARE(zaehlerstand(), 52);
        // 51 is the last number taken, so the counter can step back to it.
        Buchungsnummerzurueckgeben(zweite);
        QCOMPARE(zaehlerstand(), 51);
    }

    void newTourRequiresTheWriteRight()
    {
        Globalkonfig.benutzerfuehrungenschreiben = false;
        // Emptied first, so that the count of 0 at the end proves that no tour was created before
        // the right was checked.
        m_db->leeren({"fuehrungen"});
        const Fuehrungsfensterergebnis ergebnis = Fuehrungsfensteroeffnen(Fuehrungsvorgaben{});
        QCOMPARE(ergebnis.zaehler, 0);
        QVERIFY(!ergebnis.geoeffnet);
        QCOMPARE(m_antworten->texte(), QStringList{"Sie haben keine Schreibrechte."});
        QCOMPARE(anzahl("fuehrungen"), 0);
    }
};

QTEST_MAIN(TestFuehrungsverwaltung)
#include "tst_fuehrungsverwaltung.moc"
