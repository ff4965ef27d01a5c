/*
 * Creates, finds, deletes and resets tours, partly through the shared Fuehrungen cursor and partly
 * by direct SQL. Fuehrunganlegen takes a booking number, fills and posts a new row, and gives the
 * number back on failure. Both deleting functions end in Fuehrungenentfernen, which needs an open
 * transaction because it clears several tables. For undoing an edit, a window keeps the snapshot
 * of Fuehrungsstandlesen and a Fuehrungsaenderungen object that collects what was written;
 * Fuehrungsstandwiederherstellen then compares both with the stored row, field by field. Snapshot
 * and collected values use lower-case field names, so their keys match.
 */
#include "tours/Fuehrungsverwaltung.h"

#include "common/Meldungen.h"
#include "common/Tablehistory.h"
#include "common/Uhr.h"
#include "controls/Planungsraster.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Tools.h"
#include "data/Transaktion.h"
#include "resources/Guidepruefungen.h"
#include "resources/Raumbelegungstools.h"
#include "tours/Buchungsnummern.h"
#include "tours/Fuehrungsregeln.h"
#include "tours/Fuehrungstools.h"

namespace {
const QString kZaehler = QStringLiteral("zaehler");
const QString kTabelle = QStringLiteral("fuehrungen");

// Lifts any range another user of the shared cursor left behind, so that locate searches the whole
// table. The index is set only when it differs, ignoring case.
Tabelle *fuehrungenNachSchluessel()
{
    Tabelle *f = datenbank->Fuehrungen;
    if (!f->active())
        f->open();
    f->cancelRange();
    if (f->indexFieldNames().compare(QStringLiteral("Zaehler"), Qt::CaseInsensitive) != 0)
        f->setIndexFieldNames(QStringLiteral("Zaehler"));
    return f;
}

// The order by key makes the choice definite: the department with the lowest key is the default.
QString ersteAbteilung()
{
    Verbindung &v = datenbank->Connection;
    return v.einzelwert(QStringLiteral("select anreise from anreise order by zaehler") + v.dialekt().begrenzung(1))
        .toString();
}

// Two values of a field are the same when both are empty or both equal.
bool gleich(const QVariant &a, const QVariant &b)
{
    // Emptiness is settled before the values are compared, so an empty field and a stored 0 count
    // as different.
    const bool leerA = !a.isValid() || a.isNull();
    const bool leerB = !b.isValid() || b.isNull();
    if (leerA || leerB)
        return leerA == leerB;
    return a == b;
}
} // namespace

int Fuehrunganlegen(const Fuehrungsvorgaben &vorgaben, QString *buchungsnr)
{
    const QDateTime jetzt = Jetzt();
    QDateTime von = vorgaben.von;
    // At 14:47 the default start is today at 14:30, so it can lie in the past.
    if (!von.isValid())
        von = QDateTime(jetzt.date(), QTime(jetzt.time().hour(), 30));
    QDateTime bis = vorgaben.bis;
    // A length of 0, which an unknown topic also gives, keeps the end the caller passed.
    if (vorgaben.themennr > 0) {
        const double laenge = Themenlaengelesen(vorgaben.themennr);
        if (laenge > 0)
            bis = Endenachlaenge(von, laenge);
    }
    // As on the board: an end reaching midnight stays on the tour's day.
    if (bis.isValid())
        bis = Aufdentag(bis, von.date());

    // The number is taken before the row exists, so the failure branch below has to return it.
    const QString nummer = Buchungsnummerholen(true);
    if (buchungsnr)
        *buchungsnr = nummer;
    Tabelle *f = fuehrungenNachSchluessel();
    try {
        f->append();
        for (const char *schalter : {"bestaetigt", "ermaessigt", "bezahlt", "nichterschienen", "storno", "absage",
                                     "teilnehmernichtgesplittet"})
            f->setValue(QString::fromLatin1(schalter), false);
        f->setValue(QStringLiteral("angelegtvonnutzernr"), Globalkonfig.Benutzernr);
        f->setValue(QStringLiteral("angelegtam"), jetzt);
        f->setValue(QStringLiteral("letzteaenderung"), jetzt);
        f->setValue(QStringLiteral("zahlungsart"), Globalkonfig.default_zahlungsart);
        f->setValue(QStringLiteral("anreise"), ersteAbteilung());
        f->setValue(QStringLiteral("sprache"), QStringLiteral("deutsch"));
        f->setValue(QStringLiteral("herkunft"), Nutzerherkunftlesen());
        // A negative setting means no deadline; 0 makes the reservation end today.
        if (Globalkonfig.ReservierunginTagen >= 0)
            f->setValue(QStringLiteral("reserviertbis"), Heute().addDays(Globalkonfig.ReservierunginTagen));
        if (!nummer.isEmpty())
            f->setValue(QStringLiteral("buchungsnr"), nummer);
        f->setValue(QStringLiteral("von"), von);
        if (bis.isValid())
            f->setValue(QStringLiteral("bis"), bis);
        // The arrival is half an hour before the start: 10:00 gives 09:30.
        f->setValue(QStringLiteral("ankunft"), von.addSecs(-30 * 60));
        if (const int platzhalter = Platzhalterguide(); platzhalter > 0)
            f->setValue(QStringLiteral("guidenr"), platzhalter);
        if (vorgaben.themennr > 0)
            f->setValue(QStringLiteral("themennr"), vorgaben.themennr);
        if (!vorgaben.treffpunkt.isEmpty())
            f->setValue(QStringLiteral("treffpunkt"), vorgaben.treffpunkt);
        f->post();
    } catch (const Datenbankfehler &fehler) {
        // A failed post can leave the shared cursor inserting; the unfinished row is dropped
        // before anyone else uses the cursor.
        if (f->state() == Zustand::Einfuegen)
            f->cancel();
        Buchungsnummerzurueckgeben(nummer);
        // The caller must not keep a number that has just been returned.
        if (buchungsnr)
            buchungsnr->clear();
        Meldungen::fehler(QStringLiteral("Die Führung konnte nicht angelegt werden.\n") + fehler.text());
        return 0;
    }
    // The key can be read only after the post, since nothing above sets it.
    const int zaehler = f->value(kZaehler).toInt();
    Nutzerhistorieschreiben(QStringLiteral("Datensatz angelegt"), zaehler, kTabelle);
    // Callers rely on the cursor standing on the new row, so it is placed there again after the
    // history entry.
    f->locate(kZaehler, zaehler);
    return zaehler;
}

