// The booking window's guide grid on a large database, offscreen: one tour of
// the busiest day, of the topic most guides lead, in German; the grid rebuilt
// (Guidelisteaktualisieren until its rows are filled) with the guides that
// can take the tour and with "alle Guides anzeigen", each against its floor
// in the same run: the very statements of the build read to the end through
// bare QtSql. The variants take turns round by round; medians. Also the
// statements one build runs, the plans of the overlap and candidate
// statements, and the peak memory over 50 rebuilds. See bench/README.md.
//
// VELMOR_BENCH_LAEUFE rounds (default 15), VELMOR_BENCH_TAG the day (yyyy-MM-dd).

#include "Benchdatenbank.h"
#include "common/Meldungen.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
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
            for (const Listenabfrage &a : Guidegitteranweisungenbilden(tour, mitAllen).alle())
                Benchbarelesen(v, a);
        };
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
        QList<double> zeiten[4];
        for (int r = 0; r < runden; ++r) {
            for (const bool mitAllen : {false, true}) {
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
