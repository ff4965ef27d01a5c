// The text routines of the merge fields without a database: the address
// block, the salutation words and phrases, the federal states and the
// replacement of placeholders in a plain text.

#include "SkriptAntwortgeber.h"
#include "output/Dokumentkontext.h"
#include "output/Serienfelder.h"

#include <QtTest>

namespace {
// Adressblockbilden is expected to end the lines with this character when its separator argument
// is empty, as it is in block().
const QString CR = QString(QChar(13));

// A record from "name=value" pairs; "institution" is a Boolean.
Feldsatz satz(const QStringList &paare)
{
    // Pairs are set in the order given, and block_data() relies on a later pair replacing an
    // earlier one of the same name: "plzdienst=10115" followed by "plzdienst=75001" has to end as
    // 75001.
    Feldsatz s;
    for (const QString &paar : paare) {
        const QString name = paar.section(QLatin1Char('='), 0, 0);
        // Takes everything after the first "=", so a value may itself contain "="; a pair without
        // "=" gives an empty value.
        const QString wert = paar.section(QLatin1Char('='), 1);
        // Just "1" counts as true here; "institution=0" still sets the field, but to false.
        if (name == u"institution")
            s.setze(name, Feldart::Logisch, wert == u"1");
        else
            s.setze(name, Feldart::Text, wert);
    }
    return s;
}
} // namespace

