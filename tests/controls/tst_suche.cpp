// The filter dialog driven like a user would (field, operator, value, OK) and
// the quick search's walk, its return to the last match and its message.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "controls/Fuehrungssuchen.h"
#include "controls/Suche.h"
#include "data/Abfrage.h"
#include "data/Feldtitel.h"
#include "data/Tabelle.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

class TestSuche : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<Tabelle> m_gruppen;

    QString notation(QString text) const
    {
        const QChar quote = m_db->engine() == Engine::MySQL ? QLatin1Char('`') : QLatin1Char('"');
        return text.replace(QLatin1Char('['), quote).replace(QLatin1Char(']'), quote);
    }

    QStringList namen(Datenmenge &d)
    {
        QStringList liste;
        for (d.first(); !d.eof(); d.next())
            liste << d.fieldByName("name").asString();
        return liste;
    }

    void gruppe(const QString &name, const QString &strasse, bool institution)
    {
        m_db->sql("insert into gruppen (name, strasse, institution) values (?, ?, ?)",
                  {name, strasse.isNull() ? QVariant() : QVariant(strasse), institution});
    }

    // Chooses an entry by its text, or a field by its name (the entry's data).
    static void waehle(QComboBox *box, const QString &text)
    {
        int index = box->findData(text);
        if (index < 0)
            index = box->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        box->setCurrentIndex(index);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        gruppe("Hauptschule", "Hauptstraße 1", true);
        gruppe("Markt", "Am Markt 2", false);
        gruppe("O'Hara", "bahnhofstr. 5", false);
        gruppe("Berlin", "", true);
        gruppe("berliner Dom", "Lindenstr 3", true);
        gruppe("Zoo", QString(), false);
        m_gruppen = std::make_unique<Tabelle>(&m_db->verbindung(), "gruppen");
        m_gruppen->setIndexFieldNames("zaehler");
        m_gruppen->open();
    }

    void init()
    {
        m_gruppen->setFiltered(false);
        m_gruppen->setFilter({});
    }

    void filterdialog_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("verknuepfung");   // "", "und", "oder"
        QTest::addColumn<QString>("feld2");
        QTest::addColumn<QString>("op2");
        QTest::addColumn<QString>("wert2");
        QTest::addColumn<bool>("nichtfiltern");
        QTest::addColumn<QString>("filterstring");
        QTest::addColumn<bool>("sql");
        QTest::addColumn<QStringList>("zeilen");   // the filtered rows; empty: not filtered
        QTest::newRow("ist gleich") << "name" << "ist gleich" << "O'Hara" << "" << "" << "" << "" << false
                                    << "([name]='O''Hara')" << false << QStringList{"O'Hara"};
        QTest::newRow("ist leer") << "strasse" << "ist leer" << "" << "" << "" << "" << "" << false
                                  << "([strasse] is null or [strasse]='')" << false << QStringList{"Berlin", "Zoo"};
        QTest::newRow("und") << "name" << "ist größer" << "M" << "und" << "strasse" << "ist nicht leer" << "" << false
                             << "([name]>'M')and([strasse] is not null and [strasse]<>'')" << false
                             << QStringList{"Markt", "O'Hara"};
        QTest::newRow("oder") << "name" << "ist kleiner" << "C" << "oder" << "strasse" << "ist leer" << "" << false
                              << "([name]<'C')or([strasse] is null or [strasse]='')" << false
                              << QStringList{"Berlin", "berliner Dom", "Zoo"};
        QTest::newRow("Boolean") << "institution" << "ist gleich" << "Wahr" << "" << "" << "" << "" << false
                                 << "([institution]=1)" << false << QStringList{"Hauptschule", "Berlin", "berliner Dom"};
        QTest::newRow("nichtfiltern") << "name" << "ist ungleich" << "Zoo" << "" << "" << "" << "" << true
                                      << "([name]<>'Zoo')" << false << QStringList{};
        QTest::newRow("enthält") << "strasse" << "enthält" << "str" << "und" << "name" << "ist gleich" << "Zoo" << false
                                 << "([strasse] like '%str%' escape '!')and([name]='Zoo')" << true << QStringList{};
        QTest::newRow("enthält nicht") << "name" << "enthält nicht" << "'" << "" << "" << "" << "" << false
                                       << "([name] not like '%''%' escape '!')" << true << QStringList{};
    }

    void filterdialog()
    {
        QFETCH(QString, feld);
        QFETCH(QString, op);
        QFETCH(QString, wert);
        QFETCH(QString, verknuepfung);
        QFETCH(QString, feld2);
        QFETCH(QString, op2);
        QFETCH(QString, wert2);
        QFETCH(bool, nichtfiltern);
        QFETCH(QString, filterstring);
        QFETCH(bool, sql);
        QFETCH(QStringList, zeilen);

        TSuchen dialog;
        dialog.Suchtabelle = m_gruppen.get();
        dialog.nichtfiltern = nichtfiltern;
        dialog.ComboBox2->addItems({"enthält", "enthält nicht"});
        dialog.show();
        QVERIFY(dialog.abbruch);
        QVERIFY(!dialog.Edit2->isEnabled());
        waehle(dialog.ComboBox1, feld);
        waehle(dialog.ComboBox2, op);
        dialog.Edit1->setText(wert);
        if (!verknuepfung.isEmpty()) {
            (verknuepfung == "und" ? dialog.undKriterium : dialog.oderKriterium)->click();
            QVERIFY(dialog.Edit2->isEnabled());
            waehle(dialog.ComboBox3, feld2);
            waehle(dialog.ComboBox4, op2);
            dialog.Edit2->setText(wert2);
        }
        dialog.OKButton->click();

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.abbruch);
        QCOMPARE(dialog.Filterstring, notation(filterstring));
        QCOMPARE(dialog.sql, sql);
        QCOMPARE(m_gruppen->filtered(), !zeilen.isEmpty());
        if (!zeilen.isEmpty())
            QCOMPARE(namen(*m_gruppen), zeilen);
        QCOMPARE(m_gruppen->controlsDisabled(), false);
    }

    void operatorboxes()
    {
        TSuchen dialog;
        const QStringList sechs{"ist gleich", "ist ungleich", "ist größer", "ist kleiner", "ist leer", "ist nicht leer"};
        for (QComboBox *box : {dialog.ComboBox2, dialog.ComboBox4}) {
            QStringList eintraege;
            for (int i = 0; i < box->count(); ++i)
                eintraege << box->itemText(i);
            QCOMPARE(eintraege, sechs);
        }
        dialog.Suchtabelle = m_gruppen.get();
        dialog.show();
        QCOMPARE(dialog.ComboBox1->count(), m_gruppen->fieldCount());
        // The fields by their German titles, sorted by them, the first chosen; never by their names.
        QCOMPARE(dialog.ComboBox1->currentText(), QString("Abteilung"));
        QCOMPARE(dialog.ComboBox1->currentData().toString(), QString("abteilung"));
        QCOMPARE(dialog.ComboBox1->itemText(dialog.ComboBox1->findData("email1dienst")), QString("E-Mail dienstlich"));
    }

    // A statement's columns take the titles of the table its "from" names first.
    void titelDerAbfrage()
    {
        Abfrage a(&m_db->verbindung());
        a.setSql("select zaehler, ansprechpartner, telefon from gruppen");
        QCOMPARE(Feldtitel(a, "ansprechpartner"), QString("Ansprechpartner"));
        QCOMPARE(Feldtitel(a, "telefon"), QString("Telefon privat"));
        a.setSql("select f.zaehler, f.ansprechpartner from fuehrungen f");
        QCOMPARE(Feldtitel(a, "ansprechpartner"), QString("Ansprechpartner am Tag der Führung"));
        QCOMPARE(Feldtitel(a, "unbekannt_1"), QString("Unbekannt"));
    }

    void sternwaehltIstGleich()
    {
        SkriptAntwortgeber antworten;
        TSuchen dialog;
        dialog.Suchtabelle = m_gruppen.get();
        dialog.show();
        waehle(dialog.ComboBox1, "name");
        waehle(dialog.ComboBox2, "ist kleiner");
        QTest::keyClicks(dialog.Edit1, "BER*");
        QCOMPARE(dialog.ComboBox2->currentText(), QString("ist gleich"));
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(dialog.Filterstring, notation("([name] like 'BER%' escape '!')"));
        QCOMPARE(namen(*m_gruppen), (QStringList{"Berlin", "berliner Dom"}));

        // A lone "*" is refused when the value is left, and stays.
        TSuchen zweiter;
        zweiter.Suchtabelle = m_gruppen.get();
        zweiter.show();
        zweiter.Edit1->setText("*");
        QFocusEvent verlassen(QEvent::FocusOut);
        QApplication::sendEvent(zweiter.Edit1, &verlassen);
        QCOMPARE(antworten.texte(), QStringList{"Dieses Suchkriterium ist nicht zulässig."});
        QCOMPARE(zweiter.Edit1->text(), QString("*"));
    }

    void abbruchLaesstUngefiltert_data()
    {
        QTest::addColumn<int>("taste");
        QTest::newRow("button") << 0;
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("F4") << int(Qt::Key_F4);
    }

    void abbruchLaesstUngefiltert()
    {
        QFETCH(int, taste);
        TSuchen dialog;
        dialog.Suchtabelle = m_gruppen.get();
        dialog.show();
        dialog.Edit1->setText("Zoo");
        if (taste)
            QTest::keyClick(&dialog, Qt::Key(taste));
        else
            dialog.AbbruchButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(dialog.abbruch);
        QVERIFY(dialog.Filterstring.isEmpty());
        QVERIFY(!m_gruppen->filtered());
    }

    void fehlerLassenDenDialogOffen()
    {
        SkriptAntwortgeber antworten;
        TSuchen dialog;
        dialog.Suchtabelle = m_gruppen.get();
        dialog.show();
        waehle(dialog.ComboBox1, "zaehler");
        dialog.Edit1->setText("drei");
        dialog.OKButton->click();
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.abbruch);
        QVERIFY(!m_gruppen->filtered());
        QCOMPARE(antworten.texte(), QStringList{"„drei“ ist kein gültiger Wert für das Feld „zaehler“."});

        // A query takes no filter: only its condition text, with nichtfiltern.
        Abfrage abfrage(&m_db->verbindung());
        abfrage.setSql("select * from gruppen");
        abfrage.open();
        TSuchen aufAbfrage;
        aufAbfrage.Suchtabelle = &abfrage;
        aufAbfrage.show();
        waehle(aufAbfrage.ComboBox1, "name");
        aufAbfrage.Edit1->setText("Zoo");
        aufAbfrage.OKButton->click();
        QVERIFY(aufAbfrage.isVisible());
        QCOMPARE(antworten.texte().last(), QString("Diese Liste kann nicht gefiltert werden."));
        aufAbfrage.nichtfiltern = true;
        aufAbfrage.OKButton->click();
        QVERIFY(!aufAbfrage.isVisible());
        QCOMPARE(aufAbfrage.Filterstring, notation("([name]='Zoo')"));
    }

    // "STR" finds the streets in any case one after the other; past the last
    // one the message comes and the dataset returns to the last match.
    void schnellsucheKehrtZumLetztenTrefferZurueck()
    {
        SkriptAntwortgeber antworten;
        TFuehrungssuche suche;
        suche.Tabelle = m_gruppen.get();
        suche.Feldersetzen(m_gruppen->fieldNames(), "strasse");
        suche.show();
        QCOMPARE(suche.ComboBox1->currentText(), QString("Straße"));
        suche.Edit1->setText("STR");
        QStringList gefunden;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(suche.Edit1, Qt::Key_Return);
            QVERIFY(suche.gefunden);
            gefunden << m_gruppen->fieldByName("name").asString();
        }
        QCOMPARE(gefunden, (QStringList{"Hauptschule", "O'Hara", "berliner Dom"}));
        QCOMPARE(suche.suchenButton->text(), QString("&weitersuchen"));
        QCOMPARE(suche.abbruchButton->text(), QString("&Ok"));
        QVERIFY(antworten.texte().isEmpty());

        suche.suchenButton->click();
        QCOMPARE(antworten.texte(), QStringList{"Keine übereinstimmung gefunden!"});
        QVERIFY(!suche.isVisible());
        QVERIFY(!suche.gefunden);
        QVERIFY(!suche.abbruch);
        QCOMPARE(m_gruppen->fieldByName("name").asString(), QString("berliner Dom"));
    }

    // The fields are offered by their column titles, sorted by them; the
    // search still goes by the field.
    void schnellsucheBietetSpaltentitel()
    {
        SkriptAntwortgeber antworten;
        TFuehrungssuche suche;
        suche.Tabelle = m_gruppen.get();
        suche.Feldersetzen({"name", "strasse", "ort"}, "strasse", {{"name", "Gruppenname"}, {"strasse", "Straße"}});
        QStringList texte;
        for (int i = 0; i < suche.ComboBox1->count(); ++i)
            texte << suche.ComboBox1->itemText(i);
        QCOMPARE(texte, (QStringList{"Gruppenname", "Ort", "Straße"}));   // without a title of its own: the shared one
        QCOMPARE(suche.ComboBox1->currentText(), QString("Straße"));
        suche.show();
        suche.Edit1->setText("STR");
        suche.suchenButton->click();
        QVERIFY(suche.gefunden);
        QCOMPARE(m_gruppen->fieldByName("name").asString(), QString("Hauptschule"));
    }

    void schnellsucheOhneTrefferBleibtStehen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no match") << "xyz";
        QTest::newRow("empty text") << "";
    }

    void schnellsucheOhneTrefferBleibtStehen()
    {
        QFETCH(QString, text);
        SkriptAntwortgeber antworten;
        QVERIFY(m_gruppen->locate("name", QString("Markt")));
        TFuehrungssuche suche;
        suche.Tabelle = m_gruppen.get();
        suche.Feldersetzen({"name", "strasse"}, "strasse");
        suche.show();
        suche.Edit1->setText(text);
        suche.suchenButton->click();
        QCOMPARE(antworten.texte(), QStringList{"Keine übereinstimmung gefunden!"});
        QVERIFY(!suche.gefunden);
        QCOMPARE(m_gruppen->fieldByName("name").asString(), QString("Markt"));
    }

    // The planning board's way: shown through the seam, closing at the first match.
    void schnellsucheSchliesstBeimTreffer()
    {
        SkriptAntwortgeber antworten;
        antworten.fenster["TFuehrungssuche"] = [](QDialog &fenster) {
            auto &suche = static_cast<TFuehrungssuche &>(fenster);
            suche.show();
            suche.Edit1->setText("dom");
            suche.suchenButton->click();
            return suche.result();
        };
        TFuehrungssuche suche;
        suche.Tabelle = m_gruppen.get();
        suche.wenngefundenschliessen = true;
        suche.Feldersetzen({"strasse", "name"});
        QCOMPARE(suche.ComboBox1->currentText(), QString("Name"));
        QCOMPARE(Meldungen::zeigeModal(suche), int(QDialog::Accepted));
        QVERIFY(suche.gefunden && !suche.abbruch);
        QCOMPARE(m_gruppen->fieldByName("name").asString(), QString("berliner Dom"));
        QVERIFY(suche.myb.gueltig());
        QVERIFY(antworten.texte().isEmpty());

        TFuehrungssuche abgebrochen;
        abgebrochen.Tabelle = m_gruppen.get();
        abgebrochen.show();
        abgebrochen.abbruchButton->click();
        QVERIFY(abgebrochen.abbruch);
    }
};

QTEST_MAIN(TestSuche)
#include "tst_suche.moc"
