/*
 * Runs pdftotext with "-" as output file, so the text comes through standard output, and reads it
 * only after a normal exit within 60 seconds.
 */
#include "Pdftext.h"

#include <QProcess>

QString Pdftext(const QString &datei)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                  QStringLiteral("UTF-8"), datei, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitStatus() != QProcess::NormalExit
        || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}
