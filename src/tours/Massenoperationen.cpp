/*
 * Applies changes to whole lists of tours: recomputing derived columns, cancelling, filling in a
 * country, and deleting tours with their web data and addresses; it also merges one group into
 * another, assigns a single tour to the current user and starts the external import program. The
 * database changes go through ineinerTransaktion, so a thrown error undoes the whole run. Some
 * changes step row by row through the shared cursor datenbank->Fuehrungen (ueberAlle), others work
 * set-based on blocks of kSchluesselblock keys. Questions are asked before the transaction begins,
 * so none stays open while the user decides.
 */
#include "tours/Massenoperationen.h"

#include "addresses/Adressroutinen.h"
#include "addresses/Gruppenliste2.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Tablehistory.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "controls/TDruckvorschau.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Neulesen.h"
#include "data/Tools.h"
#include "resources/Guidepruefungen.h"
#include "tours/Fuehrungstools.h"
#include "tours/Fuehrungsverwaltung.h"
#include "tours/Webanfragen.h"

#include <QFileInfo>
#include <QSet>
#include <QToolButton>
#include <functional>

namespace {

const QString kZaehler = QStringLiteral("zaehler");

Verbindung &verbindung() { return datenbank->Connection; }

// Callers test this before anything else, so without the right no question appears and no
// transaction begins.
bool darfschreiben() { return Schreibrechtpruefen(Modul::Fuehrungsbuero); }

// Runs the change in one transaction with a progress window; true when committed.
bool ineinerTransaktion(QWidget *eltern, const std::function<void(const Fortschritt &)> &aenderung)
{
    // `aenderung` returns nothing, so it can report a failure only by throwing; a plain early
    // return counts as done and is committed.
    const bool fertig = Aenderungmitfortschritt(
        eltern, verbindung(), QStringLiteral("Die Angebote werden geändert ..."),
        QStringLiteral("Die Änderung wurde nicht ausgeführt; es wurde nichts geändert."), aenderung);
    // A pending edit of the shared cursor belongs to a change that was rolled back.
    if (!fertig && datenbank->Fuehrungen->state() != Zustand::Anzeigen)
        datenbank->Fuehrungen->cancel();
    // The shared tour cursors, after the commit or the rollback.
    Nachabschlussneulesen({datenbank->Fuehrungen, datenbank->SQLFuehrungen}, Nachabschluss::Behalten);
    return fertig;
}

// Runs `tour` for each tour found in Fuehrungen (one gone meanwhile is passed over), in one transaction.
bool ueberAlle(QWidget *eltern, const QList<int> &fuehrungen, const std::function<void(Tabelle *)> &tour)
{
    // `tour` receives the shared cursor already placed on its row and has to post what it edits,
    // because the next key moves the same cursor on.
    return ineinerTransaktion(eltern, [&](const Fortschritt &fortschritt) {
        Tabelle *f = datenbank->Fuehrungen;
        // Opened inside the callback, so a failure to open ends like a failed change.
        if (!f->active())
            f->open();
        qint64 erledigt = 0;
        for (const int fuehrung : fuehrungen) {
            if (f->aufSchluessel(fuehrung))
                tour(f);
            // Skipped tours count too: with three keys of which one is gone, the window still gets
            // 1, 2 and 3 of 3.
            Fortschrittmelden(fortschritt, ++erledigt, fuehrungen.size());
        }
    });
}

// The derived columns of the current tour; inside the transaction a failure throws.
void spaltenrechnen() { Fuehrungsspaltenaktualisieren(); }

// Writes the changed derived columns of many tours as a post of each tour
// would (each written column must still hold the value read, else the whole
// change is refused), set-based: the tours that change the same columns in
// one UPDATE from the rows of their keys, new and read values, all bound.
class Spaltenschreiber
{
public:
    // The schema is kept as a pointer, so it must outlive the writer.
    explicit Spaltenschreiber(const Tabellenschema *schema) : m_schema(schema) {}

    // `gelesen` needs a value for each column in `neu`; a missing one would be bound as null and
    // compared as such.
    void vormerken(int fuehrung, const QVariantMap &neu, const QVariantMap &gelesen)
    {
        // QMap returns keys and values in the same ascending key order, so the i-th column name
        // belongs to the i-th value. Tour 7 with new values for bemerkungen and gesamtpreisspalte
        // is appended as 7, new bemerkungen, new price, read bemerkungen, read price.
        const QStringList spalten = neu.keys();
        QVariantList &werte = m_vorgemerkt[spalten.join(u',')];
        werte << fuehrung << neu.values();
        for (const QString &spalte : spalten)
            werte << gelesen.value(spalte);
    }

