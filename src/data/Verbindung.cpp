/*
 * Runs SQL on one named Qt connection, to an SQLite file or a database server, and turns driver
 * errors into German messages. Statements with positional, named or kept prepared parameters share
 * one path: it refuses them after a broken-off transaction, reopens a lost connection, tries the
 * statement and then repeats it once or throws Datenbankfehler. Three members steer this:
 * m_getrennt (no automatic reopening), m_inTransaktion, and m_abbruch, whose text blocks
 * statements until the transaction is discarded, a new one begins or the connection is closed. The
 * table catalogue is loaded on first use and kept until the next verbinden().
 */
#include "data/Verbindung.h"

#include "common/Umgebung.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace {
const QString &keineVerbindung()
{
    static const QString text = QStringLiteral("Keine Verbindung zur Datenbank.");
    return text;
}
} // namespace

// The base class takes a std::string, so what() carries the text as UTF-8 while m_text keeps the
// QString.
Datenbankfehler::Datenbankfehler(const QString &text, const QString &sql, bool ausgangOffen)
    : std::runtime_error(text.toStdString()), m_text(text), m_sql(sql), m_ausgangOffen(ausgangOffen)
{
}

// Takes any std::exception, so that a general catch block can ask whether a change may or may not
// have been saved; other exception types give false.
bool Ausgangoffen(const std::exception &fehler)
{
    const auto *d = dynamic_cast<const Datenbankfehler *>(&fehler);
    return d && d->ausgangOffen();
}

// The first matching branch decides, by a piece of the lower-cased message or by the native code,
// because some errors are recognised only by one of the two. The result is never empty: an
// unrecognised error gets the general sentence at the end.
QString Datenbankfehlertext(const QSqlError &fehler)
{
    const QString roh = fehler.text().trimmed();
    const QString code = fehler.nativeErrorCode();
    const QString klein = roh.toLower();
    // Codes are compared as whole strings: "5" does not match "1205".
    const auto codeIn = [&](std::initializer_list<const char *> codes) {
        for (const char *c : codes)
            if (code == QLatin1String(c))
                return true;
        return false;
    };
    QString satz;
    // Group 1 takes the SQLite wording, group 2 the MySQL one without its schema: "Table
    // 'velmor.kunden' doesn't exist" gives kunden. Only one group is filled, hence the choice
    // between them below.
    static const QRegularExpression fehlendeTabelle(
        QStringLiteral("no such table: ([\\w.]+)|table '(?:[^'.]*\\.)?([^']+)' doesn't exist"),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto treffer = fehlendeTabelle.match(roh); treffer.hasMatch()) {
        const QString tabelle = treffer.captured(1).isEmpty() ? treffer.captured(2) : treffer.captured(1);
        satz = QStringLiteral("Die Tabelle \"%1\" ist in der Datenbank nicht vorhanden.").arg(tabelle);
    } else if (klein.contains(QStringLiteral("readonly database")) || klein.contains(QStringLiteral("read only"))
               || klein.contains(QStringLiteral("read-only")) || codeIn({"1036", "1290", "1792"})) {
        satz = QStringLiteral("Die Datenbank ist schreibgeschützt; die Änderung wurde nicht gespeichert.");
    } else if (klein.contains(QStringLiteral("malformed")) || klein.contains(QStringLiteral("not a database"))
               || codeIn({"11", "26", "145", "1194", "1195"})) {
        satz = QStringLiteral("Die Datenbankdatei ist beschädigt oder keine Datenbank.");
    } else if (klein.contains(QStringLiteral("data too long")) || klein.contains(QStringLiteral("too long for"))
               || codeIn({"1406"})) {
        satz = QStringLiteral("Ein eingegebener Wert ist zu lang für sein Feld; die Änderung wurde nicht gespeichert.");
    } else if (klein.contains(QStringLiteral("duplicate entry")) || klein.contains(QStringLiteral("unique constraint"))
               || codeIn({"1062", "1586", "2067", "1555"})) {
        satz = QStringLiteral("Ein Datensatz mit diesem Schlüssel ist schon vorhanden; die Änderung wurde nicht gespeichert.");
    } else if (Dialekt(Engine::MySQL).verbindungVerloren(fehler) || codeIn({"2002", "2003", "2005"})) {
        // This function gets only the error and not the engine in use, so the MySQL dialect is
        // asked in every case whether the connection was lost.
        satz = keineVerbindung() + QStringLiteral(" Bitte prüfen Sie das Netzwerk und den Datenbankserver und versuchen Sie es dann noch einmal.");
    } else if (codeIn({"1044", "1045", "1698"})) {
        satz = QStringLiteral("Der Datenbankserver hat die Anmeldung abgelehnt: Benutzer oder Kennwort sind falsch, "
                              "oder der Benutzer darf diese Datenbank nicht verwenden.");
    } else if (codeIn({"1049"})) {
        satz = QStringLiteral("Die Datenbank ist auf dem Server nicht vorhanden.");
    } else if (klein.contains(QStringLiteral("database is locked")) || codeIn({"5", "1205"})) {
        satz = QStringLiteral("Die Datenbank ist gerade von einem anderen Arbeitsplatz gesperrt; bitte versuchen Sie es gleich noch einmal.");
    } else {
        satz = QStringLiteral("Die Datenbank hat die Anweisung abgelehnt.");
    }
    // The driver's own wording goes on a second line, so that details the general sentence leaves
    // out are not lost.
    return roh.isEmpty() ? satz : satz + QLatin1Char('\n') + roh;
}

