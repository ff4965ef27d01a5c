#include "common/Auswahlfelder.h"

#include "common/DatumundZeittools.h"
#include "common/Formate.h"
#include "common/Meldungen.h"

#include <QComboBox>

void Zeitraumauswahlfuellen(QComboBox *box)
{
    box->setMaxVisibleItems(15);
    box->clear();
    box->addItems(Zeitraumtexte());
    box->setCurrentIndex(zrAktuelleWoche);
}

void Uhrzeitauswahlfuellen(QComboBox *box, bool schichtmodus, const QDateTime &zeit)
{
    const QString text = Uhrzeittext(zeit);
    const auto [erste, letzte] = Uhrzeitstunden(schichtmodus);
    box->clear();
    box->addItems(Viertelstunden(erste, letzte));
    box->setCurrentIndex(box->isEditable() || text.isEmpty() ? -1 : box->findText(text));
    if (box->isEditable())
        box->setEditText(text);
}

QDateTime Uhrzeitauswahllesen(QComboBox *box, const QDate &datum)
{
    const QString text = box->currentText().trimmed();
    if (text.isEmpty())
        return QDateTime(datum, QTime(0, 0));
    const auto zeit = Zeittextlesen(text);
    if (!zeit) {
        Meldungen::info(QStringLiteral("Bitte geben Sie eine gültige Uhrzeit ein!"));
        box->setFocus();
        return {};
    }
    return QDateTime(datum, *zeit);
}
