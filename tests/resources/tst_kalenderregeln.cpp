// What the calendar shows, from its records alone: images, shapes, text
// lines, colours, the pieces of records over several days, keys, balloons,
// the times of a new tour, and the heading and rows of the print.

#include "common/Farben.h"
#include "common/Hilfsroutinen.h"
#include "resources/Kalenderregeln.h"

#include <QtTest>

namespace {

// Builds the view most tests here pass in. The first hour 7 shifts entry times: entries count
// quarter hours from 7:00, so 10:00 is 40 - 28 = 12 and midnight is -28. The gradient is off, so
// both colours of an entry can be compared directly, and guide "1" is the placeholder that counts
// as no guide.
Kalenderansicht ansicht(Planeransicht a, const QDate &datum)
{
    Kalenderansicht k;
    k.ansicht = a;
    k.datum = datum;
    k.ersteStunde = 7;
    k.farbverlauf = false;
    k.platzhalter = QStringLiteral("1");
    return k;
}

QDateTime um(const QDate &d, int h, int m = 0) { return QDateTime(d, QTime(h, m)); }

// A Thursday, so a week view puts it at position 3, counted from Monday as 0, and a month view at
// 7, counted from the first day as 0.
const QDate kDonnerstag(2024, 2, 8);

} // namespace

// Keeps no data members: each slot fills its own records, so the tests do not depend on the order
// they run in. Slots ending in _data supply the rows for the slot of the same name.
class TestKalenderregeln : public QObject
{
    Q_OBJECT
private slots:
    // The rows fix an order of precedence for the picture: interest (60) beats a cancellation
    // (58), which beats a reservation (50, or 52 once confirmed), which beats the guide (51 with
    // one, 53 without). The rounded shape follows the reservation alone, so it can appear together
    // with any of the higher pictures.
    void tourImage_data()
    {
        QTest::addColumn<QDateTime>("reserviert");
        QTest::addColumn<bool>("bestaetigt");
        QTest::addColumn<QString>("guide");
        QTest::addColumn<int>("abgesagt");   // 0 none, 1 storno, 2 absage, 3 nichterschienen
        QTest::addColumn<bool>("interesse");
        QTest::addColumn<int>("bild");
        QTest::addColumn<bool>("rund");
        const QDateTime frist(QDate(2024, 2, 20), QTime(0, 0));
        // A deadline on this date counts as no reservation. The tour then gets picture 51 and
        // square corners, just like the row "Guide", whose deadline is a null QDateTime.
        const QDateTime null(QDate(1899, 12, 30), QTime(0, 0));
        QTest::newRow("reserviert") << frist << false << "2" << 0 << false << 50 << true;
        QTest::newRow("reserviert und bestätigt") << frist << true << "2" << 0 << false << 52 << true;
        QTest::newRow("30.12.1899 ist nicht reserviert") << null << false << "2" << 0 << false << 51 << false;
        QTest::newRow("ohne Guide") << QDateTime() << false << "" << 0 << false << 53 << false;
        // Guide "1" equals the placeholder set in ansicht(), so the tour is drawn with 53, as if
        // the guide number were empty.
        QTest::newRow("Platzhalter") << QDateTime() << false << "1" << 0 << false << 53 << false;
        QTest::newRow("Guide") << QDateTime() << false << "2" << 0 << false << 51 << false;
        // The cancelled tour still has its deadline, so it stays rounded while the picture changes
        // to 58; the two cancellations below have no deadline and are not rounded.
        QTest::newRow("storniert") << frist << true << "2" << 1 << false << 58 << true;
        QTest::newRow("abgesagt") << QDateTime() << false << "2" << 2 << false << 58 << false;
        QTest::newRow("nicht erschienen") << QDateTime() << false << "2" << 3 << false << 58 << false;
        QTest::newRow("Interesse über allem") << frist << true << "2" << 1 << true << 60 << true;
    }
    void tourImage()
    {
        QFETCH(QDateTime, reserviert);
        QFETCH(bool, bestaetigt);
        QFETCH(QString, guide);
        QFETCH(int, abgesagt);
        QFETCH(bool, interesse);
        Kalenderfuehrung f;
        f.zaehler = 5;
        f.von = um(kDonnerstag, 10);
        f.bis = um(kDonnerstag, 11, 30);
        f.reserviertbis = reserviert;
        f.bestaetigt = bestaetigt;
        f.guidenr = guide;
        // The three flags come from one number, so a row sets at most one of them; each one alone
        // must lead to picture 58.
        f.storno = abgesagt == 1;
        f.absage = abgesagt == 2;
        f.nichterschienen = abgesagt == 3;
        f.interesse = interesse;
        const Planereintrag e = Kalenderfuehrungseintrag(f, ansicht(Planeransicht::Woche, kDonnerstag));
        QTEST(e.bildnummer, "bild");
        QTEST(e.form == Planereintrag::Form::Abgerundet, "rund");
        QCOMPARE(e.schluessel, QStringLiteral("F5"));
        QCOMPARE(e.position, 3);
        // The times are traced from 7:00: 10:00 is quarter 40, less 28 gives 12; 11:30 is quarter
        // 46, less 28 gives 18.
        QCOMPARE(e.anfang, 12);
        QCOMPARE(e.ende, 18);
        QVERIFY(e.fest);
    }

