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
#include "common/Uhr.h"
#include "controls/Gitterausgabe.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "output/Dokumentkonvertierung.h"
#include "output/Excelausgabe.h"
#include "output/Serienfelder.h"
#include "output/Wordfuellen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void zeile(const char *was, qint64 anzahl, const Benchmessung &m, const Benchmessung *boden = nullptr)
{
    if (boden)
        std::printf("%-34s %7lld %9.2f %9.1f %9.2f %9.1f %7.2f\n", was, anzahl, m.sekunden, m.speicher,
                    boden->sekunden, boden->speicher, m.sekunden / boden->sekunden);
    else
        std::printf("%-34s %7lld %9.2f %9.1f\n", was, anzahl, m.sekunden, m.speicher);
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
    const auto modul =
        Benchanmelden(daten, [](TKonfig &k) { k.vollstaendigerbenutzername = QStringLiteral("Max Mustermann"); });
    Verbindung &v = modul->Connection;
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
    Benchbriefvorlage(vorlage);
    QVector<QVector<TTupel>> felder;
    const Benchmessung bauen = Benchmessen([&] {
        for (int tour : touren) {
            Serienfelderbilden(tour, QStringLiteral("fuehrungen"));
            felder << Serienfelder;
        }
    });
    zeile("Serienfelder der Touren", touren.size(), bauen);
    QDir().mkpath(ordner.filePath(QStringLiteral("briefe")));
    QStringList dokumente;
    const Benchmessung fuellen = Benchmessen([&] {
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
        const Benchmessung pdf = Benchmessen([&] {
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
        const Benchmessung boden = Benchmessen([&] {
            if (!Dokumentekonvertieren(kopien, QStringLiteral("pdf"), ordner.filePath(QStringLiteral("bodenpdf")),
                                       nullptr, &fehler))
                Benchabbruch(fehler);
        });
        const Benchmessung gesamt{bauen.sekunden + fuellen.sekunden + pdf.sekunden,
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
        const Benchmessung export_ = Benchmessen([&] {
            if (!Serienfelderexportieren(QStringLiteral("sqlgruppen"), liste, datei, &fehler))
                Benchabbruch(fehler);
        });
        const Benchmessung boden = Benchmessen([&] {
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
