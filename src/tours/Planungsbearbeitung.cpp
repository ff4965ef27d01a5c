/*
 * Supplies the planning board with the values for a new tour, the stored state of one tour, and
 * the writing of moved or stretched times. Moving and stretching share one path: each hands
 * zeitenschreiben a function that turns the old times into the new ones, and that routine does the
 * reading, checking and posting in a transaction. The write goes through the shared Fuehrungen
 * table of datenbank, so a failed change must leave that table out of edit state.
 */
#include "tours/Planungsbearbeitung.h"

#include "common/Meldungen.h"
#include "controls/Planungsraster.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Transaktion.h"
#include "tours/Fuehrungstools.h"

#include <QSqlQuery>

#include <functional>

Fuehrungsvorgaben Planungsvorgaben(const QDate &tag, int vonAbsolut, int bisAbsolut, int thema)
{
    const Terminspanne spanne = Neuertermin(tag, vonAbsolut, bisAbsolut, Themenzeitminuten());
    Fuehrungsvorgaben v;
    v.von = spanne.von;
    v.bis = spanne.bis;
    if (thema > 0 && datenbank) {
        // An invalid value leaves the topic unset as well, so a vanished topic is not preselected;
        // a null one still sets the topic and keeps only the default meeting point.
        const QVariant treffpunkt = datenbank->Connection.einzelwert(
            QStringLiteral("select treffpunkt from themen where zaehler = ?"), {thema});
        if (treffpunkt.isValid()) {
            v.themennr = thema;
            if (!treffpunkt.isNull())
                v.treffpunkt = Treffpunktlesen(treffpunkt.toInt());
        }
    }
    return v;
}

Planungsfuehrung Planungsfuehrunglesen(int fuehrung)
{
    Planungsfuehrung f;
    if (!datenbank)
        return f;
    QSqlQuery q = datenbank->Connection.ausfuehren(
        QStringLiteral("select storno, absage, bestaetigt, guidenr, themennr, gesplittetvon, von, bis "
                       "from fuehrungen where zaehler = ?"),
        {fuehrung});
    if (!q.next())
        return f;
    f.gefunden = true;
    f.storno = q.value(0).toBool();
    f.absage = q.value(1).toBool();
    f.bestaetigt = q.value(2).toBool();
    // Null becomes an empty text and not "0", so "no guide" stays distinct from a number.
    f.guidenr = q.value(3).isNull() ? QString() : QString::number(q.value(3).toInt());
    f.themennr = q.value(4).toInt();
    f.gesplittetvon = q.value(5).toInt();
    f.von = ZeitpunktAusWert(q.value(6));
    f.bis = ZeitpunktAusWert(q.value(7));
    return f;
}

namespace {

// Writes start, end and (above 0) the topic of the tour in one post, when
// the tour still has the times the board showed.
bool zeitenschreiben(int fuehrung, const std::function<Terminspanne(const Terminspanne &)> &neu, int thema,
                     const Terminspanne &gezeigt)
{
    if (!datenbank)
        return false;
    Tabelle *f = datenbank->Fuehrungen;
    try {
        Transaktion transaktion(datenbank->Connection);
        // The values below are read even when the search fails; they count only once gefunden has
        // been tested.
        const bool gefunden = Wertsuchen(f, QStringLiteral("zaehler"), fuehrung);
        const Terminspanne alt{ZeitpunktAusWert(f->value(QStringLiteral("von"))),
                               ZeitpunktAusWert(f->value(QStringLiteral("bis")))};
        if (!gefunden || !alt.von.isValid() || alt != gezeigt) {
            Meldungen::warnung(QStringLiteral("Die Führung wurde inzwischen an einem anderen Arbeitsplatz geändert "
                                              "oder gelöscht; die Planung wird neu geladen."));
            return false;
        }
        // A tour without an end is treated as one of zero length at its start, so the function
        // always gets a valid pair.
        const Terminspanne spanne = neu(alt.bis.isValid() ? alt : Terminspanne{alt.von, alt.von});
        f->edit();
        if (thema > 0)
            f->setValue(QStringLiteral("themennr"), thema);
        f->setValue(QStringLiteral("von"), spanne.von);
        f->setValue(QStringLiteral("bis"), spanne.bis);
        f->post();
        transaktion.abschliessen();
        return true;
    } catch (const Datenbankfehler &fehler) {
        // The error may come before edit() or out of post(); only an edit still open is cancelled.
        if (f->state() != Zustand::Anzeigen)
            f->cancel();
        Meldungen::fehler(QStringLiteral("Die Führung konnte nicht geändert werden.\n") + fehler.text());
        return false;
    }
}

} // namespace

bool Planungsfuehrungverschieben(int fuehrung, int viertelstunden, int thema, const Terminspanne &gezeigt)
{
    return zeitenschreiben(
        fuehrung, [&](const Terminspanne &alt) { return Terminverschieben(alt, viertelstunden, 0); }, thema, gezeigt);
}

bool Planungsfuehrungdehnen(int fuehrung, int anfangsdelta, int endedelta, const Terminspanne &gezeigt)
{
    // Topic 0 makes zeitenschreiben leave themennr as it is.
    return zeitenschreiben(
        fuehrung, [&](const Terminspanne &alt) { return Termingroesseaendern(alt, anfangsdelta, endedelta); }, 0,
        gezeigt);
}
