// The visitor statistics entry window offscreen on both engines: opened
// from the tour list by right, the month's list with its total, adding a
// day, the derived count after leaving the count field, a failed store that
// keeps the input, deleting a day after the question, sorting, and a fault at
// each statement of adding.

#include "Relais.h"
#include "SkriptAntwortgeber.h"
#include "Sqliteunterbrechung.h"
#include "TestDatenbank.h"
#include "common/Uhr.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "statistics/Statistikeingabe.h"
#include "tours/Fuehrungsliste.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

class TestStatistikeingabe : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<Relais> m_relais;   // MariaDB: the program's connection passes it
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    int anzahl() { return m_db->verbindung().einzelwert("select count(*) from statistikeingaben").toInt(); }

    static void verlassen(TStatistikeingabe &f)
    {
        QFocusEvent aus(QEvent::FocusOut);
        QCoreApplication::sendEvent(f.Besucheranzahl, &aus);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeUhr(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        sql("insert into herkunft (zaehler, herkunft) values (3, 'KVT'), (7, 'WDT')");
        sql("insert into besucherzaehlpunkte (zaehler, name) values (2, 'WDT: Einzelbesucher'), (5, 'KVT: Kapelle'), "
            "(8, 'KVT: Dokuzentrum'), (11, 'KVT: Außengelände')");
        sql("insert into besucherprozentsaetze (monat, jahr, prozentsatz) values (12, 2026, 18.4)");
        m_relais = m_db->relais();
        m_modul = m_db->anmelden(m_relais ? m_relais->server() : QString());
        Globalkonfig.StatieingabeGrundlageStandort = "Dokuzentrum";
        Globalkonfig.fuehrungsbeginn = 7;
        Globalkonfig.fuehrungsende = 20;
    }
    void cleanupTestCase()
    {
        m_modul.reset();
        m_relais.reset();
        setzeUhr({});
    }
    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        m_db->leeren({"statistikeingaben"});
        sql("insert into statistikeingaben (zaehler, datum, besucheranzahl, besucherzaehlpunkt, herkunft) values "
            "(1, ?, 100, 8, 3), (2, ?, 50, 2, 7), (3, ?, 20, 5, 3), (4, ?, 999, 5, 3)",
            {QDateTime(QDate(2026, 12, 3), QTime(9, 0)), QDateTime(QDate(2026, 12, 3), QTime(14, 0)),
             QDateTime(QDate(2026, 12, 3), QTime(15, 0)), QDateTime(QDate(2026, 11, 30), QTime(9, 0))});
    }
    void cleanup() { m_antworten.reset(); }

    // "Eingaben" is enabled by the user's right and opens the window.
    void openedFromTourList()
    {
        for (bool recht : {false, true}) {
            Globalkonfig.Benutzerstatistikeingabeoeffnen = recht;
            TFuehrungsliste liste;
            QCOMPARE(liste.Eingaben->isEnabled(), recht);
            if (!recht)
                continue;
            QVERIFY(!liste.Eingaben->toolTip().contains("in Vorbereitung"));
            liste.Eingaben->click();
            QCOMPARE(m_antworten->gezeigteFenster, QStringList({"TStatistikeingabe"}));
        }
    }

    // The current month with its count and total; adding an entry; the period refusal.
    void listAndAdd()
    {
        TStatistikeingabe f;
        QCOMPARE(f.Zeitraumbox->currentText(), QString("aktueller Monat"));
        QCOMPARE(f.Anzahlanzeige->text(), QString("# 3"));
        QCOMPARE(f.Besucheranzeige->text(), QString("Besucher: 170"));
        // The headers speak German.
        QStringList kopf;
        for (int i = 0; i < f.Grid->model()->columnCount(); ++i)
            kopf << f.Grid->model()->headerData(i, Qt::Horizontal).toString();
        QCOMPARE(kopf, (QStringList{"Datum", "Besucheranzahl", "Besucherzählpunkt", "Besucherkategorie", "Herkunft",
                                     "angelegt am", "angelegt von"}));
        // No origin ticked: the user picks one of all; cancelling adds nothing.
        m_antworten->auswahlen = {2};
        f.Hinzufuegen->click();
        QCOMPARE(m_antworten->fragen, QStringList{"Für welche Herkunft soll der Eintrag angelegt werden?"});
        QCOMPARE(m_antworten->beschriftungen.value(0), (QStringList{"KVT", "WDT", "Abbrechen"}));
        QCOMPARE(anzahl(), 4);
        m_antworten->auswahlen = {1};
        f.Hinzufuegen->click();
        QCOMPARE(anzahl(), 5);
        QCOMPARE(f.Anzahlanzeige->text(), QString("# 4"));
        // The one new entry is listed, current and selected: WDT's point, today at the current quarter hour.
        Abfrage *liste = datenbank->SQLStatistikeingaben;
        QCOMPARE(liste->value("herkunft").toInt(), 7);
        QCOMPARE(liste->value("besucherzaehlpunkt").toInt(), 2);
        QCOMPARE(f.Grid->currentIndex().row(), f.Grid->modell()->zeileDesCursors());
        QCOMPARE(f.Zeitbox->currentText(), QString("10:00"));
        // With one origin ticked and the counting point filter on, both come from the filters, without a question.
        for (int i = 0; i < f.Herkunftcheckliste->count(); ++i)
            f.Herkunftcheckliste->item(i)->setCheckState(f.Herkunftcheckliste->item(i)->text() == "KVT" ? Qt::Checked
                                                                                                       : Qt::Unchecked);
        f.Zaehlpunktfilter->setChecked(true);
        f.Zaehlpunktfilterbox->setCurrentIndex(f.Zaehlpunktfilterbox->findText("KVT: Dokuzentrum"));
        f.Eingabenanzeigen();
        const qint64 vorher = liste->recordCount();
        m_antworten->leeren();
        f.Hinzufuegen->click();
        QVERIFY(m_antworten->fragen.isEmpty());
        QCOMPARE(anzahl(), 6);
        QCOMPARE(liste->recordCount(), vorher + 1);
        QCOMPARE(liste->value("herkunft").toInt(), 3);
        QCOMPARE(liste->value("besucherzaehlpunkt").toInt(), 8);
        f.Zeitraumbox->setCurrentIndex(f.Zeitraumbox->findText("Vorjahr"));
        f.Hinzufuegen->click();
        QCOMPARE(anzahl(), 6);
        QCOMPARE(m_antworten->texte(),
                 QStringList({"Der angezeigte Zeitraum (Filter) liegt nicht im Bereich des heutigen Tages (17.12.2026)."
                              "\nBitte verändern Sie den Zeitraum."}));
    }

    // Leaving the count field stores it with the derived count and shows the total; a failure keeps the input.
    void countField()
    {
        TStatistikeingabe f;
        QVERIFY(datenbank->SQLStatistikeingaben->locate("zaehler", 1));
        f.Besucheranzahl->setValue(375);
        verlassen(f);
        QCOMPARE(anzahl(), 5);
        QCOMPARE(f.Besucheranzeige->text(), QString("Besucher: 889"));   // 375 + 444 + 50 + 20
        QCOMPARE(datenbank->SQLStatistikeingaben->value("zaehler").toInt(), 1);
        QVERIFY(datenbank->SQLStatistikeingaben->locate("besucheranzahl", 444));
        QVERIFY(!f.Besucheranzahl->isEnabled());
        QVERIFY(f.Automatischhinweis->isVisibleTo(&f));
        // A store that fails is reported and the typed count stays.
        QVERIFY(datenbank->SQLStatistikeingaben->locate("zaehler", 3));
        datenbank->Connection.ausfuehren("alter table statistikeingaben rename to eingaben_weg");
        f.Besucheranzahl->setValue(77);
        verlassen(f);
        datenbank->Connection.ausfuehren("alter table eingaben_weg rename to statistikeingaben");
        QCOMPARE(m_antworten->meldungen.size(), 1);
        QVERIFY(m_antworten->meldungen.first().text.startsWith("Die Eingabe konnte nicht gespeichert werden."));
        QCOMPARE(f.Besucheranzahl->value(), 77);
    }

    // The day's entries of the origin go after the question, which names how many; "Nein" keeps them.
    void deleteDay()
    {
        TStatistikeingabe f;
        QVERIFY(datenbank->SQLStatistikeingaben->locate("zaehler", 1));
        m_antworten->antworten = {false};
        f.Tagloeschenknopf->click();
        QCOMPARE(anzahl(), 4);
        QCOMPARE(m_antworten->fragen,
                 QStringList({"Sollen die Datensätze vom 03.12.2026 wirklich gelöscht werden?\nBetroffen: 2 Datensätze."}));
        QVERIFY(datenbank->SQLStatistikeingaben->locate("zaehler", 1));
        m_antworten->antworten = {true};
        f.Tagloeschenknopf->click();
        QCOMPARE(anzahl(), 2);
        QCOMPARE(f.Anzahlanzeige->text(), QString("# 1"));
    }

    // The same header twice sorts descending; another header keeps descending.
    void sorting()
    {
        TStatistikeingabe f;
        QHeaderView *kopf = f.Grid->horizontalHeader();
        const int anzahlspalte = f.Grid->spalte("besucheranzahl");
        emit kopf->sectionClicked(anzahlspalte);
        datenbank->SQLStatistikeingaben->first();
        QCOMPARE(datenbank->SQLStatistikeingaben->value("besucheranzahl").toInt(), 20);
        emit kopf->sectionClicked(anzahlspalte);
        QVERIFY(!f.asc);
        datenbank->SQLStatistikeingaben->first();
        QCOMPARE(datenbank->SQLStatistikeingaben->value("besucheranzahl").toInt(), 100);
        emit kopf->sectionClicked(f.Grid->spalte("datum"));
        QVERIFY(!f.asc);
        QCOMPARE(f.sortierung, QString("datum"));
        datenbank->SQLStatistikeingaben->first();
        QCOMPARE(datenbank->SQLStatistikeingaben->value("zaehler").toInt(), 3);
    }

    // A fault at each statement of "hinzufügen" (interrupted on SQLite; on
    // MariaDB refused by the server, or its reply lost): the message follows
    // the write. An entry written is reported as saved (a list that cannot be
    // read again says just that), one not written as not saved; an insert
    // whose reply was lost is looked up before anything is said; nothing is
    // written twice.
    void addingReportsWhatItWrote_data()
    {
        QTest::addColumn<int>("art");
        if (m_db->engine() == Engine::MySQL) {
            QTest::newRow("abgelehnt") << int(Relais::Stoerung::Fehler);
            QTest::newRow("Antwort verloren") << int(Relais::Stoerung::AntwortVerlieren);
        } else {
            QTest::newRow("unterbrochen") << -1;
        }
    }
    void addingReportsWhatItWrote()
    {
        QFETCH(int, art);
        // Adds an entry for WDT with the k-th statement of the click disturbed
        // (none for 0); the statements of the click.
        const auto hinzufuegen = [&](int k) {
            cleanup();
            init();
            TStatistikeingabe f;
            m_antworten->auswahlen = {1};
            std::unique_ptr<Sqliteunterbrechung> unterbrechung;
            if (!m_relais)
                unterbrechung = std::make_unique<Sqliteunterbrechung>(datenbank->Connection.datenbank());
            const int anfang = m_relais ? m_relais->anweisungen() : 0;
            if (k > 0 && m_relais)
                m_relais->stoeren(Relais::Stoerung(art), k, 1205);
            else if (k > 0)
                unterbrechung->unterbrechen(k);
            f.Hinzufuegen->click();
            if (m_relais)
                m_relais->nichtStoeren();
            return (m_relais ? m_relais->anweisungen() : unterbrechung->anweisungen()) - anfang;
        };
        const int anweisungen = hinzufuegen(0);
        QCOMPARE(anzahl(), 5);
        QVERIFY(m_antworten->meldungen.isEmpty());
        for (int k = 1; k <= anweisungen; ++k) {
            hinzufuegen(k);
            const int neu = anzahl() - 4;
            bool fehler = false;
            QStringList texte;
            for (const auto &m : std::as_const(m_antworten->meldungen)) {
                fehler = fehler || m.art == Meldungen::Art::Fehler;
                texte << m.text;
                QVERIFY2(m.art == Meldungen::Art::Fehler
                             || m.text.startsWith("Die Anzeige konnte nicht neu gelesen werden;"),
                         qPrintable(m.text));
            }
            const QString ort = QString("Anweisung %1 von %2: ").arg(k).arg(anweisungen);
            QVERIFY2(neu <= 1, qPrintable(ort + "zweimal angelegt"));
            QVERIFY2(fehler == (neu == 0), qPrintable(ort + (neu ? "angelegt, aber als Fehler gemeldet: "
                                                                   : "nicht angelegt, aber nicht gemeldet: ")
                                                      + texte.join('\n')));
            QVERIFY2(!texte.join('\n').contains("vielleicht"), qPrintable(ort + texte.join('\n')));
        }
    }
};

QTEST_MAIN(TestStatistikeingabe)
#include "tst_statistikeingabe.moc"
