/*
 * Builds the print reports for tours, room bookings, the address sheet and a day list, and passes
 * them to the output window. The print methods ask bericht() for a job, which pairs a form
 * (columns or a block of fields) with a function that makes a fresh row source. Dataset rows are
 * read when that function runs, while the texts of the day list are fixed when the job is built. A
 * dataset source reads a block of rows, looks up their guides or parties together, computes the
 * Druckwerte of each row and turns it into texts, whose order must match the form's columns or
 * slots. Row numbers are written through a pointer to the member `datensatz`, so the
 * Tdruckformulare object must outlive the use of its jobs.
 */
#include "output/Druckformulare.h"

#include "common/Hilfsroutinen.h"
#include "common/Uhr.h"
#include "controls/TDruckvorschau.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Listenmodell.h"
#include "output/Druckwerte.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using Wertleser = std::function<QVariant(const QString &)>;

// Takes a reader function, so that one mapping serves both a tour row with the party's fields in
// it and a record of gruppen. `gefunden` is set without a check: the caller must know that there
// is a party. Both callers read `institution` again as a logical value afterwards, because
// toBool() here depends on how the reader delivers it.
Druckpartei parteiAus(const Wertleser &wert)
{
    Druckpartei p;
    const auto t = [&](const char *feld) { return wert(QString::fromLatin1(feld)).toString(); };
    p.gefunden = true;
    p.institution = wert(QStringLiteral("institution")).toBool();
    p.strasse = t("strasse");
    p.plz = t("plz");
    p.ort = t("ort");
    p.telefon = t("telefon");
    p.handy = t("handy");
    p.fax = t("fax");
    p.strassedienst = t("strassedienst");
    p.plzdienst = t("plzdienst");
    p.ortdienst = t("ortdienst");
    p.teldienst = t("teldienst");
    p.handydienst = t("handydienst");
    p.faxdienst = t("faxdienst");
    p.organisation = t("organisation");
    p.name = t("name");
    p.vorname = t("vorname");
    return p;
}

// The names parteiAus asks for. They form the select list for gruppen and are also appended to
// kFuehrungsfelder; a name added to parteiAus but not here would arrive empty.
const QStringList kParteifelder = {
    QStringLiteral("institution"), QStringLiteral("strasse"),      QStringLiteral("plz"),
    QStringLiteral("ort"),         QStringLiteral("telefon"),      QStringLiteral("handy"),
    QStringLiteral("fax"),         QStringLiteral("strassedienst"), QStringLiteral("plzdienst"),
    QStringLiteral("ortdienst"),   QStringLiteral("teldienst"),    QStringLiteral("handydienst"),
    QStringLiteral("faxdienst"),   QStringLiteral("organisation"), QStringLiteral("name"),
    QStringLiteral("vorname")};

// Guides and booking parties looked up by key, each once per job: the keys
// of a block of rows are read with one statement before the block is made.
class Nachschlagen
{
public:
    explicit Nachschlagen(Verbindung &verbindung) : m_verbindung(verbindung) {}

    void guidesLaden(const QList<QVariant> &zaehler)
    {
        // The reader takes its columns by position: 0 is the key, which laden() needs there, and 1
        // to 5 follow the order of this select list. Change both together.
        laden(zaehler, m_guides, QStringLiteral("select zaehler, strasse, plz, ort, telefon, handy from guides"),
              [](const QSqlQuery &q) {
                  Druckguide g;
                  g.gefunden = true;
                  g.strasse = q.value(1).toString();
                  g.plz = q.value(2).toString();
                  g.ort = q.value(3).toString();
                  g.telefon = q.value(4).toString();
                  g.handy = q.value(5).toString();
                  return g;
              });
    }

    void parteienLaden(const QList<QVariant> &zaehler)
    {
        // The key is put in front of the party fields because laden() takes it from column 0; the
        // other fields are read by name, so their order is free.
        laden(zaehler, m_parteien,
              QStringLiteral("select zaehler, %1 from gruppen").arg(kParteifelder.join(QStringLiteral(", "))),
              [](const QSqlQuery &q) {
                  const QSqlRecord satz = q.record();
                  Druckpartei p =
                      parteiAus([&](const QString &feld) { return Feldwert(satz.value(feld), Feldart::Text); });
                  // Overwrites the value parteiAus derived from the text form of the field.
                  p.institution = Feldwert(satz.value(QStringLiteral("institution")), Feldart::Logisch).toBool();
                  return p;
              });
    }

    Druckguide guide(const QVariant &zaehler)
    {
        // Runs a statement just for a key not met before; after the block's guidesLaden() this is
        // a plain lookup. A key that is null or not a number is looked up as -1, which gives a
        // default Druckguide unless -1 itself was loaded.
        guidesLaden({zaehler});
        return m_guides.value(schluessel(zaehler).value_or(-1));
    }

    Druckpartei partei(const QVariant &zaehler)
    {
        // Works like guide(), with the parties read ahead by parteienLaden().
        parteienLaden({zaehler});
        return m_parteien.value(schluessel(zaehler).value_or(-1));
    }

private:
    static std::optional<qint64> schluessel(const QVariant &wert)
    {
        bool ok = false;
        const qint64 s = wert.toLongLong(&ok);
        // The null test is needed besides `ok`: a null that carries a number type can convert to 0
        // successfully and would then look up key 0.
        return ok && !wert.isNull() ? std::optional<qint64>(s) : std::nullopt;
    }

    // Reads the keys not read yet, in statements of at most 500 bound keys;
    // a key without a row is remembered as not found.
    template<typename T, typename Lesen>
    void laden(const QList<QVariant> &zaehler, QHash<qint64, T> &bekannt, const QString &auswahl, Lesen lesen)
    {
        // Drops nulls, keys already known and repeats: of 7, null, 7, 9 with 9 known, just 7 is
        // left. With nothing left no statement runs.
        QList<qint64> neu;
        for (const QVariant &z : zaehler)
            if (const auto s = schluessel(z); s && !bekannt.contains(*s) && !neu.contains(*s))
                neu << *s;
        // 1200 new keys give three statements, with 500, 500 and 200 keys.
        for (qsizetype ab = 0; ab < neu.size(); ab += 500) {
            const QList<qint64> teil = neu.mid(ab, 500);
            QVariantList werte;
            for (qint64 s : teil) {
                werte << s;
                // The default goes in first and is replaced below when a row arrives. Without it a
                // key that has no row would be queried again for each report row that uses it.
                bekannt.insert(s, T());
            }
            // One placeholder per key of this part, in step with `werte`; the last part may be
            // shorter than 500.
            QStringList marken(teil.size(), QStringLiteral("?"));
            QSqlQuery q = m_verbindung.ausfuehren(
                auswahl + QStringLiteral(" where zaehler in (") + marken.join(QLatin1Char(',')) + QLatin1Char(')'),
                werte);
            while (q.next())
                bekannt.insert(q.value(0).toLongLong(), lesen(q));
        }
    }

