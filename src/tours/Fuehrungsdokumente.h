#pragma once
// The documents of a tour: the letters and PDFs made for it from templates
// (output/Wordbriefe.h), which the booking window lists, opens, mails and
// deletes. They lie in the document folder of the settings, in a sub-folder
// named by the tour's key when the settings file one folder per tour.

#include <QFileInfoList>
#include <QString>

// The folder of the tour's documents: the document folder, or its sub-folder
// named by the tour's key.
QString Fuehrungsdokumentordner(const QString &ordner, bool jeTourOrdner, int fuehrung);

// The documents of the tour, by name: every file of its sub-folder; without
// sub-folders the files of the document folder whose names end, before the
// extension, with "_" and the tour's key (or with a further "_1", "_2" ...
// of a name that was taken), as the documents made for it are named. None
// without a document folder or key.
QFileInfoList Fuehrungsdokumente(const QString &ordner, bool jeTourOrdner, int fuehrung);
