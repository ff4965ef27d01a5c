/*
 * Carries values both ways between controls and the current record of their datasets. binden
 * records the pair and connects both directions: signals of the dataset lead through anzeigenFuer
 * to anzeigen, and a control's change signal leads to schreiben, which sets the value in the
 * record and emits feldGeaendert. Both paths share m_zeigt, which is set while values are being
 * shown, so that the signals this causes are not taken for typing. Nurlesensetzen works without a
 * binding and changes a text field's background along with its read-only state.
 */
#include "common/Datenbindung.h"

#include "common/Feldbindung.h"
#include "data/Datenmenge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>

namespace {

// Stands for "no date", since a date edit cannot be empty: it is shown as a blank and written to
// the record as a null value.
const QDate kLeeresDatum(1900, 1, 1);

} // namespace

Datenbindung::Datenbindung(QObject *eltern) : QObject(eltern) {}

void Datenbindung::binden(QWidget *w, Datenmenge *menge, const QString &feld, const QString &listenfeld)
{
    Feldbinden(w, menge, feld, listenfeld);
    m_bindungen.append({w, menge, feld});
    // A dataset is connected once, however many controls share it; otherwise each change would
    // refresh them several times over.
    if (!m_mengen.contains(menge)) {
        m_mengen.append(menge);
        connect(menge, &Datenmenge::bewegt, this, [this, menge] { anzeigenFuer(menge); });
        connect(menge, &Datenmenge::geaendert, this, [this, menge] { anzeigenFuer(menge); });
        // Entering edit state must not refresh the controls: schreiben calls edit() before
        // setValue, and the old value would replace what was just typed.
        connect(menge, &Datenmenge::zustandGeaendert, this, [this, menge] {
            if (menge->state() == Zustand::Anzeigen || menge->state() == Zustand::Inaktiv)
                anzeigenFuer(menge);
        });
    }
    // Feldbinden limits a line edit, and an editable box that stores its
    // text, to the column's width already.
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        // textEdited comes from typing only, not from setText; the signals used for the other
        // controls also fire when the program sets a value.
        connect(e, &QLineEdit::textEdited, this, [this, e] { schreiben(e); });
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        connect(p, &QPlainTextEdit::textChanged, this, [this, p] { schreiben(p); });
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        connect(c, &QComboBox::currentTextChanged, this, [this, c] { schreiben(c); });
    } else if (auto *k = qobject_cast<QCheckBox *>(w)) {
        connect(k, &QCheckBox::toggled, this, [this, k] { schreiben(k); });
    } else if (auto *d = qobject_cast<QDateEdit *>(w)) {
        // Qt shows the special text at the minimum date, so these two settings work only together.
        d->setMinimumDate(kLeeresDatum);
        d->setSpecialValueText(QStringLiteral(" "));
        d->setCalendarPopup(true);
        connect(d, &QDateEdit::dateChanged, this, [this, d] { schreiben(d); });
    } else if (auto *z = qobject_cast<QDateTimeEdit *>(w)) {
        // QDateEdit derives from QDateTimeEdit, so it has to be tested before this branch.
        z->setCalendarPopup(true);
        connect(z, &QDateTimeEdit::dateTimeChanged, this, [this, z] { schreiben(z); });
    }
    anzeigen(m_bindungen.last());
}

const Datenbindung::Bindung *Datenbindung::bindungVon(QWidget *w) const
{
    for (const Bindung &b : m_bindungen)
        if (b.steuerelement == w)
            return &b;
    return nullptr;
}

void Datenbindung::anzeigen()
{
    for (const Bindung &b : std::as_const(m_bindungen))
        anzeigen(b);
}

void Datenbindung::anzeigenFuer(Datenmenge *menge)
{
    for (const Bindung &b : std::as_const(m_bindungen))
        if (b.menge == menge)
            anzeigen(b);
}

