/*
 * Wraps an SQL expression in what each engine offers for exact text comparison and for the parts
 * of a date-time, so that both answer the same numbers.
 */
#include "data/Gruppierausdruecke.h"

#include "data/Dialekt.h"

namespace {
// SQLite reads the ISO text the dates are kept in ("2026-12-17T10:00:00.000").
QString Sqliteteil(const QString &format, const QString &ausdruck)
{
    // strftime answers text with leading zeros; the cast turns "07" into 7, as month() gives it.
    return QStringLiteral("cast(strftime('%1', %2) as integer)").arg(format, ausdruck);
}
} // namespace

QString Exaktertext(const Dialekt &d, const QString &ausdruck)
{
    return d.istMySQL() ? QStringLiteral("cast(%1 as binary)").arg(ausdruck)
                        : QStringLiteral("(%1) collate binary").arg(ausdruck);
}

QString Jahrausdruck(const Dialekt &d, const QString &ausdruck)
{
    return d.istMySQL() ? QStringLiteral("year(%1)").arg(ausdruck) : Sqliteteil(QStringLiteral("%Y"), ausdruck);
}

QString Monatausdruck(const Dialekt &d, const QString &ausdruck)
{
    return d.istMySQL() ? QStringLiteral("month(%1)").arg(ausdruck) : Sqliteteil(QStringLiteral("%m"), ausdruck);
}

QString Wochentagausdruck(const Dialekt &d, const QString &ausdruck)
{
    // SQLite's %w counts from 0 for Sunday, dayofweek() from 1, hence the + 1: a Saturday is 6 + 1
    // = 7.
    return d.istMySQL() ? QStringLiteral("dayofweek(%1)").arg(ausdruck)
                        : QStringLiteral("(%1 + 1)").arg(Sqliteteil(QStringLiteral("%w"), ausdruck));
}

QString Stundenausdruck(const Dialekt &d, const QString &ausdruck)
{
    return d.istMySQL() ? QStringLiteral("hour(%1)").arg(ausdruck) : Sqliteteil(QStringLiteral("%H"), ausdruck);
}
