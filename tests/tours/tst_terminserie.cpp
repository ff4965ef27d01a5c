// The date series and the division of a split, as plain routines and in
// their dialogs.

#include "tours/Splitten.h"
#include "tours/Terminserie.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using Tage = QList<QDate>;
// The QTest data tables hold their cells by meta type, so Terminmuster is declared as one here,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Terminmuster)

namespace {
// Day, month and weekdays have defaults so that a row names just what its kind of series uses. The
// arguments follow the member order of Terminmuster, which the aggregate initialisation relies on.
Terminmuster muster(QDate ab, QDate bis, int art, int n, int tag = 1, int monat = 1,
                    std::array<bool, 7> wochentage = {})
{
    return Terminmuster{ab, bis, art, n, tag, monat, wochentage};
}
} // namespace

// Checks the date series and the split arithmetic first as free functions over data tables, then
// through TTerminserie and TSplitten. The table slots feed the slot of the same name without
// _data, one run per row. The dialogs are never shown: the tests set their public members, click
// buttons in code and read labels and results back.
class TestTerminserie : public QObject
{
    Q_OBJECT
private slots:
    void series_data()
    {
        QTest::addColumn<Terminmuster>("m");
        QTest::addColumn<Tage>("termine");
        // Index 0 is Monday and index 3 Thursday.
        const std::array<bool, 7> moDo{true, false, false, true, false, false, false};
        QTest::newRow("täglich") << muster({2024, 3, 1}, {2024, 3, 5}, Terminmuster::Taeglich, 1)
                                 << Tage{{2024, 3, 1}, {2024, 3, 2}, {2024, 3, 3}, {2024, 3, 4}, {2024, 3, 5}};
        // Counting from the start date would give 1, 4, 7 and 10 January. Expected are 3, 6 and 9,
        // the days whose number is a multiple of 3.
        QTest::newRow("jeden 3. Tag nach Tagesnummer")
            << muster({2024, 1, 1}, {2024, 1, 10}, Terminmuster::Taeglich, 3)
            << Tage{{2024, 1, 3}, {2024, 1, 6}, {2024, 1, 9}};
        QTest::newRow("Intervall 0 gilt als 1") << muster({2024, 3, 1}, {2024, 3, 3}, Terminmuster::Taeglich, 0)
                                                << Tage{{2024, 3, 1}, {2024, 3, 2}, {2024, 3, 3}};
        QTest::newRow("Ende vor Beginn") << muster({2024, 3, 5}, {2024, 3, 1}, Terminmuster::Taeglich, 1) << Tage{};
        // 03.01.2024 is a Wednesday.
        QTest::newRow("wöchentlich Mo und Do")
            << muster({2024, 1, 3}, {2024, 1, 17}, Terminmuster::Woechentlich, 1, 1, 1, moDo)
            << Tage{{2024, 1, 4}, {2024, 1, 8}, {2024, 1, 11}, {2024, 1, 15}};
        // 4 January is a Thursday in the starting week and is still not expected: the series
        // begins in the week of 8 January, skips that of 15 January and resumes on the 22nd.
        // Thursday the 25th lies past the end.
        QTest::newRow("jede 2. Woche ab Mittwoch")
            << muster({2024, 1, 3}, {2024, 1, 24}, Terminmuster::Woechentlich, 2, 1, 1, moDo)
            << Tage{{2024, 1, 8}, {2024, 1, 11}, {2024, 1, 22}};
        // February, April and June have no 31st and are left out, not moved to their last day.
        QTest::newRow("monatlich am 31.") << muster({2024, 1, 1}, {2024, 6, 30}, Terminmuster::Monatlich, 1, 31)
                                          << Tage{{2024, 1, 31}, {2024, 3, 31}, {2024, 5, 31}};
        QTest::newRow("jährlich am 29.2.") << muster({2023, 1, 1}, {2028, 12, 31}, Terminmuster::Jaehrlich, 1, 29, 2)
                                           << Tage{{2024, 2, 29}, {2028, 2, 29}};
    }

    void series()
    {
        QFETCH(Terminmuster, m);
        QFETCH(Tage, termine);
        QCOMPARE(Termineberechnen(m), termine);
    }

    // A pattern set from outside is calculated at once, without a click. The ids of the button
    // group are the Terminmuster kinds, so button() finds the yearly choice by its constant.
    void seriesDialog()
    {
        TTerminserie dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Serie"));
        dialog.setzeMuster(muster({2024, 3, 1}, {2024, 3, 3}, Terminmuster::Taeglich, 1));
        QCOMPARE(dialog.zeiten, (QStringList{"01.03.2024", "02.03.2024", "03.03.2024"}));
        QCOMPARE(dialog.ListBox1->count(), 3);
        QCOMPARE(dialog.Label2->text(), QStringLiteral("Tag(e)"));
        dialog.Serienmuster->button(Terminmuster::Jaehrlich)->click();
        QCOMPARE(dialog.Label2->text(), QStringLiteral("Jahre"));
        QCOMPARE(dialog.Label8->text(), QStringLiteral("Tag, Monat"));
        // The switch to yearly recalculates too: 1 January, from the defaults of muster(), does
        // not fall between 1 and 3 March.
        QVERIFY(dialog.zeiten.isEmpty());
        QVERIFY(dialog.abbruch);
        dialog.Button1->click();
        QVERIFY(!dialog.abbruch);
    }

