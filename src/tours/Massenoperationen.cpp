#include "tours/Massenoperationen.h"

#include "addresses/Adressroutinen.h"
#include "addresses/Gruppenliste2.h"
#include "common/Meldungen.h"
#include "common/Tablehistory.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "controls/TDruckvorschau.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Guidepruefungen.h"
#include "tours/Fuehrungstools.h"
#include "tours/Fuehrungsverwaltung.h"
#include "tours/Webanfragen.h"

#include <QFileInfo>
#include <QSet>
#include <QToolButton>
#include <functional>

namespace {

const QString kZaehler = QStringLiteral("zaehler");

Verbindung &verbindung() { return datenbank->Connection; }

bool darfschreiben()
{
    if (Globalkonfig.benutzerfuehrungenschreiben && Globalkonfig.benutzerguidezaehler < 1)
        return true;
    Meldungen::info(QStringLiteral("Sie haben keine Schreibrechte."));
    return false;
}

// The shared tour cursors after a committed change (or a rollback).
void cursorNeuLesen()
{
    for (Datenmenge *menge : {static_cast<Datenmenge *>(datenbank->Fuehrungen),
                              static_cast<Datenmenge *>(datenbank->SQLFuehrungen)}) {
        try {
            if (menge->active() && menge->state() == Zustand::Anzeigen)
                menge->refresh();
        } catch (const Datenbankfehler &fehler) {
            qWarning("%s", qUtf8Printable(fehler.text()));
        }
    }
}

// Runs the change in one transaction with a progress window; true when committed.
bool ineinerTransaktion(QWidget *eltern, const std::function<void(const Fortschritt &)> &aenderung)
{
    const bool fertig = Aenderungmitfortschritt(
        eltern, verbindung(), QStringLiteral("Die Angebote werden geändert ..."),
        QStringLiteral("Die Änderung wurde nicht ausgeführt; es wurde nichts geändert."), aenderung);
    // A pending edit of the shared cursor belongs to a change that was rolled back.
    if (!fertig && datenbank->Fuehrungen->state() != Zustand::Anzeigen)
        datenbank->Fuehrungen->cancel();
    cursorNeuLesen();
    return fertig;
}

// Runs `tour` for each tour found in Fuehrungen (one gone meanwhile is passed over), in one transaction.
bool ueberAlle(QWidget *eltern, const QList<int> &fuehrungen, const std::function<void(Tabelle *)> &tour)
{
    return ineinerTransaktion(eltern, [&](const Fortschritt &fortschritt) {
        Tabelle *f = datenbank->Fuehrungen;
        if (!f->active())
            f->open();
        qint64 erledigt = 0;
        for (const int fuehrung : fuehrungen) {
            if (f->aufSchluessel(fuehrung))
                tour(f);
            Fortschrittmelden(fortschritt, ++erledigt, fuehrungen.size());
        }
    });
}

// The derived columns of the current tour; inside the transaction a failure throws.
void spaltenrechnen() { Fuehrungsspaltenaktualisieren(); }

} // namespace

bool Mirzuordnenmoeglich(const QVariant &guidenr)
{
    if (guidenr.isNull() || guidenr.toString().trimmed().isEmpty())
        return true;
    return guidenr.toString().trimmed() == Globalkonfig.nichtgebuchterGuide.trimmed();
}

bool Fuehrungmirzuordnen(int fuehrung)
{
    const int guide = Globalkonfig.benutzerguidezaehler;
    if (guide < 1 || fuehrung <= 0)
        return false;
    if (!Meldungen::frage(QStringLiteral("Angebot wirklich ") + Globalkonfig.vollstaendigerbenutzername
                          + QStringLiteral(" zuordnen?\nDieser Vorgang kann von Ihnen nicht rückgängig gemacht werden!")))
        return false;
    const int platzhalter = Platzhalterguide();
    bool zugeordnet = false;
    if (!ineinerTransaktion(nullptr, [&](const Fortschritt &) {
            const QVariant vorher =
                verbindung().einzelwert(QStringLiteral("select guidenr from fuehrungen where zaehler = ?"), {fuehrung});
            QSqlQuery q = verbindung().ausfuehren(
                QStringLiteral("update fuehrungen set guidenr = ?, letzteaenderung = ?, letzteaenderungvon = ? "
                               "where zaehler = ? and (guidenr is null or guidenr = ?)"),
                {guide, Jetzt(), Globalkonfig.vollstaendigerbenutzername, fuehrung, platzhalter});
            zugeordnet = q.numRowsAffected() > 0;
            if (!zugeordnet)
                return;
            Nutzerhistorieschreiben(QStringLiteral("Datensatz geändert"), fuehrung, QStringLiteral("fuehrungen"),
                                    QString::number(guide), Feldtext(vorher), QStringLiteral("guidenr"));
            Tabelle *f = datenbank->Fuehrungen;
            if (!f->active())
                f->open();
            if (f->aufSchluessel(fuehrung)) {
                f->refresh();   // the row was changed beneath the cursor
                spaltenrechnen();
            }
        }))
        return false;
    if (!zugeordnet)
        Meldungen::info(QStringLiteral("Das Angebot ist inzwischen einem Guide zugeordnet."));
    return zugeordnet;
}

