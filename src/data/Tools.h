#pragma once
// The settings record: every window reads its switches, defaults and the
// logged-in user's rights from the one program-wide instance Globalkonfig.
// Most fields come from "config.ini" in the program folder (section and key
// noted beside each field), three from the user's registry, the user's
// identity and rights from the login; a few are run-time values.
// The institution name, the last user and the per-window field orders are
// not held here: they are read from the file when they are needed.

#include "data/Nummernkreise.h"

#include <QString>
#include <QTime>

#include <stdexcept>

// A colour as the program stores it: $00BBGGRR for an RGB value, $FF0000nn
// for a system colour, clNone $1FFFFFFF.
using TColor = quint32;

// Cells (such as "B4") of the Excel letter template that receive the values;
// an empty cell leaves the value out.
struct TExcelCell
{
    QString Name;
    QString Ansprechpartner;
    QString Strasse;
    QString Ort;              // postcode and place
    QString Fuehrungsdatum;

    bool operator==(const TExcelCell &) const = default;
};

// The columns that the duty roster prints.
struct TDienstplanfelder
{
    bool Datum = false;       // date and time
    bool Gruppenname = false;
    bool Kategorie = false;
    bool Ansprechpartner = false;
    bool Telefonnr = false;
    bool Handynr = false;
    bool Strasse = false;
    bool Ort = false;
    bool Sprache = false;
    bool Treffpunkt = false;
    bool Thema = false;       // topic and subtopic
    bool teilnehmerzahl = false;
    bool Bemerkungen = false;
    bool gebuchterGuide = false;
    bool Gesplittet = false;  // number and guides of the split parts
    bool altersstruktur = false;

    bool operator==(const TDienstplanfelder &) const = default;
};

