#pragma once
// The period box and the quarter-hour time boxes of the windows.

#include <QDateTime>

class QComboBox;

// Up to 15 visible rows, the 22 period texts, "aktuelle Woche" selected.
void Zeitraumauswahlfuellen(QComboBox *box);

// The nine entries of the settings' "voreingestellter Zeitraum" box.
QStringList Voreinstellungszeitraeume();
// The entry of a period box filled by Zeitraumauswahlfuellen for the preset
// period `anzeigezeitraum` (an index of those nine); "aktuelle Woche" when
// it names none.
int Voreingestellterzeitraum(int anzeigezeitraum);

// Shows the time as "hh:mm" (empty for an invalid time) and offers the
// quarter hours from the first to the last hour of the day (in shift mode
// from the first shift's start to the second shift's end). A box that allows
// only list choices selects the item of that time, or none.
void Uhrzeitauswahlfuellen(QComboBox *box, bool schichtmodus, const QDateTime &zeit);

// The date at the box's time; an empty box gives the date's midnight. A text
// that is no time is reported to the user, the box gets the focus and the
// result is an invalid date-time.
QDateTime Uhrzeitauswahllesen(QComboBox *box, const QDate &datum);