    // A reference, so the connection must outlive the jobs: their source functions keep this
    // object alive through a shared pointer.
    Verbindung &m_verbindung;
    QHash<qint64, Druckguide> m_guides;
    QHash<qint64, Druckpartei> m_parteien;
};

// One row of a dataset as a report reads it (only the fields the reports
// use, in the order of `felder`), with its computed values.
struct Zeile
{
    const Datenmenge &menge;
    const QVector<int> &platz;   // the place of each field of the dataset in the row, -1 for none
    // Refers to a row held by naechsteZeilen(), so a Zeile must not be kept beyond that call.
    const Listenzeile &werte;
    Druckwerte berechnet;

    QVariant wert(const QString &feld) const
    {
        // Goes in two steps from the name to the field's index in the dataset and from there to
        // its place in the row: index 7 with platz[7] = 2 reads the third value. A field that the
        // dataset lacks or that was not read gives an empty QVariant.
        const int i = menge.feldindex(feld);
        const int p = i < 0 ? -1 : platz.at(i);
        return p < 0 ? QVariant() : werte.value(p);
    }
    // As the dataset shows it in lists (Booleans as a cross or "--").
    QString text(const QString &feld) const { return menge.anzeigetext(feld, wert(feld)); }
    QDateTime zeit(const QString &feld) const { return ZeitpunktAusWert(wert(feld)); }
    QString guidename() const
    {
        return Personennameformatieren(text(QStringLiteral("guidename")), text(QStringLiteral("guidevorname")), false);
    }
};

using Zeilenbilder = std::function<QStringList(const Zeile &)>;
using Wertebilder = std::function<Druckwerte(const Zeile &, int datensatz)>;
// Reads what the rows of a block look up, before the block is made.
using Blockvorbereitung = std::function<void(const std::vector<Zeile> &)>;

// The values of one field in the rows of a block.
QList<QVariant> feldwerte(const std::vector<Zeile> &zeilen, const QString &feld)
{
    // Nulls and repeats stay in; Nachschlagen::laden() sorts them out.
    QList<QVariant> werte;
    for (const Zeile &z : zeilen)
        werte << z.wert(feld);
    return werte;
}

// The rows of a dataset in blocks (or its one current row), each made into
// the texts of a report; counts the rows in `datensatz` as it goes.
class Datensatzquelle final : public Zeilenquelle
{
public:
    // `eigene` keeps a dataset made just for this report alive and is null for one that belongs to
    // `datenbank`; the work goes through `menge` in both cases.
    Datensatzquelle(std::shared_ptr<Datenmenge> eigene, Datenmenge &menge, const QStringList &felder, bool einzeln,
                    Blockvorbereitung vorbereiten, Wertebilder werte, Zeilenbilder bilden, int *datensatz)
        : m_eigene(std::move(eigene)), m_menge(menge), m_vorbereiten(std::move(vorbereiten)),
          m_werte(std::move(werte)), m_bilden(std::move(bilden)), m_datensatz(datensatz)
    {
        // Names the dataset does not know are left out here, and Zeile::wert() later answers them
        // with an empty value.
        QVector<int> indizes;
        for (const QString &f : felder)
            if (const int i = m_menge.feldindex(f); i >= 0)
                indizes << i;
        // A closed dataset yields no rows: anzahl() gives 0 and the first block is empty.
        if (!m_menge.active()) {
            m_ende = true;
        } else if (einzeln) {
            // The current record, taken as it stands.
            Listenzeile zeile;
            // The values are copied now, so moving the dataset's cursor later does not change what
            // is printed.
            for (int i : indizes)
                zeile << m_menge.field(i).value();
            m_einzeln = zeile;
        } else {
            m_leser.emplace(m_menge, indizes, true);
            // The places below are computed from the list the reader reports, not from the one
            // asked for, so that they fit the rows it delivers.
            indizes = m_leser->felder();
        }
        // Inverts the list: fields {4, 1} give platz[4] = 0 and platz[1] = 1, and the remaining
        // entries stay -1.
        m_platz.fill(-1, m_menge.fieldCount());
        for (int k = 0; k < indizes.size(); ++k)
            m_platz[indizes.at(k)] = k;
    }

    qint64 anzahl() override { return m_einzeln ? 1 : m_leser ? m_leser->anzahl() : 0; }

    // Delivers the next block in the order read, look up, compute, build texts. Once the end is
    // reached it returns an empty block, however often it is called.
    QVector<QStringList> naechsteZeilen() override
    {
        QVector<QStringList> block;
        if (m_ende)
            return block;
        QVector<Listenzeile> gelesen;
        if (m_einzeln) {
            gelesen << *m_einzeln;
            // The current record is a single block, so the next call ends the report.
            m_ende = true;
        } else {
            gelesen = m_leser->lesen(m_gelesen, kBlock);
            m_gelesen += gelesen.size();
            // A reader that does not work in pages has delivered everything in its one call;
            // otherwise a short block marks the end. With exactly 5000 rows two full blocks come,
            // and a third read finds nothing and sets the end.
            m_ende = !m_leser->seitenweise() || gelesen.size() < kBlock;
        }
        std::vector<Zeile> zeilen;
        zeilen.reserve(gelesen.size());
        // Each Zeile holds references to m_platz and to its element of `gelesen`, so `gelesen`
        // must stay unchanged until the texts are made.
        for (const Listenzeile &z : gelesen)
            zeilen.push_back(Zeile{m_menge, m_platz, z, {}});
        // Must run before the loop: it fetches the keys of the whole block together, where the
        // lookups in m_werte would otherwise send one statement per new key.
        m_vorbereiten(zeilen);
        block.reserve(zeilen.size());
        for (Zeile &zeile : zeilen) {
            *m_datensatz = ++m_nummer;
            // Has to precede m_bilden, since several forms take their texts from `berechnet`. The
            // row number was stored in `datensatz` just before, so after the last row that member
            // holds the number of rows.
            zeile.berechnet = m_werte(zeile, m_nummer);
            block << m_bilden(zeile);
        }
        return block;
    }

private:
    // Rows hold only the fields the reports use, so a block of this size stays
    // small; fewer blocks mean fewer runs of the statement.
    static constexpr int kBlock = 2500;
    // Declared before m_leser, so it is destroyed after it: the reader does not outlive the
    // dataset it reads from.
    std::shared_ptr<Datenmenge> m_eigene;
    Datenmenge &m_menge;
    std::optional<Listenzeile> m_einzeln;
    std::optional<Listenleser> m_leser;
    QVector<int> m_platz;
    Blockvorbereitung m_vorbereiten;
    Wertebilder m_werte;
    Zeilenbilder m_bilden;
    // Points to the member `datensatz` of Tdruckformulare, shared by the sources of its jobs.
    // m_nummer belongs to this source, so a second pass counts from 1 again.
    int *m_datensatz;
    qint64 m_gelesen = 0;
    int m_nummer = 0;
    bool m_ende = false;
};

