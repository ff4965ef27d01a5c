// The date field: a date typed the way a clerk types it, entered by Tab,
// Shift+Tab, a click or with its text selected, is the field's date when it
// is left, taken once; an impossible or incomplete one is refused with a
// message naming the field, which keeps its date. Enter, the arrow keys,
// Escape, a button that takes no focus, closing the window, Ctrl+Tab to
// another page and the calendar each end the typing as they should; an empty text is the empty date where the field has one;
// a field for dates of the past reads two-digit years back from this year.

#include "Fokuswege.h"
#include "SkriptAntwortgeber.h"
#include "common/Uhr.h"
#include "controls/Datumsfeld.h"
#include "controls/Datumsuebernahme.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

class TestDatumsfeld : public QObject
{
    Q_OBJECT
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    // The field between two text fields, with a button that takes no focus,
    // in a dialog whose default button accepts it.
    struct Fenster
    {
        QDialog w;
        QLineEdit *vorher = new QLineEdit(&w);
        Datumsfeld *feld = new Datumsfeld(QStringLiteral("Beginn"), &w);
        QLineEdit *nachher = new QLineEdit(&w);
        QToolButton *knopf = new QToolButton(&w);
        QPushButton *ok = new QPushButton(QStringLiteral("OK"), &w);
        Datumsuebernahme *regel = new Datumsuebernahme(feld);

        Fenster()
        {
            auto *l = new QVBoxLayout(&w);
            for (QWidget *x : std::initializer_list<QWidget *>{vorher, feld, nachher, knopf, ok})
                l->addWidget(x);
            ok->setDefault(true);
            QObject::connect(ok, &QPushButton::clicked, &w, &QDialog::accept);
            feld->setDate(QDate(2026, 12, 5));
            w.resize(300, 200);
            w.show();
        }
        bool tippen(Eingang weg, const QString &text)
        {
            if (!Betreten(feld, weg))
                return false;
            QTest::keyClicks(feld, text);
            return true;
        }
    };

private slots:
    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        setzeUhr(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    }
    void cleanup()
    {
        m_antworten.reset();
        setzeUhr({});
    }

    void typedDates_data()
    {
        QTest::addColumn<Eingang>("weg");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("datum");
        for (Eingang weg : {Eingang::Tab, Eingang::Rueckwaerts, Eingang::Klick, Eingang::Markiert})
            for (const auto &[text, datum] : Datumstippungen())
                QTest::addRow("%s, %s", Eingangsname(weg), qPrintable(text)) << weg << text << datum;
    }

    void typedDates()
    {
        QFETCH(Eingang, weg);
        QFETCH(QString, text);
        QFETCH(QDate, datum);
        Fenster f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        QSignalSpy geaendert(f.feld, &QDateEdit::dateChanged);
        QSignalSpy genommen(f.regel, &Datumsuebernahme::uebernommen);
        QVERIFY(f.tippen(weg, text));
        QCOMPARE(geaendert.count(), 0);   // nothing while typing
        QTest::keyClick(f.feld, Qt::Key_Tab);
        QVERIFY(!f.feld->hasFocus());
        if (datum.isValid()) {
            QCOMPARE(f.feld->date(), datum);
            QCOMPARE(f.feld->text(), datum.toString("dd.MM.yyyy"));
            QCOMPARE(geaendert.count(), 1);
            QCOMPARE(genommen.count(), 1);
            QVERIFY(m_antworten->texte().isEmpty());
        } else {
            QCOMPARE(f.feld->date(), QDate(2026, 12, 5));
            QCOMPARE(f.feld->text(), QString("05.12.2026"));
            QCOMPARE(genommen.count(), 0);
            QCOMPARE(m_antworten->texte(),
                     QStringList{QString("„%1“ ist kein gültiges Datum für das Feld „Beginn“.\nBitte geben Sie Tag, "
                                         "Monat und Jahr ein, z. B. 27.12.2026, 27.12.26 oder 271226.")
                                     .arg(text)});
        }
    }