// An empty result means failure, with the reason in *fehler if a pointer was given. Case and outer
// blanks do not matter: " MySQL " gives QMYSQL.
QString Qttreiber(const QString &provider, QString *fehler)
{
    const QString p = provider.trimmed().toLower();
    QString treiber;
    if (p == u"mysql")
        treiber = QStringLiteral("QMYSQL");
    else if (p == u"sqlite")
        treiber = QStringLiteral("QSQLITE");
    else if (p == u"postgresql")
        treiber = QStringLiteral("QPSQL");
    else if (p == u"sql server")
        treiber = QStringLiteral("QODBC");
    else if (p == u"oracle")
        treiber = QStringLiteral("QOCI");
    else {
        if (fehler)
            *fehler = provider.trimmed().isEmpty()
                          ? QStringLiteral("Es ist kein Datenbanktyp eingestellt.")
                          : QStringLiteral("Der Datenbanktyp \"%1\" ist unbekannt.").arg(provider);
        return {};
    }
    // A known type can still lack its Qt plug-in on this machine; asking here gives a message that
    // names the driver, before any connection is registered.
    if (!QSqlDatabase::isDriverAvailable(treiber)) {
        if (fehler)
            *fehler = QStringLiteral("Für den Datenbanktyp \"%1\" ist auf diesem Rechner kein Treiber (%2) installiert.")
                          .arg(provider, treiber);
        return {};
    }
    return treiber;
}

// The keys of nachName are stored in lower case by katalogLaden(), so the name looked up is
// lowered too; -1 means there is no such column.
int Tabellenschema::index(const QString &spaltenname) const
{
    return nachName.value(spaltenname.toLower(), -1);
}

namespace {
// Qt keeps connections in a register shared by the whole process, where a repeated name would
// replace the connection of another object. The counter is atomic for objects made in several
// threads; the first name is velmor-1.
QString neuerVerbindungsname()
{
    static QAtomicInt zaehler;
    return QStringLiteral("velmor-%1").arg(zaehler.fetchAndAddRelaxed(1) + 1);
}

// Needs both catalogue columns: datentyp is the bare type, spaltentyp also holds the width, which
// alone tells tinyint(1), MySQL's form of a boolean, from a number such as tinyint(4).
Feldart artAusMySQL(const QString &datentyp, const QString &spaltentyp)
{
    const QString t = datentyp.toLower();
    if (t == u"tinyint")
        return spaltentyp.toLower().startsWith(QStringLiteral("tinyint(1)")) ? Feldart::Logisch : Feldart::Ganzzahl;
    if (t == u"int" || t == u"integer" || t == u"bigint" || t == u"smallint" || t == u"mediumint")
        return Feldart::Ganzzahl;
    if (t == u"bit" || t == u"boolean")
        return Feldart::Logisch;
    if (t == u"double" || t == u"float" || t == u"decimal" || t == u"real")
        return Feldart::Gleitkomma;
    if (t == u"varchar" || t == u"char")
        return Feldart::Text;
    // Covers tinytext, mediumtext and longtext as well as text.
    if (t.endsWith(QStringLiteral("text")))
        return Feldart::Memo;
    if (t == u"date")
        return Feldart::Datum;
    if (t == u"datetime" || t == u"timestamp")
        return Feldart::DatumZeit;
    if (t == u"time")
        return Feldart::Zeit;
    return Feldart::Unbekannt;
}

// SQLite keeps the declared type as free text, so its beginning decides. *laenge is written only
// for a single number in brackets: VARCHAR(40) gives Text and 40, whereas DECIMAL(10,2) leaves it
// alone and ends as Unbekannt.
Feldart artAusSQLite(const QString &deklariert, int *laenge)
{
    const QString t = deklariert.trimmed().toUpper();
    static const QRegularExpression breite(QStringLiteral("\\((\\d+)\\)"));
    if (const auto treffer = breite.match(t); treffer.hasMatch())
        *laenge = treffer.captured(1).toInt();
    if (t.startsWith(QStringLiteral("BOOL")))
        return Feldart::Logisch;
    if (t.startsWith(QStringLiteral("INT")) || t.startsWith(QStringLiteral("BIGINT")))
        return Feldart::Ganzzahl;
    if (t.startsWith(QStringLiteral("DOUBLE")) || t.startsWith(QStringLiteral("REAL"))
        || t.startsWith(QStringLiteral("FLOAT")))
        return Feldart::Gleitkomma;
    if (t.startsWith(QStringLiteral("VARCHAR")) || t.startsWith(QStringLiteral("CHAR")))
        return Feldart::Text;
    if (t.startsWith(QStringLiteral("TEXT")))
        return Feldart::Memo;
    // Must stand before the tests for DATE and TIME, which would also match DATETIME and
    // TIMESTAMP.
    if (t.startsWith(QStringLiteral("DATETIME")) || t.startsWith(QStringLiteral("TIMESTAMP")))
        return Feldart::DatumZeit;
    if (t.startsWith(QStringLiteral("DATE")))
        return Feldart::Datum;
    if (t.startsWith(QStringLiteral("TIME")))
        return Feldart::Zeit;
    return Feldart::Unbekannt;
}
} // namespace

