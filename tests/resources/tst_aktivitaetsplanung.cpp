// The activities board and its edit window on a small database, offscreen,
// answering through the message seam: loading by period and date, new
// activities from a selection, drag and stretch, edit, delete, the write right
// and activities gone meanwhile.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "controls/Planer.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Aktivitaeten.h"
#include "resources/Aktivitaetsplanung.h"

#include <QAction>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

namespace {

// 5 February 2024 is a Monday, so the day offset given to am() is also the position in the week
// view: 0 is Monday, 3 is Thursday, and 7 is already the Monday after.
const QDate kMontag(2024, 2, 5);
QDateTime am(int tag, int h, int m) { return QDateTime(kMontag.addDays(tag), QTime(h, m)); }

// The keys are sorted as text, so a comparison does not depend on the order in which the board
// loaded them. An activity within one day has its plain number as key, one that runs over midnight
// has a key per day, such as 2/1 and 2/2.
QStringList schluessel(const Planer *plan)
{
    QStringList l;
    for (const Planereintrag &e : plan->eintraege())
        l << e.schluessel;
    l.sort();
    return l;
}

} // namespace

// The tests build their own board on the rows written by init(), drive it by emitting the
// planner's signals or triggering its actions, and then look at the table, the planner's items or
// both. Windows, menus and questions are answered from m_antworten, so a script has to be in place
// before the signal that needs it.
class TestAktivitaetsplanung : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Comes from m_db->anmelden() and is released in cleanupTestCase(), while m_db still exists.
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    // Writes straight to the table, past the board. A board that is already open does not learn of
    // the row, so the tests insert before they build it or call Aktivitaetenladen() afterwards.
    void aktivitaet(int zaehler, const QDateTime &von, const QDateTime &bis, const QString &name = "Sitzung")
    {
        m_db->sql("insert into aktivitaeten (zaehler, beginn, ende, name, bemerkungen) values (?, ?, ?, ?, '')",
                  {zaehler, von, bis, name});
    }
    // A missing row gives two invalid times. They match no expected pair, so a lost activity shows
    // up as a failed comparison.
    QPair<QDateTime, QDateTime> zeiten(int zaehler)
    {
        QSqlQuery q = m_db->verbindung().ausfuehren("select beginn, ende from aktivitaeten where zaehler = ?", {zaehler});
        if (!q.next())
            return {};
        return {ZeitpunktAusWert(q.value(0)), ZeitpunktAusWert(q.value(1))};
    }
    int anzahl() { return m_db->verbindung().einzelwert("select count(*) from aktivitaeten").toInt(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        m_modul = m_db->anmelden();
    }
    void cleanupTestCase() { m_modul.reset(); }

    // QtTest calls this before each test and each data row, so changes to the table or the
    // settings do not reach the next one. The keys are set by hand because the tests address the
    // activities as 1, 2 and 3.
    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        // The board opens on the date of this clock, which keeps the expected day independent of
        // the day the tests run.
        setzeUhr(am(1, 9, 0));   // Tuesday
        // The items' slots are quarter hours counted from this hour: 10:00 is (10 - 7) * 4 = 12,
        // and midnight at the end of the day is (24 - 7) * 4 = 68.
        Globalkonfig.fuehrungsbeginn = 7;
        Globalkonfig.fuehrungsende = 24;
        // The length a new activity gets when only a single row was selected.
        Globalkonfig.themenzeit = QTime(1, 30);
        Globalkonfig.Benutzernr = 3;
        // Has to be set again each time, because withoutWriteRight() takes the right away.
        Globalkonfig.benutzeraktivitaetenschreiben = true;
        m_db->leeren({"aktivitaeten"});
        aktivitaet(1, am(1, 10, 0), am(1, 11, 0));          // Tuesday
        aktivitaet(2, am(1, 23, 0), am(2, 1, 0));           // Tuesday night
        // These times lie off the quarter-hour grid, which lets dragAndStretch() notice a move
        // that rounds the minutes.
        aktivitaet(3, am(0, 10, 50), am(0, 11, 50));        // Monday
    }
    void cleanup()
    {
        m_antworten.reset();
        setzeUhr({});
    }

    void loadsByViewAndDate()
    {
        Taktivitaetsplanung board;
        QCOMPARE(board.Dateedit1->date(), kMontag.addDays(1));
        // The day view shows Tuesday only. Activity 2 runs past midnight, so its first piece
        // stands here and its second one on Wednesday.
        QCOMPARE(schluessel(board.Plan), (QStringList{"1", "2/1"}));
        // The first heading is empty; the days start at index 1.
        QCOMPARE(board.Plan->ueberschriften(), (QStringList{"", "06.02.2024"}));
        board.Dateedit1->setDate(kMontag.addDays(2));   // choosing a date reloads
        QCOMPARE(schluessel(board.Plan), QStringList{"2/2"});
        board.WochenansichtAktion->trigger();
        // The chosen Wednesday stands for its whole week, so Monday's activity 3 and both pieces
        // of activity 2 appear.
        QCOMPARE(schluessel(board.Plan), (QStringList{"1", "2/1", "2/2", "3"}));
        QCOMPARE(board.Plan->positionen(), 7);
        QCOMPARE(board.Plan->ueberschriften().at(1), QStringLiteral("05.02.2024"));
        board.naechsterTagButton->click();   // still the same week
        QCOMPARE(board.Plan->eintraege().size(), 4);
        board.Dateedit1->setDate(kMontag.addDays(7));
        QVERIFY(board.Plan->eintraege().isEmpty());
        QVERIFY(!board.LoeschenAktion->isEnabled());
    }

    // These slots count from midnight, unlike those of the items, which count from the first hour:
    // slot 40 is 40 * 15 minutes, so 10:00. The end slot is not included, so 40 to 46 are six
    // quarters and end at 11:30.
    void newActivity_data()
    {
        QTest::addColumn<int>("von");   // absolute slots
        QTest::addColumn<int>("bis");
        QTest::addColumn<QDateTime>("beginn");
        QTest::addColumn<QDateTime>("ende");
        // One row alone takes its length from themenzeit: 10:00 plus 1:30 gives 11:30, not 10:15.
        QTest::newRow("eine Zeile mit Themenzeit") << 40 << 41 << am(3, 10, 0) << am(3, 11, 30);
        QTest::newRow("Spanne") << 40 << 46 << am(3, 10, 0) << am(3, 11, 30);
        // 23:45 plus 1:30 would run into Friday. The expected end is then the start itself, and
        // the activity stays on its day.
        QTest::newRow("letzte Zeile") << 95 << 96 << am(3, 23, 45) << am(3, 23, 45);
    }
    void newActivity()
    {
        QFETCH(int, von);
        QFETCH(int, bis);
        Taktivitaetsplanung board;
        board.WochenansichtAktion->trigger();
        QString beginntext;
        // The cast relies on the map key being the class of the window. The handler runs while the
        // double-click below is being handled, and the typed name is expected in the table
        // although the window ends with Rejected.
        m_antworten->fenster["TAktivitaeten"] = [&](QDialog &d) {
            auto &f = static_cast<TAktivitaeten &>(d);
            beginntext = f.Beginnlabel->text();
            f.Nameedit->setText("Planung");
            // setText() does not emit textEdited, so the signal is sent by hand to make the text
            // count as typed.
            Q_EMIT f.Nameedit->textEdited("Planung");
            f.reject();
            return int(QDialog::Rejected);
        };
        Q_EMIT board.Plan->zelleDoppelklick(3, von, bis);   // Thursday
        QCOMPARE(m_antworten->gezeigteFenster, QStringList{"TAktivitaeten"});
        QCOMPARE(anzahl(), 4);
        // The rows from init() have the keys 1 to 3, so the highest key belongs to the new row.
        const int neu = m_db->verbindung().einzelwert("select max(zaehler) from aktivitaeten").toInt();
        QFETCH(QDateTime, beginn);
        QFETCH(QDateTime, ende);
        QCOMPARE(zeiten(neu), qMakePair(beginn, ende));
        QCOMPARE(m_db->verbindung().einzelwert("select name from aktivitaeten where zaehler = ?", {neu}).toString(),
                 QStringLiteral("Planung"));
        QCOMPARE(m_db->verbindung().einzelwert("select angelegtvonnutzernr from aktivitaeten where zaehler = ?", {neu}).toInt(), 3);
        QVERIFY(beginntext.startsWith(QStringLiteral("Beginn: Do, 08.02.2024, ")));
        // the item stands at once, with the name typed
        const Planereintrag *e = board.Plan->eintrag(QString::number(neu));
        QVERIFY(e);
        QCOMPARE(e->position, 3);
        QVERIFY(e->text.contains(QStringLiteral("<b>Planung</b>")));
    }

    void dragAndStretch()
    {
        aktivitaet(4, am(0, 22, 0), am(1, 2, 0));   // Monday night
        Taktivitaetsplanung board;
        board.WochenansichtAktion->trigger();
        // Monday to Wednesday, the real minutes kept
        Q_EMIT board.Plan->eintragVerschoben("3", 0, 0, 2, 0, 2);
        // The minutes 10:50 and 11:50 survive the move; only the day changes.
        QCOMPARE(zeiten(3), qMakePair(am(2, 10, 50), am(2, 11, 50)));
        QCOMPARE(board.Plan->eintrag("3")->position, 2);
        // the end of the second day's piece moves on its own day
        Q_EMIT board.Plan->eintragGroesseGeaendert("4/2", 0, 2);
        // Two slots are 30 minutes, so 02:00 becomes 02:30 while Monday's start stays.
        QCOMPARE(zeiten(4), qMakePair(am(0, 22, 0), am(1, 2, 30)));
        // the first day's lower edge is not the activity's end: nothing changes
        Q_EMIT board.Plan->eintragGroesseGeaendert("4/1", 0, -4);
        QCOMPARE(zeiten(4), qMakePair(am(0, 22, 0), am(1, 2, 30)));
        // Slot 68 is midnight: the item still reaches the end of its day although the signal
        // reported the edge four slots higher.
        QCOMPARE(board.Plan->eintrag("4/1")->ende, 68);
        // a piece dragged moves the whole activity by a day
        Q_EMIT board.Plan->eintragVerschoben("4/2", 0, 0, 2, 0, 1);
        // Only the second piece was grabbed, yet start and end both move by one day and the length
        // of four and a half hours stays.
        QCOMPARE(zeiten(4), qMakePair(am(1, 22, 0), am(2, 2, 30)));
        QCOMPARE(schluessel(board.Plan), (QStringList{"1", "2/1", "2/2", "3", "4/1", "4/2"}));
        QVERIFY(m_antworten->meldungen.isEmpty());
    }

    void withoutWriteRight()
    {
        Globalkonfig.benutzeraktivitaetenschreiben = false;
        Taktivitaetsplanung board;
        QVERIFY(board.Plan->eintrag("1")->fest);
        board.NeuAktion->trigger();
        // The delete action needs a selected activity, and trigger() has no effect on a disabled
        // action, so the selection comes first.
        Q_EMIT board.Plan->eintragGewaehlt("1");
        board.LoeschenAktion->trigger();
        QCOMPARE(m_antworten->texte(),
                 (QStringList{"Sie haben keine Schreibrechte.", "Sie haben keine Schreibrechte."}));
        // The signal is emitted although the item is fixed, so the board itself has to refuse the
        // move.
        Q_EMIT board.Plan->eintragVerschoben("1", 0, 0, 0, 4, 0);
        QCOMPARE(zeiten(1), qMakePair(am(1, 10, 0), am(1, 11, 0)));
        QCOMPARE(board.Plan->eintrag("1")->anfang, 12);   // back in its place
        // Starts as true so that a window that never opens fails the check below as well.
        bool aktiv = true;
        m_antworten->fenster["TAktivitaeten"] = [&](QDialog &d) {
            aktiv = static_cast<TAktivitaeten &>(d).Aktivitaetbox->isEnabled();
            d.reject();
            return int(QDialog::Rejected);
        };
        Q_EMIT board.Plan->eintragDoppelklick("1");
        QVERIFY(!aktiv);
        QCOMPARE(anzahl(), 3);
    }

    void deleteActivity()
    {
        Taktivitaetsplanung board;
        board.WochenansichtAktion->trigger();
        // Two right-clicks follow, each with its own menu choice; the answers are used in the same
        // order, first No, then Yes.
        m_antworten->menueeintraege = QStringList{"Buchung löschen", "Buchung löschen"};
        m_antworten->antworten = {false, true};
        Q_EMIT board.Plan->eintragRechtsklick("2/2", QPoint());
        // The key of a piece leads to the number of the whole activity.
        QCOMPARE(board.ausgewaehlteAktivitaet, 2);
        QCOMPARE(anzahl(), 3);   // No keeps it
        Q_EMIT board.Plan->eintragRechtsklick("2/2", QPoint());
        QCOMPARE(m_antworten->fragen, QStringList(2, QStringLiteral("Aktivität wirklich löschen ?")));
        QCOMPARE(anzahl(), 2);
        QCOMPARE(schluessel(board.Plan), (QStringList{"1", "3"}));   // both pieces gone, the rest stays
        QVERIFY(!board.LoeschenAktion->isEnabled());
    }

    void goneMeanwhile()
    {
        Taktivitaetsplanung board;
        // The row goes without the board noticing, so item "1" still stands in the planner when
        // the signals arrive.
        m_db->sql("delete from aktivitaeten where zaehler = 1");
        Q_EMIT board.Plan->eintragDoppelklick("1");
        Q_EMIT board.Plan->eintragVerschoben("1", 0, 0, 0, 4, 0);
        QVERIFY(m_antworten->gezeigteFenster.isEmpty());
        QCOMPARE(schluessel(board.Plan), QStringList{"2/1"});   // read again
        // The second round puts the row back, reloads the board so that it can be selected, and
        // removes it again before the deletion is confirmed.
        aktivitaet(1, am(1, 10, 0), am(1, 11, 0));
        board.Aktivitaetenladen(board.Dateedit1->date());
        Q_EMIT board.Plan->eintragGewaehlt("1");
        m_db->sql("delete from aktivitaeten where zaehler = 1");
        m_antworten->antworten = {true};
        board.LoeschenAktion->trigger();
        // Activities 2 and 3 remain: confirming the deletion of a row that is already gone must
        // not touch another one.
        QCOMPARE(anzahl(), 2);
        QCOMPARE(schluessel(board.Plan), QStringList{"2/1"});
    }

    void editorKeepsAnEndBeforeTheStart()
    {
        Taktivitaetsplanung board;
        int schliessversuche = 0;
        bool geschlossen = false;
        QString beginn, ende;
        // The first attempt to close has the end at 09:00, before the start at 10:00, and must
        // leave the window open. The second one has a valid end and must close it.
        m_antworten->fenster["TAktivitaeten"] = [&](QDialog &d) {
            auto &f = static_cast<TAktivitaeten &>(d);
            connect(&f, &QDialog::finished, &f, [&] { geschlossen = true; });
            f.Endeedit->setDateTime(am(1, 9, 0));
            ++schliessversuche;
            f.reject();
            // If the first attempt closes the window, the handler stops here and the counter stays
            // at 1, which fails the comparison with 2 below.
            if (geschlossen)
                return int(QDialog::Rejected);
            f.Standortedit->setText("Saal");
            Q_EMIT f.Standortedit->textEdited("Saal");
            f.Endeedit->setDateTime(am(1, 12, 15));
            beginn = f.Beginnlabel->text();
            ende = f.Endelabel->text();
            ++schliessversuche;
            f.reject();
            return int(QDialog::Rejected);
        };
        Q_EMIT board.Plan->eintragDoppelklick("1");
        QCOMPARE(schliessversuche, 2);
        QVERIFY(geschlossen);
        QCOMPARE(m_antworten->texte(), QStringList{"Das Ende der Aktivität liegt vor ihrem Beginn."});
        QCOMPARE(beginn, QStringLiteral("Beginn: Di, 06.02.2024, 10:00"));
        QCOMPARE(ende, QStringLiteral("Ende: 12:15"));
        QCOMPARE(zeiten(1), qMakePair(am(1, 10, 0), am(1, 12, 15)));
        QCOMPARE(m_db->verbindung().einzelwert("select standort from aktivitaeten where zaehler = 1").toString(),
                 QStringLiteral("Saal"));
        // the item follows the record: place and times
        QCOMPARE(board.Plan->eintrag("1")->ende, 21);
    }
};

QTEST_MAIN(TestAktivitaetsplanung)
#include "tst_aktivitaetsplanung.moc"
