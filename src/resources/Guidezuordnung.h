#pragma once
// The assignment of a guide to a tour by the two numbers of the guide's
// answer to a request ("Guidezuordnung"): the tour number and the guide
// number, shown with what they stand for, then written into the tour.

#include <QDialog>
#include <QPair>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// What the two numbers stand for.
struct Guidezuordnungsanzeige
{
    int fuehrung = 0;         // the tour's key when it exists, else 0
    int guide = 0;            // the guide's key when it exists, else 0
    QString guidename;        // "Name, Vorname" of the guide
    QString gruppenname;      // "Name, Vorname" of the tour's group; empty without a group
    QString teilnehmer;       // "12 Teiln. am 04.05.2026 10:00:00"
    QString bereitszugeordnet;  // "Führung bereits zugeordnet, Name, Vorname" for a real guide, else empty
    // What keeps the tour from being opened ("öffnen") or assigned
    // ("Zuordnen"): the first missing number, tour, group or guide; empty when nothing is.
    QString fehlt;
    bool zuordenbar() const { return !guidename.isEmpty() && !gruppenname.isEmpty(); }
};
// Reads the tour and the guide of the two numbers (texts that are no whole
// number name nothing). Throws Datenbankfehler.
Guidezuordnungsanzeige Guidezuordnunglesen(const QString &fuehrungsnummer, const QString &guidenummer);
// The digits of a typed or pasted number; "4711-12" gives the tour number
// 4711 and the guide number 12 (second empty without a dash).
QPair<QString, QString> Nummernfolgezerlegen(const QString &text);
// Makes the guide the tour's main guide: after the double-booking question
// (No changes nothing) it writes guidenr with the time and the user of the
// change, the tour's display columns and a history row, in one transaction.
// A tour deleted meanwhile: "Der Datensatz wurde nicht gefunden.". True when written.
bool Guidezuordnen(int fuehrung, int guide);

class TGuidezuordnung : public QDialog
{
    Q_OBJECT
public:
    explicit TGuidezuordnung(QWidget *eltern = nullptr);

    QLineEdit *Edit1, *Edit2;   // tour number, guide number
    QLabel *Guidelabel, *Gruppenlabel, *Teilnehmerlabel, *Zugeordnetlabel;
    QLabel *Hinweislabel;   // what keeps "öffnen" or "Zuordnen" grey
    QPushButton *Oeffnen, *Zuordnen, *Abbrechen;

    // Shows what the numbers stand for.
    void anzeigen();
    void zuordnen();
    void oeffnen();

private:
    Guidezuordnungsanzeige m_anzeige;
};
