// velmor-setup: creates the database schema, brings an older database up to
// the current schema, and adds demo data and large benchmark data, on SQLite
// or MariaDB/MySQL.

#include "common/Umgebung.h"
#include "data/Schema.h"
#include "data/Schemaversion.h"
#include "setup/Demodaten.h"
#include "setup/Grossdaten.h"
#include "setup/Kennwortquelle.h"
#include "setup/Administrator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <optional>

namespace {

// Command line options are read into one Auftrag, checked as a whole, and then carried out step by
// step on a single named connection. main does the parsing and refuses contradictory options
// before a database is touched; ausfuehren opens the connection through sqliteOeffnen or
// mysqlOeffnen and runs schema or upgrade, administrator, demo data and large data in that order.
// Failures travel as texts to abbruch, which turns them into exit code 1. The connection name is
// shared because the connection is registered in the open functions but removed in main.
const QString verbindungsname = QStringLiteral("velmor-setup");

QTextStream &ausgabe()
{
    // One stream for the whole run, built on first use, so that buffered output from different
    // places stays in order.
    static QTextStream strom(stdout);
    return strom;
}

int abbruch(const QString &text)
{
    // Errors go to stderr, apart from the results on stdout. The fixed return value lets callers
    // report and leave with a single "return abbruch(...)".
    QTextStream(stderr) << "velmor-setup: " << text << Qt::endl;
    return 1;
}

// The checked wishes of one run. main fills it, and the functions that do the work take it as
// const, so no step can change what a later one sees.
struct Auftrag
{
    QString motor;
    // A file path for SQLite, a database name for MySQL.
    QString datenbank;
    QString server;
    // 0 means that no port was given, and the driver then keeps its own default.
    int port = 0;
    QString benutzer;
    QString passwort;
    // The steps to run; ersetzen is no step of its own but changes how the schema step treats
    // existing data.
    bool schema = false, ersetzen = false, aktualisieren = false, demo = false, gross = false;
    // The login name for the demo data; it is separate from administrator, which is created
    // without any demo data.
    QString anmeldename;
    QString administrator;   // first user of a new database
    // Counts and planning day for the large data; a count not given on the command line keeps the
    // default of this type.
    Grossdatenumfang umfang;
};

// Opens the SQLite file; with the schema step a file that already has
// tables is refused, or removed first with --replace.
std::optional<QString> sqliteOeffnen(const Auftrag &a, QSqlDatabase &db)
{
    // Checked before opening, because SQLite creates a missing file on open: a mistyped path would
    // otherwise yield an empty database instead of this message.
    const bool vorhanden = QFileInfo::exists(a.datenbank);
    if (!a.schema && !vorhanden)
        return QStringLiteral("Die Datenbankdatei \"%1\" gibt es nicht; bitte zuerst mit --schema anlegen.")
            .arg(a.datenbank);
    // The file has to go before the connection is opened. When it doesn't exist, --replace has
    // nothing to do and the run goes on.
    if (a.schema && vorhanden && a.ersetzen && !QFile::remove(a.datenbank))
        return QStringLiteral("Die Datei \"%1\" lässt sich nicht löschen.").arg(a.datenbank);
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbindungsname);
    db.setDatabaseName(a.datenbank);
    if (!db.open())
        return QStringLiteral("Die Datenbankdatei \"%1\" lässt sich nicht öffnen: %2")
            .arg(a.datenbank, db.lastError().text());
    // After a replacement the list is empty, so this stops only a file kept from before. An
    // existing file without tables passes and receives the schema.
    if (a.schema && !db.tables().isEmpty())
        return QStringLiteral("Die Datei \"%1\" enthält schon Tabellen. Mit --replace wird sie ersetzt.")
            .arg(a.datenbank);
    // No text means success: db is now open and belongs to the caller.
    return std::nullopt;
}

