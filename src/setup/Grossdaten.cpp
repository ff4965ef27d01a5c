/*
 * Fills a booking database with bulk sample data in amounts the caller chooses.
 * Grossdatenanlegen() checks the amounts, switches SQLite to faster journal settings and runs one
 * Grossdaten object inside a single transaction, which is rolled back when a stage fails. The
 * object first makes or reads the master rows, then passes through its stages in a fixed order and
 * hands the rows to batch inserters. The stages share key lists and the first key of each block of
 * rows, so a later stage computes a reference as first key plus index instead of reading it back.
 * Random values come from generators with fixed seeds, which makes the order of the draws part of
 * the result.
 */
#include "setup/Grossdaten.h"

#include "common/Hilfsroutinen.h"
#include "setup/Anzeigetexte.h"
#include "setup/Demodaten.h"
#include "setup/Zeileneinfuegen.h"
#include "statistics/Statistikeingaberegeln.h"

#include <QDateTime>
#include <QMap>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

using namespace Setup;

namespace {

// The lists from here on are mostly drawn from by eines(), which needs at least one entry in each.
// Adding, removing or moving an entry changes which values a run picks, even though the number of
// draws stays the same.
const QStringList vornamenFrauen = {"Anna",   "Maria",  "Julia",   "Sabine",  "Claudia", "Katrin", "Laura",
                                    "Sophie", "Lea",    "Monika",  "Petra",   "Ingrid",  "Nina",   "Elif",
                                    "Marie",  "Hannah", "Birgit",  "Ute",     "Anja",    "Svenja"};
const QStringList vornamenMaenner = {"Thomas", "Michael", "Stefan", "Andreas", "Jonas",  "Lukas", "Peter",
                                     "Martin", "Frank",   "Jan",    "Ole",     "David",  "Klaus", "Rainer",
                                     "Tobias", "Felix",   "Paul",   "Mehmet",  "Markus", "Jens"};
const QStringList nachnamen = {"Müller",  "Schmidt", "Schneider", "Fischer",  "Weber",    "Meyer",   "Wagner",
                               "Becker",  "Schulz",  "Hoffmann",  "Schäfer",  "Koch",     "Bauer",   "Richter",
                               "Klein",   "Wolf",    "Schröder",  "Neumann",  "Schwarz",  "Zimmermann",
                               "Braun",   "Krüger",  "Hofmann",   "Hartmann", "Lange",    "Schmitt", "Werner",
                               "Krause",  "Meier",   "Lehmann",   "Köhler",   "Herrmann", "König",   "Walter",
                               "Peters",  "Husemann", "Ahrens",   "Brinkmann", "Petersen", "Janssen"};
const QStringList strassen = {"Hauptstraße", "Schulstraße", "Bahnhofstraße", "Gartenweg",  "Lindenallee",
                              "Kirchplatz",  "Mühlenweg",   "Am Markt",      "Birkenweg",  "Parkallee",
                              "Friedhofstraße", "Wiesenweg", "Bergstraße",   "Waldweg",    "Ringstraße"};
// The pointers refer to string literals, which live as long as the program, so an Ort can be
// copied freely. The text is UTF-8; where a QString is needed explicitly it goes through
// QString::fromUtf8().
struct Ort
{
    const char *plz, *ort, *land;
};
const QList<Ort> orte = {{"30159", "Hannover", "Niedersachsen"},   {"29221", "Celle", "Niedersachsen"},
                         {"38106", "Braunschweig", "Niedersachsen"}, {"21335", "Lüneburg", "Niedersachsen"},
                         {"38440", "Wolfsburg", "Niedersachsen"},   {"31134", "Hildesheim", "Niedersachsen"},
                         {"38518", "Gifhorn", "Niedersachsen"},     {"28195", "Bremen", "Bremen"},
                         {"20249", "Hamburg", "Hamburg"},           {"37073", "Göttingen", "Niedersachsen"},
                         {"29525", "Uelzen", "Niedersachsen"},      {"49074", "Osnabrück", "Niedersachsen"},
                         {"26122", "Oldenburg", "Niedersachsen"},   {"10117", "Berlin", "Berlin"},
                         {"39104", "Magdeburg", "Sachsen-Anhalt"},  {"24103", "Kiel", "Schleswig-Holstein"},
                         {"19053", "Schwerin", "Mecklenburg-Vorpommern"}, {"33602", "Bielefeld", "Nordrhein-Westfalen"},
                         {"44135", "Dortmund", "Nordrhein-Westfalen"}, {"34117", "Kassel", "Hessen"}};
const QStringList schulformen = {"Gymnasium", "Realschule", "Oberschule", "Gesamtschule", "Hauptschule",
                                 "Berufsschule"};
const QStringList einrichtungsarten = {"Volkshochschule", "Kirchengemeinde", "Jugendzentrum", "Verein",
                                       "Hochschule", "Seniorenkreis"};
// Repeated entries are weights: six of the ten places are "deutsch", so an even draw gives German
// in 60 % of the cases and each other language in 10 %.
const QStringList sprachen = {"deutsch", "deutsch", "deutsch", "deutsch", "deutsch", "deutsch", "englisch",
                              "polnisch", "niederländisch", "französisch"};
// Weighted like the languages: "rechnung" holds two of five places, so 40 %. fuehrungenAnlegen()
// compares with the exact spellings "bar" and "rechnung" to decide on payment and export, so a
// changed spelling here has to be changed there too.
const QStringList zahlungsarten = {"rechnung", "rechnung", "bar", "Überweisung", "kostenlos"};
// Column names of a tour, which historieAnlegen() writes as the changed field of its entries.
const QStringList aenderungsfelder = {"teilnehmerzahl", "bestaetigt", "guidenr", "von", "bemerkungen",
                                      "zahlungsart", "themennr", "ansprechpartner"};

// What a tour needs to know of its topic, kept in memory so that no topic is read back. zaehler is
// the database key, but angebot is an index into m_angebote and not a key. preis counts per
// participant when jePerson is set, otherwise for the whole tour.
struct Thema
{
    int zaehler;
    int angebot;
    double laenge, preis;
    bool jePerson;
};

// An address that can book, with the texts a tour row copies from it. It does not hold its own
// key: the entry at index k of m_adressen has the key m_ersteGruppe + k. kontakt stays 0 until
// gruppenAnlegen() makes the first contact person of the institution.
struct Adresse
{
    QString anzeigename, typ, kategorie, zahlungsart, bundesland;
    bool schule = false;
    int kontakt = 0;
    QString kontaktname;
};

// Only the name parts are kept, for the column with the booked guide's name. The key follows from
// the position: index k of m_guides belongs to key m_ersterGuide + k.
struct Guide
{
    QString name, vorname;
};

// Restores the SQLite journal settings it changed, however the run ends.
class SqliteSchnellmodus
{
public:
    // Has to be constructed before the transaction begins, because SQLite does not change these
    // two settings inside one. With another driver the constructor returns early and both
    // remembered values stay empty, which the destructor takes as nothing to restore.
    explicit SqliteSchnellmodus(QSqlDatabase &db) : m_db(db)
    {
        if (db.driverName() != u"QSQLITE")
            return;
        QSqlQuery abfrage(db);
        // The old values are read before anything is changed; a value that cannot be read stays
        // empty and is not restored later.
        if (abfrage.exec(QStringLiteral("PRAGMA synchronous")) && abfrage.next())
            m_synchronous = abfrage.value(0).toString();
        if (abfrage.exec(QStringLiteral("PRAGMA journal_mode")) && abfrage.next())
            m_journal = abfrage.value(0).toString();
        // With synchronous off SQLite no longer waits for the disk, and with the journal in memory
        // a rollback still works. The price is that a crash or power cut during the run can damage
        // the database file, so these settings must not outlast the bulk insert.
        abfrage.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        abfrage.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    }
    // Runs when Grossdatenanlegen() returns, on each of its paths after construction, and so after
    // the commit or rollback that frees the connection for the change.
    ~SqliteSchnellmodus()
    {
        QSqlQuery abfrage(m_db);
        if (!m_journal.isEmpty())
            abfrage.exec(QStringLiteral("PRAGMA journal_mode=") + m_journal);
        if (!m_synchronous.isEmpty())
            abfrage.exec(QStringLiteral("PRAGMA synchronous=") + m_synchronous);
    }
    // A copy would restore the settings a second time, possibly while the first object still needs
    // the fast mode.
    SqliteSchnellmodus(const SqliteSchnellmodus &) = delete;
    SqliteSchnellmodus &operator=(const SqliteSchnellmodus &) = delete;

private:
    QSqlDatabase &m_db;
    QString m_synchronous, m_journal;
};

// Holds the state of one run. The stages are meant to be called once and in the order given in
// anlegen(), since each relies on lists and first keys that earlier ones have filled. The object
// only refers to the database connection, which must outlive it, and leaves the transaction to its
// caller.
class Grossdaten
{
public:
    // The seed is fixed, so the same amounts, the same reference day and the same existing rows
    // lead to the same sequence of draws. Inserting a draw anywhere shifts all values drawn from
    // m_zufall after it.
    Grossdaten(QSqlDatabase &db, const Grossdatenumfang &umfang)
        : m_db(db), m_umfang(umfang), m_zufall(20260101)
    {
        // An invalid reference day stands for today. Tests or comparisons that need equal data on
        // different days have to pass a fixed day, because the date range and the split into past
        // and future tours hang on it.
        const QDate heute = umfang.heute.isValid() ? umfang.heute : QDate::currentDate();
        m_heute = heute;
        // The data covers ten full calendar years: eight before the reference year, the reference
        // year itself and the one after. The end of the range therefore lies in the future and
        // gives tours that are still open.
        m_ab = QDate(heute.year() - 8, 1, 1);
        m_bis = QDate(heute.year() + 1, 12, 31);
    }

