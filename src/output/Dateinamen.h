#pragma once
// Files whose names are made from data (documents from templates, contact
// cards of guides) follow one rule: the name never starts with "." (a hidden
// file), it is cut so that the whole name stays within the 255 bytes a file
// system takes, and it is free in its folder: while a file of that name
// exists, "_1", "_2" ... are appended in turn (x, x_1, x_1_2 ...), so that no
// file is overwritten.

#include <QString>

// The path, without `endung`, of a new file in `ordner` (created when missing)
// named `name` + `anhang` + `endung`. `name` holds no folder separators
// (the caller made it safe); it is the part that is cut; `anhang` (a record
// key) is kept whole.
QString Freierdateipfad(const QString &ordner, QString name, const QString &endung, const QString &anhang = {});
