/*
 * Finds the web booking requests that belong to an address or a tour and turns the result into
 * filters on the data module's two request tables. Webanfragenermitteln only reads and returns a
 * selection; Webanfragenbeschraenken and Webanfragenvorhanden apply it to the shared tables. While
 * the offers follow the current request, Webangebotenachfuehren has to run again after each move
 * to another request. Deleting removes the offer rows and the request together in one transaction.
 */
#include "tours/Webanfragen.h"

#include "data/Datenbanken.h"

namespace {

// Reads at most one row, since only its existence counts. Table and condition are joined in as
// text and come from literals in this file; values belong in the placeholders.
bool gibtEs(Verbindung &v, const QString &tabelle, const QString &bedingung, const QVariantList &werte)
{
    const QString sql = QStringLiteral("select 1 from ") + tabelle + QStringLiteral(" where ") + bedingung
                        + v.dialekt().begrenzung(1);
    return v.einzelwert(sql, werte).isValid();
}

// The requests of one tour: those naming it, else the request of its first offer row.
Webanfragenauswahl fuehrungsanfragen(Verbindung &v, int fuehrung)
{
    Webanfragenauswahl a;
    // Set before the search and kept when it fails, so the offer rows naming the tour are shown
    // even without a request.
    a.angebotsfuehrung = fuehrung;
    a.anfragenbedingung = QStringLiteral("fuehrungsnr = ?");
    a.anfragenwerte = {fuehrung};
    if (gibtEs(v, QStringLiteral("webbuchungsanfrage"), a.anfragenbedingung, a.anfragenwerte)) {
        a.gefunden = true;
        return a;
    }
    const QVariant anfrage = v.einzelwert(QStringLiteral("select webimportzaehler from webbuchungsanfrageangebote "
                                                         "where fuehrungsnr = ? order by zaehler")
                                              + v.dialekt().begrenzung(1),
                                          {fuehrung});
    // The offer row may name no request or one that has been deleted, so the request itself is
    // looked up before gefunden is set. Without an offer row the condition stays on fuehrungsnr,
    // which has just matched nothing.
    if (anfrage.isValid() && !anfrage.isNull()) {
        a.anfragenbedingung = QStringLiteral("zaehler = ?");
        a.anfragenwerte = {anfrage};
        a.gefunden = gibtEs(v, QStringLiteral("webbuchungsanfrage"), a.anfragenbedingung, a.anfragenwerte);
    }
    return a;
}

void anfragenBeschraenken(Tabelle &anfragen, const Webanfragenauswahl &auswahl)
{
    anfragen.cancelRange();
    if (auswahl.anfragenbedingung.isEmpty()) {
        anfragen.setFiltered(false);
    } else {
        anfragen.setFilter(auswahl.anfragenbedingung, auswahl.anfragenwerte);
        anfragen.setFiltered(true);
    }
    if (!anfragen.active())
        anfragen.open();
}

} // namespace

Webanfragenauswahl Webanfragenermitteln(Verbindung &v, int gruppe, int fuehrung)
{
    // The address wins over the tour. angebotsfuehrung stays 0 here, so the offers follow the
    // current request.
    if (gruppe > 0) {
        Webanfragenauswahl a;
        a.anfragenbedingung = QStringLiteral("gruppennr = ?");
        a.anfragenwerte = {gruppe};
        a.gefunden = gibtEs(v, QStringLiteral("webbuchungsanfrage"), a.anfragenbedingung, a.anfragenwerte);
        return a;
    }
    if (fuehrung <= 0) {
        Webanfragenauswahl a;
        // The condition "1 = 1" only asks whether the table has a row at all; the returned
        // condition stays empty, which means no filter.
        a.gefunden = gibtEs(v, QStringLiteral("webbuchungsanfrage"), QStringLiteral("1 = 1"), {});
        return a;
    }
    const Webanfragenauswahl eigene = fuehrungsanfragen(v, fuehrung);
    if (eigene.gefunden)
        return eigene;

    // A part of a split tour shows the request of another part: the parts in
    // key order, each other part in turn, the first-split tour in place of the
    // tour itself while no other part came before it.
    const int gesplittetvon =
        v.einzelwert(QStringLiteral("select gesplittetvon from fuehrungen where zaehler = ?"), {fuehrung}).toInt();
    // toInt turns a null or a missing tour into 0, so a tour that was never split ends here.
    if (gesplittetvon < 1)
        return eigene;
    QSqlQuery teile = v.ausfuehren(QStringLiteral("select zaehler from fuehrungen where gesplittetvon = ? "
                                                  "order by zaehler"),
                                   {gesplittetvon});
    QList<int> teilnummern;
    while (teile.next())
        teilnummern.append(teile.value(0).toInt());
    // Example: tour 12 was split from 10. With the parts 12 and 13 the candidates are 10, then 13.
    // With 11, 12 and 13 they are 11 and 13: at 12 the candidate is still 11, which geprueft
    // skips, and 10 is not tried.
    int kandidat = -1;
    int geprueft = -1;
    for (int teil : teilnummern) {
        if (teil != fuehrung)
            kandidat = teil;
        else if (kandidat < 0 && gesplittetvon != fuehrung)
            kandidat = gesplittetvon;
        if (kandidat <= 0 || kandidat == geprueft)
            continue;
        geprueft = kandidat;
        // A selection found here carries the other part's number in angebotsfuehrung, so the
        // offers shown are that part's as well.
        const Webanfragenauswahl andere = fuehrungsanfragen(v, kandidat);
        if (andere.gefunden)
            return andere;
    }
    return eigene;
}

