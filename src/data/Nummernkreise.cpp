#include "data/Nummernkreise.h"

#include "data/IniDatei.h"
#include "data/Transaktion.h"
#include "data/Verbindung.h"

#include <QSqlQuery>
#include <QVariant>

#include <optional>

namespace {

Verbindung *modulverbindung = nullptr;

Verbindung &verbindung() { return *modulverbindung; }

int dateiwert(const Nummernkreis &kreis, int vorgabe)
{
    return IniDatei(kreis.datei).readInteger(kreis.abschnitt, kreis.schluessel, vorgabe);
}

// Writes the key under the caller's lock, read back to be sure; a failed
// write is tried twice more.
bool dateiSchreiben(const Nummernkreis &kreis, int wert)
{
    for (int versuch = 0; versuch < 3; ++versuch) {
        IniDatei ini(kreis.datei);
        if (ini.writeInteger(kreis.abschnitt, kreis.schluessel, wert) && dateiwert(kreis, wert + 1) == wert)
            return true;
    }
    return false;
}

// The counter's row, made from the file's value when it is missing. Two
// workstations making it at once: the unique name lets one insert, and the
// other finds the row.
void zeileSichern(const Nummernkreis &kreis, int wert)
{
    try {
        verbindung().ausfuehren(QStringLiteral("insert into nummernkreise (name, wert) values (?, ?)"),
                                {kreis.schluessel, wert});
    } catch (const Datenbankfehler &fehler) {
        if (verbindung()
                .einzelwert(QStringLiteral("select count(*) from nummernkreise where name = ?"), {kreis.schluessel})
                .toInt())
            return;
        // Read back after a lost reply: the row is not there, so nothing was taken.
        if (fehler.ausgangOffen())
            throw Datenbankfehler(QStringLiteral("Die Verbindung zur Datenbank wurde beim Vergeben der Nummer "
                                                 "unterbrochen; es wurde keine Nummer vergeben."));
        throw;
    }
}

// Advances the row in one statement; the row lock keeps every other taker
// waiting until the transaction ends. No row: none is taken. When the reply to
// the commit is lost, the counter read afresh tells whether it moved on: the
// number is ours when it did, none was taken when it stands where it stood;
// when it cannot be read, the number may be taken and stays unused (the error
// says so and is marked ausgangOffen).
std::optional<int> zeileZiehen(const Nummernkreis &kreis)
{
    Verbindung &v = verbindung();
    std::optional<Transaktion> transaktion;
    if (!v.inTransaktion())
        transaktion.emplace(v);
    const QSqlQuery weiter =
        v.ausfuehren(QStringLiteral("update nummernkreise set wert = wert + 1 where name = ?"), {kreis.schluessel});
    if (weiter.numRowsAffected() < 1)
        return std::nullopt;
    const int naechste =
        v.einzelwert(QStringLiteral("select wert from nummernkreise where name = ?"), {kreis.schluessel}).toInt();
    if (!transaktion)
        return naechste - 1;
    try {
        transaktion->abschliessen();
    } catch (const Datenbankfehler &fehler) {
        if (!fehler.ausgangOffen())
            throw;
        QVariant stand;
        try {
            stand = v.einzelwert(QStringLiteral("select wert from nummernkreise where name = ?"), {kreis.schluessel});
        } catch (const Datenbankfehler &nochmal) {
            throw Datenbankfehler(QStringLiteral("Die Nummer %1 wurde vielleicht vergeben, vielleicht nicht; sie bleibt "
                                                 "ungenutzt.\n")
                                          .arg(naechste - 1)
                                      + nochmal.text(),
                                  fehler.sql(), true);
        }
        if (stand.toInt() < naechste)
            throw Datenbankfehler(QStringLiteral("Die Verbindung zur Datenbank wurde beim Vergeben der Nummer "
                                                 "unterbrochen; es wurde keine Nummer vergeben."));
    }
    return naechste - 1;
}

} // namespace

