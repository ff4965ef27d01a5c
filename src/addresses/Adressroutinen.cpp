/*
 * Looks up places and federal states for postcodes, creates, deletes and merges addresses, finds
 * duplicates, and computes display columns and billing addresses. The routines share the
 * connection and the open cursors of the global datenbank; several of them move
 * datenbank->Gruppen, so a caller must not rely on its row afterwards. Deleting runs from the
 * permission check in Gruppenzumentfernen through Gruppeentfernenkern to Adresscursorneulesen
 * after the commit. The two routines ending in "kern" write without opening a transaction and
 * throw when there is none. Display columns go from a record through Adressspaltenberechnen and
 * Adressspaltenwerte, which cuts them to length, into the row by Adressspaltenaktualisieren.
 */
#include "addresses/Adressroutinen.h"

#include "addresses/Gruppenstammdaten2.h"

#include "common/Feldbindung.h"
#include "common/Hilfsroutinen.h"
#include "common/Meldungen.h"
#include "common/Tablehistory.h"
#include "common/Uhr.h"
#include "controls/TDruckvorschau.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Neulesen.h"
#include "data/Tools.h"
#include "data/Transaktion.h"
#include "output/Serienfelder.h"

#include <QSet>
#include <QHash>
#include <QtDebug>

namespace {

const QString kZaehler = QStringLiteral("zaehler");
// A single carriage return separates the lines inside the display columns, with no line feed
// beside it. Code that splits or shows these columns has to expect exactly this character.
constexpr QChar kZeilenumbruch = QChar(13);
// The length in characters to which Adressspaltenwerte cuts each display column before it is
// written or compared.
constexpr int kSpaltenbreite = 255;

// Fetched from datenbank at each call instead of being kept, so datenbank must exist before a
// routine here runs.
Verbindung &verbindung() { return datenbank->Connection; }

// Decides at run time which defaults new records get: where it is true, Gruppenvorbelegen and
// Ansprechpartnervorbelegen leave out the fields for origin and web data, and the former also
// those for country and contact flags.
bool istKorvenhaus() { return Einrichtunglesen() == u"Korvenhaus"; }

QString text(Datenmenge *menge, const char *feld) { return menge->value(QString::fromLatin1(feld)).toString(); }

// Brings a street to a form in which spellings can be compared: "Haupt-Straße 5" and "Hauptstrasse
// 5" become "HauptStrasse5" and "Hauptstrasse5". Letter case is kept, so the comparison itself
// must ignore it, as Dublettepruefen does. Abbreviations such as "Str." are not expanded.
QString strassenschluessel(QString strasse)
{
    // The capital sharp s also becomes a small "ss", which does no harm because the keys are
    // compared without regard to case.
    strasse.replace(QChar(0x00DF), QStringLiteral("ss")).replace(QChar(0x1E9E), QStringLiteral("ss"));
    strasse.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    return strasse;
}

// The address lines of one kind: street, postcode and place, federal state
// and country.
QString adressspalte(const QString &strasse, const QString &plz, const QString &ort, const QString &land,
                     const QString &staat)
{
    QString ergebnis = strasse;
    // Postcode and place appear as a pair or not at all: with "10115" and no place the line is
    // left out. Without a street the result begins with a line break, so the place still stands on
    // the second line.
    if (!plz.isEmpty() && !ort.isEmpty())
        ergebnis += kZeilenumbruch + plz + QLatin1Char(' ') + ort;
    // State and country alone make no address. Without this exit a record holding just the default
    // country would show ", Deutschland".
    if (ergebnis.isEmpty())
        return ergebnis;
    if (!land.isEmpty())
        ergebnis += kZeilenumbruch + land;
    // The country continues the last line instead of opening one: after "Berlin" as state it gives
    // "Berlin, Deutschland", and without a state it follows the place in the same way.
    if (!staat.isEmpty())
        ergebnis += QStringLiteral(", ") + staat;
    return ergebnis;
}

QString gekuerzt(const QString &wert) { return Textkuerzen(wert, kSpaltenbreite); }

} // namespace

// ---- Postcodes --------------------------------------------------------------

QString Ortzurpostleitzahl(const QString &postleitzahl)
{
    // The first place is the one with the lowest key in plz, since the list is read in that order.
    // A postcode with several places therefore gives the same answer as long as the table is
    // unchanged.
    const QStringList orte = Ortezurpostleitzahl(postleitzahl);
    return orte.isEmpty() ? QString() : orte.first();
}

QStringList Ortezurpostleitzahl(const QString &postleitzahl)
{
    // One postcode can have several places; they are returned in key order and without removing
    // repeats. An empty or unknown postcode gives an empty list.
    QStringList orte;
    if (postleitzahl.isEmpty())
        return orte;
    QSqlQuery q = verbindung().ausfuehren(
        QStringLiteral("select postleitzahl, ortsname from plz where postleitzahl = ? order by zaehler"), {postleitzahl});
    while (q.next())
        if (q.value(0).toString() == postleitzahl)   // the column compares without case
            orte << q.value(1).toString();
    return orte;
}

// Takes the state of the first exactly matching row and then evens out its spelling. The place
// matters just as a fallback for Berlin, when the table gave no state. The result can be empty.
QString Bundeslandzurpostleitzahl(const QString &postleitzahl, const QString &ort)
{
    QString land;
    if (!postleitzahl.isEmpty()) {
        QSqlQuery q = verbindung().ausfuehren(
            QStringLiteral("select postleitzahl, bundesland from plz where postleitzahl = ? order by zaehler"),
            {postleitzahl});
        while (q.next())
            if (q.value(0).toString() == postleitzahl) {
                land = q.value(1).toString();
                // The first exact match ends the search even when its state is empty; later rows
                // of the same postcode are not consulted.
                break;
            }
    }
    if (land.isEmpty() && ort.toUpper() == u"BERLIN")
        land = QStringLiteral("Berlin");
    // Only the parts around the umlaut are tested, so a stored name whose "ü" is damaged or
    // written as "ue" is recognised too and replaced by the proper spelling. The next test does
    // the same for "Württemberg". The proper spelling matters because Ortundbundeslandsetzen
    // compares the name exactly with the table bundeslaender.
    if (land.startsWith(u"Th") && land.contains(u"ringen"))
        land = QStringLiteral("Thüringen");
    if (land.startsWith(u"Baden-W") && land.contains(u"rttemberg"))
        land = QStringLiteral("Baden-Württemberg");
    return land;
}