    void division_data()
    {
        QTest::addColumn<int>("teilnehmer");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("vorschlag");
        QTest::addColumn<int>("teile");
        QTest::addColumn<QList<int>>("aufteilung");
        // 35 / 15 = 2.33 rounds to 2 parts, so the maximum is a target and 18 may exceed it.
        QTest::newRow("35 mit 15") << 35 << 15 << 2 << 2 << QList<int>{18, 17};
        QTest::newRow("45 mit 15") << 45 << 15 << 3 << 3 << QList<int>{15, 15, 15};
        // 100 = 7 * 14 + 2, and the remainder goes to the first two parts, one person each.
        QTest::newRow("100 mit 15") << 100 << 15 << 7 << 7 << QList<int>{15, 15, 14, 14, 14, 14, 14};
        // The proposal is 100 / 50 = 2, but 50 per part is more than 20, so the start value is one
        // part higher. It is raised once, not until 20 is reached: 34 stays.
        QTest::newRow("100 mit 50: mehr als 20 je Teil") << 100 << 50 << 2 << 3 << QList<int>{34, 33, 33};
        // 75 / 30 = 2.5 goes down to 2 and, in the next row, 3.5 goes up to 4. Ordinary rounding
        // would propose 3 here.
        QTest::newRow("75 mit 30: halb zur geraden Zahl") << 75 << 30 << 2 << 3 << QList<int>{25, 25, 25};
        QTest::newRow("105 mit 30: halb zur geraden Zahl") << 105 << 30 << 4 << 5 << QList<int>{21, 21, 21, 21, 21};
        // Without a maximum there is nothing to divide by, and the proposal is 2. The row after it
        // shows 2 as the lower bound as well, since 3 / 15 would round to 0.
        QTest::newRow("ohne Maximum") << 10 << 0 << 2 << 2 << QList<int>{5, 5};
        QTest::newRow("wenige") << 3 << 15 << 2 << 2 << QList<int>{2, 1};
    }

    void division()
    {
        QFETCH(int, teilnehmer);
        QFETCH(int, maximum);
        QFETCH(int, vorschlag);
        QFETCH(int, teile);
        QFETCH(QList<int>, aufteilung);
        QCOMPARE(Splitteilevorschlagen(teilnehmer, maximum), vorschlag);
        QCOMPARE(Splitteilestart(teilnehmer, vorschlag), teile);
        const Splitaufteilung a = Splitaufteilungberechnen(teilnehmer, teile, true);
        QList<int> je;
        for (int i = 1; i <= a.teile; ++i)
            je << a.teilnehmer(i);
        QCOMPARE(je, aufteilung);
    }

    // An uneven split lists its parts, an even one needs a single sentence. With false nobody is
    // divided and both parts keep all 35. Zero parts must give zeros instead of a division by
    // zero.
    void divisionText()
    {
        QCOMPARE(Splitaufteilungberechnen(35, 2, true).text, QStringLiteral("1: 18 Teiln.\n2: 17 Teiln.\n"));
        QCOMPARE(Splitaufteilungberechnen(45, 3, true).text, QStringLiteral("Führungen mit 15 Teilnehmern."));
        const Splitaufteilung alle = Splitaufteilungberechnen(35, 2, false);
        QCOMPARE(alle.text, QStringLiteral("Führungen mit 35 Teilnehmern."));
        QCOMPARE(alle.teilnehmer(1), 35);
        QCOMPARE(alle.teilnehmer(2), 35);
        const Splitaufteilung keine = Splitaufteilungberechnen(35, 0, true);
        QCOMPARE(keine.proFuehrung, 0);
        QCOMPARE(keine.rest, 0);
    }

    void splitDialog()
    {
        TSplitten dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Splitten"));
        QVERIFY(dialog.abbruch);
        dialog.teilnehmeranzahl = 100;
        dialog.SpinEdit1->setValue(2);
        // The participant count and the spin box are inputs and must be set before this call,
        // which raises 2 parts to 3 because 50 per part is more than 20.
        dialog.startberechnung();
        QCOMPARE(dialog.SpinEdit1->value(), 3);
        QCOMPARE(dialog.Label3->text(), QStringLiteral("1: 34 Teiln.\n2: 33 Teiln.\n3: 33 Teiln.\n"));
        QCOMPARE(dialog.restteilnehmer, 1);
        QCOMPARE(dialog.teilhemerprofuehrung, 33);
        dialog.CheckBox1->setChecked(false);
        QCOMPARE(dialog.Label3->text(), QStringLiteral("Führungen mit 100 Teilnehmern."));
        QCOMPARE(dialog.restteilnehmer, 0);
        dialog.SplittenButton->click();
        QVERIFY(!dialog.abbruch);
    }
};

// The dialogs need the QApplication created by this main. The class is declared in a source file,
// so its moc output is included below it.
QTEST_MAIN(TestTerminserie)
#include "tst_terminserie.moc"
