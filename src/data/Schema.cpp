/*
 * Describes the database as data: its tables with their columns and indexes, and how to find one
 * by name. Small helpers turn a column name into a Schemaspalte of one kind, tabellen() assembles
 * these into the whole list, and Datenbankschema() builds that list on its first call and hands
 * out the same one from then on. Schematabellesuchen() walks it for a table, whose spalte() and
 * index() then walk that table's own lists. Nothing here opens a connection or runs SQL. Lookups
 * ignore case, and a name that is not found gives nullptr.
 */
#include "data/Schema.h"

namespace {
// The key column of a table. Each entry in tabellen() has exactly one, and it is called zaehler in
// all of them, so code that handles tables in general can count on the name. Its place varies: it
// mostly comes first, but it is the fourth column of fuehrungenraeume and the second of
// bundeslaender. Find it by name or by its flag, not by position.
Schemaspalte schluessel(const char *name)
{
    // The fifth member, set by none of the other helpers, marks the column as the key. Members are
    // given by position, so the width 0 and the empty default have to be written out to reach it.
    // A new member put into Schemaspalte ahead of these would shift the values here, in janein()
    // and in text(), so it belongs at the end.
    return {QString::fromUtf8(name), Feldart::Ganzzahl, 0, {}, true};
}
// A whole number other than the table's own key. Counts, colours and references to other tables
// all use it, and the schema does not tell them apart: the numbers guidenr and themennr in
// guidethemen tie a guide to a topic, yet they are declared just like fuehrungen.teilnehmerzahl.
// No entry declares a foreign key, so code that deletes or merges rows has to know for itself
// which columns point to them.
Schemaspalte ganzzahl(const char *name)
{
    // What follows the kind is left to the defaults of Schemaspalte; unlike janein(), no "0" is
    // declared for an unset value. The difference shows where a name occurs in both forms:
    // themen.ausgeblendet is a yes/no column with the default "0", while unterthemen.ausgeblendet
    // is a ganzzahl without it. A condition written for one should not be carried over to the
    // other without thinking of a value that was never set.
    return {QString::fromUtf8(name), Feldart::Ganzzahl};
}
// A number with a fraction, used for prices, lengths, the hourly rate and percentages. Floating
// point cannot hold most decimal fractions exactly: as doubles, 0.1 + 0.2 is not equal to 0.3.
// Sums of prices therefore have to be rounded before they are compared with each other or with a
// stored total.
Schemaspalte gleitkomma(const char *name)
{
    // There is no parameter for a number of decimals, so the schema cannot say that a price has
    // two of them. Rounding is up to the code that computes, stores or prints the value.
    return {QString::fromUtf8(name), Feldart::Gleitkomma};
}
// Yes/no columns are false unless set.
Schemaspalte janein(const char *name)
{
    // The default is the string "0" in the fourth member; the width 0 in front of it is there just
    // to reach that place. Decoding as UTF-8 matters for guides.hebräisch: the name has nine
    // letters but ten bytes, since the ä takes two, and fromUtf8 turns them back into nine
    // characters. Saved in another encoding, this source would yield a different column name, and
    // lookups by the right one would fail.
    return {QString::fromUtf8(name), Feldart::Logisch, 0, QStringLiteral("0")};
}
// Text of limited length; `breite` is the most it is declared to hold. The widths in tabellen()
// run from 5 (plz.postleitzahl) to 255, and content of open length uses memo() instead. A width
// belongs to the column, not to the term: plz is 20 wide in webbuchungsanfrage, 15 in gruppen and
// guides, and 10 in gruppenrechnungsadressen. A value copied from one table to another has to be
// measured against the target's own width.
Schemaspalte text(const char *name, int breite)
{
    // The width is stored as given, without a check. A 0 would pass unnoticed and look like the
    // width that schluessel() and janein() write for kinds that need none, so a new text column
    // must be given a positive one.
    return {QString::fromUtf8(name), Feldart::Text, breite};
}
// Text with no declared width. The same column name can be a memo in one table and limited text in
// another: bemerkungen is a memo in fuehrungen, gruppen and raeume but text of 255 in
// raumbelegungen, and grund is a memo in guidezeiten but text of 255 in guideverfuegbarkeit. Look
// the column up in its own table before deciding how long a value may be or which input field
// suits it.
Schemaspalte memo(const char *name)
{
    // No index in tabellen() covers a memo column. The index entries name columns and give no
    // prefix length, so a long text that has to be searched quickly is better declared with text()
    // and a width.
    return {QString::fromUtf8(name), Feldart::Memo};
}
// A day without a time. The column's name does not tell which kind it is: datum in
// statistikeingaben, nutzerhistorie and webbuchungsanfrage is declared with datumzeit(), whereas
// fuehrungen.reserviertbis and gruppen.geburtsdatum are plain days. Go by the declared kind when
// binding or formatting a value.
Schemaspalte datum(const char *name)
{
    // Compared with a column that holds a time, a bare day stands for its midnight. With a range
    // that ends on such a day, an entry at 14:00 of that last day already lies behind the end. To
    // include the whole last day, compare day with day, or test for less than the following day.
    return {QString::fromUtf8(name), Feldart::Datum};
}
// A day with its time, used for the beginning and end of tours, room bookings and activities and
// for the stamps of creation and change. Pairs such as von and bis are two independent columns: no
// entry declares that bis lies after von, so the code that writes them has to keep that order.
Schemaspalte datumzeit(const char *name)
{
    // Name and kind are all that is recorded, so the schema says nothing about a time zone.
    // Workstations that write and read the same row have to agree on one reading of the stored
    // time.
    return {QString::fromUtf8(name), Feldart::DatumZeit};
}
// A time of day without a day. It is used in guidezeiten alone, for wochentagbeginn and
// wochentagende, beside the datumzeit columns beginn and ende of the same row. Not each time in
// the schema is of this kind: fuehrungen.sbeginzeit and sendezeit are text of width 10. As text,
// "9:00" sorts after "10:00", so those two must be converted before they are compared or put in
// order.
Schemaspalte uhrzeit(const char *name)
{
    // No default is declared. Midnight is a valid time of day, so a time that was never set must
    // be told apart from 00:00 and not replaced by it.
    return {QString::fromUtf8(name), Feldart::Zeit};
}

// Builds the whole list anew on each call, which is why Datenbankschema() calls it once and keeps
// the result. An entry holds the table's name, its columns and its indexes, {} meaning no index.
// An index is named ix_, then the table, then its columns joined by underscores:
// ix_gruppen_name_vorname covers name and vorname. The table's name has to be part of it because
// SQLite wants index names unique in the whole database, and guidefuehrungen and
// interesseanfuehrung both index a column guide.
QList<Schematabelle> tabellen()
{
    // Index columns are plain strings, so a misspelt one still compiles; each must match a column
    // of the same entry. Their order counts: an index on name and vorname serves a search by name,
    // or by both, but not by vorname alone, hence the separate ix_gruppen_vorname. The third value
    // true appears once, at ix_nummernkreise_name, and makes the name unique. zeileSichern() in
    // Nummernkreise.cpp depends on it: when two workstations insert the same counter, the second
    // insert fails and the row of the first is found. Without it, one counter could get two rows.
    return {
        // fuehrungen: one booked tour (the central table)
        {"fuehrungen",
         {
             schluessel("zaehler"),
             datumzeit("von"),
             datumzeit("bis"),
             ganzzahl("gruppennr"),
             ganzzahl("angelegtvonnutzernr"),
             datumzeit("angelegtam"),
             datumzeit("letzteaenderung"),
             text("zahlungsart", 100),
             ganzzahl("themennr"),
             ganzzahl("teilnehmerzahl"),
             text("anreise", 50),
             text("sprache", 50),
             ganzzahl("guidenr"),
             text("art", 100),
             janein("bestaetigt"),
             janein("ermaessigt"),
             janein("bezahlt"),
             datum("zahlungsdatum"),
             janein("nichterschienen"),
             datumzeit("ankunft"),
             text("ansprechpartner", 150),
             ganzzahl("ansprechpartnernr"),
             memo("bemerkungen"),
             text("buchungsnr", 10),
             ganzzahl("raumbelegungszaehler"),
             text("treffpunkt", 100),
             text("anreiseart", 100),
             gleitkomma("preis"),
             memo("bemerkungen2"),
             text("letzteaenderungvon", 100),
             text("kategorie", 255),
             janein("storno"),
             janein("absage"),
             datum("reserviertbis"),
             ganzzahl("gesplittetvon"),
             ganzzahl("subthema"),
             ganzzahl("herkunft"),
             ganzzahl("angebot"),
             datumzeit("exportiert"),
             ganzzahl("fuehrungenaltersstruktur"),
             datumzeit("letzteguideanfrage"),
             ganzzahl("zuzahlendeteilnehmer"),
             text("gruppenbeschreibung", 255),
             text("absageguides", 255),
             text("gruppentyp", 100),
             text("gebuchteguidesspalte", 255),
             text("sbeginzeit", 10),
             text("sendezeit", 10),
             ganzzahl("smuster"),
             janein("smo"),
             janein("sdi"),
             janein("smi"),
             janein("sdo"),
             janein("sfr"),
             janein("sso"),
             janein("ssa"),
             ganzzahl("spin1"),
             ganzzahl("spin2"),
             ganzzahl("spin3"),
             datum("sab"),
             datum("sbis"),
             text("gruppenland", 100),
             text("gruppenbundesland", 100),
             janein("teilnehmernichtgesplittet"),
             text("guiderechnungerhaltenspalte", 255),
             gleitkomma("gesamtpreisspalte"),
         },
         {
             {"ix_fuehrungen_von", {"von"}},
             {"ix_fuehrungen_bis", {"bis"}},
             {"ix_fuehrungen_gruppennr", {"gruppennr"}},
             {"ix_fuehrungen_guidenr", {"guidenr"}},
             {"ix_fuehrungen_themennr", {"themennr"}},
             {"ix_fuehrungen_gesplittetvon", {"gesplittetvon"}},
             {"ix_fuehrungen_buchungsnr", {"buchungsnr"}},
             {"ix_fuehrungen_ansprechpartnernr", {"ansprechpartnernr"}},
             {"ix_fuehrungen_subthema", {"subthema"}},
             {"ix_fuehrungen_herkunft", {"herkunft"}},
             {"ix_fuehrungen_reserviertbis", {"reserviertbis"}},
             {"ix_fuehrungen_raumbelegungszaehler", {"raumbelegungszaehler"}},
         }},
        // themen: topics that tours are booked on
        {"themen",
         {
             schluessel("zaehler"),
             text("thema", 255),
             gleitkomma("preis"),
             gleitkomma("preiserm"),
             janein("ausgeblendet"),
             text("fuehrungsplanungstitel", 255),
             ganzzahl("farbe"),
             gleitkomma("laenge"),
             memo("erlaeuterungen"),
             gleitkomma("mindestpreis"),
             datum("nichtverfuegbarvon"),
             datum("nichtverfuegbarbis"),
             janein("preismitteilnehmerzahlmul"),
             ganzzahl("angebot"),
             ganzzahl("preisminbispersonen"),
             ganzzahl("treffpunkt"),
             janein("inraumbuchungenanzeigen"),
             gleitkomma("pausenachfuehrung"),
             text("themaenglisch", 255),
             text("themenbereich", 255),
         },
         {
             {"ix_themen_thema", {"thema"}},
         }},
        // unterthemen: subtopics of a topic
        {"unterthemen",
         {
             schluessel("zaehler"),
             text("titel", 255),
             memo("beschreibung"),
             ganzzahl("thema"),
             gleitkomma("preis"),
             gleitkomma("laenge"),
             gleitkomma("preiserm"),
             ganzzahl("ausgeblendet"),
         },
         {
             {"ix_unterthemen_thema", {"thema"}},
         }},
        // angebote: offers (kinds of programme) to which topics, guides, mail templates and accounts refer
        {"angebote",
         {
             schluessel("zaehler"),
             text("name", 255),
             janein("vereinfachtemaske"),
             ganzzahl("maxGruppenproTag"),
         },
         {}},
        // herkunft: origins: the organisational units or sites that partition users, guides, topics, rooms and tours
        {"herkunft",
         {
             schluessel("zaehler"),
             text("herkunft", 255),
             text("kostenstelle", 50),
             text("rechnungsdatei", 255),
             text("rechnungsausfalldatei", 255),
             ganzzahl("maxteilnpromin"),
             ganzzahl("minutenfuermaxteiln"),
             ganzzahl("maxfuehrungenprotag"),
         },
         {}},
        // herkunftzuordnung: assignment of origins to a user, guide, tour, room or topic; in each row one of the five reference columns is set
        {"herkunftzuordnung",
         {
             schluessel("zaehler"),
             ganzzahl("herkunft"),
             ganzzahl("guide"),
             ganzzahl("benutzer"),
             ganzzahl("fuehrung"),
             ganzzahl("raum"),
             ganzzahl("thema"),
         },
         {
             {"ix_herkunftzuordnung_herkunft", {"herkunft"}},
             {"ix_herkunftzuordnung_benutzer", {"benutzer"}},
             {"ix_herkunftzuordnung_guide", {"guide"}},
             {"ix_herkunftzuordnung_fuehrung", {"fuehrung"}},
             {"ix_herkunftzuordnung_raum", {"raum"}},
             {"ix_herkunftzuordnung_thema", {"thema"}},
         }},
        // guidefuehrungen: further guides booked on a tour, besides its main guide
        {"guidefuehrungen",
         {
             schluessel("zaehler"),
             ganzzahl("fuehrung"),
             ganzzahl("guide"),
         },
         {
             {"ix_guidefuehrungen_fuehrung", {"fuehrung"}},
             {"ix_guidefuehrungen_guide", {"guide"}},
         }},
        // guideanfragenabsagen: per guide and tour: when the guide was asked, when and how the guide declined, when the guide's invoice arrived
        {"guideanfragenabsagen",
         {
             schluessel("zaehler"),
             ganzzahl("guide"),
             ganzzahl("fuehrung"),
             datumzeit("anfrageguide"),
             datumzeit("absageguide"),
             text("anfrageguidetyp", 255),
             text("absageguidetyp", 255),
             datumzeit("guiderechnungerhalten"),
         },
         {
             {"ix_guideanfragenabsagen_fuehrung", {"fuehrung"}},
             {"ix_guideanfragenabsagen_guide", {"guide"}},
         }},
        // interesseanfuehrung: guides who declared interest in a tour
        {"interesseanfuehrung",
         {
             schluessel("zaehler"),
             ganzzahl("fuehrung"),
             ganzzahl("guide"),
         },
         {
             {"ix_interesseanfuehrung_fuehrung", {"fuehrung"}},
             {"ix_interesseanfuehrung_guide", {"guide"}},
         }},
        // fuehrungenraeume: rooms of a tour, through room bookings
        {"fuehrungenraeume",
         {
             ganzzahl("uid"),
             ganzzahl("fuehrung"),
             ganzzahl("raumbuchung"),
             schluessel("zaehler"),
         },
         {
             {"ix_fuehrungenraeume_fuehrung", {"fuehrung"}},
             {"ix_fuehrungenraeume_raumbuchung", {"raumbuchung"}},
         }},
        // fuehrungenaltersstruktur: lookup list of age structures of booked groups
        {"fuehrungenaltersstruktur",
         {
             schluessel("zaehler"),
             text("name", 255),
         },
         {}},
        // webbuchungsanfrage: booking requests written by the outside web importer
        {"webbuchungsanfrage",
         {
             schluessel("zaehler"),
             text("wochentag", 20),
             datumzeit("datum"),
             text("wochentagalternativ", 20),
             datumzeit("datumalternativ"),
             text("thema", 255),
             text("sprache", 20),
             text("gruppenname", 255),
             text("gruppentyp", 100),
             text("schultyp", 100),
             memo("gruppenbeschreibung"),
             text("ansprechpartner", 255),
             text("ansprechpartnerhandy", 50),
             text("organisation", 255),
             text("name", 200),
             text("vorname", 200),
             text("strasse", 200),
             text("plz", 20),
             text("ort", 200),
             text("bundesland", 255),
             text("telefon", 100),
             text("teltyp", 50),
             text("fax", 100),
             text("faxtyp", 50),
             text("email", 255),
             janein("verteiler"),
             ganzzahl("fuehrungsnr"),
             ganzzahl("gruppennr"),
             text("teilnehmer", 100),
             text("durchschnittsalter", 100),
             text("id", 20),
             datumzeit("angelegtam"),
             datumzeit("aenderungam"),
             text("formularsprache", 20),
             text("anrede", 100),
             datumzeit("abgesendetam"),
             text("gruppenland", 100),
             text("gruppenbundesland", 100),
             text("titel", 30),
             text("gruppenherkunftland", 100),
         },
         {
             {"ix_webbuchungsanfrage_fuehrungsnr", {"fuehrungsnr"}},
             {"ix_webbuchungsanfrage_gruppennr", {"gruppennr"}},
         }},
        // webbuchungsanfrageangebote: offers and topics asked for in one web request
        {"webbuchungsanfrageangebote",
         {
             schluessel("zaehler"),
             text("angebot", 255),
             text("thema", 255),
             ganzzahl("webimportzaehler"),
             text("typ", 255),
             text("webid", 20),
             ganzzahl("fuehrungsnr"),
         },
         {
             {"ix_webbuchungsanfrageangebote_webimportzaehler", {"webimportzaehler"}},
             {"ix_webbuchungsanfrageangebote_fuehrungsnr", {"fuehrungsnr"}},
         }},
        // kontonummern: finance accounts per origin and offer, read by the finance export
        {"kontonummern",
         {
             schluessel("zaehler"),
             text("kontonummer", 100),
             text("herkunft", 100),
             text("angebot", 100),
         },
         {}},
        // mailvorlagen: e-mail templates
        {"mailvorlagen",
         {
             schluessel("zaehler"),
             text("betreff", 255),
             memo("text"),
             text("name", 100),
             ganzzahl("herkunft"),
             janein("fuerguides"),
             janein("fuergruppen"),
         },
         {}},
        // mailvorlagenangebote: offers for which a mail template is offered
        {"mailvorlagenangebote",
         {
             schluessel("zaehler"),
             ganzzahl("mailvorlage"),
             ganzzahl("angebot"),
         },
         {
             {"ix_mailvorlagenangebote_mailvorlage", {"mailvorlage"}},
             {"ix_mailvorlagenangebote_angebot", {"angebot"}},
         }},
        // treffpunkte: lookup list of meeting points
        {"treffpunkte",
         {
             schluessel("zaehler"),
             text("treffpunkt", 255),
         },
         {}},
        // zahlungsarten: lookup list of payment types
        {"zahlungsarten",
         {
             schluessel("zaehler"),
             text("zahlungsart", 25),
         },
         {}},
        // anreise: lookup list of departments (shown as "Abteilung"; the name is historical: means of arrival)
        {"anreise",
         {
             schluessel("zaehler"),
             text("anreise", 50),
         },
         {}},
        // anreisearten: lookup list of kinds of arrival
        {"anreisearten",
         {
             schluessel("zaehler"),
             text("anreisearten", 100),
         },
         {}},
        // druck: scratch rows filled before a report is printed
        {"druck",
         {
             schluessel("zaehler"),
             datumzeit("beginn"),
             datumzeit("ende"),
             text("name", 200),
             ganzzahl("nr"),
             text("art", 30),
             text("feld1", 100),
             text("feld2", 100),
             text("feld3", 100),
             memo("feld4"),
             text("feld5", 100),
             text("feld6", 100),
         },
         {}},
        // externedateien: external files linked to topics and categories
        {"externedateien",
         {
             schluessel("zaehler"),
             text("dateiname", 255),
             text("kategorie", 200),
             text("thema", 200),
         },
         {}},
        // wordformulare: Word form templates by file name
        {"wordformulare",
         {
             schluessel("zaehler"),
             text("dateiname", 255),
         },
         {}},
        // textfeldernutzen: the merge fields in use, one row per field name; empty means every merge field is in use
        {"textfeldernutzen",
         {
             schluessel("zaehler"),
             text("feldname", 100),
         },
         {}},
        // gruppen: addresses: groups, institutions, private persons and, with ansprechpartnervon set, the contact persons of an address
        {"gruppen",
         {
             schluessel("zaehler"),
             text("name", 150),
             text("plz", 15),
             text("ort", 40),
             text("land", 30),
             text("telefon", 25),
             text("handy", 25),
             text("fax", 25),
             text("ansprechpartner", 150),
             text("email", 255),
             text("homepage", 255),
             text("sprache", 25),
             text("anreise", 50),
             text("zahlungsart", 50),
             memo("bemerkungen"),
             ganzzahl("angelegtvonnutzernr"),
             datumzeit("angelegtam"),
             datumzeit("letzteaenderung"),
             ganzzahl("gruppennr"),
             text("telefongeschaeftlich", 25),
             text("typ", 100),
             text("anrede", 40),
             text("vorname", 120),
             text("position", 100),
             text("abteilung", 150),
             janein("infosvershcicken"),
             text("email2", 255),
             text("email3", 255),
             ganzzahl("ansprechpartnervon"),
             janein("institution"),
             text("strasse", 100),
             text("aufmerksamdurch", 100),
             janein("datennichtweiterverarbeit"),
             text("letzteaenderungvon", 100),
             text("kategorie", 255),
             ganzzahl("institutionint"),
             text("briefanrede", 100),
             text("titel", 50),
             text("suffix", 10),
             text("geburtsname", 255),
             text("herkunft", 255),
             datum("geburtsdatum"),
             janein("geberinnerung"),
             datum("todesdatum"),
             text("schulnr", 50),
             text("schulform", 255),
             text("partei", 255),
             text("ausschuesse", 255),
             text("amtsbezeichnung", 255),
             text("strassedienst", 255),
             text("ortdienst", 200),
             text("teldienst", 40),
             text("faxdienst", 40),
             text("plzdienst", 10),
             text("handydienst", 50),
             text("landdienst", 100),
             text("organisation", 255),
             text("email1dienst", 255),
             text("email2dienst", 255),
             text("homepagedienst", 255),
             janein("infosmail"),
             ganzzahl("medienressor"),
             text("staat", 100),
             text("staatdienst", 100),
             text("region", 200),
             text("regiondienst", 200),
             text("tel2dienst", 40),
             text("originalerstelltvon", 255),
             text("originalgeaendertvon", 255),
             janein("verifikation"),
             text("zuentscheiden", 255),
             memo("tabu"),
             janein("kontaktwdt"),
             janein("kontaktkvt"),
             ganzzahl("tabuersteller"),
             text("namespalte", 255),
             text("kategoriespalte", 255),
             text("adressedienstspalte", 255),
             text("adresseprivatspalte", 255),
             text("telefonspalte", 255),
             text("mailspalte", 255),
             text("briefkopfspalte", 255),
             janein("auswebabfrage"),
             text("gruppenbezeichnung", 255),
             text("gruppenalterstyp", 100),
             text("organisation2", 255),
             janein("webimport"),
         },
         {
             {"ix_gruppen_name", {"name"}},
             {"ix_gruppen_organisation", {"organisation"}},
             {"ix_gruppen_ansprechpartnervon", {"ansprechpartnervon"}},
             {"ix_gruppen_vorname", {"vorname"}},
             {"ix_gruppen_namespalte", {"namespalte"}},
             {"ix_gruppen_geberinnerung", {"geberinnerung"}},
             {"ix_gruppen_abteilung", {"abteilung"}},
             {"ix_gruppen_name_vorname", {"name", "vorname"}},
             {"ix_gruppen_organisation_vorname", {"organisation", "vorname"}},
             {"ix_gruppen_geberinnerung_geburtsdatum", {"geberinnerung", "geburtsdatum"}},
         }},
        // gruppenrechnungsadressen: invoice addresses of an address
        {"gruppenrechnungsadressen",
         {
             schluessel("zaehler"),
             ganzzahl("gruppe"),
             text("name", 255),
             text("name2", 255),
             text("strasse", 255),
             text("plz", 10),
             text("ort", 100),
             text("anrede", 100),
             text("blz", 100),
             text("bankkontonr", 100),
         },
         {
             {"ix_gruppenrechnungsadressen_gruppe", {"gruppe"}},
         }},
        // gruppenbrechtigungen: users allowed to open an address; an address without rows is open to every user
        {"gruppenbrechtigungen",
         {
             schluessel("zaehler"),
             ganzzahl("gruppennr"),
             ganzzahl("nutzernr"),
         },
         {
             {"ix_gruppenbrechtigungen_gruppennr", {"gruppennr"}},
             {"ix_gruppenbrechtigungen_nutzernr", {"nutzernr"}},
         }},
        // gruppennrkategorienr: categories of an address (n:m)
        {"gruppennrkategorienr",
         {
             schluessel("zaehler"),
             ganzzahl("gruppennr"),
             ganzzahl("kategorienr"),
         },
         {
             {"ix_gruppennrkategorienr_gruppennr", {"gruppennr"}},
             {"ix_gruppennrkategorienr_kategorienr", {"kategorienr"}},
         }},
        // kategorien: hierarchical address categories
        {"kategorien",
         {
             schluessel("zaehler"),
             text("kategorie", 255),
             ganzzahl("oberkategorie"),
             ganzzahl("ebene"),
         },
         {
             {"ix_kategorien_oberkategorie", {"oberkategorie"}},
         }},
        // gruppennrverteilerprionr: distribution lists of an address (n:m)
        {"gruppennrverteilerprionr",
         {
             schluessel("zaehler"),
             ganzzahl("gruppennr"),
             ganzzahl("verteilerprionr"),
         },
         {
             {"ix_gruppennrverteilerprionr_gruppennr", {"gruppennr"}},
             {"ix_gruppennrverteilerprionr_verteilerprionr", {"verteilerprionr"}},
         }},
        // verteilerprio: distribution lists
        {"verteilerprio",
         {
             schluessel("zaehler"),
             text("verteilerprio", 255),
             memo("beschreibung"),
             janein("automatisch"),
         },
         {}},
        // gruppentypen: lookup list of group types
        {"gruppentypen",
         {
             schluessel("zaehler"),
             text("gruppentyp", 100),
         },
         {}},
        // briefanreden: lookup list of letter salutations
        {"briefanreden",
         {
             schluessel("zaehler"),
             text("briefanrede", 100),
         },
         {}},
        // aufmerksam: lookup list of the ways an address became aware of the house
        {"aufmerksam",
         {
             schluessel("zaehler"),
             text("aufmerksamdurch", 100),
         },
         {}},
        // medienressorliste: lookup list of media departments
        {"medienressorliste",
         {
             schluessel("zaehler"),
             text("medienressor", 255),
         },
         {}},
        // titel: lookup list of titles
        {"titel",
         {
             schluessel("zaehler"),
             text("titel", 100),
         },
         {}},
        // suffixe: lookup list of name suffixes
        {"suffixe",
         {
             schluessel("zaehler"),
             text("suffix", 50),
         },
         {}},
        // anreden: lookup list of salutations
        {"anreden",
         {
             schluessel("zaehler"),
             text("anrede", 255),
         },
         {}},
        // laender: lookup list of countries
        {"laender",
         {
             schluessel("zaehler"),
             text("land", 40),
         },
         {}},
        // bundeslaender: lookup list of federal states (the program fills in the 16 German states when empty)
        {"bundeslaender",
         {
             text("bundesland", 200),
             schluessel("zaehler"),
         },
         {}},
        // plz: postcode directory
        {"plz",
         {
             schluessel("zaehler"),
             text("postleitzahl", 5),
             text("ortsname", 40),
             text("bundesland", 50),
             ganzzahl("id"),
             ganzzahl("id2"),
             ganzzahl("id3"),
             ganzzahl("id4"),
         },
         {
             {"ix_plz_postleitzahl", {"postleitzahl"}},
         }},
        // blz: bank code directory
        {"blz",
         {
             schluessel("zaehler"),
             text("blz", 8),
             text("ort", 50),
             text("bank", 80),
         },
         {
             {"ix_blz_blz", {"blz"}},
         }},
        // guides: guides (tour leaders)
        {"guides",
         {
             schluessel("zaehler"),
             text("anrede", 20),
             text("name", 50),
             text("vorname", 40),
             text("plz", 15),
             text("ort", 25),
             text("strasse", 30),
             text("telefon", 30),
             text("telefax", 30),
             text("handy", 30),
             text("email", 100),
             text("homepage", 100),
             memo("bemerkungen"),
             janein("deutsch"),
             janein("englisch"),
             janein("franzoesisch"),
             janein("spanisch"),
             janein("italienisch"),
             janein("russisch"),
             janein("polnisch"),
             janein("sonstige"),
             janein("hebräisch"),
             ganzzahl("angelegtvonnutzernr"),
             datumzeit("angelegtam"),
             datumzeit("letzteaenderung"),
             janein("nichtanwesend"),
             janein("mo"),
             janein("di"),
             janein("mi"),
             janein("do"),
             janein("fr"),
             janein("sa"),
             janein("so"),
             ganzzahl("farbe"),
             text("titel", 20),
             janein("daenisch"),
             janein("japanisch"),
             janein("niederlaendisch"),
             janein("tuerkisch"),
             janein("schwedisch"),
             janein("ausgeschieden"),
             gleitkomma("stundensatz"),
             text("iban", 45),
             text("bic", 45),
             text("bank", 100),
         },
         {}},
        // guideverfuegbarkeit: date ranges in which a guide is available; a guide without rows counts as available
        {"guideverfuegbarkeit",
         {
             schluessel("zaehler"),
             ganzzahl("guidezaehler"),
             datumzeit("datumbegin"),
             datumzeit("datumende"),
             text("grund", 255),
         },
         {
             {"ix_guideverfuegbarkeit_guidezaehler", {"guidezaehler"}},
         }},
        // guidezeiten: absences of a guide, one-off or repeating weekly
        {"guidezeiten",
         {
             schluessel("zaehler"),
             ganzzahl("guidezaehler"),
             janein("wiederholend"),
             text("wochentag", 25),
             uhrzeit("wochentagbeginn"),
             uhrzeit("wochentagende"),
             datumzeit("beginn"),
             datumzeit("ende"),
             memo("grund"),
             datum("wiederholendende"),
             datum("wiederholendanfang"),
             janein("ganztaegig"),
         },
         {
             {"ix_guidezeiten_guidezaehler", {"guidezaehler"}},
         }},
        // guidethemen: topics a guide can lead (n:m)
        {"guidethemen",
         {
             schluessel("zaehler"),
             ganzzahl("guidenr"),
             ganzzahl("themennr"),
         },
         {
             {"ix_guidethemen_guidenr", {"guidenr"}},
             {"ix_guidethemen_themennr", {"themennr"}},
         }},
        // guidehostsprachen: languages of a guide as guide or as host
        {"guidehostsprachen",
         {
             schluessel("zaehler"),
             ganzzahl("guide"),
             ganzzahl("host"),
             ganzzahl("sprache"),
         },
         {
             {"ix_guidehostsprachen_guide", {"guide"}},
             {"ix_guidehostsprachen_sprache", {"sprache"}},
         }},
        // guideangebote: offers a guide works for (n:m)
        {"guideangebote",
         {
             schluessel("zaehler"),
             ganzzahl("guide"),
             ganzzahl("angebot"),
         },
         {
             {"ix_guideangebote_guide", {"guide"}},
             {"ix_guideangebote_angebot", {"angebot"}},
         }},
        // sprachen: lookup list of languages
        {"sprachen",
         {
             schluessel("zaehler"),
             text("sprache", 30),
         },
         {}},
        // raeume: rooms
        {"raeume",
         {
             schluessel("zaehler"),
             text("bezeichnung", 100),
             text("nummer", 10),
             text("ansprechpartner", 100),
             memo("bemerkungen"),
             text("stockwerk", 10),
             ganzzahl("angelegtvonnutzernr"),
             datumzeit("angelegtam"),
             datumzeit("letzteaenderung"),
             ganzzahl("farbe"),
         },
         {}},
        // raumgeraete: equipment of a room (n:m)
        {"raumgeraete",
         {
             schluessel("zaehler"),
             ganzzahl("raumzaehler"),
             ganzzahl("geraetzaehler"),
         },
         {
             {"ix_raumgeraete_raumzaehler", {"raumzaehler"}},
             {"ix_raumgeraete_geraetzaehler", {"geraetzaehler"}},
         }},
        // geraete: lookup list of equipment
        {"geraete",
         {
             schluessel("zaehler"),
             text("geraet", 255),
         },
         {}},
        // raumbelegungen: room bookings
        {"raumbelegungen",
         {
             schluessel("zaehler"),
             ganzzahl("raumnr"),
             datumzeit("von"),
             datumzeit("bis"),
             text("bemerkungen", 255),
             ganzzahl("gruppennr"),
             ganzzahl("angelegtvonnutzernr"),
             datumzeit("angelegtam"),
             datumzeit("letzteaenderung"),
             text("artderveranstaltung", 255),
             text("anreise", 50),
             text("caterer", 255),
             text("zahlungsart", 100),
             ganzzahl("guide"),
             ganzzahl("teilnehmerzahl"),
             text("ansprechpartner", 150),
             text("ansprechpartnervorort", 255),
             ganzzahl("techniknr"),
             ganzzahl("ansprechpartnernr"),
             gleitkomma("preis"),
             ganzzahl("herkunft"),
             text("thema", 255),
             ganzzahl("serienzaehler"),
         },
         {
             {"ix_raumbelegungen_von", {"von"}},
             {"ix_raumbelegungen_raumnr", {"raumnr"}},
             {"ix_raumbelegungen_gruppennr", {"gruppennr"}},
             {"ix_raumbelegungen_serienzaehler", {"serienzaehler"}},
             {"ix_raumbelegungen_guide", {"guide"}},
             {"ix_raumbelegungen_ansprechpartnernr", {"ansprechpartnernr"}},
         }},
        // technik: technical service orders for room bookings
        {"technik",
         {
             schluessel("zaehler"),
             datumzeit("eintragam"),
             ganzzahl("nutzernr"),
             text("nutzername", 200),
             text("stationsname", 30),
             memo("text"),
             text("kategorie", 255),
             text("prioritaet", 15),
             ganzzahl("empfaengernr"),
             text("empfaengername", 200),
             janein("erledigt"),
             datumzeit("erledigtam"),
             memo("erledigtbemerkung"),
             datumzeit("faelligkeit"),
             text("erledigtvon", 100),
             ganzzahl("raumbelegungsnr"),
         },
         {
             {"ix_technik_raumbelegungsnr", {"raumbelegungsnr"}},
         }},
        // technikkategorien: lookup list of categories of technical orders
        {"technikkategorien",
         {
             schluessel("zaehler"),
             text("kategorie", 100),
         },
         {}},
        // technikempfaenger: recipients of technical orders
        {"technikempfaenger",
         {
             schluessel("zaehler"),
             text("name", 150),
             text("abteilung", 200),
             text("emailadresse", 150),
             text("telefonnr", 50),
             text("faxnr", 50),
             janein("mailsendenfuehrungraum"),
         },
         {}},
        // nutzer: users with their rights
        {"nutzer",
         {
             schluessel("zaehler"),
             text("benutzername", 20),
             text("passwort", 255),
             text("name", 50),
             text("telefonnr", 15),
             memo("bemerkungen"),
             janein("schreiben"),
             janein("superuser"),
             janein("technik"),
             janein("raeume"),
             janein("fuehrungen"),
             janein("aktivitaeten"),
             janein("angemeldet"),
             janein("technikschreiben"),
             janein("raeumeschreiben"),
             janein("fuehrungenschreiben"),
             janein("aktivitaetenschreiben"),
             janein("infosschreiben"),
             janein("infos"),
             janein("tagesuebersichtlesen"),
             ganzzahl("guidezaehler"),
             janein("gruppenverwschreiben"),
             janein("gruppenverw"),
             text("herkunft", 100),
             text("funktion", 255),
             text("faxnummer", 255),
             text("email", 255),
             janein("zugriffverteilerlistengen"),
             janein("zugriffkonfiguration"),
             janein("zugriffstatistikeingabe"),
             ganzzahl("standardangebot"),
             janein("iststandardbenutzerkonto"),
         },
         {
             {"ix_nutzer_benutzername", {"benutzername"}},
         }},
        // nutzerhistorie: change history: one row per action or changed field
        {"nutzerhistorie",
         {
             schluessel("zaehler"),
             text("nutzer", 255),
             datumzeit("datum"),
             text("vorgang", 255),
             ganzzahl("datensatzzaehler"),
             text("tabellenname", 100),
             text("pcname", 100),
             text("feldname", 100),
             text("feldwert", 255),
             text("neuerfeldwert", 255),
         },
         {
             {"ix_nutzerhistorie_datum", {"datum"}},
             {"ix_nutzerhistorie_datensatzzaehler", {"datensatzzaehler"}},
         }},
        // statistikeingaben: visitor statistics entries
        {"statistikeingaben",
         {
             schluessel("zaehler"),
             datumzeit("datum"),
             ganzzahl("besucheranzahl"),
             ganzzahl("besucherzaehlpunkt"),
             datumzeit("angelegtam"),
             text("angelegtvon", 100),
             ganzzahl("herkunft"),
             ganzzahl("besucherkategorie"),
             ganzzahl("automberechnetfuer"),
             ganzzahl("automberechnetvon"),
         },
         {
             {"ix_statistikeingaben_datum", {"datum"}},
         }},
        // besucherprozentsaetze: percentage per year and month used to derive statistics entries
        {"besucherprozentsaetze",
         {
             schluessel("zaehler"),
             ganzzahl("monat"),
             ganzzahl("jahr"),
             gleitkomma("prozentsatz"),
         },
         {}},
        // besucherzaehlpunkte: visitor counting points
        {"besucherzaehlpunkte",
         {
             schluessel("zaehler"),
             text("name", 255),
         },
         {}},
        // besucherkategorien: visitor categories
        {"besucherkategorien",
         {
             schluessel("zaehler"),
             text("name", 255),
         },
         {}},
        // infos: info board entries
        {"infos",
         {
             schluessel("zaehler"),
             datumzeit("eintragsdatum"),
             text("nutzername", 100),
             ganzzahl("nutzernr"),
             janein("wichtig"),
             memo("bemerkungen"),
             ganzzahl("angelegtvonnutzernr"),
             datumzeit("letzteaenderung"),
             datumzeit("angelegtam"),
             text("fuer", 100),
         },
         {
             {"ix_infos_eintragsdatum", {"eintragsdatum"}},
         }},
        // aktivitaeten: internal activities shown on the calendar and the activities board
        {"aktivitaeten",
         {
             schluessel("zaehler"),
             datumzeit("beginn"),
             datumzeit("ende"),
             text("name", 255),
             text("standort", 100),
             memo("bemerkungen"),
             ganzzahl("angelegtvonnutzernr"),
             datumzeit("angelegtam"),
             datumzeit("letzteaenderung"),
         },
         {
             {"ix_aktivitaeten_beginn", {"beginn"}},
         }},
        // nummernkreise: counters shared by all workstations of a server
        // (the next booking number); one row per counter, `wert` the next number to give
        {"nummernkreise",
         {
             schluessel("zaehler"),
             text("name", 50),
             ganzzahl("wert"),
         },
         {
             {"ix_nummernkreise_name", {"name"}, true},
         }},

    };
}
} // namespace

