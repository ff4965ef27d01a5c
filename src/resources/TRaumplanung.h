#pragma once
// "Raumplanung": the room bookings of one day on the planner, one column per
// room; bookings are created at selected slots, opened, dragged, stretched,
// copied, deleted, moved to another day and printed. Opened for a tour it
// books a room for it and returns the booking made.

#include "resources/Raumplanung.h"

#include <QDate>
#include <QDialog>
#include <QStringList>

#include <memory>

class Abfrage;
class QCheckBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QTabWidget;
class QToolButton;
class Listenstatusleiste;
class Planer;
class Tmschecklistbox;

class TRaumplanung : public QDialog
{
    Q_OBJECT
public:
    explicit TRaumplanung(QWidget *eltern = nullptr, const Raumplanungsvorgaben &vorgaben = {});
    ~TRaumplanung() override;

    QStringList Raeumezaehlerliste;
    Raumplanungsvorgaben Fuehrung;          // the tour's values (Fuehrung_*)
    int Fuehrung_Raumbelegungszaehler = -1;  // the last booking made and kept
    int ausgewaehlteRaumbelegung = -1;

    QTabWidget *Ribbon;
    QToolButton *Hinzufuegenbutton, *Loeschenbutton, *Bearbeitenbutton, *Kopierenbutton, *Listebutton,
        *Druckenbutton, *Seitenansichtbutton, *Speichernbutton, *Ladenbutton, *Zuruecksetzenbutton, *Tagbutton,
        *Wochebutton, *Monatbutton, *Minustagbutton, *Plustagbutton, *Heutebutton;
    QCheckBox *passendzoomen;
    QDateEdit *Dateedit1;
    QLabel *Taglabel, *Infolabel, *Tourlabel;
    QListWidget *Herkunftchecklistbox;
    Planer *Plan;
    Listenstatusleiste *Statusleiste;
    QLabel *Anzahllabel;

    QDate tag() const;
    const QList<Raumspalte> &spalten() const { return m_spalten; }

    void Raumspaltenaufbauen();
    void Tagladen(const QDate &tag);
    void Planaufbauen();
    void Raumbelegungeintragen(const QVariantMap &belegung);
    // A new booking at the slots in the column (-1: the selected one).
    void Neueraumbelegung(int vonAbsolut, int bisAbsolut, int position = -1);
    void Raumbelegungoeffnen();
    void Raumbelegungloeschen();
    void Raumbelegungduplizieren();
    void Raumbelegungumbuchen();
    void Listeoeffnen();
    void Raumdetailsdrucken(bool preview);
    // The title of the prints: "Raumbelegungen am " and the shown date.
    QString Drucktitel() const;
    // Opens the day's room bookings (with the origins ticked) into `ziel`, the shared list
    // without (which the prints read).
    void Tagesbelegungenoeffnen(Abfrage *ziel = nullptr);

protected:
    void showEvent(QShowEvent *ereignis) override;
    void closeEvent(QCloseEvent *ereignis) override;

private:
    void aufbauen();
    void waehlen(const QString &schluessel);
    void knoepfesetzen();
    void verschoben(const QString &schluessel, int anfang, int ende, int position, int anfangsdelta,
                    int positionsdelta);
    void gedehnt(const QString &schluessel, int anfangsdelta, int endedelta);
    void eintragMenue(const QString &schluessel, const QPoint &wo);
    void zellMenue(int position, int zeile, const QPoint &wo);
    bool schreibrecht() const;

    std::unique_ptr<Tmschecklistbox> Herkunftchecklisthelper;
    std::unique_ptr<Abfrage> m_tagesabfrage;   // the day's bookings, read narrow into m_belegungen
    QList<Raumspalte> m_spalten;
    QList<QVariantMap> m_belegungen;
    bool m_ersteaktivierung = true;
};

// The board for the main window (no tour) or for a tour of the booking
// window, the opener hidden meanwhile: the key of the last booking made and
// kept on it, -1 when none.
int Raumplanungoeffnen(QWidget *oeffner, const Raumplanungsvorgaben *tour = nullptr);
