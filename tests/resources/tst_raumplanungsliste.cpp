// "Raumplanungsliste" on both engines, offscreen: the day opened from the
// board, periods, the organiser, room and contact-on-site choices, delete
// with the series question, the list print's title and a saved sort text
// that names no column.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Uhr.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Raumplanungsliste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QToolButton>
#include <QSqlQuery>
#include <QtTest>

namespace {
QDateTime zp(int tag, int stunde, int minute = 0)
{
    return QDateTime(QDate(2026, 5, tag), QTime(stunde, minute));
}
} // namespace

// The dialog and the checks share global state: the query in datenbank, the settings in
// Globalkonfig and the name of the sort. init() therefore fills the tables and sets the flag again
// for each test, and the expected lists of keys rest on its four bookings.
class TestRaumplanungsliste : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db, so it is destroyed before the database it came from even when
    // cleanupTestCase() has not reset it.
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QVariant wert(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte);
    }
    // Returns the keys in the order of the query, so a comparison checks the sort as well as the
    // selection. The walk leaves the query at its end; a test that needs a current row has to
    // locate it afterwards.
    static QList<int> zeilen()
    {
        QList<int> z;
        Abfrage *q = datenbank->sqlraumbelegungen;
        for (q->first(); !q->eof(); q->next())
            z << q->value("zaehler").toInt();
        return z;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        m_modul = m_db->anmelden();
        // The fixed day makes the current week run from 4 to 10 May whenever the test is run.
        setzeUhr(QDateTime(QDate(2026, 5, 6), QTime(8, 5)));   // a Wednesday
    }
    void cleanupTestCase()
    {
        setzeUhr({});
        m_modul.reset();
    }

    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        Globalkonfig.benutzerraeumeschreiben = true;
        // The rows below carry fixed keys, which would collide with those of the test before if
        // the tables were not emptied.
        m_db->leeren({"raumbelegungen", "raeume", "gruppen", "technikempfaenger"});
        sql("insert into raeume (zaehler, nummer, bezeichnung) values (1, '1', 'Saal'), (2, '2', 'Foyer')");
        // Group 60 has no booking; it is there to be left out of the organiser box.
        sql("insert into gruppen (zaehler, name, telefon) values (40, 'Nord', '0401'), (50, 'Lang', '0501'), "
            "(60, 'Ohne', '0601')");
        sql("insert into technikempfaenger (name, abteilung) values ('Herr Ost', 'Technik')");
        // 1 and 2 on the 6th, 3 spans the 4th to the 8th, 4 on the 11th; 2 and 4 a series.
        sql("insert into raumbelegungen (zaehler, raumnr, von, bis, gruppennr, ansprechpartnervorort, serienzaehler) "
            "values (1, 1, ?, ?, 40, 'Herr Ost', null), (2, 2, ?, ?, 50, null, 2), (3, 2, ?, ?, 40, null, null), "
            "(4, 1, ?, ?, 50, null, 2)",
            {zp(6, 9), zp(6, 10), zp(6, 14), zp(6, 15), zp(4, 8), zp(8, 18), zp(11, 9), zp(11, 10)});
    }
    void cleanup() { m_antworten.reset(); }

    void openedForADayFromTheBoard()
    {
        QStringList gesehen;
        QList<int> gezeigt;
        // The values are copied out while the window is up, because the test has no dialog object
        // to ask once the call has returned.
        m_antworten->fenster["TRaumplanungsliste"] = [&](QDialog &d) {
            auto &l = static_cast<TRaumplanungsliste &>(d);
            gesehen << l.Zeitraum->currentText() << l.Dateedit1->text() << l.Dateedit2->text()
                    << QString::number(l.Gruppennamebox->count());
            gezeigt = zeilen();
            return int(QDialog::Accepted);
        };
        Raumplanungslisteoeffnen(QDate(2026, 5, 6), nullptr);
        // The organiser box offers only organisers of room bookings.
        QCOMPARE(gesehen, (QStringList{"Benutzerdefiniert", "06.05.2026", "06.05.2026", "2"}));
        // Sorted by start: booking 3 began on the 4th and still runs on the 6th, 1 starts at 9 and
        // 2 at 14 o'clock; 4 lies on the 11th.
        QCOMPARE(gezeigt, (QList<int>{3, 1, 2}));
        QCOMPARE(m_antworten->gezeigteFenster, QStringList{"TRaumplanungsliste"});
    }

    void periodsAndChoices()
    {
        TRaumplanungsliste l;
        l.sqlausfuehren = true;
        l.Zeitraum->setCurrentText("aktuelle Woche");
        // setCurrentText() does not send activated(), which QComboBox keeps for a choice by the
        // user, so the period is applied by hand.
        l.Zeitraumanwenden();
        QVERIFY(!l.Dateedit1->isEnabled());
        QCOMPARE(l.Dateedit1->date(), QDate(2026, 5, 4));
        QCOMPARE(l.Dateedit2->date(), QDate(2026, 5, 10));
        QCOMPARE(zeilen(), (QList<int>{3, 1, 2}));
        QCOMPARE(l.Listentitel(), QString("Übersicht der Raumbelegungen vom 04.05.2026 bis zum 10.05.2026"));

        // Ticked without a choice: no restriction.
        l.gruppenenabled->click();
        QCOMPARE(zeilen(), (QList<int>{3, 1, 2}));
        l.Gruppennamebox->setCurrentText("Lang");
        emit l.Gruppennamebox->activated(l.Gruppennamebox->currentIndex());
        QCOMPARE(zeilen(), QList<int>{2});
        // Unticked first, so that the two choices cannot combine: group Lang and room Foyer
        // together would leave only booking 2, not 3 and 2.
        l.gruppenenabled->click();
        l.themaenabled->click();
        l.raumbox->setCurrentText("Foyer");
        emit l.raumbox->activated(l.raumbox->currentIndex());
        QCOMPARE(zeilen(), (QList<int>{3, 2}));
        l.themaenabled->click();
        l.guideenabled->click();
        l.Ansprechpartner->setCurrentText("Herr Ost");
        emit l.Ansprechpartner->activated(l.Ansprechpartner->currentIndex());
        QCOMPARE(zeilen(), QList<int>{1});
    }

    // The list speaks German: headers by title, the room, the guide and the origin by name, the room's colour as a colour.
    void namesAndColours()
    {
        // init() does not empty herkunft, so a row with key 5 may already be there.
        sql("delete from herkunft where zaehler = 5");
        sql("insert into herkunft (zaehler, herkunft) values (5, 'Zentrale')");
        sql("update raumbelegungen set herkunft = 5 where zaehler = 1");
        // 255 fills only the lowest byte, which holds red here: the cell is expected in
        // QColor(255, 0, 0), not in the blue that the same number means as a QRgb.
        sql("update raeume set farbe = 255 where zaehler = 1");
        m_db->leeren({"guides"});
        sql("insert into guides (zaehler, name, vorname) values (7, 'Berg', 'Jana')");
        sql("update raumbelegungen set guide = 7 where zaehler = 1");
        TRaumplanungsliste l;
        l.sqlausfuehren = true;
        l.Zeitraum->setCurrentText("aktuelle Woche");
        l.Zeitraumanwenden();
        QAbstractItemModel *m = l.Grid->model();
        QStringList kopf;
        for (int s = 0; s < m->columnCount(); ++s)
            kopf << m->headerData(s, Qt::Horizontal).toString();
        for (const char *titel : {"Raum", "angelegt am", "letzte Änderung", "Art der Veranstaltung", "Ansprechpartner vor Ort"})
            QVERIFY2(kopf.contains(QString::fromUtf8(titel)), titel);
        for (const char *name : {"Raumnr", "Angelegtam", "Letzteaenderung", "ArtderVeranstaltung"})
            QVERIFY2(!kopf.contains(name, Qt::CaseInsensitive), name);
        // Each header fits its column.
        for (int s = 0; s < m->columnCount(); ++s)
            QVERIFY2(l.Grid->columnWidth(s) >= l.Grid->horizontalHeader()->fontMetrics().horizontalAdvance(kopf.at(s)),
                     qPrintable(kopf.at(s)));
        const int zeile = l.Grid->modell()->zeileSuchen(1);
        const auto zelle = [&](const char *feld) { return m->index(zeile, l.Grid->spalte(feld)); };
        QCOMPARE(zelle("raumnr").data().toString(), QString("Saal"));
        QCOMPARE(zelle("herkunft").data().toString(), QString("Zentrale"));
        QCOMPARE(zelle("guide").data().toString(), QString("Jana Berg"));
        // Booking 2 has no guide and shows an empty cell, not a 0.
        QCOMPARE(m->index(l.Grid->modell()->zeileSuchen(2), l.Grid->spalte("guide")).data().toString(), QString());
        QCOMPARE(zelle("farbe").data().toString(), QString());
        QCOMPARE(zelle("farbe").data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    }

    // The first answer is for the delete question, the second for the series question, which a No
    // to the first never reaches. Booking 2 shares its series with 4, so Yes and Yes leaves 1 and
    // 3, while Yes and No removes 2 alone.
    void deleteAsksForTheSeries_data()
    {
        QTest::addColumn<QList<bool>>("antworten");
        QTest::addColumn<QList<int>>("bleiben");
        QTest::newRow("Nein") << QList<bool>{false} << QList<int>{1, 2, 3, 4};
        QTest::newRow("nur diese") << QList<bool>{true, false} << QList<int>{1, 3, 4};
        QTest::newRow("Serie") << QList<bool>{true, true} << QList<int>{1, 3};
    }
    void deleteAsksForTheSeries()
    {
        QFETCH(QList<bool>, antworten);
        QFETCH(QList<int>, bleiben);
        TRaumplanungsliste l;
        l.sqlausfuehren = true;
        l.Dateedit1->setDate(QDate(2026, 5, 6));
        l.Dateedit2->setDate(QDate(2026, 5, 6));
        l.neuladen();
        // The button works on the query's current row, so it is placed on booking 2 after the
        // reload.
        QVERIFY(datenbank->sqlraumbelegungen->locate("zaehler", 2));
        // Set before the click, because the questions come up while click() is still running.
        m_antworten->antworten = antworten;
        l.Loeschenbutton->click();
        QCOMPARE(m_antworten->fragen.first(), QString("Raumbelegung wirklich löschen?"));
        QList<int> rest;
        // Read from the table, not from the list, which covers only the 6th and would not tell
        // whether booking 4 is gone.
        QSqlQuery q = m_db->verbindung().ausfuehren("select zaehler from raumbelegungen order by zaehler");
        while (q.next())
            rest << q.value(0).toInt();
        QCOMPARE(rest, bleiben);
    }

    void unknownSavedSortBecomesVon()
    {
        {
            // The unknown name is put in while the first list is open and outlasts its closing and
            // the building of the second. Only neuladen() replaces it with von, and without a
            // message to the user.
            TRaumplanungsliste l;
            Raumlistensortierung = "gibtesnicht";
            l.close();
        }
        TRaumplanungsliste l;
        QCOMPARE(Raumlistensortierung, QString("gibtesnicht"));
        l.sqlausfuehren = true;
        l.Dateedit1->setDate(QDate(2026, 5, 6));
        l.Dateedit2->setDate(QDate(2026, 5, 6));
        l.neuladen();
        QCOMPARE(Raumlistensortierung, QString("von"));
        QCOMPARE(zeilen(), (QList<int>{3, 1, 2}));
        QVERIFY(m_antworten->meldungen.isEmpty());
        l.close();
    }
};

QTEST_MAIN(TestRaumplanungsliste)
#include "tst_raumplanungsliste.moc"
