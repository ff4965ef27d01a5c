#include "data/Abfragebau.h"

#include "data/Verbindung.h"

#include <QDateTime>
#include <QSet>

namespace {
QString unquotiert(QString ausdruck)
{
    ausdruck.remove(QLatin1Char('"'));
    ausdruck.remove(QLatin1Char('`'));
    return ausdruck.toLower();
}

bool wortzeichen(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }
} // namespace

// ---- Auswahlliste -------------------------------------------------------------

Auswahlliste::Auswahlliste(Verbindung &verbindung) : m_verbindung(verbindung) {}

int Auswahlliste::index(const QString &name) const
{
    for (int i = 0; i < m_eintraege.size(); ++i)
        if (m_eintraege.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString Auswahlliste::freierName(const QString &wunsch) const
{
    if (index(wunsch) < 0)
        return wunsch;
    for (int n = 1;; ++n) {
        const QString name = wunsch + QLatin1Char('_') + QString::number(n);
        if (index(name) < 0)
            return name;
    }
}

void Auswahlliste::alle(const QString &tabelle)
{
    const Tabellenschema *schema = m_verbindung.tabellenschema(tabelle);
    if (!schema)
        throw Datenbankfehler(QStringLiteral("Die Tabelle \"%1\" ist in der Datenbank nicht vorhanden.").arg(tabelle));
    for (const Spalte &s : schema->spalten)
        spalte(tabelle, s.name);
}

void Auswahlliste::spalte(const QString &tabelle, const QString &spalte, const QString &name)
{
    const Dialekt &d = m_verbindung.dialekt();
    ausdruck(d.bezeichner(tabelle) + QLatin1Char('.') + d.bezeichner(spalte), name.isEmpty() ? spalte : name);
}

void Auswahlliste::ausdruck(const QString &sql, const QString &name)
{
    m_eintraege.append({sql, freierName(name)});
}

QString Auswahlliste::sql() const
{
    const Dialekt &d = m_verbindung.dialekt();
    QStringList teile;
    teile.reserve(m_eintraege.size());
    for (const Eintrag &e : m_eintraege)
        teile << e.ausdruck + QStringLiteral(" as ") + d.bezeichner(e.name);
    return teile.join(QStringLiteral(", "));
}

QString Auswahlliste::ausdruckVon(const QString &name) const
{
    const int i = index(name);
    return i < 0 ? QString() : m_eintraege.at(i).ausdruck;
}

QString Auswahlliste::nameVon(const QString &name) const
{
    int i = index(name);
    if (i < 0 && name.contains(QLatin1Char('.'))) {
        // A qualified column ("fuehrungen.von") stands for the column that selects it.
        const QString gesucht = unquotiert(name.trimmed());
        for (int k = 0; k < m_eintraege.size() && i < 0; ++k)
            if (unquotiert(m_eintraege.at(k).ausdruck) == gesucht)
                i = k;
    }
    return i < 0 ? QString() : m_eintraege.at(i).name;
}

const Dialekt &Auswahlliste::dialekt() const { return m_verbindung.dialekt(); }

QStringList Auswahlliste::namen() const
{
    QStringList liste;
    for (const Eintrag &e : m_eintraege)
        liste << e.name;
    return liste;
}

// ---- Bedingungen ----------------------------------------------------------------

void Bedingungen::und(const QString &sql, const QVariantList &werte)
{
    m_teile << sql;
    m_werte << werte;
}

QString Bedingungen::sql() const { return m_teile.join(QStringLiteral(" and ")); }

// ---- search patterns -------------------------------------------------------------

namespace {
QString maskiert(const QString &text)
{
    QString ergebnis;
    ergebnis.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == u'!' || c == u'%' || c == u'_')
            ergebnis += QLatin1Char('!');
        ergebnis += c;
    }
    return ergebnis;
}
} // namespace

QString Enthaeltmuster(const QString &text) { return QLatin1Char('%') + maskiert(text) + QLatin1Char('%'); }
QString Beginntmitmuster(const QString &text) { return maskiert(text) + QLatin1Char('%'); }
QString Likebedingung(const QString &ausdruck) { return ausdruck + QStringLiteral(" like ? escape '!'"); }

// ---- condition texts -------------------------------------------------------------

