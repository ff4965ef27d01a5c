/*
 * Keeps one replaceable moment in a function-local static; while it is invalid, as at the start,
 * the system time is returned instead.
 */
#include "common/Uhr.h"

namespace {
QDateTime &fest()
{
    static QDateTime zeitpunkt;
    return zeitpunkt;
}
} // namespace

QDateTime Jetzt() { return fest().isValid() ? fest() : QDateTime::currentDateTime(); }
QDate Heute() { return Jetzt().date(); }
void setzeUhr(const QDateTime &zeitpunkt) { fest() = zeitpunkt; }

void Zeitzonevorbereiten()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}