struct TKonfig
{
    int maximaleTeilnehmerzahlproGruppe = 0;                      // [Fuehrungen] maxTeilnehmerzahl
    QString Benutzername;                                         // filled by the login
    QString vollstaendigerbenutzername;                           // filled by the login
    int Benutzernr = 0;                                           // filled by the login
    bool benutzertechniklesen = false;                            // filled by the login
    bool benutzerraeumelesen = false;                             // filled by the login
    bool benutzerfuehrungenlesen = false;                         // filled by the login
    bool benutzeraktivitaetenlesen = false;                       // filled by the login
    bool benutzerinfoslesen = false;                              // filled by the login
    bool benutzertechnikschreiben = false;                        // filled by the login
    bool benutzerinfosschreiben = false;                          // filled by the login
    bool benutzerraeumeschreiben = false;                         // filled by the login
    bool benutzerfuehrungenschreiben = false;                     // filled by the login
    bool benutzeraktivitaetenschreiben = false;                   // filled by the login
    bool benutzergruppenverwschreiben = false;                    // filled by the login
    bool benutzergruppenverwlesen = false;                        // filled by the login
    bool benutzerverteilerlistengeneratoroeffnen = false;         // filled by the login
    bool benutzerkonfigschreiben = false;                         // filled by the login
    bool Benutzerstatistikeingabeoeffnen = false;                 // filled by the login
    bool Benutzerfuehrungslisteanstattplanungoeffnen = false;     // [Fuehrungen] Benutzerfuehrungslisteanstattplanungoeffnen
    bool superuser = false;                                       // filled by the login
    int BenutzerStandardAngebot = 0;                              // filled by the login
    int anzeigezeitraum = 0;                                      // [global] anzeigezeitraum
    QTime themenzeit{0, 0};                                       // [Fuehrungen] themenzeit
    int fuehrungsende = 0;                                        // [Fuehrungen] Fuehrungsende
    int fuehrungsbeginn = 0;                                      // [Fuehrungen] fuehrungsbeginn
    QString standardanrede;                                       // [Fuehrungen] standardanrede
    bool OutlookueberMapi = false;                                // [global] OutlookueberMapi
    TExcelCell Excelzellen;                                       // [Excelvorlage]
    bool Dienstplan_anrede = false;                               // [Dienstplan] anrede
    QString Dienstplan_vorText;                                   // [Dienstplan] vorText
    QString Dienstplan_nachText;                                  // [Dienstplan] nachText
    bool Dienstplan_grussformel = false;                          // [Dienstplan] Grussformel
    QString Schicht1von;                                          // [Schichten] 1von
    QString Schicht1bis;                                          // [Schichten] 1bis
    QString Schicht2von;                                          // [Schichten] 2von
    QString Schicht2bis;                                          // [Schichten] 2bis
    bool buchungsnrautomatisch = false;                           // [Buchungsnr] automatisch
    int buchungsnr = 0;                                           // [Buchungsnr] Buchungsnr
    int buchungsnrtrenner = 0;                                    // [Buchungsnr] Trenner
    int buchungsnrjahr = 0;                                       // [Buchungsnr] Jahr
    bool formaleanrede = false;                                   // [global] formaleAnrde
    bool Textfelder = false;                                      // [global] TextfelderanstattTextmarkeninWord
    bool grussformelvortext = false;                              // [global] grussformelvortext
    QString nichtgebuchterGuide;                                  // [global] nichtgebuchterguide
    QString default_zahlungsart;                                  // [Fuehrungen] Zahlungsart
    bool SingleLoginnutzen = false;                               // [user] SingleLogin
    int benutzerguidezaehler = 0;                                 // filled by the login
    bool benutzerTagesuebersichtlesen = false;                    // filled by the login
    bool ThemenOhneBuchungAusblenden = false;                     // [global] ThemenOhneBuchungAusblenden
    int pflichtfeldmarkierungsfarbe = 0;                          // [global] Pflichtfeldmarkierungsfarbe
    bool FuehrungsPlanungFarbverlauf = false;                     // [global] FuehrungsPlanungFarbverlauf
    int ReservierunginTagen = 0;                                  // [Fuehrungen] reservierunginTagen
    bool mapipdflogon = false;                                    // [global] mapipdflogon
    bool mapipdfmitSMTP = false;                                  // [global] mapipdfmitSMTP
    bool mapipdfunicode = false;                                  // [global] mapipdfmitunicode
    TDienstplanfelder Dienstplanfelder;                           // [Dienstplanfelder]
    QString BenutzerHerkunft;                                     // filled by the login
    bool Telefonfaxhandynummernpruefen = false;                   // [Gruppen] Telefonfaxhandynummernpruefen
    bool FuehrungTreffpunkteverfuegbarkeitpruefen = false;        // [Fuehrungen] Treffpunkteverfuegbarkeitpruefen
    bool Fuherung4930inTeleintragen = false;                      // [Fuehrungen] Telvorgabe4930nutzen
    bool FuherungzweitesBemekerkungenfeldanzeigen = false;        // [Fuehrungen] zweitesBemekerkungenfeldanzeigen
    bool FuehrungbisnuralsUhrzeitanzeigen = false;                // [Fuehrungen] bisnuralsUhrzeitanzeigen
    bool FuherungDetailszumgebuchtenGuideanzeigen = false;        // [Fuehrungen] DetailszumgebuchtenGuideanzeigen
    bool FuehrungErmaessigtanzeigen = false;                      // [Fuehrungen] Ermaessigtanzeigen
    bool FuehrungAnreiseanzeigen = false;                         // [Fuehrungen] Anreiseanzeigen
    bool FuehrungReserviertbisanzeigen = false;                   // [Fuehrungen] Reserviertbisanzeigen
    bool FuehrungAbteilunganzeigen = false;                       // [Fuehrungen] Abteilunganzeigen
    bool FuehrungKategorieanzeigen = false;                       // [Fuehrungen] Kategorieanzeigen
    bool FuehrungAngebotanzeigen = false;                         // [Fuehrungen] Angebotanzeigen
    bool FuehrungHerkunftanzeigen = false;                        // [Fuehrungen] Herkunftanzeigen
    bool FuehrungTypanzeigen = false;                             // [Fuehrungen] Typanzeigen
    bool FuehrungGruppenbeschreibunganzeigen = false;             // [Fuehrungen] Gruppenbeschreibunganzeigen
    bool FuehrungAnsprechpartneranzeigen = false;                 // [Fuehrungen] Ansprechpartneranzeigen
    bool FuehrungGruppenabteilunganzeigen = false;                // [Fuehrungen] Gruppenabteilunganzeigen
    bool FuehrungGruppenAufmerksamanzeigen = false;               // [Fuehrungen] GruppenAufmerksamanzeigen
    bool FuehrungZahlungsdatumanzeigen = false;                   // [Fuehrungen] Zahlungsdatumanzeigen
    TColor Gruppenlistenhintergrundfarbe2 = 0;                    // registry
    TColor Gruppenmaskenhintergrundfarbe = 0;                     // registry
    bool excelviaole = false;                                     // [Gruppen] excelviaole
    bool Gruppenmaskendragndrop = false;                          // [Gruppen] Gruppenmaskendragndrop
    bool Listendruckgrau = false;                                 // registry
    bool outlookdirektsenden = false;                             // run time, not stored
    QString vorgegebenesFuhrungsplanungsdruckformular;            // [Fuehrungen] vorgegebenesFuhrungsplanungsdruckformular
    QString wordformularspeicherpfad;                             // [Fuehrungen] wordformularspeicherpfad
    bool OutlookHTMLMailsversenden = false;                       // [global] OutlookHTMLMailsversenden
    bool Gruppenverteilermittelsundverknuepfen = false;           // [Gruppen] Gruppenverteilermittelsundverknuepfen
    QString standarddrucker;                                      // [global] Standarddruckerindex
    QString windowsstandarddrucker;                               // run time, not stored
    bool mailsviashellsenden = false;                             // [global] mailsviashellsenden
    bool KalenderThemenfarben = false;                            // [Kalender] Themenfarben
    QString AnsprechpartnerimHausFuehrungRaumMailadresse;         // built by the loader from the in-house contacts
    QString ExportNewSystemAblagePfad;                            // [Export] NewSystemAblagePfad
    QString ExportNewSystemlaufendeDateinummer;                   // [Export] NewSystemlaufendeDateinummer
    QString ExportNewSystemFaelligkeitinTagen;                    // [Export] NewSystemFaelligkeitinTagen
    QString ExportNewSystemKostentraeger;                         // [Export] NewSystemKostentraeger
    bool warnungenbeimloeschenanzeigen = false;                   // [global] warnungenbeimloeschenanzeigen
    QString StatieingabeGrundlageStandort;                        // [Statistikeingabe] StatieingabeGrundlageStandort
    QString SQLServer;                                            // [SQL] Server
    QString SQLUser;                                              // [SQL] User
    QString SQLKennwort;                                          // [SQL] Kennwort
    QString SQLProvider;                                          // [SQL] Provider
    QString SQLDatabase;                                          // [SQL] Datenbankname
    bool Datenschutzaktiv = false;                                // [Datenschutz] aktiv
    int DatenschutzTage = 0;                                      // [Datenschutz] Tage
    bool DatenschutzFeldName = false;                             // [Datenschutz] DatenschutzFeldName
    bool DatenschutzFeldVorname = false;                          // [Datenschutz] DatenschutzFeldVorname
    bool DatenschutzFeldAdresseprivat = false;                    // [Datenschutz] DatenschutzFeldAdresseprivat
    bool DatenschutzFeldAdressedienstlich = false;                // [Datenschutz] DatenschutzFeldAdressedienstlich
    bool DatenschutzFeldKommunikationprivat = false;              // [Datenschutz] DatenschutzFeldKommunikationprivat
    bool DatenschutzFeldKommunikationdienstlich = false;          // [Datenschutz] DatenschutzFeldKommunikationdienstlich
    bool DatenschutzFeldGruppenprofil = false;                    // [Datenschutz] DatenschutzFeldGruppenprofil
    bool DatenschutzFeldAnsprechpartner = false;                  // [Datenschutz] DatenschutzFeldAnsprechpartner
    bool DatenschutzFeldBuchungsnummer = false;                   // [Datenschutz] DatenschutzFeldBuchungsnummer
    bool DatenschutzFeldZahlungsart = false;                      // [Datenschutz] DatenschutzFeldZahlungsart
    bool DatenschutzFeldPreis = false;                            // [Datenschutz] DatenschutzFeldPreis
    bool DatenschutzFeldAltersstruktur = false;                   // [Datenschutz] DatenschutzFeldAltersstruktur
    bool Worddokumenteinordnernabspeichern = false;               // [Fuehrungen] Worddokumenteinordnernabspeichern

