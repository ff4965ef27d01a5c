/*
 * Runs the set-up functions on throw-away SQLite files and checks with plain SQL what they leave
 * there: the schema, the first administrator, the small demo data and the large generated data.
 * Each test opens its own Sqlitedatei, normally creates the schema with mitSchema(), hands the
 * connection from db() to the function under test and reads single values back through wert(). The
 * functions report failure by their result and a German text, so where a call must fail, the tests
 * look at that text or at what is left in the tables. No test depends on the data of another.
 */
#include "setup/Demodaten.h"
#include "setup/Grossdaten.h"
#include "data/Schemaversion.h"
#include "setup/Administrator.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One SQLite file in a temporary folder, opened under its own connection name.
class Sqlitedatei
{
public:
    // The counter gives every object a connection name of its own, tst_schema_1, tst_schema_2 and
    // so on. Qt would replace an existing connection of the same name, and ersterAdministrator()
    // holds two of these objects at once.
    Sqlitedatei()
    {
        static int nummer = 0;
        m_name = QStringLiteral("tst_schema_%1").arg(++nummer);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(m_ordner.filePath(QStringLiteral("velmor.db")));
        db.open();
    }
    // This runs before m_ordner is destroyed, so the connection is gone before the folder with its
    // file is deleted. Handles and queries taken from db() have to be declared after this object,
    // so that they end first; Qt warns when a connection is removed while still in use.
    ~Sqlitedatei() { QSqlDatabase::removeDatabase(m_name); }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name); }

    // Gives the first column of the first row. A statement that fails or finds no row leaves a
    // warning and an invalid QVariant, which reads as 0 through toInt() and as true through
    // isNull().
    QVariant wert(const QString &sql) const
    {
        QSqlQuery abfrage(db());
        if (!abfrage.exec(sql) || !abfrage.next()) {
            qWarning() << sql << abfrage.lastError().text();
            return {};
        }
        return abfrage.value(0);
    }
    bool mitSchema()
    {
        QSqlDatabase verbindung = db();
        QString fehler;
        const bool ok = Schemaanlegen(verbindung, &fehler);
        if (!ok)
            qWarning() << fehler;
        return ok;
    }

private:
    QTemporaryDir m_ordner;
    QString m_name;
};

} // namespace

