/*
 * Reads the rows of a dataset's list in blocks and presents them as a table model. Listenleser
 * picks a way to fetch each block and remembers the last row, so that the next block can continue
 * from it. Listenmodell keeps the rows in pages of equal size: it first appends them in order, and
 * once the dataset knows the list's length it loads pages on demand and keeps a limited number.
 * Edited cells come from the dataset instead of the pages. The functions at the end run over whole
 * lists without a model.
 */
#include "data/Listenmodell.h"

#include "data/Feldtitel.h"

#include <QFont>
#include <QSet>
#include <QLocale>
#include <QRegularExpression>

#include <QSqlError>
#include <QSqlQuery>

#include <cmath>
#include <limits>

namespace {

// Numbers in the German form without thousands separators; made once, as the
// lists format every cell through it.
const QLocale &deutscheZahlen()
{
    static const QLocale deutsch = [] {
        QLocale l(QLocale::German, QLocale::Germany);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return deutsch;
}

// A value the list shows without a display format of its own, in the German
// forms of its field kind: "18.12.26", "18.12.26, 12:00", "4,20", "186", "ja"/"nein".
// Dates and times that reach a list as text (SQLite reports no kind for a
// computed column) are read by their ISO form.
QString Listentext(const QVariant &wert, Feldart art)
{
    if (!wert.isValid() || wert.isNull())
        return {};
    // The value's own type counts beside the field kind, here and below, so a column of unknown
    // kind is still shown by what it holds.
    if (art == Feldart::Logisch || wert.metaType().id() == QMetaType::Bool)
        return Feldwert(wert, Feldart::Logisch).toBool() ? QStringLiteral("ja") : QStringLiteral("nein");
    if (art == Feldart::Ganzzahl || art == Feldart::Memo)   // also a sum of whole numbers read as a double
        return Feldtext(wert);
    if (art == Feldart::Gleitkomma || wert.metaType().id() == QMetaType::Double) {
        // A whole number (a count or a sum of counts) shows no decimals, a broken one two.
        const double zahl = wert.toDouble();
        // 186.0 gives "186", 4.2 gives "4,20" and 1234.5 gives "1234,50".
        return deutscheZahlen().toString(zahl, 'f', std::trunc(zahl) == zahl ? 0 : 2);
    }
    // The pattern is anchored at both ends: "2026-12-18" and "2026-12-18T12:00" match, while a
    // text that merely begins with a date stays as it is.
    static const QRegularExpression iso(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}([T ]\d{2}:\d{2}(:\d{2}(\.\d{1,3})?)?)?$)"));
    const bool datumwert = wert.metaType().id() == QMetaType::QDate || wert.metaType().id() == QMetaType::QDateTime
                           || wert.metaType().id() == QMetaType::QTime;
    const auto isoText = [&] {
        const QString text = wert.toString();
        // Most texts fail the cheap look at the separators before the pattern runs.
        return text.size() >= 10 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-')
               && iso.match(text).hasMatch();
    };
    if (!datumwert && !(wert.metaType().id() == QMetaType::QString && isoText()))
        return Feldtext(wert);
    // Times are handled before the conversion to a point in time, because a bare time has no date
    // to convert.
    if (art == Feldart::Zeit || wert.metaType().id() == QMetaType::QTime)
        return wert.toTime().toString(QStringLiteral("hh:mm"));
    const QDateTime zeitpunkt = ZeitpunktAusWert(wert);
    if (!zeitpunkt.isValid())
        return Feldtext(wert);
    if (LeererZeitpunkt(zeitpunkt))
        return {};
    // An ISO date alone has 10 characters, so a longer text carries a time: "2026-12-18" shows as
    // "18.12.26", "2026-12-18T12:00" as "18.12.26, 12:00".
    const bool mitZeit = art == Feldart::DatumZeit || wert.metaType().id() == QMetaType::QDateTime
                         || (wert.metaType().id() == QMetaType::QString && wert.toString().size() > 10);
    return zeitpunkt.toString(mitZeit ? QStringLiteral("dd.MM.yy, hh:mm") : QStringLiteral("dd.MM.yy"));
}

// A value with the dataset's display format: numbers in the German form
// with the format's decimals ("0.00": "4,20"), everything else as the
// dataset formats it.
QString Listentext(const QVariant &wert, const QString &format, Feldart art)
{
    if (format.isEmpty())
        return Listentext(wert, art);
    const bool zahl = art == Feldart::Gleitkomma || art == Feldart::Ganzzahl || wert.metaType().id() == QMetaType::Double;
    if (!zahl || art == Feldart::Logisch || !wert.isValid() || wert.isNull())
        return Datenmenge::Anzeigetext(wert, format, art);
    const qsizetype punkt = format.indexOf(QLatin1Char('.'));
    // The decimals are the characters after the point: "0.00" has 4 characters with the point at
    // index 1, so 4 - 1 - 1 = 2. A format without a point gives whole numbers.
    return deutscheZahlen().toString(wert.toDouble(), 'f', punkt < 0 ? 0 : int(format.size() - punkt - 1));
}

} // namespace

namespace {
// Alignments travel through the model as integers, as the views read them.
Qt::Alignment ausrichtungAusWert(const QVariant &wert)
{
    // A caller may hand over the flag set, a single flag or a plain integer; each form is a
    // different meta type and is unpacked on its own.
    if (wert.metaType() == QMetaType::fromType<Qt::Alignment>())
        return wert.value<Qt::Alignment>();
    if (wert.metaType() == QMetaType::fromType<Qt::AlignmentFlag>())
        return wert.value<Qt::AlignmentFlag>();
    return Qt::Alignment(wert.toInt());
}
} // namespace

// An empty selection means every field. That test comes before the unknown indexes (-1) are
// dropped, so a selection of unknown names only is not widened to all fields. The key fields are
// appended because reading on after the last row needs them; callers with compact rows must
// therefore look up positions in felder() when some of their indexes may be dropped.
Listenleser::Listenleser(const Datenmenge &menge, QVector<int> felder, bool kompakt, bool durchgang)
    : m_menge(menge), m_felder(std::move(felder)), m_kompakt(kompakt), m_durchgang(durchgang)
{
    if (m_felder.isEmpty())
        for (int i = 0; i < menge.fieldCount(); ++i)
            m_felder << i;
    m_felder.removeIf([&](int i) { return i < 0 || i >= menge.fieldCount(); });
    for (int i : menge.schluesselfelder())
        if (!m_felder.contains(i))
            m_felder << i;
    m_abfrage = menge.listenabfrage(m_felder);
}

