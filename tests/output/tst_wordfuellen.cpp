// Filling Word documents without Word: placeholders split over runs, in any
// letter case, in headers and text boxes; values with markup characters and
// line ends; values never searched again; bookmarks with a mandatory first
// part; templates written as documents.

#include "Docxleser.h"
#include "output/Wordfuellen.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// The text goes into the XML as it is, so callers write `&lt;` and `&gt;` themselves.
// `xml:space="preserve"` keeps spaces at the edges of the run.
QString absatz(const QString &text) { return QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">%1</w:t></w:r></w:p>").arg(text); }
} // namespace

// The tests share the field list and one folder. Rows of a data-driven test build the same
// template and target again, so existing files have to be replaced.
class TestWordfuellen : public QObject
{
    Q_OBJECT
    QTemporaryDir m_ordner;
    QString pfad(const QString &name) const { return m_ordner.filePath(name); }

    // Each value stands for a case: letter case in the names, markup characters, a value that
    // looks like a placeholder itself, the line ends `\r\n`, `\r`, `\n` and `\v`, and two names
    // that differ only in case.
    const QVector<TTupel> m_felder = {{"ansprechpartner_name", "Schulz"},
                                      {"fuehrungsbeginn", "10:00 Uhr"},
                                      {"Raum_Name", "Saal & <Foyer>"},
                                      {"bemerkungen", "siehe <guide_IBAN>"},
                                      {"guide_IBAN", "DE02"},
                                      {"briefkopf", "Stadtmuseum\r\nHauptstr. 1\r10115 Berlin\r"},
                                      {"zeilen", "eins\ntwo\vdrei"},
                                      {"doppelt", "erster"},
                                      {"DOPPELT", "zweiter"}};

private slots:
    // The column "ersetzt" counts the places filled in the document, not the fields used: one
    // field in two places counts twice.
    void platzhalter_data()
    {
        QTest::addColumn<QString>("koerper");
        QTest::addColumn<QStringList>("absaetze");
        QTest::addColumn<int>("ersetzt");
        // The placeholder is spread over three runs, "<ansprech", "partner_" and "NAME>", the
        // middle one in bold. Text has to be joined across runs before the search, and the
        // remaining ", hallo" must survive.
        QTest::newRow("über drei Läufe") << "<w:p><w:r><w:t xml:space=\"preserve\">Sehr geehrte Frau &lt;ansprech</w:t></w:r>"
                                            "<w:r><w:rPr><w:b/></w:rPr><w:t>partner_</w:t></w:r><w:r><w:t>NAME&gt;, hallo</w:t></w:r></w:p>"
                                         << QStringList{"Sehr geehrte Frau Schulz, hallo"} << 1;
        QTest::newRow("klein und groß") << absatz("&lt;FUEHRUNGSBEGINN&gt; und &lt;Fuehrungsbeginn&gt;")
                                        << QStringList{"10:00 Uhr und 10:00 Uhr"} << 2;
        // An unknown name and a single "<" stay as they are and are not counted. They must not
        // swallow the valid placeholder that follows either.
        QTest::newRow("unbekannt bleibt") << absatz("&lt;nicht_genutzt&gt; &lt; &lt;raum_name&gt;")
                                          << QStringList{"<nicht_genutzt> < Saal & <Foyer>"} << 1;
        // The inserted value contains "<guide_IBAN>", which is a known field. It stays unfilled,
        // because text already inserted is not searched again.
        QTest::newRow("kein zweiter Durchlauf") << absatz("&lt;bemerkungen&gt;") << QStringList{"siehe <guide_IBAN>"} << 1;
        // Both entries match when case is ignored, so the order of the list decides: "erster"
        // comes before "zweiter".
        QTest::newRow("erster Name gilt") << absatz("&lt;doppelt&gt;") << QStringList{"erster"} << 1;
        // `\n` and `\v` give a line break inside the same paragraph, so one paragraph with three
        // lines is expected.
        QTest::newRow("Zeilenumbrüche") << absatz("[&lt;zeilen&gt;]") << QStringList{"[eins\ntwo\ndrei]"} << 1;
        // `\r\n` and a single `\r` start a new paragraph. The value has three of them, which makes
        // four paragraphs. It ends with one, so the rest of the template, "Ende" and the following
        // run, gets a paragraph of its own.
        QTest::newRow("neue Absätze") << "<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr><w:r><w:t>An: &lt;briefkopf&gt;Ende</w:t></w:r>"
                                         "<w:r><w:t xml:space=\"preserve\"> Schluss</w:t></w:r></w:p>"
                                      << QStringList{"An: Stadtmuseum", "Hauptstr. 1", "10115 Berlin", "Ende Schluss"} << 1;
        // The outer placeholder is interrupted by a text box: "<guide_" stands before it and
        // "IBAN>" after it. The outer paragraph must be joined without the text inside the box,
        // which is a paragraph in its own right and is filled separately. With the table cell that
        // makes three.
        QTest::newRow("Tabelle und Textfeld")
            << "<w:tbl><w:tr><w:tc>" + absatz("&lt;guide_IBAN&gt;") + "</w:tc></w:tr></w:tbl>"
                   "<w:p><w:r><w:t>vor &lt;guide_</w:t></w:r><w:r><w:pict><w:txbxContent>" + absatz("im Feld &lt;guide_iban&gt;")
                   + "</w:txbxContent></w:pict></w:r><w:r><w:t>IBAN&gt;</w:t></w:r></w:p>"
            << QStringList{"DE02", "vor DE02", "im Feld DE02"} << 3;
    }

