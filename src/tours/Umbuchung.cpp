/*
 * Builds the whole dialog in its constructor: a date field preset to today, an editable time box
 * and a check box above an OK and a cancel button. The two button handlers record the outcome in
 * abbruch as well as in the dialog result, and the caller reads the inputs from the public widgets
 * after the dialog has closed.
 */
#include "tours/Umbuchung.h"

#include "common/Uhr.h"
#include "controls/Datumsfeld.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TUmbuchung::TUmbuchung(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("TUmbuchung"));
    setWindowTitle(QStringLiteral("Umbuchung"));

    auto *zum = new QGroupBox(QStringLiteral("zum"), this);
    Dateedit1 = new Datumsfeld(QStringLiteral("Datum"), zum);
    Dateedit1->setObjectName(QStringLiteral("Dateedit1"));
    Dateedit1->setDate(Heute());
    zeitbox = new QComboBox(zum);
    zeitbox->setObjectName(QStringLiteral("zeitbox"));
    zeitbox->setEditable(true);
    oeffnen = new QCheckBox(QStringLiteral("öffnen ?"), zum);
    oeffnen->setObjectName(QStringLiteral("oeffnen"));
    auto *felder = new QFormLayout(zum);
    felder->addRow(QStringLiteral("Datum:"), Dateedit1);
    felder->addRow(QStringLiteral("Zeit:"), zeitbox);
    felder->addRow(oeffnen);

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    AbbruchButton = new QPushButton(QStringLiteral("&Abbruch"), this);
    AbbruchButton->setObjectName(QStringLiteral("AbbruchButton"));
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(OKButton);
    knoepfe->addWidget(AbbruchButton);
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(zum);
    spalte->addLayout(knoepfe);

    // abbruch starts as true and only this handler clears it, so a newly created dialog that is
    // closed with Escape counts as cancelled.
    connect(OKButton, &QPushButton::clicked, this, [this] {
        abbruch = false;
        accept();
    });
    // Sets the flag again, because a dialog confirmed once and shown a second time would still
    // hold false.
    connect(AbbruchButton, &QPushButton::clicked, this, [this] {
        abbruch = true;
        reject();
    });
}
