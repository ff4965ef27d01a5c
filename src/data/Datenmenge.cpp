/*
 * Implements the common part of a data set: a column list, a buffer with the current row, and a
 * state that says whether the row is shown, edited or being inserted. Driver values pass through
 * Feldwert into the buffer, Feld objects read and write it by column index, and the text functions
 * format it for display. Editing runs from edit or append through setValue to post or cancel, and
 * post writes just the changed columns and reads the row back. Opening, searching and moving among
 * the rows are left to the hooks oeffnenIntern, schliessenIntern, suchen and the nach... methods.
 * Sets whose refresh failed are gathered in one list shared by the program.
 */
#include "data/Datenmenge.h"

#include "common/Formate.h"
#include "common/Meldungen.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QRegularExpression>

#include <cmath>
#include <exception>
#include <limits>

namespace {
// The key column: writing, deleting and bookmarks identify a row by it, and a set without it
// cannot be changed.
const QString kZaehler = QStringLiteral("zaehler");

// The ISO forms the databases hand over ("2026-12-18", "2026-12-18 09:30",
// "2026-12-18T09:30:15", "2026-12-18 09:30:15.250") read digit by digit; lists
// and exports meet them in every row. Any other text gives an invalid value.
QDateTime isoZeitpunkt(QStringView text)
{
    // Turns false at the first character that is not a digit and stays false, so several numbers
    // can be read before one check. The numbers themselves mean nothing once it is false.
    bool ziffern = true;
    const auto zahl = [&](qsizetype von, qsizetype laenge) {
        int n = 0;
        for (qsizetype i = von; i < von + laenge; ++i) {
            const QChar c = text.at(i);
            ziffern = ziffern && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            n = n * 10 + (c.unicode() - '0');
        }
        return n;
    };
    const qsizetype laenge = text.size();
    // Allowed are 10 characters (date), 16 (with minutes), 19 (with seconds) and 21 to 23 (with
    // one to three fraction digits). Length 20 would be a point with nothing after it. This check
    // also keeps every at() below within the text.
    if (laenge != 10 && laenge != 16 && (laenge < 19 || laenge > 23 || laenge == 20))
        return {};
    if (text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return {};
    const QDate datum(zahl(0, 4), zahl(5, 2), zahl(8, 2));
    if (!ziffern || !datum.isValid())
        return {};
    if (laenge == 10)
        return QDateTime(datum, QTime(0, 0));
    if ((text.at(10) != QLatin1Char(' ') && text.at(10) != QLatin1Char('T')) || text.at(13) != QLatin1Char(':'))
        return {};
    int sekunden = 0, ms = 0;
    if (laenge >= 19) {
        if (text.at(16) != QLatin1Char(':'))
            return {};
        sekunden = zahl(17, 2);
        if (laenge > 19) {
            if (text.at(19) != QLatin1Char('.'))
                return {};
            ms = zahl(20, laenge - 20);
            // Pads the fraction to milliseconds: "09:30:15.5" reads 5 and, with a total length of
            // 21, is multiplied by ten twice, giving 500.
            for (qsizetype i = laenge; i < 23; ++i)
                ms *= 10;
        }
    }
    const QTime zeit(zahl(11, 2), zahl(14, 2), sekunden, ms);
    return ziffern && zeit.isValid() ? QDateTime(datum, zeit) : QDateTime();
}
} // namespace

// Midnight on either of these two dates stands for "no date". The second is also the day
// ZeitpunktAusWert gives a bare time, so a time of 00:00 looks empty here and callers handling
// times must make an exception.
bool LeererZeitpunkt(const QDateTime &zeitpunkt)
{
    return zeitpunkt.time() == QTime(0, 0)
           && (zeitpunkt.date() == QDate(1900, 1, 1) || zeitpunkt.date() == QDate(1899, 12, 30));
}

// Brings any value to a date-time: typed values directly, text by trying forms from the quickest
// to the rarest. A bare date gets midnight, a bare time the day 1899-12-30. Null, empty and
// unreadable values give an invalid result, not an error.
QDateTime ZeitpunktAusWert(const QVariant &wert)
{
    if (!wert.isValid() || wert.isNull())
        return {};
    switch (wert.metaType().id()) {
    case QMetaType::QDateTime: return wert.toDateTime();
    case QMetaType::QDate: return QDateTime(wert.toDate(), QTime(0, 0));
    case QMetaType::QTime: return QDateTime(QDate(1899, 12, 30), wert.toTime());
    default: break;
    }
    const QString text = wert.toString().trimmed();
    if (text.isEmpty())
        return {};
    QDateTime z = isoZeitpunkt(text);
    if (z.isValid())
        return z;
    // Every other form read below has a date's dashes or a time's colons after
    // a leading digit; a name or a number is none of them (lists and exports
    // ask for every text cell, so it is told cheaply).
    const QChar erstes = text.front();
    // "Meyer-Schulz" fails on its first character and "12345" for lack of a dash or colon. "-5"
    // passes, and is then refused by the parsers below.
    if (!(erstes.isDigit() || erstes == QLatin1Char('+') || erstes == QLatin1Char('-'))
        || (!text.contains(QLatin1Char('-')) && !text.contains(QLatin1Char(':'))))
        return {};
    // Each further form is tried only while nothing has matched. The bare time comes last:
    // "09:30:15" becomes 1899-12-30 09:30:15.
    z = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!z.isValid())
        z = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!z.isValid()) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid())
            z = QDateTime(d, QTime(0, 0));
    }
    if (!z.isValid()) {
        QTime t = QTime::fromString(text, Qt::ISODateWithMs);
        if (!t.isValid())
            t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        if (t.isValid())
            z = QDateTime(QDate(1899, 12, 30), t);
    }
    return z;
}

