#pragma once
// The address list: every address that passes the filters, in the shared
// query datenbank->SQLGruppen. The user filters, sorts, searches and types
// ahead in it, creates, opens and deletes addresses and opens the tour list
// of one group. As a picker (its opener enables `uebernahmebutton`), a double
// click or "übernehmen" takes the row into `uebernahmegruppenzaehler` and
// closes the window.

#include <functional>
#include <optional>
#include <QPoint>
#include <QDialog>
#include <QList>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class QGroupBox;
class TTMSDBBrixelGrid;

class TGruppenlisten2 : public QDialog
{
    Q_OBJECT
public:
    explicit TGruppenlisten2(QWidget *eltern = nullptr);
    ~TGruppenlisten2() override;

    QString sortierung = QStringLiteral("Namespalte");
    bool aufsteigend = true;
    QString sqlfilterstring;
    bool formgeloescht = false;
    bool neuergruppendatensatz = false;
    int uebernahmegruppenzaehler = -1;
    QStringList Kategorienlist, Kategorienlist2, Medienressorlist, Verteilerlist;
    QString Tipptext;   // the grid's type-ahead text

    // Runs the list's query from the filters and stays on the current row when it still exists.
    void filtern();
    // Moves the list to the address; false when it is not listed.
    bool gruppeZeigen(int zaehler);
    // Commands that stay disabled while the list serves as a chooser, whatever
    // the user's rights (which are set again on every filter change).
    void sperren(const QList<QWidget *> &befehle);

    QToolButton *uebernahmebutton;   // "übernehmen": picker mode while enabled
    QToolButton *hinzufuegenButton, *loeschenButton, *bearbeitenButton, *suchenButton, *sortierenButton,
        *kopierenButton, *aktualisierenButton, *filternButton, *druckenButton, *seitenansichtButton,
        *speichernButton, *ladenButton, *zuruecksetzenButton, *anpassenButton, *bildungButton, *ersetzenButton,
        *bereinigungButton, *verteilerlistenButton, *textfelderButton, *globaleButton, *benutzerButton,
        *einzelbriefeButton, *serienbriefeButton, *excelButton, *importButton,
        *importiertLoeschenButton;
    // The toolbar "für ALLE angezeigten Adressen" (page "Administration").
    QGroupBox *alleAngezeigtenGruppe;
    QToolButton *ordnenButton, *spaltenAktualisierenButton, *alleLoeschenButton, *bildungsdatensatzButton;
    QGroupBox *Filtergruppe;
    QToolButton *mailZwischenablageButton;
    // The grid's popup menu and its entries.
    QMenu *Gridmenue;
    QAction *popupBearbeiten, *popupLoeschen, *feldinhaltKopieren, *briefkopfKopieren, *alsKopieEinfuegen,
        *bildungMarkieren;
    QCheckBox *InstitutionenBox, *PrivatpersonenBox, *SchultypBox, *KategorieBox, *UKategorieBox, *KontaktBox,
        *MedienressortBox, *GeaendertvonBox, *VerifizierenBox, *WebdatenBox, *LeereBox, *NurWebdatenBox,
        *HalbleereBox, *NurNameBox, *FilterdeaktivierenBox, *KontaktWDTBox, *KontaktKVTBox;
    QComboBox *SchultypCombo, *KategorieCombo, *UKategorieCombo, *KontaktCombo, *MedienressortCombo,
        *GeaendertvonCombo;
    QLineEdit *AllgemeinerFilter;
    QListWidget *VerteilerListe;
    TTMSDBBrixelGrid *Grid;
    QStatusBar *StatusBar1;
    QTabWidget *Ribbon;

protected:
    void showEvent(QShowEvent *ereignis) override;
    void changeEvent(QEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void done(int ergebnis) override;

private:
    QList<QWidget *> m_gesperrt;
    std::optional<QPoint> m_popupstelle;   // where the grid's popup was asked for
    void aufbauen();
    void spaltenAufbauen();
    // The grid's row colours from the settings.
    void gitterfarbenSetzen();
    void auswahlenFuellen();
    void verteilerFuellen();
    void unterkategorienFuellen();
    void rechteSetzen();
    void aktivieren();
    int aktuelleGruppe() const;
    void hinzufuegen();
    // Lists the new address (letting filters go that hide it) and opens it as new.
    void neueAdresseZeigen(int neu);
    // "&Als Kopie einfügen" and "kopieren": the current address as a new one.
    void kopieren();
    // "&Feldinhalt kopieren": the field of the grid column at the position
    // (viewport coordinates) in the current row; no field there empties the clipboard.
    void feldinhaltInZwischenablage(const QPoint &stelle);
    void alsBildungsdatensatzMarkieren();
    void loeschen();
    void bearbeiten();
    // The tours of the current address in the tour list.
    void Fuehrungenzeigen();
    // "Einzelbriefe": the Word template menu for the current address.
    void Einzelbriefe();
    // "Serienbriefe": the mail-merge documents of the folder "Serienbriefe";
    // an entry writes the merge fields of every listed address into the
    // data file "VelmorSerienbrief.xls" (folder "Eigene Datenquellen" in the
    // documents) and opens the document.
    QMenu *serienbriefmenu;
    // "Excel Export": "Liste" (the grid as a workbook), "dynamische Felder"
    // (the merge fields of every listed address), "statische Felder" and
    // "Telefonliste" (fixed columns).
    QMenu *excelmenu;
    // Asks for the file and writes the listed addresses in the form given by
    // `art`: "dynamische Felder", "statische Felder" or "Telefonliste".
    void Adresslisteexportieren(const QString &art);
    void serienbriefmenuefuellen();
    void serienbrieferstellen(const QString &dokument);
    // "allgemeiner" (page "Import"): addresses from an Excel sheet.
    void Excelimportieren();
    // "importierte löschen": every address still marked as imported that the
    // user may delete, each as the address delete does it.
    void importierteLoeschen();
    void doppelklick();
    void kopfGeklickt(int spalte);
    void sortierenNach(const QString &eintrag);
    void tippen(const QString &text);
    void filterdialog();
    void filterAus();
    void schnellsuche();
    void ausgeben(bool vorschau);
    void statusZeigen();
    void zeileZeigen();
    QString gueltigeSortierung() const;

    QLabel *m_panel[5];
    QTimer *m_uhr;
    bool m_aufbau = false;
};

// "Gruppen" of the boards: the address book modally in place of `oeffner`,
// then `danach` (the board loads again), and the address cursor goes back to
// the address that was current before.
void Gruppenlistezeigen(QWidget *oeffner, const std::function<void()> &danach);
