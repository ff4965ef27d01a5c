// Mandatory fields and field order of a window after its section of
// "config.ini": the field names of bound controls, the check that colours
// empty mandatory fields red, the marking and its reset, and the tab order.

#include "common/Feldbindung.h"
#include "common/Feldreihenfolge.h"
#include "common/Pflichtfelder.h"
#include "common/Sitzung.h"
#include "common/Umgebung.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Tools.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The booking window's fields: one on the window itself, four in a group
// box (the first of them the group's name), a hidden one, and a last one.
class Buchungsfenster : public QWidget
{
public:
    // The controls belong to their Qt parents and go with the window, so these pointers are valid
    // for its lifetime and are never deleted here.
    QLineEdit *ansprechpartner, *name, *versteckt, *bemerkung;
    QComboBox *altersstruktur, *anrede;

    // Creation order is part of the test data, because the expected positions count the widgets
    // within their parent. In the group box name is 0, altersstruktur 1 and anrede 2; on the
    // window ansprechpartner is 0, the group box itself 1 and bemerkung 2. Adding a control in
    // between shifts the numbers in the check's table.
    Buchungsfenster()
    {
        ansprechpartner = edit(this, datenbank->Fuehrungen, "ansprechpartner");
        auto *gruppe = new QGroupBox(this);
        new QVBoxLayout(gruppe);   // not a widget: does not count for the position
        name = edit(gruppe, datenbank->Gruppen, "name");
        altersstruktur = new QComboBox(gruppe);
        altersstruktur->addItems({"", "Kinder", "Erwachsene"});
        // The last argument is the list field of a lookup: the control is bound to one field and
        // shows another.
        Feldbinden(altersstruktur, datenbank->Fuehrungen, "FuehrungenAltersstruktur", "bezeichnung");
        anrede = new QComboBox(gruppe);
        anrede->addItems({"", "Frau", "Herr"});
        Feldbinden(anrede, datenbank->Gruppen, "anrede");
        versteckt = edit(gruppe, nullptr, "intern");
        versteckt->hide();
        bemerkung = edit(this, nullptr, "bemerkung");
    }

    // Static, so that the tab order test can place bound edits in a parent of its own. Without a
    // dataset the control's field name is the bare field, without a prefix.
    static QLineEdit *edit(QWidget *eltern, Datenmenge *menge, const QString &feld)
    {
        auto *e = new QLineEdit(eltern);
        Feldbinden(e, menge, feld);
        return e;
    }

    // Gives each control a value, so that a test empties just the fields it names. Index 0 of both
    // combo boxes is the empty entry, hence the indexes 1 and 2.
    void fuellen()
    {
        for (QLineEdit *e : {ansprechpartner, name, versteckt, bemerkung})
            e->setText("x");
        altersstruktur->setCurrentIndex(1);
        anrede->setCurrentIndex(2);
    }

    // Looks a control up by the name Steuerelementfeldname gives it, the same name the section
    // uses. An unknown name gives nullptr, which the callers do not check, so they may pass names
    // from m_felder only. The hidden field has to be found too, since the colour checks run over
    // the whole list.
    QWidget *feld(const QString &name) const
    {
        for (QWidget *w : Feldsteuerelemente(const_cast<Buchungsfenster *>(this)))
            if (Steuerelementfeldname(w) == name)
                return w;
        return nullptr;
    }
};

// Base is the palette role behind the text of entry fields. Reading it from the palette needs no
// painting, so the window never has to be shown.
QColor grund(const QWidget *w) { return w->palette().color(QPalette::Base); }

} // namespace

// Each test writes a section to a configuration file under a temporary program path, builds a
// fresh window and lets the functions under test read that section. The data module lives for the
// whole run, because the windows bind their controls to its datasets.
class TestPflichtfelder : public QObject
{
    Q_OBJECT
    QTemporaryDir m_programm;
    std::unique_ptr<TDatenbank> m_modul;
    // The names in the order the controls are created. Controls of Fuehrungen carry the prefix
    // "Angebote", not the name of the dataset, and the two fields without a dataset have no
    // prefix.
    const QStringList m_felder{"Angebote.ansprechpartner", "Gruppen.name", "Angebote.Altersstruktur",
                               "Gruppen.anrede", "intern", "bemerkung"};

