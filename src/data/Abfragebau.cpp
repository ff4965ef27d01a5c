/*
 * Builds and rewrites SQL as text: select lists with unique result names, conditions joined
 * together with their bound values, like patterns, and condition texts whose names are replaced.
 * Statements are taken apart in stages: a scanner lists the words outside brackets and quotes, one
 * step cuts off the order, the next splits columns, tables and condition, and the last rebuilds a
 * smaller statement for totals. The scanners share one rule for where a quoted stretch ends, so a
 * keyword or ? inside quotes is not mistaken for syntax. This is no full SQL parser: a form it
 * does not recognise leaves a flag unset, which has to be checked before the parts are used.
 */
#include "data/Abfragebau.h"
#include "data/Auswahlteile.h"

#include "data/Schema.h"
#include "data/Verbindung.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

namespace {
// Makes differently quoted spellings comparable: `Fuehrungen`.`von` and fuehrungen.von both become
// fuehrungen.von. The result serves comparison only and is not written into a statement.
QString unquotiert(QString ausdruck)
{
    ausdruck.remove(QLatin1Char('"'));
    ausdruck.remove(QLatin1Char('`'));
    return ausdruck.toLower();
}

// Digits count as word characters, so a number is scanned as a word too; scanners that care look
// at its first character.
bool wortzeichen(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }
} // namespace

// ---- Auswahlliste -------------------------------------------------------------

Auswahlliste::Auswahlliste(Verbindung &verbindung) : m_verbindung(verbindung) {}

// Ignores case, so "Name" and "name" cannot both be result names of one list. Returns -1 when the
// name is free.
int Auswahlliste::index(const QString &name) const
{
    for (int i = 0; i < m_eintraege.size(); ++i)
        if (m_eintraege.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Tries the wished name first, then numbered ones: with "name" and "name_1" taken, the result is
// "name_2".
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

// Adds the table's columns in schema order. Names already in the list get a number, so calling
// this for two tables that both have "name" yields "name" and "name_1". An unknown table throws
// before anything is added.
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

// Columns added by alle and spalte end up here too, which keeps the result names unique. The name
// given is therefore only a wish; nameVon finds a renamed column by its qualified form.
void Auswahlliste::ausdruck(const QString &sql, const QString &name)
{
    m_eintraege.append({sql, freierName(name)});
}

QString Auswahlliste::sql() const
{
    const Dialekt &d = m_verbindung.dialekt();
    QStringList teile;
    teile.reserve(m_eintraege.size());
    // The expression goes in as it stands and only the name is quoted, so a caller of ausdruck
    // must pass finished SQL.
    for (const Eintrag &e : m_eintraege)
        teile << e.ausdruck + QStringLiteral(" as ") + d.bezeichner(e.name);
    return teile.join(QStringLiteral(", "));
}

QString Auswahlliste::ausdruckVon(const QString &name) const
{
    const int i = index(name);
    return i < 0 ? QString() : m_eintraege.at(i).ausdruck;
}

// Looks for a result name first and only then for a qualified column. If "fuehrungen.von" was
// added as "von_1" because "von" was taken, asking for "fuehrungen.von" gives "von_1". Returns the
// list's own spelling, or an empty string when nothing fits.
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
    // Text and values grow in step, so the ? marks of the joined condition meet their values in
    // order, provided each call passes one value per mark.
    m_teile << sql;
    m_werte << werte;
}

// The parts are joined without brackets. As "and" binds tighter than "or", a part with an "or" at
// its top level must bring its own brackets. With no parts the result is empty, and the caller
// must then leave out the "where".
QString Bedingungen::sql() const { return m_teile.join(QStringLiteral(" and ")); }

// ---- search patterns -------------------------------------------------------------

namespace {
// Puts the escape character ! before each wildcard and before ! itself, so the text matches
// literally: "50%_a!" becomes "50!%!_a!!".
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

// The text "5%" gives "%5!%%": only the outer signs act as wildcards. An empty text gives "%%",
// which matches every value that is not null.
QString Enthaeltmuster(const QString &text) { return QLatin1Char('%') + maskiert(text) + QLatin1Char('%'); }
QString Beginntmitmuster(const QString &text) { return maskiert(text) + QLatin1Char('%'); }
// The escape character named here must stay the one maskiert writes. The pattern itself is bound
// to the ? and is not part of the text.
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
        // Skips the escaped character, so that an escaped quote does not end the text. Identifiers
        // in backticks know no such escape.
        if (z == u'\\' && c != u'`' && dialekt.istMySQL()) {
            k += 2;
            continue;
        }
        if (z == c) {
            // In 'a''b' the quotes at 2 and 3 are skipped as a pair and the one at 5 closes, so
            // the result is 6.
            if (k + 1 < n && text.at(k + 1) == c) {
                k += 2;
                continue;
            }
            break;
        }
        ++k;
    }
    // An unclosed quote, or a backslash as the last character, would lead past the end. The limit
    // makes such a stretch run to the end of the text, so the callers' loops stop there.
    return qMin(k + 1, n);
}

