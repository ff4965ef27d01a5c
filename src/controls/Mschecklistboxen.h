#pragma once
// Binds a check list of a window to a value table of the data module (origins,
// offers, topics, federal states, countries): fills the list with the table's
// values, keeps each entry's key, optionally ticks the origins assigned to the
// logged-in user, and turns the ticked entries into a condition for the
// window's query builder.

#include "controls/Bedingungstexte.h"

#include <QStringList>

class QListWidget;
class Tabelle;

class Tmschecklistbox
{
public:
    // Keeps the arguments and fills the list. IndexTabelle (may be nullptr) is
    // the origin assignment with the columns benutzer and herkunft; with
    // BenutzerHerkunftfeldsetzen the origins of the logged-in user are ticked.
    // basistabellenname is put before the column in conditions; with
    // mitleerfeld the list starts with the entry "leer" for an empty value.
    Tmschecklistbox(QListWidget *checklistbox, Tabelle *Wertetabelle, Tabelle *IndexTabelle,
                    const QString &Wertetabellenindex, const QString &IndexTabellenIndex,
                    const QString &WertetabelleFeldName, bool BenutzerHerkunftfeldsetzen,
                    const QString &basistabellenname = {}, bool mitleerfeld = false);

    // The condition over the ticked entries by key on WertetabelleFeldName;
    // empty when nothing is ticked.
    QString getsqlstring() const;
    // The condition on wherefield by key or by the entries' texts, positive or negated.
    QString getsqlstring(const QString &wherefield, bool negation, bool zaehlerausgeben) const;
    // The keys of the ticked entries, or of all entries when none is ticked.
    QStringList GetWerteZaehlerchecked() const;
    // Moves the value table to the first record whose Wertetabellenindex
    // equals Wert without regard to case; its key, or 0 when there is none.
    int GetWerteZaehler(const QString &Wert);

    // The keys of the ticked entries (empty when none is), and ticking by
    // keys, for keeping the choice with a window's saved state.
    QStringList angehakteZaehler() const;
    void setAngehakteZaehler(const QStringList &zaehler);

    QListWidget *checklistbox;   // not owned
    Tabelle *Wertetabelle;
    Tabelle *IndexTabelle;
    QString Wertetabellenindex;
    QString IndexTabellenIndex;
    QString WertetabelleFeldName;
    bool BenutzerHerkunftfeldsetzen;
    QString basistabellenname;
    bool mitleerfeld;
    int anzahlwerte = 0;         // value entries, without "leer"
    QStringList Zaehlerstrlist;  // the key of each entry, in list order

private:
    void fuellen();
    void eintragAnhaengen(const QString &text, const QString &zaehler, bool angehakt);
    QVector<Auswahleintrag> eintraege() const;
};