    // The tours marked so far, one statement for each set of columns.
    void schreiben()
    {
        for (auto it = m_vorgemerkt.cbegin(); it != m_vorgemerkt.cend(); ++it) {
            const QStringList spalten = it.key().split(u',');
            // One row is the key plus a new and a read value for each column, so two columns make
            // 5 values. The statement size below is a whole multiple of this, so no row is cut in
            // two; the maximum with 1 keeps at least one row. A block of 12 would give 12 / 5 = 2
            // rows, that is 10 values.
            const qsizetype breite = 1 + 2 * spalten.size();
            // At most a key block's number of values a statement: SQLite binds them by name, each found by search.
            const qsizetype jeAnweisung = breite * std::max<qsizetype>(1, kSchluesselblock / breite);
            // The last slice may be shorter; its statement text then has fewer rows and is
            // prepared separately.
            for (qsizetype ab = 0; ab < it.value().size(); ab += jeAnweisung) {
                const QVariantList werte = it.value().mid(ab, jeAnweisung);
                const qsizetype zeilen = werte.size() / breite;
                // The rows follow a row of no tour that gives the columns the table's types.
                QStringList namen{QStringLiteral("zaehler as k")}, zuweisungen, pruefungen{QStringLiteral("t.zaehler = n.k")};
                for (qsizetype i = 0; i < spalten.size(); ++i) {
                    const QString &spalte = spalten.at(i);
                    namen << QStringLiteral("%1 as w%2").arg(spalte).arg(i);
                    zuweisungen << QStringLiteral("%1 = n.w%2").arg(spalte).arg(i);
                    // The comparison has to be null-safe: with a plain equals sign, a column read
                    // as null would match nothing and an untouched tour would look like a
                    // conflict.
                    pruefungen << verbindung().dialekt().gleichNullsicher(QStringLiteral("t.") + spalte, art(spalte),
                                                                          QStringLiteral("n.a%1").arg(i));
                }
                // A loop of its own, because the names must follow the order of the values from
                // vormerken: the key, then all new values (w0, w1, ...), then all read ones (a0,
                // a1, ...).
                for (qsizetype i = 0; i < spalten.size(); ++i)
                    namen << QStringLiteral("%1 as a%2").arg(spalten.at(i)).arg(i);
                // For two columns this is "(?,?,?,?,?)", repeated once for each tour of the slice.
                const QString zeile = QLatin1Char('(') + QStringList(breite, QStringLiteral("?")).join(u',') + QLatin1Char(')');
                const QString liste = QStringLiteral("select %1 from fuehrungen where 1 = 0 union all values %2")
                                          .arg(namen.join(QStringLiteral(", ")), QStringList(zeilen, zeile).join(u','));
                const QString sql = verbindung().dialekt().aktualisierungAusZeilen(
                    QStringLiteral("fuehrungen"), liste, pruefungen.join(QStringLiteral(" and ")),
                    zuweisungen.join(QStringLiteral(", ")));
                // A tour changed meanwhile is not paired: fewer rows than marked.
                if (verbindung().wiederholen(m_anweisungen[sql], sql, werte).numRowsAffected() != zeilen)
                    throw Datensatzkonflikt();
            }
        }
        // Empties the marks for the next block; the prepared statements stay.
        m_vorgemerkt.clear();
    }

