/*
 * Builds the application's data module: table cursors and shared queries on one connection,
 * connected and opened when the module is constructed. The constructor creates and formats the
 * datasets first, then connects, and runs oeffnen only if a user is logged in; oeffnen opens the
 * listed tables with progress shown in the start window and ends with the data protection pass.
 * The global `datenbank` points to the module from the beginning of construction, so it can be set
 * while the tables are still closed. The destructor marks the user as logged out, closes the
 * datasets and disconnects, in that order.
 */
#include "data/Datenbanken.h"

#include "common/Meldungen.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "data/Datenbankverbindungsdaten.h"
#include "data/Nummernkreise.h"
#include "data/Tools.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QDate>

Startanzeige *Startfenster = nullptr;
TDatenbank *datenbank = nullptr;

namespace {
// Handles pending events so that the start window can repaint while the start blocks the event
// loop. Handlers run from here may already find `datenbank` set although not every table is open
// yet.
void nachrichtenVerarbeiten() { QCoreApplication::processEvents(); }

} // namespace

// Creates a table cursor as a child of the module, which therefore deletes it. Nothing is opened
// here; a sort order, if given, is set beforehand. Calling it twice with the same table name gives
// two separate cursors, as with Fuehrungen and Fuehrungen2.
Tabelle *TDatenbank::tabelle(const QString &name, const QString &reihenfolge)
{
    auto *t = new Tabelle(&Connection, name, this);
    if (!reihenfolge.isEmpty())
        t->setIndexFieldNames(reihenfolge);
    return t;
}

// Creates a query as a child of the module. The statement may be empty: such a query is only a
// holder whose text has to be set before it is opened.
Abfrage *TDatenbank::abfrage(const QString &name, const QString &sql)
{
    auto *a = new Abfrage(&Connection, this);
    a->setObjectName(name);
    a->setSql(sql);
    return a;
}

