// The cells of a worksheet: the bytes are the sheet's XML, packed as an
// .xlsx; the sheet is read or refused with a reason, and what is read lies
// within a sheet's limits.

#include "Fuzzhilfe.h"
#include "output/Importspaltenwahl.h"
#include "output/Zipdatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QString datei = Fuzzdatei(QStringLiteral("mappe.xlsx"), {});
    FUZZ_PRUEFEN(Zipdateischreiben(datei, {{QStringLiteral("xl/worksheets/sheet1.xml"), Fuzzeingabe(daten, groesse)}}));
    Excelblatt blatt;
    QString fehler;
    if (!Excelblattlesen(datei, blatt, &fehler)) {
        FUZZ_PRUEFEN(!fehler.isEmpty());
        return 0;
    }
    FUZZ_PRUEFEN(blatt.zeilen.size() <= 1048576);
    for (const QStringList &zeile : std::as_const(blatt.zeilen))
        FUZZ_PRUEFEN(zeile.size() <= 16384);
    for (auto z = blatt.ohneWert.cbegin(); z != blatt.ohneWert.cend(); ++z)
        FUZZ_PRUEFEN(z.key().first < blatt.zeilen.size() && z.key().second < blatt.zeilen.at(z.key().first).size());
    // The first bytes as a cell reference of their own.
    int z = 0, s = 0;
    if (Zellbezuglesen(QString::fromUtf8(Fuzzeingabe(daten, qMin<size_t>(groesse, 16))), z, s))
        FUZZ_PRUEFEN(z >= 1 && z <= 1048576 && s >= 1 && s <= 16384);
    return 0;
}