// Connects to the server; with the schema step the database is created with
// utf8mb4 when it is missing (or dropped and created again with --replace).
std::optional<QString> mysqlOeffnen(const Auftrag &a, QSqlDatabase &db)
{
    // The name later becomes part of SQL statements, where an identifier can't be bound as a
    // parameter. "velmor_2" passes; "velmor-2" and an empty name don't.
    static const QRegularExpression gueltig(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!gueltig.match(a.datenbank).hasMatch())
        return QStringLiteral("Der Datenbankname \"%1\" ist ungültig (erlaubt: Buchstaben, Ziffern, _).")
            .arg(a.datenbank);
    db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), verbindungsname);
    // addDatabase returns an invalid connection when the driver is missing; asking here gives a
    // clearer message than a failed open.
    if (!db.isValid())
        return QStringLiteral("Der Qt-Treiber QMYSQL ist nicht installiert.");
    db.setHostName(a.server);
    if (a.port > 0)
        db.setPort(a.port);
    db.setUserName(a.benutzer);
    db.setPassword(a.passwort);
    // The first connection names no database, since the one wanted may not exist yet and
    // connecting to it would fail.
    if (a.schema) {
        if (!db.open())
            return QStringLiteral("Verbindung zum Datenbankserver %1 fehlgeschlagen: %2")
                .arg(a.server, db.lastError().text());
        // The quoted form is for DROP and CREATE; the query below compares the name as a plain
        // value and so binds it unquoted.
        const QString name = db.driver()->escapeIdentifier(a.datenbank, QSqlDriver::TableName);
        QSqlQuery abfrage(db);
        abfrage.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = ?"));
        abfrage.addBindValue(a.datenbank);
        if (!abfrage.exec() || !abfrage.next())
            return QStringLiteral("Abfrage der vorhandenen Tabellen fehlgeschlagen: %1").arg(abfrage.lastError().text());
        // The count is 0 for a missing database as well as for an empty one, so both go on without
        // --replace.
        const bool hatTabellen = abfrage.value(0).toInt() > 0;
        if (hatTabellen && !a.ersetzen)
            return QStringLiteral("Die Datenbank \"%1\" enthält schon Tabellen. Mit --replace wird sie ersetzt.")
                .arg(a.datenbank);
        // Runs with --replace even if no tables were found; IF EXISTS covers the database that
        // isn't there.
        if (a.ersetzen && !abfrage.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + name))
            return QStringLiteral("Die Datenbank \"%1\" lässt sich nicht löschen: %2")
                .arg(a.datenbank, abfrage.lastError().text());
        if (!abfrage.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS %1 CHARACTER SET utf8mb4 "
                                         "COLLATE utf8mb4_general_ci")
                              .arg(name)))
            return QStringLiteral("Die Datenbank \"%1\" lässt sich nicht anlegen: %2")
                .arg(a.datenbank, abfrage.lastError().text());
        // A database name takes effect only when a connection is opened, hence close, set the name
        // and open again.
        db.close();
    }
    // Without the schema step this is the first and only open, and a missing database shows up as
    // its error.
    db.setDatabaseName(a.datenbank);
    if (!db.open())
        return QStringLiteral("Verbindung zur Datenbank \"%1\" auf %2 fehlgeschlagen: %3")
            .arg(a.datenbank, a.server, db.lastError().text());
    return std::nullopt;
}