// The datasets take the address of Connection, so they can be created and configured before it is
// connected. If the connection fails or nobody is logged in, the constructor returns normally with
// the tables closed, so code that uses `datenbank` has to test whether a dataset is active as well
// as whether the pointer is set.
TDatenbank::TDatenbank(QObject *eltern) : QObject(eltern)
{
    datenbank = this;
    Nummernkreisverbindung(&Connection);
    Fuehrungen = tabelle(QStringLiteral("fuehrungen"));
    Fuehrungen2 = tabelle(QStringLiteral("fuehrungen"));
    Themen = tabelle(QStringLiteral("themen"));
    Unterthemen = tabelle(QStringLiteral("unterthemen"), QStringLiteral("titel"));
    Angebote = tabelle(QStringLiteral("angebote"));
    Herkunft = tabelle(QStringLiteral("herkunft"));
    Herkunftzuordnung = tabelle(QStringLiteral("herkunftzuordnung"));
    Guidefuehrungen = tabelle(QStringLiteral("guidefuehrungen"));
    Guideanfragenabsagen = tabelle(QStringLiteral("guideanfragenabsagen"));
    Guideanfragenabsagen2 = tabelle(QStringLiteral("guideanfragenabsagen"));
    // This cursor carries the suffix because the plain name fuehrungenraeume belongs to the query
    // created further down.
    fuehrungenraeumetable = tabelle(QStringLiteral("fuehrungenraeume"));
    FuehrungenAltersstruktur = tabelle(QStringLiteral("fuehrungenaltersstruktur"));
    InteresseanFuehrung = tabelle(QStringLiteral("interesseanfuehrung"));
    Webbuchungsanfragen = tabelle(QStringLiteral("webbuchungsanfrage"));
    webbuchungsanfrageAngebote = tabelle(QStringLiteral("webbuchungsanfrageangebote"));
    Kontonummern = tabelle(QStringLiteral("kontonummern"));
    Mailvorlagen = tabelle(QStringLiteral("mailvorlagen"));
    MAILVORLAGENAngebote = tabelle(QStringLiteral("mailvorlagenangebote"));
    Gruppen = tabelle(QStringLiteral("gruppen"));
    Gruppen2 = tabelle(QStringLiteral("gruppen"));
    Gruppen3 = tabelle(QStringLiteral("gruppen"));
    GruppenAnsprechpartnerTable = tabelle(QStringLiteral("gruppen"), QStringLiteral("ansprechpartnervon"));
    Gruppentypen = tabelle(QStringLiteral("gruppentypen"));
    Briefanreden = tabelle(QStringLiteral("briefanreden"));
    aufmerksam = tabelle(QStringLiteral("aufmerksam"));
    Gruppenbrechtigungen = tabelle(QStringLiteral("gruppenbrechtigungen"));
    GruppennrKategorienr = tabelle(QStringLiteral("gruppennrkategorienr"));
    gruppennrverteilerprionr = tabelle(QStringLiteral("gruppennrverteilerprionr"));
    GruppenRechnungsadressen = tabelle(QStringLiteral("gruppenrechnungsadressen"));
    VerteilerPrio = tabelle(QStringLiteral("verteilerprio"));
    Kategorien = tabelle(QStringLiteral("kategorien"));
    Kategorien2 = tabelle(QStringLiteral("kategorien"), QStringLiteral("Kategorie"));
    Guides = tabelle(QStringLiteral("guides"));
    Guides2 = tabelle(QStringLiteral("guides"));
    Guideverfuegbarkeit = tabelle(QStringLiteral("guideverfuegbarkeit"));
    GuideThemen = tabelle(QStringLiteral("guidethemen"));
    GuideHostSprachen = tabelle(QStringLiteral("guidehostsprachen"));
    GuideAngebote = tabelle(QStringLiteral("guideangebote"));
    Guidezeiten = tabelle(QStringLiteral("guidezeiten"), QStringLiteral("Beginn"));
    Raeume = tabelle(QStringLiteral("raeume"));
    Raumgeraete = tabelle(QStringLiteral("raumgeraete"));
    Geraete = tabelle(QStringLiteral("geraete"));
    Raumbelegungen = tabelle(QStringLiteral("raumbelegungen"));
    Raumbelegungen2 = tabelle(QStringLiteral("raumbelegungen"));
    Technik = tabelle(QStringLiteral("technik"));
    Technik2 = tabelle(QStringLiteral("technik"));
    Technikkategorien = tabelle(QStringLiteral("technikkategorien"));
    Technikempfaenger = tabelle(QStringLiteral("technikempfaenger"));
    Nutzer = tabelle(QStringLiteral("nutzer"));
    Nutzerhistorie = tabelle(QStringLiteral("nutzerhistorie"));
    Statistikeingaben = tabelle(QStringLiteral("statistikeingaben"));
    Besucherprozentsaetze = tabelle(QStringLiteral("besucherprozentsaetze"));
    Besucherzaehlpunkte = tabelle(QStringLiteral("besucherzaehlpunkte"));
    Besucherkategorien = tabelle(QStringLiteral("besucherkategorien"));
    infos = tabelle(QStringLiteral("infos"));
    aktivitaeten = tabelle(QStringLiteral("aktivitaeten"));
    Textfeldernutzen = tabelle(QStringLiteral("textfeldernutzen"));
    externeDateien = tabelle(QStringLiteral("externedateien"));
    wordformulare = tabelle(QStringLiteral("wordformulare"));
    druck = tabelle(QStringLiteral("druck"));
    Titel = tabelle(QStringLiteral("titel"));
    Treffpunkte = tabelle(QStringLiteral("treffpunkte"));
    Suffixe = tabelle(QStringLiteral("suffixe"));
    Laender = tabelle(QStringLiteral("laender"));
    anreden = tabelle(QStringLiteral("anreden"));
    Sprachen = tabelle(QStringLiteral("sprachen"));
    Zahlungsarten = tabelle(QStringLiteral("zahlungsarten"));
    anreise = tabelle(QStringLiteral("anreise"));
    anreisearten = tabelle(QStringLiteral("anreisearten"));
    Medienressorliste = tabelle(QStringLiteral("medienressorliste"));
    bundeslaender = tabelle(QStringLiteral("bundeslaender"));
    BLZ = tabelle(QStringLiteral("blz"));
    PLZ = tabelle(QStringLiteral("plz"));

    // Statements the queries hold until a query builder or a window replaces them.
    SQLFuehrungen = abfrage(QStringLiteral("SQLFuehrungen"));
    SQLFuehrungen3 = abfrage(QStringLiteral("SQLFuehrungen3"));
    SQLReservierungen = abfrage(QStringLiteral("SQLReservierungen"));
    SQLThemen = abfrage(QStringLiteral("SQLThemen"), QStringLiteral("select * from themen order by thema"));
    sqlthemenbereiche = abfrage(QStringLiteral("sqlthemenbereiche"),
                                QStringLiteral("select themenbereich from themen group by themenbereich order by themenbereich"));
    sqlraumbelegungen = abfrage(QStringLiteral("sqlraumbelegungen"));
    sqlraumbelegungen2 = abfrage(QStringLiteral("sqlraumbelegungen2"));
    SQLNutzerhistorie = abfrage(QStringLiteral("SQLNutzerhistorie"),
                                QStringLiteral("select * from nutzerhistorie order by datum"));
    SQLStatistikeingaben = abfrage(QStringLiteral("SQLStatistikeingaben"));
    sqlGuides = abfrage(QStringLiteral("sqlGuides"), QStringLiteral("select * from guides"));
    sqlGuides2 = abfrage(QStringLiteral("sqlGuides2"));
    SQLGruppen = abfrage(QStringLiteral("SQLGruppen"));
    sqlinfos = abfrage(QStringLiteral("sqlinfos"));
    SQLaktivitaeten = abfrage(QStringLiteral("SQLaktivitaeten"), QStringLiteral("select * from aktivitaeten"));
    SQLKategorien2 = abfrage(QStringLiteral("SQLKategorien2"), QStringLiteral("select * from kategorien"));
    fuehrungenraeume = abfrage(QStringLiteral("fuehrungenraeume"));

    // How the lists show some fields.
    Fuehrungen->setAnzeigeformat(QStringLiteral("preis"), QStringLiteral("0.00"));
    SQLFuehrungen->setAnzeigeformat(QStringLiteral("gesamtpreisspalte"), QStringLiteral("0.00"));
    SQLFuehrungen->setAnzeigeformat(QStringLiteral("von"), QStringLiteral("dd.mm.yy, hh:mm"));
    SQLFuehrungen->setAnzeigeformat(QStringLiteral("angelegtam"), QStringLiteral("dd.mm.yy, hh:mm"));
    const QString kreuz = QStringLiteral("X;--");
    for (const char *feld : {"bezahlt", "ermaessigt", "bestaetigt", "storno", "absage", "nichterschienen"})
        SQLFuehrungen->setAnzeigeformat(QString::fromLatin1(feld), kreuz);
    // Read as UTF-8, unlike the two other lists, because "hebräisch" contains a letter outside
    // ASCII; read as Latin-1 it would become a different field name.
    for (const char *feld : {"deutsch", "englisch", "franzoesisch", "spanisch", "italienisch", "russisch", "polnisch",
                             "sonstige", "hebräisch", "daenisch", "japanisch", "niederlaendisch", "tuerkisch",
                             "schwedisch", "mo", "di", "mi", "do", "fr", "sa", "so", "ausgeschieden"})
        sqlGuides->setAnzeigeformat(QString::fromUtf8(feld), kreuz);
    for (const char *feld : {"superuser", "schreiben", "technik", "raeume", "fuehrungen", "aktivitaeten", "angemeldet",
                             "technikschreiben", "raeumeschreiben", "fuehrungenschreiben", "aktivitaetenschreiben",
                             "infosschreiben", "infos", "tagesuebersichtlesen", "gruppenverwschreiben", "gruppenverw",
                             "zugriffverteilerlistengen", "zugriffkonfiguration", "zugriffstatistikeingabe",
                             "iststandardbenutzerkonto"})
        Nutzer->setAnzeigeformat(QString::fromLatin1(feld), kreuz);
    Guidezeiten->setAnzeigeformat(QStringLiteral("wiederholend"), QStringLiteral("X;"));

    // DataModuleCreate
    Connection.trennen();
    Mailvorlagenliste.clear();
    // A failed connection clears the login flag, so the one test that follows covers both cases:
    // no connection and no user logged in.
    if (!Connection.verbinden(Konfigurationsverbindungsdaten()))
        Benutzerangemeldet = false;
    if (!Benutzerangemeldet)
        return;
    try {
        // An exception that leaves a constructor means that the destructor will not run. The
        // handler therefore has to log the user out, disconnect and withdraw the global pointers
        // itself before it passes the error on.
        oeffnen();
    } catch (...) {
        // The start ends here: the user no longer counts as logged in, where
        // the database still allows that, and nobody reaches this module.
        try {
            // Written as a direct statement because the Nutzer cursor may not have been opened
            // when the failure came. A database error here is swallowed so that the remaining
            // steps still run and the original exception is the one thrown on.
            Connection.ausfuehren(QStringLiteral("update nutzer set angemeldet = ? where zaehler = ?"),
                                  {false, Globalkonfig.Benutzernr});
        } catch (const Datenbankfehler &) {
        }
        Connection.trennen();
        Benutzerangemeldet = false;
        datenbank = nullptr;
        Nummernkreisverbindung(nullptr);
        throw;
    }
}

