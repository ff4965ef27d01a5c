/*
 * Writes change history rows, either singly, in blocks or through a statement the caller keeps
 * prepared, and finds out which fields of a record have changed. All three writers take their
 * values from historienwerte, so the fitting to column widths is the same everywhere. A
 * TTablehistory must be built before the record is edited; d() afterwards compares the current row
 * with it and writes one row per changed field through the single-row writer.
 */
#include "common/Tablehistory.h"

#include "common/Feldbindung.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Tools.h"

#include <QtDebug>

namespace {

// The text cut to the column's width (a width of 0 is not known: kept whole);
// an empty text stays an empty text rather than becoming NULL.
QString passend(const Tabellenschema *schema, const QString &spalte, const QString &wert)
{
    // Without a schema, or for a column it does not list, the index is -1 and the width 0, so the
    // text stays whole.
    const int index = schema ? schema->index(spalte) : -1;
    const QString text = Textkuerzen(wert, index >= 0 ? schema->spalten.at(index).laenge : 0);
    return text.isNull() ? QStringLiteral("") : text;
}

// For a query the SQL text stands in for the table name; any other kind of dataset gives an empty
// text.
QString tabellentext(Datenmenge *menge)
{
    if (const auto *tabelle = qobject_cast<Tabelle *>(menge))
        return tabelle->tableName();
    if (const auto *abfrage = qobject_cast<Abfrage *>(menge))
        return abfrage->sql();
    return {};
}

// True for the bookkeeping fields, which are left out of the comparison. Upper-casing the name
// makes the test independent of its case.
bool protokollfeld(const QString &name)
{
    static const QStringList ausgenommen{"ZAEHLER",     "AENDERUNGVON", "AENDERUNGAM",
                                         "LETZTEAENDERUNG", "ANGELEGTVON", "ANGELEGTAM"};
    return ausgenommen.contains(name.toUpper());
}

} // namespace

namespace {

const QString kHistorienkopf = QStringLiteral("insert into nutzerhistorie (nutzer, datum, vorgang, datensatzzaehler, "
                                              "tabellenname, pcname, feldname, feldwert, neuerfeldwert) values ");
const QString kHistorienzeile = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)");
// Must equal the number of columns in kHistorienkopf and of placeholders in kHistorienzeile, since
// the block size is worked out from it.
constexpr qsizetype kHistorienspalten = 9;
const QString kHistorieneintrag = kHistorienkopf + kHistorienzeile;

// The values of a history row, each text fitted to its column.
QVariantList historienwerte(Verbindung &v, const QString &vorgang, int datensatzzaehler, const QString &tabelle,
                            const QString &neuerWert, const QString &alterWert, const QString &feldname)
{
    const Tabellenschema *schema = v.tabellenschema(QStringLiteral("nutzerhistorie"));
    const auto text = [schema](const char *spalte, const QString &wert) {
        return passend(schema, QString::fromLatin1(spalte), wert);
    };
    // The order is that of the columns in kHistorienkopf: the old value comes before the new one,
    // the reverse of the parameters.
    return {text("nutzer", Globalkonfig.Benutzername), Jetzt(), text("vorgang", vorgang),
            datensatzzaehler, text("tabellenname", Textnachbackslash(tabelle)),
            text("pcname", Rechnernamelesen()), text("feldname", feldname),
            text("feldwert", alterWert), text("neuerfeldwert", neuerWert)};
}

} // namespace

void Nutzerhistorieschreiben(const QString &vorgang, int datensatzzaehler, const QString &tabelle,
                             const QString &neuerWert, const QString &alterWert, const QString &feldname)
{
    // Without a connection the row is only logged and the caller carries on; no exception is
    // thrown.
    if (!datenbank || !datenbank->Connection.verbunden()) {
        qWarning("Änderungsprotokoll ohne Datenbankverbindung: \"%s\" bei %d nicht geschrieben",
                  qUtf8Printable(vorgang), datensatzzaehler);
        return;
    }
    Verbindung &v = datenbank->Connection;
    // Inside a transaction the row belongs to the change: without it the
    // whole change is rolled back.
    const bool teilEinerAenderung = v.inTransaktion();
    try {
        v.ausfuehren(kHistorieneintrag,
                     historienwerte(v, vorgang, datensatzzaehler, tabelle, neuerWert, alterWert, feldname));
    } catch (const std::exception &fehler) {
        if (teilEinerAenderung)
            throw;
        qWarning("Änderungsprotokoll: \"%s\" bei %d nicht geschrieben: %s", qUtf8Printable(vorgang),
                  datensatzzaehler, fehler.what());
    }
}