// Fills place, state and country of the current row from a postcode; the field names are
// parameters so that one routine serves different address blocks. Values that were not found leave
// their fields untouched. Errors derived from std::exception end in a warning and do not reach the
// caller.
void Ortundbundeslandsetzen(Datenmenge *menge, const QString &postleitzahl, QStringList *orte,
                            const QString &ortfeld, const QString &landfeld, const QString &staatfeld)
{
    if (!menge)
        return;
    try {
        // When this reports false, the routine ends before the lookup, and the caller's list
        // `orte` keeps its former content.
        if (!Datensatzspeichern(menge))
            return;
        const QStringList gefunden = Ortezurpostleitzahl(postleitzahl);
        const QString ort = gefunden.isEmpty() ? QString() : gefunden.first();
        // The caller gets all places, while the row takes the first of them. The list is handed
        // over before the row is written, so it is filled even if the writing fails.
        if (orte)
            *orte = gefunden;
        const QString land = Bundeslandzurpostleitzahl(postleitzahl, ort);
        bool bundesland = false;
        // The country is set just when the state is listed in bundeslaender. The exact comparison
        // in the loop is needed for the same reason as with the postcodes: the query may also
        // return rows that differ in letter case.
        if (!land.isEmpty()) {
            QSqlQuery q = verbindung().ausfuehren(
                QStringLiteral("select bundesland from bundeslaender where bundesland = ?"), {land});
            while (q.next() && !bundesland)
                bundesland = q.value(0).toString() == land;
        }
        // An empty dataset in browse state has no row that could be edited. One in the middle of
        // an insert may pass, because its new row can take the values.
        if (menge->isEmpty() && menge->state() == Zustand::Anzeigen)
            return;
        menge->edit();
        if (!ort.isEmpty())
            menge->setValue(ortfeld, ort);
        if (!land.isEmpty())
            menge->setValue(landfeld, land);
        if (bundesland)
            menge->setValue(staatfeld, QStringLiteral("Deutschland"));
        menge->post();
    } catch (const std::exception &fehler) {
        qWarning("Ort und Bundesland zur Postleitzahl nicht gesetzt: %s", fehler.what());
        // Gives up just an edit. A record still being inserted is not thrown away here.
        if (menge->state() == Zustand::Bearbeiten)
            menge->cancel();
    }
}

// ---- New records --------------------------------------------------------------

int Gruppenvorbelegen(bool ausBuchung)
{
    // Appends an address with its defaults, posts it and returns its key. The shared table stays
    // on the new row with its range removed. On failure the insert is cancelled and the exception
    // goes on to the caller.
    Tabelle *gruppen = datenbank->Gruppen;
    if (!gruppen->active())
        gruppen->open();
    gruppen->disableControls();
    try {
        // With a range still set, the new row could lie outside it and would then not be the row
        // whose key is read at the end.
        if (gruppen->hasRange())
            gruppen->cancelRange();
        gruppen->append();
        // One reading of the clock serves both stamps, so a new address has equal creation and
        // change times.
        const QDateTime jetzt = Jetzt();
        gruppen->setValue(QStringLiteral("angelegtvonnutzernr"), Globalkonfig.Benutzernr);
        gruppen->setValue(QStringLiteral("angelegtam"), jetzt);
        gruppen->setValue(QStringLiteral("letzteaenderung"), jetzt);
        gruppen->setValue(QStringLiteral("letzteaenderungvon"), Globalkonfig.vollstaendigerbenutzername);
        gruppen->setValue(QStringLiteral("institution"), true);
        gruppen->setValue(QStringLiteral("datennichtweiterverarbeit"), false);
        gruppen->setValue(QStringLiteral("zahlungsart"), Globalkonfig.default_zahlungsart);
        if (Globalkonfig.Fuherung4930inTeleintragen)
            gruppen->setValue(QStringLiteral("telefon"), QStringLiteral("+49 30 "));
        if (!istKorvenhaus()) {
            gruppen->setValue(QStringLiteral("herkunft"), Globalkonfig.BenutzerHerkunft);
            gruppen->setValue(QStringLiteral("geberinnerung"), false);
            gruppen->setValue(QStringLiteral("kontaktkvt"), false);
            gruppen->setValue(QStringLiteral("kontaktwdt"), false);
            gruppen->setValue(QStringLiteral("staat"), QStringLiteral("Deutschland"));
            gruppen->setValue(QStringLiteral("staatdienst"), QStringLiteral("Deutschland"));
            // Records whether the address arises from a booking, as the caller states it; the
            // origin by import is kept apart in webimport.
            gruppen->setValue(QStringLiteral("auswebabfrage"), ausBuchung);
            // Made in the program, not imported: the list shows it without "auch Webdaten".
            gruppen->setValue(QStringLiteral("webimport"), false);
        }
        gruppen->post();
    } catch (...) {
        // The exception may come before the append took effect, so the state is tested first. The
        // controls must be enabled on this path as well, otherwise the disableControls above would
        // stay unanswered and the bound windows would no longer follow the table.
        if (gruppen->state() == Zustand::Einfuegen)
            gruppen->cancel();
        gruppen->enableControls();
        throw;
    }
    gruppen->enableControls();
    return gruppen->value(kZaehler).toInt();
}

