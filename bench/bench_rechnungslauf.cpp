// Part one: the invoice run with "only the file" over the previous year (and over its
// last month, for memory), in runs that alternate with its floor; medians are
// compared. The floor is the same work bare through QtSql: one select of the
// candidates with topic, offer, cost centre and billing name, a prepared
// guarded stamp per tour in one transaction, the lines written by a plain
// QFile loop. The stamps of the year are cleared before every run (untimed),
// so the run writes: give it a copy of the database.
// Part two: 200 invoice documents of the year's first tours, beside the
// letter benchmark's steps for the same tours (merge fields and the fill of
// the same one-page template), and the peak memory after 50 and after 200.
// See bench/README.md.

#include "Benchdatenbank.h"
#include "app/Programmstart.h"
#include "common/Umgebung.h"
#include "common/Uhr.h"
#include "data/Abfragebau.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Listenmodell.h"
#include "data/Tools.h"
#include "output/Serienfelder.h"
#include "output/Wordfuellen.h"
#include "tours/Fuehrungsliste.h"
#include "tours/Rechnungslauf.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Zeitraum
{
    QDate von, bis;   // bis exclusive
};

void stempelloeschen(Verbindung &v, const Zeitraum &z)
{
    v.ausfuehren(QStringLiteral("update fuehrungen set exportiert = null where von >= ? and von < ?"),
                 {Tagesgrenze(v, QStringLiteral("fuehrungen"), QStringLiteral("von"), z.von),
                  Tagesgrenze(v, QStringLiteral("fuehrungen"), QStringLiteral("von"), z.bis)});
}

void ordnerleeren(const QString &ordner)
{
    const QDir d(ordner);
    for (const QString &f : d.entryList(QDir::Files))
        QFile::remove(d.filePath(f));
}

// The tour list over the period, read as the window reads it.
std::unique_ptr<TFuehrungsliste> listeoeffnen(const Zeitraum &z)
{
    auto liste = std::make_unique<TFuehrungsliste>();
    liste->Zeitraum->setCurrentIndex(0);
    liste->Dateedit1->setDate(z.von);
    liste->Dateedit2->setDate(z.bis.addDays(-1));
    liste->sqlausfuehren = true;
    liste->aktualisieren();
    return liste;
}

// The run's share of reading the list: the rows that may be due, with the
// fields the run reads, in one statement as the run reads them; the rows.
qint64 listelesen(const Datenmenge &liste)
{
    QVector<int> felder;
    for (const char *f : {"zaehler", "buchungsnr", "von", "gruppennr", "themennr", "teilnehmerzahl",
                          "zuzahlendeteilnehmer", "preis", "bestaetigt", "zahlungsart", "nichterschienen", "exportiert",
                          "fuehrungsherkunft", "thema"})
        felder.append(liste.feldindex(QString::fromLatin1(f)));
    return Listenauswahllesen(liste, felder,
                              QStringLiteral("bestaetigt <> 0 and exportiert is null and (nichterschienen <> 0 or "
                                             "lower(zahlungsart) = 'rechnung')"))
        .size();
}

// The floor: the invoices it wrote.
int boden(Verbindung &v, const Zeitraum &z, const QString &datei)
{
    QSqlDatabase db = v.datenbank();
    db.transaction();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "select f.zaehler, f.buchungsnr, f.von, f.gruppennr, f.preis, f.teilnehmerzahl, f.herkunft, f.themennr, "
        "t.thema, a.name, h.kostenstelle, coalesce((select r.name from gruppenrechnungsadressen r where r.gruppe = "
        "f.gruppennr order by r.zaehler desc limit 1), g.name) "
        "from fuehrungen f join gruppen g on g.zaehler = f.gruppennr left join themen t on t.zaehler = f.themennr "
        "left join angebote a on a.zaehler = t.angebot left join herkunft h on h.zaehler = f.herkunft "
        "where f.von >= ? and f.von < ? and f.bestaetigt = 1 and f.exportiert is null "
        "and (lower(f.zahlungsart) = 'rechnung' or f.nichterschienen = 1) order by f.von"));
    q.addBindValue(Tagesgrenze(v, QStringLiteral("fuehrungen"), QStringLiteral("von"), z.von));
    q.addBindValue(Tagesgrenze(v, QStringLiteral("fuehrungen"), QStringLiteral("von"), z.bis));
    if (!q.exec())
        Benchabbruch(q.lastError().text());
    QSqlQuery stempel(db);
    stempel.prepare(QStringLiteral("update fuehrungen set exportiert = ? where zaehler = ? and exportiert is null"));
    const QDateTime jetzt = Jetzt();
    QFile aus(datei);
    aus.open(QIODevice::WriteOnly | QIODevice::Truncate);
    aus.write("Kopfsatz\r\n");
    int anzahl = 0;
    while (q.next()) {
        stempel.addBindValue(jetzt);
        stempel.addBindValue(q.value(0));
        if (!stempel.exec())
            Benchabbruch(stempel.lastError().text());
        if (stempel.numRowsAffected() <= 0)
            continue;
        const QByteArray gemeinsam = q.value(0).toByteArray() + ';' + q.value(1).toByteArray() + ';'
                                     + q.value(2).toDateTime().date().toString(Qt::ISODate).toUtf8() + ';'
                                     + q.value(3).toByteArray() + ';' + q.value(4).toByteArray() + ';';
        aus.write(gemeinsam + q.value(10).toByteArray() + ';' + q.value(9).toByteArray() + "\r\n");
        aus.write(gemeinsam + q.value(8).toByteArray() + ", " + q.value(11).toByteArray() + "\r\n");
        ++anzahl;
    }
    aus.close();
    db.commit();
    return anzahl;
}

} // namespace

