#pragma once
// The document context: what the window that pops up a template menu tells
// the menu's handler about the record it has made current. Each calling
// window sets these just before it shows the Word, print-form, Excel or mail
// menu; they are not reset after use, except Adressartabfragen, which the
// next address block consumes.

#include <QString>

// The data source of the next template: "fuehrungen" (the booking window's
// tour), "sqlfuehrungen" (the current row of the tour list) or "sqlgruppen"
// (the current row of the address list).
extern QString Vorlagendatenquelle;
// The Word document is exported as PDF and handed to the mail composer.
extern bool VorlagealsPDF;
// One-shot: the next address block asks whether business or private data are used.
extern bool Adressartabfragen;
// Nothing sets these to true; documents are never printed directly.
extern bool Vorlagedirektdrucken;
extern bool Seriendruckmodus;
// Recipient, recipient kind, origin and offer for the mail template menu.
extern QString Mailempfaenger;
extern QString Mailempfaengerart;
extern QString Mailempfaengerherkunft;
extern QString Mailempfaengerangebot;
// The recipients get the mail as blind copies (several guides at once); set
// by the window that prepares the menu, cleared by every other preparation.
extern bool Mailblindkopie;
