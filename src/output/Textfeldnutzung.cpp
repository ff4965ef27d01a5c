/*
 * Reads and changes the table of merge fields in use and filters field lists by it. Each call asks
 * the database again, so a change takes effect at once. Storing the first name ends the state in
 * which an empty table lets every field through, and removing the last one brings it back.
 */
#include "output/Textfeldnutzung.h"

#include "common/Grossklein.h"
#include "data/Datenbanken.h"

namespace {
Verbindung &verbindung() { return datenbank->Connection; }

} // namespace

bool AlleTextfeldergenutzt()
{
    return !verbindung().einzelwert(QStringLiteral("select 1 from textfeldernutzen")
                                    + verbindung().dialekt().begrenzung(1)).isValid();
}

namespace {

// The stored row of the name, compared with a–z case only (the database may
// fold more than that); an invalid key when there is none.
QVariant zeileVon(const QString &name)
{
    QSqlQuery abfrage = verbindung().ausfuehren(
        QStringLiteral("select zaehler, feldname from textfeldernutzen where feldname = ?"), {name});
    while (abfrage.next())
        if (GleichOhneGrossklein(abfrage.value(1).toString(), name))
            return abfrage.value(0);
    return {};
}
} // namespace

bool Textfeldgenutzt(const QString &name) { return AlleTextfeldergenutzt() || zeileVon(name).isValid(); }

void Textfeldnutzungsetzen(const QString &name, bool genutzt)
{
    const QVariant zeile = zeileVon(name);
    // Acts only on a change, so a stored name gets no second row. The delete goes by key and hits
    // just the row that zeileVon matched, not others the database takes as equal.
    if (genutzt && !zeile.isValid())
        verbindung().ausfuehren(QStringLiteral("insert into textfeldernutzen (feldname) values (?)"), {name});
    else if (!genutzt && zeile.isValid())
        verbindung().ausfuehren(QStringLiteral("delete from textfeldernutzen where zaehler = ?"), {zeile});
}

QVector<TTupel> GenutzteSerienfelder(const QVector<TTupel> &felder)
{
    // Folded the same way as the list's names below, so "Email" in the table matches "EMAIL" in
    // the list.
    QSet<QString> genutzt;
    QSqlQuery abfrage = verbindung().ausfuehren(QStringLiteral("select feldname from textfeldernutzen"));
    while (abfrage.next())
        genutzt.insert(GrossAZ(abfrage.value(0).toString()));
    if (genutzt.isEmpty())
        return felder;
    QVector<TTupel> aus;
    for (const TTupel &feld : felder)
        if (genutzt.contains(GrossAZ(feld.name)))
            aus << feld;
    return aus;
}
