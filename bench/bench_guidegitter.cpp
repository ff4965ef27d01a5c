// The booking window's guide grid on a large database, offscreen: one tour of
// the busiest day, of the topic most guides lead, in German; the grid rebuilt
// (Guidelisteaktualisieren until its rows are filled) with the guides that
// can take the tour and with "alle Guides anzeigen", each against its floor
// in the same run: the rows and columns the grid needs, read to the end through
// bare QtSql by statements of its own (Bodenanweisungen). The variants take
// turns round by round; medians. Also the statements one build runs, the plans
// of the overlap and candidate statements, and the peak memory over 50
// rebuilds. See bench/README.md.
//
// VELMOR_BENCH_LAEUFE rounds (default 15), VELMOR_BENCH_TAG the day (yyyy-MM-dd),
// VELMOR_BENCH_NUR "passend" or "alle": only that variant, product and floor
// (for a profile), without the memory run.

#include "Benchdatenbank.h"
#include "common/Meldungen.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Guidepruefungen.h"
#include "tours/Fuehrung.h"
#include "tours/Fuehrungsseiten.h"
#include "tours/Fuehrungsverwaltung.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// The tour as the window hands it to the grid.
Guidegittertour Gittertour(Verbindung &v, const QVariant &fuehrung)
{
    QSqlQuery q = v.ausfuehren(
        QStringLiteral("select zaehler, von, bis, guidenr, themennr, sprache from fuehrungen where zaehler = ?"),
        {fuehrung});
    Guidegittertour t;
    if (q.next()) {
        t.zaehler = q.value(0).toInt();
        t.von = ZeitpunktAusWert(q.value(1));
        t.bis = ZeitpunktAusWert(q.value(2));
        t.guidenr = q.value(3).toInt();
        t.themennr = q.value(4).toInt();
        t.sprache = q.value(5).toString();
    }
    return t;
}

