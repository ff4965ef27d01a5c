#include "Xlsxleser.h"

#include <QFile>
#include <QRegularExpression>
#include <QVector>
#include <QXmlStreamReader>
#include <QtEndian>

#include <zlib.h>

namespace {
// The parts of a zip file by name (stored or deflated, as workbooks are written).
// QuaZip cannot serve here: its minizip symbols clash with the copy that
// libxlsxwriter uses in the same process.
QMap<QString, QByteArray> zipLesen(const QString &datei)
{
    QMap<QString, QByteArray> teile;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return teile;
    const QByteArray d = f.readAll();
    auto u16 = [&](qsizetype o) { return o + 2 <= d.size() ? qFromLittleEndian<quint16>(d.constData() + o) : 0; };
    auto u32 = [&](qsizetype o) { return o + 4 <= d.size() ? qFromLittleEndian<quint32>(d.constData() + o) : 0u; };
    const qsizetype ende = d.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (ende < 0)
        return teile;
    qsizetype o = u32(ende + 16);
    for (int i = 0, n = u16(ende + 10); i < n && u32(o) == 0x02014b50; ++i) {
        const int methode = u16(o + 10);
        const quint32 gepackt = u32(o + 20);
        const quint32 groesse = u32(o + 24);
        const int namenslaenge = u16(o + 28);
        const QString name = QString::fromUtf8(d.mid(o + 46, namenslaenge));
        const qsizetype lokal = u32(o + 42);
        const qsizetype daten = lokal + 30 + u16(lokal + 26) + u16(lokal + 28);
        o += 46 + namenslaenge + u16(o + 30) + u16(o + 32);
        if (methode == 0) {
            teile.insert(name, d.mid(daten, groesse));
            continue;
        }
        QByteArray inhalt(qsizetype(groesse), Qt::Uninitialized);
        z_stream z = {};
        if (methode != 8 || inflateInit2(&z, -MAX_WBITS) != Z_OK)
            continue;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(d.constData() + daten));
        z.avail_in = gepackt;
        z.next_out = reinterpret_cast<Bytef *>(inhalt.data());
        z.avail_out = groesse;
        const int ergebnis = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        if (ergebnis == Z_STREAM_END)
            teile.insert(name, inhalt);
    }
    return teile;
}

struct Stil
{
    bool fett = false;
    QString waagerecht;
    QString senkrecht;
};

QVector<Stil> stileLesen(const QByteArray &xml)
{
    QVector<bool> fettschriften;
    QVector<Stil> stile;
    QXmlStreamReader r(xml);
    bool inFonts = false;
    bool inXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        const auto n = r.name();
        if (r.isStartElement()) {
            if (n == u"fonts")
                inFonts = true;
            else if (n == u"cellXfs")
                inXfs = true;
            else if (inFonts && n == u"font")
                fettschriften.append(false);
            else if (inFonts && n == u"b")
                fettschriften.last() = true;
            else if (inXfs && n == u"xf")
                stile.append(Stil{fettschriften.value(r.attributes().value(QLatin1String("fontId")).toInt()), {}, {}});
            else if (inXfs && n == u"alignment") {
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
            zelle = {};
            const Stil stil = stile.value(a.value(QLatin1String("s")).toInt());
            zelle.fett = stil.fett;
            zelle.waagerecht = stil.waagerecht;
            zelle.senkrecht = stil.senkrecht;
        } else if (n == u"v") {
            const QString wert = r.readElementText();
            zelle.zahl = art.isEmpty() || art == u"n";
            zelle.text = art == u"s" ? texte.value(wert.toInt()) : wert;
        } else if (n == u"t") {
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
            for (int s = a.value(QLatin1String("min")).toInt(); s <= a.value(QLatin1String("max")).toInt(); ++s)
                blatt.spaltenbreiten.insert(s - 1, a.value(QLatin1String("width")).toDouble());
        }
    }
    if (r.hasError()) {
        if (fehler)
            *fehler = r.errorString();
        return false;
    }
    return true;
}
