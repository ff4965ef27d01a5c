/*
 * Builds the name and value pairs of the merge fields for a tour or an address and puts them into
 * texts with `<name>` placeholders. Serienfelderbilden picks the path: the tour path reads its
 * rows by key, the address path takes a row that was already read. Rows travel as Feldsatz, whose
 * typed values Serienfeldtext turns into text, and a Sammler gathers the pairs in order. The
 * result replaces the globals Serienfelder and Serienfelderquelle, which stay until the next
 * build. Where a name occurs twice in a list, Platzhalterersetzen takes the first, so the order of
 * adding matters.
 */
#include "output/Serienfelder.h"

#include "common/DatumundZeittools.h"
#include "common/Formate.h"
#include "common/Grossklein.h"
#include "common/Hilfsroutinen.h"
#include "data/Datenbanken.h"
#include "data/Datenmenge.h"
#include "data/Datenmodulhilfen.h"
#include "data/Tools.h"
#include "output/Dokumentkontext.h"

#include <QRegularExpression>
#include <QSqlRecord>

#include <cmath>
#include <optional>

// The two globals belong together: a build sets both, and a tour that is not found empties both,
// so the source always describes the list beside it.
QVector<TTupel> Serienfelder;
Serienfeldquelle Serienfelderquelle;

namespace {

// Lines of an address are separated by a carriage return alone, without a line feed; code that
// splits a block has to expect that.
const QString kCR = QString(QChar(13));

// ---- reading rows -------------------------------------------------------------

QVector<Feldart> artenAusSchema(Verbindung &v, const QString &tabelle, const QSqlRecord &satz)
{
    // One kind per column, in the order of the record. Without a schema, or for a column it does
    // not know, the kind is Unbekannt and Serienfeldtext later judges by the value itself.
    const Tabellenschema *schema = v.tabellenschema(tabelle);
    QVector<Feldart> arten;
    for (int i = 0; i < satz.count(); ++i) {
        const int s = schema ? schema->index(satz.fieldName(i)) : -1;
        arten << (s >= 0 ? schema->spalten.at(s).art : Feldart::Unbekannt);
    }
    return arten;
}

Feldsatz satzAus(const QSqlQuery &abfrage, const QVector<Feldart> &arten, const QStringList &namen)
{
    // Reads the row the query stands on, so next() must have succeeded before. Values are taken by
    // position, so `namen` and `arten` have to follow the order of the selected columns.
    Feldsatz satz;
    for (int i = 0; i < namen.size(); ++i)
        satz.setze(namen.at(i), arten.value(i, Feldart::Unbekannt),
                   Feldwert(abfrage.value(i), arten.value(i, Feldart::Unbekannt)));
    return satz;
}

// The names of a table's columns with NULL values: the vocabulary of a group
// of merge fields without a record.
Feldsatz leererSatz(Verbindung &v, const QString &tabelle)
{
    Feldsatz satz;
    // An unknown table gives a record without fields. Callers that add fixed names still list
    // them, as a missing field reads as empty text.
    if (const Tabellenschema *schema = v.tabellenschema(tabelle))
        for (const Spalte &s : schema->spalten)
            satz.setze(s.name, s.art, QVariant());
    return satz;
}

// The first row of a table with the column equal to the value (by key when
// ambiguous); nothing when there is none.
std::optional<Feldsatz> zeileLesen(Verbindung &v, const QString &tabelle, const QString &spalte, const QVariant &wert)
{
    // In SQL nothing equals NULL, so the query could not find a row. Callers use this and pass an
    // empty QVariant to say that there is no such row.
    if (!wert.isValid() || wert.isNull())
        return std::nullopt;
    // Table and column names are put into the statement as quoted identifiers, while the value is
    // bound. The table needs a column `zaehler`, since the lowest key decides between several
    // matches.
    const Dialekt &d = v.dialekt();
    QSqlQuery abfrage = v.ausfuehren(QStringLiteral("select * from %1 where %2 = ? order by %3%4")
                                         .arg(d.bezeichner(tabelle), d.bezeichner(spalte),
                                              d.bezeichner(QStringLiteral("zaehler")), d.begrenzung(1)),
                                     {wert});
    if (!abfrage.next())
        return std::nullopt;
    const QSqlRecord satz = abfrage.record();
    QStringList namen;
    for (int i = 0; i < satz.count(); ++i)
        namen << satz.fieldName(i);
    return satzAus(abfrage, artenAusSchema(v, tabelle, satz), namen);
}

// A row for a merge-field group: a NULL row of the table's columns when the
// whole vocabulary is asked for, otherwise the row found (or nothing).
std::optional<Feldsatz> gruppenzeile(bool vokabular, Verbindung &v, const QString &tabelle, const QString &spalte,
                                     const QVariant &wert)
{
    // For the vocabulary `wert` plays no part and the result is always filled, so a caller's `if`
    // adds the names of its group even though no record exists.
    if (vokabular)
        return leererSatz(v, tabelle);
    return zeileLesen(v, tabelle, spalte, wert);
}

// ---- small texts ----------------------------------------------------------------

QString datumzeit(const QDateTime &zeit, const QString &format) { return Datumzeittext(zeit, format); }

// A topic name without its numbering: "1. Die Ausstellung" gives "Die Ausstellung".
QString ohneNummerierung(const QString &thema)
{
    // The first dot counts, together with the character behind it: in "1. Die Ausstellung" the dot
    // is at 1 and the text from 3 on remains. A name without a dot is returned unchanged.
    const qsizetype punkt = thema.indexOf(QLatin1Char('.'));
    return punkt < 0 ? thema : thema.mid(punkt + 2);
}

// "15.03.2015, 10:00-11:30", or with the end date when the tour ends on another day.
QString mitEndzeit(const QDateTime &von, const QDateTime &bis)
{
    // A tour past midnight shows both dates, as in "15.03.2015, 22:00-16.03.2015, 00:30".
    const QString ende = von.date() == bis.date() ? datumzeit(bis, QStringLiteral("hh:mm"))
                                                  : datumzeit(bis, QStringLiteral("dd.mm.yyyy, hh:mm"));
    return datumzeit(von, QStringLiteral("dd.mm.yyyy, hh:mm")) + QLatin1Char('-') + ende;
}

// Gathers the pairs in the order they are added and does not look for duplicates. A computed field
// that should win over a column of the same name must therefore be added before it.
class Sammler
{
public:
    void add(const QString &name, const QString &wert) { liste.append({name, wert}); }
    // Every column of a row, except keys, under prefix + the lower-cased name.
    void spalten(const Feldsatz &satz, const QString &praefix)
    {
        // Skipping names that contain "zaehler" also drops foreign keys such as
        // "raumbelegungszaehler".
        for (int i = 0; i < satz.anzahl(); ++i) {
            const QString name = satz.kleinname(i);
            if (!name.contains(QStringLiteral("zaehler")))
                add(praefix + name, satz.text(i));
        }
    }
    QVector<TTupel> liste;
};

// The current user's fields; none when the user row is missing.
QVector<TTupel> nutzerfelder(Verbindung &v, bool vokabular)
{
    // These names are written in mixed case, unlike the lower-case ones of Sammler::spalten;
    // placeholders are compared with case, so a template must spell them exactly like this.
    const auto nutzer = gruppenzeile(vokabular, v, QStringLiteral("nutzer"), QStringLiteral("zaehler"),
                                     Globalkonfig.Benutzernr);
    if (!nutzer)
        return {};
    return {{QStringLiteral("nutzer_Name"), nutzer->text(QStringLiteral("name"))},
            {QStringLiteral("nutzer_Funktion"), nutzer->text(QStringLiteral("funktion"))},
            {QStringLiteral("nutzer_Tel"), nutzer->text(QStringLiteral("telefonnr"))},
            {QStringLiteral("nutzer_Fax"), nutzer->text(QStringLiteral("faxnummer"))},
            {QStringLiteral("nutzer_EMail"), nutzer->text(QStringLiteral("email"))}};
}

// The room booking of a tour and its room; the four names are always there.
void raumfelder(Sammler &s, Verbindung &v, const QVariant &raumbelegung)
{
    QString bemerkungen, raumname, raumnummer, raumbemerkungen;
    // An empty QVariant counts as 0, so a tour without a booking and the vocabulary get by without
    // a query.
    if (raumbelegung.toInt() > 0) {
        if (const auto belegung = zeileLesen(v, QStringLiteral("raumbelegungen"), QStringLiteral("zaehler"),
                                             raumbelegung)) {
            bemerkungen = belegung->text(QStringLiteral("bemerkungen"));
            if (const auto raum = zeileLesen(v, QStringLiteral("raeume"), QStringLiteral("zaehler"),
                                             belegung->wert(QStringLiteral("raumnr")))) {
                raumname = raum->text(QStringLiteral("bezeichnung"));
                raumnummer = raum->text(QStringLiteral("nummer"));
                raumbemerkungen = raum->text(QStringLiteral("bemerkungen"));
            }
        }
    }
    // Added even when nothing was found: a known name with empty text makes the placeholder
    // vanish, whereas an unknown name would leave it standing in the letter.
    s.add(QStringLiteral("Raumbelegung_Bemerkungen"), bemerkungen);
    s.add(QStringLiteral("Raum_Name"), raumname);
    s.add(QStringLiteral("Raum_Nummer"), raumnummer);
    s.add(QStringLiteral("Raum_Bemerkungen"), raumbemerkungen);
}

// The tour path passes false because it has added "briefkopf" itself already; the address path
// leaves that to this function.
void briefkopffelder(Sammler &s, const Adressblock &block, bool ganzerBlock)
{
    if (ganzerBlock)
        s.add(QStringLiteral("briefkopf"), block.block);
    for (int i = 0; i < 5; ++i)
        s.add(QStringLiteral("briefkopfzeile%1").arg(i + 1), block.zeilen[i]);
}

// The tour's booking number and the sum of participants of the first four
// other tours of that booking number, which fill the numbered sets 1 to 4.
struct NummerierteSaetze
{
    // First index: the kind of field, in the order of `praefixe` in tourfelderbilden. Second
    // index: the numbered set, of which there are five, though at most four are filled from tours.
    static constexpr int kPraefixe = 8;
    QString werte[kPraefixe][5];
    int teilnehmer = 0;
};

NummerierteSaetze nummerierteSaetze(Verbindung &v, int fuehrung, const QString &buchungsnr)
{
    NummerierteSaetze n;
    // Unused sets hold a blank instead of an empty text, and the fifth set always keeps it.
    for (auto &praefix : n.werte)
        for (QString &wert : praefix)
            wert = QStringLiteral(" ");
    // Tours without a booking number do not belong together; searching for the empty number could
    // only bring up unrelated ones.
    if (buchungsnr.isEmpty())
        return n;
    QSqlQuery abfrage = v.ausfuehren(
        QStringLiteral("select fuehrungen.von, fuehrungen.bis, fuehrungen.preis, fuehrungen.ermaessigt,"
                       " themen.thema, fuehrungen.sprache, fuehrungen.teilnehmerzahl"
                       " from fuehrungen left outer join themen on fuehrungen.themennr = themen.zaehler"
                       " where fuehrungen.buchungsnr = ? and fuehrungen.zaehler <> ?"
                       " order by fuehrungen.von, fuehrungen.zaehler")
            + v.dialekt().begrenzung(4),
        {buchungsnr, fuehrung});
    // The values are read by their position in the select list above, so a column added or moved
    // there changes the numbers here as well.
    for (int satz = 0; satz < 4 && abfrage.next(); ++satz) {
        const QDateTime von = ZeitpunktAusWert(abfrage.value(0));
        const QDateTime bis = ZeitpunktAusWert(abfrage.value(1));
        const QVariant thema = abfrage.value(4);
        n.werte[0][satz] = datumzeit(von, QStringLiteral("ddddd"));
        n.werte[1][satz] = Zweinachkommastellen(abfrage.value(2).toDouble());
        n.werte[2][satz] = datumzeit(von, QStringLiteral("dd.mm.yyyy, hh:mm' h'"));
        n.werte[3][satz] = datumzeit(von, QStringLiteral("dddd, dd.mm.yyyy, 'um' hh:mm 'Uhr'"));
        n.werte[4][satz] = Feldwert(abfrage.value(3), Feldart::Logisch).toBool() ? QStringLiteral("True")
                                                                                 : QStringLiteral("False");
        // The outer join delivers a tour without a topic too, with NULL as its name; it gets the
        // same blank as an unused set.
        n.werte[5][satz] = thema.isNull() ? QStringLiteral(" ") : ohneNummerierung(thema.toString());
        n.werte[6][satz] = abfrage.value(5).toString();
        n.werte[7][satz] = mitEndzeit(von, bis);
        n.teilnehmer += abfrage.value(6).toInt();
    }
    return n;
}

// The tour row of the tour list's columns; with `vokabular` a row of NULLs.
std::optional<Feldsatz> tourLesen(int fuehrung, bool vokabular)
{
    // The columns and their SQL expressions come from the definition of the tour list, so a column
    // added there becomes a merge field without a change here.
    Verbindung &v = datenbank->Connection;
    const Auswahlliste spalten = datenbank->Fuehrungslistenspalten();
    const QStringList namen = spalten.namen();
    // Each column's kind from its table; the booking party's display name is text.
    static const QRegularExpression tabelleSpalte(QStringLiteral("^[\"`]?(\\w+)[\"`]?\\.[\"`]?(\\w+)[\"`]?$"));
    QVector<Feldart> arten;
    for (const QString &name : namen) {
        Feldart art = Feldart::Text;
        // An expression such as `gruppen.name`, quoted or not, yields table and column for the
        // schema lookup. A computed expression does not match and stays text.
        const auto treffer = tabelleSpalte.match(spalten.ausdruckVon(name));
        if (treffer.hasMatch())
            if (const Tabellenschema *schema = v.tabellenschema(treffer.captured(1)))
                if (const int i = schema->index(treffer.captured(2)); i >= 0)
                    art = schema->spalten.at(i).art;
        arten << art;
    }
    // The names and kinds are enough here, so no tour is queried.
    if (vokabular) {
        Feldsatz satz;
        for (int i = 0; i < namen.size(); ++i)
            satz.setze(namen.at(i), arten.at(i), QVariant());
        return satz;
    }
    QSqlQuery abfrage = v.ausfuehren(QStringLiteral("select ") + spalten.sql() + QStringLiteral(" from ")
                                         + TDatenbank::Fuehrungslistentabellen()
                                         + QStringLiteral(" where fuehrungen.zaehler = ?"),
                                     {fuehrung});
    if (!abfrage.next())
        return std::nullopt;
    // Names and kinds are matched to the row by position, which needs the select list to have the
    // order of `namen`.
    return satzAus(abfrage, arten, namen);
}

int geteilteFuehrungen(Verbindung &v, const QVariant &gesplittetvon)
{
    // A tour that was not split has no such key and counts as one.
    if (gesplittetvon.toInt() < 1)
        return 1;
    const int anzahl = v.einzelwert(QStringLiteral("select count(*) from fuehrungen where gesplittetvon = ?"),
                                    {gesplittetvon.toInt()})
                           .toInt();
    return anzahl < 1 ? 1 : anzahl;
}

QString rechnungsadresse(Verbindung &v, const QVariant &gruppe)
{
    // The second column is the group, not the key of the address; if a group has several billing
    // addresses, the one with the lowest key is used.
    const auto adresse =
        zeileLesen(v, QStringLiteral("gruppenrechnungsadressen"), QStringLiteral("gruppe"), gruppe);
    if (!adresse)
        return {};
    // The second name takes a line only when it is filled, and no separator follows the last line.
    // Name, street "Hauptstr. 1", postcode and town "10115 Berlin" make three lines with two
    // carriage returns.
    QString text = adresse->text(QStringLiteral("name")) + kCR;
    if (!adresse->leer(QStringLiteral("name2")))
        text += adresse->text(QStringLiteral("name2")) + kCR;
    return text + adresse->text(QStringLiteral("strasse")) + kCR + adresse->text(QStringLiteral("plz"))
           + QLatin1Char(' ') + adresse->text(QStringLiteral("ort"));
}

// Number 0 asks for the vocabulary: the names of the optional groups are included and the values
// are emptied at the end. For any other number the tour must exist, otherwise the result is false
// and the lists are cleared so that no values of an earlier tour remain. Groups whose row is
// missing, such as a guide or a web request, leave their names out of a real tour's list.
bool tourfelderbilden(int fuehrung, int angefragterGuide)
{
    Verbindung &v = datenbank->Connection;
    const bool vokabular = fuehrung == 0;
    const auto gelesen = tourLesen(fuehrung, vokabular);
    if (!gelesen) {
        Serienfelder.clear();
        Serienfelderquelle = {};
        return false;
    }
    const Feldsatz &t = *gelesen;
    // Needs a name to live until the function ends; an unnamed temporary would be destroyed again
    // on this very line.
    Formatsicherung sicherung;
    Sammler s;
    const QDateTime von = ZeitpunktAusWert(t.wert(QStringLiteral("von")));
    const QDateTime bis = ZeitpunktAusWert(t.wert(QStringLiteral("bis")));
    const QString buchungsnr = t.text(QStringLiteral("buchungsnr"));

    // The numbered sets of the other tours of the booking.
    const NummerierteSaetze n = vokabular ? NummerierteSaetze{} : nummerierteSaetze(v, fuehrung, buchungsnr);
    // The order must match the first index of NummerierteSaetze::werte: entry 4, "ermaessigt_",
    // goes with the "True" or "False" stored in werte[4]. The names are numbered from 1, the array
    // from 0.
    static const char *const praefixe[NummerierteSaetze::kPraefixe] = {
        "datum_",   "preis_",       "fuehrungszeitraum_kurz_", "fuehrungszeitraum_lang_", "ermaessigt_",
        "themenname_", "sprache_", "fuehrungszeitraum_kurz_mit_endzeit_"};
    for (int p = 0; p < NummerierteSaetze::kPraefixe; ++p)
        for (int satz = 0; satz < 5; ++satz)
            s.add(QString::fromLatin1(praefixe[p]) + QString::number(satz + 1), n.werte[p][satz]);

    s.add(QStringLiteral("aktueller_Nutzer"), Globalkonfig.vollstaendigerbenutzername);
    // Three weeks before the tour: 15.03.2015 gives 22.02.2015.
    s.add(QStringLiteral("zahlungsdatum_minus21"), datumzeit(von.addDays(-21), QStringLiteral("dd.mm.yyyy")));
    s.add(QStringLiteral("fuehrungszeitraum_kurz"), datumzeit(von, QStringLiteral("dd.mm.yyyy, hh:mm 'Uhr'")));
    s.add(QStringLiteral("fuehrungszeitraum_lang"),
          datumzeit(von, QStringLiteral("dddd, dd.mm.yyyy 'um' hh:mm 'Uhr'")));
    s.add(QStringLiteral("fuehrungsdatum_kurz"), datumzeit(von, QStringLiteral("dd.mm.yyyy")));
    // The separator and the word "Uhr" would otherwise appear even without a time, as these texts
    // are put together from fixed parts.
    s.add(QStringLiteral("fuehrungszeitraum_kurz_mit_endzeit"), vokabular ? QString() : mitEndzeit(von, bis));
    s.add(QStringLiteral("fuehrungsbeginn"),
          vokabular ? QString() : datumzeit(von, QStringLiteral("hh:mm")) + QStringLiteral(" Uhr"));
    s.add(QStringLiteral("fuehrungszeitraum_engllang"), Datumzeitlangenglisch(von));
    s.add(QStringLiteral("fuehrungszeitraum_englkurz"), Datumzeitlangdeutsch(von));
    s.add(QStringLiteral("themenname"), ohneNummerierung(t.text(QStringLiteral("thema"))));
    // Kept as a number because both the total price and the sum over the booking below need it.
    const int teilnehmer = t.wert(QStringLiteral("teilnehmerzahl")).toInt();
    s.add(QStringLiteral("gesamtpreis"),
          vokabular ? QString()
                    : Zweinachkommastellen(Gesamtpreisermitteln(
                          fuehrung, t.wert(QStringLiteral("themennr")).toInt(), teilnehmer,
                          t.wert(QStringLiteral("preis")).toDouble(),
                          t.wert(QStringLiteral("zuzahlendeteilnehmer")).toInt(), buchungsnr)));

    // The contact person: the booking party itself without a contact key.
    const QVariant ansprechpartnernr = t.wert(QStringLiteral("ansprechpartnernr"));
    std::optional<Feldsatz> kontakt;
    // The tour row can stand in for a contact row because the fields are looked up by name, and
    // both offer the same names for salutation, name, first name and email.
    if (vokabular || ansprechpartnernr.toInt() < 1)
        kontakt = t;
    else
        kontakt = zeileLesen(v, QStringLiteral("gruppen"), QStringLiteral("zaehler"), ansprechpartnernr);
    // A contact key that leads to no row leaves these fields out of the list, so their
    // placeholders stay visible in the text.
    if (kontakt) {
        const QString anrede = kontakt->text(QStringLiteral("anrede"));
        s.add(QStringLiteral("ansprechpartner_anrede"), anrede);
        s.add(QStringLiteral("ansprechpartner_name"), kontakt->text(QStringLiteral("name")));
        s.add(QStringLiteral("ansprechpartner_vorname"), kontakt->text(QStringLiteral("vorname")));
        s.add(QStringLiteral("ansprechpartner_anredelang"), Anredeenglisch(anrede));
        s.add(QStringLiteral("ansprechpartner_email"), kontakt->text(QStringLiteral("email")));
        const QString klein = KleinAZ(anrede);
        s.add(QStringLiteral("ansprechpartner_anrede_engl"),
              klein == u"herr" || klein == u"herrn" ? QStringLiteral("Mr.") : QStringLiteral("Mrs."));
    }

    // The address block: in the tour's language when the tour names a contact person.
    Adressblock block;
    if (!vokabular) {
        QString sprache = QStringLiteral("deutsch");
        std::optional<Feldsatz> blockkontakt;
        // NULL and 0 differ here. With NULL the block stays German and gets no contact. With 0 the
        // tour's language applies and the row is looked up by key, because `kontakt` then holds
        // the tour itself and not a contact person.
        if (!ansprechpartnernr.isNull()) {
            if (!t.leer(QStringLiteral("sprache")))
                sprache = KleinAZ(t.text(QStringLiteral("sprache")));
            // the contact person's row, read above already when there is one
            blockkontakt = ansprechpartnernr.toInt() >= 1
                               ? kontakt
                               : zeileLesen(v, QStringLiteral("gruppen"), QStringLiteral("zaehler"), ansprechpartnernr);
        }
        // The block function gets a plain pointer to the optional's content, or nullptr for no
        // contact; it is used during the call only.
        block = Adressblockbilden(t, blockkontakt ? &*blockkontakt : nullptr, sprache, false, kCR);
    }
    s.add(QStringLiteral("briefkopf"), block.block);
    // The number is given twice, bare and with its noun: "1 Führung", but "3 Führungen".
    const int geteilt = vokabular ? 1 : geteilteFuehrungen(v, t.wert(QStringLiteral("gesplittetvon")));
    s.add(QStringLiteral("anzahlgesplitteFuehrungen_Wert"), QString::number(geteilt));
    s.add(QStringLiteral("anzahlgesplitteFuehrungen"),
          QString::number(geteilt) + (geteilt == 1 ? QStringLiteral(" Führung") : QStringLiteral(" Führungen")));
    // The tour's own participants plus those of the up to four other tours read above: 20 here and
    // 10 and 5 there give 35.
    s.add(QStringLiteral("gesamte_Teilnehmer"), QString::number(teilnehmer + n.teilnehmer));
    briefkopffelder(s, block, false);
    s.add(QStringLiteral("rechnungsAdressebriefkopf"),
          vokabular ? QString() : rechnungsadresse(v, t.wert(QStringLiteral("gruppennr"))));

    // This is the guide being asked, passed in by the caller; the guide assigned to the tour
    // follows further down under "guide_". Without a positive key the group is left out.
    if (const auto guide = gruppenzeile(vokabular, v, QStringLiteral("guides"), QStringLiteral("zaehler"),
                                        angefragterGuide > 0 ? QVariant(angefragterGuide) : QVariant())) {
        s.add(QStringLiteral("angefragterGuide_Anrede"), guide->text(QStringLiteral("anrede")));
        s.add(QStringLiteral("angefragterGuide_Name"), guide->text(QStringLiteral("name")));
        s.add(QStringLiteral("angefragterGuide_Vorname"), guide->text(QStringLiteral("vorname")));
        s.add(QStringLiteral("angefragterGuide_Briefanrede"), Anredeenglisch(guide->text(QStringLiteral("anrede"))));
        s.add(QStringLiteral("angefragterGuide_EMail"), guide->text(QStringLiteral("email")));
    }

    // The columns of the tour list.
    for (int i = 0; i < t.anzahl(); ++i) {
        // These columns follow the computed fields on purpose of precedence: where a column has
        // the name of a computed field, the first entry is the one placeholders get.
        const QString name = t.kleinname(i);
        if (name.contains(QStringLiteral("zaehler")))
            continue;
        QString wert = t.text(i);
        // Any column with "preis" in its name gets two decimals, so 12.5 becomes "12,50", while
        // NULL stays empty and does not turn into "0,00". The age structure column holds a key,
        // for which the readable name is put in.
        if (name.contains(QStringLiteral("preis")) && !t.wert(i).isNull())
            wert = Zweinachkommastellen(t.wert(i).toDouble());
        else if (name == u"fuehrungenaltersstruktur")
            wert = t.text(QStringLiteral("altersstrukturname"));
        s.add(name, wert);
    }

    s.liste += nutzerfelder(v, vokabular);
    // Found by the number of the tour, not by its own key. A tour without such a request gets no
    // "Web_" fields at all.
    if (const auto anfrage = gruppenzeile(vokabular, v, QStringLiteral("webbuchungsanfrage"),
                                          QStringLiteral("fuehrungsnr"), fuehrung))
        s.spalten(*anfrage, QStringLiteral("Web_"));
    // The origin is matched by its text, since the tour row carries the name and not a key. An
    // empty text is passed as NULL, which skips the query.
    if (const auto herkunft = gruppenzeile(vokabular, v, QStringLiteral("herkunft"), QStringLiteral("herkunft"),
                                           t.leer(QStringLiteral("herkunft")) ? QVariant()
                                                                              : QVariant(t.text(QStringLiteral("herkunft"))))) {
        const QString name = herkunft->text(QStringLiteral("herkunft"));
        s.add(QStringLiteral("buchungsnr_Herkunft"), vokabular ? QString() : buchungsnr + QLatin1Char('-') + name);
        s.add(QStringLiteral("herkunft_Name"), name);
    }
    s.add(QStringLiteral("bis_zeit"), datumzeit(bis, QStringLiteral("hh:mm")));
    // A key of 0 means no subtopic, just like NULL; both become an empty QVariant here.
    const QVariant subthema = t.wert(QStringLiteral("subthema"));
    if (const auto unterthema = gruppenzeile(vokabular, v, QStringLiteral("unterthemen"), QStringLiteral("zaehler"),
                                             subthema.toInt() > 0 ? subthema : QVariant()))
        s.spalten(*unterthema, QStringLiteral("subthema_"));
    // Unlike ohneNummerierung, this cuts at the first blank: "1. Die Ausstellung" gives "Die
    // Ausstellung", and a name without a blank stays whole. The field is added even if the topic
    // is missing.
    QString gekuerzt;
    if (const auto thema = zeileLesen(v, QStringLiteral("themen"), QStringLiteral("zaehler"),
                                      t.wert(QStringLiteral("themennr")))) {
        gekuerzt = thema->text(QStringLiteral("thema"));
        if (const qsizetype blank = gekuerzt.indexOf(QLatin1Char(' ')); blank >= 0)
            gekuerzt = gekuerzt.mid(blank + 1);
    }
    s.add(QStringLiteral("themenname_gekuerzt"), gekuerzt);
    s.add(QStringLiteral("angelegtam_datum"),
          datumzeit(ZeitpunktAusWert(t.wert(QStringLiteral("angelegtam"))), QStringLiteral("dd.mm.yyyy")));
    s.add(QStringLiteral("datumvon_minus7"), datumzeit(von.addDays(-7), QStringLiteral("dd.mm.yyyy")));
    // Kept in seconds because minutes, hours and the guide's fee all derive from it: 5400 seconds
    // give "90" minutes and "1,50" hours.
    const double sekunden = vokabular ? 0.0 : double(von.secsTo(bis));
    s.add(QStringLiteral("dauer_in_min"), vokabular ? QString() : QString::number(std::llround(sekunden / 60.0)));
    s.add(QStringLiteral("dauer_in_h"), vokabular ? QString() : Zweinachkommastellen(sekunden / 3600.0));
    if (const auto guide = gruppenzeile(vokabular, v, QStringLiteral("guides"), QStringLiteral("zaehler"),
                                        t.wert(QStringLiteral("guidenr")))) {
        for (const char *spalte : {"vorname", "name", "strasse", "ort", "plz"})
            s.add(QStringLiteral("guide_") + QString::fromLatin1(spalte), guide->text(QString::fromLatin1(spalte)));
        s.add(QStringLiteral("guide_IBAN"), guide->text(QStringLiteral("iban")));
        s.add(QStringLiteral("guide_bic"), guide->text(QStringLiteral("bic")));
        s.add(QStringLiteral("guide_bank"), guide->text(QStringLiteral("bank")));
        s.add(QStringLiteral("guide_stundensatz"), guide->text(QStringLiteral("stundensatz")));
        // Hourly rate times duration: 40 per hour for 5400 seconds gives "60,00". The rate is read
        // as a number again, since the field above already holds text.
        s.add(QStringLiteral("guide_stundensatzdauer"),
              vokabular ? QString()
                        : Zweinachkommastellen(guide->wert(QStringLiteral("stundensatz")).toDouble() * sekunden
                                               / 3600.0));
    }
    // The vocabulary passes an empty value, which gives the four names without a query.
    raumfelder(s, v, vokabular ? QVariant() : t.wert(QStringLiteral("raumbelegungszaehler")));

    // Several texts above are filled even without a tour, such as the user's full name or "1
    // Führung". Emptying them here in one place leaves pure names.
    if (vokabular)
        for (TTupel &feld : s.liste)
            feld.wert.clear();
    // The globals change only now, when the whole list stands, so the functions called above still
    // see the previous one.
    Serienfelder = std::move(s.liste);
    Serienfelderquelle = {true, fuehrung, von, Parteiname(t), t.wert(QStringLiteral("themennr")).toInt(),
                          t.text(QStringLiteral("kategorie_1"))};
    return true;
}

// ---- address block ----------------------------------------------------------------

// The country in front of the postcode: none for Germany or a German state.
QString laenderteil(const QString &land, const QString &staat)
{
    // A German state in the country field counts as an address within the country, so "Bayern"
    // puts nothing before the postcode.
    if (land.isEmpty() || land == u"Deutschland" || Istbundesland(land))
        return {};
    // "Ausland" is no country by itself, so the state field takes its place: "Ausland" with
    // "Polen" gives "Polen ". The blank belongs to the result, so the caller can put the postcode
    // directly behind it.
    const QString teil = GrossAZ(land) == u"AUSLAND" ? staat : land;
    return teil.isEmpty() ? teil : teil + QLatin1Char(' ');
}

} // namespace