// Rows already in memory (the address sheet, the calendar's day list).
class Listenzeilenquelle final : public Zeilenquelle
{
public:
    explicit Listenzeilenquelle(QVector<QStringList> zeilen) : m_zeilen(std::move(zeilen)) {}
    qint64 anzahl() override { return m_zeilen.size(); }
    QVector<QStringList> naechsteZeilen() override
    {
        // The whole list goes out as one block; the empty block of the second call tells the
        // reader that it is finished.
        if (m_geliefert)
            return {};
        m_geliefert = true;
        return m_zeilen;
    }

private:
    QVector<QStringList> m_zeilen;
    bool m_geliefert = false;
};

// --- Forms ---------------------------------------------------------------------

Berichtsform listenform(const QString &titel, const QVector<Berichtsspalte> &spalten, Detailart art = Detailart::Zeilen)
{
    // The common start of the forms in this file. What is not set here or by the caller keeps the
    // defaults of Berichtsform, such as A4 landscape with margins of 10 mm.
    Berichtsform form;
    form.titel = titel;
    // Taken when the job is built, so a job printed later still shows this day.
    form.druckdatum = Heute();
    form.spalten = spalten;
    form.art = art;
    // Rows of a fixed height get three lines; the value has no effect on the other kinds.
    form.festzeilen = art == Detailart::Festzeilen ? 3 : 1;
    return form;
}

constexpr Qt::Alignment kRechts = Qt::AlignRight;
constexpr Qt::Alignment kMitte = Qt::AlignHCenter;

const Berichtschrift kBlockschrift{9, false, false};
const Berichtschrift kBlockfett{9, true, false};
constexpr double kBlockzeile = 4.6;

Blockfeld blockfeld(double x, int zeile, double breite, const QString &text, int wert = -1, bool fett = false,
                    bool dehnbar = false)
{
    Blockfeld f;
    f.feld = QRectF(x, 1.5 + zeile * kBlockzeile, breite, kBlockzeile);
    f.text = text;
    f.wert = wert;
    f.schrift = fett ? kBlockfett : kBlockschrift;
    f.dehnbar = dehnbar;
    return f;
}

QString kommunikation(const Druckwerte &w)
{
    // Empty numbers are skipped together with their gap, so a telephone and a fax without a mobile
    // number stand side by side with one gap between them.
    QStringList teile;
    for (const QString &t : {w.telefon, w.handy, w.fax})
        if (!t.isEmpty())
            teile << t;
    return teile.join(QStringLiteral("    "));
}

// The fields of the tour query the reports read.
const QString kDatummuster = QStringLiteral("Mo, 00.00.0000, 00:00");
// Sample for a column that shows just a time. Such a column has the share 0: it gets the width its
// title and sample need and nothing of the space left over.
const QString kZeitmuster = QStringLiteral("00:00");

// Any field a tour report reads through Zeile must be named here, or it prints empty. `guidenr`
// serves the guide lookup and `gruppenzaehler` tells whether the tour has a party. kParteifelder
// has to stay defined above this list, because these constants are initialised in the order of
// their definitions.
const QStringList kFuehrungsfelder = QStringList{
    QStringLiteral("von"), QStringLiteral("bis"), QStringLiteral("bestaetigt"), QStringLiteral("gruppenbeschreibung"),
    QStringLiteral("fuehrungenansprechpartner"), QStringLiteral("guidename"), QStringLiteral("guidevorname"),
    QStringLiteral("zahlungsart"), QStringLiteral("teilnehmerzahl"), QStringLiteral("sprache"), QStringLiteral("thema"),
    QStringLiteral("ermaessigt"), QStringLiteral("subthematitel"), QStringLiteral("bemerkungen"),
    QStringLiteral("bezahlt"), QStringLiteral("storno"), QStringLiteral("anreise"), QStringLiteral("ansprechpartner"),
    QStringLiteral("guidenr"), QStringLiteral("gruppenzaehler")} + kParteifelder;

// The same rule for the room reports; `gruppennr` is the key with which the party is looked up.
const QStringList kRaumbelegungsfelder = {
    QStringLiteral("von"),         QStringLiteral("bis"),          QStringLiteral("teilnehmerzahl"),
    QStringLiteral("anreise"),     QStringLiteral("artderveranstaltung"), QStringLiteral("caterer"),
    QStringLiteral("ansprechpartner"), QStringLiteral("zahlungsart"), QStringLiteral("bemerkungen"),
    QStringLiteral("gruppenbezeichnung"), QStringLiteral("organisation"), QStringLiteral("bezeichnung"),
    QStringLiteral("nummer"),      QStringLiteral("gruppennr")};

// Slots of the escort sheet's block.
enum Begleitung {
    // The values index the list of texts of a row and are the `wert` of the fields in
    // begleitungsform. The last entry gives the length of that list, so new slots go before it.
    bDatensatz, bBeginn, bEnde, bTeilnehmer, bBeginnzeit, bEndezeit, bSprache, bGuidename, bAnreise, bGuidestrasse,
    bGruppe, bThema, bGuideort, bAnsprechpartner, bGuidetel, bAdresse, bGuidehandy, bKommunikation, bBemerkungen,
    bAnzahl
};

// Slots of the room booking sheet's block.
enum Raumdetail {
    // Built like Begleitung: slots for raumdetailform, with the count at the end.
    rDatensatz, rBeginn, rEnde, rTeilnehmer, rBeginnzeit, rEndezeit, rArt, rAnreise, rGruppe, rCaterer,
    rAnsprechpartner, rZahlungsart, rAdresse, rBemerkungen, rKommunikation, rAnzahl
};

// Spaces of the blocks: the number, then four columns.
constexpr double kX0 = 2, kX1 = 14, kX2 = 78, kX3 = 142, kX4 = 206;

