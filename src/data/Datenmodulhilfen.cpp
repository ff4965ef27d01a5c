/*
 * Looks up users, origins, prices and external files and saves records, all through the global
 * data module. The name, key and origin lookups send their own statements and leave the table
 * cursors alone; the price, search and file functions move shared tables and leave them where the
 * work ended. Those lookups get the connection from one helper and give a neutral answer before it
 * is connected, whereas the other functions need an open data module. A price goes from the
 * topic's row through a rule struct into a calculation without a cursor, and the booking total
 * adds up such prices.
 */
#include "data/Datenmodulhilfen.h"

#include "common/Grossklein.h"
#include "common/Meldungen.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

#include <QFileInfo>

namespace {

// The data module's connection, or nullptr before it has connected.
Verbindung *modulverbindung()
{
    return datenbank && datenbank->Connection.verbunden() ? &datenbank->Connection : nullptr;
}

} // namespace

QString Schluesselmarken(qsizetype anzahl) { return QStringList(anzahl, QStringLiteral("?")).join(u", "); }

QVariantList Schluesselwerte(const QList<int> &schluessel)
{
    QVariantList werte;
    werte.reserve(schluessel.size());
    for (const int s : schluessel)
        werte << s;
    return werte;
}

// 1200 keys run as three statements with 500, 500 and 200 keys; an empty list runs none, so no
// empty key list reaches the SQL. Sorting or totals in the statement hold only within one block.
// "%1" may occur only once, since arg() would fill a second place while the values are bound once.
void Schluesselbloecke(const QList<int> &schluessel, const QString &sql, const std::function<void(const QSqlQuery &)> &zeile)
{
    for (qsizetype ab = 0; ab < schluessel.size(); ab += kSchluesselblock) {
        const QList<int> block = schluessel.mid(ab, kSchluesselblock);
        QSqlQuery q = datenbank->Connection.ausfuehren(sql.arg(Schluesselmarken(block.size())), Schluesselwerte(block));
        while (zeile && q.next())
            zeile(q);
    }
}

bool Datensatzspeichern(Datenmenge *menge)
{
    if (!menge || !menge->active())
        return true;
    // A pending insert must be posted even when the dataset reports no current row, so emptiness
    // alone does not end the call.
    const bool ausstehend = menge->state() == Zustand::Bearbeiten || menge->state() == Zustand::Einfuegen;
    if (menge->isEmpty() && !ausstehend)
        return true;
    try {
        menge->edit();
        menge->post();
        return true;
    } catch (const std::exception &fehler) {
        // When the outcome is open, the message says so; false therefore does not prove that the
        // row was left unwritten.
        Meldungen::fehler((Ausgangoffen(fehler) ? QStringLiteral("Ob der Datensatz gespeichert wurde, ist nicht sicher.\n\n")
                                                : QStringLiteral("Der Datensatz konnte nicht gespeichert werden.\n\n"))
                          + Meldungen::fehlertext(fehler));
        return false;
    }
}

bool Datensatzfrischfinden(Tabelle &t, int zaehler)
{
    return t.aufSchluessel(zaehler) && t.locate(QStringLiteral("zaehler"), zaehler);
}

QString Nutzernamelesen(int nutzernr)
{
    Verbindung *v = modulverbindung();
    if (!v)
        return {};
    return v->einzelwert(QStringLiteral("select name from nutzer where zaehler = ?"), {nutzernr}).toString();
}

int Nutzerherkunftlesen() { return Herkunftsnummerlesen(Globalkonfig.BenutzerHerkunft); }

