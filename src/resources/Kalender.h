#pragma once
// "Kalender": the tours, room bookings, activities and absent guides of a
// day, a week or a month on one planner, filtered by origin, offer, topic
// and state; tours are created, opened, deleted and marked with interest,
// and the period is printed.

#include "resources/Kalenderdaten.h"
#include "resources/Kalenderregeln.h"
#include "tours/Planung.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>

#include <functional>
#include <memory>

class Abfrage;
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

class TTagesuebersicht : public QDialog
{
    Q_OBJECT
public:
    explicit TTagesuebersicht(QWidget *eltern = nullptr);
    ~TTagesuebersicht() override;

    // ---- controls
    QDateEdit *Dateedit1;
    QLabel *Label1;
    QToolButton *minusbutton, *plusbutton;
    QGroupBox *Taggruppe;
    QToolButton *Tagesbutton, *Wochenbutton, *monatsbutton;
    QCheckBox *Fuehrungenanz, *raumbelegungenanz, *aktivitaetenanz, *Guideanz, *themaenabled, *CheckBox1, *CheckBox4,
        *CheckBox2, *passendzoomen1;
    QComboBox *Themabox;
    QGroupBox *Herkunftgruppe, *Angebotegruppe;
    QListWidget *Herkunftchecklistbox, *Angebotechecklistbox;
    QTabWidget *Ribbon;
    QToolButton *HinzufuegenButton, *LoeschenButton, *AnnehmenButton, *AblehnenButton, *GruppenButton,
        *DruckenButton, *SeitenansichtButton, *SpeichernButton, *LadenButton, *ZuruecksetzenButton;
    QLabel *Panel1, *Panel2, *Panel3;
    Planer *Plan;

    // ---- selection (set by the planner's clicks, read by the commands)
    int selitem = -1;
    QString selitemtyp = QStringLiteral("F");

    // ---- what the last redisplay read and showed
    QList<Kalenderfuehrung> fuehrungen;
    QList<Kalenderraumbelegung> raumbelegungen;
    QList<Kalenderaktivitaet> aktivitaeten;
    bool aktivitaetengeladen = false;

    Planeransicht ansicht() const;
    void setAnsicht(Planeransicht ansicht);
    // Ticks "Thema:" and chooses the topic of that key.
    void setThema(int themennr);

    // Loads and lays out the period of the current view that contains `tag`.
    void Zeitraumanzeigen(const QDate &tag);
    void Kalenderaufbauen();
    void Hinzufuegenfreigeben();

    // ---- commands
    void Fuehrunganlegen(int position, int vonAbsolut, int bisAbsolut);
    void oeffnen(const QString &schluessel);
    void loeschen();
    void Interesse(bool entfernen);
    void drucken(bool vorschau);
    void Gruppenlisteanzeigen();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    QWidget *linkeSeiteAufbauen();
    void ribbonAufbauen();
    void neuAnzeigen();
    void datumVerschieben(int richtung);
    void eintragGewaehlt(const QString &schluessel);
    void auswahlAufheben();
    void ansichtLaden();
    Kalenderansicht kalenderansicht(const QDate &tag) const;
    Kalenderfilter filter() const;
    int themennr() const;

    std::unique_ptr<Tmschecklistbox> Herkunftchecklisthelper, Angebotechecklisthelper;
    std::unique_ptr<Abfrage> m_fuehrungsabfrage, m_raumabfrage;
    QList<QList<Abwesenderguide>> m_abwesend;
    Kalenderansicht m_ansicht;
    QTimer *Timer1;
    bool m_laedt = false;
};

// Opens the calendar modally in the view whose flag is set (day when none
// is) at the date; with `thema` > 0 that topic is chosen and "Thema:" ticked.
// With `statt` that window is hidden meanwhile. The program's date and time
// formats are as before afterwards, also when the window failed.
void Kalenderoeffnen(bool tag, bool woche, bool monat, const QDateTime &datum, int thema = 0,
                     QWidget *statt = nullptr);

// Connects a window's "Tag", "Woche" and "Monat" to the calendar: a click
// runs `umrahmen` with the opener of that view, which the window calls at
// the date to show, between its own steps before and after.
using Kalenderaufruf = std::function<void(const QDateTime &)>;
void Kalenderbefehleverbinden(QToolButton *tag, QToolButton *woche, QToolButton *monat,
                              const std::function<void(const Kalenderaufruf &)> &umrahmen);