// Appends a contact person belonging to the given institution and returns its key. It follows the
// pattern of Gruppenvorbelegen but neither removes a range nor disables the controls.
int Ansprechpartnervorbelegen(int institution)
{
    Tabelle *kontakte = datenbank->GruppenAnsprechpartnerTable;
    if (!kontakte->active())
        kontakte->open();
    try {
        kontakte->append();
        const QDateTime jetzt = Jetzt();
        kontakte->setValue(QStringLiteral("angelegtvonnutzernr"), Globalkonfig.Benutzernr);
        kontakte->setValue(QStringLiteral("angelegtam"), jetzt);
        kontakte->setValue(QStringLiteral("letzteaenderung"), jetzt);
        // This link makes the record a contact of the institution; together with institution =
        // false it tells the row apart from an address standing on its own.
        kontakte->setValue(QStringLiteral("ansprechpartnervon"), institution);
        kontakte->setValue(QStringLiteral("institution"), false);
        kontakte->setValue(QStringLiteral("datennichtweiterverarbeit"), false);
        kontakte->setValue(QStringLiteral("anrede"), QStringLiteral("Frau"));
        if (!istKorvenhaus()) {
            kontakte->setValue(QStringLiteral("herkunft"), Globalkonfig.BenutzerHerkunft);
            // Made in the program, not imported: the list shows it without "auch Webdaten".
            kontakte->setValue(QStringLiteral("auswebabfrage"), false);
            kontakte->setValue(QStringLiteral("webimport"), false);
        }
        kontakte->post();
    } catch (...) {
        if (kontakte->state() == Zustand::Einfuegen)
            kontakte->cancel();
        throw;
    }
    return kontakte->value(kZaehler).toInt();
}

// ---- Permissions, deleting, duplicates -----------------------------------------

bool Gruppenberechtigungpruefen(int gruppe) { return Gruppenberechtigungverweigert({gruppe}).isEmpty(); }

QSet<int> Gruppenberechtigungverweigert(const QList<int> &gruppen)
{
    // `genannt` collects addresses that have permission rows, `erlaubt` those with a row for the
    // current user; the difference is refused. If address 5 has rows for users 1 and 2, user 3 is
    // refused, while address 6 without rows is open to everybody. A row without a user restricts
    // the address but permits nobody.
    QSet<int> genannt, erlaubt;
    Schluesselbloecke(gruppen, QStringLiteral("select gruppennr, nutzernr from gruppenbrechtigungen where gruppennr in (%1)"),
                      [&](const QSqlQuery &q) {
                          genannt.insert(q.value(0).toInt());
                          if (!q.value(1).isNull() && q.value(1).toInt() == Globalkonfig.Benutzernr)
                              erlaubt.insert(q.value(0).toInt());
                      });
    return genannt - erlaubt;
}

namespace {

// Returns the first filled one of three neighbouring columns starting at `ab`. Both callers must
// therefore select namespalte, name and organisation in this order, one behind the key and one
// from column 0.
QString anzeigenameaus(const QSqlQuery &q, int ab)
{
    for (int i = ab; i < ab + 3; ++i)
        if (!q.value(i).toString().isEmpty())
            return q.value(i).toString();
    return {};
}

} // namespace

// Returns the addresses the user may delete, with the names needed for the history, and counts the
// refused ones in `verweigert` if given. Keys without a row in gruppen drop out and are not
// counted.
QList<QPair<int, QString>> Gruppenzumentfernen(const QList<int> &gruppen, int *verweigert)
{
    // Names and permission rows in one read per block: an address is refused
    // as in Gruppenberechtigungverweigert.
    struct Kandidat
    {
        int gruppe;
        QString anzeigename;
        bool genannt = false, erlaubt = false;
    };
    QList<Kandidat> kandidaten;
    // The join returns an address once per permission row, so this maps its key to its place in
    // `kandidaten`. Positions are kept instead of pointers because the list may move its elements
    // when it grows.
    QHash<int, qsizetype> stelle;
    Schluesselbloecke(gruppen,
                      QStringLiteral("select g.zaehler, g.namespalte, g.name, g.organisation, b.gruppennr, b.nutzernr "
                                     "from gruppen g left join gruppenbrechtigungen b on b.gruppennr = g.zaehler "
                                     "where g.zaehler in (%1) order by g.zaehler"),
                      [&](const QSqlQuery &q) {
                          const int gruppe = q.value(0).toInt();
                          auto it = stelle.constFind(gruppe);
                          if (it == stelle.cend()) {
                              it = stelle.insert(gruppe, kandidaten.size());
                              kandidaten.append({gruppe, anzeigenameaus(q, 1)});
                          }
                          Kandidat &k = kandidaten[*it];
                          // Without a permission row the left join delivers NULL here, and the
                          // address stays unrestricted. The flags gather over all rows of the
                          // address; hence the decision is made after the reading.
                          if (!q.value(4).isNull()) {
                              k.genannt = true;
                              if (!q.value(5).isNull() && q.value(5).toInt() == Globalkonfig.Benutzernr)
                                  k.erlaubt = true;
                          }
                      });
    QList<QPair<int, QString>> adressen;
    int uebersprungen = 0;
    for (const Kandidat &k : kandidaten) {
        if (k.genannt && !k.erlaubt)
            ++uebersprungen;
        else
            adressen.append({k.gruppe, k.anzeigename});
    }
    if (verweigert)
        *verweigert = uebersprungen;
    return adressen;
}

QString Gruppenanzeigename(int gruppe)
{
    QSqlQuery q = verbindung().ausfuehren(
        QStringLiteral("select namespalte, name, organisation from gruppen where zaehler = ?"), {gruppe});
    return q.next() ? anzeigenameaus(q, 0) : QString();
}

