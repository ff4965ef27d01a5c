/*
 * Converts and formats numbers, names and colours by plain computation without kept state; only
 * the print-form notice shows something, through Meldungen.
 */
#include "common/Hilfsroutinen.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

QString Nullenvoranstellen(int zahl, int breite)
{
    return QString::number(zahl).rightJustified(breite, QLatin1Char('0'));
}

double Ganzzahlanteil(double zahl) { return std::trunc(zahl); }
// The rest keeps the sign of the number: -2.5 gives -0.5, because the cut goes toward zero.
double Nachkommaanteil(double zahl) { return zahl - std::trunc(zahl); }

double Textzuzahl(const QString &text)
{
    QString zahl = text;
    // The order matters: "1.234,50" first loses its grouping point, then the comma becomes the
    // decimal point, giving "1234.50". The other way round, the decimal point would be dropped
    // too.
    zahl.remove(QLatin1Char('.')).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double wert = zahl.toDouble(&ok);
    return ok && std::isfinite(wert) ? wert : 0.0;
}

bool Nummerinliste(int zahl, const QStringList &liste)
{
    return zahl == 0 || liste.contains(QString::number(zahl));
}

QString Namenzusammensetzen(const QString &anrede, const QString &name, const QString &vorname)
{
    QString ergebnis;
    if (!vorname.isEmpty() && !name.isEmpty())
        ergebnis = vorname + QLatin1Char(' ') + name;
    else
        ergebnis = name.isEmpty() ? vorname : name;
    if (!name.isEmpty() && !anrede.isEmpty())
        ergebnis = anrede + QLatin1Char(' ') + ergebnis;
    return ergebnis;
}

QString Personennameformatieren(const QString &name, const QString &vorname, bool kurz)
{
    if (name.isEmpty())
        return vorname;
    if (vorname.isEmpty())
        return name;
    return name + QStringLiteral(", ") + (kurz ? vorname.left(1) + QLatin1Char('.') : vorname);
}

TColor Farbeaufhellen(TColor farbe, int schritt)
{
    TColor ergebnis = 0;
    for (int verschiebung = 0; verschiebung <= 16; verschiebung += 8) {
        const int kanal = int((farbe >> verschiebung) & 0xFF);
        // A channel of 100 with step 51 becomes 100 + 100 * 51 / 255 = 120; dividing by 255.0
        // keeps the fraction until lround.
        const long neu = std::lround(kanal + kanal * schritt / 255.0);
        ergebnis |= TColor(std::clamp(neu, 0L, 255L)) << verschiebung;
    }
    // A channel of 0 stays 0 at any step, so black cannot be lightened by the loop.
    return ergebnis == farbe ? TColor(0xFFFFFF) : ergebnis;
}

void Textplatzhalter(const QString &layoutdatei)
{
    Meldungen::info(QStringLiteral("Das Druckformular \"%1\" kann nicht gedruckt werden: Druckformulare dieses "
                                   "Formats werden von Velmor nicht unterstützt.")
                        .arg(QFileInfo(layoutdatei).completeBaseName()));
}