    // `spalte` must be a column of the schema, since the index found is used directly.
    Feldart art(const QString &spalte) const { return m_schema->spalten.at(m_schema->index(spalte)).art; }

private:
    const Tabellenschema *m_schema;
    QMap<QString, QVariantList> m_vorgemerkt;   // by the changed columns: key, new values, values read of each tour
    QHash<QString, Vorbereiteteanweisung> m_anweisungen;   // kept prepared by statement text (full blocks repeat)
};

// "Spalten aktualisieren" a block of keys at a time: the tours with their
// main guide in one read, their further guides in one read, the topics'
// price rules once; the columns computed as for the booking window.
void spaltenbloecke(const QList<int> &fuehrungen, const Fortschritt &fortschritt)
{
    Verbindung &v = verbindung();
    const Tabellenschema *schema = v.tabellenschema(QStringLiteral("fuehrungen"));
    // One writer for the whole run, so that full blocks of later rounds find their statements
    // already prepared.
    Spaltenschreiber schreiber(schema);
    const int breite = schema->spalten.at(schema->index(QStringLiteral("gebuchteguidesspalte"))).laenge;
    QHash<int, Themenpreisregel> regeln;
    // Read completely in advance and kept by topic key, so the price of a tour needs no query of
    // its own.
    QSqlQuery themen = v.ausfuehren(
        QStringLiteral("select zaehler, preismitteilnehmerzahlmul, mindestpreis, preisminbispersonen from themen"));
    while (themen.next())
        regeln.insert(Feldwert(themen.value(0), Feldart::Ganzzahl).toInt(),
                      {Feldwert(themen.value(1), Feldart::Logisch).toBool(), Feldwert(themen.value(2), Feldart::Gleitkomma),
                       Feldwert(themen.value(3), Feldart::Ganzzahl)});
    // Ends the read, so that no open select is left while the updates run.
    themen.finish();

    // The order is binding: it matches result columns 1 to 4 of the tour query below, and the
    // positions 0 to 3 used to fill `quelle`.
    const QStringList gespeichert{QStringLiteral("gebuchteguidesspalte"), QStringLiteral("bemerkungen"),
                                  QStringLiteral("bemerkungen2"), QStringLiteral("gesamtpreisspalte")};
    // Guards against a key listed twice. Marked twice within one block, a tour would supply two
    // rows but be updated once, and the count check in schreiben would report a conflict.
    QSet<int> gesehen;
    for (qsizetype ab = 0; ab < fuehrungen.size(); ab += kSchluesselblock) {
        const QList<int> block = fuehrungen.mid(ab, kSchluesselblock);
        QHash<int, QList<QPair<QString, QString>>> weitere;
        // Must run before the tour query, whose callback looks up the names collected here.
        // Sorting by the link's key keeps a tour's further guides in a fixed order.
        Schluesselbloecke(block,
                          QStringLiteral("select gf.fuehrung, g.name, g.vorname from guidefuehrungen gf join guides g "
                                         "on g.zaehler = gf.guide where gf.fuehrung in (%1) order by gf.fuehrung, gf.zaehler"),
                          [&weitere](const QSqlQuery &q) {
                              weitere[q.value(0).toInt()].append({Feldwert(q.value(1), Feldart::Text).toString(),
                                                                  Feldwert(q.value(2), Feldart::Text).toString()});
                          });
        QHash<int, std::pair<Fuehrungsspaltenquelle, QVariantMap>> touren;
        // The left join keeps tours whose main guide is unset or no longer exists, so their
        // columns are recomputed as well.
        Schluesselbloecke(
            block,
            QStringLiteral("select f.zaehler, f.gebuchteguidesspalte, f.bemerkungen, f.bemerkungen2, f.gesamtpreisspalte, "
                           "f.guidenr, f.themennr, f.teilnehmerzahl, f.zuzahlendeteilnehmer, f.preis, g.zaehler, g.name, "
                           "g.vorname from fuehrungen f left join guides g on g.zaehler = f.guidenr where f.zaehler in (%1)"),
            [&](const QSqlQuery &q) {
                const int tour = q.value(0).toInt();
                // The lookup creates the entry, and the references fill it in place.
                auto &[quelle, gelesen] = touren[tour];
                // Converted by the kind of the column, because these values serve twice: as input
                // to the calculation and as the read values the update checks against.
                for (int i = 0; i < gespeichert.size(); ++i)
                    gelesen.insert(gespeichert.at(i), Feldwert(q.value(1 + i), schreiber.art(gespeichert.at(i))));
                quelle.breite = breite;
                quelle.gebuchteguidesspalte = Feldtext(gelesen.value(gespeichert.at(0)));
                quelle.bemerkungen = Feldtext(gelesen.value(gespeichert.at(1)));
                quelle.bemerkungen2 = Feldtext(gelesen.value(gespeichert.at(2)));
                quelle.gesamtpreisspalte = gelesen.value(gespeichert.at(3));
                // Column 10 is the key from the guides table, not the tour's guidenr, so a guidenr
                // without a matching guide also leaves the main guide's name unset.
                if (!q.value(10).isNull())
                    quelle.hauptguide = Hauptguidename(Feldwert(q.value(11), Feldart::Text).toString(),
                                                       Feldwert(q.value(12), Feldart::Text).toString());
                quelle.weitereGuides = weitere.value(tour);
                const auto regel = regeln.constFind(Feldwert(q.value(6), Feldart::Ganzzahl).toInt());
                // A tour without a topic, or with one that has no rule, gets the price 0.
                quelle.gesamtpreis = regel == regeln.cend()
                                         ? 0
                                         : Fuehrungspreisrechnen(*regel, Feldwert(q.value(7), Feldart::Ganzzahl).toInt(),
                                                                 Feldwert(q.value(8), Feldart::Ganzzahl).toInt(),
                                                                 Feldwert(q.value(9), Feldart::Gleitkomma).toDouble(), true);
            });
        // Goes through the block rather than the hash to keep the list's order; a key without a
        // row was deleted meanwhile and is passed over.
        for (const int fuehrung : block) {
            const auto tour = touren.constFind(fuehrung);
            if (tour != touren.cend() && !gesehen.contains(fuehrung)) {
                gesehen.insert(fuehrung);
                // An empty result means the stored columns are already right, so the tour is not
                // written at all.
                if (const QVariantMap neu = Fuehrungsspaltenaenderungen(tour->first); !neu.isEmpty())
                    schreiber.vormerken(fuehrung, neu, tour->second);
            }
        }
        // Written before progress is reported, so the number shown covers only tours whose updates
        // have run.
        schreiber.schreiben();
        Fortschrittmelden(fortschritt, ab + block.size(), fuehrungen.size());
    }
}

} // namespace

