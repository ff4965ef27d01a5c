// The booking window's rules without the window, on both engines: price and
// end from topic or subtopic, paying participants, free payment types, the
// questions before closing, the save step (times, guide request columns,
// stamp, reservation, history) and the propagation to split parts.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Sitzung.h"
#include "common/Tablehistory.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "tours/Fuehrungsregeln.h"

#include <QtTest>

namespace {
// Month comes before day, and the year is always 2026: zp(3, 5, 10) is 5 March 2026, 10:00.
QDateTime zp(int monat, int tag, int stunde = 0, int minute = 0)
{
    return QDateTime(QDate(2026, monat, tag), QTime(stunde, minute));
}
} // namespace

// Qt Test runs the private slots in declaration order and calls init() and cleanup() around every
// data row. The database and its topics, subtopics and guides last for the whole run, while each
// test empties the other tables it fills. The functions under test mostly take no tour argument.
// They work on the current row of the global datenbank->Fuehrungen, so a test inserts rows by SQL,
// moves the table with aufTour() and then calls the rule.
class TestFuehrungsregeln : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Comes from m_db->anmelden(), so it is declared after m_db and therefore destroyed before it.
    std::unique_ptr<TDatenbank> m_modul;
    // Replaced for every test, so scripted answers and recorded questions do not carry over from
    // one data row to the next.
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    // Reads through the connection and not through the Tabelle object. It therefore shows what has
    // been posted, while f->value() also shows values still in the edit buffer.
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    // Makes the given tour the current row of the shared table, which is how a test chooses the
    // tour the rules act on. The returned pointer belongs to the data module, and the next call
    // moves the same table on.
    Tabelle *aufTour(int zaehler)
    {
        Tabelle *f = datenbank->Fuehrungen;
        // The table is shared by all tests, so an edit still open here is discarded before the
        // table is moved.
        if (f->state() != Zustand::Anzeigen)
            f->cancel();
        f->cancelRange();
        f->setIndexFieldNames("Zaehler");
        // The rows were inserted by SQL past this table object, so it has to reread them before
        // locate() can find them.
        f->refresh();
        if (!f->locate("zaehler", zaehler))
            qFatal("Führung %d fehlt", zaehler);
        return f;
    }

