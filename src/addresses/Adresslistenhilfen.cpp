/*
 * Turns the stored condition of an automatic distribution list into an SQL condition over
 * `gruppen` and a German wording of it, and does the address list's work around that: finding,
 * naming, filling and deleting lists, collecting mail addresses and copying an address. The
 * condition comes from the INI file by list name; Bedingungsleser cuts it into pieces and rebuilds
 * it from schema column names and newly quoted texts. Verteileradressenzaehlen and
 * Verteilerlistefuellen put their condition into a statement as it is, so it has to be converted
 * beforehand. Nutzerherkuenftesammeln, Verteilerbedingungenbilden and Adressekopieren work on the
 * global `datenbank`, the other database functions on the connection handed in.
 */
#include "addresses/Adresslistenhilfen.h"

#include "addresses/Adressroutinen.h"
#include "common/Feldbindung.h"
#include "common/Lesegrenzen.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "data/Datenbanken.h"
#include "data/Feldtitel.h"
#include "data/IniDatei.h"
#include "data/Listenmodell.h"
#include "data/Tools.h"
#include "data/Transaktion.h"

#include <QSqlQuery>

#include <optional>

namespace {

const QString kVerteilerdatei = QStringLiteral("verteilerlisten.ini");
const QString kAbschnitt = QStringLiteral("Verteiler");

// Builds a new object for each call, so the program path is asked for when a list is read or
// written and not during static initialisation.
IniDatei Verteilerdatei() { return IniDatei(Programmpfad() + kVerteilerdatei); }

// Reads a distribution-list condition and writes it again (see Verteilerbedingungumsetzen).
class Bedingungsleser
{
public:
    // The schema of `gruppen` decides which names count as address columns. Without a schema
    // spalte() finds none of them, and just the two membership columns remain usable.
    Bedingungsleser(Verbindung &verbindung, const QString &text)
        : m_v(verbindung), m_text(text), m_gruppen(verbindung.tabellenschema(QStringLiteral("gruppen")))
    {
    }

    // The condition for the statement, and as the filter dialog words it.
    struct Ausdruck
    {
        QString sql;
        QString deutsch;
    };

    // Splits the whole text first and then reads the pieces by recursive descent: oder, und,
    // nicht, aussage, operand. An empty or blank text gives two empty strings and no error, so
    // callers have to tell "no condition" from "refused" by the exception.
    Ausdruck umsetzen()
    {
        zerlegen();
        if (m_teile.isEmpty())
            return {};
        const Ausdruck ergebnis = oder();
        // A complete condition may be followed by more pieces, as in "ort = 'Ulm' plz" or with a
        // surplus ")". Without this test the rest would be dropped silently and the condition
        // would select other addresses than its text says.
        if (m_pos < m_teile.size())
            ablehnen();
        return ergebnis;
    }

    // Thrown from any depth of the reader at the first piece it cannot use. It carries that piece
    // as written, for the message to the user.
    struct Abgelehnt
    {
        QString stueck;
    };

private:
    enum class Art { Wort, Bezeichner, Anfuehrung, Text, Zahl, Vergleich, Auf, Zu, Komma, Punkt, Ende };
    struct Teil
    {
        Art art;
        // Decoded by zeichenfolge: the quotes are gone and doubled quotes or escapes are resolved,
        // so this must be quoted again before it goes into a statement.
        QString text;    // the value (texts without their quotes)
        QString roh;     // as written
    };
    // An operand: a column or a literal, written for the statement.
    struct Operand
    {
        QString sql;
        // Set when the column does not belong to `gruppen` itself; aussage() then has to wrap the
        // whole predicate in an "exists" over this table.
        QString mitgliedschaft;   // "gruppennrkategorienr" or "gruppennrverteilerprionr" for those columns
        bool logisch = false;     // a Boolean column of the address
        // Lets a Boolean column be compared with 1, 0, true, false, 'true' or 'false' alike. A
        // quoted '1' keeps -1 and is compared as an ordinary text.
        int wahrheit = -1;        // a literal that reads as 1 or 0, else -1
        bool spalte = false;
        QString deutsch;          // the column's title, or the value as the user reads it
    };

    // The attribute matters: operand() and zeichenfolge() end in this call without returning a
    // value.
    [[noreturn]] void ablehnen(const QString &stueck) { throw Abgelehnt{stueck}; }
    // Names the piece at the reading position, or the whole text when the pieces have run out:
    // "ort =" lacks its right side, so the message shows "ort =".
    [[noreturn]] void ablehnen()
    {
        ablehnen(m_pos < m_teile.size() ? m_teile.at(m_pos).roh : m_text.trimmed());
    }