// Only reserves the name; the Qt connection is registered under it by the first oeffnen() that
// gets past the driver check.
Verbindung::Verbindung() : m_name(neuerVerbindungsname()) {}

// The Qt connection is removed only after trennen() has returned and its local handle is gone,
// since Qt warns about removing a connection still in use. Queries handed out should be gone by
// then too.
Verbindung::~Verbindung()
{
    trennen();
    QSqlDatabase::removeDatabase(m_name);
}

// The false keeps Qt from opening a closed connection by itself, which would bypass oeffnen() and
// its count in m_oeffnungen.
QSqlDatabase Verbindung::datenbank() const { return QSqlDatabase::database(m_name, false); }

// Before the first oeffnen() no connection is registered, hence the first test. isOpen() knows
// only the driver's local state: a link dropped by the server shows up when a statement fails.
bool Verbindung::verbunden() const
{
    return QSqlDatabase::contains(m_name) && datenbank().isOpen();
}

// trennen() comes first because it still needs the old dialect, which oeffnen() replaces. The
// catalogue is dropped since the new data may name another database.
bool Verbindung::verbinden(const Verbindungsdaten &daten, QString *fehler)
{
    trennen();
    m_daten = daten;
    m_katalog.clear();
    m_katalogGeladen = false;
    const bool offen = oeffnen(fehler);
    // After a failed first opening, statements are refused at once instead of trying to reconnect
    // each time.
    m_getrennt = !offen;
    return offen;
}