Berichtsform begleitungsform(const QString &titel)
{
    Berichtsform form = listenform(titel, {}, Detailart::Bloecke);
    // The printable width is 297 - 20 = 277 mm, so 277 - 206 - 2 = 69 mm are left for the guide's
    // column.
    const double rest = form.breite() - kX4 - 2;
    // The columns start 64 mm apart and fields are 62 mm wide, which leaves a gap of 2 mm. A field
    // of 126 mm spans two columns: from 14 it ends at 140, just before the third column at 142.
    form.block = {
        blockfeld(kX0, 0, 11, {}, bDatensatz, true),
        blockfeld(kX1, 0, 62, QStringLiteral("von: "), bBeginn, true),
        blockfeld(kX2, 0, 62, QStringLiteral("bis: "), bEnde, true),
        blockfeld(kX3, 0, 62, QStringLiteral("Teilnehmer: "), bTeilnehmer, true),
        blockfeld(kX4, 0, rest, QStringLiteral("Guide"), -1, true),
        blockfeld(kX1, 1, 62, {}, bBeginnzeit),
        blockfeld(kX2, 1, 62, {}, bEndezeit),
        blockfeld(kX3, 1, 62, QStringLiteral("Sprache: "), bSprache),
        blockfeld(kX4, 1, rest, QStringLiteral("Name: "), bGuidename),
        blockfeld(kX1, 2, 126, QStringLiteral("Abteilung: "), bAnreise),
        blockfeld(kX4, 2, rest, QStringLiteral("Straße: "), bGuidestrasse),
        blockfeld(kX1, 3, 126, {}, bGruppe, true),
        [] {
            Blockfeld f = blockfeld(kX3, 3, 62, QStringLiteral("Thema: "), bThema);
            f.feld.setHeight(2 * kBlockzeile);
            return f;
        }(),
        blockfeld(kX4, 3, rest, QStringLiteral("PLZ / Ort: "), bGuideort),
        blockfeld(kX1, 4, 126, {}, bAnsprechpartner),
        blockfeld(kX4, 4, rest, QStringLiteral("Telefonnr.: "), bGuidetel),
        blockfeld(kX1, 5, 126, {}, bAdresse),
        blockfeld(kX4, 5, rest, QStringLiteral("Handy: "), bGuidehandy),
        blockfeld(kX1, 6, 190, {}, bKommunikation),
        blockfeld(kX1, 7, form.breite() - kX1 - 2, {}, bBemerkungen, false, true),
    };
    // Eight lines plus the edges: 1.5 + 36.8 + 1 = 39.3 mm. The remarks, which can stretch, are on
    // the last line, so when they grow they run into no other field.
    form.blockhoehe = 1.5 + 8 * kBlockzeile + 1;
    return form;
}

Berichtsform raumdetailform(const QString &titel)
{
    Berichtsform form = listenform(titel, {}, Detailart::Bloecke);
    // Here the third column reaches to the right edge: 277 - 142 - 2 = 133 mm.
    const double rechts = form.breite() - kX3 - 2;
    form.block = {
        blockfeld(kX0, 0, 11, {}, rDatensatz, true),
        blockfeld(kX1, 0, 62, QStringLiteral("von: "), rBeginn, true),
        blockfeld(kX2, 0, 62, QStringLiteral("bis: "), rEnde, true),
        blockfeld(kX3, 0, rechts, QStringLiteral("Teilnehmer: "), rTeilnehmer, true),
        blockfeld(kX1, 1, 62, {}, rBeginnzeit),
        blockfeld(kX2, 1, 62, {}, rEndezeit),
        blockfeld(kX3, 1, rechts, QStringLiteral("Vaeranstaltungsart: "), rArt),
        blockfeld(kX1, 2, 126, QStringLiteral("Abteilung: "), rAnreise),
        blockfeld(kX1, 3, 126, {}, rGruppe, true),
        blockfeld(kX3, 3, rechts, QStringLiteral("Caterer: "), rCaterer),
        blockfeld(kX1, 4, 126, {}, rAnsprechpartner),
        blockfeld(kX3, 4, rechts, QStringLiteral("Zahlungsart: "), rZahlungsart),
        blockfeld(kX1, 5, 126, {}, rAdresse),
        blockfeld(kX3, 5, rechts, QStringLiteral("Bemerkungen: "), rBemerkungen, false, true),
        blockfeld(kX1, 6, 126, {}, rKommunikation),
    };
    form.blockhoehe = 1.5 + 7 * kBlockzeile + 1;
    return form;
}

// The address sheet: label and field pairs in sections.
const char *const kGruppenmaskenfelder[] = {
    "anrede", "titel", "name", "vorname", "strasse", "plz", "ort", "region", "land", "staat", "telefon", "fax", "email",
    "handy", "email2", "homepage", "organisation", "organisation2", "position", "abteilung", "strassedienst",
    "amtsbezeichnung", "plzdienst", "ortdienst", "regiondienst", "landdienst", "staatdienst", "teldienst", "faxdienst",
    "email1dienst", "handydienst", "email2dienst", "homepagedienst", "bemerkungen"};

int gruppenfeld(const char *name)
{
    // Returns the position in kGruppenmaskenfelder, which is also the position of the value in the
    // row that bericht() builds: "plz" gives 5. An unknown name gives 34, one past the last value,
    // so a field used on the sheet must be in that array.
    const auto *anfang = std::begin(kGruppenmaskenfelder);
    return int(std::find_if(anfang, std::end(kGruppenmaskenfelder),
                            [&](const char *f) { return qstrcmp(f, name) == 0; })
               - anfang);
}

