// The date fields of the windows on both engines, driven offscreen with real
// focus changes: the booking window's start date, the visitor count's date,
// the shared period picker (here in the statistics entry) and the tour list's
// period, each changed and left by Tab, a click on another field, Enter, or
// picked in the calendar; each acts once, and leaving the field again acts no
// more. Every typing a clerk makes, by every road into the field, in the
// booking window's start date, the tour list's period and the statistics
// entry's date. Then a new tour's end following its start, its date and time
// fields in their order with their captions, and an empty visitor count
// passed through.

#include "Fokuswege.h"
#include "Fuehrungsfensterantwort.h"
#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "statistics/Statistikeingabe.h"
#include "tours/Fuehrung.h"
#include "tours/Fuehrungsliste.h"
#include "tours/Fuehrungsverwaltung.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QtTest>

#include <functional>

class TestDatumsfelder : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }

    // The user's change by the road: the day stepped up and the field left,
    // or the next day picked in the calendar.
    static bool aendern(QDateEdit *feld, Fokusweg weg, QWidget *anderes)
    {
        if (weg == Fokusweg::Kalender)
            return Kalenderwaehlen(feld, feld->date().addDays(1));
        return Tagweiterschalten(feld) && Verlassen(feld, weg, anderes);
    }
    // Entering and leaving the field again by every road runs no statement.
    static bool nochmalsverlassen(QDateEdit *feld, QWidget *anderes)
    {
        const qint64 vorher = datenbank->Connection.anweisungen();
        for (Fokusweg weg : {Fokusweg::Enter, Fokusweg::Tab, Fokusweg::Klick})
            if (!Fokussetzen(feld) || !Verlassen(feld, weg, anderes))
                return false;
        return datenbank->Connection.anweisungen() == vorher;
    }

    // The window shown and active, its own focus on opening set.
    static bool aktiv(QWidget &fenster)
    {
        QApplication::setActiveWindow(&fenster);
        return QTest::qWaitForWindowActive(&fenster);
    }

    // Tour 4 on the day, 10:00 to 11:30, with a guide.
    void Fuehrunganlegen(const QDate &tag)
    {
        sql("insert into fuehrungen (zaehler, von, bis, guidenr, themennr, teilnehmerzahl) values (4, ?, ?, 2, 1, 8)",
            {QDateTime(tag, QTime(10, 0)), QDateTime(tag, QTime(11, 30))});
    }
    // Opens the booking window on tour 4, shown and active, and drives it.
    bool imFuehrungsfenster(const std::function<void(TFuehrungen &)> &fahrt)
    {
        bool gefahren = false;
        Fuehrungsfensterbeantworten(*m_antworten, [&](TFuehrungen &f) {
            QVERIFY(aktiv(f));
            fahrt(f);
            gefahren = true;
        });
        Fuehrungsfensteroeffnen(4);
        return gefahren;
    }
    // Tours 6 and 7 at ten on the two days, and the tour list shown for the period.
    void Fuehrungslistezeigen(TFuehrungsliste &l, const QDate &erster, const QDate &zweiter, const QDate &von,
                              const QDate &bis)
    {
        sql("insert into fuehrungen (zaehler, von, bis, themennr, teilnehmerzahl) values (6, ?, ?, 1, 8), "
            "(7, ?, ?, 1, 8)",
            {QDateTime(erster, QTime(10, 0)), QDateTime(erster, QTime(11, 0)), QDateTime(zweiter, QTime(10, 0)),
             QDateTime(zweiter, QTime(11, 0))});
        l.sqlausfuehren = true;
        l.Zeitraum->setCurrentIndex(0);   // "Benutzerdefiniert"
        l.zeitraumberechnen();
        l.Dateedit1->setDate(von);
        l.Dateedit2->setDate(bis);
        l.aktualisieren();
        l.show();
    }

    // Types every typing into the field, entered by the road and left by Tab:
    // a date is what the window takes (`genommen`), a refused one leaves the
    // field and the window as they were, with a message naming the field.
    void alletippen(QDateEdit *feld, Eingang weg, const QString &name, QDate bisher,
                    const std::function<bool(const QDate &)> &genommen)
    {
        for (const auto &[text, datum] : Datumstippungen()) {
            const qsizetype meldungen = m_antworten->texte().size();
            QVERIFY2(Betreten(feld, weg), qPrintable(text));
            QTest::keyClicks(feld, text);
            QTest::keyClick(feld, Qt::Key_Tab);
            const QDate erwartet = datum.isValid() ? datum : bisher;
            QCOMPARE(feld->date(), erwartet);
            QVERIFY2(genommen(erwartet), qPrintable(text));
            const QStringList neu = m_antworten->texte().mid(meldungen);
            if (datum.isValid())
                QVERIFY2(neu.isEmpty(), qPrintable(neu.join('\n')));
            else
                QCOMPARE(neu.value(0).section('\n', 0, 0),
                         QString("„%1“ ist kein gültiges Datum für das Feld „%2“.").arg(text, name));
            bisher = erwartet;
        }
    }

