/*
 * Turns rooms and bookings into the columns and entries of a planner and writes the planner's
 * changes back. For display, Raumspaltenlesen delivers the ordered columns, and
 * Raumbelegungseintrag looks up a booking's column among them and fills the entry with text, slots
 * and colour. Moving, stretching and rebooking each hand zeitenschreiben a function that derives
 * new times from the old ones; it reads, computes and writes within one transaction.
 * Raumbelegunganlegen inserts a new booking from the selected span and the presets. The writing
 * functions show database errors and report them as false or 0.
 */
#include "resources/Raumplanung.h"

#include "common/Farben.h"
#include "common/Meldungen.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Neulesen.h"
#include "data/Tools.h"
#include "data/Transaktion.h"
#include "data/Verweise.h"

#include <numeric>
#include <QHash>
#include <QSqlQuery>

namespace {
const QString kZaehler = QStringLiteral("zaehler");

// A missing or NULL column gives an empty string, so callers need a single isEmpty test to leave a
// line out.
QString wert(const QVariantMap &m, const char *spalte) { return m.value(QString::fromLatin1(spalte)).toString(); }

// Start and end of a booking as stored; invalid when it is gone.
Terminspanne gespeichert(Verbindung &v, int zaehler)
{
    QSqlQuery q = v.ausfuehren(QStringLiteral("select von, bis from raumbelegungen where zaehler = ?"), {zaehler});
    if (!q.next())
        return {};
    return {ZeitpunktAusWert(q.value(0)), ZeitpunktAusWert(q.value(1))};
}

// Writes start, end and (above 0) the room of the booking in one transaction,
// reading its stored times inside it. False when it is gone.
template<typename Neu>
bool zeitenschreiben(int zaehler, int raum, Neu neu)
{
    bool vorhanden = false;
    try {
        Verbindung &v = datenbank->Connection;
        Transaktion t(v);
        // The new times are computed from the stored ones, not from what the planner shows, so a
        // shift of two quarter hours also adds up correctly with a change made elsewhere in the
        // meantime.
        const Terminspanne alt = gespeichert(v, zaehler);
        // An invalid start stands for a missing row: nothing is written, the transaction closes
        // empty and the result is false without a message.
        if (alt.von.isValid()) {
            const Terminspanne z = neu(alt);
            QString anweisung = QStringLiteral("update raumbelegungen set von = ?, bis = ?, letzteaenderung = ?");
            QVariantList werte{z.von, z.bis, Jetzt()};
            // A room of 0 means "keep the room": raumnr then stays out of the statement. Otherwise
            // the room is checked in the same transaction before the update names it.
            if (raum > 0) {
                Verweisepruefen(v, {{Verweisart::Raum, raum, {}}});
                anweisung += QStringLiteral(", raumnr = ?");
                werte << raum;
            }
            // The key goes in after the optional room, since its placeholder comes last in the
            // statement.
            werte << zaehler;
            v.ausfuehren(anweisung + QStringLiteral(" where zaehler = ?"), werte);
            vorhanden = true;
        }
        t.abschliessen();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Raumbelegung konnte nicht verschoben werden.\n") + fehler.text());
        return false;
    }
    Nachabschlussneulesen({datenbank->Raumbelegungen});
    return vorhanden;
}
} // namespace

// A pale yellow, used both for rooms without a colour and as the background of the entries'
// labels.
QColor Rauminfofarbe() { return QColor(0xFF, 0xFF, 0xE1); }

// NULL and text that is no number become 0 through toInt and get the default colour, as do a
// stored 0 and negative values.
QColor Raumfarbe(const QVariant &farbe)
{
    const int f = farbe.toInt();
    return f < 1 ? Rauminfofarbe() : TColorzuQColor(TColor(f));
}

QList<Raumspalte> Raumspaltenlesen(const QStringList &herkuenfte)
{
    Verbindung &v = datenbank->Connection;
    // All assignments are loaded once into a hash by room, which spares a query per room in the
    // loop below.
    QHash<int, QStringList> zuordnungen;
    QSqlQuery z = v.ausfuehren(QStringLiteral("select raum, herkunft from herkunftzuordnung where raum > 0"));
    while (z.next())
        zuordnungen[z.value(0).toInt()].append(z.value(1).toString());
    z.finish();
    QList<Raumspalte> spalten;
    QList<QString> nummern;
    QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler, nummer, bezeichnung, stockwerk, farbe from raeume"));
    while (q.next()) {
        const int zaehler = q.value(0).toInt();
        // An empty filter lets every room through, including those without a site. With a filter,
        // a room without assignments is tested with an empty list.
        if (!herkuenfte.isEmpty() && !Herkunftpassend(zuordnungen.value(zaehler), herkuenfte))
            continue;
        QString titel = q.value(1).toString() + QLatin1Char('\n') + q.value(2).toString() + QLatin1Char('\n');
        if (const QString stockwerk = q.value(3).toString(); !stockwerk.isEmpty())
            titel += QStringLiteral(" Etg.: ") + stockwerk;
        spalten.append({zaehler, titel, Raumfarbe(q.value(4))});
        nummern.append(q.value(1).toString());
    }
    // Text order of the numbers, as the rooms table keeps them.
    QList<int> folge(spalten.size());
    std::iota(folge.begin(), folge.end(), 0);
    std::stable_sort(folge.begin(), folge.end(), [&](int a, int b) { return nummern[a] < nummern[b]; });
    QList<Raumspalte> geordnet;
    for (int i : folge)
        geordnet.append(spalten[i]);
    return geordnet;
}