    bool anlegen(int *platzhalterguide);
    const QString &fehler() const { return m_fehler; }

private:
    // Table names cannot be bound as parameters, so they go into the statement text, quoted by the
    // driver in its own manner.
    QString tabellenname(const QString &tabelle) const
    {
        return m_db.driver()->escapeIdentifier(tabelle, QSqlDriver::TableName);
    }
    bool abfragen(QSqlQuery &abfrage, const QString &text, const QVariantList &werte = {});
    int hoechsterSchluessel(const QString &tabelle);
    QList<int> schluessel(const QString &tabelle);
    int neu(const QString &tabelle, const Spaltenwerte &werte);
    bool fertig(Stapeleinfueger &einfueger);

    bool stammdaten();
    bool guidesAnlegen();
    bool gruppenAnlegen();
    bool fuehrungenAnlegen();
    bool raumbelegungenAnlegen();
    bool historieAnlegen();
    bool statistikeingabenAnlegen();
    // The key of the row whose column holds the name; made when there is none.
    int namensschluessel(const QString &tabelle, const QString &spalte, const QString &name);
    bool aktivitaetenAnlegen();
    bool infosAnlegen();
    // Meeting points, the guides' languages (German and up to two more) and
    // interest of a guide in about one tour in fifty. Drawn from a generator
    // of their own, so that the rows made before stay as they were.
    bool guidezusaetzeAnlegen();

    // Gives a value from 0 to bis - 1, and 0 without drawing when bis is 0 or negative. zufall(16)
    // thus yields 0 to 15.
    int zufall(int bis) { return bis <= 0 ? 0 : int(m_zufall.bounded(bis)); }
    // generateDouble() lies in the range from 0 up to but not including 1, so p = 0 is never met
    // and p = 1 is met each time. Behind && or || the call may be skipped, and then no number is
    // drawn.
    bool chance(double p) { return m_zufall.generateDouble() < p; }
    // The list must not be empty, since zufall() answers 0 for size 0 and at(0) needs an element.
    // The result is a reference into the list, so it must not be kept across a change of that
    // list.
    template<typename T>
    const T &eines(const QList<T> &liste) { return liste.at(zufall(int(liste.size()))); }
    // Start times fall on quarter hours: 900 seconds times 0 to 32 gives 08:00 to 16:00.
    QDateTime zeitpunkt(const QDate &tag) { return QDateTime(tag, QTime(8, 0).addSecs(900 * zufall(33))); }
    // Spreads von items evenly over the whole range, in ascending order, for i from 0 to von - 1.
    // With 3652 days and 7304 items two share a day, and the last one gets 7303 * 3652 / 7304 =
    // 3651, which is the last day of the range. The 64-bit product keeps large amounts from
    // overflowing, and max() avoids a division by zero.
    QDate tagNr(qint64 i, qint64 von) const
    {
        return m_ab.addDays(i * (m_ab.daysTo(m_bis) + 1) / std::max<qint64>(von, 1));
    }

    QSqlDatabase &m_db;
    Grossdatenumfang m_umfang;
    QRandomGenerator m_zufall;
    QDate m_heute, m_ab, m_bis;
    QString m_fehler;