    void endsOfTyping()
    {
        Fenster f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        // The arrow keys step from the date typed.
        QVERIFY(f.tippen(Eingang::Tab, "271226"));
        QTest::keyClick(f.feld, Qt::Key_Up);
        QCOMPARE(f.feld->date(), QDate(2026, 12, 28));
        QTest::keyClick(f.feld, Qt::Key_Down);
        QTest::keyClick(f.feld, Qt::Key_Down);
        QCOMPARE(f.feld->date(), QDate(2026, 12, 26));
        // Escape drops the typing, and the dialog stays.
        QVERIFY(f.tippen(Eingang::Markiert, "010127"));
        QTest::keyClick(f.feld, Qt::Key_Escape);
        QCOMPARE(f.feld->text(), QString("26.12.2026"));
        QVERIFY(f.w.isVisible());
        // A button that takes no focus acts on the date typed.
        QDate gesehen;
        connect(f.knopf, &QToolButton::clicked, this, [&] { gesehen = f.feld->date(); });
        QVERIFY(f.tippen(Eingang::Tab, "2.1.2027"));
        QTest::mouseClick(f.knopf, Qt::LeftButton);
        QCOMPARE(gesehen, QDate(2027, 1, 2));
        // The calendar opens on the date typed.
        QVERIFY(f.tippen(Eingang::Klick, "150127"));
        QCalendarWidget *kalender = f.feld->calendarWidget();
        QTest::mouseClick(f.feld, Qt::LeftButton, {}, QPoint(f.feld->width() - 4, f.feld->height() / 2));
        QVERIFY(QTest::qWaitFor([kalender] { return kalender->isVisible(); }, 2000));
        QCOMPARE(kalender->selectedDate(), QDate(2027, 1, 15));
        kalender->setSelectedDate(QDate(2027, 1, 16));
        QTest::keyClick(kalender->findChild<QAbstractItemView *>(), Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([kalender] { return !kalender->isVisible(); }, 2000));
        QCOMPARE(f.feld->date(), QDate(2027, 1, 16));
        // Backspace edits the text: "16.01.2027" becomes "16.01.2028".
        QVERIFY(Fokussetzen(f.feld));
        QTest::keyClick(f.feld, Qt::Key_End);
        QTest::keyClick(f.feld, Qt::Key_Backspace);
        QTest::keyClicks(f.feld, "8");
        QVERIFY(Verlassen(f.feld, Fokusweg::Klick, f.vorher));
        QCOMPARE(f.feld->date(), QDate(2028, 1, 16));
        QVERIFY(m_antworten->texte().isEmpty());
        // Enter with a refused date does not press the default button; with
        // a date it takes it, and the default button accepts the dialog.
        QSignalSpy genommen(f.regel, &Datumsuebernahme::uebernommen);
        QVERIFY(f.tippen(Eingang::Klick, "31.02.2026"));
        QTest::keyClick(f.feld, Qt::Key_Return);
        QVERIFY(f.w.isVisible());
        QCOMPARE(f.feld->date(), QDate(2028, 1, 16));
        QCOMPARE(m_antworten->texte().size(), 1);
        QTest::keyClicks(f.feld, "4.1.27");
        QTest::keyClick(f.feld, Qt::Key_Return);
        QCOMPARE(f.feld->date(), QDate(2027, 1, 4));
        QCOMPARE(genommen.count(), 1);
        QCOMPARE(f.w.result(), int(QDialog::Accepted));
    }

