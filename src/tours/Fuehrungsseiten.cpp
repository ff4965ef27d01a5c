/*
 * Builds the rows of the guide grid for one tour, shows them through a Qt table model, and writes
 * the ticks made there back to the database. Guidegitteranweisungenbilden puts the SQL together;
 * Guidegitterlesen runs it, drops guides who cannot take the tour and returns rows and free
 * meeting points. Guidegittermodell holds these rows and takes texts, hints and colours from the
 * free functions beside it. A tick is not stored by the model but reported through beimAnhaken.
 * The writing functions at the end each open their own transaction, and
 * Raumplanungsvorgabenfuellen derives the defaults for room planning from the tour.
 */
#include "tours/Fuehrungsseiten.h"

#include "common/Farben.h"
#include "common/Grossklein.h"
#include "common/Hilfsroutinen.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Datenmenge.h"
#include "data/Tools.h"
#include "data/Transaktion.h"
#include "resources/Guidepruefungen.h"
#include "tours/Fuehrungskopien.h"
#include "tours/Fuehrungstools.h"

#include <QBrush>
#include <QHash>
#include <QSet>

#include <optional>
#include <utility>

namespace {

Verbindung &verbindung() { return datenbank->Connection; }

QDateTime zeitpunkt(const QVariant &wert) { return Feldwert(wert, Feldart::DatumZeit).toDateTime(); }

QSqlQuery lesen(const Listenabfrage &a) { return verbindung().ausfuehren(a.sql, a.werte); }

// Groups the second column by the number in the first. The names of a guide keep the order of the
// query, so the statement's "order by" decides how the lists in the grid are sorted.
QHash<int, QStringList> namenlisten(const Listenabfrage &a)
{
    QHash<int, QStringList> listen;
    QSqlQuery q = lesen(a);
    while (q.next())
        listen[q.value(0).toInt()] << q.value(1).toString();
    return listen;
}

// The spans count as half open, so tours that merely touch do not overlap: 11:00-12:00 after
// 10:00-11:00 fails all three tests, while 10:30-11:30 meets the first. The last test catches a
// tour that encloses the other one or ends together with it. A tour of no length still overlaps
// when its moment lies inside the other.
bool ueberschneiden(const QDateTime &von, const QDateTime &bis, const QDateTime &andererVon, const QDateTime &andererBis)
{
    return (von >= andererVon && von < andererBis) || (bis > andererVon && bis < andererBis)
           || (von <= andererVon && bis > andererVon);
}

// The joining rule for a person's name also serves for other pairs, such as date and type or phone
// and mobile number, so a change of that rule shows in several columns.
QString verbunden(const QString &a, const QString &b) { return Personennameformatieren(a, b, false); }

// Gives for example "05.03.24", and an empty text for an invalid time, which the grid then shows
// as an empty cell.
QString kurzdatum(const QDateTime &zeit) { return zeit.isValid() ? zeit.toString(QStringLiteral("dd.MM.yy")) : QString(); }

} // namespace

