#pragma once
// A fresh database for one test program, on the engine ctest chose
// (VELMOR_TEST_ENGINE=sqlite|mysql). SQLite lives in a temporary file; on
// MariaDB a database of its own is created on the server that scripts/test.sh
// started (VELMOR_TEST_MYSQL_*) and dropped afterwards.

#include "data/Verbindung.h"

#include <QTemporaryDir>
#include <memory>

class Relais;
class TDatenbank;

class TestDatenbank
{
public:
    enum class Inhalt { Schema, Leer };
    explicit TestDatenbank(Inhalt inhalt = Inhalt::Schema);
    ~TestDatenbank();

    // False when the engine is not available here; `grund` says why and
    // `ueberspringen` whether the test may be skipped instead of failing.
    bool bereit() const { return m_bereit; }
    QString grund() const { return m_grund; }
    bool ueberspringen() const { return m_ueberspringen; }

    Engine engine() const { return m_engine; }
    // The settings with which the program reaches this database.
    Verbindungsdaten daten() const { return m_daten; }
    // An open connection of the test's own.
    Verbindung &verbindung() { return *m_verbindung; }
    // Points the settings record's connection fields at this database.
    void verbindungEinstellen() const;
    // Logs in to this database as the program does: the settings back to
    // their defaults and pointed here (through `server`, a relay, when one is
    // given), the user logged in; returns the data module it opened.
    std::unique_ptr<TDatenbank> anmelden(const QString &server = {}) const;
    // Writes section SQL of "config.ini" in the program folder, so that the
    // main window reaches this database at its start (other sections stay).
    void konfigurationsdateiSchreiben() const;
    // On MariaDB a relay to the server, for connections whose statements a
    // test disturbs (see Relais); nullptr on SQLite.
    std::unique_ptr<Relais> relais() const;
    // Runs statements (one per call) directly; fails the test on error.
    void sql(const QString &anweisung, const QVariantList &werte = {});
    // Deletes all rows of the tables.
    void leeren(const QStringList &tabellen);
    // The folder where the program's files (config.ini, the database file) lie.
    QString programmordner() const { return m_ordner.path(); }

    static Engine gewaehlteEngine();

private:
    bool erstellen(Inhalt inhalt);
    Engine m_engine;
    QTemporaryDir m_ordner;
    Verbindungsdaten m_daten;
    std::unique_ptr<Verbindung> m_verbindung;
    QString m_serverVerbindung;   // MariaDB: connection name used to create and drop
    bool m_bereit = false;
    bool m_ueberspringen = false;
    QString m_grund;
};

// In initTestCase: skips (or fails when the engine is required) without a database.
#define TESTDATENBANK_BEREIT(db)                                                                   \
    do {                                                                                           \
        if (!(db).bereit()) {                                                                      \
            if ((db).ueberspringen())                                                              \
                QSKIP(qPrintable((db).grund()));                                                   \
            QFAIL(qPrintable((db).grund()));                                                       \
        }                                                                                          \
    } while (false)