// Builds rich text and leaves out empty parts. The closing dot is added after the optional end
// date, so 3 to 5 May reads "03.05.-05.05." and a single day "03.05.".
QString Raumbelegungstext(const QVariantMap &b, const QString &gruppenname)
{
    const QDateTime von = ZeitpunktAusWert(b.value(QStringLiteral("von")));
    const QDateTime bis = ZeitpunktAusWert(b.value(QStringLiteral("bis")));
    const auto tag = [](const QDateTime &z) { return z.date().toString(QStringLiteral("dd.MM")); };
    QString text = QStringLiteral("<center>") + tag(von);
    if (bis.isValid() && bis.date() != von.date())
        text += QStringLiteral(".-") + tag(bis);
    text += QStringLiteral(".</center><br>");
    // The contact depends on the group: without a group number or name it is not shown, even if
    // the booking has one.
    if (!b.value(QStringLiteral("gruppennr")).isNull() && !gruppenname.isEmpty()) {
        text += QStringLiteral("<b>") + gruppenname + QStringLiteral("</b><br>");
        if (const QString a = wert(b, "ansprechpartner"); !a.isEmpty())
            text += a + QStringLiteral("<br>");
    }
    for (const char *fett : {"thema", "artderveranstaltung"})
        if (const QString t = wert(b, fett); !t.isEmpty())
            text += QStringLiteral("<b>") + t + QStringLiteral("</b><br>");
    for (const char *zeile : {"caterer", "ansprechpartnervorort"})
        if (const QString t = wert(b, zeile); !t.isEmpty())
            text += t + QStringLiteral("<br>");
    // Tests for NULL and not for 0, so a count of 0 appears as "#0".
    if (!b.value(QStringLiteral("teilnehmerzahl")).isNull())
        text += QLatin1Char('#') + wert(b, "teilnehmerzahl");
    return text;
}

// Compares times of day and ignores the dates. A booking from 14:00 to 15:30 ends at the slot of
// 15:30; one from 22:00 to 02:00 the next day has no later time and is drawn as four slots, one
// hour.
Slotspanne Raumbelegungsslots(const QDateTime &von, const QDateTime &bis, int ersteStunde)
{
    const int anfang = Slotvonzeit(von.time(), ersteStunde);
    // Not later on its own day: one hour, the slot of the start one hour later.
    return {anfang, bis.time() > von.time() ? Slotvonzeit(bis.time(), ersteStunde) : anfang + 4};
}

bool Raumbelegungseintrag(const QVariantMap &b, const QList<Raumspalte> &spalten, int ersteStunde,
                          Planereintrag &eintrag)
{
    const int raum = b.value(QStringLiteral("raumnr")).toInt();
    int position = -1;
    for (int i = 0; i < spalten.size(); ++i)
        if (spalten[i].zaehler == raum)
            position = i;
    // A room that is not among the columns, for instance one filtered out, gives no entry, and
    // eintrag keeps its former content. A NULL room number is searched for as 0.
    if (position < 0)
        return false;
    QString gruppenname = wert(b, "name");
    if (gruppenname.isEmpty())
        gruppenname = wert(b, "organisation");
    const Slotspanne spanne = Raumbelegungsslots(ZeitpunktAusWert(b.value(QStringLiteral("von"))),
                                                ZeitpunktAusWert(b.value(QStringLiteral("bis"))), ersteStunde);
    // Reset first, so that an object used for an earlier booking carries nothing over.
    eintrag = Planereintrag{};
    eintrag.schluessel = b.value(kZaehler).toString();
    eintrag.text = Raumbelegungstext(b, gruppenname);
    eintrag.anfang = spanne.anfang;
    eintrag.ende = spanne.ende;
    eintrag.position = position;
    eintrag.farbe = spalten[position].farbe;
    eintrag.spurfarbe = Qt::blue;
    eintrag.beschriftungshintergrund = Rauminfofarbe();
    eintrag.fest = false;
    eintrag.nurlesen = true;
    return true;
}

