// The values the print forms compute for a row, as a table: the tour's times,
// the booking party (institution or private person, not found), the guide
// (found or not), the title and the running number; and the names by which
// the forms ask for them.

#include "output/Druckwerte.h"

#include <QtTest>

namespace {
// The day is fixed at Monday 4 May 2015 and a case picks just the time, so the weekday and week
// number expected in the table hang on this date.
QDateTime zeit(int stunde, int minute) { return QDateTime(QDate(2015, 5, 4), QTime(stunde, minute)); }

// Some business fields are filled too, with other values than the private ones, so that a mix-up
// shows: the address must come out as Lindenweg 3 and not Amtsweg 1. The institution flag keeps
// its default.
Druckpartei privat()
{
    Druckpartei p;
    p.gefunden = true;
    p.name = QStringLiteral("Meier");
    p.vorname = QStringLiteral("Hans");
    p.strasse = QStringLiteral("Lindenweg 3");
    p.plz = QStringLiteral("10115");
    p.ort = QStringLiteral("Berlin");
    p.telefon = QStringLiteral("030 1");
    p.handy = QStringLiteral("0170 1");
    p.fax = QStringLiteral("030 2");
    p.organisation = QStringLiteral("Verein");
    p.strassedienst = QStringLiteral("Amtsweg 1");
    p.ortdienst = QStringLiteral("Potsdam");
    return p;
}

// Builds on the private person and keeps the private values beside the business ones. A telephone
// of 040 9 therefore proves a choice by the flag, since 030 1 is still there.
Druckpartei institution()
{
    Druckpartei p = privat();
    p.institution = true;
    p.organisation = QStringLiteral("Gymnasium Nord");
    p.strassedienst = QStringLiteral("Schulstraße 5");
    p.plzdienst = QStringLiteral("20095");
    p.ortdienst = QStringLiteral("Hamburg");
    p.teldienst = QStringLiteral("040 9");
    p.handydienst = QStringLiteral("0171 9");
    p.faxdienst = QStringLiteral("040 8");
    return p;
}

Druckguide guide()
{
    Druckguide g;
    g.gefunden = true;
    g.strasse = QStringLiteral("Parkweg 7");
    g.plz = QStringLiteral("14467");
    g.ort = QStringLiteral("Potsdam");
    g.telefon = QStringLiteral("0331 5");
    g.handy = QStringLiteral("0160 5");
    return g;
}
} // namespace

// Qt needs both types registered before they can be table columns, and the macro has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Druckpartei)
Q_DECLARE_METATYPE(Druckguide)

