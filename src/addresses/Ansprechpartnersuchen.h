#pragma once
// The quick search of the tour planning board: the tours of the addresses
// whose name or department begins with a text. The opener shows it modally
// and, when `ausgewaehlt`, opens the tour `fuehrungsnr`; with CheckBox2
// ticked it then moves its board to `gewaehltesDatum`.

#include <QDateTime>
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TTMSBrixelGrid;

class Tansprechpartnersuche : public QDialog
{
    Q_OBJECT
public:
    explicit Tansprechpartnersuche(QWidget *eltern = nullptr);

    bool ausgewaehlt = false;
    int fuehrungsnr = 0;
    QDateTime gewaehltesDatum;

    QLineEdit *Edit1;          // "Gruppenname:"
    QPushButton *suchenButton;
    QCheckBox *CheckBox1;      // "nur im Jahr ... suchen:"
    QCheckBox *CheckBox2;      // "zum gesuchten Tag wechseln:"
    TTMSBrixelGrid *StringGrid1;

    void suchen();

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    void leeren();
    void waehlen(int zeile);
};
