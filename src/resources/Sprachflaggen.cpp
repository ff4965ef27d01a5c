#include "resources/Sprachflaggen.h"

#include <QHash>

// The flags are compiled into the program's static library, whose resources
// are registered by name (outside any namespace).
static void flaggenladen() { Q_INIT_RESOURCE(flaggen); }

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
    static const bool geladen = (flaggenladen(), true);
    Q_UNUSED(geladen);
    const QString land = flaggen.value(sprache.trimmed().toLower());
    return land.isEmpty() ? QPixmap() : QPixmap(QStringLiteral(":/flaggen/%1.png").arg(land));
}
