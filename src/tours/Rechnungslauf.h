#pragma once
// The invoice run of the tour list and its undo, and the invoice document of
// one tour (also the booking window's "Rechnung").
//
// The run bills every listed tour that is confirmed, not stamped yet and paid
// by invoice ("rechnung", a to z in any case, nothing more) or a no-show:
// it stamps the tour (`exportiert`, the run's start), writes its booking and
// counter-account records into the finance export file "<n>.txt" and, unless
// only the file is asked for, makes its invoice document. At Tessenau an
// invoice also covers the unstamped other tours of its booking number: they
// enter its amount and get its stamp. All or nothing: the stamps are one
// transaction, the file is written under a temporary name and takes its name
// just before the commit; a failure leaves no stamp, no file and gives the
// file number back. The list is read once, only its rows that may be due;
// a run costs a fixed number of statements, two per hundred addresses, and
// one stamp per tour.

#include "controls/Gitterausgabe.h"

#include <QString>
#include <QStringList>

class Datenmenge;

struct Rechnungsdokument
{
    enum class Ergebnis { Erstellt, KeineVorlage, Nichterstellt };
    Ergebnis ergebnis = Ergebnis::Nichterstellt;
    QString grund;   // why it was not made (Nichterstellt)
};
// The invoice document of the tour from the invoice template of its origin
// (the no-show template for a no-show), as a .docx in the document folder,
// with the template's history row. With `oeffnen` (the booking window) the
// document is opened and the user is told when there is no template or the
// document failed; without, nothing is shown and the result says why.
Rechnungsdokument Rechnungsdokumenterstellen(int tour, bool oeffnen);

// Whether a listed tour is billed by the run (before its stamp is checked again).
bool Rechnungsfaellig(bool bestaetigt, const QVariant &exportiert, const QString &zahlungsart, bool nichterschienen);

struct Rechnungslaufergebnis
{
    bool ausgefuehrt = false;   // false: refused or failed; nothing was stamped or written
    int anzahl = 0;             // invoices billed
    QString datei;              // the export file; empty when none was written
    QString meldung;            // what the user is told: the outcome, with a count of the tours left out
    QStringList einzelheiten;   // the tours left out, one line each under a heading per reason
};
// The run over the rows of `liste` (the tour list's statement as it stands),
// without the question. `fortschritt` is told the rows done and may stop the
// run (which then fails).
Rechnungslaufergebnis Rechnungslaufausfuehren(const Datenmenge &liste, bool nurdatei,
                                              const Fortschritt &fortschritt = {});

// Clears the stamps of the listed tours and, at Tessenau, of the tours with
// the same booking number and stamp, with a history row each, in one
// transaction. Export files and the file number stay. Returns how many
// tours were cleared; throws Datenbankfehler (nothing cleared).
int Rechnungslaufstornieren(const Datenmenge &liste);
