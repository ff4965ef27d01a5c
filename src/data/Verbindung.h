#pragma once
// One database connection: driver choice by provider name, statements with
// bound values, reconnect-and-repeat when the server connection is lost, and
// the column catalogue that the datasets read their field kinds from.

#include "data/Dialekt.h"
#include "data/Schema.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>

#include <stdexcept>

class QSqlError;

// A failed statement. what() carries the German text for the error box.
class Datenbankfehler : public std::runtime_error
{
public:
    Datenbankfehler(const QString &text, const QString &sql = {}, bool ausgangOffen = false);
    QString text() const { return m_text; }
    QString sql() const { return m_sql; }
    // The connection broke after the server may have written the change (a
    // lost reply to a change or to the commit): it may stand or not, and the
    // text says so. Messages around it claim neither.
    bool ausgangOffen() const { return m_ausgangOffen; }

private:
    QString m_text;
    QString m_sql;
    bool m_ausgangOffen = false;
};

// Whether the error is a Datenbankfehler whose change may stand all the same.
bool Ausgangoffen(const std::exception &fehler);

struct Verbindungsdaten
{
    QString provider;   // "MySQL", "SQLite", "SQL Server", "PostgreSQL", "Oracle"
    QString server;     // host or host:port; not used by SQLite
    QString benutzer;
    QString kennwort;
    QString datenbank;  // schema name, or the SQLite file (relative to the program folder)
};

// The text of a driver error as the user reads it: a German sentence for the
// common causes (read-only file, lost connection, value too long, duplicate
// key, damaged file, missing table), then the driver's own text.
QString Datenbankfehlertext(const QSqlError &fehler);

// The Qt driver for a provider name (compared without regard to case), or
// empty with a German message when the name is unknown or no driver is installed.
QString Qttreiber(const QString &provider, QString *fehler = nullptr);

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

// A statement kept prepared between runs of the same text (Verbindung::
// wiederholen). It belongs to the opening of the connection it was prepared
// on; once the connection was opened again, the next run prepares it anew.
struct Vorbereiteteanweisung
{
    QSqlQuery abfrage;
    int oeffnung = -1;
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
    // A closed or lost connection is opened again, once per statement. The
    // statement is repeated on the new connection only when that is safe: a
    // read, or a statement that never reached the server. A write whose
    // outcome is unknown, and any statement inside a transaction, throws
    // instead. Throws Datenbankfehler when the statement fails; after
    // trennen() every statement throws until the next verbinden().
    QSqlQuery ausfuehren(const QString &sql, const QVariantList &werte = {});
    QSqlQuery ausfuehren(const QString &sql, const QVariantMap &benannt);
    // The same statement again and again (a write per row of a long change):
    // `anweisung` keeps it prepared between the calls, so that a further run
    // only binds and runs it; otherwise as ausfuehren.
    QSqlQuery wiederholen(Vorbereiteteanweisung &anweisung, const QString &sql, const QVariantList &werte);
    // First column of the first row, or an invalid QVariant without rows.
    QVariant einzelwert(const QString &sql, const QVariantList &werte = {});

    // The columns of a table as the database has them; nullptr for an unknown table.
    const Tabellenschema *tabellenschema(const QString &tabelle);
    bool hatSpalte(const QString &tabelle, const QString &spalte);

    // A value written as an SQL literal for the ready-made condition texts,
    // quoted by the driver.
    QString literal(const QVariant &wert) const;

    // A transaction that a lost connection ends counts as rolled back: the
    // statement that finds the connection gone throws, and so does the commit.
    // Once a statement of a transaction has failed, every further statement
    // and the commit throw as well (nothing of the user action is written on
    // its own, even when a caller caught the first error), until the
    // transaction is rolled back. A refused commit rolls back, or renews the
    // connection, so that the next statement runs on a clean connection.
    void transaktionBeginnen();
    void transaktionAbschliessen();
    void transaktionVerwerfen();
    bool inTransaktion() const { return m_inTransaktion; }

    // How often a lost connection was re-established.
    int wiederverbindungen() const { return m_wiederverbindungen; }
    // How many statements were run so far (for tests and measurements).
    qint64 anweisungen() const { return m_anweisungen; }

private:
    bool oeffnen(QString *fehler);
    void verbindungSichern(const QString &sql);
    void wiederverbinden(const QString &sql, const QString &folge, bool ausgangOffen = false);
    QSqlQuery versuchen(const QString &sql, const QVariantList &werte, const QVariantMap &benannt,
                        QSqlError *fehler, bool *gesendet, Vorbereiteteanweisung *vorbereitet = nullptr);
    QSqlQuery ausfuehrenMitWiederholung(const QString &sql, const QVariantList &werte,
                                        const QVariantMap &benannt, Vorbereiteteanweisung *vorbereitet = nullptr);
    void katalogLaden();

    QString m_name;
    Verbindungsdaten m_daten;
    Dialekt m_dialekt;
    QHash<QString, Tabellenschema> m_katalog;   // lower-case table name -> columns
    bool m_katalogGeladen = false;
    int m_wiederverbindungen = 0;
    int m_oeffnungen = 0;   // how often the connection was opened: a prepared statement belongs to one opening
    qint64 m_anweisungen = 0;
    bool m_getrennt = true;        // no verbinden() yet, or trennen() since
    bool m_inTransaktion = false;
    QString m_abbruch;             // why the open transaction can only be rolled back
};
