/*
 * Turns stored activities into the board's items and writes changed spans back. Rows are read into
 * Aktivitaet, cut into one piece per day by alleStuecke, and the pieces on days of the view become
 * items. Item keys and the way back from a key to its piece rest on that same cut, so both sides
 * number pieces alike. Writing goes through a Tabelle that is first positioned on the record, and
 * a failed post is cancelled before the error travels on.
 */
#include "resources/Aktivitaetsregeln.h"

#include "common/DatumundZeittools.h"
#include "common/Formate.h"
#include "common/Uhr.h"
#include "data/Abfragebau.h"
#include "data/Datenmodulhilfen.h"
#include "data/Datenmenge.h"
#include "data/Tabelle.h"
#include "data/Tools.h"
#include "data/Verbindung.h"

#include <QSqlQuery>

namespace {

const QString kTabelle = QStringLiteral("aktivitaeten");
// zeile reads these columns by position, so a change of order or number here must be made there
// too.
const QString kSpalten = QStringLiteral("zaehler, beginn, ende, name, standort, bemerkungen");

Aktivitaet zeile(const QSqlQuery &abfrage)
{
    Aktivitaet a;
    a.zaehler = abfrage.value(0).toInt();
    a.beginn = ZeitpunktAusWert(abfrage.value(1));
    a.ende = ZeitpunktAusWert(abfrage.value(2));
    a.name = abfrage.value(3).toString();
    a.standort = abfrage.value(4).toString();
    a.bemerkungen = abfrage.value(5).toString();
    return a;
}

QDateTime mitternacht(const QDate &tag) { return QDateTime(tag, QTime(0, 0)); }

// The last day the activity covers: an end at midnight belongs to the day before.
QDate letzterTag(const Aktivitaet &a)
{
    const QDate tag = a.ende.date();
    return a.ende.time() == QTime(0, 0) && tag > a.beginn.date() ? tag.addDays(-1) : tag;
}

// The pieces on every day the activity covers, numbered from 1 by day.
QList<std::pair<int, Aktivitaetsstueck>> alleStuecke(const Aktivitaet &a)
{
    QList<std::pair<int, Aktivitaetsstueck>> stuecke;
    // Without a valid begin and end there are no pieces, and so the activity gets no item on the
    // board.
    if (!a.beginn.isValid() || !a.ende.isValid())
        return stuecke;
    const QDate erster = a.beginn.date();
    // qMax guarantees at least one piece even when the stored end lies before the begin; that
    // piece then starts and ends at the begin.
    const QDate letzter = qMax(erster, letzterTag(a));
    int nummer = 1;
    // From 5 Feb 22:00 to 7 Feb 00:00 the last day is 6 Feb: piece 1 runs 5 Feb 22:00 to 6 Feb
    // 00:00, piece 2 from there to 7 Feb 00:00.
    for (QDate tag = erster; tag <= letzter; tag = tag.addDays(1), ++nummer) {
        const QDateTime von = tag == erster ? a.beginn : mitternacht(tag);
        const QDateTime bis = tag == letzter ? qMax(a.ende, von) : mitternacht(tag.addDays(1));
        stuecke.append({nummer, {a.zaehler, von, bis}});
    }
    return stuecke;
}

bool imZeitraum(const QDate &tag, Planeransicht ansicht, const QDate &datum)
{
    const Aktivitaetszeitraum z = Aktivitaetszeitraumvon(ansicht, datum);
    return tag >= z.von && tag <= z.bis;
}

QString stueckschluessel(const Aktivitaet &a, int nummer, bool geteilt)
{
    // The number counts from the activity's first day, not from the first day shown, so a piece
    // keeps its key when the view or date changes.
    return geteilt ? QStringLiteral("%1/%2").arg(a.zaehler).arg(nummer) : QString::number(a.zaehler);
}

} // namespace

