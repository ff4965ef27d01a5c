/*
 * Imports rows of an Excel sheet into a database table, with the user deciding which sheet column
 * fills which field. Excelimportieren asks for the file and opens the dialog, whose right-hand
 * list is the mapping: the position of an entry is the sheet column. On OK, Excelblattlesen turns
 * the first sheet into rows of text, and Excelzeilenimportieren converts the assigned cells to the
 * kinds of their fields and inserts them in one transaction. Conversion is finished before the
 * first insert, so a cell that does not fit stops the import with nothing written. Row and column
 * indexes count from 0 inside the lists, while cell references and the start row count from 1.
 */
#include "output/Importspaltenwahl.h"

#include "common/Meldungen.h"
#include "controls/Gitterausgabe.h"
#include "data/Datenbanken.h"
#include "output/Dokumentkonvertierung.h"
#include "output/Ooxml.h"
#include "output/Zipdatei.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// Stands for a sheet column that is not imported. It keeps its place in the mapping, so that the
// columns after it stay aligned.
const QString kLeerfeld = QStringLiteral("Leerfeld");
constexpr int kFeldRolle = Qt::UserRole + 1;

// The error pointer may be null when a caller does not want the reason.
void setze(QString *fehler, const QString &text)
{
    if (fehler)
        *fehler = text;
}

// The address of the first row ends in the single digit 1, so cutting one character leaves the
// letters: column 2 gives "C1" and then "C".
QString spaltenbuchstaben(int spalte)   // from 0
{
    QString adresse = getexcelrange(spalte, 0);
    adresse.chop(1);
    return adresse;
}

// A missing part and an empty one both give an empty text; `da` tells them apart.
QString teiltext(const QVector<Zipteil> &teile, const QString &name, bool *da = nullptr)
{
    for (const Zipteil &t : teile)
        if (t.name == name) {
            if (da)
                *da = true;
            return QString::fromUtf8(t.daten);
        }
    if (da)
        *da = false;
    return {};
}

// The text of an element and its descendants' texts (a rich shared string has several runs).
QString alleTexte(const Xmlknoten &k)
{
    QString t;
    // Elements ending in "rPh" hold phonetic reading aids and are left out, or they would be
    // appended to the visible text. Two runs "Mül" and "ler" become "Müller".
    for (const auto &kind : k.kinder()) {
        if (kind->art() == Xmlknoten::Art::Text || kind->art() == Xmlknoten::Art::CData)
            t += kind->text;
        else if (kind->art() == Xmlknoten::Art::Element && !kind->name().endsWith(QStringLiteral("rPh")))
            t += alleTexte(*kind);
    }
    return t;
}

