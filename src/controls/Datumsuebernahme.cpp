#include "controls/Datumsuebernahme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

Datumsuebernahme::Datumsuebernahme(QWidget *feld, QString (*lesen)(const QWidget *))
    : QObject(feld), m_feld(feld), m_lesen(lesen), m_genommen(lesen(feld))
{
    feld->installEventFilter(this);
}

bool Datumsuebernahme::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt != m_feld) {
        // The time box's edit took a key, or its list was opened.
        if (ereignis->type() == QEvent::KeyPress || ereignis->type() == QEvent::Show)
            m_eingabe = true;
        return false;
    }
    // Entering the field starts from what it shows, also a value the window
    // set with its signals blocked; coming back from the pop-up is no entering.
    if (ereignis->type() == QEvent::FocusIn && !m_meldet
        && static_cast<QFocusEvent *>(ereignis)->reason() != Qt::PopupFocusReason)
        festhalten();
    // The window losing the focus (closing, another window in front) leaves
    // no field: the value is taken when the user leaves it after coming back.
    if (ereignis->type() == QEvent::FocusIn || ereignis->type() == QEvent::FocusOut)
        m_fensterweg = ereignis->type() == QEvent::FocusOut
                       && static_cast<QFocusEvent *>(ereignis)->reason() == Qt::ActiveWindowFocusReason;
    // Tab leaves a date or time edit at once, as it leaves every other field,
    // instead of stepping through day, month and year; typing a section
    // whole and the arrow keys still move between them.
    // What changes the value from here on is the user's.
    if (ereignis->type() == QEvent::KeyPress || ereignis->type() == QEvent::Wheel
        || ereignis->type() == QEvent::MouseButtonPress || ereignis->type() == QEvent::InputMethod)
        m_eingabe = true;
    if (ereignis->type() == QEvent::KeyPress) {
        auto *edit = qobject_cast<QDateTimeEdit *>(m_feld);
        const auto *taste = static_cast<QKeyEvent *>(ereignis);
        const bool zurueck = taste->key() == Qt::Key_Backtab || (taste->modifiers() & Qt::ShiftModifier);
        // From its last section (first, going back) the edit passes the focus on.
        if (edit && (taste->key() == Qt::Key_Tab || taste->key() == Qt::Key_Backtab)
            && !(taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            edit->setCurrentSectionIndex(zurueck ? 0 : edit->sectionCount() - 1);
    }
    return false;
}

Datumsuebernahme::Datumsuebernahme(QDateTimeEdit *feld)
    : Datumsuebernahme(feld, [](const QWidget *w) {
          return static_cast<const QDateTimeEdit *>(w)->dateTime().toString(Qt::ISODateWithMs);
      })
{
    connect(feld, &QDateTimeEdit::dateTimeChanged, this, &Datumsuebernahme::gezeigt);
    connect(feld, &QDateTimeEdit::editingFinished, this, &Datumsuebernahme::pruefen);
    if (feld->displayedSections() & QDateTimeEdit::DateSections_Mask) {
        feld->setCalendarPopup(true);
        // The pop-up sets the field's date before these run (it was connected first).
        QCalendarWidget *kalender = feld->calendarWidget();
        connect(kalender, &QCalendarWidget::clicked, this, &Datumsuebernahme::pruefen);
        connect(kalender, &QCalendarWidget::activated, this, &Datumsuebernahme::pruefen);
    }
}

Datumsuebernahme::Datumsuebernahme(QLineEdit *feld)
    : Datumsuebernahme(feld, [](const QWidget *w) { return static_cast<const QLineEdit *>(w)->text(); })
{
    connect(feld, &QLineEdit::textChanged, this, &Datumsuebernahme::gezeigt);
    connect(feld, &QLineEdit::editingFinished, this, &Datumsuebernahme::pruefen);
}

Datumsuebernahme::Datumsuebernahme(QComboBox *feld)
    : Datumsuebernahme(feld, [](const QWidget *w) { return static_cast<const QComboBox *>(w)->currentText(); })
{
    connect(feld, &QComboBox::currentTextChanged, this, &Datumsuebernahme::gezeigt);
    connect(feld, &QComboBox::activated, this, &Datumsuebernahme::pruefen);
    feld->view()->installEventFilter(this);
    if (feld->lineEdit()) {
        feld->lineEdit()->installEventFilter(this);
        connect(feld->lineEdit(), &QLineEdit::editingFinished, this, &Datumsuebernahme::pruefen);
    }
}

void Datumsuebernahme::festhalten()
{
    m_genommen = m_lesen(m_feld);
    m_eingabe = false;
}

bool Datumsuebernahme::inBearbeitung() const
{
    // A calendar or list pop-up is a window of its own whose parent is the field.
    for (QWidget *w = QApplication::activePopupWidget(); w; w = w->parentWidget())
        if (w == m_feld)
            return true;
    // The wheel turns a field under the mouse without giving it the focus.
    return m_eingabe && (m_feld->hasFocus() || m_feld->underMouse());
}

void Datumsuebernahme::gezeigt()
{
    if (!m_meldet && !inBearbeitung())
        festhalten();
}

void Datumsuebernahme::pruefen()
{
    // A question the rule asks takes the focus away: that road is the same change.
    if (m_meldet || m_fensterweg || m_lesen(m_feld) == m_genommen)
        return;
    festhalten();
    QPointer<Datumsuebernahme> selbst(this);
    m_meldet = true;
    Q_EMIT uebernommen();
    if (!selbst)
        return;
    m_meldet = false;
    festhalten();
}