void Nummernkreisverbindung(Verbindung *verbindung)
{
    modulverbindung = verbindung;
}

bool Nummernkreiseindatenbank()
{
    return modulverbindung && modulverbindung->verbunden() && modulverbindung->dialekt().istMySQL();
}

int Nummernkreislesen(const Nummernkreis &kreis, int vorgabe)
{
    const int datei = dateiwert(kreis, vorgabe);
    if (!Nummernkreiseindatenbank())
        return datei;
    try {
        const QVariant wert =
            verbindung().einzelwert(QStringLiteral("select wert from nummernkreise where name = ?"), {kreis.schluessel});
        return wert.isValid() ? wert.toInt() : datei;
    } catch (const Datenbankfehler &) {
        return datei;
    }
}

Gezogenenummer Nummerziehen(const Nummernkreis &kreis, int vorgabe)
{
    Gezogenenummer ergebnis;
    if (Nummernkreiseindatenbank()) {
        try {
            std::optional<int> nummer = zeileZiehen(kreis);
            if (!nummer) {
                zeileSichern(kreis, dateiwert(kreis, vorgabe));
                nummer = zeileZiehen(kreis);
            }
            if (nummer)
                ergebnis.nummer = *nummer;
            else
                ergebnis.fehler = Gezogenenummer::Fehler::Datenbank;
        } catch (const Datenbankfehler &fehler) {
            ergebnis.fehler = Gezogenenummer::Fehler::Datenbank;
            ergebnis.text = fehler.text();
            ergebnis.offen = fehler.ausgangOffen();
        }
        return ergebnis;
    }
    const IniSperre sperre(kreis.datei, kreis.wartezeit);
    if (!sperre.gesperrt()) {
        ergebnis.fehler = Gezogenenummer::Fehler::Gesperrt;
        return ergebnis;
    }
    const int nummer = dateiwert(kreis, vorgabe);
    if (!dateiSchreiben(kreis, nummer + 1))
        ergebnis.fehler = Gezogenenummer::Fehler::Nichtgeschrieben;
    else
        ergebnis.nummer = nummer;
    return ergebnis;
}

bool Nummerzurueckgeben(const Nummernkreis &kreis, int nummer)
{
    if (Nummernkreiseindatenbank()) {
        try {
            return verbindung()
                       .ausfuehren(QStringLiteral("update nummernkreise set wert = ? where name = ? and wert = ?"),
                                   {nummer, kreis.schluessel, nummer + 1})
                       .numRowsAffected()
                   > 0;
        } catch (const Datenbankfehler &fehler) {
            if (!fehler.ausgangOffen())
                return false;
        }
        // The reply was lost: the counter read afresh tells whether the number is back.
        try {
            return verbindung()
                       .einzelwert(QStringLiteral("select wert from nummernkreise where name = ?"), {kreis.schluessel})
                       .toInt()
                   == nummer;
        } catch (const Datenbankfehler &) {
            return false;
        }
    }
    const IniSperre sperre(kreis.datei, kreis.wartezeit);
    return sperre.gesperrt() && dateiwert(kreis, -1) == nummer + 1 && dateiSchreiben(kreis, nummer);
}

bool Nummernkreissetzen(const Nummernkreis &kreis, int wert)
{
    if (Nummernkreiseindatenbank()) {
        try {
            // MariaDB counts a row set to the value it had as unchanged.
            if (verbindung()
                    .ausfuehren(QStringLiteral("update nummernkreise set wert = ? where name = ?"), {wert, kreis.schluessel})
                    .numRowsAffected()
                < 1)
                zeileSichern(kreis, wert);
            return Nummernkreislesen(kreis, wert + 1) == wert;
        } catch (const Datenbankfehler &) {
            return false;
        }
    }
    const IniSperre sperre(kreis.datei, kreis.wartezeit);
    return sperre.gesperrt() && dateiSchreiben(kreis, wert);
}