    void platzhalter()
    {
        QFETCH(QString, koerper);
        const QString vorlage = pfad(QStringLiteral("vorlage.docx"));
        const QString ziel = pfad(QStringLiteral("brief.docx"));
        QVERIFY(Docxbauen(vorlage, koerper));
        QString fehler;
        QTEST(Wordplatzhalterfuellen(vorlage, ziel, m_felder, &fehler), "ersetzt");
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        QTEST(Docxabsaetze(ziel), "absaetze");
    }

    void absatzformatBleibt()
    {
        const QString vorlage = pfad(QStringLiteral("format.docx"));
        const QString ziel = pfad(QStringLiteral("format-brief.docx"));
        QVERIFY(Docxbauen(vorlage, "<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr><w:r><w:rPr><w:i/></w:rPr>"
                                   "<w:t>&lt;briefkopf&gt;</w:t></w:r></w:p>"));
        QCOMPARE(Wordplatzhalterfuellen(vorlage, ziel, m_felder), 1);
        const QByteArray xml = Docxteil(ziel, QStringLiteral("word/document.xml"));
        // Three line ends split the paragraph into four, the last one empty. Alignment and italics
        // must be repeated in each, or the lines after the first would lose the template's look.
        QCOMPARE(xml.count("<w:jc w:val=\"right\"/>"), 4);
        QCOMPARE(xml.count("<w:i/>"), 4);
    }

    void markupWirdMaskiert()
    {
        const QString vorlage = pfad(QStringLiteral("maske.docx"));
        const QString ziel = pfad(QStringLiteral("maske-brief.docx"));
        QVERIFY(Docxbauen(vorlage, absatz("&lt;Raum_Name&gt;")));
        QCOMPARE(Wordplatzhalterfuellen(vorlage, ziel, m_felder), 1);
        // The raw XML is checked here, because `Docxabsaetze` returns decoded text and would not
        // show whether the characters were escaped.
        QVERIFY(Docxteil(ziel, QStringLiteral("word/document.xml")).contains("Saal &amp; &lt;Foyer&gt;"));
    }

    void kopfzeileUndVorlage()
    {
        const QString vorlage = pfad(QStringLiteral("vorlage.dotx"));
        const QString ziel = pfad(QStringLiteral("aus-vorlage.docx"));
        QVERIFY(Docxbauen(vorlage, absatz("Text"),
                          {{"header1.xml", absatz("Kopf &lt;fuehrungsbeginn&gt;")},
                           {"footer1.xml", absatz("Fuß &lt;guide_IBAN&gt;")}},
                          true));
        // The body has no placeholder, so the 2 comes from header and footer: the count runs over
        // all parts filled.
        QCOMPARE(Wordplatzhalterfuellen(vorlage, ziel, m_felder), 2);
        QCOMPARE(Docxabsaetze(ziel, QStringLiteral("word/header1.xml")), QStringList{"Kopf 10:00 Uhr"});
        QCOMPARE(Docxabsaetze(ziel, QStringLiteral("word/footer1.xml")), QStringList{"Fuß DE02"});
        // Renaming a template to .docx is not enough. The content type of the main part must
        // change from template to document as well, to match the new extension.
        const QByteArray typen = Docxteil(ziel, QStringLiteral("[Content_Types].xml"));
        QVERIFY(typen.contains("wordprocessingml.document.main+xml"));
        QVERIFY(!typen.contains("template"));
    }

