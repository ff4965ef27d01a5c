#pragma once
// The booking party of a tour as the booking window handles it, without the
// window: the exit rule of the group name field (rename, link a chosen
// address, search, new address), removing the address from the tour, and
// the contact person of the tour. They work on the current rows of the
// booking record (datenbank->Fuehrungen, or a room booking's
// datenbank->Raumbelegungen: the columns gruppennr, zahlungsart,
// ansprechpartnernr and ansprechpartner) and of datenbank->Gruppen; the
// address edited is always the booking's own, located by its key.

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QWidget;
class Tabelle;

// What the address picker answered for a typed name.
struct Gruppenauswahlergebnis
{
    int anzahl = 0;             // matches; 0 or less: the picker was not shown
    int zaehler = -1;           // > 0 the chosen address, 0 a new one, -1 cancelled
    bool institution = false;   // a new address is an institution
};
using Gruppenauswahl = std::function<Gruppenauswahlergebnis(const QString &suchtext)>;
// The address chooser of the booking windows: it lists the addresses whose
// name starts with the typed text and is shown only when there are any.
Gruppenauswahl Gruppenauswahldialog(QWidget *eltern);

// The window state the group rules read and write.
struct Gruppenfeldzustand
{
    // The booking record; nullptr: the tour (datenbank->Fuehrungen).
    Tabelle *buchung = nullptr;
    // The organiser of a room booking: the rename question names only the
    // new name, a name without matches stores nothing, and removing the
    // organiser does not ask.
    bool raumbelegung = false;
    QString Gruppennamealt;
    bool Datengeaendert = false;
    bool GruppenDatengeaendert = false;
};

// What the window does after the exit rule.
struct Gruppennamenergebnis
{
    QString feldtext;              // the text the name field shows
    bool maskeanpassen = false;    // switch the address layout
    bool kontaktefuellen = false;  // fill the contact choice again
    bool fokusinsfeld = false;     // the name is missing: back into the field
    bool gruppeentfernt = false;   // the tour has no address any more
};

// The exit rule of the group name field with the text `text`. `gewaehlt` is
// the address chosen in the type-ahead list (0 for none): it is linked at
// once. A changed name of the linked address is a rename (asked; refused
// silently without the permission on the address); an empty name is
// refused; a new name is looked up with `auswahl` (no matches or no picker:
// a new address, an institution when `institutionangehakt`).
Gruppennamenergebnis Gruppennamenverlassen(const QString &text, int gewaehlt, bool institutionangehakt,
                                           Gruppenfeldzustand &zustand, const Gruppenauswahl &auswahl);

// Links the address to the tour: `gruppennr`, the address's defaults for an
// empty institution and processing flag, and its payment type when it has
// one. Gruppen stays on the address. Its display name (organisation of an
// institution, else name).
QString Gruppeverknuepfen(int gruppe, Tabelle *buchung = nullptr);

// Removes the address from the tour (with the question when a name was
// shown); true when removed.
bool Gruppenverknuepfungentfernen(Gruppenfeldzustand &zustand);

// The contacts of the tour's address: key and "Name, Vorname", in the order
// of GruppenAnsprechpartnerTable, which stays restricted to them.
QList<QPair<int, QString>> Ansprechpartnerlisten(Tabelle *buchung = nullptr);
// Makes the contact (0: none) the tour's contact and posts.
void Ansprechpartnersetzen(int kontakt, Tabelle *buchung = nullptr);
// Removes the contact from the tour and the address's own contact text.
void Ansprechpartnerentfernen(Tabelle *buchung = nullptr);
// Opens the address window on the tour's contact and takes the contact
// again into the tour afterwards; false without a contact.
bool Ansprechpartnerbearbeiten(Gruppenfeldzustand &zustand);
// Creates a contact of the tour's address, opens the address window on it
// and makes it the tour's contact. A contact left without a name (and not an
// institution) is deleted again and the tour keeps no contact. Its key, or 0.
int Ansprechpartneranlegen(Gruppenfeldzustand &zustand);

// The column of the booking party's address that a booking window shows for
// the private column `privatspalte`: for an institution its business column
// (street, state, country, postcode, place, telephone, mobile, fax, e-mail;
// the department instead of the first name), for a person the column itself.
QString Gruppenspalte(const QString &privatspalte, bool institution);

// Moves datenbank->Gruppen onto the tour's address; false without one or
// when it is gone.
bool Gruppeaufsuchen(Tabelle *buchung = nullptr);
// Gives the address Gruppen stands on its defaults where they are empty: an
// institution, whose data may be processed.
void Gruppenvorgabenergaenzen();
