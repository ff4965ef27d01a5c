// The demo office out of the box, on both engines: with the settings file
// holding nothing but the connection, an invoice run over the demo's tours
// writes its export file into a folder of the user's documents, made for it,
// and an invoice document for every tour billed from the templates the
// demo's origins name. Each invoice, and the booking confirmation made from
// the booking window, is filled, addressed and greets its reader, with or
// without a billing address or contact person; the registration form of an
// institution names its business address.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "app/Programmstart.h"
#include "Docxleser.h"
#include "Xlsxleser.h"
#include "common/Umgebung.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "output/Dokumentkontext.h"
#include "output/Dokumentkonvertierung.h"
#include "output/Vorlagenmenues.h"
#include "setup/Demodaten.h"
#include "tours/Fuehrungsliste.h"
#include "tours/Rechnungslauf.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// What is wrong with a letter of the demo: a merge field left as it was, no
// recipient (name, street, place) before the heading that begins with
// `ueberschrift`, or no salutation that names its reader; empty when nothing is.
QString brieffehler(const QStringList &absaetze, const QString &ueberschrift)
{
    static const QRegularExpression feld(QStringLiteral("<[A-Za-z_0-9]+>"));
    static const QRegularExpression anrede(
        QStringLiteral("^(Sehr geehrte Damen und Herren|Sehr geehrte Frau \\S.*|Sehr geehrter Herr \\S.*)$"));
    const QString text = absaetze.join('\n');
    if (const QRegularExpressionMatch m = feld.match(text); m.hasMatch())
        return "Serienfeld " + m.captured() + " nicht ersetzt";
    qsizetype kopf = 0;
    while (kopf < absaetze.size() && !absaetze.at(kopf).startsWith(ueberschrift))
        ++kopf;
    if (kopf == absaetze.size())
        return "keine Überschrift " + ueberschrift;
    QStringList empfaenger = absaetze.mid(0, kopf);
    empfaenger.removeAll(QString());
    if (empfaenger.size() < 3)
        return "kein Empfänger: " + empfaenger.join(" / ");
    for (const QString &absatz : absaetze)
        if (anrede.match(absatz.trimmed()).hasMatch())
            return {};
    return "keine Anrede";
}

class TestDemorechnungslauf : public QObject
{
    Q_OBJECT
    QTemporaryDir m_heim;
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    const QDate m_heute{2026, 3, 11};

    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }

