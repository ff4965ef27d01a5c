#pragma once
// Ribbon pages of titled groups, as the planning boards lay them out.

#include <QList>
#include <QString>

class QGroupBox;
class QWidget;

// A titled group holding the widgets in a row.
QGroupBox *Ribbongruppe(const QString &titel, const QList<QWidget *> &inhalt, QWidget *eltern);
// A ribbon page holding groups (or single widgets) in a row, the rest left empty.
QWidget *Ribbongruppenseite(const QList<QWidget *> &gruppen);
