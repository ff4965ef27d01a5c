#pragma once
// Windows on small screens: every window opens inside the free area of its
// screen (a laptop of 1366 by 768 pixels included), can be made smaller, and
// scrolls what does not fit.

class QRect;
class QWidget;

// Fits the window into `frei`: a window whose layout needs more room than
// that shows its contents in a scroll area (once); its minimum size and its
// size are made to fit.
void Fensterindenbildschirm(QWidget *fenster, const QRect &frei);
// The same for the free area of the screen the window opens on.
void Fensterindenbildschirm(QWidget *fenster);

// Minimising one window minimises the whole application: every other shown
// top-level window without parent is minimised too.
void Anwendungminimieren(QWidget *fenster);
// Gives the window the minimise button of its frame; whenever the window is
// minimised, the whole application is (Anwendungminimieren).
void Anwendungmitminimieren(QWidget *fenster);
