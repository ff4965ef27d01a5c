// The statistics matrix without its window, on both engines: the SQL price
// of a tour against the routine, the labels of groups, and whole matrices
// against a walk over every record as the matrix was once computed (record
// by record, each labelled from its own row and lookups).

#include "TestDatenbank.h"
#include "common/DatumundZeittools.h"
#include "common/Grossklein.h"
#include "common/Hilfsroutinen.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Dialekt.h"
#include "statistics/Matrixberechnung.h"
#include "tours/Fuehrungstools.h"

#include <QSqlQuery>
#include <QtTest>

#include <functional>

namespace {
// The period of the lists. Nine of the ten sample tours fall in it: tour 90 (2030) lies after
// kBis, while tour 91 (2009) is listed but comes before 2010, where the year axis starts in these
// tests.
const QDateTime kVon(QDate(2009, 1, 1), QTime(0, 0));
const QDateTime kBis(QDate(2026, 12, 31), QTime(0, 0));
} // namespace

// QtTest runs the private slots in the order they are declared, with initTestCase first and
// cleanupTestCase last. All tests share one set of rows and the three lists opened over it, so a
// test that writes to a table must undo the change before it ends, as priceExpression does with
// its topic. Expected values come from two places: walk(), which recomputes the cells of a matrix
// in plain C++, and literal values worked out by hand from the rows in initTestCase.
class TestMatrixberechnung : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db, so it is destroyed before it even if cleanupTestCase has not released
    // it.
    std::unique_ptr<TDatenbank> m_modul;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        // Reads go through the connection of m_db, while the matrices under test are built through
        // datenbank->Connection.
        return m_db->verbindung().einzelwert(anweisung, werte);
    }

    // Opens the three lists without any filter but the period. Both sides of the comparison depend
    // on this call: quellen() takes the queries of these lists, and walk() steps through their
    // records.
    void listenAnzeigen()
    {
        datenbank->Fuehrungenanzeigen(kVon, kBis, QStringLiteral("von"), false, false, false, {}, {}, {}, false, {}, {},
                                      {}, {}, false, -1, true, false, false, {}, {}, {}, true, {}, false, 0, {});
        datenbank->Raumbelegungenanzeigen(kVon, kBis, {}, false, false, false, {});
        datenbank->SQLStatistikeingabenausfuehren({}, kVon, kBis, {}, {}, {}, true);
    }

    // Hands Matrixaufbauen the queries of the lists opened by listenAnzeigen(), so the grouped SQL
    // covers the same records that walk() visits one by one.
    Matrixquellen quellen() const
    {
        Matrixquellen q;
        q.fuehrungen = datenbank->SQLFuehrungen->listenabfrage();
        q.raumbelegungen = datenbank->sqlraumbelegungen->listenabfrage();
        q.statistikeingaben = datenbank->SQLStatistikeingaben->listenabfrage();
        return q;
    }

    // ---- the record walk -------------------------------------------------------

    QString nachschlagen(const QString &anweisung, const QVariant &schluessel)
    {
        // A null value turns into an empty string here, which label() later replaces with
        // kKeineAngabe.
        return wert(anweisung, {schluessel}).toString();
    }
    QString adresse(const QVariant &gruppennr, const QString &spalte, const QString &ersatz = {})
    {
        // Column names cannot be bound as parameters, so they are put into the text with arg();
        // only the key is bound.
        const QString erste = nachschlagen(QStringLiteral("select %1 from gruppen where zaehler = ?").arg(spalte), gruppennr);
        if (!erste.isEmpty() || ersatz.isEmpty())
            return erste;
        // The second column is asked only when the first is empty. Group 2 has ort '' and
        // ortdienst 'Köln', so it yields "Köln"; group 3 has neither land nor landdienst and stays
        // empty.
        return nachschlagen(QStringLiteral("select %1 from gruppen where zaehler = ?").arg(ersatz), gruppennr);
    }
    QString guidename(const QVariant &guide)
    {
        // Booking 2 and tour 3 point to guide 9, who is not in the table. Checking for the row
        // first gives such a record an empty name, whatever Personennameformatieren would make of
        // two empty strings.
        if (wert("select count(*) from guides where zaehler = ?", {guide}).toInt() == 0)
            return {};
        return Personennameformatieren(nachschlagen("select name from guides where zaehler = ?", guide),
                                       nachschlagen("select vorname from guides where zaehler = ?", guide), false);
    }

    // The label of the record whose columns `w` reads, as the dimension table says.
    QString label(const QString &d, Satzart art, const std::function<QVariant(const char *)> &w)
    {
        // The order of the branches matters. The time dimensions come first because every kind of
        // record has a time; then one branch takes all entries; then come the dimensions shared by
        // tours and bookings; the !tour branch ends the chain for bookings, so what follows reads
        // columns of tours only. Some dimensions are read differently by kind: a tour row carries
        // its origin as text, a booking only the key of one.
        const bool tour = art == Satzart::Fuehrung, eingabe = art == Satzart::Statistikeingabe;
        // Entries keep their time in datum, tours and bookings in von.
        const QDateTime zeit = Feldwert(w(eingabe ? "datum" : "von"), Feldart::DatumZeit).toDateTime();
        QString l;
        // Qt counts Monday as 1 and Sunday as 7, while Wochentagkuerzel wants Sunday as 1: 7 % 7 +
        // 1 = 1 for Sunday, 1 % 7 + 1 = 2 for Monday.
        if (d == u"Tage")
            l = Wochentagkuerzel(zeit.date().dayOfWeek() % 7 + 1);
        else if (d == u"Monate")
            l = Monatsname(zeit.date().month());
        else if (d == u"Jahre")
            l = QString::number(zeit.date().year());
        else if (d == u"Stunden")
            l = QString::number(zeit.time().hour());
        else if (d == u"vormittags / nachmittags")
            l = zeit.time().hour() < 14 ? "vormittags" : "nachmittags";
        else if (eingabe) {
            // An entry has a label of its own only in these two dimensions. In any other, such as
            // "Themen", l stays empty and the entry goes under kKeineAngabe.
            if (d == u"Herkunft")
                l = nachschlagen("select herkunft from herkunft where zaehler = ?", w("herkunft"));
            else if (d == u"Besucherzählpunkte")
                l = nachschlagen("select name from besucherzaehlpunkte where zaehler = ?", w("besucherzaehlpunkt"));
        } else if (d == u"Themen")
            l = w("thema").toString();
        else if (d == u"Herkunft")
            l = tour ? w("herkunft").toString()
                     : nachschlagen("select herkunft from herkunft where zaehler = ?", w("herkunft"));
        else if (d == u"Kostenlos / kostenpflichtig")
            l = w("preis").toDouble() > 0 ? "Kostenpflichtig" : "kostenlos";
        else if (d == u"Aufmerksam durch")
            l = adresse(w("gruppennr"), "aufmerksamdurch");
        else if (d == u"Zahlungsarten")
            l = w("zahlungsart").toString();
        else if (d == u"Anreisearten")
            l = w("anreise").toString();
        else if (d == u"Orte")
            l = adresse(w("gruppennr"), "ort", "ortdienst");
        else if (d == u"Bundesland")
            l = adresse(w("gruppennr"), "land", "landdienst");
        else if (d == u"Land")
            l = adresse(w("gruppennr"), "staat", "staatdienst");
        else if (d == u"Guides")
            l = guidename(w(tour ? "guidenr" : "guide"));
        else if (d == u"Abteilungen")
            l = adresse(w("gruppennr"), "abteilung");
        else if (d == u"Schultypen")
            l = adresse(w("gruppennr"), "typ");
        else if (d == u"Räume")
            l = tour ? nachschlagen("select raeume.bezeichnung from raumbelegungen join raeume on raeume.zaehler = "
                                    "raumbelegungen.raumnr where raumbelegungen.zaehler = ?",
                                    w("raumbelegungszaehler"))
                     : nachschlagen("select bezeichnung from raeume where zaehler = ?", w("raumnr"));
        else if (!tour)
            l.clear();
        else if (d == u"Angebote")
            l = nachschlagen("select angebote.name from themen join angebote on angebote.zaehler = themen.angebot "
                             "where themen.zaehler = ?",
                             w("themennr"));
        else if (d == u"Ermäßigt ja / nein")
            l = w("ermaessigt").toBool() ? "Ermäßigt" : "Nicht ermäßigt";
        else if (d == u"Sprachen")
            l = w("sprache").toString();
        else if (d == u"Altersstrukturen")
            l = nachschlagen("select name from fuehrungenaltersstruktur where zaehler = ?", w("fuehrungenaltersstruktur"));
        else if (d == u"Land der Gruppe")
            l = w("gruppenland").toString();
        else if (d == u"Bundesland der Gruppe")
            l = w("gruppenbundesland").toString();
        // Null columns, keys without a row and dimensions that do not apply to this kind of record
        // all end here. Whether such a record is counted is decided in walk(): if the axis has no
        // kKeineAngabe heading, suchen() finds nothing and the record is dropped.
        return l.isEmpty() ? kKeineAngabe : l;
    }

    // Returns the index of the heading that equals l once both have gone through KleinAZ, or -1 if
    // there is none. The loop runs on after a hit, so the last of several equal headings wins:
    // with "Museum", "Museum", "Stadtführung" the label "Museum" gives 1, not 0. knownCells
    // expects the same of the real matrix.
    static int suchen(const QStringList &koepfe, bool summe, const QString &l)
    {
        int gefunden = -1;
        // The sum heading is the last one and is left out of the search, so a record labelled like
        // it cannot be added to the sums.
        for (int i = 0; i < koepfe.size() - (summe ? 1 : 0); ++i)
            if (KleinAZ(koepfe.at(i)) == KleinAZ(l))
                gefunden = i;
        return gefunden;
    }

    // Null columns become 0 on the way into the routine. walk() passes mindest as true for a tour
    // counted on its own and for the first part of a split group; the other parts of a group are
    // priced with false.
    double preis(Datenmenge *t, bool mindest)
    {
        return Fuehrungspreisermitteln(t->value("themennr").toInt(), t->value("teilnehmerzahl").toInt(),
                                       t->value("zuzahlendeteilnehmer").toInt(), t->value("preis").toDouble(), mindest);
    }

    // Every record of the sources walked one by one into the headers of `m`.
    Matrix walk(const Matrixeinstellungen &e, const Matrix &vorlage)
    {
        // The headings are copied from the matrix under test, so the walk checks what lands in the
        // cells, not the headings; those are tested in headers().
        Matrix m = vorlage;
        // Cells are emptied rather than set to 0, because an empty cell and a 0 are shown
        // differently and the comparison must tell them apart.
        for (auto &zeile : m.werte)
            for (auto &zelle : zeile)
                zelle.reset();
        // Adds one record to its cell. c, t and p are its count, participants and price, of which
        // e.datenfeld picks one. The labels are read from the current row of menge, so the caller
        // must have the dataset standing on the record.
        auto add = [&](Satzart art, Datenmenge *menge, double c, double t, double p) {
            auto w = [menge](const char *n) { return menge->value(QString::fromLatin1(n)); };
            const int s = suchen(m.spalten, m.summenspalte, label(e.xdimension, art, w));
            const int z = suchen(m.zeilen, m.summenzeile, label(e.ydimension, art, w));
            // A record without a heading on either axis is dropped whole. Tour 91 of 2009 goes
            // this way when the years start at 2010.
            if (s < 0 || z < 0)
                return;
            // Entries have no price. Leaving here keeps the cell empty, whereas adding p = 0 would
            // turn it into a 0.
            if (e.datenfeld == Datenfeld::Preis && art == Satzart::Statistikeingabe)
                return;
            const double v = e.datenfeld == Datenfeld::Anzahl ? c : e.datenfeld == Datenfeld::Teilnehmer ? t : p;
            // Adding 0 still fills an empty cell. That is how the later parts of a split group and
            // the tour without participants come to show a 0.
            m.werte[z][s] = m.werte[z][s].value_or(0) + v;
        };
        // With this option tours and bookings are not visited at all; without it, entries are not.
        if (e.nurstatistikeingaben) {
            Datenmenge *s = datenbank->SQLStatistikeingaben;
            // A null besucheranzahl counts as 0 participants but still as one entry, as with entry
            // 3.
            for (s->first(); !s->eof(); s->next())
                add(Satzart::Statistikeingabe, s, 1, s->value("besucheranzahl").toInt(), 0);
        } else {
            Datenmenge *f = datenbank->SQLFuehrungen;
            for (f->first(); !f->eof(); f->next()) {
                // A null gesplittetvon reads as 0, which the test for g > 0 treats as not split.
                const int g = f->value("gesplittetvon").toInt();
                if (e.splitgruppen && g > 0) {
                    // The first part of a group is the one whose zaehler equals gesplittetvon. The
                    // other parts add zeros under their own labels, so their cells show 0 instead
                    // of staying empty.
                    if (g != f->value("zaehler").toInt()) {
                        add(Satzart::Fuehrung, f, 0, 0, 0);
                        continue;
                    }
                    // Starts with the price of the first part, with the minimum price switched on;
                    // the parts added below have it switched off.
                    double p = preis(f, true);
                    double t = 0;
                    // The parts are read from the table by group number alone, not from the list,
                    // so the group is complete even if a part lies outside the listed period.
                    QSqlQuery teile = m_db->verbindung().ausfuehren(
                        "select zaehler, themennr, teilnehmerzahl, zuzahlendeteilnehmer, preis from fuehrungen "
                        "where gesplittetvon = ?",
                        {g});
                    while (teile.next()) {
                        // Participants are summed over all rows, the first part included: 10 + 12
                        // + 8 = 30 for group 20. The price skips the first part because p already
                        // holds it.
                        t += teile.value(2).toInt();
                        if (teile.value(0).toInt() != g)
                            p += Fuehrungspreisermitteln(teile.value(1).toInt(), teile.value(2).toInt(),
                                                         teile.value(3).toInt(), teile.value(4).toDouble(), false);
                    }
                    // The whole group goes under the labels of its first part, so group 20 counts
                    // as one tour at 10 o'clock although its parts start at 10, 11 and 12.
                    add(Satzart::Fuehrung, f, 1, t, p);
                } else {
                    // Also taken by split tours when splitgruppen is off; each part then counts as
                    // a tour of its own, with the minimum price switched on.
                    add(Satzart::Fuehrung, f, 1, f->value("teilnehmerzahl").toInt(), preis(f, true));
                }
            }
            Datenmenge *r = datenbank->sqlraumbelegungen;
            // A booking that any tour points to is skipped, even if that tour is not in the list.
            // Booking 3 belongs to tour 1 and booking 2 to tour 90, so only booking 1 is ever
            // added. With raumbuchungen off the loop ends before its first record.
            for (r->first(); e.raumbuchungen && !r->eof(); r->next())
                if (wert("select count(*) from fuehrungen where raumbelegungszaehler = ?", {r->value("zaehler")}).toInt() == 0)
                    add(Satzart::Raumbelegung, r, 1, r->value("teilnehmerzahl").toInt(), r->value("preis").toDouble());
        }
        // Sums need all cells filled, so they come after the walk. They are not recomputed by hand
        // here; knownCells compares some of them with literal values.
        Summenberechnen(m);
        Leerausblenden(m, e);
        return m;
    }

    // Builds settings from a sum of bits; matrixEqualsWalk_data lists their meaning. For example,
    // 14 = 2 + 4 + 8 turns on room bookings, "keine Angabe" and split groups. Bit 16 hides both
    // empty rows and empty columns. What is not set here keeps its default, including the first
    // year and the sum row and column that knownCells relies on.
    static Matrixeinstellungen einstellungen(const QString &x, const QString &y, Datenfeld feld, int optionen)
    {
        Matrixeinstellungen e;
        e.xdimension = x;
        e.ydimension = y;
        e.bisjahr = 2026;
        e.datenfeld = feld;
        e.nurstatistikeingaben = optionen & 1;
        e.raumbuchungen = optionen & 2;
        e.keineangabe = optionen & 4;
        e.splitgruppen = optionen & 8;
        e.leerezeilenausblenden = e.leerespaltenausblenden = optionen & 16;
        return e;
    }

