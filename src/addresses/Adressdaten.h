#pragma once
// Changes of many addresses at once, for the commands of the address list
// that act on every listed address. The cores read `gruppen` in blocks of
// keys and write only inside the caller's transaction (else they throw
// Datenbankfehler); the user routines ask their questions first, then run
// the cores in one transaction with a progress window, and roll everything
// back on a failure or a cancel ("Es wurde nichts geändert.").

#include "controls/Bedingungstexte.h"
#include "controls/Gitterausgabe.h"
#include "data/Verbindung.h"

#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Datenmenge;
class QWidget;

// One field of an address with its value before and after a change.
struct Feldwechsel
{
    QString feld;
    QVariant alt;
    QVariant neu;
};

// The statements of a run of Adresseaendern over many addresses, kept
// prepared from one call to the next.
struct Adressaenderungen
{
    Vorbereiteteanweisung aenderung;
    Vorbereiteteanweisung historie;
};

// Writes the fields of one address in one statement with the last-change
// stamps and one "Datensatz geändert" row per field (old and new value as
// Feldtext), but only while each field still holds its old value (as a post
// of a dataset does). Writes nothing when a text is too long for its column
// (Zulang) or when another workstation changed one of the fields since it was
// read (Inzwischengeaendert). `behalten`, when given, keeps the statements for
// the next call.
enum class Adressaenderung { Geschrieben, Zulang, Inzwischengeaendert };
Adressaenderung Adresseaendern(int gruppe, const QList<Feldwechsel> &wechsel, Adressaenderungen *behalten = nullptr);

// An institution whose organisation and business street, place, postcode and
// phone are all empty gets its private fields moved into the business ones
// (a business field never takes an empty private one): the fields to set, as
// (field, new value); none when that does not apply. `text` reads a field.
QList<QPair<QString, QString>> Institutionsfelderverschieben(bool institution,
                                                             const std::function<QString(const char *)> &text);

// Counts of a core's run.
struct Adresslauf
{
    QList<int> geaendert;   // the addresses changed
    int zulang = 0;         // addresses left unchanged: a value does not fit its new column
    QList<int> inzwischen;  // addresses left unchanged: changed on another workstation since they were read
};

// "Personen / Organisationen ordnen" over the addresses.
Adresslauf Adressenordnenkern(const QList<int> &gruppen, const Fortschritt &fortschritt);
// "als Bildungsdatensatz setzen": `webimport` true for the addresses.
Adresslauf Bildungsdatensatzsetzenkern(const QList<int> &gruppen, const Fortschritt &fortschritt);
// "Spalten aktualisieren": the institution move, then the derived display
// columns (written only where they differ, without history) of the given
// addresses, or with nullptr of the whole table.
Adresslauf Adressspaltenkern(const QList<int> *gruppen, const Fortschritt &fortschritt);

// Runs `aenderung` in one transaction with the list's progress window; true
// when committed (the address cursors are read again), else the failure or
// the cancel is shown and nothing is changed.
bool Adressaenderungausfuehren(QWidget *eltern, const std::function<void(const Fortschritt &)> &aenderung);
// " Betroffen: n Adressen." on a line of its own, the end of every question of these commands.
QString Betroffen(qsizetype anzahl);
// "n Adressen blieben unverändert: ein Wert passt nicht in sein neues Feld." when n > 0,
// and likewise for the addresses changed on another workstation meanwhile.
void Zulangmelden(int anzahl, int inzwischen = 0);

// The toolbar "für ALLE angezeigten Adressen" over the addresses given (the
// list's rows). Each asks, runs in one transaction and says what it skipped;
// true when something was committed.
bool Adressenordnen(QWidget *eltern, const QList<int> &gruppen);
bool Adressenloeschen(QWidget *eltern, const QList<int> &gruppen);
bool Alleadressspaltenaktualisieren(QWidget *eltern);
bool Adressenalsbildungsdatensatzsetzen(QWidget *eltern, const QList<int> &gruppen);

// ---- Search and replace -------------------------------------------------------

// One replacement: the records whose search field meets the condition (the
// first six operators of the filter dialog), or all of them, get the value
// in the target field.
struct Ersetzung
{
    QString suchfeld;
    Filteroperator bedingung = Filteroperator::IstGleich;
    QString suchwert;
    bool alles = false;
    QString zielfeld;
    QString zielwert;
};
// Whether a field of `gruppen` may be searched (`ziel` false) or set (`ziel`
// true): neither may be the Tabu note or its author; a target is none of the
// key, the audit stamps and the derived display columns.
bool Ersetzungsfeldzulaessig(const QString &feld, bool ziel);
// The value to set as the target field's kind (Boolean words for a Boolean
// field, empty for NULL in a field that is not text); none when it does not
// fit the field's kind or width.
std::optional<QVariant> Ersetzungswert(const QString &zielfeld, const QString &wert);
// The number of the addresses (each once) that the replacement's condition
// selects, by the test the replacement makes; all of them with `alles`.
int Ersetzungstreffer(const QList<int> &gruppen, const Ersetzung &ersetzung);
// Inside the caller's transaction: tests each address once (texts compared
// with A to Z lower-cased, by character codes) and writes the value where it
// differs, with history and stamps; then the derived columns of the changed
// ones. The number of addresses that qualified. An address whose target
// field another workstation saved since it was read is left alone, not
// counted, and named in `inzwischen`.
int Ersetzenkern(const QList<int> &gruppen, const Ersetzung &ersetzung, const Fortschritt &fortschritt,
                 QList<int> *inzwischen = nullptr);
