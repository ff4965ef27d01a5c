// Saved views of a window: the state of every kind of control and the
// column layout of a grid come back, named views live beside the default
// state, deleting one view keeps the others, and names with any characters
// stay keys of their own.

#include "SkriptAntwortgeber.h"
#include "common/Feldbindung.h"
#include "common/formsave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A control that keeps its own state, as the planner does.
class Planer : public QWidget, public Formzustand
{
public:
    using QWidget::QWidget;
    // The designed width; a restored window must show a different one to prove that loading took
    // place.
    int positionsbreite = 40;
    // The key is relative, so it lands in whichever group the passed settings object is currently
    // in.
    void formzustandSpeichern(QSettings &s) const override { s.setValue("Positionwidth", positionsbreite); }
    void formzustandLaden(QSettings &s) override
    {
        // Without this check a missing key would be read as 0 and wipe out the designed width.
        if (s.contains("Positionwidth"))
            positionsbreite = s.value("Positionwidth").toInt();
    }
};

// A list window in its designed state.
class Fenster : public QWidget
{
public:
    // These pointers do not own anything: the controls belong to their Qt parents and are deleted
    // with the window.
    QLineEdit *edit;
    QDateEdit *datum;
    QDateTimeEdit *zeitpunkt;
    QSpinBox *zahl;
    QCheckBox *box;
    QComboBox *auswahl;
    QRadioButton *eins, *zwei;
    QListWidget *herkunft;
    QTabWidget *reiter;
    QSplitter *teiler;
    QTableView *gitter;
    QStandardItemModel *modell;
    Planer *planer;

    // The entries can be varied so that a state saved with one list can be loaded into a window
    // with another.
    explicit Fenster(const QStringList &eintraege = {"Nord", "Süd", "West"})
    {
        // The object names of the window and its controls form the settings keys, for example
        // Fuehrungsliste/Zeitraum/itemindex. Renaming one here separates it from its saved state.
        setObjectName("Fuehrungsliste");
        auto *gruppe = new QGroupBox(this);           // controls inside containers count too
        edit = new QLineEdit(gruppe);
        edit->setObjectName("Edit1");
        datum = new QDateEdit(QDate(2026, 1, 1), gruppe);
        datum->setObjectName("vonDatum");
        zeitpunkt = new QDateTimeEdit(QDateTime(QDate(2026, 1, 1), QTime(8, 0)), gruppe);
        zeitpunkt->setObjectName("Zeitpunkt");
        zahl = new QSpinBox(gruppe);
        zahl->setObjectName("Anzahl");
        zahl->setRange(0, 500);
        box = new QCheckBox(gruppe);
        box->setObjectName("CheckBox1");
        auswahl = new QComboBox(gruppe);
        auswahl->setObjectName("Zeitraum");
        auswahl->addItems({"Heute", "Woche", "Monat"});
        eins = new QRadioButton(gruppe);
        eins->setObjectName("RadioEins");
        // Radio buttons with the same parent exclude each other, so checking zwei later also
        // clears this one.
        eins->setChecked(true);
        zwei = new QRadioButton(gruppe);
        zwei->setObjectName("RadioZwei");
        herkunft = new QListWidget(gruppe);
        herkunft->setObjectName("Herkunftliste");
        for (const QString &text : eintraege) {
            auto *eintrag = new QListWidgetItem(text, herkunft);
            // Only entries with a check state have something to save, so each starts out
            // explicitly unchecked.
            eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
            eintrag->setCheckState(Qt::Unchecked);
        }
        reiter = new QTabWidget(this);
        reiter->setObjectName("Seiten");
        auto *seite = new QWidget;
        reiter->addTab(seite, "Liste");
        reiter->addTab(new QWidget, "Plan");
        teiler = new QSplitter(seite);
        teiler->setObjectName("Teiler");
        gitter = new QTableView(teiler);
        gitter->setObjectName("Grid");
        modell = new QStandardItemModel(3, 12, gitter);
        for (int c = 0; c < 12; ++c) {
            modell->setHeaderData(c, Qt::Horizontal, QString("Spalte %1").arg(c));
            // The field name is stored beside the visible caption, since a caption can be changed
            // and restored, while the field name stays the same.
            modell->setHeaderData(c, Qt::Horizontal, QString("feld%1").arg(c), Feldnamenrolle);
        }
        gitter->setModel(modell);
        planer = new Planer(teiler);
        planer->setObjectName("Planer1");
        // The window is not shown in these tests, so the splitter gets a size by hand; setSizes
        // needs a width to divide.
        teiler->resize(400, 200);
        new QVBoxLayout(seite);
        seite->layout()->addWidget(teiler);
    }

