#pragma once
// The address chooser: lists the addresses whose name or organisation
// matches the text a booking window's group field holds, and returns the
// chosen address, a request for a new person or institution, or a cancel.
//
// The opener creates it, sets `search`, calls makegrid() once, does not show
// it when `anzahlgruppen` is 0, otherwise shows it modally and reads
// `uebernommergruppenzaehler`: > 0 the chosen address, 0 a new address
// (`Instititionanlegen`: an institution, else a person), -1 cancelled.

#include <QDialog>

class QPushButton;
class TTMSBrixelGrid;

class TGruppenauswahl : public QDialog
{
    Q_OBJECT
public:
    explicit TGruppenauswahl(QWidget *eltern = nullptr);

    QString search;
    int anzahlgruppen = 0;
    int uebernommergruppenzaehler = -1;
    bool Instititionanlegen = false;

    // Fills the list from `search` and counts its rows in `anzahlgruppen`;
    // the first row is selected.
    void makegrid();

    TTMSBrixelGrid *StringGrid1;
    QPushButton *uebernehmenButton;
    QPushButton *PersonButton;
    QPushButton *InstitutionButton;
    QPushButton *EditierenButton;
    QPushButton *AbbrechenButton;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;

private:
    bool taste(QKeyEvent *ereignis);
    int ausgewaehlterSchluessel() const;
    void uebernehmen(int schluessel);
    void neu(bool institution);
    void abbrechen();
    void editieren();
};
