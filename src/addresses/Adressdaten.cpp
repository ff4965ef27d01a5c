/*
 * Reads rows of `gruppen` in blocks, works out corrected or derived values for them and writes
 * these back, with dialogs around the longer runs. The public functions that take a parent widget
 * check rights, ask, and run a core through Adressaenderungausfuehren; the writing cores refuse to
 * work outside a transaction. Field changes go through Adresseaendern, which compares the old
 * values and writes the history. After such changes Adressspaltenkern has to run over the changed
 * keys, because the display columns are stored in the table and depend on the other fields.
 * Skipped rows are collected in an Adresslauf or a list and do not stop the run.
 */
#include "addresses/Adressdaten.h"

#include "addresses/Adressroutinen.h"

#include "common/Grossklein.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Tablehistory.h"
#include "common/Uhr.h"
#include "controls/TDruckvorschau.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Feldtitel.h"
#include "data/Listenmodell.h"
#include "data/Tools.h"
#include "output/Serienfelder.h"

#include <QSet>
#include <QSqlRecord>
#include <array>
#include <limits>

namespace {


Verbindung &verbindung() { return datenbank->Connection; }

// An emptied text is written as the empty text, not as NULL.
QVariant gebunden(const QVariant &wert)
{
    // Only a null QString is replaced. An invalid QVariant passes through unchanged, so a caller
    // that really wants NULL in the column can still have it.
    if (wert.typeId() == QMetaType::QString && wert.toString().isNull())
        return QString(QLatin1String(""));
    return wert;
}

// Called first in each writing core: these write row by row, and without a transaction a failure
// halfway would leave part of the addresses changed.
void transaktionVerlangen()
{
    if (!verbindung().inTransaktion())
        throw Datenbankfehler(QStringLiteral("Mehrere Adressen werden nur innerhalb einer Transaktion geändert."));
}

// Hands the rows of `gruppen` whose key is given (each once), or with
// nullptr every row, to `zeile` in blocks of keys, with the columns `spalten`
// (zaehler among them); a block is read whole before `blockende` handles it.
void zeilenlesen(const QList<int> *gruppen, const QString &spalten, const Fortschritt &fortschritt,
                 const std::function<void(const QSqlQuery &)> &zeile, const std::function<void()> &blockende)
{
    // Each block is one finished query followed by one call of `blockende`. The callbacks may
    // therefore run their own statements on the same connection, as the update runs do, without an
    // open result set in between.
    Verbindung &v = verbindung();
    // Returns the rows read and leaves the last key in `letzter`.
    const auto abarbeiten = [&](QSqlQuery &q, QVariant *letzter) {
        qint64 gelesen = 0;
        int schluessel = -1;
        while (q.next()) {
            // The key's position is looked up with the first row and kept for the rest of the
            // block, which saves building a record for each row.
            if (schluessel < 0)
                schluessel = q.record().indexOf(QStringLiteral("zaehler"));
            zeile(q);
            if (letzter)
                *letzter = q.value(schluessel);
            ++gelesen;
        }
        q.finish();
        // An empty block never reaches `blockende`, so a callback may rely on at least one row
        // having been read.
        if (gelesen > 0)
            blockende();
        return gelesen;
    };
    if (gruppen) {
        // Keeps the first occurrence of each key: 7, 3, 7 becomes 7, 3. Without this a key
        // repeated in two different blocks would be handled twice. Inside a block the database
        // orders by key, so the caller's order does not survive.
        QList<int> eindeutig;
        QSet<int> gesehen;
        for (const int g : *gruppen)
            if (!gesehen.contains(g)) {
                gesehen.insert(g);
                eindeutig << g;
            }
        for (qsizetype ab = 0; ab < eindeutig.size(); ab += kSchluesselblock) {
            const QList<int> block = eindeutig.mid(ab, kSchluesselblock);
            QSqlQuery q = v.ausfuehren(QStringLiteral("select %1 from gruppen where zaehler in (%2) order by zaehler")
                                           .arg(spalten, Schluesselmarken(block.size())),
                                       Schluesselwerte(block));
            abarbeiten(q, nullptr);
            // Progress counts the keys asked for, not the rows found, so it reaches the end even
            // when some keys no longer exist.
            Fortschrittmelden(fortschritt, ab + block.size(), eindeutig.size());
        }
        return;
    }
    const qint64 gesamt = v.einzelwert(QStringLiteral("select count(*) from gruppen")).toLongLong();
    qint64 erledigt = 0;
    // Pages through the table by key instead of by offset: each query starts after the last key of
    // the block before. Updates made between the blocks cannot shift the pages as long as they
    // leave `zaehler` alone. The loop ends with the first empty block; with a block size of 500,
    // 1,200 rows would be read as 500, 500, 200 and 0.
    for (QVariant letzter = std::numeric_limits<int>::min();;) {
        QSqlQuery q = v.ausfuehren(
            QStringLiteral("select %1 from gruppen where zaehler > ? order by zaehler limit %2").arg(spalten).arg(kSchluesselblock),
            {letzter});
        const qint64 gelesen = abarbeiten(q, &letzter);
        if (gelesen == 0)
            break;
        erledigt += gelesen;
        // The total was counted before the reading began, so rows added since could push the done
        // count above it; the minimum keeps the progress within its range.
        Fortschrittmelden(fortschritt, std::min(erledigt, gesamt), gesamt);
    }
}

// The same with each block's rows as records, for the cores that read a few columns by name.
void zeilenlesen(const QList<int> *gruppen, const QString &spalten, const Fortschritt &fortschritt,
                 const std::function<void(const QList<QSqlRecord> &)> &bearbeiten)
{
    // The list lives through the whole run and is emptied after each block, so `bearbeiten` sees
    // each row once and memory stays bounded by the block size.
    QList<QSqlRecord> zeilen;
    zeilenlesen(
        gruppen, spalten, fortschritt, [&zeilen](const QSqlQuery &q) { zeilen << q.record(); },
        [&] {
            bearbeiten(zeilen);
            zeilen.clear();
        });
}

} // namespace