bool Webimportstarten()
{
    const QString pfad = Programmverzeichnis() + QStringLiteral("XMLImport/xmlimport");
    const QFileInfo datei(pfad);
    if (!datei.isFile() || !datei.isExecutable()) {
        Meldungen::info(QStringLiteral("Die XML-Schnittstelle wurde nicht gefunden.\nPfad: ") + pfad);
        return false;
    }
    Meldungen::starteProgramm(pfad, {}, false);
    for (Datenmenge *menge : {static_cast<Datenmenge *>(datenbank->Gruppen),
                              static_cast<Datenmenge *>(datenbank->Fuehrungen2)})
        try {
            if (menge->active() && menge->state() == Zustand::Anzeigen)
                menge->refresh();
        } catch (const Datenbankfehler &fehler) {
            qWarning("%s", qUtf8Printable(fehler.text()));
        }
    return true;
}

bool Fuehrungsspaltenaktualisierenfuer(QWidget *eltern, const QList<int> &fuehrungen)
{
    return darfschreiben() && ueberAlle(eltern, fuehrungen, [](Tabelle *) { spaltenrechnen(); });
}

bool Fuehrungenstornieren(QWidget *eltern, const QList<int> &fuehrungen)
{
    if (!darfschreiben()
        || !Meldungen::frage(QStringLiteral("Sollen wirkliche alle angezeigten Führungen storniert und somit auf "
                                            "\"keinen Guide\" gebucht werden?")))
        return false;
    const int platzhalter = Platzhalterguide();
    return ueberAlle(eltern, fuehrungen, [platzhalter](Tabelle *f) {
        const QVariant neu = platzhalter > 0 ? QVariant(platzhalter) : QVariant();
        if (f->value(QStringLiteral("guidenr")) != neu || f->value(QStringLiteral("guidenr")).isNull() != neu.isNull()) {
            f->edit();
            f->setValue(QStringLiteral("guidenr"), neu);
            f->post();
        }
        spaltenrechnen();
    });
}

bool Gruppenlandsetzen(QWidget *eltern, const QList<int> &fuehrungen)
{
    if (!darfschreiben())
        return false;
    return ueberAlle(eltern, fuehrungen, [](Tabelle *f) {
        if (!f->value(QStringLiteral("gruppenland")).toString().isEmpty()
            || f->value(QStringLiteral("gruppenbundesland")).toString().isEmpty())
            return;
        f->edit();
        f->setValue(QStringLiteral("gruppenland"), QStringLiteral("Deutschland"));
        f->post();
        spaltenrechnen();
    });
}

bool Fuehrungengruppeverschieben(QWidget *eltern, int alt)
{
    if (!darfschreiben())
        return false;
    if (alt <= 0) {
        Meldungen::info(QStringLiteral("Das gewählte Angebot hat keine Gruppe."));
        return false;
    }
    if (!Gruppenberechtigungpruefen(alt)) {
        Meldungen::info(QStringLiteral("Sie haben keine Berechtigung diesen Datensatz zu löschen."));
        return false;
    }
    int gewaehlt = -1;
    {
        TGruppenlisten2 liste(eltern);
        liste.uebernahmebutton->setEnabled(Globalkonfig.benutzerfuehrungenschreiben);
        liste.gruppeZeigen(alt);
        Meldungen::zeigeModalStatt(liste, eltern);
        gewaehlt = liste.uebernahmegruppenzaehler;
    }
    if (gewaehlt <= 0)
        return false;
    if (gewaehlt == alt) {
        Meldungen::info(QStringLiteral("Bitte wählen Sie eine andere Gruppe."));
        return false;
    }
    if (!Meldungen::frage(QStringLiteral("Soll wirklich die Gruppenzuordnung ersetzt werden?\n"
                                         "Der alte Gruppendatensatz wird gelöscht.")))
        return false;
    if (!ineinerTransaktion(eltern, [&](const Fortschritt &) {
            Gruppezusammenfuehrenkern(alt, gewaehlt);
            Gruppeentfernenkern(Gruppenzumentfernen({alt}, nullptr));
        }))
        return false;
    Adresscursorneulesen();
    return true;
}

