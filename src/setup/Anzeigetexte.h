#pragma once
// Display texts the setup data writes into the stored display columns, built
// the way the address and tour windows build them when they save a record.

#include <QString>

namespace Setup {

// Line break inside the stored display columns.
inline constexpr QChar zeilenumbruch = u'\r';

// gruppen.namespalte: a person's name, for a contact with its position in
// brackets; for an institution without a person the position on a new line.
QString namespalte(const QString &organisation, const QString &name, const QString &vorname,
                   const QString &position);
// gruppen.adressedienstspalte / adresseprivatspalte.
QString anschriftspalte(const QString &strasse, const QString &plz, const QString &ort, const QString &land,
                        const QString &staat);

} // namespace Setup