    // The lines are small HTML pieces, and their number and order matter because the whole list is
    // compared. Only pieces with <br> end a line, so group name and " #12" share one. Text from
    // the record is escaped, as "Meier & Co" shows. Amounts are in hundredths: 2500 prints as
    // 25,00.
    void tourLines_data()
    {
        QTest::addColumn<bool>("teil");
        QTest::addColumn<QString>("subthema");
        QTest::addColumn<QString>("ansprechpartner");
        QTest::addColumn<qint64>("ep");
        QTest::addColumn<QStringList>("zeilen");
        // The unit price equals the total of 2500 here, and a single amount appears. The planning
        // title is the only title set, yet it fills both the bold and the plain line.
        QTest::newRow("schlicht") << false << "" << "" << qint64(2500)
                                  << QStringList{"<b>Stadt</b><br>", "Stadt<br>", "<b>Meier &amp; Co</b>", " #12", "<br>",
                                                 "Berg, Anna", ", deutsch", "<br>", "25,00", ", bar"};
        // The part prefix goes inside the bold group name, and subtopic and contact each add a
        // line of their own. With 1250 against a total of 2500 both prices are printed, as EP and
        // GP.
        QTest::newRow("Teil mit Unterthema und Kontakt")
            << true << "Türme" << "Frau Roth" << qint64(1250)
            << QStringList{"<b>Stadt</b><br>", "<b>Türme</b><br>", "Stadt<br>", "<b>Gr.2/3:Meier &amp; Co</b>", " #12",
                           "<br>", "ansprechp.: Frau Roth<br>", "Berg, Anna", ", deutsch", "<br>",
                           "EP: 12,50 GP: 25,00", ", bar"};
    }
    void tourLines()
    {
        QFETCH(bool, teil);
        QFETCH(QString, subthema);
        QFETCH(QString, ansprechpartner);
        QFETCH(qint64, ep);
        Kalenderfuehrung f;
        f.fuehrungsplanungstitel = "Stadt";
        f.subthematitel = subthema;
        f.splitpraefix = teil ? "Gr.2/3:" : "";
        f.gruppenname = "Meier & Co";
        f.teilnehmerzahl = "12";
        f.ansprechpartner = ansprechpartner;
        f.gebuchteguides = "Berg, Anna";
        f.sprache = "deutsch";
        f.einzelpreis = ep;
        f.gesamtpreis = 2500;
        f.zahlungsart = "bar";
        QTEST(Kalenderfuehrungszeilen(f), "zeilen");
    }

    // A topic's own colour counts only when topic colours are switched on and it is not 0. Zero
    // means no colour set, so a topic stored as 0 falls back to the standard colour instead of
    // being drawn black.
    void colours_data()
    {
        QTest::addColumn<bool>("themenfarben");
        QTest::addColumn<qint64>("eigene");
        QTest::addColumn<qint64>("farbe");
        QTest::newRow("Standard") << false << qint64(0x00FF00) << qint64(0xD1FAD8);
        QTest::newRow("Themenfarben, Farbe gesetzt") << true << qint64(0x00FF00) << qint64(0x00FF00);
        QTest::newRow("Themenfarben, Farbe 0") << true << qint64(0) << qint64(0xD1FAD8);
    }
    void colours()
    {
        QFETCH(bool, themenfarben);
        QFETCH(qint64, eigene);
        QFETCH(qint64, farbe);
        // Without a gradient both colours must be the same. With one, the second must be the
        // chosen colour lightened by the given 500, which shows that the lightening starts from
        // the topic's colour and not from the standard one.
        const auto [von, bis] = Kalenderfarben(0xD1FAD8, themenfarben, TColor(eigene), false, 500);
        QCOMPARE(von, TColorzuQColor(TColor(farbe)));
        QCOMPARE(bis, von);
        const auto verlauf = Kalenderfarben(0xD1FAD8, themenfarben, TColor(eigene), true, 500);
        QCOMPARE(verlauf.second, TColorzuQColor(Farbeaufhellen(TColor(farbe), 500)));
    }

