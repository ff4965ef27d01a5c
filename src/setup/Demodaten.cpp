/*
 * Fills an empty database with demo records that fit together, and writes matching Word and Excel
 * templates. Demodatenanlegen checks its arguments and then runs Demo::anlegen in one transaction.
 * The steps of Demo have a fixed order, because later ones look up keys that earlier ones left in
 * members such as m_themen, m_guides and m_adressen. Rows go through one Schreiber, whose first
 * error turns further writes into no-ops. Demovorlagenanlegen needs no database; it shares the
 * list of origins with Demo, so that the template names stored there match the files.
 */
#include "setup/Demodaten.h"

#include "common/Hilfsroutinen.h"
#include "output/Zipdatei.h"
#include "setup/Anzeigetexte.h"
#include "setup/Zeileneinfuegen.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <optional>
#include <xlsxwriter.h>

using namespace Setup;

namespace {

// Colours are stored as $00BBGGRR.
constexpr int rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// The demo's origins: name, cost centre, tours a day, participants a period.
const QList<std::tuple<QString, QString, int, int>> kDemoherkunft = {
    {QStringLiteral("Gedenkstätte"), QStringLiteral("4100"), 20, 60},
    {QStringLiteral("Dokumentationszentrum"), QStringLiteral("4200"), 8, 30},
    {QStringLiteral("Außenstelle Steinbruch"), QStringLiteral("4300"), 6, 30}};

// The invoice template an origin names (in the Word template folder), for a
// no-show or an ordinary invoice.
QString rechnungsvorlage(const QString &herkunft, bool ausfall)
{
    // For "Gedenkstätte" this gives "Rechnung Gedenkstätte.dotx", or "Ausfallrechnung
    // Gedenkstätte.dotx" for a no-show. The rows in herkunft and the files on disk both take their
    // names from here, which keeps them equal.
    return (ausfall ? QStringLiteral("Ausfallrechnung %1.dotx") : QStringLiteral("Rechnung %1.dotx")).arg(herkunft);
}

// Writes rows one by one and keeps the first error; after an error every
// further call does nothing, so the caller checks once at the end.
class Schreiber
{
public:
    // Keeps a reference to the connection and not a copy, so the connection must outlive the
    // writer.
    explicit Schreiber(QSqlDatabase &db) : m_db(db) {}

    // Inserts one row and returns its key, or 0 when this or an earlier write failed. Callers may
    // put that 0 into further rows without checking, because those rows are no longer written.
    int neu(const QString &tabelle, const Spaltenwerte &werte)
    {
        if (!m_fehler.isEmpty())
            return 0;
        // Zeileeinfuegen signals failure with a negative key and puts its message into m_fehler,
        // which is what stops later calls.
        const qint64 zaehler = Zeileeinfuegen(m_db, tabelle, werte, &m_fehler);
        return zaehler < 0 ? 0 : int(zaehler);
    }

    // Writes one row per entry and returns the keys in the order of the entries. The result has
    // the full length even after an error, then padded with 0, so callers can match entries and
    // keys by index.
    QList<int> liste(const QString &tabelle, const QString &spalte, const QStringList &eintraege)
    {
        QList<int> schluessel;
        for (const QString &eintrag : eintraege)
            schluessel << neu(tabelle, {{spalte, eintrag}});
        return schluessel;
    }

    // Updates the row whose zaehler equals the given key. The list of values must not be empty,
    // since the statement would then have nothing after SET; fuehrungenAnlegen tests for that
    // before it calls.
    void aendern(const QString &tabelle, int zaehler, const Spaltenwerte &werte)
    {
        if (!m_fehler.isEmpty())
            return;
        // Table and column names cannot be bound as parameters, so the driver quotes them in the
        // way its database expects. The values themselves are bound.
        const QSqlDriver *treiber = m_db.driver();
        QStringList zuweisungen;
        for (const auto &[spalte, wert] : werte)
            zuweisungen << treiber->escapeIdentifier(spalte, QSqlDriver::FieldName) + QStringLiteral(" = ?");
        QSqlQuery abfrage(m_db);
        bool ok = abfrage.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                      .arg(treiber->escapeIdentifier(tabelle, QSqlDriver::TableName),
                                           zuweisungen.join(QStringLiteral(", ")),
                                           treiber->escapeIdentifier(QStringLiteral("zaehler"),
                                                                     QSqlDriver::FieldName)));
        // Values are bound by position in the order in which the assignments were written, and the
        // key comes last. Two columns give "SET a = ?, b = ? WHERE zaehler = ?" with the positions
        // 0 and 1 for the values and 2 for the key.
        if (ok) {
            int i = 0;
            for (const auto &[spalte, wert] : werte)
                abfrage.bindValue(i++, wert);
            abfrage.bindValue(i, zaehler);
            ok = abfrage.exec();
        }
        if (!ok)
            m_fehler = QStringLiteral("Ändern in Tabelle %1 fehlgeschlagen: %2")
                           .arg(tabelle, abfrage.lastError().text());
    }

    // Empty as long as nothing has failed; otherwise the message of the first failure, since later
    // calls return before they could replace it.
    const QString &fehler() const { return m_fehler; }

private:
    QSqlDatabase &m_db;
    QString m_fehler;
};

// ---------------------------------------------------------------- master data

struct Angebot
{
    int zaehler;
    QString name;
};

// An origin as the later steps need it: the key for links, the name for the users' text column and
// the cost centre for the account numbers.
struct Herkunft
{
    int zaehler;
    QString name;
    QString kostenstelle;
};

// A topic as written to the database, kept in memory so that tours can be priced, timed and linked
// without reading it back.
struct Thema
{
    int zaehler = 0;
    QString titel;
    int angebot = 0;          // index into the offers
    int herkunft = 0;         // index into the origins
    // Full price, reduced price and minimum price. A minimum of 0 means that there is none.
    double preis = 0, preiserm = 0, mindestpreis = 0;
    // The highest number of paying participants for which the minimum price still holds; 0 means
    // no such limit.
    int preisminbis = 0;
    // True when the price counts per paying participant, false when it is a fixed price for the
    // group.
    bool jePerson = false;
    // Length in hours with fractions: 1.5 stands for 90 minutes.
    double laenge = 0;
    QString treffpunkt;
    bool raum = false;
    bool ausgeblendet = false;
    // Keys of the subtopics. The list below holds their lengths in hours at the same index, so
    // both must grow together.
    QList<int> unterthemen;
    QList<double> unterthemenlaenge;
};

// A guide as the assignment of tours sees it. The copies in m_guides collect the times already
// taken while the tours are being made.
struct Guide
{
    int zaehler = 0;
    QString name, vorname;
    QSet<QString> sprachen;            // language texts as tours carry them
    QSet<int> themen;                  // topic indices
    std::array<bool, 7> tage{};        // Monday .. Sunday
    bool aktiv = true;
    // Periods in which the guide is taken. guideWaehlen adds each tour it assigns, so the list
    // grows during the run.
    QList<std::pair<QDateTime, QDateTime>> belegt;   // tours, absences
    // First and last day of availability, both included. Without a value there is no such limit.
    std::optional<std::pair<QDate, QDate>> verfuegbar;

    // Tells whether the guide can take a tour at this time. Weekday and availability are judged by
    // the day of the start alone, which is enough because the demo's tours end on the day they
    // begin.
    bool frei(const QDateTime &von, const QDateTime &bis) const
    {
        // Qt counts the weekdays from 1 for Monday to 7 for Sunday, while tage starts at 0; a
        // Sunday is therefore looked up at index 6.
        if (!aktiv || !tage.at(von.date().dayOfWeek() - 1))
            return false;
        if (verfuegbar && (von.date() < verfuegbar->first || von.date() > verfuegbar->second))
            return false;
        // Two periods clash when each begins before the other ends. With 9:00 to 10:30 taken, a
        // tour at 10:00 clashes, but one starting at 10:30 does not, so tours may follow each
        // other directly.
        return std::none_of(belegt.cbegin(), belegt.cend(),
                            [&](const auto &zeit) { return zeit.first < bis && von < zeit.second; });
    }
};

// An address as the tours need it, for an institution or a private person. Contacts of an
// institution get rows of their own but no entry in m_adressen.
struct Adresse
{
    int zaehler = 0;
    QString anzeigename;       // organisation or "Name, Vorname"
    bool institution = false;
    bool schule = false;
    QString typ;
    QString kategorie;
    QString sprache;
    QString zahlungsart;
    QString bundesland;
    QString staat;
    // Key of the first contact, 0 when the address has none; kontaktname is then empty as well.
    int kontakt = 0;
    QString kontaktname;
};

struct Nutzer
{
    int zaehler;
    QString benutzername;
};

// Holds the state of one run. The lists are filled in the order of the data tables, and many later
// steps pick entries by fixed index, so inserting in the middle of a table shifts what they refer
// to.
class Demo
{
public:
    // The present is pinned to 8:15 on the given day, and the generator starts from a fixed seed.
    // A run therefore does not depend on the clock. Each extra or dropped draw shifts the random
    // values after it, and with them the rest of the data.
    Demo(QSqlDatabase &db, const QDate &heute, const QString &benutzername)
        : m_s(db), m_heute(heute), m_jetzt(heute, QTime(8, 15)), m_benutzername(benutzername), m_zufall(4711)
    {
    }

    bool anlegen(Demodatenergebnis *ergebnis, QString *fehler);

private:
    void nachschlagelisten();
    void angeboteHerkunftThemen();
    void nutzerAnlegen();
    void guidesAnlegen();
    void raeumeAnlegen();
    void adressenAnlegen();
    int adresseAnlegen(const Spaltenwerte &grund, const QString &kategorie);
    void fuehrungenAnlegen();
    int fuehrungAnlegen(const QDateTime &von, int themaIndex, int unterthemaIndex, const Adresse &adresse,
                        int guideIndex, int teilnehmer, const QString &sprache, bool bestaetigt);
    QDateTime ende(const QDateTime &von, int themaIndex, int unterthemaIndex) const;
    int guideWaehlen(int thema, const QString &sprache, const QDateTime &von, const QDateTime &bis);
    void raumbuchungenAnlegen();
    void sonstiges();
    void herkunftZuordnen(int herkunft, const QString &spalte, int zaehler);

    // A number from 0 up to but not including 1, compared with a share: "zufall() < 0.7" holds in
    // about seven of ten cases.
    double zufall() { return m_zufall.generateDouble(); }
    // A whole number from 0 to bis - 1, so "12 + zufall(19)" runs from 12 to 30. The bound must be
    // above 0.
    int zufall(int bis) { return int(m_zufall.bounded(bis)); }
    // A moment the given number of days before m_jetzt, used for creation and change dates.
    QDateTime angelegt(int tageVorher) const { return m_jetzt.addDays(-tageVorher); }

    Schreiber m_s;
    QDate m_heute;
    QDateTime m_jetzt;
    QString m_benutzername;
    QRandomGenerator m_zufall;

    QList<Angebot> m_angebote;
    // In the order of kDemoherkunft. Topics, users, guides and counting points refer to an origin
    // by its index here and are translated to its key when a row is written.
    QList<Herkunft> m_herkunft;
    QHash<QString, int> m_treffpunkte;
    // Language key by language text. Tours and addresses store the text, whereas guidehostsprachen
    // stores the key.
    QHash<QString, int> m_sprachen;
    QHash<QString, int> m_kategorien;
    QList<int> m_altersstruktur;
    QList<Thema> m_themen;
    QList<Nutzer> m_nutzer;
    QList<Guide> m_guides;
    // Key of the guide row that stands in for a guide still to be found; tours without an assigned
    // guide point to it.
    int m_platzhalter = 0;
    QList<int> m_raeume;
    int m_technikempfaenger = 0;
    QList<int> m_verteiler;
    QList<Adresse> m_adressen;
    // The next booking number to hand out. fuehrungAnlegen raises it by one per tour, and its
    // final value is returned to the caller as the first free number.
    int m_buchungsnr = 12;
    QList<int> m_offeneFuehrungen;   // future tours still without a guide
};

// ------------------------------------------------------------ lookup lists

