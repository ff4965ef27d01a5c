// The fault walk: every routine that writes more than one row runs once
// undisturbed, to count its statements, and then once for each statement with
// a fault at that statement: on MariaDB the relay loses the server's reply,
// or drops the connection before the statement arrives; on SQLite the
// statement is interrupted; on both engines a trigger refuses each kind of
// change of each table the routine changes. After each
// run: the database is as before or as after the undisturbed run (or, for a
// routine of several independent steps, after a whole number of them), a
// failure is reported as one in German and never claims "nothing changed"
// when the outcome is open, no transaction is left open, and the next write
// lands. A routine that also writes files checks them against the database
// after each run (the invoice run: an export file exactly when the stamps
// stand, its number taken exactly then or the gap named). A list read again
// after the commit that fails is the list's failure, never the change's.
// The walk names its counts per routine and fault (places, failures reported,
// open outcomes) in the test's output.

#include "Relais.h"
#include "SkriptAntwortgeber.h"
#include "Sqliteunterbrechung.h"
#include "TestDatenbank.h"
#include "addresses/Adresslistenhilfen.h"
#include "addresses/Adressroutinen.h"
#include "addresses/Gruppenkonfiguration.h"
#include "admin/Datenbankwerkzeuge.h"
#include "admin/Datenmigration.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Nummernkreise.h"
#include "data/Tools.h"
#include "output/Importspaltenwahl.h"
#include "resources/Guidepflege.h"
#include "resources/Raumbelegungsbearbeitung.h"
#include "tours/Fuehrungskopien.h"
#include "tours/Fuehrungstools.h"
#include "tours/Fuehrungsverwaltung.h"
#include "tours/Rechnungslauf.h"
#include "tours/Themenpflege.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <functional>

namespace {

enum class Stoerart { Unterbrechung, Ausloeser, AntwortVerlieren, Trennen };

const char *artname(Stoerart art)
{
    switch (art) {
    case Stoerart::Unterbrechung: return "Unterbrechung";
    case Stoerart::Ausloeser: return "Auslöser";
    case Stoerart::AntwortVerlieren: return "Antwort verloren";
    case Stoerart::Trennen: return "Verbindung getrennt";
    }
    return "";
}

// What a routine reported: success, and every text it showed or threw.
struct Ergebnis
{
    bool erfolg = false;
    QString meldung;
};

struct Fall
{
    QString name;
    std::function<Ergebnis()> ausfuehren;
    // Files and settings a routine writes besides the database: put back
    // before each run, and checked after it (empty: consistent).
    std::function<void()> vorbereiten = {};
    std::function<QString(const Ergebnis &)> pruefen = {};
};

// Every table the routines touch; keys of rows made by a run (1000 and above)
// are compared as "neu", since a key the server gave away is not given again.
const QStringList kTabellen{
    "fuehrungen",     "raumbelegungen",   "technik",          "fuehrungenraeume",       "guidefuehrungen",
    "guideanfragenabsagen", "interesseanfuehrung", "herkunftzuordnung", "nutzerhistorie", "gruppen",
    "gruppennrkategorienr", "gruppennrverteilerprionr", "gruppenbrechtigungen", "gruppenrechnungsadressen",
    "themen",         "unterthemen",      "guidethemen",      "laender",                "bundeslaender",
    "kategorien",     "guides",           "sprachen",         "guidehostsprachen"};

const QString kImport = QStringLiteral("Excelimport-+@+-");

QDateTime zeit(int tag, int stunde, int minute = 0) { return QDateTime(QDate(2026, 5, tag), QTime(stunde, minute)); }
} // namespace

