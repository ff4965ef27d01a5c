// The address data tools on a large office, each against its floor through
// bare QtSql, alternated, medians: "Spalten aktualisieren" over the whole
// table (derived columns blanked before, untimed; then a second run with
// nothing to write), "ersetzen" over the default list, the duplicate
// clean-up's search and "löschen (!)" of 5,000 addresses with dependants.
// The commands write: run it on a copy of the database. Duplicates and the
// addresses to delete are inserted, untimed and deterministically, by the run
// itself. See bench/README.md.

#include "Benchdatenbank.h"
#include "addresses/Adressdaten.h"
#include "addresses/Adressroutinen.h"
#include "addresses/Gruppendatensatzbereinigungen.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Datenmenge.h"
#include "data/Datenmodulhilfen.h"
#include "data/Listenmodell.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Looks up the global data module afresh on each call, so nothing here may call it before main has
// logged in through Benchanmelden.
Verbindung &v() { return datenbank->Connection; }

QSqlQuery bar(const QString &sql, const QVariantList &werte = {}) { return Benchanweisung(v(), sql, werte); }

// Returns the number of rows and reads every value of every row, so that a floor also pays for
// fetching the columns and not just for stepping through the result. The values themselves are
// dropped.
qint64 lesen(const QString &sql, const QVariantList &werte = {})
{
    QSqlQuery q = bar(sql, werte);
    qint64 n = 0;
    while (q.next()) {
        const int spalten = q.record().count();
        for (int i = 0; i < spalten; ++i)
            q.value(i);
        ++n;
    }
    return n;
}

// Runs `arbeit` in one transaction of the data module's connection.
template<typename F>
void transaktion(F &&arbeit)
{
    // Calls are not nested in this file: spaltenBoden and loeschBoden open their own transaction
    // and are therefore called bare, while kopieren, dublettenAnlegen and loeschkandidaten open
    // none and rely on the caller.
    v().transaktionBeginnen();
    arbeit();
    v().transaktionAbschliessen();
}

// The order matters. spaltenBoden builds its seven new texts in this order and binds them by
// index, so a column added or moved here needs the same change in the list `neu` there.
const QStringList kSpalten = {QStringLiteral("namespalte"),    QStringLiteral("adressedienstspalte"),
                              QStringLiteral("adresseprivatspalte"), QStringLiteral("telefonspalte"),
                              QStringLiteral("mailspalte"),    QStringLiteral("kategoriespalte"),
                              QStringLiteral("briefkopfspalte")};

// Joins one assignment per display column into a single update, "namespalte = null,
// adressedienstspalte = null, ...". It has no where clause, so every address is emptied and the
// next run has to write them again.
void spaltenLeeren()
{
    QStringList z;
    for (const QString &s : kSpalten)
        z << s + QStringLiteral(" = null");
    v().ausfuehren(QStringLiteral("update gruppen set ") + z.join(u", "));
}