// Converts a driver's value to the type of its column. leseZeile and setValue both use it, so
// values read and values entered have the same form when post compares them. Null of any type
// becomes an invalid QVariant; columns of unknown kind pass through unchanged.
QVariant Feldwert(const QVariant &roh, Feldart art)
{
    if (!roh.isValid() || roh.isNull())
        return {};
    switch (art) {
    case Feldart::Ganzzahl: {
        bool ok = false;
        const qlonglong z = roh.toLongLong(&ok);
        if (!ok)
            return {};
        // Values that fit are kept as int, larger ones as 64 bit: 2147483647 is an int, 2147483648
        // a qlonglong. Text that is not a whole number has already become null.
        if (z >= std::numeric_limits<int>::min() && z <= std::numeric_limits<int>::max())
            return int(z);
        return z;
    }
    case Feldart::Gleitkomma: return roh.toDouble();
    case Feldart::Logisch:
        // As text, only an empty one, "0" and "false" in any case mean false; everything else,
        // such as "1" or "T", means true.
        if (roh.metaType().id() == QMetaType::QString) {
            const QString t = roh.toString().trimmed().toLower();
            return !(t.isEmpty() || t == u"0" || t == u"false");
        }
        return roh.toLongLong() != 0 || roh.toBool();
    case Feldart::Text:
    case Feldart::Memo: {
        // An empty text stays an empty text: the drivers bind a null QString as NULL.
        const QString text = roh.toString();
        return text.isNull() ? QString(QLatin1String("")) : text;
    }
    // Dates and times are taken as they are delivered: building a local
    // date-time for each of them would consult the time zone every time.
    case Feldart::Datum: {
        if (roh.metaType().id() == QMetaType::QDate)
            return roh;
        if (roh.metaType().id() == QMetaType::QString) {
            // Only the first ten characters count, so "2026-12-18 09:30" gives its day without the
            // time being parsed.
            const QDate d = QDate::fromString(roh.toString().left(10), Qt::ISODate);
            if (d.isValid())
                return d;
        }
        const QDateTime z = ZeitpunktAusWert(roh);
        return z.isValid() ? QVariant(z.date()) : QVariant();
    }
    case Feldart::DatumZeit: {
        if (roh.metaType().id() == QMetaType::QDateTime)
            return roh;
        const QDateTime z = ZeitpunktAusWert(roh);
        return z.isValid() ? QVariant(z) : QVariant();
    }
    case Feldart::Zeit: {
        if (roh.metaType().id() == QMetaType::QTime)
            return roh;
        if (roh.metaType().id() == QMetaType::QString) {
            QString text = roh.toString().trimmed();
            const QDateTime iso = isoZeitpunkt(text);
            if (iso.isValid())
                return iso.time();
            // Texts isoZeitpunkt refuses, such as "2026-12-18 09:30:15.2500000" with its seven
            // fraction digits, lose the date up to the "T" or the blank, and the rest is read as a
            // time.
            qsizetype trenner = text.indexOf(QLatin1Char('T'));
            if (trenner < 0)
                trenner = text.indexOf(QLatin1Char(' '));
            if (trenner >= 0)
                text = text.mid(trenner + 1);
            QTime t = QTime::fromString(text, Qt::ISODateWithMs);
            if (t.isValid())
                return t;
        }
        const QDateTime z = ZeitpunktAusWert(roh);
        return z.isValid() ? QVariant(z.time()) : QVariant();
    }
    case Feldart::Unbekannt: break;
    }
    return roh;
}

