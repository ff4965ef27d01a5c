// The guide mails of the tour list on both engines: the duty roster's and the
// request's texts as golden texts (line breaks, warnings, every switch, the
// group branches, split tours, the date placeholder, the closing formula, the
// subjects), whether a guide fits a tour, and the runs from the list's
// buttons with the mail program answered through the seam: the roster to all
// guides, the overview, and the requests with their dates written only once a
// mail was taken.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "app/Programmstart.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "controls/Ribbon.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Guideauswahl.h"
#include "tours/Fuehrungsliste.h"
#include "tours/Guidemails.h"
#include "tours/TPlanung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace {
// The indentation of a detail line below the date. The subtopic is indented twice as far, by 14
// spaces.
const QString I(7, u' ');
// The vertical tab. Followed by a carriage return it is the roster's line break in plain text.
const QString VT(QChar(11));

// A complete record from which the text tests make copies, changing only the fields their case
// needs. The expected texts repeat these values, so a change here changes several golden texts.
Dienstplanfuehrung beispieltour()
{
    Dienstplanfuehrung f;
    f.zaehler = 101;
    f.von = QDateTime(QDate(2026, 5, 4), QTime(10, 0));
    f.bis = QDateTime(QDate(2026, 5, 4), QTime(11, 30));
    // The requests start with this text and its two-digit year; the roster formats "von" itself
    // and writes 04.05.2026.
    f.vontext = "04.05.26, 10:00";
    f.gruppenbeschreibung = "Klasse 5a";
    f.name = "Schule am Park";
    f.kategorie = "Schule";
    f.ansprechpartner = "Frau Lehr";
    f.telefon = "0301";
    f.handy = "0170";
    f.strasse = "Parkweg 1";
    f.ort = "Berlin";
    f.sprache = "Deutsch";
    f.treffpunkt = "Kasse";
    f.altersstruktur = "Grundschule";
    f.themennr = 1;
    f.thema = "Altstadt";
    f.subthema = "Kinder";
    f.teilnehmerzahl = "20";
    f.bemerkungen = "Rollstuhl";
    // Not the placeholder, which nurDatum() sets to "9", so the tour counts as having a guide.
    f.guide = 1;
    f.guidevorname = "Eva";
    f.guidename = "Kurz";
    f.guideanrede = "Frau";
    f.gebuchtvon = "Schule am Park";
    return f;
}

// The smallest roster: only the date line is switched on. The placeholder guide and the user's
// name for the closing formula are set as well.
TKonfig nurDatum()
{
    TKonfig k;
    k.Dienstplanfelder.Datum = true;
    k.nichtgebuchterGuide = "9";
    k.vollstaendigerbenutzername = "Bea Büro";
    return k;
}

// Switches on the fifteen further lines on top of the date. A switch added to TDienstplanfelder
// has to be entered here by hand, or everySwitch() no longer covers every one.
TKonfig alleSchalter()
{
    TKonfig k = nurDatum();
    TDienstplanfelder &s = k.Dienstplanfelder;
    for (bool *b : {&s.Gruppenname, &s.Kategorie, &s.Ansprechpartner, &s.Telefonnr, &s.Handynr, &s.Strasse, &s.Ort,
                    &s.Sprache, &s.Treffpunkt, &s.Thema, &s.teilnehmerzahl, &s.Bemerkungen, &s.gebuchterGuide,
                    &s.Gesplittet, &s.altersstruktur})
        *b = true;
    return k;
}

// The same person as guide 1 in fixture(), so that the number line of a request ends in "-1".
const Mailguide kEva{1, "Frau", "Kurz", "Eva", "eva@beispiel.de"};
} // namespace