    // Database keys in the order they were read or made. m_nutzer and m_nutzernamen run in
    // parallel: the same index in both means the same user.
    QList<int> m_angebote, m_herkunft, m_kategorien, m_raeume, m_nutzer;
    QStringList m_nutzernamen;
    QList<Thema> m_themen;
    int m_platzhalter = 0;
    // First keys of the blocks written by this run. Within a block the keys have no gaps, which is
    // what allows a reference to be formed as first key plus index.
    int m_ersterGuide = 0, m_ersteGruppe = 0, m_ersteFuehrung = 0, m_ersteRaumbelegung = 0;
    QList<Guide> m_guides;
    QList<Adresse> m_adressen;           // the addresses that book (no contact persons)
    // Counts the room bookings made for tours. raumbelegungenAnlegen() continues the key block
    // behind them and makes only as many bookings as are left of the wanted total.
    int m_verknuepfteRaumbelegungen = 0;
};

// Binds the values by position to the question marks in text, in the order of werte. After a
// failed prepare() nothing is bound or executed, and either failure leaves the statement and the
// driver's message in m_fehler.
bool Grossdaten::abfragen(QSqlQuery &abfrage, const QString &text, const QVariantList &werte)
{
    bool ok = abfrage.prepare(text);
    for (int i = 0; ok && i < werte.size(); ++i)
        abfrage.bindValue(i, werte.at(i));
    if (ok && abfrage.exec())
        return true;
    m_fehler = QStringLiteral("Abfrage fehlgeschlagen (%1): %2").arg(text, abfrage.lastError().text());
    return false;
}

// MAX() over an empty table returns one row with NULL, which toInt() turns into 0, so the callers'
// "+ 1" starts the keys at 1. A failed query gives -1 and sets m_fehler.
int Grossdaten::hoechsterSchluessel(const QString &tabelle)
{
    QSqlQuery abfrage(m_db);
    if (!abfragen(abfrage, QStringLiteral("SELECT MAX(zaehler) FROM ") + tabellenname(tabelle)))
        return -1;
    return abfrage.next() ? abfrage.value(0).toInt() : 0;
}

// A failed query looks like an empty table, but it also sets m_fehler. Callers that then try to
// fill the table do no harm, because neu() inserts nothing while an error is noted.
QList<int> Grossdaten::schluessel(const QString &tabelle)
{
    QList<int> liste;
    QSqlQuery abfrage(m_db);
    if (abfragen(abfrage, QStringLiteral("SELECT zaehler FROM %1 ORDER BY zaehler").arg(tabellenname(tabelle))))
        while (abfrage.next())
            liste << abfrage.value(0).toInt();
    return liste;
}

// Inserts one row and returns its key, or 0 on failure. Once m_fehler is set, each further call
// returns at once; a long series of calls therefore needs only one check at its end, and the text
// of the first failure is not overwritten by later calls.
int Grossdaten::neu(const QString &tabelle, const Spaltenwerte &werte)
{
    if (!m_fehler.isEmpty())
        return 0;
    const qint64 zaehler = Zeileeinfuegen(m_db, tabelle, werte, &m_fehler);
    return zaehler < 0 ? 0 : int(zaehler);
}

// Closes a batch. The stages do not look at the outcome of anfuegen(), so an inserter that is not
// passed through here would lose its error and any rows it still holds. The callers chain the
// calls with &&, which leaves the message of the first failing batch in m_fehler.
bool Grossdaten::fertig(Stapeleinfueger &einfueger)
{
    if (einfueger.schreiben())
        return true;
    m_fehler = einfueger.fehler();
    return false;
}

// Offers, origins and categories already present are used; topics, rooms and
// staff users are added for the big office.
bool Grossdaten::stammdaten()
{
    // Each of the three lists is filled with defaults only when its table is empty. Later stages
    // draw from all three with eines() and so depend on none of them being empty.
    m_angebote = schluessel(QStringLiteral("angebote"));
    if (m_angebote.isEmpty())
        for (const char *name : {"Führungen", "Studientage", "Seminare und Fortbildungen"})
            m_angebote << neu(QStringLiteral("angebote"), {{"name", name}, {"vereinfachtemaske", false}});
    m_herkunft = schluessel(QStringLiteral("herkunft"));
    if (m_herkunft.isEmpty())
        for (const auto &[name, kostenstelle] : QList<std::pair<const char *, const char *>>{
                 {"Gedenkstätte", "4100"}, {"Dokumentationszentrum", "4200"}, {"Außenstelle Steinbruch", "4300"}})
            m_herkunft << neu(QStringLiteral("herkunft"), {{"herkunft", name}, {"kostenstelle", kostenstelle}});
    m_kategorien = schluessel(QStringLiteral("kategorien"));
    if (m_kategorien.isEmpty())
        for (const char *name : {"Schulen", "Institutionen", "Privatpersonen", "Presse"})
            m_kategorien << neu(QStringLiteral("kategorien"), {{"kategorie", name}, {"oberkategorie", 0}, {"ebene", 0}});

    // MIN() picks the oldest placeholder if the name occurs more than once, and yields NULL, read
    // as 0, if there is none.
    QSqlQuery platzhalter(m_db);
    if (!abfragen(platzhalter,
                  QStringLiteral("SELECT MIN(zaehler) FROM %1 WHERE name = ?").arg(tabellenname(QStringLiteral("guides"))),
                  {Platzhalterguidename()}))
        return false;
    m_platzhalter = platzhalter.next() ? platzhalter.value(0).toInt() : 0;
    // The placeholder has to exist before guidesAnlegen() asks for the highest guide key; made
    // later, its key could fall into the block that is reserved there.
    if (m_platzhalter == 0)
        m_platzhalter = neu(QStringLiteral("guides"), {{"name", Platzhalterguidename()}, {"vorname", QString()}});

    // arten, laengen and preise belong together by index. Prices at the indexes 2, 3 and 5 are per
    // person, the others per tour, so "Studientag" costs 6 for each participant and "Rundgang" 80
    // in total.
    const QStringList arten = {"Überblicksführung", "Rundgang", "Studientag", "Projekttag", "Seminar", "Workshop"};
    const QList<double> laengen = {1.5, 2.0, 5.0, 5.0, 6.0, 3.0};
    const QList<double> preise = {60, 80, 6, 6, 150, 4};
    const QStringList inhalte = {"Lagergeschichte",  "Zwangsarbeit",      "Befreiung 1945", "Nachkriegszeit",
                                 "Täterbiografien",  "Verfolgte Gruppen", "Erinnerungskultur", "Widerstand",
                                 "Kriegsgefangene",  "Displaced Persons"};
    // Makes 60 topics, grouped by kind. The order matters: fuehrungenAnlegen() takes the first 40
    // for the busy day, which are the first four kinds with their ten subjects each.
    for (int a = 0; a < arten.size(); ++a)
        for (const QString &inhalt : inhalte) {
            // Two kinds share one offer: a = 0 and 1 give 0, 2 and 3 give 1, 4 and 5 give 2. The
            // modulo further down keeps the index valid when the database has fewer than three
            // offers; with two of them, index 2 becomes 0.
            const int angebot = a / 2;
            const bool jePerson = a == 2 || a == 3 || a == 5;
            const int zaehler = neu(QStringLiteral("themen"),
                                    {{"thema", arten.at(a) + QStringLiteral(": ") + inhalt},
                                     {"preis", preise.at(a)},
                                     {"preiserm", preise.at(a) * 0.7},
                                     {"ausgeblendet", false},
                                     {"fuehrungsplanungstitel", inhalt},
                                     {"farbe", int(m_zufall.bounded(0x1000000))},
                                     {"laenge", laengen.at(a)},
                                     {"preismitteilnehmerzahlmul", jePerson},
                                     {"angebot", m_angebote.at(angebot % m_angebote.size())},
                                     {"inraumbuchungenanzeigen", a >= 4},
                                     {"pausenachfuehrung", 0.25}});
            m_themen << Thema{zaehler, angebot % int(m_angebote.size()), laengen.at(a), preise.at(a), jePerson};
            // A row of this table ties an origin to exactly one thing here: one reference column
            // holds a key and the others stay 0.
            neu(QStringLiteral("herkunftzuordnung"), {{"herkunft", eines(m_herkunft)},
                                                      {"guide", 0},
                                                      {"benutzer", 0},
                                                      {"fuehrung", 0},
                                                      {"raum", 0},
                                                      {"thema", zaehler}});
        }
    // The number joins r / 5 and r with two digits, so room 7 becomes "1.07" and room 4 becomes
    // "0.04".
    for (int r = 1; r <= 12; ++r)
        m_raeume << neu(QStringLiteral("raeume"), {{"bezeichnung", QStringLiteral("Seminarraum %1").arg(r)},
                                                   {"nummer", QStringLiteral("%1.%2").arg(r / 5).arg(r, 2, 10, QLatin1Char('0'))},
                                                   {"stockwerk", r < 5 ? "EG" : "1. OG"},
                                                   {"farbe", int(m_zufall.bounded(0x1000000))}});
    // 18 more rooms, without bookings and without drawing from the random
    // numbers (the rest of the office stays as it was); every third of all 30
    // rooms belongs to a site.
    QList<int> raeume = m_raeume;
    // The new keys go only into the local copy. m_raeume stays at twelve rooms, and since the
    // booking stages choose from m_raeume, these 18 stay free. The colour is computed from r for
    // the same reason as there is no draw: the sequence of m_zufall must not move.
    for (int r = 13; r <= 30; ++r)
        raeume << neu(QStringLiteral("raeume"), {{"bezeichnung", QStringLiteral("Seminarraum %1").arg(r)},
                                                 {"nummer", QStringLiteral("%1.%2").arg(r / 5).arg(r, 2, 10, QLatin1Char('0'))},
                                                 {"stockwerk", "2. OG"},
                                                 {"farbe", 0x00E0E0E0 - r}});
    // r counts rooms from 1, hence at(r - 1). The values 3, 6 and so on up to 30 give ten rooms.
    for (int r = 3; r <= raeume.size() && !m_herkunft.isEmpty(); r += 3)
        neu(QStringLiteral("herkunftzuordnung"), {{"herkunft", m_herkunft.at(r % m_herkunft.size())},
                                                  {"guide", 0},
                                                  {"benutzer", 0},
                                                  {"fuehrung", 0},
                                                  {"raum", raeume.at(r - 1)},
                                                  {"thema", 0}});
    // Key and login name are appended in the same pass, which keeps m_nutzer and m_nutzernamen
    // parallel. Only users with an even number may write to the group administration.
    for (int n = 1; n <= 25; ++n) {
        const QString name = QStringLiteral("buero%1").arg(n, 2, 10, QLatin1Char('0'));
        m_nutzer << neu(QStringLiteral("nutzer"), {{"benutzername", name},
                                                   {"passwort", QString()},
                                                   {"name", eines(vornamenFrauen) + QLatin1Char(' ') + eines(nachnamen)},
                                                   {"fuehrungen", true},
                                                   {"fuehrungenschreiben", true},
                                                   {"gruppenverw", true},
                                                   {"gruppenverwschreiben", n % 2 == 0},
                                                   {"raeume", true},
                                                   {"herkunft", QString()}});
        m_nutzernamen << name;
    }
    // This single check covers all the neu() and schluessel() calls above.
    return m_fehler.isEmpty();
}

// Writes the guides with keys counted up from the highest existing one, so the rows in the
// dependent tables can name a guide before its batch is written. The guides' batch is closed first
// and those that refer to it afterwards.
bool Grossdaten::guidesAnlegen()
{
    m_ersterGuide = hoechsterSchluessel(QStringLiteral("guides")) + 1;
    Stapeleinfueger guides(m_db, QStringLiteral("guides"),
                           {"zaehler", "anrede", "name", "vorname", "plz", "ort", "strasse", "handy", "email",
                            "deutsch", "englisch", "franzoesisch", "polnisch", "niederlaendisch", "hebräisch",
                            "sonstige", "angelegtvonnutzernr", "angelegtam", "nichtanwesend", "mo", "di", "mi",
                            "do", "fr", "sa", "so", "farbe", "ausgeschieden", "stundensatz"});
    Stapeleinfueger themen(m_db, QStringLiteral("guidethemen"), {"guidenr", "themennr"});
    Stapeleinfueger angebote(m_db, QStringLiteral("guideangebote"), {"guide", "angebot"});
    Stapeleinfueger herkunft(m_db, QStringLiteral("herkunftzuordnung"),
                             {"herkunft", "guide", "benutzer", "fuehrung", "raum", "thema"});
    Stapeleinfueger zeiten(m_db, QStringLiteral("guidezeiten"),
                           {"guidezaehler", "wiederholend", "wochentag", "wochentagbeginn", "wochentagende", "grund",
                            "wiederholendanfang", "wiederholendende", "ganztaegig"});
    const QStringList wochentage = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag"};
    for (int i = 0; i < m_umfang.guides; ++i) {
        const int zaehler = m_ersterGuide + i;
        const bool frau = chance(0.5);
        const Guide g{eines(nachnamen), eines(frau ? vornamenFrauen : vornamenMaenner)};
        const Ort &ort = eines(orte);
        // The values must stand in the order of the column list above. This list ends at
        // "nichtanwesend"; the seven weekdays and the last three columns are appended below.
        QVariantList zeile = {zaehler,
                              frau ? "Frau" : "Herr",
                              g.name,
                              g.vorname,
                              ort.plz,
                              ort.ort,
                              QStringLiteral("%1 %2").arg(eines(strassen)).arg(1 + zufall(80)),
                              QStringLiteral("0171 %1").arg(1000000 + i),
                              QStringLiteral("guide%1@guides.example").arg(zaehler),
                              true,
                              chance(0.6),
                              chance(0.15),
                              chance(0.08),
                              chance(0.05),
                              chance(0.03),
                              chance(0.05),
                              m_nutzer.first(),
                              QDateTime(m_ab.addDays(zufall(2000)), QTime(10, 0)),
                              false};
        // Monday to Friday are available with a chance of 80 %, Saturday and Sunday with 30 %.
        for (int tag = 0; tag < 7; ++tag)
            zeile << (tag < 5 ? chance(0.8) : chance(0.3));
        // The hourly rate lies between 24 and 33, and one guide in ten is marked as having left.
        zeile << int(m_zufall.bounded(0x1000000)) << chance(0.1) << 24.0 + zufall(10);
        guides.anfuegen(std::move(zeile));
        m_guides << g;
        for (int t = 0; t < 4; ++t)
            themen.anfuegen({zaehler, eines(m_themen).zaehler});
        angebote.anfuegen({zaehler, eines(m_angebote)});
        herkunft.anfuegen({eines(m_herkunft), zaehler, 0, 0, 0, 0});
        // One guide in five has a weekly commitment on a working day from 08:00 to 12:00, valid
        // over the whole range of the data.
        if (chance(0.2))
            zeiten.anfuegen({zaehler, true, eines(wochentage), QTime(8, 0), QTime(12, 0), "feste Verpflichtung",
                             m_ab, m_bis, false});
    }
    return fertig(guides) && fertig(themen) && fertig(angebote) && fertig(herkunft) && fertig(zeiten);
}

// Writes addresses first and contact persons after them. This order keeps index and key in step:
// while no contact person has been made, row i is also entry i of m_adressen. Tours and room
// bookings rely on it when they compute a key as m_ersteGruppe plus index.
bool Grossdaten::gruppenAnlegen()
{
    m_ersteGruppe = hoechsterSchluessel(QStringLiteral("gruppen")) + 1;
    Stapeleinfueger gruppen(m_db, QStringLiteral("gruppen"),
                            {"zaehler", "name", "vorname", "anrede", "organisation", "institution", "institutionint",
                             "ansprechpartnervon", "position", "typ", "kategorie", "sprache", "zahlungsart", "strasse",
                             "plz", "ort", "land", "staat", "telefon", "email", "strassedienst", "plzdienst",
                             "ortdienst", "landdienst", "staatdienst", "teldienst", "email1dienst",
                             "angelegtvonnutzernr", "angelegtam", "letzteaenderung", "letzteaenderungvon",
                             "namespalte", "adressedienstspalte", "adresseprivatspalte", "kategoriespalte",
                             "infosmail", "briefanrede", "geburtsdatum", "geberinnerung"});
    Stapeleinfueger kategorien(m_db, QStringLiteral("gruppennrkategorienr"), {"gruppennr", "kategorienr"});

    // Seven in ten rows are addresses that book; the rest are contact persons
    // of institutions.
    const int anzahl = m_umfang.gruppen;
    // With 1000 rows, 700 become addresses and 300 contact persons. A single row would give 7 / 10
    // = 0, so at least one address is asked for.
    const int adressen = std::max(1, anzahl * 7 / 10);
    QList<int> institutionen;
    for (int i = 0; i < anzahl; ++i) {
        const int zaehler = m_ersteGruppe + i;
        const bool frau = chance(0.5);
        const QString anrede = frau ? QStringLiteral("Frau") : QStringLiteral("Herr");
        const QString vorname = eines(frau ? vornamenFrauen : vornamenMaenner);
        const QString name = eines(nachnamen);
        const Ort &ort = eines(orte);
        const QString strasse = QStringLiteral("%1 %2").arg(eines(strassen)).arg(1 + zufall(120));
        // The creation day lies between the start of the range and the reference day, both
        // included; the time lies between 09:00 and 16:59.
        const QDateTime angelegt(m_ab.addDays(zufall(int(m_ab.daysTo(m_heute)) + 1)), QTime(9, 0).addSecs(60 * zufall(480)));
        const int kategorie = eines(m_kategorien);
        QVariantList zeile;
        // If chance has produced no institution so far, a contact person would have nobody to
        // belong to, and the row becomes one more address. As soon as an institution exists beyond
        // the limit, all remaining rows are contact persons, so no address follows a contact
        // person.
        if (i < adressen || institutionen.isEmpty()) {
            Adresse a;
            const bool institution = chance(0.6);
            // 70 % of the 60 % institutions are schools, which makes 42 % of the addresses; 18 %
            // are other institutions and 40 % private persons. For private persons the second draw
            // does not take place.
            a.schule = institution && chance(0.7);
            a.zahlungsart = eines(zahlungsarten);
            a.bundesland = QString::fromUtf8(ort.land);
            if (institution) {
                a.typ = a.schule ? eines(schulformen) : eines(einrichtungsarten);
                a.anzeigename = QStringLiteral("%1 %2 %3").arg(a.typ, eines(strassen), QString::fromUtf8(ort.ort));
                a.kategorie = a.schule ? QStringLiteral("Schulen") : QStringLiteral("Institutionen");
                // An institution fills the organisation and the "dienst" columns and leaves the
                // personal name and private address blank; the private person below does the
                // reverse. All three row forms supply 37 values in column order, and the two
                // birthday columns follow after the branches.
                zeile = {zaehler, QString(), QString(), QString(), a.anzeigename, true, 1, 0, QString(), a.typ,
                         a.kategorie, eines(sprachen), a.zahlungsart, QString(), QString(), QString(), QString(),
                         QString(), QString(), QString(), strasse, ort.plz, ort.ort, ort.land, "Deutschland",
                         QStringLiteral("0%1 %2").arg(500 + zufall(400)).arg(100000 + zufall(900000)),
                         QStringLiteral("info%1@schule.example").arg(zaehler), eines(m_nutzer), angelegt,
                         angelegt.addDays(zufall(300)), eines(m_nutzernamen), QString(),
                         anschriftspalte(strasse, ort.plz, ort.ort, ort.land, "Deutschland"), QString(), a.kategorie,
                         true, "Sehr geehrte Damen und Herren"};
                // Stores the index the entry is about to get, so it has to come before the append
                // to m_adressen.
                institutionen << int(m_adressen.size());
            } else {
                a.typ = QStringLiteral("Familie/Privat");
                a.anzeigename = Personennameformatieren(name, vorname, false);
                a.kategorie = QStringLiteral("Privatpersonen");
                zeile = {zaehler, name, vorname, anrede, QString(), false, 0, 0, QString(), a.typ, a.kategorie,
                         "deutsch", a.zahlungsart, strasse, ort.plz, ort.ort, ort.land, "Deutschland",
                         QStringLiteral("0%1 %2").arg(500 + zufall(400)).arg(100000 + zufall(900000)),
                         QStringLiteral("%1.%2.%3@mail.example").arg(vorname, name).arg(zaehler).toLower(), QString(),
                         QString(), QString(), QString(), QString(), QString(), QString(), eines(m_nutzer), angelegt,
                         angelegt.addDays(zufall(300)), eines(m_nutzernamen), a.anzeigename, QString(),
                         anschriftspalte(strasse, ort.plz, ort.ort, ort.land, "Deutschland"), a.kategorie, chance(0.5),
                         frau ? "Sehr geehrte Frau" : "Sehr geehrter Herr"};
            }
            m_adressen << a;
        } else {
            // A contact person of a random institution.
            const int index = eines(institutionen);
            // A changeable reference, because the contact person is entered into the institution.
            // It stays valid since nothing is appended to m_adressen in this branch.
            Adresse &einrichtung = m_adressen[index];
            const int von = m_ersteGruppe + index;
            const QString position = einrichtung.schule ? QStringLiteral("Lehrkraft") : QStringLiteral("Ansprechpartner");
            // The first contact person drawn becomes the one that tours name as their contact;
            // later ones get their row but do not replace it. An institution that is never drawn
            // keeps kontakt = 0 and a blank name.
            if (einrichtung.kontakt == 0) {
                einrichtung.kontakt = zaehler;
                einrichtung.kontaktname = anrede + QLatin1Char(' ') + vorname + QLatin1Char(' ') + name;
            }
            zeile = {zaehler, name, vorname, anrede, einrichtung.anzeigename, false, 0, von, position,
                     einrichtung.typ, einrichtung.kategorie, "deutsch", QString(), QString(), QString(), QString(),
                     QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                     QString(), QStringLiteral("0%1 %2").arg(500 + zufall(400)).arg(100000 + zufall(900000)),
                     QStringLiteral("%1.%2.%3@schule.example").arg(vorname.left(1), name).arg(zaehler).toLower(),
                     eines(m_nutzer), angelegt, angelegt.addDays(zufall(300)), eines(m_nutzernamen),
                     namespalte(einrichtung.anzeigename, name, vorname, position), QString(), QString(),
                     einrichtung.kategorie, false, frau ? "Sehr geehrte Frau" : "Sehr geehrter Herr"};
        }
        // About one address in a hundred (one person in sixty) has a birthday with a reminder.
        const bool geburtstag = !zeile.at(1).toString().isEmpty() && chance(1.0 / 60);
        // The years run from 1940 to 2004, plus up to 364 days. The reminder flag is set exactly
        // where a date is written, and rows without a personal name get neither.
        zeile << (geburtstag ? QVariant(QDate(1940 + zufall(65), 1, 1).addDays(zufall(365))) : QVariant())
              << geburtstag;
        gruppen.anfuegen(std::move(zeile));
        kategorien.anfuegen({zaehler, kategorie});
    }
    return fertig(gruppen) && fertig(kategorien);
}

// Writes the tours and everything that hangs on a single tour: linked room booking, further guide,
// guide request and web request. Runs after guides and groups, whose key blocks and lists it uses,
// and before raumbelegungenAnlegen(), which needs the number of rooms booked here.
bool Grossdaten::fuehrungenAnlegen()
{
    m_ersteFuehrung = hoechsterSchluessel(QStringLiteral("fuehrungen")) + 1;
    m_ersteRaumbelegung = hoechsterSchluessel(QStringLiteral("raumbelegungen")) + 1;
    // Checked only while no error is noted, so that the message of a failed key query above is
    // kept. Without addresses the draw in the loop would have no element to return.
    if (m_fehler.isEmpty() && m_adressen.isEmpty() && m_umfang.fuehrungen > 0) {
        m_fehler = QStringLiteral("Ohne Adressen lassen sich keine Führungen anlegen.");
        return false;
    }
    Stapeleinfueger fuehrungen(
        m_db, QStringLiteral("fuehrungen"),
        {"zaehler",          "von",                  "bis",
         "gruppennr",        "angelegtvonnutzernr",  "angelegtam",
         "letzteaenderung",  "zahlungsart",          "themennr",
         "teilnehmerzahl",   "anreise",              "sprache",
         "guidenr",          "bestaetigt",           "ermaessigt",
         "bezahlt",          "zahlungsdatum",        "nichterschienen",
         "ankunft",          "ansprechpartner",      "ansprechpartnernr",
         "buchungsnr",       "raumbelegungszaehler", "anreiseart",
         "preis",            "letzteaenderungvon",   "kategorie",
         "storno",           "absage",               "reserviertbis",
         "gesplittetvon",    "subthema",             "herkunft",
         "angebot",          "exportiert",           "zuzahlendeteilnehmer",
         "gruppenbeschreibung", "gruppentyp",        "gebuchteguidesspalte",
         "gruppenland",      "gruppenbundesland",    "gesamtpreisspalte"});
    Stapeleinfueger raumbelegungen(m_db, QStringLiteral("raumbelegungen"),
                                   {"zaehler", "raumnr", "von", "bis", "bemerkungen", "gruppennr",
                                    "angelegtvonnutzernr", "angelegtam", "artderveranstaltung", "zahlungsart", "guide",
                                    "teilnehmerzahl", "ansprechpartner", "ansprechpartnernr", "preis", "herkunft"});
    Stapeleinfueger raeume(m_db, QStringLiteral("fuehrungenraeume"), {"uid", "fuehrung", "raumbuchung"});
    Stapeleinfueger weitereGuides(m_db, QStringLiteral("guidefuehrungen"), {"fuehrung", "guide"});
    Stapeleinfueger anfragen(m_db, QStringLiteral("guideanfragenabsagen"),
                             {"guide", "fuehrung", "anfrageguide", "anfrageguidetyp", "absageguide", "absageguidetyp"});

    Stapeleinfueger webanfragen(m_db, QStringLiteral("webbuchungsanfrage"),
                                {"fuehrungsnr", "gruppennr", "datum", "gruppenname", "angelegtam"});
    const int anzahl = m_umfang.fuehrungen;
    // The tours of the busy day are the last ones: with 1000 tours and 100 for planning, the
    // indexes 900 to 999. clamp() treats a negative number as 0 and limits the share to the total.
    const int ersterPlanungsindex = anzahl - std::clamp(m_umfang.planungsfuehrungen, 0, anzahl);
    const QDate planungstag = Grossdatenplanungstag(m_umfang);
    // At most half of the room bookings belong to tours, and at most one to each. With 1000 tours
    // and 400 bookings the target is 200 and the chance per tour 0.2, which spreads the bookings
    // over all years instead of giving them to the first 200 tours.
    const int raumziel = std::min(m_umfang.raumbelegungen / 2, anzahl);
    const double raumanteil = anzahl > 0 ? double(raumziel) / anzahl : 0;
    // Booking numbers count separately for each year in which a booking was made.
    QHash<int, int> zaehlerJeJahr;
    for (int i = 0; i < anzahl; ++i) {
        const int zaehler = m_ersteFuehrung + i;
        // the busy day: 08:00 to 18:00 over 40 topics, a third without guide, 40 % unconfirmed
        const bool planung = i >= ersterPlanungsindex;
        const QDate tag = planung ? planungstag : tagNr(i, anzahl);
        const QDateTime von = planung ? QDateTime(tag, QTime(8, 0).addSecs(900 * zufall(36))) : zeitpunkt(tag);
        // On the busy day only the first 40 topics are used, or fewer if there are not that many.
        const Thema &thema = planung ? m_themen.at(zufall(int(std::min<qsizetype>(40, m_themen.size())))) : eines(m_themen);
        // Tours of the busy day last two hours at most and end by 18:00. A start at 16:45 with a
        // two-hour topic would end at 18:45 and is cut to 18:00. All other tours take the full
        // length of their topic.
        const QDateTime bis = planung ? std::min(von.addSecs(qint64(std::min(thema.laenge, 2.0) * 3600)), QDateTime(tag, QTime(18, 0)))
                                      : von.addSecs(qint64(thema.laenge * 3600));
        const int adressindex = zufall(int(m_adressen.size()));
        const Adresse &adresse = m_adressen.at(adressindex);
        const bool vergangen = tag < m_heute;
        const bool storno = chance(0.04);
        const bool absage = !storno && chance(0.01);
        // A cancelled tour, by storno or absage, is never confirmed. Otherwise past tours are all
        // confirmed, and upcoming ones as well as those of the busy day in 60 % of the cases.
        const bool bestaetigt = !storno && !absage && (planung ? chance(0.6) : (vergangen || chance(0.6)));
        // School groups have 15 to 30 participants, two of whom do not pay, so at least 13 remain.
        // Other groups have 2 to 21, who all pay.
        const int teilnehmer = adresse.schule ? 15 + zufall(16) : 2 + zufall(20);
        const int zahlende = adresse.schule ? teilnehmer - 2 : teilnehmer;
        // The factor 0.7 is the one stammdaten() uses for the reduced price of a topic; both have
        // to change together.
        const double preis = adresse.schule ? thema.preis * 0.7 : thema.preis;
        const QString zahlungsart = adresse.zahlungsart;
        const bool bezahlt = vergangen && zahlungsart == u"bar";
        const QString sprache = eines(sprachen);
        // -1 means no guide yet and is written as the placeholder. Cancelled tours get none; the
        // others lack one in a third of the cases on the busy day, in 5 % in the past and in 40 %
        // in the future. The draw needs at least one guide, which Grossdatenumfangpruefen()
        // demands as soon as tours are wanted.
        const int guideindex =
            (storno || absage || chance(planung ? 1.0 / 3 : (vergangen ? 0.05 : 0.4))) ? -1 : zufall(int(m_guides.size()));
        const QString guidespalte =
            guideindex < 0 ? Platzhalterguidename()
                           : Personennameformatieren(m_guides.at(guideindex).name, m_guides.at(guideindex).vorname, false);
        // A booking is made 7 to 96 days before its tour, so the year of the booking number can be
        // the one before the tour.
        const QDateTime angelegt(tag.addDays(-7 - zufall(90)), QTime(9, 0).addSecs(60 * zufall(480)));
        // The 37th booking made in a year gets "00037/" and that year. The modulo holds the number
        // at five digits: after 99999 comes 00000.
        const int nummer = ++zaehlerJeJahr[angelegt.date().year()] % 100000;
        const QString buchungsnr = QStringLiteral("%1/%2").arg(nummer, 5, 10, QLatin1Char('0')).arg(angelegt.date().year());

        int raumbuchung = 0;
        // Two conditions limit the linked bookings: the draw spreads them, and the comparison with
        // raumziel stops them at the target. The final count may stay below it;
        // raumbelegungenAnlegen() then makes up the difference.
        if (!storno && m_verknuepfteRaumbelegungen < raumziel && chance(raumanteil)) {
            raumbuchung = m_ersteRaumbelegung + m_verknuepfteRaumbelegungen++;
            raumbelegungen.anfuegen({raumbuchung, eines(m_raeume), von, bis, "Führung", m_ersteGruppe + adressindex,
                                     eines(m_nutzer), angelegt, "Führung", zahlungsart,
                                     guideindex < 0 ? m_platzhalter : m_ersterGuide + guideindex, teilnehmer,
                                     adresse.kontaktname, adresse.kontakt, 0.0, eines(m_herkunft)});
            // The link table carries the connection for the tour's first row, which also names the
            // booking in its own column below.
            raeume.anfuegen({1, zaehler, raumbuchung});
        }

        // One tour in fifty is split: the next row is its second part.
        const int teile = (i + 1 < anzahl && chance(0.02)) ? 2 : 1;
        // A split tour uses two of the wanted rows. Both parts share time, address, topic and
        // booking number, and both name the first part's key in "gesplittetvon", the first part
        // included.
        for (int teil = 0; teil < teile; ++teil) {
            const int schluessel = zaehler + teil;
            // The first part keeps the guide drawn above; the second gets its own in 70 % of the
            // cases and otherwise the placeholder.
            const int guide = teil == 0 ? guideindex : (chance(0.7) ? zufall(int(m_guides.size())) : -1);
            // Halves the group without losing anyone: 25 participants give (25 + 1) / 2 = 13 and
            // 25 / 2 = 12.
            const int teilnehmerTeil = teile == 1 ? teilnehmer : (teilnehmer + 1 - teil) / 2;
            const int zahlendeTeil = teile == 1 ? zahlende : teilnehmerTeil;
            // Several values depend on the state worked out above. A reservation deadline goes to
            // half of the open, unconfirmed tours, three days before the tour but not before the
            // reference day. Tours paid by invoice count as exported once they are more than 30
            // days old. The total is price times paying participants for topics priced per person:
            // a school with 25 participants at 6 * 0.7 = 4.2 pays 23 * 4.2 = 96.6. The guide's
            // name column has to match the guide key of the same row.
            fuehrungen.anfuegen(
                {schluessel,
                 von,
                 bis,
                 m_ersteGruppe + adressindex,
                 eines(m_nutzer),
                 angelegt,
                 angelegt.addDays(zufall(5)),
                 zahlungsart,
                 thema.zaehler,
                 teilnehmerTeil,
                 thema.angebot == 0 ? "Besucherservice" : "Bildung und Vermittlung",
                 sprache,
                 guide < 0 ? m_platzhalter : m_ersterGuide + guide,
                 bestaetigt,
                 adresse.schule,
                 bezahlt,
                 bezahlt ? QVariant(tag) : QVariant(),
                 vergangen && chance(0.01),
                 von.addSecs(-900),
                 adresse.kontaktname,
                 adresse.kontakt,
                 buchungsnr,
                 teil == 0 && raumbuchung ? QVariant(raumbuchung) : QVariant(),
                 adresse.schule ? "Reisebus" : "Bahn",
                 preis,
                 eines(m_nutzernamen),
                 adresse.kategorie,
                 storno,
                 absage,
                 (planung || !vergangen) && !bestaetigt && !storno && !absage && chance(0.5) ? QVariant(std::max(m_heute, tag.addDays(-3)))
                                                                               : QVariant(),
                 teile == 2 ? QVariant(zaehler) : QVariant(),
                 0,
                 eines(m_herkunft),
                 m_angebote.at(thema.angebot),
                 vergangen && zahlungsart == u"rechnung" && tag.daysTo(m_heute) > 30 ? QVariant(QDateTime(tag.addDays(14), QTime(7, 30)))
                                                                                     : QVariant(),
                 zahlendeTeil,
                 adresse.anzeigename,
                 adresse.typ,
                 guide == guideindex ? guidespalte
                                     : (guide < 0 ? Platzhalterguidename()
                                                  : Personennameformatieren(m_guides.at(guide).name, m_guides.at(guide).vorname, false)),
                 "Deutschland",
                 adresse.bundesland,
                 thema.jePerson ? preis * zahlendeTeil : preis});
        }
        if (planung && chance(0.1))
            webanfragen.anfuegen({zaehler, m_ersteGruppe + adressindex, von, adresse.anzeigename, angelegt});
        // A further guide is added to one in twenty tours that have a guide and are not split.
        if (guideindex >= 0 && teile == 1 && chance(0.05))
            weitereGuides.anfuegen({zaehler, m_ersterGuide + zufall(int(m_guides.size()))});
        // One tour in five has a request to a guide, sent the day after the booking; 40 % of these
        // are declined a day later, and the rest leave the two refusal columns NULL.
        if (chance(0.2)) {
            const QDateTime anfrage = angelegt.addDays(1);
            const bool abgesagt = chance(0.4);
            anfragen.anfuegen({m_ersterGuide + zufall(int(m_guides.size())), zaehler, anfrage, "E-Mail",
                               abgesagt ? QVariant(anfrage.addDays(1)) : QVariant(),
                               abgesagt ? QVariant("telefonisch") : QVariant()});
        }
        // Skips the index whose key the second part has taken. Without this the next tour would
        // reuse that key, and the total would exceed the wanted number.
        i += teile - 1;
    }
    return fertig(fuehrungen) && fertig(raumbelegungen) && fertig(raeume) && fertig(weitereGuides) &&
           fertig(anfragen) && fertig(webanfragen);
}

// Room bookings of their own (meetings, events), one in five as a weekly
// series of four.
bool Grossdaten::raumbelegungenAnlegen()
{
    Stapeleinfueger raumbelegungen(m_db, QStringLiteral("raumbelegungen"),
                                   {"zaehler", "raumnr", "von", "bis", "bemerkungen", "gruppennr",
                                    "angelegtvonnutzernr", "angelegtam", "artderveranstaltung", "teilnehmerzahl",
                                    "preis", "herkunft", "serienzaehler"});
    const QStringList arten = {"Teamsitzung", "Fortbildung", "Vortrag", "Filmvorführung", "Lesung"};
    // The rest after the tours' bookings, so both together give exactly the wanted total. It
    // cannot be negative, because tours take at most half.
    const int eigene = m_umfang.raumbelegungen - m_verknuepfteRaumbelegungen;
    // The loop head has no step, since the inner loop advances i once per row written. A series is
    // therefore counted with all its rows.
    for (int i = 0; i < eigene;) {
        const QDateTime von = zeitpunkt(tagNr(i, eigene));
        // A series near the end is shortened to what is left: with 10 bookings and i = 8 it has
        // two weeks instead of four.
        const int serie = chance(0.2) ? std::min(4, eigene - i) : 1;
        // Computed from i before the inner loop moves it; the rows of the series then take erster,
        // erster + 1 and so on. A series also carries this first key as its common number, while a
        // single booking has NULL there.
        const int erster = m_ersteRaumbelegung + m_verknuepfteRaumbelegungen + i;
        const int raum = eines(m_raeume);
        const QString art = eines(arten);
        const QVariant gruppe = chance(0.5) ? QVariant(m_ersteGruppe + zufall(int(m_adressen.size()))) : QVariant();
        for (int woche = 0; woche < serie; ++woche, ++i)
            raumbelegungen.anfuegen({erster + woche, raum, von.addDays(7 * woche), von.addDays(7 * woche).addSecs(7200),
                                     art, gruppe, eines(m_nutzer), von.addDays(-30), art, 10 + zufall(40),
                                     double(zufall(3) * 50), eines(m_herkunft),
                                     serie > 1 ? QVariant(erster) : QVariant()});
    }
    // Tour bookings and own bookings together fill the block of m_umfang.raumbelegungen keys, so
    // the extra bookings for the busy day and the month start right behind it.
    int zaehler = m_ersteRaumbelegung + m_umfang.raumbelegungen;
    // Writes one extra booking and moves the key on, so it has to be used for each row added from
    // here on.
    const auto belegen = [&](const QDateTime &von, const QDateTime &bis, int raum) {
        const QString art = eines(arten);
        raumbelegungen.anfuegen({zaehler++, raum, von, bis, art,
                                 chance(0.5) ? QVariant(m_ersteGruppe + zufall(int(m_adressen.size()))) : QVariant(),
                                 eines(m_nutzer), von.addDays(-30), art, 10 + zufall(40), double(zufall(3) * 50),
                                 eines(m_herkunft), QVariant()});
    };
    const QDate planungstag = Grossdatenplanungstag(m_umfang);
    // With twelve rooms the first 48 bookings give each room four; the 49th starts again at the
    // first room.
    for (int i = 0; i < m_umfang.planungsraumbelegungen; ++i) {
        // four bookings to a room, at random times of the day, so that they overlap
        const int raum = m_raeume.at((i / 4) % m_raeume.size());
        // Starts lie between 07:00 and 17:45, and lengths between 30 minutes and three and a
        // quarter hours.
        QDateTime von(planungstag, QTime(7, 0).addSecs(900 * zufall(44)));
        QDateTime bis = von.addSecs(900 * (2 + zufall(12)));
        // The first two bookings are fixed edge cases for a day view: one runs past midnight until
        // 02:00, the other ends exactly at midnight. They are exempt from the cut at 20:00 that
        // applies to all others; a booking from 17:45 to 21:00 would end at 20:00.
        if (i == 0)
            bis = QDateTime(planungstag.addDays(1), QTime(2, 0));
        else if (i == 1)
            bis = QDateTime(planungstag.addDays(1), QTime(0, 0));
        else if (bis > QDateTime(planungstag, QTime(20, 0)))
            bis = QDateTime(planungstag, QTime(20, 0));
        belegen(von, bis, raum);
    }
    const QDate monatserster(m_heute.year(), m_heute.month(), 1);
    for (int i = 0; i < m_umfang.mehrtagesraumbelegungen; ++i) {
        // Starts on any day of the reference month and ends one to four days later, between 12:00
        // and 17:00, so a booking may reach into the next month.
        const QDateTime von = zeitpunkt(monatserster.addDays(zufall(monatserster.daysInMonth())));
        belegen(von, QDateTime(von.date().addDays(1 + zufall(4)), QTime(12 + zufall(6), 0)), eines(m_raeume));
    }
    return fertig(raumbelegungen);
}

// Writes change log entries in ascending order of day from the start of the range to the reference
// day. They point into the key blocks of tours and groups, so both stages must have run.
bool Grossdaten::historieAnlegen()
{
    Stapeleinfueger historie(m_db, QStringLiteral("nutzerhistorie"),
                             {"nutzer", "datum", "vorgang", "datensatzzaehler", "tabellenname", "pcname", "feldname",
                              "feldwert", "neuerfeldwert"});
    const int anzahl = m_umfang.historie;
    const int tage = int(m_ab.daysTo(m_heute)) + 1;
    for (int i = 0; i < anzahl; ++i) {
        // The product is formed in 64 bits: two million entries times 3000 days is six billion,
        // more than an int holds.
        const QDateTime datum(m_ab.addDays(qint64(i) * tage / std::max(anzahl, 1)),
                              QTime(8, 0).addSecs(zufall(10 * 3600)));
        const QString nutzer = eines(m_nutzernamen);
        const QString pc = QStringLiteral("BUCHUNG-PC%1").arg(1 + zufall(8));
        // One draw decides the kind: 30 % creations, 60 % changes to a tour, 7 % changed phone
        // numbers of an address and 3 % deletions.
        const double art = m_zufall.generateDouble();
        if (art < 0.3) {
            historie.anfuegen({nutzer, datum, "Datensatz angelegt", m_ersteFuehrung + zufall(std::max(m_umfang.fuehrungen, 1)),
                               "fuehrungen", pc, QString(), QString(), QString()});
        } else if (art < 0.9) {
            const QString feld = eines(aenderungsfelder);
            historie.anfuegen({nutzer, datum, "Datensatz geändert", m_ersteFuehrung + zufall(std::max(m_umfang.fuehrungen, 1)),
                               "fuehrungen", pc, feld, QString::number(zufall(40)), QString::number(zufall(40))});
        } else if (art < 0.97) {
            historie.anfuegen({nutzer, datum, "Datensatz geändert", m_ersteGruppe + zufall(std::max(m_umfang.gruppen, 1)),
                               "gruppen", pc, "telefon", QString(), QStringLiteral("0511 %1").arg(100000 + zufall(900000))});
        } else {
            historie.anfuegen({nutzer, datum, "Datensatz gelöscht", m_ersteFuehrung + zufall(std::max(m_umfang.fuehrungen, 1)),
                               "fuehrungen", pc, QString(), QString(), QString()});
        }
    }
    return fertig(historie);
}

bool Grossdaten::guidezusaetzeAnlegen()
{
    // In this method the local generator hides the member function zufall(). eines() and chance()
    // would still draw from m_zufall, so they are not used here.
    QRandomGenerator zufall(20260122);
    if (schluessel(QStringLiteral("treffpunkte")).isEmpty())
        for (const char *ort : {"Haupteingang", "Besucherzentrum", "Parkplatz Nord", "Bushaltestelle", "Torhaus",
                                "Seminargebäude"})
            neu(QStringLiteral("treffpunkte"), {{"treffpunkt", ort}});
    // The order counts: German has to come first, because the loop below gives the first entry to
    // every guide and draws only from the rest.
    QList<int> sprachen;
    for (const char *sprache : {"deutsch", "englisch", "französisch", "polnisch", "niederländisch", "hebräisch"})
        sprachen << namensschluessel(QStringLiteral("sprachen"), QStringLiteral("sprache"), QString::fromUtf8(sprache));
    if (!m_fehler.isEmpty())
        return false;

    Stapeleinfueger hostsprachen(m_db, QStringLiteral("guidehostsprachen"), {"guide", "host", "sprache"});
    for (int i = 0; i < m_guides.size(); ++i) {
        hostsprachen.anfuegen({m_ersterGuide + i, 0, sprachen.first()});
        QList<int> weitere = sprachen.mid(1);
        // takeAt() removes the drawn language from the guide's own copy, so none comes up twice.
        // With n = 2 the first draw is among five languages and the second among four.
        for (int n = int(zufall.bounded(3)); n > 0; --n)
            hostsprachen.anfuegen({m_ersterGuide + i, 0, weitere.takeAt(int(zufall.bounded(int(weitere.size()))))});
    }
    Stapeleinfueger interesse(m_db, QStringLiteral("interesseanfuehrung"), {"fuehrung", "guide"});
    if (!m_guides.isEmpty())
        for (int i = 0; i < m_umfang.fuehrungen; ++i)
            if (zufall.generateDouble() < 0.02)
                interesse.anfuegen({m_ersteFuehrung + i, m_ersterGuide + int(zufall.bounded(int(m_guides.size())))});
    return fertig(hostsprachen) && fertig(interesse);
}

// Takes the lowest key when the name occurs several times. Returns 0 when the query or the insert
// fails, with the reason in m_fehler. spalte goes into the statement without quoting, so it must
// be a plain column name from the code and never a value from outside.
int Grossdaten::namensschluessel(const QString &tabelle, const QString &spalte, const QString &name)
{
    QSqlQuery abfrage(m_db);
    if (!abfragen(abfrage, QStringLiteral("SELECT MIN(zaehler) FROM %1 WHERE %2 = ?").arg(tabellenname(tabelle), spalte),
                  {name}))
        return 0;
    const int zaehler = abfrage.next() ? abfrage.value(0).toInt() : 0;
    return zaehler > 0 ? zaehler : neu(tabelle, {{spalte, name}});
}

bool Grossdaten::statistikeingabenAnlegen()
{
    const int anzahl = m_umfang.statistikeingaben;
    // Without wanted entries the origins, counting points and percentages are not made either.
    if (anzahl <= 0)
        return true;
    const QString h = QStringLiteral("herkunft"), p = QStringLiteral("besucherzaehlpunkte"), n = QStringLiteral("name");
    const int kvt = namensschluessel(h, h, QStringLiteral("KVT"));
    const int wdt = namensschluessel(h, h, QStringLiteral("WDT"));
    const int kapelle = namensschluessel(p, n, QStringLiteral("KVT: Kapelle"));
    const int doku = namensschluessel(p, n, QStringLiteral("KVT: Dokuzentrum"));
    const int aussen = namensschluessel(p, n, QStringLiteral("KVT: Außengelände"));
    const int einzel = namensschluessel(p, n, QStringLiteral("WDT: Einzelbesucher"));
    // One percentage per month of the data's years.
    QMap<QPair<int, int>, double> prozent;
    Stapeleinfueger saetze(m_db, QStringLiteral("besucherprozentsaetze"), {"monat", "jahr", "prozentsatz"});
    // Gives 120 rows for the ten years, each with a rate from 10.0 to 49.9. The map keeps the same
    // rates for the entries below, so the derived counts agree with the stored percentages.
    for (QDate monat(m_ab.year(), 1, 1); monat <= m_bis; monat = monat.addMonths(1)) {
        const double satz = 10 + zufall(40) + zufall(10) / 10.0;
        prozent.insert({monat.year(), monat.month()}, satz);
        saetze.anfuegen({monat.month(), monat.year(), satz});
    }
    if (!fertig(saetze))
        return false;
    Stapeleinfueger eingaben(m_db, QStringLiteral("statistikeingaben"),
                             {"zaehler", "datum", "besucheranzahl", "besucherzaehlpunkt", "angelegtam", "angelegtvon",
                              "herkunft", "automberechnetfuer", "automberechnetvon"});
    const int erster = hoechsterSchluessel(QStringLiteral("statistikeingaben")) + 1;
    const int tage = int(m_ab.daysTo(m_heute)) + 1;
    // A day: the chapel and the documentation centre of KVT (the latter with
    // its derived outdoor count) and the single visitors of WDT twice.
    for (int i = 0; i < anzahl; i += 5) {
        const QDate tag = m_ab.addDays(qint64(i) * tage / anzahl);
        const QString von = eines(m_nutzernamen);
        const QDateTime angelegt(tag, QTime(17, 30));
        const int z = erster + i;
        const int besucher = 50 + zufall(400);
        // Each day of the loop lies in a month for which a rate was stored above. If no derived
        // number results, 0 is written.
        const int abgeleitet =
            Abgeleiteteanzahl(besucher, prozent.value({tag.year(), tag.month()})).value_or(0);
        eingaben.anfuegen({z, QDateTime(tag, QTime(9, 0)), 20 + zufall(200), kapelle, angelegt, von, kvt, QVariant(),
                           QVariant()});
        // The counted entry and the derived one refer to each other: z + 1 names z + 2 in
        // "automberechnetfuer", and z + 2 names z + 1 in "automberechnetvon". The keys are
        // computed beforehand, so both rows can be written without a later update.
        eingaben.anfuegen({z + 1, QDateTime(tag, QTime(14, 0)), besucher, doku, angelegt, von, kvt, z + 2, QVariant()});
        eingaben.anfuegen({z + 2, QDateTime(tag, QTime(14, 0)), abgeleitet, aussen, angelegt, von, kvt, QVariant(),
                           z + 1});
        eingaben.anfuegen({z + 3, QDateTime(tag, QTime(9, 0)), 5 + zufall(120), einzel, angelegt, von, wdt, QVariant(),
                           QVariant()});
        eingaben.anfuegen({z + 4, QDateTime(tag, QTime(14, 0)), 5 + zufall(120), einzel, angelegt, von, wdt, QVariant(),
                           QVariant()});
    }
    return fertig(eingaben);
}

// The office's own appointments of the reference day's month, between 08:00
// and 17:45 and one to four hours long; one in ten runs over midnight.
bool Grossdaten::aktivitaetenAnlegen()
{
    Stapeleinfueger aktivitaeten(m_db, QStringLiteral("aktivitaeten"),
                                 {"beginn", "ende", "name", "standort", "bemerkungen", "angelegtvonnutzernr",
                                  "angelegtam", "letzteaenderung"});
    const QStringList namen = {"Teamsitzung", "Fortbildung", "Abstimmung", "Inventur", "Besprechung"};
    const QDate erster(m_heute.year(), m_heute.month(), 1);
    const int tage = erster.daysInMonth();
    const int anzahl = m_umfang.aktivitaeten;
    for (int i = 0; i < anzahl; ++i) {
        // Spreads the appointments evenly over the days of the month: with 60 entries and 30 days
        // there are two a day.
        const QDateTime beginn = zeitpunkt(erster.addDays(qint64(i) * tage / std::max(anzahl, 1)));
        const QDateTime ende = chance(0.1) ? QDateTime(beginn.date().addDays(1), QTime(1 + zufall(8), 0))
                                           : beginn.addSecs(3600 * (1 + zufall(4)));
        const QDateTime angelegt = beginn.addDays(-30);
        aktivitaeten.anfuegen({beginn, ende, eines(namen), QStringLiteral("Raum %1").arg(1 + zufall(12)),
                               QStringLiteral("Bitte Unterlagen mitbringen."), eines(m_nutzer), angelegt, angelegt});
    }
    return fertig(aktivitaeten);
}

// Notes of the info board spread over the five years up to the reference day:
// most for everyone, some for nobody in particular, some for one user.
bool Grossdaten::infosAnlegen()
{
    Stapeleinfueger infos(m_db, QStringLiteral("infos"),
                          {"eintragsdatum", "nutzername", "nutzernr", "wichtig", "bemerkungen", "angelegtvonnutzernr",
                           "letzteaenderung", "angelegtam", "fuer"});
    const QDate ab = m_heute.addYears(-5);
    const int tage = int(ab.daysTo(m_heute)) + 1;
    const int anzahl = m_umfang.infos;
    for (int i = 0; i < anzahl; ++i) {
        const QDateTime datum(ab.addDays(qint64(i) * tage / std::max(anzahl, 1)), QTime(8, 0).addSecs(zufall(10 * 3600)));
        // An index and not a key, because it has to pick the name and the number of the same user
        // from the two parallel lists.
        const int sender = zufall(int(m_nutzer.size()));
        const double art = m_zufall.generateDouble();
        // 70 % are addressed to "Jeder", 10 % have no recipient and 20 % name a single user.
        const QString fuer = art < 0.7 ? QStringLiteral("Jeder") : art < 0.8 ? QString() : m_nutzernamen.at(zufall(int(m_nutzernamen.size())));
        infos.anfuegen({datum, m_nutzernamen.at(sender), m_nutzer.at(sender), chance(0.1),
                        QStringLiteral("Hinweis %1: bitte beachten.").arg(i + 1), m_nutzer.at(sender), datum, datum, fuer});
    }
    return fertig(infos);
}

bool Grossdaten::anlegen(int *platzhalterguide)
{
    // The order is binding: master data first, then guides and groups, then the tours that refer
    // to them, then the room bookings that continue the tours' keys. || stops at the first stage
    // that fails, and its reason is then in m_fehler.
    if (!stammdaten() || !guidesAnlegen() || !gruppenAnlegen() || !fuehrungenAnlegen() || !raumbelegungenAnlegen() ||
        !historieAnlegen() || !statistikeingabenAnlegen() || !aktivitaetenAnlegen() || !infosAnlegen() ||
        !guidezusaetzeAnlegen())
        return false;
    if (platzhalterguide)
        *platzhalterguide = m_platzhalter;
    return true;
}

} // namespace

