/*
 * Three readers turn the rows of a period into plain records that no longer depend on a query or
 * table. Tours and room bookings go through the list builders of `modul`, which prepare `ziel`;
 * Felderlesen then passes over the rows with just the named fields and calls back once per row.
 * Activities come straight from one statement. For tours, side statements first fill hashes with
 * split parts, shown interest, price rules and prices of linked tours, so the row callback does
 * nothing but look up and calculate. Those hashes must therefore be complete before the pass
 * starts.
 */
#include "resources/Kalenderdaten.h"

#include "addresses/Adressroutinen.h"
#include "data/Abfrage.h"
#include "data/Abfragebau.h"
#include "data/Datenbanken.h"
#include "data/Datenmenge.h"
#include "data/Listenmodell.h"
#include "data/Tools.h"
#include "data/Verbindung.h"
#include "tours/Fuehrungstools.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace {

QDateTime zeitAus(const Feldzeile &z, int name) { return ZeitpunktAusWert(z.wert(name)); }

// The bounds of the tours starting within the days, for the side statements.
QVariantList tourtage(Verbindung &v, const QDate &erster, const QDate &letzter)
{
    const QString f = QStringLiteral("fuehrungen");
    // The range is half open: the upper bound is the start of the day after `letzter`. For 3 to 5
    // May the bounds are 3 May and 6 May, so a tour at 23:30 on 5 May still belongs to the period.
    return {Tagesgrenze(v, f, QStringLiteral("von"), erster), Tagesgrenze(v, f, QStringLiteral("von"), letzter.addDays(1))};
}
// %1 is the column to pick. The text ends inside the where clause, so each user adds further
// conditions or just the closing bracket, and binds the two values of tourtage in this order.
const QString kTourenderTage = QStringLiteral("select p.%1 from fuehrungen p where p.von >= ? and p.von < ?");

} // namespace

