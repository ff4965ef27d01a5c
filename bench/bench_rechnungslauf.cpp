// Part one: the invoice run with "only the file" over the previous year (and over its
// last month, for memory), in runs that alternate with its floor; medians are
// compared. The floor is the same work bare: the file number drawn through
// "config.ini" under its lock file (MariaDB: the counter's row), one select of
// the candidates with price rule, topic, account, cost centre and billing
// name, a prepared guarded stamp per tour in one transaction, the finance
// file's records written by a plain QFile loop; its records must equal the
// run's, byte for byte. The stamps of the year are cleared before every run (untimed),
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
#include <QLockFile>
#include <QSaveFile>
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

// The floor's field as the finance file has it: "|" and control characters
// become a blank, the text Windows-1252 ("?" for what it lacks).
QByteArray feld(const QString &text)
{
    QByteArray b;
    b.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'|' || c.category() == QChar::Other_Control)
            b += ' ';
        else if (u < 0x80 || (u >= 0xA0 && u < 0x100))
            b += char(u);
        else
            b += '?';
    }
    return b;
}

QByteArray datum(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy")).toLatin1();
}

// An amount in cents as the finance file writes it: "12", "12,5", "12,05".
QByteArray betrag(qint64 cent)
{
    const qint64 wert = cent < 0 ? -cent : cent;
    QByteArray t = (cent < 0 ? "-" : "") + QByteArray::number(wert / 100);
    if (wert % 100) {
        t += ',' + QByteArray::number(wert % 100).rightJustified(2, '0');
        if (t.endsWith('0'))
            t.chop(1);
    }
    return t;
}

// The floor's file number, drawn as the run draws it. SQLite: under the lock
// file "config.ini.lock" the key NewSystemlaufendeDateinummer of [Export] is
// read from "config.ini", the file written whole with the key one higher
// (QSaveFile, as every write of that file) and read back to be sure. MariaDB:
// the key is read from "config.ini", then the counter's row in
// `nummernkreise` is advanced and read in a transaction of its own.
int nummerziehen(Verbindung &v)
{
    const QString ini = Konfigurationsdatei();
    const QByteArray schluessel = "NewSystemlaufendeDateinummer=";
    const auto lesen = [&] {
        QFile f(ini);
        if (!f.open(QIODevice::ReadOnly))
            Benchabbruch(QStringLiteral("config.ini nicht lesbar"));
        return f.readAll();
    };
    const auto wert = [&](const QByteArray &inhalt) {
        const qsizetype ab = inhalt.indexOf("\n" + schluessel);
        if (ab < 0)
            return -1;
        const qsizetype von = ab + 1 + schluessel.size();
        return inhalt.mid(von, inhalt.indexOf('\n', von) - von).trimmed().toInt();
    };
    if (v.dialekt().istMySQL()) {
        wert(lesen());
        QSqlDatabase db = v.datenbank();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("update nummernkreise set wert = wert + 1 where name = ?"));
        q.addBindValue(QStringLiteral("NewSystemlaufendeDateinummer"));
        if (!q.exec() || q.numRowsAffected() < 1)
            Benchabbruch(QStringLiteral("Nummernkreis: ") + q.lastError().text());
        q.prepare(QStringLiteral("select wert from nummernkreise where name = ?"));
        q.addBindValue(QStringLiteral("NewSystemlaufendeDateinummer"));
        if (!q.exec() || !q.next())
            Benchabbruch(q.lastError().text());
        const int nummer = q.value(0).toInt() - 1;
        db.commit();
        return nummer;
    }
    QLockFile sperre(ini + QStringLiteral(".lock"));
    if (!sperre.tryLock(10000))
        Benchabbruch(QStringLiteral("config.ini gesperrt"));
    QByteArray inhalt = lesen();
    const int nummer = wert(inhalt);
    const qsizetype von = inhalt.indexOf("\n" + schluessel) + 1 + schluessel.size();
    qsizetype bis = inhalt.indexOf('\n', von);
    if (bis > von && inhalt.at(bis - 1) == '\r')
        --bis;
    inhalt.replace(von, bis - von, QByteArray::number(nummer + 1));
    QSaveFile neu(ini);
    neu.setDirectWriteFallback(true);
    if (nummer < 0 || !neu.open(QIODevice::WriteOnly) || neu.write(inhalt) != inhalt.size() || !neu.commit()
        || wert(lesen()) != nummer + 1)
        Benchabbruch(QStringLiteral("config.ini nicht geschrieben"));
    return nummer;
}

