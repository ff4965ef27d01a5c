-- Velmor database schema for SQLite.
-- Every table has the key "zaehler" (AUTOINCREMENT: keys are never reused);
-- references are plain integer columns holding the other row's "zaehler".
-- Text columns compare without regard to case (COLLATE NOCASE), as on MariaDB.
-- The declared types (INTEGER, DOUBLE, VARCHAR(n), TEXT, BOOLEAN, DATE,
-- DATETIME, TIME) tell the program the kind of each column.
-- One statement per block, each ending with ";" at the end of a line.

-- fuehrungen: one booked tour (the central table)
CREATE TABLE "fuehrungen" (
  "zaehler"                     INTEGER PRIMARY KEY AUTOINCREMENT,
  "von"                         DATETIME,
  "bis"                         DATETIME,
  "gruppennr"                   INTEGER,
  "angelegtvonnutzernr"         INTEGER,
  "angelegtam"                  DATETIME,
  "letzteaenderung"             DATETIME,
  "zahlungsart"                 VARCHAR(100) COLLATE NOCASE,
  "themennr"                    INTEGER,
  "teilnehmerzahl"              INTEGER,
  "anreise"                     VARCHAR(50) COLLATE NOCASE,
  "sprache"                     VARCHAR(50) COLLATE NOCASE,
  "guidenr"                     INTEGER,
  "art"                         VARCHAR(100) COLLATE NOCASE,
  "bestaetigt"                  BOOLEAN DEFAULT 0,
  "ermaessigt"                  BOOLEAN DEFAULT 0,
  "bezahlt"                     BOOLEAN DEFAULT 0,
  "zahlungsdatum"               DATE,
  "nichterschienen"             BOOLEAN DEFAULT 0,
  "ankunft"                     DATETIME,
  "ansprechpartner"             VARCHAR(150) COLLATE NOCASE,
  "ansprechpartnernr"           INTEGER,
  "bemerkungen"                 TEXT COLLATE NOCASE,
  "buchungsnr"                  VARCHAR(10) COLLATE NOCASE,
  "raumbelegungszaehler"        INTEGER,
  "treffpunkt"                  VARCHAR(100) COLLATE NOCASE,
  "anreiseart"                  VARCHAR(100) COLLATE NOCASE,
  "preis"                       DOUBLE,
  "bemerkungen2"                TEXT COLLATE NOCASE,
  "letzteaenderungvon"          VARCHAR(100) COLLATE NOCASE,
  "kategorie"                   VARCHAR(255) COLLATE NOCASE,
  "storno"                      BOOLEAN DEFAULT 0,
  "absage"                      BOOLEAN DEFAULT 0,
  "reserviertbis"               DATE,
  "gesplittetvon"               INTEGER,
  "subthema"                    INTEGER,
  "herkunft"                    INTEGER,
  "angebot"                     INTEGER,
  "exportiert"                  DATETIME,
  "fuehrungenaltersstruktur"    INTEGER,
  "letzteguideanfrage"          DATETIME,
  "zuzahlendeteilnehmer"        INTEGER,
  "gruppenbeschreibung"         VARCHAR(255) COLLATE NOCASE,
  "absageguides"                VARCHAR(255) COLLATE NOCASE,
  "gruppentyp"                  VARCHAR(100) COLLATE NOCASE,
  "gebuchteguidesspalte"        VARCHAR(255) COLLATE NOCASE,
  "sbeginzeit"                  VARCHAR(10) COLLATE NOCASE,
  "sendezeit"                   VARCHAR(10) COLLATE NOCASE,
  "smuster"                     INTEGER,
  "smo"                         BOOLEAN DEFAULT 0,
  "sdi"                         BOOLEAN DEFAULT 0,
  "smi"                         BOOLEAN DEFAULT 0,
  "sdo"                         BOOLEAN DEFAULT 0,
  "sfr"                         BOOLEAN DEFAULT 0,
  "sso"                         BOOLEAN DEFAULT 0,
  "ssa"                         BOOLEAN DEFAULT 0,
  "spin1"                       INTEGER,
  "spin2"                       INTEGER,
  "spin3"                       INTEGER,
  "sab"                         DATE,
  "sbis"                        DATE,
  "gruppenland"                 VARCHAR(100) COLLATE NOCASE,
  "gruppenbundesland"           VARCHAR(100) COLLATE NOCASE,
  "teilnehmernichtgesplittet"   BOOLEAN DEFAULT 0,
  "guiderechnungerhaltenspalte" VARCHAR(255) COLLATE NOCASE,
  "gesamtpreisspalte"           DOUBLE
);
CREATE INDEX "ix_fuehrungen_von" ON "fuehrungen" ("von");
CREATE INDEX "ix_fuehrungen_bis" ON "fuehrungen" ("bis");
CREATE INDEX "ix_fuehrungen_gruppennr" ON "fuehrungen" ("gruppennr");
CREATE INDEX "ix_fuehrungen_guidenr" ON "fuehrungen" ("guidenr");
CREATE INDEX "ix_fuehrungen_themennr" ON "fuehrungen" ("themennr");
CREATE INDEX "ix_fuehrungen_gesplittetvon" ON "fuehrungen" ("gesplittetvon");
CREATE INDEX "ix_fuehrungen_buchungsnr" ON "fuehrungen" ("buchungsnr");
CREATE INDEX "ix_fuehrungen_ansprechpartnernr" ON "fuehrungen" ("ansprechpartnernr");
CREATE INDEX "ix_fuehrungen_subthema" ON "fuehrungen" ("subthema");
CREATE INDEX "ix_fuehrungen_herkunft" ON "fuehrungen" ("herkunft");
CREATE INDEX "ix_fuehrungen_reserviertbis" ON "fuehrungen" ("reserviertbis");
CREATE INDEX "ix_fuehrungen_raumbelegungszaehler" ON "fuehrungen" ("raumbelegungszaehler");