namespace {

// NULL gives the empty text, and so does a column missing from the select list. A field newly read
// through these helpers must therefore be added to the caller's column list, or it silently counts
// as empty.
QString text(const QSqlRecord &r, const char *feld) { return r.value(QLatin1String(feld)).toString(); }
bool wahr(const QSqlRecord &r, const char *feld) { return Feldwert(r.value(QLatin1String(feld)), Feldart::Logisch).toBool(); }
int schluessel(const QSqlRecord &r) { return r.value(QStringLiteral("zaehler")).toInt(); }

// Every caller needs the write right for addresses; with `nurSuperuser` the one for administration
// is needed on top, and it is asked for only when the first was granted.
bool darfschreiben(bool nurSuperuser)
{
    return Schreibrechtpruefen(Modul::Adressen) && (!nurSuperuser || Schreibrechtpruefen(Modul::Verwaltung));
}

const QString kSicher = QStringLiteral("Sind Sie sich wirklich sicher?\nDieser Vorgang kann NICHT rückgängig gemacht werden!");

} // namespace

// Writes one row by optimistic locking: the new values are set only where each changed field still
// holds the value the caller read. The result tells whether the row was written, a text was too
// long, or the row no longer matched. In the last two cases nothing is changed, not even the
// fields that would have fitted. An empty change list counts as written and leaves stamp and
// history alone.
Adressaenderung Adresseaendern(int gruppe, const QList<Feldwechsel> &wechsel, Adressaenderungen *behalten)
{
    transaktionVerlangen();
    if (wechsel.isEmpty())
        return Adressaenderung::Geschrieben;
    const Tabellenschema *schema = verbindung().tabellenschema(QStringLiteral("gruppen"));
    QStringList zuweisungen, unveraendert;
    QVariantList werte, alte;
    for (const Feldwechsel &w : wechsel) {
        const int i = schema ? schema->index(w.feld) : -1;
        // Checked before any statement runs, so that one oversized text rejects the whole row. A
        // column length of 0 means no limit, and Memo columns are not measured.
        if (i >= 0 && schema->spalten.at(i).art == Feldart::Text && schema->spalten.at(i).laenge > 0
            && w.neu.toString().size() > schema->spalten.at(i).laenge)
            return Adressaenderung::Zulang;
        zuweisungen << w.feld + QStringLiteral(" = ?");
        werte << gebunden(w.neu);
        // The update reads the row as committed now, not the transaction's
        // snapshot: a field another workstation saved since it was read fails the check.
        unveraendert << verbindung().dialekt().gleichNullsicher(w.feld, i >= 0 ? schema->spalten.at(i).art
                                                                                : Feldart::Unbekannt);
        alte << w.alt;
    }
    zuweisungen << QStringLiteral("letzteaenderung = ?") << QStringLiteral("letzteaenderungvon = ?");
    // The values must follow the placeholders of the statement: new values, time, user, key, old
    // values. With two changed fields that makes seven: new1, new2, time, user, key, old1, old2.
    werte << Jetzt() << Globalkonfig.vollstaendigerbenutzername << gruppe << alte;
    // `einmal` lasts for this call only. A loop over many rows passes its own `behalten`, so that
    // the statement objects for update and history carry over from row to row.
    Adressaenderungen einmal;
    Adressaenderungen &a = behalten ? *behalten : einmal;
    // A deleted row and a row with a changed field both end here, since neither meets the
    // condition. The history is written only after this test and so never records a change that
    // did not happen.
    if (verbindung()
            .wiederholen(a.aenderung,
                         QStringLiteral("update gruppen set %1 where zaehler = ? and %2")
                             .arg(zuweisungen.join(u", "), unveraendert.join(QStringLiteral(" and "))),
                         werte)
            .numRowsAffected()
        < 1)
        return Adressaenderung::Inzwischengeaendert;
    // One history entry per field, each with its own new and old text, all under the same key.
    for (const Feldwechsel &w : wechsel)
        Nutzerhistorieschreiben(a.historie, QStringLiteral("Datensatz geändert"), gruppe, QStringLiteral("gruppen"),
                                Feldtext(w.neu), Feldtext(w.alt), w.feld);
    return Adressaenderung::Geschrieben;
}

