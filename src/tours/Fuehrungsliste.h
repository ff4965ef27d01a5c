#pragma once
// The tour list ("Angebotsliste"): the tours of a period under the filters of
// its panel, sorted, searched, summed and coloured by state; from it tours
// are created, opened, deleted, split and copied, and the list is printed,
// exported and kept in saved views.

#include "controls/Mschecklistboxen.h"
#include "tours/Fuehrungslistenregeln.h"

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

class Datenmenge;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;
class TTMSDBBrixelGrid;
struct Guidemailzeitraum;

// The sort text and the type-ahead text of the list; they outlive the window.
extern QString Fuehrungslistensortierung;
extern QString Fuehrungslistensuchtext;

class TFuehrungsliste : public QDialog
{
    Q_OBJECT
public:
    explicit TFuehrungsliste(QWidget *eltern = nullptr);
    ~TFuehrungsliste() override;

    bool sqlausfuehren = false;
    int gruppennrfilter = -1;
    int c = 0;
    bool Datengeaendert = false;
    QStringList guidezaehlerList;
    QStringList ThemenZaehlerList;
    std::unique_ptr<Tmschecklistbox> Herkunftchecklisthelper, Angebotechecklisthelper, Bundeslandchecklisthelper,
        Staatchecklisthelper;
    // The condition of the filter dialog, kept until "Filter deaktivieren" or closing.
    QString Filterstring;

    // Filter panel.
    QComboBox *Zeitraum, *Zeitraumfeld, *Guidename, *Themabox, *Sprachbox, *Zahlungsbox, *GruppierBOX,
        *Gruppentypbox, *Kategorienbox;
    QDateEdit *Dateedit1, *Dateedit2;
    QCheckBox *guideenabled, *themaenabled, *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox6, *gruppierungenabled,
        *CheckBox4, *CheckBox5, *CheckBox7, *CheckBox8, *CheckBox9, *CheckBox10;
    QLabel *GuideTelefon, *GuideStrasse, *GuideOrt, *GuideHandy;
    QLineEdit *Filteredit;
    QToolButton *SpeedButton1;
    QGroupBox *Guidegruppe, *WeitereFilter, *Gruppenfilter, *RadioGroup1, *Herkunftgruppe, *Angebotegruppe;
    QButtonGroup *Personenfilter;
    QListWidget *Herkunftchecklistbox, *Angebotechecklistbox, *BundesLandCheckListBox, *StaatCheckListBox;
    QCheckBox *Landfiltercheckbox, *LandNegationCheckbox, *Filterdeaktivieren1,
        *frjedenGuideeinzelneListedrucken1;
    QRadioButton *AdvOfficeRadioButton1, *AdvOfficeRadioButton2;

    // Ribbon.
    QTabWidget *AdvToolBarPager1;
    QToolButton *popupbutton, *pdfpopupbutton, *ExcelPopupbutton, *SplittButton, *ToolButton2, *deletebutton,
        *ToolButton14, *ToolButton8, *ToolButton13, *ToolButton12, *Dienstplanpersonalisiert, *Guideanfrage,
        *Dienstplan, *Guidezuordnung, *Button1, *Gruppenliste, *Filter1, *Ansichtspeichern,
        *Ansichtzuruecksetzen, *Ansichtladen, *Anpassen, *Aktualisieren, *Eingaben, *Matrix, *Ausgaben, *Verlauf,
        *Laufstarten, *Laufstornieren, *SchliessenButton;
    QList<QToolButton *> Druckknoepfe;       // "&Drucken" and "&Seitenansicht" of every print toolbar
    QList<QToolButton *> Administrationsknoepfe;
    QWidget *Administrationsseite, *Rechnungsseite;

    TTMSDBBrixelGrid *Grid, *Grid2;
    QMenu *vorhandeneBuchungmenu;
    QList<QLabel *> Statusfelder;   // the seven panels
    QTimer *Timer1;

    void fuehrungenanzeigen(const QDateTime &beginn, const QDateTime &ende);
    // Refreshes with the two pickers' dates.
    void aktualisieren();
    void zeitraumberechnen();
    // A period of the user's own ("Benutzerdefiniert") from `von` to `bis`.
    void zeitraumsetzen(const QDate &von, const QDate &bis);
    void enableguidebox(bool enabled);
    void enablethemabox(bool enabled);
    void berechnesummeninstausleiste();
    void oeffnemaske();
    void Guideanfrageeintragen(int guidezaehler, int Fuehrungszaehler);
    // "personalisierter Dienstplan": the roster of the filtered guide, or
    // after a question one roster to every guide with tours in the list.
    void ToolButton4Click();
    // "Dienstplan": the overview of the listed tours to all guides.
    void Dienstplanuebersichtmailen();
    // "Guideanfrage": the chooser, then the request mails over the listed tours.
    void ToolButton10Click();
    // "Guidezuordnung": a guide assigned by the numbers of its answer.
    void Guidezuordnungoeffnen();

