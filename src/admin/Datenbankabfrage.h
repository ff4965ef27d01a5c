#pragma once
// The database console for superusers: the tables and fields of the
// connection, a free SQL statement with its result list, statements kept as
// files, table dumps and restores, and deleting the rows of a table whose
// date field lies in a period.

#include <QDialog>

class Abfrage;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class Listenstatusleiste;
class QToolButton;
class TTMSDBBrixelGrid;

class TDatenbankabfrage : public QDialog
{
    Q_OBJECT
public:
    explicit TDatenbankabfrage(QWidget *eltern = nullptr);   // FormCreate
    ~TDatenbankabfrage() override;

    QListWidget *Tabellenliste, *Feldliste;
    QPlainTextEdit *SQLMemo;
    TTMSDBBrixelGrid *Grid;
    Abfrage *Ergebnis;   // the result query
    QTabWidget *Ribbon;
    QToolButton *AusfuehrenButton, *AktualisierenButton, *SpeichernButton, *OeffnenButton, *ExportButton,
        *ImportButton, *ZeitraumButton, *DruckenButton, *SeitenansichtButton, *ExcelButton, *AnpassenButton,
        *SchliessenButton, *InfoButton, *HandbuchButton;
    Listenstatusleiste *Statusleiste;
    QLabel *Zeitanzeige, *Positionsanzeige, *Loeschanzeige;

    // Runs the statement of the memo: rows into the list, anything else executed.
    bool Ausfuehren();
    void Aktualisieren();
    void Speichern();
    void Oeffnen();
    void Exportieren();
    void Importieren();
    void Zeitraumloeschen();
    void TabelleGewaehlt();

protected:
    void done(int ergebnis) override;

private:
    QString gewaehlteTabelle() const;
    QString ordner() const;

};

// Whether the logged-in user may open the query window (superusers only);
// tells the others so.
bool Datenbankabfrageerlaubt();
