// The booking party of a tour on both engines: every branch of the group
// name field's exit rule (type-ahead choice, rename yes/no and without the
// permission, empty name, no match, picker choice, new address, cancel),
// removing the address, and the contact person.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "tours/Fuehrungsgruppe.h"

#include <QtTest>

// Drives the group functions of a tour against a real test database and checks what they leave
// there. Each test calls tour() to lay down the same addresses and tour 1 by SQL and to position
// the shared datasets, then calls the function under test and reads the stored rows back by SQL.
// Questions and messages go to the scripted m_antworten, which init() renews, so queued answers
// and recorded texts belong to one test row. The data module depends on the order in
// initTestCase(), where connection, configuration and login are set before it is created.
class TestFuehrungsgruppe : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    // Puts the field name into the text because a column name cannot be bound as a value. It asks
    // the database and not the dataset, so a change that was only left in the dataset's current
    // row does not count as stored.
    QVariant tourwert(const QString &feld) { return wert(QString("select %1 from fuehrungen where zaehler = 1").arg(feld)); }

    // Tour 1 booked for address 10 (or none); Gruppen stands on the unrelated address 30.
    void tour(const QVariant &gruppe)
    {
        // The permission table has to be emptied too: exitRule() adds a row for address 10 in the
        // case without permission, and that row would otherwise forbid the rename in later cases.
        m_db->leeren({"fuehrungen", "gruppen", "gruppenbrechtigungen"});
        // Address 20 starts with institution NULL and its own payment type, so that a choice of it
        // shows twice: the flag becomes true and the tour's 'bar' becomes 'Rechnung'.
        sql("insert into gruppen (zaehler, name, organisation, institution, zahlungsart) values "
            "(10, 'Meier', 'Museum Nord', 1, ''), (20, 'Otto', 'Ottoschule', NULL, 'Rechnung'), (30, 'Fremd', '', 0, '')");
        // Contacts are rows of the same table that point to their address through
        // ansprechpartnervon. All keys inserted here stay at or below 30, which exitRule() relies
        // on to recognise a new address.
        sql("insert into gruppen (zaehler, name, vorname, anrede, ansprechpartnervon, institution) values "
            "(11, 'Berg', 'Anna', 'Frau', 10, 0), (12, 'Adler', 'Tom', 'Herr', 10, 0)");
        sql("insert into fuehrungen (zaehler, von, gruppennr, zahlungsart) values (1, ?, ?, 'bar')",
            {QDateTime(QDate(2026, 5, 5), QTime(10, 0)), gruppe});
        Tabelle *f = datenbank->Fuehrungen;
        f->setIndexFieldNames("Zaehler");
        // The rows were written by SQL past the dataset, so it must be read again before locate()
        // can find them.
        f->refresh();
        QVERIFY(f->locate("zaehler", 1));
        Tabelle *g = datenbank->Gruppen;
        g->setIndexFieldNames("Zaehler");
        g->refresh();
        // Standing on 30 exposes code that writes to the current row of Gruppen without first
        // moving to the tour's address; exitRule() checks afterwards that 30 is unchanged.
        QVERIFY(g->locate("zaehler", 30));
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        Globalkonfig = TKonfig();
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        // Created last, when the connection, the configuration and the login flag are in place.
        m_modul = std::make_unique<TDatenbank>();
    }

    // Destroys the data module while the test database still exists; m_db lives on until the test
    // object itself is destroyed.
    void cleanupTestCase() { m_modul.reset(); }

    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.Benutzernr = 3;
        // This name is expected in letzteaenderungvon after a rename.
        Globalkonfig.vollstaendigerbenutzername = "Maria Muster";
        setzeUhr(QDateTime(QDate(2026, 3, 10), QTime(8, 0)));
    }

    void cleanup()
    {
        m_antworten.reset();
        setzeUhr({});
    }

    // The values of a row must come in the order of the columns and with exactly their types, and
    // exitRule() must fetch them with the same types and names.
    void exitRule_data()
    {
        QTest::addColumn<QVariant>("gruppe");     // the tour's address before
        QTest::addColumn<QString>("alt");         // Gruppennamealt
        QTest::addColumn<QString>("text");        // what the field holds
        QTest::addColumn<int>("gewaehlt");        // type-ahead choice
        QTest::addColumn<bool>("institution");    // "Ist Institution:" ticked
        QTest::addColumn<bool>("berechtigt");
        QTest::addColumn<QList<bool>>("antworten");
        // Number of hits the picker reports. With 0 a new address is created at once and
        // pickerWahl plays no part.
        QTest::addColumn<int>("pickerAnzahl");
        // What the user does in the picker: a positive key chooses that address, 0 asks for a new
        // one, -1 cancels.
        QTest::addColumn<int>("pickerWahl");
        QTest::addColumn<QString>("feldtext");
        QTest::addColumn<QString>("neuAlt");
        QTest::addColumn<int>("neueGruppe");      // -1: a new address; 0: none
        QTest::addColumn<QString>("meldung");
        // A plain 10 would be streamed as int and not match the QVariant column. The invalid
        // variant below is bound as NULL and gives a tour without an address.
        const QVariant zehn(10);
        const QVariant keine;
        QTest::newRow("unverändert") << zehn << "Museum Nord" << "Museum Nord" << 0 << true << true << QList<bool>{}
                                     << 0 << 0 << "Museum Nord" << "Museum Nord" << 10 << "";
        QTest::newRow("Umbenennen Ja") << zehn << "Museum Nord" << "Museum Süd" << 0 << true << true
                                       << QList<bool>{true} << 0 << 0 << "Museum Süd" << "Museum Süd" << 10 << "";
        QTest::newRow("Umbenennen Nein") << zehn << "Museum Nord" << "Museum Süd" << 0 << true << true
                                         << QList<bool>{false} << 0 << 0 << "Museum Nord" << "Museum Nord" << 10 << "";
        // A "yes" is queued here although the old name is expected back, so the missing permission
        // must be the reason and not the answer.
        QTest::newRow("Umbenennen ohne Berechtigung") << zehn << "Museum Nord" << "Museum Süd" << 0 << true << false
                                                      << QList<bool>{true} << 0 << 0 << "Museum Nord" << "Museum Nord"
                                                      << 10 << "";
        // The field stays empty, but the remembered name and the tour's address are kept, and the
        // focus goes back to the field.
        QTest::newRow("leerer Name") << zehn << "Museum Nord" << "" << 0 << true << true << QList<bool>{} << 0 << 0
                                     << "" << "Museum Nord" << 10 << "Bitte einen Gruppennamen eingeben oder auswählen.";
        // The key decides, not the text: "Otto" is the name of address 20, while the field then
        // shows its organisation "Ottoschule".
        QTest::newRow("Auswahl aus der Liste") << zehn << "Museum Nord" << "Otto" << 20 << true << true
                                               << QList<bool>{} << 0 << 0 << "Ottoschule" << "Ottoschule" << 20 << "";
        QTest::newRow("kein Treffer: neue Institution") << keine << "" << "Stadtschule" << 0 << true << true
                                                        << QList<bool>{} << 0 << 0 << "Stadtschule" << "Stadtschule"
                                                        << -1 << "";
        QTest::newRow("kein Treffer: neue Person") << keine << "" << "Schmidt" << 0 << false << true << QList<bool>{}
                                                   << 0 << 0 << "Schmidt" << "Schmidt" << -1 << "";
        QTest::newRow("Auswahl im Suchfenster") << keine << "" << "Ott" << 0 << true << true << QList<bool>{} << 2
                                                << 20 << "Ottoschule" << "Ottoschule" << 20 << "";
        // The picker had hits but a new address was asked for. It is created as a person even
        // though the institution box is ticked, which exitRule() checks through pickerAnzahl.
        QTest::newRow("Suchfenster: neu") << keine << "" << "Ott" << 0 << true << true << QList<bool>{} << 2 << 0
                                          << "Ott" << "Ott" << -1 << "";
        // Cancelling empties the field and leaves the tour without an address; the expected 0 is
        // what toInt() gives for NULL.
        QTest::newRow("Suchfenster abgebrochen") << keine << "" << "Ott" << 0 << true << true << QList<bool>{} << 2
                                                 << -1 << "" << "" << 0 << "";
    }

    void exitRule()
    {
        QFETCH(QVariant, gruppe);
        QFETCH(QString, alt);
        QFETCH(QString, text);
        QFETCH(int, gewaehlt);
        QFETCH(bool, institution);
        QFETCH(bool, berechtigt);
        QFETCH(QList<bool>, antworten);
        QFETCH(int, pickerAnzahl);
        QFETCH(int, pickerWahl);
        QFETCH(QString, feldtext);
        QFETCH(QString, neuAlt);
        QFETCH(int, neueGruppe);
        QFETCH(QString, meldung);
        tour(gruppe);
        // One row for address 10 that names only user 99 shuts out user 3 from init(). Without
        // rows for the address the rename is allowed.
        if (!berechtigt)
            sql("insert into gruppenbrechtigungen (gruppennr, nutzernr) values (10, 99)");
        m_antworten->antworten = antworten;
        Gruppenfeldzustand z;
        z.Gruppennamealt = alt;
        QStringList gesucht;
        // The callback stands in for the picker window: it notes the search text, so that the
        // calls can be counted below, and returns the scripted result.
        const Gruppennamenergebnis e = Gruppennamenverlassen(
            text, gewaehlt, institution, z, [&](const QString &suchtext) {
                gesucht << suchtext;
                return Gruppenauswahlergebnis{pickerAnzahl, pickerWahl, false};
            });
        QCOMPARE(e.feldtext, feldtext);
        QCOMPARE(z.Gruppennamealt, neuAlt);
        QCOMPARE(m_antworten->texte(), meldung.isEmpty() ? QStringList{} : QStringList{meldung});
        QCOMPARE(e.fokusinsfeld, !meldung.isEmpty());
        const int jetzt = tourwert("gruppennr").toInt();
        if (neueGruppe == -1) {
            // The highest key inserted by tour() is 30, so a larger one can only belong to an
            // address created by the call.
            QVERIFY(jetzt > 30);
            const bool alsInstitution = wert("select institution from gruppen where zaehler = ?", {jetzt}).toBool();
            // The typed text must be in the column that fits the kind of address: organisation for
            // an institution, name for a person.
            QCOMPARE(wert(QString("select %1 from gruppen where zaehler = ?")
                              .arg(alsInstitution ? "organisation" : "name"),
                          {jetzt})
                         .toString(),
                     text);
            QCOMPARE(alsInstitution, pickerAnzahl > 0 ? false : institution);
        } else {
            QCOMPARE(jetzt, neueGruppe);
        }
        // The rename changes the address itself; nothing else is touched.
        const bool umbenannt = feldtext == "Museum Süd";
        QCOMPARE(wert("select organisation from gruppen where zaehler = 10").toString(),
                 QString(umbenannt ? "Museum Süd" : "Museum Nord"));
        if (umbenannt)
            QCOMPARE(wert("select letzteaenderungvon from gruppen where zaehler = 10").toString(),
                     QString("Maria Muster"));
        // Gruppen stood on this address when the call began, so a write to the wrong row would
        // show here.
        QCOMPARE(wert("select name from gruppen where zaehler = 30").toString(), QString("Fremd"));
        QVERIFY(wert("select letzteaenderung from gruppen where zaehler = 30").isNull());
        if (gewaehlt > 0 || pickerWahl > 0) {
            // The chosen address gets its defaults and gives the tour its payment type.
            QCOMPARE(wert("select institution from gruppen where zaehler = 20").toBool(), true);
            QCOMPARE(tourwert("zahlungsart").toString(), QString("Rechnung"));
            QVERIFY(z.Datengeaendert);
        } else {
            QCOMPARE(tourwert("zahlungsart").toString(), QString("bar"));
        }
        // The picker is opened just when there is no remembered name, some text was typed and
        // nothing was chosen from the list: "Ott" on a tour without an address asks once, "Museum
        // Süd" over "Museum Nord" not at all.
        QCOMPARE(gesucht.size(), (alt.isEmpty() && !text.isEmpty() && gewaehlt == 0) ? 1 : 0);
    }

    // The tour starts with contact 11. Creating another one that stays nameless must return 0,
    // leave the number of addresses as it was and still clear the tour's old contact, both key and
    // text. Gruppen must end on the tour's address 10 and not on the dropped row.
    void namelessNewContactIsDropped()
    {
        tour(10);
        sql("update fuehrungen set ansprechpartnernr = 11 where zaehler = 1");
        datenbank->Fuehrungen->refresh();
        const int vorher = wert("select count(*) from gruppen").toInt();
        Gruppenfeldzustand z;
        // The address window is answered without a name being typed.
        QCOMPARE(Ansprechpartneranlegen(z), 0);
        QCOMPARE(wert("select count(*) from gruppen").toInt(), vorher);
        QVERIFY(tourwert("ansprechpartnernr").isNull());
        QVERIFY(tourwert("ansprechpartner").isNull());
        QVERIFY(z.Datengeaendert);
        QCOMPARE(datenbank->Gruppen->value("zaehler").toInt(), 10);
    }

    void removeAndContacts()
    {
        tour(10);
        sql("update fuehrungen set ansprechpartnernr = 11, ansprechpartner = 'Frau Berg' where zaehler = 1");
        datenbank->Fuehrungen->refresh();
        const auto kontakte = Ansprechpartnerlisten();
        QCOMPARE(kontakte.size(), 2);
        // A list entry pairs the key with "name, first name"; the contact table is then expected
        // to stand on the tour's contact 11.
        QCOMPARE(kontakte.at(0), (QPair<int, QString>{11, "Berg, Anna"}));
        QCOMPARE(datenbank->GruppenAnsprechpartnerTable->value("zaehler").toInt(), 11);
        Ansprechpartnersetzen(12);
        // The tour stores the contact's text next to the key, built from salutation and name, so
        // "Frau Berg" must be replaced along with the 11.
        QCOMPARE(tourwert("ansprechpartner").toString(), QString("Herr Adler"));
        // Zero takes the contact off the tour; the column becomes NULL and not 0.
        Ansprechpartnersetzen(0);
        QVERIFY(tourwert("ansprechpartnernr").isNull());

        Gruppenfeldzustand z;
        z.Gruppennamealt = "Museum Nord";
        // First the question is answered with no, which must leave the link alone, then with yes
        // on the same state object.
        m_antworten->antworten = {false};
        QVERIFY(!Gruppenverknuepfungentfernen(z));
        QCOMPARE(tourwert("gruppennr").toInt(), 10);
        m_antworten->antworten = {true};
        QVERIFY(Gruppenverknuepfungentfernen(z));
        QCOMPARE(m_antworten->fragen.last(),
                 QString("Gruppenverknüpfung wirklich löschen?\nDer Gruppendatensatz wird dabei nicht gelöscht."));
        QVERIFY(tourwert("gruppennr").isNull());
        QVERIFY(z.Gruppennamealt.isEmpty());
        // Only the tour's reference goes; the address row itself stays.
        QCOMPARE(wert("select count(*) from gruppen where zaehler = 10").toInt(), 1);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// below, or its meta-object would be missing at link time.
QTEST_MAIN(TestFuehrungsgruppe)
#include "tst_fuehrungsgruppe.moc"