// The text tests build their tours in memory and call the text functions directly. The later ones
// open the tour list on the rows of fixture(), press its buttons and read from m_antworten which
// mails were handed over, which questions came and which windows opened. Settings, stored list
// options and tables are shared, so init() resets them before each test.
class TestGuidemails : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Released in cleanupTestCase() while the test database still exists.
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    // A missing or null value reads as 0.
    int zahl(const QString &anweisung, const QVariantList &werte = {})
    {
        return m_db->verbindung().einzelwert(anweisung, werte).toInt();
    }

    // A week of tours: further guides, a split tour in three parts, a
    // cancelled and a declined tour, a subtopic and an age structure; guides
    // with and without address, languages and topics; the placeholder 9.
    void fixture()
    {
        m_db->leeren({"fuehrungen", "guides", "themen", "unterthemen", "fuehrungenaltersstruktur", "gruppen",
                      "guidefuehrungen", "guideanfragenabsagen", "guidethemen", "guidehostsprachen", "sprachen",
                      "herkunft", "herkunftzuordnung", "nutzerhistorie"});
        // Guide 3 is there for the runs that must pass over guides without address. The
        // placeholder 9 does have one and therefore receives a mail of its own in the roster run.
        sql("insert into guides (zaehler, anrede, name, vorname, email) values (1, 'Frau', 'Kurz', 'Eva', "
            "'eva@beispiel.de'), (2, 'Herr', 'Lang', 'Max', 'max@beispiel.de'), (3, 'Herr', 'Ohne', 'Otto', ''), "
            "(4, 'Frau', 'Weit', 'Wilma', 'wilma@beispiel.de'), (9, '', 'noch niemand', '', 'platz@beispiel.de')");
        sql("insert into sprachen (zaehler, sprache) values (1, 'Deutsch'), (2, 'Englisch')");
        // Eva speaks both languages, Max and Wilma only German, and Otto has no language entered.
        sql("insert into guidehostsprachen (guide, sprache) values (1, 1), (1, 2), (2, 1), (4, 1)");
        sql("insert into themen (zaehler, thema) values (1, 'Altstadt'), (2, 'Museum')");
        // Topic 1 is led by Eva, Max and Otto, topic 2 by Eva alone; Wilma has no topic although
        // she leads tour 105.
        sql("insert into guidethemen (guidenr, themennr) values (1, 1), (1, 2), (2, 1), (3, 1)");
        sql("insert into unterthemen (zaehler, titel) values (5, 'Kinder')");
        sql("insert into fuehrungenaltersstruktur (zaehler, name) values (3, 'Grundschule')");
        // Group 50 is an institution and goes by its organisation, group 51 is a person.
        sql("insert into gruppen (zaehler, name, vorname, institution, organisation) values "
            "(50, 'Park', '', 1, 'Schule am Park'), (51, 'Meier', 'Karl', 0, '')");
        // Each tour lasts 5400 seconds from 10:00, so "10:00 - 11:30" appears once per tour and
        // can be counted in a mail.
        const auto tour = [&](int zaehler, int tag, int thema, const QVariant &guide, int gruppe, const QString &sprache) {
            const QDateTime von(QDate(2026, 5, tag), QTime(10, 0));
            sql("insert into fuehrungen (zaehler, von, bis, themennr, guidenr, gruppennr, sprache, teilnehmerzahl, "
                "storno, absage) values (?, ?, ?, ?, ?, ?, ?, 12, 0, 0)",
                {zaehler, von, von.addSecs(5400), thema, guide, gruppe, sprache});
        };
        tour(101, 4, 1, 1, 50, "Deutsch");
        // The small initial is intended: the language table has "Englisch".
        tour(102, 5, 2, 2, 51, "englisch");
        tour(103, 6, 1, 9, 50, "");
        // This language is not in the language table, so no guide can fit the tour.
        tour(104, 7, 1, 2, 51, "Französisch");
        tour(105, 8, 2, 4, 50, "Deutsch");
        tour(106, 8, 2, 1, 50, "Deutsch");
        tour(107, 8, 2, 3, 50, "Deutsch");
        tour(108, 9, 1, 2, 51, "Deutsch");
        sql("update fuehrungen set subthema = 5, fuehrungenaltersstruktur = 3 where zaehler = 101");
        sql("update fuehrungen set storno = 1 where zaehler = 103");
        sql("update fuehrungen set absage = 1 where zaehler = 108");
        // The first part carries its own key here too, so all three parts are found by the same
        // value.
        sql("update fuehrungen set gesplittetvon = 105 where zaehler in (105, 106, 107)");
        // 0 means not split, just like the null of the other tours.
        sql("update fuehrungen set gesplittetvon = 0 where zaehler = 101");
        // Eva joins Max's tour 102. Her roster thus has three tours: 101 and 106 as booked guide
        // and 102 as further guide.
        sql("insert into guidefuehrungen (fuehrung, guide) values (102, 1)");
        // Guides and topics were written past the datasets, which have to be read again before a
        // list is opened.
        datenbank->Guides->refresh();
        datenbank->Themen->refresh();
    }

    // Opens the list for 4 to 10 May 2026, the week that holds all eight tours of fixture(). The
    // caller owns the list.
    std::unique_ptr<TFuehrungsliste> liste()
    {
        auto l = std::make_unique<TFuehrungsliste>();
        l->Zeitraum->setCurrentIndex(0);
        // The dates are set after the choice in the period box, so that they have the last word.
        l->Dateedit1->setDate(QDate(2026, 5, 4));
        l->Dateedit2->setDate(QDate(2026, 5, 10));
        // Set only when the period is complete; the explicit aktualisieren() then reads the rows
        // for it.
        l->sqlausfuehren = true;
        l->aktualisieren();
        return l;
    }

    // The mails handed to the mail program: recipients (blind copies marked
    // "bcc:"), subject and body.
    struct Mail
    {
        QStringList an;
        QString betreff, text;
    };
    // Turns each recorded program start back into a mail, in the order of the starts. A start is
    // recorded even when the program refuses it, so a refused mail is listed here too.
    QList<Mail> mails() const
    {
        QList<Mail> ergebnis;
        for (const QStringList &aufruf : m_antworten->gestarteteProgramme) {
            Mail m;
            // The first two entries of a start are no part of the mail. After that each switch
            // takes the entry behind it as its value, which ++i steps over; an entry without a
            // switch is an open recipient.
            for (int i = 2; i < aufruf.size(); ++i) {
                if (aufruf.at(i) == u"--bcc")
                    m.an << "bcc:" + aufruf.at(++i);
                else if (aufruf.at(i) == u"--subject")
                    m.betreff = aufruf.at(++i);
                else if (aufruf.at(i) == u"--body")
                    m.text = aufruf.at(++i);
                else
                    m.an << aufruf.at(i);
            }
            ergebnis << m;
        }
        return ergebnis;
    }

