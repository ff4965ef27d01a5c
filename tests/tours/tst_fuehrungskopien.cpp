// Split, participant sums, copies, series copies, merging and moving tours
// on both engines.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "tours/Fuehrungskopien.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {
// Fixes year and month, so tests name only day and time: zeit(10, 11, 30) is 10 May 2026, 11:30.
QDateTime zeit(int tag, int stunde, int minute = 0) { return QDateTime(QDate(2026, 5, tag), QTime(stunde, minute)); }
} // namespace

// Runs the split, copy, merge and move functions on real rows and reads the results back by SQL.
// Before each test init() calls touren(), which restores tours 10 and 11 and empties the history;
// tests that need a second clean start call it again. Dialog and question answers come from
// m_antworten, where splitantwort() registers the reply of the split window. Failing writes are
// produced with triggers, which touren() does not remove, so the test that creates one also drops
// it before it goes on.
class TestFuehrungskopien : public QObject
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
    // The column name goes into the text because it cannot be bound; the key is bound. A missing
    // row or NULL becomes 0 through toInt(), so tests that must tell them apart use isNull().
    QVariant spalte(int fuehrung, const QString &name)
    {
        return wert(QStringLiteral("select %1 from fuehrungen where zaehler = ?").arg(name), {fuehrung});
    }
    // The condition is pasted in as SQL; without one the constant true condition counts all tours.
    int anzahl(const QString &bedingung = QStringLiteral("1 = 1"))
    {
        return wert("select count(*) from fuehrungen where " + bedingung).toInt();
    }
    // Converts the raw column value to a QDateTime, so that the tests compare points in time and
    // not an engine's own form of them.
    QDateTime zeitpunkt(int fuehrung, const QString &name)
    {
        return ZeitpunktAusWert(spalte(fuehrung, name));
    }

    // Rows of `tabelle` starting after `ab` cannot be inserted (trigger "sperre").
    void einfuegensperren(const QString &tabelle, const QString &ab)
    {
        // SQLite and the other engine need different trigger syntax for the same refusal. A bare
        // date sorts before the times of its day: with '2026-05-15' a row on 12 May goes in and
        // one on 19 May fails. The limit lets a series begin before it breaks, which is what the
        // rollback tests need.
        if (m_db->engine() == Engine::SQLite)
            sql(QString("create trigger sperre before insert on %1 when new.von > '%2' "
                        "begin select raise(abort, 'gesperrt'); end")
                    .arg(tabelle, ab));
        else
            sql(QString("create trigger sperre before insert on %1 for each row begin if new.von > '%2' "
                        "then signal sqlstate '45000' set message_text = 'gesperrt'; end if; end")
                    .arg(tabelle, ab));
    }

    // The split dialog answers with the number of parts, divided or not.
    void splitantwort(int teile, bool aufteilen = true)
    {
        // The handler captures by value because it runs later, after this method has returned. It
        // fills in the real widgets and clicks the real button, so the dialog's own code runs as
        // it would for a user.
        m_antworten->fenster["TSplitten"] = [teile, aufteilen](QDialog &d) {
            d.findChild<QSpinBox *>("SpinEdit1")->setValue(teile);
            d.findChild<QCheckBox *>("CheckBox1")->setChecked(aufteilen);
            d.findChild<QPushButton *>("SplittenButton")->click();
            return int(QDialog::Accepted);
        };
    }

    // Tour 10: 10:00 to 11:30 on 10.05., arrival 09:45, 40 participants of
    // whom 30 pay, group 5, guide 1, a room booking and a series memory.
    // Tour 11: no group, no arrival, none paying.
    void touren()
    {
        // The history is emptied as well because several tests count its rows from zero.
        m_db->leeren({"fuehrungen", "nutzerhistorie"});
        // Ten of the 40 do not pay and the arrival is 15 minutes before the start; the expected
        // values for splits, copies and moves are derived from these distances.
        sql("insert into fuehrungen (zaehler, von, bis, ankunft, angelegtam, gruppennr, themennr, guidenr, buchungsnr, "
            "teilnehmerzahl, zuzahlendeteilnehmer, preis, bestaetigt, bezahlt, raumbelegungszaehler, sab, sbis, "
            "smuster, spin1, smo, sdo, sprache, gruppenland) "
            "values (10, ?, ?, ?, ?, 5, 1, 1, '00042/2026', 40, 30, 7.5, 1, 0, 3, ?, ?, 1, 2, 1, 1, 'Deutsch', 'Polen')",
            {zeit(10, 10), zeit(10, 11, 30), zeit(10, 9, 45), zeit(1, 8), QDate(2026, 5, 1), QDate(2026, 6, 30)});
        // The counterpart with gaps: no group, arrival, guide or series memory, but a subthema,
        // which a split has to carry over.
        sql("insert into fuehrungen (zaehler, von, bis, themennr, subthema, teilnehmerzahl, zuzahlendeteilnehmer) "
            "values (11, ?, ?, 1, 4, 40, 0)",
            {zeit(11, 14), zeit(11, 15)});
        // Both datasets may still hold rows from the previous test, which were just replaced by
        // SQL.
        datenbank->Fuehrungen->refresh();
        datenbank->Fuehrungen2->refresh();
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        sql("insert into guides (zaehler, name, vorname) values (1, 'Kurz', 'Eva'), (9, 'noch niemand', '')");
        sql("insert into themen (zaehler, thema, preismitteilnehmerzahlmul) values (1, 'Stadtführung', 1)");
        Globalkonfig = TKonfig();
        // Guide 9, "noch niemand", stands for a tour without a booked guide. New parts and copies
        // are expected to get this key in place of the original's guide.
        Globalkonfig.nichtgebuchterGuide = "9";
        Globalkonfig.Benutzernr = 4;
        Globalkonfig.Benutzername = "muster";
        Globalkonfig.vollstaendigerbenutzername = "Eva Muster";
        Globalkonfig.maximaleTeilnehmerzahlproGruppe = 15;
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
        // A fixed clock makes the creation time of copies comparable.
        setzeUhr(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    }

    void cleanupTestCase()
    {
        m_modul.reset();
        setzeUhr({});
    }

    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        touren();
    }
    void cleanup() { m_antworten.reset(); }

    // Splits tour 10 in two. The tour itself becomes the first part and one new row is added, so
    // both rows carry gesplittetvon = 10.
    void splitWritesTheParts()
    {
        splitantwort(2);
        QVERIFY(Fuehrungsplitten(10));
        QCOMPARE(m_antworten->gezeigteFenster, QStringList{"TSplitten"});
        QCOMPARE(anzahl("gesplittetvon = 10"), 2);
        // The tour keeps its key and guide; 10 of its 20 pay, the new part's 20 all pay.
        QCOMPARE(spalte(10, "teilnehmerzahl").toInt(), 20);
        QCOMPARE(spalte(10, "zuzahlendeteilnehmer").toInt(), 10);
        QCOMPARE(spalte(10, "guidenr").toInt(), 1);
        // The tour counts as a part of itself, so its own key must be excluded to find the new
        // row.
        const int teil = wert("select zaehler from fuehrungen where gesplittetvon = 10 and zaehler <> 10").toInt();
        QCOMPARE(spalte(teil, "teilnehmerzahl").toInt(), 20);
        QCOMPARE(spalte(teil, "zuzahlendeteilnehmer").toInt(), 20);
        QCOMPARE(spalte(teil, "buchungsnr").toString(), QStringLiteral("00042/2026"));
        QCOMPARE(spalte(teil, "guidenr").toInt(), 9);
        QCOMPARE(spalte(teil, "gruppennr").toInt(), 5);
        QCOMPARE(spalte(teil, "gruppenland").toString(), QStringLiteral("Polen"));
        QCOMPARE(zeitpunkt(teil, "von"), zeit(10, 10));
        QCOMPARE(zeitpunkt(teil, "ankunft"), zeit(10, 9, 45));
        // A part keeps the creation time of the original, unlike a copy, but records the current
        // user 4 as the one who created it.
        QCOMPARE(zeitpunkt(teil, "angelegtam"), zeit(1, 8));
        QCOMPARE(spalte(teil, "angelegtvonnutzernr").toInt(), 4);
        QCOMPARE(spalte(teil, "subthema").toInt(), 0);
        // The room booking and the series memory stay with the original row; a part must not point
        // to the same booking.
        QVERIFY(spalte(teil, "raumbelegungszaehler").isNull());
        QVERIFY(spalte(teil, "sab").isNull());
        QCOMPARE(spalte(teil, "teilnehmernichtgesplittet").toBool(), false);
        QCOMPARE(spalte(teil, "storno").toBool(), false);
        QCOMPARE(spalte(teil, "gebuchteguidesspalte").toString(), QStringLiteral("noch niemand"));
        // One history row per part: new participants, old participants.
        QCOMPARE(wert("select count(*) from nutzerhistorie where vorgang = 'Datensatz gesplittet' and feldname = "
                      "'Teilnehmer' and feldwert = '40' and neuerfeldwert = '20' and datensatzzaehler in (10, ?)",
                      {teil})
                     .toInt(),
                 2);

        // Splitting a part again keeps every part in the first tour's group.
        splitantwort(2);
        // The new part's 20 participants become 10 and 10, while gesplittetvon stays 10 and does
        // not become the part's key. The group then has 20 + 10 + 10 = 40 participants, with 10 +
        // 10 + 10 = 30 paying.
        QVERIFY(Fuehrungsplitten(teil));
        QCOMPARE(anzahl("gesplittetvon = 10"), 3);
        const Splitsummen summen = Splitteilnehmersummieren(teil);
        QCOMPARE(summen.teilnehmer, 40);
        QCOMPARE(summen.zahlende, 30);
        // The range that limits Fuehrungen2 is expected to be still set after the sums were taken.
        QVERIFY(datenbank->Fuehrungen2->hasRange());
    }

    void splitPaying_data()
    {
        QTest::addColumn<QList<int>>("teilnehmer");
        QTest::addColumn<int>("gesamt");
        QTest::addColumn<int>("zahlende");
        QTest::addColumn<bool>("aufteilen");
        QTest::addColumn<QList<int>>("ergebnis");
        // Those who do not pay are taken off the parts from the front: 40 - 30 = 10, so the first
        // part has 20 - 10 = 10 paying and the second keeps all 20.
        QTest::newRow("40, 30 zahlen") << QList<int>{20, 20} << 40 << 30 << true << QList<int>{10, 20};
        QTest::newRow("niemand zahlt") << QList<int>{20, 20} << 40 << 0 << true << QList<int>{0, 0};
        // Here 30 do not pay. The first part takes 14 of them, the second 13, and the last 3 come
        // off the third: 13 - 3 = 10 paying.
        QTest::newRow("über zwei Teile") << QList<int>{14, 13, 13} << 40 << 10 << true << QList<int>{0, 0, 10};
        // More paying than present would give a negative remainder; each part is then limited to
        // its own 20.
        QTest::newRow("mehr Zahlende als Teilnehmer") << QList<int>{20, 20} << 40 << 50 << true << QList<int>{20, 20};
        // Undivided parts each stand for the whole group, so each one gets the full 30.
        QTest::newRow("nicht aufgeteilt") << QList<int>{40, 40} << 40 << 30 << false << QList<int>{30, 30};
    }

    void splitPaying()
    {
        QFETCH(QList<int>, teilnehmer);
        QFETCH(int, gesamt);
        QFETCH(int, zahlende);
        QFETCH(bool, aufteilen);
        QFETCH(QList<int>, ergebnis);
        QCOMPARE(Splitzahlendeverteilen(teilnehmer, gesamt, zahlende, aufteilen), ergebnis);
    }

    void splitWithoutPayingOrArrival()
    {
        splitantwort(2);
        QVERIFY(Fuehrungsplitten(11));
        QCOMPARE(anzahl("gesplittetvon = 11 and teilnehmerzahl = 20 and zuzahlendeteilnehmer = 0"), 2);
        const int teil = wert("select zaehler from fuehrungen where gesplittetvon = 11 and zaehler <> 11").toInt();
        // The original has no arrival; the new part gets the start of the tour, 14:00, in its
        // place. A copy leaves the arrival empty instead, as copy() shows.
        QCOMPARE(zeitpunkt(teil, "ankunft"), zeit(11, 14));
        QCOMPARE(spalte(teil, "subthema").toInt(), 4);
    }

    void splitUndivided()
    {
        splitantwort(3, false);
        QVERIFY(Fuehrungsplitten(10));
        QCOMPARE(anzahl("gesplittetvon = 10 and teilnehmerzahl = 40 and zuzahlendeteilnehmer = 30"), 3);
        // Three rows carry the full numbers, but only two are marked as undivided.
        QCOMPARE(anzahl("gesplittetvon = 10 and teilnehmernichtgesplittet = 1"), 2);
    }

    // Covers the two ways to end without a split. For the missing tour 999 the function must
    // return before it opens the dialog, so only one window is recorded for the two calls.
    void splitCancelledOrMissing()
    {
        QVERIFY(!Fuehrungsplitten(10));   // the dialog is rejected without a handler
        QVERIFY(!Fuehrungsplitten(999));
        QCOMPARE(m_antworten->gezeigteFenster, QStringList{"TSplitten"});
        QCOMPARE(anzahl(), 2);
        QVERIFY(spalte(10, "gesplittetvon").isNull());
        QCOMPARE(spalte(10, "teilnehmerzahl").toInt(), 40);
        QCOMPARE(wert("select count(*) from nutzerhistorie").toInt(), 0);
        // A tour that was not split has no parts to add up, so the sum is 0 and not its own 40. A
        // missing tour also gives zeros.
        QCOMPARE(Splitteilnehmersummieren(10).teilnehmer, 0);
        QCOMPARE(Splitteilnehmersummieren(999).zahlende, 0);
    }

    // The third part, or the history row of the second, cannot be written:
    // nothing of the split stays.
    void splitIsOneTransaction_data()
    {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QString>("bedingung");
        // With parts of 14, 13 and 13 participants, a condition on 13 lets the work on the 14
        // begin before an insert is refused, so there is something to roll back.
        QTest::newRow("Teil") << "fuehrungen" << "new.teilnehmerzahl = 13";
        // The history keeps field values as text, hence the quotes around the number.
        QTest::newRow("Änderungsprotokoll") << "nutzerhistorie" << "new.neuerfeldwert = '13'";
    }
    void splitIsOneTransaction()
    {
        QFETCH(QString, tabelle);
        QFETCH(QString, bedingung);
        if (m_db->engine() == Engine::SQLite)
            sql("create trigger teilsperre before insert on " + tabelle + " when " + bedingung
                + " begin select raise(abort, 'gesperrt'); end");
        else
            sql("create trigger teilsperre before insert on " + tabelle + " for each row begin if " + bedingung
                + " then signal sqlstate '45000' set message_text = 'gesperrt'; end if; end");
        splitantwort(3);
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, Fuehrungsplitten(10));
        // The trigger has to go before later tests write to the same table.
        sql("drop trigger teilsperre");
        QCOMPARE(anzahl(), 2);
        QCOMPARE(spalte(10, "teilnehmerzahl").toInt(), 40);
        QVERIFY(spalte(10, "gesplittetvon").isNull());
        QCOMPARE(wert("select count(*) from nutzerhistorie").toInt(), 0);
        // Besides the rows, the shared dataset must be back in its display state; if it were left
        // in the middle of an edit, later work on it would start from that.
        QVERIFY(datenbank->Fuehrungen->state() == Zustand::Anzeigen);
    }

    // While the dialog stands open, another workstation splits the tour (or
    // deletes it): nothing is split a second time.
    void splitOfATourChangedElsewhere_data()
    {
        QTest::addColumn<QString>("anderer");
        // Puts the row into the state that a finished split in two leaves on the original.
        QTest::newRow("gesplittet") << "update fuehrungen set teilnehmerzahl = 20, gesplittetvon = 10 where zaehler = 10";
        QTest::newRow("gelöscht") << "delete from fuehrungen where zaehler = 10";
    }
    void splitOfATourChangedElsewhere()
    {
        QFETCH(QString, anderer);
        splitantwort(3);
        // The ordinary reply is copied first because the map entry is replaced below, and the new
        // handler still calls it.
        const auto antwort = m_antworten->fenster["TSplitten"];
        // A second connection of its own plays the other workstation.
        Verbindung andere;
        QVERIFY(andere.verbinden(m_db->daten()));
        // The foreign change happens at the moment the dialog opens, which is after the tour was
        // found and before the split is written. Capturing by reference works because the call
        // ends before these locals do.
        m_antworten->fenster["TSplitten"] = [&](QDialog &d) {
            andere.ausfuehren(anderer);
            return antwort(d);
        };
        const int vorher = anzahl();
        // Stays empty if nothing is thrown, so the comparison below also fails when the split goes
        // through without an error.
        QString text;
        try {
            Fuehrungsplitten(10);
        } catch (const Datenbankfehler &fehler) {
            text = fehler.text();
        }
        QCOMPARE(text, QStringLiteral("Die Führung wurde inzwischen an einem anderen Arbeitsplatz geändert oder "
                                      "gelöscht; sie wurde nicht gesplittet."));
        // Of the two tours one is left after the foreign delete and two after the foreign split;
        // neither case may gain a part.
        QCOMPARE(anzahl(), anderer.startsWith("delete") ? vorher - 1 : vorher);
        QCOMPARE(wert("select count(*) from nutzerhistorie").toInt(), 0);
        if (!anderer.startsWith("delete"))
            QCOMPARE(spalte(10, "teilnehmerzahl").toInt(), 20);
    }

    // Follows one copy column by column: a missing tour gives -1, and a copy keeps booking number,
    // group, numbers and price. Guide, creation time, creating user and last change are set anew,
    // and neither split membership nor room booking is taken over.
    void copy()
    {
        QCOMPARE(Fuehrungkopieren(999), -1);
        const int kopie = Fuehrungkopieren(10);
        // Tours 10 and 11 have fixed keys, so the copy must have a higher one.
        QVERIFY(kopie > 11);
        QCOMPARE(zeitpunkt(kopie, "von"), zeit(10, 10));
        QCOMPARE(zeitpunkt(kopie, "bis"), zeit(10, 11, 30));
        QCOMPARE(zeitpunkt(kopie, "ankunft"), zeit(10, 9, 45));
        QCOMPARE(spalte(kopie, "buchungsnr").toString(), QStringLiteral("00042/2026"));
        QCOMPARE(spalte(kopie, "gruppennr").toInt(), 5);
        QCOMPARE(spalte(kopie, "guidenr").toInt(), 9);
        QCOMPARE(spalte(kopie, "teilnehmerzahl").toInt(), 40);
        QCOMPARE(spalte(kopie, "zuzahlendeteilnehmer").toInt(), 30);
        QCOMPARE(spalte(kopie, "preis").toDouble(), 7.5);
        QCOMPARE(spalte(kopie, "angelegtvonnutzernr").toInt(), 4);
        QCOMPARE(spalte(kopie, "letzteaenderungvon").toString(), QStringLiteral("Eva Muster"));
        QCOMPARE(zeitpunkt(kopie, "angelegtam"), QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        QVERIFY(spalte(kopie, "gesplittetvon").isNull());
        QVERIFY(spalte(kopie, "raumbelegungszaehler").isNull());
        // The series memory goes with the copy; Booleans are true or false, never empty.
        QCOMPARE(ZeitpunktAusWert(spalte(kopie, "sab")).date(), QDate(2026, 5, 1));
        QCOMPARE(spalte(kopie, "spin1").toInt(), 2);
        QCOMPARE(spalte(kopie, "smo").toBool(), true);
        QCOMPARE(spalte(kopie, "bestaetigt").toBool(), true);
        // NULL would drop out of both a "= 0" and a "= 1" condition, so none of these flags may be
        // empty, even those touren() did not set.
        QCOMPARE(wert("select count(*) from fuehrungen where zaehler = ? and (storno is null or absage is null or "
                      "teilnehmernichtgesplittet is null or sso is null or bezahlt is null)",
                      {kopie})
                     .toInt(),
                 0);
        QCOMPARE(wert("select count(*) from nutzerhistorie").toInt(), 0);

        // A tour without group gives a copy without group.
        const int ohneGruppe = Fuehrungkopieren(11);
        QVERIFY(spalte(ohneGruppe, "gruppennr").isNull());
        QVERIFY(spalte(ohneGruppe, "ankunft").isNull());
    }

    void copyToNewTimesKeepsTheArrivalsDistance()
    {
        const int kopie = Fuehrungkopieren(10, zeit(12, 14), zeit(12, 15, 30));
        QCOMPARE(zeitpunkt(kopie, "von"), zeit(12, 14));
        QCOMPARE(zeitpunkt(kopie, "bis"), zeit(12, 15, 30));
        // The original arrives 15 minutes before 10:00, so the copy at 14:00 must have 13:45.
        QCOMPARE(zeitpunkt(kopie, "ankunft"), zeit(12, 13, 45));
        QCOMPARE(spalte(kopie, "themennr").toInt(), 1);
    }

    void seriesCopies()
    {
        const QList<int> kopien = Fuehrungserienkopieren(
            10, {{zeit(12, 14), zeit(12, 15)}, {zeit(19, 14), zeit(19, 15)}, {zeit(26, 14), zeit(26, 15)}});
        QCOMPARE(kopien.size(), 3);
        // The returned keys follow the order of the dates passed in, so the third belongs to 26
        // May.
        QCOMPARE(zeitpunkt(kopien.at(2), "von"), zeit(26, 14));
        QCOMPARE(zeitpunkt(kopien.at(2), "ankunft"), zeit(26, 13, 45));
        // The copies share the original's booking number: three copies and the tour itself make
        // four.
        QCOMPARE(anzahl("buchungsnr = '00042/2026'"), 4);
        QVERIFY(Fuehrungserienkopieren(999, {{zeit(12, 14), zeit(12, 15)}}).isEmpty());
    }

    void seriesMemory()
    {
        Tabelle *f = datenbank->Fuehrungen;
        f->setIndexFieldNames("Zaehler");
        QVERIFY(f->locate("zaehler", 11));
        // Tour 11 has no series columns filled, which must come back as no pattern and not as one
        // with default values.
        QVERIFY(!Serienspeicherlesen(*f));
        QVERIFY(f->locate("zaehler", 10));
        const std::optional<Terminmuster> m = Serienspeicherlesen(*f);
        QVERIFY(m);
        QCOMPARE(m->ab, QDate(2026, 5, 1));
        QCOMPARE(m->bis, QDate(2026, 6, 30));
        QCOMPARE(m->art, int(Terminmuster::Woechentlich));
        QCOMPARE(m->intervall, 2);
        QCOMPARE(m->tag, 1);   // empty: the dialog's default
        // The array starts with Monday: smo and sdo set places 0 and 3.
        QCOMPARE(m->wochentage, (std::array<bool, 7>{true, false, false, true, false, false, false}));

        // Texts that are no dates are left out, and so is the tour's own date;
        // an end before the start becomes the start.
        const QList<Serientermin> t = Serientermine({"12.05.2026", "kein Tag", "13.05.2026", "19.05.2026"},
                                                    QTime(14, 0), QTime(9, 0), QDate(2026, 5, 13));
        // Of four texts the unreadable one and 13 May, the tour's own date, drop out, leaving two.
        QCOMPARE(t.size(), 2);
        QCOMPARE(t.at(0).beginn, QDateTime(QDate(2026, 5, 12), QTime(14, 0)));
        QCOMPARE(t.at(1).beginn, QDateTime(QDate(2026, 5, 19), QTime(14, 0)));
        // An end at 09:00 lies before the start at 14:00, so the end becomes 14:00 as well.
        QCOMPARE(t.at(1).ende, t.at(1).beginn);
    }

    void seriesStoresItsMemoryWithTheCopies()
    {
        // The pattern is only stored here and the dates are passed separately, so a monthly
        // pattern can go with dates one week apart. Its values differ from those of tour 10.
        Terminmuster muster{QDate(2026, 5, 12), QDate(2026, 5, 26), Terminmuster::Monatlich, 3, 12, 1, {}};
        muster.wochentage[6] = true;
        const QList<Serientermin> termine{{zeit(12, 14), zeit(12, 15)}, {zeit(19, 14), zeit(19, 15)}};
        const QList<int> kopien = Fuehrungserienkopieren(11, termine, Serienspeicherwerte(muster));
        QCOMPARE(kopien.size(), 2);
        Tabelle *f = datenbank->Fuehrungen;
        // The source tour is checked together with its copies because the pattern has to be
        // written to all of them.
        for (const int fuehrung : QList<int>{11} + kopien) {
            f->refresh();
            f->setIndexFieldNames("Zaehler");
            QVERIFY(f->locate("zaehler", fuehrung));
            const std::optional<Terminmuster> m = Serienspeicherlesen(*f);
            QVERIFY(m);
            QCOMPARE(m->bis, muster.bis);
            QCOMPARE(m->art, muster.art);
            QCOMPARE(m->intervall, 3);
            QCOMPARE(m->tag, 12);
            QCOMPARE(m->wochentage, muster.wochentage);
        }

        // A copy that cannot be written leaves neither copies nor the memory.
        touren();
        // The copy on 12 May is accepted and the one on 19 May refused, so the failure comes when
        // one copy has already been written.
        einfuegensperren("fuehrungen", "2026-05-15");
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, Fuehrungserienkopieren(11, termine, Serienspeicherwerte(muster)));
        sql("drop trigger sperre");
        QCOMPARE(anzahl(), 2);
        // The memory on the source belongs to the same transaction and has to vanish with the
        // copies.
        QVERIFY(spalte(11, "sab").isNull());
    }

    // Each copy of a series of a tour with a room booking gets its own copy
    // of the booking at its times, in the booking's series, entered both
    // ways; one room copy failing leaves no copy at all.
    void seriesCopiesTheRoomBooking()
    {
        // Restores booking 3 in room 2 at the times of tour 10, whose raumbelegungszaehler is 3.
        // touren() does not touch these tables, so this has to be repeated for the second half.
        const auto raum = [this] {
            m_db->leeren({"raumbelegungen", "fuehrungenraeume"});
            sql("insert into raumbelegungen (zaehler, raumnr, von, bis, teilnehmerzahl) values (3, 2, ?, ?, 40)",
                {zeit(10, 10), zeit(10, 11, 30)});
        };
        raum();
        const QList<Serientermin> termine{{zeit(12, 10), zeit(12, 11, 30)},
                                          {zeit(19, 10), zeit(19, 11, 30)},
                                          {zeit(26, 10), zeit(26, 11, 30)}};
        const QList<int> kopien = Fuehrungserienkopieren(10, termine);
        QCOMPARE(kopien.size(), 3);
        QList<int> belegungen;
        for (int i = 0; i < kopien.size(); ++i) {
            const int b = spalte(kopien.at(i), "raumbelegungszaehler").toInt();
            belegungen << b;
            // The key of the original booking serves as the key of the series, so each copy
            // carries serienzaehler = 3 and keeps room 2.
            QCOMPARE(wert("select raumnr from raumbelegungen where zaehler = ? and serienzaehler = 3", {b}).toInt(), 2);
            QCOMPARE(ZeitpunktAusWert(wert("select von from raumbelegungen where zaehler = ?", {b})),
                     termine.at(i).beginn);
            // The link is also kept from the tour's side in fuehrungenraeume and must name the
            // same booking as the column in the tour.
            QCOMPARE(wert("select raumbuchung from fuehrungenraeume where fuehrung = ?", {kopien.at(i)}).toInt(), b);
        }
        // Putting the keys into a set shows that no two copies share a booking; the check after it
        // rules out the original's.
        QCOMPARE(QSet<int>(belegungen.cbegin(), belegungen.cend()).size(), 3);
        QVERIFY(!belegungen.contains(3));
        // The original booking joins its own series by getting its own key as serienzaehler.
        QCOMPARE(wert("select serienzaehler from raumbelegungen where zaehler = 3").toInt(), 3);

        touren();
        raum();
        // Bookings on 12 and 19 May go in and the one on 26 May is refused. The trigger is set
        // after raum(), and that row lies before the limit anyway.
        einfuegensperren("raumbelegungen", "2026-05-20");
        QVERIFY_THROWS_EXCEPTION(Datenbankfehler, Fuehrungserienkopieren(10, termine));
        sql("drop trigger sperre");
        QCOMPARE(anzahl(), 2);
        QCOMPARE(wert("select count(*) from raumbelegungen").toInt(), 1);
        QCOMPARE(wert("select count(*) from fuehrungenraeume").toInt(), 0);
        // The series mark on the original booking must be undone too; the empty column reads as 0.
        QCOMPARE(wert("select serienzaehler from raumbelegungen where zaehler = 3").toInt(), 0);
        // Leaves no bookings behind, since tour 10 of the following tests would again refer to
        // booking 3.
        m_db->leeren({"raumbelegungen", "fuehrungenraeume"});
    }

    void mergeTheParts()
    {
        splitantwort(2);
        QVERIFY(Fuehrungsplitten(10));
        // The merged tour is a new row with the parts' sums, 20 + 20 participants and 10 + 20
        // paying. It starts an hour after the original, at 11:00, and keeps the length of 90
        // minutes, so it ends at 12:30. Guide 9 is set again although one part had guide 1.
        const int neu = Splitzusammenfuehren(10);
        QVERIFY(neu > 0);
        QCOMPARE(spalte(neu, "teilnehmerzahl").toInt(), 40);
        QCOMPARE(spalte(neu, "zuzahlendeteilnehmer").toInt(), 30);
        QCOMPARE(zeitpunkt(neu, "von"), zeit(10, 11));
        QCOMPARE(zeitpunkt(neu, "bis"), zeit(10, 12, 30));
        QVERIFY(spalte(neu, "gesplittetvon").isNull());
        QCOMPARE(spalte(neu, "guidenr").toInt(), 9);
        // The dataset is expected to stand on the merged tour.
        QCOMPARE(datenbank->Fuehrungen->value("zaehler").toInt(), neu);
        QCOMPARE(Splitzusammenfuehren(999), -1);
    }

    void rebook_data()
    {
        QTest::addColumn<bool>("teileMit");
        QTest::newRow("mit den anderen Teilen") << true;
        QTest::newRow("nur diese Führung") << false;
    }

    void rebook()
    {
        QFETCH(bool, teileMit);
        splitantwort(3);
        QVERIFY(Fuehrungsplitten(10));
        // Gives the two other parts an arrival one hour before the start, against 15 minutes for
        // tour 10, so that it shows whether each row keeps its own distance.
        sql("update fuehrungen set ankunft = ? where zaehler <> 10 and gesplittetvon = 10", {zeit(10, 9)});
        m_antworten->antworten = {teileMit};
        QVERIFY(Fuehrungumbuchen(10, zeit(20, 15)));
        // The number in the question counts the other parts only: three in all, two besides tour
        // 10.
        QCOMPARE(m_antworten->fragen,
                 QStringList{"Diese Führung wurde aufgesplittet.\nSollen die anderen Führungen (2) auch verschoben "
                             "werden?"});
        QCOMPARE(zeitpunkt(10, "von"), zeit(20, 15));
        QCOMPARE(zeitpunkt(10, "bis"), zeit(20, 16, 30));
        QCOMPARE(zeitpunkt(10, "ankunft"), zeit(20, 14, 45));
        // The connection writes the time in the form its engine expects. With the start at 15:00
        // the others arrive at 14:00 and tour 10 at 14:45.
        QCOMPARE(anzahl("gesplittetvon = 10 and ankunft = " + m_db->verbindung().literal(zeit(20, 14))),
                 teileMit ? 2 : 0);
        // Tour 10 moves with either answer, so the new end is found three times after yes and once
        // after no.
        QCOMPARE(anzahl("gesplittetvon = 10 and bis = " + m_db->verbindung().literal(zeit(20, 16, 30))),
                 teileMit ? 3 : 1);
        QVERIFY(!Fuehrungumbuchen(999, zeit(20, 15)));
        // An invalid start time is refused just like a missing tour.
        QVERIFY(!Fuehrungumbuchen(10, QDateTime()));
    }

    void rebookUnsplitTourAsksNothing()
    {
        QVERIFY(Fuehrungumbuchen(11, zeit(21, 9)));
        QVERIFY(m_antworten->fragen.isEmpty());
        // The length of one hour is kept: 14:00 to 15:00 becomes 09:00 to 10:00, and the empty
        // arrival stays empty.
        QCOMPARE(zeitpunkt(11, "bis"), zeit(21, 10));
        QVERIFY(spalte(11, "ankunft").isNull());
    }
};

QTEST_MAIN(TestFuehrungskopien)
#include "tst_fuehrungskopien.moc"
