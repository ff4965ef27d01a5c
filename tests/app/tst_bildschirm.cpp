// Every window and dialog the program opens fits a laptop screen of 1366 by
// 768 pixels with a window manager's frame around it: it opens inside it, can
// be made smaller down to its minimum within it, scrolls what does not fit
// between its ribbon and its status bar (which stay), and shown at that size
// no control is cut: every button, label and tab shows its whole text, every
// control lies inside what shows it (or on a page that scrolls to it), and no
// column heading is cut within a word. Windows a clerk works in maximised
// scroll nothing sideways; the grids of the windows named below show every
// column title whole at the widths the window opens with, none twice; no
// status line shows an audit part that was never recorded. The real modal road
// fits a window into its screen before it opens.

#include "Laptopbildschirm.h"
#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "addresses/Ansprechpartnersuchen.h"
#include "addresses/Ersetzen.h"
#include "addresses/Gruppendatensatzbereinigungen.h"
#include "addresses/Gruppenkonfiguration.h"
#include "addresses/Gruppenliste2.h"
#include "addresses/Gruppenstammdaten2.h"
#include "addresses/Gruppenwahl.h"
#include "addresses/Nutzerhistorienliste.h"
#include "addresses/Verteilerlistengenerator.h"
#include "admin/Benutzerverwaltung.h"
#include "admin/Datenbankabfrage.h"
#include "admin/Datenmigration.h"
#include "admin/Erinnerungen.h"
#include "admin/Konfigfenster.h"
#include "admin/Reservierung.h"
#include "admin/Zeitraum.h"
#include "app/Anmeldungen.h"
#include "app/Info.h"
#include "app/Kennwortaenderung.h"
#include "app/VersionsHistory.h"
#include "controls/Fuehrungssuchen.h"
#include "controls/Suche.h"
#include "controls/Tabulatorreihenfolge.h"
#include "data/Datenbankverbindungsdaten.h"
#include "output/Felderliste.h"
#include "output/Importspaltenwahl.h"
#include "output/Mailvorlagebearbeiten.h"
#include "resources/Aktivitaeten.h"
#include "resources/Aktivitaetsplanung.h"
#include "resources/Guideauswahl.h"
#include "resources/Guidelist.h"
#include "resources/Guidezeiten.h"
#include "resources/Guidezuordnung.h"
#include "resources/Infoforum.h"
#include "resources/Kalender.h"
#include "resources/Raeume.h"
#include "resources/Raumbelegungen.h"
#include "resources/Raumplanungsliste.h"
#include "resources/TRaumplanung.h"
#include "statistics/Chartdruck.h"
#include "statistics/Statistikeingabe.h"
#include "statistics/Statistikmatrix.h"
#include "common/Bildschirm.h"
#include "common/Meldungen.h"
#include "common/Sitzung.h"
#include "common/Umgebung.h"
#include "controls/Planer.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "tours/Fuehrung.h"
#include "tours/Fuehrungsliste.h"
#include "tours/Splitten.h"
#include "tours/TPlanung.h"
#include "tours/Terminserie.h"
#include "tours/Themenliste.h"
#include "tours/Umbuchung.h"
#include "tours/Webbuchungsanfragen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QLayout>
#include <QScreen>
#include <QSet>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The windows whose grids show every column title whole (the rows of the table by their names).
const QSet<QByteArray> kGanzeSpaltentitel{"Führung",      "Raumplanung",      "Bereinigung",
                                          "Themen",       "Konfiguration",    "Statistikeingabe",
                                          "Führungsliste maximiert", "Statistikeingabe maximiert"};

