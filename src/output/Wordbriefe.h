#pragma once
// Word letters: documents made from the user's templates (.dot, .dotx,
// .docx; a legacy .dot is converted once by LibreOffice), filled with the
// merge fields or, in the older bookmark mode, with fixed values at named
// bookmarks, saved as .docx in the document folder under a generated name,
// or exported as PDF and handed to the mail program. Velmor opens the
// document with the desktop's program; it never prints.

#include "output/Serienfelder.h"

#include <QString>

class QWidget;

// The path, without extension, of a new document file for the record:
// "20150315_MaMu_StaedtischesGymnasium_Bestaetigung_Fuehrung" (the record's
// start or today, the user code of `benutzer`, the party, the name part;
// umlauts written out, blanks removed, characters not allowed in file names
// become "-") in `ordner`, in a sub-folder named by the tour's key with
// `jeTourOrdner`, else with "_" + the key appended. When a file of that
// name and extension exists, "_1", "_2" ... are appended in turn until the
// name is free. The name before the key is cut so that the file's name stays
// within the 255 bytes of a file system. The folder is created.
QString Dateinamebilden(const Serienfeldquelle &quelle, const QString &namensteil, const QString &endung,
                        const QString &ordner, bool jeTourOrdner, const QString &benutzer);
// The same for the record of the last merge fields, in the document folder
// of the settings (or "Velmor-Dokumente" when none is set).
QString Dateinamebilden(const QString &namensteil, const QString &endung);

// Makes a document from the template with the placeholders of the fields in
// use replaced. As a PDF (VorlagealsPDF) it goes into the document folder
// and to the mail program; otherwise it is saved as .docx (in the document
// folder for a tour of the booking window, else in "Velmor-Dokumente") and
// opened (unless `oeffnen` is false). False when no document was made: the
// user has been told why, or with `grund` the reason is given there and no
// box is shown.
bool Wordbrieferstellen(const QVector<TTupel> &felder, const QString &vorlage, QWidget *fenster = nullptr,
                        bool oeffnen = true, QString *grund = nullptr);

// The bookmark letter: the values go to the bookmarks "Name", "Ansprechpartner",
// "Strasse", "Ort" (postcode and place), "Zeitraum", "Anrede", "Zeitraum1",
// "Name1", "Thema", "Teilnehmer", "Buchungsnr", "Buchungsnr1", "Buchungsnr2",
// "Treffpunkt", "Betrag", "Vorname", "Fuehrungsbeginn", "Abteilung"; nothing
// is filled when Name is empty. The document is written to
// "Velmor-Dokumente" and opened. `Name2` is not used.
void Wordbriefalt(const QString &Name, const QString &Ansprechpartner, const QString &Strasse, const QString &PLZ,
                  const QString &Ort, const QString &Name2, const QString &Zeitraum, const QString &Thema,
                  const QString &Teilnehmer, const QString &Anrede, const QString &Buchungsnr,
                  const QString &Treffpunkt, const QString &Betrag, const QString &Vorname,
                  const QString &Fuehrungsbeginn, const QString &Abteilung, const QString &vorlage);
// The entry of the Word template menu: the same values, handed on unchanged.
inline void Wordbriefaltaufrufen(const QString &Name, const QString &Ansprechpartner, const QString &Strasse,
                                 const QString &PLZ, const QString &Ort, const QString &Name2,
                                 const QString &Zeitraum, const QString &Thema, const QString &Teilnehmer,
                                 const QString &Anrede, const QString &Buchungsnr, const QString &Treffpunkt,
                                 const QString &Betrag, const QString &Vorname, const QString &Fuehrungsbeginn,
                                 const QString &Abteilung, const QString &vorlage)
{
    Wordbriefalt(Name, Ansprechpartner, Strasse, PLZ, Ort, Name2, Zeitraum, Thema, Teilnehmer, Anrede, Buchungsnr,
                 Treffpunkt, Betrag, Vorname, Fuehrungsbeginn, Abteilung, vorlage);
}

// Opens a document with the desktop's program; nothing without a path.
void Wordstarten(const QString &pfad);
