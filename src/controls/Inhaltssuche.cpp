/*
 * Steps a dataset record by record with its views disabled and stops at the first field text that
 * contains the search text, both folded by KleinAZ.
 */
#include "controls/Inhaltssuche.h"

#include <QScopeGuard>

namespace {
// Lower case for the letters a to z only; umlauts keep their case.
QString KleinAZ(QString text)
{
    for (QChar &zeichen : text)
        if (zeichen >= u'A' && zeichen <= u'Z')
            zeichen = QChar(zeichen.unicode() + (u'a' - u'A'));
    return text;
}
} // namespace

bool Inhaltsuchen(Datenmenge &menge, const QString &feld, const QString &text, bool abNaechstem)
{
    const QString gesucht = KleinAZ(text);
    if (gesucht.isEmpty() || !menge.active())
        return false;
    const Feld wert = menge.fieldByName(feld);
    menge.disableControls();
    // Runs on every return, so the views come back whether a record was found or not.
    const auto freigeben = qScopeGuard([&menge] { menge.enableControls(); });
    if (abNaechstem)
        menge.next();
    else
        menge.first();
    for (; !menge.eof(); menge.next())
        if (KleinAZ(wert.asString()).contains(gesucht))
            return true;
    return false;
}