// The name of an element of the spreadsheet namespace as the document writes it.
QString tabellenname(const Xmldokument &dok, const char *name)
{
    // With the prefix "x" bound to the namespace, "row" becomes "x:row"; with no prefix the bare
    // name is used.
    const QString p = dok.praefix(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"), {});
    return p.isEmpty() ? QString::fromLatin1(name) : p + QLatin1Char(':') + QString::fromLatin1(name);
}

// Reads in the order of dependence: shared strings, date system, path of the first sheet, then the
// cells. Parts before the sheet may be missing, and defaults then apply; an unreadable sheet or an
// impossible reference ends in false.
bool xlsxLesen(const QString &datei, Excelblatt &ergebnis, QString *fehler)
{
    QVector<Zipteil> teile;
    if (!Zipdateilesen(datei, teile, fehler))
        return false;
    const auto name = [](const Xmlknoten *k) { return k->name().section(QLatin1Char(':'), -1); };
    // Cells refer to these texts by position, so an entry is added for an empty string too;
    // leaving one out would shift the texts after it.
    QStringList gemeinsam;
    Xmldokument texte;
    if (texte.lesen(teiltext(teile, QStringLiteral("xl/sharedStrings.xml")).toUtf8()))
        for (const auto &si : texte.wurzel()->kinder())
            if (si->art() == Xmlknoten::Art::Element && name(si.get()) == u"si")
                gemeinsam << alleTexte(*si);
    // The first sheet of the workbook (the one the relationships name first as a worksheet).
    QString blattname = QStringLiteral("xl/worksheets/sheet1.xml");
    // The path above stays in force when the workbook or its relationships cannot be read, or when
    // no relationship has the wanted id.
    Xmldokument mappe, bez;
    if (mappe.lesen(teiltext(teile, QStringLiteral("xl/workbook.xml")).toUtf8())) {
        QVector<Xmlknoten *> eigenschaften;
        mappe.wurzel()->sammeln(tabellenname(mappe, "workbookPr"), eigenschaften);
        for (const Xmlknoten *e : std::as_const(eigenschaften)) {
            const QString wert = e->attributwert(QStringLiteral("date1904")).trimmed().toLower();
            // Without the attribute the value is empty and the flag false, which means the date
            // system counting from 1899.
            ergebnis.datum1904 = wert == u"1" || wert == u"true";
        }
    }
    if (mappe.wurzel() && bez.lesen(teiltext(teile, QStringLiteral("xl/_rels/workbook.xml.rels")).toUtf8())) {
        QVector<Xmlknoten *> blaetter, beziehungen;
        mappe.wurzel()->sammeln(tabellenname(mappe, "sheet"), blaetter);
        bez.wurzel()->sammeln(QStringLiteral("Relationship"), beziehungen);
        if (!blaetter.isEmpty()) {
            QString id;
            // The prefix before ":id" is free for the document to choose, so just the ending is
            // compared. The attribute "sheetId" has no colon and does not match.
            for (const QXmlStreamAttribute &a : blaetter.first()->attribute)
                if (a.qualifiedName().endsWith(QStringLiteral(":id")))
                    id = a.value().toString();
            for (const Xmlknoten *r : beziehungen)
                if (r->attributwert(QStringLiteral("Id")) == id) {
                    // A target with a leading slash counts from the root of the package, others
                    // from "xl/": "worksheets/sheet2.xml" becomes "xl/worksheets/sheet2.xml".
                    const QString ziel = r->attributwert(QStringLiteral("Target"));
                    blattname = ziel.startsWith(QLatin1Char('/')) ? ziel.mid(1) : QStringLiteral("xl/") + ziel;
                }
        }
    }
    bool da = false;
    Xmldokument blatt;
    QString grund;
    // `da` is filled while the argument of lesen is built, so it is set by the time the right-hand
    // side tests it. A parser message is appended just when the part exists.
    if (!blatt.lesen(teiltext(teile, blattname, &da).toUtf8(), &grund) || !da) {
        setze(fehler, QStringLiteral("Die Datei \"%1\" enthält kein lesbares Tabellenblatt.").arg(QDir::toNativeSeparators(datei))
                          + (da ? QStringLiteral("\n") + grund : QString()));
        return false;
    }
    // Empties the result, so that a caller does not get half a sheet, and returns false for use in
    // a return statement. The quoted reference is cut to 40 characters to keep the message short.
    const auto ausserhalb = [&](const QString &bezug, bool reihe = false) {
        setze(fehler, QStringLiteral("Die Datei \"%1\" nennt die %2 \"%3\", die es in einem Tabellenblatt "
                                     "nicht gibt.")
                          .arg(QDir::toNativeSeparators(datei),
                               reihe ? QStringLiteral("Zeile") : QStringLiteral("Zelle"), bezug.left(40)));
        ergebnis = {};
        return false;
    };
    QVector<QStringList> &zeilen = ergebnis.zeilen;
    QVector<Xmlknoten *> reihen;
    blatt.wurzel()->sammeln(tabellenname(blatt, "row"), reihen);
    const QString zellname = tabellenname(blatt, "c");
    int zeile = 0;   // a row or cell without its reference follows the one before it
    for (const Xmlknoten *reihe : std::as_const(reihen)) {
        // A row number is checked by reading it as a cell of column A: "5" becomes "A5". Letters,
        // a leading zero and numbers past the last row are refused in this way.
        const QString nummer = reihe->attributwert(QStringLiteral("r"));
        if (nummer.isEmpty())
            ++zeile;
        else if (int z = 0, s = 0; Zellbezuglesen(QStringLiteral("A") + nummer, z, s))
            zeile = z;
        else
            return ausserhalb(nummer, true);
        // Reached by a row without a number that follows row 1048576, since counting on is not
        // checked by Zellbezuglesen.
        if (zeile > 1048576)
            return ausserhalb(QString::number(zeile), true);
        int spalte = 0;
        for (const auto &c : reihe->kinder()) {
            if (!c->istElement(zellname))
                continue;
            const QString adresse = c->attributwert(QStringLiteral("r"));
            // The cell's own reference takes precedence: it overwrites both z and spalte. After a
            // cell "C4", a cell without a reference counts on from column 3 and becomes the
            // fourth.
            int z = zeile;
            if (adresse.isEmpty()) {
                if (++spalte > 16384)
                    return ausserhalb(getexcelrange(spalte - 1, zeile - 1));
            } else if (!Zellbezuglesen(adresse, z, spalte)) {
                return ausserhalb(adresse);
            }
            QString wert;
            bool mitWert = false, formel = false;
            const QString typ = c->attributwert(QStringLiteral("t"));
            for (const auto &kind : c->kinder()) {
                if (kind->art() != Xmlknoten::Art::Element)
                    continue;
                if (name(kind.get()) == u"v") {
                    // An empty value is none (libraries such as openpyxl write a formula they do not
                    // calculate so); only a text may be empty (a formula's result "" is written so).
                    const QString v = kind->elementtext();
                    mitWert = !v.isEmpty() || typ == u"str";
                    // For type "s" the value is an index into the shared strings, so 2 means the
                    // third text. An index past the end gives an empty text.
                    wert = !mitWert ? QString() : typ == u"s" ? gemeinsam.value(v.toInt()) : v;
                } else if (name(kind.get()) == u"is") {
                    // The cell carries its text itself instead of pointing into the shared
                    // strings.
                    wert = alleTexte(*kind);
                    mitWert = true;
                } else if (name(kind.get()) == u"f") {
                    formel = true;
                }
            }
            // Such a cell does not fail the reading, because its column may not be imported at
            // all. It is noted by its position from 0, and Excelzeilenimportieren refuses it once
            // a field is assigned to the column.
            if (typ == u"e")
                ergebnis.ohneWert.insert({z - 1, spalte - 1}, QStringLiteral("zeigt den Fehler \"%1\" statt eines Werts")
                                                                 .arg(wert.left(40)));
            else if (formel && !mitWert)
                ergebnis.ohneWert.insert({z - 1, spalte - 1},
                                         QStringLiteral("enthält eine Formel ohne berechneten Wert (bitte die Datei in "
                                                        "der Tabellenkalkulation öffnen und neu speichern)"));
            // Gaps are filled with empty rows and cells, so that an index always matches the place
            // in the sheet. If "C5" is the first cell, five rows exist afterwards, and the fifth
            // holds two empty texts and the value.
            while (zeilen.size() < z)
                zeilen.append(QStringList());
            QStringList &zellen = zeilen[z - 1];
            while (zellen.size() < spalte)
                zellen << QString();
            zellen[spalte - 1] = wert;
        }
    }
    return true;
}

// An .xls file is read after LibreOffice has made it an .xlsx: the old
// binary format is parsed in LibreOffice's process, never in ours.
bool xlsLesen(const QString &datei, Excelblatt &blatt, QString *fehler)
{
    // The folder and the converted file are removed when this object goes out of scope, so the
    // sheet has to be read before returning.
    QTemporaryDir ordner;
    QStringList ergebnisse;
    if (!ordner.isValid() || !Dokumentekonvertieren({datei}, QStringLiteral("xlsx"), ordner.path(), &ergebnisse, fehler))
        return false;
    return xlsxLesen(ergebnisse.value(0), blatt, fehler);
}

std::optional<double> zahl(const QString &text)
{
    // The point notation is tried first, as the file format writes numbers that way; the German
    // notation follows for numbers typed as text. "1234.5" and "1234,5" both give 1234.5. Infinity
    // and NaN are refused.
    bool ok = false;
    double wert = QLocale::c().toDouble(text, &ok);
    if (!ok)
        wert = QLocale(QLocale::German, QLocale::Germany).toDouble(text, &ok);
    return ok && std::isfinite(wert) ? std::optional<double>(wert) : std::nullopt;
}

// A cell's text as the value of a field of that kind and width; nothing when it does not fit.
std::optional<QVariant> feldwert(const QString &text, const Spalte &spalte, bool datum1904)
{
    // An empty cell becomes a null value for every kind of field, text fields included.
    if (text.isEmpty())
        return QVariant();
    switch (spalte.art) {
    case Feldart::Ganzzahl: {
        const auto z = zahl(text);
        // "3.0" passes as 3, while "3.5" is refused rather than rounded. The bound keeps the value
        // inside the range of qint64, beyond which the cast below would be undefined.
        if (!z || *z != std::floor(*z) || std::abs(*z) > 9.2e18)
            return std::nullopt;
        return QVariant(qint64(*z));
    }
    case Feldart::Gleitkomma: {
        const auto z = zahl(text);
        return z ? std::optional<QVariant>(*z) : std::nullopt;
    }
    case Feldart::Logisch: {
        const QString t = text.trimmed().toLower();
        if (t == u"1" || t == u"true" || t == u"wahr" || t == u"ja" || t == u"x")
            return QVariant(true);
        if (t == u"0" || t == u"false" || t == u"falsch" || t == u"nein")
            return QVariant(false);
        return std::nullopt;
    }
    case Feldart::Datum:
    case Feldart::DatumZeit: {
        // The text formats come first, and a plain number is taken as a count of days just when
        // none of them fits. Counts of 0 or less, and those from 2958466 on, are refused.
        QDateTime z;
        for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "d.M.yyyy HH:mm:ss",
                                   "d.M.yyyy HH:mm", "d.M.yyyy"}) {
            z = QDateTime::fromString(text.trimmed(), QString::fromLatin1(format));
            if (z.isValid())
                break;
        }
        // A date the sheet keeps as a number of days since 30 December 1899,
        // or since 1 January 1904 in that date system.
        if (!z.isValid())
            if (const auto tage = zahl(text); tage && *tage > 0 && *tage < 2958466)
                z = QDateTime(datum1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30), QTime(0, 0))
                        .addMSecs(qint64(std::llround(*tage * 86400000.0)));
        if (!z.isValid())
            return std::nullopt;
        // A pure date field drops the time of day that the cell may carry.
        return spalte.art == Feldart::Datum ? QVariant(z.date()) : QVariant(z);
    }
    case Feldart::Zeit: {
        QTime t = QTime::fromString(text.trimmed(), QStringLiteral("H:mm:ss"));
        if (!t.isValid())
            t = QTime::fromString(text.trimmed(), QStringLiteral("H:mm"));
        return t.isValid() ? std::optional<QVariant>(t) : std::nullopt;
    }
    default:
        // Text that is too long is refused and not cut; a width of 0 switches the check off.
        if (spalte.laenge > 0 && text.size() > spalte.laenge)
            return std::nullopt;
        return QVariant(text);
    }
}
} // namespace

