#pragma once
// The values the print forms compute for each printed row: the booking
// party's address and numbers, the tour's times as texts, the guide's
// address, the title and the running number.

#include <QDateTime>
#include <QString>

// The booking party of a row (a `gruppen` row), as far as the forms show it.
struct Druckpartei
{
    bool gefunden = false;
    bool institution = false;
    QString strasse, plz, ort, telefon, handy, fax;
    QString strassedienst, plzdienst, ortdienst, teldienst, handydienst, faxdienst;
    QString organisation, name, vorname;
};

// The guide of a row (a `guides` row).
struct Druckguide
{
    bool gefunden = false;
    QString strasse, plz, ort, telefon, handy;
};

struct Druckwerte
{
    QString adresse, telefon, handy, fax;
    QString beginn, beginnzeit, ende, endezeit;
    QString datensatz;
    QString guidestrasse, guideort, guidetel, guidehandy;
    QString titel;
    QString GruppenOrt, GruppenNameOrga;
};

// The values for a row from `von` to `bis` with its party and guide. A party
// or guide that was not found leaves its values empty.
Druckwerte Druckwerteberechnen(const QDateTime &von, const QDateTime &bis, const Druckpartei &partei,
                               const Druckguide &guide, const QString &titel, int datensatz);

// The value of that name: "adresse", "telefon", ... compared exactly,
// "GruppenOrt" and "GruppenNameOrga" without regard to case; empty for any
// other name.
QString frxUserAnsprechpartnerGetValue(const QString &name, const Druckwerte &werte);

// "Mo, 04.05.2015, 10:00": the program's two-letter weekday, date and time;
// empty for an invalid time.
QString Wochentagdatumzeit(const QDateTime &zeitpunkt);
// "10:00"; empty for an invalid time.
QString Stundeminute(const QDateTime &zeitpunkt);
