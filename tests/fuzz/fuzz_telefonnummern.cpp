// Phone numbers as typed: normalising never fails, and a normalised number
// stays as it is when normalised again.

#include "Fuzzhilfe.h"
#include "addresses/Telefonnummern.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QString nummer = QString::fromUtf8(Fuzzeingabe(daten, groesse));
    const QString einmal = Telefonnummernormalisieren(nummer);
    FUZZ_PRUEFEN(Telefonnummernormalisieren(einmal) == einmal);
    return 0;
}
