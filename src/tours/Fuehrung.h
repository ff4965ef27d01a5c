#pragma once
// The booking window "Führung bearbeiten": edits the current row of
// datenbank->Fuehrungen together with the address of the booking party in
// datenbank->Gruppen. Openers use Fuehrungsfensteroeffnen
// (tours/Fuehrungsverwaltung.h), which creates, shows and frees it. The
// rules live in tours/Fuehrungsregeln.h and tours/Fuehrungsgruppe.h; the
// window moves values between its controls and the datasets.

#include <functional>
#include "tours/Fuehrungsgruppe.h"
#include "tours/Fuehrungsseiten.h"

#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QStringList>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTimer;
class QToolButton;
class Tabelle;
class TSearchEdit;
class TTablehistory;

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

    // State of the open tour.
    bool einfachemaske = false;
    QDateTime startdate;
    QString startbuchungsnr;   // the booking number when the window opened
    QString startbeginnzeit, startendezeit;
    bool themageaendert = false;
    bool guidegeaendert = false;
    bool gruppenmaskegeoeffnet = false;
    QStringList AngeboteZaehlerList, Themenzaehlerlist, AnsprechpartnerZaehlerList;
    QString Gridcomboboxselection;
    // Gruppennamealt, GruppenDatengeaendert and the window's Datengeaendert of the address rules.
    Gruppenfeldzustand gruppe;

    // Takes the unit price of the subtopic or topic into `preis`.
    void preisberechnen(bool neu, bool Preisspeichern);
    // Sets the end from the topic or subtopic length.
    void themenlaengesetzen();
    void DateninsplittFuehrungeneintragen(bool DatumoderZeithatsichgeaendert);
    // The offer and topic panel and the reduced booking form.
    void Maskeaktualisieren();
    // Rebuilds the guide grid and the meeting-point choice from the current
    // tour and refreshes the booked guide's details and the offer panel.
    void Guidelisteaktualisieren();
    // The handlers of the guide grid by grid row; the placeholder row and a
    // row without guide number refuse every change.
    // Column 0: the row's guide becomes the main guide (after the double-booking question).
    void Grid11RadioClick(int zeile);
    // Any cell: as column 0.
    void Grid11DblClick(int zeile);
    // Column 6: the guide list at the row's guide.
    void Grid11ClickCell(int zeile, int spalte);
    // Opens the guide list at `guide` (nothing for 0), then shows the tour's main guide again.
    void Guidelistezeigen(int guide);
    // Columns 1 (further guide), 8, 10, 12 (request, decline, guide invoice).
    void Grid11CheckBoxClick(int zeile, int spalte, bool angehakt);
    // Column 9: the request mail with the template of that name; the request
    // is recorded when the mail program took the mail.
    void Grid11ComboChange(int zeile, const QString &vorlage);
    bool Grid11CanEditCell(int zeile, int spalte) const;
    // The page "Raumbuchungen": the rooms booked for the tour.
    void Raumlisteaktualisieren();
    // "neue Raumbelegung": the room planning board on the tour's values; the
    // booking it returns is entered for the tour.
    void Raumbelegunghinzufuegen();
    // The room booking window on the booking (notice, page, double click).
    void Raumbuchungoeffnen(int belegung);
    // Deletes the booking after the question (rooms write right).
    void Raumbuchungloeschen(int belegung, const QString &frage);
    // The tour read again with its room notice and room page.
    void Raeumeneuanzeigen();

    void Guidedetailsanzeigen();
    // Writes the shown guide's salutation, street and remarks into the
    // guide's record (Guidefelderschreiben).
    void Guidedetailsspeichern();
    void Guidedetailseinblenden(bool zeigen);
    void Gruppendetailseinblenden(bool zeigen);
    void Gruppenmaskeanpassen(bool anpassen);
    void Ansprechpartnerlistefuellen();
    void Statusleisteschreiben();
    // The exit rule of the group name field.
    void Gruppennamenverlassen();
    // The address list as a picker ("Gruppen", "Gruppenliste").
    void Gruppenlisteoeffnen();
    // Prints or previews the accompaniment list of the tour.
    void Begleitlistedrucken(bool vorschau);
    // "Serie": copies of the tour on the dates of a series, which the tour
    // keeps as its series memory.
    void Serieeintragen();
    // "Word", "PDF": the Word template menu for this tour (its letter made as
    // .docx, or as PDF for the mail program); "Excel": the Excel template menu.
    void Wordmenuezeigen(QToolButton *knopf, bool alsPdf);
    // "Rechnung": the invoice document of this tour as it is stored.
    void Rechnungerstellen();
    void Excelmenuezeigen(QToolButton *knopf);
    // "Bemerkungen zum gewählten Thema anzeigen": the details of the tour's
    // topic and subtopic.
    void Themadetailszeigen();
    // "Textfelder": the merge fields of this tour.
    void Textfelderzeigen();
    // The page "vorhandene Dokumente": the documents made for this tour.
    void Dokumentlisteaktualisieren();
    // The page "gesplittete Führungen": the other parts of a split tour,
    // each opened (this window then closes) or deleted from its row.
    void Splittlisteaktualisieren();
    void Splitteiloeffnen(int zeile);
    void Splitteilloeschen(int zeile);
    // Shows the values of the tour and its address in the controls.
    void Felderanzeigen();
    // Saves the tour, lets `oeffnen` show another window at the tour's start
    // (planning board, calendar), then goes back to this tour, or closes
    // when it is gone meanwhile.
    void woandersoeffnen(const std::function<void(const QDateTime &)> &oeffnen);

    // Ribbon.
    QTabWidget *AdvToolBarPager1;
    QToolButton *Wordbutton, *PDFbutton, *Excelbutton, *Einfuegenbutton, *Kopierenbutton, *Ausschneidenbutton,
        *Raumbelegungbutton, *Webbutton, *Seriebutton, *Historiebutton, *Rechnungbutton, *Guidesbutton,
        *Gruppenbutton, *Textfelderbutton, *Annehmenbutton, *Ablehnenbutton, *Druckenbutton, *Seitenansichtbutton,
        *Wochebutton, *Tagbutton, *Monatbutton, *Planungbutton, *Pflichtfelderbutton, *Schliessenbutton,
        *Infobutton, *Handbuchbutton;

    // "gewähltes Angebot".
    QGroupBox *AngebotBox;
    QComboBox *AngeboteCombobox, *ThemenComboBox, *DBLookupComboBox11;
    QToolButton *SpeedButton12, *Themenbemerkungbutton;
    QDateEdit *DBDateEdit2, *DBDateedit4;
    QComboBox *beginnzeitbox, *endezeitbox, *ankunftszeitbox;
    QLineEdit *DBEdit10, *DBEdit4, *DBEdit13, *DBEdit12, *DBEdit15, *DBEdit14;
    QLabel *Label26;
    QComboBox *DBLookupComboBox5, *DBComboBox1, *DBComboBox2, *DBLookupComboBox4, *DBLookupComboBox8,
        *DBLookupComboBox10, *DBLookupComboBox12, *DBLookupComboBox13, *DBLookupComboBox14, *DBLookupComboBox6,
        *DBLookupComboBox3;
    QToolButton *Kategorieleerenbutton, *Altersstrukturleerenbutton, *Schultypleerenbutton,
        *Gruppenbundeslandleerenbutton;
    QLineEdit *DBDateedit1, *DBDateedit3;
    QPlainTextEdit *DBMemo1, *DBMemo3;
    QCheckBox *DBCheckBox1, *DBCheckBox2, *DBCheckBox3, *DBCheckBox4, *DBCheckBox7, *DBCheckBox8,
        *DBAdvOfficeCheckBox1;
    QFrame *Shape2;

    // "Gruppe / gebucht von".
    QGroupBox *GruppeBox;
    TSearchEdit *Gruppennamenedit;
    QLabel *Gruppennamelabel, *Vornamelabel, *Emaillabel, *ImagePerson, *ImageInstitution;
    QLineEdit *DBEdit1, *DBEdit9, *DBEdit2, *DBEdit3, *DBEdit5, *DBEdit11, *DBEdit6, *DBEdit7;
    QComboBox *DBLookupComboBox2, *DBLookupComboBox7, *OrtComboBox, *DBLookupComboBox1, *DBLookupComboBox9,
        *ComboBox1;
    QCheckBox *DBCheckBox5, *DBCheckBox6;
    QPlainTextEdit *DBMemo5;
    QToolButton *SpeedButton3, *Gruppenbutton2, *SpeedButton8, *SpeedButton9, *SpeedButton7, *SpeedButton14,
        *SpeedButton15, *SpeedButton16, *SpeedButton2;

    // "gebuchter Guide" and "verfügbare Guides".
    QGroupBox *GuideBox, *VerfuegbareGuidesBox;
    QFrame *Shape1;
    QLabel *Namelabel, *Ortlabel, *sprachenlabel, *telefonlabel;
    QLineEdit *GuideAnrede, *GuideStrasse;
    QPlainTextEdit *GuideBemerkungen;
    QListWidget *ThemenListBox;
    QToolButton *keinGuidebutton, *Guidedatenbutton, *Guidemailbutton, *Guidesmailbutton;
    QCheckBox *Guidedetailsbox, *alleguidesanzeigen;
    QTableView *Grid11;
    Guidegittermodell *Guidegitter;

    // Pages below.
    QTabWidget *PageControl1;
    QWidget *Dokumentseite;
    QTableWidget *Listbox1;   // check box, date, file name
    QToolButton *SpeedButton17, *SpeedButton18;   // mail and delete the ticked documents
    QTableWidget *Grid2;   // key, number, date, topic, participants, origin, guides
    QMenu *vorhandenesplitBuchungmenu;
    QLabel *HTMLabel1;
    QTableWidget *RaumGrid;   // uid, booking key, room, number, from, to
    QToolButton *SpeedButton20, *SpeedButton21, *raumhinzubutton;   // open, delete, new room booking
    QLineEdit *ThemaFeld, *ThemaEnglischFeld;
    QPlainTextEdit *ErlaeuterungenFeld;

    // Status bar panels.
    QLabel *Statusfeld1, *Statusfeld2, *Statusfeld3, *Statusfeld4;

