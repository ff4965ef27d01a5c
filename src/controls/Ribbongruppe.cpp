#include "controls/Ribbongruppe.h"

#include <QGroupBox>
#include <QHBoxLayout>

namespace {
QHBoxLayout *zeile(QWidget *w, const QList<QWidget *> &inhalt)
{
    auto *z = new QHBoxLayout(w);
    z->setContentsMargins(4, 2, 4, 2);
    for (QWidget *teil : inhalt)
        z->addWidget(teil);
    return z;
}
} // namespace

QGroupBox *Ribbongruppe(const QString &titel, const QList<QWidget *> &inhalt, QWidget *eltern)
{
    auto *box = new QGroupBox(titel, eltern);
    zeile(box, inhalt);
    return box;
}

QWidget *Ribbongruppenseite(const QList<QWidget *> &gruppen)
{
    auto *seite = new QWidget;
    zeile(seite, gruppen)->addStretch(1);
    return seite;
}
