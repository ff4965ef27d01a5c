#pragma once
// Finding addresses by the beginning of a name: the rows of the address
// chooser and of the quick search of the tour planning board.

#include <QDateTime>
#include <QString>
#include <QVector>

// One row of the address chooser. An institution shows "Inst." and its
// business address and phone; anyone else the salutation and the private ones.
struct Gruppenauswahlzeile
{
    int zaehler = 0;
    QString anrede, name, organisation, strasse, plz, ort, abteilung, telefon;
};

// The addresses whose name matches the text, then those whose organisation
// does (each address once, in the place of its first match). A text of up to
// three characters matches from itself up to itself followed by "z", both
// included; a longer text matches only an equal name or organisation.
// Letter case follows the columns' collation.
QVector<Gruppenauswahlzeile> Gruppenauswahlsuchen(const QString &suchtext);

// One tour of the quick search.
struct Schnellsuchzeile
{
    QString name, abteilung, datum, thema;
    int fuehrung = 0;
    QDateTime von;
};

// The tours of the addresses whose name lies from the text up to the text
// followed by "z", then those of the addresses whose department does (an
// address matching both lists its tours twice). A contact lists the tours of
// its institution under its own name. With `nurDiesesJahr` only tours
// starting in the current calendar year.
QVector<Schnellsuchzeile> Ansprechpartnerfuehrungensuchen(const QString &suchtext, bool nurDiesesJahr);
