#pragma once
// Merge fields: the name-value pairs that letters, documents and mails put in
// place of their placeholders ("<fuehrungszeitraum_lang>"), built for one tour
// or one address, and the text routines behind them: the address block, the
// salutations, the test for a German federal state and the replacement of
// placeholders in a plain text.
//
// Values are written in the program's German forms whatever the system
// locale says: two decimals "120,00", dates through the program's formats
// (common/Formate.h), Booleans "True"/"False". Upper- and lower-case
// comparisons touch only the letters a to z.

#include "data/Verbindung.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

class Datenmenge;

// One merge field.
struct TTupel
{
    QString name;
    QString wert;

    bool operator==(const TTupel &) const = default;
};

// The merge fields of the record built last; every build replaces them whole.
extern QVector<TTupel> Serienfelder;

// The record the merge fields were built for last, as documents made from
// them are named and filed: a tour (key, start, topic, the booking party's
// category) or an address (key, no start).
struct Serienfeldquelle
{
    bool tour = false;
    int zaehler = 0;
    QDateTime von;
    QString partei;       // organisation of an institution, else the name
    int themennr = 0;
    QString kategorie;    // the booking party's category
};
extern Serienfeldquelle Serienfelderquelle;

// The fields of one record: names in their order, kinds and values.
class Feldsatz
{
public:
    void setze(const QString &name, Feldart art, const QVariant &wert);
    // The value of the field at that position.
    void setzeWert(int i, const QVariant &wert) { m_felder[i].wert = wert; }
    bool hat(const QString &name) const { return index(name) >= 0; }
    QVariant wert(const QString &name) const;
    // The value as merge-field text (see the conventions above); empty for NULL
    // and for a field the record does not have.
    QString text(const QString &name) const;
    bool leer(const QString &name) const { return text(name).isEmpty(); }
    int anzahl() const { return int(m_felder.size()); }
    QString name(int i) const { return m_felder.at(i).name; }
    // The name with A to Z in lower case, worked out once when the field is set.
    QString kleinname(int i) const { return m_felder.at(i).klein; }
    QString text(int i) const;
    Feldart art(int i) const { return m_felder.at(i).art; }
    QVariant wert(int i) const { return m_felder.at(i).wert; }

private:
    struct Eintrag
    {
        QString name;
        Feldart art;
        QVariant wert;
        QString klein;
    };
    int index(const QString &name) const;
    QVector<Eintrag> m_felder;
    QHash<QString, int> m_nachName;   // lower-case name -> position
};

// The current row of a dataset. Where the dataset reports a column as text
// that the table `tabelle` keeps as a date or number (a statement on SQLite),
// the table's kind is used.
Feldsatz Feldsatzaus(Datenmenge &menge, const QString &tabelle = {});
// The same for row after row of one dataset, the kinds worked out once.
class Feldsatzleser
{
public:
    Feldsatzleser(Datenmenge &menge, const QString &tabelle = {}) : m_menge(menge), m_tabelle(tabelle) {}
    // The current row.
    Feldsatz lesen();
    // A row of the dataset's list read elsewhere (values in field order).
    Feldsatz lesen(const QVector<QVariant> &zeile);

private:
    void artenBestimmen();
    Datenmenge &m_menge;
    QString m_tabelle;
    QVector<Feldart> m_arten;
    QVector<bool> m_umwandeln;
    Feldsatz m_vorlage;   // the names and kinds, shared by every row read
};

// Where documents address a `gruppen` row: an institution at its business
// address (`strassedienst`, `plzdienst`, `ortdienst`, `landdienst`,
// `staatdienst`), unless it has a private street and no business one; a
// person at the private address.
bool Dienstanschrift(const Feldsatz &satz);
// The street, postcode, place, state and country of the row: its business
// columns when `dienstlich`, else its private ones.
struct Anschrift
{
    QString strasse, plz, ort, land, staat;
};
Anschrift Anschriftlesen(const Feldsatz &satz, bool dienstlich);

