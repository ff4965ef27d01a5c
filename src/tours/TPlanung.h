#pragma once
// "Angebotsplanung": the tours of one day on the planner, one column per topic
// (or offer), with counters, capacity marking, filters, prints, and the
// editing of tours: new, open, move, stretch, delete, copy, merge, rebook and
// split.

#include "tours/Planung.h"

#include <QDate>
#include <QDialog>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QTabWidget;
class QTimer;
class QToolButton;
class Planer;
class Tmschecklistbox;

class TPlanung : public QDialog
{
    Q_OBJECT
public:
    // Opens at the day (today when invalid) and loads it.
    explicit TPlanung(QWidget *eltern = nullptr, const QDate &tag = {});
    ~TPlanung() override;

    // ---- state shared with the editing
    QStringList Themenzaehlerliste;   // column keys; the absence column has none
    QStringList guidezaehlerlist;     // the guide key of each combo entry ("-1" the separator)
    bool neuefuehrungeingefuegt = false;
    int anzahlabwesenderGuides = 0;
    int gewaehlt = -1;                // the selected tour's key
    Planungszaehler zaehler;          // of the tours placed
    QList<Spaltenlosefuehrung> ohneSpalte;   // the day's tours that no column shows

    // ---- controls
    QDateEdit *Dateedit1;
    QLabel *vonlabel, *Label4, *Label5, *Label7, *Strasse, *Telefon, *Ort;
    QLabel *Spaltenlose;   // the day's tours that no column shows, each a link that opens it
    QToolButton *minustagbutton, *plustagbutton, *InfoButton;
    QCheckBox *guideenabled, *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5;
    QComboBox *Guidename;
    QGroupBox *Angebotegruppe, *Herkunftgruppe, *Guidegruppe;
    QListWidget *Angebotechecklistbox, *Herkunftchecklistbox;
    QCheckBox *passendzoomen, *ThemenOhneBuchungen, *Angebotsmodus, *einzelneGuidelisten;
    QTabWidget *Ribbon;
    QToolButton *SplittenButton, *BearbeitenButton, *LoeschenButton, *HinzufuegenButton, *SuchenButton,
        *KopierenButton, *AnsprechpartnerButton, *GuidezuordnungButton, *GruppenButton, *AngeboteButton,
        *WocheButton, *TagButton, *MonatButton, *ListeDruckenButton, *ListeVorschauButton, *TagDruckenButton,
        *TagVorschauButton, *SpeichernButton, *ZuruecksetzenButton, *LadenButton;
    QLabel *Panel1, *Panel2, *Panel3, *Panel4;
    Planer *Plan;

    QDate tag() const;
    void setTag(const QDate &tag);

    // ---- loading
    void fuehrungenanzeigen(const QDate &tag);
    void spaltenaufbauen();
    void planaufbauen(const QDate &tag);
    void zaehleranzeigen();
    void kapazitaetpruefen();
    void Timer1Timer();
    const QList<Planungsspalte> &spalten() const { return m_spalten; }

    // ---- editing
    void neuefuehrung(int vonAbsolut, int bisAbsolut, int spalte);
    void oeffnen(int fuehrung);
    void loeschen();
    void kopieren();
    void splitten();
    void kopierenzusammenfuehren();
    void umbuchen();
    void verschieben(const QString &schluessel, int anfangsdelta, int position, int positionsdelta);
    void dehnen(const QString &schluessel, int anfangsdelta, int endedelta);
    // The times of a tour item as now written, for the check of its next move.
    void gezeigteZeitenmerken(const QString &schluessel);

    // ---- lists
    // "Angebote": the tour list on the board's day and guide; the board
    // takes back the list's guide filter and shows its changes.
    void Fuehrungslisteanzeigen();

    // ---- prints
    void Bildschirmlistedrucken(bool vorschau);
    void Tageslistedrucken(bool vorschau);

protected:
    void closeEvent(QCloseEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;

private:
    QWidget *linkeSeiteAufbauen();
    void ribbonAufbauen();
    void guidesFuellen();
    void guideGewaehlt(int index);
    void guidefilterUmschalten();
    void spaltenUndTag();
    void tagWechseln(const QDate &tag);
    void knoepfeSetzen();
    void auswahlAufheben();
    void eintragGewaehlt(const QString &schluessel);
    void zelleRechtsklick(int position, int zeile, const QPoint &wo);
    void eintragRechtsklick(const QString &schluessel, const QPoint &wo);
    // A field "+N" clicked: a menu of the tours it stands for, the one chosen opens.
    void mehrGeklickt(const QStringList &schluessel);
    void suchen();
    // "Ansprechpartner suchen": a tour of an address found by its name or
    // department opens in the booking window; the board then moves to its day
    // when the search asks for it.
    void Ansprechpartnersuchen();
    // "Gruppen": the address book, the board hidden meanwhile; then the day
    // is loaded again and the address cursor goes back to its address.
    void Gruppenlisteanzeigen();
    // The calendar at the board's day, with `thema` chosen when above 0; the board loads again afterwards.
    void kalenderzeigen(Planeransicht ansicht, int thema, bool verstecken = false);
    void ansichtLaden();
    bool istAbwesenheitsspalte(int position) const;
    Planungsoptionen optionen() const;
    Planungsfilter filter() const;
    QString drucktitel(const QString &art) const;
    void druckenMitTitel(bool vorschau, bool tagesliste, const QString &titel);

    std::unique_ptr<Tmschecklistbox> Herkunftchecklisthelper, Angebotechecklisthelper;
    QList<Planungsspalte> m_spalten;
    QHash<QString, int> m_teilnehmer;   // participants of each tour item, for the capacity
    QHash<QString, Terminspanne> m_zeiten;   // start and end of each tour item as shown
    QList<Herkunftsgrenze> m_grenzen;
    int m_tagesmaximum = 0;
    QTimer *Timer1;
    bool m_laedt = false;
};

// Creates the board at the date, loads that day and shows it modally.
void Planungoeffnen(const QDate &tag, QWidget *eltern = nullptr);
