/*
 * Keeps a tour's derived columns in step with its guides, remarks and price, records interest,
 * requests, declines and guide invoices, and looks up names, templates and topic lengths by key.
 * Fuehrungsspaltenaktualisieren collects the values from the tables, Fuehrungsspaltenaenderungen
 * decides without database access which columns differ, and the former posts the result. Much of
 * the code works on shared tables of datenbank, so current row, index and range are common state:
 * a lookup moves the row under other users, and a range has to be lifted after use. Marks and
 * price rules go through SQL instead. The price rule exists both as an SQL expression and as a
 * calculation, and the two have to agree.
 */
#include "tours/Fuehrungstools.h"

#include "common/Feldbindung.h"
#include "common/Grossklein.h"
#include "common/Hilfsroutinen.h"
#include "common/Meldungen.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Transaktion.h"
#include "common/Uhr.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace {
const QString kZaehler = QStringLiteral("zaehler");

// Restricts Guidefuehrungen to the further guides of a tour.
Tabelle *weitereGuides(const QVariant &fuehrung)
{
    Tabelle *t = datenbank->Guidefuehrungen->geoeffnet();
    // Lifts a range left by an earlier user before the index changes. The new range stays on the
    // shared table, so the caller has to call cancelRange once it has read the rows.
    t->cancelRange();
    t->setIndexFieldNames(QStringLiteral("Fuehrung"));
    t->setRange({fuehrung}, {fuehrung});
    return t;
}

// Remarks as the booking window keeps them: a leading "<br>" dropped, every
// other one a line break.
QString ohneZeilenmarken(QString text)
{
    // The leading mark has to go before the replacement, which would otherwise turn it into an
    // empty first line: "<br>A<br>B" becomes "A\rB". Only one is dropped, so "<br><br>A" still
    // starts with a line break.
    if (text.startsWith(QStringLiteral("<br>")))
        text.remove(0, 4);
    return text.replace(QStringLiteral("<br>"), QStringLiteral("\r"));
}

// Reads the row the table stands on, so the caller must have positioned it on the guide first.
QString guideLangname(Tabelle *guides)
{
    return Hauptguidename(guides->value(QStringLiteral("Name")).toString(),
                          guides->value(QStringLiteral("Vorname")).toString());
}
} // namespace

QString Hauptguidename(const QString &name, const QString &vorname)
{
    return Personennameformatieren(name, vorname, false);
}

// Compares the wanted values with the stored ones and returns only the columns that differ, keyed
// by column name. An empty map means the tour needs no write.
QVariantMap Fuehrungsspaltenaenderungen(const Fuehrungsspaltenquelle &quelle)
{
    QVariantMap neu;

    // 1. The booked guides: the main guide in full, the further ones short.
    QString gebucht = quelle.hauptguide;
    for (const auto &[name, vorname] : quelle.weitereGuides) {
        // Without a main guide the list starts directly with the first further guide, without a
        // leading comma.
        if (!gebucht.isEmpty())
            gebucht += QStringLiteral(", ");
        gebucht += Personennameformatieren(name, vorname, true);
    }
    // A derived display column: a list too long for it is cut to fit.
    gebucht = Textkuerzen(gebucht, quelle.breite);
    // The comparison uses the text already cut to the column's width. Compared uncut, a list that
    // is too long would differ from the stored one on each call and be written again each time.
    if (gebucht != quelle.gebuchteguidesspalte)
        neu.insert(QStringLiteral("gebuchteguidesspalte"), gebucht);

    // 2. and 4. The remarks without "<br>".
    if (quelle.bemerkungen.contains(QStringLiteral("<br>")))
        neu.insert(QStringLiteral("bemerkungen"), ohneZeilenmarken(quelle.bemerkungen));
    if (quelle.bemerkungen2.contains(QStringLiteral("<br>")))
        neu.insert(QStringLiteral("bemerkungen2"), ohneZeilenmarken(quelle.bemerkungen2));

    // 3. The total price with the minimum price.
    const QVariant &gesamt = quelle.gesamtpreisspalte;
    // A null converts to 0 and would pass for equal to a price of 0, so it is tested separately;
    // this way a computed 0 still gets written over an empty column.
    if (!gesamt.isValid() || gesamt.isNull() || gesamt.toDouble() != quelle.gesamtpreis)
        neu.insert(QStringLiteral("gesamtpreisspalte"), quelle.gesamtpreis);
    return neu;
}

