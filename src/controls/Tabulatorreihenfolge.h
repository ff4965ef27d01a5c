#pragma once
// "Pflichtfelder": lists the data-bound fields of a window (or one of its
// containers), lets the user tick the mandatory ones and stores them, in
// alphabetical order, as the window's field list in "config.ini"; also sets
// the colour that marks mandatory fields. The opener sets Comp and
// Fenstername before showing it.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class TTabreihenfolge : public QDialog
{
    Q_OBJECT
public:
    explicit TTabreihenfolge(QWidget *eltern = nullptr);

    QWidget *Comp = nullptr;   // the window or container whose fields are listed
    QString Fenstername;       // names the section of "config.ini"

    QGroupBox *GroupBox1;
    QListWidget *CheckListBox1;
    QLabel *Label1;
    QCheckBox *CheckBox1;
    QPushButton *Farbbutton;
    QPushButton *Speichernbutton;
    QPushButton *Abbruchbutton;

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    void aktivieren();
    void farbschalterGeklickt();
    void farbeWaehlen();
    void farbknopfZeichnen();
    void speichern();
    bool m_aktiviert = false;
};
