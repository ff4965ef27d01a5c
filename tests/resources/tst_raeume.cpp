// The room master data on both engines, offscreen: the list's order and the
// site list, a new room and the number's checks at leaving and closing,
// the site ticks, the read-only window, the filter, the stamp of the last
// change, the colour, and deleting a room around its bookings.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Farben.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "common/formsave.h"
#include "controls/Fuehrungssuchen.h"
#include "controls/Listenstatusleiste.h"
#include "controls/Suche.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Raeume.h"
#include "resources/Raumpflege.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QtTest>

namespace {
// One text serves two refusals, an empty number and one that another room holds, so tests that
// expect it cannot tell the two apart by the message.
const QString kNummerfehlt = QStringLiteral("Bitte geben Sie eine eindeutige Raumnummer ein.");
// Stamp given to all rooms in init(), well before the fixed clock. A stamp later than this one, or
// different from it, shows that the window wrote to the room.
const QDateTime kAlt(QDate(2026, 1, 2), QTime(8, 0));
} // namespace

// The windows under test work on the shared table datenbank->Raeume, so moving that table's cursor
// moves the window too. The tests use this to choose a room, and check the results with SQL on the
// database itself.
class TestRaeume : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db, so it is destroyed first even when cleanupTestCase() does not run; the
    // module should not outlive its test database.
    std::unique_ptr<TDatenbank> m_modul;
    // Stands in for the user: it answers questions and dialogs as scripted, and records the
    // questions and messages shown. It is made anew for each test, so counts of messages start at
    // zero.
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    // Returns the first value of the query as a number. A null value becomes 0, so a check for 0
    // cannot tell it from a stored zero.
    int zahl(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte).toInt();
    }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    bool mysql() const { return m_db->engine() == Engine::MySQL; }
    // Walks the shared table to its end and leaves the cursor there. Read the current room before
    // calling this, or choose one again with aufRaum() afterwards.
    static QStringList nummern()
    {
        QStringList n;
        Tabelle *r = datenbank->Raeume;
        for (r->first(); !r->eof(); r->next())
            n << r->value("nummer").toString();
        return n;
    }
    // Moves the open window to the room. QVERIFY leaves only this helper, so when the room is not
    // found the failure is recorded but the calling test runs on.
    static void aufRaum(int raum) { QVERIFY(datenbank->Raeume->locate("zaehler", raum)); }
    // Types with key events instead of setText(), so the field reports an edit by the user. The
    // old text is replaced because it is selected first; an empty text would leave it in place.
    static void tippen(QLineEdit *feld, const QString &text)
    {
        feld->selectAll();
        QTest::keyClicks(feld, text);
    }
    QStringList texte() const { return m_antworten->texte(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        // Settings and configuration are put back to their defaults before the module is created,
        // so that earlier runs on the same machine do not change the results.
        QSettings().clear();
        Globalkonfig = TKonfig();
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
    }
    void cleanupTestCase() { m_modul.reset(); }

    // Rooms "9" and "10" (10 booked last year), "C" without sites, "D"
    // booked tomorrow; sites "Nord" and one without a name; a guide's site row.
    void init()
    {
        // Fixes "today" so that the bookings below keep their meaning: the one on 19.12.2026 lies
        // ahead, the one in 2025 is past. With the real clock the deletion tests would change
        // their result over time.
        setzeUhr(QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
        m_db->leeren({"raeume", "herkunft", "herkunftzuordnung", "raumbelegungen", "nutzer"});
        sql("insert into nutzer (zaehler, name, benutzername) values (9, 'Erika Muster', 'erika')");
        sql("insert into raeume (zaehler, nummer, bezeichnung, angelegtvonnutzernr, angelegtam, letzteaenderung) "
            "values (1, '9', 'Kapelle', 9, ?, ?), (2, '10', 'Foyer', 9, ?, ?), (3, 'C', 'Keller', 9, ?, ?), "
            "(4, 'D', 'Turm', 9, ?, ?)",
            {kAlt, kAlt, kAlt, kAlt, kAlt, kAlt, kAlt, kAlt});
        sql("insert into herkunft (zaehler, herkunft) values (1, 'Nord'), (2, '')");
        // Room 3 gets no row, so it serves as the room without a tick. Together with the guide's
        // row below this makes the four rows that later tests count.
        sql("insert into herkunftzuordnung (raum, herkunft) values (1, 1), (2, 1), (4, 1)");
        // The guide has number 2, the same as a room. Deleting or unticking by the wrong column
        // would take this row too, and the counts would show it.
        sql("insert into herkunftzuordnung (guide, herkunft) values (2, 1)");
        sql("insert into raumbelegungen (zaehler, raumnr, von, bis) values (1, 2, ?, ?), (2, 4, ?, ?)",
            {QDateTime(QDate(2025, 5, 5), QTime(9, 0)), QDateTime(QDate(2025, 5, 5), QTime(10, 0)),
             QDateTime(QDate(2026, 12, 19), QTime(9, 0)), QDateTime(QDate(2026, 12, 19), QTime(10, 0))});
        Tabelle *r = datenbank->Raeume;
        // The table outlives each window, so a filter or rows left by the last test must go before
        // the next window opens it.
        r->close();
        r->setFiltered(false);
        r->setFilter({});
        // The default is a user who may write; the read-only test takes the right away before it
        // creates its window. User 9 is the name expected as creator.
        Globalkonfig.benutzerraeumeschreiben = true;
        Globalkonfig.Benutzernr = 9;
        m_antworten = std::make_unique<SkriptAntwortgeber>();
    }
    // Closing a window stores its view, and a later test expects that none is stored. Without
    // clearing it here, that test would depend on which tests ran before it.
    void cleanup()
    {
        m_antworten.reset();
        // the saved views (formsave keeps them under the program's name)
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Dorvald-Software",
                  QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName())
            .clear();
    }

    void opensInNumberOrderWithNamedSites()
    {
        Traeume w;
        QCOMPARE(w.windowTitle(), QString("Räume"));
        QCOMPARE(w.aktuellerRaum(), 2);   // "10" before "9": text order
        QCOMPARE(w.NummerEdit->text(), QString("10"));
        QCOMPARE(w.HerkunftListBox->count(), 1);   // the site without a name is left out
        QCOMPARE(w.HerkunftListBox->item(0)->text(), QString("Nord"));
        // Holds the keys of the listed sites as text, in step with the list box, so the unnamed
        // site 2 must be missing here as well.
        QCOMPARE(w.HerkunftstrList, QStringList{"1"});
        QCOMPARE(w.HerkunftListBox->item(0)->checkState(), Qt::Checked);
        QCOMPARE(w.Panel4->text(), QString("Angelegt von: Erika Muster am 02.01.2026 um 08:00:00 letzte Änderung am "
                                           "02.01.2026 um 08:00:00"));
        QCOMPARE(w.Statusleiste->Positionsanzeige->text(), QString("1/4"));
        QCOMPARE(nummern(), (QStringList{"10", "9", "C", "D"}));
        // Room 3 has no site row, so moving to it must clear the tick that room 2 had set.
        aufRaum(3);
        QCOMPARE(w.HerkunftListBox->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(w.Grid->spaltenfeld(1), QString("nummer"));
        QCOMPARE(w.Grid->columnWidth(0), 220);
        QVERIFY(w.Grid->PrintDruckdatum());
        QVERIFY(!w.Grid->PrintGitternetz());
        w.reject();
    }

    // A new room is stored at once; its empty number keeps the window open
    // until one is typed.
    void newRoomStaysOpenUntilNumbered()
    {
        Traeume w;
        w.show();
        w.ToolButton7->trigger();
        // The row exists before anything is typed. That is why closing has to insist on a number:
        // otherwise a room without one would stay behind.
        QCOMPARE(zahl("select count(*) from raeume"), 5);
        const int neu = w.aktuellerRaum();
        QVERIFY(neu > 4);
        QCOMPARE(zahl("select angelegtvonnutzernr from raeume where zaehler = ?", {neu}), 9);
        QVERIFY(w.NummerEdit->text().isEmpty());
        // The line must not show "am" and "um" with nothing between them, as it would if the dates
        // of the new row were still empty when it is built.
        QVERIFY2(!w.Panel4->text().contains(" am um"), qPrintable(w.Panel4->text()));
        w.SchliessenAktion->trigger();
        QVERIFY(w.isVisible());
        QCOMPARE(texte(), QStringList{kNummerfehlt});
        tippen(w.NummerEdit, "11");
        w.SchliessenAktion->trigger();
        QVERIFY(!w.isVisible());
        // Still the one message from the first attempt: the second close, with a number, asks
        // nothing.
        QCOMPARE(texte().size(), 1);
        QCOMPARE(wert("select nummer from raeume where zaehler = ?", {neu}).toString(), QString("11"));
        QString sortierung;
        QVERIFY(Formularzustandladen(&w, sortierung));   // the view was saved
    }

    // A number typed here that another room holds (trimmed, letter case
    // aside) is refused on leaving the field and on closing; rooms that
    // already share a number close as long as it is not edited.
    void numbersMustBeUnique_data()
    {
        // Each row types into one room and gives two results: whether the number is refused, and
        // whether the stamp of the room moves. The two are independent, since a refused number can
        // still have been written to the row.
        QTest::addColumn<int>("raum");
        QTest::addColumn<QString>("getippt");   // empty: only the name is typed
        QTest::addColumn<bool>("abgelehnt");
        QTest::addColumn<bool>("geaendert");
        QTest::newRow("other room's number") << 1 << "10" << true << true;
        // Compared after trimming and without regard to case, so " d " collides with room 4's "D".
        QTest::newRow("trimmed, other case") << 1 << " d " << true << true;
        QTest::newRow("emptied") << 1 << " " << true << true;
        // The room itself is left out of the comparison, or no room could keep a number once it
        // was retyped.
        QTest::newRow("own number retyped") << 2 << "10" << false << true;
        QTest::newRow("new number") << 1 << "12" << false << true;
        // Rooms 1 and 3 both hold "9" in this test. Since only the name is typed, the old
        // duplicate does not hold the window open.
        QTest::newRow("legacy duplicate, name typed") << 3 << "" << false << true;
        // Typing into the number field is enough to trigger the check, even when the text ends up
        // as it was. The stamp of the room stays old here.
        QTest::newRow("legacy duplicate, number typed") << 3 << "9" << true << false;
    }
    void numbersMustBeUnique()
    {
        QFETCH(int, raum);
        QFETCH(QString, getippt);
        QFETCH(bool, abgelehnt);
        QFETCH(bool, geaendert);
        // Creates the duplicate straight in the database, as the window would refuse it, and
        // before the window opens so that it reads the changed row.
        sql("update raeume set nummer = '9' where zaehler = 3");
        Traeume w;
        w.show();
        aufRaum(raum);
        if (getippt.isEmpty())
            tippen(w.BezeichnungEdit, "Gewoelbe");
        else
            tippen(w.NummerEdit, getippt);
        // The signal is emitted by hand, so the check on leaving runs without depending on where
        // the focus goes.
        Q_EMIT w.NummerEdit->editingFinished();   // leaving the field
        QCOMPARE(texte(), abgelehnt ? QStringList{kNummerfehlt} : QStringList());
        w.SchliessenAktion->trigger();
        QCOMPARE(w.isVisible(), abgelehnt);
        // A refused number is reported twice, once on leaving the field and once on closing; an
        // accepted one is not reported at all.
        QCOMPARE(texte().size(), abgelehnt ? 2 : 0);
        if (abgelehnt)
            QCOMPARE(texte().last(), kNummerfehlt);
        // the typed row is posted either way, its last change stamped when it changed
        QCOMPARE(wert("select letzteaenderung from raeume where zaehler = ?", {raum}).toDateTime() > kAlt,
                 geaendert);
        // A refusal must not trap the user: a number no room holds, 77, lets the same window
        // close.
        if (abgelehnt) {
            tippen(w.NummerEdit, "77");
            w.SchliessenAktion->trigger();
            QVERIFY(!w.isVisible());
        }
    }

    void closingWithoutChangeWritesNothing()
    {
        Traeume w;
        w.show();
        aufRaum(1);
        w.SchliessenAktion->trigger();
        QVERIFY(!w.isVisible());
        // Opening, moving and closing must leave all four stamps alone, so merely looking at a
        // room does not count as a change.
        QCOMPARE(zahl("select count(*) from raeume where letzteaenderung <> ?", {kAlt}), 0);
        QVERIFY(texte().isEmpty());
    }

    // One row per room and site, however often it is clicked.
    void tickingWritesOneRow()
    {
        Traeume w;
        aufRaum(3);
        QListWidgetItem *nord = w.HerkunftListBox->item(0);
        // Ends with the same state set twice, after a tick was taken away and set again. A handler
        // that inserted without looking could leave two rows for the pair.
        for (const Qt::CheckState stand : {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Checked})
            nord->setCheckState(stand);
        QCOMPARE(zahl("select count(*) from herkunftzuordnung where raum = 3 and herkunft = 1"), 1);
        nord->setCheckState(Qt::Unchecked);
        QCOMPARE(zahl("select count(*) from herkunftzuordnung where raum = 3"), 0);
        // Three rooms and the guide's row had made four at the start; unticking room 3 took away
        // only what the ticks had added.
        QCOMPARE(zahl("select count(*) from herkunftzuordnung"), 4);   // the other rows stay
        // moving to a room ticks its sites without writing
        aufRaum(1);
        // The tick changes by program here, which can raise the same signal as a click. The count
        // below makes sure that this is not taken for input and written as another row.
        QCOMPARE(nord->checkState(), Qt::Checked);
        QCOMPARE(zahl("select count(*) from herkunftzuordnung"), 4);
        w.reject();
    }

    void withoutWriteRightNothingIsSaved()
    {
        // Set before the window is created, because the window is expected to come up with its
        // controls already locked.
        Globalkonfig.benutzerraeumeschreiben = false;
        // An empty number would hold the window open for a user who may write. A reader could not
        // correct it, so here it must not.
        sql("update raeume set nummer = '' where zaehler = 3");
        Traeume w;
        w.show();
        QVERIFY(!w.Raumbox->isEnabled());
        QVERIFY(!w.HerkunftListBox->isEnabled());
        QVERIFY(!w.FarbeButton->isEnabled());
        QVERIFY(!w.ToolButton7->isEnabled());
        QVERIFY(!w.ToolButton8->isEnabled());
        QVERIFY(!w.EinfuegenAktion->isEnabled());
        // Printing changes nothing in the data and so stays available without the right to write.
        QVERIFY(w.DruckenAktion->isEnabled());
        w.ToolButton7->trigger();
        w.HerkunftListBox->item(0)->setCheckState(Qt::Unchecked);
        aufRaum(3);   // an empty number never holds the window
        w.SchliessenAktion->trigger();
        QVERIFY(!w.isVisible());
        QVERIFY(texte().isEmpty());
        // Rooms, site rows and stamps are all as init() left them, although the new-room action
        // was triggered and the site list was changed by program.
        QCOMPARE(zahl("select count(*) from raeume"), 4);
        QCOMPARE(zahl("select count(*) from herkunftzuordnung"), 4);
        QCOMPARE(zahl("select count(*) from raeume where letzteaenderung <> ?", {kAlt}), 0);
        QString sortierung;
        QVERIFY(!Formularzustandladen(&w, sortierung));   // nor the view
    }

    // The quick search walks the rooms by a field chosen by its title; cut,
    // copy and paste act on the focused field of the room only; Enter moves
    // on except in the remarks.
    void searchEditMenuAndEnter()
    {
        Traeume w;
        w.show();
        // Runs in place of the search dialog and returns its result. If the dialog does not come
        // up on the room table with an empty text and the first field chosen, it is rejected, the
        // cursor stays, and the check for room 4 fails.
        m_antworten->fenster["TFuehrungssuche"] = [](QDialog &d) {
            auto &s = static_cast<TFuehrungssuche &>(d);
            if (s.Tabelle != datenbank->Raeume || !s.Edit1->text().isEmpty() || s.ComboBox1->currentIndex() != 0)
                return int(QDialog::Rejected);
            s.ComboBox1->setCurrentIndex(s.ComboBox1->findText("Bezeichnung"));
            // Lower case on purpose: "turm" must find the room called "Turm".
            s.Edit1->setText("turm");
            s.suchenButton->click();
            return int(QDialog::Accepted);
        };
        w.SuchenAktion->trigger();
        QCOMPARE(w.aktuellerRaum(), 4);
        QCOMPARE(w.NummerEdit->text(), QString("D"));

        QApplication::clipboard()->setText("X");
        w.Grid->setFocus();
        w.EinfuegenAktion->trigger();   // the grid has the focus: nothing
        QCOMPARE(w.NummerEdit->text(), QString("D"));
        // Keyboard focus counts only in an active window, so the test waits for activation before
        // it relies on hasFocus().
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.StockwerkEdit->setFocus();
        QTRY_VERIFY(w.StockwerkEdit->hasFocus());
        w.EinfuegenAktion->trigger();
        QCOMPARE(w.StockwerkEdit->text(), QString("X"));
        // Enter acts like Tab in a single-line field. In the remarks below it has to keep the
        // focus, since there it starts a new line.
        QTest::keyClick(w.StockwerkEdit, Qt::Key_Return);
        QVERIFY(!w.StockwerkEdit->hasFocus());
        w.BemerkungenMemo->setFocus();
        QTest::keyClick(w.BemerkungenMemo, Qt::Key_Return);
        QVERIFY(w.BemerkungenMemo->hasFocus());
        w.SchliessenAktion->trigger();
        QVERIFY(!w.isVisible());
        // The pasted text reached the database through closing alone, so a paste counts as an edit
        // like typing.
        QCOMPARE(wert("select stockwerk from raeume where zaehler = 4").toString(), QString("X"));
    }

    // The filter set here hides rooms only while the window is open.
    void filterEndsWithTheWindow()
    {
        Traeume w;
        w.show();
        QVERIFY(!w.FilterdeaktivierenAktion->isEnabled());
        // Fills in the filter dialog: number equals 9. The click on OK closes it, and result()
        // hands back what the dialog decided, so a refused entry would show as a rejection.
        m_antworten->fenster["TSuchen"] = [](QDialog &d) {
            auto &s = static_cast<TSuchen &>(d);
            s.ComboBox1->addItem("Raumnummer", "nummer");   // fields are offered by title, keeping their name
            s.ComboBox1->setCurrentText("Raumnummer");
            s.ComboBox2->setCurrentIndex(0);   // "ist gleich"
            s.Edit1->setText("9");
            s.OKButton->click();
            return s.result();
        };
        w.FilternAktion->trigger();
        QVERIFY(datenbank->Raeume->filtered());
        QVERIFY(w.FilterdeaktivierenAktion->isEnabled());
        QCOMPARE(nummern(), QStringList{"9"});
        w.SchliessenAktion->trigger();
        QVERIFY(!w.isVisible());
        // Other users of the shared table would otherwise see only room "9" after the window has
        // gone.
        QVERIFY(!datenbank->Raeume->filtered());
        QCOMPARE(nummern(), (QStringList{"10", "9", "C", "D"}));   // order by number stays
    }

    void colourIsPostedOnOk_data()
    {
        // An invalid colour is what Qt's colour dialog returns on cancelling, so the second row
        // stands for Abbrechen.
        QTest::addColumn<QColor>("gewaehlt");
        QTest::newRow("OK") << QColor(0x12, 0x34, 0x56);
        QTest::newRow("Abbrechen") << QColor();
    }
    void colourIsPostedOnOk()
    {
        QFETCH(QColor, gewaehlt);
        // Stored colours have red in the lowest byte, so 255 is pure red, which the button shows
        // after a cancel. The chosen colour 12 34 56 is stored with its bytes turned round, as
        // 0x563412.
        sql("update raeume set farbe = 255 where zaehler = 1");
        Traeume w;
        aufRaum(1);
        m_antworten->naechsteFarbe = gewaehlt;
        w.FarbeButton->click();
        const qint64 farbe = wert("select farbe from raeume where zaehler = 1").toLongLong();
        QCOMPARE(farbe, gewaehlt.isValid() ? qint64(QColorzuTColor(gewaehlt)) : qint64(255));
        // Only a real choice moves the stamp; a cancelled dialog must not mark the room as
        // changed.
        QCOMPARE(wert("select letzteaenderung from raeume where zaehler = 1").toDateTime() > kAlt, gewaehlt.isValid());
        QCOMPARE(w.FarbeButton->palette().color(QPalette::ButtonText),
                 gewaehlt.isValid() ? gewaehlt : QColor(Qt::red));
        w.reject();
    }

    // A room booked from today on stays; otherwise the room and its site
    // rows go on Yes, and past bookings keep its number.
    void deletingARoom_data()
    {
        QTest::addColumn<int>("raum");
        QTest::addColumn<bool>("ja");
        QTest::addColumn<bool>("geloescht");
        QTest::addColumn<QStringList>("fragen");
        QTest::addColumn<QStringList>("meldungen");
        // The booking check comes before the question: no question is expected, so the scripted
        // Yes is never used.
        QTest::newRow("booked tomorrow") << 4 << true << false << QStringList()
                                         << QStringList{"Der Raum D hat noch 1 Raumbelegungen ab heute und kann nicht "
                                                        "gelöscht werden."};
        QTest::newRow("past bookings, Ja") << 2 << true << true << QStringList{"Raum 10 wirklich löschen?"}
                                           << QStringList();
        QTest::newRow("past bookings, Nein") << 2 << false << false << QStringList{"Raum 10 wirklich löschen?"}
                                             << QStringList();
    }
    void deletingARoom()
    {
        QFETCH(int, raum);
        QFETCH(bool, ja);
        QFETCH(bool, geloescht);
        QFETCH(QStringList, fragen);
        QFETCH(QStringList, meldungen);
        Traeume w;
        aufRaum(raum);
        // Queued before the action is triggered, because the question is answered during the
        // trigger.
        m_antworten->antworten = {ja};
        w.ToolButton8->trigger();
        QCOMPARE(m_antworten->fragen, fragen);
        QCOMPARE(texte(), meldungen);
        QCOMPARE(zahl("select count(*) from raeume where zaehler = ?", {raum}), geloescht ? 0 : 1);
        QCOMPARE(zahl("select count(*) from herkunftzuordnung where raum = ?", {raum}), geloescht ? 0 : 1);
        // The booking stays in every row, also when its room is deleted, so the past remains on
        // record under the old room number.
        QCOMPARE(zahl("select count(*) from raumbelegungen where raumnr = ?", {raum}), 1);
        // Guide 2 shares its number with the deleted room 2, so this fails if the site rows are
        // removed by number without looking at the column.
        QCOMPARE(zahl("select count(*) from herkunftzuordnung where guide = 2"), 1);
        // Read before nummern(), which moves the cursor to the end of the table.
        QCOMPARE(w.aktuellerRaum() == raum, !geloescht);
        QCOMPARE(nummern().size(), geloescht ? 3 : 4);
        w.reject();
    }

    void failedDeleteChangesNothing()
    {
        // Makes the database itself refuse the deletion, each engine in its own syntax, so the
        // error path runs with a real error message.
        sql(mysql() ? "create trigger raumsperre before delete on raeume for each row signal sqlstate '45000' "
                      "set message_text = 'gesperrt'"
                    : "create trigger raumsperre before delete on raeume begin select raise(abort, 'gesperrt'); end");
        m_antworten->antworten = {true};
        const bool geloescht = Raumloeschen(2);
        // Dropped before the checks, because a failing check leaves the function at once and the
        // trigger would then block deletions in later tests.
        sql("drop trigger raumsperre");
        QVERIFY(!geloescht);
        QCOMPARE(zahl("select count(*) from raeume"), 4);
        // The site row must still be there: removing it and removing the room succeed or fail
        // together, so a refused deletion leaves no room stripped of its sites.
        QCOMPARE(zahl("select count(*) from herkunftzuordnung where raum = 2"), 1);
        // The question is recorded apart from the messages, so the error is the only text counted.
        QCOMPARE(texte().size(), 1);
        QVERIFY2(texte().first().startsWith("Der Raum konnte nicht gelöscht werden.\n"), qPrintable(texte().first()));
        QVERIFY(texte().first().contains("gesperrt"));
        // the core refuses to run outside a transaction
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, Raumentfernen(2));
        // The exception has to come before anything is deleted, since without a transaction
        // nothing could be taken back.
        QCOMPARE(zahl("select count(*) from herkunftzuordnung where raum = 2"), 1);
    }

    // A booking ends "today or later" from midnight on.
    void bookingsFromToday()
    {
        QCOMPARE(Raumbelegungenabheute(4), 1);
        QCOMPARE(Raumbelegungenabheute(2), 0);
        // This booking ended at 00:30 today, and the clock stands at 10:00. It still counts,
        // because the end is compared with the start of the day and not with the current time.
        sql("insert into raumbelegungen (raumnr, von, bis) values (2, ?, ?)",
            {QDateTime(QDate(2026, 12, 17), QTime(23, 0)), QDateTime(QDate(2026, 12, 18), QTime(0, 30))});
        QCOMPARE(Raumbelegungenabheute(2), 1);
    }
};

// The tests open real windows and so need the application object that this macro creates before it
// runs them.
QTEST_MAIN(TestRaeume)
#include "tst_raeume.moc"