    void neueFuehrung();
    // From the ribbon (write right checked by the button's state) or the
    // context menu (refused with a message without the right).
    void loeschen(bool ausKontextmenue);
    void splitten();
    // "Lauf starten": the invoice run over the listed tours (`nurdatei`: the
    // export file without invoice documents); "Lauf stornieren": its undo.
    void rechnungslauf(bool nurdatei);
    void AdvGlowButton4Click();
    void kopieren();
    void suchen();
    // The planning board at the day of the current tour.
    void Kalender();
    // "Matrix": the statistics matrix over the list as it stands, for its period and origins.
    void Matrixoeffnen();
    void filtern();
    void filterDeaktivieren();
    // A click on the header of the column.
    void sortieren(int spalte);
    // A key typed in the grid; true when the list used it.
    bool Taste(int taste, const QString &text);
    void Timer1Timer();
    // Pops up the context menu for the row at the grid's viewport position.
    void Kontextmenue(const QPoint &position);
    // "Word" and "PDF": the document context for the current row, then the Word template menu at the button.
    // "Liste" (toolbar "Gruppen"): the address book over the hidden list,
    // which is refreshed afterwards.
    void Gruppenlisteanzeigen();
    void Wordmenuezeigen(QToolButton *knopf, bool alsPdf);
    void Ansichtspeichernklick();
    void Ansichtladenklick();
    void Gruppierungumschalten(bool an);
    // Opens the chart of the dataset with the fields and title preselected.
    void Diagrammzeigen(Datenmenge *menge, const QString &x, const QString &y, const QString &titel);
    // The reports of the page "Drucken" (`prev`: preview instead of print),
    // once or, with the per-guide switch, once per guide.
    void listedrucken(bool prev) { berichtdrucken(Fuehrungsbericht::Uebersichtsliste, prev); }
    void drucken(bool prev) { berichtdrucken(Fuehrungsbericht::Detailliste, prev); }
    void begleitungendrucken(bool prev) { berichtdrucken(Fuehrungsbericht::Begleitungsliste, prev); }
    void kassenlistedrucken(bool prev) { berichtdrucken(Fuehrungsbericht::Kassenliste, prev); }
    void tagesliste2drucken(bool prev) { berichtdrucken(Fuehrungsbericht::Tagesliste, prev); }
    void berichtdrucken(Fuehrungsbericht bericht, bool prev);
    // Where a report goes; the print forms (or the grid's own print) unless replaced.
    std::function<void(Fuehrungsbericht bericht, bool prev, const QString &titel)> Berichtausgabe;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void changeEvent(QEvent *ereignis) override;
    void closeEvent(QCloseEvent *ereignis) override;

private:
    QWidget *filterleiste();
    void ribbonAufbauen();
    void gitterAufbauen();
    void guideboxFuellen();
    void themenboxFuellen();
    void listenFuellen();
    void rechteSetzen();
    void datenGeaendert();
    void guideGewaehlt(int index);
    QString laenderbedingung() const;
    void aufZaehler(int zaehler);
    int aktuellerZaehler() const;
    bool hatZeilen() const;
    Guidemailzeitraum Mailzeitraum() const;
    // Unticks the guide filter and reloads the list for its period.
    void Guidefilterzuruecksetzen();

    Fuehrungslistensummen m_summen;
    bool m_laedt = true;
    bool m_gezeigt = false;   // the list has shown rows of its own
};

// Opens the tour list as the main window's launcher does: for a guide account
// on the current month, otherwise on the period of its own saved view.
void Fuehrungslisteoeffnen(QWidget *oeffner);
// The tour list's column titles by lower-case field name, for offering tour fields by name.
QHash<QString, QString> Fuehrungsspaltentitel();
// Opens the tour list modally with the opener hidden meanwhile. `vorbereiten`
// sets the opener's filters and says whether the first refresh loads the
// pickers' period (otherwise the list shows the shared tour query as the
// opener left it); `danach` reads the list's result before the opener is
// shown again.
void Fuehrungslisteoeffnen(QWidget *oeffner, const std::function<bool(TFuehrungsliste &)> &vorbereiten,
                           const std::function<void(TFuehrungsliste &)> &danach = {});
