#pragma once
// A window as a clerk sees it on a laptop screen of 1366 by 768 pixels with a
// window manager's frame around it, and what a window shown so must not do:
// cut a control's text, put a control outside what shows it, scroll sideways
// when maximised, or leave a filter or command out of sight.

#include <QDialog>
#include <QMargins>
#include <QMetaType>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QTabWidget;
class QWidget;

// Builds a window for a row of a table of windows.
using Fensterbau = std::function<QDialog *()>;
Q_DECLARE_METATYPE(Fensterbau)

// A laptop screen, and the frame a window manager puts around a window.
inline const QRect kLaptop(0, 0, 1366, 768);
inline const QMargins kRahmen(4, 30, 4, 4);

// The font of a desktop rather than the smaller one of the offscreen platform.
void Desktopschriftsetzen();

// A widget for a message: its class, object name and text.
QString Widgetname(const QWidget *w);

// Whether a widget lies on the page of a scroll area below `fenster`: the user scrolls to it.
bool aufRollseite(const QWidget *w, const QWidget *fenster);
// Whether a widget lies on a page that scrolls up and down below `fenster`.
bool rolltSenkrecht(const QWidget *w, const QWidget *fenster);

// Shows a window already fitted into the laptop screen (Fensterindenbildschirm)
// as there: maximised it fills the screen inside its frame, else it keeps the
// size it opens with. A window that maximises itself is shown maximised too;
// answers whether the window is shown maximised.
bool Amlaptopzeigen(QWidget *fenster, bool maximiert);

// The controls of a shown window that the user cannot read or reach whole;
// with `kopfganz` also column headings cut within a word.
QStringList abgeschnitten(QWidget *fenster, bool kopfganz);

// What a maximised window does not show whole across: its contents or its
// ribbon scroll sideways, or a filter box, a selection box or a command lies
// beyond its left or right edge.
QStringList seitlichausserSicht(QWidget *fenster);

// The ribbons (tab widgets marked as bars) of a window.
QList<QTabWidget *> Ribbons(QWidget *fenster);
