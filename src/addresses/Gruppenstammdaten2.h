#pragma once
// The address window: shows and edits the current row of datenbank->Gruppen
// (an institution, a private person or a contact person) on its pages
// "Stammdaten", "Ansprechpartner", "Berechtigungen", "Verteiler", "Details"
// and "Rechnungsadresse". Memberships (categories, lists, users) are stored
// the moment a box changes; the address itself is saved when the window
// closes (Adressfensterschliessen).
//
// Openers use Adressfensteroeffnen, which holds the opening protocol.

#include "common/Tablehistory.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class Datenbindung;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QGroupBox;
class TTMSDBBrixelGrid;

class TGruppenstammdaten2 : public QDialog
{
    Q_OBJECT
public:
    explicit TGruppenstammdaten2(QWidget *eltern = nullptr);   // FormCreate
    ~TGruppenstammdaten2() override;

    bool neuerDatensatz = false;
    bool geaendert = false;
    std::unique_ptr<TTablehistory> HIS;
    QStringList Verteiler;
    QStringList Nutzerliste;

    // The label above the name: "Ansprechpartnerdatensatz von " + heading,
    // hidden for an empty heading.
    void setUeberschrift(const QString &ueberschrift);

    QTabWidget *Ribbon;
    QToolButton *webschnittstelleButton, *historieButton, *druckenButton, *seitenansichtButton;
    QPushButton *AnredeGenerierenButton;
    // The buttons that empty a field (SpeedButton10 ... 19), by field name.
    QList<QToolButton *> Leerenknoepfe;
    QTabWidget *PageControl1;
    QLabel *Ueberschriftlabel;
    QGroupBox *GewaehlteGruppe;
    QRadioButton *InstitutionRadio;
    QRadioButton *PersonRadio;
    QComboBox *ortCombo;
    QComboBox *ortdienstCombo;
    QComboBox *BriefanredeCombo;
    QPlainTextEdit *TabuMemo;
    QLabel *Tabulabel;
    QLabel *Tabunotiz;
    QCheckBox *kontaktwdtBox;
    QCheckBox *kontaktkvtBox;
    QLabel *Webhinweis;
    QLabel *Hauptdatensatzlabel;
    QToolButton *SpeedButton8;   // "Ansprechpartnerverknüpfung löschen"
    QToolButton *SpeedButton9;   // "Hauptdatensatz ändern"
    QGroupBox *Ansprechpartnergruppe;
    TTMSDBBrixelGrid *TMSDBBrixelGrid1;
    QToolButton *ToolButton7;    // new contact
    QToolButton *ToolButton6;    // unlink
    QToolButton *ToolButton19;   // edit
    QPushButton *Button1;        // link an existing address
    QPushButton *Button2;        // copy into the selected contact
    QPushButton *Button3;        // copy into all contacts
    QTreeWidget *Tree;
    QListWidget *CheckListBox1;  // distribution lists
    QListWidget *CheckListBox2;  // users
    QCheckBox *DBCheckBox6;      // "Daten nicht weiterverarbeiten:"
    QCheckBox *infosPostBox;
    QCheckBox *infosMailBox;
    QWidget *Verteilerseite;
    QStatusBar *StatusBar1;
    QTimer *Timer1;

protected:
    void showEvent(QShowEvent *ereignis) override;
    void changeEvent(QEvent *ereignis) override;
    void done(int ergebnis) override;   // FormClose

private:
    void FormActivate();
    void seitenAufbauen();
    void kategorienbaumAufbauen();
    void verteilerAufbauen();
    void nutzerAufbauen();
    void hauptdatensatzZeigen();
    void statusZeigen();
    void tabuZeigen();
    void ansprechpartnerbuttons();
    int adresse() const;
    void ansprechpartnerNeu();
    void ansprechpartnerEditieren();
    void ansprechpartnerLoesen();
    void ansprechpartnerAusListe();
    void dienstadresseWeitergeben(bool alle);
    void baumGeaendert(QTreeWidgetItem *knoten);
    void postleitzahl(const QString &plzfeld);
    void ribbonAufbauen(QVBoxLayout *layout);
    // Pages in the colour of the address form.
    void farbeSetzen();
    void feldLeeren(const QString &feld);
    void mailSchreiben(const QString &feld);
    void anredeGenerieren();
    // The edit menu of a data field at a position of the field.
    void feldmenue(QWidget *feld, const QPoint &stelle);

    Datenbindung *m_bindung;
    bool m_aufbau = false;
};

// The opening protocol of the address window: positions datenbank->Gruppen
// on the address, restricts the contacts to it, refuses with "Sie haben keine
// Berechtigung diesen Datensatz zu öffnen." when the user may not open it,
// otherwise shows the window modally. True when the address was changed.
bool Adressfensteroeffnen(int gruppe, bool neuerDatensatz, const QString &ueberschrift = {},
                          QWidget *eltern = nullptr);
