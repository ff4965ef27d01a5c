#pragma once
// Taking a date or time the user enters. A field's value is taken when it
// changed and the field is left, by any road (Tab, a click elsewhere, Enter),
// or when a day is picked in its calendar pop-up (an entry chosen in a time
// box's list): once per change, never twice. A value the program puts into
// the field while the user is not at it (showing a record, a period's bounds)
// counts as taken already, and so does whatever the window's own rule leaves
// in the field (a date put back after a refusal).
//
// Serves date and time edits (QDateTimeEdit and its kinds; a date edit gets
// its calendar pop-up here, and Tab leaves it), text fields holding a date (QLineEdit) and
// editable time boxes (QComboBox). The object belongs to its field.

#include <QObject>
#include <QString>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QWidget;

class Datumsuebernahme : public QObject
{
    Q_OBJECT
public:
    explicit Datumsuebernahme(QDateTimeEdit *feld);
    explicit Datumsuebernahme(QLineEdit *feld);
    explicit Datumsuebernahme(QComboBox *feld);

    // The value shown now counts as taken.
    void festhalten();

Q_SIGNALS:
    // The user changed the value and left the field, or picked the value.
    void uebernommen();

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    explicit Datumsuebernahme(QWidget *feld, QString (*lesen)(const QWidget *));
    // Whether a change is the user's: its pop-up is open, or the field (with
    // the focus or under the mouse) took keys, the wheel or the mouse since
    // the value was taken.
    bool inBearbeitung() const;
    void gezeigt();
    void pruefen();

    QWidget *m_feld;
    QString (*m_lesen)(const QWidget *);
    QString m_genommen;
    bool m_meldet = false;
    bool m_eingabe = false;
    bool m_fensterweg = false;
};
