// The query builders of the data module against a small database: which
// rows each list shows for its filters, the names of the joined columns,
// the grouped figures, and the refusal of foreign sort texts.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Formate.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Listenaggregat.h"
#include "data/Tools.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {
// The year is fixed to 2015, matching the clock set in initTestCase(). Without a time the result
// is midnight at the start of the day.
QDateTime zeit(int monat, int tag, int stunde = 0, int minute = 0)
{
    return QDateTime(QDate(2015, monat, tag), QTime(stunde, minute));
}

// Reads from the first row to the end and keeps the order, so the comparisons check sorting too.
// The cursor stands past the last row afterwards; a caller that goes on reading fields has to move
// it first.
QList<int> zeilen(Abfrage *abfrage, const QString &feld = QStringLiteral("zaehler"))
{
    QList<int> werte;
    for (abfrage->first(); !abfrage->eof(); abfrage->next())
        werte << abfrage->fieldByName(feld).asInteger();
    return werte;
}

// The filters of the tour list, named; each test changes what it needs.
struct Tourfilter
{
    // Both ends are passed as midnight, yet the last day counts in full: tour 101 runs on 31 May
    // from 10:00 to 11:30 and is expected.
    QDateTime beginn = zeit(5, 1);
    QDateTime ende = zeit(5, 31);
    QString sortierung = QStringLiteral("von");
    bool themen = false, gruppe = false, guide = false;
    QString gruppenname, sprache, zahlungsart;
    bool baroffen = false;
    QString gruppierfeld, typ, kategorie;
    bool nichtbestaetigt = false;
    // -1 applies no restriction; the rows below use 0 for the user's own guide and 2 for tours the
    // user created.
    int guideindex = -1;
    bool stornos = false, nurstornierte = false, nurabgesagte = false;
    QString herkunft, angebote, suche;
    bool aufsteigend = true;
    QString datumfeld;
    bool nurausfall = false;
    // 0 means no particular group.
    int gruppennr = 0;
    QString laender;

    // The arguments go by position, and many neighbours share the type bool or QString. The
    // compiler would not notice two swapped ones, so the order has to follow Fuehrungenanzeigen
    // exactly.
    void anzeigen() const
    {
        datenbank->Fuehrungenanzeigen(beginn, ende, sortierung, themen, gruppe, guide, gruppenname, sprache,
                                      zahlungsart, baroffen, gruppierfeld, QStringLiteral("7"), typ, kategorie,
                                      nichtbestaetigt, guideindex, stornos, nurstornierte, nurabgesagte, herkunft,
                                      angebote, suche, aufsteigend, datumfeld, nurausfall, gruppennr, laender);
    }
};

// The defaults restrict nothing but leave out web entries, since webdaten is false; a test sets
// the members it needs and calls ausfuehren().
struct Adressfilter
{
    bool privat = false, institutionen = false;
    QString sortierung = QStringLiteral("zaehler");
    bool aufsteigend = true;
    QString typ, kategorie, verteiler, groupby, herkunft;
    bool nurverifikation = false;
    QString filter, suche;
    bool webdaten = false;
    QString ressort, nutzer, automatisch;
    bool wdt = false, kvt = false, nurweb = false;
    QString kontakt;
    bool leerenicht = false, halbleere = false, nurname = false;

    // As with the tour filter, the long run of bool and QString arguments is matched by position
    // alone.
    void ausfuehren() const
    {
        datenbank->SQLGruppenausfuehren(privat, institutionen, sortierung, aufsteigend, typ, kategorie, verteiler,
                                        groupby, herkunft, nurverifikation, filter, suche, webdaten, ressort, nutzer,
                                        automatisch, wdt, kvt, nurweb, kontakt, leerenicht, halbleere, nurname);
    }
};
} // namespace