    // A failed QVERIFY2 leaves this helper only, not the calling test, which then goes on with a
    // missing or old section; the failure is still reported.
    void abschnitt(const QString &fenster, const QList<Feldeintrag> &eintraege)
    {
        QString fehler;
        QVERIFY2(Feldreihenfolgeschreiben(fenster, eintraege, fehler), qPrintable(fehler));
    }

    // Every field of the booking window mandatory except "intern", plus one
    // field the window does not have.
    void buchungsabschnitt()
    {
        QList<Feldeintrag> eintraege;
        for (const QString &feld : m_felder)
            eintraege.append({feld, feld != "intern"});
        // A mandatory entry without a control must not count as empty: with the window filled the
        // check still has to give -1.
        eintraege.append({"Gruppen.fehlt", true});
        abschnitt("Buchung", eintraege);
    }

private slots:
    // The order matters: the path must point to the temporary folder before a configuration file
    // is touched, and the login flag must be false before the data module is constructed.
    void initTestCase()
    {
        setzeProgrammpfad(m_programm.path());
        Globalkonfig = TKonfig{};
        Benutzerangemeldet = false;   // the data module's datasets without a database
        m_modul = std::make_unique<TDatenbank>();
    }

    // Runs before each data row, so no section of an earlier row is left over. It does no harm if
    // the file does not exist yet.
    void init() { QFile::remove(Konfigurationsdatei()); }