// Returns the exit code: 0 when every requested step succeeded, 1 at the first failure, after
// which no later step runs.
int ausfuehren(const Auftrag &a)
{
    QSqlDatabase db;
    // Whatever isn't "sqlite" is treated as MySQL, which holds because main lets no third value
    // through.
    const std::optional<QString> verbindungsfehler = a.motor == u"sqlite" ? sqliteOeffnen(a, db) : mysqlOeffnen(a, db);
    if (verbindungsfehler)
        return abbruch(*verbindungsfehler);

    QString fehler;
    // Carried from the demo step into the large data step and printed once at the end; 0 means
    // there is nothing to print.
    int platzhalter = 0;
    // Must precede the steps that add rows, which need the tables. main makes sure that this and
    // the upgrade don't both run.
    if (a.schema) {
        if (!Schemaanlegen(db, &fehler))
            return abbruch(fehler);
        ausgabe() << "Schema angelegt: " << Datenbankschema().size() << " Tabellen in " << a.datenbank
                  << ", Schemaversion " << Schemaversion << Qt::endl;
    }
    if (a.aktualisieren) {
        QElapsedTimer uhr;
        uhr.start();
        // The callback prints progress as it comes; Qt::endl flushes, so a long upgrade shows its
        // lines at once.
        if (!Schemaaktualisieren(db, [](const QString &text) { ausgabe() << text << Qt::endl; }, &fehler))
            return abbruch(fehler);
        // The memory figure goes from KiB to decimal megabytes: 51200 KiB are 52428800 bytes,
        // printed as 52.4 MB.
        ausgabe() << "Dauer: " << QString::number(uhr.elapsed() / 1000.0, 'f', 1) << " s, Spitzenspeicher: "
                  << QString::number(SpitzenspeicherKiB() * 1024 / 1e6, 'f', 1) << " MB" << Qt::endl;
    }
    if (!a.schema && !a.aktualisieren) {
        // Rows go only into a database of the schema this program writes.
        const int version = Schemaversionlesen(db, &fehler);
        // A negative version stands for a failed read, with the reason in fehler; it must be
        // caught before the comparison, which would report it as an old version.
        if (version < 0)
            return abbruch(fehler);
        // A difference in either direction stops the run. An older database gets the hint to use
        // --upgrade; for a newer one the message ends after the two numbers.
        if (version != Schemaversion)
            return abbruch(QStringLiteral("Die Datenbank hat die Schemaversion %1, dieses Programm schreibt Version "
                                          "%2.%3")
                               .arg(version)
                               .arg(Schemaversion)
                               .arg(version < Schemaversion ? QStringLiteral(" Bitte zuerst mit --upgrade auf den "
                                                                             "neuen Stand bringen.")
                                                            : QString()));
    }
    if (!a.administrator.isEmpty()) {
        if (!Administratoranlegen(db, a.administrator, &fehler))
            return abbruch(fehler);
        ausgabe() << "Administrator angelegt: " << a.administrator << Qt::endl;
    }
    // Comes after the administrator step, so --admin and --demo can be combined in one run, each
    // with its own name.
    if (a.demo) {
        Demodatenergebnis ergebnis;
        if (!Demodatenanlegen(db, QDate::currentDate(), a.anmeldename, &fehler, &ergebnis))
            return abbruch(fehler);
        if (!Demovorlagenanlegen(QCoreApplication::applicationDirPath(), &fehler))
            return abbruch(fehler);
        platzhalter = ergebnis.platzhalterguide;
        // The values below are printed one to a line as key=value, for example "buchungsnr="
        // followed by the number.
        ausgabe() << "Demodaten angelegt; Administrator: " << a.anmeldename << Qt::endl
                  << "buchungsnr=" << ergebnis.naechsteBuchungsnr << Qt::endl;
        for (const auto &[einstellung, zelle] : Demoexcelzellen())
            ausgabe() << "excelvorlage." << einstellung << '=' << zelle << Qt::endl;
    }
    if (a.gross) {
        QElapsedTimer uhr;
        uhr.start();
        // Gets the same platzhalter variable as the demo step, so a number found there is
        // available here.
        if (!Grossdatenanlegen(db, a.umfang, &fehler, &platzhalter))
            return abbruch(fehler);
        ausgabe() << "Große Datenmenge angelegt: " << a.umfang.fuehrungen << " Führungen, " << a.umfang.gruppen
                  << " Adressen, " << a.umfang.guides << " Guides, " << a.umfang.raumbelegungen
                  << " Raumbelegungen, " << a.umfang.historie << " Historieneinträge, " << a.umfang.statistikeingaben
                  << " Besucherzahlen in "
                  << QString::number(uhr.elapsed() / 1000.0, 'f', 1) << " s" << Qt::endl;
        ausgabe() << "planungstag=" << Grossdatenplanungstag(a.umfang).toString(Qt::ISODate) << Qt::endl;
    }
    // Stands after both data steps, so the line appears at most once even when both ran.
    if (platzhalter > 0)
        ausgabe() << "platzhalterguide=" << platzhalter << Qt::endl;
    return 0;
}

} // namespace