    void roomLines()
    {
        Kalenderraumbelegung r;
        r.nummer = "R1";
        r.name = "Meier";
        r.teilnehmerzahl = "20";
        r.thema = "Tagung";
        // Empty fields produce no line at all: four filled fields and the fixed heading give five
        // lines. The four fields filled next bring it to nine.
        QCOMPARE(Kalenderraumzeilen(r), (QStringList{"<b>Raumbelegung</b><br>", "R1<br>", "Meier<br>", "#20<br>",
                                                     "<b>Tagung</b><br>"}));
        r.bezeichnung = "Saal";
        r.artderveranstaltung = "Vortrag";
        r.caterer = "Koch";
        r.ansprechpartnervorort = "Herr Hase";
        QCOMPARE(Kalenderraumzeilen(r).size(), 9);
        // The designation comes straight after the number, so it moves the name from index 2 to
        // index 3.
        QCOMPARE(Kalenderraumzeilen(r).at(2), QStringLiteral("Saal<br>"));
    }

    // Pieces of a record over several days: Friday 14:00 to Tuesday 10:00
    // shows Friday to Sunday in this week and Monday, Tuesday in the next.
    void pieces_data()
    {
        // Each row lists the expected pieces in parallel: key, column, start and end belong
        // together by index. Starts and ends count quarters from 7:00, so a piece that begins at
        // midnight starts at -28 and one that runs to the end of the day stops at 96 - 28 = 68.
        QTest::addColumn<QDateTime>("von");
        QTest::addColumn<QDateTime>("bis");
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QStringList>("schluessel");
        QTest::addColumn<QList<int>>("positionen");
        QTest::addColumn<QList<int>>("anfaenge");
        QTest::addColumn<QList<int>>("enden");
        QTest::addColumn<bool>("mehrtaegig");
        const QDate fr(2024, 2, 9);
        // Friday 14:00 is quarter 56, less 28 gives 28. Monday and Tuesday fall outside this week
        // and give no entries.
        QTest::newRow("Fr 14:00 bis Di 10:00, diese Woche")
            << um(fr, 14) << um(fr.addDays(4), 10) << kDonnerstag << QStringList{"R7", "R7/2", "R7/3"}
            << QList<int>{4, 5, 6} << QList<int>{28, -28, -28} << QList<int>{68, 68, 68} << true;
        // The suffix counts days from the start of the record, not from the start of the view, so
        // Monday is "/4" although it is the first piece shown. Tuesday 10:00 ends at 40 - 28 = 12.
        QTest::newRow("Fr 14:00 bis Di 10:00, nächste Woche")
            << um(fr, 14) << um(fr.addDays(4), 10) << kDonnerstag.addDays(7) << QStringList{"R7/4", "R7/5"}
            << QList<int>{0, 1} << QList<int>{-28, -28} << QList<int>{68, 12} << true;
        // An end at exactly 00:00 belongs to the day before: 20:00 starts at 80 - 28 = 52, the end
        // is 68, and no empty piece appears on Saturday.
        QTest::newRow("Ende um 00:00 schließt den Vortag")
            << um(fr, 20) << um(fr.addDays(1), 0) << kDonnerstag << QStringList{"R7"} << QList<int>{4}
            << QList<int>{52} << QList<int>{68} << false;
        // Two hours across midnight are enough to split: 23:00 gives 92 - 28 = 64 on Friday, and
        // 01:00 gives 4 - 28 = -24 on Saturday.
        QTest::newRow("23:00 bis 01:00") << um(fr, 23) << um(fr.addDays(1), 1) << kDonnerstag
                                         << QStringList{"R7", "R7/2"} << QList<int>{4, 5} << QList<int>{64, -28}
                                         << QList<int>{68, -24} << true;
    }
    void pieces()
    {
        QFETCH(QDateTime, von);
        QFETCH(QDateTime, bis);
        QFETCH(QDate, datum);
        QFETCH(bool, mehrtaegig);
        Kalenderraumbelegung r;
        r.zaehler = 7;
        r.von = von;
        r.bis = bis;
        QList<Planereintrag> eintraege = Kalenderraumeintraege(r, ansicht(Planeransicht::Woche, datum));
        QStringList schluessel;
        QList<int> positionen, anfaenge, enden;
        for (const Planereintrag &e : eintraege) {
            schluessel << e.schluessel;
            positionen << e.position;
            anfaenge << e.anfang;
            enden << e.ende;
            // a record ending at midnight of its first day stays one piece, captioned by its times
            QCOMPARE(e.beschriftung, mehrtaegig ? Kalendermehrtagesbeschriftung(von, bis) : QString());
            // A piece's key leads back to its record: "R7/3" still yields type R and number 7,
            // whatever the suffix.
            QCOMPARE(Kalenderschluessel(e.schluessel).nummer, 7);
            QCOMPARE(Kalenderschluessel(e.schluessel).typ, QStringLiteral("R"));
        }
        QTEST(schluessel, "schluessel");
        QTEST(positionen, "positionen");
        QTEST(anfaenge, "anfaenge");
        QTEST(enden, "enden");
    }

