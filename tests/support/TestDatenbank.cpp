/*
 * Sets up a database for a test program on SQLite or MariaDB and connects to it with the same
 * settings the program uses. The constructor runs erstellen(), which fills m_daten, creates the
 * database, adds the schema if wanted and opens m_verbindung; when a step fails, m_grund holds the
 * reason and bereit() stays false. The other methods hand m_daten on to the global settings
 * record, to "config.ini" or to a relay. The destructor closes the test's connection before it
 * drops the server database.
 */
#include "TestDatenbank.h"

#include "Relais.h"
#include "common/Sitzung.h"
#include "common/Umgebung.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Schemaversion.h"
#include "data/Tools.h"
#include "data/Verschluesselung.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

Engine TestDatenbank::gewaehlteEngine()
{
    // Without the variable, or with a value other than "mysql" in upper or lower case, the tests
    // run on SQLite.
    return qEnvironmentVariable("VELMOR_TEST_ENGINE").toLower() == u"mysql" ? Engine::MySQL : Engine::SQLite;
}

TestDatenbank::TestDatenbank(Inhalt inhalt) : m_engine(gewaehlteEngine())
{
    m_bereit = erstellen(inhalt);
    if (m_bereit)
        setzeProgrammpfad(m_ordner.path());
}

TestDatenbank::~TestDatenbank()
{
    // The test's own connection goes first, before the database is dropped; m_ordner deletes its
    // folder after this body has run.
    m_verbindung.reset();
    if (!m_serverVerbindung.isEmpty()) {
        {
            // The block ends the life of `server` and `q` before removeDatabase(), because Qt
            // wants no copy or query of a connection left when it is removed.
            QSqlDatabase server = QSqlDatabase::database(m_serverVerbindung);
            QSqlQuery q(server);
            q.exec(QStringLiteral("drop database if exists `%1`").arg(m_daten.datenbank));
            server.close();
        }
        QSqlDatabase::removeDatabase(m_serverVerbindung);
    }
    setzeProgrammpfad({});
}

bool TestDatenbank::erstellen(Inhalt inhalt)
{
    QString fehler;
    if (m_engine == Engine::SQLite) {
        // The database is named without its folder here; the full path is built for the schema
        // connection below.
        m_daten = {QStringLiteral("SQLite"), QStringLiteral("lokal"), {}, {}, QStringLiteral("test.sqlite")};
        const QString datei = m_ordner.filePath(m_daten.datenbank);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("testschema"));
            db.setDatabaseName(datei);
            if (!db.open()) {
                m_grund = db.lastError().text();
                return false;
            }
            bool ok = true;
            if (inhalt == Inhalt::Schema) {
                ok = Schemaanlegen(db, &fehler);
            }
            db.close();
            if (!ok) {
                m_grund = fehler;
                QSqlDatabase::removeDatabase(QStringLiteral("testschema"));
                return false;
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("testschema"));
    } else {
        const QString host = qEnvironmentVariable("VELMOR_TEST_MYSQL_HOST");
        // Set before the first return, so that a missing or unreachable server leads to a skip
        // unless the variable is exactly "1".
        m_ueberspringen = qEnvironmentVariable("VELMOR_TEST_MYSQL_REQUIRED") != u"1";
        if (host.isEmpty()) {
            m_grund = QStringLiteral("Kein MariaDB-Testserver angegeben (VELMOR_TEST_MYSQL_HOST).");
            return false;
        }
        const QString port = qEnvironmentVariable("VELMOR_TEST_MYSQL_PORT", QStringLiteral("3306"));
        // Process id and random number keep test programs on one server apart: process 4321
        // drawing 77 gets "velmor_t_4321_77".
        const QString name = QStringLiteral("velmor_t_%1_%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QRandomGenerator::global()->bounded(1000000));
        m_daten = {QStringLiteral("MySQL"), host + QLatin1Char(':') + port,
                   qEnvironmentVariable("VELMOR_TEST_MYSQL_USER"),
                   qEnvironmentVariable("VELMOR_TEST_MYSQL_PASSWORD"), name};
        // Kept in a member because a non-empty name tells the destructor that there is a server
        // connection to use for dropping and then to remove.
        m_serverVerbindung = QStringLiteral("testserver-") + name;
        QSqlDatabase server = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_serverVerbindung);
        server.setHostName(host);
        server.setPort(port.toInt());
        server.setUserName(m_daten.benutzer);
        server.setPassword(m_daten.kennwort);
        if (!server.open()) {
            m_grund = QStringLiteral("MariaDB-Testserver nicht erreichbar: ") + server.lastError().text();
            return false;
        }
        // This connection selects no database, as the new one does not exist yet.
        QSqlQuery q(server);
        if (!q.exec(QStringLiteral("create database `%1` character set utf8mb4 collate utf8mb4_general_ci").arg(name))) {
            m_grund = q.lastError().text();
            return false;
        }
        if (inhalt == Inhalt::Schema) {
            // A second connection with the new database selected, so that the tables of the schema
            // land there.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_serverVerbindung + QStringLiteral("-s"));
            db.setHostName(host);
            db.setPort(port.toInt());
            db.setUserName(m_daten.benutzer);
            db.setPassword(m_daten.kennwort);
            db.setDatabaseName(name);
            const bool ok = db.open() && Schemaanlegen(db, &fehler);
            db.close();
            // Assigning an empty object lets go of the connection before removeDatabase(), as the
            // block does in the SQLite branch.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_serverVerbindung + QStringLiteral("-s"));
            if (!ok) {
                m_grund = fehler;
                return false;
            }
        }
    }
    // Must come before verbinden(), since m_daten gives the SQLite file by its bare name.
    setzeProgrammpfad(m_ordner.path());
    m_verbindung = std::make_unique<Verbindung>();
    if (!m_verbindung->verbinden(m_daten, &fehler)) {
        m_grund = fehler;
        return false;
    }
    return true;
}