private slots:
    // Does the logon by hand: fresh settings, the connection to the test database, then the
    // logged-on mark, and only after these the data module and its start steps.
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        Globalkonfig = TKonfig();
        m_db->verbindungEinstellen();
        Benutzerangemeldet = true;
        m_modul = std::make_unique<TDatenbank>();
        Datenmodulstartschritte();
        // Sends the user settings to the test's folder. QSettings objects that exist already are
        // not affected, so this must run before a list makes use of them.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_db->programmordner());
    }

    void cleanupTestCase()
    {
        m_modul.reset();
        setzeUhr({});
    }

    void init()
    {
        Globalkonfig.nichtgebuchterGuide = "9";
        Globalkonfig.benutzerfuehrungenschreiben = true;
        Globalkonfig.benutzerguidezaehler = 0;
        // everySwitch() and its neighbours work on their own TKonfig; this global one counts for
        // the runs from the list, which get the date line only.
        Globalkonfig.Dienstplanfelder = TDienstplanfelder();
        Globalkonfig.Dienstplanfelder.Datum = true;
        Globalkonfig.Dienstplan_grussformel = false;
        Globalkonfig.Dienstplan_anrede = false;
        Globalkonfig.Dienstplan_nachText.clear();
        Globalkonfig.Dienstplan_vorText.clear();
        setzeUhr(QDateTime(QDate(2026, 5, 1), QTime(8, 0)));
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        // Clears what an earlier list may have stored, so that no filter of the previous test is
        // still set when the next list opens.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Dorvald-Software",
                  QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName())
            .clear();
        // The tables are filled again for each test, because the request runs write to them.
        fixture();
    }
    void cleanup() { m_antworten.reset(); }

    void breaksAndWarnings_data()
    {
        QTest::addColumn<bool>("html");
        QTest::addColumn<bool>("mapi");
        QTest::addColumn<QString>("dienstplan");
        QTest::addColumn<QString>("anfrage");
        QTest::addColumn<QString>("achtung");
        // With HTML on, the mail interface being on as well makes no difference.
        QTest::newRow("HTML") << true << true << "<br>" << "<br>" << "<b>ACHTUNG</b>";
        QTest::newRow("Mailschnittstelle") << false << true << "\r" << "\r" << "ACHTUNG";
        // Only without HTML and without the interface do the two breaks differ: the roster puts a
        // vertical tab before the carriage return, the request does not.
        QTest::newRow("schlicht") << false << false << VT + "\r" << "\r" << "ACHTUNG";
    }

    void breaksAndWarnings()
    {
        QFETCH(bool, html);
        QFETCH(bool, mapi);
        TKonfig k;
        k.OutlookHTMLMailsversenden = html;
        k.OutlookueberMapi = mapi;
        // QTEST compares with the column of that name in the current data row.
        QTEST(Dienstplanumbruch(k), "dienstplan");
        QTEST(Anfrageumbruch(k), "anfrage");
        QTEST(Achtungwort(k), "achtung");
    }

    void dateOnlyRoster()
    {
        // One line per tour, an empty line after it; the warnings whatever the switches.
        TKonfig k = nurDatum();
        Dienstplanfuehrung abgesagt = beispieltour();
        // Both marks at once: each gives its own warning, the declined one first.
        abgesagt.absage = true;
        abgesagt.storno = true;
        const QString L = VT + "\r";
        // Without a guide there is no salutation. The second tour keeps its date line, and its
        // warnings come before the empty line.
        QCOMPARE(Dienstplantext({beispieltour(), abgesagt}, k, QDate(2026, 5, 1), nullptr),
                 "04.05.2026, 10:00 - 11:30" + L + L + "04.05.2026, 10:00 - 11:30" + L
                     + "ACHTUNG, diese Führung wurde abgesagt." + L + "ACHTUNG, diese Führung wurde storniert." + L + L);
        // HTML makes the date line bold and uses <br> for both breaks.
        k.OutlookHTMLMailsversenden = true;
        QCOMPARE(Dienstplantext({beispieltour()}, k, QDate(2026, 5, 1), nullptr),
                 QString("<b>04.05.2026, 10:00 - 11:30</b><br><br>"));
    }

    void everySwitch()
    {
        TKonfig k = alleSchalter();
        k.Dienstplan_anrede = true;
        k.formaleanrede = true;
        // Seven days from 1 May give 08.05.2026. This text is followed by a lone vertical tab, not
        // by the full line break.
        k.Dienstplan_vorText = "Bitte bis <#datumplus7#> melden.";
        Dienstplanfuehrung f = beispieltour();
        f.gesplittetvon = 101;
        // Three parts but only two names: the number in the hint comes from "splitteile", the
        // numbered lines from the list of names.
        f.splitteile = 3;
        f.splitguides = QStringList{"Kurz, E.", "Lang, M."};
        const QString L = VT + "\r";
        // The expected order of the lines is fixed here and differs from the order of the switches
        // in alleSchalter(). The subtopic follows its topic without a label.
        QCOMPARE(Dienstplantext({f}, k, QDate(2026, 5, 1), &kEva),
                 "Sehr geehrte Frau Kurz," + L + L + "Bitte bis 08.05.2026 melden." + VT + "04.05.2026, 10:00 - 11:30" + L
                     + I + "Gruppe: Klasse 5a" + L + I + "gebucht von / Name: Schule am Park" + L + I
                     + "Kategorie: Schule" + L + I + "Ansprechpartner: Frau Lehr" + L + I + "Telefonnr.: 0301" + L + I
                     + "Handy: 0170" + L + I + "Strasse: Parkweg 1" + L + I + "Ort: Berlin" + L + I
                     + "Sprache: Deutsch" + L + I + "Treffpunkt: Kasse" + L + I + "Altersstruktur: Grundschule" + L
                     + I + "Thema: Altstadt" + L + QString(14, u' ') + "Kinder" + L + I + "Teilnehmer: 20" + L + I
                     + "Bemerkungen: Rollstuhl" + L + I + "gebuchter Guide: Eva Kurz" + L + I
                     + "Hinweis: Diese Gruppe wurde in 3 Teile aufgesplittet." + L + I + "1. Guide: Kurz, E." + L + I
                     + "2. Guide: Lang, M." + L + L);
    }

    void groupsGuidesAndSplits_data()
    {
        // The number picks the branch in the test: 0 to 2 the group line, 3 and 4 the guide line,
        // 5 and 6 the split hint.
        QTest::addColumn<int>("fall");
        QTest::addColumn<QString>("zeilen");
        const QString L = VT + "\r";
        QTest::newRow("Gruppe ohne Name") << 0 << I + "Gruppe: Klasse 5a" + L;
        QTest::newRow("Institution") << 1 << I + "Gruppe: Schule am Park e.V." + L;
        QTest::newRow("Person") << 2 << I + "Gruppe: Meier, Karl" + L;
        QTest::newRow("Platzhalter") << 3 << I + "offene Führung, kein Guide zugeordnet" + L;
        QTest::newRow("ohne Vorname des Guides") << 4 << I + "gebuchter Guide: Frau Kurz" + L;
        // Neither split case may give a line, so only the break that ends the tour is left.
        QTest::newRow("gesplittet mit 0") << 5 << QString();
        QTest::newRow("ein Teil") << 6 << QString();
    }

    void groupsGuidesAndSplits()
    {
        QFETCH(int, fall);
        TKonfig k = nurDatum();
        // With the date off too, the text consists of the one line under test and the closing
        // break.
        k.Dienstplanfelder.Datum = false;
        Dienstplanfuehrung f = beispieltour();
        if (fall <= 2) {
            k.Dienstplanfelder.Gruppenname = true;
            // Without a name the group's description is taken, an institution shows its
            // organisation instead of "Park", and a person shows name and first name.
            f.name = fall == 0 ? "" : fall == 1 ? "Park" : "Meier";
            f.gruppenbeschreibung = fall == 0 ? "Klasse 5a" : "";
            f.institution = fall == 1;
            // Organisation and first name are set in all three group cases, so a wrong branch
            // would be seen in the text.
            f.organisation = "Schule am Park e.V.";
            f.vorname = "Karl";
        } else if (fall <= 4) {
            k.Dienstplanfelder.gebuchterGuide = true;
            // 9 is the placeholder from nurDatum(), so the tour counts as open although a guide's
            // name is set.
            f.guide = fall == 3 ? 9 : 1;
            // Without a first name the form of address steps in: "Frau Kurz" instead of "Eva
            // Kurz".
            f.guidevorname = fall == 4 ? "" : f.guidevorname;
        } else {
            k.Dienstplanfelder.Gesplittet = true;
            // Case 5 has three parts but the origin 0, case 6 an origin but a single part. The
            // hint needs both a real origin and more than one part.
            f.gesplittetvon = fall == 5 ? 0 : 101;
            f.splitteile = fall == 5 ? 3 : 1;
            f.splitguides = {"Kurz, E."};
        }
        QFETCH(QString, zeilen);
        QCOMPARE(Dienstplantext({f}, k, QDate(2026, 5, 1), nullptr), zeilen + VT + "\r");
    }

    void datePlaceholder_data()
    {
        QTest::addColumn<QString>("vortext");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("sieben Tage mitten im Satz") << "bis zum <#datumplus7#> bitte" << "bis zum 08.05.2026 bitte";
        // When no number can be read, 14 days are added: 1 May becomes 15 May.
        QTest::newRow("keine Zahl") << "<#datumplusx#>!" << "15.05.2026!";
        // Without the closing mark the text stays as it is.
        QTest::newRow("ohne Ende") << "bis <#datumplus7 bitte" << "bis <#datumplus7 bitte";
        // A second placeholder is left standing in the text.
        QTest::newRow("nur der erste") << "<#datumplus1#> <#datumplus2#>" << "02.05.2026 <#datumplus2#>";
    }

    void datePlaceholder()
    {
        QFETCH(QString, vortext);
        QTEST(Datumplatzhalterersetzen(vortext, QDate(2026, 5, 1)), "ergebnis");
    }

    void closing_data()
    {
        QTest::addColumn<bool>("formal");
        QTest::addColumn<bool>("vortext");
        QTest::addColumn<QString>("dienstplan");
        QTest::addColumn<QString>("anfrage");
        // The roster has one break before the formal greeting but two before the familiar one; the
        // request has two in both cases.
        const QString L = VT + "\r";
        QTest::newRow("formal, Gruß zuerst") << true << true << L + "Mit freundlichen Grüßen" + L + "Bea Büro" + VT + VT + "Danke"
                                             << "\r\rMit freundlichen Grüßen\rBea Büro\r\rDanke";
        QTest::newRow("formal, Text zuerst") << true << false << VT + VT + "Danke" + L + "Mit freundlichen Grüßen" + L + "Bea Büro"
                                             << "\r\rDanke\r\rMit freundlichen Grüßen\rBea Büro";
        QTest::newRow("vertraut, Gruß zuerst") << false << true << L + L + "Viele Grüße" + L + "Bea Büro" + VT + VT + "Danke"
                                               << "\r\rViele Grüße\rBea Büro\r\rDanke";
    }

    void closing()
    {
        QFETCH(bool, formal);
        QFETCH(bool, vortext);
        TKonfig k = nurDatum();
        // With the date off the tour leaves only its closing break, so what follows it is the
        // closing formula alone.
        k.Dienstplanfelder.Datum = false;
        k.Dienstplan_grussformel = true;
        k.formaleanrede = formal;
        // Decides the order: true puts the greeting before the closing text "Danke", false after
        // it.
        k.grussformelvortext = vortext;
        k.Dienstplan_nachText = "Danke";
        const QString d = Dienstplantext({beispieltour()}, k, QDate(2026, 5, 1), nullptr);
        QFETCH(QString, dienstplan);
        QCOMPARE(d, VT + "\r" + dienstplan);
        const QString a = Guideanfragetext({beispieltour()}, k, nullptr, true);
        QFETCH(QString, anfrage);
        // Only the end is compared, since requestTexts() checks the tour's lines. The actual text
        // is printed when the check fails.
        QVERIFY2(a.endsWith("Bemerkungen: Rollstuhl\r\r" + anfrage), qPrintable(a));
    }

    void subjects()
    {
        QCOMPARE(Dienstplanbetreff(false, "04.05.2026", "10.05.2026", ""),
                 QString("Auftragsdisposition vom 04.05.2026 bis zum 10.05.2026"));
        QCOMPARE(Dienstplanbetreff(false, "04.05.2026", "10.05.2026", "Tessenau"),
                 QString("Dienstplan vom 04.05.2026 bis zum 10.05.2026"));
        // The first flag comes before the last argument: with the same argument as above the
        // subject is now that of the overview.
        QCOMPARE(Dienstplanbetreff(true, "04.05.2026", "10.05.2026", "Tessenau"),
                 QString("Übersicht der Führungen im Zeitraum vom 04.05.2026 bis zum 10.05.2026"));
        QCOMPARE(Guideanfragebetreff("04.05.2026", "10.05.2026"), QString("Anfrage Führungen vom 04.05.2026 bis zum 10.05.2026"));
    }

    void requestTexts()
    {
        // Only the date is switched on, yet the requests below carry group, topic and remarks:
        // their lines do not follow the roster's switches. Telephone, address and meeting point do
        // not appear in them.
        TKonfig k = nurDatum();
        k.Dienstplan_anrede = true;
        k.formaleanrede = false;
        Dienstplanfuehrung zweite = beispieltour();
        zweite.zaehler = 102;
        zweite.storno = true;
        // An emptied field drops its whole line, label included, as the second block shows.
        zweite.kategorie.clear();
        zweite.bemerkungen.clear();
        zweite.subthema.clear();
        const QString block1 = "04.05.26, 10:00 - 11:30\r" + I + "Gruppe: Schule am Park\r" + I + "Kategorie: Schule\r" + I
                               + "Ansprechpartner: Frau Lehr\r" + I + "Sprache: Deutsch\r" + I + "Thema: Altstadt\r"
                               + QString(14, u' ') + "Kinder\r" + I + "Teilnehmer: 20\r" + I + "Bemerkungen: Rollstuhl\r";
        const QString block2 = "04.05.26, 10:00 - 11:30\rACHTUNG, diese Führung wurde storniert.\r" + I
                               + "Gruppe: Schule am Park\r" + I + "Ansprechpartner: Frau Lehr\r" + I + "Sprache: Deutsch\r"
                               + I + "Thema: Altstadt\r" + I + "Teilnehmer: 20\r";
        // One guide, with the number line.
        QCOMPARE(Guideanfragetext({beispieltour(), zweite}, k, &kEva, false),
                 "Liebe Eva," + VT + VT + "\r\r1)\r" + block1
                     + "Bei Annahme dieser Führung bitte diese Nummer angeben: 101-1\r2)\r" + block2
                     + "Bei Annahme dieser Führung bitte diese Nummer angeben: 102-1\r");
        // One mail to many: no salutation, no number line.
        QCOMPARE(Guideanfragetext({beispieltour(), zweite}, k, nullptr, false), "1)\r" + block1 + "\r2)\r" + block2 + "\r");
        // Without tours there is no text at all, not even the salutation for the guide passed in.
        QCOMPARE(Guideanfragetext({}, k, &kEva, false), QString());
    }

    void guideFits_data()
    {
        QTest::addColumn<int>("guide");
        QTest::addColumn<int>("thema");
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<bool>("passt");
        // The language is written small here and must still match "Deutsch".
        QTest::newRow("Thema und Sprache") << 1 << 1 << "deutsch" << true;
        // Otto has no language entered, but a tour without language asks for none.
        QTest::newRow("ohne Sprache") << 3 << 1 << "" << true;
        // Max leads the topic but speaks only German.
        QTest::newRow("Sprache fehlt dem Guide") << 2 << 1 << "Englisch" << false;
        // Eva leads the topic and has two languages, but this one is not in the language table.
        QTest::newRow("unbekannte Sprache") << 1 << 1 << "Französisch" << false;
        QTest::newRow("anderes Thema") << 2 << 2 << "Deutsch" << false;
    }

    void guideFits()
    {
        QFETCH(int, guide);
        QFETCH(int, thema);
        QFETCH(QString, sprache);
        Dienstplanfuehrung f = beispieltour();
        f.themennr = thema;
        f.sprache = sprache;
        // The knowledge is read for several tours at once. In the last case Max leads topic 1 of
        // this second tour but not topic 2 of the first, and the first must still not fit him.
        Dienstplanfuehrung anderes = f;
        anderes.themennr = 1;
        QTEST(Guidepasstzurfuehrung(Guidekenntnisselesen({f, anderes}), guide, f), "passt");
    }

    void listedToursRead()
    {
        // The list's rows with their further guides and split parts.
        auto l = liste();
        const QList<Dienstplanfuehrung> touren = Listenfuehrungenlesen(*datenbank->SQLFuehrungen);
        QCOMPARE(touren.size(), 8);
        // The result of the search is used unchecked, so only keys that fixture() creates may be
        // asked for.
        const auto tour = [&](int zaehler) {
            return *std::find_if(touren.cbegin(), touren.cend(), [&](const auto &t) { return t.zaehler == zaehler; });
        };
        QCOMPARE(tour(101).altersstruktur, QString("Grundschule"));
        QCOMPARE(tour(101).subthema, QString("Kinder"));
        QCOMPARE(tour(101).organisation, QString("Schule am Park"));
        QVERIFY(tour(101).institution);
        // The origin 0 gives no parts, not a split with one part.
        QCOMPARE(tour(101).splitteile, 0);
        // Only the further guide is listed, not Max, who is booked on the tour.
        QCOMPARE(tour(102).weitereGuides, QList<int>{1});
        QCOMPARE(tour(102).gebuchtvon, QString("Meier"));
        QVERIFY(tour(103).storno);
        // Each part knows the whole split: tour 106 reports all three parts, and the names follow
        // the order 105, 106, 107 with the first names cut to an initial.
        QCOMPARE(tour(106).splitteile, 3);
        QCOMPARE(tour(106).splitguides, (QStringList{"Weit, W.", "Kurz, E.", "Ohne, O."}));
        QCOMPARE(tour(101).von, QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
    }

    void allGuidesRoster()
    {
        auto l = liste();
        // The one yes for the question before mailing to all.
        m_antworten->antworten = {true};
        // Max's mail is refused by the mail program; Otto has no address; Wilma leads only 105.
        m_antworten->programm = [](const QString &, const QStringList &argumente) {
            return argumente.contains("max@beispiel.de") ? 1 : 0;
        };
        l->ToolButton4Click();
        QCOMPARE(m_antworten->fragen, QStringList{"Wirklich an alle Guides die Dienstpläne mailen?"});
        const QList<Mail> m = mails();
        // The recipients of all starts in their order. Max belongs to them although his mail is
        // refused; Otto does not, as no mail is started for him.
        QStringList an;
        for (const Mail &mail : m)
            an << mail.an;
        // The placeholder first (as the guide box lists it), then by name.
        QCOMPARE(an, (QStringList{"platz@beispiel.de", "eva@beispiel.de", "max@beispiel.de", "wilma@beispiel.de"}));
        QVERIFY(m.at(1).betreff.startsWith("Auftragsdisposition vom 04.05.2026 bis zum 10.05.2026"));
        // Eva's tours: her own and the one she leads as further guide.
        QCOMPARE(m.at(1).text.count("10:00 - 11:30"), 3);
        // The names one a line in the details of the box.
        QCOMPARE(m_antworten->texte().last(), QString("Folgende Mitarbeiter wurden per E-Mail angeschrieben:"));
        // Only guides whose mail was taken are named, so Max is missing here while he is among the
        // recipients above.
        QCOMPARE(m_antworten->meldungen.last().einzelheiten, (QStringList{"noch niemand", "Kurz, Eva", "Weit, Wilma"}));
        // The run goes through the guides one by one; afterwards the list must not be left
        // filtered to one of them.
        QVERIFY(!l->guideenabled->isChecked());
    }

    void oneGuideRosterAndOverview()
    {
        auto l = liste();
        // The key list runs parallel to the entries of the guide box, so the position of key "4"
        // is the index of Wilma.
        l->Guidename->setCurrentIndex(int(l->guidezaehlerList.indexOf("4")));
        l->guideenabled->setChecked(true);
        // The guide is chosen and the filter switched on before aktualisieren() reads the rows
        // again.
        l->enableguidebox(true);
        l->aktualisieren();
        // Switched on only for this one click, to show that the mail program still gets plain
        // text.
        Globalkonfig.OutlookHTMLMailsversenden = true;
        l->ToolButton4Click();
        Globalkonfig.OutlookHTMLMailsversenden = false;
        // A single guide is mailed without the question that guards the run to all.
        QVERIFY(m_antworten->fragen.isEmpty());
        QCOMPARE(mails().size(), 1);
        QCOMPARE(mails().at(0).an, QStringList{"wilma@beispiel.de"});
        // Plain text: the bold marks are taken out, the breaks are line feeds.
        QCOMPARE(mails().at(0).text, QString("08.05.2026, 10:00 - 11:30\n\n"));
        QVERIFY(!l->guideenabled->isChecked());
        // The filter is gone and the rows were read again, so all eight tours are back.
        QCOMPARE(datenbank->SQLFuehrungen->recordCount(), 8);

        // A guide without address gets the composer without recipient.
        m_antworten->leeren();
        // Otto, who leads only tour 107. The previous click removed the filter, so it has to be
        // set again.
        l->Guidename->setCurrentIndex(int(l->guidezaehlerList.indexOf("3")));
        l->enableguidebox(true);
        l->aktualisieren();
        l->ToolButton4Click();
        QCOMPARE(mails().size(), 1);
        QVERIFY(mails().at(0).an.isEmpty());
        QVERIFY(mails().at(0).text.startsWith("08.05.2026, 10:00 - 11:30"));

        m_antworten->leeren();
        QCOMPARE(l->Dienstplan->toolTip(), QString("Alle gebuchten Guides in einer Mail anschreiben."));
        l->Dienstplan->click();
        QCOMPARE(mails().size(), 1);
        // Each guide appears once, however many tours he leads. The placeholder of tour 103 and
        // Otto, who has no address, are left out.
        QCOMPARE(mails().at(0).an, (QStringList{"bcc:eva@beispiel.de", "bcc:max@beispiel.de", "bcc:wilma@beispiel.de"}));
        QCOMPARE(mails().at(0).betreff, QString("Übersicht der Führungen im Zeitraum vom 04.05.2026 bis zum 10.05.2026"));
        // The overview holds all eight tours, the cancelled 103 and the declined 108 included.
        QCOMPARE(mails().at(0).text.count("10:00 - 11:30"), 8);
    }

    void requests_data()
    {
        QTest::addColumn<bool>("eineMail");
        QTest::addColumn<bool>("nimmt");
        QTest::addColumn<int>("anfragen");
        // One mail goes to both guides whatever their languages: 2 guides with 4 listed tours give
        // 8 dated requests.
        QTest::newRow("eine Mail, genommen") << true << true << 8;
        QTest::newRow("eine Mail, abgelehnt") << true << false << 0;
        // A mail for each guide holds only the fitting tours: 2 guides with 101, 103 and 108 give
        // 6.
        QTest::newRow("je Guide, genommen") << false << true << 6;
        // A refused mail must leave no date behind, so the count stays 0.
        QTest::newRow("je Guide, abgelehnt") << false << false << 0;
    }

    void requests()
    {
        QFETCH(bool, eineMail);
        QFETCH(bool, nimmt);
        // A row of Eva on 101 is there already (she declined once): it gets the request date.
        sql("insert into guideanfragenabsagen (guide, fuehrung, absageguide) values (1, 101, ?)",
            {QDateTime(QDate(2026, 4, 1), QTime(9, 0))});
        auto l = liste();
        // The topic filter hands its topic to the chooser.
        l->enablethemabox(true);
        // As with the guides, the key list runs parallel to the box and gives the index of topic
        // 1.
        l->Themabox->setCurrentIndex(int(l->ThemenZaehlerList.indexOf("1")));
        l->aktualisieren();
        // The tours of topic 1 are 101, 103, 104 and 108.
        QCOMPARE(datenbank->SQLFuehrungen->recordCount(), 4);
        // The exit code for each mail of this run: 0 counts as taken, 1 as refused.
        m_antworten->programmErgebnis = nimmt ? 0 : 1;
        int gezeigt = 0;
        // Stands in for the user while the chooser is open: it checks what was handed over, makes
        // the choice and sends. What it returns is the result of the dialog.
        m_antworten->fenster["TGuideauswahl"] = [&](QDialog &d) {
            auto &w = static_cast<TGuideauswahl &>(d);
            ++gezeigt;
            w.show();
            // QCOMPARE leaves its function by a plain return, which a function returning int does
            // not allow. The inner lambda returns nothing; if a check fails there, the steps below
            // still run.
            [&] {
                QCOMPARE(w.thema, QString("Altstadt"));
                QCOMPARE(w.themennr, 1);
                // Eva and Max lead the topic and have an address.
                QCOMPARE(w.Anzahl(), 2);
            }();
            // Chooses between one mail to all marked guides and one mail for each.
            w.CheckBox1->setChecked(eineMail);
            // Marks the guides before sending; both must be marked for the counts in
            // requests_data().
            w.alleumschalten();
            w.Anfragesenden->click();
            return int(QDialog::Accepted);
        };
        l->Guideanfrage->click();
        // Without this count the checks inside the window could be passed over unnoticed if it
        // never opened.
        QCOMPARE(gezeigt, 1);
        const QList<Mail> m = mails();
        if (eineMail) {
            QCOMPARE(m.size(), 1);
            QCOMPARE(m.at(0).an, (QStringList{"bcc:eva@beispiel.de", "bcc:max@beispiel.de"}));
            QVERIFY(!m.at(0).text.contains("Bei Annahme"));
        } else {
            // Both fit 101, 103 (no language) and 108, neither 104 (French is no known language).
            QCOMPARE(m.size(), 2);
            // The number is made of tour and guide: the first mail is Eva's with "-1", the second
            // is Max's with "-2".
            QVERIFY(m.at(0).text.contains("bitte diese Nummer angeben: 101-1"));
            QVERIFY(m.at(1).text.contains("bitte diese Nummer angeben: 108-2"));
            QVERIFY(!m.at(1).text.contains("104-2"));
        }
        QCOMPARE(m.at(0).betreff, QString("Anfrage Führungen vom 04.05.2026 bis zum 10.05.2026"));
        // Counts only rows with a request date; the row inserted at the start has none until a
        // mail was taken.
        QTEST(zahl("select count(*) from guideanfragenabsagen where anfrageguide is not null"), "anfragen");
        // The row that was there is updated, not joined by a second one for the same guide and
        // tour.
        QCOMPARE(zahl("select count(*) from guideanfragenabsagen where guide = 1 and fuehrung = 101"), 1);
        QVERIFY(!l->guideenabled->isChecked());
    }

    void assignmentOpened()
    {
        // The list's four commands and the board's stand ready.
        auto l = liste();
        // Each button must be connected to a real command; the name is printed when one is not.
        for (QToolButton *k : {l->Dienstplanpersonalisiert, l->Guideanfrage, l->Dienstplan, l->Guidezuordnung})
            QVERIFY2(!Befehlinvorbereitung(k), qPrintable(k->objectName()));
        l->Guidename->setCurrentIndex(int(l->guidezaehlerList.indexOf("4")));
        l->enableguidebox(true);
        l->aktualisieren();
        // Wilma leads only tour 105, so the single row proves that the filter works before the
        // window is opened.
        QCOMPARE(datenbank->SQLFuehrungen->recordCount(), 1);
        l->Guidezuordnung->click();
        QCOMPARE(m_antworten->gezeigteFenster, QStringList{"TGuidezuordnung"});
        // Afterwards the list shows its period without the guide filter.
        QVERIFY(!l->guideenabled->isChecked());
        QCOMPARE(datenbank->SQLFuehrungen->recordCount(), 8);

        // The board opens the same window from its own button, without the list.
        TPlanung board(nullptr, QDate(2026, 5, 4));
        QVERIFY(!Befehlinvorbereitung(board.GuidezuordnungButton));
        board.GuidezuordnungButton->click();
        // The record was not cleared in between, so the list's window and the board's are both in
        // it.
        QCOMPARE(m_antworten->gezeigteFenster, (QStringList{"TGuidezuordnung", "TGuidezuordnung"}));
    }

    void requestCancelled()
    {
        auto l = liste();
        // Closes the chooser as cancelled, without choosing or sending anything.
        m_antworten->fenster["TGuideauswahl"] = [](QDialog &) { return int(QDialog::Rejected); };
        l->ToolButton10Click();
        QVERIFY(m_antworten->gestarteteProgramme.isEmpty());
        // fixture() empties this table, so any row here would come from the cancelled request.
        QCOMPARE(zahl("select count(*) from guideanfragenabsagen"), 0);
    }
};

QTEST_MAIN(TestGuidemails)
#include "tst_guidemails.moc"
