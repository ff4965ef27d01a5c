// The guide mails on a large database, each against its floor (its
// statements run bare through QtSql, every row read): (a) the guide chooser
// over all guides until its grid is filled, (b) the duty roster to all guides
// over one month of the tour list, (c) the per-guide request over that month
// to 20 guides. The mail program is answered by the message seam (it takes
// every mail). Runs alternate with their floors; the medians are printed with
// the statements of a run for a week and a month, and the peak memory. The
// requests write their dates into guideanfragenabsagen. See bench/README.md.

#include "Benchdatenbank.h"
#include "common/Meldungen.h"
#include "common/Uhr.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Guideauswahl.h"
#include "tours/Guidemails.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

// One stream serves every line of the report. It is built on the first call and buffers its text,
// so lines reach stdout when Qt::endl flushes them.
QTextStream &aus()
{
    static QTextStream strom(stdout);
    return strom;
}

// Takes every mail; answers nothing else.
class Mailnehmer final : public Meldungen::Antwortgeber
{
public:
    // Counts program starts since the last reset. main sets it to 0 before each counted run,
    // because the timed runs and earlier passes add to it too.
    int mails = 0;
    void meldung(Meldungen::Art, const QString &, const QString &) override {}
    // Questions are declined, choices return -1 and modal dialogs return 0 at once, so no run
    // waits for a user and the timings hold no waiting time.
    bool frage(const QString &, const QString &) override { return false; }
    int auswahl(const QString &, const QString &, const QStringList &) override { return -1; }
    int zeigeModal(QDialog &) override { return 0; }
    QString dateiOeffnen(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString dateiSpeichern(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool oeffneUrl(const QUrl &) override { return true; }
    // A mail handed to the mail program arrives here as a program start. Returning 0 without
    // starting anything keeps the cost of an outside process out of the measurement.
    int starteProgramm(const QString &, const QStringList &, bool) override
    {
        ++mails;
        return 0;
    }
};

// Every row of the statement, read bare; the number of rows.
qint64 bare(const QString &sql, const QVariantList &werte = {})
{
    // Reads over the logged-in module's connection through the global datenbank, so it may only be
    // called after Benchanmelden in main.
    return Benchbarelesen(datenbank->Connection, {sql, werte});
}


// Runs the step once, untimed, and returns by how much the connection's running statement counter
// grew. Statements sent by anything else inside lauf count as well.
qint64 anweisungen(const std::function<void()> &lauf)
{
    const qint64 vorher = datenbank->Connection.anweisungen();
    lauf();
    return datenbank->Connection.anweisungen() - vorher;
}

} // namespace

int main(int argc, char *argv[])
{
    Zeitzonevorbereiten();
    // A platform chosen in the environment wins; otherwise the run needs no display. This has to
    // be settled before QApplication is constructed, which loads the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // An unset, non-numeric, zero or negative value gives 7 runs, since the conversion yields 0
    // for text it cannot read: "12" gives 12, "abc" gives 7.
    const int laeufe = qEnvironmentVariableIntValue("VELMOR_BENCH_LAEUFE") > 0
                           ? qEnvironmentVariableIntValue("VELMOR_BENCH_LAEUFE")
                           : 7;
    // Declared before the module so that it is destroyed after it: the directory is deleted only
    // once the module is gone.
    QTemporaryDir ordner;
    const auto modul = Benchanmelden(Benchdatenbank(ordner, 5000), [](TKonfig &k) {
        k.Dienstplanfelder.Datum = k.Dienstplanfelder.Gruppenname = k.Dienstplanfelder.Thema = true;
        k.Dienstplanfelder.gebuchterGuide = k.Dienstplanfelder.Gesplittet = true;
        k.mailsviashellsenden = false;
    });
    Mailnehmer nehmer;
    // The seam gets the address of a local object, so nehmer has to outlive every step that may
    // send or ask, and is taken out again before main returns.
    Meldungen::setzeAntwortgeber(&nehmer);
    Verbindung &v = modul->Connection;
    const QDateTime erste = ZeitpunktAusWert(v.einzelwert(QStringLiteral("select min(von) from fuehrungen")));
    const QDateTime letzte = ZeitpunktAusWert(v.einzelwert(QStringLiteral("select max(von) from fuehrungen")));
    if (!erste.isValid())
        Benchabbruch(QStringLiteral("Die Datenbank enthält keine Führungen."));
    // The measured month is the one around the middle of the data, away from its thin edges. With
    // tours from 10 January to 20 March 2023 there are 69 days between, half is 34, the middle is
    // 13 February and monat becomes 1 February.
    const QDate mitte = erste.date().addDays(erste.date().daysTo(letzte.date()) / 2);
    const QDate monat(mitte.year(), mitte.month(), 1);
    aus() << (v.dialekt().istMySQL() ? "MariaDB" : "SQLite") << ": "
          << v.einzelwert(QStringLiteral("select count(*) from fuehrungen")).toLongLong() << " Führungen, "
          << v.einzelwert(QStringLiteral("select count(*) from guides")).toLongLong() << " Guides; " << laeufe
          << " Läufe je Messung" << Qt::endl;

    // (a) The chooser over all guides until its grid is filled.
    const QString guidesql = QStringLiteral("select zaehler, anrede, name, vorname, email from guides where email <> '' "
                                            "and coalesce(ausgeschieden, 0) = 0 and coalesce(nichtanwesend, 0) = 0 "
                                            "order by name, zaehler");
    int gelistet = 0;
    // The window is built, shown and destroyed in each call, so its teardown is part of the time.
    // The row count is read straight after show(), without a turn of the event loop.
    auto waehlen = [&] {
        TGuideauswahl w;
        w.show();
        gelistet = w.Grid->rowCount();
    };
    // The count relies on the left-to-right evaluation of << since C++17: anweisungen(waehlen) has
    // run and set gelistet before gelistet is read.
    aus() << "Guideauswahl: " << anweisungen(waehlen) << " Anweisungen, " << gelistet << " Guides gelistet" << Qt::endl;
    Benchvergleichzeigen(QStringLiteral("(a) Guideauswahl, alle Guides"), waehlen,
                [&] {
                    // Filters by address alone, so it is wider than guidesql: languages and
                    // origins of guides marked as left or not present are read too.
                    const QString kandidaten = QStringLiteral("(select zaehler from guides where email <> '')");
                    return bare(guidesql)
                           + bare(QStringLiteral("select g.guide, s.sprache from guidehostsprachen g join sprachen s on "
                                                 "s.zaehler = g.sprache where g.guide in %1 order by g.zaehler")
                                      .arg(kandidaten))
                           + bare(QStringLiteral("select z.guide, h.herkunft from herkunftzuordnung z left join herkunft h "
                                                 "on h.zaehler = z.herkunft where z.guide in %1 order by z.zaehler")
                                      .arg(kandidaten))
                           + bare(QStringLiteral("select zaehler, herkunft from herkunft where herkunft <> '' order by "
                                                 "herkunft, zaehler"));
                },
                laeufe);

    // (b) and (c) over the tour list of a week and of a month.
    const Guidemailzeitraum zeitraum{monat.toString(QStringLiteral("dd.MM.yyyy")),
                                     monat.addMonths(1).addDays(-1).toString(QStringLiteral("dd.MM.yyyy"))};
    // Holds every guide key, including guides without an address. Equal names are ordered by key,
    // which keeps the sequence the same from run to run.
    QList<int> reihenfolge;
    {
        QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler from guides order by name, zaehler"));
        while (q.next())
            reihenfolge << q.value(0).toInt();
    }
    // 20 guides with an address who lead topics of the month's tours, those with languages first.
    QList<Mailguide> zwanzig;
    {
        // The range is half-open: midnight of the first day of the next month is excluded, so a
        // tour late on the last day still counts.
        QSqlQuery q = v.ausfuehren(
            QStringLiteral("select distinct t.guidenr from guidethemen t join guides g on g.zaehler = t.guidenr "
                           "where g.email <> '' and t.themennr in (select themennr from fuehrungen where von >= ? "
                           "and von < ?) order by (select count(*) from guidehostsprachen h where h.guide = t.guidenr) desc, "
                           "t.guidenr"),
            {QDateTime(monat, QTime(0, 0)), QDateTime(monat.addMonths(1), QTime(0, 0))});
        QList<int> schluessel;
        // Fewer than 20 matches simply give a shorter list; the measurement then runs with those.
        while (q.next() && schluessel.size() < 20)
            schluessel << q.value(0).toInt();
        // A QHash has no order of its own, so the loop walks schluessel again to bring the guides
        // back into the ranking of the query.
        const QHash<int, Mailguide> guides = Mailguideslesen(schluessel);
        for (int g : std::as_const(schluessel))
            zwanzig << guides.value(g);
    }
    Guideanfrageart jeGuide;
    jeGuide.eineMail = false;
    jeGuide.ohneNummer = false;
    // The 0 stands for the whole month. For 1 February 2023, 7 gives 7 February as the last day,
    // and 0 gives 1 March less one day, 28 February.
    for (const int tage : {7, 0}) {
        const QDate bis = tage ? monat.addDays(tage - 1) : monat.addMonths(1).addDays(-1);
        // Refills SQLFuehrungen for this pass. The statement copied into l and both send steps
        // depend on it, so it has to come first.
        modul->Fuehrungenanzeigen(QDateTime(monat, QTime(0, 0)), QDateTime(bis, QTime(0, 0)), QStringLiteral("von"),
                                  false, false, false, {}, {}, {}, false, {}, {}, {}, {}, false, -1, true, false, false,
                                  {}, {}, {}, true, QStringLiteral("Termin"), false, -1, {});
        Abfrage &liste = *modul->SQLFuehrungen;
        const Listenabfrage l = liste.listenabfrage();
        aus() << Qt::endl << (tage ? "Woche" : "Monat") << ": " << liste.recordCount() << " Führungen" << Qt::endl;
        // Both steps read the tours from the list anew on each call, so that reading is part of
        // every timed run, just as the floor reads the list's statement each time.
        auto dienstplaene = [&] { Dienstplaenesenden(Listenfuehrungenlesen(liste), reihenfolge, zeitraum, nullptr); };
        auto anfragen = [&] { Guideanfragensenden(Listenfuehrungenlesen(liste), zwanzig, jeGuide, zeitraum, nullptr); };
        nehmer.mails = 0;
        // The result is stored before printing, so the mail count in the next line already belongs
        // to this run.
        const qint64 a = anweisungen(dienstplaene);
        aus() << "Dienstpläne an alle: " << a << " Anweisungen, " << nehmer.mails << " Mails" << Qt::endl;
        nehmer.mails = 0;
        const qint64 b = anweisungen(anfragen);
        aus() << "Anfrage an 20 Guides: " << b << " Anweisungen, " << nehmer.mails << " Mails" << Qt::endl;
        // The week only reports statements and mails, to show whether the statement count grows
        // with the list; the timing against floors is done for the month.
        if (tage)
            continue;
        // The floor shared by (b) and (c): the list, its further guides, and the tours sharing a
        // gesplittetvon with a listed one. The list's statement is embedded as a subselect, and
        // its placeholders are the only ones, so l.werte fits each statement unchanged.
        auto listeBare = [&] {
            return bare(l.sql, l.werte)
                   + bare(QStringLiteral("select fuehrung, guide from guidefuehrungen where fuehrung in "
                                         "(select zaehler from (%1) x) order by zaehler")
                              .arg(l.sql),
                          l.werte)
                   + bare(QStringLiteral("select f.gesplittetvon, g.zaehler, g.name, g.vorname from fuehrungen f "
                                         "left join guides g on g.zaehler = f.guidenr where f.gesplittetvon in "
                                         "(select gesplittetvon from (%1) x where gesplittetvon > 0) "
                                         "order by f.gesplittetvon, f.zaehler")
                              .arg(l.sql),
                          l.werte);
        };
        Benchvergleichzeigen(QStringLiteral("(b) Dienstpläne an alle, Monat"), dienstplaene,
                    [&] {
                        // Adds the address rows of the guides assigned in the list.
                        return listeBare()
                               + bare(QStringLiteral("select zaehler, anrede, name, vorname, email from guides where "
                                                     "zaehler in (select guidenr from (%1) x)")
                                          .arg(l.sql),
                                      l.werte);
                    },
                    laeufe);
        Benchvergleichzeigen(QStringLiteral("(c) Anfrage an 20 Guides, Monat"), anfragen,
                    [&] {
                        // Adds the guide links of the listed topics and the full language table.
                        return listeBare()
                               + bare(QStringLiteral("select guidenr, themennr from guidethemen where themennr in "
                                                     "(select themennr from (%1) x)")
                                          .arg(l.sql),
                                      l.werte)
                               + bare(QStringLiteral("select zaehler, sprache from sprachen order by zaehler"));
                    },
                    laeufe);
    }
    aus() << Qt::endl << "Spitzenspeicher (VmHWM) der gemessenen Schritte: " << Benchhoechstspitze() << " MB" << Qt::endl;
    // Clears the pointer while nehmer still exists, so nothing that runs during the teardown of
    // main can reach a destroyed object.
    Meldungen::setzeAntwortgeber(nullptr);
    return 0;
}