QString Feldtext(const QVariant &w)
{
    if (!w.isValid() || w.isNull())
        return {};
    switch (w.metaType().id()) {
    case QMetaType::Bool: return w.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return w.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime: return w.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime z = w.toDateTime();
        // A date-time at midnight is shown as a plain date: 2026-12-18 00:00:00 gives
        // "18.12.2026".
        if (z.time() == QTime(0, 0))
            return z.date().toString(QStringLiteral("dd.MM.yyyy"));
        return z.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    // Fifteen significant digits hide the rounding noise of binary fractions: 0.1 + 0.2 shows as
    // "0.3". The decimal separator is a point whatever the locale.
    case QMetaType::Double: return QString::number(w.toDouble(), 'g', 15);
    default: return w.toString();
    }
}

// ---- Feld -------------------------------------------------------------------

QString Feld::name() const { return m_menge->m_spalten.at(m_index).name; }
// A Feld holds no data, just its set and a column index. After setzeSpalten with other columns the
// same Feld may therefore name a different one.
Feldart Feld::art() const { return m_menge->m_spalten.at(m_index).art; }
int Feld::groesse() const { return m_menge->m_spalten.at(m_index).laenge; }

QVariant Feld::value() const
{
    // Without a row the field is null, except during an insert: append fills the buffer but does
    // not set m_hatZeile.
    if (!m_menge->m_hatZeile && m_menge->m_zustand != Zustand::Einfuegen)
        return {};
    return m_menge->m_aktuell.value(m_index);
}

bool Feld::isNull() const
{
    const QVariant w = value();
    return !w.isValid() || w.isNull();
}

QString Feld::asString() const { return Feldtext(value()); }

int Feld::asInteger() const
{
    const QVariant w = value();
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (w.metaType().id() == QMetaType::Double)
        return int(std::llround(w.toDouble()));
    return w.toInt();
}

qint64 Feld::asLargeInt() const { return value().toLongLong(); }
double Feld::asFloat() const { return value().toDouble(); }

bool Feld::asBoolean() const
{
    const QVariant w = value();
    if (!w.isValid() || w.isNull())
        return false;
    // Goes through Feldwert again because the column may hold text or a number: a text "0" must
    // read as false here too.
    return Feldwert(w, Feldart::Logisch).toBool();
}

QDateTime Feld::asDateTime() const { return ZeitpunktAusWert(value()); }
QDate Feld::asDate() const { return asDateTime().date(); }
QTime Feld::asTime() const { return asDateTime().time(); }

// Takes the way over the data set, which checks the state, converts the value and marks the column
// as changed.
void Feld::setValue(const QVariant &wert) { m_menge->setValue(name(), wert); }

// ---- Datenmenge -------------------------------------------------------------

void Datenmenge::setAnzeigeformat(const QString &feld, const QString &format)
{
    // Stored in lower case, like the names in m_nachName, so the spelling of a field name does not
    // matter.
    m_anzeigeformate.insert(feld.toLower(), format);
}

QString Datenmenge::anzeigetext(const QString &feld, const QVariant &wert) const
{
    const QString format = anzeigeformat(feld);
    if (format.isEmpty())
        return Feldtext(wert);
    const int index = feldindex(feld);
    // For an unknown field the kind stays open and Anzeigetext goes by the type of the value.
    return Anzeigetext(wert, format, index >= 0 ? m_spalten.at(index).art : Feldart::Unbekannt);
}

