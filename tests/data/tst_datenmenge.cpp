// The record cursors on both engines: paging, order, locate, range, filter,
// editing, bookmarks, second cursors, a lost connection and a post whose row
// cannot be read back.

#include "Relais.h"
#include "SkriptAntwortgeber.h"
#include "Sqliteunterbrechung.h"
#include "TestDatenbank.h"
#include "data/Abfrage.h"
#include "data/Listenmodell.h"
#include "data/Tabelle.h"

#include <QSqlQuery>
#include <QtTest>

class TestDatenmenge : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    QStringList m_namen;   // name of row i+1 as inserted (may be empty = NULL)
    int m_basis = 0;       // key of the first row minus one (keys are never reused)
    int k(int n) const { return m_basis + n; }

    Verbindung &v() { return m_db->verbindung(); }

    QStringList walk(Datenmenge &d, bool rueckwaerts = false)
    {
        QStringList seen;
        if (rueckwaerts) {
            for (d.last(); !d.bof(); d.prior())
                seen << d.fieldByName("zaehler").asString();
        } else {
            for (d.first(); !d.eof(); d.next())
                seen << d.fieldByName("zaehler").asString();
        }
        return seen;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>(TestDatenbank::Inhalt::Leer);
        TESTDATENBANK_BEREIT(*m_db);
        if (m_db->engine() == Engine::MySQL)
            m_db->sql("create table probe (zaehler int not null auto_increment primary key, name varchar(50), "
                      "zahl int, wert double, beginn datetime, tag date, aktiv tinyint(1) default 0, "
                      "notiz longtext, uhrzeit time) engine=InnoDB default charset=utf8mb4");
        else
            m_db->sql("create table probe (zaehler integer primary key autoincrement, name varchar(50) collate nocase, "
                      "zahl integer, wert double, beginn datetime, tag date, aktiv boolean default 0, "
                      "notiz text collate nocase, uhrzeit time)");
    }

    void init()
    {
        m_db->leeren({"probe"});
        // 60 rows: names repeat in varying letter case, some are NULL.
        static const QStringList stamm{"anna", "Bernd", "carla", "ANNA", "", "bernd", "Dora"};
        m_namen.clear();
        v().transaktionBeginnen();
        for (int i = 0; i < 60; ++i) {
            const QString name = stamm.at(i % stamm.size());
            m_namen << name;
            v().ausfuehren("insert into probe (name, zahl, beginn, aktiv) values (?, ?, ?, ?)",
                           {name.isEmpty() ? QVariant() : QVariant(name), i % 13,
                            QDateTime(QDate(2026, 12, 1).addDays(i % 20), QTime(9, 30)), i % 2 == 0});
        }
        v().transaktionAbschliessen();
        m_basis = v().einzelwert("select min(zaehler) from probe").toInt() - 1;
    }

    // Texts the databases hand over for dates and times, and texts that only
    // look like them.
    void pointInTimeFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("erwartet");
        const QDate tag(2026, 12, 18);
        QTest::newRow("date") << "2026-12-18" << QDateTime(tag, QTime(0, 0));
        QTest::newRow("blank, seconds") << "2026-12-18 09:30:15" << QDateTime(tag, QTime(9, 30, 15));
        QTest::newRow("T, minutes") << "2026-12-18T09:30" << QDateTime(tag, QTime(9, 30));
        QTest::newRow("milliseconds") << "2026-12-18T09:30:15.250" << QDateTime(tag, QTime(9, 30, 15, 250));
        QTest::newRow("one decimal") << "2026-12-18 09:30:15.2" << QDateTime(tag, QTime(9, 30, 15, 200));
        QTest::newRow("blanks around") << " 2026-02-28 " << QDateTime(QDate(2026, 2, 28), QTime(0, 0));
        QTest::newRow("29 February") << "2028-02-29 23:59:59" << QDateTime(QDate(2028, 2, 29), QTime(23, 59, 59));
        QTest::newRow("midnight of the next day") << "2026-12-18T24:00:00" << QDateTime(tag.addDays(1), QTime(0, 0));
        QTest::newRow("time alone") << "09:30:15" << QDateTime(QDate(1899, 12, 30), QTime(9, 30, 15));
        QTest::newRow("no such day") << "2026-02-30" << QDateTime();
        QTest::newRow("letters for digits") << "abcd-12-18" << QDateTime();
        QTest::newRow("hour out of range: the date") << "2026-12-18 25:00:00" << QDateTime(tag, QTime(0, 0));
        QTest::newRow("German form") << "18.12.2026" << QDateTime();
        QTest::newRow("with zone") << "2026-12-18T09:30:15Z" << QDateTime(tag, QTime(9, 30, 15), Qt::UTC);
        QTest::newRow("a name") << "Deutsch" << QDateTime();
        QTest::newRow("a postcode") << "10115" << QDateTime();
        QTest::newRow("a phone number") << "030-123 45" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }

    void pointInTimeFromText()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, erwartet);
        QCOMPARE(ZeitpunktAusWert(text), erwartet);
    }

    // A time field read as text: the time of a point in time, or a time alone.
    void timeFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("erwartet");
        QTest::newRow("point in time, T") << "2026-12-14T10:30:00.000" << QTime(10, 30);
        QTest::newRow("point in time, blank") << "2026-12-14 10:30:15" << QTime(10, 30, 15);
        QTest::newRow("time alone") << "10:30" << QTime(10, 30);
        QTest::newRow("time with milliseconds") << "10:30:15.250" << QTime(10, 30, 15, 250);
        QTest::newRow("a day") << "2026-12-14" << QTime(0, 0);
        QTest::newRow("no time") << "Mittag" << QTime();
    }

    void timeFromText()
    {
        QFETCH(QString, text);
        QFETCH(QTime, erwartet);
        QCOMPARE(Feldwert(text, Feldart::Zeit).toTime(), erwartet);
    }

    void walksEveryRowAcrossPagesInIndexOrder()
    {
        Tabelle t(&v(), "probe");
        t.setSeitengroesse(7);
        t.setIndexFieldNames("name");
        t.open();
        QCOMPARE(t.recordCount(), 60);
        // Expected: NULL first, then names without regard to case, ties by key.
        QSqlQuery q = v().ausfuehren("select zaehler from probe order by name, zaehler");
        QStringList erwartet;
        while (q.next())
            erwartet << q.value(0).toString();
        // Opened, the table stands on the first row; moving on from there
        // reads the rest a page at a time.
        QStringList abOeffnen;
        for (; !t.eof(); t.next())
            abOeffnen << t.fieldByName("zaehler").asString();
        QCOMPARE(abOeffnen, erwartet);
        const QStringList vorwaerts = walk(t);
        QCOMPARE(vorwaerts, erwartet);
        QVERIFY(t.eof());
        QCOMPARE(t.fieldByName("zaehler").asString(), erwartet.last());   // stays on the last row
        QStringList rueckwaerts = walk(t, true);
        std::reverse(rueckwaerts.begin(), rueckwaerts.end());
        QCOMPARE(rueckwaerts, erwartet);
        QVERIFY(t.bof());
    }

    void listReaderContinuesBlockByBlock()
    {
        Tabelle t(&v(), "probe");
        t.setIndexFieldNames("name;beginn desc");
        t.open();
        const int name = t.feldindex("name");
        const int zaehler = t.feldindex("zaehler");
        Listenleser leser(t, {name});   // the key fields are read as well
        QStringList bloecke;
        for (qint64 ab = 0;;) {
            const QVector<Listenzeile> block = leser.lesen(ab, 7);
            for (const Listenzeile &z : block)
                bloecke << z.at(zaehler).toString();
            ab += block.size();
            if (block.size() < 7)
                break;
        }
        QStringList ganz;
        for (const Listenzeile &z : leser.lesen(0, 1000))
            ganz << z.at(zaehler).toString();
        QCOMPARE(ganz.size(), 60);
        QCOMPARE(bloecke, ganz);

        // Compact rows hold only the chosen fields and the keys, and go on alike.
        Listenleser kompakt(t, {name}, true);
        QCOMPARE(kompakt.felder().first(), name);
        const qsizetype schluessel = kompakt.felder().indexOf(zaehler);
        QVERIFY(schluessel > 0);
        QStringList kompaktbloecke;
        for (qint64 ab = 0;;) {
            const QVector<Listenzeile> block = kompakt.lesen(ab, 7);
            for (const Listenzeile &z : block) {
                QCOMPARE(z.size(), kompakt.felder().size());
                kompaktbloecke << z.at(schluessel).toString();
            }
            ab += block.size();
            if (block.size() < 7)
                break;
        }
        QCOMPARE(kompaktbloecke, ganz);
    }

    // A reader that walks the whole list in one pass hands over the rows and
    // values of the list's statement in its order (NULL names among the sort
    // values), whatever the statement: narrowed to the fields over its
    // result, read whole where it cannot be, or a table's list; and it lets go
    // of the connection when the list ends or the reader goes.
    void listReaderTakesOnePassInTheStatementsOrder_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("werte");
        QTest::newRow("nach Schlüssel lesbar")
            << "select p.zaehler, p.name, p.zahl, p.beginn from probe p where p.zahl >= ? "
               "order by name desc, zahl, zaehler"
            << QVariantList{2};
        QTest::newRow("Name aufsteigend") << "select zaehler, beginn, name, aktiv from probe order by name, zaehler"
                                          << QVariantList{};
        QTest::newRow("Ordnung ohne Schlüssel") << "select zaehler, name, zahl, beginn from probe order by beginn desc"
                                                << QVariantList{};
        QTest::newRow("Tabelle") << QString() << QVariantList{};
        // opened for its columns only, as a view that takes the list whole opens it
        QTest::newRow("ohne Zeilen geöffnet")
            << "select p.zaehler, p.name, p.zahl, p.beginn from probe p where p.zahl >= ? "
               "order by name desc, zahl, zaehler"
            << QVariantList{2};
    }

    void listReaderTakesOnePassInTheStatementsOrder()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, werte);
        std::unique_ptr<Datenmenge> menge;
        if (sql.isEmpty()) {
            auto t = std::make_unique<Tabelle>(&v(), "probe");
            t->setIndexFieldNames("name desc;beginn");
            menge = std::move(t);
        } else {
            auto a = std::make_unique<Abfrage>(&v());
            a->setSeitengroesse(8);
            a->setOhneZeilenoeffnen(QTest::currentDataTag() == QLatin1String("ohne Zeilen geöffnet"));
            a->setSql(sql);
            a->setParameterliste(werte);
            menge = std::move(a);
        }
        menge->open();
        const QVector<int> felder{menge->feldindex("name"), menge->feldindex("beginn"), menge->feldindex("zaehler")};
        QStringList erwartet;
        {
            const Listenabfrage liste = menge->listenabfrage();
            QSqlQuery direkt = v().ausfuehren(liste.sql, liste.werte);
            while (direkt.next()) {
                QStringList zeile;
                for (const int f : felder)
                    zeile << Feldtext(Feldwert(direkt.value(f), menge->spalte(f).art));
                erwartet << zeile.join('|');
            }
        }
        QVERIFY(erwartet.size() > 30);
        QVERIFY(std::any_of(erwartet.cbegin(), erwartet.cend(),   // a NULL name sorts among the others
                            [](const QString &zeile) { return zeile.startsWith('|'); }));
        // A selection: the rows that meet its condition come in the same order;
        // a statement that can be read by key reads no others.
        {
            const int grenze = m_basis + 20;
            const auto gewaehlt = [grenze](const QString &zeile) { return zeile.section('|', 2).toInt() > grenze; };
            QStringList auswahl, erwartetAuswahl;
            const QVector<Listenzeile> gelesen = Listenauswahllesen(*menge, felder, "zaehler > " + QString::number(grenze));
            for (const Listenzeile &z : gelesen) {
                const QString zeile = Feldtext(z.at(0)) + '|' + Feldtext(z.at(1)) + '|' + Feldtext(z.at(2));
                if (gewaehlt(zeile))
                    auswahl << zeile;
            }
            for (const QString &zeile : std::as_const(erwartet))
                if (gewaehlt(zeile))
                    erwartetAuswahl << zeile;
            QVERIFY(!erwartetAuswahl.isEmpty() && erwartetAuswahl.size() < erwartet.size());
            QCOMPARE(auswahl, erwartetAuswahl);
            if (QTest::currentDataTag() == QByteArray("nach Schlüssel lesbar")
                || QTest::currentDataTag() == QByteArray("Name aufsteigend"))
                QCOMPARE(gelesen.size(), erwartetAuswahl.size());
        }
        for (const bool kompakt : {true, false}) {
            const Listenleser leser(*menge, felder, kompakt, true);
            QStringList gelesen;
            for (qint64 ab = 0;;) {
                const QVector<Listenzeile> block = leser.lesen(ab, 7);
                for (const Listenzeile &z : block) {
                    QStringList zeile;
                    for (int k = 0; k < felder.size(); ++k)
                        zeile << Feldtext(z.at(kompakt ? k : felder.at(k)));
                    gelesen << zeile.join('|');
                }
                ab += block.size();
                if (block.size() < 7)
                    break;
            }
            QCOMPARE(gelesen, erwartet);
            if (m_db->engine() != Engine::MySQL)   // SQLite refuses while a statement is still reading
                v().ausfuehren("vacuum");
        }
        if (m_db->engine() == Engine::MySQL)
            return;
        {
            const Listenleser halb(*menge, felder, true, true);
            QCOMPARE(halb.lesen(0, 7).size(), 7);
            QVERIFY_THROWS_EXCEPTION(Datenbankfehler, v().ausfuehren("vacuum"));
        }
        v().ausfuehren("vacuum");
    }

    void descendingOrderAndRecNo()
    {
        Tabelle t(&v(), "probe");
        t.setSeitengroesse(5);
        t.setIndexFieldNames("beginn desc;name");
        t.open();
        QDateTime vorher = t.fieldByName("beginn").asDateTime();
        int n = 0;
        for (; !t.eof(); t.next()) {
            QVERIFY(t.fieldByName("beginn").asDateTime() <= vorher);
            vorher = t.fieldByName("beginn").asDateTime();
            ++n;
            if (n == 23)
                QCOMPARE(t.recNo(), 23);
        }
        QCOMPARE(n, 60);
    }

    // The row number is counted once and then carried along: steps, saves
    // that keep the order and deletes run no count; a jump, a save that moves
    // the row and an insert count again. Checked against the table's order
    // read independently after each action.
    void rowNumberFollowsTheCursorWithoutCounting()
    {
        Tabelle t(&v(), "probe");
        t.setSeitengroesse(7);
        t.setIndexFieldNames("name");
        t.open();
        auto stelle = [&] {
            QSqlQuery q = v().ausfuehren("select zaehler from probe order by name, zaehler");
            QStringList ordnung;
            while (q.next())
                ordnung << q.value(0).toString();
            return QPair<qint64, qint64>(ordnung.indexOf(t.fieldByName("zaehler").asString()) + 1, ordnung.size());
        };
        // Position and count as the cursor gives them against the order;
        // `ohneZaehlen`: without running a statement. Empty when right.
        auto pruefen = [&](const char *schritt, bool ohneZaehlen) {
            const qint64 vorher = v().anweisungen();
            const QPair<qint64, qint64> gegeben(t.recNo(), t.recordCount());
            const qint64 gelaufen = v().anweisungen() - vorher;
            const QPair<qint64, qint64> erwartet = stelle();
            if (gegeben != erwartet)
                return QString("%1: %2/%3 instead of %4/%5")
                    .arg(schritt)
                    .arg(gegeben.first)
                    .arg(gegeben.second)
                    .arg(erwartet.first)
                    .arg(erwartet.second);
            if (ohneZaehlen && gelaufen != 0)
                return QString("%1: %2 statements").arg(schritt).arg(gelaufen);
            return QString();
        };
        QCOMPARE(pruefen("open", false), QString());
        for (int i = 0; i < 30; ++i) {   // across pages
            t.next();
            QCOMPARE(pruefen("next", true), QString());
        }
        for (int i = 0; i < 12; ++i) {
            t.prior();
            QCOMPARE(pruefen("prior", true), QString());
        }
        // A save that keeps the row's place in the order.
        t.edit();
        t.setValue("notiz", "gesehen");
        t.post();
        QCOMPARE(pruefen("post in place", true), QString());
        t.next();
        QCOMPARE(pruefen("next after post", true), QString());
        // A save that moves the row.
        t.edit();
        t.setValue("name", "zz");
        t.post();
        QCOMPARE(pruefen("post moving the row", false), QString());
        t.prior();
        QCOMPARE(pruefen("prior after the move", true), QString());
        // Insert, and delete in the middle and at the end.
        t.append();
        t.setValue("name", "carl");
        t.post();
        QCOMPARE(pruefen("insert", false), QString());
        t.prior();
        QCOMPARE(pruefen("prior after insert", true), QString());
        t.deleteRecord();
        QCOMPARE(pruefen("delete", false), QString());
        t.next();
        QCOMPARE(pruefen("next after delete", true), QString());
        t.last();
        QCOMPARE(pruefen("last", true), QString());
        t.prior();
        QCOMPARE(pruefen("prior from the end", true), QString());
        t.next();
        t.deleteRecord();
        QCOMPARE(pruefen("delete the last row", false), QString());
        // A jump, and rows added past the cursor.
        QVERIFY(t.locate("zaehler", k(40)));
        QCOMPARE(pruefen("locate", false), QString());
        t.next();
        QCOMPARE(pruefen("next after locate", true), QString());
        v().ausfuehren("insert into probe (name) values ('aaa'), ('AAB')");
        t.bestandGeaendert();
        QCOMPARE(pruefen("rows added elsewhere", false), QString());
        t.first();
        QCOMPARE(pruefen("first", true), QString());
    }

    void locateCaseAndPartialKey()
    {
        Tabelle t(&v(), "probe");
        t.setIndexFieldNames("zaehler");
        t.open();
        QVERIFY(t.locate("name", QString("Dora")));
        const int dora = t.fieldByName("zaehler").asInteger();
        QCOMPARE(dora, k(7));
        QVERIFY(!t.locate("name", QString("dora")));            // letter case counts by default
        QCOMPARE(t.fieldByName("zaehler").asInteger(), dora);   // position kept
        QVERIFY(t.locate("name", QString("dora"), {true, false}));
        QVERIFY(t.locate("name", QString("Ber"), {true, true}));
        QCOMPARE(t.fieldByName("zaehler").asInteger(), k(2));
        t.next();                                               // continues in index order
        QCOMPARE(t.fieldByName("zaehler").asInteger(), k(3));
        QVERIFY(t.locate("name;zahl", {QString("anna"), 0}));
        QCOMPARE(t.fieldByName("zaehler").asInteger(), k(1));
        QVERIFY(t.locate("name", QVariant()));                  // NULL
        QVERIFY(t.fieldByName("name").isNull());
        // A value with quotes and SQL in it is just a value.
        t.append();
        t.setValue("name", "O'Brien\"; drop table probe; --");
        t.post();
        QVERIFY(t.locate("name", QString("O'Brien\"; drop table probe; --")));
    }

    void rangeAndFilter()
    {
        Tabelle t(&v(), "probe");
        t.setSeitengroesse(4);
        t.setIndexFieldNames("zahl");
        t.open();
        t.setRange({3}, {5});
        int n = 0;
        for (t.first(); !t.eof(); t.next()) {
            QVERIFY(t.fieldByName("zahl").asInteger() >= 3 && t.fieldByName("zahl").asInteger() <= 5);
            ++n;
        }
        QCOMPARE(qint64(n), t.recordCount());
        QVERIFY(n > 8);
        t.setRange({7}, {7});
        QCOMPARE(t.recordCount(), 5);   // i % 13 == 7 for i in 0..59
        t.cancelRange();
        QCOMPARE(t.recordCount(), 60);

        t.setIndexFieldNames("zaehler");
        t.setFilter("aktiv = ? and name = ?", {true, "bernd"});
        t.setFiltered(true);
        QStringList namen;
        for (t.first(); !t.eof(); t.next())
            namen << t.fieldByName("name").asString();
        QVERIFY(!namen.isEmpty());
        for (const QString &n2 : namen)
            QCOMPARE(n2.toLower(), QString("bernd"));
        t.setFiltered(false);
        QCOMPARE(t.recordCount(), 60);
    }

    void postWritesOnlyChangedColumns()
    {
        Tabelle t(&v(), "probe");
        t.open();
        QVERIFY(t.locate("zaehler", k(10)));
        t.edit();
        // Another workstation changes a different column meanwhile.
        Verbindung andere;
        QVERIFY(andere.verbinden(m_db->daten()));
        andere.ausfuehren("update probe set zahl = 99 where zaehler = ?", {k(10)});
        t.setValue("name", "Neu");
        const qint64 vorher = v().anweisungen();
        t.post();
        QCOMPARE(v().anweisungen() - vorher, 2);   // the update with its check, and reading back
        QCOMPARE(t.fieldByName("zahl").asInteger(), 99);   // read back, not overwritten
        QCOMPARE(andere.einzelwert("select name from probe where zaehler = ?", {k(10)}).toString(), QString("Neu"));
        QCOMPARE(t.state(), Zustand::Anzeigen);
    }

    // Another workstation wrote the same column since the row was read: the
    // post writes nothing and says so, with the other values read again and
    // the user's input kept; posting again applies it.
    void postRefusesAColumnWrittenElsewhere_data()
    {
        QTest::addColumn<QString>("spalte");
        QTest::addColumn<QVariant>("anderer");
        QTest::addColumn<QVariant>("eigener");
        QTest::newRow("Zahl") << "zahl" << QVariant(16) << QVariant(14);
        QTest::newRow("war leer") << "notiz" << QVariant("von B") << QVariant("von A");
        QTest::newRow("geleert") << "name" << QVariant() << QVariant("Neu");
        QTest::newRow("Zeitpunkt") << "beginn" << QVariant(QDateTime(QDate(2026, 12, 24), QTime(8, 0)))
                                   << QVariant(QDateTime(QDate(2026, 12, 25), QTime(8, 0)));
        QTest::newRow("Wahrheitswert") << "aktiv" << QVariant(true) << QVariant(true);
    }
    void postRefusesAColumnWrittenElsewhere()
    {
        QFETCH(QString, spalte);
        QFETCH(QVariant, anderer);
        QFETCH(QVariant, eigener);
        Tabelle t(&v(), "probe");
        t.open();
        QVERIFY(t.locate("zaehler", k(10)));
        Verbindung andere;
        QVERIFY(andere.verbinden(m_db->daten()));
        andere.ausfuehren(QStringLiteral("update probe set %1 = ?, wert = 2.5 where zaehler = ?").arg(spalte),
                          {anderer, k(10)});
        const auto gespeichert = [&] {
            const int i = t.feldindex(spalte);
            return Feldtext(Feldwert(andere.einzelwert(QStringLiteral("select %1 from probe where zaehler = ?").arg(spalte),
                                                       {k(10)}),
                                     t.spalte(i).art));
        };
        t.edit();
        t.setValue(spalte, eigener);
        QString text;
        try {
            t.post();
        } catch (const Datensatzkonflikt &konflikt) {
            text = konflikt.text();
        }
        QVERIFY2(text.startsWith("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz geändert.\n"),
                 qPrintable(text));
        QCOMPARE(gespeichert(), Feldtext(anderer));
        QCOMPARE(t.state(), Zustand::Bearbeiten);
        QCOMPARE(Feldtext(t.value(spalte)), Feldtext(eigener));   // the own input, kept
        QCOMPARE(t.fieldByName("wert").asFloat(), 2.5);            // the others' values, read again
        t.post();
        QCOMPARE(t.state(), Zustand::Anzeigen);
        QCOMPARE(gespeichert(), Feldtext(eigener));
        QCOMPARE(andere.einzelwert("select wert from probe where zaehler = ?", {k(10)}).toDouble(), 2.5);
    }

    // A post writes its row, and only reading it back fails (the statement
    // after the write: interrupted on SQLite, refused by the server on
    // MariaDB). The row stands, so that is a failed refresh, never the post's
    // failure: the cursor shows the values written, and the next post of the
    // same row writes without a conflict.
    void postWhoseReadBackFailsStandsWritten_data()
    {
        QTest::addColumn<bool>("neu");
        QTest::newRow("edit") << false;
        QTest::newRow("insert") << true;
    }
    void postWhoseReadBackFailsStandsWritten()
    {
        QFETCH(bool, neu);
        const std::unique_ptr<Relais> relais = m_db->relais();
        Verbindung eigene;
        Verbindungsdaten daten = m_db->daten();
        if (relais)
            daten.server = relais->server();
        QVERIFY(eigene.verbinden(daten));
        Tabelle t(&eigene, "probe");
        t.open();
        if (neu) {
            t.append();
        } else {
            QVERIFY(t.locate("zaehler", k(10)));
            t.edit();
        }
        t.setValue("name", "Erster");
        t.setValue("zahl", 7);
        SkriptAntwortgeber antworten;
        {
            std::unique_ptr<Sqliteunterbrechung> unterbrechung;
            if (relais) {
                relais->stoeren(Relais::Stoerung::Fehler, 2, 1205);
            } else {
                unterbrechung = std::make_unique<Sqliteunterbrechung>(eigene.datenbank());
                unterbrechung->unterbrechen(2);
            }
            try {
                t.post();
            } catch (const std::exception &f) {
                QFAIL(qPrintable("the post failed: " + QString::fromUtf8(f.what())));
            }
            QVERIFY(!unterbrechung || unterbrechung->unterbrochen());
        }
        QCOMPARE(antworten.meldungen.size(), 1);
        QCOMPARE(antworten.meldungen.first().art, Meldungen::Art::Warnung);
        QVERIFY2(antworten.meldungen.first().text.startsWith("Die Anzeige konnte nicht neu gelesen werden"),
                 qPrintable(antworten.meldungen.first().text));
        QCOMPARE(t.state(), Zustand::Anzeigen);
        const int zaehler = t.fieldByName("zaehler").asInteger();
        QVERIFY(zaehler > 0);
        QCOMPARE(t.fieldByName("name").asString(), QString("Erster"));
        const auto gespeichert = [&] {
            return v().einzelwert("select name from probe where zaehler = ?", {zaehler}).toString();
        };
        QCOMPARE(gespeichert(), QString("Erster"));
        t.edit();
        t.setValue("name", "Zweiter");
        t.post();
        QCOMPARE(gespeichert(), QString("Zweiter"));
        QCOMPARE(t.fieldByName("zahl").asInteger(), 7);
        QCOMPARE(antworten.meldungen.size(), 1);
    }

    // A time written in another notation is the same time (SQLite keeps the text).
    void postComparesTimesByTheirValue()
    {
        v().ausfuehren("update probe set beginn = '2026-12-10 09:30:00', tag = '2026-12-10' where zaehler = ?",
                       {k(10)});
        Tabelle t(&v(), "probe");
        t.open();
        QVERIFY(t.locate("zaehler", k(10)));
        t.edit();
        t.setValue("beginn", QDateTime(QDate(2026, 12, 11), QTime(10, 0)));
        t.setValue("tag", QDate(2026, 12, 11));
        t.post();
        QCOMPARE(t.fieldByName("beginn").asDateTime(), QDateTime(QDate(2026, 12, 11), QTime(10, 0)));
        QCOMPARE(t.fieldByName("tag").asDate(), QDate(2026, 12, 11));
    }

    void appendDeleteCancel()
    {
        Tabelle t(&v(), "probe");
        t.setIndexFieldNames("zaehler");
        t.open();
        t.last();
        const int letzte = t.fieldByName("zaehler").asInteger();
        t.append();
        t.setValue("name", "Zuwachs");
        t.setValue("beginn", QDateTime(QDate(2027, 1, 2), QTime(14, 15)));
        t.setValue("tag", QDate(2027, 1, 3));
        t.setValue("wert", 12.5);
        t.setValue("uhrzeit", QTime(7, 45, 30));
        t.post();
        const int neu = t.fieldByName("zaehler").asInteger();
        QVERIFY(neu > letzte);
        QCOMPARE(t.fieldByName("beginn").asDateTime(), QDateTime(QDate(2027, 1, 2), QTime(14, 15)));
        QCOMPARE(t.fieldByName("tag").asDate(), QDate(2027, 1, 3));
        QCOMPARE(t.fieldByName("wert").asFloat(), 12.5);
        QCOMPARE(t.fieldByName("uhrzeit").asTime(), QTime(7, 45, 30));
        QCOMPARE(t.value("uhrzeit"), QVariant(QTime(7, 45, 30)));
        QCOMPARE(t.value("tag"), QVariant(QDate(2027, 1, 3)));
        QCOMPARE(t.fieldByName("aktiv").asBoolean(), false);   // column default

        // Cancelling an append returns to the record before it.
        t.append();
        t.setValue("name", "verworfen");
        t.cancel();
        QCOMPARE(t.fieldByName("zaehler").asInteger(), neu);
        QCOMPARE(v().einzelwert("select count(*) from probe where name = 'verworfen'").toInt(), 0);

        // Cancelling an edit restores the values.
        t.edit();
        t.setValue("name", "anders");
        t.cancel();
        QCOMPARE(t.fieldByName("name").asString(), QString("Zuwachs"));

        // Deleting moves to the next record, or to the previous one at the end.
        QVERIFY(t.locate("zaehler", k(5)));
        t.deleteRecord();
        QCOMPARE(t.fieldByName("zaehler").asInteger(), k(6));
        t.last();
        t.deleteRecord();
        QCOMPARE(t.fieldByName("zaehler").asInteger(), letzte);
        QCOMPARE(t.recordCount(), 59);

        // Keys are never handed out again.
        t.append();
        t.post();
        QVERIFY(t.fieldByName("zaehler").asInteger() > neu);
    }

    void navigationPostsPendingEdit()
    {
        Tabelle t(&v(), "probe");
        t.setIndexFieldNames("zaehler");
        t.open();
        t.edit();
        t.setValue("notiz", "gemerkt");
        t.next();
        QCOMPARE(v().einzelwert("select notiz from probe where zaehler = ?", {k(1)}).toString(), QString("gemerkt"));
    }

    void bookmarksAndSecondCursor()
    {
        Tabelle eins(&v(), "probe");
        Tabelle zwei(&v(), "probe");
        eins.open();
        zwei.open();
        QVERIFY(eins.locate("zaehler", k(20)));
        const Lesezeichen zeichen = eins.bookmark();
        for (zwei.first(); !zwei.eof(); zwei.next()) {
        }
        QCOMPARE(eins.fieldByName("zaehler").asInteger(), k(20));   // independent
        eins.first();
        QVERIFY(eins.gotoBookmark(zeichen));
        QCOMPARE(eins.fieldByName("zaehler").asInteger(), k(20));
        // A row changed through the other cursor shows after refresh.
        QVERIFY(zwei.locate("zaehler", k(20)));
        zwei.edit();
        zwei.setValue("zahl", 500);
        zwei.post();
        eins.refresh();
        QCOMPARE(eins.fieldByName("zahl").asInteger(), 500);
        QCOMPARE(eins.fieldByName("zaehler").asInteger(), k(20));
    }

    void emptyTable()
    {
        m_db->leeren({"probe"});
        Tabelle t(&v(), "probe");
        t.open();
        QVERIFY(t.isEmpty());
        QVERIFY(t.eof() && t.bof());
        QCOMPARE(t.recNo(), 0);
        t.next();
        QVERIFY(t.eof());
        QVERIFY(t.fieldByName("name").isNull());
        t.edit();   // on an empty table this appends
        QCOMPARE(t.state(), Zustand::Einfuegen);
        t.cancel();
        QVERIFY(t.isEmpty());
    }

    void unknownFieldAndTable()
    {
        Tabelle t(&v(), "probe");
        t.open();
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, t.fieldByName("gibtsnicht"));
        Tabelle fehlt(&v(), "gibtsnicht");
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, fehlt.open());
        QVERIFY(!fehlt.active());
    }

    void queryPagesAndCounts()
    {
        Abfrage a(&v());
        a.setSeitengroesse(8);
        a.setSql("select zaehler, name, beginn from probe where zahl >= :ab order by zaehler");
        a.setParameter("ab", 2);
        a.open();
        QSqlQuery q = v().ausfuehren("select count(*) from probe where zahl >= 2");
        q.next();
        const int erwartet = q.value(0).toInt();
        int n = 0;
        int vorher = 0;
        for (; !a.eof(); a.next()) {
            QVERIFY(a.fieldByName("zaehler").asInteger() > vorher);
            vorher = a.fieldByName("zaehler").asInteger();
            QVERIFY(a.fieldByName("beginn").asDateTime().isValid());
            ++n;
        }
        QCOMPARE(n, erwartet);
        QCOMPARE(a.recordCount(), erwartet);
        a.last();
        QCOMPARE(a.recNo(), erwartet);
        a.prior();
        QCOMPARE(a.recNo(), erwartet - 1);
        QVERIFY(a.locate("name", QString("DORA"), {true, false}));
        QCOMPARE(a.fieldByName("name").asString(), QString("Dora"));
        a.setSql("select count(*) as anzahl from probe");
        a.open();
        QCOMPARE(a.fieldByName("anzahl").asInteger(), 60);
        // Boolean columns are Booleans in a query too, on both engines.
        a.setSql("select aktiv, zahl from probe order by zaehler");
        a.setAnzeigeformat("aktiv", "X;--");
        a.open();
        QCOMPARE(a.fieldByName("aktiv").art(), Feldart::Logisch);
        QCOMPARE(a.fieldByName("zahl").art(), Feldart::Ganzzahl);
        QCOMPARE(a.anzeigetext("aktiv", a.value("aktiv")), QString("X"));
        a.next();
        QCOMPARE(a.anzeigetext("aktiv", a.value("aktiv")), QString("--"));
        a.setSql("select * from probe where name = ? limit 3");
        a.setParameterliste({"anna"});
        a.clearParameter();
        a.setParameterliste({"anna"});
        a.open();
        QCOMPARE(a.recordCount(), 3);
    }

    // A literal means on both engines what the bound value means: quotes and
    // backslashes stay inside it, and numbers keep all their digits.
    void literalsMatchBoundValues()
    {
        const QVariantList werte{QString("O'Hara \"x\" C:\\t"), 1.23456789, QDate(2026, 12, 17),
                                 QDateTime(QDate(2026, 12, 17), QTime(10, 15, 30)), true};
        v().ausfuehren("insert into probe (name, wert, tag, beginn, aktiv) values (?, ?, ?, ?, ?)", werte);
        const QString bedingung = QStringLiteral("name = %1 and wert = %2 and tag = %3 and beginn = %4 and aktiv = %5")
                                      .arg(v().literal(werte[0]), v().literal(werte[1]), v().literal(werte[2]),
                                           v().literal(werte[3]), v().literal(werte[4]));
        QCOMPARE(v().einzelwert("select count(*) from probe where " + bedingung).toInt(), 1);
    }

    // Opened for its columns only, a query reads no row; moved, it reads its rows from the first on.
    void queryOpenedWithoutRowsReadsThemWhenMoved()
    {
        Abfrage a(&v());
        a.setSeitengroesse(30);
        a.setOhneZeilenoeffnen(true);
        a.setSql("select zaehler, name from probe order by zaehler");
        a.open();
        QVERIFY(a.eof());
        QCOMPARE(a.fieldCount(), 2);
        QStringList gesehen;
        for (a.first(); !a.eof(); a.next())
            gesehen << a.fieldByName("zaehler").asString();
        QCOMPARE(gesehen.size(), 60);
        QCOMPARE(gesehen.first(), v().einzelwert("select min(zaehler) from probe").toString());
        QCOMPARE(a.recordCount(), 60);
    }

    void queryWithShortFirstPage()
    {
        // The first page is shorter than the others; every row still comes once, in order.
        Abfrage a(&v());
        a.setSeitengroesse(30);
        a.setSql("select zaehler from probe order by zaehler");
        a.open();
        QStringList gesehen;
        for (; !a.eof(); a.next())
            gesehen << a.fieldByName("zaehler").asString();
        QSqlQuery q = v().ausfuehren("select zaehler from probe order by zaehler");
        QStringList erwartet;
        while (q.next())
            erwartet << q.value(0).toString();
        QCOMPARE(gesehen, erwartet);
        a.last();
        QCOMPARE(a.recNo(), 60);
        for (int i = 0; i < 40; ++i)
            a.prior();
        QCOMPARE(a.recNo(), 20);
        QCOMPARE(a.fieldByName("zaehler").asString(), erwartet.at(19));
        QVERIFY(a.locate("zaehler", erwartet.at(26).toInt()));
        QCOMPARE(a.recNo(), 27);
    }

    // A query ordered by its result columns and its key reads the keys of its
    // list once, then any page by key: rows keep their places when the table
    // changes, a key or the beginning of a text is found without walking the
    // list, and a statement whose key repeats is read by position instead.
    void queryReadsPagesByKey()
    {
        const QString sql = "select p.zaehler, p.name, p.zahl from probe p where p.zahl >= ? "
                            "order by name desc, zahl, zaehler";
        QSqlQuery direkt = v().ausfuehren(sql, {2});
        QStringList erwartet;
        QStringList namen;
        while (direkt.next()) {
            erwartet << direkt.value(0).toString();
            namen << direkt.value(1).toString();
        }
        Abfrage a(&v());
        a.setSeitengroesse(8);
        a.setSql(sql);
        a.setParameterliste({2});
        a.open();
        QCOMPARE(walk(a), erwartet);
        QStringList rueckwaerts = walk(a, true);
        std::reverse(rueckwaerts.begin(), rueckwaerts.end());
        QCOMPARE(rueckwaerts, erwartet);
        QCOMPARE(a.listenlaenge(), erwartet.size());
        QCOMPARE(a.recordCount(), erwartet.size());
        // A reader of some fields reads its blocks by key, each row narrowed to its fields.
        Listenleser leser(a, {a.feldindex("name"), a.feldindex("zaehler")}, true);
        QStringList bloecke;
        for (qint64 ab = 0;;) {
            const QVector<Listenzeile> block = leser.lesen(ab, 7);
            for (const Listenzeile &z : block) {
                QCOMPARE(z.size(), 2);
                bloecke << z.at(1).toString();
            }
            ab += block.size();
            if (block.size() < 7)
                break;
        }
        QCOMPARE(bloecke, erwartet);

        Abfrage b(&v());
        b.setSeitengroesse(8);
        b.setSql(sql);
        b.setParameterliste({2});
        b.open();
        QCOMPARE(b.listenlaenge(), erwartet.size());
        v().ausfuehren("delete from probe where zaehler = ?", {erwartet.at(30).toInt()});
        const int zaehler = b.feldindex("zaehler");
        const QVector<QVector<QVariant>> abschnitt = b.listenabschnitt(29, 3);
        QCOMPARE(abschnitt.size(), 3);
        QCOMPARE(abschnitt.at(0).at(zaehler).toString(), erwartet.at(29));
        QCOMPARE(abschnitt.at(1).at(zaehler).toString(), erwartet.at(30));
        QVERIFY(abschnitt.at(1).at(b.feldindex("zahl")).isNull());
        QCOMPARE(abschnitt.at(2).at(zaehler).toString(), erwartet.at(31));
        // The first cursor read its blocks before the row went: its block statement,
        // bound again, finds the same rows; a single row is its block alone.
        QCOMPARE(a.listenabschnitt(29, 3), abschnitt);
        const QVector<QVector<QVariant>> letzte = a.listenabschnitt(49, 1);
        QCOMPARE(letzte.size(), 1);
        QCOMPARE(letzte.at(0).at(zaehler).toString(), erwartet.at(49));
        QCOMPARE(letzte.at(0).at(b.feldindex("name")).toString(), namen.at(49));
        QCOMPARE(erwartet.size(), 50);
        QVERIFY(b.locate("zaehler", erwartet.at(45).toInt()));
        QCOMPARE(b.recNo(), 46);
        QVERIFY(!b.locate("zaehler", 999999));
        QCOMPARE(b.recNo(), 46);
        // The beginning of a text without regard to case, as the type-ahead searches.
        QVERIFY(b.locate("name", QString("CAR"), {true, true}));
        QCOMPARE(b.recNo(), namen.indexOf("carla") + 1);

        // Joined rows repeat the key: read by position, every row once.
        Abfrage c(&v());
        c.setSeitengroesse(8);
        const QString doppelt = "select p.zaehler as zaehler, q.name as name from probe p "
                                "join probe q on q.zahl = p.zahl where p.zahl < 3 order by name, zaehler";
        c.setSql(doppelt);
        c.open();
        QCOMPARE(c.listenlaenge(), -1);
        QStringList gesehen;
        for (; !c.eof(); c.next())
            gesehen << c.fieldByName("zaehler").asString() + '/' + c.fieldByName("name").asString();
        QSqlQuery alle = v().ausfuehren(doppelt);
        QStringList ganz;
        while (alle.next())
            ganz << alle.value(0).toString() + '/' + alle.value(1).toString();
        QCOMPARE(gesehen.size(), ganz.size());
        QVERIFY(gesehen.size() > 25);
        gesehen.sort();
        ganz.sort();
        QCOMPARE(gesehen, ganz);

        // Columns of the same name cannot be numbered over the result: the search walks.
        Abfrage d(&v());
        d.setSql("select * from probe p join probe q on q.zaehler = p.zaehler order by p.zaehler");
        d.open();
        QVERIFY(d.locate("name", QString("CAR"), {true, true}));
        QCOMPARE(d.fieldByName("name").asString(), QString("carla"));
    }

    // Stretches of a list read by key, short and long, one after the other on
    // the same dataset: each binds as many keys as it needs (a block of a
    // thousand at most, the last one short), and every stretch holds exactly
    // the rows of the statement at those places.
    void stretchesOfEveryLengthHoldTheListsRows()
    {
        v().transaktionBeginnen();
        for (int i = 60; i < 1300; ++i)
            v().ausfuehren("insert into probe (name, zahl) values (?, ?)",
                           {QStringLiteral("n%1").arg(i % 97), i % 17});
        v().transaktionAbschliessen();
        const QString sql = "select zaehler, name, zahl from probe where zahl >= ? order by zahl desc, name, zaehler";
        QSqlQuery direkt = v().ausfuehren(sql, {1});
        QStringList erwartet;
        while (direkt.next())
            erwartet << direkt.value(0).toString() + '/' + direkt.value(1).toString() + '/' + direkt.value(2).toString();
        QVERIFY(erwartet.size() > 1100);
        Abfrage a(&v());
        a.setSql(sql);
        a.setParameterliste({1});
        a.open();
        QCOMPARE(a.listenlaenge(), erwartet.size());
        const int n = int(erwartet.size());
        for (const auto &[ab, anzahl] : {std::pair{0, n}, std::pair{n - 3, 3}, std::pair{5, 130}, std::pair{700, 1100},
                                         std::pair{64, 64}, std::pair{n - 200, 500}}) {
            const QVector<QVector<QVariant>> zeilen = a.listenabschnitt(ab, anzahl, {1, 2});
            QCOMPARE(zeilen.size(), qMin(anzahl, n - ab));
            for (int i = 0; i < zeilen.size(); ++i)
                QCOMPARE(zeilen.at(i).at(0).toString() + '/' + zeilen.at(i).at(1).toString(),
                         erwartet.at(ab + i).section('/', 1));
        }
        const int zaehler = a.feldindex("zaehler");
        const QVector<QVector<QVariant>> ganz = a.listenabschnitt(990, 20);
        for (int i = 0; i < ganz.size(); ++i)
            QCOMPARE(ganz.at(i).at(zaehler).toString(), erwartet.at(990 + i).section('/', 0, 0));
    }

    // A statement with its own LIMIT is read whole, and the list shows all of
    // it, however short the list's pages are.
    void listShowsEveryRowOfAStatementWithItsOwnLimit()
    {
        Abfrage a(&v());
        a.setSql("select zaehler, name from probe order by zaehler limit 50");
        a.open();
        Listenmodell modell(&a);
        modell.setSeitengroesse(10);
        QCOMPARE(modell.rowCount(), 50);
        QVERIFY(!modell.canFetchMore({}));
        QCOMPARE(modell.wert(49, "zaehler").toInt(), k(50));
    }

    // Positioning by key leaves any order and range behind; 0 finds nothing.
    void positionsByKeyWhateverTheOrderAndRange()
    {
        Tabelle t(&v(), "probe");
        QVERIFY(t.aufSchluessel(k(40)));   // opens the table
        t.setIndexFieldNames("name desc");
        t.setRange({QString("anna")}, {QString("anna")});
        QVERIFY(t.aufSchluessel(k(2)));
        QCOMPARE(t.fieldByName("zaehler").asInteger(), k(2));
        QVERIFY(!t.hasRange());
        QCOMPARE(t.indexFieldNames().toLower(), QString("zaehler"));
        t.edit();
        t.setValue("zahl", 99);
        QVERIFY(t.aufSchluessel(k(2)));   // the pending edit is posted
        QCOMPARE(t.state(), Zustand::Anzeigen);
        QCOMPARE(v().einzelwert("select zahl from probe where zaehler = ?", {k(2)}).toInt(), 99);
        QVERIFY(!t.aufSchluessel(0));
        QVERIFY(!t.aufSchluessel(k(999)));
    }

    void reconnectsAfterLostConnection()
    {
        if (m_db->engine() != Engine::MySQL)
            QSKIP("only a server connection can be lost");
        Tabelle t(&v(), "probe");
        t.open();
        Abfrage a(&v());
        a.setSeitengroesse(8);
        a.setSql("select zaehler, name from probe order by name, zaehler");
        a.open();
        QVERIFY(a.listenlaenge() > 20);
        const QVector<QVector<QVariant>> bloecke = a.listenabschnitt(10, 5);
        const QVariant id = v().einzelwert("select connection_id()");
        Verbindung andere;
        QVERIFY(andere.verbinden(m_db->daten()));
        andere.ausfuehren(QStringLiteral("kill connection %1").arg(id.toLongLong()));
        QTest::qWait(100);
        QVERIFY(t.locate("zaehler", k(30)));   // the statement is repeated after reconnecting
        QCOMPARE(t.fieldByName("zaehler").asInteger(), k(30));
        QCOMPARE(v().wiederverbindungen(), 1);
        QVERIFY(v().einzelwert("select connection_id()") != id);
        // The query's block statement, prepared on the old connection, is prepared anew.
        QCOMPARE(a.listenabschnitt(10, 5), bloecke);
        QCOMPARE(v().wiederverbindungen(), 1);
    }
};

QTEST_MAIN(TestDatenmenge)
#include "tst_datenmenge.moc"