class TestFehlergang : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<Relais> m_relais;
    std::unique_ptr<TDatenbank> m_modul;
    QTemporaryDir m_ordner;
    QList<Fall> m_faelle;
    QHash<QString, QList<QSqlRecord>> m_bestand;   // the office's rows by table
    std::unique_ptr<Abfrage> m_rechnungsliste;     // the tour list of the invoice run
    // Per routine and fault: the places, the failures reported, the open outcomes reported.
    QStringList m_zaehlung;

    bool mariadb() const { return m_db->engine() == Engine::MySQL; }
    Verbindung &eigene() { return m_db->verbindung(); }
    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }

    // The small office every run starts from, written once; its rows are kept.
    void bestandAnlegen()
    {
        eigene().transaktionBeginnen();
        for (const QString &t : kTabellen + QStringList{"infos", "raeume"})
            sql("delete from " + t);
        sql("insert into guides (zaehler, name, vorname, deutsch, englisch) values (1, 'Kurz', 'Eva', 1, 1), "
            "(9, 'noch niemand', '', 0, 0), (2, 'Lang', 'Uwe', 1, 0)");
        sql("insert into sprachen (zaehler, sprache) values (1, 'deutsch'), (2, 'englisch')");
        sql("insert into themen (zaehler, thema, preismitteilnehmerzahlmul) values (1, 'Stadtführung', 1), "
            "(2, 'Altes Thema', 0)");
        sql("insert into unterthemen (zaehler, titel, thema) values (4, 'Teil', 1), (5, 'Alt A', 2), (6, 'Alt B', 2)");
        sql("insert into guidethemen (zaehler, guidenr, themennr) values (1, 1, 2), (2, 2, 1)");
        sql("insert into herkunftzuordnung (zaehler, herkunft, thema, fuehrung, guide) values (1, 1, 2, null, null), "
            "(2, 1, null, 10, null), (3, 1, null, null, 2)");
        sql("insert into raeume (zaehler, bezeichnung) values (1, 'Saal')");
        sql("insert into bundeslaender (zaehler, bundesland) values (1, 'Bayern')");
        sql("insert into laender (zaehler, land) values (1, 'Bayern'), (2, 'Frankreich')");
        sql("insert into kategorien (zaehler, kategorie) values (1, 'Schule')");
        sql("insert into gruppen (zaehler, institution, name, vorname, strasse, land, letzteaenderungvon, "
            "ansprechpartnervon) values (5, 0, 'Muster', 'Eva', 'Weg 1', 'Bayern', 'Eva', null), "
            "(6, 0, 'Kontakt', 'Karl', '', '', 'Eva', 5), (20, 0, 'Import', 'Anna', '', '', ?, null), "
            "(21, 1, '', '', '', 'Frankreich', ?, null)",
            {kImport, kImport});
        sql("update gruppen set organisation = 'Verein B' where zaehler = 21");
        sql("insert into gruppennrkategorienr (zaehler, gruppennr, kategorienr) values (1, 5, 1), (2, 20, 1)");
        sql("insert into gruppennrverteilerprionr (zaehler, gruppennr, verteilerprionr) values (1, 5, 1)");
        sql("insert into gruppenbrechtigungen (zaehler, gruppennr, nutzernr) values (1, 5, 4)");
        sql("insert into gruppenrechnungsadressen (zaehler, gruppe, name) values (1, 5, 'Rechnung')");
        const QString tour = "insert into fuehrungen (zaehler, von, bis, ankunft, angelegtam, gruppennr, "
                             "ansprechpartnernr, themennr, guidenr, buchungsnr, teilnehmerzahl, zuzahlendeteilnehmer, "
                             "raumbelegungszaehler, gesplittetvon, bemerkungen) "
                             "values (?, ?, ?, ?, ?, ?, ?, 1, 1, '00042/2026', ?, ?, ?, ?, ?)";
        sql(tour, {10, zeit(10, 10), zeit(10, 11, 30), zeit(10, 9, 45), zeit(1, 8), 5, 6, 40, 30, 3, 10, ""});
        sql(tour, {12, zeit(10, 10), zeit(10, 11, 30), QVariant(), zeit(1, 8), 5, QVariant(), 10, 10, QVariant(), 10,
                   ""});
        sql(tour, {11, zeit(11, 14), zeit(11, 15), QVariant(), zeit(1, 8), 20, QVariant(), 40, 0, QVariant(),
                   QVariant(), "eins<br>zwei"});
        // Due for the invoice run.
        sql(tour, {13, zeit(12, 10), zeit(12, 11), QVariant(), zeit(1, 8), 5, QVariant(), 12, 12, QVariant(),
                   QVariant(), ""});
        sql("update fuehrungen set bestaetigt = 1, zahlungsart = 'Rechnung', preis = 5, buchungsnr = '00043/2026' "
            "where zaehler = 13");
        sql("insert into raumbelegungen (zaehler, raumnr, von, gruppennr, ansprechpartnernr) values (3, 1, ?, 5, null), "
            "(4, 1, ?, null, 6)",
            {zeit(10, 10), zeit(12, 10)});
        sql("insert into technik (zaehler, raumbelegungsnr, text) values (1, 3, 'Beamer')");
        sql("insert into fuehrungenraeume (zaehler, fuehrung, raumbuchung) values (1, 10, 3), (2, 11, 4)");
        sql("insert into guidefuehrungen (zaehler, fuehrung, guide) values (1, 10, 1)");
        sql("insert into guideanfragenabsagen (zaehler, guide, fuehrung) values (1, 1, 10)");
        sql("insert into interesseanfuehrung (zaehler, fuehrung, guide) values (1, 10, 1), (2, 11, 2)");
        eigene().transaktionAbschliessen();
        for (const QString &t : kTabellen) {
            QSqlQuery q = eigene().ausfuehren("select * from " + t);
            while (q.next())
                m_bestand[t] << q.record();
        }
    }

    // The tables written back to the office's rows, in one transaction.
    void bestand(const QStringList &tabellen = kTabellen)
    {
        eigene().transaktionBeginnen();
        for (const QString &t : tabellen + QStringList{"infos"}) {
            sql("delete from " + t);
            for (const QSqlRecord &zeile : std::as_const(m_bestand[t])) {
                QStringList spalten;
                QVariantList werte;
                for (int i = 0; i < zeile.count(); ++i) {
                    spalten << zeile.fieldName(i);
                    werte << zeile.value(i);
                }
                sql(QString("insert into %1 (%2) values (%3)")
                        .arg(t, spalten.join(", "), QStringList(spalten.size(), "?").join(", ")),
                    werte);
            }
        }
        eigene().transaktionAbschliessen();
        // The lists of the windows from which the routines are called stand
        // open; those of the tables written back are read again.
        for (Tabelle *t : {datenbank->Fuehrungen, datenbank->Fuehrungen2, datenbank->Gruppen, datenbank->Themen,
                           datenbank->Unterthemen, datenbank->Herkunftzuordnung, datenbank->GuideThemen,
                           datenbank->Laender, datenbank->Raumbelegungen, datenbank->Guides, datenbank->Kategorien}) {
            if (t->active() && !tabellen.contains(t->tableName(), Qt::CaseInsensitive))
                continue;
            t->geoeffnet();
            t->cancel();
            t->refresh();
        }
    }

    // The committed rows of one table, as another workstation reads them.
    QString tabellenstand(const QString &tabelle)
    {
        QStringList zeilen;
        QSqlQuery q = eigene().ausfuehren("select * from " + tabelle);
        while (q.next()) {
            QStringList werte;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant w = q.value(i);
                bool zahl = false;
                const qlonglong n = w.toLongLong(&zahl);
                werte << (w.isNull() ? QStringLiteral("NULL")
                          : zahl && n >= 1000 && w.metaType().id() != QMetaType::QString ? QStringLiteral("neu")
                                                                                          : w.toString());
            }
            zeilen << werte.join('|');
        }
        zeilen.sort();
        return tabelle + ":\n" + zeilen.join('\n');
    }
    QStringList stand(const QStringList &tabellen = kTabellen)
    {
        QStringList staende;
        for (const QString &t : tabellen)
            staende << tabellenstand(t);
        return staende;
    }

    // The split dialog answers with three parts, divided; every question with "Ja".
    static void antwortenEinrichten(SkriptAntwortgeber &antworten)
    {
        antworten.antworten = {true, true, true};
        antworten.fenster["TSplitten"] = [](QDialog &d) {
            d.findChild<QSpinBox *>("SpinEdit1")->setValue(3);
            d.findChild<QCheckBox *>("CheckBox1")->setChecked(true);
            d.findChild<QPushButton *>("SplittenButton")->click();
            return int(QDialog::Accepted);
        };
    }

    static Ergebnis laufen(const Fall &fall)
    {
        SkriptAntwortgeber antworten;
        antwortenEinrichten(antworten);
        Ergebnis e;
        try {
            e = fall.ausfuehren();
        } catch (const std::exception &f) {
            e.erfolg = false;
            e.meldung = QString::fromUtf8(f.what());
        }
        // An error box reports a failure, whatever the routine returns.
        for (const auto &m : std::as_const(antworten.meldungen)) {
            if (m.art == Meldungen::Art::Info)
                continue;
            e.meldung += '\n' + m.text;
            e.erfolg = e.erfolg && m.art != Meldungen::Art::Fehler;
        }
        return e;
    }

    void faelleAnlegen()
    {
        const QString dump = m_ordner.filePath("kategorien.sql");
        QFile datei(dump);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("-- Dumping data for table `kategorien`\n"
                    "INSERT INTO `kategorien` (`zaehler`, `kategorie`) VALUES (1, 'Schule');\n"
                    "INSERT INTO `kategorien` (`zaehler`, `kategorie`) VALUES (2, 'Verein');\n"
                    "INSERT INTO `kategorien` (`zaehler`, `kategorie`) VALUES (3, 'Presse');\n");
        datei.close();
        const auto ja = [](bool b) { return Ergebnis{b, {}}; };
        m_faelle = {
            {"Führung löschen", [=] { return ja(Fuehrungloeschen(10)); }},
            {"Adresse löschen", [=] { return ja(Gruppeentfernen(5, "Muster, Eva")); }},
            {"Splitten", [=] { return ja(Fuehrungsplitten(11)); }},
            {"Serie",
             [=] {
                 const QList<int> kopien = Fuehrungserienkopieren(
                     11, {{zeit(18, 14), zeit(18, 15)}, {zeit(25, 14), zeit(25, 15)}},
                     {{"sab", QDate(2026, 5, 18)}, {"sbis", QDate(2026, 5, 25)}, {"smuster", 1}});
                 return ja(kopien.size() == 2);
             }},
            {"Umbuchen", [=] { return ja(Fuehrungumbuchen(10, zeit(20, 9))); }},
            {"Zusammenführen", [=] { return ja(Splitzusammenfuehren(10) > 0); }},
            {"Thema löschen", [=] { return ja(Themaloeschen(Themenebene::Thema, 2, false)); }},
            // The migrations as the settings window runs them: a failure shows its box.
            {"Sprachenmigration",
             [=] {
                 Datenmigrationausfuehren(nullptr, Sprachenmigrieren);
                 return ja(true);
             }},
            {"Migration auf 8.0",
             [=] {
                 Datenmigrationausfuehren(nullptr, Migration80);
                 return ja(true);
             }},
            {"Wiederherstellen",
             [=] {
                 const Wiederherstellung w = Tabellewiederherstellen(datenbank->Connection, dump, true);
                 return Ergebnis{w.ok, w.fehler};
             }},
            {"Import",
             [=] {
                 QString fehler;
                 const int n = Excelzeilenimportieren("gruppen",
                                                      {{{"Name", "Vorname"}, {"Lang", "Ute"}, {"Klein", "Tom"}}},
                                                      {"name", "vorname"}, 2, &fehler);
                 return Ergebnis{n == 2, fehler};
             }},
            {"Adresse kopieren", [=] { return ja(Adressekopieren(5) >= 1000); }},
            {"Kategorie löschen",
             [=] {
                 Kategorieloeschen(datenbank->Connection, 1);
                 return ja(true);
             }},
            {"Verteilerliste füllen",
             [=] {
                 QString fehler;
                 const QString bedingung =
                     Verteilerbedingungumsetzen(datenbank->Connection, "(kategorienr='1')", &fehler);
                 Verteilerlistefuellen(datenbank->Connection, 1, bedingung);
                 return Ergebnis{fehler.isEmpty(), fehler};
             }},
            // One transaction for all imported addresses: all of them go or none.
            {"importierte löschen", [=] { return ja(Importierteadressenloeschen() == 2); }},
            // The deletes that read their lists again after the commit.
            {"Guide löschen", [=] { return ja(Guideloeschen(2)); }},
            {"Kategorie fragen und löschen", [=] { return ja(Kategoriefragenundloeschen(1, false)); }},
            // The save checks that the booked room and the addresses still exist.
            {"Raumbelegung speichern",
             [=] {
                 Raumbelegungseingabe e;
                 e.werte.insert("bemerkungen", "verlegt");
                 e.beginndatum = e.endedatum = QDate(2026, 5, 10);
                 e.beginnzeit = "10:00";
                 e.endezeit = "12:30";
                 e.raumname = "Saal";
                 return ja(Raumbelegungspeichern(3, e) == Raumbelegungsspeicherung::Gespeichert);
             }},
            // One request mail to two guides over two tours: its requests are recorded together.
            {"Guideanfrage an mehrere Guides",
             [=] { return ja(Guideanfrageneintragen({{1, 10}, {2, 10}, {1, 11}, {2, 11}})); }},
            {"Rechnungslauf",
             [=] {
                 const Rechnungslaufergebnis r = Rechnungslaufausfuehren(*m_rechnungsliste, true);
                 return Ergebnis{r.ausgefuehrt && r.anzahl == 1, r.meldung};
             },
             [=] { exportAnfangen(); }, [=](const Ergebnis &e) { return exportPruefen(e); }},
        };
    }

    // The invoice run starts with export file number 7, no file and no counter row.
    QString exportordner() const { return m_ordner.filePath("export"); }
    void exportAnfangen()
    {
        QDir(exportordner()).removeRecursively();
        QDir().mkpath(exportordner());
        IniDatei(Konfigurationsdatei()).writeString("Export", "NewSystemlaufendeDateinummer", "7");
        Globalkonfig.ExportNewSystemAblagePfad = exportordner();
        if (mariadb())
            sql("delete from nummernkreise");
    }
    // File, stamp and number agree: the file "7.txt" exactly when the tour
    // stands stamped, number 7 taken exactly then; a run that failed gives the
    // number back or names it as unused.
    QString exportPruefen(const Ergebnis &e)
    {
        const bool gestempelt =
            eigene().einzelwert("select count(*) from fuehrungen where zaehler = 13 and exportiert is not null").toInt() > 0;
        const QStringList dateien = QDir(exportordner()).entryList(QDir::Files);
        const int naechste = Nummernkreislesen(Exportnummernkreis(), 7);
        if (gestempelt && dateien != QStringList{"7.txt"})
            return "gestempelt, aber Exportdateien " + dateien.join(", ");
        if (!gestempelt && !dateien.isEmpty())
            return "nicht gestempelt, aber Exportdateien " + dateien.join(", ");
        if (gestempelt && naechste != 8)
            return QString("gestempelt, aber die nächste Exportdateinummer ist %1").arg(naechste);
        if (!gestempelt && naechste != 7 && !e.meldung.contains("ungenutzt"))
            return QString("nichts exportiert, die Nummer %1 ist verloren, ohne dass es gesagt wird").arg(naechste - 1);
        return {};
    }

    // Trigger places: each kind of change of each table.
    struct Ausloeser
    {
        QString tabelle, aenderung;
    };
    void ausloeserAnlegen(const Ausloeser &a)
    {
        sql(mariadb() ? QString("create trigger fehlergang before %1 on %2 for each row signal sqlstate '45000' "
                                "set message_text = 'verweigert'")
                            .arg(a.aenderung, a.tabelle)
                      : QString("create trigger fehlergang before %1 on %2 begin select raise(abort, 'verweigert'); end")
                            .arg(a.aenderung, a.tabelle));
    }
    void ausloeserEntfernen() { sql("drop trigger if exists fehlergang"); }

    // The next write of the program after the routine reaches the database
    // for every other workstation.
    void naechsteSchreibungPruefen(const QString &ort)
    {
        QVERIFY2(!datenbank->Connection.inTransaktion(), qPrintable(ort + ": eine Transaktion ist offen geblieben"));
        try {
            datenbank->Connection.ausfuehren("insert into infos (zaehler, bemerkungen) values (999, 'danach')");
        } catch (const Datenbankfehler &f) {
            QFAIL(qPrintable(ort + ": die nächste Änderung scheitert: " + f.text()));
        }
        QVERIFY2(eigene().einzelwert("select count(*) from infos where zaehler = 999").toInt() == 1,
                 qPrintable(ort + ": die nächste Änderung ist für andere nicht sichtbar"));
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        Globalkonfig = TKonfig();
        Globalkonfig.nichtgebuchterGuide = "9";
        Globalkonfig.Benutzernr = 4;
        Globalkonfig.Benutzername = "muster";
        Globalkonfig.vollstaendigerbenutzername = "Eva Muster";
        Globalkonfig.maximaleTeilnehmerzahlproGruppe = 15;
        Globalkonfig.superuser = true;
        m_db->verbindungEinstellen();
        m_relais = m_db->relais();
        if (m_relais)
            Globalkonfig.SQLServer = m_relais->server();
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.benutzerguidezaehler = 0;
        Globalkonfig.benutzergruppenverwschreiben = true;
        setzeProgrammpfad(m_db->programmordner());
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
        setzeUhr(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        // Keys the engine gives new rows start at 1000, above every key of the office.
        for (const QString &t : kTabellen) {
            if (mariadb()) {
                sql(QString("alter table %1 auto_increment = 1000").arg(t));
            } else {
                sql("delete from sqlite_sequence where name = ?", {t});
                sql("insert into sqlite_sequence (name, seq) values (?, 999)", {t});
            }
        }
        bestandAnlegen();
        m_rechnungsliste = std::make_unique<Abfrage>(&datenbank->Connection);
        m_rechnungsliste->setSql("select f.zaehler, f.buchungsnr, f.von, f.gruppennr, f.themennr, f.teilnehmerzahl, "
                                 "f.zuzahlendeteilnehmer, f.preis, f.bestaetigt, f.zahlungsart, f.nichterschienen, "
                                 "f.exportiert, f.herkunft as fuehrungsherkunft, t.thema from fuehrungen f "
                                 "left join themen t on t.zaehler = f.themennr where f.zaehler = 13 order by f.zaehler");
        m_rechnungsliste->open();
        faelleAnlegen();
    }

    void cleanupTestCase()
    {
        for (const QString &zeile : std::as_const(m_zaehlung))
            qInfo("Fehlergang %s", qUtf8Printable(zeile));
        m_rechnungsliste.reset();
        m_modul.reset();
        m_relais.reset();
        setzeUhr({});
        setzeProgrammpfad({});
    }

    void walk_data()
    {
        QTest::addColumn<int>("fall");
        QTest::addColumn<int>("art");
        const QList<Stoerart> arten = mariadb()
                                          ? QList<Stoerart>{Stoerart::AntwortVerlieren, Stoerart::Trennen,
                                                            Stoerart::Ausloeser}
                                          : QList<Stoerart>{Stoerart::Unterbrechung, Stoerart::Ausloeser};
        for (int i = 0; i < m_faelle.size(); ++i)
            for (const Stoerart art : arten)
                QTest::addRow("%s, %s", qPrintable(m_faelle.at(i).name), artname(art)) << i << int(art);
    }

    void walk()
    {
        QFETCH(int, fall);
        QFETCH(int, art);
        const Fall &f = m_faelle.at(fall);
        const auto stoerart = Stoerart(art);

        // Every state the routine may leave: before and after.
        bestand();
        QList<QStringList> zustaende{stand()};

        // The undisturbed run: its statements are counted.
        bestand();
        int anweisungen = 0;
        {
            if (f.vorbereiten)
                f.vorbereiten();
            const int vorher = m_relais ? m_relais->anweisungen() : 0;
            Sqliteunterbrechung zaehler(datenbank->Connection.datenbank());
            const Ergebnis e = laufen(f);
            QVERIFY2(e.erfolg, qPrintable(e.meldung));
            if (f.pruefen)
                QVERIFY2(f.pruefen(e).isEmpty(), qPrintable(f.pruefen(e)));
            anweisungen = m_relais ? m_relais->anweisungen() - vorher : zaehler.anweisungen();
        }
        const QStringList nachher = stand();
        zustaende << nachher;
        QVERIFY(zustaende.first() != nachher);

        // The tables the routine changes are compared from now on; each kind
        // of change of each of them is a trigger place.
        QStringList beruehrt;
        QList<Ausloeser> ausloeser;
        for (int t = 0; t < kTabellen.size(); ++t) {
            if (zustaende.first().at(t) == nachher.at(t))
                continue;
            beruehrt << kTabellen.at(t);
            for (const char *aenderung : {"insert", "update", "delete"})
                ausloeser.append({kTabellen.at(t), QString::fromLatin1(aenderung)});
        }
        for (QStringList &z : zustaende) {
            QStringList teil;
            for (const QString &t : std::as_const(beruehrt))
                teil << z.at(kTabellen.indexOf(t));
            z = teil;
        }
        const int stellen = stoerart == Stoerart::Ausloeser ? int(ausloeser.size()) : anweisungen;
        QVERIFY(stellen > 0);

        int fehlschlaege = 0, offene = 0;
        for (int k = 1; k <= stellen; ++k) {
            bestand(beruehrt);
            if (f.vorbereiten)
                f.vorbereiten();
            const QString ort = stoerart == Stoerart::Ausloeser
                                    ? QString("%1 beim %2 in %3").arg(f.name, ausloeser.at(k - 1).aenderung,
                                                                      ausloeser.at(k - 1).tabelle)
                                    : QString("%1, %2 bei Anweisung %3 von %4").arg(f.name, artname(stoerart)).arg(k).arg(stellen);
            Ergebnis e;
            {
                std::unique_ptr<Sqliteunterbrechung> unterbrechung;
                switch (stoerart) {
                case Stoerart::Unterbrechung:
                    unterbrechung = std::make_unique<Sqliteunterbrechung>(datenbank->Connection.datenbank());
                    unterbrechung->unterbrechen(k);
                    break;
                case Stoerart::Ausloeser:
                    ausloeserAnlegen(ausloeser.at(k - 1));
                    break;
                case Stoerart::AntwortVerlieren:
                    m_relais->stoeren(Relais::Stoerung::AntwortVerlieren, k);
                    break;
                case Stoerart::Trennen:
                    m_relais->stoeren(Relais::Stoerung::Trennen, k);
                    break;
                }
                e = laufen(f);
                if (m_relais)
                    m_relais->nichtStoeren();
                if (stoerart == Stoerart::Ausloeser)
                    ausloeserEntfernen();
            }
            const QStringList jetzt = stand(beruehrt);
            const int zustand = int(zustaende.indexOf(jetzt));
            QVERIFY2(zustand >= 0, qPrintable(ort + ": halb geschrieben (" + e.meldung + ")"));
            const int letzter = int(zustaende.size()) - 1;
            if (e.erfolg) {
                QVERIFY2(zustand == letzter, qPrintable(ort + ": Erfolg gemeldet, aber nicht alles geschrieben"));
            } else {
                ++fehlschlaege;
                static const QRegularExpression deutsch("nicht|Datenbank|Verbindung|abgebrochen");
                QVERIFY2(e.meldung.contains(deutsch), qPrintable(ort + ": Fehlschlag ohne deutsche Meldung: " + e.meldung));
                // An interrupted commit may or may not have landed: the message says so, and claims nothing else.
                const bool offen = e.meldung.contains("vielleicht");
                if (offen) {
                    for (const char *behauptung : {"nichts geändert", "nichts importiert", "nicht gespeichert", "konnte nicht"})
                        QVERIFY2(!e.meldung.contains(QString::fromUtf8(behauptung)),
                                 qPrintable(ort + ": die Meldung behauptet mehr, als sicher ist: " + e.meldung));
                }
                QVERIFY2(zustand == 0 || offen,
                         qPrintable(ort + ": Fehlschlag gemeldet, aber geschrieben: " + e.meldung));
                offene += offen ? 1 : 0;
            }
            if (f.pruefen) {
                const QString abweichung = f.pruefen(e);
                QVERIFY2(abweichung.isEmpty(), qPrintable(ort + ": " + abweichung + " (" + e.meldung + ")"));
            }
            naechsteSchreibungPruefen(ort);
            if (QTest::currentTestFailed())
                return;
        }
        // The faults hit the routine: it failed at least at some places.
        QVERIFY2(fehlschlaege > 0, qPrintable(f.name + ": keine Störung hat gewirkt"));
        // Every place passed: nothing half written, no wrong report, no transaction left open.
        m_zaehlung << QString("%1, %2: %3 Stellen, %4 Fehlschläge gemeldet, davon %5 mit offenem Ausgang; "
                              "halb geschrieben 0, falsch gemeldet 0, offen geblieben 0")
                          .arg(f.name, artname(stoerart))
                          .arg(stellen)
                          .arg(fehlschlaege)
                          .arg(offene);
    }
};

QTEST_MAIN(TestFehlergang)
#include "tst_fehlergang.moc"
