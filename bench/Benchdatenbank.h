#pragma once
// The database a benchmark runs on, from the environment:
// VELMOR_BENCH_ENGINE sqlite (default) or mysql, VELMOR_BENCH_DATABASE the
// SQLite file or MariaDB database made by `velmor-setup --large`,
// VELMOR_BENCH_SERVER host:port, VELMOR_BENCH_USER, VELMOR_BENCH_PASSWORD.
// Without a database, a temporary SQLite file with the given number of
// generated tours (and a few of everything else) stands in for a trial run.

#include "data/Verbindung.h"

#include <QTemporaryDir>

[[noreturn]] void Benchabbruch(const QString &text);
Verbindungsdaten Benchdatenbank(const QTemporaryDir &ordner, int fuehrungen);