// Picks the meaning of `format` by column kind and value type: a pair of texts for logical values,
// a pattern for decimal places with numbers, a date pattern for the rest. The order matters, since
// a logical value must not be printed as a number.
QString Datenmenge::Anzeigetext(const QVariant &wert, const QString &format, Feldart art)
{
    if (format.isEmpty())
        return Feldtext(wert);
    if (art == Feldart::Logisch || wert.metaType().id() == QMetaType::Bool) {
        const QStringList texte = format.split(QLatin1Char(';'));
        if (!wert.isValid() || wert.isNull())
            return {};
        // With "Ja;Nein" true gives "Ja" and false gives "Nein". A format without a semicolon
        // shows nothing for false.
        return Feldwert(wert, Feldart::Logisch).toBool() ? texte.value(0) : texte.value(1);
    }
    if (!wert.isValid() || wert.isNull())
        return {};
    if (art == Feldart::Gleitkomma || art == Feldart::Ganzzahl || wert.metaType().id() == QMetaType::Double) {
        const qsizetype punkt = format.indexOf(QLatin1Char('.'));
        // Only the number of characters after the point counts: "0.00" has four, its point is at
        // 1, so 4 - 1 - 1 = 2 places and 1234.5 shows as "1234.50". No point means no decimals.
        const int stellen = punkt < 0 ? 0 : int(format.size() - punkt - 1);
        return QString::number(wert.toDouble(), 'f', stellen);
    }
    const QDateTime zeitpunkt = ZeitpunktAusWert(wert);
    // Placeholder dates show as blank. Times are exempt, because midnight as a time is a real
    // value that falls on 1899-12-30.
    if (LeererZeitpunkt(zeitpunkt) && art != Feldart::Zeit && wert.metaType().id() != QMetaType::QTime)
        return {};
    return zeitpunkt.isValid() ? Datumzeittext(zeitpunkt, format) : Feldtext(wert);
}

Datenmenge::Datenmenge(Verbindung *verbindung, QObject *eltern)
    : QObject(eltern), m_verbindung(verbindung)
{
}

Datenmenge::~Datenmenge() = default;

// Listeners hear of real changes only, and the new state is already in place when the signal
// arrives.
void Datenmenge::setzeZustand(Zustand zustand)
{
    if (m_zustand == zustand)
        return;
    m_zustand = zustand;
    Q_EMIT zustandGeaendert();
}

void Datenmenge::open()
{
    if (active())
        return;
    m_geaendert.clear();
    setzeLeer();
    oeffnenIntern();
    // Set only once oeffnenIntern has returned: if that throws, the state does not change and no
    // signal goes out.
    setzeZustand(Zustand::Anzeigen);
    Q_EMIT geaendert();
}

void Datenmenge::close()
{
    if (!active())
        return;
    // Closing drops unsaved input without posting it; whoever wants to keep it calls
    // checkBrowseMode or post first.
    m_geaendert.clear();
    schliessenIntern();
    setzeLeer();
    setzeZustand(Zustand::Inaktiv);
    Q_EMIT geaendert();
}

void Datenmenge::setzeSpalten(const QVector<Spalte> &spalten)
{
    m_spalten = spalten;
    // The index values are positions in m_spalten, so both must be replaced together. The row
    // buffer is not resized here; setzeLeer or setzeAktuell does that.
    m_nachName.clear();
    for (int i = 0; i < m_spalten.size(); ++i)
        m_nachName.insert(m_spalten.at(i).name.toLower(), i);
}

QStringList Datenmenge::fieldNames() const
{
    QStringList namen;
    for (const Spalte &s : m_spalten)
        namen << s.name;
    return namen;
}

int Datenmenge::feldindex(const QString &name) const { return m_nachName.value(name.toLower(), -1); }

// Throws for an unknown name, whereas value() quietly returns null. The Feld points back to this
// set and must not be used after the set is gone.
Feld Datenmenge::fieldByName(const QString &name)
{
    const int index = feldindex(name);
    if (index < 0)
        throw Datenbankfehler(QStringLiteral("Das Feld \"%1\" ist in \"%2\" nicht vorhanden.")
                                  .arg(name, m_tabelle.isEmpty() ? objectName() : m_tabelle));
    return Feld(this, index);
}

QVariant Datenmenge::value(const QString &name) const
{
    const int index = feldindex(name);
    if (index < 0 || (!m_hatZeile && m_zustand != Zustand::Einfuegen))
        return {};
    return m_aktuell.value(index);
}

