/*
 * Turns the names of database tables and columns into the German titles shown to the user.
 * Constant arrays hold the titles; on first use titel() copies them into hashes, which the lookups
 * then search with lower-cased names. A column is sought in its own table, then among the shared
 * columns, and at last gets its own name with a capital letter. For a dataset the table comes from
 * the dataset itself or from its statement, and the remaining tables follow in the order of
 * kTabellen. Feldangebote() builds a sorted choice list on top of this.
 */
#include "data/Feldtitel.h"

#include "data/Abfrage.h"
#include "data/Tabelle.h"

#include <QCollator>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

using Titelliste = std::initializer_list<std::pair<const char *, const char *>>;

// One table's entry in kTabellen. Table and column names have to be written in lower case here:
// titel() inserts them as they stand, while the lookups lower the name they search for, so an
// entry with a capital letter would not be found.
struct Tabellenangabe
{
    const char *tabelle;
    const char *titel;   // the table, in the singular
    // An initializer_list only refers to its elements, so the pairs are to be written in place in
    // the static array and not taken from a local list. It may be empty, as for "nutzer", whose
    // columns then get their titles from the shared list.
    Titelliste spalten;
};

// The columns every table with them shares.
const Titelliste kGemeinsam = {
    {"zaehler", "Nr."},
    {"angelegtam", "angelegt am"},
    {"angelegtvonnutzernr", "angelegt von"},
    {"angelegtvon", "angelegt von"},
    {"letzteaenderung", "letzte Änderung"},
    {"letzteaenderungvon", "letzte Änderung von"},
    {"bemerkungen", "Bemerkungen"},
    {"herkunft", "Herkunft"},
    {"name", "Name"},
    {"farbe", "Farbe"},
    // The computed columns of the grouped lists.
    {"gruppierung", "Gruppierung"},
    {"c", "Anzahl"},
    {"p", "Anteil in %"},
};

