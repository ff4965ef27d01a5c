// The user window driven offscreen: adding a user with the default rights,
// the sites check list, the logged-in marks, the default account, deleting
// with its question, and entries kept when the window closes.

#include "TestDatenbank.h"
#include "admin/Benutzerpflege.h"
#include "SkriptAntwortgeber.h"
#include "Xlsxleser.h"
#include "admin/Benutzerverwaltung.h"
#include "common/Kennwort.h"
#include "common/formsave.h"
#include "common/Sitzung.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QSettings>
#include <QSplitter>
#include <QFileInfo>
#include <QtTest>

// Each test writes its rows with SQL through m_db, refreshes the shared dataset datenbank->Nutzer,
// moves it to a row with gehe and then builds a TBenutzer on top of it. The window's widgets are
// then clicked or typed into, and the outcome is read back from the database, the widgets or the
// recorded dialogs. The connection, the TDatenbank and the globals in Globalkonfig outlive a
// single test, while init clears the tables in between. Rows inserted by SQL need the refresh
// before gehe or a window can rely on them, and the last test changes the schema, so it has to
// stay at the end.
class TestBenutzer : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db, so it is destroyed first and the module never outlives the test
    // database.
    std::unique_ptr<TDatenbank> m_modul;

    // Also called again by the last test, after the table has changed, to get a module built on
    // the new columns.
    void modulOeffnen()
    {
        // Destroys the old module before the new one is built; a plain assignment of make_unique
        // would have both alive for a moment.
        m_modul.reset();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
    }
    // Extra columns and values are spliced into the statement as text, so both begin with a comma:
    // nutzer("Anna", ", superuser", ", 1") runs "insert into nutzer (benutzername, name,
    // superuser) values (?, ?, 1)". The login name is stored in lower case ("anna"), the display
    // name as given.
    int nutzer(const QString &name, const QString &spalten = {}, const QString &werte = {})
    {
        m_db->sql("insert into nutzer (benutzername, name" + spalten + ") values (?, ?" + werte + ")",
                  {name.toLower(), name});
        // The highest key is taken as that of the row just inserted, which relies on keys
        // ascending.
        return wert("select max(zaehler) from nutzer").toInt();
    }
    QVariant wert(const QString &sql, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(sql, werte);
    }
    // Login names of the users whose flag column is 1, sorted so that a test can compare the whole
    // list. The column name goes into the SQL unbound and must be a literal from the tests.
    QStringList spalteAllerNutzer(const QString &spalte)
    {
        QStringList namen;
        QSqlQuery q = m_db->verbindung().ausfuehren("select benutzername from nutzer where " + spalte
                                                    + " = 1 order by benutzername");
        while (q.next())
            namen << q.value(0).toString();
        return namen;
    }
    // Makes the row current for open windows too. A failed locate marks the test as failed but
    // returns only from this helper, so the caller carries on.
    void gehe(int zaehler) { QVERIFY(datenbank->Nutzer->locate("zaehler", zaehler)); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_db->verbindungEinstellen();
        Globalkonfig.superuser = true;
        modulOeffnen();
    }

    // Qt Test calls this before each test function and each data row, so keys and rows from an
    // earlier test must not be relied on.
    void init()
    {
        m_db->leeren({"nutzer", "herkunft", "herkunftzuordnung"});
        // Without the refresh the dataset would still hold the rows of the previous test.
        datenbank->Nutzer->refresh();
    }

    void cleanupTestCase() { m_modul.reset(); }

    void addsAUserWithTheDefaultRights()
    {
        nutzer("Anna");
        datenbank->Nutzer->refresh();
        TBenutzer fenster;
        fenster.HinzufuegenButton->click();
        QCOMPARE(wert("select count(*) from nutzer").toInt(), 2);
        const int neu = wert("select max(zaehler) from nutzer").toInt();
        // The new row must also be the current one, otherwise the following entries would go to
        // Anna.
        QCOMPARE(datenbank->Nutzer->value("zaehler").toInt(), neu);
        QCOMPARE(fenster.ZaehlerEdit->text(), QString::number(neu));
        QCOMPARE(fenster.Positionsanzeige->text(), QString("2/2"));
        // The new user gets these five area rights, but none of the matching write rights checked
        // below.
        for (const char *an : {"fuehrungen", "technik", "raeume", "infos", "aktivitaeten"})
            QVERIFY2(wert(QString("select %1 from nutzer where zaehler = ?").arg(an), {neu}).toBool(), an);
        for (const char *aus : {"superuser", "fuehrungenschreiben", "technikschreiben", "raeumeschreiben",
                                "infosschreiben", "aktivitaetenschreiben", "tagesuebersichtlesen", "angemeldet",
                                "gruppenverw", "gruppenverwschreiben"})
            QVERIFY2(!wert(QString("select %1 from nutzer where zaehler = ?").arg(aus), {neu}).toBool(), aus);
    }

    void listShowsCrossesAndRowColours()
    {
        // The three rows separate the colour cases: Anna is only logged in, Bert is logged in and
        // has guidezaehler 4, Cleo has guidezaehler 0. A key of 0 must therefore count like no
        // guide at all.
        nutzer("Anna", ", superuser, angemeldet", ", 1, 1");
        nutzer("Bert", ", angemeldet, guidezaehler", ", 1, 4");
        nutzer("Cleo", ", guidezaehler", ", 0");
        datenbank->Nutzer->refresh();
        TBenutzer fenster;
        const Listenmodell *m = fenster.Grid->modell();
        QCOMPARE(m->headerData(m->spaltennummer("superuser"), Qt::Horizontal).toString(), QString("SU"));
        QVERIFY(fenster.Grid->isColumnHidden(m->spaltennummer("email")));
        QCOMPARE(m->data(m->index(0, m->spaltennummer("superuser"))).toString(), QString("X"));
        QCOMPARE(m->data(m->index(1, m->spaltennummer("superuser"))).toString(), QString("--"));
        const auto farbe = [m](int zeile) { return m->data(m->index(zeile, 0), Qt::BackgroundRole).value<QColor>(); };
        QCOMPARE(farbe(0), QColor(255, 215, 215));   // logged in
        QCOMPARE(farbe(1), QColor(188, 224, 194));   // guide account wins
        QVERIFY(!farbe(2).isValid());                // staff: key 0
    }

    void exportsTheListAndOpensTheColumnChooser()
    {
        nutzer("Anna", ", superuser", ", 1");
        nutzer("Bert", ", fuehrungen", ", 1");
        datenbank->Nutzer->refresh();
        TBenutzer fenster;
        QTemporaryDir ordner;
        SkriptAntwortgeber seam;
        // Set before the click, because the file name is asked for while click() is still running.
        seam.naechsteDatei = ordner.filePath("benutzer.xlsx");
        fenster.ExcelButton->click();
        Xlsxblatt blatt;
        QVERIFY(Xlsxlesen(seam.naechsteDatei, blatt));
        QCOMPARE(blatt.text("A1"), QString("Benutzername"));
        // Row 1 holds the headings, so the first user is in row 2; lower-casing leaves the
        // spelling of the login name open.
        QCOMPARE(blatt.text("A2").toLower(), QString("anna"));
        QCOMPARE(blatt.text("C2"), QString("X"));
        QVERIFY(seam.meldungen.isEmpty());
        fenster.AnpassenButton->click();
        QCOMPARE(seam.gezeigteFenster, QStringList({"TSpaltenwahl"}));
    }

    void siteListWritesAssignments()
    {
        // Süd goes in before Nord, and one site has an empty name. The list must show two entries
        // with Nord first, which proves both the sorting and that the empty name is left out.
        for (const char *name : {"Süd", "", "Nord"})
            m_db->sql("insert into herkunft (herkunft) values (?)", {QString::fromUtf8(name)});
        const int nord = wert("select zaehler from herkunft where herkunft = 'Nord'").toInt();
        const int anna = nutzer("Anna");
        const int bert = nutzer("Bert");
        m_db->sql("insert into herkunftzuordnung (benutzer, herkunft) values (?, ?)", {bert, nord});
        datenbank->Nutzer->refresh();
        gehe(anna);
        TBenutzer fenster;
        QListWidget *liste = fenster.HerkunftListe;
        QCOMPARE(liste->count(), 2);
        QCOMPARE(liste->item(0)->text(), QString("Nord"));
        // Bert already has Nord, so an unchecked box shows that the list reads the assignments of
        // the current user only.
        QCOMPARE(liste->item(0)->checkState(), Qt::Unchecked);

        const QString zuordnungen = "select count(*) from herkunftzuordnung where benutzer = ? and herkunft = ?";
        liste->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(wert(zuordnungen, {anna, nord}).toInt(), 1);
        // The window stays open while the dataset moves; its check marks have to follow to Bert's
        // row.
        gehe(bert);
        QCOMPARE(liste->item(0)->checkState(), Qt::Checked);
        QCOMPARE(liste->item(1)->checkState(), Qt::Unchecked);
        liste->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(wert(zuordnungen, {bert, nord}).toInt(), 0);
        // Unchecking must delete the pair of user and site, not all assignments of that site.
        QCOMPARE(wert(zuordnungen, {anna, nord}).toInt(), 1);
    }

    void resetsLoggedInMarksExceptTheOwn()
    {
        // Anna becomes the user running the program, whose own mark has to survive the reset.
        Globalkonfig.Benutzernr = nutzer("Anna", ", angemeldet", ", 1");
        nutzer("Bert", ", angemeldet", ", 1");
        const int cleo = nutzer("Cleo", ", angemeldet", ", 1");
        datenbank->Nutzer->refresh();
        // The current row is deliberately neither the first nor the own one, so a reset that
        // leaves the dataset elsewhere is noticed.
        gehe(cleo);
        TBenutzer fenster;
        fenster.ZuruecksetzenButton->click();
        QCOMPARE(spalteAllerNutzer("angemeldet"), QStringList{"anna"});
        QCOMPARE(datenbank->Nutzer->value("zaehler").toInt(), cleo);   // back on the row that was current
    }

    void defaultAccountIsCarriedByOneUserAtMost()
    {
        const int anna = nutzer("Anna");
        const int bert = nutzer("Bert");
        datenbank->Nutzer->refresh();
        gehe(anna);
        TBenutzer fenster;
        QVERIFY(!fenster.Standardbenutzerkonto->isChecked());
        fenster.Standardbenutzerkonto->click();
        QCOMPARE(spalteAllerNutzer("iststandardbenutzerkonto"), QStringList{"anna"});
        gehe(bert);
        QVERIFY(!fenster.Standardbenutzerkonto->isChecked());
        // Setting the mark for Bert has to take it from Anna in the same step; the list below
        // would otherwise hold both names.
        fenster.Standardbenutzerkonto->click();
        QCOMPARE(spalteAllerNutzer("iststandardbenutzerkonto"), QStringList{"bert"});
        fenster.KeinStandardkontoButton->click();
        QVERIFY(spalteAllerNutzer("iststandardbenutzerkonto").isEmpty());
    }

    void deleteAsksFirst()
    {
        m_db->sql("insert into herkunft (herkunft) values ('Nord')");
        nutzer("Anna");
        const int bert = nutzer("Bert");
        m_db->sql("insert into herkunftzuordnung (benutzer, herkunft) values (?, 1)", {bert});
        datenbank->Nutzer->refresh();
        gehe(bert);
        SkriptAntwortgeber seam;
        TBenutzer fenster;
        // The scripted answers are used up by the click, so each click gets its own: first no,
        // then yes.
        seam.antworten = {false};
        fenster.LoeschenButton->click();
        QCOMPARE(seam.fragen, QStringList{"Benutzer Bert wirklich löschen?"});
        QCOMPARE(wert("select count(*) from nutzer").toInt(), 2);
        seam.antworten = {true};
        fenster.LoeschenButton->click();
        QCOMPARE(wert("select count(*) from nutzer where zaehler = ?", {bert}).toInt(), 0);
        // Deleting the user takes the site assignments along, so none is left pointing to a
        // missing user.
        QCOMPARE(wert("select count(*) from herkunftzuordnung").toInt(), 0);
        QCOMPARE(fenster.Positionsanzeige->text(), QString("1/1"));
    }

    void pendingEntriesAreStoredWhenTheWindowCloses()
    {
        const int anna = nutzer("Anna", ", passwort", ", 'alt'");
        datenbank->Nutzer->refresh();
        gehe(anna);
        TBenutzer fenster;
        fenster.show();
        // The stored password 'alt' is not shown; an empty field stands for an unchanged password.
        QVERIFY(fenster.PasswortEdit->text().isEmpty());
        QTest::keyClicks(fenster.NameEdit, " Alt");
        QTest::keyClicks(fenster.PasswortEdit, "Neu");
        fenster.TelefonEdit->setFocus();   // leaving the password field stores it
        QTest::keyClicks(fenster.TelefonEdit, "0301234");
        // The phone number was typed last and neither confirmed nor left, so closing itself has to
        // store it.
        fenster.reject();
        QCOMPARE(wert("select name from nutzer").toString(), QString("Anna Alt"));
        QCOMPARE(wert("select telefonnr from nutzer").toString(), QString("0301234"));
        const QString passwort = wert("select passwort from nutzer").toString();
        QVERIFY(Kennworthashist(passwort));
        // "Neu" was typed but "neu" is checked, so passwords count regardless of case.
        QVERIFY(Kennwortpruefen("neu", passwort));
    }

    // Names are tried against the stored logins "mbecker" and "müller". "MBECKER" collides because
    // case is ignored, yet "MÜLLER" is free: the rule does not treat Ü and ü as the same letter.
    void loginNameTakenByTheLoginRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("eigener");   // renaming the user who has it
        QTest::addColumn<bool>("frei");
        QTest::newRow("same letters, other case") << "MBECKER" << false << false;
        QTest::newRow("equal") << "mbecker" << false << false;
        QTest::newRow("own name in other case") << "MBecker" << true << true;
        QTest::newRow("other name") << "mbecker2" << false << true;
        QTest::newRow("umlaut in other case is another name") << "MÜLLER" << false << true;
    }

    void loginNameTakenByTheLoginRule()
    {
        QFETCH(QString, name);
        QFETCH(bool, eigener);
        QFETCH(bool, frei);
        const int becker = nutzer("MBecker");
        nutzer("Müller");
        const int neu = nutzer("Neu");
        // The key passed is the user being renamed, who is left out of the comparison; so
        // "MBecker" is free for becker but taken for neu. An empty result means free, otherwise it
        // is the reason to show.
        const QString grund = Benutzernamevergeben(m_db->verbindung(), eigener ? becker : neu, name);
        QCOMPARE(grund.isEmpty(), frei);
        if (!frei)
            QVERIFY2(grund.startsWith(QString("Der Benutzername „%1“ ist schon vergeben").arg(name)), qPrintable(grund));
    }

    void windowRefusesATakenLoginName()
    {
        nutzer("MBecker");
        const int neu = nutzer("Neu");
        datenbank->Nutzer->refresh();
        gehe(neu);
        SkriptAntwortgeber seam;
        TBenutzer fenster;
        fenster.show();
        // Selected so that the typing replaces "neu" instead of adding to it.
        fenster.BenutzernameEdit->selectAll();
        QTest::keyClicks(fenster.BenutzernameEdit, "MBECKER");
        QTest::keyClick(fenster.BenutzernameEdit, Qt::Key_Return);
        QCOMPARE(seam.meldungen.size(), 1);
        QVERIFY(seam.meldungen.at(0).text.startsWith("Der Benutzername „MBECKER“ ist schon vergeben"));
        QCOMPARE(wert("select benutzername from nutzer where zaehler = ?", {neu}).toString(), QString("neu"));
        // After the refusal the field returns to the stored name, so window and database agree
        // again.
        QCOMPARE(fenster.BenutzernameEdit->text(), QString("neu"));
    }

    void theLastSuperuserKeepsThemself_data()
    {
        QTest::addColumn<bool>("zweiterSuperuser");
        QTest::newRow("last superuser") << false;
        QTest::newRow("another superuser remains") << true;
    }

    void theLastSuperuserKeepsThemself()
    {
        QFETCH(bool, zweiterSuperuser);
        const int anna = nutzer("Anna", ", superuser", ", 1");
        // Bert decides the case: with 1 a second superuser remains, with 0 Anna is the last one.
        nutzer("Bert", ", superuser", zweiterSuperuser ? ", 1" : ", 0");
        Globalkonfig.Benutzernr = anna;
        datenbank->Nutzer->refresh();
        gehe(anna);
        SkriptAntwortgeber seam;
        TBenutzer fenster;
        QVERIFY(fenster.SuperuserBox->isChecked());
        fenster.SuperuserBox->click();
        // As the last superuser Anna keeps the right and the box jumps back to checked; with Bert
        // as a second one, both are cleared.
        QCOMPARE(wert("select superuser from nutzer where zaehler = ?", {anna}).toBool(), !zweiterSuperuser);
        QCOMPARE(fenster.SuperuserBox->isChecked(), !zweiterSuperuser);
        if (!zweiterSuperuser) {
            QCOMPARE(seam.texte(), QStringList{"Sie sind der letzte Superuser und können sich das Superuser-Recht "
                                               "nicht selbst nehmen."});
            // Drops the first message, so that the next comparison sees only the one from
            // deleting.
            seam.leeren();
            // A yes is ready although no question is expected: if the window did ask, Anna would
            // be deleted and the checks below would fail.
            seam.antworten = {true};
            fenster.LoeschenButton->click();
            QCOMPARE(seam.texte(), QStringList{"Sie sind der letzte Superuser und können sich nicht selbst löschen."});
            QVERIFY(seam.fragen.isEmpty());
            QCOMPARE(wert("select count(*) from nutzer where zaehler = ?", {anna}).toInt(), 1);
        } else {
            QVERIFY(seam.meldungen.isEmpty());
            seam.antworten = {true};
            fenster.LoeschenButton->click();
            QCOMPARE(wert("select count(*) from nutzer where zaehler = ?", {anna}).toInt(), 0);
        }
        // Back to no own user, so that a key in a later test is not taken for the person logged
        // in.
        Globalkonfig.Benutzernr = 0;
    }

    // A saved view of the real window brings back its layout — grid columns,
    // splitter, ribbon page — and none of the user's data or password.
    void savedViewRestoresTheWindowsLayout()
    {
        QTemporaryDir einstellungen;
        // Keeps the saved view out of the real user settings. It comes first because QSettings
        // objects that already exist are not affected by setPath.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, einstellungen.path());
        const int anna = nutzer("Anna", ", telefonnr", ", '030 1'");
        datenbank->Nutzer->refresh();
        gehe(anna);
        // The temporary window is gone after this statement; only the column's index is kept for
        // the check after loading.
        const int telefon = TBenutzer().Grid->spalte("Telefonnr");
        QVERIFY(telefon >= 0);
        QList<int> teilung;
        {
            TBenutzer fenster;
            fenster.resize(1100, 700);
            fenster.show();
            auto *teiler = fenster.findChild<QSplitter *>("Teiler");
            QVERIFY(teiler);
            teiler->setSizes({700, 380});
            // Read back rather than assumed, since QSplitter fits the requested 700 and 380 to the
            // space it has.
            teilung = teiler->sizes();
            fenster.Ribbon->setCurrentIndex(3);
            fenster.Grid->setSpaltenbreite(0, 222);
            fenster.Grid->spalteAusblenden("Telefonnr");
            fenster.Grid->spalteVerschieben(2, 0);
            // Drafts that must neither be saved with the view nor turn up in the second window.
            fenster.NameEdit->setText("Entwurf");
            fenster.PasswortEdit->setText("geheim");
            QVERIFY(Formularzustandspeichern(&fenster, "benutzername", "Meine", false));
        }
        // Opens the same store independently of the form code, with the program's base name as
        // application, to look at what was really written.
        QSettings gespeichert(QSettings::NativeFormat, QSettings::UserScope, "Dorvald-Software",
                              QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
        gespeichert.beginGroup("TBenutzer/_Liste/Meine");
        const QStringList gruppen = gespeichert.childGroups();
        for (const char *name : {"Grid", "Teiler", "Ribbon"})
            QVERIFY2(gruppen.contains(name), name);
        // A group for one of these would mean that user data or a password had got into the
        // settings.
        for (const char *name : {"NameEdit", "PasswortEdit", "SuperuserBox", "HerkunftListe", "StandardangebotBox"})
            QVERIFY2(!gruppen.contains(name), name);

        TBenutzer neu;
        // Same size as the first window, otherwise the splitter could not come out with the same
        // sizes.
        neu.resize(1100, 700);
        neu.show();
        // The order before loading is the reference: column 2 was moved to the front, so the first
        // column afterwards must be the old vorher.at(2).
        const QList<int> vorher = neu.Grid->spaltenfolge();
        QString sortierung;
        QVERIFY(Formularzustandladen(&neu, sortierung, "Meine"));
        QCOMPARE(sortierung, QString("benutzername"));
        QCOMPARE(neu.Ribbon->currentIndex(), 3);
        QCOMPARE(neu.findChild<QSplitter *>("Teiler")->sizes(), teilung);
        // Two zeros would also compare equal above, without showing that a real split was
        // restored.
        QVERIFY(teilung != QList<int>({0, 0}));
        QCOMPARE(neu.Grid->spaltenbreite(0), 222);
        // A hidden column reports width 0.
        QCOMPARE(neu.Grid->spaltenbreite(telefon), 0);
        QCOMPARE(neu.Grid->spaltenfolge().first(), vorher.at(2));
        QCOMPARE(neu.NameEdit->text(), QString("Anna"));
        QVERIFY(neu.PasswortEdit->text().isEmpty());
    }

    // Runs last: it drops a column.
    void distributionListRightHiddenWithoutItsColumn()
    {
        // Confirms that the column exists beforehand, so the -1 below can only come from dropping
        // it.
        QVERIFY(TBenutzer().Grid->modell()->spaltennummer("ZugriffVerteilerlistengen") >= 0);
        // Nothing puts the column back, and Qt Test runs the slots in the order of declaration; a
        // test added below this one would work without it.
        m_db->sql("alter table nutzer drop column zugriffverteilerlistengen");
        modulOeffnen();
        TBenutzer fenster;
        QVERIFY(fenster.VerteilerlistenBox->isHidden());
        QCOMPARE(fenster.Grid->modell()->spaltennummer("ZugriffVerteilerlistengen"), -1);
    }
};

// Supplies main with the application object that widgets need. The moc include follows because a
// Q_OBJECT class defined in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(TestBenutzer)
#include "tst_benutzer.moc"
