#pragma once
// The one clock of the program. Tests set it to a fixed moment.

#include <QDateTime>

QDateTime Jetzt();
QDate Heute();
// A fixed moment for tests; an invalid one returns to the system clock.
void setzeUhr(const QDateTime &zeitpunkt);
