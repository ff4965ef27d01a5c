// The distribution lists on a large database, in runs that alternate with
// their floors; medians are compared:
// (a) "Anwenden" of the list "Infos per Post" with the condition "Infos per
//     Post and one of two categories" as the generator runs it (translated,
//     counted, members deleted and inserted in one transaction) against the
//     bare delete and insert ... select in one transaction;
// (b) the address list filtered by that list as an automatic list (first
//     rows and count) against its statement run directly;
// (c) "E-Mail in die Zwischenablage" on the unfiltered list against the
//     list's statement with its four mail columns read bare.
// The run first adds, untimed and deterministically, what the generated
// office lacks: a second category for 30 % of the addresses, three manual
// lists with members, "Infos per Post" ticked for a quarter of the
// addresses, and the list "Infos per Post" itself. It writes: run it on a
// copy of the office. See bench/README.md.

#include "Benchdatenbank.h"
#include "addresses/Adresslistenhilfen.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "data/Transaktion.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>

#include <cstdio>

namespace {

const QString kListe = QStringLiteral("Infos per Post");

// Reads the statement's rows (at most `zeilen`, all when negative) bare; the rows read.
qint64 direkt(Verbindung &v, const QString &sql, const QVariantList &werte, int zeilen)
{
    QSqlQuery q = v.ausfuehren(sql, werte);
    qint64 n = 0;
    while ((zeilen < 0 || n < zeilen) && q.next())
        ++n;
    return n;
}

int listenschluessel(Verbindung &v, const QString &name)
{
    return v.einzelwert(QStringLiteral("select zaehler from verteilerprio where verteilerprio = ?"), {name}).toInt();
}

// The rows the generated office lacks, added once.
void ergaenzen(Verbindung &v)
{
    if (listenschluessel(v, kListe) > 0)
        return;
    Transaktion t(v);
    const int kategorien = v.einzelwert(QStringLiteral("select max(zaehler) from kategorien")).toInt();
    v.ausfuehren(QStringLiteral("insert into gruppennrkategorienr (gruppennr, kategorienr) "
                                "select gruppennr, kategorienr % ? + 1 from gruppennrkategorienr "
                                "where gruppennr % 10 in (0, 3, 7)"),
                 {kategorien});
    for (int i = 1; i <= 3; ++i) {
        const QString name = QStringLiteral("Handverteiler %1").arg(i);
        v.ausfuehren(QStringLiteral("insert into verteilerprio (verteilerprio, automatisch) values (?, ?)"), {name, false});
        v.ausfuehren(QStringLiteral("insert into gruppennrverteilerprionr (gruppennr, verteilerprionr) "
                                    "select zaehler, ? from gruppen where zaehler % ? = 0"),
                     {listenschluessel(v, name), 4 + i});
    }
    v.ausfuehren(QStringLiteral("update gruppen set infosvershcicken = ? where zaehler % 4 = 0"), {true});
    v.ausfuehren(QStringLiteral("insert into verteilerprio (verteilerprio, automatisch) values (?, ?)"), {kListe, true});
    t.abschliessen();
}

void liste(const QString &automatisch)
{
    datenbank->SQLGruppenausfuehren(false, false, QStringLiteral("Namespalte"), true, {}, {}, {}, {}, {}, false, {}, {},
                                    false, {}, {}, automatisch, false, false, false, {}, true, false, false);
}

} // namespace

