#pragma once
// The first user of a new database, made by the set-up program.

#include <QString>

class QSqlDatabase;

// The first user of a new database: a superuser with every right and no
// password yet, so that single sign-on by this login name lets them in.
// Returns false with *fehler set when the name is empty or taken.
bool Administratoranlegen(QSqlDatabase &db, const QString &benutzername, QString *fehler);
