// Filling Word documents: the bytes are the body (word/document.xml) of a
// template. Placeholders and bookmarks are filled with values that hold
// line breaks, lone surrogates and control characters; the filled document
// is refused with a reason or its body reads again as XML.

#include "Fuzzhilfe.h"
#include "output/Ooxml.h"
#include "output/Wordfuellen.h"
#include "output/Zipdatei.h"

namespace {
bool koerperLesbar(const QString &datei)
{
    QVector<Zipteil> teile;
    if (!Zipdateilesen(datei, teile))
        return false;
    for (const Zipteil &t : teile)
        if (t.name == u"word/document.xml")
            return Xmldokument().lesen(t.daten);
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QString vorlage = Fuzzdatei(QStringLiteral("vorlage.docx"), {});
    FUZZ_PRUEFEN(Zipdateischreiben(vorlage, {{QStringLiteral("word/document.xml"), Fuzzeingabe(daten, groesse)}}));
    const QString ziel = Fuzzdatei(QStringLiteral("ziel.docx"), {});
    const QString wert = QStringLiteral("Zeile\r\nzwei\vdrei\n") + QChar(0xD800) + QChar(0x1) + QStringLiteral("<name>&");
    QString fehler;
    if (Wordplatzhalterfuellen(vorlage, ziel, {{QStringLiteral("name"), wert}, {QStringLiteral("ort"), {}}}, &fehler) < 0)
        FUZZ_PRUEFEN(!fehler.isEmpty());
    else
        FUZZ_PRUEFEN(koerperLesbar(ziel));
    if (Wordtextmarkenfuellen(vorlage, ziel, {{QStringLiteral("Marke1"), wert, false, false},
                                              {QStringLiteral("leer"), {}, true, true}},
                              &fehler)
        < 0)
        FUZZ_PRUEFEN(!fehler.isEmpty());
    else
        FUZZ_PRUEFEN(koerperLesbar(ziel));
    return 0;
}
