/*
 * Attaches a dataset field to an input control and limits the control's text to the column's
 * width. Feldbinden stores the binding in dynamic properties, from which the three query functions
 * read it back, so no separate registry is needed. The width travels from Feldbreite to
 * Textbreitesetzen, which installs Zeichengrenze to repair characters cut in half.
 */
#include "common/Feldbindung.h"

#include "data/Datenmenge.h"
#include "data/Tabelle.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <QVariant>
#include <QWidget>

namespace {
// Writer and readers share these names; a different spelling would make a control look unbound.
constexpr char feldEigenschaft[] = "velmorFeld";
constexpr char listenfeldEigenschaft[] = "velmorListenfeld";
constexpr char datenmengeEigenschaft[] = "velmorDatenmenge";

// A line edit cuts what is typed, pasted or set at its maximum length in
// UTF-16 units: this takes out the half of a character that the cut leaves.
class Zeichengrenze : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &text, int &position) const override
    {
        // The index moves on only past units that are kept, since after a removal the next unit
        // already stands at i.
        for (qsizetype i = 0; i < text.size();) {
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                i += 2;
            } else if (text.at(i).isSurrogate()) {
                text.remove(i, 1);
                if (i < position)
                    --position;
            } else {
                ++i;
            }
        }
        // Input is repaired but not refused.
        return Acceptable;
    }
};
} // namespace

QString Textkuerzen(const QString &text, qsizetype breite)
{
    if (breite <= 0 || text.size() <= breite)
        return text;
    // With width 3, two letters and a surrogate pair (4 units) are cut after the first half, which
    // then goes too, leaving the two letters.
    QString gekuerzt = text.left(breite);
    if (gekuerzt.back().isHighSurrogate())
        gekuerzt.chop(1);
    return gekuerzt;
}

void Textbreitesetzen(QLineEdit *edit, int breite)
{
    if (!edit || breite <= 0)
        return;
    // An existing validator stays in place. Ours comes before setMaxLength, which may cut a text
    // already present; the edit owns it.
    if (!edit->validator())
        edit->setValidator(new Zeichengrenze(edit));
    edit->setMaxLength(breite);
}

void Feldbinden(QWidget *steuerelement, Datenmenge *menge, const QString &feld, const QString &listenfeld)
{
    steuerelement->setProperty(feldEigenschaft, feld);
    steuerelement->setProperty(listenfeldEigenschaft, listenfeld);
    // The QPointer turns null when the dataset is destroyed.
    steuerelement->setProperty(datenmengeEigenschaft, QVariant::fromValue(QPointer<QObject>(menge)));
    // A text never gets longer than its column takes.
    QLineEdit *edit = qobject_cast<QLineEdit *>(steuerelement);
    // A lookup box shows values of another field, so this field's width does not apply. lineEdit()
    // is null for a box that is not editable.
    if (auto *box = qobject_cast<QComboBox *>(steuerelement); box && listenfeld.isEmpty())
        edit = box->lineEdit();
    if (edit && menge)
        Textbreitesetzen(edit, Feldbreite(*menge, feld));
}

int Feldbreite(Datenmenge &menge, const QString &feld)
{
    const Spalte *spalte = nullptr;
    if (const int index = menge.feldindex(feld); index >= 0) {
        spalte = &menge.spalte(index);
    } else if (auto *tabelle = qobject_cast<Tabelle *>(&menge); tabelle && menge.verbindung()
                                                                 && menge.verbindung()->verbunden()) {
        // A table not opened yet: the catalogue knows its columns.
        if (const Tabellenschema *schema = menge.verbindung()->tabellenschema(tabelle->tableName()))
            if (const int i = schema->index(feld); i >= 0)
                spalte = &schema->spalten.at(i);
    }
    // 0 makes Textbreitesetzen leave the edit alone.
    return spalte && spalte->art == Feldart::Text ? spalte->laenge : 0;
}

QString Datenfeld(const QWidget *steuerelement) { return steuerelement->property(feldEigenschaft).toString(); }

QString Listenfeld(const QWidget *steuerelement)
{
    return steuerelement->property(listenfeldEigenschaft).toString();
}

Datenmenge *Felddatenmenge(const QWidget *steuerelement)
{
    return qobject_cast<Datenmenge *>(
        steuerelement->property(datenmengeEigenschaft).value<QPointer<QObject>>().data());
}
