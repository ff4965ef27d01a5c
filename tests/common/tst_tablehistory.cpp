// The change history: the rows TTablehistory and Nutzerhistorieschreiben
// write to nutzerhistorie.

#include "TestDatenbank.h"
#include "common/Sitzung.h"
#include "common/Tablehistory.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

#include <QtTest>

using Aenderungen = QList<QPair<QString, QVariant>>;

// The tests share one pattern: take a snapshot of the current record, change and post the record,
// hand the dataset back to the snapshot and read the history table. init() puts one tour with
// known values in place before each data row, so the expected old values can be written down
// literally.
class TestTablehistory : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db and so destroyed before it, should cleanupTestCase() not run.
    std::unique_ptr<TDatenbank> m_modul;
    // The clock is set to this moment, so the datum column can be compared exactly.
    const QDateTime m_jetzt{QDate(2015, 5, 4), QTime(16, 45, 12)};
    // Key of the tour that init() inserts; it changes from test to test and is looked up again
    // each time.
    int m_tour = 0;

    // feldname|feldwert|neuerfeldwert of every history row, in order; checks
    // the columns that are the same for every row of these tests.
    QStringList historie(const QString &tabelle = QStringLiteral("fuehrungen"))
    {
        QStringList zeilen;
        QSqlQuery q = m_db->verbindung().ausfuehren(
            "select nutzer, datum, vorgang, datensatzzaehler, tabellenname, pcname, feldname, feldwert, "
            "neuerfeldwert from nutzerhistorie order by zaehler");
        while (q.next()) {
            // QCOMPARE leaves the enclosing function with a plain return, which does not compile
            // in one that returns a list. The lambda takes that return; after a failure the row is
            // still added and the loop goes on.
            [&] {
                QCOMPARE(q.value(0).toString(), QStringLiteral("meier"));
                QCOMPARE(ZeitpunktAusWert(q.value(1)), m_jetzt);
                QCOMPARE(q.value(2).toString(), QStringLiteral("Datensatz geändert"));
                QCOMPARE(q.value(3).toInt(), m_tour);
                QCOMPARE(q.value(4).toString(), tabelle);
                QCOMPARE(q.value(5).toString(), Rechnernamelesen());
            }();
            // A NULL becomes an empty text here, so these lines cannot tell NULL from ''.
            zeilen << QStringList{q.value(6).toString(), q.value(7).toString(), q.value(8).toString()}.join('|');
        }
        return zeilen;
    }

    // Makes the inserted tour the current record of the module's own dataset. The dataset stays
    // open from test to test, so without the refresh it would still hold the rows of an earlier
    // one. A missing tour ends the run, because the callers would otherwise edit some other
    // record. The result is the shared dataset, not a copy.
    Tabelle *tour()
    {
        Tabelle *t = m_modul->Fuehrungen;
        t->refresh();
        if (!t->locate(QStringLiteral("zaehler"), m_tour))
            qFatal("tour not found");
        return t;
    }

