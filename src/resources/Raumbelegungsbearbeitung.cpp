/*
 * Reads, saves and opens one room booking on the shared connection and tables of datenbank. The
 * opener moves the Raumbelegungen cursor to the booking before the modal window is built, and
 * discards the booking afterwards if the window asks for it. Saving checks the typed times first,
 * then finds the booking again by key and writes fields, times and contact text in one
 * transaction. The equipment functions work directly on raumgeraete by booking key and do not use
 * that cursor.
 */
#include "resources/Raumbelegungsbearbeitung.h"

#include "common/Feldbindung.h"
#include "common/Formate.h"
#include "common/Hilfsroutinen.h"
#include "common/Meldungen.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Neulesen.h"
#include "data/Transaktion.h"
#include "data/Verweise.h"
#include "resources/Raumbelegungen.h"
#include "resources/Raumbelegungstools.h"

#include <QSqlQuery>

#include <optional>

namespace {
const QString kZaehler = QStringLiteral("zaehler");

// The time of a time box: midnight when empty, nothing when it is no time.
std::optional<QTime> boxzeit(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QTime(0, 0);
    return Zeittextlesen(t);
}

QString personenname(const QVariant &name, const QVariant &vorname)
{
    return Personennameformatieren(name.toString(), vorname.toString(), false);
}
} // namespace

// A private person is their own contact, so ansprechpartnernr counts only for an institution. With
// gruppennr 12 and ansprechpartnernr 40, the result is the name of 40 if 12 is an institution,
// otherwise the name of 12. A missing number or row gives an empty text.
QString Raumbelegungskontakttext(int gruppennr, int ansprechpartnernr)
{
    if (gruppennr <= 0)
        return {};
    Verbindung &v = datenbank->Connection;
    QSqlQuery g = v.ausfuehren(QStringLiteral("select institution, name, vorname from gruppen where zaehler = ?"),
                               {gruppennr});
    if (!g.next())
        return {};
    if (!g.value(0).toBool())
        return personenname(g.value(1), g.value(2));
    g.finish();
    if (ansprechpartnernr <= 0)
        return {};
    QSqlQuery k = v.ausfuehren(QStringLiteral("select name, vorname from gruppen where zaehler = ?"),
                               {ansprechpartnernr});
    return k.next() ? personenname(k.value(0), k.value(1)) : QString();
}

// Zeitungueltig is returned before the table is touched. Nichtvorhanden comes without a message,
// so telling the user is left to the caller; the other two failures have already been reported
// here.
Raumbelegungsspeicherung Raumbelegungspeichern(int zaehler, const Raumbelegungseingabe &eingabe)
{
    const auto beginn = boxzeit(eingabe.beginnzeit);
    // The end is parsed only when the start is valid, so two bad times still give one message.
    const auto ende = beginn ? boxzeit(eingabe.endezeit) : std::nullopt;
    if (!beginn || !ende) {
        Meldungen::info(QStringLiteral("Bitte geben Sie eine gültige Uhrzeit ein!"));
        return Raumbelegungsspeicherung::Zeitungueltig;
    }
    Tabelle *b = datenbank->Raumbelegungen;
    try {
        // An edit still pending on the shared table is dropped before the cursor moves to the
        // booking.
        if (b->active() && b->state() != Zustand::Anzeigen)
            b->cancel();
        Transaktion transaktion(datenbank->Connection);
        if (!b->aufSchluessel(zaehler))
            return Raumbelegungsspeicherung::Nichtvorhanden;
        b->edit();
        // The keys are column names. The columns set below come after this loop and so win over
        // entries of the same name.
        for (auto it = eingabe.werte.cbegin(); it != eingabe.werte.cend(); ++it)
            b->setValue(it.key(), it.value());
        b->setValue(QStringLiteral("letzteaenderung"), Jetzt());
        const QDateTime von(eingabe.beginndatum, *beginn);
        b->setValue(QStringLiteral("von"), von);
        b->setValue(QStringLiteral("bis"), Raumbelegungsende(von, QDateTime(eingabe.endedatum, *ende)));
        // Read after the loop, so that an organiser or contact changed in this save determines the
        // text.
        const QString kontakt = Raumbelegungskontakttext(b->value(QStringLiteral("gruppennr")).toInt(),
                                                         b->value(QStringLiteral("ansprechpartnernr")).toInt());
        // An empty contact is stored as a null value, not as an empty string.
        b->setValue(QStringLiteral("ansprechpartner"), kontakt.isEmpty() ? QVariant() : QVariant(Textkuerzen(kontakt, 150)));
        // The room and the addresses of the booking may have been deleted on another workstation meanwhile.
        Verweisepruefen(datenbank->Connection,
                        {{Verweisart::Raum, b->value(QStringLiteral("raumnr")), eingabe.raumname},
                         {Verweisart::Adresse, b->value(QStringLiteral("gruppennr")), {}},
                         {Verweisart::Adresse, b->value(QStringLiteral("ansprechpartnernr")), {}}});
        b->post();
        transaktion.abschliessen();
    } catch (const Datenbankfehler &fehler) {
        if (b->active() && b->state() != Zustand::Anzeigen)
            b->cancel();
        // A post that was rolled back leaves the cursor showing it: it is read again.
        Nachabschlussneulesen({b});
        // Fehler is returned for both texts, so it does not prove that the booking stayed
        // unchanged.
        Meldungen::fehler((fehler.ausgangOffen() ? QStringLiteral("Ob die Raumbelegung gespeichert wurde, ist nicht sicher.\n")
                                                 : QStringLiteral("Die Raumbelegung konnte nicht gespeichert werden.\n"))
                          + fehler.text());
        return Raumbelegungsspeicherung::Fehler;
    }
    return Raumbelegungsspeicherung::Gespeichert;
}

