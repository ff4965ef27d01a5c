#pragma once
// Demo data for a trial installation: the booking office of a memorial site's
// education department with offers, topics, guides, addresses, rooms and
// about 80 tours in the current and the next week.

#include <QDate>
#include <QList>
#include <QString>

#include <utility>

class QSqlDatabase;

// The name of the guide that stands for "no guide booked yet"; its key
// belongs into [global] nichtgebuchterguide of "config.ini".
QString Platzhalterguidename();

struct Demodatenergebnis
{
    int platzhalterguide = 0;      // key of the placeholder guide
    int naechsteBuchungsnr = 0;    // the booking-number counter after the demo tours
};

// Writes the demo data into an empty schema, all in one transaction, with
// bound values only. Tours lie in the week of heute and the week after.
// benutzername becomes the superuser's login name (at most 20 characters).
bool Demodatenanlegen(QSqlDatabase &db, const QDate &heute, const QString &benutzername, QString *fehler,
                      Demodatenergebnis *ergebnis = nullptr);

// Writes the demo's document templates into the program folder `ordner`:
// "Wordvorlagen/Buchungsbestätigung.docx" (the common merge fields and the
// bookmarks of the letters without merge fields), the invoice templates that
// the demo's origins name ("Wordvorlagen/Rechnung <Herkunft>.dotx" and
// "Wordvorlagen/Ausfallrechnung <Herkunft>.dotx") and
// "Excelvorlagen/Anmeldung.xlsx". The mail templates are rows of the demo
// data. False with a German reason when a file cannot be written.
bool Demovorlagenanlegen(const QString &ordner, QString *fehler);
// The settings under [Excelvorlage] that fill the demo's Excel template: setting, cell ("B3").
QList<std::pair<QString, QString>> Demoexcelzellen();
