/*
 * Dumps a table into a text file of one-line INSERT statements, restores such a file, and runs
 * free SQL, lists tables and fields, counts or deletes rows of a date period and keeps the last
 * statement in the settings. Dump and restore mirror each other: textImDump and wertImDump write
 * what Zeilenleser parses and typwert turns back into column values, so a change to one side needs
 * the same change on the other. A marker line naming the table has to come before its INSERT
 * lines, because the restore checks each row against it. Restore and period delete each run in one
 * transaction that is rolled back on failure. Table and field names are looked up in the schema
 * before they enter a generated statement, and the values there are bound.
 */
#include "admin/Datenbankwerkzeuge.h"

#include "common/Kennwort.h"
#include "data/Abfragebau.h"
#include "data/Datenmenge.h"
#include "data/Schema.h"
#include "data/Verbindung.h"

#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <algorithm>

namespace {

// Tabelledumpen appends the table name and a closing backtick. Tabellewiederherstellen searches
// for the same words without the leading dashes, so the two texts have to stay alike.
const QString kMarker = QStringLiteral("-- Dumping data for table `");

// Skips blanks, "-- " and "#" line comments and /* */ comments from position i.
qsizetype nachKommentaren(const QString &s, qsizetype i)
{
    for (;;) {
        while (i < s.size() && (s.at(i).isSpace() || s.at(i) == u'('))
            ++i;
        if (s.mid(i, 2) == u"--" || (i < s.size() && s.at(i) == u'#')) {
            const qsizetype ende = s.indexOf(u'\n', i);
            // A comment that is not closed swallows the rest, so the caller finds an empty first
            // word.
            if (ende < 0)
                return s.size();
            i = ende + 1;
        } else if (s.mid(i, 2) == u"/*") {
            const qsizetype ende = s.indexOf(QStringLiteral("*/"), i + 2);
            if (ende < 0)
                return s.size();
            i = ende + 2;
        } else {
            return i;
        }
    }
}

// Backticks are used whatever the dialect of the connection, since Zeilenleser accepts no other
// quoting. A backtick inside the name is doubled: a`b becomes `a``b`.
QString bezeichnerImDump(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

// Quotes the text for one line of the dump: It's becomes 'It''s'. Line breaks have to be written
// as \r and \n, because the restore reads line by line and a raw break would cut the statement in
// two.
QString textImDump(const QString &text)
{
    QString ergebnis;
    ergebnis.reserve(text.size() + 2);
    ergebnis += QLatin1Char('\'');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\'': ergebnis += QStringLiteral("''"); break;
        case '\\': ergebnis += QStringLiteral("\\\\"); break;
        case '\r': ergebnis += QStringLiteral("\\r"); break;
        case '\n': ergebnis += QStringLiteral("\\n"); break;
        case 0: ergebnis += QStringLiteral("\\0"); break;
        default: ergebnis += c;
        }
    }
    ergebnis += QLatin1Char('\'');
    return ergebnis;
}

