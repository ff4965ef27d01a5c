#pragma once
// The dialog "Umbuchung": a new date and start time for a tour or a room
// booking. What the choice does is the caller's (Fuehrungumbuchen for tours).

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

class TUmbuchung : public QDialog
{
    Q_OBJECT
public:
    explicit TUmbuchung(QWidget *eltern = nullptr);

    bool abbruch = true;
    QDateEdit *Dateedit1;   // "Datum:", today at creation
    QComboBox *zeitbox;     // "Zeit:", filled by the caller
    QCheckBox *oeffnen;     // "öffnen ?"
    QPushButton *OKButton;
    QPushButton *AbbruchButton;
};