    // Lists the model columns as they appear from left to right, which is the inverse of asking
    // each column for its position.
    QList<int> spaltenreihenfolge() const
    {
        QList<int> reihenfolge;
        for (int v = 0; v < 12; ++v)
            reihenfolge << gitter->horizontalHeader()->logicalIndex(v);
        return reihenfolge;
    }

    // Fills the positions from left to right. After step v, positions 0 to v are final, because
    // later moves only fetch columns from further right. The current position must be looked up
    // anew each time, as every move shifts others: for 3,0,11 column 3 goes to the front, 0 is
    // then already second, and 11 is fetched from the end.
    void spaltenordnen(const QList<int> &reihenfolge)
    {
        QHeaderView *kopf = gitter->horizontalHeader();
        for (int v = 0; v < reihenfolge.size(); ++v)
            kopf->moveSection(kopf->visualIndex(reihenfolge[v]), v);
    }

    // The text must belong to an existing entry: for an unknown one, value(0) is a null pointer
    // and the call on it crashes. The same holds for ankreuzen.
    bool angekreuzt(const QString &text) const
    {
        return herkunft->findItems(text, Qt::MatchExactly).value(0)->checkState() == Qt::Checked;
    }
    void ankreuzen(const QString &text)
    {
        herkunft->findItems(text, Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
    }
};

QList<int> zahlen(const QString &text)
{
    QList<int> liste;
    for (const QString &teil : text.split(','))
        liste << teil.toInt();
    return liste;
}

} // namespace

// The tests share one settings store and one recorder for messages. init() empties both before
// each test, so none depends on what another saved.
class TestFormsave : public QObject
{
    Q_OBJECT
    QTemporaryDir m_registry;
    // Lives as long as the test object, so it records the messages of every test; a test that
    // expects several in turn empties it in between.
    SkriptAntwortgeber m_antworten;

    // Opens the store that the form functions use, so tests can clear it or plant values in it.
    // The application name comes from the name of the executable, not from a constant.
    QSettings speicher() const
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Dorvald-Software",
                         QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    }

    // Saves from a temporary window, so nothing but the store can carry the text over to a later
    // load.
    void ansichtSpeichern(const QString &text, const QString &name, bool standard = false)
    {
        Fenster f;
        f.edit->setText(text);
        QVERIFY(Formularzustandspeichern(&f, "", name, standard));
    }

    // Starts from a new window with an empty edit, so any text returned must have come from the
    // store. The result of the load is ignored on purpose: callers compare the text.
    QString ansichtLaden(const QString &name)
    {
        Fenster f;
        QString sortierung;
        Formularzustandladen(&f, sortierung, name);
        return f.edit->text();
    }