// The name of an address (`gruppen` row) as documents name it: the
// organisation of an institution, else its `name`.
QString Parteiname(const Feldsatz &satz);
// The same for the current row of an address dataset; empty without one.
QString Parteiname(Datenmenge *adressen);

// A value as merge-field text: strings as stored, integers in decimal,
// floating-point numbers in the shortest form with a decimal comma (1,5),
// Booleans "True"/"False", dates in the short date format, date-times with the
// long time format unless the time is midnight; NULL gives an empty text.
QString Serienfeldtext(const QVariant &wert, Feldart art);
// Fixed-point with two decimals and a decimal comma: "120,00".
QString Zweinachkommastellen(double zahl);

// Rebuilds Serienfelder for the tour with the key `datensatz` (any source
// other than "sqlgruppen"), or for the current row of the address list query
// (source "sqlgruppen"). `angefragterGuide` is the key of the guide asked for
// the tour, or 0. Record 0 of a tour source lists every name of the tour
// vocabulary with empty values. When the tour does not exist, the list is
// emptied and the result is false.
bool Serienfelderbilden(int datensatz, const QString &datenquelle, int angefragterGuide = 0);
// Rebuilds Serienfelder for an address row (the address variant).
void Serienfelderbilden(const Feldsatz &adresse);
// The same with the current user's fields read beforehand by Nutzerserienfelder(),
// for a run over many addresses that reads the user row once.
void Serienfelderbilden(const Feldsatz &adresse, const QVector<TTupel> &nutzerfelder);
// The current user's merge fields (nutzer_Name, nutzer_Funktion, nutzer_Tel,
// nutzer_Fax, nutzer_EMail); none when the user row does not exist.
QVector<TTupel> Nutzerserienfelder();

// The address block of the current record of a source: "fuehrungen",
// "sqlfuehrungen" or empty (the booking party of the tour list's current
// row), "fuehrungenansprechpartner" (the current contact row), "sqlgruppen"
// (the address list's current row), "gruppenmaske" (the address table's
// current row). `trenner` ends every line; empty means CR. The outs follow in
// this order: line 1, the whole block, line 5, line 4, line 3, line 2.
void Adressblockbilden(const QString &datenquelle, const QString &trenner, QString &zeile1, QString &block,
                       QString &zeile5, QString &zeile4, QString &zeile3, QString &zeile2);

struct Adressblock
{
    QString block;        // every line ended by the separator
    QString zeilen[5];    // lines 1 to 5, empty when the block has fewer
};
// The address block of one record. `ansprechpartner` is the contact person
// (or nullptr), `sprache` the language of the salutation words ("deutsch",
// "englisch", "französisch"). With `adressliste` (sources "sqlgruppen" and
// "gruppenmaske") a private record with only business street data uses its
// business columns. The address is the one Dienstanschrift chooses; with
// Adressartabfragen set, a record with both streets asks which (and clears it).
Adressblock Adressblockbilden(const Feldsatz &satz, const Feldsatz *ansprechpartner, const QString &sprache,
                              bool adressliste, const QString &trenner);

// The salutation word of the address block for the language ("Herr", "Mr.", "Mme.").
QString Anredesprachlich(const QString &sprache, const QString &anrede);
// The salutation phrase of a letter ("Sehr geehrte Frau", "Dear Mr."); empty when unknown.
QString Anredeenglisch(const QString &anrede);
// The complete letter salutation, formal ("Sehr geehrter Herr Meier,") or
// informal ("Lieber Hans,").
QString Briefanredebilden(const QString &anrede, const QString &name, const QString &vorname, bool formal);
// The letter salutation of an address, with the parliament form for members
// of the Bundestag.
QString Abgeordnetenanrede(const QString &anrede, const QString &organisation);
// True when the text names one of the 16 German federal states.
bool Istbundesland(const QString &text);
// The text with every placeholder "<name>" of the list replaced by its value
// (names compared with letter case; the first entry of a name wins). Inserted
// values are not searched again; unknown placeholders stay.
QString Platzhalterersetzen(const QVector<TTupel> &liste, const QString &text);
