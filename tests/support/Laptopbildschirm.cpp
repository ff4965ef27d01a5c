#include "Laptopbildschirm.h"

#include "common/Bildschirm.h"

#include <QCoreApplication>
#include <QWidget>

void Laptopzeigen(QWidget *fenster)
{
    Fensterindenbildschirm(fenster, kLaptop);
    fenster->show();
    QCoreApplication::processEvents();
    if (fenster->windowState() & Qt::WindowMaximized) {
        fenster->setWindowState(Qt::WindowNoState);
        fenster->resize(kLaptop.marginsRemoved(kRahmen).size());
        QCoreApplication::processEvents();
    }
}