// In the order in which a statement over several tables looks a column up.
const Tabellenangabe kTabellen[] = {
    {"fuehrungen",
     "Führung",
     {{"von", "Beginn"},
      {"bis", "Ende"},
      {"gruppennr", "Adresse"},
      {"zahlungsart", "Zahlungsart"},
      {"themennr", "Thema"},
      {"teilnehmerzahl", "Teilnehmerzahl"},
      {"anreise", "Anreise"},
      {"sprache", "Sprache"},
      {"guidenr", "Guide"},
      {"art", "Art"},
      {"bestaetigt", "bestätigt"},
      {"ermaessigt", "ermäßigt"},
      {"bezahlt", "bezahlt"},
      {"zahlungsdatum", "Zahlungsdatum"},
      {"nichterschienen", "nicht erschienen"},
      {"ankunft", "Ankunft"},
      {"ansprechpartner", "Ansprechpartner am Tag der Führung"},
      {"ansprechpartnernr", "Ansprechpartner"},
      {"buchungsnr", "Buchungsnr."},
      {"raumbelegungszaehler", "Raumbelegung"},
      {"treffpunkt", "Treffpunkt"},
      {"anreiseart", "Anreiseart"},
      {"preis", "Einzelpreis"},
      {"bemerkungen2", "Bemerkungen 2"},
      {"kategorie", "Kategorie"},
      {"storno", "storniert"},
      {"absage", "abgesagt"},
      {"reserviertbis", "reserviert bis"},
      {"gesplittetvon", "gesplittet von"},
      {"subthema", "Subthema"},
      {"angebot", "Angebot"},
      {"exportiert", "Rechnung erstellt am"},
      {"fuehrungenaltersstruktur", "Altersstruktur"},
      {"letzteguideanfrage", "Guideanfrage"},
      {"zuzahlendeteilnehmer", "zahlende Teilnehmer"},
      {"gruppenbeschreibung", "Gruppenname"},
      {"absageguides", "Guideabsagen"},
      {"gruppentyp", "Gruppentyp"},
      {"gebuchteguidesspalte", "Guide(s)"},
      {"sbeginzeit", "Serie: Beginn"},
      {"sendezeit", "Serie: Ende"},
      {"smuster", "Serie: Muster"},
      {"smo", "Serie: Montag"},
      {"sdi", "Serie: Dienstag"},
      {"smi", "Serie: Mittwoch"},
      {"sdo", "Serie: Donnerstag"},
      {"sfr", "Serie: Freitag"},
      {"ssa", "Serie: Samstag"},
      {"sso", "Serie: Sonntag"},
      {"spin1", "Serie: Wert 1"},
      {"spin2", "Serie: Wert 2"},
      {"spin3", "Serie: Wert 3"},
      {"sab", "Serie: ab"},
      {"sbis", "Serie: bis"},
      {"gruppenland", "Land der Gruppe"},
      {"gruppenbundesland", "Bundesland der Gruppe"},
      {"teilnehmernichtgesplittet", "Teilnehmer vor dem Splitten"},
      {"guiderechnungerhaltenspalte", "Rechnung erhalten"},
      {"gesamtpreisspalte", "Gesamtpreis"},
      // The names the tour list's statement gives the columns it joins.
      {"fuehrungenansprechpartner", "Ansprechpartner am Tag der Führung"},
      {"fuehrungsherkunft", "Herkunft"},
      {"gebuchtvon", "gebucht von"},
      {"gruppenzaehler", "Adressnummer"},
      {"guideszaehler", "Guidenummer"},
      {"guideanrede", "Anrede des Guides"},
      {"guidename", "Name des Guides"},
      {"guidevorname", "Vorname des Guides"},
      {"guideemail", "E-Mail des Guides"},
      {"fuehrungsplanungstitel", "Titel in der Planung"},
      {"angebotszaehler", "Angebotsnummer"},
      {"angebotsname", "Angebot"},
      {"subthematitel", "Subthema"},
      {"altersstrukturname", "Altersstruktur"}}},
    {"gruppen",
     "Adresse",
     {{"plz", "PLZ"},
      {"ort", "Ort"},
      {"land", "Land"},
      {"telefon", "Telefon privat"},
      {"handy", "Mobiltelefon"},
      {"fax", "Fax"},
      {"ansprechpartner", "Ansprechpartner"},
      {"email", "E-Mail"},
      {"homepage", "Homepage"},
      {"sprache", "Sprache"},
      {"anreise", "Anreise"},
      {"zahlungsart", "Zahlungsart"},
      {"gruppennr", "Gruppennummer"},
      {"telefongeschaeftlich", "Telefon geschäftlich"},
      {"typ", "Typ"},
      {"anrede", "Anrede"},
      {"vorname", "Vorname"},
      {"position", "Position"},
      {"abteilung", "Abteilung"},
      {"infosvershcicken", "Infos per Post"},
      {"email2", "E-Mail 2"},
      {"email3", "E-Mail 3"},
      {"ansprechpartnervon", "Ansprechpartner von"},
      {"institution", "Institution"},
      {"strasse", "Straße"},
      {"aufmerksamdurch", "aufmerksam durch"},
      {"datennichtweiterverarbeit", "Daten nicht weiterverarbeiten"},
      {"kategorie", "Kategorie"},
      {"institutionint", "Institutionsnummer"},
      {"briefanrede", "Briefanrede"},
      {"titel", "Titel"},
      {"suffix", "Namenszusatz"},
      {"geburtsname", "Geburtsname"},
      {"geburtsdatum", "Geburtsdatum"},
      {"geberinnerung", "Geburtstagserinnerung"},
      {"todesdatum", "Todesdatum"},
      {"schulnr", "Schulnummer"},
      {"schulform", "Schulform"},
      {"partei", "Partei"},
      {"ausschuesse", "Ausschüsse"},
      {"amtsbezeichnung", "Amtsbezeichnung"},
      {"strassedienst", "Straße dienstlich"},
      {"ortdienst", "Ort dienstlich"},
      {"teldienst", "Telefon dienstlich"},
      {"faxdienst", "Fax dienstlich"},
      {"plzdienst", "PLZ dienstlich"},
      {"handydienst", "Mobiltelefon dienstlich"},
      {"landdienst", "Land dienstlich"},
      {"organisation", "Organisation"},
      {"email1dienst", "E-Mail dienstlich"},
      {"email2dienst", "E-Mail 2 dienstlich"},
      {"homepagedienst", "Homepage dienstlich"},
      {"infosmail", "Infos per E-Mail"},
      {"medienressor", "Medienressort"},
      {"staat", "Staat"},
      {"staatdienst", "Staat dienstlich"},
      {"region", "Region"},
      {"regiondienst", "Region dienstlich"},
      {"tel2dienst", "Telefon 2 dienstlich"},
      {"originalerstelltvon", "ursprünglich angelegt von"},
      {"originalgeaendertvon", "ursprünglich geändert von"},
      {"verifikation", "zu verifizieren"},
      {"zuentscheiden", "zu entscheiden"},
      {"tabu", "Tabu"},
      {"kontaktwdt", "Kontakt WDT"},
      {"kontaktkvt", "Kontakt KVT"},
      {"tabuersteller", "Tabu eingetragen von"},
      {"namespalte", "Name (Liste)"},
      {"kategoriespalte", "Kategorien (Liste)"},
      {"adressedienstspalte", "Adresse dienstlich (Liste)"},
      {"adresseprivatspalte", "Adresse privat (Liste)"},
      {"telefonspalte", "Telefonnummern (Liste)"},
      {"mailspalte", "Webseite / E-Mail (Liste)"},
      {"briefkopfspalte", "Briefkopf (Liste)"},
      {"auswebabfrage", "aus Webanfrage"},
      {"gruppenbezeichnung", "Gruppenbezeichnung"},
      {"gruppenalterstyp", "Altersstufe"},
      {"organisation2", "Organisation 2"},
      {"webimport", "Bildungsdatensatz"},
      {"kategorienr", "Kategorie"}}},
    {"raumbelegungen",
     "Raumbelegung",
     {{"raumnr", "Raum"},
      {"von", "Beginn"},
      {"bis", "Ende"},
      {"gruppennr", "Adresse"},
      {"artderveranstaltung", "Art der Veranstaltung"},
      {"anreise", "Anreise"},
      {"caterer", "Caterer"},
      {"zahlungsart", "Zahlungsart"},
      {"guide", "Guide"},
      {"teilnehmerzahl", "Teilnehmerzahl"},
      {"ansprechpartner", "Ansprechpartner"},
      {"ansprechpartnervorort", "Ansprechpartner vor Ort"},
      {"techniknr", "Technik"},
      {"ansprechpartnernr", "Ansprechpartner"},
      {"preis", "Preis"},
      {"thema", "Thema"},
      {"serienzaehler", "Serie"}}},
    {"raeume",
     "Raum",
     {{"bezeichnung", "Bezeichnung"},
      {"nummer", "Raumnummer"},
      {"ansprechpartner", "Ansprechpartner"},
      {"stockwerk", "Stockwerk"}}},
    {"statistikeingaben",
     "Statistikeingabe",
     {{"datum", "Datum"},
      {"besucheranzahl", "Besucheranzahl"},
      {"besucherzaehlpunkt", "Besucherzählpunkt"},
      {"besucherkategorie", "Besucherkategorie"},
      {"automberechnetfuer", "abgeleiteter Eintrag"},
      {"automberechnetvon", "abgeleitet von"}}},
    {"nutzerhistorie",
     "Änderung",
     {{"nutzer", "Benutzer"},
      {"datum", "Datum"},
      {"vorgang", "Vorgang"},
      {"datensatzzaehler", "Datensatz"},
      {"tabellenname", "Bereich"},
      {"pcname", "Computer"},
      {"feldname", "Feld"},
      {"feldwert", "alter Wert"},
      {"neuerfeldwert", "neuer Wert"}}},
    {"guides", "Guide", {{"vorname", "Vorname"}, {"anrede", "Anrede"}}},
    {"themen", "Thema", {{"thema", "Thema"}}},
    {"nutzer", "Benutzer", {}},
    {"herkunft", "Herkunft", {}},
};