// A tour can be taken over while its guide is null, blank or the configured placeholder. The keys
// are compared as trimmed text, so " 12" equals "12".
bool Mirzuordnenmoeglich(const QVariant &guidenr)
{
    if (guidenr.isNull() || guidenr.toString().trimmed().isEmpty())
        return true;
    return guidenr.toString().trimmed() == Globalkonfig.nichtgebuchterGuide.trimmed();
}

bool Fuehrungmirzuordnen(int fuehrung)
{
    const int guide = Globalkonfig.benutzerguidezaehler;
    // Without a guide key for the user or a tour key it ends silently, before any question.
    if (guide < 1 || fuehrung <= 0)
        return false;
    if (!Meldungen::frage(QStringLiteral("Angebot wirklich ") + Globalkonfig.vollstaendigerbenutzername
                          + QStringLiteral(" zuordnen?\nDieser Vorgang kann von Ihnen nicht rückgängig gemacht werden!")))
        return false;
    const int platzhalter = Platzhalterguide();
    bool zugeordnet = false;
    if (!ineinerTransaktion(nullptr, [&](const Fortschritt &) {
            // Read before the update, because the history entry needs the old guide.
            const QVariant vorher =
                verbindung().einzelwert(QStringLiteral("select guidenr from fuehrungen where zaehler = ?"), {fuehrung});
            // The condition on guidenr makes test and write one step: if someone else took the
            // tour since the list was loaded, no row matches and their assignment stays.
            QSqlQuery q = verbindung().ausfuehren(
                QStringLiteral("update fuehrungen set guidenr = ?, letzteaenderung = ?, letzteaenderungvon = ? "
                               "where zaehler = ? and (guidenr is null or guidenr = ?)"),
                {guide, Jetzt(), Globalkonfig.vollstaendigerbenutzername, fuehrung, platzhalter});
            zugeordnet = q.numRowsAffected() > 0;
            // Leaves the transaction without a change; the message follows after it has ended.
            if (!zugeordnet)
                return;
            // The guide was set by a direct statement, so the entry with new and old value is
            // written here, in the same transaction.
            Nutzerhistorieschreiben(QStringLiteral("Datensatz geändert"), fuehrung, QStringLiteral("fuehrungen"),
                                    QString::number(guide), Feldtext(vorher), QStringLiteral("guidenr"));
            Tabelle *f = datenbank->Fuehrungen;
            if (!f->active())
                f->open();
            // The derived columns are computed for the cursor's current row, so it must first
            // stand on this tour and hold the new guide.
            if (f->aufSchluessel(fuehrung)) {
                f->refresh();   // the row was changed beneath the cursor
                spaltenrechnen();
            }
        }))
        return false;
    // Reached only when the transaction went through, so this message means "already taken" and
    // not a database failure.
    if (!zugeordnet)
        Meldungen::info(QStringLiteral("Das Angebot ist inzwischen einem Guide zugeordnet."));
    return zugeordnet;
}

