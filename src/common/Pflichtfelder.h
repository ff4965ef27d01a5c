#pragma once
// Mandatory fields and field order of a window's data-bound controls (bound
// as Feldbindung.h describes), after the window's section of "config.ini"
// (Feldreihenfolge.h). The routines know three kinds of field control:
// data-bound edits (QLineEdit), data-bound combo boxes and lookup combo
// boxes (QComboBox without and with a list field). They search the
// container's child widgets and, recursively, those of its group boxes and
// other containers; windows of their own are not searched.

#include <QList>
#include <QString>

class QWidget;

// The field name of a control: the bound field, for a lookup combo box its
// list field (a lookup combo box on the field "FuehrungenAltersstruktur"
// gives "Altersstruktur"), prefixed with "Angebote." when the control is
// bound to the data module's tours table, with "Gruppen." when bound to its
// addresses table. Empty for any other control.
QString Steuerelementfeldname(const QWidget *steuerelement);

// The field controls below the container, in child order, depth first.
QList<QWidget *> Feldsteuerelemente(QWidget *container);

// Puts the container's direct children named by the section, in its order,
// at the front of the container's tab order: entry i goes to place i. An
// entry matches the first field control whose field (for a lookup combo box
// its list field) or whose Steuerelementfeldname equals it exactly. (For a
// window itself the order holds as a cycle: Qt may start it elsewhere.)
void Tabreihenfolgesetzen(QWidget *container, const QString &fenstername);

// Colours every mandatory field control that is empty red and gives the
// index of the last of them within its parent (among its sibling widgets);
// `position` when none is empty or the section has no entries. Callers pass
// -1, so -1 means every mandatory field is filled.
int Pflichtfelderpruefen(QWidget *container, const QString &fenstername, int position = -1);

// Colours the mandatory field controls with the settings' marking colour
// (pflichtfeldmarkierungsfarbe) when that is above 0.
void Pflichtfeldermarkieren(QWidget *container, const QString &fenstername);

// Gives every field control below the container the standard field colour.
void Feldfarbenzuruecksetzen(QWidget *container);
