#pragma once
// The filter dialog: one or two conditions on fields of a dataset, applied as
// the dataset's filter or handed to the caller as a condition text for SQL.
//
// The caller sets Suchtabelle (and nichtfiltern when it only wants the text),
// may add "enthält" and "enthält nicht" to ComboBox2 for SQL conditions, shows
// the dialog modally and reads abbruch, Filterstring and sql afterwards.

#include <QDialog>

class Datenmenge;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct Filterkriterium;

// Fills a field choice with the fields by their German titles (Feldtitel), in
// the order of the titles; each entry keeps its field name as its data.
void Feldauswahlfuellen(QComboBox *box, const Datenmenge &menge, const QStringList &felder);

class TSuchen : public QDialog
{
    Q_OBJECT
public:
    explicit TSuchen(QWidget *eltern = nullptr);

    // The dataset whose fields are offered and which is filtered. Only a table
    // dataset can take the filter; for queries set nichtfiltern.
    Datenmenge *Suchtabelle = nullptr;
    bool nichtfiltern = false;   // build the condition without applying it
    bool sql = false;            // the first condition is meant for SQL ("enthält", "enthält nicht")
    QString Filterstring;        // the condition built at OK
    bool abbruch = true;

    QComboBox *ComboBox1;        // first field
    QComboBox *ComboBox2;        // first operator
    QLineEdit *Edit1;            // first value
    QRadioButton *keinzweitesKriterium;
    QRadioButton *undKriterium;
    QRadioButton *oderKriterium;
    QComboBox *ComboBox3;        // second field
    QComboBox *ComboBox4;        // second operator
    QLineEdit *Edit2;            // second value
    QPushButton *OKButton;
    QPushButton *AbbruchButton;

    void reject() override;

protected:
    void showEvent(QShowEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void ok();
    void filtern();
    Filterkriterium kriterium(const QComboBox *feld, const QComboBox *op, const QLineEdit *wert) const;
};
