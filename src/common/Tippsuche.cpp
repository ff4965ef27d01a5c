/*
 * Lets typed search text expire after a pause of about 2.6 seconds and derives the search field
 * from a sort order.
 */
#include "common/Tippsuche.h"

#include <QRegularExpression>

namespace {
// 0.00003 days.
constexpr qint64 kPauseMs = qint64(0.00003 * 24 * 60 * 60 * 1000);
} // namespace

bool Tippsuche::ablaufen(const QDateTime &jetzt)
{
    if (s.isEmpty() || !timelastkey.isValid() || timelastkey.msecsTo(jetzt) <= kPauseMs)
        return false;
    s.clear();
    return true;
}

// "Name DESC, Ort" is cut to "Name DESC" and then to "Name".
QString Suchfeldzursortierung(const QString &sortierung)
{
    QString feld = sortierung.section(QRegularExpression(QStringLiteral("[,;]")), 0, 0).trimmed();
    return feld.section(QLatin1Char(' '), 0, 0);
}
