#pragma once
// The ready-made condition texts of the filter dialog and the check lists,
// which the datasets take as filters and the query builders put into their
// statements. Values are written as literals of the connection's engine (the
// driver's own quoting), so that a typed value can never end its literal early
// and a condition selects the same rows on MariaDB and SQLite.

#include "data/Verbindung.h"

#include <QVector>

// The operators of the filter dialog, in the order of its operator boxes.
enum class Filteroperator {
    IstGleich,
    IstUngleich,
    IstGroesser,
    IstKleiner,
    IstLeer,
    IstNichtLeer,
    Enthaelt,
    EnthaeltNicht,
};

struct Filterkriterium
{
    QString feld;
    Feldart art = Feldart::Text;   // the field's kind: decides how the typed value is read
    Filteroperator op = Filteroperator::IstGleich;
    QString wert;                  // as typed
};

// One condition in parentheses, for example (`name`='O''Hara'):
// - "ist gleich" .. "ist kleiner" compare with the typed value read as the
//   field's kind (Booleans: ja, true, wahr, x, ! and ok in any case are true,
//   anything else false; numbers with a decimal point or comma; dates as
//   dd.mm.yyyy); with "*" in the value, "ist gleich" and "ist ungleich" become
//   like and not like with "*" standing for any text;
// - "ist leer" / "ist nicht leer": NULL, and for text fields also the empty text;
// - "enthält" / "enthält nicht": like / not like the value with any text
//   before and after it; "%" and "_" in the value are plain characters.
// Throws Datenbankfehler when the value cannot be read as the field's kind.
QString Filterbedingung(const Verbindung &verbindung, const Filterkriterium &kriterium);

// A typed value read as a Boolean: ja, true, wahr, x, ! and ok (any case, blanks around ignored) are true.
bool Wahrheitswert(const QString &text);

// True for the operators whose condition is meant for SQL statements rather
// than for the dataset's filter ("enthält", "enthält nicht").
bool IstSQLBedingung(Filteroperator op);

// One entry of a check list.
struct Auswahleintrag
{
    QString text;
    QString zaehler;   // the value's key
    bool leer = false; // the entry "leer": stands for an empty value
    bool angehakt = false;
};

// The column of a check list's conditions: the column, "basis.column" with a
// base table, and always "themen.angebot" when the values are the offers.
QString Auswahlspalte(const QString &spalte, const QString &basistabellenname, const QString &wertetabelle);

// The condition over the ticked entries on the column, comparing with the key
// (zaehlerausgeben) or the entry's text: (spalte=value) joined by " OR ".
// Negated, each ticked value is excluded and the parts are joined by " AND "
// (rows whose column is NULL stay unless "leer" is ticked). "leer" is the
// test for NULL. Empty when nothing is ticked.
QString Auswahlbedingung(const Verbindung &verbindung, const QString &spalte,
                         const QVector<Auswahleintrag> &eintraege, bool negation, bool zaehlerausgeben);
