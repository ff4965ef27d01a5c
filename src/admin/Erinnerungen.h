#pragma once
// Reminders: the birthdays of addresses that asked for a reminder, due in a
// period. The main window reads the list of the window's opening period each
// time it becomes active and builds and shows the window when anything is due.

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QDateEdit;
class QLabel;
class Listenstatusleiste;
class QToolButton;
class TTMSBrixelGrid;
class Zeitraumwahl;

struct Erinnerung
{
    QString art;          // "G": birthday
    QDate faelligkeit;
    int nummer = 0;       // the address key
    QString text;         // "Geburtstag: Meier, Hans"
    QString angelegtvon;  // name of the user who created the address
};

// The birthdays due from `von` to `bis` (both included) of the addresses
// with a birth date and the reminder flag that the logged-in user may open,
// ordered by due date and then by name. A birthday is placed in every year
// the period touches; 29 February falls on 28 February in other years.
// Nothing at the installation Korvenhaus.
QList<Erinnerung> Geburtstagserinnerungen(const QDate &von, const QDate &bis);

// The reminders of the window's opening period ("nächsten 3 Tage"), with
// the hourglass, as the window's creation lists them.
QList<Erinnerung> Erinnerungenlesen();

class TErinnerungen : public QDialog
{
    Q_OBJECT
public:
    // FormCreate; `gelesen`, when given, are the reminders of the opening
    // period read already by `Erinnerungenlesen`, which the window then shows.
    explicit TErinnerungen(QWidget *eltern = nullptr, const QList<Erinnerung> *gelesen = nullptr);

    // The number of reminders listed.
    int anzahl = 0;

    QComboBox *Zeitraumbox;
    QLabel *Label1, *Label2;
    QDateEdit *Dateedit1, *Dateedit2;
    TTMSBrixelGrid *Grid;
    QToolButton *BearbeitenButton, *DruckenButton, *SchliessenButton, *InfoButton, *HandbuchButton;
    Listenstatusleiste *Statusleiste;
    QLabel *Zeitanzeige;

    void Listeaufbauen();
    // Opens the address of the selected row when the user may.
    void Bearbeiten();

private:
    // Sorts the list by the column clicked.
    void sortieren(int spalte);
    void zeilenFuellen();

    Zeitraumwahl *m_zeitraum;
    QList<Erinnerung> m_liste;
};