bool Fuehrungentfernen(int fuehrung) { return !Fuehrungenentfernen({fuehrung}).isEmpty(); }

// Works block by block: find which tours still exist, delete their room bookings and dependants,
// then the tours, then write the history. The result holds only keys that were found.
QList<int> Fuehrungenentfernen(const QList<int> &fuehrungen)
{
    Verbindung &v = datenbank->Connection;
    if (!v.inTransaktion())
        throw Datenbankfehler(QStringLiteral("Fuehrungentfernen schreibt nur innerhalb einer Transaktion."));
    QList<int> geloescht;
    // Shared by all blocks, so a repeated key is handled once: for 5, 5, 9 with tour 9 gone, only
    // 5 is deleted and returned.
    QSet<int> gesehen;
    for (qsizetype ab = 0; ab < fuehrungen.size(); ab += kSchluesselblock) {
        const QList<int> block = fuehrungen.mid(ab, kSchluesselblock);
        // Maps each existing tour to its room booking. A missing entry means the tour is gone; a
        // value of 0 means it has no linked booking.
        QHash<int, int> raumbelegungen;
        Schluesselbloecke(block, QStringLiteral("select zaehler, raumbelegungszaehler from fuehrungen where zaehler in (%1)"),
                          [&raumbelegungen](const QSqlQuery &q) { raumbelegungen.insert(q.value(0).toInt(), q.value(1).toInt()); });
        QList<int> vorhanden;   // in the order given, each once
        for (const int tour : block)
            if (raumbelegungen.contains(tour) && !gesehen.contains(tour)) {
                gesehen.insert(tour);
                vorhanden << tour;
            }
        if (vorhanden.isEmpty())
            continue;
        QList<int> belegungen;
        for (const int tour : std::as_const(vorhanden))
            if (const int raumbelegung = raumbelegungen.value(tour); raumbelegung > 0)
                belegungen << raumbelegung;
        Raumbelegungenentfernen(belegungen);
        // The second argument puts the text %1 back into the statement, because Schluesselbloecke
        // fills in the keys there: the first round yields "delete from guidefuehrungen where
        // fuehrung in (%1)".
        for (const char *tabelle : {"guidefuehrungen", "guideanfragenabsagen", "interesseanfuehrung",
                                    "fuehrungenraeume", "herkunftzuordnung"})
            Schluesselbloecke(vorhanden, QStringLiteral("delete from %1 where fuehrung in (%2)")
                                             .arg(QLatin1String(tabelle), QStringLiteral("%1")));
        Schluesselbloecke(vorhanden, QStringLiteral("delete from fuehrungen where zaehler in (%1)"));
        QList<QPair<int, QString>> historie;
        for (const int tour : std::as_const(vorhanden))
            historie.append({tour, QString()});
        Nutzerhistorieschreiben(QStringLiteral("Datensatz gelöscht"), historie, kTabelle);
        geloescht << vorhanden;
    }
    return geloescht;
}