namespace {
// The position after the quoted text or identifier that starts at `i`: it runs
// to its closing quote; a doubled quote stands for itself, and on MariaDB a
// backslash escapes the next character inside quoted texts.
qsizetype zitatende(const QString &text, qsizetype i, const Dialekt &dialekt)
{
    const QChar c = text.at(i);
    const qsizetype n = text.size();
    qsizetype k = i + 1;
    while (k < n) {
        const QChar z = text.at(k);
        if (z == u'\\' && c != u'`' && dialekt.istMySQL()) {
            k += 2;
            continue;
        }
        if (z == c) {
            if (k + 1 < n && text.at(k + 1) == c) {
                k += 2;
                continue;
            }
            break;
        }
        ++k;
    }
    return qMin(k + 1, n);
}

// What a bare word becomes; with punktWeglassen the dot right after it goes too.
struct Wortersatz
{
    QString text;
    bool punktWeglassen = false;
};

QString Woerterumschreiben(const QString &bedingung, const Dialekt &dialekt,
                           const std::function<Wortersatz(const QString &, QChar, QChar)> &ersetzen)
{
    QString ergebnis;
    ergebnis.reserve(bedingung.size() + 32);
    const qsizetype n = bedingung.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = bedingung.at(i);
        if (c == u'\'' || c == u'"' || c == u'`') {
            const qsizetype k = zitatende(bedingung, i, dialekt);
            ergebnis += QStringView(bedingung).mid(i, k - i);
            i = k;
            continue;
        }
        if (wortzeichen(c)) {
            qsizetype k = i;
            while (k < n && wortzeichen(bedingung.at(k)))
                ++k;
            const QString wort = bedingung.mid(i, k - i);
            const QChar vorher = i > 0 ? bedingung.at(i - 1) : QChar();
            const QChar nachher = k < n ? bedingung.at(k) : QChar();
            // A number such as 1.5 is no name.
            if (c.isDigit()) {
                ergebnis += wort;
            } else {
                const Wortersatz ersatz = ersetzen(wort, vorher, nachher);
                ergebnis += ersatz.text;
                if (ersatz.punktWeglassen && nachher == u'.')
                    ++k;
            }
            i = k;
            continue;
        }
        ergebnis += c;
        ++i;
    }
    return ergebnis;
}

} // namespace

QString Bezeichnerumschreiben(const QString &bedingung, const Dialekt &dialekt,
                              const std::function<QString(const QString &, QChar, QChar)> &ersetzen)
{
    return Woerterumschreiben(bedingung, dialekt, [&](const QString &wort, QChar vorher, QChar nachher) {
        return Wortersatz{ersetzen(wort, vorher, nachher)};
    });
}

QString Spaltequalifizieren(const QString &bedingung, const QString &spalte, const QString &tabelle,
                            const Dialekt &dialekt)
{
    return Bezeichnerumschreiben(bedingung, dialekt, [&](const QString &wort, QChar vorher, QChar nachher) {
        if (vorher != u'.' && nachher != u'.' && wort.compare(spalte, Qt::CaseInsensitive) == 0)
            return tabelle + QLatin1Char('.') + spalte;
        return wort;
    });
}

QString Tabellenpraefixentfernen(const QString &bedingung, const QString &tabelle, const Dialekt &dialekt)
{
    // The qualifier and the dot after it go together.
    return Woerterumschreiben(bedingung, dialekt, [&](const QString &wort, QChar vorher, QChar nachher) {
        if (vorher != u'.' && nachher == u'.' && wort.compare(tabelle, Qt::CaseInsensitive) == 0)
            return Wortersatz{QString(), true};
        return Wortersatz{wort};
    });
}

QString Spalteumbenennen(const QString &bedingung, const QString &alt, const QString &neu, const Dialekt &dialekt)
{
    return Bezeichnerumschreiben(bedingung, dialekt, [&](const QString &wort, QChar vorher, QChar nachher) {
        if (vorher != u'.' && nachher != u'.' && wort.compare(alt, Qt::CaseInsensitive) == 0)
            return neu;
        return wort;
    });
}

QString Bedingungstext(const QString &text)
{
    const QString t = text.trimmed();
    return t == u"()" ? QString() : t;
}

// ---- statements -------------------------------------------------------------------

