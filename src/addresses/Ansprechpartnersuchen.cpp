/*
 * Runs a quick search and hands the chosen result to the opener through public fields. Enter or
 * the button starts suchen(), which replaces the grid's rows; a double click goes to waehlen(),
 * which reads the tour key and the date back out of the grid, sets the fields and accepts. The two
 * methods therefore share one column order: date in column 2, key in the hidden column 4. Each
 * showing resets the grid and `ausgewaehlt`, so a reused dialog starts without an earlier choice.
 */
#include "addresses/Ansprechpartnersuchen.h"

#include "addresses/Gruppensuche.h"
#include "common/Uhr.h"
#include "controls/TTMSBrixelGrid.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tansprechpartnersuche::Tansprechpartnersuche(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("ansprechpartnersuche"));
    setWindowTitle(QStringLiteral("Schnellsuche"));
    resize(760, 460);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    suchenButton = new QPushButton(QStringLiteral("&suchen"), this);
    suchenButton->setObjectName(QStringLiteral("suchenButton"));
    // An auto-default button in a QDialog is also clicked by Enter in the edit field, which
    // together with returnPressed would run the search twice.
    suchenButton->setAutoDefault(false);
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setLayoutDirection(Qt::RightToLeft);
    CheckBox2 = new QCheckBox(QStringLiteral("zum gesuchten Tag wechseln:"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setLayoutDirection(Qt::RightToLeft);
    StringGrid1 = new TTMSBrixelGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnCount(5);
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Abteilung"),
                                            QStringLiteral("Datum"), QStringLiteral("Thema"),
                                            QStringLiteral("Zaehler")});

    connect(Edit1, &QLineEdit::returnPressed, this, &Tansprechpartnersuche::suchen);
    connect(suchenButton, &QPushButton::clicked, this, &Tansprechpartnersuche::suchen);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) { waehlen(zeile); });

    auto *suchzeile = new QHBoxLayout;
    suchzeile->addWidget(new QLabel(QStringLiteral("Gruppenname:"), this));
    suchzeile->addWidget(Edit1, 1);
    suchzeile->addWidget(suchenButton);
    auto *optionen = new QHBoxLayout;
    optionen->addWidget(CheckBox1);
    optionen->addWidget(CheckBox2);
    optionen->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(suchzeile);
    layout->addLayout(optionen);
    layout->addWidget(StringGrid1);
    leeren();
}

void Tansprechpartnersuche::leeren()
{
    // Going through zero rows discards the old items; the single row left has none, so a double
    // click on it does nothing.
    StringGrid1->setRowCount(0);
    StringGrid1->setRowCount(1);
    StringGrid1->setColumnHidden(4, true);
}

void Tansprechpartnersuche::showEvent(QShowEvent *ereignis)
{
    // Set on each showing rather than in the constructor, so that the year follows the clock when
    // the dialog is reused.
    CheckBox1->setText(QStringLiteral("nur im Jahr ") + QString::number(Heute().year()) + QStringLiteral(" suchen:"));
    leeren();
    ausgewaehlt = false;
    Edit1->setFocus();
    QDialog::showEvent(ereignis);
}

void Tansprechpartnersuche::suchen()
{
    const QVector<Schnellsuchzeile> zeilen = Ansprechpartnerfuehrungensuchen(Edit1->text(), CheckBox1->isChecked());
    leeren();
    // With no hits the one blank row stays, as after leeren().
    StringGrid1->setRowCount(qMax(1, int(zeilen.size())));
    for (int i = 0; i < zeilen.size(); ++i) {
        const Schnellsuchzeile &z = zeilen.at(i);
        // In the order of the header labels; waehlen() relies on positions 2 and 4.
        const QString werte[] = {z.name, z.abteilung, z.datum, z.thema, QString::number(z.fuehrung)};
        for (int spalte = 0; spalte < 5; ++spalte)
            StringGrid1->setItem(i, spalte, new QTableWidgetItem(werte[spalte]));
    }
    for (int spalte : {0, 1, 2})
        StringGrid1->resizeColumnToContents(spalte);
}

void Tansprechpartnersuche::waehlen(int zeile)
{
    // The blank row has no item here, so the dialog stays open and the fields keep their values.
    const QTableWidgetItem *schluessel = StringGrid1->item(zeile, 4);
    if (!schluessel || schluessel->text().isEmpty())
        return;
    const QTableWidgetItem *datum = StringGrid1->item(zeile, 2);
    // Keeps what stands before the first blank: "05.03.2024 10:00" gives "05.03.2024". A text that
    // doesn't parse as dd.MM.yyyy leads to an invalid QDateTime, while the tour number is still
    // set.
    const QString text = datum ? datum->text().section(QLatin1Char(' '), 0, 0) : QString();
    ausgewaehlt = true;
    fuehrungsnr = schluessel->text().toInt();
    gewaehltesDatum = QDateTime(QDate::fromString(text, QStringLiteral("dd.MM.yyyy")), QTime(0, 0));
    accept();
}
