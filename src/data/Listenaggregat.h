#pragma once
// Figures over every row of a dataset's list (sums, counts), from one
// aggregate statement over the list's own statement and its bound values:
// no row of the list is read for them, however long it is.

#include "data/Datenmenge.h"

#include <QStringList>

// "select <ausdruecke> from (<the list's statement>) liste" with the list's
// bound values: the values of its one row; empty for an inactive dataset.
// The list's statement goes in without its order and without the result
// columns and joins that the figures and its condition do not need.
QVector<QVariant> Listenaggregatlesen(const Datenmenge &menge, const QString &ausdruecke);

// The sum of each field over every row of the list, in the field's kind:
// empty values add nothing and an empty list sums to 0. A name that is no
// field of the dataset gets an invalid value.
QVector<QVariant> Listensummenlesen(const Datenmenge &menge, const QStringList &felder);