Berichtsform gruppenmaskenform()
{
    Berichtsform form = listenform(QStringLiteral("Adressenstammdaten"), {}, Detailart::Bloecke);
    form.blockrahmen = false;
    const double breite = form.breite();
    // Two halves: the left one is 135 mm wide, the right one starts at 140 and has 277 - 140 = 137
    // mm. `marke` is the width of a label within a half.
    const double l1 = 0, w1 = 135, l2 = 140, w2 = breite - 140, marke = 36;
    // Counts section titles and serves just to leave out the gap above the first one.
    int zeile = 0;
    double y = 0;
    // Puts a field at the current height `y` without moving it, so several fields can share a
    // line. Bold fields are the section titles, in 10 points.
    auto feld = [&](double x, double b, const QString &text, int wert, bool fett, bool dehnbar = false) {
        Blockfeld f;
        f.feld = QRectF(x, y, b, 5);
        f.text = text;
        f.wert = wert;
        f.schrift = fett ? Berichtschrift{10, true, false} : kBlockschrift;
        f.dehnbar = dehnbar;
        form.block << f;
    };
    // A title takes 6 mm, with 3 mm of space above it from the second section on.
    auto abschnitt = [&](const QString &text) {
        if (zeile > 0)
            y += 3;
        feld(l1, breite, text, -1, true);
        y += 6;
        ++zeile;
    };
    // A pair: label and value (a value of -2 joins the following two fields).
    auto paar = [&](double x, double b, const QString &marketext, const char *wert, const char *wert2 = nullptr) {
        feld(x, marke, marketext, -1, false);
        if (wert2) {
            // Splits the space behind the label for pairs such as postcode and town: 18 mm, a gap
            // of 1 mm, then the rest. In the left half the second value starts at 36 + 19 = 55 and
            // is 135 - 55 = 80 mm wide.
            feld(x + marke, 18, {}, gruppenfeld(wert), false);
            feld(x + marke + 19, b - marke - 19, {}, gruppenfeld(wert2), false);
        } else {
            feld(x + marke, b - marke, {}, gruppenfeld(wert), false);
        }
    };
    // Ends a line. Pairs do not advance `y` themselves, so a missing call would print the next
    // pair over the last one.
    auto weiter = [&] { y += 5; };

    abschnitt(QStringLiteral("private Daten"));
    paar(l1, w1, QStringLiteral("Anrede:"), "anrede");
    paar(l2, w2, QStringLiteral("Titel:"), "titel");
    weiter();
    paar(l1, w1, QStringLiteral("Name:"), "name");
    paar(l2, w2, QStringLiteral("Vorname:"), "vorname");
    weiter();
    paar(l1, w1, QStringLiteral("Straße:"), "strasse");
    weiter();
    paar(l1, w1, QStringLiteral("PLZ / Ort:"), "plz", "ort");
    paar(l2, w2, QStringLiteral("Region / Bezirk:"), "region");
    weiter();
    paar(l1, w1, QStringLiteral("Bundesland:"), "land");
    paar(l2, w2, QStringLiteral("Staat:"), "staat");
    weiter();

    abschnitt(QStringLiteral("private Kommunikation"));
    paar(l1, w1, QStringLiteral("Telefonnummer:"), "telefon");
    paar(l2, w2, QStringLiteral("Faxnummer:"), "fax");
    weiter();
    paar(l1, w1, QStringLiteral("Emailadresse:"), "email");
    paar(l2, w2, QStringLiteral("Handynummer:"), "handy");
    weiter();
    paar(l1, w1, QStringLiteral("2. Emailadresse:"), "email2");
    paar(l2, w2, QStringLiteral("Homepage:"), "homepage");
    weiter();

    abschnitt(QStringLiteral("dienstliche Daten"));
    paar(l1, w1, QStringLiteral("Organisation:"), "organisation");
    weiter();
    // The second line of the organisation has no label and is indented by the label's width to
    // stand under the first.
    feld(l1 + marke, w1 - marke, {}, gruppenfeld("organisation2"), false);
    weiter();
    paar(l1, w1, QStringLiteral("Funktion:"), "position");
    paar(l2, w2, QStringLiteral("Abteilung:"), "abteilung");
    weiter();
    paar(l1, w1, QStringLiteral("Straße:"), "strassedienst");
    paar(l2, w2, QStringLiteral("Amtsbezeichng.:"), "amtsbezeichnung");
    weiter();
    paar(l1, w1, QStringLiteral("PLZ / Ort:"), "plzdienst", "ortdienst");
    paar(l2, w2, QStringLiteral("Region / Bezirk:"), "regiondienst");
    weiter();
    paar(l1, w1, QStringLiteral("Bundesland:"), "landdienst");
    paar(l2, w2, QStringLiteral("Staat:"), "staatdienst");
    weiter();

    abschnitt(QStringLiteral("dienstliche Kommunikation"));
    paar(l1, w1, QStringLiteral("Telefonnummer:"), "teldienst");
    paar(l2, w2, QStringLiteral("Faxnummer:"), "faxdienst");
    weiter();
    paar(l1, w1, QStringLiteral("Emailadresse:"), "email1dienst");
    paar(l2, w2, QStringLiteral("Handynummer:"), "handydienst");
    weiter();
    paar(l1, w1, QStringLiteral("2. Emailadresse:"), "email2dienst");
    paar(l2, w2, QStringLiteral("Homepage:"), "homepagedienst");
    weiter();

    abschnitt(QStringLiteral("Bemerkungen"));
    feld(l1, breite, {}, gruppenfeld("bemerkungen"), false, true);
    // `y` is 127 mm here, which gives a block of 132 mm including the 5 mm line of the remarks.
    // They are the last field, so they can stretch without touching another.
    form.blockhoehe = y + 5;
    return form;
}

QVector<Berichtsspalte> tourspalten(bool ermaessigt)
{
    // Columns with share 0 stay as narrow as their title and sample allow; the others divide the
    // remaining width in proportion to their shares.
    QVector<Berichtsspalte> s = {
        {QStringLiteral("best."), 0, kMitte},
        {QStringLiteral("Beginn"), 0, Qt::AlignLeft, kDatummuster},
        {QStringLiteral("Gruppenname"), 1.8, Qt::AlignLeft},
        {QStringLiteral("Ansprechpartner"), 1.2, Qt::AlignLeft},
        {QStringLiteral("Organisation"), 1.5, Qt::AlignLeft},
        {QStringLiteral("Guide"), 1.3, Qt::AlignLeft},
        {QStringLiteral("Zahlungsart"), 0.4, Qt::AlignLeft},
        {QStringLiteral("Teiln."), 0, kRechts},
        {QStringLiteral("Sprache"), 0.8, Qt::AlignLeft},
        {QStringLiteral("Thema"), 2.4, Qt::AlignLeft},
        {QStringLiteral("Unterschrift"), 0.7, Qt::AlignLeft},
    };
    // Index 6 lies between "Guide" and "Zahlungsart". tourzeile inserts its value at the same
    // index; if the two differ, the values slip under the wrong titles.
    if (ermaessigt)
        s.insert(6, {QStringLiteral("erm."), 0, kMitte});
    return s;
}

QStringList tourzeile(const Zeile &z, bool ermaessigt)
{
    // The order is that of tourspalten. The empty text at the end belongs to "Unterschrift", which
    // is thus printed blank.
    QStringList t = {z.text(QStringLiteral("bestaetigt")),
                     Wochentagdatumzeit(z.zeit(QStringLiteral("von"))),
                     z.text(QStringLiteral("gruppenbeschreibung")),
                     z.text(QStringLiteral("fuehrungenansprechpartner")),
                     z.text(QStringLiteral("organisation")),
                     z.guidename(),
                     z.text(QStringLiteral("zahlungsart")),
                     z.text(QStringLiteral("teilnehmerzahl")),
                     z.text(QStringLiteral("sprache")),
                     z.text(QStringLiteral("thema")),
                     QString()};
    if (ermaessigt)
        t.insert(6, z.text(QStringLiteral("ermaessigt")));
    return t;
}

} // namespace

Tdruckformulare::Tdruckformulare(QWidget *eltern) : m_eltern(eltern) {}