// Opens with the stored m_daten, for verbinden() as well as for reconnects, and therefore leaves
// m_getrennt and the transaction flags to its callers. It reports failure by its result and
// *fehler, not by a Datenbankfehler.
bool Verbindung::oeffnen(QString *fehler)
{
    QString meldung;
    const QString treiber = Qttreiber(m_daten.provider, &meldung);
    if (treiber.isEmpty()) {
        if (fehler)
            *fehler = meldung;
        return false;
    }
    // A registered connection is reused, but its driver is fixed when it is added: a change from
    // SQLite to MySQL needs a new one under the same name.
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase vorhanden = QSqlDatabase::database(m_name, false);
        vorhanden.close();
        if (vorhanden.driverName() != treiber) {
            // The local handle has to let go of the connection first, or Qt would report it as
            // still in use.
            vorhanden = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
        }
    }
    QSqlDatabase db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                     : QSqlDatabase::addDatabase(treiber, m_name);
    if (treiber == u"QSQLITE") {
        m_dialekt = Dialekt(Engine::SQLite);
        // A relative path counts from Programmpfad(), not from the working directory, which
        // depends on how the program was started.
        QString datei = m_daten.datenbank;
        if (QFileInfo(datei).isRelative())
            datei = Programmpfad() + datei;
        // An SQLite connection would silently create an empty file; the
        // schema is made by the set-up program, never by Velmor itself.
        if (!QFileInfo::exists(datei)) {
            if (fehler)
                *fehler = QStringLiteral("Die Datenbankdatei \"%1\" wurde nicht gefunden.").arg(QDir::toNativeSeparators(datei));
            return false;
        }
        db.setDatabaseName(datei);
        // SQLite waits up to ten seconds for another connection's lock before it reports the
        // database as locked.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        m_dialekt = Dialekt(treiber == u"QMYSQL" ? Engine::MySQL : Engine::SQLite);
        QString host = m_daten.server.trimmed();
        const qsizetype doppelpunkt = host.lastIndexOf(QLatin1Char(':'));
        // Splits off a port only at a single colon that is not the first character: "db1:3307"
        // gives db1 and 3307, while an IPv6 address such as "::1" stays whole. A suffix that is no
        // number is cut off without setting a port.
        if (doppelpunkt > 0 && host.indexOf(QLatin1Char(':')) == doppelpunkt) {
            bool ok = false;
            const int port = host.mid(doppelpunkt + 1).toInt(&ok);
            if (ok)
                db.setPort(port);
            host = host.left(doppelpunkt);
        }
        db.setHostName(host);
        db.setUserName(m_daten.benutzer);
        db.setPassword(m_daten.kennwort);
        db.setDatabaseName(m_daten.datenbank.isEmpty() ? QStringLiteral("velmor") : m_daten.datenbank);
        // An update counts the rows it found, as on SQLite, not only those
        // whose values it altered (the optimistic check of a post reads it).
        if (treiber == u"QMYSQL")
            db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10;CLIENT_FOUND_ROWS"));
    }
    if (!db.open()) {
        if (fehler)
            *fehler = Datenbankfehlertext(db.lastError());
        return false;
    }
    // Numbers the successful openings; versuchen() compares it with the number kept beside a
    // prepared statement to tell one that belongs to an earlier opening.
    ++m_oeffnungen;
    return true;
}

// Setting m_getrennt marks the closing as intended, so that verbindungSichern() throws instead of
// opening the connection again. An open transaction is not committed here.
void Verbindung::trennen()
{
    m_getrennt = true;
    m_inTransaktion = false;
    m_abbruch.clear();
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        // SQLite chooses indexes by statistics it gathers only when asked; on
        // leaving, it refreshes those of the tables this connection searched
        // whose statistics are missing or stale (usually nothing to do).
        if (db.isOpen() && !m_dialekt.istMySQL()) {
            // Lives in this inner block so that the query is gone before db.close(). Its result is
            // not looked at, as a failed refresh must not hinder the closing.
            QSqlQuery optimieren(db);
            optimieren.exec(QStringLiteral("PRAGMA optimize"));
        }
        db.close();
    }
}

// Makes exactly one try and throws no Datenbankfehler: *fehler of type NoError means success.
// *gesendet becomes true just before exec(), so false proves that the statement changed nothing.
// Both pointers must be set; vorbereitet may be null.
QSqlQuery Verbindung::versuchen(const QString &sql, const QVariantList &werte, const QVariantMap &benannt,
                                QSqlError *fehler, bool *gesendet, Vorbereiteteanweisung *vorbereitet)
{
    *gesendet = false;
    // A kept statement is good only for the opening it was prepared in and for the same SQL text:
    // one kept at opening 3 is prepared anew once m_oeffnungen is 4.
    const bool bereit =
        vorbereitet && vorbereitet->oeffnung == m_oeffnungen && vorbereitet->abfrage.lastQuery() == sql;
    QSqlQuery abfrage = bereit ? vorbereitet->abfrage : QSqlQuery(datenbank());
    if (vorbereitet)
        *vorbereitet = {};   // kept again only when it ran
    // Spares the driver from buffering rows for moving back, so the caller can only walk forward
    // through the result. It has to be set before exec().
    abfrage.setForwardOnly(true);
    // The MariaDB driver prepares on the server: a failure there means the
    // statement itself never ran.
    if (!bereit && !abfrage.prepare(sql)) {
        *fehler = abfrage.lastError();
        // If the driver failed without giving an error, the caller would take NoError for success;
        // an error of our own prevents that.
        if (fehler->type() == QSqlError::NoError)
            *fehler = QSqlError(QStringLiteral("Die Anweisung konnte nicht vorbereitet werden."), {},
                                QSqlError::StatementError);
        return abfrage;
    }
    for (const QVariant &w : werte)
        abfrage.addBindValue(m_dialekt.bindewert(w));
    // Names work with or without the colon: "id" and ":id" both bind :id.
    for (auto it = benannt.cbegin(); it != benannt.cend(); ++it)
        abfrage.bindValue(it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key(),
                          m_dialekt.bindewert(it.value()));
    *gesendet = true;
    if (!abfrage.exec()) {
        *fehler = abfrage.lastError();
        if (fehler->type() == QSqlError::NoError)
            *fehler = QSqlError(QStringLiteral("Die Anweisung wurde nicht ausgeführt."), {},
                                QSqlError::StatementError);
    } else {
        *fehler = QSqlError();
        // The kept copy shares its result with the returned query, so the rows must be read before
        // the same Vorbereiteteanweisung runs again.
        if (vorbereitet)
            *vorbereitet = {abfrage, m_oeffnungen};
    }
    return abfrage;
}

