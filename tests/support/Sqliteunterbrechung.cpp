/*
 * Counts the statements of one SQLite connection through the engine's trace hook and aborts a
 * chosen one through its progress hook. The trace hook sees a statement start and marks it when
 * the count reaches the goal; the progress hook, called while the program steps, finds the mark
 * and stops it. Both hooks hold a bare pointer to the object, so the destructor takes them off
 * again.
 */
#include "Sqliteunterbrechung.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {
sqlite3 *handleVon(const QSqlDatabase &db)
{
    // A closed connection gives an invalid QVariant and another engine a different type name; both
    // end in nullptr, and then nothing is watched.
    const QVariant handle = db.isOpen() ? db.driver()->handle() : QVariant();
    return qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(handle.data()) : nullptr;
}
} // namespace

Sqliteunterbrechung::Sqliteunterbrechung(const QSqlDatabase &db) : m_db(db), m_handle(handleVon(db))
{
    if (!m_handle)
        return;
    sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &Sqliteunterbrechung::verfolgen, this);
    sqlite3_progress_handler(m_handle, 1, &Sqliteunterbrechung::fortschritt, this);
}

Sqliteunterbrechung::~Sqliteunterbrechung()
{
    // A connection opened anew meanwhile is not watched.
    if (!m_handle || handleVon(m_db) != m_handle)
        return;
    sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
    sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
}

int Sqliteunterbrechung::verfolgen(unsigned art, void *selbst, void *anweisung, void *text)
{
    auto *u = static_cast<Sqliteunterbrechung *>(selbst);
    if (art != SQLITE_TRACE_STMT)
        return 0;
    // Triggers announce their programs as comments; they belong to their statement.
    const QString sql = QString::fromUtf8(static_cast<const char *>(text)).trimmed();
    static const QRegularExpression steuerung(QStringLiteral("^(begin|commit|end|rollback|savepoint|release)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (sql.startsWith(QStringLiteral("--")) || steuerung.match(sql).hasMatch())
        return 0;
    // After 3 counted statements unterbrechen(2) sets the goal to 5, so the second one from there
    // is marked.
    if (++u->m_anweisungen == u->m_ziel)
        u->m_laufend = anweisung;
    return 0;
}

int Sqliteunterbrechung::fortschritt(void *selbst)
{
    auto *u = static_cast<Sqliteunterbrechung *>(selbst);
    if (!u->m_laufend || !sqlite3_stmt_busy(static_cast<sqlite3_stmt *>(u->m_laufend)))
        return 0;
    // Clearing the mark lets later statements run on; the nonzero result makes SQLite abort this
    // one.
    u->m_laufend = nullptr;
    u->m_unterbrochen = true;
    return 1;
}
