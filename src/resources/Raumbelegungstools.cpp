/*
 * Copies and deletes rows of raumbelegungen in two layers that share datenbank->Connection. The
 * inner layer (Raumbelegungkopieren, Raumbelegungentfernen, Raumbelegungenentfernen) issues the
 * SQL and insists on an open transaction. The outer layer asks the user where a question is due
 * and then hands its changes as a lambda to inTransaktion, which opens the transaction, commits it
 * and reports a failure. A series is held together by serienzaehler, the key of the booking it was
 * made from, so series actions first collect the keys carrying that number and then work through
 * them one by one or in blocks.
 */
#include "resources/Raumbelegungstools.h"

#include "common/Formate.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Neulesen.h"
#include "data/Tools.h"
#include "data/Transaktion.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// What a copy takes over unchanged (an empty value stays empty).
const QStringList kInhalt{QStringLiteral("gruppennr"),          QStringLiteral("anreise"),
                          QStringLiteral("caterer"),            QStringLiteral("bemerkungen"),
                          QStringLiteral("zahlungsart"),        QStringLiteral("artderveranstaltung"),
                          QStringLiteral("herkunft"),           QStringLiteral("ansprechpartnervorort"),
                          QStringLiteral("thema")};
// Numbers of which an empty value becomes 0.
const QStringList kZahlen{QStringLiteral("teilnehmerzahl"), QStringLiteral("raumnr"), QStringLiteral("preis")};
// What only an update of a series booking takes over.
const QStringList kKontakt{QStringLiteral("ansprechpartnernr"), QStringLiteral("ansprechpartner")};

// The cores call this before their first statement, so the exception leaves nothing behind that
// would have to be undone.
void transaktionVerlangen(Verbindung &v)
{
    if (!v.inTransaktion())
        throw Datenbankfehler(
            QStringLiteral("Raumbelegungen werden nur innerhalb einer Transaktion geändert; nichts wurde gespeichert."));
}

// Both SQL NULL and a column missing from the map (an invalid QVariant) count as empty; a stored 0
// does not.
bool leer(const QVariant &wert) { return !wert.isValid() || wert.isNull(); }

// The columns of one booking; empty when it does not exist.
QVariantMap belegunglesen(Verbindung &v, int zaehler)
{
    // A row that was found has at least one column, so callers can take an empty map as "no such
    // booking". The names are lowered because later lookups such as q.value("gruppennr") are
    // case-sensitive.
    QVariantMap werte;
    QSqlQuery q = v.ausfuehren(QStringLiteral("select * from raumbelegungen where zaehler = ?"), {zaehler});
    if (q.next()) {
        const QSqlRecord satz = q.record();
        for (int i = 0; i < satz.count(); ++i)
            werte.insert(satz.fieldName(i).toLower(), q.value(i));
    }
    return werte;
}

// The booking cursors give up a pending change and read again; so do the
// tours, whose room booking numbers may have been emptied.
void cursorNeuLesen()
{
    Nachabschlussneulesen({datenbank->Raumbelegungen, datenbank->Raumbelegungen2, datenbank->Fuehrungen,
                           datenbank->Fuehrungen2});
}

// Runs the changes in one transaction; on a failure nothing stays and the
// user is told. The cursors read again either way.
template<typename Aenderung>
bool inTransaktion(const QString &fehlertext, Aenderung aenderung)
{
    // The Transaktion object lives inside the try block, so it is destroyed before the catch body
    // or the code after it runs; the cursors therefore read again when the transaction has ended.
    // An exception other than Datenbankfehler passes through to the caller without a message.
    bool gelungen = false;
    try {
        Transaktion transaktion(datenbank->Connection);
        aenderung();
        transaktion.abschliessen();
        gelungen = true;
    } catch (const Datenbankfehler &fehler) {
        // Read again before the message, so that the windows behind it already show what the
        // database holds while it waits for the user.
        cursorNeuLesen();
        Meldungen::fehler(fehlertext + QLatin1Char('\n') + fehler.text());
        return false;
    }
    cursorNeuLesen();
    return gelungen;
}

