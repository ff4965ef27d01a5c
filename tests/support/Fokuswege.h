#pragma once
// The roads by which a user leaves a field or picks a value, driven with real
// key presses, mouse clicks and focus changes on a shown window (offscreen):
// Tab to the next field, a click on another widget, Enter in the field, and a
// day picked in the date field's calendar pop-up. The roads into a date
// field, and dates as a clerk types them.

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QtTest>

#include <utility>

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

// The roads into a date field: Tab from the field before it, Shift+Tab from
// the one after it, a click into its text, or its text selected whole.
enum class Eingang { Tab, Rueckwaerts, Klick, Markiert };

inline const char *Eingangsname(Eingang weg)
{
    switch (weg) {
    case Eingang::Tab: return "Tab";
    case Eingang::Rueckwaerts: return "Shift+Tab";
    case Eingang::Klick: return "Klick";
    case Eingang::Markiert: return "alles markiert";
    }
    return "";
}

inline bool Betreten(QDateEdit *feld, Eingang weg)
{
    if (!Fokussetzen(feld))
        return false;
    switch (weg) {
    case Eingang::Tab:
        QTest::keyClick(feld, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
    case Eingang::Rueckwaerts:
        QTest::keyClick(feld, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Eingang::Klick: {
        QTest::keyClick(feld, Qt::Key_Tab);
        // Into the text, between the day and the month.
        auto *text = feld->findChild<QLineEdit *>();
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() / 5, text->height() / 2));
        break;
    }
    case Eingang::Markiert:
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        break;
    }
    return QTest::qWaitFor([feld] { return feld->hasFocus(); }, 2000);
}

// Typings and the date each gives with this year 2026, each changing the
// date before it; an invalid date for a typing that is refused.
inline const QList<std::pair<QString, QDate>> &Datumstippungen()
{
    static const QList<std::pair<QString, QDate>> liste{
        {"27.12.2026", QDate(2026, 12, 27)}, {"4.1.27", QDate(2027, 1, 4)},     {"27.12.26", QDate(2026, 12, 27)},
        {"04.01.2027", QDate(2027, 1, 4)},   {"27122026", QDate(2026, 12, 27)}, {"040127", QDate(2027, 1, 4)},
        {"271226", QDate(2026, 12, 27)},     {"31.02.2026", QDate()},           {"27.12.", QDate()},
        {"2712", QDate()}};
    return liste;
}