namespace {

// Statements that change nothing and may run twice.
bool istLesend(const QString &sql)
{
    // Skips blanks and opening brackets, so "(select ..." counts as reading. Any other first word,
    // such as "with", counts as a change: at worst an error is reported where a repeat would have
    // done.
    static const QRegularExpression anfang(QStringLiteral("^[\\s(]*(\\w+)"));
    const QString wort = anfang.match(sql).captured(1).toLower();
    return wort == u"select" || wort == u"show" || wort == u"explain";
}

// The client library says "server has gone away" (2006) when it could not
// even send the statement; a lost reply (2013) leaves the outcome open.
bool nichtGesendet(const QSqlError &fehler) { return fehler.nativeErrorCode() == u"2006"; }
} // namespace

// Returns only with an open connection, otherwise throws. The message joins the general advice,
// folge (what became of the change) and the reason the opening failed. m_getrennt stays as it is,
// so a later statement may try again.
void Verbindung::wiederverbinden(const QString &sql, const QString &folge, bool ausgangOffen)
{
    QString meldung;
    if (!oeffnen(&meldung)) {
        QString text = keineVerbindung() + QStringLiteral(" Bitte prüfen Sie das Netzwerk und den Datenbankserver und versuchen Sie es dann noch einmal.");
        if (!folge.isEmpty())
            text += QLatin1Char('\n') + folge;
        if (!meldung.trimmed().isEmpty())
            text += QLatin1Char('\n') + meldung.trimmed();
        throw Datenbankfehler(text, sql, ausgangOffen);
    }
    ++m_wiederverbindungen;
}

// Does nothing on an open connection. A closed one is reopened, unless it was closed on purpose;
// inside a transaction it throws even when the reopening works, because the earlier statements of
// the transaction are lost.
void Verbindung::verbindungSichern(const QString &sql)
{
    if (m_getrennt)
        throw Datenbankfehler(keineVerbindung() + QStringLiteral(" Die Verbindung wurde beendet."), sql);
    if (verbunden())
        return;
    // Closed since a reconnect failed (server down at the time): try again.
    if (m_inTransaktion) {
        // Both are set before the reconnect, which may throw itself: either way the remaining
        // statements of the user action stay blocked.
        m_inTransaktion = false;
        m_abbruch = QStringLiteral("Die Verbindung zur Datenbank war unterbrochen. Die begonnene Änderung "
                                   "wurde nicht gespeichert; bitte führen Sie sie noch einmal aus.");
        wiederverbinden(sql, {});
        throw Datenbankfehler(m_abbruch, sql);
    }
    wiederverbinden(sql, {});
}

