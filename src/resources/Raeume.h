#pragma once
// "Räume": the room master data. The list of the rooms (datenbank->Raeume,
// ordered by number as text) above the fields of the current room and its
// sites; rooms are searched, filtered, printed, added, edited and deleted
// here. Without the rooms write right everything is shown only.
//
// The filter set here is switched off when the window closes, since the
// planning board and the booking window read the same rooms. Closing posts
// the current room (its last change stamped when it changed) and stays open
// while its number is empty, or typed here equal to another room's.

#include <QDialog>
#include <QHash>
#include <QStringList>

class Datenbindung;
class Listenstatusleiste;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class TTMSDBBrixelGrid;

class Traeume : public QDialog
{
    Q_OBJECT
public:
    explicit Traeume(QWidget *eltern = nullptr);
    ~Traeume() override;

    // The site key of each entry of the site list, as text, in entry order.
    QStringList HerkunftstrList;
    // The sort text kept with the window's saved view.
    QString sortierung;

    TTMSDBBrixelGrid *Grid;
    QGroupBox *Raumbox, *Farbbox;
    QLineEdit *BezeichnungEdit, *NummerEdit, *AnsprechpartnerEdit, *StockwerkEdit;
    QPlainTextEdit *BemerkungenMemo;
    QToolButton *FarbeButton;
    QListWidget *HerkunftListBox;
    Listenstatusleiste *Statusleiste;
    QLabel *Panel4;   // creator and last change of the current room
    QAction *SchliessenAktion, *SuchenAktion, *SeitenansichtAktion, *DruckenAktion, *DruckeneinrichtenAktion,
        *AusschneidenAktion, *KopierenAktion, *EinfuegenAktion, *ToolButton7, *ToolButton8, *SpaltenwahlAktion,
        *FilternAktion, *FilterdeaktivierenAktion, *UeberAktion, *VersionshistoryAktion;

    // The room shown, 0 without one.
    int aktuellerRaum() const;

    void done(int ergebnis) override;

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    void aufbauen();
    void herkunftslisteFuellen();
    void anzeigen();
    void herkuenfteAnzeigen();
    bool raumSpeichern();
    bool nummerPruefen();
    void herkunftGeklickt(QListWidgetItem *eintrag);
    void neuerRaum();
    void raumLoeschen();
    void schnellsuche();
    void filtern();
    void filterAus();
    void farbeWaehlen();
    QWidget *textfeld() const;

    Datenbindung *m_bindung;
    QMenu *m_bearbeitenMenue = nullptr;
    bool m_schreiben = false;     // the rooms write right
    bool m_fuellt = false;        // the site list is being ticked by the program
    bool m_prueft = false;        // the number's message is up
    int m_angezeigt = -1;         // room whose sites are ticked
    int m_nummerGetippt = 0;      // room whose number was typed here
    QHash<int, QString> m_nutzernamen;   // creators' names read while the window is open
};
