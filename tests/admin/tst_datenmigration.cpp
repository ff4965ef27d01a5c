// Renaming a group type and the two data migrations on a small database of
// an older release: the rows each rule touches, a second run that changes
// nothing, and failures that leave everything as it was.

#include "TestDatenbank.h"
#include "SkriptAntwortgeber.h"
#include "admin/Datenbankwerkzeuge.h"
#include "admin/Datenmigration.h"
#include "common/Sitzung.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

// Runs the renaming of a group type and the two migrations through the same entry points as the
// program, mostly on rows laid down by altbestand. The shared module keeps its own data sets, so a
// test that inserts rows by plain SQL refreshes them before calling the code. Results are compared
// with literal rows from spalten, and "nothing changed" is checked by comparing two dumps from
// stand. Failures are forced by a filter, a trigger or a killed connection, and each is undone or
// confined to its own test.
class TestDatenmigration : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // The module is released in cleanupTestCase, before the database object declared above it goes
    // away.
    std::unique_ptr<TDatenbank> m_modul;
    QTemporaryDir m_ordner;

    QVariant wert(const QString &sql, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(sql, werte);
    }
    // Joins the values of a row with bars. NULL and an empty string look alike here, so the
    // expected rows do not tell them apart.
    QStringList spalten(const QString &sql)
    {
        QStringList zeilen;
        QSqlQuery q = m_db->verbindung().ausfuehren(sql);
        while (q.next()) {
            QStringList teile;
            for (int i = 0; i < q.record().count(); ++i)
                teile << q.value(i).toString();
            zeilen << teile.join('|');
        }
        return zeilen;
    }
    // Everything the migrations may touch, as dump text.
    QStringList stand()
    {
        QString text;
        for (const char *t : {"gruppen", "fuehrungen", "laender", "guidehostsprachen", "gruppentypen"}) {
            const QString datei = m_ordner.filePath(QString::fromLatin1(t));
            // A failed dump gives a one-line result instead of a partial one. Two such results
            // would compare as equal, so a test relying on equality can check the size as well.
            if (!Tabelledumpen(m_db->verbindung(), QString::fromLatin1(t), datei).isEmpty())
                return {"Sicherung fehlgeschlagen"};
            QFile f(datei);
            f.open(QIODevice::ReadOnly);
            text += QString::fromUtf8(f.readAll());
        }
        return text.split('\n');
    }
    // Builds one placeholder for the key and one for each value, so the list of names must have as
    // many entries as the list of values. Ten names give eleven placeholders.
    void gruppe(int zaehler, const QString &spalten, const QVariantList &werte)
    {
        m_db->sql(QString("insert into gruppen (zaehler, %1) values (?%2)")
                      .arg(spalten)
                      .arg(QString(", ?").repeated(int(werte.size()))),
                  QVariantList{zaehler} + werte);
    }
    void altbestand()
    {
        m_db->sql("insert into bundeslaender (bundesland) values ('Bayern'), ('Hessen'), ('Sachsen')");
        // Bayern is a federal state but stands among the countries, as in the old data. The
        // migration is expected to replace it with Deutschland.
        m_db->sql("insert into laender (land) values ('Bayern'), ('Frankreich')");
        const QString privat = "institution, name, vorname, strasse, plz, ort, land, telefon, fax, staat";
        // 1: an institution with its data still in the private fields.
        gruppe(1, privat, {true, "Museum X", "", "Weg 1", "80331", "München", "Bayern", "089 1", "089 2", ""});
        // 2: an institution that has a business street keeps its private fields.
        gruppe(2, privat + ", strassedienst", {true, "Amt", "", "Privatweg", "1", "Ort", "", "", "", "", "Amtsweg 2"});
        // 3: a private person with the state in "land", 4: with the state in "staat".
        gruppe(3, privat, {false, "Meier", "Hans", "", "", "", "Sachsen", "", "", ""});
        // Here the state stands in the country's field; the migration has to move Hessen to "land"
        // and put Deutschland in its place.
        gruppe(4, privat, {false, "Schulz", "Eva", "", "", "", "", "", "", "Hessen"});
        // 5: a private person abroad.
        gruppe(5, privat, {false, "Martin", "", "", "", "", "Bretagne", "", "", "Frankreich"});
        // 6: an institution whose empty private fields leave its business country alone.
        gruppe(6, privat + ", landdienst", {true, "", "", "", "", "", "", "", "", "", "Tirol"});
        // All tours share one date, since the rules do not turn on it. Further columns are
        // optional and are added with a placeholder each.
        const auto tour = [this](int zaehler, const QVariant &gruppe, const QString &spalten = {},
                                 const QVariantList &werte = {}) {
            m_db->sql(QString("insert into fuehrungen (zaehler, von, gruppennr%1) values (?, ?, ?%2)")
                          .arg(spalten.isEmpty() ? QString() : ", " + spalten)
                          .arg(QString(", ?").repeated(int(werte.size()))),
                      QVariantList{zaehler, QDateTime(QDate(2020, 5, 4), QTime(10, 0)), gruppe} + werte);
        };
        // Tours 901 and 902 have a group but no group texts of their own, so these have to come
        // from addresses 4 and 5.
        tour(901, 4);
        tour(902, 5);
        // Without a group there is no address to read, so the state written as a country has to be
        // split from the tour's own field.
        tour(903, QVariant(), "gruppenland", {"Bayern"});
        tour(904, QVariant(), "bemerkungen", {"eins<br>zwei<br>drei"});
        tour(905, 1);
        // Has its own description and country, which must stay; only the empty federal state may
        // be filled from address 3.
        tour(906, 3, "gruppenbeschreibung, gruppenland", {"eigene", "Österreich"});
        // The rows above were inserted past the data sets, so the open ones have to read again or
        // the migration would work on old contents.
        for (Datenmenge *m : datenbank->alleDatenmengen())
            if (m->active())
                m->refresh();
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
    }
    void cleanupTestCase() { m_modul.reset(); }
    void init()
    {
        m_db->leeren({"gruppen", "gruppentypen", "fuehrungen", "laender", "bundeslaender", "guides", "sprachen",
                      "guidehostsprachen"});
    }

    void renamesAGroupTypeExactly()
    {
        m_db->sql("insert into gruppentypen (zaehler, gruppentyp) values (3, 'Hort')");
        // Three of the six are exactly "Hort". The lower-case one and the one with a blank at the
        // end would also match in a comparison that ignores case or trailing blanks, so they must
        // stay as they are.
        for (const char *typ : {"Hort", "Hort", "hort", "Hort ", "Hort", "Schule"})
            m_db->sql("insert into gruppen (typ) values (?)", {QString::fromLatin1(typ)});
        datenbank->Gruppentypen->refresh();
        // Makes type 3 the current record, from which the renaming takes the old name.
        QVERIFY(datenbank->Gruppentypen->locate("zaehler", 3));
        SkriptAntwortgeber seam;
        seam.fenster["TTypenzuordnen"] = [](QDialog &d) {
            auto &f = static_cast<TTypenzuordnen &>(d);
            // Leaves the dialog as cancelled when it shows another name, so that the message
            // expected below is missing and the test fails.
            if (f.Label2->text() != "Hort")
                return int(QDialog::Rejected);
            f.Edit1->setText("Kita");
            f.bitbtn1->click();
            return int(QDialog::Accepted);
        };
        Typenzuordnen(nullptr);
        QCOMPARE(seam.texte(), QStringList{"Gruppentyp \"Hort\" 3 mal durch \"Kita\" ersetzt."});
        QCOMPARE(spalten("select typ from gruppen order by zaehler"),
                 (QStringList{"Kita", "Kita", "hort", "Hort ", "Kita", "Schule"}));
        QCOMPARE(wert("select gruppentyp from gruppentypen where zaehler = 3").toString(), QString("Kita"));
        // The current record of the data set must show the new name without a refresh by the
        // caller.
        QCOMPARE(datenbank->Gruppentypen->value("gruppentyp").toString(), QString("Kita"));

        // No address carries it: still renamed.
        QCOMPARE(Gruppentypneuzuordnen(datenbank->Connection, 3, "Kita ", "Krippe"), 0);
        // The old name was passed with a blank at the end, which none of the three "Kita"
        // addresses carries, so the count is 0. The type itself is found by its key 3.
        QCOMPARE(wert("select gruppentyp from gruppentypen where zaehler = 3").toString(), QString("Krippe"));

        // Cancelled: nothing changes.
        datenbank->Gruppentypen->refresh();
        seam.leeren();
        seam.fenster["TTypenzuordnen"] = [](QDialog &d) {
            auto &f = static_cast<TTypenzuordnen &>(d);
            f.Edit1->setText("Hort");
            // A name has been typed in before cancelling, so an input that was taken over in spite
            // of it would show in the dumps.
            f.bitbtn2->click();
            return int(QDialog::Rejected);
        };
        const QStringList vorher = stand();
        Typenzuordnen(nullptr);
        QVERIFY(seam.meldungen.isEmpty());
        QCOMPARE(stand(), vorher);
    }

    // The renaming is saved even when a list cannot be read after it: the
    // user reads what the database holds, not that nothing changed.
    void renamingStandsWhenAListCannotBeReadAfterIt()
    {
        // The second type is needed by the MariaDB filter below, which fails once both names
        // exist.
        m_db->sql("insert into gruppentypen (zaehler, gruppentyp) values (3, 'Hort'), (4, 'Krippe')");
        m_db->sql("insert into gruppen (typ) values ('Hort')");
        datenbank->Gruppentypen->refresh();
        QVERIFY(datenbank->Gruppentypen->locate("zaehler", 3));
        // The address list reads well now and fails once a type "Kita" exists.
        Tabelle *gruppen = datenbank->Gruppen->geoeffnet();
        // On MariaDB the subquery yields one row, Krippe, until Kita exists; then it yields two,
        // which is an error for a single value. On SQLite the expression is abs(0) until then, and
        // afterwards abs of the smallest 64-bit integer, whose positive value does not fit and
        // raises an overflow. Either way the list reads well before the renaming and fails after
        // it.
        gruppen->setFilter(m_db->engine() == Engine::MySQL
                               ? "(select gruppentyp from gruppentypen where gruppentyp in ('Kita', 'Krippe')) "
                                 "is not null"
                               : "abs(case when exists (select 1 from gruppentypen where gruppentyp = 'Kita') "
                                 "then -9223372036854775808 else 0 end) >= 0");
        gruppen->setFiltered(true);
        SkriptAntwortgeber seam;
        seam.fenster["TTypenzuordnen"] = [](QDialog &d) {
            auto &f = static_cast<TTypenzuordnen &>(d);
            f.Edit1->setText("Kita");
            f.bitbtn1->click();
            return int(QDialog::Accepted);
        };
        Typenzuordnen(nullptr);
        // The filter is taken off before the checks, since a failed check returns at once and
        // would leave it to the tests that follow.
        gruppen->setFiltered(false);
        gruppen->setFilter({});
        // The list that cannot be read is told as such, never as a failed rename.
        QCOMPARE(seam.texte().size(), 2);
        QVERIFY2(seam.texte().first().startsWith("Die Anzeige konnte nicht neu gelesen werden"), qPrintable(seam.texte().first()));
        QCOMPARE(seam.texte().last(), QString("Gruppentyp \"Hort\" 1 mal durch \"Kita\" ersetzt."));
        for (const auto &m : std::as_const(seam.meldungen))
            QVERIFY(m.art != Meldungen::Art::Fehler);
        QCOMPARE(wert("select gruppentyp from gruppentypen where zaehler = 3").toString(), QString("Kita"));
    }

    void migratesGuideLanguages()
    {
        // There is no row for English although guide A has that flag, so the flag must be passed
        // over without a link. The language 'andere' belongs to the flag sonstige.
        m_db->sql("insert into sprachen (zaehler, sprache) values (1, 'deutsch'), (2, 'französisch'), (3, 'andere')");
        m_db->sql("insert into guides (zaehler, name, deutsch, franzoesisch, sonstige, englisch) values "
                  "(1, 'A', 1, 1, 0, 1), (2, 'B', 0, 0, 1, 0)");
        // A link the flags no longer carry goes.
        m_db->sql("insert into guidehostsprachen (guide, sprache) values (2, 1)");
        datenbank->Guides->refresh();
        QList<qint64> fortschritt;
        Sprachenmigrieren([&](qint64 position, qint64 maximum) {
            QCOMPARE(maximum, 2);
            fortschritt << position;
        });
        // The progress starts at 0 and moves once for each of the two guides, ending at the
        // maximum.
        QCOMPARE(fortschritt, (QList<qint64>{0, 1, 2}));
        const QString sql = "select guide, sprache from guidehostsprachen order by guide, sprache";
        QCOMPARE(spalten(sql), (QStringList{"1|1", "1|2", "2|3"}));
        // A second run must neither add a link twice nor lose one.
        Sprachenmigrieren();
        QCOMPARE(spalten(sql), (QStringList{"1|1", "1|2", "2|3"}));
    }

    void migratesToTheCurrentRelease()
    {
        altbestand();
        SkriptAntwortgeber seam;
        seam.antworten = {true};
        Datenmigrationausfuehren(nullptr, Migration80);
        QVERIFY2(seam.meldungen.isEmpty(), qPrintable(seam.texte().join('\n')));
        const QString g = "select zaehler, organisation, strassedienst, plzdienst, ortdienst, landdienst, teldienst, "
                          "faxdienst, staatdienst, name, strasse, plz, ort, land, telefon, fax, staat "
                          "from gruppen order by zaehler";
        // In row 1 the private fields move to the business ones, the name becomes the
        // organisation, and the state Bayern brings Deutschland with it. Row 2 has a business
        // street and stays untouched. Rows 3 and 4 end alike, with the state in "land" and
        // Deutschland in "staat". Bretagne is not among the federal states, so row 5 keeps its
        // values, and row 6 keeps Tirol.
        QCOMPARE(spalten(g), (QStringList{
                                 "1|Museum X|Weg 1|80331|München|Bayern|089 1|089 2|Deutschland||||||||",
                                 "2||Amtsweg 2|||||||Amt|Privatweg|1|Ort||||",
                                 "3|||||||||Meier||||Sachsen|||Deutschland",
                                 "4|||||||||Schulz||||Hessen|||Deutschland",
                                 "5|||||||||Martin||||Bretagne|||Frankreich",
                                 "6|||||Tirol|||||||||||"}));
        // The display columns show the moved business address.
        QVERIFY(wert("select adresseprivatspalte from gruppen where zaehler = 1").toString().isEmpty());
        QVERIFY(wert("select adressedienstspalte from gruppen where zaehler = 1").toString().startsWith("Weg 1"));
        const QString f = "select zaehler, gruppenbeschreibung, gruppenland, gruppenbundesland from fuehrungen "
                          "order by zaehler";
        // The name for 901 is put together from name and first name as "Schulz, Eva"; 902 has no
        // first name and gets no comma. 903 is split into Deutschland and Bayern, and 906 gains
        // Sachsen beside its own texts.
        QCOMPARE(spalten(f), (QStringList{"901|Schulz, Eva|Deutschland|Hessen", "902|Martin|Frankreich|Bretagne",
                                          "903||Deutschland|Bayern", "904|||", "905|Museum X|Deutschland|Bayern",
                                          "906|eigene|Österreich|Sachsen"}));
        // Each break tag becomes a single carriage return, without a line feed.
        QCOMPARE(wert("select bemerkungen from fuehrungen where zaehler = 904").toString(),
                 QString("eins\rzwei\rdrei"));
        QCOMPARE(spalten("select land from laender order by land"), (QStringList{"Deutschland", "Frankreich"}));

        const QStringList nachher = stand();
        // Makes sure that real dumps are compared and not the one-line result of a failed one.
        QVERIFY(nachher.size() > 10);
        seam.antworten = {true};
        Datenmigrationausfuehren(nullptr, Migration80);
        QCOMPARE(stand(), nachher);
    }

    // A tour, or the display columns of an address, cannot be written.
    void aFailingUpdateChangesNothing_data()
    {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QString>("mariadb");
        QTest::addColumn<QString>("sqlite");
        // Tour 905 gets its texts from address 1, so the migration has to update it and meets the
        // trigger.
        QTest::newRow("Führung") << "fuehrungen" << "new.zaehler = 905" << "new.zaehler = 905";
        // Fires when the column really changes, so other updates of address 3 pass and the failure
        // comes with the display columns. Both comparisons treat NULL as a value; an ordinary one
        // would give NULL for an empty old column and the trigger would stay silent.
        QTest::newRow("Anzeigespalten") << "gruppen"
                                        << "new.zaehler = 3 and not (new.briefkopfspalte <=> old.briefkopfspalte)"
                                        << "new.zaehler = 3 and new.briefkopfspalte is not old.briefkopfspalte";
    }
    void aFailingUpdateChangesNothing()
    {
        QFETCH(QString, tabelle);
        QFETCH(QString, mariadb);
        QFETCH(QString, sqlite);
        altbestand();
        QSqlQuery q(m_db->verbindung().datenbank());
        // The engines differ in how a trigger refuses an update: MariaDB signals an error state,
        // SQLite raises an abort. Both carry the same text, which has to reach the user's message.
        const bool angelegt =
            m_db->engine() == Engine::MySQL
                ? q.exec("create trigger migrationsfehler before update on " + tabelle + " for each row if " + mariadb
                         + " then signal sqlstate '45000' set message_text = 'kaputt'; end if")
                : q.exec("create trigger migrationsfehler before update on " + tabelle + " when " + sqlite
                         + " begin select raise(abort, 'kaputt'); end");
        QVERIFY2(angelegt, qPrintable(q.lastError().text()));
        const QStringList vorher = stand();
        SkriptAntwortgeber seam;
        seam.antworten = {true};
        Datenmigrationausfuehren(nullptr, Migration80);
        // Dropped before the first check, since a failed check returns at once and the trigger
        // would then break later tests.
        QVERIFY(q.exec("drop trigger migrationsfehler"));
        QCOMPARE(seam.meldungen.size(), 1);
        QVERIFY(seam.meldungen.first().text.startsWith(
            "Die Datenmigration wurde abgebrochen; es wurde nichts geändert.\n"));
        QVERIFY(seam.meldungen.first().text.contains("kaputt"));
        QCOMPARE(stand(), vorher);
        // Asked first: No does nothing.
        seam.leeren();
        // No answer has been queued since the recorder was cleared, and the question has to end as
        // a No.
        Datenmigrationausfuehren(nullptr, Migration80);
        QCOMPARE(seam.fragen, QStringList{"Sind Sie sich wirklich sicher?"});
        QCOMPARE(stand(), vorher);
    }

    void aLostConnectionChangesNothing()
    {
        if (m_db->engine() != Engine::MySQL)
            QSKIP("runs with MariaDB");
        altbestand();
        const QStringList vorher = stand();
        // Asks the module's own connection for its server id, because that is the one the
        // migration works on and the one to be cut.
        const QVariant verbindung = datenbank->Connection.einzelwert("select connection_id()");
        bool getrennt = false;
        try {
            Migration80([&](qint64 position, qint64) {
                // Cuts the connection in the middle of the run, when some rows may already be
                // written. The flag makes it happen once, even if the position is reported again.
                if (position == 3 && !getrennt) {
                    getrennt = true;
                    m_db->sql("kill connection " + verbindung.toString());
                }
            });
            QFAIL("no error");
        } catch (const Datenbankfehler &) {
        }
        QVERIFY(getrennt);
        // The server takes back an open transaction when its connection ends, so the dump must
        // equal the earlier one although the migration had no chance to roll back itself.
        QCOMPARE(stand(), vorher);
    }
};

QTEST_MAIN(TestDatenmigration)
#include "tst_datenmigration.moc"