// What a bare word becomes; with punktWeglassen the dot right after it goes too.
struct Wortersatz
{
    QString text;
    bool punktWeglassen = false;
};

// Goes through the text once: quoted stretches are copied unchanged, and each bare word is handed
// to `ersetzen` with the characters next to it. What is put in is not scanned again, so a
// replacement may contain the word it replaces.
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
            // Neighbours come from the original text, not from the result. After a qualifier and
            // its dot have been dropped, the next word still sees the dot before it. At either end
            // of the text the neighbour is a null character, which equals no dot.
            const QChar vorher = i > 0 ? bedingung.at(i - 1) : QChar();
            const QChar nachher = k < n ? bedingung.at(k) : QChar();
            // A number such as 1.5 is no name.
            if (c.isDigit()) {
                // 1.5 passes through as "1", "." and "5", each copied unchanged.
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
        // The dot flag keeps its default of false, so a replacement made this way leaves the dot
        // after a word in place.
        return Wortersatz{ersetzen(wort, vorher, nachher)};
    });
}

// With column "name" and table "gruppen", "name = 'name' and k.name = 1" becomes "gruppen.name =
// 'name' and k.name = 1": the quoted text and the already qualified column stay.
QString Spaltequalifizieren(const QString &bedingung, const QString &spalte, const QString &tabelle,
                            const Dialekt &dialekt)
{
    return Bezeichnerumschreiben(bedingung, dialekt, [&](const QString &wort, QChar vorher, QChar nachher) {
        // A dot before the word means it is qualified already; a dot after it means it is itself a
        // qualifier that happens to share the column's name.
        if (vorher != u'.' && nachher != u'.' && wort.compare(spalte, Qt::CaseInsensitive) == 0)
            return tabelle + QLatin1Char('.') + spalte;
        return wort;
    });
}

QString Tabellenpraefixentfernen(const QString &bedingung, const QString &tabelle, const Dialekt &dialekt)
{
    // The qualifier and the dot after it go together.
    return Woerterumschreiben(bedingung, dialekt, [&](const QString &wort, QChar vorher, QChar nachher) {
        // "gruppen.name" becomes "name". A table name that itself follows a dot stays, as dropping
        // it would join the part before it to the column.
        if (vorher != u'.' && nachher == u'.' && wort.compare(tabelle, Qt::CaseInsensitive) == 0)
            return Wortersatz{QString(), true};
        return Wortersatz{wort};
    });
}

// Only the unqualified column is renamed; "k.alt" keeps its name. `neu` is put in as given, so it
// may be a qualified name or a whole expression.
QString Spalteumbenennen(const QString &bedingung, const QString &alt, const QString &neu, const Dialekt &dialekt)
{
    return Bezeichnerumschreiben(bedingung, dialekt, [&](const QString &wort, QChar vorher, QChar nachher) {
        if (vorher != u'.' && nachher != u'.' && wort.compare(alt, Qt::CaseInsensitive) == 0)
            return neu;
        return wort;
    });
}

