#pragma once
// Where the set-up program takes the server password from, so that it need
// not stand on the command line (visible to every user in the process list):
// "--password -" reads the first line of standard input; without --password
// the environment variable VELMOR_DB_PASSWORD is used.

#include <QString>

class QIODevice;

// `option` is the value of --password when `gesetzt`; `umgebung` the value of
// VELMOR_DB_PASSWORD; `eingabe` standard input.
QString Setupkennwort(bool gesetzt, const QString &option, const QString &umgebung, QIODevice &eingabe);