namespace {

// The institution move: it applies when these business fields are all empty,
// and moves each private field of a pair into its business field.
const char *const kDienstfelder[] = {"organisation", "strassedienst", "ortdienst", "plzdienst", "teldienst"};
const char *const kVerschiebepaare[][2] = {{"name", "organisation"}, {"strasse", "strassedienst"},
                                           {"plz", "plzdienst"},     {"ort", "ortdienst"},
                                           {"land", "landdienst"},   {"telefon", "teldienst"},
                                           {"fax", "faxdienst"}};

} // namespace

// Only computes the changes and leaves the writing to the caller; an empty result means there is
// nothing to move. The filled business fields come first, then the emptied private ones. An
// institution with name "Museum" and ort "Bonn" and no business data gives organisation =
// "Museum", ortdienst = "Bonn", name = empty, ort = empty. An empty private field yields no
// change, so it never overwrites its partner.
QList<QPair<QString, QString>> Institutionsfelderverschieben(bool institution,
                                                             const std::function<QString(const char *)> &text)
{
    QList<QPair<QString, QString>> felder;
    if (!institution)
        return felder;
    for (const char *dienst : kDienstfelder)
        if (!text(dienst).isEmpty())
            return felder;
    const auto &paare = kVerschiebepaare;
    for (const auto &paar : paare)
        if (const QString privat = text(paar[0]); !privat.isEmpty())
            felder.append({QString::fromLatin1(paar[1]), privat});
    for (const auto &paar : paare)
        if (!text(paar[0]).isEmpty())
            felder.append({QString::fromLatin1(paar[0]), QString()});
    return felder;
}

// Turns records marked as institutions that really describe a person back into persons, and lists
// the keys written. The display columns are not touched here; the caller passes `geaendert` on to
// Adressspaltenkern within the same transaction.
Adresslauf Adressenordnenkern(const QList<int> &gruppen, const Fortschritt &fortschritt)
{
    transaktionVerlangen();
    Adresslauf lauf;
    Adressaenderungen behalten;
    zeilenlesen(&gruppen,
                QStringLiteral("zaehler, name, vorname, institution, organisation, organisation2, strasse, "
                               "strassedienst, ort, ortdienst, plz, plzdienst, land, landdienst"),
                fortschritt, [&lauf, &behalten](const QList<QSqlRecord> &zeilen) {
                    for (const QSqlRecord &r : zeilen) {
                        // The pattern looked for is a first name without a surname, the
                        // institution mark set, `organisation` filled and `organisation2` empty.
                        // With vorname "Anna" and organisation "Beispiel" the row becomes name
                        // "Beispiel", no organisation, no institution mark. A row that fails one
                        // condition is left as it is.
                        if (!text(r, "name").isEmpty() || text(r, "vorname").isEmpty() || !wahr(r, "institution")
                            || text(r, "organisation").isEmpty() || !text(r, "organisation2").isEmpty())
                            continue;
                        // The old values are the raw ones from the record, so NULL and the empty
                        // text stay distinct in the null-safe comparison. For `institution` the
                        // constant true will do, because the test above let only such rows
                        // through.
                        QList<Feldwechsel> wechsel{
                            {QStringLiteral("name"), r.value(QStringLiteral("name")), text(r, "organisation")},
                            {QStringLiteral("organisation"), r.value(QStringLiteral("organisation")), QString()},
                            {QStringLiteral("institution"), true, false}};
                        // The business address moves only when the private one is empty and the business one whole.
                        const auto nurDienst = [&r](const char *privat, const char *dienst) {
                            return text(r, privat).isEmpty() && !text(r, dienst).isEmpty();
                        };
                        QList<std::pair<const char *, const char *>> paare;
                        // Street, town and postcode move together or not at all; a private town
                        // already filled in keeps the whole business address where it is. The
                        // country alone never triggers the move, it only goes along when its
                        // private field is empty.
                        if (nurDienst("strasse", "strassedienst") && nurDienst("ort", "ortdienst")
                            && nurDienst("plz", "plzdienst")) {
                            paare = {{"strasse", "strassedienst"}, {"ort", "ortdienst"}, {"plz", "plzdienst"}};
                            if (nurDienst("land", "landdienst"))
                                paare.append(std::pair{"land", "landdienst"});
                        }
                        // Each pair gives two changes, the private field taking the text and the
                        // business field losing it. Both sit in the same update, so an address can
                        // be neither doubled nor lost.
                        for (const auto &[privat, dienst] : std::as_const(paare))
                            wechsel << Feldwechsel{QString::fromLatin1(privat), r.value(QLatin1String(privat)),
                                                   text(r, dienst)}
                                    << Feldwechsel{QString::fromLatin1(dienst), r.value(QLatin1String(dienst)),
                                                   QString()};
                        switch (Adresseaendern(schluessel(r), wechsel, &behalten)) {
                        case Adressaenderung::Geschrieben: lauf.geaendert << schluessel(r); break;
                        case Adressaenderung::Zulang: ++lauf.zulang; break;
                        case Adressaenderung::Inzwischengeaendert: lauf.inzwischen << schluessel(r); break;
                        }
                    }
                });
    return lauf;
}