namespace {

// "existiert ein Angebot am ..." / "existieren 3 Angebote." for the rows of
// the table naming the address; empty without rows.
QString abhaengige(const QString &tabelle, int gruppe, const QString &einzahl, const QString &mehrzahl)
{
    QSqlQuery q = verbindung().ausfuehren(
        QStringLiteral("select count(*), min(von) from %1 where gruppennr = ?").arg(tabelle), {gruppe});
    if (!q.next())
        return {};
    const qint64 anzahl = q.value(0).toLongLong();
    if (anzahl == 0)
        return {};
    if (anzahl == 1)
        return einzahl + Feldtext(ZeitpunktAusWert(q.value(1))) + QLatin1Char('.');
    return QStringLiteral("existieren ") + QString::number(anzahl) + mehrzahl;
}

} // namespace

bool Gruppeloeschen(int gruppe)
{
    // A missing address ends without a question. False also stands for a declined question or a
    // failed deletion, so the caller cannot tell these cases apart.
    QSqlQuery vorhanden = verbindung().ausfuehren(QStringLiteral("select zaehler from gruppen where zaehler = ?"), {gruppe});
    if (!vorhanden.next())
        return false;
    const QString anzeigename = Gruppenanzeigename(gruppe);
    if (!Meldungen::frage(QStringLiteral("Gruppendatensatz \"") + anzeigename + QStringLiteral("\" wirklich löschen?")))
        return false;
    QString text = abhaengige(QStringLiteral("fuehrungen"), gruppe, QStringLiteral("existiert ein Angebot am "),
                              QStringLiteral(" Angebote."));
    // Room bookings are looked up only when there are no offers. With both present the second
    // question mentions the offers alone, but the deletion detaches both kinds.
    if (text.isEmpty())
        text = abhaengige(QStringLiteral("raumbelegungen"), gruppe, QStringLiteral("existiert eine Raumbuchung am "),
                          QStringLiteral(" Raumbuchungen."));
    if (!text.isEmpty()
        && !Meldungen::frage(QStringLiteral("Zur gewählten Gruppe ") + text
                             + QStringLiteral("\nSoll die Gruppe trotzdem gelöscht werden?")))
        return false;
    return Gruppeentfernen(gruppe, anzeigename);
}

namespace {

// Guards the routines that issue many dependent statements: without a transaction, a failure
// halfway would leave links changed and the address still there. The name of the routine goes into
// the message.
void transaktionVerlangen(const char *routine)
{
    if (!verbindung().inTransaktion())
        throw Datenbankfehler(QStringLiteral("%1 schreibt nur innerhalb einer Transaktion.").arg(QLatin1String(routine)));
}

} // namespace

void Gruppeentfernenkern(const QList<QPair<int, QString>> &adressen)
{
    // Offers and bookings are kept and merely lose their link, while categories, lists,
    // permissions and billing rows are deleted with the address. The row in gruppen goes last,
    // after the references to it are gone. Contacts of a deleted institution remain as addresses
    // of their own.
    transaktionVerlangen("Gruppeentfernenkern");
    // Each statement names the column the key stands in; all clear links to the deleted addresses.
    static const char *const anweisungen[] = {
        "update fuehrungen set gruppennr = null, ansprechpartnernr = null, ansprechpartner = '' where gruppennr in (%1)",
        "update fuehrungen set ansprechpartnernr = null, ansprechpartner = '' where ansprechpartnernr in (%1)",
        "update raumbelegungen set gruppennr = null, ansprechpartnernr = null, ansprechpartner = '' "
        "where gruppennr in (%1)",
        "update raumbelegungen set ansprechpartnernr = null, ansprechpartner = '' where ansprechpartnernr in (%1)",
        "update webbuchungsanfrage set gruppennr = null where gruppennr in (%1)",
        "update gruppen set ansprechpartnervon = null where ansprechpartnervon in (%1)",
        "delete from gruppennrkategorienr where gruppennr in (%1)",
        "delete from gruppennrverteilerprionr where gruppennr in (%1)",
        "delete from gruppenbrechtigungen where gruppennr in (%1)",
        "delete from gruppenrechnungsadressen where gruppe in (%1)",
        "delete from gruppen where zaehler in (%1)",
    };
    QList<int> schluessel;
    for (const auto &adresse : adressen)
        schluessel << adresse.first;
    for (const char *anweisung : anweisungen)
        Schluesselbloecke(schluessel, QString::fromLatin1(anweisung));
    // The names must come in with the keys, since the rows can no longer be asked for them at this
    // point. The entry belongs to the same transaction and disappears with it on a rollback.
    Nutzerhistorieschreiben(QStringLiteral("Datensatz gelöscht"), adressen, QStringLiteral("gruppen"));
}