// Repeats a statement at most once, and only if the first try cannot have changed anything or, for
// a reopened SQLite file, was refused as read-only. Every other failure throws. Inside a
// transaction nothing is repeated; m_abbruch is set so that later statements and the commit fail
// too, even if the caller swallows the exception.
QSqlQuery Verbindung::ausfuehrenMitWiederholung(const QString &sql, const QVariantList &werte,
                                                const QVariantMap &benannt, Vorbereiteteanweisung *vorbereitet)
{
    ++m_anweisungen;
    // Has to come before verbindungSichern(): once a reconnect has worked, the connection looks
    // healthy, and the rest of a lost transaction would be written piece by piece.
    if (!m_abbruch.isEmpty())
        throw Datenbankfehler(m_abbruch, sql);
    verbindungSichern(sql);
    QSqlError fehler;
    bool gesendet = false;
    // A failed statement is not kept: a second try prepares it anew.
    QSqlQuery abfrage = versuchen(sql, werte, benannt, &fehler, &gesendet, vorbereitet);
    if (fehler.type() == QSqlError::NoError)
        return abfrage;
    if (!m_dialekt.istMySQL()) {
        // An SQLite file deleted, moved or put back while the program runs:
        // the open connection still reads the old file and refuses every
        // change as read-only. The connection is closed, so that the next
        // statement opens the file at its place again.
        const QString datei = datenbank().databaseName();
        if (!QFileInfo::exists(datei)) {
            // Lets go of the failed statement before its connection is closed; the same is done
            // ahead of the other closings and reconnects below.
            abfrage = QSqlQuery();
            datenbank().close();
            const QString text = QStringLiteral("Die Datenbankdatei \"%1\" ist nicht mehr vorhanden; sie wurde "
                                                "gelöscht oder verschoben. Die Änderung wurde nicht gespeichert. "
                                                "Sobald die Datei wieder an ihrem Platz ist, geht es ohne Neustart "
                                                "weiter.")
                                     .arg(QDir::toNativeSeparators(datei));
            // The transaction went with the connection; the rest of the user
            // action must not run on its own once the file is back.
            if (m_inTransaktion)
                m_abbruch = text;
            throw Datenbankfehler(text, sql);
        }
        // The file is back and may be written: a refused change outside a
        // transaction runs once on the reopened file.
        if (fehler.text().contains(QStringLiteral("readonly"), Qt::CaseInsensitive) && QFileInfo(datei).isWritable()
            && !m_inTransaktion) {
            abfrage = QSqlQuery();
            datenbank().close();
            wiederverbinden(sql, {});
            // Runs without the Vorbereiteteanweisung, which the first try emptied; the next
            // wiederholen() prepares it again.
            abfrage = versuchen(sql, werte, benannt, &fehler, &gesendet);
            if (fehler.type() != QSqlError::NoError)
                throw Datenbankfehler(Datenbankfehlertext(fehler), sql);
            return abfrage;
        }
    }
    if (!m_dialekt.verbindungVerloren(fehler)) {
        const QString text = Datenbankfehlertext(fehler);
        // The engine may have rolled back (SQLite after an interrupt, MariaDB
        // after a deadlock) or kept what ran before: either way the rest of the
        // user action must not be written on its own.
        if (m_inTransaktion)
            m_abbruch = QStringLiteral("Die begonnene Änderung wurde wegen eines Fehlers abgebrochen und nicht "
                                       "gespeichert.\n") + text;
        throw Datenbankfehler(text, sql);
    }

    abfrage = QSqlQuery();
    // Remembered before the flag is cleared, since the choice of message below depends on it.
    const bool inTransaktion = m_inTransaktion;
    m_inTransaktion = false;   // the server rolled it back with the connection
    // An update whose reply was lost (2013) is uncertain and must not run twice. With 2006, with a
    // failed prepare or with a select it is not, and the statement may be repeated.
    const bool ungewiss = gesendet && !istLesend(sql) && !nichtGesendet(fehler);
    static const QString vielleicht = QStringLiteral(
        "Die Verbindung zur Datenbank wurde während einer Änderung unterbrochen. Die Änderung ist vielleicht "
        "gespeichert, vielleicht nicht; bitte lesen Sie die Daten neu und prüfen Sie sie.");
    static const QString verworfen = QStringLiteral(
        "Die Verbindung zur Datenbank war unterbrochen. Die begonnene Änderung wurde nicht gespeichert; "
        "bitte führen Sie sie noch einmal aus.");
    // The transaction takes precedence: its loss settles the outcome as not saved, even when the
    // single statement was uncertain. An empty folge means that the statement may run again.
    const QString folge = inTransaktion ? verworfen : ungewiss ? vielleicht : QString();
    const bool ausgangOffen = !inTransaktion && ungewiss;
    // With m_inTransaktion now false, only this text keeps the rest of the user action from
    // running on the new connection.
    if (inTransaktion)
        m_abbruch = verworfen;
    // Reconnects even when an error is thrown right after, so that the next user action finds an
    // open connection.
    wiederverbinden(sql, folge, ausgangOffen);
    if (!folge.isEmpty())
        throw Datenbankfehler(folge + QLatin1Char('\n') + fehler.text().trimmed(), sql, ausgangOffen);
    // The second try is the last: whatever error it gives is thrown.
    abfrage = versuchen(sql, werte, benannt, &fehler, &gesendet);
    if (fehler.type() != QSqlError::NoError)
        throw Datenbankfehler(Datenbankfehlertext(fehler), sql);
    return abfrage;
}

QSqlQuery Verbindung::ausfuehren(const QString &sql, const QVariantList &werte)
{
    return ausfuehrenMitWiederholung(sql, werte, {});
}