bool Zellbezuglesen(const QString &bezug, int &zeile, int &spalte)
{
    // Both results count from 1 and are meaningful just when the function returns true, as a
    // refused reference can leave partial values in them.
    zeile = spalte = 0;
    qsizetype i = 0;
    for (; i < bezug.size() && i < 3; ++i) {
        const char16_t c = QChar::toUpper(bezug.at(i).unicode());
        if (c < u'A' || c > u'Z')
            break;
        // Letters are digits from 1 to 26: "AB12" gives 1, then 1 * 26 + 2 = 28, and row 12.
        // Lower-case letters count the same. The loop stops after three letters, so a fourth one
        // fails the digit check below.
        spalte = spalte * 26 + (c - u'A' + 1);
    }
    if (i == 0 || spalte > 16384)
        return false;
    const qsizetype ziffern = bezug.size() - i;
    // Seven digits at most keep the row number within an int, and refusing a leading zero rules
    // out row 0.
    if (ziffern < 1 || ziffern > 7 || bezug.at(i) == u'0')
        return false;
    for (; i < bezug.size(); ++i) {
        if (bezug.at(i) < u'0' || bezug.at(i) > u'9')
            return false;
        zeile = zeile * 10 + (bezug.at(i).unicode() - u'0');
    }
    return zeile <= 1048576;
}