private slots:
    // These rows are never emptied by a test, so their numbers are fixed points for the
    // expectations below: topic 1 lasts 1.5 hours, topic 2 has length 0, topic 3 lasts 2 hours. A
    // changed value here shifts results in several tests.
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_modul = m_db->anmelden();
        sql("insert into themen (zaehler, thema, preis, preiserm, laenge) values (1, 'Stadt', 10, 6, 1.5), "
            "(2, 'Dom', 8, 4, 0), (3, 'Burg', 5, 5, 2)");
        // Subtopic 5 belongs to topic 1 but differs from it in both prices and in length, so a
        // result shows which of the two rows it came from.
        sql("insert into unterthemen (zaehler, thema, titel, preis, preiserm, laenge) values "
            "(5, 1, 'Türme', 20, 15, 0.75)");
        // The initials of these names turn up in guideRequestColumns() as A.B., C.D. and E.F.
        sql("insert into guides (zaehler, name, vorname) values (1, 'Berg', 'Anna'), (2, 'Dorn', 'Carl'), "
            "(3, 'Feld', 'Emil')");
    }

    // m_db stays alive until the test object is destroyed, so the module is released while its
    // database still exists.
    void cleanupTestCase() { m_modul.reset(); }

    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        // Fixes the current time at 10 March 2026, 08:00. unchangedCloseLeavesTheTourAlone()
        // expects exactly this value as the stamp of a changed tour.
        setzeUhr(zp(3, 10, 8));
        // The full name is what a save writes to letzteaenderungvon, as guideRequestColumns()
        // checks.
        Globalkonfig.vollstaendigerbenutzername = "Maria Muster";
        Globalkonfig.Benutzername = "mmuster";
        // The answer "Ja, alle" sets this flag for the rest of the session. Without the reset, the
        // splitPropagation() row after it would get no question.
        datenbank->FuehrungenSplitfueralleuebernehmen = false;
    }

    // Also runs after a failed check, since QCOMPARE and QVERIFY leave the slot early. An edit can
    // still be open even on success: price() leaves its new price unposted.
    void cleanup()
    {
        if (datenbank->Fuehrungen->state() != Zustand::Anzeigen)
            datenbank->Fuehrungen->cancel();
        m_antworten.reset();
        setzeUhr({});
    }

    // All rows use topic 1. A subtopic's price goes before the topic's, and the reduced price is
    // taken from the same source as the full one would be.
    void price_data()
    {
        QTest::addColumn<QVariant>("subthema");
        QTest::addColumn<bool>("ermaessigt");
        QTest::addColumn<bool>("speichern");
        QTest::addColumn<double>("preis");
        QTest::newRow("Thema") << QVariant() << false << true << 10.0;
        // A stored 0 has to act like NULL and give the topic's price of 10.
        QTest::newRow("Subthema 0 zählt als keines") << QVariant(0) << false << true << 10.0;
        QTest::newRow("Thema ermäßigt") << QVariant() << true << true << 6.0;
        QTest::newRow("Subthema") << QVariant(5) << false << true << 20.0;
        QTest::newRow("Subthema ermäßigt") << QVariant(5) << true << true << 15.0;
        // Without saving, the 99 that price() inserts stays in place, although subtopic 5 would
        // give 20.
        QTest::newRow("nicht speichern") << QVariant(5) << false << false << 99.0;
    }

    void price()
    {
        QFETCH(QVariant, subthema);
        QFETCH(bool, ermaessigt);
        QFETCH(bool, speichern);
        QFETCH(double, preis);
        m_db->leeren({"fuehrungen"});
        // The starting price of 99 matches no topic or subtopic, so an untouched price can be told
        // from a calculated one.
        sql("insert into fuehrungen (zaehler, von, themennr, subthema, preis) values (1, ?, 1, ?, 99)",
            {zp(3, 5, 10), subthema});
        Tabelle *f = aufTour(1);
        // The return value follows speichern: true when the price was written to the row, false
        // when it was left alone.
        QCOMPARE(Fuehrungspreisberechnen(ermaessigt, speichern), speichern);
        QCOMPARE(f->value("preis").toDouble(), preis);
        QCOMPARE(wert("select preis from fuehrungen where zaehler = 1").toDouble(), 99.0);   // not posted
    }

    // Lengths are decimal hours added to the start at 10:00, so 1.5 gives 11:30 and 0.75 gives
    // 10:45. With length 0 or no topic, the stored end of 10:05 stays.
    void endFromLength_data()
    {
        QTest::addColumn<int>("thema");
        QTest::addColumn<QVariant>("subthema");
        QTest::addColumn<QDateTime>("bis");
        QTest::newRow("Länge 1,5") << 1 << QVariant() << zp(3, 5, 11, 30);
        QTest::newRow("Länge 0") << 2 << QVariant() << zp(3, 5, 10, 5);
        // Topic 1 alone would give 11:30. The subtopic's 0.75 hours win, as its price does in
        // price().
        QTest::newRow("Subthema 0,75") << 1 << QVariant(5) << zp(3, 5, 10, 45);
        // endFromLength() turns topic 0 into NULL before inserting it.
        QTest::newRow("ohne Thema") << 0 << QVariant() << zp(3, 5, 10, 5);
    }

    void endFromLength()
    {
        QFETCH(int, thema);
        QFETCH(QVariant, subthema);
        QFETCH(QDateTime, bis);
        m_db->leeren({"fuehrungen"});
        sql("insert into fuehrungen (zaehler, von, bis, themennr, subthema) values (1, ?, ?, ?, ?)",
            {zp(3, 5, 10), zp(3, 5, 10, 5), thema > 0 ? QVariant(thema) : QVariant(), subthema});
        aufTour(1);
        Fuehrungsthemenlaengesetzen();
        // Read by SQL, so Fuehrungsthemenlaengesetzen() must have posted the new end itself,
        // unlike Fuehrungspreisberechnen(), which leaves the price in the edit buffer.
        QCOMPARE(wert("select bis from fuehrungen where zaehler = 1").toDateTime(), bis);
    }

    // The number of paying participants is filled from the participant count only while it is
    // empty. The first call copies 12; after the count rises to 15 the second call keeps the 12,
    // so a number already entered is not overwritten.
    void payingParticipantsFollowOnce()
    {
        m_db->leeren({"fuehrungen"});
        sql("insert into fuehrungen (zaehler, von) values (1, ?)", {zp(3, 5, 10)});
        Tabelle *f = aufTour(1);
        f->edit();
        f->setValue("teilnehmerzahl", 12);
        Zahlendeteilnehmerergaenzen();
        QCOMPARE(f->value("zuzahlendeteilnehmer").toInt(), 12);
        f->setValue("teilnehmerzahl", 15);
        Zahlendeteilnehmerergaenzen();
        QCOMPARE(f->value("zuzahlendeteilnehmer").toInt(), 12);
        f->post();
    }

    // The match ignores case and also works inside a longer text: "KostenLos" and "Schule
    // kostenlos" both set the price to 0, while "bar" keeps the inserted 7.5.
    void freePaymentType_data()
    {
        QTest::addColumn<QString>("zahlungsart");
        QTest::addColumn<double>("preis");
        QTest::newRow("KostenLos") << "KostenLos" << 0.0;
        QTest::newRow("Schule kostenlos") << "Schule kostenlos" << 0.0;
        QTest::newRow("bar") << "bar" << 7.5;
    }

    void freePaymentType()
    {
        QFETCH(QString, zahlungsart);
        QFETCH(double, preis);
        m_db->leeren({"fuehrungen"});
        sql("insert into fuehrungen (zaehler, von, zahlungsart, preis) values (1, ?, ?, 7.5)", {zp(3, 5, 10), zahlungsart});
        aufTour(1);
        Zahlungsartanwenden();
        QCOMPARE(wert("select preis from fuehrungen where zaehler = 1").toDouble(), preis);
    }

    // The first six columns describe the window's state, then come the scripted answers and the
    // expected questions and results. abbruch is true in each row that asks something, even if the
    // answer is No. offen is true where an answer is No, and leeresangebot where the data or room
    // question got a Yes.
    void closingQuestions_data()
    {
        QTest::addColumn<bool>("einfach");
        QTest::addColumn<bool>("neu");
        QTest::addColumn<bool>("ohneDaten");
        QTest::addColumn<bool>("ohneRaum");
        QTest::addColumn<bool>("ohneGuide");
        QTest::addColumn<bool>("pflichtLeer");
        QTest::addColumn<QList<bool>>("antworten");
        QTest::addColumn<QStringList>("fragen");
        QTest::addColumn<bool>("abbruch");
        QTest::addColumn<bool>("offen");
        QTest::addColumn<bool>("leeresangebot");
        QTest::addColumn<bool>("nachbereitungAus");
        const QString daten = "Es wurden keine Daten für dieses Angebot angegeben.\nEingabe abbrechen?";
        const QString guide = "Es wurden keine Guidedaten angegeben.\nEingabe abbrechen?";
        const QString pflicht = "Es wurden nicht alle Pflichtfelder ausgefüllt.\nEingabe abbrechen?";
        const QString raum = "Es wurde kein Raum für dieses Angebot angegeben.\nEingabe abbrechen?";
        // Added to the data, guide and room questions when the tour is new. The rows for existing
        // tours expect the same questions without it.
        const QString geloescht = "\nDas Angebot wird gelöscht!";
        QTest::newRow("neu, leer, Ja Ja") << false << true << true << true << true << false << QList<bool>{true, true}
                                          << QStringList{daten + geloescht, guide + geloescht} << true << false << true
                                          << false;
        // The No to the second question keeps the window open, but the first Yes still counts:
        // abbruch and leeresangebot stay true.
        QTest::newRow("neu, leer, Ja Nein") << false << true << true << true << true << false
                                            << QList<bool>{true, false}
                                            << QStringList{daten + geloescht, guide + geloescht} << true << true << true
                                            << false;
        QTest::newRow("bestehend, leer, Ja") << false << false << true << false << false << false << QList<bool>{true}
                                             << QStringList{daten} << true << false << true << false;
        // Required fields are missing too, yet only the guide question is expected: after its Yes,
        // the question about required fields is not asked.
        QTest::newRow("bestehend, ohne Guide, Ja") << false << false << false << false << true << true
                                                   << QList<bool>{true} << QStringList{guide} << true << false << false
                                                   << false;
        // The only row that expects nachbereitungauslassen, set by the No to the question about
        // required fields.
        QTest::newRow("Pflichtfelder, Nein") << false << false << false << false << false << true << QList<bool>{false}
                                             << QStringList{pflicht} << true << true << false << true;
        QTest::newRow("alles da") << false << true << false << false << false << false << QList<bool>{}
                                  << QStringList{} << false << false << false << false;
        // In the reduced form only the room matters. Data, guide and required fields are missing
        // as well, but none of them is asked about.
        QTest::newRow("einfach, ohne Raum") << true << true << true << true << true << true << QList<bool>{true}
                                            << QStringList{raum + geloescht} << true << false << true << false;
        QTest::newRow("einfach, mit Raum") << true << false << true << false << true << true << QList<bool>{}
                                           << QStringList{} << false << false << false << false;
    }

    void closingQuestions()
    {
        QFETCH(bool, einfach);
        QFETCH(bool, neu);
        QFETCH(bool, ohneDaten);
        QFETCH(bool, ohneRaum);
        QFETCH(bool, ohneGuide);
        QFETCH(bool, pflichtLeer);
        QFETCH(QList<bool>, antworten);
        QFETCH(QStringList, fragen);
        QFETCH(bool, abbruch);
        QFETCH(bool, offen);
        QFETCH(bool, leeresangebot);
        QFETCH(bool, nachbereitungAus);
        // geaendert is not set here and keeps the default of Schliessangaben.
        // viewedTourAsksNoRoomQuestion() covers both of its values.
        Schliessangaben a;
        a.einfachemaske = einfach;
        a.neu = neu;
        a.ohneTeilnehmerundGruppe = ohneDaten;
        a.ohneRaum = ohneRaum;
        a.ohneGuide = ohneGuide;
        // The required fields are passed as a callable and not as a flag, so the rule decides if
        // and when they are checked.
        a.pflichtfelderfehlen = [pflichtLeer] { return pflichtLeer; };
        m_antworten->antworten = antworten;
        bool Datengeaendert = true;
        bool leeresangebotloeschen = false;
        const Schliessergebnis e = Schliessfragenstellen(a, Datengeaendert, leeresangebotloeschen);
        QCOMPARE(m_antworten->fragen, fragen);
        QCOMPARE(e.abbruch, abbruch);
        QCOMPARE(e.offenlassen, offen);
        QCOMPARE(leeresangebotloeschen, leeresangebot);
        QCOMPARE(e.nachbereitungauslassen, nachbereitungAus);
        // A single Yes clears the changed flag, even with a No after it. With only No, or with no
        // question at all, it stays true.
        QCOMPARE(Datengeaendert, !antworten.contains(true));
    }

    // A tour of the reduced form without a room, only viewed, closes without
    // the room question; changed, it is asked.
    void viewedTourAsksNoRoomQuestion()
    {
        for (const bool geaendert : {false, true}) {
            // Both passes share one answer object, so the questions of the first pass must not
            // count in the second.
            m_antworten->fragen.clear();
            Schliessangaben a;
            a.einfachemaske = true;
            a.ohneRaum = true;
            a.geaendert = geaendert;
            bool Datengeaendert = geaendert;
            bool leeresangebotloeschen = false;
            Schliessfragenstellen(a, Datengeaendert, leeresangebotloeschen);
            QCOMPARE(m_antworten->fragen,
                     geaendert ? QStringList{"Es wurde kein Raum für dieses Angebot angegeben.\nEingabe abbrechen?"}
                               : QStringList{});
        }
    }

    // The end lies on 3 May at 11:30, two days before the start on 5 May. The save keeps the time
    // and takes the start's date, giving 5 May, 11:30.
    void saveSetsEndOnTheStartDay()
    {
        m_db->leeren({"fuehrungen", "nutzerhistorie", "guideanfragenabsagen"});
        sql("insert into fuehrungen (zaehler, von, bis) values (1, ?, ?)", {zp(5, 5, 10), zp(5, 3, 11, 30)});
        aufTour(1);
        Fuehrungsspeicherung z;
        z.startdate = zp(5, 5, 10);
        QVERIFY(Fuehrungspeichern(z));
        QCOMPARE(wert("select bis from fuehrungen where zaehler = 1").toDateTime(), zp(5, 5, 11, 30));
    }

    // A booking number another tour holds is refused when the window made the
    // tour or changed its number; a duplicate of old data saves as it was.
    void bookingNumberOfAnotherTourIsRefused_data()
    {
        QTest::addColumn<int>("tour");
        QTest::addColumn<bool>("neu");
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<bool>("gespeichert");
        QTest::newRow("old duplicate unchanged") << 2 << false << "00007/2026" << true;
        QTest::newRow("changed to another's") << 3 << false << "00007/2026" << false;
        QTest::newRow("new tour with another's") << 4 << true << "00007/2026" << false;
        QTest::newRow("changed to a free one") << 3 << false << "00010/2026" << true;
        QTest::newRow("new tour with a free one") << 4 << true << "00011/2026" << true;
        QTest::newRow("emptied") << 3 << false << "" << true;
    }
    // The number is typed into the edit buffer and only then saved, as the window would do it.
    // Tours 1 and 2 already share 00007/2026, tour 3 has its own number and tour 4 has none.
    void bookingNumberOfAnotherTourIsRefused()
    {
        QFETCH(int, tour);
        QFETCH(bool, neu);
        QFETCH(QString, nummer);
        QFETCH(bool, gespeichert);
        m_db->leeren({"fuehrungen", "nutzerhistorie", "guideanfragenabsagen"});
        sql("insert into fuehrungen (zaehler, von, buchungsnr) values (1, ?, '00007/2026'), (2, ?, '00007/2026'), "
            "(3, ?, '00009/2026'), (4, ?, NULL)",
            {zp(5, 5, 10), zp(5, 6, 10), zp(5, 7, 10), zp(5, 8, 10)});
        Tabelle *f = aufTour(tour);
        Fuehrungsspeicherung z;
        z.startdate = f->value("von").toDateTime();
        z.neu = neu;
        // Must be read before the edit below. The save compares against it to tell an unchanged
        // old duplicate, which is accepted, from a newly typed one, which is refused.
        z.startbuchungsnr = f->value("buchungsnr").toString();
        const QVariant vorher = wert("select buchungsnr from fuehrungen where zaehler = ?", {tour});
        f->edit();
        // An emptied number is written as NULL. It reads back as an empty string, so the
        // comparison with nummer further down still holds.
        f->setValue("buchungsnr", nummer.isEmpty() ? QVariant() : QVariant(nummer));
        QCOMPARE(Fuehrungspeichern(z), gespeichert);
        if (gespeichert) {
            QVERIFY(m_antworten->meldungen.isEmpty());
            QCOMPARE(wert("select buchungsnr from fuehrungen where zaehler = ?", {tour}).toString(), nummer);
        } else {
            QCOMPARE(m_antworten->texte(),
                     QStringList{"Die Buchungsnummer „00007/2026“ hat schon eine andere Führung. Bitte geben Sie "
                                 "eine andere Buchungsnummer ein."});
            // A refused save must leave the stored number as it was, including the NULL of tour 4.
            QCOMPARE(wert("select buchungsnr from fuehrungen where zaehler = ?", {tour}), vorher);
        }
    }

    // The save builds these columns from the request rows. Refusals become initials with day and
    // month, joined by a comma: guide 1 refused on 5 March, which gives "A.B.:05.03.". Guide 3 has
    // no refusal but an invoice date, so it appears only in the invoice column.
    void guideRequestColumns()
    {
        m_db->leeren({"fuehrungen", "nutzerhistorie", "guideanfragenabsagen"});
        sql("insert into fuehrungen (zaehler, von, letzteguideanfrage, reserviertbis) values (1, ?, ?, ?), (2, ?, ?, ?)",
            {zp(5, 5, 10), zp(1, 1), QDate(2026, 5, 1), zp(5, 6, 10), zp(1, 1), QDate(2026, 5, 1)});
        sql("insert into guideanfragenabsagen (fuehrung, guide, anfrageguide, absageguide, guiderechnungerhalten) "
            "values (1, 1, ?, ?, NULL), (1, 2, ?, ?, NULL), (1, 3, ?, NULL, ?)",
            {zp(3, 1, 9), zp(3, 5, 10), zp(3, 4, 9), zp(3, 7, 10), zp(3, 2, 9), zp(3, 9, 12)});
        aufTour(1);
        Fuehrungsspeicherung z;
        z.startdate = zp(5, 5, 10);
        QVERIFY(Fuehrungspeichern(z));
        // The test never sets this flag. The save raises it itself because the columns it derived
        // differ from the stored ones.
        QVERIFY(z.Datengeaendert);
        QCOMPARE(wert("select absageguides from fuehrungen where zaehler = 1").toString(),
                 QString("A.B.:05.03.,C.D.:07.03."));
        QCOMPARE(wert("select guiderechnungerhaltenspalte from fuehrungen where zaehler = 1").toString(),
                 QString("E.F.:09.03."));
        // The latest of the three requests (1, 4 and 2 March) replaces the stored 1 January. It
        // stands in the middle row, so taking the first or last row would fail.
        QCOMPARE(wert("select letzteguideanfrage from fuehrungen where zaehler = 1").toDateTime(), zp(3, 4, 9));
        // A changed tour loses its reservation date.
        QVERIFY(wert("select reserviertbis from fuehrungen where zaehler = 1").isNull());
        QCOMPARE(wert("select letzteaenderungvon from fuehrungen where zaehler = 1").toString(), QString("Maria Muster"));

        // Without request rows the latest request keeps its value.
        aufTour(2);
        // A fresh object, because the first save left Datengeaendert set in the other one.
        Fuehrungsspeicherung ohne;
        ohne.startdate = zp(5, 6, 10);
        QVERIFY(Fuehrungspeichern(ohne));
        QCOMPARE(wert("select letzteguideanfrage from fuehrungen where zaehler = 2").toDateTime(), zp(1, 1));
    }

    // The row starts with its derived columns already filled, with empty strings and not NULL for
    // the guide columns, and with an end that fits topic 3's two hours. The save then finds
    // nothing to write, so the stamp, the reservation and the history must stay untouched.
    void unchangedCloseLeavesTheTourAlone()
    {
        m_db->leeren({"fuehrungen", "nutzerhistorie", "guideanfragenabsagen"});
        sql("insert into fuehrungen (zaehler, von, bis, themennr, teilnehmerzahl, preis, gesamtpreisspalte, "
            "gebuchteguidesspalte, absageguides, guiderechnungerhaltenspalte, reserviertbis, letzteaenderung) "
            "values (1, ?, ?, 3, 10, 5, 5, '', '', '', ?, ?)",
            {zp(5, 5, 10), zp(5, 5, 12), QDate(2026, 5, 1), zp(2, 1, 8)});
        Tabelle *f = aufTour(1);
        // Built on the current row before the edit, so that it stands for the old values; the
        // history entry below expects the old count of 10. z keeps only a pointer to it, so it has
        // to outlive both saves.
        const TTablehistory his(f);
        Fuehrungsspeicherung z;
        z.startdate = zp(5, 5, 10);
        z.HIS = &his;
        z.von = zp(5, 5, 10);
        z.bis = zp(5, 5, 12);
        QVERIFY(Fuehrungspeichern(z));
        QVERIFY(!z.Datengeaendert);
        QCOMPARE(wert("select letzteaenderung from fuehrungen where zaehler = 1").toDateTime(), zp(2, 1, 8));
        QCOMPARE(wert("select reserviertbis from fuehrungen where zaehler = 1").toDate(), QDate(2026, 5, 1));
        QCOMPARE(wert("select count(*) from nutzerhistorie").toInt(), 0);

        // A change typed into the tour is stamped, releases the reservation and is recorded.
        f->edit();
        f->setValue("teilnehmerzahl", 14);
        // Here the caller reports the change, as the window does for typed input. The same z is
        // used again, so HIS still refers to the state before the edit.
        z.Datengeaendert = true;
        QVERIFY(Fuehrungspeichern(z));
        QCOMPARE(wert("select letzteaenderung from fuehrungen where zaehler = 1").toDateTime(), zp(3, 10, 8));
        QVERIFY(wert("select reserviertbis from fuehrungen where zaehler = 1").isNull());
        QCOMPARE(wert("select count(*) from nutzerhistorie where feldname = 'teilnehmerzahl' and feldwert = '10' "
                      "and neuerfeldwert = '14'")
                     .toInt(),
                 1);
    }

    // The same rule as in freePaymentType(), this time reached through the save: the 12.5 becomes
    // 0 without a separate call of Zahlungsartanwenden().
    void saveAppliesFreePaymentType()
    {
        m_db->leeren({"fuehrungen"});
        sql("insert into fuehrungen (zaehler, von, zahlungsart, preis) values (1, ?, 'KostenLos', 12.5)",
            {zp(5, 5, 10)});
        aufTour(1);
        Fuehrungsspeicherung z;
        z.startdate = zp(5, 5, 10);
        QVERIFY(Fuehrungspeichern(z));
        QCOMPARE(wert("select preis from fuehrungen where zaehler = 1").toDouble(), 0.0);
    }

    // The tour is marked as part of split tour 1, but no other row shares that number. The save
    // therefore has nobody to pass data to and asks nothing, and unlike the unsplit tour in
    // guideRequestColumns() it keeps its reservation.
    void loneSplitPartKeepsItsReservation()
    {
        m_db->leeren({"fuehrungen"});
        sql("insert into fuehrungen (zaehler, von, gesplittetvon, reserviertbis) values (1, ?, 1, ?)",
            {zp(5, 5, 10), QDate(2026, 5, 1)});
        aufTour(1);
        Fuehrungsspeicherung z;
        z.startdate = zp(5, 5, 10);
        QVERIFY(Fuehrungspeichern(z));
        QVERIFY(m_antworten->fragen.isEmpty());
        QCOMPARE(wert("select reserviertbis from fuehrungen where zaehler = 1").toDate(), QDate(2026, 5, 1));
    }

    // Parts 1 (topic 1, 1,5 h), 2 (topic 3, 2 h) and 3 (topic 2 without length) of one split tour.
    void splitPropagation_data()
    {
        // The index of the chosen button in the order "Ja", "Nein", "Ja, alle", so 2 means yes for
        // all later saves too.
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("zeitgeaendert");
        QTest::addColumn<bool>("geschrieben");
        QTest::newRow("neue Zeiten, Ja") << 0 << true << true;
        QTest::newRow("Stammdaten, Ja, alle") << 2 << false << true;
        QTest::newRow("Nein") << 1 << true << false;
    }

    // Part 1 is the source: moved to 8 May at 9:00, with a new remark and cancelled. Remark and
    // cancellation go to parts 2 and 3, and the times only if zeitgeaendert is set. Tour 4 belongs
    // to split tour 9 and must never change.
    void splitPropagation()
    {
        QFETCH(int, antwort);
        QFETCH(bool, zeitgeaendert);
        QFETCH(bool, geschrieben);
        m_db->leeren({"fuehrungen", "guideanfragenabsagen"});
        sql("insert into fuehrungen (zaehler, von, bis, themennr, gesplittetvon, teilnehmerzahl, bemerkungen, "
            "storno) values (1, ?, ?, 1, 1, 10, 'neu', 1), (2, ?, ?, 3, 1, 20, 'alt', 0), "
            "(3, ?, ?, 2, 1, 30, 'alt', 0), (4, ?, ?, 2, 9, 40, 'fremd', 0)",
            {zp(5, 8, 9), zp(5, 8, 9, 40), zp(5, 5, 10), zp(5, 5, 12), zp(5, 5, 10), zp(5, 5, 10, 45), zp(5, 5, 10),
             zp(5, 5, 11)});
        // Guide 7 has a request and a refusal for part 1, only an older request for part 2 and no
        // row for part 3, which covers both filling a gap and adding a row.
        sql("insert into guideanfragenabsagen (fuehrung, guide, anfrageguide, absageguide) values (1, 7, ?, ?), "
            "(2, 7, ?, NULL)",
            {zp(3, 1), zp(3, 2), zp(2, 1)});
        aufTour(1);
        m_antworten->auswahlen = {antwort};
        QCOMPARE(DateninsplittFuehrungeneintragen(zeitgeaendert), geschrieben);
        QCOMPARE(m_antworten->fragen.size(), 1);
        QCOMPARE(m_antworten->beschriftungen.first(), (QStringList{"Ja", "Nein", "Ja, alle"}));
        QVERIFY(m_antworten->fragen.first().contains(zeitgeaendert ? "die Zeiten haben sich geändert"
                                                                   : "Stammdaten dieser Führung"));
        // The 2 counts the other parts, 2 and 3, without the current part and without tour 4.
        QVERIFY(m_antworten->fragen.first().contains("anderen Führungen (2)"));
        QCOMPARE(datenbank->FuehrungenSplitfueralleuebernehmen, antwort == 2);
        QCOMPARE(wert("select bemerkungen from fuehrungen where zaehler = 2").toString(),
                 QString(geschrieben ? "neu" : "alt"));
        QCOMPARE(wert("select storno from fuehrungen where zaehler = 3").toBool(), geschrieben);
        // The participant count belongs to each part and is not copied.
        QCOMPARE(wert("select teilnehmerzahl from fuehrungen where zaehler = 2").toInt(), 20);
        QCOMPARE(wert("select bemerkungen from fuehrungen where zaehler = 4").toString(), QString("fremd"));
        // The source keeps its own end of 9:40, although topic 1's 1.5 hours would give 10:30.
        QCOMPARE(wert("select bis from fuehrungen where zaehler = 1").toDateTime(), zp(5, 8, 9, 40));
        if (zeitgeaendert && geschrieben) {
            QCOMPARE(wert("select von from fuehrungen where zaehler = 2").toDateTime(), zp(5, 8, 9));
            // The new end comes from the part's own topic: 9:00 plus the 2 hours of topic 3 is
            // 11:00.
            QCOMPARE(wert("select bis from fuehrungen where zaehler = 2").toDateTime(), zp(5, 8, 11));
            // Topic 2 has no length, so part 3 keeps its former duration: 10:00 to 10:45 becomes
            // 9:00 to 9:45.
            QCOMPARE(wert("select bis from fuehrungen where zaehler = 3").toDateTime(), zp(5, 8, 9, 45));
        } else {
            QCOMPARE(wert("select von from fuehrungen where zaehler = 2").toDateTime(), zp(5, 5, 10));
        }
        if (geschrieben) {
            // Only the missing refusal is filled in from part 1. Part 2's own request of 1
            // February stays, while part 3 receives a new row with part 1's request of 1 March.
            QCOMPARE(wert("select absageguide from guideanfragenabsagen where fuehrung = 2 and guide = 7").toDateTime(),
                     zp(3, 2));
            QCOMPARE(wert("select anfrageguide from guideanfragenabsagen where fuehrung = 2 and guide = 7").toDateTime(),
                     zp(2, 1));
            QCOMPARE(wert("select anfrageguide from guideanfragenabsagen where fuehrung = 3 and guide = 7").toDateTime(),
                     zp(3, 1));
        }
        // Two rows were inserted; a Yes adds exactly one, for part 3, and a No adds none.
        QCOMPARE(wert("select count(*) from guideanfragenabsagen").toInt(), geschrieben ? 3 : 2);

        // After "Ja, alle" later saves of split parts no longer ask.
        if (antwort == 2) {
            // Clears the recorded question and scripts no new answer. The flag in datenbank alone
            // now has to make the call return true.
            m_antworten->leeren();
            QVERIFY(DateninsplittFuehrungeneintragen(false));
            QVERIFY(m_antworten->fragen.isEmpty());
        }
    }
};

// Provides main(), which creates the application object and runs the slots. The moc output is
// included below because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestFuehrungsregeln)
#include "tst_fuehrungsregeln.moc"
