#include "resources/Kalenderdaten.h"

#include "addresses/Adressroutinen.h"
#include "data/Abfrage.h"
#include "data/Abfragebau.h"
#include "data/Datenbanken.h"
#include "data/Datenmenge.h"
#include "data/Tools.h"
#include "data/Verbindung.h"
#include "tours/Fuehrungstools.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace {

QString text(const Datenmenge &z, const char *feld) { return z.value(QLatin1String(feld)).toString(); }
int zahl(const Datenmenge &z, const char *feld) { return z.value(QLatin1String(feld)).toInt(); }
bool schalter(const Datenmenge &z, const char *feld) { return z.value(QLatin1String(feld)).toBool(); }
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

    QList<Kalenderfuehrung> fuehrungen;
    for (ziel.first(); !ziel.eof(); ziel.next()) {
        Kalenderfuehrung f;
        f.zaehler = zahl(ziel, "zaehler");
        f.von = zeit(ziel, "von");
        f.bis = zeit(ziel, "bis");
        f.themennr = zahl(ziel, "themennr");
        f.thema = text(ziel, "thema");
        f.fuehrungsplanungstitel = text(ziel, "fuehrungsplanungstitel");
        f.subthematitel = text(ziel, "subthematitel");
        f.altersstrukturname = text(ziel, "Altersstrukturname");
        if (!ziel.value(QStringLiteral("reserviertbis")).isNull())
            f.reserviertbis = zeit(ziel, "reserviertbis");
        f.bestaetigt = schalter(ziel, "bestaetigt");
        f.guidenr = zahltext(ziel, "guidenr");
        f.storno = schalter(ziel, "storno");
        f.absage = schalter(ziel, "absage");
        f.nichterschienen = schalter(ziel, "nichterschienen");
        const int gesplittetvon = zahl(ziel, "gesplittetvon");
        if (gesplittetvon > 0) {
            const QList<int> &gruppe = teile.value(gesplittetvon);
            f.splitpraefix = QStringLiteral("Gr.%1/%2:").arg(gruppe.indexOf(f.zaehler) + 1).arg(gruppe.size());
        }
        f.gruppenname = Gruppennamebilden(schalter(ziel, "institution"), text(ziel, "organisation"),
                                          text(ziel, "name"), text(ziel, "vorname"));
        f.gruppenbeschreibung = text(ziel, "gruppenbeschreibung");
        f.teilnehmerzahl = zahltext(ziel, "teilnehmerzahl");
        f.kategorie = text(ziel, "kategorie");
        f.ansprechpartner = text(ziel, "ansprechpartner");
        f.gebuchteguides = text(ziel, "gebuchteguidesspalte");
        f.sprache = text(ziel, "sprache");
        f.zahlungsart = text(ziel, "zahlungsart");
        f.bemerkungen = text(ziel, "bemerkungen");
        f.guidename = text(ziel, "guidename");
        f.guidevorname = text(ziel, "guidevorname");
        f.farbe = TColor(ziel.value(QStringLiteral("farbe")).toLongLong());
        f.interesse = interesse.contains(f.zaehler);
        f.preis = Betragaus(ziel.value(QStringLiteral("preis")).toDouble());
        const Preisregel regel = regeln.value(f.themennr);
        const int teilnehmer = zahl(ziel, "teilnehmerzahl");
        const int zahlende = zahl(ziel, "zuzahlendeteilnehmer");
        f.einzelpreis = Fuehrungspreisbetrag(regel, teilnehmer, zahlende, f.preis, gesplittetvon < 1);
        QList<Betrag> andere;
        for (const Partner &p : partner.value(text(ziel, "buchungsnr")))
            if (p.zaehler != f.zaehler)
                andere.append(p.preis);
        f.gesamtpreis = Gesamtpreisbetrag(regel, teilnehmer, zahlende, f.preis, andere);
        fuehrungen.append(std::move(f));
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
