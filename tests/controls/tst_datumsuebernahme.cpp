// Taking a date or time: a date edit, a text field holding a date and an
// editable time box, each left by Tab, a click on another field and Enter, or
// picked from the calendar or the list; taken once per change, not while
// typing, not when the program sets the value, and not again when the field
// is left a second time or the rule puts the old value back.

#include "Fokuswege.h"
#include "controls/Datumsuebernahme.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

class TestDatumsuebernahme : public QObject
{
    Q_OBJECT

    enum class Art { Datumsfeld, Textfeld, Zeitbox };

    struct Fenster
    {
        QWidget w;
        QWidget *feld = nullptr;
        QLineEdit *anderes = nullptr;
        Datumsuebernahme *regel = nullptr;

        explicit Fenster(Art art)
        {
            auto *l = new QVBoxLayout(&w);
            if (art == Art::Datumsfeld) {
                auto *d = new QDateEdit(QDate(2026, 3, 5), &w);
                d->setDisplayFormat("dd.MM.yyyy");
                regel = new Datumsuebernahme(d);
                feld = d;
            } else if (art == Art::Textfeld) {
                auto *e = new QLineEdit("05.03.2026", &w);
                regel = new Datumsuebernahme(e);
                feld = e;
            } else {
                auto *b = new QComboBox(&w);
                b->setEditable(true);
                b->addItems({"09:00", "09:15", "09:30"});
                regel = new Datumsuebernahme(b);
                feld = b;
            }
            anderes = new QLineEdit(&w);
            l->addWidget(feld);
            l->addWidget(anderes);
            w.resize(300, 120);
            w.show();
        }

        // What the program shows without the user, then what the user enters.
        void programmsetzt(Art art)
        {
            if (art == Art::Datumsfeld)
                static_cast<QDateEdit *>(feld)->setDate(QDate(2026, 4, 1));
            else if (art == Art::Textfeld)
                static_cast<QLineEdit *>(feld)->setText("01.04.2026");
            else
                static_cast<QComboBox *>(feld)->setCurrentIndex(2);
        }
        bool eingeben(Art art)
        {
            if (art == Art::Datumsfeld)
                return Tagweiterschalten(static_cast<QDateEdit *>(feld));
            if (art == Art::Textfeld)
                return Texttippen(static_cast<QLineEdit *>(feld), "07.03.2026");
            auto *b = static_cast<QComboBox *>(feld);
            return Fokussetzen(b) && Texttippen(b->lineEdit(), "10:45");
        }
        // A value picked from the field's pop-up (calendar or list).
        bool waehlen(Art art)
        {
            if (art == Art::Datumsfeld)
                return Kalenderwaehlen(static_cast<QDateEdit *>(feld), QDate(2026, 3, 20));
            auto *b = static_cast<QComboBox *>(feld);
            b->showPopup();
            b->view()->setCurrentIndex(b->model()->index(1, 0));
            QTest::keyClick(b->view(), Qt::Key_Return);
            return b->currentText() == "09:15";
        }
    };

private slots:
    void roads_data()
    {
        QTest::addColumn<Art>("art");
        QTest::addColumn<Fokusweg>("weg");
        const std::pair<Art, const char *> arten[] = {
            {Art::Datumsfeld, "Datumsfeld"}, {Art::Textfeld, "Textfeld"}, {Art::Zeitbox, "Zeitbox"}};
        for (auto [art, name] : arten)
            for (Fokusweg weg : {Fokusweg::Tab, Fokusweg::Klick, Fokusweg::Enter, Fokusweg::Kalender}) {
                if (art == Art::Textfeld && weg == Fokusweg::Kalender)
                    continue;   // no pop-up to pick from
                QTest::addRow("%s, %s", name, Fokuswegname(weg)) << art << weg;
            }
    }

    void roads()
    {
        QFETCH(Art, art);
        QFETCH(Fokusweg, weg);
        Fenster f(art);
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        QSignalSpy genommen(f.regel, &Datumsuebernahme::uebernommen);
        f.programmsetzt(art);
        QCOMPARE(genommen.count(), 0);
        if (weg == Fokusweg::Kalender) {
            QVERIFY(f.waehlen(art));
        } else {
            QVERIFY(f.eingeben(art));
            QCOMPARE(genommen.count(), 0);   // not while typing
            QVERIFY(Verlassen(f.feld, weg, f.anderes));
        }
        QCOMPARE(genommen.count(), 1);
        // The same value left again, by every road, is not taken again.
        for (Fokusweg wieder : {Fokusweg::Enter, Fokusweg::Tab, Fokusweg::Klick}) {
            QVERIFY(Fokussetzen(f.feld));
            QVERIFY(Verlassen(f.feld, wieder, f.anderes));
        }
        QCOMPARE(genommen.count(), 1);
    }

    // The rule refuses and puts the old date back, asking a question that
    // takes the focus: taken once, and the old date is not taken later.
    void putBackAndQuestion()
    {
        Fenster f(Art::Datumsfeld);
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        auto *d = static_cast<QDateEdit *>(f.feld);
        int genommen = 0;
        connect(f.regel, &Datumsuebernahme::uebernommen, this, [&] {
            ++genommen;
            f.anderes->setFocus();   // as a message box does
            d->setDate(QDate(2026, 3, 5));
        });
        QVERIFY(Tagweiterschalten(d));
        QVERIFY(Verlassen(d, Fokusweg::Enter, f.anderes));
        QCOMPARE(genommen, 1);
        QCOMPARE(d->date(), QDate(2026, 3, 5));
        QVERIFY(Fokussetzen(d));
        QVERIFY(Verlassen(d, Fokusweg::Tab, f.anderes));
        QCOMPARE(genommen, 1);
    }
};

QTEST_MAIN(TestDatumsuebernahme)
#include "tst_datumsuebernahme.moc"
