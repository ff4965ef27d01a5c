/*
 * Fits a window into the free area of its screen and passes minimising on to the other windows.
 * Fensterindenbildschirm takes the frame off the free area; if the window's minimum still does not
 * fit, the contents move into a scroll area, either the part between the bars or the whole layout,
 * and then minimum size and size are capped. Properties on the widgets mark the bars and the
 * windows already converted, so a further call only adjusts sizes.
 */
#include "common/Bildschirm.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace {
// Set on a window once its contents have moved into a scroll area, so that they are not wrapped a
// second time.
const char *const kEingepasst = "velmorImBildschirm";
const char *const kLeiste = "velmorLeiste";

bool passt(const QSize &groesse, const QSize &frei)
{
    return groesse.width() <= frei.width() && groesse.height() <= frei.height();
}

// A bar, a dialog's button box, or a row of nothing but push buttons (a
// dialog's "OK" and "Abbrechen").
bool istLeiste(QLayoutItem *item)
{
    // Spacers are ignored, but a row without a single push button is no bar.
    if (QLayout *zeile = item->layout()) {
        bool knopf = false;
        for (int i = 0; i < zeile->count(); ++i) {
            QLayoutItem *teil = zeile->itemAt(i);
            if (teil->spacerItem())
                continue;
            if (!qobject_cast<QPushButton *>(teil->widget()))
                return false;
            knopf = true;
        }
        return knopf;
    }
    const QWidget *w = item->widget();
    return w && (w->property(kLeiste).toBool() || qobject_cast<const QStatusBar *>(w)
                 || qobject_cast<const QMenuBar *>(w) || qobject_cast<const QToolBar *>(w)
                 || qobject_cast<const QDialogButtonBox *>(w));
}

// The items of a column between its bars move onto the page (their widgets
// with them); answers where they stood, -1 when the layout is no column with bars.
int zwischenDenLeistenVerschieben(QLayout *layout, QVBoxLayout *seite)
{
    auto *spalte = qobject_cast<QBoxLayout *>(layout);
    if (!spalte || spalte->direction() != QBoxLayout::TopToBottom)
        return -1;
    int oben = 0;
    while (oben < spalte->count() && istLeiste(spalte->itemAt(oben)))
        ++oben;
    // The scan from below stops at oben, so a column made up of bars alone ends with oben == unten
    // and is left as it is.
    int unten = spalte->count();
    while (unten > oben && istLeiste(spalte->itemAt(unten - 1)))
        --unten;
    if ((oben == 0 && unten == spalte->count()) || oben == unten)
        return -1;
    seite->setSpacing(spalte->spacing());
    for (int i = oben; i < unten; ++i) {
        // Each takeAt moves the later items up, so the next one is again at oben. The stretch
        // belongs to the position and has to be read before the item leaves.
        const int dehnung = spalte->stretch(oben);
        QLayoutItem *item = spalte->takeAt(oben);
        if (QWidget *w = item->widget()) {
            seite->addWidget(w, dehnung, item->alignment());
            // The page makes an item of its own for the widget, so the old one is freed. A nested
            // layout or a spacer is itself the item and lives on in the page.
            delete item;
        } else if (QLayout *l = item->layout()) {
            seite->addLayout(l, dehnung);
        } else {
            seite->addItem(item);
        }
    }
    return oben;
}
// A bar wider than the screen scrolls sideways: its buttons stay reachable.
void breiteLeistenRollen(QBoxLayout *spalte, int fensterbreite)
{
    // The width a bar can use is the window's, less the side margins of the column.
    const int breite = fensterbreite - spalte->contentsMargins().left() - spalte->contentsMargins().right();
    for (int i = 0; i < spalte->count(); ++i) {
        QLayoutItem *item = spalte->itemAt(i);
        QWidget *leiste = item->widget();
        if (!leiste || !istLeiste(item) || leiste->minimumSizeHint().width() <= breite)
            continue;
        auto *bereich = new QScrollArea;
        bereich->setObjectName(leiste->objectName() + QStringLiteral("Bereich"));
        bereich->setFrameShape(QFrame::NoFrame);
        bereich->setWidgetResizable(true);
        bereich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        bereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // A scroll area is no bar by its type, so the wrapper needs the mark to be recognised as
        // one by istLeiste.
        bereich->setProperty(kLeiste, true);
        const int dehnung = spalte->stretch(i);
        // This deletes only the layout item; the bar itself lives on and gets the scroll area as
        // its new parent in setWidget.
        delete spalte->takeAt(i);
        spalte->insertWidget(i, bereich, dehnung);
        bereich->setWidget(leiste);
        // Room for the horizontal scroll bar is added to the bar's height, so it does not cover
        // the buttons.
        bereich->setFixedHeight(leiste->sizeHint().height() + bereich->horizontalScrollBar()->sizeHint().height());
    }
}
} // namespace