// ---- Feldsatz ---------------------------------------------------------------------

void Feldsatz::setze(const QString &name, Feldart art, const QVariant &wert)
{
    // Names are unique without regard to case. Setting "Name" after "name" overwrites the field at
    // its old position and takes over the new spelling, so positions handed out before stay valid.
    const QString schluessel = name.toLower();
    const auto da = m_nachName.constFind(schluessel);
    if (da != m_nachName.constEnd()) {
        m_felder[*da] = {name, art, wert, KleinAZ(name)};
        return;
    }
    m_nachName.insert(schluessel, int(m_felder.size()));
    m_felder.append({name, art, wert, KleinAZ(name)});
}

int Feldsatz::index(const QString &name) const
{
    // Callers mostly name a field in lower case already: then it is found without a lower-case copy.
    if (const auto da = m_nachName.constFind(name); da != m_nachName.constEnd())
        return *da;
    return m_nachName.value(name.toLower(), -1);
}

// A missing field and a NULL one look the same to the caller; both give a null value.
QVariant Feldsatz::wert(const QString &name) const
{
    const int i = index(name);
    return i < 0 ? QVariant() : m_felder.at(i).wert;
}

QString Feldsatz::text(const QString &name) const
{
    const int i = index(name);
    return i < 0 ? QString() : text(i);
}

