#include "data/Datenmodulhilfen.h"

#include "common/Grossklein.h"
#include "common/Meldungen.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

namespace {

// The data module's connection, or nullptr before it has connected.
Verbindung *modulverbindung()
{
    return datenbank && datenbank->Connection.verbunden() ? &datenbank->Connection : nullptr;
}

class Steuerungaus
{
public:
    explicit Steuerungaus(Datenmenge *menge) : m_menge(menge) { m_menge->disableControls(); }
    ~Steuerungaus() { m_menge->enableControls(); }
    Steuerungaus(const Steuerungaus &) = delete;
    Steuerungaus &operator=(const Steuerungaus &) = delete;

private:
    Datenmenge *m_menge;
};

} // namespace

bool Datensatzspeichern(Datenmenge *menge)
{
    if (!menge || !menge->active())
        return true;
    const bool ausstehend = menge->state() == Zustand::Bearbeiten || menge->state() == Zustand::Einfuegen;
    if (menge->isEmpty() && !ausstehend)
        return true;
    try {
        menge->edit();
        menge->post();
        return true;
    } catch (const std::exception &fehler) {
        Meldungen::fehler(QStringLiteral("Der Datensatz konnte nicht gespeichert werden.\n\n")
                          + Meldungen::fehlertext(fehler));
        return false;
    }
}

QString Nutzernamelesen(int nutzernr)
{
    Verbindung *v = modulverbindung();
    if (!v)
        return {};
    return v->einzelwert(QStringLiteral("select name from nutzer where zaehler = ?"), {nutzernr}).toString();
}

int Nutzerherkunftlesen() { return Herkunftsnummerlesen(Globalkonfig.BenutzerHerkunft); }

int Herkunftsnummerlesen(const QString &herkunft)
{
    Verbindung *v = modulverbindung();
    if (!v || herkunft.isEmpty())
        return 0;
    // The column's comparison finds the candidates (MariaDB also folds umlauts
    // and accents); only the letters a to z may differ in case.
    QSqlQuery kandidaten = v->ausfuehren(
        QStringLiteral("select zaehler, herkunft from herkunft where herkunft = ? order by zaehler"), {herkunft});
    while (kandidaten.next())
        if (GleichOhneGrossklein(kandidaten.value(1).toString(), herkunft))
            return kandidaten.value(0).toInt();
    return 0;
}

QString Herkunftsnamelesen(int herkunftsnr)
{
    Verbindung *v = modulverbindung();
    if (!v)
        return {};
    return v->einzelwert(QStringLiteral("select herkunft from herkunft where zaehler = ?"), {herkunftsnr}).toString();
}

bool Herkunftpassend(int schluessel, const QString &spalte, const QStringList &herkuenfte)
{
    Verbindung *v = modulverbindung();
    if (!v)
        return true;
    const QString tabelle = QStringLiteral("herkunftzuordnung");
    if (!v->hatSpalte(tabelle, spalte))
        throw Datenbankfehler(QStringLiteral("Das Feld \"%1\" ist in \"%2\" nicht vorhanden.").arg(spalte, tabelle));
    QSqlQuery zeilen = v->ausfuehren(QStringLiteral("select herkunft from %1 where %2 = ?")
                                         .arg(tabelle, v->dialekt().bezeichner(spalte)),
                                     {schluessel});
    QStringList zugeordnet;
    while (zeilen.next())
        zugeordnet.append(zeilen.value(0).toString());
    return Herkunftpassend(zugeordnet, herkuenfte);
}

bool Herkunftpassend(const QStringList &zugeordnet, const QStringList &herkuenfte)
{
    if (zugeordnet.isEmpty())
        return true;
    for (const QString &herkunft : zugeordnet)
        if (herkuenfte.contains(herkunft))
            return true;
    return false;
}

bool Wertsuchen(Tabelle *tabelle, const QString &spalte, const QVariant &wert)
{
    Steuerungaus aus(tabelle);
    tabelle->cancelRange();
    tabelle->first();
    Suchoptionen optionen;
    optionen.ohneGrossklein = true;
    return tabelle->locate(spalte, wert, optionen);
}
