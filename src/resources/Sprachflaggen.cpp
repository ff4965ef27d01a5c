#include "resources/Sprachflaggen.h"

#include <QHash>

QPixmap Sprachflagge(const QString &sprache)
{
    static const QHash<QString, QString> flaggen{
        {QStringLiteral("chinesisch"), QStringLiteral("cn")},   {QStringLiteral("dänisch"), QStringLiteral("dk")},
        {QStringLiteral("finnisch"), QStringLiteral("fi")},     {QStringLiteral("französisch"), QStringLiteral("fr")},
        {QStringLiteral("deutsch"), QStringLiteral("de")},      {QStringLiteral("hebräisch"), QStringLiteral("il")},
        {QStringLiteral("italienisch"), QStringLiteral("it")},  {QStringLiteral("japanisch"), QStringLiteral("jp")},
        {QStringLiteral("koreanisch"), QStringLiteral("kr")},   {QStringLiteral("niederländisch"), QStringLiteral("nl")},
        {QStringLiteral("holländisch"), QStringLiteral("nl")},  {QStringLiteral("polnisch"), QStringLiteral("pl")},
        {QStringLiteral("russisch"), QStringLiteral("ru")},     {QStringLiteral("spanisch"), QStringLiteral("es")},
        {QStringLiteral("schwedisch"), QStringLiteral("se")},   {QStringLiteral("türkisch"), QStringLiteral("tr")},
        {QStringLiteral("englisch"), QStringLiteral("gb")},
    };
    const QString land = flaggen.value(sprache.trimmed().toLower());
    return land.isEmpty() ? QPixmap() : QPixmap(QStringLiteral(":/flaggen/%1.png").arg(land));
}
