#pragma once
// The distribution-list generator: builds a condition over the addresses from
// check boxes, conditions of the filter dialog and ticked categories, keeps it
// under the list's name in "verteilerlisten.ini" and, on request, makes the
// addresses that meet it the list's members. Conditions are read and written
// anew (Verteilerbedingungumsetzen) before they run, never run as typed.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

// What the generator's criteria hold.
struct Verteilerkriterien
{
    bool infosPost = false;
    bool infosMail = false;
    bool gesperrteAuch = false;     // "auch "Daten nicht weiterverarbeiten" Datensätze"
    bool felderOder = false;
    QStringList felder;             // conditions of the filter dialog, in list order
    bool kategorienOder = false;
    QStringList kategorien;         // keys of the ticked categories, in display order
};

// The condition text the criteria make (operators without blanks around them).
QString Verteilerwhereklausel(const Verteilerkriterien &kriterien);

class TVerteilerlistengenerator : public QDialog
{
    Q_OBJECT
public:
    explicit TVerteilerlistengenerator(QWidget *eltern = nullptr);

    QComboBox *Listenname;
    QLineEdit *Beschreibung;
    QCheckBox *Automatisch;
    QPlainTextEdit *SQLString;            // the condition as stored and run; not shown
    QPlainTextEdit *Bedingungsanzeige;    // "Bedingung:", the condition in words
    QCheckBox *InfosPost, *InfosMail, *GesperrteAuch;
    QComboBox *Felderverknuepfung, *Kategorienverknuepfung;
    QTableWidget *Felder;
    QPushButton *Feldhinzufuegen, *Feldentfernen;
    QTreeWidget *Kategorien;
    QPushButton *Laden, *Speichern, *Loeschen, *Umbenennen, *Anwenden, *Schliessen;

    // Builds the condition from the controls.
    void whereklauselbilden();
    // "A&nwenden": the list's members become the addresses that meet the condition.
    void verteilerlisteaktivieren();

private:
    void kategorienAufbauen();
    // Whether the list of the typed name is saved: only a saved list is applied.
    void gespeichertPruefen();
    void anwendbarkeitPruefen();
    void laden();
    void speichern();
    void loeschen();
    void umbenennen();
    void feldHinzufuegen();
    // The condition translated for the statement; shows why it is refused and gives empty.
    QString umgesetzt();
    bool m_gespeichert = false;
};

// "umbenennen": asks for the new name of a list.
class Tumbenennen : public QDialog
{
    Q_OBJECT
public:
    explicit Tumbenennen(QWidget *eltern = nullptr);
    bool abbruch = true;
    QLabel *AlterName;
    QLineEdit *NeuerName;
    QPushButton *UmbenennenButton, *AbbrechenButton;
};

// Asks `Verteilerliste "…" wirklich löschen?` and deletes the list with its
// members; a failure is shown. True when deleted.
bool Verteilerlistefragenundloeschen(int liste, const QString &name);

// "Verteilerlisten" of the address list: the generator with the names of the lists.
void benutzerverteilerlistengeneratoroeffnen(QWidget *eltern);
