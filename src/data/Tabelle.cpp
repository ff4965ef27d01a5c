/*
 * Moves a cursor through one database table by reading rows in pages into m_puffer, with
 * m_position marking the current one. The index fields become m_schluessel, which yields both the
 * order by clause and the comparisons with a neighbouring row, so paging continues from key values
 * and not from an offset. The conditions of range and filter come from basis, which page reads,
 * list queries, counts and searches share. m_pufferAmAnfang and m_pufferAmEnde tell whether a
 * further read in that direction can be spared, while m_anzahl and m_nummer cache the row count
 * and row number, -1 meaning unknown.
 */
#include "data/Tabelle.h"

#include <QScopeGuard>
#include <QSqlQuery>

#include <algorithm>

namespace {
const QString kZaehler = QStringLiteral("zaehler");
}

Tabelle::Tabelle(Verbindung *verbindung, const QString &tabellenname, QObject *eltern)
    : Datenmenge(verbindung, eltern)
{
    m_tabelle = tabellenname;
    setObjectName(tabellenname);
}

void Tabelle::oeffnenIntern()
{
    const Tabellenschema *schema = m_verbindung->tabellenschema(m_tabelle);
    if (!schema)
        throw Datenbankfehler(QStringLiteral("Die Tabelle \"%1\" ist in der Datenbank nicht vorhanden.").arg(m_tabelle));
    // The columns must be in place before the key is built, because schluesselBilden resolves the
    // index fields to column numbers.
    setzeSpalten(schema->spalten);
    schluesselBilden();
    m_anzahl = -1;
    // Opening reads the current row only (the data module opens fifty tables
    // at the start); the rows after it follow a page at a time.
    const int seite = m_seitengroesse;
    // Restores the page size even when first() throws; otherwise the table would go on reading
    // single rows.
    const auto zurueck = qScopeGuard([this, seite] { m_seitengroesse = seite; });
    // With a page size of 1, a row found leaves m_pufferAmEnde false (1 < 1), so the first next()
    // goes back to the database and fetches a full page.
    m_seitengroesse = 1;
    first();
}

void Tabelle::schliessenIntern()
{
    m_puffer.clear();
    m_position = -1;
    m_anzahl = -1;
    m_nummer = -1;
}

// Translates the index field text into column numbers with a direction. "name desc" becomes name
// descending followed by zaehler ascending, provided the table has a column zaehler. Throws on an
// unknown field, at which point m_schluessel is already cleared or partly filled.
void Tabelle::schluesselBilden()
{
    m_schluessel.clear();
    if (m_spalten.isEmpty())
        return;
    bool mitZaehler = false;
    for (const QString &teil : feldliste(m_indexfelder)) {
        QString name = teil;
        bool absteigend = false;
        if (name.endsWith(QStringLiteral(" desc"), Qt::CaseInsensitive)) {
            absteigend = true;
            // Five characters are the length of " desc" with its blank; " asc" below takes four.
            name = name.left(name.size() - 5).trimmed();
        } else if (name.endsWith(QStringLiteral(" asc"), Qt::CaseInsensitive)) {
            name = name.left(name.size() - 4).trimmed();
        }
        const int index = feldindex(name);
        if (index < 0)
            throw Datenbankfehler(QStringLiteral("Das Indexfeld \"%1\" ist in \"%2\" nicht vorhanden.").arg(name, m_tabelle));
        m_schluessel.append({index, absteigend});
        if (name.compare(kZaehler, Qt::CaseInsensitive) == 0)
            mitZaehler = true;
    }
    // zaehler is the tie-breaker. The page reads ask for rows strictly after or before the current
    // key, so rows with equal index values would be skipped at a page boundary without it. If the
    // index fields already name it, its given place and direction stand.
    if (!mitZaehler && feldindex(kZaehler) >= 0)
        m_schluessel.append({feldindex(kZaehler), false});
}