private slots:
    // Fills the tables, then opens the data module and the lists. Many rows exist for one edge
    // case, and the literal values in headers() and knownCells() are derived from them, so a
    // change to a row here usually means changing numbers there.
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        // The clock is pinned so that the results do not depend on the day of the run.
        setzeUhr(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        sql("insert into herkunft (zaehler, herkunft) values (1, 'KVT'), (2, 'WDT')");
        sql("insert into angebote (zaehler, name) values (1, 'Schule')");
        // Topics 2 and 3 share a name to give two equal headings. Only topic 1 has an offer, so
        // tours on the others have no label under "Angebote".
        sql("insert into themen (zaehler, thema, preismitteilnehmerzahlmul, mindestpreis, preisminbispersonen, angebot) "
            "values (1, 'Stadtführung', 1, 60, 15, 1), (2, 'Museum', 0, null, null, null), (3, 'Museum', 0, 30, null, null)");
        // Group 2 has its address only in the second set of columns. "Kunst", "kunst" and "Kunst "
        // as well as "München" and "Munchen" differ by one character each, to show that the
        // headings keep exact values apart.
        sql("insert into gruppen (zaehler, name, ort, ortdienst, land, landdienst, staat, staatdienst, typ, abteilung, "
            "aufmerksamdurch, herkunft) values "
            "(1, 'Alpha', 'Berlin', null, 'Berlin', null, 'Deutschland', null, 'Gymnasium', 'Kunst', 'Presse', 'KVT'),"
            "(2, 'Beta', '', 'Köln', null, 'NRW', null, 'Deutschland', 'Grundschule', 'kunst', null, 'WDT'),"
            "(3, 'Gamma', 'München', null, null, null, null, null, null, 'Kunst ', 'Funk', 'kvt'),"
            "(4, 'Delta', 'Munchen', null, null, null, null, null, null, null, null, null)");
        sql("insert into guides (zaehler, name, vorname) values (1, 'Kurz', 'Eva'), (2, 'Lang', 'Max')");
        sql("insert into raeume (zaehler, bezeichnung) values (1, 'Saal'), (2, 'Foyer')");
        sql("insert into fuehrungenaltersstruktur (zaehler, name) values (1, 'Grundschule')");
        sql("insert into sprachen (zaehler, sprache) values (1, 'deutsch'), (2, 'englisch')");
        sql("insert into zahlungsarten (zaehler, zahlungsart) values (1, 'bar'), (2, 'Überweisung')");
        sql("insert into anreise (zaehler, anreise) values (1, 'Bus')");
        sql("insert into aufmerksam (zaehler, aufmerksamdurch) values (1, 'Presse'), (2, 'Funk')");
        sql("insert into bundeslaender (zaehler, bundesland) values (1, 'Berlin'), (2, 'NRW')");
        sql("insert into laender (zaehler, land) values (1, 'Deutschland')");
        sql("insert into gruppentypen (zaehler, gruppentyp) values (1, 'Gymnasium'), (2, 'Grundschule')");
        // Number 2 is left out on purpose: entry 3 refers to it and must fall under kKeineAngabe.
        sql("insert into besucherzaehlpunkte (zaehler, name) values (1, 'KVT: Kapelle'), (3, 'WDT: Einzelbesucher')");
        sql("insert into raumbelegungen (zaehler, raumnr, von, bis, gruppennr, guide, teilnehmerzahl, preis, herkunft, "
            "thema, zahlungsart, anreise) values "
            "(1, 1, ?, ?, 1, 2, 40, 15.5, 1, 'Museum', 'bar', 'Bus'),"
            "(2, 2, ?, ?, 2, 9, 25, 0, 2, null, null, null),"
            "(3, 1, ?, ?, 1, null, 12, 3, 1, null, null, null)",
            {QDateTime(QDate(2025, 5, 3), QTime(10, 0)), QDateTime(QDate(2025, 5, 3), QTime(11, 0)),
             QDateTime(QDate(2025, 6, 10), QTime(9, 0)), QDateTime(QDate(2025, 6, 10), QTime(10, 0)),
             QDateTime(QDate(2025, 7, 1), QTime(15, 0)), QDateTime(QDate(2025, 7, 1), QTime(16, 0))});
        // Inserts a tour of one hour. rest must hold the 15 values from gruppennr to gesplittetvon
        // in the order of the column list, because with the three put in front they fill 18
        // placeholders.
        auto tour = [&](int zaehler, const QDateTime &von, const QVariantList &rest) {
            QVariantList werte{zaehler, von, von.addSecs(3600)};
            werte << rest;
            sql("insert into fuehrungen (zaehler, von, bis, gruppennr, themennr, teilnehmerzahl, zuzahlendeteilnehmer, "
                "preis, guidenr, sprache, zahlungsart, anreise, ermaessigt, fuehrungenaltersstruktur, gruppenland, "
                "gruppenbundesland, raumbelegungszaehler, gesplittetvon) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?)",
                werte);
        };
        // An invalid QVariant is bound as SQL NULL.
        const QVariant n;
        auto zeit = [](int j, int m, int t, int h, int min) { return QDateTime(QDate(j, m, t), QTime(h, min)); };
        // Tours 1 and 2 start at 13:59 and 14:00, on either side of the limit between morning and
        // afternoon.
        tour(1, zeit(2025, 3, 4, 13, 59), {1, 1, 12, 10, 5, 1, "deutsch", "bar", "Bus", 1, 1, "Deutschland", "Berlin", 3, n});
        tour(2, zeit(2025, 3, 5, 14, 0), {2, 2, 20, n, 0, 2, "englisch", "Überweisung", n, 0, n, "Dänemark", n, n, n});
        tour(3, zeit(2026, 11, 20, 10, 15), {3, 3, 7, n, 8.4, 9, n, n, n, n, n, n, "berlin", n, n});
        tour(4, zeit(2026, 1, 10, 9, 0), {4, 99, 5, n, 12.25, n, "Deutsch", n, n, n, n, n, n, n, n});
        // Tours 20 to 22 form one split group, led by 20. Their different hours put the parts in
        // different columns when "Stunden" is an axis.
        tour(20, zeit(2025, 9, 1, 10, 0), {1, 1, 10, n, 5, 1, n, n, n, n, n, n, n, n, 20});
        tour(21, zeit(2025, 9, 1, 11, 0), {1, 1, 12, n, 5, 2, n, n, n, n, n, n, n, n, 20});
        tour(22, zeit(2025, 9, 1, 12, 0), {2, 2, 8, n, 7.5, 1, n, n, n, n, n, n, n, n, 20});
        // A tour with nothing but its times: every lookup and every number has to cope with null.
        tour(23, zeit(2025, 12, 24, 16, 0), {n, n, n, n, n, n, n, n, n, n, n, n, n, n, n});
        // Outside the listed period, but it still ties up booking 2.
        tour(90, zeit(2030, 1, 1, 10, 0), {1, 1, 3, n, 5, 1, n, n, n, n, n, n, n, 2, n});
        tour(91, zeit(2009, 5, 5, 10, 0), {1, 2, 6, n, 4, 1, n, n, n, n, n, n, n, n, n});
        sql("insert into statistikeingaben (zaehler, datum, besucheranzahl, besucherzaehlpunkt, herkunft) values "
            "(1, ?, 100, 1, 1), (2, ?, 50, 3, 2), (3, ?, null, 2, 1), (4, ?, 30, 1, 2)",
            {zeit(2025, 3, 4, 9, 0), zeit(2025, 3, 4, 14, 0), zeit(2026, 2, 1, 10, 0), zeit(2026, 2, 1, 11, 0)});
        // From here on datenbank is used, so the module has to be kept in m_modul until the last
        // test has run.
        m_modul = m_db->anmelden();
        datenbank->Themen->refresh();
        listenAnzeigen();
        QCOMPARE(datenbank->SQLFuehrungen->recordCount(), 9);
    }

    // The module goes while the test database still exists, and the pinned time is replaced by a
    // null one.
    void cleanupTestCase()
    {
        m_modul.reset();
        setzeUhr({});
    }

    // The SQL price of a tour equals the routine for every kind of topic.
    void priceExpression_data()
    {
        QTest::addColumn<QVariant>("thema");   // null: no topic
        QTest::addColumn<QVariant>("mal");
        QTest::addColumn<QVariant>("mindestpreis");
        QTest::addColumn<QVariant>("bisPersonen");
        QTest::addColumn<QVariant>("zahlende");
        QTest::addColumn<QVariant>("preis");
        const QVariant n;
        QTest::newRow("kein Thema") << n << n << n << n << QVariant(3) << QVariant(5.0);
        QTest::newRow("pro Kopf") << QVariant(1) << QVariant(1) << n << n << QVariant(10) << QVariant(4.35);
        QTest::newRow("pro Kopf, zahlende 0") << QVariant(1) << QVariant(1) << n << n << QVariant(0) << QVariant(4.35);
        QTest::newRow("Pauschale") << QVariant(1) << QVariant(0) << n << n << QVariant(10) << QVariant(80.0);
        // The test uses 12 participants and this row 10 paying ones, so a limit of 15 lies above
        // both numbers and the 8 of the next row below both.
        QTest::newRow("Mindestpreis bis 15") << QVariant(1) << QVariant(1) << QVariant(60.0) << QVariant(15)
                                             << QVariant(10) << QVariant(5.0);
        QTest::newRow("Mindestpreis bis 8") << QVariant(1) << QVariant(1) << QVariant(60.0) << QVariant(8)
                                            << QVariant(10) << QVariant(5.0);
        QTest::newRow("Mindestpreis ohne Personen") << QVariant(1) << QVariant(n) << QVariant(60.0) << n
                                                    << QVariant(10) << QVariant(5.0);
        QTest::newRow("Mindestpreis, Preis leer") << QVariant(1) << QVariant(1) << QVariant(60.0) << QVariant(20)
                                                  << QVariant(10) << n;
        QTest::newRow("Preis leer") << QVariant(1) << QVariant(1) << n << n << QVariant(10) << n;
    }
    void priceExpression()
    {
        QFETCH(QVariant, thema);
        QFETCH(QVariant, mal);
        QFETCH(QVariant, mindestpreis);
        QFETCH(QVariant, bisPersonen);
        QFETCH(QVariant, zahlende);
        QFETCH(QVariant, preis);
        // A number that no topic or tour of the shared rows uses.
        const int t = 50;
        // A failed QCOMPARE leaves the function at once and skips the delete at its end, so a
        // topic left by the row before is removed first.
        sql("delete from themen where zaehler = ?", {t});
        // Without a topic nothing is inserted, and topic number 50 then points to no row.
        if (!thema.isNull())
            sql("insert into themen (zaehler, thema, preismitteilnehmerzahlmul, mindestpreis, preisminbispersonen) "
                "values (?, 'Preisprobe', ?, ?, ?)",
                {t, mal, mindestpreis, bisPersonen});
        // The dataset of topics is reloaded after every change to the table, so that the routine
        // and the SQL work from the same topic.
        datenbank->Themen->refresh();
        for (bool mindest : {false, true}) {
            const double erwartet = Fuehrungspreisermitteln(t, 12, zahlende.toInt(), preis.toDouble(), mindest);
            // The inner select stands in for a row of fuehrungen under the alias q. The left join
            // keeps it even when no topic matches, so the expression must then work with nulls in
            // pt.
            const QVariant ist = wert(QStringLiteral("select %1 from (select ? themennr, 12 teilnehmerzahl, "
                                                     "? zuzahlendeteilnehmer, ? preis) q left join themen pt "
                                                     "on pt.zaehler = q.themennr")
                                          .arg(Fuehrungspreisausdruck("q", "pt", mindest)),
                                      {t, zahlende, preis});
            // Compared in whole cents, because the two calculations may differ in the last binary
            // digits. A null result reads as 0 and so equals a price of 0.
            QCOMPARE(qRound64(ist.toDouble() * 100), qRound64(erwartet * 100));
        }
        // The topic must not stay behind: headers() expects exactly three topics.
        sql("delete from themen where zaehler = ?", {t});
        datenbank->Themen->refresh();
    }

    // Labels of raw values: the hour boundary, prices, lookups, empty texts.
    void labels_data()
    {
        QTest::addColumn<QString>("dimension");
        QTest::addColumn<int>("art");
        QTest::addColumn<QVariant>("roh");
        QTest::addColumn<QString>("label");
        // The kinds travel through the table as int and are cast back in labels().
        const int f = int(Satzart::Fuehrung), r = int(Satzart::Raumbelegung), e = int(Satzart::Statistikeingabe);
        QTest::newRow("13 Uhr") << "vormittags / nachmittags" << f << QVariant(13) << "vormittags";
        QTest::newRow("14 Uhr") << "vormittags / nachmittags" << e << QVariant(14) << "nachmittags";
        QTest::newRow("Sonntag") << "Tage" << r << QVariant(1) << "So";
        QTest::newRow("Dezember") << "Monate" << f << QVariant(12) << "Dezember";
        QTest::newRow("Preis 0") << "Kostenlos / kostenpflichtig" << f << QVariant(0) << "kostenlos";
        QTest::newRow("Preis") << "Kostenlos / kostenpflichtig" << r << QVariant(1) << "Kostenpflichtig";
        QTest::newRow("Guide fehlt") << "Guides" << r << QVariant(9) << kKeineAngabe;
        QTest::newRow("Guide") << "Guides" << r << QVariant(2) << "Lang, Max";
        QTest::newRow("ohne Guide") << "Guides" << f << QVariant() << kKeineAngabe;
        QTest::newRow("Text leer") << "Sprachen" << f << QVariant(QString()) << kKeineAngabe;
        // The raw value is not empty here, nor in the next row. The label is still kKeineAngabe,
        // because the dimension does not apply to this kind of record.
        QTest::newRow("Thema einer Eingabe") << "Themen" << e << QVariant("Museum") << kKeineAngabe;
        QTest::newRow("Zählpunkt einer Führung") << "Besucherzählpunkte" << f << QVariant(1) << kKeineAngabe;
        QTest::newRow("Zählpunkt") << "Besucherzählpunkte" << e << QVariant(3) << "WDT: Einzelbesucher";
    }
    void labels()
    {
        QFETCH(QString, dimension);
        QFETCH(int, art);
        QFETCH(QVariant, roh);
        QFETCH(QString, label);
        Verbindung &v = datenbank->Connection;
        // The axis is built only for its namen, from which keys such as that of a guide are turned
        // into texts.
        const Achsenbeschriftung achse = Achsebeschriften(v, dimension, true, false, false, "2010", 2026);
        QCOMPARE(Beschriftungermitteln(Gruppierung(dimension, Satzart(art), v.dialekt()), roh, achse.namen), label);
    }

    // Headers: fixed lists, years, tables with equal names, exact distinct values.
    void headers()
    {
        Verbindung &v = datenbank->Connection;
        QCOMPARE(Statistikdimensionen({}).size(), 25);
        const QStringList ravenlund = Statistikdimensionen("Ravenlund");
        QCOMPARE(ravenlund.size(), 23);
        QVERIFY(!ravenlund.contains("Aufmerksam durch") && !ravenlund.contains("Anreisearten"));
        QCOMPARE(getFeldnamefromHeader("Räume"), QString("raumnr"));
        QCOMPARE(getFeldnamefromHeader("Besucherzählpunkte"), QString());
        // With true the axis starts at the given year. A start after the last year leaves only the
        // last year, and an empty one gives 2010 to 2012 instead of running to 2026. With false
        // the given start is ignored and the axis begins at 1990.
        QCOMPARE(Jahresbeschriften(true, "2024", 2026), QStringList({"2024", "2025", "2026"}));
        QCOMPARE(Jahresbeschriften(true, "2030", 2026), QStringList({"2026"}));
        QCOMPARE(Jahresbeschriften(true, "", 2026), QStringList({"2010", "2011", "2012"}));
        QCOMPARE(Jahresbeschriften(false, "2024", 2026).first(), QString("1990"));
        // Equal names stay two headings. kKeineAngabe and then kSumme close the axis in this
        // order, which is why suchen() can leave out the last heading.
        QCOMPARE(Achsebeschriften(v, "Themen", false, true, true, {}, 2026).koepfe,
                 QStringList({"Museum", "Museum", "Stadtführung", kKeineAngabe, kSumme}));
        QCOMPARE(Achsebeschriften(v, "Guides", true, false, false, {}, 2026).koepfe, QStringList({"Kurz, Eva", "Lang, Max"}));
        // Both columns of every address, alphabetical; exact values stay apart.
        auto sortiert = [](QStringList l) {
            l.sort();
            return l;
        };
        // The places come from ort and ortdienst alike, and the empty ort of group 2 gives no
        // heading. Only the first two positions are checked as delivered, since the order of
        // "München" and "Munchen" is a matter of sorting rules; the sorted copy then checks the
        // full set.
        const QStringList orte = Wertelistebeschriften(v, "Orte");
        QCOMPARE(orte.first(), QString("Berlin"));
        QCOMPARE(orte.at(1), QString("Köln"));
        QCOMPARE(sortiert(orte), QStringList({"Berlin", "Köln", "Munchen", "München"}));
        QCOMPARE(sortiert(Wertelistebeschriften(v, "Abteilungen")), QStringList({"Kunst", "Kunst ", "kunst"}));
        QCOMPARE(sortiert(Wertelistebeschriften(v, "Bundesland der Gruppe")), QStringList({"Berlin", "berlin"}));
    }

    // Whole matrices equal the record walk: every dimension on each axis,
    // every kind of record, the three data fields, the options on and off.
    void matrixEqualsWalk_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<int>("feld");
        QTest::addColumn<int>("optionen");   // 1 entries only, 2 room bookings, 4 "keine Angabe", 8 split, 16 hide
        // Each of the 25 dimensions gets four rows, which makes 100 matrices besides the five
        // single ones below.
        for (const QString &d : Statistikdimensionen({})) {
            QTest::addRow("X %s", qPrintable(d)) << d << "Herkunft" << int(Datenfeld::Teilnehmer) << 4;
            QTest::addRow("Y %s, Preis, Raumbuchungen", qPrintable(d)) << "Tage" << d << int(Datenfeld::Preis) << 6;
            QTest::addRow("Y %s, Anzahl, gesplittet", qPrintable(d)) << "Jahre" << d << int(Datenfeld::Anzahl) << 14;
            QTest::addRow("X %s, Eingaben", qPrintable(d)) << d << "Monate" << int(Datenfeld::Anzahl) << 5;
        }
        // Without bit 4 there is no "keine Angabe" heading, so records lacking a topic or guide
        // must vanish from cells and sums.
        QTest::newRow("Themen, Guides, ohne keine Angabe") << "Themen" << "Guides" << int(Datenfeld::Preis) << 2;
        QTest::newRow("Eingaben, Preis") << "Herkunft" << "Besucherzählpunkte" << int(Datenfeld::Preis) << 5;
        QTest::newRow("Eingaben, Teilnehmer") << "Besucherzählpunkte" << "Jahre" << int(Datenfeld::Teilnehmer) << 1;
        // 30 = 2 + 4 + 8 + 16, everything except entries only. Most of the 24 hours are empty
        // here, so hiding has something to do.
        QTest::newRow("leere ausgeblendet") << "Stunden" << "Räume" << int(Datenfeld::Teilnehmer) << 30;
        QTest::newRow("Orte, Preis, gesplittet") << "Orte" << "Abteilungen" << int(Datenfeld::Preis) << 12;
    }
    void matrixEqualsWalk()
    {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(int, feld);
        QFETCH(int, optionen);
        const Matrixeinstellungen e = einstellungen(x, y, Datenfeld(feld), optionen);
        const Matrix m = Matrixaufbauen(datenbank->Connection, e, quellen());
        // The walk gets m only for its headings and shape, so both matrices have the same size and
        // can be compared index by index.
        const Matrix erwartet = walk(e, m);
        // The shown texts are compared, not the numbers, so an empty cell does not pass for a 0.
        for (int z = 0; z < m.zeilen.size(); ++z)
            for (int s = 0; s < m.spalten.size(); ++s)
                QVERIFY2(m.text(z, s) == erwartet.text(z, s),
                         qPrintable(QStringLiteral("%1 / %2: %3 statt %4")
                                        .arg(m.zeilen.at(z), m.spalten.at(s), m.text(z, s), erwartet.text(z, s))));
        QCOMPARE(m.zeileverborgen, erwartet.zeileverborgen);
        QCOMPARE(m.spalteverborgen, erwartet.spalteverborgen);
    }

    // The cases the matrix is known by.
    void knownCells()
    {
        Verbindung &v = datenbank->Connection;
        // Defaults: the bottom right cell holds the participants of the listed tours from 2010 on.
        Matrix m = Matrixaufbauen(v, einstellungen("Jahre", "Monate", Datenfeld::Teilnehmer, 0), quellen());
        QCOMPARE(m.spalten, QStringList({"2010", "2011", "2012", "2013", "2014", "2015", "2016", "2017", "2018", "2019",
                                         "2020", "2021", "2022", "2023", "2024", "2025", "2026", "Summe"}));
        // Twelve months and the sum row; with 17 years and the sum column, the bottom right cell
        // is (12, 17).
        QCOMPARE(m.zeilen.size(), 13);
        QCOMPARE(m.text(12, 17), QString("74,00"));   // 12 + 20 + 7 + 5 + 10 + 12 + 8 (+ 0), not 2009's 6
        // A split group counts once, on its first part, with all participants; the others write 0.
        m = Matrixaufbauen(v, einstellungen("Stunden", "Jahre", Datenfeld::Teilnehmer, 8), quellen());
        // The row found here is reused for the matrices below. That works only because they too
        // have "Jahre" as rows, starting at 2010.
        const int jahr = int(m.zeilen.indexOf("2025"));
        // The columns of "Stunden" start at 0, so the index equals the hour.
        QCOMPARE(m.text(jahr, 10), QString("30"));
        QCOMPARE(m.text(jahr, 11), QString("0"));
        QCOMPARE(m.text(jahr, 12), QString("0"));
        m = Matrixaufbauen(v, einstellungen("Stunden", "Jahre", Datenfeld::Anzahl, 8), quellen());
        QCOMPARE(m.text(jahr, 10), QString("1"));
        // The room booking of a tour outside the list is never added; an unlinked one is.
        m = Matrixaufbauen(v, einstellungen("Räume", "Jahre", Datenfeld::Anzahl, 2), quellen());
        // One is tour 1, which reaches the Saal through booking 3; the other is booking 1, which
        // no tour points to.
        QCOMPARE(m.text(jahr, int(m.spalten.indexOf("Saal"))), QString("2"));
        QCOMPARE(m.text(jahr, int(m.spalten.indexOf("Foyer"))), QString());
        // Two topics of one name: the later column counts.
        m = Matrixaufbauen(v, einstellungen("Themen", "Jahre", Datenfeld::Anzahl, 0), quellen());
        QCOMPARE(m.text(jahr, 0), QString());
        // Tours 2 and 22, both on topic 2, still end up in the column of the second "Museum". Tour
        // 22 counts by itself because bit 8 is off.
        QCOMPARE(m.text(jahr, 1), QString("2"));
        // Entries only under "Themen": nothing without "keine Angabe", all in it with.
        m = Matrixaufbauen(v, einstellungen("Themen", "Jahre", Datenfeld::Teilnehmer, 1), quellen());
        QCOMPARE(m.text(m.zeilen.size() - 1, m.spalten.size() - 1), QString("0,00"));
        m = Matrixaufbauen(v, einstellungen("Themen", "Jahre", Datenfeld::Teilnehmer, 5), quellen());
        // 100 + 50 + 30, with the null of entry 3 as 0.
        QCOMPARE(m.text(m.zeilen.size() - 1, m.spalten.size() - 1), QString("180,00"));
        // Prices with entries only: empty cells, sums 0,00.
        m = Matrixaufbauen(v, einstellungen("Herkunft", "Jahre", Datenfeld::Preis, 1), quellen());
        QCOMPARE(m.text(jahr, 0), QString());
        QCOMPARE(m.text(jahr, m.spalten.size() - 1), QString("0,00"));
    }

    // Option 1 groups the entries of the period and of the chosen origins
    // through the entry list's statement; the entry list itself stays as it was.
    void entriesOnlyOfTheChosenOrigins()
    {
        // Kept to show that Matrixquellenlesen does not alter the query of the open list.
        const Listenabfrage liste = datenbank->SQLStatistikeingaben->listenabfrage();
        // "2" is the key of the origin WDT, which entries 2 and 4 have. Entry 4 was counted at
        // point 1, so the filter has to go by the origin and not by the counting point.
        const Matrixquellen q = Matrixquellenlesen(kVon, kBis, {"2"}, true, false);
        QVERIFY(!q.fuehrungen && !q.raumbelegungen && q.statistikeingaben);
        QCOMPARE(datenbank->SQLStatistikeingaben->listenabfrage(), liste);
        const Matrix m =
            Matrixaufbauen(datenbank->Connection, einstellungen("Herkunft", "Jahre", Datenfeld::Teilnehmer, 1), q);
        const int kvt = int(m.spalten.indexOf("KVT")), wdt = int(m.spalten.indexOf("WDT"));
        const int j2025 = int(m.zeilen.indexOf("2025")), j2026 = int(m.zeilen.indexOf("2026"));
        // indexOf gives -1 for an absent heading, which must not be used as an index below.
        QVERIFY(kvt >= 0 && wdt >= 0 && j2025 >= 0 && j2026 >= 0);
        QCOMPARE(m.text(j2025, wdt), QString("50"));
        QCOMPARE(m.text(j2026, wdt), QString("30"));
        // The KVT heading is still there, as headings do not follow the filter, but its cells are
        // empty rather than 0 because no record reaches them.
        QCOMPARE(m.text(j2025, kvt), QString());
        QCOMPARE(m.text(j2026, kvt), QString());
    }

    // Amounts in the German form whatever the locale.
    void amounts()
    {
        // English swaps the roles of point and comma, so an amount formatted by the default locale
        // would come out as 1,234.50.
        QLocale::setDefault(QLocale(QLocale::English));
        QCOMPARE(Betragstext(1234.5), QString("1.234,50"));
        // A negative amount that rounds to zero must not keep its minus sign.
        QCOMPARE(Betragstext(-0.001), QString("0,00"));
        QLocale::setDefault(QLocale::system());
    }
};

// QTEST_MAIN supplies main(). The include after it is needed because the Q_OBJECT class is defined
// in a .cpp file: moc writes its meta data, through which QtTest finds the slots, to that file.
QTEST_MAIN(TestMatrixberechnung)
#include "tst_matrixberechnung.moc"
