// Keeping topics and subtopics on both engines: new ones, origins, and the
// delete that refuses topics in use and otherwise takes their rows along.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Sitzung.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "common/Uhr.h"
#include "controls/Shader.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "tours/Themenliste.h"
#include "tours/Themenpflege.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

// Runs the topic functions and the TThemenliste window against a real test database and compares
// the tables afterwards. One database and one data module serve the whole run, while init()
// empties the tables and inserts the same small set of rows before each test. Messages and
// questions go to a SkriptAntwortgeber, which records them and answers from a prepared list, so no
// dialog blocks. The window tests also read the shared datasets of the global datenbank, whose
// current record the window follows.
class TestThemenpflege : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db and therefore destroyed before it, should cleanupTestCase() not have
    // released it already.
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    // A null result turns into 0 through toInt(), so a 0 alone does not tell an empty value from a
    // counted zero.
    int zahl(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte).toInt();
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        // Starts from a default configuration so that the rights in force are those set here.
        Globalkonfig = TKonfig();
        Globalkonfig.benutzerfuehrungenschreiben = true;   // the topics are kept with the tours' write right
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
    }
    // The data module goes before the database it works on. Clearing the clock again matters when
    // typeAhead() stops at a failed check and never reaches its own reset.
    void cleanupTestCase()
    {
        m_modul.reset();
        setzeUhr({});
    }

    // Topic 1 is booked (tour 10 also on its subtopic 11), topic 2 is not.
    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        m_db->leeren({"themen", "unterthemen", "herkunftzuordnung", "guidethemen", "fuehrungen"});
        // By name Museum comes before Stadtführung, the reverse of the key order, so the window
        // tests can tell which of the two orders is used.
        sql("insert into themen (zaehler, thema) values (1, 'Stadtführung'), (2, 'Museum')");
        sql("insert into unterthemen (zaehler, thema, titel) values (11, 1, 'Altstadt'), (12, 1, 'Hafen'), "
            "(21, 2, 'Malerei'), (22, 2, 'Plastik')");
        sql("insert into herkunftzuordnung (thema, herkunft) values (1, 5), (2, 5), (2, 6)");
        // An assignment of a guide, without a topic, in the table that also holds the topics'
        // origins. It must survive the deletion of a topic.
        sql("insert into herkunftzuordnung (guide, herkunft) values (3, 5)");
        sql("insert into guidethemen (guidenr, themennr) values (3, 1), (3, 2), (4, 2)");
        sql("insert into fuehrungen (zaehler, themennr, subthema) values (10, 1, 11), (20, 1, null)");
    }
    void cleanup() { m_antworten.reset(); }

    // The level travels as an int and is cast back in the test, which spares a meta type for the
    // enum. Topic 1 is used by tours 10 and 20, subtopic 11 by tour 10 alone, hence the counts 2
    // and 1.
    void deleteRefusedWhileToursUseIt_data()
    {
        QTest::addColumn<int>("ebene");
        QTest::addColumn<int>("zaehler");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Thema") << int(Themenebene::Thema) << 1
                               << "Das Thema wird noch von 2 Angeboten verwendet und kann nicht gelöscht werden. "
                                  "Bitte blenden Sie es stattdessen aus.";
        QTest::newRow("untergeordnetes Thema")
            << int(Themenebene::Unterthema) << 11
            << "Das untergeordnete Thema wird noch von 1 Angeboten verwendet und kann nicht gelöscht werden. "
               "Bitte blenden Sie es stattdessen aus.";
    }

    void deleteRefusedWhileToursUseIt()
    {
        QFETCH(int, ebene);
        QFETCH(int, zaehler);
        QFETCH(QString, meldung);
        // The yes is there on purpose: the refusal has to come from the check for tours, before
        // any question, and not from a missing confirmation.
        m_antworten->antworten = {true};
        QVERIFY(!Themaloeschen(Themenebene(ebene), zaehler));
        QCOMPARE(m_antworten->texte(), QStringList{meldung});
        QVERIFY(m_antworten->fragen.isEmpty());
        QCOMPARE(zahl("select count(*) from themen"), 2);
        QCOMPARE(zahl("select count(*) from unterthemen"), 4);
    }

    void deleteAnUnusedTopicTakesItsRows()
    {
        // The answers are used in order: the first call is declined and must leave the topic in
        // place, the second is confirmed.
        m_antworten->antworten = {false, true};
        QVERIFY(!Themaloeschen(Themenebene::Thema, 2));
        QCOMPARE(m_antworten->fragen, QStringList{"Soll das gewählte Thema\nMuseum\nwirklich gelöscht werden?"});
        QCOMPARE(zahl("select count(*) from themen where zaehler = 2"), 1);
        QVERIFY(Themaloeschen(Themenebene::Thema, 2));
        QCOMPARE(zahl("select count(*) from themen"), 1);
        QCOMPARE(zahl("select count(*) from unterthemen where thema = 2"), 0);
        QCOMPARE(zahl("select count(*) from unterthemen"), 2);
        QCOMPARE(zahl("select count(*) from herkunftzuordnung where thema = 2"), 0);
        // Left over are the origin of topic 1 and the row of guide 3. Of the three guidethemen
        // rows, (3, 1) remains.
        QCOMPARE(zahl("select count(*) from herkunftzuordnung"), 2);
        QCOMPARE(zahl("select count(*) from guidethemen"), 1);
        QVERIFY(!Themaloeschen(Themenebene::Thema, 2));   // gone already
    }

    void deleteAnUnusedSubtopic()
    {
        m_antworten->antworten = {true};
        QVERIFY(Themaloeschen(Themenebene::Unterthema, 12));
        QCOMPARE(m_antworten->fragen, QStringList{"Soll das untergeordnete Thema Hafen wirklich gelöscht werden?"});
        QCOMPARE(zahl("select count(*) from unterthemen where thema = 1"), 1);
        // With false as third argument no confirmation is needed; the single prepared answer was
        // used up by the call before. Subtopics 11 and 22 remain.
        QVERIFY(Themaloeschen(Themenebene::Unterthema, 21, false));
        QCOMPARE(zahl("select count(*) from unterthemen"), 2);
    }

    void newTopicAndSubtopic()
    {
        const int thema = Themaanlegen();
        QVERIFY(thema > 2);
        // A new topic starts visible and without a name, so thema is null until somebody enters
        // one.
        QCOMPARE(zahl("select count(*) from themen where zaehler = ? and ausgeblendet = 0 and "
                      "preismitteilnehmerzahlmul = 1 and thema is null", {thema}),
                 1);
        const int unterthema = Unterthemaanlegen(thema);
        QCOMPARE(zahl("select thema from unterthemen where zaehler = ? and ausgeblendet = 0", {unterthema}), thema);
        // Null is neither 0 nor 1 for an SQL comparison, so such rows would drop out of a
        // condition like ausgeblendet = 0. The call replaces the nulls with a value.
        sql("update unterthemen set ausgeblendet = null where thema = 1");
        Unterthemenausblendungergaenzen();
        QCOMPARE(zahl("select count(*) from unterthemen where ausgeblendet is null"), 0);
    }

    void origins()
    {
        Themenherkunftsetzen(1, 6, true);
        // The repeated call must not add a second row for the same pair.
        Themenherkunftsetzen(1, 6, true);
        QCOMPARE(zahl("select count(*) from herkunftzuordnung where thema = 1 and herkunft = 6"), 1);
        QList<int> herkuenfte = Themenherkuenfte(1);
        // Sorted here because the test does not depend on the order in which the origins are
        // returned.
        std::sort(herkuenfte.begin(), herkuenfte.end());
        QCOMPARE(herkuenfte, (QList<int>{5, 6}));
        Themenherkunftsetzen(1, 6, false);
        QCOMPARE(zahl("select count(*) from herkunftzuordnung where thema = 1 and herkunft = 6"), 0);
        // Origin 0 is ignored, and the list keeps just the 5 from init().
        Themenherkunftsetzen(1, 0, true);
        QCOMPARE(Themenherkuenfte(1), QList<int>{5});
    }

    void windowOpens()
    {
        sql("update unterthemen set ausgeblendet = null");
        // init() does not empty herkunft, so these rows stay for the tests that follow.
        sql("insert into herkunft (zaehler, herkunft) values (5, 'Süd'), (6, 'Nord'), (7, '')");
        TThemenliste fenster;
        QCOMPARE(fenster.windowTitle(), QStringLiteral("Themenliste"));
        QCOMPARE(zahl("select count(*) from unterthemen where ausgeblendet is null"), 0);
        // Origins with a name, by name; the first topic by name is current.
        QCOMPARE(fenster.HerkunftListBox->count(), 2);
        // Holds the keys as text, in step with the list box: row 0 is Nord with 6, row 1 Süd with
        // 5. Code that sorts or filters one of them must do the same to the other.
        QCOMPARE(fenster.HerkunftstrList, (QStringList{"6", "5"}));
        QCOMPARE(fenster.oldzaehler, 2);
        QCOMPARE(fenster.findChild<QLineEdit *>("thema")->text(), QStringLiteral("Museum"));
        QCOMPARE(fenster.HerkunftListBox->item(0)->checkState(), Qt::Checked);
        QCOMPARE(datenbank->Unterthemen->recordCount(), 2);
        QVERIFY(fenster.Unterthemagruppe->isEnabled());
        QCOMPARE(fenster.Statusfelder.at(3)->text(), QStringLiteral("Filter inaktiv"));

        // Ticking an origin twice keeps one row; unticking removes it.
        QListWidgetItem *sued = fenster.HerkunftListBox->item(1);
        // Changing the tick in code is enough to write the table, with no separate save step.
        sued->setCheckState(Qt::Unchecked);
        QCOMPARE(zahl("select count(*) from herkunftzuordnung where thema = 2 and herkunft = 5"), 0);
        sued->setCheckState(Qt::Checked);
        sued->setCheckState(Qt::Checked);
        QCOMPARE(zahl("select count(*) from herkunftzuordnung where thema = 2 and herkunft = 5"), 1);

        // An edited field is stored when it is left.
        auto *name = fenster.findChild<QLineEdit *>("preis");
        // setText() does not emit editingFinished, so the test sends it itself. The decimal comma
        // has to arrive in the database as 12.5.
        name->setText("12,5");
        Q_EMIT name->editingFinished();
        QCOMPARE(m_db->verbindung().einzelwert("select preis from themen where zaehler = 2").toDouble(), 12.5);
    }

    void newTopicUnderADescendingSort()
    {
        sql("insert into themen (zaehler, thema, ausgeblendet) values (3, 'Verborgen', 1)");
        TThemenliste fenster;
        // Ticked, the box shows the hidden topics instead of the visible ones, not in addition to
        // them: of three topics one is listed.
        fenster.AusgeblendeteCheckBox->setChecked(true);
        QCOMPARE(datenbank->SQLThemen->recordCount(), 1);
        fenster.AusgeblendeteCheckBox->setChecked(false);
        // The list already stands in ascending order by name, so sorting by the same column turns
        // it round.
        fenster.Sortieren(fenster.Grid->spalte("thema"));
        QVERIFY(!fenster.aufsteigend);
        // The columns carry titles, not field names.
        QCOMPARE(fenster.Grid->model()->headerData(fenster.Grid->spalte("preiserm"), Qt::Horizontal).toString(),
                 QString("Preis erm."));
        // A new topic is visible and would not appear among the hidden ones, so adding it has to
        // clear this box first.
        fenster.AusgeblendeteCheckBox->setChecked(true);
        fenster.Themahinzufuegen();
        QVERIFY(!fenster.AusgeblendeteCheckBox->isChecked());
        const int neu = zahl("select max(zaehler) from themen");
        // The list, the edit record and oldzaehler must all stand on the new key, or the next
        // input would go to another topic. The count of 3 is topics 1 and 2 plus the new one,
        // without the hidden 3.
        QCOMPARE(datenbank->SQLThemen->value("zaehler").toInt(), neu);
        QCOMPARE(fenster.oldzaehler, neu);
        QCOMPARE(datenbank->Themen->value("zaehler").toInt(), neu);
        QCOMPARE(datenbank->SQLThemen->recordCount(), 3);
        QVERIFY(!fenster.findChild<QCheckBox *>("ausgeblendet")->isChecked());
        QVERIFY(fenster.findChild<QCheckBox *>("preismitteilnehmerzahlmul")->isChecked());
    }

    void deleteFromTheWindow()
    {
        TThemenliste fenster;
        // Moving the dataset selects the topic for the window. Topic 1 is in use, so the click
        // ends in the refusal and no answer is prepared.
        QVERIFY(datenbank->SQLThemen->locate("zaehler", 1));
        fenster.Themaloeschenklick();
        QCOMPARE(m_antworten->texte().size(), 1);
        QVERIFY(m_antworten->texte().first().startsWith("Das Thema wird noch von 2 Angeboten verwendet"));
        QVERIFY(datenbank->SQLThemen->locate("zaehler", 2));
        m_antworten->antworten = {true};
        fenster.Themaloeschenklick();
        QCOMPARE(zahl("select count(*) from themen"), 1);
        // The list is read again after the deletion, and the remaining topic becomes the current
        // one.
        QCOMPARE(datenbank->SQLThemen->recordCount(), 1);
        QCOMPARE(fenster.oldzaehler, 1);
    }

    // The clock is set by hand and the timer slot called directly, so the pause between keys is
    // tested without waiting.
    void typeAhead()
    {
        sql("insert into themen (zaehler, thema) values (3, 'Mühle'), (4, 'museumsufer')");
        const QDateTime t0(QDate(2026, 12, 17), QTime(10, 0));
        setzeUhr(t0);
        TThemenliste fenster;
        QVERIFY(fenster.Taste(Qt::Key_M, "m"));
        QVERIFY(fenster.Taste(Qt::Key_U, "U"));
        QVERIFY(fenster.Taste(Qt::Key_S, "s"));
        // The text is kept as typed, while the match ignores case. Both Museum and museumsufer
        // begin with it, and the first in name order is taken.
        QCOMPARE(fenster.suche.s, QStringLiteral("mUs"));
        QCOMPARE(datenbank->SQLThemen->value("zaehler").toInt(), 2);
        // Exactly 2500 ms after the last key the search text still stands; at 2600 ms it is
        // dropped.
        setzeUhr(t0.addMSecs(2500));
        fenster.Timer1Timer();
        QCOMPARE(fenster.suche.s, QStringLiteral("mUs"));
        setzeUhr(t0.addMSecs(2600));
        fenster.Timer1Timer();
        QVERIFY(fenster.suche.s.isEmpty());
        QVERIFY(fenster.Statusfelder.at(2)->text().isEmpty());
        // Starts a new search and finds Stadtführung. Had the old text survived, this key would
        // have extended it to mUss.
        fenster.Taste(Qt::Key_S, "s");
        QCOMPARE(datenbank->SQLThemen->value("zaehler").toInt(), 1);
        QVERIFY(fenster.Taste(Qt::Key_Backspace, {}));
        QVERIFY(fenster.suche.s.isEmpty());
        setzeUhr({});
    }

    void colour()
    {
        // The low byte is red, so 0x0000FF is pure red and not blue as in the usual RGB notation.
        // No value gives an invalid colour, which is how a topic without colour is told from a
        // black one.
        QCOMPARE(Themenfarbfeld(QVariant(0x0000FF)), QColor(255, 0, 0));
        QVERIFY(!Themenfarbfeld(QVariant()).isValid());
        sql("update themen set farbe = ? where zaehler = 2", {0x0000FF});
        TThemenliste fenster;
        // isVisible() would be false throughout because the window is never shown; isVisibleTo()
        // asks whether the preview would appear with it.
        QVERIFY(fenster.Farbvorschau->isVisibleTo(&fenster));
        QCOMPARE(fenster.Farbvorschau->ToColor(), quint32(0x0000FF));
        // Topic 1 has no colour, so the preview must disappear as soon as the record changes.
        QVERIFY(datenbank->SQLThemen->locate("zaehler", 1));
        QVERIFY(!fenster.Farbvorschau->isVisibleTo(&fenster));
    }
};

QTEST_MAIN(TestThemenpflege)
#include "tst_themenpflege.moc"
