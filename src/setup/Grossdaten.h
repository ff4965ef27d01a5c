#pragma once
// A large booking office for benchmarks: tours, addresses, guides, room
// bookings and change history spread over about ten years. The same sizes
// and the same reference day always give the same data.

#include <QDate>
#include <QString>

class QSqlDatabase;

struct Grossdatenumfang
{
    int fuehrungen = 200000;
    int gruppen = 100000;          // addresses including their contact persons
    int historie = 1000000;        // rows of nutzerhistorie
    int guides = 2000;
    int raumbelegungen = 20000;
    // Visitor counts of the sites KVT and WDT up to the reference day, with
    // their counting points, the monthly percentages and the derived outdoor counts.
    int statistikeingaben = 30000;
    int aktivitaeten = 300;        // in the reference day's month, one in ten over midnight
    int infos = 20000;             // notes of the info board over the five years up to the reference day
    // Reference day: the data run from 1 January eight years before its year
    // to the end of the following year. Empty: today.
    QDate heute;
    // A busy day for the planning board: the last `planungsfuehrungen` tours
    // (of `fuehrungen`) start on it between 08:00 and 18:00 over 40 topics.
    // Empty: the second Wednesday of the reference day's month.
    QDate planungstag;
    int planungsfuehrungen = 150;
    // Room bookings on top of `raumbelegungen`: on the planning day between
    // 07:00 and 20:00, up to four at once in a room, one over midnight and one
    // ending at midnight; and bookings of two to five days in the reference
    // day's month.
    int planungsraumbelegungen = 80;
    int mehrtagesraumbelegungen = 50;
};

// The busy planning day that these sizes give.
QDate Grossdatenplanungstag(const Grossdatenumfang &umfang);

// Empty when the sizes can be made, else the reason in German.
QString Grossdatenumfangpruefen(const Grossdatenumfang &umfang);

// Appends the data to whatever the schema already holds (keys continue
// after the highest existing ones). Offers, origins and categories already
// present are reused; the placeholder guide is found by its name or created.
// Writes in one transaction with prepared multi-row INSERTs; on SQLite the
// journal is kept in memory and not synced while it runs.
bool Grossdatenanlegen(QSqlDatabase &db, const Grossdatenumfang &umfang, QString *fehler,
                       int *platzhalterguide = nullptr);