int main(int argc, char *argv[])
{
    Zeitzonevorbereiten();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int laeufe = Benchlaeufe();
    QTemporaryDir ordner;
    const Verbindungsdaten daten = Benchdatenbank(ordner, 5000);
    const auto modul = Benchanmelden(daten);
    Verbindung &v = modul->Connection;
    ergaenzen(v);

    // The two categories with the most addresses.
    QSqlQuery k = v.ausfuehren(QStringLiteral(
        "select kategorienr from gruppennrkategorienr group by kategorienr order by count(*) desc, kategorienr"));
    QList<int> kat;
    while (kat.size() < 2 && k.next())
        kat << k.value(0).toInt();
    k.finish();
    if (kat.size() < 2)
        Benchabbruch(QStringLiteral("Die Datenbank enthält keine zwei Kategorien."));
    const QString text =
        QStringLiteral("infosvershcicken = 'True' and (kategorienr = %1 or kategorienr = %2)").arg(kat[0]).arg(kat[1]);
    const int liste_ = listenschluessel(v, kListe);

    // The stored conditions live beside the program; the file is put back at the end.
    QFile ini(Programmpfad() + QStringLiteral("verteilerlisten.ini"));
    const bool iniVorher = ini.exists();
    QByteArray iniInhalt;
    if (iniVorher && ini.open(QIODevice::ReadOnly)) {
        iniInhalt = ini.readAll();
        ini.close();
    }
    if (!Verteilerlisteschreiben(kListe, text))
        Benchabbruch(QStringLiteral("verteilerlisten.ini kann nicht geschrieben werden."));

    std::printf("%s, %s: %lld Adressen, %lld Kategoriezuordnungen, %lld Verteilerzuordnungen, %d Läufe\n",
                v.dialekt().istMySQL() ? "MariaDB" : "SQLite", qPrintable(daten.datenbank),
                qlonglong(v.einzelwert(QStringLiteral("select count(*) from gruppen")).toLongLong()),
                qlonglong(v.einzelwert(QStringLiteral("select count(*) from gruppennrkategorienr")).toLongLong()),
                qlonglong(v.einzelwert(QStringLiteral("select count(*) from gruppennrverteilerprionr")).toLongLong()),
                laeufe);
    std::printf("Bedingung: %s\n", qPrintable(text));

    // ---- (a) "Anwenden"
    QString fehler;
    const QString umgesetzt = Verteilerbedingungumsetzen(v, text, &fehler);
    if (!fehler.isEmpty())
        Benchabbruch(fehler);
    std::printf("umgesetzt: %s\n", qPrintable(umgesetzt));
    const QString einfuegen = QStringLiteral(
        "insert into gruppennrverteilerprionr (gruppennr, verteilerprionr) select g.zaehler, ? from gruppen g "
        "where g.infosvershcicken = 1 and exists (select 1 from gruppennrkategorienr k "
        "where k.gruppennr = g.zaehler and k.kategorienr in (?, ?))");
    const auto bodenAnwenden = [&] {
        Transaktion t(v);
        v.ausfuehren(QStringLiteral("delete from gruppennrverteilerprionr where verteilerprionr = ?"), {liste_});
        const qint64 n = v.ausfuehren(einfuegen, {liste_, kat[0], kat[1]}).numRowsAffected();
        t.abschliessen();
        return n;
    };
    Benchabfrageplanzeigen(v, {QStringLiteral("select gruppen.zaehler from gruppen where ") + umgesetzt, {}},
                           QStringLiteral("Abfrageplan der umgesetzten Bedingung"));
    Benchvergleichzeigen(
        QStringLiteral("(a) Anwenden"),
        [&] {
            QString f;
            const QString b = Verteilerbedingungumsetzen(v, text, &f);
            Verteileradressenzaehlen(v, b);
            Verteilerlistefuellen(v, liste_, b);
        },
        bodenAnwenden,
        laeufe);
    // The writing alone, after the question; the count before it reads the same rows once more.
    Benchvergleichzeigen(
        QStringLiteral("(a) davon Schreiben (Verteilerlistefuellen)"),
        [&] { Verteilerlistefuellen(v, liste_, umgesetzt); },
        bodenAnwenden,
        laeufe);
    std::printf("  Mitglieder nach Anwenden: %lld\n",
                qlonglong(v.einzelwert(QStringLiteral("select count(*) from gruppennrverteilerprionr "
                                                      "where verteilerprionr = ?"),
                                       {liste_})
                              .toLongLong()));

    // ---- (b) the address list with the automatic list ticked
    const Verteilerbedingungen auto_ = Verteilerbedingungenbilden({kListe});
    if (!auto_.abgelehnt.isEmpty() || auto_.automatisch.isEmpty())
        Benchabbruch(QStringLiteral("Die automatische Liste wird nicht umgesetzt."));
    liste(auto_.automatisch);
    const Listenabfrage gefiltert = datenbank->SQLGruppen->listenabfrage();
    Benchabfrageplanzeigen(v, gefiltert, QStringLiteral("Abfrageplan der gefilterten Liste"));
    Benchvergleichzeigen(
        QStringLiteral("(b) filtern, automatische Liste"),
        [&] {
            liste(Verteilerbedingungenbilden({kListe}).automatisch);
            (void)datenbank->SQLGruppen->recordCount();
        },
        [&] {
            const qint64 n = direkt(v, gefiltert.sql + v.dialekt().begrenzung(25, 0), gefiltert.werte, 25);
            direkt(v, QStringLiteral("select count(*) from (") + gefiltert.sql + QStringLiteral(") x"), gefiltert.werte, 1);
            return n;
        },
        laeufe);
    std::printf("  Adressen in der gefilterten Liste: %lld\n", qlonglong(datenbank->SQLGruppen->recordCount()));

    // ---- (c) "E-Mail in die Zwischenablage" on the unfiltered list
    liste({});
    const Listenabfrage alle = datenbank->SQLGruppen->listenabfrage();
    const Listenabfrage mails{QStringLiteral("select x.email1dienst, x.email, x.email2, x.email2dienst from (") + alle.sql
                                  + QStringLiteral(") x"),
                              alle.werte};
    Benchabfrageplanzeigen(v, alle, QStringLiteral("Abfrageplan der ungefilterten Liste"));
    qint64 laenge = 0;
    Benchvergleichzeigen(
        QStringLiteral("(c) E-Mail in die Zwischenablage"),
        [&] { laenge = Mailadressensammeln(*datenbank->SQLGruppen, QStringLiteral(",")).size(); },
        [&] { return Benchbarelesen(v, mails); }, laeufe);
    std::printf("  Text der Zwischenablage: %lld Zeichen\n", qlonglong(laenge));

    std::printf("Spitzenspeicher (VmHWM): %.1f MB (höchster der Schritte %.1f MB)\n", Benchspitzenspeicher(),
                Benchhoechstspitze());

    if (iniVorher) {
        if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            ini.write(iniInhalt);
            ini.close();
        }
    } else {
        ini.remove();
    }
    return 0;
}