void Demo::nachschlagelisten()
{
    m_s.liste(QStringLiteral("zahlungsarten"), QStringLiteral("zahlungsart"),
              {QStringLiteral("Überweisung"), QStringLiteral("bar"), QStringLiteral("rechnung"),
               QStringLiteral("kostenlos"), QStringLiteral("EC-Karte")});
    // These texts are also lookup keys: the language texts in guidesAnlegen must be spelled the
    // same, since an unknown one would yield the key 0.
    const QStringList sprachen = {"deutsch",  "englisch", "französisch",    "spanisch", "italienisch",
                                  "russisch", "polnisch", "hebräisch",      "niederländisch",
                                  "dänisch",  "türkisch", "schwedisch",     "japanisch"};
    const QList<int> sprachschluessel = m_s.liste(QStringLiteral("sprachen"), QStringLiteral("sprache"), sprachen);
    // Pairs each language with its key by index. value() returns 0 for a missing index, where at()
    // would stop the program.
    for (int i = 0; i < sprachen.size(); ++i)
        m_sprachen.insert(sprachen.at(i), sprachschluessel.value(i));
    m_s.liste(QStringLiteral("anreise"), QStringLiteral("anreise"),
              {"Bildung und Vermittlung", "Besucherservice", "Archiv und Bibliothek"});
    m_s.liste(QStringLiteral("anreisearten"), QStringLiteral("anreisearten"),
              {"Reisebus", "Bahn", "ÖPNV", "PKW", "Fahrrad", "zu Fuß"});
    // The topics name their meeting point with exactly these texts, and the key is found through
    // m_treffpunkte.
    const QStringList treffpunkte = {"Besucherzentrum", "Haupteingang", "Parkplatz Steinbruch",
                                     "Dokumentationszentrum, Foyer"};
    const QList<int> treffpunktschluessel =
        m_s.liste(QStringLiteral("treffpunkte"), QStringLiteral("treffpunkt"), treffpunkte);
    for (int i = 0; i < treffpunkte.size(); ++i)
        m_treffpunkte.insert(treffpunkte.at(i), treffpunktschluessel.value(i));
    m_s.liste(QStringLiteral("gruppentypen"), QStringLiteral("gruppentyp"),
              {"Grundschule", "Hauptschule", "Realschule", "Oberschule", "Gymnasium", "Gesamtschule",
               "Berufsschule", "Hochschule", "Erwachsenengruppe", "Jugendgruppe", "Polizei", "Senioren",
               "Familie/Privat", "Presse"});
    m_s.liste(QStringLiteral("laender"), QStringLiteral("land"),
              {"Deutschland", "Dänemark", "Frankreich", "Israel", "Niederlande", "Österreich", "Polen",
               "Schweiz", "Vereinigtes Königreich", "Vereinigte Staaten"});
    m_s.liste(QStringLiteral("anreden"), QStringLiteral("anrede"), {"Frau", "Herr"});
    m_s.liste(QStringLiteral("briefanreden"), QStringLiteral("briefanrede"),
              {"Sehr geehrte Frau", "Sehr geehrter Herr", "Sehr geehrte Damen und Herren", "Liebe", "Lieber"});
    m_s.liste(QStringLiteral("titel"), QStringLiteral("titel"), {"Dr.", "Prof.", "Prof. Dr."});
    m_s.liste(QStringLiteral("suffixe"), QStringLiteral("suffix"), {"M.A.", "jun.", "sen."});
    m_s.liste(QStringLiteral("aufmerksam"), QStringLiteral("aufmerksamdurch"),
              {"Internet", "Empfehlung", "Flyer", "Presse", "Lehrerfortbildung"});
    m_s.liste(QStringLiteral("medienressorliste"), QStringLiteral("medienressor"),
              {"Politik", "Kultur", "Lokales", "Bildung"});
    // The order counts, because fuehrungAnlegen picks by index: 1 or 2 for schools, 4 for seniors
    // and 3 for other groups.
    m_altersstruktur = m_s.liste(QStringLiteral("fuehrungenaltersstruktur"), QStringLiteral("name"),
                                 {"Grundschulalter (6-10 Jahre)", "Sekundarstufe I (10-16 Jahre)",
                                  "Sekundarstufe II (16-19 Jahre)", "Erwachsene", "Senioren", "gemischt"});
    m_s.liste(QStringLiteral("technikkategorien"), QStringLiteral("kategorie"),
              {"Beamer", "Ton", "Bestuhlung", "Licht", "Sonstiges"});
    // The key of this first recipient is kept, since the technical order for the film evening is
    // addressed to it. The second recipient below is not referred to again.
    m_technikempfaenger = m_s.neu(QStringLiteral("technikempfaenger"),
                                  {{"name", "Haustechnik"},
                                   {"abteilung", "Gebäudemanagement"},
                                   {"emailadresse", "haustechnik@gedenkstaette.example"},
                                   {"telefonnr", "05141 98765-30"},
                                   {"mailsendenfuehrungraum", true}});
    m_s.neu(QStringLiteral("technikempfaenger"), {{"name", "IT-Service"},
                                                  {"abteilung", "Verwaltung"},
                                                  {"emailadresse", "it@gedenkstaette.example"},
                                                  {"telefonnr", "05141 98765-40"},
                                                  {"mailsendenfuehrungraum", false}});

    // Address categories: main categories on level 0, sub-categories on level 1.
    const QList<std::pair<QString, QStringList>> kategorien = {
        {"Schulen", {"Gymnasien", "Realschulen und Oberschulen", "Gesamtschulen", "Berufsbildende Schulen"}},
        {"Institutionen", {"Bildungsträger", "Kirchengemeinden", "Verbände", "Hochschulen"}},
        {"Presse", {}},
        {"Privatpersonen", {"Angehörige"}},
        {"Internationale Gruppen", {}}};
    // The main category is written before its sub-categories, because they store its key in
    // oberkategorie.
    for (const auto &[ober, unter] : kategorien) {
        const int oberschluessel =
            m_s.neu(QStringLiteral("kategorien"), {{"kategorie", ober}, {"oberkategorie", 0}, {"ebene", 0}});
        // Main and sub-categories share one hash under their names, so a name may occur only once
        // across both levels. adresseAnlegen finds the key through it whichever level the name is
        // on.
        m_kategorien.insert(ober, oberschluessel);
        for (const QString &name : unter)
            m_kategorien.insert(name, m_s.neu(QStringLiteral("kategorien"), {{"kategorie", name},
                                                                             {"oberkategorie", oberschluessel},
                                                                             {"ebene", 1}}));
    }

    // adressenAnlegen picks by index: 0 for schools, 2 for the press and 1 for other institutions.
    m_verteiler = m_s.liste(QStringLiteral("verteilerprio"), QStringLiteral("verteilerprio"),
              {"Newsletter Schulen", "Einladungen Gedenkveranstaltungen", "Presseverteiler"});

    const QList<std::array<const char *, 3>> postleitzahlen = {
        {"30159", "Hannover", "Niedersachsen"},     {"30171", "Hannover", "Niedersachsen"},
        {"29221", "Celle", "Niedersachsen"},         {"38106", "Braunschweig", "Niedersachsen"},
        {"21335", "Lüneburg", "Niedersachsen"},      {"38440", "Wolfsburg", "Niedersachsen"},
        {"31134", "Hildesheim", "Niedersachsen"},    {"38518", "Gifhorn", "Niedersachsen"},
        {"28195", "Bremen", "Bremen"},               {"20249", "Hamburg", "Hamburg"},
        {"31224", "Peine", "Niedersachsen"},         {"37073", "Göttingen", "Niedersachsen"},
        {"29525", "Uelzen", "Niedersachsen"},        {"30419", "Hannover", "Niedersachsen"},
        {"29303", "Bergen", "Niedersachsen"},        {"29320", "Hermannsburg", "Niedersachsen"}};
    for (const auto &[plz, ort, land] : postleitzahlen)
        m_s.neu(QStringLiteral("plz"), {{"postleitzahl", plz}, {"ortsname", ort}, {"bundesland", land}});
    const QList<std::array<const char *, 3>> banken = {{"25050180", "Hannover", "Sparkasse Hannover"},
                                                      {"25750001", "Celle", "Sparkasse Celle-Gifhorn-Wolfsburg"},
                                                      {"25190001", "Hannover", "Hannoversche Volksbank"}};
    for (const auto &[blz, ort, bank] : banken)
        m_s.neu(QStringLiteral("blz"), {{"blz", blz}, {"ort", ort}, {"bank", bank}});
}

// ----------------------------------------------------- offers, origins, topics

void Demo::angeboteHerkunftThemen()
{
    // Topics refer to these offers by index: 0 for tours, 1 for study days, 2 for seminars.
    // fuehrungenAnlegen also tests for 1 and 2, so the order must stay.
    const QList<std::tuple<QString, bool, int>> angebote = {
        {"Führungen", false, 12}, {"Studientage", false, 4}, {"Seminare und Fortbildungen", true, 2}};
    // The key is created while the entry is being built, so m_angebote ends up in the order of the
    // table above.
    for (const auto &[name, vereinfacht, maxGruppen] : angebote)
        m_angebote << Angebot{m_s.neu(QStringLiteral("angebote"), {{"name", name},
                                                                   {"vereinfachtemaske", vereinfacht},
                                                                   {"maxGruppenproTag", maxGruppen}}),
                              name};

    // Both template names are worked out from the origin's name, so a renamed origin needs its
    // files written again under the new name.
    for (const auto &[name, kostenstelle, maxFuehrungen, maxTeilnehmer] : kDemoherkunft)
        m_herkunft << Herkunft{m_s.neu(QStringLiteral("herkunft"),
                                       {{"herkunft", name},
                                        {"kostenstelle", kostenstelle},
                                        {"rechnungsdatei", rechnungsvorlage(name, false)},
                                        {"rechnungsausfalldatei", rechnungsvorlage(name, true)},
                                        {"maxteilnpromin", maxTeilnehmer},
                                        {"minutenfuermaxteiln", 30},
                                        {"maxfuehrungenprotag", maxFuehrungen}}),
                               name, kostenstelle};

    // One line of the table below. Offer and origin are indexes, not keys; they become keys when
    // the row is written.
    struct Themadaten
    {
        const char *thema, *planungstitel, *englisch, *bereich;
        int angebot, herkunft;
        double preis, preiserm, mindestpreis;
        int minbis;
        bool jePerson;
        double laenge;
        const char *treffpunkt;
        bool raum, ausgeblendet;
        int farbe;
        const char *erlaeuterung;
    };
    // Other code relies on positions here: 0 replaces study days for groups that are no school, 1
    // is the topic of the split class, and 6 takes place in the reading room. Subtopics and guides
    // also refer to topics by index. Entry 4 reads: 5 a person, reduced 4, at least 75 for up to
    // 15 paying participants, 4 hours.
    const QList<Themadaten> themen = {
        {"Überblicksführung", "Überblick", "Guided tour: overview", "Führungen", 0, 0, 60, 40, 0, 0, false, 1.5,
         "Besucherzentrum", false, false, rgb(173, 216, 230),
         "Einführung in die Geschichte des Ortes und Gang über das Gelände."},
        {"Rundgang über das ehemalige Lagergelände", "Lagergelände", "Walk across the former camp grounds",
         "Führungen", 0, 0, 80, 50, 0, 0, false, 2.0, "Haupteingang", false, false, rgb(144, 238, 144),
         "Rundgang zu den Fundamenten der Baracken, zum Appellplatz und zum Friedhof."},
        {"Begleitung durch die Dauerausstellung", "Ausstellung", "Accompanied visit of the permanent exhibition",
         "Führungen", 0, 1, 45, 30, 0, 0, false, 1.0, "Dokumentationszentrum, Foyer", false, false,
         rgb(255, 228, 181), "Gespräch an ausgewählten Stationen der Dauerausstellung."},
        {"Führung in Leichter Sprache", "Leichte Sprache", "Tour in plain language", "Führungen", 0, 0, 60, 40, 0, 0,
         false, 1.5, "Besucherzentrum", false, false, rgb(221, 160, 221),
         "Führung mit kurzen Sätzen, Bildern und viel Zeit für Fragen."},
        {"Biografische Spurensuche", "Biografien", "Tracing biographies", "Studientage", 1, 1, 5, 4, 75, 15, true,
         4.0, "Dokumentationszentrum, Foyer", false, false, rgb(250, 250, 160),
         "Die Gruppe erarbeitet Lebenswege von Häftlingen anhand von Dokumenten."},
        {"Studientag Zwangsarbeit in der Region", "Zwangsarbeit", "Study day: forced labour in the region",
         "Studientage", 1, 1, 6, 5, 90, 15, true, 5.0, "Dokumentationszentrum, Foyer", false, false,
         rgb(255, 200, 150), "Quellenarbeit und Rundgang zu Orten der Zwangsarbeit."},
        {"Archivwerkstatt für Schulklassen", "Archivwerkstatt", "Archive workshop for school classes",
         "Studientage", 1, 1, 4, 3, 60, 15, true, 3.0, "Dokumentationszentrum, Foyer", true, false,
         rgb(200, 220, 255), "Arbeit mit Kopien von Originaldokumenten im Seminarraum."},
        {"Projekttag Orte der Erinnerung", "Projekttag", "Project day: places of remembrance", "Studientage", 1, 0,
         6, 5, 90, 15, true, 5.0, "Besucherzentrum", false, false, rgb(180, 238, 180),
         "Fotografische und gestalterische Annäherung an das Gelände."},
        {"Fortbildung für Lehrkräfte", "Lehrerfortbildung", "Training for teachers", "Seminare", 2, 1, 0, 0, 0, 0,
         false, 3.0, "Dokumentationszentrum, Foyer", true, false, rgb(230, 230, 230),
         "Vorbereitung von Gedenkstättenbesuchen im Unterricht."},
        {"Seminar Erinnerungskultur heute", "Seminar", "Seminar: remembrance culture today", "Seminare", 2, 1, 150,
         100, 0, 0, false, 6.0, "Dokumentationszentrum, Foyer", true, false, rgb(255, 182, 193),
         "Ganztägiges Seminar für Erwachsenengruppen und Multiplikatoren."},
        {"Rundgang Außenstelle Steinbruch", "Steinbruch", "Tour of the quarry site", "Führungen", 0, 2, 70, 45, 0, 0,
         false, 2.0, "Parkplatz Steinbruch", false, false, rgb(210, 180, 140),
         "Rundgang durch den ehemaligen Steinbruch und das Außenlager."},
        {"Zeitzeugengespräch (Videoaufzeichnung)", "Zeitzeugen", "Witness interview (recording)", "Studientage", 1,
         1, 4, 3, 60, 15, true, 2.0, "Dokumentationszentrum, Foyer", true, true, rgb(192, 192, 255),
         "Wird derzeit nicht angeboten: die Aufzeichnungen werden überarbeitet."}};

    // Each topic is built twice: as a row for the program and as a Thema for the later steps. A
    // value that tours depend on has to go into both.
    for (const Themadaten &d : themen) {
        Thema t;
        t.titel = QString::fromUtf8(d.thema);
        t.angebot = d.angebot;
        t.herkunft = d.herkunft;
        t.preis = d.preis;
        t.preiserm = d.preiserm;
        t.mindestpreis = d.mindestpreis;
        t.preisminbis = d.minbis;
        t.jePerson = d.jePerson;
        t.laenge = d.laenge;
        t.treffpunkt = QString::fromUtf8(d.treffpunkt);
        t.raum = d.raum;
        t.ausgeblendet = d.ausgeblendet;
        // A minimum price or a limit of 0 is stored as NULL, while the copy in memory keeps the 0.
        // The meeting point is stored as a key here, whereas tours store its text.
        t.zaehler = m_s.neu(QStringLiteral("themen"),
                            {{"thema", t.titel},
                             {"preis", d.preis},
                             {"preiserm", d.preiserm},
                             {"ausgeblendet", d.ausgeblendet},
                             {"fuehrungsplanungstitel", d.planungstitel},
                             {"farbe", d.farbe},
                             {"laenge", d.laenge},
                             {"erlaeuterungen", d.erlaeuterung},
                             {"mindestpreis", d.mindestpreis > 0 ? QVariant(d.mindestpreis) : QVariant()},
                             {"preismitteilnehmerzahlmul", d.jePerson},
                             {"angebot", m_angebote.at(d.angebot).zaehler},
                             {"preisminbispersonen", d.minbis > 0 ? QVariant(d.minbis) : QVariant()},
                             {"treffpunkt", m_treffpunkte.value(t.treffpunkt)},
                             {"inraumbuchungenanzeigen", d.raum},
                             {"pausenachfuehrung", 0.25},
                             {"themaenglisch", d.englisch},
                             {"themenbereich", d.bereich}});
        // The topic row itself does not name its origin; the link is a row of its own and needs
        // the topic's key, so it follows the insert.
        herkunftZuordnen(m_herkunft.at(d.herkunft).zaehler, QStringLiteral("thema"), t.zaehler);
        m_themen << t;
    }

    // Subtopics: price 0 means the topic's price applies.
    struct Unterthema
    {
        // Index into m_themen, which the loop above has filled.
        int thema;
        const char *titel, *beschreibung;
        double laenge, preis, preiserm;
    };
    // Example: the subtopic of one hour has its own prices, 45 and 30. The first two carry 0 and
    // are stored with NULL in both price columns.
    const QList<Unterthema> unterthemen = {
        {0, "Schwerpunkt Häftlingsalltag", "Arbeit, Hunger und Überleben im Lager.", 1.5, 0, 0},
        {0, "Schwerpunkt Befreiung 1945", "Die letzten Kriegswochen und die Befreiung.", 1.5, 0, 0},
        {0, "Kurzführung", "Für Gruppen mit wenig Zeit.", 1.0, 45, 30},
        {4, "mit Archivrecherche", "Zusätzliche Stunde im Lesesaal.", 5.0, 6, 5},
        {4, "ohne Archivrecherche", "Arbeit ausschließlich mit vorbereiteten Mappen.", 4.0, 5, 4},
        {9, "Modul Gedenkstättenpädagogik", "Schwerpunkt für Lehrkräfte und Teamer.", 6.0, 0, 0}};
    for (const Unterthema &u : unterthemen) {
        // A reference, not a copy: the keys and lengths have to arrive in the entry of m_themen
        // that ende and fuehrungAnlegen read later.
        Thema &t = m_themen[u.thema];
        t.unterthemen << m_s.neu(QStringLiteral("unterthemen"),
                                 {{"titel", u.titel},
                                  {"beschreibung", u.beschreibung},
                                  {"thema", t.zaehler},
                                  {"preis", u.preis > 0 ? QVariant(u.preis) : QVariant()},
                                  {"laenge", u.laenge},
                                  {"preiserm", u.preiserm > 0 ? QVariant(u.preiserm) : QVariant()},
                                  {"ausgeblendet", 0}});
        // Appended in the same round as the key, so that one index fits both lists.
        t.unterthemenlaenge << u.laenge;
    }
}

