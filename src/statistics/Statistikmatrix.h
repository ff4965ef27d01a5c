#pragma once
// The statistics matrix: the tours of the tour list (with the room bookings
// that belong to no tour) or the visitor counts of the period, cross-tabulated
// by two dimensions, with sums; exported and printed. Writes nothing.

#include "statistics/Matrixberechnung.h"

#include <QDateTime>
#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class TTMSBrixelGrid;

class TStatistikmatrixform : public QDialog
{
    Q_OBJECT
public:
    explicit TStatistikmatrixform(QWidget *eltern = nullptr);
    ~TStatistikmatrixform() override;

    // Set by the opener before the window shows.
    QDateTime von, bis;
    QStringList herkunftzaehlerlist;   // origin keys; empty: all origins

    // Rebuilds the whole table from the settings; a failure is shown and the
    // settings stay. The opener calls it once the fields are set (else the
    // window builds when it shows).
    void Matrixaufbauen();
    // The settings as the controls hold them.
    Matrixeinstellungen einstellungen() const;
    // The table last built.
    const Matrix &matrix() const { return m_matrix; }

    QTabWidget *AdvToolBarPager1;
    QButtonGroup *XAchse, *YAchse, *Datenfeldgruppe;
    QLineEdit *VonEdit, *BisEdit;
    QLabel *VonLabel, *BisLabel;
    QCheckBox *Zeilensummen, *LeereZeilen, *Spaltensummen, *LeereSpalten;
    QCheckBox *Option1, *Option2, *Option3, *Option4;
    QToolButton *ExcelButton, *DruckenButton, *SeitenansichtButton, *SchliessenButton;
    TTMSBrixelGrid *Grid;
    QLabel *Zeilenanzeige, *Spaltenanzeige;

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    void Matrixzeigen();
    Matrix m_matrix;
    bool m_aufgebaut = false;
};
