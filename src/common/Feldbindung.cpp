#include "common/Feldbindung.h"

#include "data/Datenmenge.h"
#include "data/Tabelle.h"

#include <QComboBox>
#include <QLineEdit>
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
    // A text never gets longer than its column takes.
    QLineEdit *edit = qobject_cast<QLineEdit *>(steuerelement);
    if (auto *box = qobject_cast<QComboBox *>(steuerelement); box && listenfeld.isEmpty())
        edit = box->lineEdit();
    if (edit && menge)
        if (const int breite = Feldbreite(*menge, feld); breite > 0)
            edit->setMaxLength(breite);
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