Bandauftrag Tdruckformulare::bericht(Formular formular, const QString &titel, bool nuraktuellendatensatz,
                                     const QList<Druckzeile> &zeilen)
{
    Bandauftrag auftrag;
    // The sources write the current row number through this pointer, long after bericht() has
    // returned.
    int *nummer = &datensatz;
    // One lookup store per job, kept alive by the source functions. A second pass over the rows
    // finds the guides and parties already known and does not query them again.
    auto nachschlagen = std::make_shared<Nachschlagen>(datenbank->Connection);

    // The tours of SQLFuehrungen (or its current one), their values computed.
    auto tourquelle = [nummer, nachschlagen, titel, nuraktuellendatensatz](Zeilenbilder bilden) {
        // Captures by value, because the returned function is called after the local variables of
        // bericht() are gone. The dataset is fetched from `datenbank` on each call, so it is read
        // in the state it has then.
        return [=]() -> std::unique_ptr<Zeilenquelle> {
            Abfrage *menge = datenbank->SQLFuehrungen;
            // Asked for the current tour when there is none, the report has no rows and prints its
            // header page.
            if (nuraktuellendatensatz && (!menge->active() || menge->isEmpty()))
                return std::make_unique<Listenzeilenquelle>(QVector<QStringList>());
            Wertebilder werte = [nachschlagen, titel](const Zeile &z, int nr) {
                Druckpartei partei;
                // Without a party key the tour has no party. The default Druckpartei is then kept,
                // since parteiAus would mark one with empty fields as found.
                if (!z.wert(QStringLiteral("gruppenzaehler")).isNull()) {
                    partei = parteiAus([&](const QString &f) { return z.wert(f); });
                    partei.institution = Feldwert(z.wert(QStringLiteral("institution")), Feldart::Logisch).toBool();
                }
                return Druckwerteberechnen(z.zeit(QStringLiteral("von")), z.zeit(QStringLiteral("bis")), partei,
                                           nachschlagen->guide(z.wert(QStringLiteral("guidenr"))), titel, nr);
            };
            Blockvorbereitung guides = [nachschlagen](const std::vector<Zeile> &zeilen) {
                // Fills the lookup store for the block, so that the guide() call above finds its
                // keys there.
                nachschlagen->guidesLaden(feldwerte(zeilen, QStringLiteral("guidenr")));
            };
            // No ownership is passed: SQLFuehrungen belongs to `datenbank` and must stay in place
            // until the source is finished.
            return std::make_unique<Datensatzquelle>(nullptr, *menge, kFuehrungsfelder, nuraktuellendatensatz, guides,
                                                     werte, bilden, nummer);
        };
    };
    // The room bookings of sqlraumbelegungen (or the one current in Raumbelegungen).
    auto raumquelle = [nummer, nachschlagen, titel, nuraktuellendatensatz](Zeilenbilder bilden) {
        return [=]() -> std::unique_ptr<Zeilenquelle> {
            Wertebilder werte = [nachschlagen, titel](const Zeile &z, int nr) {
                // Unlike for tours, the party is looked up by key instead of being read from the
                // row, and the guide stays empty.
                return Druckwerteberechnen(z.zeit(QStringLiteral("von")), z.zeit(QStringLiteral("bis")),
                                           nachschlagen->partei(z.wert(QStringLiteral("gruppennr"))), Druckguide(),
                                           titel, nr);
            };
            Blockvorbereitung parteien = [nachschlagen](const std::vector<Zeile> &zeilen) {
                nachschlagen->parteienLaden(feldwerte(zeilen, QStringLiteral("gruppennr")));
            };
            if (!nuraktuellendatensatz)
                return std::make_unique<Datensatzquelle>(nullptr, *datenbank->sqlraumbelegungen, kRaumbelegungsfelder,
                                                         false, parteien, werte, bilden, nummer);
            Tabelle *belegungen = datenbank->Raumbelegungen;
            if (!belegungen->active() || belegungen->isEmpty())
                return std::make_unique<Listenzeilenquelle>(QVector<QStringList>());
            // The current booking is read by its key into a query made for this report. It then
            // runs through the same source as the list, as an ordinary dataset, hence `false` for
            // a single record.
            auto eine = std::make_shared<Abfrage>(&datenbank->Connection);
            datenbank->Raumbelegunglesen(eine.get(), belegungen->value(QStringLiteral("zaehler")));
            // The reference and the shared pointer name the same object; the source keeps the
            // pointer, so the query lives as long as the source does.
            Datenmenge &menge = *eine;
            return std::make_unique<Datensatzquelle>(eine, menge, kRaumbelegungsfelder, false, parteien, werte, bilden,
                                                     nummer);
        };
    };

    switch (formular) {
    case Formular::frxGruppenmaske: {
        // The sheet has a fixed title, so `titel` has no effect here.
        auftrag.form = gruppenmaskenform();
        auftrag.quelle = []() -> std::unique_ptr<Zeilenquelle> {
            Tabelle *gruppen = datenbank->Gruppen;
            QVector<QStringList> zeilen;
            if (gruppen->active() && !gruppen->isEmpty()) {
                QStringList werte;
                // One text per entry, in the order of the array, because gruppenfeld() uses the
                // same positions. A field the table lacks adds an empty text, so that the values
                // after it keep their places.
                for (const char *feld : kGruppenmaskenfelder)
                    werte << (gruppen->hasField(QString::fromLatin1(feld))
                                  ? gruppen->fieldByName(QString::fromLatin1(feld)).asString()
                                  : QString());
                zeilen << werte;
            }
            return std::make_unique<Listenzeilenquelle>(zeilen);
        };
        break;
    }
    case Formular::frxAngeboteliste:
    case Formular::frxBegleitungen2: {
        // The flag decides about the extra column, its value in the row and the fixed row height;
        // the same value must reach tourspalten and tourzeile.
        const bool erm = formular == Formular::frxBegleitungen2;
        auftrag.form = listenform(titel, tourspalten(erm), erm ? Detailart::Festzeilen : Detailart::Zeilen);
        auftrag.quelle = tourquelle([erm](const Zeile &z) { return tourzeile(z, erm); });
        break;
    }
    case Formular::frxKassenliste:
        auftrag.form = listenform(titel,
                                  {{QStringLiteral("best."), 0, kMitte},
                                   {QStringLiteral("Beginn"), 0, Qt::AlignLeft, kDatummuster},
                                   {QStringLiteral("Gruppenname"), 2, Qt::AlignLeft},
                                   {QStringLiteral("Guide"), 1.3, Qt::AlignLeft},
                                   {QStringLiteral("Thema"), 1.8, Qt::AlignLeft},
                                   {QStringLiteral("Subthema"), 1.4, Qt::AlignLeft},
                                   {QStringLiteral("Teiln."), 0, kRechts},
                                   {QStringLiteral("Sprache"), 0.6, Qt::AlignLeft},
                                   {QStringLiteral("erm."), 0, kMitte},
                                   {QStringLiteral("Zahlungsart"), 0.8, Qt::AlignLeft}},
                                  Detailart::Festzeilen);
        auftrag.quelle = tourquelle([](const Zeile &z) {
            // Ten texts for the ten columns above. Beginning and end share the second cell on two
            // lines, which fit into the three lines of a row.
            return QStringList{z.text(QStringLiteral("bestaetigt")),
                               Wochentagdatumzeit(z.zeit(QStringLiteral("von"))) + QLatin1Char('\n')
                                   + Wochentagdatumzeit(z.zeit(QStringLiteral("bis"))),
                               z.text(QStringLiteral("gruppenbeschreibung")),
                               z.guidename(),
                               z.text(QStringLiteral("thema")),
                               z.text(QStringLiteral("subthematitel")),
                               z.text(QStringLiteral("teilnehmerzahl")),
                               z.text(QStringLiteral("sprache")),
                               z.text(QStringLiteral("ermaessigt")),
                               z.text(QStringLiteral("zahlungsart"))};
        });
        break;
    case Formular::frxTagesliste2:
        auftrag.form = listenform(titel, {{QStringLiteral("Beginn"), 0, Qt::AlignLeft, kDatummuster},
                                          {QStringLiteral("Thema"), 2.1, Qt::AlignLeft},
                                          {QStringLiteral("Teiln."), 0, kRechts},
                                          {QStringLiteral("Sprache"), 0.8, Qt::AlignLeft},
                                          {QStringLiteral("Gruppenname"), 1.6, Qt::AlignLeft},
                                          {QStringLiteral("Ort"), 1.2, Qt::AlignLeft},
                                          {QStringLiteral("Ansprechpartner"), 1.2, Qt::AlignLeft},
                                          {QStringLiteral("Bemerkungen"), 1.8, Qt::AlignLeft},
                                          {QStringLiteral("Zahlungsart"), 0.2, Qt::AlignLeft},
                                          {QStringLiteral("erm."), 0, kMitte},
                                          {QStringLiteral("bez."), 0, kMitte},
                                          {QStringLiteral("stor."), 0, kMitte},
                                          {QStringLiteral("ReferentIn"), 1.1, Qt::AlignLeft},
                                          {QStringLiteral("Unterschrift"), 0.9, Qt::AlignLeft}});
        // The narrow side margins widen the printable area from 277 to 292 mm.
        auftrag.form.raender = QMarginsF(2.5, 10, 2.5, 5);
        // Fourteen columns: a smaller type keeps the places on one line.
        auftrag.form.kopfschrift.punkt = 7;
        auftrag.form.datenschrift.punkt = 7;
        // Seitenplaner receives the page total when it is constructed, so the total has to be
        // known before the first page is laid out.
        auftrag.form.seiteVonSeiten = true;
        auftrag.quelle = tourquelle([](const Zeile &z) {
            // The group's name and place come from the computed values, not from the row's own
            // fields; the last text leaves "Unterschrift" blank.
            return QStringList{Wochentagdatumzeit(z.zeit(QStringLiteral("von"))),
                               z.text(QStringLiteral("thema")),
                               z.text(QStringLiteral("teilnehmerzahl")),
                               z.text(QStringLiteral("sprache")),
                               z.berechnet.GruppenNameOrga,
                               z.berechnet.GruppenOrt,
                               z.text(QStringLiteral("fuehrungenansprechpartner")),
                               z.text(QStringLiteral("bemerkungen")),
                               z.text(QStringLiteral("zahlungsart")),
                               z.text(QStringLiteral("ermaessigt")),
                               z.text(QStringLiteral("bezahlt")),
                               z.text(QStringLiteral("storno")),
                               z.guidename(),
                               QString()};
        });
        break;
    case Formular::frxBegleitungen:
        auftrag.form = begleitungsform(titel);
        auftrag.quelle = tourquelle([](const Zeile &z) {
            const Druckwerte &w = z.berechnet;
            // Creates one empty text per slot. The slots are then filled by name, so the order of
            // the assignments is free, and a slot that is not assigned stays empty.
            QStringList t(bAnzahl);
            t[bDatensatz] = w.datensatz;
            t[bBeginn] = w.beginn;
            t[bEnde] = w.ende;
            t[bTeilnehmer] = z.text(QStringLiteral("teilnehmerzahl"));
            t[bBeginnzeit] = w.beginnzeit;
            t[bEndezeit] = w.endezeit;
            t[bSprache] = z.text(QStringLiteral("sprache"));
            t[bGuidename] = z.guidename();
            t[bAnreise] = z.text(QStringLiteral("anreise"));
            t[bGuidestrasse] = w.guidestrasse;
            t[bGruppe] = z.text(QStringLiteral("gruppenbeschreibung"));
            t[bThema] = z.text(QStringLiteral("thema"));
            t[bGuideort] = w.guideort;
            t[bAnsprechpartner] = z.text(QStringLiteral("ansprechpartner"));
            t[bGuidetel] = w.guidetel;
            t[bAdresse] = w.adresse;
            t[bGuidehandy] = w.guidehandy;
            t[bKommunikation] = kommunikation(w);
            t[bBemerkungen] = z.text(QStringLiteral("bemerkungen"));
            return t;
        });
        break;
    case Formular::frxRaumdetails:
        auftrag.form = raumdetailform(titel);
        auftrag.quelle = raumquelle([](const Zeile &z) {
            const Druckwerte &w = z.berechnet;
            // Filled by slot like the escort sheet; address and communication come from the party
            // found through `gruppennr`.
            QStringList t(rAnzahl);
            t[rDatensatz] = w.datensatz;
            t[rBeginn] = w.beginn;
            t[rEnde] = w.ende;
            t[rTeilnehmer] = z.text(QStringLiteral("teilnehmerzahl"));
            t[rBeginnzeit] = w.beginnzeit;
            t[rEndezeit] = w.endezeit;
            t[rArt] = z.text(QStringLiteral("artderveranstaltung"));
            t[rAnreise] = z.text(QStringLiteral("anreise"));
            t[rGruppe] = z.text(QStringLiteral("gruppenbezeichnung"));
            t[rCaterer] = z.text(QStringLiteral("caterer"));
            t[rAnsprechpartner] = z.text(QStringLiteral("ansprechpartner"));
            t[rZahlungsart] = z.text(QStringLiteral("zahlungsart"));
            t[rAdresse] = w.adresse;
            t[rBemerkungen] = z.text(QStringLiteral("bemerkungen"));
            t[rKommunikation] = kommunikation(w);
            return t;
        });
        break;
    case Formular::frxRaumbelegungsliste:
        auftrag.form = listenform(titel, {{QStringLiteral("Beginn"), 0, Qt::AlignLeft, kDatummuster},
                                          {QStringLiteral("Ende"), 0, Qt::AlignLeft, kZeitmuster},
                                          {QStringLiteral("Teiln."), 0, kRechts},
                                          {QStringLiteral("Gruppenname"), 1.8, Qt::AlignLeft},
                                          {QStringLiteral("Ansprechpartner"), 1.3, Qt::AlignLeft},
                                          {QStringLiteral("Organisation"), 1.6, Qt::AlignLeft},
                                          {QStringLiteral("Raumbezeichnung"), 1.2, Qt::AlignLeft},
                                          {QStringLiteral("Raumnr."), 0.2, Qt::AlignLeft},
                                          {QStringLiteral("Bemerkungen"), 2.2, Qt::AlignLeft}});
        auftrag.quelle = raumquelle([](const Zeile &z) {
            // The beginning carries weekday, date and time, the end just its time, in line with
            // the different samples of the two columns.
            return QStringList{Wochentagdatumzeit(z.zeit(QStringLiteral("von"))),
                               Stundeminute(z.zeit(QStringLiteral("bis"))),
                               z.text(QStringLiteral("teilnehmerzahl")),
                               z.text(QStringLiteral("gruppenbezeichnung")),
                               z.text(QStringLiteral("ansprechpartner")),
                               z.text(QStringLiteral("organisation")),
                               z.text(QStringLiteral("bezeichnung")),
                               z.text(QStringLiteral("nummer")),
                               z.text(QStringLiteral("bemerkungen"))};
        });
        break;
    case Formular::frxTagesliste: {
        auftrag.form = listenform(titel, {{QStringLiteral("Datum, von"), 0, Qt::AlignLeft, kDatummuster},
                                          {QStringLiteral("bis"), 0, Qt::AlignLeft, kZeitmuster},
                                          {QStringLiteral("Name"), 1.8, Qt::AlignLeft},
                                          {QStringLiteral("Art"), 1.2, Qt::AlignLeft},
                                          {QStringLiteral("Referent"), 1, Qt::AlignLeft},
                                          {QStringLiteral("Thema"), 1.6, Qt::AlignLeft},
                                          {QStringLiteral("Teiln."), 0, kRechts},
                                          {QStringLiteral("Kosten"), 0.3, kRechts},
                                          {QStringLiteral("Zahlung"), 0.6, Qt::AlignLeft},
                                          {QStringLiteral("Bemerkungen"), 2.2, Qt::AlignLeft}});
        QList<Druckzeile> geordnet = zeilen;
        // Stable, so that entries with the same beginning keep the order in which the caller
        // passed them.
        std::stable_sort(geordnet.begin(), geordnet.end(),
                         [](const Druckzeile &a, const Druckzeile &b) { return a.beginn < b.beginn; });
        QVector<QStringList> texte;
        texte.reserve(geordnet.size());
        // Follows the column order, not the numbering of the fields: feld4 holds the remarks and
        // therefore comes last, after feld5 and feld6.
        for (const Druckzeile &z : geordnet)
            texte << QStringList{Wochentagdatumzeit(z.beginn), Stundeminute(z.ende), z.name, z.art, z.feld1,
                                 z.feld2, z.feld3, z.feld5, z.feld6, z.feld4};
        // Holds its own copy of the finished texts, so the caller's list may change or vanish.
        // `datensatz` gets the number of rows at once, because Listenzeilenquelle does not count.
        auftrag.quelle = [texte, nummer]() -> std::unique_ptr<Zeilenquelle> {
            *nummer = int(texte.size());
            return std::make_unique<Listenzeilenquelle>(texte);
        };
        break;
    }
    }
    return auftrag;
}

