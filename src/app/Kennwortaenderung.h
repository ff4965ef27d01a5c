#pragma once
// The window in which the logged-in user changes the own password.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TKennwortaendern : public QDialog
{
    Q_OBJECT
public:
    explicit TKennwortaendern(QWidget *eltern = nullptr);

    QLabel *Label2;        // the user's login name
    QLineEdit *Edit1;      // old password
    QLineEdit *Edit2;      // new password
    QLineEdit *Edit3;      // confirmation
    QPushButton *OKButton;
    QPushButton *AbbrechenButton;

    void OKButtonClick();
};