    // Expects `i` on the opening quote and leaves it behind the closing one. A doubled quote
    // stands for one, so 'it''s' gives it's.
    QString zeichenfolge(qsizetype &i, QChar ende)
    {
        QString wert;
        // MySQL reads backslash escapes in both kinds of quoted text but not in backtick names;
        // for another engine the backslash is an ordinary character. Decoding has to follow the
        // engine, or the text would change its meaning when it is quoted again.
        const bool rueckstrich = m_v.dialekt().istMySQL() && ende != u'`';
        for (++i; i < m_text.size(); ++i) {
            const QChar c = m_text.at(i);
            if (rueckstrich && c == u'\\' && i + 1 < m_text.size()) {
                const QChar n = m_text.at(++i);
                switch (n.unicode()) {
                case 'n': wert += QLatin1Char('\n'); break;
                case 't': wert += QLatin1Char('\t'); break;
                case 'r': wert += QLatin1Char('\r'); break;
                case 'b': wert += QLatin1Char('\b'); break;
                case '0': wert += QChar(0); break;
                case 'Z': wert += QChar(26); break;
                case '%':
                // These two keep their backslash because they are escapes of "like": '50\%' must
                // stay 50\%, otherwise the percent sign would become a wildcard.
                case '_': wert += QLatin1Char('\\') + n; break;
                default: wert += n;
                }
                continue;
            }
            if (c == ende) {
                if (i + 1 < m_text.size() && m_text.at(i + 1) == ende) {
                    wert += c;
                    ++i;
                    continue;
                }
                ++i;
                return wert;
            }
            wert += c;
        }
        // Reached when the closing quote is missing; the message shows the text from the last such
        // quote on, for "ort = 'Ulm" the piece 'Ulm.
        ablehnen(m_text.mid(m_text.lastIndexOf(ende)));
    }

    // Accepts a fixed set of characters and refuses the rest at once, so the later steps deal with
    // known kinds of pieces. Keywords are still plain words here; whether "and" joins or is out of
    // place is decided by the reading methods.
    void zerlegen()
    {
        qsizetype i = 0;
        while (i < m_text.size()) {
            const QChar c = m_text.at(i);
            const qsizetype anfang = i;
            if (c.isSpace()) {
                ++i;
                continue;
            }
            Teil t{Art::Ende, {}, {}};
            if (c.isLetter() || c == u'_') {
                while (i < m_text.size() && (m_text.at(i).isLetterOrNumber() || m_text.at(i) == u'_'))
                    ++i;
                t = {Art::Wort, m_text.mid(anfang, i - anfang), {}};
            } else if (c.isDigit() || (c == u'-' && i + 1 < m_text.size() && m_text.at(i + 1).isDigit()
                                       && !vorigerWert())) {
                // Steps over the first digit or the sign. In "plz = -5" the minus belongs to the
                // number, while in "plz -5" vorigerWert() is true and the minus is refused as an
                // operator.
                ++i;
                while (i < m_text.size() && m_text.at(i).isDigit())
                    ++i;
                // A point counts as decimal only with a digit behind it: "12.5" is one number,
                // "12." leaves the point as a piece of its own.
                if (i + 1 < m_text.size() && m_text.at(i) == u'.' && m_text.at(i + 1).isDigit()) {
                    ++i;
                    while (i < m_text.size() && m_text.at(i).isDigit())
                        ++i;
                }
                // A letter directly after a number is refused, so "12a" does not fall apart into a
                // number and a word. Exponents are refused the same way, "1e5" with the piece
                // "1e".
                if (i < m_text.size() && (m_text.at(i).isLetter() || m_text.at(i) == u'_'))
                    ablehnen(m_text.mid(anfang, i - anfang + 1));
                t = {Art::Zahl, m_text.mid(anfang, i - anfang), {}};
            } else if (c == u'\'') {
                t = {Art::Text, zeichenfolge(i, c), {}};
            } else if (c == u'"') {
                t = {Art::Anfuehrung, zeichenfolge(i, c), {}};
            } else if (c == u'`') {
                t = {Art::Bezeichner, zeichenfolge(i, c), {}};
            } else if (c == u'(' || c == u')' || c == u',' || c == u'.') {
                ++i;
                t = {c == u'(' ? Art::Auf : c == u')' ? Art::Zu : c == u',' ? Art::Komma : Art::Punkt, QString(c), {}};
            } else if (c == u'=' || c == u'<' || c == u'>' || c == u'!') {
                // Two characters are tried before one, otherwise "<=" would become "<" and "=".
                // "!=" is turned into "<>" here, so the later comparisons know one spelling of
                // unequal; a lone "!" is refused.
                const QString zwei = m_text.mid(i, 2);
                if (zwei == u"<>" || zwei == u"!=" || zwei == u"<=" || zwei == u">=") {
                    i += 2;
                    t = {Art::Vergleich, zwei == u"!=" ? QStringLiteral("<>") : zwei, {}};
                } else if (c != u'!') {
                    ++i;
                    t = {Art::Vergleich, QString(c), {}};
                } else {
                    ablehnen(QString(c));
                }
            } else {
                // ";", comments, operators and anything else the condition does not need
                const QString zwei = m_text.mid(i, 2);
                ablehnen(zwei == u"--" || zwei == u"/*" ? zwei : QString(c));
            }
            // Taken from the text and not from the decoded value, so that a message shows the
            // quotes and escapes the user typed.
            t.roh = m_text.mid(anfang, i - anfang);
            m_teile.append(t);
        }
    }