// The position must be valid; the variant by name checks for -1 first.
QString Feldsatz::text(int i) const { return Serienfeldtext(m_felder.at(i).wert, m_felder.at(i).art); }

void Feldsatzleser::artenBestimmen()
{
    // The kinds are worked out once and kept for the following rows. A change is noticed only by
    // the number of columns, so a reader should stay with one data set and one query.
    if (m_arten.size() == m_menge.fieldCount())
        return;
    m_arten.clear();
    m_umwandeln.clear();
    const Tabellenschema *schema = m_tabelle.isEmpty() ? nullptr : m_menge.verbindung()->tabellenschema(m_tabelle);
    for (int i = 0; i < m_menge.fieldCount(); ++i) {
        Feldart art = m_menge.spalte(i).art;
        bool umwandeln = false;
        // The schema is asked only where the data set itself says text or nothing definite. A
        // column reported as Text that is a Datum in the table becomes Datum, and its values are
        // then converted row by row.
        if (schema && (art == Feldart::Text || art == Feldart::Unbekannt)) {
            if (const int s = schema->index(m_menge.spalte(i).name); s >= 0 && schema->spalten.at(s).art != art) {
                art = schema->spalten.at(s).art;
                umwandeln = true;
            }
        }
        m_arten << art;
        m_umwandeln << umwandeln;
    }
    // The names are entered into the template once; a row then copies it and fills in values by
    // position. This needs column names that differ by more than case, as setze() merges equal
    // ones.
    m_vorlage = Feldsatz();
    for (int i = 0; i < m_menge.fieldCount(); ++i)
        m_vorlage.setze(m_menge.spalte(i).name, m_arten.at(i), QVariant());
}

