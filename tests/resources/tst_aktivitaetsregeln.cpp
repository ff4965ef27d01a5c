// The activities on the board without windows or database: the pieces of an
// activity on the day and week views, a stretch of a piece, the labels of the
// edit window.

#include "resources/Aktivitaetsregeln.h"

#include <QtTest>

namespace {

// The Monday from which am() counts its days. Offsets above 6 lead into the following week, so
// am(8, 10, 0) is Tuesday of the week after at 10:00.
const QDate kMontag(2024, 2, 5);
QDateTime am(int tag, int h, int m) { return QDateTime(kMontag.addDays(tag), QTime(h, m)); }

// The number 17 has to come back in each key. The angle brackets in the name show whether it is
// escaped before it goes into the item's rich text.
Aktivitaet aktivitaet(const QDateTime &von, const QDateTime &bis)
{
    Aktivitaet a;
    a.zaehler = 17;
    a.beginn = von;
    a.ende = bis;
    a.name = QStringLiteral("Team <Sitzung>");
    a.bemerkungen = QStringLiteral("Raum 2");
    return a;
}

// "key@position:begin-end" of every item, in order.
QStringList lage(const QList<Planereintrag> &eintraege)
{
    // Slots before the first hour are negative, so "-28--24" reads as begin -28 and end -24.
    QStringList l;
    for (const Planereintrag &e : eintraege)
        l << QStringLiteral("%1@%2:%3-%4").arg(e.schluessel).arg(e.position).arg(e.anfang).arg(e.ende);
    return l;
}

} // namespace

