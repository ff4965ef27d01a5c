// The tour list on both engines: refresh under its filters, the country
// condition, sorting and type-ahead, sums, row colours, new, delete, split
// and copy from the list, the context menu, saved views, the grouped view's
// summed footer, the address book opened from the list and the print plan.

#include "Modalschleife.h"
#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "addresses/Gruppenliste2.h"
#include "app/Programmstart.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "controls/Fuehrungssuchen.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "controls/Ribbon.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Tools.h"
#include "output/Dokumentkontext.h"
#include "output/Vorlagenmenues.h"
#include "tours/Fuehrung.h"
#include "tours/Fuehrungsliste.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QGroupBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QFileInfo>
#include <QSettings>
#include <QSpinBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using Schluessel = QList<int>;

namespace {
// Fixes the year at 2026 and the minutes at zero, so zeit(5, 4, 10) is 4 May 2026, 10:00. The
// expected key lists below rest on these dates.
QDateTime zeit(int monat, int tag, int stunde) { return QDateTime(QDate(2026, monat, tag), QTime(stunde, 0)); }
} // namespace

// Qt Test runs initTestCase and cleanupTestCase once and init and cleanup around every case, data
// rows included, so each row starts from a newly written fixture. The query behind the list
// belongs to the global data module and not to the window. The checks can therefore read it after
// a list is gone, but a list built later works on the same query.
class TestFuehrungsliste : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db and so destroyed before it; the module works on that database's
    // connection.
    std::unique_ptr<TDatenbank> m_modul;
    // Stands in for the user. A case puts in replies to windows, menus and questions beforehand,
    // and afterwards reads back what was shown.
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    // Writes past the program's own tables and queries. An open dataset does not notice such a
    // change until it is refreshed, and several cases below depend on that.
    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    // Reads one value straight from the database, independent of what the list currently holds. A
    // NULL comes back as 0, because toInt() turns an empty QVariant into 0.
    int zahl(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte).toInt();
    }

    // The keys the list shows, in order.
    Schluessel gezeigt()
    {
        // Walks the shared query to its end, so the current row is lost. A case that needs a
        // certain row afterwards has to locate it again.
        Schluessel ergebnis;
        Abfrage *liste = datenbank->SQLFuehrungen;
        // A closed query gives the same empty result as one without rows. A case that cares about
        // the difference has to ask active() itself.
        if (!liste->active())
            return ergebnis;
        for (liste->first(); !liste->eof(); liste->next())
            ergebnis << liste->value("zaehler").toInt();
        // Sorted by key, so comparisons do not depend on the sort order, which is a global that an
        // earlier case may have changed.
        std::sort(ergebnis.begin(), ergebnis.end());
        return ergebnis;
    }

    // A list over May and June 2026, ready to refresh.
    std::unique_ptr<TFuehrungsliste> liste()
    {
        auto l = std::make_unique<TFuehrungsliste>();
        // The period choice comes before the two dates, because choosing a period can set dates
        // itself and the ones given here have to stand.
        l->Zeitraum->setCurrentIndex(0);
        l->Dateedit1->setDate(QDate(2026, 5, 1));
        l->Dateedit2->setDate(QDate(2026, 6, 30));
        // Without this flag aktualisieren() does not open the query, as
        // noRefreshBeforeTheOpenerAsks shows. It is set last, so the date changes above cannot run
        // a query early.
        l->sqlausfuehren = true;
        return l;
    }

    // Writes the same rows before every case. Expected keys, sums and counts throughout the class
    // are worked out from them, so a changed value here usually means changing several
    // expectations.
    void fixture()
    {
        m_db->leeren({"fuehrungen", "guides", "themen", "herkunft", "herkunftzuordnung", "gruppen", "guidefuehrungen",
                      "raumbelegungen", "technik", "nutzerhistorie", "guideanfragenabsagen"});
        // Guide 9 is the placeholder that init() names in nichtgebuchterGuide. A tour with guide 9
        // counts as having no real guide, just like one whose guide is NULL.
        sql("insert into guides (zaehler, name, vorname, telefon) values (1, 'Kurz', 'Eva', '0301'), "
            "(2, 'Lang', 'Max', '0302'), (9, 'noch niemand', '', '')");
        sql("insert into themen (zaehler, thema) values (1, 'Altstadt'), (2, 'Museum'), (3, 'Hafen')");
        sql("insert into herkunft (zaehler, herkunft) values (5, 'Nord'), (6, 'Süd')");
        sql("insert into gruppen (zaehler, name, land, staat) values (50, 'Schule am Park', 'Bayern', 'Deutschland'), "
            "(51, 'Verein Nord', 'Sachsen', 'Polen')");
        // Twelve tours over May and June, and one in 2099.
        const QVariantList t{zeit(5, 4, 10), zeit(5, 6, 9), zeit(5, 12, 14), zeit(5, 20, 11), zeit(5, 28, 10),
                             zeit(6, 2, 9),  zeit(6, 9, 15), zeit(6, 15, 10), zeit(6, 18, 13), zeit(6, 22, 10),
                             zeit(6, 25, 16), zeit(6, 30, 9)};
        const int themen[] = {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3};
        // A 0 here becomes NULL in the insert below, so tours 105 and 111 have no guide at all,
        // while 103 and 108 have the placeholder 9.
        const int guides[] = {1, 2, 9, 1, 0, 2, 1, 9, 2, 1, 0, 1};
        // Everything else follows from the index. For i = 3 the key is 104, the group 51 (odd
        // index), the origin 6 (divisible by three), the participants 13 and the total price
        // 103.5. Even indexes get group 50, and indexes not divisible by three get origin 5.
        for (int i = 0; i < 12; ++i) {
            const QDateTime von = t.at(i).toDateTime();
            sql("insert into fuehrungen (zaehler, von, bis, themennr, guidenr, gruppennr, herkunft, teilnehmerzahl, "
                "gesamtpreisspalte, storno, absage, bestaetigt, angelegtam, gruppenbeschreibung) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?)",
                {101 + i, von, von.addSecs(5400), themen[i], guides[i] ? QVariant(guides[i]) : QVariant(),
                 i % 2 ? 51 : 50, i % 3 ? 5 : 6, 10 + i, 100.5 + i, von.addDays(-10),
                 QStringLiteral("Gruppe %1").arg(i)});
        }
        // One cancelled and one declined tour, on different rows, so the filter cases can show
        // that hiding cancelled tours leaves the declined one in the list.
        sql("update fuehrungen set storno = 1 where zaehler = 104");
        sql("update fuehrungen set absage = 1 where zaehler = 105");
        // Tour 110 refers to itself and 111 refers to 110: the first part of a split carries the
        // mark as well as the others.
        sql("update fuehrungen set gesplittetvon = 110 where zaehler in (110, 111)");
        // Tour 112 gets a room booking, equipment for that booking and, below, a second guide, so
        // that deleting it has dependent rows to take along.
        sql("update fuehrungen set raumbelegungszaehler = 70 where zaehler = 112");
        sql("insert into raumbelegungen (zaehler, von) values (70, ?)", {zeit(6, 30, 9)});
        sql("insert into technik (raumbelegungsnr) values (70)");
        // Tour 103 has the placeholder as its main guide but Kurz as a further one; 112 has Kurz
        // as main guide and Lang as a further one. These two rows separate a filter on the main
        // guide from one that also looks at further guides.
        sql("insert into guidefuehrungen (fuehrung, guide) values (103, 1), (112, 2)");
        // Lies outside every period used below and turns up only when the end date is left empty.
        // It has no group and no guide.
        sql("insert into fuehrungen (zaehler, von, bis, themennr, teilnehmerzahl) values (200, ?, ?, 1, 5)",
            {QDateTime(QDate(2099, 3, 1), QTime(10, 0)), QDateTime(QDate(2099, 3, 1), QTime(11, 0))});
        // The module's tables stay open from case to case and would still hold the rows of the
        // previous one. They are read again before a list fills its choices from them.
        datenbank->Guides->refresh();
        datenbank->Themen->refresh();
        datenbank->Fuehrungen->refresh();
    }

