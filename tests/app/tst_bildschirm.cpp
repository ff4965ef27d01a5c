// Every window of the launchers and openers fits a laptop screen of 1366 by
// 768 pixels: it opens inside it, can be made smaller down to its minimum
// within it, and scrolls what does not fit; the real modal road fits a
// window into its screen before it opens.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "addresses/Gruppenliste2.h"
#include "addresses/Gruppenstammdaten2.h"
#include "admin/Benutzerverwaltung.h"
#include "admin/Datenbankabfrage.h"
#include "admin/Erinnerungen.h"
#include "admin/Konfigfenster.h"
#include "admin/Reservierung.h"
#include "app/Kennwortaenderung.h"
#include "common/Bildschirm.h"
#include "common/Meldungen.h"
#include "common/Sitzung.h"
#include "common/Umgebung.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "tours/Fuehrung.h"
#include "tours/Fuehrungsliste.h"
#include "tours/TPlanung.h"
#include "tours/Themenliste.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QDateTimeEdit>
#include <QtTest>

#include <functional>
#include <memory>

using Fensterbau = std::function<QDialog *()>;
Q_DECLARE_METATYPE(Fensterbau)

class TestBildschirm : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        m_modul = m_db->anmelden();
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.benutzergruppenverwschreiben = true;
        Globalkonfig.superuser = true;
        m_db->sql("insert into themen (zaehler, thema, laenge) values (1, 'Stadt', 1.5)");
        m_db->sql("insert into gruppen (zaehler, name, organisation, institution) values (1, 'Kunz', 'Schule', 1)");
        m_db->sql("insert into fuehrungen (zaehler, von, bis, themennr, gruppennr) values (1, ?, ?, 1, 1)",
                  {QDateTime(QDate(2026, 5, 5), QTime(10, 0)), QDateTime(QDate(2026, 5, 5), QTime(11, 30))});
        datenbank->Fuehrungen->refresh();
        datenbank->Gruppen->refresh();
    }
    void cleanupTestCase()
    {
        m_modul.reset();
        setzeProgrammpfad({});
    }

    void fenster_data()
    {
        QTest::addColumn<Fensterbau>("bau");
        QTest::newRow("Führung") << Fensterbau([] {
            datenbank->Fuehrungen->locate("zaehler", 1);
            return new TFuehrungen;
        });
        QTest::newRow("Führungsliste") << Fensterbau([] { return new TFuehrungsliste; });
        QTest::newRow("Planung") << Fensterbau([] { return new TPlanung(nullptr, QDate(2026, 5, 5)); });
        QTest::newRow("Adressliste") << Fensterbau([] { return new TGruppenlisten2; });
        QTest::newRow("Adresse") << Fensterbau([] {
            datenbank->Gruppen->locate("zaehler", 1);
            return new TGruppenstammdaten2;
        });
        QTest::newRow("Themen") << Fensterbau([] { return new TThemenliste; });
        QTest::newRow("Konfiguration") << Fensterbau([] { return new TKonfigfenster; });
        QTest::newRow("Benutzer") << Fensterbau([] { return new TBenutzer; });
        QTest::newRow("Datenbankabfrage") << Fensterbau([] { return new TDatenbankabfrage; });
        QTest::newRow("Reservierungen") << Fensterbau([] { return new TReservierung; });
        QTest::newRow("Erinnerungen") << Fensterbau([] { return new TErinnerungen; });
        QTest::newRow("Kennwort") << Fensterbau([] { return new TKennwortaendern; });
    }
    void fenster()
    {
        QFETCH(Fensterbau, bau);
        SkriptAntwortgeber antworten;
        std::unique_ptr<QDialog> f(bau());
        const QRect laptop(0, 0, 1366, 768);
        Fensterindenbildschirm(f.get(), laptop);
        f->layout()->activate();
        const QSize frei = laptop.size();
        QVERIFY2(f->minimumSizeHint().width() <= frei.width() && f->minimumSizeHint().height() <= frei.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(f->minimumSizeHint().width()).arg(f->minimumSizeHint().height())));
        QVERIFY(f->minimumSize().width() <= frei.width() && f->minimumSize().height() <= frei.height());
        QVERIFY2(f->width() <= frei.width() && f->height() <= frei.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(f->width()).arg(f->height())));
        // Shown at that size, every date field is wide enough for its whole date.
        f->show();
        f->layout()->activate();
        for (const QDateTimeEdit *feld : f->findChildren<QDateTimeEdit *>()) {
            if (!feld->isVisibleTo(f.get()))
                continue;
            QVERIFY2(feld->width() >= feld->minimumSizeHint().width(),
                     qPrintable(QStringLiteral("%1: %2 < %3")
                                    .arg(feld->objectName())
                                    .arg(feld->width())
                                    .arg(feld->minimumSizeHint().width())));
        }
    }

    // The real modal road (no stand-in) fits a window into its screen.
    void modalesFensterPasstInDenBildschirm()
    {
        QDialog gross;
        auto *inhalt = new QWidget(&gross);
        inhalt->setMinimumSize(4000, 3000);
        auto *layout = new QVBoxLayout(&gross);
        layout->addWidget(inhalt);
        QSize gezeigt;
        QTimer::singleShot(0, &gross, [&] {
            gezeigt = gross.size();
            gross.reject();
        });
        Meldungen::zeigeModal(gross);
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(gezeigt.width() <= frei.width() && gezeigt.height() <= frei.height());
    }
};

QTEST_MAIN(TestBildschirm)
#include "tst_bildschirm.moc"