// A pair of empty brackets counts as no condition, since "where ()" is not valid SQL.
QString Bedingungstext(const QString &text)
{
    const QString t = text.trimmed();
    return t == u"()" ? QString() : t;
}

// ---- statements -------------------------------------------------------------------

namespace {
// A word (lower case; the quote character for a quoted text or identifier)
// or a comma at the top level of a statement, with its place.
struct Stelle
{
    QString wort;   // "," for a comma
    qsizetype ab, bis;
};

// The words and commas outside brackets and quotes; `ausgeglichen` when the
// brackets close.
QVector<Stelle> obersteWoerter(const QString &text, const Dialekt &dialekt, bool &ausgeglichen)
{
    QVector<Stelle> oben;
    int tiefe = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        if (c == u'\'' || c == u'"' || c == u'`') {
            const qsizetype k = zitatende(text, i, dialekt);
            // Only the quote character is recorded, so a column quoted as "from" is not taken for
            // the keyword. Callers needing the content cut it out by its place.
            if (tiefe == 0)
                oben.append({QString(c), i, k});
            i = k;
        } else if (wortzeichen(c)) {
            qsizetype k = i;
            while (k < n && wortzeichen(text.at(k)))
                ++k;
            // Words in brackets are left out, so the "from" of a subselect or the "as" of a cast
            // does not look like a part of the outer statement.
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
            // Other characters, such as dots, operators and brackets, leave no entry. Two
            // neighbouring entries can thus have text between them, which a caller must check
            // where it matters.
            ++i;
        }
    }
    ausgeglichen = tiefe == 0;
    return oben;
}

// The ? marks of a text outside quotes.
int markenzahl(const QString &text, const Dialekt &dialekt)
{
    // Counts marks inside brackets too, because a ? in a subselect also takes one of the bound
    // values.
    int zahl = 0;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c == u'\'' || c == u'"' || c == u'`') {
            i = zitatende(text, i, dialekt);
            continue;
        }
        if (c == u'?')
            ++zahl;
        ++i;
    }
    return zahl;
}

// The names a text refers to, in lower case: the qualifiers ("gruppen" of
// "gruppen.name") and the unqualified words. Quoted identifiers count as
// words too, and so do quoted texts (which only ever keeps more).
struct Verweise
{
    QSet<QString> qualifizierer;
    QSet<QString> woerter;
};

Verweise verweiseIn(const QString &text, const Dialekt &dialekt)
{
    Verweise v;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        qsizetype k = i + 1;
        QString wort;
        if (c == u'\'' || c == u'"' || c == u'`') {
            k = zitatende(text, i, dialekt);
            // Cuts off both quotes. For an opening quote that is the last character the length
            // would be -1, which mid takes as "up to the end"; hence the lower limit of 0.
            wort = text.mid(i + 1, qMax<qsizetype>(0, k - i - 2)).toLower();
        } else if (wortzeichen(c) && !c.isDigit()) {
            while (k < n && wortzeichen(text.at(k)))
                ++k;
            wort = text.mid(i, k - i).toLower();
        } else if (c.isDigit()) {
            // Skips a number with its decimals as a whole, so that "1." is not recorded as a
            // qualifier.
            while (k < n && (wortzeichen(text.at(k)) || text.at(k) == u'.'))
                ++k;
            i = k;
            continue;
        }
        if (!wort.isEmpty()) {
            const QChar vorher = i > 0 ? text.at(i - 1) : QChar();
            const QChar nachher = k < n ? text.at(k) : QChar();
            // From "gruppen.name = ort" come the qualifier "gruppen" and the word "ort". "name" is
            // dropped, as its qualifier already tells which table is meant.
            if (nachher == u'.')
                v.qualifizierer.insert(wort);
            else if (vorher != u'.')
                v.woerter.insert(wort);
        }
        i = k;
    }
    return v;
}
} // namespace

