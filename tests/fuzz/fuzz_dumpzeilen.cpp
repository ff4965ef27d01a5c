// Restoring table dumps: the bytes are a dump file, restored into a small
// SQLite database of its own. A file is restored or refused without a crash;
// whatever it says, no user without a hashed password is ever stored, and
// without a superuser no user row at all.

#include "Fuzzhilfe.h"
#include "admin/Datenbankwerkzeuge.h"
#include "common/Kennwort.h"
#include "data/Verbindung.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
Verbindung &verbindung()
{
    static int argc = 1;
    static char name[] = "fuzz_dumpzeilen";
    static char *argv[] = {name, nullptr};
    // Kept to the end of the process: Qt's own statics go before ours would.
    static QCoreApplication *anwendung = new QCoreApplication(argc, argv);
    static QTemporaryDir ordner;
    static Verbindung &v = *new Verbindung;
    Q_UNUSED(anwendung);
    if (!v.verbunden()) {
        const QString datei = ordner.filePath(QStringLiteral("dump.sqlite"));
        {
            QSqlDatabase anlage = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("anlage"));
            anlage.setDatabaseName(datei);
            FUZZ_PRUEFEN(anlage.open());
            QSqlQuery q(anlage);
            FUZZ_PRUEFEN(q.exec(QStringLiteral("create table nutzer (zaehler integer primary key autoincrement, "
                                               "benutzername varchar(20), passwort varchar(255), superuser boolean)")));
            FUZZ_PRUEFEN(q.exec(QStringLiteral("create table kategorien (zaehler integer primary key autoincrement, "
                                               "kategorie varchar(50), ebene integer, angelegtam datetime)")));
            anlage.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("anlage"));
        FUZZ_PRUEFEN(v.verbinden({QStringLiteral("SQLite"), {}, {}, {}, datei}));
    }
    return v;
}

qint64 nutzerzahl(Verbindung &v) { return v.einzelwert(QStringLiteral("select count(*) from nutzer")).toLongLong(); }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    Verbindung &v = verbindung();
    const QString datei = Fuzzdatei(QStringLiteral("eingabe.sqld"), Fuzzeingabe(daten, groesse));
    const qint64 vorher = nutzerzahl(v);
    const Wiederherstellung ohne = Tabellewiederherstellen(v, datei, false);
    FUZZ_PRUEFEN(ohne.ok != !ohne.fehler.isEmpty());
    FUZZ_PRUEFEN(nutzerzahl(v) == vorher);
    const Wiederherstellung mit = Tabellewiederherstellen(v, datei, true);
    FUZZ_PRUEFEN(mit.ok != !mit.fehler.isEmpty());
    QSqlQuery q = v.ausfuehren(QStringLiteral("select passwort from nutzer"));
    while (q.next())
        FUZZ_PRUEFEN(Kennworthashist(q.value(0).toString()));
    return 0;
}
