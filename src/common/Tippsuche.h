#pragma once
// The type-ahead search of the list windows: the characters typed in a list
// are collected, and the list moves to the first row whose sort field starts
// with them. A pause of more than 0.00003 days (about 2.6 seconds) since the
// last character starts a new search.

#include <QDateTime>
#include <QString>

class Tippsuche
{
public:
    QString s;               // the characters typed
    QDateTime timelastkey;   // when the last one was typed

    void anhaengen(const QString &zeichen, const QDateTime &jetzt)
    {
        s += zeichen;
        timelastkey = jetzt;
    }
    void leeren() { s.clear(); }
    // Clears the text after the pause; true when it did.
    bool ablaufen(const QDateTime &jetzt);
};

// The field a sort text searches in: its first name, without a direction
// ("name,vorname desc" searches "name").
QString Suchfeldzursortierung(const QString &sortierung);
