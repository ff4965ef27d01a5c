#pragma once
// The master data of topics ("Themenliste"): the list of topics, the fields
// of the chosen topic, its origins and its subtopics.

#include "common/Tippsuche.h"

#include <QDialog>
#include <QHash>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;
class TShader;
class TTMSDBBrixelGrid;
class Tabelle;

// The colour a cell of the colour column shows: the stored value ($BBGGRR)
// as a colour; invalid for an empty cell.
QColor Themenfarbfeld(const QVariant &farbe);

class TThemenliste : public QDialog
{
    Q_OBJECT
public:
    explicit TThemenliste(QWidget *eltern = nullptr);
    ~TThemenliste() override;

    QString sortierung = QStringLiteral("thema");
    bool aufsteigend = true;
    int oldzaehler = -1;
    Tippsuche suche;          // the type-ahead text `s` and `timelastkey`
    QStringList HerkunftstrList;

    TTMSDBBrixelGrid *Grid, *Grid3;
    QTabWidget *Ribbon, *PageControl1;
    QToolButton *ExcelButton, *LoeschenButton, *HinzufuegenButton, *DruckenButton, *SeitenansichtButton,
        *AnpassenButton, *AktualisierenButton, *SchliessenButton, *UnterthemaNeuButton, *UnterthemaLoeschenButton;
    QCheckBox *AusgeblendeteCheckBox;   // "ausgeblendete Themen anzeigen"
    QListWidget *HerkunftListBox;
    QComboBox *Themenbereichbox, *Angebotbox, *Treffpunktbox;
    QPushButton *FarbeWaehlenButton, *FarbeLeerenButton, *AngebotLeerenButton, *TreffpunktLeerenButton;
    TShader *Farbvorschau;
    QGroupBox *Unterthemagruppe;   // "=> gewähltes untergeordnetes Thema"
    QList<QLabel *> Statusfelder;  // the five panels of the status bar
    QTimer *Timer1;

    // The list queried again with the hidden-topics box, the sort and its direction.
    void listeaktualisieren();
    void Themahinzufuegen();
    void Themaloeschenklick();
    void Unterthemahinzufuegen();
    void Unterthemaloeschenklick();
    void Sortieren(int spalte);
    // A key typed in the list; true when it was used.
    bool Taste(int taste, const QString &text);
    void Timer1Timer();
    // Posts what the fields hold and closes.
    void Schliessen();

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void closeEvent(QCloseEvent *ereignis) override;

private:
    struct Bindung
    {
        QWidget *steuerelement;
        QString feld;
    };
    QWidget *themenseite();
    QWidget *unterthemenseite();
    void binden(QList<Bindung> &bindungen, QWidget *steuerelement, const QString &feld);
    void themaFolgen();
    void herkuenfteAnzeigen();
    void herkunftGeaendert(QListWidgetItem *eintrag);
    void felderLaden(const QList<Bindung> &bindungen, Tabelle *menge);
    // Writes the fields that differ from the row into it and posts; true when
    // something was written.
    bool felderSchreiben(const QList<Bindung> &bindungen, Tabelle *menge);
    void themaSchreiben();
    void unterthemaSchreiben();
    void unterthemenknoepfe();
    void farbeAnzeigen();
    void farbeSetzen(const QVariant &farbe);
    void feldLeeren(const QString &feld);
    void nachSchluesselStellen(int zaehler);

    QList<Bindung> m_themenfelder;
    QList<Bindung> m_unterthemenfelder;
    bool m_laedt = false;
};

// The details of the topic on which datenbank->Themen stands and, when the
// opener shows its group, of a subtopic. Read-only.
class TThemadetails : public QDialog
{
    Q_OBJECT
public:
    explicit TThemadetails(QWidget *eltern = nullptr);

    QLabel *Label2, *Label4, *Label6, *Label8;
    QGroupBox *GroupBox2;
    QPlainTextEdit *Memo1;
    QPushButton *SchliessenButton;

    // Fills the topic part from datenbank->Themen.
    void FormActivate();

protected:
    void showEvent(QShowEvent *ereignis) override;
};
