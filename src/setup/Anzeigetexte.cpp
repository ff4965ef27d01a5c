#include "setup/Anzeigetexte.h"

namespace Setup {

QString personenname(const QString &name, const QString &vorname)
{
    if (name.isEmpty())
        return vorname;
    if (vorname.isEmpty())
        return name;
    return name + QStringLiteral(", ") + vorname;
}

QString personenkurzname(const QString &name, const QString &vorname)
{
    if (vorname.isEmpty())
        return name;
    return name + QStringLiteral(", ") + vorname.left(1) + QLatin1Char('.');
}

QString namespalte(const QString &organisation, const QString &name, const QString &vorname,
                   const QString &position)
{
    if (organisation.isEmpty())
        return personenname(name, vorname);
    if (!name.isEmpty())
        return personenname(name, vorname) +
               (position.isEmpty() ? QString() : QStringLiteral(" (") + position + QLatin1Char(')'));
    return position.isEmpty() ? QString() : zeilenumbruch + position;
}

QString anschriftspalte(const QString &strasse, const QString &plz, const QString &ort, const QString &land,
                        const QString &staat)
{
    QString text = strasse;
    if (!plz.isEmpty() && !ort.isEmpty())
        text += zeilenumbruch + plz + QLatin1Char(' ') + ort;
    if (text.isEmpty())
        return text;
    if (!land.isEmpty())
        text += zeilenumbruch + land;
    if (!staat.isEmpty())
        text += QStringLiteral(", ") + staat;
    return text;
}

} // namespace Setup
