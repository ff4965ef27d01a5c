// Export of a long tour list to a workbook and to PDF: time and peak memory.
// The floor for the workbook is the same cells written with libxlsxwriter
// alone (texts already in memory). Engine and server as for the tests
// (VELMOR_TEST_ENGINE, VELMOR_TEST_MYSQL_*); the schema from VELMOR_SQL_DIR.
//
//   bench_gitterexport [rows]      (default 100000)

#include "TestDatenbank.h"
#include "controls/Gitterausgabe.h"
#include "data/Tabelle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Peak resident memory since the last reset, in MB.
double spitzenspeicher()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

void spitzeZuruecksetzen()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void erzeugen(Verbindung &v, int zeilen)
{
    constexpr int jeAnweisung = 100;
    const QString werte = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QStringList teile;
    for (int i = 0; i < jeAnweisung; ++i)
        teile << werte;
    const QString sql = QStringLiteral("insert into fuehrungen (von, bis, gruppennr, zahlungsart, themennr, "
                                       "teilnehmerzahl, sprache, art, bestaetigt, preis, bemerkungen, "
                                       "gesamtpreisspalte) values ")
                        + teile.join(QStringLiteral(", "));
    static const QStringList arten{"Führung", "Workshop", "Rundgang", "Ferienprogramm"};
    static const QStringList sprachen{"deutsch", "englisch", "französisch"};
    const QDateTime beginn(QDate(2016, 1, 4), QTime(9, 0));
    v.transaktionBeginnen();
    for (int start = 0; start < zeilen; start += jeAnweisung) {
        QVariantList gebunden;
        for (int i = start; i < start + jeAnweisung; ++i) {
            const QDateTime von = beginn.addSecs(qint64(i) * 3 * 3600 % (3650LL * 86400));
            gebunden << von << von.addSecs(5400) << (i % 5000) + 1 << (i % 3 ? "bar" : "Rechnung") << (i % 80) + 1
                     << 10 + i % 25 << sprachen.at(i % 3) << arten.at(i % 4) << (i % 2 == 0) << 45.0 + i % 60
                     << QStringLiteral("Gruppe %1, Treffpunkt am Haupteingang, bitte pünktlich").arg(i)
                     << 90.0 + (i % 600) / 4.0;
        }
        v.ausfuehren(sql, gebunden);
    }
    v.transaktionAbschliessen();
}

struct Messung
{
    double sekunden;
    double speicher;
};

