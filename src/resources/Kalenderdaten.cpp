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

QString text(const Datenmenge &z, const char *feld) { return z.value(QLatin1String(feld)).toString(); }
int zahl(const Datenmenge &z, const char *feld) { return z.value(QLatin1String(feld)).toInt(); }
QDateTime zeit(const Datenmenge &z, const char *feld) { return ZeitpunktAusWert(z.value(QLatin1String(feld))); }
QString zahltext(const Datenmenge &z, const char *feld)
{
    const QVariant w = z.value(QLatin1String(feld));
    return w.isNull() || w.toString().isEmpty() ? QString() : QString::number(w.toInt());
}

// The bounds of the tours starting within the days, for the side statements.
QVariantList tourtage(Verbindung &v, const QDate &erster, const QDate &letzter)
{
    const QString f = QStringLiteral("fuehrungen");
    return {Tagesgrenze(v, f, QStringLiteral("von"), erster), Tagesgrenze(v, f, QStringLiteral("von"), letzter.addDays(1))};
}
const QString kTourenderTage = QStringLiteral("select p.%1 from fuehrungen p where p.von >= ? and p.von < ?");

} // namespace

QList<Kalenderfuehrung> Kalenderfuehrungenlesen(TDatenbank &modul, Abfrage &ziel, const QDate &erster,
                                                const QDate &letzter, const Kalenderfilter &k)
{
    Verbindung &v = modul.Connection;
    // The rows are read below in one narrow pass; opening the list reads one row of it.
    ziel.setSeitengroesse(2);
    const bool themenfilter = k.themennr > 0 && modul.Themen->geoeffnet()->aufSchluessel(k.themennr);
    modul.Fuehrungenanzeigen(QDateTime(erster, QTime(0, 0)), QDateTime(letzter, QTime(0, 0)), {}, themenfilter, false,
                             false, {}, {}, {}, false, {}, {}, {}, {}, k.nurUnbestaetigt, k.nurMeine ? 0 : -1,
                             k.stornosanzeigen, false, false, k.herkunftsql, k.angebotesql, {}, true, {}, false, -1,
                             {}, {}, &ziel);
    const QVariantList tage = tourtage(v, erster, letzter);

    // the parts of every split that has a part in the period, in key order
    QHash<int, QList<int>> teile;
    QSqlQuery split = v.ausfuehren(QStringLiteral("select zaehler, gesplittetvon from fuehrungen where gesplittetvon in (")
                                       + kTourenderTage.arg(QStringLiteral("gesplittetvon"))
                                       + QStringLiteral(" and p.gesplittetvon > 0) order by gesplittetvon, zaehler"),
                                   tage);
    while (split.next())
        teile[split.value(1).toInt()].append(split.value(0).toInt());

    QSet<int> interesse;
    if (Globalkonfig.benutzerguidezaehler > 0) {
        QSqlQuery q = v.ausfuehren(QStringLiteral("select fuehrung from interesseanfuehrung where guide = ? and fuehrung in (")
                                       + kTourenderTage.arg(QStringLiteral("zaehler")) + QLatin1Char(')'),
                                   QVariantList{Globalkonfig.benutzerguidezaehler} + tage);
        while (q.next())
            interesse.insert(q.value(0).toInt());
    }

    const QHash<int, Preisregel> regeln = Preisregelnlesen(v);
    // at Tessenau the other tours of a booking number count into its total
    struct Partner
    {
        int zaehler;
        Betrag preis;
    };
    QHash<QString, QList<Partner>> partner;
    if (Einrichtunglesen() == u"Tessenau") {
        QSqlQuery q = v.ausfuehren(
            QStringLiteral("select zaehler, buchungsnr, themennr, teilnehmerzahl, zuzahlendeteilnehmer, preis from "
                           "fuehrungen where buchungsnr in (")
                + kTourenderTage.arg(QStringLiteral("buchungsnr")) + QStringLiteral(" and p.buchungsnr <> '')"),
            tage);
        while (q.next())
            partner[q.value(1).toString()].append(
                {q.value(0).toInt(), Fuehrungspreisbetrag(regeln.value(q.value(2).toInt()), q.value(3).toInt(),
                                                          q.value(4).toInt(), Betragaus(q.value(5).toDouble()), false)});
    }

    // The fields shown, read in one pass over the list narrowed to them.
    enum Feld {
        Zaehler, Von, Bis, Themennr, Thema, Planungstitel, Subthematitel, Altersstruktur, Reserviertbis, Bestaetigt,
        Guidenr, Storno, Absage, Nichterschienen, Gesplittetvon, Institution, Organisation, Name, Vorname,
        Gruppenbeschreibung, Teilnehmerzahl, Kategorie, Ansprechpartner, Gebuchteguides, Sprache, Zahlungsart,
        Bemerkungen, Guidename, Guidevorname, Farbe, Preis, Zahlende, Buchungsnr, Felderzahl
    };
    static const char *const namen[Felderzahl] = {
        "zaehler", "von", "bis", "themennr", "thema", "fuehrungsplanungstitel", "subthematitel",
        "Altersstrukturname", "reserviertbis", "bestaetigt", "guidenr", "storno", "absage", "nichterschienen",
        "gesplittetvon", "institution", "organisation", "name", "vorname", "gruppenbeschreibung", "teilnehmerzahl",
        "kategorie", "ansprechpartner", "gebuchteguidesspalte", "sprache", "zahlungsart", "bemerkungen",
        "guidename", "guidevorname", "farbe", "preis", "zuzahlendeteilnehmer", "buchungsnr"};
    QVector<int> felder;
    for (const char *name : namen)
        felder << ziel.feldindex(QLatin1String(name));
    const Listenleser leser(ziel, felder, true, true);
    QVector<int> stelle;   // where each field stands in a row read; -1 for a field the list lacks
    for (const int feld : std::as_const(felder))
        stelle << (feld < 0 ? -1 : int(leser.felder().indexOf(feld)));

    QList<Kalenderfuehrung> fuehrungen;
    constexpr qint64 kBlock = 1000;
    for (qint64 ab = 0;; ab += kBlock) {
        const QVector<Listenzeile> block = leser.lesen(ab, kBlock);
        for (const Listenzeile &zeile : block) {
            const auto wert = [&](Feld f) { return stelle.at(f) < 0 ? QVariant() : zeile.at(stelle.at(f)); };
            const auto textAus = [&](Feld f) { return wert(f).toString(); };
            const auto zahlAus = [&](Feld f) { return wert(f).toInt(); };
            const auto schalterAus = [&](Feld f) { return wert(f).toBool(); };
            const auto zeitAus = [&](Feld f) { return ZeitpunktAusWert(wert(f)); };
            const auto zahltextAus = [&](Feld f) {
                const QVariant w = wert(f);
                return w.isNull() || w.toString().isEmpty() ? QString() : QString::number(w.toInt());
            };
            Kalenderfuehrung f;
            f.zaehler = zahlAus(Zaehler);
            f.von = zeitAus(Von);
            f.bis = zeitAus(Bis);
            f.themennr = zahlAus(Themennr);
            f.thema = textAus(Thema);
            f.fuehrungsplanungstitel = textAus(Planungstitel);
            f.subthematitel = textAus(Subthematitel);
            f.altersstrukturname = textAus(Altersstruktur);
            if (!wert(Reserviertbis).isNull())
                f.reserviertbis = zeitAus(Reserviertbis);
            f.bestaetigt = schalterAus(Bestaetigt);
            f.guidenr = zahltextAus(Guidenr);
            f.storno = schalterAus(Storno);
            f.absage = schalterAus(Absage);
            f.nichterschienen = schalterAus(Nichterschienen);
            const int gesplittetvon = zahlAus(Gesplittetvon);
            if (gesplittetvon > 0) {
                const QList<int> &gruppe = teile.value(gesplittetvon);
                f.splitpraefix = QStringLiteral("Gr.%1/%2:").arg(gruppe.indexOf(f.zaehler) + 1).arg(gruppe.size());
            }
            f.gruppenname = Gruppennamebilden(schalterAus(Institution), textAus(Organisation), textAus(Name), textAus(Vorname));
            f.gruppenbeschreibung = textAus(Gruppenbeschreibung);
            f.teilnehmerzahl = zahltextAus(Teilnehmerzahl);
            f.kategorie = textAus(Kategorie);
            f.ansprechpartner = textAus(Ansprechpartner);
            f.gebuchteguides = textAus(Gebuchteguides);
            f.sprache = textAus(Sprache);
            f.zahlungsart = textAus(Zahlungsart);
            f.bemerkungen = textAus(Bemerkungen);
            f.guidename = textAus(Guidename);
            f.guidevorname = textAus(Guidevorname);
            f.farbe = TColor(wert(Farbe).toLongLong());
            f.interesse = interesse.contains(f.zaehler);
            f.preis = Betragaus(wert(Preis).toDouble());
            const Preisregel regel = regeln.value(f.themennr);
            const int teilnehmer = zahlAus(Teilnehmerzahl);
            const int zahlende = zahlAus(Zahlende);
            f.einzelpreis = Fuehrungspreisbetrag(regel, teilnehmer, zahlende, f.preis, gesplittetvon < 1);
            QList<Betrag> andere;
            for (const Partner &p : partner.value(textAus(Buchungsnr)))
                if (p.zaehler != f.zaehler)
                    andere.append(p.preis);
            f.gesamtpreis = Gesamtpreisbetrag(regel, teilnehmer, zahlende, f.preis, andere);
            fuehrungen.append(std::move(f));
        }
        if (block.size() < kBlock)
            break;
    }
    return fuehrungen;
}

