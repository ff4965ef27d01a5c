#pragma once
// The web booking requests of an address, of a tour or all of them, with the
// offers, modules, options and topics asked for: export, print and delete.

#include "tours/Webanfragen.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class Listenstatusleiste;
class QToolButton;
class TTMSDBBrixelGrid;

class TWebbuchungsanfragen : public QDialog
{
    Q_OBJECT
public:
    // gruppe > 0: the address's requests; else fuehrung > 0: the tour's; else all.
    TWebbuchungsanfragen(int gruppe, int fuehrung, QWidget *eltern = nullptr);

    TTMSDBBrixelGrid *Grid, *TMSDBBrixelGrid1;
    QGroupBox *Angebotsgruppe;
    QTabWidget *Ribbon;
    QToolButton *LoeschenButton, *ExportierenButton, *DruckenButton, *SeitenansichtButton, *AnpassenButton,
        *SchliessenButton, *InfoButton, *HandbuchButton;
    Listenstatusleiste *Statusleiste;
    QLabel *Zeitanzeige, *Positionsanzeige;

    void Loeschen();
    // Copies the text of an offers cell to the clipboard when it is not empty.
    void AngebotDoppelklick(const QModelIndex &zelle);

private:
    void knoepfeSetzen();
    void angeboteNachfuehren();

    int m_gruppe;
    Webanfragenauswahl m_auswahl;
};

// Shows the requests of an address (gruppe > 0), else of a tour (fuehrung > 0),
// else all of them, modally.
void Webanfragenzeigen(int gruppe, int fuehrung);