bool Excelblattlesen(const QString &datei, Excelblatt &blatt, QString *fehler)
{
    // Cleared first, so that rows of an earlier file cannot mix with the new ones.
    blatt = {};
    if (!QFileInfo(datei).isFile()) {
        setze(fehler, QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(QDir::toNativeSeparators(datei)));
        return false;
    }
    // Whatever does not end in ".xls" is read as .xlsx; the ending ".xlsx" itself does not match
    // the test.
    return datei.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive) ? xlsLesen(datei, blatt, fehler)
                                                                        : xlsxLesen(datei, blatt, fehler);
}

int Excelzeilenimportieren(const QString &tabelle, const Excelblatt &blatt, const QStringList &felder, int abzeile,
                           QString *fehler)
{
    // `felder` is read by position, its entry i belonging to sheet column i, and `abzeile` counts
    // from 1. The result is the number of rows inserted, 0 when there was nothing to insert, or -1
    // with a reason.
    const QVector<QStringList> &zeilen = blatt.zeilen;
    Verbindung &v = datenbank->Connection;
    const Tabellenschema *schema = v.tabellenschema(tabelle);
    if (!schema) {
        setze(fehler, QStringLiteral("Die Tabelle \"%1\" ist in der Datenbank nicht vorhanden.").arg(tabelle));
        return -1;
    }
    const bool gruppen = tabelle.compare(QStringLiteral("gruppen"), Qt::CaseInsensitive) == 0;
    QStringList spalten;
    QVector<int> quelle;   // the sheet column of each field written
    // Placeholders and names unknown to the table drop out, while `quelle` keeps the original
    // position. The fields Name, Leerfeld, Ort give the columns Name and Ort with the sources 0
    // and 2, if the table has both.
    for (int i = 0; i < felder.size(); ++i)
        if (!felder.at(i).isEmpty() && felder.at(i) != kLeerfeld && schema->hat(felder.at(i))) {
            spalten << felder.at(i);
            quelle << i;
        }
    // Imported groups get a fixed mark in this column, unless the user has assigned a sheet column
    // to it.
    const bool markieren = gruppen && !spalten.contains(QStringLiteral("letzteaenderungvon"), Qt::CaseInsensitive);
    // Every cell is checked before anything is written.
    QVector<QVariantList> datensaetze;
    // Start row 2 means index 1; a start below 1 is treated as 1.
    for (int z = qMax(1, abzeile) - 1; z < zeilen.size(); ++z) {
        const QStringList &zeile = zeilen.at(z);
        QVariantList werte;
        bool leer = true;
        for (int k = 0; k < spalten.size(); ++k) {
            // Rows can be shorter than the mapping, and value() then gives an empty text instead
            // of reading past the end.
            const QString text = zeile.value(quelle.at(k));
            leer = leer && text.trimmed().isEmpty();
            // Looked up before the text is converted, because an error cell also carries a text,
            // which a text field would accept as a value.
            const QString ohneWert = blatt.ohneWert.value({z, quelle.at(k)});
            const auto wert = ohneWert.isEmpty()
                                  ? feldwert(text, schema->spalten.at(schema->index(spalten.at(k))), blatt.datum1904)
                                  : std::nullopt;
            if (!wert) {
                const QString grund = ohneWert.isEmpty() ? QStringLiteral("\"%1\" passt nicht in dieses Feld").arg(text)
                                                         : QStringLiteral("Die Zelle ") + ohneWert;
                // Row and column are named as the spreadsheet shows them: index 4 and source 2 are
                // reported as row 5, column C.
                setze(fehler, QStringLiteral("Zeile %1, Spalte %2 (Feld \"%3\"): %4. Es wurde nichts importiert.")
                                  .arg(z + 1)
                                  .arg(spaltenbuchstaben(quelle.at(k)), spalten.at(k), grund));
                return -1;
            }
            werte << *wert;
        }
        // A row whose assigned cells are blank is skipped, even if columns without a field hold
        // something.
        if (leer)
            continue;
        if (markieren)
            werte << QStringLiteral("Excelimport-+@+-");
        datensaetze << werte;
    }
    if (spalten.isEmpty() || datensaetze.isEmpty())
        return 0;
    QStringList namen;
    for (const QString &s : spalten)
        namen << v.dialekt().bezeichner(s);
    // Appended last, just as the mark is appended last to the values of each row; the two orders
    // have to agree.
    if (markieren)
        namen << v.dialekt().bezeichner(QStringLiteral("letzteaenderungvon"));
    // Values are bound to the question marks and do not become part of the statement; two columns
    // give "values (?, ?)".
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(v.dialekt().bezeichner(tabelle), namen.join(QStringLiteral(", ")),
                                 QStringList(namen.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    try {
        v.transaktionBeginnen();
        for (const QVariantList &werte : std::as_const(datensaetze))
            v.ausfuehren(sql, werte);
        v.transaktionAbschliessen();
    } catch (const Datenbankfehler &f) {
        // Takes back the rows inserted so far. The message claims that nothing was imported just
        // when the error does not report its outcome as open.
        v.transaktionVerwerfen();
        setze(fehler, f.ausgangOffen() ? f.text() : f.text() + QStringLiteral(" Es wurde nichts importiert."));
        return -1;
    }
    return int(datensaetze.size());
}

TImportspaltenwahl::TImportspaltenwahl(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Importspaltenwahl"));
    setWindowTitle(QStringLiteral("Importspaltenwahl"));
    resize(640, 480);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Sorted, so that a field given back falls into its alphabetical place. The other list stays
    // unsorted, because its order is the mapping.
    ListBox1->setSortingEnabled(true);
    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    const auto knopf = [this](const char *name, const QString &text, const QString &hinweis) {
        auto *k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        k->setToolTip(hinweis);
        return k;
    };
    Hinzufuegen = knopf("Hinzufuegen", QStringLiteral("→"), QStringLiteral("Feld übernehmen"));
    Entfernen = knopf("Entfernen", QStringLiteral("←"), QStringLiteral("Feld zurückgeben"));
    Hoch = knopf("Hoch", QStringLiteral("↑"), QStringLiteral("nach oben"));
    Runter = knopf("Runter", QStringLiteral("↓"), QStringLiteral("nach unten"));
    OKButton = knopf("OKButton", QStringLiteral("&OK"), {});
    AbbrechenButton = knopf("AbbrechenButton", QStringLiteral("&Abbrechen"), {});
    // Starts at 2, the lowest row that importieren accepts.
    edit1 = new QLineEdit(QStringLiteral("2"), this);
    edit1->setObjectName(QStringLiteral("edit1"));

    auto *links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("vorhandene Spalten"), this));
    links->addWidget(ListBox1);
    auto *mitte = new QVBoxLayout;
    mitte->addStretch();
    mitte->addWidget(Hinzufuegen);
    mitte->addWidget(Entfernen);
    mitte->addStretch();
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("zu importierende Spalten"), this));
    rechts->addWidget(ListBox2);
    auto *ordnen = new QVBoxLayout;
    ordnen->addStretch();
    ordnen->addWidget(Hoch);
    ordnen->addWidget(Runter);
    ordnen->addStretch();
    auto *listen = new QHBoxLayout;
    listen->addLayout(links);
    listen->addLayout(mitte);
    listen->addLayout(rechts);
    listen->addLayout(ordnen);
    auto *hinweis = new QGroupBox(QStringLiteral("Hinweis"), this);
    auto *hinweistext = new QLabel(QStringLiteral("Legen Sie die Reihenfolge der Spalten der zu importierenden "
                                                  "Exceltabelle fest."),
                                   hinweis);
    hinweistext->setWordWrap(true);
    (new QVBoxLayout(hinweis))->addWidget(hinweistext);
    auto *unten = new QHBoxLayout;
    unten->addWidget(new QLabel(QStringLiteral("ab Zeile importieren (ab 2):"), this));
    unten->addWidget(edit1);
    unten->addStretch();
    unten->addWidget(OKButton);
    unten->addWidget(AbbrechenButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(listen, 1);
    layout->addWidget(hinweis);
    layout->addLayout(unten);

    connect(Hinzufuegen, &QPushButton::clicked, this, &TImportspaltenwahl::hinzufuegen);
    connect(Entfernen, &QPushButton::clicked, this, &TImportspaltenwahl::entfernen);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TImportspaltenwahl::hinzufuegen);
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, &TImportspaltenwahl::entfernen);
    connect(Hoch, &QPushButton::clicked, this, [this] { verschieben(-1); });
    connect(Runter, &QPushButton::clicked, this, [this] { verschieben(1); });
    connect(OKButton, &QPushButton::clicked, this, &TImportspaltenwahl::importieren);
    // Sets the flag that Excelimportieren tests after the dialog has closed.
    connect(AbbrechenButton, &QPushButton::clicked, this, [this] {
        abbruch = true;
        reject();
    });
}