void Leistemarkieren(QWidget *leiste)
{
    if (leiste)
        leiste->setProperty(kLeiste, true);
}

QMargins Fensterrahmen(const QWidget *fenster)
{
    const QMargins ueblich(4, 30, 4, 4);
    if (!fenster || !fenster->windowHandle() || !fenster->isVisible())
        return ueblich;
    // Margins of zero on all sides are treated as not known, and the usual ones are used instead.
    const QMargins eigener = fenster->windowHandle()->frameMargins();
    return eigener.isNull() ? ueblich : eigener;
}

void Fensterindenbildschirm(QWidget *fenster, const QRect &bildschirm)
{
    if (!fenster || bildschirm.isEmpty())
        return;
    // With the usual frame, 1366 by 768 pixels leave 1358 by 734 for the window itself.
    const QRect frei = bildschirm.marginsRemoved(Fensterrahmen(fenster));
    // the size the window asks for before its contents scroll
    const QSize gewuenscht = fenster->testAttribute(Qt::WA_Resized) ? fenster->size() : fenster->sizeHint();
    QLayout *layout = fenster->layout();
    if (layout && !fenster->property(kEingepasst).toBool() && !passt(fenster->minimumSizeHint(), frei.size())) {
        fenster->setProperty(kEingepasst, true);
        auto *seite = new QWidget;
        auto *bereich = new QScrollArea(fenster);
        bereich->setObjectName(QStringLiteral("Bildschirmbereich"));
        bereich->setFrameShape(QFrame::NoFrame);
        bereich->setWidgetResizable(true);
        auto *zwischen = new QVBoxLayout(seite);
        zwischen->setContentsMargins(0, 0, 0, 0);
        QLayout *aussen = layout;
        if (const int stelle = zwischenDenLeistenVerschieben(layout, zwischen); stelle >= 0) {
            // the bars stay; what lay between them scrolls
            static_cast<QBoxLayout *>(layout)->insertWidget(stelle, bereich, 1);
            breiteLeistenRollen(static_cast<QBoxLayout *>(layout), frei.width());
        } else {
            // the layout moves with its widgets onto the scroll area's page
            delete zwischen;
            // setLayout also moves the layout's widgets to the page and leaves the window free for
            // a new layout. zwischen had to go first, because a widget takes only one layout.
            seite->setLayout(layout);
            aussen = new QVBoxLayout(fenster);
            aussen->setContentsMargins(0, 0, 0, 0);
            aussen->addWidget(bereich);
        }
        // The page goes in only after it has its layout; QScrollArea would not show a page whose
        // layout is added later.
        bereich->setWidget(seite);
        // The minimum the old layout gave the window no longer holds.
        fenster->setMinimumSize(0, 0);
        // Applies the new layout at once, so that the resize below does not meet the old minimum.
        aussen->activate();
    }
    fenster->setMinimumSize(fenster->minimumSize().boundedTo(frei.size()));
    // Width and height are capped separately: 1600 by 600 in a free area of 1358 by 734 becomes
    // 1358 by 600.
    fenster->resize(gewuenscht.boundedTo(frei.size()));
}

void Fensterindenbildschirm(QWidget *fenster)
{
    if (!fenster)
        return;
    QScreen *bildschirm = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (bildschirm)
        Fensterindenbildschirm(fenster, bildschirm->availableGeometry());
}

void Anwendungminimieren(QWidget *fenster)
{
    // Skipping windows that are already minimised ends the chain when several windows carry the
    // filter, as each one minimised here calls this function again.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != fenster && w->isVisible() && !w->isMinimized() && w->isWindow() && w->parentWidget() == nullptr)
            w->showMinimized();
}

namespace {
class Minimierwaechter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        // The cast holds because Anwendungmitminimieren installs the filter on a QWidget.
        auto *fenster = static_cast<QWidget *>(objekt);
        if (ereignis->type() == QEvent::WindowStateChange && fenster->isMinimized())
            Anwendungminimieren(fenster);
        // The event is only watched; the window still handles it itself.
        return false;
    }
};
} // namespace

void Anwendungmitminimieren(QWidget *fenster)
{
    // Changing a window flag hides a window that is already shown, so this belongs before show().
    fenster->setWindowFlag(Qt::WindowMinimizeButtonHint);
    // The window owns the filter, which is deleted with it. Each call adds another one.
    fenster->installEventFilter(new Minimierwaechter(fenster));
}