QList<Kalenderraumbelegung> Kalenderraumbelegungenlesen(TDatenbank &modul, Abfrage &ziel, const QDate &erster,
                                                        const QDate &letzter, const QString &herkunftsql)
{
    modul.Raumbelegungenanzeigen(QDateTime(erster, QTime(0, 0)), QDateTime(letzter, QTime(0, 0)),
                                 QStringLiteral("raumbelegungen.von"), false, false, false, herkunftsql, &ziel);
    QList<Kalenderraumbelegung> raeume;
    for (ziel.first(); !ziel.eof(); ziel.next()) {
        Kalenderraumbelegung r;
        r.zaehler = zahl(ziel, "zaehler");
        r.von = zeit(ziel, "von");
        r.bis = zeit(ziel, "bis");
        r.farbe = TColor(ziel.value(QStringLiteral("farbe")).toLongLong());
        r.nummer = text(ziel, "nummer");
        r.bezeichnung = text(ziel, "bezeichnung");
        r.name = text(ziel, "name");
        if (r.name.isEmpty())
            r.name = text(ziel, "organisation");
        r.artderveranstaltung = text(ziel, "artderveranstaltung");
        r.teilnehmerzahl = zahltext(ziel, "teilnehmerzahl");
        r.thema = text(ziel, "thema");
        r.caterer = text(ziel, "caterer");
        r.ansprechpartnervorort = text(ziel, "ansprechpartnervorort");
        r.bemerkungen = text(ziel, "bemerkungen");
        r.preis = Betragaus(ziel.value(QStringLiteral("preis")).toDouble());
        r.zahlungsart = text(ziel, "zahlungsart");
        raeume.append(std::move(r));
    }
    return raeume;
}

QList<Kalenderaktivitaet> Kalenderaktivitaetenlesen(Verbindung &v, const QDate &erster, const QDate &letzter)
{
    const QString a = QStringLiteral("aktivitaeten");
    QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler, beginn, ende, name, standort, bemerkungen from aktivitaeten "
                                              "where beginn < ? and ende > ? order by beginn, zaehler"),
                               {Tagesgrenze(v, a, QStringLiteral("beginn"), letzter.addDays(1)),
                                Tagesgrenze(v, a, QStringLiteral("ende"), erster)});
    QList<Kalenderaktivitaet> aktivitaeten;
    while (q.next())
        aktivitaeten.append({q.value(0).toInt(), ZeitpunktAusWert(q.value(1)), ZeitpunktAusWert(q.value(2)),
                             q.value(3).toString(), q.value(4).toString(), q.value(5).toString()});
    return aktivitaeten;
}