// Redirects what points at `quelle` to `ziel`. The row of the source stays, as do its permissions;
// removing them is left to the caller. The order of the statements matters where a link could end
// up pointing at its own address.
void Gruppezusammenfuehrenkern(int quelle, int ziel)
{
    transaktionVerlangen("Gruppezusammenfuehrenkern");
    // With equal keys the delete at the end of the category loop would remove the address's own
    // categories and lists.
    if (quelle == ziel)
        throw Datenbankfehler(QStringLiteral("Eine Adresse kann nicht mit sich selbst zusammengeführt werden."));
    Verbindung &v = verbindung();
    // A row of the target that named the source as its contact would name the target itself: it loses the contact.
    for (const QString &tabelle : {QStringLiteral("fuehrungen"), QStringLiteral("raumbelegungen")}) {
        // Example with source 7 and target 3: a booking of group 3 or 7 with contact 7 would end
        // as group 3 with contact 3, so its contact is cleared first. A booking of group 9 with
        // contact 7 is not touched here and gets contact 3 from the next statement.
        v.ausfuehren(QStringLiteral("update %1 set ansprechpartnernr = null, ansprechpartner = '' "
                                    "where ansprechpartnernr = ? and gruppennr in (?, ?)")
                         .arg(tabelle),
                     {quelle, quelle, ziel});
        v.ausfuehren(QStringLiteral("update %1 set ansprechpartnernr = ? where ansprechpartnernr = ?").arg(tabelle),
                     {ziel, quelle});
        v.ausfuehren(QStringLiteral("update %1 set gruppennr = ? where gruppennr = ?").arg(tabelle), {ziel, quelle});
    }
    v.ausfuehren(QStringLiteral("update webbuchungsanfrage set gruppennr = ? where gruppennr = ?"), {ziel, quelle});
    // Must run before the general redirection below: if the target is a contact of the source,
    // that statement would make it a contact of itself.
    v.ausfuehren(QStringLiteral("update gruppen set ansprechpartnervon = null where zaehler = ? and ansprechpartnervon = ?"),
                 {ziel, quelle});
    v.ausfuehren(QStringLiteral("update gruppen set ansprechpartnervon = ? where ansprechpartnervon = ?"), {ziel, quelle});
    // Categories and manual lists: the target's own stay, the source's others join it.
    for (const auto &[tabelle, spalte] : {std::pair{QStringLiteral("gruppennrkategorienr"), QStringLiteral("kategorienr")},
                                          std::pair{QStringLiteral("gruppennrverteilerprionr"),
                                                    QStringLiteral("verteilerprionr")}}) {
        // Example: the target has categories 1 and 2, the source 2 and 5. Then 5 moves over, the
        // source's 2 stays behind because the target has it, and the delete at the end of the loop
        // removes it.
        QVariantList vorhanden;
        QSqlQuery q = v.ausfuehren(QStringLiteral("select distinct %1 from %2 where gruppennr = ? and %1 is not null")
                                       .arg(spalte, tabelle),
                                   {ziel});
        while (q.next())
            vorhanden << q.value(0);
        // Releases the read before the same table is updated.
        q.finish();
        QString sql = QStringLiteral("update %1 set gruppennr = ? where gruppennr = ?").arg(tabelle);
        // Rows without a value need the extra "is null", because "not in" is not true for NULL and
        // they would be left for the delete. The condition is omitted for an empty list, which
        // would give "not in ()".
        if (!vorhanden.isEmpty())
            sql += QStringLiteral(" and (%1 is null or %1 not in (%2))").arg(spalte, Schluesselmarken(vorhanden.size()));
        v.ausfuehren(sql, QVariantList{ziel, quelle} + vorhanden);
        v.ausfuehren(QStringLiteral("delete from %1 where gruppennr = ?").arg(tabelle), {quelle});
    }
    // The source's billing rows move just when the target has none. Otherwise the target keeps its
    // billing address and those of the source stay with the source.
    if (!v.einzelwert(QStringLiteral("select count(*) from gruppenrechnungsadressen where gruppe = ?"), {ziel}).toLongLong())
        v.ausfuehren(QStringLiteral("update gruppenrechnungsadressen set gruppe = ? where gruppe = ?"), {ziel, quelle});
    Nutzerhistorieschreiben(QStringLiteral("Datensatz zusammengeführt"), ziel, QStringLiteral("gruppen"),
                            QString::number(ziel), QString::number(quelle), kZaehler);
}

// The data module's cursors that show addresses or point at them, read again.
void Adresscursorneulesen()
{
    // A window editing one of them keeps its edit.
    Nachabschlussneulesen({datenbank->Gruppen, datenbank->Gruppen2, datenbank->Gruppen3,
                           datenbank->GruppenAnsprechpartnerTable, datenbank->Fuehrungen, datenbank->Raumbelegungen},
                          Nachabschluss::Behalten);
}

bool Gruppeentfernen(int gruppe, const QString &anzeigename)
{
    // Wraps the deletion of one address in its own transaction; leaving the block by an exception
    // before abschliessen means it is not committed. After a broken connection the outcome is
    // uncertain, so that message does not claim that nothing was changed.
    try {
        Transaktion transaktion(verbindung());
        Gruppeentfernenkern({{gruppe, anzeigename}});
        transaktion.abschliessen();
    } catch (const std::exception &fehler) {
        Meldungen::fehler((Ausgangoffen(fehler)
                               ? QStringLiteral("Beim Löschen der Adresse ist die Verbindung zur Datenbank abgebrochen.\n\n")
                               : QStringLiteral("Die Adresse konnte nicht gelöscht werden; es wurde nichts geändert.\n\n"))
                          + QString::fromUtf8(fehler.what()));
        return false;
    }
    // Runs after the commit, so that the cursors read the finished state, and outside the try
    // block, so that a failure here is not reported as a failed deletion.
    Adresscursorneulesen();
    return true;
}

int Importierteadressenloeschen()
{
    // Imported addresses are recognised by this text in letzteaenderungvon. Once another name is
    // written there, as happens on an ordinary change, the address no longer counts as imported
    // and is spared.
    const QString marke = QStringLiteral("Excelimport-+@+-");
    QList<QPair<int, QString>> adressen;
    int verweigert = 0;
    // Selecting, checking permissions and deleting happen in one step, which must run inside a
    // transaction because Gruppeentfernenkern demands it. The function fills `adressen` and
    // `verweigert` by reference, and they are used below just after success; on failure the result
    // is 0 even if they were already filled.
    if (!Aenderungmitfortschritt(nullptr, verbindung(), QStringLiteral("Die Adressen werden gelöscht ..."),
                                 QStringLiteral("Es wurde nichts geändert."), [&](const Fortschritt &) {
                                     QList<int> importiert;
                                     QSqlQuery zeilen = verbindung().ausfuehren(
                                         QStringLiteral("select zaehler, letzteaenderungvon from gruppen "
                                                        "where letzteaenderungvon = ? order by zaehler"),
                                         {marke});
                                     // Exactly the mark, letter case and blanks included.
                                     while (zeilen.next())
                                         if (zeilen.value(1).toString() == marke)
                                             importiert << zeilen.value(0).toInt();
                                     zeilen.finish();
                                     adressen = Gruppenzumentfernen(importiert, &verweigert);
                                     Gruppeentfernenkern(adressen);
                                 }))
        return 0;
    if (!adressen.isEmpty())
        Adresscursorneulesen();
    Uebersprungenmelden(verweigert);
    // The number of deleted addresses, without the refused ones, which have been reported
    // separately.
    return int(adressen.size());
}