// Tries the ways of reading in turn: the statement left open by a pass, the beginning the dataset
// hands out, a section by position, and last a new statement. Each way updates m_naechstesAb and
// m_letzteZeile, so a later call can go on from any of them. Callers take fewer rows than asked
// for as the end of the list.
QVector<Listenzeile> Listenleser::lesen(qint64 ab, qint64 anzahl) const
{
    QVector<Listenzeile> zeilen;
    // A list that cannot be paged delivers everything with the first call, so any later block is
    // empty; this ends the callers' loops.
    if (anzahl <= 0 || (!m_abfrage.seitenweise && ab > 0))
        return zeilen;
    Verbindung *v = m_menge.verbindung();
    // The open statement can only go forward. It serves a block from row 0 or one that begins
    // exactly where the last one ended, and only while the dataset still shows the same list; any
    // other request drops it below and reads separately.
    if (m_durchgang && m_abfrage.seitenweise && (ab == 0 || (m_durchlauf && ab == m_naechstesAb)) && gleicheListe()) {
        if (ab == 0)
            m_durchlauf = m_abfrage.benannt.isEmpty() ? v->ausfuehren(m_abfrage.sql, m_abfrage.werte)
                                                      : v->ausfuehren(m_abfrage.sql, m_abfrage.benannt);
        zeilen = zeilenLesen(*m_durchlauf, m_abfrage, ab, anzahl);
        // When the length is an exact multiple of the block size, the last full block leaves the
        // statement open and the following empty one closes it.
        if (zeilen.size() < anzahl) {
            // The end of the list, or a fault that ended it early (never taken for its end):
            // either way the statement lets go of the connection.
            const QSqlError fehler = m_durchlauf->lastError();
            m_durchlauf->finish();
            m_durchlauf.reset();
            if (fehler.type() != QSqlError::NoError)
                throw Datenbankfehler(Datenbankfehlertext(fehler), m_abfrage.sql);
        }
        return zeilen;
    }
    m_durchlauf.reset();
    if (ab == 0 && m_abfrage.seitenweise && gleicheListe()) {
        bool ganz = false;
        const QVector<QVector<QVariant>> anfang = m_menge.listenanfang(anzahl, ganz);
        // A shorter beginning that is not the whole list is left unused, since its length would
        // pass for the end of the list.
        if (ganz || anfang.size() == anzahl)
            return uebernehmen(anfang, ab, false);
    }
    // listenabschnitt() returns just the values of m_felder in that order, hence the last
    // argument; the rows of listenanfang() above are indexed by field.
    if (ab > 0 && wahlfrei())
        return uebernehmen(m_menge.listenabschnitt(ab, anzahl, m_felder), ab, true);
    Listenabfrage abfrage = m_abfrage;
    qint64 versatz = ab;
    // A block that follows directly on the last one continues after the last row read, if the
    // dataset can build such a statement. After rows 0 to 999, the block from 1000 then needs
    // offset 0; otherwise the offset stays 1000.
    if (ab > 0 && ab == m_naechstesAb) {
        const Listenabfrage danach = m_menge.listenabfrageNach(m_letzteZeile, m_felder);
        if (!danach.sql.isEmpty()) {
            abfrage = danach;
            versatz = 0;
        }
    }
    QString sql = abfrage.sql;
    if (abfrage.seitenweise)
        sql += v->dialekt().begrenzung(anzahl, versatz);
    QSqlQuery q = abfrage.benannt.isEmpty() ? v->ausfuehren(sql, abfrage.werte) : v->ausfuehren(sql, abfrage.benannt);
    // A statement that cannot be paged hands over all its rows at once.
    return zeilenLesen(q, abfrage, ab, abfrage.seitenweise ? anzahl : std::numeric_limits<qint64>::max());
}

// Builds rows in one of two shapes: compact rows hold the values in the order of m_felder, the
// others have a place for every field of the dataset and leave unread ones invalid.
QVector<Listenzeile> Listenleser::zeilenLesen(QSqlQuery &q, const Listenabfrage &abfrage, qint64 ab, qint64 anzahl) const
{
    // Where each value read comes from and goes to, and its kind, looked up once for every row.
    struct Wert
    {
        // spalte is the column in the statement's result, stelle the place in the finished row.
        int spalte;
        int stelle;
        Feldart art;
    };
    QVector<Wert> werte;
    if (m_kompakt) {
        // A statement with an empty field list returns all fields, so the field index is the
        // column. Otherwise the column is searched: with m_felder {5, 2} and abfrage.felder {2,
        // 5}, field 5 is read from column 1 and put at place 0.
        for (int k = 0; k < m_felder.size(); ++k)
            werte.append({abfrage.felder.isEmpty() ? m_felder.at(k) : int(abfrage.felder.indexOf(m_felder.at(k))), k,
                          m_menge.spalte(m_felder.at(k)).art});
    } else if (abfrage.felder.isEmpty()) {
        for (const int i : m_felder)
            werte.append({i, i, m_menge.spalte(i).art});
    } else {
        for (int k = 0; k < abfrage.felder.size(); ++k)
            werte.append({k, abfrage.felder.at(k), m_menge.spalte(abfrage.felder.at(k)).art});
    }
    const int breite = m_kompakt ? int(m_felder.size()) : m_menge.fieldCount();
    QVector<Listenzeile> zeilen;
    // The count is tested before next(). The other way round, a pass would step onto one row more
    // at the end of each block and lose it for the next.
    while (zeilen.size() < anzahl && q.next()) {
        Listenzeile zeile(breite);
        for (const Wert &w : werte)
            zeile[w.stelle] = Feldwert(q.value(w.spalte), w.art);
        zeilen.append(std::move(zeile));
    }
    // -1 matches no start, so after an empty block nothing tries to continue from the old last
    // row.
    m_naechstesAb = zeilen.isEmpty() ? -1 : ab + zeilen.size();
    if (zeilen.isEmpty())
        return zeilen;
    if (m_kompakt) {
        // The last row is kept in full width even for compact reading, because listenabfrageNach()
        // receives it beside the field indexes and not in the compact order.
        m_letzteZeile = Listenzeile(m_menge.fieldCount());
        for (int k = 0; k < m_felder.size(); ++k)
            m_letzteZeile[m_felder.at(k)] = zeilen.last().at(k);
    } else {
        m_letzteZeile = zeilen.last();
    }
    return zeilen;
}

// The statement is built anew and compared, which notices any change of order, range or filter
// that shows in it since this reader was made.
bool Listenleser::gleicheListe() const { return m_abfrage == m_menge.listenabfrage(m_felder); }

