/*
 * Shifts the code units of the plain Latin letters by their fixed distance on a copy, so the text
 * keeps its length; the comparison upper-cases both sides first.
 */
#include "common/Grossklein.h"

QString GrossAZ(const QString &text)
{
    QString gross = text;
    for (QChar &zeichen : gross) {
        if (zeichen >= u'a' && zeichen <= u'z')
            zeichen = QChar(zeichen.unicode() - (u'a' - u'A'));
    }
    return gross;
}

QString KleinAZ(const QString &text)
{
    QString klein = text;
    for (QChar &zeichen : klein) {
        if (zeichen >= u'A' && zeichen <= u'Z')
            zeichen = QChar(zeichen.unicode() + (u'a' - u'A'));
    }
    return klein;
}

bool GleichOhneGrossklein(const QString &a, const QString &b) { return GrossAZ(a) == GrossAZ(b); }