void Uebersprungenmelden(int verweigert)
{
    if (verweigert > 0)
        Meldungen::info(QStringLiteral("%1 Adressen wurden übersprungen (keine Berechtigung).").arg(verweigert));
}

// An address is a duplicate when name, organisation and street agree. `eigenerZaehler` keeps a
// record from matching itself; for one that is not stored yet, a key that does not occur has to be
// passed.
bool Dublettepruefen(const QString &name, const QString &strasse, int eigenerZaehler, const QString &organisation)
{
    const QString gesucht = strassenschluessel(strasse);
    // An empty text and NULL are the same (an institution has no name).
    QString sql = QStringLiteral("select strasse, strassedienst, organisation from gruppen where zaehler <> ?");
    QVariantList werte{eigenerZaehler};
    // The statement and its values grow together: a "?" is added only in the branch that also
    // appends a value. The address key comes first in both.
    for (const auto &[spalte, wert] : {std::pair{QStringLiteral("name"), name},
                                       std::pair{QStringLiteral("organisation"), organisation}}) {
        if (wert.isEmpty()) {
            sql += QStringLiteral(" and (%1 = '' or %1 is null)").arg(spalte);
        } else {
            sql += QStringLiteral(" and %1 = ?").arg(spalte);
            werte << wert;
        }
    }
    QSqlQuery q = verbindung().ausfuehren(sql, werte);
    while (q.next()) {
        // The private street counts, and the business street is used where it is missing. If both
        // are empty, the address matches a search without a street.
        QString andere = q.value(0).toString();
        if (andere.isEmpty())
            andere = q.value(1).toString();
        // The organisation was already a condition of the query, but is compared again here with
        // letter case; NULL reads as empty text and so equals an empty organisation. For the name
        // the comparison of the database suffices.
        if (strassenschluessel(andere).compare(gesucht, Qt::CaseInsensitive) == 0
            && q.value(2).toString() == organisation)
            return true;
    }
    return false;
}

// ---- Display columns --------------------------------------------------------------

Adressspalten Adressspaltenberechnen(const Feldsatz &m, const QStringList &kategorien)
{
    // Computes the columns from the field values and the given category names alone, without
    // writing anything. The results are still uncut; Adressspaltenwerte does that.
    const auto t = [&m](const QString &feld) { return m.text(feld); };
    Adressspalten s;
    const QString name = t(QStringLiteral("name")), vorname = t(QStringLiteral("vorname")),
                  position = t(QStringLiteral("position"));
    // With an organisation, the name column describes the person there: name with position in
    // parentheses, else the position, else the department. The last two begin with a line break
    // and so stand on the second line. If all are missing, the column stays empty.
    if (!t(QStringLiteral("organisation")).isEmpty()) {
        if (!name.isEmpty()) {
            s.namespalte = Personennameformatieren(name, vorname, false);
            if (!position.isEmpty())
                s.namespalte += QStringLiteral(" (") + position + QLatin1Char(')');
        } else if (!position.isEmpty()) {
            s.namespalte = kZeilenumbruch + position;
        } else if (const QString abteilung = t(QStringLiteral("abteilung")); !abteilung.isEmpty()) {
            s.namespalte = kZeilenumbruch + abteilung;
        }
    } else {
        s.namespalte = Personennameformatieren(name, vorname, false);
    }
    s.adressedienstspalte =
        adressspalte(t(QStringLiteral("strassedienst")), t(QStringLiteral("plzdienst")), t(QStringLiteral("ortdienst")),
                     t(QStringLiteral("landdienst")), t(QStringLiteral("staatdienst")));
    s.adresseprivatspalte = adressspalte(t(QStringLiteral("strasse")), t(QStringLiteral("plz")), t(QStringLiteral("ort")),
                                         t(QStringLiteral("land")), t(QStringLiteral("staat")));
    const QString tel2 = t(QStringLiteral("tel2dienst")), handydienst = t(QStringLiteral("handydienst"));
    // There are three lines in fixed order, even when some are empty: business telephone, mobile,
    // private telephone. tel2dienst takes precedence over teldienst and the business mobile over
    // the private one. With nothing but a private number the column is two line breaks followed by
    // that number.
    s.telefonspalte = (tel2.isEmpty() ? t(QStringLiteral("teldienst")) : tel2) + kZeilenumbruch
                      + (handydienst.isEmpty() ? t(QStringLiteral("handy")) : handydienst) + kZeilenumbruch
                      + t(QStringLiteral("telefon"));
    s.mailspalte = t(QStringLiteral("homepagedienst")) + kZeilenumbruch + t(QStringLiteral("email1dienst"))
                   + kZeilenumbruch + t(QStringLiteral("email"));
    s.kategoriespalte = kategorien.join(kZeilenumbruch);
    s.briefkopfspalte = Adressblockbilden(m, nullptr, QStringLiteral("deutsch"), true, QString(kZeilenumbruch))
                            .block;
    return s;
}