class TestDruckwerte : public QObject
{
    Q_OBJECT

private slots:
    // The times and the title are the same for all rows and are set in werte(); a row varies the
    // party, the guide, the record number and the name asked for.
    void werte_data()
    {
        QTest::addColumn<Druckpartei>("partei");
        QTest::addColumn<Druckguide>("guide");
        QTest::addColumn<int>("datensatz");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("wert");

        // The last object of both lines stays as constructed, so the rows using it rely on
        // gefunden being false by default.
        const Druckpartei p = privat(), i = institution(), keine;
        const Druckguide g = guide(), ohne;
        // The tour on Monday 4 May 2015: week 18 by the program's rule (ISO: 19).
        QTest::newRow("beginn") << p << g << 1 << "beginn" << "04.05.2015, Mo, Kw 18";
        QTest::newRow("beginnzeit") << p << g << 1 << "beginnzeit" << "10:00 Uhr";
        // This name gives the bare time, while endezeit adds the word Uhr.
        QTest::newRow("ende") << p << g << 1 << "ende" << "11:30";
        QTest::newRow("endezeit") << p << g << 1 << "endezeit" << "11:30 Uhr";
        QTest::newRow("titel") << p << g << 1 << "titel" << "Begleitliste";
        // The number is padded to two digits and not cut: 1 becomes 01, 100 stays 100.
        QTest::newRow("datensatz 1") << p << g << 1 << "datensatz" << "01";
        QTest::newRow("datensatz 2") << p << g << 2 << "datensatz" << "02";
        QTest::newRow("datensatz 100") << p << g << 100 << "datensatz" << "100";

        QTest::newRow("privat adresse") << p << g << 1 << "adresse" << "Lindenweg 3, 10115 Berlin";
        QTest::newRow("privat telefon") << p << g << 1 << "telefon" << "Telefonnr.: 030 1";
        QTest::newRow("privat handy") << p << g << 1 << "handy" << "Handy: 0170 1";
        QTest::newRow("privat fax") << p << g << 1 << "fax" << "Telefax: 030 2";
        QTest::newRow("privat name") << p << g << 1 << "GruppenNameOrga" << "Meier, Hans";
        QTest::newRow("privat ort") << p << g << 1 << "GruppenOrt" << "Berlin";
        // Without a first name the comma has to go as well, giving "Meier" and not "Meier, ".
        QTest::newRow("ohne vornamen") << [] { Druckpartei q = privat(); q.vorname.clear(); return q; }() << g << 1
                                       << "GruppenNameOrga" << "Meier";

        QTest::newRow("institution adresse") << i << g << 1 << "adresse" << "Schulstraße 5, 20095 Hamburg";
        QTest::newRow("institution telefon") << i << g << 1 << "telefon" << "Telefonnr.: 040 9";
        QTest::newRow("institution handy") << i << g << 1 << "handy" << "Handy: 0171 9";
        QTest::newRow("institution fax") << i << g << 1 << "fax" << "Telefax: 040 8";
        QTest::newRow("institution name") << i << g << 1 << "GruppenNameOrga" << "Gymnasium Nord";
        QTest::newRow("institution ort") << i << g << 1 << "GruppenOrt" << "Hamburg";
        // The two names beginning with Gruppen are found in any spelling of upper and lower case;
        // adresse is matched exactly, so "Adresse" below yields an empty text.
        QTest::newRow("ohne gross/klein") << i << g << 1 << "gruppenort" << "Hamburg";
        QTest::newRow("ohne gross/klein 2") << i << g << 1 << "GRUPPENNAMEORGA" << "Gymnasium Nord";
        QTest::newRow("andere exakt") << i << g << 1 << "Adresse" << "";
        // A name the forms do not know gives an empty text, even though the party has a field
        // called strasse.
        QTest::newRow("unbekannt") << i << g << 1 << "strasse" << "";

        // With no party found the labels vanish too: telefon is empty and not a lone "Telefonnr.:
        // ".
        QTest::newRow("keine partei adresse") << keine << g << 1 << "adresse" << "";
        QTest::newRow("keine partei telefon") << keine << g << 1 << "telefon" << "";
        QTest::newRow("keine partei name") << keine << g << 1 << "GruppenNameOrga" << "";

        QTest::newRow("guidestrasse") << p << g << 1 << "guidestrasse" << "Parkweg 7";
        QTest::newRow("guideort") << p << g << 1 << "guideort" << "14467 Potsdam";
        QTest::newRow("guidetel") << p << g << 1 << "guidetel" << "0331 5";
        QTest::newRow("guidehandy") << p << g << 1 << "guidehandy" << "0160 5";
        QTest::newRow("kein guide ort") << p << ohne << 1 << "guideort" << "";
        QTest::newRow("kein guide strasse") << p << ohne << 1 << "guidestrasse" << "";
    }

    void werte()
    {
        QFETCH(Druckpartei, partei);
        QFETCH(Druckguide, guide);
        QFETCH(int, datensatz);
        QFETCH(QString, name);
        QFETCH(QString, wert);
        // All values are computed first; the lookup below then just picks one by its name.
        const Druckwerte w = Druckwerteberechnen(zeit(10, 0), zeit(11, 30), partei, guide,
                                                 QStringLiteral("Begleitliste"), datensatz);
        QCOMPARE(frxUserAnsprechpartnerGetValue(name, w), wert);
    }

    void zeittexte()
    {
        QCOMPARE(Wochentagdatumzeit(zeit(10, 0)), QStringLiteral("Mo, 04.05.2015, 10:00"));
        // A Sunday, the last day of the week, with an hour and minute that both need a leading
        // zero.
        QCOMPARE(Wochentagdatumzeit(QDateTime(QDate(2015, 5, 10), QTime(9, 5))), QStringLiteral("So, 10.05.2015, 09:05"));
        // An invalid time gives an empty text, not separators without values.
        QCOMPARE(Wochentagdatumzeit({}), QString());
        // Empty braces make invalid times here, and the values must stay empty without a stray
        // Uhr.
        const Druckwerte ohneZeit = Druckwerteberechnen({}, {}, {}, {}, {}, 1);
        QVERIFY(ohneZeit.beginn.isEmpty() && ohneZeit.beginnzeit.isEmpty() && ohneZeit.endezeit.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDruckwerte)
#include "tst_druckwerte.moc"
