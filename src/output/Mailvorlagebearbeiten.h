#pragma once
// "E-Mailvorlage bearbeiten": the settings window fills and reads the name,
// subject, origin, the two Booleans and the text of a mail template and
// stores the template when `speichern` is set after the window closed. The
// window itself keeps the offers the template is for (mailvorlagenangebote).

#include <QDialog>
#include <QVariantList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TMailvorlagenbearbeitenformular : public QDialog
{
    Q_OBJECT
public:
    // `vorlage` is the key of the template being edited, 0 for a new one.
    explicit TMailvorlagenbearbeitenformular(int vorlage = 0, QWidget *eltern = nullptr);

    QLineEdit *Edit1;            // "Name:"
    QLineEdit *Edit2;            // "Betreff:"
    QComboBox *ComboBox1;        // "Herkunft:", the origin names (the key as item data), an empty entry first
    QCheckBox *AdvOfficeCheckBox1;   // "für Gruppen nutzen:"
    QCheckBox *AdvOfficeCheckBox2;   // "für Guides nutzen:"
    QPlainTextEdit *Memo1;       // "Vorlagentext"
    QGroupBox *AdvGroupBox1;     // "Angebote"
    QListWidget *AngeboteListBox;
    QLabel *HTMLabel1;
    QPushButton *bitbtn1;        // "&OK"
    QPushButton *bitbtn2;        // "&Abbrechen"

    bool speichern = false;
    bool markieren = true;
    QVariantList Angebotestrlist;   // the offer key of each entry of AngeboteListBox

    // Clicking the "Angebote" box: every offer to `markieren`, which then flips.
    void AdvGroupBox1Click();
    // "&OK": stores the offers of an existing template and closes.
    void bitbtn1Click();
    void bitbtn2Click();
    // Stores the checked offers for the template with that key (the settings
    // window calls it with the key a new template received) and rebuilds the
    // mail template menu.
    void Angebotespeichern(int vorlage);

protected:
    void showEvent(QShowEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    int m_vorlage;
};
