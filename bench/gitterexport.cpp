// Export of a 100,000-row tour list to a workbook and to PDF: time and peak
// memory (VmHWM). The floor for the workbook is xlsxboden, a plain C program
// writing the same cells (numbers, date cells, texts) with libxlsxwriter in
// constant-memory mode, the cells already in its memory; the workbook and
// the floor run alternately, medians of the rounds. "Lesen" is the reading
// and converting of the rows into the workbook's cells without any output.
//
// The database as for bench_abfragen: VELMOR_BENCH_ENGINE sqlite (default) or
// mysql, VELMOR_BENCH_DATABASE the SQLite file or MariaDB database made by
// `velmor-setup --large`, VELMOR_BENCH_SERVER, VELMOR_BENCH_USER,
// VELMOR_BENCH_PASSWORD. Without a database a temporary SQLite file with
// 100,000 generated tours is made first.
//
//   bench_gitterexport [rows [rounds]]      (default 100000 and 3)

#include "Benchdatenbank.h"
#include "common/Uhr.h"
#include "controls/Gitterausgabe.h"
#include "data/Tabelle.h"
#include "setup/Grossdaten.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The cells of the list as xlsxboden reads them (see xlsxboden.c).
void Zellenschreiben(const QString &datei, const QList<Ausgabespalte> &spalten, Zeilenquelle &quelle,
                     const QVector<bool> &textzahlen)
{
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        Benchabbruch(f.errorString());
    QDataStream aus(&f);
    aus.setByteOrder(QDataStream::LittleEndian);
    aus.setFloatingPointPrecision(QDataStream::DoublePrecision);
    const auto text = [&](const QString &t) {
        const QByteArray utf8 = t.toUtf8();
        aus << quint32(utf8.size());
        aus.writeRawData(utf8.constData(), int(utf8.size()));
    };
    aus.writeRawData("VZB1", 4);
    const qint64 zeilenstelle = f.pos();
    aus << quint32(0) << quint32(spalten.size());
    for (const Ausgabespalte &s : spalten) {
        aus << s.breite / 7.0;
        text(s.titel);
    }
    quint32 zeilen = 0;
    QVector<Ausgabezelle> zellen;
    for (int n = quelle.naechsteZellen(zellen, textzahlen); n > 0; n = quelle.naechsteZellen(zellen, textzahlen)) {
        zeilen += quint32(n);
        for (const Ausgabezelle &z : std::as_const(zellen)) {
            aus << quint8(z.art);
            if (z.art == Ausgabezelle::Zahl)
                aus << z.zahl;
            else if (z.art == Ausgabezelle::Text)
                text(z.text);
            else if (z.art != Ausgabezelle::Leer) {
                const QDate d = z.art == Ausgabezelle::Uhrzeit ? QDate() : z.datum;
                const QTime t = z.art == Ausgabezelle::Tag ? QTime(0, 0) : z.zeit;
                aus << qint32(d.isValid() ? d.year() : 0) << qint32(d.isValid() ? d.month() : 0)
                    << qint32(d.isValid() ? d.day() : 0) << qint32(t.hour()) << qint32(t.minute())
                    << t.second() + t.msec() / 1000.0;
            }
        }
    }
    f.seek(zeilenstelle);
    aus << zeilen;
}

// One run of the floor: the seconds xlsxboden reports for its writing.
double Bodenlauf(const QString &zellen, const QString &mappe)
{
    QProcess boden;
    boden.start(QString::fromUtf8(XLSXBODEN), {zellen, mappe});
    if (!boden.waitForFinished(-1) || boden.exitCode() != 0)
        Benchabbruch(QStringLiteral("xlsxboden: ") + QString::fromLocal8Bit(boden.readAllStandardError()));
    return boden.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    Zeitzonevorbereiten();   // as the program does at start
    QApplication app(argc, argv);
    const int zeilen = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const int runden = argc > 2 ? qMax(1, QByteArray(argv[2]).toInt()) : 3;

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
    // The export reads "Gesamtpreis" texts as numbers.
    QVector<bool> textzahlen;
    for (const Ausgabespalte &s : ausgabe)
        textzahlen << (s.titel == QStringLiteral("Gesamtpreis"));
    bool ok = true;
    qint64 gelesen = 0;
    const Benchmessung lesen = Benchmessen([&] {
        Listenquelle quelle(modell, nummern);
        QVector<Ausgabezelle> zellen;
        for (int n = quelle.naechsteZellen(zellen, textzahlen); n > 0; n = quelle.naechsteZellen(zellen, textzahlen))
            gelesen += n;
    });
    {
        Listenquelle quelle(modell, nummern);
        Zellenschreiben(ordner.filePath("zellen.bin"), ausgabe, quelle, textzahlen);
    }
    // Alternating rounds of the workbook and the floor, each starting every other round.
    QList<double> mappen, boeden;
    double spitze = 0;
    for (int r = 0; r < runden; ++r)
        for (int schritt = 0; schritt < 2; ++schritt) {
            if ((schritt + r) % 2 == 0) {
                const Benchmessung xlsx = Benchmessen([&] {
                    Listenquelle quelle(modell, nummern);
                    ok = Listealsxlsx(ordner.filePath("liste.xlsx"), ausgabe, quelle, {}, &fehler) && ok;
                });
                mappen << xlsx.sekunden;
                spitze = qMax(spitze, xlsx.speicher);
            } else {
                boeden << Bodenlauf(ordner.filePath("zellen.bin"), ordner.filePath("boden.xlsx"));
            }
        }
    Berichtsauftrag auftrag;
    auftrag.titel = QStringLiteral("Führungsliste");
    auftrag.spalten = ausgabe;
    auftrag.quelle = [&] { return std::make_unique<Listenquelle>(modell, nummern); };
    const Benchmessung pdf = Benchmessen([&] { ok = Berichtalspdf(ordner.filePath("liste.pdf"), auftrag, {}, &fehler) && ok; });
    if (!ok) {
        std::fprintf(stderr, "Ausgabe fehlgeschlagen: %s\n", qPrintable(fehler));
        return 1;
    }

    const double mappe = Benchmedian(mappen);
    const double boden = Benchmedian(boeden);
    std::printf("Lesen: %6.2f s, Spitze %6.1f MB (%lld Zeilen als Zellen, ohne Ausgabe)\n", lesen.sekunden,
                lesen.speicher, gelesen);
    std::printf("xlsx:  %6.2f s (Median von %d), Spitze %6.1f MB, %.1f MB Datei\n", mappe, runden, spitze,
                QFileInfo(ordner.filePath("liste.xlsx")).size() / 1e6);
    std::printf("Boden: %6.2f s (xlsxboden: libxlsxwriter in C allein, Zellen im Speicher; %.1f MB Datei) -> "
                "Verhältnis %.2f\n",
                boden, QFileInfo(ordner.filePath("boden.xlsx")).size() / 1e6, mappe / boden);
    std::printf("PDF:   %6.2f s, Spitze %6.1f MB, %.1f MB Datei\n", pdf.sekunden, pdf.speicher,
                QFileInfo(ordner.filePath("liste.pdf")).size() / 1e6);
    return 0;
}