void Datenbindung::anzeigen(const Bindung &b)
{
    QWidget *w = b.steuerelement;
    // The pointer turns null when the control is deleted, while its entry stays in the list.
    if (!w)
        return;
    // An empty dataset in the state Anzeigen has no record to show; in another state its field is
    // read even so.
    const bool daten = b.menge->active() && !(b.menge->isEmpty() && b.menge->state() == Zustand::Anzeigen)
                       && b.menge->hasField(b.feld);
    const QVariant wert = daten ? b.menge->value(b.feld) : QVariant();
    // The former value comes back at the end, so a nested call does not lift the guard while an
    // outer one is still showing values.
    const bool vorher = m_zeigt;
    m_zeigt = true;
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        const QString t = b.menge->active() && b.menge->hasField(b.feld) ? b.menge->anzeigetext(b.feld, wert) : QString();
        // Equal text is left alone, because setText would move the cursor to the end while the
        // user is typing.
        if (e->text() != t)
            e->setText(t);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        if (p->toPlainText() != wert.toString())
            p->setPlainText(wert.toString());
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        const QString liste = Listenfeld(w);
        // A lookup box is searched for the key in its item data, a plain box for the text,
        // ignoring case.
        int index = liste.isEmpty() ? c->findText(wert.toString(), Qt::MatchFixedString) : c->findData(wert);
        if (index >= 0)
            c->setCurrentIndex(index);
        else if (c->isEditable())
            c->setEditText(wert.toString());
        else
            c->setCurrentIndex(-1);
    } else if (auto *k = qobject_cast<QCheckBox *>(w)) {
        k->setChecked(wert.toBool());
    } else if (auto *d = qobject_cast<QDateEdit *>(w)) {
        const QDate tag = wert.toDate().isValid() ? wert.toDate() : wert.toDateTime().date();
        d->setDate(tag.isValid() ? tag : kLeeresDatum);
    } else if (auto *z = qobject_cast<QDateTimeEdit *>(w)) {
        const QDateTime zeit = wert.toDateTime();
        // There is no blank here as with a pure date, so a missing value appears as the control's
        // minimum.
        z->setDateTime(zeit.isValid() ? zeit : z->minimumDateTime());
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        l->setText(b.menge->active() && b.menge->hasField(b.feld) ? b.menge->anzeigetext(b.feld, wert) : QString());
    }
    m_zeigt = vorher;
}

void Datenbindung::schreiben(QWidget *w)
{
    // Without this, merely moving to another record could put the dataset into edit state.
    if (m_zeigt)
        return;
    const Bindung *b = bindungVon(w);
    if (!b || !b->menge->active())
        return;
    QVariant wert;
    if (auto *e = qobject_cast<QLineEdit *>(w))
        wert = e->text();
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        wert = p->toPlainText();
    else if (auto *c = qobject_cast<QComboBox *>(w))
        wert = Listenfeld(w).isEmpty() ? QVariant(c->currentText()) : c->currentData();
    else if (auto *k = qobject_cast<QCheckBox *>(w))
        wert = k->isChecked();
    else if (auto *d = qobject_cast<QDateEdit *>(w))
        wert = d->date() == kLeeresDatum ? QVariant() : QVariant(d->date());
    else if (auto *z = qobject_cast<QDateTimeEdit *>(w))
        wert = z->dateTime();
    else
        return;
    // Copies, because b points into m_bindungen, and a slot run by the calls below could bind
    // another control and so move the entries.
    Datenmenge *menge = b->menge;
    const QString feld = b->feld;
    if (menge->state() == Zustand::Anzeigen) {
        // A signal that brings no new value does not start an edit.
        if (menge->value(feld) == wert)
            return;
        menge->edit();
    }
    menge->setValue(feld, wert);
    Q_EMIT feldGeaendert(menge, feld);
}

void Datenbindung::setNurLesen(Datenmenge *menge, bool nurLesen)
{
    for (const Bindung &b : std::as_const(m_bindungen)) {
        if (b.menge != menge || !b.steuerelement)
            continue;
        QWidget *w = b.steuerelement;
        // Text fields stay enabled, so their contents can still be selected and copied; labels
        // take no input and are left out.
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w))
            Nurlesensetzen(w, nurLesen);
        else if (!qobject_cast<QLabel *>(w))
            w->setEnabled(!nurLesen);
    }
}

namespace {
// The background a text field had before it was made read-only.
const char *const kEigenerHintergrund = "velmorEigenerHintergrund";
} // namespace

void Nurlesensetzen(QWidget *feld, bool nurLesen)
{
    if (auto *e = qobject_cast<QLineEdit *>(feld))
        e->setReadOnly(nurLesen);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(feld))
        p->setReadOnly(nurLesen);
    else
        return;
    const QVariant eigen = feld->property(kEigenerHintergrund);
    // The saved colour also marks the field as read-only. A repeated call ends here, so the
    // window's colour is not saved over the field's own.
    if (nurLesen == eigen.isValid())
        return;
    QPalette palette = feld->palette();
    if (nurLesen) {
        // The colour has to be saved before the next line overwrites it.
        feld->setProperty(kEigenerHintergrund, palette.color(QPalette::Base));
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    } else {
        palette.setColor(QPalette::Base, eigen.value<QColor>());
        // Setting an invalid QVariant removes the property, and with it the mark.
        feld->setProperty(kEigenerHintergrund, QVariant());
    }
    feld->setPalette(palette);
}
