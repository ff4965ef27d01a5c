// The print forms over a small database: three tours (a private party, an
// institution, one without a guide) and two room bookings. Every report is
// checked on its page plan and written once as PDF; the shared datasets stand
// where they stood afterwards. The preview is driven through the message
// seam (its PDF button too), and printing goes to a PDF-format printer.

#include "Pdftext.h"
#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "controls/TDruckvorschau.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "output/Druckformulare.h"

#include <QAction>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QtTest>

using Formular = Tdruckformulare::Formular;

namespace {
// Gives a time in May 2015, the month all bookings lie in. The 4th is a Monday, so zeit(4, 10) is
// expected in the reports as "Mo, 04.05.2015, 10:00".
QDateTime zeit(int tag, int stunde, int minute = 0) { return QDateTime(QDate(2015, 5, tag), QTime(stunde, minute)); }

// Counts the page objects in the raw bytes of a PDF, which works as long as their dictionaries
// stand uncompressed in the file. Latin-1 maps each byte to one character, so binary streams do no
// harm to the search. A file that cannot be opened gives -1, which no expected page count equals.
int pdfSeiten(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The lookahead leaves out "/Type /Pages", the node of the page tree; without it a file of one
    // page would count as two.
    static const QRegularExpression seite(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(f.readAll()).count(seite));
}

// Joins the pages in order, so positions found with indexOf can be compared across page breaks.
// Each entry is one whole text of the plan: contains() on this list matches complete cells, not
// parts of them.
QStringList texte(const QVector<Seitenplan> &seiten)
{
    QStringList alle;
    for (const Seitenplan &s : seiten)
        alle += s.alleTexte();
    return alle;
}
} // namespace

