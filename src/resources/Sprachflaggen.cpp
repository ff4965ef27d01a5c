#include "resources/Sprachflaggen.h"

#include <QHash>

// The flags are compiled into the program's static library, whose resources
// are registered by name (outside any namespace).
static void flaggenladen() { Q_INIT_RESOURCE(flaggen); }

namespace {

// Lower case with the umlauts written out, so that both spellings meet.
QString gefaltet(const QString &text)
{
    QString t = text.trimmed().toLower();
    t.replace(QStringLiteral("ä"), QStringLiteral("ae"));
    t.replace(QStringLiteral("ö"), QStringLiteral("oe"));
    t.replace(QStringLiteral("ü"), QStringLiteral("ue"));
    t.replace(QStringLiteral("ß"), QStringLiteral("ss"));
    return t;
}

} // namespace

QPixmap Sprachflagge(const QString &sprache)
{
    static const QHash<QString, QString> laender = [] {
        const std::pair<const char *, const char *> paare[] = {
            {"chinesisch", "cn"}, {"dänisch", "dk"},        {"finnisch", "fi"},   {"französisch", "fr"},
            {"deutsch", "de"},    {"hebräisch", "il"},      {"italienisch", "it"}, {"japanisch", "jp"},
            {"koreanisch", "kr"}, {"niederländisch", "nl"}, {"holländisch", "nl"}, {"polnisch", "pl"},
            {"russisch", "ru"},   {"spanisch", "es"},       {"schwedisch", "se"}, {"türkisch", "tr"},
            {"englisch", "gb"}};
        QHash<QString, QString> h;
        for (const auto &[name, land] : paare)
            h.insert(gefaltet(QString::fromUtf8(name)), QString::fromLatin1(land));
        return h;
    }();
    static const bool geladen = (flaggenladen(), true);
    Q_UNUSED(geladen);
    const QString land = laender.value(gefaltet(sprache));
    return land.isEmpty() ? QPixmap() : QPixmap(QStringLiteral(":/flaggen/") + land + QStringLiteral(".png"));
}
