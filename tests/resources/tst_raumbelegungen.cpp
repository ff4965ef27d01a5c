// The window "Raumbelegung bearbeiten" on both engines, offscreen and answered
// through the message seam: closing (the delete question, the time rules, an
// invalid time, the contact text, the whole-series question, no write right),
// the equipment ticks, "Serie", the organiser by name and the contact box;
// a fault at each statement of closing.

#include "Relais.h"
#include "SkriptAntwortgeber.h"
#include "Sqliteunterbrechung.h"
#include "TestDatenbank.h"
#include "addresses/Gruppenwahl.h"
#include "common/Uhr.h"
#include "controls/Searchedit.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Raumbelegungen.h"
#include "resources/Raumbelegungsbearbeitung.h"
#include "tours/Terminserie.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {
// A point in May 2026, the month of every booking here: zp(4, 11, 30) is 4 May 2026, 11:30, and
// without the minute it is the full hour. Bookings are told apart by the day alone.
QDateTime zp(int tag, int stunde, int minute = 0)
{
    return QDateTime(QDate(2026, 5, tag), QTime(stunde, minute));
}
// Types the text over the field's content, as the user does.
void tippen(QLineEdit *feld, const QString &text)
{
    // With everything selected the first key replaces the old text. Key clicks go through the
    // field's key events and so emit textEdited, which setText does not; a test that depends on
    // the field counting as edited by the user has to type.
    feld->selectAll();
    QTest::keyClicks(feld, text);
}
} // namespace

