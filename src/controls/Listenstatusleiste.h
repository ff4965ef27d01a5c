#pragma once
// The status bar of the list windows (reminders, reservations, the query
// window, web requests, user administration): the clock
// ("17.12.2026, 09:05:07", Statusuhrtext) and the position of the window's
// list ("3/120"), both shown again every second.

#include <QPointer>
#include <QStatusBar>

class Datenmenge;
class QLabel;
class QTimer;

class Listenstatusleiste : public QStatusBar
{
    Q_OBJECT
public:
    explicit Listenstatusleiste(QWidget *eltern);

    // The list whose position the bar shows: the row number and the row count
    // joined by "/" while the list is open, nothing otherwise or without a list.
    void setDatenmenge(Datenmenge *menge);
    // Shows the clock and the position now; the timer does so every second.
    void aktualisieren();

    QLabel *const Zeitanzeige;
    QLabel *const Positionsanzeige;
    QTimer *const Timer1;

private:
    QPointer<Datenmenge> m_menge;
};

// The filter state a list window shows in its status bar: "Filter aktiv"
// while the filter dialog's condition or the general filter text restricts
// the list, "Filter inaktiv" otherwise.
QString Filterzustand(const QString &dialogbedingung, const QString &allgemeinerFilter);
