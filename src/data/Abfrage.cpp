#include "data/Abfrage.h"

#include "data/Abfragebau.h"
#include "data/Auswahlteile.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>

namespace {
constexpr int kBehalteneSeiten = 6;
constexpr int kErsteSeite = 100;
constexpr qint64 kSchluesselblock = 1000;   // keys bound in one statement
const QString kZaehler = QStringLiteral("zaehler");

Feldart artAusTyp(const QSqlField &feld)
{
    const QMetaType typ = feld.metaType();
    // MariaDB keeps Booleans as tinyint(1); its driver reports them as one-wide characters.
    if ((typ.id() == QMetaType::Char || typ.id() == QMetaType::SChar || typ.id() == QMetaType::UChar)
        && feld.length() == 1)
        return Feldart::Logisch;
    switch (typ.id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar:
        return Feldart::Ganzzahl;
    case QMetaType::Double: case QMetaType::Float: return Feldart::Gleitkomma;
    case QMetaType::Bool: return Feldart::Logisch;
    case QMetaType::QDate: return Feldart::Datum;
    case QMetaType::QDateTime: return Feldart::DatumZeit;
    case QMetaType::QTime: return Feldart::Zeit;
    case QMetaType::QString: return Feldart::Text;
    default: return Feldart::Unbekannt;
    }
}

// Where every join of the statement is a left join on a key, the expression
// of its key column: a block of keys is then read over the statement's tables
// alone, without its condition and order (one row per key whatever the
// condition). Empty otherwise.
QString blockschluessel(const Auswahlteile &auswahl, const QVector<Spalte> &spalten, int schluessel)
{
    // A column, bare or quoted as the query builders write it: "fuehrungen"."zaehler".
    static const QRegularExpression spalte(QStringLiteral("^([`\"]?)\\w+\\1(\\.([`\"]?)\\w+\\3)?$"));
    if (!auswahl.nurSchluesselverbuende() || auswahl.spalten.size() != spalten.size()
        || auswahl.spalten.at(schluessel).name.compare(spalten.at(schluessel).name, Qt::CaseInsensitive) != 0
        || !spalte.match(auswahl.spalten.at(schluessel).ausdruck).hasMatch())
        return {};
    return auswahl.spalten.at(schluessel).ausdruck;
}

// The statements of the key blocks, kept prepared while the dataset is open
// (a child of the dataset, gone when it closes): a further block only binds
// its keys again instead of having the engine parse its thousand marks anew.
class Blockanweisungen : public QObject
{
public:
    using QObject::QObject;
    QHash<QString, Vorbereiteteanweisung> nachText;
};

const QString kBlockanweisungen = QStringLiteral("blockanweisungen");

Vorbereiteteanweisung &blockanweisung(const QObject &menge, const QString &sql)
{
    auto *kind = static_cast<Blockanweisungen *>(menge.findChild<QObject *>(kBlockanweisungen, Qt::FindDirectChildrenOnly));
    if (!kind) {
        kind = new Blockanweisungen(const_cast<QObject *>(&menge));
        kind->setObjectName(kBlockanweisungen);
    }
    // A dataset reads its blocks with one or two column lists; a few are kept.
    if (kind->nachText.size() >= 4 && !kind->nachText.contains(sql))
        kind->nachText.clear();
    return kind->nachText[sql];
}

bool gleicherWert(const QVariant &feld, const QVariant &gesucht, const Suchoptionen &optionen)
{
    const bool feldLeer = !feld.isValid() || feld.isNull();
    const bool gesuchtLeer = !gesucht.isValid() || gesucht.isNull();
    if (feldLeer || gesuchtLeer)
        return feldLeer && gesuchtLeer;
    if (feld.metaType().id() == QMetaType::QString) {
        const Qt::CaseSensitivity gk = optionen.ohneGrossklein ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return optionen.teilschluessel ? feld.toString().startsWith(gesucht.toString(), gk)
                                       : feld.toString().compare(gesucht.toString(), gk) == 0;
    }
    if (feld.metaType().id() == QMetaType::QDateTime || feld.metaType().id() == QMetaType::QDate)
        return ZeitpunktAusWert(feld) == ZeitpunktAusWert(gesucht);
    return feld == gesucht || feld.toString() == gesucht.toString();
}
} // namespace

Abfrage::Abfrage(Verbindung *verbindung, QObject *eltern) : Datenmenge(verbindung, eltern) {}