bool Webimportstarten()
{
    // Joined without a separator, so Programmverzeichnis() has to end with one.
    const QString pfad = Programmverzeichnis() + QStringLiteral("XMLImport/xmlimport");
    const QFileInfo datei(pfad);
    if (!datei.isFile() || !datei.isExecutable()) {
        Meldungen::info(QStringLiteral("Die XML-Schnittstelle wurde nicht gefunden.\nPfad: ") + pfad);
        return false;
    }
    Meldungen::starteProgramm(pfad, {}, false);
    // The casts give both cursors one common type, which the braced list needs.
    for (Datenmenge *menge : {static_cast<Datenmenge *>(datenbank->Gruppen),
                              static_cast<Datenmenge *>(datenbank->Fuehrungen2)})
        try {
            // A cursor that is closed or in the middle of an edit is left alone, so no input is
            // lost to the reread.
            if (menge->active() && menge->state() == Zustand::Anzeigen)
                menge->refresh();
        } catch (const Datenbankfehler &fehler) {
            // A failed reread is only logged: the other cursor still gets its turn, and the result
            // stays true because the program was started.
            qWarning("%s", qUtf8Printable(fehler.text()));
        }
    return true;
}

bool Fuehrungsspaltenaktualisierenfuer(QWidget *eltern, const QList<int> &fuehrungen)
{
    return darfschreiben() && ineinerTransaktion(eltern, [&fuehrungen](const Fortschritt &fortschritt) {
               spaltenbloecke(fuehrungen, fortschritt);
           });
}

bool Fuehrungenstornieren(QWidget *eltern, const QList<int> &fuehrungen)
{
    if (!darfschreiben()
        || !Meldungen::frage(QStringLiteral("Sollen wirklich alle angezeigten Führungen storniert und somit auf "
                                            "\"keinen Guide\" gebucht werden?")))
        return false;
    // Looked up once for all tours and captured by value.
    const int platzhalter = Platzhalterguide();
    return ueberAlle(eltern, fuehrungen, [platzhalter](Tabelle *f) {
        // Without a placeholder guide (0 or less) the tour's guide is set to null instead.
        const QVariant neu = platzhalter > 0 ? QVariant(platzhalter) : QVariant();
        // Whether each side is null is compared separately, so that null and 0 do not pass for the
        // same value. A tour already at the target is not posted.
        if (f->value(QStringLiteral("guidenr")) != neu || f->value(QStringLiteral("guidenr")).isNull() != neu.isNull()) {
            f->edit();
            f->setValue(QStringLiteral("guidenr"), neu);
            f->post();
        }
        // Runs for unchanged tours too, so their derived columns are brought up to date as well.
        spaltenrechnen();
    });
}

bool Gruppenlandsetzen(QWidget *eltern, const QList<int> &fuehrungen)
{
    if (!darfschreiben())
        return false;
    return ueberAlle(eltern, fuehrungen, [](Tabelle *f) {
        // Only a tour with a federal state but no country is filled in; a country already entered
        // is never overwritten.
        if (!f->value(QStringLiteral("gruppenland")).toString().isEmpty()
            || f->value(QStringLiteral("gruppenbundesland")).toString().isEmpty())
            return;
        f->edit();
        f->setValue(QStringLiteral("gruppenland"), QStringLiteral("Deutschland"));
        f->post();
        spaltenrechnen();
    });
}