// The floor of "Spalten aktualisieren": the category names read in one
// statement, then of every address the 37 columns the command reads (the
// display columns' sources, the pairs an institution moves and the seven
// display columns themselves), no others; one transaction. Writing (after the
// display columns were emptied), each row gets a prepared UPDATE of the seven
// columns with texts put together from its own columns and categories the
// way the display columns are (name; service and private address; phones;
// web and mail; categories; letterhead), so that the server writes real
// changes of about the same size.
qint64 spaltenBoden(bool schreiben)
{
    qint64 n = 0;
    transaktion([&] {
        // Category names by address key, collected before the main loop so that no address needs a
        // query of its own. An address without categories has no entry and later gets an empty
        // text from value().
        QHash<int, QStringList> kategorien;
        {
            // The order by k.zaehler fixes the order of the names within each address, so the
            // joined text is the same on every run.
            QSqlQuery k = bar(QStringLiteral("select g.gruppennr, k.kategorie from gruppennrkategorienr g join kategorien k "
                                             "on k.zaehler = g.kategorienr order by g.gruppennr, k.zaehler"));
            while (k.next())
                kategorien[k.value(0).toInt()] << k.value(1).toString();
        }
        QStringList gelesen = Adressspaltenquellen();
        gelesen << QStringLiteral("fax") << QStringLiteral("faxdienst") << kSpalten;
        // Adressspaltenquellen may already name some of the columns just added. Each column must
        // be selected once only, because `stelle` maps a name to a single position.
        gelesen.removeDuplicates();
        QSqlQuery q = bar(QStringLiteral("select %1 from gruppen").arg(gelesen.join(u", ")));
        QSqlQuery u(v().datenbank());
        QStringList z;
        for (const QString &s : kSpalten)
            z << s + QStringLiteral(" = ?");
        // Prepared once and executed per row. The placeholders 0 to 6 are the display columns in
        // the order of kSpalten, placeholder 7 is the key. It is prepared in the reading run too,
        // but not executed there.
        u.prepare(QStringLiteral("update gruppen set %1 where zaehler = ?").arg(z.join(u", ")));
        // Maps a column name to its position in `gelesen`, which is also its position in the
        // select and in `werte`. value() gives 0 for an unknown name, so a misspelt column would
        // silently deliver the first column's text.
        QHash<QString, int> stelle;
        for (int i = 0; i < gelesen.size(); ++i)
            stelle.insert(gelesen.at(i), i);
        const int spalten = int(gelesen.size());
        // Sized once and overwritten for each row. The lambda below reads it by reference and so
        // sees the current row.
        QStringList werte(spalten);
        // Joins the named columns of the current row with line breaks. Empty and null columns keep
        // their line: name "Meyer" without vorname gives "Meyer" followed by a line break.
        const auto zeilen = [&](std::initializer_list<const char *> namen) {
            QStringList teile;
            for (const char *name : namen)
                teile << werte.at(stelle.value(QLatin1String(name)));
            return teile.join(QLatin1Char('\n'));
        };
        while (q.next()) {
            for (int i = 0; i < spalten; ++i)
                werte[i] = q.value(i).toString();
            ++n;
            // The reading run stops here, after all values were fetched and converted to text, so
            // both kinds of run carry the same reading cost.
            if (!schreiben)
                continue;
            const int zaehler = werte.at(stelle.value(QStringLiteral("zaehler"))).toInt();
            const QStringList neu{
                zeilen({"name", "vorname"}),
                zeilen({"strassedienst", "plzdienst", "ortdienst", "landdienst", "staatdienst"}),
                zeilen({"strasse", "plz", "ort", "land", "staat"}),
                zeilen({"teldienst", "handy", "telefon"}),
                zeilen({"homepagedienst", "email1dienst", "email"}),
                kategorien.value(zaehler).join(QLatin1Char('\n')),
                zeilen({"organisation", "abteilung", "anrede", "titel", "vorname", "name", "strassedienst", "plzdienst",
                        "ortdienst"})};
            // Positions count from 0 and follow kSpalten. Each text is cut to its first 255
            // characters before it is bound.
            for (int i = 0; i < kSpalten.size(); ++i)
                u.bindValue(i, neu.at(i).left(255));
            // The key comes after the seven columns, at position 7, to match the "where zaehler =
            // ?" at the end of the statement.
            u.bindValue(int(kSpalten.size()), zaehler);
            if (!u.exec())
                Benchabbruch(u.lastError().text());
        }
    });
    return n;
}

