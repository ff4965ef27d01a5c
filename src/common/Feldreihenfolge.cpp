/*
 * Stores a window's field order and mandatory flags in the configuration file and reads them back.
 * Both directions build section and key names through the same helpers, so a change there cuts off
 * lists already saved.
 */
#include "common/Feldreihenfolge.h"

#include "data/IniDatei.h"
#include "data/Tools.h"

namespace {
const QString anzahlschluessel = QStringLiteral("Felderanzahl");
QString feldschluessel(int i) { return QStringLiteral("Feld%1").arg(i); }
QString pflichtschluessel(int i) { return QStringLiteral("Feld%1_benoetigt").arg(i); }
} // namespace

QString Feldreihenfolgeabschnitt(const QString &fenstername) { return QStringLiteral("TabReihenfolge_") + fenstername; }

QList<Feldeintrag> Feldreihenfolgelesen(const QString &fenstername)
{
    const IniDatei ini(Konfigurationsdatei());
    const QString abschnitt = Feldreihenfolgeabschnitt(fenstername);
    // Limits the loop when the stored count is far too large: 1000000 in a section of 5 keys gives
    // at most 5 entries.
    const int anzahl = qMin(ini.readInteger(abschnitt, anzahlschluessel, 0), int(ini.readSection(abschnitt).size()));
    QList<Feldeintrag> eintraege;
    for (int i = 0; i < anzahl; ++i)
        eintraege.append({ini.readString(abschnitt, feldschluessel(i)), ini.readBool(abschnitt, pflichtschluessel(i), false)});
    return eintraege;
}

bool Feldreihenfolgeschreiben(const QString &fenstername, const QList<Feldeintrag> &eintraege, QString &fehler)
{
    IniDatei ini(Konfigurationsdatei());
    const QString abschnitt = Feldreihenfolgeabschnitt(fenstername);
    ini.beginUpdate();
    // Otherwise a shorter new list would leave keys of the old one behind.
    ini.eraseSection(abschnitt);
    ini.writeInteger(abschnitt, anzahlschluessel, int(eintraege.size()));
    for (int i = 0; i < eintraege.size(); ++i) {
        ini.writeString(abschnitt, feldschluessel(i), eintraege[i].feld);
        ini.writeBool(abschnitt, pflichtschluessel(i), eintraege[i].benoetigt);
    }
    if (ini.endUpdate())
        return true;
    // Set only on failure; after success the caller's text is unchanged.
    fehler = ini.errorString();
    return false;
}
