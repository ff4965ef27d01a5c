/*
 * Fills the period and time boxes and reads a time back. A preset period is matched to the period
 * box by its text, so the two lists may differ in order and length.
 */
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

QStringList Voreinstellungszeitraeume()
{
    return {QStringLiteral("Benutzerdefiniert"), QStringLiteral("aktuelles Jahr"), QStringLiteral("aktueller Monat"),
            QStringLiteral("aktuelle Woche"),    QStringLiteral("aktueller Tag"),  QStringLiteral("Vorjahr"),
            QStringLiteral("Vormonat"),          QStringLiteral("Vorwoche"),       QStringLiteral("Vortag")};
}

int Voreingestellterzeitraum(int anzeigezeitraum)
{
    // A preset whose text the period list lacks gives -1 and falls back to the current week.
    const int index = int(Zeitraumtexte().indexOf(Voreinstellungszeitraeume().value(anzeigezeitraum)));
    return index >= 0 ? index : int(zrAktuelleWoche);
}

void Uhrzeitauswahlfuellen(QComboBox *box, bool schichtmodus, const QDateTime &zeit)
{
    const QString text = Uhrzeittext(zeit);
    const auto [erste, letzte] = Uhrzeitstunden(schichtmodus);
    box->clear();
    box->addItems(Viertelstunden(erste, letzte));
    // An editable box selects no item and shows the text itself, so a time off the quarter hour,
    // such as 08:07, still appears.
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
        // Invalid, unlike the midnight of an empty box, so a caller can tell a refused entry from
        // none.
        return {};
    }
    return QDateTime(datum, *zeit);
}
