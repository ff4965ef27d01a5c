/*
 * Divides the participants of a tour over several parts and lets the user choose their number in a
 * dialog. teilnehmeranzahl and the spin box must be set before startberechnung runs, which may
 * raise the number of parts and then fills in the division. Later changes of the spin box or the
 * check box recalculate it, and the label and the two result fields come from that one
 * calculation.
 */
#include "tours/Splitten.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

Splitaufteilung Splitaufteilungberechnen(int teilnehmer, int teile, bool aufteilen)
{
    // 47 participants in 5 parts: 47 / 5 gives 9 each, the rest is 47 - 45 = 2, so parts 1 and 2
    // get 10 and parts 3 to 5 get 9.
    Splitaufteilung a;
    a.teile = qMax(0, teile);
    if (teile > 0) {
        a.proFuehrung = teilnehmer / teile;
        a.rest = teilnehmer - a.proFuehrung * teile;
    }
    // The rest must become 0 here, or teilnehmer(i) would add one to a part that already holds
    // everybody.
    if (!aufteilen) {
        a.rest = 0;
        a.proFuehrung = teilnehmer;
    }
    if (a.rest > 0) {
        QStringList zeilen;
        for (int i = 1; i <= a.teile; ++i)
            zeilen << QStringLiteral("%1: %2 Teiln.").arg(i).arg(a.teilnehmer(i));
        a.text = zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n');
    } else {
        a.text = QStringLiteral("Führungen mit %1 Teilnehmern.").arg(a.proFuehrung);
    }
    return a;
}

int Splitteilevorschlagen(int teilnehmer, int maximaleTeilnehmerzahl)
{
    // Also keeps the division below from a zero divisor. 100 by 30 is 3.33 and gives 3; 30 by 25
    // is 1.2, rounds to 1 and so gives 2.
    if (maximaleTeilnehmerzahl <= 0)
        return 2;
    // rint rounds halves to the even number (2.5 gives 2).
    const int gerundet = int(std::rint(double(teilnehmer) / maximaleTeilnehmerzahl));
    return gerundet > 1 ? gerundet : 2;
}

int Splitteilestart(int teilnehmer, int teile)
{
    // The whole-number quotient decides: 62 in 3 parts is 20 and stays at 3, 63 is 21 and gives 4.
    return teile > 0 && teilnehmer / teile > 20 ? teile + 1 : teile;
}

TSplitten::TSplitten(QWidget *eltern) : QDialog(eltern, Qt::Tool)
{
    setObjectName(QStringLiteral("TSplitten"));
    setWindowTitle(QStringLiteral("Splitten"));

    auto *gruppe = new QGroupBox(QStringLiteral("Teilnehmersplitt"), this);
    Label1 = new QLabel(QStringLiteral("Eine Führung mit 100 Teilnehmer aufsplitten in:"), gruppe);
    SpinEdit1 = new QSpinBox(gruppe);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1, 1000);
    CheckBox1 = new QCheckBox(QStringLiteral("Teilnehmer aufteilen"), gruppe);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    Label3 = new QLabel(gruppe);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    auto *innen = new QVBoxLayout(gruppe);
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(Label1);
    zeile->addWidget(SpinEdit1);
    zeile->addWidget(new QLabel(QStringLiteral("Führungen"), gruppe));
    innen->addLayout(zeile);
    innen->addWidget(CheckBox1);
    innen->addWidget(Label3);

    SplittenButton = new QPushButton(QStringLiteral("&Splitten"), this);
    SplittenButton->setObjectName(QStringLiteral("SplittenButton"));
    SplittenButton->setDefault(true);
    AbbrechenButton = new QPushButton(QStringLiteral("&Abbrechen"), this);
    AbbrechenButton->setObjectName(QStringLiteral("AbbrechenButton"));
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(SplittenButton);
    knoepfe->addWidget(AbbrechenButton);
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(gruppe);
    spalte->addLayout(knoepfe);

    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TSplitten::aufteilungberechnen);
    connect(CheckBox1, &QCheckBox::toggled, this, &TSplitten::aufteilungberechnen);
    // abbruch starts as true, so closing the window without this button counts as cancelled.
    connect(SplittenButton, &QPushButton::clicked, this, [this] {
        abbruch = false;
        accept();
    });
    connect(AbbrechenButton, &QPushButton::clicked, this, [this] {
        abbruch = true;
        reject();
    });
}

void TSplitten::startberechnung()
{
    // setValue signals just a changed number, so the division is calculated explicitly as well.
    SpinEdit1->setValue(Splitteilestart(teilnehmeranzahl, SpinEdit1->value()));
    aufteilungberechnen();
}

void TSplitten::aufteilungberechnen()
{
    const Splitaufteilung a = aufteilung();
    Label3->setText(a.text);
    restteilnehmer = a.rest;
    teilhemerprofuehrung = a.proFuehrung;
}

Splitaufteilung TSplitten::aufteilung() const
{
    return Splitaufteilungberechnen(teilnehmeranzahl, SpinEdit1->value(), CheckBox1->isChecked());
}
