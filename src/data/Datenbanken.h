#pragma once
// The data module: the one long-lived database connection, a cursor for each
// table (some tables two to four times, for independent positions) and the
// shared queries that the query builders rebuild. Every window reads and
// writes these datasets directly.

#include "data/Abfrage.h"
#include "data/Abfragebau.h"
#include "data/Tabelle.h"

#include <QObject>
#include <QStringList>

// What the start-up window shows while the data module opens its tables.
class Startanzeige
{
public:
    virtual ~Startanzeige() = default;
    virtual void schritt() = 0;                          // advance the progress by one
    virtual void status(const QString &text) = 0;         // the status line
};

// The start-up window while it exists, otherwise nullptr.
extern Startanzeige *Startfenster;

class TDatenbank : public QObject
{
    Q_OBJECT
public:
    explicit TDatenbank(QObject *eltern = nullptr);   // DataModuleCreate
    ~TDatenbank() override;                           // DataModuleDestroy

    Verbindung Connection;

    // Public fields set and read by the windows.
    QString Modul;
    bool Seitenansicht = false;
    Datenmenge *DruckDataset = nullptr;
    QStringList Mailvorlagenliste;
    bool FuehrungenSplitfueralleuebernehmen = false;

    // Table datasets.
    Tabelle *Fuehrungen, *Fuehrungen2, *Themen, *Unterthemen, *Angebote, *Herkunft, *Herkunftzuordnung,
        *Guidefuehrungen, *Guideanfragenabsagen, *Guideanfragenabsagen2, *fuehrungenraeumetable,
        *FuehrungenAltersstruktur, *InteresseanFuehrung, *Webbuchungsanfragen, *webbuchungsanfrageAngebote,
        *Kontonummern, *Mailvorlagen, *MAILVORLAGENAngebote;
    Tabelle *Gruppen, *Gruppen2, *Gruppen3, *GruppenAnsprechpartnerTable, *Gruppentypen, *Briefanreden,
        *aufmerksam, *Gruppenbrechtigungen, *GruppennrKategorienr, *gruppennrverteilerprionr,
        *GruppenRechnungsadressen, *VerteilerPrio, *Kategorien, *Kategorien2;
    Tabelle *Guides, *Guides2, *Guideverfuegbarkeit, *GuideThemen, *GuideHostSprachen, *GuideAngebote,
        *Guidezeiten;
    Tabelle *Raeume, *Raumgeraete, *Geraete, *Raumbelegungen, *Raumbelegungen2, *Technik, *Technik2,
        *Technikkategorien, *Technikempfaenger;
    Tabelle *Nutzer, *Nutzerhistorie, *Statistikeingaben, *Besucherprozentsaetze, *Besucherzaehlpunkte,
        *Besucherkategorien, *infos, *aktivitaeten, *Textfeldernutzen, *externeDateien, *wordformulare, *druck;
    Tabelle *Titel, *Treffpunkte, *Suffixe, *Laender, *anreden, *Sprachen, *Zahlungsarten, *anreise,
        *anreisearten, *Medienressorliste, *bundeslaender, *BLZ, *PLZ;

    // Shared queries.
    Abfrage *SQLFuehrungen, *SQLFuehrungen3, *SQLReservierungen, *SQLThemen, *sqlthemenbereiche,
        *sqlraumbelegungen, *sqlraumbelegungen2, *SQLNutzerhistorie, *SQLStatistikeingaben, *sqlGuides,
        *sqlGuides2, *SQLGruppen, *sqlinfos, *SQLaktivitaeten, *SQLKategorien2, *fuehrungenraeume;

    // Opens one table dataset and advances the start-up progress.
    void openTable(Datenmenge *tabelle);
    // Blanks the chosen columns of past tours when data protection is on.
    void Datenschutzpruefen();

    // Every dataset of the module, for the final closing sweep and for tests.
    QList<Datenmenge *> alleDatenmengen() const;

    // Query builders (Abfragen.cpp): each rebuilds the statement of one shared
    // query from the list window's filters and opens it. Values reach the
    // statement bound; the ready-made condition texts of the check lists and
    // the filter dialog are inserted as text. Sort and grouping texts must be
    // column names of the statement; anything else, and a failing statement,
    // throws Datenbankfehler.