QList<Kalenderfuehrung> Kalenderfuehrungenlesen(TDatenbank &modul, Abfrage &ziel, const QDate &erster,
                                                const QDate &letzter, const Kalenderfilter &k)
{
    Verbindung &v = modul.Connection;
    // The rows are read below in one narrow pass; opening the list reads none of them.
    ziel.setOhneZeilenoeffnen(true);
    // The builder receives only this flag, not the topic number, so the topics table has to be
    // positioned before the call. A number that is not found leaves the flag false, and the tours
    // then come back without a topic filter.
    const bool themenfilter = k.themennr > 0 && modul.Themen->geoeffnet()->aufSchluessel(k.themennr);
    // ordered by start (and key): a list readable by key, which the pass can narrow to its fields
    modul.Fuehrungenanzeigen(QDateTime(erster, QTime(0, 0)), QDateTime(letzter, QTime(0, 0)), QStringLiteral("von"),
                             themenfilter, false, false, {}, {}, {}, false, {}, {}, {}, {}, k.nurUnbestaetigt,
                             k.nurMeine ? 0 : -1, k.stornosanzeigen, false, false, k.herkunftsql, k.angebotesql, {},
                             true, {}, false, -1, {}, {}, &ziel);
    // One pair of bounds serves all the side statements below, so they agree on which tours belong
    // to the period.
    const QVariantList tage = tourtage(v, erster, letzter);

    // the parts of every split that has a part in the period, in key order
    QHash<int, QList<int>> teile;
    // Only the inner select is limited to the days. The outer one also fetches the parts lying
    // outside them, because the place "2 of 3" must stay the same when a single day is shown. The
    // order by zaehler within a split fixes the number each part gets.
    QSqlQuery split = v.ausfuehren(QStringLiteral("select zaehler, gesplittetvon from fuehrungen where gesplittetvon in (")
                                       + kTourenderTage.arg(QStringLiteral("gesplittetvon"))
                                       + QStringLiteral(" and p.gesplittetvon > 0) order by gesplittetvon, zaehler"),
                                   tage);
    while (split.next())
        teile[split.value(1).toInt()].append(split.value(0).toInt());

    // Stays empty when the user has no guide record; no tour is then marked and no statement is
    // run.
    QSet<int> interesse;
    if (Globalkonfig.benutzerguidezaehler > 0) {
        // The guide's key is bound first and the two day bounds after it, following the order of
        // the question marks.
        QSqlQuery q = v.ausfuehren(QStringLiteral("select fuehrung from interesseanfuehrung where guide = ? and fuehrung in (")
                                       + kTourenderTage.arg(QStringLiteral("zaehler")) + QLatin1Char(')'),
                                   QVariantList{Globalkonfig.benutzerguidezaehler} + tage);
        while (q.next())
            interesse.insert(q.value(0).toInt());
    }

    // A topic without an entry here yields a default-constructed rule in the value() calls below.
    const QHash<int, Preisregel> regeln = Preisregelnlesen(v);
    // at Tessenau the other tours of a booking number count into its total
    struct Partner
    {
        int zaehler;
        Betrag preis;
    };
    // Keyed by booking number. In other institutions it stays empty, and the total price is then
    // calculated with an empty list of other tours.
    QHash<QString, QList<Partner>> partner;
    if (Einrichtunglesen() == u"Tessenau") {
        // Tours of a booking number count even if they start outside the period, as long as one
        // tour of that number starts inside it. The test for '' keeps tours without a booking
        // number from being added up as if they belonged together.
        QSqlQuery q = v.ausfuehren(
            QStringLiteral("select zaehler, buchungsnr, themennr, teilnehmerzahl, zuzahlendeteilnehmer, preis from "
                           "fuehrungen where buchungsnr in (")
                + kTourenderTage.arg(QStringLiteral("buchungsnr")) + QStringLiteral(" and p.buchungsnr <> '')"),
            tage);
        // Each tour of the number is stored, including the one shown later, which the row callback
        // leaves out by its key. The final `false` prices the partners without the minimum.
        while (q.next())
            partner[q.value(1).toString()].append(
                {q.value(0).toInt(), Fuehrungspreisbetrag(regeln.value(q.value(2).toInt()), q.value(3).toInt(),
                                                          q.value(4).toInt(), Betragaus(q.value(5).toDouble()), false)});
    }

    // The fields shown, read in one pass over the list narrowed to them.
    enum Feld {
        // The enumerators are indexes into the field list passed to Felderlesen, so both must keep
        // the same order and length. A field inserted in only one of them would shift every later
        // value into the wrong member.
        Zaehler, Von, Bis, Themennr, Thema, Planungstitel, Subthematitel, Altersstruktur, Reserviertbis, Bestaetigt,
        Guidenr, Storno, Absage, Nichterschienen, Gesplittetvon, Institution, Organisation, Name, Vorname,
        Gruppenbeschreibung, Teilnehmerzahl, Kategorie, Ansprechpartner, Gebuchteguides, Sprache, Zahlungsart,
        Bemerkungen, Guidename, Guidevorname, Farbe, Preis, Zahlende, Buchungsnr
    };
    QList<Kalenderfuehrung> fuehrungen;
    Felderlesen(
        ziel,
        {"zaehler", "von", "bis", "themennr", "thema", "fuehrungsplanungstitel", "subthematitel", "Altersstrukturname",
         "reserviertbis", "bestaetigt", "guidenr", "storno", "absage", "nichterschienen", "gesplittetvon",
         "institution", "organisation", "name", "vorname", "gruppenbeschreibung", "teilnehmerzahl", "kategorie",
         "ansprechpartner", "gebuchteguidesspalte", "sprache", "zahlungsart", "bemerkungen", "guidename",
         "guidevorname", "farbe", "preis", "zuzahlendeteilnehmer", "buchungsnr"},
        [&](const Feldzeile &z) {
            Kalenderfuehrung f;
            f.zaehler = z.zahl(Zaehler);
            f.von = zeitAus(z, Von);
            f.bis = zeitAus(z, Bis);
            f.themennr = z.zahl(Themennr);
            f.thema = z.text(Thema);
            f.fuehrungsplanungstitel = z.text(Planungstitel);
            f.subthematitel = z.text(Subthematitel);
            f.altersstrukturname = z.text(Altersstruktur);
            // A null leaves `reserviertbis` invalid, and Kalenderreserviert reads that as not
            // reserved.
            if (!z.wert(Reserviertbis).isNull())
                f.reserviertbis = zeitAus(z, Reserviertbis);
            f.bestaetigt = z.schalter(Bestaetigt);
            // Kept as text, since an empty string means that no guide is set; a plain number could
            // not tell this from 0.
            f.guidenr = z.zahltext(Guidenr);
            f.storno = z.schalter(Storno);
            f.absage = z.schalter(Absage);
            f.nichterschienen = z.schalter(Nichterschienen);
            const int gesplittetvon = z.zahl(Gesplittetvon);
            // Split 40 with the parts 41, 42 and 43 gives tour 42 index 1 of 3, hence "Gr.2/3:".
            // Tours outside a split keep an empty prefix.
            if (gesplittetvon > 0) {
                const QList<int> &gruppe = teile.value(gesplittetvon);
                f.splitpraefix = QStringLiteral("Gr.%1/%2:").arg(gruppe.indexOf(f.zaehler) + 1).arg(gruppe.size());
            }
            f.gruppenname = Gruppennamebilden(z.schalter(Institution), z.text(Organisation), z.text(Name),
                                              z.text(Vorname));
            f.gruppenbeschreibung = z.text(Gruppenbeschreibung);
            f.teilnehmerzahl = z.zahltext(Teilnehmerzahl);
            f.kategorie = z.text(Kategorie);
            f.ansprechpartner = z.text(Ansprechpartner);
            f.gebuchteguides = z.text(Gebuchteguides);
            f.sprache = z.text(Sprache);
            f.zahlungsart = z.text(Zahlungsart);
            f.bemerkungen = z.text(Bemerkungen);
            f.guidename = z.text(Guidename);
            f.guidevorname = z.text(Guidevorname);
            f.farbe = TColor(z.wert(Farbe).toLongLong());
            f.interesse = interesse.contains(f.zaehler);
            f.preis = Betragaus(z.wert(Preis).toDouble());
            const Preisregel regel = regeln.value(f.themennr);
            // The same field is shown as text above, but the prices need it as a number.
            const int teilnehmer = z.zahl(Teilnehmerzahl);
            const int zahlende = z.zahl(Zahlende);
            // The last argument applies the minimum price only to tours that are not part of a
            // split; their own price must already be in `f.preis`.
            f.einzelpreis = Fuehrungspreisbetrag(regel, teilnehmer, zahlende, f.preis, gesplittetvon < 1);
            QList<Betrag> andere;
            // The tour's own price goes in separately through `f.preis`, so it is skipped here to
            // keep it from counting twice.
            for (const Partner &p : partner.value(z.text(Buchungsnr)))
                if (p.zaehler != f.zaehler)
                    andere.append(p.preis);
            f.gesamtpreis = Gesamtpreisbetrag(regel, teilnehmer, zahlende, f.preis, andere);
            fuehrungen.append(std::move(f));
        });
    return fuehrungen;
}

