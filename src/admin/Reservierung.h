#pragma once
// The current reservations: the tours whose reservation deadline falls into
// a period, opened in the booking window or deleted. The main window creates
// it once, when it is first shown.

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class Listenstatusleiste;
class QToolButton;
class TTMSDBBrixelGrid;
class Zeitraumwahl;

// Reads the reservations of the window's opening period (the current week)
// into the data module's reservation query, as the window's creation does;
// the main window's blinking button reads that query. A failure is reported.
void Reservierungenlesen();

class TReservierung : public QDialog
{
    Q_OBJECT
public:
    explicit TReservierung(QWidget *eltern = nullptr);   // FormCreate

    QLabel *Herkunftlabel;
    QComboBox *Zeitraumbox;
    QLabel *Label1, *Label2;
    QDateEdit *Dateedit1, *Dateedit2;
    TTMSDBBrixelGrid *Grid;
    QToolButton *OeffnenButton, *LoeschenButton, *SchliessenButton, *InfoButton, *HandbuchButton;
    Listenstatusleiste *Statusleiste;
    QLabel *Zeitanzeige, *Positionsanzeige;

    void Listeaufbauen();
    void Oeffnen();
    void Loeschen();

private:
    void knoepfeSetzen();

    Zeitraumwahl *m_zeitraum;
};