// The floor: what a build of the grid has to read, written here and not taken
// from the product, read bare to the end. The same rows and columns as the
// grid's reading: the other tours from a day before the tour's start to a day
// after its end (start, end, main and further guides, meeting point: who is
// busy, which meeting points are taken), the meeting points, the names of the
// languages, topics, offers and origins of the candidate guides (the placeholder,
// the main guide and the undeparted guides of the tour's topic, with all guides
// every undeparted one), this tour's interest, further guides and marks, the
// candidates with the columns the grid shows or tests, by name, and, unless all
// guides are shown (then nothing is tested against them), the guides' absences
// and availability ranges of the days around (two days of margin each side, as
// an all-day absence reaches to the end of its day). Nothing is sorted that
// the grid does not need in order.
QList<Listenabfrage> Bodenanweisungen(Verbindung &v, const Guidegittertour &t, bool alleGuides)
{
    const QDateTime von = t.von, bis = t.bis.isValid() ? t.bis : t.von;
    const QDate erster = von.date().addDays(-2), letzter = bis.date().addDays(2);
    const QDateTime ab(erster, QTime(0, 0)), bisTag(letzter, QTime(0, 0));
    const QString kandidat =
        alleGuides ? QStringLiteral("(g.zaehler in (?, ?) or coalesce(g.ausgeschieden, 0) = 0)")
                   : QStringLiteral("(g.zaehler in (?, ?) or (coalesce(g.ausgeschieden, 0) = 0 and g.zaehler in "
                                    "(select guidenr from guidethemen where themennr = ?)))");
    QVariantList k = {Platzhalterguide(), t.guidenr};   // the placeholder guide as the settings name it
    if (!alleGuides)
        k << t.themennr;
    static const char *const tage[] = {"mo", "di", "mi", "do", "fr", "sa", "so"};
    const QString tag = QString::fromLatin1(tage[von.date().dayOfWeek() - 1]);
    QList<Listenabfrage> a;
    a << Listenabfrage{QStringLiteral("select f.von, f.bis, f.guidenr, f.treffpunkt, z.guide from fuehrungen f "
                                      "left join guidefuehrungen z on z.fuehrung = f.zaehler "
                                      "where f.von >= ? and f.von <= ? and f.zaehler <> ?"),
                       {von.addDays(-1), bis.addDays(1), t.zaehler}};
    a << Listenabfrage{QStringLiteral("select treffpunkt from treffpunkte order by zaehler"), {}};
    a << Listenabfrage{QStringLiteral("select x.guide, s.sprache from guidehostsprachen x join sprachen s on "
                                      "s.zaehler = x.sprache join guides g on g.zaehler = x.guide where %1 "
                                      "order by x.zaehler").arg(kandidat), k};
    a << Listenabfrage{QStringLiteral("select x.guidenr, t.thema, t.fuehrungsplanungstitel from guidethemen x join "
                                      "themen t on t.zaehler = x.themennr join guides g on g.zaehler = x.guidenr "
                                      "where %1 order by x.zaehler").arg(kandidat), k};
    a << Listenabfrage{QStringLiteral("select x.guide, n.name from guideangebote x join angebote n on n.zaehler = "
                                      "x.angebot join guides g on g.zaehler = x.guide where %1 order by x.zaehler")
                           .arg(kandidat), k};
    a << Listenabfrage{QStringLiteral("select x.guide, h.herkunft from herkunftzuordnung x join herkunft h on "
                                      "h.zaehler = x.herkunft join guides g on g.zaehler = x.guide where %1 "
                                      "order by x.zaehler").arg(kandidat), k};
    a << Listenabfrage{QStringLiteral("select guide from interesseanfuehrung where fuehrung = ?"), {t.zaehler}};
    a << Listenabfrage{QStringLiteral("select guide from guidefuehrungen where fuehrung = ?"), {t.zaehler}};
    a << Listenabfrage{QStringLiteral("select guide, anfrageguide, anfrageguidetyp, absageguide, absageguidetyp, "
                                      "guiderechnungerhalten from guideanfragenabsagen where fuehrung = ? "
                                      "order by zaehler desc"), {t.zaehler}};
    a << Listenabfrage{QStringLiteral("select g.zaehler, g.name, g.vorname, g.strasse, g.plz, g.ort, g.telefon, "
                                      "g.handy, g.email, g.bemerkungen, g.farbe, g.nichtanwesend, g.ausgeschieden, "
                                      "g.%2 from guides g where %1 order by g.name, g.zaehler")
                           .arg(kandidat, v.dialekt().bezeichner(tag)), k};
    if (alleGuides)
        return a;
    a << Listenabfrage{QStringLiteral("select guidezaehler, wiederholend, ganztaegig, wochentag, wochentagbeginn, "
                                      "wochentagende, beginn, ende, wiederholendanfang, wiederholendende from "
                                      "guidezeiten where (coalesce(wiederholend, 0) <> 0 and (wiederholendanfang is "
                                      "null or wiederholendanfang <= ?) and (wiederholendende is null or "
                                      "wiederholendende >= ?)) or (coalesce(wiederholend, 0) = 0 and beginn <= ? and "
                                      "ende >= ?)"), {letzter, erster, bisTag, ab}};
    a << Listenabfrage{QStringLiteral("select distinct guidezaehler from guideverfuegbarkeit"), {}};
    a << Listenabfrage{QStringLiteral("select guidezaehler, datumbegin, datumende from guideverfuegbarkeit where "
                                      "datumbegin <= ? and datumende >= ?"), {bisTag, ab}};
    return a;
}

// Measures inside the open booking window, then leaves it without its close step.
class Messung final : public Meldungen::Antwortgeber
{
public:
    std::function<void(TFuehrungen &)> messen;

