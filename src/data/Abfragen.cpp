// The query builders of the data module: each collects a list window's
// filters into one statement of a shared query and opens it.

#include "data/Abfragebau.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "common/DatumundZeittools.h"
#include "common/Formate.h"
#include "data/Datenmodulhilfen.h"

#include <QCursor>
#include <QGuiApplication>

#include <cmath>

namespace {

// The hourglass while a builder works (only where there is a screen).
class Sanduhr
{
public:
    // Qt keeps override cursors on a stack, so one call of setOverrideCursor needs exactly one
    // restoreOverrideCursor. The constructor pushes the cursor and records in m_aktiv whether it
    // did, and the destructor pops it only then. With a plain QCoreApplication, or with no
    // application object at all, the cast gives null and nothing is pushed.
    Sanduhr()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            m_aktiv = false;
    }
    // Runs on every way out of the builder, also when a Datenbankfehler leaves it halfway, so the
    // cursor does not stay behind.
    ~Sanduhr()
    {
        if (m_aktiv)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time and take away an override that belongs to
    // someone else.
    Sanduhr(const Sanduhr &) = delete;
    Sanduhr &operator=(const Sanduhr &) = delete;

private:
    bool m_aktiv = true;
};

// Replaces the statement of a query and opens it; the data-aware views stay
// still meanwhile, also when opening fails. With `positionHalten` the query
// returns to the row it stood on when that row is still there.
void neuOeffnen(Abfrage *abfrage, const QString &sql, const QVariantList &werte, bool positionHalten)
{
    const Steuerungaus aus(abfrage);
    // The bookmark has to be taken before setSql, while the query still stands on the row of its
    // old result.
    const Lesezeichen zeichen = positionHalten ? abfrage->bookmark() : Lesezeichen{};
    abfrage->setSql(sql);
    // The old values go before the new list is set: the new statement may have a different number
    // of ? marks. `werte` must follow the order of the marks in `sql`, which Bedingungen ensures
    // by collecting both together.
    abfrage->clearParameter();
    abfrage->setParameterliste(werte);
    abfrage->open();
    // A grouped result has no keys to go back to.
    if (zeichen.gueltig() && abfrage->hasField(QStringLiteral("zaehler")))
        abfrage->gotoBookmark(zeichen);
}

// Brings its own leading blank, so the result can be appended directly to anweisung(). It delivers
// the text alone; the caller has to pass b.werte() along with it, or the ? marks stay without
// values.
QString wo(const Bedingungen &b) { return b.leer() ? QString() : QStringLiteral(" where ") + b.sql(); }

// " order by <columns>" with the key last, so that rows of equal sort values
// keep one order from page to page; empty without sort columns.
QString ordnung(const QString &spalten, const Auswahlliste &liste)
{
    // Without a sort text the key is not added either, and the engine is then free to choose the
    // order.
    if (spalten.isEmpty())
        return {};
    // nameVon gives the spelling of the statement itself. Since the first table of a list keeps
    // the plain name, `zaehler` is the key of the main table. For "fuehrungen.von DESC" the result
    // is " order by fuehrungen.von DESC, " followed by the quoted key, which itself sorts
    // ascending.
    const QString schluessel = liste.nameVon(QStringLiteral("zaehler"));
    return QStringLiteral(" order by ") + spalten
           + (schluessel.isEmpty() ? QString() : QStringLiteral(", ") + liste.dialekt().bezeichner(schluessel));
}

// Ascending needs no word because it is the default of SQL.
QString richtung(bool aufsteigend) { return aufsteigend ? QString() : QStringLiteral(" DESC"); }

// ---- tours ----------------------------------------------------------------------

const QString kFuehrungsjoins = QStringLiteral(
    "fuehrungen"
    " left outer join gruppen on fuehrungen.gruppennr = gruppen.zaehler"
    " left outer join themen on fuehrungen.themennr = themen.zaehler"
    " left outer join angebote on themen.angebot = angebote.zaehler"
    " left outer join unterthemen on fuehrungen.subthema = unterthemen.zaehler"
    " left outer join fuehrungenaltersstruktur on fuehrungen.fuehrungenaltersstruktur = fuehrungenaltersstruktur.zaehler"
    " left outer join guides on fuehrungen.guidenr = guides.zaehler");

// The columns of the tour list; `gebuchtvon` is the display name of the booking party.
Auswahlliste Fuehrungsspalten(Verbindung &v, const QString &gebuchtvon)
{
    // The order of the calls below is part of the result. A name goes to the first column that
    // asks for it, later ones get a suffix: `zaehler` is the tour's key, gruppen.alle adds the
    // address key as `zaehler_1`, and the topic's key follows as `zaehler_2`. Moving a call
    // renames fields for whoever reads the list.
    Auswahlliste l(v);
    const QString f = QStringLiteral("fuehrungen");
    for (const char *spalte :
         {"von", "zaehler", "bezahlt", "zahlungsdatum", "bis", "bestaetigt", "ermaessigt", "gruppennr", "guidenr",
          "bemerkungen", "angelegtvonnutzernr", "angelegtam", "letzteaenderung", "themennr", "zahlungsart",
          "teilnehmerzahl", "anreise", "sprache", "ankunft"})
        l.spalte(f, QString::fromLatin1(spalte));
    // Under a name of its own, so that the plain `ansprechpartner` is not taken by the tour.
    l.spalte(f, QStringLiteral("ansprechpartner"), QStringLiteral("fuehrungenansprechpartner"));
    for (const char *spalte :
         {"buchungsnr", "raumbelegungszaehler", "treffpunkt", "preis", "ansprechpartnernr", "bemerkungen2",
          "kategorie", "storno", "absage", "subthema", "reserviertbis", "gesplittetvon", "exportiert",
          "nichterschienen", "letzteguideanfrage"})
        l.spalte(f, QString::fromLatin1(spalte));
    // The address table has a `herkunft` too. As the tour's column is renamed here, the plain name
    // `herkunft` goes to the address, and a sort or grouping text saying "herkunft" means the
    // address's value.
    l.spalte(f, QStringLiteral("herkunft"), QStringLiteral("fuehrungsherkunft"));
    for (const char *spalte :
         {"fuehrungenaltersstruktur", "zuzahlendeteilnehmer", "absageguides", "gruppenbeschreibung",
          "gebuchteguidesspalte", "gruppenland", "gruppenbundesland", "teilnehmernichtgesplittet",
          "guiderechnungerhaltenspalte", "gesamtpreisspalte"})
        l.spalte(f, QString::fromLatin1(spalte));
    // Comes after the tour's columns, so on a clash it is the address column that gets the suffix,
    // as with `bemerkungen`, which becomes `bemerkungen_1`.
    l.alle(QStringLiteral("gruppen"));
    l.ausdruck(gebuchtvon, QStringLiteral("gebuchtvon"));
    // The address key is already in the list as `zaehler_1`; this second entry gives it a name
    // that does not depend on the order of the tables.
    l.spalte(QStringLiteral("gruppen"), QStringLiteral("zaehler"), QStringLiteral("gruppenzaehler"));
    const QString g = QStringLiteral("guides");
    l.spalte(g, QStringLiteral("zaehler"), QStringLiteral("guideszaehler"));
    l.spalte(g, QStringLiteral("farbe"));
    l.spalte(g, QStringLiteral("anrede"), QStringLiteral("guideanrede"));
    l.spalte(g, QStringLiteral("name"), QStringLiteral("guidename"));
    l.spalte(g, QStringLiteral("vorname"), QStringLiteral("guidevorname"));
    l.spalte(g, QStringLiteral("email"), QStringLiteral("guideemail"));
    const QString t = QStringLiteral("themen");
    for (const char *spalte : {"thema", "fuehrungsplanungstitel", "angebot", "zaehler"})
        l.spalte(t, QString::fromLatin1(spalte));
    l.spalte(QStringLiteral("angebote"), QStringLiteral("zaehler"), QStringLiteral("angebotszaehler"));
    l.spalte(QStringLiteral("angebote"), QStringLiteral("name"), QStringLiteral("angebotsname"));
    l.spalte(QStringLiteral("unterthemen"), QStringLiteral("titel"), QStringLiteral("subthematitel"));
    l.spalte(QStringLiteral("fuehrungenaltersstruktur"), QStringLiteral("name"), QStringLiteral("Altersstrukturname"));
    return l;
}

// ---- room bookings --------------------------------------------------------------

const QString kRaumbelegungsjoins = QStringLiteral(
    "raumbelegungen"
    " left outer join gruppen on raumbelegungen.gruppennr = gruppen.zaehler"
    " left outer join raeume on raumbelegungen.raumnr = raeume.zaehler"
    " left outer join guides on raumbelegungen.guide = guides.zaehler");

// The booking's columns come first and keep their plain names, `zaehler` above all, which
// ordnung() adds as the last sort column. The two composed columns use coalesce because joining a
// text with null can give null for the whole. A missing postcode with the place "Bonn" first gives
// " Bonn", and trim makes "Bonn" of it; if both parts are missing the result is an empty text.
Auswahlliste Raumbelegungsspalten(Verbindung &v)
{
    Auswahlliste l(v);
    l.alle(QStringLiteral("raumbelegungen"));
    l.alle(QStringLiteral("raeume"));
    const QString g = QStringLiteral("gruppen");
    l.spalte(g, QStringLiteral("name"));
    // The same column a second time under a fixed name: the plain `name` before it gets a suffix
    // if one of the tables above has a column of that name.
    l.spalte(g, QStringLiteral("name"), QStringLiteral("gruppenname"));
    l.spalte(g, QStringLiteral("zaehler"));
    // Postcode and place; an address without postcode still shows its place.
    l.ausdruck(QStringLiteral("trim(%1)").arg(v.dialekt().verkettung(
                   {QStringLiteral("coalesce(gruppen.plz, '')"), QStringLiteral("' '"),
                    QStringLiteral("coalesce(gruppen.ort, '')")})),
               QStringLiteral("ort"));
    for (const char *spalte : {"strasse", "telefon", "fax", "handy", "organisation", "gruppenbezeichnung", "bemerkungen"})
        l.spalte(g, QString::fromLatin1(spalte));
    // The guide by first name and name.
    l.ausdruck(QStringLiteral("trim(%1)").arg(v.dialekt().verkettung(
                   {QStringLiteral("coalesce(guides.vorname, '')"), QStringLiteral("' '"),
                    QStringLiteral("coalesce(guides.name, '')")})),
               QStringLiteral("guidename"));
    return l;
}

// ---- visitor counts -------------------------------------------------------------

const QString kStatistikjoins = QStringLiteral(
    "statistikeingaben"
    " left outer join herkunft on statistikeingaben.herkunft = herkunft.zaehler"
    " left outer join besucherzaehlpunkte on statistikeingaben.besucherzaehlpunkt = besucherzaehlpunkte.zaehler"
    " left outer join besucherkategorien on statistikeingaben.besucherkategorie = besucherkategorien.zaehler");

// Every column of the tables, in this order.
Auswahlliste Spaltenaller(Verbindung &v, std::initializer_list<const char *> tabellen)
{
    // The order of `tabellen` decides which table keeps a plain name when several have the same
    // column, so it belongs to the interface of the query that uses the list.
    Auswahlliste l(v);
    for (const char *tabelle : tabellen)
        l.alle(QString::fromLatin1(tabelle));
    return l;
}

Auswahlliste Statistikspalten(Verbindung &v)
{
    return Spaltenaller(v, {"statistikeingaben", "herkunft", "besucherzaehlpunkte", "besucherkategorien"});
}

// ---- reservations ---------------------------------------------------------------

const QString kReservierungsjoins = QStringLiteral(
    "fuehrungen"
    " join gruppen on fuehrungen.gruppennr = gruppen.zaehler"
    " join guides on guides.zaehler = fuehrungen.guidenr"
    " join themen on fuehrungen.themennr = themen.zaehler");

// With this order `zaehler` is the tour's key, `zaehler_1` the address's, `zaehler_2` the guide's
// and `zaehler_3` the topic's. The joins that go with it are inner ones: a tour without address,
// guide or topic does not appear among the reservations.
Auswahlliste Reservierungsspalten(Verbindung &v)
{
    return Spaltenaller(v, {"fuehrungen", "gruppen", "guides", "themen"});
}

// Begins with a blank because it is appended to a table name. An address comes once per category
// it belongs to, and once with empty category columns when it has none.
const QString kGruppenKategorienjoin = QStringLiteral(
    " left outer join gruppennrkategorienr on gruppen.zaehler = gruppennrkategorienr.gruppennr");

// Ends after the tables. Conditions, grouping and order are appended by the caller in this
// sequence, each piece with its own leading blank.
QString anweisung(const Auswahlliste &spalten, const QString &von) { return QStringLiteral("select ") + spalten.sql() + QStringLiteral(" from ") + von; }

// A check-list condition on a table's key column, as "key in (rows matching it)".
QString Zuordnungsbedingung(const QString &schluessel, const QString &spalte, const QString &tabelle,
                            const QString &bedingung)
{
    // A key tested with "in" keeps one row per record, even if several assignment rows match; a
    // join would repeat the record. The four texts go into one arg() call, which replaces in a
    // single pass: a "%2" that occurs within `bedingung`, say in a like pattern, stays untouched.
    // `bedingung` must not contain ? marks, since the callers bind no values for it.
    return QStringLiteral("%1 in (select %2.%3 from %2 where (%4))").arg(schluessel, tabelle, spalte, bedingung);
}

} // namespace

