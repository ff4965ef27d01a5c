// Word letters on both engines: generated file names and folders, a letter
// filed for a booking window's tour with unchecked fields left alone, the
// PDF handed to the mail program (LibreOffice answered through the seam),
// the messages for missing templates, folders and LibreOffice, a legacy
// template converted once, and the bookmark letter.

#include "Docxleser.h"
#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Sitzung.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "output/Dokumentkontext.h"
#include "output/Dokumentkonvertierung.h"
#include "output/Wordbriefe.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Answers soffice as LibreOffice would: for each file after "--outdir <dir>"
// it writes <dir>/<base>.<format>, a PDF marker or a copy of `docx`.
std::function<int(const QString &, const QStringList &)> sofficeAttrappe(const QString &docx = {})
{
    // The lambda keeps its own copy of `docx`, because it is stored in the `SkriptAntwortgeber`
    // and runs long after this function has returned.
    return [docx](const QString &, const QStringList &argumente) {
        const int outdir = int(argumente.indexOf(QStringLiteral("--outdir")));
        if (outdir < 0)
            return 0;   // the mail program
        // The filter name after the colon is cut off: "docx:MS Word 2007 XML" gives "docx", while
        // "pdf" stays as it is. The result serves as the extension of the written file.
        const QString format = argumente.at(argumente.indexOf(QStringLiteral("--convert-to")) + 1).section(':', 0, 0);
        // Whatever follows the output folder counts as an input file, so the caller has to put its
        // options before "--outdir".
        for (const QString &datei : argumente.mid(outdir + 2)) {
            const QString ziel = argumente.at(outdir + 1) + '/' + QFileInfo(datei).completeBaseName() + '.' + format;
            if (format == u"pdf") {
                QFile f(ziel);
                if (!f.open(QIODevice::WriteOnly))
                    return 1;
                f.write("%PDF-1.4 Attrappe");
            } else if (!QFile::copy(docx, ziel)) {
                // `QFile::copy` does not overwrite, so an existing target ends in exit code 1,
                // just like a missing `docx`. The caller sees a failed conversion in both cases.
                return 1;
            }
        }
        return 0;
    };
}
} // namespace

// The tests share one database, one temporary folder and the program's global settings. `init`
// resets the globals before each test and data row, but files stay until the end. New tests
// therefore need file names or folders of their own, or they have to expect a collision counter.
class TestWordbriefe : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Built on the connection of `m_db`, so it is created after it and released in
    // `cleanupTestCase`, while the database and the temporary folder still exist.
    std::unique_ptr<TDatenbank> m_modul;
    QTemporaryDir m_ordner;
    QString m_vorlage;

    QString pfad(const QString &name) const { return m_ordner.filePath(name); }