// Changes the buffer only; the database sees the value at post. Outside editing and inserting it
// throws, so edit or append has to come first.
void Datenmenge::setValue(const QString &name, const QVariant &wert)
{
    const int index = feldindex(name);
    if (index < 0)
        throw Datenbankfehler(QStringLiteral("Das Feld \"%1\" ist in \"%2\" nicht vorhanden.").arg(name, m_tabelle));
    if (m_zustand != Zustand::Bearbeiten && m_zustand != Zustand::Einfuegen)
        throw Datenbankfehler(QStringLiteral("Die Datenmenge \"%1\" ist nicht im Bearbeitungsmodus.").arg(m_tabelle));
    QVariant neu = Feldwert(wert, m_spalten.at(index).art);
    // Feldwert reduces a typed null to a plain invalid value; a column of unknown kind keeps
    // exactly what was passed.
    if (m_spalten.at(index).art == Feldart::Unbekannt)
        neu = wert;
    // An empty text clears a field that is not a text column.
    const Feldart art = m_spalten.at(index).art;
    // Otherwise Feldwert would make an empty text 0 in a Gleitkomma column and false in a Logisch
    // one.
    if (wert.metaType().id() == QMetaType::QString && wert.toString().isEmpty() && art != Feldart::Text
        && art != Feldart::Memo)
        neu = QVariant();
    m_aktuell[index] = neu;
    // Marked even if the value equals the old one; post compares with m_original and leaves such
    // columns out.
    m_geaendert.insert(index);
}

// Leaves m_eof and m_bof as they are; whoever moves the cursor has to set them.
void Datenmenge::setzeAktuell(const QVector<QVariant> &zeile)
{
    m_aktuell = zeile;
    m_hatZeile = true;
}

void Datenmenge::setzeLeer()
{
    // One null per column, so that access by index stays valid without a row. Both end marks set
    // together mean an empty set.
    m_aktuell = QVector<QVariant>(m_spalten.size());
    m_hatZeile = false;
    m_eof = true;
    m_bof = true;
}

// While the controls are off a movement is only noted, so any number of steps ends in a single
// signal.
void Datenmenge::meldeBewegung()
{
    if (m_steuerungAus > 0) {
        m_bewegungVerpasst = true;
        return;
    }
    Q_EMIT bewegt();
}

void Datenmenge::enableControls()
{
    // Calls nest: only the one that brings the counter back to zero sends the missed signal, and
    // surplus calls do nothing. The flag is cleared before the signal, so a listener that throws
    // does not leave it set.
    if (m_steuerungAus > 0 && --m_steuerungAus == 0 && m_bewegungVerpasst) {
        m_bewegungVerpasst = false;
        Q_EMIT bewegt();
    }
}

// The sets waiting to be read again, one list for the whole program. QPointer turns null when a
// set is deleted, so users of the list must skip null entries.
QList<QPointer<Datenmenge>> &Ausstehendeneulesungen()
{
    static QList<QPointer<Datenmenge>> mengen;
    return mengen;
}

void Anzeigefehlermelden(const QString &fehler)
{
    Meldungen::warnung(QStringLiteral("Die Anzeige konnte nicht neu gelesen werden; sie wird beim nächsten Mal "
                                      "neu gelesen. Die Änderung selbst ist davon nicht betroffen.\n\n")
                       + fehler);
}

// Notes each set once, ignores null pointers and shows one message for all of them. The message
// says the change itself is unaffected, so this may be called only when the write stands.
void Neulesenfehlgeschlagen(std::initializer_list<Datenmenge *> mengen, const std::exception &fehler)
{
    QList<QPointer<Datenmenge>> &ausstehend = Ausstehendeneulesungen();
    for (Datenmenge *menge : mengen)
        if (menge && !ausstehend.contains(menge))
            ausstehend.append(menge);
    Anzeigefehlermelden(Meldungen::fehlertext(fehler));
}

// The text promises what post has done before throwing: the row read again, the input kept, the
// set still being edited. Code that throws this elsewhere must have done the same.
Datensatzkonflikt::Datensatzkonflikt()
    : Datenbankfehler(QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz geändert.\n"
                                     "Die Werte des anderen Arbeitsplatzes sind neu gelesen; Ihre Eingaben sind "
                                     "erhalten und werden beim nächsten Speichern übernommen."))
{
}

// Remembers how many exceptions are in flight now, so the destructor can tell whether its own
// scope is being left by a new one. The set must outlive this object.
Steuerungaus::Steuerungaus(Datenmenge *menge) : m_menge(menge), m_ausnahmen(std::uncaught_exceptions())
{
    m_menge->disableControls();
}

Steuerungaus::~Steuerungaus()
{
    // Comparing with the earlier count, not with zero, also works when the guard is created during
    // the cleanup after another exception.
    const bool andererFehler = std::uncaught_exceptions() > m_ausnahmen;
    try {
        // May send the missed signal, and a listener's exception must not leave the destructor,
        // since that would end the program. If another error is already on its way, this one is
        // only logged; otherwise the user sees it.
        m_menge->enableControls();
    } catch (const std::exception &fehler) {
        if (andererFehler) {
            qWarning("%s", fehler.what());
            return;
        }
        // Showing the message can itself fail; the log is then the last resort.
        try {
            Meldungen::fehler(QString::fromUtf8(fehler.what()));
        } catch (...) {
            qWarning("%s", fehler.what());
        }
    } catch (...) {
        qWarning("Unbekannter Fehler beim Anzeigen eines Datensatzes");
    }
}

