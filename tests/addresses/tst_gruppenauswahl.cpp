// The address chooser and the quick search of the tour planning board on
// both engines: which addresses and tours they list, and what each key and
// button of the chooser returns to its opener.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "addresses/Ansprechpartnersuchen.h"
#include "addresses/Gruppensuche.h"
#include "addresses/Gruppenwahl.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "controls/TTMSBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Runs the address search, the chooser window and the tour quick search against one small fixed
// set of addresses and tours. initTestCase writes the rows and sets the clock once, and the tests
// after it share both, so changing an inserted row can shift the expected keys in several data
// tables. The search functions are checked first through their returned rows, then the windows are
// driven by key presses, clicks and buttons. What a window hands back is read from its public
// fields after it has closed.
class TestGruppenauswahl : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db, so it is destroyed before the database if cleanupTestCase has not
    // already released it.
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }

    // Reduces the found rows to their zaehler values in result order, so a comparison checks the
    // sorting as well as the hits.
    static QStringList schluessel(const QVector<Gruppenauswahlzeile> &zeilen)
    {
        QStringList s;
        for (const auto &z : zeilen)
            s << QString::number(z.zaehler);
        return s;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        // Names in index order: Me, Mea, Meier, Meyer, Meyz, Meyza, Müller (collation decides), Mf.
        sql("insert into gruppen (zaehler, name, vorname, organisation, institution, anrede, strasse, plz, ort, "
            "strassedienst, plzdienst, ortdienst, teldienst, telefon, abteilung) values "
            "(1, 'Meyer', 'Eva', 'Museum Meyer', 1, 'Frau', 'Privatweg 1', '11111', 'Privatort', "
            "'Dienstweg 2', '22222', 'Dienstort', '030 2', '030 1', 'Kasse'), "
            "(2, 'Meier', 'Max', '', 0, 'Herr', 'Hof 3', '33333', 'Dorf', 'Amt 4', '44444', 'Stadt', '5', '6', ''), "
            "(3, 'Meyz', '', '', 0, '', '', '', '', '', '', '', '', '', ''), "
            "(4, 'Meyza', '', '', 0, '', '', '', '', '', '', '', '', '', ''), "
            "(5, 'Kunz', '', 'Meyer', 1, '', '', '', '', '', '', '', '', '', ''), "
            "(6, 'Mf', '', '', 0, '', '', '', '', '', '', '', '', '', ''), "
            "(7, 'O''Neil 10%_', '', '', 0, '', '', '', '', '', '', '', '', '', ''), "
            "(8, 'Zahn', 'Ute', '', 0, '', '', '', '', '', '', '', '', '', 'Meyer-Abteilung')");
        // Makes Zahn (8) a contact of institution 5. The tours carry gruppennr 5, not 8, so the
        // quick search can reach them from Zahn only through this link.
        sql("update gruppen set ansprechpartnervon = 5 where zaehler = 8");
        sql("insert into themen (zaehler, thema) values (1, 'Stadtführung')");
        // Tour 11 covers two edge cases at once: it starts at midnight on the first day of the
        // year, and its theme 99 does not exist in themen. Tour 10 lies six hours earlier, just
        // outside 2026.
        sql("insert into fuehrungen (zaehler, von, gruppennr, themennr) values "
            "(10, ?, 5, 1), (11, ?, 5, 99), (12, ?, 1, 1), (13, ?, 2, 1)",
            {QDateTime(QDate(2025, 12, 31), QTime(18, 0)), QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
             QDateTime(QDate(2026, 3, 2), QTime(9, 30)), QDateTime(QDate(2026, 4, 1), QTime(10, 0))});
        Globalkonfig = TKonfig();
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
        // Fixes the current year at 2026, on which the year filter and the check box text depend.
        setzeUhr(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    }

    void cleanupTestCase()
    {
        m_modul.reset();
        setzeUhr({});
    }

    // Qt Test calls init and cleanup around each data row too, so no row sees the answer object of
    // the one before.
    void init() { m_antworten = std::make_unique<SkriptAntwortgeber>(); }
    void cleanup() { m_antworten.reset(); }

    void matches_data()
    {
        QTest::addColumn<QString>("suchtext");
        QTest::addColumn<QStringList>("schluessel");
        // Address 5 is called Kunz and matches through its organisation Meyer. It comes last,
        // which shows that organisation hits follow the name hits instead of being sorted among
        // them. Address 1 matches by name and by Museum Meyer but is listed once.
        QTest::newRow("ein Zeichen") << "M" << QStringList{"2", "1", "3", "4", "6", "5"};
        // The upper bound is the text plus z, inclusive: Meyz (3) is found, while Meyza (4) sorts
        // after it and drops out. Meier (2) sorts before Mey.
        QTest::newRow("drei Zeichen bis einschließlich z") << "Mey" << QStringList{"1", "3", "5"};
        // From four characters on the comparison is for equality, so Meyza is not found although
        // it starts with Meyz.
        QTest::newRow("vier Zeichen: gleich") << "Meyz" << QStringList{"3"};
        QTest::newRow("sechs Zeichen, Name und Organisation") << "Meyer1" << QStringList{};
        QTest::newRow("Name oder Organisation einmal") << "Meyer" << QStringList{"1", "5"};
        QTest::newRow("Zeichen der Muster wörtlich") << "O'Neil 10%_" << QStringList{"7"};
        // As a pattern a lone percent sign would match each address; the empty result proves it is
        // compared literally.
        QTest::newRow("Prozent ist kein Joker") << "%" << QStringList{};
    }

    void matches()
    {
        QFETCH(QString, suchtext);
        QFETCH(QStringList, schluessel);
        // The fetched local variable schluessel hides the static function of the same name, so the
        // call needs the class name.
        QCOMPARE(TestGruppenauswahl::schluessel(Gruppenauswahlsuchen(suchtext)), schluessel);
    }

    void rowsShowTheAddressKind()
    {
        // Two characters search up to Mez, which leaves out Mf (6) but still includes Meyza.
        const QVector<Gruppenauswahlzeile> zeilen = Gruppenauswahlsuchen("Me");
        QCOMPARE(schluessel(zeilen), (QStringList{"2", "1", "3", "4", "5"}));
        const Gruppenauswahlzeile &person = zeilen.at(0);
        // Address 2 also has service fields such as Amt 4, but with institution 0 the private
        // address and telephone are shown.
        QCOMPARE((QStringList{person.anrede, person.name, person.strasse, person.plz, person.ort, person.telefon}),
                 (QStringList{"Herr", "Meier, Max", "Hof 3", "33333", "Dorf", "6"}));
        const Gruppenauswahlzeile &inst = zeilen.at(1);
        // With institution 1 the salutation Frau gives way to Inst., and street, postcode, town
        // and telephone come from the service fields: 030 2, not 030 1.
        QCOMPARE((QStringList{inst.anrede, inst.name, inst.organisation, inst.strasse, inst.plz, inst.ort,
                              inst.abteilung, inst.telefon}),
                 (QStringList{"Inst.", "Meyer, Eva", "Museum Meyer", "Dienstweg 2", "22222", "Dienstort", "Kasse",
                              "030 2"}));
    }

    // The result is the key of the chosen address, 0 for creating a new one, or -1 for cancelling.
    // Person and institution both return 0 and differ only in the flag.
    void chooserCommands_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<bool>("institution");
        QTest::newRow("Enter") << "Enter" << 1 << false;
        QTest::newRow("d") << "d" << 1 << false;
        QTest::newRow("D") << "D" << 1 << false;
        QTest::newRow("Knopf übernehmen") << "uebernehmenButton" << 1 << false;
        QTest::newRow("Doppelklick zweite Zeile") << "Doppelklick" << 5 << false;
        QTest::newRow("Einfügen") << "Insert" << 0 << false;
        QTest::newRow("neue Person") << "PersonButton" << 0 << false;
        QTest::newRow("neue Institution") << "InstitutionButton" << 0 << true;
        QTest::newRow("Escape") << "Escape" << -1 << false;
        QTest::newRow("a") << "a" << -1 << false;
        QTest::newRow("A") << "A" << -1 << false;
        QTest::newRow("Abbrechen") << "AbbrechenButton" << -1 << false;
        QTest::newRow("Schließfeld") << "schliessen" << -1 << false;
    }

    void chooserCommands()
    {
        QFETCH(QString, befehl);
        QFETCH(int, ergebnis);
        QFETCH(bool, institution);
        TGruppenauswahl fenster;
        fenster.search = "Meyer";
        fenster.makegrid();
        QCOMPARE(fenster.anzahlgruppen, 2);
        QCOMPARE(fenster.StringGrid1->rowCount(), 2);
        QVERIFY(fenster.StringGrid1->isColumnHidden(0));
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        fenster.StringGrid1->setFocus();
        if (befehl == "Enter")
            QTest::keyClick(fenster.StringGrid1, Qt::Key_Return);
        else if (befehl == "Insert")
            QTest::keyClick(fenster.StringGrid1, Qt::Key_Insert);
        else if (befehl == "Escape")
            QTest::keyClick(fenster.StringGrid1, Qt::Key_Escape);
        else if (befehl.size() == 1)
            QTest::keyClicks(fenster.StringGrid1, befehl);
        else if (befehl == "Doppelklick") {
            QTableWidget *g = fenster.StringGrid1;
            // Row 1 is address 5. Column 0 is hidden and has no visible area to click, so the
            // position is taken from column 2.
            const QRect zelle = g->visualRect(g->model()->index(1, 2));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, zelle.center());
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, zelle.center());
        } else if (befehl == "schliessen")
            fenster.close();
        else
            fenster.findChild<QPushButton *>(befehl)->click();
        QVERIFY(!fenster.isVisible());
        QCOMPARE(fenster.uebernommergruppenzaehler, ergebnis);
        QCOMPARE(fenster.Instititionanlegen, institution);
    }

    void editStaysOpen()
    {
        TGruppenauswahl fenster;
        fenster.search = "Meyer";
        fenster.makegrid();
        fenster.show();
        fenster.EditierenButton->click();
        QVERIFY(fenster.isVisible());
        // Editing is not a choice: the result stays at -1 although address 1 has been loaded.
        QCOMPARE(fenster.uebernommergruppenzaehler, -1);
        QCOMPARE(datenbank->Gruppen->value("zaehler").toInt(), 1);   // the address window was asked for
        fenster.close();
    }

    void nothingFoundIsNotShown()
    {
        TGruppenauswahl fenster;
        fenster.search = "Xaver";
        fenster.makegrid();
        QCOMPARE(fenster.anzahlgruppen, 0);
    }

    void quickSearch_data()
    {
        QTest::addColumn<QString>("suchtext");
        QTest::addColumn<bool>("nurJahr");
        QTest::addColumn<QStringList>("zeilen");
        QTest::newRow("Kontakt listet die Führungen der Institution")
            << "Zahn" << false
            << QStringList{"Zahn, Ute|Meyer-Abteilung|31.12.2025 18:00:00|Stadtführung|10",
                           "Zahn, Ute|Meyer-Abteilung|01.01.2026||11"};
        QTest::newRow("Jahr: 31. Dezember des Vorjahres fällt weg")
            << "Zahn" << true << QStringList{"Zahn, Ute|Meyer-Abteilung|01.01.2026||11"};
        // Meyer matches by name and Zahn by department. Kunz is not listed although its
        // organisation is Meyer, and tour 10 falls to the year filter.
        QTest::newRow("Name und Abteilung: zweimal")
            << "Mey" << true
            << QStringList{"Meyer, Eva|Kasse|02.03.2026 09:30:00|Stadtführung|12",
                           "Zahn, Ute|Meyer-Abteilung|01.01.2026||11"};
        QTest::newRow("nichts") << "Q" << false << QStringList{};
    }

    void quickSearch()
    {
        QFETCH(QString, suchtext);
        QFETCH(bool, nurJahr);
        QFETCH(QStringList, zeilen);
        QStringList gefunden;
        for (const Schnellsuchzeile &z : Ansprechpartnerfuehrungensuchen(suchtext, nurJahr))
            gefunden << QStringList{z.name, z.abteilung, z.datum, z.thema, QString::number(z.fuehrung)}.join('|');
        QCOMPARE(gefunden, zeilen);
    }

    void quickSearchWindow()
    {
        Tansprechpartnersuche fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QCOMPARE(fenster.CheckBox1->text(), QString("nur im Jahr 2026 suchen:"));
        // Before the first search the grid already holds one empty row, so a double click can hit
        // a row without a tour.
        QCOMPARE(fenster.StringGrid1->rowCount(), 1);
        QTableWidget *g = fenster.StringGrid1;
        // The empty row does nothing.
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
        QVERIFY(fenster.isVisible());
        fenster.Edit1->setText("Zahn");
        QTest::keyClick(fenster.Edit1, Qt::Key_Return);
        // Two rows mean the year filter is off by default; with it, tour 10 of 2025 would be
        // missing.
        QCOMPARE(g->rowCount(), 2);
        QVERIFY(g->isColumnHidden(4));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
        QVERIFY(!fenster.isVisible());
        QVERIFY(fenster.ausgewaehlt);
        QCOMPARE(fenster.fuehrungsnr, 10);
        // The tour starts at 18:00, but the window returns only its day, with the time set to
        // midnight.
        QCOMPARE(fenster.gewaehltesDatum, QDateTime(QDate(2025, 12, 31), QTime(0, 0)));
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestGruppenauswahl)
#include "tst_gruppenauswahl.moc"
