/*
 * Inserts the sixteen German federal states one record at a time, and returns early if the table
 * holds any row, so a repeated call adds no duplicates.
 */
#include "addresses/Bundeslaender.h"

#include "data/Datenbanken.h"

void Bundeslaenderanlegen()
{
    Tabelle *laender = datenbank->bundeslaender;
    if (!laender->active())
        laender->open();
    laender->first();
    if (!laender->isEmpty())
        return;
    static const char *const namen[] = {
        "Baden-Württemberg", "Bayern", "Berlin", "Brandenburg", "Bremen", "Hamburg", "Hessen",
        "Mecklenburg-Vorpommern", "Niedersachsen", "Nordrhein-Westfalen", "Rheinland-Pfalz", "Saarland",
        "Sachsen", "Sachsen-Anhalt", "Schleswig-Holstein", "Thüringen"};
    for (const char *name : namen) {
        laender->append();
        // The names contain umlauts, hence the decoding from UTF-8.
        laender->setValue(QStringLiteral("bundesland"), QString::fromUtf8(name));
        laender->post();
    }
}