private slots:
    void initTestCase()
    {
        // The documents folder of a home of the test's own.
        qputenv("HOME", m_heim.path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        QSqlDatabase db = m_db->verbindung().datenbank();
        QString fehler;
        QVERIFY2(Demodatenanlegen(db, m_heute, "Testadmin", &fehler), qPrintable(fehler));
        QVERIFY2(Demovorlagenanlegen(m_db->programmordner(), &fehler), qPrintable(fehler));
        setzeProgrammpfad(m_db->programmordner());
        m_db->konfigurationsdateiSchreiben();
        m_modul = m_db->anmelden();
        Datenmodulstartschritte();
        setzeUhr(QDateTime(m_heute.addDays(14), QTime(9, 0)));
    }
    void cleanupTestCase()
    {
        m_modul.reset();
        setzeUhr({});
        setzeProgrammpfad({});
    }

    void invoiceRunWritesItsFileAndDocuments()
    {
        SkriptAntwortgeber antworten;
        antworten.urlsOeffnen = false;
        Konfigurationladen();
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.benutzerguidezaehler = 0;
        const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(Globalkonfig.ExportNewSystemAblagePfad, QDir(dokumente).filePath("Velmor-Export"));
        QVERIFY(!QFileInfo::exists(Globalkonfig.ExportNewSystemAblagePfad));

        TFuehrungsliste liste;
        liste.Zeitraum->setCurrentIndex(0);
        liste.Dateedit1->setDate(m_heute.addDays(-7));
        liste.Dateedit2->setDate(m_heute.addDays(14));
        liste.sqlausfuehren = true;
        liste.aktualisieren();
        const Rechnungslaufergebnis e = Rechnungslaufausfuehren(*datenbank->SQLFuehrungen, false);
        QVERIFY2(e.ausgefuehrt, qPrintable(e.meldung));
        QVERIFY2(e.anzahl > 0, qPrintable(e.meldung));
        QCOMPARE(QFileInfo(e.datei).absolutePath(), QDir(dokumente).filePath("Velmor-Export"));
        QVERIFY(QFileInfo(e.datei).size() > 0);
        // every invoice has its document: no template missing, none failed
        QVERIFY2(!e.einzelheiten.join('\n').contains("Rechnung"), qPrintable(e.einzelheiten.join('\n')));
        const QDir ablage(Velmordokumentordner());
        const QStringList rechnungen = ablage.entryList({"*Rechnung*.docx"}, QDir::Files);
        QCOMPARE(rechnungen.size(), e.anzahl);
        int mitRechnungsadresse = 0;
        for (const QString &datei : rechnungen) {
            const QStringList absaetze = Docxabsaetze(ablage.filePath(datei));
            const QString ueberschrift = datei.contains("Ausfallrechnung") ? "Ausfallrechnung Nr." : "Rechnung Nr.";
            const QString fehler = brieffehler(absaetze, ueberschrift);
            QVERIFY2(fehler.isEmpty(), qPrintable(datei + ": " + fehler + "\n" + absaetze.join('\n')));
            mitRechnungsadresse += absaetze.contains("Stadt Wolfsburg");
        }
        // the one address with a billing address of its own is billed there
        QCOMPARE(mitRechnungsadresse, 1);
    }

    // The booking confirmation from the booking window with the demo's
    // settings (merge fields): for a person, and for an institution with and
    // without a contact person.
    void bestaetigungIstGefuelltUndAdressiert_data()
    {
        QTest::addColumn<QString>("bedingung");
        QTest::addColumn<QString>("anrede");
        QTest::newRow("Person") << "g.institution = ? and f.ansprechpartnernr = 0" << "Sehr geehrte";
        QTest::newRow("Institution mit Ansprechpartner") << "g.institution <> ? and f.ansprechpartnernr > 0"
                                                         << "Sehr geehrte Damen und Herren";
        QTest::newRow("Institution ohne Ansprechpartner") << "g.institution <> ? and f.ansprechpartnernr = 0"
                                                          << "Sehr geehrte Damen und Herren";
    }
    void bestaetigungIstGefuelltUndAdressiert()
    {
        QFETCH(QString, bedingung);
        SkriptAntwortgeber antworten;
        Konfigurationladen();
        Globalkonfig.Textfelder = true;
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.benutzerguidezaehler = 0;
        const int fuehrung = wert("select min(f.zaehler) from fuehrungen f join gruppen g on g.zaehler = f.gruppennr "
                                  "where " + bedingung, {false}).toInt();
        QVERIFY(fuehrung > 0);
        datenbank->Fuehrungen->refresh();
        QVERIFY(datenbank->Fuehrungen->locate("zaehler", fuehrung));
        Vorlagendatenquelle = QStringLiteral("fuehrungen");
        VorlagealsPDF = false;
        const QString vorlage = QDir(m_db->programmordner()).filePath("Wordvorlagen/Buchungsbestätigung.docx");
        Wordpopuphandler(vorlage);
        QCOMPARE(antworten.geoeffneteUrls.size(), 1);
        const QStringList absaetze = Docxabsaetze(antworten.geoeffneteUrls.first().toLocalFile());
        const QString fehler = brieffehler(absaetze, "Buchungsbestätigung Nr.");
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler + "\n" + absaetze.join('\n')));
        QFETCH(QString, anrede);
        QVERIFY2(absaetze.join('\n').contains(anrede), qPrintable(absaetze.join('\n')));
        QCOMPARE(wert("select count(*) from nutzerhistorie where datensatzzaehler = ? and vorgang = ?",
                      {fuehrung, "Dokument \"" + vorlage + "\" geöffnet"})
                     .toInt(),
                 1);
    }

    // The demo's registration form for a tour of one of its institutions,
    // with the cells its settings name: the organisation at its business address.
    void anmeldungEinerInstitution()
    {
        SkriptAntwortgeber antworten;
        Konfigurationladen();
        const auto zellen = Demoexcelzellen();
        QCOMPARE(zellen.size(), 5);
        Globalkonfig.Excelzellen = {zellen[0].second, zellen[1].second, zellen[2].second, zellen[3].second,
                                    zellen[4].second};
        const QString organisation = "Universität Göttingen, Seminar für Neuere Geschichte";
        const int gruppe = wert("select zaehler from gruppen where organisation = ? and institution <> ?",
                                {organisation, false}).toInt();
        const int fuehrung = wert("select min(zaehler) from fuehrungen where gruppennr = ?", {gruppe}).toInt();
        QVERIFY(gruppe > 0 && fuehrung > 0);
        datenbank->Fuehrungen->refresh();
        QVERIFY(datenbank->Fuehrungen->locate("zaehler", fuehrung));
        datenbank->Gruppen->open();
        QVERIFY(datenbank->Gruppen->locate("zaehler", gruppe));
        Excelpopuphandler(QDir(m_db->programmordner()).filePath("Excelvorlagen/Anmeldung.xlsx"));
        QCOMPARE(antworten.geoeffneteUrls.size(), 1);
        Xlsxblatt blatt;
        QString fehler;
        QVERIFY2(Xlsxlesen(antworten.geoeffneteUrls.first().toLocalFile(), blatt, &fehler), qPrintable(fehler));
        // the value beside a title of the form
        const auto neben = [&](const QString &titel) {
            for (int zeile = 1; zeile <= blatt.zeilen; ++zeile)
                if (blatt.text(QStringLiteral("A%1").arg(zeile)) == titel)
                    return blatt.text(QStringLiteral("B%1").arg(zeile));
            return QStringLiteral("(kein Titel %1)").arg(titel);
        };
        QCOMPARE(neben("Name:"), organisation);
        QCOMPARE(neben("Straße:"), QStringLiteral("Heinrich-Düker-Weg 14"));
        QCOMPARE(neben("Ort:"), QStringLiteral("37073 Göttingen"));
        QVERIFY(!neben("Datum der Führung:").isEmpty());
    }
};

QTEST_MAIN(TestDemorechnungslauf)
#include "tst_demorechnungslauf.moc"
