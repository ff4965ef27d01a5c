#pragma once
// The roads by which a user leaves a field or picks a value, driven with real
// key presses, mouse clicks and focus changes on a shown window (offscreen):
// Tab to the next field, a click on another widget, Enter in the field, and a
// day picked in the date field's calendar pop-up.

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QtTest>

enum class Fokusweg { Tab, Klick, Enter, Kalender };

inline const char *Fokuswegname(Fokusweg weg)
{
    switch (weg) {
    case Fokusweg::Tab: return "Tab";
    case Fokusweg::Klick: return "Klick";
    case Fokusweg::Enter: return "Enter";
    case Fokusweg::Kalender: return "Kalender";
    }
    return "";
}

// Puts the focus into the field as a click would.
inline bool Fokussetzen(QWidget *feld)
{
    QApplication::setActiveWindow(feld->window());
    feld->setFocus(Qt::MouseFocusReason);
    return QTest::qWaitFor([feld] { return feld->hasFocus(); }, 2000);
}

// The user steps the day of a date field up by one, with the focus in it.
inline bool Tagweiterschalten(QDateEdit *feld)
{
    if (!Fokussetzen(feld))
        return false;
    feld->setCurrentSection(QDateTimeEdit::DaySection);
    const QDate vorher = feld->date();
    QTest::keyClick(feld, Qt::Key_Up);
    return feld->date() == vorher.addDays(1);
}

// The user types over the text of a field.
inline bool Texttippen(QLineEdit *feld, const QString &text)
{
    if (!Fokussetzen(feld))
        return false;
    feld->selectAll();
    QTest::keyClicks(feld, text);
    return feld->text() == text;
}

// Opens the date field's calendar with a click on its arrow and picks `tag`
// there with Enter.
inline bool Kalenderwaehlen(QDateEdit *feld, const QDate &tag)
{
    // The arrow sits at the right end of the field.
    QTest::mouseClick(feld, Qt::LeftButton, {}, QPoint(feld->width() - 4, feld->height() / 2));
    QCalendarWidget *kalender = feld->calendarWidget();
    if (!QTest::qWaitFor([kalender] { return kalender->isVisible(); }, 2000))
        return false;
    kalender->setSelectedDate(tag);
    auto *ansicht = kalender->findChild<QAbstractItemView *>();
    QTest::keyClick(ansicht, Qt::Key_Return);
    return QTest::qWaitFor([kalender] { return !kalender->isVisible(); }, 2000) && feld->date() == tag;
}

// Leaves `feld` by the road: Tab, a click into `anderes`, or Enter in the field.
inline bool Verlassen(QWidget *feld, Fokusweg weg, QWidget *anderes)
{
    switch (weg) {
    case Fokusweg::Tab:
        QTest::keyClick(feld, Qt::Key_Tab);
        return !feld->hasFocus();
    case Fokusweg::Klick:
        // Near its left edge: on the text, clear of a spin box's buttons.
        QTest::mouseClick(anderes, Qt::LeftButton, {}, QPoint(4, anderes->height() / 2));
        return QTest::qWaitFor([feld] { return !feld->hasFocus(); }, 2000);
    case Fokusweg::Enter:
        QTest::keyClick(feld, Qt::Key_Return);
        return true;
    case Fokusweg::Kalender:
        break;
    }
    return false;
}
