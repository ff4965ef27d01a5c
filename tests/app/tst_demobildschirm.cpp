// The windows a clerk works in maximised, on the demo office's data, with a
// large office's data added and with long names of topics, guides, rooms and
// organisers added too, shown on a laptop screen of 1366 by 768 pixels
// with a window manager's frame: nothing scrolls sideways, every filter box
// and command lies wholly in sight and shows its text whole, the open list of
// every selection box shows its longest entry whole, and the ribbon leaves the
// list its rows: at most 80 pixels below its tabs on every page but the tall
// page "Filtern", the same whenever the clerk comes back to a page.

#include "Laptopbildschirm.h"
#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "addresses/Gruppenliste2.h"
#include "app/Anmeldelogik.h"
#include "common/Bildschirm.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "data/Datenbanken.h"
#include "data/Tabelle.h"
#include "data/Tools.h"
#include "resources/Aktivitaetsplanung.h"
#include "resources/Guidelist.h"
#include "resources/Kalender.h"
#include "resources/Raumplanungsliste.h"
#include "resources/TRaumplanung.h"
#include "setup/Demodaten.h"
#include "setup/Grossdaten.h"
#include "tours/Fuehrungsliste.h"
#include "tours/TPlanung.h"
#include "tours/Themenliste.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <memory>

class TestDemobildschirm : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    const QDate m_heute{2026, 3, 11};
    int m_platzhalterguide = 0;
    bool m_grossdaten = false;
    bool m_langeNamen = false;

    // Logs in as the demo's administrator, with the demo's placeholder guide.
    void anmelden()
    {
        m_modul.reset();
        m_modul = m_db->anmelden();
        Tabelle *nutzer = datenbank->Nutzer->geoeffnet();
        QVERIFY(Nutzersuchen(*nutzer, QStringLiteral("Verwaltung")));
        Benutzerdatenuebernehmen(*nutzer);
        Globalkonfig.nichtgebuchterGuide = QString::number(m_platzhalterguide);
    }

    // What the maximised window does not show whole: its controls, across, and the open lists of its boxes.
    static QStringList fehlerDesFensters(QDialog *f)
    {
        QStringList fehler = abgeschnitten(f, false) + seitlichausserSicht(f);
        for (QComboBox *box : f->findChildren<QComboBox *>()) {
            if (!box->isVisibleTo(f) || box->count() == 0 || box->window() != f)
                continue;
            box->showPopup();
            QCoreApplication::processEvents();
            QAbstractItemView *liste = box->view();
            if (liste->viewport()->width() < liste->sizeHintForColumn(0))
                fehler << QStringLiteral("offene Liste von %1: %2 < %3")
                              .arg(Widgetname(box))
                              .arg(liste->viewport()->width())
                              .arg(liste->sizeHintForColumn(0));
            box->hidePopup();
        }
        return fehler;
    }

    // The height of each ribbon page below the tabs, page by page and again on coming back to it.
    static QStringList fehlerDerRibbons(QDialog *f)
    {
        QStringList fehler;
        for (QTabWidget *ribbon : Ribbons(f)) {
            const int vorher = ribbon->currentIndex();
            QList<int> hoehen;
            for (int durchgang = 0; durchgang < 2; ++durchgang)
                for (int i = 0; i < ribbon->count(); ++i) {
                    ribbon->setCurrentIndex(i);
                    QCoreApplication::processEvents();
                    f->layout()->activate();
                    const int hoehe = ribbon->height() - ribbon->currentWidget()->mapTo(ribbon, QPoint(0, 0)).y();
                    const QString seite = ribbon->tabText(i);
                    if (durchgang == 0 && seite != u"Filtern" && hoehe > 80)
                        fehler << QStringLiteral("Seite \"%1\": %2 px unter den Reitern").arg(seite).arg(hoehe);
                    if (durchgang == 0)
                        hoehen << hoehe;
                    else if (hoehen.at(i) != hoehe)
                        fehler << QStringLiteral("Seite \"%1\": erst %2, dann %3 px").arg(seite).arg(hoehen.at(i)).arg(hoehe);
                }
            ribbon->setCurrentIndex(vorher);
        }
        return fehler;
    }

    // The window of the row, maximised on the laptop, shows everything whole.
    void zeigenundpruefen()
    {
        QFETCH(Fensterbau, bau);
        SkriptAntwortgeber antworten;
        std::unique_ptr<QDialog> f(bau());
        Fensterindenbildschirm(f.get(), kLaptop);
        QVERIFY(Amlaptopzeigen(f.get(), true));
        const QStringList fehler = fehlerDesFensters(f.get()) + fehlerDerRibbons(f.get());
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QStringLiteral("\n"))));
    }

