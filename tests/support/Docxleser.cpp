/*
 * Assembles a Word package from XML fragments and takes the text of such a package apart again.
 * Docxbauen() walks the header and footer map once and writes each part's name into the content
 * types, the relationships and the section references together, so that the three agree, then zips
 * everything. Docxabsaetze() fetches a part through Docxteil(), parses it and lets text() flatten
 * each paragraph. Fragments go in unescaped, so callers must pass well-formed XML that uses the
 * prefixes w and r.
 */
#include "Docxleser.h"

#include "output/Ooxml.h"
#include "output/Zipdatei.h"

namespace {
// Stands on the root of the document and of each header or footer; without it the prefixes in the
// callers' fragments would be undeclared. The r prefix is needed for the r:id of the references.
const char *kNamensraum = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// Descends through runs and other wrappers in document order and appends to `aus`. A nested
// paragraph is skipped because Docxabsaetze() collects it separately; otherwise the text of a text
// box would appear twice.
void text(const Xmlknoten &k, QString &aus)
{
    for (const auto &kind : k.kinder()) {
        if (kind->art() != Xmlknoten::Art::Element || kind->istElement(QStringLiteral("w:p")))
            continue;
        if (kind->istElement(QStringLiteral("w:t")))
            aus += kind->elementtext();
        else if (kind->istElement(QStringLiteral("w:br")))
            aus += QLatin1Char('\n');
        else
            text(*kind, aus);
    }
}
} // namespace

bool Docxbauen(const QString &datei, const QString &koerper, const QMap<QString, QString> &kopfFuss, bool vorlage)
{
    // The main part's content type, not only the file's extension, marks the package as a template
    // or a document.
    QString typen = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.wordprocessingml.%1.main+xml\"/>")
                        .arg(vorlage ? QStringLiteral("template") : QStringLiteral("document"));
    QString beziehungen = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    QString verweise;
    QVector<Zipteil> teile;
    int n = 0;
    for (auto it = kopfFuss.begin(); it != kopfFuss.end(); ++it) {
        // Any key that does not begin with "header" is treated as a footer.
        const bool kopf = it.key().startsWith(QStringLiteral("header"));
        typen += QStringLiteral("<Override PartName=\"/word/%1\" ContentType=\"application/"
                                "vnd.openxmlformats-officedocument.wordprocessingml.%2+xml\"/>")
                     .arg(it.key(), kopf ? QStringLiteral("header") : QStringLiteral("footer"));
        // The number raised here is used again for the reference below, which ties the two
        // together. QMap sorts its keys, so footer1.xml gets rId1 and header1.xml rId2.
        beziehungen += QStringLiteral("<Relationship Id=\"rId%1\" Type=\"http://schemas.openxmlformats.org/"
                                      "officeDocument/2006/relationships/%2\" Target=\"%3\"/>")
                           .arg(++n)
                           .arg(kopf ? QStringLiteral("header") : QStringLiteral("footer"), it.key());
        verweise += QStringLiteral("<w:%1Reference w:type=\"default\" r:id=\"rId%2\"/>")
                        .arg(kopf ? QStringLiteral("header") : QStringLiteral("footer"))
                        .arg(n);
        const QString element = kopf ? QStringLiteral("w:hdr") : QStringLiteral("w:ftr");
        teile.append({QStringLiteral("word/") + it.key(),
                      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><%1 %2>%3</%1>")
                          .arg(element, QString::fromLatin1(kNamensraum), it.value())
                          .toUtf8()});
    }
    typen += QStringLiteral("</Types>");
    beziehungen += QStringLiteral("</Relationships>");
    // Prepended after the loop, when the lists are complete. Each prepend goes in front of the
    // last, so the content types end up first, then the package relationships, the document, its
    // relationships, and the headers and footers.
    teile.prepend({QStringLiteral("word/_rels/document.xml.rels"), beziehungen.toUtf8()});
    // The arg() with three values replaces all places at once, so a "%1" inside the body's own
    // text stays as it is.
    teile.prepend({QStringLiteral("word/document.xml"),
                   QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                  "<w:document %1><w:body>%2<w:sectPr>%3</w:sectPr></w:body></w:document>")
                       .arg(QString::fromLatin1(kNamensraum), koerper, verweise)
                       .toUtf8()});
    teile.prepend({QStringLiteral("_rels/.rels"),
                   QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                              "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                              "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>")});
    teile.prepend({QStringLiteral("[Content_Types].xml"), typen.toUtf8()});
    return Zipdateischreiben(datei, teile);
}

// Returns an empty array both for an unreadable file and for a part that is not there; the name
// must match exactly.
QByteArray Docxteil(const QString &datei, const QString &teil)
{
    QVector<Zipteil> teile;
    if (!Zipdateilesen(datei, teile))
        return {};
    for (const Zipteil &t : teile)
        if (t.name == teil)
            return t.daten;
    return {};
}

QStringList Docxabsaetze(const QString &datei, const QString &teil)
{
    Xmldokument dok;
    // An unreadable part gives one marker entry, so a comparison fails with a visible cause
    // instead of looking like a document without paragraphs.
    if (!dok.lesen(Docxteil(datei, teil)))
        return {QStringLiteral("<nicht lesbar>")};
    // These pointers lead into the tree of `dok` and are valid only while it lives.
    QVector<Xmlknoten *> absaetze;
    dok.wurzel()->sammeln(QStringLiteral("w:p"), absaetze);
    QStringList aus;
    for (Xmlknoten *p : absaetze) {
        QString t;
        text(*p, t);
        // A paragraph without text still adds an empty entry, so positions in the result match the
        // paragraphs.
        aus << t;
    }
    return aus;
}