void Tabelle::setIndexFieldNames(const QString &felder)
{
    if (felder == m_indexfelder)
        return;
    const QString vorher = m_indexfelder;
    m_indexfelder = felder;
    // A closed table only stores the text; the key is built, and a wrong field reported, when it
    // opens.
    if (!active())
        return;
    try {
        schluesselBilden();
    } catch (...) {
        // schluesselBilden has already discarded the old key when it throws, so restoring the text
        // is not enough: the key is rebuilt from it before the error goes on to the caller.
        m_indexfelder = vorher;
        schluesselBilden();
        throw;
    }
    // The range refers to the index fields; a new order ends it.
    m_bereichAktiv = false;
    neuPositionieren();
}

// The bounds are matched by position to the leading index fields and may be fewer than these. On a
// closed table they are kept and take effect at opening, since first() reads through basis.
void Tabelle::setRange(const QVariantList &von, const QVariantList &bis)
{
    checkBrowseMode();
    m_bereichVon = von;
    m_bereichBis = bis;
    m_bereichAktiv = true;
    m_anzahl = -1;
    if (active())
        first();
}

void Tabelle::cancelRange()
{
    if (!m_bereichAktiv)
        return;
    checkBrowseMode();
    m_bereichAktiv = false;
    m_anzahl = -1;
    if (active())
        neuPositionieren();
}

// The condition is SQL text whose placeholders take werte in order. It has an effect only while
// m_gefiltert is set, so a change to a switched-off filter does not move the cursor.
void Tabelle::setFilter(const QString &bedingung, const QVariantList &werte)
{
    checkBrowseMode();
    m_filter = bedingung;
    m_filterwerte = werte;
    m_anzahl = -1;
    if (active() && m_gefiltert)
        first();
}

void Tabelle::setFiltered(bool aktiv)
{
    if (aktiv == m_gefiltert)
        return;
    checkBrowseMode();
    m_gefiltert = aktiv;
    m_anzahl = -1;
    if (active())
        first();
}

// Appends conditions and their values in step. Placeholders are positional, so a caller that adds
// a condition of its own must add its values in the same order.
void Tabelle::basis(QStringList &bedingungen, QVariantList &werte) const
{
    if (m_bereichAktiv) {
        const int anzahl = int(qMin(m_bereichVon.size(), m_schluessel.size()));
        if (anzahl > 0) {
            // Both bounds are inclusive and follow the sort order, so for a descending field the
            // lower bound is the larger value. With the key (a, zaehler) and both bounds {5}, only
            // a is compared, and the rows with a = 5 remain, whatever their zaehler. An empty
            // lower bound leaves the range without effect.
            bedingungen << vergleich(anzahl, m_bereichVon, true, true, werte);
            bedingungen << vergleich(int(qMin<qsizetype>(anzahl, m_bereichBis.size())), m_bereichBis, false, true, werte);
        }
    }
    if (m_gefiltert && !m_filter.trimmed().isEmpty()) {
        // The brackets keep an "or" inside the filter from escaping the "and" that joins it to the
        // other conditions.
        bedingungen << QLatin1Char('(') + m_filter + QLatin1Char(')');
        werte << m_filterwerte;
    }
}

