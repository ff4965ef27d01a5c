// The print forms on a long tour list: the tour list (frxAngeboteliste) and
// the escort sheets (frxBegleitungen) written as PDF over SQLFuehrungen as
// the tour list fills it, for the period that holds the first 1,000 and the
// first 10,000 tours by start. Prints time, pages and peak memory (VmHWM,
// reset before each step) of each, and the floor: the same pages laid out
// beforehand (texts read, measured and placed in memory) and only drawn by
// QPdfWriter. Also the preview's time until its pages stand and its peak.
//
// The database as for bench_abfragen: VELMOR_BENCH_ENGINE sqlite (default) or
// mysql, VELMOR_BENCH_DATABASE the SQLite file or MariaDB database made by
// `velmor-setup --large`, VELMOR_BENCH_SERVER, VELMOR_BENCH_USER,
// VELMOR_BENCH_PASSWORD. Without a database a temporary SQLite file with
// 20,000 generated tours is made first.
//
//   bench_druckformulare

#include "Benchdatenbank.h"
#include "common/Uhr.h"
#include "controls/TDruckvorschau.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "output/Druckformulare.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int pdfSeiten(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression seite(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(f.readAll()).count(seite));
}

// The tour list for the days that hold the first `anzahl` tours by start.
qint64 toursAnzeigen(Verbindung &v, int anzahl)
{
    QSqlQuery q = v.ausfuehren(QStringLiteral("select min(von) from fuehrungen where von is not null"));
    q.next();
    const QDateTime anfang = ZeitpunktAusWert(q.value(0));
    QSqlQuery r = v.ausfuehren(QStringLiteral("select von from fuehrungen where von is not null order by von")
                               + v.dialekt().begrenzung(1, anzahl - 1));
    r.next();
    const QDateTime ende = ZeitpunktAusWert(r.value(0));
    datenbank->Fuehrungenanzeigen(anfang, ende, QStringLiteral("von"), false, false, false, {}, {}, {}, false, {}, {},
                                  {}, {}, false, -1, true, false, false, {}, {}, {}, true, {}, false, 0, {});
    return datenbank->SQLFuehrungen->recordCount();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    Zeitzonevorbereiten();
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    const Verbindungsdaten daten = Benchdatenbank(ordner, 20000);
    const auto modul = Benchanmelden(daten);
    const bool mysql = daten.provider == u"MySQL";
    std::printf("Engine %s, %s\n", mysql ? "MariaDB" : "SQLite", qPrintable(daten.datenbank));
    std::printf("%-14s %7s %6s %9s %9s %9s %9s %7s\n", "Bericht", "Zeilen", "Seiten", "Zeit s", "Spitze MB",
                "Boden s", "Boden MB", "Faktor");

    for (const int anzahl : {1000, 10000}) {
        const qint64 zeilen = toursAnzeigen(modul->Connection, anzahl);
        for (const auto &[name, formular] :
             {std::pair{"Angebotsliste", Tdruckformulare::Formular::frxAngeboteliste},
              std::pair{"Begleitungen", Tdruckformulare::Formular::frxBegleitungen}}) {
            Tdruckformulare formulare;
            const Bandauftrag auftrag = formulare.bericht(formular, QStringLiteral("Führungen"));
            const QString datei = ordner.filePath(QStringLiteral("%1-%2.pdf").arg(QLatin1String(name)).arg(anzahl));
            QString fehler;
            bool ok = true;
            const Benchmessung bericht =
                Benchmessen([&] { ok = Alspdfschreiben(datei, Ausgabeauftragfuer(auftrag), {}, &fehler); });
            if (!ok)
                Benchabbruch(fehler);

            const Benchmessung lesen = Benchmessen([&] {
                auto quelle = auftrag.quelle();
                for (auto block = quelle->naechsteZeilen(); !block.isEmpty(); block = quelle->naechsteZeilen()) {
                }
            });
            const Benchmessung planen = Benchmessen([&] {
                Schriftmass mass;
                Seitenplaner planer(auftrag.form, mass, 0, [](Seitenplan &&) {});
                auto quelle = auftrag.quelle();
                for (auto block = quelle->naechsteZeilen(); !block.isEmpty(); block = quelle->naechsteZeilen())
                    for (const QStringList &z : block)
                        planer.zeile(z);
                planer.abschliessen();
            });
            std::printf("  lesen %.2f s %.1f MB, planen %.2f s %.1f MB\n", lesen.sekunden, lesen.speicher,
                        planen.sekunden, planen.speicher);
            // The floor: the same pages, laid out beforehand, only drawn.
            QVector<Seitenplan> plaene;
            plaene = Seitenplanen(auftrag, Schriftmass());
            const QString bodendatei = ordner.filePath(QStringLiteral("boden.pdf"));
            const Benchmessung boden = Benchmessen([&] {
                QPdfWriter pdf(bodendatei);
                Berichtsseiteeinrichten(pdf, auftrag.form.raender);
                QPainter maler(&pdf);
                for (int i = 0; i < plaene.size(); ++i) {
                    if (i > 0)
                        pdf.newPage();
                    Seitezeichnen(maler, pdf, plaene.at(i));
                }
            });
            std::printf("%-14s %7lld %6d %9.2f %9.1f %9.2f %9.1f %7.2f\n", name, zeilen, pdfSeiten(datei),
                        bericht.sekunden, bericht.speicher, boden.sekunden, boden.speicher,
                        bericht.sekunden / boden.sekunden);
        }
    }

    // The preview of the 10,000-row list keeps its pages in memory.
    Tdruckformulare formulare;
    TDruckvorschau vorschau(Ausgabeauftragfuer(formulare.bericht(Tdruckformulare::Formular::frxAngeboteliste,
                                                                 QStringLiteral("Führungen"))));
    const Benchmessung vorschauzeit = Benchmessen([&] { vorschau.vorschau()->updatePreview(); });
    std::printf("Vorschau Angebotsliste: %d Seiten stehen nach %.2f s, Spitze %.1f MB\n",
                vorschau.vorschau()->pageCount(), vorschauzeit.sekunden, vorschauzeit.speicher);
    return 0;
}