int main(int argc, char *argv[])
{
    Zeitzonevorbereiten();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int laeufe = Benchlaeufe();

    QTemporaryDir ordner;
    const QString exportordner = ordner.filePath(QStringLiteral("export"));
    QDir().mkpath(exportordner);
    setzeProgrammpfad(ordner.path());
    {
        IniDatei ini(Konfigurationsdatei());
        ini.writeString(QStringLiteral("Export"), QStringLiteral("NewSystemlaufendeDateinummer"), QStringLiteral("1"));
        ini.writeString(QStringLiteral("Export"), QStringLiteral("NewSystemAblagePfad"), exportordner);
        ini.writeString(QStringLiteral("global"), QStringLiteral("Einrichtung"), QString());
    }
    const Verbindungsdaten daten = Benchdatenbank(ordner, 20000);
    const auto modul = Benchanmelden(daten, [&](TKonfig &k) {
        k.benutzerfuehrungenschreiben = true;
        k.benutzerguidezaehler = 0;
        k.ExportNewSystemAblagePfad = exportordner;
        k.ExportNewSystemFaelligkeitinTagen = QStringLiteral("14");
        k.ExportNewSystemKostentraeger = QStringLiteral("KT-9");
    });
    Datenmodulstartschritte();
    Verbindung &v = modul->Connection;

    // The previous year before the newest tour's year, and its last month.
    const QDate neueste = v.einzelwert(QStringLiteral("select max(von) from fuehrungen")).toDateTime().date();
    const int jahr = (neueste.isValid() ? neueste.year() : 2027) - 2;
    const Zeitraum jahreslauf{QDate(jahr, 1, 1), QDate(jahr + 1, 1, 1)};
    const Zeitraum monatslauf{QDate(jahr, 12, 1), QDate(jahr + 1, 1, 1)};
    setzeUhr(QDateTime(QDate(jahr + 1, 6, 17), QTime(10, 15, 30)));
    // An account row for every cost centre and offer that has none yet, for the records to look up.
    v.ausfuehren(QStringLiteral("update herkunft set kostenstelle = ? where kostenstelle is null or kostenstelle = ''"),
                 {QStringLiteral("4900")});
    v.ausfuehren(QStringLiteral("insert into kontonummern (kontonummer, herkunft, angebot) select %1, h.kostenstelle, "
                                "a.name from herkunft h, angebote a where not exists (select 1 from kontonummern k "
                                "where k.herkunft = h.kostenstelle and k.angebot = a.name) order by h.zaehler, a.zaehler")
                     .arg(v.dialekt().verkettung({QStringLiteral("'8'"), QStringLiteral("h.zaehler"),
                                                  QStringLiteral("a.zaehler")})));

    const QString bodendatei = ordner.filePath(QStringLiteral("boden.txt"));
    struct Reihe
    {
        QList<double> lauf, boden, liste;
        qint64 zeilen = 0;
        double spitze = 0;
        qint64 anweisungen = 0;
        int anzahl = 0, bodenanzahl = 0;
    };
    const auto messen = [&](const Zeitraum &z, Reihe &r) {
        stempelloeschen(v, z);
        ordnerleeren(exportordner);
        const auto liste = listeoeffnen(z);
        const qint64 vorher = v.anweisungen();
        Rechnungslaufergebnis e;
        const Benchmessung m = Benchmessen([&] { e = Rechnungslaufausfuehren(*datenbank->SQLFuehrungen, true); });
        if (!e.ausgefuehrt)
            Benchabbruch(e.meldung);
        r.lauf << m.sekunden;
        stempelloeschen(v, z);
        r.liste << Benchmessen([&] { r.zeilen = listelesen(*datenbank->SQLFuehrungen); }).sekunden;
        r.spitze = qMax(r.spitze, m.speicher);
        r.anweisungen = v.anweisungen() - vorher;
        r.anzahl = e.anzahl;
        stempelloeschen(v, z);
        r.boden << Benchmessen([&] { r.bodenanzahl = boden(v, z, bodendatei); }).sekunden;
    };
    Reihe jahrreihe, monatreihe;
    for (int i = 0; i < laeufe; ++i) {
        messen(jahreslauf, jahrreihe);
        messen(monatslauf, monatreihe);
    }
    stempelloeschen(v, jahreslauf);
    ordnerleeren(exportordner);

    std::printf("%s, %s, Jahr %d, %d Läufe\n", v.dialekt().istMySQL() ? "MariaDB" : "SQLite",
                qPrintable(daten.datenbank), jahr, laeufe);
    // ---- invoice documents ----
    constexpr int kDokumente = 200;
    const QString vorlage = ordner.filePath(QStringLiteral("rechnung.docx"));
    Benchbriefvorlage(vorlage);
    v.ausfuehren(QStringLiteral("update herkunft set rechnungsdatei = ?, rechnungsausfalldatei = ?"), {vorlage, vorlage});
    datenbank->Herkunft->refresh();
    const QString briefe = ordner.filePath(QStringLiteral("Briefe"));
    QDir().mkpath(briefe);
    Globalkonfig.wordformularspeicherpfad = briefe;
    Globalkonfig.Worddokumenteinordnernabspeichern = false;
    QList<int> touren;
    QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler from fuehrungen where von >= ? and herkunft is not null "
                                              "order by von, zaehler")
                                   + v.dialekt().begrenzung(kDokumente),
                               {Tagesgrenze(v, QStringLiteral("fuehrungen"), QStringLiteral("von"), jahreslauf.von)});
    while (q.next())
        touren << q.value(0).toInt();
    QList<double> dokumentzeiten, briefzeiten;
    double spitze50 = 0, spitze200 = 0, briefspitze = 0;
    for (int i = 0; i < laeufe; ++i) {
        ordnerleeren(briefe);
        Benchspitzezuruecksetzen();
        QElapsedTimer uhr;
        uhr.start();
        for (int n = 0; n < touren.size(); ++n) {
            if (Rechnungsdokumenterstellen(touren.at(n), false).ergebnis != Rechnungsdokument::Ergebnis::Erstellt)
                Benchabbruch(QStringLiteral("Die Rechnung zu Führung %1 wurde nicht erstellt.").arg(touren.at(n)));
            if (n == 49)
                spitze50 = qMax(spitze50, Benchspitzenspeicher());
        }
        dokumentzeiten << uhr.nsecsElapsed() / 1e9;
        spitze200 = qMax(spitze200, Benchspitzenspeicher());
        ordnerleeren(briefe);
        const Benchmessung m = Benchmessen([&] {
            for (int n = 0; n < touren.size(); ++n) {
                Serienfelderbilden(touren.at(n), QStringLiteral("fuehrungen"));
                if (Wordplatzhalterfuellen(vorlage, QDir(briefe).filePath(QStringLiteral("brief%1.docx").arg(n)),
                                           Serienfelder) < 0)
                    Benchabbruch(QStringLiteral("Füllen fehlgeschlagen"));
            }
        });
        briefzeiten << m.sekunden;
        briefspitze = qMax(briefspitze, m.speicher);
    }
    ordnerleeren(briefe);

    const auto zeigen = [](const char *name, const Reihe &r) {
        std::printf("%s: %d Rechnungen (Boden %d), %lld Anweisungen; Lauf %.1f ms, Boden %.1f ms, %.2fx; "
                    "Spitze %.0f MB; davon Liste lesen (%lld Zeilen) %.1f ms\n",
                    name, r.anzahl, r.bodenanzahl, qlonglong(r.anweisungen), 1000 * Benchmedian(r.lauf),
                    1000 * Benchmedian(r.boden), Benchmedian(r.lauf) / Benchmedian(r.boden), r.spitze,
                    qlonglong(r.zeilen), 1000 * Benchmedian(r.liste));
    };
    zeigen("Jahr", jahrreihe);
    zeigen("Dezember", monatreihe);
    std::printf("%lld Rechnungsdokumente: %.2f ms je Rechnung; Briefschritte (Serienfelder und Füllen) %.2f ms je "
                "Brief, %.2fx; Spitze nach 50 %.0f MB, nach %lld %.0f MB (Briefe %.0f MB)\n",
                qlonglong(touren.size()), 1000 * Benchmedian(dokumentzeiten) / touren.size(),
                1000 * Benchmedian(briefzeiten) / touren.size(), Benchmedian(dokumentzeiten) / Benchmedian(briefzeiten),
                spitze50, qlonglong(touren.size()), spitze200, briefspitze);
    return 0;
}
