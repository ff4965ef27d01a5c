// The dialog "Pflichtfelder": which fields it lists, how it ticks them from
// the section, what "speichern" and "Arbbruch" write, and the marking colour.

#include "SkriptAntwortgeber.h"
#include "common/Feldbindung.h"
#include "common/Feldreihenfolge.h"
#include "common/Sitzung.h"
#include "common/Umgebung.h"
#include "controls/Tabulatorreihenfolge.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Tools.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Visible fields with hidden ones between them, one field shown twice,
// a hidden group box and an unbound edit.
class Fenster : public QWidget
{
public:
    // Reads datenbank while it binds the fields, so the data module must exist before a Fenster is
    // built. The tests never show the window, which leaves isVisible() false for its children;
    // only an explicit hide() tells the fields apart.
    Fenster()
    {
        feld(new QLineEdit(this), datenbank->Fuehrungen, "zeta");
        feld(new QLineEdit(this), nullptr, "versteckt")->hide();
        auto *gruppe = new QGroupBox(this);
        feld(new QLineEdit(gruppe), datenbank->Gruppen, "alpha");
        feld(new QLineEdit(gruppe), nullptr, "intern")->hide();
        feld(new QLineEdit(gruppe), nullptr, "Beta");
        feld(new QComboBox(gruppe), datenbank->Gruppen, "alpha");
        feld(new QComboBox(gruppe), datenbank->Fuehrungen, "thema", "titel");
        auto *aus = new QGroupBox(this);
        // The edit is not hidden itself, only through its group box, so the state of the parents
        // counts too.
        feld(new QLineEdit(aus), nullptr, "ausgeblendet");
        aus->hide();
        new QLineEdit(this);
    }

    // Hands the widget back so that hide() can be chained to the binding; an empty liste means the
    // field has no separate list column.
    static QWidget *feld(QWidget *w, Datenmenge *menge, const QString &name, const QString &liste = {})
    {
        Feldbinden(w, menge, name, liste);
        return w;
    }
};

QStringList texte(const QListWidget *liste)
{
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t << liste->item(i)->text();
    return t;
}

QStringList angekreuzt(const QListWidget *liste)
{
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked)
            t << liste->item(i)->text();
    return t;
}

} // namespace

// One data module serves the whole class, while init() resets file, colour and recorded messages
// for each test. A test builds a Fenster, hands it to the dialog through Comp and Fenstername, and
// sets both before show(), which fills the list.
class TestTabulatorreihenfolge : public QObject
{
    Q_OBJECT
    QTemporaryDir m_programm;
    QTemporaryDir m_registry;
    // Declared after the temporary directories and therefore destroyed before they are removed.
    std::unique_ptr<TDatenbank> m_modul;
    SkriptAntwortgeber m_antworten;
    // The expected rows in sorted order: alpha is bound twice but listed once, a field of
    // Fuehrungen appears under "Angebote", the combo box with the list column titel goes by that
    // name, and an unbound field has no prefix.
    const QStringList m_liste{"Angebote.titel", "Angebote.zeta", "Beta", "Gruppen.alpha"};

    // A failing QVERIFY2 leaves just this helper; the calling test is marked as failed but runs
    // on.
    void abschnitt(const QList<Feldeintrag> &eintraege)
    {
        QString fehler;
        QVERIFY2(Feldreihenfolgeschreiben("Führung", eintraege, fehler), qPrintable(fehler));
    }

private slots:
    void initTestCase()
    {
        setzeProgrammpfad(m_programm.path());
        // Must come before the first QSettings object is created, since a path set later does not
        // reach existing objects.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_registry.path());
        Globalkonfig = TKonfig{};
        Benutzerangemeldet = false;   // the data module's datasets without a database
        m_modul = std::make_unique<TDatenbank>();
    }

    void init()
    {
        QFile::remove(Konfigurationsdatei());
        // A value other than -1 means the marking is on, so the dialogs start with CheckBox1
        // ticked.
        Globalkonfig.pflichtfeldmarkierungsfarbe = 0x0000FF;
        m_antworten.leeren();
    }