public:
    enum class Feld { Fuehrungsbeginn, Zaehldatum, Zeitraum, Fuehrungsliste };

private:
    // The rows "field, road" of every field by every road.
    template <typename Weg>
    static void zeilen(std::initializer_list<Feld> felder, std::initializer_list<Weg> wege, const char *(*wegname)(Weg))
    {
        QTest::addColumn<Feld>("feld");
        QTest::addColumn<Weg>("weg");
        const auto feldname = [](Feld feld) {
            switch (feld) {
            case Feld::Fuehrungsbeginn: return "Führungsbeginn";
            case Feld::Zaehldatum: return "Zähldatum";
            case Feld::Zeitraum: return "Zeitraum von";
            case Feld::Fuehrungsliste: return "Führungsliste von";
            }
            return "";
        };
        for (Feld feld : felder)
            for (Weg weg : wege)
                QTest::addRow("%s, %s", feldname(feld), wegname(weg)) << feld << weg;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_modul = m_db->anmelden();
        sql("insert into themen (zaehler, thema, preis, laenge) values (1, 'Stadt', 10, 1.5), (2, 'Offen', 10, 0)");
        sql("insert into guides (zaehler, name, vorname) values (2, 'Berg', 'Anna')");
        sql("insert into herkunft (zaehler, herkunft) values (3, 'KVT')");
        sql("insert into besucherzaehlpunkte (zaehler, name) values (8, 'KVT: Dokuzentrum')");
        Globalkonfig.fuehrungsbeginn = 7;
        Globalkonfig.fuehrungsende = 20;
    }
    void cleanupTestCase() { m_modul.reset(); }
    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        setzeUhr(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.warnungenbeimloeschenanzeigen = true;
        m_db->leeren({"fuehrungen", "statistikeingaben"});
        sql("insert into statistikeingaben (zaehler, datum, besucheranzahl, besucherzaehlpunkt, herkunft) values "
            "(1, ?, 100, 8, 3), (2, ?, 20, 8, 3), (3, ?, 30, 8, 3)",
            {QDateTime(QDate(2026, 12, 3), QTime(9, 0)), QDateTime(QDate(2026, 12, 10), QTime(9, 0)),
             QDateTime(QDate(2026, 11, 30), QTime(9, 0))});
    }
    void cleanup()
    {
        m_antworten.reset();
        setzeUhr({});
        Globalkonfig.warnungenbeimloeschenanzeigen = false;
    }

    void roads_data()
    {
        zeilen({Feld::Fuehrungsbeginn, Feld::Zaehldatum, Feld::Zeitraum, Feld::Fuehrungsliste},
               {Fokusweg::Tab, Fokusweg::Klick, Fokusweg::Enter, Fokusweg::Kalender}, Fokuswegname);
    }

    void roads()
    {
        QFETCH(Feld, feld);
        QFETCH(Fokusweg, weg);
        if (feld == Feld::Fuehrungsbeginn) {
            Fuehrunganlegen(QDate(2026, 3, 5));
            m_antworten->antworten = {true};
            QVERIFY(imFuehrungsfenster([&](TFuehrungen &f) {
                QVERIFY(aendern(f.DBDateEdit2, weg, f.DBEdit10));
                QCOMPARE(m_antworten->fragen, QStringList{"Führung wirklich zum 06.03.2026 verschieben?"});
                QCOMPARE(datenbank->Fuehrungen->value("von").toDateTime(), QDateTime(QDate(2026, 3, 6), QTime(10, 0)));
                QCOMPARE(f.DBDateedit4->date(), QDate(2026, 3, 6));   // the end stays on the start's day
                QVERIFY(nochmalsverlassen(f.DBDateEdit2, f.DBEdit10));
                QCOMPARE(m_antworten->fragen.size(), 1);
            }));
            return;
        }
        if (feld == Feld::Fuehrungsliste) {
            TFuehrungsliste l;
            Fuehrungslistezeigen(l, QDate(2026, 3, 5), QDate(2026, 3, 20), QDate(2026, 3, 5), QDate(2026, 3, 31));
            QVERIFY(aktiv(l));
            QCOMPARE(datenbank->SQLFuehrungen->recordCount(), 2);
            QVERIFY(aendern(l.Dateedit1, weg, l.Filteredit));
            QCOMPARE(datenbank->SQLFuehrungen->recordCount(), 1);
            QVERIFY(nochmalsverlassen(l.Dateedit1, l.Filteredit));
            return;
        }
        TStatistikeingabe f;
        f.show();
        QVERIFY(aktiv(f));
        if (feld == Feld::Zaehldatum) {
            QVERIFY(datenbank->SQLStatistikeingaben->locate("zaehler", 1));
            QVERIFY(aendern(f.Datumfeld, weg, f.Besucheranzahl));
            QCOMPARE(wert("select datum from statistikeingaben where zaehler = 1").toDateTime(),
                     QDateTime(QDate(2026, 12, 4), QTime(9, 0)));
            QVERIFY(nochmalsverlassen(f.Datumfeld, f.Besucheranzahl));
        } else {
            f.Zeitraumbox->setCurrentIndex(0);   // "Benutzerdefiniert"
            f.VonEdit->setDate(QDate(2026, 11, 29));
            QCOMPARE(f.Anzahlanzeige->text(), QString("# 2"));   // set by the program: not taken
            QVERIFY(aendern(f.VonEdit, weg, f.Besucheranzahl));
            QCOMPARE(f.Anzahlanzeige->text(), QString("# 3"));
            QVERIFY(nochmalsverlassen(f.VonEdit, f.Besucheranzahl));
        }
        QVERIFY(m_antworten->texte().isEmpty());
    }

    void typedDates_data()
    {
        zeilen({Feld::Fuehrungsbeginn, Feld::Fuehrungsliste, Feld::Zaehldatum},
               {Eingang::Tab, Eingang::Rueckwaerts, Eingang::Klick, Eingang::Markiert}, Eingangsname);
    }

    void typedDates()
    {
        QFETCH(Feld, feld);
        QFETCH(Eingang, weg);
        if (feld == Feld::Fuehrungsbeginn) {
            Fuehrunganlegen(QDate(2026, 12, 5));
            m_antworten->antworten = QList<bool>(Datumstippungen().size(), true);
            QVERIFY(imFuehrungsfenster([&](TFuehrungen &f) {
                alletippen(f.DBDateEdit2, weg, "Beginn", QDate(2026, 12, 5), [](const QDate &tag) {
                    return datenbank->Fuehrungen->value("von").toDateTime() == QDateTime(tag, QTime(10, 0));
                });
            }));
            return;
        }
        if (feld == Feld::Fuehrungsliste) {
            TFuehrungsliste l;
            Fuehrungslistezeigen(l, QDate(2026, 12, 27), QDate(2027, 1, 4), QDate(2026, 12, 1), QDate(2027, 1, 31));
            QVERIFY(aktiv(l));
            alletippen(l.Dateedit1, weg, "Zeitraum von", QDate(2026, 12, 1), [](const QDate &tag) {
                return datenbank->SQLFuehrungen->recordCount() == (tag == QDate(2027, 1, 4) ? 1 : 2);
            });
            return;
        }
        TStatistikeingabe f;
        f.Zeitraumbox->setCurrentIndex(0);   // "Benutzerdefiniert"
        f.VonEdit->setDate(QDate(2026, 12, 1));
        f.BisEdit->setDate(QDate(2027, 1, 31));
        f.Eingabenanzeigen();
        f.show();
        QVERIFY(aktiv(f));
        QVERIFY(datenbank->SQLStatistikeingaben->locate("zaehler", 1));
        QCOMPARE(f.Datumfeld->date(), QDate(2026, 12, 3));
        alletippen(f.Datumfeld, weg, "Datum", QDate(2026, 12, 3), [this, &f](const QDate &tag) {
            return wert("select datum from statistikeingaben where zaehler = 1").toDateTime()
                       == QDateTime(tag, QTime(9, 0))
                   && f.Datumfeld->date() == tag;
        });
    }

    // A new tour: the end follows the start (the topic's length, or the tour's
    // own length without one) until the user sets it; the start date moved in
    // the calendar takes the end along. Tab runs start date, start time, end
    // date, end time; every time has its caption and the dates show whole.
    void newTourEndFollowsStart()
    {
        Fuehrungsvorgaben vorgaben;
        vorgaben.von = QDateTime(QDate(2026, 3, 5), QTime(10, 30));
        vorgaben.bis = QDateTime(QDate(2026, 3, 5), QTime(11, 30));
        vorgaben.themennr = 2;   // without a length
        m_antworten->antworten = {true};
        bool gefahren = false;
        Fuehrungsfensterbeantworten(*m_antworten, [&](TFuehrungen &f) {
            QVERIFY(aktiv(f));
            QStringList beschriftungen;
            for (QLabel *l : f.findChildren<QLabel *>())
                if (l->isVisible())
                    beschriftungen << l->text();
            for (const char *text : {"Beginnt um:", "Endet um:", "Ankunft:"})
                QVERIFY2(beschriftungen.contains(QString::fromUtf8(text)), text);
            for (QDateEdit *d : {f.DBDateEdit2, f.DBDateedit4}) {
                QCOMPARE(d->text(), QString("05.03.2026"));
                QVERIFY(d->width() >= d->minimumSizeHint().width());
            }
            const auto tippen = [](QComboBox *box, const char *zeit) {
                return Fokussetzen(box) && Texttippen(box->lineEdit(), zeit);
            };
            // The start time typed, Tab to the end date: the end keeps the tour's hour.
            QVERIFY(tippen(f.beginnzeitbox, "14:00"));
            QTest::keyClick(f.beginnzeitbox, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), f.DBDateedit4);
            QCOMPARE(f.endezeitbox->currentText(), QString("15:00"));
            // The start date picked in the calendar: the end goes along.
            QVERIFY(Kalenderwaehlen(f.DBDateEdit2, QDate(2026, 3, 6)));
            QCOMPARE(f.DBDateedit4->date(), QDate(2026, 3, 6));
            QCOMPARE(datenbank->Fuehrungen->value("bis").toDateTime(), QDateTime(QDate(2026, 3, 6), QTime(15, 0)));
            // The tab order of the four fields.
            QVERIFY(Fokussetzen(f.DBDateEdit2));
            for (QWidget *naechstes : {static_cast<QWidget *>(f.beginnzeitbox), static_cast<QWidget *>(f.DBDateedit4),
                                       static_cast<QWidget *>(f.endezeitbox)}) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), naechstes);
            }
            // The end set by the user stays when the start moves again.
            QVERIFY(tippen(f.endezeitbox, "16:30"));
            QVERIFY(Verlassen(f.endezeitbox, Fokusweg::Klick, f.DBEdit10));
            QVERIFY(tippen(f.beginnzeitbox, "13:00"));
            QVERIFY(Verlassen(f.beginnzeitbox, Fokusweg::Enter, f.DBEdit10));
            QCOMPARE(datenbank->Fuehrungen->value("von").toDateTime(), QDateTime(QDate(2026, 3, 6), QTime(13, 0)));
            QCOMPARE(f.endezeitbox->currentText(), QString("16:30"));
            gefahren = true;
        });
        Fuehrungsfensteroeffnen(vorgaben);
        QVERIFY(gefahren);
    }

    // With a topic length the end follows as the start time is left by Tab.
    void endFollowsWithTheTopicLength()
    {
        sql("insert into fuehrungen (zaehler, von, bis, guidenr, themennr, teilnehmerzahl) values (5, ?, ?, 2, 1, 8)",
            {QDateTime(QDate(2026, 3, 5), QTime(10, 0)), QDateTime(QDate(2026, 3, 5), QTime(11, 30))});
        QString ende;
        Fuehrungsfensterbeantworten(*m_antworten, [&](TFuehrungen &f) {
            QVERIFY(aktiv(f));
            QVERIFY(Fokussetzen(f.beginnzeitbox));
            QVERIFY(Texttippen(f.beginnzeitbox->lineEdit(), "12:15"));
            QVERIFY(Verlassen(f.beginnzeitbox, Fokusweg::Tab, f.DBEdit10));
            ende = f.endezeitbox->currentText();
        });
        Fuehrungsfensteroeffnen(5);
        QCOMPARE(ende, QString("13:45"));
    }

    // Passing through an empty visitor count stores nothing; a typed one is stored.
    void emptyCountPassedThrough()
    {
        sql("update statistikeingaben set besucheranzahl = null where zaehler = 2");
        TStatistikeingabe f;
        f.show();
        QVERIFY(aktiv(f));
        QVERIFY(datenbank->SQLStatistikeingaben->locate("zaehler", 2));
        QVERIFY(Fokussetzen(f.Besucheranzahl));
        QVERIFY(Verlassen(f.Besucheranzahl, Fokusweg::Tab, f.Datumfeld));
        QVERIFY(wert("select besucheranzahl from statistikeingaben where zaehler = 2").isNull());
        QVERIFY(datenbank->SQLStatistikeingaben->locate("zaehler", 2));
        QVERIFY(Fokussetzen(f.Besucheranzahl));
        f.Besucheranzahl->selectAll();
        QTest::keyClicks(f.Besucheranzahl, "7");
        QVERIFY(Verlassen(f.Besucheranzahl, Fokusweg::Klick, f.Datumfeld));
        QCOMPARE(wert("select besucheranzahl from statistikeingaben where zaehler = 2").toInt(), 7);
    }
};

QTEST_MAIN(TestDatumsfelder)
#include "tst_datumsfelder.moc"
