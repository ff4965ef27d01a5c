#pragma once
// The ribbon of the module windows: pages of text buttons, the round close
// button at the left and the quick-access buttons ("über diese Software",
// "Anwenderhandbuch öffnen") 16 pixels from the right edge.

#include <QList>
#include <QObject>
#include <QString>

class QIcon;
class QTabWidget;
class QToolButton;
class QWidget;

QToolButton *Ribbonknopf(const QString &text, QWidget *eltern);
// The same with its object name (saved views find it by name) and its hint.
QToolButton *Ribbonknopf(const QString &text, const QString &name, QWidget *eltern, const QString &hinweis = {});
// A command whose window comes with a later part of the program: disabled,
// its hint ending in "in Vorbereitung". Rules that enable commands by the
// state of a list leave such a command alone (Befehlinvorbereitung).
void Befehlzurueckstellen(QWidget *befehl);
bool Befehlinvorbereitung(const QWidget *befehl);
// The image of a button that shows only its image, at `kante` pixels: its
// disabled form is grey and faint, so that a command the user may not give
// looks so whatever the style draws (a grey image would look the same).
QIcon Symbolbild(const QIcon &bild, int kante);
// A ribbon page holding the buttons in a row.
QWidget *Ribbonseite(const QList<QToolButton *> &knoepfe);

// A ribbon with a page much taller than the others: the ribbon is as high as
// the page shown (a tab widget asks for the height of its tallest page), so
// that the other pages leave the window's list its rows. It keeps its height
// while its page stays.
void Ribbonseitenhoch(QTabWidget *ribbon);

struct Ribbonecken
{
    QToolButton *schliessen, *info, *handbuch;
};
// Puts the close button and the quick-access buttons into the ribbon's corners;
// the info button asks for the about box (Ribbonsignale::infoGewuenscht), the
// manual button opens the user manual with the keyword. The caller connects
// the close button.
Ribbonecken Ribboneckenaufbauen(QTabWidget *ribbon, QWidget *fenster, const QString &handbuchstichwort);

// What the ribbons of all windows ask of the program. The about box is the
// application's own window: the program's start connects infoGewuenscht to it.
class Ribbonsignale : public QObject
{
    Q_OBJECT
signals:
    void infoGewuenscht();
};
Ribbonsignale &Ribbonereignisse();
