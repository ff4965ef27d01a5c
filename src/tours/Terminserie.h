#pragma once
// The date series: a pattern (daily, weekly, monthly, yearly, every n-th)
// turned into the list of dates of a period, and the dialog "Serie" in which
// the user chooses it. The booking window makes a series of tours from it,
// the room booking window a series of room bookings.

#include <QDate>
#include <QDialog>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class QSpinBox;

struct Terminmuster
{
    enum Art { Taeglich = 0, Woechentlich = 1, Monatlich = 2, Jaehrlich = 3 };
    QDate ab;
    QDate bis;
    int art = Taeglich;
    int intervall = 1;   // every n-th day, week, month or year; 0 counts as 1
    int tag = 1;         // day of the month (monthly, yearly)
    int monat = 1;       // month (yearly)
    std::array<bool, 7> wochentage{};   // Monday to Sunday (weekly)
};

// The dates of the pattern from `ab` to `bis`, in order; none when the period
// ends before it starts. Daily: the days whose day number (days since
// 30.12.1899) is divisible by n. Weekly, monthly, yearly: a counter starting
// at 1 goes up on every Monday, every 1st, every 1 January of the period; a
// day is taken while the counter is divisible by n and the day is a ticked
// weekday, the day of the month, or the day and month.
QList<QDate> Termineberechnen(const Terminmuster &muster);

class TTerminserie : public QDialog
{
    Q_OBJECT
public:
    explicit TTerminserie(QWidget *eltern = nullptr);

    bool abbruch = true;
    QStringList zeiten;   // the resulting dates as "dd.mm.yyyy"
    // A day the series leaves out, as the tour it is made from has it
    // already: neither listed nor in `zeiten`. Set before the pattern.
    QDate ohneTag;

    QDateEdit *Dateedit1;            // "ab dem:"
    QDateEdit *Dateedit2;            // "bis zum:"
    QButtonGroup *Serienmuster;      // "täglich", "wöchentlich", "monatlich", "jährlich"
    QSpinBox *SpinEdit1;             // interval
    QSpinBox *SpinEdit2;             // day of the month
    QSpinBox *SpinEdit3;             // month
    std::array<QCheckBox *, 7> TagCheckGroup;   // Monday to Sunday
    QComboBox *beginnzeitbox;
    QComboBox *endezeitbox;
    QListWidget *ListBox1;           // "resultierende Termine"
    QLabel *Label2;
    QLabel *Label5;
    QLabel *Label8;
    QPushButton *Button1;            // "&Eintragen"
    QPushButton *Button2;            // "&Abbrechen"

    // The pattern as the controls show it, and the pattern put into them.
    Terminmuster muster() const;
    void setzeMuster(const Terminmuster &muster);

    // Computes `zeiten` and the list from the controls; clears `abbruch`'s
    // earlier result (sets it to true).
    void termineberechnen();

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    void musterAnzeigen();
    QWidget *m_wochentage;
    bool m_aufbau = true;
};
