/*
 * Inserts a superuser with the listed rights into nutzer, after checking that the login name is
 * neither blank nor taken. A failure ends in false with a message, so fehler must point to a
 * string.
 */
#include "setup/Administrator.h"

#include "data/Verbindung.h"
#include "setup/Zeileneinfuegen.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

bool Administratoranlegen(QSqlDatabase &db, const QString &benutzername, QString *fehler)
{
    if (benutzername.trimmed().isEmpty()) {
        *fehler = QStringLiteral("Der Benutzername des Administrators fehlt.");
        return false;
    }
    // The name is compared as given, without the trimming used in the test for blank names.
    QSqlQuery vorhanden(db);
    vorhanden.prepare(QStringLiteral("SELECT COUNT(*) FROM nutzer WHERE benutzername = ?"));
    vorhanden.addBindValue(benutzername);
    if (!vorhanden.exec() || !vorhanden.next()) {
        *fehler = QStringLiteral("Die Benutzer konnten nicht gelesen werden: %1")
                      .arg(Datenbankfehlertext(vorhanden.lastError()));
        return false;
    }
    if (vorhanden.value(0).toInt() > 0) {
        *fehler = QStringLiteral("Den Benutzer \"%1\" gibt es schon.").arg(benutzername);
        return false;
    }
    Spaltenwerte werte{{QStringLiteral("benutzername"), benutzername},
                       {QStringLiteral("passwort"), QStringLiteral("")},
                       {QStringLiteral("name"), benutzername},
                       {QStringLiteral("superuser"), true}};
    // These names are columns of nutzer, the same set that the demo data writes for its users; a
    // new right has to be added in both places.
    for (const char *recht : {"schreiben", "technik", "raeume", "fuehrungen", "aktivitaeten", "technikschreiben",
                              "raeumeschreiben", "fuehrungenschreiben", "aktivitaetenschreiben", "infosschreiben",
                              "infos", "gruppenverwschreiben", "gruppenverw", "zugriffverteilerlistengen",
                              "zugriffkonfiguration", "zugriffstatistikeingabe"})
        werte.append({QString::fromLatin1(recht), true});
    // A new row is recognised by its positive key.
    return Zeileeinfuegen(db, QStringLiteral("nutzer"), werte, fehler) > 0;
}