// Links an origin with one other record. spalte says which kind of record it is and must be one of
// the names below; with an unknown name the row would hold the origin alone.
void Demo::herkunftZuordnen(int herkunft, const QString &spalte, int zaehler)
{
    // The columns that do not apply are written as 0. For a guide with key 7 the row holds the
    // origin, guide = 7, and 0 for user, tour, room and topic.
    Spaltenwerte werte = {{"herkunft", herkunft}, {"guide", 0}, {"benutzer", 0},
                          {"fuehrung", 0},        {"raum", 0},  {"thema", 0}};
    // The pairs are taken by reference, since a copy would leave the list unchanged.
    for (auto &[name, wert] : werte)
        if (name == spalte)
            wert = zaehler;
    m_s.neu(QStringLiteral("herkunftzuordnung"), werte);
}

// ------------------------------------------------------------------ users

void Demo::nutzerAnlegen()
{
    // The complete list of rights columns. It serves twice: as the rights of the first user and as
    // the columns to fill for the others.
    const QStringList alleRechte = {"schreiben",
                                    "technik",
                                    "raeume",
                                    "fuehrungen",
                                    "aktivitaeten",
                                    "technikschreiben",
                                    "raeumeschreiben",
                                    "fuehrungenschreiben",
                                    "aktivitaetenschreiben",
                                    "infosschreiben",
                                    "infos",
                                    "gruppenverwschreiben",
                                    "gruppenverw",
                                    "zugriffverteilerlistengen",
                                    "zugriffkonfiguration",
                                    "zugriffstatistikeingabe"};
    struct Nutzerdaten
    {
        QString benutzername, name, funktion, telefon;
        bool superuser;
        QStringList rechte;
        QList<int> herkunft;
    };
    // The order is relied on: the first user is the administrator and creator of guides and rooms,
    // while the second and third are the ones who book tours. The last list in an entry holds
    // indexes of origins.
    const QList<Nutzerdaten> nutzer = {
        {m_benutzername, "Administration Bildungsabteilung", "Leitung", "05141 98765-10", true, alleRechte, {0, 1, 2}},
        {"mbecker", "Maria Becker", "Buchungsbüro", "05141 98765-11", false,
         {"schreiben", "fuehrungen", "fuehrungenschreiben", "gruppenverw", "gruppenverwschreiben", "infos",
          "infosschreiben", "raeume", "aktivitaeten", "zugriffstatistikeingabe"},
         {0, 1}},
        {"tkrause", "Tobias Krause", "Besucherservice", "05141 98765-12", false,
         {"fuehrungen", "raeume", "raeumeschreiben", "technik", "technikschreiben", "infos", "aktivitaeten",
          "gruppenverw"},
         {0}}};
    for (const Nutzerdaten &n : nutzer) {
        // The herkunft column takes the name of the first origin in the user's list, so that list
        // must not be empty. The links to the origins follow further down.
        Spaltenwerte werte = {{"benutzername", n.benutzername},
                              {"passwort", QStringLiteral("")},   // empty until the user sets one
                              {"name", n.name},
                              {"telefonnr", n.telefon},
                              {"superuser", n.superuser},
                              {"herkunft", m_herkunft.at(n.herkunft.first()).name},
                              {"funktion", n.funktion},
                              {"email", n.benutzername.toLower() + QStringLiteral("@gedenkstaette.example")},
                              {"standardangebot", m_angebote.first().zaehler},
                              {"angemeldet", false},
                              {"tagesuebersichtlesen", false},
                              {"iststandardbenutzerkonto", false}};
        // A right the user lacks is written as false and not left out, so the row does not depend
        // on column defaults.
        for (const QString &recht : alleRechte)
            werte.append({recht, n.rechte.contains(recht)});
        const int zaehler = m_s.neu(QStringLiteral("nutzer"), werte);
        // One link row per origin: the first user gets three, the second two and the third one.
        for (int h : n.herkunft)
            herkunftZuordnen(m_herkunft.at(h).zaehler, QStringLiteral("benutzer"), zaehler);
        m_nutzer << Nutzer{zaehler, n.benutzername};
    }
}

// ------------------------------------------------------------------ guides

void Demo::guidesAnlegen()
{
    // The placeholder first: it has no languages, topics or working days.
    m_platzhalter = m_s.neu(QStringLiteral("guides"),
                            {{"name", Platzhalterguidename()},
                             {"vorname", QString()},
                             {"bemerkungen", "Platzhalter für Führungen, die noch keinen Guide haben."},
                             {"farbe", rgb(255, 255, 255)},
                             {"angelegtvonnutzernr", m_nutzer.first().zaehler},
                             {"angelegtam", angelegt(400)}});

    // Boolean language column → language text of tours and of the list `sprachen`.
    const QList<std::pair<QString, QString>> sprachspalten = {
        {"deutsch", "deutsch"},         {"englisch", "englisch"},         {"franzoesisch", "französisch"},
        {"spanisch", "spanisch"},       {"italienisch", "italienisch"},   {"russisch", "russisch"},
        {"polnisch", "polnisch"},       {"hebräisch", "hebräisch"},       {"daenisch", "dänisch"},
        {"japanisch", "japanisch"},     {"niederlaendisch", "niederländisch"},
        {"tuerkisch", "türkisch"},      {"schwedisch", "schwedisch"}};
    // Index 0 is Monday, as in Guide::tage and in the text of working days.
    const QStringList tagspalten = {"mo", "di", "mi", "do", "fr", "sa", "so"};

    // Raw data of a guide. Topics and offers are indexes; languages are column names, which differ
    // from the texts that tours use.
    struct Guidedaten
    {
        QString anrede, vorname, name, plz, ort, strasse, handy;
        QStringList sprachen;     // Boolean columns
        QString tage;             // "1111100" Monday .. Sunday
        double stundensatz;
        int herkunft;
        QList<int> themen, angebote;
        int farbe;
        bool ausgeschieden;
    };
    // Positions count here too: 1, 2, 9 and 11 get absences or a period of availability below, and
    // 3 is put down for the film evening. Entry 8 has retired and is passed over when tours are
    // assigned, because aktiv is then false.
    const QList<Guidedaten> guides = {
        {"Frau", "Anna", "Hoffmann", "30159", "Hannover", "Lister Meile 12", "0171 2345601",
         {"deutsch", "englisch", "franzoesisch"}, "1111100", 28, 0, {0, 1, 2, 3, 10}, {0}, rgb(255, 204, 204), false},
        {"Herr", "Jonas", "Weber", "29221", "Celle", "Mühlenstraße 3", "0171 2345602",
         {"deutsch", "englisch"}, "1111111", 26, 0, {0, 1, 3, 7}, {0, 1}, rgb(204, 229, 255), false},
        {"Frau", "Katarzyna", "Nowak", "29221", "Celle", "Hehlentorstraße 21", "0171 2345603",
         {"deutsch", "polnisch", "russisch"}, "1111100", 28, 0, {0, 1, 2, 5}, {0, 1}, rgb(204, 255, 204), false},
        {"Herr", "David", "Levi", "30171", "Hannover", "Sallstraße 40", "0171 2345604",
         {"deutsch", "englisch", "hebräisch"}, "1111110", 30, 1, {0, 1, 2, 4, 5, 9}, {0, 1, 2}, rgb(255, 255, 204),
         false},
        {"Frau", "Sophie", "Schulz", "29303", "Bergen", "Am Friedhof 2", "0171 2345605",
         {"deutsch", "englisch", "niederlaendisch"}, "1110111", 26, 2, {0, 1, 10, 7}, {0, 1}, rgb(229, 204, 255),
         false},
        {"Herr", "Thomas", "Richter", "29320", "Hermannsburg", "Lotharstraße 7", "0171 2345606",
         {"deutsch"}, "0000111", 24, 2, {0, 1, 10}, {0}, rgb(255, 229, 204), false},
        {"Frau", "Elif", "Yılmaz", "30419", "Hannover", "Stöckener Straße 88", "0171 2345607",
         {"deutsch", "tuerkisch", "englisch"}, "1111100", 28, 1, {2, 4, 6, 8}, {1, 2}, rgb(204, 255, 255), false},
        {"Herr", "Martin", "Wagner", "38106", "Braunschweig", "Bültenweg 15", "0171 2345608",
         {"deutsch", "spanisch", "italienisch"}, "1111100", 26, 0, {0, 1, 3, 7}, {0, 1}, rgb(240, 240, 190), false},
        {"Frau", "Ingrid", "Lange", "29221", "Celle", "Fritzenwiese 44", "0171 2345609",
         {"deutsch"}, "1010100", 24, 0, {0, 1}, {0}, rgb(220, 220, 220), true},
        {"Herr", "Lukas", "Brandt", "21335", "Lüneburg", "Am Sande 9", "0171 2345610",
         {"deutsch", "englisch", "schwedisch", "daenisch"}, "1111100", 28, 1, {0, 2, 4, 5, 6, 9}, {0, 1, 2},
         rgb(190, 240, 210), false},
        {"Frau", "Marie", "Dubois", "30159", "Hannover", "Goseriede 6", "0171 2345611",
         {"deutsch", "franzoesisch"}, "0111110", 26, 0, {0, 1, 2, 3}, {0}, rgb(250, 210, 240), false},
        {"Herr", "Peter", "Krüger", "29525", "Uelzen", "Veerßer Straße 50", "0171 2345612",
         {"deutsch", "englisch"}, "1111100", 26, 0, {0, 1, 6, 8}, {0, 1, 2}, rgb(210, 230, 250), false}};

    for (const Guidedaten &d : guides) {
        Guide g;
        g.name = d.name;
        g.vorname = d.vorname;
        g.aktiv = !d.ausgeschieden;
        // The mail address is built from first name and surname in lower case. The number in the
        // account text is 1000 plus the guides kept so far, so the twelve guides get 1000 to 1011
        // and no two are equal.
        Spaltenwerte werte = {
            {"anrede", d.anrede},
            {"name", d.name},
            {"vorname", d.vorname},
            {"plz", d.plz},
            {"ort", d.ort},
            {"strasse", d.strasse},
            {"handy", d.handy},
            {"email", QStringLiteral("%1.%2@guides.example").arg(d.vorname, d.name).toLower()},
            {"bemerkungen", d.ausgeschieden ? QStringLiteral("Seit Jahresbeginn im Ruhestand.") : QString()},
            {"angelegtvonnutzernr", m_nutzer.first().zaehler},
            {"angelegtam", angelegt(380)},
            {"letzteaenderung", angelegt(20)},
            {"nichtanwesend", false},
            {"farbe", d.farbe},
            {"ausgeschieden", d.ausgeschieden},
            {"stundensatz", d.stundensatz},
            {"iban", QStringLiteral("DE02 2505 0180 0000 %1 00").arg(1000 + int(m_guides.size()))},
            {"bic", "SPKHDE2HXXX"},
            {"bank", "Sparkasse Hannover"}};
        // Each language exists under two names, such as the column "franzoesisch" and the text
        // "französisch". The column is set in the row, and the text goes into g.sprachen, because
        // tours are matched by text. A guide's entry that is no column name would be passed over
        // silently.
        for (const auto &[spalte, text] : sprachspalten) {
            const bool spricht = d.sprachen.contains(spalte);
            werte.append({spalte, spricht});
            if (spricht)
                g.sprachen.insert(text);
        }
        werte.append({"sonstige", false});
        // One character per day, "1" for a working day, so the text must have seven. "1110111"
        // leaves out the Thursday at index 3. Row and memory get the same value.
        for (int tag = 0; tag < 7; ++tag) {
            g.tage[tag] = d.tage.at(tag) == u'1';
            werte.append({tagspalten.at(tag), g.tage[tag]});
        }
        // Inserted once the columns are complete. The rows for topics, offers, languages and
        // origin below need the key it returns.
        g.zaehler = m_s.neu(QStringLiteral("guides"), werte);
        // The memory copy keeps the index of the topic, while the row needs its key. guideWaehlen
        // compares indexes.
        for (int t : d.themen) {
            g.themen.insert(t);
            m_s.neu(QStringLiteral("guidethemen"), {{"guidenr", g.zaehler}, {"themennr", m_themen.at(t).zaehler}});
        }
        for (int a : d.angebote)
            m_s.neu(QStringLiteral("guideangebote"), {{"guide", g.zaehler}, {"angebot", m_angebote.at(a).zaehler}});
        // std::exchange hands back true in the first round and false after that, so one language
        // of the guide gets host = 1 and the others 0. "First" refers to the order of the set, not
        // to that of the table.
        bool host = true;   // the first language also as host
        for (const QString &text : std::as_const(g.sprachen))
            m_s.neu(QStringLiteral("guidehostsprachen"),
                    {{"guide", g.zaehler}, {"host", std::exchange(host, false) ? 1 : 0}, {"sprache", m_sprachen.value(text)}});
        herkunftZuordnen(m_herkunft.at(d.herkunft).zaehler, QStringLiteral("guide"), g.zaehler);
        // Appended after topics, languages and days are filled, since this stores a copy of g.
        m_guides << g;
    }

    // Absences and availability.
    const QDate montag = m_heute.addDays(1 - m_heute.dayOfWeek());
    // References into m_guides hold from here on because no guide is appended any more. An absence
    // is recorded twice: as a row for the program and as a period in belegt, so that the tours
    // made later avoid it.
    Guide &weber = m_guides[1];
    // A weekly absence, Wednesdays from 8 to 12, that began 60 days ago and runs for another 180.
    m_s.neu(QStringLiteral("guidezeiten"), {{"guidezaehler", weber.zaehler},
                                            {"wiederholend", true},
                                            {"wochentag", "Mittwoch"},
                                            {"wochentagbeginn", QTime(8, 0)},
                                            {"wochentagende", QTime(12, 0)},
                                            {"grund", "Lehrauftrag an der Volkshochschule"},
                                            {"wiederholendanfang", m_heute.addDays(-60)},
                                            {"wiederholendende", m_heute.addDays(180)},
                                            {"ganztaegig", false}});
    // Tours are made for 14 days only, so two Wednesdays are enough in memory: days 2 and 9
    // counted from Monday. If more weeks of tours are made, this loop has to grow with them.
    for (int woche = 0; woche < 2; ++woche) {
        const QDate mittwoch = montag.addDays(2 + 7 * woche);
        weber.belegt << std::pair{QDateTime(mittwoch, QTime(8, 0)), QDateTime(mittwoch, QTime(12, 0))};
    }
    Guide &nowak = m_guides[2];
    // Ten days after Monday is the Thursday of the second week; the holiday covers that day and
    // the Friday.
    const QDate urlaub = montag.addDays(10);
    m_s.neu(QStringLiteral("guidezeiten"), {{"guidezaehler", nowak.zaehler},
                                            {"wiederholend", false},
                                            {"beginn", QDateTime(urlaub, QTime(0, 0))},
                                            {"ende", QDateTime(urlaub.addDays(1), QTime(23, 59))},
                                            {"grund", "Urlaub"},
                                            {"ganztaegig", true}});
    // The same two moments as in the row. Ending at 23:59 blocks the whole of the last day for
    // tours.
    nowak.belegt << std::pair{QDateTime(urlaub, QTime(0, 0)), QDateTime(urlaub.addDays(1), QTime(23, 59))};
    Guide &brandt = m_guides[9];
    // The Thursday of the current week. The guide stays free for tours that end by 13:00.
    const QDate arzt = montag.addDays(3);
    m_s.neu(QStringLiteral("guidezeiten"), {{"guidezaehler", brandt.zaehler},
                                            {"wiederholend", false},
                                            {"beginn", QDateTime(arzt, QTime(13, 0))},
                                            {"ende", QDateTime(arzt, QTime(17, 0))},
                                            {"grund", "Arzttermin"},
                                            {"ganztaegig", false}});
    brandt.belegt << std::pair{QDateTime(arzt, QTime(13, 0)), QDateTime(arzt, QTime(17, 0))};
    Guide &krueger = m_guides[11];
    // Available from the Monday of the second week, so guideWaehlen passes this guide over for the
    // tours of the current week.
    krueger.verfuegbar = std::pair{montag.addDays(7), m_heute.addDays(365)};
    // The row stores moments where the memory holds days. Its end is set to 23:59, so that the
    // last day is included as it is in Guide::frei.
    m_s.neu(QStringLiteral("guideverfuegbarkeit"), {{"guidezaehler", krueger.zaehler},
                                                    {"datumbegin", QDateTime(krueger.verfuegbar->first, QTime(0, 0))},
                                                    {"datumende", QDateTime(krueger.verfuegbar->second, QTime(23, 59))},
                                                    {"grund", "nach der Elternzeit wieder verfügbar"}});
}

