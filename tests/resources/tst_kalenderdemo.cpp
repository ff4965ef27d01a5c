// The calendar's month on the demo office, as the calendar window shows it
// maximised on a laptop screen, on both engines: each item that stands alone
// at its time is drawn as itself, at its time and in its colour; the others
// are drawn readable or counted in a field "+N" of their day.

#include "Laptopbildschirm.h"
#include "Planerlesbarkeit.h"
#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Bildschirm.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "controls/Planer.h"
#include "controls/Planungsraster.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Kalender.h"
#include "setup/Demodaten.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QtTest>

class TestKalenderdemo : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    const QDate m_heute{2026, 3, 11};

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        QSqlDatabase db = m_db->verbindung().datenbank();
        QString fehler;
        QVERIFY2(Demodatenanlegen(db, m_heute, "Testadmin", &fehler), qPrintable(fehler));
        setzeProgrammpfad(m_db->programmordner());
        m_db->konfigurationsdateiSchreiben();
        m_modul = m_db->anmelden();
        Konfigurationladen();
        setzeUhr(QDateTime(m_heute, QTime(9, 0)));
    }
    void cleanupTestCase()
    {
        m_modul.reset();
        setzeUhr({});
        setzeProgrammpfad({});
    }

    void monthOfTheDemoOnALaptop()
    {
        SkriptAntwortgeber antworten;
        TTagesuebersicht k;
        k.setAnsicht(Planeransicht::Monat);
        k.Dateedit1->blockSignals(true);
        k.Dateedit1->setDate(m_heute);
        k.Dateedit1->blockSignals(false);
        k.Zeitraumanzeigen(m_heute);
        k.aktivitaetenanz->setChecked(true);
        Fensterindenbildschirm(&k, kLaptop);
        Amlaptopzeigen(&k, false);
        QCOMPARE(k.size(), kLaptop.marginsRemoved(kRahmen).size());
        // a day as wide as on the laptop's screen, never narrower than a date, as on the narrower screen here
        k.Plan->setPositionsbreite(qMax(k.Plan->positionsbreite(0), Positionsbreite(Planeransicht::Monat, m_heute, kLaptop.width())));
        QVERIFY(k.Plan->positionsbreite(0) >= 41 && k.Plan->positionsbreite(0) <= 46);

        const QString fehler = Planerlesbarkeitpruefen(*k.Plan);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        QStringList gezeigt;
        for (const Planereintrag &e : k.Plan->eintraege())
            if (!k.Plan->eintragsrechteck(e.schluessel).isNull())
                gezeigt << e.schluessel;
        QVERIFY2(gezeigt.size() >= 3, qPrintable(gezeigt.join(u' ')));
        for (const QString &schluessel : std::as_const(gezeigt)) {
            const QString farbe = Planerfarbepruefen(*k.Plan, schluessel);
            QVERIFY2(farbe.isEmpty(), qPrintable(farbe));
        }
    }
};

QTEST_MAIN(TestKalenderdemo)
#include "tst_kalenderdemo.moc"