// Runs the data module's builders against one small database that fixture() fills once. The tests
// share it, as well as the module's datasets and the global settings, so changes carry over to
// later tests unless they are undone. Most tests set a filter, call a builder and read the keys of
// the dataset it opened.
class TestAbfragen : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db and so destroyed before it; the module's datasets work on that database.
    std::unique_ptr<TDatenbank> m_modul;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }

    // mehr lists further columns separated by commas, and werte must hold one value for each in
    // the same order. "storno" with {true} gives six columns and six placeholders, the five fixed
    // values coming first.
    void tour(int zaehler, const QDateTime &von, const QDateTime &bis, const QVariant &gruppe, const QVariant &guide,
              const QString &mehr = {}, const QVariantList &werte = {})
    {
        sql(QStringLiteral("insert into fuehrungen (zaehler, von, bis, gruppennr, guidenr%1) values (?, ?, ?, ?, ?%2)")
                .arg(mehr.isEmpty() ? QString() : QStringLiteral(", ") + mehr,
                     QString(QStringLiteral(", ?")).repeated(int(werte.size()))),
            QVariantList{zaehler, von, bis, gruppe, guide} + werte);
    }

    // The rows are chosen so that each filter has something to hit and something to leave out.
    // Expected lists throughout the class depend on these keys, and a new row inside May 2015
    // changes many of them.
    void fixture()
    {
        sql("insert into angebote (zaehler, name) values (1, 'Schulen'), (2, 'Erwachsene')");
        // ausgeblendet takes the three states 0, 1 and NULL, which topics() tells apart.
        sql("insert into themen (zaehler, thema, fuehrungsplanungstitel, angebot, ausgeblendet) values "
            "(1, 'Stadtführung', 'Stadt', 1, 0), (2, 'Museum', 'Museum', 2, 1), (3, 'Park', 'Park', 1, NULL)");
        sql("insert into guides (zaehler, name, vorname, ausgeschieden) values "
            "(1, 'Kurz', 'Eva', 0), (2, 'Lang', 'Max', 0), (3, 'Alt', 'Ida', 1)");
        // Offer and origin belong to guide 2, the topic to guide 1, so each filter of the guide
        // list singles out one guide.
        sql("insert into guideangebote (guide, angebot) values (2, 2)");
        sql("insert into guidethemen (guidenr, themennr) values (1, 1)");
        sql("insert into herkunftzuordnung (guide, herkunft) values (2, 5)");
        sql("insert into herkunft (zaehler, herkunft) values (5, 'Süd')");

        sql("insert into gruppen (zaehler, name, vorname, plz, ort, institution, herkunft, schulform, sprache) values "
            "(1, 'Müller', 'Anna', '10115', 'Berlin', 0, 'Nordkreis', 'Gymnasium', 'Deutsch')");
        sql("insert into gruppen (zaehler, name, organisation, institution, ort, herkunft, typ) values "
            "(2, 'Schulz', 'Gymnasium Nord', 1, 'Hamburg', 'Südkreis', 'Schule')");
        // Otto Berg matches "Linden" by street and "Berlin" by town, whereas group 4 matches the
        // first by name but lives in Potsdam.
        sql("insert into gruppen (zaehler, name, vorname, strasse, ort, institution) values "
            "(3, 'Berg', 'Otto', 'Lindenweg 3', 'Berlin', 0)");
        sql("insert into gruppen (zaehler, name, ort, institution) values (4, 'Lindenberg', 'Potsdam', 0)");
        // Empty strings, not NULL, in name, organisation and street make this the one address for
        // the filter on half-empty entries.
        sql("insert into gruppen (zaehler, name, organisation, strasse, institution) values (5, '', '', '', 0)");
        sql("insert into gruppen (zaehler, name, ort, webimport) values (6, 'Webanfrage', 'Berlin', 1)");
        sql("insert into gruppennrkategorienr (gruppennr, kategorienr) values (1, 7), (2, 8)");
        sql("insert into gruppennrverteilerprionr (gruppennr, verteilerprionr) values (2, 3)");

        // May 2015; tours 103 and 104 lie half outside of it.
        tour(101, zeit(5, 31, 10), zeit(5, 31, 11, 30), 1, 1, "themennr, sprache, herkunft, teilnehmerzahl, preis",
             {1, "Deutsch", 3, 10, 5.0});
        // Paid in cash on 31 May for a tour on 1 May, so this row answers the filter by payment
        // date but not the one for open cash payments.
        tour(102, zeit(5, 1, 9), zeit(5, 1, 10), 2, 2,
             "themennr, sprache, herkunft, teilnehmerzahl, preis, zahlungsdatum, bezahlt, zahlungsart",
             {2, "englisch", 5, 20, 3.0, QDate(2015, 5, 31), true, "bar"});
        tour(103, zeit(4, 30, 23), zeit(5, 1, 1), 1, 1);
        tour(104, zeit(5, 31, 23), zeit(6, 1, 0, 30), 1, 1);
        tour(105, zeit(5, 10, 10), zeit(5, 10, 11), 3, 1, "storno", {true});
        tour(106, zeit(5, 11, 10), zeit(5, 11, 11), 3, QVariant(), "absage", {true});
        // Has no guide of its own, was created by user 9 and gets guides 1 and 2 through
        // guidefuehrungen further down.
        tour(107, zeit(5, 12, 10), zeit(5, 12, 11), 4, QVariant(), "angelegtvonnutzernr, zahlungsart", {9, "kostenlos"});
        // The visitors did not appear and the cash payment is still open; even so the tour belongs
        // to the plain list.
        tour(108, zeit(5, 20, 10), zeit(5, 20, 11), 1, 2, "nichterschienen, teilnehmerzahl, preis, zahlungsart",
             {true, 4, 2.5, "bar"});
        // The tours take place in June while their reservations run out in May, which keeps them
        // out of the tour list but within reach of reservations().
        tour(109, zeit(6, 10, 10), zeit(6, 10, 11), 1, 1, "themennr, reserviertbis", {1, QDate(2015, 5, 15)});
        tour(110, zeit(6, 11, 10), zeit(6, 11, 11), 1, QVariant(), "themennr, reserviertbis", {1, QDate(2015, 5, 20)});
        sql("insert into guidefuehrungen (fuehrung, guide) values (107, 1), (107, 2)");

        sql("insert into raeume (zaehler, bezeichnung) values (1, 'Saal'), (2, 'Foyer')");
        const auto belegung = [&](int zaehler, int raum, const QVariant &von, const QVariant &bis, const QVariant &gruppe,
                                  const QVariant &herkunft) {
            sql("insert into raumbelegungen (zaehler, raumnr, von, bis, gruppennr, herkunft, bemerkungen) "
                "values (?, ?, ?, ?, ?, ?, 'Belegung')",
                {zaehler, raum, von, bis, gruppe, herkunft});
        };
        belegung(201, 1, zeit(4, 20), zeit(6, 10), 2, 3);         // spans the month
        belegung(202, 2, zeit(5, 31, 18), zeit(5, 31, 20), 1, 3); // on its last day
        belegung(203, 1, zeit(4, 1), zeit(4, 2), 1, 3);           // before
        // A QVariant built from the type alone is a null date and time and is stored as NULL. The
        // booking ends on 5 May, yet without a start it does not appear in the period.
        belegung(205, 1, QVariant(QMetaType(QMetaType::QDateTime)), zeit(5, 5), 1, 3);   // no start
        belegung(206, 1, zeit(4, 28), zeit(5, 2), 1, 5);          // ends in the month

        // Three entries fall into May and the fourth on the morning of 1 June, just past the end
        // that history() passes.
        sql("insert into nutzerhistorie (datum, tabellenname, datensatzzaehler, feldname) values "
            "(?, 'fuehrungen', 101, 'preis'), (?, 'fuehrungen', 102, 'preis'), (?, 'gruppen', 1, 'name'), "
            "(?, 'fuehrungen', 101, 'von')",
            {zeit(5, 1, 10), zeit(5, 31, 12), zeit(5, 31), zeit(6, 1, 8)});

        sql("insert into besucherzaehlpunkte (zaehler, name) values (1, 'Eingang')");
        sql("insert into besucherkategorien (zaehler, name) values (1, 'Kinder')");
        // Entry 1 lies in the afternoon of the last day of May, entry 2 outside the month.
        sql("insert into statistikeingaben (zaehler, datum, herkunft, besucherzaehlpunkt, besucherkategorie, "
            "besucheranzahl) values (1, ?, 5, 1, 1, 12), (2, ?, 5, 1, 1, 3)",
            {zeit(5, 31, 15), zeit(6, 2, 9)});
    }