void Webangebotenachfuehren(TDatenbank &modul, const Webanfragenauswahl &auswahl)
{
    if (auswahl.angebotsfuehrung > 0)
        return;
    Tabelle *anfragen = modul.Webbuchungsanfragen;
    const QVariant anfrage = anfragen->active() && !anfragen->isEmpty() ? anfragen->value(QStringLiteral("zaehler"))
                                                                       : QVariant();
    Tabelle *angebote = modul.webbuchungsanfrageAngebote;
    angebote->cancelRange();
    // No request: a key no row has, so that no offer is shown.
    angebote->setFilter(QStringLiteral("webimportzaehler = ?"), {anfrage.isValid() ? anfrage : QVariant(-1)});
    angebote->setFiltered(true);
    if (!angebote->active())
        angebote->open();
}

void Webanfragenbeschraenken(TDatenbank &modul, const Webanfragenauswahl &auswahl)
{
    anfragenBeschraenken(*modul.Webbuchungsanfragen, auswahl);
    // The position must be set before the offers are filtered, because Webangebotenachfuehren
    // reads the key of the current row.
    modul.Webbuchungsanfragen->first();
    if (auswahl.angebotsfuehrung > 0) {
        Tabelle *angebote = modul.webbuchungsanfrageAngebote;
        angebote->cancelRange();
        angebote->setFilter(QStringLiteral("fuehrungsnr = ?"), {auswahl.angebotsfuehrung});
        angebote->setFiltered(true);
        if (!angebote->active())
            angebote->open();
    } else {
        Webangebotenachfuehren(modul, auswahl);
    }
}

bool Webanfragenvorhanden(int gruppe, int fuehrung)
{
    // With both numbers at 0 or below, Webanfragenermitteln would select every request, so this
    // case is answered before the shared table is touched.
    if ((gruppe <= 0 && fuehrung <= 0) || !datenbank)
        return false;
    const Webanfragenauswahl auswahl = Webanfragenermitteln(datenbank->Connection, gruppe, fuehrung);
    anfragenBeschraenken(*datenbank->Webbuchungsanfragen, auswahl);
    return auswahl.gefunden;
}

void Webanfrageentfernen(Verbindung &v, int anfrage)
{
    // Outside a transaction, a failure of the second delete would leave a request stripped of its
    // offers.
    if (!v.inTransaktion())
        throw Datenbankfehler(QStringLiteral("Webanfrageentfernen schreibt nur innerhalb einer Transaktion."));
    v.ausfuehren(QStringLiteral("delete from webbuchungsanfrageangebote where webimportzaehler = ?"), {anfrage});
    v.ausfuehren(QStringLiteral("delete from webbuchungsanfrage where zaehler = ?"), {anfrage});
}

void Webanfrageloeschen(Verbindung &v, int anfrage)
{
    v.transaktionBeginnen();
    try {
        Webanfrageentfernen(v, anfrage);
        v.transaktionAbschliessen();
    } catch (...) {
        // Undoes the work for every kind of exception, then passes it on so that the caller can
        // report it.
        v.transaktionVerwerfen();
        throw;
    }
}
