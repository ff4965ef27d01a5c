// The calendar on a large database with all four layers (tours, room
// bookings, activities, absent guides), in runs that alternate with their
// floors; medians are compared. For the month, the week and the day of the
// busiest room booking day: `Zeitraumanzeigen` until painted into an image,
// against the layers' statements read bare through QtSql (the tours' and the
// room bookings' as their builders make them, the activities' as the
// calendar runs it) with the absent guides read as the board reads them,
// plus a plain QPainter drawing the same rectangles and texts (captions, head
// items, the grid's lines, every item with its caption bar and text, placed
// as the planner places them) into an image of the calendar's size. Also the statements
// of one redisplay and the peak memory over 20 redisplays. See bench/README.md.

#include "Benchdatenbank.h"
#include "common/DatumundZeittools.h"
#include "common/Uhr.h"
#include "controls/Planer.h"
#include "data/Abfrage.h"
#include "data/Abfragebau.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Kalender.h"
#include "resources/Kalenderdaten.h"
#include "tours/Planung.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// What the calendar shows of a tour, read bare: its 33 fields over the five
// joins they need (party, topic, subtopic, age group, guide), no other column.
const QString kTourenkopf = QStringLiteral(
    "select fuehrungen.zaehler, fuehrungen.von, fuehrungen.bis, fuehrungen.themennr, themen.thema,"
    " themen.fuehrungsplanungstitel, unterthemen.titel, fuehrungenaltersstruktur.name, fuehrungen.reserviertbis,"
    " fuehrungen.bestaetigt, fuehrungen.guidenr, fuehrungen.storno, fuehrungen.absage, fuehrungen.nichterschienen,"
    " fuehrungen.gesplittetvon, gruppen.institution, gruppen.organisation, gruppen.name, gruppen.vorname,"
    " fuehrungen.gruppenbeschreibung, fuehrungen.teilnehmerzahl, fuehrungen.kategorie, gruppen.ansprechpartner,"
    " fuehrungen.gebuchteguidesspalte, fuehrungen.sprache, fuehrungen.zahlungsart, fuehrungen.bemerkungen,"
    " guides.name, guides.vorname, guides.farbe, fuehrungen.preis, fuehrungen.zuzahlendeteilnehmer,"
    " fuehrungen.buchungsnr"
    " from fuehrungen left outer join gruppen on fuehrungen.gruppennr = gruppen.zaehler"
    " left outer join themen on fuehrungen.themennr = themen.zaehler"
    " left outer join unterthemen on fuehrungen.subthema = unterthemen.zaehler"
    " left outer join fuehrungenaltersstruktur on fuehrungen.fuehrungenaltersstruktur = fuehrungenaltersstruktur.zaehler"
    " left outer join guides on fuehrungen.guidenr = guides.zaehler");
// What it shows of a room booking: 16 fields over the room and the organiser.
const QString kRaumkopf = QStringLiteral(
    "select raumbelegungen.zaehler, raumbelegungen.von, raumbelegungen.bis, raeume.farbe, raeume.nummer,"
    " raeume.bezeichnung, gruppen.name, gruppen.organisation, raumbelegungen.artderveranstaltung,"
    " raumbelegungen.teilnehmerzahl, raumbelegungen.thema, raumbelegungen.caterer,"
    " raumbelegungen.ansprechpartnervorort, raumbelegungen.bemerkungen, raumbelegungen.preis,"
    " raumbelegungen.zahlungsart"
    " from raumbelegungen left outer join gruppen on raumbelegungen.gruppennr = gruppen.zaehler"
    " left outer join raeume on raumbelegungen.raumnr = raeume.zaehler");

} // namespace

