#pragma once
// Phone numbers in the one form the address book keeps: "+49 30 1234567"
// (country code, area code, subscriber number).

#include <QString>

// The number in the form "+LV OV Nummer". A country code is written "+",
// "00" or "(00" followed by one to three digits; a number whose code runs on
// into more digits is kept as typed (trimmed). Without a country code the
// number is German, and a number without trunk "0" and without a separator is
// a Berlin number ("30"). After the country code, leading separators and the
// trunk "0" or "(0)" are dropped; the area code is what comes before the
// first blank, "/" or "-". Letters, brackets, blanks and "_" are dropped from
// area code and number. An empty number, the preset "+49 30 " and a number
// without subscriber part give an empty text. Normalising a normalised number
// changes nothing.
QString Telefonnummernormalisieren(const QString &nummer);