// Runs only on an open connection with a user logged in. The statements of the joined queries are
// set first, then the tables are opened in list order; the first one that throws ends the start
// through the constructor's handler. Datasets that are not in the list, such as Gruppen3, Guides2
// or Technik, stay closed here and must be opened by whoever needs them.
void TDatenbank::oeffnen()
{
    Seitenansicht = false;
    Entwurfsanweisungensetzen();

    const QList<Datenmenge *> reihenfolge{
        Laender, Gruppen, Fuehrungen, Nutzer, Guides, PLZ, Laender, Themen, Gruppen2, Sprachen,
        anreise, GuideThemen, Fuehrungen2, Raeume, Raumbelegungen, infos, aktivitaeten, Technikempfaenger,
        Zahlungsarten, Gruppentypen, GruppenAnsprechpartnerTable, Geraete, Raumgeraete, Guidezeiten,
        Treffpunkte, anreisearten, aufmerksam, GuideHostSprachen, Textfeldernutzen, Kategorien,
        Guideverfuegbarkeit, Unterthemen, Suffixe, InteresseanFuehrung, Medienressorliste, anreden,
        Angebote, GuideAngebote, Herkunft, Herkunftzuordnung, Guideanfragenabsagen,
        GruppenRechnungsadressen, FuehrungenAltersstruktur, Mailvorlagen, Besucherzaehlpunkte,
        Besucherkategorien, Guidefuehrungen, MAILVORLAGENAngebote, Besucherprozentsaetze, bundeslaender};
    for (Datenmenge *menge : reihenfolge)
        openTable(menge);
    Datenschutzpruefen();
}

