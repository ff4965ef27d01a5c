#pragma once
// Booking numbers of new tours. The settings live in section "Buchungsnr" of
// "config.ini" and are read and stored with the settings record
// (Buchungsnummerladen, Buchungsnummerspeichern in data/Tools.h); the counter
// is taken through data/Nummernkreise.h, so that no number is given out
// twice: on a shared server from the database, on an SQLite workstation from
// "config.ini" under its lock file.

#include <QDate>
#include <QString>

// The counter with at least five digits, the separator (0 "/", 1 a blank,
// 2 "-", any other none) and the year of the day (0 four digits, 1 two
// digits, any other none): 7, 0, 0 in 2026 give "00007/2026".
QString Buchungsnummertext(int zaehler, int trenner, int jahr, const QDate &tag);

// The next booking number; empty when automatic numbers are off. With
// `hochzaehlen` the number is taken: the counter in the file advances. A
// number longer than the column `fuehrungen.buchungsnr` is not given (the
// user is told), nor is one when the counter cannot be stored or another
// workstation holds the file's lock for longer than Buchungsnummerwartezeit.
QString Buchungsnummerholen(bool hochzaehlen);
// Gives back the number this program took last, but only while the counter
// still stands right after it (no other number was taken since); otherwise
// the number stays a gap.
void Buchungsnummerzurueckgeben();
// The same for one number: gives it back only when it is the number this
// program took last; any other number (a failed take gives none, a later
// take another) stays as it is.
void Buchungsnummerzurueckgeben(const QString &buchungsnr);
