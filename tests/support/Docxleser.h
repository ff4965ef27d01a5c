#pragma once
// Builds tiny Word documents for tests and reads their text back.

#include <QMap>
#include <QString>
#include <QStringList>

// Writes a .docx (or, with `vorlage`, a .dotx) whose body is the given XML
// inside <w:body>; headers and footers are optional parts "header1.xml" ...
// given with their inner XML.
bool Docxbauen(const QString &datei, const QString &koerper, const QMap<QString, QString> &kopfFuss = {},
               bool vorlage = false);
// The paragraphs of a part ("word/document.xml"), each the text of its own
// runs with "\n" for a line break; text boxes give paragraphs of their own.
QStringList Docxabsaetze(const QString &datei, const QString &teil = QStringLiteral("word/document.xml"));
// A part's raw XML.
QByteArray Docxteil(const QString &datei, const QString &teil);
