#pragma once
// Writing rows with bound values: one row returning its new key, or many rows
// at once through a prepared multi-row INSERT (for bulk data).

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>

using Spaltenwerte = QList<std::pair<QString, QVariant>>;

// INSERT INTO tabelle (columns) VALUES (?, ...) with the values bound.
// Returns the new zaehler, or -1 with *fehler set.
qint64 Zeileeinfuegen(QSqlDatabase &db, const QString &tabelle, const Spaltenwerte &werte, QString *fehler);

// Collects rows for one table and writes them in multi-row INSERTs of up to
// zeilenProAnweisung rows (fewer where the engine is faster with fewer bound
// values per statement). The full-size statement is prepared once and reused.
class Stapeleinfueger
{
public:
    Stapeleinfueger(QSqlDatabase &db, const QString &tabelle, const QStringList &spalten,
                    int zeilenProAnweisung = 500);

    // Adds one row (values in column order); writes a batch when it is full.
    bool anfuegen(QVariantList werte);
    // Writes the rows still waiting.
    bool schreiben();
    const QString &fehler() const { return m_fehler; }
    qint64 geschrieben() const { return m_geschrieben; }

private:
    QString anweisung(int zeilen) const;
    bool ausfuehren(QSqlQuery &abfrage, int zeilen);

    QSqlDatabase m_db;
    QString m_tabelle;
    QStringList m_spalten;
    QString m_zeilenmuster;
    int m_zeilenProAnweisung;
    QVariantList m_wartend;
    std::unique_ptr<QSqlQuery> m_voll;
    QString m_fehler;
    qint64 m_geschrieben = 0;
};
