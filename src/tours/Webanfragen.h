#pragma once
// Web booking requests: which requests belong to an address or a tour, whether
// there are any, and deleting one with its requested offers. The outside web
// importer writes the rows; this program only reads and deletes them.

#include <QString>
#include <QVariantList>

class TDatenbank;
class Verbindung;

// The requests a call shows, as conditions on the two request tables.
struct Webanfragenauswahl
{
    // Condition on `webbuchungsanfrage` with its bound values; empty: every request.
    QString anfragenbedingung;
    QVariantList anfragenwerte;
    // Above 0: the offers shown are those naming this tour. Otherwise the
    // offers follow the current request (`webimportzaehler`).
    int angebotsfuehrung = 0;
    // Whether at least one request matches.
    bool gefunden = false;
};

// The requests of the address (gruppe > 0), else of the tour (fuehrung > 0):
// those naming the tour, else the request of the first offer row naming it,
// else those of another part of the tour's split; with both <= 0 every request.
Webanfragenauswahl Webanfragenermitteln(Verbindung &verbindung, int gruppe, int fuehrung);

// Restricts the data module's `Webbuchungsanfragen` (opened when closed) to the
// chosen requests, and `webbuchungsanfrageAngebote` to the tour's offers or,
// with angebotsfuehrung 0, to those of the current request.
void Webanfragenbeschraenken(TDatenbank &modul, const Webanfragenauswahl &auswahl);
// Points the offers at the current request, when they follow it.
void Webangebotenachfuehren(TDatenbank &modul, const Webanfragenauswahl &auswahl);

// Whether the address (gruppe > 0), else the tour (fuehrung > 0), has a web
// request; false when both are <= 0. Leaves `Webbuchungsanfragen` restricted
// to them.
bool Webanfragenvorhanden(int gruppe, int fuehrung);

// Deletes a request and every offer row of it in one transaction. Throws
// Datenbankfehler; nothing is deleted then.
void Webanfrageloeschen(Verbindung &verbindung, int anfrage);
// The same inside the caller's transaction (else it throws).
void Webanfrageentfernen(Verbindung &verbindung, int anfrage);
