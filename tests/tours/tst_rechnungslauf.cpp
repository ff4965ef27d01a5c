// The invoice run of the tour list on both engines: the export file byte for
// byte, which tours are billed, the file number, all or nothing on failures
// and races, Tessenau's booking-number groups, the undo, and the buttons of
// the list and the booking window.

#include "Docxleser.h"
#include "Fuehrungsfensterantwort.h"
#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "app/Programmstart.h"
#include "common/Sitzung.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "common/Umgebung.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Tools.h"
#include "output/Dokumentkontext.h"
#include "tours/Fuehrungsliste.h"
#include "tours/Fuehrungsverwaltung.h"
#include "tours/Rechnungslauf.h"

#include <QDateEdit>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {
// A date in 2026 at 10:00. The fixed time is why the left-out tours show up as "05.05.2026 10:00"
// in the expected details.
QDateTime zeit(int monat, int tag) { return QDateTime(QDate(2026, monat, tag), QTime(10, 0)); }
// What init()'s two tours must produce, with CRLF line ends and ü as the single byte FC. The head
// carries file number 7 and the fixed clock; each tour then gives a pair of lines with the amount
// and its negative. Tour 1001 is 17 x 4,20 = 71,4 and due 14 days after 04.05., on 18.05. In tour
// 1002 the separator in "A|B" and the CR and LF in the group name each become one space, so free
// text cannot shift the columns.
const QByteArray kDatei = "0|Velmor|7|17.06.2026|10:15:30|0||||\r\n"
                          "1|10000|1|12ARZN0001|12ARZN0001||04.05.2026|04.05.2026|1|000001|123||||71,4|Stadtf\xFChrung, "
                          "Schule am Markt||18.05.2026|||||||||||||01\r\n"
                          "2|10000|1|12ARZN0001|12ARZN0001|Sachkonto|8400||||-71,4|Stadtf\xFChrung, Schule am "
                          "Markt|4100|KT-9||||01|||||||||||||||||||||||||||0|0\r\n"
                          "1|20000|1|12ARZN0002|12ARZN0002||05.05.2026|05.05.2026|1|000001|124||||0,3|A B, Meier  "
                          "GmbH||19.05.2026|||||||||||||01\r\n"
                          "2|20000|1|12ARZN0002|12ARZN0002|Sachkonto|||||-0,3|A B, Meier  "
                          "GmbH||KT-9||||01|||||||||||||||||||||||||||0|0\r\n";
} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so every case
// starts with the same two due tours, 1001 and 1002, and file number 7. The tests write rows with
// sql(), let listeLesen() fill datenbank->SQLFuehrungen through the real list, and hand that
// dataset to the run or the undo. Database, data module and clock are set up once for the whole
// class; changes to global settings therefore last until init() sets them again.
class TestRechnungslauf : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Set once in initTestCase() and kept for all tests; the list must be gone before it is
    // released.
    std::unique_ptr<TDatenbank> m_modul;
    // Scripted replies to questions, which also records messages, questions, opened URLs and
    // started programs for the checks.
    std::unique_ptr<SkriptAntwortgeber> m_antworten;
    // Holds the export folder, the templates and the written documents. Each init() replaces it,
    // so no file of an earlier case can be counted.
    std::unique_ptr<QTemporaryDir> m_ordner;
    std::unique_ptr<TFuehrungsliste> m_liste;

    // For the places where the engines differ: trigger syntax, killing a connection, and whether
    // the ini file follows the file number.
    bool mysql() const { return m_db->engine() == Engine::MySQL; }
    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    QString exportordner() const { return m_ordner->filePath("export"); }
    QString datei(int nummer) const { return exportordner() + QStringLiteral("/%1.txt").arg(nummer); }
    // A missing file gives the same empty result as an empty one, so tests that need "no file" ask
    // exportdateien() instead.
    QByteArray inhalt(int nummer) const
    {
        QFile f(datei(nummer));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // QDir sorts by name, so the result can be compared with a fixed list such as 7.txt, 8.txt.
    QStringList exportdateien() const { return QDir(exportordner()).entryList(QDir::Files); }
    // Looks at the top level of "Briefe" only, which works because init() turns the storing in
    // subfolders off.
    QStringList dokumente() const { return QDir(m_ordner->filePath("Briefe")).entryList({"*.docx"}, QDir::Files); }
    // The keys of the tours with a stamp.
    QList<int> gestempelt()
    {
        QList<int> s;
        QSqlQuery q = m_db->verbindung().ausfuehren("select zaehler from fuehrungen where exportiert is not null order by zaehler");
        while (q.next())
            s << q.value(0).toInt();
        return s;
    }
    // The number as it stands in the ini file. After a run it is the current one on SQLite only;
    // on MariaDB the ini file keeps its old value, see races().
    QString nummer() { return IniDatei(Konfigurationsdatei()).readString("Export", "NewSystemlaufendeDateinummer"); }
    // The number the next export file will get, valid on both engines; tests that check whether a
    // number was used up compare this one.
    int zaehlerstand()
    {
        return Nummernkreislesen(Exportnummernkreis(), -1);
    }

    // Inserts a tour of one hour that is neither cancelled nor called off. Group 0 is stored as
    // NULL, meaning no address, while 999 is stored as it is and points to no group. The defaults
    // describe a tour that is due: confirmed, payment type "Rechnung", not a no-show.
    void tour(int zaehler, const QDateTime &von, int thema, double preis, int teilnehmer, int zahlende, int gruppe,
              const QVariant &herkunft, const QString &zahlungsart = "Rechnung", bool bestaetigt = true,
              bool nichterschienen = false, const QString &buchungsnr = {})
    {
        sql("insert into fuehrungen (zaehler, von, bis, themennr, preis, teilnehmerzahl, zuzahlendeteilnehmer, "
            "gruppennr, herkunft, zahlungsart, bestaetigt, nichterschienen, buchungsnr, storno, absage) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)",
            {zaehler, von, von.addSecs(3600), thema, preis, teilnehmer, zahlende, gruppe ? QVariant(gruppe) : QVariant(),
             herkunft, zahlungsart, bestaetigt ? 1 : 0, nichterschienen ? 1 : 0, buchungsnr});
    }

    // The list over May and June 2026, refreshed.
    void listeLesen(Qt::SortOrder ordnung = Qt::AscendingOrder)
    {
        // A new list each time, so no filter or sort order of an earlier reading carries over.
        m_liste = std::make_unique<TFuehrungsliste>();
        m_liste->Zeitraum->setCurrentIndex(0);
        m_liste->Dateedit1->setDate(QDate(2026, 5, 1));
        m_liste->Dateedit2->setDate(QDate(2026, 6, 30));
        m_liste->sqlausfuehren = true;
        // The order matters beyond the display: the run takes the tours as listed, so it decides
        // which tour comes first in the file. kDatei needs 1001 before 1002.
        m_liste->Grid->horizontalHeader()->setSortIndicator(0, ordnung);   // oldest first unless asked otherwise
        m_liste->aktualisieren();
    }
    // Reads the list again before the run, so changes just made with sql() are in it. Tests that
    // need an outdated list or another order call Rechnungslaufausfuehren() themselves.
    Rechnungslaufergebnis lauf(bool nurdatei = false, const Fortschritt &fortschritt = {})
    {
        listeLesen();
        return Rechnungslaufausfuehren(*datenbank->SQLFuehrungen, nurdatei, fortschritt);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        // The login comes before the start steps and before any use of the global datenbank.
        m_modul = m_db->anmelden();
        Datenmodulstartschritte();
        setzeProgrammpfad(m_db->programmordner());
        // This one moment appears in the file head, in the stamps and in the history rows, which
        // makes all three comparable to the byte and the second.
        setzeUhr(QDateTime(QDate(2026, 6, 17), QTime(10, 15, 30)));
    }
    void cleanupTestCase()
    {
        // The list shows datasets of the data module, so it goes first.
        m_liste.reset();
        m_modul.reset();
        setzeUhr({});
        setzeProgrammpfad({});
    }

    void init()
    {
        // Fresh for each case, so recorded questions and messages start empty.
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        // Addresses are only recorded; no word processor starts during the tests.
        m_antworten->urlsOeffnen = false;
        m_ordner = std::make_unique<QTemporaryDir>();
        QDir().mkpath(exportordner());
        // With nummernkreise emptied as well, the number counts from the 7 written to the ini file
        // below, not from where the last case ended.
        m_db->leeren({"fuehrungen", "themen", "angebote", "herkunft", "kontonummern", "gruppen",
                      "gruppenrechnungsadressen", "nutzerhistorie", "nummernkreise"});
        QFile::remove(Konfigurationsdatei());
        IniDatei ini(Konfigurationsdatei());
        ini.writeString("Export", "NewSystemlaufendeDateinummer", "7");
        ini.writeString("global", "Einrichtung", "");
        ini.writeString("Export", "NewSystemAblagePfad", exportordner());
        ini.writeString("Export", "NewSystemFaelligkeitinTagen", "14");
        ini.writeString("Export", "NewSystemKostentraeger", "KT-9");
        // The rights of an ordinary writing user. listButtons() changes the guide key to 5, and
        // this puts it back.
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.benutzerguidezaehler = 0;
        // The same values as in the ini file above. Both are needed: the run works with the loaded
        // record, which other tests change, and races() loads it again from the file.
        Globalkonfig.ExportNewSystemAblagePfad = exportordner();
        Globalkonfig.ExportNewSystemFaelligkeitinTagen = "14";
        Globalkonfig.ExportNewSystemKostentraeger = "KT-9";
        Globalkonfig.wordformularspeicherpfad = m_ordner->filePath("Briefe");
        Globalkonfig.Worddokumenteinordnernabspeichern = false;
        // Global as well, and set to true by onlyTheFileAndNoMailAfterPdf().
        VorlagealsPDF = false;

        // Each template holds a single word, so the text of a finished document tells which of the
        // two was used.
        const QString rechnung = m_ordner->filePath("Rechnung.docx");
        const QString ausfall = m_ordner->filePath("Ausfall.docx");
        QVERIFY(Docxbauen(rechnung, "<w:p><w:r><w:t>Rechnung</w:t></w:r></w:p>"));
        QVERIFY(Docxbauen(ausfall, "<w:p><w:r><w:t>Ausfall</w:t></w:r></w:p>"));
        // "Nord" has a cost centre and both templates; "Süd" has none of them and serves the cases
        // without a form.
        sql("insert into herkunft (zaehler, herkunft, kostenstelle, rechnungsdatei, rechnungsausfalldatei) "
            "values (1, 'Nord', '4100', ?, ?), (2, 'Süd', '', '', '')",
            {rechnung, ausfall});
        sql("insert into angebote (zaehler, name) values (1, 'Führungen')");
        // Topics 10 and 11 multiply the price by the number of participants. Topic 12 is a flat
        // price with a minimum: a price of 5 is billed as 12,35, one of 30 stays 30.
        sql("insert into themen (zaehler, thema, angebot, preismitteilnehmerzahlmul, mindestpreis) values "
            "(10, 'Stadtführung', 1, 1, null), (11, 'A|B', 1, 1, null), (12, 'Pauschal', 1, 0, 12.35)");
        // Two accounts fit the same origin and offer on purpose; kDatei expects 8400.
        sql("insert into kontonummern (kontonummer, herkunft, angebot) values ('8300', '4100', 'Führungen'), "
            "('8400', '4100', 'Führungen')");
        // The name with the line break is bound as a value, so CR and LF reach the table
        // unchanged.
        sql("insert into gruppen (zaehler, name) values (123, 'Alte Schule'), (124, ?), (125, 'Bar')",
            {QString("Meier\r\nGmbH")});
        // Only group 123 has a billing address of its own, and its name replaces "Alte Schule" in
        // the file. Groups 124 and 125 are billed under their group name.
        sql("insert into gruppenrechnungsadressen (gruppe, name) values (123, 'Schule am Markt')");
        // 20 participants of whom 17 pay: the amount must come from the 17, giving 71,4 and not
        // 84.
        tour(1001, zeit(5, 4), 10, 4.20, 20, 17, 123, 1);
        // With 0 paying participants the full count of 3 applies: 3 x 0,10 = 0,3. In binary
        // floating point this product is not exactly 0.3, so the file also shows that amounts are
        // rounded. Without an origin the account and cost centre fields stay empty.
        tour(1002, zeit(5, 5), 11, 0.10, 3, 0, 124, QVariant());
        // The rows above were written past these datasets, which would otherwise still show the
        // state of the previous case.
        datenbank->Fuehrungen->refresh();
        datenbank->Herkunft->refresh();
    }
    void cleanup()
    {
        // The list goes while the scripted answers still exist, in case closing it asks for one.
        m_liste.reset();
        m_antworten.reset();
    }

    // The normal case from end to end. One run must leave file, number, stamps, documents, history
    // and message in agreement, and a second run must change none of them.
    void billsTheListedToursIntoOneFile()
    {
        const Rechnungslaufergebnis e = lauf();
        QVERIFY2(e.ausgefuehrt, qPrintable(e.meldung));
        QCOMPARE(e.anzahl, 2);
        QCOMPARE(inhalt(7), kDatei);
        QCOMPARE(exportdateien(), QStringList{"7.txt"});
        QCOMPARE(zaehlerstand(), 8);
        QCOMPARE(gestempelt(), (QList<int>{1001, 1002}));
        QCOMPARE(ZeitpunktAusWert(wert("select exportiert from fuehrungen where zaehler = 1001")),
                 QDateTime(QDate(2026, 6, 17), QTime(10, 15, 30)));
        // The tour without origin has no template: billed and named.
        QVERIFY(e.meldung.startsWith("Es wurden 2 Rechnungen exportiert.\nExportdatei: " + QDir::toNativeSeparators(datei(7))));
        // The summary counts the tours left out, the details name them.
        QVERIFY(e.meldung.endsWith("\nFür 1 Rechnung fehlt das Rechnungsformular; sie wurde nicht erstellt."));
        QCOMPARE(e.einzelheiten,
                 (QStringList{"Ohne Rechnungsformular, keine Rechnung erstellt:", "05.05.2026 10:00 A|B (Nr. 1002)"}));
        QCOMPARE(dokumente().size(), 1);
        QVERIFY(dokumente().first().endsWith("_Rechnung_1001.docx"));
        // The run only stores its documents; the booking window also opens its single one, see
        // bookingWindowInvoice().
        QVERIFY(m_antworten->geoeffneteUrls.isEmpty());
        QCOMPARE(wert("select count(*) from nutzerhistorie where datensatzzaehler = 1001").toInt(), 1);

        // A second run finds nothing: no file, the number stays.
        const Rechnungslaufergebnis zweiter = lauf();
        QCOMPARE(zweiter.meldung, QStringLiteral("Es wurden 0 Rechnungen exportiert."));
        QCOMPARE(exportdateien(), QStringList{"7.txt"});
        QCOMPARE(zaehlerstand(), 8);
    }

    // A tour is due if its payment type is "Rechnung" in any case of letters, or if it is a
    // no-show whatever the payment type. Either way it must be confirmed, not yet stamped, and
    // belong to an existing group.
    void selection_data()
    {
        QTest::addColumn<QString>("zahlungsart");
        QTest::addColumn<bool>("bestaetigt");
        QTest::addColumn<bool>("nichterschienen");
        QTest::addColumn<bool>("gestempelt");
        QTest::addColumn<int>("gruppe");
        QTest::addColumn<bool>("abgerechnet");
        QTest::newRow("RECHNUNG") << "RECHNUNG" << true << false << false << 125 << true;
        QTest::newRow("Rechnung bar") << "Rechnung bar" << true << false << false << 125 << false;
        // MySQL collations often ignore trailing spaces when comparing, SQLite does not. This row
        // holds both engines to the same answer.
        QTest::newRow("Rechnung mit Leerzeichen") << "Rechnung " << true << false << false << 125 << false;
        QTest::newRow("bar, nicht erschienen") << "bar" << true << true << false << 125 << true;
        QTest::newRow("unbestätigt, nicht erschienen") << "bar" << false << true << false << 125 << false;
        QTest::newRow("schon exportiert") << "Rechnung" << true << false << true << 125 << false;
        // No group at all here, a key without a group in the next row; both count as having no
        // address.
        QTest::newRow("ohne Adresse") << "Rechnung" << true << false << false << 0 << false;
        QTest::newRow("Adresse gelöscht") << "Rechnung" << true << false << false << 999 << false;
    }
    void selection()
    {
        QFETCH(QString, zahlungsart);
        QFETCH(bool, bestaetigt);
        QFETCH(bool, nichterschienen);
        QFETCH(bool, gestempelt);
        QFETCH(int, gruppe);
        QFETCH(bool, abgerechnet);
        // Leaves the tour under test as the only one, so count, file and document can belong to no
        // other.
        sql("delete from fuehrungen");
        tour(1003, zeit(5, 6), 12, 5, 1, 0, gruppe, 1, zahlungsart, bestaetigt, nichterschienen);
        if (gestempelt)
            sql("update fuehrungen set exportiert = ?", {QDateTime(QDate(2026, 1, 2), QTime(3, 4))});
        const Rechnungslaufergebnis e = lauf();
        // A run that finds nothing to bill still counts as carried out; only the number of
        // invoices is 0.
        QVERIFY(e.ausgefuehrt);
        QCOMPARE(e.anzahl, abgerechnet ? 1 : 0);
        // The missing address is reported only for a tour that would otherwise be billed. An
        // unconfirmed or already stamped one is left out without a word.
        QCOMPARE(e.einzelheiten.join('\n').contains("Ohne Adresse, nicht abgerechnet:\n06.05.2026 10:00 Pauschal (Nr. 1003)"),
                 bestaetigt && !gestempelt && (gruppe == 0 || gruppe == 999));
        if (abgerechnet) {
            QVERIFY(e.meldung.startsWith("Es wurde 1 Rechnung erstellt."));
            // the minimum price of a flat topic, and the no-show's own template
            QVERIFY(inhalt(7).contains("|12,35|Pauschal, Bar|"));
            QCOMPARE(Docxabsaetze(m_ordner->filePath("Briefe/") + dokumente().value(0)),
                     QStringList{nichterschienen ? "Ausfall" : "Rechnung"});
            QCOMPARE(zaehlerstand(), 8);
        } else {
            // An empty run writes no file and uses up no number, so the file numbers have no gaps
            // from it.
            QVERIFY(exportdateien().isEmpty());
            QCOMPARE(zaehlerstand(), 7);
        }
    }

    // The run reads only the rows that may be due, in the list's order: the
    // newest first here, past tours that are not due between them.
    void followsTheListsOrder()
    {
        // 1004 at 10:30 and 1005 at 11:00 lie between 1001 and 1002. One is paid in cash, the
        // other unconfirmed, so neither is due.
        tour(1004, zeit(5, 4).addSecs(1800), 10, 1, 1, 1, 123, 1, "bar");
        tour(1005, zeit(5, 4).addSecs(3600), 10, 1, 1, 1, 123, 1, "Rechnung", false);
        listeLesen(Qt::DescendingOrder);
        // All four are listed, so the two invoices below result from the run's own choice and not
        // from the filter of the list.
        QCOMPARE(datenbank->SQLFuehrungen->recordCount(), 4);
        const Rechnungslaufergebnis e = Rechnungslaufausfuehren(*datenbank->SQLFuehrungen, true);
        QCOMPARE(e.anzahl, 2);
        QCOMPARE(gestempelt(), (QList<int>{1001, 1002}));
        const QByteArray datei = inhalt(7);
        // indexOf() gives -1 for a missing text, which would pass the comparison below; hence the
        // check for its presence first.
        QVERIFY(datei.indexOf("A B, Meier") >= 0);
        QVERIFY(datei.indexOf("A B, Meier") < datei.indexOf("Schule am Markt"));
    }

    // First a run for the file only, which stamps but creates no documents, then a full run over
    // the same tours with the PDF setting left on.
    void onlyTheFileAndNoMailAfterPdf()
    {
        const Rechnungslaufergebnis nur = lauf(true);
        QCOMPARE(nur.anzahl, 2);
        QVERIFY(dokumente().isEmpty());
        // Makes both tours due again. The number is not taken back, so the second run writes 8.txt
        // beside 7.txt.
        sql("update fuehrungen set exportiert = null");
        VorlagealsPDF = true;   // the last document of the user was a PDF
        const Rechnungslaufergebnis e = lauf();
        QCOMPARE(e.anzahl, 2);
        // Still a .docx, since dokumente() lists no other type: the run does not follow the PDF
        // setting.
        QCOMPARE(dokumente().size(), 1);
        QVERIFY(m_antworten->gestarteteProgramme.isEmpty());
        QCOMPARE(exportdateien(), (QStringList{"7.txt", "8.txt"}));
        QCOMPARE(zaehlerstand(), 9);
    }

    // A missing export folder is made: the first run of an office writes its file.
    void makesAMissingExportFolder()
    {
        Globalkonfig.ExportNewSystemAblagePfad = m_ordner->filePath("neu/Export");
        const Rechnungslaufergebnis e = lauf(true);
        QVERIFY2(e.ausgefuehrt, qPrintable(e.meldung));
        QVERIFY(QFileInfo::exists(m_ordner->filePath("neu/Export/7.txt")));
    }

    // An empty folder keeps the one from init(), a plain text is taken below the test folder, and
    // a leading "=" sets the rest exactly as typed. So "=  " becomes a path of two spaces, which
    // must count as not set.
    void refusals_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("keine ganze Zahl") << "7a" << "" << "Die laufende Exportdateinummer \"7a\" ist keine ganze Zahl.";
        // A folder that cannot be made: its parent is a file.
        QTest::newRow("kein Ordner") << "7" << "Rechnung.docx/Export" << "Der Ablagepfad für die Exportdateien \"";
        QTest::newRow("Datei gibt es") << "7" << "" << "Die Exportdatei \"";
        // Set as typed, not below the test folder: nothing is made in the working folder.
        QTest::newRow("relativ") << "7" << "=Velmor-Relativ/Export"
                                 << "Der Ablagepfad für die Exportdateien \"Velmor-Relativ/Export\" ist kein "
                                    "vollständiger Pfad.";
        QTest::newRow("leer") << "7" << "=  " << "Der Ablagepfad für die Exportdateien ist nicht eingestellt.";
    }
    // Each refusal must come before anything is changed: no stamp, the number as it was, no folder
    // created and an existing file untouched.
    void refusals()
    {
        QFETCH(QString, nummer);
        QFETCH(QString, ordner);
        QFETCH(QString, meldung);
        IniDatei(Konfigurationsdatei()).writeString("Export", "NewSystemlaufendeDateinummer", nummer);
        if (ordner.startsWith(u'='))
            Globalkonfig.ExportNewSystemAblagePfad = ordner.mid(1);
        else if (!ordner.isEmpty())
            Globalkonfig.ExportNewSystemAblagePfad = m_ordner->filePath(ordner);
        // Only the row "Datei gibt es" creates this file; its content shows at the end whether the
        // run wrote over it.
        QFile alt(datei(7));
        if (QTest::currentDataTag() == QByteArray("Datei gibt es")) {
            QVERIFY(alt.open(QIODevice::WriteOnly));
            alt.write("alt");
            alt.close();
        }
        const Rechnungslaufergebnis e = lauf();
        QVERIFY(!e.ausgefuehrt);
        // Only the beginning is compared, as some messages go on with the path of the temporary
        // folder.
        QVERIFY2(e.meldung.startsWith(meldung), qPrintable(e.meldung));
        if (meldung.startsWith("Der Ablagepfad"))
            QVERIFY2(e.meldung.endsWith("\nEinzustellen in \"Konfiguration\", Seite \"Schnittstellen\", Feld "
                                        "\"Ablagepfad der Exportdatei\"."),
                     qPrintable(e.meldung));
        QVERIFY(gestempelt().isEmpty());
        QCOMPARE(nummer, this->nummer());
        // A relative path would be resolved against the working folder, so that is where a wrongly
        // created folder would appear.
        QVERIFY(!QFileInfo::exists(QDir::current().filePath("Velmor-Relativ")));
        QVERIFY(!QFileInfo::exists(QDir::current().filePath("  ")));
        if (alt.exists())
            QCOMPARE(inhalt(7), QByteArray("alt"));
    }

    void failureLeavesNothing_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("zweiter Stempel scheitert") << "Trigger";
        QTest::newRow("abgebrochen") << "Abbruch";
        QTest::newRow("Verbindung getrennt") << "Kill";
    }
    // All three cases break off after tour 1001 has been stamped, so its stamp has to be taken
    // back along with everything else. A failure at the first tour would not show that.
    void failureLeavesNothing()
    {
        QFETCH(QString, art);
        if (art == "Kill" && !mysql())
            QSKIP("Nur MariaDB trennt eine Verbindung von außen.");
        // Refuses any update of 1002 only, so the stamp of 1001 goes through and the error comes
        // in the middle of the run.
        if (art == "Trigger")
            sql(mysql() ? "create trigger stempelsperre before update on fuehrungen for each row if new.zaehler = 1002 "
                          "then signal sqlstate '45000' set message_text = 'gesperrt'; end if"
                        : "create trigger stempelsperre before update on fuehrungen when new.zaehler = 1002 "
                          "begin select raise(abort, 'gesperrt'); end");
        // The key of the connection the run works on. It is killed through the test's own
        // connection, which survives and can still read the result.
        const QVariant verbindung = art == "Kill" ? datenbank->Connection.einzelwert("select connection_id()") : QVariant();
        int gefragt = 0;
        // Asked before each tour: the second tour comes after the first was stamped.
        const Rechnungslaufergebnis e = lauf(false, [&](qint64, qint64) {
            // The first question is always answered with yes. With the trigger the answer stays
            // yes, as there the database has to stop the run.
            if (++gefragt < 2 || art == "Trigger")
                return true;
            if (art == "Kill") {
                sql("kill connection " + verbindung.toString());
                // Answers yes although the connection is gone: the run must notice the loss itself
                // and not end as if cancelled by the user.
                return true;
            }
            return false;
        });
        // Dropped before the checks, since a failed check leaves the function at once and the
        // trigger would then block the tests that follow.
        if (art == "Trigger")
            sql("drop trigger stempelsperre");
        QVERIFY(!e.ausgefuehrt);
        QVERIFY2(e.meldung.startsWith("Der Rechnungslauf wurde abgebrochen; es wurde nichts exportiert.\n"),
                 qPrintable(e.meldung));
        QVERIFY(gestempelt().isEmpty());
        QVERIFY(exportdateien().isEmpty());
        QVERIFY(dokumente().isEmpty());
        QCOMPARE(zaehlerstand(), 7);
    }

    // Two races with other workstations: a tour stamped after the list was read, and settings
    // saved from a record that is out of date.
    void races()
    {
        listeLesen();
        // The list still shows 1002 as open. The run must look at the stored row: it bills 1001
        // alone and leaves the other stamp as it is.
        sql("update fuehrungen set exportiert = ? where zaehler = 1002", {QDateTime(QDate(2026, 6, 1), QTime(9, 0))});
        // A record of the settings read before the run.
        Konfigurationladen();
        const Rechnungslaufergebnis e = Rechnungslaufausfuehren(*datenbank->SQLFuehrungen, true);
        QCOMPARE(e.anzahl, 1);
        QCOMPARE(ZeitpunktAusWert(wert("select exportiert from fuehrungen where zaehler = 1002")),
                 QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
        // On MariaDB the number is kept in the database and the ini file stays at 7; on SQLite the
        // ini file itself moves on to 8.
        QCOMPARE(nummer(), mysql() ? QStringLiteral("7") : QStringLiteral("8"));
        QCOMPARE(zaehlerstand(), 8);
        // Another workstation's stale record saved afterwards keeps the number.
        const QString lokal = Globalkonfig.ExportNewSystemlaufendeDateinummer;
        // The run also raises the number in the loaded settings, not only in the store.
        QCOMPARE(lokal, QStringLiteral("8"));
        // The file now differs from the 8 in the loaded settings. Saving these must not write the
        // 8 over it, or a number already used by someone else could come up again.
        IniDatei(Konfigurationsdatei()).writeString("Export", "NewSystemlaufendeDateinummer", mysql() ? "7" : "9");
        Konfigurationspeichern();
        QCOMPARE(nummer(), mysql() ? QStringLiteral("7") : QStringLiteral("9"));
    }

    // Two kinds of groups in one run: parts of a split tour are billed one by one, tours sharing a
    // booking number together. The undo then has to find the same groups again.
    void splitPartsAndTessenau()
    {
        IniDatei(Konfigurationsdatei()).writeString("global", "Einrichtung", "Tessenau");
        sql("delete from fuehrungen");
        // a split tour: the listed part is billed alone, the part in July stays open
        tour(2001, zeit(5, 10), 12, 30, 5, 0, 125, 1);
        tour(2002, zeit(7, 10), 12, 30, 5, 0, 125, 1);
        // The first part points to itself, so all parts carry the same key.
        sql("update fuehrungen set gesplittetvon = 2001 where zaehler in (2001, 2002)");
        // a booking number: 19,99 + 0,01, a third tour billed before
        tour(3001, zeit(5, 12), 12, 19.99, 1, 0, 125, 2, "Rechnung", true, false, "00042");
        // In August, paid in cash and unconfirmed, so not due by itself and not in the list. It is
        // billed because it shares the booking number with 3001.
        tour(3002, zeit(8, 1), 10, 0.01, 1, 0, 125, 2, "bar", false, false, "00042");
        tour(3003, zeit(5, 13), 10, 5, 1, 0, 125, 2, "Rechnung", true, false, "00042");
        // Already billed, so its 5 must not be added again: the group comes to 20, not 25.
        sql("update fuehrungen set exportiert = ? where zaehler = 3003", {QDateTime(QDate(2026, 2, 1), QTime(8, 0))});
        const Rechnungslaufergebnis e = lauf(true);
        // One invoice for 2001 and one for the booking number, although three tours receive the
        // new stamp.
        QCOMPARE(e.anzahl, 2);
        QCOMPARE(gestempelt(), (QList<int>{2001, 3001, 3002, 3003}));
        const QList<QByteArray> z = inhalt(7).split('\n');
        QVERIFY(z.value(1).contains("|30|Pauschal, Bar|"));
        QVERIFY(z.value(3).contains("|20|Pauschal, Bar|"));

        // The undo of the listed part clears its group with the same stamp, with history rows.
        sql("update fuehrungen set exportiert = ? where zaehler = 3003", {QDateTime(QDate(2026, 2, 1), QTime(8, 0))});
        listeLesen();
        // 2001, 3001 and 3003 are listed. 3002 is not, but goes with 3001 because both carry the
        // same stamp.
        QCOMPARE(Rechnungslaufstornieren(*datenbank->SQLFuehrungen), 4);
        QVERIFY(gestempelt().isEmpty());
        // Three rows and not four: the old stamp of 3003 was 01.02.2026, so its history row does
        // not match this text.
        QCOMPARE(wert("select count(*) from nutzerhistorie where feldname = 'exportiert' and feldwert = "
                      "'17.06.2026 10:15:30' and coalesce(neuerfeldwert, '') = ''")
                     .toInt(),
                 3);
        // The undo clears stamps only. The file stays and its number is not given out a second
        // time.
        QCOMPARE(zaehlerstand(), 8);
        QCOMPARE(exportdateien(), QStringList{"7.txt"});
    }

    // The same run and undo through the buttons: the question first, no effect after a no, and the
    // closing message after a yes.
    void listButtons()
    {
        listeLesen();
        QVERIFY(m_liste->Laufstarten->isEnabled());
        QCOMPARE(m_liste->Laufstarten->toolTip(), QStringLiteral("Rechnungslauf starten."));
        m_antworten->antworten = {false};
        m_liste->Laufstarten->click();
        QVERIFY(gestempelt().isEmpty());
        m_antworten->antworten = {true};
        m_liste->Laufstarten->click();
        QCOMPARE(m_antworten->fragen.last(),
                 QStringLiteral("Sollen wirklich alle im angegebenen Zeitraum noch nicht exportierte und bestätigte "
                                "Rechnungen (Zahlungsart) exportiert und erstellt werden?"));
        // the closing message: the summary, and the tours left out in its details
        QVERIFY(m_antworten->texte().last().startsWith("Es wurden 2 Rechnungen exportiert."));
        QCOMPARE(m_antworten->meldungen.last().einzelheiten,
                 (QStringList{"Ohne Rechnungsformular, keine Rechnung erstellt:", "05.05.2026 10:00 A|B (Nr. 1002)"}));
        QCOMPARE(gestempelt().size(), 2);
        m_antworten->antworten = {true};
        m_liste->Laufstornieren->click();
        QCOMPARE(m_antworten->fragen.last(),
                 QStringLiteral("Soll wirklich der Rechnungslauf aller angezeigten Angebote gelöscht werden?"));
        QVERIFY(gestempelt().isEmpty());
        QCOMPARE(m_antworten->texte().last(), QStringLiteral("Der Rechnungslauf wurde für 2 Führungen storniert."));
        // A second undo finds no stamps left and must say so instead of reporting 0 tours.
        m_antworten->antworten = {true};
        m_liste->Laufstornieren->click();
        QCOMPARE(m_antworten->texte().last(),
                 QStringLiteral("Keine der angezeigten Führungen war abgerechnet; es wurde nichts storniert."));

        // a guide account is refused
        Globalkonfig.benutzerguidezaehler = 5;
        m_antworten->leeren();
        m_liste->Laufstarten->click();
        // The whole list is compared: the refusal is the only message, and it comes before any
        // question.
        QCOMPARE(m_antworten->texte(), QStringList{"Sie haben keine Schreibrechte."});
        QVERIFY(m_antworten->fragen.isEmpty());
        // A yes stands ready, so the undo would go through if the button asked at all.
        m_antworten->antworten = {true};
        m_liste->Laufstornieren->click();
        QCOMPARE(m_antworten->texte().size(), 2);
        QVERIFY(m_antworten->fragen.isEmpty());
        // and the page is closed to a guide
        listeLesen();
        // Checked on a newly built list, since the one above was created while the user was not
        // yet a guide.
        QVERIFY(!m_liste->AdvToolBarPager1->isTabEnabled(m_liste->AdvToolBarPager1->indexOf(m_liste->Rechnungsseite)));
    }

    // The invoice button of a single booking: it creates and opens a document but does not bill,
    // so the tour stays due for the next run.
    void bookingWindowInvoice()
    {
        // with a template: one document, opened; without: the message, none
        sql("update fuehrungen set herkunft = 2 where zaehler = 1002");
        for (const int zaehler : {1001, 1002}) {
            // Set before the window is opened, because the click has to happen while it is open.
            Fuehrungsfensterbeantworten(*m_antworten, [](TFuehrungen &f) { f.Rechnungbutton->click(); });
            Fuehrungsfensteroeffnen(zaehler);
        }
        QCOMPARE(dokumente().size(), 1);
        QCOMPARE(m_antworten->geoeffneteUrls.size(), 1);
        QVERIFY(m_antworten->geoeffneteUrls.first().toLocalFile().endsWith("_Rechnung_1001.docx"));
        QVERIFY(m_antworten->texte().contains("Das Rechnungsformular wurde nicht gefunden.\nBitte tragen Sie im "
                                              "Konfigurationsmodul ein Rechnungsformular im Bereich Herkunft ein."));
        QVERIFY(gestempelt().isEmpty());
    }
};

// Starts a QApplication, which the widgets need. The include below is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestRechnungslauf)
#include "tst_rechnungslauf.moc"