// Turns each filter that is set into a condition and joins them by AND; an empty text, a false
// flag or a number of 0 usually means that the filter is off. Then two ways part: without
// `gruppierfeld` the tour rows go to `ziel`, or to SQLFuehrungen when `ziel` is null; with it one
// row per group goes to SQLFuehrungen3. A query is touched only at the very end, so an unknown
// column or period leaves the shown list as it was.
void TDatenbank::Fuehrungenanzeigen(const QDateTime &beginn, const QDateTime &ende,
                                    const QString &aktuellesortierung, bool Themenfilter, bool GruppenFilter,
                                    bool Guidefilter, const QString &gruppensuchname, const QString &sprache,
                                    const QString &zahlungsart, bool baroffen, const QString &gruppierfeld,
                                    const QString & /*c*/, const QString &Typ, const QString &Kategorie,
                                    bool nichtbestaetigt, int guideindex, bool stornosanzeigen, bool nurstornierte,
                                    bool nurabgesagte, const QString &herkunftsql, const QString &angebotesql,
                                    const QString &allgeminerfilter, bool sortasc, const QString &datumfeld,
                                    bool nurausfall, int gruppennr, const QString &laendersql,
                                    const QString &Filterstring, Abfrage *ziel)
{
    Sanduhr sanduhr;
    Formate.kurzesDatum = QStringLiteral("dd.mm.yyyy");
    Verbindung &v = Connection;
    const QString f = QStringLiteral("fuehrungen");
    const QDate erster = beginn.date();
    // The columns may hold a time. With the period ending on 31 March, a tour at 18:00 that day
    // lies after midnight of the 31st, so the upper bound is taken from 1 April.
    const QDate nachEnde = ende.date().addDays(1);
    Bedingungen b;

    // The period, on the date the list is asked for; its end is inclusive.
    const QString bezug = datumfeld.toLower();
    // Both bounds are formed for the column itself, because Tagesgrenze binds a DATE column
    // differently from a DATETIME column. `spalte` goes into the statement as text and therefore
    // comes only from the fixed names in the branches below.
    const auto zeitraum = [&](const QString &spalte) {
        b.und(QStringLiteral("fuehrungen.%1 >= ? and fuehrungen.%1 <= ?").arg(spalte),
              {Tagesgrenze(v, f, spalte, erster), Tagesgrenze(v, f, spalte, nachEnde)});
    };
    // No reference at all means the start of the tour.
    if (bezug.isEmpty() || bezug == u"termin" || bezug == u"von") {
        // A tour ends after it starts, so its start lies in the period too;
        // saying so lets the index on von choose the rows.
        b.und(QStringLiteral("fuehrungen.von >= ? and fuehrungen.von <= ? and fuehrungen.bis <= ?"),
              {Tagesgrenze(v, f, QStringLiteral("von"), erster), Tagesgrenze(v, f, QStringLiteral("von"), nachEnde),
               Tagesgrenze(v, f, QStringLiteral("bis"), nachEnde)});
    } else if (bezug == u"anfrage vom") {
        zeitraum(QStringLiteral("angelegtam"));
    } else if (bezug == u"rechungslauf am") {
        zeitraum(QStringLiteral("exportiert"));
    } else if (bezug == u"zahlung am") {
        zeitraum(QStringLiteral("zahlungsdatum"));
    } else {
        // An unknown reference stops here; going on would list the tours of all periods.
        throw Datenbankfehler(QStringLiteral("Der Zeitraum kann nicht auf \"%1\" bezogen werden.").arg(datumfeld));
    }

    // An empty search name gives the pattern "%". That still leaves out tours whose address is
    // missing or has a null name, because null matches no pattern.
    if (GruppenFilter)
        b.und(Likebedingung(QStringLiteral("gruppen.name")), {Beginntmitmuster(gruppensuchname)});
    // The topic is the row on which the query Themen stands at this moment.
    if (Themenfilter)
        b.und(QStringLiteral("fuehrungen.themennr = ?"), {Themen->value(QStringLiteral("zaehler"))});
    if (Guidefilter) {
        // As main guide or as further guide; a tour with several further guides is listed once.
        const QVariant guide = Guides->value(QStringLiteral("zaehler"));
        // The same key is bound twice, once per ? mark. The outer brackets keep the "or" together,
        // as the conditions are joined by AND, which binds more strongly.
        b.und(QStringLiteral("(fuehrungen.guidenr = ? or exists (select 1 from guidefuehrungen"
                             " where guidefuehrungen.fuehrung = fuehrungen.zaehler and guidefuehrungen.guide = ?))"),
              {guide, guide});
    }
    if (gruppennr > 0)
        b.und(QStringLiteral("fuehrungen.gruppennr = ?"), {gruppennr});
    // Text columns compare without regard to case on both engines.
    if (!sprache.isEmpty())
        b.und(QStringLiteral("fuehrungen.sprache = ?"), {sprache});
    if (!zahlungsart.isEmpty())
        b.und(QStringLiteral("fuehrungen.zahlungsart = ?"), {zahlungsart});
    if (!Typ.isEmpty())
        b.und(QStringLiteral("gruppen.typ = ?"), {Typ});
    if (!Kategorie.isEmpty())
        b.und(QStringLiteral("fuehrungen.kategorie = ?"), {Kategorie});
    if (nichtbestaetigt)
        b.und(QStringLiteral("((fuehrungen.bestaetigt = 0) or (fuehrungen.bestaetigt is null))"));
    // This works together with the three "only" flags below, because all conditions must hold. A
    // row with storno = 1 cannot pass here, so `nurstornierte` alone finds nothing unless
    // `stornosanzeigen` is set too; the same goes for `nurabgesagte`. Null counts as not set.
    if (!stornosanzeigen)
        b.und(QStringLiteral("((fuehrungen.storno = 0) or (fuehrungen.storno is null))"
                             " and ((fuehrungen.absage = 0) or (fuehrungen.absage is null))"));
    // These flags widen each other: with `nurstornierte` and `nurausfall` set, a tour is listed
    // when one of the two marks applies. That is why they are collected apart and joined by "or"
    // before they enter the AND chain as one bracket.
    QStringList nur;
    if (nurstornierte)
        nur << QStringLiteral("(fuehrungen.storno = 1)");
    if (nurabgesagte)
        nur << QStringLiteral("(fuehrungen.absage = 1)");
    if (nurausfall)
        nur << QStringLiteral("(fuehrungen.nichterschienen = 1)");
    if (!nur.isEmpty())
        b.und(QLatin1Char('(') + nur.join(QStringLiteral(" or ")) + QLatin1Char(')'));

    // A copy, because the check takes a text it may change. The word search further down uses
    // `allgeminerfilter` as it was typed.
    QString datumstext = allgeminerfilter;
    if (!allgeminerfilter.isEmpty() && Datumtextpruefen(datumstext)) {
        // A date ("12.3" is one of this year): the tours starting that day.
        const QDate tag = *Datumtextlesen(datumstext);
        b.und(QStringLiteral("fuehrungen.von >= ? and fuehrungen.von <= ?"),
              {Tagesgrenze(v, f, QStringLiteral("von"), tag), Tagesgrenze(v, f, QStringLiteral("von"), tag.addDays(1))});
    } else if (!allgeminerfilter.isEmpty()) {
        // The text is no date, so it is looked for anywhere in the columns below. One hit is
        // enough.
        const QString muster = Enthaeltmuster(allgeminerfilter);
        QStringList oder;
        QVariantList werte;
        for (const char *spalte :
             {"fuehrungen.sprache", "fuehrungen.gruppenbeschreibung", "gruppen.name", "themen.thema", "guides.vorname",
              "guides.name", "fuehrungen.buchungsnr", "fuehrungen.treffpunkt", "gruppen.organisation",
              "gruppen.organisation2", "fuehrungen.bemerkungen", "gruppen.strassedienst", "gruppen.ort",
              "gruppen.ortdienst", "gruppen.strasse", "gruppen.vorname"}) {
            // Mark and value are added in the same step, so their numbers stay equal when a column
            // is added to or taken from the list: 16 columns now, 16 marks and 16 values.
            oder << Likebedingung(QString::fromLatin1(spalte));
            werte << muster;
        }
        // Bedingungen joins its parts by a bare " and ". A part that contains an "or" at its top
        // level therefore has to bring its own brackets, or it would let rows past the other
        // filters.
        b.und(QLatin1Char('(') + oder.join(QStringLiteral(" or ")) + QLatin1Char(')'), werte);
    }

    // Cases 0 and 1 test the joined guide, which is the main guide of the tour; further guides
    // from guidefuehrungen do not count here, unlike with `Guidefilter`. Case 2 goes by the user
    // who created the tour. Other values, such as -1 for no choice, set no condition.
    switch (guideindex) {
    case 0: b.und(QStringLiteral("guides.zaehler = ?"), {Globalkonfig.benutzerguidezaehler}); break;
    case 1: b.und(QStringLiteral("guides.zaehler = ?"), {Schluesselwert(Globalkonfig.nichtgebuchterGuide)}); break;
    case 2: b.und(QStringLiteral("fuehrungen.angelegtvonnutzernr = ?"), {Globalkonfig.Benutzernr}); break;
    default: break;
    }
    if (baroffen)
        b.und(QStringLiteral("((fuehrungen.bezahlt = 0) or (fuehrungen.bezahlt is null))"
                             " and (fuehrungen.zahlungsart not like '%kostenlos%')"));
    const Dialekt &d = v.dialekt();
    // fuehrungen and gruppen both have a column `herkunft`, so the bare name would be ambiguous in
    // the joined statement. "herkunft = 3" becomes "fuehrungen.herkunft = 3".
    if (const QString t = Bedingungstext(herkunftsql); !t.isEmpty())
        b.und(QStringLiteral("((%1))").arg(Spaltequalifizieren(t, QStringLiteral("herkunft"), f, d)));
    // Goes in unchanged, so its column names must be unambiguous within the joined tables or carry
    // their table.
    if (const QString t = Bedingungstext(angebotesql); !t.isEmpty())
        b.und(QStringLiteral("((%1))").arg(t));
    if (const QString t = Bedingungstext(laendersql); !t.isEmpty())
        b.und(QStringLiteral("(%1)").arg(t));

    // One list serves the filter text, the select list, the sort text and the grouping, so a name
    // means the same column in all four.
    const Auswahlliste spalten = Fuehrungslistenspalten();
    if (const QString t = Bedingungstext(Filterstring); !t.isEmpty()) {
        // The dialog names the list's own columns; each becomes its expression.
        b.und(QLatin1Char('(')
              + Bezeichnerumschreiben(t, d,
                                      [&spalten](const QString &wort, QChar vorher, QChar nachher) {
                                          // A where clause cannot use the output names of its own
                                          // select list, so the name is replaced by what stands
                                          // behind it: "guidename like 'A%'" becomes
                                          // "(guides.name) like 'A%'", and `gebuchtvon` becomes
                                          // its whole case expression in brackets. Names with a
                                          // dot before or after them are qualified already and
                                          // stay. Keywords such as "and" are no columns, get an
                                          // empty expression and stay as well.
                                          const QString ausdruck = vorher == u'.' || nachher == u'.'
                                                                       ? QString()
                                                                       : spalten.ausdruckVon(wort);
                                          return ausdruck.isEmpty() ? wort : QLatin1Char('(') + ausdruck + QLatin1Char(')');
                                      })
              + QLatin1Char(')'));
    }
    if (gruppierfeld.isEmpty()) {
        // wo() has to stand before ordnung() in the statement. The list is sorted by the checked
        // columns in the wanted direction, with the tour's key as the last one.
        const QString sql = anweisung(spalten, kFuehrungsjoins) + wo(b)
                            + ordnung(Sortierliste(aktuellesortierung, spalten,
                                                   sortasc ? QStringLiteral(" ASC") : QStringLiteral(" DESC")),
                                      spalten);
        // The position is not kept: a new set of filters starts at the beginning of the list.
        neuOeffnen(ziel ? ziel : SQLFuehrungen, sql, b.werte(), false);
        return;
    }
    // One row per value of the grouping column, the figures as they are.
    const QString gruppe = Gruppierausdruck(gruppierfeld, spalten);
    // A list of its own, because the sort text may now name only what a grouped row has:
    // `gruppierung`, `c`, `teilnehmerzahl` and `preis`. Sorting by "von" is refused with a
    // Datenbankfehler here, although the tour list accepts it.
    Auswahlliste summen(v);
    summen.ausdruck(gruppe, QStringLiteral("gruppierung"));
    summen.ausdruck(QStringLiteral("count(*)"), QStringLiteral("c"));
    summen.ausdruck(QStringLiteral("sum(fuehrungen.teilnehmerzahl)"), QStringLiteral("teilnehmerzahl"));
    // Participants times price, summed over the group: 10 at 5 and 20 at 4 give 50 + 80 = 130. A
    // tour in which either figure is null adds nothing.
    summen.ausdruck(QStringLiteral("sum(fuehrungen.teilnehmerzahl * fuehrungen.preis)"), QStringLiteral("preis"));
    // No direction is passed, so the groups come in ascending order whatever `sortasc` says. The
    // order clause is built by hand below since a grouped row has no key to append.
    const QString sortierung = Sortierliste(aktuellesortierung, summen, {});
    const QString sql = anweisung(summen, kFuehrungsjoins) + wo(b) + QStringLiteral(" group by ") + gruppe
                        + QStringLiteral(" having count(*) > 0")
                        + (sortierung.isEmpty() ? QString() : QStringLiteral(" order by ") + sortierung);
    neuOeffnen(SQLFuehrungen3, sql, b.werte(), false);
}