void Tdruckformulare::ausgeben(bool preview, const Bandauftrag &auftrag)
{
    // The print methods all end here. bericht() has just described the report; its rows are read
    // when the output asks the job for a source.
    Gitterausgabefenster::drucken(m_eltern, Ausgabeauftragfuer(auftrag), preview, einrichtung);
}

void Tdruckformulare::printGruppenmaske(bool preview)
{
    // No title is passed or stored: the form brings its own, and `ueberschrift` keeps its previous
    // value.
    ausgeben(preview, bericht(Formular::frxGruppenmaske, {}));
}

void Tdruckformulare::printAngebotsliste(bool preview, const QString &titel)
{
    // Stored in the member as well as passed on; the report itself uses the parameter.
    ueberschrift = titel;
    ausgeben(preview, bericht(Formular::frxAngeboteliste, titel));
}

void Tdruckformulare::printkassenliste(bool preview, const QString &titel)
{
    ueberschrift = titel;
    ausgeben(preview, bericht(Formular::frxKassenliste, titel));
}

void Tdruckformulare::printBegleitungsliste(bool preview, const QString &titel, bool nuraktuellendatensatz)
{
    ueberschrift = titel;
    // With `nuraktuellendatensatz` just the current row of SQLFuehrungen is printed, as a single
    // block with the number 1.
    ausgeben(preview, bericht(Formular::frxBegleitungen, titel, nuraktuellendatensatz));
}

