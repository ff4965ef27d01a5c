// The XML tree of the OOXML parts: any bytes are read or refused without a
// crash, and what was read is written back as XML that reads again.

#include "Fuzzhilfe.h"
#include "output/Ooxml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    Xmldokument dokument;
    if (!dokument.lesen(Fuzzeingabe(daten, groesse)))
        return 0;
    Xmldokument wieder;
    QString fehler;
    FUZZ_PRUEFEN(wieder.lesen(dokument.schreiben(), &fehler));
    return 0;
}
