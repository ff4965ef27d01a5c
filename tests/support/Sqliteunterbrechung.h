#pragma once
// Interrupts one statement of an SQLite connection, as the engine does when
// it is told to stop a running statement: the k-th statement from now fails
// with "interrupted" before it has changed anything. Statements that only
// begin or end a transaction (BEGIN, COMMIT, ROLLBACK, SAVEPOINT, RELEASE)
// run too short to be interrupted; they are not counted.

#include <QSqlDatabase>

struct sqlite3;

class Sqliteunterbrechung
{
public:
    // Watches the statements of the open connection.
    explicit Sqliteunterbrechung(const QSqlDatabase &db);
    ~Sqliteunterbrechung();
    Sqliteunterbrechung(const Sqliteunterbrechung &) = delete;
    Sqliteunterbrechung &operator=(const Sqliteunterbrechung &) = delete;

    // The k-th statement (from 1) run from now on is interrupted.
    void unterbrechen(int k) { m_ziel = m_anweisungen + k; }
    // How many statements ran since the connection was watched.
    int anweisungen() const { return m_anweisungen; }
    // Whether the statement chosen was interrupted.
    bool unterbrochen() const { return m_unterbrochen; }

private:
    static int verfolgen(unsigned art, void *selbst, void *anweisung, void *text);
    static int fortschritt(void *selbst);

    QSqlDatabase m_db;
    sqlite3 *m_handle = nullptr;
    int m_anweisungen = 0;
    int m_ziel = 0;
    void *m_laufend = nullptr;   // the statement chosen, while it runs
    bool m_unterbrochen = false;
};
