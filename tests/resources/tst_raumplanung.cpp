// The room planning board on both engines, offscreen: item texts and slots,
// the room columns by origin, write-back of drags and stretches with the
// bookings' real times, new bookings with and without a tour, the move to
// another day, and the window's day, double click, delete and tour result.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Uhr.h"
#include "controls/Planer.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Tools.h"
#include "resources/Raumbelegungen.h"
#include "resources/Raumplanung.h"
#include "resources/TRaumplanung.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QtTest>

namespace {
// All dates fall in May 2026, where the 4th is a Monday; zp(6, 12) is Wednesday noon.
QDateTime zp(int tag, int stunde, int minute = 0)
{
    return QDateTime(QDate(2026, 5, tag), QTime(stunde, minute));
}
} // namespace

// Dialogs opened by the board are answered by handlers kept in m_antworten->fenster under the
// class name of the dialog. Each handler works on the dialog and returns its result.
class TestRaumplanung : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    QVariant feld(int zaehler, const QString &spalte)
    {
        return wert(QString("select %1 from raumbelegungen where zaehler = ?").arg(spalte), {zaehler});
    }
    // The booking window closes at once, keeping the booking.
    void fensterschliesst()
    {
        // The cast is valid only because the key names exactly this dialog class; a handler stored
        // under another name must not reuse it.
        m_antworten->fenster["TRaumbelegungen"] = [](QDialog &d) {
            auto &f = static_cast<TRaumbelegungen &>(d);
            // The participant number is what sets this handler apart from the one in
            // cancelledNewBookingIsDeleted, which closes the window with nothing entered.
            f.Teilnehmeredit->setText("4");
            f.close();
            return int(QDialog::Accepted);
        };
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_modul = m_db->anmelden();
        // A board created without a tour opens on this day, which is also the day of the fixture's
        // bookings.
        setzeUhr(QDateTime(QDate(2026, 5, 4), QTime(8, 5)));   // a Monday
        // The planned day starts at 7:00. Item slots are quarter hours from there, so slot 12 is
        // 10:00.
        Globalkonfig.fuehrungsbeginn = 7;
        Globalkonfig.fuehrungsende = 20;
        Globalkonfig.themenzeit = QTime(0, 30);
    }
    void cleanupTestCase()
    {
        setzeUhr({});
        m_modul.reset();
    }

    // Rooms 1 ("10", site 1), 2 ("2", site 2) and 3 ("3", no site); bookings
    // on Monday 4 May: 1 plain, 2 overnight, 3 Monday to Wednesday.
    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        Globalkonfig.benutzerraeumeschreiben = true;
        // Set for every test, because cancelledNewBookingIsDeleted switches it on and a later test
        // would otherwise inherit that.
        Globalkonfig.warnungenbeimloeschenanzeigen = false;
        Globalkonfig.default_zahlungsart = "Rechnung";
        Globalkonfig.Benutzernr = 3;
        m_db->leeren({"raumbelegungen", "raeume", "gruppen", "herkunftzuordnung", "herkunft", "technik"});
        sql("insert into herkunft (zaehler, herkunft) values (1, 'Nord'), (2, 'Süd')");
        // The colours cover three cases: a real colour (255), 0 and a negative number. Only room 1
        // has a floor.
        sql("insert into raeume (zaehler, nummer, bezeichnung, stockwerk, farbe) values (1, '10', 'Saal', '1', 255), "
            "(2, '2', 'Foyer', null, 0), (3, '3', 'Keller', null, -5)");
        // Room 3 gets no site on purpose: such a room stays visible whichever sites are chosen.
        sql("insert into herkunftzuordnung (raum, herkunft) values (1, 1), (2, 2)");
        // The group has no name, only an organisation, so its label can come from there alone.
        sql("insert into gruppen (zaehler, name, organisation) values (40, null, 'Museum Nord')");
        // On Tuesday bookings 2 and 3 are still running and booking 1 is over, which
        // boardLoadsAndCreates relies on when it moves on a day.
        sql("insert into raumbelegungen (zaehler, raumnr, von, bis, gruppennr, ansprechpartner, thema, teilnehmerzahl) "
            "values (1, 1, ?, ?, 40, 'Berg, Anna', 'Stadt', 25), (2, 2, ?, ?, null, null, null, null), "
            "(3, 3, ?, ?, null, null, null, null)",
            {zp(4, 10, 20), zp(4, 11, 50), zp(4, 14), zp(5, 10), zp(4, 10), zp(6, 12)});
    }
    void cleanup() { m_antworten.reset(); }

    void itemTexts()
    {
        // The text is built from this map and the group label passed beside it, so the test needs
        // no booking row.
        QVariantMap b{{"von", zp(5, 10)}, {"bis", zp(7, 12)}, {"gruppennr", 40}, {"ansprechpartner", "Berg, Anna"},
                      {"thema", "Stadt"}, {"artderveranstaltung", "Vortrag"}, {"caterer", "Kern"},
                      {"ansprechpartnervorort", "Herr Ost"}, {"teilnehmerzahl", 25}};
        const QString text = Raumbelegungstext(b, "Museum Nord");
        // Different days for start and end give a date range; a booking within one day shows a
        // single date, as checked below.
        QVERIFY(text.startsWith("<center>05.05.-07.05.</center><br>"));
        QVERIFY(text.endsWith("Herr Ost<br>#25"));
        QVERIFY(text.contains("<b>Museum Nord</b><br>Berg, Anna<br><b>Stadt</b><br><b>Vortrag</b><br>Kern<br>"));
        // A missing group drops its line with the contact.
        b.insert("bis", zp(5, 12));
        // The first 27 characters are the date line and its break. The 28th must open a tag, so
        // the bold theme follows directly and no plain contact line stands between.
        QCOMPARE(Raumbelegungstext(b, {}).left(28), QString("<center>05.05.</center><br><"));
        QVERIFY(!Raumbelegungstext(b, {}).contains("Berg"));
    }

    void itemSlots_data()
    {
        QTest::addColumn<QDateTime>("von");
        QTest::addColumn<QDateTime>("bis");
        QTest::addColumn<int>("anfang");
        QTest::addColumn<int>("ende");
        // Expected slots follow the hour alone: 10:20 gives (10 - 7) * 4 = 12 and 11:50 gives (11
        // - 7) * 4 = 16.
        QTest::newRow("10:20-11:50") << zp(4, 10, 20) << zp(4, 11, 50) << 12 << 16;
        // The end's time of day, 10:00, lies before the start at 14:00, so the item is drawn one
        // hour long: 28 to 28 + 4.
        QTest::newRow("über Nacht") << zp(4, 14) << zp(5, 10) << 28 << 32;
        // Over several days the times of day decide: 10:00 to 12:00 gives 12 to 20, whatever the
        // dates.
        QTest::newRow("Montag bis Mittwoch") << zp(4, 10) << zp(6, 12) << 12 << 20;
        // Midnight counts as hour 0, before the start, so this one also gets the one-hour length:
        // 52 to 56.
        QTest::newRow("endet um Mitternacht") << zp(3, 20) << zp(4, 0) << 52 << 56;
    }
    void itemSlots()
    {
        QFETCH(QDateTime, von);
        QFETCH(QDateTime, bis);
        QFETCH(int, anfang);
        QFETCH(int, ende);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(Raumbelegungsslots(von, bis, 7), (Slotspanne{anfang, ende}));
    }

    void columnsBySite_data()
    {
        QTest::addColumn<QStringList>("herkuenfte");
        QTest::addColumn<QList<int>>("raeume");
        // An empty choice means no filter, so all rooms appear.
        QTest::newRow("keine") << QStringList{} << QList<int>{1, 2, 3};
        QTest::newRow("Nord") << QStringList{"1"} << QList<int>{1, 3};
        // No room belongs to site 7, which leaves just the room without a site.
        QTest::newRow("ohne Räume") << QStringList{"7"} << QList<int>{3};
    }
    void columnsBySite()
    {
        QFETCH(QStringList, herkuenfte);
        QFETCH(QList<int>, raeume);
        QList<int> gelesen;
        for (const Raumspalte &s : Raumspaltenlesen(herkuenfte))
            gelesen << s.zaehler;
        QCOMPARE(gelesen, raeume);
        const QList<Raumspalte> alle = Raumspaltenlesen({});
        QCOMPARE(alle.first().titel, QString("10\nSaal\n Etg.: 1"));
        // The lowest byte of the stored number is red, so 255 reads as pure red. The values 0 and
        // -5 fall back to the default room colour.
        QCOMPARE(alle.first().farbe, QColor(255, 0, 0));
        QCOMPARE(alle[1].farbe, Rauminfofarbe());
        QCOMPARE(alle[2].farbe, Rauminfofarbe());
    }

    void writeBack()
    {
        // Down a row keeps the real minutes.
        QVERIFY(Raumbelegungverschieben(1, 1, 0));
        // One row is 15 minutes, added to the stored 10:20 and not to the drawn 10:00. The end
        // moves along from 11:50 to 12:05.
        QCOMPARE(ZeitpunktAusWert(feld(1, "von")), zp(4, 10, 35));
        QCOMPARE(ZeitpunktAusWert(feld(1, "bis")), zp(4, 12, 5));
        // A target room of 0 leaves the booking in its room.
        QCOMPARE(feld(1, "raumnr").toInt(), 1);
        // The drawn one-hour end of an overnight booking is never written.
        QVERIFY(Raumbelegungverschieben(2, 1, 3));
        // Start and end move by the same quarter hour, the end on its own day, Tuesday. The board
        // shows only one hour of this booking.
        QCOMPARE(ZeitpunktAusWert(feld(2, "von")), zp(4, 14, 15));
        QCOMPARE(ZeitpunktAusWert(feld(2, "bis")), zp(5, 10, 15));
        QCOMPARE(feld(2, "raumnr").toInt(), 3);
        // A stretch over two days moves only the edge, each on its own day.
        QVERIFY(Raumbelegungdehnen(3, 0, 2));
        QCOMPARE(ZeitpunktAusWert(feld(3, "von")), zp(4, 10));
        // The start was stretched by 0 rows and stays; the end gets 2 rows, so 12:00 becomes 12:30
        // on Wednesday.
        QCOMPARE(ZeitpunktAusWert(feld(3, "bis")), zp(6, 12, 30));
        // A booking that does not exist gives false.
        QVERIFY(!Raumbelegungverschieben(99, 1, 0));
        // "&verschieben" keeps the duration.
        sql("update raumbelegungen set bis = ? where zaehler = 1", {zp(4, 12, 5)});
        // At this point booking 1 runs from 10:35 to 12:05, which is 90 minutes, so a new start at
        // 9:00 ends at 10:30.
        QVERIFY(Raumbelegungumbuchen(1, zp(9, 9)));
        QCOMPARE(ZeitpunktAusWert(feld(1, "bis")), zp(9, 10, 30));
    }

    void newBookingTimes_data()
    {
        QTest::addColumn<int>("gruppennr");
        QTest::addColumn<int>("bis");
        QTest::addColumn<QDateTime>("von");
        QTest::addColumn<QDateTime>("ende");
        // Here slots count from midnight, not from 7:00: 36 * 15 minutes is 9:00. A single marked
        // slot gives 30 minutes, not 15.
        QTest::newRow("ohne Angebot, ein Slot") << -1 << 37 << zp(4, 9) << zp(4, 9, 30);
        // A marked range is taken as it is: slot 40 is 10:00.
        QTest::newRow("ohne Angebot, Spanne") << -1 << 40 << zp(4, 9) << zp(4, 10);
        // With a group the booking ends at 12:00, the time of day at which the offer ends; without
        // one, in the next row, the offer's length of 90 minutes counts from 9:00.
        QTest::newRow("Angebot mit Gruppe") << 40 << 37 << zp(4, 9) << zp(4, 12);
        QTest::newRow("Angebot ohne Gruppe") << -1 << 37 << zp(4, 9) << zp(4, 10, 30);
    }
    void newBookingTimes()
    {
        QFETCH(int, gruppennr);
        QFETCH(int, bis);
        QFETCH(QDateTime, von);
        QFETCH(QDateTime, ende);
        Raumplanungsvorgaben v;
        // The row name decides whether an offer is filled in, so renaming a row to or from
        // "Angebot" changes what it tests. The offer lies on 2 May, while the result must fall on
        // the board's day.
        if (QByteArray(QTest::currentDataTag()).startsWith("Angebot")) {
            v.gruppennr = gruppennr;
            v.von = zp(2, 11);
            v.bis = zp(2, 12);
            v.laenge = 90 * 60;
        }
        QCOMPARE(Neueraumbelegungszeiten(QDate(2026, 5, 4), 36, bis, v), (Terminspanne{von, ende}));
    }

    void boardLoadsAndCreates()
    {
        // Has to be in place before the double click, which opens the booking window.
        fensterschliesst();
        TRaumplanung board;
        QCOMPARE(board.tag(), QDate(2026, 5, 4));
        // The position in this list is the column index, so column 2 in the double click below
        // means room 3.
        QCOMPARE(board.Raeumezaehlerliste, (QStringList{"1", "2", "3"}));
        QCOMPARE(board.Plan->eintraege().size(), 3);
        QCOMPARE(board.Plan->eintrag("2")->ende, 32);
        QCOMPARE(board.Plan->eintrag("1")->farbe, QColor(255, 0, 0));
        // A double click in column 3 books room 3, with the default payment type.
        emit board.Plan->zelleDoppelklick(2, 36, 40);
        QCOMPARE(m_antworten->gezeigteFenster, QStringList{"TRaumbelegungen"});
        // The new booking has the highest number, since the fixture's bookings end at 3.
        const int neu = wert("select max(zaehler) from raumbelegungen").toInt();
        QCOMPARE(feld(neu, "raumnr").toInt(), 3);
        QCOMPARE(feld(neu, "zahlungsart").toString(), QString("Rechnung"));
        QCOMPARE(ZeitpunktAusWert(feld(neu, "von")), zp(4, 9));
        // The board keeps the number of the new booking, from which a tour can take over its room.
        QCOMPARE(board.Fuehrung_Raumbelegungszaehler, neu);
        QCOMPARE(board.Plan->eintraege().size(), 4);
        // The next day.
        board.Plustagbutton->click();
        // Bookings 2 and 3 reach into Tuesday; booking 1 and the new one ended on Monday.
        QCOMPARE(board.Plan->eintraege().size(), 2);
        QVERIFY(board.Taglabel->text().endsWith(", Kw.: 18"));
    }

    // A day costs the same statements however many bookings it holds; the
    // origins filled at creation load no day of their own.
    void dayLoadReadsOnce()
    {
        // These rows assign both sites to user 3, whose origins the board ticks when it is
        // created.
        sql("insert into herkunftzuordnung (benutzer, herkunft) values (3, 1), (3, 2)");
        sql("update raumbelegungen set herkunft = 2");
        Verbindung &v = datenbank->Connection;
        // The connection counts its statements, so the cost of a step is the difference of two
        // readings.
        const qint64 vorher = v.anweisungen();
        TRaumplanung board;
        const qint64 erstellen = v.anweisungen() - vorher;
        qint64 start = v.anweisungen();
        board.Tagladen(QDate(2026, 5, 4));
        const qint64 einTag = v.anweisungen() - start;
        // The twelve bookings take origins 0, 1 and 2 in turn, four of each.
        for (int i = 0; i < 12; ++i)
            sql("insert into raumbelegungen (raumnr, von, bis, herkunft) values (3, ?, ?, ?)",
                {zp(4, 8 + i), zp(4, 9 + i), i % 3});
        // Read again after the inserts, so that these do not count towards the day load.
        start = v.anweisungen();
        board.Tagladen(QDate(2026, 5, 4));
        // The user's sites are ticked: bookings of other origins stay off.
        QCOMPARE(board.Plan->eintraege().size(), 11);
        QCOMPARE(v.anweisungen() - start, einTag);
        // The count is passed as the message, so a failure shows the actual number.
        QVERIFY2(einTag <= 2, qPrintable(QString::number(einTag)));
        QVERIFY2(erstellen <= einTag + 8, qPrintable(QString::number(erstellen)));
    }

    // The board reads its day into a query of its own; its print of the day
    // opens the shared room booking list on that day, with the origins ticked.
    void dayPrintListsTheDaysBookings()
    {
        sql("insert into herkunftzuordnung (benutzer, herkunft) values (3, 1), (3, 2)");
        sql("update raumbelegungen set herkunft = 2");
        // Origin 5 is not ticked, so this booking must be missing both on the board and in the
        // print.
        sql("insert into raumbelegungen (raumnr, von, bis, herkunft) values (3, ?, ?, 5)", {zp(4, 8), zp(4, 9)});
        // No booking has a negative number, so the shared list is open but empty. If the board
        // loaded its day through it, the check below would find rows.
        datenbank->sqlraumbelegungen->setSql("select zaehler from raumbelegungen where zaehler < 0");
        datenbank->sqlraumbelegungen->open();
        TRaumplanung board;
        board.Tagladen(QDate(2026, 5, 4));
        QStringList gezeigt;
        for (const Planereintrag &e : board.Plan->eintraege())
            gezeigt << e.schluessel;
        QVERIFY(datenbank->sqlraumbelegungen->isEmpty());   // the day did not move the shared list
        // Answers the print preview at once, so the test does not wait for a user; the list stays
        // open for reading afterwards.
        m_antworten->fenster["TDruckvorschau"] = [](QDialog &) { return int(QDialog::Rejected); };
        board.Raumdetailsdrucken(true);
        QStringList gedruckt;
        for (datenbank->sqlraumbelegungen->first(); !datenbank->sqlraumbelegungen->eof();
             datenbank->sqlraumbelegungen->next())
            gedruckt << datenbank->sqlraumbelegungen->value("zaehler").toString();
        // Board and list may hold the bookings in different orders, so both are sorted before
        // comparing.
        gezeigt.sort();
        gedruckt.sort();
        // Two empty lists would be equal as well, so the comparison means something only with
        // bookings on the board.
        QVERIFY(!gezeigt.isEmpty());
        QCOMPARE(gedruckt, gezeigt);
    }

    void boardDeletes_data()
    {
        QTest::addColumn<bool>("antwort");
        QTest::newRow("Nein") << false;
        QTest::newRow("Ja") << true;
    }
    void boardDeletes()
    {
        QFETCH(bool, antwort);
        // The order hangs on booking 1 and is the only row in its table, so counting the whole
        // table shows whether it went with the booking or stayed.
        sql("insert into technik (raumbelegungsnr, text) values (1, 'Beamer')");
        TRaumplanung board;
        // The signal stands in for a click on the item; the delete button then works on the
        // booking with this key.
        emit board.Plan->eintragGewaehlt("1");
        QVERIFY(board.Loeschenbutton->isEnabled());
        // One answer is enough, since booking 1 belongs to no series and the second question does
        // not come up.
        m_antworten->antworten = {antwort};
        board.Loeschenbutton->click();
        QCOMPARE(m_antworten->fragen, QStringList{"Raumbelegung wirklich löschen ?"});
        QCOMPARE(wert("select count(*) from raumbelegungen where zaehler = 1").toInt(), antwort ? 0 : 1);
        QCOMPARE(wert("select count(*) from technik").toInt(), antwort ? 0 : 1);
        // After a "yes" the board must have dropped the item without a reload by the test.
        QCOMPARE(board.Plan->eintraege().size(), antwort ? 2 : 3);
    }

    void cancelledNewBookingIsDeleted()
    {
        // Switched on so that discarding the new booking asks first.
        Globalkonfig.warnungenbeimloeschenanzeigen = true;
        m_antworten->fenster["TRaumbelegungen"] = [](QDialog &d) {
            d.close();
            // The handler reports Accepted just like the one that keeps its booking, so this
            // result alone does not decide whether the booking stays.
            return int(QDialog::Accepted);
        };
        m_antworten->antworten = {true};
        Raumplanungsvorgaben tour;
        tour.gruppennr = 40;
        tour.von = zp(6, 10);
        tour.bis = zp(6, 11);
        tour.thema = "Stadt";
        TRaumplanung board(nullptr, tour);
        // The tour's start sets the day, ahead of the test clock, which stands on 4 May.
        QCOMPARE(board.tag(), QDate(2026, 5, 6));
        // Slots 40 to 41 start at 10:00, and column 0 is room 1. The booking is written before its
        // window opens and has to be taken back.
        board.Neueraumbelegung(40, 41, 0);
        QCOMPARE(m_antworten->fragen, QStringList{"Raumbelegung löschen ?"});
        QCOMPARE(wert("select count(*) from raumbelegungen").toInt(), 3);
        // With the booking gone, -1 tells the tour that it has no room booking.
        QCOMPARE(board.Fuehrung_Raumbelegungszaehler, -1);
    }

    void withoutTheRightNothingIsWritten()
    {
        Globalkonfig.benutzerraeumeschreiben = false;
        TRaumplanung board;
        // Calls the board's own method directly, so the right must be checked behind the buttons
        // too.
        board.Neueraumbelegung(36, 40, 0);
        // Reports a drag by one row: booking 1 is drawn from slot 12 to 16 and would now stand at
        // 13 to 17.
        emit board.Plan->eintragVerschoben("1", 13, 17, 0, 1, 0);
        QCOMPARE(m_antworten->meldungen.last().text, QString("Sie haben keine Schreibrechte."));
        QCOMPARE(wert("select count(*) from raumbelegungen").toInt(), 3);
        // The stored start must still be 10:20; an accepted drag would have made it 10:35.
        QCOMPARE(ZeitpunktAusWert(feld(1, "von")), zp(4, 10, 20));
    }
};

// The board consists of widgets, so the test needs the application object that this macro creates
// before it runs the slots.
QTEST_MAIN(TestRaumplanung)
#include "tst_raumplanung.moc"
