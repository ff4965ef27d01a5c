// The address book's settings on both engines: deleting categories (with
// their subcategories, memberships and the addresses' category column), new
// categories, renaming and deleting distribution lists, the switches written
// by "Schließen" only, the colours, and the address list's buttons for both.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "addresses/Adresslistenhilfen.h"
#include "addresses/Gruppenkonfiguration.h"
#include "addresses/Gruppenliste2.h"
#include "common/Farben.h"
#include "common/Sitzung.h"
#include "common/Umgebung.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Tools.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

// Drives the settings dialog, the colour dialog and the address list by their real buttons and
// checks the outcome with SQL on the same database. The database and the data module live for the
// whole run, while the scripted answerer and the table contents are renewed before each test row.
// A test queues its answers first, then clicks, then looks at the questions recorded and the rows
// left. The dialogs share the global datasets and Globalkonfig, so a test that changes a right or
// a switch relies on init() or on its own lines to set it back.
class TestGruppenkonfiguration : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    // Lives for one test row only, so fragen, texte() and gezeigteFenster start empty each time.
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    // Asks the connection directly, past the datasets, so a check sees what is stored and not what
    // a cursor still holds.
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    // toLongLong() turns NULL into 0 as well, so this suits count(*) and not a column that may be
    // NULL.
    qint64 anzahl(const QString &anweisung) { return wert(anweisung).toLongLong(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        // QSettings outlive the process; values left by an earlier run would otherwise be read as
        // this run's.
        QSettings().clear();
        // Comes before anything is set in Globalkonfig, since the assignment throws away whatever
        // it held.
        Globalkonfig = TKonfig();
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
    }

    // Frees the module while the database it works on still exists.
    void cleanupTestCase() { m_modul.reset(); }

    // QtTest calls this before each data row too, so "Nein" finds the rows again that "Ja" has
    // deleted.
    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        m_db->leeren({"gruppen", "kategorien", "gruppennrkategorienr", "verteilerprio", "gruppennrverteilerprionr"});
        // Schule (1) with Grundschule (2) and Gymnasium (3); Presse (4)
        sql("insert into kategorien (zaehler, kategorie, oberkategorie, ebene) values (1, 'Schule', null, 0), "
            "(2, 'Grundschule', 1, 1), (3, 'Gymnasium', 1, 1), (4, 'Presse', null, null)");
        // The category column joins several names with a carriage return. Address 1 has two, so a
        // deletion must cut out one name with its separator and leave the other.
        const QString zwei = QString("Grundschule") + QChar(13) + "Presse";
        sql("insert into gruppen (zaehler, name, kategoriespalte) values (1, 'A', ?), (2, 'B', 'Schule'), "
            "(3, 'C', 'Gymnasium'), (4, 'D', 'Presse')", {zwei});
        // Five memberships: three hang on Schule and its subcategories (addresses 1, 2, 3), two on
        // Presse (addresses 1 and 4).
        sql("insert into gruppennrkategorienr (gruppennr, kategorienr) values (1, 2), (1, 4), (2, 1), (3, 3), (4, 4)");
        sql("insert into verteilerprio (zaehler, verteilerprio, automatisch) values (1, 'Hand', 0), (2, 'Auto', 1)");
        sql("insert into gruppennrverteilerprionr (gruppennr, verteilerprionr) values (1, 1), (2, 1)");
        // Removed first, so that an entry renamed by an earlier test does not survive beside the
        // new one.
        QFile::remove(Programmpfad() + "verteilerlisten.ini");
        IniDatei(Programmpfad() + "verteilerlisten.ini").writeString("Verteiler", "Auto", "plz = '1'");
        // The module's datasets stay open from test to test and know nothing of the rows replaced
        // by SQL; without the refresh they would show the old ones.
        for (Tabelle *t : {datenbank->Kategorien, datenbank->Kategorien2, datenbank->VerteilerPrio})
            if (t->active())
                t->refresh();
        // Set again each time because addressListButtons() takes the superuser right away for a
        // while.
        Globalkonfig.superuser = true;
        Globalkonfig.benutzergruppenverwschreiben = true;
    }
    // Ends the old answerer before init() builds the next; the assignment there alone would
    // construct the new one while the old still lives.
    void cleanup() { m_antworten.reset(); }

    void deleteMainCategory_data()
    {
        QTest::addColumn<bool>("ja");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }

    void deleteMainCategory()
    {
        QFETCH(bool, ja);
        TGruppenkonfiguration k;
        // main categories by name: Presse, Schule
        QVERIFY(datenbank->Kategorien->locate("zaehler", 1));
        k.Hauptkategorien->setFocus();
        m_antworten->antworten = {ja};
        k.HauptLoeschen->click();
        // Three addresses: 2 is in Schule itself, 1 in Grundschule and 3 in Gymnasium. Address 4
        // is only in Presse and does not count.
        QCOMPARE(m_antworten->fragen, QStringList{"Kategorie wirklich löschen?\nAlle Unterkategorien werden ebenfalls "
                                                  "gelöscht!\nBetroffen: 3 Adressen."});
        // After a Yes only Presse is left of the four categories, and 5 - 3 = 2 memberships.
        QCOMPARE(anzahl("select count(*) from kategorien"), ja ? 1 : 4);
        QCOMPARE(anzahl("select count(*) from gruppennrkategorienr"), ja ? 2 : 5);
        QCOMPARE(wert("select kategoriespalte from gruppen where zaehler = 1").toString(),
                 ja ? QString("Presse") : QString("Grundschule") + QChar(13) + "Presse");
        // toString() makes NULL and an empty text equal here, so either passes for an address
        // without categories.
        QCOMPARE(wert("select kategoriespalte from gruppen where zaehler = 2").toString(), ja ? QString() : QString("Schule"));
        QCOMPARE(wert("select kategoriespalte from gruppen where zaehler = 4").toString(), QString("Presse"));
    }

    void subcategoriesAndNewRows()
    {
        TGruppenkonfiguration k;
        // the subcategories follow the main category the user chooses
        QCOMPARE(datenbank->Kategorien2->recordCount(), 0);   // Presse comes first
        QVERIFY(datenbank->Kategorien->locate("zaehler", 1));
        // The index is invalid, so the subcategories can only follow the record that locate() made
        // current, not the cell clicked.
        emit k.Hauptkategorien->clicked({});
        QCOMPARE(datenbank->Kategorien2->recordCount(), 2);
        QVERIFY(datenbank->Kategorien2->locate("zaehler", 3));
        m_antworten->antworten = {true};
        k.UnterLoeschen->click();
        // Only address 3 is in Gymnasium, and the sentence about subcategories is missing because
        // a subcategory has none.
        QCOMPARE(m_antworten->fragen.last(), QString("Kategorie wirklich löschen?\nBetroffen: 1 Adressen."));
        QCOMPARE(anzahl("select count(*) from kategorien where zaehler = 3"), 0);
        QCOMPARE(wert("select kategoriespalte from gruppen where zaehler = 3").toString(), QString());
        // a new subcategory belongs to the current main category; a new main category has no level
        k.UnterNeu->click();
        // Grundschule, which is left, and the new row make two.
        QCOMPARE(anzahl("select count(*) from kategorien where oberkategorie = 1 and ebene = 1"), 2);
        k.HauptNeu->click();
        // Presse and the new row. Schule has level 0 and not NULL, so it is not counted.
        QCOMPARE(anzahl("select count(*) from kategorien where oberkategorie is null and ebene is null"), 2);
        k.reject();
        // The dataset is shared with the rest of the program; a filter or range left behind would
        // hide categories elsewhere.
        QVERIFY(!datenbank->Kategorien->filtered());
        QVERIFY(!datenbank->Kategorien2->hasRange());
    }

    void closeBoxVersusSchliessen()
    {
        IniDatei ini(Konfigurationsdatei());
        ini.writeString("global", "Einrichtung", "Tessenau");
        Globalkonfig.Gruppenmaskendragndrop = false;
        {
            TGruppenkonfiguration k;
            k.Dragndrop->setChecked(true);
            // QDialog turns its close box into reject(), so this takes the same path.
            k.reject();
        }
        QVERIFY(!Globalkonfig.Gruppenmaskendragndrop);
        QVERIFY(!ini.readSection("Gruppen").contains("Gruppenmaskendragndrop", Qt::CaseInsensitive));
        {
            TGruppenkonfiguration k;
            k.Dragndrop->setChecked(true);
            k.Schliessen->click();
        }
        QVERIFY(Globalkonfig.Gruppenmaskendragndrop);
        QVERIFY(ini.readBool("Gruppen", "Gruppenmaskendragndrop", false));
        // "Schließen" writes the four switches of the section together, also those not touched,
        // and leaves other sections alone.
        QCOMPARE(ini.readSection("Gruppen").size(), 4);
        QCOMPARE(ini.readString("global", "Einrichtung"), QString("Tessenau"));
    }

    void distributionListsPage()
    {
        TGruppenkonfiguration k;
        Tabelle *v = datenbank->VerteilerPrio;
        QVERIFY(v->locate("zaehler", 2));
        // a rename onto another list's name is undone
        v->edit();
        // Differs from "Hand" only in case, so the comparison of names must ignore it.
        v->setValue("verteilerprio", "HAND");
        v->post();
        QCOMPARE(m_antworten->texte(), QStringList{"Der Name \"HAND\" ist als Verteilerlistenname nicht zulässig."});
        QCOMPARE(wert("select verteilerprio from verteilerprio where zaehler = 2").toString(), QString("Auto"));
        // a rename moves the stored condition
        QVERIFY(v->locate("zaehler", 2));
        v->edit();
        v->setValue("verteilerprio", "Neu");
        v->post();
        // The condition is stored under the list's name; if it stayed under "Auto", the renamed
        // list would have lost it.
        QCOMPARE(Verteilerlistelesen("Neu"), QString("plz = '1'"));
        QCOMPARE(Verteilerlistelesen("Auto"), QString());
        // delete: the row and its members
        QVERIFY(v->locate("zaehler", 1));
        m_antworten->antworten = {true};
        k.VerteilerLoeschen->click();
        QCOMPARE(m_antworten->fragen.last(), QString("Verteilerliste \"Hand\" wirklich löschen?"));
        QCOMPARE(anzahl("select count(*) from verteilerprio where zaehler = 1"), 0);
        // Both membership rows belonged to list 1, so the table is empty.
        QCOMPARE(anzahl("select count(*) from gruppennrverteilerprionr"), 0);
    }

    void colours()
    {
        // A known colour is stored first, so that reading it back later tells whether the
        // cancelled dialog wrote anything.
        Globalkonfig.Gruppenlistenhintergrundfarbe2 = 0x00C0C0C0;
        Registryfarbenschreiben();
        {
            TFarbgebung f;
            m_antworten->naechsteFarbe = QColor(10, 20, 30);
            f.ListenfarbeWaehlen->click();
            // The choice reaches Globalkonfig at once, before OK or Abbrechen.
            QCOMPARE(TColorzuQColor(Globalkonfig.Gruppenlistenhintergrundfarbe2), QColor(10, 20, 30));
            f.Abbrechen->click();
        }
        // in force until the program ends, but not stored
        Registryfarbenlesen();
        QCOMPARE(Globalkonfig.Gruppenlistenhintergrundfarbe2, TColor(0x00C0C0C0));
        {
            TFarbgebung f;
            m_antworten->naechsteFarbe = QColor();   // cancelled: nothing changes
            f.MaskenfarbeWaehlen->click();
            m_antworten->naechsteFarbe = QColor(10, 20, 30);
            f.ListenfarbeWaehlen->click();
            f.Listendruckgrau->setChecked(false);
            f.OK->click();
        }
        // Overwritten in memory, so that the colour compared below can only come from the store.
        Globalkonfig.Gruppenlistenhintergrundfarbe2 = 0;
        Registryfarbenlesen();
        QCOMPARE(TColorzuQColor(Globalkonfig.Gruppenlistenhintergrundfarbe2), QColor(10, 20, 30));
        QVERIFY(!Globalkonfig.Listendruckgrau);
    }

    void addressListButtons()
    {
        // The list sets its buttons when it is built, so each right needs a list of its own.
        Globalkonfig.superuser = false;
        {
            TGruppenlisten2 liste;
            QVERIFY(!liste.globaleButton->isEnabled());
        }
        Globalkonfig.superuser = true;
        TGruppenlisten2 liste;
        QVERIFY(liste.globaleButton->isEnabled() && liste.benutzerButton->isEnabled());
        // Handlers are found by the dialog's class name and answer in its place, so the click
        // returns without waiting for a user.
        m_antworten->fenster["TGruppenkonfiguration"] = [](QDialog &) { return int(QDialog::Rejected); };
        m_antworten->fenster["TFarbgebung"] = [](QDialog &) {
            // A TColor has red in its lowest byte: 0x00030201 is red 1, green 2, blue 3, the
            // QColor(1, 2, 3) expected of the grid.
            Globalkonfig.Gruppenlistenhintergrundfarbe2 = 0x00030201;
            return int(QDialog::Accepted);
        };
        liste.globaleButton->click();
        liste.benutzerButton->click();
        QCOMPARE(m_antworten->gezeigteFenster, (QStringList{"TGruppenkonfiguration", "TFarbgebung"}));
        // The open list takes the new row colour after the dialog closes, without being built
        // again.
        QCOMPARE(liste.Grid->RowSecondColor(), QColor(1, 2, 3));
    }
};

QTEST_MAIN(TestGruppenkonfiguration)
#include "tst_gruppenkonfiguration.moc"
