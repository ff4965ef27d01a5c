/*
 * Maintains guide records along two paths. Single fields are edited through the dataset
 * datenbank->Guides, where Guidebearbeitbar decides who may write and Guidespeichern stamps and
 * posts the change. Links, new guides and deletions go to the database as statements inside a
 * Transaktion, and the datasets showing those tables are re-read once that block has ended.
 * Deleting runs from Guideloeschsperre through two questions to Guideentfernen, with the refusal
 * tested again inside the transaction. The topic matrix and the contact export only read, and
 * share inBloecken to fetch many guides with few statements.
 */
#include "resources/Guidepflege.h"

#include "common/Grossklein.h"
#include "common/Hilfsroutinen.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Neulesen.h"
#include "data/Tools.h"
#include "data/Transaktion.h"
#include "output/Mail.h"
#include "resources/Guidepruefungen.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>

namespace {

Verbindung &db() { return datenbank->Connection; }

// Describes where one kind of link is stored, so that reading and setting links need only one
// implementation. The names are put into the SQL text as they stand and therefore must be fixed
// literals, not input.
struct Verknuepfungstabelle
{
    const char *tabelle;
    const char *guidespalte;
    const char *wertspalte;
    // A pointer to member rather than a Tabelle pointer: it is resolved with datenbank->* when the
    // re-read is due, so this description holds no dataset itself.
    Tabelle *TDatenbank::*menge;
};

// The key column differs by table: guidethemen calls it guidenr, the others guide. A new kind of
// link needs its own case here, otherwise it falls through to the languages.
Verknuepfungstabelle tabellevon(Guideverknuepfung art)
{
    switch (art) {
    case Guideverknuepfung::Themen:
        return {"guidethemen", "guidenr", "themennr", &TDatenbank::GuideThemen};
    case Guideverknuepfung::Angebote:
        return {"guideangebote", "guide", "angebot", &TDatenbank::GuideAngebote};
    case Guideverknuepfung::Herkunft:
        return {"herkunftzuordnung", "guide", "herkunft", &TDatenbank::Herkunftzuordnung};
    case Guideverknuepfung::Sprachen:
        // Leaves the switch for the return below it, so the function returns a value on every
        // path.
        break;
    }
    return {"guidehostsprachen", "guide", "sprache", &TDatenbank::GuideHostSprachen};
}

} // namespace

// Applies the rules in sequence, each able to refuse. A key of 0 or below is refused first, which
// also keeps it from matching the 0 that Platzhalterguide returns when no placeholder is set.
bool Guidebearbeitbar(int guide)
{
    if (guide <= 0)
        return false;
    const bool eigener = Globalkonfig.benutzerguidezaehler > 0 && Globalkonfig.benutzerguidezaehler == guide;
    if (!Schreibrecht(Modul::Fuehrungen) && !eigener)
        return false;
    // An account tied to a guide is confined to that guide even with the write right. With
    // benutzerguidezaehler 7, guide 7 passes without the right, while guide 8 passes the test
    // above with the right and is refused here.
    if (Globalkonfig.benutzerguidezaehler > 0 && !eigener)
        return false;
    if (guide == Platzhalterguide())
        return Globalkonfig.superuser || Schreibrecht(Modul::Konfiguration);
    return true;
}

// Returns true whenever nothing stands in the way of going on: dataset closed, empty, not in edit
// state, nothing modified, or the edit dropped. Callers may therefore use it before moving the
// dataset to another record.
bool Guidespeichern()
{
    Tabelle *g = datenbank->Guides;
    if (!g->active() || g->isEmpty() || g->state() != Zustand::Bearbeiten || !g->modified())
        return true;
    if (!Guidebearbeitbar(g->value(QStringLiteral("zaehler")).toInt())) {
        // Dropping the edit counts as success; if it returned false, a user without the right
        // could not leave the record.
        g->cancel();
        return true;
    }
    // Set before the post so that the time of the change is saved together with the fields it
    // belongs to.
    g->setValue(QStringLiteral("letzteaenderung"), Jetzt());
    return Datensatzspeichern(g);
}