template<typename F>
Messung messen(F &&lauf)
{
    spitzeZuruecksetzen();
    QElapsedTimer uhr;
    uhr.start();
    lauf();
    return {uhr.nsecsElapsed() / 1e9, spitzenspeicher()};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int zeilen = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;

    TestDatenbank db;
    if (!db.bereit()) {
        std::fprintf(stderr, "Keine Datenbank: %s\n", qPrintable(db.grund()));
        return 1;
    }
    QElapsedTimer uhr;
    uhr.start();
    erzeugen(db.verbindung(), zeilen);
    std::printf("Engine %s, %d Führungen erzeugt in %.1f s\n", db.engine() == Engine::MySQL ? "MariaDB" : "SQLite",
                zeilen, uhr.nsecsElapsed() / 1e9);

    // The tour list as a grid shows it: formatted dates, Booleans and prices.
    Tabelle fuehrungen(&db.verbindung(), QStringLiteral("fuehrungen"));
    fuehrungen.setIndexFieldNames(QStringLiteral("von"));
    fuehrungen.setAnzeigeformat(QStringLiteral("von"), QStringLiteral("dd.mm.yy, hh:mm"));
    fuehrungen.setAnzeigeformat(QStringLiteral("bis"), QStringLiteral("hh:mm"));
    fuehrungen.setAnzeigeformat(QStringLiteral("bestaetigt"), QStringLiteral("X;--"));
    fuehrungen.setAnzeigeformat(QStringLiteral("preis"), QStringLiteral("0.00"));
    fuehrungen.setAnzeigeformat(QStringLiteral("gesamtpreisspalte"), QStringLiteral("0.00"));
    fuehrungen.open();
    Listenmodell modell(&fuehrungen);
    const QList<Listenmodell::Listenspalte> spalten{
        {"zaehler", "Nr."},         {"von", "Beginn"},           {"bis", "Ende"},
        {"gruppennr", "Gruppe"},    {"art", "Art"},              {"sprache", "Sprache"},
        {"teilnehmerzahl", "TN"},   {"zahlungsart", "Zahlung"},  {"bestaetigt", "best."},
        {"preis", "Preis"},         {"bemerkungen", "Bemerkungen"}, {"gesamtpreisspalte", "Gesamtpreis"}};
    modell.setSpalten(spalten);
    QList<int> nummern;
    QList<Ausgabespalte> ausgabe;
    for (int s = 0; s < spalten.size(); ++s) {
        nummern << s;
        ausgabe.append({spalten.at(s).titel, s == 10 ? 250 : 70});
    }

    QTemporaryDir ordner;
    QString fehler;
    bool ok = true;
    qint64 gelesen = 0;
    const Messung lesen = messen([&] {
        Listenquelle quelle(modell, nummern);
        for (auto block = quelle.naechsteZeilen(); !block.isEmpty(); block = quelle.naechsteZeilen())
            gelesen += block.size();
    });
    const Messung xlsx = messen([&] {
        Listenquelle quelle(modell, nummern);
        ok = Listealsxlsx(ordner.filePath("liste.xlsx"), ausgabe, quelle, {}, &fehler) && ok;
    });
    Berichtsauftrag auftrag;
    auftrag.titel = QStringLiteral("Führungsliste");
    auftrag.spalten = ausgabe;
    auftrag.quelle = [&] { return std::make_unique<Listenquelle>(modell, nummern); };
    const Messung pdf = messen([&] { ok = Berichtalspdf(ordner.filePath("liste.pdf"), auftrag, {}, &fehler) && ok; });
    if (!ok) {
        std::fprintf(stderr, "Ausgabe fehlgeschlagen: %s\n", qPrintable(fehler));
        return 1;
    }

    // The floor: the same cells, already in memory, written by libxlsxwriter alone.
    std::vector<std::vector<std::string>> texte;
    {
        Listenquelle quelle(modell, nummern);
        for (auto block = quelle.naechsteZeilen(); !block.isEmpty(); block = quelle.naechsteZeilen())
            for (const QStringList &zeile : block) {
                std::vector<std::string> z;
                for (const QString &t : zeile)
                    z.push_back(t.toStdString());
                texte.push_back(std::move(z));
            }
    }
    const QByteArray bodenDatei = QFile::encodeName(ordner.filePath("boden.xlsx"));
    const Messung boden = messen([&] {
        lxw_workbook_options optionen = {};
        optionen.constant_memory = LXW_TRUE;
        lxw_workbook *mappe = workbook_new_opt(bodenDatei.constData(), &optionen);
        lxw_worksheet *blatt = workbook_add_worksheet(mappe, "Tabelle1");
        for (int s = 0; s < ausgabe.size(); ++s) {
            worksheet_set_column(blatt, s, s, ausgabe.at(s).breite / 7.0, nullptr);
            worksheet_write_string(blatt, 0, s, ausgabe.at(s).titel.toUtf8().constData(), nullptr);
        }
        for (size_t z = 0; z < texte.size(); ++z)
            for (size_t s = 0; s < texte[z].size(); ++s) {
                if (s == 11)
                    worksheet_write_number(blatt, lxw_row_t(z + 1), lxw_col_t(s), std::stod(texte[z][s]), nullptr);
                else if (!texte[z][s].empty())
                    worksheet_write_string(blatt, lxw_row_t(z + 1), lxw_col_t(s), texte[z][s].c_str(), nullptr);
            }
        workbook_close(mappe);
    });

    std::printf("Lesen: %6.2f s, Spitze %6.1f MB (%lld Zeilen als Texte, ohne Ausgabe)\n", lesen.sekunden,
                lesen.speicher, gelesen);
    std::printf("xlsx:  %6.2f s, Spitze %6.1f MB, %.1f MB Datei\n", xlsx.sekunden, xlsx.speicher,
                QFileInfo(ordner.filePath("liste.xlsx")).size() / 1e6);
    std::printf("Boden: %6.2f s (libxlsxwriter allein, Zellen im Speicher) -> Verhältnis %.2f\n", boden.sekunden,
                xlsx.sekunden / boden.sekunden);
    std::printf("PDF:   %6.2f s, Spitze %6.1f MB, %.1f MB Datei\n", pdf.sekunden, pdf.speicher,
                QFileInfo(ordner.filePath("liste.pdf")).size() / 1e6);
    return 0;
}