// Writes one column value by its field type. The date and time patterns are those typwert expects,
// and dates are quoted like text because the reader takes only NULL, number characters or quoted
// text.
QString wertImDump(const QVariant &roh, Feldart art)
{
    const QVariant wert = Feldwert(roh, art);
    if (!wert.isValid() || wert.isNull())
        return QStringLiteral("NULL");
    switch (art) {
    case Feldart::Ganzzahl: return QString::number(wert.toLongLong());
    // 15 significant digits keep decimal amounts short: 0.1 is written as 0.1, where 17 digits
    // would give 0.10000000000000001.
    case Feldart::Gleitkomma: return QString::number(wert.toDouble(), 'g', 15);
    case Feldart::Logisch: return wert.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case Feldart::Datum: return textImDump(wert.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case Feldart::DatumZeit:
        return textImDump(ZeitpunktAusWert(wert).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case Feldart::Zeit: return textImDump(wert.toTime().toString(QStringLiteral("HH:mm:ss")));
    default: return textImDump(roh.toString());
    }
}

// One value of an INSERT line as written: NULL, a number or a quoted text.
struct Rohwert
{
    // A number stays text at this stage, since only the column type decides in typwert what it
    // becomes. The distinction between Null and an empty Text is kept, so NULL and '' remain
    // different values.
    enum Art { Null, Zahl, Text } art = Null;
    QString text;
};

// spalten and werte run in parallel: werte.at(i) belongs to spalten.at(i). Zeilenleser::lesen
// returns true only when both have the same length, and later code indexes them on that basis.
struct Einfuegezeile
{
    QString tabelle;
    QStringList spalten;
    QList<Rohwert> werte;
};

// Reads one INSERT line from left to right with the position i as its only state. zeichen and wort
// step over leading blanks and move past their token only on a match, so a failed attempt leaves
// the next alternative open.
class Zeilenleser
{
public:
    explicit Zeilenleser(const QString &zeile) : s(zeile) {}

    // Accepts exactly INSERT INTO `t` (`a`, `b`) VALUES (1, 'x') with an optional semicolon.
    // Columns and values are appended, so z has to be empty on entry. After a false result z may
    // be partly filled and must not be used.
    bool lesen(Einfuegezeile &z)
    {
        if (!wort(QStringLiteral("INSERT")) || !wort(QStringLiteral("INTO")) || !bezeichner(z.tabelle)
            || !zeichen(u'('))
            return false;
        do {
            QString spalte;
            if (!bezeichner(spalte))
                return false;
            z.spalten << spalte;
        } while (zeichen(u','));
        if (!zeichen(u')') || !wort(QStringLiteral("VALUES")) || !zeichen(u'('))
            return false;
        do {
            Rohwert w;
            if (!wert(w))
                return false;
            z.werte << w;
        } while (zeichen(u','));
        if (!zeichen(u')'))
            return false;
        zeichen(u';');
        leer();
        // Anything left after the statement makes the line invalid, so a second statement or a
        // second row of values on the same line is refused instead of being silently dropped.
        return i == s.size() && z.werte.size() == z.spalten.size();
    }

private:
    void leer()
    {
        while (i < s.size() && s.at(i).isSpace())
            ++i;
    }
    bool zeichen(QChar c)
    {
        leer();
        if (i < s.size() && s.at(i) == c) {
            ++i;
            return true;
        }
        return false;
    }
    bool wort(const QString &w)
    {
        leer();
        if (s.mid(i, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype nach = i + w.size();
        // The word has to end here: NULLX is not NULL. A bracket may follow directly, so VALUES(
        // is accepted.
        if (nach < s.size() && (s.at(nach).isLetterOrNumber() || s.at(nach) == u'_'))
            return false;
        i = nach;
        return true;
    }
    // Undoes the doubling of bezeichnerImDump: `a``b` yields a`b. A name without backticks, an
    // empty one or one whose closing backtick is missing is refused.
    bool bezeichner(QString &name)
    {
        leer();
        if (i >= s.size() || s.at(i) != u'`')
            return false;
        ++i;
        name.clear();
        while (i < s.size()) {
            if (s.at(i) == u'`') {
                if (i + 1 < s.size() && s.at(i + 1) == u'`') {
                    name += u'`';
                    i += 2;
                    continue;
                }
                ++i;
                return !name.isEmpty();
            }
            name += s.at(i++);
        }
        return false;
    }
    bool wert(Rohwert &w)
    {
        leer();
        if (wort(QStringLiteral("NULL"))) {
            w.art = Rohwert::Null;
            return true;
        }
        if (i < s.size() && s.at(i) == u'\'') {
            ++i;
            w.art = Rohwert::Text;
            w.text.clear();
            while (i < s.size()) {
                const QChar c = s.at(i);
                if (c == u'\'') {
                    // Two quotes in a row stand for one quote in the text; a single one ends the
                    // value. This look-ahead has to come before the value is closed, or 'It''s'
                    // would end after It.
                    if (i + 1 < s.size() && s.at(i + 1) == u'\'') {
                        w.text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    return true;
                }
                if (c == u'\\' && i + 1 < s.size()) {
                    const QChar n = s.at(i + 1);
                    w.text += n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n == u'0' ? QChar(0)
                              : n == u't' ? QChar(u'\t') : n;
                    i += 2;
                    continue;
                }
                w.text += c;
                ++i;
            }
            return false;
        }
        // Only collects characters that can occur in a number, so 1-2 passes here as well. For
        // numeric columns the conversion in typwert then rejects it.
        const qsizetype anfang = i;
        while (i < s.size() && (s.at(i).isDigit() || s.at(i) == u'-' || s.at(i) == u'+' || s.at(i) == u'.'
                                || s.at(i) == u'e' || s.at(i) == u'E'))
            ++i;
        if (i == anfang)
            return false;
        w.art = Rohwert::Zahl;
        w.text = s.mid(anfang, i - anfang);
        return true;
    }

    // Only a reference: the line has to outlive the reader.
    const QString &s;
    qsizetype i = 0;
};

// The typed value of a dump value for a column; false when it does not fit.
bool typwert(const Rohwert &roh, Feldart art, QVariant &wert)
{
    // NULL fits each column type here; whether the column allows it is left to the database.
    if (roh.art == Rohwert::Null) {
        wert = QVariant();
        return true;
    }
    const QString &t = roh.text;
    bool ok = true;
    switch (art) {
    case Feldart::Ganzzahl: wert = t.trimmed().toLongLong(&ok); break;
    case Feldart::Gleitkomma: wert = t.trimmed().toDouble(&ok); break;
    case Feldart::Logisch: {
        // Any whole number other than 0 counts as true, so 2 is restored as true and would be
        // dumped again as 1.
        const qlonglong z = t.trimmed().toLongLong(&ok);
        wert = z != 0;
        break;
    }
    case Feldart::Datum: {
        // Only the first ten characters count, so a value with a time behind the date also fits a
        // date column and loses its time.
        const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        ok = d.isValid();
        wert = d;
        break;
    }
    case Feldart::DatumZeit: {
        // The dump's own pattern is tried first, then ISO notation, then a date alone, which
        // becomes the start of that day. If none of them fits, the value is refused.
        QDateTime z = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!z.isValid())
            z = QDateTime::fromString(t, Qt::ISODate);
        if (!z.isValid()) {
            const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
            if (d.isValid())
                z = d.startOfDay();
        }
        ok = z.isValid();
        wert = z;
        break;
    }
    case Feldart::Zeit: {
        const QTime z = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
        ok = z.isValid();
        wert = z;
        break;
    }
    default:
        // For '' the reader leaves a null QString, which Qt's SQL drivers treat as NULL. Swapping
        // it for an empty, non-null one keeps '' apart from NULL.
        wert = t.isNull() ? QString(QLatin1String("")) : t;
    }
    return ok;
}

// Tells an already existing row, which the restore skips, from an error that ends it. 1062 is
// MySQL's duplicate entry; 1555 and 2067 are SQLite's primary key and unique violations.
bool doppelterSchluessel(const QSqlError &fehler, const Dialekt &dialekt)
{
    const QString code = fehler.nativeErrorCode();
    if (dialekt.istMySQL())
        return code == u"1062";
    // SQLite's 19 covers all constraint violations, a missing NOT NULL value included, so the
    // message text has to name the unique or primary key as well.
    return (code == u"19" || code == u"1555" || code == u"2067")
           && (fehler.text().contains(QStringLiteral("UNIQUE"), Qt::CaseInsensitive)
               || fehler.text().contains(QStringLiteral("PRIMARY KEY"), Qt::CaseInsensitive));
}

// Resolves table and field for the period functions and throws a message for the user if either is
// unknown or the field holds no date. On return spalte is a valid index into the schema.
const Tabellenschema &datumsschema(Verbindung &v, const QString &tabelle, const QString &feld, int &spalte)
{
    const Tabellenschema *schema = v.tabellenschema(tabelle);
    if (!schema)
        throw Datenbankfehler(QStringLiteral("Die Tabelle \"%1\" gibt es in der Datenbank nicht.").arg(tabelle));
    spalte = schema->index(feld);
    if (spalte < 0)
        throw Datenbankfehler(QStringLiteral("Das Feld \"%1\" gibt es in der Tabelle \"%2\" nicht.").arg(feld, tabelle));
    const Feldart art = schema->spalten.at(spalte).art;
    if (art != Feldart::Datum && art != Feldart::DatumZeit)
        throw Datenbankfehler(QStringLiteral("Bitte wählen Sie ein Feld vom Typ \"Datum\" aus."));
    return *schema;
}

// "from" and "where" of the period condition, with the bounds bound.
QString zeitraumteil(Verbindung &v, const QString &tabelle, const QString &feld, const QDate &von,
                     const QDate &bis, QVariantList &werte)
{
    int spalte = -1;
    const Tabellenschema &schema = datumsschema(v, tabelle, feld, spalte);
    const Dialekt &d = v.dialekt();
    const QString f = d.bezeichner(schema.spalten.at(spalte).name);
    // The upper bound is the day after bis, compared with "<", so that times on the last day are
    // included: for the 1st to the 31st, a row from the 31st at 23:59 still matches. If von lies
    // after bis by a day or more, no row matches. The order of the two values follows the
    // placeholders below.
    werte = {Tagesgrenze(v, schema.name, schema.spalten.at(spalte).name, von),
             Tagesgrenze(v, schema.name, schema.spalten.at(spalte).name, bis.addDays(1))};
    return QStringLiteral(" from ") + d.bezeichner(schema.name) + QStringLiteral(" where ") + f
           + QStringLiteral(" >= ? and ") + f + QStringLiteral(" < ?");
}

// The engine's own bookkeeping (SQLite's sqlite_sequence, sqlite_stat1, ...)
// and the schema version are no tables of the program: neither listed nor
// restored. The program's tables are those of the schema definition.
bool interneTabelle(const QString &tabelle)
{
    return !Schematabellesuchen(tabelle);
}

// Why a row for `schema` may not be restored by this user; empty when it may.
// Users need a superuser, and their password must be a stored hash: a plain
// text (or none at all) would log in as it stands.
QString zeileVerboten(const Tabellenschema &schema, const Einfuegezeile &z, bool superuser)
{
    if (schema.name.compare(QStringLiteral("nutzer"), Qt::CaseInsensitive) != 0)
        return {};
    if (!superuser)
        return QStringLiteral("Nur ein Superuser darf Benutzer wiederherstellen.");
    // A line without the passwort column, or with NULL or a bare number in it, finds no match here
    // and falls through to the refusal.
    for (int i = 0; i < z.spalten.size(); ++i)
        if (z.spalten.at(i).compare(QStringLiteral("passwort"), Qt::CaseInsensitive) == 0
            && z.werte.at(i).art == Rohwert::Text && Kennworthashist(z.werte.at(i).text))
            return {};
    return QStringLiteral("Der Benutzer hat kein verschlüsseltes Kennwort; Benutzer mit Kennwort im Klartext "
                          "werden nicht wiederhergestellt.");
}

} // namespace

// Decides by the first word alone, in any case: a comment line followed by SELECT 1 gives "select"
// and true. An empty or comment-only text gives an empty word and false.
bool Anweisungliefertzeilen(const QString &anweisung)
{
    qsizetype i = nachKommentaren(anweisung, 0);
    qsizetype ende = i;
    while (ende < anweisung.size() && anweisung.at(ende).isLetter())
        ++ende;
    const QString wort = anweisung.mid(i, ende - i).toLower();
    static const QStringList zeilenwoerter{QStringLiteral("select"),  QStringLiteral("with"),
                                           QStringLiteral("show"),    QStringLiteral("pragma"),
                                           QStringLiteral("explain"), QStringLiteral("describe"),
                                           QStringLiteral("desc"),    QStringLiteral("values")};
    return zeilenwoerter.contains(wort);
}

QString Anweisungohneabschluss(const QString &anweisung)
{
    QString s = anweisung;
    // Blanks and semicolons can alternate, so rounds repeat until one removes nothing: "x ; ;"
    // becomes "x ; ", then "x ", then "x". Semicolons inside the statement are left alone.
    for (;;) {
        const qsizetype vorher = s.size();
        while (!s.isEmpty() && s.back().isSpace())
            s.chop(1);
        while (s.endsWith(QLatin1Char(';')))
            s.chop(1);
        if (s.size() == vorher)
            return s;
    }
}

// Returns the driver's count of affected rows, which Qt reports as -1 when it cannot be
// determined. The error carries the statement as entered, not the trimmed one.
int Anweisungausfuehren(Verbindung &verbindung, const QString &anweisung)
{
    QSqlQuery abfrage(verbindung.datenbank());
    if (!abfrage.exec(Anweisungohneabschluss(anweisung)))
        throw Datenbankfehler(QStringLiteral("Die SQL-Anweisung konnte nicht ausgeführt werden.\n")
                                  + Datenbankfehlertext(abfrage.lastError()),
                              anweisung);
    return abfrage.numRowsAffected();
}

QStringList Tabellennamen(Verbindung &verbindung)
{
    QStringList namen;
    for (const QString &t : verbindung.datenbank().tables(QSql::Tables)) {
        // A table has to be known both to the connection and to the schema definition; one that is
        // in only one of them is left out.
        if (verbindung.tabellenschema(t) && !interneTabelle(t))
            namen << t;
    }
    std::sort(namen.begin(), namen.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return namen;
}

// The names come in schema order; an unknown table gives an empty list, not an error.
QStringList Feldnamen(Verbindung &verbindung, const QString &tabelle)
{
    QStringList namen;
    if (const Tabellenschema *schema = verbindung.tabellenschema(tabelle)) {
        for (const Spalte &s : schema->spalten)
            namen << s.name;
    }
    return namen;
}

// Returns an empty string on success, otherwise the message for the user. QSaveFile replaces the
// target only in commit(), so a dump that fails halfway leaves an existing file of that name as it
// was.
QString Tabelledumpen(Verbindung &v, const QString &tabelle, const QString &datei)
{
    const Tabellenschema *schema = v.tabellenschema(tabelle);
    if (!schema)
        return QStringLiteral("Die Tabelle \"%1\" gibt es in der Datenbank nicht.").arg(tabelle);
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly))
        return QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.\n%2").arg(datei, ziel.errorString());
    QTextStream aus(&ziel);
    aus.setEncoding(QStringConverter::Utf8);
    aus << kMarker << schema->name << "`\n";

    const Dialekt &d = v.dialekt();
    QStringList spalten;
    // The start of the line is the same for each row and is built once, for example INSERT INTO
    // `t` (`a`, `b`) VALUES (. The names in spalten are quoted for the connection instead, as they
    // go into the select.
    QString kopf = QStringLiteral("INSERT INTO ") + bezeichnerImDump(schema->name) + QStringLiteral(" (");
    for (int i = 0; i < schema->spalten.size(); ++i) {
        spalten << d.bezeichner(schema->spalten.at(i).name);
        kopf += (i ? QStringLiteral(", ") : QString()) + bezeichnerImDump(schema->spalten.at(i).name);
    }
    kopf += QStringLiteral(") VALUES (");
    // -1 if the table has no zaehler column; it is then read with a single query and no limit.
    const int schluessel = schema->index(QStringLiteral("zaehler"));
    const QString auswahl = QStringLiteral("select ") + spalten.join(QStringLiteral(", ")) + QStringLiteral(" from ")
                            + d.bezeichner(schema->name);
    try {
        // Read by key a block at a time, so that a long table never sits in memory.
        QVariant letzter;
        for (;;) {
            QString sql = auswahl;
            QVariantList werte;
            if (schluessel >= 0) {
                // Each block starts behind the last key of the one before, which relies on zaehler
                // being unique and on the sort order below. 12000 rows arrive as 5000, 5000 and
                // 2000.
                if (letzter.isValid()) {
                    sql += QStringLiteral(" where zaehler > ?");
                    werte << letzter;
                }
                sql += QStringLiteral(" order by zaehler") + d.begrenzung(5000);
            }
            QSqlQuery abfrage = v.ausfuehren(sql, werte);
            int gelesen = 0;
            while (abfrage.next()) {
                ++gelesen;
                QString zeile = kopf;
                for (int i = 0; i < schema->spalten.size(); ++i) {
                    if (i)
                        zeile += QStringLiteral(", ");
                    zeile += wertImDump(abfrage.value(i), schema->spalten.at(i).art);
                }
                zeile += QStringLiteral(");\n");
                aus << zeile;
                // The select lists the columns in schema order, so the schema index is also the
                // index in the result.
                if (schluessel >= 0)
                    letzter = abfrage.value(schluessel);
            }
            // A block that is not full is the last one. With exactly 10000 rows a third, empty
            // block ends the loop. The 5000 has to equal the limit of the query.
            if (schluessel < 0 || gelesen < 5000)
                break;
        }
    } catch (const Datenbankfehler &fehler) {
        ziel.cancelWriting();
        return QStringLiteral("Die Tabelle konnte nicht gelesen werden.\n") + fehler.text();
    }
    // The stream buffers its output, so a write error may show only after the flush; the status is
    // therefore checked before commit() replaces the target.
    aus.flush();
    if (aus.status() != QTextStream::Ok || !ziel.commit())
        return QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.\n%2").arg(datei, ziel.errorString());
    return {};
}

// Restores all lines or none: whatever ends the loop early rolls the transaction back. Rows whose
// key already exists are no failure; they are counted as uebersprungen and the existing row stays
// unchanged.
Wiederherstellung Tabellewiederherstellen(Verbindung &v, const QString &datei, bool superuser)
{
    Wiederherstellung ergebnis;
    QFile quelle(datei);
    if (!quelle.open(QIODevice::ReadOnly)) {
        ergebnis.fehler = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.\n%2").arg(datei, quelle.errorString());
        return ergebnis;
    }
    QTextStream ein(&quelle);
    ein.setEncoding(QStringConverter::Utf8);
    const Dialekt &d = v.dialekt();
    QSqlDatabase db = v.datenbank();
    try {
        v.transaktionBeginnen();
    } catch (const Datenbankfehler &fehler) {
        ergebnis.fehler = QStringLiteral("Die Wiederherstellung konnte nicht beginnen.\n") + fehler.text();
        return ergebnis;
    }
    QSqlQuery einfuegen(db);
    // The text of the last prepared statement; lines with the same columns reuse it, so a whole
    // dump of one table is normally prepared once.
    QString vorbereitet;
    int nummer = 0;
    // Captures by reference, so the message names the line reached at the time of the call. The
    // counters go back to 0 because the rollback also undoes the rows inserted so far.
    const auto abbrechen = [&](const QString &grund) {
        v.transaktionVerwerfen();
        ergebnis.ok = false;
        ergebnis.eingefuegt = 0;
        ergebnis.uebersprungen = 0;
        ergebnis.fehler = QStringLiteral("Die Wiederherstellung wurde in Zeile %1 abgebrochen; es wurde nichts "
                                         "geändert.\n%2")
                              .arg(nummer)
                              .arg(grund);
        return ergebnis;
    };
    QString tabelle;   // the table of the last marker line; every row must be one of it
    while (!ein.atEnd()) {
        const QString zeile = ein.readLine();
        ++nummer;
        const QString rein = zeile.trimmed();
        if (rein.isEmpty())
            continue;
        if (rein.startsWith(QStringLiteral("--"))) {
            // Other comment lines are passed over. From a marker for `kunden` the rest kunden` is
            // left, and removing the backtick gives the name. A further marker switches the table
            // for the lines after it.
            const qsizetype stelle = zeile.indexOf(QStringLiteral("Dumping data for table `"));
            if (stelle >= 0) {
                QString name = zeile.mid(stelle + QStringLiteral("Dumping data for table `").size()).trimmed();
                name.remove(QLatin1Char('`'));
                const Tabellenschema *s = interneTabelle(name) ? nullptr : v.tabellenschema(name);
                if (!s)
                    return abbrechen(QStringLiteral("Die Tabelle \"%1\" gibt es in der Datenbank nicht.").arg(name));
                tabelle = s->name;
            }
            continue;
        }
        Einfuegezeile z;
        // A statement has to be complete on its line; one spread over two lines ends the restore.
        if (!Zeilenleser(zeile).lesen(z))
            return abbrechen(QStringLiteral("Die Zeile ist keine vollständige INSERT-Anweisung."));
        if (tabelle.isEmpty())
            return abbrechen(QStringLiteral("Vor der Zeile steht keine Kennzeile \"-- Dumping data for table\"."));
        if (z.tabelle.compare(tabelle, Qt::CaseInsensitive) != 0)
            return abbrechen(QStringLiteral("Die Zeile gehört zur Tabelle \"%1\", die Datei enthält aber die Tabelle "
                                            "\"%2\".")
                                 .arg(z.tabelle, tabelle));
        // Not null, because tabelle is set only from a schema found at the marker line.
        const Tabellenschema *schema = v.tabellenschema(tabelle);
        if (const QString verboten = zeileVerboten(*schema, z, superuser); !verboten.isEmpty())
            return abbrechen(verboten);
        QStringList spalten;
        QVariantList werte;
        // Columns may come in any order and some may be missing, since each is looked up by name.
        // The statement gets the schema's spelling of the name, and the converted value goes to
        // the same position as its placeholder.
        for (int i = 0; i < z.spalten.size(); ++i) {
            const int s = schema->index(z.spalten.at(i));
            if (s < 0)
                return abbrechen(QStringLiteral("Das Feld \"%1\" gibt es in der Tabelle \"%2\" nicht.")
                                     .arg(z.spalten.at(i), schema->name));
            QVariant wert;
            if (!typwert(z.werte.at(i), schema->spalten.at(s).art, wert))
                return abbrechen(QStringLiteral("Der Wert \"%1\" passt nicht in das Feld \"%2\".")
                                     .arg(z.werte.at(i).text, schema->spalten.at(s).name));
            spalten << d.bezeichner(schema->spalten.at(s).name);
            werte << d.bindewert(wert);
        }
        const QString sql = QStringLiteral("insert into ") + d.bezeichner(schema->name) + QStringLiteral(" (")
                            + spalten.join(QStringLiteral(", ")) + QStringLiteral(") values (")
                            + QStringList(spalten.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                            + QLatin1Char(')');
        if (sql != vorbereitet) {
            if (!einfuegen.prepare(sql))
                return abbrechen(Datenbankfehlertext(einfuegen.lastError()));
            vorbereitet = sql;
        }
        for (int i = 0; i < werte.size(); ++i)
            einfuegen.bindValue(i, werte.at(i));
        // A rejected duplicate undoes only its own INSERT; the transaction stays open in MySQL and
        // SQLite, so the loop can go on.
        if (einfuegen.exec()) {
            ++ergebnis.eingefuegt;
        } else if (doppelterSchluessel(einfuegen.lastError(), d)) {
            ++ergebnis.uebersprungen;
        } else {
            return abbrechen(Datenbankfehlertext(einfuegen.lastError()));
        }
    }
    einfuegen.finish();
    try {
        v.transaktionAbschliessen();
    } catch (const Datenbankfehler &fehler) {
        v.transaktionVerwerfen();
        // If the connection broke during the commit, it is open whether the rows were stored, so
        // that message does not claim that nothing was changed.
        ergebnis.fehler = (fehler.ausgangOffen()
                               ? QStringLiteral("Beim Abschließen der Wiederherstellung ist die Verbindung zur Datenbank "
                                                "abgebrochen.\n")
                               : QStringLiteral("Die Wiederherstellung konnte nicht abgeschlossen werden; es wurde "
                                                "nichts geändert.\n"))
                          + fehler.text();
        ergebnis.eingefuegt = ergebnis.uebersprungen = 0;
        return ergebnis;
    }
    // Also reached by a file without any INSERT line, which counts as a success with 0 rows.
    ergebnis.ok = true;
    ergebnis.tabelle = tabelle;
    return ergebnis;
}

// Accepts the same field types as datumsschema but answers false instead of throwing for an
// unknown table or field. The two checks have to change together.
bool Istdatumsfeld(Verbindung &verbindung, const QString &tabelle, const QString &feld)
{
    const Tabellenschema *schema = verbindung.tabellenschema(tabelle);
    const int spalte = schema ? schema->index(feld) : -1;
    if (spalte < 0)
        return false;
    const Feldart art = schema->spalten.at(spalte).art;
    return art == Feldart::Datum || art == Feldart::DatumZeit;
}

// Uses the same condition as Zeitraumloeschen, so the count matches what a delete would remove as
// long as the data does not change in between. Throws for an unknown table or field.
qint64 Zeitraumzaehlen(Verbindung &v, const QString &tabelle, const QString &feld, const QDate &von, const QDate &bis)
{
    QVariantList werte;
    const QString teil = zeitraumteil(v, tabelle, feld, von, bis, werte);
    return v.einzelwert(QStringLiteral("select count(*)") + teil, werte).toLongLong();
}

qint64 Zeitraumloeschen(Verbindung &v, const QString &tabelle, const QString &feld, const QDate &von, const QDate &bis)
{
    QVariantList werte;
    // Built before the transaction begins, so an unknown table or field throws while there is
    // nothing to roll back.
    const QString teil = zeitraumteil(v, tabelle, feld, von, bis, werte);
    v.transaktionBeginnen();
    try {
        QSqlQuery abfrage = v.ausfuehren(QStringLiteral("delete") + teil, werte);
        const qint64 anzahl = abfrage.numRowsAffected();
        v.transaktionAbschliessen();
        return anzahl;
    } catch (...) {
        // Catches any exception so that no transaction stays open, then passes it on unchanged to
        // the caller.
        v.transaktionVerwerfen();
        throw;
    }
}

QStringList Letzteanweisunglesen()
{
    QSettings einstellungen(QStringLiteral("Dorvald-Software"), QStringLiteral("Velmor"));
    einstellungen.beginGroup(QStringLiteral("lastSQLStatement"));
    QStringList zeilen;
    // Without a stored statement the count is 0 and the list empty. Line n is stored under SQLn,
    // counted from 0.
    const int anzahl = einstellungen.value(QStringLiteral("LineCount"), 0).toInt();
    for (int i = 0; i < anzahl; ++i)
        zeilen << einstellungen.value(QStringLiteral("SQL") + QString::number(i)).toString();
    return zeilen;
}

void Letzteanweisungschreiben(const QStringList &zeilen)
{
    QSettings einstellungen(QStringLiteral("Dorvald-Software"), QStringLiteral("Velmor"));
    // The old group has to go first: after a statement of five lines, one of two would otherwise
    // leave SQL2 to SQL4 behind. The call stands before beginGroup because keys are relative to
    // the open group.
    einstellungen.remove(QStringLiteral("lastSQLStatement"));
    einstellungen.beginGroup(QStringLiteral("lastSQLStatement"));
    einstellungen.setValue(QStringLiteral("LineCount"), int(zeilen.size()));
    for (int i = 0; i < zeilen.size(); ++i)
        einstellungen.setValue(QStringLiteral("SQL") + QString::number(i), zeilen.at(i));
}