// The tests are driven by tables: Qt Test calls each function once for every row of its _data()
// partner. What they share is the global Adressartabfragen, which a test sets to true and
// Adressblockbilden sets back.
class TestAdressblock : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so a test that stops between setting the
    // flag and the call that clears it can't make the next one ask a question.
    void init() { Adressartabfragen = false; }

    // Each row gives a record, an optional contact person, the language, the address-list switch
    // and the lines expected in that order, without separators.
    void block_data()
    {
        QTest::addColumn<QStringList>("felder");
        QTest::addColumn<QStringList>("kontakt");   // empty: no contact person
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<bool>("adressliste");
        QTest::addColumn<QStringList>("zeilen");

        // Base record for the institution rows. Salutation, title and name share one line here,
        // whereas the private rows put the salutation on a line of its own.
        const QStringList museum = {"institution=1", "organisation=Stadtmuseum", "abteilung=Bildung und Vermittlung",
                                    "anrede=Herr", "titel=Dr.", "name=Meier", "strassedienst=Hauptstr. 1",
                                    "plzdienst=10115", "ortdienst=Berlin"};
        QTest::newRow("dienstlich") << museum << QStringList() << "deutsch" << false
                                    << QStringList{"Stadtmuseum", "Bildung und Vermittlung", "Herr Dr. Meier",
                                                   "Hauptstr. 1", "10115 Berlin"};
        // A foreign country goes in front of the postal code on the town line, not on a line of
        // its own.
        QTest::newRow("Frankreich")
            << QStringList(museum) + QStringList{"landdienst=Frankreich", "plzdienst=75001", "ortdienst=Paris"}
            << QStringList() << "deutsch" << false
            << QStringList{"Stadtmuseum", "Bildung und Vermittlung", "Herr Dr. Meier", "Hauptstr. 1",
                           "Frankreich 75001 Paris"};
        // "Ausland" is no country name, so the state field supplies the word that is printed:
        // "Polen 00-001 Warszawa".
        QTest::newRow("Ausland, Polen")
            << QStringList(museum)
                   + QStringList{"landdienst=Ausland", "staatdienst=Polen", "plzdienst=00-001", "ortdienst=Warszawa"}
            << QStringList() << "deutsch" << false
            << QStringList{"Stadtmuseum", "Bildung und Vermittlung", "Herr Dr. Meier", "Hauptstr. 1",
                           "Polen 00-001 Warszawa"};
        // A German federal state in the country field is left out of the town line.
        QTest::newRow("Bayern ohne Land")
            << QStringList(museum) + QStringList{"landdienst=Bayern", "plzdienst=80331", "ortdienst=München"}
            << QStringList() << "deutsch" << false
            << QStringList{"Stadtmuseum", "Bildung und Vermittlung", "Herr Dr. Meier", "Hauptstr. 1",
                           "80331 München"};
        // The contact's "Herrn" becomes "Herr" and the title comes from the record, so the
        // contact's line would read "Herr Dr. Meier" again; a line equal to the record's own is
        // written once.
        QTest::newRow("Kontakt gleichlautend")
            << museum << QStringList{"anrede=Herrn", "name=Meier"} << "deutsch" << false
            << QStringList{"Stadtmuseum", "Bildung und Vermittlung", "Herr Dr. Meier", "Hauptstr. 1", "10115 Berlin"};
        // A different contact gets a line below the record's person. The contact has no title, yet
        // "Dr." appears, because it is taken from the record. With six lines, the last one is
        // checked through the joined block alone.
        QTest::newRow("Kontaktzeile englisch")
            << museum << QStringList{"anrede=Frau", "name=Schulz"} << "englisch" << false
            << QStringList{"Stadtmuseum", "Bildung und Vermittlung", "Mr. Dr. Meier", "Mrs. Dr. Schulz",
                           "Hauptstr. 1", "10115 Berlin"};
        // An organisation2 equal to organisation is not repeated, "Deutschland" is dropped like a
        // federal state, and the missing department and salutation leave no gaps.
        QTest::newRow("Vorname und Organisation2")
            << QStringList{"institution=1", "organisation=Amt", "organisation2=Amt", "vorname=Eva", "name=Kurz",
                           "strassedienst=Weg 2", "plzdienst=1", "ortdienst=X", "landdienst=Deutschland"}
            << QStringList() << "deutsch" << false << QStringList{"Amt", "Eva Kurz", "Weg 2", "1 X"};
        QTest::newRow("privat")
            << QStringList{"anrede=Frau", "vorname=Anna", "name=Schulz", "strasse=Am Markt 3", "plz=04109",
                           "ort=Leipzig", "land=Sachsen"}
            << QStringList() << "französisch" << false
            << QStringList{"Mme.", "Anna Schulz", "Am Markt 3", "04109 Leipzig"};
        QTest::newRow("privat ohne Anrede")
            << QStringList{"name=Familie Roth", "strasse=Ring 1", "plz=1", "ort=Y", "land=AUSLAND", "staat=Chile"}
            << QStringList() << "deutsch" << false << QStringList{"", "Familie Roth", "Ring 1", "Chile 1 Y"};
        QTest::newRow("nur Dienstanschrift, Adressliste")
            << QStringList{"anrede=Herrn", "name=Roth", "strassedienst=Amtsweg 1", "plzdienst=2", "ortdienst=Z",
                           "landdienst=Österreich"}
            << QStringList() << "deutsch" << true << QStringList{"Herr", "Roth", "Amtsweg 1", "Österreich 2 Z"};
        // The reverse case: an institution with just a private address is written as a private
        // person, and the organisation disappears from the block.
        QTest::newRow("Institution mit Privatanschrift")
            << QStringList{"institution=1", "organisation=Verein", "anrede=Herr", "name=Roth", "strasse=Gasse 4",
                           "plz=3", "ort=W"}
            << QStringList() << "deutsch" << false << QStringList{"Herr", "Roth", "Gasse 4", "3 W"};
    }

    void block()
    {
        QFETCH(QStringList, felder);
        QFETCH(QStringList, kontakt);
        QFETCH(QString, sprache);
        QFETCH(bool, adressliste);
        QFETCH(QStringList, zeilen);
        const Feldsatz k = satz(kontakt);
        // An empty contact list must arrive as a null pointer; a pointer to an empty record would
        // be a different case.
        const Adressblock b = Adressblockbilden(satz(felder), kontakt.isEmpty() ? nullptr : &k, sprache, adressliste, {});
        QCOMPARE(b.block, zeilen.join(CR) + CR);
        // value(i) gives an empty string past the end of the list, so a four-line address also
        // checks that the fifth entry stays empty.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(b.zeilen[i], zeilen.value(i));
    }

    // The separator follows every line, the last one too. Six lines result, but the entry at index
    // 4 must remain the fifth, "E", and not be overwritten by the town line.
    void trennerUndSechsteZeile()
    {
        const Feldsatz s = satz({"institution=1", "organisation=A", "organisation2=B", "abteilung=C", "name=D",
                                 "strassedienst=E", "plzdienst=1", "ortdienst=F"});
        const Adressblock b = Adressblockbilden(s, nullptr, QStringLiteral("deutsch"), false, QStringLiteral("<br>"));
        QCOMPARE(b.block, QStringLiteral("A<br>B<br>C<br>D<br>E<br>1 F<br>"));
        QCOMPARE(b.zeilen[4], QStringLiteral("E"));
    }

    // The one-shot question whether business or private data are used.
    void frageDienstlichPrivat_data()
    {
        // The answer is the index of the chosen button, in the order of the labels checked below:
        // 0 is "dienstlich", 1 is "privat".
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("zeile1");
        QTest::newRow("dienstlich") << 0 << "Verein";
        QTest::newRow("privat") << 1 << "Herr";
    }

    void frageDienstlichPrivat()
    {
        QFETCH(int, antwort);
        QFETCH(QString, zeile1);
        // Adressblockbilden is not given this object, so it has to exist before the call; it
        // supplies the scripted answer and records the question.
        SkriptAntwortgeber antworten;
        antworten.auswahlen = {antwort};
        const Feldsatz s = satz({"institution=0", "organisation=Verein", "anrede=Herr", "name=Roth",
                                 "strasse=Gasse 4", "strassedienst=Amtsweg 1"});
        Adressartabfragen = true;
        QCOMPARE(Adressblockbilden(s, nullptr, QStringLiteral("deutsch"), true, {}).zeilen[0], zeile1);
        QVERIFY(!Adressartabfragen);
        QCOMPARE(antworten.fragen.size(), 1);
        QVERIFY(antworten.fragen.first().startsWith(
            QStringLiteral("Der Datensatz enthält sowohl dienstliche als auch private Daten.")));
        QCOMPARE(antworten.beschriftungen.first(), (QStringList{"dienstlich", "privat"}));
        // Consumed: the next block asks nothing.
        Adressblockbilden(s, nullptr, QStringLiteral("deutsch"), true, {});
        QCOMPARE(antworten.fragen.size(), 1);
    }

    // With one address there is nothing to ask, but the flag is cleared all the same: it applies
    // to the next block, whether or not a question came of it.
    void ohneZweiAnschriftenKeineFrage()
    {
        SkriptAntwortgeber antworten;
        Adressartabfragen = true;
        Adressblockbilden(satz({"name=Roth", "strasse=Gasse 4"}), nullptr, QStringLiteral("deutsch"), true, {});
        QVERIFY(antworten.fragen.isEmpty());
        QVERIFY(!Adressartabfragen);
    }

    void anreden_data()
    {
        QTest::addColumn<QString>("anrede");
        QTest::addColumn<QString>("deutsch");
        QTest::addColumn<QString>("englisch");
        QTest::addColumn<QString>("franzoesisch");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("Herrn") << "Herrn" << "Herr" << "Mr." << "M." << "Sehr geehrter Herr";
        // The translations ignore case, while German returns the word as typed; "Herrn" is the one
        // word here that German changes.
        QTest::newRow("frau") << "frau" << "frau" << "Mrs." << "Mme." << "Sehr geehrte Frau";
        QTest::newRow("Firma") << "Firma" << "Firma" << "" << "" << "Sehr geehrte Damen und Herren";
        QTest::newRow("mr") << "mr" << "mr" << "" << "" << "Dear Mr.";
        // With its full stop "Mr." is not recognised and gives no phrase, unlike "mr"; an unknown
        // word such as "Firma" gets the general phrase instead.
        QTest::newRow("Mr. mit Punkt") << "Mr." << "Mr." << "" << "" << "";
        QTest::newRow("Mrs") << "Mrs" << "Mrs" << "" << "" << "Dear Mrs.";
        QTest::newRow("MS") << "MS" << "MS" << "" << "" << "Dear Ms.";
        QTest::newRow("leer") << "" << "" << "" << "" << "";
    }

    void anreden()
    {
        QFETCH(QString, anrede);
        QTEST(Anredesprachlich(QStringLiteral("deutsch"), anrede), "deutsch");
        // The capital letter is deliberate input: the language name is matched regardless of case.
        QTEST(Anredesprachlich(QStringLiteral("Englisch"), anrede), "englisch");
        QTEST(Anredesprachlich(QStringLiteral("französisch"), anrede), "franzoesisch");
        QTEST(Anredeenglisch(anrede), "phrase");
    }

    void briefanrede_data()
    {
        QTest::addColumn<QString>("anrede");
        QTest::addColumn<QString>("formal");
        QTest::addColumn<QString>("informell");
        QTest::newRow("Herr") << "Herr" << "Sehr geehrter Herr Meier," << "Lieber Hans,";
        // A blank inside the abbreviation does not prevent the match.
        QTest::newRow("M r.") << "M r." << "Sehr geehrter Herr Meier," << "Lieber Hans,";
        QTest::newRow("FRÄULEIN") << "FRÄULEIN" << "Sehr geehrte Frau Meier," << "Liebe Hans,";
        // The mixed-case spelling is not matched, unlike the capitals above, and so gets the
        // general phrase, which has neither name nor comma and is the same in both forms.
        QTest::newRow("Fräulein") << "Fräulein" << "Sehr geehrte Damen und Herren" << "Sehr geehrte Damen und Herren";
        QTest::newRow("ms.") << "ms." << "Sehr geehrte Frau Meier," << "Liebe Hans,";
        QTest::newRow("Firma") << "Firma" << "Sehr geehrte Damen und Herren" << "Sehr geehrte Damen und Herren";
    }

    void briefanrede()
    {
        QFETCH(QString, anrede);
        QTEST(Briefanredebilden(anrede, QStringLiteral("Meier"), QStringLiteral("Hans"), true), "formal");
        QTEST(Briefanredebilden(anrede, QStringLiteral("Meier"), QStringLiteral("Hans"), false), "informell");
    }

    // The special form needs "Bundestag" somewhere in the organisation, with that capital letter,
    // and a recognised salutation; "bundestag" and "Landtag" give the ordinary phrase. The
    // salutation itself may be in any case.
    void abgeordnetenanrede_data()
    {
        QTest::addColumn<QString>("anrede");
        QTest::addColumn<QString>("organisation");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("Frau Bundestag") << "Frau" << "Deutscher Bundestag" << "Sehr geehrte Frau Abgeordnete";
        QTest::newRow("herrn Bundestag") << "herrn" << "Bundestag" << "Sehr geehrter Herr Abgeordneter";
        QTest::newRow("Herr bundestag") << "Herr" << "bundestag" << "Sehr geehrter Herr";
        QTest::newRow("Frau Landtag") << "FRAU" << "Landtag" << "Sehr geehrte Frau";
        QTest::newRow("Firma") << "Firma" << "Bundestag" << "Sehr geehrte Damen und Herren";
    }

    void abgeordnetenanrede()
    {
        QFETCH(QString, anrede);
        QFETCH(QString, organisation);
        QTEST(Abgeordnetenanrede(anrede, organisation), "ergebnis");
    }

    void bundesland_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ergebnis");
        QTest::newRow("Bayern") << "Bayern" << true;
        QTest::newRow("nordrhein-westfalen") << "nordrhein-westfalen" << true;
        QTest::newRow("Baden-Württemberg") << "Baden-Württemberg" << true;
        QTest::newRow("BADEN-WÜRTTEMBERG") << "BADEN-WÜRTTEMBERG" << true;
        // Lower case is accepted for "nordrhein-westfalen" but not for this name, so case is not
        // ignored throughout.
        QTest::newRow("baden-württemberg") << "baden-württemberg" << false;
        QTest::newRow("Thüringen") << "Thüringen" << true;
        QTest::newRow("Deutschland") << "Deutschland" << false;
        // The text is not trimmed before the comparison.
        QTest::newRow("Bayern mit Blank") << "Bayern " << false;
    }

    void bundesland()
    {
        QFETCH(QString, text);
        QTEST(Istbundesland(text), "ergebnis");
    }

    void platzhalter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("ersetzt") << "Raum: <Raum_Name>, <Raum_Name>." << "Raum: Saal 1, Saal 1.";
        QTest::newRow("Gross/klein zählt") << "<raum_name>" << "<raum_name>";
        QTest::newRow("unbekannt bleibt") << "a <x> b < c > <" << "a <x> b < c > <";
        // An inserted value is not searched again, although guide_IBAN is in the list and would
        // otherwise be filled in.
        QTest::newRow("kein zweiter Durchlauf") << "<bemerkung>" << "siehe <guide_IBAN>";
        // The outer "<" starts no known name, so it is copied and the search resumes at the next
        // character, where <Raum_Name> is found.
        QTest::newRow("verschachtelt") << "<<Raum_Name>>" << "<Saal 1>";
        QTest::newRow("erster Eintrag gilt") << "<doppelt>" << "eins";
        QTest::newRow("leerer Name") << "<>" << "<>";
        // Each "<" looks for its ">" once: 200,000 of them stay a moment's work.
        QTest::newRow("viele <") << QString(200000, '<') + "Raum_Name> <" + QString(200000, 'x') + ">"
                                 << QString(199999, '<') + "Saal 1 <" + QString(200000, 'x') + ">";
    }

    void platzhalter()
    {
        QFETCH(QString, text);
        // The order matters: "doppelt" appears twice to show that the first entry counts. The
        // entry with the empty name must not replace "<>".
        const QVector<TTupel> liste = {{"Raum_Name", "Saal 1"},
                                       {"bemerkung", "siehe <guide_IBAN>"},
                                       {"guide_IBAN", "DE00 1234"},
                                       {"doppelt", "eins"},
                                       {"doppelt", "zwei"},
                                       {"", "leer"}};
        QTEST(Platzhalterersetzen(liste, text), "ergebnis");
    }
};

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestAdressblock)
#include "tst_adressblock.moc"