    bool operator==(const TKonfig &) const = default;
};

// Zero at program start (Booleans false, numbers 0, texts empty) until the
// loader and the login fill it.
extern TKonfig Globalkonfig;

// A failure to store the settings; what() is a German message for the user, in UTF-8.
class Konfigurationsfehler : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The path of "config.ini" in the program folder.
QString Konfigurationsdatei();

// Fills the record from "config.ini" and the registry: sets both time formats
// to "hh:mm:ss", reads the sections with their defaults (not section SQL),
// clears the in-house contact addresses, reads the registry values and last
// the booking-number section. Missing file, keys or garbage values give the
// defaults; it never reports anything.
void Konfigurationladen();
// The part of the loading that needs the data module is Konfigurationdatenmodulteil
// (data/Datenbanken.h); whoever loads the settings while the module is open calls it after.
// Writes the record to "config.ini" and the registry (not section SQL, the
// institution name or the last user). Throws Konfigurationsfehler.
void Konfigurationspeichern();

// The booking-number section "Buchungsnr" of "config.ini": automatisch,
// Buchungsnr (the counter: the next number to give), Trenner and Jahr. The
// counter is the Nummernkreis Buchungsnummernkreis() (data/Nummernkreise.h):
// on a shared server it lives in the database and the file's value only made
// its row; tours/Buchungsnummern.h takes and gives back numbers through it.
Nummernkreis Buchungsnummernkreis();
// Reads the four settings into Globalkonfig (defaults false, 0, 3, 2); the
// counter from the database when it lives there.
void Buchungsnummerladen();
// Writes the other three settings to the file in one go, and the counter
// when it was changed since it was read (in the settings window); false when
// something could not be written.
bool Buchungsnummerspeichern();
// How long taking or storing a number waits for another workstation's lock, in milliseconds.
extern int Buchungsnummerwartezeit;