// Rows after (or before) the given key values in the sort order, the first
// `anzahl` keys counting. NULL sorts first in ascending order on both engines.
QString Tabelle::vergleich(int anzahl, const QVariantList &werte, bool danach, bool einschliesslich,
                           QVariantList &bindungen) const
{
    // Builds one alternative per key: all earlier keys equal and this one strictly beyond. For
    // ascending keys a, b with the values 5, 7, searching after them without the row itself, the
    // result is (a >= ? and ((a > ?) or (a = ? and b > ?))), bound to 5, 5, 5, 7.
    QStringList oder;
    QVariantList oderWerte;
    QStringList gleich;
    QVariantList gleichWerte;
    QString praefix;
    QVariant praefixWert;
    for (int i = 0; i < anzahl; ++i) {
        const Schluessel &k = m_schluessel.at(i);
        const QString spalte = bez(m_spalten.at(k.spalte).name);
        const QVariant wert = werte.value(i);
        const bool leer = !wert.isValid() || wert.isNull();
        // A descending key turns the comparison round: the rows after 5 are then the smaller ones,
        // and the rows before it the larger.
        const bool groesser = (danach != k.absteigend);   // the rows sought have larger values
        if (i == 0 && !leer && groesser) {
            // Redundant, but lets the engine use the index for the range.
            praefix = spalte + QStringLiteral(" >= ?");
            praefixWert = wert;
        }
        QString streng;
        // NULL counts as the smallest value. Everything not null is larger than it, and nothing is
        // smaller, so in that case this key adds no alternative.
        if (leer) {
            if (groesser)
                streng = spalte + QStringLiteral(" is not null");
        } else if (groesser) {
            streng = spalte + QStringLiteral(" > ?");
        } else {
            // A plain "<" is not true for NULL in SQL and would lose the rows that sort below
            // every value.
            streng = QStringLiteral("(") + spalte + QStringLiteral(" < ? or ") + spalte + QStringLiteral(" is null)");
        }
        if (!streng.isEmpty()) {
            QStringList glied = gleich;
            glied << streng;
            oder << QLatin1Char('(') + glied.join(QStringLiteral(" and ")) + QLatin1Char(')');
            oderWerte << gleichWerte;
            if (!leer)
                oderWerte << wert;
        }
        // Equality with NULL needs "is null" and takes no placeholder, hence no value is added for
        // it.
        gleich << (leer ? spalte + QStringLiteral(" is null") : spalte + QStringLiteral(" = ?"));
        if (!leer)
            gleichWerte << wert;
    }
    if (einschliesslich && !gleich.isEmpty()) {
        oder << QLatin1Char('(') + gleich.join(QStringLiteral(" and ")) + QLatin1Char(')');
        oderWerte << gleichWerte;
    }
    // Without an alternative there can be no matching row, for example before a NULL in a single
    // ascending key. "1 = 0" keeps the SQL valid and returns nothing.
    QString text = QLatin1Char('(') + (oder.isEmpty() ? QStringLiteral("1 = 0") : oder.join(QStringLiteral(" or ")))
                   + QLatin1Char(')');
    if (!praefix.isEmpty()) {
        text = QLatin1Char('(') + praefix + QStringLiteral(" and ") + text + QLatin1Char(')');
        // The prefix stands first in the text, so its value must be bound ahead of the others.
        bindungen << praefixWert;
    }
    bindungen << oderWerte;
    return text;
}

// Reading backwards flips the direction of each key: "name desc, zaehler" becomes "name, zaehler
// desc". The flip has to cover the whole key, or the rows nearest to the neighbour would not come
// first.
QString Tabelle::reihenfolge(bool rueckwaerts) const
{
    QStringList teile;
    for (const Schluessel &k : m_schluessel)
        teile << bez(m_spalten.at(k.spalte).name) + ((k.absteigend != rueckwaerts) ? QStringLiteral(" desc") : QString());
    return teile.isEmpty() ? QString() : QStringLiteral(" order by ") + teile.join(QStringLiteral(", "));
}

QVariantList Tabelle::schluesselwerte(const QVector<QVariant> &zeile) const
{
    QVariantList werte;
    for (const Schluessel &k : m_schluessel)
        werte << zeile.value(k.spalte);
    return werte;
}

// "select <spalten> from <table> [where <conditions joined by and>]"
QString Tabelle::auswahl(const QString &spalten, const QStringList &bedingungen) const
{
    QString sql = QStringLiteral("select %1 from %2").arg(spalten, bez(m_tabelle));
    if (!bedingungen.isEmpty())
        sql += QStringLiteral(" where ") + bedingungen.join(QStringLiteral(" and "));
    return sql;
}

Listenabfrage Tabelle::listenabfrage() const { return listenabfrage(QVector<int>()); }

