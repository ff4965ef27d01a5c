/*
 * Routes the edit commands of menus and buttons to a text field, and makes Enter act as Tab. Menu
 * actions ask for their target at the moment they are triggered, so one menu serves whichever
 * field the window names then.
 */
#include "controls/Textbefehle.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

namespace {
// A template because QLineEdit and QPlainTextEdit share these method names but no base class that
// declares them.
template<typename Feld> void ausfuehren(Feld *feld, Textbefehl befehl)
{
    switch (befehl) {
    case Textbefehl::Ausschneiden:
        feld->cut();
        break;
    case Textbefehl::Kopieren:
        feld->copy();
        break;
    case Textbefehl::Einfuegen:
        feld->paste();
        break;
    }
}
// Turns Enter into Tab for the fields it watches.
class Enterweiter : public QObject
{
public:
    using QObject::QObject;

protected:
    // Modifiers are not looked at, so Shift+Enter also moves forward. The Tab sent from here
    // passes through this filter again and is let through by the key check. Returning true keeps
    // Enter from the field itself.
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() != QEvent::KeyPress)
            return false;
        const int taste = static_cast<QKeyEvent *>(ereignis)->key();
        if (taste != Qt::Key_Return && taste != Qt::Key_Enter)
            return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(objekt, &tab);
        return true;
    }
};
} // namespace

void Textbefehlausfuehren(QWidget *feld, Textbefehl befehl)
{
    if (auto *zeile = qobject_cast<QLineEdit *>(feld))
        ausfuehren(zeile, befehl);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(feld))
        ausfuehren(memo, befehl);
}

void Entertastewieweiter(const QList<QWidget *> &felder)
{
    // The field owns its filter, which goes when it does.
    for (QWidget *feld : felder)
        feld->installEventFilter(new Enterweiter(feld));
}

Bearbeitenaktionen Bearbeitenmenuefuellen(QMenu *menue, const std::function<QWidget *()> &feld)
{
    const auto aktion = [&](const QString &text, const char *taste, Textbefehl befehl) {
        QAction *a = menue->addAction(text);
        a->setShortcut(QKeySequence(QLatin1String(taste)));
        a->setShortcutContext(Qt::WindowShortcut);
        // The field function is captured by copy because the action outlives this call; with the
        // menu as context, the connection ends when the menu is destroyed.
        QObject::connect(a, &QAction::triggered, menue, [feld, befehl] { Textbefehlausfuehren(feld(), befehl); });
        return a;
    };
    return {aktion(QStringLiteral("&Ausschneiden"), "Ctrl+X", Textbefehl::Ausschneiden),
            aktion(QStringLiteral("&Kopieren"), "Ctrl+C", Textbefehl::Kopieren),
            aktion(QStringLiteral("&Einfügen"), "Ctrl+V", Textbefehl::Einfuegen)};
}