-- themen: topics that tours are booked on
CREATE TABLE "themen" (
  "zaehler"                   INTEGER PRIMARY KEY AUTOINCREMENT,
  "thema"                     VARCHAR(255) COLLATE NOCASE,
  "preis"                     DOUBLE,
  "preiserm"                  DOUBLE,
  "ausgeblendet"              BOOLEAN DEFAULT 0,
  "fuehrungsplanungstitel"    VARCHAR(255) COLLATE NOCASE,
  "farbe"                     INTEGER,
  "laenge"                    DOUBLE,
  "erlaeuterungen"            TEXT COLLATE NOCASE,
  "mindestpreis"              DOUBLE,
  "nichtverfuegbarvon"        DATE,
  "nichtverfuegbarbis"        DATE,
  "preismitteilnehmerzahlmul" BOOLEAN DEFAULT 0,
  "angebot"                   INTEGER,
  "preisminbispersonen"       INTEGER,
  "treffpunkt"                INTEGER,
  "inraumbuchungenanzeigen"   BOOLEAN DEFAULT 0,
  "pausenachfuehrung"         DOUBLE,
  "themaenglisch"             VARCHAR(255) COLLATE NOCASE,
  "themenbereich"             VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX "ix_themen_thema" ON "themen" ("thema");

-- unterthemen: subtopics of a topic
CREATE TABLE "unterthemen" (
  "zaehler"      INTEGER PRIMARY KEY AUTOINCREMENT,
  "titel"        VARCHAR(255) COLLATE NOCASE,
  "beschreibung" TEXT COLLATE NOCASE,
  "thema"        INTEGER,
  "preis"        DOUBLE,
  "laenge"       DOUBLE,
  "preiserm"     DOUBLE,
  "ausgeblendet" INTEGER
);
CREATE INDEX "ix_unterthemen_thema" ON "unterthemen" ("thema");

-- angebote: offers (kinds of programme) to which topics, guides, mail templates and accounts refer
CREATE TABLE "angebote" (
  "zaehler"           INTEGER PRIMARY KEY AUTOINCREMENT,
  "name"              VARCHAR(255) COLLATE NOCASE,
  "vereinfachtemaske" BOOLEAN DEFAULT 0,
  "maxGruppenproTag"  INTEGER
);

-- herkunft: origins: the organisational units or sites that partition users, guides, topics, rooms and tours
CREATE TABLE "herkunft" (
  "zaehler"               INTEGER PRIMARY KEY AUTOINCREMENT,
  "herkunft"              VARCHAR(255) COLLATE NOCASE,
  "kostenstelle"          VARCHAR(50) COLLATE NOCASE,
  "rechnungsdatei"        VARCHAR(255) COLLATE NOCASE,
  "rechnungsausfalldatei" VARCHAR(255) COLLATE NOCASE,
  "maxteilnpromin"        INTEGER,
  "minutenfuermaxteiln"   INTEGER,
  "maxfuehrungenprotag"   INTEGER
);

-- herkunftzuordnung: assignment of origins to a user, guide, tour, room or topic; in each row one of the five reference columns is set
CREATE TABLE "herkunftzuordnung" (
  "zaehler"  INTEGER PRIMARY KEY AUTOINCREMENT,
  "herkunft" INTEGER,
  "guide"    INTEGER,
  "benutzer" INTEGER,
  "fuehrung" INTEGER,
  "raum"     INTEGER,
  "thema"    INTEGER
);
CREATE INDEX "ix_herkunftzuordnung_herkunft" ON "herkunftzuordnung" ("herkunft");
CREATE INDEX "ix_herkunftzuordnung_benutzer" ON "herkunftzuordnung" ("benutzer");
CREATE INDEX "ix_herkunftzuordnung_guide" ON "herkunftzuordnung" ("guide");
CREATE INDEX "ix_herkunftzuordnung_fuehrung" ON "herkunftzuordnung" ("fuehrung");
CREATE INDEX "ix_herkunftzuordnung_raum" ON "herkunftzuordnung" ("raum");
CREATE INDEX "ix_herkunftzuordnung_thema" ON "herkunftzuordnung" ("thema");

-- guidefuehrungen: further guides booked on a tour, besides its main guide
CREATE TABLE "guidefuehrungen" (
  "zaehler"  INTEGER PRIMARY KEY AUTOINCREMENT,
  "fuehrung" INTEGER,
  "guide"    INTEGER
);
CREATE INDEX "ix_guidefuehrungen_fuehrung" ON "guidefuehrungen" ("fuehrung");
CREATE INDEX "ix_guidefuehrungen_guide" ON "guidefuehrungen" ("guide");

-- guideanfragenabsagen: per guide and tour: when the guide was asked, when and how the guide declined, when the guide's invoice arrived
CREATE TABLE "guideanfragenabsagen" (
  "zaehler"               INTEGER PRIMARY KEY AUTOINCREMENT,
  "guide"                 INTEGER,
  "fuehrung"              INTEGER,
  "anfrageguide"          DATETIME,
  "absageguide"           DATETIME,
  "anfrageguidetyp"       VARCHAR(255) COLLATE NOCASE,
  "absageguidetyp"        VARCHAR(255) COLLATE NOCASE,
  "guiderechnungerhalten" DATETIME
);
CREATE INDEX "ix_guideanfragenabsagen_fuehrung" ON "guideanfragenabsagen" ("fuehrung");
CREATE INDEX "ix_guideanfragenabsagen_guide" ON "guideanfragenabsagen" ("guide");

-- interesseanfuehrung: guides who declared interest in a tour
CREATE TABLE "interesseanfuehrung" (
  "zaehler"  INTEGER PRIMARY KEY AUTOINCREMENT,
  "fuehrung" INTEGER,
  "guide"    INTEGER
);
CREATE INDEX "ix_interesseanfuehrung_fuehrung" ON "interesseanfuehrung" ("fuehrung");
CREATE INDEX "ix_interesseanfuehrung_guide" ON "interesseanfuehrung" ("guide");

-- fuehrungenraeume: rooms of a tour, through room bookings
CREATE TABLE "fuehrungenraeume" (
  "uid"         INTEGER,
  "fuehrung"    INTEGER,
  "raumbuchung" INTEGER,
  "zaehler"     INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX "ix_fuehrungenraeume_fuehrung" ON "fuehrungenraeume" ("fuehrung");
CREATE INDEX "ix_fuehrungenraeume_raumbuchung" ON "fuehrungenraeume" ("raumbuchung");

-- fuehrungenaltersstruktur: lookup list of age structures of booked groups
CREATE TABLE "fuehrungenaltersstruktur" (
  "zaehler" INTEGER PRIMARY KEY AUTOINCREMENT,
  "name"    VARCHAR(255) COLLATE NOCASE
);

-- webbuchungsanfrage: booking requests written by the outside web importer
CREATE TABLE "webbuchungsanfrage" (
  "zaehler"              INTEGER PRIMARY KEY AUTOINCREMENT,
  "wochentag"            VARCHAR(20) COLLATE NOCASE,
  "datum"                DATETIME,
  "wochentagalternativ"  VARCHAR(20) COLLATE NOCASE,
  "datumalternativ"      DATETIME,
  "thema"                VARCHAR(255) COLLATE NOCASE,
  "sprache"              VARCHAR(20) COLLATE NOCASE,
  "gruppenname"          VARCHAR(255) COLLATE NOCASE,
  "gruppentyp"           VARCHAR(100) COLLATE NOCASE,
  "schultyp"             VARCHAR(100) COLLATE NOCASE,
  "gruppenbeschreibung"  TEXT COLLATE NOCASE,
  "ansprechpartner"      VARCHAR(255) COLLATE NOCASE,
  "ansprechpartnerhandy" VARCHAR(50) COLLATE NOCASE,
  "organisation"         VARCHAR(255) COLLATE NOCASE,
  "name"                 VARCHAR(200) COLLATE NOCASE,
  "vorname"              VARCHAR(200) COLLATE NOCASE,
  "strasse"              VARCHAR(200) COLLATE NOCASE,
  "plz"                  VARCHAR(20) COLLATE NOCASE,
  "ort"                  VARCHAR(200) COLLATE NOCASE,
  "bundesland"           VARCHAR(255) COLLATE NOCASE,
  "telefon"              VARCHAR(100) COLLATE NOCASE,
  "teltyp"               VARCHAR(50) COLLATE NOCASE,
  "fax"                  VARCHAR(100) COLLATE NOCASE,
  "faxtyp"               VARCHAR(50) COLLATE NOCASE,
  "email"                VARCHAR(255) COLLATE NOCASE,
  "verteiler"            BOOLEAN DEFAULT 0,
  "fuehrungsnr"          INTEGER,
  "gruppennr"            INTEGER,
  "teilnehmer"           VARCHAR(100) COLLATE NOCASE,
  "durchschnittsalter"   VARCHAR(100) COLLATE NOCASE,
  "id"                   VARCHAR(20) COLLATE NOCASE,
  "angelegtam"           DATETIME,
  "aenderungam"          DATETIME,
  "formularsprache"      VARCHAR(20) COLLATE NOCASE,
  "anrede"               VARCHAR(100) COLLATE NOCASE,
  "abgesendetam"         DATETIME,
  "gruppenland"          VARCHAR(100) COLLATE NOCASE,
  "gruppenbundesland"    VARCHAR(100) COLLATE NOCASE,
  "titel"                VARCHAR(30) COLLATE NOCASE,
  "gruppenherkunftland"  VARCHAR(100) COLLATE NOCASE
);
CREATE INDEX "ix_webbuchungsanfrage_fuehrungsnr" ON "webbuchungsanfrage" ("fuehrungsnr");
CREATE INDEX "ix_webbuchungsanfrage_gruppennr" ON "webbuchungsanfrage" ("gruppennr");

-- webbuchungsanfrageangebote: offers and topics asked for in one web request
CREATE TABLE "webbuchungsanfrageangebote" (
  "zaehler"          INTEGER PRIMARY KEY AUTOINCREMENT,
  "angebot"          VARCHAR(255) COLLATE NOCASE,
  "thema"            VARCHAR(255) COLLATE NOCASE,
  "webimportzaehler" INTEGER,
  "typ"              VARCHAR(255) COLLATE NOCASE,
  "webid"            VARCHAR(20) COLLATE NOCASE,
  "fuehrungsnr"      INTEGER
);
CREATE INDEX "ix_webbuchungsanfrageangebote_webimportzaehler" ON "webbuchungsanfrageangebote" ("webimportzaehler");
CREATE INDEX "ix_webbuchungsanfrageangebote_fuehrungsnr" ON "webbuchungsanfrageangebote" ("fuehrungsnr");

-- kontonummern: finance accounts per origin and offer, read by the finance export
CREATE TABLE "kontonummern" (
  "zaehler"     INTEGER PRIMARY KEY AUTOINCREMENT,
  "kontonummer" VARCHAR(100) COLLATE NOCASE,
  "herkunft"    VARCHAR(100) COLLATE NOCASE,
  "angebot"     VARCHAR(100) COLLATE NOCASE
);

-- mailvorlagen: e-mail templates
CREATE TABLE "mailvorlagen" (
  "zaehler"     INTEGER PRIMARY KEY AUTOINCREMENT,
  "betreff"     VARCHAR(255) COLLATE NOCASE,
  "text"        TEXT COLLATE NOCASE,
  "name"        VARCHAR(100) COLLATE NOCASE,
  "herkunft"    INTEGER,
  "fuerguides"  BOOLEAN DEFAULT 0,
  "fuergruppen" BOOLEAN DEFAULT 0
);

-- mailvorlagenangebote: offers for which a mail template is offered
CREATE TABLE "mailvorlagenangebote" (
  "zaehler"     INTEGER PRIMARY KEY AUTOINCREMENT,
  "mailvorlage" INTEGER,
  "angebot"     INTEGER
);
CREATE INDEX "ix_mailvorlagenangebote_mailvorlage" ON "mailvorlagenangebote" ("mailvorlage");
CREATE INDEX "ix_mailvorlagenangebote_angebot" ON "mailvorlagenangebote" ("angebot");

-- treffpunkte: lookup list of meeting points
CREATE TABLE "treffpunkte" (
  "zaehler"    INTEGER PRIMARY KEY AUTOINCREMENT,
  "treffpunkt" VARCHAR(255) COLLATE NOCASE
);

-- zahlungsarten: lookup list of payment types
CREATE TABLE "zahlungsarten" (
  "zaehler"     INTEGER PRIMARY KEY AUTOINCREMENT,
  "zahlungsart" VARCHAR(25) COLLATE NOCASE
);

-- anreise: lookup list of departments (shown as "Abteilung"; the name is historical: means of arrival)
CREATE TABLE "anreise" (
  "zaehler" INTEGER PRIMARY KEY AUTOINCREMENT,
  "anreise" VARCHAR(50) COLLATE NOCASE
);

-- anreisearten: lookup list of kinds of arrival
CREATE TABLE "anreisearten" (
  "zaehler"      INTEGER PRIMARY KEY AUTOINCREMENT,
  "anreisearten" VARCHAR(100) COLLATE NOCASE
);

-- druck: scratch rows filled before a report is printed
CREATE TABLE "druck" (
  "zaehler" INTEGER PRIMARY KEY AUTOINCREMENT,
  "beginn"  DATETIME,
  "ende"    DATETIME,
  "name"    VARCHAR(200) COLLATE NOCASE,
  "nr"      INTEGER,
  "art"     VARCHAR(30) COLLATE NOCASE,
  "feld1"   VARCHAR(100) COLLATE NOCASE,
  "feld2"   VARCHAR(100) COLLATE NOCASE,
  "feld3"   VARCHAR(100) COLLATE NOCASE,
  "feld4"   TEXT COLLATE NOCASE,
  "feld5"   VARCHAR(100) COLLATE NOCASE,
  "feld6"   VARCHAR(100) COLLATE NOCASE
);

-- externedateien: external files linked to topics and categories
CREATE TABLE "externedateien" (
  "zaehler"   INTEGER PRIMARY KEY AUTOINCREMENT,
  "dateiname" VARCHAR(255) COLLATE NOCASE,
  "kategorie" VARCHAR(200) COLLATE NOCASE,
  "thema"     VARCHAR(200) COLLATE NOCASE
);

-- wordformulare: Word form templates by file name
CREATE TABLE "wordformulare" (
  "zaehler"   INTEGER PRIMARY KEY AUTOINCREMENT,
  "dateiname" VARCHAR(255) COLLATE NOCASE
);

-- textfeldernutzen: the merge fields in use, one row per field name; empty means every merge field is in use
CREATE TABLE "textfeldernutzen" (
  "zaehler"  INTEGER PRIMARY KEY AUTOINCREMENT,
  "feldname" VARCHAR(100) COLLATE NOCASE
);

-- gruppen: addresses: groups, institutions, private persons and, with ansprechpartnervon set, the contact persons of an address
CREATE TABLE "gruppen" (
  "zaehler"                   INTEGER PRIMARY KEY AUTOINCREMENT,
  "name"                      VARCHAR(150) COLLATE NOCASE,
  "plz"                       VARCHAR(15) COLLATE NOCASE,
  "ort"                       VARCHAR(40) COLLATE NOCASE,
  "land"                      VARCHAR(30) COLLATE NOCASE,
  "telefon"                   VARCHAR(25) COLLATE NOCASE,
  "handy"                     VARCHAR(25) COLLATE NOCASE,
  "fax"                       VARCHAR(25) COLLATE NOCASE,
  "ansprechpartner"           VARCHAR(150) COLLATE NOCASE,
  "email"                     VARCHAR(255) COLLATE NOCASE,
  "homepage"                  VARCHAR(255) COLLATE NOCASE,
  "sprache"                   VARCHAR(25) COLLATE NOCASE,
  "anreise"                   VARCHAR(50) COLLATE NOCASE,
  "zahlungsart"               VARCHAR(50) COLLATE NOCASE,
  "bemerkungen"               TEXT COLLATE NOCASE,
  "angelegtvonnutzernr"       INTEGER,
  "angelegtam"                DATETIME,
  "letzteaenderung"           DATETIME,
  "gruppennr"                 INTEGER,
  "telefongeschaeftlich"      VARCHAR(25) COLLATE NOCASE,
  "typ"                       VARCHAR(100) COLLATE NOCASE,
  "anrede"                    VARCHAR(40) COLLATE NOCASE,
  "vorname"                   VARCHAR(120) COLLATE NOCASE,
  "position"                  VARCHAR(100) COLLATE NOCASE,
  "abteilung"                 VARCHAR(150) COLLATE NOCASE,
  "infosvershcicken"          BOOLEAN DEFAULT 0,
  "email2"                    VARCHAR(255) COLLATE NOCASE,
  "email3"                    VARCHAR(255) COLLATE NOCASE,
  "ansprechpartnervon"        INTEGER,
  "institution"               BOOLEAN DEFAULT 0,
  "strasse"                   VARCHAR(100) COLLATE NOCASE,
  "aufmerksamdurch"           VARCHAR(100) COLLATE NOCASE,
  "datennichtweiterverarbeit" BOOLEAN DEFAULT 0,
  "letzteaenderungvon"        VARCHAR(100) COLLATE NOCASE,
  "kategorie"                 VARCHAR(255) COLLATE NOCASE,
  "institutionint"            INTEGER,
  "briefanrede"               VARCHAR(100) COLLATE NOCASE,
  "titel"                     VARCHAR(50) COLLATE NOCASE,
  "suffix"                    VARCHAR(10) COLLATE NOCASE,
  "geburtsname"               VARCHAR(255) COLLATE NOCASE,
  "herkunft"                  VARCHAR(255) COLLATE NOCASE,
  "geburtsdatum"              DATE,
  "geberinnerung"             BOOLEAN DEFAULT 0,
  "todesdatum"                DATE,
  "schulnr"                   VARCHAR(50) COLLATE NOCASE,
  "schulform"                 VARCHAR(255) COLLATE NOCASE,
  "partei"                    VARCHAR(255) COLLATE NOCASE,
  "ausschuesse"               VARCHAR(255) COLLATE NOCASE,
  "amtsbezeichnung"           VARCHAR(255) COLLATE NOCASE,
  "strassedienst"             VARCHAR(255) COLLATE NOCASE,
  "ortdienst"                 VARCHAR(200) COLLATE NOCASE,
  "teldienst"                 VARCHAR(40) COLLATE NOCASE,
  "faxdienst"                 VARCHAR(40) COLLATE NOCASE,
  "plzdienst"                 VARCHAR(10) COLLATE NOCASE,
  "handydienst"               VARCHAR(50) COLLATE NOCASE,
  "landdienst"                VARCHAR(100) COLLATE NOCASE,
  "organisation"              VARCHAR(255) COLLATE NOCASE,
  "email1dienst"              VARCHAR(255) COLLATE NOCASE,
  "email2dienst"              VARCHAR(255) COLLATE NOCASE,
  "homepagedienst"            VARCHAR(255) COLLATE NOCASE,
  "infosmail"                 BOOLEAN DEFAULT 0,
  "medienressor"              INTEGER,
  "staat"                     VARCHAR(100) COLLATE NOCASE,
  "staatdienst"               VARCHAR(100) COLLATE NOCASE,
  "region"                    VARCHAR(200) COLLATE NOCASE,
  "regiondienst"              VARCHAR(200) COLLATE NOCASE,
  "tel2dienst"                VARCHAR(40) COLLATE NOCASE,
  "originalerstelltvon"       VARCHAR(255) COLLATE NOCASE,
  "originalgeaendertvon"      VARCHAR(255) COLLATE NOCASE,
  "verifikation"              BOOLEAN DEFAULT 0,
  "zuentscheiden"             VARCHAR(255) COLLATE NOCASE,
  "tabu"                      TEXT COLLATE NOCASE,
  "kontaktwdt"                BOOLEAN DEFAULT 0,
  "kontaktkvt"                BOOLEAN DEFAULT 0,
  "tabuersteller"             INTEGER,
  "namespalte"                VARCHAR(255) COLLATE NOCASE,
  "kategoriespalte"           VARCHAR(255) COLLATE NOCASE,
  "adressedienstspalte"       VARCHAR(255) COLLATE NOCASE,
  "adresseprivatspalte"       VARCHAR(255) COLLATE NOCASE,
  "telefonspalte"             VARCHAR(255) COLLATE NOCASE,
  "mailspalte"                VARCHAR(255) COLLATE NOCASE,
  "briefkopfspalte"           VARCHAR(255) COLLATE NOCASE,
  "auswebabfrage"             BOOLEAN DEFAULT 0,
  "gruppenbezeichnung"        VARCHAR(255) COLLATE NOCASE,
  "gruppenalterstyp"          VARCHAR(100) COLLATE NOCASE,
  "organisation2"             VARCHAR(255) COLLATE NOCASE,
  "webimport"                 BOOLEAN DEFAULT 0
);
CREATE INDEX "ix_gruppen_name" ON "gruppen" ("name");
CREATE INDEX "ix_gruppen_organisation" ON "gruppen" ("organisation");
CREATE INDEX "ix_gruppen_ansprechpartnervon" ON "gruppen" ("ansprechpartnervon");
CREATE INDEX "ix_gruppen_vorname" ON "gruppen" ("vorname");
CREATE INDEX "ix_gruppen_namespalte" ON "gruppen" ("namespalte");

-- gruppenrechnungsadressen: invoice addresses of an address
CREATE TABLE "gruppenrechnungsadressen" (
  "zaehler"     INTEGER PRIMARY KEY AUTOINCREMENT,
  "gruppe"      INTEGER,
  "name"        VARCHAR(255) COLLATE NOCASE,
  "name2"       VARCHAR(255) COLLATE NOCASE,
  "strasse"     VARCHAR(255) COLLATE NOCASE,
  "plz"         VARCHAR(10) COLLATE NOCASE,
  "ort"         VARCHAR(100) COLLATE NOCASE,
  "anrede"      VARCHAR(100) COLLATE NOCASE,
  "blz"         VARCHAR(100) COLLATE NOCASE,
  "bankkontonr" VARCHAR(100) COLLATE NOCASE
);
CREATE INDEX "ix_gruppenrechnungsadressen_gruppe" ON "gruppenrechnungsadressen" ("gruppe");

-- gruppenbrechtigungen: users allowed to open an address; an address without rows is open to every user
CREATE TABLE "gruppenbrechtigungen" (
  "zaehler"   INTEGER PRIMARY KEY AUTOINCREMENT,
  "gruppennr" INTEGER,
  "nutzernr"  INTEGER
);
CREATE INDEX "ix_gruppenbrechtigungen_gruppennr" ON "gruppenbrechtigungen" ("gruppennr");
CREATE INDEX "ix_gruppenbrechtigungen_nutzernr" ON "gruppenbrechtigungen" ("nutzernr");

-- gruppennrkategorienr: categories of an address (n:m)
CREATE TABLE "gruppennrkategorienr" (
  "zaehler"     INTEGER PRIMARY KEY AUTOINCREMENT,
  "gruppennr"   INTEGER,
  "kategorienr" INTEGER
);
CREATE INDEX "ix_gruppennrkategorienr_gruppennr" ON "gruppennrkategorienr" ("gruppennr");
CREATE INDEX "ix_gruppennrkategorienr_kategorienr" ON "gruppennrkategorienr" ("kategorienr");

-- kategorien: hierarchical address categories
CREATE TABLE "kategorien" (
  "zaehler"       INTEGER PRIMARY KEY AUTOINCREMENT,
  "kategorie"     VARCHAR(255) COLLATE NOCASE,
  "oberkategorie" INTEGER,
  "ebene"         INTEGER
);
CREATE INDEX "ix_kategorien_oberkategorie" ON "kategorien" ("oberkategorie");

-- gruppennrverteilerprionr: distribution lists of an address (n:m)
CREATE TABLE "gruppennrverteilerprionr" (
  "zaehler"         INTEGER PRIMARY KEY AUTOINCREMENT,
  "gruppennr"       INTEGER,
  "verteilerprionr" INTEGER
);
CREATE INDEX "ix_gruppennrverteilerprionr_gruppennr" ON "gruppennrverteilerprionr" ("gruppennr");
CREATE INDEX "ix_gruppennrverteilerprionr_verteilerprionr" ON "gruppennrverteilerprionr" ("verteilerprionr");

-- verteilerprio: distribution lists
CREATE TABLE "verteilerprio" (
  "zaehler"       INTEGER PRIMARY KEY AUTOINCREMENT,
  "verteilerprio" VARCHAR(255) COLLATE NOCASE,
  "beschreibung"  TEXT COLLATE NOCASE,
  "automatisch"   BOOLEAN DEFAULT 0
);

-- gruppentypen: lookup list of group types
CREATE TABLE "gruppentypen" (
  "zaehler"    INTEGER PRIMARY KEY AUTOINCREMENT,
  "gruppentyp" VARCHAR(100) COLLATE NOCASE
);

-- briefanreden: lookup list of letter salutations
CREATE TABLE "briefanreden" (
  "zaehler"     INTEGER PRIMARY KEY AUTOINCREMENT,
  "briefanrede" VARCHAR(100) COLLATE NOCASE
);

-- aufmerksam: lookup list of the ways an address became aware of the house
CREATE TABLE "aufmerksam" (
  "zaehler"         INTEGER PRIMARY KEY AUTOINCREMENT,
  "aufmerksamdurch" VARCHAR(100) COLLATE NOCASE
);

-- medienressorliste: lookup list of media departments
CREATE TABLE "medienressorliste" (
  "zaehler"      INTEGER PRIMARY KEY AUTOINCREMENT,
  "medienressor" VARCHAR(255) COLLATE NOCASE
);

-- titel: lookup list of titles
CREATE TABLE "titel" (
  "zaehler" INTEGER PRIMARY KEY AUTOINCREMENT,
  "titel"   VARCHAR(100) COLLATE NOCASE
);

-- suffixe: lookup list of name suffixes
CREATE TABLE "suffixe" (
  "zaehler" INTEGER PRIMARY KEY AUTOINCREMENT,
  "suffix"  VARCHAR(50) COLLATE NOCASE
);

-- anreden: lookup list of salutations
CREATE TABLE "anreden" (
  "zaehler" INTEGER PRIMARY KEY AUTOINCREMENT,
  "anrede"  VARCHAR(255) COLLATE NOCASE
);

-- laender: lookup list of countries
CREATE TABLE "laender" (
  "zaehler" INTEGER PRIMARY KEY AUTOINCREMENT,
  "land"    VARCHAR(40) COLLATE NOCASE
);

-- bundeslaender: lookup list of federal states (the program fills in the 16 German states when empty)
CREATE TABLE "bundeslaender" (
  "bundesland" VARCHAR(200) COLLATE NOCASE,
  "zaehler"    INTEGER PRIMARY KEY AUTOINCREMENT
);

-- plz: postcode directory
CREATE TABLE "plz" (
  "zaehler"      INTEGER PRIMARY KEY AUTOINCREMENT,
  "postleitzahl" VARCHAR(5) COLLATE NOCASE,
  "ortsname"     VARCHAR(40) COLLATE NOCASE,
  "bundesland"   VARCHAR(50) COLLATE NOCASE,
  "id"           INTEGER,
  "id2"          INTEGER,
  "id3"          INTEGER,
  "id4"          INTEGER
);
CREATE INDEX "ix_plz_postleitzahl" ON "plz" ("postleitzahl");

-- blz: bank code directory
CREATE TABLE "blz" (
  "zaehler" INTEGER PRIMARY KEY AUTOINCREMENT,
  "blz"     VARCHAR(8) COLLATE NOCASE,
  "ort"     VARCHAR(50) COLLATE NOCASE,
  "bank"    VARCHAR(80) COLLATE NOCASE
);
CREATE INDEX "ix_blz_blz" ON "blz" ("blz");

-- guides: guides (tour leaders)
CREATE TABLE "guides" (
  "zaehler"             INTEGER PRIMARY KEY AUTOINCREMENT,
  "anrede"              VARCHAR(20) COLLATE NOCASE,
  "name"                VARCHAR(50) COLLATE NOCASE,
  "vorname"             VARCHAR(40) COLLATE NOCASE,
  "plz"                 VARCHAR(15) COLLATE NOCASE,
  "ort"                 VARCHAR(25) COLLATE NOCASE,
  "strasse"             VARCHAR(30) COLLATE NOCASE,
  "telefon"             VARCHAR(30) COLLATE NOCASE,
  "telefax"             VARCHAR(30) COLLATE NOCASE,
  "handy"               VARCHAR(30) COLLATE NOCASE,
  "email"               VARCHAR(100) COLLATE NOCASE,
  "homepage"            VARCHAR(100) COLLATE NOCASE,
  "bemerkungen"         TEXT COLLATE NOCASE,
  "deutsch"             BOOLEAN DEFAULT 0,
  "englisch"            BOOLEAN DEFAULT 0,
  "franzoesisch"        BOOLEAN DEFAULT 0,
  "spanisch"            BOOLEAN DEFAULT 0,
  "italienisch"         BOOLEAN DEFAULT 0,
  "russisch"            BOOLEAN DEFAULT 0,
  "polnisch"            BOOLEAN DEFAULT 0,
  "sonstige"            BOOLEAN DEFAULT 0,
  "hebräisch"           BOOLEAN DEFAULT 0,
  "angelegtvonnutzernr" INTEGER,
  "angelegtam"          DATETIME,
  "letzteaenderung"     DATETIME,
  "nichtanwesend"       BOOLEAN DEFAULT 0,
  "mo"                  BOOLEAN DEFAULT 0,
  "di"                  BOOLEAN DEFAULT 0,
  "mi"                  BOOLEAN DEFAULT 0,
  "do"                  BOOLEAN DEFAULT 0,
  "fr"                  BOOLEAN DEFAULT 0,
  "sa"                  BOOLEAN DEFAULT 0,
  "so"                  BOOLEAN DEFAULT 0,
  "farbe"               INTEGER,
  "titel"               VARCHAR(20) COLLATE NOCASE,
  "daenisch"            BOOLEAN DEFAULT 0,
  "japanisch"           BOOLEAN DEFAULT 0,
  "niederlaendisch"     BOOLEAN DEFAULT 0,
  "tuerkisch"           BOOLEAN DEFAULT 0,
  "schwedisch"          BOOLEAN DEFAULT 0,
  "ausgeschieden"       BOOLEAN DEFAULT 0,
  "stundensatz"         DOUBLE,
  "iban"                VARCHAR(45) COLLATE NOCASE,
  "bic"                 VARCHAR(45) COLLATE NOCASE,
  "bank"                VARCHAR(100) COLLATE NOCASE
);

-- guideverfuegbarkeit: date ranges in which a guide is available; a guide without rows counts as available
CREATE TABLE "guideverfuegbarkeit" (
  "zaehler"      INTEGER PRIMARY KEY AUTOINCREMENT,
  "guidezaehler" INTEGER,
  "datumbegin"   DATETIME,
  "datumende"    DATETIME,
  "grund"        VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX "ix_guideverfuegbarkeit_guidezaehler" ON "guideverfuegbarkeit" ("guidezaehler");

-- guidezeiten: absences of a guide, one-off or repeating weekly
CREATE TABLE "guidezeiten" (
  "zaehler"            INTEGER PRIMARY KEY AUTOINCREMENT,
  "guidezaehler"       INTEGER,
  "wiederholend"       BOOLEAN DEFAULT 0,
  "wochentag"          VARCHAR(25) COLLATE NOCASE,
  "wochentagbeginn"    TIME,
  "wochentagende"      TIME,
  "beginn"             DATETIME,
  "ende"               DATETIME,
  "grund"              TEXT COLLATE NOCASE,
  "wiederholendende"   DATE,
  "wiederholendanfang" DATE,
  "ganztaegig"         BOOLEAN DEFAULT 0
);
CREATE INDEX "ix_guidezeiten_guidezaehler" ON "guidezeiten" ("guidezaehler");

-- guidethemen: topics a guide can lead (n:m)
CREATE TABLE "guidethemen" (
  "zaehler"  INTEGER PRIMARY KEY AUTOINCREMENT,
  "guidenr"  INTEGER,
  "themennr" INTEGER
);
CREATE INDEX "ix_guidethemen_guidenr" ON "guidethemen" ("guidenr");
CREATE INDEX "ix_guidethemen_themennr" ON "guidethemen" ("themennr");

-- guidehostsprachen: languages of a guide as guide or as host
CREATE TABLE "guidehostsprachen" (
  "zaehler" INTEGER PRIMARY KEY AUTOINCREMENT,
  "guide"   INTEGER,
  "host"    INTEGER,
  "sprache" INTEGER
);
CREATE INDEX "ix_guidehostsprachen_guide" ON "guidehostsprachen" ("guide");
CREATE INDEX "ix_guidehostsprachen_sprache" ON "guidehostsprachen" ("sprache");

-- guideangebote: offers a guide works for (n:m)
CREATE TABLE "guideangebote" (
  "zaehler" INTEGER PRIMARY KEY AUTOINCREMENT,
  "guide"   INTEGER,
  "angebot" INTEGER
);
CREATE INDEX "ix_guideangebote_guide" ON "guideangebote" ("guide");
CREATE INDEX "ix_guideangebote_angebot" ON "guideangebote" ("angebot");

-- sprachen: lookup list of languages
CREATE TABLE "sprachen" (
  "zaehler" INTEGER PRIMARY KEY AUTOINCREMENT,
  "sprache" VARCHAR(30) COLLATE NOCASE
);

-- raeume: rooms
CREATE TABLE "raeume" (
  "zaehler"             INTEGER PRIMARY KEY AUTOINCREMENT,
  "bezeichnung"         VARCHAR(100) COLLATE NOCASE,
  "nummer"              VARCHAR(10) COLLATE NOCASE,
  "ansprechpartner"     VARCHAR(100) COLLATE NOCASE,
  "bemerkungen"         TEXT COLLATE NOCASE,
  "stockwerk"           VARCHAR(10) COLLATE NOCASE,
  "angelegtvonnutzernr" INTEGER,
  "angelegtam"          DATETIME,
  "letzteaenderung"     DATETIME,
  "farbe"               INTEGER
);

-- raumgeraete: equipment of a room (n:m)
CREATE TABLE "raumgeraete" (
  "zaehler"       INTEGER PRIMARY KEY AUTOINCREMENT,
  "raumzaehler"   INTEGER,
  "geraetzaehler" INTEGER
);
CREATE INDEX "ix_raumgeraete_raumzaehler" ON "raumgeraete" ("raumzaehler");
CREATE INDEX "ix_raumgeraete_geraetzaehler" ON "raumgeraete" ("geraetzaehler");

-- geraete: lookup list of equipment
CREATE TABLE "geraete" (
  "zaehler" INTEGER PRIMARY KEY AUTOINCREMENT,
  "geraet"  VARCHAR(255) COLLATE NOCASE
);

-- raumbelegungen: room bookings
CREATE TABLE "raumbelegungen" (
  "zaehler"               INTEGER PRIMARY KEY AUTOINCREMENT,
  "raumnr"                INTEGER,
  "von"                   DATETIME,
  "bis"                   DATETIME,
  "bemerkungen"           VARCHAR(255) COLLATE NOCASE,
  "gruppennr"             INTEGER,
  "angelegtvonnutzernr"   INTEGER,
  "angelegtam"            DATETIME,
  "letzteaenderung"       DATETIME,
  "artderveranstaltung"   VARCHAR(255) COLLATE NOCASE,
  "anreise"               VARCHAR(50) COLLATE NOCASE,
  "caterer"               VARCHAR(255) COLLATE NOCASE,
  "zahlungsart"           VARCHAR(100) COLLATE NOCASE,
  "guide"                 INTEGER,
  "teilnehmerzahl"        INTEGER,
  "ansprechpartner"       VARCHAR(150) COLLATE NOCASE,
  "ansprechpartnervorort" VARCHAR(255) COLLATE NOCASE,
  "techniknr"             INTEGER,
  "ansprechpartnernr"     INTEGER,
  "preis"                 DOUBLE,
  "herkunft"              INTEGER,
  "thema"                 VARCHAR(255) COLLATE NOCASE,
  "serienzaehler"         INTEGER
);
CREATE INDEX "ix_raumbelegungen_von" ON "raumbelegungen" ("von");
CREATE INDEX "ix_raumbelegungen_raumnr" ON "raumbelegungen" ("raumnr");
CREATE INDEX "ix_raumbelegungen_gruppennr" ON "raumbelegungen" ("gruppennr");
CREATE INDEX "ix_raumbelegungen_serienzaehler" ON "raumbelegungen" ("serienzaehler");
CREATE INDEX "ix_raumbelegungen_guide" ON "raumbelegungen" ("guide");

-- technik: technical service orders for room bookings
CREATE TABLE "technik" (
  "zaehler"           INTEGER PRIMARY KEY AUTOINCREMENT,
  "eintragam"         DATETIME,
  "nutzernr"          INTEGER,
  "nutzername"        VARCHAR(200) COLLATE NOCASE,
  "stationsname"      VARCHAR(30) COLLATE NOCASE,
  "text"              TEXT COLLATE NOCASE,
  "kategorie"         VARCHAR(255) COLLATE NOCASE,
  "prioritaet"        VARCHAR(15) COLLATE NOCASE,
  "empfaengernr"      INTEGER,
  "empfaengername"    VARCHAR(200) COLLATE NOCASE,
  "erledigt"          BOOLEAN DEFAULT 0,
  "erledigtam"        DATETIME,
  "erledigtbemerkung" TEXT COLLATE NOCASE,
  "faelligkeit"       DATETIME,
  "erledigtvon"       VARCHAR(100) COLLATE NOCASE,
  "raumbelegungsnr"   INTEGER
);
CREATE INDEX "ix_technik_raumbelegungsnr" ON "technik" ("raumbelegungsnr");

-- technikkategorien: lookup list of categories of technical orders
CREATE TABLE "technikkategorien" (
  "zaehler"   INTEGER PRIMARY KEY AUTOINCREMENT,
  "kategorie" VARCHAR(100) COLLATE NOCASE
);

-- technikempfaenger: recipients of technical orders
CREATE TABLE "technikempfaenger" (
  "zaehler"                INTEGER PRIMARY KEY AUTOINCREMENT,
  "name"                   VARCHAR(150) COLLATE NOCASE,
  "abteilung"              VARCHAR(200) COLLATE NOCASE,
  "emailadresse"           VARCHAR(150) COLLATE NOCASE,
  "telefonnr"              VARCHAR(50) COLLATE NOCASE,
  "faxnr"                  VARCHAR(50) COLLATE NOCASE,
  "mailsendenfuehrungraum" BOOLEAN DEFAULT 0
);

-- nutzer: users with their rights
CREATE TABLE "nutzer" (
  "zaehler"                   INTEGER PRIMARY KEY AUTOINCREMENT,
  "benutzername"              VARCHAR(20) COLLATE NOCASE,
  "passwort"                  VARCHAR(255) COLLATE NOCASE,
  "name"                      VARCHAR(50) COLLATE NOCASE,
  "telefonnr"                 VARCHAR(15) COLLATE NOCASE,
  "bemerkungen"               TEXT COLLATE NOCASE,
  "schreiben"                 BOOLEAN DEFAULT 0,
  "superuser"                 BOOLEAN DEFAULT 0,
  "technik"                   BOOLEAN DEFAULT 0,
  "raeume"                    BOOLEAN DEFAULT 0,
  "fuehrungen"                BOOLEAN DEFAULT 0,
  "aktivitaeten"              BOOLEAN DEFAULT 0,
  "angemeldet"                BOOLEAN DEFAULT 0,
  "technikschreiben"          BOOLEAN DEFAULT 0,
  "raeumeschreiben"           BOOLEAN DEFAULT 0,
  "fuehrungenschreiben"       BOOLEAN DEFAULT 0,
  "aktivitaetenschreiben"     BOOLEAN DEFAULT 0,
  "infosschreiben"            BOOLEAN DEFAULT 0,
  "infos"                     BOOLEAN DEFAULT 0,
  "tagesuebersichtlesen"      BOOLEAN DEFAULT 0,
  "guidezaehler"              INTEGER,
  "gruppenverwschreiben"      BOOLEAN DEFAULT 0,
  "gruppenverw"               BOOLEAN DEFAULT 0,
  "herkunft"                  VARCHAR(100) COLLATE NOCASE,
  "funktion"                  VARCHAR(255) COLLATE NOCASE,
  "faxnummer"                 VARCHAR(255) COLLATE NOCASE,
  "email"                     VARCHAR(255) COLLATE NOCASE,
  "zugriffverteilerlistengen" BOOLEAN DEFAULT 0,
  "zugriffkonfiguration"      BOOLEAN DEFAULT 0,
  "zugriffstatistikeingabe"   BOOLEAN DEFAULT 0,
  "standardangebot"           INTEGER,
  "iststandardbenutzerkonto"  BOOLEAN DEFAULT 0
);
CREATE INDEX "ix_nutzer_benutzername" ON "nutzer" ("benutzername");

-- nutzerhistorie: change history: one row per action or changed field
CREATE TABLE "nutzerhistorie" (
  "zaehler"          INTEGER PRIMARY KEY AUTOINCREMENT,
  "nutzer"           VARCHAR(255) COLLATE NOCASE,
  "datum"            DATETIME,
  "vorgang"          VARCHAR(255) COLLATE NOCASE,
  "datensatzzaehler" INTEGER,
  "tabellenname"     VARCHAR(100) COLLATE NOCASE,
  "pcname"           VARCHAR(100) COLLATE NOCASE,
  "feldname"         VARCHAR(100) COLLATE NOCASE,
  "feldwert"         VARCHAR(255) COLLATE NOCASE,
  "neuerfeldwert"    VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX "ix_nutzerhistorie_datum" ON "nutzerhistorie" ("datum");
CREATE INDEX "ix_nutzerhistorie_datensatzzaehler" ON "nutzerhistorie" ("datensatzzaehler");

-- statistikeingaben: visitor statistics entries
CREATE TABLE "statistikeingaben" (
  "zaehler"            INTEGER PRIMARY KEY AUTOINCREMENT,
  "datum"              DATETIME,
  "besucheranzahl"     INTEGER,
  "besucherzaehlpunkt" INTEGER,
  "angelegtam"         DATETIME,
  "angelegtvon"        VARCHAR(100) COLLATE NOCASE,
  "herkunft"           INTEGER,
  "besucherkategorie"  INTEGER,
  "automberechnetfuer" INTEGER,
  "automberechnetvon"  INTEGER
);
CREATE INDEX "ix_statistikeingaben_datum" ON "statistikeingaben" ("datum");

-- besucherprozentsaetze: percentage per year and month used to derive statistics entries
CREATE TABLE "besucherprozentsaetze" (
  "zaehler"     INTEGER PRIMARY KEY AUTOINCREMENT,
  "monat"       INTEGER,
  "jahr"        INTEGER,
  "prozentsatz" DOUBLE
);

-- besucherzaehlpunkte: visitor counting points
CREATE TABLE "besucherzaehlpunkte" (
  "zaehler" INTEGER PRIMARY KEY AUTOINCREMENT,
  "name"    VARCHAR(255) COLLATE NOCASE
);

-- besucherkategorien: visitor categories
CREATE TABLE "besucherkategorien" (
  "zaehler" INTEGER PRIMARY KEY AUTOINCREMENT,
  "name"    VARCHAR(255) COLLATE NOCASE
);

-- infos: info board entries
CREATE TABLE "infos" (
  "zaehler"             INTEGER PRIMARY KEY AUTOINCREMENT,
  "eintragsdatum"       DATETIME,
  "nutzername"          VARCHAR(100) COLLATE NOCASE,
  "nutzernr"            INTEGER,
  "wichtig"             BOOLEAN DEFAULT 0,
  "bemerkungen"         TEXT COLLATE NOCASE,
  "angelegtvonnutzernr" INTEGER,
  "letzteaenderung"     DATETIME,
  "angelegtam"          DATETIME,
  "fuer"                VARCHAR(100) COLLATE NOCASE
);
CREATE INDEX "ix_infos_eintragsdatum" ON "infos" ("eintragsdatum");

-- aktivitaeten: internal activities shown on the calendar and the activities board
CREATE TABLE "aktivitaeten" (
  "zaehler"             INTEGER PRIMARY KEY AUTOINCREMENT,
  "beginn"              DATETIME,
  "ende"                DATETIME,
  "name"                VARCHAR(255) COLLATE NOCASE,
  "standort"            VARCHAR(100) COLLATE NOCASE,
  "bemerkungen"         TEXT COLLATE NOCASE,
  "angelegtvonnutzernr" INTEGER,
  "angelegtam"          DATETIME,
  "letzteaenderung"     DATETIME
);
CREATE INDEX "ix_aktivitaeten_beginn" ON "aktivitaeten" ("beginn");
