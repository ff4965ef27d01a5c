#pragma once
// The rows a save refers to (a room, a guide, a topic, an address) may have
// been deleted on another workstation since the window read them. A save
// checks them inside its own transaction, before it writes, with this one
// check: a reference whose row is gone refuses the save with a German
// message, and nothing is written. On MariaDB the rows found are locked for
// sharing until the transaction ends, so that no other workstation deletes
// them before the save commits; SQLite lets one workstation write at a time.

#include "data/Verbindung.h"

#include <QList>
#include <QString>
#include <QVariant>

enum class Verweisart { Raum, Guide, Thema, Adresse };

struct Verweis
{
    Verweisart art;
    QVariant zaehler;   // empty, NULL or not above 0: no reference
    QString name;       // how the user knows the row (may be empty)
};

// Thrown by Verweisepruefen: "Der Raum „Saal“ wurde inzwischen gelöscht."
class Verweisfehlt : public Datenbankfehler
{
public:
    using Datenbankfehler::Datenbankfehler;
};

// Checks every reference within the open transaction of the connection;
// throws Verweisfehlt for the first one whose row is gone (and Datenbankfehler
// when there is no transaction or a statement fails).
void Verweisepruefen(Verbindung &verbindung, const QList<Verweis> &verweise);
