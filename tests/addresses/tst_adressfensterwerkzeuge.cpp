// The address window's commands and field tools on both engines: what the
// write right allows (emptying buttons, mail, salutation), the held-back
// history, homepages, the edit menu of the data fields and the page colour.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "addresses/Gruppenstammdaten2.h"
#include "addresses/Nutzerhistorienliste.h"
#include "common/Farben.h"
#include "common/Sitzung.h"
#include "common/Umgebung.h"
#include "controls/Ribbon.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "output/Serienfelder.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

// The window and homepage checks run the program's own code against a test database, with a
// SkriptAntwortgeber supplying the answers a user would give and recording menus, messages and
// opened URLs. initTestCase builds the database and the data module once; init then puts back
// address 1, the rights and an empty clipboard before each test. imFenster registers a handler for
// the address window, opens the window and runs the checks inside that handler while it is shown.
// Results are read by direct SQL, from the shared table datenbank->Gruppen or from the recorded
// answers.
class TestAdressfensterwerkzeuge : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db, so it is destroyed before the database object even when cleanupTestCase
    // has not released it.
    std::unique_ptr<TDatenbank> m_modul;
    // Renewed for every test, so recorded URLs, messages and menus start empty. Its handlers hold
    // references to locals of the test that set them, which is why cleanup drops the object as
    // soon as that test ends.
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }

    // Opens the window on address 1 and runs `pruefen` while it is shown.
    void imFenster(const std::function<void(TGruppenstammdaten2 &)> &pruefen)
    {
        // Proves that the handler was called. If the window did not open, the checks in `pruefen`
        // would be skipped silently and the test would pass. A failed QCOMPARE in `pruefen` leaves
        // just that lambda, so the flag is still set and the window still closed.
        bool gelaufen = false;
        m_antworten->fenster["TGruppenstammdaten2"] = [&](QDialog &d) {
            d.show();
            // The cast is unchecked: it relies on the handler's key being the class name of the
            // window passed in.
            pruefen(static_cast<TGruppenstammdaten2 &>(d));
            gelaufen = true;
            d.reject();
            return int(QDialog::Rejected);
        };
        // The handler stays registered after this call but refers to locals of this function, so a
        // further window has to be opened through imFenster again, which replaces the entry.
        Adressfensteroeffnen(1, false);
        QVERIFY(gelaufen);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        QSettings().clear();
        // Gives the user number 7 that init signs in with a matching row. init does not empty this
        // table, so one insert serves every test.
        sql("insert into nutzer (zaehler, name) values (7, 'Eva Kurz')");
        Globalkonfig = TKonfig();
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
    }

    void cleanupTestCase() { m_modul.reset(); }

    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        m_db->leeren({"gruppen", "gruppenrechnungsadressen", "nutzerhistorie"});
        // The values are chosen for the later checks: suffix and sprache are filled so that
        // emptying shows, briefanrede is empty so that a generated one shows, and of the two
        // homepages one can be opened and the other must be refused.
        sql("insert into gruppen (zaehler, name, vorname, anrede, organisation, institution, suffix, titel, sprache, "
            "email, homepage, homepagedienst, briefanrede) values (1, 'Meier', 'Eva', 'Frau', 'Deutscher Bundestag', 1, "
            "'MdB', 'Dr.', 'deutsch', 'eva@example.org', 'www.example.org', 'file:/etc/passwd', '')");
        // The row was inserted by SQL past the shared table, so the table has to reread before the
        // window can stand on it.
        datenbank->Gruppen->setIndexFieldNames("zaehler");
        datenbank->Gruppen->refresh();
        Globalkonfig.Benutzernr = 7;
        Globalkonfig.vollstaendigerbenutzername = "Eva Kurz";
        Globalkonfig.benutzergruppenverwschreiben = true;
        Globalkonfig.Telefonfaxhandynummernpruefen = false;
        // editMenu depends on this: text left by an earlier test would add "Einfügen" to its first
        // menu.
        QApplication::clipboard()->clear();
    }
    void cleanup() { m_antworten.reset(); }

    void writeRight_data()
    {
        QTest::addColumn<bool>("schreiben");
        QTest::newRow("mit Schreibrecht") << true;
        QTest::newRow("ohne Schreibrecht") << false;
    }

    void writeRight()
    {
        QFETCH(bool, schreiben);
        Globalkonfig.benutzergruppenverwschreiben = schreiben;
        QString historie;
        // Stands in for the history window and notes which records it was asked for. Without the
        // write right it is not called and `historie` stays empty, which is the expected value in
        // that case.
        m_antworten->fenster["TNutzerhistorienliste"] = [&](QDialog &d) {
            const auto &h = static_cast<TNutzerhistorienliste &>(d);
            historie = QStringList{h.Tabelle, h.Datensatz, h.Tabelle2, h.Datensatz2}.join('|');
            return int(QDialog::Rejected);
        };
        imFenster([&](TGruppenstammdaten2 &f) {
            // Pins the number of buttons, because the loop below would also pass on an empty list.
            QCOMPARE(f.Leerenknoepfe.size(), 10);
            for (QToolButton *k : std::as_const(f.Leerenknoepfe))
                QCOMPARE(k->isEnabled(), schreiben);
            QVERIFY(!Befehlinvorbereitung(f.historieButton));
            QCOMPARE(f.historieButton->isEnabled(), schreiben);
            f.historieButton->setEnabled(true);   // a road past the disabled button meets the same check
            f.historieButton->click();
            QVERIFY(!f.webschnittstelleButton->isEnabled());   // no web requests
            // A disabled Qt button ignores click(), so without the right these two calls must
            // leave suffix and sprache as init stored them.
            for (const char *name : {"SpeedButton10", "SpeedButton18"})
                f.findChild<QToolButton *>(name)->click();
            f.AnredeGenerierenButton->click();
            f.findChild<QToolButton *>("SpeedButton4")->click();
        });
        // The history of the address alone, and only with the write right.
        QCOMPARE(historie, schreiben ? QString("gruppen|1||") : QString());
        // Emptying stores null, not an empty text, so isNull() has the same value as the right:
        // true after emptying, false while 'MdB' is still there.
        QCOMPARE(wert("select suffix from gruppen where zaehler = 1").isNull(), schreiben);
        QCOMPARE(wert("select sprache from gruppen where zaehler = 1").isNull(), schreiben);
        // None of the clicked buttons belongs to titel, so its value must survive in both runs.
        QCOMPARE(wert("select titel from gruppen where zaehler = 1").toString(), QString("Dr."));
        QCOMPARE(wert("select briefanrede from gruppen where zaehler = 1").toString(),
                 schreiben ? Abgeordnetenanrede("Frau", "Deutscher Bundestag") : QString());
        // the mail program is asked only with the right
        QCOMPARE(m_antworten->gestarteteProgramme.size() + m_antworten->geoeffneteUrls.size(), schreiben ? 1 : 0);
    }

    void homepages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");   // empty: refused
        QTest::newRow("ohne Schema") << " www.x.de " << "https://www.x.de";
        QTest::newRow("mit Port") << "www.x.de:8080/a" << "https://www.x.de:8080/a";
        QTest::newRow("http") << "http://x.de/a?b=1" << "http://x.de/a?b=1";
        QTest::newRow("Datei") << "file:/x" << "";
        QTest::newRow("Laufwerk") << "C:\\x" << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << "";
        // An accepted scheme is not enough; without a host the address is refused.
        QTest::newRow("ohne Rechner") << "https://" << "";
    }

    void homepages()
    {
        QFETCH(QString, text);
        QFETCH(QString, url);
        // The return value is true exactly for the rows with a URL. A refusal must show one
        // message and open nothing.
        QCOMPARE(Homepageoeffnen(text), !url.isEmpty());
        if (url.isEmpty()) {
            QVERIFY(m_antworten->geoeffneteUrls.isEmpty());
            QCOMPARE(m_antworten->texte(), QStringList{"Die Homepage-Adresse ist keine Web-Adresse."});
        } else {
            QCOMPARE(m_antworten->geoeffneteUrls, QList<QUrl>{QUrl(url)});
        }
    }

    void homepageButtonsWithoutWriteRight()
    {
        Globalkonfig.benutzergruppenverwschreiben = false;
        imFenster([](TGruppenstammdaten2 &f) {
            f.findChild<QToolButton *>("SpeedButton3")->click();
            f.findChild<QToolButton *>("SpeedButton2")->click();
        });
        QCOMPARE(m_antworten->geoeffneteUrls, QList<QUrl>{QUrl("https://www.example.org")});
        QCOMPARE(m_antworten->texte(), QStringList{"Die Homepage-Adresse ist keine Web-Adresse."});
    }

    void editMenu()
    {
        imFenster([this](TGruppenstammdaten2 &f) {
            auto *name = f.findChild<QLineEdit *>("DBEditname");
            // no text on the clipboard: no "Einfügen"; "Kopieren" takes the whole text
            m_antworten->menueeintraege = {"Kopieren"};
            // The signal is emitted directly in place of a right click; the entry to choose has to
            // be set beforehand because the menu is answered while the signal is handled.
            emit name->customContextMenuRequested(QPoint(1, 1));
            QCOMPARE(m_antworten->gezeigteMenues.last(),
                     (QStringList{"Kopieren", "Ausschneiden", "Löschen", "Rückgängig"}));
            QCOMPARE(QApplication::clipboard()->text(), QString("Meier"));
            // "Löschen" writes through the binding like typing
            m_antworten->menueeintraege = {"Löschen"};
            emit name->customContextMenuRequested(QPoint(1, 1));
            QCOMPARE(datenbank->Gruppen->value("name").toString(), QString());
            // "Einfügen" with text on the clipboard
            m_antworten->menueeintraege = {"Einfügen"};
            // The clipboard still holds "Meier" from the "Kopieren" step above, so the steps
            // depend on their order: copy, delete, then paste the same name back.
            emit name->customContextMenuRequested(QPoint(1, 1));
            QVERIFY(m_antworten->gezeigteMenues.last().contains("Einfügen"));
            QCOMPARE(datenbank->Gruppen->value("name").toString(), QString("Meier"));
            // a list field: no cutting, pasting or undoing
            auto *anrede = f.findChild<QComboBox *>("DBComboanrede");
            // "Einfügen" is missing from this menu although the clipboard holds text, so its
            // absence comes from the kind of field.
            m_antworten->menueeintraege = {"Löschen"};
            emit anrede->customContextMenuRequested(QPoint(1, 1));
            QCOMPARE(m_antworten->gezeigteMenues.last(), (QStringList{"Kopieren", "Löschen"}));
            QCOMPARE(datenbank->Gruppen->value("anrede").toString(), QString());
        });
        // without the write right the fields offer only "Kopieren"
        Globalkonfig.benutzergruppenverwschreiben = false;
        imFenster([this](TGruppenstammdaten2 &f) {
            emit f.findChild<QLineEdit *>("DBEditvorname")->customContextMenuRequested(QPoint(1, 1));
            QCOMPARE(m_antworten->gezeigteMenues.last(), QStringList{"Kopieren"});
        });
    }

    void pageColour()
    {
        // The configured number carries red in its lowest byte, so 0x0000FF must arrive as
        // QColor(255, 0, 0); with the bytes read the other way round the pages would be blue.
        Globalkonfig.Gruppenmaskenhintergrundfarbe = 0x0000FF;
        imFenster([](TGruppenstammdaten2 &f) {
            for (int i = 0; i < f.PageControl1->count(); ++i) {
                QWidget *seite = f.PageControl1->widget(i);
                // On a page that scrolls, the coloured surface is the widget inside the scroll
                // area, so the check looks there.
                if (auto *rollen = qobject_cast<QScrollArea *>(seite))
                    seite = rollen->widget();
                QCOMPARE(seite->palette().color(QPalette::Window), QColor(255, 0, 0));
            }
        });
        // init does not reset this colour, so it is put back here for whatever runs afterwards.
        Globalkonfig.Gruppenmaskenhintergrundfarbe = clBtnFace;
    }
};

QTEST_MAIN(TestAdressfensterwerkzeuge)
#include "tst_adressfensterwerkzeuge.moc"