// Used by the tours and the room bookings alike, so both fall on the same busy day. A valid
// planungstag wins; otherwise the second Wednesday of the reference month is taken. If the month
// begins on a Thursday (4), (3 - 4 + 7) % 7 = 6 and another 7 give 13 days, which is the 14th. The
// added 7 inside keeps the remainder from being negative.
QDate Grossdatenplanungstag(const Grossdatenumfang &umfang)
{
    if (umfang.planungstag.isValid())
        return umfang.planungstag;
    const QDate heute = umfang.heute.isValid() ? umfang.heute : QDate::currentDate();
    const QDate erster(heute.year(), heute.month(), 1);
    // the first Wednesday, then a week later
    return erster.addDays((3 - erster.dayOfWeek() + 7) % 7 + 7);
}

// Returns a blank text when the amounts fit, otherwise a German message for the user.
// planungsfuehrungen is not tested because fuehrungenAnlegen() limits it to the range from 0 to
// the number of tours.
QString Grossdatenumfangpruefen(const Grossdatenumfang &umfang)
{
    if (umfang.fuehrungen < 0 || umfang.gruppen < 0 || umfang.historie < 0 || umfang.guides < 0 ||
        umfang.raumbelegungen < 0 || umfang.statistikeingaben < 0 || umfang.aktivitaeten < 0 || umfang.infos < 0 ||
        umfang.planungsraumbelegungen < 0 || umfang.mehrtagesraumbelegungen < 0)
        return QStringLiteral("Die Mengen für große Daten dürfen nicht negativ sein.");
    if (umfang.fuehrungen > 0 && (umfang.gruppen == 0 || umfang.guides == 0))
        return QStringLiteral("Führungen brauchen Adressen und Guides: bitte beide Mengen größer als 0 wählen.");
    return {};
}