// Here the institution flag decides the display name: the organisation for an institution,
// otherwise the name, also when the flag is null. Fuehrungenanzeigen builds the list from these
// columns, and a statement that uses them needs the tables from Fuehrungslistentabellen().
Auswahlliste TDatenbank::Fuehrungslistenspalten()
{
    return Fuehrungsspalten(
        Connection, QStringLiteral("case when gruppen.institution = 1 then gruppen.organisation else gruppen.name end"));
}

QString TDatenbank::Fuehrungslistentabellen() { return kFuehrungsjoins; }

// Lists the bookings that touch the period, not just those that lie within it. Like the tour list
// it fills `ziel` when one is given, and otherwise the module's own query.
void TDatenbank::Raumbelegungenanzeigen(const QDateTime &beginn, const QDateTime &ende,
                                        const QString &aktuellesortierung, bool GruppenFilter, bool Raeumefilter,
                                        bool /*Technikempfaengerfilter*/, const QString &herkunftsql,
                                        Abfrage *ziel, int gruppennr, int raumnr, const QString &vorort)
{
    Sanduhr sanduhr;
    Formate.kurzesDatum = QStringLiteral("dd.mm.yyyy");
    Verbindung &v = Connection;
    const QString r = QStringLiteral("raumbelegungen");
    const QVariant anfang = Tagesgrenze(v, r, QStringLiteral("von"), beginn.date());
    // Both bounds are formed for `von` but compared with `bis` as well, so the two columns must be
    // of the same date type. They are bound three times in turn, once per case of the overlap
    // condition. For a period from the 10th to the 12th, a booking from the 8th to the 15th
    // neither starts nor ends in it and is found by the third case alone.
    const QVariant nachEnde = Tagesgrenze(v, r, QStringLiteral("von"), ende.date().addDays(1));
    Bedingungen b;
    // Without this a booking that has an end but no start would be found through its end.
    b.und(QStringLiteral("raumbelegungen.von is not null"));
    // The booking ends in the period, starts in it, or spans it.
    b.und(QStringLiteral("((raumbelegungen.bis >= ? and raumbelegungen.bis <= ?)"
                         " or (raumbelegungen.von >= ? and raumbelegungen.von <= ?)"
                         " or (raumbelegungen.von <= ? and raumbelegungen.bis >= ?))"),
          {anfang, nachEnde, anfang, nachEnde, anfang, nachEnde});
    // The address table has a `herkunft` as well; the bare name is tied to the booking's column.
    if (const QString t = Bedingungstext(herkunftsql); !t.isEmpty())
        b.und(QStringLiteral("((%1))").arg(Spaltequalifizieren(t, QStringLiteral("herkunft"), r, v.dialekt())));
    // The group and room can come from the current rows of Gruppen and Raeume or from the numbers
    // passed. If both are given, both must hold, and two different groups give an empty list.
    if (GruppenFilter)
        b.und(QStringLiteral("raumbelegungen.gruppennr = ?"), {Gruppen->value(QStringLiteral("zaehler"))});
    if (Raeumefilter)
        b.und(QStringLiteral("raumbelegungen.raumnr = ?"), {Raeume->value(QStringLiteral("zaehler"))});
    if (gruppennr > 0)
        b.und(QStringLiteral("raumbelegungen.gruppennr = ?"), {gruppennr});
    if (raumnr > 0)
        b.und(QStringLiteral("raumbelegungen.raumnr = ?"), {raumnr});
    if (!vorort.isEmpty())
        b.und(QStringLiteral("raumbelegungen.ansprechpartnervorort = ?"), {vorort});
    const Auswahlliste spalten = Raumbelegungsspalten(v);
    neuOeffnen(ziel ? ziel : sqlraumbelegungen,
               anweisung(spalten, kRaumbelegungsjoins) + wo(b)
                   + ordnung(Sortierliste(aktuellesortierung, spalten, {}), spalten),
               b.werte(), false);
}

