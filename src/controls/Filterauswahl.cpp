/*
 * Sizes the closed box by a character count instead of by its entries, measures the list afresh at
 * each opening, and answers tooltip requests itself when the chosen entry is cut off.
 */
#include "controls/Filterauswahl.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolTip>

Filterauswahl::Filterauswahl(QWidget *eltern, int zeichen) : QComboBox(eltern)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(zeichen);
}

void Filterauswahl::showPopup()
{
    // as wide as the longest entry, a scroll bar beside the entries when they do not all show
    QAbstractItemView *liste = view();
    // The column's size hint leaves out the list's frame, so that is added on both sides.
    int breite = liste->sizeHintForColumn(modelColumn()) + 2 * liste->frameWidth();
    if (count() > maxVisibleItems())
        breite += liste->verticalScrollBar()->sizeHint().width();
    liste->setMinimumWidth(breite);
    QComboBox::showPopup();
}

bool Filterauswahl::event(QEvent *ereignis)
{
    // A tooltip set on the box goes first. The width compared is that of the text area alone,
    // without arrow and frame.
    if (ereignis->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QRect feld = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        if (fontMetrics().horizontalAdvance(currentText()) > feld.width()) {
            QToolTip::showText(static_cast<QHelpEvent *>(ereignis)->globalPos(), currentText(), this);
            return true;
        }
    }
    return QComboBox::event(ereignis);
}
