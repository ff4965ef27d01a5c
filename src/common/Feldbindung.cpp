#include "common/Feldbindung.h"

#include "data/Datenmenge.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {
constexpr char feldEigenschaft[] = "velmorFeld";
constexpr char listenfeldEigenschaft[] = "velmorListenfeld";
constexpr char datenmengeEigenschaft[] = "velmorDatenmenge";
} // namespace

void Feldbinden(QWidget *steuerelement, Datenmenge *menge, const QString &feld, const QString &listenfeld)
{
    steuerelement->setProperty(feldEigenschaft, feld);
    steuerelement->setProperty(listenfeldEigenschaft, listenfeld);
    steuerelement->setProperty(datenmengeEigenschaft, QVariant::fromValue(QPointer<QObject>(menge)));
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