// Works on the current row of Fuehrungen. The result is true only when the column of booked guides
// changed; new remarks or a new total price are posted too but still give false. Guides is left on
// the row looked up last.
bool Fuehrungsspaltenaktualisieren()
{
    Tabelle *tour = datenbank->Fuehrungen;
    if (!tour->active() || tour->isEmpty())
        return false;
    Fuehrungsspaltenquelle quelle;

    Tabelle *guides = datenbank->Guides->geoeffnet();
    const QVariant hauptguide = tour->value(QStringLiteral("guidenr"));
    // Saves the lookup when Guides already stands on the main guide.
    const bool steht = !guides->isEmpty() && !hauptguide.isNull()
                       && guides->value(kZaehler).toInt() == hauptguide.toInt();
    // The main guide's name has to be read before the loop below, which moves the same Guides
    // table on to the further guides.
    if (!hauptguide.isNull() && (steht || guides->aufSchluessel(hauptguide.toInt())))
        quelle.hauptguide = guideLangname(guides);
    Tabelle *weitere = weitereGuides(tour->value(kZaehler));
    // Further guides whose key is not found in Guides are left out of the list.
    for (weitere->first(); !weitere->eof(); weitere->next())
        if (guides->aufSchluessel(weitere->fieldByName(QStringLiteral("Guide")).asInteger()))
            quelle.weitereGuides.append({guides->value(QStringLiteral("Name")).toString(),
                                         guides->value(QStringLiteral("Vorname")).toString()});
    quelle.breite = tour->fieldByName(QStringLiteral("gebuchteguidesspalte")).groesse();
    quelle.gebuchteguidesspalte = tour->fieldByName(QStringLiteral("gebuchteguidesspalte")).asString();
    quelle.bemerkungen = tour->fieldByName(QStringLiteral("bemerkungen")).asString();
    quelle.bemerkungen2 = tour->fieldByName(QStringLiteral("bemerkungen2")).asString();
    quelle.gesamtpreis = Fuehrungspreisermitteln(tour->fieldByName(QStringLiteral("themennr")).asInteger(),
                                                 tour->fieldByName(QStringLiteral("teilnehmerzahl")).asInteger(),
                                                 tour->fieldByName(QStringLiteral("zuzahlendeteilnehmer")).asInteger(),
                                                 tour->fieldByName(QStringLiteral("preis")).asFloat(), true);
    quelle.gesamtpreisspalte = tour->value(QStringLiteral("gesamtpreisspalte"));

    const QVariantMap neu = Fuehrungsspaltenaenderungen(quelle);
    // The row goes into edit mode only when there is something to write, so a tour that is already
    // up to date is not posted again.
    if (!neu.isEmpty()) {
        tour->edit();
        for (auto it = neu.cbegin(); it != neu.cend(); ++it)
            tour->setValue(it.key(), it.value());
        tour->post();
    }
    weitere->cancelRange();
    return neu.contains(QStringLiteral("gebuchteguidesspalte"));
}

// Returns an empty text when the guide is not found. The short form is made of initials, so Anna
// Muster gives "A.M."; the entry "noch niemand", in whatever case, gives "n.n." instead of
// initials.
QString Guidenamelesen(int guide, bool kurz)
{
    Tabelle *guides = datenbank->Guides->geoeffnet();
    // Has to be paired with enableControls below, so an early return must not be added in between.
    guides->disableControls();
    QString name;
    if (guides->aufSchluessel(guide)) {
        const QString nachname = guides->value(QStringLiteral("Name")).toString();
        const QString vorname = guides->value(QStringLiteral("Vorname")).toString();
        if (!kurz)
            name = guideLangname(guides);
        else if (GleichOhneGrossklein(nachname, QStringLiteral("noch niemand")))
            name = QStringLiteral("n.n.");
        else
            name = vorname.left(1) + QLatin1Char('.') + nachname.left(1) + QLatin1Char('.');
    }
    guides->enableControls();
    return name;
}

QString Fuehrungsguidenamen(Datenmenge *fuehrungen, bool kurz)
{
    QStringList namen;
    // A main guide without a name adds no entry, which keeps the list from starting with a comma.
    if (const QString haupt = Guidenamelesen(fuehrungen->fieldByName(QStringLiteral("guidenr")).asInteger(), kurz);
        !haupt.isEmpty())
        namen << haupt;
    Tabelle *weitere = weitereGuides(fuehrungen->value(kZaehler));
    // Guidenamelesen moves Guides only, so the row and range of Guidefuehrungen survive the call
    // inside the loop.
    for (weitere->first(); !weitere->eof(); weitere->next())
        namen << Guidenamelesen(weitere->fieldByName(QStringLiteral("Guide")).asInteger(), kurz);
    weitere->cancelRange();
    return namen.join(QStringLiteral(", "));
}

