/*
 * Turns figures over a list into one outer select around the list's own statement.
 * Listensummenlesen builds a sum expression per known field, has Listenaggregatlesen run them
 * together in one statement, and puts the results back in the caller's order.
 */
#include "data/Listenaggregat.h"

#include "data/Auswahlteile.h"

#include <QSqlQuery>
#include <QSqlRecord>

QVector<QVariant> Listenaggregatlesen(const Datenmenge &menge, const QString &ausdruecke)
{
    QVector<QVariant> werte;
    if (!menge.active())
        return werte;
    const Listenabfrage liste = menge.listenabfrage();
    Verbindung *v = menge.verbindung();
    // Over the list's rows without its order and without the columns and
    // joins the figures do not need.
    const QString sql = QStringLiteral("select %1 from (%2) liste")
                            .arg(ausdruecke, liste.benannt.isEmpty()
                                                 ? Zusammenfassungsanweisung(liste.sql, ausdruecke, v->dialekt())
                                                 : liste.sql);
    // Named and positional bindings exclude each other: named values, when there are any, are
    // bound and the list's statement goes in whole; otherwise the shortened statement runs with
    // the positional ones.
    QSqlQuery q = liste.benannt.isEmpty() ? v->ausfuehren(sql, liste.werte) : v->ausfuehren(sql, liste.benannt);
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            werte << q.value(i);
    return werte;
}

QVector<QVariant> Listensummenlesen(const Datenmenge &menge, const QStringList &felder)
{
    QVector<QVariant> summen(felder.size());
    QStringList ausdruecke;
    QVector<int> stellen;   // the entry of `felder` each expression sums
    for (int i = 0; i < felder.size(); ++i) {
        const int index = menge.feldindex(felder.at(i));
        if (index < 0)
            continue;
        ausdruecke << QStringLiteral("coalesce(sum(%1), 0)")
                          .arg(menge.verbindung()->dialekt().bezeichner(menge.spalte(index).name));
        stellen << i;
    }
    if (ausdruecke.isEmpty())
        return summen;
    const QVector<QVariant> werte = Listenaggregatlesen(menge, ausdruecke.join(QStringLiteral(", ")));
    // Unknown fields have no expression, so results and fields are numbered differently: with the
    // second of three names unknown, stellen is {0, 2} and the second result goes to summen[2].
    for (int k = 0; k < stellen.size() && k < werte.size(); ++k) {
        const int i = stellen.at(k);
        summen[i] = Feldwert(werte.at(k), menge.spalte(menge.feldindex(felder.at(i))).art);
    }
    return summen;
}