    void meldung(Meldungen::Art, const QString &text, const QString &) override { Benchabbruch(text); }
    bool frage(const QString &, const QString &) override { return false; }
    int auswahl(const QString &, const QString &, const QStringList &) override { return 1; }
    int zeigeModal(QDialog &fenster) override
    {
        auto *f = qobject_cast<TFuehrungen *>(&fenster);
        if (!f)
            return QDialog::Rejected;
        f->show();
        QCoreApplication::processEvents();
        messen(*f);
        f->hide();
        return QDialog::Rejected;
    }
    QString dateiOeffnen(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString dateiSpeichern(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool oeffneUrl(const QUrl &) override { return true; }
    int starteProgramm(const QString &, const QStringList &, bool) override { return -1; }
};

} // namespace

int main(int argc, char *argv[])
{
    Zeitzonevorbereiten();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir ordner;
    const Verbindungsdaten daten = Benchdatenbank(ordner, 5000);
    const auto modul = Benchanmelden(daten, [](TKonfig &k) { k.benutzerfuehrungenschreiben = true; });
    Verbindung &v = modul->Connection;
    const QDate tag = Benchmesstag(v);
    if (!tag.isValid())
        Benchabbruch(QStringLiteral("Die Datenbank enthält keine Führungen."));
    // the German tour of the day whose topic the most guides lead
    const QVariant fuehrung = v.einzelwert(
        QStringLiteral("select f.zaehler from fuehrungen f join (select themennr, count(*) n from guidethemen "
                       "group by themennr) t on t.themennr = f.themennr where f.von >= ? and f.von < ? "
                       "and f.sprache = ? order by t.n desc, f.zaehler")
            + v.dialekt().begrenzung(1),
        {QDateTime(tag, QTime(0, 0)), QDateTime(tag.addDays(1), QTime(0, 0)), QStringLiteral("deutsch")});
    if (!fuehrung.isValid())
        Benchabbruch(QStringLiteral("Am %1 gibt es keine deutsche Führung.").arg(tag.toString(Qt::ISODate)));
    const int runden = std::max(1, qEnvironmentVariableIntValue("VELMOR_BENCH_LAEUFE") > 0
                                       ? qEnvironmentVariableIntValue("VELMOR_BENCH_LAEUFE")
                                       : 15);

    Messung messung;
    messung.messen = [&](TFuehrungen &f) {
        auto *alle = f.alleguidesanzeigen;
        const Guidegittertour tour = Gittertour(v, fuehrung);
        auto bauen = [&](bool mitAllen) {
            alle->blockSignals(true);
            alle->setChecked(mitAllen);
            alle->blockSignals(false);
            f.Guidelisteaktualisieren();
            return f.Guidegitter->rowCount();
        };
        auto boden = [&](bool mitAllen) {
            qint64 zeilen = 0;
            for (const Listenabfrage &a : Bodenanweisungen(v, tour, mitAllen))
                zeilen += Benchbarelesen(v, a);
            return zeilen;
        };
        // the floor reads as many rows as the grid's own statements
        for (const bool mitAllen : {false, true}) {
            qint64 produktzeilen = 0;
            for (const Listenabfrage &a : Guidegitteranweisungenbilden(tour, mitAllen).alle())
                produktzeilen += Benchbarelesen(v, a);
            const qint64 bodenzeilen = boden(mitAllen);
            std::printf("Gelesene Zeilen%s: Gitter %lld, Boden %lld\n", mitAllen ? " (alle Guides)" : "",
                        static_cast<long long>(produktzeilen), static_cast<long long>(bodenzeilen));
            if (produktzeilen != bodenzeilen)
                Benchabbruch(QStringLiteral("Der Boden liest andere Zeilen als das Gitter."));
        }
        auto anweisungen = [&](bool mitAllen) {
            const qint64 vorher = v.anweisungen();
            bauen(mitAllen);
            return v.anweisungen() - vorher;
        };
        const qint64 guides = v.einzelwert(QStringLiteral("select count(*) from guides")).toLongLong();
        std::printf("%s, %s: Tag %s, Führung %d (Thema %d, \"%s\"), %lld Guides\n",
                    v.dialekt().istMySQL() ? "MariaDB" : "SQLite", qPrintable(daten.datenbank),
                    qPrintable(tag.toString(QStringLiteral("dd.MM.yyyy"))), tour.zaehler, tour.themennr,
                    qPrintable(tour.sprache), static_cast<long long>(guides));
        const qint64 anweisungenPassend = anweisungen(false);
        const int zeilenPassend = f.Guidegitter->rowCount();
        const qint64 anweisungenAlle = anweisungen(true);
        const int zeilenAlle = f.Guidegitter->rowCount();
        const Guidegitteranweisungen liste = Guidegitteranweisungenbilden(tour, false);
        std::printf("Zeilen: %d passende Guides, %d mit \"alle Guides anzeigen\"\n", zeilenPassend, zeilenAlle);
        std::printf("Anweisungen je Aufbau: %lld (alle Guides: %lld; Boden: %lld)\n\n",
                    static_cast<long long>(anweisungenPassend), static_cast<long long>(anweisungenAlle),
                    static_cast<long long>(liste.alle().size()));
        Benchabfrageplanzeigen(v, liste.andere, QStringLiteral("Abfrageplan der Überschneidungen"));
        Benchabfrageplanzeigen(v, liste.guides, QStringLiteral("Abfrageplan der Kandidaten"));
        Benchabfrageplanzeigen(v, Guidegitteranweisungenbilden(tour, true).guides,
                               QStringLiteral("Abfrageplan der Kandidaten, alle Guides"));

        // alternating rounds: each variant once per round; the product and its floor take turns in
        // going first, so that neither always finds the pages the other just read in the cache
        const QString nur = qEnvironmentVariable("VELMOR_BENCH_NUR");
        QList<double> zeiten[4];
        for (int r = 0; r < runden; ++r) {
            for (const bool mitAllen : {false, true}) {
                if (!nur.isEmpty() && nur != (mitAllen ? u"alle" : u"passend"))
                    continue;
                const int i = mitAllen ? 2 : 0;
                const auto produkt = [&] { zeiten[i] << Benchmessen([&] { bauen(mitAllen); }).sekunden * 1000; };
                const auto bodenlauf = [&] { zeiten[i + 1] << Benchmessen([&] { boden(mitAllen); }).sekunden * 1000; };
                if (r % 2 == 0) {
                    produkt();
                    bodenlauf();
                } else {
                    bodenlauf();
                    produkt();
                }
            }
        }
        const double passend = Benchmedian(zeiten[0]), bodenPassend = Benchmedian(zeiten[1]);
        const double mitAllen = Benchmedian(zeiten[2]), bodenAlle = Benchmedian(zeiten[3]);
        std::printf("%d Runden, Median:\n", runden);
        std::printf("  passende Guides     %8.2f ms, Boden %8.2f ms: %5.2fx (Ziel 1.5x)\n", passend, bodenPassend,
                    passend / bodenPassend);
        std::printf("  alle Guides         %8.2f ms, Boden %8.2f ms: %5.2fx (Ziel 2x)\n", mitAllen, bodenAlle,
                    mitAllen / bodenAlle);

        if (!nur.isEmpty())
            return;
        // peak memory over 50 rebuilds with all guides
        Benchspitzezuruecksetzen();
        bauen(true);
        const double nachEinem = Benchspitzenspeicher();
        for (int i = 1; i < 50; ++i)
            bauen(true);
        const double nachFuenfzig = Benchspitzenspeicher();
        std::printf("Spitzenspeicher (VmHWM) nach 1 / 50 Aufbauten: %.1f / %.1f MB\n", nachEinem * 1048576 / 1e6,
                    nachFuenfzig * 1048576 / 1e6);
        std::fflush(stdout);
    };
    Meldungen::setzeAntwortgeber(&messung);
    Fuehrungsfensteroeffnen(fuehrung.toInt());
    Meldungen::setzeAntwortgeber(nullptr);
    return 0;
}