QSqlQuery Verbindung::ausfuehren(const QString &sql, const QVariantMap &benannt)
{
    return ausfuehrenMitWiederholung(sql, {}, benannt);
}

// The caller keeps the Vorbereiteteanweisung between calls and passes the same SQL text each time;
// preparing is then needed only at first, after a failure or after a reconnect.
QSqlQuery Verbindung::wiederholen(Vorbereiteteanweisung &anweisung, const QString &sql, const QVariantList &werte)
{
    return ausfuehrenMitWiederholung(sql, werte, {}, &anweisung);
}

// Reads the first column of the first row; a result without rows gives an invalid QVariant, not an
// error.
QVariant Verbindung::einzelwert(const QString &sql, const QVariantList &werte)
{
    QSqlQuery abfrage = ausfuehren(sql, werte);
    return abfrage.next() ? abfrage.value(0) : QVariant();
}

// Reads the whole catalogue with one query, one row for each column. The sort order puts the
// columns into schema.spalten as they stand in the table, which the numbers in nachName rely on.
void Verbindung::katalogLaden()
{
    m_katalog.clear();
    QSqlQuery abfrage = m_dialekt.istMySQL()
        ? ausfuehren(QStringLiteral("select table_name, column_name, data_type, column_type, "
                                    "character_maximum_length from information_schema.columns "
                                    "where table_schema = database() order by table_name, ordinal_position"))
        : ausfuehren(QStringLiteral("select m.name, p.name, p.type from sqlite_master m "
                                    "join pragma_table_info(m.name) p where m.type = 'table' "
                                    "order by m.name, p.cid"));
    while (abfrage.next()) {
        const QString tabelle = abfrage.value(0).toString();
        // The first row of a table creates its entry, later rows find it again. The key is lower
        // case for the lookup, while schema.name keeps the spelling of the database.
        Tabellenschema &schema = m_katalog[tabelle.toLower()];
        schema.name = tabelle;
        Spalte spalte;
        spalte.name = abfrage.value(1).toString();
        if (m_dialekt.istMySQL()) {
            spalte.art = artAusMySQL(abfrage.value(2).toString(), abfrage.value(3).toString());
            // NULL for columns without a character length, which toInt() turns into 0.
            spalte.laenge = abfrage.value(4).toInt();
        } else {
            spalte.art = artAusSQLite(abfrage.value(2).toString(), &spalte.laenge);
        }
        // The size before the append is the index of the new column: 0 for the first, 1 for the
        // second. The two lines must keep this order.
        schema.nachName.insert(spalte.name.toLower(), int(schema.spalten.size()));
        schema.spalten.append(spalte);
    }
    // Set last: if the query throws, the next lookup loads the catalogue again.
    m_katalogGeladen = true;
}

// The first call runs a query and can therefore throw. The pointer leads into m_katalog and must
// not be kept beyond the next verbinden() or katalogLaden(); nullptr means an unknown table.
const Tabellenschema *Verbindung::tabellenschema(const QString &tabelle)
{
    if (!m_katalogGeladen)
        katalogLaden();
    const auto it = m_katalog.constFind(tabelle.toLower());
    return it == m_katalog.cend() ? nullptr : &it.value();
}

bool Verbindung::hatSpalte(const QString &tabelle, const QString &spalte)
{
    const Tabellenschema *schema = tabellenschema(tabelle);
    return schema && schema->hat(spalte);
}

