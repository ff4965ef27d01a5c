#pragma once
// SQL expressions for grouping in both engines' dialect: exact texts and the
// parts of a date-time.

#include <QString>

class Dialekt;

// A text expression that groups and compares by its exact characters:
// MariaDB's collation would merge "ü" with "u" and ignore trailing blanks.
// MariaDB answers it as bytes (UTF-8), SQLite as text.
QString Exaktertext(const Dialekt &d, const QString &ausdruck);
// The parts of a date-time expression as whole numbers (NULL for NULL):
// year, month 1-12, weekday 1 (Sunday) to 7 (Saturday), hour 0-23.
QString Jahrausdruck(const Dialekt &d, const QString &ausdruck);
QString Monatausdruck(const Dialekt &d, const QString &ausdruck);
QString Wochentagausdruck(const Dialekt &d, const QString &ausdruck);
QString Stundenausdruck(const Dialekt &d, const QString &ausdruck);
