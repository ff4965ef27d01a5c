// Distribution-list conditions as typed or read from "verteilerlisten.ini":
// reading never crashes (nesting of any depth is refused in German), and a
// condition that is read runs as a statement on the addresses of an SQLite
// database of the run's own.

#include "Fuzzhilfe.h"
#include "addresses/Adresslistenhilfen.h"
#include "data/Verbindung.h"

#include <QCoreApplication>

namespace {
Verbindung &verbindung()
{
    // Made once and kept to the end of the process: the driver's own globals
    // may go before any static of the run would.
    static int argc = 1;
    static char name[] = "fuzz_bedingungen";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *anwendung = new QCoreApplication(argc, argv);
    static Verbindung &v = *new Verbindung;
    static bool bereit = false;
    if (!bereit) {
        Q_UNUSED(anwendung);
        const QString datei = Fuzzdatei("bedingungen.sqlite", {});
        FUZZ_PRUEFEN(v.verbinden({"SQLite", {}, {}, {}, datei}));
        v.ausfuehren("create table gruppen (zaehler integer primary key, name varchar(50) collate nocase, "
                     "ort varchar(50) collate nocase, infosmail boolean)");
        v.ausfuehren("create table gruppennrkategorienr (zaehler integer primary key, gruppennr integer, "
                     "kategorienr integer)");
        v.ausfuehren("create table gruppennrverteilerprionr (zaehler integer primary key, gruppennr integer, "
                     "verteilerprionr integer)");
        v.ausfuehren("insert into gruppen (zaehler, name, ort, infosmail) values (1, 'O''Hara', 'Köln', 1), "
                     "(2, '100%', null, 0)");
        bereit = true;
    }
    return v;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QString text = QString::fromUtf8(Fuzzeingabe(daten, groesse));
    QString fehler;
    const QString sql = Verteilerbedingungumsetzen(verbindung(), text, &fehler);
    FUZZ_PRUEFEN(fehler.isEmpty() || sql.isEmpty());
    FUZZ_PRUEFEN(fehler.isEmpty() || fehler.startsWith("Die Bedingung ist"));
    if (!sql.isEmpty()) {
        try {
            verbindung().ausfuehren("select count(*) from gruppen where " + sql);
        } catch (const Datenbankfehler &f) {
            std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(f.text()));
            FUZZ_PRUEFEN(!"a condition that was read does not run");
        }
    }
    return 0;
}
