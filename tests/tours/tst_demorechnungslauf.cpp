// The demo office out of the box, on both engines: with the settings file
// holding nothing but the connection, an invoice run over the demo's tours
// writes its export file into a folder of the user's documents, made for it,
// and an invoice document for every tour billed from the templates the
// demo's origins name.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "app/Programmstart.h"
#include "common/Umgebung.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "output/Dokumentkonvertierung.h"
#include "setup/Demodaten.h"
#include "tours/Fuehrungsliste.h"
#include "tours/Rechnungslauf.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestDemorechnungslauf : public QObject
{
    Q_OBJECT
    QTemporaryDir m_heim;
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    const QDate m_heute{2026, 3, 11};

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
        QCOMPARE(QDir(Velmordokumentordner()).entryList({"*Rechnung*.docx"}, QDir::Files).size(), e.anzahl);
    }
};

QTEST_MAIN(TestDemorechnungslauf)
#include "tst_demorechnungslauf.moc"