// Adds the key columns a selection lacks, after the requested ones, so that a row of the list
// still carries the values needed to continue behind it.
QVector<int> Tabelle::mitSchluesseln(QVector<int> felder) const
{
    for (const Schluessel &k : m_schluessel)
        if (!felder.contains(k.spalte))
            felder << k.spalte;
    return felder;
}

QString Tabelle::spaltenlisteVon(const QVector<int> &felder) const
{
    QStringList teile;
    for (int i : felder)
        teile << bez(m_spalten.at(i).name);
    return teile.join(QStringLiteral(", "));
}

// Only describes the query and runs nothing. An empty felder means all columns; the last member of
// the result then stays empty too.
Listenabfrage Tabelle::listenabfrage(const QVector<int> &felder) const
{
    const QVector<int> gelesen = felder.isEmpty() ? QVector<int>() : mitSchluesseln(felder);
    QStringList bedingungen;
    QVariantList werte;
    basis(bedingungen, werte);
    const QString spalten = gelesen.isEmpty() ? spaltenliste() : spaltenlisteVon(gelesen);
    return {auswahl(spalten, bedingungen) + reihenfolge(false), werte, {}, true, gelesen};
}

// Continues the list strictly after zeile. The row is indexed by the table's column numbers, not
// by places in felder, because schluesselwerte picks the key values from it that way.
Listenabfrage Tabelle::listenabfrageNach(const QVector<QVariant> &zeile, const QVector<int> &felder) const
{
    const QVector<int> gelesen = felder.isEmpty() ? QVector<int>() : mitSchluesseln(felder);
    QStringList bedingungen;
    QVariantList werte;
    basis(bedingungen, werte);
    bedingungen << vergleich(int(m_schluessel.size()), schluesselwerte(zeile), true, false, werte);
    const QString spalten = gelesen.isEmpty() ? spaltenliste() : spaltenlisteVon(gelesen);
    return {auswahl(spalten, bedingungen) + reihenfolge(false), werte, {}, true, gelesen};
}

QVector<int> Tabelle::schluesselfelder() const
{
    QVector<int> felder;
    for (const Schluessel &k : m_schluessel)
        felder << k.spalte;
    return felder;
}

// Returns up to anzahl rows next to nachbar, or from the start or end of the table if there is
// none, in sort order either way.
QVector<QVector<QVariant>> Tabelle::lesen(const QVector<QVariant> *nachbar, bool danach, int anzahl) const
{
    QStringList bedingungen;
    QVariantList werte;
    basis(bedingungen, werte);
    if (nachbar)
        bedingungen << vergleich(int(m_schluessel.size()), schluesselwerte(*nachbar), danach, false, werte);
    const QString sql =
        auswahl(spaltenliste(), bedingungen) + reihenfolge(!danach) + m_verbindung->dialekt().begrenzung(anzahl);
    QSqlQuery abfrage = m_verbindung->ausfuehren(sql, werte);
    QVector<QVector<QVariant>> zeilen;
    while (abfrage.next())
        zeilen.append(leseZeile(abfrage));
    // Backward reads run in reversed order so that the limit keeps the nearest rows. Before row 8,
    // three rows arrive as 7, 6, 5 and are turned into 5, 6, 7.
    if (!danach)
        std::reverse(zeilen.begin(), zeilen.end());
    return zeilen;
}

void Tabelle::zeigePuffer(int position)
{
    m_position = position;
    setzeAktuell(m_puffer.at(position));
}

void Tabelle::first()
{
    // Passes as soon as columns are set, even if the table is not active yet; opening relies on
    // that.
    if (!active() && m_spalten.isEmpty())
        return;
    checkBrowseMode();
    m_puffer = lesen(nullptr, true, m_seitengroesse);
    m_pufferAmAnfang = true;
    // A short page proves that the end was reached. A full one proves nothing: with exactly as
    // many rows as the page holds, a later next() makes one more read that comes back empty.
    m_pufferAmEnde = m_puffer.size() < m_seitengroesse;
    m_bof = true;
    m_nummer = m_puffer.isEmpty() ? -1 : 1;
    if (m_puffer.isEmpty()) {
        setzeLeer();
        m_position = -1;
    } else {
        m_eof = false;
        zeigePuffer(0);
    }
    meldeBewegung();
}