// The searchable form of the arrays, with lower-case names as keys.
struct Titel
{
    QHash<QString, QHash<QString, QString>> spalten;   // table -> column -> title
    // Titles for columns that many tables have; asked only after the tables' own titles, which
    // therefore take precedence.
    QHash<QString, QString> gemeinsam;
    QHash<QString, QString> tabellen;
    // A QHash keeps no order, so the order of kTabellen is held here. It decides whose title wins
    // when several tables name the same column.
    QStringList reihenfolge;
};

// The lambda runs on the first call and its result stays for the rest of the program. C++ lets
// only one thread initialise a local static, and afterwards the hashes are only read.
const Titel &titel()
{
    static const Titel t = [] {
        Titel t;
        // The titles hold umlauts and are decoded as UTF-8, so the source has to stay in that
        // encoding; the names are plain ASCII.
        for (const auto &[feld, text] : kGemeinsam)
            t.gemeinsam.insert(QString::fromLatin1(feld), QString::fromUtf8(text));
        for (const Tabellenangabe &tabelle : kTabellen) {
            const QString name = QString::fromLatin1(tabelle.tabelle);
            t.tabellen.insert(name, QString::fromUtf8(tabelle.titel));
            t.reihenfolge << name;
            // operator[] creates the inner hash even for a table without columns. The reference
            // stays valid because nothing else is inserted into the outer hash before this round
            // of the loop ends.
            QHash<QString, QString> &spalten = t.spalten[name];
            for (const auto &[feld, text] : tabelle.spalten)
                spalten.insert(QString::fromLatin1(feld), QString::fromUtf8(text));
        }
        return t;
    }();
    return t;
}