// The database and the program's module live for the whole run, while rows, rights and the
// recorded answers are set up anew before each test. A test prepares rows with sql(), works in the
// window inside the step given to oeffnen(), and checks afterwards what was stored with wert(),
// feld() or adresse().
class TestRaumbelegungen : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Null when the tests do not run against MariaDB; the fault tests branch on this pointer to
    // choose how a statement is disturbed.
    std::unique_ptr<Relais> m_relais;   // MariaDB: the program's connection passes it
    std::unique_ptr<TDatenbank> m_modul;
    // Made anew by init(), so that the questions, messages, windows and addresses recorded in it
    // belong to one test only. Answers are queued here before the window opens.
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    // Writes past the program's own tables. A test that changes a row after init() therefore
    // refreshes the table concerned before it opens the window.
    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        // Read through the test database and not through the window's tables, so a check sees what
        // was stored, not an edit the program still holds in memory.
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    // The columns of the address, joined by "|".
    QString adresse(int gruppe, const QStringList &spalten)
    {
        // One query per column, in the order given. The column name is put into the text because
        // only values can be bound. A null column gives an empty part, so a missing place between
        // street and name reads "Neuer Weg 5||Eva Muster".
        QStringList werte;
        for (const QString &spalte : spalten)
            werte << wert(QString("select %1 from gruppen where zaehler = ?").arg(spalte), {gruppe}).toString();
        return werte.join('|');
    }
    QVariant feld(int zaehler, const QString &spalte)
    {
        // Here too the column is text and only the number is bound; the raw QVariant is returned
        // so that a test can tell null from 0.
        return wert(QString("select %1 from raumbelegungen where zaehler = ?").arg(spalte), {zaehler});
    }
    // Opens the booking; `schritt` runs in the shown window, which then closes.
    // The opener's result and whether the window closed.
    int oeffnen(int zaehler, const std::function<void(TRaumbelegungen &)> &schritt, bool *zu = nullptr)
    {
        // Registered under the class name of the window, which is what makes the static_cast below
        // valid. The entry stays after the call with whatever the step captured by reference; each
        // further call of oeffnen() replaces it, so open booking windows through this method only.
        m_antworten->fenster["TRaumbelegungen"] = [schritt, zu](QDialog &d) {
            auto &f = static_cast<TRaumbelegungen &>(d);
            // A failing QCOMPARE or QVERIFY inside the step returns from the step only: the window
            // is still closed below and the test function runs on, already marked as failed.
            if (schritt)
                schritt(f);
            // Closing is the act under test: it checks the times, asks its questions and saves. It
            // returns false when the window refuses to close, for example on the end time "1x:00".
            const bool geschlossen = f.close();
            if (zu)
                *zu = geschlossen;
            // A window that stays open is closed by force so the test goes on.
            if (!geschlossen)
                f.abbruch = false;
            return int(QDialog::Accepted);
        };
        // The step and the closing both run inside this call, so locals captured by reference and
        // the target of `zu` are still alive. Afterwards the result is the number of the booking,
        // or -1 if closing deleted it.
        return Raumbelegungsfensteroeffnen(zaehler, nullptr);
    }

    // Opens booking 1, types a new number of participants and closes, with
    // the k-th statement from the close on disturbed (none for 0): interrupted
    // on SQLite, refused by the server on MariaDB. The statements of the
    // close; `gemeldet`: an error was shown (an error that leaves the window
    // reaches the user's error box as well).
    int schliessenGestoert(int k, bool &gemeldet)
    {
        // Held outside the step because its count is read once more after the window has gone.
        std::unique_ptr<Sqliteunterbrechung> unterbrechung;
        // On SQLite the counter exists only after the step has created it, so this must not be
        // called before that point.
        const auto anweisungen = [&] { return m_relais ? m_relais->anweisungen() : unterbrechung->anweisungen(); };
        int anfang = 0;
        try {
            oeffnen(1, [&](TRaumbelegungen &f) {
                // The booking is set up with 25 participants; a stored 30 therefore proves that
                // this close was saved.
                tippen(f.Teilnehmeredit, "30");
                // Attached to the program's own connection, and only after the typing, so that the
                // statements of opening the window are not among those counted.
                if (!m_relais)
                    unterbrechung = std::make_unique<Sqliteunterbrechung>(datenbank->Connection.datenbank());
                // Taken immediately before the fault is armed. The relay has counted since login,
                // so only the difference to this value belongs to the close.
                anfang = anweisungen();
                // With k = 0 neither branch is taken: the close runs undisturbed and merely
                // delivers the number of its statements, the upper bound for the k of later calls.
                if (k > 0 && m_relais)
                    m_relais->stoeren(Relais::Stoerung::Fehler, k, 1205);
                else if (k > 0)
                    unterbrechung->unterbrechen(k);
            });
        } catch (const std::exception &f) {
            // An exception that leaves the window is entered as an error message like the others,
            // so the check below covers both ways an error can surface.
            m_antworten->meldungen.append({Meldungen::Art::Fehler, QString::fromUtf8(f.what()), {}, {}});
        }
        // Covers everything from the close until the opener has returned, including reads made
        // after the saving.
        const int anzahl = anweisungen() - anfang;
        // Must come before the caller reads or prepares rows again, or a fault not yet used up
        // could hit one of those statements.
        if (m_relais)
            m_relais->nichtStoeren();
        // Decided by the kind of message and not its wording; questions and plain notices do not
        // count as a reported failure.
        gemeldet = std::any_of(m_antworten->meldungen.cbegin(), m_antworten->meldungen.cend(),
                               [](const SkriptAntwortgeber::Eintrag &e) { return e.art == Meldungen::Art::Fehler; });
        return anzahl;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        // The relay has to exist before the login, which is given its address on the next line;
        // without one the login gets an empty string.
        m_relais = m_db->relais();
        m_modul = m_db->anmelden(m_relais ? m_relais->server() : QString());
        // The clock stands still at 1 April 2026, 8:05. Change stamps can so be compared for
        // equality with Jetzt(), and each booking of the tests lies in the future.
        setzeUhr(QDateTime(QDate(2026, 4, 1), QTime(8, 5)));
    }
    void cleanupTestCase()
    {
        setzeUhr({});
        // The module goes before the relay, because the program's connection runs through it. The
        // database itself is the first member declared and is therefore destroyed last.
        m_modul.reset();
        m_relais.reset();
    }

    // Rooms 1 to 3; booking 1 (room 2, an institution with two contacts),
    // booking 2 (a person), a series 10, 11, 12; equipment items 1 to 3.
    void init()
    {
        // Runs before each test and each data row. closingReportsWhatItSaved() also calls it by
        // hand, so it must work any number of times in a row.
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        // Rights and warnings are global and some tests switch them off, so they are set here each
        // time rather than once for the run.
        Globalkonfig.benutzerraeumeschreiben = true;
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.warnungenbeimloeschenanzeigen = true;
        Globalkonfig.Benutzernr = 3;
        // The tables plz and nutzerhistorie are not in this list; the tests that use them empty
        // them on their own.
        m_db->leeren({"raumbelegungen", "raeume", "gruppen", "geraete", "raumgeraete", "technik"});
        sql("insert into raeume (zaehler, nummer, bezeichnung) values (1, '1', 'Saal'), (2, '2', 'Foyer'), "
            "(3, '3', 'Keller')");
        // Addresses 41 and 42 are tied to institution 40 through ansprechpartnervon; 50 is a
        // person who belongs to nobody. In the contact box Berg (41) stands at index 0 and Kühn
        // (42) at index 1.
        sql("insert into gruppen (zaehler, name, vorname, organisation, institution, ansprechpartnervon) values "
            "(40, 'Otto', null, 'Museum Nord', 1, null), (41, 'Berg', 'Anna', null, 0, 40), "
            "(42, 'Kühn', 'Ben', null, 0, 40), (50, 'Lang', 'Eva', null, 0, null)");
        // The contact is given by number only; the text column ansprechpartner stays null, so
        // whatever a test finds in it was written by the window.
        sql("insert into raumbelegungen (zaehler, raumnr, von, bis, gruppennr, ansprechpartnernr, teilnehmerzahl) "
            "values (1, 2, ?, ?, 40, 42, 25), (2, 1, ?, ?, 50, null, null)",
            {zp(4, 10), zp(4, 12), zp(5, 10), zp(5, 12)});
        // The three share serienzaehler 10, the number of the first one. They differ in theme and
        // day, so a test can see which columns a change to the whole series carries over and which
        // it leaves alone.
        sql("insert into raumbelegungen (zaehler, raumnr, von, bis, serienzaehler, thema, teilnehmerzahl) values "
            "(10, 1, ?, ?, 10, 'A', 1), (11, 1, ?, ?, 10, 'B', 1), (12, 3, ?, ?, 10, 'C', 1)",
            {zp(11, 9), zp(11, 10), zp(18, 9), zp(18, 10), zp(25, 9), zp(25, 10)});
        sql("insert into geraete (zaehler, geraet) values (1, 'Beamer'), (2, 'Flipchart'), (3, 'Mikrofon')");
        // Here raumzaehler holds the number of a booking, not of a room: booking 1 is in room 2,
        // and still its window shows item 1 ticked because of this row.
        sql("insert into raumgeraete (raumzaehler, geraetzaehler) values (1, 1)");
        // The rows were written past the program, so its open tables have to be read again before
        // a window uses them.
        datenbank->Gruppen->refresh();
        datenbank->Raumbelegungen->refresh();
    }
    void cleanup() { m_antworten.reset(); }

    void opensOnTheBooking()
    {
        // Nothing is changed in this step; it checks how the rows from init() reach the fields.
        // The room is shown by its name (number 2 is "Foyer"), and item(0) of the list is
        // equipment number 1.
        oeffnen(1, [](TRaumbelegungen &f) {
            QCOMPARE(f.windowTitle(), QString("Raumbelegung bearbeiten"));
            QCOMPARE(f.Raumlabel->text(), QString("Foyer"));
            QCOMPARE(f.beginnzeitbox->currentText(), QString("10:00"));
            QCOMPARE(f.Gruppennamenedit->text(), QString("Museum Nord"));
            QCOMPARE(f.Ansprechpartnerbox->currentText(), QString("Kühn, Ben"));
            QCOMPARE(f.Ansprechpartnerbox->count(), 2);
            QCOMPARE(f.Geraeteliste->item(0)->checkState(), Qt::Checked);
        });
        // A second opening lists the contacts once each.
        oeffnen(1, [](TRaumbelegungen &f) { QCOMPARE(f.Ansprechpartnerbox->count(), 2); });
        // Closing alone filled this column: it was null before, and the text is made from contact
        // 42 as surname, comma, first name.
        QCOMPARE(feld(1, "ansprechpartner").toString(), QString("Kühn, Ben"));
        // The number is padded with zeros to six digits, so 42 becomes 000042.
        QCOMPARE(Raumbelegungsdrucktitel(42), QString("Raumbelegung (Nr.: 000042)"));
    }

    // One row per way of leaving the number of participants; `fragen` is the number of questions
    // expected, `geloescht` whether the booking is gone afterwards.
    void closing_data()
    {
        QTest::addColumn<bool>("warnungen");
        QTest::addColumn<QString>("teilnehmer");
        QTest::addColumn<bool>("antwort");
        QTest::addColumn<int>("fragen");
        QTest::addColumn<bool>("geloescht");
        // Only an empty field leads to the question, and only the answer yes deletes.
        QTest::newRow("leer, Ja") << true << "" << true << 1 << true;
        QTest::newRow("leer, Nein") << true << "" << false << 1 << false;
        // "0" is an entry and not an empty field: nothing is asked, although a yes would be
        // waiting, and the booking stays.
        QTest::newRow("null") << true << "0" << true << 0 << false;
        QTest::newRow("fünf") << true << "5" << true << 0 << false;
        // Without warnings the question is left out and the booking is kept. Switching warnings
        // off must never mean that an empty field deletes silently.
        QTest::newRow("ohne Warnungen") << false << "" << true << 0 << false;
    }
    void closing()
    {
        QFETCH(bool, warnungen);
        QFETCH(QString, teilnehmer);
        QFETCH(bool, antwort);
        QFETCH(int, fragen);
        QFETCH(bool, geloescht);
        Globalkonfig.warnungenbeimloeschenanzeigen = warnungen;
        // Queued in every row, also where no question is expected; there the count of questions
        // shows that the answer was not used.
        m_antworten->antworten = {antwort};
        const int ergebnis = oeffnen(1, [&](TRaumbelegungen &f) { f.Teilnehmeredit->setText(teilnehmer); });
        QCOMPARE(m_antworten->fragen.size(), fragen);
        if (fragen)
            QCOMPARE(m_antworten->fragen.first(), QString("Raumbelegung löschen ?"));
        // The caller learns of the deletion through -1; otherwise it gets back the number it
        // opened.
        QCOMPARE(ergebnis, geloescht ? -1 : 1);
        QCOMPARE(wert("select count(*) from raumbelegungen where zaehler = 1").toInt(), geloescht ? 0 : 1);
        // The equipment row follows the booking: deleted with it, otherwise untouched.
        QCOMPARE(wert("select count(*) from raumgeraete where raumzaehler = 1").toInt(), geloescht ? 0 : 1);
        if (!geloescht) {
            // An empty field is stored as null and not as 0, while "0" is stored as a real value.
            QCOMPARE(feld(1, "teilnehmerzahl").isNull(), teilnehmer.isEmpty());
            // Equality is possible only because the clock was stopped in initTestCase().
            QCOMPARE(ZeitpunktAusWert(feld(1, "letzteaenderung")), Jetzt());
        }
    }

    // The first four columns are what is entered, the last two what must be stored after closing.
    void endRules_data()
    {
        QTest::addColumn<QDate>("beginn");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QDate>("ende");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("schluss");
        // On the same day 09:00 lies before 10:00, so the end becomes the beginning plus an hour
        // and a half: 11:30.
        QTest::newRow("Ende davor") << QDate(2026, 5, 4) << "10:00" << QDate(2026, 5, 4) << "09:00" << zp(4, 10)
                                    << zp(4, 11, 30);
        // The end date moves up to the day of the beginning. 5 May, 12:00 is then later than
        // 10:00, so the time entered is kept.
        QTest::newRow("Ende am Vortag") << QDate(2026, 5, 5) << "10:00" << QDate(2026, 5, 4) << "12:00" << zp(5, 10)
                                        << zp(5, 12);
        // Both rules apply in turn: the date moves to 5 May, where 09:00 is still before 14:00,
        // and so the end becomes 14:00 plus an hour and a half, 15:30.
        QTest::newRow("Ende am Vortag früher") << QDate(2026, 5, 5) << "14:00" << QDate(2026, 5, 4) << "09:00"
                                               << zp(5, 14) << zp(5, 15, 30);
        // An empty beginning counts as midnight; the end at 09:00 is later and remains.
        QTest::newRow("leerer Beginn") << QDate(2026, 5, 4) << "" << QDate(2026, 5, 4) << "09:00" << zp(4, 0)
                                       << zp(4, 9);
    }
    void endRules()
    {
        QFETCH(QDate, beginn);
        QFETCH(QString, von);
        QFETCH(QDate, ende);
        QFETCH(QString, bis);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, schluss);
        oeffnen(1, [&](TRaumbelegungen &f) {
            f.Dateedit1->setDate(beginn);
            f.Dateedit2->setDate(ende);
            // The text is set as it stands, without choosing an entry of the list, so times the
            // list may not offer can be tested too.
            f.beginnzeitbox->setEditText(von);
            f.endezeitbox->setEditText(bis);
        });
        QCOMPARE(ZeitpunktAusWert(feld(1, "von")), start);
        QCOMPARE(ZeitpunktAusWert(feld(1, "bis")), schluss);
    }

    void invalidTimeKeepsTheWindowOpen()
    {
        // Starts as true, so that the check below can succeed only if the window was really shown
        // and refused to close.
        bool zu = true;
        oeffnen(1, [](TRaumbelegungen &f) { f.endezeitbox->setEditText("1x:00"); }, &zu);
        QVERIFY(!zu);
        QCOMPARE(m_antworten->meldungen.last().text, QString("Bitte geben Sie eine gültige Uhrzeit ein!"));
        // The refusal comes before any writing: the end is still the one from init().
        QCOMPARE(ZeitpunktAusWert(feld(1, "bis")), zp(4, 12));
    }

    void contactText()
    {
        // A person organiser: the person's own name.
        oeffnen(2, [](TRaumbelegungen &f) { f.Teilnehmeredit->setText("3"); });
        // Only the number of participants was changed; the contact text is made anew on closing
        // from the organiser's surname and first name.
        QCOMPARE(feld(2, "ansprechpartner").toString(), QString("Lang, Eva"));
        // An institution: the contact chosen in the box.
        oeffnen(1, [](TRaumbelegungen &f) {
            // setCurrentIndex does not emit activated(), which stands for a choice made by the
            // user, so the signal is emitted by hand on the next line.
            f.Ansprechpartnerbox->setCurrentIndex(0);
            emit f.Ansprechpartnerbox->activated(0);
        });
        // Index 0 is Berg, number 41. The number and the text derived from it have to change
        // together, as the booking held 42 before.
        QCOMPARE(feld(1, "ansprechpartnernr").toInt(), 41);
        QCOMPARE(feld(1, "ansprechpartner").toString(), QString("Berg, Anna"));
    }

    void seriesQuestionOnClosing()
    {
        m_antworten->antworten = {true};
        // Opens the middle booking of the series, so the change has to reach one before and one
        // after it.
        oeffnen(11, [](TRaumbelegungen &f) { f.Themabox->setEditText("neu"); });
        QCOMPARE(m_antworten->fragen.size(), 1);
        QVERIFY(m_antworten->fragen.first().startsWith("Diese Raumbelegung ist Teil einer Serie."));
        for (int z : {10, 11, 12})
            QCOMPARE(feld(z, "thema").toString(), QString("neu"));
        // The theme is carried over but not the times: booking 10 keeps 11 May, 9:00, instead of
        // taking over 18 May from booking 11.
        QCOMPARE(ZeitpunktAusWert(feld(10, "von")), zp(11, 9));
    }

    void seriesFromTheWindow()
    {
        // This window opens from inside the booking window, during the click on "Serie"; both
        // handlers have to be registered before the booking is opened.
        m_antworten->fenster["TTerminserie"] = [](QDialog &d) {
            auto &s = static_cast<TTerminserie &>(d);
            s.Dateedit1->setDate(QDate(2026, 5, 4));
            s.Dateedit2->setDate(QDate(2026, 5, 6));
            // With the value 1, the range from 4 to 6 May gives three dates (4, 5 and 6 May), the
            // "3x" in the question checked below.
            s.SpinEdit1->setValue(1);
            s.Button1->click();
            return int(QDialog::Accepted);
        };
        m_antworten->antworten = {true};
        oeffnen(1, [](TRaumbelegungen &f) {
            f.Seriebutton->click();
            // Checked while the window is still open, because the flag is a member of it.
            QVERIFY(f.neueserieangelegt);
        });
        QCOMPARE(m_antworten->fragen, QStringList{"Soll diese Raumbelegung wirklich 3x eingetragen werden?"});
        // The series carries the number of the booking it was made from, as the series 10 in
        // init() does.
        QCOMPARE(wert("select count(*) from raumbelegungen where serienzaehler = 1").toInt(), 3);
    }

    void equipmentWritesOnlyTheChange()
    {
        oeffnen(1, [](TRaumbelegungen &f) {
            // The position in the list is one less than the number of the item: item(2) is number
            // 3 and item(0) number 1, the one ticked so far.
            f.Geraeteliste->item(2)->setCheckState(Qt::Checked);
            f.Geraeteliste->item(0)->setCheckState(Qt::Unchecked);
        });
        // One row before and one after; the next check shows that it is not the same one, but
        // number 3 in place of number 1.
        QCOMPARE(wert("select count(*) from raumgeraete where raumzaehler = 1").toInt(), 1);
        QCOMPARE(wert("select geraetzaehler from raumgeraete where raumzaehler = 1").toInt(), 3);
    }

    void withoutTheRightNothingIsWritten()
    {
        // Taken away before the window opens, since the panel is expected to be locked from the
        // start.
        Globalkonfig.benutzerraeumeschreiben = false;
        // Compared again after closing: a save would have set the stamp, even with all other
        // values equal.
        const QVariant vorher = feld(1, "letzteaenderung");
        oeffnen(1, [](TRaumbelegungen &f) {
            QVERIFY(!f.Raumbelegungpanel->isEnabled());
            f.Seriebutton->click();
            // Setting the tick in code works on a locked list as well, so this checks that the
            // window itself refuses the write and does not just rely on greyed fields.
            f.Geraeteliste->item(2)->setCheckState(Qt::Checked);
        });
        QCOMPARE(m_antworten->meldungen.last().text, QString("Sie haben keine Schreibrechte."));
        QCOMPARE(feld(1, "letzteaenderung"), vorher);
        QCOMPARE(wert("select count(*) from raumgeraete").toInt(), 1);
        // The five bookings of init(): 1, 2, 10, 11 and 12. A series made in spite of the missing
        // right would raise the count.
        QCOMPARE(wert("select count(*) from raumbelegungen").toInt(), 5);
    }

    void organiserByName()
    {
        // No match: nothing is stored, the text stays.
        m_antworten->fenster["TGruppenauswahl"] = [](QDialog &d) {
            auto &picker = static_cast<TGruppenauswahl &>(d);
            // Stands for the user picking address 50 in the chooser.
            picker.uebernommergruppenzaehler = 50;
            return int(QDialog::Accepted);
        };
        // Booking 2 loses its organiser first, so that entering a name is a search and not the
        // renaming of an address.
        sql("update raumbelegungen set gruppennr = null, ansprechpartnernr = null where zaehler = 2");
        oeffnen(2, [](TRaumbelegungen &f) {
            f.Gruppennamenedit->setText("Niemand");
            // Setting the text does not press Enter, so the signal that starts the search is
            // emitted by hand.
            emit f.Gruppennamenedit->returnPressed();
            QCOMPARE(f.Gruppennamenedit->text(), QString("Niemand"));
            f.Gruppennamenedit->setText("Lang");
            emit f.Gruppennamenedit->returnPressed();
            QCOMPARE(f.Gruppennamenedit->text(), QString("Lang"));
        });
        // Two names were entered but the chooser came up once: for "Lang", which has a match, and
        // not for "Niemand".
        QCOMPARE(m_antworten->gezeigteFenster.count("TGruppenauswahl"), 1);
        QCOMPARE(feld(2, "gruppennr").toInt(), 50);
        // Still the four addresses of init(): a name without a match does not create one.
        QCOMPARE(wert("select count(*) from gruppen").toInt(), 4);
        // Renaming an institution asks with the new name only.
        m_antworten->fragen.clear();
        // Consent to the renaming that the question below asks for; without it the stored name
        // would have to stay.
        m_antworten->antworten = {true};
        oeffnen(1, [](TRaumbelegungen &f) {
            f.Gruppennamenedit->setText("Museum Süd");
            emit f.Gruppennamenedit->returnPressed();
        });
        QCOMPARE(m_antworten->fragen.first(), QString("Soll der Gruppenname in Museum Süd geändert werden?"));
        // For an institution the name field stands for the column organisation, not for name.
        QCOMPARE(wert("select organisation from gruppen where zaehler = 40").toString(), QString("Museum Süd"));
        // Removing the organiser asks nothing.
        m_antworten->fragen.clear();
        oeffnen(1, [](TRaumbelegungen &f) { f.Gruppeentfernenbutton->click(); });
        QVERIFY(m_antworten->fragen.isEmpty());
        // The number and the text made from it go together; a text left behind would show a
        // contact the booking no longer has.
        QVERIFY(feld(1, "gruppennr").isNull());
        QVERIFY(feld(1, "ansprechpartner").isNull());
    }

    // The organiser's fields: an institution's business columns with its
    // captions and contacts, a person's private columns; what is typed is
    // stored in the address the caption names.
    void organiserPanel_data()
    {
        QTest::addColumn<int>("buchung");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("beschriftungen");   // name, telephone, fax, e-mail
        QTest::addColumn<bool>("kontakte");
        QTest::addColumn<QString>("spalten");              // street, phone, e-mail as stored
        QTest::newRow("Institution") << 1 << "Museum Nord"
                                     << QStringList{"Institution:", "Tel. dienstlich:", "Fax, dienstl.:",
                                                    "e-Mail, dienstlich:"}
                                     << true << "strassedienst, teldienst, email1dienst";
        QTest::newRow("Person") << 2 << "Lang" << QStringList{"Name:", "Telefon:", "Fax:", "e-Mail:"} << false
                                << "strasse, telefon, email";
    }
    void organiserPanel()
    {
        // The flag `kontakte` doubles as the mark of an institution: it decides below which fields
        // are visible and which street is expected.
        QFETCH(int, buchung);
        QFETCH(QString, name);
        QFETCH(QStringList, beschriftungen);
        QFETCH(bool, kontakte);
        QFETCH(QString, spalten);
        // Both addresses get a private and a business value in the same columns, so a field that
        // reads the wrong kind shows a different text instead of an empty one.
        sql("update gruppen set strasse = 'Privatweg', strassedienst = 'Amtsweg', email = 'p@x.de', "
            "email1dienst = 'd@x.de' where zaehler in (40, 50)");
        datenbank->Gruppen->refresh();
        const int gruppe = buchung == 1 ? 40 : 50;
        oeffnen(buchung, [&](TRaumbelegungen &f) {
            QCOMPARE(f.Gruppennamenedit->text(), name);
            // The outer parentheses are needed: without them the macro would take the commas of
            // the list as separators of its own arguments.
            QCOMPARE((QStringList{f.Namelabel->text(), f.Telefonlabel->text(), f.Faxlabel->text(),
                                  f.Emaillabel->text()}),
                     beschriftungen);
            QVERIFY(f.Institutionbox->isEnabled());
            QCOMPARE(f.Institutionbox->isChecked(), kontakte);
            // isVisibleTo() asks whether the field would show inside this window. It does not
            // depend on the window itself being visible on a screen.
            QCOMPARE(f.Ansprechpartnerbox->isVisibleTo(&f), kontakte);
            QCOMPARE(f.Ansprechpartnerbearbeitenbutton->isVisibleTo(&f), kontakte);
            QCOMPARE(f.Anredeedit->isVisibleTo(&f), !kontakte);
            QCOMPARE(f.Strasseedit->text(), QString(kontakte ? "Amtsweg" : "Privatweg"));
            // Typed and left unsaved; closing the window has to store these values.
            tippen(f.Strasseedit, "Neuer Weg 1");
            tippen(f.Telefonedit, "0301");
            tippen(f.Emailedit, "neu@x.de");
        });
        QCOMPARE(adresse(gruppe, spalten.split(", ")), QString("Neuer Weg 1|0301|neu@x.de"));
        // The other kind's columns stay as they were.
        QCOMPARE(adresse(gruppe, {"strasse", "strassedienst"}),
                 kontakte ? QString("Privatweg|Neuer Weg 1") : QString("Neuer Weg 1|Amtsweg"));
    }

    // An institution's contact with an e-mail of its own shows and takes that one.
    void contactMail()
    {
        sql("update gruppen set email = 'anna@x.de' where zaehler = 41");
        sql("update gruppen set email1dienst = 'info@x.de' where zaehler = 40");
        datenbank->Gruppen->refresh();
        // The contacts come from a table of their own, so refreshing Gruppen alone would leave the
        // old e-mail of address 41 in the box.
        datenbank->GruppenAnsprechpartnerTable->geoeffnet()->refresh();
        QStringList gezeigt;
        oeffnen(1, [&](TRaumbelegungen &f) {
            // Contact 42 is chosen at first and has no e-mail, so the caption and the value are
            // those of the institution.
            gezeigt << f.Emaillabel->text() << f.Emailedit->text();
            f.Ansprechpartnerbox->setCurrentIndex(0);
            emit f.Ansprechpartnerbox->activated(0);
            gezeigt << f.Emaillabel->text() << f.Emailedit->text();
            // The caption names the contact by now, so this text belongs to address 41 and must
            // not reach the institution.
            tippen(f.Emailedit, "anna@y.de");
        });
        QCOMPARE(gezeigt, (QStringList{"e-Mail, dienstlich:", "info@x.de", "Ansprechp. e-Mail:", "anna@x.de"}));
        QCOMPARE(adresse(41, {"email"}), QString("anna@y.de"));
        QCOMPARE(adresse(40, {"email1dienst"}), QString("info@x.de"));
    }

    // Ticking "Institution:" turns a person into an institution at once.
    void institutionSwitchesTheFields()
    {
        // The address gets business values while it is still a person, so that the switch has
        // something different to show.
        sql("update gruppen set organisation = 'Lang GmbH', teldienst = '0800' where zaehler = 50");
        datenbank->Gruppen->refresh();
        oeffnen(2, [](TRaumbelegungen &f) {
            f.Institutionbox->click();
            QCOMPARE(f.Namelabel->text(), QString("Institution:"));
            // The same field now shows organisation in place of name, before the window is closed.
            QCOMPARE(f.Gruppennamenedit->text(), QString("Lang GmbH"));
            QCOMPARE(f.Telefonedit->text(), QString("0800"));
            QVERIFY(f.Ansprechpartnerbox->isVisibleTo(&f));
            QVERIFY(!f.Anredeedit->isVisibleTo(&f));
        });
        QVERIFY(wert("select institution from gruppen where zaehler = 50").toBool());
    }

    // Leaving the postcode fills an empty place of the shown columns and
    // never overwrites one.
    void postcodeFillsAnEmptyPlace_data()
    {
        QTest::addColumn<int>("buchung");
        QTest::addColumn<QString>("ort");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Institution, leer") << 1 << "" << "Musterstadt";
        QTest::newRow("Person, leer") << 2 << "" << "Musterstadt";
        QTest::newRow("Person, schon gesetzt") << 2 << "Altdorf" << "Altdorf";
    }
    void postcodeFillsAnEmptyPlace()
    {
        QFETCH(int, buchung);
        QFETCH(QString, ort);
        QFETCH(QString, erwartet);
        // Emptied here because init() does not touch this table; the postcode must lead to exactly
        // one place.
        m_db->leeren({"plz"});
        sql("insert into plz (zaehler, postleitzahl, ortsname) values (1, '12345', 'Musterstadt')");
        // Both place columns get the same start value, so one statement serves the person and the
        // institution.
        sql("update gruppen set ort = ?, ortdienst = ? where zaehler in (40, 50)", {ort, ort});
        datenbank->Gruppen->refresh();
        QString gezeigt;
        oeffnen(buchung, [&](TRaumbelegungen &f) {
            tippen(f.Plzedit, "12345");
            // Typing does not leave the field; the signal that starts the lookup has to be emitted
            // by hand.
            emit f.Plzedit->editingFinished();
            gezeigt = f.Ortedit->text();
        });
        const bool institution = buchung == 1;
        QCOMPARE(gezeigt, erwartet);
        QCOMPARE(wert(QString("select %1 from gruppen where zaehler = ?").arg(institution ? "ortdienst" : "ort"),
                      {institution ? 40 : 50})
                     .toString(),
                 erwartet);
        // The postcode is stored in every row, also where the place was set already and stays
        // "Altdorf".
        QCOMPARE(wert(QString("select %1 from gruppen where zaehler = ?").arg(institution ? "plzdienst" : "plz"),
                      {institution ? 40 : 50})
                     .toString(),
                 QString("12345"));
    }

    // A new organiser made from the chooser gets its address in the same window.
    void newOrganiserFromTheChooser()
    {
        m_antworten->fenster["TGruppenauswahl"] = [](QDialog &d) {
            auto &picker = static_cast<TGruppenauswahl &>(d);
            // 0 means that no existing address was picked; together with the next line it asks for
            // a new institution.
            picker.uebernommergruppenzaehler = 0;
            picker.Instititionanlegen = true;
            return int(QDialog::Accepted);
        };
        sql("update raumbelegungen set gruppennr = null where zaehler = 2");
        datenbank->Raumbelegungen->refresh();
        oeffnen(2, [](TRaumbelegungen &f) {
            // Without an organiser there is no address to edit, and its fields are hidden; they
            // must appear as soon as the new one exists.
            QVERIFY(!f.Strasseedit->isVisibleTo(&f));
            // "Lang" finds an address, so the chooser is shown; the user asks for a new one.
            f.Gruppennamenedit->setText("Lang");
            emit f.Gruppennamenedit->returnPressed();
            QVERIFY(f.Strasseedit->isVisibleTo(&f));
            QCOMPARE(f.Namelabel->text(), QString("Institution:"));
            QCOMPARE(f.Gruppennamenedit->text(), QString("Lang"));
            tippen(f.Strasseedit, "Schulweg 3");
        });
        const int neu = feld(2, "gruppennr").toInt();
        // 50 is the highest number from init(), so a greater one proves a new address and not the
        // existing "Lang".
        QVERIFY(neu > 50);
        // The name searched for becomes the organisation of the new address, and the street goes
        // to the business column because it is an institution.
        QCOMPARE(adresse(neu, {"organisation", "strassedienst"}), QString("Lang|Schulweg 3"));
        QVERIFY(wert("select institution from gruppen where zaehler = ?", {neu}).toBool());
    }

    // The contact commands: "ändern" opens the contact's address and keeps it
    // as the contact, "neu" makes one, "entfernen" only unlinks it.
    void contactButtons_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<int>("kontakt");       // the booking's contact afterwards; -1 the new one
        QTest::addColumn<int>("adressen");      // rows of gruppen afterwards
        QTest::addColumn<int>("fenster");       // address windows shown
        QTest::newRow("ändern") << "Ansprechpartnerbearbeitenbutton" << 42 << 4 << 1;
        QTest::newRow("neu") << "Ansprechpartneranlegenbutton" << -1 << 5 << 1;
        QTest::newRow("entfernen") << "Ansprechpartnerentfernenbutton" << 0 << 4 << 0;
    }
    void contactButtons()
    {
        QFETCH(QString, knopf);
        QFETCH(int, kontakt);
        QFETCH(int, adressen);
        QFETCH(int, fenster);
        // The address window is answered as if a name had been typed there.
        m_antworten->fenster["TGruppenstammdaten2"] = [this](QDialog &) {
            // Hits only a contact of institution 40 that has no name yet. That is the row just
            // made by "neu"; for "ändern" nothing matches, and Berg and Kühn stay as they are.
            sql("update gruppen set name = 'Neumann' where ansprechpartnervon = 40 and name is null");
            return int(QDialog::Accepted);
        };
        QStringList eintraege;
        oeffnen(1, [&](TRaumbelegungen &f) {
            QCOMPARE(f.Ansprechpartnerbox->currentText(), QString("Kühn, Ben"));
            // Found by object name, so the names in the data rows have to match those set in the
            // window; a wrong one gives a null pointer here.
            f.findChild<QToolButton *>(knopf)->click();
            for (int i = 0; i < f.Ansprechpartnerbox->count(); ++i)
                eintraege << f.Ansprechpartnerbox->itemText(i);
            // The chosen text is added after the entries, so the last element is the selection and
            // the size is the number of contacts plus one.
            eintraege << f.Ansprechpartnerbox->currentText();
        });
        QCOMPARE(m_antworten->gezeigteFenster.count("TGruppenstammdaten2"), fenster);
        QCOMPARE(wert("select count(*) from gruppen").toInt(), adressen);
        // The highest number is the new address, but only in the row "neu"; the others take their
        // number from the data.
        const int neu = wert("select max(zaehler) from gruppen").toInt();
        const int erwartet = kontakt < 0 ? neu : kontakt;
        // A null contact reads as 0, which is what the row "entfernen" expects.
        QCOMPARE(feld(1, "ansprechpartnernr").toInt(), erwartet);
        if (erwartet > 0) {
            QCOMPARE(eintraege.last(), kontakt < 0 ? QString("Neumann") : QString("Kühn, Ben"));
            // "neu" gives three contacts and the selection, 4 in all; "ändern" gives two and the
            // selection, 3.
            QCOMPARE(eintraege.size(), kontakt < 0 ? 4 : 3);
        } else {
            QVERIFY(feld(1, "ansprechpartner").toString().isEmpty());
            QVERIFY(wert("select ansprechpartner from gruppen where zaehler = 40").toString().isEmpty());
            // Both contacts can still be chosen after the removal; only the selection at the end
            // is empty.
            QCOMPARE(eintraege, (QStringList{"Berg, Anna", "Kühn, Ben", ""}));
        }
    }

    // The homepage opens only as a web address.
    void homepageOnlyOnTheWeb_data()
    {
        QTest::addColumn<QString>("homepage");
        QTest::addColumn<QString>("url");   // empty: refused
        QTest::newRow("Web") << "www.museum-nord.de" << "https://www.museum-nord.de";
        // Has a scheme, but not one of the web, and would open a file of the computer instead of a
        // page.
        QTest::newRow("file:") << "file:///etc/passwd" << "";
        QTest::newRow("Pfad") << "/home/museum/seite.html" << "";
    }
    void homepageOnlyOnTheWeb()
    {
        QFETCH(QString, homepage);
        QFETCH(QString, url);
        sql("update gruppen set homepage = ? where zaehler = 40", {homepage});
        datenbank->Gruppen->refresh();
        oeffnen(1, [](TRaumbelegungen &f) { f.Homepagebutton->click(); });
        if (url.isEmpty()) {
            QVERIFY(m_antworten->geoeffneteUrls.isEmpty());
            // The one message is the whole list: the user is told why nothing opens, and closing
            // adds no further message.
            QCOMPARE(m_antworten->texte(), QStringList{"Die Homepage-Adresse ist keine Web-Adresse."});
        } else {
            // The address is recorded by the answerer, so the test can compare it with the one
            // expected.
            QCOMPARE(m_antworten->geoeffneteUrls, QList<QUrl>{QUrl(url)});
        }
    }

    // What is typed into the organiser's fields is saved as the address
    // window saves it: stamped, with a change-history row per field changed
    // (none for the display columns computed from them), and those columns
    // computed anew.
    void organiserFieldsLeaveTheirTrace()
    {
        m_db->leeren({"nutzerhistorie"});
        // The two names go to different places: this one to the column nutzer of the history, the
        // full one to letzteaenderungvon of the address.
        Globalkonfig.Benutzername = "muster";
        Globalkonfig.vollstaendigerbenutzername = "Eva Muster";
        // The old stamp differs from the stopped clock, so the stamp checked below can only come
        // from this save.
        sql("update gruppen set strasse = 'Alter Weg 1', briefkopfspalte = 'veraltet', letzteaenderung = ? "
            "where zaehler = 50",
            {zp(1, 9)});
        datenbank->Gruppen->refresh();
        oeffnen(2, [](TRaumbelegungen &f) {
            tippen(f.Strasseedit, "Neuer Weg 5");
            tippen(f.Ortedit, "Berlin");
        });
        QCOMPARE(adresse(50, {"strasse", "ort", "letzteaenderungvon"}), QString("Neuer Weg 5|Berlin|Eva Muster"));
        QCOMPARE(wert("select letzteaenderung from gruppen where zaehler = 50").toDateTime(), Jetzt());
        QVERIFY2(adresse(50, {"adresseprivatspalte"}).contains("Neuer Weg 5"), qPrintable(adresse(50, {"adresseprivatspalte"})));
        QStringList historie;
        // Sorted by field name so that the comparison does not depend on the order of writing: ort
        // comes before strasse.
        QSqlQuery q = m_db->verbindung().ausfuehren(
            "select feldname, feldwert, neuerfeldwert, nutzer, vorgang from nutzerhistorie where datensatzzaehler = 50 "
            "and tabellenname = 'gruppen' order by feldname");
        while (q.next())
            historie << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                    q.value(3).toString(), q.value(4).toString()}
                            .join('|');
        // The place had no old value, hence the empty part between the first two bars.
        QCOMPARE(historie, (QStringList{"ort||Berlin|muster|Datensatz geändert",
                                        "strasse|Alter Weg 1|Neuer Weg 5|muster|Datensatz geändert"}));
        // Counted without a condition: two fields were typed and two rows exist, so no display
        // column and no other record left one.
        QCOMPARE(wert("select count(*) from nutzerhistorie").toInt(), 2);
    }

    // What is typed into the organiser's fields and not saved yet is saved
    // with its history and stamp before a command of the window moves the
    // address, instead of being posted on its own by the move.
    void typedOrganiserFieldsAreSavedBeforeACommand_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("Homepage") << "Homepagebutton";
        QTest::newRow("Gruppenliste") << "Gruppenlistebutton";
        QTest::newRow("Gruppe entfernen") << "Gruppeentfernenbutton";
    }
    void typedOrganiserFieldsAreSavedBeforeACommand()
    {
        QFETCH(QString, befehl);
        m_db->leeren({"nutzerhistorie"});
        Globalkonfig.Benutzername = "muster";
        Globalkonfig.vollstaendigerbenutzername = "Eva Muster";
        // The homepage is set so that the command "Homepage" has an address to open.
        sql("update gruppen set strasse = 'Alter Weg 1', homepage = 'www.lang.de' where zaehler = 50");
        datenbank->Gruppen->refresh();
        oeffnen(2, [&](TRaumbelegungen &f) {
            tippen(f.Strasseedit, "Neuer Weg 5");
            // click() in code does not move the focus, so the street field is not left before the
            // command runs; the command itself has to save what was typed.
            f.findChild<QAbstractButton *>(befehl)->click();
        });
        QCOMPARE(adresse(50, {"strasse", "letzteaenderungvon"}), QString("Neuer Weg 5|Eva Muster"));
        // Exactly one row: the save before the command and the later closing must not both record
        // the same change.
        QCOMPARE(wert("select count(*) from nutzerhistorie where datensatzzaehler = 50 and feldname = 'strasse' "
                      "and neuerfeldwert = 'Neuer Weg 5'")
                     .toInt(),
                 1);
    }

    // An organiser save that fails (the history row, the update, the read
    // after it in its transaction; the update of a rename) is given up: the
    // field shows the organiser as stored again, and neither the window's
    // next steps nor its closing nor a later move of the address write it.
    void failedOrganiserSaveIsNotWrittenLater_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<int>("anweisung");   // the statement disturbed, counted from the click
        // The transaction's start passes the relay as a statement too, so the history row is
        // number 1 on SQLite and number 2 here, the update 2 and 3, the read after it 3 and 4.
        QTest::addColumn<int>("relais");      // the same as the relay counts it (with the transaction's start)
        QTest::addColumn<QString>("meldung");
        const char *anweisungen[] = {"Historie", "Änderung", "Nachlesen"};
        // Four ways to trigger the save with three statements each give twelve rows; the rename
        // below is the thirteenth.
        for (const char *weg : {"Institution", "Postleitzahl", "Schließen", "Homepage"})
            for (int k = 1; k <= 3; ++k)
                QTest::addRow("%s, %s", weg, anweisungen[k - 1])
                    << QString(weg) << k << k + 1 << "Die Adresse konnte nicht gespeichert werden.";
        // After the permission check; a rename writes no history.
        QTest::addRow("Name, Änderung") << "Name" << 2 << 2 << "Die Gruppe konnte nicht übernommen werden.";
    }
    void failedOrganiserSaveIsNotWrittenLater()
    {
        QFETCH(QString, weg);
        QFETCH(int, anweisung);
        QFETCH(int, relais);
        QFETCH(QString, meldung);
        m_db->leeren({"nutzerhistorie"});
        Globalkonfig.vollstaendigerbenutzername = "Eva Muster";
        sql("update gruppen set strasse = 'Alter Weg 1', plz = '10115' where zaehler = 50");
        datenbank->Gruppen->refresh();
        const QStringList spalten{"name", "institution", "strasse", "plz", "ort", "letzteaenderung", "letzteaenderungvon"};
        // The state to return to, stamp and user included. Taken after the update above, so it
        // already holds the street and the postcode set there.
        const QString gespeichert = adresse(50, spalten);
        QString gezeigt;
        std::unique_ptr<Sqliteunterbrechung> unterbrechung;
        oeffnen(2, [&](TRaumbelegungen &f) {
            if (weg == "Postleitzahl")
                tippen(f.Plzedit, "12345");
            else if (weg == "Schließen" || weg == "Homepage")
                tippen(f.Strasseedit, "Neuer Weg 5");
            // Armed after the typing and directly before the action, because the statement numbers
            // count from here.
            if (m_relais)
                m_relais->stoeren(Relais::Stoerung::Fehler, relais, 1205);
            else {
                unterbrechung = std::make_unique<Sqliteunterbrechung>(datenbank->Connection.datenbank());
                unterbrechung->unterbrechen(anweisung);
            }
            if (weg == "Institution") {
                f.Institutionbox->click();
            } else if (weg == "Postleitzahl") {
                emit f.Plzedit->editingFinished();
            } else if (weg == "Homepage") {
                f.Homepagebutton->click();
            } else if (weg == "Name") {
                // Ja to the rename; Nein when closing asks again.
                m_antworten->antworten = {true, false};
                f.Gruppennamenedit->setText("Lange");
                emit f.Gruppennamenedit->returnPressed();
            } else {
                // The failed save must keep the window open; oeffnen() closes it again after this
                // step, when the fault is gone.
                QVERIFY(!f.close());
            }
            // Switched off before the steps below: these and the closing must be able to write,
            // otherwise a leftover edit would stay unnoticed.
            if (m_relais)
                m_relais->nichtStoeren();
            else
                QVERIFY(unterbrechung->unterbrochen());
            // Read after the failure and before any further step. For a rename the table's value
            // counts, since the name field may still hold the text just typed.
            gezeigt = weg == "Institution"    ? QString::number(f.Institutionbox->isChecked())
                      : weg == "Postleitzahl" ? f.Plzedit->text()
                      : weg == "Name"         ? datenbank->Gruppen->value("name").toString()
                                              : f.Strasseedit->text();
            // The steps every organiser command ends with.
            f.GruppenAnsprechpartneranzeigen();
            f.Gruppenfelderanzeigen(true);
        });
        QVERIFY2(m_antworten->texte().join('\n').contains(meldung), qPrintable(m_antworten->texte().join('\n')));
        // Compared before and after the refresh, as an edit still pending in the program's table
        // could be written by the refresh itself.
        QCOMPARE(adresse(50, spalten), gespeichert);
        datenbank->Gruppen->refresh();
        QCOMPARE(adresse(50, spalten), gespeichert);
        // The history row belongs to the same transaction as the update: where a later statement
        // fails, it has to vanish with it.
        QCOMPARE(wert("select count(*) from nutzerhistorie").toInt(), 0);
        QCOMPARE(gezeigt, weg == "Institution"    ? QString("0")
                          : weg == "Postleitzahl" ? QString("10115")
                          : weg == "Name"         ? QString("Lang")
                                                  : QString("Alter Weg 1"));
    }

    // The defaults an organiser gets when the window opens (an institution,
    // whose data may be processed): refused by the database, they are given
    // up too, and the window's next steps write nothing of them.
    void refusedOrganiserDefaultsAreNotWrittenLater()
    {
        // Without a value in this column the window sets its defaults on opening, which is the
        // write to be refused.
        sql("update gruppen set institution = null where zaehler = 50");
        datenbank->Gruppen->refresh();
        const bool mariadb = m_db->engine() == Engine::MySQL;
        // The trigger refuses each update of an address but no reading, so the window can open and
        // only the saving of the defaults fails. The two engines need different wording for it.
        sql(mariadb ? "create trigger verweigert before update on gruppen for each row signal sqlstate '45000' "
                      "set message_text = 'verweigert'"
                    : "create trigger verweigert before update on gruppen begin select raise(abort, 'verweigert'); end");
        oeffnen(2, [this](TRaumbelegungen &f) {
            // Removed while the window is open: from here on a write would succeed, so defaults
            // still held back would show up in the database.
            sql("drop trigger verweigert");
            f.GruppenAnsprechpartneranzeigen();
            f.Gruppenfelderanzeigen(true);
        });
        // Only has an effect if the step above did not get to its own drop; a trigger left behind
        // would make later tests fail.
        sql("drop trigger if exists verweigert");
        QVERIFY2(m_antworten->texte().join('\n').contains("Die Gruppe konnte nicht gespeichert werden."),
                 qPrintable(m_antworten->texte().join('\n')));
        datenbank->Gruppen->refresh();
        // Still null after the further steps, the closing and the refresh, all of which ran
        // without the trigger.
        QVERIFY(wert("select institution from gruppen where zaehler = 50").isNull());
    }

    // The message follows the write, whichever statement of the close fails:
    // a booking saved is never reported as failed (a read after the commit
    // that fails is a failed refresh, told as such), one not saved always is.
    void closingReportsWhatItSaved()
    {
        bool gemeldet = false;
        // The first pass has no fault; it shows that the close works and how many statements there
        // are to disturb.
        const int anweisungen = schliessenGestoert(0, gemeldet);
        QVERIFY(!gemeldet);
        QCOMPARE(feld(1, "teilnehmerzahl").toInt(), 30);
        // Guards the loop: with a count of 0 or 1 it would check next to nothing and still pass.
        QVERIFY(anweisungen > 1);
        for (int k = 1; k <= anweisungen; ++k) {
            // Qt Test calls these two only around the whole test function, so each pass has to
            // restore the rows and the message list itself.
            cleanup();
            init();
            schliessenGestoert(k, gemeldet);
            // Asked of the database: 30 is the value typed, 25 the one from init().
            const bool gespeichert = feld(1, "teilnehmerzahl").toInt() == 30;
            QStringList texte;
            for (const auto &m : std::as_const(m_antworten->meldungen))
                texte << m.text;
            // The two flags have to differ: saved and no error, or not saved and an error. Equal
            // flags are the two cases named in the text below. The last arg() fills both places at
            // once, so a percent sign in a message is not taken for a placeholder.
            QVERIFY2(gespeichert != gemeldet,
                     qPrintable(QString("Anweisung %1 von %2: %3\n%4")
                                    .arg(k)
                                    .arg(anweisungen)
                                    .arg(gespeichert ? "gespeichert, aber als Fehler gemeldet"
                                                     : "nicht gespeichert und nicht gemeldet",
                                         texte.join('\n'))));
        }
    }
};

// Supplies main() with the application object that the windows need. The class is declared in this
// source file, so its moc output has to be included after it.
QTEST_MAIN(TestRaumbelegungen)
#include "tst_raumbelegungen.moc"
