/*
 * Holds the database side of the notes: the filtered list, the users and the creation of a note.
 * The list is built as one statement whose placeholders are filled in the order in which the
 * conditions are appended. Errors are left to the caller, and a note that could not be posted is
 * withdrawn from the table first.
 */
#include "resources/Inforegeln.h"

#include "common/Uhr.h"
#include "data/Abfrage.h"
#include "data/Abfragebau.h"
#include "data/Tabelle.h"
#include "data/Tools.h"
#include "data/Verbindung.h"

#include <QSqlQuery>

void Infoslisteoeffnen(Abfrage &liste, const Infofilter &f)
{
    Verbindung &v = *liste.verbindung();
    const QString tabelle = QStringLiteral("infos"), spalte = QStringLiteral("eintragsdatum");
    QString sql = QStringLiteral("select zaehler, eintragsdatum, nutzername, nutzernr, wichtig, bemerkungen, "
                                 "angelegtvonnutzernr, letzteaenderung, angelegtam, fuer from infos "
                                 "where eintragsdatum >= ? and eintragsdatum < ?");
    // The end is exclusive at the start of the following day: with bis = 31.05. the limit is
    // 01.06., so a note written at 23:59 on 31.05. still counts.
    QVariantList werte{Tagesgrenze(v, tabelle, spalte, f.von), Tagesgrenze(v, tabelle, spalte, f.bis.addDays(1))};
    if (f.absender > 0) {
        sql += QStringLiteral(" and nutzernr = ?");
        // Must be appended here, between the dates and the three recipients, because values are
        // matched to the question marks by position.
        werte << f.absender;
    }
    sql += QStringLiteral(" and (fuer = ? or fuer = ? or fuer = ? or fuer is null)"
                          " order by eintragsdatum desc, nutzernr desc, zaehler desc");
    werte << f.empfaenger << QStringLiteral("Jeder") << QString(QLatin1String(""));
    liste.close();
    liste.setSql(sql);
    liste.setParameterliste(werte);
    liste.open();
}

QList<Infonutzer> Infonutzerlesen(Verbindung &v)
{
    QSqlQuery abfrage =
        v.ausfuehren(QStringLiteral("select zaehler, name from nutzer where name <> ? order by name, zaehler"), {QString(QLatin1String(""))});
    QList<Infonutzer> liste;
    while (abfrage.next())
        liste.append({abfrage.value(0).toInt(), abfrage.value(1).toString()});
    return liste;
}

int Infoanlegen(Tabelle &t)
{
    t.geoeffnet();
    const QDateTime jetzt = Jetzt();
    t.append();
    try {
        t.setValue(QStringLiteral("nutzernr"), Globalkonfig.Benutzernr);
        t.setValue(QStringLiteral("angelegtvonnutzernr"), Globalkonfig.Benutzernr);
        t.setValue(QStringLiteral("angelegtam"), jetzt);
        t.setValue(QStringLiteral("letzteaenderung"), jetzt);
        t.setValue(QStringLiteral("eintragsdatum"), jetzt);
        t.setValue(QStringLiteral("nutzername"), Globalkonfig.Benutzername);
        t.setValue(QStringLiteral("fuer"), QStringLiteral("Jeder"));
        t.setValue(QStringLiteral("wichtig"), false);
        t.post();
    } catch (...) {
        // Takes the table out of insert mode before the error goes on; otherwise a later speichern
        // would find a half-filled note pending.
        t.cancel();
        throw;
    }
    return t.value(QStringLiteral("zaehler")).toInt();
}