int Herkunftsnummerlesen(const QString &herkunft)
{
    Verbindung *v = modulverbindung();
    if (!v || herkunft.isEmpty())
        return 0;
    // The column's comparison finds the candidates (MariaDB also folds umlauts
    // and accents); only the letters a to z may differ in case.
    QSqlQuery kandidaten = v->ausfuehren(
        QStringLiteral("select zaehler, herkunft from herkunft where herkunft = ? order by zaehler"), {herkunft});
    // The order by zaehler decides between several matches: of the rows 3 and 7 with an equal
    // name, 3 is returned.
    while (kandidaten.next())
        if (GleichOhneGrossklein(kandidaten.value(1).toString(), herkunft))
            return kandidaten.value(0).toInt();
    return 0;
}

QString Herkunftsnamelesen(int herkunftsnr)
{
    Verbindung *v = modulverbindung();
    if (!v)
        return {};
    return v->einzelwert(QStringLiteral("select herkunft from herkunft where zaehler = ?"), {herkunftsnr}).toString();
}

bool Herkunftpassend(int schluessel, const QString &spalte, const QStringList &herkuenfte)
{
    Verbindung *v = modulverbindung();
    // Before the connection stands, every record passes, just like one without assigned origins.
    if (!v)
        return true;
    const QString tabelle = QStringLiteral("herkunftzuordnung");
    // A column name cannot be bound as a value, so it is checked against the table and quoted
    // before it enters the SQL text.
    if (!v->hatSpalte(tabelle, spalte))
        throw Datenbankfehler(QStringLiteral("Das Feld \"%1\" ist in \"%2\" nicht vorhanden.").arg(spalte, tabelle));
    QSqlQuery zeilen = v->ausfuehren(QStringLiteral("select herkunft from %1 where %2 = ?")
                                         .arg(tabelle, v->dialekt().bezeichner(spalte)),
                                     {schluessel});
    QStringList zugeordnet;
    while (zeilen.next())
        zugeordnet.append(zeilen.value(0).toString());
    return Herkunftpassend(zugeordnet, herkuenfte);
}

bool Herkunftpassend(const QStringList &zugeordnet, const QStringList &herkuenfte)
{
    // No assignment matches even an empty choice, but a record with assignments fails against an
    // empty choice. The texts are compared exactly, so both lists must write their origins in the
    // same form.
    if (zugeordnet.isEmpty())
        return true;
    for (const QString &herkunft : zugeordnet)
        if (herkuenfte.contains(herkunft))
            return true;
    return false;
}

bool Wertsuchen(Tabelle *tabelle, const QString &spalte, const QVariant &wert)
{
    // Lives until the return, so the views follow once, to the final row. After a miss that is the
    // first row, and the range stays removed.
    Steuerungaus aus(tabelle);
    tabelle->cancelRange();
    tabelle->first();
    Suchoptionen optionen;
    optionen.ohneGrossklein = true;
    return tabelle->locate(spalte, wert, optionen);
}

double Fuehrungspreisermitteln(int themennr, int teilnehmer, int zahlende, double einzelpreis,
                               bool mindestpreisberuecksichtigen)
{
    Tabelle *themen = datenbank->Themen;
    if (!themen->aufSchluessel(themennr))
        return 0;
    const Themenpreisregel regel{themen->fieldByName(QStringLiteral("preismitteilnehmerzahlmul")).asBoolean(),
                                 themen->value(QStringLiteral("mindestpreis")),
                                 themen->value(QStringLiteral("preisminbispersonen"))};
    return Fuehrungspreisrechnen(regel, teilnehmer, zahlende, einzelpreis, mindestpreisberuecksichtigen);
}

