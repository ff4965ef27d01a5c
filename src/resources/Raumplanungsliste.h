#pragma once
// "Raumplanungsliste": the room bookings of a period in a grid, restricted to
// one organiser, one room or one contact on site when chosen; bookings are
// opened, deleted, printed and exported from it.

#include <QDateTime>
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QToolButton;
class Listenstatusleiste;
class TTMSDBBrixelGrid;

// The list's sort text: "von" at creation, then that of the saved view.
extern QString Raumlistensortierung;

class TRaumplanungsliste : public QDialog
{
    Q_OBJECT
public:
    explicit TRaumplanungsliste(QWidget *eltern = nullptr);
    ~TRaumplanungsliste() override;

    bool sqlausfuehren = false;
    QStringList Gruppenzaehlers;       // key of each entry of the organiser box
    QStringList RaeumeZaehlerListe;    // key of each entry of the room box
    QStringList Ansprechpartnerzaehler;

    QComboBox *Zeitraum;
    QDateEdit *Dateedit1, *Dateedit2;
    QCheckBox *gruppenenabled, *themaenabled, *guideenabled;
    QComboBox *Gruppennamebox, *raumbox, *Ansprechpartner;
    QLabel *Telefonlabel, *Ansprechplabel, *Abteilunglabel, *Technikertelefonlabel;
    QToolButton *Schliessenbutton, *Loeschenbutton, *Oeffnenbutton, *Spaltenwahlbutton, *Excelbutton,
        *Seitenansichtbutton, *Druckenbutton;
    TTMSDBBrixelGrid *Grid;
    Listenstatusleiste *Statusleiste;   // clock and "3/120"
    QLabel *Panel4;                     // creator and last change of the current row

    // Runs the list's query for the period with the chosen restrictions
    // (only once sqlausfuehren is set).
    void Raumbelegungenanzeigen(const QDateTime &beginn, const QDateTime &ende);
    // Reads the period from the date pickers and runs the query.
    void neuladen();
    // Applies the chosen period: the pickers follow it unless it is
    // "Benutzerdefiniert"; then reloads.
    void Zeitraumanwenden();
    void loeschen();
    void oeffnen();
    // "Liste drucken": the list report with its period in the title.
    void Listedrucken(bool vorschau, bool einrichtung = false);
    QString Listentitel() const;

protected:
    void closeEvent(QCloseEvent *ereignis) override;
    void showEvent(QShowEvent *ereignis) override;

private:
    void filterbereiche();
    void statusschreiben();
};

// Shows the list for one day, the opener hidden meanwhile (the room planning
// board's "Liste").
void Raumplanungslisteoeffnen(const QDate &tag, QWidget *oeffner);