// The booking's series number, 0 when it has none or does not exist.
int serienzaehlerlesen(int zaehler)
{
    // toInt turns a NULL or missing value into 0, which is why callers test for > 0.
    return datenbank->Connection
        .einzelwert(QStringLiteral("select serienzaehler from raumbelegungen where zaehler = ?"), {zaehler})
        .toInt();
}
} // namespace

// Builds spalten and werte side by side: the placeholders are positional, so the value at index i
// belongs to the column at index i. Whoever appends to one list must append to the other in the
// same order.
int Raumbelegungkopieren(int quelle, bool serie, bool aendern, const QDateTime &von, const QDateTime &bis, int ziel)
{
    Verbindung &v = datenbank->Connection;
    transaktionVerlangen(v);
    const QVariantMap q = belegunglesen(v, quelle);
    if (q.isEmpty())
        return -1;
    // Both existence checks come before the first write, so a result of -1 means that no row was
    // touched.
    if (aendern && !v.einzelwert(QStringLiteral("select zaehler from raumbelegungen where zaehler = ?"), {ziel})
                        .isValid())
        return -1;
    // The source's own key becomes the series number: with source 12, booking 12 and the booking
    // written both get serienzaehler 12. If the source belonged to another series, it leaves that
    // one here.
    if (serie)
        v.ausfuehren(QStringLiteral("update raumbelegungen set serienzaehler = ? where zaehler = ?"), {quelle, quelle});

    // Taken once, so that letzteaenderung and angelegtam of a new booking are exactly equal.
    const QDateTime jetzt = Jetzt();
    QStringList spalten{QStringLiteral("letzteaenderung")};
    QVariantList werte{jetzt};
    for (const QString &s : kInhalt) {
        spalten << s;
        werte << q.value(s);
    }
    for (const QString &s : kZahlen) {
        spalten << s;
        werte << (leer(q.value(s)) ? QVariant(0) : q.value(s));
    }
    if (serie) {
        spalten << QStringLiteral("serienzaehler");
        werte << quelle;
    }
    // Start, end and creator are not in the lists at this point, so the target keeps them; its
    // series number also stays unless serie is set.
    if (aendern) {
        for (const QString &s : kKontakt) {
            spalten << s;
            werte << q.value(s);
        }
        QStringList zuweisungen;
        for (const QString &s : spalten)
            zuweisungen << s + QStringLiteral(" = ?");
        // Bound last, because the placeholder of the where clause follows those of the
        // assignments.
        werte << ziel;
        v.ausfuehren(QStringLiteral("update raumbelegungen set %1 where zaehler = ?").arg(zuweisungen.join(u", ")),
                     werte);
        return ziel;
    }
    spalten << QStringLiteral("angelegtvonnutzernr") << QStringLiteral("angelegtam") << QStringLiteral("von")
            << QStringLiteral("bis");
    werte << Globalkonfig.Benutzernr << jetzt << (von.isValid() ? QVariant(von) : q.value(QStringLiteral("von")))
          << (bis.isValid() ? QVariant(bis) : q.value(QStringLiteral("bis")));
    const QString platzhalter = QStringList(spalten.size(), QStringLiteral("?")).join(u", ");
    QSqlQuery einfuegen = v.ausfuehren(
        QStringLiteral("insert into raumbelegungen (%1) values (%2)").arg(spalten.join(u", "), platzhalter), werte);
    return einfuegen.lastInsertId().toInt();
}

// With serie set, booking 15 with serienzaehler 12 takes along every booking numbered 12, itself
// included. A booking without a series number is deleted alone even then.
int Raumbelegungentfernen(int zaehler, bool serie)
{
    Verbindung &v = datenbank->Connection;
    transaktionVerlangen(v);
    const int serienzaehler = serienzaehlerlesen(zaehler);
    if (!(serie && serienzaehler > 0))
        return Raumbelegungenentfernen({zaehler});
    QList<int> belegungen;
    QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler from raumbelegungen where serienzaehler = ?"), {serienzaehler});
    while (q.next())
        belegungen << q.value(0).toInt();
    return Raumbelegungenentfernen(belegungen);
}

