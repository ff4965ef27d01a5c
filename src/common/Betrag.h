#pragma once
// Money in whole cents. A price stored as a floating-point number is read by
// its shortest decimal form (15 significant digits) and rounded half away
// from zero once, so 1.005 becomes 101 cents and 12.5 becomes 1250.

#include <QString>
#include <QtGlobal>

using Betrag = qint64;

Betrag Betragaus(double wert);
// "1.234,50": two decimals, a full stop between thousands, whatever the locale.
QString Betragtext(Betrag betrag);
// The amount as a plain number: "," before the cents, no thousands
// separator, no trailing zeros (7140 "71,4", 6000 "60", 5 "0,05"), whatever the locale.
QString Betragzahltext(Betrag betrag);