// Collects the statements and their values without running them here. Guidegitterlesen reads the
// results by column position, so a column added or moved in a select must be followed there.
Guidegitteranweisungen Guidegitteranweisungenbilden(const Guidegittertour &tour, bool alleguides)
{
    Guidegitteranweisungen a;
    const QDateTime von = tour.von;
    // A tour without an end is treated as a moment at its start.
    const QDateTime bis = tour.bis.isValid() ? tour.bis : tour.von;
    a.mitAnderen = von.isValid();
    a.mitTour = tour.zaehler > 0;
    // The window reaches one day to either side of the tour; the exact overlap is tested while
    // reading. The left join repeats a tour for each additional guide and gives a null guide for a
    // tour that has none.
    a.andere = {QStringLiteral("select f.von, f.bis, f.guidenr, f.treffpunkt, z.guide from fuehrungen f "
                               "left join guidefuehrungen z on z.fuehrung = f.zaehler "
                               "where f.von >= ? and f.von <= ? and f.zaehler <> ?"),
                {von.addDays(-1), bis.addDays(1), tour.zaehler}};
    a.treffpunkte.sql = QStringLiteral("select treffpunkt from treffpunkte order by zaehler");

    // The guides a build reads: the placeholder, the main guide, and the
    // undeparted guides of the tour's topic (with all guides: every undeparted one).
    QString bedingung = QStringLiteral("(g.zaehler = ? or g.zaehler = ? or (coalesce(g.ausgeschieden, 0) = 0");
    // The values must stand in the order of the question marks in the condition: placeholder, main
    // guide, then the topic when it is part of the condition. That makes three values normally and
    // two with all guides.
    QVariantList werte = {Platzhalterguide(), tour.guidenr};
    if (!alleguides) {
        bedingung += QStringLiteral(" and g.zaehler in (select guidenr from guidethemen where themennr = ?)");
        werte << tour.themennr;
    }
    bedingung += QStringLiteral("))");
    // The condition speaks of the guide as g, so a select passed in must bring guides under that
    // alias. It must also have no question mark of its own, as the same values are bound to all of
    // these statements.
    const auto ueberKandidaten = [&](const QString &select) { return Listenabfrage{select.arg(bedingung), werte}; };
    a.sprachen = ueberKandidaten(
        QStringLiteral("select l.guide, s.sprache from guidehostsprachen l join sprachen s on s.zaehler = l.sprache "
                       "join guides g on g.zaehler = l.guide where %1 order by l.zaehler"));
    a.themen = ueberKandidaten(
        QStringLiteral("select l.guidenr, t.thema, t.fuehrungsplanungstitel from guidethemen l "
                       "join themen t on t.zaehler = l.themennr join guides g on g.zaehler = l.guidenr "
                       "where %1 order by l.zaehler"));
    a.angebote = ueberKandidaten(
        QStringLiteral("select l.guide, a.name from guideangebote l join angebote a on a.zaehler = l.angebot "
                       "join guides g on g.zaehler = l.guide where %1 order by l.zaehler"));
    a.herkuenfte = ueberKandidaten(
        QStringLiteral("select l.guide, h.herkunft from herkunftzuordnung l join herkunft h on h.zaehler = l.herkunft "
                       "join guides g on g.zaehler = l.guide where %1 order by l.zaehler"));
    a.interesse = {QStringLiteral("select guide from interesseanfuehrung where fuehrung = ?"), {tour.zaehler}};
    a.weitere = {QStringLiteral("select guide from guidefuehrungen where fuehrung = ?"), {tour.zaehler}};
    // Descending on purpose of the reader: later rows overwrite earlier ones there, so for a guide
    // with several rows the one with the lowest zaehler stays.
    a.marken = {QStringLiteral("select guide, anfrageguide, anfrageguidetyp, absageguide, absageguidetyp, "
                               "guiderechnungerhalten from guideanfragenabsagen where fuehrung = ? order by zaehler desc"),
                {tour.zaehler}};
    // With all guides nothing is tested against absences and availability.
    if (!alleguides)
        a.pruefungen = Guidepruefvorrat::anweisungen(von, bis);
    // Column names of guides, indexed from Monday. Qt counts Monday as 1, so a Wednesday (3) gives
    // index 2, "mi". Without a valid start "mo" is taken, so that the statement still names an
    // existing column. The name goes through the dialect's quoting, since a word like "do" is
    // reserved in some databases.
    static const char *const tage[] = {"mo", "di", "mi", "do", "fr", "sa", "so"};
    const QString tag = von.isValid() ? QString::fromLatin1(tage[von.date().dayOfWeek() - 1]) : QStringLiteral("mo");
    a.guides = {QStringLiteral("select g.zaehler, g.name, g.vorname, g.strasse, g.plz, g.ort, g.telefon, g.handy, "
                               "g.email, g.bemerkungen, g.farbe, g.nichtanwesend, g.ausgeschieden, g.%2 from guides g "
                               "where %1 order by g.name, g.zaehler")
                    .arg(bedingung, verbindung().dialekt().bezeichner(tag)),
                werte};
    return a;
}

