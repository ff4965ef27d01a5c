#pragma once
// The scrambled form of the database password in section "SQL" of the
// settings file: three decimal digits per UTF-16 code unit, each the code unit
// combined with the installation key by exclusive or. The outside web
// importer reads the same form with the same key.

#include <QString>

// Empty for an empty password or key, and for a password that holds a
// character whose scrambled number needs more than three digits (such a
// password could not be read back).
QString EncryptText(const QString &Klartext, const QString &Schluessel);
// Empty for an empty text or key, a length that is not a multiple of three,
// or a group of three that is not all digits.
QString DecryptText(const QString &Geheimtext, const QString &Schluessel);

// The installation key: the first line of "velmor.key" in the program
// folder. Empty when the file is missing or unreadable.
QString Installationsschluessel();
// The installation key; when "velmor.key" is missing it is created first,
// readable by its owner only, with seven random printable ASCII characters.
// Empty when the key can neither be read nor created.
QString Installationsschluesselanlegen();