namespace {

// The web data of a tour: its own requests with all their offers; else the
// requests an offer row of it points to (by `webid`), and that offer row.
void webdatenentfernen(int fuehrung)
{
    Verbindung &v = verbindung();
    QList<int> anfragen;
    QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler from webbuchungsanfrage where fuehrungsnr = ?"), {fuehrung});
    while (q.next())
        anfragen << q.value(0).toInt();
    q.finish();
    if (anfragen.isEmpty()) {
        q = v.ausfuehren(QStringLiteral("select a.zaehler from webbuchungsanfrageangebote o join webbuchungsanfrage a "
                                        "on a.id = o.webid where o.fuehrungsnr = ?"),
                         {fuehrung});
        while (q.next())
            anfragen << q.value(0).toInt();
        q.finish();
        v.ausfuehren(QStringLiteral("delete from webbuchungsanfrageangebote where fuehrungsnr = ?"), {fuehrung});
    }
    for (const int anfrage : std::as_const(anfragen))
        Webanfrageentfernen(v, anfrage);
}

// Of the addresses, those no remaining row names (tours, room bookings, and
// contacts that themselves stay).
QList<int> unbenutzteAdressen(QSet<int> kandidaten)
{
    QList<int> liste(kandidaten.begin(), kandidaten.end());
    QSet<int> benutzt;
    const QString tabellen[][2] = {{QStringLiteral("fuehrungen"), QStringLiteral("gruppennr")},
                                   {QStringLiteral("fuehrungen"), QStringLiteral("ansprechpartnernr")},
                                   {QStringLiteral("raumbelegungen"), QStringLiteral("gruppennr")},
                                   {QStringLiteral("raumbelegungen"), QStringLiteral("ansprechpartnernr")}};
    for (const auto &[tabelle, spalte] : tabellen)
        Schluesselbloecke(liste, QStringLiteral("select distinct %1 from %2 where %1 in (%3)").arg(spalte, tabelle, QStringLiteral("%1")),
                          [&benutzt](const QSqlQuery &q) { benutzt.insert(q.value(0).toInt()); });
    QHash<int, QList<int>> kontakte;   // institution -> its contacts
    Schluesselbloecke(liste, QStringLiteral("select ansprechpartnervon, zaehler from gruppen where ansprechpartnervon in (%1)"),
                      [&kontakte](const QSqlQuery &q) { kontakte[q.value(0).toInt()] << q.value(1).toInt(); });
    kandidaten -= benutzt;
    // An address stays while a contact of it stays; repeated until nothing changes.
    for (bool geaendert = true; geaendert;) {
        geaendert = false;
        for (auto it = kandidaten.begin(); it != kandidaten.end();) {
            const QList<int> eigene = kontakte.value(*it);
            if (std::any_of(eigene.begin(), eigene.end(), [&kandidaten](int k) { return !kandidaten.contains(k); })) {
                it = kandidaten.erase(it);
                geaendert = true;
            } else {
                ++it;
            }
        }
    }
    QList<int> frei(kandidaten.begin(), kandidaten.end());
    std::sort(frei.begin(), frei.end());
    return frei;
}

} // namespace

bool Fuehrungenloeschen(QWidget *eltern, const QList<int> &fuehrungen)
{
    if (!darfschreiben() || !Meldungen::frage(QStringLiteral("Sollen wirklich alle angezeigten Führungen gelöscht werden?")))
        return false;
    const bool adressen = Meldungen::frage(
        QStringLiteral("Sollen auch alle dazugehörigen Gruppen- und Ansprechpartnerdatensätze gelöscht werden?"));
    Tabelle *f = datenbank->Fuehrungen;
    if (f->active() && f->state() != Zustand::Anzeigen)
        f->cancel();
    int behalten = 0;
    if (!ineinerTransaktion(eltern, [&](const Fortschritt &fortschritt) {
            QSet<int> kandidaten;
            if (adressen)
                Schluesselbloecke(fuehrungen,
                                  QStringLiteral("select gruppennr, ansprechpartnernr from fuehrungen where zaehler in (%1)"),
                                  [&kandidaten](const QSqlQuery &q) {
                                      for (int i = 0; i < 2; ++i)
                                          if (q.value(i).toInt() > 0)
                                              kandidaten.insert(q.value(i).toInt());
                                  });
            qint64 erledigt = 0;
            for (const int fuehrung : fuehrungen) {
                webdatenentfernen(fuehrung);
                Fuehrungentfernen(fuehrung);
                Fortschrittmelden(fortschritt, ++erledigt, fuehrungen.size());
            }
            if (!adressen)
                return;
            const QList<int> frei = unbenutzteAdressen(kandidaten);
            int verweigert = 0;
            Gruppeentfernenkern(Gruppenzumentfernen(frei, &verweigert));
            behalten = int(kandidaten.size() - frei.size()) + verweigert;
        }))
        return false;
    Adresscursorneulesen();
    if (behalten > 0)
        Meldungen::info(QStringLiteral("%1 Adressen werden noch verwendet oder sind geschützt und wurden nicht gelöscht.")
                            .arg(behalten));
    return true;
}