void Tdruckformulare::printBegleitungen2(bool preview, const QString &titel, bool nuraktuellendatensatz)
{
    ueberschrift = titel;
    // Prints the same tours as a list, with the column "erm." and rows of three lines.
    ausgeben(preview, bericht(Formular::frxBegleitungen2, titel, nuraktuellendatensatz));
}

void Tdruckformulare::printtagesliste2(bool preview, const QString &titel, bool nuraktuellendatensatz)
{
    ueberschrift = titel;
    ausgeben(preview, bericht(Formular::frxTagesliste2, titel, nuraktuellendatensatz));
}

void Tdruckformulare::printRaumbelegungsliste(bool preview, const QString &titel)
{
    ueberschrift = titel;
    ausgeben(preview, bericht(Formular::frxRaumbelegungsliste, titel));
}

void Tdruckformulare::printRaumdetails(bool preview, const QString &titel, bool nuraktuellendatensatz)
{
    ueberschrift = titel;
    // For a single booking the current row of the table Raumbelegungen counts, not the position in
    // sqlraumbelegungen.
    ausgeben(preview, bericht(Formular::frxRaumdetails, titel, nuraktuellendatensatz));
}

void Tdruckformulare::printTagesliste(bool preview, const QString &titel, const QList<Druckzeile> &zeilen)
{
    ueberschrift = titel;
    // The caller supplies the rows in any order, since bericht() sorts them by beginning. `false`
    // is a mere placeholder: this form does not look at the flag.
    ausgeben(preview, bericht(Formular::frxTagesliste, titel, false, zeilen));
}