bool Fuehrungloeschen(int fuehrung)
{
    if (fuehrung <= 0)
        return false;
    // The shared cursor must not write an edit of the row back afterwards.
    Tabelle *f = datenbank->Fuehrungen;
    if (f->active() && f->state() != Zustand::Anzeigen && f->value(kZaehler).toInt() == fuehrung)
        f->cancel();

    bool geloescht = false;
    try {
        Transaktion transaktion(datenbank->Connection);
        geloescht = Fuehrungentfernen(fuehrung);
        // geloescht may already be true when the commit throws, which is why the catch branch
        // returns false itself.
        transaktion.abschliessen();
    } catch (const Datenbankfehler &fehler) {
        // With an open outcome the message reports only the broken connection and does not claim
        // that the tour is still there.
        Meldungen::fehler((fehler.ausgangOffen()
                               ? QStringLiteral("Beim Löschen des Angebots ist die Verbindung zur Datenbank abgebrochen.\n")
                               : QStringLiteral("Das Angebot konnte nicht gelöscht werden.\n"))
                          + fehler.text());
        return false;
    }
    // The deletion went past the cursor by SQL, so the cursor is read again to lose the row. An
    // error here is swallowed because the tour is already deleted.
    if (geloescht && f->active()) {
        try {
            f->refresh();
        } catch (const Datenbankfehler &) {
            // The cursor is read again by its next user.
        }
    }
    return geloescht;
}

bool Fuehrungaufsuchen(int fuehrung)
{
    // A key of 0 or less is refused before the cursor's range and index are touched.
    return fuehrung > 0 && fuehrungenNachSchluessel()->locate(kZaehler, fuehrung);
}

// Without a current row the snapshot stays empty, and a later restore then finds no field to write
// back.
Fuehrungsstand Fuehrungsstandlesen()
{
    Fuehrungsstand stand;
    Tabelle *f = datenbank->Fuehrungen;
    if (!f->active() || f->isEmpty())
        return stand;
    for (int i = 0; i < f->fieldCount(); ++i)
        stand.insert(f->field(i).name().toLower(), f->field(i).value());
    return stand;
}

// Listens to each post of the shared cursor and ignores other tours. A field written several times
// keeps its latest value, which is what the restore must find in the database to recognise the
// window's own change.
Fuehrungsaenderungen::Fuehrungsaenderungen(int fuehrung)
{
    Tabelle *f = datenbank->Fuehrungen;
    m_verbindung = QObject::connect(f, &Datenmenge::zeileGeschrieben, f,
                                    [this, f, fuehrung](const QVariant &zaehler, const QStringList &felder) {
                                        if (zaehler.toInt() != fuehrung)
                                            return;
                                        for (const QString &feld : felder)
                                            m_geschrieben.insert(feld.toLower(), f->value(feld));
                                    });
}

// The connection holds a pointer to this object but is bound to the table's lifetime, so it has to
// be cut here.
Fuehrungsaenderungen::~Fuehrungsaenderungen() { QObject::disconnect(m_verbindung); }

// Compares three values per field. With 20 in the snapshot and 25 written by the window, a stored
// 25 goes back to 20, a stored 30 stays and is reported, and a stored 20 needs nothing.
bool Fuehrungsstandwiederherstellen(int fuehrung, const Fuehrungsstand &stand, const Fuehrungsstand &geschrieben)
{
    Tabelle *f = datenbank->Fuehrungen;
    QStringList uebergangen;
    try {
        // Drops a pending edit first, so that the comparison sees stored values and not unsaved
        // input.
        if (f->active() && f->state() != Zustand::Anzeigen)
            f->cancel();
        f = fuehrungenNachSchluessel();
        if (!f->locate(kZaehler, fuehrung))
            return false;
        bool anders = false;
        for (auto it = geschrieben.cbegin(); it != geschrieben.cend(); ++it) {
            const QString &feld = it.key();
            if (feld == kZaehler || !f->hasField(feld) || !stand.contains(feld)
                || gleich(f->value(feld), stand.value(feld)))
                continue;
            // Written again by another workstation after this window: theirs stays.
            if (!gleich(f->value(feld), it.value())) {
                uebergangen << feld;
                continue;
            }
            // The row enters edit mode at the first field that really changes; without one,
            // nothing is posted.
            if (!anders)
                f->edit();
            anders = true;
            f->setValue(feld, stand.value(feld));
        }
        if (anders)
            f->post();
        // Runs even when no field was written back, and depends on the cursor still standing on
        // this tour.
        Fuehrungsspaltenaktualisieren();
    } catch (const Datenbankfehler &fehler) {
        if (f->state() != Zustand::Anzeigen)
            f->cancel();
        Meldungen::fehler(QStringLiteral("Die Führung konnte nicht zurückgesetzt werden.\n") + fehler.text());
        return false;
    }
    if (!uebergangen.isEmpty()) {
        // The names come out of a hash in no fixed order; sorting gives a stable message. The
        // result is false although the other fields have been written back.
        uebergangen.sort();
        Meldungen::warnung(QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz geändert.\n"
                                          "Diese Felder bleiben, wie der andere Arbeitsplatz sie gespeichert hat: ")
                           + uebergangen.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}