    // The tour list (SQLFuehrungen), or with `gruppierfeld` the count and sums
    // per value of that column (SQLFuehrungen3). `c` is accepted and not used.
    // `Filterstring` is a condition of the filter dialog; it may name any
    // output column of the list. With `ziel` the list is opened in that query
    // instead of the shared one.
    void Fuehrungenanzeigen(const QDateTime &beginn, const QDateTime &ende, const QString &aktuellesortierung,
                            bool Themenfilter, bool GruppenFilter, bool Guidefilter, const QString &gruppensuchname,
                            const QString &sprache, const QString &zahlungsart, bool baroffen,
                            const QString &gruppierfeld, const QString &c, const QString &Typ,
                            const QString &Kategorie, bool nichtbestaetigt, int guideindex, bool stornosanzeigen,
                            bool nurstornierte, bool nurabgesagte, const QString &herkunftsql,
                            const QString &angebotesql, const QString &allgeminerfilter, bool sortasc,
                            const QString &datumfeld, bool nurausfall, int gruppennr, const QString &laendersql,
                            const QString &Filterstring = {}, Abfrage *ziel = nullptr);
    // The room bookings touching the period, opened in `ziel` (nullptr:
    // sqlraumbelegungen). GruppenFilter and Raeumefilter compare with the
    // records current in Gruppen and Raeume; `gruppennr` and `raumnr` above 0
    // restrict to that organiser and room, a `vorort` not empty to that
    // contact on site. `Technikempfaengerfilter` is accepted and not used.
    void Raumbelegungenanzeigen(const QDateTime &beginn, const QDateTime &ende, const QString &aktuellesortierung,
                                bool GruppenFilter, bool Raeumefilter, bool Technikempfaengerfilter,
                                const QString &herkunftsql, Abfrage *ziel = nullptr, int gruppennr = 0,
                                int raumnr = 0, const QString &vorort = {});
    // Opens the given query on the one room booking with that key, with the
    // columns of the room booking list (sqlraumbelegungen).
    void Raumbelegunglesen(Abfrage *abfrage, const QVariant &zaehler);
    // The change history (SQLNutzerhistorie) under Nutzerhistoriebedingungen,
    // or with `groupby` the count `c` and the share `p` per value of that
    // column (`gruppierung`) over exactly those rows: the share of the number
    // given as `c`, or with an empty `c` of the rows grouped, so that the
    // shares add up to 100.
    void SQLNutzerhistorieausfuehren(const QDateTime &von, const QDateTime &bis, const QString &Tabelle,
                                     const QString &Datensatz, const QString &sortierung, const QString &groupby,
                                     const QString &c, const QString &tabelle2, const QString &Datensatz2,
                                     const QString &Filterstring = {}, bool ganzeTage = false);
    // The rows of a history view: those of the records (Tabelle, Datensatz)
    // and (tabelle2, Datensatz2) — an empty key stands for every record of its
    // table, an empty second table for the first one, an empty first table
    // and key for every row — stamped from `von` 00:00 up to `bis` 00:00, or
    // with `ganzeTage` up to the end of the day `bis`; an invalid date leaves
    // its bound out. `Filterstring` is a condition of the filter dialog.
    Bedingungen Nutzerhistoriebedingungen(const QDateTime &von, const QDateTime &bis, const QString &Tabelle,
                                          const QString &Datensatz, const QString &tabelle2,
                                          const QString &Datensatz2, const QString &Filterstring = {},
                                          bool ganzeTage = false);
    // The tours reserved until a day of the period (SQLReservierungen).
    void SQLReservierungenausfuehren(const QDateTime &von, const QDateTime &bis);
    // The hidden or the visible topics (SQLThemen).
    void SQLThemenausfuehren(bool ausgeblendet, const QString &sortierung, bool aufsteigend);
    // The address list (SQLGruppen), or with `groupby` the count per value.
    void SQLGruppenausfuehren(bool privat, bool institutionen, const QString &sortierung, bool aufsteigend,
                              const QString &Typ, const QString &kategorienr, const QString &verteiler,
                              const QString &groupby, const QString &Herkunft, bool nurverifikation,
                              const QString &sqlfilterstring, const QString &allgeminerfilter, bool webdaten,
                              const QString &mressortzaehler, const QString &Nutzername,
                              const QString &verteilerautomatisch, bool kontaktwdt, bool kontaktkvt,
                              bool nurWebdaten, const QString &kontakt, bool leeredatensaetzenichtanzeigen,
                              bool halbleereanzeigen, bool allgFilternurimFeldNamesuchen);
    // The guide list (sqlGuides).
    void SQLGuidesausfuehren(const QString &herkunftsql, const QString &angebotesql, const QString &Themensql,
                             bool nurjetzttaetig, bool auchabwesend, const QString &sortierung, bool aufsteigend);
    // The statement that lists the visitor counts of the period, with its values;
    // SQLStatistikeingabenausfuehren opens SQLStatistikeingaben on it.
    Listenabfrage Statistikeingabenliste(const QString &herkunftsql, const QDateTime &beginn, const QDateTime &ende,
                                         const QString &Besucherzaehlpunkt, const QString &Besucherkategorie,
                                         const QString &sortierung, bool aufsteigend);
    // The visitor counts of the period (SQLStatistikeingaben).
    void SQLStatistikeingabenausfuehren(const QString &herkunftsql, const QDateTime &beginn, const QDateTime &ende,
                                        const QString &Besucherzaehlpunkt, const QString &Besucherkategorie,
                                        const QString &sortierung, bool aufsteigend);

    // The select list and the joined tables of the tour list, for reading
    // single tours with exactly the list's columns ("select " + spalten.sql()
    // + " from " + tabellen + " where fuehrungen.zaehler = ?").
    Auswahlliste Fuehrungslistenspalten();
    static QString Fuehrungslistentabellen();

private:
    // The statements the joined queries hold until a builder or a window
    // replaces them; they need the column catalogue of the open connection.
    void Entwurfsanweisungensetzen();
    Tabelle *tabelle(const QString &name, const QString &reihenfolge = {});
    Abfrage *abfrage(const QString &name, const QString &sql = {});
    void fortschritt(const QString &status);
    // Opens the tables at start (DataModuleCreate after the connection) and
    // runs the data protection pass; the start steps of the subsystems
    // (template menus, federal states) follow in the program's start.
    void oeffnen();
};

// The single data module while it exists.
extern TDatenbank *datenbank;

// The part of the settings that needs the data module, called after the settings
// are loaded (Konfigurationladen) while the module is open: the display of the
// tour list's end time and the mail addresses of the in-house contacts.
// Does nothing before the data module has opened its tables.
void Konfigurationdatenmodulteil();

// The version of the database server, through the data module's connection.
QString Serverversionpruefen();