// The column titles of the shown grids of a window, on every page of its tab
// widgets, that do not show whole or that a grid has twice; a column without
// a title only continues the titled column before it.
QStringList spaltentitelfehler(QWidget *fenster)
{
    // Collects every finding instead of stopping at the first; an empty list means that all titles
    // pass.
    QStringList fehler;
    const auto pruefen = [&] {
        for (QHeaderView *kopf : fenster->findChildren<QHeaderView *>()) {
            // isVisibleTo asks whether the header would show if the window did, so grids on a tab
            // page that is not current are left out here and reached by the page switching below.
            if (kopf->orientation() != Qt::Horizontal || !kopf->model() || !kopf->isVisibleTo(fenster))
                continue;
            const QFontMetrics masse(kopf->font());
            // The style keeps this margin on both sides of the text. With a margin of 4, a title
            // 50 pixels wide needs a section of 58.
            const int rand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
            QStringList gesehen;
            bool vorigermitTitel = false;
            for (int i = 0; i < kopf->count(); ++i) {
                // Walks the columns in the order they stand on the screen, which differs from the
                // model's order once columns have been moved; "the column before" means the
                // neighbour the user sees.
                const int spalte = kopf->logicalIndex(i);
                // Skipped before vorigermitTitel is touched, so a hidden column between a titled
                // and an untitled one does not separate them.
                if (kopf->isSectionHidden(spalte) || kopf->sectionSize(spalte) == 0)
                    continue;
                const QString titel = kopf->model()->headerData(spalte, Qt::Horizontal).toString();
                const QString wo = QStringLiteral("%1 Spalte %2 \"%3\"").arg(kopf->parentWidget()->objectName()).arg(spalte).arg(titel);
                // An untitled column passes only directly after a titled one. With the titles
                // "Von", "", "" the second column is accepted and the third reported, because the
                // second has set vorigermitTitel to false.
                if (titel.trimmed().isEmpty() && !vorigermitTitel)
                    fehler << wo + QStringLiteral(" ohne Titel");
                else if (masse.horizontalAdvance(titel) + rand > kopf->sectionSize(spalte))
                    fehler << wo + QStringLiteral(": %1 < %2").arg(kopf->sectionSize(spalte)).arg(masse.horizontalAdvance(titel) + rand);
                // Blank titles are exempt, since several columns may each continue a different
                // titled one.
                if (!titel.trimmed().isEmpty() && gesehen.contains(titel))
                    fehler << wo + QStringLiteral(" doppelt");
                gesehen << titel;
                vorigermitTitel = !titel.trimmed().isEmpty();
            }
        }
    };
    // The page that is current is checked first; the loop below then visits only the others.
    pruefen();
    for (QTabWidget *reiter : fenster->findChildren<QTabWidget *>()) {
        if (!reiter->isVisibleTo(fenster))
            continue;
        const int vorher = reiter->currentIndex();
        for (int i = 0; i < reiter->count(); ++i) {
            // A page whose tab is hidden cannot be opened by the user, so its grids do not count.
            if (i == vorher || !reiter->isTabVisible(i))
                continue;
            reiter->setCurrentIndex(i);
            // Lets the layout and resize events of the new page run, so that the section widths
            // are those a user would see.
            QCoreApplication::processEvents();
            pruefen();
        }
        // The caller goes on to check the same window, so it gets back the page it had.
        reiter->setCurrentIndex(vorher);
    }
    // A grid outside the tab widget is visible on every page and is therefore checked once per
    // page, each time with the same text.
    fehler.removeDuplicates();
    return fehler;
}

} // namespace

// The table in fenster_data feeds two tests: fenster shows each window at laptop size and measures
// it, ribbonbefehle only builds it and reads the captions of its ribbon. All rows share one
// database and its datasets, filled once in initTestCase, so a builder that needs a certain record
// has to move to it itself.
class TestBildschirm : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db, so it is destroyed before it, should cleanupTestCase not have released
    // it already.
    std::unique_ptr<TDatenbank> m_modul;

