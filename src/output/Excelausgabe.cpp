/*
 * Turns lists, value arrays and letter templates into spreadsheet files. The two list exports read
 * their query through a Listenleser in blocks and hand one text row at a time to an Exporttabelle,
 * which writes either a workbook or a .xls record stream. The letter path works on an existing
 * file instead: it unpacks the template, edits the XML of the active sheet and packs all parts
 * into a new file. Serienfelderexportieren saves and restores the global Serienfelder and
 * Serienfelderquelle around its run. A .xls target is replaced only once abschliessen commits it.
 */
#include "output/Excelausgabe.h"

#include "common/Meldungen.h"
#include "controls/Gitterausgabe.h"
#include "data/Datenmenge.h"
#include "data/Listenmodell.h"
#include "data/Tools.h"
#include "output/Dokumentkonvertierung.h"
#include "output/Ooxml.h"
#include "output/Serienfelder.h"
#include "output/Textfeldnutzung.h"
#include "output/Wordbriefe.h"
#include "output/Zipdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtEndian>

namespace {

// Lets callers pass a null `fehler` when they do not want the reason.
void setze(QString *fehler, const QString &text)
{
    if (fehler)
        *fehler = text;
}

// Words in the .xls stream have the low byte first, whatever the byte order of the machine: 0x0204
// is appended as 04 02.
void wort(QByteArray &puffer, quint16 wert)
{
    char b[2];
    qToLittleEndian(wert, b);
    puffer.append(b, 2);
}

// Turns the line breaks a field value can hold into single line feeds: "a", CR LF, "b&|&c" becomes
// three lines. The test at the top spares the usual value without CR and ampersand the three
// replacements.
QString zellwert(QString wert)
{
    if (!wert.contains(QLatin1Char('\r')) && !wert.contains(QLatin1Char('&')))
        return wert;
    // The pair goes first; replacing single CRs before it would turn one CR LF into two line
    // feeds.
    wert.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    wert.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return wert.replace(QStringLiteral("&|&"), QStringLiteral("\n"));
}

// Where the merge fields of the records go: columns by name (a name that
// occurs twice keeps a column for each occurrence).
class Spaltenplan
{
public:
    // The header names in column order, repeated names included; its size is the width of each row
    // that zeile returns.
    QStringList kopf;
    // Numbers the named fields from left to right and files each column under name and occurrence.
    // For the fields ort, name, ort the columns 0, 1 and 2 belong to ort/0, name/0 and ort/1. Call
    // it once per plan and before zeile, since it appends to what is there; fields without a name
    // get no column.
    void anlegen(const QVector<TTupel> &felder)
    {
        QHash<QString, int> anzahl;
        for (const TTupel &feld : felder)
            if (!feld.name.isEmpty()) {
                m_spalte.insert(schluessel(feld.name, anzahl[feld.name]++), int(kopf.size()));
                kopf << feld.name;
            }
    }
    // Lays the values of one record under the header. A column the record lacks stays empty, and a
    // field without a column is dropped. With `genutzt` given, a field outside that set keeps its
    // column but shows no value; null shows them all.
    QStringList zeile(const QVector<TTupel> &felder, const QSet<QString> *genutzt) const
    {
        QStringList werte(kopf.size());
        // Usually the names come in the order of the header: no look-up then.
        int n = 0;
        bool gleich = true;
        for (const TTupel &feld : felder) {
            if (feld.name.isEmpty())
                continue;
            if (n >= kopf.size() || feld.name != kopf.at(n)) {
                gleich = false;
                break;
            }
            if (!genutzt || genutzt->contains(feld.name))
                werte[n] = zellwert(feld.wert);
            ++n;
        }
        if (gleich && n == kopf.size())
            return werte;
        // The quick pass may have filled some columns before the names diverged, so the row starts
        // afresh and each field is looked up by name and occurrence. A record with fewer fields
        // than the header ends up here too.
        werte = QStringList(kopf.size());
        QHash<QString, int> anzahl;
        for (const TTupel &feld : felder) {
            if (feld.name.isEmpty())
                continue;
            const int spalte = m_spalte.value(schluessel(feld.name, anzahl[feld.name]++), -1);
            if (spalte >= 0 && (!genutzt || genutzt->contains(feld.name)))
                werte[spalte] = zellwert(feld.wert);
        }
        return werte;
    }

private:
    // The control character keeps name and number apart; without it "ort1" at occurrence 0 and
    // "ort" at occurrence 10 would share the key "ort10".
    static QString schluessel(const QString &name, int n) { return name + QLatin1Char('\x01') + QString::number(n); }
    QHash<QString, int> m_spalte;
};

// The cell "B3" as row and column (from 1); {0, 0} for no address.
std::pair<int, int> zellePosition(const QString &adresse)
{
    // Absolute addresses such as "$B$3" match too; ranges and addresses with a sheet name do not
    // and end as {0, 0}.
    static const QRegularExpression muster(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?(\\d+)$"));
    const auto treffer = muster.match(adresse.trimmed());
    if (!treffer.hasMatch())
        return {0, 0};
    // The letters are digits from 1 to 26 to the base 26: "AA" gives 1, then 1 * 26 + 1 = 27. A
    // row number too large for int becomes 0, which Excelvorlagefuellen passes over.
    int spalte = 0;
    for (const QChar c : treffer.captured(1).toUpper())
        spalte = spalte * 26 + (c.unicode() - u'A' + 1);
    return {treffer.captured(2).toInt(), spalte};
}

// The pointer leads into the vector, so it holds only until parts are added or removed. Null means
// that no part has exactly this name.
Zipteil *teil(QVector<Zipteil> &teile, const QString &name)
{
    for (Zipteil &t : teile)
        if (t.name == name)
            return &t;
    return nullptr;
}

// The path of the active sheet: workbookView activeTab, its sheet's relationship target.
QString aktivesBlatt(QVector<Zipteil> &teile)
{
    Zipteil *mappe = teil(teile, QStringLiteral("xl/workbook.xml"));
    Zipteil *bez = teil(teile, QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!mappe || !bez)
        return {};
    Xmldokument m, b;
    if (!m.lesen(mappe->daten) || !b.lesen(bez->daten))
        return {};
    // A workbook may bind the namespace to a prefix; with "x" the elements to look for are
    // "x:sheet" and "x:workbookView", with the default namespace the bare names.
    const QString p = m.praefix(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"), {});
    const auto n = [&](const char *name) { return p.isEmpty() ? QString::fromLatin1(name) : p + QLatin1Char(':') + QString::fromLatin1(name); };
    QVector<Xmlknoten *> ansichten, blaetter, beziehungen;
    m.wurzel()->sammeln(n("workbookView"), ansichten);
    m.wurzel()->sammeln(n("sheet"), blaetter);
    // activeTab counts from 0. Without a view the first sheet is taken, and so it is below for an
    // index beyond the list.
    const int aktiv = ansichten.isEmpty() ? 0 : ansichten.first()->attributwert(QStringLiteral("activeTab")).toInt();
    if (blaetter.isEmpty())
        return {};
    const Xmlknoten *blatt = blaetter.value(aktiv, blaetter.first());
    QString id;
    // The file is free to choose the prefix of the relationship attribute, so the ending ":id"
    // alone is tested.
    for (const QXmlStreamAttribute &a : blatt->attribute)
        if (a.qualifiedName().endsWith(QStringLiteral(":id")))
            id = a.value().toString();
    b.wurzel()->sammeln(QStringLiteral("Relationship"), beziehungen);
    for (const Xmlknoten *r : beziehungen)
        if (r->attributwert(QStringLiteral("Id")) == id) {
            // A target with a leading slash counts from the package root, another one from the
            // folder of the workbook: "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
            const QString ziel = r->attributwert(QStringLiteral("Target"));
            return ziel.startsWith(QLatin1Char('/')) ? ziel.mid(1) : QStringLiteral("xl/") + ziel;
        }
    return {};
}

// Writes a text into a cell of the sheet, keeping its style; true when a formula was replaced.
bool zelleSetzen(Xmldokument &blatt, int zeile, int spalte, const QString &wert)
{
    const QString p = blatt.praefix(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"), {});
    const auto n = [&](const char *name) { return p.isEmpty() ? QString::fromLatin1(name) : p + QLatin1Char(':') + QString::fromLatin1(name); };
    QVector<Xmlknoten *> daten;
    blatt.wurzel()->sammeln(n("sheetData"), daten);
    if (daten.isEmpty())
        return false;
    Xmlknoten *sheetData = daten.first();
    Xmlknoten *reihe = nullptr;
    // Rows must stand in ascending order. The insertion point starts at the end and moves to the
    // first row with a higher number: for row 3 in a sheet with rows 1 and 5 it is the place of
    // row 5. It is an index over all children, so nodes other than rows count as well.
    int position = int(sheetData->kinder().size());
    for (size_t i = 0; i < sheetData->kinder().size(); ++i) {
        Xmlknoten *r = sheetData->kinder()[i].get();
        if (!r->istElement(n("row")))
            continue;
        const int nummer = r->attributwert(QStringLiteral("r")).toInt();
        if (nummer == zeile) {
            reihe = r;
            break;
        }
        if (nummer > zeile) {
            position = int(i);
            break;
        }
    }
    if (!reihe) {
        reihe = sheetData->einfuegen(position, std::make_unique<Xmlknoten>(Xmlknoten::Art::Element, n("row")));
        reihe->setzeAttribut(QStringLiteral("r"), QString::number(zeile));
    }
    const QString adresse = Excelzelladresse(zeile, spalte);
    Xmlknoten *zelle = nullptr;
    // The same search within the row, by column number and not by the address as text: "AA1" sorts
    // before "B1" as text but belongs after it.
    position = int(reihe->kinder().size());
    for (size_t i = 0; i < reihe->kinder().size(); ++i) {
        Xmlknoten *c = reihe->kinder()[i].get();
        if (!c->istElement(n("c")))
            continue;
        const int s = zellePosition(c->attributwert(QStringLiteral("r"))).second;
        if (s == spalte) {
            zelle = c;
            break;
        }
        if (s > spalte) {
            position = int(i);
            break;
        }
    }
    if (!zelle)
        zelle = reihe->einfuegen(position, std::make_unique<Xmlknoten>(Xmlknoten::Art::Element, n("c")));
    // Formula and style must be read before the cell is emptied below.
    const bool formel = zelle->kindelement(n("f")) != nullptr;
    const QString stil = zelle->attributwert(QStringLiteral("s"));
    // Value, formula and type go together, and only address and style come back, so nothing of an
    // old number or formula is left beside the new text.
    while (!zelle->kinder().empty())
        zelle->herausnehmen(0);
    zelle->attribute.clear();
    zelle->setzeAttribut(QStringLiteral("r"), adresse);
    if (!stil.isEmpty())
        zelle->setzeAttribut(QStringLiteral("s"), stil);
    // The text is stored in the cell itself, which leaves the shared string table of the workbook
    // as it is.
    zelle->setzeAttribut(QStringLiteral("t"), QStringLiteral("inlineStr"));
    Xmlknoten *is = zelle->anhaengen(std::make_unique<Xmlknoten>(Xmlknoten::Art::Element, n("is")));
    Xmlknoten *t = is->anhaengen(std::make_unique<Xmlknoten>(Xmlknoten::Art::Element, n("t")));
    // Without this attribute leading and trailing blanks of the text could be lost on reading.
    t->setzeAttribut(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    t->setzeElementtext(wert);
    return formel;
}

// Without the calculation chain the spreadsheet program rebuilds it; a
// chain that names a replaced formula would make it report the file damaged.
void berechnungsketteEntfernen(QVector<Zipteil> &teile)
{
    // The chain is known in three places: as a part, as a content type and as a relationship. All
    // three go, since a leftover entry would name a part that is no longer in the package. The
    // removal comes before the calls of teil because it invalidates their pointers.
    teile.removeIf([](const Zipteil &t) { return t.name == u"xl/calcChain.xml"; });
    // In the patterns "[^>]*" keeps a match within one element, so the neighbouring entries stay.
    const auto ohne = [](QByteArray &daten, const QString &muster) {
        daten = QString::fromUtf8(daten).remove(QRegularExpression(muster)).toUtf8();
    };
    if (Zipteil *typen = teil(teile, QStringLiteral("[Content_Types].xml")))
        ohne(typen->daten, QStringLiteral("<Override[^>]*calcChain\\.xml\"[^>]*/>"));
    if (Zipteil *bez = teil(teile, QStringLiteral("xl/_rels/workbook.xml.rels")))
        ohne(bez->daten, QStringLiteral("<Relationship[^>]*calcChain\\.xml\"[^>]*/>"));
}

} // namespace

// Yields exactly one byte per character, so a later cut by bytes cannot split one. ASCII and 0xA0
// to 0xFF keep their value, the rest goes through the table: "€" becomes 0x80. The control
// characters U+0080 to U+009F are not in the table and become "?".
QByteArray windows1252(const QString &text)
{
    static const QHash<char16_t, char> zusatz = {
        {u'€', char(0x80)}, {u'‚', char(0x82)}, {u'ƒ', char(0x83)}, {u'„', char(0x84)}, {u'…', char(0x85)},
        {u'†', char(0x86)}, {u'‡', char(0x87)}, {u'ˆ', char(0x88)}, {u'‰', char(0x89)}, {u'Š', char(0x8A)},
        {u'‹', char(0x8B)}, {u'Œ', char(0x8C)}, {u'Ž', char(0x8E)}, {u'‘', char(0x91)}, {u'’', char(0x92)},
        {u'“', char(0x93)}, {u'”', char(0x94)}, {u'•', char(0x95)}, {u'–', char(0x96)}, {u'—', char(0x97)},
        {u'˜', char(0x98)}, {u'™', char(0x99)}, {u'š', char(0x9A)}, {u'›', char(0x9B)}, {u'œ', char(0x9C)},
        {u'ž', char(0x9E)}, {u'Ÿ', char(0x9F)}};
    QByteArray aus;
    aus.reserve(text.size());
    // Per character, not per UTF-16 unit: a character outside the BMP is one "?".
    for (const char32_t u : QStringView(text).toUcs4()) {
        // The comparison with 0xFFFF comes before the cast to 16 bits; U+120AC would otherwise
        // shrink to 0x20AC and come out as the euro sign.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            aus += char(u);
        else
            aus += u > 0xFFFF ? '?' : zusatz.value(char16_t(u), '?');
    }
    return aus;
}

// getexcelrange takes the column first and counts both from 0: row 5 and column 27 are passed as
// 26 and 4.
QString Excelzelladresse(int zeile, int spalte) { return getexcelrange(spalte - 1, zeile - 1); }

// The second word is the length of what follows it: eight bytes for the next four words, plus the
// text. "Ort" gives 8 + 3 = 11 and a record of 15 bytes in all. Row and column are stored from 0
// in 16 bits, so `zeile` may be 65536 at most; Exporttabelle::zeile stops before a higher one.
void XLSZellenschreiben(QIODevice &strom, int spalte, int zeile, const QString &text)
{
    const QByteArray bytes = windows1252(text).left(255);
    QByteArray satz;
    satz.reserve(12 + bytes.size());
    wort(satz, 0x0204);
    wort(satz, quint16(8 + bytes.size()));
    wort(satz, quint16(zeile - 1));
    wort(satz, quint16(spalte - 1));
    wort(satz, 0);
    wort(satz, quint16(bytes.size()));
    satz += bytes;
    strom.write(satz);
}

namespace {
// The table file of an export: with the setting excelviaole a workbook
// (".xls" becomes ".xlsx", sheet "Exporttabelle") in constant memory, else a
// .xls worksheet stream of at most 65,535 rows after the first, written
// under a temporary name until it is complete.
class Exporttabelle
{
public:
    explicit Exporttabelle(const QString &datei) : m_ziel(datei)
    {
        // "liste.xls" becomes "liste.xlsx"; a name that already ends in ".xlsx" does not match and
        // stays.
        if (Globalkonfig.excelviaole && m_ziel.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
            m_ziel += QLatin1Char('x');
        m_xls.setFileName(m_ziel);
    }

    // Must succeed before the first call of zeile. For a workbook it returns true at once, and a
    // failure to write is reported by abschliessen alone.
    bool oeffnen(QString *fehler)
    {
        if (Globalkonfig.excelviaole) {
            m_xlsx = std::make_unique<Textarbeitsmappe>(m_ziel, QStringLiteral("Exporttabelle"));
            return true;
        }
        if (!m_xls.open(QIODevice::WriteOnly)) {
            setze(fehler, QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden.").arg(QDir::toNativeSeparators(m_ziel)));
            return false;
        }
        QByteArray bof;
        // This record opens the stream; the cell records of zeile follow it, and abschliessen adds
        // the closing one.
        for (quint16 w : {0x0809, 8, 0, 0x0010, 0, 0})
            wort(bof, w);
        m_xls.write(bof);
        return true;
    }

    // `markiert`: columns whose values carry a leading "'" that a workbook
    // takes as the text mark; the .xls stream keeps it as a character.
    bool zeile(const QStringList &werte, QString *fehler, const QList<int> &markiert = {})
    {
        ++m_zeile;
        if (m_xlsx) {
            m_xlsx->zeile(werte, markiert);
            return true;
        }
        // Row 1 is the header, so 65536 rows hold 65535 records, and the last of them is stored as
        // row 65535, the largest 16-bit value. cancelWriting leaves the file under the final name
        // as it was.
        if (m_zeile > 65536) {
            m_xls.cancelWriting();
            setze(fehler, QStringLiteral("Eine .xls-Datei fasst höchstens 65.535 Datensätze; bitte wählen Sie den "
                                         "Export als Arbeitsmappe (.xlsx) oder weniger Datensätze."));
            return false;
        }
        for (int s = 0; s < werte.size(); ++s)
            XLSZellenschreiben(m_xls, s + 1, m_zeile, werte.at(s));
        return true;
    }

    // Without this call a .xls target is not replaced, as QSaveFile drops its temporary file when
    // it is destroyed uncommitted. commit also fails when an earlier write failed, so the
    // unchecked writes before it are covered here.
    bool abschliessen(QString *fehler)
    {
        if (m_xlsx)
            return m_xlsx->abschliessen(fehler);
        QByteArray eof;
        wort(eof, 0x000A);
        wort(eof, 0);
        m_xls.write(eof);
        if (!m_xls.commit()) {
            setze(fehler, QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(QDir::toNativeSeparators(m_ziel)));
            return false;
        }
        return true;
    }

private:
    QString m_ziel;
    QSaveFile m_xls;
    // Set by oeffnen in the workbook case only; whether it is set selects the branch in zeile and
    // abschliessen.
    std::unique_ptr<Textarbeitsmappe> m_xlsx;
    // Number of the row last passed to zeile, from 1 and with the header counted.
    int m_zeile = 0;
};

// Records per read. A shorter block ends the export loops; with exactly 4000 records a third read,
// from 4000 on, comes back empty and ends them.
constexpr qint64 kExportblock = 2000;
} // namespace

// Serienfelderbilden turns each record into the global Serienfelder, and the plan lays these under
// the header. The first record that yields fields fixes the columns; later ones are fitted to
// them. A list without such a record gives a file without a header. A failing row returns before
// abschliessen, so a .xls target stays as it was.
bool Serienfelderexportieren(const QString &art, Datenmenge &abfrage, const QString &datei, QString *fehler)
{
    const bool adressen = art == u"sqlgruppen";
    const bool tour = art.isEmpty() || art == u"fuehrungen";

    // The list is read in blocks of its own statement; its cursor does not move.
    const QVector<TTupel> vorher = Serienfelder;
    const Serienfeldquelle vorherQuelle = Serienfelderquelle;
    // The destructor puts the globals back on each way out, early returns included. It holds
    // references, so the saved copies are declared before it and outlive it.
    struct Zurueck
    {
        const QVector<TTupel> &felder;
        const Serienfeldquelle &quelle;
        ~Zurueck()
        {
            Serienfelder = felder;
            Serienfelderquelle = quelle;
        }
    } zurueck{vorher, vorherQuelle};

    Exporttabelle tabelle(datei);
    if (!tabelle.oeffnen(fehler))
        return false;
    Spaltenplan plan;
    QSet<QString> genutzt;
    bool alleGenutzt = true;
    int zeile = 1;
    Feldsatzleser satzleser(abfrage, QStringLiteral("gruppen"));
    // The user's fields are the same on every row: read once.
    const QVector<TTupel> nutzer = adressen ? Nutzerserienfelder() : QVector<TTupel>();
    const Listenleser leser(abfrage);
    const int schluessel = abfrage.feldindex(QStringLiteral("zaehler"));
    for (qint64 ab = 0; abfrage.active(); ab += kExportblock) {
        const QVector<Listenzeile> block = leser.lesen(ab, kExportblock);
        for (const Listenzeile &datensatz : block) {
            // Address rows are built from the record itself, the others are loaded by their
            // "zaehler"; one of these that yields no fields is left out without a blank row.
            if (adressen)
                Serienfelderbilden(satzleser.lesen(datensatz), nutzer);
            else if (!Serienfelderbilden(datensatz.value(schluessel).toInt(), art))
                continue;
            // Still 1 until the first usable record, so records skipped before it do not cost the
            // header.
            if (zeile == 1) {
                plan.anlegen(Serienfelder);
                if (tour) {
                    // Which fields are in use is determined once, with the first record. When all
                    // are, plan.zeile gets null and saves the look-up per value.
                    const QVector<TTupel> inGebrauch = GenutzteSerienfelder(Serienfelder);
                    alleGenutzt = inGebrauch.size() == Serienfelder.size();
                    for (const TTupel &feld : inGebrauch)
                        genutzt.insert(feld.name);
                }
                if (!tabelle.zeile(plan.kopf, fehler))
                    return false;
            }
            ++zeile;
            if (!tabelle.zeile(plan.zeile(Serienfelder, alleGenutzt ? nullptr : &genutzt), fehler))
                return false;
        }
        // A short block is the last one; a reader that does not work page by page is asked just
        // once.
        if (block.size() < kExportblock || !leser.seitenweise())
            break;
    }
    return tabelle.abschliessen(fehler);
}

// Takes the columns straight from the query, so the global Serienfelder are not involved. Their
// indexes are looked up once before the loop; a column the query lacks gives a negative index and
// then empty texts.
bool Adressenexportieren(Datenmenge &adressen, const QString &datei, bool telefonliste, QString *fehler)
{
    static const QStringList grundkopf{QStringLiteral("Anrede"),  QStringLiteral("Name"),
                                       QStringLiteral("Vorname"), QStringLiteral("Titel"),
                                       QStringLiteral("Suffix"),  QStringLiteral("Funktion"),
                                       QStringLiteral("Firma/Institution"), QStringLiteral("Straße"),
                                       QStringLiteral("PLZ"),     QStringLiteral("Ort"),
                                       QStringLiteral("E-Mail")};
    // The phone columns are headed by their column names in a workbook, by German texts in a .xls file.
    static const QStringList telefonspalten{QStringLiteral("telefon"),   QStringLiteral("fax"),
                                            QStringLiteral("handy"),     QStringLiteral("teldienst"),
                                            QStringLiteral("faxdienst"), QStringLiteral("handydienst")};
    // Must keep the order of `telefonspalten`, which also sets the order of the values in each
    // row.
    static const QStringList telefonkopf{QStringLiteral("Telefon priv."),  QStringLiteral("Fax priv."),
                                         QStringLiteral("Handy priv."),    QStringLiteral("Telefon gesch."),
                                         QStringLiteral("Fax gesch."),     QStringLiteral("Handy gesch.")};
    // Index of "PLZ" in `grundkopf`, counted from 0; it has to move along when a column is put in
    // before it.
    constexpr int kPlzspalte = 8;
    QStringList kopf = grundkopf;
    if (telefonliste)
        kopf += Globalkonfig.excelviaole ? telefonspalten : telefonkopf;

    Exporttabelle tabelle(datei);
    if (!tabelle.oeffnen(fehler))
        return false;
    const auto index = [&adressen](const char *feld) { return adressen.feldindex(QString::fromLatin1(feld)); };
    const int anrede = index("anrede"), name = index("name"), vorname = index("vorname"), titel = index("titel"),
              suffix = index("suffix"), position = index("position"), organisation = index("organisation"),
              strasse = index("strasse"), plz = index("plz"), ort = index("ort"), email = index("email"),
              strassedienst = index("strassedienst"), plzdienst = index("plzdienst"), ortdienst = index("ortdienst"),
              email1dienst = index("email1dienst"), institution = index("institution");
    QVector<int> telefone;
    for (const QString &spalte : telefonspalten)
        telefone << adressen.feldindex(spalte);

    const Listenleser leser(adressen);
    bool erste = true;
    for (qint64 ab = 0; adressen.active(); ab += kExportblock) {
        const QVector<Listenzeile> block = leser.lesen(ab, kExportblock);
        for (const Listenzeile &z : block) {
            const auto text = [&z](int i) { return i >= 0 ? Feldtext(z.value(i)) : QString(); };
            if (erste && !tabelle.zeile(kopf, fehler))
                return false;
            erste = false;
            // The private address, unless only the business one is given or an institution has both.
            const bool privat = !text(strasse).isEmpty();
            // Street, postcode, place and e-mail follow this one choice, so the two addresses
            // never mix. With an empty private street the business address is taken even if it is
            // empty as well. A query without the column "institution" keeps the private address
            // whenever its street is filled.
            const bool dienst = !privat
                                || (!text(strassedienst).isEmpty() && institution >= 0
                                    && Feldwert(z.value(institution), Feldart::Logisch).toBool());
            // The order has to match `grundkopf`.
            QStringList werte{text(anrede),       text(name),     text(vorname),
                              text(titel),        text(suffix),   text(position),
                              text(organisation), text(dienst ? strassedienst : strasse),
                              QLatin1Char('\'') + text(dienst ? plzdienst : plz),
                              text(dienst ? ortdienst : ort), text(dienst ? email1dienst : email)};
            if (telefonliste)
                for (const int i : std::as_const(telefone))
                    werte << text(i);
            if (!tabelle.zeile(werte, fehler, {kPlzspalte}))
                return false;
        }
        if (block.size() < kExportblock || !leser.seitenweise())
            break;
    }
    return tabelle.abschliessen(fehler);
}

// Nothing is padded: with `zeilen` 10 and `spalten` 3, an array of 4 rows with 5 values each gives
// 4 rows of 3 values.
bool Excelblattfuellen(const QVector<QStringList> &werte, const QString &datei, int zeilen, int spalten, QString *fehler)
{
    Textarbeitsmappe mappe(datei, QStringLiteral("Exporttabelle"));
    for (int z = 0; z < qMin(zeilen, int(werte.size())); ++z)
        mappe.zeile(werte.at(z).mid(0, spalten));
    return mappe.abschliessen(fehler);
}

// The whole package is held and changed in memory, and the target is written last, so an
// unreadable template or sheet returns before the target is touched. Without cells the sheet is
// not even parsed, and the parts go out as they came, apart from the content type below.
bool Excelvorlagefuellen(const QString &vorlage, const QString &ziel, const QVector<std::pair<QString, QString>> &zellen,
                         QString *fehler)
{
    QVector<Zipteil> teile;
    if (!Zipdateilesen(vorlage, teile, fehler))
        return false;
    if (!zellen.isEmpty()) {
        Zipteil *blatt = teil(teile, aktivesBlatt(teile));
        Xmldokument dok;
        if (!blatt || !dok.lesen(blatt->daten, fehler)) {
            // A reason already given by the parser is kept; this text fills in where there is
            // none, as with a missing sheet.
            if (fehler && fehler->isEmpty())
                *fehler = QStringLiteral("Die Vorlage \"%1\" enthält kein lesbares Tabellenblatt.")
                              .arg(QDir::toNativeSeparators(vorlage));
            return false;
        }
        bool formel = false;
        // zelleSetzen stands left of the "||" so that it runs for each usable cell; the other way
        // round, writing would stop after the first replaced formula. An empty or unreadable
        // address arrives as {0, 0} and is passed over.
        for (const auto &[adresse, wert] : zellen) {
            const auto [zeile, spalte] = zellePosition(adresse);
            if (zeile > 0 && spalte > 0 && !wert.isEmpty())
                formel = zelleSetzen(dok, zeile, spalte, wert) || formel;
        }
        // Written back before the chain is removed, because the removal can shift the parts and
        // leave `blatt` pointing at another one.
        blatt->daten = dok.schreiben();
        if (formel)
            berechnungsketteEntfernen(teile);
    }
    // An .xltx declares its main part as a template. The type is changed to that of an ordinary
    // workbook to suit a target named .xlsx; in an .xlsx template nothing matches.
    if (Zipteil *typen = teil(teile, QStringLiteral("[Content_Types].xml")))
        typen->daten.replace("spreadsheetml.template.main+xml", "spreadsheetml.sheet.main+xml");
    return Zipdateischreiben(ziel, teile, fehler);
}

// Each failing step shows its reason and ends the run, so the file is opened only after it has
// been written.
void Excelstarten(const QString &name, const QString &ansprechpartner, const QString &strasse, const QString &ort,
                  const QString &datum, const QString &vorlage)
{
    QString fehler;
    if (vorlage.isEmpty()) {
        Meldungen::fehler(QStringLiteral("Es wurde keine Vorlage angegeben."));
        return;
    }
    const QString quelle = Vorlagebereitstellen(vorlage, &fehler);
    if (quelle.isEmpty()) {
        Meldungen::fehler(fehler);
        return;
    }
    QVector<std::pair<QString, QString>> zellen;
    // Without a name `zellen` stays empty, and Excelvorlagefuellen hands on the template unfilled.
    if (!name.isEmpty()) {
        const TExcelCell &c = Globalkonfig.Excelzellen;
        zellen = {{c.Name, name}, {c.Ansprechpartner, ansprechpartner}, {c.Strasse, strasse}, {c.Ort, ort},
                  {c.Fuehrungsdatum, datum}};
    }
    // The file name is formed from the party's name and the template's name without its last
    // extension: "Brief.neu.xltx" contributes "Brief.neu".
    Serienfeldquelle brief;
    brief.partei = name;
    const QString ziel = Dateinamebilden(brief, QFileInfo(vorlage).completeBaseName(), QStringLiteral(".xlsx"),
                                         Velmordokumentordner(), false, Globalkonfig.vollstaendigerbenutzername)
                         + QStringLiteral(".xlsx");
    if (!Excelvorlagefuellen(quelle, ziel, zellen, &fehler)) {
        Meldungen::fehler(fehler);
        return;
    }
    Meldungen::oeffneDatei(ziel);
}