// The order and the two conditions are the same as in Guidegitterlesen. Whoever adds a statement
// or changes when one is run there has to keep this list in step.
QVector<Listenabfrage> Guidegitteranweisungen::alle() const
{
    QVector<Listenabfrage> liste;
    if (mitAnderen)
        liste << andere;
    liste << treffpunkte << sprachen << themen << angebote << herkuenfte;
    if (mitTour)
        liste << interesse << weitere << marken;
    return liste << guides << pruefungen;
}

// The rows in platz are reused, not cleared: their content is overwritten in place. So a field
// added to Guidegitterzeile must be assigned in the loop below for every guide, or it would show
// the value of whatever guide held that place before.
Guidegitterinhalt Guidegitterlesen(const Guidegittertour &tour, bool alleguides, QVector<Guidegitterzeile> platz)
{
    Guidegitterinhalt inhalt;
    inhalt.zeilen = std::move(platz);
    const int platzhalter = Platzhalterguide();
    const QDateTime von = tour.von;
    const QDateTime bis = tour.bis.isValid() ? tour.bis : tour.von;
    const Guidegitteranweisungen a = Guidegitteranweisungenbilden(tour, alleguides);

    // Other tours of the days around: busy guides and taken meeting points.
    QSet<int> beschaeftigt;
    QSet<QString> belegt;
    if (a.mitAnderen) {
        QSqlQuery q = lesen(a.andere);
        while (q.next()) {
            const QDateTime andererVon = zeitpunkt(q.value(0));
            const QDateTime andererBis = zeitpunkt(q.value(1));
            if (ueberschneiden(von, bis, andererVon, andererBis)) {
                // Main guides and additional guides of an overlapping tour are both busy. The set
                // absorbs the repeated main guide that the join brings.
                if (!q.value(2).isNull())
                    beschaeftigt.insert(q.value(2).toInt());
                if (!q.value(4).isNull())
                    beschaeftigt.insert(q.value(4).toInt());
            }
            // A meeting point is taken only by a tour with exactly the same start: one at 10:00
            // blocks it for another at 10:00, but not for one at 10:30. This filter also holds
            // with all guides.
            if (Globalkonfig.FuehrungTreffpunkteverfuegbarkeitpruefen && andererVon == von
                && !q.value(3).toString().isEmpty())
                belegt.insert(q.value(3).toString());
        }
    }
    if (alleguides)
        beschaeftigt.clear();

    QSqlQuery t = lesen(a.treffpunkte);
    while (t.next())
        if (!belegt.contains(t.value(0).toString()))
            inhalt.treffpunkte << t.value(0).toString();

    const QHash<int, QStringList> sprachen = namenlisten(a.sprachen);
    QHash<int, QStringList> themen;
    {
        QSqlQuery q = lesen(a.themen);
        // The topic's name decides whether the row counts, but the planning title goes into the
        // list; namenlisten knows just one text column and does not fit here.
        while (q.next())
            if (!q.value(1).toString().isEmpty())
                themen[q.value(0).toInt()] << q.value(2).toString();
    }
    const QHash<int, QStringList> angebote = namenlisten(a.angebote);
    const QHash<int, QStringList> herkuenfte = namenlisten(a.herkuenfte);

    QSet<int> interessiert, weitere;
    QHash<int, Guidegitterzeile> marken;
    if (a.mitTour) {
        QSqlQuery i = lesen(a.interesse);
        while (i.next())
            interessiert.insert(i.value(0).toInt());
        QSqlQuery w = lesen(a.weitere);
        while (w.next())
            weitere.insert(w.value(0).toInt());
        QSqlQuery m = lesen(a.marken);
        while (m.next()) {
            // All five marks are set from the same row, so the marks of two rows never mix. With
            // the descending order of the statement the last one read wins.
            Guidegitterzeile &z = marken[m.value(0).toInt()];
            z.anfrage = zeitpunkt(m.value(1));
            z.anfragetyp = m.value(2).toString();
            z.absage = zeitpunkt(m.value(3));
            z.absagetyp = m.value(4).toString();
            z.rechnung = zeitpunkt(m.value(5));
        }
    }

    // The candidates by name; the placeholder and the main guide go first, into
    // the two places kept for them. The tests of the rows first, those of
    // absences and availability afterwards, over the guides still listed.
    const QString sprache = tour.sprache.trimmed();
    QVector<Guidegitterzeile> &zeilen = inhalt.zeilen;
    if (zeilen.size() < 2)
        zeilen.resize(2);
    bool mitErster = false, mitZweiter = false;   // the placeholder and the main guide were read
    // The next free place. Places 0 and 1 stay reserved even when their guides do not turn up; the
    // flags above record that, and the last loop closes the gap.
    qsizetype anzahl = 2;
    // Source of empty marks for guides without a request row; copying from it clears marks left in
    // a reused row.
    const Guidegitterzeile ohneMarken;
    QSet<int> zupruefen;
    QSqlQuery g = lesen(a.guides);
    while (g.next()) {
        const int nummer = g.value(0).toInt();
        // The placeholder and the main guide skip the tests below, so the booked guide stays
        // visible even when departed, absent or lacking the tour's language.
        const bool istPlatzhalter = nummer == platzhalter;
        const bool istGebucht = nummer == tour.guidenr;
        // The tests first: a row is made only for a guide that can be listed.
        if (!istPlatzhalter && !istGebucht) {
            const bool ausgeschieden = Feldwert(g.value(12), Feldart::Logisch).toBool();
            if (ausgeschieden || (g.value(1).toString().isEmpty() && g.value(2).toString().isEmpty()
                                  && g.value(3).toString().isEmpty()))
                continue;
            if (!alleguides) {
                // Out go guides busy at that time, those flagged as not present, and those whose
                // column for the tour's weekday is not set.
                if (beschaeftigt.contains(nummer) || Feldwert(g.value(11), Feldart::Logisch).toBool()
                    || !Feldwert(g.value(13), Feldart::Logisch).toBool())
                    continue;
                // Without a language in the tour nobody is dropped here. Otherwise one match is
                // enough, without regard to case or outer spaces; a guide with no language entered
                // fails.
                if (!sprache.isEmpty()) {
                    bool spricht = false;
                    for (const QString &name : sprachen.value(nummer))
                        spricht = spricht || GleichOhneGrossklein(name.trimmed(), sprache);
                    if (!spricht)
                        continue;
                }
                // Only guides that passed so far are noted for the absence and availability tests.
                // The placeholder and the main guide never get in, which is what protects them in
                // the last loop.
                zupruefen.insert(nummer);
            }
        }
        // Grows only when the reused places are used up: with 40 rows passed in, the first 38
        // candidates fill places 2 to 39 and the next one adds a row. It has to happen before the
        // reference z is taken, because growing can move the rows in memory.
        if (!istPlatzhalter && !istGebucht && anzahl == zeilen.size())
            zeilen.emplace_back();
        mitErster = mitErster || istPlatzhalter;
        // When the tour's main guide is the placeholder itself, its row goes to place 0 with
        // gebucht set, and place 1 counts as not filled.
        mitZweiter = mitZweiter || (istGebucht && !istPlatzhalter);
        // The counter moves on only for ordinary guides, as the other branches of the condition do
        // not evaluate it.
        Guidegitterzeile &z = zeilen[istPlatzhalter ? 0 : istGebucht ? 1 : anzahl++];
        const auto markiert = marken.constFind(nummer);
        const Guidegitterzeile &m = markiert == marken.cend() ? ohneMarken : *markiert;
        z.anfrage = m.anfrage;
        z.anfragetyp = m.anfragetyp;
        z.absage = m.absage;
        z.absagetyp = m.absagetyp;
        z.rechnung = m.rechnung;
        z.guide = nummer;
        z.platzhalter = istPlatzhalter;
        z.gebucht = istGebucht;
        z.zusaetzlich = !z.platzhalter && weitere.contains(nummer);
        z.interesse = interessiert.contains(nummer);
        // No colour stays an invalid value, distinct from colour 0, so the colour cell keeps the
        // row's background.
        z.farbe = g.value(10).isNull() ? QVariant() : QVariant(g.value(10).toLongLong());
        z.name = g.value(1).toString();
        z.vorname = g.value(2).toString();
        z.strasse = g.value(3).toString();
        z.plz = g.value(4).toString();
        z.ort = g.value(5).toString();
        z.telefon = g.value(6).toString();
        z.handy = g.value(7).toString();
        z.email = g.value(8).toString();
        z.bemerkungen = g.value(9).toString();
        z.sprachen = sprachen.value(nummer);
        z.themen = themen.value(nummer);
        z.angebote = angebote.value(nummer);
        z.herkuenfte = herkuenfte.value(nummer);
    }

    // Out go the places of a placeholder or main guide not read, and the guides
    // absent or unavailable over the tour's span.
    std::optional<Guidepruefvorrat> vorrat;
    // Made after the reading loop, because it is given the set of guides filled there.
    if (!alleguides)
        vorrat.emplace(von, bis, &zupruefen);
    // Closes the gaps in place and keeps the order. If the placeholder was read but no main guide,
    // place 0 stays, place 1 is skipped, and the guide from place 2 is swapped into 1.
    qsizetype behalten = 0;
    for (qsizetype i = 0; i < anzahl; ++i) {
        Guidegitterzeile &z = zeilen[i];
        if ((i == 0 && !mitErster) || (i == 1 && !mitZweiter))
            continue;
        if (vorrat && zupruefen.contains(z.guide)
            && (!vorrat->verfuegbar(z.guide, von, bis) || !vorrat->abwesenheitsfrei(z.guide, von, bis)))
            continue;
        if (behalten != i)
            std::swap(zeilen[behalten], z);
        ++behalten;
    }
    // Cuts off the dropped guides and also any surplus rows of platz that this build did not fill.
    zeilen.resize(behalten);
    return inhalt;
}

