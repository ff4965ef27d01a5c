// The info board on a small database, offscreen, answering through the
// message seam: which notes a user sees in a period, the sender filter, the
// newest selected, new notes and their defaults, delete, the write right and
// the stamp of a changed note; the tour planning board's "i".

#include "Fokuswege.h"
#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "controls/Zeitraumwahl.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Infoforum.h"
#include "tours/TPlanung.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

namespace {

// The fixed day of the tests. Its week runs from Monday 05.02. to Sunday 11.02., so the notes of
// the day before and the day after fall into the current week too.
const QDate kHeute(2024, 2, 7);   // a Wednesday
// `tage` shifts the day: um(0, 0, 1) is 08.02.2024 00:00, the first moment that no longer belongs
// to the fixed day.
QDateTime um(int h, int m, int tage = 0) { return QDateTime(kHeute.addDays(tage), QTime(h, m)); }

// The keys of the notes listed, in list order (read through the panels, scrolling).
QList<int> gelistet(TInfoforum &f)
{
    QList<int> l;
    // Reads one page of panels at a time. The scroll bar limits the value to its maximum, so the
    // last page can overlap the one before it, and the check for known keys keeps such notes from
    // being listed twice. The end is tested after reading, so a list that needs no scrolling is
    // still read once.
    for (int oben = 0;; oben += TInfoforum::kPanels) {
        f.Bildlauf->setValue(oben);
        // isHidden() tells whether the panel itself was hidden. isVisible() would be false
        // throughout, as most tests never show the window.
        for (Infopanel *p : std::as_const(f.Panels))
            if (!p->isHidden() && !l.contains(p->zaehler))
                l << p->zaehler;
        if (oben >= f.Bildlauf->maximum())
            break;
    }
    f.Bildlauf->setValue(0);
    return l;
}

} // namespace

