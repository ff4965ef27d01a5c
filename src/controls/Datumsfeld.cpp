#include "controls/Datumsfeld.h"

#include "common/DatumundZeittools.h"
#include "common/Meldungen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

const QString kBeispiele =
    QStringLiteral("Bitte geben Sie Tag, Monat und Jahr ein, z. B. 27.12.2026, 27.12.26 oder 271226.");

bool zifferntaste(const QKeyEvent *taste)
{
    return !taste->text().isEmpty() && taste->text().at(0).isDigit()
           && !(taste->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

// A key with Ctrl the text field left to the window (Ctrl+Tab or
// Ctrl+PageDown to another page), not Ctrl or another modifier itself.
bool fenstertaste(const QKeyEvent *taste)
{
    const int k = taste->key();
    return !taste->isAccepted() && (taste->modifiers() & Qt::ControlModifier)
           && !(k >= Qt::Key_Shift && k <= Qt::Key_ScrollLock) && k != Qt::Key_AltGr;
}

} // namespace

Datumsfeld::Datumsfeld(const QString &bezeichnung, QWidget *eltern) : QDateEdit(eltern), m_bezeichnung(bezeichnung)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
}

void Datumsfeld::tippenBeginnen(bool leeren)
{
    m_tippt = true;
    lineEdit()->blockSignals(true);
    if (leeren || (date() == minimumDate() && !specialValueText().isEmpty()))
        lineEdit()->clear();
    // A click or a shortcut elsewhere ends the typing before it acts.
    qApp->installEventFilter(this);
}

void Datumsfeld::tippenVerwerfen()
{
    if (!m_tippt)
        return;
    m_tippt = false;
    qApp->removeEventFilter(this);
    lineEdit()->blockSignals(false);
    setDate(date());
}

bool Datumsfeld::tippenBeenden()
{
    if (!m_tippt)
        return true;
    const QString text = lineEdit()->text().trimmed();
    tippenVerwerfen();
    const bool leerMoeglich = !specialValueText().isEmpty();
    if (text.isEmpty() && leerMoeglich) {
        setDate(minimumDate());
        return true;
    }
    const std::optional<QDate> datum = Datumeingabelesen(text, m_jahrezurueck);
    const QDate erstes = leerMoeglich ? minimumDate().addDays(1) : minimumDate();
    QString meldung;
    if (text.isEmpty())
        meldung = QStringLiteral("Im Feld „%1“ fehlt das Datum.\n").arg(m_bezeichnung) + kBeispiele;
    else if (!datum)
        meldung =
            QStringLiteral("„%1“ ist kein gültiges Datum für das Feld „%2“.\n").arg(text, m_bezeichnung) + kBeispiele;
    else if (*datum < erstes || *datum > maximumDate())
        meldung = QStringLiteral("Das Datum %1 liegt für das Feld „%2“ außerhalb des möglichen Zeitraums vom %3 "
                                 "bis zum %4.")
                      .arg(Datumtextdeutsch(*datum), m_bezeichnung, Datumtextdeutsch(erstes),
                           Datumtextdeutsch(maximumDate()));
    if (!meldung.isEmpty()) {
        Meldungen::warnung(meldung);
        return false;
    }
    setDate(*datum);
    return true;
}

void Datumsfeld::keyPressEvent(QKeyEvent *taste)
{
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(taste);
        return;
    }
    if (!m_tippt) {
        if (zifferntaste(taste) || taste->matches(QKeySequence::Paste))
            tippenBeginnen(true);
        else if (taste->key() == Qt::Key_Backspace || taste->key() == Qt::Key_Delete)
            tippenBeginnen(false);
        else {
            QDateEdit::keyPressEvent(taste);
            return;
        }
    } else {
        switch (taste->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // A refused date neither steps nor presses the window's default button.
            if (tippenBeenden())
                QDateEdit::keyPressEvent(taste);
            else
                taste->accept();
            return;
        case Qt::Key_Escape:
            tippenVerwerfen();
            taste->accept();
            return;
        default:
            break;
        }
    }
    static_cast<QObject *>(lineEdit())->event(taste);
    // The typing ends before the window acts on such a key; a refused date keeps it from the window.
    if (m_tippt && fenstertaste(taste) && !tippenBeenden())
        taste->accept();
}

void Datumsfeld::mousePressEvent(QMouseEvent *maus)
{
    // The calendar opens on the date typed.
    if (tippenBeenden())
        QDateEdit::mousePressEvent(maus);
    else
        maus->accept();
}

#if QT_CONFIG(wheelevent)
void Datumsfeld::wheelEvent(QWheelEvent *rad)
{
    if (tippenBeenden())
        QDateEdit::wheelEvent(rad);
    else
        rad->accept();
}
#endif

void Datumsfeld::focusOutEvent(QFocusEvent *fokus)
{
    // Another window in front or a pop-up of the text field: the typing goes on on coming back.
    if (m_tippt && (fokus->reason() == Qt::ActiveWindowFocusReason || fokus->reason() == Qt::PopupFocusReason)) {
        static_cast<QObject *>(lineEdit())->event(fokus);
        QWidget::focusOutEvent(fokus);
        return;
    }
    tippenBeenden();
    QDateEdit::focusOutEvent(fokus);
}

void Datumsfeld::hideEvent(QHideEvent *ereignis)
{
    tippenVerwerfen();
    QDateEdit::hideEvent(ereignis);
}

bool Datumsfeld::focusNextPrevChild(bool vor)
{
    tippenBeenden();
    return QAbstractSpinBox::focusNextPrevChild(vor);
}

QValidator::State Datumsfeld::validate(QString &text, int &position) const
{
    if (!m_tippt)
        return QDateEdit::validate(text, position);
    static const QRegularExpression zeichen(QStringLiteral(R"(^[\d.,\s]{0,12}$)"));
    return zeichen.match(text).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

void Datumsfeld::fixup(QString &text) const
{
    if (!m_tippt)
        QDateEdit::fixup(text);
}

bool Datumsfeld::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Only while typing: a press elsewhere in the field's window (not on the
    // field or its text field), or a shortcut. A press in another window or
    // a pop-up (the text field's menu) leaves the typing for coming back.
    const auto *ziel = qobject_cast<QWidget *>(objekt);
    const bool druck = ereignis->type() == QEvent::MouseButtonPress || ereignis->type() == QEvent::MouseButtonDblClick;
    if (m_tippt && ((druck && ziel && ziel != this && !isAncestorOf(ziel) && ziel->window() == window())
                    || ereignis->type() == QEvent::Shortcut))
        return !tippenBeenden();
    // Closing the window takes the date before the window's own closing
    // reads it; a refused date keeps the window open.
    if (m_tippt && ereignis->type() == QEvent::Close && objekt == window() && !tippenBeenden()) {
        ereignis->ignore();
        return true;
    }
    return QDateEdit::eventFilter(objekt, ereignis);
}