void TImportspaltenwahl::init()
{
    ListBox1->clear();
    ListBox2->clear();
    // Needs Tabelle to be set. Columns with "zaehler" in their name are not offered, and for an
    // unknown table the placeholder is the sole entry.
    if (const Tabellenschema *schema = datenbank->Connection.tabellenschema(Tabelle))
        for (const Spalte &s : schema->spalten)
            if (!s.name.contains(QStringLiteral("zaehler"), Qt::CaseInsensitive))
                ListBox1->addItem(s.name);
    ListBox1->addItem(kLeerfeld);
}

void TImportspaltenwahl::hinzufuegen()
{
    QListWidgetItem *eintrag = ListBox1->currentItem();
    if (!eintrag)
        return;
    // Copied before the entry is deleted below.
    const QString feld = eintrag->text();
    auto *neu = new QListWidgetItem(ListBox2);
    neu->setData(kFeldRolle, feld);
    // A real field leaves the left-hand list and so cannot be assigned twice; the placeholder
    // stays, as several sheet columns may have to be skipped.
    if (feld != kLeerfeld)
        delete ListBox1->takeItem(ListBox1->row(eintrag));
    ListBox2->setCurrentItem(neu);
    nummerieren();
}

void TImportspaltenwahl::entfernen()
{
    QListWidgetItem *eintrag = ListBox2->currentItem();
    if (!eintrag)
        return;
    const QString feld = eintrag->data(kFeldRolle).toString();
    delete ListBox2->takeItem(ListBox2->row(eintrag));
    // The placeholder was not taken from the left-hand list, so giving it back would create a
    // second one.
    if (feld != kLeerfeld)
        ListBox1->addItem(feld);
    nummerieren();
}