protected:
    void closeEvent(QCloseEvent *ereignis) override;
    void showEvent(QShowEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    struct Bindung
    {
        QWidget *steuer;
        Tabelle *menge;
        QString feld;         // the column, or the private column of an address field
        QString dienstfeld;   // the business column of an address field
    };

    void aufbauen();
    void ribbonAufbauen();
    void bindungenAufbauen();
    void verbinden();
    void oeffnen();
    void aktivieren();

    void binden(QWidget *steuer, Tabelle *menge, const QString &feld, const QString &dienstfeld = {});
    QString feldVon(const Bindung &b) const;
    void anzeigen(const Bindung &b);
    void anzeigenVon(QWidget *steuer);
    void uebernehmen(QWidget *steuer);
    QVariant steuerwert(const Bindung &b) const;
    void sichtbar(QWidget *steuer, bool zeigen);
    void nachschlagefuellen(QComboBox *box, const QString &sql, bool mitSchluessel);

    void themaGewaehlt();
    void zeitGewaehlt(QComboBox *box);
    void datumGeaendert(QDateEdit *feld);
    // After the start moved from `altervon`: the end follows it (see
    // Fuehrungsendenachziehen), `themenlaenge` first takes the topic's length.
    void endeNachziehen(const QDateTime &altervon, bool themenlaenge);
    void schalterGeklickt(QCheckBox *box);
    void gesamtpreisZeigen();
    void fokusAenderung(const QString &feld);
    void ansprechpartnerGewaehlt();
    void zwischenablage(int aktion);
    void guidemail();
    void feldLeeren(Tabelle *menge, const QString &feld);
    // Takes what is typed into the line edits into the datasets.
    void eingabenUebernehmen();
    // Stores the pending input of the tour and its address and puts the
    // address dataset on the tour's address, so that documents show what
    // the window shows. False when that failed (the user has been told).
    bool fuerDokumentvorbereiten();
    QString Dokumentordner() const;
    QStringList angehakteDokumente() const;
    void Dokumentemailen();
    // "E-Mail versenden" of the address: to its business mail, with the
    // topic's documents attached.
    void Gruppemailen();
    // The mail template menu of the tour for the recipient.
    void Mailvorlagenvorbereiten(const QString &empfaenger, const QString &art, bool blindkopie = false);
    // The guide of a grid row (column 5); 0 for none and for the placeholder row.
    int gitterguide(int zeile) const;
    void Hauptguidesetzen(int guide);
    // The e-mail addresses of the shown guides, joined by ";".
    QString Gitteradressen() const;
    // Institution, "Besuch am", the tour's date and start time.
    QString Besuchsbetreff() const;
    // A mailto link without attachments, else the mail program with them.
    void Besuchsmailsenden(const QString &empfaenger, const QStringList &anhaenge);
    void Dokumenteloeschen();

    bool m_laden = false;
    // What the steps after the guide grid last showed: the details of the
    // tour's guide number, and the offer and topic of the offer panel.
    int m_detailsvon = -1;
    bool m_festespaltenbreiten = false;        // the guide grid's picture and request columns are sized
    QVector<Guidegitterzeile> m_gitterplatz;   // the rows of the build before last, written over by the next
    QVector<int> m_maskenstand;
    // The offer chosen, the tour's topic and its room booking: what Maskeaktualisieren shows.
    QVector<int> Maskenstand() const;
    int m_zahlendeeingesetzt = 0;   // the paying participants this window filled in from the participants
    bool m_endegesetzt = false;     // the user set the end of this tour
    bool m_aktiviert = false;
    bool m_institution = false;
    int m_detailguide = 0;   // the guide whose details are shown, 0 for none
    QList<Bindung> m_bindungen;
    QHash<QWidget *, QLabel *> m_beschriftungen;
    std::unique_ptr<TTablehistory> HIS, His2;
    QTimer *Timer1;
};