// headerData picks a heading by column number, so the position in this list must agree with
// Guidegitterspalte; an entry left out would shift the headings after it.
QStringList Guidegitterkoepfe()
{
    return {QStringLiteral("gebucht"), QStringLiteral("zusätzlich"), QStringLiteral("I"), QStringLiteral("Farbennr"),
            QString(), QStringLiteral("Nr."), QStringLiteral("Name"), QString(), QStringLiteral("Anfrage"), QString(),
            QStringLiteral("Absage"), QString(), QStringLiteral("Re. erhalten"), QString(), QStringLiteral("Tel."),
            QStringLiteral("E-Mail"), QStringLiteral("Wohnort"), QStringLiteral("Bemerkungen"),
            QStringLiteral("Sprachen"), QStringLiteral("Themen"), QStringLiteral("Angebote"),
            QStringLiteral("Herkunft")};
}

// Dates with a type show nothing without a valid date, even when a type is stored. Columns without
// a text of their own, such as the tick boxes, end in the default branch.
QString Guidegittertext(const Guidegitterzeile &z, int spalte)
{
    namespace S = Guidegitterspalte;
    switch (spalte) {
    case S::Interesse:
        return z.platzhalter ? QStringLiteral("!") : z.interesse ? QStringLiteral("I") : QString();
    case S::Farbennr:
        return z.farbe.isNull() ? QString() : z.farbe.toString();
    case S::Nummer:
        return QString::number(z.guide);
    case S::Name:
        return verbunden(z.name, z.vorname);
    case S::Anfragedatum:
        return z.anfrage.isValid() ? verbunden(kurzdatum(z.anfrage), z.anfragetyp) : QString();
    case S::Absagedatum:
        return z.absage.isValid() ? verbunden(kurzdatum(z.absage), z.absagetyp) : QString();
    case S::Rechnungsdatum:
        return kurzdatum(z.rechnung);
    case S::Telefon:
        return verbunden(z.telefon, z.handy);
    case S::Email:
        return z.email;
    case S::Wohnort:
        return verbunden(z.strasse, z.plz + QLatin1Char(' ') + z.ort);
    case S::Bemerkungen:
        return z.bemerkungen;
    case S::Sprachen:
        return Guidesprachenkurztext(z.sprachen);
    case S::Themen:
        return Guidekurzlistentext(z.themen);
    case S::Angebote:
        return Guidekurzlistentext(z.angebote);
    case S::Herkunft:
        return Guidekurzlistentext(z.herkuenfte);
    default:
        return {};
    }
}

