#pragma once
// "Info-Forum": the office's notice board. Lists the notes of a period that
// are meant for the user, for everyone or for nobody in particular, optionally
// of one sender, newest first and selected, seven panels at a time. With the
// write right notes are added, edited in their panels and deleted.

#include "resources/Inforegeln.h"

#include <QDialog>
#include <QFrame>

class Abfrage;
class Datenmenge;
class Listenstatusleiste;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QScrollBar;
class Zeitraumwahl;

// One note of the list: sender, recipient, date, mark and text.
class Infopanel : public QFrame
{
    Q_OBJECT
public:
    Infopanel(const QStringList &empfaenger, QWidget *eltern);

    QLabel *Absender, *Datum;
    QComboBox *Empfaenger;
    QCheckBox *Wichtig;
    QPlainTextEdit *Memo;
    QList<QLabel *> Beschriftungen;   // "Absender:", "Empfänger:", "Datum:"

    int zaehler = 0;   // the note shown; 0 for none
    // Shows the current row of the dataset; an empty dataset shows nothing.
    void zeigen(Datenmenge &menge);
    void setGewaehlt(bool gewaehlt);
    void setBearbeitbar(bool bearbeitbar);

Q_SIGNALS:
    void gewaehltWerden();
    // The user changed a field of the note.
    void feldGeaendert(const QString &feld, const QVariant &wert);

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    bool m_zeigt = false;
};

class TInfoforum : public QDialog
{
    Q_OBJECT
public:
    // Lists the days von to bis ("Benutzerdefiniert") when they are given, else the default period.
    explicit TInfoforum(QWidget *eltern = nullptr, const QDate &von = {}, const QDate &bis = {});
    ~TInfoforum() override;

    static constexpr int kPanels = 7;

    QComboBox *Zeitraum, *Nutzerliste;
    QDateEdit *dateedit1, *dateedit2;
    QCheckBox *nutzerenabled;
    QAction *SchliessenAktion, *NeuAktion, *LoeschenAktion, *UeberAktion, *VersionshistoryAktion;
    QList<Infopanel *> Panels;
    QScrollBar *Bildlauf;
    Listenstatusleiste *Statusleiste;
    QLabel *Panel4;
    Zeitraumwahl *Zeitraumbox;

    // The list of the notes shown (the data module's query sqlinfos).
    Abfrage *liste() const;
    // The position of the selected note in the list; -1 for none.
    int gewaehlt() const { return m_gewaehlt; }
    int gewaehlterZaehler() const;
    // Posts the pending edit, then lists the notes of the period and the
    // filters and selects the newest; false when the edit could not be saved.
    bool Infoslisteladen();
    void Neueinfo();
    void Infoloeschen();
    // Selects the note at the position, posting the edit of the one selected before.
    bool waehlen(int position);
    void done(int ergebnis) override;

protected:
    void wheelEvent(QWheelEvent *ereignis) override;

private:
    void panelsZeigen();
    void feldSchreiben(const QString &feld, const QVariant &wert);
    bool speichern();
    bool schreibrecht() const;

    QList<Infonutzer> m_nutzer;
    int m_gewaehlt = -1;
    bool m_laedt = false;
};

// Opens the info board modally, for the days von to bis when they are given,
// else for the default period.
void Infoforumoeffnen(QWidget *eltern, const QDate &von = {}, const QDate &bis = {});
