#pragma once
// The settings window "Konfiguration": the settings of "config.ini" and the
// registry on their pages, and the reference tables of the database in
// editable grids. The settings record changes only when the window is left
// with "&OK"; "&Abbrechen" and closing save nothing of the settings pages
// (rows already posted in the grids stay).

#include <QDialog>
#include <QList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class QToolButton;
class Tabelle;
class TTMSDBBrixelGrid;

class TKonfigfenster : public QDialog
{
    Q_OBJECT
public:
    explicit TKonfigfenster(QWidget *eltern = nullptr);   // FormCreate

    QTabWidget *Seiten;
    QPushButton *bitbtn1, *bitbtn2;

    // allgemeine Einstellungen
    QLineEdit *Edit11, *Edit12, *Edit13, *Edit14, *Edit15, *Edit1, *Edit4, *Edit2, *Edit18, *Edit16, *Edit5, *Edit6,
        *Edit7, *Edit9, *Edit8, *Edit10, *AdvDirectoryEdit1;
    QTimeEdit *Edit3;
    QCheckBox *CheckBox3, *CheckBox25, *AdvOfficeCheckBox1, *AdvOfficeCheckBox2, *CheckBox7, *CheckBox10,
        *CheckBox9, *CheckBox11;
    QList<QCheckBox *> Fuehrungsbereich, Gruppenbereich;   // CheckBox12.. and CheckBox20..
    QComboBox *ComboBox1, *ComboBox2, *Zeitraum, *AdvOfficeRadioGroup1;
    QLabel *Label29, *Label30, *Label31, *Textmarkenhinweis, *Textmarkenzusatz, *Textfelderhinweis;
    QRadioButton *RadioGroup2Liste, *RadioGroup2Planung, *RadioGroup1Textmarken, *RadioGroup1Textfelder;
    QListWidget *CheckListBox1, *CheckListBox2, *CheckListBox3;
    QPushButton *Felderlistebutton, *Guidesetzenbutton;
    TTMSDBBrixelGrid *Guidegrid;
    // Dienstplanvorgaben
    QPlainTextEdit *Memo1, *Memo2;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox4, *CheckBox5;
    QLabel *Anredebeispiel, *Grussbeispiel;
    // further pages
    QCheckBox *checkbox6, *CheckBox8, *CheckBox26;
    QLineEdit *Edit17, *AdvDirectoryEdit2, *Edit19, *Edit20, *Edit22, *Edit21, *Edit23;
    QComboBox *ComboBox4;
    QRadioButton *RadioButton1, *RadioButton2;
    QLabel *Serverlabel, *Datenbanktyplabel, *Benutzerlabel, *Datenbanklabel, *Serverversionlabel;
    QToolButton *Farbebutton, *Typzuordnenbutton, *Allesloeschenbutton, *Mailvorlagebearbeitenbutton,
        *Mailvorlageneubutton, *Migration61button, *Migration80button;

    // The grid of a table page, by the page's caption.
    TTMSDBBrixelGrid *gitter(const QString &seite) const;

    // "&OK": checks the numbers, takes the pages into the record, saves and
    // reloads it; false (the window stays open) after a message.
    bool Uebernehmen();
    // "&Abbrechen": drops pending grid edits and reloads the record.
    void Verwerfen();
    void Beispielaktualisieren();
    void Themenfarbeaendern();

protected:
    void reject() override;

private:
    struct Tabellenseite
    {
        QString titel;
        TTMSDBBrixelGrid *grid;
    };
    TTMSDBBrixelGrid *tabellenseite(const QString &titel, Tabelle *tabelle, const QList<QStringList> &spalten,
                                    const QStringList &texte, QWidget *zusatz = nullptr, bool einfuegen = true);
    QWidget *allgemeineSeite();
    QWidget *dienstplanSeite();
    QWidget *datenschutzSeite();
    QWidget *druckerSeite();
    QWidget *kalenderSeite();
    QWidget *schnittstellenSeite();
    QWidget *statistikSeite();
    QWidget *themenSeite();
    QWidget *externeDateienSeite();
    QWidget *mailvorlagenSeite();
    QWidget *datenbankSeite();
    QWidget *migrationSeite();
    void seiteHinzufuegen(QWidget *seite, const QString &titel);
    void fuellen();
    void textmarkenhinweise();
    // Opens the mail template window for the current template (or an empty
    // one for a new template) and stores what it returns.
    void Mailvorlagebearbeiten(bool neu);
    bool ganzzahl(QLineEdit *feld, const QString &beschriftung, int &wert, int von, int bis);

    QList<Tabellenseite> m_tabellenseiten;
    QList<QPair<QWidget *, QString>> m_seiten;
    bool geladen = false;
};