// The export file number (key NewSystemlaufendeDateinummer of section
// "Export", a text in the settings record): a counter taken like the booking
// number. The settings write it only when it was changed since it was read.
Nummernkreis Exportnummernkreis();
// Whether the text is a whole number of digits only ("7", not "7a", " 7" or "-7").
bool Exportnummerganz(const QString &text);
// Reads the number afresh into the settings record (on a shared server from the counter's row).
void Exportnummerladen();

// Folder settings on this system. A value that names a Windows drive or a
// network share ("f:\", "c:\Export", "\\server\ablage") cannot be a
// folder here: it gives the folder `name` in the user's documents folder, as
// does an empty value when `leerIstVorgabe` (otherwise empty stays empty:
// the setting is off).
QString Ordnereinstellung(const QString &wert, const QString &name, bool leerIstVorgabe);
// The folder named in a setting, created when it is missing: empty when it
// exists and can be written afterwards, otherwise why not, as a German
// sentence whose subject is `was` ("Der Ablagepfad für die Exportdateien").
// A blank or relative setting is refused, never made in the working folder.
QString Ordnerbereitstellen(const QString &ordner, const QString &was);
// Where the user changes a setting, for the messages about it:
// Einzustellen in "Konfiguration", Seite "<seite>", Feld "<feld>".
QString Einstellungsort(const QString &seite, const QString &feld);

// Reads section SQL into SQLServer, SQLUser, SQLKennwort (deciphered with the
// installation key), SQLProvider and SQLDatabase.
void SQLVerbindungsdatenlesen();

// Key Einrichtung of section global, read afresh on each call; empty when missing.
QString Einrichtunglesen();

// The three values under the user's key "Software\Dorvald Software\Velmor":
// a missing value, or one that is not an integer, gives its own default.
void Registryfarbenlesen();
// Throws Konfigurationsfehler when the values cannot be stored.
void Registryfarbenschreiben();

// The system's default printer; empty when none is set.
QString Standarddruckerlesen();
// The printer for the program's own print jobs: standarddrucker when it is set
// and installed, otherwise the system's default printer. The system default
// is never changed by the program.
QString Ausgabedruckername();