void Tabelle::last()
{
    checkBrowseMode();
    m_puffer = lesen(nullptr, false, m_seitengroesse);
    m_pufferAmEnde = true;
    m_pufferAmAnfang = m_puffer.size() < m_seitengroesse;
    m_eof = true;
    // Finding the number here would cost a count on each jump to the end, so it is left to
    // recNo().
    m_nummer = -1;   // the count, when recNo() asks
    if (m_puffer.isEmpty()) {
        setzeLeer();
        m_position = -1;
    } else {
        m_bof = false;
        zeigePuffer(int(m_puffer.size()) - 1);
    }
    meldeBewegung();
}

void Tabelle::next()
{
    checkBrowseMode();
    if (!m_hatZeile) {
        m_eof = true;
        return;
    }
    if (m_position + 1 < m_puffer.size()) {
        m_bof = false;
        zeigePuffer(m_position + 1);
        weiterzaehlen(1);
        meldeBewegung();
        return;
    }
    if (!m_pufferAmEnde) {
        // The last buffered row serves as the neighbour. The new page replaces the buffer, so
        // going back over the boundary reads the earlier rows again.
        const QVector<QVariant> letzte = m_puffer.at(m_position);
        auto seite = lesen(&letzte, true, m_seitengroesse);
        if (!seite.isEmpty()) {
            m_puffer = seite;
            m_pufferAmAnfang = false;
            m_pufferAmEnde = seite.size() < m_seitengroesse;
            m_bof = false;
            zeigePuffer(0);
            weiterzaehlen(1);
            meldeBewegung();
            return;
        }
        m_pufferAmEnde = true;
    }
    // The cursor stays on the last row; only the flag shows that there was no further one.
    m_eof = true;
}

void Tabelle::prior()
{
    checkBrowseMode();
    if (!m_hatZeile) {
        m_bof = true;
        return;
    }
    if (m_position > 0) {
        m_eof = false;
        zeigePuffer(m_position - 1);
        weiterzaehlen(-1);
        meldeBewegung();
        return;
    }
    if (!m_pufferAmAnfang) {
        const QVector<QVariant> erste = m_puffer.at(m_position);
        auto seite = lesen(&erste, false, m_seitengroesse);
        if (!seite.isEmpty()) {
            m_puffer = seite;
            m_pufferAmEnde = false;
            m_pufferAmAnfang = seite.size() < m_seitengroesse;
            m_eof = false;
            // The page before ends with the direct predecessor, so the cursor lands on its last
            // row.
            zeigePuffer(int(m_puffer.size()) - 1);
            weiterzaehlen(-1);
            meldeBewegung();
            return;
        }
        m_pufferAmAnfang = true;
    }
    m_bof = true;
}

Tabelle *Tabelle::geoeffnet()
{
    if (!active())
        open();
    return this;
}

// Opens the table if necessary and looks for the row with this zaehler. Unless the row is already
// current, the sort order is left on zaehler and a range is dropped, which callers must expect.
bool Tabelle::aufSchluessel(int schluessel)
{
    const QString schluesselfeld = QStringLiteral("zaehler");
    geoeffnet();
    if (schluessel <= 0)
        return false;
    // Spares the query when the row is already current, but only while it is merely displayed, not
    // during an edit or insert.
    if (!isEmpty() && value(schluesselfeld).toInt() == schluessel && state() == Zustand::Anzeigen)
        return true;
    if (indexFieldNames().compare(schluesselfeld, Qt::CaseInsensitive) != 0)
        setIndexFieldNames(schluesselfeld);
    // A change of order has already ended the range; this covers a table that was sorted by
    // zaehler before.
    if (hasRange())
        cancelRange();
    return locate(schluesselfeld, schluessel);
}

