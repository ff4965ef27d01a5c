#include "controls/Textbefehle.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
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
} // namespace

void Textbefehlausfuehren(QWidget *feld, Textbefehl befehl)
{
    if (auto *zeile = qobject_cast<QLineEdit *>(feld))
        ausfuehren(zeile, befehl);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(feld))
        ausfuehren(memo, befehl);
}
