#include "data/Dialekt.h"

#include <QSqlError>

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
    if (istMySQL())
        return QStringLiteral("concat(") + ausdruecke.join(QStringLiteral(", ")) + QLatin1Char(')');
    return QLatin1Char('(') + ausdruecke.join(QStringLiteral(" || ")) + QLatin1Char(')');
}

QString Dialekt::begrenzung(qint64 anzahl, qint64 ab) const
{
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
    QDateTime ganz = zeitpunkt;
    ganz.setTime(QTime(ganz.time().hour(), ganz.time().minute(), ganz.time().second()));
    return QLatin1Char('\'') + ganz.toString(format) + QLatin1Char('\'');
}

QString Dialekt::gleichMitGrossklein(const QString &ausdruck) const
{
    return istMySQL() ? QStringLiteral("binary ") + ausdruck + QStringLiteral(" = ?")
                      : ausdruck + QStringLiteral(" = ? collate binary");
}

QString Dialekt::gleichNullsicher(const QString &spalte, Feldart art) const
{
    if (istMySQL())
        return spalte + QStringLiteral(" <=> ?");
    switch (art) {
    case Feldart::Datum: return QStringLiteral("date(%1) is date(?)").arg(spalte);
    case Feldart::DatumZeit: return QStringLiteral("datetime(%1) is datetime(?)").arg(spalte);
    case Feldart::Zeit: return QStringLiteral("time(%1) is time(?)").arg(spalte);
    default: return spalte + QStringLiteral(" is ?");
    }
}

QVariant Dialekt::bindewert(const QVariant &wert) const
{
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
    if (!istMySQL() || fehler.type() == QSqlError::NoError)
        return false;
    static const QStringList codes{QStringLiteral("2006"), QStringLiteral("2013"), QStringLiteral("2055"),
                                   QStringLiteral("1927"), QStringLiteral("4031")};
    if (codes.contains(fehler.nativeErrorCode()))
        return true;
    const QString text = fehler.text().toLower();
    return text.contains(QStringLiteral("gone away")) || text.contains(QStringLiteral("lost connection"))
           || text.contains(QStringLiteral("connection was killed"));
}