// Sets `webimport` on the rows that do not have it yet; rows already marked get neither a new
// stamp nor a history entry.
Adresslauf Bildungsdatensatzsetzenkern(const QList<int> &gruppen, const Fortschritt &fortschritt)
{
    transaktionVerlangen();
    Adresslauf lauf;
    Adressaenderungen behalten;
    zeilenlesen(&gruppen, QStringLiteral("zaehler, webimport"), fortschritt,
                [&lauf, &behalten](const QList<QSqlRecord> &zeilen) {
        // A row counts as unmarked with NULL as well as with false, but the null-safe check in
        // Adresseaendern tells the two apart. The old value must therefore be passed as it was
        // stored, or a NULL row would be taken for one changed elsewhere.
        for (const QSqlRecord &r : zeilen)
            if (!wahr(r, "webimport")
                && Adresseaendern(schluessel(r), {{QStringLiteral("webimport"), r.isNull(QStringLiteral("webimport"))
                                                                                    ? QVariant()
                                                                                    : QVariant(false),
                                                   true}},
                                  &behalten)
                       == Adressaenderung::Geschrieben)
                lauf.geaendert << schluessel(r);
    });
    return lauf;
}

// Moves misplaced institution fields and then recomputes the stored display columns. `geaendert`
// lists only the rows written by the move; a row whose display columns alone were rewritten does
// not appear there.
Adresslauf Adressspaltenkern(const QList<int> *gruppen, const Fortschritt &fortschritt)
{
    transaktionVerlangen();
    Adresslauf lauf;
    // Null and empty differ: nullptr means the whole table, an empty list means no row. Callers
    // pass the changed keys of an earlier step, which may well be none, and that must not start a
    // run over all addresses.
    if (gruppen && gruppen->isEmpty())
        return lauf;
    const Tabellenschema *schema = verbindung().tabellenschema(QStringLiteral("gruppen"));
    // The columns are found by name once, with the first row: `satz` holds
    // their names and the table's kinds and takes each row's values in turn.
    Feldsatz satz;
    QList<Feldart> arten;
    int zaehler = -1;
    QList<int> abgeleitet;   // the derived columns, in the order of Adressspaltenwerte
    QString aenderungssql;
    QList<QVector<QVariant>> zeilen;
    Vorbereiteteanweisung aenderung;
    Adressaenderungen behalten;
    const auto zeile = [&](const QSqlQuery &q) {
        // Runs for the first row of the whole run only, with `zaehler` below 0 as the sign that it
        // is still due. This holds because every block selects the same columns in the same order.
        if (zaehler < 0) {
            const QSqlRecord kopf = q.record();
            for (int i = 0; i < kopf.count(); ++i) {
                const int spalte = schema ? schema->index(kopf.fieldName(i)) : -1;
                arten << (spalte >= 0 ? schema->spalten.at(spalte).art : Feldart::Text);
                satz.setze(kopf.fieldName(i), arten.constLast(), QVariant());
            }
            zaehler = kopf.indexOf(QStringLiteral("zaehler"));
            QStringList zuweisungen;
            // Called with empty values just for the column names. Their order fixes `abgeleitet`
            // and the placeholders of the update, and the comparison in `blockende` walks through
            // the values in that same order.
            for (const auto &[feld, wert] : Adressspaltenwerte({})) {
                abgeleitet << kopf.indexOf(feld);
                zuweisungen << feld + QStringLiteral(" = ?");
            }
            aenderungssql = QStringLiteral("update gruppen set %1 where zaehler = ?").arg(zuweisungen.join(u", "));
        }
        QVector<QVariant> werte(arten.size());
        for (int i = 0; i < werte.size(); ++i)
            werte[i] = q.value(i);
        zeilen << werte;
    };
    const auto blockende = [&] {
        if (zeilen.isEmpty())
            return;
        // Over the whole table a block holds every key between its first and its last.
        QList<int> schluesselliste;
        if (gruppen)
            for (const QVector<QVariant> &werte : std::as_const(zeilen))
                schluesselliste << werte.at(zaehler).toInt();
        // The categories of a block are fetched together rather than row by row. A selection goes
        // by its key list, since a range from key 3 to key 90000 could cover thousands of
        // addresses nobody asked for.
        const QHash<int, QStringList> kategorien =
            gruppen ? Kategorienamen(schluesselliste)
                    : Kategorienamen(zeilen.constFirst().at(zaehler).toInt(), zeilen.constLast().at(zaehler).toInt());
        for (const QVector<QVariant> &werte : std::as_const(zeilen)) {
            const int gruppe = werte.at(zaehler).toInt();
            for (int i = 0; i < werte.size(); ++i)
                satz.setzeWert(i, Feldwert(werte.at(i), arten.at(i)));
            const auto verschoben = Institutionsfelderverschieben(
                satz.wert(QStringLiteral("institution")).toBool(),
                [&satz](const char *feld) { return satz.text(QString::fromLatin1(feld)); });
            if (!verschoben.isEmpty()) {
                QList<Feldwechsel> wechsel;
                for (const auto &[feld, wert] : verschoben)
                    wechsel.append({feld, satz.wert(feld), wert});
                switch (Adresseaendern(gruppe, wechsel, &behalten)) {
                case Adressaenderung::Geschrieben:
                    // `satz` must take over the moved values before the display columns are
                    // computed from it; otherwise they would still show the name and address in
                    // their old places.
                    for (const auto &[feld, wert] : verschoben)
                        satz.setze(feld, Feldart::Text, wert);
                    lauf.geaendert << gruppe;
                    break;
                case Adressaenderung::Zulang: ++lauf.zulang; break;
                case Adressaenderung::Inzwischengeaendert: lauf.inzwischen << gruppe; break;
                }
            }
            QVariantList neu;
            bool anders = false;
            qsizetype i = 0;
            for (const auto &[feld, wert] : Adressspaltenwerte(Adressspaltenberechnen(satz, kategorien.value(gruppe)))) {
                // Compared with the value as read from the table. NULL always counts as different,
                // so it is replaced by a text once, and a further run over unchanged data then
                // writes nothing.
                const QVariant &alt = werte.at(abgeleitet.at(i++));
                anders = anders || alt.isNull() || alt.toString() != wert;
                neu << gebunden(wert);
            }
            // This update goes by key alone, without old values, change stamp or history, because
            // the columns are derived and not entered by anyone. The key is appended last to match
            // the closing placeholder.
            if (anders)
                verbindung().wiederholen(aenderung, aenderungssql, neu << gruppe);
        }
        zeilen.clear();
    };
    // The columns the move and the display columns read, and the display columns themselves.
    QStringList spalten = Adressspaltenquellen();
    for (const auto &paar : kVerschiebepaare)
        spalten << QString::fromLatin1(paar[0]) << QString::fromLatin1(paar[1]);
    for (const auto &[feld, wert] : Adressspaltenwerte({}))
        spalten << feld;
    // A column named by several of the lists is selected once. The row code also needs `zaehler`
    // and `institution`; the pairs contain neither, so the other lists have to supply them.
    spalten.removeDuplicates();
    zeilenlesen(gruppen, spalten.join(u", "), fortschritt, zeile, blockende);
    return lauf;
}

