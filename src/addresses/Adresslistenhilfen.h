#pragma once
// Small helpers of the address list: the users' origins for its contact
// filter and the stored conditions of the distribution lists.

#include <QString>
#include <QStringList>

class Verbindung;

// Adds each distinct non-empty origin of the users, in table order, that the
// list does not hold yet. Does nothing without a list.
void Nutzerherkuenftesammeln(QStringList *liste);

// The condition stored for the distribution list in "verteilerlisten.ini"
// (program folder, section "Verteiler"; names without regard to case), or empty.
QString Verteilerlistelesen(const QString &listenname);

// The conditions the address list passes for its ticked distribution lists:
// automatic lists by their stored condition translated, the others by
// their key; each kind joined by " OR ", each term in parentheses. A stored
// condition that is refused is left out and its message kept in `abgelehnt`.
struct Verteilerbedingungen
{
    QString verteiler;
    QString automatisch;
    QStringList abgelehnt;
};
Verteilerbedingungen Verteilerbedingungenbilden(const QStringList &angehakteNamen);

// The condition of a distribution list, as typed or stored, read and written
// anew for the addresses: only columns of `gruppen` (bare, "gruppen.", quoted
// with backticks or double quotes), `kategorienr` and `verteilerprionr`,
// strings and numbers, comparisons, [not] like [escape], [not] in (values),
// between, is [not] null, and/or/not and parentheses are taken; names come
// back qualified and values as the connection's literals. A Boolean column
// compared with 'true'/'false' (any case) or 1/0 compares as 1/0, NULL as
// false. `kategorienr` and `verteilerprionr` hold when the address has such a
// membership ("is null": none), so that "and" between two categories means
// both. Anything else (";", comments, select, functions, other tables) is
// refused: empty result and `fehler` naming the piece. An empty text gives an
// empty condition.
QString Verteilerbedingungumsetzen(Verbindung &verbindung, const QString &text, QString *fehler);
// The same condition as the filter dialog words it, for the user to read:
// columns by their titles, "ist gleich", "enthält", "ist leer", "und", "oder",
// Booleans as ja/nein, categories and distribution lists by their names. A
// refused condition gives the message that names the refused piece.
QString Verteilerbedingunglesbar(Verbindung &verbindung, const QString &text);

// Writes the condition under the list's name, replacing a line of that name;
// moves the condition of `alt` to `neu`. False when the file cannot be written.
bool Verteilerlisteschreiben(const QString &listenname, const QString &bedingung);
bool Verteilerlisteumbenennen(const QString &alt, const QString &neu);

// The key of the distribution list of that name (trimmed, without regard to
// case), 0 when there is none.
int Verteilerlistefinden(Verbindung &verbindung, const QString &listenname);
// Why the name cannot name a list (empty, "=", line breaks, a leading ";" or
// "[", over 255 characters, the name of another list than `eigene`), or empty.
QString Verteilerlistennamepruefen(Verbindung &verbindung, const QString &listenname, int eigene = 0);
// Deletes the list and its members in one transaction.
void Verteilerlisteloeschen(Verbindung &verbindung, int liste);
// The addresses a translated condition selects.
qint64 Verteileradressenzaehlen(Verbindung &verbindung, const QString &bedingung);
// The members of the list become the addresses the translated condition
// selects, in one transaction.
void Verteilerlistefuellen(Verbindung &verbindung, int liste, const QString &bedingung);

class Datenmenge;

// The e-mail addresses of the dataset's listed rows, read from its list
// statement (the dataset does not move), joined by `trenner`: per row
// "email1dienst" when filled, else "email", else "email2", else
// "email2dienst" (the first of them the dataset has); a value without "@"
// is left out.
QString Mailadressensammeln(const Datenmenge &menge, const QString &trenner);

// A text for the clipboard: CR LF, CR and "&|&" become LF; with
// `paareEntfernen` every two consecutive line breaks are then removed.
QString Zwischenablagetext(QString text, bool paareEntfernen);

// Copies the address as a new one in one transaction: its values as they are
// (NULLs included), the creation and change stamps of a new address, the name
// shown marked "KOPIE: " + name (cut to the column): an institution's
// organisation, a person's name; the display columns computed.
// Leaves datenbank->Gruppen on the copy, ordered by key. The new key; throws
// and leaves no address when it fails.
int Adressekopieren(int quelle);