// Whoever lets the calculation read another column must add it here, so that callers choosing
// their columns by this list also load it. Category names are absent because they come from a link
// table and not from gruppen.
const QStringList &Adressspaltenquellen()
{
    // Those read above and by Adressblockbilden.
    static const QStringList spalten{
        QStringLiteral("zaehler"),        QStringLiteral("institution"),   QStringLiteral("name"),
        QStringLiteral("vorname"),        QStringLiteral("titel"),         QStringLiteral("anrede"),
        QStringLiteral("position"),       QStringLiteral("abteilung"),     QStringLiteral("organisation"),
        QStringLiteral("organisation2"),  QStringLiteral("strasse"),       QStringLiteral("plz"),
        QStringLiteral("ort"),            QStringLiteral("land"),          QStringLiteral("staat"),
        QStringLiteral("strassedienst"),  QStringLiteral("plzdienst"),     QStringLiteral("ortdienst"),
        QStringLiteral("landdienst"),     QStringLiteral("staatdienst"),   QStringLiteral("teldienst"),
        QStringLiteral("tel2dienst"),     QStringLiteral("handydienst"),   QStringLiteral("handy"),
        QStringLiteral("telefon"),        QStringLiteral("homepagedienst"), QStringLiteral("email1dienst"),
        QStringLiteral("email")};
    return spalten;
}

Adressspalten Adressspaltenberechnen(Datenmenge *m)
{
    QStringList kategorien;
    const QVariant zaehler = m->value(kZaehler);
    // A record without a key has no links yet, so its category column becomes empty.
    if (zaehler.isValid() && !zaehler.isNull())
        kategorien = Kategorienamen({zaehler.toInt()}).value(zaehler.toInt());
    return Adressspaltenberechnen(Feldsatzaus(*m, QStringLiteral("gruppen")), kategorien);
}

namespace {

// The link table alone, by its address index: with the categories joined, the
// server may start from the categories and read every link of each instead.
const QString kKategorienamen =
    QStringLiteral("select g.gruppennr, (select coalesce(k.kategorie, '') from kategorien k where k.zaehler = g.kategorienr) "
                   "from gruppennrkategorienr g where %1 order by g.gruppennr, g.kategorienr");

// A category that exists without a name comes as empty text through the coalesce of the statement
// and still takes a line. NULL can thus only mean that the category was not found.
void kategorienameneintragen(QHash<int, QStringList> &namen, const QSqlQuery &q)
{
    // A link to a category that is gone names none.
    if (!q.value(1).isNull())
        namen[q.value(0).toInt()] << q.value(1).toString();
}

} // namespace

QHash<int, QStringList> Kategorienamen(const QList<int> &gruppen)
{
    QHash<int, QStringList> namen;
    // The inserted condition brings its own "%1", which this arg call leaves standing; it is the
    // place where Schluesselbloecke puts the keys. Addresses without categories get no entry, so
    // callers read with value() and receive an empty list.
    Schluesselbloecke(gruppen, kKategorienamen.arg(QStringLiteral("g.gruppennr in (%1)")),
                      [&namen](const QSqlQuery &q) { kategorienameneintragen(namen, q); });
    return namen;
}

QString Kategorienamenanweisung() { return kKategorienamen.arg(QStringLiteral("g.gruppennr between ? and ?")); }

// Reads a whole stretch of keys with one statement, both bounds included. It suits runs over
// neighbouring addresses; for scattered keys the variant with a list avoids reading links in
// between.
QHash<int, QStringList> Kategorienamen(int von, int bis)
{
    QHash<int, QStringList> namen;
    QSqlQuery q = verbindung().ausfuehren(Kategorienamenanweisung(), {von, bis});
    while (q.next())
        kategorienameneintragen(namen, q);
    return namen;
}

// Pairs each column name with its cut value. Comparison and writing both use these cut values;
// against an uncut text, a long column would look changed at every run.
QList<QPair<QString, QString>> Adressspaltenwerte(const Adressspalten &s)
{
    return {{QStringLiteral("namespalte"), gekuerzt(s.namespalte)},
            {QStringLiteral("adressedienstspalte"), gekuerzt(s.adressedienstspalte)},
            {QStringLiteral("adresseprivatspalte"), gekuerzt(s.adresseprivatspalte)},
            {QStringLiteral("telefonspalte"), gekuerzt(s.telefonspalte)},
            {QStringLiteral("mailspalte"), gekuerzt(s.mailspalte)},
            {QStringLiteral("kategoriespalte"), gekuerzt(s.kategoriespalte)},
            {QStringLiteral("briefkopfspalte"), gekuerzt(s.briefkopfspalte)}};
}

// Recomputes the display columns of the current row and posts them. Without a dataset it takes
// datenbank->Gruppen; a closed one, or an empty one in browse state, is passed over.
void Adressspaltenaktualisieren(Datenmenge *menge)
{
    Datenmenge *m = menge ? menge : datenbank->Gruppen;
    if (!m || !m->active() || (m->isEmpty() && m->state() == Zustand::Anzeigen))
        return;
    // Inside a transaction the columns belong to the change.
    const bool teilEinerAenderung = m->verbindung()->inTransaktion();
    try {
        m->edit();
        for (const auto &[feld, neu] : Adressspaltenwerte(Adressspaltenberechnen(m)))
            if (m->value(feld).toString() != neu || m->value(feld).isNull())
                m->setValue(feld, neu);
        m->post();
    } catch (const std::exception &fehler) {
        if (m->state() == Zustand::Bearbeiten)
            m->cancel();
        // Within a caller's transaction the error must go on, so that the whole change can fail
        // together. Outside one, the address is already stored and outdated display columns are
        // worth a warning only.
        if (teilEinerAenderung)
            throw;
        qWarning("Anzeigespalten der Adresse nicht aktualisiert: %s", fehler.what());
    }
}

// ---- Opening an address -------------------------------------------------------

