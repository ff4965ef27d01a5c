// The guide list window on both engines, offscreen: its filters and header
// sort, where it opens, the guide account and the placeholder, ticks in the
// detail lists, the fee, the stamp of the last change, the guide's tours in
// the tour list, the account command, the matrix, the Outlook export and the
// saved view.

#include "Mailprogramm.h"
#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Sitzung.h"
#include "common/Umgebung.h"
#include "controls/TTMSBrixelGrid.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "controls/Gitterausgabe.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Guidelist.h"
#include "tours/Fuehrungsliste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QToolButton>
#include <QtTest>

// Drives the guide list window against one database that initTestCase fills once and the test
// methods then share, so a method that changes rows puts back what later checks read. The window
// works on the global data module `datenbank`, while sql() and wert() go straight to the tables; a
// check thus sees what was really stored, and a direct update is followed by Guides->refresh()
// where the window must see it. Before each method init() resets the rights in Globalkonfig and
// makes a new SkriptAntwortgeber, which holds the scripted answers and records questions, messages
// and opened windows. Inner blocks end a window's life where closing or reopening it belongs to
// the test.
class TestGuidelist : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db, so it is destroyed before it; cleanupTestCase resets it explicitly
    // while the test database still exists.
    std::unique_ptr<TDatenbank> m_modul;
    // Replaced before each test, so scripted answers and recorded messages of one test can't leak
    // into the next.
    std::unique_ptr<SkriptAntwortgeber> m_antworten;
    // Serves as HOME for the process, which keeps settings and exported files away from the real
    // home directory.
    QTemporaryDir m_heim;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    // Returns the keys in the order the list query delivers them, which covers filter and sort in
    // one comparison. It walks the shared cursor of sqlGuides and leaves it past the last row, so
    // a test that needs a current guide must position the window afterwards.
    static QList<int> zeilen()
    {
        QList<int> z;
        Abfrage *q = datenbank->sqlGuides;
        for (q->first(); !q->eof(); q->next())
            z << q->value("zaehler").toInt();
        return z;
    }
    // Setting the check state emits the list's change signal as a click would, so the window
    // reacts at once. Only the first item with exactly this text is changed. QVERIFY2 leaves just
    // this helper: the test is marked as failed, but the caller goes on.
    static void ankreuzen(QListWidget *liste, const QString &text, bool an = true)
    {
        const auto treffer = liste->findItems(text, Qt::MatchExactly);
        QVERIFY2(!treffer.isEmpty(), qPrintable(text));
        treffer.first()->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        // Must come before the settings are first used and before a window asks for the documents
        // folder, since both paths derive from HOME.
        qputenv("HOME", m_heim.path().toUtf8());
        QSettings().clear();
        // 1 placeholder; 2..6 guides; 6 departed.
        sql("insert into guides (zaehler, name, vorname, ort, bemerkungen, ausgeschieden, nichtanwesend, farbe) values "
            "(1, 'Platzhalter', '', 'Aue', 'e', 0, 0, 0), (2, 'Berg', 'Eva', 'Celle', 'c', 0, 0, 255), "
            "(3, 'Adler', 'Jan', 'Bonn', 'd', 0, 1, 0), (4, 'Dorn', '', 'Essen', 'a', 0, 0, 0), "
            "(5, 'Ernst', 'Ida', 'Dahn', 'b', 0, 0, 0), (6, 'Fuchs', '', 'Fulda', 'f', 1, 0, 0)");
        sql("insert into herkunft (zaehler, herkunft) values (1, 'Nord'), (2, 'Süd'), (3, 'West')");
        sql("insert into angebote (zaehler, name) values (1, 'Schule'), (2, 'Kita')");
        // Topics 1 and 2 share their name and differ only in key and planning title, so code that
        // looks a topic up by name would mix them up.
        sql("insert into themen (zaehler, thema, fuehrungsplanungstitel) values (1, 'Gleich', 'Plan A'), "
            "(2, 'Gleich', 'Plan B'), (3, 'Anders', 'Plan C')");
        sql("insert into sprachen (zaehler, sprache) values (1, 'Deutsch'), (2, 'Englisch')");
        // The links behind the filter results: Nord has guides 2 and 5, Süd 3, West 4; Kita has 2,
        // 3 and 4, Schule 5; guide 2 has topic 3 and guide 4 topic 1.
        sql("insert into herkunftzuordnung (guide, herkunft) values (2, 1), (3, 2), (4, 3), (5, 1)");
        sql("insert into guideangebote (guide, angebot) values (2, 2), (3, 2), (4, 2), (5, 1)");
        sql("insert into guidethemen (guidenr, themennr) values (2, 3), (4, 1)");
        sql("insert into guidezeiten (guidezaehler, wiederholend, wochentag, wochentagbeginn, wochentagende, "
            "ganztaegig, grund) values (2, 1, 'Dienstag', '10:00:00', '12:00:00', 0, 'Kurs')");
        // Guide 2 already has an account, which accountCommand needs for its first refusal.
        sql("insert into nutzer (zaehler, name, benutzername, guidezaehler) values (7, 'Eva Berg', 'evab', 2)");
        // The settings start from their defaults, then the connection data go in; both must be
        // done before TDatenbank is created below.
        Globalkonfig = TKonfig();
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
    }
    void cleanupTestCase() { m_modul.reset(); }

    // The defaults here describe a user with write right, not tied to a guide, without superuser
    // or settings right, and make guide 1 the placeholder. Tests change these globals freely
    // because the next init() sets them again.
    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.benutzerguidezaehler = 0;
        Globalkonfig.superuser = false;
        Globalkonfig.benutzerkonfigschreiben = false;
        Globalkonfig.nichtgebuchterGuide = "1";
        Globalkonfig.Benutzernr = 9;
        // Puts the shared guide cursor back on the first row, so a test doesn't start on the guide
        // the one before it left.
        datenbank->Guides->geoeffnet()->first();
    }
    // Empties the application settings, so a view stored by one test isn't picked up by the
    // windows of the next.
    void cleanup()
    {
        m_antworten.reset();
        QSettings().clear();
    }

    void filters_data()
    {
        QTest::addColumn<QStringList>("herkunft");
        QTest::addColumn<QStringList>("angebote");
        QTest::addColumn<QStringList>("themen");
        QTest::addColumn<bool>("nurtaetig");
        QTest::addColumn<bool>("ausgeschieden");
        QTest::addColumn<QList<int>>("guides");
        // Without filters the order is by name: Adler, Berg, Dorn, Ernst, Platzhalter. Guide 6 has
        // departed and is missing.
        QTest::newRow("none") << QStringList() << QStringList() << QStringList() << false << false
                              << QList<int>{3, 2, 4, 5, 1};
        // Ticks within one list widen the result, the lists together narrow it: Nord or Süd gives
        // 2, 3 and 5, Kita gives 2, 3 and 4, and both hold for 2 and 3. Adler (3) sorts before
        // Berg (2).
        QTest::newRow("two origins, one offer") << QStringList{"Nord", "Süd"} << QStringList{"Kita"} << QStringList()
                                                << false << false << QList<int>{3, 2};
        QTest::newRow("topic") << QStringList() << QStringList() << QStringList{"Plan A"} << false << false
                               << QList<int>{4};
        // The two boxes work independently: the first drops guide 3, whose nichtanwesend is 1, the
        // second adds the departed guide 6, which sorts as Fuchs between Ernst and Platzhalter.
        QTest::newRow("both boxes") << QStringList() << QStringList() << QStringList() << true << true
                                    << QList<int>{2, 4, 5, 6, 1};
    }
    void filters()
    {
        QFETCH(QStringList, herkunft);
        QFETCH(QStringList, angebote);
        QFETCH(QStringList, themen);
        TGuidelist liste;
        for (const QString &h : herkunft)
            ankreuzen(liste.HerkunftFilter, h);
        for (const QString &a : angebote)
            ankreuzen(liste.AngeboteFilter, a);
        for (const QString &t : themen)
            ankreuzen(liste.ThemenFilter, t);
        QFETCH(bool, nurtaetig);
        QFETCH(bool, ausgeschieden);
        // The boxes are clicked only when the row asks for it, since click() toggles and the
        // window starts with both off.
        if (nurtaetig)
            liste.nurtaetigBox->click();
        if (ausgeschieden)
            liste.ausgeschiedenBox->click();
        QTEST(zeilen(), "guides");
    }

    void headerSort()
    {
        TGuidelist liste;
        QCOMPARE(zeilen(), (QList<int>{3, 2, 4, 5, 1}));
        // Emits the header's own signal instead of sending a mouse event, so the test needs no
        // visible column or pixel position; spalte() turns the field name into the section number.
        const auto klick = [&](const char *feld) {
            emit liste.Grid->horizontalHeader()->sectionClicked(liste.Grid->spalte(feld));
        };
        // The list already stands sorted by name ascending, so the first click on that column
        // turns the order round.
        klick("name");
        QCOMPARE(zeilen(), (QList<int>{1, 5, 4, 2, 3}));
        // A click on another column starts ascending again: Aue, Bonn, Celle, Dahn, Essen.
        klick("ort");
        QCOMPARE(zeilen(), (QList<int>{1, 3, 2, 5, 4}));
        // The sort name stays "ort" after this click. The expected rows are the towns from Essen
        // down to Aue, and just as well the remarks from a to e, so the rows alone don't tell the
        // two apart; the check of sortierung does.
        klick("bemerkungen");
        QCOMPARE(liste.sortierung, QString("ort"));
        QCOMPARE(zeilen(), (QList<int>{4, 5, 2, 3, 1}));
    }

    // The opener positions the window on the guide and hides itself meanwhile.
    void opensOnGuide()
    {
        QWidget oeffner;
        oeffner.show();
        int gezeigt = 0;
        bool versteckt = false;
        QString position;
        // The handler is registered under the window's class name and gets the dialog itself.
        // State is copied into locals here, because the window is gone once Guidelisteoeffnen
        // returns, and the opener's hidden state can be seen only meanwhile.
        m_antworten->fenster["TGuidelist"] = [&](QDialog &d) {
            auto &l = static_cast<TGuidelist &>(d);
            gezeigt = l.aktuellerGuide();
            versteckt = !oeffner.isVisible();
            position = l.Statusfelder[1]->text();
            return int(QDialog::Rejected);
        };
        Guidelisteoeffnen(&oeffner, 4);
        QCOMPARE(gezeigt, 4);
        QVERIFY(versteckt);
        // Guide 4 is the third of five listed: 3, 2, 4, 5, 1.
        QCOMPARE(position, QString("3/5"));
        QVERIFY(oeffner.isVisible());
        // With 0 no guide is asked for, so the window stays on the row where the first call left
        // the shared cursor.
        Guidelisteoeffnen(&oeffner, 0);   // the list's current row
        QCOMPARE(gezeigt, 4);
    }

    void rights()
    {
        {
            // A user tied to guide 2 sees only the master data of that guide: grid, filters,
            // export and adding are out of reach, yet the own fields stay editable without the
            // general write right. The block destroys this window before the globals change for
            // the next one.
            Globalkonfig.benutzerguidezaehler = 2;
            Globalkonfig.benutzerfuehrungenschreiben = false;
            TGuidelist liste;
            QCOMPARE(liste.aktuellerGuide(), 2);
            QVERIFY(liste.Grid->isHidden() && liste.Filterbox->isHidden());
            QCOMPARE(liste.Detailbereich->title(), QString("Guide - Stammdaten"));
            QVERIFY(!liste.NameEdit->isReadOnly());
            QVERIFY(!liste.outlookButton->isEnabled() && !liste.excelButton->isEnabled());
            QVERIFY(!liste.hinzufuegenButton->isEnabled());
        }
        Globalkonfig.benutzerguidezaehler = 0;
        Globalkonfig.benutzerfuehrungenschreiben = true;
        TGuidelist liste;
        // Guide 1 is the placeholder (nichtgebuchterGuide is "1"), and without the settings right
        // even a user with write right can't edit it. Going on to guide 2 shows that the lock is
        // worked out again for the guide shown.
        QVERIFY(liste.guideZeigen(1));
        QVERIFY(liste.NameEdit->isReadOnly());
        QVERIFY(!liste.themenlistbox->isEnabled());
        QVERIFY(liste.guideZeigen(2));
        QVERIFY(!liste.NameEdit->isReadOnly());
        QCOMPARE(liste.Abwesenheitsgrid->model()->rowCount(), 1);
        QCOMPARE(liste.Abwesenheitsgrid->model()->index(0, 1).data().toString(),
                 QString("jeden Dienstag von 10:00 bis 12:00"));
        // The "Name" cell in the guide's colour (255: red).
        const int zeile = liste.Grid->modell()->zeileDesCursors();
        QCOMPARE(liste.Grid->model()->index(zeile, liste.Grid->spalte("name")).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(Qt::red));
        // Clears what was recorded so far, so the comparison below holds just the refusal of the
        // delete.
        m_antworten->leeren();
        QVERIFY(liste.guideZeigen(1));
        liste.loeschenButton->click();
        QCOMPARE(m_antworten->texte(), QStringList{"Der Standard-Guide kann nicht gelöscht werden."});
    }

    // A click writes the clicked item by key only; topics of one name stay apart.
    void detailTicks()
    {
        TGuidelist liste;
        QVERIFY(liste.guideZeigen(5));
        QCOMPARE(liste.themenlistbox->count(), 3);
        liste.themenlistbox->item(1)->setCheckState(Qt::Checked);   // the second "Gleich"
        // Themenzaehler maps a row of the list to its topic key. Reading the key from there keeps
        // the test free of an assumption about which of the two equal names comes second.
        const int zweites = liste.Themenzaehler.value(1);
        QCOMPARE(wert("select count(*) from guidethemen where guidenr = 5").toInt(), 1);
        QCOMPARE(wert("select themennr from guidethemen where guidenr = 5").toInt(), zweites);
        sql("insert into guidethemen (guidenr, themennr) values (5, 3)");   // another workstation
        // Unticking and ticking again deletes and writes only the clicked link. Had the window
        // written its whole list back, topic 3, which it doesn't show as ticked, would be lost and
        // the count would be 1 instead of 2.
        liste.themenlistbox->item(1)->setCheckState(Qt::Unchecked);
        liste.themenlistbox->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(wert("select count(*) from guidethemen where guidenr = 5").toInt(), 2);
        // The match is exact, so the list must show the language in lower case although the table
        // row was written as "Englisch".
        ankreuzen(liste.SprachenListBox, "englisch");
        QCOMPARE(wert("select sprache from guidehostsprachen where guide = 5").toInt(), 2);
        ankreuzen(liste.HerkunftListBox, "Nord", false);
        QCOMPARE(wert("select count(*) from herkunftzuordnung where guide = 5").toInt(), 0);
        // Puts guide 5 back as initTestCase left it: no topics, no languages, origin Nord.
        sql("delete from guidethemen where guidenr = 5");
        sql("delete from guidehostsprachen where guide = 5");
        sql("insert into herkunftzuordnung (guide, herkunft) values (5, 1)");
    }

    // Three windows in turn show when letzteaenderung is set: not after a refused fee, at once
    // after a valid one, and on closing for text still in an edit field.
    void feeAndStamp()
    {
        sql("update guides set letzteaenderung = null, stundensatz = null where zaehler = 5");
        {
            TGuidelist liste;
            QVERIFY(liste.guideZeigen(5));
            // Text that is no amount gives a message and leaves the column null. Moving to guide 4
            // and back and then closing must not count as a change either, so the stamp is still
            // null after the block.
            liste.StundensatzEdit->setText("x");
            emit liste.StundensatzEdit->editingFinished();
            QCOMPARE(m_antworten->texte(), QStringList{"Bitte geben Sie einen gültigen Betrag ein."});
            QVERIFY(wert("select stundensatz from guides where zaehler = 5").isNull());
            QVERIFY(liste.guideZeigen(4));
            QVERIFY(liste.guideZeigen(5));
            liste.reject();
        }
        QVERIFY(wert("select letzteaenderung from guides where zaehler = 5").isNull());
        {
            TGuidelist liste;
            QVERIFY(liste.guideZeigen(5));
            // The comma is read as the decimal separator, and both fee and stamp are in the table
            // before the window closes.
            liste.StundensatzEdit->setText("24,50");
            emit liste.StundensatzEdit->editingFinished();
            QCOMPARE(wert("select stundensatz from guides where zaehler = 5").toDouble(), 24.5);
            QVERIFY(!wert("select letzteaenderung from guides where zaehler = 5").isNull());
            liste.reject();
        }
        sql("update guides set letzteaenderung = null where zaehler = 5");
        // The direct update went past the data module; without the refresh its row would still
        // carry the stamp of the block before.
        datenbank->Guides->refresh();
        {
            TGuidelist liste;
            QVERIFY(liste.guideZeigen(5));
            // No editingFinished is sent by hand here, so it is up to reject() that the typed text
            // is saved and stamped and not dropped.
            QTest::keyClicks(liste.BankEdit, "Sparkasse");
            liste.reject();
        }
        // Still the one message from the "x" above: neither the valid fee nor the bank name added
        // another.
        QCOMPARE(m_antworten->texte(), QStringList{"Bitte geben Sie einen gültigen Betrag ein."});
        QCOMPARE(wert("select bank from guides where zaehler = 5").toString(), QString("Sparkasse"));
        QVERIFY(!wert("select letzteaenderung from guides where zaehler = 5").isNull());
    }

    // A new guide is listed and shown; deleting it after two "Ja" leaves the list on another.
    void addAndDelete()
    {
        TGuidelist liste;
        const QVariant vorher = wert("select max(zaehler) from guides");
        // Adding selects the new guide in window and list query alike; the list grows from five to
        // six, the departed guide not counted.
        liste.hinzufuegenButton->click();
        const int neu = liste.aktuellerGuide();
        QVERIFY(neu > vorher.toInt());
        QCOMPARE(datenbank->sqlGuides->value("zaehler").toInt(), neu);
        QCOMPARE(datenbank->sqlGuides->recordCount(), 6);
        QCOMPARE(liste.NummerEdit->text(), QString::number(neu));
        // Deleting asks two questions in a row, and both need a yes. Afterwards list and detail
        // fields must agree on some remaining guide, whichever it is.
        m_antworten->antworten = {true, true};
        liste.loeschenButton->click();
        QCOMPARE(wert("select count(*) from guides where zaehler = ?", {neu}).toInt(), 0);
        QCOMPARE(datenbank->sqlGuides->recordCount(), 5);
        QVERIFY(liste.aktuellerGuide() > 0 && liste.aktuellerGuide() != neu);
        QCOMPARE(liste.NummerEdit->text(), QString::number(liste.aktuellerGuide()));
    }

    // Homepage, mail and colour of the current guide; the mail, with nothing
    // but the recipient, opens a compose window through Debian's xdg-email.
    void detailCommands()
    {
        sql("update guides set homepage = 'www.ernst.de', email = 'ida@ernst.de' where zaehler = 5");
        datenbank->Guides->refresh();
        TGuidelist liste;
        QVERIFY(liste.guideZeigen(5));
        liste.homepageButton->click();
        QCOMPARE(m_antworten->geoeffneteUrls.value(0), QUrl("https://www.ernst.de"));
        const Mailprogramm post(Mailprogramm::Art::Thunderbird);
        QVERIFY2(post.fehler().isEmpty(), qPrintable(post.fehler()));
        // Binds the address of the local `post`, so the member has to be set back to nullptr below
        // before `post` goes out of scope.
        m_antworten->programm = std::bind_front(&Mailprogramm::starte, &post);
        liste.mailButton->click();
        m_antworten->programm = nullptr;
        QCOMPARE(m_antworten->texte(), QStringList{});
        QVERIFY2(post.entwurf().geoeffnet, qPrintable(post.argumente().join(" | ")));
        QCOMPARE(post.entwurf().an, QStringList{"ida@ernst.de"});
        // The colour chosen in the dialog is stored as a number with red in the lowest byte, so
        // pure red becomes 255.
        m_antworten->naechsteFarbe = QColor(Qt::red);
        liste.farbeButton->click();
        QCOMPARE(wert("select farbe from guides where zaehler = 5").toInt(), 255);
        sql("update guides set farbe = 0, homepage = null, email = null where zaehler = 5");
        datenbank->Guides->refresh();
    }

    // Only a web address is opened: a local file or path is refused with a word.
    void homepageOnlyOnTheWeb_data()
    {
        QTest::addColumn<QString>("homepage");
        QTest::newRow("file:") << "file:///etc/passwd";
        QTest::newRow("Pfad") << "/home/ida/seite.html";
    }
    void homepageOnlyOnTheWeb()
    {
        QFETCH(QString, homepage);
        sql("update guides set homepage = ? where zaehler = 5", {homepage});
        datenbank->Guides->refresh();
        {
            TGuidelist liste;
            QVERIFY(liste.guideZeigen(5));
            liste.homepageButton->click();
        }
        // The row is restored before the checks: a failing QVERIFY returns at once and would leave
        // the address in the shared database.
        sql("update guides set homepage = null where zaehler = 5");
        datenbank->Guides->refresh();
        QVERIFY(m_antworten->geoeffneteUrls.isEmpty());
        QVERIFY(m_antworten->gestarteteProgramme.isEmpty());
        QCOMPARE(m_antworten->texte(), QStringList{"Die Homepage-Adresse ist keine Web-Adresse."});
    }

    void toursOfGuide()
    {
        TGuidelist liste;
        QVERIFY(liste.guideZeigen(5));
        QString gewaehlt;
        bool angehakt = false;
        // The tour list opens with its guide filter on and set to the guide shown. The combo box
        // holds names, so the key is looked up in guidezaehlerList at the same index.
        m_antworten->fenster["TFuehrungsliste"] = [&](QDialog &d) {
            auto &l = static_cast<TFuehrungsliste &>(d);
            angehakt = l.guideenabled->isChecked();
            gewaehlt = l.guidezaehlerList.value(l.Guidename->currentIndex());
            return int(QDialog::Rejected);
        };
        liste.angeboteButton->click();
        QVERIFY(angehakt);
        QCOMPARE(gewaehlt, QString("5"));
        QCOMPARE(liste.aktuellerGuide(), 5);
    }

    void accountCommand()
    {
        TGuidelist liste;
        QVERIFY(liste.guideZeigen(2));
        // The question comes before the checks, so a yes must be scripted even where the command
        // is then refused.
        m_antworten->antworten = {true};
        liste.benutzerButton->click();
        QCOMPARE(m_antworten->fragen.first(),
                 QString("Soll der Guide Berg, Eva als Nutzer mit eingeschränkten Rechten angelegt werden?"));
        QCOMPARE(m_antworten->texte(),
                 QStringList{"Der Guide wurde bereits schon als Nutzer angelegt.\nBenutername: evab"});
        m_antworten->leeren();
        QVERIFY(liste.guideZeigen(4));
        m_antworten->antworten = {true};
        liste.benutzerButton->click();
        QCOMPARE(m_antworten->texte(), QStringList{"Benutzer können nur von Superusern angelegt werden."});
        m_antworten->leeren();
        // The same guide and answer as before, now as superuser: the account row is written and
        // the user window opened. Dorn has no first name, so the account name is the surname
        // without a comma.
        Globalkonfig.superuser = true;
        m_antworten->antworten = {true};
        liste.benutzerButton->click();
        QCOMPARE(m_antworten->gezeigteFenster, QStringList{"TBenutzer"});
        QCOMPARE(wert("select name from nutzer where guidezaehler = 4").toString(), QString("Dorn"));
        sql("delete from nutzer where guidezaehler = 4");
    }

    void matrix()
    {
        TGuidelist liste;
        // The matrix takes the filtered list in its order: Kita leaves guides 3, 2 and 4, with
        // numbers padded to four digits. Guide 4 was current, so row 2 is the current one in the
        // matrix.
        ankreuzen(liste.AngeboteFilter, "Kita");
        QVERIFY(liste.guideZeigen(4));
        liste.matrixButton->click();
        QVERIFY(!liste.Grid2->isHidden() && liste.Grid->isHidden());
        QVERIFY(!liste.anpassenButton->isEnabled());
        QCOMPARE(liste.Grid2->rowCount(), 3);
        QStringList spalte0;
        for (int i = 0; i < 3; ++i)
            spalte0 << liste.Grid2->item(i, 0)->text();
        QCOMPARE(spalte0, (QStringList{"0003", "0002", "0004"}));
        QCOMPARE(liste.Grid2->currentRow(), 2);
        // Columns 0 and 1 hold number and name, the topics start at 2. Guide 4 has only topic 1,
        // so the X stands under "Plan A" and the column before it shows "--".
        QCOMPARE(liste.Grid2->item(2, 3)->text(), QString("X"));   // "Plan A"
        QCOMPARE(liste.Grid2->item(2, 2)->text(), QString("--"));
        QCOMPARE(liste.aktuellerGuide(), 4);
        QVERIFY(liste.Grid2->berichtsauftrag().spaltenbaender);   // the matrix prints every column
        liste.listeButton->click();
        QVERIFY(liste.Grid2->isHidden() && !liste.Grid->isHidden());
        QVERIFY(liste.anpassenButton->isEnabled());
    }

    void outlook_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<int>("dateien");
        // The answer is the index of the button: 0 exports the list, 1 the current guide, 2
        // nothing.
        QTest::newRow("Ja") << 0 << 5;
        QTest::newRow("Nein") << 1 << 1;
        QTest::newRow("Abbrechen") << 2 << 0;
    }
    void outlook()
    {
        QFETCH(int, antwort);
        const QDir ordner(QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                              .filePath("Velmor-Kontakte/Guides"));
        // Emptied before and after the export, since files are counted; a folder that doesn't
        // exist counts as 0, which is what "Abbrechen" expects.
        QDir(ordner).removeRecursively();
        TGuidelist liste;
        QVERIFY(liste.guideZeigen(4));
        m_antworten->auswahlen = {antwort};
        liste.outlookButton->click();
        QCOMPARE(m_antworten->fragen.first(),
                 QString("Alle Datensätze nach Outlook exportieren?\n\"Nein\" exportiert nur den gewählten Datensatz"));
        QTEST(int(ordner.entryList(QDir::Files).size()), "dateien");
        if (antwort < 2)
            QVERIFY2(m_antworten->texte().value(0).startsWith(
                         QString::number(antwort == 0 ? 5 : 1) + " Kontakte wurden in „"),
                     qPrintable(m_antworten->texte().value(0)));
        QDir(ordner).removeRecursively();
    }

    void view()
    {
        // A sort setting of the tour list, set here to prove that saving and resetting the guide
        // view leave it alone.
        Fuehrungslistensortierung = "von";
        {
            TGuidelist liste;
            // The first click sorts by town ascending, the second turns it to descending, so the
            // saved direction differs from the default.
            emit liste.Grid->horizontalHeader()->sectionClicked(liste.Grid->spalte("ort"));
            emit liste.Grid->horizontalHeader()->sectionClicked(liste.Grid->spalte("ort"));
            ankreuzen(liste.HerkunftFilter, "West");
            liste.speichernButton->click();
        }
        {
            // A new window takes over sort, direction and filter: of the guides only 4 has the
            // origin West. The reset must outlast this window too, which is why a third one checks
            // for the default order by name.
            TGuidelist liste;
            QCOMPARE(liste.sortierung, QString("ort"));
            QVERIFY(!liste.aufsteigend);
            QCOMPARE(zeilen(), QList<int>{4});
            liste.zuruecksetzenButton->click();
        }
        TGuidelist liste;
        QCOMPARE(liste.sortierung, QString("Name"));
        QCOMPARE(zeilen(), (QList<int>{3, 2, 4, 5, 1}));
        QCOMPARE(Fuehrungslistensortierung, QString("von"));
    }
};

// Builds a main() with a QApplication, which the window under test needs.
QTEST_MAIN(TestGuidelist)
#include "tst_guidelist.moc"