// The result points into this table's own column list. Nothing is copied, the caller must not
// delete it, and it holds as long as the table exists and its list is not changed. For a table
// taken from Datenbankschema() that is as long as the schema itself; for a copy of a table, do not
// keep the pointer beyond the copy.
const Schemaspalte *Schematabelle::spalte(const QString &spaltenname) const
{
    // The first match wins, so two columns of one table must not differ in case alone: the second
    // could never be found. angebote declares maxGruppenproTag, and "maxgruppenprotag" finds it
    // too; the name in the result keeps the declared spelling, which is the one to use where case
    // matters. Nothing but case is evened out: "hebraeisch" does not find hebräisch, and neither a
    // quoted name nor one with the table in front, such as "angebote.name", finds anything.
    for (const Schemaspalte &s : spalten)
        if (s.name.compare(spaltenname, Qt::CaseInsensitive) == 0)
            return &s;
    // An empty name ends here as well, since no column is declared without one. So does a field
    // that exists in a query but not in the table, such as an alias or a computed sum. Callers
    // have to test the result before using it.
    return nullptr;
}

// Expects the name of the index, not of a column: on gruppen, "ix_gruppen_name" is found and
// "name" is not. To learn whether a column is indexed, go through the column lists of all the
// indexes, since one column can be in several: vorname is in ix_gruppen_vorname,
// ix_gruppen_name_vorname and ix_gruppen_organisation_vorname. The pointer is valid under the same
// terms as the one from spalte().
const Schemaindex *Schematabelle::index(const QString &indexname) const
{
    // For a table declared with {} as its indexes, such as angebote or sprachen, the loop has
    // nothing to do and the result is nullptr for whatever name is asked.
    for (const Schemaindex &i : indizes)
        if (i.name.compare(indexname, Qt::CaseInsensitive) == 0)
            return &i;
    // Says that the schema names no such index, not that the database has none. The key is an
    // example: no entry lists an index on zaehler, although a database keeps one of its own for a
    // primary key.
    return nullptr;
}

