// The finance export file writer alone, in runs that alternate with its
// floor; medians are compared: 5,000 invoices (booking and counter-account
// record each) over 50 account rows written by TExportNewSystem, against the
// same lines formatted beforehand and written with a plain QFile. Also the
// statements of one file, which must not grow with the records. See
// bench/README.md.

#include "Benchdatenbank.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "output/ExportSchnittstelleNewsystem.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRechnungen = 5000;

// Writes the file of `anzahl` invoices; the number of statements it ran.
qint64 schreiben(Verbindung &v, const QString &datei, int anzahl)
{
    const qint64 vorher = v.anweisungen();
    TExportNewSystem x(v, QStringLiteral("7"));
    if (!x.create(datei, nullptr))
        Benchabbruch(QStringLiteral("Die Exportdatei kann nicht angelegt werden."));
    x.makekopfsatz();
    for (int i = 0; i < anzahl; ++i)
        x.makeFibusatz(QString::number(i), QStringLiteral("00001/2026"), QDate(2026, 5, 4).addDays(i % 300),
                       QString::number(1000 + i), QStringLiteral("71,4"), QStringLiteral("Stadtführung, Schule am Markt"),
                       1 + i % 10, 1 + i % 5);
    x.free(nullptr);
    return v.anweisungen() - vorher;
}

} // namespace

int main(int argc, char *argv[])
{
    Zeitzonevorbereiten();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int laeufe = Benchlaeufe();

    QTemporaryDir ordner;
    const Verbindungsdaten daten = Benchdatenbank(ordner, 100);
    const auto modul = Benchanmelden(daten, [](TKonfig &k) {
        k.ExportNewSystemFaelligkeitinTagen = QStringLiteral("14");
        k.ExportNewSystemKostentraeger = QStringLiteral("KT-9");
    });
    Verbindung &v = modul->Connection;
    // 50 account rows for the lookups (removed again at the end).
    const qint64 ersterKonto = v.einzelwert(QStringLiteral("select coalesce(max(zaehler), 0) from kontonummern")).toLongLong();
    for (int i = 0; i < 50; ++i)
        v.ausfuehren(QStringLiteral("insert into kontonummern (kontonummer, herkunft, angebot) values (?, ?, ?)"),
                     {QString::number(8000 + i), QString::number(4100 + i % 10), QStringLiteral("Angebot %1").arg(i % 5)});
    setzeUhr(QDateTime(QDate(2026, 6, 17), QTime(10, 15, 30)));

    const QString datei = ordner.filePath(QStringLiteral("7.txt"));
    const qint64 wenige = schreiben(v, datei, 10);
    const qint64 viele = schreiben(v, datei, kRechnungen);
    QFile f(datei);
    f.open(QIODevice::ReadOnly);
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    f.close();
    const QString boden = ordner.filePath(QStringLiteral("boden.txt"));

    QList<double> schreiber_zeiten, boden_zeiten;
    for (int i = 0; i < laeufe; ++i) {
        schreiber_zeiten << Benchmessen([&] { schreiben(v, datei, kRechnungen); }).sekunden;
        boden_zeiten << Benchmessen([&] {
                            QFile aus(boden);
                            aus.open(QIODevice::WriteOnly | QIODevice::Truncate);
                            for (const QByteArray &z : zeilen)
                                aus.write(z + '\n');
                        }).sekunden;
    }
    v.ausfuehren(QStringLiteral("delete from kontonummern where zaehler > ?"), {ersterKonto});
    std::printf("%s, %s: %d Rechnungen, %lld Zeilen; Anweisungen je Datei: %lld (10 Rechnungen: %lld)\n",
                v.dialekt().istMySQL() ? "MariaDB" : "SQLite", qPrintable(daten.datenbank), kRechnungen,
                qlonglong(zeilen.size() - 1), qlonglong(viele), qlonglong(wenige));
    std::printf("TExportNewSystem: %.2f ms, Boden (QFile) %.2f ms, %.2fx\n", 1000 * Benchmedian(schreiber_zeiten),
                1000 * Benchmedian(boden_zeiten), Benchmedian(schreiber_zeiten) / Benchmedian(boden_zeiten));
    return 0;
}