private slots:
    // The order matters: the connection is set up before the data module is created, and the start
    // steps run on the finished module. The settings path comes before the first list is built,
    // since QSettings applies a new path only to objects created later.
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        Globalkonfig = TKonfig();
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
        Datenmodulstartschritte();   // as the program's start does: the federal states are there
        // Saved views go to this run's own folder: both engines' runs go on at once.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_db->programmordner());
    }

    // The module goes first, while m_db and its connection still exist. The clock is reset too, in
    // case a case ended before doing so itself.
    void cleanupTestCase()
    {
        m_modul.reset();
        setzeUhr({});
    }

    // Sets anew the settings that cases change. A failed check returns from its case at once, so a
    // case cannot be relied on to put them back. A benutzerguidezaehler of 0 means the account
    // does not belong to a guide.
    void init()
    {
        Globalkonfig.nichtgebuchterGuide = "9";
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.benutzerguidezaehler = 0;
        Globalkonfig.Benutzernr = 4;
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        // Every case starts without a saved view.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Dorvald-Software",
                  QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName())
            .clear();
        fixture();
    }
    // Dropped here and not merely replaced in init(): an assignment there would construct the new
    // responder while the old one still exists.
    void cleanup() { m_antworten.reset(); }

    // Each row names a change to the list of May and June and the keys that must be left. The
    // refresh case turns the name into clicks and settings.
    void refresh_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<Schluessel>("touren");
        const Schluessel alle{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112};
        QTest::newRow("alle") << "" << alle;
        QTest::newRow("Mai") << "mai" << Schluessel{101, 102, 103, 104, 105};
        // An empty end leaves the period open upwards, which is what brings in tour 200 of 2099.
        // An empty beginning, in the next row, adds nothing because no tour lies before May.
        QTest::newRow("leeres Ende") << "ohne ende" << (alle + Schluessel{200});
        QTest::newRow("leerer Beginn") << "ohne beginn" << alle;
        QTest::newRow("Beginn nach Ende") << "verkehrt" << Schluessel{};
        // Switching the topic filter on without choosing a topic must not empty the list.
        QTest::newRow("Thema ohne Wahl") << "thema ohne wahl" << alle;
        QTest::newRow("Thema Museum") << "thema" << Schluessel{102, 105, 108, 111};
        QTest::newRow("Trennlinie") << "trennlinie" << alle;
        // Main guide of 101, 104, 107, 110 and 112, further guide of 103. Compare the last row,
        // where the same guide's own account does not get 103.
        QTest::newRow("Guide Kurz, auch als weiterer") << "guide" << Schluessel{101, 103, 104, 107, 110, 112};
        // Only the cancelled 104 goes; the declined 105 stays.
        QTest::newRow("ohne Stornierte") << "ohne storno" << Schluessel{101, 102, 103, 106, 107, 108, 109, 110, 111, 112};
        QTest::newRow("nur Stornierte") << "nur storno" << Schluessel{104};
        QTest::newRow("Herkunft Süd") << "herkunft" << Schluessel{101, 104, 107, 110};
        // The text "Gruppe 4" is the description of index 4, hence key 105. The descriptions run
        // up to "Gruppe 11", so no other contains it.
        QTest::newRow("allg. Filter") << "allgemein" << Schluessel{105};
        // Group 51, "Verein Nord", belongs to the odd indexes and so to the even keys.
        QTest::newRow("Filterdialog") << "filter" << Schluessel{102, 104, 106, 108, 110, 112};
        QTest::newRow("Land der Gruppe") << "land" << Schluessel{101, 103, 105, 107, 109, 111};
        // Negated, the two fields' conditions are joined by OR: an empty
        // business state passes every address.
        QTest::newRow("Land negiert") << "land negiert" << alle;
        // The button for one's own tours is checked although the account is not a guide's. A
        // choice in a group that is not offered must have no effect.
        QTest::newRow("versteckte Personengruppe") << "personen versteckt" << alle;
        QTest::newRow("Guide-Zugang: meine") << "personen" << Schluessel{101, 104, 107, 110, 112};
    }

    // Builds a list, makes the one change the row names, refreshes and compares. The guide account
    // is set before the list is built; all other changes are made to the finished window.
    void refresh()
    {
        QFETCH(QString, fall);
        QFETCH(Schluessel, touren);
        if (fall == u"personen")
            Globalkonfig.benutzerguidezaehler = 1;
        auto l = liste();
        if (fall == u"mai")
            l->Dateedit2->setDate(QDate(2026, 5, 31));
        // The editor's minimum date stands for an empty field, since a date editor always holds
        // some date.
        if (fall == u"ohne ende")
            l->Dateedit2->setDate(l->Dateedit2->minimumDate());
        if (fall == u"ohne beginn")
            l->Dateedit1->setDate(l->Dateedit1->minimumDate());
        if (fall == u"verkehrt")
            l->Dateedit1->setDate(QDate(2026, 7, 1));
        // click() toggles the box and also emits clicked(), as a user's click does. setChecked()
        // would not emit that signal.
        if (fall == u"thema ohne wahl")
            l->themaenabled->click();
        if (fall == u"thema") {
            l->themaenabled->click();
            l->Themabox->setCurrentIndex(l->Themabox->findText("Museum"));
        }
        if (fall == u"trennlinie" || fall == u"guide") {
            l->guideenabled->click();
            // The key list runs parallel to the entries of the box: placeholder, separator with
            // key -1, then Kurz. It is checked first because the indexes 1 and 2 chosen next mean
            // something only in this order.
            QCOMPARE(l->guidezaehlerList.mid(0, 3), (QStringList{"9", "-1", "1"}));
            l->Guidename->setCurrentIndex(fall == u"guide" ? 2 : 1);
        }
        if (fall == u"ohne storno")
            l->CheckBox7->setChecked(false);
        if (fall == u"nur storno")
            l->CheckBox8->setChecked(true);
        if (fall == u"herkunft") {
            // Sets every entry one way or the other, so the result does not depend on which
            // origins are ticked in a new list.
            for (int i = 0; i < l->Herkunftchecklistbox->count(); ++i)
                l->Herkunftchecklistbox->item(i)->setCheckState(
                    l->Herkunftchecklistbox->item(i)->text() == u"Süd" ? Qt::Checked : Qt::Unchecked);
        }
        if (fall == u"allgemein")
            l->Filteredit->setText("Gruppe 4");
        if (fall == u"filter")
            l->Filterstring = "gebuchtvon like 'Verein%'";
        if (fall == u"land" || fall == u"land negiert") {
            l->Landfiltercheckbox->setChecked(true);
            l->LandNegationCheckbox->setChecked(fall == u"land negiert");
            for (int i = 0; i < l->BundesLandCheckListBox->count(); ++i)
                if (l->BundesLandCheckListBox->item(i)->text() == u"Bayern")
                    l->BundesLandCheckListBox->item(i)->setCheckState(Qt::Checked);
        }
        if (fall == u"personen versteckt")
            l->Personenfilter->button(0)->setChecked(true);
        if (fall == u"personen")
            l->Personenfilter->button(0)->setChecked(true);
        l->aktualisieren();
        QCOMPARE(gezeigt(), touren);
        // The status bar says the list is filtered by the general filter or a dialog condition.
        QCOMPARE(l->Statusfelder.at(3)->text(),
                 fall == u"allgemein" || fall == u"filter" ? QStringLiteral("Filter aktiv") : QStringLiteral("Filter inaktiv"));
        // Removing the condition must refresh the list by itself: the twelve tours are back
        // without another call of aktualisieren().
        if (fall == u"filter") {
            // The condition stays over refreshes until it is removed.
            l->aktualisieren();
            QCOMPARE(gezeigt(), touren);
            l->filterDeaktivieren();
            QCOMPARE(gezeigt().size(), 12);
            QCOMPARE(l->Statusfelder.at(3)->text(), QStringLiteral("Filter inaktiv"));
        }
    }

    // Goes through the real opener and not through liste(), so the list gets its period from the
    // clock and its first refresh from the opener.
    void openedForAGuideAccount()
    {
        setzeUhr(QDateTime(QDate(2026, 6, 17), QTime(10, 0)));
        Globalkonfig.benutzerguidezaehler = 2;
        QDate von, bis;
        bool radiogruppe = false;
        // The handler is found by the window's class name, which makes the static_cast valid. The
        // values are copied out, since the window belongs to the opener and is not available
        // afterwards. isVisibleTo() answers for a window that is not on screen.
        m_antworten->fenster["TFuehrungsliste"] = [&](QDialog &d) {
            auto &l = static_cast<TFuehrungsliste &>(d);
            von = l.Dateedit1->date();
            bis = l.Dateedit2->date();
            radiogruppe = l.RadioGroup1->isVisibleTo(&l) && !l.Guidegruppe->isVisibleTo(&l);
            return int(QDialog::Accepted);
        };
        Fuehrungslisteoeffnen(nullptr);
        // Reset before the checks, because a failing one would return and leave the fixed time in
        // place for the next case.
        setzeUhr({});
        QCOMPARE(von, QDate(2026, 6, 1));
        QCOMPARE(bis, QDate(2026, 6, 30));
        QVERIFY(radiogruppe);
        // All June tours from 106 on, although Lang guides just some of them: a guide account does
        // not start narrowed to its own tours.
        QCOMPARE(gezeigt(), (Schluessel{106, 107, 108, 109, 110, 111, 112}));
    }

    // The list opens on the period preset in the settings ("voreingestellter Zeitraum").
    void opensOnThePresetPeriod_data()
    {
        QTest::addColumn<int>("vorgabe");
        QTest::addColumn<QString>("zeitraum");
        QTest::addColumn<QDate>("von");
        QTest::addColumn<QDate>("bis");
        QTest::newRow("aktueller Monat") << 2 << "aktueller Monat" << QDate(2026, 6, 1) << QDate(2026, 6, 30);
        QTest::newRow("aktueller Tag") << 4 << "aktueller Tag" << QDate(2026, 6, 17) << QDate(2026, 6, 17);
        QTest::newRow("Vorjahr") << 5 << "Vorjahr" << QDate(2025, 1, 1) << QDate(2025, 12, 31);
    }
    // The list reads the preset while it is constructed. Setting and clock can therefore be put
    // back directly after that, before a check can end the case. With the clock at 17 June 2026,
    // the previous year has to run from 1 January to 31 December 2025.
    void opensOnThePresetPeriod()
    {
        QFETCH(int, vorgabe);
        setzeUhr(QDateTime(QDate(2026, 6, 17), QTime(10, 0)));
        const int vorher = Globalkonfig.anzeigezeitraum;
        Globalkonfig.anzeigezeitraum = vorgabe;
        TFuehrungsliste l;
        Globalkonfig.anzeigezeitraum = vorher;
        setzeUhr({});
        QTEST(l.Zeitraum->currentText(), "zeitraum");
        QTEST(l.Dateedit1->date(), "von");
        QTEST(l.Dateedit2->date(), "bis");
    }

    // A list on its own, without the flag that liste() sets. The query is closed first, as an
    // earlier case may have left it open.
    void noRefreshBeforeTheOpenerAsks()
    {
        datenbank->SQLFuehrungen->close();
        TFuehrungsliste l;
        l.aktualisieren();
        QVERIFY(!datenbank->SQLFuehrungen->active());
    }

    // The period from 1 to 6 May leaves tours 101 and 102: 10 + 11 = 21 participants and 100.50 +
    // 101.50 = 202.00 euros. The two text functions are also called directly, the second with an
    // amount that needs the German thousands point.
    void sumsAndStatus()
    {
        auto l = liste();
        l->Dateedit2->setDate(QDate(2026, 5, 6));
        l->aktualisieren();
        QCOMPARE(l->c, 2);
        QCOMPARE(l->Statusfelder.at(4)->text(), QStringLiteral("#Teiln.: 21"));
        QCOMPARE(l->Statusfelder.at(5)->text(), QStringLiteral("202,00 €"));
        QCOMPARE(Teilnehmersummentext(47), QStringLiteral("#Teiln.: 47"));
        QCOMPARE(Preissummentext(1234.5), QStringLiteral("1.234,50 €"));
        // Called directly, so the case does not have to wait for the timer. The field shows the
        // current row and the number of rows.
        l->Timer1Timer();
        QCOMPARE(l->Statusfelder.at(1)->text(), QStringLiteral("1/2"));
    }

    // Columns without a title of their own, and the quick search's field choice, are titled in German.
    void columnTitlesAreGerman()
    {
        auto l = liste();
        l->Dateedit2->setDate(QDate(2026, 5, 6));
        l->aktualisieren();
        QStringList felder;
        // The handler only collects the titles. QVERIFY contains a bare return, which does not
        // compile in a function returning int, so the checks follow once the window is closed.
        m_antworten->fenster["TFuehrungssuche"] = [&](QDialog &d) {
            const auto &suche = static_cast<TFuehrungssuche &>(d);
            for (int i = 0; i < suche.ComboBox1->count(); ++i)
                felder << suche.ComboBox1->itemText(i);
            return int(QDialog::Rejected);
        };
        l->suchen();
        QVERIFY(!felder.isEmpty());
        QVERIFY(!felder.contains(QString()));
        // The field names themselves must not appear as choices; a name showing up here means that
        // its title is missing.
        for (const char *feld : {"Guidevorname", "Guideanrede", "Handy", "Gebuchtvon"})
            QVERIFY2(!felder.contains(feld), feld);
        const std::pair<const char *, QString> titel[] = {
            {"guidevorname", "Vorname des Guides"}, {"guideanrede", "Anrede des Guides"},
            {"gruppenzaehler", "Adressnummer"}, {"Handy", "Mobiltelefon"}};
        for (const auto &[feld, text] : titel)
            QCOMPARE(l->Grid->model()->headerData(l->Grid->spalte(feld), Qt::Horizontal).toString(), text);
        QVERIFY(felder.contains("Vorname des Guides"));
        QVERIFY(felder.contains("Mobiltelefon"));
    }

    // The audit line leaves out what is not recorded, with its words.
    void auditLine_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QDateTime>("am");
        QTest::addColumn<QDateTime>("geaendert");
        QTest::addColumn<QString>("geaendertvon");
        QTest::addColumn<bool>("wochentag");
        QTest::addColumn<QString>("text");
        const QDateTime a(QDate(2026, 1, 2), QTime(8, 0));
        const QDateTime b(QDate(2026, 3, 4), QTime(9, 30, 5));
        QTest::newRow("alles") << "Erika" << a << b << "Max" << false
                               << "Angelegt von: Erika am 02.01.2026 um 08:00:00 letzte Änderung am 04.03.2026 um "
                                  "09:30:05 von Max";
        // With nothing recorded the whole line stays empty, without any leading words.
        QTest::newRow("neu, nichts erfasst") << "" << QDateTime() << QDateTime() << "" << false << "";
        // The colon belongs to the user's name, so without a name the text reads "Angelegt am" and
        // not "Angelegt von:".
        QTest::newRow("ohne Nutzer") << "" << a << QDateTime() << "" << false << "Angelegt am 02.01.2026 um 08:00:00";
        QTest::newRow("ohne Zeiten") << "Erika" << QDateTime() << QDateTime() << "" << false << "Angelegt von: Erika";
        // 2 January 2026 is a Friday and 4 March 2026 a Wednesday. The last change has no user
        // here, so the closing "von" is missing as well.
        QTest::newRow("mit Wochentag") << "Erika" << a << b << "" << true
                                       << "Angelegt von: Erika am Fr., 02.01.2026 um 08:00:00 letzte Änderung am "
                                          "Mi., 04.03.2026 um 09:30:05";
    }

    void auditLine()
    {
        QFETCH(QString, von);
        QFETCH(QDateTime, am);
        QFETCH(QDateTime, geaendert);
        QFETCH(QString, geaendertvon);
        QFETCH(bool, wochentag);
        QTEST(Fuehrungsaenderungstext(von, am, geaendert, geaendertvon, wochentag), "text");
    }

    // The first two parts are joined by OR, and so are the last two; the two results are joined by
    // AND. An empty part drops out together with its operator, and four empty parts give no
    // condition at all. The comparison is literal, so the number of brackets counts.
    void countryCondition_data()
    {
        QTest::addColumn<QStringList>("teile");
        QTest::addColumn<QString>("bedingung");
        QTest::newRow("aus") << QStringList{"", "", "", ""} << "";
        QTest::newRow("Gruppe, nur Bundesländer") << QStringList{"(land='B')", "(landdienst='B')", "", ""}
                                                  << "((((land='B'))OR((landdienst='B'))))";
        QTest::newRow("Gruppe, beide Listen")
            << QStringList{"(land='B')", "(landdienst='B')", "(Staat='D')", "(Staatdienst='D')"}
            << "((((land='B'))OR((landdienst='B'))))AND((((Staat='D'))OR((Staatdienst='D'))))";
        QTest::newRow("gebucht von, beide") << QStringList{"(GruppenBundesland='B')", "", "(GruppenLand='D')", ""}
                                            << "((GruppenBundesland='B'))AND((GruppenLand='D'))";
        QTest::newRow("gebucht von, nur Staaten") << QStringList{"", "", "(GruppenLand is NULL)", ""}
                                                  << "((GruppenLand is NULL))";
    }

    void countryCondition()
    {
        QFETCH(QStringList, teile);
        QFETCH(QString, bedingung);
        QCOMPARE(Laenderbedingungbilden(teile.at(0), teile.at(1), teile.at(2), teile.at(3)), bedingung);
    }

    // First the plain functions, then the same rules on a list. The sort order and the search text
    // are globals, so they are checked as well as the rows.
    void sortAndTypeAhead()
    {
        QCOMPARE(Fuehrungslistensortierungfuer("Angelegtam"), QStringLiteral("fuehrungen.angelegtam"));
        QCOMPARE(Fuehrungslistensortierungfuer("von"), QStringLiteral("von, name, ansprechpartner, fuehrungen.zaehler"));
        // The field name is matched without regard to case, and the order comes back in the
        // spelling of the list.
        QCOMPARE(Fuehrungslistensortierungfuer("NAME"), QStringLiteral("name, ansprechpartner, von, fuehrungen.zaehler"));
        QCOMPARE(Fuehrungslistensortierungfuer("thema"), QStringLiteral("thema"));
        // Type-ahead searches the field by which the list is sorted first; for the standard order
        // that is the name.
        QCOMPARE(Fuehrungslistensuchfeld(kFuehrungslistenstandardsortierung), QStringLiteral("name"));
        // An umlaut, a digit, a blank and "{", the character directly after "z", are refused. The
        // underscore, which lies between "Z" and "a", is accepted.
        for (const QString &zeichen : {QString("ä"), QString("1"), QString(" "), QString("{")})
            QVERIFY2(!Fuehrungslistentippzeichen(zeichen), qPrintable(zeichen));
        QVERIFY(Fuehrungslistentippzeichen("A") && Fuehrungslistentippzeichen("z") && Fuehrungslistentippzeichen("_"));

        auto l = liste();
        l->aktualisieren();
        const int thema = l->Grid->spalte("thema");
        // The topics in use are Altstadt, Hafen and Museum, so the first row tells the direction:
        // Altstadt ascending, Museum after the second call. The third call goes back to ascending
        // for the type-ahead below.
        l->sortieren(thema);
        QCOMPARE(Fuehrungslistensortierung, QStringLiteral("thema"));
        datenbank->SQLFuehrungen->first();
        QCOMPARE(datenbank->SQLFuehrungen->value("thema").toString(), QStringLiteral("Altstadt"));
        l->sortieren(thema);   // the direction flips
        datenbank->SQLFuehrungen->first();
        QCOMPARE(datenbank->SQLFuehrungen->value("thema").toString(), QStringLiteral("Museum"));
        l->sortieren(thema);
        // Taste() tells whether it took the key. The search text keeps the letters as typed, yet
        // "hA" finds "Hafen", so the search ignores case. The refused umlaut leaves text and row
        // alone, and Return clears the text.
        QVERIFY(l->Taste(Qt::Key_H, "h"));
        QVERIFY(l->Taste(Qt::Key_A, "A"));
        QVERIFY(!l->Taste(Qt::Key_Adiaeresis, "ä"));
        QCOMPARE(Fuehrungslistensuchtext, QStringLiteral("hA"));
        QCOMPARE(datenbank->SQLFuehrungen->value("thema").toString(), QStringLiteral("Hafen"));
        QCOMPARE(l->Statusfelder.at(2)->text(), QStringLiteral("hA"));
        l->Taste(Qt::Key_Return, "\r");
        QVERIFY(Fuehrungslistensuchtext.isEmpty());
        // A blob column does not sort.
        l->sortieren(l->Grid->spalte("bemerkungen"));
        QCOMPARE(Fuehrungslistensortierung, QStringLiteral("thema"));
    }

    // The rows fix the order of precedence: cancelled or declined beats confirmed, and confirmed
    // beats requested. Every state has a darker shade for even rows.
    void rowColours_data()
    {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QVariantList>("werte");   // anfrage, bestaetigt, guidenr, absage, storno
        QTest::addColumn<quint32>("farbe");
        const QVariant leer;
        const QVariant anfrage = QDateTime(QDate(2026, 5, 1), QTime(9, 0));
        // Row numbers start at 0 while the names count from 1, so row 0 is the odd one.
        QTest::newRow("ungerade, nichts") << 0 << QVariantList{leer, false, 1, false, false} << quint32(0xFFFFFF);
        QTest::newRow("gerade, nichts") << 1 << QVariantList{leer, false, 1, false, false} << quint32(0xDDDDDD);
        QTest::newRow("angefragt") << 0 << QVariantList{anfrage, false, 9, false, false} << quint32(0xD1FAF9);
        QTest::newRow("angefragt, gerade") << 1 << QVariantList{anfrage, false, 9, false, false} << quint32(0xC1E6E5);
        QTest::newRow("bestätigt mit Guide") << 0 << QVariantList{leer, true, 1, false, false} << quint32(0xC2E0BC);
        QTest::newRow("bestätigt mit Guide, gerade") << 1 << QVariantList{leer, true, 1, false, false} << quint32(0xB3CEAD);
        // A confirmation changes the colour only with a real guide. With the placeholder or
        // without a guide the row looks as if it were not confirmed, and two rows further on the
        // colour of a request shows through again.
        QTest::newRow("bestätigt, Platzhalter") << 0 << QVariantList{leer, true, 9, false, false} << quint32(0xFFFFFF);
        QTest::newRow("bestätigt, ohne Guide") << 0 << QVariantList{leer, true, leer, false, false} << quint32(0xFFFFFF);
        QTest::newRow("bestätigt, Platzhalter, angefragt") << 0 << QVariantList{anfrage, true, 9, false, false}
                                                           << quint32(0xD1FAF9);
        QTest::newRow("abgesagt") << 0 << QVariantList{leer, false, 1, true, false} << quint32(0xD7D7FF);
        QTest::newRow("storniert und bestätigt") << 1 << QVariantList{leer, true, 1, false, true} << quint32(0xC6C6EB);
    }

    void rowColours()
    {
        QFETCH(int, zeile);
        QFETCH(QVariantList, werte);
        QFETCH(quint32, farbe);
        // Filled by position, so the values in the data rows have to keep the order of the
        // struct's members.
        const Fuehrungszeilenwerte w{werte.at(0), werte.at(1), werte.at(2), werte.at(3), werte.at(4)};
        QCOMPARE(Fuehrungszeilenfarbe(zeile, w, "9"), TColor(farbe));
    }

    // A tour is bold when it carries the key of a split. Zero, the text "0" and NULL all mean that
    // it does not.
    void boldSplitParts()
    {
        QVERIFY(Fuehrungszeilefett(110));
        QVERIFY(!Fuehrungszeilefett(0));
        QVERIFY(!Fuehrungszeilefett("0"));
        QVERIFY(!Fuehrungszeilefett(QVariant()));
        auto l = liste();
        l->aktualisieren();
        QVERIFY(datenbank->SQLFuehrungen->locate("zaehler", 110));
        // recNo() counts from 1, the grid's model from 0.
        const int zeile = int(datenbank->SQLFuehrungen->recNo()) - 1;
        const QModelIndex zelle = l->Grid->modell()->index(zeile, 0);
        QVERIFY(qvariant_cast<QFont>(zelle.data(Qt::FontRole)).bold());
        // An ordinary row returns no font at all instead of a normal one, which leaves the grid's
        // own font in force.
        QVERIFY(!l->Grid->modell()->index(0, 0).data(Qt::FontRole).isValid());
    }

    // Three ways in which no tour comes about: no write right, the window cancelled, no topics.
    // The recorded texts are cleared in between, so that each message is checked on its own.
    void newTourRefusedOrCancelled()
    {
        auto l = liste();
        l->aktualisieren();
        Globalkonfig.benutzerfuehrungenschreiben = false;
        l->neueFuehrung();
        QCOMPARE(m_antworten->texte(), QStringList{"Sie haben keine Schreibrechte."});
        Globalkonfig.benutzerfuehrungenschreiben = true;
        m_antworten->leeren();
        const int vorher = zahl("select count(*) from fuehrungen");
        m_antworten->fenster["TFuehrungen"] = [](QDialog &d) {
            // The booking window reports its cancellation in this member. The count and
            // Datengeaendert below show that neither a row nor a change mark is left behind.
            static_cast<TFuehrungen &>(d).abbruch = true;
            return int(QDialog::Rejected);
        };
        l->neueFuehrung();   // the booking window is cancelled
        QCOMPARE(m_antworten->gezeigteFenster, QStringList{"TFuehrungen"});
        QCOMPARE(zahl("select count(*) from fuehrungen"), vorher);
        QVERIFY(!l->Datengeaendert);
        // Deleted directly and without a refresh, so neueFuehrung() has to notice the empty table
        // by itself.
        sql("delete from themen");
        m_antworten->leeren();
        l->neueFuehrung();
        QCOMPARE(m_antworten->texte(), QStringList{"Bitte erst die Themen im Konfigurationsdialog eingeben."});
    }

    // The same menu entry is used twice, first without and then with the write right. The refusal
    // comes after the entry is chosen: the menu offers "löschen" in both cases.
    void deleteFromTheContextMenu()
    {
        auto l = liste();
        l->aktualisieren();
        QVERIFY(datenbank->SQLFuehrungen->locate("zaehler", 112));
        Globalkonfig.benutzerfuehrungenschreiben = false;
        m_antworten->menueeintraege = {"löschen"};
        const int zeile = int(datenbank->SQLFuehrungen->recNo()) - 1;
        // The menu is opened at a position in the grid, so the middle of a cell in the wanted row
        // is needed. The refused attempt changes no row, and the position still holds for the
        // second one.
        const QRect zelle = l->Grid->visualRect(l->Grid->modell()->index(zeile, 4));
        l->Kontextmenue(zelle.center());
        QCOMPARE(m_antworten->gezeigteMenues.first(), (QStringList{"öffnen", "löschen", "splitten", "kopieren"}));
        QCOMPARE(m_antworten->texte(), QStringList{"Sie haben keine Schreibrechte."});
        QCOMPARE(zahl("select count(*) from fuehrungen where zaehler = 112"), 1);

        Globalkonfig.benutzerfuehrungenschreiben = true;
        m_antworten->menueeintraege = {"löschen"};
        m_antworten->antworten = {true};
        l->Kontextmenue(zelle.center());
        QCOMPARE(m_antworten->fragen, QStringList{"Soll dieses Angebot wirklich gelöscht werden?"});
        QCOMPARE(zahl("select count(*) from fuehrungen where zaehler = 112"), 0);
        // The room booking and its equipment go with the tour, and so does its further guide. The
        // one row left in guidefuehrungen belongs to tour 103. Of 13 tours, counting the one in
        // 2099, 12 remain.
        QCOMPARE(zahl("select count(*) from raumbelegungen"), 0);
        QCOMPARE(zahl("select count(*) from technik"), 0);
        QCOMPARE(zahl("select count(*) from guidefuehrungen"), 1);
        QCOMPARE(zahl("select count(*) from fuehrungen"), 12);
        QVERIFY(l->Datengeaendert);
        QVERIFY(!gezeigt().contains(112));
    }

    // The copy makes 13 of the 12 listed tours. Splitting 106 into two parts adds one more row and
    // not two, since the original becomes the first part; both rows then carry gesplittetvon =
    // 106. After either step the list has to stand on 106 again.
    void splitAndCopyFromTheList()
    {
        auto l = liste();
        l->aktualisieren();
        QVERIFY(datenbank->SQLFuehrungen->locate("zaehler", 106));
        l->kopieren();
        QVERIFY(l->Datengeaendert);
        QCOMPARE(datenbank->SQLFuehrungen->value("zaehler").toInt(), 106);
        QCOMPARE(gezeigt().size(), 13);
        // gezeigt() has run to the end of the query, so the row to split has to be found again.
        QVERIFY(datenbank->SQLFuehrungen->locate("zaehler", 106));
        QCOMPARE(datenbank->SQLFuehrungen->value("zaehler").toInt(), 106);
        m_antworten->fenster["TSplitten"] = [](QDialog &d) {
            d.findChild<QSpinBox *>("SpinEdit1")->setValue(2);
            d.findChild<QPushButton *>("SplittenButton")->click();
            return int(QDialog::Accepted);
        };
        l->splitten();
        QCOMPARE(datenbank->SQLFuehrungen->value("zaehler").toInt(), 106);
        QCOMPARE(gezeigt().size(), 14);
        QCOMPARE(zahl("select count(*) from fuehrungen where gesplittetvon = 106"), 2);
    }

    // "Word" works on the list's row, "PDF" on the tour and its address themselves;
    // both leave the list on the row they started from.
    void documentMenus_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("quelle");
        QTest::newRow("Word") << false << "sqlfuehrungen";
        QTest::newRow("PDF") << true << "fuehrungen";
    }
    void documentMenus()
    {
        QFETCH(bool, pdf);
        QFETCH(QString, quelle);
        auto l = liste();
        l->aktualisieren();
        QToolButton *knopf = pdf ? l->pdfpopupbutton : l->popupbutton;
        QVERIFY(knopf->isEnabled());
        QVERIFY(!knopf->toolTip().contains("in Vorbereitung"));
        // The three tables are put on rows that do not belong together: tour 200, address 50 and
        // list row 106, whose address is 51. A table that was moved can then be told from one that
        // was left alone.
        QVERIFY(datenbank->Fuehrungen->locate("zaehler", 200));
        datenbank->Gruppen->open();
        QVERIFY(datenbank->Gruppen->locate("zaehler", 50));
        QVERIFY(datenbank->SQLFuehrungen->locate("zaehler", 106));
        // Starts with the opposite value, so the comparison below passes only if the click really
        // sets the flag.
        VorlagealsPDF = !pdf;
        Vorlagendatenquelle.clear();
        // The template menu is shared by both buttons and outlives the list. It gets one entry
        // here and is emptied again at the end of the case.
        wordpopup()->addAction("Probebrief");
        knopf->click();
        QCOMPARE(m_antworten->gezeigteMenues, QList<QStringList>{{"Probebrief"}});
        QCOMPARE(VorlagealsPDF, pdf);
        QCOMPARE(Vorlagendatenquelle, quelle);
        QCOMPARE(datenbank->SQLFuehrungen->value("zaehler").toInt(), 106);
        // PDF moves both tables to the row's own tour and address, 106 and 51. Word leaves them on
        // 200 and 50.
        QCOMPARE(datenbank->Fuehrungen->value("zaehler").toInt(), pdf ? 106 : 200);
        QCOMPARE(datenbank->Gruppen->value("zaehler").toInt(), pdf ? 51 : 50);
        wordpopup()->clear();
    }

    void calendarOpensThePlanningBoard()
    {
        // The setting is needed only while the list is built, where it decides about the button,
        // and is taken back at once.
        Globalkonfig.Benutzerfuehrungslisteanstattplanungoeffnen = true;
        auto l = liste();
        Globalkonfig.Benutzerfuehrungslisteanstattplanungoeffnen = false;
        QVERIFY(l->ToolButton12->isVisibleTo(l.get()) && l->ToolButton12->isEnabled());
        l->aktualisieren();
        QVERIFY(datenbank->SQLFuehrungen->locate("zaehler", 106));
        l->Kalender();
        QCOMPARE(m_antworten->gezeigteFenster, QStringList{"TPlanung"});
        QCOMPARE(datenbank->SQLFuehrungen->value("zaehler").toInt(), 106);
    }

    // "Liste" (toolbar "Gruppen"): the address book over the hidden list,
    // "übernehmen" offered only with the tours write right; the list is read
    // again afterwards.
    void addressBookFromTheList_data()
    {
        QTest::addColumn<bool>("schreiben");
        QTest::newRow("Schreibrecht") << true;
        QTest::newRow("nur Lesen") << false;
    }
    void addressBookFromTheList()
    {
        QFETCH(bool, schreiben);
        auto l = liste();
        l->aktualisieren();
        // Shown for real, because the handler asks isVisible(), which would be false for a list
        // that was never on screen.
        l->show();
        QVERIFY(l->Gruppenliste->isEnabled());
        const int vorher = int(datenbank->SQLFuehrungen->recordCount());
        // Both start with the value that fails the checks below, so a handler that never ran
        // cannot pass unnoticed.
        bool versteckt = false, uebernehmen = !schreiben;
        m_antworten->fenster["TGruppenlisten2"] = [&](QDialog &d) {
            versteckt = !l->isVisible();
            uebernehmen = static_cast<TGruppenlisten2 &>(d).uebernahmebutton->isEnabled();
            // A tour written while the address book is open, inside the list's period. It can
            // appear in the list only if the list is read again afterwards.
            sql("insert into fuehrungen (zaehler, von, bis) values (900, ?, ?)",
                {QDateTime(QDate(2026, 5, 20), QTime(9, 0)), QDateTime(QDate(2026, 5, 20), QTime(10, 0))});
            return int(QDialog::Rejected);
        };
        const bool recht = Globalkonfig.benutzerfuehrungenschreiben;
        Globalkonfig.benutzerfuehrungenschreiben = schreiben;
        l->Gruppenliste->click();
        Globalkonfig.benutzerfuehrungenschreiben = recht;
        // Removed from the table only. The list is not read again here, so its record count below
        // still includes the tour.
        sql("delete from fuehrungen where zaehler = 900");
        QVERIFY(versteckt);
        QCOMPARE(uebernehmen, schreiben);
        QVERIFY(l->isVisible());
        QCOMPARE(int(datenbank->SQLFuehrungen->recordCount()), vorher + 1);
    }

    // Saves a view from one list and expects a second one to take it over while it is constructed.
    // The first lives in its own block and is gone by then.
    void savedViewRestoresPickersAndSort()
    {
        {
            auto l = liste();
            l->Dateedit1->setDate(QDate(2026, 6, 1));
            l->Dateedit2->setDate(QDate(2026, 6, 10));
            l->CheckBox7->setChecked(false);
            l->aktualisieren();
            l->sortieren(l->Grid->spalte("thema"));
            l->Ansichtspeichernklick();
        }
        // Overwrites the global sort order, so "thema" below can only come from the saved view.
        Fuehrungslistensortierung = "von";
        TFuehrungsliste l;
        QCOMPARE(l.Dateedit1->date(), QDate(2026, 6, 1));
        QCOMPARE(l.Dateedit2->date(), QDate(2026, 6, 10));
        QVERIFY(!l.CheckBox7->isChecked());
        QCOMPARE(Fuehrungslistensortierung, QStringLiteral("thema"));
        l.sqlausfuehren = true;
        l.aktualisieren();
        // From 1 to 10 June there are two tours, 106 on the 2nd and 107 on the 9th.
        QCOMPARE(gezeigt(), (Schluessel{106, 107}));
        // Saving is ignored in the grouped view.
        l.gruppierungenabled->setChecked(true);
        QVERIFY(l.Grid2->isVisibleTo(&l) && !l.Grid->isVisibleTo(&l));
        l.Dateedit1->setDate(QDate(2026, 5, 1));
        // The beginning was changed to 1 May before this call. The third list still opens on 1
        // June, so nothing was written.
        l.Ansichtspeichernklick();
        TFuehrungsliste wieder;
        QCOMPARE(wieder.Dateedit1->date(), QDate(2026, 6, 1));
    }

    // Grouped by a field, the grouped grid sums its three figures over every
    // group in its footer, read again with the list; ungrouped, the footer is off.
    void groupedViewSumsInTheFooter()
    {
        // The third sum is price times participants. Tours 101 to 110 have 10 to 19 participants,
        // together 145, which makes 2.5 * 145 = 362.50. All twelve tours together have 186
        // participants; 111 and 112 add to that figure but nothing to the amount.
        sql("update fuehrungen set preis = 2.5 where zaehler <= 110");   // 111 and 112 have no price
        auto l = liste();
        l->aktualisieren();
        QVERIFY(l->Grid2->summenspalten().isEmpty());
        l->gruppierungenabled->setChecked(true);   // no field chosen yet: no refresh
        QVERIFY(l->Grid2->summenspalten().isEmpty());
        l->GruppierBOX->setCurrentIndex(l->GruppierBOX->findData("thema"));
        l->aktualisieren();
        // One row for each of the three topics. The footer columns are the number of tours, the
        // participants and the amount.
        QCOMPARE(datenbank->SQLFuehrungen3->recordCount(), 3);
        QCOMPARE(l->Grid2->summenspalten(), (QList<int>{1, 2, 3}));
        const auto fuss = [&] {
            QStringList texte;
            for (int spalte = 0; spalte < 4; ++spalte)
                texte << l->Grid2->summentext(spalte);
            return texte;
        };
        QCOMPARE(fuss(), (QStringList{"", "12", "186", "362,50"}));
        for (int spalte = 1; spalte <= 3; ++spalte)
            QCOMPARE(l->Grid2->spaltenausrichtung(spalte) & Qt::AlignHorizontal_Mask, Qt::AlignRight);

        // 30 participants more on tour 101 raise the sum to 216 and the amount by 75 to 437.50.
        // The footer must follow the refresh and not keep its old figures.
        sql("update fuehrungen set teilnehmerzahl = 40 where zaehler = 101");
        l->aktualisieren();
        QCOMPARE(fuss(), (QStringList{"", "12", "216", "437,50"}));
        l->Dateedit1->setDate(QDate(2026, 8, 1));
        l->Dateedit2->setDate(QDate(2026, 8, 31));
        l->aktualisieren();
        // Without any rows the sums are a plain 0, the amount included. That differs from the
        // ungrouped view below, where the footer has no texts at all.
        QCOMPARE(fuss(), (QStringList{"", "0", "0", "0"}));

        l->gruppierungenabled->setChecked(false);
        QVERIFY(l->Grid2->summenspalten().isEmpty());
        QCOMPARE(fuss(), (QStringList{"", "", "", ""}));
    }

    // An empty report is planned but not printed; the detail list is the exception and is printed
    // even without rows. The titles list every planned job, whether it is printed or not.
    void printPlan_data()
    {
        QTest::addColumn<int>("bericht");
        QTest::addColumn<bool>("jederGuide");
        QTest::addColumn<bool>("zeilen");
        QTest::addColumn<QStringList>("titel");
        QTest::addColumn<QList<bool>>("gedruckt");
        const QString zeitraum = "Übersicht der Begleitungen vom 01.05.2026 bis zum 31.05.2026";
        QTest::newRow("ohne Guide") << int(Fuehrungsbericht::Uebersichtsliste) << false << true << QStringList{zeitraum}
                                    << QList<bool>{true};
        QTest::newRow("leer") << int(Fuehrungsbericht::Kassenliste) << false << false << QStringList{zeitraum}
                              << QList<bool>{false};
        QTest::newRow("Detailliste leer") << int(Fuehrungsbericht::Detailliste) << false << false
                                          << QStringList{zeitraum} << QList<bool>{true};
        QTest::newRow("je Guide")
            << int(Fuehrungsbericht::Uebersichtsliste) << true << true
            << QStringList{"Guide: noch niemand\n" + zeitraum, "Guide: Kurz, Eva\n" + zeitraum, "Guide: Lang, Max\n" + zeitraum}
            << QList<bool>{false, true, false};
        QTest::newRow("je Guide, Detailliste")
            << int(Fuehrungsbericht::Detailliste) << true << true
            << QStringList{"Guide: noch niemand\n" + zeitraum, "Guide: Kurz, Eva\n" + zeitraum, "Guide: Lang, Max\n" + zeitraum}
            << QList<bool>{true, true, true};
    }

    // The counts include further guides: the placeholder has 103 and 108, Kurz five tours of his
    // own plus 103, Lang 102, 106 and 109 plus 112. The added guide without tours appears only in
    // the detail list, with 0 rows.
    void printPerGuide_data()
    {
        QTest::addColumn<int>("bericht");
        QTest::addColumn<QStringList>("guides");
        QTest::addColumn<QList<int>>("zeilen");
        QTest::newRow("Übersichtsliste") << int(Fuehrungsbericht::Uebersichtsliste)
                                         << QStringList{"noch niemand", "Kurz, Eva", "Lang, Max"} << QList<int>{2, 6, 4};
        QTest::newRow("Detailliste") << int(Fuehrungsbericht::Detailliste)
                                     << QStringList{"noch niemand", "Kurz, Eva", "Lang, Max", "Ohne, Tour"}
                                     << QList<int>{2, 6, 4, 0};
    }

    void printPerGuide()
    {
        QFETCH(int, bericht);
        QFETCH(QStringList, guides);
        QFETCH(QList<int>, zeilen);
        sql("insert into guides (zaehler, name, vorname) values (3, 'Ohne', 'Tour')");
        // Needed before the list is built, so that the added guide is among its choices.
        datenbank->Guides->refresh();
        auto l = liste();
        l->aktualisieren();
        QStringList titel;
        QList<int> anzahl;
        // Takes the place of the real output and notes title and row count at the moment of
        // printing, while the list is still narrowed to that guide. mid(7) cuts off "Guide: ". The
        // function returns nothing, so QVERIFY is allowed here, but a failure leaves only this
        // function.
        l->Berichtausgabe = [&](Fuehrungsbericht, bool prev, const QString &t) {
            QVERIFY(prev);
            titel << t.section('\n', 0, 0).mid(7);
            anzahl << int(datenbank->SQLFuehrungen->recordCount());
        };
        l->frjedenGuideeinzelneListedrucken1->setChecked(true);
        l->berichtdrucken(Fuehrungsbericht(bericht), true);
        QCOMPARE(titel, guides);
        QCOMPARE(anzahl, zeilen);
        // Printing filters the list guide by guide. Afterwards the filter has to be off and all
        // twelve tours have to be back.
        QVERIFY(!l->guideenabled->isChecked());
        QCOMPARE(gezeigt().size(), 12);
    }

    // Tests the planning by itself, without a list or a database.
    void printPlan()
    {
        QFETCH(int, bericht);
        QFETCH(bool, jederGuide);
        QFETCH(bool, zeilen);
        QFETCH(QStringList, titel);
        QFETCH(QList<bool>, gedruckt);
        // The entry with key -1 is the separator of the guide box and must not become a job. In
        // the call below, zeilen tells whether the undivided list has rows, and {1} names the
        // guides that have some.
        const QList<Guideeintrag> guides{{9, "noch niemand"}, {-1, "----"}, {1, "Kurz, Eva"}, {2, "Lang, Max"}};
        const QList<Druckauftrag> plan = Druckplan(Fuehrungsbericht(bericht), jederGuide, guides, {}, zeilen, {1},
                                                   QDate(2026, 5, 1), QDate(2026, 5, 31));
        QStringList t;
        QList<bool> d;
        for (const Druckauftrag &a : plan) {
            t << a.titel;
            d << a.drucken;
        }
        QCOMPARE(t, titel);
        QCOMPARE(d, gedruckt);
        // With the guide filter on, the title names the filtered guide.
        const QList<Druckauftrag> gefiltert = Druckplan(Fuehrungsbericht::Kassenliste, false, guides, {2, "Lang, Max"},
                                                        true, {}, QDate(2026, 5, 1), QDate(2026, 5, 31));
        QVERIFY(gefiltert.first().titel.startsWith("Guide: Lang, Max\n"));
    }
    // A tour or the address book opened from the list in its place, each in a
    // real modal loop closed as soon as it shows: the list comes back and keeps
    // its own loop, and once it is closed the main window takes a click.
    void listComesBackAfterItsWindows_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::newRow("Führung (Doppelklick)") << "TFuehrungen";
        QTest::newRow("Liste") << "TGruppenlisten2";
    }
    void listComesBackAfterItsWindows()
    {
        QFETCH(QString, fenster);
        // Lets this one window class open in earnest instead of being answered by the responder.
        Fensterechtzeigen(*m_antworten, fenster);
        auto l = liste();
        l->aktualisieren();
        QVERIFY(datenbank->SQLFuehrungen->locate("zaehler", 106));
        const Modalergebnis e = Modalschleifepruefen(*l, [&] {
            if (fenster == "TFuehrungen")
                l->oeffnemaske();
            else
                l->Gruppenliste->click();
        });
        QCOMPARE(m_antworten->gezeigteFenster, QStringList{fenster});
        // Checked before the other results, which mean nothing if the step inside the modal loop
        // never ran.
        QVERIFY(e.schrittgelaufen);
        QVERIFY(e.oeffnerwiedersichtbar);
        QVERIFY(e.oeffnerblieboffen);
        QVERIFY(e.hauptfensterklickbar);
    }

    // The page "Administration" is connected ("E-Mail in die Zwischenablage"
    // stays disabled, without a note) and acts on the listed tours; "mir
    // zuordnen" serves a guide account on a row without a guide or with the placeholder.
    void administrationAndAssignToMe()
    {
        {
            auto l = liste();
            l->aktualisieren();
            // The first five buttons are connected; the sixth is the disabled one.
            for (int i = 0; i < 5; ++i)
                QVERIFY(!Befehlinvorbereitung(l->Administrationsknoepfe.at(i)));
            QVERIFY(!l->Administrationsknoepfe.at(5)->isEnabled());
            QVERIFY(!l->Administrationsknoepfe.at(5)->toolTip().contains("in Vorbereitung"));
            QVERIFY(!Befehlinvorbereitung(l->ToolButton13));
            // Nobody to assign to: this account does not belong to a guide.
            QVERIFY(!l->Button1->isEnabled());
            sql("update fuehrungen set gesamtpreisspalte = null");
            l->Administrationsknoepfe.at(1)->click();
            QCOMPARE(zahl("select count(*) from fuehrungen where gesamtpreisspalte is null"), 1);   // 200 is not listed
        }
        // Set between the two lists, so that the second one is built for a guide account; the
        // block above has already ended the first.
        Globalkonfig.benutzerguidezaehler = 1;
        auto l = liste();
        l->aktualisieren();
        QVERIFY(!l->AdvToolBarPager1->isTabEnabled(l->AdvToolBarPager1->indexOf(l->Administrationsseite)));
        // 101 already belongs to guide 1, 103 has the placeholder and 105 has no guide. The loop
        // ends on 105, which is therefore the row the click below acts on.
        for (const auto &[tour, frei] : {std::pair{101, false}, std::pair{103, true}, std::pair{105, true}}) {
            QVERIFY(datenbank->SQLFuehrungen->locate("zaehler", tour));
            QCOMPARE(l->Button1->isEnabled(), frei);
        }
        m_antworten->antworten = {true};
        l->Button1->click();
        QCOMPARE(zahl("select guidenr from fuehrungen where zaehler = 105"), 1);
        // The row has a guide now, so the button has to switch itself off without a change of row.
        QVERIFY(!l->Button1->isEnabled());
    }
};

// Supplies main() with an application object, which the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestFuehrungsliste)
#include "tst_fuehrungsliste.moc"