// Reads one booking with the same columns and joins as the list, so its fields carry the same
// names. The key is qualified because three of the joined tables have a `zaehler`. A key that is
// not there leaves the query open without a row.
void TDatenbank::Raumbelegunglesen(Abfrage *abfrage, const QVariant &zaehler)
{
    abfrage->close();
    abfrage->setSql(anweisung(Raumbelegungsspalten(Connection), kRaumbelegungsjoins)
                    + QStringLiteral(" where raumbelegungen.zaehler = ?"));
    abfrage->clearParameter();
    abfrage->setParameterliste({zaehler});
    abfrage->open();
}

// Kept apart from the statement, so that the conditions and their values can be had without
// opening a query; SQLNutzerhistorieausfuehren uses them for the rows as well as for the shares.
// An invalid date leaves that end of the period open, and without any filter the result is empty.
Bedingungen TDatenbank::Nutzerhistoriebedingungen(const QDateTime &von, const QDateTime &bis,
                                                  const QString &Tabelle, const QString &Datensatz,
                                                  const QString &tabelle2, const QString &Datensatz2,
                                                  const QString &Filterstring, bool ganzeTage)
{
    Verbindung &v = Connection;
    const QString h = QStringLiteral("nutzerhistorie");
    const QString datum = QStringLiteral("datum");
    Bedingungen b;
    if (von.isValid())
        b.und(QStringLiteral("nutzerhistorie.datum >= ?"), {Tagesgrenze(v, h, datum, von.date())});
    // With `ganzeTage` the last day counts in full: 31 March gives "before 1 April, midnight".
    // Without it the bound is midnight at the start of the 31st, and entries made later that day
    // are left out.
    if (bis.isValid()) {
        if (ganzeTage)
            b.und(QStringLiteral("nutzerhistorie.datum < ?"), {Tagesgrenze(v, h, datum, bis.date().addDays(1))});
        else
            b.und(QStringLiteral("nutzerhistorie.datum <= ?"), {Tagesgrenze(v, h, datum, bis.date())});
    }
    // A record is a table with a key: the second pair adds its rows to the first's.
    QStringList paare;
    // Shared by both calls of the lambda below. The values are appended in the order in which the
    // marks are written, so the two pairs must be built in the order in which they are joined.
    QVariantList werte;
    const auto paar = [&](const QString &tabelle, const QString &datensatz) {
        QStringList teile;
        if (!tabelle.isEmpty()) {
            teile << QStringLiteral("nutzerhistorie.tabellenname = ?");
            werte << tabelle;
        }
        if (!datensatz.isEmpty()) {
            teile << QStringLiteral("nutzerhistorie.datensatzzaehler = ?");
            // Throws a Datenbankfehler when the key text is no whole number, before a statement
            // exists.
            werte << Schluesselwert(datensatz);
        }
        if (!teile.isEmpty())
            paare << QLatin1Char('(') + teile.join(QStringLiteral(" and ")) + QLatin1Char(')');
    };
    paar(Tabelle, Datensatz);
    // The second pair counts only beside a first one. Without a table of its own it takes the
    // first's: "gruppen" with "5" and a second key "7" gives two pairs with the values gruppen, 5,
    // gruppen, 7. An empty pair would not narrow anything, so it is not built.
    if (!paare.isEmpty() && (!tabelle2.isEmpty() || !Datensatz2.isEmpty()))
        paar(tabelle2.isEmpty() ? Tabelle : tabelle2, Datensatz2);
    if (!paare.isEmpty())
        b.und(QLatin1Char('(') + paare.join(QStringLiteral(" or ")) + QLatin1Char(')'), werte);
    // Taken over as it is, without values, so it may not contain ? marks. The brackets keep an
    // "or" in it from bypassing the period and the record.
    if (const QString t = Bedingungstext(Filterstring); !t.isEmpty())
        b.und(QLatin1Char('(') + t + QLatin1Char(')'));
    return b;
}