void TImportspaltenwahl::verschieben(int richtung)
{
    const int von = ListBox2->currentRow();
    const int nach = von + richtung;
    if (von < 0 || nach < 0 || nach >= ListBox2->count())
        return;
    // The entry is taken out before it is inserted, so the target counts in the shortened list:
    // moving row 2 down inserts at 3, behind the former row 3.
    ListBox2->insertItem(nach, ListBox2->takeItem(von));
    ListBox2->setCurrentRow(nach);
    nummerieren();
}

void TImportspaltenwahl::nummerieren()
{
    // The label depends on the position, so each change of the list has to end here: the third
    // entry with the field Ort reads "C:Ort". The bare name stays in kFeldRolle, from which the
    // other methods read it.
    for (int i = 0; i < ListBox2->count(); ++i)
        ListBox2->item(i)->setText(spaltenbuchstaben(i) + QLatin1Char(':') + ListBox2->item(i)->data(kFeldRolle).toString());
}

QStringList TImportspaltenwahl::Importfelder() const
{
    QStringList felder;
    // Placeholders are included, since the index in the result is the sheet column.
    for (int i = 0; i < ListBox2->count(); ++i)
        felder << ListBox2->item(i)->data(kFeldRolle).toString();
    return felder;
}

void TImportspaltenwahl::importieren()
{
    // Each failed step returns without closing the dialog, so the user can correct the row or the
    // mapping and press OK again.
    bool zahl = false;
    abzeile = edit1->text().trimmed().toInt(&zahl);
    if (!zahl || abzeile < 2) {
        Meldungen::warnung(QStringLiteral("Bitte geben Sie als erste zu importierende Zeile eine Zahl ab 2 an."));
        return;
    }
    Excelblatt blatt;
    QString fehler;
    if (!Excelblattlesen(excelfilename, blatt, &fehler)) {
        Meldungen::fehler(fehler);
        return;
    }
    const auto gefuellt = [](const QStringList &zeile) {
        return std::any_of(zeile.cbegin(), zeile.cend(), [](const QString &t) { return !t.trimmed().isEmpty(); });
    };
    // Limited to the number of rows, so that the iterator stays inside the list. With start row 5
    // and three rows the range is empty, and the warning below appears.
    const auto ab = blatt.zeilen.cbegin() + qMin(abzeile - 1, int(blatt.zeilen.size()));
    if (std::none_of(ab, blatt.zeilen.cend(), gefuellt)) {
        Meldungen::warnung(QStringLiteral("Das erste Tabellenblatt der Datei \"%1\" enthält ab Zeile %2 keine Zeilen "
                                          "mit Werten. Es wurde nichts importiert.")
                               .arg(QDir::toNativeSeparators(excelfilename))
                               .arg(abzeile));
        return;
    }
    const int anzahl = Excelzeilenimportieren(Tabelle, blatt, Importfelder(), abzeile, &fehler);
    if (anzahl < 0) {
        Meldungen::fehler(fehler);
        return;
    }
    // The sheet does have values from the start row on, but none in the assigned columns; hence a
    // message different from the one above.
    if (anzahl == 0) {
        Meldungen::warnung(QStringLiteral("Die Spalten, denen ein Feld zugeordnet ist, enthalten ab Zeile %1 keine "
                                          "Werte. Es wurde nichts importiert.")
                               .arg(abzeile));
        return;
    }
    // Set just before closing, as Excelimportieren takes the number of imported rows from here.
    impzaehler = anzahl;
    abbruch = false;
    accept();
}

void Excelimportieren(const QString &tabelle, QWidget *eltern)
{
    const QString datei = Meldungen::dateiOeffnen(eltern, QStringLiteral("zu importierende Excel-Datei auswählen"), {},
                                                  QStringLiteral("Exceldateien (*.xls *.xlsx)"));
    if (datei.isEmpty())
        return;
    TImportspaltenwahl wahl(eltern);
    wahl.Tabelle = tabelle;
    wahl.excelfilename = datei;
    // Has to follow the assignment of Tabelle, whose columns it lists.
    wahl.init();
    Meldungen::zeigeModal(wahl);
    // A success message appears just when rows were written; errors have already been shown inside
    // the dialog.
    if (!wahl.abbruch && wahl.impzaehler > 0)
        Meldungen::info(QString::number(wahl.impzaehler) + QStringLiteral(" Datensätze importiert."));
}
