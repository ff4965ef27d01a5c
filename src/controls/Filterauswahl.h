#pragma once
// A selection box of a filter row whose entries come from the data (guides,
// topics, languages, group types): as wide as a few characters whatever the
// names in it, so that a long name never widens the row beyond the screen.
// Its open list is as wide as its longest entry, and while the box is too
// narrow for the chosen entry its tooltip names it whole.

#include <QComboBox>

class Filterauswahl : public QComboBox
{
    Q_OBJECT
public:
    // `zeichen`: how many characters of an entry the closed box shows.
    explicit Filterauswahl(QWidget *eltern = nullptr, int zeichen = 10);

    void showPopup() override;

protected:
    bool event(QEvent *ereignis) override;
};