// Shows either the entries themselves or, with `groupby`, how they spread over the values of one
// column. Both results go to the same query, SQLNutzerhistorie, whose fields therefore change with
// the mode: table columns in the first, `gruppierung`, `c` and `p` in the second.
void TDatenbank::SQLNutzerhistorieausfuehren(const QDateTime &von, const QDateTime &bis, const QString &Tabelle,
                                             const QString &Datensatz, const QString &sortierung,
                                             const QString &groupby, const QString &c, const QString &tabelle2,
                                             const QString &Datensatz2, const QString &Filterstring, bool ganzeTage)
{
    Formatsicherung sicherung;
    Formate.kurzesDatum = QStringLiteral("dd.mm.yyyy");
    Verbindung &v = Connection;
    const QString h = QStringLiteral("nutzerhistorie");
    const Bedingungen b =
        Nutzerhistoriebedingungen(von, bis, Tabelle, Datensatz, tabelle2, Datensatz2, Filterstring, ganzeTage);
    Auswahlliste spalten(v);
    spalten.alle(h);
    if (groupby.isEmpty()) {
        // A record's rows are found through its key. Asked for a page in date
        // order, the planner might rather walk the date index and check nearly
        // the whole table for the record's rows, which lie among the latest.
        const bool schluessel = !Datensatz.isEmpty() && (tabelle2.isEmpty() || !Datensatz2.isEmpty());
        // The date index is shut out only if every pair names a key. A second table without a key
        // asks for all entries of that table, and then the index may well be the better way. The
        // name `von` hides the start date of the same name within this block; the date has been
        // used by then.
        const QString von = schluessel ? v.dialekt().ohneIndex(h, QStringLiteral("ix_nutzerhistorie_datum")) : h;
        neuOeffnen(SQLNutzerhistorie,
                   anweisung(spalten, von) + wo(b) + ordnung(Sortierliste(sortierung, spalten, {}), spalten), b.werte(),
                   true);
        return;
    }
    // The share of each value in `c` rows, or in the rows grouped.
    QString gesamt = QStringLiteral("sum(count(*)) over ()");
    if (!c.trimmed().isEmpty()) {
        bool ok = false;
        const double zahl = c.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(zahl))
            throw Datenbankfehler(QStringLiteral("\"%1\" ist keine gültige Zahl.").arg(c));
        // Zero becomes 1 so that the share is not divided by zero. 17 significant digits carry a
        // double over without loss, and 200 is still written as "200".
        gesamt = QString::number(zahl == 0 ? 1 : zahl, 'g', 17);
    }
    const QString gruppe = Gruppierausdruck(groupby, spalten);
    Auswahlliste anteile(v);
    anteile.ausdruck(gruppe, QStringLiteral("gruppierung"));
    anteile.ausdruck(QStringLiteral("count(*)"), QStringLiteral("c"));
    // The factor 100.0 makes it a decimal division; whole numbers would be cut off. 50 rows out of
    // 200 give 25.0.
    anteile.ausdruck(QStringLiteral("count(*) * 100.0 / ") + gesamt, QStringLiteral("p"));
    neuOeffnen(SQLNutzerhistorie,
               anweisung(anteile, h) + wo(b) + QStringLiteral(" group by ") + gruppe
                   + QStringLiteral(" having count(*) > 0 order by ") + gruppe,
               b.werte(), true);
}