int main(int argc, char *argv[])
{
    Zeitzonevorbereiten();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int laeufe = Benchlaeufe();

    QTemporaryDir ordner;
    const Verbindungsdaten daten = Benchdatenbank(ordner, 5000);
    const auto modul = Benchanmelden(daten, [](TKonfig &k) {
        k.fuehrungsbeginn = 7;
        k.fuehrungsende = 20;
        k.benutzerfuehrungenschreiben = true;
        k.Benutzernr = -1;   // no origins of its own: nothing is filtered
    });
    Verbindung &v = modul->Connection;
    const QDate tag = Benchbelegtestertag(v, QStringLiteral("raumbelegungen"));
    if (!tag.isValid())
        Benchabbruch(QStringLiteral("Die Datenbank enthält keine Raumbelegungen."));
    setzeUhr(QDateTime(tag, QTime(12, 0)));
    std::printf("%s, %s: Tag %s, %s Guides\n", v.dialekt().istMySQL() ? "MariaDB" : "SQLite",
                qPrintable(daten.datenbank), qPrintable(tag.toString(QStringLiteral("dd.MM.yyyy"))),
                qPrintable(v.einzelwert(QStringLiteral("select count(*) from guides")).toString()));

    TTagesuebersicht kalender;
    kalender.resize(1600, 1000);
    for (QCheckBox *schicht : {kalender.Fuehrungenanz, kalender.raumbelegungenanz, kalender.aktivitaetenanz,
                               kalender.Guideanz})
        schicht->setChecked(true);

    const struct
    {
        Planeransicht ansicht;
        const char *name;
        QDate erster, letzter;
    } faelle[] = {
        {Planeransicht::Monat, "Monat", QDate(tag.year(), tag.month(), 1),
         QDate(tag.year(), tag.month(), 1).addMonths(1).addDays(-1)},
        {Planeransicht::Woche, "Woche", Montagderwoche(tag), Montagderwoche(tag).addDays(6)},
        {Planeransicht::Tag, "Tag", tag, tag},
    };
    for (const auto &fall : faelle) {
        kalender.setAnsicht(fall.ansicht);
        const qint64 vorher = v.anweisungen();
        kalender.Zeitraumanzeigen(tag);
        const qint64 anweisungen = v.anweisungen() - vorher;
        const QList<Planereintrag> eintraege = kalender.Plan->eintraege();

        // the layers' statements as the calendar's readers make them
        Abfrage touren(&v), raeume(&v);
        Kalenderfuehrungenlesen(*modul, touren, fall.erster, fall.letzter, Kalenderfilter{});
        Kalenderraumbelegungenlesen(*modul, raeume, fall.erster, fall.letzter, QString());
        // The same rows in the same order with only the fields shown: the conditions as the builders
        // make them, over the tables themselves.
        const Listenabfrage tourenabfrage{kTourenkopf + QStringLiteral(" where ") + Benchbedingung(touren.listenabfrage())
                                              + QStringLiteral(" order by fuehrungen.von, fuehrungen.zaehler"),
                                          touren.listenabfrage().werte};
        const Listenabfrage raumabfrage{kRaumkopf + QStringLiteral(" where ") + Benchbedingung(raeume.listenabfrage())
                                            + QStringLiteral(" order by raumbelegungen.von, raumbelegungen.zaehler"),
                                        raeume.listenabfrage().werte};
        // The tours' side readings: the parts of the splits in the days and the topics' price rules.
        const QVariantList tourtage{Tagesgrenze(v, QStringLiteral("fuehrungen"), QStringLiteral("von"), fall.erster),
                                    Tagesgrenze(v, QStringLiteral("fuehrungen"), QStringLiteral("von"),
                                                fall.letzter.addDays(1))};
        const Listenabfrage splitabfrage{
            QStringLiteral("select zaehler, gesplittetvon from fuehrungen where gesplittetvon in (select p.gesplittetvon "
                           "from fuehrungen p where p.von >= ? and p.von < ? and p.gesplittetvon > 0) "
                           "order by gesplittetvon, zaehler"),
            tourtage};
        const Listenabfrage preisabfrage{
            QStringLiteral("select zaehler, preismitteilnehmerzahlmul, mindestpreis, preisminbispersonen from themen"), {}};
        Listenabfrage aktivitaetenabfrage;
        aktivitaetenabfrage.sql = QStringLiteral("select zaehler, beginn, ende, name, standort, bemerkungen from "
                                                 "aktivitaeten where beginn < ? and ende > ? order by beginn, zaehler");
        aktivitaetenabfrage.werte = {Tagesgrenze(v, QStringLiteral("aktivitaeten"), QStringLiteral("beginn"),
                                                 fall.letzter.addDays(1)),
                                     Tagesgrenze(v, QStringLiteral("aktivitaeten"), QStringLiteral("ende"), fall.erster)};
        if (fall.ansicht == Planeransicht::Monat) {
            Benchabfrageplanzeigen(v, tourenabfrage, QStringLiteral("Abfrageplan der Führungen des Monats"));
            Benchabfrageplanzeigen(v, raumabfrage, QStringLiteral("Abfrageplan der Raumbelegungen des Monats"));
            Benchabfrageplanzeigen(v, aktivitaetenabfrage, QStringLiteral("Abfrageplan der Aktivitäten des Monats"));
        }

        const QSize bildgroesse = kalender.Plan->alsBild().size();
        // The texts laid out once, untimed, and kept, as the planner keeps them over redisplays.
        QHash<QString, std::shared_ptr<QTextDocument>> texte;
        (void)Benchschlichtesplanerbild(*kalender.Plan, eintraege, bildgroesse, &texte);
        QList<double> kalender_zeiten, abfrage_zeiten, zeichnen_zeiten;
        for (int i = 0; i < laeufe; ++i) {
            kalender_zeiten << Benchsekunden([&] {
                kalender.Zeitraumanzeigen(tag);
                (void)kalender.Plan->alsBild();
            });
            abfrage_zeiten << Benchsekunden([&] {
                Benchbarelesen(v, tourenabfrage);
                Benchbarelesen(v, splitabfrage);
                Benchbarelesen(v, preisabfrage);
                Benchbarelesen(v, raumabfrage);
                Benchbarelesen(v, aktivitaetenabfrage);
                (void)Abwesendeguidelesen(v, fall.erster, fall.letzter);
            });
            zeichnen_zeiten << Benchsekunden(
                [&] { (void)Benchschlichtesplanerbild(*kalender.Plan, eintraege, bildgroesse, &texte); });
        }
        const double boden = Benchmedian(abfrage_zeiten) + Benchmedian(zeichnen_zeiten);
        std::printf("%s (%s–%s): %lld Einträge (%lld Führungen, %lld Raumbelegungen, %lld Aktivitäten), "
                    "%lld Anweisungen je Anzeige\n",
                    fall.name, qPrintable(fall.erster.toString(QStringLiteral("dd.MM."))),
                    qPrintable(fall.letzter.toString(QStringLiteral("dd.MM.yyyy"))), qlonglong(eintraege.size()),
                    qlonglong(kalender.fuehrungen.size()), qlonglong(kalender.raumbelegungen.size()),
                    qlonglong(kalender.aktivitaeten.size()), qlonglong(anweisungen));
        const QSize bild = kalender.Plan->alsBild().size();
        std::printf("  Bild %d x %d, %lld Kopfeinträge\n", bild.width(), bild.height(),
                    qlonglong(kalender.Plan->kopfeintraege().size()));
        std::printf("  bis gezeichnet: %.2f ms, Boden %.2f ms (Anweisungen %.2f + Zeichnen %.2f), %.2fx\n",
                    1000 * Benchmedian(kalender_zeiten), 1000 * boden, 1000 * Benchmedian(abfrage_zeiten),
                    1000 * Benchmedian(zeichnen_zeiten), Benchmedian(kalender_zeiten) / boden);
    }

    // steady memory over 20 redisplays of the month
    kalender.setAnsicht(Planeransicht::Monat);
    kalender.Zeitraumanzeigen(tag);
    Benchspitzezuruecksetzen();
    kalender.Zeitraumanzeigen(tag);
    (void)kalender.Plan->alsBild();
    const double speicher1 = Benchspitzenspeicher();
    for (int i = 0; i < 20; ++i) {
        kalender.Zeitraumanzeigen(tag);
        (void)kalender.Plan->alsBild();
    }
    // in MB of 1,000,000 bytes
    std::printf("Spitzenspeicher nach 1 / 21 Anzeigen des Monats: %.1f / %.1f MB\n", speicher1 * 1048576 / 1e6,
                Benchspitzenspeicher() * 1048576 / 1e6);
    return 0;
}
