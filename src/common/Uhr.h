#pragma once
// The one clock of the program. Tests set it to a fixed moment.

#include <QDateTime>

QDateTime Jetzt();
QDate Heute();
// A fixed moment for tests; an invalid one returns to the system clock.
void setzeUhr(const QDateTime &zeitpunkt);

// Names the time zone file once for the C library, which otherwise looks at
// /etc/localtime again for every local date-time it converts. Call before the
// first date-time conversion; a TZ the user set is kept.
void Zeitzonevorbereiten();
