// A guide's absences and availability ranges on both engines: the period
// text, then the windows offscreen through their openers: a new absence with
// and without remembered hours, the kind switch, the calendar, deleting all
// of one guide, the date rule and the refusals of the time boxes, the rights,
// a failed post on closing, the export of the computed period; the ranges
// with their insert, refusal and delete; and the guide list's commands.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "Xlsxleser.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Tabelle.h"
#include "data/Tools.h"
#include "resources/Guidelist.h"
#include "resources/Guidepruefungen.h"
#include "resources/Guidezeiten.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QToolButton>
#include <QtTest>

namespace {
// Builds a moment in 2026, the year shared by the fixture rows and the fixed clock. Left-out hours
// and minutes mean midnight, so zp(6, 15) is 15.06.2026 00:00.
QDateTime zp(int monat, int tag, int stunde = 0, int minute = 0)
{
    return {QDate(2026, monat, tag), QTime(stunde, minute)};
}

// Types a time into a box and leaves it.
void zeitTippen(QComboBox *box, const QString &text)
{
    // Setting the text from code does not make the line edit report the end of typing, so the
    // signal is emitted by hand; without it the window would see new text but no finished input.
    box->setEditText(text);
    Q_EMIT box->lineEdit()->editingFinished();
}
} // namespace

// A test opens a window through its real opener. The scripted answerer is handed the dialog, runs
// the test's steps in it and returns a result, so the opener comes back without a user. Values are
// mostly gathered inside the step and compared after the window has closed, together with the
// questions and messages the answerer recorded and the rows read directly from the database. The
// windows work on the shared datasets reached through `datenbank`, which some steps move on
// purpose.
class TestGuidezeiten : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // The data module that the login returns. It is released before m_db, both in cleanupTestCase
    // and by the reverse order in which members are destroyed.
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;
    // Serves as HOME during the run and takes the exported workbook; the directory disappears with
    // the test object.
    QTemporaryDir m_heim;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    int anzahl(const QString &tabelle, int guide)
    {
        // A placeholder can stand for a value but not for a table name, so the table is put into
        // the text and only the guide's key is bound.
        return wert(QString("select count(*) from %1 where guidezaehler = ?").arg(tabelle), {guide}).toInt();
    }
    // Opens the window through its opener and runs `schritt` in it.
    template <class Fenster>
    void oeffnen(const char *klasse, void (*oeffner)(QWidget *, int), int guide,
                 const std::function<void(Fenster &)> &schritt)
    {
        // Shows that the handler really ran. If the opener returned without showing the window,
        // the checks inside the step would be skipped silently, and this flag turns that into a
        // failure.
        bool gezeigt = false;
        // The handler is found by class name and the cast is unchecked, so `klasse` has to name
        // the same class as `Fenster`; the two wrappers below keep each pair together. It captures
        // locals by reference and is therefore meant for this one call. The next opening of the
        // same class replaces it.
        m_antworten->fenster[klasse] = [&](QDialog &d) {
            gezeigt = true;
            schritt(static_cast<Fenster &>(d));
            return int(QDialog::Rejected);
        };
        oeffner(nullptr, guide);
        QVERIFY(gezeigt);
    }
    // Wraps the absence window; being a lambda inside the step, a failing QVERIFY there leaves the
    // step only, and the test function carries on after the window.
    void abwesenheiten(int guide, const std::function<void(Tguidezeitdetail &)> &schritt)
    {
        oeffnen("Tguidezeitdetail", &Guideabwesenheitenoeffnen, guide, schritt);
    }
    void verfuegbarkeiten(int guide, const std::function<void(TGuideanwesendzeiten &)> &schritt)
    {
        oeffnen("TGuideanwesendzeiten", &Guideverfuegbarkeitoeffnen, guide, schritt);
    }
    static QString zeitraum(Tguidezeitdetail &f, int zeile)
    {
        // Column 1 holds the computed period text, between the weekly mark in column 0 and the
        // reason in column 2.
        return f.Grid->model()->index(zeile, 1).data().toString();
    }
    static int zeileMit(TTMSDBBrixelGrid *grid, const QString &text)
    {
        // Finds a row by its complete period text and gives -1 if none matches. The text changes
        // with each edit of the row, so a search has to use the wording valid at that moment.
        for (int z = 0; z < grid->model()->rowCount(); ++z)
            if (grid->model()->index(z, 1).data().toString() == text)
                return z;
        return -1;
    }
    static void zeileWaehlen(TTMSDBBrixelGrid *grid, int zeile) { grid->setCurrentIndex(grid->model()->index(zeile, 1)); }

