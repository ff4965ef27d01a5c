// Zip files: any bytes are read or refused with a reason, never beyond the
// bounds of a document.

#include "Fuzzhilfe.h"
#include "output/Zipdatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    QVector<Zipteil> teile;
    QString fehler;
    if (!Zipdateilesen(Fuzzdatei(QStringLiteral("eingabe.zip"), Fuzzeingabe(daten, groesse)), teile, &fehler)) {
        FUZZ_PRUEFEN(!fehler.isEmpty() && teile.isEmpty());
        return 0;
    }
    qint64 gesamt = 0;
    for (const Zipteil &t : teile)
        gesamt += t.daten.size();
    FUZZ_PRUEFEN(gesamt <= qint64(512) << 20);
    return 0;
}