// ------------------------------------------------------------------- rooms

void Demo::raeumeAnlegen()
{
    // Later steps choose rooms by index: 0 and 1 are the seminar rooms, 2 the film room and 3 the
    // reading room.
    const QList<std::tuple<QString, QString, QString, int, QStringList>> raeume = {
        {"Seminarraum 1", "S1", "EG", rgb(255, 228, 196), {"Beamer", "Leinwand", "Flipchart"}},
        {"Seminarraum 2", "S2", "EG", rgb(224, 255, 224), {"Beamer", "Whiteboard"}},
        {"Filmraum", "F1", "1. OG", rgb(230, 230, 250), {"Beamer", "Leinwand", "Lautsprecheranlage", "Mikrofon"}},
        {"Lesesaal Archiv", "A1", "UG", rgb(245, 245, 220), {}}};
    // The equipment named for the rooms must be spelled as here. A name that is missing gives
    // index -1, and value() then gives the key 0.
    const QStringList geraete = {"Beamer", "Leinwand", "Flipchart", "Whiteboard", "Lautsprecheranlage", "Mikrofon"};
    const QList<int> geraeteschluessel = m_s.liste(QStringLiteral("geraete"), QStringLiteral("geraet"), geraete);
    for (const auto &[bezeichnung, nummer, stockwerk, farbe, ausstattung] : raeume) {
        const int raum = m_s.neu(QStringLiteral("raeume"), {{"bezeichnung", bezeichnung},
                                                            {"nummer", nummer},
                                                            {"ansprechpartner", "Tobias Krause"},
                                                            {"stockwerk", stockwerk},
                                                            {"angelegtvonnutzernr", m_nutzer.first().zaehler},
                                                            {"angelegtam", angelegt(400)},
                                                            {"farbe", farbe}});
        // The position of a device in geraete is also the position of its key, since liste returns
        // the keys in order.
        for (const QString &geraet : ausstattung)
            m_s.neu(QStringLiteral("raumgeraete"),
                    {{"raumzaehler", raum}, {"geraetzaehler", geraeteschluessel.value(geraete.indexOf(geraet))}});
        // The reading room belongs to the origin at index 1, the documentation centre; the other
        // rooms belong to the first origin.
        herkunftZuordnen(m_herkunft.at(nummer == u"A1" ? 1 : 0).zaehler, QStringLiteral("raum"), raum);
        m_raeume << raum;
    }
}

// --------------------------------------------------------------- addresses

int Demo::adresseAnlegen(const Spaltenwerte &grund, const QString &kategorie)
{
    // The columns arrive as an ordered list and are copied into a hash to be found by name. A
    // column the caller did not pass reads as an empty text, so institutions, contacts and private
    // persons can pass different sets.
    QHash<QString, QString> feld;
    for (const auto &[spalte, wert] : grund)
        feld.insert(spalte, wert.toString());
    Spaltenwerte werte = grund;
    // Adds what can be worked out from the given columns, and the record data. Phone and mail
    // texts have three lines each, even when a line is empty, so a line's place tells its kind:
    // work phone, mobile, private phone. Creation lies 200 to 399 days back and the last change 0
    // to 59, so the change is later than the creation.
    werte += {{"kategorie", kategorie},
              {"namespalte", namespalte(feld.value("organisation"), feld.value("name"), feld.value("vorname"),
                                        feld.value("position"))},
              {"kategoriespalte", kategorie},
              {"adressedienstspalte", anschriftspalte(feld.value("strassedienst"), feld.value("plzdienst"),
                                                feld.value("ortdienst"), feld.value("landdienst"),
                                                feld.value("staatdienst"))},
              {"adresseprivatspalte", anschriftspalte(feld.value("strasse"), feld.value("plz"), feld.value("ort"),
                                                feld.value("land"), feld.value("staat"))},
              {"telefonspalte", feld.value("teldienst") + zeilenumbruch + feld.value("handy") + zeilenumbruch +
                                    feld.value("telefon")},
              {"mailspalte", feld.value("homepagedienst") + zeilenumbruch + feld.value("email1dienst") +
                                 zeilenumbruch + feld.value("email")},
              {"angelegtvonnutzernr", m_nutzer.at(1).zaehler},
              {"angelegtam", angelegt(200 + zufall(200))},
              {"letzteaenderung", angelegt(zufall(60))},
              {"letzteaenderungvon", m_nutzer.at(1).benutzername},
              {"originalerstelltvon", m_nutzer.at(1).benutzername},
              {"herkunft", m_herkunft.first().name},
              {"datennichtweiterverarbeit", false},
              {"verifikation", true}};
    const int zaehler = m_s.neu(QStringLiteral("gruppen"), werte);
    // A category found in m_kategorien also gets a link row by key. Otherwise its text in the
    // address is the sole trace of it.
    if (m_kategorien.contains(kategorie))
        m_s.neu(QStringLiteral("gruppennrkategorienr"),
                {{"gruppennr", zaehler}, {"kategorienr", m_kategorien.value(kategorie)}});
    // Returned so that contacts can point to their institution and tours to their address.
    return zaehler;
}

