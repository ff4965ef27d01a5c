#pragma once
// The main window: tests the connection, logs the user in, loads the
// settings and then serves as the launcher of the module windows.

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class QDialog;
class TReservierung;
class TShader;

class THauptmenue : public QWidget
{
    Q_OBJECT
public:
    explicit THauptmenue(QWidget *eltern = nullptr);   // FormCreate

    // True when the connection test failed: the program ends without login.
    bool beendet() const { return m_beendet; }

    QPushButton *Guidebutton, *RaeumeButton, *BildungButton, *GruppenButton, *ThemenButton,
        *RaumplanungButton, *TagesButton, *AktivitaetenButton, *InfoforumButton;
    QToolButton *ErButton, *KennwortButton, *KonfigButton, *CloseButton, *UserButton, *ResButton, *DBButton;
    QLabel *AdvReflectionLabel1, *label4, *versionslabel, *Label1, *Label2;
    TShader *Shader1;
    QTimer *Timer1;

    int erinnerungsanzahl = 0;
    // The current-reservations window, created at the first activation and
    // kept until the main window closes.
    TReservierung *Res = nullptr;

    void FormActivate();
    void Timer1Timer();

Q_SIGNALS:
    // The window was closed for good: the program ends.
    void geschlossen();

protected:
    void changeEvent(QEvent *ereignis) override;
    void closeEvent(QCloseEvent *ereignis) override;

private:
    void rechteSetzen();
    // Shows a module window modally; with verstecken the main window hides meanwhile.
    void oeffnen(QDialog &fenster, bool verstecken);
    static bool sanduhr();

    bool angezeigt = false;   // the greeting was shown in this run
    bool m_beendet = false;
    bool m_nachAktivierungsfenster = false;   // the activation showed a window
};