double Fuehrungspreisrechnen(const Themenpreisregel &regel, int teilnehmer, int zahlende, double einzelpreis,
                             bool mindestpreisberuecksichtigen)
{
    // This count serves both the multiplication and the person limit below.
    const int zahlend = zahlende > 0 ? zahlende : teilnehmer;
    double gesamt = einzelpreis;
    if (regel.preismitteilnehmerzahlmul)
        gesamt = einzelpreis * zahlend;
    if (!mindestpreisberuecksichtigen)
        return gesamt;
    const QVariant &mindestpreis = regel.mindestpreis;
    if (mindestpreis.isValid() && !mindestpreis.isNull() && mindestpreis.toDouble() > gesamt) {
        const QVariant &bisPersonen = regel.preisminbispersonen;
        // The limit is inclusive and counts paying persons. With unit price 5, multiplication and
        // 20 paying, the total is 100; a minimum of 120 up to 25 persons raises it to 120, while
        // one up to 15 persons leaves 100.
        if (!bisPersonen.isValid() || bisPersonen.isNull() || bisPersonen.toInt() >= zahlend)
            gesamt = mindestpreis.toDouble();
    }
    return gesamt;
}

double Gesamtpreisermitteln(int fuehrung, int themennr, int teilnehmer, double einzelpreis, int zahlende,
                            const QString &buchungsnr)
{
    double weitere = 0;
    if (!buchungsnr.isEmpty() && Einrichtunglesen() == u"Tessenau") {
        Tabelle *andere = datenbank->Fuehrungen2->geoeffnet();
        // The index comes before the range, whose single bound applies to its first field,
        // buchungsnr.
        andere->setIndexFieldNames(QStringLiteral("buchungsnr;von"));
        andere->setRange({buchungsnr}, {buchungsnr});
        for (andere->first(); !andere->eof(); andere->next()) {
            // The tour itself is priced after the loop from the arguments, so counting its stored
            // row would add it twice.
            if (andere->fieldByName(QStringLiteral("zaehler")).asInteger() == fuehrung)
                continue;
            // This moves Themen, not the table being looped over.
            weitere += Fuehrungspreisermitteln(andere->fieldByName(QStringLiteral("themennr")).asInteger(),
                                               andere->fieldByName(QStringLiteral("teilnehmerzahl")).asInteger(),
                                               andere->fieldByName(QStringLiteral("zuzahlendeteilnehmer")).asInteger(),
                                               andere->fieldByName(QStringLiteral("preis")).asFloat(), false);
        }
        andere->cancelRange();
    }
    return weitere + Fuehrungspreisermitteln(themennr, teilnehmer, zahlende, einzelpreis, true);
}

QStringList Themendateienlisten(int thema, const QString &kategorie)
{
    Tabelle *dateien = datenbank->externeDateien->geoeffnet();
    QString themenname;
    // The file rows name their topic by text, hence the lookup. Without a match the name stays
    // empty and the selection below works as if no topic were given.
    if (thema > 0 && datenbank->Themen->geoeffnet()->locate(QStringLiteral("zaehler"), thema))
        themenname = datenbank->Themen->value(QStringLiteral("Thema")).toString();
    QStringList liste;
    for (dateien->first(); !dateien->eof(); dateien->next()) {
        const QString zeilenthema = dateien->value(QStringLiteral("thema")).toString();
        const QString zeilenkategorie = dateien->value(QStringLiteral("kategorie")).toString();
        const bool fuerAlles = zeilenthema.isEmpty() && zeilenkategorie.isEmpty();
        const bool desThemas = !themenname.isEmpty() && GleichOhneGrossklein(zeilenthema, themenname)
                               && (kategorie.isEmpty() || GleichOhneGrossklein(zeilenkategorie, kategorie));
        // For topic "Burg" and category "Plan", a row Burg/Plan counts through the topic and a row
        // with only "Plan" through the category, but a row with only "Burg" is left out. Without a
        // topic, Burg/Plan counts through its category.
        const bool derKategorie = !kategorie.isEmpty() && GleichOhneGrossklein(zeilenkategorie, kategorie)
                                  && (themenname.isEmpty() || zeilenthema.isEmpty());
        const QString datei = dateien->value(QStringLiteral("dateiname")).toString();
        // The disk is asked last, only for matching rows that name a file.
        if ((fuerAlles || desThemas || derKategorie) && !datei.isEmpty() && QFileInfo::exists(datei))
            liste << datei;
    }
    return liste;
}