// Writes a value as SQL text for statements that do not bind it. Quoting is left to the driver, so
// a connection must have been opened before.
QString Verbindung::literal(const QVariant &wert) const
{
    if (!wert.isValid() || wert.isNull())
        return QStringLiteral("NULL");
    switch (wert.metaType().id()) {
    case QMetaType::QDate:
        return m_dialekt.datumsliteral(wert.toDate());
    case QMetaType::QDateTime:
        return m_dialekt.datumzeitliteral(wert.toDateTime());
    case QMetaType::Double:
    // For example, 1234567.89 keeps its nine digits, where six would make it 1234570.
    // QString::number() writes a decimal point whatever the locale.
    case QMetaType::Float:
        // Every digit: the MySQL driver would round to six.
        return QString::number(wert.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QString:
        // A NUL character would end the statement's text on SQLite inside the
        // literal; typed and pasted texts never mean one.
        if (wert.toString().contains(QChar(0))) {
            QSqlField feld(QString(), wert.metaType());
            feld.setValue(QString(wert.toString()).remove(QChar(0)));
            return datenbank().driver()->formatValue(feld);
        }
        break;
    default:
        break;
    }
    // The dialect converts the value first, as for binding; the driver then adds the quotes and
    // doubles an apostrophe inside a text.
    QSqlField feld(QString(), wert.metaType());
    feld.setValue(m_dialekt.bindewert(wert));
    return datenbank().driver()->formatValue(feld);
}

// Transactions do not nest: a second begin throws and leaves the first one as it was.
void Verbindung::transaktionBeginnen()
{
    if (m_inTransaktion)
        throw Datenbankfehler(QStringLiteral("Es ist schon eine Transaktion offen."));
    // A text left from an earlier, lost transaction would otherwise block the statements of this
    // new one.
    m_abbruch.clear();
    verbindungSichern(QStringLiteral("start transaction"));
    if (!datenbank().transaction()) {
        QSqlError fehler = datenbank().lastError();
        // Nothing is lost when the connection breaks before a transaction.
        if (!m_dialekt.verbindungVerloren(fehler))
            throw Datenbankfehler(Datenbankfehlertext(fehler));
        wiederverbinden(QStringLiteral("start transaction"), {});
        if (!datenbank().transaction())
            throw Datenbankfehler(Datenbankfehlertext(datenbank().lastError()));
    }
    // Set only after success: when this method throws, the constructor of Transaktion fails, its
    // destructor does not run, and nobody would clear the flag.
    m_inTransaktion = true;
}

// Returns only after a successful commit. Otherwise it throws, with ausgangOffen set only if the
// connection broke during the commit itself.
void Verbindung::transaktionAbschliessen()
{
    if (!m_abbruch.isEmpty() || !m_inTransaktion) {
        const QString text = m_abbruch.isEmpty() ? QStringLiteral("Es ist keine Transaktion offen; die Änderung "
                                                                  "wurde nicht gespeichert.")
                                                 : m_abbruch;
        // Clears m_abbruch, which is why its text was copied first.
        transaktionVerwerfen();
        throw Datenbankfehler(text, QStringLiteral("commit"));
    }
    // If the connection is found closed here, this throws, since the transaction went with it; no
    // commit is sent on a fresh connection.
    verbindungSichern(QStringLiteral("commit"));
    if (datenbank().commit()) {
        m_inTransaktion = false;
        return;
    }
    // Copied at once, because the rollback or reconnect below would replace the connection's last
    // error.
    const QSqlError fehler = datenbank().lastError();
    if (!m_dialekt.verbindungVerloren(fehler)) {
        // The engine may keep the transaction open after a refused commit
        // (SQLite when the file is locked or a deferred check fails): it is
        // rolled back, or the connection renewed, so that the next statement
        // runs on its own again.
        transaktionVerwerfen();
        throw Datenbankfehler(QStringLiteral("Die Änderung konnte nicht abgeschlossen werden und wurde nicht "
                                             "gespeichert; bitte führen Sie sie noch einmal aus.\n")
                              + Datenbankfehlertext(fehler));
    }
    m_inTransaktion = false;
    static const QString vielleicht = QStringLiteral(
        "Die Verbindung zur Datenbank wurde beim Abschließen einer Änderung unterbrochen. Die Änderung ist "
        "vielleicht gespeichert, vielleicht nicht; bitte lesen Sie die Daten neu und prüfen Sie sie.");
    // The server may have committed before the link broke, so nothing is repeated. If the
    // reconnect fails, it throws with the same warning; otherwise the next line does.
    wiederverbinden(QStringLiteral("commit"), vielleicht, true);
    throw Datenbankfehler(vielleicht + QLatin1Char('\n') + fehler.text().trimmed(), QStringLiteral("commit"), true);
}

// Throws no Datenbankfehler, as it also runs in the destructor of Transaktion, perhaps while
// another exception is under way. A second call does nothing: after a failed commit the destructor
// calls it again.
void Verbindung::transaktionVerwerfen()
{
    const bool offen = m_inTransaktion;
    m_inTransaktion = false;
    m_abbruch.clear();
    // A transaction that a lost connection ended is rolled back already.
    if (!offen || !verbunden() || datenbank().rollback())
        return;
    // A rollback that fails leaves the transaction's state unknown: a new
    // connection starts clean (the old one's transaction ends with it).
    QSqlDatabase::database(m_name, false).close();
    // The message goes unused: if the opening fails, the connection stays closed and
    // verbindungSichern() tries again at the next statement.
    QString meldung;
    if (oeffnen(&meldung))
        ++m_wiederverbindungen;
}