QString Betroffen(qsizetype anzahl) { return QStringLiteral("\nBetroffen: %1 Adressen.").arg(anzahl); }

// Two separate reasons, two separate messages; a count of 0 shows nothing, so a run without
// skipped rows ends silently.
void Zulangmelden(int anzahl, int inzwischen)
{
    if (anzahl > 0)
        Meldungen::info(
            QStringLiteral("%1 Adressen blieben unverändert: ein Wert passt nicht in sein neues Feld.").arg(anzahl));
    if (inzwischen > 0)
        Meldungen::info(QStringLiteral("%1 Adressen blieben unverändert: sie wurden inzwischen an einem anderen "
                                       "Arbeitsplatz geändert.")
                            .arg(inzwischen));
}

// The address cursors are read again only after a completed change. On false the callers also skip
// their closing messages, as counts gathered in an abandoned run would describe changes that do
// not exist.
bool Adressaenderungausfuehren(QWidget *eltern, const std::function<void(const Fortschritt &)> &aenderung)
{
    if (!Aenderungmitfortschritt(eltern, verbindung(), QStringLiteral("Die Adressen werden geändert ..."),
                                 QStringLiteral("Es wurde nichts geändert."), aenderung))
        return false;
    Adresscursorneulesen();
    return true;
}

// The right is checked before the first question, and the second question appears only after a yes
// to the first. Reordering and display columns run inside one change, so they succeed or fail
// together; the second run covers just the rows the first one wrote and reports its own progress.
bool Adressenordnen(QWidget *eltern, const QList<int> &gruppen)
{
    if (!darfschreiben(true)
        || !Meldungen::frage(QStringLiteral("Sollen wirklich ALLE angezeigten Gruppendatensätze im Bezug auf die "
                                            "Intsitution / Person neu geordnet werden?")
                             + Betroffen(gruppen.size()))
        || !Meldungen::frage(kSicher + Betroffen(gruppen.size())))
        return false;
    int zulang = 0, inzwischen = 0;
    const bool fertig = Adressaenderungausfuehren(eltern, [&](const Fortschritt &fortschritt) {
        const Adresslauf lauf = Adressenordnenkern(gruppen, fortschritt);
        const Adresslauf spalten = Adressspaltenkern(&lauf.geaendert, fortschritt);
        zulang = lauf.zulang + spalten.zulang;
        inzwischen = int(lauf.inzwischen.size() + spalten.inzwischen.size());
    });
    if (fertig)
        Zulangmelden(zulang, inzwischen);
    return fertig;
}

