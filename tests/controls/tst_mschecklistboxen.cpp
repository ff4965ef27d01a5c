// The check list bound to a value table: its filling (order, keys, "leer",
// the user's origins ticked), its conditions and its keys.

#include "TestDatenbank.h"
#include "controls/Mschecklistboxen.h"
#include "data/Tabelle.h"
#include "data/Tools.h"

#include <QListWidget>
#include <QSqlQuery>
#include <QtTest>

// Runs Tmschecklistbox against a real test database. Each test inserts rows, wraps the value table
// in a Tabelle and constructs the box, which fills a plain QListWidget. The test then ticks items
// in that widget and compares the SQL conditions and key lists the box derives from the ticks.
// Keys are assigned by the database, so expected strings are built from the ids that the insert
// helper returns, not from fixed numbers.
class TestMschecklistboxen : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;

    Verbindung &v() { return m_db->verbindung(); }

    int anlegen(const QString &sql, const QVariantList &werte)
    {
        return v().ausfuehren(sql, werte).lastInsertId().toInt();
    }

    // Keeps the list's own order, so comparing the result checks the sorting as well as the
    // contents.
    static QStringList texte(const QListWidget &liste, bool nurAngehakt = false)
    {
        QStringList t;
        for (int i = 0; i < liste.count(); ++i)
            if (!nurAngehakt || liste.item(i)->checkState() == Qt::Checked)
                t << liste.item(i)->text();
        return t;
    }

    // The count check also guards first(), which must not be called on an empty list. A failing
    // QCOMPARE leaves only this helper; the calling test runs on.
    static void haken(QListWidget &liste, const QString &text)
    {
        const auto treffer = liste.findItems(text, Qt::MatchExactly);
        QCOMPARE(treffer.size(), 1);
        treffer.first()->setCheckState(Qt::Checked);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
    }

    // Qt Test calls this before each test function and each data row, so keys and rows of one run
    // cannot leak into the next.
    void init() { m_db->leeren({"bundeslaender", "herkunft", "herkunftzuordnung", "angebote", "themen"}); }

    void bundeslaenderMitLeer()
    {
        QStringList zaehler;
        for (const char *land : {"Sachsen", "Berlin", "", "Bayern", "Saar'land"})
            zaehler << QString::number(anlegen("insert into bundeslaender (bundesland) values (?)", {QString(land)}));
        Tabelle laender(&v(), "bundeslaender");
        QListWidget liste;
        Tmschecklistbox box(&liste, &laender, nullptr, "bundesland", "", "bundesland", false, {}, true);

        QCOMPARE(texte(liste), (QStringList{"leer", "Bayern", "Berlin", "Saar'land", "Sachsen"}));
        // Keys run parallel to the list entries, while zaehler is in insertion order: the sorted
        // Bayern, Berlin, Saar'land, Sachsen are therefore indices 3, 1, 4, 0. "leer" has the text
        // NULL as its key.
        QCOMPARE(box.Zaehlerstrlist, (QStringList{"NULL", zaehler[3], zaehler[1], zaehler[4], zaehler[0]}));
        // Five entries but four values: "leer" is not counted.
        QCOMPARE(box.anzahlwerte, 4);

        // Nothing ticked: no condition, and every key counts.
        QCOMPARE(box.getsqlstring(), QString());
        QCOMPARE(box.getsqlstring("gruppenbundesland", true, false), QString());
        QCOMPARE(box.GetWerteZaehlerchecked(), box.Zaehlerstrlist);

        haken(liste, "leer");
        haken(liste, "Berlin");
        // With false as the last argument the ticked texts are compared, not the keys.
        QCOMPARE(box.getsqlstring("gruppenbundesland", false, false),
                 QString("(gruppenbundesland is NULL) OR (gruppenbundesland='Berlin')"));
        // Negated, the parts are joined by AND. In SQL NULL<>'Berlin' is not true, so that part
        // admits NULL explicitly; the first part still excludes it because "leer" is ticked.
        // Bayern passes both.
        QCOMPARE(box.getsqlstring("gruppenbundesland", true, false),
                 QString("(gruppenbundesland is not NULL) AND ((gruppenbundesland<>'Berlin') or "
                         "(gruppenbundesland is NULL))"));
        QCOMPARE(box.getsqlstring(), QString("(bundesland is NULL) OR (bundesland=%1)").arg(zaehler[1]));
        QCOMPARE(box.GetWerteZaehlerchecked(), (QStringList{"NULL", zaehler[1]}));

        // Kept with a window's state and ticked again.
        const QStringList gemerkt = box.angehakteZaehler();
        // Replaces the ticks instead of adding to them: "leer" and "Berlin" are gone afterwards.
        box.setAngehakteZaehler({zaehler[4]});
        QCOMPARE(texte(liste, true), QStringList{"Saar'land"});
        // The apostrophe is doubled, otherwise it would end the SQL literal early.
        QCOMPARE(box.getsqlstring("land", false, false), QString("(land='Saar''land')"));
        box.setAngehakteZaehler(gemerkt);
        QCOMPARE(texte(liste, true), (QStringList{"leer", "Berlin"}));

        // Finds the value despite different case and leaves the table standing on that record,
        // which the next check reads.
        QCOMPARE(box.GetWerteZaehler("SAAR'LAND"), zaehler[4].toInt());
        QCOMPARE(laender.fieldByName("bundesland").asString(), QString("Saar'land"));
        QCOMPARE(box.GetWerteZaehler("Atlantis"), 0);
    }

    void herkunftDesBenutzersAngehakt_data()
    {
        QTest::addColumn<bool>("vorbelegen");
        QTest::addColumn<QStringList>("angehakt");
        QTest::newRow("user's origins") << true << QStringList{"Nord", "West"};
        QTest::newRow("not asked for") << false << QStringList{};
    }

    void herkunftDesBenutzersAngehakt()
    {
        QFETCH(bool, vorbelegen);
        QFETCH(QStringList, angehakt);
        QHash<QString, int> h;
        for (const char *name : {"West", "Nord", "Sued"})
            h[name] = anlegen("insert into herkunft (herkunft) values (?)", {QString(name)});
        const QString zuordnung = "insert into herkunftzuordnung (benutzer, guide, herkunft) values (?, ?, ?)";
        anlegen(zuordnung, {7, QVariant(), h["West"]});
        anlegen(zuordnung, {7, QVariant(), h["Nord"]});
        anlegen(zuordnung, {8, QVariant(), h["Sued"]});
        // Guide 7 shares the user's number, so Sued would be ticked if the box matched the wrong
        // column.
        anlegen(zuordnung, {QVariant(), 7, h["Sued"]});   // a guide's origin, not the user's
        // Must be set before the box is constructed, since the ticks are already expected right
        // after construction.
        Globalkonfig.Benutzernr = 7;

        Tabelle herkunft(&v(), "herkunft");
        Tabelle herkunftzuordnung(&v(), "herkunftzuordnung");
        QListWidget liste;
        Tmschecklistbox box(&liste, &herkunft, &herkunftzuordnung, "herkunft", "benutzer", "herkunft", vorbelegen,
                            "fuehrungen");
        // West was assigned before Nord, yet list and condition follow the sorted order.
        QCOMPARE(texte(liste), (QStringList{"Nord", "Sued", "West"}));
        QCOMPARE(texte(liste, true), angehakt);
        if (vorbelegen)
            QCOMPARE(box.getsqlstring(),
                     QString("(fuehrungen.herkunft=%1) OR (fuehrungen.herkunft=%2)").arg(h["Nord"]).arg(h["West"]));
    }

    // Offers are compared with the topic's offer, whatever column the caller names.
    void angeboteAufThemen()
    {
        const int fuehrung = anlegen("insert into angebote (name) values (?)", {"Führung"});
        const int workshop = anlegen("insert into angebote (name) values (?)", {"Workshop"});
        m_db->sql("insert into themen (thema, angebot) values (?, ?)", {"Dom", fuehrung});
        m_db->sql("insert into themen (thema, angebot) values (?, ?)", {"Malen", workshop});
        Tabelle angebote(&v(), "angebote");
        QListWidget liste;
        Tmschecklistbox box(&liste, &angebote, nullptr, "name", "", "name", false, "gruppen");
        haken(liste, "Workshop");
        const QString bedingung = box.getsqlstring("angebot", false, true);
        QCOMPARE(bedingung, QString("(themen.angebot=%1)").arg(workshop));
        // Running the condition shows that it is valid SQL and selects Malen alone, not just that
        // its text matches.
        QSqlQuery q = v().ausfuehren("select thema from themen where " + bedingung);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("Malen"));
        QVERIFY(!q.next());
    }
};

// QListWidget needs a QApplication, which the guiless main would not create.
QTEST_MAIN(TestMschecklistboxen)
#include "tst_mschecklistboxen.moc"
