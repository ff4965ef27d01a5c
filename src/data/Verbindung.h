#pragma once
// One database connection: driver choice by provider name, statements with
// bound values, reconnect-and-repeat when the server connection is lost, and
// the column catalogue that the datasets read their field kinds from.

#include "data/Dialekt.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>

#include <stdexcept>

// A failed statement. what() carries the German text for the error box.
class Datenbankfehler : public std::runtime_error
{
public:
    Datenbankfehler(const QString &text, const QString &sql = {});
    QString text() const { return m_text; }
    QString sql() const { return m_sql; }

private:
    QString m_text;
    QString m_sql;
};

struct Verbindungsdaten
{
    QString provider;   // "MySQL", "SQLite", "SQL Server", "PostgreSQL", "Oracle"
    QString server;     // host or host:port; not used by SQLite
    QString benutzer;
    QString kennwort;
    QString datenbank;  // schema name, or the SQLite file (relative to the program folder)
};

// The Qt driver for a provider name (compared without regard to case), or
// empty with a German message when the name is unknown or no driver is installed.
QString Qttreiber(const QString &provider, QString *fehler = nullptr);

enum class Feldart { Ganzzahl, Gleitkomma, Logisch, Text, Memo, Datum, DatumZeit, Zeit, Unbekannt };

struct Spalte
{
    QString name;
    Feldart art = Feldart::Unbekannt;
    int laenge = 0;   // width of text columns
};

struct Tabellenschema
{
    QString name;
    QVector<Spalte> spalten;
    int index(const QString &spaltenname) const;   // -1 when missing; case-insensitive
    bool hat(const QString &spaltenname) const { return index(spaltenname) >= 0; }
    QHash<QString, int> nachName;                   // lower-case name -> position
};

class Verbindung
{
public:
    Verbindung();
    ~Verbindung();
    Verbindung(const Verbindung &) = delete;
    Verbindung &operator=(const Verbindung &) = delete;

    bool verbinden(const Verbindungsdaten &daten, QString *fehler = nullptr);
    void trennen();
    bool verbunden() const;

    const Verbindungsdaten &daten() const { return m_daten; }
    const Dialekt &dialekt() const { return m_dialekt; }
    QSqlDatabase datenbank() const;

    // Runs one statement with positional (?) or named (:name) bound values.
    // A lost connection is re-established and the statement repeated once.
    // Throws Datenbankfehler when the statement fails.
    QSqlQuery ausfuehren(const QString &sql, const QVariantList &werte = {});
    QSqlQuery ausfuehren(const QString &sql, const QVariantMap &benannt);
    // First column of the first row, or an invalid QVariant without rows.
    QVariant einzelwert(const QString &sql, const QVariantList &werte = {});

    // The columns of a table as the database has them; nullptr for an unknown table.
    const Tabellenschema *tabellenschema(const QString &tabelle);
    bool hatSpalte(const QString &tabelle, const QString &spalte);

    // A value written as an SQL literal for the ready-made condition texts,
    // quoted by the driver.
    QString literal(const QVariant &wert) const;

    void transaktionBeginnen();
    void transaktionAbschliessen();
    void transaktionVerwerfen();

    // How often a lost connection was re-established.
    int wiederverbindungen() const { return m_wiederverbindungen; }
    // How many statements were run so far (for tests and measurements).
    qint64 anweisungen() const { return m_anweisungen; }

private:
    bool oeffnen(QString *fehler);
    QSqlQuery versuchen(const QString &sql, const QVariantList &werte, const QVariantMap &benannt,
                        QSqlError *fehler);
    QSqlQuery ausfuehrenMitWiederholung(const QString &sql, const QVariantList &werte,
                                        const QVariantMap &benannt);
    void katalogLaden();

    QString m_name;
    Verbindungsdaten m_daten;
    Dialekt m_dialekt;
    QHash<QString, Tabellenschema> m_katalog;   // lower-case table name -> columns
    bool m_katalogGeladen = false;
    int m_wiederverbindungen = 0;
    qint64 m_anweisungen = 0;
};