    // An empty caption marks an entry within one day; only a record over several days gets a
    // caption with both dates, which the last check calls for directly.
    void oneDayKeepsTheTimeCaption()
    {
        Kalenderaktivitaet a{3, um(kDonnerstag, 9), um(kDonnerstag, 10, 15), "Lesung", "Foyer", "mit Pause"};
        const QList<Planereintrag> e = Kalenderaktivitaetseintraege(a, ansicht(Planeransicht::Monat, kDonnerstag));
        QCOMPARE(e.size(), 1);
        QCOMPARE(e.at(0).beschriftung, QString());
        // In the month view the column is the day of the month less one, so the 8th is at 7.
        QCOMPARE(e.at(0).position, 7);
        QCOMPARE(e.at(0).schluessel, QStringLiteral("A3"));
        QCOMPARE(Kalendermehrtagesbeschriftung(um(kDonnerstag, 9), um(kDonnerstag.addDays(1), 10, 15)),
                 QStringLiteral("08.02. 09:00 – 09.02. 10:15"));
    }

    void keysAndBalloons()
    {
        QCOMPARE(Kalenderschluessel("f12").typ, QStringLiteral("F"));
        // A key that is not a letter followed by a number yields -1, as does an empty one. Callers
        // can tell such entries from records by that number.
        QCOMPARE(Kalenderschluessel("Guide:4").nummer, -1);
        QCOMPARE(Kalenderschluessel("").nummer, -1);
        const Planereintrag abwesend = Kalenderabwesenheitseintrag(4, "Müller, A.", 0, 2, true);
        QCOMPARE(abwesend.bildnummer, 53);
        QCOMPARE(abwesend.farbe, TColorzuQColor(0xEACAB6));
        QCOMPARE(abwesend.farbe2, TColorzuQColor(Farbeaufhellen(0xEACAB6, 1500)));
        // For an absence the heading is fixed, and the time text "x" passed in does not appear.
        QCOMPARE(Kalenderballon(abwesend, "x"), qMakePair(QStringLiteral("Abwesenheit des Guides"), QStringLiteral("Müller, A.")));
        Planereintrag e;
        e.schluessel = "F1";
        e.text = QStringList{"<b>Stadt</b><br>", "Stadt<br>", "<b>Meier</b>", " #12", "<br>"}.join('\r');
        // Tags vanish, and <br> with the separator after it becomes one break. Pieces without <br>
        // are joined by a blank, so "Meier" and " #12" end up with two between them. The heading
        // is the time text padded with 14 blanks.
        QCOMPARE(Kalenderballon(e, "10:00 - 11:00"),
                 qMakePair(QStringLiteral("10:00 - 11:00") + QString(14, ' '),
                           QStringLiteral("Stadt\rStadt\rMeier  #12\r\r \r\r\r")));
    }

