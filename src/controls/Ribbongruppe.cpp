/*
 * Lays out titled groups and the ribbon page that holds them, both through one helper that sets
 * the margins and adds the widgets in list order.
 */
#include "controls/Ribbongruppe.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// Returns the layout it was given, so that callers can adjust it further.
QBoxLayout *fuellen(QBoxLayout *z, const QList<QWidget *> &inhalt)
{
    z->setContentsMargins(4, 2, 4, 2);
    for (QWidget *teil : inhalt)
        z->addWidget(teil);
    return z;
}
} // namespace

QGroupBox *Ribbongruppe(const QString &titel, const QList<QWidget *> &inhalt, QWidget *eltern, Qt::Orientation richtung)
{
    auto *box = new QGroupBox(titel, eltern);
    if (richtung == Qt::Horizontal) {
        fuellen(new QHBoxLayout(box), inhalt);
    } else {
        // close together, so that the group stays as low as a row of commands can
        QBoxLayout *spalte = fuellen(new QVBoxLayout(box), inhalt);
        // Must follow fuellen, which has just set 2 pixels above and below.
        spalte->setContentsMargins(4, 0, 4, 0);
        spalte->setSpacing(0);
    }
    return box;
}

QWidget *Ribbongruppenseite(const QList<QWidget *> &gruppen)
{
    // Created without a parent; the caller places it.
    auto *seite = new QWidget;
    fuellen(new QHBoxLayout(seite), gruppen)->addStretch(1);
    return seite;
}
