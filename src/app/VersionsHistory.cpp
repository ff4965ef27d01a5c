/*
 * A dialog whose only control is a read-only text box holding the release notes as literal text.
 * Versionshistoriezeigen builds it on the stack and hands it to Meldungen::zeigeModal, so the
 * window is gone once that call has returned.
 */
#include "app/VersionsHistory.h"

#include "common/Meldungen.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TVersionsHistory::TVersionsHistory(QWidget *eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("VersionsHistory"));
    resize(571, 313);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(QStringLiteral(
        "Version 1.0.0 (17.12.2026)\n"
        "- Start, Anmeldung mit Einmalanmeldung und Kennwort, Hauptmenü\n"
        "- Datenbankverbindung zu MariaDB/MySQL oder zur eingebetteten SQLite-Datenbank\n"
        "- Benutzerverwaltung mit Rechten und Standorten, Kennwortänderung\n"
        "- Kennwörter werden nur noch als gesalzener Hash gespeichert\n"));
    auto *layout = new QVBoxLayout(this);
    // Without margins the text box reaches right to the dialog's edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
}

void Versionshistoriezeigen()
{
    TVersionsHistory fenster;
    Meldungen::zeigeModal(fenster);
}
