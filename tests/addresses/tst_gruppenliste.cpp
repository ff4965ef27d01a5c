// The address list on both engines: which rows its filters let through,
// sorting by header and menu, type-ahead, the picker contract, a new address
// that the filters hide, finding a row by its key, and the address's tours
// and merge fields, a letter to the current address, the mail merge, the
// merge fields exported, and the Excel import of addresses and deleting them.

#include "Docxleser.h"
#include "Importspaltenantwort.h"
#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "addresses/Adresslistenhilfen.h"
#include "addresses/Adressroutinen.h"
#include "addresses/Gruppenliste2.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "controls/Fuehrungssuchen.h"
#include "controls/TTMSBrixelGrid.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Tools.h"
#include "output/Dokumentkontext.h"
#include "output/Excelausgabe.h"
#include "output/Felderliste.h"
#include "output/Vorlagenmenues.h"
#include "tours/Fuehrungsliste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

// Builds the address list on a small fixed set of addresses and compares the rows of the shared
// query SQLGruppen with the keys expected. Unlike the test of the settings, the rows are written
// once in initTestCase(), so a test that adds or changes some must put them back before the next
// one runs. Dialogs, menus, file choices and opened documents go through the scripted answerer,
// whose handlers run while the list waits and copy what they see into local variables. Rights and
// switches in Globalkonfig have to be set before the list is built, because its buttons are
// enabled then.
class TestGruppenliste : public QObject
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

    // Walks the global query from first to last, so it returns the rows of the list filtered last,
    // in their sorting. The cursor ends behind the last row; a test that needs a current address
    // calls gruppeZeigen() afterwards.
    static QStringList schluessel()
    {
        QStringList s;
        Abfrage *q = datenbank->SQLGruppen;
        for (q->first(); !q->eof(); q->next())
            s << q->value("zaehler").toString();
        return s;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        QSettings().clear();
        // 1 institution, 2 person, 3 person without names (empty), 4 institution, 5 web data.
        sql("insert into gruppen (zaehler, name, vorname, organisation, institution, namespalte, plz, bemerkungen) values "
            "(1, 'Zimmer', 'Anna', 'Museum', 1, 'Zimmer, Anna', '20000', 'b'), "
            "(2, 'Albers', 'Max', '', 0, 'Albers, Max', '30000', 'a'), "
            "(3, '', '', '', 0, '', '10000', ''), "
            "(4, 'Zimt', '', 'Schule', 1, 'Zimt', '40000', 'c'), "
            "(5, 'Web', '', '', 0, 'Web', '50000', '')");
        // Address 5 is the only one marked as web data, so it shows only when a test checks
        // WebdatenBox.
        sql("update gruppen set webimport = 1 where zaehler = 5");
        sql("insert into kategorien (zaehler, kategorie, ebene) values (1, 'Schule', 0), (2, 'Grundschule', 1)");
        sql("update kategorien set oberkategorie = 1 where zaehler = 2");
        // Addresses 1 and 2 are in the main category and 4 only in the subcategory, so the two
        // category filters give results without overlap.
        sql("insert into gruppennrkategorienr (gruppennr, kategorienr) values (1, 1), (4, 2), (2, 1)");
        sql("insert into verteilerprio (zaehler, verteilerprio, automatisch) values (1, 'Handliste', 0), (2, 'Automat', 1)");
        sql("insert into gruppennrverteilerprionr (gruppennr, verteilerprionr) values (2, 1)");
        // The automatic list has no member rows; its condition alone picks address 4, the only one
        // with this postcode.
        IniDatei(Programmpfad() + "verteilerlisten.ini").writeString("Verteiler", "Automat", "gruppen.PLZ = '40000'");
        // Two users share "Nord" and one has no origin, which lets helpers() check duplicates and
        // empty values.
        sql("insert into nutzer (zaehler, name, benutzername, herkunft) values (7, 'Eva', 'eva', 'Nord'), "
            "(8, 'Otto', 'otto', 'Nord'), (9, 'Uli', 'uli', ''), (10, 'Ida', 'ida', 'Süd')");
        // Before the rights and the user number below, which the assignment would wipe out.
        Globalkonfig = TKonfig();
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
        Globalkonfig.benutzergruppenverwschreiben = true;
        // The user the rights are checked for; deleteImportedAddresses() gives an address to
        // another number, 99.
        Globalkonfig.Benutzernr = 7;
    }

    void cleanupTestCase() { m_modul.reset(); }
    // Renews the answerer only; the rows in the database stay as the last test left them.
    void init() { m_antworten = std::make_unique<SkriptAntwortgeber>(); }
    void cleanup() { m_antworten.reset(); }

    void helpers()
    {
        QStringList herkuenfte{"Süd"};
        // Adds to what the list already holds: "Süd" stays first and is not doubled, "Nord" comes
        // once although two users have it, and the empty origin is left out.
        Nutzerherkuenftesammeln(&herkuenfte);
        QCOMPARE(herkuenfte, (QStringList{"Süd", "Nord"}));
        // A null pointer is accepted and does nothing.
        Nutzerherkuenftesammeln(nullptr);
        // The name is found whatever its case, and a list without an entry gives an empty text.
        QCOMPARE(Verteilerlistelesen("AUTOMAT"), QString("gruppen.PLZ = '40000'"));
        QCOMPARE(Verteilerlistelesen("fehlt"), QString());
        // One call sorts the names by kind: a hand-made list becomes a test for its number
        // (Handliste is 1), an automatic one brings the condition stored for it.
        const Verteilerbedingungen b = Verteilerbedingungenbilden({"Handliste", "Automat"});
        QCOMPARE(b.verteiler, QString("(verteilerprionr='1')"));
        // The stored "PLZ" comes back in lower case and in the engine's own notation for
        // identifiers, so the expected text is built with the dialect and holds on both engines.
        QCOMPARE(b.automatisch,
                 "(gruppen." + datenbank->Connection.dialekt().bezeichner("plz") + " = '40000')");
    }

    // The keys are in the order of namespalte: 3 (empty), 2 Albers, 5 Web, 1 Zimmer, 4 Zimt. A row
    // thus checks the sorting together with the filter.
    void filters_data()
    {
        QTest::addColumn<QString>("einstellung");
        QTest::addColumn<QStringList>("zeilen");
        // By default the nameless address 3 and the web address 5 are missing.
        QTest::newRow("Vorgabe") << "" << QStringList{"2", "1", "4"};
        // With neither kind chosen the list behaves as with both, instead of being empty.
        QTest::newRow("beide Arten abgewählt") << "keineArt" << QStringList{"2", "1", "4"};
        QTest::newRow("nur Institutionen") << "institutionen" << QStringList{"1", "4"};
        // LeereBox hides the empty addresses while it is checked, so this setting takes the check
        // away.
        QTest::newRow("leere zeigen") << "leere" << QStringList{"3", "2", "1", "4"};
        QTest::newRow("Webdaten") << "web" << QStringList{"2", "5", "1", "4"};
        // Address 4 is missing: membership in a subcategory does not count for its main category.
        QTest::newRow("Hauptkategorie") << "kategorie" << QStringList{"2", "1"};
        // The subcategory replaces the main category as the condition. Were both required, no
        // address would be left, since none is in both.
        QTest::newRow("Unterkategorie vor Hauptkategorie") << "unterkategorie" << QStringList{"4"};
        QTest::newRow("Handliste") << "handliste" << QStringList{"2"};
        QTest::newRow("automatische Liste") << "automat" << QStringList{"4"};
        // "Zim" is found in Zimmer as well as in Zimt.
        QTest::newRow("allgemeiner Filter") << "allgemein" << QStringList{"1", "4"};
    }

    void filters()
    {
        QFETCH(QString, einstellung);
        QFETCH(QStringList, zeilen);
        TGruppenlisten2 liste;
        if (einstellung == "keineArt") {
            liste.InstitutionenBox->setChecked(false);
            liste.PrivatpersonenBox->setChecked(false);
        } else if (einstellung == "institutionen")
            liste.PrivatpersonenBox->setChecked(false);
        else if (einstellung == "leere")
            liste.LeereBox->setChecked(false);
        else if (einstellung == "web")
            liste.WebdatenBox->setChecked(true);
        else if (einstellung == "kategorie" || einstellung == "unterkategorie") {
            // The main category is chosen before the subcategory. There is one of each, so index 0
            // means Schule here and Grundschule below.
            liste.KategorieBox->setChecked(true);
            liste.KategorieCombo->setCurrentIndex(0);
            if (einstellung == "unterkategorie") {
                liste.UKategorieBox->setChecked(true);
                liste.UKategorieCombo->setCurrentIndex(0);
            }
        } else if (einstellung == "handliste" || einstellung == "automat") {
            // first() needs a hit, so both names must match the verteilerprio rows of
            // initTestCase() letter for letter.
            liste.VerteilerListe->findItems(einstellung == "automat" ? "Automat" : "Handliste", Qt::MatchExactly)
                .first()
                ->setCheckState(Qt::Checked);
        } else if (einstellung == "allgemein")
            liste.AllgemeinerFilter->setText("Zim");
        // Called by hand, so the result does not depend on whether a changed box already filters
        // by itself.
        liste.filtern();
        QCOMPARE(schluessel(), zeilen);
        // The status bar says the list is filtered while the general filter restricts it.
        QCOMPARE(liste.StatusBar1->findChild<QLabel *>("Panel3")->text(),
                 QString(einstellung == "allgemein" ? "Filter aktiv" : "Filter inaktiv"));
    }

    void sorting()
    {
        TGruppenlisten2 liste;
        QCOMPARE(schluessel(), (QStringList{"2", "1", "4"}));
        // Header of "Name": the same column inverts, the notes column only inverts.
        liste.Grid->horizontalHeader()->sectionClicked(0);
        // The list starts by name and ascending, so one click on that header is enough to turn it
        // round.
        QVERIFY(!liste.aufsteigend);
        QCOMPARE(schluessel(), (QStringList{"4", "1", "2"}));
        // Column 7 holds the notes. The click leaves the sorting by name and only turns the
        // direction, here back to ascending.
        liste.Grid->horizontalHeader()->sectionClicked(7);
        // Compared in lower case because the column name is written "Namespalte" elsewhere.
        QCOMPARE(liste.sortierung.toLower(), QString("namespalte"));
        QVERIFY(liste.aufsteigend);
        // The menu entry "PLZ privat".
        liste.sortierenButton->menu()->actions().at(1)->trigger();
        QCOMPARE(liste.sortierung, QString("plz"));
        // By postcode: 20000 (address 1), 30000 (2), 40000 (4), an order that differs from the one
        // by name.
        QCOMPARE(schluessel(), (QStringList{"1", "2", "4"}));
        // A column the statement lacks falls back to the name.
        liste.sortierung = "Kategorienr";
        // Kategorienr is a column of the joined memberships and present only while a category is
        // chosen, which is not the case here.
        liste.filtern();
        QCOMPARE(liste.sortierung, QString("Namespalte"));
    }

    // The quick search offers the address fields by the list's column titles.
    void quickSearchOffersColumnTitles()
    {
        TGruppenlisten2 liste;
        QStringList felder;
        // The cast below relies on the key: the handler gets the dialog whose class name it is
        // stored under. It reads the box while the dialog exists and then declines, so no search
        // follows.
        m_antworten->fenster["TFuehrungssuche"] = [&](QDialog &d) {
            const auto &suche = static_cast<TFuehrungssuche &>(d);
            for (int i = 0; i < suche.ComboBox1->count(); ++i)
                felder << suche.ComboBox1->itemText(i);
            return int(QDialog::Rejected);
        };
        liste.suchenButton->click();
        // The titles are asked of the grid instead of being written out, so a reworded title
        // cannot break this check.
        QVERIFY(felder.contains(liste.Grid->spaltentitel(liste.Grid->spalte("strasse"))));
        QVERIFY(!felder.contains("strasse"));
        // The hidden columns the column chooser offers are titled in German too.
        const std::pair<const char *, QString> titel[] = {
            {"email1dienst", "E-Mail dienstlich"},
            {"angelegtvonnutzernr", "angelegt von"},
            {"datennichtweiterverarbeit", "Daten nicht weiterverarbeiten"},
            {"letzteaenderung", "letzte Änderung"},
        };
        // A title has to appear in both places, since the grid and the quick search are meant to
        // name a field alike.
        for (const auto &[feld, text] : titel) {
            QCOMPARE(liste.Grid->spaltentitel(liste.Grid->spalte(feld)), text);
            QVERIFY(felder.contains(text));
        }
        QVERIFY(!felder.contains("Email1dienst"));
        QVERIFY(!felder.contains("AngelegtvonNutzernr"));
    }

    void positionsMatchTheWalk_data()
    {
        QTest::addColumn<QString>("sortierung");
        QTest::addColumn<bool>("aufsteigend");
        QTest::newRow("Name") << "Namespalte" << true;
        // Addresses 3 and 5 both have an empty first name. Rows with equal values need a fixed
        // order among themselves, or the position computed could differ from the place in the
        // walk.
        QTest::newRow("Vorname absteigend, gleiche und leere Werte") << "vorname" << false;
        QTest::newRow("Vorname, NULL zuerst") << "vorname" << true;
        QTest::newRow("Kategorie mit Verknüpfung") << "Kategorienr" << true;
    }

    // positionSuchen() must name the place at which a walk through the query meets the same key,
    // counted from 0, whatever the sorting.
    void positionsMatchTheWalk()
    {
        QFETCH(QString, sortierung);
        QFETCH(bool, aufsteigend);
        // Puts a NULL beside the empty first names, since the two are compared differently in SQL.
        sql("update gruppen set vorname = null where zaehler = 4");
        TGruppenlisten2 liste;
        // Together with the web data this brings in addresses 3 and 5, and with them the equal
        // values.
        liste.LeereBox->setChecked(false);
        liste.WebdatenBox->setChecked(true);
        // Sorting by Kategorienr needs the join that a chosen category adds; sorting() shows the
        // fallback without it.
        if (sortierung == "Kategorienr") {
            liste.KategorieBox->setChecked(true);
            liste.KategorieCombo->setCurrentIndex(0);
        }
        liste.sortierung = sortierung;
        liste.aufsteigend = aufsteigend;
        liste.filtern();
        // Makes sure the list did not fall back to the name, which would leave the wanted sorting
        // untested.
        QCOMPARE(liste.sortierung, sortierung);
        const QStringList folge = schluessel();
        // With a single row the position would be 0 in any case and prove nothing.
        QVERIFY(folge.size() >= 2);
        for (int i = 0; i < folge.size(); ++i)
            QCOMPARE(datenbank->SQLGruppen->positionSuchen("zaehler", folge.at(i).toInt()), qint64(i));
        // A key that is not in the list gives -1 and not the first place.
        QCOMPARE(datenbank->SQLGruppen->positionSuchen("zaehler", 999), qint64(-1));
        // Back to the value of initTestCase(), which the later tests build on.
        sql("update gruppen set vorname = '' where zaehler = 4");
    }

    void typeAhead()
    {
        TGruppenlisten2 liste;
        liste.show();
        QTest::keyClicks(liste.Grid, "Zi");
        QCOMPARE(liste.Tipptext, QString("Zi"));
        QCOMPARE(datenbank->SQLGruppen->value("zaehler").toInt(), 1);   // "Zimmer, Anna" comes before "Zimt"
        QTest::keyClicks(liste.Grid, "m");
        // ß and Þ are neighbours (0xDF and 0xDE), so the two lines mark where the accepted capital
        // letters end.
        QTest::keyClicks(liste.Grid, QString(QChar(0xDF)));   // ß is not taken
        QCOMPARE(liste.Tipptext, QString("Zim"));
        QTest::keyClicks(liste.Grid, QString(QChar(0xDE)));   // Þ is
        // The text grows although no address begins like this; a character is judged by itself,
        // not by whether it finds a row.
        QCOMPARE(liste.Tipptext, QString("Zim") + QChar(0xDE));
        // Clears the whole text, not just its last character, and the status bar with it.
        QTest::keyClick(liste.Grid, Qt::Key_Backspace);
        QVERIFY(liste.Tipptext.isEmpty());
        QCOMPARE(liste.StatusBar1->findChild<QLabel *>("Panel2")->text(), QString());
    }

    void picker()
    {
        {
            TGruppenlisten2 liste;
            liste.gruppeZeigen(1);
            // Without an enabled uebernahmebutton a double click opens the address window, which
            // is declined here.
            m_antworten->fenster["TGruppenstammdaten2"] = [](QDialog &) { return int(QDialog::Rejected); };
            emit liste.Grid->doubleClicked(liste.Grid->model()->index(0, 0));
            QCOMPARE(liste.uebernahmegruppenzaehler, -1);   // opened the address window instead
            QCOMPARE(m_antworten->gezeigteFenster, QStringList{"TGruppenstammdaten2"});
        }
        TGruppenlisten2 liste;
        // The enabled button is what turns the list into a picker: a double click now hands over
        // the key instead of opening the address.
        liste.uebernahmebutton->setEnabled(true);
        QVERIFY(liste.gruppeZeigen(1));
        // The order is 2, 1, 4, so address 1 is record 2. Records count from 1 and the rows of the
        // grid's model from 0, hence index(1, 0) for the same address.
        QCOMPARE(datenbank->SQLGruppen->recNo(), 2);
        emit liste.Grid->doubleClicked(liste.Grid->model()->index(1, 0));
        QCOMPARE(liste.uebernahmegruppenzaehler, 1);
    }

    void hiddenNewAddressIsFound()
    {
        TGruppenlisten2 liste;
        // A new address has no names yet, so neither this text nor the school type below can let
        // it through.
        liste.AllgemeinerFilter->setText("Zim");
        liste.SchultypBox->setChecked(true);
        liste.filtern();
        int gezeigt = 0;
        // Notes which address is current at the moment the window would open; it has to be the new
        // one in spite of the filters.
        m_antworten->fenster["TGruppenstammdaten2"] = [&](QDialog &) {
            gezeigt = datenbank->Gruppen->value("zaehler").toInt();
            return int(QDialog::Rejected);
        };
        liste.hinzufuegenButton->click();
        // The fixed addresses use 1 to 5, so a higher key can only be the new row.
        QVERIFY(gezeigt > 5);
        // Declining the window does not take the new address away again, so the test deletes it
        // itself.
        QCOMPARE(wert("select count(*) from gruppen where zaehler = ?", {gezeigt}).toInt(), 1);
        // After the window the empty addresses are hidden as by default, and the mark for a new
        // record is off, so it holds for this one addition only.
        QVERIFY(liste.LeereBox->isChecked());
        QVERIFY(!liste.neuergruppendatensatz);
        sql("delete from gruppen where zaehler = ?", {gezeigt});
    }

    // An address made from a booking and a contact made in the address window
    // are the program's own: the list shows them without "auch Webdaten".
    void newAddressAndContactShownByDefault()
    {
        // Gives the key of the new row, as the call for the contact of address 1 does; both are
        // needed to name and later to delete them.
        const int adresse = Gruppenvorbelegen(true);
        const int kontakt = Ansprechpartnervorbelegen(1);
        // Named because the list hides addresses without names by default, which would cover up
        // what is tested here.
        sql("update gruppen set name = 'Neumann', organisation = 'Neue Schule' where zaehler = ?", {adresse});
        sql("update gruppen set name = 'Neukontakt' where zaehler = ?", {kontakt});
        TGruppenlisten2 liste;
        liste.filtern();
        // The keys are taken first and the rows deleted before the checks, so a failing check
        // leaves nothing behind for the next tests.
        const QStringList gezeigt = schluessel();
        sql("delete from gruppen where zaehler in (?, ?)", {adresse, kontakt});
        QVERIFY(gezeigt.contains(QString::number(adresse)));
        QVERIFY(gezeigt.contains(QString::number(kontakt)));
    }

    void toursOfTheAddress()
    {
        // Tours of two addresses on every day around today: the list shows the
        // address's tours on the first day of its period.
        for (int tag = -7; tag <= 7; ++tag) {
            const QDate d = Heute().addDays(tag);
            // Keys 93 to 107 belong to address 1 and 193 to 207 to address 2, whose tours on the
            // same days must not appear.
            sql("insert into fuehrungen (zaehler, von, bis, gruppennr) values (?, ?, ?, 1), (?, ?, ?, 2)",
                {100 + tag, QDateTime(d, QTime(10, 0)), QDateTime(d, QTime(11, 0)), 200 + tag,
                 QDateTime(d, QTime(10, 0)), QDateTime(d, QTime(11, 0))});
        }
        // The right to read tours alone decides about the button, and the list looks at it when it
        // is built.
        Globalkonfig.benutzerfuehrungenlesen = false;
        {
            TGruppenlisten2 liste;
            QVERIFY(!liste.bildungButton->isEnabled());
        }
        Globalkonfig.benutzerfuehrungenlesen = true;
        TGruppenlisten2 liste;
        liste.show();
        QVERIFY(liste.bildungButton->isEnabled());
        QVERIFY(liste.gruppeZeigen(1));
        int filter = 0;
        QString titel;
        QStringList touren;
        QDate erster, letzter;
        bool versteckt = false;
        // The findings go into local variables and are compared after the click: QtTest's macros
        // leave a function with a bare return, which a lambda returning int does not allow.
        m_antworten->fenster["TFuehrungsliste"] = [&](QDialog &d) {
            auto &l = static_cast<TFuehrungsliste &>(d);
            filter = l.gruppennrfilter;
            titel = l.windowTitle();
            // The list steps aside while the tours are open and has to be visible again
            // afterwards.
            versteckt = !liste.isVisible();
            Abfrage *q = datenbank->SQLFuehrungen;
            erster = l.Dateedit1->date();
            letzter = l.Dateedit2->date();
            // Address and day are joined to one text, so a foreign tour and a wrong day would both
            // show in the comparison.
            for (q->first(); !q->eof(); q->next())
                touren << q->value("gruppennr").toString() + "@"
                              + q->value("von").toDateTime().date().toString(Qt::ISODate);
            return int(QDialog::Rejected);
        };
        liste.bildungButton->click();
        QCOMPARE(m_antworten->gezeigteFenster, QStringList{"TFuehrungsliste"});
        QCOMPARE(filter, 1);
        QCOMPARE(titel, QString("Angebotsliste der Gruppe Zimmer, Anna"));
        // The period is a single day. Which day it is depends on today, so only its distance is
        // limited, to the 7 days on either side for which tours exist.
        QCOMPARE(letzter, erster);
        QVERIFY(qAbs(erster.daysTo(Heute())) <= 7);
        // One tour exactly; the one of address 2 on the same day is filtered out.
        QCOMPARE(touren, QStringList{"1@" + erster.toString(Qt::ISODate)});
        QVERIFY(versteckt);
        QVERIFY(liste.isVisible());
        // Covers both blocks of keys, 93 to 107 and 193 to 207.
        sql("delete from fuehrungen where zaehler between 93 and 207");
        Globalkonfig.benutzerfuehrungenlesen = false;

        // The merge fields of the current address.
        QVERIFY(liste.gruppeZeigen(4));
        QString quelle, name;
        // Column 2 of the grid holds the field's name and column 3 its value for the current
        // address, so the row is searched by name and not by a fixed position.
        m_antworten->fenster["TFelderliste"] = [&](QDialog &d) {
            auto &l = static_cast<TFelderliste &>(d);
            quelle = l.Datenquelle;
            for (int z = 0; z < l.Grid->rowCount(); ++z)
                if (l.Grid->item(z, 2)->text().compare("name", Qt::CaseInsensitive) == 0)
                    name = l.Grid->item(z, 3)->text();
            return int(QDialog::Rejected);
        };
        liste.textfelderButton->click();
        // The windows of one test add up, so the tours opened above still come first.
        QCOMPARE(m_antworten->gezeigteFenster, (QStringList{"TFuehrungsliste", "TFelderliste"}));
        QCOMPARE(quelle, QString("sqlgruppen"));
        QCOMPARE(name, QString("Zimt"));
    }

    // "allgemeiner" on the page "Import": only with the write right (at
    // Ravenlund for the superuser); the imported addresses are listed at once.
    void importFromExcel_data()
    {
        QTest::addColumn<bool>("schreiben");
        QTest::addColumn<QString>("einrichtung");
        QTest::addColumn<bool>("superuser");
        QTest::addColumn<bool>("frei");
        QTest::newRow("Schreibrecht") << true << "" << false << true;
        // Being superuser does not replace the missing write right.
        QTest::newRow("ohne Schreibrecht") << false << "" << true << false;
        // With this Einrichtung the write right alone is not enough; the next row adds the
        // superuser and the button is free.
        QTest::newRow("Ravenlund") << true << "Ravenlund" << false << false;
        QTest::newRow("Ravenlund, Superuser") << true << "Ravenlund" << true << true;
    }
    void importFromExcel()
    {
        QFETCH(bool, schreiben);
        QFETCH(QString, einrichtung);
        QFETCH(bool, superuser);
        QFETCH(bool, frei);
        const QString datei = QDir(m_db->programmordner()).filePath("import.xlsx");
        // Three rows by two columns: the titles and two addresses.
        QVERIFY(Excelblattfuellen({{"Name", "Ort"}, {"Kurzimport", "Berlin"}, {"Langimport", "Bonn"}}, datei, 3, 2));
        Globalkonfig.benutzergruppenverwschreiben = schreiben;
        Globalkonfig.superuser = superuser;
        // The settings have to hold only while the list is built. They are put back before the
        // first check, so a failure cannot carry them into other tests.
        IniDatei(Konfigurationsdatei()).writeString("global", "Einrichtung", einrichtung);
        TGruppenlisten2 liste;
        IniDatei(Konfigurationsdatei()).writeString("global", "Einrichtung", "");
        Globalkonfig.benutzergruppenverwschreiben = true;
        Globalkonfig.superuser = false;
        QCOMPARE(liste.importButton->isEnabled(), frei);
        QCOMPARE(liste.importButton->text(), QString("allgemeiner"));
        // A disabled button has nothing to import, so those rows end here.
        if (!frei)
            return;
        liste.filtern();
        // Answers the file dialog; the handler below then assigns the two columns to the fields
        // name and ort.
        m_antworten->naechsteDatei = datei;
        m_antworten->fenster["TImportspaltenwahl"] = Importspaltenantwort({"name", "ort"});
        liste.importButton->click();
        // The title row is not counted: three rows in the sheet give two addresses.
        QCOMPARE(m_antworten->texte(), QStringList{"2 Datensätze importiert."});
        // Controls switched off for the run must be switched on again, or the views of this
        // dataset would stay frozen.
        QVERIFY(!datenbank->Gruppen->controlsDisabled());
        const int neu = wert("select zaehler from gruppen where name = 'Langimport'").toInt();
        // The list was filtered before the import and not by the test since, so it has to reload
        // by itself.
        QVERIFY(schluessel().contains(QString::number(neu)));
        // Matches Kurzimport and Langimport and none of the fixed addresses.
        sql("delete from gruppen where name like '%import'");
    }

    // "importierte löschen": after a Yes, the addresses marked exactly as
    // imported that the user may delete go, as the address delete does it
    // (their tours keep no link to them); a No deletes nothing.
    void deleteImportedAddresses()
    {
        const QString marke = "Excelimport-+@+-";
        // Only 60 may go. 61 has more text behind the mark and so is no exact match; 62 has the
        // mark but is reserved for another user.
        sql("insert into gruppen (zaehler, name, letzteaenderungvon) values (60, 'Imp', ?), (61, 'Imp2', ?), "
            "(62, 'Imp3', ?)",
            {marke, marke + " x", marke});
        // A row here limits the address to the users named. 99 is not the current user 7, so 62
        // must stay.
        sql("insert into gruppenbrechtigungen (gruppennr, nutzernr) values (62, 99)");
        // A tour of address 60, to see that it outlives the address and loses only the link.
        sql("insert into fuehrungen (zaehler, von, gruppennr) values (300, ?, 60)", {QDateTime(QDate(2026, 5, 5), QTime(10, 0))});
        TGruppenlisten2 liste;
        liste.filtern();
        QVERIFY(liste.importiertLoeschenButton->isEnabled());
        // One answer for one question; the second run below gets its own.
        m_antworten->antworten = {false};
        liste.importiertLoeschenButton->click();
        QCOMPARE(wert("select count(*) from gruppen where zaehler between 60 and 62").toInt(), 3);
        m_antworten->antworten = {true};
        liste.importiertLoeschenButton->click();
        // The same question twice, once for each click, so the No was asked for as well.
        QCOMPARE(m_antworten->fragen, QStringList(2, "Sollen wirklich ALLE importierten Gruppendatensätze gelöscht werden?"));
        QCOMPARE(wert("select count(*) from gruppen where zaehler = 60").toInt(), 0);
        // Neither the similar mark nor the reserved address was touched.
        QCOMPARE(wert("select count(*) from gruppen where zaehler in (61, 62)").toInt(), 2);
        QVERIFY(wert("select gruppennr from fuehrungen where zaehler = 300").isNull());
        QVERIFY(!schluessel().contains("60"));
        QVERIFY(!datenbank->Gruppen->controlsDisabled());
        sql("delete from gruppen where zaehler in (61, 62)");
        sql("delete from gruppenbrechtigungen");
        sql("delete from fuehrungen where zaehler = 300");
    }

    // An address that cannot be deleted stops the run in its one transaction:
    // none of the imported addresses goes, and the message says so.
    void deleteImportedAddressesIsAllOrNothing()
    {
        const QString marke = "Excelimport-+@+-";
        // In key order the locked address 71 lies between two that could go, so at least one is
        // deleted before the run stops and has to come back.
        sql("insert into gruppen (zaehler, name, letzteaenderungvon) values (70, 'Imp', ?), (71, 'Fest', ?), "
            "(72, 'Imp3', ?)",
            {marke, marke, marke});
        // Each engine has its own way to refuse a row: MySQL signals an error state, SQLite raises
        // abort. That abort undoes only the failing statement, so the deletions before it are
        // taken back only if the whole transaction is.
        sql(m_db->engine() == Engine::MySQL
                ? "create trigger adresssperre before delete on gruppen for each row begin if old.name = 'Fest' "
                  "then signal sqlstate '45000' set message_text = 'gesperrt'; end if; end"
                : "create trigger adresssperre before delete on gruppen when old.name = 'Fest' "
                  "begin select raise(abort, 'gesperrt'); end");
        TGruppenlisten2 liste;
        liste.filtern();
        m_antworten->antworten = {true};
        liste.importiertLoeschenButton->click();
        // Dropped before the checks; it would also stop the deletion at the end, which includes
        // 71.
        sql("drop trigger adresssperre");
        QCOMPARE(wert("select count(*) from gruppen where zaehler between 70 and 72").toInt(), 3);
        QCOMPARE(m_antworten->meldungen.size(), 1);
        // The fixed sentence comes first and the engine's own text after it, which is why the text
        // of the trigger is only searched for.
        QVERIFY2(m_antworten->meldungen.first().text.startsWith("Es wurde nichts geändert.\n\n"),
                 qPrintable(m_antworten->meldungen.first().text));
        QVERIFY(m_antworten->meldungen.first().text.contains("gesperrt"));
        QVERIFY(!datenbank->Gruppen->controlsDisabled());
        sql("delete from gruppen where zaehler between 70 and 72");
    }

    // "Einzelbriefe": the Word letter of the list's current address, which
    // stays current; the address block's question is not left behind.
    void letterToTheCurrentAddress()
    {
        const QDir programm(m_db->programmordner());
        QVERIFY(programm.mkpath("Wordvorlagen"));
        QVERIFY(Docxbauen(programm.filePath("Wordvorlagen/Adressbrief.docx"),
                          "<w:p><w:r><w:t>&lt;name&gt;</w:t></w:r></w:p>"));
        // The template has just been written, so the list of templates has to be read again before
        // the menu can offer it.
        Wordvorlagenauflisten();
        // Needed while the letter is made, and off again before the checks.
        Globalkonfig.Textfelder = true;
        // The letter goes to "Velmor-Dokumente" in the documents folder of a home of the test's own.
        const QByteArray heim = qgetenv("HOME");
        // Qt takes the home folder from HOME on Unix, so the letter lands inside the test's
        // folder. The old value is put back before the checks, since one that fails leaves the
        // function.
        qputenv("HOME", programm.filePath("heim").toLocal8Bit());
        TGruppenlisten2 liste;
        liste.filtern();
        QVERIFY(liste.gruppeZeigen(4));
        QVERIFY(liste.einzelbriefeButton->isEnabled());
        // Chooses the entry when the button's menu opens, so it has to be set before the click.
        m_antworten->menueeintraege = {"Adressbrief.docx"};
        liste.einzelbriefeButton->click();
        qputenv("HOME", heim);
        Globalkonfig.Textfelder = false;
        // These globals carry the order to the template code: the list's query as source, Word
        // instead of PDF, and the question about the address switched off again.
        QCOMPARE(Vorlagendatenquelle, QString("sqlgruppen"));
        QVERIFY(!VorlagealsPDF);
        QVERIFY(!Adressartabfragen);
        // Opened documents are recorded as addresses, which is how the test learns the file's
        // name.
        QCOMPARE(m_antworten->geoeffneteUrls.size(), 1);
        const QString brief = m_antworten->geoeffneteUrls.first().toLocalFile();
        QVERIFY2(brief.startsWith(programm.filePath("heim")), qPrintable(brief));
        // The placeholder in the template has become the name of address 4.
        QCOMPARE(Docxabsaetze(brief), QStringList{"Zimt"});
        // Writing the letter must not move the list's cursor.
        QCOMPARE(datenbank->SQLGruppen->value("zaehler").toInt(), 4);
    }

    // "Serienbriefe": the documents of the folder (no lock files); an entry
    // writes the data file of the listed addresses and opens the document.
    void mailMerge()
    {
        const QDir programm(m_db->programmordner());
        QVERIFY(programm.mkpath("Serienbriefe"));
        // Only the first belongs in the menu: the "~$" file is the lock Word keeps beside an open
        // document, and the last is no document at all.
        for (const char *name : {"Serienbriefe/Rundbrief.docx", "Serienbriefe/~$Rundbrief.docx", "Serienbriefe/a.txt"}) {
            QFile f(programm.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QByteArray heim = qgetenv("HOME");
        qputenv("HOME", programm.filePath("heim").toLocal8Bit());
        const QString datei = programm.filePath("heim/Documents/Eigene Datenquellen/VelmorSerienbrief.xls");
        TGruppenlisten2 liste;
        liste.filtern();
        m_antworten->menueeintraege = {"Rundbrief.docx"};
        liste.serienbriefeButton->click();
        const bool da = QFile::exists(datei);
        qputenv("HOME", heim);
        QCOMPARE(m_antworten->gezeigteMenues, QList<QStringList>{{"Rundbrief.docx"}});
        // The folders below the test's home do not exist beforehand, so the export has to create
        // them.
        QVERIFY2(da, qPrintable(datei));
        QFile daten(datei);
        QVERIFY(daten.open(QIODevice::ReadOnly));
        // A search in the raw bytes is enough to show that the address was written, without
        // reading the format.
        QVERIFY(daten.readAll().contains("Zimt"));   // a listed address
        QCOMPARE(m_antworten->geoeffneteUrls.size(), 1);
        // What is opened is the letter itself; the data file is only named in the message.
        QCOMPARE(m_antworten->geoeffneteUrls.first().toLocalFile(), programm.filePath("Serienbriefe/Rundbrief.docx"));
        QCOMPARE(m_antworten->texte(),
                 QStringList{"Die Datei \"" + QDir::toNativeSeparators(datei) + "\" wurde erfolgreich erstellt.\n"
                             "Bitte nutzen Sie diese Datei für Ihren Serienbrief."});
    }

    // "Excel Export": the merge fields, or the fixed columns, of the listed
    // addresses into the chosen file.
    void excelExportOfTheAddresses_data()
    {
        // kopf is a title that tells the three exports apart, so a wrong menu entry would show.
        QTest::addColumn<QString>("art");
        QTest::addColumn<QByteArray>("kopf");
        QTest::newRow("dynamische Felder") << "dynamische Felder" << QByteArray("namespalte");
        QTest::newRow("statische Felder") << "statische Felder" << QByteArray("Firma/Institution");
        QTest::newRow("Telefonliste") << "Telefonliste" << QByteArray("Handy gesch.");
    }
    void excelExportOfTheAddresses()
    {
        QFETCH(QString, art);
        QFETCH(QByteArray, kopf);
        // Without an ending: the export adds ".xls" itself.
        const QString datei = QDir(m_db->programmordner()).filePath("export");
        // The three rows share one file name, so a file left by the row before could pass for this
        // one's.
        QFile::remove(datei + ".xls");
        TGruppenlisten2 liste;
        liste.filtern();
        QVERIFY(liste.excelButton->isEnabled());
        m_antworten->naechsteDatei = datei;
        m_antworten->menueeintraege = {art};
        liste.excelButton->click();
        // The whole menu is compared, order included, and not only the entry chosen.
        QCOMPARE(m_antworten->gezeigteMenues,
                 (QList<QStringList>{{"Liste", "dynamische Felder", "statische Felder", "Telefonliste"}}));
        QFile f(datei + ".xls");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray inhalt = f.readAll();
        // Two addresses show that the export covers the list and not just the current row.
        QVERIFY(inhalt.contains("Zimt") && inhalt.contains("Albers") && inhalt.contains(kopf));
        // A successful export says nothing, unlike the mail merge, which names its file.
        QVERIFY(m_antworten->meldungen.isEmpty());
    }
};

QTEST_MAIN(TestGruppenliste)
#include "tst_gruppenliste.moc"