// Every check of the options happens here, before ausfuehren, so a wrong combination can't leave a
// file deleted or a database half filled.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmor-setup"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMOR_VERSION));
    QtTexteDeutschLaden(app);   // the parser's own help texts in German

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Legt die Velmor-Datenbank an (Schema, Demodaten, große Datenmengen für Messungen) oder bringt "
                       "eine vorhandene auf die Schemaversion dieses Programms."));
    // The help and version options take their description texts when they are added, so the German
    // translation has to be loaded by now.
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption motor(QStringLiteral("engine"), QStringLiteral("Datenbank: sqlite oder mysql (Vorgabe sqlite)."),
                                   QStringLiteral("sqlite|mysql"), QStringLiteral("sqlite"));
    const QCommandLineOption datenbank(QStringLiteral("database"),
                                       QStringLiteral("SQLite: Datei; MySQL: Name der Datenbank (Vorgabe velmor)."),
                                       QStringLiteral("datei|name"));
    const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("MySQL-Server (Vorgabe localhost)."),
                                    QStringLiteral("host[:port]"), QStringLiteral("localhost"));
    const QCommandLineOption benutzer(QStringLiteral("user"), QStringLiteral("MySQL-Benutzer."), QStringLiteral("name"));
    const QCommandLineOption passwort(QStringLiteral("password"),
                                      QStringLiteral("MySQL-Kennwort; \"-\" liest es von der Standardeingabe. Ohne "
                                                     "diese Angabe gilt VELMOR_DB_PASSWORD."),
                                      QStringLiteral("kennwort"));
    const QCommandLineOption schema(QStringLiteral("schema"), QStringLiteral("Schema anlegen (MySQL: Datenbank dazu)."));
    const QCommandLineOption ersetzen(QStringLiteral("replace"),
                                      QStringLiteral("Vorhandene Datei bzw. Datenbank vorher löschen."));
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Demodaten anlegen."));
    const QCommandLineOption anmeldung(QStringLiteral("login"),
                                       QStringLiteral("Benutzername des Administrators (Vorgabe: eigener Login)."),
                                       QStringLiteral("name"));
    const QCommandLineOption administrator(QStringLiteral("admin"),
                                           QStringLiteral("Ersten Benutzer (Superuser) mit diesem Anmeldenamen anlegen."),
                                           QStringLiteral("name"));
    const QCommandLineOption gross(QStringLiteral("large"), QStringLiteral("Große Datenmenge für Messungen anlegen."));
    const QCommandLineOption fuehrungen(QStringLiteral("tours"), QStringLiteral("Anzahl Führungen (Vorgabe 200000)."),
                                        QStringLiteral("n"));
    const QCommandLineOption adressen(QStringLiteral("addresses"), QStringLiteral("Anzahl Adressen (Vorgabe 100000)."),
                                      QStringLiteral("n"));
    const QCommandLineOption historie(QStringLiteral("history"),
                                      QStringLiteral("Anzahl Historieneinträge (Vorgabe 1000000)."), QStringLiteral("n"));
    const QCommandLineOption guides(QStringLiteral("guides"), QStringLiteral("Anzahl Guides (Vorgabe 2000)."),
                                    QStringLiteral("n"));
    const QCommandLineOption raumbelegungen(QStringLiteral("roombookings"),
                                            QStringLiteral("Anzahl Raumbelegungen (Vorgabe 20000)."), QStringLiteral("n"));
    const QCommandLineOption statistikeingaben(QStringLiteral("visitorcounts"),
                                               QStringLiteral("Anzahl Besucherzahlen der Statistikeingabe (Vorgabe 30000)."),
                                               QStringLiteral("n"));
    const QCommandLineOption planungstag(QStringLiteral("planning-day"),
                                         QStringLiteral("Tag mit vielen Führungen für die Planung (JJJJ-MM-TT; Vorgabe: "
                                                        "zweiter Mittwoch des laufenden Monats)."),
                                         QStringLiteral("datum"));
    const QCommandLineOption aktualisieren(QStringLiteral("upgrade"),
                                           QStringLiteral("Eine Datenbank älterer Schemaversion auf den Stand dieses "
                                                          "Programms bringen; alle Daten bleiben erhalten."));
    parser.addOption(planungstag);
    parser.addOptions({motor, datenbank, server, benutzer, passwort, schema, ersetzen, aktualisieren, demo, anmeldung,
                       administrator, gross, fuehrungen, adressen, historie, guides, raumbelegungen,
                       statistikeingaben});
    // Doesn't return for --help, --version or an unknown option: the parser prints its text and
    // ends the program.
    parser.process(app);

    // Catches a forgotten "--": a plain "demo" would otherwise be ignored without a word.
    if (!parser.positionalArguments().isEmpty())
        return abbruch(QStringLiteral("Unbekannte Angabe: %1").arg(parser.positionalArguments().join(u' ')));

    Auftrag a;
    // Lower case, so that "SQLite" is accepted too; the error message quotes the value as typed.
    a.motor = parser.value(motor).toLower();
    if (a.motor != u"sqlite" && a.motor != u"mysql")
        return abbruch(QStringLiteral("--engine muss sqlite oder mysql sein, nicht \"%1\".").arg(parser.value(motor)));
    a.datenbank = parser.value(datenbank);
    // SQLite has no default because a file path can't be guessed, while MySQL falls back to
    // "velmor".
    if (a.datenbank.isEmpty()) {
        if (a.motor == u"sqlite")
            return abbruch(QStringLiteral("Bitte mit --database die SQLite-Datei angeben."));
        a.datenbank = QStringLiteral("velmor");
    }
    a.server = parser.value(server);
    static const QRegularExpression mitPort(QStringLiteral("^(.*):(\\d+)$"));
    // "db1:3307" becomes server "db1" and port 3307; "db1" alone doesn't match and leaves the port
    // at 0.
    if (const auto treffer = mitPort.match(a.server); treffer.hasMatch()) {
        a.server = treffer.captured(1);
        a.port = treffer.captured(2).toInt();
    }
    a.benutzer = parser.value(benutzer);
    {
        QFile standardeingabe;
        // Standard input is opened only for "-", so that other runs don't wait for input.
        if (parser.isSet(passwort) && parser.value(passwort) == u"-")
            standardeingabe.open(stdin, QIODevice::ReadOnly);
        // Whether the option was set is passed on separately from its value, since an empty
        // password given on purpose looks the same as none.
        a.passwort = Setupkennwort(parser.isSet(passwort), parser.value(passwort),
                                   qEnvironmentVariable("VELMOR_DB_PASSWORD"), standardeingabe);
    }
    a.schema = parser.isSet(schema);
    a.ersetzen = parser.isSet(ersetzen);
    a.aktualisieren = parser.isSet(aktualisieren);
    a.demo = parser.isSet(demo);
    a.gross = parser.isSet(gross);
    a.administrator = parser.value(administrator);
    // An empty --admin counts as not given, in line with the test in ausfuehren.
    if (!a.schema && !a.aktualisieren && !a.demo && !a.gross && a.administrator.isEmpty())
        return abbruch(
            QStringLiteral("Nichts zu tun: bitte --schema, --upgrade, --admin, --demo und/oder --large angeben."));
    if (a.schema && a.aktualisieren)
        return abbruch(QStringLiteral("--schema legt eine neue Datenbank an, --upgrade bringt eine vorhandene auf den "
                                      "neuen Stand: bitte nur eins von beiden angeben."));
    // Refused rather than ignored: the open functions look at ersetzen only in the schema step,
    // and the user would believe the old data gone.
    if (a.ersetzen && !a.schema)
        return abbruch(QStringLiteral("--replace gilt nur zusammen mit --schema."));
    a.anmeldename = parser.isSet(anmeldung) ? parser.value(anmeldung) : Windowsnutzername();

    // Pairs each count option with the field it fills, so one loop handles them alike; a new count
    // needs an entry here and in addOptions.
    const QList<std::pair<const QCommandLineOption *, int *>> mengen = {
        {&fuehrungen, &a.umfang.fuehrungen}, {&adressen, &a.umfang.gruppen},       {&historie, &a.umfang.historie},
        {&guides, &a.umfang.guides},         {&raumbelegungen, &a.umfang.raumbelegungen},
        {&statistikeingaben, &a.umfang.statistikeingaben}};
    for (const auto &[option, wert] : mengen) {
        if (!parser.isSet(*option))
            continue;
        if (!a.gross)
            return abbruch(QStringLiteral("--%1 gilt nur zusammen mit --large.").arg(option->names().first()));
        // toInt fails for "12x", "2.5" and numbers beyond the int range; "-5" converts but is
        // refused as negative, and 0 is allowed.
        bool ok = false;
        *wert = parser.value(*option).toInt(&ok);
        if (!ok || *wert < 0)
            return abbruch(QStringLiteral("--%1 braucht eine Zahl ab 0, nicht \"%2\".")
                               .arg(option->names().first(), parser.value(*option)));
    }

    if (parser.isSet(planungstag)) {
        if (!a.gross)
            return abbruch(QStringLiteral("--planning-day gilt nur zusammen mit --large."));
        a.umfang.planungstag = QDate::fromString(parser.value(planungstag), Qt::ISODate);
        // A day that doesn't exist, such as 30 February, gives an invalid date just as unreadable
        // text does.
        if (!a.umfang.planungstag.isValid())
            return abbruch(QStringLiteral("--planning-day braucht ein Datum JJJJ-MM-TT, nicht \"%1\".")
                               .arg(parser.value(planungstag)));
    }
    // Looks at the counts together, once all are set; an empty text means that they fit.
    if (a.gross)
        if (const QString unpassend = Grossdatenumfangpruefen(a.umfang); !unpassend.isEmpty())
            return abbruch(unpassend);

    const int ergebnis = ausfuehren(a);
    // Has to wait until ausfuehren has returned: its QSqlDatabase must be gone, or Qt warns that
    // the connection is still in use.
    QSqlDatabase::removeDatabase(verbindungsname);
    return ergebnis;
}