void Ansprechpartneroeffnen(int gruppe, bool oeffnen, const QString &ueberschrift)
{
    Tabelle *gruppen = datenbank->Gruppen;
    if (!gruppen->active())
        gruppen->open();
    // Remembered for the return at the end. If the table already stands on the wanted address, the
    // search is skipped.
    const QVariant vorher = gruppen->isEmpty() ? QVariant() : gruppen->value(kZaehler);
    bool gefunden = vorher.isValid() && vorher.toInt() == gruppe;
    if (!gefunden) {
        gefunden = gruppen->aufSchluessel(gruppe);
        if (gefunden && gruppen->controlsDisabled())
            gruppen->enableControls();
    }
    Tabelle *kontakte = datenbank->GruppenAnsprechpartnerTable;
    if (!kontakte->active())
        kontakte->open();
    // The range has equal bounds and so limits the contacts to one address. The key comes from the
    // row the table really stands on, which need not be `gruppe` if the search failed; an empty
    // table gives 0.
    const int aktuell = gruppen->isEmpty() ? 0 : gruppen->value(kZaehler).toInt();
    kontakte->setRange({aktuell}, {aktuell});
    if (oeffnen && gefunden) {
        Adressfensteroeffnen(gruppe, false, ueberschrift);
        kontakte->refresh();
    }
    // Only the opener returns to the row it stood on; a caller that re-positions stays on the address.
    if (oeffnen && vorher.isValid() && !vorher.isNull()
        && (gruppen->isEmpty() || gruppen->value(kZaehler) != vorher))
        gruppen->aufSchluessel(vorher.toInt());
}

// ---- Billing address and name ---------------------------------------------------

void Rechnungsadresseanlegen(int gruppe)
{
    // Makes sure the address has a billing row and adds an empty one, holding just the link, if
    // there is none. Calling it again adds no second row.
    if (gruppe <= 0)
        return;
    Tabelle *rechnung = datenbank->GruppenRechnungsadressen;
    if (!rechnung->active())
        rechnung->open();
    if (rechnung->indexFieldNames().compare(u"gruppe", Qt::CaseInsensitive) != 0)
        rechnung->setIndexFieldNames(QStringLiteral("gruppe"));
    // A leftover range could hide the existing row from the search, and a second one would then be
    // appended.
    if (rechnung->hasRange())
        rechnung->cancelRange();
    if (rechnung->locate(QStringLiteral("gruppe"), gruppe))
        return;
    rechnung->append();
    rechnung->setValue(QStringLiteral("gruppe"), gruppe);
    rechnung->post();
}

// Returns the billing address for each key, or the address's own data where it has no billing row.
// Zero, negative and repeated keys are dropped first; keys found in neither table are missing from
// the result.
QHash<int, Rechnungsadresse> Rechnungsadressenlesen(const QList<int> &gruppen)
{
    QHash<int, Rechnungsadresse> adressen;
    QList<int> schluessel;
    QSet<int> gesehen;
    for (int g : gruppen)
        if (g > 0 && !gesehen.contains(g)) {
            gesehen.insert(g);
            schluessel.append(g);
        }
    // At most 100 keys a statement: the SQLite driver's work on a statement
    // grows with the square of its bound values.
    constexpr qsizetype kSchluessel = 100;
    // 250 different keys give three rounds with 100, 100 and 50 keys. Both queries of a round
    // share the same placeholders and values.
    for (qsizetype ab = 0; ab < schluessel.size(); ab += kSchluessel) {
        const QList<int> teil = schluessel.mid(ab, kSchluessel);
        QVariantList werte;
        for (int g : teil)
            werte.append(g);
        const QString fragen = QStringList(teil.size(), QStringLiteral("?")).join(QLatin1Char(','));
        // The first billing row by key wins.
        QSqlQuery q = verbindung().ausfuehren(
            QStringLiteral("select gruppe, name, strasse, plz, ort, anrede, blz, bankkontonr from "
                           "gruppenrechnungsadressen where gruppe in (%1) order by zaehler desc")
                .arg(fragen),
            werte);
        // Inserting replaces an earlier entry, hence the descending order: with billing rows 30
        // and 12 for one address, 30 is read first and then overwritten by 12.
        while (q.next())
            adressen.insert(q.value(0).toInt(),
                            {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                             q.value(5).toString(), q.value(6).toString(), q.value(7).toString()});
        // The fallback must follow the billing rows, because it fills just the keys still missing.
        // Bank code and account number stay empty, since this query does not read them.
        q = verbindung().ausfuehren(
            QStringLiteral("select zaehler, name, strasse, plz, ort, anrede from gruppen where zaehler in (%1)").arg(fragen),
            werte);
        while (q.next())
            if (!adressen.contains(q.value(0).toInt()))
                adressen.insert(q.value(0).toInt(), {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                                     q.value(4).toString(), q.value(5).toString(), {}, {}});
    }
    return adressen;
}

bool Rechnungsadresselesen(int gruppe, Rechnungsadresse &adresse)
{
    // On false `adresse` keeps its former content, so the caller may prepare it with defaults.
    const QHash<int, Rechnungsadresse> gefunden = Rechnungsadressenlesen({gruppe});
    if (!gefunden.contains(gruppe))
        return false;
    adresse = gefunden.value(gruppe);
    return true;
}

QString Gruppennamelesen(int gruppe)
{
    Tabelle *gruppen = datenbank->Gruppen;
    // Moves the shared table to the address and leaves it there. An unknown key gives an empty
    // name.
    if (!gruppen->aufSchluessel(gruppe))
        return {};
    return Gruppennamebilden(gruppen->fieldByName(QStringLiteral("institution")).asBoolean(),
                             text(gruppen, "organisation"), text(gruppen, "name"), text(gruppen, "vorname"));
}

QString Gruppennamebilden(bool institution, const QString &organisation, const QString &name,
                          const QString &vorname)
{
    // Here the institution flag decides, not whether an organisation is filled in as in
    // Adressspaltenberechnen. A person with an organisation is shown by the personal name, and an
    // institution without one gets an empty name.
    return institution ? organisation : Personennameformatieren(name, vorname, false);
}