// Advances the progress by one step if there is a start window; an empty status keeps the text
// shown before. Events are handled in either case.
void TDatenbank::fortschritt(const QString &status)
{
    if (Startfenster) {
        Startfenster->schritt();
        if (!status.isEmpty())
            Startfenster->status(status);
    }
    nachrichtenVerarbeiten();
}

// Can be called for a dataset that is already open: it is not opened again, but the progress still
// advances. This happens with Laender, which appears twice in the list of oeffnen.
void TDatenbank::openTable(Datenmenge *tabelle)
{
    if (!tabelle->active())
        tabelle->open();
    fortschritt(QStringLiteral("öffne Tabelle ") + tabelle->aktualisierungstabelle());
}

// A day count of zero or less switches the pass off just as the main setting does. The pass does
// not stop the start over a database error in its update: that is rolled back and reported, and a
// failed connection simply ends the pass.
void TDatenbank::Datenschutzpruefen()
{
    if (!Globalkonfig.Datenschutzaktiv || Globalkonfig.DatenschutzTage <= 0)
        return;
    if (Startfenster)
        Startfenster->status(QStringLiteral("prüfe Datenschutzeinstellungen"));
    nachrichtenVerarbeiten();

    // Pairs each setting with the column of fuehrungen it blanks. To cover a further column, add a
    // pair here; the form of its assignment and condition follows from the column type in the
    // schema.
    const struct
    {
        bool an;
        const char *spalte;
    } felder[] = {
        {Globalkonfig.DatenschutzFeldGruppenprofil, "bemerkungen"},
        {Globalkonfig.DatenschutzFeldAnsprechpartner, "ansprechpartner"},
        {Globalkonfig.DatenschutzFeldZahlungsart, "zahlungsart"},
        {Globalkonfig.DatenschutzFeldBuchungsnummer, "buchungsnr"},
        {Globalkonfig.DatenschutzFeldPreis, "preis"},
        {Globalkonfig.DatenschutzFeldAltersstruktur, "fuehrungenaltersstruktur"},
    };

    // A connection of its own, so the pass never disturbs the module's cursors.
    Verbindung eigene;
    if (!eigene.verbinden(Konfigurationsverbindungsdaten()))
        return;
    const Dialekt &d = eigene.dialekt();
    const Tabellenschema *schema = eigene.tabellenschema(QStringLiteral("fuehrungen"));
    QStringList zuweisungen;
    QStringList nochGefuellt;
    for (const auto &f : felder) {
        const QString spalte = QString::fromLatin1(f.spalte);
        // A column the schema does not know counts as not chosen. Naming it would make the single
        // update fail and so leave the other columns unblanked too.
        const int index = schema ? schema->index(spalte) : -1;
        if (!f.an || index < 0)
            continue;
        const Feldart art = schema->spalten.at(index).art;
        const bool text = art == Feldart::Text || art == Feldart::Memo;
        // Texts become empty, numbers empty (NULL).
        zuweisungen << d.bezeichner(spalte) + (text ? QStringLiteral(" = ''") : QStringLiteral(" = null"));
        // Mirrors the assignment, so that a row matches only while there is something left to
        // blank. With the settings for a text column bemerkungen and a numeric column preis on,
        // the statement sets bemerkungen = '' and preis = null where bemerkungen is neither null
        // nor empty, or preis is not null.
        nochGefuellt << (text ? QStringLiteral("(%1 is not null and %1 <> '')").arg(d.bezeichner(spalte))
                              : QStringLiteral("%1 is not null").arg(d.bezeichner(spalte)));
    }
    if (zuweisungen.isEmpty())
        return;
    // The tours that started from the start of the day 180 days ago up to the
    // start of the day the configured number of days ago, in one statement;
    // rows already blanked are left alone.
    const QDate heute = Heute();
    // The brackets around %2 are needed because "and" binds tighter than "or": without them the
    // dates would limit only the first column's condition, and the others would reach tours of any
    // date. Both bounds are midnights and inclusive. With 30 days configured, a tour starting 30
    // days ago at 00:00 is blanked, while one starting at 10:00 that day is kept until the next
    // day's pass.
    const QString sql = QStringLiteral("update fuehrungen set %1 where von >= ? and von <= ? and (%2)")
                            .arg(zuweisungen.join(QStringLiteral(", ")), nochGefuellt.join(QStringLiteral(" or ")));
    try {
        eigene.transaktionBeginnen();
        QSqlQuery ergebnis = eigene.ausfuehren(sql, {QDateTime(heute.addDays(-180), QTime(0, 0)),
                                                     QDateTime(heute.addDays(-Globalkonfig.DatenschutzTage), QTime(0, 0))});
        const int anzahl = ergebnis.numRowsAffected();
        eigene.transaktionAbschliessen();
        if (Startfenster)
            Startfenster->status(QStringLiteral("prüfe Datenschutzeinstellungen (%1 Datensätze)").arg(anzahl));
    } catch (const Datenbankfehler &) {
        eigene.transaktionVerwerfen();
        Meldungen::info(QStringLiteral("Fehlerhafte SQL-Abfrage."));
    }
    nachrichtenVerarbeiten();
}

