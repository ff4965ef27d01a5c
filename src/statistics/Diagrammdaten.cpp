/*
 * Turns a dataset's fields and rows into the choices and points of a chart. A caller can take the
 * field names from Diagrammfelderlesen, ask Zeitpunktfeld whether the X field can be summed up by
 * time, and pass its choice to Diagrammpunktelesen, which labels each row through
 * Diagrammbeschriftung and adds it to a TListe. No state is kept between the calls.
 */
#include "statistics/Diagrammdaten.h"

#include "data/Listenmodell.h"

#include <QRegularExpression>

namespace {

// A block shorter than this ends the reading in Diagrammpunktelesen: 12000 rows come as 5000, 5000
// and 2000, while exactly 10000 take a third, empty read.
constexpr qint64 kBlock = 5000;   // rows read at a time

void sortieren(QStringList &namen) { namen.sort(Qt::CaseInsensitive); }

} // namespace

QStringList Zusammenfassungen()
{
    return {QStringLiteral("Datum"), QStringLiteral("Jahre"), QStringLiteral("keine"), QStringLiteral("Monate"),
            QStringLiteral("Stunden"), QStringLiteral("Tage")};
}

Diagrammfelder Diagrammfelderlesen(const Datenmenge &menge)
{
    Diagrammfelder felder;
    // "Anzahl" is sorted in with the number fields below, so a field named "Alter" stands before
    // it.
    felder.y << kAnzahl;
    for (int i = 0; i < menge.fieldCount(); ++i) {
        const Spalte &s = menge.spalte(i);
        if (s.name.toUpper() == QLatin1String("ZAEHLER") || s.name.contains(u'_'))
            continue;
        (s.art == Feldart::Ganzzahl || s.art == Feldart::Gleitkomma ? felder.y : felder.x) << s.name;
    }
    sortieren(felder.x);
    sortieren(felder.y);
    return felder;
}

bool Zeitpunktfeld(const Datenmenge &menge, const QString &feld)
{
    const int i = menge.feldindex(feld);
    if (i < 0)
        return false;
    const Feldart art = menge.spalte(i).art;
    if (art != Feldart::Text && art != Feldart::Unbekannt)
        return art == Feldart::DatumZeit;
    // SQLite gives the columns of a statement no date kind: the current value
    // tells, in the form in which date-times are stored there.
    static const QRegularExpression zeitpunkt(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[T ]\\d{2}:\\d{2}"));
    // The pattern is bound only to the start, so "2014-03-05 09:30:15" counts and "2014-03-05"
    // alone does not.
    return zeitpunkt.match(menge.value(feld).toString()).hasMatch();
}

QString Diagrammbeschriftung(const QVariant &wert, std::optional<Zusammenfassung> zusammenfassung)
{
    if (!zusammenfassung || *zusammenfassung == Zusammenfassung::Keine)
        return Feldtext(wert);
    const QDateTime z = ZeitpunktAusWert(wert);
    switch (*zusammenfassung) {
    case Zusammenfassung::Jahre: return QString::number(z.date().year());
    case Zusammenfassung::Monate: return QString::number(z.date().month());
    case Zusammenfassung::Tage: return QString::number(z.date().day());
    case Zusammenfassung::Stunden: return QString::number(z.time().hour());
    case Zusammenfassung::Datum:
        return QStringLiteral("%1.%2.%3").arg(z.date().day()).arg(z.date().month()).arg(z.date().year());
    case Zusammenfassung::Keine: break;
    }
    return Feldtext(wert);
}

TListe Diagrammpunktelesen(const Datenmenge &menge, const QString &xfeld, const QString &yfeld,
                           std::optional<Zusammenfassung> zusammenfassung)
{
    TListe liste;
    const int x = menge.feldindex(xfeld);
    // -1 stands for the row count as well as for a Y field that is not found; either way a row
    // adds 0.0 and just its label counts.
    const int y = yfeld == kAnzahl ? -1 : menge.feldindex(yfeld);
    if (x < 0 || !menge.active())
        return liste;
    QVector<int> felder{x};
    if (y >= 0)
        felder << y;
    const Listenleser leser(menge, felder, true, true);
    for (qint64 ab = 0;; ab += kBlock) {
        const QVector<Listenzeile> zeilen = leser.lesen(ab, kBlock);
        for (const Listenzeile &z : zeilen)
            liste.add(Diagrammbeschriftung(z.at(0), zusammenfassung), y >= 0 ? z.at(1).toDouble() : 0.0);
        if (zeilen.size() < kBlock)
            break;
    }
    return liste;
}
