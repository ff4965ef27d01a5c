/*
 * Joins the parts of names and addresses into the multi-line texts of stored display columns and
 * leaves out empty parts.
 */
#include "setup/Anzeigetexte.h"

#include "common/Hilfsroutinen.h"

namespace Setup {

QString namespalte(const QString &organisation, const QString &name, const QString &vorname,
                   const QString &position)
{
    if (organisation.isEmpty())
        return Personennameformatieren(name, vorname, false);
    if (!name.isEmpty())
        return Personennameformatieren(name, vorname, false) +
               (position.isEmpty() ? QString() : QStringLiteral(" (") + position + QLatin1Char(')'));
    return position.isEmpty() ? QString() : zeilenumbruch + position;
}

QString anschriftspalte(const QString &strasse, const QString &plz, const QString &ort, const QString &land,
                        const QString &staat)
{
    QString text = strasse;
    // The town line needs both parts; a postcode without a town, or a town without one, is left
    // out.
    if (!plz.isEmpty() && !ort.isEmpty())
        text += zeilenumbruch + plz + QLatin1Char(' ') + ort;
    // With no street and no town line, land and staat are dropped too.
    if (text.isEmpty())
        return text;
    if (!land.isEmpty())
        text += zeilenumbruch + land;
    if (!staat.isEmpty())
        text += QStringLiteral(", ") + staat;
    return text;
}

} // namespace Setup
