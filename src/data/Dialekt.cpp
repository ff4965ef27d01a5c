/*
 * Builds the pieces of SQL, and the bound values, that differ between MySQL/MariaDB and SQLite;
 * the methods branch on istMySQL() where the engines part ways and return text without running it.
 * The DDL methods build on one another: tabellenanlage, spaltenanlage and spaltenaenderung put a
 * quoted name before spaltentyp(), so a change to a column type there reaches all three. Names are
 * quoted only in the DDL methods; elsewhere tables, columns and expressions go in as given, so
 * callers pass them ready for SQL.
 */
#include "data/Dialekt.h"

#include "data/Schema.h"

#include <QSqlError>

// Doubling the quote character inside the name keeps it from ending the identifier early: for
// SQLite a"b becomes "a""b".
QString Dialekt::bezeichner(const QString &name) const
{
    if (istMySQL()) {
        QString n = name;
        return QLatin1Char('`') + n.replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
    }
    QString n = name;
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString Dialekt::versionsabfrage() const
{
    return istMySQL() ? QStringLiteral("select version()") : QStringLiteral("select sqlite_version()");
}

QString Dialekt::verkettung(const QStringList &ausdruecke) const
{
    // In MySQL's default mode || is a logical OR, hence concat() there. In both forms one NULL
    // operand makes the whole result NULL. The list must hold at least one expression.
    if (istMySQL())
        return QStringLiteral("concat(") + ausdruecke.join(QStringLiteral(", ")) + QLatin1Char(')');
    return QLatin1Char('(') + ausdruecke.join(QStringLiteral(" || ")) + QLatin1Char(')');
}

QString Dialekt::begrenzung(qint64 anzahl, qint64 ab) const
{
    // The leading blank lets the text be appended straight to a statement. An offset of zero or
    // less adds nothing: (50, 100) gives " LIMIT 50 OFFSET 100", (50, 0) just " LIMIT 50".
    QString text = QStringLiteral(" LIMIT %1").arg(anzahl);
    if (ab > 0)
        text += QStringLiteral(" OFFSET %1").arg(ab);
    return text;
}

QString Dialekt::datumsliteral(const QDate &datum) const
{
    return QLatin1Char('\'') + datum.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

QString Dialekt::datumzeitliteral(const QDateTime &zeitpunkt) const
{
    // SQLite keeps date-times as ISO text with milliseconds, the form in which
    // the Qt driver binds them; MariaDB reads its own form.
    const QString format = istMySQL() ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                      : QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
    // The time is rebuilt from whole seconds, as bindewert() does, so a literal and a bound value
    // of the same moment match: 10:00:05.750 ends in "10:00:05.000" for SQLite.
    QDateTime ganz = zeitpunkt;
    ganz.setTime(QTime(ganz.time().hour(), ganz.time().minute(), ganz.time().second()));
    return QLatin1Char('\'') + ganz.toString(format) + QLatin1Char('\'');
}

QString Dialekt::gleichMitGrossklein(const QString &ausdruck) const
{
    // SQLite lets an explicit collate on the right operand govern the comparison, which overrides
    // the NOCASE of the column. Either form leaves one placeholder to bind.
    return istMySQL() ? QStringLiteral("binary ") + ausdruck + QStringLiteral(" = ?")
                      : ausdruck + QStringLiteral(" = ? collate binary");
}

QString Dialekt::ohneIndex(const QString &tabelle, const QString &index) const
{
    return istMySQL() ? tabelle + QStringLiteral(" ignore index (") + index + QLatin1Char(')') : tabelle;
}

QString Dialekt::gleichNullsicher(const QString &spalte, Feldart art, const QString &wert) const
{
    if (istMySQL())
        return spalte + QStringLiteral(" <=> ") + wert;
    // The function goes around both sides, so two spellings of the same moment are brought to one
    // form before "is" compares them. Other kinds are compared as they are stored.
    switch (art) {
    case Feldart::Datum: return QStringLiteral("date(%1) is date(%2)").arg(spalte, wert);
    case Feldart::DatumZeit: return QStringLiteral("datetime(%1) is datetime(%2)").arg(spalte, wert);
    case Feldart::Zeit: return QStringLiteral("time(%1) is time(%2)").arg(spalte, wert);
    default: return spalte + QStringLiteral(" is ") + wert;
    }
}

QString Dialekt::aktualisierungAusZeilen(const QString &tabelle, const QString &zeilen, const QString &bedingung,
                                         const QString &zuweisungen) const
{
    // MySQL wants the pairing condition before "set", SQLite after it in "where"; the numbered
    // markers allow for that with the same argument order. One arg() call fills all four in a
    // single pass, so a "%1" inside an argument stays as it is.
    if (istMySQL())
        return QStringLiteral("update %1 t join (%2) n on %3 set %4").arg(tabelle, zeilen, bedingung, zuweisungen);
    return QStringLiteral("update %1 as t set %4 from (%2) n where %3").arg(tabelle, zeilen, bedingung, zuweisungen);
}

QVariant Dialekt::bindewert(const QVariant &wert) const
{
    // Has to come first: a null Boolean would otherwise be bound as 0 instead of NULL.
    if (!wert.isValid() || wert.isNull())
        return wert;
    switch (wert.metaType().id()) {
    case QMetaType::Bool:
        return wert.toBool() ? 1 : 0;
    case QMetaType::QDateTime: {
        QDateTime z = wert.toDateTime();
        z.setTime(QTime(z.time().hour(), z.time().minute(), z.time().second()));
        return z;
    }
    case QMetaType::QTime: {
        const QTime t = wert.toTime();
        return QTime(t.hour(), t.minute(), t.second());
    }
    default:
        return wert;
    }
}

bool Dialekt::verbindungVerloren(const QSqlError &fehler) const
{
    // SQLite runs inside the program, so there is no server connection to lose.
    if (!istMySQL() || fehler.type() == QSqlError::NoError)
        return false;
    static const QStringList codes{QStringLiteral("2006"), QStringLiteral("2013"), QStringLiteral("2055"),
                                   QStringLiteral("1927"), QStringLiteral("4031")};
    if (codes.contains(fehler.nativeErrorCode()))
        return true;
    // Second test, for errors whose native code is not in the list; lower case makes it
    // independent of the message's capitals.
    const QString text = fehler.text().toLower();
    return text.contains(QStringLiteral("gone away")) || text.contains(QStringLiteral("lost connection"))
           || text.contains(QStringLiteral("connection was killed"));
}

QString Dialekt::spaltentyp(const Schemaspalte &spalte) const
{
    QString typ;
    // A key column returns at once, so width, collation and default play no part in it. SQLite
    // accepts AUTOINCREMENT only after exactly INTEGER PRIMARY KEY.
    if (spalte.schluessel)
        return istMySQL() ? QStringLiteral("INT NOT NULL AUTO_INCREMENT PRIMARY KEY")
                          : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    // SQLite learns the kind from the declared type (see the catalogue in
    // Verbindung); its texts compare without regard to case like MariaDB's.
    switch (spalte.art) {
    case Feldart::Ganzzahl:
        typ = istMySQL() ? QStringLiteral("INT") : QStringLiteral("INTEGER");
        break;
    case Feldart::Gleitkomma:
        typ = QStringLiteral("DOUBLE");
        break;
    case Feldart::Logisch:
        typ = istMySQL() ? QStringLiteral("TINYINT(1)") : QStringLiteral("BOOLEAN");
        break;
    case Feldart::Text:
        typ = QStringLiteral("VARCHAR(%1)").arg(spalte.breite);
        break;
    case Feldart::Memo:
        typ = istMySQL() ? QStringLiteral("LONGTEXT") : QStringLiteral("TEXT");
        break;
    case Feldart::Datum:
        typ = QStringLiteral("DATE");
        break;
    case Feldart::DatumZeit:
        typ = QStringLiteral("DATETIME");
        break;
    case Feldart::Zeit:
        typ = QStringLiteral("TIME");
        break;
    case Feldart::Unbekannt:
        break;
    }
    if (!istMySQL() && (spalte.art == Feldart::Text || spalte.art == Feldart::Memo))
        typ += QStringLiteral(" COLLATE NOCASE");
    // The default goes in as SQL text, so a text default has to bring its own quotes. A Text
    // column of width 50 with the default 'x' becomes VARCHAR(50) COLLATE NOCASE DEFAULT 'x' on
    // SQLite.
    if (!spalte.vorgabe.isEmpty())
        typ += QStringLiteral(" DEFAULT ") + spalte.vorgabe;
    return typ;
}

QString Dialekt::tabellenanlage(const Schematabelle &tabelle) const
{
    QStringList spalten;
    for (const Schemaspalte &s : tabelle.spalten)
        spalten << QStringLiteral("  ") + bezeichner(s.name) + QLatin1Char(' ') + spaltentyp(s);
    QString text = QStringLiteral("CREATE TABLE ") + bezeichner(tabelle.name) + QStringLiteral(" (\n")
                   + spalten.join(QStringLiteral(",\n")) + QStringLiteral("\n)");
    // The _ci collation is the counterpart of the NOCASE that spaltentyp() gives SQLite's text
    // columns.
    if (istMySQL())
        text += QStringLiteral(" ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci");
    return text;
}

QString Dialekt::indexanlage(const QString &tabelle, const Schemaindex &index) const
{
    QStringList spalten;
    for (const QString &s : index.spalten)
        spalten << bezeichner(s);
    // MariaDB knows IF NOT EXISTS here, MySQL does not: the caller asks the catalogue.
    return (index.eindeutig ? QStringLiteral("CREATE UNIQUE INDEX ") : QStringLiteral("CREATE INDEX ")) + bezeichner(index.name) + QStringLiteral(" ON ") + bezeichner(tabelle)
           + QStringLiteral(" (") + spalten.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString Dialekt::spaltenanlage(const QString &tabelle, const Schemaspalte &spalte) const
{
    // Not for a key column on SQLite, which refuses PRIMARY KEY in ADD COLUMN.
    return QStringLiteral("ALTER TABLE ") + bezeichner(tabelle) + QStringLiteral(" ADD COLUMN ")
           + bezeichner(spalte.name) + QLatin1Char(' ') + spaltentyp(spalte);
}

QString Dialekt::spaltenaenderung(const QString &tabelle, const Schemaspalte &spalte) const
{
    // MODIFY COLUMN replaces the whole definition, so the default has to be stated again along
    // with the type; spaltentyp() supplies both.
    return QStringLiteral("ALTER TABLE ") + bezeichner(tabelle) + QStringLiteral(" MODIFY COLUMN ")
           + bezeichner(spalte.name) + QLatin1Char(' ') + spaltentyp(spalte);
}
