#pragma once
// The dimensions of the statistics matrix: the names the axes offer, the
// headers a dimension puts on an axis, and the label a record gets under a
// dimension. Records are not read one by one: the matrix groups them in SQL
// by the raw value a dimension reads (a key, a number or an exact text), and
// these routines label each group from that raw value. Headers and labels are
// built from the same values, so that a record finds its cell.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dialekt;
class Verbindung;

// The three kinds of record the matrix counts.
enum class Satzart { Fuehrung, Raumbelegung, Statistikeingabe };

inline const QString kKeineAngabe = QStringLiteral("keine Angabe");
inline const QString kSumme = QStringLiteral("Summe");

// The dimension names in the order of the axes' radio items; the installation
// Ravenlund leaves out "Aufmerksam durch" and "Anreisearten".
QStringList Statistikdimensionen(const QString &einrichtung);

// The column a dimension reads of tours and room bookings ("von" for the date
// dimensions, "Gruppennr" for the address dimensions ...); empty for
// "Besucherzählpunkte" and for a name that is no dimension.
QString getFeldnamefromHeader(const QString &dimension);

// How the records of one kind are grouped under a dimension. The expression
// reads the source row (alias q) and the tables of `joins`; the label of a
// group follows from its raw value by `art`.
struct Gruppenregel
{
    enum Art {
        KeineAngabe,    // every record: "keine Angabe"
        Text,           // the text itself; empty: "keine Angabe"
        Schluessel,     // the name of the key in the axis' lookup
        Jahr, Monat, Wochentag, Stunde,
        Tageshaelfte,   // the hour: below 14 "vormittags", else "nachmittags"
        Kostenlos,      // 1 "Kostenpflichtig", 0 "kostenlos"
        Ermaessigt,     // 1 "Ermäßigt", 0 "Nicht ermäßigt"
    };
    Art art = KeineAngabe;
    QString ausdruck;   // SQL of the raw value; a constant for KeineAngabe
    QString joins;      // left joins the expression needs beside q
};
Gruppenregel Gruppierung(const QString &dimension, Satzart satzart, const Dialekt &dialekt);

// The headers of one axis with the names of the keys that its records carry.
struct Achsenbeschriftung
{
    QStringList koepfe;
    QHash<qint64, QString> namen;   // key -> label, for Schluessel rules
};

// Headers from a table ordered by the column, one per non-empty value; with
// a second column (guides) "Name, Vorname". Equal values give equal headers.
Achsenbeschriftung Tabellebeschriften(Verbindung &v, const QString &tabelle, const QString &spalte,
                                      const QString &spalte2 = {});
// Headers from the distinct exact values of "Orte", "Land der Gruppe" and
// "Bundesland der Gruppe", in alphabetical order.
QStringList Wertelistebeschriften(Verbindung &v, const QString &dimension);
// The year headers: on the X axis from the year in `vonjahr` to `bisjahr`
// (a year after `bisjahr` counts as `bisjahr`; no whole number gives 2010 to
// 2012), on the Y axis from 1990 to `bisjahr`.
QStringList Jahresbeschriften(bool xachse, const QString &vonjahr, int bisjahr);

// The headers of an axis for the dimension, followed by "keine Angabe" and
// "Summe" when asked.
Achsenbeschriftung Achsebeschriften(Verbindung &v, const QString &dimension, bool xachse, bool keineangabe,
                                    bool summen, const QString &vonjahr, int bisjahr);

// The label of a group under the rule: its raw value made a text as the
// dimension writes it; a lookup that finds nothing and an empty value give
// "keine Angabe".
QString Beschriftungermitteln(const Gruppenregel &regel, const QVariant &rohwert,
                              const QHash<qint64, QString> &namen);
