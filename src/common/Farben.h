#pragma once
// Colours in the program's stored notation (TColor, see data/Tools.h):
// $00BBGGRR for an RGB value, $FF0000nn for the system colour number nn,
// clNone $1FFFFFFF. The system colours are taken from the application's
// palette.

#include "data/Tools.h"

#include <QColor>

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clNone = 0x1FFFFFFF;

// The RGB colour of a stored colour, system colours resolved. Like the
// platform's conversion, any other value gives its three low bytes, so
// clNone gives white; callers test for clNone first where it means "none".
QColor TColorzuQColor(TColor farbe);
// The stored form of an RGB colour.
TColor QColorzuTColor(const QColor &farbe);