// Looks only at the further guides; the tour's main guide, held in guidenr, does not count here.
bool Guidegebuchtpruefen(int guide, int fuehrung)
{
    Tabelle *weitere = datenbank->Guidefuehrungen->geoeffnet();
    // A range left on another tour would keep the search from seeing this tour's rows.
    weitere->cancelRange();
    return weitere->locate(QStringLiteral("Fuehrung;Guide"), {fuehrung, guide});
}

void Interesseumschalten(int fuehrung, int guide, bool entfernen)
{
    // Without a valid tour and guide nothing happens, not even a message.
    if (fuehrung <= 0 || guide <= 0)
        return;
    Tabelle *interesse = datenbank->InteresseanFuehrung->geoeffnet();
    interesse->setIndexFieldNames(QStringLiteral("Fuehrung;Guide"));
    interesse->cancelRange();
    const bool vorhanden = interesse->locate(QStringLiteral("Fuehrung;Guide"), {fuehrung, guide});
    if (vorhanden && entfernen) {
        // Deletes the row that locate has just moved to, so nothing may move the table in between.
        interesse->deleteRecord();
        Meldungen::info(QStringLiteral("Ihr Interesse an der gewählten Führung wurde gelöscht."));
    } else if (vorhanden) {
        Meldungen::info(QStringLiteral("Sie haben bereits Ihr Interesse für die gewählte Führung gezeigt."));
    } else if (entfernen) {
        Meldungen::info(QStringLiteral("Sie hatten noch kein Interesse an der gewählten Führung gezeigt."));
    } else {
        interesse->append();
        interesse->setValue(QStringLiteral("Fuehrung"), fuehrung);
        interesse->setValue(QStringLiteral("Guide"), guide);
        interesse->post();
        Meldungen::info(QStringLiteral("Ihr Interesse an der gewählten Führung wurde abgespeichert."));
    }
}

// One row per guide and tour carries the three marks as points in time, null meaning not set. No
// transaction is opened here, so reading and writing belong together only if the caller has one
// open.
void Guidemarkeschreiben(int fuehrung, int guide, Guidemarke marke, bool gesetzt)
{
    const QString spalte = marke == Guidemarke::Anfrage  ? QStringLiteral("anfrageguide")
                           : marke == Guidemarke::Absage ? QStringLiteral("absageguide")
                                                         : QStringLiteral("guiderechnungerhalten");
    Verbindung &v = datenbank->Connection;
    // If a pair has several rows, the one with the lowest zaehler is used, the same choice
    // Guideanfrageneintragen makes. An invalid value means there is no row yet.
    const QVariant zeile = v.einzelwert(
        QStringLiteral("select zaehler from guideanfragenabsagen where fuehrung = ? and guide = ? order by zaehler"),
        {fuehrung, guide});
    if (gesetzt && zeile.isValid()) {
        // The column name cannot be a bound value; it is inserted as text and comes only from the
        // three constants above.
        v.ausfuehren(QStringLiteral("update guideanfragenabsagen set %1 = ? where zaehler = ?").arg(spalte),
                     {Jetzt(), zeile});
    } else if (gesetzt) {
        v.ausfuehren(QStringLiteral("insert into guideanfragenabsagen (guide, fuehrung, %1) values (?, ?, ?)").arg(spalte),
                     {guide, fuehrung, Jetzt()});
    } else if (zeile.isValid()) {
        v.ausfuehren(QStringLiteral("update guideanfragenabsagen set %1 = null where zaehler = ?").arg(spalte), {zeile});
        // The row goes only when its last mark is gone. With request and decline set, clearing the
        // decline keeps the row, and clearing the request afterwards deletes it.
        v.ausfuehren(QStringLiteral("delete from guideanfragenabsagen where zaehler = ? and anfrageguide is null and "
                                    "absageguide is null and guiderechnungerhalten is null"),
                     {zeile});
    }
}

