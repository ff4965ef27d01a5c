#pragma once
// Data-aware controls: keeps the bound controls of a window in step with the
// current record of their datasets. A control shows its field's value when
// the dataset moves, is read again or leaves edit state; what the user types
// goes into the record at once (the dataset is put into edit state), and the
// dataset's own post writes it. Text edits take at most their column's width.
//
// Supported: QLineEdit, QPlainTextEdit, QComboBox (the text; with a list
// field, a lookup box whose entries carry the keys as item data), QCheckBox,
// QDateEdit (an empty date shows as a blank at the minimum date), QDateTimeEdit
// (date and time), QLabel
// (shown only).

#include <QObject>
#include <QPointer>
#include <QVector>

class Datenmenge;
class QWidget;

// Makes a text field (QLineEdit, QPlainTextEdit) read-only or editable and
// shows which: a read-only field has the window's background instead of the
// white of a field that takes typing; made editable again, it gets back the
// background it had (a mandatory field's colour included).
void Nurlesensetzen(QWidget *feld, bool nurLesen);

class Datenbindung : public QObject
{
    Q_OBJECT
public:
    explicit Datenbindung(QObject *eltern = nullptr);

    // Binds the control to the field (Feldbinden) and shows its value.
    void binden(QWidget *steuerelement, Datenmenge *menge, const QString &feld, const QString &listenfeld = {});

    // Shows the values of every bound control again.
    void anzeigen();
    // Controls bound to the dataset accept no input.
    void setNurLesen(Datenmenge *menge, bool nurLesen);

Q_SIGNALS:
    // The user changed the field (after it went into the record).
    void feldGeaendert(Datenmenge *menge, const QString &feld);

private:
    struct Bindung
    {
        QPointer<QWidget> steuerelement;
        Datenmenge *menge;
        QString feld;
    };
    void anzeigen(const Bindung &bindung);
    void anzeigenFuer(Datenmenge *menge);
    void schreiben(QWidget *steuerelement);
    const Bindung *bindungVon(QWidget *steuerelement) const;

    QVector<Bindung> m_bindungen;
    QVector<Datenmenge *> m_mengen;
    bool m_zeigt = false;
};