// Per block the order is: release the tours, find out which bookings still exist, delete their
// dependent rows, then the bookings themselves. An empty list skips the loop and gives 0, and
// mid() makes the last block shorter when fewer keys are left.
int Raumbelegungenentfernen(const QList<int> &zaehler)
{
    Verbindung &v = datenbank->Connection;
    transaktionVerlangen(v);
    // The bookings' keys are bound as lists: naming them through a subquery
    // makes MariaDB search the whole tour table for every booking.
    int geloescht = 0;
    for (qsizetype ab = 0; ab < zaehler.size(); ab += kSchluesselblock) {
        QList<int> block;
        const QList<int> teil = zaehler.mid(ab, kSchluesselblock);
        // A tour still naming a booking that is gone loses its links all the same.
        const QString alle = QStringLiteral(" in (%1)").arg(Schluesselmarken(teil.size()));
        v.ausfuehren(QStringLiteral("update fuehrungen set raumbelegungszaehler = null where raumbelegungszaehler") + alle,
                     Schluesselwerte(teil));
        v.ausfuehren(QStringLiteral("delete from fuehrungenraeume where raumbuchung") + alle, Schluesselwerte(teil));
        QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler from raumbelegungen where zaehler") + alle,
                                   Schluesselwerte(teil));
        while (q.next())
            block << q.value(0).toInt();
        // Frees the result before further statements run on the same connection.
        q.finish();
        // When none of the keys exists any more, the tour links are already emptied, and going on
        // would build an "in ()" without keys, which is not valid SQL.
        if (block.isEmpty())
            continue;
        const QString liste = QStringLiteral(" in (%1)").arg(Schluesselmarken(block.size()));
        const QVariantList werte = Schluesselwerte(block);
        v.ausfuehren(QStringLiteral("delete from technik where raumbelegungsnr") + liste, werte);
        v.ausfuehren(QStringLiteral("delete from raumgeraete where raumzaehler") + liste, werte);
        // Counts booking rows alone; deleted technik and raumgeraete rows do not enter the sum.
        geloescht += v.ausfuehren(QStringLiteral("delete from raumbelegungen where zaehler") + liste, werte).numRowsAffected();
    }
    return geloescht;
}

// With a start on 10 May at 22:00, an end on 9 May at 23:00 becomes 10 May 23:00. An end on 9 May
// at 20:00 would still lie before the start on 10 May and becomes 23:30. An end equal to the start
// or on a later day stays, and if either value is invalid the end is returned unchanged.
QDateTime Raumbelegungsende(const QDateTime &von, const QDateTime &bis)
{
    if (!von.isValid() || !bis.isValid() || von <= bis)
        return bis;
    const QDateTime amTag(von.date(), bis.time());
    if (von <= amTag)
        return amTag;
    return von.addSecs(90 * 60);
}

// The list is cleared first, so on false the caller holds no dates from an earlier call. Texts
// that are not a date are skipped without a message.
bool Raumserientermine(const QStringList &zeiten, const QString &beginn, const QString &ende,
                       QList<Raumtermin> &termine)
{
    termine.clear();
    const auto anfang = Zeittextlesen(beginn.trimmed());
    const auto schluss = Zeittextlesen(ende.trimmed());
    if (!anfang || !schluss) {
        Meldungen::info(QStringLiteral("Bitte geben Sie eine gültige Uhrzeit ein!"));
        return false;
    }
    for (const QString &text : zeiten) {
        const QDate tag = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (!tag.isValid())
            continue;
        const QDateTime von(tag, *anfang);
        // Start and end share the day, so times past midnight are not carried over: 20:00 to 01:00
        // gives an end before the start, which Raumbelegungsende turns into 21:30.
        termine.append({von, Raumbelegungsende(von, QDateTime(tag, *schluss))});
    }
    return true;
}

