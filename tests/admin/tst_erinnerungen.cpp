// Reminders and current reservations: birthdays due in a period (year end,
// 29 February, reminder flag, permissions, the installation without
// reminders), the reminders window and the main window's activation, and
// deleting a reservation.

#include "TestDatenbank.h"
#include "SkriptAntwortgeber.h"
#include "admin/Erinnerungen.h"
#include "admin/Reservierung.h"
#include "app/Hauptmenu.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "controls/TTMSBrixelGrid.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Tools.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QToolButton>
#include <QtTest>

// Checks the birthday query, the reminders window, the main window and the reservation window
// against a test database. init() gives each run emptied tables, one user with key 1 and the clock
// set to 17 December 2026, and the expected dates are built on that day. Tests add their addresses
// through adresse(), run the query or build a window, and then compare texts, grid cells or table
// rows. Dialogs and questions that a window raises are answered and recorded by a
// SkriptAntwortgeber, which has to exist before the click that raises them.
class TestErinnerungen : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db, so it is destroyed first; cleanupTestCase() releases it earlier still,
    // while the database is there.
    std::unique_ptr<TDatenbank> m_modul;

    // Adds one address and returns its key. The creator is fixed to user 1, the row init()
    // inserts, which is why the reminders show that user's name as creator.
    int adresse(const QString &name, const QString &vorname, const QDate &geburt, bool erinnern = true)
    {
        m_db->sql("insert into gruppen (name, vorname, geburtsdatum, geberinnerung, angelegtvonnutzernr) "
                  "values (?, ?, ?, ?, 1)",
                  {name, vorname, geburt, erinnern});
        // The highest key belongs to the row just inserted only while keys ascend and nobody else
        // inserts in between.
        return wert("select max(zaehler) from gruppen").toInt();
    }
    QVariant wert(const QString &sql, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(sql, werte);
    }
    // Joins due date and text into one string per reminder, so a single list comparison checks
    // dates, texts, order and count together.
    static QStringList zeilen(const QList<Erinnerung> &liste)
    {
        QStringList z;
        for (const Erinnerung &e : liste)
            z << e.faelligkeit.toString("dd.MM.yyyy") + " " + e.text;
        return z;
    }
    // The tests change this entry between two queries without reloading anything, so the query has
    // to pick it up from the file. The entry outlives a test, which is why init() writes it anew.
    void einrichtung(const QString &name)
    {
        IniDatei(Programmpfad() + "config.ini").writeString("global", "Einrichtung", name);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
    }
    void cleanupTestCase() { m_modul.reset(); }
    // Qt Test calls this before each test function and again before each data row, so keys and
    // rows of one run cannot leak into the next.
    void init()
    {
        m_db->leeren({"gruppen", "gruppenbrechtigungen", "nutzer", "fuehrungen", "guides", "themen", "nutzerhistorie"});
        // The login name is the account running the test, which ties that account to key 1, the
        // number also put into Globalkonfig.
        m_db->sql("insert into nutzer (zaehler, benutzername, name, gruppenverw) values (1, ?, 'Erika Muster', 1)",
                  {Windowsnutzername()});
        Globalkonfig.Benutzernr = 1;
        Globalkonfig.superuser = false;
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.benutzergruppenverwschreiben = true;
        einrichtung("");
        setzeUhr(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    }

    void birthdaysDueInThePeriod_data()
    {
        QTest::addColumn<QDate>("von");
        QTest::addColumn<QDate>("bis");
        QTest::addColumn<QStringList>("erwartet");
        // Birthdays on 1 and 3 March sit exactly on the two limits. The second address has no
        // first name, so its text ends without a comma.
        QTest::newRow("bounds included") << QDate(2026, 3, 1) << QDate(2026, 3, 3)
                                         << QStringList{"01.03.2026 Geburtstag: Anfang, Anna",
                                                        "03.03.2026 Geburtstag: Ende"};
        // The year of the due date has to be found for each address: 31 December falls into 2026
        // and 1 January into 2027. Sorting by day and month alone would put them the wrong way
        // round.
        QTest::newRow("year end") << QDate(2026, 12, 30) << QDate(2027, 1, 2)
                                  << QStringList{"31.12.2026 Geburtstag: Silvester, Sven",
                                                 "01.01.2027 Geburtstag: Neujahr, Nina"};
        // Born on 29 February 1996, the address is due on 28 February in 2027. The address whose
        // real birthday is 28 February has its flag off, so this row also proves that the flag is
        // respected.
        QTest::newRow("29 February, other year") << QDate(2027, 2, 27) << QDate(2027, 2, 28)
                                                 << QStringList{"28.02.2027 Geburtstag: Schalt, Sam"};
        // 2028 has a 29 February, so the birthday stays on its own day and is not moved to the
        // 28th, although the 28th lies in the period too.
        QTest::newRow("29 February, leap year") << QDate(2028, 2, 28) << QDate(2028, 3, 1)
                                                << QStringList{"29.02.2028 Geburtstag: Schalt, Sam",
                                                               "01.03.2028 Geburtstag: Anfang, Anna"};
        QTest::newRow("none due") << QDate(2026, 6, 1) << QDate(2026, 6, 3) << QStringList{};
    }
    void birthdaysDueInThePeriod()
    {
        QFETCH(QDate, von);
        QFETCH(QDate, bis);
        QFETCH(QStringList, erwartet);
        adresse("Anfang", "Anna", QDate(1970, 3, 1));
        adresse("Ende", "", QDate(1990, 3, 3));
        adresse("Vorher", "Vera", QDate(1990, 2, 28), false);   // no reminder wanted
        adresse("Silvester", "Sven", QDate(1980, 12, 31));
        adresse("Neujahr", "Nina", QDate(1981, 1, 1));
        adresse("Schalt", "Sam", QDate(1996, 2, 29));
        // Without a birth date there is no day to compare, so this address may not appear in any
        // of the rows.
        adresse("Ohne", "Otto", QDate());
        QCOMPARE(zeilen(Geburtstagserinnerungen(von, bis)), erwartet);
    }

    // Three addresses share one birthday and differ only in their permission rows: none at all
    // means open to the user, a row for user 1 admits him, and a row for user 2 alone hides the
    // address.
    void onlyAddressesTheUserMayOpenAndNoneAtKorvenhaus()
    {
        const int frei = adresse("Frei", "Fritz", QDate(1970, 12, 18));
        const int eigene = adresse("Eigen", "Eva", QDate(1970, 12, 18));
        const int fremde = adresse("Fremd", "Fred", QDate(1970, 12, 18));
        m_db->sql("insert into gruppenbrechtigungen (gruppennr, nutzernr) values (?, 1)", {eigene});
        m_db->sql("insert into gruppenbrechtigungen (gruppennr, nutzernr) values (?, 2)", {fremde});
        const QList<Erinnerung> liste = Geburtstagserinnerungen(QDate(2026, 12, 17), QDate(2026, 12, 20));
        // On the same day the text decides the order, so the second address inserted comes before
        // the first.
        QCOMPARE(zeilen(liste), (QStringList{"18.12.2026 Geburtstag: Eigen, Eva", "18.12.2026 Geburtstag: Frei, Fritz"}));
        QCOMPARE(liste.first().angelegtvon, QString("Erika Muster"));
        QCOMPARE(liste.last().nummer, frei);
        einrichtung("Korvenhaus");
        // Data and period are the same as before; only the installation name has changed, so the
        // empty list comes from that setting.
        QVERIFY(Geburtstagserinnerungen(QDate(2026, 12, 17), QDate(2026, 12, 20)).isEmpty());
    }

    // With the clock at 17 December, the birthdays on the 17th and 19th are listed and the one on
    // the 21st is not.
    void windowListsTheNextThreeDays()
    {
        const int nummer = adresse("Meier", "Hans", QDate(1960, 12, 19));
        adresse("Später", "Paul", QDate(1960, 12, 21));
        adresse("Zuerst", "Zoe", QDate(1960, 12, 17));
        // A known key makes the number column predictable: 42 is shown with six digits as 000042.
        m_db->sql("update gruppen set zaehler = 42 where zaehler = ?", {nummer});
        TErinnerungen f;
        QCOMPARE(f.Zeitraumbox->currentText(), QString("nächsten 3 Tage"));
        QVERIFY(!f.Dateedit1->isEnabled());
        QCOMPARE(f.anzahl, 2);
        QCOMPARE(f.Grid->rowCount(), 2);
        // Row 1 is the 19th, because the list is sorted by date and the 17th takes row 0 although
        // it was inserted last.
        QCOMPARE(f.Grid->item(1, 3)->text(), QString("Geburtstag: Meier, Hans"));
        QCOMPARE(f.Grid->item(1, 2)->text(), QString("000042"));
        QCOMPARE(f.Grid->item(1, 1)->text(), QString("19.12.2026"));
        QCOMPARE(f.Grid->item(1, 0)->text(), QString("G"));
        QCOMPARE(f.Grid->item(1, 5)->text(), QString("Erika Muster"));
        // The number column is filled but hidden, so its text can still be read from the grid.
        QVERIFY(f.Grid->isColumnHidden(2));
        {
            // Printing offers the printer set-up first; cancelled, nothing is printed.
            SkriptAntwortgeber seam;
            f.DruckenButton->click();
            QCOMPARE(seam.druckereinrichtungen, 1);
        }
        // A click on the text header sorts by the text.
        Q_EMIT f.Grid->horizontalHeader()->sectionClicked(3);
        // The 19th has moved from row 1 to row 0: by text, M comes before Z.
        QCOMPARE(f.Grid->item(0, 3)->text(), QString("Geburtstag: Meier, Hans"));
        // A period of one's own takes the dates.
        f.Zeitraumbox->setCurrentIndex(0);
        QVERIFY(f.Dateedit1->isEnabled());
        f.Dateedit1->setDate(QDate(2026, 12, 20));
        f.Dateedit2->setDate(QDate(2026, 12, 21));
        // The list is rebuilt after both dates are set. From 20 to 21 December only the address
        // left out before is due.
        f.Listeaufbauen();
        QCOMPARE(f.anzahl, 1);
        // Nothing due: one empty row.
        f.Dateedit1->setDate(QDate(2026, 6, 1));
        f.Dateedit2->setDate(QDate(2026, 6, 2));
        f.Listeaufbauen();
        QCOMPARE(f.anzahl, 0);
        // The placeholder row means that rowCount() cannot serve as the number of reminders;
        // anzahl does. Its cells have no items, so item() returns null and has to be checked
        // before use.
        QCOMPARE(f.Grid->rowCount(), 1);
        QVERIFY(!f.Grid->item(0, 3));
    }

    void openingARowNeedsThePermission()
    {
        const int fremde = adresse("Fremd", "Fred", QDate(1970, 12, 18));
        m_db->sql("insert into gruppenbrechtigungen (gruppennr, nutzernr) values (?, 1)", {fremde});
        TErinnerungen f;
        QCOMPARE(f.anzahl, 1);
        // The permission passes to user 2 after the window has filled its grid. The row is still
        // visible, so the refusal below shows that the right is checked again on opening. The
        // table holds one row, hence no where clause.
        m_db->sql("update gruppenbrechtigungen set nutzernr = 2");
        SkriptAntwortgeber seam;
        f.Grid->setCurrentCell(0, 3);
        f.BearbeitenButton->click();
        QCOMPARE(seam.texte(), QStringList{"Sie haben keine Berechtigung diesen Datensatz zu öffnen."});
    }

    // A start where reminders and reservations are due shows the reminders
    // with their rows and lets the reservation symbol blink; the reservation
    // window itself is built when first asked for, and kept.
    void activationShowsRemindersAndKeepsTheReservations()
    {
        const int gruppe = adresse("Meier", "Hans", QDate(1960, 12, 18));
        m_db->sql("insert into guides (zaehler, name) values (1, 'Platzhalter')");
        m_db->sql("insert into themen (zaehler, thema) values (1, 'Rundgang')");
        // Reserved until 19 December for a tour on the 30th, so the reservation is still running
        // at the test's clock. Guide and topic 1 exist from the inserts above.
        m_db->sql("insert into fuehrungen (zaehler, von, reserviertbis, gruppennr, guidenr, themennr) "
                  "values (7, ?, ?, ?, 1, 1)",
                  {QDateTime(QDate(2026, 12, 30), QTime(10, 0)), QDate(2026, 12, 19), gruppe});
        Globalkonfig.benutzergruppenverwlesen = true;
        m_db->konfigurationsdateiSchreiben();
        SkriptAntwortgeber seam;
        QStringList gezeigt;
        // Called with the live dialog when a window of this class is shown. The cast is unchecked,
        // so the key must name the class it casts to. Cells without an item are noted as a dash.
        seam.fenster["TErinnerungen"] = [&gezeigt](QDialog &d) {
            auto &f = static_cast<TErinnerungen &>(d);
            const auto text = [&f](int spalte) { return f.Grid->item(0, spalte) ? f.Grid->item(0, spalte)->text() : "-"; };
            gezeigt << QString::number(f.anzahl) + " " + f.Zeitraumbox->currentText() + " " + text(1) + " " + text(3);
            return int(QDialog::Rejected);
        };
        THauptmenue h;
        // Building the main window must not open a dialog; the reminders come with FormActivate().
        QVERIFY2(seam.gezeigteFenster.isEmpty(), qPrintable(seam.gezeigteFenster.join(',')));
        h.FormActivate();
        QCOMPARE(seam.gezeigteFenster, QStringList{"TErinnerungen"});
        QCOMPARE(gezeigt, QStringList{"1 nächsten 3 Tage 18.12.2026 Geburtstag: Meier, Hans"});
        QCOMPARE(h.erinnerungsanzahl, 1);
        QVERIFY(!h.Res);
        QVERIFY(datenbank->SQLReservierungen->active());
        QCOMPARE(datenbank->SQLReservierungen->recordCount(), 1);
        // One tick is enough to set the blink property on both buttons, as a reminder and a
        // reservation are both due.
        h.Timer1Timer();
        QVERIFY(h.ResButton->property("blinkaus").toBool());
        QVERIFY(h.ErButton->property("blinkaus").toBool());
        h.FormActivate();
        QCOMPARE(seam.gezeigteFenster, (QStringList{"TErinnerungen", "TErinnerungen"}));
        m_db->sql("update gruppen set geberinnerung = 0");
        h.FormActivate();
        // The count is taken afresh on each activation. With all flags cleared it drops to 0 and
        // no third window is shown.
        QCOMPARE(seam.gezeigteFenster.size(), 2);
        QCOMPARE(h.erinnerungsanzahl, 0);
        h.ResButton->click();
        QCOMPARE(seam.gezeigteFenster.last(), QString("TReservierung"));
        QVERIFY(h.Res);
        // Kept so that the later comparison can tell the same object from a newly built one.
        TReservierung *res = h.Res;
        QCOMPARE(res->Zeitraumbox->currentText(), QString("aktuelle Woche"));
        QVERIFY(res->OeffnenButton->isEnabled());
        h.FormActivate();
        h.ResButton->click();
        QCOMPARE(h.Res, res);   // created once
        h.ErButton->click();
        QCOMPARE(seam.gezeigteFenster.last(), QString("TErinnerungen"));
        // The button opens the window even when nothing is due; the dashes are the empty cells of
        // the placeholder row.
        QCOMPARE(gezeigt.last(), QString("0 nächsten 3 Tage - -"));
    }

    void deletingAReservation()
    {
        m_db->sql("insert into guides (zaehler, name) values (1, 'Platzhalter')");
        m_db->sql("insert into themen (zaehler, thema) values (1, 'Rundgang')");
        const int gruppe = adresse("Meier", "Hans", QDate());
        // The reservation ends on the very day the clock shows and still counts as current.
        m_db->sql("insert into fuehrungen (zaehler, von, reserviertbis, gruppennr, guidenr, themennr) "
                  "values (7, ?, ?, ?, 1, 1)",
                  {QDateTime(QDate(2026, 12, 30), QTime(10, 0)), QDate(2026, 12, 17), gruppe});
        TReservierung f;
        QCOMPARE(datenbank->SQLReservierungen->recordCount(), 1);
        QVERIFY(f.LoeschenButton->isEnabled());
        // The columns by name, the dates in German.
        QAbstractItemModel *m = f.Grid->model();
        QStringList titel, zelle;
        // Both lists grow by one entry per column, so equal positions in titel and zelle belong
        // together.
        for (int s = 0; s < m->columnCount(); ++s) {
            titel << m->headerData(s, Qt::Horizontal).toString();
            zelle << m->index(0, s).data().toString();
        }
        QCOMPARE(titel, (QStringList{"reserviert bis", "Termin", "Thema", "Institution", "Name", "Vorname",
                                     "Teilnehmer", "Guide", "Buchungsnr."}));
        QCOMPARE(zelle, (QStringList{"17.12.26", "30.12.26, 10:00", "Rundgang", "", "Meier", "Hans", "", "Platzhalter",
                                     ""}));

        SkriptAntwortgeber seam;
        // The right is withdrawn after the window was built, with the button still enabled. The
        // click itself has to check it, and before asking anything.
        Globalkonfig.benutzerfuehrungenschreiben = false;
        f.LoeschenButton->click();
        QCOMPARE(seam.texte(), QStringList{"Sie haben keine Schreibrechte."});
        QVERIFY(seam.fragen.isEmpty());

        Globalkonfig.benutzerfuehrungenschreiben = true;
        // Clears the refusal recorded above, so that fragen and the answers start afresh.
        seam.leeren();
        seam.antworten = {true, false};   // the reservation yes, the address no
        f.LoeschenButton->click();
        QCOMPARE(seam.fragen.first(), QString("Reservierung wirklich löschen?"));
        QCOMPARE(seam.fragen.size(), 2);
        QCOMPARE(wert("select count(*) from fuehrungen").toInt(), 0);
        QCOMPARE(wert("select count(*) from gruppen where zaehler = ?", {gruppe}).toInt(), 1);
        // The deletion leaves an entry in the user history that carries the key of the deleted
        // tour, 7.
        QCOMPARE(wert("select count(*) from nutzerhistorie where vorgang = 'Datensatz gelöscht' "
                      "and datensatzzaehler = 7").toInt(), 1);
        // The window has to reload its list after deleting, and without a current row both buttons
        // are disabled.
        QVERIFY(datenbank->SQLReservierungen->isEmpty());
        QVERIFY(!f.LoeschenButton->isEnabled());
        QVERIFY(!f.OeffnenButton->isEnabled());
    }
};

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is declared in a
// .cpp.
QTEST_MAIN(TestErinnerungen)
#include "tst_erinnerungen.moc"
