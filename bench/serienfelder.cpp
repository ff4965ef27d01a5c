// Letters and merge-field exports on a large database: time and peak memory
// (VmHWM).
//
// Letters: for the first N tours by start (default 1,000) the merge fields,
// the fill of a one-page template with 30 placeholders, and the PDF through
// LibreOffice; the floor is N copies of one filled letter converted by
// soffice in the same batches. Exports: the merge fields of M addresses
// (default 100,000) as a workbook, and of at most 65,535 as a .xls stream;
// the floor is the same statement read through QtSql, its columns written by
// the same workbook writer.
//
// The database as for bench_abfragen (VELMOR_BENCH_ENGINE, VELMOR_BENCH_DATABASE,
// VELMOR_BENCH_SERVER, VELMOR_BENCH_USER, VELMOR_BENCH_PASSWORD); without one a
// temporary SQLite file with generated tours is made first.
//
//   bench_serienfelder [letters] [addresses]

#include "Benchdatenbank.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "controls/Gitterausgabe.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "output/Dokumentkonvertierung.h"
#include "output/Excelausgabe.h"
#include "output/Serienfelder.h"
#include "output/Wordfuellen.h"
#include "output/Zipdatei.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>

namespace {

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

struct Messung
{
    double sekunden;
    double speicher;
};

template<typename F>
Messung messen(F &&lauf)
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
    f.close();
    QElapsedTimer uhr;
    uhr.start();
    lauf();
    return {uhr.nsecsElapsed() / 1e9, spitzenspeicher()};
}

void zeile(const char *was, qint64 anzahl, const Messung &m, const Messung *boden = nullptr)
{
    if (boden)
        std::printf("%-34s %7lld %9.2f %9.1f %9.2f %9.1f %7.2f\n", was, anzahl, m.sekunden, m.speicher,
                    boden->sekunden, boden->speicher, m.sekunden / boden->sekunden);
    else
        std::printf("%-34s %7lld %9.2f %9.1f\n", was, anzahl, m.sekunden, m.speicher);
}

