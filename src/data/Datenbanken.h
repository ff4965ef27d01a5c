#pragma once
// The data module: the one long-lived database connection, a cursor for each
// table (some tables two to four times, for independent positions) and the
// shared queries that the query builders rebuild. Every window reads and
// writes these datasets directly.

#include "data/Abfrage.h"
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

private:
    Tabelle *tabelle(const QString &name, const QString &reihenfolge = {});
    Abfrage *abfrage(const QString &name, const QString &sql = {});
    void fortschritt(const QString &status);
};

// The single data module while it exists.
extern TDatenbank *datenbank;