private slots:
    // The rows are written before the module logs in, so whatever it reads then finds them. The
    // fixed clock supplies the year for a search text such as "31.5".
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        fixture();
        m_modul = m_db->anmelden();
        setzeUhr(zeit(6, 15, 12));
    }

    void cleanupTestCase()
    {
        // The module goes first, while the database it works on still exists.
        m_modul.reset();
        setzeUhr({});
    }

    // Each row carries a function that changes a fresh Tourfilter. The F(...) around the lambda is
    // needed because a value must have exactly the type its column was declared with.
    void tourList_data()
    {
        QTest::addColumn<std::function<void(Tourfilter &)>>("setzen");
        QTest::addColumn<QList<int>>("touren");
        using F = std::function<void(Tourfilter &)>;

        // 103 starts before the month, 104 ends after midnight of the following day.
        QTest::newRow("Zeitraum") << F([](Tourfilter &) {}) << QList<int>{102, 107, 108, 101};
        QTest::newRow("absteigend") << F([](Tourfilter &f) { f.aufsteigend = false; })
                                    << QList<int>{101, 108, 107, 102};
        // 105 is cancelled and 106 called off; one flag brings back both, sorted in by start.
        QTest::newRow("mit Stornos") << F([](Tourfilter &f) { f.stornos = true; })
                                     << QList<int>{102, 105, 106, 107, 108, 101};
        QTest::newRow("nur stornierte") << F([](Tourfilter &f) { f.stornos = f.nurstornierte = true; })
                                        << QList<int>{105};
        // The three restrictions add up rather than narrow each other: 105 is cancelled, 106
        // called off, and for 108 nobody appeared.
        QTest::newRow("stornierte, abgesagte, ausgefallene")
            << F([](Tourfilter &f) { f.stornos = f.nurstornierte = f.nurabgesagte = f.nurausfall = true; })
            << QList<int>{105, 106, 108};
        // Cancelled tours are left out without stornos, and nurstornierte wants nothing else, so
        // the result is empty.
        QTest::newRow("nur stornierte ohne Stornos") << F([](Tourfilter &f) { f.nurstornierte = true; })
                                                     << QList<int>{};
        QTest::newRow("Sprache") << F([](Tourfilter &f) { f.sprache = "DEUTSCH"; }) << QList<int>{101};
        QTest::newRow("Gruppenname") << F([](Tourfilter &f) { f.gruppe = true; f.gruppenname = "mü"; })
                                     << QList<int>{108, 101};
        // The underscore counts as a character. As a wildcard it would match Müller and list 101
        // and 108.
        QTest::newRow("Gruppenname wörtlich") << F([](Tourfilter &f) { f.gruppe = true; f.gruppenname = "M_ller"; })
                                              << QList<int>{};
        QTest::newRow("Gruppentyp") << F([](Tourfilter &f) { f.typ = "schule"; }) << QList<int>{102};
        QTest::newRow("Gruppe") << F([](Tourfilter &f) { f.gruppennr = 4; }) << QList<int>{107};
        // Both fuehrungen and gruppen have a column herkunft; the bare name must mean the tour's,
        // which is 5 for 102.
        QTest::newRow("Herkunftsliste") << F([](Tourfilter &f) { f.herkunft = "(herkunft='5') OR (herkunft='9')"; })
                                        << QList<int>{102};
        // The offer is reached through the topic: 101 has topic 1, which belongs to offer 1, while
        // tours without a topic drop out.
        QTest::newRow("Angebotsliste") << F([](Tourfilter &f) { f.angebote = "(themen.angebot='1')"; })
                                       << QList<int>{101};
        QTest::newRow("Länderliste") << F([](Tourfilter &f) { f.laender = "(gruppen.ort='Potsdam')"; })
                                     << QList<int>{107};
        // 107 is found by the name Lindenberg. The tours of group 3 would match by the street
        // Lindenweg, but they are cancelled or called off.
        QTest::newRow("Suchtext") << F([](Tourfilter &f) { f.suche = "LINDEN"; }) << QList<int>{107};
        // A date of this year (the clock stands in June 2015); 104 ends after the period.
        QTest::newRow("Suchtext Datum") << F([](Tourfilter &f) { f.suche = "31.5"; }) << QList<int>{101};
        QTest::newRow("Suchtext Datum mit Jahr") << F([](Tourfilter &f) { f.suche = "1.5.2015"; }) << QList<int>{102};
        // Finds the guide entered in the tour itself; 107 has Lang merely as a further guide and
        // is not listed.
        QTest::newRow("Suchtext Guide") << F([](Tourfilter &f) { f.suche = "lang"; }) << QList<int>{102, 108};
        QTest::newRow("angelegt vom Benutzer") << F([](Tourfilter &f) { f.guideindex = 2; }) << QList<int>{107};
        // Compares with the guide linked to the user, number 1. 107 has that guide only through
        // guidefuehrungen and stays out, unlike with the guide filter.
        QTest::newRow("Guide des Benutzers") << F([](Tourfilter &f) { f.guideindex = 0; }) << QList<int>{101};
        // 102 is cash too but paid, which leaves 108.
        QTest::newRow("offen bar") << F([](Tourfilter &f) { f.baroffen = true; }) << QList<int>{108};
        QTest::newRow("Zahlung am") << F([](Tourfilter &f) { f.datumfeld = "Zahlung am"; }) << QList<int>{102};
        // The direction applies to both columns: Lang with 20 May before 1 May, then Kurz, and
        // last the tour without a guide, whose name is NULL.
        QTest::newRow("Sortierung mehrerer Spalten")
            << F([](Tourfilter &f) { f.sortierung = "guidename, von"; f.aufsteigend = false; })
            << QList<int>{108, 102, 101, 107};
    }

    void tourList()
    {
        QFETCH(std::function<void(Tourfilter &)>, setzen);
        QFETCH(QList<int>, touren);
        // User 9 created tour 107 and guide 1 leads tour 101; the two rows with a guideindex
        // depend on these numbers.
        Globalkonfig.Benutzernr = 9;
        Globalkonfig.benutzerguidezaehler = 1;
        Tourfilter filter;
        setzen(filter);
        filter.anzeigen();
        Abfrage *liste = datenbank->SQLFuehrungen;
        QCOMPARE(zeilen(liste), touren);
        QCOMPARE(liste->recordCount(), touren.size());

        // Read by key, the list holds the statement's rows in its order, every field alike.
        const Listenabfrage anweisung = liste->listenabfrage();
        // The list's own statement, run directly with the same bound values, serves as the
        // reference for rows and order.
        QSqlQuery direkt = m_db->verbindung().ausfuehren(anweisung.sql, anweisung.werte);
        QCOMPARE(liste->listenlaenge(), touren.size());
        const QVector<QVector<QVariant>> abschnitt = liste->listenabschnitt(0, touren.size());
        // Asking for three columns by index must give the same values as the full rows: position k
        // of the narrow row corresponds to column felder.at(k) of the wide one.
        const QVector<int> felder{liste->feldindex("guidename"), liste->feldindex("von"), liste->feldindex("zaehler")};
        const QVector<QVector<QVariant>> schmal = liste->listenabschnitt(0, touren.size(), felder);
        for (int i = 0; direkt.next(); ++i) {
            for (int f = 0; f < liste->fieldCount(); ++f)
                QCOMPARE(abschnitt.at(i).at(f), Feldwert(direkt.value(f), liste->spalte(f).art));
            for (int k = 0; k < felder.size(); ++k)
                QCOMPARE(schmal.at(i).at(k), abschnitt.at(i).at(felder.at(k)));
        }

        // The figures of the status bar come out as over the whole statement.
        // (the offer's name needs the topic's join, the guide's name its own; the count neither).
        for (const QString &figuren : {QStringLiteral("count(*)"),
                                       QStringLiteral("count(*), sum(teilnehmerzahl), sum(gesamtpreisspalte)"),
                                       QStringLiteral("max(guidename), min(gebuchtvon), max(angebotsname)")}) {
            // The statement becomes a subquery, which MariaDB accepts only with an alias, hence
            // the x. The bound values stay the same.
            QSqlQuery ganz = m_db->verbindung().ausfuehren("select " + figuren + " from (" + anweisung.sql + ") x",
                                                           anweisung.werte);
            QVERIFY(ganz.next());
            const QVector<QVariant> werte = Listenaggregatlesen(*liste, figuren);
            QCOMPARE(werte.size(), ganz.record().count());
            for (int i = 0; i < werte.size(); ++i)
                QCOMPARE(werte.at(i).toString(), ganz.value(i).toString());
        }
    }

    // With guide or themen set, the filter value is the current row of the Guides or Themen
    // dataset, so locate() has to come before anzeigen().
    void tourListGuideAndTopicFollowTheirTables()
    {
        Tourfilter filter;
        QVERIFY(datenbank->Guides->locate("zaehler", 1));
        filter.guide = true;
        filter.anzeigen();
        // 107 has guide 1 and guide 2 as further guides; it is listed once.
        QCOMPARE(zeilen(datenbank->SQLFuehrungen), QList<int>({107, 101}));

        QVERIFY(datenbank->Themen->locate("zaehler", 2));
        // Cleared because the filters combine; guide 1 does not lead 102 and would empty the list.
        filter.guide = false;
        filter.themen = true;
        filter.anzeigen();
        QCOMPARE(zeilen(datenbank->SQLFuehrungen), QList<int>({102}));
    }

    // Joined tables repeat column names, and the suffix follows the order in which they are
    // selected. Code that reads zaehler_1 or sprache_1 depends on that order, so inserting a
    // column in the builder can shift its meaning.
    void tourListNamesTheJoinedColumns()
    {
        Tourfilter filter;
        filter.anzeigen();
        Abfrage *q = datenbank->SQLFuehrungen;
        QVERIFY(q->locate("zaehler", 102));
        QCOMPARE(q->fieldByName("gruppenzaehler").asInteger(), 2);
        QCOMPARE(q->fieldByName("zaehler_1").asInteger(), 2);        // the group's key
        QCOMPARE(q->fieldByName("zaehler_2").asInteger(), 2);        // the topic's key
        // The organisation comes first and the name stands in where there is none, as for tour 101
        // below.
        QCOMPARE(q->fieldByName("gebuchtvon").asString(), QString("Gymnasium Nord"));
        QCOMPARE(q->fieldByName("fuehrungsherkunft").asInteger(), 5);
        // The bare herkunft is the group's; the tour's own is available as fuehrungsherkunft.
        QCOMPARE(q->fieldByName("herkunft").asString(), QString("Südkreis"));
        QCOMPARE(q->fieldByName("sprache").asString(), QString("englisch"));
        QCOMPARE(q->fieldByName("guidename").asString(), QString("Lang"));
        QCOMPARE(q->fieldByName("angebotsname").asString(), QString("Erwachsene"));
        QCOMPARE(q->fieldByName("thema").asString(), QString("Museum"));
        QVERIFY(q->fieldByName("bezahlt").asBoolean());
        // A true value is shown as "X" and not as a number.
        QCOMPARE(q->anzeigetext("bezahlt", q->value("bezahlt")), QString("X"));
        QVERIFY(q->locate("zaehler", 101));
        QCOMPARE(q->fieldByName("gebuchtvon").asString(), QString("Müller"));
        QCOMPARE(q->fieldByName("sprache_1").asString(), QString("Deutsch"));   // the group's language
        QCOMPARE(q->fieldByName("von").asDateTime(), zeit(5, 31, 10));
        QCOMPARE(Formate.kurzesDatum, QString("dd.mm.yyyy"));
    }

    // Each row spoils one of the three texts that end up in the statement as names and so cannot
    // be bound as values.
    void tourListRefusesForeignTexts_data()
    {
        QTest::addColumn<QString>("sortierung");
        QTest::addColumn<QString>("gruppierfeld");
        QTest::addColumn<QString>("datumfeld");
        QTest::newRow("Sortierung") << "von; delete from fuehrungen" << "" << "";
        QTest::newRow("unbekannte Spalte") << "kennwort" << "" << "";
        QTest::newRow("Gruppierung") << "c" << "sprache) from fuehrungen --" << "";
        QTest::newRow("Datumsbezug") << "von" << "" << "gestern";
    }

    void tourListRefusesForeignTexts()
    {
        QFETCH(QString, sortierung);
        QFETCH(QString, gruppierfeld);
        QFETCH(QString, datumfeld);
        Tourfilter filter;
        filter.sortierung = sortierung;
        filter.gruppierfeld = gruppierfeld;
        filter.datumfeld = datumfeld;
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, filter.anzeigen());
        // The ten tours of the fixture are still there, so no appended statement was run.
        QCOMPARE(m_db->verbindung().einzelwert("select count(*) from fuehrungen").toInt(), 10);
    }

    // A gruppierfeld sends the result to SQLFuehrungen3 instead of SQLFuehrungen, and "c" then
    // sorts by the number of tours per group.
    void groupedToursCountAndSumAsTheyAre()
    {
        Tourfilter filter;
        filter.gruppierfeld = "guidename";
        filter.sortierung = "c";
        filter.anzeigen();
        Abfrage *q = datenbank->SQLFuehrungen3;
        QMap<QString, QList<double>> gruppen;
        for (q->first(); !q->eof(); q->next())
            gruppen.insert(q->fieldByName("gruppierung").asString(),
                           {q->fieldByName("c").asFloat(), q->fieldByName("teilnehmerzahl").asFloat(),
                            q->fieldByName("preis").asFloat()});
        QCOMPARE(gruppen.size(), 3);
        // preis is the sum of participants times price, not the sum of the prices; Lang has 20 + 4
        // = 24 participants in 102 and 108.
        QCOMPARE(gruppen.value("Lang"), QList<double>({2, 24, 70}));   // 20 × 3 + 4 × 2.5
        QCOMPARE(gruppen.value("Kurz"), QList<double>({1, 10, 50}));
        QCOMPARE(gruppen.value(""), QList<double>({1, 0, 0}));          // 107 without guide
        // The order is ascending, so the largest group, Lang with two tours, comes last.
        q->last();
        QCOMPARE(q->fieldByName("c").asInteger(), 2);                    // ordered by the count
    }

    // Unlike tours, bookings need not lie inside the period; touching it is enough. 201 covers the
    // whole month, 206 ends in it, and 202 starts at 18:00 on its last day.
    void roomBookingsTouchingThePeriod_data()
    {
        QTest::addColumn<bool>("raumfilter");
        QTest::addColumn<QString>("herkunft");
        QTest::addColumn<QList<int>>("belegungen");
        QTest::addColumn<int>("gruppennr");
        QTest::addColumn<int>("raumnr");
        QTest::addColumn<QString>("vorort");
        QTest::newRow("Zeitraum") << false << "" << QList<int>{201, 206, 202} << 0 << 0 << "";
        // raumfilter takes the room from the current row of Raeume, while raumnr in the rows below
        // names it directly.
        QTest::newRow("Raum") << true << "" << QList<int>{202} << 0 << 0 << "";
        QTest::newRow("Herkunft") << false << "(herkunft='5')" << QList<int>{206} << 0 << 0 << "";
        QTest::newRow("gewählte Gruppe") << false << "" << QList<int>{206, 202} << 1 << 0 << "";
        QTest::newRow("gewählter Raum") << false << "" << QList<int>{201, 206} << 0 << 1 << "";
        QTest::newRow("Gruppe und Raum") << false << "" << QList<int>{206} << 1 << 1 << "";
        QTest::newRow("vor Ort") << false << "" << QList<int>{201} << 0 << 0 << "Herr Ost";
    }

    void roomBookingsTouchingThePeriod()
    {
        QFETCH(bool, raumfilter);
        QFETCH(QString, herkunft);
        QFETCH(QList<int>, belegungen);
        QFETCH(int, gruppennr);
        QFETCH(int, raumnr);
        QFETCH(QString, vorort);
        // Runs for each row but sets the same value, so the order of the rows does not matter.
        // Booking 201 alone then matches the contact person.
        sql("update raumbelegungen set ansprechpartnervorort = 'Herr Ost' where zaehler = 201");
        QVERIFY(datenbank->Raeume->locate("zaehler", 2));
        datenbank->Raumbelegungenanzeigen(zeit(5, 1), zeit(5, 31), "von", false, raumfilter, true, herkunft, nullptr,
                                          gruppennr, raumnr, vorort);
        QCOMPARE(zeilen(datenbank->sqlraumbelegungen), belegungen);
    }

    void roomBookingColumns()
    {
        datenbank->Raumbelegungenanzeigen(zeit(5, 1), zeit(5, 31), "", false, false, false, "");
        Abfrage *q = datenbank->sqlraumbelegungen;
        QVERIFY(q->locate("zaehler", 202));
        QCOMPARE(q->fieldByName("zaehler_1").asInteger(), 2);   // the room
        QCOMPARE(q->fieldByName("bezeichnung").asString(), QString("Foyer"));
        QCOMPARE(q->fieldByName("name").asString(), QString("Müller"));
        QCOMPARE(q->fieldByName("gruppenname").asString(), QString("Müller"));
        // ort joins postcode and town; group 2 has no postcode, and its town then appears without
        // a leading blank.
        QCOMPARE(q->fieldByName("ort").asString(), QString("10115 Berlin"));
        QCOMPARE(q->fieldByName("bemerkungen").asString(), QString("Belegung"));
        QVERIFY(q->locate("zaehler", 201));
        QCOMPARE(q->fieldByName("ort").asString(), QString("Hamburg"));   // no postcode
        QCOMPARE(q->recordCount(), 3);
    }

    void addressList_data()
    {
        QTest::addColumn<std::function<void(Adressfilter &)>>("setzen");
        QTest::addColumn<QList<int>>("adressen");
        using F = std::function<void(Adressfilter &)>;
        // Address 6 is the web import and shows up only with webdaten set.
        QTest::newRow("alle ohne Webdaten") << F([](Adressfilter &) {}) << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("mit Webdaten") << F([](Adressfilter &f) { f.webdaten = true; }) << QList<int>{1, 2, 3, 4, 5, 6};
        // Each word has to occur, but not in the same field: for 3 one is in the street and the
        // other in the town.
        QTest::newRow("zwei Wörter") << F([](Adressfilter &f) { f.suche = "Linden Berlin"; }) << QList<int>{3};
        QTest::newRow("ein Wort") << F([](Adressfilter &f) { f.suche = "linden"; }) << QList<int>{3, 4};
        // Berlin appears in towns and in no name, so the restricted search finds nothing.
        QTest::newRow("nur im Namen") << F([](Adressfilter &f) { f.suche = "berlin"; f.nurname = true; })
                                      << QList<int>{};
        QTest::newRow("privat") << F([](Adressfilter &f) { f.privat = true; }) << QList<int>{1, 3, 4, 5};
        QTest::newRow("Institutionen") << F([](Adressfilter &f) { f.institutionen = true; }) << QList<int>{2};
        // Both flags together widen the selection to either kind instead of excluding each other.
        QTest::newRow("beides") << F([](Adressfilter &f) { f.privat = f.institutionen = true; })
                                << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("Herkunft beginnt") << F([](Adressfilter &f) { f.herkunft = "nord"; }) << QList<int>{1};
        // For addresses typ is compared with the kind of school; Gymnasium Nord, an organisation
        // name, does not match.
        QTest::newRow("Schulform") << F([](Adressfilter &f) { f.typ = "gymnasium"; }) << QList<int>{1};
        QTest::newRow("halb leer") << F([](Adressfilter &f) { f.halbleere = true; }) << QList<int>{5};
        QTest::newRow("leere nicht") << F([](Adressfilter &f) { f.leerenicht = true; }) << QList<int>{1, 2, 3, 4};
        QTest::newRow("Kategorie") << F([](Adressfilter &f) { f.kategorie = "(gruppennrkategorienr.kategorienr='7')"; })
                                   << QList<int>{1};
        QTest::newRow("Verteiler") << F([](Adressfilter &f) { f.verteiler = "(verteilerprionr='3')"; })
                                   << QList<int>{2};
        // The two selections are joined by "or": 2 comes from the distribution list and 1 from the
        // category.
        QTest::newRow("Verteiler oder automatisch")
            << F([](Adressfilter &f) { f.verteiler = "(verteilerprionr='3')"; f.automatisch = "(kategorienr='7')"; })
            << QList<int>{1, 2};
        QTest::newRow("automatisch allein") << F([](Adressfilter &f) { f.automatisch = "(kategorienr='7')"; })
                                            << QList<int>{1};
        // Empty brackets mean no selection, so the full list appears and not an empty one.
        QTest::newRow("automatisch leer") << F([](Adressfilter &f) { f.automatisch = "()"; })
                                          << QList<int>{1, 2, 3, 4, 5};
        // The text contains a bare "or" and must hold together as one condition beside the others.
        // Address 6 is in Berlin as well but, as a web entry, must stay out.
        QTest::newRow("Filterdialog") << F([](Adressfilter &f) { f.filter = "ort = 'Berlin' or ort = 'Potsdam'"; f.privat = true; })
                                      << QList<int>{1, 3, 4};
        // Schulz, Müller, Lindenberg, Berg, and finally the empty name.
        QTest::newRow("absteigend nach Name") << F([](Adressfilter &f) { f.sortierung = "name"; f.aufsteigend = false; })
                                              << QList<int>{2, 1, 4, 3, 5};
    }

    void addressList()
    {
        QFETCH(std::function<void(Adressfilter &)>, setzen);
        QFETCH(QList<int>, adressen);
        // With this switch off, distribution list and automatic selection add up, which the row
        // with both of them expects.
        Globalkonfig.Gruppenverteilermittelsundverknuepfen = false;
        Adressfilter filter;
        setzen(filter);
        filter.ausfuehren();
        QCOMPARE(zeilen(datenbank->SQLGruppen), adressen);
        QCOMPARE(datenbank->SQLGruppen->recordCount(), adressen.size());
    }

    // A new run of the builder returns to the row with the same key if it is still listed: 3 is in
    // Berlin and survives the search. With a category condition the assignment's columns join the
    // list, gruppennr under the suffix _1.
    void addressListKeepsItsRowAndNamesCategoryColumns()
    {
        Adressfilter filter;
        filter.ausfuehren();
        QVERIFY(datenbank->SQLGruppen->locate("zaehler", 3));
        filter.suche = "berlin";
        filter.ausfuehren();
        QCOMPARE(datenbank->SQLGruppen->fieldByName("zaehler").asInteger(), 3);

        filter.suche.clear();
        filter.kategorie = "(kategorienr='7') or (kategorienr='8')";
        filter.ausfuehren();
        Abfrage *q = datenbank->SQLGruppen;
        QVERIFY(q->locate("zaehler", 2));
        QCOMPARE(q->fieldByName("gruppennr_1").asInteger(), 2);
        QCOMPARE(q->fieldByName("kategorienr").asInteger(), 8);

        // The sort column must be one of the list's own, as in the tour list.
        filter.sortierung = "passwort";
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, filter.ausfuehren());
    }

    // The views follow the list when it is read again; a handler of theirs
    // that cannot read its table is shown once, and the program goes on.
    void failingRowHandlerIsShownOnce()
    {
        SkriptAntwortgeber antwort;
        // Takes away the table the handler reads, so its query throws while the list is moving its
        // row.
        sql("alter table nutzer rename to nutzer_weg");
        Abfrage *q = datenbank->SQLGruppen;
        const auto verbindung = connect(q, &Datenmenge::bewegt, this, [] {
            datenbank->Connection.einzelwert(QStringLiteral("select name from nutzer where zaehler = 1"));
        });
        Adressfilter filter;
        filter.ausfuehren();
        // The handler has to go before the next test, since SQLGruppen is shared; the table gets
        // its name back for the same reason.
        disconnect(verbindung);
        sql("alter table nutzer_weg rename to nutzer");
        QCOMPARE(antwort.meldungen.size(), 1);
        QVERIFY2(antwort.meldungen.at(0).text.contains("nutzer"), qPrintable(antwort.meldungen.at(0).text));
        // The error in the handler must not close the list that raised the signal.
        QVERIFY(q->active());
    }

    // The type-ahead and the position search find a beginning under the
    // engine's own collation: umlauts, ß, a capital last letter.
    void positionOfABeginning_data()
    {
        // anfang is the typed beginning and zaehler the key expected at the position found, with
        // -1 for no match. "Jö" would sort between Jäger and Meier, where no row begins that way.
        QTest::addColumn<QString>("anfang");
        QTest::addColumn<int>("zaehler");
        QTest::newRow("Jä") << "Jä" << 901;
        QTest::newRow("Straß") << "Straß" << 902;
        QTest::newRow("ä") << "ä" << 903;
        QTest::newRow("Z") << "Z" << 905;
        QTest::newRow("zi") << "zi" << 905;
        QTest::newRow("none") << "Jö" << -1;
    }
    void positionOfABeginning()
    {
        QFETCH(QString, anfang);
        QFETCH(int, zaehler);
        // Also clears rows that a failed check left behind, because a failing QCOMPARE returns
        // before the delete at the end.
        sql("delete from gruppen where zaehler > 900");
        sql("insert into gruppen (zaehler, name) values (901, 'Jäger'), (902, 'Straßburg'), (903, 'äpfel'), "
            "(904, 'Meier'), (905, 'Zimmer')");
        Abfrage q(&m_db->verbindung());
        // Sorted by the searched column first, with the key to settle equal names, so a position
        // is unambiguous.
        q.setSql("select zaehler, name from gruppen where zaehler > 900 order by name, zaehler");
        q.open();
        const qint64 position = q.positionSuchen("name", anfang, true);
        if (zaehler < 0) {
            QCOMPARE(position, qint64(-1));
        } else {
            // positionSuchen returns a position and does not serve as a key; the cursor is moved
            // there before the key is read.
            QVERIFY(q.gehezuPosition(position));
            QCOMPARE(q.fieldByName("zaehler").asInteger(), zaehler);
        }
        sql("delete from gruppen where zaehler > 900");
    }

    // With groupby set, SQLGruppen delivers one row per value with the count c and the figure p,
    // here 100 for each address counted. The three of Berlin include web entry 6; the empty group
    // is address 5, which has no town.
    void groupedAddresses()
    {
        Adressfilter filter;
        filter.groupby = "ort";
        filter.ausfuehren();
        Abfrage *q = datenbank->SQLGruppen;
        QStringList werte;
        for (q->first(); !q->eof(); q->next())
            werte << QStringLiteral("%1:%2:%3").arg(q->fieldByName("gruppierung").asString(),
                                                    q->fieldByName("c").asString(), q->fieldByName("p").asString());
        QCOMPARE(werte, QStringList({":1:100", "Berlin:3:300", "Hamburg:1:100", "Potsdam:1:100"}));
        filter.groupby = "kategorien.kategorie";
        // The names are inserted just for this grouping: addresses 1 and 2 have categories 7 and
        // 8, so two groups of one result.
        sql("insert into kategorien (zaehler, kategorie) values (7, 'Presse'), (8, 'Schulen')");
        filter.ausfuehren();
        QCOMPARE(zeilen(q, "c"), QList<int>({1, 1}));
        sql("delete from kategorien");
    }

    // The names are in descending order: Lang, Kurz and, if those who left are included, Alt.
    void guideList_data()
    {
        QTest::addColumn<QString>("herkunft");
        QTest::addColumn<QString>("angebote");
        QTest::addColumn<QString>("themen");
        QTest::addColumn<bool>("auchabwesend");
        QTest::addColumn<QList<int>>("guides");
        QTest::newRow("tätig") << "" << "" << "" << false << QList<int>{2, 1};
        QTest::newRow("auch ausgeschiedene") << "" << "" << "" << true << QList<int>{2, 1, 3};
        QTest::newRow("Herkunft") << "(herkunft='5')" << "" << "" << false << QList<int>{2};
        QTest::newRow("Angebot") << "" << "(themen.angebot='2')" << "" << false << QList<int>{2};
        // The condition texts speak of columns of themen, but the hits come from the assignments
        // in guideangebote and guidethemen; the value here is the topic's number and not its
        // title.
        QTest::newRow("Thema") << "" << "" << "(themen.fuehrungsplanungstitel='1')" << false << QList<int>{1};
    }

    void guideList()
    {
        QFETCH(QString, herkunft);
        QFETCH(QString, angebote);
        QFETCH(QString, themen);
        QFETCH(bool, auchabwesend);
        QFETCH(QList<int>, guides);
        datenbank->SQLGuidesausfuehren(herkunft, angebote, themen, false, auchabwesend, "name", false);
        QCOMPARE(zeilen(datenbank->sqlGuides), guides);
    }

    void topics()
    {
        datenbank->SQLThemenausfuehren(false, "thema", true);
        QCOMPARE(zeilen(datenbank->SQLThemen), QList<int>({1}));   // 3 has no flag: in neither list
        // Ascending is the default of an SQL order, and the statement is expected to leave the
        // word out.
        QVERIFY(!datenbank->SQLThemen->sql().contains("ASC", Qt::CaseInsensitive));
        datenbank->SQLThemenausfuehren(true, "thema", false);
        QCOMPARE(zeilen(datenbank->SQLThemen), QList<int>({2}));
    }

    void history_data()
    {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QString>("datensatz");
        QTest::addColumn<QString>("tabelle2");
        QTest::addColumn<int>("anzahl");
        QTest::newRow("Zeitraum") << "" << "" << "" << 3;
        QTest::newRow("Tabelle") << "fuehrungen" << "" << "" << 2;
        // The second table adds to the first: two entries for fuehrungen and one for gruppen.
        QTest::newRow("zwei Tabellen") << "fuehrungen" << "" << "gruppen" << 3;
        QTest::newRow("Datensatz") << "fuehrungen" << "101" << "" << 1;
    }

    void history()
    {
        QFETCH(QString, tabelle);
        QFETCH(QString, datensatz);
        QFETCH(QString, tabelle2);
        QFETCH(int, anzahl);
        // A format other than the default shows whether the builder leaves the global setting as
        // it found it.
        Formate.kurzesDatum = "dd.MM.yy";
        // The callers pass the day after the last day wanted.
        datenbank->SQLNutzerhistorieausfuehren(zeit(5, 1), zeit(6, 1), tabelle, datensatz, "datum", "", "", tabelle2, "");
        QCOMPARE(datenbank->SQLNutzerhistorie->recordCount(), anzahl);
        QCOMPARE(Formate.kurzesDatum, QString("dd.MM.yy"));
        // Puts the default formats back for the tests that follow.
        Formate = Datumsformate();
    }

    // The total is passed as text and the share computed from it: 2 of 3 gives 66.67 percent, and
    // times 100, rounded, 6667. Since the text becomes part of the statement, anything but a
    // number is refused.
    void groupedHistoryShares()
    {
        datenbank->SQLNutzerhistorieausfuehren(zeit(5, 1), zeit(6, 1), "", "", "", "feldname", "3", "", "");
        Abfrage *q = datenbank->SQLNutzerhistorie;
        QVERIFY(q->locate("gruppierung", "preis"));
        QCOMPARE(q->fieldByName("c").asInteger(), 2);
        QCOMPARE(qRound(q->fieldByName("p").asFloat() * 100), 6667);
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, datenbank->SQLNutzerhistorieausfuehren(
                                                      zeit(5, 1), zeit(6, 1), "", "", "", "feldname", "3; x", "", ""));
    }

    // The period applies to the end of the reservation and not to the tour: 109 takes place on 10
    // June but is held until 15 May.
    void reservations()
    {
        datenbank->SQLReservierungenausfuehren(zeit(5, 1), zeit(5, 31));
        // 110 has no guide and is not listed.
        QCOMPARE(zeilen(datenbank->SQLReservierungen), QList<int>({109}));
        QCOMPARE(datenbank->SQLReservierungen->fieldByName("reserviertbis").asDate(), QDate(2015, 5, 15));
        // A user with an origin sees the tours of that origin only.
        Globalkonfig.BenutzerHerkunft = "süd";
        // "süd" leads to origin 5 regardless of case. 109 has no origin yet and disappears until
        // the update gives it one.
        datenbank->SQLReservierungenausfuehren(zeit(5, 1), zeit(5, 31));
        QCOMPARE(zeilen(datenbank->SQLReservierungen), QList<int>());
        sql("update fuehrungen set herkunft = 5 where zaehler = 109");
        datenbank->SQLReservierungenausfuehren(zeit(5, 1), zeit(5, 31));
        QCOMPARE(zeilen(datenbank->SQLReservierungen), QList<int>({109}));
        // The setting is global and would narrow later lists as well.
        Globalkonfig.BenutzerHerkunft.clear();
    }

    void visitorCounts()
    {
        // The end is given as midnight of 31 May, yet the entry of that day at 15:00 is included.
        datenbank->SQLStatistikeingabenausfuehren("", zeit(5, 1), zeit(5, 31), "1", "", "datum", true);
        Abfrage *q = datenbank->SQLStatistikeingaben;
        QCOMPARE(zeilen(q), QList<int>({1}));
        // zeilen() left the cursor behind the last row.
        q->first();
        // The suffixes follow the joins: _1 is the origin, _2 the counting point and _3 the
        // visitor category.
        QCOMPARE(q->fieldByName("zaehler_1").asInteger(), 5);
        QCOMPARE(q->fieldByName("herkunft_1").asString(), QString("Süd"));
        QCOMPARE(q->fieldByName("name").asString(), QString("Eingang"));
        QCOMPARE(q->fieldByName("zaehler_2").asInteger(), 1);
        QCOMPARE(q->fieldByName("name_1").asString(), QString("Kinder"));
        QCOMPARE(q->fieldByName("zaehler_3").asInteger(), 1);
        datenbank->SQLStatistikeingabenausfuehren("(herkunft='6')", zeit(5, 1), zeit(6, 30), "", "", "", true);
        QCOMPARE(zeilen(q), QList<int>());
        datenbank->SQLStatistikeingabenausfuehren("(herkunft='5')", zeit(5, 1), zeit(6, 30), "", "", "", true);
        QCOMPARE(q->recordCount(), 2);
    }

    void designTimeStatementsOpen()
    {
        // A module fresh from its creation, before any builder ran.
        {
            TDatenbank frisch;
            for (const char *name : {"SQLFuehrungen", "SQLReservierungen", "sqlraumbelegungen", "sqlraumbelegungen2",
                                     "SQLStatistikeingaben", "sqlGuides2", "SQLGruppen", "sqlinfos",
                                     "fuehrungenraeume", "SQLThemen", "sqlGuides", "SQLNutzerhistorie"}) {
                // The lookup goes by object name and distinguishes case, so the mixed spellings in
                // the list have to match the module's.
                Abfrage *q = frisch.findChild<Abfrage *>(name);
                QVERIFY2(q, name);
                q->open();
                QVERIFY2(q->recordCount() >= 0, name);
            }
            Abfrage *touren = frisch.SQLFuehrungen;
            // Before a builder runs there is no period or filter, so all ten tours appear.
            QCOMPARE(touren->recordCount(), 10);
            QVERIFY(touren->locate("zaehler", 102));
            // The statement set at creation gives the group's name here, whereas the one from the
            // builder prefers the organisation, Gymnasium Nord.
            QCOMPARE(touren->fieldByName("gebuchtvon").asString(), QString("Schulz"));
        }
        // Points the global at the shared module again once the temporary one is destroyed, so
        // later code does not work with a dead object.
        datenbank = m_modul.get();
    }
};

QTEST_MAIN(TestAbfragen)
#include "tst_abfragen.moc"