// Without a tour the selection stands as it is. With a tour, only its start counts and laenge, in
// seconds, sets the end: a start at 10:00 with 5400 gives 11:30.
Terminspanne Neueraumbelegungszeiten(const QDate &tag, int vonAbsolut, int bisAbsolut,
                                     const Raumplanungsvorgaben &vorgaben)
{
    const Terminspanne auswahl = Neuertermin(tag, vonAbsolut, bisAbsolut, Themenzeitminuten());
    if (!vorgaben.fuertour())
        return auswahl;
    Terminspanne z{auswahl.von, auswahl.von.addSecs(vorgaben.laenge)};
    if (vorgaben.gruppennr > 0 && vorgaben.bis.isValid()) {
        // For a group, the preset's end time is moved to the chosen day. Starting at 10:00, a
        // preset end of 12:00 replaces 11:30, while one of 09:00 is not after the start and 11:30
        // remains.
        const QDateTime amTag(tag, vorgaben.bis.time());
        if (amTag > z.von)
            z.bis = amTag;
    }
    return z;
}

int Raumbelegunganlegen(const QDate &tag, int vonAbsolut, int bisAbsolut, int raum,
                        const Raumplanungsvorgaben &vorgaben)
{
    const Terminspanne z = Neueraumbelegungszeiten(tag, vonAbsolut, bisAbsolut, vorgaben);
    const QDateTime jetzt = Jetzt();
    QStringList spalten{QStringLiteral("von"), QStringLiteral("bis"), QStringLiteral("raumnr"),
                        QStringLiteral("angelegtvonnutzernr"), QStringLiteral("angelegtam"),
                        QStringLiteral("letzteaenderung"), QStringLiteral("zahlungsart"), QStringLiteral("herkunft")};
    // In the order of spalten above. A preset herkunft of 0 is accepted; only a negative one falls
    // back to the user's own.
    QVariantList werte{z.von, z.bis, raum, Globalkonfig.Benutzernr, jetzt, jetzt,
                       vorgaben.zahlungsart.isEmpty() ? Globalkonfig.default_zahlungsart : vorgaben.zahlungsart,
                       vorgaben.herkunft >= 0 ? vorgaben.herkunft : Nutzerherkunftlesen()};
    // Appends column and value together, which keeps both lists in step for the positional
    // placeholders.
    const auto dazu = [&](const char *spalte, const QVariant &w) {
        spalten << QString::fromLatin1(spalte);
        werte << w;
    };
    bool ok = false;
    // Text that is no whole number leaves the column out of the insert, whereas "0" is written as
    // 0. The contact number below must also be above 0.
    if (const int t = vorgaben.teilnehmer.toInt(&ok); ok)
        dazu("teilnehmerzahl", t);
    if (vorgaben.gruppennr > 0)
        dazu("gruppennr", vorgaben.gruppennr);
    if (const int a = vorgaben.ansprechpnr.toInt(&ok); ok && a > 0)
        dazu("ansprechpartnernr", a);
    if (!vorgaben.artderveranstaltung.isEmpty())
        dazu("artderveranstaltung", vorgaben.artderveranstaltung);
    if (!vorgaben.thema.isEmpty())
        dazu("thema", vorgaben.thema);
    try {
        Verbindung &v = datenbank->Connection;
        Transaktion t(v);
        // For a column that was not added, indexOf gives -1 and value(-1) an invalid QVariant, so
        // the address check receives an empty reference instead of reading outside the list.
        Verweisepruefen(v, {{Verweisart::Raum, raum, {}},
                            {Verweisart::Adresse, werte.value(spalten.indexOf(QStringLiteral("gruppennr"))), {}},
                            {Verweisart::Adresse, werte.value(spalten.indexOf(QStringLiteral("ansprechpartnernr"))), {}}});
        QSqlQuery q = v.ausfuehren(QStringLiteral("insert into raumbelegungen (%1) values (%2)")
                                       .arg(spalten.join(u", "), QStringList(spalten.size(), QStringLiteral("?")).join(u", ")),
                                   werte);
        // The key is read from the insert's own query, but returned only after the commit has gone
        // through; a failure in between ends in the catch with 0.
        const int neu = q.lastInsertId().toInt();
        t.abschliessen();
        return neu;
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Raumbelegung konnte nicht angelegt werden.\n") + fehler.text());
        return 0;
    }
}

// The room is passed on as it is, so 0 or less moves the booking in time and leaves its room.
bool Raumbelegungverschieben(int zaehler, int viertelstunden, int raum)
{
    return zeitenschreiben(zaehler, raum,
                           [&](const Terminspanne &alt) { return Terminverschieben(alt, viertelstunden, 0); });
}

// Start and end shift independently, by their own deltas; the 0 keeps the room.
bool Raumbelegungdehnen(int zaehler, int anfangsdelta, int endedelta)
{
    return zeitenschreiben(zaehler, 0, [&](const Terminspanne &alt) {
        return Termingroesseaendern(alt, anfangsdelta, endedelta);
    });
}

// Keeps the stored duration: a booking from 10:00 to 11:30 lasts 5400 seconds, so a new start at
// 14:00 ends at 15:30. Since seconds are added to a full date and time, an end past midnight falls
// on the next day.
bool Raumbelegungumbuchen(int zaehler, const QDateTime &neuerBeginn)
{
    return zeitenschreiben(zaehler, 0, [&](const Terminspanne &alt) {
        return Terminspanne{neuerBeginn, neuerBeginn.addSecs(alt.von.secsTo(alt.bis))};
    });
}