class TestSetup : public QObject
{
    Q_OBJECT
private slots:
    // anzahl counts the columns of the whole table, so a new column in fuehrungen or guides
    // changes both of its rows here. The names do, an SQL keyword, and hebräisch, with its umlaut,
    // have to come through the creation unchanged.
    void spaltenAufSqlite_data()
    {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("spalte");
        QTest::addColumn<QString>("typ");
        QTest::newRow("fuehrungen") << "fuehrungen" << 66 << "gesplittetvon" << "INTEGER";
        QTest::newRow("fuehrungen.von") << "fuehrungen" << 66 << "von" << "DATETIME";
        QTest::newRow("gruppen") << "gruppen" << 87 << "ansprechpartnervon" << "INTEGER";
        QTest::newRow("guides: hebräisch") << "guides" << 45 << "hebräisch" << "BOOLEAN";
        QTest::newRow("guides: do") << "guides" << 45 << "do" << "BOOLEAN";
        QTest::newRow("guidezeiten: Uhrzeit") << "guidezeiten" << 12 << "wochentagbeginn" << "TIME";
        QTest::newRow("nutzer: Passwort breit genug") << "nutzer" << 32 << "passwort" << "VARCHAR(255)";
        QTest::newRow("textfeldernutzen") << "textfeldernutzen" << 2 << "feldname" << "VARCHAR(100)";
        QTest::newRow("themen: Länge") << "themen" << 20 << "laenge" << "DOUBLE";
        QTest::newRow("webbuchungsanfrage") << "webbuchungsanfrage" << 40 << "gruppenbeschreibung" << "TEXT";
        QTest::newRow("bundeslaender") << "bundeslaender" << 2 << "bundesland" << "VARCHAR(200)";
        QTest::newRow("angebote") << "angebote" << 4 << "maxGruppenproTag" << "INTEGER";
    }
    void spaltenAufSqlite()
    {
        QFETCH(QString, tabelle);
        QFETCH(int, anzahl);
        QFETCH(QString, spalte);
        QFETCH(QString, typ);
        Sqlitedatei datei;
        QVERIFY(datei.mitSchema());
        QSqlQuery info(datei.db());
        // Gives one row per column, and none for a table that does not exist, so a missing table
        // shows as 0 columns.
        QVERIFY(info.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabelle)));
        int spalten = 0;
        QString gefunden;
        bool schluesselIstZaehler = false;
        while (info.next()) {
            ++spalten;
            if (info.value("name").toString() == spalte)
                gefunden = info.value("type").toString();
            // pk is 0 outside the primary key and otherwise the column's place in it, counted from
            // 1.
            if (info.value("pk").toInt() == 1)
                schluesselIstZaehler = info.value("name").toString() == u"zaehler";
        }
        QCOMPARE(spalten, anzahl);
        QCOMPARE(gefunden, typ);
        QVERIFY(schluesselIstZaehler);
    }

    void schemaAufSqlite()
    {
        Sqlitedatei datei;
        QVERIFY(datei.mitSchema());
        // SQLite's own tables are left out, such as sqlite_sequence, which AUTOINCREMENT brings
        // with it.
        QCOMPARE(datei.wert("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")
                     .toInt(),
                 65);
        QCOMPARE(datei.wert("PRAGMA user_version").toInt(), Schemaversion);
        QVERIFY(datei.wert("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'ix_%'").toInt() >= 60);

        // AUTOINCREMENT: a deleted key is not given again.
        QSqlQuery q(datei.db());
        QVERIFY(q.exec("INSERT INTO themen (thema) VALUES ('a')"));
        QVERIFY(q.exec("INSERT INTO themen (thema) VALUES ('b')"));
        // The highest key goes. Without AUTOINCREMENT SQLite would take the largest remaining key
        // plus one, here 2 again; with it the next row gets 3.
        QVERIFY(q.exec("DELETE FROM themen WHERE zaehler = 2"));
        QVERIFY(q.exec("INSERT INTO themen (thema) VALUES ('c')"));
        QCOMPARE(q.lastInsertId().toInt(), 3);

        // Text compares without regard to case, as on MariaDB; Booleans default to false.
        QVERIFY(q.exec("INSERT INTO gruppen (name) VALUES ('Gymnasium ABC')"));
        QCOMPARE(datei.wert("SELECT COUNT(*) FROM gruppen WHERE name = 'gymnasium abc'").toInt(), 1);
        QCOMPARE(datei.wert("SELECT institution FROM gruppen").toInt(), 0);
        // Left out of the insert and without a default, so it is null, while the Boolean above
        // became 0.
        QVERIFY(datei.wert("SELECT ansprechpartnervon FROM gruppen").isNull());
    }

    void ersterAdministrator()
    {
        Sqlitedatei datei;
        QVERIFY(datei.mitSchema());
        QSqlDatabase db = datei.db();
        QString fehler;
        QVERIFY2(Administratoranlegen(db, "kmeier", &fehler), qPrintable(fehler));
        // The three rights add up to 3 only if each of them is set to 1.
        QCOMPARE(datei.wert("SELECT superuser + fuehrungenschreiben + zugriffkonfiguration FROM nutzer "
                            "WHERE benutzername = 'kmeier'").toInt(),
                 3);
        QVERIFY(!Administratoranlegen(db, "KMeier", &fehler));   // taken, in any letter case
        QVERIFY(!Administratoranlegen(db, " ", &fehler));
        QCOMPARE(datei.wert("SELECT COUNT(*) FROM nutzer").toInt(), 1);
        // without the users' table the reason is German, not the driver's words alone
        Sqlitedatei leer;
        QSqlDatabase ohne = leer.db();
        QVERIFY(!Administratoranlegen(ohne, "kmeier", &fehler));
        QVERIFY2(fehler.startsWith("Die Benutzer konnten nicht gelesen werden: "), qPrintable(fehler));
    }

    void schemaFehlerRolltZurueck()
    {
        Sqlitedatei datei;
        QSqlQuery q(datei.db());
        // Takes the name themen beforehand, so that Schemaanlegen() fails on that table.
        QVERIFY(q.exec("CREATE TABLE themen (x INT)"));
        QSqlDatabase db = datei.db();
        QString fehler;
        QVERIFY(!Schemaanlegen(db, &fehler));
        QVERIFY2(fehler.contains("CREATE TABLE \"themen\""), qPrintable(fehler));
        // Nothing of the schema may remain, and the version stays at the 0 of a new file, so the
        // failed attempt does not look like a finished one.
        QCOMPARE(datei.wert("SELECT COUNT(*) FROM sqlite_master WHERE name = 'fuehrungen'").toInt(), 0);
        QCOMPARE(datei.wert("PRAGMA user_version").toInt(), 0);
    }

    void demodaten()
    {
        Sqlitedatei datei;
        QVERIFY(datei.mitSchema());
        QSqlDatabase db = datei.db();
        const QDate heute(2026, 3, 11);   // a Wednesday
        // The two demo weeks start on the Monday of the week that heute falls in, so the tours lie
        // from 9 to 22 March.
        const QDate montag(2026, 3, 9);
        QString fehler;
        Demodatenergebnis ergebnis;
        QVERIFY2(Demodatenanlegen(db, heute, "Testadmin", &fehler, &ergebnis), qPrintable(fehler));

        QVERIFY(ergebnis.platzhalterguide > 0);
        QCOMPARE(datei.wert(QString("SELECT name FROM guides WHERE zaehler = %1").arg(ergebnis.platzhalterguide)).toString(),
                 Platzhalterguidename());
        QCOMPARE(datei.wert("SELECT COUNT(*) FROM fuehrungen").toInt(), 80);
        // The first ten characters are the date as yyyy-MM-dd, which sorts as text in the order of
        // time.
        QCOMPARE(datei.wert("SELECT MIN(substr(von, 1, 10)) FROM fuehrungen").toString(), montag.toString(Qt::ISODate));
        QVERIFY(datei.wert("SELECT MAX(substr(von, 1, 10)) FROM fuehrungen").toString() <
                montag.addDays(14).toString(Qt::ISODate));
        // Every tour has a guide that exists, the placeholder at least; never 0.
        QCOMPARE(datei.wert("SELECT COUNT(*) FROM fuehrungen f LEFT JOIN guides g ON g.zaehler = f.guidenr "
                            "WHERE g.zaehler IS NULL")
                     .toInt(),
                 0);
        QVERIFY(datei.wert(QString("SELECT COUNT(*) FROM fuehrungen WHERE guidenr = %1").arg(ergebnis.platzhalterguide))
                    .toInt() > 0);
        for (const char *bedingung : {"bestaetigt = 1", "storno = 1", "reserviertbis IS NOT NULL"})
            QVERIFY2(datei.wert(QString("SELECT COUNT(*) FROM fuehrungen WHERE ") + bedingung).toInt() > 0, bedingung);
        // A reservation has to end before the day of its tour; even the same day would be counted
        // here.
        QCOMPARE(datei.wert("SELECT COUNT(*) FROM fuehrungen WHERE reserviertbis >= substr(von, 1, 10)").toInt(), 0);

        // One tour split into two parts that both carry the first part's key.
        QSqlQuery split(db);
        // Each group is one split tour. Two rows, the smallest key equal to gesplittetvon and one
        // booking number mean that the first part points to itself and both keep the same number.
        QVERIFY(split.exec("SELECT gesplittetvon, COUNT(*), MIN(zaehler), COUNT(DISTINCT buchungsnr) FROM fuehrungen "
                           "WHERE gesplittetvon > 0 GROUP BY gesplittetvon"));
        QVERIFY(split.next());
        QCOMPARE(split.value(1).toInt(), 2);
        QCOMPARE(split.value(0).toInt(), split.value(2).toInt());
        QCOMPARE(split.value(3).toInt(), 1);
        QVERIFY(!split.next());

        // Created as Testadmin and found as testadmin, since text compares without regard to case;
        // 4 means all four rights.
        QCOMPARE(datei.wert("SELECT superuser + fuehrungenschreiben + gruppenverwschreiben + zugriffkonfiguration "
                            "FROM nutzer WHERE benutzername = 'testadmin'")
                     .toInt(),
                 4);
        QCOMPARE(datei.wert("SELECT COUNT(*) FROM nutzer WHERE superuser = 0").toInt(), 2);
        QCOMPARE(datei.wert("SELECT COUNT(*) FROM bundeslaender").toInt(), 0);
        QCOMPARE(datei.wert("SELECT COUNT(*) FROM zahlungsarten WHERE zahlungsart IN "
                            "('Überweisung', 'bar', 'rechnung', 'kostenlos')")
                     .toInt(),
                 4);
        // Contacts belong to an address that is not a contact itself.
        QVERIFY(datei.wert("SELECT COUNT(*) FROM gruppen WHERE ansprechpartnervon > 0").toInt() > 0);
        // The left join keeps contacts whose address is missing, and the last condition finds
        // those whose address is a contact too. The check before it matters, as this one would
        // also pass without any contacts.
        QCOMPARE(datei.wert("SELECT COUNT(*) FROM gruppen k LEFT JOIN gruppen a ON a.zaehler = k.ansprechpartnervon "
                            "WHERE k.ansprechpartnervon > 0 AND (a.zaehler IS NULL OR a.ansprechpartnervon <> 0)")
                     .toInt(),
                 0);

        // Demo data go into an empty schema only.
        QVERIFY(!Demodatenanlegen(db, heute, "Testadmin", &fehler));
        QVERIFY(fehler.contains("schon"));
        // Still 80, so the refused call added nothing.
        QCOMPARE(datei.wert("SELECT COUNT(*) FROM fuehrungen").toInt(), 80);
    }

    void demodatenPruefenDenNamen()
    {
        Sqlitedatei datei;
        QVERIFY(datei.mitSchema());
        QSqlDatabase db = datei.db();
        QString fehler;
        QVERIFY(!Demodatenanlegen(db, QDate(2026, 3, 11), QString(21, u'x'), &fehler));
        QVERIFY(fehler.contains("20 Zeichen"));
        QCOMPARE(datei.wert("SELECT COUNT(*) FROM themen").toInt(), 0);
    }

    void grossdaten()
    {
        // The counts expected below follow from these sizes and have to change with them.
        Grossdatenumfang umfang;
        umfang.fuehrungen = 2000;
        umfang.gruppen = 400;
        umfang.historie = 3000;
        umfang.guides = 20;
        umfang.raumbelegungen = 100;
        umfang.statistikeingaben = 500;
        umfang.aktivitaeten = 50;
        umfang.infos = 400;
        umfang.heute = QDate(2026, 3, 11);

        QList<QVariantList> kennzahlen;
        // Both runs start from a new file with the same sizes, and each leaves a row of key
        // figures that are compared after the loop.
        for (int lauf = 0; lauf < 2; ++lauf) {
            Sqlitedatei datei;
            QVERIFY(datei.mitSchema());
            QSqlDatabase db = datei.db();
            QString fehler;
            int platzhalter = 0;
            QVERIFY2(Grossdatenanlegen(db, umfang, &fehler, &platzhalter), qPrintable(fehler));
            QVERIFY(platzhalter > 0);
            QCOMPARE(datei.wert("SELECT COUNT(*) FROM fuehrungen").toInt(), 2000);
            QCOMPARE(datei.wert("SELECT COUNT(*) FROM gruppen").toInt(), 400);
            QCOMPARE(datei.wert("SELECT COUNT(*) FROM nutzerhistorie").toInt(), 3000);
            // The 20 asked for and the placeholder.
            QCOMPARE(datei.wert("SELECT COUNT(*) FROM guides").toInt(), 21);
            QCOMPARE(datei.wert("SELECT COUNT(*) FROM raumbelegungen").toInt(), 100 + 80 + 50);
            // Beyond the 100 come the planning day's 80 (one over midnight, one ending at it), then 50 of
            // more than one day in the reference day's month.
            const QString planungstag = Grossdatenplanungstag(umfang).toString(Qt::ISODate);
            // Characters 12 to 16 of a time are hh:mm. The 80 bookings start at 07:00 or later and
            // end by 20:00 on the same day, except 101 and 102, which may end later.
            QCOMPARE(datei.wert("SELECT COUNT(*) FROM raumbelegungen WHERE zaehler BETWEEN 101 AND 180 "
                                "AND substr(von, 1, 10) = '" + planungstag + "' AND substr(von, 12, 5) >= '07:00' "
                                "AND ((substr(bis, 1, 10) = '" + planungstag + "' AND substr(bis, 12, 5) <= '20:00') "
                                "OR zaehler IN (101, 102))")
                         .toInt(),
                     80);
            // A booking that ends at midnight carries the next day's date with 00:00, so both of
            // them pass this comparison.
            QCOMPARE(datei.wert("SELECT COUNT(*) FROM raumbelegungen WHERE zaehler IN (101, 102) "
                                "AND substr(bis, 1, 10) > '" + planungstag + "'")
                         .toInt(),
                     2);
            QCOMPARE(datei.wert("SELECT COUNT(*) FROM raumbelegungen WHERE zaehler > 180 "
                                "AND substr(von, 1, 7) = '2026-03' AND substr(bis, 1, 10) > substr(von, 1, 10)")
                         .toInt(),
                     50);
            QCOMPARE(datei.wert("SELECT COUNT(*) FROM statistikeingaben").toInt(), 500);
            // Every derived outdoor count points to its source and back.
            QCOMPARE(datei.wert("SELECT COUNT(*) FROM statistikeingaben a JOIN statistikeingaben q "
                                "ON q.zaehler = a.automberechnetvon AND q.automberechnetfuer = a.zaehler")
                         .toInt(),
                     100);
            QCOMPARE(datei.wert("SELECT COUNT(*) FROM besucherzaehlpunkte WHERE name = 'KVT: Außengelände'").toInt(), 1);
            // activities of the reference month, a few over midnight; notes of five years
            QCOMPARE(datei.wert("SELECT COUNT(*) FROM aktivitaeten WHERE substr(beginn, 1, 7) = '2026-03'").toInt(), 50);
            QVERIFY(datei.wert("SELECT COUNT(*) FROM aktivitaeten WHERE substr(ende, 1, 10) > substr(beginn, 1, 10)").toInt() > 0);
            QCOMPARE(datei.wert("SELECT COUNT(*) FROM infos").toInt(), 400);
            QCOMPARE(datei.wert("SELECT MIN(substr(eintragsdatum, 1, 10)) FROM infos").toString(), QString("2021-03-11"));
            QCOMPARE(datei.wert("SELECT COUNT(*) FROM fuehrungen f LEFT JOIN gruppen g ON g.zaehler = f.gruppennr "
                                "LEFT JOIN guides u ON u.zaehler = f.guidenr WHERE g.zaehler IS NULL OR u.zaehler IS NULL")
                         .toInt(),
                     0);
            // Lists the split tours that break the rule of two parts with the first part's key;
            // there must be none.
            QCOMPARE(datei.wert("SELECT COUNT(*) FROM (SELECT gesplittetvon FROM fuehrungen WHERE gesplittetvon > 0 "
                                "GROUP BY gesplittetvon HAVING COUNT(*) <> 2 OR MIN(zaehler) <> gesplittetvon)")
                         .toInt(),
                     0);
            QCOMPARE(datei.wert("SELECT MIN(substr(von, 1, 10)) FROM fuehrungen").toString(), QString("2018-01-01"));
            // meeting points; every generated guide speaks German and up to two more
            // languages, each once; interest in about one tour in fifty, by existing guides
            QCOMPARE(datei.wert("SELECT COUNT(*) FROM treffpunkte").toInt(), 6);
            // One for each generated guide, so 20 and not the 21 with the placeholder.
            QCOMPARE(datei.wert("SELECT COUNT(DISTINCT l.guide) FROM guidehostsprachen l JOIN sprachen s "
                                "ON s.zaehler = l.sprache WHERE s.sprache = 'deutsch'")
                         .toInt(),
                     20);
            // Finds guides with more than German and two others, or with the same language twice.
            QCOMPARE(datei.wert("SELECT COUNT(*) FROM (SELECT guide FROM guidehostsprachen GROUP BY guide "
                                "HAVING COUNT(*) > 3 OR COUNT(DISTINCT sprache) <> COUNT(*))")
                         .toInt(),
                     0);
            // German alone would make 20 rows and the limit of three languages 60, so more than 30
            // shows that further languages are really given out.
            QVERIFY(datei.wert("SELECT COUNT(*) FROM guidehostsprachen").toInt() > 30);
            const int interesse = datei.wert("SELECT COUNT(*) FROM interesseanfuehrung i JOIN fuehrungen f "
                                             "ON f.zaehler = i.fuehrung JOIN guides g ON g.zaehler = i.guide")
                                      .toInt();
            // One in fifty of 2000 tours is 40; the range allows 20 either way.
            QVERIFY2(interesse >= 20 && interesse <= 60, qPrintable(QString::number(interesse)));
            // The joins above drop rows whose tour or guide is missing, so equal counts mean there
            // are none.
            QCOMPARE(datei.wert("SELECT COUNT(*) FROM interesseanfuehrung").toInt(), interesse);
            // The journal settings are back to the defaults afterwards.
            QCOMPARE(datei.wert("PRAGMA journal_mode").toString(), QString("delete"));
            // 2 stands for FULL, and delete above is SQLite's default journal mode.
            QCOMPARE(datei.wert("PRAGMA synchronous").toInt(), 2);
            // Sums and joined texts stand for whole tables: a changed value or a different order
            // in one of the joined columns shows up when the runs are compared.
            kennzahlen << QVariantList{datei.wert("SELECT SUM(teilnehmerzahl) + SUM(guidenr) FROM fuehrungen"),
                                       datei.wert("SELECT GROUP_CONCAT(buchungsnr) FROM fuehrungen"),
                                       datei.wert("SELECT SUM(LENGTH(nutzer) * datensatzzaehler) FROM nutzerhistorie"),
                                       datei.wert("SELECT GROUP_CONCAT(beginn || ende) FROM aktivitaeten"),
                                       datei.wert("SELECT GROUP_CONCAT(eintragsdatum || fuer) FROM infos"),
                                       datei.wert("SELECT GROUP_CONCAT(guide || '/' || sprache) FROM guidehostsprachen"),
                                       datei.wert("SELECT GROUP_CONCAT(fuehrung || '/' || guide) FROM interesseanfuehrung")};
        }
        QCOMPARE(kennzahlen.at(1), kennzahlen.at(0));   // same sizes, same data

        Sqlitedatei leer;
        QVERIFY(leer.mitSchema());
        QSqlDatabase db = leer.db();
        // One negative size is enough for a refusal; the others keep their values from above.
        umfang.guides = -1;
        QString fehler;
        QVERIFY(!Grossdatenanlegen(db, umfang, &fehler));
        QVERIFY(fehler.contains("negativ"));
    }
};

QTEST_GUILESS_MAIN(TestSetup)
#include "tst_setup.moc"
