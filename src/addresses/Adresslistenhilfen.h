#pragma once
// Small helpers of the address list: the users' origins for its contact
// filter and the stored conditions of the distribution lists.

#include <QString>
#include <QStringList>

// Adds each distinct non-empty origin of the users, in table order, that the
// list does not hold yet. Does nothing without a list.
void Nutzerherkuenftesammeln(QStringList *liste);

// The condition stored for the distribution list in "verteilerlisten.ini"
// (program folder, section "Verteiler"; names without regard to case), or empty.
QString Verteilerlistelesen(const QString &listenname);

// The conditions the address list passes for its ticked distribution lists:
// automatic lists by their stored condition (lower-cased), the others by
// their key; each kind joined by " OR ", each term in parentheses.
struct Verteilerbedingungen
{
    QString verteiler;
    QString automatisch;
};
Verteilerbedingungen Verteilerbedingungenbilden(const QStringList &angehakteNamen);