QString Guidegitterhinweis(int spalte)
{
    switch (spalte) {
    case Guidegitterspalte::Gebucht:
        return QStringLiteral("primär gebuchter Guide");
    case Guidegitterspalte::Zusaetzlich:
        return QStringLiteral("zusätzlich gebuchte Guides");
    case Guidegitterspalte::Interesse:
        return QStringLiteral("I=Interessse an Führung\n!=\"noch niemand\" Guide");
    case Guidegitterspalte::Farbe:
        return QStringLiteral("Farbe des Guides");
    default:
        return {};
    }
}

// Later assignments win: first the stripes, then the cancellation colour, then the colour of the
// booked guide. A booked guide who has cancelled therefore appears as booked. The guide's own
// colour overrides these, but just in the colour column. gitterzeile counts from 1, so the first
// row is white.
Guidegitterfarbe Guidegitterzellenfarbe(const Guidegitterzeile &z, int gitterzeile, int spalte)
{
    Guidegitterfarbe f;
    f.hintergrund = gitterzeile % 2 == 1 ? QColor(Qt::white) : TColorzuQColor(0xDDDDDD);
    f.fett = z.platzhalter;
    if (!z.absage.isNull() && z.absage.isValid())
        f.hintergrund = TColorzuQColor(0xD7D7FF);
    if (z.gebucht)
        f.hintergrund = TColorzuQColor(0xC2E0BC);
    if (spalte == Guidegitterspalte::Farbe && !z.farbe.isNull())
        f.hintergrund = TColorzuQColor(TColor(z.farbe.toLongLong()));
    return f;
}

