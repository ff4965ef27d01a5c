#pragma once
// The text of a PDF as a reader copies and searches it: poppler's pdftotext
// with the page layout kept, runs of white space made one blank. A null
// string when the program is missing or fails.

#include <QString>

QString Pdftext(const QString &datei);