QList<Aktivitaet> Aktivitaetenlesen(Verbindung &v, const QDate &von, const QDate &bis)
{
    // Both comparisons are strict: an activity ending exactly at the start of von is left out, as
    // is one beginning at the midnight after bis.
    QSqlQuery abfrage = v.ausfuehren(
        QStringLiteral("select %1 from aktivitaeten where beginn < ? and ende > ? order by beginn, zaehler").arg(kSpalten),
        {Tagesgrenze(v, kTabelle, QStringLiteral("beginn"), bis.addDays(1)),
         Tagesgrenze(v, kTabelle, QStringLiteral("ende"), von)});
    QList<Aktivitaet> liste;
    while (abfrage.next())
        liste.append(zeile(abfrage));
    return liste;
}

std::optional<Aktivitaet> Aktivitaetlesen(Verbindung &v, int zaehler)
{
    QSqlQuery abfrage = v.ausfuehren(QStringLiteral("select %1 from aktivitaeten where zaehler = ?").arg(kSpalten),
                                     {zaehler});
    if (!abfrage.next())
        return std::nullopt;
    return zeile(abfrage);
}

Aktivitaetszeitraum Aktivitaetszeitraumvon(Planeransicht ansicht, const QDate &datum)
{
    if (ansicht == Planeransicht::Woche)
        return {Montagderwoche(datum), Sonntagderwoche(datum)};
    return {datum, datum};
}

QList<Aktivitaetsstueck> Aktivitaetsstuecke(const Aktivitaet &a, Planeransicht ansicht, const QDate &datum)
{
    QList<Aktivitaetsstueck> stuecke;
    // A piece lies wholly on the day it starts, so its start alone decides whether it is shown.
    for (const auto &[nummer, stueck] : alleStuecke(a))
        if (imZeitraum(stueck.von.date(), ansicht, datum))
            stuecke.append(stueck);
    return stuecke;
}

int Aktivitaetsschluessel(const QString &eintragsschluessel)
{
    bool ok = false;
    // Only the part before the first slash counts: "17/2" and "17" both give 17, while "abc" and
    // "-3" give 0.
    const int zaehler = eintragsschluessel.section(QLatin1Char('/'), 0, 0).toInt(&ok);
    return ok && zaehler > 0 ? zaehler : 0;
}

QList<Planereintrag> Aktivitaetseintraege(const Aktivitaet &a, Planeransicht ansicht, const QDate &datum,
                                          int ersteStunde, bool fest)
{
    const auto stuecke = alleStuecke(a);
    // Judged by all pieces, not just the visible ones: in the day view, the middle day of three
    // still gets key "17/2" and the caption.
    const bool geteilt = stuecke.size() > 1;
    const QString spanne = geteilt ? Datumzeittext(a.beginn, QStringLiteral("dd.mm. hh:mm")) + QStringLiteral(" – ")
                                         + Datumzeittext(a.ende, QStringLiteral("dd.mm. hh:mm"))
                                   : QString();
    QList<Planereintrag> eintraege;
    for (const auto &[nummer, stueck] : stuecke) {
        const QDate tag = stueck.von.date();
        if (!imZeitraum(tag, ansicht, datum))
            continue;
        Planereintrag e;
        e.schluessel = stueckschluessel(a, nummer, geteilt);
        // The item text is HTML, so name and remarks are escaped. The line breaks are replaced
        // after escaping, otherwise the inserted tags would be escaped as well.
        e.text = QStringLiteral("<b>") + a.name.toHtmlEscaped() + QStringLiteral("</b><br>")
                 + a.bemerkungen.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))
                 + QStringLiteral("<br>");
        e.anfang = Slotvonzeit(stueck.von.time(), ersteStunde);
        // An end at midnight has the time 00:00, which would count as the start of the day, so the
        // date is compared first. With first hour 8 such a piece ends at slot 4 × 16 = 64.
        e.ende = stueck.bis.date() > tag ? 4 * (24 - ersteStunde) : Slotvonzeit(stueck.bis.time(), ersteStunde);
        e.position = Datensatzposition(ansicht, stueck.von);
        e.beschriftung = spanne;
        e.farbe = QColor(0xFF, 0xFF, 0xE1);
        e.spurfarbe = Qt::blue;
        e.fest = fest;
        eintraege.append(e);
    }
    return eintraege;
}

