// The statistics matrix window offscreen on both engines: opened from the
// tour list with its period and origins (the list left as it was), its
// defaults and rules, the room bookings of the chosen origins, hidden rows
// left out of prints and sheets, a failed rebuild, and the printer set-up.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Uhr.h"
#include "controls/TTMSBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "statistics/Statistikmatrix.h"
#include "tours/Fuehrungsliste.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

// One database and one signed-on module serve all tests, while init() reopens the tour query
// behind `datenbank` before each one, because the matrix is built from whatever that query lists
// at the moment. The inserted rows are the source of every expected number, so a changed row
// changes results in several tests. fenster() builds a window over 2026 without the tour list, and
// zelle() reads its cells by heading. Message boxes, dialogs and the printer set-up end in
// m_antworten, which is new for each test, so its counts cover that test alone.
class TestStatistikmatrix : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db, so that it is destroyed before the database it was signed on to;
    // cleanupTestCase() releases it earlier still.
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }

    // Clicks instead of setting the state, so the window's own handlers run as they would for a
    // user. A name that no button carries leaves the choice unchanged and raises no error.
    static void waehlen(QButtonGroup *gruppe, const QString &name)
    {
        for (QAbstractButton *k : gruppe->buttons())
            if (k->text() == name)
                k->click();
    }

    // Gives SQLFuehrungen its statement for 2026 again. failedRebuild() replaces that statement,
    // so without this call before each test the next window would be built on the wrong columns.
    void listeAnzeigen()
    {
        datenbank->Fuehrungenanzeigen(QDateTime(QDate(2026, 1, 1), {}), QDateTime(QDate(2026, 12, 31), {}),
                                      QStringLiteral("von"), false, false, false, {}, {}, {}, false, {}, {}, {}, {},
                                      false, -1, true, false, false, {}, {}, {}, true, {}, false, 0, {});
    }

    // The period must be set before Matrixaufbauen(); in the application the tour list hands it
    // over. The window stays unshown unless a test shows it.
    std::unique_ptr<TStatistikmatrixform> fenster()
    {
        auto f = std::make_unique<TStatistikmatrixform>();
        f->von = QDateTime(QDate(2026, 1, 1), {});
        f->bis = QDateTime(QDate(2026, 12, 31), {});
        f->Matrixaufbauen();
        return f;
    }

    // Looks up positions by heading, so a test does not depend on how many years or months stand
    // in front. A heading that is absent gives index -1, which goes on to Matrix::text() as it is.
    static QString zelle(const TStatistikmatrixform &f, const QString &zeile, const QString &spalte)
    {
        const Matrix &m = f.matrix();
        return m.text(int(m.zeilen.indexOf(zeile)), int(m.spalten.indexOf(spalte)));
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        // A fixed day keeps the window's default year range stable: defaultsAndRules() expects
        // 2026 as its end, whatever the real date.
        setzeUhr(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        sql("insert into herkunft (zaehler, herkunft) values (1, 'KVT'), (2, 'WDT')");
        sql("insert into themen (zaehler, thema) values (1, 'Museum')");
        sql("insert into gruppen (zaehler, name, herkunft) values (1, 'Alpha', 'KVT'), (2, 'Beta', 'WDT')");
        // Participants are 10 in March, 20 in May and 0 in July, so the total is 30. Tour 2 is the
        // only one of origin 2 (WDT), and tour 3 gives a month that has a tour but no visitors.
        sql("insert into fuehrungen (zaehler, von, bis, gruppennr, themennr, teilnehmerzahl, preis, herkunft) values "
            "(1, ?, ?, 1, 1, 10, 5, 1), (2, ?, ?, 2, 1, 20, 0, 2), (3, ?, ?, 1, 1, 0, 0, 1)",
            {QDateTime(QDate(2026, 3, 2), QTime(10, 0)), QDateTime(QDate(2026, 3, 2), QTime(11, 0)),
             QDateTime(QDate(2026, 5, 4), QTime(15, 0)), QDateTime(QDate(2026, 5, 4), QTime(16, 0)),
             QDateTime(QDate(2026, 7, 6), QTime(9, 0)), QDateTime(QDate(2026, 7, 6), QTime(10, 0))});
        // Both bookings lie in March but belong to different origins: 7 and 9 participants. A
        // March cell of 9 therefore proves that the origin filter worked, as 16 would mean it was
        // ignored.
        sql("insert into raumbelegungen (zaehler, von, bis, teilnehmerzahl, herkunft) values (1, ?, ?, 7, 1), "
            "(2, ?, ?, 9, 2)",
            {QDateTime(QDate(2026, 3, 9), QTime(10, 0)), QDateTime(QDate(2026, 3, 9), QTime(11, 0)),
             QDateTime(QDate(2026, 3, 10), QTime(10, 0)), QDateTime(QDate(2026, 3, 10), QTime(11, 0))});
        m_modul = m_db->anmelden();
    }

    void cleanupTestCase()
    {
        m_modul.reset();
        setzeUhr({});
    }

    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        listeAnzeigen();
    }
    void cleanup() { m_antworten.reset(); }

    // "Matrix" hands over the list's period and ticked origins and leaves its row and statement alone.
    void openedFromTourList()
    {
        TFuehrungsliste liste;
        liste.Zeitraum->setCurrentIndex(0);
        liste.Dateedit1->setDate(QDate(2026, 1, 1));
        liste.Dateedit2->setDate(QDate(2026, 12, 31));
        liste.sqlausfuehren = true;
        // Sets each item's state, ticked or not, so that WDT alone is chosen whatever the list
        // ticked by itself.
        for (int i = 0; i < liste.Herkunftchecklistbox->count(); ++i)
            liste.Herkunftchecklistbox->item(i)->setCheckState(
                liste.Herkunftchecklistbox->item(i)->text() == u"WDT" ? Qt::Checked : Qt::Unchecked);
        liste.aktualisieren();
        // Puts the query on a known row and keeps a copy of its statement; both are compared after
        // the window has closed, to show that the matrix did not move or replace the list's query.
        QVERIFY(datenbank->SQLFuehrungen->locate("zaehler", 2));
        const Listenabfrage vorher = datenbank->SQLFuehrungen->listenabfrage();
        QVERIFY(!liste.Matrix->toolTip().contains("in Vorbereitung"));
        QVERIFY(liste.Matrix->isEnabled());
        bool gezeigt = false;
        // Runs inside the click on Matrix below, in place of a user. The flag matters because the
        // comparisons in here would be skipped silently if the window never opened.
        m_antworten->fenster["TStatistikmatrixform"] = [&](QDialog &d) {
            auto &f = static_cast<TStatistikmatrixform &>(d);
            gezeigt = true;
            // On failure QCOMPARE leaves its function with a plain return, which a lambda
            // returning int cannot do. The inner lambda takes that return, and the outer one still
            // closes the dialog with its result.
            [&] {
                QCOMPARE(f.von.date(), QDate(2026, 1, 1));
                QCOMPARE(f.bis.date(), QDate(2026, 12, 31));
                // Origins travel as the text of their zaehler, not by name: WDT is row 2.
                QCOMPARE(f.herkunftzaehlerlist, QStringList({"2"}));
                // Only the listed tour of WDT: 20 participants in May.
                QCOMPARE(zelle(f, "Mai", "2026"), QString("20"));
                QCOMPARE(zelle(f, "März", "2026"), QString());
                // The room bookings of the ticked origin alone.
                f.Option2->click();
                QCOMPARE(zelle(f, "März", "2026"), QString("9"));
            }();
            return int(QDialog::Rejected);
        };
        liste.Matrix->click();
        QVERIFY(gezeigt);
        QCOMPARE(datenbank->SQLFuehrungen->listenabfrage(), vorher);
        QCOMPARE(datenbank->SQLFuehrungen->value("zaehler").toInt(), 2);
    }

    // Defaults, the status texts and the counting points' rule on sums.
    void defaultsAndRules()
    {
        auto f = fenster();
        QCOMPARE(f->XAchse->checkedButton()->text(), QString("Jahre"));
        QCOMPARE(f->YAchse->checkedButton()->text(), QString("Monate"));
        QCOMPARE(f->Datenfeldgruppe->checkedButton()->text(), QString("Anzahl der Teilnehmer (Besucher)"));
        QCOMPARE(f->BisEdit->text(), QString("2026"));
        QCOMPARE(f->Zeilenanzeige->text(), QString("13 Zeilen"));
        QCOMPARE(f->Spaltenanzeige->text(), QString("18 Spalten"));
        // 10 + 20 + 0 participants; the sum carries two decimals, unlike the plain cells.
        QCOMPARE(zelle(*f, "Summe", "Summe"), QString("30,00"));
        waehlen(f->XAchse, "Besucherzählpunkte");
        QVERIFY(!f->Zeilensummen->isChecked());
        QVERIFY(!f->VonEdit->isEnabled());
        // A further click tries to switch the sums back on and must have no effect while the
        // counting points are on the axis.
        f->Zeilensummen->click();
        QVERIFY(!f->Zeilensummen->isChecked());
        QVERIFY(!f->matrix().spalten.contains("Summe"));
        waehlen(f->YAchse, "Besucherzählpunkte");
        QVERIFY(!f->Spaltensummen->isChecked());
        // The year range follows "von:".
        waehlen(f->XAchse, "Jahre");
        // setText() does not emit editingFinished, so the signal is sent by hand to set off the
        // rebuild.
        f->VonEdit->setText("2025");
        emit f->VonEdit->editingFinished();
        QCOMPARE(f->matrix().spalten.first(), QString("2025"));
    }

    // Hidden rows and columns stay out of the sheet and the print.
    void hiddenRowsLeftOut()
    {
        auto f = fenster();
        // click() toggles, so these two lines hide the empty rows and columns only as long as both
        // are shown by default.
        f->LeereZeilen->click();
        f->LeereSpalten->click();
        const Matrix &m = f->matrix();
        // The tour with 0 participants keeps July's row: shown 0, hidden.
        QCOMPARE(zelle(*f, "Juli", "2026"), QString("0"));
        const int juli = int(m.zeilen.indexOf("Juli"));
        QVERIFY(f->Grid->isRowHidden(juli));
        const Zellenraster raster = f->Grid->zellenraster();
        QStringList zeilen;
        for (const auto &zeile : raster.zeilen)
            zeilen << zeile.first().text;
        // The first entry is the empty corner cell of the heading row. Of the twelve months only
        // March and May remain, with the sum row last.
        QCOMPARE(zeilen, QStringList({QString(), "März", "Mai", "Summe"}));
        QCOMPARE(raster.zeilen.first().size(), 1 + 2);   // header column, 2026 and "Summe"
        // One height per exported row: heights kept for hidden rows would shift those of the rows
        // after them.
        QCOMPARE(raster.zeilenhoehen.size(), raster.zeilen.size());
    }

    // A failed rebuild names its cause and keeps the settings.
    void failedRebuild()
    {
        auto f = fenster();
        // The window is already built; now the query behind it is reopened with the zaehler column
        // alone. The old parameters must go, as the new statement has no placeholders. The click
        // on another axis then starts a rebuild that lacks its columns.
        datenbank->SQLFuehrungen->close();
        datenbank->SQLFuehrungen->setSql("select zaehler from fuehrungen");
        datenbank->SQLFuehrungen->clearParameter();
        datenbank->SQLFuehrungen->open();
        waehlen(f->XAchse, "Themen");
        QCOMPARE(m_antworten->meldungen.size(), 1);
        QVERIFY(m_antworten->meldungen.first().text.startsWith("Die Matrix konnte nicht aufgebaut werden."));
        QCOMPARE(f->XAchse->checkedButton()->text(), QString("Themen"));
    }

    // "&Drucken" asks for the printer first and prints nothing when it is cancelled.
    void printerSetupFirst()
    {
        auto f = fenster();
        f->DruckenButton->click();
        QCOMPARE(m_antworten->druckereinrichtungen, 1);
    }

    // Minimising the matrix minimises the whole application.
    void minimisingMinimisesTheApplication()
    {
        // Has no tie to the matrix window, so it can only become minimised through that window's
        // reaction to its own change of state. It must be visible beforehand.
        QWidget hauptfenster;
        hauptfenster.show();
        auto f = fenster();
        QVERIFY(f->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        f->show();
        f->setWindowState(Qt::WindowMinimized);
        QVERIFY(hauptfenster.isMinimized());
    }
};

QTEST_MAIN(TestStatistikmatrix)
#include "tst_statistikmatrix.moc"