// Gruppenzumentfernen first narrows the selection and counts the refused addresses in
// `verweigert`; only its result is handed on for removal. The count is reported after success
// only.
bool Adressenloeschen(QWidget *eltern, const QList<int> &gruppen)
{
    if (!darfschreiben(true)
        || !Meldungen::frage(QStringLiteral("Sollen wirklich ALLE angezeigten Gruppendatensätze gelöscht werden?")
                             + Betroffen(gruppen.size()))
        || !Meldungen::frage(kSicher + Betroffen(gruppen.size())))
        return false;
    int verweigert = 0;
    const bool fertig = Adressaenderungausfuehren(eltern, [&](const Fortschritt &fortschritt) {
        Fortschrittmelden(fortschritt, 0, gruppen.size());
        Gruppeentfernenkern(Gruppenzumentfernen(gruppen, &verweigert));
    });
    if (fertig)
        Uebersprungenmelden(verweigert);
    return fertig;
}

// Passes nullptr and so covers the whole table whatever the list shows. It asks no question and
// needs only the write right for addresses.
bool Alleadressspaltenaktualisieren(QWidget *eltern)
{
    if (!darfschreiben(false))
        return false;
    Adresslauf lauf;
    const bool fertig = Adressaenderungausfuehren(
        eltern, [&](const Fortschritt &fortschritt) { lauf = Adressspaltenkern(nullptr, fortschritt); });
    if (fertig)
        Zulangmelden(lauf.zulang, int(lauf.inzwischen.size()));
    return fertig;
}

bool Adressenalsbildungsdatensatzsetzen(QWidget *eltern, const QList<int> &gruppen)
{
    if (!darfschreiben(false)
        || !Meldungen::frage(QStringLiteral("Sollen wirklich ALLE angezeigten Gruppendatensätze als "
                                            "Bildungsmoduldatensätze markiert werden?")
                             + Betroffen(gruppen.size())))
        return false;
    int zulang = 0, inzwischen = 0;
    const bool fertig = Adressaenderungausfuehren(eltern, [&](const Fortschritt &fortschritt) {
        const Adresslauf lauf = Bildungsdatensatzsetzenkern(gruppen, fortschritt);
        const Adresslauf spalten = Adressspaltenkern(&lauf.geaendert, fortschritt);
        // Only the display column run can report texts that are too long; the first run sets a
        // mark and counts none.
        zulang = spalten.zulang;
        inzwischen = int(lauf.inzwischen.size() + spalten.inzwischen.size());
    });
    if (fertig)
        Zulangmelden(zulang, inzwischen);
    return fertig;
}

// Upper and lower case make no difference. "ZAEHLER" may be searched but not replaced, while the
// `nie` fields are refused for both. The change stamps must stay out of the targets because
// Adresseaendern sets them itself, and a column would then stand twice in its update. The schema
// test matters because the field name goes into the statement as text, not as a bound value.
bool Ersetzungsfeldzulaessig(const QString &feld, bool ziel)
{
    static const QStringList nie{QStringLiteral("tabu"), QStringLiteral("tabuersteller")};
    static const QStringList keinZiel{QStringLiteral("zaehler"),          QStringLiteral("angelegtvonnutzernr"),
                                      QStringLiteral("angelegtam"),       QStringLiteral("letzteaenderung"),
                                      QStringLiteral("letzteaenderungvon"), QStringLiteral("namespalte"),
                                      QStringLiteral("adressedienstspalte"), QStringLiteral("adresseprivatspalte"),
                                      QStringLiteral("telefonspalte"),    QStringLiteral("mailspalte"),
                                      QStringLiteral("kategoriespalte"),  QStringLiteral("briefkopfspalte")};
    const QString name = feld.toLower();
    const Tabellenschema *schema = verbindung().tabellenschema(QStringLiteral("gruppen"));
    return schema && schema->hat(name) && !nie.contains(name) && !(ziel && keinZiel.contains(name));
}