// Cuts the order off a statement: "select a from t order by b, c desc" gives the kernel "select a
// from t" and the order "b", "c desc". The kernel is filled in either case; `einfach` tells
// whether the statement is a select without any of the words refused below.
Anweisungsteile Anweisungzerlegen(const QString &sql, const Dialekt &dialekt)
{
    QString text = sql.trimmed();
    // Loops because several semicolons may follow each other with blanks between them.
    while (text.endsWith(QLatin1Char(';')))
        text = text.chopped(1).trimmed();
    Anweisungsteile teile;
    teile.kern = text;
    bool ausgeglichen = false;
    const QVector<Stelle> oben = obersteWoerter(text, dialekt, ausgeglichen);
    const qsizetype n = text.size();
    if (oben.isEmpty() || oben.first().wort != u"select" || !ausgeglichen)
        return teile;
    teile.einfach = true;
    // Only the top level counts: a "limit" or "group" inside a subselect does not matter, nor does
    // a quoted column of that name.
    static const QSet<QString> verwehrt{QStringLiteral("distinct"), QStringLiteral("distinctrow"),
                                        QStringLiteral("group"),    QStringLiteral("having"),
                                        QStringLiteral("union"),    QStringLiteral("intersect"),
                                        QStringLiteral("except"),   QStringLiteral("limit"),
                                        QStringLiteral("offset"),   QStringLiteral("fetch"),
                                        QStringLiteral("for"),      QStringLiteral("window"),
                                        QStringLiteral("into")};
    qsizetype ordnungAb = -1;
    // Runs on after finding the order, because words such as "limit" follow it and must still be
    // seen. The "order by" of a window function stands in brackets and is not found.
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
    // Goes one step past the last word, so that the end of the text closes the last order term as
    // a comma closes the others. Commas in function calls are in brackets and do not split.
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

// Splits a simple select into columns, tables and condition. `gueltig` is set only at the very
// end; a result returned earlier may already hold an order, columns or tables, so callers must
// check the flag first.
Auswahlteile Auswahlzerlegen(const QString &sql, const Dialekt &dialekt)
{
    Auswahlteile teile;
    const Anweisungsteile zerlegt = Anweisungzerlegen(sql, dialekt);
    if (!zerlegt.einfach)
        return teile;
    teile.ordnung = zerlegt.ordnung;
    const QString &kern = zerlegt.kern;
    bool ausgeglichen = false;
    const QVector<Stelle> oben = obersteWoerter(kern, dialekt, ausgeglichen);
    qsizetype von = -1, wo = -1;
    for (qsizetype k = 1; k < oben.size(); ++k) {
        if (von < 0 && oben.at(k).wort == u"from")
            von = k;
        else if (von >= 0 && wo < 0 && oben.at(k).wort == u"where")
            wo = k;
        else if (von >= 0 && (oben.at(k).wort == u"select" || oben.at(k).wort == u"where"))
            return teile;   // a second statement at the top level
    }
    if (von < 0)
        return teile;

    // The result columns: "expression as name", or a bare (qualified) column.
    static const QRegularExpression spalte(QStringLiteral("^(?:\\w+\\.)?(\\w+)$"));
    qsizetype beginn = oben.at(0).bis;
    qsizetype letztesAs = -1;
    // "from" is included in the loop and closes the last column as a comma closes the others.
    for (qsizetype k = 1; k <= von; ++k) {
        if (k < von && oben.at(k).wort == u"as") {
            letztesAs = k;
            continue;
        }
        if (k < von && oben.at(k).wort != u",")
            continue;
        const qsizetype ende = oben.at(k).ab;
        Auswahlteile::Ergebnisspalte s;
        s.text = kern.mid(beginn, ende - beginn).trimmed();
        if (letztesAs >= 0 && oben.at(letztesAs).ab > beginn) {
            s.ausdruck = kern.mid(beginn, oben.at(letztesAs).ab - beginn).trimmed();
            QString name = kern.mid(oben.at(letztesAs).bis, ende - oben.at(letztesAs).bis).trimmed();
            // Removes the quotes so that the name compares equal to one written bare. The size
            // check keeps a lone quote character from counting as a pair.
            if (name.size() > 1 && (name.startsWith(u'"') || name.startsWith(u'`')) && name.back() == name.front())
                name = name.mid(1, name.size() - 2);
            s.name = name;
        } else {
            // Without an "as" only a bare column has a known result name: "gruppen.name" is called
            // "name". A "*" or an unnamed expression makes the whole statement count as not split.
            const QRegularExpressionMatch m = spalte.match(s.text);
            if (!m.hasMatch())
                return teile;
            s.ausdruck = s.text;
            s.name = m.captured(1);
        }
        if (s.name.isEmpty() || s.ausdruck.isEmpty())
            return teile;
        teile.spalten.append(s);
        letztesAs = -1;
        if (k < von)
            beginn = oben.at(k).bis;
    }

    // The tables: the first, then joins, each a stretch of the FROM clause.
    const qsizetype vonEnde = wo < 0 ? kern.size() : oben.at(wo).ab;
    // The condition may run to the end of the kernel: the order has been cut off, and a statement
    // with "group", "having" or "limit" was refused above.
    teile.bedingung = wo < 0 ? QString() : kern.mid(oben.at(wo).bis).trimmed();
    static const QSet<QString> verbundwoerter{QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("inner"),
                                              QStringLiteral("outer"), QStringLiteral("cross"), QStringLiteral("full"),
                                              QStringLiteral("natural"), QStringLiteral("join"), QStringLiteral(","),
                                              QStringLiteral("straight_join")};
    const qsizetype ende = wo < 0 ? oben.size() : wo;
    QVector<qsizetype> anfaenge{von + 1};
    // A stretch begins at the first of several joining words: in "a left outer join b on ..." at
    // "left", not again at "outer" or "join".
    for (qsizetype k = von + 1; k < ende; ++k)
        if (verbundwoerter.contains(oben.at(k).wort) && !verbundwoerter.contains(oben.at(k - 1).wort))
            anfaenge << k;
    // Tells whether only blanks lie between two places. For "from (select ...) x" the word after
    // "from" is "x", but the brackets between them show that it is not the table's name.
    const auto leer = [&](qsizetype a, qsizetype b) { return kern.mid(a, b - a).trimmed().isEmpty(); };
    teile.verbundbekannt = true;
    for (qsizetype t = 0; t < anfaenge.size(); ++t) {
        const qsizetype a = anfaenge.at(t);
        const qsizetype b = t + 1 < anfaenge.size() ? anfaenge.at(t + 1) : ende;
        Auswahlteile::Tabelle tabelle;
        // The first table's text leaves out "from", while a join's text keeps its joining words,
        // so that kopf can string the texts together again.
        const qsizetype textbeginn = t == 0 ? oben.at(von).bis : oben.at(a).ab;
        const qsizetype textende = b < ende ? oben.at(b).ab : vonEnde;
        tabelle.text = kern.mid(textbeginn, textende - textbeginn).trimmed();
        qsizetype k = a;
        QStringList art;
        while (t > 0 && k < b && oben.at(k).wort != u"join")
            art << oben.at(k++).wort;
        if (t > 0) {
            // No "join" in the stretch: it began with a comma, or the joining words lead to
            // nothing known.
            if (k >= b) {
                teile.verbundbekannt = false;
                return teile;
            }
            ++k;   // join
            // Only these two forms count as a left join; "natural left join", for one, does not.
            tabelle.links = art == QStringList{QStringLiteral("left")}
                            || art == QStringList{QStringLiteral("left"), QStringLiteral("outer")};
        }
        // The table's name right after FROM or JOIN, then its own name if any, then ON.
        if (k >= b || !wortzeichen(oben.at(k).wort.front()) || !leer(t == 0 && k == a ? oben.at(von).bis : oben.at(k - 1).bis, oben.at(k).ab)) {
            teile.verbundbekannt = false;
            return teile;
        }
        // The scanner has put this word in lower case, and the table's own name likewise; later
        // comparisons rely on that.
        tabelle.tabelle = oben.at(k).wort;
        tabelle.name = tabelle.tabelle;
        ++k;
        if (k < b && oben.at(k).wort == u"as")
            ++k;
        if (k < b && oben.at(k).wort != u"on" && wortzeichen(oben.at(k).wort.front()))
            tabelle.name = oben.at(k++).wort;
        if (t > 0) {
            // A join must go on with "on" right after its name. One with "using (...)" has none
            // and is refused here.
            if (k >= b || oben.at(k).wort != u"on" || (k + 1 < b && oben.at(k + 1).wort == u"using")) {
                teile.verbundbekannt = false;
                return teile;
            }
            tabelle.bedingung = kern.mid(oben.at(k).bis, textende - oben.at(k).bis).trimmed();
        } else if (k < b) {
            teile.verbundbekannt = false;   // a table list with commas, or something unknown
            return teile;
        }
        teile.tabellen.append(tabelle);
    }
    teile.gueltig = true;
    return teile;
}

namespace {
// The table's key joined to a column of the tables before it: the join
// finds at most one row, and a left join keeps every row, so that it adds
// no row and drops none.
bool schluesselverbund(const Auswahlteile::Tabelle &t)
{
    // An inner join drops rows that find no partner, so it can decide which rows there are even
    // when it joins on a key.
    if (!t.links)
        return false;
    const Schematabelle *schema = Schematabellesuchen(t.tabelle);
    const Schemaspalte *schluessel = schema ? schema->spalte(QStringLiteral("zaehler")) : nullptr;
    if (!schluessel || !schluessel->schluessel)
        return false;
    // Accepts a single equality of two qualified columns, with or without brackets around it. A
    // further "and" makes it fail, as the join then depends on more than the key.
    static const QRegularExpression gleich(QStringLiteral("^\\(?\\s*(\\w+\\.\\w+)\\s*=\\s*(\\w+\\.\\w+)\\s*\\)?$"));
    const QRegularExpressionMatch m = gleich.match(t.bedingung);
    if (!m.hasMatch())
        return false;
    const QString eigen = t.name + QStringLiteral(".zaehler");
    const QString links = m.captured(1).toLower();
    const QString rechts = m.captured(2).toLower();
    // The key may stand on either side: for "left join gruppen g on k.gruppe = g.zaehler", `eigen`
    // is "g.zaehler" and the other side is "k.gruppe". If the other side belongs to the same
    // table, the condition links it to no table before it and is refused.
    const QString anderes = links == eigen ? rechts : (rechts == eigen ? links : QString());
    return !anderes.isEmpty() && !anderes.startsWith(t.name + QLatin1Char('.'));
}

// Whether the text may refer to the table: by its name as qualifier, or by
// an unqualified word that is one of its columns.
bool verweistAuf(const Verweise &v, const Auswahlteile::Tabelle &t)
{
    // Errs towards yes: a text that merely equals the table's name counts as a reference. A wrong
    // yes costs an unneeded join, a wrong no would break the statement.
    if (v.qualifizierer.contains(t.name) || v.woerter.contains(t.name))
        return true;
    const Schematabelle *schema = Schematabellesuchen(t.tabelle);
    if (!schema)
        return true;
    for (const Schemaspalte &s : schema->spalten)
        if (v.woerter.contains(s.name.toLower()))
            return true;
    return false;
}
} // namespace

int Markenzahl(const QString &text, const Dialekt &dialekt) { return markenzahl(text, dialekt); }

bool Auswahlteile::nurSchluesselverbuende() const
{
    if (!gueltig)
        return false;
    // Starts at 1, since the first table is no join. When this is true, each row of the first
    // table that meets the condition appears exactly once in the result.
    for (qsizetype t = 1; t < tabellen.size(); ++t)
        if (!schluesselverbund(tabellen.at(t)))
            return false;
    return true;
}

// Builds select and from only; the caller adds condition and order. The column choice must not be
// empty, and the table choice must start with 0 and keep the original order, as a join's condition
// may name the tables before it.
QString Auswahlteile::kopf(const QVector<int> &spaltenwahl, const QVector<int> &tabellenwahl) const
{
    QStringList liste;
    for (const int i : spaltenwahl)
        liste << spalten.at(i).text;
    QString sql = QStringLiteral("select ") + liste.join(QStringLiteral(", ")) + QStringLiteral(" from ");
    for (const int t : tabellenwahl)
        sql += (t == 0 ? QString() : QStringLiteral(" ")) + tabellen.at(t).text;
    return sql;
}

// Shrinks a statement to what totals over its rows need: unneeded columns, joins and the order go,
// the set of rows stays. Whenever that cannot be done, the statement comes back unchanged.
QString Zusammenfassungsanweisung(const QString &sql, const QString &ausdruecke, const Dialekt &dialekt)
{
    const Auswahlteile teile = Auswahlzerlegen(sql, dialekt);
    if (!teile.gueltig)
        return sql;
    // Kept: the result columns the figures or the condition name (SQLite lets
    // a condition name a result column), and every column with a ? mark, so
    // that the bound values stay in order.
    const Verweise gesucht = verweiseIn(ausdruecke, dialekt);
    const Verweise bedingung = verweiseIn(teile.bedingung, dialekt);
    QVector<int> spaltenwahl;
    for (int i = 0; i < teile.spalten.size(); ++i) {
        const QString name = teile.spalten.at(i).name.toLower();
        if (gesucht.woerter.contains(name) || bedingung.woerter.contains(name)
            || markenzahl(teile.spalten.at(i).text, dialekt) > 0)
            spaltenwahl << i;
    }
    // The ORDER BY keeps its values' place only when it is dropped with none.
    for (const QString &o : teile.ordnung)
        if (markenzahl(o, dialekt) > 0)
            return sql;
    // Kept: every table but the left joins on a key that nothing kept names.
    QVector<bool> behalten(teile.tabellen.size(), true);
    // Joins that could change the number of rows are kept from the start, as are those with ?
    // marks, whose loss would shift the bound values. The others start as droppable.
    for (int t = 1; t < teile.tabellen.size(); ++t)
        behalten[t] = !schluesselverbund(teile.tabellen.at(t)) || markenzahl(teile.tabellen.at(t).text, dialekt) > 0;
    QVector<Verweise> spaltenverweise;
    for (const int i : spaltenwahl)
        spaltenverweise << verweiseIn(teile.spalten.at(i).ausdruck, dialekt);
    // Repeats because a kept join can need another one: if a column names g, and g is joined on
    // h.gruppe, then h must stay as well. Each further round has kept at least one more table, so
    // the loop ends.
    for (bool weiter = true; weiter;) {
        weiter = false;
        for (int t = 1; t < teile.tabellen.size(); ++t) {
            if (behalten.at(t))
                continue;
            const Auswahlteile::Tabelle &tabelle = teile.tabellen.at(t);
            bool genannt = verweistAuf(bedingung, tabelle);
            for (const Verweise &v : spaltenverweise)
                genannt = genannt || verweistAuf(v, tabelle);
            // The first table is left out here because it has no join condition.
            for (int u = 1; u < teile.tabellen.size() && !genannt; ++u)
                if (u != t && behalten.at(u))
                    genannt = verweistAuf(verweiseIn(teile.tabellen.at(u).bedingung, dialekt), tabelle);
            if (genannt) {
                behalten[t] = true;
                weiter = true;
            }
        }
    }
    QVector<int> tabellenwahl;
    for (int t = 0; t < teile.tabellen.size(); ++t)
        if (behalten.at(t))
            tabellenwahl << t;
    // -1 marks that no result column is needed, since a select list must not be empty.
    if (spaltenwahl.isEmpty())
        spaltenwahl << -1;
    QString kopf;
    if (spaltenwahl.first() < 0) {
        // No column is needed (a count): any constant stands for the row.
        Auswahlteile nur = teile;
        // Works on a copy whose only column is the constant, so index 0 means that constant and
        // `teile` keeps its real columns.
        nur.spalten = {{QStringLiteral("1 as velmor_zeile"), QStringLiteral("1"), QStringLiteral("velmor_zeile")}};
        kopf = nur.kopf({0}, tabellenwahl);
    } else {
        kopf = teile.kopf(spaltenwahl, tabellenwahl);
    }
    // The condition is taken over whole and still follows columns and joins, so its ? marks keep
    // their place among the values.
    return kopf + (teile.bedingung.isEmpty() ? QString() : QStringLiteral(" where ") + teile.bedingung);
}

// ---- sort and grouping texts -------------------------------------------------------

QString Sortierliste(const QString &sortierung, const Auswahlliste &spalten, const QString &richtung)
{
    // No sort wish gives an empty text, so the caller must leave out "order by" in that case.
    if (sortierung.trimmed().isEmpty())
        return {};
    QStringList teile;
    for (const QString &roh : sortierung.split(QLatin1Char(','))) {
        // The text is only used to look up a column of the list; what enters the SQL is the list's
        // own name, quoted. An unknown name throws.
        const QString name = spalten.nameVon(roh.trimmed());
        if (name.isEmpty())
            throw Datenbankfehler(QStringLiteral("Nach \"%1\" kann diese Liste nicht sortiert werden.").arg(roh.trimmed()));
        // The direction is added to each column directly after its name, so it must bring its own
        // leading blank: " desc" with "name, ort" sorts both downwards.
        teile << spalten.dialekt().bezeichner(name) + richtung;
    }
    return teile.join(QStringLiteral(", "));
}

QString Gruppierausdruck(const QString &gruppierung, const Auswahlliste &spalten)
{
    const QString name = spalten.nameVon(gruppierung.trimmed());
    if (name.isEmpty())
        throw Datenbankfehler(QStringLiteral("Nach \"%1\" kann diese Liste nicht gruppiert werden.").arg(gruppierung.trimmed()));
    // Returns the expression behind the column rather than its result name, unlike the sort list
    // above.
    return spalten.ausdruckVon(name);
}

// Blanks around the number are accepted, so " 12 " gives 12. An empty text, "12a" or a number
// beyond 64 bits throws.
QVariant Schluesselwert(const QString &text)
{
    bool ok = false;
    const qlonglong zahl = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw Datenbankfehler(QStringLiteral("\"%1\" ist keine gültige Nummer.").arg(text));
    return zahl;
}

// Gives the day in the type the column holds, so that like is compared with like: a plain date for
// a date column, otherwise midnight at the start of that day. As an upper limit, midnight leaves
// out the later hours of the day. An unknown table or column is treated like one with a time.
QVariant Tagesgrenze(Verbindung &verbindung, const QString &tabelle, const QString &spalte, const QDate &tag)
{
    const Tabellenschema *schema = verbindung.tabellenschema(tabelle);
    const int i = schema ? schema->index(spalte) : -1;
    if (i >= 0 && schema->spalten.at(i).art == Feldart::Datum)
        return tag;
    return QDateTime(tag, QTime(0, 0));
}