QVector<QVariant> Datenmenge::leseZeile(const QSqlQuery &abfrage) const
{
    QVector<QVariant> zeile(m_spalten.size());
    // Read by position: the statement must select the columns in the order of m_spalten, as
    // spaltenliste() builds them.
    for (int i = 0; i < m_spalten.size(); ++i)
        zeile[i] = Feldwert(abfrage.value(i), m_spalten.at(i).art);
    return zeile;
}

QString Datenmenge::spaltenliste() const
{
    QStringList teile;
    for (const Spalte &s : m_spalten)
        teile << bez(s.name);
    return teile.join(QStringLiteral(", "));
}

QStringList Datenmenge::feldliste(const QString &felder)
{
    QStringList namen;
    // Both separators are accepted and empty parts dropped: "name; vorname," gives "name" and
    // "vorname".
    for (QString teil : felder.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        teil = teil.trimmed();
        if (!teil.isEmpty())
            namen << teil;
    }
    return namen;
}

// Reads one row afresh by its key. An empty result means that no such row exists, which post takes
// as deleted.
QVector<QVariant> Datenmenge::zeileNachZaehler(const QVariant &zaehler)
{
    QSqlQuery abfrage = m_verbindung->ausfuehren(QStringLiteral("select %1 from %2 where %3 = ?")
                                                     .arg(spaltenliste(), bez(m_tabelle), bez(kZaehler)),
                                                 {zaehler});
    if (!abfrage.next())
        return {};
    return leseZeile(abfrage);
}

void Datenmenge::edit()
{
    if (m_zustand == Zustand::Bearbeiten || m_zustand == Zustand::Einfuegen)
        return;
    if (!active())
        throw Datenbankfehler(QStringLiteral("Die Datenmenge \"%1\" ist nicht geöffnet.").arg(m_tabelle));
    // Without a row to edit, editing starts a new one.
    if (!m_hatZeile) {
        append();
        return;
    }
    // The copy serves twice: cancel restores it, and post uses it to find changed columns and to
    // detect writes by others.
    m_original = m_aktuell;
    m_geaendert.clear();
    setzeZustand(Zustand::Bearbeiten);
}

void Datenmenge::append()
{
    if (!active())
        throw Datenbankfehler(QStringLiteral("Die Datenmenge \"%1\" ist nicht geöffnet.").arg(m_tabelle));
    // Must come before the buffers are cleared, because finishing an open edit still needs them.
    // If its post throws, the append does not happen and the input remains.
    checkBrowseMode();
    m_original.clear();
    m_aktuell = QVector<QVariant>(m_spalten.size());
    m_geaendert.clear();
    setzeZustand(Zustand::Einfuegen);
}