namespace {

bool mitKaestchen(int spalte)
{
    namespace S = Guidegitterspalte;
    return spalte == S::Zusaetzlich || spalte == S::Anfrage || spalte == S::Absage || spalte == S::Rechnung;
}

// Meant for the columns that mitKaestchen accepts: any other column would fall into the default
// branch and report the invoice mark.
bool angehakt(const Guidegitterzeile &z, int spalte)
{
    namespace S = Guidegitterspalte;
    switch (spalte) {
    case S::Zusaetzlich:
        return z.zusaetzlich;
    case S::Anfrage:
        return z.anfrage.isValid();
    case S::Absage:
        return z.absage.isValid();
    default:
        return z.rechnung.isValid();
    }
}

} // namespace

Guidegittermodell::Guidegittermodell(QObject *eltern) : QAbstractTableModel(eltern), m_koepfe(Guidegitterkoepfe()) {}

// Swaps the new rows in and hands the old ones back, which can go into Guidegitterlesen as platz
// to reuse their memory. The swap has to lie between begin and end of the reset, since the number
// of rows may change; views lose their selection by it.
QVector<Guidegitterzeile> Guidegittermodell::setzeZeilen(QVector<Guidegitterzeile> zeilen)
{
    beginResetModel();
    m_zeilen.swap(zeilen);
    endResetModel();
    return zeilen;
}

// Changes one row without a reset, so selection and scroll position stay. The whole row is
// reported, because a single mark can alter other cells too: a cancellation recolours the full
// row. A row out of range is ignored.
void Guidegittermodell::zeileAendern(int zeile, const std::function<void(Guidegitterzeile &)> &aenderung)
{
    if (zeile < 0 || zeile >= m_zeilen.size())
        return;
    aenderung(m_zeilen[zeile]);
    Q_EMIT dataChanged(index(zeile, 0), index(zeile, Guidegitterspalte::Anzahl - 1));
}