    // Whether the piece before ends a value, so that a "-" there is no sign.
    bool vorigerWert() const
    {
        if (m_teile.isEmpty())
            return false;
        const Art a = m_teile.last().art;
        return a == Art::Zahl || a == Art::Text || a == Art::Zu || a == Art::Bezeichner || a == Art::Anfuehrung
               || (a == Art::Wort && !istSchluesselwort(m_teile.last().text));
    }

    // The words that cannot be a column unless quoted. "true" and "false" are missing on purpose
    // of use: operand() reads them as values, and vorigerWert() must count them as such.
    static bool istSchluesselwort(const QString &wort)
    {
        static const QStringList w{QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("not"),
                                   QStringLiteral("like"), QStringLiteral("escape"), QStringLiteral("in"),
                                   QStringLiteral("between"), QStringLiteral("is"), QStringLiteral("null")};
        return w.contains(wort.toLower());
    }

    // Past the last piece it answers with an Ende piece, so the callers can look ahead without
    // testing the position.
    const Teil &teil() const
    {
        static const Teil ende{Art::Ende, {}, {}};
        return m_pos < m_teile.size() ? m_teile.at(m_pos) : ende;
    }
    // Compares plain words alone; the same word in backticks or quotes is a name or a text and
    // never acts as a keyword.
    bool wort(const char *w) const
    {
        return teil().art == Art::Wort && teil().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    // Moves on only when the word matches, which lets aussage() try "is", "like", "in" and
    // "between" one after another.
    bool nimmWort(const char *w)
    {
        if (!wort(w))
            return false;
        ++m_pos;
        return true;
    }
    void erwarte(Art art)
    {
        if (teil().art != art)
            ablehnen();
        ++m_pos;
    }

    // Each parenthesis and each "not" is a level of the reader.
    Ausdruck oder()
    {
        const Leseebene ebene(m_tiefe, kBedingung);
        Ausdruck s = und();
        while (nimmWort("or")) {
            const Ausdruck r = und();
            // The parts are joined without added parentheses. That keeps the meaning because SQL
            // also binds "and" before "or", and aussage() writes the user's own parentheses again.
            s = {s.sql + QStringLiteral(" or ") + r.sql, s.deutsch + QStringLiteral(" oder ") + r.deutsch};
        }
        return s;
    }
    Ausdruck und()
    {
        Ausdruck s = nicht();
        while (nimmWort("and")) {
            const Ausdruck r = nicht();
            s = {s.sql + QStringLiteral(" and ") + r.sql, s.deutsch + QStringLiteral(" und ") + r.deutsch};
        }
        return s;
    }
    Ausdruck nicht()
    {
        if (nimmWort("not")) {
            // "not not not ..." recurses without any parenthesis, so it needs its own level
            // against the depth limit.
            const Leseebene ebene(m_tiefe, kBedingung);
            const Ausdruck r = nicht();
            return {QStringLiteral("not ") + r.sql, QStringLiteral("nicht ") + r.deutsch};
        }
        return aussage();
    }

    // A value of a membership column by its name: the category or the distribution list.
    QString mitgliedsname(const QString &mitglied, const Operand &wert)
    {
        if (wert.spalte || mitglied.isEmpty())
            return wert.deutsch;
        const bool kategorie = mitglied == u"gruppennrkategorienr";
        const QString schluessel = wert.deutsch.startsWith(u'"') ? wert.deutsch.mid(1, wert.deutsch.size() - 2)
                                                                 : wert.deutsch;
        QString name;
        try {
            name = m_v.einzelwert(kategorie ? QStringLiteral("select kategorie from kategorien where zaehler = ?")
                                            : QStringLiteral("select verteilerprio from verteilerprio where zaehler = ?"),
                                  {schluessel})
                       .toString();
        } catch (const Datenbankfehler &) {
            // Shown by its number below.
        }
        return name.isEmpty() ? wert.deutsch : QLatin1Char('"') + name + QLatin1Char('"');
    }

    // A column of the address, or a membership column, by its name as written.
    std::optional<Operand> spalte(const QString &name, const QString &tabelle)
    {
        const QString n = name.toLower();
        for (const char *m : {"kategorienr", "verteilerprionr"}) {
            const QString mitglied = QString::fromLatin1(m);
            const QString verknuepfung = QStringLiteral("gruppennr") + mitglied;
            // The alias "vm" exists only inside the "exists" built by mitgliedschaft(), so this
            // SQL is unusable until aussage() has wrapped it. A name qualified with `gruppen`
            // passes by here and is looked up among the address columns.
            if (n == mitglied && (tabelle.isEmpty() || tabelle.compare(verknuepfung, Qt::CaseInsensitive) == 0))
                return Operand{QStringLiteral("vm.") + mitglied, verknuepfung, false, -1, true,
                               n == u"kategorienr" ? QStringLiteral("Kategorie") : QStringLiteral("Verteilerliste")};
        }
        if (!tabelle.isEmpty() && tabelle.compare(QStringLiteral("gruppen"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        const int i = m_gruppen ? m_gruppen->index(n) : -1;
        if (i < 0)
            return std::nullopt;
        const Spalte &s = m_gruppen->spalten.at(i);
        // Writes the name from the schema, not the one typed, so the statement receives nothing
        // but known column names.
        return Operand{QStringLiteral("gruppen.") + m_v.dialekt().bezeichner(s.name.toLower()), {},
                       s.art == Feldart::Logisch, -1, true, Feldtitel(QStringLiteral("gruppen"), s.name)};
    }

    // The decoded text is quoted anew for this connection. 'True' also gets the truth value 1,
    // regardless of case and surrounding blanks, for a comparison with a Boolean column.
    Operand textwert(const QString &text)
    {
        const QString t = text.trimmed().toLower();
        return Operand{m_v.literal(text), {}, false, t == u"true" ? 1 : t == u"false" ? 0 : -1, false,
                       QLatin1Char('"') + text + QLatin1Char('"')};
    }

    // Reads one column or value and moves behind it. Function calls, subselects and names of more
    // than two parts are refused on the way.
    Operand operand()
    {
        const Teil t = teil();
        const qsizetype anfang = m_pos;
        ++m_pos;
        switch (t.art) {
        case Art::Text: return textwert(t.text);
        case Art::Zahl: return Operand{t.text, {}, false, t.text == u"1" ? 1 : t.text == u"0" ? 0 : -1, false, t.text};
        case Art::Wort:
        case Art::Bezeichner:
        case Art::Anfuehrung: {
            // Unquoted words only: a column called `true` in backticks is still looked up as a
            // column.
            if (t.art == Art::Wort) {
                if (t.text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
                    return Operand{QStringLiteral("1"), {}, false, 1, false, QStringLiteral("ja")};
                if (t.text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
                    return Operand{QStringLiteral("0"), {}, false, 0, false, QStringLiteral("nein")};
                // A word before "(" would be a function call, and a keyword here means that the
                // operand is missing.
                if (istSchluesselwort(t.text) || teil().art == Art::Auf)
                    ablehnen(t.roh);
            }
            QString tabelle, name = t.text;
            QString roh = t.roh;
            // A double-quoted piece is never taken as a table name, since it may just as well be a
            // text.
            if (teil().art == Art::Punkt && t.art != Art::Anfuehrung) {
                ++m_pos;
                const Teil n = teil();
                if (n.art != Art::Wort && n.art != Art::Bezeichner && n.art != Art::Anfuehrung)
                    ablehnen(roh + QLatin1Char('.'));
                ++m_pos;
                tabelle = t.text;
                name = n.text;
                roh += QLatin1Char('.') + n.roh;
                if (teil().art == Art::Auf || teil().art == Art::Punkt)
                    ablehnen(roh);
            }
            if (std::optional<Operand> s = spalte(name, tabelle))
                return *s;
            // A double-quoted text that names no column is a text, as both engines read it.
            if (t.art == Art::Anfuehrung && tabelle.isEmpty())
                return textwert(t.text);
            ablehnen(roh);
        }
        default: break;
        }
        // Goes back to the piece that did not fit, so that the message names it and not its
        // successor.
        m_pos = anfang;
        ablehnen();
    }

    // For places where a column is not allowed: the values of "in" and the character of "escape".
    // A double-quoted piece is let in first and refused afterwards if operand() found a column of
    // that name.
    Operand literal()
    {
        const Art a = teil().art;
        if (a != Art::Text && a != Art::Zahl && a != Art::Anfuehrung && !wort("true") && !wort("false"))
            ablehnen();
        const Operand o = operand();
        if (o.spalte)
            ablehnen(m_teile.at(m_pos - 1).roh);
        return o;
    }

    // A comparison's value as the user reads it: a Boolean column's 1/0 or true/false as ja/nein.
    static QString wertlesbar(const Operand &spalte, const Operand &wert)
    {
        if (spalte.logisch && wert.wahrheit >= 0)
            return wert.wahrheit ? QStringLiteral("ja") : QStringLiteral("nein");
        return wert.deutsch;
    }

    // A like pattern in the filter dialog's words: "enthält" for a text between
    // two "%", otherwise "ist gleich" with "*" for any text.
    static QString musterlesbar(const Operand &muster, bool nein)
    {
        QString text = muster.deutsch;
        if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
            text = text.mid(1, text.size() - 2);
        // Examples: %berg% becomes enthält "berg", berg% becomes ist gleich "berg*", and %a%b%
        // becomes ist gleich "*a*b*" because a wildcard remains inside. The size test leaves a
        // bare "%%" to the second form.
        const QString innen = text.mid(1, text.size() - 2);
        if (text.size() > 2 && text.startsWith(u'%') && text.endsWith(u'%') && !innen.contains(u'%') && !innen.contains(u'_'))
            return (nein ? QStringLiteral("enthält nicht \"") : QStringLiteral("enthält \"")) + innen + QLatin1Char('"');
        text.replace(u'%', u'*');
        return (nein ? QStringLiteral("ist ungleich \"") : QStringLiteral("ist gleich \"")) + text + QLatin1Char('"');
    }

    // "!=" needs no entry because zerlegen() has already written it as "<>"; an operator not
    // listed would be shown as it is.
    static QString vergleichlesbar(const QString &op)
    {
        static const QHash<QString, QString> woerter{
            {QStringLiteral("="), QStringLiteral("ist gleich")},        {QStringLiteral("<>"), QStringLiteral("ist ungleich")},
            {QStringLiteral(">"), QStringLiteral("ist größer")},        {QStringLiteral("<"), QStringLiteral("ist kleiner")},
            {QStringLiteral(">="), QStringLiteral("ist größer oder gleich")},
            {QStringLiteral("<="), QStringLiteral("ist kleiner oder gleich")}};
        return woerter.value(op, op);
    }

    Ausdruck aussage()
    {
        if (teil().art == Art::Auf) {
            ++m_pos;
            const Ausdruck innen = oder();
            erwarte(Art::Zu);
            return {QLatin1Char('(') + innen.sql + QLatin1Char(')'), QLatin1Char('(') + innen.deutsch + QLatin1Char(')')};
        }
        const Operand links = operand();
        QString mitglied = links.mitgliedschaft;
        // One predicate is wrapped in one "exists" over one table, so it cannot mix both
        // membership columns: "kategorienr = verteilerprionr" is refused. The position minus one
        // is the last piece of the operand just read.
        const auto merke = [&](const Operand &o) {
            if (o.mitgliedschaft.isEmpty())
                return;
            if (!mitglied.isEmpty() && mitglied != o.mitgliedschaft)
                ablehnen(m_teile.at(m_pos - 1).roh);
            mitglied = o.mitgliedschaft;
        };
        QString s, d;
        if (teil().art == Art::Vergleich) {
            const QString op = teil().text;
            ++m_pos;
            const Operand rechts = operand();
            merke(rechts);
            const bool gleich = op == u"=" || op == u"<>";
            // A Boolean column that is NULL counts as false: for "= false" the result is
            // coalesce(column, 0) = 0, which also finds addresses where the field was never set. A
            // plain comparison would skip them, as NULL equals nothing.
            if (gleich && links.logisch && rechts.wahrheit >= 0)
                s = QStringLiteral("coalesce(%1, 0) %2 %3").arg(links.sql, op, QString::number(rechts.wahrheit));
            else if (gleich && rechts.logisch && links.wahrheit >= 0)
                s = QStringLiteral("%1 %2 coalesce(%3, 0)").arg(QString::number(links.wahrheit), op, rechts.sql);
            else
                s = links.sql + QLatin1Char(' ') + op + QLatin1Char(' ') + rechts.sql;
            if (!links.spalte && rechts.spalte)
                d = rechts.deutsch + QLatin1Char(' ') + vergleichlesbar(op) + QLatin1Char(' ')
                    + mitgliedsname(mitglied, Operand{{}, {}, false, -1, false, wertlesbar(rechts, links)});
            else
                d = links.deutsch + QLatin1Char(' ') + vergleichlesbar(op) + QLatin1Char(' ')
                    + mitgliedsname(mitglied, Operand{{}, {}, false, -1, rechts.spalte, wertlesbar(links, rechts)});
        } else if (nimmWort("is")) {
            const bool nein = nimmWort("not");
            if (!nimmWort("null"))
                ablehnen();
            d = links.deutsch + (nein ? QStringLiteral(" ist nicht leer") : QStringLiteral(" ist leer"));
            // For a membership column, empty means that the address has no row in the table at
            // all: "kategorienr is null" becomes "not exists (...)" without an inner condition,
            // and "is not null" the plain "exists".
            if (!mitglied.isEmpty())
                return {(nein ? QString() : QStringLiteral("not ")) + mitgliedschaft(mitglied, {}), d};
            s = links.sql + (nein ? QStringLiteral(" is not null") : QStringLiteral(" is null"));
        } else {
            const bool nein = nimmWort("not");
            const QString nicht = nein ? QStringLiteral(" not") : QString();
            if (nimmWort("like")) {
                const Operand muster = operand();
                merke(muster);
                s = links.sql + nicht + QStringLiteral(" like ") + muster.sql;
                d = links.deutsch + QLatin1Char(' ') + musterlesbar(muster, nein);
                if (nimmWort("escape"))
                    s += QStringLiteral(" escape ") + literal().sql;
            } else if (nimmWort("in")) {
                erwarte(Art::Auf);
                // Every entry passes through literal(), so a list holds at least one value and
                // neither a column nor a subselect.
                const Operand erster = literal();
                QStringList werte{erster.sql}, woerter{mitgliedsname(mitglied, erster)};
                while (teil().art == Art::Komma) {
                    ++m_pos;
                    const Operand w = literal();
                    werte << w.sql;
                    woerter << mitgliedsname(mitglied, w);
                }
                erwarte(Art::Zu);
                s = links.sql + nicht + QStringLiteral(" in (") + werte.join(QStringLiteral(", ")) + QLatin1Char(')');
                d = links.deutsch + (nein ? QStringLiteral(" ist keiner von ") : QStringLiteral(" ist einer von "))
                    + woerter.join(QStringLiteral(", "));
            } else if (nimmWort("between")) {
                const Operand von = operand();
                merke(von);
                // This "and" belongs to "between" and is consumed here, before und() could take it
                // for the start of the next predicate.
                if (!nimmWort("and"))
                    ablehnen();
                const Operand bis = operand();
                merke(bis);
                s = links.sql + nicht + QStringLiteral(" between ") + von.sql + QStringLiteral(" and ") + bis.sql;
                d = links.deutsch + (nein ? QStringLiteral(" liegt nicht zwischen ") : QStringLiteral(" liegt zwischen "))
                    + von.deutsch + QStringLiteral(" und ") + bis.deutsch;
            } else {
                ablehnen();
            }
        }
        // Each predicate gets its own "exists", so "kategorienr = 3 and kategorienr = 5" finds
        // addresses with both categories, through two different rows. One shared "exists" would
        // ask a single row to be both.
        return {mitglied.isEmpty() ? s : mitgliedschaft(mitglied, s), d};
    }

    // The address has a membership row (for which the condition holds).
    static QString mitgliedschaft(const QString &tabelle, const QString &bedingung)
    {
        // Both values go into one arg() call, which does not search inserted text for markers
        // again; a pattern such as '%1' in the condition therefore stays untouched.
        return QStringLiteral("exists (select 1 from %1 vm where vm.gruppennr = gruppen.zaehler%2)")
            .arg(tabelle, bedingung.isEmpty() ? QString() : QStringLiteral(" and ") + bedingung);
    }

    Verbindung &m_v;
    QString m_text;
    const Tabellenschema *m_gruppen;
    QList<Teil> m_teile;
    qsizetype m_pos = 0;
    int m_tiefe = 0;
    inline static const QString kBedingung = QStringLiteral("Die Bedingung");
};

} // namespace

// Appends to what the list already holds, in key order, skipping empty values and exact
// duplicates. Without a list or an open connection it leaves everything as it is.
void Nutzerherkuenftesammeln(QStringList *liste)
{
    if (!liste || !datenbank || !datenbank->Connection.verbunden())
        return;
    QSqlQuery q = datenbank->Connection.ausfuehren(QStringLiteral("select herkunft from nutzer order by zaehler"));
    while (q.next()) {
        const QString herkunft = q.value(0).toString();
        if (!herkunft.isEmpty() && !liste->contains(herkunft))
            liste->append(herkunft);
    }
}

QString Verteilerlistelesen(const QString &listenname)
{
    return Verteilerdatei().readString(kAbschnitt, listenname.trimmed());
}

bool Verteilerlisteschreiben(const QString &listenname, const QString &bedingung)
{
    return Verteilerdatei().writeString(kAbschnitt, listenname.trimmed(), bedingung);
}

bool Verteilerlisteumbenennen(const QString &alt, const QString &neu)
{
    IniDatei datei = Verteilerdatei();
    // Read before the delete, or the condition would be lost. Deleting before writing also keeps
    // the entry when old and new name are equal after trimming.
    const QString bedingung = datei.readString(kAbschnitt, alt.trimmed());
    // Both changes form one update, and its end gives the result for the rename as a whole.
    datei.beginUpdate();
    datei.deleteKey(kAbschnitt, alt.trimmed());
    datei.writeString(kAbschnitt, neu.trimmed(), bedingung);
    return datei.endUpdate();
}

// An empty result has two meanings: an empty condition, or a refused one. Only `fehler` tells them
// apart, and it is not cleared on success, so the caller must hand in an empty string.
QString Verteilerbedingungumsetzen(Verbindung &verbindung, const QString &text, QString *fehler)
{
    try {
        return Bedingungsleser(verbindung, text).umsetzen().sql;
    } catch (const Bedingungsleser::Abgelehnt &a) {
        if (fehler)
            *fehler = QStringLiteral("Die Bedingung ist nicht zulässig: \"%1\".").arg(a.stueck);
        return {};
    } catch (const Zutiefverschachtelt &z) {
        if (fehler)
            *fehler = z.text();
        return {};
    }
}

QString Verteilerbedingunglesbar(Verbindung &verbindung, const QString &text)
{
    try {
        return Bedingungsleser(verbindung, text).umsetzen().deutsch;
    } catch (const Bedingungsleser::Abgelehnt &a) {
        return QStringLiteral("Die Bedingung ist nicht zulässig: \"%1\".").arg(a.stueck);
    }
}

// Sorts the ticked lists into two conditions joined with OR: stored memberships by key, and
// converted conditions of automatic lists. A refused condition drops its list from the filter and
// adds a message instead.
Verteilerbedingungen Verteilerbedingungenbilden(const QStringList &angehakteNamen)
{
    QStringList verteiler, automatisch, abgelehnt;
    for (const QString &name : angehakteNamen) {
        QSqlQuery q = datenbank->Connection.ausfuehren(
            QStringLiteral("select zaehler, automatisch, verteilerprio from verteilerprio where verteilerprio = ?"), {name});
        int schluessel = 0;
        bool auto_ = false;
        bool gefunden = false;
        while (q.next() && !gefunden)
            if (q.value(2).toString() == name) {
                gefunden = true;
                schluessel = q.value(0).toInt();
                auto_ = q.value(1).toBool();
            }
        if (gefunden && auto_) {
            QString fehler;
            // The file holds the text as entered, so it is converted on each use. The test on the
            // word "verschachtelt" below depends on the wording of the depth error; whoever
            // changes that text must change it here too.
            const QString bedingung = Verteilerbedingungumsetzen(datenbank->Connection, Verteilerlistelesen(name), &fehler);
            // The list is left out with its message; a condition nested too deep says so.
            if (!fehler.isEmpty())
                abgelehnt << QStringLiteral("Die gespeicherte Bedingung der Verteilerliste \"%1\" ist nicht zulässig.")
                                     .arg(name)
                                 + (fehler.contains(QStringLiteral("verschachtelt")) ? QLatin1Char('\n') + fehler
                                                                                      : QString());
            else
                automatisch << QLatin1Char('(') + bedingung + QLatin1Char(')');
        } else {
            verteiler << QStringLiteral("(verteilerprionr='") + QString::number(schluessel) + QStringLiteral("')");
        }
    }
    return {verteiler.join(QStringLiteral(" OR ")), automatisch.join(QStringLiteral(" OR ")), abgelehnt};
}

// Compares in the program, trimmed and without regard to case, so the result does not depend on
// the database's collation. With several matches the lowest key wins; 0 means none.
int Verteilerlistefinden(Verbindung &verbindung, const QString &listenname)
{
    const QString name = listenname.trimmed();
    QSqlQuery q = verbindung.ausfuehren(QStringLiteral("select zaehler, verteilerprio from verteilerprio order by zaehler"));
    while (q.next())
        if (q.value(1).toString().trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return q.value(0).toInt();
    return 0;
}

// Returns the message, or an empty string for a usable name. The name becomes a key in the INI
// file, where "=", a line break, or a leading ";" or "[" would be read as syntax. `eigene` is the
// list being edited: it may keep its name or change just the case.
QString Verteilerlistennamepruefen(Verbindung &verbindung, const QString &listenname, int eigene)
{
    const QString name = listenname.trimmed();
    const int vorhanden = name.isEmpty() ? 0 : Verteilerlistefinden(verbindung, name);
    if (name.isEmpty() || name.contains(QLatin1Char('=')) || name.contains(QLatin1Char('\n'))
        || name.contains(QLatin1Char('\r')) || name.startsWith(QLatin1Char(';')) || name.startsWith(QLatin1Char('['))
        || name.size() > 255 || (vorhanden > 0 && vorhanden != eigene))
        return QStringLiteral("Der Name \"%1\" ist als Verteilerlistenname nicht zulässig.").arg(name);
    return {};
}

void Verteilerlisteloeschen(Verbindung &verbindung, int liste)
{
    // Memberships and list go in one transaction, so no rows remain that point to a list already
    // deleted.
    Transaktion t(verbindung);
    verbindung.ausfuehren(QStringLiteral("delete from gruppennrverteilerprionr where verteilerprionr = ?"), {liste});
    verbindung.ausfuehren(QStringLiteral("delete from verteilerprio where zaehler = ?"), {liste});
    t.abschliessen();
}

// `bedingung` must not be empty, as "where" would then stand without a condition. It refers to the
// table as `gruppen`, which is why the statement uses no alias.
qint64 Verteileradressenzaehlen(Verbindung &verbindung, const QString &bedingung)
{
    return verbindung.einzelwert(QStringLiteral("select count(*) from gruppen where ") + bedingung).toLongLong();
}

void Verteilerlistefuellen(Verbindung &verbindung, int liste, const QString &bedingung)
{
    Transaktion t(verbindung);
    // Replaces the members instead of adding to them. The old rows go first, so no address is
    // entered twice; a condition that asks for membership in this very list finds it already
    // empty.
    verbindung.ausfuehren(QStringLiteral("delete from gruppennrverteilerprionr where verteilerprionr = ?"), {liste});
    verbindung.ausfuehren(QStringLiteral("insert into gruppennrverteilerprionr (gruppennr, verteilerprionr) "
                                         "select gruppen.zaehler, ? from gruppen where ")
                              + bedingung + QStringLiteral(" order by gruppen.zaehler"),
                          {liste});
    t.abschliessen();
}

// Takes one address per record: the business one, or else a single substitute column. Duplicates
// stay in the result, and a value without "@" is left out.
QString Mailadressensammeln(const Datenmenge &menge, const QString &trenner)
{
    if (!menge.active())
        return {};
    QVector<int> felder;
    for (const char *spalte : {"email1dienst", "email", "email2", "email2dienst"})
        felder << menge.feldindex(QString::fromLatin1(spalte));
    const int dienst = felder.at(0);
    int ersatz = -1;
    // Chooses the first substitute column that the dataset has, not the first one filled. With
    // "email" and "email2" both present, "email2" is not consulted even where "email" is empty.
    for (int i = 1; i < felder.size() && ersatz < 0; ++i)
        ersatz = felder.at(i);
    QVector<int> gelesen;
    for (const int f : {dienst, ersatz})
        if (f >= 0)
            gelesen << f;
    if (gelesen.isEmpty())
        return {};
    const Listenleser leser(menge, gelesen, true, true);
    // From here on positions count within `gelesen`, not within the dataset: without a business
    // column the substitute stands at position 0.
    const int spalteDienst = dienst >= 0 ? 0 : -1;
    const int spalteErsatz = ersatz >= 0 ? int(gelesen.indexOf(ersatz)) : -1;
    constexpr qint64 kBlock = 2000;
    QStringList adressen;
    for (qint64 ab = 0;; ab += kBlock) {
        const QVector<Listenzeile> block = leser.lesen(ab, kBlock);
        for (const Listenzeile &z : block) {
            QString adresse = spalteDienst >= 0 ? z.value(spalteDienst).toString() : QString();
            if (adresse.isEmpty() && spalteErsatz >= 0)
                adresse = z.value(spalteErsatz).toString();
            if (adresse.contains(QLatin1Char('@')))
                adressen << adresse;
        }
        // A short block is the last one: 4500 records are read as 2000, 2000 and 500. With exactly
        // 2000 a second, empty block ends the loop. A reader that does not work by pages is read
        // once.
        if (block.size() < kBlock || !leser.seitenweise())
            break;
    }
    return adressen.join(trenner);
}

QString Zwischenablagetext(QString text, bool paareEntfernen)
{
    // Line ends are unified first, so that the pair test below also catches "\r\n\r\n" and doubled
    // "&|&" marks. With `paareEntfernen` a pair vanishes entirely: "a\r\n\r\nb" becomes "ab".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'))
        .replace(QStringLiteral("&|&"), QStringLiteral("\n"));
    if (paareEntfernen)
        text.replace(QStringLiteral("\n\n"), QString());
    return text;
}

// Copies inside the database with "insert ... select" and returns the new key; a vanished source
// address ends in a Datenbankfehler. The shared table `Gruppen` loses its range and is put in key
// order along the way, so callers must not rely on its earlier position.
int Adressekopieren(int quelle)
{
    Verbindung &v = datenbank->Connection;
    const Tabellenschema *schema = v.tabellenschema(QStringLiteral("gruppen"));
    // The mark goes into the name shown: an institution's organisation, a person's name.
    QSqlQuery q = v.ausfuehren(QStringLiteral("select institution, organisation, name from gruppen where zaehler = ?"),
                               {quelle});
    if (!q.next())
        throw Datenbankfehler(QStringLiteral("Die Adresse ist nicht mehr vorhanden."));
    const bool institution = Feldwert(q.value(0), Feldart::Logisch).toBool();
    const QString namensspalte = institution ? QStringLiteral("organisation") : QStringLiteral("name");
    const QString name = (institution ? q.value(1) : q.value(2)).toString();
    // The values are fetched before this, because finishing the query makes them unreadable.
    q.finish();
    // Columns that the copy does not take over: the key is assigned by the database, the stamps
    // and the marked name are set in the insert. Any other column of the schema is copied,
    // including ones added to the table later.
    const QStringList eigene{QStringLiteral("zaehler"), QStringLiteral("angelegtvonnutzernr"),
                             QStringLiteral("angelegtam"), QStringLiteral("letzteaenderung"),
                             QStringLiteral("letzteaenderungvon"), namensspalte};
    QStringList spalten;
    for (const Spalte &s : schema->spalten)
        if (!eigene.contains(s.name.toLower()))
            spalten << v.dialekt().bezeichner(s.name);
    const int breite = schema->spalten.at(schema->index(namensspalte)).laenge;
    // The mark takes 7 characters, so in a column of 50 the first 43 of the name fit. The 150
    // applies when the schema gives no width.
    const QString kopie = Textkuerzen(QStringLiteral("KOPIE: ") + name, breite > 0 ? breite : 150);
    const QDateTime jetzt = Jetzt();
    Tabelle *g = datenbank->Gruppen;
    Transaktion t(v);
    const QSqlQuery eingefuegt = v.ausfuehren(
        QStringLiteral("insert into gruppen (%1, angelegtvonnutzernr, angelegtam, letzteaenderung, letzteaenderungvon, %2) "
                       "select %1, ?, ?, ?, ?, ? from gruppen where zaehler = ?")
            .arg(spalten.join(QStringLiteral(", ")), namensspalte),
        {Globalkonfig.Benutzernr, jetzt, jetzt, Globalkonfig.vollstaendigerbenutzername, kopie, quelle});
    // The source may have been deleted since it was read; the insert then adds no row, and the
    // last key would not belong to this copy. Hence the row count is tested first.
    const int neu = eingefuegt.numRowsAffected() == 1 ? eingefuegt.lastInsertId().toInt() : 0;
    if (neu <= 0)
        throw Datenbankfehler(QStringLiteral("Die Adresse ist nicht mehr vorhanden."));
    if (!g->active())
        g->open();
    // The row was added by a statement, past the table object, so the table has to be told before
    // it can find it.
    g->bestandGeaendert();
    // A range could exclude the new record and make locate() fail.
    if (g->hasRange())
        g->cancelRange();
    if (g->indexFieldNames().compare(QStringLiteral("zaehler"), Qt::CaseInsensitive) != 0)
        g->setIndexFieldNames(QStringLiteral("zaehler"));
    if (!g->locate(QStringLiteral("zaehler"), neu))
        throw Datenbankfehler(QStringLiteral("Die kopierte Adresse wurde nicht gefunden."));
    // Works through the table object, which therefore had to be placed on the copy first. It runs
    // before the commit, so that the copy and its derived columns are saved together.
    Adressspaltenaktualisieren(g);
    t.abschliessen();
    return neu;
}