// The right is tested here as well as in Guidespeichern, because there a refused edit is dropped
// and still gives true, which would tell this caller that the values were written.
bool Guidefelderschreiben(int guide, const QList<QPair<QString, QVariant>> &werte)
{
    if (!Guidebearbeitbar(guide))
        return false;
    Tabelle *g = datenbank->Guides->geoeffnet();
    // The order matters: an edit pending on the current record is posted first, and only then does
    // the dataset move to the requested guide. If that post fails, the dataset stays where it is.
    if (!Guidespeichern() || !Datensatzfrischfinden(*g, guide))
        return false;
    for (const auto &[feld, wert] : werte) {
        // An empty text is stored as null. The comparison below works on texts, where null and
        // empty are equal, so an empty field given an empty text is not touched.
        const QVariant neu = wert.toString().isEmpty() ? QVariant() : wert;
        if (g->value(feld).toString() == neu.toString())
            continue;
        // Editing begins with the first value that differs. If none does, the dataset stays in
        // browse state, and the closing Guidespeichern returns true without a new time stamp.
        if (g->state() == Zustand::Anzeigen)
            g->edit();
        g->setValue(feld, neu);
    }
    return Guidespeichern();
}

// Table and column names come from tabellevon and are set into the text, since they cannot be
// bound as parameters; the guide is bound. The set folds repeated rows into one key, and a null
// value reads as 0.
QSet<int> Guideverknuepfungenlesen(Guideverknuepfung art, int guide)
{
    const Verknuepfungstabelle t = tabellevon(art);
    QSqlQuery q = db().ausfuehren(QStringLiteral("select %1 from %2 where %3 = ?")
                                      .arg(QLatin1String(t.wertspalte), QLatin1String(t.tabelle),
                                           QLatin1String(t.guidespalte)),
                                  {guide});
    QSet<int> werte;
    while (q.next())
        werte.insert(q.value(0).toInt());
    return werte;
}

// Calling it twice with the same arguments has the effect of calling it once, as the rows are
// counted before anything is written.
void Guideverknuepfungsetzen(Guideverknuepfung art, int guide, int wert, bool an)
{
    if (guide <= 0 || wert <= 0)
        return;
    const Verknuepfungstabelle t = tabellevon(art);
    const QString tabelle = QLatin1String(t.tabelle);
    const QString bedingung = QStringLiteral(" where %1 = ? and %2 = ?")
                                  .arg(QLatin1String(t.guidespalte), QLatin1String(t.wertspalte));
    {
        Transaktion transaktion(db());
        // The count decides between three outcomes: insert when wanted and 0, delete when unwanted
        // and above 0, otherwise nothing. If three equal rows exist, removing the link deletes all
        // three, as count and delete share one condition.
        const int vorhanden = db().einzelwert(QStringLiteral("select count(*) from ") + tabelle + bedingung,
                                              {guide, wert})
                                  .toInt();
        if (an && vorhanden == 0)
            db().ausfuehren(QStringLiteral("insert into %1 (%2, %3) values (?, ?)")
                                .arg(tabelle, QLatin1String(t.guidespalte), QLatin1String(t.wertspalte)),
                            {guide, wert});
        else if (!an && vorhanden > 0)
            db().ausfuehren(QStringLiteral("delete from ") + tabelle + bedingung, {guide, wert});
        transaktion.abschliessen();
    }
    // Stands outside the block above, so the transaction object is gone before the dataset of this
    // link kind is read again.
    Nachabschlussneulesen({datenbank->*t.menge});
}