namespace {

Feldart feldart(const QString &feld)
{
    const Tabellenschema *schema = verbindung().tabellenschema(QStringLiteral("gruppen"));
    const int i = schema ? schema->index(feld) : -1;
    return i >= 0 ? schema->spalten.at(i).art : Feldart::Unbekannt;
}

// The test of a replacement on the values of its search field: texts with
// A to Z lower-cased, compared by character codes; a Boolean field's search
// value read as a Boolean word.
class Ersetzungstest
{
public:
    // Keeps a reference to the replacement, which must therefore outlive the test. Field kind and
    // search value are prepared once here, as `trifft` runs for each row.
    explicit Ersetzungstest(const Ersetzung &e) : m_e(e), m_art(feldart(e.suchfeld))
    {
        QString wert = e.suchwert;
        // Whatever Boolean word was entered ends up as "true" or "false" after the lower-casing
        // below, so different spellings of yes compare alike.
        if (m_art == Feldart::Logisch)
            wert = Wahrheitswert(wert) ? QStringLiteral("True") : QStringLiteral("False");
        m_suchwert = KleinAZ(wert);
    }
    // The column that holds the searched value.
    QString spalte() const { return m_e.alles ? m_e.zielfeld.toLower() : m_e.suchfeld.toLower(); }
    bool trifft(const QVariant &gesucht) const
    {
        if (m_e.alles)
            return true;
        const QString ist = KleinAZ(Feldtext(Feldwert(gesucht, m_art)));
        // Greater and smaller follow the text, not the number: "10" stands before "9", because "1"
        // comes before "9".
        const int vergleich = ist.compare(m_suchwert);
        switch (m_e.bedingung) {
        case Filteroperator::IstGleich: return vergleich == 0;
        case Filteroperator::IstUngleich: return vergleich != 0;
        case Filteroperator::IstGroesser: return vergleich > 0;
        case Filteroperator::IstKleiner: return vergleich < 0;
        case Filteroperator::IstLeer: return ist.isEmpty();
        case Filteroperator::IstNichtLeer: return !ist.isEmpty();
        // An operator without a case here matches no row, so it can never lead to a replacement.
        default: return false;
        }
    }

private:
    const Ersetzung &m_e;
    Feldart m_art;
    QString m_suchwert;
};

} // namespace

// Counts the hits without changing anything and needs no transaction. An inadmissible field gives
// 0 here, where Ersetzenkern throws. Rows that already hold the target value are counted too, as
// they are there.
int Ersetzungstreffer(const QList<int> &gruppen, const Ersetzung &e)
{
    if (!e.alles && !Ersetzungsfeldzulaessig(e.suchfeld, false))
        return 0;
    if (e.alles && !Ersetzungsfeldzulaessig(e.zielfeld, true))
        return 0;
    const Ersetzungstest test(e);
    int anzahl = 0;
    zeilenlesen(
        &gruppen, QStringLiteral("zaehler, %1").arg(test.spalte()), {},
        [&](const QSqlQuery &q) {
            // Position 1 is the searched column, right after the key. Reading by position also
            // works when the key itself is searched and stands in the select twice.
            if (test.trifft(q.value(1)))
                ++anzahl;
        },
        [] {});
    return anzahl;
}