// The placeholder and rows without a guide number are locked. The request date can be edited only
// for a guide with an e-mail address; beyond that the tick box columns are open. flags and setData
// both rely on this answer.
bool Guidegittermodell::bearbeitbar(int zeile, int spalte) const
{
    if (zeile < 0 || zeile >= m_zeilen.size() || m_zeilen.at(zeile).platzhalter || m_zeilen.at(zeile).guide <= 0)
        return false;
    if (spalte == Guidegitterspalte::Anfragedatum)
        return !m_zeilen.at(zeile).email.isEmpty();
    return mitKaestchen(spalte);
}

// Gives 0 for the placeholder as well as for a row out of range, so callers can take 0 as "no
// guide here".
int Guidegittermodell::guide(int zeile) const
{
    if (zeile < 0 || zeile >= m_zeilen.size() || m_zeilen.at(zeile).platzhalter)
        return 0;
    return m_zeilen.at(zeile).guide;
}

// Cells of a table have no children, so a valid parent must give 0.
int Guidegittermodell::rowCount(const QModelIndex &eltern) const
{
    return eltern.isValid() ? 0 : int(m_zeilen.size());
}

int Guidegittermodell::columnCount(const QModelIndex &eltern) const
{
    return eltern.isValid() ? 0 : int(Guidegitterspalte::Anzahl);
}

QVariant Guidegittermodell::data(const QModelIndex &index, int rolle) const
{
    namespace S = Guidegitterspalte;
    if (!index.isValid() || index.row() >= m_zeilen.size())
        return {};
    const Guidegitterzeile &z = m_zeilen.at(index.row());
    const int spalte = index.column();
    switch (rolle) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const QString text = Guidegittertext(z, spalte);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::ToolTipRole: {
        const QString hinweis = Guidegitterhinweis(spalte);
        return hinweis.isEmpty() ? QVariant() : QVariant(hinweis);
    }
    case Qt::UserRole:
        // The booked mark goes out as a plain bool under the user role, not as a check state, so
        // the standard delegate draws no tick box for it.
        return spalte == S::Gebucht ? QVariant(z.gebucht) : QVariant();
    case Qt::TextAlignmentRole:
        return spalte == S::Zusaetzlich ? QVariant(Qt::AlignCenter) : QVariant();
    case Qt::DecorationRole:
        return spalte == S::Bild ? QVariant(m_bild) : QVariant();
    case Qt::CheckStateRole:
        // An invalid value makes the view draw no box at all, whereas Unchecked would draw an
        // empty one.
        if (z.platzhalter || !mitKaestchen(spalte))
            return {};
        return angehakt(z, spalte) ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        // The model counts rows from 0, the colour function from 1.
        return QBrush(Guidegitterzellenfarbe(z, index.row() + 1, spalte).hintergrund);
    case Qt::FontRole:
        return z.platzhalter ? QVariant(m_fett) : QVariant();
    default:
        return {};
    }
}

