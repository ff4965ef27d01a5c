#pragma once
// "Aktivität bearbeiten": one activity, the current record of the data
// module's table aktivitaeten, which the opener positions. There is no cancel:
// closing posts what was typed (with the write right), unless the end lies
// before the start or the database refuses; the window then stays open.

#include <QDialog>

class Datenbindung;
class Listenstatusleiste;
class QAction;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class TAktivitaeten : public QDialog
{
    Q_OBJECT
public:
    explicit TAktivitaeten(QWidget *eltern = nullptr);

    QGroupBox *Aktivitaetbox;
    QLineEdit *Nameedit, *Standortedit;
    QPlainTextEdit *Bemerkungenmemo;
    QDateTimeEdit *Beginnedit, *Endeedit;
    QLabel *Beginnlabel, *Endelabel, *Panel3;
    Listenstatusleiste *Statusleiste;
    QAction *SchliessenAktion, *AusschneidenAktion, *KopierenAktion, *EinfuegenAktion, *UeberAktion;

    // Shows the labels and the status of the record as it stands.
    void anzeigen();
    void done(int ergebnis) override;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    // The focused field of name, place and remarks, or nullptr.
    QWidget *textfeld() const;
    Datenbindung *m_bindung;
};
