/*
 * Matches the field entries configured for a window with the bound controls found in a container,
 * and uses the match to order tabs and to check and colour mandatory fields. Steuerelementfeldname
 * supplies the key for the match, Feldsteuerelemente the controls. Colours are set in each
 * control's own palette, so a red or marked field stays so until Feldfarbenzuruecksetzen or
 * another colouring overwrites it.
 */
#include "common/Pflichtfelder.h"

#include "common/Farben.h"
#include "common/Feldbindung.h"
#include "common/Feldreihenfolge.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace {

bool lookup(const QWidget *w) { return qobject_cast<const QComboBox *>(w) && !Listenfeld(w).isEmpty(); }

bool feldsteuerelement(const QWidget *w)
{
    return (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)) && !Datenfeld(w).isEmpty();
}

// The cast needs no check: callers pass only controls that feldsteuerelement accepted, so what is
// not a line edit is a combo box.
QString feldtext(const QWidget *w)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    return static_cast<const QComboBox *>(w)->currentText();
}

void feldsteuerelementeSammeln(QWidget *eltern, QList<QWidget *> &gefunden)
{
    for (QObject *kind : eltern->children()) {
        auto *w = qobject_cast<QWidget *>(kind);
        // Child dialogs are windows with fields of their own, so the search stops at them. A field
        // control is not searched further inside.
        if (!w || w->isWindow())
            continue;
        if (feldsteuerelement(w))
            gefunden << w;
        else
            feldsteuerelementeSammeln(w, gefunden);
    }
}

void faerben(QWidget *w, const QColor &farbe)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Base, farbe);
    // Styles may paint a combo box with the button colour instead of the base colour, so both are
    // set.
    if (qobject_cast<QComboBox *>(w))
        palette.setColor(QPalette::Button, farbe);
    w->setPalette(palette);
}

// Index among the sibling widgets.
int widgetindex(const QWidget *w)
{
    // Only widgets count, so layouts and other plain objects among the children do not shift the
    // index: with the children layout, label, edit, the edit has index 1. The widget must have a
    // parent.
    int index = 0;
    for (const QObject *kind : w->parent()->children()) {
        if (kind == w)
            return index;
        if (kind->isWidgetType())
            ++index;
    }
    return -1;
}

QStringList pflichtfeldnamen(const QString &fenstername)
{
    QStringList namen;
    for (const Feldeintrag &eintrag : Feldreihenfolgelesen(fenstername))
        if (eintrag.benoetigt)
            namen << eintrag.feld;
    return namen;
}

} // namespace

QString Steuerelementfeldname(const QWidget *steuerelement)
{
    if (!feldsteuerelement(steuerelement))
        return {};
    QString name = Datenfeld(steuerelement);
    if (lookup(steuerelement))
        name = name == u"FuehrungenAltersstruktur" ? QStringLiteral("Altersstruktur") : Listenfeld(steuerelement);
    // The prefix tells apart fields of the same name in the two tables; controls bound to another
    // dataset, or to none, keep the bare name.
    const Datenmenge *menge = Felddatenmenge(steuerelement);
    if (datenbank && menge && menge == datenbank->Fuehrungen)
        return QStringLiteral("Angebote.") + name;
    if (datenbank && menge && menge == datenbank->Gruppen)
        return QStringLiteral("Gruppen.") + name;
    return name;
}

QList<QWidget *> Feldsteuerelemente(QWidget *container)
{
    QList<QWidget *> gefunden;
    feldsteuerelementeSammeln(container, gefunden);
    return gefunden;
}

void Tabreihenfolgesetzen(QWidget *container, const QString &fenstername)
{
    const QList<Feldeintrag> eintraege = Feldreihenfolgelesen(fenstername);
    if (eintraege.isEmpty())
        return;
    // The container's direct children that take part in the tab order, in their present order.
    QList<QWidget *> reihenfolge;
    // The focus chain is a ring through the whole window, so the walk ends when it is back at the
    // container.
    for (QWidget *w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain())
        if (w->parentWidget() == container && (w->focusPolicy() & Qt::TabFocus))
            reihenfolge << w;
    QList<QWidget *> kinder;
    for (QObject *kind : container->children())
        if (auto *w = qobject_cast<QWidget *>(kind); w && feldsteuerelement(w))
            kinder << w;
    for (int i = 0; i < eintraege.size(); ++i) {
        const QString &feld = eintraege[i].feld;
        for (QWidget *w : kinder) {
            const QString eigenesFeld = lookup(w) ? Listenfeld(w) : Datenfeld(w);
            if (eigenesFeld != feld && Steuerelementfeldname(w) != feld)
                continue;
            // With the order a, b, c and the entries c, a, the first pass gives c, a, b and the
            // second leaves a at place 1. qMin keeps the place within a list shorter than the
            // entries. A control that takes no tab focus is not in the list and is not inserted.
            if (reihenfolge.removeOne(w))
                reihenfolge.insert(qMin(i, int(reihenfolge.size())), w);
            break;
        }
    }
    // Each call places the second widget behind the first, so the pairs must be linked from front
    // to back.
    for (int i = 1; i < reihenfolge.size(); ++i)
        QWidget::setTabOrder(reihenfolge[i - 1], reihenfolge[i]);
}

int Pflichtfelderpruefen(QWidget *container, const QString &fenstername, int position)
{
    const QList<QWidget *> felder = Feldsteuerelemente(container);
    for (const QString &name : pflichtfeldnamen(fenstername)) {
        const auto w = std::find_if(felder.begin(), felder.end(),
                                    [&](const QWidget *f) { return Steuerelementfeldname(f) == name; });
        if (w == felder.end() || !feldtext(*w).isEmpty())
            continue;
        faerben(*w, Qt::red);
        // Later entries overwrite the position, so "last" follows the order of the section, not
        // that of the controls.
        position = widgetindex(*w);
    }
    return position;
}

void Pflichtfeldermarkieren(QWidget *container, const QString &fenstername)
{
    if (Globalkonfig.pflichtfeldmarkierungsfarbe <= 0)
        return;
    const QColor farbe = TColorzuQColor(TColor(Globalkonfig.pflichtfeldmarkierungsfarbe));
    const QStringList namen = pflichtfeldnamen(fenstername);
    for (QWidget *w : Feldsteuerelemente(container))
        if (namen.contains(Steuerelementfeldname(w)))
            faerben(w, farbe);
}

void Feldfarbenzuruecksetzen(QWidget *container)
{
    for (QWidget *w : Feldsteuerelemente(container)) {
        // The default palette for this widget's class; only the two roles that faerben changes are
        // copied from it.
        const QPalette standard = QApplication::palette(w);
        QPalette palette = w->palette();
        palette.setColor(QPalette::Base, standard.color(QPalette::Base));
        palette.setColor(QPalette::Button, standard.color(QPalette::Button));
        w->setPalette(palette);
    }
}