std::optional<Aktivitaetsstueck> Aktivitaetsstueckvon(const Aktivitaet &a, const QString &eintragsschluessel,
                                                      Planeransicht ansicht, const QDate &datum)
{
    const auto stuecke = alleStuecke(a);
    const bool geteilt = stuecke.size() > 1;
    // Keys are rebuilt from the activity as passed in. If it has shrunk to one day since the board
    // was drawn, "17/2" matches nothing and the result is empty.
    for (const auto &[nummer, stueck] : stuecke)
        if (stueckschluessel(a, nummer, geteilt) == eintragsschluessel && imZeitraum(stueck.von.date(), ansicht, datum))
            return stueck;
    return std::nullopt;
}

std::optional<Terminspanne> Aktivitaetgedehnt(const Terminspanne &aktivitaet, const Aktivitaetsstueck &stueck,
                                              int anfangsdelta, int endedelta)
{
    // A cut at midnight between two pieces is not an edge of the activity. For the middle piece of
    // three both deltas become 0, and no new span results.
    const int anfang = stueck.von == aktivitaet.von ? anfangsdelta : 0;
    const int ende = stueck.bis == aktivitaet.bis ? endedelta : 0;
    if (anfang == 0 && ende == 0)
        return std::nullopt;
    return Termingroesseaendern(aktivitaet, anfang, ende);
}

QString Aktivitaetbeginntext(const QDateTime &beginn)
{
    return QStringLiteral("Beginn: ") + Datumzeittext(beginn, QStringLiteral("ddd, dd.mm.yyyy"))
           + QStringLiteral(", ") + Datumzeittext(beginn, QStringLiteral("hh:mm"));
}

QString Aktivitaetendetext(const QDateTime &ende)
{
    return QStringLiteral("Ende: ") + Datumzeittext(ende, QStringLiteral("hh:mm"));
}

int Aktivitaetanlegen(Tabelle &t, const Terminspanne &spanne)
{
    t.geoeffnet();
    // Read once, so that a new record carries exactly the same time as created and as changed.
    const QDateTime jetzt = Jetzt();
    t.append();
    try {
        t.setValue(QStringLiteral("angelegtvonnutzernr"), Globalkonfig.Benutzernr);
        t.setValue(QStringLiteral("angelegtam"), jetzt);
        t.setValue(QStringLiteral("letzteaenderung"), jetzt);
        t.setValue(QStringLiteral("beginn"), spanne.von);
        t.setValue(QStringLiteral("ende"), spanne.bis);
        t.post();
    } catch (...) {
        t.cancel();
        throw;
    }
    // The key is not set here; it is read from the record after the post.
    return t.value(QStringLiteral("zaehler")).toInt();
}

bool Aktivitaetzeitensetzen(Tabelle &t, int zaehler,
                            const std::function<std::optional<Terminspanne>(const Terminspanne &)> &regel)
{
    if (!Datensatzfrischfinden(t, zaehler))
        return false;
    // The rule gets the span as stored now, not the one drawn on the board, so a shift builds on
    // changes made in the meantime.
    const std::optional<Terminspanne> neu = regel({ZeitpunktAusWert(t.value(QStringLiteral("beginn"))),
                                                   ZeitpunktAusWert(t.value(QStringLiteral("ende")))});
    // True here means that the activity exists, not that something was written.
    if (!neu)
        return true;
    t.edit();
    try {
        t.setValue(QStringLiteral("beginn"), neu->von);
        t.setValue(QStringLiteral("ende"), neu->bis);
        t.setValue(QStringLiteral("letzteaenderung"), Jetzt());
        t.post();
    } catch (...) {
        t.cancel();
        throw;
    }
    return true;
}

bool Aktivitaetentfernen(Tabelle &t, int zaehler)
{
    if (!Datensatzfrischfinden(t, zaehler))
        return false;
    t.deleteRecord();
    return true;
}
