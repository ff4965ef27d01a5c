#pragma once
// A period box with its two date pickers: "Benutzerdefiniert" (index 0)
// enables the pickers and their labels, any other period disables them and
// sets them to its bounds. `geaendert` follows a chosen period and a date
// the user takes in a picker (controls/Datumsuebernahme.h).

#include <QDate>
#include <QList>
#include <QObject>

class QComboBox;
class QDateEdit;
class QWidget;

class Zeitraumwahl : public QObject
{
    Q_OBJECT
public:
    // Fills the box with the periods and selects `index` without signalling.
    Zeitraumwahl(QComboBox *box, QDateEdit *von, QDateEdit *bis, const QList<QWidget *> &beschriftungen, int index,
                 QObject *eltern);

    QDate von() const;
    QDate bis() const;
    // Sets the pickers for the chosen period.
    void anwenden();

Q_SIGNALS:
    void geaendert();

private:
    QComboBox *m_box;
    QDateEdit *m_von, *m_bis;
    QList<QWidget *> m_beschriftungen;
};
