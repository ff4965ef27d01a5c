#pragma once
// Real modal loops for the openers: a window opens a child in place of itself
// (the opener hides meanwhile) while both run their own exec(). What a user
// sees afterwards: the opener back and still modal, and once the opener is
// closed, a main window that takes a click again.

#include <QDialog>
#include <functional>

class SkriptAntwortgeber;

struct Modalergebnis
{
    bool schrittgelaufen = false;     // the step ran inside the opener's loop
    bool oeffnerwiedersichtbar = false; // the opener was shown again after the step
    bool oeffnerblieboffen = false;   // its loop still ran after the step
    bool hauptfensterklickbar = false; // after the opener closed, a click reached the main window
};

// Runs `oeffner` with exec() over a main window; inside its loop `schritt`
// opens the child through the opener routine under test. The opener is
// closed afterwards (done) when its loop still runs.
Modalergebnis Modalschleifepruefen(QDialog &oeffner, const std::function<void()> &schritt);

// Lets the answerer show windows of `klasse` with their real exec(), closed
// (close(), then done() when a question kept them open) as soon as they show.
void Fensterechtzeigen(SkriptAntwortgeber &antworten, const QString &klasse);
