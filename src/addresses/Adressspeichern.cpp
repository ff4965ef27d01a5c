#include "addresses/Adressspeichern.h"

#include "addresses/Adressroutinen.h"
#include "addresses/Adresszugehoerigkeiten.h"
#include "addresses/Telefonnummern.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Tablehistory.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Neulesen.h"
#include "data/Tools.h"
#include "data/Transaktion.h"
#include "output/Serienfelder.h"

#include <algorithm>

namespace {

QString text(Datenmenge *m, const char *feld) { return m->value(QString::fromLatin1(feld)).toString(); }

void verwerfen(Datenmenge *m)
{
    if (m->active() && m->state() != Zustand::Anzeigen)
        m->cancel();
}

// A save of the address that failed: its input is given up and the address
// read again, so that the fields show what is stored and no later move of the
// dataset writes the input on its own, without its history and stamp.
void aufgeben(Datenmenge *m, const std::exception &fehler)
{
    Nachabschlussneulesen({m});
    // A conflict's own text promises the input to the next save; here it is given up.
    const QString grund = dynamic_cast<const Datensatzkonflikt *>(&fehler)
                              ? QStringLiteral("Die Adresse wurde inzwischen an einem anderen Arbeitsplatz geändert.")
                              : Meldungen::fehlertext(fehler);
    Meldungen::fehler((Ausgangoffen(fehler) ? QStringLiteral("Ob die Adresse gespeichert wurde, ist nicht sicher.\n\n")
                                            : QStringLiteral("Die Adresse konnte nicht gespeichert werden.\n\n"))
                      + grund + QStringLiteral("\n\nDie Felder zeigen die Adresse, wie sie gespeichert ist."));
}

} // namespace

TTablehistory Adressschnappschuss(Datenmenge *menge)
{
    TTablehistory stand(menge);
    for (const auto &[spalte, wert] : Adressspaltenwerte({})) {
        const qsizetype i = stand.FeldNamen.indexOf(spalte, Qt::CaseInsensitive);
        if (i >= 0) {
            stand.FeldNamen.removeAt(i);
            stand.FeldWerte.removeAt(i);
        }
    }
    return stand;
}

bool Adressaenderungvermerken(Datenmenge *menge, const TTablehistory &schnappschuss)
{
    if (!schnappschuss.d(menge))
        return false;
    menge->setValue(QStringLiteral("letzteaenderung"), Jetzt());
    menge->setValue(QStringLiteral("letzteaenderungvon"), Globalkonfig.vollstaendigerbenutzername);
    return true;
}

bool Adressaenderungspeichern(Datenmenge *menge, TTablehistory &schnappschuss, const std::function<void()> &ergaenzen)
{
    if (!menge || !menge->active() || menge->state() == Zustand::Anzeigen)
        return true;
    try {
        Transaktion t(*menge->verbindung());
        Adressaenderungvermerken(menge, schnappschuss);
        if (ergaenzen)
            ergaenzen();
        menge->post();
        Adressspaltenaktualisieren(menge);
        t.abschliessen();
    } catch (const std::exception &fehler) {
        // Rolled back with its history (or, after a lost reply, perhaps
        // standing with it). The snapshot stays: what was posted on its own
        // since it was taken still gets its history with the next save.
        aufgeben(menge, fehler);
        return false;
    }
    schnappschuss = Adressschnappschuss(menge);
    return true;
}

bool Adressfensterschliessen(TTablehistory &snapshot, Adressschliessung &s)
{
    Tabelle *gruppen = datenbank->Gruppen;
    s.geaendert = false;
    if (!Schreibrecht(Modul::Adressen)) {
        verwerfen(gruppen);
        verwerfen(datenbank->GruppenRechnungsadressen);
        return true;
    }
    // An edit of the address is written below, with its history, in one
    // transaction; only a row not stored yet is stored first.
    if ((gruppen->state() == Zustand::Einfuegen && !Datensatzspeichern(gruppen))
        || !Datensatzspeichern(datenbank->GruppenRechnungsadressen))
        return false;
    if (gruppen->isEmpty())
        return true;
    const int gruppe = gruppen->value(QStringLiteral("zaehler")).toInt();
    if (s.neuerDatensatz) {
        const int antwort = Meldungen::auswahl(QStringLiteral("Daten speichern?"),
                                               {QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Abbrechen")});
        if (antwort == 2 || antwort < 0)
            return false;
        if (antwort == 1) {
            verwerfen(gruppen);
            Gruppeentfernen(gruppe, Gruppenanzeigename(gruppe));
            return true;
        }
    }
    bool geaendert = false;
    try {
        gruppen->edit();
        gruppen->setValue(QStringLiteral("institution"), s.institution);
        geaendert = !snapshot.geaenderteFelder(gruppen).isEmpty();
        if (geaendert) {
            const QString strasse = text(gruppen, "strasse").isEmpty() ? text(gruppen, "strassedienst")
                                                                         : text(gruppen, "strasse");
            if (Dublettepruefen(text(gruppen, "name"), strasse, gruppe, text(gruppen, "organisation"))
                && !Meldungen::frage(QStringLiteral("Diese Gruppe ist bereits vorhanden.\n"
                                                    "Soll der Datensatz trotzdem gespeichert werden?")))
                return false;
        }
    } catch (const std::exception &fehler) {
        aufgeben(gruppen, fehler);
        return false;
    }
    // Stamped and recorded for what the user changed; then the values the
    // closing derives from them.
    const bool gespeichert = Adressaenderungspeichern(gruppen, snapshot, [gruppen, &s] {
        // A prefix alone (the "+49 30 " a new address starts with) is no number and is always dropped.
        for (const char *feld : {"telefon", "fax", "handy", "teldienst", "tel2dienst", "faxdienst", "handydienst"}) {
            const QString alt = text(gruppen, feld);
            const QString neu = Telefonnummernormalisieren(alt);
            const bool nurVorwahl =
                neu.isEmpty() && std::none_of(alt.cbegin(), alt.cend(), [](QChar z) { return z.isLetter(); });
            if (neu != alt && (Globalkonfig.Telefonfaxhandynummernpruefen || nurVorwahl))
                gruppen->setValue(QString::fromLatin1(feld), neu);
        }
        if (text(gruppen, "organisation").isEmpty() && s.institution)
            gruppen->setValue(QStringLiteral("institution"), false);
        if (text(gruppen, "briefanrede").isEmpty())
            gruppen->setValue(QStringLiteral("briefanrede"),
                              Abgeordnetenanrede(text(gruppen, "anrede"), text(gruppen, "organisation")));
        const bool tabu = !text(gruppen, "tabu").isEmpty();
        const bool ersteller = !gruppen->value(QStringLiteral("tabuersteller")).isNull()
                               && gruppen->value(QStringLiteral("tabuersteller")).toInt() != 0;
        if (tabu && !ersteller)
            gruppen->setValue(QStringLiteral("tabuersteller"), Globalkonfig.Benutzernr);
        else if (!tabu && ersteller)
            gruppen->setValue(QStringLiteral("tabuersteller"), QVariant());
    });
    if (!gespeichert)
        return false;
    s.geaendert = geaendert;
    if (gruppen->value(QStringLiteral("todesdatum")).isNull())
        return true;
    try {
        Verteilerlistenentfernen(gruppe);
    } catch (const std::exception &fehler) {
        Meldungen::fehler(QStringLiteral("Die Adresse ist gespeichert, aber nicht aus den Verteilerlisten genommen.\n\n")
                          + Meldungen::fehlertext(fehler));
        return false;
    }
    return true;
}
