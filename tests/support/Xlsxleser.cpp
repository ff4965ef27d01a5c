/*
 * Turns the first worksheet of an .xlsx file into an Xlsxblatt that tests can compare with.
 * Xlsxlesen() unzips the parts into a map, builds lookup tables from the styles and the shared
 * strings, and then walks the sheet once as a stream. A cell refers to its style and often to its
 * text by index, so both tables have to be complete before the walk starts. A missing part reads
 * as empty XML; without the sheet part itself the call fails.
 */
#include "Xlsxleser.h"

#include "output/Zipdatei.h"

#include <QFile>
#include <QRegularExpression>
#include <QVector>
#include <QXmlStreamReader>


namespace {
// The parts of a zip file by name, through the program's own zip reader.
QMap<QString, QByteArray> zipLesen(const QString &datei)
{
    // An unreadable zip file gives an empty map, which Xlsxlesen() then reports as a file without
    // a sheet.
    QMap<QString, QByteArray> teile;
    QVector<Zipteil> liste;
    if (Zipdateilesen(datei, liste))
        for (const Zipteil &teil : liste)
            teile.insert(teil.name, teil.daten);
    return teile;
}

struct Stil
{
    bool fett = false;
    QString waagerecht;
    QString senkrecht;
    QString zahlenformat;
};

QVector<Stil> stileLesen(const QByteArray &xml)
{
    // Filled in file order, so that a position here is the fontId that an xf element names. One
    // pass is enough because number formats and fonts precede cellXfs in the styles part.
    QVector<bool> fettschriften;
    // The built-in number formats a writer names by id, then the workbook's own.
    QMap<int, QString> zahlenformate{{1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {49, "@"}};
    QVector<Stil> stile;
    QXmlStreamReader r(xml);
    bool inFonts = false;
    // xf elements also occur under cellStyleXfs; the style index of a cell counts those in cellXfs
    // alone, so others must not be appended.
    bool inXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        const auto n = r.name();
        if (r.isStartElement()) {
            if (n == u"fonts")
                inFonts = true;
            else if (n == u"cellXfs")
                inXfs = true;
            else if (n == u"numFmt")
                zahlenformate.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                                     r.attributes().value(QLatin1String("formatCode")).toString());
            else if (inFonts && n == u"font")
                fettschriften.append(false);
            else if (inFonts && n == u"b")
                fettschriften.last() = true;
            else if (inXfs && n == u"xf")
                stile.append(Stil{fettschriften.value(r.attributes().value(QLatin1String("fontId")).toInt()), {}, {},
                                  zahlenformate.value(r.attributes().value(QLatin1String("numFmtId")).toInt())});
            else if (inXfs && n == u"alignment") {
                // alignment is a child of its xf, so it belongs to the style appended last.
                stile.last().waagerecht = r.attributes().value(QLatin1String("horizontal")).toString();
                stile.last().senkrecht = r.attributes().value(QLatin1String("vertical")).toString();
            }
        } else if (r.isEndElement()) {
            if (n == u"fonts")
                inFonts = false;
            else if (n == u"cellXfs")
                inXfs = false;
        }
    }
    return stile;
}

QStringList gemeinsameTexte(const QByteArray &xml)
{
    // One entry for each si element, as cells refer to them by position. A text with mixed
    // formatting is split into several t elements, which are joined: "Ab" and "c" become "Abc".
    QStringList texte;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si")
            texte.append(QString());
        else if (r.isStartElement() && r.name() == u"t")
            texte.last() += r.readElementText();
    }
    return texte;
}
} // namespace

bool Xlsxlesen(const QString &datei, Xlsxblatt &blatt, QString *fehler)
{
    // `blatt` is filled but not emptied first, so callers pass a fresh one.
    const QMap<QString, QByteArray> teile = zipLesen(datei);
    const QByteArray blattXml = teile.value(QStringLiteral("xl/worksheets/sheet1.xml"));
    if (blattXml.isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("keine Arbeitsmappe mit Tabellenblatt");
        return false;
    }
    const QVector<Stil> stile = stileLesen(teile.value(QStringLiteral("xl/styles.xml")));
    const QStringList texte = gemeinsameTexte(teile.value(QStringLiteral("xl/sharedStrings.xml")));
    {
        QXmlStreamReader r(teile.value(QStringLiteral("xl/workbook.xml")));
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"sheet") {
                // The first sheet element supplies the name; the content comes from "sheet1.xml"
                // regardless of the order in the workbook.
                blatt.name = r.attributes().value(QLatin1String("name")).toString();
                break;
            }
    }
    static const QRegularExpression zeilennummer(QStringLiteral("[0-9]+$"));
    QXmlStreamReader r(blattXml);
    QString adresse;
    QString art;
    Xlsxblatt::Zelle zelle;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) {
            if (r.isEndElement() && r.name() == u"c") {
                // Stored at the end tag, when the text inside has been read. Cells without a value
                // are stored too, with their formatting, and count for the last row: "B12" gives
                // 12.
                blatt.zellen.insert(adresse, zelle);
                blatt.zeilen = qMax(blatt.zeilen, zeilennummer.match(adresse).captured().toInt());
            }
            continue;
        }
        const auto n = r.name();
        const QXmlStreamAttributes a = r.attributes();
        if (n == u"c") {
            adresse = a.value(QLatin1String("r")).toString();
            art = a.value(QLatin1String("t")).toString();
            // Starts afresh, or an empty cell would keep the text of the one before it.
            zelle = {};
            // Without an "s" attribute the index is 0, the default format; an index beyond the
            // table gives an unformatted Stil.
            const Stil stil = stile.value(a.value(QLatin1String("s")).toInt());
            zelle.fett = stil.fett;
            zelle.waagerecht = stil.waagerecht;
            zelle.senkrecht = stil.senkrecht;
            zelle.zahlenformat = stil.zahlenformat;
        } else if (n == u"v") {
            const QString wert = r.readElementText();
            // A missing type means a number in this format, the same as "n".
            zelle.zahl = art.isEmpty() || art == u"n";
            // For type "s" the value is an index into the shared strings; otherwise the text stays
            // as the file writes it, so numbers appear unformatted.
            zelle.text = art == u"s" ? texte.value(wert.toInt()) : wert;
        } else if (n == u"t") {
            // Text kept in the cell itself may also come in several pieces, hence the appending.
            zelle.text += r.readElementText();
        } else if (n == u"mergeCell") {
            blatt.verbunden << a.value(QLatin1String("ref")).toString();
        } else if (n == u"pane" && a.value(QLatin1String("state")) == u"frozen") {
            blatt.fixiert = a.value(QLatin1String("topLeftCell")).toString();
        } else if (n == u"pageSetup") {
            blatt.quer = a.value(QLatin1String("orientation")) == u"landscape";
            blatt.skalierung = a.value(QLatin1String("scale")).toInt();
        } else if (n == u"pageSetUpPr") {
            blatt.aufEineSeite = a.value(QLatin1String("fitToPage")) == u"1";
        } else if (n == u"col") {
            // One col element can cover a range of columns counted from 1: min 2 and max 4 set the
            // keys 1, 2 and 3.
            for (int s = a.value(QLatin1String("min")).toInt(); s <= a.value(QLatin1String("max")).toInt(); ++s)
                blatt.spaltenbreiten.insert(s - 1, a.value(QLatin1String("width")).toDouble());
        }
    }
    // Broken XML also ends the loop above, so the error is asked for here; `blatt` may be partly
    // filled by then.
    if (r.hasError()) {
        if (fehler)
            *fehler = r.errorString();
        return false;
    }
    return true;
}