bool Fuehrungengruppeverschieben(QWidget *eltern, int alt)
{
    if (!darfschreiben())
        return false;
    if (alt <= 0) {
        Meldungen::info(QStringLiteral("Das gewählte Angebot hat keine Gruppe."));
        return false;
    }
    // The right concerns deleting, because the old group is removed at the end of the merge.
    if (!Gruppenberechtigungpruefen(alt)) {
        Meldungen::info(QStringLiteral("Sie haben keine Berechtigung diesen Datensatz zu löschen."));
        return false;
    }
    // The block destroys the selection window before the next question; just the chosen key is
    // carried out of it.
    int gewaehlt = -1;
    {
        TGruppenlisten2 liste(eltern);
        liste.uebernahmebutton->setEnabled(Schreibrecht(Modul::Fuehrungen));
        liste.gruppeZeigen(alt);
        Meldungen::zeigeModalStatt(liste, eltern);
        gewaehlt = liste.uebernahmegruppenzaehler;
    }
    // No group was taken over, so it ends without a message.
    if (gewaehlt <= 0)
        return false;
    if (gewaehlt == alt) {
        Meldungen::info(QStringLiteral("Bitte wählen Sie eine andere Gruppe."));
        return false;
    }
    if (!Meldungen::frage(QStringLiteral("Soll wirklich die Gruppenzuordnung ersetzt werden?\n"
                                         "Der alte Gruppendatensatz wird gelöscht.")))
        return false;
    // Merging comes first, the removal of the old group second. Both share one transaction, so a
    // failed removal also takes back the merge.
    if (!ineinerTransaktion(eltern, [&](const Fortschritt &) {
            Gruppezusammenfuehrenkern(alt, gewaehlt);
            Gruppeentfernenkern(Gruppenzumentfernen({alt}, nullptr));
        }))
        return false;
    Adresscursorneulesen();
    return true;
}

namespace {

// The web data of the tours: each tour's own requests with all their
// offers; for a tour without one, the requests an offer row of it points to
// (by `webid`), and its offer rows. A block of keys at a time.
void webdatenentfernen(const QList<int> &fuehrungen)
{
    Verbindung &v = verbindung();
    QList<int> anfragen;
    QSet<int> eigene;   // tours with requests of their own
    Schluesselbloecke(fuehrungen, QStringLiteral("select zaehler, fuehrungsnr from webbuchungsanfrage where fuehrungsnr in (%1)"),
                      [&](const QSqlQuery &q) {
                          anfragen << q.value(0).toInt();
                          eigene.insert(q.value(1).toInt());
                      });
    QList<int> ohne;
    // Tours without a request of their own; only these are followed through their offer rows.
    for (const int fuehrung : fuehrungen)
        if (!eigene.contains(fuehrung))
            ohne << fuehrung;
    // Has to run before the delete below, since the join finds the requests through those very
    // offer rows.
    Schluesselbloecke(ohne,
                      QStringLiteral("select a.zaehler from webbuchungsanfrageangebote o join webbuchungsanfrage a "
                                     "on a.id = o.webid where o.fuehrungsnr in (%1)"),
                      [&anfragen](const QSqlQuery &q) { anfragen << q.value(0).toInt(); });
    Schluesselbloecke(ohne, QStringLiteral("delete from webbuchungsanfrageangebote where fuehrungsnr in (%1)"));
    // Several tours can point to the same request, so a key may arrive more than once: 9, 4, 9
    // becomes 4, 9 and each request is removed once.
    std::sort(anfragen.begin(), anfragen.end());
    anfragen.erase(std::unique(anfragen.begin(), anfragen.end()), anfragen.end());
    for (const int anfrage : std::as_const(anfragen))
        Webanfrageentfernen(v, anfrage);
}

// Of the addresses, those no remaining row names (tours, room bookings, and
// contacts that themselves stay).
QList<int> unbenutzteAdressen(QSet<int> kandidaten)
{
    // Call this after the tours are deleted and within the same transaction; otherwise the rows
    // about to go would still count as use. The list stays a fixed copy while `kandidaten`
    // shrinks.
    QList<int> liste(kandidaten.begin(), kandidaten.end());
    QSet<int> benutzt;
    const QString tabellen[][2] = {{QStringLiteral("fuehrungen"), QStringLiteral("gruppennr")},
                                   {QStringLiteral("fuehrungen"), QStringLiteral("ansprechpartnernr")},
                                   {QStringLiteral("raumbelegungen"), QStringLiteral("gruppennr")},
                                   {QStringLiteral("raumbelegungen"), QStringLiteral("ansprechpartnernr")}};
    // The third argument puts a "%1" back for the key list, giving for example "select distinct
    // gruppennr from fuehrungen where gruppennr in (%1)".
    for (const auto &[tabelle, spalte] : tabellen)
        Schluesselbloecke(liste, QStringLiteral("select distinct %1 from %2 where %1 in (%3)").arg(spalte, tabelle, QStringLiteral("%1")),
                          [&benutzt](const QSqlQuery &q) { benutzt.insert(q.value(0).toInt()); });
    QHash<int, QList<int>> kontakte;   // institution -> its contacts
    Schluesselbloecke(liste, QStringLiteral("select ansprechpartnervon, zaehler from gruppen where ansprechpartnervon in (%1)"),
                      [&kontakte](const QSqlQuery &q) { kontakte[q.value(0).toInt()] << q.value(1).toInt(); });
    // Taken out before the loop, so that a contact still in use counts there as one that stays.
    kandidaten -= benutzt;
    // An address stays while a contact of it stays; repeated until nothing changes.
    for (bool geaendert = true; geaendert;) {
        // Example: 10 has contact 11, and 11 has contact 12, which is in use. If 10 is visited
        // first, it passes while 11 is dropped; the second round then drops 10. The set only
        // shrinks, so the loop ends.
        geaendert = false;
        for (auto it = kandidaten.begin(); it != kandidaten.end();) {
            const QList<int> eigene = kontakte.value(*it);
            if (std::any_of(eigene.begin(), eigene.end(), [&kandidaten](int k) { return !kandidaten.contains(k); })) {
                // erase returns the next position, so the iterator must not be advanced again
                // here.
                it = kandidaten.erase(it);
                geaendert = true;
            } else {
                ++it;
            }
        }
    }
    QList<int> frei(kandidaten.begin(), kandidaten.end());
    // A QSet has no fixed order; sorting makes the order of removal repeatable.
    std::sort(frei.begin(), frei.end());
    return frei;
}

} // namespace