// The column without the suffix a join gives a second column of the same name.
QString spaltenname(const QString &feld)
{
    QString name = feld.toLower();
    const qsizetype strich = name.lastIndexOf(QLatin1Char('_'));
    // The part after the last underscore is cut off only if it reads as a whole number: "name_1"
    // becomes "name", "name_neu" stays. The two bounds leave "_1" and a trailing underscore whole.
    // One suffix goes at most, so "wert_2_1" becomes "wert_2".
    if (strich > 0 && strich + 1 < name.size()) {
        bool zahl = false;
        name.mid(strich + 1).toInt(&zahl);
        if (zahl)
            name.truncate(strich);
    }
    return name;
}

// Only the first letter changes. The callers pass lower-cased names, so an unlisted column
// "UmsatzNetto" is shown as "Umsatznetto".
QString grossgeschrieben(const QString &name)
{
    return name.isEmpty() ? name : name.left(1).toUpper() + name.mid(1);
}

} // namespace

QString Feldtitel(const QString &tabelle, const QString &feld)
{
    const Titel &t = titel();
    const QString name = spaltenname(feld);
    // value() answers an unknown table with an empty hash and an unknown column with an empty
    // text, so one test covers both and nothing is added to the shared hashes. For "Gruppen" and
    // "Name_1" the table lists no "name", and the shared title "Name" is used below.
    const QString eigener = t.spalten.value(tabelle.toLower()).value(name);
    if (!eigener.isEmpty())
        return eigener;
    return t.gemeinsam.value(name, grossgeschrieben(name));
}

QString Feldtitel(const Datenmenge &menge, const QString &feld)
{
    // The cast gives null for a dataset of another class. A table dataset knows its table, so the
    // other overload finishes the work and no foreign table's title can come up.
    if (const auto *tabelle = qobject_cast<const Tabelle *>(&menge))
        return Feldtitel(tabelle->tableName(), feld);
    const Titel &t = titel();
    const QString name = spaltenname(feld);
    // A statement's own table first: the one its "from" names.
    if (const auto *abfrage = qobject_cast<const Abfrage *>(&menge)) {
        // The first "from" followed by a bare or quoted name counts. "select * from (select * from
        // `gruppen`) g" yields "gruppen", because the bracket after the outer "from" does not fit
        // the pattern. Being static, the expression is compiled once.
        static const QRegularExpression von(QStringLiteral("\\bfrom\\s+[`\"]?(\\w+)"),
                                            QRegularExpression::CaseInsensitiveOption);
        // Without a match captured(1) is empty; that is looked up like an unknown table, and the
        // search goes on below.
        const QString haupt = von.match(abfrage->sql()).captured(1).toLower();
        if (const QString eigener = t.spalten.value(haupt).value(name); !eigener.isEmpty())
            return eigener;
    }
    // The first table in the list with a title for the column wins. In a statement over a table
    // that is not listed, "preis" becomes "Einzelpreis" from "fuehrungen", not "Preis" from
    // "raumbelegungen". Moving entries in kTabellen therefore changes titles.
    for (const QString &tabelle : t.reihenfolge)
        if (const QString eigener = t.spalten.value(tabelle).value(name); !eigener.isEmpty())
            return eigener;
    // The shared titles come after all tables here, so giving one table its own title for a shared
    // column also changes that title for statements over other tables.
    return t.gemeinsam.value(name, grossgeschrieben(name));
}

// Blanks around the name and its capitals do not matter: " Gruppen " gives "Adresse". An unlisted
// name is only capitalised, "kassen" to "Kassen", and a numeric suffix is not cut off as it is for
// columns.
QString Tabellentitel(const QString &tabelle)
{
    const QString name = tabelle.trimmed().toLower();
    return titel().tabellen.value(name, grossgeschrieben(name));
}

QList<Feldangebot> Feldangebote(const Datenmenge &menge, const QStringList &felder)
{
    QList<Feldangebot> angebote;
    for (const QString &feld : felder)
        angebote.append({Feldtitel(menge, feld), feld});
    // Compares by German rules, so that "Änderung" stands among the titles with A; a plain
    // comparison of character codes would put it after Z.
    QCollator deutsch(QLocale(QLocale::German, QLocale::Germany));
    deutsch.setCaseSensitivity(Qt::CaseInsensitive);
    // Different columns can share a title, as "ansprechpartner" and "ansprechpartnernr" do in
    // "raumbelegungen". Both stay in the list, and the stable sort leaves them in the order of
    // felder; the feld of each entry tells them apart.
    std::stable_sort(angebote.begin(), angebote.end(), [&deutsch](const Feldangebot &a, const Feldangebot &b) {
        return deutsch.compare(a.titel, b.titel) < 0;
    });
    return angebote;
}
