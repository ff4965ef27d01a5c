#pragma once
// The guide master data window "Guidelist": a filtered list of the guides
// (datenbank->sqlGuides) above the details of the guide chosen in it
// (datenbank->Guides): personal and contact data, colour, weekdays, flags,
// fee and bank, and the guide's topics, offers, origins and languages, which
// are link rows written as the user ticks them. From here guides are added
// and deleted, a guide account is made, the guide's tours are listed, and the
// guide × topic matrix, the exports, the prints and the saved view work.
//
// The detail pages are a QTabWidget (`Seiten`); a later page is added with
// Seiten->addTab and reads the current guide from aktuellerGuide() and the
// signal guideGewechselt.

#include "controls/Mschecklistboxen.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class Datenbindung;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QScrollArea;
class QTabWidget;
class QTimer;
class QToolButton;
class TTMSBrixelGrid;
class TTMSDBBrixelGrid;

class TGuidelist : public QDialog
{
    Q_OBJECT
public:
    explicit TGuidelist(QWidget *eltern = nullptr);
    ~TGuidelist() override;

    bool gestartet = false;
    int startzaehler = -1;
    QString sortierung = QStringLiteral("Name");
    bool aufsteigend = true;
    QStringList Angebotestrlist, Herkunftstrlist;
    QList<int> Themenzaehler, Sprachenzaehler;   // keys of the detail lists' items, in their order
    std::unique_ptr<Tmschecklistbox> Herkunftchecklisthelper, Angebotechecklisthelper, Themenchecklisthelper;

    // Reloads the list from the filters (`guidesanzeigen`).
    void guidesanzeigen();
    // Fills the matrix from the listed guides.
    void guidethemenmatrixfuellen();
    // The guide of the detail area, 0 without one.
    int aktuellerGuide() const;
    // Moves the list and the guide table to the guide; false when it is not listed.
    bool guideZeigen(int guide);
    // Writes a pending edit of the guide, stamping its last change; false when refused.
    bool guideSpeichern();

    // Ribbon.
    QTabWidget *Ribbon;
    QToolButton *loeschenButton, *hinzufuegenButton, *suchenButton, *zeitenButton, *benutzerButton, *outlookButton,
        *excelButton, *angeboteButton, *matrixButton, *listeButton, *druckenButton, *seitenansichtButton,
        *speichernButton, *ladenButton, *zuruecksetzenButton, *anpassenButton, *aktualisierenButton;
    // Filters.
    QGroupBox *Filterbox;
    QListWidget *HerkunftFilter, *AngeboteFilter, *ThemenFilter;
    QCheckBox *nurtaetigBox, *ausgeschiedenBox;
    // List and matrix.
    TTMSDBBrixelGrid *Grid;
    TTMSBrixelGrid *Grid2;
    // Details.
    QGroupBox *Detailbereich, *Stammdatenbox;
    QScrollArea *Detailrolle;   // the detail area scrolls: the list keeps its share of the height
    QComboBox *AnredeBox;
    QLineEdit *TitelEdit, *NameEdit, *VornameEdit, *StrasseEdit, *PlzEdit, *OrtEdit, *TelefonEdit, *FaxEdit,
        *HandyEdit, *EmailEdit, *HomepageEdit, *NummerEdit, *StundensatzEdit, *IbanEdit, *BicEdit, *BankEdit;
    QPlainTextEdit *BemerkungenEdit;
    QToolButton *mailButton, *homepageButton, *farbeButton, *anwesenheitButton, *abwesenheitButton;
    QFrame *Farbpanel;
    QListWidget *themenlistbox, *HerkunftListBox, *AngeboteListBox, *SprachenListBox;
    QCheckBox *Wochentage[7];
    QCheckBox *ausgeschiedenCheck, *nichtanwesendCheck;
    TTMSDBBrixelGrid *Abwesenheitsgrid;   // the guide's absences (datenbank->Guidezeiten)
    QTabWidget *Seiten;
    QLabel *Statusfelder[4];

Q_SIGNALS:
    // The detail area shows another guide (after its refresh).
    void guideGewechselt(int guide);

protected:
    void changeEvent(QEvent *ereignis) override;
    void showEvent(QShowEvent *ereignis) override;
    void done(int ergebnis) override;

private:
    void aufbauen();
    QWidget *filterbereich();
    QWidget *detailbereich();
    void detaillistenFuellen();
    void themenlisteFuellen();
    void rechteSetzen();
    void listeBewegt();
    void detailsAktualisieren();
    void positionZeigen();
    void kopfGeklickt(int spalte);
    void detaillisteGeklickt(QListWidget *liste, QListWidgetItem *eintrag);
    void hinzufuegen();
    void loeschen();
    void alsBenutzeranlegen();
    void angeboteZeigen();
    void schnellsuche();
    void matrixZeigen(bool zeigen);
    void outlookExport();
    void ausgeben(bool vorschau);
    void ansichtLaden();
    void stundensatzVerlassen();
    void telefonVerlassen(QLineEdit *feld);
    void plzVerlassen();
    void farbeWaehlen();
    void mailSchreiben();
    void farbeZeigen();

    Datenbindung *m_bindung;
    QTimer *m_uhr;
    bool m_fuellt = false;   // detail lists are being ticked by the program
    int m_angezeigt = 0;     // guide the detail area shows
};

// Opens the guide list modally with the opener hidden meanwhile, on the guide
// (0: the guide of the list's current row when the list is open, else the
// first); afterwards the guide table stands on the guide shown last.
void Guidelisteoeffnen(QWidget *oeffner, int guide);
