-- Velmor database schema for MariaDB / MySQL.
-- Every table has the auto-increment key `zaehler`; references are plain
-- integer columns holding the other row's `zaehler` (no foreign keys).
-- Text columns use the case-insensitive utf8mb4_general_ci collation.
-- One statement per block, each ending with ";" at the end of a line.

-- fuehrungen: one booked tour (the central table)
CREATE TABLE `fuehrungen` (
  `zaehler`                     INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `von`                         DATETIME,
  `bis`                         DATETIME,
  `gruppennr`                   INT,
  `angelegtvonnutzernr`         INT,
  `angelegtam`                  DATETIME,
  `letzteaenderung`             DATETIME,
  `zahlungsart`                 VARCHAR(100),
  `themennr`                    INT,
  `teilnehmerzahl`              INT,
  `anreise`                     VARCHAR(50),
  `sprache`                     VARCHAR(50),
  `guidenr`                     INT,
  `art`                         VARCHAR(100),
  `bestaetigt`                  TINYINT(1) DEFAULT 0,
  `ermaessigt`                  TINYINT(1) DEFAULT 0,
  `bezahlt`                     TINYINT(1) DEFAULT 0,
  `zahlungsdatum`               DATE,
  `nichterschienen`             TINYINT(1) DEFAULT 0,
  `ankunft`                     DATETIME,
  `ansprechpartner`             VARCHAR(150),
  `ansprechpartnernr`           INT,
  `bemerkungen`                 LONGTEXT,
  `buchungsnr`                  VARCHAR(10),
  `raumbelegungszaehler`        INT,
  `treffpunkt`                  VARCHAR(100),
  `anreiseart`                  VARCHAR(100),
  `preis`                       DOUBLE,
  `bemerkungen2`                LONGTEXT,
  `letzteaenderungvon`          VARCHAR(100),
  `kategorie`                   VARCHAR(255),
  `storno`                      TINYINT(1) DEFAULT 0,
  `absage`                      TINYINT(1) DEFAULT 0,
  `reserviertbis`               DATE,
  `gesplittetvon`               INT,
  `subthema`                    INT,
  `herkunft`                    INT,
  `angebot`                     INT,
  `exportiert`                  DATETIME,
  `fuehrungenaltersstruktur`    INT,
  `letzteguideanfrage`          DATETIME,
  `zuzahlendeteilnehmer`        INT,
  `gruppenbeschreibung`         VARCHAR(255),
  `absageguides`                VARCHAR(255),
  `gruppentyp`                  VARCHAR(100),
  `gebuchteguidesspalte`        VARCHAR(255),
  `sbeginzeit`                  VARCHAR(10),
  `sendezeit`                   VARCHAR(10),
  `smuster`                     INT,
  `smo`                         TINYINT(1) DEFAULT 0,
  `sdi`                         TINYINT(1) DEFAULT 0,
  `smi`                         TINYINT(1) DEFAULT 0,
  `sdo`                         TINYINT(1) DEFAULT 0,
  `sfr`                         TINYINT(1) DEFAULT 0,
  `sso`                         TINYINT(1) DEFAULT 0,
  `ssa`                         TINYINT(1) DEFAULT 0,
  `spin1`                       INT,
  `spin2`                       INT,
  `spin3`                       INT,
  `sab`                         DATE,
  `sbis`                        DATE,
  `gruppenland`                 VARCHAR(100),
  `gruppenbundesland`           VARCHAR(100),
  `teilnehmernichtgesplittet`   TINYINT(1) DEFAULT 0,
  `guiderechnungerhaltenspalte` VARCHAR(255),
  `gesamtpreisspalte`           DOUBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_fuehrungen_von` ON `fuehrungen` (`von`);
CREATE INDEX `ix_fuehrungen_bis` ON `fuehrungen` (`bis`);
CREATE INDEX `ix_fuehrungen_gruppennr` ON `fuehrungen` (`gruppennr`);
CREATE INDEX `ix_fuehrungen_guidenr` ON `fuehrungen` (`guidenr`);
CREATE INDEX `ix_fuehrungen_themennr` ON `fuehrungen` (`themennr`);
CREATE INDEX `ix_fuehrungen_gesplittetvon` ON `fuehrungen` (`gesplittetvon`);
CREATE INDEX `ix_fuehrungen_buchungsnr` ON `fuehrungen` (`buchungsnr`);
CREATE INDEX `ix_fuehrungen_ansprechpartnernr` ON `fuehrungen` (`ansprechpartnernr`);
CREATE INDEX `ix_fuehrungen_subthema` ON `fuehrungen` (`subthema`);
CREATE INDEX `ix_fuehrungen_herkunft` ON `fuehrungen` (`herkunft`);
CREATE INDEX `ix_fuehrungen_reserviertbis` ON `fuehrungen` (`reserviertbis`);
CREATE INDEX `ix_fuehrungen_raumbelegungszaehler` ON `fuehrungen` (`raumbelegungszaehler`);

-- themen: topics that tours are booked on
CREATE TABLE `themen` (
  `zaehler`                   INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `thema`                     VARCHAR(255),
  `preis`                     DOUBLE,
  `preiserm`                  DOUBLE,
  `ausgeblendet`              TINYINT(1) DEFAULT 0,
  `fuehrungsplanungstitel`    VARCHAR(255),
  `farbe`                     INT,
  `laenge`                    DOUBLE,
  `erlaeuterungen`            LONGTEXT,
  `mindestpreis`              DOUBLE,
  `nichtverfuegbarvon`        DATE,
  `nichtverfuegbarbis`        DATE,
  `preismitteilnehmerzahlmul` TINYINT(1) DEFAULT 0,
  `angebot`                   INT,
  `preisminbispersonen`       INT,
  `treffpunkt`                INT,
  `inraumbuchungenanzeigen`   TINYINT(1) DEFAULT 0,
  `pausenachfuehrung`         DOUBLE,
  `themaenglisch`             VARCHAR(255),
  `themenbereich`             VARCHAR(255)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_themen_thema` ON `themen` (`thema`);

-- unterthemen: subtopics of a topic
CREATE TABLE `unterthemen` (
  `zaehler`      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `titel`        VARCHAR(255),
  `beschreibung` LONGTEXT,
  `thema`        INT,
  `preis`        DOUBLE,
  `laenge`       DOUBLE,
  `preiserm`     DOUBLE,
  `ausgeblendet` INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_unterthemen_thema` ON `unterthemen` (`thema`);

-- angebote: offers (kinds of programme) to which topics, guides, mail templates and accounts refer
CREATE TABLE `angebote` (
  `zaehler`           INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `name`              VARCHAR(255),
  `vereinfachtemaske` TINYINT(1) DEFAULT 0,
  `maxGruppenproTag`  INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- herkunft: origins: the organisational units or sites that partition users, guides, topics, rooms and tours
CREATE TABLE `herkunft` (
  `zaehler`               INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `herkunft`              VARCHAR(255),
  `kostenstelle`          VARCHAR(50),
  `rechnungsdatei`        VARCHAR(255),
  `rechnungsausfalldatei` VARCHAR(255),
  `maxteilnpromin`        INT,
  `minutenfuermaxteiln`   INT,
  `maxfuehrungenprotag`   INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- herkunftzuordnung: assignment of origins to a user, guide, tour, room or topic; in each row one of the five reference columns is set
CREATE TABLE `herkunftzuordnung` (
  `zaehler`  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `herkunft` INT,
  `guide`    INT,
  `benutzer` INT,
  `fuehrung` INT,
  `raum`     INT,
  `thema`    INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_herkunftzuordnung_herkunft` ON `herkunftzuordnung` (`herkunft`);
CREATE INDEX `ix_herkunftzuordnung_benutzer` ON `herkunftzuordnung` (`benutzer`);
CREATE INDEX `ix_herkunftzuordnung_guide` ON `herkunftzuordnung` (`guide`);
CREATE INDEX `ix_herkunftzuordnung_fuehrung` ON `herkunftzuordnung` (`fuehrung`);
CREATE INDEX `ix_herkunftzuordnung_raum` ON `herkunftzuordnung` (`raum`);
CREATE INDEX `ix_herkunftzuordnung_thema` ON `herkunftzuordnung` (`thema`);

-- guidefuehrungen: further guides booked on a tour, besides its main guide
CREATE TABLE `guidefuehrungen` (
  `zaehler`  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `fuehrung` INT,
  `guide`    INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_guidefuehrungen_fuehrung` ON `guidefuehrungen` (`fuehrung`);
CREATE INDEX `ix_guidefuehrungen_guide` ON `guidefuehrungen` (`guide`);

-- guideanfragenabsagen: per guide and tour: when the guide was asked, when and how the guide declined, when the guide's invoice arrived
CREATE TABLE `guideanfragenabsagen` (
  `zaehler`               INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `guide`                 INT,
  `fuehrung`              INT,
  `anfrageguide`          DATETIME,
  `absageguide`           DATETIME,
  `anfrageguidetyp`       VARCHAR(255),
  `absageguidetyp`        VARCHAR(255),
  `guiderechnungerhalten` DATETIME
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_guideanfragenabsagen_fuehrung` ON `guideanfragenabsagen` (`fuehrung`);
CREATE INDEX `ix_guideanfragenabsagen_guide` ON `guideanfragenabsagen` (`guide`);

-- interesseanfuehrung: guides who declared interest in a tour
CREATE TABLE `interesseanfuehrung` (
  `zaehler`  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `fuehrung` INT,
  `guide`    INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_interesseanfuehrung_fuehrung` ON `interesseanfuehrung` (`fuehrung`);
CREATE INDEX `ix_interesseanfuehrung_guide` ON `interesseanfuehrung` (`guide`);

-- fuehrungenraeume: rooms of a tour, through room bookings
CREATE TABLE `fuehrungenraeume` (
  `uid`         INT,
  `fuehrung`    INT,
  `raumbuchung` INT,
  `zaehler`     INT NOT NULL AUTO_INCREMENT PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_fuehrungenraeume_fuehrung` ON `fuehrungenraeume` (`fuehrung`);
CREATE INDEX `ix_fuehrungenraeume_raumbuchung` ON `fuehrungenraeume` (`raumbuchung`);

-- fuehrungenaltersstruktur: lookup list of age structures of booked groups
CREATE TABLE `fuehrungenaltersstruktur` (
  `zaehler` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `name`    VARCHAR(255)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- webbuchungsanfrage: booking requests written by the outside web importer
CREATE TABLE `webbuchungsanfrage` (
  `zaehler`              INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `wochentag`            VARCHAR(20),
  `datum`                DATETIME,
  `wochentagalternativ`  VARCHAR(20),
  `datumalternativ`      DATETIME,
  `thema`                VARCHAR(255),
  `sprache`              VARCHAR(20),
  `gruppenname`          VARCHAR(255),
  `gruppentyp`           VARCHAR(100),
  `schultyp`             VARCHAR(100),
  `gruppenbeschreibung`  LONGTEXT,
  `ansprechpartner`      VARCHAR(255),
  `ansprechpartnerhandy` VARCHAR(50),
  `organisation`         VARCHAR(255),
  `name`                 VARCHAR(200),
  `vorname`              VARCHAR(200),
  `strasse`              VARCHAR(200),
  `plz`                  VARCHAR(20),
  `ort`                  VARCHAR(200),
  `bundesland`           VARCHAR(255),
  `telefon`              VARCHAR(100),
  `teltyp`               VARCHAR(50),
  `fax`                  VARCHAR(100),
  `faxtyp`               VARCHAR(50),
  `email`                VARCHAR(255),
  `verteiler`            TINYINT(1) DEFAULT 0,
  `fuehrungsnr`          INT,
  `gruppennr`            INT,
  `teilnehmer`           VARCHAR(100),
  `durchschnittsalter`   VARCHAR(100),
  `id`                   VARCHAR(20),
  `angelegtam`           DATETIME,
  `aenderungam`          DATETIME,
  `formularsprache`      VARCHAR(20),
  `anrede`               VARCHAR(100),
  `abgesendetam`         DATETIME,
  `gruppenland`          VARCHAR(100),
  `gruppenbundesland`    VARCHAR(100),
  `titel`                VARCHAR(30),
  `gruppenherkunftland`  VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_webbuchungsanfrage_fuehrungsnr` ON `webbuchungsanfrage` (`fuehrungsnr`);
CREATE INDEX `ix_webbuchungsanfrage_gruppennr` ON `webbuchungsanfrage` (`gruppennr`);

-- webbuchungsanfrageangebote: offers and topics asked for in one web request
CREATE TABLE `webbuchungsanfrageangebote` (
  `zaehler`          INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `angebot`          VARCHAR(255),
  `thema`            VARCHAR(255),
  `webimportzaehler` INT,
  `typ`              VARCHAR(255),
  `webid`            VARCHAR(20),
  `fuehrungsnr`      INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_webbuchungsanfrageangebote_webimportzaehler` ON `webbuchungsanfrageangebote` (`webimportzaehler`);
CREATE INDEX `ix_webbuchungsanfrageangebote_fuehrungsnr` ON `webbuchungsanfrageangebote` (`fuehrungsnr`);

-- kontonummern: finance accounts per origin and offer, read by the finance export
CREATE TABLE `kontonummern` (
  `zaehler`     INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `kontonummer` VARCHAR(100),
  `herkunft`    VARCHAR(100),
  `angebot`     VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- mailvorlagen: e-mail templates
CREATE TABLE `mailvorlagen` (
  `zaehler`     INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `betreff`     VARCHAR(255),
  `text`        LONGTEXT,
  `name`        VARCHAR(100),
  `herkunft`    INT,
  `fuerguides`  TINYINT(1) DEFAULT 0,
  `fuergruppen` TINYINT(1) DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- mailvorlagenangebote: offers for which a mail template is offered
CREATE TABLE `mailvorlagenangebote` (
  `zaehler`     INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `mailvorlage` INT,
  `angebot`     INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_mailvorlagenangebote_mailvorlage` ON `mailvorlagenangebote` (`mailvorlage`);
CREATE INDEX `ix_mailvorlagenangebote_angebot` ON `mailvorlagenangebote` (`angebot`);

-- treffpunkte: lookup list of meeting points
CREATE TABLE `treffpunkte` (
  `zaehler`    INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `treffpunkt` VARCHAR(255)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- zahlungsarten: lookup list of payment types
CREATE TABLE `zahlungsarten` (
  `zaehler`     INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `zahlungsart` VARCHAR(25)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- anreise: lookup list of departments (shown as "Abteilung"; the name is historical: means of arrival)
CREATE TABLE `anreise` (
  `zaehler` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `anreise` VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- anreisearten: lookup list of kinds of arrival
CREATE TABLE `anreisearten` (
  `zaehler`      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `anreisearten` VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- druck: scratch rows filled before a report is printed
CREATE TABLE `druck` (
  `zaehler` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `beginn`  DATETIME,
  `ende`    DATETIME,
  `name`    VARCHAR(200),
  `nr`      INT,
  `art`     VARCHAR(30),
  `feld1`   VARCHAR(100),
  `feld2`   VARCHAR(100),
  `feld3`   VARCHAR(100),
  `feld4`   LONGTEXT,
  `feld5`   VARCHAR(100),
  `feld6`   VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- externedateien: external files linked to topics and categories
CREATE TABLE `externedateien` (
  `zaehler`   INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `dateiname` VARCHAR(255),
  `kategorie` VARCHAR(200),
  `thema`     VARCHAR(200)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- wordformulare: Word form templates by file name
CREATE TABLE `wordformulare` (
  `zaehler`   INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `dateiname` VARCHAR(255)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- textfeldernutzen: the merge fields in use, one row per field name; empty means every merge field is in use
CREATE TABLE `textfeldernutzen` (
  `zaehler`  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `feldname` VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- gruppen: addresses: groups, institutions, private persons and, with ansprechpartnervon set, the contact persons of an address
CREATE TABLE `gruppen` (
  `zaehler`                   INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `name`                      VARCHAR(150),
  `plz`                       VARCHAR(15),
  `ort`                       VARCHAR(40),
  `land`                      VARCHAR(30),
  `telefon`                   VARCHAR(25),
  `handy`                     VARCHAR(25),
  `fax`                       VARCHAR(25),
  `ansprechpartner`           VARCHAR(150),
  `email`                     VARCHAR(255),
  `homepage`                  VARCHAR(255),
  `sprache`                   VARCHAR(25),
  `anreise`                   VARCHAR(50),
  `zahlungsart`               VARCHAR(50),
  `bemerkungen`               LONGTEXT,
  `angelegtvonnutzernr`       INT,
  `angelegtam`                DATETIME,
  `letzteaenderung`           DATETIME,
  `gruppennr`                 INT,
  `telefongeschaeftlich`      VARCHAR(25),
  `typ`                       VARCHAR(100),
  `anrede`                    VARCHAR(40),
  `vorname`                   VARCHAR(120),
  `position`                  VARCHAR(100),
  `abteilung`                 VARCHAR(150),
  `infosvershcicken`          TINYINT(1) DEFAULT 0,
  `email2`                    VARCHAR(255),
  `email3`                    VARCHAR(255),
  `ansprechpartnervon`        INT,
  `institution`               TINYINT(1) DEFAULT 0,
  `strasse`                   VARCHAR(100),
  `aufmerksamdurch`           VARCHAR(100),
  `datennichtweiterverarbeit` TINYINT(1) DEFAULT 0,
  `letzteaenderungvon`        VARCHAR(100),
  `kategorie`                 VARCHAR(255),
  `institutionint`            INT,
  `briefanrede`               VARCHAR(100),
  `titel`                     VARCHAR(50),
  `suffix`                    VARCHAR(10),
  `geburtsname`               VARCHAR(255),
  `herkunft`                  VARCHAR(255),
  `geburtsdatum`              DATE,
  `geberinnerung`             TINYINT(1) DEFAULT 0,
  `todesdatum`                DATE,
  `schulnr`                   VARCHAR(50),
  `schulform`                 VARCHAR(255),
  `partei`                    VARCHAR(255),
  `ausschuesse`               VARCHAR(255),
  `amtsbezeichnung`           VARCHAR(255),
  `strassedienst`             VARCHAR(255),
  `ortdienst`                 VARCHAR(200),
  `teldienst`                 VARCHAR(40),
  `faxdienst`                 VARCHAR(40),
  `plzdienst`                 VARCHAR(10),
  `handydienst`               VARCHAR(50),
  `landdienst`                VARCHAR(100),
  `organisation`              VARCHAR(255),
  `email1dienst`              VARCHAR(255),
  `email2dienst`              VARCHAR(255),
  `homepagedienst`            VARCHAR(255),
  `infosmail`                 TINYINT(1) DEFAULT 0,
  `medienressor`              INT,
  `staat`                     VARCHAR(100),
  `staatdienst`               VARCHAR(100),
  `region`                    VARCHAR(200),
  `regiondienst`              VARCHAR(200),
  `tel2dienst`                VARCHAR(40),
  `originalerstelltvon`       VARCHAR(255),
  `originalgeaendertvon`      VARCHAR(255),
  `verifikation`              TINYINT(1) DEFAULT 0,
  `zuentscheiden`             VARCHAR(255),
  `tabu`                      LONGTEXT,
  `kontaktwdt`                TINYINT(1) DEFAULT 0,
  `kontaktkvt`                TINYINT(1) DEFAULT 0,
  `tabuersteller`             INT,
  `namespalte`                VARCHAR(255),
  `kategoriespalte`           VARCHAR(255),
  `adressedienstspalte`       VARCHAR(255),
  `adresseprivatspalte`       VARCHAR(255),
  `telefonspalte`             VARCHAR(255),
  `mailspalte`                VARCHAR(255),
  `briefkopfspalte`           VARCHAR(255),
  `auswebabfrage`             TINYINT(1) DEFAULT 0,
  `gruppenbezeichnung`        VARCHAR(255),
  `gruppenalterstyp`          VARCHAR(100),
  `organisation2`             VARCHAR(255),
  `webimport`                 TINYINT(1) DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_gruppen_name` ON `gruppen` (`name`);
CREATE INDEX `ix_gruppen_organisation` ON `gruppen` (`organisation`);
CREATE INDEX `ix_gruppen_ansprechpartnervon` ON `gruppen` (`ansprechpartnervon`);
CREATE INDEX `ix_gruppen_vorname` ON `gruppen` (`vorname`);
CREATE INDEX `ix_gruppen_namespalte` ON `gruppen` (`namespalte`);

-- gruppenrechnungsadressen: invoice addresses of an address
CREATE TABLE `gruppenrechnungsadressen` (
  `zaehler`     INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `gruppe`      INT,
  `name`        VARCHAR(255),
  `name2`       VARCHAR(255),
  `strasse`     VARCHAR(255),
  `plz`         VARCHAR(10),
  `ort`         VARCHAR(100),
  `anrede`      VARCHAR(100),
  `blz`         VARCHAR(100),
  `bankkontonr` VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_gruppenrechnungsadressen_gruppe` ON `gruppenrechnungsadressen` (`gruppe`);

-- gruppenbrechtigungen: users allowed to open an address; an address without rows is open to every user
CREATE TABLE `gruppenbrechtigungen` (
  `zaehler`   INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `gruppennr` INT,
  `nutzernr`  INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_gruppenbrechtigungen_gruppennr` ON `gruppenbrechtigungen` (`gruppennr`);
CREATE INDEX `ix_gruppenbrechtigungen_nutzernr` ON `gruppenbrechtigungen` (`nutzernr`);

-- gruppennrkategorienr: categories of an address (n:m)
CREATE TABLE `gruppennrkategorienr` (
  `zaehler`     INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `gruppennr`   INT,
  `kategorienr` INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_gruppennrkategorienr_gruppennr` ON `gruppennrkategorienr` (`gruppennr`);
CREATE INDEX `ix_gruppennrkategorienr_kategorienr` ON `gruppennrkategorienr` (`kategorienr`);

-- kategorien: hierarchical address categories
CREATE TABLE `kategorien` (
  `zaehler`       INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `kategorie`     VARCHAR(255),
  `oberkategorie` INT,
  `ebene`         INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_kategorien_oberkategorie` ON `kategorien` (`oberkategorie`);

-- gruppennrverteilerprionr: distribution lists of an address (n:m)
CREATE TABLE `gruppennrverteilerprionr` (
  `zaehler`         INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `gruppennr`       INT,
  `verteilerprionr` INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_gruppennrverteilerprionr_gruppennr` ON `gruppennrverteilerprionr` (`gruppennr`);
CREATE INDEX `ix_gruppennrverteilerprionr_verteilerprionr` ON `gruppennrverteilerprionr` (`verteilerprionr`);

-- verteilerprio: distribution lists
CREATE TABLE `verteilerprio` (
  `zaehler`       INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `verteilerprio` VARCHAR(255),
  `beschreibung`  LONGTEXT,
  `automatisch`   TINYINT(1) DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- gruppentypen: lookup list of group types
CREATE TABLE `gruppentypen` (
  `zaehler`    INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `gruppentyp` VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- briefanreden: lookup list of letter salutations
CREATE TABLE `briefanreden` (
  `zaehler`     INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `briefanrede` VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- aufmerksam: lookup list of the ways an address became aware of the house
CREATE TABLE `aufmerksam` (
  `zaehler`         INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `aufmerksamdurch` VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- medienressorliste: lookup list of media departments
CREATE TABLE `medienressorliste` (
  `zaehler`      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `medienressor` VARCHAR(255)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- titel: lookup list of titles
CREATE TABLE `titel` (
  `zaehler` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `titel`   VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- suffixe: lookup list of name suffixes
CREATE TABLE `suffixe` (
  `zaehler` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `suffix`  VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- anreden: lookup list of salutations
CREATE TABLE `anreden` (
  `zaehler` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `anrede`  VARCHAR(255)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- laender: lookup list of countries
CREATE TABLE `laender` (
  `zaehler` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `land`    VARCHAR(40)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- bundeslaender: lookup list of federal states (the program fills in the 16 German states when empty)
CREATE TABLE `bundeslaender` (
  `bundesland` VARCHAR(200),
  `zaehler`    INT NOT NULL AUTO_INCREMENT PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- plz: postcode directory
CREATE TABLE `plz` (
  `zaehler`      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `postleitzahl` VARCHAR(5),
  `ortsname`     VARCHAR(40),
  `bundesland`   VARCHAR(50),
  `id`           INT,
  `id2`          INT,
  `id3`          INT,
  `id4`          INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_plz_postleitzahl` ON `plz` (`postleitzahl`);

-- blz: bank code directory
CREATE TABLE `blz` (
  `zaehler` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `blz`     VARCHAR(8),
  `ort`     VARCHAR(50),
  `bank`    VARCHAR(80)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_blz_blz` ON `blz` (`blz`);

-- guides: guides (tour leaders)
CREATE TABLE `guides` (
  `zaehler`             INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `anrede`              VARCHAR(20),
  `name`                VARCHAR(50),
  `vorname`             VARCHAR(40),
  `plz`                 VARCHAR(15),
  `ort`                 VARCHAR(25),
  `strasse`             VARCHAR(30),
  `telefon`             VARCHAR(30),
  `telefax`             VARCHAR(30),
  `handy`               VARCHAR(30),
  `email`               VARCHAR(100),
  `homepage`            VARCHAR(100),
  `bemerkungen`         LONGTEXT,
  `deutsch`             TINYINT(1) DEFAULT 0,
  `englisch`            TINYINT(1) DEFAULT 0,
  `franzoesisch`        TINYINT(1) DEFAULT 0,
  `spanisch`            TINYINT(1) DEFAULT 0,
  `italienisch`         TINYINT(1) DEFAULT 0,
  `russisch`            TINYINT(1) DEFAULT 0,
  `polnisch`            TINYINT(1) DEFAULT 0,
  `sonstige`            TINYINT(1) DEFAULT 0,
  `hebräisch`           TINYINT(1) DEFAULT 0,
  `angelegtvonnutzernr` INT,
  `angelegtam`          DATETIME,
  `letzteaenderung`     DATETIME,
  `nichtanwesend`       TINYINT(1) DEFAULT 0,
  `mo`                  TINYINT(1) DEFAULT 0,
  `di`                  TINYINT(1) DEFAULT 0,
  `mi`                  TINYINT(1) DEFAULT 0,
  `do`                  TINYINT(1) DEFAULT 0,
  `fr`                  TINYINT(1) DEFAULT 0,
  `sa`                  TINYINT(1) DEFAULT 0,
  `so`                  TINYINT(1) DEFAULT 0,
  `farbe`               INT,
  `titel`               VARCHAR(20),
  `daenisch`            TINYINT(1) DEFAULT 0,
  `japanisch`           TINYINT(1) DEFAULT 0,
  `niederlaendisch`     TINYINT(1) DEFAULT 0,
  `tuerkisch`           TINYINT(1) DEFAULT 0,
  `schwedisch`          TINYINT(1) DEFAULT 0,
  `ausgeschieden`       TINYINT(1) DEFAULT 0,
  `stundensatz`         DOUBLE,
  `iban`                VARCHAR(45),
  `bic`                 VARCHAR(45),
  `bank`                VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- guideverfuegbarkeit: date ranges in which a guide is available; a guide without rows counts as available
CREATE TABLE `guideverfuegbarkeit` (
  `zaehler`      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `guidezaehler` INT,
  `datumbegin`   DATETIME,
  `datumende`    DATETIME,
  `grund`        VARCHAR(255)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_guideverfuegbarkeit_guidezaehler` ON `guideverfuegbarkeit` (`guidezaehler`);

-- guidezeiten: absences of a guide, one-off or repeating weekly
CREATE TABLE `guidezeiten` (
  `zaehler`            INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `guidezaehler`       INT,
  `wiederholend`       TINYINT(1) DEFAULT 0,
  `wochentag`          VARCHAR(25),
  `wochentagbeginn`    TIME,
  `wochentagende`      TIME,
  `beginn`             DATETIME,
  `ende`               DATETIME,
  `grund`              LONGTEXT,
  `wiederholendende`   DATE,
  `wiederholendanfang` DATE,
  `ganztaegig`         TINYINT(1) DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_guidezeiten_guidezaehler` ON `guidezeiten` (`guidezaehler`);

-- guidethemen: topics a guide can lead (n:m)
CREATE TABLE `guidethemen` (
  `zaehler`  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `guidenr`  INT,
  `themennr` INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_guidethemen_guidenr` ON `guidethemen` (`guidenr`);
CREATE INDEX `ix_guidethemen_themennr` ON `guidethemen` (`themennr`);

-- guidehostsprachen: languages of a guide as guide or as host
CREATE TABLE `guidehostsprachen` (
  `zaehler` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `guide`   INT,
  `host`    INT,
  `sprache` INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_guidehostsprachen_guide` ON `guidehostsprachen` (`guide`);
CREATE INDEX `ix_guidehostsprachen_sprache` ON `guidehostsprachen` (`sprache`);

-- guideangebote: offers a guide works for (n:m)
CREATE TABLE `guideangebote` (
  `zaehler` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `guide`   INT,
  `angebot` INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_guideangebote_guide` ON `guideangebote` (`guide`);
CREATE INDEX `ix_guideangebote_angebot` ON `guideangebote` (`angebot`);

-- sprachen: lookup list of languages
CREATE TABLE `sprachen` (
  `zaehler` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `sprache` VARCHAR(30)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- raeume: rooms
CREATE TABLE `raeume` (
  `zaehler`             INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `bezeichnung`         VARCHAR(100),
  `nummer`              VARCHAR(10),
  `ansprechpartner`     VARCHAR(100),
  `bemerkungen`         LONGTEXT,
  `stockwerk`           VARCHAR(10),
  `angelegtvonnutzernr` INT,
  `angelegtam`          DATETIME,
  `letzteaenderung`     DATETIME,
  `farbe`               INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- raumgeraete: equipment of a room (n:m)
CREATE TABLE `raumgeraete` (
  `zaehler`       INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `raumzaehler`   INT,
  `geraetzaehler` INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_raumgeraete_raumzaehler` ON `raumgeraete` (`raumzaehler`);
CREATE INDEX `ix_raumgeraete_geraetzaehler` ON `raumgeraete` (`geraetzaehler`);

-- geraete: lookup list of equipment
CREATE TABLE `geraete` (
  `zaehler` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `geraet`  VARCHAR(255)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- raumbelegungen: room bookings
CREATE TABLE `raumbelegungen` (
  `zaehler`               INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `raumnr`                INT,
  `von`                   DATETIME,
  `bis`                   DATETIME,
  `bemerkungen`           VARCHAR(255),
  `gruppennr`             INT,
  `angelegtvonnutzernr`   INT,
  `angelegtam`            DATETIME,
  `letzteaenderung`       DATETIME,
  `artderveranstaltung`   VARCHAR(255),
  `anreise`               VARCHAR(50),
  `caterer`               VARCHAR(255),
  `zahlungsart`           VARCHAR(100),
  `guide`                 INT,
  `teilnehmerzahl`        INT,
  `ansprechpartner`       VARCHAR(150),
  `ansprechpartnervorort` VARCHAR(255),
  `techniknr`             INT,
  `ansprechpartnernr`     INT,
  `preis`                 DOUBLE,
  `herkunft`              INT,
  `thema`                 VARCHAR(255),
  `serienzaehler`         INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_raumbelegungen_von` ON `raumbelegungen` (`von`);
CREATE INDEX `ix_raumbelegungen_raumnr` ON `raumbelegungen` (`raumnr`);
CREATE INDEX `ix_raumbelegungen_gruppennr` ON `raumbelegungen` (`gruppennr`);
CREATE INDEX `ix_raumbelegungen_serienzaehler` ON `raumbelegungen` (`serienzaehler`);
CREATE INDEX `ix_raumbelegungen_guide` ON `raumbelegungen` (`guide`);

-- technik: technical service orders for room bookings
CREATE TABLE `technik` (
  `zaehler`           INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `eintragam`         DATETIME,
  `nutzernr`          INT,
  `nutzername`        VARCHAR(200),
  `stationsname`      VARCHAR(30),
  `text`              LONGTEXT,
  `kategorie`         VARCHAR(255),
  `prioritaet`        VARCHAR(15),
  `empfaengernr`      INT,
  `empfaengername`    VARCHAR(200),
  `erledigt`          TINYINT(1) DEFAULT 0,
  `erledigtam`        DATETIME,
  `erledigtbemerkung` LONGTEXT,
  `faelligkeit`       DATETIME,
  `erledigtvon`       VARCHAR(100),
  `raumbelegungsnr`   INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_technik_raumbelegungsnr` ON `technik` (`raumbelegungsnr`);

-- technikkategorien: lookup list of categories of technical orders
CREATE TABLE `technikkategorien` (
  `zaehler`   INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `kategorie` VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- technikempfaenger: recipients of technical orders
CREATE TABLE `technikempfaenger` (
  `zaehler`                INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `name`                   VARCHAR(150),
  `abteilung`              VARCHAR(200),
  `emailadresse`           VARCHAR(150),
  `telefonnr`              VARCHAR(50),
  `faxnr`                  VARCHAR(50),
  `mailsendenfuehrungraum` TINYINT(1) DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- nutzer: users with their rights
CREATE TABLE `nutzer` (
  `zaehler`                   INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `benutzername`              VARCHAR(20),
  `passwort`                  VARCHAR(255),
  `name`                      VARCHAR(50),
  `telefonnr`                 VARCHAR(15),
  `bemerkungen`               LONGTEXT,
  `schreiben`                 TINYINT(1) DEFAULT 0,
  `superuser`                 TINYINT(1) DEFAULT 0,
  `technik`                   TINYINT(1) DEFAULT 0,
  `raeume`                    TINYINT(1) DEFAULT 0,
  `fuehrungen`                TINYINT(1) DEFAULT 0,
  `aktivitaeten`              TINYINT(1) DEFAULT 0,
  `angemeldet`                TINYINT(1) DEFAULT 0,
  `technikschreiben`          TINYINT(1) DEFAULT 0,
  `raeumeschreiben`           TINYINT(1) DEFAULT 0,
  `fuehrungenschreiben`       TINYINT(1) DEFAULT 0,
  `aktivitaetenschreiben`     TINYINT(1) DEFAULT 0,
  `infosschreiben`            TINYINT(1) DEFAULT 0,
  `infos`                     TINYINT(1) DEFAULT 0,
  `tagesuebersichtlesen`      TINYINT(1) DEFAULT 0,
  `guidezaehler`              INT,
  `gruppenverwschreiben`      TINYINT(1) DEFAULT 0,
  `gruppenverw`               TINYINT(1) DEFAULT 0,
  `herkunft`                  VARCHAR(100),
  `funktion`                  VARCHAR(255),
  `faxnummer`                 VARCHAR(255),
  `email`                     VARCHAR(255),
  `zugriffverteilerlistengen` TINYINT(1) DEFAULT 0,
  `zugriffkonfiguration`      TINYINT(1) DEFAULT 0,
  `zugriffstatistikeingabe`   TINYINT(1) DEFAULT 0,
  `standardangebot`           INT,
  `iststandardbenutzerkonto`  TINYINT(1) DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_nutzer_benutzername` ON `nutzer` (`benutzername`);

-- nutzerhistorie: change history: one row per action or changed field
CREATE TABLE `nutzerhistorie` (
  `zaehler`          INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `nutzer`           VARCHAR(255),
  `datum`            DATETIME,
  `vorgang`          VARCHAR(255),
  `datensatzzaehler` INT,
  `tabellenname`     VARCHAR(100),
  `pcname`           VARCHAR(100),
  `feldname`         VARCHAR(100),
  `feldwert`         VARCHAR(255),
  `neuerfeldwert`    VARCHAR(255)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_nutzerhistorie_datum` ON `nutzerhistorie` (`datum`);
CREATE INDEX `ix_nutzerhistorie_datensatzzaehler` ON `nutzerhistorie` (`datensatzzaehler`);

-- statistikeingaben: visitor statistics entries
CREATE TABLE `statistikeingaben` (
  `zaehler`            INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `datum`              DATETIME,
  `besucheranzahl`     INT,
  `besucherzaehlpunkt` INT,
  `angelegtam`         DATETIME,
  `angelegtvon`        VARCHAR(100),
  `herkunft`           INT,
  `besucherkategorie`  INT,
  `automberechnetfuer` INT,
  `automberechnetvon`  INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_statistikeingaben_datum` ON `statistikeingaben` (`datum`);

-- besucherprozentsaetze: percentage per year and month used to derive statistics entries
CREATE TABLE `besucherprozentsaetze` (
  `zaehler`     INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `monat`       INT,
  `jahr`        INT,
  `prozentsatz` DOUBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- besucherzaehlpunkte: visitor counting points
CREATE TABLE `besucherzaehlpunkte` (
  `zaehler` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `name`    VARCHAR(255)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- besucherkategorien: visitor categories
CREATE TABLE `besucherkategorien` (
  `zaehler` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `name`    VARCHAR(255)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- infos: info board entries
CREATE TABLE `infos` (
  `zaehler`             INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `eintragsdatum`       DATETIME,
  `nutzername`          VARCHAR(100),
  `nutzernr`            INT,
  `wichtig`             TINYINT(1) DEFAULT 0,
  `bemerkungen`         LONGTEXT,
  `angelegtvonnutzernr` INT,
  `letzteaenderung`     DATETIME,
  `angelegtam`          DATETIME,
  `fuer`                VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_infos_eintragsdatum` ON `infos` (`eintragsdatum`);

-- aktivitaeten: internal activities shown on the calendar and the activities board
CREATE TABLE `aktivitaeten` (
  `zaehler`             INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `beginn`              DATETIME,
  `ende`                DATETIME,
  `name`                VARCHAR(255),
  `standort`            VARCHAR(100),
  `bemerkungen`         LONGTEXT,
  `angelegtvonnutzernr` INT,
  `angelegtam`          DATETIME,
  `letzteaenderung`     DATETIME
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `ix_aktivitaeten_beginn` ON `aktivitaeten` (`beginn`);