void Demo::adressenAnlegen()
{
    // Raw data of an institution. Its columns go to the work address, whereas private persons fill
    // the private one.
    struct Einrichtung
    {
        QString organisation, typ, kategorie, strasse, plz, ort, bundesland, staat, telefon, domain, sprache,
            zahlungsart;
        bool schule;
        // May be empty. The first contact becomes the one named in tours and room bookings.
        QList<std::array<QString, 4>> kontakte;   // anrede, vorname, name, position
    };
    // Entries are picked by index later: 3 is the class that is split, 4 has a separate invoice
    // address, 14 holds the film evening and 16 the teachers' training. The last two need a
    // contact, because their bookings name one. Private persons follow after the institutions in
    // m_adressen.
    const QList<Einrichtung> einrichtungen = {
        {"Gymnasium am Stadtpark", "Gymnasium", "Gymnasien", "Parkallee 4", "30171", "Hannover", "Niedersachsen",
         "Deutschland", "0511 1684401", "gymnasium-stadtpark.example", "deutsch", "rechnung", true,
         {{{"Frau", "Julia", "Kramer", "Fachleitung Geschichte"}}, {{"Herr", "Stefan", "Ahrens", "Lehrer"}}}},
        {"Lessing-Gymnasium", "Gymnasium", "Gymnasien", "Heinrichstraße 28", "38106", "Braunschweig",
         "Niedersachsen", "Deutschland", "0531 4702210", "lessing-bs.example", "deutsch", "Überweisung", true,
         {{{"Herr", "Michael", "Franke", "Lehrer"}}}},
        {"Realschule Altstadt", "Realschule", "Realschulen und Oberschulen", "Mühlenstraße 9", "29221", "Celle",
         "Niedersachsen", "Deutschland", "05141 12345", "rs-altstadt-celle.example", "deutsch", "rechnung", true,
         {{{"Frau", "Claudia", "Peters", "Klassenlehrerin 10b"}}}},
        {"IGS Lüneburg", "Gesamtschule", "Gesamtschulen", "Am Schierbrunnen 12", "21335", "Lüneburg",
         "Niedersachsen", "Deutschland", "04131 309770", "igs-lueneburg.example", "deutsch", "rechnung", true,
         {{{"Frau", "Nina", "Husemann", "Lehrerin"}}}},
        {"Berufsbildende Schulen II", "Berufsschule", "Berufsbildende Schulen", "Kleiststraße 31", "38440",
         "Wolfsburg", "Niedersachsen", "Deutschland", "05361 28150", "bbs2-wolfsburg.example", "deutsch",
         "rechnung", true, {}},
        {"Oberschule Uelzen", "Oberschule", "Realschulen und Oberschulen", "Schillerstraße 10", "29525", "Uelzen",
         "Niedersachsen", "Deutschland", "0581 97360", "obs-uelzen.example", "deutsch", "bar", true, {}},
        {"Gymnasium Marienschule", "Gymnasium", "Gymnasien", "Brühl 1", "31134", "Hildesheim", "Niedersachsen",
         "Deutschland", "05121 301640", "marienschule.example", "deutsch", "rechnung", true, {}},
        {"Kooperative Gesamtschule Gifhorn", "Gesamtschule", "Gesamtschulen", "Am Windmühlenberg 5", "38518",
         "Gifhorn", "Niedersachsen", "Deutschland", "05371 59960", "kgs-gifhorn.example", "deutsch", "rechnung",
         true, {}},
        {"Albert-Schweitzer-Schule", "Gymnasium", "Gymnasien", "Kaisen-Allee 2", "28195", "Bremen", "Bremen",
         "Deutschland", "0421 36116600", "ass-bremen.example", "deutsch", "Überweisung", true, {}},
        {"Gymnasium Eppendorf", "Gymnasium", "Gymnasien", "Hegestraße 35", "20249", "Hamburg", "Hamburg",
         "Deutschland", "040 428896210", "gymnasium-eppendorf.example", "deutsch", "rechnung", true,
         {{{"Herr", "Ole", "Petersen", "Fachobmann Geschichte"}}}},
        {"Hauptschule Peine", "Hauptschule", "Realschulen und Oberschulen", "Burgstraße 20", "31224", "Peine",
         "Niedersachsen", "Deutschland", "05171 491210", "hs-peine.example", "deutsch", "kostenlos", true, {}},
        {"Max-Planck-Gymnasium", "Gymnasium", "Gymnasien", "Theaterplatz 10", "37073", "Göttingen",
         "Niedersachsen", "Deutschland", "0551 4002030", "mpg-goettingen.example", "deutsch", "rechnung", true, {}},
        {"Liceum Ogólnokształcące nr 3", "Gymnasium", "Internationale Gruppen", "ul. Matejki 8/10", "61-712",
         "Poznań", "", "Polen", "+48 61 8476155", "lo3.poznan.example", "polnisch", "Überweisung", true,
         {{{"Frau", "Agnieszka", "Wiśniewska", "Nauczycielka historii"}}}},
        {"Stedelijk Gymnasium Leiden", "Gymnasium", "Internationale Gruppen", "Fruinlaan 15", "2313 EP", "Leiden",
         "", "Niederlande", "+31 71 5161700", "sgleiden.example", "niederländisch", "Überweisung", true,
         {{{"Herr", "Pieter", "Bakker", "Docent geschiedenis"}}}},
        {"Volkshochschule Hannover", "Erwachsenengruppe", "Bildungsträger", "Burgstraße 14", "30159", "Hannover",
         "Niedersachsen", "Deutschland", "0511 16844500", "vhs-hannover.example", "deutsch", "rechnung", false,
         {{{"Frau", "Monika", "Seidel", "Fachbereich Politik"}}}},
        {"Ev.-luth. Kirchengemeinde St. Marien", "Erwachsenengruppe", "Kirchengemeinden", "An der Stadtkirche 8",
         "29221", "Celle", "Niedersachsen", "Deutschland", "05141 7735", "stmarien-celle.example", "deutsch", "bar",
         false, {}},
        {"Landeszentrale für politische Bildung", "Erwachsenengruppe", "Bildungsträger", "Hohenzollernstraße 46",
         "30159", "Hannover", "Niedersachsen", "Deutschland", "0511 12018300", "lpb.example", "deutsch",
         "kostenlos", false, {{{"Herr", "Andreas", "Wolf", "Referent"}}}},
        {"Polizeiakademie Niedersachsen", "Polizei", "Bildungsträger", "Bürgermeister-Stahn-Wall 9", "31134",
         "Hildesheim", "Niedersachsen", "Deutschland", "05121 1660", "pa-nds.example", "deutsch", "rechnung", false,
         {{{"Herr", "Frank", "Hartmann", "Ausbildungsleitung"}}}},
        {"Jugendbildungsstätte Waldhof", "Jugendgruppe", "Bildungsträger", "Waldweg 2", "29320", "Hermannsburg",
         "Niedersachsen", "Deutschland", "05052 91230", "waldhof.example", "deutsch", "Überweisung", false, {}},
        {"Gewerkschaftsjugend Bezirk Nord", "Jugendgruppe", "Verbände", "Otto-Brenner-Straße 1", "30159",
         "Hannover", "Niedersachsen", "Deutschland", "0511 1240150", "gewerkschaftsjugend.example", "deutsch",
         "rechnung", false, {}},
        {"Universität Göttingen, Seminar für Neuere Geschichte", "Hochschule", "Hochschulen", "Heinrich-Düker-Weg 14",
         "37073", "Göttingen", "Niedersachsen", "Deutschland", "0551 394660", "uni-goettingen.example", "deutsch",
         "rechnung", false, {}},
        {"Seniorenbeirat der Stadt Celle", "Senioren", "Verbände", "Am Markt 14", "29221", "Celle",
         "Niedersachsen", "Deutschland", "05141 12400", "celle.example", "deutsch", "bar", false, {}},
        {"Norddeutsche Rundschau, Redaktion Zeitgeschichte", "Presse", "Presse", "Pressehaus 1", "30159",
         "Hannover", "Niedersachsen", "Deutschland", "0511 5180", "rundschau.example", "deutsch", "kostenlos", false,
         {{{"Frau", "Lea", "Sommer", "Redakteurin"}}}},
        {"Reisebüro Elbe-Tours", "Erwachsenengruppe", "Verbände", "Lüner Straße 3", "21335", "Lüneburg",
         "Niedersachsen", "Deutschland", "04131 244880", "elbe-tours.example", "deutsch", "rechnung", false, {}}};

    for (const Einrichtung &e : einrichtungen) {
        // Collects what tours read from an address later, so that the rows need not be read back.
        Adresse a;
        a.anzeigename = e.organisation;
        a.institution = true;
        a.schule = e.schule;
        a.typ = e.typ;
        a.kategorie = e.kategorie;
        a.sprache = e.sprache;
        a.zahlungsart = e.zahlungsart;
        a.bundesland = e.bundesland;
        a.staat = e.staat;
        // The institution is written before its contacts, since they store its key in
        // ansprechpartnervon. Its own value there is 0, as it is nobody's contact.
        a.zaehler = adresseAnlegen({{"organisation", e.organisation},
                                    {"institution", true},
                                    {"institutionint", 1},
                                    {"ansprechpartnervon", 0},
                                    {"typ", e.typ},
                                    {"sprache", e.sprache},
                                    {"zahlungsart", e.zahlungsart},
                                    {"strassedienst", e.strasse},
                                    {"plzdienst", e.plz},
                                    {"ortdienst", e.ort},
                                    {"landdienst", e.bundesland},
                                    {"staatdienst", e.staat},
                                    {"teldienst", e.telefon},
                                    {"email1dienst", "info@" + e.domain},
                                    {"homepagedienst", "https://www." + e.domain},
                                    {"schulform", e.schule ? e.typ : QString()},
                                    {"briefanrede", "Sehr geehrte Damen und Herren"},
                                    {"infosmail", e.schule},
                                    {"infosvershcicken", false},
                                    {"aufmerksamdurch", e.schule ? "Lehrerfortbildung" : "Internet"}},
                                   e.kategorie);
        // A contact is a full address row with the institution's name, type, language and phone.
        // The mail address is made of the initial, a dot and the surname at the institution's
        // domain, in lower case.
        for (const auto &[anrede, vorname, name, position] : e.kontakte) {
            const int kontakt = adresseAnlegen(
                {{"organisation", e.organisation},
                 {"anrede", anrede},
                 {"vorname", vorname},
                 {"name", name},
                 {"position", position},
                 {"institution", false},
                 {"institutionint", 0},
                 {"ansprechpartnervon", a.zaehler},
                 {"typ", e.typ},
                 {"sprache", e.sprache},
                 {"teldienst", e.telefon},
                 {"email1dienst", QStringLiteral("%1.%2@%3").arg(vorname.left(1), name, e.domain).toLower()},
                 {"briefanrede", anrede == u"Frau" ? "Sehr geehrte Frau" : "Sehr geehrter Herr"}},
                e.kategorie);
            // Still 0 in the first round only, so the first contact is kept and further ones are
            // written but not used for tours.
            if (a.kontakt == 0) {
                a.kontakt = kontakt;
                a.kontaktname = anrede + QLatin1Char(' ') + vorname + QLatin1Char(' ') + name;
            }
        }
        // Copied once the contact is known. The index in m_adressen thus equals the index in the
        // table above.
        m_adressen << a;
    }

    // Raw data of a private person. land and staat correspond to bundesland and staat of an
    // institution.
    struct Person
    {
        QString anrede, titel, vorname, name, strasse, plz, ort, land, staat, telefon, email, sprache, kategorie;
    };
    const QList<Person> personen = {
        {"Frau", "", "Sabine", "Meyer", "Podbielskistraße 120", "30177", "Hannover", "Niedersachsen", "Deutschland",
         "0511 693344", "s.meyer@mail.example", "deutsch", "Privatpersonen"},
        {"Herr", "", "Klaus", "Schmidt", "Gudesstraße 8", "29525", "Uelzen", "Niedersachsen", "Deutschland",
         "0581 38822", "klaus.schmidt@mail.example", "deutsch", "Privatpersonen"},
        {"Frau", "Dr.", "Helga", "Brinkmann", "Fritzenwiese 12", "29221", "Celle", "Niedersachsen", "Deutschland",
         "05141 47110", "h.brinkmann@mail.example", "deutsch", "Privatpersonen"},
        {"Herr", "", "Rainer", "Vogt", "Kastanienallee 5", "38518", "Gifhorn", "Niedersachsen", "Deutschland",
         "05371 55123", "familie.vogt@mail.example", "deutsch", "Privatpersonen"},
        {"Herr", "", "John", "Miller", "14 Gower Street", "WC1E 6HA", "London", "", "Vereinigtes Königreich",
         "+44 20 79460000", "j.miller@mail.example", "englisch", "Internationale Gruppen"},
        {"Frau", "", "Ruth", "Goldberg", "Rothschild Blvd 22", "6688118", "Tel Aviv", "", "Israel", "+972 3 5100000",
         "ruth.goldberg@mail.example", "englisch", "Angehörige"},
        {"Herr", "", "Jan", "de Vries", "Oude Ebbingestraat 40", "9712 HL", "Groningen", "", "Niederlande",
         "+31 50 3120000", "jan.devries@mail.example", "niederländisch", "Internationale Gruppen"},
        {"Frau", "", "Petra", "Lehmann", "Porschestraße 70", "38440", "Wolfsburg", "Niedersachsen", "Deutschland",
         "05361 899900", "petra.lehmann@mail.example", "deutsch", "Privatpersonen"}};
    for (const Person &p : personen) {
        // A private person keeps the defaults for institution, schule and kontakt. Tours therefore
        // take the full price, small group sizes and no contact.
        Adresse a;
        a.anzeigename = Personennameformatieren(p.name, p.vorname, false);
        a.typ = QStringLiteral("Familie/Privat");
        a.kategorie = p.kategorie;
        a.sprache = p.sprache;
        // Cash within the country and a bank transfer from abroad. This matters later: past tours
        // are marked as paid only with cash.
        a.zahlungsart = p.staat == u"Deutschland" ? QStringLiteral("bar") : QStringLiteral("Überweisung");
        a.bundesland = p.land;
        a.staat = p.staat;
        // Private persons fill the private address columns, so the text for the work address stays
        // empty in adresseAnlegen.
        a.zaehler = adresseAnlegen({{"anrede", p.anrede},
                                    {"titel", p.titel},
                                    {"vorname", p.vorname},
                                    {"name", p.name},
                                    {"institution", false},
                                    {"institutionint", 0},
                                    {"ansprechpartnervon", 0},
                                    {"typ", a.typ},
                                    {"sprache", p.sprache},
                                    {"zahlungsart", a.zahlungsart},
                                    {"strasse", p.strasse},
                                    {"plz", p.plz},
                                    {"ort", p.ort},
                                    {"land", p.land},
                                    {"staat", p.staat},
                                    {"telefon", p.telefon},
                                    {"email", p.email},
                                    {"briefanrede", p.anrede == u"Frau" ? "Sehr geehrte Frau" : "Sehr geehrter Herr"},
                                    {"infosmail", true},
                                    {"infosvershcicken", false},
                                    {"aufmerksamdurch", "Empfehlung"}},
                                   p.kategorie);
        m_adressen << a;
    }

    // An invoice address, one address only the superuser may open, distribution lists.
    const Adresse &bbs = m_adressen.at(4);
    m_s.neu(QStringLiteral("gruppenrechnungsadressen"), {{"gruppe", bbs.zaehler},
                                                         {"name", "Stadt Wolfsburg"},
                                                         {"name2", "Schulverwaltungsamt"},
                                                         {"strasse", "Porschestraße 49"},
                                                         {"plz", "38440"},
                                                         {"ort", "Wolfsburg"},
                                                         {"anrede", "Sehr geehrte Damen und Herren"}});
    // Persons come after the institutions, so the sixth person stands at the number of
    // institutions plus 5; with 24 institutions that is index 29.
    const Adresse &goldberg = m_adressen.at(einrichtungen.size() + 5);
    m_s.neu(QStringLiteral("gruppenbrechtigungen"), {{"gruppennr", goldberg.zaehler}, {"nutzernr", m_nutzer.first().zaehler}});
    // Covers the institutions at the front of m_adressen; private persons are on no list.
    for (int i = 0; i < einrichtungen.size(); ++i) {
        const Adresse &a = m_adressen.at(i);
        // The test for a school comes first, then the type for the press; the rest gets the list
        // at index 1.
        const int verteiler = m_verteiler.value(a.schule ? 0 : (a.typ == u"Presse" ? 2 : 1));
        m_s.neu(QStringLiteral("gruppennrverteilerprionr"), {{"gruppennr", a.zaehler}, {"verteilerprionr", verteiler}});
    }
}

// ------------------------------------------------------------------- tours

int Demo::guideWaehlen(int thema, const QString &sprache, const QDateTime &von, const QDateTime &bis)
{
    // The search starts at a random guide and goes once round the list, so that tours are spread
    // and not piled on the first entries. With twelve guides and a start at 10 the order is 10,
    // 11, 0 and so on up to 9.
    const int anfang = zufall(int(m_guides.size()));
    for (int i = 0; i < m_guides.size(); ++i) {
        const int index = (anfang + i) % int(m_guides.size());
        Guide &g = m_guides[index];
        // The topic is compared by index and the language by its text, the forms in which Guide
        // keeps them.
        if (g.themen.contains(thema) && g.sprachen.contains(sprache) && g.frei(von, bis)) {
            // The time is taken at once, so this method assigns and does not merely ask. A second
            // call for the same tour therefore finds a different guide, which large groups and the
            // split class rely on.
            g.belegt << std::pair{von, bis};
            return index;
        }
    }
    // No guide fits. The caller passes -1 on, and the tour gets the placeholder.
    return -1;
}

// The end of a tour, in one place, so that the search for a guide, the tour row and the room
// booking work with the same time.
QDateTime Demo::ende(const QDateTime &von, int themaIndex, int unterthemaIndex) const
{
    const Thema &thema = m_themen.at(themaIndex);
    // A subtopic has its own length and replaces that of the topic; -1 means no subtopic.
    const double laenge = unterthemaIndex < 0 ? thema.laenge : thema.unterthemenlaenge.at(unterthemaIndex);
    // Hours become seconds: 1.5 hours add 5400, so a tour from 9:00 ends at 10:30.
    return von.addSecs(qint64(laenge * 3600));
}

// Writes a tour with its history row and returns the key. Topic, subtopic and guide come as
// indexes, with -1 for no subtopic or no guide. A given guide must already have been reserved
// through guideWaehlen, as nothing is checked here.
int Demo::fuehrungAnlegen(const QDateTime &von, int themaIndex, int unterthemaIndex, const Adresse &adresse,
                          int guideIndex, int teilnehmer, const QString &sprache, bool bestaetigt)
{
    const Thema &thema = m_themen.at(themaIndex);
    const QDateTime bis = ende(von, themaIndex, unterthemaIndex);
    // Schools get the reduced price. Two participants of a school group do not count as paying,
    // but at least one remains.
    const bool ermaessigt = adresse.schule;
    const int zahlende = adresse.schule ? std::max(teilnehmer - 2, 1) : teilnehmer;
    const double preis = ermaessigt ? thema.preiserm : thema.preis;
    double gesamt = thema.jePerson ? preis * zahlende : preis;
    // The minimum price replaces a lower sum only up to its limit of paying participants. At 4 a
    // person, at least 75 for up to 15: 14 pupils leave 12 paying, which makes 48 and is raised to
    // 75. With 19 pupils 17 pay, the limit is passed and the sum stays at 68.
    if (thema.mindestpreis > gesamt && (thema.preisminbis == 0 || thema.preisminbis >= zahlende))
        gesamt = thema.mindestpreis;
    // Compares days, so a tour of today counts as still to come, whatever its hour.
    const bool vergangen = von.date() < m_heute;
    // A topic without a price is free, whatever way of payment the address has.
    const QString zahlungsart = thema.preis == 0 ? QStringLiteral("kostenlos") : adresse.zahlungsart;
    // A cash payment is taken as made on the day of the tour, which then becomes the payment date.
    // Otherwise that date is stored as NULL.
    const bool bezahlt = vergangen && zahlungsart == u"bar";
    // The second or the third user, so the administrator books no tours.
    const Nutzer &bucher = m_nutzer.at(1 + zufall(2));
    // Booked 14 to 73 days before the tour, between 9:00 and 15:59. For a tour far enough ahead
    // this moment can lie after today.
    const QDateTime angelegtAm = QDateTime(von.date().addDays(-14 - zufall(60)), QTime(9 + zufall(7), zufall(60)));
    // Schools get one of the two secondary school groups at random, seniors their own group and
    // others the adults. The random draw is made for schools alone.
    const int altersstruktur = adresse.schule ? m_altersstruktur.at(1 + zufall(2))
                                              : m_altersstruktur.at(adresse.typ == u"Senioren" ? 4 : 3);

    QString guidespalte;
    // The placeholder is the default, so the tour refers to a guide row in either case. The
    // display text is set in the same branch and must name the same guide.
    int guide = m_platzhalter;
    if (guideIndex >= 0) {
        guide = m_guides.at(guideIndex).zaehler;
        guidespalte = Personennameformatieren(m_guides.at(guideIndex).name, m_guides.at(guideIndex).vorname, false);
    } else {
        guidespalte = Platzhalterguidename();
    }

    // Five digits with leading zeros and the year of the demo's day: the first tour gets 00012
    // before the slash. The counter is raised in passing, and the split class sets it back once to
    // use a number twice.
    const QString buchungsnr =
        QStringLiteral("%1/%2").arg(m_buchungsnr++, 5, 10, QLatin1Char('0')).arg(m_heute.year());
    // Values that can be derived are stored as well, such as the guide's name, the total price and
    // the group's type. A change to one source therefore has to be carried into them, as
    // fuehrungenAnlegen does for a second guide. The arrival is 15 minutes before the start, and a
    // missing subtopic is stored as 0.
    const int zaehler = m_s.neu(
        QStringLiteral("fuehrungen"),
        {{"von", von},
         {"bis", bis},
         {"gruppennr", adresse.zaehler},
         {"angelegtvonnutzernr", bucher.zaehler},
         {"angelegtam", angelegtAm},
         {"letzteaenderung", angelegtAm.addDays(3)},
         {"zahlungsart", zahlungsart},
         {"themennr", thema.zaehler},
         {"teilnehmerzahl", teilnehmer},
         {"anreise", thema.angebot == 0 ? "Besucherservice" : "Bildung und Vermittlung"},
         {"sprache", sprache},
         {"guidenr", guide},
         {"bestaetigt", bestaetigt},
         {"ermaessigt", ermaessigt},
         {"bezahlt", bezahlt},
         {"zahlungsdatum", bezahlt ? QVariant(von.date()) : QVariant()},
         {"nichterschienen", false},
         {"ankunft", von.addSecs(-15 * 60)},
         {"ansprechpartner", adresse.kontaktname},
         {"ansprechpartnernr", adresse.kontakt},
         {"bemerkungen", adresse.schule ? QStringLiteral("Die Klasse hat das Thema im Unterricht vorbereitet.")
                                        : QString()},
         {"buchungsnr", buchungsnr},
         {"treffpunkt", thema.treffpunkt},
         {"anreiseart", adresse.staat == u"Deutschland" ? (adresse.schule ? "Reisebus" : "Bahn") : "Reisebus"},
         {"preis", preis},
         {"letzteaenderungvon", bucher.benutzername},
         {"kategorie", adresse.kategorie},
         {"storno", false},
         {"absage", false},
         {"subthema", unterthemaIndex < 0 ? 0 : thema.unterthemen.at(unterthemaIndex)},
         {"herkunft", m_herkunft.at(thema.herkunft).zaehler},
         {"angebot", m_angebote.at(thema.angebot).zaehler},
         {"fuehrungenaltersstruktur", altersstruktur},
         {"zuzahlendeteilnehmer", zahlende},
         {"gruppenbeschreibung", adresse.schule ? QStringLiteral("%1, Jahrgang %2").arg(adresse.anzeigename).arg(9 + zufall(4))
                                                : adresse.anzeigename},
         {"gruppentyp", adresse.typ},
         {"gebuchteguidesspalte", guidespalte},
         {"gruppenland", adresse.staat},
         {"gruppenbundesland", adresse.bundesland},
         {"teilnehmernichtgesplittet", false},
         {"gesamtpreisspalte", gesamt}});
    // The history carries the same user and moment as the tour's creation, so the two records
    // agree.
    m_s.neu(QStringLiteral("nutzerhistorie"), {{"nutzer", bucher.benutzername},
                                               {"datum", angelegtAm},
                                               {"vorgang", "Datensatz angelegt"},
                                               {"datensatzzaehler", zaehler},
                                               {"tabellenname", "fuehrungen"},
                                               {"pcname", "BUCHUNG-PC1"}});
    // Collects tours from today on that were passed in without a guide; the requests to guides are
    // made from this list afterwards.
    if (guideIndex < 0 && !vergangen)
        m_offeneFuehrungen << zaehler;
    return zaehler;
}

