#pragma once
// The user window: the list of users on the data module's `Nutzer`, the
// chosen user's data, rights and sites, and the administration commands.
// Only superusers change anything here.

#include <QDialog>
#include <QList>
#include <QVariant>

class Listenmodell;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class Listenstatusleiste;
class QToolButton;
class TTMSDBBrixelGrid;

class TBenutzer : public QDialog
{
    Q_OBJECT
public:
    explicit TBenutzer(QWidget *eltern = nullptr);

    TTMSDBBrixelGrid *Grid;
    QTabWidget *Ribbon;
    QToolButton *ExcelButton, *HinzufuegenButton, *LoeschenButton, *DruckenButton, *SeitenansichtButton,
        *ZuruecksetzenButton, *KeinStandardkontoButton, *AnpassenButton, *InfoButton, *HandbuchButton,
        *SchliessenButton;
    QGroupBox *BenutzerGruppe;         // "gewählter Benutzer"
    QLineEdit *NameEdit, *TelefonEdit, *FaxEdit, *EmailEdit, *FunktionEdit, *BenutzernameEdit, *PasswortEdit,
        *HerkunftEdit, *ZaehlerEdit;
    QPlainTextEdit *BemerkungenMemo;
    QComboBox *StandardangebotBox;
    QCheckBox *SuperuserBox;
    QRadioButton *Standardbenutzerkonto;
    QCheckBox *VerteilerlistenBox;     // hidden without column zugriffverteilerlistengen
    QListWidget *HerkunftListe;        // "Herkunft / Standorte / Zweigstellen"
    Listenstatusleiste *Statusleiste;
    QLabel *Zeitanzeige, *Positionsanzeige;

    void Hinzufuegen();
    void Loeschen();
    void Angemeldetzuruecksetzen();
    void KeinStandardbenutzerkonto();
    void StandardbenutzerkontoClick();
    void HerkunftListeClick();

protected:
    void done(int ergebnis) override;
    void changeEvent(QEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    struct Textfeld
    {
        QLineEdit *feld;
        QString spalte;
    };
    struct Schalter
    {
        QCheckBox *feld;
        QString spalte;
    };

    QWidget *ribbonAufbauen();
    QWidget *benutzerAufbauen();
    QWidget *herkunftAufbauen();
    QCheckBox *schalter(const QString &text, const QString &spalte);
    QLineEdit *textfeld(const QString &spalte);

    void anzeigen();
    void herkunftAnzeigen();
    void schreiben(const QString &spalte, const QVariant &wert);
    void textUebernehmen(QLineEdit *feld);
    void textSchreiben(QLineEdit *feld, const QString &text);
    void eingabenUebernehmen();
    // Runs a change of the user list; reports a failure in the error box.
    template<typename Aktion> void ausfuehren(Aktion aktion);

    QList<Textfeld> m_textfelder;
    QList<Schalter> m_schalter;
    Listenmodell *m_angebote = nullptr;
    QVariant m_angezeigt;              // key of the user the fields show
    bool m_fuellen = false;
};