// Reservations whose `reserviertbis` lies between the two days. Tours without such a date drop out
// by themselves, because null fulfils no comparison. The statement sets no order.
void TDatenbank::SQLReservierungenausfuehren(const QDateTime &von, const QDateTime &bis)
{
    Formatsicherung sicherung;
    Formate.kurzesDatum = QStringLiteral("dd.mm.yyyy");
    Verbindung &v = Connection;
    const QString f = QStringLiteral("fuehrungen");
    Bedingungen b;
    b.und(QStringLiteral("fuehrungen.reserviertbis >= ? and fuehrungen.reserviertbis <= ?"),
          {Tagesgrenze(v, f, QStringLiteral("reserviertbis"), von.date()),
           Tagesgrenze(v, f, QStringLiteral("reserviertbis"), bis.date())});
    // BenutzerHerkunft only decides whether the user is limited to an origin; the value compared
    // comes from Nutzerherkunftlesen().
    if (!Globalkonfig.BenutzerHerkunft.isEmpty())
        b.und(QStringLiteral("fuehrungen.herkunft = ?"), {Nutzerherkunftlesen()});
    neuOeffnen(SQLReservierungen, anweisung(Reservierungsspalten(v), kReservierungsjoins) + wo(b), b.werte(), true);
}

void TDatenbank::SQLThemenausfuehren(bool ausgeblendet, const QString &sortierung, bool aufsteigend)
{
    // The list is both the select list and the measure for `sortierung`: a name that is no column
    // of themen ends in a Datenbankfehler before SQLThemen is changed.
    Auswahlliste spalten(Connection);
    spalten.alle(QStringLiteral("themen"));
    // A topic whose flag is empty is in neither list.
    const QString bedingung = ausgeblendet ? QStringLiteral(" where (themen.ausgeblendet = 1)")
                                           : QStringLiteral(" where (themen.ausgeblendet <> 1)");
    neuOeffnen(SQLThemen,
               anweisung(spalten, QStringLiteral("themen")) + bedingung
                   + ordnung(Sortierliste(sortierung, spalten, richtung(aufsteigend)), spalten),
               {}, true);
}

