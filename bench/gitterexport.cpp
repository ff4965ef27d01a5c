// Export of a 100,000-row tour list to a workbook and to PDF: time and peak
// memory (VmHWM). The floor for the workbook is the same cells written with
// libxlsxwriter alone, the texts already in memory; "Lesen" is the reading
// and formatting of the rows without any output.
//
// The database as for bench_abfragen: VELMOR_BENCH_ENGINE sqlite (default) or
// mysql, VELMOR_BENCH_DATABASE the SQLite file or MariaDB database made by
// `velmor-setup --large`, VELMOR_BENCH_SERVER, VELMOR_BENCH_USER,
// VELMOR_BENCH_PASSWORD. Without a database a temporary SQLite file with
// 100,000 generated tours is made first.
//
//   bench_gitterexport [rows]      (default 100000)

#include "Benchdatenbank.h"
#include "common/Uhr.h"
#include "controls/Gitterausgabe.h"
#include "data/Tabelle.h"
#include "setup/Grossdaten.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    Zeitzonevorbereiten();   // as the program does at start
    QApplication app(argc, argv);
    const int zeilen = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;

    QTemporaryDir ordner;
    const Verbindungsdaten daten = Benchdatenbank(ordner, zeilen);
    const QString name = daten.datenbank;
    const bool mysql = daten.provider == u"MySQL";
    Verbindung verbindung;
    QString fehler;
    if (!verbindung.verbinden(daten, &fehler))
        Benchabbruch(fehler);

    // The tour list as a grid shows it: formatted dates, Booleans and prices.
    // The first tours by key, in the order of their start.
    Tabelle fuehrungen(&verbindung, QStringLiteral("fuehrungen"));
    fuehrungen.setIndexFieldNames(QStringLiteral("von"));
    const qint64 erste = verbindung.einzelwert(QStringLiteral("select min(zaehler) from fuehrungen")).toLongLong();
    fuehrungen.setFilter(QStringLiteral("zaehler < ?"), {erste + zeilen});
    fuehrungen.setFiltered(true);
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

    std::printf("Engine %s, %s: Liste mit %lld Führungen, %lld Spalten der Tabelle, %lld davon ausgegeben\n",
                mysql ? "MariaDB" : "SQLite", qPrintable(name), fuehrungen.recordCount(),
                qint64(fuehrungen.fieldCount()), qint64(spalten.size()));
    bool ok = true;
    qint64 gelesen = 0;
    const Benchmessung lesen = Benchmessen([&] {
        Listenquelle quelle(modell, nummern);
        for (auto block = quelle.naechsteZeilen(); !block.isEmpty(); block = quelle.naechsteZeilen())
            gelesen += block.size();
    });
    const Benchmessung xlsx = Benchmessen([&] {
        Listenquelle quelle(modell, nummern);
        ok = Listealsxlsx(ordner.filePath("liste.xlsx"), ausgabe, quelle, {}, &fehler) && ok;
    });
    Berichtsauftrag auftrag;
    auftrag.titel = QStringLiteral("Führungsliste");
    auftrag.spalten = ausgabe;
    auftrag.quelle = [&] { return std::make_unique<Listenquelle>(modell, nummern); };
    const Benchmessung pdf = Benchmessen([&] { ok = Berichtalspdf(ordner.filePath("liste.pdf"), auftrag, {}, &fehler) && ok; });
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
    const Benchmessung boden = Benchmessen([&] {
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