// Column names and values grow side by side in two lists and are matched only by position, so
// whatever is added to one must be added to the other at the same place.
int Guideanlegen()
{
    const Dialekt &d = db().dialekt();
    const QDateTime jetzt = Jetzt();
    int guide = 0;
    {
        Transaktion transaktion(db());
        QStringList spalten{QStringLiteral("anrede"), QStringLiteral("deutsch")};
        QVariantList werte{QStringLiteral("Frau"), true};
        // These names go through fromUtf8 because one of them contains an umlaut; the weekday
        // names below are plain ASCII and manage with QLatin1String.
        for (const char *sprache : {"englisch", "franzoesisch", "spanisch", "italienisch", "russisch", "polnisch",
                                    "sonstige", "hebräisch"}) {
            spalten << d.bezeichner(QString::fromUtf8(sprache));
            werte << false;
        }
        spalten << QStringLiteral("angelegtvonnutzernr") << QStringLiteral("angelegtam")
                << QStringLiteral("letzteaenderung") << QStringLiteral("nichtanwesend");
        // Both time columns take the same moment, read once at the top, so a new guide shows its
        // creation as its last change.
        werte << Globalkonfig.Benutzernr << jetzt << jetzt << false;
        for (const char *tag : {"mo", "di", "mi", "do", "fr", "sa", "so"}) {
            spalten << d.bezeichner(QLatin1String(tag));
            werte << true;
        }
        spalten << QStringLiteral("farbe");
        werte << 12615680;
        QStringList platz;
        // One placeholder for each column: 2 at the start, 8 languages, 4 for creation and
        // presence, 7 weekdays and the colour make 22.
        for (int i = 0; i < spalten.size(); ++i)
            platz << QStringLiteral("?");
        const QSqlQuery neu = db().ausfuehren(QStringLiteral("insert into guides (%1) values (%2)")
                                                  .arg(spalten.join(QStringLiteral(", ")),
                                                       platz.join(QStringLiteral(", "))),
                                              werte);
        // The key the database gave the new row; the language and origin rows below refer to it,
        // so the guide has to be inserted first.
        guide = neu.lastInsertId().toInt();
        QSqlQuery deutsch = db().ausfuehren(
            QStringLiteral("select zaehler, sprache from sprachen where sprache = ? order by zaehler"),
            {QStringLiteral("deutsch")});
        while (deutsch.next()) {
            // The database's comparison may be looser than the program's, so each candidate is
            // tested again. The first match in key order is linked and the loop ends, which leaves
            // the guide with one language row at most.
            if (GleichOhneGrossklein(deutsch.value(1).toString(), QStringLiteral("deutsch"))) {
                db().ausfuehren(QStringLiteral("insert into guidehostsprachen (guide, sprache) values (?, ?)"),
                                {guide, deutsch.value(0).toInt()});
                break;
            }
        }
        // A row with origin 0 would make the guide serve no origin at all.
        if (const int herkunft = Nutzerherkunftlesen(); herkunft > 0)
            db().ausfuehren(QStringLiteral("insert into herkunftzuordnung (guide, herkunft) values (?, ?)"),
                            {guide, herkunft});
        transaktion.abschliessen();
    }
    Nachabschlussneulesen({datenbank->Guides, datenbank->GuideHostSprachen, datenbank->Herkunftzuordnung});
    return guide;
}

// Tests the cheap refusal first and returns the first one that applies, so the user sees one
// reason at a time. Guideloeschen calls it twice, which is why it only reads and shows nothing
// itself.
QString Guideloeschsperre(int guide)
{
    if (guide == Platzhalterguide())
        return QStringLiteral("Der Standard-Guide kann nicht gelöscht werden.");
    // A union without "all" drops equal keys, so a tour naming the guide both as main and as
    // further guide counts once. Main guide of tours 5 and 8, further guide of 8 and 9: the count
    // is 3.
    const int fuehrungen =
        db().einzelwert(QStringLiteral("select count(*) from (select zaehler as fuehrung from fuehrungen "
                                       "where guidenr = ? union select fuehrung from guidefuehrungen "
                                       "where guide = ?) zugeordnet"),
                        {guide, guide})
            .toInt();
    if (fuehrungen > 0)
        return QStringLiteral("Der Guide ist noch %1 Angeboten zugeordnet und kann nicht gelöscht werden. "
                              "Bitte setzen Sie ihn stattdessen auf „ausgeschieden“.")
            .arg(fuehrungen);
    // If several accounts point to the guide, the one with the lowest key is named; the next
    // attempt names the next one.
    const QVariant konto = db().einzelwert(
        QStringLiteral("select benutzername from nutzer where guidezaehler = ? order by zaehler"), {guide});
    if (konto.isValid())
        return QStringLiteral("Der Guide ist als Benutzer „%1“ angelegt. Bitte löschen Sie zuerst das "
                              "Benutzerkonto.")
            .arg(konto.toString());
    return {};
}

