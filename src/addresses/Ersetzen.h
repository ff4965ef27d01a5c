#pragma once
// "ersetzen": sets one column of every address of the list's current result
// that meets a condition on one column (or of all of them), in one
// transaction, each change in the change history. The opener sets
// `Suchtabelle` (whose fields the choices offer) and `sqltabelle` (whose rows
// select the addresses), shows the window modally and reads `abbruch`.

#include <QDialog>

class Datenmenge;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Tersetzen : public QDialog
{
    Q_OBJECT
public:
    explicit Tersetzen(QWidget *eltern = nullptr);

    Datenmenge *Suchtabelle = nullptr;
    Datenmenge *sqltabelle = nullptr;
    bool abbruch = true;   // false once a replacement has been committed
    int anzahl = 0;        // addresses that qualified in the last run

    QComboBox *Suchfeld, *Bedingung, *Zielfeld;
    QLineEdit *Suchwert, *Zielwert;
    QCheckBox *AllesBox;
    QPushButton *OKButton, *AbbruchButton;

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    // Fills both field choices from `Suchtabelle` (once it is set).
    void felderFuellen();
    void allesUmgeschaltet();
    void ersetzen();
    QLabel *m_suchfeldLabel, *m_bedingungLabel, *m_suchwertLabel;
};