void Abfrage::setSql(const QString &sql)
{
    if (active())
        close();
    m_sql = sql;
}

void Abfrage::setParameter(const QString &name, const QVariant &wert)
{
    m_benannt.insert(name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name, wert);
}

void Abfrage::setParameterliste(const QVariantList &werte) { m_positionsWerte = werte; }

void Abfrage::clearParameter()
{
    m_benannt.clear();
    m_positionsWerte.clear();
}

bool Abfrage::seitenweise() const
{
    static const QRegularExpression select(QStringLiteral("^\\s*\\(?\\s*(select|with)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression limit(QStringLiteral("\\blimit\\s+\\d+(\\s*(,|offset)\\s*\\d+)?\\s*;?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return select.match(m_sql).hasMatch() && !limit.match(m_sql).hasMatch();
}

QString Abfrage::seitenSql(qint64 anzahl, qint64 ab) const
{
    return listenabfrage().sql + m_verbindung->dialekt().begrenzung(anzahl, ab);
}

Listenabfrage Abfrage::listenabfrage() const
{
    QString sql = m_sql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    return {sql, m_positionsWerte, m_benannt, seitenweise()};
}

QString Abfrage::kernMit(const QVector<int> &felder) const
{
    QStringList namen = m_ordnungsnamen;
    for (const int i : felder)
        namen << m_spalten.at(i).name;
    return Zusammenfassungsanweisung(m_kern, namen.join(QStringLiteral(", ")), m_verbindung->dialekt());
}

Listenabfrage Abfrage::listenabfrage(const QVector<int> &felder) const { return listenauswahl(felder, {}); }

Listenabfrage Abfrage::listenauswahl(const QVector<int> &felder, const QString &bedingung) const
{
    Listenabfrage ganz = listenabfrage();
    const int schluessel = feldindex(kZaehler);
    if (m_kern.isEmpty() || felder.isEmpty() || schluessel < 0)
        return ganz;
    // The order names result columns and ends with the unique key, so the
    // rows come in the statement's own order whatever the columns picked.
    QVector<int> gewaehlt = felder;
    if (!gewaehlt.contains(schluessel))
        gewaehlt << schluessel;
    if (bedingung.isEmpty() && QSet<int>(gewaehlt.cbegin(), gewaehlt.cend()).size() >= fieldCount())
        return ganz;
    QStringList spalten;
    for (const int i : gewaehlt)
        spalten << QStringLiteral("x.") + m_verbindung->dialekt().bezeichner(m_spalten.at(i).name);
    ganz.sql = QStringLiteral("select ") + spalten.join(QStringLiteral(", ")) + QStringLiteral(" from (")
               + kernMit(gewaehlt) + QStringLiteral(") x")
               + (bedingung.isEmpty() ? QString() : QStringLiteral(" where (") + bedingung + QLatin1Char(')'))
               + QStringLiteral(" order by ") + m_schluesselordnung;
    ganz.felder = gewaehlt;
    return ganz;
}

QSqlQuery Abfrage::ausfuehren(const QString &sql) const
{
    if (!m_benannt.isEmpty())
        return m_verbindung->ausfuehren(sql, m_benannt);
    return m_verbindung->ausfuehren(sql, m_positionsWerte);
}

int Abfrage::execSQL()
{
    QSqlQuery abfrage = ausfuehren(m_sql);
    return abfrage.numRowsAffected();
}

void Abfrage::oeffnenIntern()
{
    m_seiten.clear();
    m_seitenfolge.clear();
    m_gesamt = -1;
    m_position = -1;
    m_geteilt = seitenweise();
    QSqlQuery abfrage = ausfuehren(m_geteilt ? seitenSql(ersteSeite(), 0) : m_sql);
    const QSqlRecord satz = abfrage.record();
    QVector<Spalte> spalten;
    for (int i = 0; i < satz.count(); ++i)
        spalten.append({satz.fieldName(i), artAusTyp(satz.field(i)), 0});
    setzeSpalten(spalten);
    QVector<QVector<QVariant>> zeilen;
    while (abfrage.next())
        zeilen.append(leseZeile(abfrage));
    schluesselwegBestimmen(zeilen);
    if (!m_geteilt || zeilen.size() < ersteSeite())
        m_gesamt = zeilen.size();
    m_seiten.insert(0, zeilen);
    m_seitenfolge.append(0);
    setzeLeer();
    if (!zeilen.isEmpty()) {
        m_eof = false;
        gehe(0);
    }
}

void Abfrage::schliessenIntern()
{
    m_seiten.clear();
    m_seitenfolge.clear();
    m_position = -1;
    m_gesamt = -1;
    m_kern.clear();
    m_schluesselstand = Schluesselstand::Unmoeglich;
    m_schluessel.clear();
    m_schluesselposition.clear();
    m_ersteSchluessel.clear();
    delete findChild<QObject *>(kBlockanweisungen, Qt::FindDirectChildrenOnly);
}

void Abfrage::schluesselwegBestimmen(const QVector<QVector<QVariant>> &erste)
{
    m_kern.clear();
    m_schluesselstand = Schluesselstand::Unmoeglich;
    m_schluessel.clear();
    m_schluesselposition.clear();
    m_ersteSchluessel.clear();
    const int schluessel = feldindex(kZaehler);
    if (!m_geteilt || !m_benannt.isEmpty() || schluessel < 0)
        return;
    if (!eindeutigeNamen())
        return;
    const Dialekt &d = m_verbindung->dialekt();
    const Anweisungsteile teile = Anweisungzerlegen(m_sql, d);
    if (!teile.einfach || teile.ordnung.isEmpty())
        return;
    // Each item of the order a result column, the key last: then the order is total.
    static const QRegularExpression begriff(QStringLiteral("^([`\"]?)(\\w+)\\1(\\s+(asc|desc))?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList ordnung, namen;
    int letzte = -1;
    for (const QString &teil : teile.ordnung) {
        const QRegularExpressionMatch t = begriff.match(teil);
        letzte = t.hasMatch() ? feldindex(t.captured(2)) : -1;
        if (letzte < 0)
            return;
        namen << m_spalten.at(letzte).name;
        ordnung << QStringLiteral("x.") + d.bezeichner(m_spalten.at(letzte).name)
                       + (t.captured(4).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0 ? QStringLiteral(" desc")
                                                                                                : QString());
    }
    if (letzte != schluessel)
        return;
    for (const QVector<QVariant> &zeile : erste) {
        bool zahl = false;
        const qint64 k = zeile.at(schluessel).toLongLong(&zahl);
        if (!zahl)
            return;
        m_ersteSchluessel << k;
    }
    m_kern = teile.kern;
    m_ordnungsnamen = namen;
    m_schluesselordnung = ordnung.join(QStringLiteral(", "));
    m_schluesselspalte = QStringLiteral("x.") + d.bezeichner(m_spalten.at(schluessel).name);
    m_schluesselstand = Schluesselstand::Ungelesen;
}

// The result columns can be told apart by name, as a statement over the result needs.
bool Abfrage::eindeutigeNamen() const
{
    QSet<QString> namen;
    for (const Spalte &s : m_spalten) {
        if (namen.contains(s.name.toLower()))
            return false;
        namen.insert(s.name.toLower());
    }
    return true;
}

bool Abfrage::schluesselLesen() const
{
    if (m_schluesselstand != Schluesselstand::Ungelesen)
        return m_schluesselstand == Schluesselstand::Gelesen;
    m_schluesselstand = Schluesselstand::Unmoeglich;
    QVector<qint64> schluessel;
    QHash<qint64, qint64> position;
    try {
        QSqlQuery q = ausfuehren(QStringLiteral("select ") + m_schluesselspalte + QStringLiteral(" from (") + kernMit({})
                                 + QStringLiteral(") x order by ") + m_schluesselordnung);
        while (q.next()) {
            bool zahl = false;
            const qint64 k = q.value(0).toLongLong(&zahl);
            if (!zahl || position.contains(k))
                return false;
            position.insert(k, schluessel.size());
            schluessel.append(k);
        }
    } catch (const Datenbankfehler &fehler) {
        // The pages are then read by position, which reports a lasting fault itself.
        qWarning("Die Schlüssel der Liste konnten nicht gelesen werden: %s", qPrintable(fehler.text()));
        return false;
    }
    // The keys must list the rows in the order the first page was read in.
    for (qsizetype i = 0; i < m_ersteSchluessel.size(); ++i)
        if (i >= schluessel.size() || schluessel.at(i) != m_ersteSchluessel.at(i))
            return false;
    m_schluessel = std::move(schluessel);
    m_schluesselposition = std::move(position);
    m_schluesselstand = Schluesselstand::Gelesen;
    return true;
}

qint64 Abfrage::listenlaenge() const
{
    return active() && schluesselLesen() ? m_schluessel.size() : -1;
}

QVector<QVector<QVariant>> Abfrage::listenanfang(qint64 anzahl, bool &ganz) const
{
    const auto erste = m_seiten.constFind(0);
    ganz = false;
    if (!active() || erste == m_seiten.cend())
        return {};
    const QVector<QVector<QVariant>> zeilen = erste->mid(0, anzahl);
    ganz = m_gesamt >= 0 && m_gesamt <= zeilen.size();
    return zeilen;
}

qint64 Abfrage::listenposition(const QVariant &zaehler) const
{
    if (m_schluesselstand != Schluesselstand::Gelesen)
        return -1;
    bool zahl = false;
    const qint64 k = zaehler.toLongLong(&zahl);
    return zahl ? m_schluesselposition.value(k, -1) : -1;
}

QVector<QVector<QVariant>> Abfrage::listenabschnitt(qint64 ab, qint64 anzahl, const QVector<int> &felder) const
{
    QVector<QVector<QVariant>> zeilen;
    if (!active() || !schluesselLesen() || ab < 0 || ab >= m_schluessel.size() || anzahl <= 0)
        return zeilen;
    const qint64 bis = qMin<qint64>(m_schluessel.size(), ab + anzahl);
    zeilen.resize(bis - ab);
    const int schluessel = feldindex(kZaehler);
    // The fields a row holds, in order: every field, or those asked for.
    QVector<int> gewaehlt = felder;
    if (gewaehlt.isEmpty())
        for (int i = 0; i < fieldCount(); ++i)
            gewaehlt << i;
    // The statement of a block: the columns asked for (and the key) over the
    // statement's tables by the keys alone, with the values of their ? marks;
    // else every column of the statement's result picked by the keys.
    QString kopf;
    QVariantList kopfwerte;
    QVector<int> gelesen;   // the result column each column read is
    const Dialekt &d = m_verbindung->dialekt();
    const Auswahlteile auswahl = Auswahlzerlegen(m_sql, d);
    const QString schluesselausdruck = blockschluessel(auswahl, m_spalten, schluessel);
    if (!schluesselausdruck.isEmpty()) {
        gelesen = gewaehlt;
        if (!gelesen.contains(schluessel))
            gelesen << schluessel;
        QVector<int> tabellen;
        for (int t = 0; t < auswahl.tabellen.size(); ++t)
            tabellen << t;
        QVector<int> spaltenab;   // the first value of each column's marks
        int wert = 0;
        for (const Auswahlteile::Ergebnisspalte &sp : auswahl.spalten) {
            spaltenab << wert;
            wert += Markenzahl(sp.text, d);
        }
        for (const int i : gelesen)
            for (int m = 0; m < Markenzahl(auswahl.spalten.at(i).text, d); ++m)
                kopfwerte << m_positionsWerte.value(spaltenab.at(i) + m);
        for (const Auswahlteile::Tabelle &t : auswahl.tabellen)
            for (int m = 0; m < Markenzahl(t.text, d); ++m)
                kopfwerte << m_positionsWerte.value(wert++);
        kopf = auswahl.kopf(gelesen, tabellen) + QStringLiteral(" where ") + schluesselausdruck;
    } else {
        for (int i = 0; i < fieldCount(); ++i)
            gelesen << i;
        kopf = QStringLiteral("select * from (") + m_kern + QStringLiteral(") x where ") + m_schluesselspalte;
        kopfwerte = m_positionsWerte;
    }
    const int schluesselgelesen = int(gelesen.indexOf(schluessel));
    QVector<int> quelle;   // the column read for each field of a row
    for (const int f : gewaehlt)
        quelle << int(gelesen.indexOf(f));
    QVector<Feldart> arten;
    for (const int f : gewaehlt)
        arten << m_spalten.at(f).art;
    // Every block binds the same number of keys, so that one statement serves
    // them all; a short block repeats its last key (the rows stay the block's).
    // A short read binds as many keys as it asks for, rounded up to a power of
    // two, so that a few statements serve every length and a page of a few
    // rows does not have the engine parse a thousand marks.
    qint64 marken = 64;
    while (marken < bis - ab)
        marken *= 2;
    marken = std::min({marken, kSchluesselblock, qint64(m_schluessel.size())});
    QString liste;
    for (qint64 i = 0; i < marken; ++i)
        liste += i > 0 ? QStringLiteral(", ?") : QStringLiteral("?");
    const QString sql = kopf + QStringLiteral(" in (") + liste + QLatin1Char(')');
    Vorbereiteteanweisung &anweisung = blockanweisung(*this, sql);
    for (qint64 von = ab; von < bis; von += kSchluesselblock) {
        const qint64 ende = qMin(bis, von + kSchluesselblock);
        QVariantList werte = kopfwerte;
        werte.reserve(kopfwerte.size() + marken);
        for (qint64 i = von; i < von + marken; ++i)
            werte << m_schluessel.at(qMin(i, ende - 1));
        QSqlQuery q = m_verbindung->wiederholen(anweisung, sql, werte);
        while (q.next()) {
            const qint64 position = m_schluesselposition.value(q.value(schluesselgelesen).toLongLong(), -1);
            if (position < von || position >= ende)
                continue;
            QVector<QVariant> zeile;
            zeile.reserve(gewaehlt.size());
            for (int k = 0; k < gewaehlt.size(); ++k)
                zeile.append(Feldwert(q.value(quelle.at(k)), arten.at(k)));
            zeilen[position - ab] = std::move(zeile);
        }
        // The statement stays prepared but lets go of the connection between blocks.
        q.finish();
    }
    // A row deleted since the keys were read keeps its place with its key.
    const qsizetype schluesselstelle = gewaehlt.indexOf(schluessel);
    for (qint64 i = 0; i < zeilen.size(); ++i) {
        if (zeilen.at(i).isEmpty()) {
            zeilen[i] = QVector<QVariant>(gewaehlt.size());
            if (schluesselstelle >= 0)
                zeilen[i][schluesselstelle] = Feldwert(m_schluessel.at(ab + i), m_spalten.at(schluessel).art);
        }
    }
    return zeilen;
}

const QVector<QVariant> *Abfrage::zeileBei(qint64 index)
{
    if (index < 0 || (m_gesamt >= 0 && index >= m_gesamt))
        return nullptr;
    if (!m_geteilt)
        return &m_seiten[0].at(index);
    const Seitenlage l = lage(index);
    const qint64 seite = l.seite;
    auto it = m_seiten.find(seite);
    if (it == m_seiten.end()) {
        QVector<QVector<QVariant>> zeilen;
        // A list walked on from its first page reads the next page by
        // position; the keys are read only for what lies further on.
        if (seite > 0 && (seite > 1 || m_schluesselstand == Schluesselstand::Gelesen) && schluesselLesen()) {
            m_gesamt = m_schluessel.size();
            zeilen = listenabschnitt(l.ab, l.anzahl);
        } else {
            QSqlQuery abfrage = ausfuehren(seitenSql(l.anzahl, l.ab));
            while (abfrage.next())
                zeilen.append(leseZeile(abfrage));
        }
        if (zeilen.size() < l.anzahl)
            m_gesamt = l.ab + zeilen.size();
        it = m_seiten.insert(seite, zeilen);
        m_seitenfolge.append(seite);
        while (m_seitenfolge.size() > kBehalteneSeiten) {
            const qint64 alt = m_seitenfolge.takeFirst();
            if (alt != seite)
                m_seiten.remove(alt);
        }
        it = m_seiten.find(seite);
    } else {
        m_seitenfolge.removeOne(seite);
        m_seitenfolge.append(seite);
    }
    const qint64 innen = index - l.ab;
    if (innen >= it->size())
        return nullptr;
    return &it->at(innen);
}

int Abfrage::ersteSeite() const { return m_ohneZeilen ? 0 : qMin(kErsteSeite, qMax(1, m_seitengroesse / 2)); }

Abfrage::Seitenlage Abfrage::lage(qint64 index) const
{
    const qint64 erste = ersteSeite();
    if (index < erste)
        return {0, 0, erste};
    const qint64 seite = 1 + (index - erste) / m_seitengroesse;
    return {seite, erste + (seite - 1) * m_seitengroesse, m_seitengroesse};
}

void Abfrage::gehe(qint64 index)
{
    const QVector<QVariant> *zeile = zeileBei(index);
    if (!zeile)
        return;
    m_position = index;
    setzeAktuell(*zeile);
}

void Abfrage::first()
{
    if (!active())
        return;
    checkBrowseMode();
    m_bof = true;
    if (zeileBei(0)) {
        m_eof = false;
        gehe(0);
    } else {
        setzeLeer();
        m_position = -1;
    }
    meldeBewegung();
}

void Abfrage::next()
{
    checkBrowseMode();
    if (!m_hatZeile || !zeileBei(m_position + 1)) {
        m_eof = true;
        return;
    }
    m_bof = false;
    gehe(m_position + 1);
    meldeBewegung();
}

void Abfrage::prior()
{
    checkBrowseMode();
    if (!m_hatZeile || m_position <= 0) {
        m_bof = true;
        return;
    }
    m_eof = false;
    gehe(m_position - 1);
    meldeBewegung();
}

void Abfrage::last()
{
    checkBrowseMode();
    const qint64 anzahl = recordCount();
    m_eof = true;
    if (anzahl <= 0) {
        setzeLeer();
        m_position = -1;
        return;
    }
    m_bof = false;
    gehe(anzahl - 1);
    meldeBewegung();
}

qint64 Abfrage::recordCount()
{
    if (!active())
        return 0;
    if (m_schluesselstand == Schluesselstand::Gelesen)
        m_gesamt = m_schluessel.size();
    if (m_gesamt < 0) {
        QSqlQuery abfrage = ausfuehren(QStringLiteral("select count(*) from (") + listenabfrage().sql
                                       + QStringLiteral(") zaehlung"));
        m_gesamt = abfrage.next() ? abfrage.value(0).toLongLong() : 0;
    }
    return m_gesamt;
}

bool Abfrage::geheGefunden(qint64 index)
{
    if (index < 0 || !zeileBei(index))
        return false;
    m_eof = false;
    m_bof = false;
    gehe(index);
    return true;
}

bool Abfrage::suchen(const QString &felder, const QVariantList &werte, const Suchoptionen &optionen)
{
    const QStringList namen = feldliste(felder);
    QVector<int> indizes;
    for (const QString &n : namen)
        indizes << feldindex(n);
    const auto passt = [&](const QVector<QVariant> &zeile) {
        for (int k = 0; k < indizes.size(); ++k)
            if (!gleicherWert(zeile.at(indizes.at(k)), werte.at(k), optionen))
                return false;
        return true;
    };
    if (namen.size() == 1 && indizes.first() == feldindex(kZaehler) && !werte.first().isNull()) {
        // The key: among the rows at hand, else by the keys of the list.
        for (auto it = m_seiten.cbegin(); it != m_seiten.cend(); ++it) {
            const qint64 ab = it.key() == 0 ? 0 : ersteSeite() + (it.key() - 1) * m_seitengroesse;
            for (qsizetype i = 0; i < it->size(); ++i)
                if (passt(it->at(i)))
                    return geheGefunden(ab + i);
        }
        if (!m_geteilt || (m_gesamt >= 0 && m_gesamt <= ersteSeite()))
            return false;   // every row was at hand
        if (schluesselLesen())
            return geheGefunden(listenposition(werte.first()));
    } else if (namen.size() == 1 && optionen.teilschluessel && optionen.ohneGrossklein) {
        // The beginning of a text, as the type-ahead searches: one numbering statement.
        const qint64 position = nummerieren(namen.first(), werte.first(), true);
        if (position != kNichtnummeriert)
            return geheGefunden(position);
    }
    for (qint64 i = 0;; ++i) {
        const QVector<QVariant> *zeile = zeileBei(i);
        if (!zeile)
            return false;
        if (passt(*zeile))
            return geheGefunden(i);
    }
}

qint64 Abfrage::positionSuchen(const QString &feld, const QVariant &wert, bool beginntMit)
{
    if (!active())
        return -1;
    const qint64 position = nummerieren(feld, wert, beginntMit);
    if (position != kNichtnummeriert)
        return position;
    const bool gefunden = locate(feld, wert, Suchoptionen{beginntMit, beginntMit});
    return gefunden ? recNo() - 1 : -1;
}

qint64 Abfrage::nummerieren(const QString &feld, const QVariant &wert, bool beginntMit)
{
    const Dialekt &d = m_verbindung->dialekt();
    const Anweisungsteile teile = Anweisungzerlegen(m_sql, d);
    if (!m_benannt.isEmpty() || !seitenweise() || !teile.kern.startsWith(QLatin1String("select"), Qt::CaseInsensitive)
        || !eindeutigeNamen())
        return kNichtnummeriert;
    const QString ordnung = teile.ordnung.join(QStringLiteral(", "));
    const QString ergebnis = QStringLiteral("(") + teile.kern + QStringLiteral(") x");
    QVariantList werte = m_positionsWerte;
    const QString spalte = QStringLiteral("x.") + d.bezeichner(feld);
    QString bedingung;
    if (beginntMit) {
        // A fixed prefix: both engines turn it into a range of the column's
        // own collation and use an index on it. A range built here ("last
        // character + 1") is wrong under a collation that folds accents or
        // case ("Jä" up to "Jå" is empty on MariaDB, "Z" up to "[" on SQLite).
        bedingung = Likebedingung(spalte);
        werte << Beginntmitmuster(wert.toString());
    } else {
        bedingung = spalte + QStringLiteral(" = ?");
        werte << wert;
    }

    // A list ordered by one column and the key: the first matching row, then
    // the rows before it counted (NULL sorts first ascending, last descending).
    static const QRegularExpression begriff(QStringLiteral("^[`\"]?(\\w+)[`\"]?( desc)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (teile.ordnung.size() == 2) {
        const QRegularExpressionMatch sortiert = begriff.match(teile.ordnung.at(0));
        const QRegularExpressionMatch schluessel = begriff.match(teile.ordnung.at(1));
        if (sortiert.hasMatch() && schluessel.hasMatch() && !schluessel.hasCaptured(2)) {
            const QString s = QStringLiteral("x.") + d.bezeichner(sortiert.captured(1));
            const QString k = QStringLiteral("x.") + d.bezeichner(schluessel.captured(1));
            const bool absteigend = sortiert.hasCaptured(2);
            QSqlQuery erste = m_verbindung->ausfuehren(QStringLiteral("select ") + k + QStringLiteral(", ") + s
                                                           + QStringLiteral(" from ") + ergebnis + QStringLiteral(" where ")
                                                           + bedingung + QStringLiteral(" order by ") + ordnung
                                                           + d.begrenzung(1),
                                                       werte);
            if (!erste.next())
                return -1;
            const QVariant key = erste.value(0);
            const QVariant sortwert = erste.value(1);
            QVariantList zaehlwerte = m_positionsWerte;
            QString davor;
            if (sortwert.isNull()) {
                davor = (absteigend ? s + QStringLiteral(" is not null or ") : QString()) + QLatin1Char('(') + s
                        + QStringLiteral(" is null and ") + k + QStringLiteral(" < ?)");
                zaehlwerte << key;
            } else {
                davor = (absteigend ? QString() : s + QStringLiteral(" is null or ")) + s
                        + (absteigend ? QStringLiteral(" > ?") : QStringLiteral(" < ?")) + QStringLiteral(" or (") + s
                        + QStringLiteral(" = ? and ") + k + QStringLiteral(" < ?)");
                zaehlwerte << sortwert << sortwert << key;
            }
            return m_verbindung->einzelwert(QStringLiteral("select count(*) from ") + ergebnis + QStringLiteral(" where ")
                                                + davor,
                                            zaehlwerte)
                .toLongLong();
        }
    }
    // Otherwise the rows are numbered over the statement's own result (its order names result columns).
    const QString sql = QStringLiteral("select y.velmor_nr from (select x.*, row_number() over (")
                        + (ordnung.isEmpty() ? QString() : QStringLiteral("order by ") + ordnung)
                        + QStringLiteral(") as velmor_nr from ") + ergebnis + QStringLiteral(") y where ")
                        + QString(bedingung).replace(QStringLiteral("x."), QStringLiteral("y.")) + QStringLiteral(" order by y.velmor_nr")
                        + d.begrenzung(1);
    QSqlQuery q = m_verbindung->ausfuehren(sql, werte);
    return q.next() ? q.value(0).toLongLong() - 1 : -1;
}

bool Abfrage::gehezuPosition(qint64 position)
{
    if (!active())
        return false;
    checkBrowseMode();
    if (!zeileBei(position))
        return false;
    m_eof = false;
    m_bof = false;
    gehe(position);
    meldeBewegung();
    return true;
}