void Demo::fuehrungenAnlegen()
{
    // The Monday of the current week: Qt's weekday is 1 on a Monday, which moves by 0 days, and 3
    // on a Wednesday, which moves back by 2. Part of the tours thus lies in the past and part in
    // the future.
    const QDate montag = m_heute.addDays(1 - m_heute.dayOfWeek());
    // Tours per weekday from Monday on, 39 a week and 78 in two weeks. No number may exceed the
    // eight start times below, since resize would then add empty times.
    const std::array<int, 7> proTag = {7, 7, 7, 7, 7, 3, 1};
    const QList<QTime> zeiten = {QTime(9, 0),   QTime(9, 30),  QTime(10, 0), QTime(10, 30), QTime(11, 0),
                                 QTime(12, 30), QTime(13, 0), QTime(14, 0)};
    // Hidden topics are left out. The list holds indexes into m_themen, so a drawn entry can be
    // used directly as a topic index.
    QList<int> sichtbar;
    for (int t = 0; t < m_themen.size(); ++t)
        if (!m_themen.at(t).ausgeblendet)
            sichtbar << t;
    QList<int> reihenfolge;
    for (int i = 0; i < m_adressen.size(); ++i)
        reihenfolge << i;
    // Shuffles indexes and leaves m_adressen itself in order, because other steps rely on its
    // positions. The demo's own generator is passed in, so the shuffle is part of the same
    // sequence.
    std::shuffle(reihenfolge.begin(), reihenfolge.end(), m_zufall);

    // Counts the tours over both weeks. It hands out the addresses in turn and decides which tours
    // get a special state.
    int nummer = 0;
    for (int tag = 0; tag < 14; ++tag) {
        const QDate datum = montag.addDays(tag);
        // A shuffled copy is cut to the day's number and sorted again. This gives different start
        // times without repeats, and the tours of a day are created in the order of time.
        QList<QTime> uhrzeiten = zeiten;
        std::shuffle(uhrzeiten.begin(), uhrzeiten.end(), m_zufall);
        uhrzeiten.resize(proTag.at(tag % 7));
        std::sort(uhrzeiten.begin(), uhrzeiten.end());
        for (const QTime &zeit : std::as_const(uhrzeiten)) {
            const QDateTime von(datum, zeit);
            // Goes through the shuffled addresses and starts over at the end. With 32 addresses
            // and 78 tours each is used at least twice, and the first 14 a third time.
            const Adresse &adresse = m_adressen.at(reihenfolge.at(nummer % reihenfolge.size()));
            int thema = sichtbar.at(zufall(int(sichtbar.size())));
            // Offer 1 is the study days. The topic is replaced rather than drawn again, so
            // overview tours are somewhat more frequent for other groups.
            if (!adresse.schule && m_themen.at(thema).angebot == 1)
                thema = 0;   // study days are booked by schools
            // Institutions come with 12 to 30 participants and private groups with 2 to 11. The
            // upper end matters: above 26 a second guide is looked for.
            const int teilnehmer = adresse.institution ? 12 + zufall(19) : 2 + zufall(10);
            const QString sprache = adresse.sprache.isEmpty() ? QStringLiteral("deutsch") : adresse.sprache;
            const bool vergangen = datum < m_heute;
            // True for the tours 5, 28, 51 and 74. Tour 41 below is not among them, so a tour is
            // not both cancelled by the group and called off by the house.
            const bool storno = nummer % 23 == 5;
            const bool absage = nummer == 41;
            // A past tour counts as confirmed, and one still to come in about seven of ten cases.
            // Because of the short circuit no random number is drawn for past, cancelled or
            // called-off tours.
            const bool bestaetigt = !storno && !absage && (vergangen || zufall() < 0.7);
            const QList<int> &unterthemen = m_themen.at(thema).unterthemen;
            // Topics without subtopics give -1, which ende and fuehrungAnlegen understand as none.
            const int unterthema = unterthemen.isEmpty() ? -1 : zufall(int(unterthemen.size()));
            const QDateTime bis = ende(von, thema, unterthema);
            int guide = -1;
            // Cancelled tours must not take up a guide's time, so no search is made for them.
            // Unconfirmed ones get a search in about four of ten cases. The result may still be -1
            // when no guide fits.
            if (!storno && !absage && (bestaetigt || zufall() < 0.4))
                guide = guideWaehlen(thema, sprache, von, bis);
            const int zaehler =
                fuehrungAnlegen(von, thema, unterthema, adresse, guide, teilnehmer, sprache, bestaetigt);
            // Later changes are collected here and written in one update. The list often stays
            // empty, and the update is then skipped, because aendern needs at least one column.
            Spaltenwerte nachtrag;
            if (storno || absage)
                nachtrag += {{storno ? "storno" : "absage", true},
                             {"bemerkungen2", storno ? "Die Gruppe hat telefonisch abgesagt."
                                                     : "Kein Guide mit passender Sprache verfügbar."}};
            // Tour 3 falls on the Monday of the current week. If the demo is made on a Monday,
            // that tour is not past and there is no no-show.
            if (vergangen && nummer == 3)
                nachtrag += {{"nichterschienen", true}};
            // Open tours from the day after tomorrow on may be reserved. The reservation ends
            // three days before the tour but not before tomorrow: for a tour in ten days that is
            // day 7, and for one in two days it is tomorrow.
            if (datum > m_heute.addDays(1) && !bestaetigt && !storno && !absage && zufall() < 0.6)
                nachtrag += {{"reserviertbis", std::max(m_heute.addDays(1), datum.addDays(-3))}};
            if (!nachtrag.isEmpty())
                m_s.aendern(QStringLiteral("fuehrungen"), zaehler, nachtrag);

            // Large groups get a second guide; topics held in a room get a room booking.
            if (guide >= 0 && teilnehmer > 26) {
                // The first guide's time is already taken, so this search yields someone else or
                // -1. With -1 the tour keeps one guide.
                const int zweiter = guideWaehlen(thema, sprache, von, bis);
                if (zweiter >= 0) {
                    const Guide &g1 = m_guides.at(guide), &g2 = m_guides.at(zweiter);
                    // The tour row holds the first guide, and a second one is a row of its own.
                    // The display text in the tour is rewritten to name both.
                    m_s.neu(QStringLiteral("guidefuehrungen"), {{"fuehrung", zaehler}, {"guide", g2.zaehler}});
                    m_s.aendern(QStringLiteral("fuehrungen"), zaehler,
                                {{"gebuchteguidesspalte", Personennameformatieren(g1.name, g1.vorname, false) + QStringLiteral(", ") +
                                                              Personennameformatieren(g2.name, g2.vorname, true)}});
                }
            }
            // Applies to topics marked for a room, unless the tour is cancelled or called off.
            if (m_themen.at(thema).raum && !storno && !absage) {
                // Topic 6, the archive workshop, goes to the reading room at index 3; the other
                // topics get one of the two seminar rooms.
                const int raumIndex = thema == 6 ? 3 : zufall(2);
                // The booking repeats time, address, contact and size of the tour. The price is 0,
                // and the guide is the tour's own or the placeholder.
                const int raumbuchung = m_s.neu(
                    QStringLiteral("raumbelegungen"),
                    {{"raumnr", m_raeume.at(raumIndex)},
                     {"von", von},
                     {"bis", bis},
                     {"bemerkungen", QStringLiteral("Führung: %1").arg(m_themen.at(thema).titel)},
                     {"gruppennr", adresse.zaehler},
                     {"angelegtvonnutzernr", m_nutzer.at(1).zaehler},
                     {"angelegtam", angelegt(10)},
                     {"artderveranstaltung", m_themen.at(thema).angebot == 2 ? "Seminar" : "Führung"},
                     {"anreise", "Bildung und Vermittlung"},
                     {"zahlungsart", adresse.zahlungsart},
                     {"guide", guide >= 0 ? m_guides.at(guide).zaehler : m_platzhalter},
                     {"teilnehmerzahl", teilnehmer},
                     {"ansprechpartner", adresse.kontaktname},
                     {"ansprechpartnernr", adresse.kontakt},
                     {"preis", 0.0},
                     {"herkunft", m_herkunft.at(m_themen.at(thema).herkunft).zaehler},
                     {"thema", m_themen.at(thema).titel}});
                // Tour and booking are linked twice, through a column of the tour and through a
                // row in fuehrungenraeume. Both need the keys of the two records, so they come
                // last.
                m_s.aendern(QStringLiteral("fuehrungen"), zaehler, {{"raumbelegungszaehler", raumbuchung}});
                m_s.neu(QStringLiteral("fuehrungenraeume"),
                        {{"uid", 1}, {"fuehrung", zaehler}, {"raumbuchung", raumbuchung}});
            }
            // Raised for cancelled tours too, since the special cases count the tours made.
            ++nummer;
        }
    }

    // A school class of 48 split into two parts of 24 on Tuesday next week:
    // both parts share the key of the first part in gesplittetvon.
    const QDateTime splitVon(montag.addDays(8), QTime(10, 0));
    // Topic 1 lasts two hours, so both parts run from 10:00 to 12:00.
    const QDateTime splitBis = ende(splitVon, 1, -1);
    const Adresse &klasse = m_adressen.at(3);
    // The arguments search for a guide before the tour is written. The second search below cannot
    // return the same guide, since the first has taken the time; one or both parts may get the
    // placeholder.
    const int erster = fuehrungAnlegen(splitVon, 1, -1, klasse, guideWaehlen(1, "deutsch", splitVon, splitBis), 24,
                                       "deutsch", true);
    // The first part refers to itself. Its key exists only after the insert, so this needs an
    // update of its own.
    m_s.aendern(QStringLiteral("fuehrungen"), erster, {{"gesplittetvon", erster}});
    --m_buchungsnr;   // the second part keeps the booking number of the first
    const int zweiter = fuehrungAnlegen(splitVon, 1, -1, klasse, guideWaehlen(1, "deutsch", splitVon, splitBis),
                                        24, "deutsch", true);
    // Both parts now carry the key of the first, by which they can be found as one group.
    m_s.aendern(QStringLiteral("fuehrungen"), zweiter, {{"gesplittetvon", erster}});
    // The history shows on the second part that the number of participants went from 48 to 24.
    m_s.neu(QStringLiteral("nutzerhistorie"), {{"nutzer", m_nutzer.at(1).benutzername},
                                               {"datum", m_jetzt.addDays(-2)},
                                               {"vorgang", "Datensatz gesplittet"},
                                               {"datensatzzaehler", zweiter},
                                               {"tabellenname", "fuehrungen"},
                                               {"pcname", "BUCHUNG-PC1"},
                                               {"feldname", "Teilnehmer"},
                                               {"feldwert", "48"},
                                               {"neuerfeldwert", "24"}});

    // Requests to guides for open tours: two asked, the first declined by phone.
    for (int i = 0; i < std::min<qsizetype>(4, m_offeneFuehrungen.size()); ++i) {
        // Up to four open tours are used, fewer when the list is shorter.
        const int fuehrung = m_offeneFuehrungen.at(i);
        const QDateTime anfrage(m_heute.addDays(-2), QTime(10, 15));
        // The two guides stand three places apart. With twelve guides the pairs are 0 and 3, 2 and
        // 5, 4 and 7, 6 and 9, so a guide is not asked twice.
        const Guide &abgesagt = m_guides.at((2 * i) % m_guides.size());
        const Guide &gefragt = m_guides.at((2 * i + 3) % m_guides.size());
        // Asked by mail two days ago and declined by phone the day after. The second guide's row
        // below has no answer columns, which marks the request as open.
        m_s.neu(QStringLiteral("guideanfragenabsagen"), {{"guide", abgesagt.zaehler},
                                                         {"fuehrung", fuehrung},
                                                         {"anfrageguide", anfrage},
                                                         {"anfrageguidetyp", "E-Mail"},
                                                         {"absageguide", anfrage.addDays(1)},
                                                         {"absageguidetyp", "telefonisch"}});
        m_s.neu(QStringLiteral("guideanfragenabsagen"), {{"guide", gefragt.zaehler},
                                                         {"fuehrung", fuehrung},
                                                         {"anfrageguide", anfrage},
                                                         {"anfrageguidetyp", "E-Mail"}});
        // The refusal is repeated in the tour as a short text of initials and date: a refusal on 5
        // March by a guide with the initials A and B reads "A.B.:05.03.".
        const QString kuerzel = abgesagt.vorname.left(1) + QLatin1Char('.') + abgesagt.name.left(1) + QLatin1Char('.');
        m_s.aendern(QStringLiteral("fuehrungen"), fuehrung,
                    {{"letzteguideanfrage", anfrage},
                     {"absageguides", kuerzel + QLatin1Char(':') + anfrage.addDays(1).toString(QStringLiteral("dd.MM."))}});
        // For the first of these tours the guide who has not answered is also noted as interested.
        if (i == 0)
            m_s.neu(QStringLiteral("interesseanfuehrung"), {{"fuehrung", fuehrung}, {"guide", gefragt.zaehler}});
    }
}