// The length is asked for last, so a list that cannot be paged or has changed never causes that
// question.
bool Listenleser::wahlfrei() const { return m_abfrage.seitenweise && gleicheListe() && m_menge.listenlaenge() >= 0; }

// Brings rows the dataset has handed out into the reader's shape and keeps the same bookkeeping as
// zeilenLesen(). nurFelder tells how the source rows are laid out: true for values in the order of
// m_felder, false for values at their field index.
QVector<Listenzeile> Listenleser::uebernehmen(const QVector<QVector<QVariant>> &gelesen, qint64 ab, bool nurFelder) const
{
    QVector<Listenzeile> zeilen;
    zeilen.reserve(gelesen.size());
    for (const QVector<QVariant> &z : gelesen) {
        Listenzeile zeile(m_kompakt ? m_felder.size() : m_menge.fieldCount());
        for (int k = 0; k < m_felder.size(); ++k)
            zeile[m_kompakt ? k : m_felder.at(k)] = z.value(nurFelder ? k : m_felder.at(k));
        zeilen.append(std::move(zeile));
    }
    m_naechstesAb = zeilen.isEmpty() ? -1 : ab + zeilen.size();
    if (!zeilen.isEmpty()) {
        m_letzteZeile = Listenzeile(m_menge.fieldCount());
        for (int k = 0; k < m_felder.size(); ++k)
            m_letzteZeile[m_felder.at(k)] = gelesen.last().value(nurFelder ? k : m_felder.at(k));
    }
    return zeilen;
}

// A list that cannot be paged is read in full and counted. Otherwise the length known to the
// dataset is taken, and only without one does the database count the rows.
qint64 Listenleser::anzahl() const
{
    if (!m_abfrage.seitenweise)
        return lesen(0, std::numeric_limits<int>::max()).size();
    if (wahlfrei())
        return m_menge.listenlaenge();
    Verbindung *v = m_menge.verbindung();
    const QString sql = QStringLiteral("select count(*) from (") + m_abfrage.sql + QStringLiteral(") zaehlung");
    QSqlQuery q = m_abfrage.benannt.isEmpty() ? v->ausfuehren(sql, m_abfrage.werte) : v->ausfuehren(sql, m_abfrage.benannt);
    return q.next() ? q.value(0).toLongLong() : 0;
}

// The dataset is not owned. It must not be null and must outlive the model's use, as nearly every
// method asks it for fields or state.
Listenmodell::Listenmodell(Datenmenge *menge, QObject *eltern) : QAbstractTableModel(eltern), m_menge(menge)
{
    connect(m_menge, &Datenmenge::geaendert, this, &Listenmodell::neuLaden);
    connect(m_menge, &Datenmenge::zustandGeaendert, this, &Listenmodell::zustandFolgen);
    // A new order, range or filter moves the cursor without writing anything;
    // the list then no longer shows the dataset's rows.
    connect(m_menge, &Datenmenge::bewegt, this, [this] {
        // Plain cursor movements arrive here as well; comparing the statements keeps them from
        // reloading the list each time.
        if (m_menge->active() && m_abfrage != m_menge->listenabfrage())
            neuLaden();
    });
    neuLaden();
}

// Ends the automatic mode in which the columns follow the dataset's fields. The reset is needed
// because number and order of the columns may change at once.
void Listenmodell::setSpalten(const QList<Listenspalte> &spalten)
{
    beginResetModel();
    m_spalten = spalten;
    m_alleFelder = false;
    endResetModel();
}

QList<Listenmodell::Listenspalte> Listenmodell::spalten() const
{
    if (!m_alleFelder)
        return m_spalten;
    QList<Listenspalte> alle;
    for (const QString &feld : m_menge->fieldNames())
        alle.append({feld, Feldtitel(*m_menge, feld)});
    return alle;
}

// Turns the automatic columns into a list of their own. It has to run before a single column is
// changed, because in automatic mode m_spalten is not consulted and such a change would have no
// effect.
void Listenmodell::spaltenFestlegen()
{
    if (!m_alleFelder)
        return;
    m_spalten = spalten();
    m_alleFelder = false;
}

// A field that already has a column is not added twice; in automatic mode that holds for every
// field of the dataset.
void Listenmodell::spalteHinzufuegen(const Listenspalte &spalte)
{
    if (spaltennummer(spalte.feld) >= 0)
        return;
    spaltenFestlegen();
    // The position is taken after the columns have been fixed, since only then does m_spalten hold
    // them all.
    const int nummer = int(m_spalten.size());
    beginInsertColumns({}, nummer, nummer);
    m_spalten.append(spalte);
    if (m_spalten.last().titel.isEmpty())
        m_spalten.last().titel = Feldtitel(*m_menge, spalte.feld);
    endInsertColumns();
}

void Listenmodell::spalteEntfernen(const QString &feld)
{
    const int nummer = spaltennummer(feld);
    if (nummer < 0)
        return;
    spaltenFestlegen();
    beginRemoveColumns({}, nummer, nummer);
    m_spalten.removeAt(nummer);
    endRemoveColumns();
}