private slots:
    // User name and login flag are set before the data module is constructed, since the flag
    // decides whether its datasets work on a database. The last check makes sure that Fuehrungen
    // is really open.
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        Globalkonfig = TKonfig();
        m_db->verbindungEinstellen();
        Globalkonfig.Benutzername = QStringLiteral("meier");
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
        QVERIFY(m_modul->Fuehrungen->active());
    }

    // The module goes first, while the test database still exists.
    void cleanupTestCase()
    {
        m_modul.reset();
        setzeUhr({});
    }

    // Runs before each data row. Both tables are emptied, so max(zaehler) is the key just
    // generated and historie() sees the rows of the current test only. treffpunkt is not given a
    // value, so its old value is empty.
    void init()
    {
        setzeUhr(m_jetzt);
        m_db->leeren({"fuehrungen", "nutzerhistorie"});
        m_db->sql("insert into fuehrungen (von, angelegtvonnutzernr, angelegtam, letzteaenderung, letzteaenderungvon, "
                  "teilnehmerzahl, sprache, bemerkungen, bezahlt, gesamtpreisspalte) "
                  "values (?, 7, ?, ?, 'meier', 12, 'deutsch', 'Gruppe A', 0, 40.5)",
                  {QDateTime(QDate(2015, 5, 4), QTime(10, 0)), QDateTime(QDate(2015, 4, 1), QTime(9, 0)),
                   QDateTime(QDate(2015, 4, 2), QTime(9, 0))});
        m_tour = m_db->verbindung().einzelwert("select max(zaehler) from fuehrungen").toInt();
    }

    // The changes are applied in the order listed, and a field may occur twice. Each expected line
    // is field, old value and new value.
    void changedFieldsOnly_data()
    {
        QTest::addColumn<Aenderungen>("aenderungen");
        QTest::addColumn<QStringList>("zeilen");
        const QDateTime spaeter(QDate(2015, 5, 5), QTime(11, 30));
        QTest::newRow("Text") << Aenderungen{{"bemerkungen", "Gruppe B"}} << QStringList{"bemerkungen|Gruppe A|Gruppe B"};
        // Three fields change but one line is expected: the two time stamps are left out, the
        // editor's name is not.
        QTest::newRow("Bearbeiter ja, Zeitstempel nein")
            << Aenderungen{{"letzteaenderungvon", "kurz"}, {"letzteaenderung", spaeter}, {"angelegtam", spaeter}}
            << QStringList{"letzteaenderungvon|meier|kurz"};
        QTest::newRow("anlegender Nutzer") << Aenderungen{{"angelegtvonnutzernr", 8}}
                                           << QStringList{"angelegtvonnutzernr|7|8"};
        // Guards the end of the loop over the fields, where a count too low by one would miss this
        // change.
        QTest::newRow("letztes Feld") << Aenderungen{{"gesamtpreisspalte", 99.5}}
                                      << QStringList{"gesamtpreisspalte|40.5|99.5"};
        // 12 becomes 30 and then 12 again. The values before and after are compared, not the
        // assignments, so nothing is recorded.
        QTest::newRow("zurückgesetzt") << Aenderungen{{"teilnehmerzahl", 30}, {"teilnehmerzahl", 12}} << QStringList{};
        QTest::newRow("geleert") << Aenderungen{{"sprache", QVariant()}} << QStringList{"sprache|deutsch|"};
        // Truth values appear as words, although the record was inserted with 0.
        QTest::newRow("Wahrheitswert") << Aenderungen{{"bezahlt", true}} << QStringList{"bezahlt|False|True"};
        // Set as treffpunkt, teilnehmerzahl, von, but recorded in the order of the dataset's
        // fields. Date and time are written day first and with seconds.
        QTest::newRow("in Feldreihenfolge")
            << Aenderungen{{"treffpunkt", "Kasse"}, {"teilnehmerzahl", 20}, {"von", spaeter}}
            << QStringList{"von|04.05.2015 10:00:00|05.05.2015 11:30:00", "teilnehmerzahl|12|20", "treffpunkt||Kasse"};
        QTest::newRow("nichts") << Aenderungen{} << QStringList{};
    }
    void changedFieldsOnly()
    {
        QFETCH(Aenderungen, aenderungen);
        QFETCH(QStringList, zeilen);
        Tabelle *t = tour();
        // Has to come before edit(), because the snapshot holds the old values. It covers each
        // field, including the time stamps that are later left out, hence the two size checks.
        const TTablehistory schnappschuss(t);
        QCOMPARE(schnappschuss.FeldNamen.size(), t->fieldCount());
        QCOMPARE(schnappschuss.FeldWerte.size(), t->fieldCount());
        t->edit();
        for (const auto &[feld, wert] : aenderungen)
            t->setValue(feld, wert);
        t->post();
        QCOMPARE(schnappschuss.d(t), !zeilen.isEmpty());
        QCOMPARE(historie(), zeilen);
    }

    // Writing does not bring the snapshot up to date: "deutsch" is still the old value the second
    // time, so the same line appears twice.
    void snapshotStaysForASecondCall()
    {
        Tabelle *t = tour();
        const TTablehistory schnappschuss(t);
        t->edit();
        t->setValue("sprache", "englisch");
        t->post();
        QVERIFY(schnappschuss.d(t));
        QVERIFY(schnappschuss.d(t));
        QCOMPARE(historie(), (QStringList{"sprache|deutsch|englisch", "sprache|deutsch|englisch"}));
    }

    // A query has no single table name, so its statement goes into that column, with the
    // placeholder :z and not its value. At 58 characters it stays under the 100 to which the
    // column is cut.
    void queryGivesItsStatementAsTableText()
    {
        Abfrage abfrage(&m_modul->Connection);
        abfrage.setSql(QStringLiteral("select zaehler, sprache from fuehrungen where zaehler = :z"));
        abfrage.setParameter(QStringLiteral(":z"), m_tour);
        abfrage.open();
        const TTablehistory schnappschuss(&abfrage);
        // The update goes past the query, which sees the new value only after the refresh.
        m_db->sql("update fuehrungen set sprache = 'polnisch'");
        abfrage.refresh();
        QVERIFY(schnappschuss.d(&abfrage));
        QCOMPARE(historie(abfrage.sql()), QStringList{"sprache|deutsch|polnisch"});
    }

    // The value does change in the table, so the missing row comes from the field count alone. The
    // snapshot of one field still knows its name; one made without a dataset stays empty and
    // records nothing even when it is later given a real one.
    void fewerThanTwoFieldsOrNoDatasetRecordNothing()
    {
        Abfrage abfrage(&m_modul->Connection);
        abfrage.setSql(QStringLiteral("select sprache from fuehrungen"));
        abfrage.open();
        const TTablehistory schnappschuss(&abfrage);
        QCOMPARE(schnappschuss.FeldNamen, QStringList{"sprache"});
        m_db->sql("update fuehrungen set sprache = 'polnisch'");
        abfrage.refresh();
        QVERIFY(!schnappschuss.d(&abfrage));
        QVERIFY(!schnappschuss.d(nullptr));
        const TTablehistory ohneMenge(nullptr);
        QVERIFY(ohneMenge.FeldNamen.isEmpty());
        QVERIFY(!ohneMenge.d(tour()));
        QCOMPARE(historie(), QStringList{});
    }

    void longValuesAreShortenedToTheirColumn()
    {
        // 254 letters and a character of two UTF-16 units: the pair is not cut.
        const QString lang = QString(254, 'a') + QStringLiteral("\U0001F600") + QString(40, 'b');
        Tabelle *t = tour();
        const TTablehistory schnappschuss(t);
        t->edit();
        t->setValue("bemerkungen", lang);
        t->post();
        QVERIFY(schnappschuss.d(t));
        // A plain cut at 255 units would keep 254 letters and the first half of the pair. The text
        // therefore ends one unit earlier.
        QCOMPARE(m_db->verbindung().einzelwert("select neuerfeldwert from nutzerhistorie").toString(),
                 QString(254, 'a'));
        QCOMPARE(tour()->fieldByName("bemerkungen").asString(), lang);   // the record keeps the whole text

        m_db->leeren({"nutzerhistorie"});
        // What precedes the first backslash is dropped before the cut to 100: "Daten\" has 6
        // characters, which leaves room for 94 letters. Cutting first would leave 91.
        const QString tabelle = QStringLiteral("C:\\Daten\\") + QString(150, 't');
        // The new value comes before the old one in the parameters, while the columns have them
        // the other way round. 256 and 101 are one over their limits of 255 and 100; the old value
        // with exactly 255 must stay whole.
        Nutzerhistorieschreiben(QString(300, 'v'), m_tour, tabelle, QString(256, 'n'), QString(255, 'o'),
                                QString(101, 'f'));
        QSqlQuery q = m_db->verbindung().ausfuehren(
            "select vorgang, tabellenname, feldname, feldwert, neuerfeldwert from nutzerhistorie");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString(255, 'v'));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Daten\\") + QString(94, 't'));
        QCOMPARE(q.value(2).toString(), QString(100, 'f'));
        QCOMPARE(q.value(3).toString(), QString(255, 'o'));
        QCOMPARE(q.value(4).toString(), QString(255, 'n'));
    }

    // A comparison with '' is not true for NULL, so the count of 1 shows that the omitted texts
    // are stored as empty strings.
    void wholeRecordActionsKeepEmptyTexts()
    {
        Nutzerhistorieschreiben(QStringLiteral("Datensatz angelegt"), m_tour, QStringLiteral("fuehrungen"));
        QCOMPARE(m_db->verbindung()
                     .einzelwert("select count(*) from nutzerhistorie where vorgang = 'Datensatz angelegt' "
                                 "and feldname = '' and feldwert = '' and neuerfeldwert = '' "
                                 "and tabellenname = 'fuehrungen'")
                     .toInt(),
                 1);
    }

    // Many records at once (several statements of many rows): each record's
    // row as the single form writes it, old values empty, cut or whole.
    void manyRecordsWriteTheRowsOfTheSingleForm()
    {
        QList<QPair<int, QString>> datensaetze;
        // Three kinds of old value in turn: 300 letters to be cut, a short number, an empty text.
        // The letter takes two bytes in UTF-8, so a cut counted in bytes would give a different
        // length.
        for (int i = 1; i <= 123; ++i)
            datensaetze.append({1000 + i, i % 3 == 0 ? QString() : i % 3 == 1 ? QString(300, QChar(u'ä')) : QString::number(i)});
        // Unlike historie() this reads the columns without expecting fixed values and marks NULL,
        // so that '' and NULL count as a difference. The row's own key only sorts and is not
        // compared.
        const auto zeilen = [this] {
            QStringList ergebnis;
            QSqlQuery q = m_db->verbindung().ausfuehren(
                "select nutzer, datum, vorgang, datensatzzaehler, tabellenname, pcname, feldname, feldwert, "
                "neuerfeldwert from nutzerhistorie order by zaehler");
            while (q.next()) {
                QStringList zeile;
                for (int i = 0; i < 9; ++i)
                    zeile << (i == 1 ? ZeitpunktAusWert(q.value(i)).toString(Qt::ISODate) : q.value(i).toString())
                                 + (q.value(i).isNull() ? "(NULL)" : "");
                ergebnis << zeile.join('|');
            }
            return ergebnis;
        };
        // The reference: one call per record, with an empty new value. The clock stands still, so
        // both runs write the same datum.
        for (const auto &[zaehler, alt] : std::as_const(datensaetze))
            Nutzerhistorieschreiben(QStringLiteral("Datensatz gelöscht"), zaehler, QStringLiteral("C:\\x\\gruppen"), {}, alt);
        const QStringList einzeln = zeilen();
        m_db->leeren({"nutzerhistorie"});
        Nutzerhistorieschreiben(QStringLiteral("Datensatz gelöscht"), datensaetze, QStringLiteral("C:\\x\\gruppen"));
        QCOMPARE(zeilen(), einzeln);
        // Without the count two empty results would pass as equal.
        QCOMPARE(einzeln.size(), 123);
        QVERIFY(einzeln.first().contains(QString(255, QChar(u'ä')) + "|"));
    }

    void failedWriteIsLoggedAndTheChangeStays()
    {
        Tabelle *t = tour();
        const TTablehistory schnappschuss(t);
        t->edit();
        t->setValue("sprache", "englisch");
        t->post();
        // With the table gone the insert has to fail. The expected warning must be announced
        // before the call, and the test fails if it does not come.
        m_db->sql("alter table nutzerhistorie rename to nutzerhistorie_weg");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Änderungsprotokoll: \"Datensatz geändert\" bei \\d+ "
                                                              "nicht geschrieben"));
        // The result is kept and checked only after the table has its name back. A check that
        // failed earlier would leave the test at once, and the later tests would find no history
        // table.
        const bool geaendert = schnappschuss.d(t);
        m_db->sql("alter table nutzerhistorie_weg rename to nutzerhistorie");
        QVERIFY(geaendert);
        QCOMPARE(m_db->verbindung().einzelwert("select sprache from fuehrungen").toString(), QStringLiteral("englisch"));
        QCOMPARE(historie(), QStringList{});
    }
};

QTEST_MAIN(TestTablehistory)
#include "tst_tablehistory.moc"
