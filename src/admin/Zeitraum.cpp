/*
 * Builds a modal-style form with two date fields and reports through `abbruch` how it was left.
 * Both buttons set that flag before closing the dialog, while the dates stay in the public fields
 * for the opener to read.
 */
#include "admin/Zeitraum.h"

#include "controls/Datumsfeld.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

TZeitraum::TZeitraum(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Zeitraum"));
    setWindowTitle(QStringLiteral("Zeitraum"));
    Dateedit1 = new Datumsfeld(QStringLiteral("Beginn"), this);
    Dateedit1->setObjectName(QStringLiteral("Dateedit1"));
    Dateedit2 = new Datumsfeld(QStringLiteral("Ende"), this);
    Dateedit2->setObjectName(QStringLiteral("Dateedit2"));
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    AbbrechenButton = new QPushButton(QStringLiteral("&Abbrechen"), this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Beginn:"), Dateedit1);
    form->addRow(QStringLiteral("Ende:"), Dateedit2);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(OKButton);
    knoepfe->addWidget(AbbrechenButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(knoepfe);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        // Set before accept(), because accept() ends a running exec() and emits its signals;
        // whoever reacts to them already sees the final value.
        abbruch = false;
        accept();
    });
    connect(AbbrechenButton, &QPushButton::clicked, this, [this] {
        abbruch = true;
        reject();
    });
}