// Counts under the current range and filter and keeps the result until a change sets m_anzahl back
// to -1.
qint64 Tabelle::recordCount()
{
    if (!active())
        return 0;
    if (m_anzahl < 0) {
        QStringList bedingungen;
        QVariantList werte;
        basis(bedingungen, werte);
        m_anzahl = m_verbindung->einzelwert(auswahl(QStringLiteral("count(*)"), bedingungen), werte).toLongLong();
    }
    return m_anzahl;
}

qint64 Tabelle::recNo()
{
    if (!m_hatZeile)
        return 0;
    if (m_nummer >= 0)
        return m_nummer;
    const bool gelesen = m_position >= 0 && m_position < m_puffer.size();
    // With 120 rows and a buffer of 50 that holds the last ones, position 49 gives 120 - (50 - 1 -
    // 49) = 120 and position 47 gives 118.
    if (gelesen && m_pufferAmEnde) {
        // The buffer ends with the last row: counted from the end.
        m_nummer = recordCount() - (m_puffer.size() - 1 - m_position);
        return m_nummer;
    }
    // The rows before the current one (as read, not as being edited) in the order.
    QStringList bedingungen;
    QVariantList werte;
    basis(bedingungen, werte);
    // Counts the rows strictly before this one and adds 1. The buffered row is preferred because
    // m_aktuell may hold key values changed by an edit and not yet written.
    bedingungen << vergleich(int(m_schluessel.size()), schluesselwerte(gelesen ? m_puffer.at(m_position) : m_aktuell),
                             false, false, werte);
    m_nummer = m_verbindung->einzelwert(auswahl(QStringLiteral("count(*)"), bedingungen), werte).toLongLong() + 1;
    return m_nummer;
}

void Tabelle::bestandGeaendert()
{
    m_anzahl = -1;
    m_nummer = -1;
}

void Tabelle::weiterzaehlen(int schritt)
{
    // An unknown number stays unknown; stepping from -1 would make it look like a valid one.
    if (m_nummer >= 0)
        m_nummer += schritt;
}

// A row found by locate, written or reached otherwise stands alone in the
// buffer; the neighbours are read by its key when the cursor moves on.
void Tabelle::neuPositionieren()
{
    // Tries to stay on the same record after a change of order or range. The search includes the
    // current conditions, so a row they exclude is not found and the cursor goes to the first.
    if (m_hatZeile) {
        const QVariant zaehler = value(kZaehler);
        if (zaehler.isValid() && suchen(kZaehler, {zaehler}, {})) {
            meldeBewegung();
            return;
        }
    }
    first();
}

// Finds the first match in sort order within range and filter. Needs one value per field, and
// fields that exist in the table. On a miss it returns before touching buffer or cursor; on a hit
// it leaves the report of the movement to the caller.
bool Tabelle::suchen(const QString &felder, const QVariantList &werte, const Suchoptionen &optionen)
{
    QStringList bedingungen;
    QVariantList bindungen;
    basis(bedingungen, bindungen);
    const QStringList namen = feldliste(felder);
    for (int i = 0; i < namen.size(); ++i) {
        const int index = feldindex(namen.at(i));
        const Spalte &spalte = m_spalten.at(index);
        const QString name = bez(spalte.name);
        const QVariant wert = werte.at(i);
        const bool text = spalte.art == Feldart::Text || spalte.art == Feldart::Memo;
        if (!wert.isValid() || wert.isNull()) {
            bedingungen << name + QStringLiteral(" is null");
        } else if (text && optionen.teilschluessel) {
            // The escape sign itself must be doubled first, or the signs added for % and _ would
            // be doubled as well. "a!b%" becomes "a!!b!%", and the % appended afterwards matches
            // any continuation.
            QString muster = wert.toString();
            // '!' escapes, since MariaDB reads a backslash in a literal as an escape itself.
            muster.replace(QLatin1Char('!'), QStringLiteral("!!"))
                .replace(QLatin1Char('%'), QStringLiteral("!%"))
                .replace(QLatin1Char('_'), QStringLiteral("!_"));
            bedingungen << name + QStringLiteral(" like ? escape '!'");
            bindungen << muster + QLatin1Char('%');
        } else if (text && !optionen.ohneGrossklein) {
            // Indexed comparison first, then the exact letter case.
            bedingungen << name + QStringLiteral(" = ?");
            // Both comparisons have a placeholder of their own, so the value is bound twice.
            bindungen << wert.toString();
            bedingungen << m_verbindung->dialekt().gleichMitGrossklein(name);
            bindungen << wert.toString();
        } else {
            bedingungen << name + QStringLiteral(" = ?");
            bindungen << Feldwert(wert, spalte.art);
        }
    }
    const QString sql = auswahl(spaltenliste(), bedingungen) + reihenfolge(false) + m_verbindung->dialekt().begrenzung(1);
    QSqlQuery abfrage = m_verbindung->ausfuehren(sql, bindungen);
    if (!abfrage.next())
        return false;
    m_puffer = {leseZeile(abfrage)};
    // Neighbours of the single row are unknown, so both flags are false and the next step in
    // either direction queries by its key.
    m_pufferAmAnfang = false;
    m_pufferAmEnde = false;
    m_eof = false;
    m_bof = false;
    m_nummer = -1;
    zeigePuffer(0);
    return true;
}