QList<Kalenderraumbelegung> Kalenderraumbelegungenlesen(TDatenbank &modul, Abfrage &ziel, const QDate &erster,
                                                        const QDate &letzter, const QString &herkunftsql)
{
    // The rows are read below in one narrow pass; opening the list reads none of them.
    ziel.setOhneZeilenoeffnen(true);
    // Unlike the tours, bookings need no side statements: every value shown is a field of the list
    // itself.
    modul.Raumbelegungenanzeigen(QDateTime(erster, QTime(0, 0)), QDateTime(letzter, QTime(0, 0)),
                                 QStringLiteral("raumbelegungen.von"), false, false, false, herkunftsql, &ziel);
    enum Feld {
        // Same rule as for the tours: the order has to match the field names below one by one.
        Zaehler, Von, Bis, Farbe, Nummer, Bezeichnung, Name, Organisation, Art, Teilnehmerzahl, Thema, Caterer,
        Vorort, Bemerkungen, Preis, Zahlungsart
    };
    QList<Kalenderraumbelegung> raeume;
    Felderlesen(ziel,
                {"zaehler", "von", "bis", "farbe", "nummer", "bezeichnung", "name", "organisation",
                 "artderveranstaltung", "teilnehmerzahl", "thema", "caterer", "ansprechpartnervorort", "bemerkungen",
                 "preis", "zahlungsart"},
                [&](const Feldzeile &z) {
                    Kalenderraumbelegung r;
                    r.zaehler = z.zahl(Zaehler);
                    r.von = zeitAus(z, Von);
                    r.bis = zeitAus(z, Bis);
                    r.farbe = TColor(z.wert(Farbe).toLongLong());
                    r.nummer = z.text(Nummer);
                    r.bezeichnung = z.text(Bezeichnung);
                    r.name = z.text(Name);
                    // A booking without a personal name is shown under its organisation. Since the
                    // fallback happens here, the item text and the print both get it.
                    if (r.name.isEmpty())
                        r.name = z.text(Organisation);
                    r.artderveranstaltung = z.text(Art);
                    r.teilnehmerzahl = z.zahltext(Teilnehmerzahl);
                    r.thema = z.text(Thema);
                    r.caterer = z.text(Caterer);
                    r.ansprechpartnervorort = z.text(Vorort);
                    r.bemerkungen = z.text(Bemerkungen);
                    r.preis = Betragaus(z.wert(Preis).toDouble());
                    r.zahlungsart = z.text(Zahlungsart);
                    raeume.append(std::move(r));
                });
    return raeume;
}

QList<Kalenderaktivitaet> Kalenderaktivitaetenlesen(Verbindung &v, const QDate &erster, const QDate &letzter)
{
    const QString a = QStringLiteral("aktivitaeten");
    // This tests for overlap, not for the start: an activity from 1 to 4 May is read for the
    // period 3 to 5 May. One that ends exactly at 00:00 on 3 May is not, because the comparison
    // with the end is strict. A null end never satisfies it, so such rows are left out.
    QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler, beginn, ende, name, standort, bemerkungen from aktivitaeten "
                                              "where beginn < ? and ende > ? order by beginn, zaehler"),
                               {Tagesgrenze(v, a, QStringLiteral("beginn"), letzter.addDays(1)),
                                Tagesgrenze(v, a, QStringLiteral("ende"), erster)});
    QList<Kalenderaktivitaet> aktivitaeten;
    // The braces fill the members in the order of their declaration, so the select list has to
    // keep that order too.
    while (q.next())
        aktivitaeten.append({q.value(0).toInt(), ZeitpunktAusWert(q.value(1)), ZeitpunktAusWert(q.value(2)),
                             q.value(3).toString(), q.value(4).toString(), q.value(5).toString()});
    return aktivitaeten;
}