void Nutzerhistorieschreiben(const QString &vorgang, const QList<QPair<int, QString>> &datensaetze,
                             const QString &tabelle)
{
    // Many rows a statement, at most a key block's number of values; the full statements kept prepared.
    Verbindung &v = datenbank->Connection;
    // Each row takes nine values. Were the block 900 values, a statement would hold 100 rows, and
    // 250 records would go out as 100, 100 and 50. An empty list writes nothing.
    const qsizetype jeAnweisung = kSchluesselblock / kHistorienspalten;
    Vorbereiteteanweisung voll;
    for (qsizetype ab = 0; ab < datensaetze.size(); ab += jeAnweisung) {
        const qsizetype zeilen = std::min(jeAnweisung, datensaetze.size() - ab);
        QVariantList werte;
        for (qsizetype i = ab; i < ab + zeilen; ++i)
            werte << historienwerte(v, vorgang, datensaetze.at(i).first, tabelle, {}, datensaetze.at(i).second, {});
        const QString sql = kHistorienkopf + QStringList(zeilen, kHistorienzeile).join(QStringLiteral(", "));
        // Full statements share one SQL text, so the prepared one can be repeated. The shorter
        // remainder has a different text and is run on its own, leaving the prepared one alone.
        if (zeilen == jeAnweisung)
            v.wiederholen(voll, sql, werte);
        else
            v.ausfuehren(sql, werte);
    }
}

void Nutzerhistorieschreiben(Vorbereiteteanweisung &anweisung, const QString &vorgang, int datensatzzaehler,
                             const QString &tabelle, const QString &neuerWert, const QString &alterWert,
                             const QString &feldname)
{
    // Unlike the single-row writer above, this one needs datenbank to be set and lets a failure
    // through to the caller in every case.
    Verbindung &v = datenbank->Connection;
    v.wiederholen(anweisung, kHistorieneintrag,
                  historienwerte(v, vorgang, datensatzzaehler, tabelle, neuerWert, alterWert, feldname));
}

TTablehistory::TTablehistory(Datenmenge *menge)
{
    // A null dataset leaves both lists empty, and such a snapshot reports no changes.
    if (!menge)
        return;
    // The two lists run in parallel: the value at an index belongs to the name at the same index.
    for (int i = 0; i < menge->fieldCount(); ++i) {
        FeldNamen << menge->field(i).name();
        FeldWerte << menge->field(i).asString();
    }
}

bool TTablehistory::d(Datenmenge *menge) const
{
    const QStringList felder = geaenderteFelder(menge);
    // Also covers a null dataset, for which geaenderteFelder returns an empty list, so the
    // accesses below have a dataset.
    if (felder.isEmpty())
        return false;
    const QString zaehler = QStringLiteral("Zaehler");
    // A dataset without the key field is recorded under key 0.
    const int schluessel = menge->hasField(zaehler) ? menge->fieldByName(zaehler).asInteger() : 0;
    const QString tabelle = tabellentext(menge);
    for (const QString &name : felder)
        Nutzerhistorieschreiben(QStringLiteral("Datensatz geändert"), schluessel, tabelle,
                                menge->fieldByName(name).asString(), FeldWerte.at(FeldNamen.indexOf(name)), name);
    return true;
}

QStringList TTablehistory::geaenderteFelder(Datenmenge *menge) const
{
    QStringList felder;
    if (!menge || FeldNamen.size() < 2)
        return felder;
    for (qsizetype i = 0; i < FeldNamen.size(); ++i) {
        const QString &name = FeldNamen.at(i);
        // A field that the dataset no longer has is skipped, as there is nothing to compare it
        // with.
        if (protokollfeld(name) || !menge->hasField(name))
            continue;
        if (menge->fieldByName(name).asString() != FeldWerte.at(i))
            felder << name;
    }
    return felder;
}