// The floor: the invoices it wrote into `datei` (the header carries the
// number it drew).
int boden(Verbindung &v, const Zeitraum &z, const QString &datei)
{
    // The finance file's records hold: the tour's date and due date, the
    // group, the amount (the topic's price rule: per paying participant or per
    // tour, its minimum up to a head count), topic and billing name, the
    // account of the origin's cost centre and the offer (a to z in any case,
    // the last row by key), the cost centre. All of it read in the one select,
    // the same fields the run reads from the list, the topics, the addresses
    // and the accounts, in the list's order (newest first).
    const int nummer = nummerziehen(v);
    QSqlDatabase db = v.datenbank();
    db.transaction();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "select f.zaehler, f.buchungsnr, f.von, f.gruppennr, f.preis, f.teilnehmerzahl, f.zuzahlendeteilnehmer, "
        "t.zaehler, t.preismitteilnehmerzahlmul, t.mindestpreis, t.preisminbispersonen, "
        "t.thema, h.kostenstelle, coalesce((select r.name from gruppenrechnungsadressen r where r.gruppe = "
        "f.gruppennr order by r.zaehler desc limit 1), g.name), "
        "(select k.kontonummer from kontonummern k where lower(k.herkunft) = lower(h.kostenstelle) and "
        "lower(k.angebot) = lower(a.name) order by k.zaehler desc limit 1) "
        "from fuehrungen f join gruppen g on g.zaehler = f.gruppennr left join themen t on t.zaehler = f.themennr "
        "left join angebote a on a.zaehler = t.angebot left join herkunft h on h.zaehler = f.herkunft "
        "where f.von >= ? and f.von < ? and f.bestaetigt = 1 and f.exportiert is null "
        "and (lower(f.zahlungsart) = 'rechnung' or f.nichterschienen = 1) "
        "order by f.von desc, g.name desc, g.ansprechpartner desc, f.zaehler desc"));
    q.addBindValue(Tagesgrenze(v, QStringLiteral("fuehrungen"), QStringLiteral("von"), z.von));
    q.addBindValue(Tagesgrenze(v, QStringLiteral("fuehrungen"), QStringLiteral("von"), z.bis));
    if (!q.exec())
        Benchabbruch(q.lastError().text());
    QSqlQuery stempel(db);
    stempel.prepare(QStringLiteral("update fuehrungen set exportiert = ? where zaehler = ? and exportiert is null"));
    const QDateTime jetzt = Jetzt();
    const QString teil = datei + QStringLiteral(".teil");
    QFile aus(teil);
    aus.open(QIODevice::WriteOnly | QIODevice::Truncate);
    aus.write("0|Velmor|" + QByteArray::number(nummer) + '|' + datum(jetzt.date()) + '|'
              + jetzt.time().toString(QStringLiteral("hh:mm:ss")).toLatin1() + "|0||||\r\n");
    int anzahl = 0;
    while (q.next()) {
        stempel.addBindValue(jetzt);
        stempel.addBindValue(q.value(0));
        if (!stempel.exec())
            Benchabbruch(stempel.lastError().text());
        if (stempel.numRowsAffected() <= 0)
            continue;
        ++anzahl;
        qint64 preis = 0;
        if (!q.value(7).isNull()) {
            const int zahlend = q.value(6).toInt() > 0 ? q.value(6).toInt() : q.value(5).toInt();
            preis = qRound64(q.value(4).toDouble() * 100);
            if (q.value(8).toBool())
                preis *= zahlend;
            const qint64 mindest = qRound64(q.value(9).toDouble() * 100);
            if (!q.value(9).isNull() && mindest > preis && (q.value(10).isNull() || q.value(10).toInt() >= zahlend))
                preis = mindest;
        }
        const QDate tag = q.value(2).toDateTime().date();
        const QByteArray beleg = "12ARZN" + QByteArray::number(anzahl).rightJustified(4, '0');
        const QString name = q.value(13).toString();
        const QByteArray text = feld(name.isEmpty() ? q.value(11).toString()
                                                    : q.value(11).toString() + QStringLiteral(", ") + name);
        const QByteArray satz = QByteArray::number(anzahl * 10000) + "|1|" + beleg + '|' + beleg + '|';
        aus.write("1|" + satz + '|' + datum(tag) + '|' + datum(tag) + "|1|000001|" + feld(q.value(3).toString())
                  + "||||" + betrag(preis) + '|' + text + "||" + datum(tag.addDays(14)) + "|||||||||||||01\r\n");
        aus.write("2|" + satz + "Sachkonto|" + feld(q.value(14).toString()) + "||||" + betrag(-preis) + '|' + text
                  + '|' + feld(q.value(12).toString()) + "|KT-9||||01" + QByteArray(26, '|') + "|0|0\r\n");
    }
    aus.close();
    QFile::remove(datei);
    QFile::rename(teil, datei);
    db.commit();
    return anzahl;
}

// The product's export file and the floor's must hold the same records (the
// headers differ by the file number only): the run stops when they do not.
void dateienvergleichen(const QString &exportordner, const QString &bodendatei)
{
    const QStringList dateien = QDir(exportordner).entryList({QStringLiteral("*.txt")}, QDir::Files);
    if (dateien.size() != 1)
        Benchabbruch(QStringLiteral("keine Exportdatei"));
    QFile a(QDir(exportordner).filePath(dateien.first())), b(bodendatei);
    a.open(QIODevice::ReadOnly);
    b.open(QIODevice::ReadOnly);
    QByteArray lauf = a.readAll(), boden = b.readAll();
    const qint64 laufgroesse = lauf.size(), bodengroesse = boden.size();
    lauf.remove(0, lauf.indexOf('\n'));
    boden.remove(0, boden.indexOf('\n'));
    if (lauf != boden)
        Benchabbruch(QStringLiteral("Die Datei des Bodens weicht ab: %1 gegen %2 Bytes (ohne Kopfsatz %3 gegen %4)")
                         .arg(laufgroesse).arg(bodengroesse).arg(lauf.size()).arg(boden.size()));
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
        dateienvergleichen(exportordner, bodendatei);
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