// Three outcomes must be kept apart: nullopt means the text does not fit the field, an optional
// holding an invalid QVariant means NULL, and anything else is the value to write.
std::optional<QVariant> Ersetzungswert(const QString &zielfeld, const QString &wert)
{
    const Tabellenschema *schema = verbindung().tabellenschema(QStringLiteral("gruppen"));
    const int i = schema ? schema->index(zielfeld) : -1;
    if (i < 0)
        return std::nullopt;
    const Spalte &spalte = schema->spalten.at(i);
    const QString w = wert.trimmed();
    bool ok = true;
    switch (spalte.art) {
    case Feldart::Logisch: return QVariant(Wahrheitswert(wert));
    // Texts are taken as entered, with their outer spaces, and an empty one stays an empty text.
    // The other kinds below work on the trimmed text and turn an empty entry into NULL.
    case Feldart::Text:
        if (spalte.laenge > 0 && wert.size() > spalte.laenge)
            return std::nullopt;
        return QVariant(wert);
    case Feldart::Memo: return QVariant(wert);
    default: break;
    }
    if (w.isEmpty())
        return QVariant();
    switch (spalte.art) {
    case Feldart::Ganzzahl: {
        const qlonglong zahl = w.toLongLong(&ok);
        return ok ? std::optional<QVariant>(zahl) : std::nullopt;
    }
    case Feldart::Gleitkomma: {
        // Accepts the decimal comma: "12,5" becomes 12.5. Thousands separators are refused, since
        // "1.234,5" turns into "1.234.5", which is no number.
        const double zahl = QString(w).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? std::optional<QVariant>(zahl) : std::nullopt;
    }
    case Feldart::Datum: {
        const QDate tag = QDate::fromString(w, QStringLiteral("d.M.yyyy"));
        return tag.isValid() ? std::optional<QVariant>(tag) : std::nullopt;
    }
    case Feldart::DatumZeit:
        // Each format has to match the whole text, so the order only decides which is tried first.
        // A date without a time is accepted as midnight of that day.
        for (const QString &format : {QStringLiteral("d.M.yyyy H:mm:ss"), QStringLiteral("d.M.yyyy H:mm"),
                                      QStringLiteral("d.M.yyyy")})
            if (const QDateTime z = QDateTime::fromString(w, format); z.isValid())
                return QVariant(z);
        return std::nullopt;
    case Feldart::Zeit:
        for (const QString &format : {QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")})
            if (const QTime z = QTime::fromString(w, format); z.isValid())
                return QVariant(z);
        return std::nullopt;
    default: return std::nullopt;
    }
}

// Replaces the value in the matching rows and returns the number of hits. Fields and value are
// checked before the first row is read, so an impossible request throws without having changed
// anything. Keys of rows changed elsewhere are appended to `inzwischen` if the caller supplies a
// list.
int Ersetzenkern(const QList<int> &gruppen, const Ersetzung &e, const Fortschritt &fortschritt, QList<int> *inzwischen)
{
    transaktionVerlangen();
    if (!Ersetzungsfeldzulaessig(e.zielfeld, true) || (!e.alles && !Ersetzungsfeldzulaessig(e.suchfeld, false)))
        throw Datenbankfehler(QStringLiteral("Das Feld kann nicht ersetzt werden."));
    const std::optional<QVariant> neu = Ersetzungswert(e.zielfeld, e.zielwert);
    if (!neu)
        throw Datenbankfehler(QStringLiteral("Der Wert \"%1\" passt nicht in das Feld \"%2\".")
                                  .arg(e.zielwert, Feldtitel(QStringLiteral("gruppen"), e.zielfeld)));
    const Feldart zielart = feldart(e.zielfeld);
    const Ersetzungstest test(e);
    const QString such = test.spalte();
    int anzahl = 0;
    QList<int> geaendert;
    Adressaenderungen behalten;
    // Key, searched value and target value of each row of a block, by position.
    QList<std::array<QVariant, 3>> zeilen;
    // Search and target field may be the same column, always so with `alles`. The values are
    // therefore taken by position, as a lookup by name could not tell the two apart.
    zeilenlesen(
        &gruppen, QStringLiteral("zaehler, %1, %2").arg(such, e.zielfeld.toLower()), fortschritt,
        [&zeilen](const QSqlQuery &q) { zeilen.append({q.value(0), q.value(1), q.value(2)}); },
        [&] {
            for (const auto &[zaehler, gesucht, ziel] : std::as_const(zeilen)) {
                if (!test.trifft(gesucht))
                    continue;
                // Counts matches, not writes. With 10 matches, of which 3 already hold the new
                // value and 1 was changed elsewhere, the result is 9, while `geaendert` holds 6
                // keys.
                ++anzahl;
                const QVariant alt = Feldwert(ziel, zielart);
                // Compared as texts, so that a row showing the same value gets no new change stamp
                // and no history entry with equal old and new text.
                if (Feldtext(alt) == Feldtext(*neu))
                    continue;
                switch (Adresseaendern(zaehler.toInt(), {{e.zielfeld.toLower(), alt, *neu}}, &behalten)) {
                case Adressaenderung::Geschrieben: geaendert << zaehler.toInt(); break;
                // Ersetzungswert has already held the text against the same column length, so
                // nothing needs counting here.
                case Adressaenderung::Zulang: break;
                case Adressaenderung::Inzwischengeaendert:
                    --anzahl;
                    if (inzwischen)
                        *inzwischen << zaehler.toInt();
                    break;
                }
            }
            zeilen.clear();
        });
    // Runs after the last block, over the written rows only, because the replaced field may feed
    // the display columns or complete the conditions of the institution move.
    Adressspaltenkern(&geaendert, fortschritt);
    return anzahl;
}