int Listenmodell::spaltennummer(const QString &feld) const
{
    if (m_alleFelder)
        return m_menge->feldindex(feld);
    for (int i = 0; i < m_spalten.size(); ++i)
        if (m_spalten.at(i).feld.compare(feld, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString Listenmodell::feldname(int spalte) const
{
    if (m_alleFelder)
        return spalte >= 0 && spalte < m_menge->fieldCount() ? m_menge->spalte(spalte).name : QString();
    // An index outside the list gives a default column and so an empty name, which no field lookup
    // finds.
    return m_spalten.value(spalte).feld;
}

// Names are stored in lower case, and every lookup lowers its name too. No change is announced, so
// cells already drawn keep their text until the view asks again.
void Listenmodell::setFormatierer(const QString &feld, Formatierer formatierer)
{
    m_formatierer.insert(feld.toLower(), std::move(formatierer));
}

// The page size is a divisor throughout, so it is at least 1. Every stored page depends on it,
// which is why the list is read again.
void Listenmodell::setSeitengroesse(int zeilen)
{
    m_seitengroesse = qMax(1, zeilen);
    neuLaden();
}

// Starts over with the first page in sequential mode. The statement is remembered for the
// comparison made when the cursor moves, and an inactive dataset counts as fully read, so views
// ask for nothing more.
void Listenmodell::neuLaden()
{
    beginResetModel();
    seitenVerwerfen();
    // The dataset may have other fields by now, so the positions of the requested fields are
    // worked out again from their names.
    erfragteFelderZuordnen();
    m_anzahl = 0;
    m_wahlfrei = false;
    m_fehlerGemeldet = false;
    m_leser.reset();
    m_ende = !m_menge->active();
    m_abfrage = m_ende ? Listenabfrage{} : m_menge->listenabfrage();
    if (!m_ende) {
        m_leser.emplace(*m_menge);
        const QVector<Listenzeile> erste = zeilenHolen(m_seitengroesse);
        anhaengen(erste);
    }
    endResetModel();
}

// The rows after those read, whole pages, up to the given number in all.
QVector<Listenzeile> Listenmodell::zeilenHolen(qint64 bis)
{
    // Rounded up to whole pages, at least one: with pages of 100, 100 rows read and 250 wanted,
    // 150 are missing and (150 + 99) / 100 * 100 = 200 are read.
    qint64 gewuenscht = qMax<qint64>(bis - m_anzahl, m_seitengroesse);
    gewuenscht = (gewuenscht + m_seitengroesse - 1) / m_seitengroesse * m_seitengroesse;
    QVector<Listenzeile> neu = m_leser->lesen(m_anzahl, gewuenscht);
    // A block shorter than asked for is the end; a list that cannot be paged is complete after its
    // first block.
    if (!m_leser->seitenweise() || neu.size() < gewuenscht)
        m_ende = true;
    return neu;
}

// Rows read in order go after the others, page by page.
void Listenmodell::anhaengen(const QVector<Listenzeile> &neu)
{
    // Fills the last page before starting the next: 250 rows into an empty list with pages of 100
    // become pages of 100, 100 and 50. m_anzahl grows with each piece, so the caller must already
    // have announced the rows or the reset to the views.
    for (qsizetype i = 0; i < neu.size();) {
        const qint64 seite = m_anzahl / m_seitengroesse;
        const qsizetype platz = m_seitengroesse - m_anzahl % m_seitengroesse;
        const qsizetype stueck = qMin<qsizetype>(platz, neu.size() - i);
        m_seiten[seite] += neu.mid(i, stueck);
        m_anzahl += stueck;
        i += stueck;
    }
}

// Switches from reading in order to access by position, provided the dataset can tell the list's
// length. True means that no further sequential reading is needed; after a failure or an unknown
// length the model stays as it was.
bool Listenmodell::alleZeilenKennen()
{
    if (m_wahlfrei)
        return true;
    qint64 laenge = -1;
    try {
        laenge = m_menge->listenlaenge();
    } catch (const Datenbankfehler &fehler) {
        qWarning("Die Liste wird seitenweise gelesen: %s", qPrintable(fehler.text()));
    }
    if (laenge < 0)
        return false;
    // The rows read so far must stand where the keys put them; rows written
    // in between are read again at their new places.
    const int schluessel = m_menge->feldindex(QStringLiteral("zaehler"));
    bool passend = schluessel >= 0 && laenge >= m_anzahl;
    // Each row read must stand at page times page size plus its place in the page: with pages of
    // 100, the sixth row of page 2 must have position 205.
    for (auto it = m_seiten.cbegin(); passend && it != m_seiten.cend(); ++it)
        for (qsizetype i = 0; passend && i < it->size(); ++i)
            passend = m_menge->listenposition(it->at(i).value(schluessel)) == it.key() * m_seitengroesse + i;
    // Set before the views are told of the change, because they ask for rows at once and zeile()
    // loads missing pages only in this mode.
    m_wahlfrei = true;
    m_ende = true;
    if (!passend) {
        // Only the length survives here; every page is fetched again when a view needs it.
        beginResetModel();
        seitenVerwerfen();
        m_anzahl = laenge;
        endResetModel();
        return true;
    }
    // From here on each stored page must stand in m_seitenfolge exactly once, as zeile() uses that
    // list to decide which page goes. The pages read so far are therefore entered now.
    m_seitenfolge = m_seiten.keys();
    if (laenge > m_anzahl) {
        beginInsertRows({}, int(m_anzahl), int(laenge - 1));
        m_anzahl = laenge;
        endInsertRows();
    }
    return true;
}

// Makes rows available up to the given number. After a switch to access by position there is
// nothing to read, since all rows are already announced and load when needed.
void Listenmodell::lesenBis(qint64 anzahl)
{
    if (m_ende || alleZeilenKennen())
        return;
    const QVector<Listenzeile> neu = zeilenHolen(anzahl);
    // An empty block must not reach beginInsertRows(), whose last row would then lie before its
    // first. zeilenHolen() has already set m_ende.
    if (neu.isEmpty())
        return;
    const int vorher = int(m_anzahl);
    beginInsertRows({}, vorher, int(vorher + neu.size() - 1));
    anhaengen(neu);
    endInsertRows();
}

// Returns the row in full width, loading its page if necessary, or null for a row that is out of
// range or not available. The pointer leads into a stored page and holds only until pages are
// loaded or discarded, so use it before the next call of zeile() or feldSichern().
const Listenzeile *Listenmodell::zeile(qint64 n) const
{
    if (n < 0 || n >= m_anzahl)
        return nullptr;
    // The number of pages kept must not fall below the number read ahead. The requested page is
    // entered first of its batch, so a smaller limit would remove it again before it is used
    // below.
    constexpr qsizetype kBehalteneSeiten = 30;
    constexpr qint64 kVorauslesen = 10;
    const qint64 seite = n / m_seitengroesse;
    auto it = m_seiten.find(seite);
    if (it == m_seiten.end()) {
        if (!m_wahlfrei)
            return nullptr;
        // A list scrolled on page by page reads the next pages with this one
        // (fewer, longer statements).
        const qint64 seiten = m_seiten.contains(seite - 1) && !m_seiten.contains(seite + 1) ? kVorauslesen : 1;
        const qint64 ab = seite * m_seitengroesse;
        // The last batch is cut at the end of the list: with 1250 rows in pages of 100, page 12
        // starts at 1200 and has 50 rows.
        const qint64 anzahl = qMin<qint64>(seiten * m_seitengroesse, m_anzahl - ab);
        QVector<Listenzeile> zeilen;
        // An empty list stands for all fields; the rows then arrive in full width and need no
        // rearranging.
        const QVector<int> felder = lesefelder();
        try {
            zeilen = m_menge->listenabschnitt(ab, anzahl, felder);
        } catch (const Datenbankfehler &fehler) {
            // Shown empty until the list is read again; said once, outside the painting that asked.
            if (!m_fehlerGemeldet) {
                // The model is the context object of the queued call, so the message is dropped if
                // the model is destroyed before it is delivered.
                m_fehlerGemeldet = true;
                auto *modell = const_cast<Listenmodell *>(this);
                QMetaObject::invokeMethod(
                    modell, [modell, text = fehler.text()] { Q_EMIT modell->lesefehler(text); }, Qt::QueuedConnection);
            }
        }
        // After a fault or a short answer the missing rows are filled up with empty ones. The
        // positions stay right, and the stored page keeps each repaint from running the failed
        // statement again.
        zeilen.resize(anzahl);
        if (!felder.isEmpty()) {
            // Each field at its place in the row, the others empty.
            const int breite = m_menge->fieldCount();
            for (Listenzeile &z : zeilen) {
                // The filled-in rows have no values to distribute and stay empty; reading them by
                // index with value() gives invalid values.
                if (z.size() != felder.size())
                    continue;
                Listenzeile voll(breite);
                for (qsizetype k = 0; k < felder.size(); ++k)
                    voll[felder.at(k)] = std::move(z[k]);
                z = std::move(voll);
            }
            // m_gelesen marks the fields that every stored page holds, so pages read with
            // different selections are intersected: after {0, 2} and then {0, 3} only field 0
            // counts as read. While it is empty, all stored pages are complete.
            QVector<bool> gelesen(m_menge->fieldCount(), false);
            for (const int f : felder)
                gelesen[f] = true;
            if (!m_seiten.isEmpty() && !m_gelesen.isEmpty())
                for (qsizetype f = 0; f < gelesen.size(); ++f)
                    gelesen[f] = gelesen.at(f) && m_gelesen.value(f);
            m_gelesen = gelesen;
        }
        for (qint64 s = 0; s * m_seitengroesse < anzahl; ++s) {
            // Reading ahead stops at a page already held; going on would enter that page in
            // m_seitenfolge a second time.
            if (m_seiten.contains(seite + s))
                break;
            m_seiten.insert(seite + s, zeilen.mid(s * m_seitengroesse, m_seitengroesse));
            m_seitenfolge.append(seite + s);
        }
        // The pages at the front are those unused for longest, as every access to a stored page
        // moves it to the end.
        while (m_seitenfolge.size() > kBehalteneSeiten)
            m_seiten.remove(m_seitenfolge.takeFirst());
        // The iterator is looked up again because inserting and removing pages may have
        // invalidated the earlier one.
        it = m_seiten.find(seite);
    } else if (m_wahlfrei && m_seitenfolge.last() != seite) {
        // Several cells in a row usually come from the same page; the comparison with the last
        // entry spares them this search.
        m_seitenfolge.removeOne(seite);
        m_seitenfolge.append(seite);
    }
    const qint64 innen = n - seite * m_seitengroesse;
    return innen < it->size() ? &it->at(innen) : nullptr;
}

// After the switch to access by position m_ende is set, so views no longer fetch in steps.
bool Listenmodell::canFetchMore(const QModelIndex &eltern) const { return !eltern.isValid() && !m_ende; }

void Listenmodell::fetchMore(const QModelIndex &eltern)
{
    if (canFetchMore(eltern))
        lesenBis(m_anzahl + m_seitengroesse);
}

int Listenmodell::rowCount(const QModelIndex &eltern) const
{
    // While a record is being inserted, one more line follows the rows read. Its index is m_anzahl
    // and no page holds it.
    return eltern.isValid() ? 0 : int(m_anzahl) + (m_einfuegen ? 1 : 0);
}

int Listenmodell::columnCount(const QModelIndex &eltern) const
{
    if (eltern.isValid())
        return 0;
    return m_alleFelder ? m_menge->fieldCount() : int(m_spalten.size());
}

// Announces nothing and leaves m_anzahl alone: the rows remain for the views and their pages are
// read again on demand. m_gelesen has to go with the pages, since it describes them.
void Listenmodell::seitenVerwerfen() const
{
    m_seiten.clear();
    m_seitenfolge.clear();
    m_gelesen.clear();
}

// Collects the fields a page must contain: those of the shown columns, the sources of calculated
// columns, fields requested earlier, and the keys by which rows are found again. Without m_gezeigt
// nothing is known about shown columns, and all fields are read.
QVector<int> Listenmodell::lesefelder() const
{
    if (!m_gezeigt)
        return {};
    const int breite = m_menge->fieldCount();
    QVector<bool> noetig(breite, false);
    const auto brauchen = [&](const QString &feld) {
        const int i = m_menge->feldindex(feld);
        if (i >= 0)
            noetig[i] = true;
    };
    for (int spalte = 0; spalte < columnCount(); ++spalte) {
        if (!m_gezeigt(spalte))
            continue;
        const QString feld = feldname(spalte);
        const auto berechnet = m_berechnet.constFind(feld.toLower());
        if (berechnet == m_berechnet.cend()) {
            brauchen(feld);
            continue;
        }
        for (const QString &quelle : berechnet->quellfelder)
            brauchen(quelle);
    }
    if (m_erfragtFeld.size() != breite)
        erfragteFelderZuordnen();
    for (int i = 0; i < breite; ++i)
        noetig[i] = noetig.at(i) || m_erfragtFeld.at(i);
    brauchen(QStringLiteral("zaehler"));
    for (const int i : m_menge->schluesselfelder())
        if (i >= 0 && i < breite)
            noetig[i] = true;
    QVector<int> felder;
    for (int i = 0; i < breite; ++i)
        if (noetig.at(i))
            felder << i;
    // A selection of all fields is returned as the empty list, which zeile() takes to mean
    // complete rows.
    return felder.size() == breite ? QVector<int>() : felder;
}

void Listenmodell::erfragteFelderZuordnen() const
{
    // The names in m_erfragt outlast a change of the dataset's fields; this table of positions is
    // only a quick form of them and is rebuilt.
    m_erfragtFeld = QVector<bool>(m_menge->fieldCount(), false);
    for (const QString &feld : m_erfragt) {
        const int i = m_menge->feldindex(feld);
        if (i >= 0)
            m_erfragtFeld[i] = true;
    }
}

// Makes sure that stored pages contain the field, and must run before a row is fetched, because it
// may discard all pages. The field is remembered, so later pages include it from the start.
void Listenmodell::feldSichern(int feld) const
{
    if (feld < 0 || feld >= m_menge->fieldCount())
        return;
    if (m_erfragtFeld.size() != m_menge->fieldCount())
        erfragteFelderZuordnen();
    if (!m_erfragtFeld.at(feld)) {
        m_erfragtFeld[feld] = true;
        m_erfragt.insert(m_menge->spalte(feld).name.toLower());
    }
    // Pages read in order leave m_gelesen empty, so they are never discarded here; in that mode
    // zeile() could not load them again.
    if (!m_gelesen.isEmpty() && !m_gelesen.value(feld))
        seitenVerwerfen();
}

// Gives an invalid value for an unknown field and for a row that cannot be had. It reads the
// stored list, without input not yet saved; zellwert() includes that.
QVariant Listenmodell::wert(int zeile, const QString &feld) const
{
    const int index = m_menge->feldindex(feld);
    feldSichern(index);
    const Listenzeile *z = index >= 0 ? this->zeile(zeile) : nullptr;
    return z ? z->value(index) : QVariant();
}

QString Listenmodell::formatiert(const QVariant &wert, const QString &feld) const
{
    const auto it = m_formatierer.constFind(feld.toLower());
    // A formatter of its own takes precedence over display format and field kind, and it also
    // receives invalid values.
    if (it != m_formatierer.cend())
        return (*it)(wert);
    const int index = m_menge->feldindex(feld);
    const Feldart art = index >= 0 ? m_menge->spalte(index).art : Feldart::Unbekannt;
    return Listentext(wert, m_menge->anzeigeformat(feld), art);
}

void Listenmodell::setFarbspalte(const QString &feld, Farbwert farbe)
{
    m_farbspalten.insert(feld.toLower(), std::move(farbe));
    // The column shows its colour only, so its text is suppressed. A formatter set later for the
    // same field would bring text back.
    setFormatierer(feld, [](const QVariant &) { return QString(); });
}

QString Listenmodell::text(int zeile, const QString &feld) const { return formatiert(wert(zeile, feld), feld); }

void Listenmodell::setBerechnung(const QString &feld, const QStringList &quellfelder, Berechnung berechnung)
{
    m_berechnet.insert(feld.toLower(), {quellfelder, std::move(berechnung)});
    // The index range is valid only if there is at least one cell, so an empty table announces
    // nothing.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QString Listenmodell::berechnet(const Listenzeile &zeile, const Berechnet &b) const
{
    // A name that is no field gives index -1, for which value() returns an invalid value to the
    // calculation.
    return b.berechnung([&](const QString &feld) { return zeile.value(m_menge->feldindex(feld)); });
}

// Gathers everything that is the same for all cells of a column, so that zellentext() need not
// look up names and formats for each row. A calculated column needs only its calculation and
// source fields; unknown sources appear there as -1.
Listenmodell::Zellenformat Listenmodell::zellenformat(int spalte) const
{
    Zellenformat format;
    format.feld = feldname(spalte);
    const auto berechnet = m_berechnet.constFind(format.feld.toLower());
    if (berechnet != m_berechnet.cend()) {
        format.berechnung = berechnet->berechnung;
        for (const QString &feld : berechnet->quellfelder)
            format.quellfelder << m_menge->feldindex(feld);
        return format;
    }
    format.feldindex = m_menge->feldindex(format.feld);
    format.formatierer = m_formatierer.value(format.feld.toLower());
    format.anzeigeformat = m_menge->anzeigeformat(format.feld);
    if (format.feldindex >= 0)
        format.art = m_menge->spalte(format.feldindex).art;
    return format;
}

// Follows the same precedence as data(): calculation, formatter, then display format. The row must
// be in full width, as values are taken by field index; compact rows would yield values of other
// fields.
QString Listenmodell::zellentext(const Listenzeile &zeile, const Zellenformat &format) const
{
    if (format.berechnung)
        return format.berechnung([&](const QString &feld) { return zeile.value(m_menge->feldindex(feld)); });
    const QVariant wert = format.feldindex >= 0 ? zeile.value(format.feldindex) : QVariant();
    if (format.formatierer)
        return format.formatierer(wert);
    return Listentext(wert, format.anzeigeformat, format.art);
}

// With access by position the dataset works out the row, and a negative answer is passed on as it
// is. Otherwise only the rows read so far are searched, so -1 does not yet mean that the list
// lacks the record.
int Listenmodell::zeileMitZaehler(const QVariant &zaehler) const
{
    const int index = m_menge->feldindex(QStringLiteral("zaehler"));
    if (index < 0 || !zaehler.isValid())
        return -1;
    if (m_wahlfrei) {
        const qint64 position = m_menge->listenposition(zaehler);
        return position < m_anzahl ? int(position) : -1;
    }
    for (auto it = m_seiten.cbegin(); it != m_seiten.cend(); ++it)
        for (qsizetype i = 0; i < it->size(); ++i)
            if (it->at(i).at(index) == zaehler)
                return int(it.key() * m_seitengroesse + i);
    return -1;
}

// Reads on until the record turns up or the list ends. The loop terminates because each lesenBis()
// either adds rows or sets m_ende.
int Listenmodell::zeileSuchen(const QVariant &zaehler)
{
    int zeile = zeileMitZaehler(zaehler);
    while (zeile < 0 && !m_ende) {
        lesenBis(m_anzahl + m_seitengroesse);
        zeile = zeileMitZaehler(zaehler);
    }
    return zeile;
}

int Listenmodell::zeileDesCursors()
{
    if (!m_menge->active() || m_menge->isEmpty())
        return -1;
    const QVariant zaehler = m_menge->value(QStringLiteral("zaehler"));
    const int gelesen = zeileMitZaehler(zaehler);
    if (gelesen >= 0 || m_ende)
        return gelesen;
    // The dataset counts the rows before its record in the list's order; a
    // row written since the list was read may stand elsewhere, so the key
    // decides and the search by pages stays the fallback.
    const qint64 nummer = m_menge->recNo();
    // recNo() counts from 1 and the model from 0: record 250 is row 249, so 250 rows must be
    // available.
    if (nummer > m_anzahl)
        lesenBis(nummer);
    const int index = m_menge->feldindex(QStringLiteral("zaehler"));
    const Listenzeile *z = nummer >= 1 ? zeile(nummer - 1) : nullptr;
    if (z && index >= 0 && z->value(index) == zaehler)
        return int(nummer - 1);
    return zeileSuchen(zaehler);
}

QVariant Listenmodell::data(const QModelIndex &index, int rolle) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (rolle == Qt::DisplayRole || rolle == Qt::EditRole || rolle == Qt::CheckStateRole) {
        const QString feld = feldname(index.column());
        const auto berechnet = m_berechnet.constFind(feld.toLower());
        if (berechnet != m_berechnet.cend()) {
            // A calculated column has text but never a check box.
            if (rolle == Qt::CheckStateRole)
                return {};
            // All source fields are secured before the row is fetched; doing it afterwards could
            // discard the page the pointer leads into.
            for (const QString &quelle : berechnet->quellfelder)
                feldSichern(m_menge->feldindex(quelle));
            const Listenzeile *z = zeile(index.row());
            return z ? QVariant(this->berechnet(*z, *berechnet)) : QVariant();
        }
        const int feldindex = m_menge->feldindex(feld);
        // In an editable list a Boolean field is shown by its check box alone, so its text stays
        // empty further down. A list for reading shows "ja" or "nein" instead.
        const bool schalter = m_bearbeitbar && feldindex >= 0 && m_menge->spalte(feldindex).art == Feldart::Logisch;
        const QVariant wert = zellwert(index.row(), feld);
        if (rolle == Qt::CheckStateRole)
            return schalter ? QVariant(wert.toBool() ? Qt::Checked : Qt::Unchecked) : QVariant();
        if (schalter)
            return {};
        return rolle == Qt::EditRole ? wert : QVariant(formatiert(wert, feld));
    }
    if (rolle == Qt::TextAlignmentRole && !m_alleFelder)
        return int(m_spalten.value(index.column()).ausrichtung);
    // The column's colour comes first, then the cell's, then the row's; the first valid one wins.
    // The line of a record being inserted is left out, as no row has been read for it.
    if (rolle == Qt::BackgroundRole && (m_zellenfarbe || m_zeilenfarbe || !m_farbspalten.isEmpty())
        && index.row() < m_anzahl) {
        QColor farbe;
        if (const auto spalte = m_farbspalten.constFind(feldname(index.column()).toLower());
            spalte != m_farbspalten.cend())
            farbe = (*spalte)(wert(index.row(), feldname(index.column())));
        if (!farbe.isValid() && m_zellenfarbe)
            farbe = m_zellenfarbe(*this, index.row(), index.column());
        if (!farbe.isValid() && m_zeilenfarbe)
            farbe = m_zeilenfarbe(*this, index.row());
        return farbe.isValid() ? QVariant(farbe) : QVariant();
    }
    if (rolle == Qt::FontRole && m_zeilenfett && m_zeilenfett(*this, index.row())) {
        QFont fett;
        fett.setBold(true);
        return fett;
    }
    return {};
}

// Tells whether the row is the one the dataset is working on: the extra last line while inserting,
// or the row with the cursor's key while editing.
bool Listenmodell::bearbeiteteZeile(int zeile) const
{
    const Zustand z = m_menge->state();
    if (z == Zustand::Einfuegen)
        return m_einfuegen && zeile == m_anzahl;
    return z == Zustand::Bearbeiten && zeile < m_anzahl
           && wert(zeile, QStringLiteral("zaehler")) == m_menge->value(QStringLiteral("zaehler"));
}

QVariant Listenmodell::zellwert(int zeile, const QString &feld) const
{
    // The pages hold the values as they were read, so input not yet saved has to come from the
    // dataset.
    if (m_bearbeitbar && bearbeiteteZeile(zeile))
        return m_menge->hasField(feld) ? m_menge->value(feld) : QVariant();
    return wert(zeile, feld);
}

void Listenmodell::setBearbeitbar(bool an)
{
    beginResetModel();
    m_bearbeitbar = an;
    // Editing may be switched on while an insertion is already under way; the extra line must then
    // exist from the start.
    m_einfuegen = an && m_menge->state() == Zustand::Einfuegen;
    endResetModel();
}

// Follows the dataset into and out of inserting by adding or removing the last line. m_einfuegen
// changes between the begin and end calls because rowCount() depends on it.
void Listenmodell::zustandFolgen()
{
    if (!m_bearbeitbar)
        return;
    const bool einfuegen = m_menge->state() == Zustand::Einfuegen;
    const int ende = int(m_anzahl);
    if (einfuegen && !m_einfuegen) {
        beginInsertRows({}, ende, ende);
        m_einfuegen = true;
        endInsertRows();
    } else if (!einfuegen && m_einfuegen) {
        beginRemoveRows({}, ende, ende);
        m_einfuegen = false;
        endRemoveRows();
    }
    // Which row takes its values from the dataset may have changed with the state, so all cells
    // are asked for again.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

Qt::ItemFlags Listenmodell::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!m_bearbeitbar || !index.isValid())
        return f;
    const QString feld = feldname(index.column());
    const int feldindex = m_menge->feldindex(feld);
    // Calculated columns without a field in the dataset, and the key itself, cannot be edited;
    // setData() applies the same rule.
    if (feldindex < 0 || feld.compare(QStringLiteral("zaehler"), Qt::CaseInsensitive) == 0)
        return f;
    if (m_menge->spalte(feldindex).art == Feldart::Logisch)
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

// Checks and converts the input, moves the dataset to the row's record if necessary, and sets the
// value there. Nothing is saved here, so the dataset stays in its editing state.
bool Listenmodell::setData(const QModelIndex &index, const QVariant &eingabe, int rolle)
{
    if (!m_bearbeitbar || !index.isValid() || index.row() >= rowCount()
        || (rolle != Qt::EditRole && rolle != Qt::CheckStateRole))
        return false;
    const QString feld = feldname(index.column());
    const int feldindex = m_menge->feldindex(feld);
    if (feldindex < 0 || feld.compare(QStringLiteral("zaehler"), Qt::CaseInsensitive) == 0)
        return false;
    const Feldart art = m_menge->spalte(feldindex).art;
    QVariant wert = rolle == Qt::CheckStateRole ? QVariant(eingabe.toInt() == Qt::Checked) : eingabe;
    // A number that is not one is refused; an empty text clears the field.
    if (wert.metaType().id() == QMetaType::QString && wert.toString().trimmed().isEmpty() && art != Feldart::Text
        && art != Feldart::Memo) {
        // Blanks alone clear a number or date field, while text and memo fields keep them as
        // entered.
        wert = QVariant();
    } else if (wert.isValid() && !wert.isNull()) {
        const QVariant umgewandelt = Feldwert(wert, art);
        if (!umgewandelt.isValid() && art != Feldart::Text && art != Feldart::Memo)
            return false;
        wert = umgewandelt;
    }
    if (!bearbeiteteZeile(index.row())) {
        // The line after the last row can be written only while the dataset is inserting;
        // otherwise no record belongs to it.
        if (index.row() >= m_anzahl)
            return false;
        const QVariant zaehler = this->wert(index.row(), QStringLiteral("zaehler"));
        // The cursor is moved by key and not by row number. If it already stands on the record in
        // the display state, the search is spared.
        if (m_menge->value(QStringLiteral("zaehler")) != zaehler || m_menge->state() != Zustand::Anzeigen) {
            if (!m_menge->locate(QStringLiteral("zaehler"), zaehler))
                return false;
        }
        m_menge->edit();
    }
    m_menge->setValue(feld, wert);
    if (rowCount() > 0)
        Q_EMIT dataChanged(this->index(0, 0), this->index(rowCount() - 1, columnCount() - 1));
    return true;
}

QVariant Listenmodell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const
{
    if (richtung == Qt::Vertical)
        return rolle == Qt::DisplayRole ? QVariant(abschnitt + 1) : QVariant();
    if (abschnitt < 0 || abschnitt >= columnCount())
        return {};
    // Automatic columns have no stored title, so the empty one here leads to the field's title
    // below.
    const Listenspalte s = m_alleFelder ? Listenspalte{feldname(abschnitt), {}} : m_spalten.at(abschnitt);
    switch (rolle) {
    case Qt::DisplayRole:
    case Qt::EditRole: return s.titel.isEmpty() ? Feldtitel(*m_menge, s.feld) : s.titel;
    case Qt::TextAlignmentRole: return int(s.titelausrichtung);
    case DatenausrichtungRolle: return int(s.ausrichtung);
    case Qt::ToolTipRole: return m_spaltenhinweis ? QVariant(m_spaltenhinweis(s.feld)) : QVariant();
    default: return {};
    }
}

bool Listenmodell::setHeaderData(int abschnitt, Qt::Orientation richtung, const QVariant &wert, int rolle)
{
    if (richtung != Qt::Horizontal || abschnitt < 0 || abschnitt >= columnCount())
        return false;
    // The automatic columns must be fixed first, as otherwise m_spalten would have no entry at
    // this index.
    spaltenFestlegen();
    Listenspalte &s = m_spalten[abschnitt];
    switch (rolle) {
    case Qt::DisplayRole:
    case Qt::EditRole: s.titel = wert.toString(); break;
    case Qt::TextAlignmentRole: s.titelausrichtung = ausrichtungAusWert(wert); break;
    case DatenausrichtungRolle:
        s.ausrichtung = ausrichtungAusWert(wert);
        // The alignment also applies to the cells below the header, so they are announced too,
        // provided rows have been read.
        if (m_anzahl > 0)
            Q_EMIT dataChanged(index(0, abschnitt), index(int(m_anzahl) - 1, abschnitt),
                               {Qt::TextAlignmentRole});
        break;
    default: return false;
    }
    Q_EMIT headerDataChanged(Qt::Horizontal, abschnitt, abschnitt);
    return true;
}

QString Feldzeile::zahltext(int name) const
{
    const QVariant w = wert(name);
    // An empty value stays an empty text instead of becoming "0".
    return w.isNull() || w.toString().isEmpty() ? QString() : QString::number(w.toInt());
}

// Hands each row of the list to the callback, with the values found by their place in namen. The
// rows are read as one pass in compact form, so only the current block is in memory when the list
// can be paged.
void Felderlesen(const Datenmenge &liste, const QStringList &namen, const std::function<void(const Feldzeile &)> &jede)
{
    QVector<int> felder;
    for (const QString &name : namen)
        felder << liste.feldindex(name);
    const Listenleser leser(liste, felder, true, true);
    QVector<int> stelle;   // where each name's value stands in a row read; -1 for a field the list lacks
    // The reader drops unknown fields and appends keys, so positions are taken from its own field
    // list and not from namen.
    for (const int feld : std::as_const(felder))
        stelle << (feld < 0 ? -1 : int(leser.felder().indexOf(feld)));
    constexpr qint64 kBlock = 1000;
    for (qint64 ab = 0;; ab += kBlock) {
        const QVector<Listenzeile> block = leser.lesen(ab, kBlock);
        for (const Listenzeile &zeile : block)
            jede(Feldzeile(zeile, stelle));
        // 2500 rows come as 1000, 1000 and 500, and the short block ends the loop. A list that
        // cannot be paged hands over all rows first and an empty block afterwards.
        if (block.size() < kBlock)
            break;
    }
}

// Reads all rows matching the condition at once, in compact form and in the order of felder.
// Unlike Listenleser it does not filter the indexes, so each must belong to a field of the
// dataset.
QVector<Listenzeile> Listenauswahllesen(const Datenmenge &menge, const QVector<int> &felder, const QString &bedingung)
{
    QVector<Listenzeile> zeilen;
    if (!menge.active())
        return zeilen;
    const Listenabfrage abfrage = menge.listenauswahl(felder, bedingung);
    Verbindung *v = menge.verbindung();
    QSqlQuery q = abfrage.benannt.isEmpty() ? v->ausfuehren(abfrage.sql, abfrage.werte)
                                            : v->ausfuehren(abfrage.sql, abfrage.benannt);
    QVector<int> spalten;
    for (const int feld : felder)
        spalten << (abfrage.felder.isEmpty() ? feld : int(abfrage.felder.indexOf(feld)));
    while (q.next()) {
        Listenzeile zeile(felder.size());
        for (qsizetype k = 0; k < felder.size(); ++k)
            zeile[k] = Feldwert(q.value(spalten.at(k)), menge.spalte(felder.at(k)).art);
        zeilen.append(std::move(zeile));
    }
    // A fault that ended the rows early is never taken for their end.
    if (q.lastError().type() != QSqlError::NoError)
        throw Datenbankfehler(Datenbankfehlertext(q.lastError()), abfrage.sql);
    return zeilen;
}

// Returns each key once, in the order of its first appearance, even if the list shows a record in
// several rows.
QList<int> Gelistetezaehler(const Datenmenge &liste)
{
    QList<int> zaehler;
    const int feld = liste.feldindex(QStringLiteral("zaehler"));
    if (!liste.active() || feld < 0)
        return zaehler;
    QSet<int> gesehen;
    // The requested field stands first in a compact row, even when further key fields are
    // appended, so value(0) below is always the key.
    const Listenleser leser(liste, {feld}, true);
    for (qint64 ab = 0;; ab += 5000) {
        const QVector<Listenzeile> block = leser.lesen(ab, 5000);
        // Runs until an empty block, so one read follows the last rows; a list that cannot be
        // paged answers that one with nothing.
        if (block.isEmpty())
            break;
        for (const Listenzeile &z : block) {
            const int g = z.value(0).toInt();
            if (!gesehen.contains(g)) {
                gesehen.insert(g);
                zaehler << g;
            }
        }
    }
    return zaehler;
}