Anweisungsteile Anweisungzerlegen(const QString &sql, const Dialekt &dialekt)
{
    QString text = sql.trimmed();
    while (text.endsWith(QLatin1Char(';')))
        text = text.chopped(1).trimmed();
    Anweisungsteile teile;
    teile.kern = text;
    // The words and commas outside brackets and quotes, with their positions.
    struct Stelle
    {
        QString wort;   // lower case; "," for a comma
        qsizetype ab, bis;
    };
    QVector<Stelle> oben;
    int tiefe = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        if (c == u'\'' || c == u'"' || c == u'`') {
            const qsizetype k = zitatende(text, i, dialekt);
            if (tiefe == 0)
                oben.append({QString(c), i, k});
            i = k;
        } else if (wortzeichen(c)) {
            qsizetype k = i;
            while (k < n && wortzeichen(text.at(k)))
                ++k;
            if (tiefe == 0)
                oben.append({text.mid(i, k - i).toLower(), i, k});
            i = k;
        } else {
            if (c == u'(')
                ++tiefe;
            else if (c == u')')
                --tiefe;
            else if (c == u',' && tiefe == 0)
                oben.append({QStringLiteral(","), i, i + 1});
            ++i;
        }
    }
    if (oben.isEmpty() || oben.first().wort != u"select" || tiefe != 0)
        return teile;
    teile.einfach = true;
    static const QSet<QString> verwehrt{QStringLiteral("distinct"), QStringLiteral("distinctrow"),
                                        QStringLiteral("group"),    QStringLiteral("having"),
                                        QStringLiteral("union"),    QStringLiteral("intersect"),
                                        QStringLiteral("except"),   QStringLiteral("limit"),
                                        QStringLiteral("offset"),   QStringLiteral("fetch"),
                                        QStringLiteral("for"),      QStringLiteral("window"),
                                        QStringLiteral("into")};
    qsizetype ordnungAb = -1;
    for (qsizetype k = 0; k < oben.size(); ++k) {
        if (verwehrt.contains(oben.at(k).wort))
            teile.einfach = false;
        if (oben.at(k).wort == u"order" && k + 1 < oben.size() && oben.at(k + 1).wort == u"by")
            ordnungAb = k;
    }
    if (ordnungAb < 0)
        return teile;
    teile.kern = text.left(oben.at(ordnungAb).ab).trimmed();
    qsizetype beginn = oben.at(ordnungAb + 1).bis;
    for (qsizetype k = ordnungAb + 2; k <= oben.size(); ++k) {
        if (k == oben.size() || oben.at(k).wort == u",") {
            const qsizetype ende = k == oben.size() ? n : oben.at(k).ab;
            teile.ordnung << text.mid(beginn, ende - beginn).trimmed();
            if (k < oben.size())
                beginn = oben.at(k).bis;
        }
    }
    return teile;
}

// ---- sort and grouping texts -------------------------------------------------------

QString Sortierliste(const QString &sortierung, const Auswahlliste &spalten, const QString &richtung)
{
    if (sortierung.trimmed().isEmpty())
        return {};
    QStringList teile;
    for (const QString &roh : sortierung.split(QLatin1Char(','))) {
        const QString name = spalten.nameVon(roh.trimmed());
        if (name.isEmpty())
            throw Datenbankfehler(QStringLiteral("Nach \"%1\" kann diese Liste nicht sortiert werden.").arg(roh.trimmed()));
        teile << spalten.dialekt().bezeichner(name) + richtung;
    }
    return teile.join(QStringLiteral(", "));
}

QString Gruppierausdruck(const QString &gruppierung, const Auswahlliste &spalten)
{
    const QString name = spalten.nameVon(gruppierung.trimmed());
    if (name.isEmpty())
        throw Datenbankfehler(QStringLiteral("Nach \"%1\" kann diese Liste nicht gruppiert werden.").arg(gruppierung.trimmed()));
    return spalten.ausdruckVon(name);
}

QVariant Schluesselwert(const QString &text)
{
    bool ok = false;
    const qlonglong zahl = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw Datenbankfehler(QStringLiteral("\"%1\" ist keine gültige Nummer.").arg(text));
    return zahl;
}

QVariant Tagesgrenze(Verbindung &verbindung, const QString &tabelle, const QString &spalte, const QDate &tag)
{
    const Tabellenschema *schema = verbindung.tabellenschema(tabelle);
    const int i = schema ? schema->index(spalte) : -1;
    if (i >= 0 && schema->spalten.at(i).art == Feldart::Datum)
        return tag;
    return QDateTime(tag, QTime(0, 0));
}
