#include "common/Bildschirm.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace {
const char *const kEingepasst = "velmorImBildschirm";

bool passt(const QSize &groesse, const QSize &frei)
{
    return groesse.width() <= frei.width() && groesse.height() <= frei.height();
}
} // namespace

void Fensterindenbildschirm(QWidget *fenster, const QRect &frei)
{
    if (!fenster || frei.isEmpty())
        return;
    QLayout *layout = fenster->layout();
    if (layout && !fenster->property(kEingepasst).toBool() && !passt(fenster->minimumSizeHint(), frei.size())) {
        fenster->setProperty(kEingepasst, true);
        // The layout moves with its widgets onto the scroll area's page.
        auto *seite = new QWidget;
        seite->setLayout(layout);
        auto *bereich = new QScrollArea(fenster);
        bereich->setObjectName(QStringLiteral("Bildschirmbereich"));
        bereich->setFrameShape(QFrame::NoFrame);
        bereich->setWidgetResizable(true);
        bereich->setWidget(seite);
        auto *aussen = new QVBoxLayout(fenster);
        aussen->setContentsMargins(0, 0, 0, 0);
        aussen->addWidget(bereich);
        // The minimum the old layout gave the window no longer holds.
        fenster->setMinimumSize(0, 0);
        aussen->activate();
    }
    fenster->setMinimumSize(fenster->minimumSize().boundedTo(frei.size()));
    const QSize gewuenscht = fenster->testAttribute(Qt::WA_Resized) ? fenster->size() : fenster->sizeHint();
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
        auto *fenster = static_cast<QWidget *>(objekt);
        if (ereignis->type() == QEvent::WindowStateChange && fenster->isMinimized())
            Anwendungminimieren(fenster);
        return false;
    }
};
} // namespace

void Anwendungmitminimieren(QWidget *fenster)
{
    fenster->setWindowFlag(Qt::WindowMinimizeButtonHint);
    fenster->installEventFilter(new Minimierwaechter(fenster));
}
