// The change history viewer offscreen on both engines: the rows of a record
// pair and of exact periods, the grouped view with a filter and its chart,
// the plain columns coming back, the deletes with their questions and rights,
// and the booking window's "Historie".

#include "Fuehrungsfensterantwort.h"
#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "addresses/Nutzerhistorienliste.h"
#include "addresses/Nutzerhistorienregeln.h"
#include "common/Formate.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "controls/Listenstatusleiste.h"
#include "controls/Suche.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Listenaggregat.h"
#include "data/Tools.h"
#include "statistics/Chartdruck.h"
#include "tours/Fuehrungsverwaltung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <utility>

namespace {

// Answers through the script, and lets `vorher` run once before the first question is answered.
class Zwischenschritt final : public Meldungen::Antwortgeber
{
public:
    // Puts itself in place of the registered answerer for as long as it lives, so that a test can
    // change the database between the viewer's count and its delete. The script is only referenced
    // and has to outlive this object.
    Zwischenschritt(SkriptAntwortgeber &skript, std::function<void()> vorher)
        : m_skript(skript), m_vorher(std::move(vorher))
    {
        Meldungen::setzeAntwortgeber(this);
    }
    // Registers the script again rather than whatever was set before, so an object of this class
    // must be made while the script is the current answerer.
    ~Zwischenschritt() override { Meldungen::setzeAntwortgeber(&m_skript); }
    bool frage(const QString &text, const QString &titel) override
    {
        // The function is moved out of the member before it runs. A question raised from inside
        // it, or the second question of the same click, then finds the member empty and goes
        // straight to the script.
        if (m_vorher)
            std::exchange(m_vorher, {})();
        return m_skript.frage(text, titel);
    }
    void meldung(Meldungen::Art art, const QString &text, const QString &titel) override
    {
        m_skript.meldung(art, text, titel);
    }
    int auswahl(const QString &text, const QString &titel, const QStringList &b) override
    {
        return m_skript.auswahl(text, titel, b);
    }
    int zeigeModal(QDialog &fenster) override { return m_skript.zeigeModal(fenster); }
    QString dateiOeffnen(QWidget *e, const QString &t, const QString &v, const QString &f) override
    {
        return m_skript.dateiOeffnen(e, t, v, f);
    }
    QString dateiSpeichern(QWidget *e, const QString &t, const QString &v, const QString &f) override
    {
        return m_skript.dateiSpeichern(e, t, v, f);
    }
    bool oeffneUrl(const QUrl &url) override { return m_skript.oeffneUrl(url); }
    int starteProgramm(const QString &p, const QStringList &a, bool w) override
    {
        return m_skript.starteProgramm(p, a, w);
    }

private:
    SkriptAntwortgeber &m_skript;
    // Empty once the first question has come, which is how the step is kept from running twice.
    std::function<void()> m_vorher;
};

// Pins the test times to December 2026, so that rows, period and the set clock can be compared by
// day and time alone: zeit(17, 9, 30) is 17 December, 9:30.
QDateTime zeit(int tag, int stunde, int minute = 0, int sekunde = 0)
{
    return QDateTime(QDate(2026, 12, tag), QTime(stunde, minute, sekunde));
}

} // namespace

