#pragma once
// The answer of a test to the import's column choice: the given fields are
// taken in order, then the import runs.

#include "output/Importspaltenwahl.h"

#include <QDialog>
#include <QListWidget>
#include <QStringList>

#include <functional>

inline std::function<int(QDialog &)> Importspaltenantwort(const QStringList &felder)
{
    return [felder](QDialog &d) {
        auto &wahl = static_cast<TImportspaltenwahl &>(d);
        for (const QString &feld : felder) {
            wahl.ListBox1->setCurrentItem(wahl.ListBox1->findItems(feld, Qt::MatchExactly).value(0));
            wahl.hinzufuegen();
        }
        wahl.importieren();
        return d.result();
    };
}