Feldsatz Feldsatzleser::lesen(const QVector<QVariant> &zeile)
{
    artenBestimmen();
    Feldsatz satz = m_vorlage;
    for (int i = 0; i < m_menge.fieldCount(); ++i) {
        // A row shorter than the column list gives null values for the rest.
        const QVariant wert = zeile.value(i);
        satz.setzeWert(i, m_umwandeln.at(i) ? Feldwert(wert, m_arten.at(i)) : wert);
    }
    return satz;
}

Feldsatz Feldsatzleser::lesen()
{
    // A closed or empty data set gives a record without fields, which callers can tell by anzahl()
    // being 0.
    if (!m_menge.active() || m_menge.isEmpty())
        return {};
    QVector<QVariant> zeile;
    for (int i = 0; i < m_menge.fieldCount(); ++i)
        zeile << m_menge.field(i).value();
    return lesen(zeile);
}

// Works out the kinds anew for each call; for many rows of one data set, keeping a Feldsatzleser
// saves that.
Feldsatz Feldsatzaus(Datenmenge &menge, const QString &tabelle) { return Feldsatzleser(menge, tabelle).lesen(); }

bool Dienstanschrift(const Feldsatz &satz)
{
    // An institution counts as a business address unless its business street is empty while a
    // private one is filled. With both streets empty it stays a business address.
    return satz.wert(QStringLiteral("institution")).toBool()
           && !(satz.leer(QStringLiteral("strassedienst")) && !satz.leer(QStringLiteral("strasse")));
}