// Accepts ticks only and passes them on to beimAnhaken; m_zeilen stays as it was. The box
// therefore shows the new state only once the row is changed through zeileAendern or the rows are
// set anew. Text edits are refused here.
bool Guidegittermodell::setData(const QModelIndex &index, const QVariant &wert, int rolle)
{
    if (rolle != Qt::CheckStateRole || !index.isValid() || !bearbeitbar(index.row(), index.column())
        || !mitKaestchen(index.column()))
        return false;
    if (beimAnhaken)
        beimAnhaken(index.row(), index.column(), wert.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags Guidegittermodell::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The request date opens an editor, the other open columns take a click on their box. Without
    // the checkable flag a box is still drawn, but clicks on it have no effect.
    if (index.isValid() && bearbeitbar(index.row(), index.column()))
        f |= index.column() == Guidegitterspalte::Anfragedatum ? Qt::ItemIsEditable : Qt::ItemIsUserCheckable;
    return f;
}

QVariant Guidegittermodell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const
{
    // Vertical headings and sections out of range are left to the Qt base class, which numbers
    // them.
    if (richtung != Qt::Horizontal || abschnitt < 0 || abschnitt >= m_koepfe.size())
        return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
    if (rolle == Qt::DisplayRole)
        return m_koepfe.at(abschnitt);
    if (rolle == Qt::ToolTipRole) {
        const QString hinweis = Guidegitterhinweis(abschnitt);
        return hinweis.isEmpty() ? QVariant() : QVariant(hinweis);
    }
    return {};
}

// Can be repeated without harm: setting looks for the pair first, so a second call adds no
// duplicate row, and clearing removes every row of the pair or none.
void Guidezusaetzlichsetzen(int fuehrung, int guide, bool gesetzt)
{
    Verbindung &v = verbindung();
    Transaktion transaktion(v);
    if (gesetzt) {
        if (!v.einzelwert(QStringLiteral("select zaehler from guidefuehrungen where fuehrung = ? and guide = ?"),
                          {fuehrung, guide})
                 .isValid())
            v.ausfuehren(QStringLiteral("insert into guidefuehrungen (fuehrung, guide) values (?, ?)"), {fuehrung, guide});
    } else {
        v.ausfuehren(QStringLiteral("delete from guidefuehrungen where fuehrung = ? and guide = ?"), {fuehrung, guide});
    }
    transaktion.abschliessen();
}

// Wraps Guidemarkeschreiben in a transaction of its own.
void Guidemarkesetzen(int fuehrung, int guide, Guidemarke marke, bool gesetzt)
{
    Transaktion transaktion(verbindung());
    Guidemarkeschreiben(fuehrung, guide, marke, gesetzt);
    transaktion.abschliessen();
}

Raumplanungsvorgaben Raumplanungsvorgabenfuellen(const Raumplanungstour &tour)
{
    Raumplanungsvorgaben v;
    const int gruppe = tour.gruppennr.toInt();
    // A group counts only with a number above 0; otherwise number and name both keep their
    // defaults, so no name appears without its group.
    if (!tour.gruppennr.isNull() && gruppe > 0) {
        v.gruppennr = gruppe;
        v.gruppenname = tour.gruppenname;
    }
    v.ansprechpnr = tour.ansprechpartnernr.isNull() ? QString() : tour.ansprechpartnernr.toString();
    v.teilnehmer = tour.teilnehmerzahl.isNull() ? QString() : tour.teilnehmerzahl.toString();
    v.zahlungsart = tour.zahlungsart;
    // The date comes from the stored start, the time from the separate start time when that is
    // valid. The end is built in the same way, and without a stored end it equals the start.
    v.von = QDateTime(tour.von.date(), tour.beginnzeit.isValid() ? tour.beginnzeit : tour.von.time());
    v.bis = tour.bis.isValid()
                ? QDateTime(tour.bis.date(), tour.endezeit.isValid() ? tour.endezeit : tour.bis.time())
                : v.von;
    // This institution gets half an hour more at the end. It must come before the length is taken:
    // 10:00 to 11:00 becomes 10:00 to 11:30 with a length of 5400 seconds.
    if (tour.einrichtung == u"Tessenau")
        v.bis = v.bis.addSecs(30 * 60);
    v.laenge = v.von.secsTo(v.bis);
    v.thema = tour.thema;
    v.artderveranstaltung = tour.bemerkungen;
    // -1 stands for no origin, which keeps it apart from a stored 0.
    v.herkunft = tour.herkunft.isNull() ? -1 : tour.herkunft.toInt();
    return v;
}

// Links tour and room booking through Fuehrungsraumverknuepfen, within a transaction opened here.
void Fuehrungsraumbelegungeintragen(int fuehrung, int belegung)
{
    Transaktion transaktion(verbindung());
    Fuehrungsraumverknuepfen(fuehrung, belegung);
    transaktion.abschliessen();
}