// The one list shared by all callers. Bind it to a const reference: plain auto would make a
// separate QList object, which shares the data at first but gets its own elements as soon as it is
// changed, and pointers into it would then no longer belong to the schema described here.
const QList<Schematabelle> &Datenbankschema()
{
    // A static inside a function is built when control first reaches it, and C++ lets one thread
    // build it while others that arrive meanwhile wait. The schema can therefore be asked for at
    // any point of start-up, even from the initialiser of another static object. It is destroyed
    // when the program ends, so an object destroyed after it must not use pointers into it. Should
    // tabellen() throw, nothing is kept and the next call tries again.
    static const QList<Schematabelle> schema = tabellen();
    // From here on the list is const and its elements keep their addresses. The pointers that
    // Schematabellesuchen(), spalte() and index() give out rest on this: if the list could grow or
    // be rebuilt while the program runs, each pointer held elsewhere would be left dangling. A
    // table added at run time would need another design.
    return schema;
}

// The usual way into the schema: find the table here, then ask it for a column or index, testing
// for nullptr after each step. Some words name both a table and a column: titel is a table of its
// own and a column of gruppen and guides, and technik is a table and a column of nutzer. This
// function looks at table names alone, so finding "titel" says nothing about a column of that
// name.
const Schematabelle *Schematabellesuchen(const QString &name)
{
    // The loop variable has to be a reference: &t is then the address of the element in the list.
    // Taken by value, t would be a copy that ends with each pass, and the pointer returned would
    // dangle; the loops in spalte() and index() depend on the same thing. The search goes from
    // front to back, so nummernkreise, the last entry, is compared after all the others. Code that
    // needs a table for many rows should look it up once and keep the pointer.
    for (const Schematabelle &t : Datenbankschema())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    // An unknown table is no error at this level. A name with a database in front of it, a view or
    // a table made outside this schema ends here too, and the caller decides what that means.
    return nullptr;
}