// The refusal comes before the questions, so nobody confirms twice only to be turned away. Every
// way out except the last line returns false.
bool Guideloeschen(int guide)
{
    if (guide <= 0)
        return false;
    if (const QString sperre = Guideloeschsperre(guide); !sperre.isEmpty()) {
        Meldungen::info(sperre);
        return false;
    }
    if (!Meldungen::frage(QStringLiteral("Guide wirklich löschen?\nAlle Führungen des Guides sind nicht mehr "
                                         "zuordbar!")))
        return false;
    if (!Meldungen::frage(QStringLiteral("Sind Sie sich wirklich sicher?\nDieser Vorgang kann NICHT rückgängig "
                                         "gemacht werden!")))
        return false;
    try {
        Transaktion transaktion(db());
        // Assigned to a tour or given an account meanwhile on another workstation?
        if (const QString sperre = Guideloeschsperre(guide); !sperre.isEmpty()) {
            Meldungen::info(sperre);
            return false;
        }
        Guideentfernen(guide);
        transaktion.abschliessen();
    } catch (const std::exception &fehler) {
        // An error can leave it open whether the deletion took effect. The text then says so
        // instead of claiming that the guide still exists.
        Meldungen::fehler((Ausgangoffen(fehler) ? QStringLiteral("Ob der Guide gelöscht wurde, ist nicht sicher.\n\n")
                                                : QStringLiteral("Der Guide konnte nicht gelöscht werden.\n\n"))
                          + Meldungen::fehlertext(fehler));
        return false;
    }
    // Covers the tables emptied by Guideentfernen and both guide datasets; a table added there
    // belongs here too. It stands after the try block, so an error while re-reading is not
    // reported as a failed deletion.
    Nachabschlussneulesen({datenbank->Guides, datenbank->Guides2, datenbank->GuideThemen, datenbank->GuideHostSprachen,
              datenbank->GuideAngebote, datenbank->Herkunftzuordnung, datenbank->Guidezeiten,
              datenbank->Guideverfuegbarkeit, datenbank->InteresseanFuehrung, datenbank->Guideanfragenabsagen});
    return true;
}

void Guideentfernen(int guide)
{
    // Nine deletes follow. Without a surrounding transaction, an error halfway would leave a guide
    // stripped of part of its rows.
    if (!db().inTransaktion())
        throw Datenbankfehler(QStringLiteral("Ein Guide wird nur innerhalb einer Transaktion gelöscht."));
    // The column holding the guide's key goes by three names: guidenr, guide and guidezaehler.
    // These rows are deleted before the guide's own, so none of them refers to a missing guide in
    // between.
    const std::pair<const char *, const char *> zeilen[] = {
        {"guidethemen", "guidenr"},      {"guidehostsprachen", "guide"},  {"guideangebote", "guide"},
        {"herkunftzuordnung", "guide"},  {"guidezeiten", "guidezaehler"}, {"guideverfuegbarkeit", "guidezaehler"},
        {"interesseanfuehrung", "guide"}, {"guideanfragenabsagen", "guide"}};
    for (const auto &[tabelle, spalte] : zeilen)
        db().ausfuehren(QStringLiteral("delete from %1 where %2 = ?").arg(QLatin1String(tabelle), QLatin1String(spalte)),
                        {guide});
    db().ausfuehren(QStringLiteral("delete from guides where zaehler = ?"), {guide});
}

// An empty text means a fee of 0, while a text that is no number or is negative gives nothing;
// callers must keep the two apart.
std::optional<double> Stundensatzlesen(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    // German reading comes first, so a point followed by three digits separates thousands: "1.234"
    // gives 1234. "24.50" does not fit that grouping, fails here and is read as 24.5 by the C
    // locale below.
    double wert = QLocale(QLocale::German).toDouble(t, &ok);
    if (!ok)
        wert = QLocale::c().toDouble(t, &ok);
    if (!ok || wert < 0)
        return std::nullopt;
    return wert;
}

