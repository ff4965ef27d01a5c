#pragma once
// The chart window: a pie, bar or line chart of the rows of a dataset, one
// point per label of the X field with the number of rows or the sum of a Y
// field; printed, or saved as a PNG image or a PDF file. Writes nothing.

#include <QDialog>
#include <QString>
#include <QStringList>

class Datenmenge;
class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QRadioButton;
class QToolButton;

class Tchartdruck : public QDialog
{
    Q_OBJECT
public:
    explicit Tchartdruck(QWidget *eltern = nullptr);
    ~Tchartdruck() override;

    // Set by the opener before makechart.
    Datenmenge *dbsource = nullptr;
    QString xvalue, yvalue;   // the fields chosen at the first drawing
    QString titel;            // put into the title field at every drawing
    bool gestartet = false;   // the field choices are filled

    // Draws the chart; the first call fills the field choices. A failure to
    // read the rows is shown and leaves the chart empty.
    void makechart();
    // Draws the chart onto the printer's page; false when the printer refused.
    bool zeichnen(QPrinter &drucker);
    // Writes the chart as a PNG image or a PDF file; false (after a message) on failure.
    bool bildSchreiben(const QString &datei);
    bool pdfSchreiben(const QString &datei);

    QLineEdit *Diagrammtitel;
    QRadioButton *Kreisdiagramm, *Balkendiagramm, *Liniendiagramm;
    QCheckBox *Legende;
    QComboBox *XFeld, *YFeld, *Zusammenfassungwahl;
    QLabel *Zusammenfassunglabel;
    QToolButton *SchliessenButton, *DruckenButton, *BildButton, *PdfButton;
    QChartView *Ansicht;
    QChart *Diagramm;

private:
    void felderFuellen();
    // Fits the texts on the chart to its plot area as laid out: the names of
    // a line's points on its X axis, the marks on a pie.
    void beschriftungenEinpassen();
    // Enables the summary exactly for a date-and-time X field; with `datum` it shows "Datum".
    void xFeldRegel(bool datum);
    void drucken();
    void speichern(bool pdf);
    bool m_fuellt = false;   // the choices are being filled: no drawing yet
    QStringList m_punktnamen;   // the labels of the line's points
};
