/*
 * Builds INSERT statements with quoted identifiers and binds the values by position. A single row
 * goes out at once; bulk rows gather in one flat list that is sent when a full batch is reached.
 * Whoever fills the batch writer must call schreiben() after the last row, since nothing flushes
 * the remainder on destruction. The first error is kept and blocks further writes. No transaction
 * is opened here, so that is up to the caller.
 */
#include "setup/Zeileneinfuegen.h"

#include <QSqlDriver>
#include <QSqlError>

#include <algorithm>

namespace {
// Bound values per statement. MariaDB takes up to 65535. Qt hands SQLite the
// positional placeholders as named ones, which SQLite looks up one by one, so
// there preparing and binding grow with the square of the values: small
// batches are as fast for big tables and much faster for small ones.
int hoechstensWerteProAnweisung(const QSqlDatabase &db)
{
    return db.driverName() == u"QSQLITE" ? 500 : 30000;
}

// Quoting in the driver's own style lets reserved words serve as table or column names.
QString name(const QSqlDatabase &db, const QString &bezeichner, QSqlDriver::IdentifierType art)
{
    return db.driver()->escapeIdentifier(bezeichner, art);
}
} // namespace

qint64 Zeileeinfuegen(QSqlDatabase &db, const QString &tabelle, const Spaltenwerte &werte, QString *fehler)
{
    QStringList spalten;
    QStringList platzhalter;
    for (const auto &[spalte, wert] : werte) {
        spalten << name(db, spalte, QSqlDriver::FieldName);
        platzhalter << QStringLiteral("?");
    }
    QSqlQuery abfrage(db);
    const QString text = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(name(db, tabelle, QSqlDriver::TableName), spalten.join(QLatin1Char(',')),
                                  platzhalter.join(QLatin1Char(',')));
    bool ok = abfrage.prepare(text);
    if (ok) {
        for (int i = 0; i < werte.size(); ++i)
            abfrage.bindValue(i, werte.at(i).second);
        ok = abfrage.exec();
    }
    if (!ok) {
        if (fehler)
            *fehler = QStringLiteral("Schreiben in Tabelle %1 fehlgeschlagen: %2")
                          .arg(tabelle, abfrage.lastError().text());
        return -1;
    }
    // A driver that reports no key gives an invalid QVariant, which turns into 0, not into the
    // error value -1.
    return abfrage.lastInsertId().toLongLong();
}

// The batch size is the value limit divided by the column count, kept between 1 and
// zeilenProAnweisung. With 8 columns and the default 500, SQLite gets 500 / 8 = 62 rows, other
// engines 30000 / 8 = 3750, cut to 500. An empty column list counts as one column, which avoids
// dividing by zero.
Stapeleinfueger::Stapeleinfueger(QSqlDatabase &db, const QString &tabelle, const QStringList &spalten,
                                 int zeilenProAnweisung)
    : m_db(db)
    , m_tabelle(tabelle)
    , m_spalten(spalten)
    , m_zeilenProAnweisung(std::clamp(hoechstensWerteProAnweisung(db) / int(std::max<qsizetype>(spalten.size(), 1)),
                                      1, std::max(zeilenProAnweisung, 1)))
{
    QStringList platzhalter(spalten.size(), QStringLiteral("?"));
    m_zeilenmuster = QLatin1Char('(') + platzhalter.join(QLatin1Char(',')) + QLatin1Char(')');
    m_wartend.reserve(m_zeilenProAnweisung * spalten.size());
}

QString Stapeleinfueger::anweisung(int zeilen) const
{
    QStringList spalten;
    for (const QString &spalte : m_spalten)
        spalten << name(m_db, spalte, QSqlDriver::FieldName);
    QString text = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                       .arg(name(m_db, m_tabelle, QSqlDriver::TableName), spalten.join(QLatin1Char(',')));
    text.reserve(text.size() + zeilen * (m_zeilenmuster.size() + 1));
    for (int i = 0; i < zeilen; ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += m_zeilenmuster;
    }
    return text;
}

// Expects a query prepared for exactly this many rows and as many waiting in m_wartend. The list
// is emptied only after success.
bool Stapeleinfueger::ausfuehren(QSqlQuery &abfrage, int zeilen)
{
    const int anzahl = zeilen * int(m_spalten.size());
    for (int i = 0; i < anzahl; ++i)
        abfrage.bindValue(i, m_wartend.at(i));
    if (!abfrage.exec()) {
        m_fehler = QStringLiteral("Schreiben in Tabelle %1 fehlgeschlagen: %2")
                       .arg(m_tabelle, abfrage.lastError().text());
        return false;
    }
    m_geschrieben += zeilen;
    m_wartend.clear();
    return true;
}

bool Stapeleinfueger::anfuegen(QVariantList werte)
{
    if (!m_fehler.isEmpty())
        return false;
    if (werte.size() != m_spalten.size()) {
        m_fehler = QStringLiteral("Tabelle %1: %2 Werte für %3 Spalten.")
                       .arg(m_tabelle).arg(werte.size()).arg(m_spalten.size());
        return false;
    }
    // Appends the values themselves, not a nested list: with 3 columns, the third row starts at
    // index 6.
    m_wartend.append(std::move(werte));
    if (m_wartend.size() < m_zeilenProAnweisung * m_spalten.size())
        return true;
    // Prepared on the first full batch, so small tables never need it.
    if (!m_voll) {
        m_voll = std::make_unique<QSqlQuery>(m_db);
        if (!m_voll->prepare(anweisung(m_zeilenProAnweisung))) {
            m_fehler = QStringLiteral("Anweisung für Tabelle %1 lässt sich nicht vorbereiten: %2")
                           .arg(m_tabelle, m_voll->lastError().text());
            return false;
        }
    }
    return ausfuehren(*m_voll, m_zeilenProAnweisung);
}

bool Stapeleinfueger::schreiben()
{
    if (!m_fehler.isEmpty())
        return false;
    const int zeilen = int(m_wartend.size() / std::max<qsizetype>(m_spalten.size(), 1));
    if (zeilen == 0)
        return true;
    // The placeholder count must match the rows left, so the remainder needs its own statement.
    QSqlQuery rest(m_db);
    if (!rest.prepare(anweisung(zeilen))) {
        m_fehler = QStringLiteral("Anweisung für Tabelle %1 lässt sich nicht vorbereiten: %2")
                       .arg(m_tabelle, rest.lastError().text());
        return false;
    }
    return ausfuehren(rest, zeilen);
}