// With `groupby` it counts addresses per value and returns at once, and the other filters have no
// effect. Otherwise the filters are collected and joined by AND. The category table joins the
// statement only when a category condition asks for it, so that addresses are not repeated without
// need. Both ways fill SQLGruppen.
void TDatenbank::SQLGruppenausfuehren(bool privat, bool institutionen, const QString &sortierung, bool aufsteigend,
                                      const QString &Typ, const QString &kategorienr, const QString &verteiler,
                                      const QString &groupby, const QString &Herkunft, bool nurverifikation,
                                      const QString &sqlfilterstring, const QString &allgeminerfilter, bool webdaten,
                                      const QString &mressortzaehler, const QString &Nutzername,
                                      const QString &verteilerautomatisch, bool kontaktwdt, bool kontaktkvt,
                                      bool nurWebdaten, const QString &kontakt, bool leeredatensaetzenichtanzeigen,
                                      bool halbleereanzeigen, bool allgFilternurimFeldNamesuchen)
{
    Verbindung &v = Connection;
    const QString g = QStringLiteral("gruppen");
    if (!groupby.isEmpty()) {
        // The count per value over all addresses, no filter.
        Auswahlliste spalten(v);
        // This list never reaches the select clause. It is there to check `groupby` against the
        // columns of the address table and to find the expression behind it.
        spalten.alle(g);
        QString von = g;
        // The category is no column of the address, so this one grouping brings in two more
        // tables. An address in three categories is counted three times, one without a category
        // not at all.
        if (groupby.trimmed().compare(QStringLiteral("kategorien.kategorie"), Qt::CaseInsensitive) == 0) {
            spalten.spalte(QStringLiteral("kategorien"), QStringLiteral("kategorie"));
            von += QStringLiteral(" join gruppennrkategorienr on gruppen.zaehler = gruppennrkategorienr.gruppennr"
                                  " join kategorien on gruppennrkategorienr.kategorienr = kategorien.zaehler");
        }
        const QString gruppe = Gruppierausdruck(groupby, spalten);
        Auswahlliste anzahl(v);
        anzahl.ausdruck(gruppe, QStringLiteral("gruppierung"));
        anzahl.ausdruck(QStringLiteral("count(*)"), QStringLiteral("c"));
        anzahl.ausdruck(QStringLiteral("count(*) * 100"), QStringLiteral("p"));
        neuOeffnen(SQLGruppen,
                   anweisung(anzahl, von) + QStringLiteral(" group by ") + gruppe
                       + QStringLiteral(" having count(*) > 0 order by ") + gruppe,
                   {}, true);
        return;
    }

    Bedingungen b;
    // Both flags set, or neither, means no restriction. An empty institution flag counts as
    // private.
    if (privat && !institutionen)
        b.und(QStringLiteral("((gruppen.institution = 0) or (gruppen.institution is null))"));
    else if (institutionen && !privat)
        b.und(QStringLiteral("(gruppen.institution = 1)"));
    if (!Typ.isEmpty())
        b.und(QStringLiteral("gruppen.schulform = ?"), {Typ});
    if (!Herkunft.isEmpty())
        b.und(Likebedingung(QStringLiteral("gruppen.herkunft")), {Beginntmitmuster(Herkunft)});
    // Other letters, and an empty text, set no condition.
    const QString art = kontakt.toLower();
    if (art == u"w")
        b.und(QStringLiteral("(gruppen.auswebabfrage = 1)"));
    else if (art == u"e")
        b.und(QStringLiteral("(gruppen.kontaktwdt = 1)"));
    else if (art == u"g")
        b.und(QStringLiteral("(gruppen.kontaktkvt = 1)"));
    // Kept in a variable because it is needed twice: as a condition here, and below to decide on
    // the join that supplies the columns it speaks of.
    const QString kategorie = Bedingungstext(kategorienr);
    if (!kategorie.isEmpty())
        b.und(QLatin1Char('(') + kategorie + QLatin1Char(')'));
    const QString automatisch = Bedingungstext(verteilerautomatisch);
    // The condition may speak of the category table, so the inner select has its own join. That
    // way it does not depend on whether the outer statement joins the table, and an address with
    // several matching categories still comes once.
    const QString automatischeAdressen =
        automatisch.isEmpty() ? QString()
                              : QStringLiteral("gruppen.zaehler in (select gruppen.zaehler from gruppen%1 where (%2))")
                                    .arg(kGruppenKategorienjoin, automatisch);
    // There are three cases. With a distribution list alone its members are taken; with an
    // automatic condition as well, the configuration decides between both ("and") and either
    // ("or"). The automatic condition alone is added further down.
    if (const QString liste = Bedingungstext(verteiler); !liste.isEmpty()) {
        const QString inListe = Zuordnungsbedingung(QStringLiteral("gruppen.zaehler"), QStringLiteral("gruppennr"),
                                                    QStringLiteral("gruppennrverteilerprionr"), liste);
        if (automatischeAdressen.isEmpty())
            b.und(inListe);
        else
            b.und(QStringLiteral("(%1 %2 %3)")
                      .arg(inListe,
                           Globalkonfig.Gruppenverteilermittelsundverknuepfen ? QStringLiteral("and")
                                                                                : QStringLiteral("or"),
                           automatischeAdressen));
    }
    if (nurverifikation)
        b.und(QStringLiteral("((gruppen.verifikation = 0) or (gruppen.verifikation is null))"));
    if (const QString t = Bedingungstext(sqlfilterstring); !t.isEmpty())
        b.und(QLatin1Char('(') + t + QLatin1Char(')'));
    // The text is trimmed first, so a blank found in it is never the last character and the rest
    // after it is never empty. "Anna Maria Schmidt" is split into "Anna" and "Maria Schmidt".
    if (const QString text = allgeminerfilter.trimmed(); !text.isEmpty()) {
        // Two words must both occur: the first word and the rest as one phrase.
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        const QStringList teile = blank < 0 ? QStringList{text}
                                            : QStringList{text.left(blank), text.mid(blank + 1).trimmed()};
        const QStringList felder = allgFilternurimFeldNamesuchen
                                       ? QStringList{QStringLiteral("name"), QStringLiteral("vorname")}
                                       : QStringList{QStringLiteral("name"), QStringLiteral("email1dienst"),
                                                     QStringLiteral("email"), QStringLiteral("zuentscheiden"),
                                                     QStringLiteral("organisation"), QStringLiteral("organisation2"),
                                                     QStringLiteral("bemerkungen"), QStringLiteral("strassedienst"),
                                                     QStringLiteral("ort"), QStringLiteral("ortdienst"),
                                                     QStringLiteral("strasse"), QStringLiteral("vorname")};
        // Each part gives one bracket, and the brackets are joined by AND; the parts may be found
        // in different columns, "Anna" in vorname and "Schmidt" in name. For the remarks both
        // rounds use the whole text, so an address whose remarks contain "Anna Schmidt" passes
        // both brackets, while one with just "Anna" there does not pass through its remarks.
        for (const QString &teil : teile) {
            QStringList oder;
            QVariantList werte;
            for (const QString &feld : felder) {
                oder << Likebedingung(QStringLiteral("gruppen.") + feld);
                // The remarks are searched for the whole text.
                werte << Enthaeltmuster(feld == u"bemerkungen" ? text : teil);
            }
            b.und(QLatin1Char('(') + oder.join(QStringLiteral(" or ")) + QLatin1Char(')'), werte);
        }
    }
    if (!webdaten)
        b.und(QStringLiteral("((gruppen.webimport = 0) or (gruppen.webimport is null))"));
    if (nurWebdaten)
        b.und(QStringLiteral("(gruppen.auswebabfrage = 1)"));
    if (!mressortzaehler.isEmpty())
        b.und(QStringLiteral("gruppen.medienressor = ?"), {Schluesselwert(mressortzaehler)});
    if (!Nutzername.isEmpty())
        b.und(QStringLiteral("gruppen.letzteaenderungvon = ?"), {Nutzername});
    if (kontaktwdt)
        b.und(QStringLiteral("(gruppen.kontaktwdt = 1)"));
    if (kontaktkvt)
        b.und(QStringLiteral("(gruppen.kontaktkvt = 1)"));
    // The remaining case from above: an automatic condition without a distribution list. It binds
    // no values, so its later place does not disturb their order.
    if (Bedingungstext(verteiler).isEmpty() && !automatischeAdressen.isEmpty())
        b.und(automatischeAdressen);
    // Null and the empty text both count as empty. The test for null makes the result true or
    // false, never null, so it can be negated with "not" below.
    const auto leer = [](const char *spalte) {
        return QStringLiteral("(gruppen.%1 is null or gruppen.%1 = '')").arg(QString::fromLatin1(spalte));
    };
    // Finds addresses in which the name or the organisation is missing and category, street, place
    // and postcode are empty throughout. "Schulz" without organisation and address is listed; with
    // a place entered it is not. All nine texts go into one arg() call in the order of their
    // numbers.
    if (halbleereanzeigen)
        b.und(QStringLiteral("%1 and (%2 or %3) and %4 and %5 and %6 and %7 and %8 and %9")
                  .arg(leer("kategoriespalte"), leer("name"), leer("organisation"), leer("strasse"),
                       leer("strassedienst"), leer("ort"), leer("ortdienst"), leer("plz"), leer("plzdienst")));
    // An address stays when it has a name or an organisation; only those lacking both are dropped.
    if (leeredatensaetzenichtanzeigen)
        b.und(QStringLiteral("(not %1 or not %2)").arg(leer("name"), leer("organisation")));

    Auswahlliste spalten(v);
    // The address comes before the category row, so the plain `zaehler`, by which the list is
    // ordered last and the position is found again, is the address's key.
    spalten.alle(g);
    QString von = g;
    // From here on an address can come several times, once per category row that fulfils the
    // condition. The join has to be added together with the columns, as each needs the other.
    if (!kategorie.isEmpty()) {
        spalten.alle(QStringLiteral("gruppennrkategorienr"));
        von += kGruppenKategorienjoin;
    }
    // Every column of the address and of its category row is selected, so
    // each row is distinct already.
    neuOeffnen(SQLGruppen,
               anweisung(spalten, von) + (b.leer() ? QString() : QStringLiteral(" where (") + b.sql() + QLatin1Char(')'))
                   + ordnung(Sortierliste(sortierung, spalten, richtung(aufsteigend)), spalten),
               b.werte(), true);
}

// The three check-list texts become conditions on the guide's key, each tested within its own
// assignment table. A guide must pass all that are given, and is listed once however many
// assignments match.
void TDatenbank::SQLGuidesausfuehren(const QString &herkunftsql, const QString &angebotesql,
                                     const QString &Themensql, bool nurjetzttaetig, bool auchabwesend,
                                     const QString &sortierung, bool aufsteigend)
{
    Verbindung &v = Connection;
    const Dialekt &d = v.dialekt();
    const QString schluessel = QStringLiteral("guides.zaehler");
    Bedingungen b;
    // The two flags look at different columns: this one at `nichtanwesend`, the next at
    // `ausgeschieden`. An empty mark counts as not set.
    if (nurjetzttaetig)
        b.und(QStringLiteral("((guides.nichtanwesend = 0) or (guides.nichtanwesend is null))"));
    if (!auchabwesend)
        b.und(QStringLiteral("((guides.ausgeschieden = 0) or (guides.ausgeschieden is null))"));
    if (const QString t = Bedingungstext(herkunftsql); !t.isEmpty())
        b.und(Zuordnungsbedingung(schluessel, QStringLiteral("guide"), QStringLiteral("herkunftzuordnung"), t));
    // The text speaks of "themen.", but the inner select knows guideangebote alone, so the prefix
    // has to go: "themen.angebot = 4" becomes "angebot = 4".
    if (const QString t = Bedingungstext(angebotesql); !t.isEmpty())
        b.und(Zuordnungsbedingung(schluessel, QStringLiteral("guide"), QStringLiteral("guideangebote"),
                                  Tabellenpraefixentfernen(t, QStringLiteral("themen"), d)));
    // The order of the two steps matters: renaming leaves qualified names alone, so the prefix
    // must be gone first. "themen.fuehrungsplanungstitel = 12" becomes "fuehrungsplanungstitel =
    // 12" and then "themennr = 12", a column of guidethemen.
    if (const QString t = Bedingungstext(Themensql); !t.isEmpty())
        b.und(Zuordnungsbedingung(schluessel, QStringLiteral("guidenr"), QStringLiteral("guidethemen"),
                                  Spalteumbenennen(Tabellenpraefixentfernen(t, QStringLiteral("themen"), d),
                                                   QStringLiteral("fuehrungsplanungstitel"),
                                                   QStringLiteral("themennr"), d)));
    Auswahlliste spalten(v);
    spalten.alle(QStringLiteral("guides"));
    neuOeffnen(sqlGuides,
               anweisung(spalten, QStringLiteral("guides")) + wo(b)
                   + ordnung(Sortierliste(sortierung, spalten, richtung(aufsteigend)), spalten),
               b.werte(), true);
}