private slots:
    void initTestCase()
    {
        Desktopschriftsetzen();
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        setzeUhr(QDateTime(m_heute, QTime(9, 0)));
        QSqlDatabase db = m_db->verbindung().datenbank();
        QString fehler;
        Demodatenergebnis ergebnis;
        QVERIFY2(Demodatenanlegen(db, m_heute, "Verwaltung", &fehler, &ergebnis), qPrintable(fehler));
        m_platzhalterguide = ergebnis.platzhalterguide;
        anmelden();
    }
    void cleanupTestCase()
    {
        m_modul.reset();
        setzeUhr({});
        setzeProgrammpfad({});
    }

    void demodaten_data()
    {
        QTest::addColumn<Fensterbau>("bau");
        QTest::newRow("Führungsliste") << Fensterbau([] { return new TFuehrungsliste; });
        QTest::newRow("Planung") << Fensterbau([this] { return new TPlanung(nullptr, m_heute); });
        QTest::newRow("Adressliste") << Fensterbau([] { return new TGruppenlisten2; });
        QTest::newRow("Guidelist") << Fensterbau([] { return new TGuidelist; });
        QTest::newRow("Themen") << Fensterbau([] { return new TThemenliste; });
        QTest::newRow("Raumplanung") << Fensterbau([] { return new TRaumplanung; });
        QTest::newRow("Raumplanungsliste") << Fensterbau([] { return new TRaumplanungsliste; });
        QTest::newRow("Kalender") << Fensterbau([] { return new TTagesuebersicht; });
        QTest::newRow("Aktivitätenplanung") << Fensterbau([] { return new Taktivitaetsplanung; });
    }
    void demodaten()
    {
        QVERIFY2(!m_grossdaten, "die Demodaten allein laufen vor den großen");
        zeigenundpruefen();
    }

    // The same windows with a large office's tours, guides, topics and addresses added to the demo's.
    void grossdaten_data() { demodaten_data(); }
    void grossdaten()
    {
        if (!m_grossdaten) {
            Grossdatenumfang umfang;
            umfang.fuehrungen = 1500;
            umfang.gruppen = 300;
            umfang.historie = 100;
            umfang.guides = 60;
            umfang.raumbelegungen = 100;
            umfang.statistikeingaben = 100;
            umfang.aktivitaeten = 30;
            umfang.infos = 50;
            umfang.heute = m_heute;
            umfang.planungstag = m_heute;
            QSqlDatabase db = m_db->verbindung().datenbank();
            QString fehler;
            QVERIFY2(Grossdatenanlegen(db, umfang, &fehler), qPrintable(fehler));
            m_grossdaten = true;
            anmelden();
        }
        zeigenundpruefen();
    }

    // The same windows with the long names an office may give its topics, guides, rooms and organisers.
    void langeNamen_data() { demodaten_data(); }
    void langeNamen()
    {
        if (!m_langeNamen) {
            const auto neu = [this](const char *tabelle) {
                return m_db->verbindung().einzelwert(QStringLiteral("select max(zaehler) + 1 from %1").arg(QLatin1String(tabelle))).toInt();
            };
            const int thema = neu("themen"), guide = neu("guides"), raum = neu("raeume"), gruppe = neu("gruppen"),
                      belegung = neu("raumbelegungen");
            m_db->sql("insert into themen (zaehler, thema, laenge) values (?, ?, 1.5)",
                      {thema, QStringLiteral("Führung durch die Dauerausstellung und das Außengelände mit anschließendem "
                                             "Zeitzeugengespräch im Seminarraum")});
            m_db->sql("insert into guides (zaehler, name, vorname) values (?, ?, ?)",
                      {guide, QStringLiteral("Hohenzollern-Sigmaringen-Lüdenscheidt"),
                       QStringLiteral("Maria Theresia Adelheid Friederike")});
            m_db->sql("insert into raeume (zaehler, bezeichnung) values (?, ?)",
                      {raum, QStringLiteral("Großer Seminarraum im Erdgeschoss des ehemaligen Verwaltungsgebäudes")});
            m_db->sql("insert into gruppen (zaehler, name, institution) values (?, ?, 1)",
                      {gruppe, QStringLiteral("Arbeitsgemeinschaft der Gedenkstätten und Erinnerungsorte in "
                                              "Niedersachsen e. V.")});
            m_db->sql("insert into raumbelegungen (zaehler, von, bis, raumnr, gruppennr, teilnehmerzahl) values (?, ?, ?, ?, ?, 20)",
                      {belegung, QDateTime(m_heute, QTime(10, 0)), QDateTime(m_heute, QTime(12, 0)), raum, gruppe});
            m_langeNamen = true;
            anmelden();
        }
        zeigenundpruefen();
    }
};
QTEST_MAIN(TestDemobildschirm)
#include "tst_demobildschirm.moc"
