/*
 * Picks the schema script that fits a database driver, cuts it into single statements and runs
 * them one after another, or reads the created table names out of the same statements. Both paths
 * go from driver name to engine, file path, text and statement list, so a change to the splitting
 * affects both. Failures come back as a false or empty result; where an error pointer is passed,
 * it receives a German message.
 */
#include "setup/Schema.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {
bool dateiLesen(const QString &pfad, QString *text, QString *fehler)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = QStringLiteral("Die Schemadatei \"%1\" lässt sich nicht lesen: %2")
                          .arg(pfad, datei.errorString());
        return false;
    }
    *text = QString::fromUtf8(datei.readAll());
    return true;
}

QString ersteZeile(const QString &anweisung)
{
    return anweisung.section(QLatin1Char('\n'), 0, 0).trimmed();
}
} // namespace

QString Schemamotor(const QString &treibername)
{
    if (treibername == u"QSQLITE")
        return QStringLiteral("sqlite");
    if (treibername == u"QMYSQL" || treibername == u"QMARIADB")
        return QStringLiteral("mysql");
    return {};
}

QString Schemadatei(const QString &sqlOrdner, const QString &treibername)
{
    const QString motor = Schemamotor(treibername);
    if (motor.isEmpty())
        return {};
    return sqlOrdner + QLatin1Char('/') + motor + QStringLiteral("/schema.sql");
}

// Splits by line, not by SQL syntax: the three lines "CREATE TABLE a (", "x INT" and ");" become
// one statement that ends with ")". A semicolon inside a line ends nothing, so two statements on
// one line stay together.
QStringList Skriptanweisungen(const QString &skripttext)
{
    QStringList anweisungen;
    QString laufend;
    const auto zeilen = QStringView(skripttext).split(QLatin1Char('\n'));
    for (QStringView zeile : zeilen) {
        const QStringView bereinigt = zeile.trimmed();
        if (bereinigt.startsWith(u"--"))
            continue;
        // Blank lines before a statement are dropped; inside one they are kept.
        if (bereinigt.isEmpty() && laufend.isEmpty())
            continue;
        if (bereinigt.endsWith(QLatin1Char(';'))) {
            laufend += zeile.left(zeile.lastIndexOf(QLatin1Char(';')));
            anweisungen << laufend.trimmed();
            laufend.clear();
        } else {
            laufend += zeile;
            laufend += QLatin1Char('\n');
        }
    }
    // The last statement may lack its semicolon; it is still taken.
    if (!laufend.trimmed().isEmpty())
        anweisungen << laufend.trimmed();
    return anweisungen;
}

bool Schemaanlegen(QSqlDatabase &db, const QString &sqlOrdner, QString *fehler)
{
    const QString motor = Schemamotor(db.driverName());
    if (motor.isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Für den Datenbanktreiber \"%1\" gibt es kein Schema.").arg(db.driverName());
        return false;
    }
    QString text;
    if (!dateiLesen(Schemadatei(sqlOrdner, db.driverName()), &text, fehler))
        return false;
    const QStringList anweisungen = Skriptanweisungen(text);

    // On MySQL a failure leaves the statements already run in place; on SQLite the rollback below
    // undoes them.
    const bool transaktion = motor == u"sqlite";
    if (transaktion && !db.transaction()) {
        if (fehler)
            *fehler = QStringLiteral("Die Transaktion lässt sich nicht beginnen: %1").arg(db.lastError().text());
        return false;
    }
    QSqlQuery abfrage(db);
    for (qsizetype i = 0; i < anweisungen.size(); ++i) {
        if (!abfrage.exec(anweisungen.at(i))) {
            if (fehler)
                *fehler = QStringLiteral("Anweisung %1 von %2 des Schemas ist fehlgeschlagen (%3): %4")
                              .arg(i + 1)
                              .arg(anweisungen.size())
                              .arg(ersteZeile(anweisungen.at(i)), abfrage.lastError().text());
            if (transaktion)
                db.rollback();
            return false;
        }
    }
    if (transaktion && !db.commit()) {
        if (fehler)
            *fehler = QStringLiteral("Das Schema lässt sich nicht festschreiben: %1").arg(db.lastError().text());
        // A failed COMMIT, for instance on a locked database, can leave the SQLite transaction
        // open, so it is ended here.
        db.rollback();
        return false;
    }
    return true;
}

QStringList Schematabellen(const QString &sqlOrdner, const QString &treibername)
{
    QString text;
    if (!dateiLesen(Schemadatei(sqlOrdner, treibername), &text, nullptr))
        return {};
    // The anchor works because statements arrive trimmed and without full-line comments. The
    // opening quote is optional, and the name stops at the first character that is no letter,
    // digit or underscore.
    static const QRegularExpression tabelle(QStringLiteral(R"(^CREATE\s+TABLE\s+[`"]?(\w+))"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList namen;
    for (const QString &anweisung : Skriptanweisungen(text)) {
        const auto treffer = tabelle.match(anweisung);
        if (treffer.hasMatch())
            namen << treffer.captured(1);
    }
    return namen;
}
