#pragma once
// The merge-field list "Felderliste": the merge fields of a record with their
// values, and which of them letters use (a check box per field). Closing the
// list of a tour stores the choice in table textfeldernutzen.

#include "output/Serienfelder.h"

#include <QDialog>
#include <QVector>

class QLabel;
class QTimer;
class QToolButton;
class TTMSBrixelGrid;

class TFelderliste : public QDialog
{
    Q_OBJECT
public:
    explicit TFelderliste(QWidget *eltern = nullptr);

    TTMSBrixelGrid *Grid;   // number, check box, "Feldname", "Wert"
    QToolButton *AdvToolBarButton4;   // "kopieren"
    QToolButton *PrintButton;         // "&Drucken"
    QToolButton *AdvShapeButton1;     // "schließen"
    QLabel *Statusleiste;
    QTimer *Timer1;

    // The data source of the fields; only a tour's choice is stored.
    QString Datenquelle;

    // One row per field with a name, checked as `genutzt` says; sorted by
    // name and numbered.
    void fuellen(const QVector<TTupel> &felder, const std::function<bool(const QString &)> &genutzt);

    // "<name>" of the selected row on the clipboard, the name in its own case.
    void kopieren();
    // All rows unchecked when the first is checked, else all checked.
    void alleUmschalten();
    // Stores the changed check boxes of a tour's fields.
    void Nutzungspeichern();

    void done(int ergebnis) override;

private:
    void sortieren(int spalte);
};

// Builds the merge fields of the record (with the placeholder guide as the
// guide asked for) and shows them in the list, modally.
void Felderlistezeigen(int datensatz, const QString &datenquelle, QWidget *eltern = nullptr);
