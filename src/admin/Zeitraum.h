#pragma once
// The small period dialog: a start and an end day. The opener sets both
// dates, shows it and reads them when `abbruch` is false.

#include <QDialog>

class QDateEdit;
class QPushButton;

class TZeitraum : public QDialog
{
    Q_OBJECT
public:
    explicit TZeitraum(QWidget *eltern = nullptr);

    QDateEdit *Dateedit1, *Dateedit2;
    QPushButton *OKButton, *AbbrechenButton;
    // True unless the dialog was closed with "&OK".
    bool abbruch = true;
};
