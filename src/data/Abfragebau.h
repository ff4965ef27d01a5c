#pragma once
// The pieces from which the data module's query builders assemble their
// statements:
// - select lists in which every column carries an explicit name, so that a
//   joined statement delivers the same names on every engine (a name that is
//   taken already gets "_1", "_2", ... the way the lists have always read
//   them: the second `zaehler` of a join is `zaehler_1`);
// - conditions together with their bound values, in statement order;
// - the rewriting of the ready-made condition texts of the check lists
//   (qualifying a column, dropping a table prefix) outside quoted texts;
// - sort and grouping texts, accepted only when they name columns of the
//   statement itself.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class Dialekt;
class Verbindung;

class Auswahlliste
{
public:
    explicit Auswahlliste(Verbindung &verbindung);

    // Every column of the table, in the table's own order, under its own name.
    void alle(const QString &tabelle);
    // One column of a table; the name defaults to the column's.
    void spalte(const QString &tabelle, const QString &spalte, const QString &name = {});
    // Any expression under a name.
    void ausdruck(const QString &sql, const QString &name);

    // "expression as name, ..." for the select list.
    QString sql() const;
    // The expression behind an output name (without regard to case); empty
    // when the statement has no column of that name.
    QString ausdruckVon(const QString &name) const;
    // The output name as the statement spells it; empty when unknown.
    QString nameVon(const QString &name) const;
    QStringList namen() const;
    const Dialekt &dialekt() const;

private:
    struct Eintrag
    {
        QString ausdruck;
        QString name;
    };
    QString freierName(const QString &wunsch) const;
    int index(const QString &name) const;

    Verbindung &m_verbindung;
    QVector<Eintrag> m_eintraege;
};

// Conditions joined by AND, each with the values for its ? marks.
class Bedingungen
{
public:
    void und(const QString &sql, const QVariantList &werte = {});
    bool leer() const { return m_teile.isEmpty(); }
    // The conditions joined by " and "; empty without conditions.
    QString sql() const;
    QVariantList werte() const { return m_werte; }

private:
    QStringList m_teile;
    QVariantList m_werte;
};

// A search text as the value of "like ... escape '!'", its own wildcards
// taken literally: "%text%" for contains, "text%" for starts with.
QString Enthaeltmuster(const QString &text);
QString Beginntmitmuster(const QString &text);
// "<ausdruck> like ? escape '!'"
QString Likebedingung(const QString &ausdruck);

// Walks a ready-made condition text and lets `ersetzen` rewrite its bare
// words (names and keywords); quoted texts and quoted identifiers are left
// as they are (with the engine's own escapes). `vorher` and `nachher` are the
// characters around the word ('\0' at the ends), so that a qualified name
// ("a.b") and a qualifier can be told apart.
QString Bezeichnerumschreiben(const QString &bedingung, const Dialekt &dialekt,
                              const std::function<QString(const QString &wort, QChar vorher, QChar nachher)> &ersetzen);
// Every unqualified column name `spalte` (any case) becomes tabelle.spalte;
// names already qualified and the text inside quotes stay as they are.
QString Spaltequalifizieren(const QString &bedingung, const QString &spalte, const QString &tabelle,
                            const Dialekt &dialekt);
// Every qualifier "tabelle." (any case) is dropped, outside quotes.
QString Tabellenpraefixentfernen(const QString &bedingung, const QString &tabelle, const Dialekt &dialekt);
// Every unqualified column name `alt` (any case) becomes `neu`, outside quotes.
QString Spalteumbenennen(const QString &bedingung, const QString &alt, const QString &neu, const Dialekt &dialekt);

// A ready-made condition text with blanks trimmed; empty also for "()".
QString Bedingungstext(const QString &text);

// A statement taken apart at its top level (outside brackets and quotes):
// the statement before its closing "order by" and the items of that order.
// `einfach` when it is one plain select over rows (no distinct, group by,
// having, union or limit at its top level), so that a condition on its result
// columns picks rows of it.
struct Anweisungsteile
{
    QString kern;
    QStringList ordnung;
    bool einfach = false;
};
Anweisungsteile Anweisungzerlegen(const QString &sql, const Dialekt &dialekt);

// The column list of a sort text ("von" or "von, name") checked against the
// statement's own columns; each column followed by the direction (" ASC",
// " DESC" or nothing). Empty for an empty sort text. Throws Datenbankfehler
// for a name that is not a column of the statement.
QString Sortierliste(const QString &sortierung, const Auswahlliste &spalten, const QString &richtung);
// The expression of one grouping column of the statement; throws
// Datenbankfehler for anything else.
QString Gruppierausdruck(const QString &gruppierung, const Auswahlliste &spalten);

// A key passed as text, as a bound value: the number, or a Datenbankfehler
// when the text is no whole number.
QVariant Schluesselwert(const QString &text);

// The bound value of a day boundary for a date column: the date itself for a
// DATE column, midnight of it for a DATETIME column (SQLite compares both as
// text in the form in which they were bound).
QVariant Tagesgrenze(Verbindung &verbindung, const QString &tabelle, const QString &spalte, const QDate &tag);