    void keinDokument()
    {
        QFile kaputt(pfad(QStringLiteral("kaputt.docx")));
        QVERIFY(kaputt.open(QIODevice::WriteOnly));
        kaputt.write("kein zip");
        kaputt.close();
        QString fehler;
        // -1 means failure and differs from 0, which is a valid result for a document without a
        // matching placeholder.
        QCOMPARE(Wordplatzhalterfuellen(kaputt.fileName(), pfad(QStringLiteral("x.docx")), m_felder, &fehler), -1);
        QVERIFY(!fehler.isEmpty());
        // After a failure no target may be left behind that could be taken for a finished letter.
        QVERIFY(!QFile::exists(pfad(QStringLiteral("x.docx"))));
    }

    void textmarken_data()
    {
        QTest::addColumn<QString>("koerper");
        QTest::addColumn<QStringList>("absaetze");
        QTest::addColumn<int>("gefuellt");
        // Start and end of a bookmark belong together by their id, so both need the same number.
        // `%1` occurs twice, and the first `arg` fills both places.
        const auto marke = [](const char *name) {
            return QStringLiteral("<w:bookmarkStart w:id=\"%1\" w:name=\"%2\"/><w:bookmarkEnd w:id=\"%1\"/>")
                .arg(qHash(QByteArray(name)) % 1000)
                .arg(QString::fromLatin1(name));
        };
        // The 4 is made up of Name, Ansprechpartner, strasse and Thema. Ansprechpartner counts
        // although its text is empty, while Betrag, also empty but with both flags off, does not.
        // "strasse" is found despite the small letter.
        QTest::newRow("alle da")
            << "<w:p><w:r><w:t xml:space=\"preserve\">An </w:t></w:r>" + marke("Name") + marke("Ansprechpartner")
                   + "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\"> in </w:t></w:r>" + marke("strasse") + "</w:p>"
                   + "<w:p>" + marke("Thema") + marke("Betrag") + "</w:p>"
            << QStringList{"An Stadtmuseum in Hauptstr. 1", "Führung"} << 4;
        // Without the first bookmark nothing is written, so Thema stays empty too, although it
        // exists and has a text.
        QTest::newRow("Name fehlt: nichts")
            << "<w:p>" + marke("Ansprechpartner") + marke("Thema") + "</w:p>" << QStringList{""} << 0;
        // Ort and Betrag are missing, but Thema behind Ort is still filled. Neighbouring bookmarks
        // get no separator, hence "StadtmuseumHauptstr. 1".
        QTest::newRow("spätere fehlen: übersprungen")
            << "<w:p>" + marke("Name") + marke("Ansprechpartner") + marke("Strasse") + "</w:p><w:p>" + marke("Thema")
                   + "</w:p>"
            << QStringList{"StadtmuseumHauptstr. 1", "Führung"} << 4;
    }

    void textmarken()
    {
        QFETCH(QString, koerper);
        const QString vorlage = pfad(QStringLiteral("marken.docx"));
        const QString ziel = pfad(QStringLiteral("marken-brief.docx"));
        QVERIFY(Docxbauen(vorlage, koerper));
        // The order matters: Name comes first, and its absence stops the filling in the second
        // row. The entries behind it can be missing from a template without such an effect.
        const QVector<Wordtextmarke> marken = {{"Name", "Stadtmuseum", true, true},
                                              {"Ansprechpartner", "", true, true},
                                              {"Strasse", "Hauptstr. 1", true, true},
                                              {"Ort", "10115 Berlin", false, true},
                                              {"Thema", "Führung", false, false},
                                              {"Betrag", "", false, false}};
        QTEST(Wordtextmarkenfuellen(vorlage, ziel, marken), "gefuellt");
        QTEST(Docxabsaetze(ziel), "absaetze");
    }
};

QTEST_GUILESS_MAIN(TestWordfuellen)
#include "tst_wordfuellen.moc"