// Writes the changed columns by an update or an insert, reads the row back so that values set by
// the database appear, then ends editing and informs the listeners. Outside editing and inserting
// it does nothing. If the statement fails, its exception leaves the state and the input as they
// were, so the user can correct and post again.
void Datenmenge::post()
{
    if (m_zustand != Zustand::Bearbeiten && m_zustand != Zustand::Einfuegen)
        return;
    if (m_tabelle.isEmpty() || feldindex(kZaehler) < 0)
        throw Datenbankfehler(QStringLiteral("Diese Datenmenge kann nicht geändert werden."));
    const int zaehlerIndex = feldindex(kZaehler);
    // Remembered because the state has already changed when the signals at the end need it.
    const bool bearbeitet = m_zustand == Zustand::Bearbeiten;
    QVector<int> geschrieben;
    QStringList spalten;
    QVariantList werte;
    for (int i = 0; i < m_spalten.size(); ++i) {
        // The key is not written even if it was set: on an insert the database assigns it.
        if (!m_geaendert.contains(i) || i == zaehlerIndex)
            continue;
        // The separate isNull comparison makes a change between null and a value count, such as
        // from null to an empty text.
        if (m_zustand == Zustand::Bearbeiten && m_aktuell.at(i) == m_original.value(i)
            && m_aktuell.at(i).isNull() == m_original.value(i).isNull())
            continue;
        geschrieben << i;
        spalten << bez(m_spalten.at(i).name);
        werte << m_aktuell.at(i);
    }
    QVariant zaehler;
    bool uebergangen = false;
    if (bearbeitet) {
        // Taken from the row as read, since setValue may have altered the key in the buffer.
        zaehler = m_original.value(zaehlerIndex);
        if (!spalten.isEmpty()) {
            // Another workstation may have written the row since it was read:
            // each changed column must still hold the value read, or the row
            // is left as it is.
            QStringList zuweisungen;
            QStringList pruefungen;
            for (const QString &spalte : spalten)
                zuweisungen << spalte + QStringLiteral(" = ?");
            // The values must follow the placeholders: new values, key, then the old values for
            // the checks. Two changed columns bind 2 + 1 + 2 = 5 values.
            werte << zaehler;
            for (int i : geschrieben) {
                pruefungen << m_verbindung->dialekt().gleichNullsicher(bez(m_spalten.at(i).name), m_spalten.at(i).art);
                werte << m_original.value(i);
            }
            const QSqlQuery abfrage = m_verbindung->ausfuehren(
                QStringLiteral("update %1 set %2 where %3 = ? and %4")
                    .arg(bez(m_tabelle), zuweisungen.join(QStringLiteral(", ")), bez(kZaehler),
                         pruefungen.join(QStringLiteral(" and "))),
                werte);
            // No row matched: it was changed by someone else or is deleted. Reading it back below
            // tells which. A driver that cannot give the number returns -1, which counts as
            // written.
            uebergangen = abfrage.numRowsAffected() == 0;
        }
    } else {
        QString sql;
        // A new row without any input still has to be created, and MySQL has its own syntax for
        // that.
        if (spalten.isEmpty()) {
            sql = m_verbindung->dialekt().istMySQL()
                      ? QStringLiteral("insert into %1 () values ()").arg(bez(m_tabelle))
                      : QStringLiteral("insert into %1 default values").arg(bez(m_tabelle));
        } else {
            QStringList fragen;
            for (int i = 0; i < spalten.size(); ++i)
                fragen << QStringLiteral("?");
            sql = QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(bez(m_tabelle), spalten.join(QStringLiteral(", ")), fragen.join(QStringLiteral(", ")));
        }
        QSqlQuery abfrage = m_verbindung->ausfuehren(sql, werte);
        zaehler = abfrage.lastInsertId();
    }
    // Outside a transaction the row stands written now: a failure of only
    // reading it back is a failed refresh, and the cursor shows the values as
    // written. Inside one the failed read dooms the transaction, the write
    // with it: that is the post's failure.
    QVector<QVariant> gelesen;
    try {
        gelesen = zeileNachZaehler(zaehler);
    } catch (const std::exception &fehler) {
        // A skipped update has written nothing, so there are no written values to show and the
        // error goes on to the caller.
        if (uebergangen || m_verbindung->inTransaktion())
            throw;
        Neulesenfehlgeschlagen({this}, fehler);
        gelesen = m_aktuell;
        // On an insert the buffer does not know the new key yet; without it the row could not be
        // edited or deleted later.
        gelesen[zaehlerIndex] = zaehler;
    }
    if (uebergangen && !gelesen.isEmpty()) {
        // The other values as they are now, the user's own input kept on
        // them, still being edited: posting again applies it.
        QVector<QVariant> eigene = gelesen;
        // Example: read a=1, b=2, the user enters a=5, another workstation writes a=3, b=7. The
        // buffer becomes a=5, b=7 and m_original a=3, b=7, so the next post checks for 3 and
        // writes 5.
        for (int i : geschrieben)
            eigene[i] = m_aktuell.at(i);
        nachSchreiben(gelesen);
        // Assigned after nachSchreiben, so that the input stands in the buffer whatever that hook
        // makes current. m_geaendert is kept, so the columns still count as changed.
        m_original = gelesen;
        m_aktuell = eigene;
        Q_EMIT geaendert();
        throw Datensatzkonflikt();
    }
    m_geaendert.clear();
    m_original.clear();
    // Editing ends before the check for a deleted row: there is nothing left to save to, so the
    // exception leaves the set in the display state.
    setzeZustand(Zustand::Anzeigen);
    if (gelesen.isEmpty())
        throw Datenbankfehler(QStringLiteral("Der Datensatz wurde inzwischen von einem anderen Benutzer gelöscht."));
    // The hook comes before the signals, so listeners already find the row as read back.
    nachSchreiben(gelesen);
    Q_EMIT geaendert();
    meldeBewegung();
    // Sent after updates that had columns to write; inserts and posts without a real change do not
    // send it.
    if (bearbeitet && !geschrieben.isEmpty()) {
        QStringList felder;
        for (int i : geschrieben)
            felder << m_spalten.at(i).name;
        Q_EMIT zeileGeschrieben(zaehler, felder);
    }
}