// The notes are written straight into the table before each test, and the user, the rights and the
// clock are set globally. The tests then drive the window's own controls and compare the keys
// listed with those expected. What was stored is read back by separate queries, so a value that
// exists only in the window does not pass.
class TestInfoforum : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void notiz(int zaehler, const QDateTime &wann, int von, const QVariant &fuer, const QString &text = "Hallo")
    {
        // One moment serves as the note's date, its creation and its last change, so a later
        // change of the stamp can be recognised. The sender's name is stored as "n" and the
        // number, unlike any name in the user table.
        m_db->sql("insert into infos (zaehler, eintragsdatum, nutzername, nutzernr, wichtig, bemerkungen, fuer, "
                  "angelegtvonnutzernr, angelegtam, letzteaenderung) values (?, ?, ?, ?, 0, ?, ?, ?, ?, ?)",
                  {zaehler, wann, QString("n%1").arg(von), von, text, fuer, von, wann, wann});
    }
    QVariant wert(const QString &sql, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(sql, werte);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        m_modul = m_db->anmelden();
        // The users stay for the whole run, since init empties only the notes. The full names
        // matter: recipients are stored as such a name, and the sender list offers them.
        m_db->sql("insert into nutzer (zaehler, benutzername, name) values (1, 'anna', 'Anna Alt'), "
                  "(2, 'bernd', 'Bernd Berg'), (3, 'carla', 'Carla Cors')");
    }
    void cleanupTestCase() { m_modul.reset(); }

    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        setzeUhr(um(16, 0));
        // The user is Anna throughout. Notes addressed to her full name, to "Jeder" or to nobody,
        // whether empty or null, are hers to see; notes 5 and 6 are not, although she wrote the
        // latter.
        Globalkonfig.Benutzernr = 1;
        Globalkonfig.Benutzername = "anna";
        Globalkonfig.vollstaendigerbenutzername = "Anna Alt";
        Globalkonfig.benutzerinfosschreiben = true;
        m_db->leeren({"infos"});
        notiz(1, um(10, 0), 2, "Jeder");
        notiz(2, um(11, 0), 2, "Anna Alt");
        notiz(3, um(12, 0), 2, "");
        notiz(4, um(13, 0), 3, QVariant());
        notiz(5, um(14, 0), 3, "Bernd Berg");     // for another user
        notiz(6, um(15, 0), 1, "Carla Cors");     // my own, to another user
        notiz(7, um(9, 0, -1), 3, "Jeder");       // yesterday
        notiz(8, um(0, 0, 1), 2, "Jeder");        // the next midnight
    }
    void cleanup()
    {
        m_antworten.reset();
        setzeUhr({});
    }

    void periodRecipientsAndSender()
    {
        TInfoforum tag(nullptr, kHeute, kHeute);   // the planning board's call
        // Newest first. Notes 5 and 6 are meant for others, and 7 and 8 lie on the neighbouring
        // days.
        QCOMPARE(gelistet(tag), (QList<int>{4, 3, 2, 1}));
        QCOMPARE(tag.gewaehlterZaehler(), 4);     // the newest
        QCOMPARE(tag.Zeitraum->currentIndex(), 0);

        TInfoforum f;
        QCOMPARE(f.Zeitraum->currentText(), QStringLiteral("aktuelle Woche"));
        // The week adds both neighbours: note 8 comes first as the latest, note 7 from the day
        // before last.
        QCOMPARE(gelistet(f), (QList<int>{8, 4, 3, 2, 1, 7}));
        // Note 8 is dated exactly 00:00 of the next day, so it also checks that the day's upper
        // limit is exclusive.
        f.Zeitraum->setCurrentText("aktueller Tag");   // the whole day, not its midnight only
        QCOMPARE(gelistet(f), (QList<int>{4, 3, 2, 1}));
        // The date is picked through the real calendar popup, for which the window has to be shown
        // and active.
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Zeitraum->setCurrentIndex(0);
        QVERIFY(Kalenderwaehlen(f.dateedit2, kHeute.addDays(1)));   // picking a date reloads
        QCOMPARE(gelistet(f), (QList<int>{8, 4, 3, 2, 1}));

        // The sender is chosen while the filter is still off, so ticking the box has to apply the
        // name already set. Of Carla's notes 4, 5 and 7, only 4 is both visible to Anna and inside
        // the period.
        f.Nutzerliste->setCurrentText("Carla Cors");
        f.nutzerenabled->setChecked(true);
        QVERIFY(f.Nutzerliste->isEnabled());
        QCOMPARE(gelistet(f), QList<int>{4});
        f.Nutzerliste->setCurrentText("Bernd Berg");
        // QComboBox emits activated only for a user's choice, not for setCurrentText, so the
        // signal is sent by hand to reload the list.
        Q_EMIT f.Nutzerliste->activated(f.Nutzerliste->currentIndex());
        QCOMPARE(gelistet(f), (QList<int>{8, 3, 2, 1}));
        f.nutzerenabled->setChecked(false);
        QCOMPARE(gelistet(f).size(), 5);

        // the panels: sender, recipient, date, mark; the recipients sorted
        Infopanel *p = f.Panels.at(0);
        // The panel shows the name stored in the note, "n2", and not the one from the user table.
        QCOMPARE(p->Absender->text(), QStringLiteral("n2"));
        QCOMPARE(p->Datum->text(), QStringLiteral("08.02.2024 00:00"));
        QCOMPARE(p->Empfaenger->currentText(), QStringLiteral("Jeder"));
        QStringList empfaenger;
        for (int i = 0; i < p->Empfaenger->count(); ++i)
            empfaenger << p->Empfaenger->itemText(i);
        QCOMPARE(empfaenger, (QStringList{"Anna Alt", "Bernd Berg", "Carla Cors", "Jeder"}));
    }

    void newNote()
    {
        TInfoforum f;
        // No note is dated in the previous year, so the list is empty, and a note made now would
        // not appear in it either.
        f.Zeitraum->setCurrentText("Vorjahr");
        QVERIFY(gelistet(f).isEmpty());
        f.NeuAktion->trigger();
        QCOMPARE(f.Zeitraum->currentText(), QStringLiteral("aktuelle Woche"));   // a period that shows it
        const int neu = wert("select max(zaehler) from infos").toInt();
        QCOMPARE(f.gewaehlterZaehler(), neu);
        // The new note is dated 16:00 on the fixed day and comes second, after note 8. It must be
        // the selected one all the same, so the selection follows the key and not the top of the
        // list.
        QCOMPARE(gelistet(f).mid(0, 2), (QList<int>{8, neu}));   // after the note of the next midnight
        QSqlQuery q = m_db->verbindung().ausfuehren(
            "select nutzernr, angelegtvonnutzernr, nutzername, fuer, wichtig, eintragsdatum from infos where zaehler = ?",
            {neu});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toString(), QStringLiteral("anna"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("Jeder"));
        QCOMPARE(q.value(4).toBool(), false);
        QCOMPARE(ZeitpunktAusWert(q.value(5)), um(16, 0));
    }

    void deleteAsks()
    {
        TInfoforum f(nullptr, kHeute, kHeute);
        // The newest note, 4, is selected on opening. The first answer declines and leaves eight
        // notes; the second deletes it, and the selection passes to note 3.
        m_antworten->antworten = {false, true};
        f.LoeschenAktion->trigger();
        QCOMPARE(wert("select count(*) from infos").toInt(), 8);
        f.LoeschenAktion->trigger();
        QCOMPARE(m_antworten->fragen, QStringList(2, QStringLiteral("Infoeintrag wirklich löschen?")));
        QCOMPARE(wert("select count(*) from infos where zaehler = 4").toInt(), 0);
        QCOMPARE(gelistet(f), (QList<int>{3, 2, 1}));
        QCOMPARE(f.gewaehlterZaehler(), 3);
    }

    void editsArePostedAndStampedOnlyWhenChanged()
    {
        const QVariant vorher = wert("select letzteaenderung from infos where zaehler = 3");
        // An hour later than in init, so that a stamp written during this test differs from any
        // already stored.
        setzeUhr(um(17, 0));
        {
            TInfoforum f(nullptr, kHeute, kHeute);
            // The list is 4, 3, 2, 1 and positions count from zero, so 1 is note 3 and 2 is note
            // 2.
            QVERIFY(f.waehlen(1));   // note 3, nothing typed
            f.done(QDialog::Accepted);
        }
        QCOMPARE(wert("select letzteaenderung from infos where zaehler = 3"), vorher);
        {
            TInfoforum f(nullptr, kHeute, kHeute);
            QVERIFY(f.waehlen(1));
            f.Panels.at(1)->Memo->setPlainText("Bitte zurückrufen");
            f.Panels.at(1)->Wichtig->setChecked(true);
            QVERIFY(f.waehlen(2));   // selecting another note posts it
            // Queried while the window is still open, which shows that the change of selection did
            // the posting and not the closing.
            QCOMPARE(wert("select bemerkungen from infos where zaehler = 3").toString(),
                     QStringLiteral("Bitte zurückrufen"));
            QCOMPARE(ZeitpunktAusWert(wert("select letzteaenderung from infos where zaehler = 3")), um(17, 0));
            f.Panels.at(2)->Empfaenger->setCurrentText("Carla Cors");
            f.done(QDialog::Accepted);   // closing posts
        }
        QVERIFY(wert("select wichtig from infos where zaehler = 3").toBool());
        QCOMPARE(wert("select fuer from infos where zaehler = 2").toString(), QStringLiteral("Carla Cors"));
        // A new window loads the notes afresh: note 2 now goes to Carla and has left Anna's list.
        TInfoforum f(nullptr, kHeute, kHeute);
        QCOMPARE(gelistet(f), (QList<int>{4, 3, 1}));   // no longer meant for me
    }

    void readOnlyWithoutTheRight()
    {
        Globalkonfig.benutzerinfosschreiben = false;
        // Note 4 was last changed at 13:00 and the clock stands at 16:00, so even a stamp without
        // a change of text would be noticed.
        const QVariant vorher = wert("select letzteaenderung from infos where zaehler = 4");
        TInfoforum f(nullptr, kHeute, kHeute);
        QVERIFY(!f.NeuAktion->isEnabled());
        QVERIFY(!f.LoeschenAktion->isEnabled());
        Infopanel *p = f.Panels.at(0);
        QVERIFY(p->Memo->isReadOnly());
        QVERIFY(!p->Wichtig->isEnabled());
        QVERIFY(!p->Empfaenger->isEnabled());
        // A read-only memo still accepts text set from code, so this gets past the locked field
        // and tests that closing does not post without the right.
        p->Memo->setPlainText("geändert");   // as if typed: nothing reaches the note
        f.done(QDialog::Accepted);
        QCOMPARE(wert("select bemerkungen from infos where zaehler = 4").toString(), QStringLiteral("Hallo"));
        QCOMPARE(wert("select letzteaenderung from infos where zaehler = 4"), vorher);
    }

    void planningBoardOpensItsDay()
    {
        Globalkonfig.benutzerfuehrungenlesen = true;
        TPlanung board(nullptr, kHeute);
        QVERIFY(!board.InfoButton->isHidden());
        QList<int> liste;
        // The list is read inside the handler, while the board's info window exists. It must equal
        // the one for a single day, so the board passes its own day as the period.
        m_antworten->fenster["TInfoforum"] = [&](QDialog &d) {
            liste = gelistet(static_cast<TInfoforum &>(d));
            return int(QDialog::Accepted);
        };
        board.InfoButton->click();
        QCOMPARE(liste, (QList<int>{4, 3, 2, 1}));
        // Five days on is 12.02.2024, later than any of the notes, and the button must disappear
        // once the board has loaded that day.
        board.setTag(kHeute.addDays(5));
        board.fuehrungenanzeigen(kHeute.addDays(5));
        QVERIFY(board.InfoButton->isHidden());   // no notes that day
    }
};

QTEST_MAIN(TestInfoforum)
#include "tst_infoforum.moc"
