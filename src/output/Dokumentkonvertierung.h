#pragma once
// Office documents through LibreOffice (soffice --headless --convert-to):
// PDF from the filled documents, and the legacy Word and Excel templates
// (.dot, .doc, .xls) converted once into the OOXML form Velmor fills.
// soffice runs with a profile of its own in Velmor's cache folder, under a
// lock file, so that a LibreOffice the user has open is not handed the job;
// each call waits at most two minutes. soffice reports success also for a
// file it could not load and converts only about 250 files per call, so the
// files go in batches of at most 200 and every output is checked.

#include <QString>
#include <QStringList>

// The message when LibreOffice is needed and not installed.
QString LibreOfficefehlt();

// The soffice program: the one the environment variable VELMOR_SOFFICE names
// when it is set, otherwise soffice on the search path; empty when there is
// no such program.
QString Sofficepfad();

// The folder "Velmor-Dokumente" in the user's documents folder (created).
QString Velmordokumentordner();

// Converts the files into `format` ("pdf", "docx", "xlsx", "txt", "csv") in
// `zielordner`; `ergebnisse` receives the output of each file in order (the
// file's base name with the new extension). False with a German reason when
// soffice is missing, fails or leaves an output out; outputs already written
// stay.
bool Dokumentekonvertieren(const QStringList &dateien, const QString &format, const QString &zielordner,
                           QStringList *ergebnisse = nullptr, QString *fehler = nullptr);

// The template in a form Velmor fills: .docx, .dotx, .xlsx, .xltx as they
// are; .dot and .doc converted to .docx, .xls to .xlsx, once per version of
// the file, into the cache folder. Empty with a German reason when the file
// is missing, of another kind, or cannot be converted.
QString Vorlagebereitstellen(const QString &vorlage, QString *fehler = nullptr);