// The data rows describe an activity and a view, and the tests call the rule functions directly,
// with the first hour passed as an argument instead of being read from the settings.
class TestAktivitaetsregeln : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a time span, a view and a date within it, and the pieces expected there. A
    // key without a slash means that the activity has a single piece.
    void pieces_data()
    {
        QTest::addColumn<QDateTime>("von");
        QTest::addColumn<QDateTime>("bis");
        QTest::addColumn<int>("ansicht");
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QStringList>("erwartet");
        // The views travel through the table as int; pieces() turns them back into Planeransicht.
        const int tag = int(Planeransicht::Tag), woche = int(Planeransicht::Woche);
        // first hour 7: 10:00 is slot 12, midnight of the next day slot 68
        QTest::newRow("ein Tag") << am(1, 10, 0) << am(1, 11, 30) << woche << kMontag
                                 << QStringList{"17@1:12-18"};
        // 23:00 is (23 - 7) * 4 = 64. The day view has one column only, so the position is 0
        // whatever the weekday.
        QTest::newRow("über Nacht, erster Tag") << am(1, 23, 0) << am(2, 1, 0) << tag << kMontag.addDays(1)
                                                << QStringList{"17/1@0:64-68"};
        // The piece starts at midnight, (0 - 7) * 4 = -28, and ends at 01:00, which is -24. It
        // keeps the number 2 although piece 1 is not in view.
        QTest::newRow("über Nacht, zweiter Tag") << am(1, 23, 0) << am(2, 1, 0) << tag << kMontag.addDays(2)
                                                 << QStringList{"17/2@0:-28--24"};
        // The date is a Thursday, but the week view covers its whole week, so the positions are
        // those of Tuesday and Wednesday.
        QTest::newRow("über Nacht, Woche") << am(1, 23, 0) << am(2, 1, 0) << woche << kMontag.addDays(3)
                                           << QStringList{"17/1@1:64-68", "17/2@2:-28--24"};
        // Friday starts at 14:00, slot 28. Saturday and Sunday are covered from midnight to
        // midnight, -28 to 68, and the rest belongs to the next week.
        QTest::newRow("Fr bis Di, Woche des Freitags")
            << am(4, 14, 0) << am(8, 10, 0) << woche << kMontag
            << QStringList{"17/1@4:28-68", "17/2@5:-28-68", "17/3@6:-28-68"};
        // The numbering goes on across the week's edge: Monday is piece 4 and Tuesday, up to
        // 10:00, piece 5. The number counts from the activity's start, not from the first piece
        // shown.
        QTest::newRow("Fr bis Di, folgende Woche")
            << am(4, 14, 0) << am(8, 10, 0) << woche << kMontag.addDays(7)
            << QStringList{"17/4@0:-28-68", "17/5@1:-28-12"};
        // An end at exactly midnight belongs to the day before, so there is one piece up to slot
        // 68 and the key has no slash.
        QTest::newRow("Ende um Mitternacht") << am(1, 22, 0) << am(2, 0, 0) << woche << kMontag
                                             << QStringList{"17@1:60-68"};
        // The same activity seen from the next day gives no item at all, rather than one of zero
        // length.
        QTest::newRow("Ende um Mitternacht, nächster Tag") << am(1, 22, 0) << am(2, 0, 0) << tag
                                                           << kMontag.addDays(2) << QStringList{};
    }
    void pieces()
    {
        QFETCH(QDateTime, von);
        QFETCH(QDateTime, bis);
        QFETCH(int, ansicht);
        QFETCH(QDate, datum);
        const Aktivitaet a = aktivitaet(von, bis);
        const auto eintraege = Aktivitaetseintraege(a, Planeransicht(ansicht), datum, 7, false);
        QTEST(lage(eintraege), "erwartet");
        for (const Planereintrag &e : eintraege) {
            QCOMPARE(Aktivitaetsschluessel(e.schluessel), 17);
            QCOMPARE(e.text, QStringLiteral("<b>Team &lt;Sitzung&gt;</b><br>Raum 2<br>"));
            // a piece of several names the whole span in its caption
            QCOMPARE(e.beschriftung.isEmpty(), !e.schluessel.contains(QLatin1Char('/')));
            // The way back from key to piece must agree with the way there: the piece found starts
            // in the column where its item stands.
            const auto stueck = Aktivitaetsstueckvon(a, e.schluessel, Planeransicht(ansicht), datum);
            QVERIFY(stueck);
            QCOMPARE(Datensatzposition(Planeransicht(ansicht), stueck->von), e.position);
        }
    }

    void captionOfSeveralPieces()
    {
        const auto e = Aktivitaetseintraege(aktivitaet(am(1, 23, 0), am(2, 1, 0)), Planeransicht::Woche, kMontag, 7, true);
        QCOMPARE(e.size(), 2);
        QCOMPARE(e.at(0).beschriftung, QStringLiteral("06.02. 23:00 – 07.02. 01:00"));
        QVERIFY(e.at(0).fest);
        // A key without a number gives 0.
        QCOMPARE(Aktivitaetsschluessel(QStringLiteral("x")), 0);
    }

    // The index counts from 0 while the keys count from 1, so index 1 is Tuesday's piece. The
    // deltas are in slots, and invalid times stand for a stretch that is refused.
    void stretch_data()
    {
        QTest::addColumn<int>("stueck");   // index of the piece in the week
        QTest::addColumn<int>("anfangsdelta");
        QTest::addColumn<int>("endedelta");
        QTest::addColumn<QDateTime>("von");
        QTest::addColumn<QDateTime>("bis");
        // Monday 22:00 to Tuesday 02:00
        QTest::newRow("Ende des zweiten Tags bleibt auf seinem Tag") << 1 << 0 << 2 << am(0, 22, 0) << am(1, 2, 30);
        // Four slots up are one hour, so the start moves from 22:00 to 21:00 and the end stays.
        QTest::newRow("Anfang des ersten Tags") << 0 << -4 << 0 << am(0, 21, 0) << am(1, 2, 0);
        // Monday's piece ends at midnight only because the day does. Its lower edge is not a time
        // of the activity and cannot be moved; the same holds for the upper edge of Tuesday's
        // piece.
        QTest::newRow("Ende des ersten Tags ist kein Ende") << 0 << 0 << 2 << QDateTime() << QDateTime();
        QTest::newRow("Anfang des zweiten Tags ist kein Anfang") << 1 << 3 << 0 << QDateTime() << QDateTime();
    }
    void stretch()
    {
        QFETCH(int, stueck);
        QFETCH(int, anfangsdelta);
        QFETCH(int, endedelta);
        QFETCH(QDateTime, von);
        const Aktivitaet a = aktivitaet(am(0, 22, 0), am(1, 2, 0));
        const auto stuecke = Aktivitaetsstuecke(a, Planeransicht::Woche, kMontag);
        QCOMPARE(stuecke.size(), 2);
        const auto neu = Aktivitaetgedehnt({a.beginn, a.ende}, stuecke.at(stueck), anfangsdelta, endedelta);
        // A refused stretch returns an empty optional, so the times are compared only when there
        // are some.
        QCOMPARE(neu.has_value(), von.isValid());
        if (neu) {
            QCOMPARE(neu->von, von);
            QTEST(neu->bis, "bis");
        }
    }

    // The start is written with weekday and date, the end with its time only.
    void labels()
    {
        QCOMPARE(Aktivitaetbeginntext(QDateTime(kMontag, QTime(10, 0))), QStringLiteral("Beginn: Mo, 05.02.2024, 10:00"));
        QCOMPARE(Aktivitaetendetext(QDateTime(kMontag, QTime(11, 30))), QStringLiteral("Ende: 11:30"));
    }
};

// Starts a QCoreApplication without any GUI, so nothing in these tests may create a widget.
QTEST_GUILESS_MAIN(TestAktivitaetsregeln)
#include "tst_aktivitaetsregeln.moc"
