/*
 * Counts the nesting of recursive readers and throws once the limit is reached.
 */
#include "common/Lesegrenzen.h"

namespace {
QString meldung(const QString &was)
{
    return QStringLiteral("%1 ist zu tief verschachtelt (mehr als %2 Ebenen) und wird nicht gelesen.")
        .arg(was)
        .arg(kLesetiefe);
}
} // namespace

Zutiefverschachtelt::Zutiefverschachtelt(const QString &was)
    : std::runtime_error(meldung(was).toStdString()), m_text(meldung(was))
{
}

Leseebene::Leseebene(int &tiefe, const QString &was) : m_tiefe(tiefe)
{
    if (m_tiefe >= kLesetiefe)
        throw Zutiefverschachtelt(was);
    // Counted only after the check: a constructor that throws gets no destructor call to undo it.
    ++m_tiefe;
}