QList<int> Raumbelegungserieanlegen(int quelle, const QList<Raumtermin> &termine)
{
    QList<int> kopien;
    const bool gelungen =
        inTransaktion(QStringLiteral("Die Serie konnte nicht angelegt werden."), [&] {
            Verbindung &v = datenbank->Connection;
            const QVariantMap q = belegunglesen(v, quelle);
            // A source that is gone ends the lambda normally: no error is shown, an empty
            // transaction is committed and the result is an empty list.
            if (q.isEmpty())
                return;
            const QDateTime von = ZeitpunktAusWert(q.value(QStringLiteral("von")));
            const QDateTime bis = ZeitpunktAusWert(q.value(QStringLiteral("bis")));
            // Done here as well as in Raumbelegungkopieren, so the booking joins the series even
            // when every date is skipped below and no copy is made.
            v.ausfuehren(QStringLiteral("update raumbelegungen set serienzaehler = ? where zaehler = ?"),
                         {quelle, quelle});
            for (const Raumtermin &t : termine) {
                if (t.von == von && t.bis == bis)
                    continue;
                kopien.append(Raumbelegungkopieren(quelle, true, false, t.von, t.bis));
            }
        });
    // After a failure the list may hold keys of copies that were rolled back, so it is dropped.
    return gelungen ? kopien : QList<int>{};
}

bool Serienaenderungfragen(int zaehler, int serienzaehler)
{
    if (serienzaehler <= 0
        || !Meldungen::frage(QStringLiteral("Diese Raumbelegung ist Teil einer Serie.\n"
                                            "Soll die komplette Serie entsprechend dieser Raumbelegung geändert werden?")))
        return false;
    return inTransaktion(QStringLiteral("Die Serie konnte nicht geändert werden."), [&] {
        Verbindung &v = datenbank->Connection;
        // The keys are collected and the query finished before the copying starts, because
        // Raumbelegungkopieren runs its own statements on this connection.
        QList<int> ziele;
        QSqlQuery q = v.ausfuehren(
            QStringLiteral("select zaehler from raumbelegungen where serienzaehler = ? order by zaehler"),
            {serienzaehler});
        while (q.next())
            ziele.append(q.value(0).toInt());
        q.finish();
        // serie stays false, so the series number of the targets is left alone. If the booking is
        // itself in the series, it is written onto itself, which changes its time stamp and turns
        // an empty participant count, room or price into 0.
        for (int ziel : ziele)
            Raumbelegungkopieren(zaehler, false, true, {}, {}, ziel);
    });
}

bool Raumbelegungloeschen(int zaehler, const QString &frage, bool serienfrage)
{
    if (!Schreibrechtpruefen(Modul::Raeume))
        return false;
    if (zaehler <= 0 || !Meldungen::frage(frage))
        return false;
    bool serie = false;
    // This read runs outside inTransaktion and so needs its own catch. The series question is
    // asked here so that no transaction is held open while the user decides.
    try {
        serie = serienfrage && serienzaehlerlesen(zaehler) > 0
                && Meldungen::frage(QStringLiteral("Für diese Raumbelegung wurde eine Serie angelegt.\n"
                                                   "Soll die komplette Serie gelöscht werden?"));
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Raumbelegung konnte nicht gelöscht werden.\n") + fehler.text());
        return false;
    }
    return inTransaktion(QStringLiteral("Die Raumbelegung konnte nicht gelöscht werden."),
                         [&] { Raumbelegungentfernen(zaehler, serie); });
}

// Passes serie as false, so other bookings of a series stay even when this one belongs to it.
bool Raumbelegungverwerfen(int zaehler)
{
    int geloescht = 0;
    inTransaktion(QStringLiteral("Die Raumbelegung konnte nicht gelöscht werden."),
                  [&] { geloescht = Raumbelegungentfernen(zaehler, false); });
    return geloescht > 0;
}
