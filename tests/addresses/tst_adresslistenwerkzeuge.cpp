// The address list's record tools on both engines: the grid popup (field
// content, address block, marking, the copy), the e-mail addresses of the
// listed rows on the clipboard, and what the list locks as a chooser.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "addresses/Adresslistenhilfen.h"
#include "addresses/Gruppenliste2.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QSettings>
#include <QToolButton>
#include <QtTest>

// The tests build the address list as a real window object on four fixed addresses and work it
// through its buttons and its grid menu. gruppeZeigen selects the record, popup chooses a menu
// entry through the SkriptAntwortgeber, and the outcome is read from the clipboard or by SQL. The
// clock is fixed for the whole run, so the creation time of a copied address can be compared
// exactly. init restores the four rows, the user, the write right and an empty clipboard before
// each test.
class TestAdresslistenwerkzeuge : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    // Needed where the two engines differ in SQL syntax, as with the trigger in
    // copyFailureLeavesNoAddress.
    bool mariadb() const { return m_db->engine() == Engine::MySQL; }

    // The popup of the list's grid over the column of `feld` (or beyond the last column), choosing `eintrag`.
    void popup(TGruppenlisten2 &liste, const QString &feld, const QString &eintrag)
    {
        // The starting point is the right edge of the grid, which stays in use when no column
        // matches `feld`, as with "". The height is fixed, so the record has to be chosen
        // beforehand with gruppeZeigen.
        QPoint stelle(liste.Grid->viewport()->width() - 1, 5);
        for (int i = 0; i < liste.Grid->model()->columnCount(); ++i)
            if (liste.Grid->spaltenfeld(i) == feld)
                stelle.setX(liste.Grid->columnViewportPosition(i) + 2);
        // Set before the signal, because the menu is shown and answered while the signal is
        // handled.
        m_antworten->menueeintraege = {eintrag};
        emit liste.Grid->customContextMenuRequested(stelle);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        QSettings().clear();
        sql("insert into nutzer (zaehler, name) values (7, 'Eva Kurz')");
        Globalkonfig = TKonfig();
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
        // copy compares angelegtam with exactly this moment, 18 December 2026 at 09:30, which a
        // running clock would not allow.
        setzeUhr(QDateTime(QDate(2026, 12, 18), QTime(9, 30)));
    }

    void cleanupTestCase()
    {
        m_modul.reset();
        setzeUhr({});
    }

    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        // Row 1 carries a foreign creator (99), an old creation time and 'Jemand' as last editor,
        // so a copy that kept them would stand out from one stamped with user 7. Its infosmail is
        // null to show that null is not turned into 0, and its remarks hold both "&|&" marks and a
        // CR LF for the clipboard checks.
        m_db->leeren({"gruppen", "nutzerhistorie"});
        // 1: the source of the copies; 2: only a private address; 3: only a business one; 4: no "@"
        sql("insert into gruppen (zaehler, name, vorname, strasse, plz, ort, institution, infosmail, geburtsdatum, "
            "bemerkungen, email, email1dienst, angelegtvonnutzernr, angelegtam, letzteaenderungvon, namespalte) values "
            "(1, 'Albers', 'Max', 'Weg 1', '10115', 'Berlin', 1, null, ?, 'a&|&&|&b\r\nc', 'max@privat.de', "
            "'max@amt.de', 99, ?, 'Jemand', 'Albers, Max'), "
            "(2, 'Berg', '', '', '', '', 0, 1, null, '', 'berg@privat.de', '', null, null, null, 'Berg'), "
            "(3, 'Cremer', '', '', '', '', 0, 0, null, '', '', 'cremer@amt.de', null, null, null, 'Cremer'), "
            "(4, 'Dorn', '', '', '', '', 0, 0, null, '', 'keine Adresse', '', null, null, null, 'Dorn')",
            {QDate(1970, 5, 6), QDateTime(QDate(2020, 1, 1), QTime(8, 0))});
        datenbank->Gruppen->refresh();
        Globalkonfig.Benutzernr = 7;
        Globalkonfig.vollstaendigerbenutzername = "Eva Kurz";
        Globalkonfig.benutzergruppenverwschreiben = true;
        QApplication::clipboard()->clear();
    }
    void cleanup() { m_antworten.reset(); }

    void clipboardText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("paare");
        QTest::addColumn<QString>("erwartet");
        // Two marks in a row cancel each other, so "a&|&&|&b" becomes "ab", while a single mark
        // becomes a line break.
        QTest::newRow("&|& zweimal") << "a&|&&|&b" << true << "ab";
        QTest::newRow("&|& einmal") << "a&|&b" << true << "a\nb";
        QTest::newRow("CR LF und CR") << "a\r\nb\rc" << true << "a\nb\nc";
        // With `paare` set, pairs of breaks vanish: of three carriage returns two cancel and the
        // third is left as one newline.
        QTest::newRow("drei Umbrüche") << "a\r\r\rb" << true << "a\nb";
        // Without `paare` nothing cancels: both returns between a and b survive, so an empty line
        // in an address block is kept.
        QTest::newRow("Briefkopf") << "a\r\rb\r" << false << "a\n\nb\n";
    }

    void clipboardText()
    {
        QFETCH(QString, text);
        QFETCH(bool, paare);
        QFETCH(QString, erwartet);
        QCOMPARE(Zwischenablagetext(text, paare), erwartet);
    }

    void popupCopiesFieldsAndBlock()
    {
        TGruppenlisten2 liste;
        liste.show();
        QVERIFY(liste.gruppeZeigen(1));
        popup(liste, "bemerkungen", "Feldinhalt kopieren");
        // From the stored 'a&|&&|&b\r\nc' the two marks cancel and CR LF becomes a single newline,
        // which gives "ab\nc".
        QCOMPARE(QApplication::clipboard()->text(), QString("ab\nc"));
        QCOMPARE(m_antworten->gezeigteMenues.last(),
                 (QStringList{"Bearbeiten", "Löschen", "Feldinhalt kopieren", "Briefkopf kopieren",
                              "Als Kopie einfügen", "als Bildungsdatensatz markieren"}));
        // beyond the last column: the clipboard is emptied
        popup(liste, "", "Feldinhalt kopieren");
        // The clipboard held "ab\nc" before this call, so an empty text shows that it was cleared
        // and not just left alone.
        QCOMPARE(QApplication::clipboard()->text(), QString());
        popup(liste, "", "Briefkopf kopieren");
        const QString block = QApplication::clipboard()->text();
        // The block is checked in parts: the name, postcode and town at the start of a line, and
        // newlines in place of carriage returns. On failure the whole block is printed.
        QVERIFY2(block.contains("Albers") && block.contains("\n10115 Berlin") && !block.contains('\r'),
                 qPrintable(block));
        QCOMPARE(liste.feldinhaltKopieren->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    }

    void markAsEducationRecord()
    {
        TGruppenlisten2 liste;
        QVERIFY(liste.gruppeZeigen(2));
        popup(liste, "", "als Bildungsdatensatz markieren");
        QVERIFY(wert("select webimport from gruppen where zaehler = 2").toBool());
        // Guards against marking more than the selected record.
        QVERIFY(!wert("select webimport from gruppen where zaehler = 1").toBool());
    }

    void mailAddressesOfTheList()
    {
        TGruppenlisten2 liste;
        liste.mailZwischenablageButton->click();
        QStringList adressen = QApplication::clipboard()->text().split(',');
        // Sorted so that the check does not depend on the order of the rows in the list.
        adressen.sort();
        // business mail before private; without "@" nothing
        QCOMPARE(adressen, (QStringList{"berg@privat.de", "cremer@amt.de", "max@amt.de"}));
        // Three addresses need two separators, so the row without "@" leaves no empty entry and
        // nothing trails at the end.
        QCOMPARE(Mailadressensammeln(*datenbank->SQLGruppen, ";").count(';'), 2);
    }

    // The copy's name shown is marked: a person's name, an institution's organisation.
    void copy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("institution");
        QTest::newRow("kurz") << "Albers" << false;
        // "KOPIE: " has 7 characters, so with 150 more the name would reach 157; the copy is
        // expected to keep the first 150, that is the prefix and 143 of the x.
        QTest::newRow("lang") << QString(150, 'x') << false;
        QTest::newRow("Institution") << "Albers" << true;
    }

    void copy()
    {
        QFETCH(QString, name);
        QFETCH(bool, institution);
        sql("update gruppen set name = ?, institution = ?, organisation = ? where zaehler = 1",
            {name, institution ? 1 : 0, institution ? QVariant("Amt Nord") : QVariant()});
        int geoeffnet = 0;
        bool neuGeoeffnet = false;
        TGruppenlisten2 liste;
        // Notes, at the moment the address window opens, which record the shared table stands on
        // and whether the list treats it as new. Both are read here because the state may differ
        // once the window has closed.
        m_antworten->fenster["TGruppenstammdaten2"] = [&](QDialog &) {
            geoeffnet = datenbank->Gruppen->value("zaehler").toInt();
            neuGeoeffnet = liste.neuergruppendatensatz;
            return int(QDialog::Rejected);
        };
        // A filter is set on purpose: it could hide the new record, so copying has to clear it, as
        // checked below.
        liste.AllgemeinerFilter->setText("Albers");
        QVERIFY(liste.gruppeZeigen(1));
        liste.kopierenButton->click();
        const int neu = wert("select max(zaehler) from gruppen").toInt();
        // The fixture uses keys 1 to 4, so a higher maximum shows that a row was added.
        QVERIFY(neu > 4);
        QCOMPARE(geoeffnet, neu);
        QVERIFY(neuGeoeffnet);
        QCOMPARE(liste.AllgemeinerFilter->text(), QString());
        // The checks below read the columns by position, with organisation last as number 10, so a
        // column added in the middle would shift them.
        QSqlQuery q = m_db->verbindung().ausfuehren(
            "select name, vorname, institution, infosmail, geburtsdatum, bemerkungen, angelegtvonnutzernr, angelegtam, "
            "letzteaenderungvon, namespalte, organisation from gruppen where zaehler = ?", {neu});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), institution ? name : ("KOPIE: " + name).left(150));
        QCOMPARE(q.value(10).toString(), institution ? QString("KOPIE: Amt Nord") : QString());
        QCOMPARE(q.value(1).toString(), QString("Max"));
        QCOMPARE(q.value(2).toInt(), institution ? 1 : 0);
        // Null must be copied as null, not as a "no".
        QVERIFY(q.value(3).isNull());
        QCOMPARE(q.value(4).toString().left(10), QString("1970-05-06"));
        // The stored text is copied unchanged, marks and CR LF included; the conversion belongs to
        // the clipboard alone.
        QCOMPARE(q.value(5).toString(), QString("a&|&&|&b\r\nc"));
        QCOMPARE(q.value(6).toInt(), 7);
        // Cutting to 19 characters drops fractions of a second, and the "T" makes a value with a
        // space readable as an ISO date, so one check serves both engines.
        QCOMPARE(QDateTime::fromString(q.value(7).toString().left(19).replace(' ', 'T'), Qt::ISODate),
                 QDateTime(QDate(2026, 12, 18), QTime(9, 30)));
        QCOMPARE(q.value(8).toString(), QString("Eva Kurz"));
        // the contact's name column of an institution stays as it was
        QCOMPARE(q.value(9).toString().startsWith("KOPIE: "), !institution);
    }

    void copyFailureLeavesNoAddress()
    {
        // The trigger blocks updates but not inserts, so a new row can still be inserted before
        // the failure comes. The count of 4 then shows that no half-made copy is left.
        sql(mariadb() ? "create trigger kopiesperre before update on gruppen for each row signal sqlstate '45000' "
                        "set message_text = 'gesperrt'"
                      : "create trigger kopiesperre before update on gruppen begin select raise(abort, 'gesperrt'); end");
        TGruppenlisten2 liste;
        QVERIFY(liste.gruppeZeigen(1));
        liste.kopierenButton->click();
        // Dropped before the checks, because a failed check leaves the function at once and the
        // trigger would then block the tests that follow.
        sql("drop trigger kopiesperre");
        QCOMPARE(wert("select count(*) from gruppen").toInt(), 4);
        QVERIFY(m_antworten->texte().last().startsWith("Die Adresse konnte nicht kopiert werden."));
        QVERIFY(m_antworten->gezeigteFenster.isEmpty());
    }

    void chooserAndRights()
    {
        Globalkonfig.benutzergruppenverwschreiben = false;
        {
            TGruppenlisten2 liste;
            QVERIFY(!liste.kopierenButton->isEnabled());
            QVERIFY(!liste.popupLoeschen->isEnabled());
            QVERIFY(liste.gruppeZeigen(1));
            // The menu is a second road to copying beside the disabled button; it too must leave
            // the count at 4.
            popup(liste, "", "Als Kopie einfügen");
            QCOMPARE(wert("select count(*) from gruppen").toInt(), 4);
        }
        Globalkonfig.benutzergruppenverwschreiben = true;
        TGruppenlisten2 liste;
        // The write right is back, so what is disabled below comes from this call. Just the copy
        // button is passed in, yet the changing menu entries are locked as well, while copying a
        // field's content stays possible.
        liste.sperren({liste.kopierenButton});
        QVERIFY(!liste.kopierenButton->isEnabled());
        for (QAction *a : {liste.popupBearbeiten, liste.popupLoeschen, liste.alsKopieEinfuegen, liste.bildungMarkieren})
            QVERIFY(!a->isEnabled());
        QVERIFY(!liste.alleAngezeigtenGruppe->isEnabled());
        QVERIFY(liste.feldinhaltKopieren->isEnabled());
    }
};

QTEST_MAIN(TestAdresslistenwerkzeuge)
#include "tst_adresslistenwerkzeuge.moc"