void Tabelle::nachSchreiben(const QVector<QVariant> &zeile)
{
    // An edit of the row read keeps the count, and its number too while the
    // order's values stay; a filter may take in any column, a range the
    // order's values, so there the row may have left the rows counted.
    const bool gelesen = m_position >= 0 && m_position < m_puffer.size();
    const int zaehler = feldindex(kZaehler);
    // An inserted row has a zaehler different from the buffered one, so it counts as a change of
    // stock. Renaming Adam to Berta in an order by name keeps the count but drops the number, as
    // the row may have moved.
    const bool dieselbe = gelesen && zaehler >= 0 && m_puffer.at(m_position).value(zaehler) == zeile.value(zaehler);
    const bool ebenda = dieselbe && schluesselwerte(m_puffer.at(m_position)) == schluesselwerte(zeile);
    if (!dieselbe || (m_gefiltert && !m_filter.trimmed().isEmpty()) || (!ebenda && m_bereichAktiv))
        bestandGeaendert();
    else if (!ebenda)
        m_nummer = -1;
    m_puffer = {zeile};
    m_pufferAmAnfang = false;
    m_pufferAmEnde = false;
    m_eof = false;
    m_bof = false;
    zeigePuffer(0);
}

void Tabelle::nachLoeschen(const QVector<QVariant> &geloescht)
{
    // The next row takes the number of the row deleted, the one before keeps its own.
    m_anzahl = -1;
    // The neighbours are found by the key values of the deleted row, which need not exist any
    // more.
    auto danach = lesen(&geloescht, true, 1);
    if (!danach.isEmpty()) {
        m_puffer = danach;
        m_pufferAmAnfang = false;
        m_pufferAmEnde = false;
        m_eof = false;
        m_bof = false;
        zeigePuffer(0);
        return;
    }
    auto davor = lesen(&geloescht, false, 1);
    if (!davor.isEmpty()) {
        // Reached only when nothing follows: after deleting row 5 of 5, the cursor stands on row
        // 4.
        weiterzaehlen(-1);
        m_puffer = davor;
        m_pufferAmAnfang = false;
        // The read above found no row behind the deleted one, so this row is the last and next()
        // needs no query.
        m_pufferAmEnde = true;
        m_eof = false;
        m_bof = false;
        zeigePuffer(0);
        return;
    }
    m_puffer.clear();
    m_position = -1;
    setzeLeer();
}

void Tabelle::nachAbbruchEinfuegen()
{
    // Appending leaves the buffer alone: the record before it comes back.
    if (m_puffer.isEmpty())
        setzeLeer();
    else
        zeigePuffer(qBound(0, m_position, int(m_puffer.size()) - 1));
}