// ------------------------------------------------------------ room bookings

void Demo::raumbuchungenAnlegen()
{
    const QDate montag = m_heute.addDays(1 - m_heute.dayOfWeek());
    // Weekly team meeting as a series: every booking carries the key of the first.
    int serie = 0;
    // The first round finds 0 in serie and stores its own key there; the second round uses that
    // key.
    for (int woche = 0; woche < 2; ++woche) {
        const QDate tag = montag.addDays(7 * woche);
        // Mondays from 8:00 to 8:45 in the second seminar room, with no address, contact or guide.
        const int zaehler = m_s.neu(QStringLiteral("raumbelegungen"),
                                    {{"raumnr", m_raeume.at(1)},
                                     {"von", QDateTime(tag, QTime(8, 0))},
                                     {"bis", QDateTime(tag, QTime(8, 45))},
                                     {"bemerkungen", "Wochenplanung der Bildungsabteilung"},
                                     {"angelegtvonnutzernr", m_nutzer.first().zaehler},
                                     {"angelegtam", angelegt(30)},
                                     {"artderveranstaltung", "Teamsitzung"},
                                     {"teilnehmerzahl", 8},
                                     {"preis", 0.0},
                                     {"herkunft", m_herkunft.first().zaehler}});
        if (serie == 0)
            serie = zaehler;
        // An update after the insert, because the first booking needs its own key as the series
        // key.
        m_s.aendern(QStringLiteral("raumbelegungen"), zaehler, {{"serienzaehler", serie}});
    }

    // An evening film with a technical order for the house technicians.
    const QDate filmtag = montag.addDays(9);
    // Nine days after Monday is the Wednesday of the second week.
    const QDateTime filmVon(filmtag, QTime(18, 30)), filmBis(filmtag, QTime(21, 0));
    const Adresse &vhs = m_adressen.at(14);
    // Written first, since the technical order below refers to its key.
    const int film = m_s.neu(QStringLiteral("raumbelegungen"),
                             {{"raumnr", m_raeume.at(2)},
                              {"von", filmVon},
                              {"bis", filmBis},
                              {"bemerkungen", "Filmabend mit anschließendem Gespräch"},
                              {"gruppennr", vhs.zaehler},
                              {"angelegtvonnutzernr", m_nutzer.at(2).zaehler},
                              {"angelegtam", angelegt(12)},
                              {"artderveranstaltung", "Filmvorführung"},
                              {"anreise", "Besucherservice"},
                              {"caterer", "Café am Besucherzentrum"},
                              {"zahlungsart", "rechnung"},
                              {"guide", m_guides.at(3).zaehler},
                              {"teilnehmerzahl", 45},
                              {"ansprechpartner", vhs.kontaktname},
                              {"ansprechpartnervorort", "Frau Seidel, 0171 5554433"},
                              {"ansprechpartnernr", vhs.kontakt},
                              {"preis", 120.0},
                              {"herkunft", m_herkunft.at(1).zaehler},
                              {"thema", "Filmabend"}});
    // The order points to the room booking, and is due two hours before the film, at 16:30.
    const int auftrag = m_s.neu(QStringLiteral("technik"),
                                {{"eintragam", m_jetzt.addDays(-1)},
                                 {"nutzernr", m_nutzer.at(2).zaehler},
                                 {"nutzername", "Tobias Krause"},
                                 {"stationsname", "BUCHUNG-PC2"},
                                 {"text", "Bitte Beamer, Leinwand und zwei Funkmikrofone im Filmraum aufbauen."},
                                 {"kategorie", "Beamer"},
                                 {"prioritaet", "hoch"},
                                 {"empfaengernr", m_technikempfaenger},
                                 {"empfaengername", "Haustechnik"},
                                 {"erledigt", false},
                                 {"faelligkeit", filmVon.addSecs(-2 * 3600)},
                                 {"raumbelegungsnr", film}});
    // The reference back from the booking can be set only now that the order has its key.
    m_s.aendern(QStringLiteral("raumbelegungen"), film, {{"techniknr", auftrag}});

    const Adresse &lpb = m_adressen.at(16);
    // The Friday of the current week.
    const QDate fortbildung = montag.addDays(4);
    m_s.neu(QStringLiteral("raumbelegungen"), {{"raumnr", m_raeume.at(0)},
                                               {"von", QDateTime(fortbildung, QTime(14, 0))},
                                               {"bis", QDateTime(fortbildung, QTime(17, 30))},
                                               {"bemerkungen", "Regionale Lehrerfortbildung der Landeszentrale"},
                                               {"gruppennr", lpb.zaehler},
                                               {"angelegtvonnutzernr", m_nutzer.at(1).zaehler},
                                               {"angelegtam", angelegt(25)},
                                               {"artderveranstaltung", "Fortbildung"},
                                               {"anreise", "Bildung und Vermittlung"},
                                               {"caterer", "Café am Besucherzentrum"},
                                               {"zahlungsart", "kostenlos"},
                                               {"teilnehmerzahl", 20},
                                               {"ansprechpartner", lpb.kontaktname},
                                               {"ansprechpartnernr", lpb.kontakt},
                                               {"preis", 0.0},
                                               {"herkunft", m_herkunft.at(1).zaehler},
                                               {"thema", "Lehrerfortbildung"}});
}

// ------------------------------------------- mail, accounts, boards, statistics

void Demo::sonstiges()
{
    // The key is kept to link the template to offers below. This one is meant for groups, the next
    // one for guides.
    const int bestaetigung = m_s.neu(
        QStringLiteral("mailvorlagen"),
        {{"betreff", "Bestätigung Ihrer Buchung"},
         {"text", "Sehr geehrte Damen und Herren,\n\nvielen Dank für Ihre Buchung. Wir bestätigen Ihnen den "
                  "vereinbarten Termin. Bitte finden Sie sich 15 Minuten vor Beginn am Treffpunkt ein.\n\n"
                  "Mit freundlichen Grüßen\nIhre Bildungsabteilung"},
         {"name", "Buchungsbestätigung"},
         {"herkunft", m_herkunft.first().zaehler},
         {"fuerguides", false},
         {"fuergruppen", true}});
    const int anfrage = m_s.neu(
        QStringLiteral("mailvorlagen"),
        {{"betreff", "Anfrage: Führung ohne Guide"},
         {"text", "Liebe Kolleginnen und Kollegen,\n\nfür die folgende Führung suchen wir noch einen Guide. "
                  "Bitte meldet euch im Buchungsbüro, wenn ihr Zeit habt.\n\nViele Grüße\nBuchungsbüro"},
         {"name", "Guideanfrage"},
         {"herkunft", m_herkunft.first().zaehler},
         {"fuerguides", true},
         {"fuergruppen", false}});
    // Each of the two templates is linked with the first two offers, which makes four rows;
    // seminars get none.
    for (int vorlage : {bestaetigung, anfrage})
        for (int a = 0; a < 2; ++a)
            m_s.neu(QStringLiteral("mailvorlagenangebote"),
                    {{"mailvorlage", vorlage}, {"angebot", m_angebote.at(a).zaehler}});

    // One number for each origin and offer: 8400 to 8402, 8410 to 8412 and 8420 to 8422. The step
    // of 10 keeps them apart for up to ten offers. The origin is stored by its cost centre and the
    // offer by its name, not by keys.
    for (int h = 0; h < m_herkunft.size(); ++h)
        for (int a = 0; a < m_angebote.size(); ++a)
            m_s.neu(QStringLiteral("kontonummern"), {{"kontonummer", QString::number(8400 + 10 * h + a)},
                                                     {"herkunft", m_herkunft.at(h).kostenstelle},
                                                     {"angebot", m_angebote.at(a).name}});

    // The first value is the age of the notice in days, counted back from m_jetzt.
    const QList<std::tuple<int, bool, QString>> infos = {
        {1, true, "Ab Montag ist der Weg zum Steinbruch wegen Bauarbeiten nur über den Parkplatz erreichbar."},
        {3, false, "Neue Mappen für die Archivwerkstatt liegen im Lesesaal bereit."},
        {6, false, "Bitte Reservierungen ohne Rückmeldung spätestens drei Tage vor dem Termin nachfassen."}};
    for (const auto &[tage, wichtig, text] : infos)
        m_s.neu(QStringLiteral("infos"), {{"eintragsdatum", m_jetzt.addDays(-tage)},
                                          {"nutzername", "Administration Bildungsabteilung"},
                                          {"nutzernr", m_nutzer.first().zaehler},
                                          {"wichtig", wichtig},
                                          {"bemerkungen", text},
                                          {"angelegtvonnutzernr", m_nutzer.first().zaehler},
                                          {"angelegtam", m_jetzt.addDays(-tage)},
                                          {"fuer", "Jeder"}});

    const QDate montag = m_heute.addDays(1 - m_heute.dayOfWeek());
    // The first value counts days from the Monday of the current week, so 11 is the Friday of the
    // second week. The first entry has the day, time and room of the weekly team meeting.
    const QList<std::tuple<int, QTime, QTime, QString, QString>> aktivitaeten = {
        {0, QTime(8, 0), QTime(8, 45), "Dienstbesprechung", "Seminarraum 2"},
        {3, QTime(16, 0), QTime(18, 0), "Fortbildung der Guides: neue Stationen der Dauerausstellung",
         "Dokumentationszentrum"},
        {11, QTime(11, 0), QTime(13, 0), "Gedenkveranstaltung mit Kranzniederlegung", "Friedhof"}};
    for (const auto &[tag, beginn, ende, name, ort] : aktivitaeten)
        m_s.neu(QStringLiteral("aktivitaeten"), {{"beginn", QDateTime(montag.addDays(tag), beginn)},
                                                 {"ende", QDateTime(montag.addDays(tag), ende)},
                                                 {"name", name},
                                                 {"standort", ort},
                                                 {"angelegtvonnutzernr", m_nutzer.first().zaehler},
                                                 {"angelegtam", angelegt(20)}});

    // Three counting points for three origins: the loop below uses the same index for both, so
    // their number must not exceed that of the origins.
    const QList<int> zaehlpunkte = m_s.liste(QStringLiteral("besucherzaehlpunkte"), QStringLiteral("name"),
                                             {"Besucherzentrum", "Dauerausstellung", "Außenstelle Steinbruch"});
    const QList<int> besucherkategorien = m_s.liste(QStringLiteral("besucherkategorien"), QStringLiteral("name"),
                                                    {"Einzelbesucher", "Gruppen", "Schulklassen"});
    // The seven days before today; today itself has no figures yet. The point at index p gets 40
    // plus a random part divided by p + 1 in whole numbers, so the ranges are 40 to 199, 40 to 119
    // and 40 to 93, and the first point tends to be the busiest.
    for (int tag = 1; tag <= 7; ++tag)
        for (int p = 0; p < zaehlpunkte.size(); ++p)
            m_s.neu(QStringLiteral("statistikeingaben"),
                    {{"datum", QDateTime(m_heute.addDays(-tag), QTime(0, 0))},
                     {"besucheranzahl", 40 + zufall(160) / (p + 1)},
                     {"besucherzaehlpunkt", zaehlpunkte.at(p)},
                     {"angelegtam", QDateTime(m_heute.addDays(-tag), QTime(17, 30))},
                     {"angelegtvon", m_nutzer.at(2).benutzername},
                     {"herkunft", m_herkunft.at(p).zaehler},
                     {"besucherkategorie", besucherkategorien.first()}});

    // Two web booking requests waiting to be taken over.
    const QDate wunsch = montag.addDays(16);
    // Sixteen days after Monday is the Wednesday of the third week, beyond the tours made above.
    // The weekday is stored as text next to the date, so a changed offset needs changed texts as
    // well.
    const int web1 = m_s.neu(QStringLiteral("webbuchungsanfrage"),
                             {{"wochentag", "Mittwoch"},
                              {"datum", QDateTime(wunsch, QTime(10, 0))},
                              {"wochentagalternativ", "Donnerstag"},
                              {"datumalternativ", QDateTime(wunsch.addDays(1), QTime(10, 0))},
                              {"thema", m_themen.at(1).titel},
                              {"sprache", "deutsch"},
                              {"gruppenname", "Klasse 10a"},
                              {"gruppentyp", "Schulklasse"},
                              {"schultyp", "Realschule"},
                              {"gruppenbeschreibung", "Die Klasse behandelt den Nationalsozialismus im Unterricht."},
                              {"ansprechpartner", "Birgit Hansen"},
                              {"ansprechpartnerhandy", "0160 1234567"},
                              {"organisation", "Realschule Bergen"},
                              {"name", "Hansen"},
                              {"vorname", "Birgit"},
                              {"strasse", "Schulstraße 3"},
                              {"plz", "29303"},
                              {"ort", "Bergen"},
                              {"bundesland", "Niedersachsen"},
                              {"telefon", "05051 47110"},
                              {"teltyp", "dienstlich"},
                              {"email", "b.hansen@rs-bergen.example"},
                              {"verteiler", true},
                              {"teilnehmer", "26"},
                              {"durchschnittsalter", "16"},
                              {"id", "W-2041"},
                              {"angelegtam", m_jetzt.addDays(-1)},
                              {"formularsprache", "de"},
                              {"anrede", "Frau"},
                              {"abgesendetam", m_jetzt.addDays(-1)},
                              {"gruppenland", "Deutschland"},
                              {"gruppenbundesland", "Niedersachsen"},
                              {"gruppenherkunftland", "Deutschland"}});
    // The wish for an offer refers to its request twice, by the row's key and by the id text;
    // webid must equal the id given above.
    m_s.neu(QStringLiteral("webbuchungsanfrageangebote"), {{"angebot", m_angebote.first().name},
                                                           {"thema", m_themen.at(1).titel},
                                                           {"webimportzaehler", web1},
                                                           {"typ", "Hauptwunsch"},
                                                           {"webid", "W-2041"}});
    // Two days after the first request's date, hence a Friday. This request names no alternative
    // date, so those columns are left out.
    const int web2 = m_s.neu(QStringLiteral("webbuchungsanfrage"),
                             {{"wochentag", "Freitag"},
                              {"datum", QDateTime(wunsch.addDays(2), QTime(14, 0))},
                              {"thema", m_themen.at(0).titel},
                              {"sprache", "englisch"},
                              {"gruppenname", "Family Carter"},
                              {"gruppentyp", "Privatgruppe"},
                              {"ansprechpartner", "Emily Carter"},
                              {"name", "Carter"},
                              {"vorname", "Emily"},
                              {"strasse", "5 Market Street"},
                              {"plz", "OX1 3EQ"},
                              {"ort", "Oxford"},
                              {"email", "emily.carter@mail.example"},
                              {"verteiler", false},
                              {"teilnehmer", "5"},
                              {"durchschnittsalter", "45"},
                              {"id", "W-2042"},
                              {"angelegtam", m_jetzt},
                              {"formularsprache", "en"},
                              {"anrede", "Frau"},
                              {"abgesendetam", m_jetzt},
                              {"gruppenland", "Vereinigtes Königreich"},
                              {"gruppenherkunftland", "Vereinigtes Königreich"}});
    m_s.neu(QStringLiteral("webbuchungsanfrageangebote"), {{"angebot", m_angebote.first().name},
                                                           {"thema", m_themen.at(0).titel},
                                                           {"webimportzaehler", web2},
                                                           {"typ", "Hauptwunsch"},
                                                           {"webid", "W-2042"}});
}