    void fieldNameOfAControl_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("menge");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("listenfeld");
        QTest::addColumn<QString>("name");
        QTest::newRow("Edit der Führungen") << "edit" << "Fuehrungen" << "ansprechpartner" << ""
                                            << "Angebote.ansprechpartner";
        QTest::newRow("Edit der Gruppen") << "edit" << "Gruppen" << "name" << "" << "Gruppen.name";
        // The second dataset on tours gets no prefix, so its field stays "von" instead of becoming
        // "Angebote.von".
        QTest::newRow("zweiter Cursor") << "edit" << "Fuehrungen2" << "von" << "" << "von";
        QTest::newRow("ohne Datenmenge") << "edit" << "" << "bemerkung" << "" << "bemerkung";
        QTest::newRow("Combobox") << "combo" << "Gruppen" << "anrede" << "" << "Gruppen.anrede";
        // For a lookup the list field names the control, not the bound one: bound to thema and
        // showing titel, it is "Angebote.titel".
        QTest::newRow("Lookup: Listenfeld") << "combo" << "Fuehrungen" << "thema" << "titel" << "Angebote.titel";
        // The exception to the list field rule, which would give "Angebote.bezeichnung" here.
        QTest::newRow("Lookup Altersstruktur") << "combo" << "Fuehrungen" << "FuehrungenAltersstruktur"
                                               << "bezeichnung" << "Angebote.Altersstruktur";
        QTest::newRow("ungebunden") << "edit" << "Fuehrungen" << "" << "" << "";
        // The check box is bound like the others, yet its name is empty: the kind of control
        // decides, not the binding.
        QTest::newRow("andere Art") << "checkbox" << "Fuehrungen" << "bezahlt" << "" << "";
    }

    void fieldNameOfAControl()
    {
        QFETCH(QString, art);
        QFETCH(QString, menge);
        QFETCH(QString, feld);
        QFETCH(QString, listenfeld);
        QFETCH(QString, name);
        std::unique_ptr<QWidget> w;
        if (art == "edit")
            w = std::make_unique<QLineEdit>();
        else if (art == "combo")
            w = std::make_unique<QComboBox>();
        else
            w = std::make_unique<QCheckBox>();
        // An empty or unknown name in the table gives nullptr, which stands for a binding without
        // a dataset.
        Datenmenge *datenmenge = menge == "Fuehrungen"    ? datenbank->Fuehrungen
                                 : menge == "Fuehrungen2" ? datenbank->Fuehrungen2
                                 : menge == "Gruppen"     ? datenbank->Gruppen
                                                          : nullptr;
        if (!feld.isEmpty())
            Feldbinden(w.get(), datenmenge, feld, listenfeld);
        QCOMPARE(Steuerelementfeldname(w.get()), name);
    }

    // leer lists the fields to empty, rot those that must turn red. position is the place of the
    // last empty mandatory field within its own parent, or -1 if there is none.
    void checkColoursEmptyMandatoryFields_data()
    {
        QTest::addColumn<QStringList>("leer");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("rot");
        QTest::newRow("alles ausgefüllt") << QStringList{} << -1 << QStringList{};
        QTest::newRow("erstes Feld der Gruppe") << QStringList{"Gruppen.name"} << 0 << QStringList{"Gruppen.name"};
        QTest::newRow("Combobox") << QStringList{"Gruppen.anrede"} << 2 << QStringList{"Gruppen.anrede"};
        QTest::newRow("Lookup-Combobox") << QStringList{"Angebote.Altersstruktur"} << 1
                                         << QStringList{"Angebote.Altersstruktur"};
        QTest::newRow("nicht benötigt") << QStringList{"intern"} << -1 << QStringList{};
        // The positions found are 0 on the window, 0 in the group box and 2 on the window for
        // bemerkung; the last one is the result. intern is empty as well but not mandatory, so it
        // neither turns red nor counts.
        QTest::newRow("mehrere: das letzte zählt")
            << QStringList{"Angebote.ansprechpartner", "Gruppen.name", "bemerkung", "intern"} << 2
            << QStringList{"Angebote.ansprechpartner", "Gruppen.name", "bemerkung"};
    }

    void checkColoursEmptyMandatoryFields()
    {
        QFETCH(QStringList, leer);
        QFETCH(int, position);
        QFETCH(QStringList, rot);
        buchungsabschnitt();
        Buchungsfenster f;
        f.fuellen();
        // Taken before the check, as the reference for the fields that must keep their colour.
        const QColor vorher = grund(f.name);
        for (const QString &feld : leer) {
            QWidget *w = f.feld(feld);
            // The table names edits and combo boxes only, so whatever is not an edit can be cast
            // to a combo box without a test.
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->clear();
            else
                static_cast<QComboBox *>(w)->setCurrentIndex(0);
        }
        QCOMPARE(Pflichtfelderpruefen(&f, "Buchung"), position);
        // Runs over the filled fields too, so a check that colours too much fails here as well.
        for (const QString &feld : m_felder)
            QCOMPARE(grund(f.feld(feld)), rot.contains(feld) ? QColor(Qt::red) : vorher);
    }

    // The count decides, not the entries: Feld0 is complete, mandatory and empty in the window,
    // but with a count of 0 or a count that is no number it must not be read.
    void withoutEntriesTheCheckGivesTheStartValue_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("kein Abschnitt") << QByteArray("[global]\nx=1\n");
        QTest::newRow("Felderanzahl 0") << QByteArray("[TabReihenfolge_Buchung]\nFelderanzahl=0\nFeld0=Gruppen.name\n"
                                                      "Feld0_benoetigt=1\n");
        QTest::newRow("Felderanzahl kein Wert")
            << QByteArray("[TabReihenfolge_Buchung]\nFelderanzahl=viele\nFeld0=Gruppen.name\nFeld0_benoetigt=1\n");
    }

    // The file is written by hand, since abschnitt() could not produce a broken count. The window
    // stays unfilled, so an entry read by mistake would colour name and change the result. The
    // third argument is the start value, returned unchanged as 7 and by default -1.
    void withoutEntriesTheCheckGivesTheStartValue()
    {
        QFETCH(QByteArray, inhalt);
        QFile datei(Konfigurationsdatei());
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
        datei.close();
        Buchungsfenster f;
        QCOMPARE(Pflichtfelderpruefen(&f, "Buchung"), -1);
        QCOMPARE(Pflichtfelderpruefen(&f, "Buchung", 7), 7);
        // bemerkung appears in none of these files and serves as the untouched reference.
        QCOMPARE(grund(f.name), grund(f.bemerkung));
    }

    void markingAndReset()
    {
        buchungsabschnitt();
        Buchungsfenster f;
        const QColor standard = grund(f.bemerkung);
        // Blue is in the high byte and red in the low one: 00 blue, FF green, FF red. Read as the
        // usual RGB the same number would be cyan.
        Globalkonfig.pflichtfeldmarkierungsfarbe = 0x00FFFF;   // yellow in the stored notation
        Pflichtfeldermarkieren(&f, "Buchung");
        for (const QString &feld : m_felder)
            QCOMPARE(grund(f.feld(feld)), feld == "intern" ? standard : QColor(Qt::yellow));

        Feldfarbenzuruecksetzen(&f);
        for (const QString &feld : m_felder)
            QCOMPARE(grund(f.feld(feld)), standard);

        // Both values switch the marking off, so black, which is 0, cannot be a marking colour.
        // The fields have their standard colour again at this point, so any marking would show.
        for (int ausgeschaltet : {-1, 0}) {
            Globalkonfig.pflichtfeldmarkierungsfarbe = ausgeschaltet;
            Pflichtfeldermarkieren(&f, "Buchung");
            for (const QString &feld : m_felder)
                QCOMPARE(grund(f.feld(feld)), standard);
        }
    }

    // Entry i moves its field to place i, the rest closes up. From a,b,c,d,e,f, "c" gives
    // c,a,b,d,e,f and "titel", the lookup e, gives c,e,a,b,d,f. The unknown name uses up place 2,
    // and "a" at place 3 gives c,e,b,a,d,f.
    void tabOrderFollowsTheSection_data()
    {
        QTest::addColumn<QStringList>("felder");
        QTest::addColumn<QStringList>("reihenfolge");
        QTest::newRow("Eintrag i an Stelle i") << QStringList{"c", "titel", "gibtsnicht", "a"}
                                               << QStringList{"c", "e", "b", "a", "d", "f"};
        QTest::newRow("mit Vorsatz") << QStringList{"Angebote.von", "d"} << QStringList{"f", "d", "a", "b", "c", "e"};
        QTest::newRow("leerer Abschnitt") << QStringList{} << QStringList{"a", "b", "c", "d", "e", "f"};
    }

    void tabOrderFollowsTheSection()
    {
        QFETCH(QStringList, felder);
        QFETCH(QStringList, reihenfolge);
        QList<Feldeintrag> eintraege;
        for (const QString &feld : felder)
            eintraege.append({feld, false});
        abschnitt("Reihenfolge", eintraege);

        // The fields in a group box between two controls of the window.
        QWidget fenster;
        auto *davor = new QLineEdit(&fenster);
        davor->setObjectName("davor");
        auto *gruppe = new QGroupBox(&fenster);
        for (const char *name : {"a", "b", "c", "d"})
            Buchungsfenster::edit(gruppe, nullptr, name)->setObjectName(name);
        // The section finds this control by its list field "titel", not by "thema".
        auto *lookup = new QComboBox(gruppe);
        lookup->setObjectName("e");
        Feldbinden(lookup, nullptr, "thema", "titel");
        auto *von = Buchungsfenster::edit(gruppe, datenbank->Fuehrungen, "von");
        von->setObjectName("f");
        auto *danach = new QLineEdit(&fenster);
        danach->setObjectName("danach");

        Tabreihenfolgesetzen(gruppe, "Reihenfolge");
        QStringList tabfolge;
        // The focus chain is a ring that comes back to the window, which ends the loop. The group
        // box is part of it but takes no tab focus, so the policy test leaves it out. davor and
        // danach must keep their places around the group.
        for (QWidget *w = fenster.nextInFocusChain(); w != &fenster; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                tabfolge << w->objectName();
        QCOMPARE(tabfolge.join(","), "davor," + reihenfolge.join(",") + ",danach");
    }
};

// Widgets need the QApplication that this macro creates.
QTEST_MAIN(TestPflichtfelder)
#include "tst_pflichtfelder.moc"