private slots:
    // Must run before the first QSettings is created, since setPath does not affect objects that
    // already exist.
    void initTestCase() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_registry.path()); }

    void init()
    {
        QSettings s = speicher();
        s.clear();
        // Writes the removal out at once instead of leaving it to a later moment.
        s.sync();
        m_antworten.leeren();
    }

    // Each value set on the first window differs from the designed one, so a control that is not
    // restored shows up in the second window.
    void everyControlComesBack()
    {
        Fenster a;
        a.edit->setText("Müller & Söhne");
        a.datum->setDate(QDate(2026, 12, 17));
        a.zeitpunkt->setDateTime(QDateTime(QDate(2027, 2, 3), QTime(14, 45, 10)));
        a.zahl->setValue(42);
        a.box->setChecked(true);
        a.auswahl->setCurrentIndex(2);
        a.zwei->setChecked(true);
        a.ankreuzen("Süd");
        a.reiter->setCurrentIndex(1);
        a.teiler->setSizes({300, 100});
        a.planer->positionsbreite = 77;
        a.gitter->verticalHeader()->setDefaultSectionSize(31);
        a.gitter->setWordWrap(false);
        a.gitter->setAlternatingRowColors(true);
        a.gitter->horizontalHeader()->resizeSection(3, 140);
        a.gitter->horizontalHeader()->hideSection(5);
        a.modell->setHeaderData(4, Qt::Horizontal, "Gruppe");
        a.modell->setHeaderData(4, Qt::Horizontal, int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
        QVERIFY(Formularzustandspeichern(&a, "von DESC", "Fuehrungsliste", true));

        Fenster b;
        // Remembered before loading. Equal sizes in both windows would prove nothing if setSizes
        // had left the designed ones unchanged.
        const QList<int> groessen = b.teiler->sizes();
        // Passed by reference: the sort order given by the caller is replaced only if one was
        // saved.
        QString sortierung = "von";
        QVERIFY(Formularzustandladen(&b, sortierung, "Fuehrungsliste"));
        QCOMPARE(sortierung, "von DESC");
        QCOMPARE(b.edit->text(), "Müller & Söhne");
        QCOMPARE(b.datum->date(), QDate(2026, 12, 17));
        QCOMPARE(b.zeitpunkt->dateTime(), QDateTime(QDate(2027, 2, 3), QTime(14, 45, 10)));
        QCOMPARE(b.zahl->value(), 42);
        QVERIFY(b.box->isChecked());
        QCOMPARE(b.auswahl->currentIndex(), 2);
        QVERIFY(b.zwei->isChecked());
        QVERIFY(!b.eins->isChecked());
        QVERIFY(b.angekreuzt("Süd"));
        QVERIFY(!b.angekreuzt("Nord"));
        QCOMPARE(b.reiter->currentIndex(), 1);
        QCOMPARE(b.teiler->sizes(), a.teiler->sizes());
        QVERIFY(b.teiler->sizes() != groessen);
        QCOMPARE(b.planer->positionsbreite, 77);
        QCOMPARE(b.gitter->verticalHeader()->defaultSectionSize(), 31);
        QVERIFY(!b.gitter->wordWrap());
        QVERIFY(b.gitter->alternatingRowColors());
        QCOMPARE(b.gitter->horizontalHeader()->sectionSize(3), 140);
        QVERIFY(b.gitter->horizontalHeader()->isSectionHidden(5));
        QCOMPARE(b.modell->headerData(4, Qt::Horizontal).toString(), "Gruppe");
        // Only the horizontal part is compared; the vertical flag is masked out.
        QCOMPARE(b.modell->headerData(4, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
                 int(Qt::AlignRight));
    }

    void gridColumnsComeBackInTheirOrder_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("entworfen");
        QTest::newRow("umgekehrt") << "11,10,9,8,7,6,5,4,3,2,1,0"
                                   << "0,1,2,3,4,5,6,7,8,9,10,11";
        // With twelve columns some positions have two digits. Sorted as text, 10 would come before
        // 2 and the columns would return in the wrong order.
        QTest::newRow("zweistellige Positionen") << "3,0,11,1,2,4,5,6,7,8,10,9"
                                                              << "0,1,2,3,4,5,6,7,8,9,10,11";
        // Here the loading window starts in an order of its own, so restoring must work from any
        // arrangement, not just from 0 to 11.
        QTest::newRow("anders entworfen") << "2,5,8,11,0,3,6,9,1,4,7,10"
                                          << "11,0,10,1,9,2,8,3,7,4,6,5";
    }

    void gridColumnsComeBackInTheirOrder()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QString, entworfen);
        Fenster a;
        a.spaltenordnen(zahlen(gespeichert));
        // Makes sure the starting order is right before it is saved; otherwise a later mismatch
        // could come from the helper.
        QCOMPARE(a.spaltenreihenfolge(), zahlen(gespeichert));
        QVERIFY(Formularzustandspeichern(&a, "", "Fuehrungsliste", true));

        Fenster b;
        b.spaltenordnen(zahlen(entworfen));
        QString sortierung;
        QVERIFY(Formularzustandladen(&b, sortierung));
        QCOMPARE(b.spaltenreihenfolge(), zahlen(gespeichert));
    }

    void withoutSavedStateNothingChanges()
    {
        Fenster f;
        f.edit->setText("entworfen");
        QString sortierung = "von";
        // Without a saved state the load reports false and touches neither the sort order nor the
        // controls.
        QVERIFY(!Formularzustandladen(&f, sortierung, "Fuehrungsliste"));
        QCOMPARE(sortierung, "von");
        QCOMPARE(f.edit->text(), "entworfen");
        QVERIFY(Layoutnamenlesen(&f).isEmpty());
        QVERIFY(Layoutnamenlesen(nullptr).isEmpty());
    }

    void changedListsAndShorterChoicesKeepTheirState()
    {
        Fenster a({"Nord", "Süd", "West"});
        a.ankreuzen("Nord");
        a.ankreuzen("West");
        QVERIFY(Formularzustandspeichern(&a, "", "", true));
        // The box has the indexes 0 to 2, so 3 points past its end. Loading must ignore it and
        // keep the current choice of 1.
        QSettings(speicher()).setValue("Fuehrungsliste/Zeitraum/itemindex", 3);   // saved with more entries

        // The order differs from the saved one, so ticks have to be matched by text, not by row.
        // Süd was saved without a tick and loses the one set here.
        Fenster b({"West", "Ost", "Nord", "Süd"});
        b.ankreuzen("Ost");
        b.ankreuzen("Süd");
        b.auswahl->setCurrentIndex(1);
        QString sortierung;
        QVERIFY(Formularzustandladen(&b, sortierung));
        QVERIFY(b.angekreuzt("West"));
        QVERIFY(b.angekreuzt("Nord"));
        QVERIFY(!b.angekreuzt("Süd"));
        QVERIFY(b.angekreuzt("Ost"));      // not saved: keeps its tick
        QCOMPARE(b.auswahl->currentIndex(), 1);
    }

    void controlsLeftOutAreNotSaved()
    {
        Fenster a;
        a.edit->setText("nicht speichern");
        a.box->setChecked(true);
        // Controls are left out by object name. The check box is saved along with the rest, which
        // shows that the edit is empty because of the list and not because saving failed.
        QVERIFY(Formularzustandspeichern(&a, "", "Guideliste", true, {"Edit1"}));
        Fenster b;
        QString sortierung;
        QVERIFY(Formularzustandladen(&b, sortierung));
        QCOMPARE(b.edit->text(), "");
        QVERIFY(b.box->isChecked());
    }

    void namedViewsLiveBesideTheDefaultState()
    {
        ansichtSpeichern("Standard", "Fuehrungsliste", true);
        Fenster f;
        // As long as there are no named views, the entry for the default state carries the name it
        // was saved under. Beside named views it is plain (default) and comes last.
        QCOMPARE(Layoutnamenlesen(&f), QStringList{"(default)Fuehrungsliste"});

        ansichtSpeichern("B", "beta");
        ansichtSpeichern("A", "Alpha");
        ansichtSpeichern("Standard neu", "Fuehrungsliste", true);   // keeps the views
        QCOMPARE(Layoutnamenlesen(&f), (QStringList{"Alpha", "beta", "(default)"}));
        QCOMPARE(ansichtLaden("Alpha"), "A");
        QCOMPARE(ansichtLaden("beta"), "B");
        QCOMPARE(ansichtLaden("Fuehrungsliste"), "Standard neu");
        QCOMPARE(ansichtLaden("(default)"), "Standard neu");
        // An unknown name falls back to the default state, so a deleted view does not leave the
        // window without one.
        QCOMPARE(ansichtLaden("gibt es nicht"), "Standard neu");

        Formularzustandloeschen(&f, "Alpha");
        QCOMPARE(m_antworten.texte(), QStringList{"Die Ansicht „Alpha“ wurde gelöscht."});
        QCOMPARE(Layoutnamenlesen(&f), (QStringList{"beta", "(default)"}));
        QCOMPARE(ansichtLaden("beta"), "B");
        QCOMPARE(ansichtLaden("Alpha"), "Standard neu");

        m_antworten.leeren();
        // Deleting by the name of the default state removes all views with it, beta included.
        // Afterwards there is nothing left to fall back to, and loading beta returns false.
        Formularzustandloeschen(&f, "Fuehrungsliste");
        QCOMPARE(m_antworten.texte(), QStringList{"Bitte schließen Sie das Formular.\n"
                                                  "Die Formulardaten werden nach dem erneuten Öffnen zurückgesetzt."});
        QVERIFY(Layoutnamenlesen(&f).isEmpty());
        QString sortierung;
        QVERIFY(!Formularzustandladen(&f, sortierung, "beta"));
    }

    void defaultEntryDeletesEverything()
    {
        ansichtSpeichern("Standard", "", true);
        ansichtSpeichern("A", "Alpha");
        Fenster f;
        QCOMPARE(Layoutnamenlesen(&f), (QStringList{"Alpha", "(default)"}));
        // Uses the last entry as a user would pick it from the list: (default) deletes everything,
        // just like the name of the default state.
        Formularzustandloeschen(&f, Layoutnamenlesen(&f).last());
        QVERIFY(Layoutnamenlesen(&f).isEmpty());
    }

    void aViewNeedsAName()
    {
        Fenster f;
        // Only the default state may be saved without a name; here the save is refused with a
        // message and nothing is stored.
        QVERIFY(!Formularzustandspeichern(&f, "", "", false));
        QCOMPARE(m_antworten.texte(), QStringList{"Bitte geben Sie einen Namen für die Ansicht ein."});
        QVERIFY(Layoutnamenlesen(&f).isEmpty());
    }

    void namesWithAnyCharactersStayApart()
    {
        // QSettings treats the slash as a group separator, so such names need encoding. %41 is the
        // percent code for A, so both must remain separate keys, which means the percent sign
        // itself has to be encoded too.
        const QStringList namen{"Meine/Ansicht", "a\\b", "100 %", "%41", "A", "Ä ö ß", "[General]", "x=y;z#",
                                " Leer ", "..", "_Liste", "Tab\tEnde", "\"zitiert\""};
        for (const QString &name : namen)
            ansichtSpeichern("Text von " + name, name);
        Fenster f;
        QStringList erwartet = namen;
        erwartet.sort(Qt::CaseInsensitive);
        erwartet << "(default)";
        QCOMPARE(Layoutnamenlesen(&f), erwartet);
        // Reading back only after everything is saved reveals names that overwrote each other.
        for (const QString &name : namen)
            QCOMPARE(ansichtLaden(name), "Text von " + name);

        Formularzustandloeschen(&f, "Meine/Ansicht");
        // One view is gone, but (default) still counts as an entry, so the size equals the number
        // of names.
        QCOMPARE(Layoutnamenlesen(&f).size(), namen.size());
        QCOMPARE(ansichtLaden("a\\b"), "Text von a\\b");
    }

    void entryTextsWithAnyCharactersStayApart()
    {
        // The same traps for entry texts: Nord is also the first part of Nord/Süd, %25 is the
        // percent code for %, and the empty text needs a key of its own.
        const QStringList texte{"Nord/Süd", "Nord", "a\\b", "%", "", "x=y", "%25"};
        Fenster a(texte);
        a.ankreuzen("Nord/Süd");
        a.ankreuzen("%");
        a.ankreuzen("");
        QVERIFY(Formularzustandspeichern(&a, "", "Liste", false));
        Fenster b(texte);
        QString sortierung;
        QVERIFY(Formularzustandladen(&b, sortierung, "Liste"));
        // Checks the unticked entries too, since a shared key would tick a second entry along with
        // the right one.
        for (const QString &text : texte)
            QCOMPARE(b.angekreuzt(text), text == "Nord/Süd" || text == "%" || text.isEmpty());
    }
};

QTEST_MAIN(TestFormsave)
#include "tst_formsave.moc"