// fehler and platzhalterguide may both be null. The placeholder's key is handed out before the
// commit, so it is valid only when the function returns true.
bool Grossdatenanlegen(QSqlDatabase &db, const Grossdatenumfang &umfang, QString *fehler, int *platzhalterguide)
{
    const auto melden = [&](const QString &text) {
        if (fehler)
            *fehler = text;
        return false;
    };
    // Checked before the connection is touched, so unsuitable amounts change neither settings nor
    // data.
    if (const QString unpassend = Grossdatenumfangpruefen(umfang); !unpassend.isEmpty())
        return melden(unpassend);

    // Declared before the transaction starts and destroyed after it has ended; SQLite requires
    // both for changing the journal settings.
    SqliteSchnellmodus schnell(db);
    if (!db.transaction())
        return melden(QStringLiteral("Die Transaktion lässt sich nicht beginnen: %1").arg(db.lastError().text()));
    Grossdaten daten(db, umfang);
    if (!daten.anlegen(platzhalterguide)) {
        // Takes back the rows of all stages, including the master data that was added.
        db.rollback();
        return melden(daten.fehler());
    }
    if (!db.commit()) {
        // The message is read before the rollback, which may replace the connection's last error.
        const QString grund = db.lastError().text();
        db.rollback();
        return melden(QStringLiteral("Die Daten lassen sich nicht festschreiben: %1").arg(grund));
    }
    // SQLite's planner chooses indexes by their statistics; the new rows need them
    // (MariaDB keeps its own up to date).
    if (db.driverName() == u"QSQLITE") {
        // Runs after the commit. A failure here is reported as false, although the rows are
        // already stored by then.
        QSqlQuery statistik(db);
        if (!statistik.exec(QStringLiteral("ANALYZE")))
            return melden(QStringLiteral("Die Statistik der Indizes lässt sich nicht anlegen: %1")
                              .arg(statistik.lastError().text()));
    }
    return true;
}
