#pragma once
// The login window. The silent single sign-on by the Windows user name comes
// first, without the window; only when that did not log anybody in does the
// main window build the window, whose creation tries it once more (and says
// so when the name is not found), and show it:
//     if (!Einmalanmelden()) {
//         TAnmeldung a(this);
//         if (!Benutzerangemeldet) Meldungen::zeigeModal(a);
//     }

#include "common/Umgebung.h"
#include "data/Tabelle.h"
#include "data/Verbindung.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Single sign-on by `windowsname` on a connection of its own; true when it
// logged the user in. Connection and database errors give false (the login
// window then reports them).
bool Einmalanmelden(const QString &windowsname = Windowsnutzername());

class TAnmeldung : public QDialog
{
    Q_OBJECT
public:
    // `windowsname` is the name single sign-on tries (tests choose their own).
    explicit TAnmeldung(QWidget *eltern = nullptr, const QString &windowsname = Windowsnutzername());
    ~TAnmeldung() override;

    QLabel *Label3;        // "Velmor Zugangsberechtigung"
    QLabel *Label4;        // institution name
    QLabel *Label8;        // Windows user name, or that it was not found
    QLineEdit *Edit1;      // user name
    QLineEdit *Edit2;      // password
    QPushButton *OKButton;
    QPushButton *AbbrechenButton;

    // One press of the check ("&OK" or Enter).
    void pruefen();

protected:
    void showEvent(QShowEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;

private:
    bool tasteVerarbeiten(QObject *objekt, int taste);
    void schliessen();

    Verbindung MyConnection;
    Tabelle Nutzer;
};