bool Fuehrungenloeschen(QWidget *eltern, const QList<int> &fuehrungen)
{
    if (!darfschreiben() || !Meldungen::frage(QStringLiteral("Sollen wirklich alle angezeigten Führungen gelöscht werden?")))
        return false;
    // Answering no keeps the addresses but does not stop the deletion of the tours.
    const bool adressen = Meldungen::frage(
        QStringLiteral("Sollen auch alle dazugehörigen Gruppen- und Ansprechpartnerdatensätze gelöscht werden?"));
    Tabelle *f = datenbank->Fuehrungen;
    // Drops an unfinished edit of the shared cursor, which could belong to a tour about to be
    // deleted.
    if (f->active() && f->state() != Zustand::Anzeigen)
        f->cancel();
    int behalten = 0;
    if (!ineinerTransaktion(eltern, [&](const Fortschritt &fortschritt) {
            // Collected before the deletion, since the keys stand in the tour rows themselves. The
            // set keeps an address shared by several tours once.
            QSet<int> kandidaten;
            if (adressen)
                Schluesselbloecke(fuehrungen,
                                  QStringLiteral("select gruppennr, ansprechpartnernr from fuehrungen where zaehler in (%1)"),
                                  [&kandidaten](const QSqlQuery &q) {
                                      // Column 0 is the group and column 1 the contact; null reads
                                      // as 0 and is left out.
                                      for (int i = 0; i < 2; ++i)
                                          if (q.value(i).toInt() > 0)
                                              kandidaten.insert(q.value(i).toInt());
                                  });
            for (qsizetype ab = 0; ab < fuehrungen.size(); ab += kSchluesselblock) {
                const QList<int> block = fuehrungen.mid(ab, kSchluesselblock);
                webdatenentfernen(block);
                Fuehrungenentfernen(block);
                Fortschrittmelden(fortschritt, ab + block.size(), fuehrungen.size());
            }
            if (!adressen)
                return;
            // All blocks are gone by now, so a use found here comes from a row that remains.
            const QList<int> frei = unbenutzteAdressen(kandidaten);
            int verweigert = 0;
            Gruppeentfernenkern(Gruppenzumentfernen(frei, &verweigert));
            // Adds the addresses still in use to those the removal refused: 5 candidates with 3
            // free and 1 of them refused give 5 - 3 + 1 = 3.
            behalten = int(kandidaten.size() - frei.size()) + verweigert;
        }))
        return false;
    // Done after the commit, so that the address cursors no longer show deleted rows.
    Adresscursorneulesen();
    if (behalten > 0)
        Meldungen::info(QStringLiteral("%1 Adressen werden noch verwendet oder sind geschützt und wurden nicht gelöscht.")
                            .arg(behalten));
    return true;
}