    // With a special value text an empty text is the empty date; without one
    // it is refused. A date beyond the field's range is refused.
    void emptyDateAndRange()
    {
        Fenster f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        QVERIFY(Betreten(f.feld, Eingang::Markiert));
        QTest::keyClick(f.feld, Qt::Key_Delete);
        QTest::keyClick(f.feld, Qt::Key_Tab);
        QCOMPARE(f.feld->date(), QDate(2026, 12, 5));
        f.feld->setMinimumDate(QDate(1900, 1, 1));
        f.feld->setSpecialValueText(" ");
        QVERIFY(Betreten(f.feld, Eingang::Markiert));
        QTest::keyClick(f.feld, Qt::Key_Delete);
        QTest::keyClick(f.feld, Qt::Key_Tab);
        QCOMPARE(f.feld->date(), QDate(1900, 1, 1));
        QCOMPARE(f.feld->text(), QString(" "));
        QVERIFY(f.tippen(Eingang::Tab, "01.01.1900"));
        QTest::keyClick(f.feld, Qt::Key_Tab);
        QCOMPARE(f.feld->date(), QDate(1900, 1, 1));
        // Typing into the empty field starts from nothing.
        QVERIFY(f.tippen(Eingang::Klick, "5.12.26"));
        QTest::keyClick(f.feld, Qt::Key_Tab);
        QCOMPARE(f.feld->date(), QDate(2026, 12, 5));
        QCOMPARE(m_antworten->texte(),
                 (QStringList{"Im Feld „Beginn“ fehlt das Datum.\nBitte geben Sie Tag, Monat und Jahr ein, z. B. "
                              "27.12.2026, 27.12.26 oder 271226.",
                              "Das Datum 01.01.1900 liegt für das Feld „Beginn“ außerhalb des möglichen Zeitraums vom "
                              "02.01.1900 bis zum 31.12.9999."}));
    }

    // Closing the window with its close button takes the date typed before
    // the window reads its fields; a refused date keeps the window open.
    void closingTheWindow()
    {
        Fenster f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        QDate gelesen;
        struct Schliessen : QObject
        {
            Datumsfeld *feld;
            QDate *gelesen;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Close)
                    *gelesen = feld->date();
                return false;
            }
        } schliessen;
        schliessen.feld = f.feld;
        schliessen.gelesen = &gelesen;
        f.w.installEventFilter(&schliessen);
        QVERIFY(f.tippen(Eingang::Tab, "31.02.2026"));
        QVERIFY(!f.w.close());
        QVERIFY(f.w.isVisible());
        QCOMPARE(f.feld->date(), QDate(2026, 12, 5));
        QCOMPARE(m_antworten->texte().size(), 1);
        QVERIFY(f.tippen(Eingang::Tab, "4.1.27"));
        QVERIFY(f.w.close());
        QCOMPARE(gelesen, QDate(2027, 1, 4));
        QCOMPARE(f.feld->date(), QDate(2027, 1, 4));
    }

    // A key the text field leaves to the window (Ctrl+Tab to the next page)
    // takes the date typed before the window acts on it; a refused date
    // keeps the key from the window.
    void keyForTheWindow()
    {
        QTabWidget w;
        auto *seite = new QWidget;
        auto *feld = new Datumsfeld(QStringLiteral("Datum"), seite);
        new QVBoxLayout(seite);
        seite->layout()->addWidget(feld);
        w.addTab(seite, QStringLiteral("Eins"));
        w.addTab(new QLineEdit, QStringLiteral("Zwei"));
        feld->setDate(QDate(2026, 12, 5));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(Betreten(feld, Eingang::Markiert));
        QTest::keyClicks(feld, "31.02.2026");
        QTest::keyClick(feld, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.currentIndex(), 0);   // a refused date keeps the page
        QCOMPARE(m_antworten->texte().size(), 1);
        QVERIFY(Betreten(feld, Eingang::Markiert));
        QTest::keyClicks(feld, "4.1.27");
        QTest::keyClick(feld, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.currentIndex(), 1);
        QCOMPARE(feld->date(), QDate(2027, 1, 4));
    }

    // A field for dates of the past counts two-digit years back from this year.
    void pastYears()
    {
        Fenster f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        f.feld->setJahrezurueck(true);
        QVERIFY(f.tippen(Eingang::Tab, "12.05.60"));
        QTest::keyClick(f.feld, Qt::Key_Tab);
        QCOMPARE(f.feld->date(), QDate(1960, 5, 12));
    }
};

QTEST_MAIN(TestDatumsfeld)
#include "tst_datumsfeld.moc"
