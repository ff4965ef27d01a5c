#pragma once
// The quick search: walks a dataset to the next record whose chosen field
// contains a text, and leaves the dataset there.
//
// The caller sets Tabelle, fills the field choice (Feldersetzen), shows the
// dialog modally and, with wenngefundenschliessen, acts on the found record
// when abbruch is false and gefunden true.

#include "data/Datenmenge.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QLineEdit;
class QPushButton;

class TFuehrungssuche : public QDialog
{
    Q_OBJECT
public:
    explicit TFuehrungssuche(QWidget *eltern = nullptr);

    Datenmenge *Tabelle = nullptr;       // the dataset searched
    bool abbruch = true;                 // false once a search ran
    bool gefunden = false;               // the last search found a record
    bool wenngefundenschliessen = false; // close at the first match
    Lesezeichen myb;                     // the last match

    QComboBox *ComboBox1;                // the field searched
    QLineEdit *Edit1;                    // the text searched for
    QPushButton *suchenButton;           // "&suchen", then "&weitersuchen"
    QPushButton *abbruchButton;          // "&Abbruch", then "&Ok"

    // Offers the fields in alphabetical order, each by its column title
    // (titel, by lower-case field name) where it has one, else by the shared
    // title of the field in Tabelle (Feldtitel),
    // and selects the field vorauswahl, or the first when it is not among them.
    void Feldersetzen(const QStringList &felder, const QString &vorauswahl = {},
                      const QHash<QString, QString> &titel = {});

    void reject() override;

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    void suchen();
    bool m_weiter = false;   // the next search starts after the current record
};
