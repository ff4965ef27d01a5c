#pragma once
// Windows on small screens: every window opens inside the free area of its
// screen (a laptop of 1366 by 768 pixels included), can be made smaller, and
// scrolls what does not fit.

class QMargins;
class QRect;
class QWidget;

// The frame a window manager puts around a window: the window's own once it
// is shown with one, before that a title bar and borders of usual size.
QMargins Fensterrahmen(const QWidget *fenster);

// A bar at the top or bottom of a window (its ribbon) that stays in place
// when the window's contents scroll; status, menu and tool bars, button boxes
// and rows of push buttons are bars anyway.
void Leistemarkieren(QWidget *leiste);

// Fits the window with its frame into `frei`: a window whose layout needs more
// room than that shows its contents in a scroll area (once), between the bars
// at its top and bottom, which stay; its minimum size and its size are made to
// fit.
void Fensterindenbildschirm(QWidget *fenster, const QRect &frei);
// The same for the free area of the screen the window opens on.
void Fensterindenbildschirm(QWidget *fenster);

// Minimising one window minimises the whole application: every other shown
// top-level window without parent is minimised too.
void Anwendungminimieren(QWidget *fenster);
// Gives the window the minimise button of its frame; whenever the window is
// minimised, the whole application is (Anwendungminimieren).
void Anwendungmitminimieren(QWidget *fenster);