// Lists every device, whether booked or not. The subquery counts its rows for this booking, so a
// device entered twice (count 2) still appears once, as needed.
QList<Raumgeraet> Raumgeraetelesen(int belegung)
{
    QList<Raumgeraet> liste;
    QSqlQuery q = datenbank->Connection.ausfuehren(
        QStringLiteral("select geraete.zaehler, geraete.geraet,"
                       " (select count(*) from raumgeraete where raumgeraete.raumzaehler = ?"
                       " and raumgeraete.geraetzaehler = geraete.zaehler)"
                       " from geraete order by geraete.geraet, geraete.zaehler"),
        {belegung});
    while (q.next())
        liste.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() > 0});
    return liste;
}

// Writes only when the stored state differs from the wanted one: a second call with true inserts
// nothing. Removing deletes by the pair of keys and so takes duplicate rows along.
void Raumgeraetsetzen(int belegung, int geraet, bool benoetigt)
{
    Verbindung &v = datenbank->Connection;
    const bool vorhanden =
        v.einzelwert(QStringLiteral("select zaehler from raumgeraete where raumzaehler = ? and geraetzaehler = ?"),
                     {belegung, geraet})
            .isValid();
    if (benoetigt && !vorhanden)
        v.ausfuehren(QStringLiteral("insert into raumgeraete (raumzaehler, geraetzaehler) values (?, ?)"),
                     {belegung, geraet});
    else if (!benoetigt && vorhanden)
        v.ausfuehren(QStringLiteral("delete from raumgeraete where raumzaehler = ? and geraetzaehler = ?"),
                     {belegung, geraet});
}

QString Raumbelegungsdrucktitel(int zaehler)
{
    return QStringLiteral("Raumbelegung (Nr.: ") + Fuehrendenullen(zaehler, 6) + QLatin1Char(')');
}

int Raumbelegungsfensteroeffnen(int zaehler, QWidget *oeffner)
{
    if (zaehler <= 0 || !datenbank->Raumbelegungen->aufSchluessel(zaehler))
        return -1;
    // Copied out of the inner block, so that the window is destroyed before the booking is
    // discarded.
    bool abbruch = false;
    {
        TRaumbelegungen fenster(zaehler, oeffner);
        Meldungen::zeigeModalStatt(fenster, oeffner);
        abbruch = fenster.abbruch;
    }
    if (abbruch) {
        Raumbelegungverwerfen(zaehler);
        return -1;
    }
    // The key means that the booking was not discarded, not that something was changed; -1 stands
    // for both not found and discarded.
    return zaehler;
}
