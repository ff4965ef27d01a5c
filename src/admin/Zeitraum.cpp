#include "admin/Zeitraum.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

TZeitraum::TZeitraum(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Zeitraum"));
    setWindowTitle(QStringLiteral("Zeitraum"));
    Dateedit1 = new QDateEdit(this);
    Dateedit1->setObjectName(QStringLiteral("Dateedit1"));
    Dateedit2 = new QDateEdit(this);
    Dateedit2->setObjectName(QStringLiteral("Dateedit2"));
    for (QDateEdit *feld : {Dateedit1, Dateedit2}) {
        feld->setCalendarPopup(true);
        feld->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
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
        abbruch = false;
        accept();
    });
    connect(AbbrechenButton, &QPushButton::clicked, this, [this] {
        abbruch = true;
        reject();
    });
}