// Each pair is guide first, tour second. An empty list runs no statement and returns true.
bool Guideanfrageneintragen(const QList<QPair<int, int>> &paare)
{
    // A request mail names many tours and guides: their rows are found, updated
    // and inserted a block of pairs at a time, not one statement per pair.
    constexpr int kBlock = 1000;
    try {
        Verbindung &v = datenbank->Connection;
        Transaktion transaktion(v);
        // Taken once, so the requests of every block carry the same time.
        const QDateTime jetzt = Jetzt();
        for (int ab = 0; ab < paare.size(); ab += kBlock) {
            QList<QPair<int, int>> teil;
            QSet<QPair<int, int>> gesehen;
            QSet<int> guides, fuehrungen;
            for (const auto &paar : paare.mid(ab, kBlock)) {
                // Repeats are dropped only within a block. A pair repeated in a later block is
                // found by that block's select, because the earlier insert belongs to the same
                // transaction, and is updated instead of inserted twice.
                if (gesehen.contains(paar))
                    continue;
                gesehen.insert(paar);
                teil << paar;
                guides.insert(paar.first);
                fuehrungen.insert(paar.second);
            }
            // Appends the values to the bound list and returns as many placeholders, "?,?" for
            // two. The values are bound by position, so the calls must follow the order of the
            // lists in the statement: guides, then tours.
            const auto liste = [](const QSet<int> &menge, QVariantList &werte) {
                for (int n : menge)
                    werte << n;
                return QStringList(menge.size(), QStringLiteral("?")).join(QLatin1Char(','));
            };
            QVariantList werte;
            const QString g = liste(guides, werte);
            const QString f = liste(fuehrungen, werte);
            // The two lists also match combinations nobody asked for: for (1, 10) and (2, 20) a
            // row of guide 1 and tour 20 comes back too. It does no harm, since only the pairs in
            // teil are looked up afterwards.
            QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler, guide, fuehrung from guideanfragenabsagen where "
                                                      "guide in (%1) and fuehrung in (%2) order by zaehler")
                                           .arg(g, f),
                                       werte);
            QHash<QPair<int, int>, QVariant> zeilen;   // the first row of each pair
            while (q.next()) {
                const QPair<int, int> paar{q.value(1).toInt(), q.value(2).toInt()};
                if (!zeilen.contains(paar))
                    zeilen.insert(paar, q.value(0));
            }
            // The time stands first because it fills the first placeholder of the update. Hence
            // the test for more than one entry and the size less one below: two rows make three
            // entries and two placeholders.
            QVariantList aendern{jetzt}, neu;
            for (const auto &paar : std::as_const(teil)) {
                if (zeilen.contains(paar))
                    aendern << zeilen.value(paar);
                else
                    neu << paar.first << paar.second << jetzt;
            }
            if (aendern.size() > 1)
                v.ausfuehren(QStringLiteral("update guideanfragenabsagen set anfrageguide = ? where zaehler in (%1)")
                                 .arg(QStringList(aendern.size() - 1, QStringLiteral("?")).join(QLatin1Char(','))),
                             aendern);
            // Three values belong to each new pair, so six values give two groups. A full block
            // binds at most 3000 values here.
            if (!neu.isEmpty())
                v.ausfuehren(QStringLiteral("insert into guideanfragenabsagen (guide, fuehrung, anfrageguide) values %1")
                                 .arg(QStringList(neu.size() / 3, QStringLiteral("(?, ?, ?)")).join(QLatin1Char(','))),
                             neu);
        }
        // All blocks share this one transaction, so the requests are entered together or not at
        // all.
        transaktion.abschliessen();
    } catch (const Datenbankfehler &fehler) {
        // When the outcome is open, the requests may have been stored after all, so a result of
        // false does not prove that nothing was written.
        Meldungen::fehler((fehler.ausgangOffen() ? QStringLiteral("Ob die Anfrage eingetragen wurde, ist nicht sicher.\n")
                                                 : QStringLiteral("Die Anfrage konnte nicht eingetragen werden.\n"))
                          + fehler.text());
        return false;
    }
    return true;
}

// Gives an empty text for an unknown key, as do the two lookups after it.
QString Treffpunktlesen(int treffpunkt)
{
    Tabelle *t = datenbank->Treffpunkte;
    return t->aufSchluessel(treffpunkt) ? t->value(QStringLiteral("treffpunkt")).toString() : QString();
}

QString Altersstrukturnamelesen(int altersstruktur)
{
    Tabelle *t = datenbank->FuehrungenAltersstruktur;
    return t->aufSchluessel(altersstruktur) ? t->value(QStringLiteral("Name")).toString() : QString();
}

QString Rechnungsvorlagelesen(int herkunft, bool ausfall)
{
    Tabelle *t = datenbank->Herkunft;
    if (!t->aufSchluessel(herkunft))
        return {};
    return t->value(ausfall ? QStringLiteral("RechnungsAusfalldatei") : QStringLiteral("Rechnungsdatei")).toString();
}