// Inserts copies of `anzahl` addresses chosen by `auswahl` (a select of
// zaehler), deterministically; the new keys.
QList<int> kopieren(const QString &auswahl, int anzahl)
{
    // Takes the column list from the database itself, so the copies stay complete when the table
    // gains a column. zaehler is left out because each copy needs a key of its own.
    const QSqlRecord satz = v().datenbank().record(QStringLiteral("gruppen"));
    QStringList spalten;
    for (int i = 0; i < satz.count(); ++i)
        if (satz.fieldName(i) != u"zaehler")
            spalten << satz.fieldName(i);
    QList<int> vorlagen;
    // The order by and the limit are appended to `auswahl`, which must therefore end in its where
    // clause. Together they pick the lowest keys, the same ones on each run over the same data.
    // Fewer matches than `anzahl` give fewer copies.
    QSqlQuery q = bar(auswahl + QStringLiteral(" order by zaehler") + v().dialekt().begrenzung(anzahl));
    while (q.next())
        vorlagen << q.value(0).toInt();
    // The highest key before the insert is the mark by which the copies are found again:
    // everything above it counts as new. This holds only while nobody else inserts addresses at
    // the same time.
    const int vorher = v().einzelwert(QStringLiteral("select max(zaehler) from gruppen")).toInt();
    // The arg with two strings replaces both places in one pass: each %1 becomes the column list
    // and %2 becomes a literal "%1". That remaining marker is the place of the keys for
    // Schluesselbloecke. Two chained arg calls would not do, as the second would meet the fresh
    // marker.
    Schluesselbloecke(vorlagen, QStringLiteral("insert into gruppen (%1) select %1 from gruppen where zaehler in (%2)")
                                    .arg(spalten.join(u", "), QStringLiteral("%1")));
    QList<int> neu;
    // Ascending by key, so position i means the same copy on each run; the callers derive the
    // variant and the dependants from i.
    QSqlQuery n = bar(QStringLiteral("select zaehler from gruppen where zaehler > ? order by zaehler"), {vorher});
    while (n.next())
        neu << n.value(0).toInt();
    return neu;
}

// Duplicate institutions for the clean-up: copies with the organisation in
// capitals, with blanks, with "-" and with "schule" appended; a tour and a
// contact on every fourth; persons stored as institutions; empty keys.
void dublettenAnlegen()
{
    // The coalesce treats a null ansprechpartnervon like 0, so that addresses which are contacts
    // of another address are not taken as templates.
    const QList<int> neu = kopieren(QStringLiteral("select zaehler from gruppen where institution = 1 and "
                                                   "organisation <> '' and coalesce(ansprechpartnervon, 0) = 0"), 2000);
    const Dialekt &d = v().dialekt();
    // SQL expressions with %1 for the column, applied to both organisation and name. "Gymnasium
    // Nord" becomes "GYMNASIUM NORD", " Gymnasium Nord ", "Gymnasium-Nord" and "Gymnasium
    // Nordschule", in the order of i % 4.
    const QString varianten[] = {QStringLiteral("upper(%1)"), d.verkettung({QStringLiteral("' '"), QStringLiteral("%1"), QStringLiteral("' '")}),
                                 QStringLiteral("replace(%1, ' ', '-')"), d.verkettung({QStringLiteral("%1"), QStringLiteral("'schule'")})};
    for (int i = 0; i < neu.size(); ++i) {
        const QString &variante = varianten[i % 4];
        v().ausfuehren(QStringLiteral("update gruppen set organisation = %1, name = %2 where zaehler = ?")
                           .arg(variante.arg(QStringLiteral("organisation")), variante.arg(QStringLiteral("name"))),
                       {neu[i]});
        // Only the copies in capitals get dependants. With 2,000 copies i runs 0, 4, ... 1996, so
        // the tours 1000 to 2996 and the addresses 5000 to 6996 are moved over, each in steps of
        // four. A key that does not exist matches no row and changes nothing.
        if (i % 4 == 0) {
            v().ausfuehren(QStringLiteral("update fuehrungen set gruppennr = ? where zaehler = ?"), {neu[i], 1000 + i});
            v().ausfuehren(QStringLiteral("update gruppen set ansprechpartnervon = ? where zaehler = ?"),
                           {neu[i], 5000 + i});
        }
    }
    // Both calls take the lowest keys of the persons, so with at least 200 persons the two sets
    // are copies of the same templates. The first set only becomes institutions below, after both
    // were made.
    const QList<int> personen = kopieren(QStringLiteral("select zaehler from gruppen where institution = 0"), 200);
    const QList<int> leer = kopieren(QStringLiteral("select zaehler from gruppen where institution = 0"), 200);
    for (const int z : personen)
        v().ausfuehren(QStringLiteral("update gruppen set institution = 1 where zaehler = ?"), {z});
    // Blanks the same six text columns that the floor of the clean-up reads in main, while
    // institution stays 0.
    for (const int z : leer)
        v().ausfuehren(QStringLiteral("update gruppen set name = '', organisation = '', plz = '', plzdienst = '', "
                                      "strasse = '', strassedienst = '' where zaehler = ?"),
                       {z});
}