// After an edit the old row returns from m_original; after an append the hook has to make a row
// current again. In any other state nothing happens and no signal is sent.
void Datenmenge::cancel()
{
    if (m_zustand == Zustand::Bearbeiten) {
        m_aktuell = m_original;
    } else if (m_zustand == Zustand::Einfuegen) {
        nachAbbruchEinfuegen();
    } else {
        return;
    }
    m_geaendert.clear();
    m_original.clear();
    setzeZustand(Zustand::Anzeigen);
    meldeBewegung();
}

// Called before the cursor moves or the set is read again: real input is posted, an untouched edit
// discarded. A failing post throws and so stops the caller's step.
void Datenmenge::checkBrowseMode()
{
    if (m_zustand == Zustand::Bearbeiten || m_zustand == Zustand::Einfuegen) {
        if (modified())
            post();
        else
            cancel();
    }
}

void Datenmenge::deleteRecord()
{
    if (m_zustand == Zustand::Einfuegen) {
        cancel();
        return;
    }
    // Restores the row as read, so the key used for deleting is not one altered by setValue. An
    // unsaved new row was merely discarded above.
    if (m_zustand == Zustand::Bearbeiten)
        cancel();
    if (!m_hatZeile)
        return;
    if (m_tabelle.isEmpty() || feldindex(kZaehler) < 0)
        throw Datenbankfehler(QStringLiteral("Diese Datenmenge kann nicht geändert werden."));
    // Copied because nachLoeschen receives the deleted row while it may be changing the current
    // one.
    const QVector<QVariant> geloescht = m_aktuell;
    m_verbindung->ausfuehren(QStringLiteral("delete from %1 where %2 = ?").arg(bez(m_tabelle), bez(kZaehler)),
                             {geloescht.at(feldindex(kZaehler))});
    nachLoeschen(geloescht);
    Q_EMIT geaendert();
    meldeBewegung();
}

// Posts open input first, even if nothing is found afterwards. Field count and names are checked
// before suchen runs, and the movement is reported only after a hit. A closed set gives false,
// wrong arguments throw.
bool Datenmenge::locate(const QString &felder, const QVariantList &werte, Suchoptionen optionen)
{
    if (!active())
        return false;
    checkBrowseMode();
    const QStringList namen = feldliste(felder);
    if (namen.size() != werte.size())
        throw Datenbankfehler(QStringLiteral("Suche mit %1 Feldern und %2 Werten.").arg(namen.size()).arg(werte.size()));
    for (const QString &n : namen)
        if (feldindex(n) < 0)
            throw Datenbankfehler(QStringLiteral("Das Feld \"%1\" ist in \"%2\" nicht vorhanden.").arg(n, m_tabelle));
    if (!suchen(felder, werte, optionen))
        return false;
    meldeBewegung();
    return true;
}

// Holds the key and not a position, so it still finds the row after a refresh or in another order.
Lesezeichen Datenmenge::bookmark() const
{
    const int index = feldindex(kZaehler);
    if (index < 0 || !m_hatZeile)
        return {};
    return {m_aktuell.at(index)};
}

bool Datenmenge::gotoBookmark(const Lesezeichen &zeichen)
{
    if (!zeichen.gueltig())
        return false;
    // Goes through locate, so open input is posted first and listeners learn of the movement.
    return locate(kZaehler, zeichen.zaehler);
}

void Datenmenge::refresh()
{
    if (!active())
        return;
    checkBrowseMode();
    // Taken after checkBrowseMode, so that a row just inserted is remembered by the key it
    // received.
    const Lesezeichen zeichen = bookmark();
    // Uses the hooks instead of close() and open(), so listeners see no passing change to the
    // inactive state.
    schliessenIntern();
    setzeLeer();
    oeffnenIntern();
    // The result is ignored on purpose of order: if the row is gone, the cursor stays where
    // opening put it, and the signals below follow either way.
    if (zeichen.gueltig())
        suchen(kZaehler, {zeichen.zaehler}, {});
    Q_EMIT geaendert();
    meldeBewegung();
}
