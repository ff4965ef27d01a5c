#include "addresses/Adresslistenhilfen.h"

#include "common/Umgebung.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"

void Nutzerherkuenftesammeln(QStringList *liste)
{
    if (!liste || !datenbank || !datenbank->Connection.verbunden())
        return;
    QSqlQuery q = datenbank->Connection.ausfuehren(QStringLiteral("select herkunft from nutzer order by zaehler"));
    while (q.next()) {
        const QString herkunft = q.value(0).toString();
        if (!herkunft.isEmpty() && !liste->contains(herkunft))
            liste->append(herkunft);
    }
}

QString Verteilerlistelesen(const QString &listenname)
{
    return IniDatei(Programmpfad() + QStringLiteral("verteilerlisten.ini"))
        .readString(QStringLiteral("Verteiler"), listenname);
}

Verteilerbedingungen Verteilerbedingungenbilden(const QStringList &angehakteNamen)
{
    QStringList verteiler, automatisch;
    for (const QString &name : angehakteNamen) {
        QSqlQuery q = datenbank->Connection.ausfuehren(
            QStringLiteral("select zaehler, automatisch, verteilerprio from verteilerprio where verteilerprio = ?"), {name});
        int schluessel = 0;
        bool auto_ = false;
        bool gefunden = false;
        while (q.next() && !gefunden)
            if (q.value(2).toString() == name) {
                gefunden = true;
                schluessel = q.value(0).toInt();
                auto_ = q.value(1).toBool();
            }
        if (gefunden && auto_)
            automatisch << QLatin1Char('(') + Verteilerlistelesen(name).toLower() + QLatin1Char(')');
        else
            verteiler << QStringLiteral("(verteilerprionr='") + QString::number(schluessel) + QStringLiteral("')");
    }
    return {verteiler.join(QStringLiteral(" OR ")), automatisch.join(QStringLiteral(" OR "))};
}