namespace {

// The guides' rows of one statement in blocks of keys, so that no statement grows without bound.
template<typename Zeile>
void inBloecken(const QVector<int> &guides, const QString &sql, Zeile zeile)
{
    constexpr int kBlock = 1000;
    // 2500 keys make blocks starting at 0, 1000 and 2000, the last with 500. An empty list runs no
    // statement. An "order by" in the statement holds only within a block.
    for (int ab = 0; ab < guides.size(); ab += kBlock) {
        const QVector<int> block = guides.mid(ab, kBlock);
        QStringList platz;
        QVariantList werte;
        for (int guide : block) {
            platz << QStringLiteral("?");
            werte << guide;
        }
        // The statement must contain %1 exactly where the list of placeholders belongs; the keys
        // themselves are bound.
        QSqlQuery q = db().ausfuehren(sql.arg(platz.join(QLatin1Char(','))), werte);
        while (q.next())
            zeile(q);
    }
}

} // namespace

// Fixes the columns first, then lays out every row with default cells, and finally fills cells
// from three block reads. The two hashes translate guide and topic keys into row and column
// numbers.
Guidethemenmatrix Guidethemenmatrixbilden(const QVector<int> &guides, const QStringList &herkuenfte,
                                         int aktuellerguide)
{
    Guidethemenmatrix m;
    m.kopf << QStringLiteral("Guidenr.") << QStringLiteral("Guide");
    QHash<int, QStringList> themenherkuenfte;
    {
        QSqlQuery q = db().ausfuehren(
            QStringLiteral("select thema, herkunft from herkunftzuordnung where thema > 0 order by zaehler"));
        while (q.next())
            themenherkuenfte[q.value(0).toInt()] << q.value(1).toString();
    }
    QHash<int, int> spaltevon;
    {
        QSqlQuery q = db().ausfuehren(
            QStringLiteral("select zaehler, thema, fuehrungsplanungstitel from themen order by thema, zaehler"));
        while (q.next()) {
            const int thema = q.value(0).toInt();
            if (!herkuenfte.isEmpty() && !Herkunftpassend(themenherkuenfte.value(thema), herkuenfte))
                continue;
            const QString titel = q.value(2).toString();
            // The new column's number is taken before the topic is appended: the first topic gets
            // 0 + 2 = 2, right after number and name.
            spaltevon.insert(thema, int(m.themen.size()) + 2);
            m.themen << thema;
            m.kopf << (titel.isEmpty() ? q.value(1).toString() : titel);
        }
    }
    m.kopf << QStringLiteral("Sprachen");

    QHash<int, int> zeilevon;
    m.zeilen.reserve(guides.size());
    for (int guide : guides) {
        QStringList zeile;
        zeile << Nullenvoranstellen(guide, 4) << QString();
        // Every topic cell starts as "--" and the name and language cells start empty, so a guide
        // without matching rows still has a full row.
        for (int i = 0; i < m.themen.size(); ++i)
            zeile << QStringLiteral("--");
        zeile << QString();
        zeilevon.insert(guide, int(m.zeilen.size()));
        // The test for a negative value keeps the first matching row if the current guide is
        // listed more than once.
        if (guide == aktuellerguide && m.aktuellezeile < 0)
            m.aktuellezeile = int(m.zeilen.size());
        m.zeilen << zeile;
    }
    // The last heading. With 3 topics there are 6 headings, the languages stand in column 5, and
    // each row has 2 + 3 + 1 cells to match.
    const int sprachspalte = int(m.kopf.size()) - 1;
    inBloecken(guides, QStringLiteral("select zaehler, name, vorname from guides where zaehler in (%1)"),
               [&](const QSqlQuery &q) {
                   const QString name = q.value(1).toString();
                   const QString vorname = q.value(2).toString();
                   m.zeilen[zeilevon.value(q.value(0).toInt())][1] =
                       vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname;
               });
    if (!m.themen.isEmpty())
        inBloecken(guides, QStringLiteral("select guidenr, themennr from guidethemen where guidenr in (%1)"),
                   [&](const QSqlQuery &q) {
                       const auto spalte = spaltevon.constFind(q.value(1).toInt());
                       // A link to a topic that the origin test left out has no column and is
                       // skipped.
                       if (spalte != spaltevon.cend())
                           m.zeilen[zeilevon.value(q.value(0).toInt())][*spalte] = QStringLiteral("X");
                   });
    // Languages are gathered per guide first, because the short text can only be formed from the
    // complete list. Guides without any get no entry and keep the empty cell.
    QHash<int, QStringList> sprachen;
    inBloecken(guides,
               QStringLiteral("select g.guide, s.sprache from guidehostsprachen g join sprachen s on s.zaehler = "
                              "g.sprache where g.guide in (%1) order by g.guide, g.zaehler"),
               [&](const QSqlQuery &q) { sprachen[q.value(0).toInt()] << q.value(1).toString(); });
    for (auto it = sprachen.cbegin(); it != sprachen.cend(); ++it)
        m.zeilen[zeilevon.value(it.key())][sprachspalte] = Guidesprachenkurztext(it.value());
    return m;
}

