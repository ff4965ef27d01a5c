#pragma once
// The booking-number settings of section "Buchungsnr" in "config.ini":
// automatisch, Buchungsnr (the counter: the next number to give), Trenner and Jahr.

// Reads the four settings into Globalkonfig (defaults false, 0, 3, 2).
void Buchungsnummerladen();
// Writes the four settings from Globalkonfig to the file in one go; false when
// the file could not be written.
bool Buchungsnummerspeichern();