private slots:
    void initTestCase()
    {
        // The order counts: HOME points to the temporary directory before QSettings is used, so
        // that settings located through HOME are cleared there and not in the account running the
        // test, and the login follows on that empty state.
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        qputenv("HOME", m_heim.path().toUtf8());
        QSettings().clear();
        m_modul = m_db->anmelden();
        // The guides are inserted once for the whole run, because init empties only the absence
        // and range tables. Guide 3 gets no rows in either, which gives the tests an empty list to
        // start from.
        sql("insert into guides (zaehler, name, vorname) values (1, 'Adler', 'Anna'), (2, 'Berg', 'Ben'), "
            "(3, 'Cramer', 'Clara')");
    }

    void cleanupTestCase() { m_modul.reset(); }

    void init()
    {
        // A fresh answerer for each test lets the recorded questions and messages be compared as
        // complete lists, with nothing left from the test before.
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        // Today is 10.06.2026, 09:00. The defaults of new absences and ranges are computed from
        // this day, so the expected texts can name it.
        setzeUhr(zp(6, 10, 9));
        Globalkonfig.benutzerfuehrungenschreiben = true;
        // Zero matches none of the inserted guides, so the tests run as an ordinary account with
        // the write right unless they set a guide themselves.
        Globalkonfig.benutzerguidezaehler = 0;
        m_db->leeren({"guidezeiten", "guideverfuegbarkeit"});
        // Guide 1: a weekly timed absence and a one-off; guide 2: one all-day absence and a range.
        sql("insert into guidezeiten (guidezaehler, wiederholend, wochentag, wochentagbeginn, wochentagende, "
            "ganztaegig, beginn, grund) values (1, 1, 'Dienstag', '10:00:00', '12:00:00', 0, null, 'Kurs')");
        // The all-day row runs from 00:00 to 23:45 on the same day, the same limits a new all-day
        // absence is given in newAbsences.
        sql("insert into guidezeiten (guidezaehler, wiederholend, beginn, ende, ganztaegig, grund) values "
            "(1, 0, ?, ?, 0, 'Arzt'), (2, 0, ?, ?, 1, 'Urlaub')",
            {zp(6, 12, 9), zp(6, 12, 12), zp(6, 15), zp(6, 15, 23, 45)});
        // Both guides have one range, so a delete for guide 1 can be seen to spare the row of
        // guide 2.
        sql("insert into guideverfuegbarkeit (guidezaehler, datumbegin, datumende, grund) values "
            "(1, ?, ?, 'Sommer'), (2, ?, ?, '')",
            {zp(6, 1), zp(6, 30, 23, 45), zp(7, 1), zp(7, 31)});
    }
    void cleanup()
    {
        m_antworten.reset();
        setzeUhr({});
    }

    // Weekly rows fill `anfang` and `schluss`, the dates between which the repetition holds, and
    // leave the moments null; one-off rows do the reverse.
    void periodText_data()
    {
        QTest::addColumn<bool>("woechentlich");
        QTest::addColumn<bool>("ganztags");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QDateTime>("beginn");
        QTest::addColumn<QDateTime>("ende");
        QTest::addColumn<QDate>("anfang");
        QTest::addColumn<QDate>("schluss");
        QTest::addColumn<QString>("text");
        QTest::newRow("neu, wöchentlich ganztags") << true << true << "Montag" << QDateTime() << QDateTime() << QDate()
                                                  << QDate() << "jeden Montag";
        // The start lies on midnight and is printed as a date alone, while the end keeps its time.
        // The all-day flag does not suppress the 23:45:00.
        QTest::newRow("einmalig heute") << false << true << "" << zp(6, 10) << zp(6, 10, 23, 45) << QDate() << QDate()
                                        << "einmalig von 10.06.2026 bis 10.06.2026 23:45:00";
        // A weekly absence with times prints them as hours and minutes, followed by the date
        // window in brackets.
        QTest::newRow("jeden Wochentag mit Fenster")
            << true << false << "jeden Wochentag" << QDateTime() << QDateTime() << QDate(2024, 3, 1)
            << QDate(2024, 3, 31) << "jeden Wochentag von 09:00 bis 12:00 (01.03.2024-31.03.2024)";
        // With a start but no end date the bracket stays, and nothing follows the dash.
        QTest::newRow("offenes Fenster") << true << true << "Freitag" << QDateTime() << QDateTime()
                                         << QDate(2024, 3, 1) << QDate() << "jeden Freitag (01.03.2024-)";
        // Neither weekly nor all day: the weekly times set in periodText must not show up, and the
        // 30 seconds of the end must not be cut.
        QTest::newRow("Mitternacht weg, Sekunden bleiben")
            << false << false << "" << zp(6, 1) << QDateTime(QDate(2026, 6, 2), QTime(23, 45, 30)) << QDate()
            << QDate() << "einmalig von 01.06.2026 bis 02.06.2026 23:45:30";
    }

    void periodText()
    {
        QFETCH(bool, woechentlich);
        QFETCH(bool, ganztags);
        QFETCH(QString, tag);
        QFETCH(QDateTime, beginn);
        QFETCH(QDateTime, ende);
        QFETCH(QDate, anfang);
        QFETCH(QDate, schluss);
        QFETCH(QString, text);
        Guideabwesenheit a;
        a.wiederholend = woechentlich;
        a.ganztaegig = ganztags;
        a.wochentag = tag;
        // The same weekly times go into each case. Only the weekly case that is not all day may
        // print them, so the other rows also check that they are ignored.
        a.wochentagbeginn = QTime(9, 0);
        a.wochentagende = QTime(12, 0);
        a.beginn = beginn;
        a.ende = ende;
        a.wiederholendanfang = anfang;
        a.wiederholendende = schluss;
        QCOMPARE(Abwesenheitszeitraumtext(a), text);
    }

    // A new absence is one-off and all day: on a guide without any on today,
    // then on the day chosen in the date field.
    void newAbsences()
    {
        QString titel, druck, neu, gewaehlt, hinweis;
        QStringList kopf;
        abwesenheiten(3, [&](Tguidezeitdetail &f) {
            titel = f.windowTitle();
            druck = f.Grid->PrintTitleText();
            // Guide 3 has no absence yet, so there is no record to edit and the box with the
            // fields is disabled until one is added.
            QVERIFY(!f.Abwesenheitsbox->isEnabled());
            f.hinzufuegenButton->click();
            neu = zeitraum(f, 0);
            QVERIFY(f.einmaligRadio->isChecked());
            QVERIFY(f.jeweilsganztaegigCheck->isChecked());
            QVERIFY(f.BeginnEdit->isEnabled());
            QVERIFY(!f.WochentagBox->isEnabled());
            for (int s = 0; s < 3; ++s)
                kopf << f.Grid->model()->headerData(s, Qt::Horizontal).toString();
            hinweis = f.Grid->model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString();
        });
        QCOMPARE(titel, QString("Abwesenheit Cramer, Clara"));
        QCOMPARE(druck, QString("NICHT-Verfügbarkeit von Cramer, Clara"));
        QCOMPARE(neu, QString("einmalig von 10.06.2026 bis 10.06.2026 23:45:00"));
        QCOMPARE(kopf, (QStringList{"W", "Zeitraum", "Grund"}));
        QCOMPARE(hinweis, QString("w: wiederholend"));
        // Reads the stored row itself, since the grid shows only computed text: the weekly fields
        // must be null, and the all-day limits must be 00:00 and 23:45 of the fixed day.
        QSqlQuery q = m_db->verbindung().ausfuehren(
            "select wiederholend, wochentag, wochentagbeginn, beginn, ende from guidezeiten where guidezaehler = 3");
        QVERIFY(q.next());
        QVERIFY(!Feldwert(q.value(0), Feldart::Logisch).toBool());
        QVERIFY(q.value(1).isNull());
        QVERIFY(q.value(2).isNull());
        QCOMPARE(ZeitpunktAusWert(q.value(3)), zp(6, 10));
        QCOMPARE(ZeitpunktAusWert(q.value(4)), zp(6, 10, 23, 45));
        // Ends the select before the window is opened again and writes to the same table, so no
        // active query stands in the way.
        q.finish();

        // A day chosen in the date field: the next new absence lies on it.
        abwesenheiten(3, [&](Tguidezeitdetail &f) {
            f.BeginnEdit->setDate(QDate(2026, 6, 24));
            f.hinzufuegenButton->click();
            // The guide has two absences by now, so the new one is read through the current row
            // and not through row 0.
            gewaehlt = zeitraum(f, f.Grid->currentIndex().row());
        });
        QCOMPARE(gewaehlt, QString("einmalig von 24.06.2026 bis 24.06.2026 23:45:00"));
    }

    // Three days ticked and entered make three all-day absences; "&Abbrechen" none.
    void calendar_data()
    {
        QTest::addColumn<bool>("eintragen");
        QTest::newRow("Eintragen") << true;
        QTest::newRow("Abbrechen") << false;
    }

    void calendar()
    {
        QFETCH(bool, eintragen);
        // The calendar opens from a button inside the absence window, so its handler has to be in
        // place before that window is opened; the two handlers then run nested.
        m_antworten->fenster["TKalender"] = [&](QDialog &d) {
            auto &k = static_cast<TKalender &>(d);
            // A click toggles a day. 22, 20, 21 and 23 are marked out of order, and the second
            // click on 23 after paging removes it, which leaves 20, 21 and 22. Had paging dropped
            // the marks, that click would have set 23 instead.
            for (int tag : {22, 20, 21, 23})
                k.tagKlicken(QDate(2026, 6, tag));
            k.Kalender->showNextMonth();   // paging keeps the marks
            k.tagKlicken(QDate(2026, 6, 23));   // unmarked again
            (eintragen ? k.eintragenButton : k.abbrechenButton)->click();
            // The button has already closed the dialog with its own result, which is passed on so
            // that the caller can tell entering from cancelling.
            return k.result();
        };
        int zeilen = 0;
        abwesenheiten(3, [&](Tguidezeitdetail &f) {
            f.kalenderButton->click();
            zeilen = f.Grid->model()->rowCount();
        });
        QCOMPARE(zeilen, eintragen ? 3 : 0);
        QCOMPARE(anzahl("guidezeiten", 3), eintragen ? 3 : 0);
        // Looks at one of the three days in full: 21.06. must exist exactly once as a one-off,
        // all-day row from 00:00 to 23:45.
        if (eintragen)
            QCOMPARE(wert("select count(*) from guidezeiten where guidezaehler = 3 and ganztaegig = 1 "
                          "and wiederholend = 0 and beginn = ? and ende = ?",
                          {zp(6, 21), zp(6, 21, 23, 45)})
                         .toInt(),
                     1);
    }

    // "Alles löschen (!)" deletes the guide's rows even while the dataset stands on another guide.
    void deleteAllOfTheGuide()
    {
        // Scripted answers in order: the first click is declined and must leave both rows of guide
        // 1, the second is confirmed.
        m_antworten->antworten = {false, true};
        abwesenheiten(1, [&](Tguidezeitdetail &f) {
            f.allesloeschenButton->click();
            QCOMPARE(anzahl("guidezeiten", 1), 2);
            // Moves the shared dataset to guide 2 behind the window's back. The delete must go by
            // the guide the window was opened for; going by the dataset's range would remove the
            // row of guide 2.
            datenbank->Guidezeiten->setRange({2}, {2});
            f.allesloeschenButton->click();
        });
        QCOMPARE(m_antworten->fragen, QStringList(2, "Wirklich alle Einträge löschen?"));
        QCOMPARE(anzahl("guidezeiten", 1), 0);
        QCOMPARE(anzahl("guidezeiten", 2), 1);
    }

    // Start after the end moves the end (by date and by time); an end before the start is refused.
    void datesAndTimes()
    {
        QDateTime beginn, ende;
        QStringList angezeigt;
        // Reads one column straight from the table. The row is identified by its reason, because
        // its dates and times change during the test; the column name is put in as text since it
        // cannot be bound.
        const auto gespeichert = [this](const char *feld) {
            return ZeitpunktAusWert(
                wert(QString("select %1 from guidezeiten where guidezaehler = 1 and grund = 'Arzt'").arg(feld)));
        };
        abwesenheiten(1, [&](Tguidezeitdetail &f) {
            zeileWaehlen(f.Grid, zeileMit(f.Grid, "einmalig von 12.06.2026 09:00:00 bis 12.06.2026 12:00:00"));
            QVERIFY(f.einmaligRadio->isChecked());
            // The start moves from 12.06. to 14.06. and keeps 09:00. The old end, 12.06. 12:00,
            // would now lie before it, so the end takes the new date and keeps 12:00.
            f.BeginnEdit->setDate(QDate(2026, 6, 14));
            beginn = gespeichert("beginn");
            ende = gespeichert("ende");
            // 13:30 lies after the end at 12:00 on the same day, so the end is pulled to 13:30. An
            // end equal to the start is accepted.
            zeitTippen(f.BeginnzeitBox, "13:30");
            angezeigt << f.EndezeitBox->currentText();
            // From here the end itself is changed to something earlier, first by time and then by
            // date. Each attempt gives a message, and the field returns to the stored value, 13:30
            // and 14.06.2026.
            zeitTippen(f.EndezeitBox, "08:00");
            angezeigt << f.EndezeitBox->currentText();
            f.EndeEdit->setDate(QDate(2026, 6, 1));
            angezeigt << f.EndeEdit->date().toString("dd.MM.yyyy");
        });
        QCOMPARE(beginn, zp(6, 14, 9));
        QCOMPARE(ende, zp(6, 14, 12));
        QCOMPARE(gespeichert("beginn"), zp(6, 14, 13, 30));
        QCOMPARE(gespeichert("ende"), zp(6, 14, 13, 30));
        QCOMPARE(angezeigt, (QStringList{"13:30", "13:30", "14.06.2026"}));
        QCOMPARE(m_antworten->texte(), QStringList(2, "Das Ende der Abwesenheit liegt vor ihrem Beginn."));
    }

    // Weekly boxes: midnight is stored, an empty box and an invalid text change nothing, an end
    // before the start is refused; "bis zum" before "ab dem" is refused.
    void weeklyBoxes()
    {
        QStringList texte;
        QTime mitternacht;
        abwesenheiten(1, [&](Tguidezeitdetail &f) {
            zeileWaehlen(f.Grid, zeileMit(f.Grid, "jeden Dienstag von 10:00 bis 12:00"));
            QVERIFY(f.WochenbeginnBox->isEnabled());
            // Midnight is a real time here and must not be taken for an empty field. The table is
            // read while the window is still open, so leaving the box must already have stored the
            // value.
            zeitTippen(f.WochenbeginnBox, "00:00");
            texte << f.WochenbeginnBox->currentText();
            mitternacht = Feldwert(wert("select wochentagbeginn from guidezeiten where guidezaehler = 1 "
                                        "and wiederholend = 1"),
                                   Feldart::Zeit)
                              .toTime();
            // Empty text is passed over without a message, while 25:99 is answered with one.
            // Neither may touch the stored 12:00, which is then typed again as valid input.
            zeitTippen(f.WochenendeBox, "");
            zeitTippen(f.WochenendeBox, "25:99");
            zeitTippen(f.WochenendeBox, "12:00");
            zeitTippen(f.WochenbeginnBox, "09:00");
            // 08:00 lies before the start of 09:00 set just above, so it is refused and the box
            // shows 12:00 again.
            zeitTippen(f.WochenendeBox, "08:00");
            texte << f.WochenendeBox->currentText();
            // The window of dates starts on 01.07. The first end date, 01.06., lies before that
            // and is refused; 31.07. is accepted and appears in the period text.
            f.AbdemEdit->setDate(QDate(2026, 7, 1));
            f.BiszumEdit->setDate(QDate(2026, 6, 1));
            f.BiszumEdit->setDate(QDate(2026, 7, 31));
            // The row's text has changed with the edits, so the weekly absence is found by its
            // first word; one-off texts begin with "einmalig".
            for (int z = 0; z < f.Grid->model()->rowCount(); ++z)
                if (zeitraum(f, z).startsWith("jeden"))
                    texte << zeitraum(f, z);
        });
        QCOMPARE(mitternacht, QTime(0, 0));
        QCOMPARE(texte, (QStringList{"00:00", "12:00", "jeden Dienstag von 09:00 bis 12:00 (01.07.2026-31.07.2026)"}));
        // Three messages for the whole sequence: the empty box contributes none.
        QCOMPARE(m_antworten->texte(), (QStringList{"Bitte geben Sie eine gültige Uhrzeit ein!",
                                                    "Das Ende der Abwesenheit liegt vor ihrem Beginn.",
                                                    "Das Datum „bis zum“ liegt vor dem Datum „ab dem“."}));
        QSqlQuery q = m_db->verbindung().ausfuehren("select wochentagbeginn, wochentagende from guidezeiten "
                                                    "where guidezaehler = 1 and wiederholend = 1");
        QVERIFY(q.next());
        QCOMPARE(Feldwert(q.value(0), Feldart::Zeit).toTime(), QTime(9, 0));
        QCOMPARE(Feldwert(q.value(1), Feldart::Zeit).toTime(), QTime(12, 0));
    }

    // A guide account reads the absences of another guide only.
    void guideAccountReadsOthers()
    {
        // The general write right is off for both openings. What differs is whether the window's
        // guide is the one tied to the account, which is enough to edit one's own absences.
        Globalkonfig.benutzerfuehrungenschreiben = false;
        Globalkonfig.benutzerguidezaehler = 2;
        bool fremdGesperrt = false, eigenOffen = false;
        abwesenheiten(1, [&](Tguidezeitdetail &f) {
            fremdGesperrt = !f.hinzufuegenButton->isEnabled() && !f.allesloeschenButton->isEnabled()
                            && !f.einmaligRadio->isEnabled() && f.GrundEdit->isReadOnly() && f.excelButton->isEnabled();
            // Calls the method directly, past the disabled button. The count of 2 at the end shows
            // that the method checks the right itself.
            f.hinzufuegen();
        });
        abwesenheiten(2, [&](Tguidezeitdetail &f) { eigenOffen = f.hinzufuegenButton->isEnabled(); });
        Globalkonfig.benutzerguidezaehler = 0;
        QVERIFY(fremdGesperrt);
        QVERIFY(eigenOffen);
        QCOMPARE(anzahl("guidezeiten", 1), 2);
    }

    // A post refused on closing asks; "Nein" keeps the window and the input, then closing posts it.
    void failedPostOnClose()
    {
        // The update is made to fail inside the database, so the window meets a genuine error; the
        // two engines need different trigger syntax to raise it.
        const bool mysql = m_db->engine() == Engine::MySQL;
        sql(mysql ? "create trigger zeitensperre before update on guidezeiten for each row signal sqlstate "
                    "'45000' set message_text = 'gesperrt'"
                  : "create trigger zeitensperre before update on guidezeiten begin select raise(abort, "
                    "'gesperrt'); end");
        bool offen = false;
        QString eingabe;
        abwesenheiten(2, [&](Tguidezeitdetail &f) {
            f.GrundEdit->setPlainText("Kur");
            // Closing tries to post the edit and the trigger refuses it. The window must then stay
            // open with the typed text, and the dataset must still be in its editing state with
            // the same value.
            f.reject();
            offen = f.GrundEdit->toPlainText() == "Kur" && datenbank->Guidezeiten->state() == Zustand::Bearbeiten;
            eingabe = datenbank->Guidezeiten->value("grund").toString();
            // The trigger goes before the second attempt, which can then post. Dropping it inside
            // the step, ahead of the checks after the window, also keeps a failed check there from
            // leaving it behind for later tests.
            sql("drop trigger zeitensperre");
            f.reject();
        });
        QVERIFY(offen);
        QCOMPARE(eingabe, QString("Kur"));
        // One question in all, so the second closing went through without asking.
        QCOMPARE(m_antworten->fragen, QStringList{"Änderung verwerfen und schließen?"});
        QVERIFY(m_antworten->texte().value(0).contains("gesperrt"));
        QCOMPARE(wert("select grund from guidezeiten where guidezaehler = 2").toString(), QString("Kur"));
    }

    // The export takes the computed period.
    void exportTakesThePeriod()
    {
        const QString datei = m_heim.filePath("abwesenheiten.xlsx");
        abwesenheiten(2, [&](Tguidezeitdetail &f) { QVERIFY(f.Grid->Excelexportieren(datei)); });
        Xlsxblatt blatt;
        QVERIFY(Xlsxlesen(datei, blatt));
        QStringList zeile;
        // The absence is in row 2 of the sheet. A2 is empty because it is not weekly, and B2
        // carries the computed text, which is not a column of the table.
        for (const char *zelle : {"A2", "B2", "C2"})
            zeile << blatt.zellen.value(zelle).text;
        QCOMPARE(zeile, (QStringList{"", "einmalig von 15.06.2026 bis 15.06.2026 23:45:00", "Urlaub"}));
    }

    // Ranges: a new one covers today; an end before the start is refused; deleting one and all of the guide.
    void availability()
    {
        QString titel, druck, hinweis;
        QStringList texte;
        QList<QDateTime> gespeichert;
        verfuegbarkeiten(3, [&](TGuideanwesendzeiten &f) {
            titel = f.windowTitle();
            druck = f.Grid->PrintTitleText();
            hinweis = f.Hinweis->text();
            // The new range covers the fixed day from 00:00 to 23:45, which the two time boxes
            // show before anything is typed.
            f.einfuegenButton->click();
            texte << f.BeginnzeitBox->currentText() << f.EndezeitBox->currentText();
            zeitTippen(f.EndezeitBox, "12:00");
            zeitTippen(f.BeginnzeitBox, "13:00");   // after the end: the end follows
            texte << f.EndezeitBox->currentText();
            // The day before the start is refused, and the field goes back to 10.06.2026.
            f.EndeEdit->setDate(QDate(2026, 6, 9));
            texte << f.EndeEdit->date().toString("dd.MM.yyyy");
            // Read before the delete below removes the row. The range is now 13:00 to 13:00, so a
            // range of no length can be stored.
            gespeichert << ZeitpunktAusWert(wert("select datumbegin from guideverfuegbarkeit where guidezaehler = 3"))
                        << ZeitpunktAusWert(wert("select datumende from guideverfuegbarkeit where guidezaehler = 3"));
            m_antworten->antworten = {true};
            f.entfernenButton->click();
        });
        QCOMPARE(titel, QString("Anwesenheit Cramer, Clara"));
        QCOMPARE(druck, QString("Verfügbarkeit von Cramer, Clara"));
        QCOMPARE(hinweis, QString("Hinweis:\nLöschen Sie alle Einträge, sofern der Guide grundsätzlich immer verfügbar "
                                  "ist. Sofern mindestens in der Liste ein Eintrag existiert, ist der Guide nur dann "
                                  "verfügbar.\nNutzen Sie die auch die detaillierte Abwesenheits- planung."));
        QCOMPARE(texte, (QStringList{"00:00", "23:45", "13:00", "10.06.2026"}));
        QCOMPARE(m_antworten->texte(), QStringList{"Das Ende der Verfügbarkeit liegt vor ihrem Beginn."});
        QCOMPARE(gespeichert, (QList<QDateTime>{zp(6, 10, 13), zp(6, 10, 13)}));
        // The navigator's delete asks the grid's question.
        QCOMPARE(m_antworten->fragen, QStringList{"Datensatz löschen?"});
        QCOMPARE(anzahl("guideverfuegbarkeit", 3), 0);

        m_antworten->antworten = {true};
        verfuegbarkeiten(1, [&](TGuideanwesendzeiten &f) {
            // As in deleteAllOfTheGuide, the dataset is turned to guide 2 first; the row of guide
            // 1 must go and the one of guide 2 must stay.
            datenbank->Guideverfuegbarkeit->setRange({2}, {2});
            f.alleloeschen();
            // The print command is found by its label in the first menu. If no entry matched,
            // nothing would be triggered and the count of printer setups below would fail.
            for (QAction *a : f.findChild<QMenuBar *>()->actions().first()->menu()->actions())
                if (a->text() == "d&rucken ...")
                    a->trigger();
        });
        QCOMPARE(anzahl("guideverfuegbarkeit", 1), 0);
        QCOMPARE(anzahl("guideverfuegbarkeit", 2), 1);
        QCOMPARE(m_antworten->druckereinrichtungen, 1);
    }

    // The guide list opens both windows for its guide.
    void guideListOpensThem()
    {
        QStringList gezeigt;
        bool bereit = true;
        m_antworten->fenster["TGuidelist"] = [&](QDialog &d) {
            auto &liste = static_cast<TGuidelist &>(d);
            bereit = liste.guideZeigen(2);
            // The first two buttons both lead to the absence window and the third to the ranges,
            // hence the repeated title in the expected list.
            for (QToolButton *k : {liste.zeitenButton, liste.abwesenheitButton, liste.anwesenheitButton}) {
                bereit = bereit && k->isEnabled();
                k->click();
            }
            return int(QDialog::Rejected);
        };
        // These handlers note the title and return at once, so each click is finished before the
        // loop reaches the next button.
        m_antworten->fenster["Tguidezeitdetail"] = [&](QDialog &d) {
            gezeigt << d.windowTitle();
            return int(QDialog::Rejected);
        };
        m_antworten->fenster["TGuideanwesendzeiten"] = [&](QDialog &d) {
            gezeigt << d.windowTitle();
            return int(QDialog::Rejected);
        };
        Guidelisteoeffnen(nullptr, 2);
        QVERIFY(bereit);
        QCOMPARE(gezeigt, (QStringList{"Abwesenheit Berg, Ben", "Abwesenheit Berg, Ben", "Anwesenheit Berg, Ben"}));
    }
};

QTEST_MAIN(TestGuidezeiten)
#include "tst_guidezeiten.moc"
