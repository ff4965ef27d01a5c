#pragma once
// A laptop screen of 1366 by 768 pixels, the frame a window manager puts
// around a window, and a window shown there as the clerk sees it.

#include <QMargins>
#include <QRect>

class QWidget;

inline const QRect kLaptop(0, 0, 1366, 768);
inline const QMargins kRahmen(4, 30, 4, 4);

// Fits the window into the laptop's screen and shows it; a window that
// maximises itself fills the screen inside its frame.
void Laptopzeigen(QWidget *fenster);
