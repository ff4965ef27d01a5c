#include "Benchdatenbank.h"

#include "setup/Grossdaten.h"
#include "setup/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>

#include <cstdio>
#include <cstdlib>

void Benchabbruch(const QString &text)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(text));
    std::exit(1);
}

Verbindungsdaten Benchdatenbank(const QTemporaryDir &ordner, int fuehrungen)
{
    const bool mysql = qEnvironmentVariable("VELMOR_BENCH_ENGINE").toLower() == u"mysql";
    QString name = qEnvironmentVariable("VELMOR_BENCH_DATABASE");
    if (name.isEmpty()) {
        if (mysql)
            Benchabbruch(QStringLiteral("Für MariaDB bitte VELMOR_BENCH_DATABASE angeben."));
        name = ordner.filePath(QStringLiteral("probe.sqlite"));
        QElapsedTimer uhr;
        uhr.start();
        QString fehler;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-anlegen"));
            db.setDatabaseName(name);
            if (!db.open())
                Benchabbruch(db.lastError().text());
            Grossdatenumfang umfang;
            umfang.fuehrungen = fuehrungen;
            umfang.gruppen = 3000;
            umfang.historie = 1000;
            umfang.guides = 50;
            umfang.raumbelegungen = 200;
            if (!Schemaanlegen(db, qEnvironmentVariable("VELMOR_SQL_DIR", QStringLiteral(VELMOR_SQL_QUELLE)), &fehler)
                || !Grossdatenanlegen(db, umfang, &fehler))
                Benchabbruch(fehler);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-anlegen"));
        std::printf("Keine große Datenbank angegeben: Probelauf mit %d erzeugten Führungen (%.1f s)\n", fuehrungen,
                    uhr.nsecsElapsed() / 1e9);
    }
    return {mysql ? QStringLiteral("MySQL") : QStringLiteral("SQLite"),
            qEnvironmentVariable("VELMOR_BENCH_SERVER", QStringLiteral("localhost")),
            qEnvironmentVariable("VELMOR_BENCH_USER"), qEnvironmentVariable("VELMOR_BENCH_PASSWORD"), name};
}
