#pragma once
// The date field of every window: a date edit with its calendar pop-up, the
// arrow keys and the wheel stepping the day, month or year under the cursor,
// into which a date is typed whole, the way it is written
// (Datumeingabelesen: "27.12.2026", "27.12.26", "4.1.27", "27122026",
// "271226"), however the field was entered (Tab, Shift+Tab, a click, with
// its text selected or not).
//
// A digit, Backspace, Delete or a paste starts the typing: a digit or a
// paste replaces the whole text, Backspace and Delete edit it. What is
// typed becomes the field's date when the typing ends: on leaving the field
// (Tab, a click elsewhere in its window, also on a button that takes no
// focus, a shortcut, a key with Ctrl for the window such as Ctrl+Tab to
// another page), on Enter, on closing its window (a refused date keeps
// it open), before the arrow keys or the wheel step it and before the
// calendar opens. Until then the field's date stays as it
// was (its signals tell nothing in between). Another window in front keeps
// the typing for coming back; Escape drops it, and so does hiding the
// field. An impossible or incomplete date, or one outside the field's
// range, is refused with a message naming the field (Meldungen), and the
// field keeps its last date. With a special value text (the blank of an
// empty date at the minimum date) an empty text is the empty date.
//
// Tab leaves the field at once, as it leaves every other field.

#include <QDateEdit>

class Datumsfeld : public QDateEdit
{
    Q_OBJECT
public:
    // `bezeichnung`: the field's name in its messages ("Beginn", "Zeitraum von").
    Datumsfeld(const QString &bezeichnung, QWidget *eltern);

    // Two-digit years count back from this year, for dates of the past
    // (birth and death): "12.05.60" is 1960.
    void setJahrezurueck(bool zurueck) { m_jahrezurueck = zurueck; }

protected:
    void keyPressEvent(QKeyEvent *taste) override;
    void mousePressEvent(QMouseEvent *maus) override;
#if QT_CONFIG(wheelevent)
    void wheelEvent(QWheelEvent *rad) override;
#endif
    void focusOutEvent(QFocusEvent *fokus) override;
    void hideEvent(QHideEvent *ereignis) override;
    bool focusNextPrevChild(bool vor) override;
    QValidator::State validate(QString &text, int &position) const override;
    void fixup(QString &text) const override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    // The text field takes the keys as they come; the date edit hears nothing of them.
    void tippenBeginnen(bool leeren);
    // Shows the field's date again.
    void tippenVerwerfen();
    // Takes what was typed, or refuses it with a message: true when taken.
    bool tippenBeenden();

    QString m_bezeichnung;
    bool m_jahrezurueck = false;
    bool m_tippt = false;
};