// Finds the datasets through their QObject parent instead of a list, so whatever tabelle() and
// abfrage() create is included without further upkeep.
QList<Datenmenge *> TDatenbank::alleDatenmengen() const { return findChildren<Datenmenge *>(); }

// The datasets are children deleted by the QObject base, which happens after the member Connection
// is already destroyed. They are therefore closed here, while the connection they point to still
// exists.
TDatenbank::~TDatenbank()
{
    // DataModuleDestroy: mark the user logged out, close everything, disconnect.
    Mailvorlagenliste.clear();
    try {
        Laender->close();
        Gruppen->close();
        Fuehrungen->close();
        // If the start ended without a login, Nutzer was never opened by it and nothing is
        // written. A database error in this block skips the logout mark but not the closing that
        // follows.
        if (Nutzer->active()) {
            Nutzer->first();
            if (Nutzer->locate(QStringLiteral("zaehler"), Globalkonfig.Benutzernr)) {
                Nutzer->edit();
                Nutzer->setValue(QStringLiteral("angemeldet"), false);
                Nutzer->post();
            }
        }
    } catch (const Datenbankfehler &) {
        // The session ends either way.
    }
    // Each close has its own try, so one failing dataset does not keep the others open, and the
    // database error does not leave the destructor, which would end the program.
    for (Datenmenge *menge : alleDatenmengen()) {
        try {
            menge->close();
        } catch (const Datenbankfehler &) {
        }
    }
    Connection.trennen();
    // Withdraws the global pointers only if they belong to this module; a module created later has
    // already put itself in their place and must keep them.
    if (datenbank == this) {
        datenbank = nullptr;
        Nummernkreisverbindung(nullptr);
    }
}

