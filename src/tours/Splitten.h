#pragma once
// Dividing the participants of a tour over several parts: the division as
// plain routines and the dialog "Splitten" in which the user chooses the
// number of parts. Only Fuehrungsplitten (tours/Fuehrungskopien.h) shows it.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

struct Splitaufteilung
{
    int teile = 0;
    int proFuehrung = 0;   // participants of every part
    int rest = 0;          // the first `rest` parts get one more
    QString text;          // the division as the dialog shows it

    // The participants of part i (1-based).
    int teilnehmer(int i) const { return i <= rest ? proFuehrung + 1 : proFuehrung; }
};

// The division of `teilnehmer` over `teile` parts; with `aufteilen` false
// every part keeps all participants. No parts (0 or less) divide nothing.
Splitaufteilung Splitaufteilungberechnen(int teilnehmer, int teile, bool aufteilen);
// The number of parts proposed: the participants by the maximum per group,
// rounded to the nearest (halves to the even one); 2 when that is 1 or less
// or no maximum is set.
int Splitteilevorschlagen(int teilnehmer, int maximaleTeilnehmerzahl);
// The number of parts the dialog starts with: one more than proposed when a
// part would still have more than 20 participants.
int Splitteilestart(int teilnehmer, int teile);

class TSplitten : public QDialog
{
    Q_OBJECT
public:
    explicit TSplitten(QWidget *eltern = nullptr);

    bool abbruch = true;
    int teilnehmeranzahl = 0;
    int teilhemerprofuehrung = 0;
    int restteilnehmer = 0;

    QLabel *Label1;
    QSpinBox *SpinEdit1;     // number of parts
    QCheckBox *CheckBox1;    // "Teilnehmer aufteilen"
    QLabel *Label3;          // the division
    QPushButton *SplittenButton;
    QPushButton *AbbrechenButton;

    // One more part when a part would have more than 20; then the division.
    void startberechnung();
    void aufteilungberechnen();
    Splitaufteilung aufteilung() const;
};