// The tests share one database and the global datenbank, whose datasets carry a current record.
// initTestCase fills the tables once, and init puts the cursors back before each test, so a test
// may move them freely. Changes to the tables themselves are not undone and have to be reverted by
// the test that makes them.
class TestDruckformulare : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    // Declared after m_db and therefore destroyed before it, should cleanupTestCase not have
    // released it already.
    std::unique_ptr<TDatenbank> m_modul;
    QTemporaryDir m_ordner;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }
    QString datei(const QString &name) const { return m_ordner.filePath(name); }

    // Plans a report without drawing it, measured with the real fonts of Schriftmass. Each call
    // makes its own Tdruckformulare, so no counter or title is carried from one report to the
    // next; a test that wants to read such a member afterwards has to make the object itself.
    QVector<Seitenplan> planen(Formular f, const QString &titel = QStringLiteral("Liste"), bool nuraktuell = false,
                               const QList<Druckzeile> &zeilen = {})
    {
        Tdruckformulare formulare;
        const Schriftmass mass;
        return Seitenplanen(formulare.bericht(f, titel, nuraktuell, zeilen), mass);
    }

    // Loads all three tours into SQLFuehrungen, ordered by their start. That gives 102 (09:00),
    // 101 (10:00), 103 (the next day), which differs from the order of their numbers, so a report
    // sorted by zaehler would be noticed.
    void toursAnzeigen()
    {
        datenbank->Fuehrungenanzeigen(zeit(1, 0), zeit(31, 0), QStringLiteral("von"), false, false, false, {}, {}, {},
                                      false, {}, {}, {}, {}, false, -1, true, false, false, {}, {}, {}, true, {},
                                      false, 0, {});
    }

    // Where the shared datasets stand: the current tour and booking.
    QVariantList stand() const
    {
        // Key and record number are both taken for the two lists, so a cursor that ends on another
        // row shows up in the comparison. Call it before and after planning and compare the two
        // results.
        return {datenbank->SQLFuehrungen->value(QStringLiteral("zaehler")), datenbank->SQLFuehrungen->recNo(),
                datenbank->sqlraumbelegungen->value(QStringLiteral("zaehler")), datenbank->sqlraumbelegungen->recNo(),
                datenbank->Raumbelegungen->value(QStringLiteral("zaehler"))};
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        sql("insert into themen (zaehler, thema) values (1, 'Stadtführung'), (2, 'Museum')");
        sql("insert into unterthemen (zaehler, titel, thema) values (1, 'Altstadt', 1)");
        sql("insert into guides (zaehler, name, vorname, strasse, plz, ort, telefon, handy) values "
            "(1, 'Kurz', 'Eva', 'Parkweg 7', '14467', 'Potsdam', '0331 5', '0160 5'), "
            "(2, 'Lang', 'Max', 'Seeweg 1', '14469', 'Potsdam', '0331 6', '0160 6')");
        sql("insert into gruppen (zaehler, name, vorname, strasse, plz, ort, telefon, handy, fax, institution, "
            "ansprechpartner, titel) values (1, 'Meier', 'Hans', 'Lindenweg 3', '10115', 'Berlin', '030 1', '0170 1', "
            "'030 2', 0, 'Herr Meier', 'Dr.')");
        // Party 2 has a private place (Kiel) and a business address (Hamburg). They differ on
        // purpose of the checks: the text in a report tells which of the two was printed.
        sql("insert into gruppen (zaehler, name, organisation, ort, strassedienst, plzdienst, ortdienst, teldienst, "
            "handydienst, faxdienst, institution, amtsbezeichnung, gruppenbezeichnung) values (2, 'Schulz', "
            "'Gymnasium Nord', 'Kiel', 'Schulstraße 5', '20095', 'Hamburg', '040 9', '0171 9', '040 8', 1, "
            "'Studienrat', 'Klassen 5')");
        // Inserts a tour with the values all three share and takes the rest as parameters. The
        // guide is a QVariant so that null can be bound for a tour without one.
        const auto tour = [&](int nr, const QDateTime &von, const QDateTime &bis, int gruppe, const QVariant &guide,
                              const QString &beschreibung, bool bestaetigt) {
            sql("insert into fuehrungen (zaehler, von, bis, gruppennr, guidenr, themennr, subthema, teilnehmerzahl, "
                "sprache, zahlungsart, gruppenbeschreibung, bestaetigt, ermaessigt, bezahlt, storno, bemerkungen, "
                "anreise, ansprechpartner) values (?, ?, ?, ?, ?, 1, 1, 12, 'Deutsch', 'bar', ?, ?, 0, 0, 0, "
                "'Treffpunkt Tor', 'Bus', 'Frau Roth')",
                {nr, von, bis, gruppe, guide, beschreibung, bestaetigt});
        };
        tour(101, zeit(4, 10), zeit(4, 11, 30), 1, 1, QStringLiteral("Familie Meier"), true);
        // Starts before tour 101 despite its higher number and is the only unconfirmed one, so
        // both the order and the "best." column can be told apart in the lists.
        tour(102, zeit(4, 9), zeit(4, 10), 2, 2, QStringLiteral("Klasse 5a"), false);
        // The empty QVariant stores null as guidenr; the reports must still show this tour. Its
        // description holds "ff", "fl" and "fi", the letter pairs that jederBerichtAlsPdf looks
        // for in the finished PDF.
        tour(103, zeit(5, 14), zeit(5, 15), 2, QVariant(), QStringLiteral("Klasse 6b Hoffmann, Auflage: Profis"),
             true);
        sql("insert into raeume (zaehler, bezeichnung, nummer) values (1, 'Saal', '101')");
        // Booking 201 belongs to the institution on 4 May, 202 to the private party on 6 May. A
        // range that ends on 5 May therefore holds only the first.
        sql("insert into raumbelegungen (zaehler, raumnr, von, bis, gruppennr, teilnehmerzahl, artderveranstaltung, "
            "caterer, ansprechpartner, zahlungsart, bemerkungen, anreise) values "
            "(201, 1, ?, ?, 2, 30, 'Vortrag', 'Café Süd', 'Frau Schulz', 'Rechnung', 'Beamer', 'Bahn'), "
            "(202, 1, ?, ?, 1, 8, 'Feier', '', 'Herr Meier', 'bar', 'Blumen', '')",
            {zeit(4, 18), zeit(4, 20), zeit(6, 8), zeit(6, 9, 30)});

        m_modul = m_db->anmelden();
        // The clock is fixed so that the print date in the page header is always 17.12.2026,
        // however old the bookings are.
        setzeUhr(QDateTime(QDate(2026, 12, 17), QTime(12, 0)));
        QVERIFY(m_ordner.isValid());
    }

    // Qt Test runs this before each test function and each data row. Tour 101 is the second row of
    // its list, not the first, so a report that leaves the cursor at the start is caught. The two
    // booking datasets are set apart on purpose: the list stands on 201, Raumbelegungen on 202.
    void init()
    {
        toursAnzeigen();
        QVERIFY(datenbank->SQLFuehrungen->locate(QStringLiteral("zaehler"), 101));
        datenbank->Raumbelegungenanzeigen(zeit(1, 0), zeit(31, 0), QStringLiteral("von"), false, false, false, {});
        QVERIFY(datenbank->sqlraumbelegungen->locate(QStringLiteral("zaehler"), 201));
        QVERIFY(datenbank->Raumbelegungen->locate(QStringLiteral("zaehler"), 202));
    }

    void angebotsliste()
    {
        const QVariantList vorher = stand();
        const QVector<Seitenplan> seiten = planen(Formular::frxAngeboteliste, QStringLiteral("Angebote im Mai"));
        // Planning has to walk through every tour, so the cursor must have been put back by the
        // time the plan is returned.
        QCOMPARE(stand(), vorher);
        QCOMPARE(seiten.size(), 1);
        QCOMPARE(seiten.at(0).zeilen, (QVector<qint64>{1, 2, 3}));
        const QStringList t = seiten.at(0).alleTexte();
        for (const char *kopf : {"Angebote im Mai", "Seite: 1", "17.12.2026", "best.", "Beginn", "Gruppenname",
                                 "Ansprechpartner", "Organisation", "Guide", "Zahlungsart", "Teiln.", "Sprache",
                                 "Thema", "Unterschrift"})
            QVERIFY2(t.contains(QString::fromUtf8(kopf)), kopf);
        // In the query's order (by start); Booleans as the list shows them.
        const qsizetype neun = t.indexOf(QStringLiteral("Mo, 04.05.2015, 09:00"));
        const qsizetype zehn = t.indexOf(QStringLiteral("Mo, 04.05.2015, 10:00"));
        QVERIFY(neun >= 0 && zehn > neun);
        // The cell before the start is "best.": tour 102 at 09:00 is unconfirmed, tour 101 at
        // 10:00 confirmed.
        QCOMPARE(t.at(neun - 1), QStringLiteral("--"));
        QCOMPARE(t.at(zehn - 1), QStringLiteral("X"));
        // The seven texts after the start of tour 101. Its party has no organisation, and the
        // empty cell adds no entry, so the guide follows the contact directly although the
        // Organisation column lies between them.
        QCOMPARE(t.mid(zehn + 1, 7), (QStringList{"Familie Meier", "Frau Roth", "Kurz, Eva", "bar", "12", "Deutsch",
                                                 "Stadtführung"}));
        QVERIFY(t.contains(QStringLiteral("Gymnasium Nord")));
        QVERIFY(!t.contains(QStringLiteral("erm.")));
    }

    void begleitungen2UndKassenliste()
    {
        const QStringList b2 = texte(planen(Formular::frxBegleitungen2));
        QVERIFY(b2.contains(QStringLiteral("erm.")));
        // The column for the reduction stands directly before the payment. The check above is
        // needed first: with "erm." missing, indexOf would give -1 and the sum 0.
        QCOMPARE(b2.indexOf(QStringLiteral("erm.")) + 1, b2.indexOf(QStringLiteral("Zahlungsart")));
        const QStringList kasse = texte(planen(Formular::frxKassenliste));
        // Start and end share one cell, split by a line break, so both must be found as a single
        // text.
        QVERIFY(kasse.contains(QStringLiteral("Mo, 04.05.2015, 10:00\nMo, 04.05.2015, 11:30")));
        QVERIFY(kasse.contains(QStringLiteral("Subthema")));
        QVERIFY(kasse.contains(QStringLiteral("Altstadt")));
    }

    void tagesliste2()
    {
        const QVector<Seitenplan> seiten = planen(Formular::frxTagesliste2, QStringLiteral("Tagesliste"));
        const QStringList t = texte(seiten);
        QVERIFY(t.contains(QStringLiteral("Seite 1 von 1")));
        QVERIFY(t.contains(QStringLiteral("Meier, Hans")));
        QVERIFY(t.contains(QStringLiteral("Berlin")));
        QVERIFY(t.contains(QStringLiteral("Gymnasium Nord")));
        QVERIFY(t.contains(QStringLiteral("Hamburg")));   // the institution's business place
        QVERIFY(!t.contains(QStringLiteral("Kiel")));
        QVERIFY(t.contains(QStringLiteral("ReferentIn")));
        Tdruckformulare formulare;
        const Berichtsform form = formulare.bericht(Formular::frxTagesliste2, {}).form;
        // Left, top, right and bottom in millimetres.
        QCOMPARE(form.raender, QMarginsF(2.5, 10, 2.5, 5));
        // Only the current tour.
        const QStringList eine = texte(planen(Formular::frxTagesliste2, QStringLiteral("x"), true));
        // Tour 101 is current since init; the other two both belong to Gymnasium Nord, so its name
        // must be gone.
        QVERIFY(eine.contains(QStringLiteral("Meier, Hans")));
        QVERIFY(!eine.contains(QStringLiteral("Gymnasium Nord")));
    }

    // Each tour is a block that begins with its running number. The texts from one number up to
    // the next are cut out with mid() and checked alone, so a value printed in the wrong block
    // does not pass.
    void begleitungenNummeriertInDerReihenfolgeDerAbfrage()
    {
        Tdruckformulare formulare;
        const Schriftmass mass;
        const QVector<Seitenplan> seiten =
            Seitenplanen(formulare.bericht(Formular::frxBegleitungen, QStringLiteral("Begleitungen")), mass);
        // Read after planning, when the counter has reached the last of the three tours.
        QCOMPARE(formulare.datensatz, 3);
        const QStringList t = texte(seiten);
        const qsizetype eins = t.indexOf(QStringLiteral("01"));
        const qsizetype zwei = t.indexOf(QStringLiteral("02"));
        const qsizetype drei = t.indexOf(QStringLiteral("03"));
        // The slices below rely on this order; with a number missing or out of place their lengths
        // would be meaningless.
        QVERIFY(eins >= 0 && zwei > eins && drei > zwei);
        // 01 is tour 102 (09:00, the institution), 02 tour 101, 03 the one without a guide.
        QCOMPARE(t.at(eins + 1), QStringLiteral("von: 04.05.2015, Mo, Kw 18"));
        QCOMPARE(t.at(eins + 2), QStringLiteral("bis: 10:00"));
        QVERIFY(t.mid(eins, zwei - eins).contains(QStringLiteral("Schulstraße 5, 20095 Hamburg")));
        QVERIFY(t.mid(eins, zwei - eins).contains(QStringLiteral("Telefonnr.: 040 9    Handy: 0171 9    Telefax: 040 8")));
        const QStringList zweiter = t.mid(zwei, drei - zwei);
        QVERIFY(zweiter.contains(QStringLiteral("10:00 Uhr")));
        QVERIFY(zweiter.contains(QStringLiteral("PLZ / Ort: 14467 Potsdam")));
        QVERIFY(zweiter.contains(QStringLiteral("Name: Kurz, Eva")));
        QVERIFY(zweiter.contains(QStringLiteral("Lindenweg 3, 10115 Berlin")));
        QVERIFY(zweiter.contains(QStringLiteral("Treffpunkt Tor")));
        const QStringList dritter = t.mid(drei);
        // Without a guide the labels stay, followed by nothing. The trailing space belongs to the
        // text that is compared.
        QVERIFY(dritter.contains(QStringLiteral("PLZ / Ort: ")));
        QVERIFY(dritter.contains(QStringLiteral("Name: ")));
        // One frame per block, and all three blocks fit on the first page.
        QCOMPARE(seiten.at(0).rahmen.size(), 3);

        // With nuraktuellendatensatz only the current tour, numbered 01.
        const QStringList eine = texte(planen(Formular::frxBegleitungen, QStringLiteral("x"), true));
        QVERIFY(eine.contains(QStringLiteral("01")));
        QVERIFY(!eine.contains(QStringLiteral("02")));
        QVERIFY(eine.contains(QStringLiteral("Familie Meier")));
    }

    void raumbelegungsliste()
    {
        const QStringList t = texte(planen(Formular::frxRaumbelegungsliste, QStringLiteral("Räume")));
        const qsizetype beginn = t.indexOf(QStringLiteral("Mo, 04.05.2015, 18:00"));
        QVERIFY(beginn >= 0);
        // The nine texts of booking 201 in column order. Group name and organisation come from the
        // party's record, the contact and the remark from the booking.
        QCOMPARE(t.mid(beginn, 9), (QStringList{"Mo, 04.05.2015, 18:00", "20:00", "30", "Klassen 5", "Frau Schulz",
                                               "Gymnasium Nord", "Saal", "101", "Beamer"}));
        QVERIFY(t.contains(QStringLiteral("Mi, 06.05.2015, 08:00")));
    }

    // The sheet shows the booking current in Raumbelegungen with its own
    // times and party, though sqlraumbelegungen stands on another one, and
    // also when the shared list does not hold it.
    void raumdetailsDerAktuellenBelegung()
    {
        const QVariantList vorher = stand();
        // Booking 202 is expected: 08:00 to 09:30 with 8 participants. "Beamer" belongs to 201,
        // where the list stands, so its absence shows that the list's cursor was not used.
        QStringList t = texte(planen(Formular::frxRaumdetails, QStringLiteral("Raumbelegung"), true));
        QCOMPARE(stand(), vorher);
        QVERIFY(t.contains(QStringLiteral("01")));
        QVERIFY(!t.contains(QStringLiteral("02")));
        QVERIFY(t.contains(QStringLiteral("08:00 Uhr")));
        QVERIFY(t.contains(QStringLiteral("09:30 Uhr")));
        QVERIFY(t.contains(QStringLiteral("Teilnehmer: 8")));
        QVERIFY(t.contains(QStringLiteral("Vaeranstaltungsart: Feier")));
        QVERIFY(t.contains(QStringLiteral("Lindenweg 3, 10115 Berlin")));
        QVERIFY(t.contains(QStringLiteral("Herr Meier")));
        QVERIFY(!t.contains(QStringLiteral("Beamer")));

        // This range ends before 6 May and drops 202 from the list, while Raumbelegungen is still
        // on it.
        datenbank->Raumbelegungenanzeigen(zeit(1, 0), zeit(5, 0), QStringLiteral("von"), false, false, false, {});
        t = texte(planen(Formular::frxRaumdetails, QStringLiteral("Raumbelegung"), true));
        QVERIFY(t.contains(QStringLiteral("Vaeranstaltungsart: Feier")));

        // Without it, every booking of the list.
        init();
        t = texte(planen(Formular::frxRaumdetails, QStringLiteral("Raumbelegungen")));
        QVERIFY(t.contains(QStringLiteral("02")));
        QVERIFY(t.contains(QStringLiteral("Caterer: Café Süd")));
        QVERIFY(t.contains(QStringLiteral("Telefonnr.: 040 9    Handy: 0171 9    Telefax: 040 8")));
    }

    // This report gets its rows from the caller instead of the database. They are handed over as
    // C, B, A, D and must come out as D, B, C, A, which needs a stable sort: C and A both start at
    // 12:00.
    void tageslisteNachBeginnGeordnet()
    {
        QList<Druckzeile> zeilen;
        const auto zeile = [&](const QDateTime &beginn, const QString &name) {
            Druckzeile z;
            z.beginn = beginn;
            z.ende = beginn.addSecs(3600);
            z.name = name;
            z.art = QStringLiteral("raumbelegung");
            z.feld1 = QStringLiteral("Saal");
            z.feld3 = QStringLiteral("5");
            z.feld4 = QStringLiteral("Notiz");
            z.feld5 = QStringLiteral("1.200,00");
            z.feld6 = QStringLiteral("bar");
            zeilen << z;
        };
        zeile(zeit(4, 12), QStringLiteral("C"));
        zeile(zeit(4, 9), QStringLiteral("B"));
        zeile(zeit(4, 12), QStringLiteral("A"));   // same start as C: stays after it
        zeile(zeit(4, 8), QStringLiteral("D"));
        const QStringList t = texte(planen(Formular::frxTagesliste, QStringLiteral("Tagesübersicht"), false, zeilen));
        QList<qsizetype> orte;
        for (const char *name : {"D", "B", "C", "A"})
            orte << t.indexOf(QString::fromLatin1(name));
        QVERIFY(orte.at(0) >= 0);
        // A name that is not found gives -1. As the first position is at least 0, a later -1 would
        // break the order, so this line also proves that all four are there.
        QVERIFY(std::is_sorted(orte.begin(), orte.end()));
        const qsizetype d = t.indexOf(QStringLiteral("Mo, 04.05.2015, 08:00"));
        // The end is one hour after the start. feld4, the note, is printed last, after feld5 and
        // feld6; feld2 was left empty and adds no entry.
        QCOMPARE(t.mid(d, 9), (QStringList{"Mo, 04.05.2015, 08:00", "09:00", "D", "raumbelegung", "Saal", "5",
                                           "1.200,00", "bar", "Notiz"}));
        QVERIFY(t.contains(QStringLiteral("Datum, von")));
    }

    void gruppenmaske()
    {
        // The sheet shows the record on which Gruppen stands, so the institution has to be made
        // current first. "Meier" from the other party must not appear.
        QVERIFY(datenbank->Gruppen->locate(QStringLiteral("zaehler"), 2));
        const QStringList t = texte(planen(Formular::frxGruppenmaske));
        for (const char *text : {"Adressenstammdaten", "Seite: 1", "private Daten", "dienstliche Daten",
                                 "dienstliche Kommunikation", "Amtsbezeichng.:", "Studienrat", "Gymnasium Nord",
                                 "Schulstraße 5", "20095", "Hamburg", "040 9", "Bemerkungen", "2. Emailadresse:"})
            QVERIFY2(t.contains(QString::fromUtf8(text)), text);
        QVERIFY(!t.contains(QStringLiteral("Meier")));
    }

    void jederBerichtAlsPdf_data()
    {
        QTest::addColumn<int>("formular");
        QTest::addColumn<bool>("nuraktuell");
        // Runs over the numeric values of the enum and so needs them to be contiguous, with
        // frxTagesliste as the last; a form placed after it would not be tried. frxRaumdetails
        // alone is printed for the current booking only.
        for (int f = 0; f <= int(Formular::frxTagesliste); ++f)
            QTest::addRow("%d", f) << f << (f == int(Formular::frxRaumdetails));
    }

    void jederBerichtAlsPdf()
    {
        QFETCH(int, formular);
        QFETCH(bool, nuraktuell);
        QVERIFY(datenbank->Gruppen->locate(QStringLiteral("zaehler"), 1));
        Tdruckformulare formulare;
        // No rows are passed here, so frxTagesliste is written without any.
        const Bandauftrag auftrag = formulare.bericht(Formular(formular), QStringLiteral("Titel"), nuraktuell);
        const QString ziel = datei(QStringLiteral("bericht%1.pdf").arg(formular));
        QString fehler;
        QVERIFY2(Alspdfschreiben(ziel, Ausgabeauftragfuer(auftrag), {}, &fehler), qPrintable(fehler));
        QFile f(ziel);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(4) == "%PDF");
        const Schriftmass mass;
        // The same order is planned a second time after the PDF was written. Both passes must come
        // to the same number of pages.
        const QVector<Seitenplan> seiten = Seitenplanen(auftrag, mass);
        QCOMPARE(pdfSeiten(ziel), int(seiten.size()));
        // Read back as a PDF reader copies it, every line is there as printed
        // (no ligature for "ff", "fl" or "fi").
        const QString gelesen = Pdftext(ziel);
        QVERIFY2(!gelesen.isNull(), "pdftotext (poppler-utils) fehlt");
        // Wrapped texts are compared line by line, because a reader may put other text between the
        // lines of a cell. simplified() reduces runs of spaces and trims the ends, as in "PLZ /
        // Ort: " for a missing guide.
        for (const QString &text : texte(seiten))
            for (const QString &zeile : text.split(u'\n'))
                QVERIFY2(gelesen.contains(zeile.simplified()), qPrintable(zeile + u'|' + gelesen));
    }

    void vorschauMitPdfKnopf()
    {
        SkriptAntwortgeber seam;
        QString seitentext;
        // Given without a suffix; the file is expected below as vorschau.pdf.
        seam.naechsteDatei = datei(QStringLiteral("vorschau"));
        // The seam runs this function in place of showing the dialog and takes its return value as
        // the dialog's result.
        seam.fenster["TDruckvorschau"] = [&](QDialog &d) {
            auto &vorschau = static_cast<TDruckvorschau &>(d);
            // The pages are only drawn when the preview asks for them, so this has to come before
            // the page text is read.
            vorschau.vorschau()->updatePreview();
            seitentext = vorschau.seitentext();
            vorschau.pdfknopf()->trigger();
            return int(QDialog::Rejected);
        };
        Tdruckformulare formulare;
        // The first argument chooses the way out: true opens the preview, false goes to the print
        // dialog, as in druckAufDemAusgabedrucker.
        formulare.printtagesliste2(true, QStringLiteral("Tagesliste"), false);
        QCOMPARE(formulare.ueberschrift, QStringLiteral("Tagesliste"));
        QCOMPARE(seam.gezeigteFenster, QStringList{"TDruckvorschau"});
        QCOMPARE(seitentext, QStringLiteral("Seite 1 von 1"));
        QCOMPARE(pdfSeiten(datei(QStringLiteral("vorschau.pdf"))), 1);
        QVERIFY(seam.meldungen.isEmpty());
    }

    void druckAufDemAusgabedrucker()
    {
        SkriptAntwortgeber seam;
        // Turns the chosen printer into a PDF writer before the dialog is accepted, so the test
        // needs no real printer and the result can be counted by pages.
        seam.fenster["QPrintDialog"] = [&](QDialog &d) {
            QPrinter *drucker = static_cast<QPrintDialog &>(d).printer();
            drucker->setOutputFormat(QPrinter::PdfFormat);
            drucker->setOutputFileName(datei(QStringLiteral("gedruckt.pdf")));
            return int(QDialog::Accepted);
        };
        Tdruckformulare formulare;
        formulare.printBegleitungsliste(false, QStringLiteral("Begleitungen"), false);
        QCOMPARE(seam.gezeigteFenster, QStringList{"QPrintDialog"});
        QCOMPARE(pdfSeiten(datei(QStringLiteral("gedruckt.pdf"))), 1);
        QVERIFY(seam.meldungen.isEmpty());
    }

    // A failing statement reaches the user as a German message, not a crash.
    void fehlerWirdGemeldet()
    {
        SkriptAntwortgeber seam;
        seam.fenster["TDruckvorschau"] = [&](QDialog &d) {
            static_cast<TDruckvorschau &>(d).vorschau()->updatePreview();
            return int(QDialog::Rejected);
        };
        // Takes away a table the report reads, so that its query fails while everything else stays
        // in working order.
        sql("alter table guides rename to guides_weg");
        Tdruckformulare formulare;
        formulare.printBegleitungsliste(true, QStringLiteral("Liste"), false);
        // Renamed back before the checks: a failing QCOMPARE leaves the function at once, and
        // later statements would then miss the table.
        sql("alter table guides_weg rename to guides");
        QCOMPARE(seam.meldungen.size(), 1);
        QCOMPARE(seam.meldungen.at(0).art, Meldungen::Art::Fehler);
    }

    void cleanupTestCase()
    {
        // Released while the database under it still exists.
        m_modul.reset();
    }
};

// This macro creates a QApplication in a program linked with Qt Widgets, which the preview and the
// print dialog need.
QTEST_MAIN(TestDruckformulare)
#include "tst_druckformulare.moc"