    // The selection is given in quarter hours from midnight, unlike the entries above, which count
    // from the first hour: 40 is 10:00. The end is exclusive.
    void newTour_data()
    {
        QTest::addColumn<int>("ansicht");
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("von");
        QTest::addColumn<int>("bis");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("ende");
        // A selection of a single field is widened to the default length of 30 minutes that
        // newTour() passes, so 40 to 41 becomes 10:00 to 10:30 rather than 10:15.
        QTest::newRow("ein Feld um 10:00") << int(Planeransicht::Tag) << kDonnerstag << 0 << 40 << 41
                                           << um(kDonnerstag, 10) << um(kDonnerstag, 10, 30);
        // Longer selections are taken as drawn: 37 is 9:15 and 42 is 10:30. Position 1 is the
        // Tuesday of the week that contains the given Thursday.
        QTest::newRow("Spanne in der Woche") << int(Planeransicht::Woche) << kDonnerstag << 1 << 37 << 42
                                             << um(QDate(2024, 2, 6), 9, 15) << um(QDate(2024, 2, 6), 10, 30);
        QTest::newRow("Januar, dritte Spalte") << int(Planeransicht::Monat) << QDate(2024, 1, 20) << 2 << 40 << 41
                                               << um(QDate(2024, 1, 3), 10) << um(QDate(2024, 1, 3), 10, 30);
        // An end at 96 would be 00:00 of the next day; it is drawn back to 23:45, so the tour
        // stays on its own day.
        QTest::newRow("bis Mitternacht") << int(Planeransicht::Tag) << kDonnerstag << 0 << 92 << 96
                                         << um(kDonnerstag, 23) << um(kDonnerstag, 23, 45);
    }
    void newTour()
    {
        QFETCH(int, ansicht);
        QFETCH(QDate, datum);
        QFETCH(int, position);
        QFETCH(int, von);
        QFETCH(int, bis);
        // The leading :: is needed because the fetched variable named ansicht hides the helper
        // function of the same name.
        const Terminspanne t = Kalendertermin(::ansicht(Planeransicht(ansicht), datum), position, von, bis, 30);
        QTEST(t.von, "start");
        QTEST(t.bis, "ende");
    }

    void printTitle_data()
    {
        QTest::addColumn<int>("ansicht");
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QString>("titel");
        QTest::newRow("Tag") << int(Planeransicht::Tag) << kDonnerstag << "Tagesübersicht vom 08.02.2024";
        // The range is widened from the given day to its whole week, Monday to Sunday, and the
        // number is that of the week. The month row does the same with the first and last day of
        // January.
        QTest::newRow("Woche") << int(Planeransicht::Woche) << kDonnerstag
                               << "Wochenübersicht vom 05.02.2024 bis zum 11.02.2024 (kW 6)";
        QTest::newRow("Monat") << int(Planeransicht::Monat) << QDate(2024, 1, 17)
                               << "Monatsübersicht vom 01.01.2024 bis zum 31.01.2024 (monat Januar)";
    }
    void printTitle()
    {
        QFETCH(int, ansicht);
        QFETCH(QDate, datum);
        QTEST(Kalenderdrucktitel(::ansicht(Planeransicht(ansicht), datum)), "titel");
    }

    // Tours, rooms and activities go in as separate lists, with the later tour first, so the
    // expected order can come only from sorting by start across all three.
    void printRowsByStart()
    {
        Kalenderfuehrung f;
        f.zaehler = 1;
        f.von = um(kDonnerstag, 11);
        f.gruppenname = "Schule";
        f.guidename = "Müller";
        f.guidevorname = "Anna";
        f.thema = "Stadt";
        f.preis = 123450;
        f.bemerkungen = "eigene";
        Kalenderfuehrung frueh = f;
        frueh.zaehler = 2;
        frueh.von = um(kDonnerstag, 8);
        Kalenderraumbelegung r;
        r.zaehler = 9;
        r.von = um(kDonnerstag, 9);
        r.bezeichnung = "Saal";
        // Starts at 23:00 on the evening before and so comes first in the print, ahead of the tour
        // at 8:00.
        Kalenderaktivitaet a{4, um(kDonnerstag.addDays(-1), 23), um(kDonnerstag, 1), "Nacht", "Hof", ""};
        const QList<Druckzeile> z = Kalenderdruckzeilen({f, frueh}, {r}, {a});
        QStringList folge;
        for (const Druckzeile &d : z)
            folge << d.art + QString::number(d.nr);
        QCOMPARE(folge, (QStringList{"div. Aktivität4", "Veranstaltung der Bildungsabt.2", "raumbelegung9",
                                     "Veranstaltung der Bildungsabt.1"}));
        // The guide is shortened to surname and initial, and the price is read in hundredths with
        // a point for thousands: 123450 becomes 1.234,50.
        QCOMPARE(z.at(3).feld1, QStringLiteral("Müller, A."));
        QCOMPARE(z.at(3).feld4, QStringLiteral("eigene"));
        QCOMPARE(z.at(3).feld5, QStringLiteral("1.234,50"));
        QCOMPARE(z.at(2).feld1, QStringLiteral("Saal"));
        QCOMPARE(z.at(0).feld1, QStringLiteral("Hof"));
    }
};

// The class with Q_OBJECT sits in this source file, so its moc file has to be included here;
// without it the test would not link.
QTEST_MAIN(TestKalenderregeln)
#include "tst_kalenderregeln.moc"