// 5,000 copies with dependants: categories, a tour each, a contact each.
QList<int> loeschkandidaten(int runde)
{
    // The templates are again the lowest keys, so the copies of successive rounds have like
    // contents and comparable sizes.
    const QList<int> neu = kopieren(QStringLiteral("select zaehler from gruppen where coalesce(ansprechpartnervon, 0) = 0"), 5000);
    for (int i = 0; i < neu.size(); ++i) {
        // An aggregate without group by returns exactly one row, so each copy gets one link, to
        // the category with the lowest key.
        v().ausfuehren(QStringLiteral("insert into gruppennrkategorienr (gruppennr, kategorienr) "
                                      "select ?, min(zaehler) from kategorien"),
                       {neu[i]});
        // Each round takes its own range of tours: round 0 the keys 20000 to 24999, round 1 the
        // keys 25000 to 29999. A round thus does not take tours from the one before. Where a key
        // does not exist, that copy simply gets no tour.
        v().ausfuehren(QStringLiteral("update fuehrungen set gruppennr = ? where zaehler = ?"),
                       {neu[i], 20000 + runde * 5000 + i});
    }
    return neu;
}

// Clears or deletes every reference to the keys, deletes the addresses and writes one history row
// per key, all in one transaction. It prepares nothing itself: the keys must come from
// loeschkandidaten.
void loeschBoden(const QList<int> &schluessel)
{
    // The order matters: the references go first and the addresses last, so that no row points to
    // a deleted address in between. The first statement on fuehrungen clears tours of a deleted
    // group including their contact; the second catches tours of other groups whose contact is
    // deleted. raumbelegungen has the same pair.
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
    transaktion([&] {
        // The statements form the outer loop, so each one has gone through all keys before the
        // next starts. With the loops swapped, the first block's addresses would be deleted while
        // later blocks still had their references.
        for (const char *anweisung : anweisungen)
            for (qsizetype i = 0; i < schluessel.size(); i += kSchluesselblock) {
                // mid stops at the end of the list, so the last block may be shorter. The number
                // of markers is therefore taken from the block and not from kSchluesselblock.
                const QList<int> block = schluessel.mid(i, kSchluesselblock);
                bar(QString::fromLatin1(anweisung).arg(Schluesselmarken(block.size())), Schluesselwerte(block));
            }
        QSqlQuery h(v().datenbank());
        h.prepare(QStringLiteral("insert into nutzerhistorie (nutzer, datum, vorgang, datensatzzaehler, tabellenname, "
                                 "pcname, feldname, feldwert, neuerfeldwert) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // One execution per address, not per block. The nine values must stand in the order of the
        // insert's column list; after exec, addBindValue starts again at the first placeholder.
        for (const int z : schluessel) {
            for (const QVariant &w : QVariantList{QStringLiteral("bench"), QDateTime::currentDateTime(),
                                                  QStringLiteral("Datensatz gelöscht"), z, QStringLiteral("gruppen"),
                                                  QStringLiteral("pc"), QString(), QString(), QStringLiteral("Name")})
                h.addBindValue(w);
            if (!h.exec())
                Benchabbruch(h.lastError().text());
        }
    });
}

} // namespace

int main(int argc, char *argv[])
{
    Zeitzonevorbereiten();
    QCoreApplication app(argc, argv);
    // Declared before the module, so it is destroyed after it and the directory outlives the
    // connection.
    QTemporaryDir ordner;
    const Verbindungsdaten daten = Benchdatenbank(ordner, 5000);
    // Held until main ends, although the code below reaches the connection only through v().
    const auto modul = Benchanmelden(daten);
    const int laeufe = Benchlaeufe();
    std::printf("%lld Adressen, %d Läufe\n", v().einzelwert(QStringLiteral("select count(*) from gruppen")).toLongLong(),
                laeufe);

    // The plan of the category names of one block of 500 addresses, as "Spalten aktualisieren" reads them.
    {
        const QVariant von = v().einzelwert(QStringLiteral("select min(zaehler) from gruppen"));
        // The limit has to sit in the inner select. Beside max it would apply to the single result
        // row and the maximum would be that of the whole table. With fewer than 500 addresses the
        // block ends at the last one. MariaDB requires the alias for the derived table.
        const QVariant bis = v().einzelwert(QStringLiteral("select max(zaehler) from (select zaehler from gruppen "
                                                           "order by zaehler limit 500) erste"));
        Benchabfrageplanzeigen(v(), {Kategorienamenanweisung(), {von, bis}},
                               QStringLiteral("Plan der Kategorienamen eines Blocks (%1 bis %2)").arg(von.toInt()).arg(bis.toInt()));
    }

    // (a) "Spalten aktualisieren", then once more with nothing to write.
    Benchvergleichzeigen(QStringLiteral("Spalten aktualisieren (geleert)"), spaltenLeeren,
                [] { transaktion([] { Adressspaltenkern(nullptr, {}); }); }, [] { return spaltenBoden(true); }, laeufe);
    // Untimed. The floor above writes texts of its own into the display columns, so the command
    // must run once more before the next comparison can start from columns that are already up to
    // date.
    transaktion([] { Adressspaltenkern(nullptr, {}); });
    Benchvergleichzeigen(QStringLiteral("Spalten aktualisieren (zweiter Lauf)"), {},
                [] { transaktion([] { Adressspaltenkern(nullptr, {}); }); }, [] { return spaltenBoden(false); }, laeufe);

    // (b) ort "ist gleich" Hannover -> region over the default list; the
    // value alternates so that every run writes every qualifying address.
    datenbank->SQLGruppenausfuehren(false, false, QStringLiteral("Namespalte"), true, {}, {}, {}, {}, {}, false, {}, {},
                                    false, {}, {}, {}, false, false, false, {}, true, false, false);
    // Read once and used by both sides, so that the command and its floor work on the same
    // addresses.
    const QList<int> gelistet = Gelistetezaehler(*datenbank->SQLGruppen);
    // Shared by the command and the floor. Each call of either counts it up, giving "Region 1",
    // "Region 2" and so on, so no run finds its value already stored by the run before it.
    static int wechsel = 0;
    Benchvergleichzeigen(
        QStringLiteral("ersetzen ort = Hannover -> region"), {},
        [&] {
            const Ersetzung e{QStringLiteral("ort"), Filteroperator::IstGleich, QStringLiteral("Hannover"), false,
                              QStringLiteral("region"), QStringLiteral("Region %1").arg(++wechsel)};
            transaktion([&] { Ersetzenkern(gelistet, e, {}); });
        },
        [&] {
            // Counts the addresses read, not those changed, since it is raised before the
            // comparison with the town.
            qint64 n = 0;
            const QString wert = QStringLiteral("Region %1").arg(++wechsel);
            transaktion([&] {
                QSqlQuery u(v().datenbank()), h(v().datenbank());
                u.prepare(QStringLiteral("update gruppen set region = ?, letzteaenderung = ?, letzteaenderungvon = ? "
                                         "where zaehler = ?"));
                h.prepare(QStringLiteral("insert into nutzerhistorie (nutzer, datum, vorgang, datensatzzaehler, "
                                         "tabellenname, pcname, feldname, feldwert, neuerfeldwert) "
                                         "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
                for (qsizetype i = 0; i < gelistet.size(); i += kSchluesselblock) {
                    const QList<int> block = gelistet.mid(i, kSchluesselblock);
                    // region is read along with ort because the history row needs the old value as
                    // well as the new one.
                    QSqlQuery q = bar(QStringLiteral("select zaehler, ort, region from gruppen where zaehler in (%1)")
                                          .arg(Schluesselmarken(block.size())),
                                      Schluesselwerte(block));
                    while (q.next()) {
                        ++n;
                        // Compared in lower case, so "HANNOVER" qualifies too, while
                        // "Hannover-Linden" does not: the whole text must match.
                        if (q.value(1).toString().toLower() != u"hannover")
                            continue;
                        u.addBindValue(wert);
                        u.addBindValue(QDateTime::currentDateTime());
                        u.addBindValue(QStringLiteral("bench"));
                        u.addBindValue(q.value(0));
                        if (!u.exec())
                            Benchabbruch(u.lastError().text());
                        // Same order as the insert's columns. q.value(2) is region as it was read
                        // before the update, so it serves as the old value beside `wert`.
                        for (const QVariant &w : QVariantList{QStringLiteral("bench"), QDateTime::currentDateTime(),
                                                              QStringLiteral("Datensatz geändert"), q.value(0),
                                                              QStringLiteral("gruppen"), QStringLiteral("pc"),
                                                              QStringLiteral("region"), q.value(2), wert})
                            h.addBindValue(w);
                        if (!h.exec())
                            Benchabbruch(h.lastError().text());
                    }
                }
            });
            return n;
        },
        laeufe);

    // (c) the clean-up's search.
    transaktion(dublettenAnlegen);
    // The same comparison for three settings of the search. The names are plain UTF-8 literals
    // with umlauts, hence fromUtf8 when they are shown.
    for (const auto &[name, auftrag] : {std::pair{"Bereinigung Position 0", Bereinigungsauftrag{0, false, false}},
                                        std::pair{"Bereinigung Position 2", Bereinigungsauftrag{2, false, false}},
                                        std::pair{"Bereinigung ohne Führungen", Bereinigungsauftrag{0, false, true}}}) {
        // One search outside the comparison collects the keys that the floor will read in full, so
        // that finding them does not count towards the floor.
        QList<int> liste;
        int fraktionen = 0;
        for (const Bereinigungszeile &z : Bereinigungsuchen(auftrag, {}, &fraktionen))
            liste << z.zaehler;
        Benchvergleichzeigen(
            QString::fromUtf8(name), {},
            [&] {
                int f = 0;
                Bereinigungsuchen(auftrag, {}, &f);
            },
            [&] {
                // The floor reads what a search needs without comparing anything: the key columns
                // of all addresses, the number of tours and of contacts per address, and then the
                // complete rows of the listed addresses, block by block.
                qint64 n = lesen(QStringLiteral("select zaehler, institution, name, organisation, plz, plzdienst, "
                                                "strasse, strassedienst from gruppen"));
                n += lesen(QStringLiteral("select gruppennr, count(*) from fuehrungen group by gruppennr"));
                n += lesen(QStringLiteral("select ansprechpartnervon, count(*) from gruppen group by ansprechpartnervon"));
                for (qsizetype i = 0; i < liste.size(); i += kSchluesselblock) {
                    const QList<int> block = liste.mid(i, kSchluesselblock);
                    n += lesen(QStringLiteral("select * from gruppen where zaehler in (%1)").arg(Schluesselmarken(block.size())),
                               Schluesselwerte(block));
                }
                return n;
            },
            laeufe);
        std::printf("  %lld Zeilen gelistet\n", qint64(liste.size()));
    }

    // (d) "löschen (!)" of 5,000 addresses with dependants, new ones each run.
    int runde = 0;
    // Filled by the preparation and read by the command and the floor through the same reference.
    // `runde` rises with each preparation, which gives every set its own range of tours.
    QList<int> opfer;
    // At most three runs, as each preparation copies 5,000 addresses and issues two more
    // statements for each of them: 10 requested runs become 3, while 2 stay 2.
    Benchvergleichzeigen(
        QStringLiteral("löschen (!) 5000 Adressen"), [&] { transaktion([&] { opfer = loeschkandidaten(runde++); }); },
        [&] {
            int verweigert = 0;
            // Gruppenzumentfernen runs inside the measured part, so choosing what may be deleted
            // counts towards the command. The floor deletes `opfer` as it stands.
            transaktion([&] { Gruppeentfernenkern(Gruppenzumentfernen(opfer, &verweigert)); });
        },
        [&] {
            loeschBoden(opfer);
            return qint64(opfer.size());
        },
        std::min(laeufe, 3));
    return 0;
}