private slots:
    void initTestCase()
    {
        // The documents and cache folders of a home of the test's own.
        qputenv("HOME", m_ordner.filePath("heim").toLocal8Bit());
        // Test mode moves the settings, data and cache locations to folders below HOME, so it
        // works together with the variable set just before. Both have to be in place before
        // database and module are created.
        QStandardPaths::setTestModeEnabled(true);
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        // The expected letter shows the institution "Städtisches Gymnasium" for `<Organisation>`,
        // not "Amt" from the organisation column. The umlaut also exercises the spelling of file
        // names, and the address is the recipient expected in `pdfGemailt`.
        m_db->sql("insert into gruppen (zaehler, institution, organisation, name, email, kategorie) "
                  "values (10, 1, 'Städtisches Gymnasium', 'Amt', 'info@gym.de', 'Schule')");
        // Key and start time reappear in the expectations: 4711 as folder or suffix, 15 March 2015
        // as "20150315" and 10:00 as "10:00 Uhr".
        m_db->sql("insert into fuehrungen (zaehler, von, bis, gruppennr) values (4711, ?, ?, 10)",
                  {QDateTime(QDate(2015, 3, 15), QTime(10, 0)), QDateTime(QDate(2015, 3, 15), QTime(11, 0))});
        // The field names are written in another letter case than the template's placeholders, so
        // the match has to ignore case. "email" is left out on purpose, which makes its
        // placeholder the unchecked one.
        m_db->sql("insert into textfeldernutzen (feldname) values ('FUEHRUNGSBEGINN'), ('organisation')");
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
        // Umlauts and underscore matter here: file names turn this into "Bestaetigung_Fuehrung",
        // while the mail subject becomes "Bestätigung Führung".
        m_vorlage = pfad("Bestätigung_Führung.docx");
        QVERIFY(Docxbauen(m_vorlage, "<w:p><w:r><w:t xml:space=\"preserve\">&lt;fuehrungsbeginn&gt; &lt;email&gt; "
                                     "&lt;Organisation&gt;</w:t></w:r></w:p>"));
    }

    void cleanupTestCase() { m_modul.reset(); }

    void init()
    {
        // A fresh configuration comes first, so that a switch set by an earlier test, such as the
        // salutation flags in `pdfGemailt`, does not carry over. The assignments below would be
        // lost if they stood before it.
        Globalkonfig = TKonfig();
        Globalkonfig.vollstaendigerbenutzername = QStringLiteral("Max Mustermann");
        Globalkonfig.wordformularspeicherpfad = pfad("Briefe") + '/';
        Globalkonfig.Worddokumenteinordnernabspeichern = true;
        Vorlagendatenquelle = QStringLiteral("fuehrungen");
        VorlagealsPDF = false;
        // The environment belongs to the whole process, so a path set by an earlier test would
        // otherwise still apply here.
        qunsetenv("VELMOR_SOFFICE");
        // Prepares the merge fields for tour 4711, which the tests then hand over as
        // `Serienfelder`. If this fails, the test function itself is not run.
        QVERIFY(Serienfelderbilden(4711, QStringLiteral("fuehrungen")));
    }

    void dateiname_data()
    {
        QTest::addColumn<bool>("jeTour");
        QTest::addColumn<QString>("benutzer");
        QTest::addColumn<QString>("partei");
        QTest::addColumn<QString>("ergebnis");
        // "MaMu" takes two letters from each part of "Max Mustermann". With a folder per tour the
        // key names the folder; without one, as in the next row, it ends the file name.
        QTest::newRow("Ordner je Tour") << true << "Max Mustermann" << "Städtisches Gymnasium"
                                        << "4711/20150315_MaMu_StaedtischesGymnasium_Bestaetigung_Fuehrung";
        QTest::newRow("ohne Ordner je Tour") << false << "Max Mustermann" << "Städtisches Gymnasium"
                                             << "20150315_MaMu_StaedtischesGymnasium_Bestaetigung_Fuehrung_4711";
        // A user name of one word gives its first four letters, "admi". The party shows both cases
        // of the umlaut: "Ökö" becomes "Oekoe".
        QTest::newRow("admin") << false << "admin" << "Ökö" << "20150315_admi_Oekoe_Bestaetigung_Fuehrung_4711";
        // A name shorter than four letters stays whole. In the party the slash becomes a hyphen,
        // and colon plus space shrink to a single one: "A/B: C" gives "A-B-C".
        QTest::newRow("drei Zeichen") << false << "Bob" << "A/B: C" << "20150315_Bob_A-B-C_Bestaetigung_Fuehrung_4711";
        // Mail programs take attachments in a comma-separated, quoted list.
        QTest::newRow("Komma, Semikolon, Apostroph")
            << false << "Bob" << "Universität Göttingen, Seminar; O'Neill"
            << "20150315_Bob_UniversitaetGoettingen-Seminar-O-Neill_Bestaetigung_Fuehrung_4711";
    }

    void dateiname()
    {
        QFETCH(bool, jeTour);
        QFETCH(QString, benutzer);
        QFETCH(QString, partei);
        Serienfeldquelle q{true, 4711, QDateTime(QDate(2015, 3, 15), QTime(10, 0)), partei, 0, {}};
        // The folder is given with and without a closing slash, and both must lead to the same
        // path. No file is written in between, so the second round gets no counter. The cut
        // removes the folder and one slash; a doubled slash would stay visible in the comparison.
        for (const QString &ordner : {pfad("D"), pfad("D") + '/'})
            QTEST(Dateinamebilden(q, "Bestätigung_Führung", ".docx", ordner, jeTour, benutzer).mid(pfad("D").size() + 1),
                  "ergebnis");
        // The function creates the folder itself; nothing in this test does.
        QVERIFY(QFileInfo(pfad("D") + (jeTour ? "/4711" : "")).isDir());
    }

    void namenskollisionen()
    {
        Serienfeldquelle q{true, 1, QDateTime(QDate(2015, 3, 15), {}), "P", 0, {}};
        QStringList namen;
        // Each round writes a file under the name it was given, so the next round finds that name
        // taken.
        for (int i = 0; i < 7; ++i) {
            const QString name = Dateinamebilden(q, "x", ".doc", pfad("K"), false, "Bob");
            namen << QFileInfo(name).fileName();
            QFile f(name + ".doc");
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The first "_1" is the key, not a counter. A counter is appended to the last name tried
        // instead of replacing the previous counter, so the fourth name ends in "_1_1_2_3": key 1,
        // then counters 1, 2 and 3.
        QCOMPARE(namen, (QStringList{"20150315_Bob_P_x_1", "20150315_Bob_P_x_1_1", "20150315_Bob_P_x_1_1_2",
                                     "20150315_Bob_P_x_1_1_2_3", "20150315_Bob_P_x_1_1_2_3_4",
                                     "20150315_Bob_P_x_1_1_2_3_4_5", "20150315_Bob_P_x_1_1_2_3_4_5_6"}));
    }

    // A party name of 300 characters, umlauts included, still gives a file
    // name the file system takes; the key and the counters stay whole.
    void langeNamenWerdenGekuerzt()
    {
        // The repeated letter takes two bytes in UTF-8, so 300 of them fill 600 bytes. A limit
        // counted in characters would not be enough.
        const QString partei = QString("Förderverein ") + QString(300, QChar(0x00E9));
        Serienfeldquelle q{true, 4711, QDateTime(QDate(2015, 3, 15), {}), partei, 0, {}};
        // The second and third round collide with the files written before, so there must still be
        // room for the counter.
        for (int i = 0; i < 3; ++i) {
            const QString name = Dateinamebilden(q, "Bestätigung", ".docx", pfad("L"), false, "Bob");
            const QString datei = QFileInfo(name + ".docx").fileName();
            // Common Linux file systems allow 255 bytes for one name. The check therefore measures
            // the encoded form and includes the extension, which the function leaves to its
            // caller.
            QVERIFY2(QFile::encodeName(datei).size() <= 255, qPrintable(datei));
            QVERIFY(datei.startsWith("20150315_Bob_Foerderverein"));
            QVERIFY2(datei.contains("_4711"), qPrintable(datei));
            QFile f(name + ".docx");
            QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(f.errorString()));
        }
    }

    void briefAbgelegt()
    {
        // Has to exist before the letter is made: it collects the opened URLs, started programs
        // and messages that the checks read afterwards.
        SkriptAntwortgeber antworten;
        QVERIFY(Wordbrieferstellen(Serienfelder, m_vorlage));
        const QString datei =
            pfad("Briefe/4711/20150315_MaMu_StaedtischesGymnasium_Bestaetigung_Fuehrung.docx");
        QCOMPARE(antworten.geoeffneteUrls, QList<QUrl>{QUrl::fromLocalFile(datei)});
        // "email" is not in use: its placeholder stays.
        QCOMPARE(Docxabsaetze(datei), QStringList{"10:00 Uhr <email> Städtisches Gymnasium"});
        QVERIFY(antworten.meldungen.isEmpty());
    }

    void briefNichtAbgelegt()
    {
        SkriptAntwortgeber antworten;
        // With this data source the letter is not filed below "Briefe" but goes to
        // "Velmor-Dokumente". There is no folder per tour there, so the key returns to the end of
        // the name although the setting is on.
        Vorlagendatenquelle = QStringLiteral("sqlfuehrungen");
        QVERIFY(Wordbrieferstellen(Serienfelder, m_vorlage));
        QCOMPARE(antworten.geoeffneteUrls.size(), 1);
        const QString datei = antworten.geoeffneteUrls.first().toLocalFile();
        QVERIFY2(datei.contains("/Velmor-Dokumente/20150315_MaMu_StaedtischesGymnasium_Bestaetigung_Fuehrung_4711"),
                 qPrintable(datei));
    }

    void pdfGemailt()
    {
        SkriptAntwortgeber antworten;
        antworten.programm = sofficeAttrappe();
        // The path has to name an existing program to get past the check that `fehlermeldungen`
        // provokes with "/fehlt/soffice". The answer itself comes from the function set above.
        qputenv("VELMOR_SOFFICE", "/bin/true");
        VorlagealsPDF = true;
        Globalkonfig.Dienstplan_anrede = true;
        Globalkonfig.formaleanrede = true;
        QVERIFY(Wordbrieferstellen(Serienfelder, m_vorlage));
        // The order counts: the PDF has to be converted before the mail program can attach it.
        QCOMPARE(antworten.gestarteteProgramme.size(), 2);
        const QStringList soffice = antworten.gestarteteProgramme.at(0);
        QCOMPARE(soffice.first(), QStringLiteral("/bin/true"));
        QVERIFY(soffice.contains("--headless"));
        // A separate profile folder lets the conversion run beside a LibreOffice the user has
        // open, since two instances cannot share one profile.
        QVERIFY(soffice.at(1).startsWith("-env:UserInstallation=file://"));
        const QString pdf = pfad("Briefe/4711/20150315_MaMu_StaedtischesGymnasium_Bestaetigung_Fuehrung.pdf");
        QVERIFY(QFile::exists(pdf));
        // Each recorded entry starts with the program name, followed by its arguments. The
        // recipient is found although "email" is not a field in use, so the address does not
        // depend on that selection.
        QCOMPARE(antworten.gestarteteProgramme.at(1),
                 (QStringList{"xdg-email", "--utf8", "--subject", "Bestätigung Führung", "--body",
                              "Sehr geehrte Damen und Herren,\n\nMit freundlichen Grüßen\nMax Mustermann", "--attach",
                              pdf, "info@gym.de"}));
        QVERIFY(antworten.meldungen.isEmpty());
    }

    void fehlermeldungen_data()
    {
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("soffice");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("keine Vorlage") << "" << false << "x" << "" << "Es wurde keine Vorlage angegeben.";
        // Only the beginning of the text is compared, because the path of the temporary folder
        // differs from run to run.
        QTest::newRow("Vorlage fehlt") << "fehlt.docx" << false << "x" << "" << "Die Vorlage \"";
        QTest::newRow("PDF ohne Ordner") << "Bestätigung_Führung.docx" << true << "" << ""
                                         << "Es wurde kein Speicherpfad angegeben.\nBitte geben Sie diesen im "
                                            "Konfigurationsmodul unter \"allgemeine Einstellungen\" an "
                                            "(\"Wordvorlagen abspeichern im Pfad:\").";
        QTest::newRow("PDF ohne LibreOffice") << "Bestätigung_Führung.docx" << true << "x" << "/fehlt/soffice"
                                              << "Für PDF-Dokumente und alte Word- und Excel-Vorlagen wird LibreOffice "
                                                 "benötigt.";
        QTest::newRow("alte Vorlage ohne LibreOffice") << "alt.dot" << false << "x" << "/fehlt/soffice"
                                                       << "Für PDF-Dokumente und alte Word- und Excel-Vorlagen wird "
                                                          "LibreOffice benötigt.";
    }

    void fehlermeldungen()
    {
        QFETCH(QString, vorlage);
        QFETCH(QString, soffice);
        QFETCH(QString, meldung);
        SkriptAntwortgeber antworten;
        // The old template must exist, or its row would end with the message about a missing
        // template instead of the one about LibreOffice.
        QFile alt(pfad("alt.dot"));
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.close();
        QFETCH(bool, pdf);
        VorlagealsPDF = pdf;
        QFETCH(QString, ordner);
        Globalkonfig.wordformularspeicherpfad = ordner.isEmpty() ? QString() : pfad(ordner);
        if (!soffice.isEmpty())
            qputenv("VELMOR_SOFFICE", soffice.toLocal8Bit());
        // An empty name is passed on unchanged, since `pfad` would turn it into the path of the
        // folder.
        QVERIFY(!Wordbrieferstellen(Serienfelder, vorlage.isEmpty() ? vorlage : pfad(vorlage)));
        // One message and no more: a failed letter must not report twice, open a document or start
        // a program.
        QCOMPARE(antworten.meldungen.size(), 1);
        QVERIFY2(antworten.texte().first().startsWith(meldung), qPrintable(antworten.texte().first()));
        QVERIFY(antworten.geoeffneteUrls.isEmpty());
        QVERIFY(antworten.gestarteteProgramme.isEmpty());
    }

    void alteVorlageEinmalUmgewandelt()
    {
        SkriptAntwortgeber antworten;
        antworten.programm = sofficeAttrappe(m_vorlage);
        qputenv("VELMOR_SOFFICE", "/bin/true");
        QFile alt(pfad("Einladung.dot"));
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        alt.close();
        QVERIFY(Wordbrieferstellen(Serienfelder, alt.fileName()));
        QVERIFY(Wordbrieferstellen(Serienfelder, alt.fileName()));
        // Two letters but one conversion: the second call has to find and use the result of the
        // first.
        QCOMPARE(antworten.gestarteteProgramme.size(), 1);
        QVERIFY(antworten.gestarteteProgramme.first().contains("docx:MS Word 2007 XML"));
        QCOMPARE(antworten.geoeffneteUrls.size(), 2);
        // Here "_1" is a collision counter, not the key. Both letters go into the tour's folder,
        // and the first one already holds the plain name.
        QVERIFY(antworten.geoeffneteUrls.last().toLocalFile().endsWith("_Einladung_1.docx"));
        QCOMPARE(Docxabsaetze(antworten.geoeffneteUrls.last().toLocalFile()),
                 QStringList{"10:00 Uhr <email> Städtisches Gymnasium"});
    }

    void textmarkenbrief()
    {
        SkriptAntwortgeber antworten;
        const QString vorlage = pfad("Marken.docx");
        QVERIFY(Docxbauen(vorlage, "<w:p><w:bookmarkStart w:id=\"1\" w:name=\"Name\"/><w:bookmarkEnd w:id=\"1\"/>"
                                   "<w:bookmarkStart w:id=\"3\" w:name=\"Ansprechpartner\"/><w:bookmarkEnd w:id=\"3\"/>"
                                   "<w:bookmarkStart w:id=\"4\" w:name=\"Strasse\"/><w:bookmarkEnd w:id=\"4\"/>"
                                   "<w:r><w:t xml:space=\"preserve\">, </w:t></w:r><w:bookmarkStart w:id=\"2\" "
                                   "w:name=\"Ort\"/><w:bookmarkEnd w:id=\"2\"/></w:p>"));
        // The date comes as text without leading zeros, and "2015-3-15" still has to give
        // "20150315" in the file name. The name carries no key.
        Wordbriefaltaufrufen("Stadtmuseum", "", "", "", "Berlin", "", "", "", "", "", "", "", "", "", "2015-3-15", "",
                             vorlage);
        QCOMPARE(antworten.geoeffneteUrls.size(), 1);
        const QString datei = antworten.geoeffneteUrls.first().toLocalFile();
        QVERIFY2(datei.endsWith("/Velmor-Dokumente/20150315_MaMu_Stadtmuseum_Marken.docx"), qPrintable(datei));
        // Contact and street were passed empty, so their bookmarks leave neither text nor a gap
        // before the comma.
        QCOMPARE(Docxabsaetze(datei), QStringList{"Stadtmuseum, Berlin"});
    }
};

QTEST_GUILESS_MAIN(TestWordbriefe)
#include "tst_wordbriefe.moc"