// A one-page letter with 30 placeholders, some split over two runs.
void vorlageSchreiben(const QString &datei)
{
    static const char *namen[] = {"briefkopfzeile1", "briefkopfzeile2", "briefkopfzeile3", "briefkopfzeile4",
                                  "briefkopfzeile5", "ansprechpartner_anredelang", "ansprechpartner_name",
                                  "fuehrungszeitraum_lang", "fuehrungszeitraum_kurz_mit_endzeit", "themenname",
                                  "teilnehmerzahl", "gesamtpreis", "treffpunkt", "buchungsnr", "sprache",
                                  "guidename", "guidevorname", "zahlungsart", "aktueller_Nutzer", "nutzer_Tel",
                                  "nutzer_EMail", "datum_1", "datum_2", "fuehrungsbeginn", "bis_zeit", "dauer_in_min",
                                  "anzahlgesplitteFuehrungen", "gesamte_Teilnehmer", "angebotsname", "email"};
    QString koerper;
    for (int i = 0; i < 30; ++i) {
        const QString name = QString::fromLatin1(namen[i]);
        koerper += i % 3 == 0 ? QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">Feld %1: &lt;%2</w:t></w:r>"
                                               "<w:r><w:t>%3&gt;</w:t></w:r></w:p>")
                                    .arg(i)
                                    .arg(name.left(5), name.mid(5))
                              : QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">Feld %1: &lt;%2&gt;</w:t></w:r></w:p>")
                                    .arg(i)
                                    .arg(name);
    }
    const QByteArray kopf = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
    const QVector<Zipteil> teile = {
        {QStringLiteral("[Content_Types].xml"),
         kopf + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
                "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
                "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" ContentType=\"application/"
                "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"},
        {QStringLiteral("_rels/.rels"),
         kopf + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                "Target=\"word/document.xml\"/></Relationships>"},
        {QStringLiteral("word/document.xml"),
         kopf + "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
             + koerper.toUtf8() + "</w:body></w:document>"}};
    QString fehler;
    if (!Zipdateischreiben(datei, teile, &fehler))
        Benchabbruch(fehler);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    Zeitzonevorbereiten();
    QApplication app(argc, argv);
    const int briefe = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    const int adressen = argc > 2 ? QByteArray(argv[2]).toInt() : 100000;
    QTemporaryDir ordner;
    const Verbindungsdaten daten = Benchdatenbank(ordner, 5000);
    Globalkonfig = TKonfig();
    Globalkonfig.SQLProvider = daten.provider;
    Globalkonfig.SQLServer = daten.server;
    Globalkonfig.SQLUser = daten.benutzer;
    Globalkonfig.SQLKennwort = daten.kennwort;
    Globalkonfig.SQLDatabase = daten.datenbank;
    Globalkonfig.vollstaendigerbenutzername = QStringLiteral("Max Mustermann");
    Benutzerangemeldet = true;
    TDatenbank modul;
    Verbindung &v = modul.Connection;
    std::printf("Engine %s, %s\n", daten.provider == u"MySQL" ? "MariaDB" : "SQLite", qPrintable(daten.datenbank));
    std::printf("%-34s %7s %9s %9s %9s %9s %7s\n", "Lauf", "Anzahl", "Zeit s", "Spitze MB", "Boden s", "Boden MB",
                "Faktor");

    // ---- letters ----
    QVector<int> touren;
    QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler from fuehrungen where von is not null order by von, zaehler")
                               + v.dialekt().begrenzung(briefe));
    while (q.next())
        touren << q.value(0).toInt();
    const QString vorlage = ordner.filePath(QStringLiteral("vorlage.docx"));
    vorlageSchreiben(vorlage);
    QVector<QVector<TTupel>> felder;
    const Messung bauen = messen([&] {
        for (int tour : touren) {
            Serienfelderbilden(tour, QStringLiteral("fuehrungen"));
            felder << Serienfelder;
        }
    });
    zeile("Serienfelder der Touren", touren.size(), bauen);
    QDir().mkpath(ordner.filePath(QStringLiteral("briefe")));
    QStringList dokumente;
    const Messung fuellen = messen([&] {
        for (int i = 0; i < felder.size(); ++i) {
            const QString datei = ordner.filePath(QStringLiteral("briefe/brief%1.docx").arg(i));
            if (Wordplatzhalterfuellen(vorlage, datei, felder.at(i)) < 0)
                Benchabbruch(QStringLiteral("Füllen fehlgeschlagen"));
            dokumente << datei;
        }
    });
    zeile("Briefe füllen", dokumente.size(), fuellen);
    felder.clear();
    if (Sofficepfad().isEmpty()) {
        std::printf("LibreOffice fehlt: keine PDF-Messung\n");
    } else {
        QString fehler;
        const Messung pdf = messen([&] {
            if (!Dokumentekonvertieren(dokumente, QStringLiteral("pdf"), ordner.filePath(QStringLiteral("pdf")), nullptr,
                                       &fehler))
                Benchabbruch(fehler);
        });
        QDir().mkpath(ordner.filePath(QStringLiteral("kopien")));
        QStringList kopien;
        for (int i = 0; i < dokumente.size(); ++i) {
            kopien << ordner.filePath(QStringLiteral("kopien/kopie%1.docx").arg(i));
            QFile::copy(dokumente.first(), kopien.last());
        }
        const Messung boden = messen([&] {
            if (!Dokumentekonvertieren(kopien, QStringLiteral("pdf"), ordner.filePath(QStringLiteral("bodenpdf")),
                                       nullptr, &fehler))
                Benchabbruch(fehler);
        });
        const Messung gesamt{bauen.sekunden + fuellen.sekunden + pdf.sekunden,
                             qMax(bauen.speicher, qMax(fuellen.speicher, pdf.speicher))};
        zeile("PDF (soffice)", dokumente.size(), pdf, &boden);
        zeile("Briefe gesamt: Felder, Füllen, PDF", dokumente.size(), gesamt, &boden);
    }

    // ---- merge-field exports of addresses ----
    for (const bool mappe : {true, false}) {
        // The statement has no LIMIT of its own, so that the list reads it a page at a time as the address list does.
        const int grenze = mappe ? adressen : qMin(adressen, 65535);
        const QVariant letzter = v.einzelwert(QStringLiteral("select zaehler from gruppen order by zaehler")
                                              + v.dialekt().begrenzung(1, grenze - 1));
        const QString sql = QStringLiteral("select * from gruppen where zaehler <= %1 order by zaehler")
                                .arg(letzter.isValid() ? letzter.toLongLong() : Q_INT64_C(9223372036854775807));
        const int anzahl = v.einzelwert(QStringLiteral("select count(*) from gruppen where zaehler <= %1")
                                            .arg(letzter.isValid() ? letzter.toLongLong() : Q_INT64_C(9223372036854775807)))
                               .toInt();
        Abfrage liste(&v);
        liste.setSql(sql);
        liste.open();
        Globalkonfig.excelviaole = mappe;
        const QString datei = ordner.filePath(mappe ? QStringLiteral("adressen.xlsx") : QStringLiteral("adressen.xls"));
        QString fehler;
        const Messung export_ = messen([&] {
            if (!Serienfelderexportieren(QStringLiteral("sqlgruppen"), liste, datei, &fehler))
                Benchabbruch(fehler);
        });
        const Messung boden = messen([&] {
            QSqlQuery roh(v.datenbank());
            roh.setForwardOnly(true);
            roh.exec(sql);
            Textarbeitsmappe boden(ordner.filePath(QStringLiteral("boden.xlsx")), QStringLiteral("Exporttabelle"));
            QStringList kopf;
            for (int s = 0; s < roh.record().count(); ++s)
                kopf << roh.record().fieldName(s);
            boden.zeile(kopf);
            while (roh.next()) {
                QStringList werte;
                for (int s = 0; s < kopf.size(); ++s)
                    werte << roh.value(s).toString();
                boden.zeile(werte);
            }
            if (!boden.abschliessen(&fehler))
                Benchabbruch(fehler);
        });
        zeile(mappe ? "Serienfelder der Adressen als .xlsx" : "Serienfelder der Adressen als .xls", anzahl, export_,
              &boden);
    }
    return 0;
}