Anschrift Anschriftlesen(const Feldsatz &satz, bool dienstlich)
{
    // The choice holds for all five parts together, so a missing business postcode is not filled
    // up from the private address.
    const auto f = [&](const char *privat, const char *dienst) {
        return satz.text(QString::fromLatin1(dienstlich ? dienst : privat));
    };
    return {f("strasse", "strassedienst"), f("plz", "plzdienst"), f("ort", "ortdienst"), f("land", "landdienst"),
            f("staat", "staatdienst")};
}

QString Parteiname(const Feldsatz &satz)
{
    return satz.wert(QStringLiteral("institution")).toBool() ? satz.text(QStringLiteral("organisation"))
                                                              : satz.text(QStringLiteral("name"));
}

QString Parteiname(Datenmenge *adressen)
{
    // No data set, a closed one and an empty one all give an empty name; otherwise the current row
    // is read.
    if (!adressen || !adressen->active() || adressen->isEmpty())
        return {};
    return adressen->value(adressen->value(QStringLiteral("institution")).toBool() ? QStringLiteral("organisation")
                                                                                  : QStringLiteral("name"))
        .toString();
}

// ---- values as text ---------------------------------------------------------------

QString Zweinachkommastellen(double zahl)
{
    // The number is formatted without regard to the system's locale and the point replaced
    // afterwards: 1234.5 gives "1234,50", with no thousands separator.
    return QString::number(zahl, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString Serienfeldtext(const QVariant &wert, Feldart art)
{
    // Checked before the kind, so a NULL in a Boolean column gives empty text and not "False".
    if (!wert.isValid() || wert.isNull())
        return {};
    // Without a known kind the type of the value decides. Integers and strings fall through to the
    // plain toString below.
    if (art == Feldart::Unbekannt) {
        switch (wert.metaType().id()) {
        case QMetaType::Bool: art = Feldart::Logisch; break;
        case QMetaType::Double: case QMetaType::Float: art = Feldart::Gleitkomma; break;
        case QMetaType::QDate: art = Feldart::Datum; break;
        case QMetaType::QDateTime: art = Feldart::DatumZeit; break;
        case QMetaType::QTime: art = Feldart::Zeit; break;
        default: break;
        }
    }
    switch (art) {
    case Feldart::Ganzzahl: return QString::number(wert.toLongLong());
    case Feldart::Gleitkomma:
        // Fifteen significant digits hide the rounding noise of binary fractions: 0.1 + 0.2 gives
        // "0,3". Trailing zeros are dropped, and numbers from 1e15 on appear with an exponent.
        return QString::number(wert.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case Feldart::Logisch:
        return Feldwert(wert, Feldart::Logisch).toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Feldart::Datum: return Datumzeittext(ZeitpunktAusWert(wert), QStringLiteral("ddddd"));
    case Feldart::DatumZeit: return Datumzeittext(ZeitpunktAusWert(wert), QStringLiteral("c"));
    case Feldart::Zeit: return Datumzeittext(ZeitpunktAusWert(wert), QStringLiteral("tt"));
    default: return wert.toString();
    }
}

// ---- building the list ---------------------------------------------------------

bool Serienfelderbilden(int datensatz, const QString &datenquelle, int angefragterGuide)
{
    // On this path the current row of SQLGruppen decides; `datensatz` and `angefragterGuide` have
    // no effect.
    if (datenquelle == u"sqlgruppen") {
        Serienfelderbilden(Feldsatzaus(*datenbank->SQLGruppen, QStringLiteral("gruppen")));
        return true;
    }
    return tourfelderbilden(datensatz, angefragterGuide);
}

QVector<TTupel> Nutzerserienfelder() { return nutzerfelder(datenbank->Connection, false); }

// Reads the user's row again on each call. A run over many addresses can fetch
// Nutzerserienfelder() once and use the overload below.
void Serienfelderbilden(const Feldsatz &adresse) { Serienfelderbilden(adresse, Nutzerserienfelder()); }

void Serienfelderbilden(const Feldsatz &adresse, const QVector<TTupel> &nutzer)
{
    Verbindung &v = datenbank->Connection;
    Formatsicherung sicherung;
    Sammler s;
    // The empty prefix makes the fields carry the plain lower-case column names, and being added
    // first they win over later fields of the same name.
    s.spalten(adresse, QString());
    // Passing true for `adressliste` lets a private entry without a private street fall back to
    // its business address.
    briefkopffelder(s, Adressblockbilden(adresse, nullptr, QStringLiteral("deutsch"), true, kCR), true);
    s.liste += nutzer;
    // An address letter has no tour: the room fields stay empty.
    raumfelder(s, v, QVariant());
    Serienfelder = std::move(s.liste);
    // The false marks an address as the source, so the number is the key of the address and there
    // is no date, topic or category.
    Serienfelderquelle = {false, adresse.wert(QStringLiteral("zaehler")).toInt(), {}, Parteiname(adresse), 0, {}};
}

// ---- address block ----------------------------------------------------------------

Adressblock Adressblockbilden(const Feldsatz &satz, const Feldsatz *ansprechpartner, const QString &sprache,
                              bool adressliste, const QString &trenner)
{
    // Gathers the lines in a list first and joins them at the end. Business addresses show
    // organisation, department and person; private ones salutation and name; street and town close
    // both.
    const QString ende = trenner.isEmpty() ? kCR : trenner;
    // Each field looked up once (a block is made per row of long runs).
    const auto f = [&satz](const QString &name) { return satz.text(name); };
    const QString titelfeld = f(QStringLiteral("titel")), name = f(QStringLiteral("name")),
                  vorname = f(QStringLiteral("vorname")), position = f(QStringLiteral("position"));
    // The title brings its own blank, so it can be put before a name without a further check.
    const QString titel = titelfeld.isEmpty() ? QString() : titelfeld + QLatin1Char(' ');
    const QString strassedienst = f(QStringLiteral("strassedienst"));
    const QString strasse = f(QStringLiteral("strasse"));

    bool dienstlich = Dienstanschrift(satz);
    // The request to ask holds for one block: the flag is cleared before the question and even if
    // there is nothing to ask, so the following blocks use the rule of Dienstanschrift again.
    if (Adressartabfragen) {
        Adressartabfragen = false;
        // The question makes sense only when both streets are filled. The answer is the index of
        // the button, 0 being "dienstlich".
        if (!strassedienst.isEmpty() && !strasse.isEmpty())
            dienstlich = Meldungmitbeschriftungen(QStringLiteral("Der Datensatz enthält sowohl dienstliche als auch "
                                                                 "private Daten.\nWelche Daten sollen genutzt werden?"),
                                                  {QStringLiteral("dienstlich"), QStringLiteral("privat")})
                         == 0;
    }

    QStringList zeilen;
    const QString anredewort = Anredesprachlich(sprache, f(QStringLiteral("anrede")));
    if (dienstlich) {
        const QString organisation = f(QStringLiteral("organisation"));
        if (!organisation.isEmpty())
            zeilen << organisation;
        // A second organisation name that repeats the first would give the same line twice.
        if (const QString organisation2 = f(QStringLiteral("organisation2"));
            !organisation2.isEmpty() && organisation2 != organisation)
            zeilen << organisation2;
        if (const QString abteilung = f(QStringLiteral("abteilung")); !abteilung.isEmpty())
            zeilen << abteilung;
        QString person;
        // With a first name the salutation is dropped: "Dr. Anna Muster". Without one it is
        // needed: "Frau Dr. Muster". If the name is missing, the position stands in for it.
        if (!vorname.isEmpty()) {
            if (!name.isEmpty())
                person = titel + vorname + QLatin1Char(' ') + name;
            else
                person = position;
        } else {
            if (!anredewort.isEmpty())
                person = anredewort + QLatin1Char(' ');
            if (!name.isEmpty())
                person += titel + name;
            else if (!position.isEmpty())
                person += position;
        }
        if (!person.isEmpty())
            zeilen << person;
        // The contact gets a line of its own only when the record has no first name, that is, when
        // the person line above names nobody in full.
        if (vorname.isEmpty() && ansprechpartner) {
            const QString kontaktzeile =
                Anredesprachlich(sprache, ansprechpartner->text(QStringLiteral("anrede"))) + QLatin1Char(' ') + titel
                + ansprechpartner->text(QStringLiteral("name"));
            // Both lines are built in the same way so that they can be compared; a contact
            // identical to the person already named is not repeated.
            if (kontaktzeile != anredewort + QLatin1Char(' ') + titel + name)
                zeilen << kontaktzeile;
        }
    } else {
        // The salutation takes the first line even when it is empty, so the name of a private
        // address is always in the second.
        zeilen << anredewort;
        zeilen << (vorname.isEmpty() ? titel + name : titel + vorname + QLatin1Char(' ') + name);
    }
    // The layout above and the address chosen here can differ: in an address list, a private entry
    // that has only a business street keeps the private layout but gets the business address.
    const Anschrift anschrift =
        Anschriftlesen(satz, dienstlich || (adressliste && !strassedienst.isEmpty() && strasse.isEmpty()));
    zeilen << anschrift.strasse;
    zeilen << laenderteil(anschrift.land, anschrift.staat) + anschrift.plz + QLatin1Char(' ') + anschrift.ort;

    Adressblock block;
    // The block holds every line with a separator after it, the last one included. The single
    // fields stop at five: a business address with two organisation names, department, person and
    // contact uses them up, and street and town then appear in the block alone.
    for (int i = 0; i < zeilen.size(); ++i) {
        block.block += zeilen.at(i) + ende;
        if (i < 5)
            block.zeilen[i] = zeilen.at(i);
    }
    return block;
}

// Mind the order of the results: zeile1, block, then zeile5 down to zeile2. They are all QString
// references, so the compiler does not notice swapped arguments. They are overwritten in any case,
// with empty texts when no record is found.
void Adressblockbilden(const QString &datenquelle, const QString &trenner, QString &zeile1, QString &block,
                       QString &zeile5, QString &zeile4, QString &zeile3, QString &zeile2)
{
    Adressblock ergebnis;
    const QString quelle = datenquelle.isEmpty() ? QStringLiteral("fuehrungen") : datenquelle;
    if (quelle == u"fuehrungen" || quelle == u"sqlfuehrungen") {
        // The table name supplies the kinds for columns that the data set itself reports as text;
        // columns unknown to that table keep the kind they have.
        const Feldsatz tour = Feldsatzaus(*datenbank->SQLFuehrungen, QStringLiteral("gruppen"));
        if (tour.anzahl() > 0) {
            QString sprache = QStringLiteral("deutsch");
            std::optional<Feldsatz> kontakt;
            const QVariant nr = tour.wert(QStringLiteral("ansprechpartnernr"));
            // The same rule as for the tour's merge fields: the tour's language applies only if a
            // contact key is set, otherwise the block is German.
            if (!nr.isNull()) {
                if (!tour.leer(QStringLiteral("sprache")))
                    sprache = KleinAZ(tour.text(QStringLiteral("sprache")));
                kontakt = zeileLesen(datenbank->Connection, QStringLiteral("gruppen"), QStringLiteral("zaehler"), nr);
            }
            ergebnis = Adressblockbilden(tour, kontakt ? &*kontakt : nullptr, sprache, false, trenner);
        }
    } else {
        // An unknown source gives nullptr and thereby empty results. The casts bring the different
        // data set classes to one type for the conditional expression.
        Datenmenge *menge = quelle == u"fuehrungenansprechpartner" ? static_cast<Datenmenge *>(datenbank->GruppenAnsprechpartnerTable)
                            : quelle == u"sqlgruppen"              ? static_cast<Datenmenge *>(datenbank->SQLGruppen)
                            : quelle == u"gruppenmaske"            ? static_cast<Datenmenge *>(datenbank->Gruppen)
                                                                   : nullptr;
        if (menge) {
            const Feldsatz satz = Feldsatzaus(*menge, QStringLiteral("gruppen"));
            // Group records count as entries of an address list and may fall back to the business
            // street; the contact person's record does not.
            if (satz.anzahl() > 0)
                ergebnis = Adressblockbilden(satz, nullptr, QStringLiteral("deutsch"),
                                             quelle != u"fuehrungenansprechpartner", trenner);
        }
    }
    block = ergebnis.block;
    zeile1 = ergebnis.zeilen[0];
    zeile2 = ergebnis.zeilen[1];
    zeile3 = ergebnis.zeilen[2];
    zeile4 = ergebnis.zeilen[3];
    zeile5 = ergebnis.zeilen[4];
}

// ---- salutations ------------------------------------------------------------------

QString Anredesprachlich(const QString &sprache, const QString &anrede)
{
    // "Herrn", the form used in addresses, and "Herr" are treated alike and come out as "Herr" in
    // German.
    const QString gross = GrossAZ(anrede);
    const bool herr = gross == u"HERR" || gross == u"HERRN";
    const QString s = KleinAZ(sprache);
    // In English and French an unknown salutation such as "Firma" gives nothing, as there is no
    // translation. German and any other language return it as it was entered.
    if (s == u"englisch")
        return herr ? QStringLiteral("Mr.") : gross == u"FRAU" ? QStringLiteral("Mrs.") : QString();
    if (s == u"französisch")
        return herr ? QStringLiteral("M.") : gross == u"FRAU" ? QStringLiteral("Mme.") : QString();
    return herr ? QStringLiteral("Herr") : anrede;
}

QString Anredeenglisch(const QString &anrede)
{
    // German salutations give a German opening and only MS, MRS and MR, without a dot, an English
    // one. The name is not included; anything else gives empty text.
    const QString gross = GrossAZ(anrede);
    if (gross == u"FRAU")
        return QStringLiteral("Sehr geehrte Frau");
    if (gross == u"HERR" || gross == u"HERRN")
        return QStringLiteral("Sehr geehrter Herr");
    if (gross == u"FIRMA")
        return QStringLiteral("Sehr geehrte Damen und Herren");
    if (gross == u"MS")
        return QStringLiteral("Dear Ms.");
    if (gross == u"MRS")
        return QStringLiteral("Dear Mrs.");
    if (gross == u"MR")
        return QStringLiteral("Dear Mr.");
    return {};
}

QString Briefanredebilden(const QString &anrede, const QString &name, const QString &vorname, bool formal)
{
    // Blanks are removed so that an entry like "Frau " is still recognised. Here the English forms
    // are expected with their dot.
    QString gross = GrossAZ(anrede);
    gross.remove(QLatin1Char(' '));
    // The formal opening uses the surname alone, the informal one the first name alone: "Sehr
    // geehrter Herr Muster," or "Lieber Max,". The caller has to make sure that the one needed is
    // filled.
    if (gross == u"HERR" || gross == u"HERRN" || gross == u"MR.")
        return formal ? QStringLiteral("Sehr geehrter Herr ") + name + QLatin1Char(',')
                      : QStringLiteral("Lieber ") + vorname + QLatin1Char(',');
    if (gross == u"FRAU" || gross == u"FRÄULEIN" || gross == u"MRS." || gross == u"MS.")
        return formal ? QStringLiteral("Sehr geehrte Frau ") + name + QLatin1Char(',')
                      : QStringLiteral("Liebe ") + vorname + QLatin1Char(',');
    return QStringLiteral("Sehr geehrte Damen und Herren");
}

QString Abgeordnetenanrede(const QString &anrede, const QString &organisation)
{
    const QString gross = GrossAZ(anrede);
    // The search is case-sensitive and finds the word anywhere in the name, so "Deutscher
    // Bundestag" qualifies. The name of the person is left to the caller.
    const bool bundestag = organisation.contains(QStringLiteral("Bundestag"));
    if (gross == u"FRAU")
        return QStringLiteral("Sehr geehrte Frau") + (bundestag ? QStringLiteral(" Abgeordnete") : QString());
    if (gross == u"HERRN" || gross == u"HERR")
        return QStringLiteral("Sehr geehrter Herr") + (bundestag ? QStringLiteral(" Abgeordneter") : QString());
    return QStringLiteral("Sehr geehrte Damen und Herren");
}

bool Istbundesland(const QString &text)
{
    // Built once and kept, as this is asked for each address block. Entries are in capitals to
    // match the upper-cased text.
    static const QStringList laender = {
        QStringLiteral("BAYERN"),         QStringLiteral("BERLIN"),
        QStringLiteral("BRANDENBURG"),    QStringLiteral("BADEN-WÜRTTEMBERG"),
        QStringLiteral("HESSEN"),         QStringLiteral("SACHSEN-ANHALT"),
        QStringLiteral("BREMEN"),         QStringLiteral("RHEINLAND-PFALZ"),
        QStringLiteral("THÜRINGEN"),      QStringLiteral("MECKLENBURG-VORPOMMERN"),
        QStringLiteral("NORDRHEIN-WESTFALEN"), QStringLiteral("SACHSEN"),
        QStringLiteral("SAARLAND"),       QStringLiteral("SCHLESWIG-HOLSTEIN"),
        QStringLiteral("NIEDERSACHSEN"),  QStringLiteral("HAMBURG")};
    // Upper-casing leaves the umlaut small, so these two are also taken as written.
    return laender.contains(GrossAZ(text)) || text == u"Baden-Württemberg" || text == u"Thüringen";
}

// ---- placeholders -----------------------------------------------------------------

QString Platzhalterersetzen(const QVector<TTupel> &liste, const QString &text)
{
    QHash<QString, QString> werte;
    qsizetype laengster = 0;
    for (const TTupel &feld : liste)
        if (!feld.name.isEmpty() && !werte.contains(feld.name)) {
            // The first entry of a name wins, and entries without a name are passed over, so "<>"
            // in a text stays as it is.
            werte.insert(feld.name, feld.wert);
            laengster = qMax(laengster, feld.name.size());
        }
    // One pass: the ">" that closes a "<" is found once for all the "<"
    // before it, and only a name no longer than the longest is looked up.
    QString aus;
    aus.reserve(text.size());
    qsizetype i = 0;
    qsizetype zu = -1;
    while (i < text.size()) {
        // Trace for "a < b <name>" with "name" as the longest name: the first "<" is at 2, the ">"
        // at 11, and the 8 characters between are too many, so the "<" is kept. The next "<" at 6
        // has the same ">", 4 characters match, and the value replaces them.
        const qsizetype auf = text.indexOf(QLatin1Char('<'), i);
        if (auf < 0)
            break;
        // Searched again only once the last ">" found lies behind the current "<"; this keeps
        // texts with many "<" from being scanned over and over.
        if (zu <= auf)
            zu = text.indexOf(QLatin1Char('>'), auf + 1);
        // Without a further ">" no placeholder can be complete, and the rest is appended unchanged
        // after the loop.
        if (zu < 0)
            break;
        aus += QStringView(text).mid(i, auf - i);
        const qsizetype laenge = zu - auf - 1;
        // The length test comes first so that no long piece of text is copied just to look it up.
        // The comparison is exact, including case.
        const auto treffer = laenge <= laengster ? werte.constFind(text.mid(auf + 1, laenge)) : werte.constEnd();
        if (treffer != werte.constEnd()) {
            // The search goes on behind the placeholder, so a value that itself contains "<name>"
            // is put in literally and not replaced again.
            aus += *treffer;
            i = zu + 1;
        } else {
            // Not a known name: keep the "<" and look for a placeholder right after it.
            aus += QLatin1Char('<');
            i = auf + 1;
        }
    }
    // Appends what follows the last placeholder, which is the whole text if none was found and
    // nothing if the text ended with one.
    aus += QStringView(text).mid(i);
    return aus;
}