void TestDatenbank::verbindungEinstellen() const
{
    Globalkonfig.SQLProvider = m_daten.provider;
    Globalkonfig.SQLServer = m_daten.server;
    Globalkonfig.SQLUser = m_daten.benutzer;
    Globalkonfig.SQLKennwort = m_daten.kennwort;
    Globalkonfig.SQLDatabase = m_daten.datenbank;
}

std::unique_ptr<Relais> TestDatenbank::relais() const
{
    if (m_engine != Engine::MySQL)
        return nullptr;
    // "localhost:3307" splits into the host "localhost" and the port 3307.
    const QStringList teile = m_daten.server.split(QLatin1Char(':'));
    return std::make_unique<Relais>(teile.value(0), quint16(teile.value(1).toUInt()));
}

std::unique_ptr<TDatenbank> TestDatenbank::anmelden(const QString &server) const
{
    // The reset has to come before verbindungEinstellen(), or it would wipe the connection fields
    // again; `server` then replaces the address alone.
    Globalkonfig = TKonfig();
    verbindungEinstellen();
    if (!server.isEmpty())
        Globalkonfig.SQLServer = server;
    Benutzerangemeldet = true;
    return std::make_unique<TDatenbank>();
}

void TestDatenbank::konfigurationsdateiSchreiben() const
{
    IniDatei datei(m_ordner.filePath(QStringLiteral("config.ini")));
    datei.writeString(QStringLiteral("SQL"), QStringLiteral("Server"), m_daten.server);
    datei.writeString(QStringLiteral("SQL"), QStringLiteral("User"), m_daten.benutzer);
    datei.writeString(QStringLiteral("SQL"), QStringLiteral("Kennwort"),
                      EncryptText(m_daten.kennwort, Installationsschluesselanlegen()));
    datei.writeString(QStringLiteral("SQL"), QStringLiteral("Provider"), m_daten.provider);
    datei.writeString(QStringLiteral("SQL"), QStringLiteral("Datenbankname"), m_daten.datenbank);
}

void TestDatenbank::sql(const QString &anweisung, const QVariantList &werte)
{
    try {
        m_verbindung->ausfuehren(anweisung, werte);
    } catch (const Datenbankfehler &f) {
        // QFAIL marks the test as failed but returns from this method, not from its caller: the
        // calling test function goes on after a failed statement.
        QFAIL(qPrintable(f.text() + QStringLiteral("\n") + anweisung));
    }
}

void TestDatenbank::leeren(const QStringList &tabellen)
{
    // The tables are emptied in the order given, so where foreign keys are enforced a referring
    // table must stand before the one it refers to.
    for (const QString &t : tabellen)
        sql(QStringLiteral("delete from ") + m_verbindung->dialekt().bezeichner(t));
}
