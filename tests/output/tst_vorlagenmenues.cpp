// The template menus on both engines: which mail templates the mail context
// offers, the Word template list and its entries (real paths, also with
// "&"), a mail made from a template, a placeholder letter with its history
// row, the bookmark letter and Excel form of the tour's address (a person or
// an institution), the merge-field list window (sorting, toggling, copying,
// what closing stores) and the offers of the mail template editor.

#include "Docxleser.h"
#include "Xlsxleser.h"
#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Sitzung.h"
#include "common/Umgebung.h"
#include "controls/TTMSBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "output/Dokumentkontext.h"
#include "output/Felderliste.h"
#include "output/Mailvorlagebearbeiten.h"
#include "output/Textfeldnutzung.h"
#include "output/Vorlagenmenues.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <xlsxwriter.h>

// Drives the template menus, the letters and forms made from them, and two dialogs against a
// seeded database and template files created on the spot. A SkriptAntwortgeber supplies the
// answers a user would give and records the programs, files, messages and windows that result. The
// tests share the current row of the tour dataset, the global settings and the template folder.
// They therefore depend on their order: tour 7 is current from the start and is selected again by
// tests that move away, and later tests add templates that earlier ones must not see.
class TestVorlagenmenues : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    QTemporaryDir m_ordner;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    // Reads a single value over the test connection, so stored results are checked in the database
    // itself and not through the datasets of the module.
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    // Creates an empty file together with its folder; the menus need only the name. A failing
    // QVERIFY leaves just this helper, and the calling test goes on.
    void datei(const QString &name)
    {
        QDir().mkpath(QFileInfo(name).path());
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private slots:
    void initTestCase()
    {
        // Home directory and standard paths are redirected before anything else runs, so that the
        // test does not touch the user's own files.
        qputenv("HOME", m_ordner.filePath("heim").toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        sql("insert into angebote (zaehler, name) values (1, 'Schulen'), (2, 'Erwachsene'), (3, '')");
        // The flags and the origin come in three forms: set, excluded and null. Null does not
        // restrict, so Schulbrief is offered for groups as well as guides and for any origin. The
        // mail text is bound as a parameter because it holds line breaks.
        sql("insert into mailvorlagen (zaehler, name, betreff, text, herkunft, fuergruppen, fuerguides) values "
            "(1, 'Bestätigung', 'Ihre Führung am <fuehrungsdatum_kurz>', ?, null, 1, 0),"
            "(2, 'Absage', 'Absage', 'x', 3, null, 1),"
            "(3, 'Guideanfrage', 'Anfrage', 'y', 5, 0, 1),"
            "(4, 'Schulbrief', 'Schule', 'z', null, null, null)",
            {"<ansprechpartner_anredelang> <ansprechpartner_name>,\r\nwir bestätigen.\r\n"});
        // Only templates 4 and 1 are tied to an offer; Absage and Guideanfrage have none and so
        // drop out when an offer is asked for.
        sql("insert into mailvorlagenangebote (mailvorlage, angebot) values (4, 1), (1, 2)");
        sql("insert into gruppen (zaehler, anrede, name, email) values (10, 'Frau', 'Schulz', 'schulz@web.de')");
        sql("insert into fuehrungen (zaehler, von, bis, gruppennr) values (7, ?, ?, 10)",
            {QDateTime(QDate(2015, 3, 15), QTime(10, 0)), QDateTime(QDate(2015, 3, 15), QTime(11, 0))});
        // An institution keeps its name in `organisation`; `name` is empty.
        sql("insert into gruppen (zaehler, institution, organisation, strasse, plz, ort) "
            "values (11, ?, 'Museumsschule', 'Am Park 1', '10115', 'Berlin')",
            {true});
        // The contact is free text on the tour here, not a row of its own in gruppen.
        sql("insert into fuehrungen (zaehler, von, bis, gruppennr, ansprechpartner) values (9, ?, ?, 11, 'Frau Lenz')",
            {QDateTime(QDate(2015, 3, 17), QTime(10, 0)), QDateTime(QDate(2015, 3, 17), QTime(11, 0))});
        // A person with a private and a business address; an institution with
        // a business address only, and one with both.
        sql("insert into gruppen (zaehler, anrede, name, strasse, plz, ort, strassedienst, plzdienst, ortdienst) "
            "values (12, 'Herr', 'Krause', 'Lindenweg 3', '04109', 'Leipzig', 'Markt 1', '04103', 'Leipzig-Mitte')");
        sql("insert into gruppen (zaehler, institution, organisation, strassedienst, plzdienst, ortdienst) values "
            "(13, ?, 'Universität Göttingen, Seminar für Neuere Geschichte', 'Heinrich-Düker-Weg 14', '37073', 'Göttingen')",
            {true});
        sql("insert into gruppen (zaehler, institution, organisation, strasse, plz, ort, strassedienst, plzdienst, "
            "ortdienst) values (14, ?, 'Stadtarchiv', 'Gartenweg 2', '30159', 'Hannover', 'Am Archiv 1', '30169', "
            "'Hannover-Mitte')",
            {true});
        // Makes tours 20, 21 and 22 on the 20th, 21st and 22nd of March for the groups 12, 13 and
        // 14, in that order.
        for (int i = 0; i < 3; ++i)
            sql("insert into fuehrungen (zaehler, von, bis, gruppennr) values (?, ?, ?, ?)",
                {20 + i, QDateTime(QDate(2015, 3, 20 + i), QTime(10, 0)), QDateTime(QDate(2015, 3, 20 + i), QTime(11, 0)),
                 12 + i});
        Globalkonfig = TKonfig();
        m_db->verbindungEinstellen();
        // Two names must not reach the Word menu: the one starting with "~$", as Word names its
        // lock files, and the text file. The form lies under the module name by which its menu is
        // filled.
        for (const char *name : {"Wordvorlagen/Brief.dot", "Wordvorlagen/~$Brief.dot", "Wordvorlagen/A&B.docx",
                                 "Wordvorlagen/Neu.dotx", "Wordvorlagen/notiz.txt", "Excelvorlagen/Anmeldung.xlsx",
                                 "Formulare/Fuehrungen/Liste.lay"})
            datei(QDir(Programmpfad()).filePath(QString::fromUtf8(name)));
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
        datenbank->Fuehrungen->refresh();
        // Makes tour 7 the current one. Mails and letters take their data from the current tour,
        // so a test that selects another has to come back here.
        QVERIFY(datenbank->Fuehrungen->locate("zaehler", 7));
    }

    // Lets go of the module while the test database object still exists.
    void cleanupTestCase() { m_modul.reset(); }

    void mailvorlagen_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("herkunft");
        QTest::addColumn<QString>("angebot");
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("alles") << "" << "" << "" << QStringList{"Absage", "Bestätigung", "Guideanfrage", "Schulbrief"};
        QTest::newRow("Gruppen") << "Gruppen" << "" << "" << QStringList{"Absage", "Bestätigung", "Schulbrief"};
        // Guideanfrage matches on both points and Schulbrief has null for both. Absage drops out
        // because its origin is 3, Bestätigung because its guide flag is 0.
        QTest::newRow("Guides, Herkunft 5") << "GUIDES" << "5" << "" << QStringList{"Guideanfrage", "Schulbrief"};
        QTest::newRow("Angebot 1") << "" << "" << "1" << QStringList{"Schulbrief"};
        // An offer that is not a number does not filter. Origin 3 keeps Absage, null keeps the
        // other two, and Guideanfrage fails on both its group flag and its origin 5.
        QTest::newRow("Angebot keine Zahl") << "gruppen" << "3" << "abc"
                                            << QStringList{"Absage", "Bestätigung", "Schulbrief"};
    }

    // Sets the three global filters before filling, since the menu is built from them. Filling
    // also turns the recipient kind into lower case, which the upper-case row shows.
    void mailvorlagen()
    {
        QFETCH(QString, art);
        Mailempfaengerart = art;
        QFETCH(QString, herkunft);
        QFETCH(QString, angebot);
        Mailempfaengerherkunft = herkunft;
        Mailempfaengerangebot = angebot;
        Mailvorlagenmenuefuellen();
        QTEST(datenbank->Mailvorlagenliste, "namen");
        QCOMPARE(Mailempfaengerart, art.toLower());
        QCOMPARE(mailpopup()->actions().size(), datenbank->Mailvorlagenliste.size());
    }

    void mailAusVorlage()
    {
        SkriptAntwortgeber antworten;
        // The filters are global and still hold the last row of the previous test; left as they
        // are, they could hide the wanted template.
        Mailempfaengerart.clear();
        Mailempfaengerherkunft.clear();
        Mailempfaengerangebot.clear();
        Mailvorlagenmenuefuellen();
        Mailempfaenger.clear();
        // With no recipient, choosing a template must not start a mail program.
        MailPopUpmenuOnclick(1);
        QVERIFY(antworten.gestarteteProgramme.isEmpty());
        Mailempfaenger = QStringLiteral("schulz@web.de");
        antworten.menueeintraege = {"Bestätigung"};
        Meldungen::menue(*mailpopup(), {});
        // Subject and body have their placeholders replaced from tour 7 and its group, and the CR
        // LF pairs of the stored text arrive as plain LF. The recipient comes last on the command
        // line.
        QCOMPARE(antworten.gestarteteProgramme.value(0),
                 (QStringList{"xdg-email", "--utf8", "--subject", "Ihre Führung am 15.03.2015", "--body",
                              "Sehr geehrte Frau Schulz,\nwir bestätigen.\n", "schulz@web.de"}));
    }

    void wordvorlagen()
    {
        Wordvorlagenauflisten();
        // Relies on running before textmarkenbriefNenntDieAdresseDerFuehrung(), which adds
        // Marken.docx to the same folder.
        QCOMPARE(Wordvorlagenliste, (QStringList{"A&B.docx", "Brief.dot", "Neu.dotx"}));
        Wordvorlagenmenuefuellen();
        QStringList texte, pfade;
        for (QAction *a : wordpopup()->actions()) {
            texte << a->text();
            pfade << a->data().toString();
        }
        // Qt takes a single "&" in a menu text as the mark of a shortcut key, so it has to be
        // doubled to be shown. The path in the action's data keeps the real name, because the file
        // is opened by it.
        QCOMPARE(texte, (QStringList{"A&&B.docx", "Brief.dot", "Neu.dotx"}));
        QCOMPARE(pfade.first(), QDir(Programmpfad()).filePath("Wordvorlagen/A&B.docx"));
        Excelvorlagenmenuefuellen();
        QCOMPARE(excelpopup()->actions().size(), 1);
        datenbank->Modul.clear();
        // No form was created for this module, so the menu stays empty and the module name is not
        // taken over. The call for Fuehrungen sets both.
        Druckformularmenuefuellen("Gruppen");
        QVERIFY(datenbank->Modul.isEmpty());
        QVERIFY(fromularfuehrungenpopup()->actions().isEmpty());
        Druckformularmenuefuellen("Fuehrungen");
        QCOMPARE(datenbank->Modul, QStringLiteral("Fuehrungen"));
        QCOMPARE(fromularfuehrungenpopup()->actions().size(), 1);
    }

    // A template folder without templates: no empty menu pops up, the user is
    // told which folder is searched.
    void leererVorlagenordnerWirdGenannt_data()
    {
        QTest::addColumn<QString>("ordner");
        QTest::newRow("Word") << "Wordvorlagen";
        QTest::newRow("Excel") << "Excelvorlagen";
    }
    void leererVorlagenordnerWirdGenannt()
    {
        QFETCH(QString, ordner);
        const QString pfad = QDir(Programmpfad()).filePath(ordner);
        // Refills lists and menus after each change to the folders, since the menus hold what was
        // found at the last filling.
        const auto fuellen = [&] {
            Wordvorlagenauflisten();
            Wordvorlagenmenuefuellen();
            Excelvorlagenmenuefuellen();
        };
        QVERIFY(QDir().rename(pfad, pfad + ".weg"));
        fuellen();
        SkriptAntwortgeber antworten;
        QWidget knopf;
        if (ordner == "Wordvorlagen")
            Wordvorlagenmenuezeigen(&knopf, "fuehrungen", false);
        else
            Excelvorlagenmenuezeigen(&knopf);
        // Puts the folder back and refills before the checks, because a failing check leaves the
        // function at once and later tests need the templates.
        QVERIFY(QDir().rename(pfad + ".weg", pfad));
        fuellen();
        QVERIFY(antworten.gezeigteMenues.isEmpty());
        QCOMPARE(antworten.texte(),
                 QStringList{QString("Im Vorlagenordner %1 liegen keine Vorlagen.").arg(QDir::toNativeSeparators(pfad))});
    }

    void platzhalterbriefMitHistorie()
    {
        SkriptAntwortgeber antworten;
        const QString vorlage = QDir(Programmpfad()).filePath("Wordvorlagen/A&B.docx");
        // Replaces the empty file by a real document. The angle brackets are written as XML
        // entities, so the placeholder reaches the program as text and not as markup.
        QVERIFY(Docxbauen(vorlage, "<w:p><w:r><w:t>&lt;ansprechpartner_name&gt;</w:t></w:r></w:p>"));
        // Selects letters with placeholders in the text; the bookmark test below sets the same
        // switch to false.
        Globalkonfig.Textfelder = true;
        Vorlagendatenquelle = QStringLiteral("fuehrungen");
        VorlagealsPDF = false;
        Wordvorlagenmenuefuellen();
        antworten.menueeintraege = {"AB.docx"};   // the menu shows "A&B.docx"
        Meldungen::menue(*wordpopup(), {});
        QCOMPARE(antworten.geoeffneteUrls.size(), 1);
        QCOMPARE(Docxabsaetze(antworten.geoeffneteUrls.first().toLocalFile()), QStringList{"Schulz"});
        // The history entry belongs to tour 7 and names the path of the template, not that of the
        // finished document that was opened.
        QCOMPARE(wert("select count(*) from nutzerhistorie where datensatzzaehler = 7 and vorgang = ?",
                      {"Dokument \"" + vorlage + "\" geöffnet"})
                     .toInt(),
                 1);
    }

    // Tour `fuehrung` current in the booking window, the address dataset on `gruppe`.
    void fuehrungZeigen(int fuehrung, int gruppe)
    {
        datenbank->Fuehrungen->refresh();
        QVERIFY(datenbank->Fuehrungen->locate("zaehler", fuehrung));
        datenbank->Gruppen->open();
        QVERIFY(datenbank->Gruppen->locate("zaehler", gruppe));
    }

    // A bookmark letter of the booking window's tour names the tour's own
    // address, never one the address dataset happens to stand on; an
    // institution by its organisation and its business address.
    void textmarkenbriefNenntDieAdresseDerFuehrung_data()
    {
        QTest::addColumn<int>("fuehrung");
        QTest::addColumn<int>("gruppe");
        QTest::addColumn<QStringList>("absaetze");
        QTest::newRow("mit Gruppe") << 7 << 10 << QStringList{"Schulz", "", ""};
        // Tour 8 has no address while the dataset stands on Schulz; all three paragraphs must stay
        // empty.
        QTest::newRow("ohne Gruppe") << 8 << 10 << QStringList{"", "", ""};
        QTest::newRow("Institution ohne Dienstanschrift") << 9 << 11 << QStringList{"Museumsschule", "Frau Lenz", "Am Park 1"};
        QTest::newRow("Institution") << 21 << 13
                                     << QStringList{"Universität Göttingen, Seminar für Neuere Geschichte", "",
                                                    "Heinrich-Düker-Weg 14"};
    }
    void textmarkenbriefNenntDieAdresseDerFuehrung()
    {
        QFETCH(int, fuehrung);
        QFETCH(int, gruppe);
        SkriptAntwortgeber antworten;
        // The test runs once for each row, so tour 8 is removed before it is inserted again;
        // otherwise its key would exist twice.
        sql("delete from fuehrungen where zaehler = 8");
        sql("insert into fuehrungen (zaehler, von, bis) values (8, ?, ?)",
            {QDateTime(QDate(2015, 3, 16), QTime(10, 0)), QDateTime(QDate(2015, 3, 16), QTime(11, 0))});
        const QString vorlage = QDir(Programmpfad()).filePath("Wordvorlagen/Marken.docx");
        QVERIFY(Docxbauen(vorlage, "<w:p><w:bookmarkStart w:id=\"1\" w:name=\"Name\"/><w:bookmarkEnd w:id=\"1\"/></w:p>"
                                     "<w:p><w:bookmarkStart w:id=\"2\" w:name=\"Ansprechpartner\"/><w:bookmarkEnd w:id=\"2\"/></w:p>"
                                     "<w:p><w:bookmarkStart w:id=\"3\" w:name=\"Strasse\"/><w:bookmarkEnd w:id=\"3\"/></w:p>"));
        Globalkonfig.Textfelder = false;
        Vorlagendatenquelle = QStringLiteral("fuehrungen");
        fuehrungZeigen(fuehrung, gruppe);
        Wordpopuphandler(vorlage);
        QCOMPARE(antworten.geoeffneteUrls.size(), 1);
        QTEST(Docxabsaetze(antworten.geoeffneteUrls.first().toLocalFile()), "absaetze");
        QVERIFY(datenbank->Fuehrungen->locate("zaehler", 7));
    }

    // The Excel form of the booking window's tour is filled for a person and
    // for an institution alike, with the address its letters give: a
    // person's private one, an institution's business one (its private one
    // when it has no business street).
    void excelformularNenntDieAdresseDerFuehrung_data()
    {
        QTest::addColumn<int>("fuehrung");
        QTest::addColumn<int>("gruppe");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ansprechpartner");
        QTest::addColumn<QString>("strasse");
        QTest::addColumn<QString>("ort");   // postcode and place joined by a blank
        QTest::addColumn<QString>("datum");
        QTest::newRow("Person ohne Anschrift") << 7 << 10 << "Schulz" << "" << "" << " " << "2015-3-15";
        // This person has both addresses: Lindenweg 3 is the private one, and Markt 1 must not
        // appear.
        QTest::newRow("Person") << 20 << 12 << "Krause" << "" << "Lindenweg 3" << "04109 Leipzig" << "2015-3-20";
        QTest::newRow("Institution ohne Dienstanschrift")
            << 9 << 11 << "Museumsschule" << "Frau Lenz" << "Am Park 1" << "10115 Berlin" << "2015-3-17";
        QTest::newRow("Institution") << 21 << 13 << "Universität Göttingen, Seminar für Neuere Geschichte" << ""
                                     << "Heinrich-Düker-Weg 14" << "37073 Göttingen" << "2015-3-21";
        // With both addresses present the business one is taken for an institution, Am Archiv 1
        // instead of Gartenweg 2.
        QTest::newRow("Institution mit beiden Anschriften")
            << 22 << 14 << "Stadtarchiv" << "" << "Am Archiv 1" << "30169 Hannover-Mitte" << "2015-3-22";
    }
    void excelformularNenntDieAdresseDerFuehrung()
    {
        SkriptAntwortgeber antworten;
        const QString vorlage = m_ordner.filePath("Formular.xlsx");
        lxw_workbook *mappe = workbook_new(QFile::encodeName(vorlage).constData());
        worksheet_write_string(workbook_add_worksheet(mappe, "Anmeldung"), 0, 0, "Name:", nullptr);
        // Closing writes the workbook to disk, so it has to happen before the form is opened as a
        // template.
        QCOMPARE(workbook_close(mappe), LXW_NO_ERROR);
        const TExcelCell zellen = Globalkonfig.Excelzellen;
        // The configured cells receive, in this order, name, contact, street, place and date.
        // Column B leaves the label in A1 alone.
        Globalkonfig.Excelzellen = {"B1", "B2", "B3", "B4", "B5"};
        QFETCH(int, fuehrung);
        QFETCH(int, gruppe);
        fuehrungZeigen(fuehrung, gruppe);
        Excelpopuphandler(vorlage);
        // Restores the global cell settings straight after the call, before a failing check can
        // leave the function.
        Globalkonfig.Excelzellen = zellen;
        QCOMPARE(antworten.geoeffneteUrls.size(), 1);
        Xlsxblatt blatt;
        QVERIFY(Xlsxlesen(antworten.geoeffneteUrls.first().toLocalFile(), blatt));
        QTEST(blatt.text("B1"), "name");
        QTEST(blatt.text("B2"), "ansprechpartner");
        QTEST(blatt.text("B3"), "strasse");
        QTEST(blatt.text("B4"), "ort");
        QTEST(blatt.text("B5"), "datum");
        QVERIFY(datenbank->Fuehrungen->locate("zaehler", 7));
    }

    void felderliste()
    {
        SkriptAntwortgeber antworten;
        // With nothing stored, every field counts as in use, which is the state the window is
        // checked for.
        sql("delete from textfeldernutzen");
        QStringList gezeigt;
        // Runs in place of the user while the window is open. The grid holds the number in column
        // 0, the check box in column 1 and the name in column 2. Returning 0 early leaves the
        // window without accepting it, so the checks on the clipboard and the stored fields fail
        // afterwards.
        antworten.fenster["TFelderliste"] = [&](QDialog &d) {
            auto &liste = static_cast<TFelderliste &>(d);
            TTMSBrixelGrid *g = liste.Grid;
            for (int z = 0; z < g->rowCount(); ++z)
                gezeigt << g->item(z, 2)->text();
            // Every field in use in an empty table; the numbers follow the names.
            for (int z = 0; z < g->rowCount(); ++z)
                if (g->item(z, 1)->checkState() != Qt::Checked || g->item(z, 0)->text().toInt() != z + 1)
                    return 0;
            // Toggling twice clears all boxes and sets them again, so only the box unchecked
            // further down differs on closing.
            liste.alleUmschalten();
            liste.alleUmschalten();
            // The grid shows names in lower case, but the copied placeholder has the original
            // spelling, as the clipboard check below expects.
            const int raum = int(gezeigt.indexOf("raum_name"));
            g->setCurrentCell(raum, 2);
            liste.kopieren();
            g->item(raum, 1)->setCheckState(Qt::Unchecked);
            liste.accept();
            return 1;
        };
        Felderlistezeigen(7, "fuehrungen");
        QCOMPARE(antworten.gezeigteFenster, QStringList{"TFelderliste"});
        QVERIFY(gezeigt.size() > 100);
        QStringList sortiert = gezeigt;
        sortiert.sort();
        QCOMPARE(gezeigt, sortiert);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("<Raum_Name>"));
        // The whole vocabulary stored first, then the one field taken out.
        QVERIFY(!Textfeldgenutzt("Raum_Name"));
        QVERIFY(Textfeldgenutzt("Web_datum"));
        QVERIFY(Textfeldgenutzt("subthema_titel"));
        QVERIFY(Textfeldgenutzt("fuehrungszeitraum_kurz"));
    }

    // Changes every box and accepts, yet the table must stay empty: which fields are in use is
    // recorded for tours, not for an address list.
    void felderlisteEinerAdresseSpeichertNichts()
    {
        SkriptAntwortgeber antworten;
        sql("delete from textfeldernutzen");
        antworten.fenster["TFelderliste"] = [&](QDialog &d) {
            auto &liste = static_cast<TFelderliste &>(d);
            liste.alleUmschalten();
            liste.accept();
            return 1;
        };
        Felderlistezeigen(0, "sqlgruppen");
        QCOMPARE(wert("select count(*) from textfeldernutzen").toInt(), 0);
    }

    // Has to run after the menu tests, because it adds the template "Neu" and changes the offers
    // of template 1.
    void mailvorlageAngebote()
    {
        SkriptAntwortgeber antworten;
        TMailvorlagenbearbeitenformular neu(0);
        QCOMPARE(neu.AngeboteListBox->count(), 2);   // the offer without a name is left out
        QCOMPARE(neu.AngeboteListBox->item(0)->text(), QStringLiteral("Erwachsene"));
        QVERIFY(neu.AngeboteListBox->item(0)->checkState() == Qt::Unchecked);
        neu.AdvGroupBox1Click();
        QVERIFY(neu.AngeboteListBox->item(1)->checkState() == Qt::Checked);
        // A new template has no number yet, so confirming only sets speichern and the two seeded
        // rows remain the only ones. The template row is inserted next, and its number is then
        // given to Angebotespeichern.
        neu.bitbtn1Click();
        QVERIFY(neu.speichern);
        QCOMPARE(wert("select count(*) from mailvorlagenangebote").toInt(), 2);   // not yet stored
        sql("insert into mailvorlagen (zaehler, name) values (9, 'Neu')");
        neu.Angebotespeichern(9);
        QCOMPARE(wert("select count(*) from mailvorlagenangebote where mailvorlage = 9").toInt(), 2);

        TMailvorlagenbearbeitenformular alt(1);
        QVERIFY(alt.AngeboteListBox->item(0)->checkState() == Qt::Checked);    // Erwachsene
        QVERIFY(alt.AngeboteListBox->item(1)->checkState() == Qt::Unchecked);  // Schulen
        alt.AngeboteListBox->item(0)->setCheckState(Qt::Unchecked);
        alt.AngeboteListBox->item(1)->setCheckState(Qt::Checked);
        // An existing template stores its offers on confirming. The old row is replaced, not added
        // to: offer 1 remains as the only one, where offer 2 stood before.
        alt.bitbtn1Click();
        QCOMPARE(wert("select angebot from mailvorlagenangebote where mailvorlage = 1").toInt(), 1);
        QCOMPARE(wert("select count(*) from mailvorlagenangebote where mailvorlage = 1").toInt(), 1);
        QVERIFY(alt.ComboBox1->count() >= 1);
    }
};

// Menus, dialogs and the clipboard need a full GUI application, which this macro creates.
QTEST_MAIN(TestVorlagenmenues)
#include "tst_vorlagenmenues.moc"
