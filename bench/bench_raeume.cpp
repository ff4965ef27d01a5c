// The room master data on a large office, in runs that alternate with their
// floors; medians are compared:
// - "Räume" opened until shown (its set-up, reported apart), then every room
//   visited with its site ticks refreshed, against the same reads bare
//   through QtSql (the rooms by number, the site rows of each room);
// - the delete check of the room with the most bookings against its bare
//   count statement, with its plan.
// Also the statements per room visited and the peak memory. See bench/README.md.

#include "Benchdatenbank.h"
#include "common/Uhr.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Raeume.h"
#include "resources/Raumpflege.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

double median(QList<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte.isEmpty() ? 0 : werte.at(werte.size() / 2);
}

double spitze = 0;   // the highest peak of any step measured

double sekunden(const std::function<void()> &lauf)
{
    const Benchmessung m = Benchmessen(lauf);
    spitze = std::max(spitze, m.speicher);
    return m.sekunden;
}

// Every room in the window's order, moved to one after the other.
int raeumebesuchen(Tabelle &raeume)
{
    int n = 0;
    for (raeume.first(); !raeume.eof(); raeume.next())
        ++n;
    return n;
}

// The floor: the rooms by number, then the site rows of each room.
void raeumebar(Verbindung &v)
{
    QSqlDatabase db = v.datenbank();
    QList<int> schluessel;
    QSqlQuery q(db);
    q.exec(QStringLiteral("select * from raeume order by nummer, zaehler"));
    while (q.next())
        schluessel << q.value(QStringLiteral("zaehler")).toInt();
    QSqlQuery h(db);
    h.prepare(QStringLiteral("select herkunft from herkunftzuordnung where raum = ?"));
    for (int raum : std::as_const(schluessel)) {
        h.addBindValue(raum);
        h.exec();
        while (h.next())
            (void)h.value(0);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    Zeitzonevorbereiten();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int laeufe = Benchlaeufe();
    QTemporaryDir ordner;
    const Verbindungsdaten daten = Benchdatenbank(ordner, 5000);
    const auto modul = Benchanmelden(daten, [](TKonfig &k) { k.benutzerraeumeschreiben = true; });
    Verbindung &v = modul->Connection;
    const char *engine = v.dialekt().istMySQL() ? "MariaDB" : "SQLite";

    // ---- the window and its rooms
    QList<double> aufbau, fenster, boden;
    qint64 anweisungenAufbau = 0, anweisungenBesuch = 0;
    int raeume = 0;
    for (int i = 0; i < laeufe; ++i) {
        Traeume *w = nullptr;
        const qint64 a = v.anweisungen();
        aufbau << sekunden([&] {
            w = new Traeume;
            w->show();
            QApplication::processEvents();
        });
        const qint64 b = v.anweisungen();
        fenster << sekunden([&] { raeume = raeumebesuchen(*modul->Raeume); });
        anweisungenAufbau = b - a;
        anweisungenBesuch = v.anweisungen() - b;
        w->reject();
        delete w;
        boden << sekunden([&] { raeumebar(v); });
    }
    std::printf("%s, %s: %d Räume\n", engine, qPrintable(daten.datenbank), raeume);
    std::printf("Fenster bis gezeigt: %.2f ms, %lld Anweisungen\n", 1000 * median(aufbau), qlonglong(anweisungenAufbau));
    std::printf("Alle Räume besucht: %.2f ms, Boden %.2f ms, %.2fx, %lld Anweisungen (%.2f je Raum)\n",
                1000 * median(fenster), 1000 * median(boden), median(fenster) / median(boden),
                qlonglong(anweisungenBesuch), raeume > 0 ? double(anweisungenBesuch) / raeume : 0.0);

    // ---- the delete check of the room with the most bookings
    const int raum = v.einzelwert(QStringLiteral("select raumnr from raumbelegungen group by raumnr "
                                                 "order by count(*) desc, raumnr limit 1"))
                         .toInt();
    const QDateTime heute(Heute(), QTime(0, 0));
    Listenabfrage zaehlung;
    zaehlung.sql = QStringLiteral("select count(*) from raumbelegungen where raumnr = ? and coalesce(bis, von) >= ?");
    zaehlung.werte = {raum, heute};
    Benchabfrageplanzeigen(v, zaehlung, QStringLiteral("Abfrageplan der Löschprüfung"));
    QList<double> pruefung, pruefungboden;
    int belegungen = 0;
    for (int i = 0; i < laeufe; ++i) {
        pruefung << sekunden([&] { belegungen = Raumbelegungenabheute(raum); });
        pruefungboden << sekunden([&] {
            QSqlQuery q(v.datenbank());
            q.prepare(zaehlung.sql);
            q.addBindValue(raum);
            q.addBindValue(heute);
            q.exec();
            q.next();
            (void)q.value(0);
        });
    }
    std::printf("Löschprüfung Raum %d (%lld Belegungen, %d ab heute): %.3f ms, Boden %.3f ms, %.2fx\n", raum,
                qlonglong(v.einzelwert(QStringLiteral("select count(*) from raumbelegungen where raumnr = ?"), {raum})
                              .toLongLong()),
                belegungen, 1000 * median(pruefung), 1000 * median(pruefungboden),
                median(pruefung) / median(pruefungboden));
    // in MB of 1,000,000 bytes
    std::printf("Spitzenspeicher: %.1f MB\n", spitze * 1048576 / 1e6);
    return 0;
}