// Reads all contacts before writing the first one, so the database work is finished when the
// export starts.
int Guidesalskontakteschreiben(const QVector<int> &guides, QString *fehler)
{
    const int platzhalter = Platzhalterguide();
    QVector<int> auszugeben;
    for (int guide : guides)
        if (guide > 0 && guide != platzhalter)
            auszugeben << guide;
    // The statement has no fixed order, so the contacts are kept by key and written in the order
    // of the list.
    QHash<int, TOutlookKontaktEntry> kontakte;
    inBloecken(auszugeben,
               QStringLiteral("select zaehler, anrede, name, vorname, strasse, plz, ort, telefon, telefax, handy, "
                              "email, homepage from guides where zaehler in (%1)"),
               [&](const QSqlQuery &q) {
                   TOutlookKontaktEntry k;
                   k.anrede = q.value(1).toString();
                   k.Name = q.value(2).toString();
                   k.vorname = q.value(3).toString();
                   k.strasse = q.value(4).toString();
                   k.plz = q.value(5).toString();
                   k.ort = q.value(6).toString();
                   // The three slots take telefon, telefax and handy; the positions follow the
                   // select list above and must change with it.
                   k.Phone[0] = q.value(7).toString();
                   k.Phone[1] = q.value(8).toString();
                   k.Phone[2] = q.value(9).toString();
                   k.email1 = q.value(10).toString();
                   k.www = q.value(11).toString();
                   kontakte.insert(q.value(0).toInt(), k);
               });
    int geschrieben = 0;
    for (int guide : std::as_const(auszugeben)) {
        const auto kontakt = kontakte.constFind(guide);
        if (kontakt == kontakte.cend())
            continue;   // deleted meanwhile
        // An empty result means failure and ends the export. Of five guides with the second
        // deleted and the fourth failing, the first and third are written and the result is 2.
        if (Outlookkontaktschreiben(QStringLiteral("Guides"), *kontakt, fehler).isEmpty())
            break;
        ++geschrieben;
    }
    return geschrieben;
}

// Ascending order carries no suffix, which is the form Guidelistensortierunglesen takes back.
QString Guidelistensortierung(const QString &sortierung, bool aufsteigend)
{
    return aufsteigend ? sortierung : sortierung + QStringLiteral(" desc");
}

bool Guidelistensortierunglesen(const QString &text, QString &sortierung, bool &aufsteigend)
{
    // Collapses surplus blanks first, so " ort  DESC " becomes "ort" and "DESC" and is read as
    // descending. "ort asc" keeps two parts and is refused below.
    QStringList teile = text.simplified().split(QLatin1Char(' '));
    bool absteigend = false;
    if (teile.size() == 2 && teile.last().compare(QStringLiteral("desc"), Qt::CaseInsensitive) == 0) {
        absteigend = true;
        teile.removeLast();
    }
    // The name has to be an existing column of guides, so no other text passes as a sort. Both
    // results are set only after this test, which leaves the caller's values alone on refusal.
    if (teile.size() != 1 || teile.first().isEmpty() || !db().hatSpalte(QStringLiteral("guides"), teile.first()))
        return false;
    sortierung = teile.first();
    aufsteigend = !absteigend;
    return true;
}