// Can be called again whenever the settings change, since the format and the address list are both
// set anew each time. An active Technikempfaenger serves as the sign that the tables have been
// opened, as `datenbank` alone does not show that.
void Konfigurationdatenmodulteil()
{
    if (!datenbank || !datenbank->Technikempfaenger->active())
        return;
    datenbank->SQLFuehrungen->setAnzeigeformat(QStringLiteral("bis"), Globalkonfig.FuehrungbisnuralsUhrzeitanzeigen
                                                                           ? QStringLiteral("hh:mm")
                                                                           : QStringLiteral("dd.mm.yyyy, hh:mm"));
    // The in-house contacts that receive the mails about tours with rooms, by name.
    Tabelle *empfaenger = datenbank->Technikempfaenger;
    // Works on the shared cursor, not on a copy: a range left by a window would hide contacts from
    // the loop. Afterwards the cursor stands at its end, sorted by Name and without a range, so
    // code that relied on its earlier position has to seek again.
    empfaenger->cancelRange();
    empfaenger->setIndexFieldNames(QStringLiteral("Name"));
    QStringList adressen;
    for (empfaenger->first(); !empfaenger->eof(); empfaenger->next()) {
        const QString adresse = empfaenger->fieldByName(QStringLiteral("Emailadresse")).asString();
        if (empfaenger->fieldByName(QStringLiteral("MailsendenFuehrungRaum")).asBoolean() && !adresse.isEmpty())
            adressen << adresse;
    }
    // Joined with commas only between the entries, so one contact gives a bare address and none
    // gives an empty text, which replaces whatever the setting held before.
    Globalkonfig.AnsprechpartnerimHausFuehrungRaumMailadresse = adressen.join(QLatin1Char(','));
}

// Call it only while the data module exists and is connected. The statement comes from the
// connection's dialect, because the way to ask for the version differs between database servers.
QString Serverversionpruefen()
{
    Verbindung &v = datenbank->Connection;
    return v.einzelwert(v.dialekt().versionsabfrage()).toString();
}
