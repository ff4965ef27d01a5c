#pragma once
// The windows of a guide's absences (Tguidezeitdetail, with the multi-day
// dialog TKalender) and availability ranges (TGuideanwesendzeiten). Both work
// on the data module's table datasets Guidezeiten and Guideverfuegbarkeit,
// restricted by their openers to one guide; the commands, the time boxes, the
// dates and the check boxes post their change at once, the weekday and the
// reason with the next post or when the window closes. A user who may not
// edit the guide (Guidebearbeitbar) only reads.

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QList>

#include <functional>
#include <optional>

class Datenbindung;
class Listenstatusleiste;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TTMSDBBrixelGrid;
class Tabelle;

// The end a span keeps when its start is set to `beginn`: when the start lies
// after the end, the start's date with the time of day `endzeit`, or the
// start itself when that still lies before it.
QDateTime Endezumbeginn(const QDateTime &beginn, const QDateTime &ende, const QTime &endzeit);

// Restricts the data module's Guidezeiten to the guide's absences, ordered by their start.
void Abwesenheitenaufguide(int guide);
// The absence grid's columns: "W" ("X" for a weekly absence, hint
// "w: wiederholend"), "Zeitraum" (computed: Abwesenheitszeitraumtext) and
// "Grund", 20, 296 and 373 pixels wide.
void Abwesenheitsspalteneinrichten(TTMSDBBrixelGrid *grid);

// Deletes every absence (guidezeiten) or every availability range
// (guideverfuegbarkeit) of the guide: one statement in a transaction.
void Abwesenheitenloeschen(int guide);
void Verfuegbarkeitenloeschen(int guide);
// Enters one all-day absence per day (00:00 to 23:45), in one statement
// inside a transaction.
void Abwesenheitstageeintragen(int guide, const QList<QDate> &tage);

// "Kalender": a month calendar on today; a click marks a day or unmarks it,
// the marks stay while the months are paged.
class TKalender : public QDialog
{
    Q_OBJECT
public:
    explicit TKalender(QWidget *eltern = nullptr);

    bool abbruch = true;   // false only after "&Eintragen"
    // The marked days in the order of the calendar.
    QList<QDate> markierteTage() const;
    void tagKlicken(const QDate &tag);

    QCalendarWidget *Kalender;
    QToolButton *eintragenButton, *abbrechenButton;

private:
    QList<QDate> m_tage;
};

// What both windows share: the guide, the dataset, the grid, the status bar,
// posting with a German message, and closing with a pending edit.
class Guidezeitfenster : public QDialog
{
    Q_OBJECT
public:
    int Guidezaehler = 0;
    bool aendern = false;   // set while the window writes: the current row's change refills nothing

    TTMSDBBrixelGrid *Grid;
    Listenstatusleiste *Statusleiste;

protected:
    Guidezeitfenster(Tabelle *tabelle, const QString &name, QWidget *eltern);
    void done(int ergebnis) override;

    // Puts the row into edit state, lets `setzen` write, posts and refills;
    // false (after a German message, the input kept) when the post failed.
    bool schreiben(const std::function<void(Tabelle &)> &setzen);
    // The time of a time box on the date; nothing for an empty box, an
    // invalid date-time after the box's own message for a text that is no time.
    std::optional<QDateTime> zeitLesen(QComboBox *box, const QDate &datum) const;
    QComboBox *zeitbox(const QString &name);
    QDateEdit *datumsfeld(const QString &name, const QString &bezeichnung);
    // The date pickers and time boxes of a one-off span: each posts its
    // value at once; a start after the end moves the end (Endezumbeginn), an
    // end before the start is refused with `meldung`.
    struct Spanne
    {
        QString beginnspalte, endspalte, meldung;
    };
    void spanneVerbinden(QDateEdit *beginnfeld, QComboBox *beginnbox, QDateEdit *endfeld, QComboBox *endbox,
                         const Spanne &spanne);
    // Appends a row that `setzen` fills and posts it; a failure is shown with `fehlertext`.
    void anhaengen(const std::function<void(Tabelle &)> &setzen, const QString &fehlertext);
    // "Wirklich alle Einträge löschen?", then `loeschen` for the guide, and the grid read again.
    void alleloeschenNach(void (*loeschen)(int), const QString &fehlertext);
    // The window may write to the current row now (not while it fills its controls).
    bool schreibbereit() const;
    // Refills the editor controls from the current row (unless `aendern`).
    virtual void fuellen() = 0;
    void aktualisieren();
    bool bearbeitbar() const { return m_bearbeitbar; }
    void setBearbeitbar(bool an) { m_bearbeitbar = an; }
    bool fuellt() const { return m_fuellt; }
    void setFuellt(bool an) { m_fuellt = an; }

    Tabelle *m_tabelle;
    Datenbindung *m_bindung;

private:
    void spanneGesetzt(const Spanne &spanne, bool beginn, const QDateTime &zeit);

    bool m_bearbeitbar = false;
    bool m_fuellt = false;
};

class Tguidezeitdetail : public Guidezeitfenster
{
    Q_OBJECT
public:
    explicit Tguidezeitdetail(int guide, QWidget *eltern = nullptr);

    QToolButton *hinzufuegenButton, *loeschenButton, *kalenderButton, *allesloeschenButton, *excelButton,
        *druckenButton, *seitenansichtButton, *schliessenButton, *infoButton, *handbuchButton;
    QGroupBox *Abwesenheitsbox;
    QRadioButton *wiederholendRadio, *einmaligRadio;
    QComboBox *WochentagBox, *WochenbeginnBox, *WochenendeBox, *BeginnzeitBox, *EndezeitBox;
    QCheckBox *ganztaegigCheck, *jeweilsganztaegigCheck;
    QDateEdit *AbdemEdit, *BiszumEdit, *BeginnEdit, *EndeEdit;
    QPlainTextEdit *GrundEdit;

    void hinzufuegen();
    void loeschen();
    void kalender();
    void allesloeschen();

protected:
    void fuellen() override;

private:
    void artWechseln(bool woechentlich);
    void ganztaegigSetzen(bool an);
    void wochenzeitGesetzt(QComboBox *box, bool beginn);
    void fensterdatumGesetzt(QDateEdit *feld, bool anfang);
    QList<QWidget *> m_woechentlich, m_einmalig;
};

class TGuideanwesendzeiten : public Guidezeitfenster
{
    Q_OBJECT
public:
    explicit TGuideanwesendzeiten(int guide, QWidget *eltern = nullptr);

    QToolButton *einfuegenButton, *entfernenButton, *druckenButton, *seitenansichtButton, *schliessenButton;
    QGroupBox *Verfuegbarkeitsbox;
    QDateEdit *BeginnEdit, *EndeEdit;
    QComboBox *BeginnzeitBox, *EndezeitBox;
    QLineEdit *GrundEdit;
    QLabel *Hinweis;

    void einfuegen();
    void entfernen();
    void alleloeschen();

protected:
    void fuellen() override;
};

// Show the guide's absences or availability ranges modally, the dataset
// restricted to the guide, and free the window afterwards.
void Guideabwesenheitenoeffnen(QWidget *oeffner, int guide);
void Guideverfuegbarkeitoeffnen(QWidget *oeffner, int guide);
