// The guide chooser and the guide assignment on both engines, offscreen: who
// is listed under which filter (departed, without address, the placeholder,
// origins, languages, topics), the coupled options, ticking all, ticks kept
// over a rebuild, the quick jump and the separator check; the assignment's
// lines per number, a pasted number pair, the write right, the double-booking
// question and what an assignment writes.

#include "Fuehrungsfensterantwort.h"
#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Guideauswahl.h"
#include "resources/Guidezuordnung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>

// The guides and tours are written once in initTestCase() and shared by all the tests. assign()
// changes tour 201, so it puts that row back itself before each run; the settings and the scripted
// answers are fresh for each test.
class TestGuideauswahl : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Comes from m_db->anmelden() and is released in cleanupTestCase(), while m_db still exists.
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }

    // Column 2 holds the name. The rows are read in the order of the list, so the comparisons
    // check the sorting too.
    static QStringList namen(const TGuideauswahl &w)
    {
        QStringList n;
        for (int i = 0; i < w.Grid->rowCount(); ++i)
            n << w.Grid->item(i, 2)->text();
        return n;
    }
    // Reads the ticks through ergebnis(), so the tests see what a caller of the window gets and
    // not only the state of the check boxes.
    static QList<int> angehakt(const TGuideauswahl &w)
    {
        QList<int> a;
        for (const Mailguide &g : w.ergebnis().guides)
            a << g.zaehler;
        return a;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_modul = m_db->anmelden();
        // Each guide stands for one case: 1 and 2 are active, 3 has no address, 4 has left, 5 is
        // marked as not present, 6 has a blank as first name and must appear as "Zeh" without a
        // comma, and 9 is the placeholder named in init().
        sql("insert into guides (zaehler, anrede, name, vorname, email, ausgeschieden, nichtanwesend) values "
            "(1, 'Frau', 'Kurz', 'Eva', 'eva@beispiel.de', 0, 0), (2, 'Herr', 'Lang', 'Max', 'max@beispiel.de', 0, 0), "
            "(3, 'Herr', 'Ohne', 'Otto', '', 0, 0), (4, 'Frau', 'Alt', 'Anna', 'anna@beispiel.de', 1, 0), "
            "(5, 'Herr', 'Berg', 'Bernd', 'bernd@beispiel.de', 0, 1), (6, '', 'Zeh', ' ', 'zeh@beispiel.de', 0, 0), "
            "(9, '', 'noch niemand', '', 'platz@beispiel.de', 0, 0)");
        // The origin with the empty name must not be offered. The other two are expected by name,
        // Nord before Süd, which gives the keys 6 and 5.
        sql("insert into herkunft (zaehler, herkunft) values (5, 'Süd'), (6, 'Nord'), (7, '')");
        // Guide 2 has no origin, and the origin filter keeps him in the list whatever is chosen.
        sql("insert into herkunftzuordnung (guide, herkunft) values (1, 6), (5, 5), (6, 5)");
        sql("insert into sprachen (zaehler, sprache) values (1, 'Deutsch'), (2, 'Englisch')");
        sql("insert into guidehostsprachen (guide, sprache) values (1, 1), (1, 2), (2, 2)");
        sql("insert into themen (zaehler, thema) values (1, 'Altstadt')");
        // Guide 3 has the topic but no address, so the topic filter lists guide 1 alone.
        sql("insert into guidethemen (guidenr, themennr) values (1, 1), (3, 1)");
        sql("insert into gruppen (zaehler, name, vorname) values (50, 'Park', ''), (51, 'Meier', 'Karl')");
        // The four tours lie on the same morning. Tour 201 runs from 10:00 to 11:30 with the
        // placeholder, and tour 204 keeps guide 1 busy from 10:30 to 11:30, so giving 201 to guide
        // 1 is a double booking. Tour 203 has neither guide nor group.
        const QDateTime um10(QDate(2026, 5, 4), QTime(10, 0));
        sql("insert into fuehrungen (zaehler, von, bis, guidenr, gruppennr, teilnehmerzahl) values "
            "(201, ?, ?, 9, 50, 12), (202, ?, ?, 2, 51, 8), (203, ?, ?, null, null, 5), (204, ?, ?, 1, 51, 3)",
            {um10, um10.addSecs(5400), um10, um10.addSecs(3600), um10, um10.addSecs(3600), um10.addSecs(1800),
             um10.addSecs(5400)});
    }

    void cleanupTestCase() { m_modul.reset(); }

    void init()
    {
        // Makes guide 9 the placeholder: he is left out of the chooser, and a tour of his counts
        // as not assigned.
        Globalkonfig.nichtgebuchterGuide = "9";
        Globalkonfig.BenutzerHerkunft = "Süd";
        // Set again for each test, since the first row of assign() takes the right away.
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.vollstaendigerbenutzername = "Bea Büro";
        m_antworten = std::make_unique<SkriptAntwortgeber>();
    }
    void cleanup() { m_antworten.reset(); }

    // The first column names the case and listing() derives from it which fields and boxes it
    // sets. The second holds the names expected, in order.
    void listing_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QStringList>("gelistet");
        QTest::newRow("aktive mit Adresse") << "" << QStringList{"Kurz, Eva", "Lang, Max", "Zeh"};
        // The box brings in both Alt, who has left, and Berg, who is not present. Guide 3 stays
        // out for want of an address.
        QTest::newRow("auch ausgeschiedene") << "alle"
                                             << QStringList{"Alt, Anna", "Berg, Bernd", "Kurz, Eva", "Lang, Max", "Zeh"};
        QTest::newRow("Herkunft des Benutzers") << "herkunft" << QStringList{"Lang, Max", "Zeh"};
        // With the filter on but no origin chosen, only the guide without an origin is left.
        QTest::newRow("Herkunft ohne Wahl") << "herkunft ohne wahl" << QStringList{"Lang, Max"};
        QTest::newRow("Sprache") << "sprache" << QStringList{"Kurz, Eva", "Lang, Max"};
        QTest::newRow("Sprache abgehakt") << "sprache aus" << QStringList{"Kurz, Eva", "Lang, Max", "Zeh"};
        // A language nobody knows gives an empty list, not an unfiltered one.
        QTest::newRow("unbekannte Sprache") << "klingonisch" << QStringList{};
        QTest::newRow("Thema") << "thema" << QStringList{"Kurz, Eva"};
    }

    void listing()
    {
        QFETCH(QString, fall);
        TGuideauswahl w;
        // Also covers "sprache aus", which needs the language set before its filter can be
        // switched off. The lower case shows that "englisch" finds the language stored as
        // "Englisch".
        if (fall.startsWith("sprache"))
            w.sprache = "englisch";
        if (fall == "klingonisch")
            w.sprache = "Klingonisch";
        if (fall == "thema") {
            w.thema = "Altstadt";
            w.themennr = 1;
        }
        QCOMPARE(w.ComboBox1->currentText(), QString("Süd"));
        QCOMPARE(w.Herkunftstrlist, (QStringList{"6", "5"}));
        // Language and topic are set before the window is shown; the boxes for the two filters are
        // expected to be visible only when there is something to filter by.
        w.show();
        QCOMPARE(w.CheckBox5->isVisibleTo(&w), !w.sprache.isEmpty());
        QCOMPARE(w.CheckBox5->isChecked(), !w.sprache.isEmpty());
        QCOMPARE(w.CheckBox7->isVisibleTo(&w), !w.thema.isEmpty());
        if (fall == "alle")
            w.CheckBox2->setChecked(true);
        // The choice is cleared before the filter is switched on below, so the list is built with
        // the filter on and no origin.
        if (fall == "herkunft ohne wahl")
            w.ComboBox1->setCurrentIndex(-1);
        if (fall.startsWith("herkunft"))
            w.CheckBox3->setChecked(true);
        if (fall == "sprache aus")
            w.CheckBox5->setChecked(false);
        QTEST(namen(w), "gelistet");
        // With no quick search going on, the second status field gives the number of guides
        // listed.
        QCOMPARE(w.Statusfelder.at(1)->text(), QString::number(w.Grid->rowCount()));
    }

    void shortTexts()
    {
        TGuideauswahl w;
        w.show();
        // Column 0 holds the guide's number and is hidden. The first row is Kurz, the only guide
        // with two languages, which appear shortened to three letters each.
        QCOMPARE(w.Grid->item(0, 0)->text(), QString("1"));
        QCOMPARE(w.Grid->item(0, 3)->text(), QString("Deu,Eng"));
        QCOMPARE(w.Grid->item(0, 4)->text(), QString("Nord"));
        QCOMPARE(w.Grid->item(0, 5)->text(), QString("eva@beispiel.de"));
        QVERIFY(w.Grid->isColumnHidden(0));
        QCOMPARE(w.Grid->model()->headerData(1, Qt::Horizontal).toString(), QString("X"));
    }

    // CheckBox1 governs the others: switched off, it greys out the note, the separator and both
    // boxes and unticks CheckBox4. Switched on again, it also restores that tick.
    void optionsCoupled()
    {
        TGuideauswahl w;
        QVERIFY(w.CheckBox1->isChecked() && w.CheckBox4->isChecked() && w.CheckBox6->isChecked());
        QCOMPARE(w.Edit1->text(), QString(";"));
        w.CheckBox1->setChecked(false);
        QVERIFY(!w.CheckBox4->isChecked() && !w.CheckBox4->isEnabled());
        QVERIFY(!w.Hinweis->isEnabled() && !w.Edit1->isEnabled() && !w.CheckBox6->isEnabled());
        w.CheckBox1->setChecked(true);
        QVERIFY(w.CheckBox4->isChecked() && w.CheckBox4->isEnabled());
        QVERIFY(w.Hinweis->isEnabled() && w.Edit1->isEnabled() && w.CheckBox6->isEnabled());
        w.CheckBox4->setChecked(false);
        const Guideauswahlergebnis e = w.ergebnis();
        // CheckBox4 alone was unticked, and only eineMail follows it; the other two options stay
        // set.
        QVERIFY(e.art.ohneNummer && !e.art.eineMail && e.art.blindkopie);
    }

    void tickAllAndKeepTicks()
    {
        TGuideauswahl w;
        w.show();
        // The header above the check boxes ticks all; again with the first ticked unticks all.
        Q_EMIT w.Grid->horizontalHeader()->sectionDoubleClicked(1);
        QCOMPARE(angehakt(w), (QList<int>{1, 2, 6}));
        Q_EMIT w.Grid->horizontalHeader()->sectionDoubleClicked(1);
        QVERIFY(angehakt(w).isEmpty());
        w.Grid->item(1, 1)->setCheckState(Qt::Checked);
        // A double-click on a cell of the tick column acts on the whole list, like the header:
        // guide 1 in the first row ends up ticked although neither that row nor its box was
        // touched.
        Q_EMIT w.Grid->cellDoubleClicked(2, 1);
        QCOMPARE(angehakt(w), (QList<int>{1, 2, 6}));
        w.Grid->item(0, 1)->setCheckState(Qt::Unchecked);
        // A filter change rebuilds the list and keeps the ticks of the guides still listed;
        // a message box in between (the window activated again) rebuilds nothing.
        w.CheckBox2->setChecked(true);
        // Alt and Berg now stand in front, so Lang moves from row 1 to row 3. His tick goes with
        // him, which shows that ticks belong to the guide's number and not to the row; the two new
        // guides come in unticked.
        QCOMPARE(angehakt(w), (QList<int>{2, 6}));
        Meldungen::info("Zwischendurch");
        w.activateWindow();
        QCOMPARE(angehakt(w), (QList<int>{2, 6}));
        QCOMPARE(w.ergebnis().guides.at(0).email, QString("max@beispiel.de"));
    }

    // Letters typed in the list collect in w.s and move the current row to the match. Meanwhile
    // the second status field shows the letters instead of the number of guides.
    void quickJump()
    {
        TGuideauswahl w;
        w.show();
        QTest::keyClicks(w.Grid, "la");
        QCOMPARE(w.s, QString("la"));
        QCOMPARE(w.Grid->currentRow(), 1);
        QCOMPARE(w.Statusfelder.at(1)->text(), QString("la"));
        // One backspace clears the whole search text, not just its last letter, and the count
        // returns.
        QTest::keyClick(w.Grid, Qt::Key_Backspace);
        QVERIFY(w.s.isEmpty());
        QCOMPARE(w.Statusfelder.at(1)->text(), QString("3"));
        // The text goes on past the name Zeh into the address, and the row must still be the third
        // one.
        QTest::keyClicks(w.Grid, "zeh@");
        QCOMPARE(w.Grid->currentRow(), 2);
        // A click on the status bar also ends the search.
        QTest::mouseClick(w.StatusBar1, Qt::LeftButton);
        QVERIFY(w.s.isEmpty());
    }

    // Only a semicolon or a comma may separate the addresses of one common mail. With a mail for
    // each guide the separator is not used, so even a dash is accepted.
    void separatorChecked_data()
    {
        QTest::addColumn<QString>("trenner");
        QTest::addColumn<bool>("eineMail");
        QTest::addColumn<bool>("angenommen");
        QTest::newRow("Semikolon") << ";" << true << true;
        QTest::newRow("Komma") << "," << true << true;
        QTest::newRow("Leerzeichen") << " " << true << false;
        QTest::newRow("Strich") << "-" << true << false;
        QTest::newRow("je Guide egal") << "-" << false << true;
    }

    void separatorChecked()
    {
        QFETCH(QString, trenner);
        QFETCH(bool, eineMail);
        QFETCH(bool, angenommen);
        TGuideauswahl w;
        w.show();
        w.Edit1->setText(trenner);
        w.CheckBox4->setChecked(eineMail);
        w.Anfragesenden->click();
        // abbruch tells the caller whether to go on: it is false only after a request that passed
        // the check.
        QCOMPARE(!w.abbruch, angenommen);
        QCOMPARE(m_antworten->texte().contains("Bitte geben Sie ; oder , als Trennzeichen ein."), !angenommen);
        // Cancelling sets abbruch again, even when the click before was accepted.
        w.Abbrechen->click();
        QVERIFY(w.abbruch);
    }

    // The last two columns belong together: whenever the assignment is not possible, the window
    // names the reason, and when it is possible the text is empty.
    void assignmentLines_data()
    {
        QTest::addColumn<QString>("fuehrung");
        QTest::addColumn<QString>("guide");
        QTest::addColumn<QString>("gruppe");
        QTest::addColumn<QString>("teilnehmer");
        QTest::addColumn<QString>("zugeordnet");
        QTest::addColumn<bool>("zuordenbar");
        QTest::addColumn<QString>("fehlt");   // what the window says keeps its buttons grey
        // Tour 201 is booked on the placeholder, so no line says that it is already assigned.
        QTest::newRow("Platzhalter") << "201" << "1" << "Park" << "12 Teiln. am 04.05.2026 10:00:00" << "" << true
                                     << "";
        // An existing guide is only pointed out; the tour can still be given to another one.
        QTest::newRow("schon zugeordnet") << "202" << "6" << "Meier, Karl" << "8 Teiln. am 04.05.2026 10:00:00"
                                          << "Führung bereits zugeordnet, Lang, Max" << true << "";
        QTest::newRow("ohne Gruppe") << "203" << "1" << "" << "5 Teiln. am 04.05.2026 10:00:00" << "" << false
                                     << "Die Führung hat keine Gruppe.";
        QTest::newRow("keine Führung") << "999" << "1" << "" << "" << "" << false
                                       << "Eine Führung mit der Nummer 999 gibt es nicht.";
        QTest::newRow("kein Guide") << "201" << "77" << "Park" << "12 Teiln. am 04.05.2026 10:00:00" << "" << false
                                    << "Einen Guide mit der Nummer 77 gibt es nicht.";
        QTest::newRow("ohne Guidenummer") << "201" << "" << "Park" << "12 Teiln. am 04.05.2026 10:00:00" << "" << false
                                          << "Bitte geben Sie die Guidenummer ein.";
    }

    void assignmentLines()
    {
        QFETCH(QString, fuehrung);
        QFETCH(QString, guide);
        TGuidezuordnung w;
        w.show();
        // Before anything is typed both buttons are grey, and the hint asks for the tour first.
        QVERIFY(!w.Zuordnen->isEnabled() && !w.Oeffnen->isEnabled());
        QCOMPARE(w.Hinweislabel->text(), QString("Bitte geben Sie die Führungsnummer ein."));
        QCOMPARE(w.Oeffnen->toolTip(), w.Hinweislabel->text());
        // The digits arrive one by one, so the window passes through numbers such as 2 and 20
        // before it reaches 201. Only the final state is compared.
        QTest::keyClicks(w.Edit1, fuehrung);
        QTest::keyClicks(w.Edit2, guide);
        QTEST(w.Gruppenlabel->text(), "gruppe");
        QTEST(w.Teilnehmerlabel->text(), "teilnehmer");
        QTEST(w.Zugeordnetlabel->text(), "zugeordnet");
        QCOMPARE(w.Zugeordnetlabel->isVisible(), !w.Zugeordnetlabel->text().isEmpty());
        QTEST(w.Zuordnen->isEnabled(), "zuordenbar");
        // Opening needs nothing but an existing tour, so it stays possible without a group or a
        // valid guide. Only number 999 prevents it.
        QCOMPARE(w.Oeffnen->isEnabled(), fuehrung != u"999");
        // The guide's name appears for the existing numbers 1 and 6 and stays empty for 77 and for
        // no number.
        QCOMPARE(w.Guidelabel->text().isEmpty(), guide != u"1" && guide != u"6");
        QTEST(w.Hinweislabel->text(), "fehlt");
        if (!w.Oeffnen->isEnabled())
            QCOMPARE(w.Oeffnen->toolTip(), w.Hinweislabel->text());
    }

    void pastedPair()
    {
        TGuidezuordnung w;
        w.show();
        // insert() puts the whole text in at once, as a paste does. The part before the dash stays
        // in the first field, the part after it goes to the second.
        w.Edit1->insert("202-6");
        QCOMPARE(w.Edit1->text(), QString("202"));
        QCOMPARE(w.Edit2->text(), QString("6"));
        QCOMPARE(w.Guidelabel->text(), QString("Zeh"));
        // A letter typed into the number field is dropped and the 6 stays.
        QTest::keyClicks(w.Edit2, "x");
        QCOMPARE(w.Edit2->text(), QString("6"));
        QCOMPARE(Nummernfolgezerlegen("4711-12"), (QPair<QString, QString>{"4711", "12"}));
        // Anything but digits is left out, so " 47a11" becomes 4711; without a dash the second
        // part is empty.
        QCOMPARE(Nummernfolgezerlegen(" 47a11"), (QPair<QString, QString>{"4711", ""}));
    }

    // The answers go first to the question whether to assign and then to the one about the double
    // booking. The last column is the guide expected on the tour afterwards, 9 being the unchanged
    // placeholder.
    void assign_data()
    {
        QTest::addColumn<bool>("recht");
        QTest::addColumn<QList<bool>>("antworten");
        QTest::addColumn<int>("guide");
        QTest::newRow("ohne Schreibrecht") << false << QList<bool>{} << 9;
        QTest::newRow("Frage verneint") << true << QList<bool>{false} << 9;
        QTest::newRow("Doppelbuchung verneint") << true << QList<bool>{true, false} << 9;
        QTest::newRow("Doppelbuchung bejaht") << true << QList<bool>{true, true} << 1;
    }

    void assign()
    {
        QFETCH(bool, recht);
        QFETCH(QList<bool>, antworten);
        // The last data row really assigns the tour, and the columns it writes are checked below,
        // so each run starts from the placeholder and empty fields.
        sql("update fuehrungen set guidenr = 9, letzteaenderungvon = null, gebuchteguidesspalte = null where zaehler = 201");
        // Emptied so that the count at the end covers this run only.
        sql("delete from nutzerhistorie");
        Globalkonfig.benutzerfuehrungenschreiben = recht;
        m_antworten->antworten = antworten;
        TGuidezuordnung w;
        w.show();
        w.Edit1->setText("201");
        w.Edit2->setText("1");
        w.Zuordnen->click();
        QTEST(wert("select guidenr from fuehrungen where zaehler = 201").toInt(), "guide");
        // Without the right the message is the only result; no question was asked, so the checks
        // on the questions below do not apply.
        if (!recht) {
            QCOMPARE(m_antworten->texte(), QStringList{"Sie haben keine Schreibrechte."});
            return;
        }
        QCOMPARE(m_antworten->fragen.at(0), QString("Soll diese Führung wirklich dem Guide Kurz, Eva zugeordnet werden?"));
        // The second question names the tour in the way, 204 from 10:30 to 11:30, and not the
        // times of the tour being assigned.
        if (antworten.size() > 1)
            QVERIFY(m_antworten->fragen.at(1).contains("ist bereits verplant von 04.05.26, 10:30 bis 04.05.26, 11:30"));
        // The window closes after a No as well, not only after a successful assignment.
        QVERIFY(!w.isVisible());
        // Both questions must be answered with Yes before anything is written; otherwise the
        // editor's name, the guide column and the history all stay empty.
        const bool geschrieben = antworten == QList<bool>{true, true};
        QCOMPARE(wert("select letzteaenderungvon from fuehrungen where zaehler = 201").toString(),
                 geschrieben ? QString("Bea Büro") : QString());
        QCOMPARE(wert("select gebuchteguidesspalte from fuehrungen where zaehler = 201").toString().contains("Kurz"),
                 geschrieben);
        // The history holds one entry with the old guide 9 and the new guide 1.
        QCOMPARE(wert("select count(*) from nutzerhistorie where datensatzzaehler = 201 and feldname = 'guidenr' "
                      "and feldwert = '9' and neuerfeldwert = '1'")
                     .toInt(),
                 geschrieben ? 1 : 0);
    }

    void openTour()
    {
        // "öffnen" shows the booking window on the tour while this window is hidden.
        TGuidezuordnung w;
        w.show();
        w.Edit1->setText("202");
        // Both values start out wrong, so the checks fail if the booking window never opens.
        bool verborgen = false;
        int tour = 0;
        // The handler runs while the booking window is open. Only then can it see that the
        // assignment window is hidden and which tour the shared data set stands on.
        Fuehrungsfensterbeantworten(*m_antworten, [&](TFuehrungen &) {
            verborgen = !w.isVisible();
            tour = datenbank->Fuehrungen->value("zaehler").toInt();
        });
        w.Oeffnen->click();
        QCOMPARE(m_antworten->gezeigteFenster, QStringList{"TFuehrungen"});
        QVERIFY(verborgen);
        QCOMPARE(tour, 202);
        // After the booking window has closed, the assignment window comes back.
        QVERIFY(w.isVisible());
    }

    void tourDeletedMeanwhile()
    {
        // Called directly, because the window keeps its button grey for an unknown number. A tour
        // that is gone gives false and a message.
        QVERIFY(!Guidezuordnen(999, 1));
        QCOMPARE(m_antworten->texte(), QStringList{"Der Datensatz wurde nicht gefunden."});
    }
};

QTEST_MAIN(TestGuideauswahl)
#include "tst_guideauswahl.moc"