// Runs the steps and reports the outcome once. After a failed write the remaining steps still run,
// with keys of 0 and without writing. Both pointers may be null, and ergebnis is left untouched on
// failure.
bool Demo::anlegen(Demodatenergebnis *ergebnis, QString *fehler)
{
    // Order of need: topics use meeting points, users and guides use origins and offers, rooms and
    // addresses use users, and tours use nearly everything before them. The room bookings then
    // refer to guides, addresses and rooms.
    nachschlagelisten();
    angeboteHerkunftThemen();
    nutzerAnlegen();
    guidesAnlegen();
    raeumeAnlegen();
    adressenAnlegen();
    fuehrungenAnlegen();
    raumbuchungenAnlegen();
    sonstiges();
    if (!m_s.fehler().isEmpty()) {
        if (fehler)
            *fehler = m_s.fehler();
        return false;
    }
    if (ergebnis) {
        ergebnis->platzhalterguide = m_platzhalter;
        // The 78 tours take the numbers 12 to 89 and the two parts of the split class share 90, so
        // 91 is returned. Numbering in the program can go on from there without repeating one.
        ergebnis->naechsteBuchungsnr = m_buchungsnr;
    }
    return true;
}

} // namespace

// The one source of the placeholder's name, used for its guide row and for the display text of
// tours without a guide, so that the two match.
QString Platzhalterguidename() { return QStringLiteral("noch niemand"); }

// Writes the demo data completely or not at all. Arguments and schema are checked before the
// transaction begins. The contents of ergebnis count only if the result is true, since they are
// filled before the commit.
bool Demodatenanlegen(QSqlDatabase &db, const QDate &heute, const QString &benutzername, QString *fehler,
                      Demodatenergebnis *ergebnis)
{
    // Stores the message if the caller wants one and returns false, so a failing check can report
    // and leave in a single statement.
    const auto melden = [&](const QString &text) {
        if (fehler)
            *fehler = text;
        return false;
    };
    if (benutzername.trimmed().isEmpty())
        return melden(QStringLiteral("Für den Administrator ist kein Benutzername angegeben."));
    // Checked here to give a clear message before anything is written. The limit counts the
    // characters as Qt stores them.
    if (benutzername.size() > 20)
        return melden(QStringLiteral("Der Benutzername \"%1\" ist länger als 20 Zeichen.").arg(benutzername));
    if (!heute.isValid())
        return melden(QStringLiteral("Das Datum für die Demodaten ist ungültig."));
    {
        // The block ends the life of this query before the transaction begins. One statement
        // serves two checks: if it fails, the table is taken to be missing, and a count above 0
        // means that the database is already in use.
        QSqlQuery pruefung(db);
        if (!pruefung.exec(QStringLiteral("SELECT COUNT(*) FROM %1")
                               .arg(db.driver()->escapeIdentifier(QStringLiteral("fuehrungen"), QSqlDriver::TableName))))
            return melden(QStringLiteral("Die Tabelle fuehrungen fehlt: %1").arg(pruefung.lastError().text()));
        if (pruefung.next() && pruefung.value(0).toLongLong() > 0)
            return melden(QStringLiteral("Die Datenbank enthält schon Führungen; Demodaten gehören in ein leeres Schema."));
    }
    if (!db.transaction())
        return melden(QStringLiteral("Die Transaktion lässt sich nicht beginnen: %1").arg(db.lastError().text()));
    Demo demo(db, heute, benutzername);
    QString text;
    // Demo collects its first error in text, and the rollback removes the rows written before it.
    if (!demo.anlegen(ergebnis, &text)) {
        db.rollback();
        return melden(text);
    }
    if (!db.commit()) {
        // The reason is read before the rollback, which could replace the connection's last error.
        const QString grund = db.lastError().text();
        db.rollback();
        return melden(QStringLiteral("Die Demodaten lassen sich nicht festschreiben: %1").arg(grund));
    }
    return true;
}

namespace {

// One paragraph of a Word body; "<feld>" stays as the merge field's text.
QString absatz(const QString &text, bool fett = false)
{
    // Escaping turns "<name>" into "&lt;name&gt;", so a merge field stays visible text and does
    // not become an XML element. xml:space keeps blanks at the edges of the text. Both values go
    // into one arg call, so a %1 inside the text is not replaced. An empty text gives an empty
    // line.
    return QStringLiteral("<w:p><w:r>%1<w:t xml:space=\"preserve\">%2</w:t></w:r></w:p>")
        .arg(fett ? QStringLiteral("<w:rPr><w:b/></w:rPr>") : QString(), text.toHtmlEscaped());
}

// A paragraph holding a bookmark (filled by the letters without merge fields;
// with them it stays empty).
QString textmarke(int nummer, const QString &name)
{
    // The number appears twice, because start and end of a bookmark belong together through the
    // same id. It must differ between the bookmarks of a document.
    return QStringLiteral("<w:p><w:bookmarkStart w:id=\"%1\" w:name=\"%2\"/><w:bookmarkEnd w:id=\"%1\"/></w:p>")
        .arg(nummer)
        .arg(name);
}

// The salutation of a letter to the booking party: its letter salutation
// ("Sehr geehrte Frau", or "Sehr geehrte Damen und Herren" for an
// institution, whose name is empty) with its name. It stands without a
// comma, so that it reads right with or without a name; the text after it
// begins with a capital.
QString anredeabsatz() { return absatz(QStringLiteral("<briefanrede> <name>")); }

// The body of the booking confirmation: merge fields and, for the letters
// without them, bookmarks.
QString bestaetigungskoerper()
{
    QString koerper = absatz(QStringLiteral("<briefkopf>"));
    int nummer = 0;
    // These four bookmarks get the ids 0 to 3, which leaves nummer at 4 for the ones below.
    for (const char *name : {"Name", "Ansprechpartner", "Strasse", "Ort"})
        koerper += textmarke(nummer++, QString::fromLatin1(name));
    // The remaining bookmarks are Anrede with 4, Zeitraum with 5 and Thema with 6. nummer is no
    // longer changed here, so the ids do not depend on the order in which the parts are evaluated.
    koerper += absatz({}) + absatz(QStringLiteral("Buchungsbestätigung Nr. <buchungsnr_Herkunft>"), true)
               + absatz({}) + anredeabsatz() + textmarke(nummer, QStringLiteral("Anrede"))
               + absatz(QStringLiteral("Wir bestätigen Ihnen die Führung „<themenname>“ am <fuehrungszeitraum_lang> "
                                       "mit <gesamte_Teilnehmer> Teilnehmenden. Der Preis beträgt <gesamtpreis> €."))
               + textmarke(nummer + 1, QStringLiteral("Zeitraum")) + textmarke(nummer + 2, QStringLiteral("Thema"))
               + absatz(QStringLiteral("Bitte finden Sie sich 15 Minuten vor Beginn am Treffpunkt ein."))
               + absatz({}) + absatz(QStringLiteral("Mit freundlichen Grüßen"))
               + absatz(QStringLiteral("<aktueller_Nutzer>"));
    return koerper;
}

// The body of an origin's invoice, or of its invoice for a group that did not
// come. It is addressed to the booking party's letterhead, preceded by its
// separate billing address where it has one (empty otherwise).
QString rechnungskoerper(const QString &herkunft, bool ausfall)
{
    // The invoice and the no-show invoice share address, salutation, payment term and closing.
    // They differ in the heading and in the sentence with the price, where the no-show leaves out
    // the number of participants.
    return absatz(QStringLiteral("<rechnungsAdressebriefkopf>")) + absatz(QStringLiteral("<briefkopf>"))
           + absatz((ausfall ? QStringLiteral("Ausfallrechnung Nr. <buchungsnr_Herkunft>")
                             : QStringLiteral("Rechnung Nr. <buchungsnr_Herkunft>")),
                    true)
           + absatz(herkunft) + absatz({}) + anredeabsatz()
           + absatz(ausfall ? QStringLiteral("Für die gebuchte und nicht wahrgenommene Führung „<themenname>“ am "
                                             "<fuehrungszeitraum_lang> berechnen wir Ihnen <gesamtpreis> €.")
                            : QStringLiteral("Für die Führung „<themenname>“ am <fuehrungszeitraum_lang> mit "
                                             "<gesamte_Teilnehmer> Teilnehmenden berechnen wir Ihnen <gesamtpreis> €."))
           + absatz(QStringLiteral("Bitte überweisen Sie den Betrag innerhalb von 14 Tagen unter Angabe der "
                                   "Rechnungsnummer."))
           + absatz({}) + absatz(QStringLiteral("Mit freundlichen Grüßen"))
           + absatz(QStringLiteral("<aktueller_Nutzer>"));
}

// A Word file of the body; a ".dotx" is written as a template.
bool wordvorlageschreiben(const QString &datei, const QString &koerper, QString *fehler)
{
    // The extension alone decides between template and document, without regard to case. The word
    // goes into the content type of the main part, so the invoices are marked as templates and the
    // confirmation as a document.
    const QByteArray art = datei.endsWith(QStringLiteral(".dotx"), Qt::CaseInsensitive) ? "template" : "document";
    // The body is put in as finished XML and not escaped again; its texts must have been escaped
    // already, as absatz does. The page settings stand at the end of the body, where the format
    // expects them.
    const QByteArray dokument =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                       "<w:body>%1<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1417\" "
                       "w:right=\"1417\" w:bottom=\"1134\" w:left=\"1417\" w:header=\"708\" w:footer=\"708\" "
                       "w:gutter=\"0\"/></w:sectPr></w:body></w:document>")
            .arg(koerper)
            .toUtf8();
    // The smallest set of parts for such a file: the content types, the relation that names the
    // main document, and the document itself. The path in the relation must match the name of the
    // third part.
    const QVector<Zipteil> teile{
        {QStringLiteral("[Content_Types].xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/word/document.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml." + art + ".main+xml\"/>"
         "</Types>"},
        {QStringLiteral("_rels/.rels"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"word/document.xml\"/></Relationships>"},
        {QStringLiteral("word/document.xml"), dokument}};
    return Zipdateischreiben(datei, teile, fehler);
}

// The demo Excel template: each line's title in column A, the value filled into column B.
struct Demoexcelzelle
{
    const char *schluessel;   // the setting under [Excelvorlage]
    const char *titel;
    int zeile;                // from 0
};
// Used for writing the titles and for telling the settings where the values go, so a line moved
// here moves in both.
constexpr Demoexcelzelle kDemoexcelzellen[] = {
    {"Name", "Name:", 2}, {"Ansprechpartner", "Ansprechpartner:", 3}, {"Strasse", "Straße:", 4},
    {"Ort", "Ort:", 5}, {"Fuehrungsdatum", "Datum der Führung:", 6}};

bool excelvorlageschreiben(const QString &datei, QString *fehler)
{
    // The library takes the path as bytes, so it is encoded as the system's file functions expect
    // it. Nothing is on disk yet at this point.
    lxw_workbook *mappe = workbook_new(QFile::encodeName(datei).constData());
    // Without a workbook there is no sheet either; the null pointer is carried down to the one
    // check below.
    lxw_worksheet *blatt = mappe ? workbook_add_worksheet(mappe, "Anmeldung") : nullptr;
    if (blatt) {
        worksheet_set_column(blatt, 0, 0, 22, nullptr);
        worksheet_set_column(blatt, 1, 1, 40, nullptr);
        // The heading stands in A1 and the titles follow from row 3 on. Column B is made wider and
        // left empty for the values.
        worksheet_write_string(blatt, 0, 0, "Anmeldung zur Führung", nullptr);
        for (const Demoexcelzelle &z : kDemoexcelzellen)
            worksheet_write_string(blatt, z.zeile, 0, z.titel, nullptr);
    }
    // workbook_close is the step that writes the file, so a path that cannot be written shows up
    // here and not at workbook_new.
    if (!mappe || !blatt || workbook_close(mappe) != LXW_NO_ERROR) {
        if (fehler)
            *fehler = QStringLiteral("Die Excel-Vorlage \"%1\" konnte nicht geschrieben werden.")
                          .arg(QDir::toNativeSeparators(datei));
        return false;
    }
    return true;
}

} // namespace

QList<std::pair<QString, QString>> Demoexcelzellen()
{
    QList<std::pair<QString, QString>> zellen;
    for (const Demoexcelzelle &z : kDemoexcelzellen)
        zellen.append({QString::fromLatin1(z.schluessel), QStringLiteral("B%1").arg(z.zeile + 1)});
    return zellen;
}

// Writes the templates into two folders below ordner and stops at the first failure. Files written
// up to then stay on disk; a new call writes the whole set again.
bool Demovorlagenanlegen(const QString &ordner, QString *fehler)
{
    const QDir programm(ordner);
    for (const char *unterordner : {"Wordvorlagen", "Excelvorlagen"}) {
        // mkpath also succeeds when the folder already exists, so the method can run again on the
        // same directory.
        if (!programm.mkpath(QString::fromLatin1(unterordner))) {
            if (fehler)
                *fehler = QStringLiteral("Der Vorlagenordner \"%1\" konnte nicht angelegt werden.")
                              .arg(QDir::toNativeSeparators(programm.filePath(QString::fromLatin1(unterordner))));
            return false;
        }
    }
    if (!wordvorlageschreiben(programm.filePath(QStringLiteral("Wordvorlagen/Buchungsbestätigung.docx")),
                              bestaetigungskoerper(), fehler))
        return false;
    // Two files for each origin, one ordinary and one for a no-show, which makes six. File name
    // and contents both start from the origin's name, and the name is the one stored in herkunft.
    for (const auto &eintrag : kDemoherkunft)
        for (const bool ausfall : {false, true})
            if (!wordvorlageschreiben(programm.filePath(QStringLiteral("Wordvorlagen/")
                                                        + rechnungsvorlage(std::get<0>(eintrag), ausfall)),
                                      rechnungskoerper(std::get<0>(eintrag), ausfall), fehler))
                return false;
    return excelvorlageschreiben(programm.filePath(QStringLiteral("Excelvorlagen/Anmeldung.xlsx")), fehler);
}
