#pragma once
// Ribbon pages of titled groups, as the planning boards lay them out.

#include <QList>
#include <QString>
#include <Qt>

class QGroupBox;
class QWidget;

// A titled group holding the widgets in a row, or one below the other
// (`Qt::Vertical`: a narrow group, as for a pair of commands).
QGroupBox *Ribbongruppe(const QString &titel, const QList<QWidget *> &inhalt, QWidget *eltern,
                        Qt::Orientation richtung = Qt::Horizontal);
// A ribbon page holding groups (or single widgets) in a row, the rest left empty.
QWidget *Ribbongruppenseite(const QList<QWidget *> &gruppen);
