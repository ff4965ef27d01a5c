#pragma once
// The chooser of the guides for a guide request ("Guideauswahl"): the guides
// with an e-mail address, filtered by the request's language and topic, by an
// origin and by activity; the user ticks the recipients and chooses how the
// request is sent. It only chooses: the opener reads ergebnis() and sends.

#include "tours/Guidemails.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QTimer;

// The filters of the chooser's list.
struct Guideauswahlfilter
{
    bool auchInaktive = false;   // departed and absent guides too
    bool herkunftAn = false;
    QString herkunft;            // with herkunftAn: the origin (empty: only guides without origins)
    QString sprache;             // empty: no language filter
    int themennr = 0;            // 0: no topic filter
};

// One listed guide: the guide, "Name, Vorname", the short texts of its
// languages and origins.
struct Guideauswahlzeile
{
    Mailguide guide;
    QString anzeigename, sprachen, herkuenfte;
};
Q_DECLARE_TYPEINFO(Guideauswahlzeile, Q_RELOCATABLE_TYPE);

// The guides with an address that pass the filters, without the placeholder,
// sorted by their shown name; a fixed number of statements whatever the
// number of guides. Throws Datenbankfehler.
QList<Guideauswahlzeile> Guideauswahlzeilenlesen(const Guideauswahlfilter &filter);

// What the opener reads after "Anfrage senden": the ticked guides in the
// grid's order and how they are asked.
struct Guideauswahlergebnis
{
    QList<Mailguide> guides;
    Guideanfrageart art;
};

class TGuideauswahl : public QDialog
{
    Q_OBJECT
public:
    explicit TGuideauswahl(QWidget *eltern = nullptr);

    QString sprache;
    QString thema;
    int themennr = 0;
    bool abbruch = true;
    QString s;                      // the quick-jump text
    QStringList Herkunftstrlist;    // keys of the origins in the origin box

    QTableWidget *Grid;
    QCheckBox *CheckBox1, *CheckBox4, *CheckBox6, *CheckBox2, *CheckBox3, *CheckBox5, *CheckBox7;
    QLabel *Hinweis, *Trennzeichenlabel;
    QLineEdit *Edit1;
    QComboBox *ComboBox1;
    QPushButton *Anfragesenden, *Abbrechen;
    QStatusBar *StatusBar1;
    QList<QLabel *> Statusfelder;
    QTimer *Timer1;

    // Builds the list anew under the filters; the ticks of guides still listed stay.
    void Listeaufbauen();
    // Ticks every row, or unticks every row when the first is ticked.
    void alleumschalten();
    // A key typed in the grid; true when the chooser used it.
    bool Taste(int taste, const QString &text);
    Guideauswahlergebnis ergebnis() const;
    int Anzahl() const;

protected:
    void showEvent(QShowEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void senden();
    void statusZeigen();
    Guideauswahlfilter filter() const;

    QList<Guideauswahlzeile> m_zeilen;
    bool m_aufgebaut = false;
};