// Each test starts from the same seven history rows, a fixed clock and a fresh answer script, all
// set in init(). The tests open the viewer through fenster() or through one of the program's
// openers, press its buttons, and then compare two views of the outcome: zeilen() and gruppen()
// read the program's shared list query, while anzahl() counts in the table itself. Dialogs are
// answered by functions stored in the script under the dialog's class name. These must be in place
// before the click that opens the dialog.
class TestNutzerhistorie : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after the database and therefore destroyed before it, should cleanupTestCase() not
    // have released it already.
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    // Counts in the table, past any period, pair or filter of the view, so it also sees rows the
    // viewer doesn't list. The condition is pasted into the statement and must be SQL text written
    // in the test.
    int anzahl(const QString &bedingung = QStringLiteral("1 = 1"))
    {
        return m_db->verbindung().einzelwert("select count(*) from nutzerhistorie where " + bedingung).toInt();
    }

    // The keys of the rows the view lists, in its order.
    static QList<int> zeilen()
    {
        QList<int> z;
        // This is the query the viewer itself shows, not a copy. Reading it moves its cursor to
        // the end, so a test that needs a certain current row has to place the cursor after
        // calling this.
        Abfrage *liste = datenbank->SQLNutzerhistorie;
        for (liste->first(); !liste->eof(); liste->next())
            z << liste->value("zaehler").toInt();
        return z;
    }

    // The grouped view as "value c p".
    static QStringList gruppen()
    {
        QStringList g;
        Abfrage *liste = datenbank->SQLNutzerhistorie;
        // The share goes through a double, so 25 and 25.00 both come out as "25" however many
        // decimals the engine delivers.
        for (liste->first(); !liste->eof(); liste->next())
            g << QStringLiteral("%1 %2 %3")
                     .arg(liste->value("gruppierung").toString(), liste->value("c").toString())
                     .arg(liste->value("p").toDouble());
        return g;
    }

    // The viewer on tour 7 with its address 8, from 16 to 17 December or for all dates.
    static std::unique_ptr<TNutzerhistorienliste> fenster(bool keinDatum, const QString &tabelle = "fuehrungen",
                                                          const QString &datensatz = "7",
                                                          const QString &tabelle2 = "gruppen",
                                                          const QString &datensatz2 = "8")
    {
        auto f = std::make_unique<TNutzerhistorienliste>();
        // Both record pairs and the date switch are set before the query runs, since they decide
        // which rows it selects.
        f->Tabelle = tabelle;
        f->Datensatz = datensatz;
        f->Tabelle2 = tabelle2;
        f->Datensatz2 = datensatz2;
        f->keinDatum = keinDatum;
        f->Zeitraumzeigen(QDate(2026, 12, 16), QDate(2026, 12, 17));
        // The second time is midnight at the start of 17 December, yet the row written that day at
        // 23:59:59 is expected in the list. The callee extends the period to the end of the last
        // day.
        f->sqlausfuehren(zeit(16, 0), zeit(17, 0));
        return f;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        m_modul = m_db->anmelden();
        // Tour 7 belongs to address 8 and takes place on 20 December at 10:00. Address 7 exists
        // besides it only to share the tour's key, so a query that forgot the table name would mix
        // the two.
        sql("insert into themen (zaehler, thema, preis, preiserm, laenge) values (1, 'Stadt', 10, 6, 1.5)");
        sql("insert into guides (zaehler, name, vorname) values (1, 'noch niemand', ''), (2, 'Berg', 'Anna')");
        sql("insert into gruppen (zaehler, name) values (7, 'Sieben'), (8, 'Acht')");
        sql("insert into fuehrungen (zaehler, von, bis, gruppennr, themennr, guidenr, teilnehmerzahl) "
            "values (7, ?, ?, 8, 1, 2, 10)",
            {zeit(20, 10), zeit(20, 11)});
    }

    void cleanupTestCase()
    {
        // The module is released while the test database still exists.
        m_modul.reset();
        setzeProgrammpfad({});
    }

    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        // Makes 17 December "today", on which addressOpener() relies for its period of 16 to 17
        // December.
        setzeUhr(zeit(17, 10));
        // The configuration is global and outlives a test. Each test therefore starts with both
        // write rights, without superuser and without a guide key, and takes away what it needs
        // to.
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.benutzergruppenverwschreiben = true;
        Globalkonfig.superuser = false;
        Globalkonfig.benutzerguidezaehler = 0;
        // Tour 7 and address 7 share a key; the period's edges lie a second apart.
        m_db->leeren({"nutzerhistorie"});
        // Rows 1, 2 and 5 belong to tour 7, rows 4 and 7 to address 8. Row 3 has the tour's key
        // under the address table and row 6 the address's key under the tour table, so neither may
        // show up for the pair. Row 1 lies one second before the period and row 5 exactly on the
        // midnight after it. Keys do not follow time: row 7 is older than row 4.
        sql("insert into nutzerhistorie (zaehler, nutzer, datum, vorgang, datensatzzaehler, tabellenname, feldname) "
            "values (1, 'anna', ?, 'Datensatz geändert', 7, 'fuehrungen', 'preis'),"
            " (2, 'anna', ?, 'Datensatz geändert', 7, 'fuehrungen', 'preis'),"
            " (3, 'bert', ?, 'Datensatz geändert', 7, 'gruppen', 'name'),"
            " (4, 'bert', ?, 'Datensatz geändert', 8, 'gruppen', 'name'),"
            " (5, 'anna', ?, 'Datensatz geändert', 7, 'fuehrungen', 'preis'),"
            " (6, 'anna', ?, 'Datensatz geändert', 8, 'fuehrungen', 'preis'),"
            " (7, 'anna', ?, 'Datensatz geändert', 8, 'gruppen', 'ort')",
            {zeit(15, 23, 59, 59), zeit(16, 0), zeit(16, 12), zeit(17, 23, 59, 59), zeit(18, 0), zeit(16, 10),
             zeit(17, 9)});
    }

    void cleanup()
    {
        // The script is made anew for each test, so no answers, questions or dialog functions
        // carry over.
        m_antworten.reset();
        setzeUhr({});
    }

    void views_data()
    {
        // QFETCH finds the columns by name, but the values in the rows below are matched by
        // position and must follow this order.
        QTest::addColumn<bool>("keinDatum");
        QTest::addColumn<QString>("tabelle2");
        QTest::addColumn<QString>("datensatz2");
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QString>("datensatz");
        QTest::addColumn<QList<int>>("erwartet");
        // Of the pair's rows 1, 2, 4, 5 and 7, the period drops 1 and 5. The rest is ordered by
        // date, which puts 7 (9:00) before 4 (23:59:59).
        QTest::newRow("Führung mit Adresse") << false << "gruppen" << "8" << "fuehrungen" << "7"
                                             << QList<int>{2, 7, 4};
        QTest::newRow("alle Daten") << true << "gruppen" << "8" << "fuehrungen" << "7" << QList<int>{1, 2, 7, 4, 5};
        // With an empty second pair the first one stands alone, so row 3 is listed and tour 7's
        // rows are not.
        QTest::newRow("Adresse 7") << false << "" << "" << "gruppen" << "7" << QList<int>{3};
    }
    // A record is its table with its key; a period runs from its first day's
    // midnight to the end of its last day.
    void views()
    {
        QFETCH(bool, keinDatum);
        QFETCH(QString, tabelle);
        QFETCH(QString, datensatz);
        QFETCH(QString, tabelle2);
        QFETCH(QString, datensatz2);
        QFETCH(QList<int>, erwartet);
        const auto f = fenster(keinDatum, tabelle, datensatz, tabelle2, datensatz2);
        QCOMPARE(zeilen(), erwartet);
        // The count is waited for rather than read once, so it may arrive through the event loop.
        QTRY_COMPARE(f->c, erwartet.size());
        // Both placeholders take the same number, so three rows must read "3/3". zeilen() has just
        // run the list to its end.
        QCOMPARE(f->Statusleiste->Positionsanzeige->text(), QStringLiteral("%1/%1").arg(erwartet.size()));
        // Figures over the list (the grid's sums) see the same rows.
        const QVector<QVariant> zahlen = Listenaggregatlesen(*datenbank->SQLNutzerhistorie, "count(*), max(zaehler)");
        QCOMPARE(zahlen.value(0).toInt(), erwartet.size());
        // The count alone could be right for the wrong rows. The highest key is compared too, for
        // example 7 for the rows 2, 7 and 4.
        QCOMPARE(zahlen.value(1).toInt(), *std::max_element(erwartet.cbegin(), erwartet.cend()));
        QVERIFY(f->Loeschenbutton->isEnabled() && f->Excelbutton->isEnabled());
        // The chart needs the grouped view and the undo button something to undo; a freshly opened
        // view has neither.
        QVERIFY(!f->Grafikbutton->isEnabled() && !f->Rueckgaengigbutton->isEnabled());
    }

    // Tables, fields and records are shown by their names, never as stored.
    void namesShown()
    {
        const auto f = fenster(true);
        QAbstractItemModel *m = f->Grid->model();
        // Looks the cell up by record key and field name, so the checks don't depend on the
        // sorting or the position of a column.
        const auto zelle = [&](int zaehler, const char *feld) {
            return m->index(f->Grid->modell()->zeileSuchen(zaehler), f->Grid->spalte(feld)).data().toString();
        };
        QCOMPARE(zelle(1, "tabellenname"), QString("Führung"));
        QCOMPARE(zelle(1, "feldname"), QString("Einzelpreis"));
        // Built from the tour's start time, not from its key 7 that the history row stores.
        QCOMPARE(zelle(1, "datensatzzaehler"), QString("Führung am 20.12.2026, 10:00"));
        QCOMPARE(zelle(7, "tabellenname"), QString("Adresse"));
        QCOMPARE(zelle(7, "feldname"), QString("Ort"));
        QCOMPARE(zelle(7, "datensatzzaehler"), QString("Acht"));
        // There is no address 999. A record that can't be found is still named, by its table's
        // title and its number.
        QCOMPARE(Datensatzbezeichnung("gruppen", 999), QString("Adresse Nr. 999"));
    }

    // Filtered and grouped, the shares of both records add up to 100; the chart
    // is offered only for the grouped view; the plain columns come back.
    void groupedWithFilter()
    {
        const auto f = fenster(true);
        // Width and order of the columns are changed away from their defaults first. Otherwise a
        // return to the defaults after grouping would look the same as a return to the user's own
        // layout.
        f->Grid->setSpaltenbreite(1, 123);
        f->Grid->spalteVerschieben(0, 2);
        const auto spalten = f->Grid->modell()->spalten();
        // Taken after the changes and before grouping, for the comparison once the plain columns
        // are back.
        const QByteArray kopf = f->Grid->horizontalHeader()->saveState();
        // The script calls this function in place of the modal loop. It has to fill the dialog,
        // press its button and hand back the result itself. The cast holds because the function is
        // stored under that class name.
        m_antworten->fenster["TSuchen"] = [](QDialog &d) {
            auto &suche = static_cast<TSuchen &>(d);
            suche.show();
            suche.ComboBox1->setCurrentText("Benutzer");
            suche.Edit1->setText("anna");
            suche.OKButton->click();
            return suche.result();
        };
        f->Filternbutton->click();
        // Row 4 was written by bert and falls out; the order by date stays.
        QCOMPARE(zeilen(), (QList<int>{1, 2, 7, 5}));
        QVERIFY(f->Filterdeaktivieren->isChecked());
        QCOMPARE(f->Filteranzeige->text(), QString("Filter aktiv"));

        f->Gruppierung->setChecked(true);
        f->Gruppierbox->setCurrentText("Feld");
        QCOMPARE(f->groupby, QString("feldname"));
        // The shares are taken over the filtered rows: one of four is 25, three of four are 75.
        // Counted over all five rows of the pair they would be 20 and 60.
        QCOMPARE(gruppen(), (QStringList{"ort 1 25", "preis 3 75"}));
        // The third column carries the group value while grouped, and its title follows the choice
        // in the box.
        QCOMPARE(f->Grid->spaltenfeld(2), QString("gruppierung"));
        QCOMPARE(f->Grid->spaltentitel(2), QString("Feld"));
        // The groups are named by the fields' titles.
        QCOMPARE(f->Grid->model()->index(1, 2).data().toString(), QString("Einzelpreis"));
        QVERIFY(f->Grafikbutton->isEnabled());
        // A grouped row stands for several entries, so there is no single one to delete, and the
        // deletes stay off until the plain view is back.
        QVERIFY(!f->Loeschenbutton->isEnabled() && !f->Excelbutton->isEnabled());
        QVERIFY(!f->Angezeigteloeschenbutton->isEnabled());

        QStringList diagramm;
        // The chart window is closed again at once; only the axes and the title the viewer handed
        // over are of interest.
        m_antworten->fenster["Tchartdruck"] = [&diagramm](QDialog &d) {
            auto &c = static_cast<Tchartdruck &>(d);
            diagramm << c.XFeld->currentText() << c.YFeld->currentText() << c.titel;
            return int(QDialog::Rejected);
        };
        f->Grafikbutton->click();
        QCOMPARE(diagramm, (QStringList{"Gruppierung", "Anzahl", "Gruppierung: Feld"}));

        f->Gruppierung->setChecked(false);
        // Ending the grouping also puts the sorting back to the date, while the filter on anna
        // stays active.
        QCOMPARE(f->sortierung, QString("Datum"));
        QCOMPARE(zeilen(), (QList<int>{1, 2, 7, 5}));
        QTRY_COMPARE(f->c, 4);
        // The number of columns is compared first, as the loop below reads both lists with the
        // same index.
        QCOMPARE(f->Grid->modell()->spalten().size(), spalten.size());
        for (int i = 0; i < spalten.size(); ++i)
            QCOMPARE(f->Grid->spaltenfeld(i), spalten.at(i).feld);
        QCOMPARE(f->Grid->horizontalHeader()->saveState(), kopf);
        QCOMPARE(f->Grid->spaltenbreite(1), 123);
        QVERIFY(!f->Grafikbutton->isEnabled() && f->Excelbutton->isEnabled());

        // Only now does bert's row 4 return, which shows that ungrouping had left the filter
        // alone.
        f->Filterdeaktivieren->click();
        QCOMPARE(zeilen(), (QList<int>{1, 2, 7, 4, 5}));
        QCOMPARE(f->Filteranzeige->text(), QString("Filter inaktiv"));
    }

    // "angezeigte löschen" deletes the rows it counted and asked about, not a
    // row another workstation wrote meanwhile; No, or no write right: nothing.
    void deleteShown()
    {
        const auto f = fenster(false);
        // No answer is prepared here, and the script then answers No: the question is recorded and
        // all seven rows remain.
        f->Angezeigteloeschenbutton->click();
        QCOMPARE(m_antworten->fragen,
                 QStringList{"alle angezeigten Datensätze wirklich löschen ?\nBetroffen: 3 Datensätze."});
        QCOMPARE(anzahl(), 7);

        Globalkonfig.benutzerfuehrungenschreiben = false;
        m_antworten->leeren();
        f->Angezeigteloeschenbutton->click();
        QCOMPARE(m_antworten->texte(), QStringList{"Sie haben keine Schreibrechte."});
        // The right is checked before anything is asked, so the user isn't asked about a delete
        // that is then refused.
        QVERIFY(m_antworten->fragen.isEmpty());
        QCOMPARE(anzahl(), 7);

        Globalkonfig.benutzerfuehrungenschreiben = true;
        m_antworten->leeren();
        // One Yes is enough, since this command asks only once.
        m_antworten->antworten = {true};
        {
            // Runs when the question appears, after the rows have been counted. Row 20 fits the
            // pair and the period, so a delete that simply repeated the view's condition would
            // take it along and remove four rows instead of three.
            const Zwischenschritt spaeter(*m_antworten, [this] {
                sql("insert into nutzerhistorie (zaehler, nutzer, datum, datensatzzaehler, tabellenname) "
                    "values (20, 'carl', ?, 7, 'fuehrungen')",
                    {zeit(17, 9, 30)});
            });
            f->Angezeigteloeschenbutton->click();
        }
        QCOMPARE(m_antworten->texte().last(), QString("3 Datensätze gelöscht."));
        // The rows that were shown are gone. Seven less three plus the new one leaves five, and
        // the refreshed view lists just row 20.
        QCOMPARE(anzahl("zaehler in (2, 4, 7)"), 0);
        QCOMPARE(anzahl(), 5);
        QCOMPARE(zeilen(), QList<int>{20});
    }

    // One entry after its question; everything only for a superuser, asked twice.
    void deleteOneAndAll()
    {
        const auto f = fenster(false);
        // The delete acts on the current row. The last one by date is row 4, so 2 and 7 remain.
        datenbank->SQLNutzerhistorie->last();
        m_antworten->antworten = {true};
        f->Loeschenbutton->click();
        QCOMPARE(m_antworten->fragen, QStringList{"Eintrag wirklich löschen ?"});
        QCOMPARE(zeilen(), (QList<int>{2, 7}));

        m_antworten->leeren();
        // The ordinary write rights are still set here and don't suffice for deleting everything.
        f->Alleloeschenbutton->click();
        QCOMPARE(m_antworten->texte(), QStringList{"Sie haben keine Schreibrechte."});
        Globalkonfig.superuser = true;
        m_antworten->leeren();
        // Yes to the first question and No to the second leaves the six rows that remain after the
        // single delete.
        m_antworten->antworten = {true, false};
        f->Alleloeschenbutton->click();
        QCOMPARE(anzahl(), 6);
        m_antworten->antworten = {true, true};
        f->Alleloeschenbutton->click();
        // The questions of the stopped attempt are still recorded, so the first two are skipped to
        // get those of the completed one.
        QCOMPARE(m_antworten->fragen.mid(2),
                 (QStringList{"ALLE Datensätze wirklich löschen ?", "Sind Sie sich wirklich sicher?"}));
        // The whole table is emptied, including the rows of other records that this view never
        // listed.
        QCOMPARE(anzahl(), 0);
        QVERIFY(zeilen().isEmpty());
        QVERIFY(!f->Excelbutton->isEnabled() && !f->Loeschenbutton->isEnabled());
    }

    // A view without rows takes "Excel" and the page "Administration" away;
    // a later view with rows gives them back.
    void excelFollowsRows()
    {
        const auto f = fenster(false);
        // One month back gives 1 to 2 November, where no row lies.
        f->sqlausfuehren(zeit(1, 0).addMonths(-1), zeit(2, 0).addMonths(-1));
        QVERIFY(zeilen().isEmpty());
        QVERIFY(!f->Excelbutton->isEnabled() && !f->Angezeigteloeschenbutton->isEnabled());
        // The same window is queried again, so the buttons must follow each query and not only the
        // first.
        f->sqlausfuehren(zeit(16, 0), zeit(17, 0));
        QVERIFY(f->Excelbutton->isEnabled() && f->Angezeigteloeschenbutton->isEnabled());
    }

    // The booking window shows its tour with its address for all dates, without
    // the period bar, hidden meanwhile; a guide account cannot open it.
    void bookingWindow()
    {
        QList<int> gelistet;
        bool zeitraumleiste = true, oeffnersichtbar = true;
        QString format;
        // A two-digit year is set as the user's format, so that the four-digit one seen inside the
        // history window can only come from that window's opening.
        Formate.kurzesDatum = "dd.mm.yy";
        // Values are gathered here and checked after the window has closed, because QCOMPARE
        // leaves its function with a plain return, which a function with a result doesn't allow.
        m_antworten->fenster["TNutzerhistorienliste"] = [&](QDialog &d) {
            auto &h = static_cast<TNutzerhistorienliste &>(d);
            h.show();
            gelistet = zeilen();
            zeitraumleiste = h.Zeitraumleiste->isVisible();
            // The parent is the booking window, expected to be hidden while the history is open.
            oeffnersichtbar = h.parentWidget()->isVisible();
            format = Formate.kurzesDatum;
            return int(QDialog::Rejected);
        };
        bool aktiv = false;
        // Has to be registered before the booking window opens. The click inside it opens the
        // history window, which the function above then answers.
        Fuehrungsfensterbeantworten(*m_antworten, [&aktiv](TFuehrungen &f) {
            aktiv = f.Historiebutton->isEnabled();
            f.Historiebutton->click();
        });
        Fuehrungsfensteroeffnen(7);
        QVERIFY(aktiv);
        QCOMPARE(gelistet, (QList<int>{1, 2, 7, 4, 5}));
        QVERIFY(!zeitraumleiste);
        QVERIFY(!oeffnersichtbar);
        QCOMPARE(format, QString("dd.mm.yyyy"));
        // The user's own format is back once the history is closed.
        QCOMPARE(Formate.kurzesDatum, QString("dd.mm.yy"));
        // The formats are global; without this the two-digit year would reach the tests that
        // follow.
        Formate = Datumsformate();

        // A guide key other than 0 marks the account as a guide's, and the button must then be
        // off.
        Globalkonfig.benutzerguidezaehler = 2;
        Fuehrungsfensterbeantworten(*m_antworten, [&aktiv](TFuehrungen &f) { aktiv = f.Historiebutton->isEnabled(); });
        Fuehrungsfensteroeffnen(7);
        QVERIFY(!aktiv);
    }

    // The address window's opener: the address alone, yesterday and today.
    void addressOpener()
    {
        QList<int> gelistet;
        QString zeitraum;
        m_antworten->fenster["TNutzerhistorienliste"] = [&](QDialog &d) {
            auto &h = static_cast<TNutzerhistorienliste &>(d);
            gelistet = zeilen();
            zeitraum = h.Zeitraumbox->currentText() + ' ' + h.Dateedit1->date().toString("d.M.") + ' '
                       + h.Dateedit2->date().toString("d.M.");
            return int(QDialog::Rejected);
        };
        // The empty second pair leaves the address alone, and false keeps the period in force, so
        // both rows of address 8 are listed in order of time.
        Nutzerhistoriezeigen("gruppen", "8", {}, {}, false);
        QCOMPARE(gelistet, (QList<int>{7, 4}));
        QCOMPARE(zeitraum, QString("Benutzerdefiniert 16.12. 17.12."));
    }
};

// The viewer consists of widgets, so the tests need the application object this macro sets up. The
// moc file is included below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestNutzerhistorie)
#include "tst_nutzerhistorie.moc"