// Builds the statement and its values without opening anything; SQLStatistikeingabenausfuehren
// hands them to its query. Text and values belong together and have to be passed on as a pair.
Listenabfrage TDatenbank::Statistikeingabenliste(const QString &herkunftsql, const QDateTime &beginn,
                                                 const QDateTime &ende, const QString &Besucherzaehlpunkt,
                                                 const QString &Besucherkategorie, const QString &sortierung,
                                                 bool aufsteigend)
{
    Verbindung &v = Connection;
    const QString s = QStringLiteral("statistikeingaben");
    Bedingungen b;
    if (!Besucherzaehlpunkt.isEmpty())
        b.und(QStringLiteral("statistikeingaben.besucherzaehlpunkt = ?"), {Schluesselwert(Besucherzaehlpunkt)});
    if (!Besucherkategorie.isEmpty())
        b.und(QStringLiteral("statistikeingaben.besucherkategorie = ?"), {Schluesselwert(Besucherkategorie)});
    // `herkunft` is a column of the counts and also the name of a joined table. The bare column is
    // tied to statistikeingaben, while "herkunft." before a dot stays the table.
    if (const QString t = Bedingungstext(herkunftsql); !t.isEmpty())
        b.und(QStringLiteral("(%1)").arg(Spaltequalifizieren(t, QStringLiteral("herkunft"), s, v.dialekt())));
    b.und(QStringLiteral("statistikeingaben.datum >= ? and statistikeingaben.datum <= ?"),
          {Tagesgrenze(v, s, QStringLiteral("datum"), beginn.date()),
           Tagesgrenze(v, s, QStringLiteral("datum"), ende.date().addDays(1))});
    const Auswahlliste spalten = Statistikspalten(v);
    return {anweisung(spalten, kStatistikjoins) + wo(b)
                + ordnung(Sortierliste(sortierung, spalten, richtung(aufsteigend)), spalten),
            b.werte()};
}

void TDatenbank::SQLStatistikeingabenausfuehren(const QString &herkunftsql, const QDateTime &beginn,
                                                const QDateTime &ende, const QString &Besucherzaehlpunkt,
                                                const QString &Besucherkategorie, const QString &sortierung,
                                                bool aufsteigend)
{
    // If a key or sort text is refused, the exception leaves here and SQLStatistikeingaben keeps
    // its statement.
    const Listenabfrage liste =
        Statistikeingabenliste(herkunftsql, beginn, ende, Besucherzaehlpunkt, Besucherkategorie, sortierung, aufsteigend);
    neuOeffnen(SQLStatistikeingaben, liste.sql, liste.werte, true);
}

// Gives the queries their basic statements without opening them. They use the same column builders
// as the filtering methods, so fields known from here mostly keep their names when a filtered
// statement takes their place. A change to a column builder thus acts in both places.
void TDatenbank::Entwurfsanweisungensetzen()
{
    Verbindung &v = Connection;
    // The booking party's display name: the organisation when the name is empty.
    SQLFuehrungen->setSql(anweisung(
        Fuehrungsspalten(v, QStringLiteral("case when gruppen.name is null or gruppen.name = ''"
                                           " then gruppen.organisation else gruppen.name end")),
        kFuehrungsjoins));
    // Without this condition every tour with address, guide and topic would count as a
    // reservation.
    SQLReservierungen->setSql(anweisung(Reservierungsspalten(v), kReservierungsjoins)
                              + QStringLiteral(" where fuehrungen.reserviertbis is not null"));
    sqlraumbelegungen->setSql(anweisung(Raumbelegungsspalten(v), kRaumbelegungsjoins));
    SQLStatistikeingaben->setSql(anweisung(Statistikspalten(v), kStatistikjoins));

    // Here the category columns are always included, whereas SQLGruppenausfuehren adds them only
    // for a category condition.
    Auswahlliste adressen(v);
    adressen.alle(QStringLiteral("gruppen"));
    adressen.alle(QStringLiteral("gruppennrkategorienr"));
    SQLGruppen->setSql(anweisung(adressen, QStringLiteral("gruppen") + kGruppenKategorienjoin));

    // Inner joins, unlike those of sqlraumbelegungen: a booking without an address or without a
    // room is missing from this result.
    Auswahlliste belegungen(v);
    for (const char *tabelle : {"raumbelegungen", "gruppen", "raeume"})
        belegungen.alle(QString::fromLatin1(tabelle));
    sqlraumbelegungen2->setSql(anweisung(belegungen, QStringLiteral("raumbelegungen"
                                                                    " join gruppen on raumbelegungen.gruppennr = gruppen.zaehler"
                                                                    " join raeume on raumbelegungen.raumnr = raeume.zaehler")));
    // One row per entry in guidezeiten, so a guide can come several times, and one without an
    // entry does not come at all. The sort column carries its table, which keeps it unambiguous in
    // the join.
    Auswahlliste abwesenheiten(v);
    abwesenheiten.alle(QStringLiteral("guides"));
    abwesenheiten.alle(QStringLiteral("guidezeiten"));
    sqlGuides2->setSql(anweisung(abwesenheiten, QStringLiteral("guides join guidezeiten on guidezeiten.guidezaehler = guides.zaehler"))
                       + QStringLiteral(" order by guides.name"));
    // The user's columns come first and keep their names; a column of infos that is named alike
    // gets the suffix.
    Auswahlliste infoliste(v);
    infoliste.alle(QStringLiteral("nutzer"));
    infoliste.alle(QStringLiteral("infos"));
    sqlinfos->setSql(anweisung(infoliste, QStringLiteral("nutzer join infos on infos.nutzernr = nutzer.zaehler")));
    // Leads from the assignment over the booking to the room. An assignment whose booking is gone,
    // or whose booking has no room, is left out.
    Auswahlliste raeume(v);
    for (const char *tabelle : {"fuehrungenraeume", "raumbelegungen", "raeume"})
        raeume.alle(QString::fromLatin1(tabelle));
    fuehrungenraeume->setSql(anweisung(raeume, QStringLiteral("fuehrungenraeume"
                                                            " join raumbelegungen on fuehrungenraeume.raumbuchung = raumbelegungen.zaehler"
                                                            " join raeume on raumbelegungen.raumnr = raeume.zaehler")));
}