    void listsEveryVisibleFieldOnceAndTicksByName()
    {
        // Saved when the window had one field more: by position the ticks would shift.
        abschnitt({{"Angebote.alt", false}, {"Angebote.titel", false}, {"Angebote.zeta", true},
                   {"Beta", false}, {"Gruppen.alpha", true}});
        Fenster fenster;
        TTabreihenfolge dialog;
        dialog.Comp = &fenster;
        dialog.Fenstername = "Führung";
        dialog.show();
        QCOMPARE(dialog.GroupBox1->title(), "Führung");
        QCOMPARE(texte(dialog.CheckListBox1), m_liste);
        // The saved entry at index 2 is Angebote.zeta, but row 2 of the present list is Beta;
        // matching by position would tick Beta.
        QCOMPARE(angekreuzt(dialog.CheckListBox1), (QStringList{"Angebote.zeta", "Gruppen.alpha"}));
        QCOMPARE(dialog.CheckListBox1->currentRow(), 0);
        QVERIFY(dialog.CheckBox1->isChecked());
        QVERIFY(dialog.Farbbutton->isEnabled());
        QVERIFY(m_antworten.meldungen.isEmpty());
    }

    void saveWritesTheListInItsOrder()
    {
        Fenster fenster;
        TTabreihenfolge dialog;
        dialog.Comp = &fenster;
        dialog.Fenstername = "Führung";
        dialog.show();
        // No section is stored at this point, so the rows start unticked and row 2, Beta, becomes
        // the one ticked entry.
        dialog.CheckListBox1->item(2)->setCheckState(Qt::Checked);
        QTest::mouseClick(dialog.Speichernbutton, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QList<Feldeintrag> erwartet;
        for (const QString &feld : m_liste)
            erwartet.append({feld, feld == "Beta"});
        QCOMPARE(Feldreihenfolgelesen("Führung"), erwartet);
    }

    void cancelWritesNothing()
    {
        // A single stored entry makes a stray save visible: it would leave four entries instead of
        // one.
        abschnitt({{"Beta", true}});
        Fenster fenster;
        TTabreihenfolge dialog;
        dialog.Comp = &fenster;
        dialog.Fenstername = "Führung";
        dialog.show();
        dialog.CheckListBox1->item(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(dialog.Abbruchbutton, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(Feldreihenfolgelesen("Führung"), (QList<Feldeintrag>{{"Beta", true}}));
    }

    void markingSwitchedOffIsWrittenAndAColourChosenToo()
    {
        Globalkonfig.pflichtfeldmarkierungsfarbe = -1;
        Fenster fenster;
        TTabreihenfolge dialog;
        dialog.Comp = &fenster;
        dialog.Fenstername = "Führung";
        dialog.show();
        const IniDatei ini(Konfigurationsdatei());
        QVERIFY(!dialog.CheckBox1->isChecked());
        QVERIFY(!dialog.Farbbutton->isEnabled());
        // The default passed is 0 and init() removed the file, so reading -1 shows that opening
        // the dialog already wrote the key.
        QCOMPARE(ini.readInteger("global", "Pflichtfeldmarkierungsfarbe", 0), -1);

        QTest::mouseClick(dialog.CheckBox1, Qt::LeftButton);
        QVERIFY(dialog.Farbbutton->isEnabled());
        // The answer is looked up by the class name of the dialog that opens, and so has to be in
        // place before the click on Farbbutton.
        m_antworten.fenster["QColorDialog"] = [](QDialog &d) {
            static_cast<QColorDialog &>(d).setCurrentColor(QColor(0x12, 0x34, 0x56));
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(dialog.Farbbutton, Qt::LeftButton);
        // Red sits in the lowest byte: 0x12, 0x34, 0x56 become 0x56 << 16 | 0x34 << 8 | 0x12 =
        // 0x563412.
        QCOMPARE(Globalkonfig.pflichtfeldmarkierungsfarbe, 0x563412);
        QCOMPARE(ini.readInteger("global", "Pflichtfeldmarkierungsfarbe", 0), 0x563412);

        // Switching off overwrites the chosen colour with -1, in memory as well as in the file.
        QTest::mouseClick(dialog.CheckBox1, Qt::LeftButton);
        QCOMPARE(Globalkonfig.pflichtfeldmarkierungsfarbe, -1);
        QCOMPARE(ini.readInteger("global", "Pflichtfeldmarkierungsfarbe", 0), -1);
        QVERIFY(!dialog.Farbbutton->isEnabled());
    }

    void withoutWindowTheDialogCloses()
    {
        TTabreihenfolge dialog;
        dialog.show();
        // Lets a close that was queued during show() run before the checks.
        QCoreApplication::processEvents();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestTabulatorreihenfolge)
#include "tst_tabulatorreihenfolge.moc"