double Themenlaengelesen(int thema)
{
    Tabelle *themen = datenbank->Themen->geoeffnet();
    // The caller's row is remembered and restored at the end. The range is lifted so that a topic
    // outside it can be found, and it is not set again. An unknown topic has length 0.
    const Lesezeichen zeichen = themen->bookmark();
    themen->disableControls();
    themen->cancelRange();
    double laenge = 0;
    if (themen->locate(kZaehler, thema))
        laenge = themen->fieldByName(QStringLiteral("laenge")).asFloat();
    themen->gotoBookmark(zeichen);
    themen->enableControls();
    return laenge;
}

// Builds the rule of Fuehrungspreisbetrag as SQL; a change to one has to be made in the other.
// Both arguments are table aliases that go into the text unbound, so they must be fixed names and
// not input.
QString Fuehrungspreisausdruck(const QString &tour, const QString &thema, bool mindestpreisberuecksichtigen)
{
    const QString t = tour + QLatin1Char('.');
    const QString h = thema + QLatin1Char('.');
    // The number of paying participants counts when it is above 0, otherwise the number of
    // participants: 20 participants with 0 or null paying are charged as 20.
    const QString zahlend = QStringLiteral("(case when coalesce(%1zuzahlendeteilnehmer, 0) > 0 then %1zuzahlendeteilnehmer"
                                           " else coalesce(%1teilnehmerzahl, 0) end)")
                                .arg(t);
    const QString einzeln = QStringLiteral("coalesce(%1preis, 0)").arg(t);
    const QString preis = QStringLiteral("(case when coalesce(%1preismitteilnehmerzahlmul, 0) <> 0 then %2 * %3 else %2 end)")
                              .arg(h, einzeln, zahlend);
    QString gesamt = preis;
    if (mindestpreisberuecksichtigen)
        gesamt = QStringLiteral("(case when %1mindestpreis is not null and %1mindestpreis > %2"
                                " and (%1preisminbispersonen is null or %1preisminbispersonen >= %3)"
                                " then %1mindestpreis else %2 end)")
                     .arg(h, preis, zahlend);
    // With an outer join a tour without a matching topic has a null key here and costs 0, like a
    // rule that is not bekannt.
    return QStringLiteral("(case when %1zaehler is null then 0 else %2 end)").arg(h, gesamt);
}

Betrag Fuehrungspreisbetrag(const Preisregel &regel, int teilnehmer, int zahlende, Betrag einzelpreis,
                            bool mindestpreis)
{
    if (!regel.bekannt)
        return 0;
    const int zahlend = zahlende > 0 ? zahlende : teilnehmer;
    Betrag gesamt = regel.preismitteilnehmerzahlmul ? einzelpreis * zahlend : einzelpreis;
    // The minimum only raises a price, and only up to the given number of persons. At 5 a head, 8
    // payers make 40; a minimum of 60 lifts that to 60 if the limit is empty or at least 8, while
    // a limit of 6 leaves 40.
    if (mindestpreis && regel.mindestpreis && *regel.mindestpreis > gesamt
        && (!regel.preisminbispersonen || *regel.preisminbispersonen >= zahlend))
        gesamt = *regel.mindestpreis;
    return gesamt;
}

Betrag Gesamtpreisbetrag(const Preisregel &regel, int teilnehmer, int zahlende, Betrag einzelpreis,
                         const QList<Betrag> &partner)
{
    // The minimum applies to the tour alone, before the partners' amounts are added: a tour of 40
    // raised to 60 plus a partner's 15 gives 75.
    Betrag summe = Fuehrungspreisbetrag(regel, teilnehmer, zahlende, einzelpreis, true);
    for (Betrag b : partner)
        summe += b;
    return summe;
}

// Reads the rules of all topics with one statement, keyed by zaehler, so pricing many tours needs
// no query for each.
QHash<int, Preisregel> Preisregelnlesen(Verbindung &v)
{
    QHash<int, Preisregel> regeln;
    QSqlQuery q = v.ausfuehren(
        QStringLiteral("select zaehler, preismitteilnehmerzahlmul, mindestpreis, preisminbispersonen from themen"));
    while (q.next()) {
        Preisregel r;
        r.bekannt = true;
        r.preismitteilnehmerzahlmul = q.value(1).toBool();
        if (!q.value(2).isNull())
            r.mindestpreis = Betragaus(q.value(2).toDouble());
        // Null has to stay empty, meaning no limit. Read as 0, it would be a limit below any tour
        // with participants, and the minimum price would never apply to them.
        if (!q.value(3).isNull())
            r.preisminbispersonen = q.value(3).toInt();
        regeln.insert(q.value(0).toInt(), r);
    }
    return regeln;
}
