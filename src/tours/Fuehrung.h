#pragma once
// The booking window "Führung bearbeiten": edits the current row of
// datenbank->Fuehrungen together with the address of the booking party in
// datenbank->Gruppen. Openers use Fuehrungsfensteroeffnen
// (tours/Fuehrungsverwaltung.h), which creates, shows and frees it.

#include <QDateTime>
#include <QDialog>

class QPushButton;

class TFuehrungen : public QDialog
{
    Q_OBJECT
public:
    explicit TFuehrungen(QWidget *eltern = nullptr);
    ~TFuehrungen() override;

    // Set by the opener when the tour was just created.
    bool neu = false;
    // Results read by the opener.
    bool abbruch = false;
    bool Datengeaendert = false;
    bool leeresangebotloeschen = false;

    // Takes the unit price of the subtopic or topic into `preis`.
    void preisberechnen(bool neu, bool Preisspeichern);
    // Sets the end from the topic or subtopic length.
    void themenlaengesetzen();

    QPushButton *schliessenButton;

protected:
    void closeEvent(QCloseEvent *ereignis) override;
};