private slots:
    void initTestCase()
    {
        // Comes before any window is built, because the text widths measured later depend on the
        // font.
        Desktopschriftsetzen();
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        m_modul = m_db->anmelden();
        // Set after anmelden, so that a login filling Globalkonfig cannot overwrite these rights.
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.benutzergruppenverwschreiben = true;
        Globalkonfig.superuser = true;
        m_db->sql("insert into themen (zaehler, thema, laenge) values (1, 'Stadt', 1.5)");
        m_db->sql("insert into gruppen (zaehler, name, organisation, institution) values (1, 'Kunz', 'Schule', 1)");
        // Points by number to the theme and the group inserted just before. The day is the one the
        // planning window is opened with in fenster_data.
        m_db->sql("insert into fuehrungen (zaehler, von, bis, themennr, gruppennr) values (1, ?, ?, 1, 1)",
                  {QDateTime(QDate(2026, 5, 5), QTime(10, 0)), QDateTime(QDate(2026, 5, 5), QTime(11, 30))});
        m_db->sql("insert into guides (zaehler, name, vorname, email) values (1, 'Kurz', 'Eva', 'eva.kurz@example.org')");
        m_db->sql("insert into raeume (zaehler, bezeichnung) values (1, 'Saal')");
        m_db->sql("insert into raumbelegungen (zaehler, von, bis, raumnr, teilnehmerzahl) values (1, ?, ?, 1, 7)",
                  {QDateTime(QDate(2026, 5, 5), QTime(10, 0)), QDateTime(QDate(2026, 5, 5), QTime(11, 30))});
        // The rows were written by plain SQL, past these datasets; without the refresh,
        // locate("zaehler", 1) in the builders could miss them.
        datenbank->Fuehrungen->refresh();
        datenbank->Gruppen->refresh();
        datenbank->Guides->refresh();
    }
    void cleanupTestCase()
    {
        // The module goes first, while the database and the program path it was set up with still
        // exist.
        m_modul.reset();
        setzeProgrammpfad({});
    }

    void fenster_data()
    {
        // A row holds a function that builds the window, not the window itself: Qt Test creates
        // all rows before it runs the first one, and each test needs a fresh window, which it then
        // owns. The row names matter too: fenster compares them with kGanzeSpaltentitel and with
        // "Guide × Thema", and looks for the ending " maximiert". Renaming a row can silently drop
        // a check.
        QTest::addColumn<Fensterbau>("bau");
        QTest::newRow("Führung") << Fensterbau([] {
            // Done inside the builder, because earlier windows may have left the shared dataset on
            // another record.
            datenbank->Fuehrungen->locate("zaehler", 1);
            return new TFuehrungen;
        });
        QTest::newRow("Führungsliste") << Fensterbau([] { return new TFuehrungsliste; });
        // Builds the same window as the row above; only the ending of the name makes fenster ask
        // for it maximised.
        QTest::newRow("Führungsliste maximiert") << Fensterbau([] { return new TFuehrungsliste; });
        QTest::newRow("Planung") << Fensterbau([] { return new TPlanung(nullptr, QDate(2026, 5, 5)); });
        QTest::newRow("Adressliste") << Fensterbau([] { return new TGruppenlisten2; });
        QTest::newRow("Adresse") << Fensterbau([] {
            datenbank->Gruppen->locate("zaehler", 1);
            return new TGruppenstammdaten2;
        });
        QTest::newRow("Themen") << Fensterbau([] { return new TThemenliste; });
        QTest::newRow("Konfiguration") << Fensterbau([] { return new TKonfigfenster; });
        QTest::newRow("Benutzer") << Fensterbau([] { return new TBenutzer; });
        QTest::newRow("Datenbankabfrage") << Fensterbau([] { return new TDatenbankabfrage; });
        QTest::newRow("Reservierungen") << Fensterbau([] { return new TReservierung; });
        QTest::newRow("Erinnerungen") << Fensterbau([] { return new TErinnerungen; });
        QTest::newRow("Kennwort") << Fensterbau([] { return new TKennwortaendern; });
        QTest::newRow("Raumbelegung") << Fensterbau([] { return new TRaumbelegungen(1); });
        QTest::newRow("Raumplanung") << Fensterbau([] { return new TRaumplanung; });
        QTest::newRow("Raumplanungsliste") << Fensterbau([] { return new TRaumplanungsliste; });
        QTest::newRow("Räume") << Fensterbau([] { return new Traeume; });
        QTest::newRow("Kalender") << Fensterbau([] { return new TTagesuebersicht; });
        QTest::newRow("Aktivitätenplanung") << Fensterbau([] { return new Taktivitaetsplanung; });
        QTest::newRow("Infoforum") << Fensterbau([] { return new TInfoforum; });
        QTest::newRow("Guidelist") << Fensterbau([] { return new TGuidelist; });
        QTest::newRow("Guide × Thema") << Fensterbau([] {
            auto *liste = new TGuidelist;
            // Switches to the matrix before the window is measured. The button is found by its
            // object name, and findChild gives null if that name changes, so the click would then
            // crash.
            liste->findChild<QAbstractButton *>(QStringLiteral("matrixButton"))->click();
            return liste;
        });
        QTest::newRow("Abwesenheit") << Fensterbau([] { return new Tguidezeitdetail(1); });
        QTest::newRow("Anwesenheit") << Fensterbau([] { return new TGuideanwesendzeiten(1); });
        QTest::newRow("Guidezuordnung") << Fensterbau([] { return new TGuidezuordnung; });
        QTest::newRow("Guideauswahl") << Fensterbau([] { return new TGuideauswahl; });
        QTest::newRow("Statistikeingabe") << Fensterbau([] { return new TStatistikeingabe; });
        QTest::newRow("Statistikeingabe maximiert") << Fensterbau([] { return new TStatistikeingabe; });
        QTest::newRow("Statistikmatrix") << Fensterbau([] { return new TStatistikmatrixform; });
        QTest::newRow("Chartdruck") << Fensterbau([] { return new Tchartdruck; });
        QTest::newRow("Bereinigung") << Fensterbau([] { return new TGruppendatensatzbereinigung; });
        QTest::newRow("Historie") << Fensterbau([] { return new TNutzerhistorienliste; });
        QTest::newRow("Verteilerlisten") << Fensterbau([] { return new TVerteilerlistengenerator; });
        QTest::newRow("Ersetzen") << Fensterbau([] { return new Tersetzen; });
        QTest::newRow("Adresseinstellungen") << Fensterbau([] { return new TGruppenkonfiguration; });
        QTest::newRow("Farbgebung") << Fensterbau([] { return new TFarbgebung; });
        QTest::newRow("Adressauswahl") << Fensterbau([] { return new TGruppenauswahl; });
        QTest::newRow("Ansprechpartnersuche") << Fensterbau([] { return new Tansprechpartnersuche; });
        QTest::newRow("Webanfragen") << Fensterbau([] { return new TWebbuchungsanfragen(1, 1); });
        QTest::newRow("Splitten") << Fensterbau([] {
            // The dataset is shared with the other rows, so the tour to split is chosen again
            // here.
            datenbank->Fuehrungen->locate("zaehler", 1);
            return new TSplitten;
        });
        QTest::newRow("Umbuchung") << Fensterbau([] { return new TUmbuchung; });
        QTest::newRow("Terminserie") << Fensterbau([] { return new TTerminserie; });
        QTest::newRow("Themadetails") << Fensterbau([] { return new TThemadetails; });
        QTest::newRow("Zeitraum") << Fensterbau([] { return new TZeitraum; });
        QTest::newRow("Suchen") << Fensterbau([] { return new TSuchen; });
        QTest::newRow("Führungssuche") << Fensterbau([] { return new TFuehrungssuche; });
        QTest::newRow("Tabulatorreihenfolge") << Fensterbau([] { return new TTabreihenfolge; });
        QTest::newRow("Mailvorlage") << Fensterbau([] { return new TMailvorlagenbearbeitenformular(0); });
        QTest::newRow("Felderliste") << Fensterbau([] { return new TFelderliste; });
        QTest::newRow("Importspalten") << Fensterbau([] { return new TImportspaltenwahl; });
        QTest::newRow("Verbindung") << Fensterbau([] { return new TDatenbankverbindungsdaten; });
        QTest::newRow("Datenmigration") << Fensterbau([] { return new TDatenmigration; });
        QTest::newRow("Versionen") << Fensterbau([] { return new TVersionsHistory; });
        QTest::newRow("Anmeldung") << Fensterbau([] { return new TAnmeldung(nullptr, QStringLiteral("niemand")); });
        QTest::newRow("Info") << Fensterbau([] { return new TInfo(TInfo::Art::Infofenster); });
        QTest::newRow("Aktivität") << Fensterbau([] { return new TAktivitaeten; });
        QTest::newRow("Guidekalender") << Fensterbau([] { return new TKalender; });
        QTest::newRow("Verteiler umbenennen") << Fensterbau([] { return new Tumbenennen; });
        QTest::newRow("Typen zuordnen") << Fensterbau([] { return new TTypenzuordnen; });
    }
    void fenster()
    {
        QFETCH(Fensterbau, bau);
        const QByteArray zeile(QTest::currentDataTag());
        // Stands before the window is built, so that it is already in place for messages from a
        // constructor.
        SkriptAntwortgeber antworten;
        std::unique_ptr<QDialog> f(bau());
        Fensterindenbildschirm(f.get(), kLaptop);
        // The window has not been shown yet, so its layout may still be pending; activating it
        // makes the size hints below current.
        f->layout()->activate();
        // What is left for the window's content once the window manager's frame is taken off the
        // laptop screen on all sides.
        const QSize frei = kLaptop.marginsRemoved(kRahmen).size();
        QVERIFY2(f->minimumSizeHint().width() <= frei.width() && f->minimumSizeHint().height() <= frei.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(f->minimumSizeHint().width()).arg(f->minimumSizeHint().height())));
        // The hint above comes from the layout, this minimum is one set explicitly; either of them
        // can stop the window from being made smaller, so both have to fit.
        QVERIFY(f->minimumSize().width() <= frei.width() && f->minimumSize().height() <= frei.height());
        QVERIFY2(f->width() <= frei.width() && f->height() <= frei.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(f->width()).arg(f->height())));
        // Shown as on the laptop: a window that maximises itself fills the screen inside its frame.
        const QSize groesse = f->size();
        const bool maximiert = Amlaptopzeigen(f.get(), zeile.endsWith(" maximiert"));
        // Showing must not change the size: a maximised window fills the free area exactly, any
        // other keeps the size it was fitted to before.
        QCOMPARE(f->size(), maximiert ? frei : groesse);
        // ribbon, status bar and the dialog's buttons stay where they are
        for (QWidget *leiste : f->findChildren<QWidget *>()) {
            // Dialog buttons are recognised by their caption alone, with or without the mnemonic
            // sign; a button with another caption is not held to this rule.
            const bool dialogknopf = qobject_cast<QPushButton *>(leiste)
                                     && QStringList{"&OK", "OK", "&Abbrechen", "Abbrechen"}.contains(
                                         static_cast<QPushButton *>(leiste)->text());
            // Only bars and buttons that are to be seen count; a hidden one may sit on a scrolling
            // part.
            if ((qobject_cast<QStatusBar *>(leiste) || leiste->property("velmorLeiste").toBool() || dialogknopf)
                && leiste->isVisibleTo(f.get()))
                QVERIFY2(!rolltSenkrecht(leiste, f.get()), qPrintable(Widgetname(leiste)));
        }
        // From here on faults are gathered in one list, so that a single run names everything
        // wrong with a window.
        QStringList fehler = abgeschnitten(f.get(), zeile == "Guide × Thema");
        // maximised, neither the window nor its ribbon scrolls sideways: every filter and command stays in sight
        if (maximiert)
            fehler << seitlichausserSicht(f.get());
        if (kGanzeSpaltentitel.contains(zeile))
            fehler << spaltentitelfehler(f.get());
        // an audit line names only what was recorded
        static const QRegularExpression leer(QStringLiteral("\\bam\\s+um\\b|\\bum\\s*$"));
        for (const QLabel *l : f->findChildren<QLabel *>())
            if (l->isVisibleTo(f.get()) && l->text().contains(leer))
                fehler << Widgetname(l);
        // the time sidebar of a board shows its minutes whole
        for (const Planer *plan : f->findChildren<Planer *>())
            if (plan->isVisibleTo(f.get()) && plan->fontMetrics().tightBoundingRect(QStringLiteral("45")).right() + 1 > plan->minutenbreite())
                fehler << QStringLiteral("Minuten in %1: %2").arg(plan->objectName()).arg(plan->minutenbreite());
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QStringLiteral("\n"))));
        // every date field is wide enough for its whole date
        for (const QDateTimeEdit *feld : f->findChildren<QDateTimeEdit *>()) {
            if (!feld->isVisibleTo(f.get()))
                continue;
            // The size hint of a date field covers its longest text, so the check does not depend
            // on the date it happens to show.
            QVERIFY2(feld->width() >= feld->minimumSizeHint().width(),
                     qPrintable(QStringLiteral("%1: %2 < %3")
                                    .arg(feld->objectName())
                                    .arg(feld->width())
                                    .arg(feld->minimumSizeHint().width())));
        }
    }

    // Commands of one caption on one ribbon page stand in groups whose titles tell them apart.
    void ribbonbefehle_data() { fenster_data(); }
    void ribbonbefehle()
    {
        QFETCH(Fensterbau, bau);
        SkriptAntwortgeber antworten;
        // The window is never shown in this test; captions, group titles and relative visibility
        // can be read without that.
        std::unique_ptr<QDialog> f(bau());
        QStringList fehler;
        for (QTabWidget *ribbon : Ribbons(f.get()))
            for (int i = 0; i < ribbon->count(); ++i) {
                QWidget *seite = ribbon->widget(i);
                QMap<QString, QStringList> gruppen;   // a caption, the titles of the groups around each of its commands
                for (const QAbstractButton *k : seite->findChildren<QAbstractButton *>()) {
                    // Visibility is asked relative to the page, so commands on pages that are not
                    // current count without switching to them. A button without text has no
                    // caption that could be mistaken for another.
                    if (!k->isVisibleTo(seite) || k->text().isEmpty())
                        continue;
                    QString titel;
                    // Climbs from the button to the page and puts each group title in front, so
                    // the outermost comes first: a button in "Druck" inside "Liste" gets
                    // "Liste/Druck/". Every button found is a descendant of the page, so the climb
                    // always ends there.
                    for (const QWidget *e = k->parentWidget(); e != seite; e = e->parentWidget())
                        if (auto *gruppe = qobject_cast<const QGroupBox *>(e))
                            titel.prepend(gruppe->title().trimmed() + u'/');
                    // The mnemonic sign is dropped, so "&Neu" and "Neu" count as the same caption.
                    gruppen[QString(k->text()).remove(u'&')] << titel;
                }
                for (auto it = gruppen.cbegin(); it != gruppen.cend(); ++it)
                    if (QSet<QString>(it->cbegin(), it->cend()).size() < it->size())
                        fehler << QStringLiteral("Seite \"%1\": \"%2\" in \"%3\"")
                                      .arg(ribbon->tabText(i), it.key(), it->join(QStringLiteral("\", \"")));
            }
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QStringLiteral("\n"))));
    }

    // The real modal road (no stand-in) fits a window into its screen.
    void modalesFensterPasstInDenBildschirm()
    {
        QDialog gross;
        auto *inhalt = new QWidget(&gross);
        // Far more than an ordinary screen offers. The layout would hold the dialog to at least
        // this size, so it can only fit if the modal call deals with content that is too large.
        inhalt->setMinimumSize(4000, 3000);
        auto *layout = new QVBoxLayout(&gross);
        layout->addWidget(inhalt);
        QSize gezeigt;
        // zeigeModal returns only after the dialog has closed, so the size has to be read from
        // within its event loop. The timer is started beforehand, fires once that loop runs, notes
        // the size and closes the dialog, without which the test would hang.
        QTimer::singleShot(0, &gross, [&] {
            gezeigt = gross.size();
            gross.reject();
        });
        Meldungen::zeigeModal(gross);
        // The area without task bars and docks, taken from the real screen of the run and not from
        // the laptop size used above.
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(gezeigt.width() <= frei.width() && gezeigt.height() <= frei.height());
    }
};

QTEST_MAIN(TestBildschirm)
#include "tst_bildschirm.moc"
