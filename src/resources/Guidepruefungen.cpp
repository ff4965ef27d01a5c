/*
 * Decides whether a guide can take a tour at a given time, from absences, availability ranges and
 * tours already assigned. Absence and availability can be asked in two ways: for one guide with a
 * statement per question, or through Guidepruefvorrat, which loads a period once and then answers
 * from memory. Both ways use the same tests, Abwesenheitblockiert and Zeitraeumeberuehren, so a
 * rule changed there changes for both. The rest turns a guide's links into short list texts, adds
 * or removes a language and gathers the mail addresses.
 */
#include "resources/Guidepruefungen.h"

#include "common/Grossklein.h"
#include "common/Hilfsroutinen.h"
#include "common/Meldungen.h"
#include "data/Datenbanken.h"
#include "data/Datenmenge.h"
#include "data/Tools.h"

#include <optional>

namespace {

Verbindung &verbindung() { return datenbank->Connection; }

// Built once on the first call. The position is the weekday's number, so Monday has to stay first.
const QStringList &wochentage()
{
    static const QStringList namen{QStringLiteral("Montag"),  QStringLiteral("Dienstag"),
                                   QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"),
                                   QStringLiteral("Freitag"),  QStringLiteral("Samstag"),
                                   QStringLiteral("Sonntag")};
    return namen;
}

// 0 for Monday ... 6 for Sunday; -1 for a name that is no weekday.
int wochentagsnummer(const QString &name)
{
    for (int i = 0; i < wochentage().size(); ++i)
        if (GleichOhneGrossklein(name.trimmed(), wochentage().at(i)))
            return i;
    return -1;
}

// A missing or unreadable time counts as 00:00, so the comparisons in Abwesenheitblockiert work
// with valid times.
QTime zeitOderMitternacht(const QVariant &wert)
{
    const QTime t = Feldwert(wert, Feldart::Zeit).toTime();
    return t.isValid() ? t : QTime(0, 0);
}

// abwesenheitAus reads these columns by position, and Guidepruefvorrat takes the guide's key from
// position 0. Changing the order here means changing the numbers there.
const QString kAbwesenheitsspalten = QStringLiteral(
    "guidezaehler, wiederholend, ganztaegig, wochentag, wochentagbeginn, wochentagende, beginn, ende, "
    "wiederholendanfang, wiederholendende");

// A row read with kAbwesenheitsspalten; only the columns of its kind are
// read, as only they count.
Guideabwesenheit abwesenheitAus(const QSqlQuery &q)
{
    Guideabwesenheit a;
    a.wiederholend = Feldwert(q.value(1), Feldart::Logisch).toBool();
    a.ganztaegig = Feldwert(q.value(2), Feldart::Logisch).toBool();
    if (a.wiederholend) {
        a.wochentag = q.value(3).toString();
        a.wochentagbeginn = zeitOderMitternacht(q.value(4));
        a.wochentagende = zeitOderMitternacht(q.value(5));
        // A missing date stays invalid, which Abwesenheitblockiert takes as a window open on that
        // side.
        a.wiederholendanfang = Feldwert(q.value(8), Feldart::Datum).toDate();
        a.wiederholendende = Feldwert(q.value(9), Feldart::Datum).toDate();
    } else {
        a.beginn = Feldwert(q.value(6), Feldart::DatumZeit).toDateTime();
        a.ende = Feldwert(q.value(7), Feldart::DatumZeit).toDateTime();
    }
    return a;
}

// The names reached from the guide's link rows, in the order of the rows;
// rows whose value is missing are left out by the join.
QStringList verknuepfteNamen(const QString &sql, int guide)
{
    QStringList namen;
    QSqlQuery q = verbindung().ausfuehren(sql, {guide});
    while (q.next())
        namen << q.value(0).toString();
    return namen;
}

// The span an availability range is tested against: a day check (start =
// end = midnight) asks about the whole day, so a guide available during part
// of it counts as present.
std::pair<QDateTime, QDateTime> verfuegbarkeitsspanne(const QDateTime &beginn, const QDateTime &ende)
{
    // A day check for a Monday thus runs from 00:00 to 23:59:59, and a range from 14:00 to 16:00
    // on that day touches it. Any other span is passed on unchanged.
    if (beginn == ende && beginn.time() == QTime(0, 0))
        return {beginn, QDateTime(beginn.date(), QTime(23, 59, 59))};
    return {beginn, ende};
}

} // namespace

// Both ends belong to the spans, so mere touching counts: a range from 10:00 to 12:00 touches a
// request from 12:00 to 14:00. The double booking test below differs and lets tours follow each
// other directly. A range lacking an end touches nothing.
bool Zeitraeumeberuehren(const QDateTime &rangebeginn, const QDateTime &rangeende, const QDateTime &beginn,
                         const QDateTime &ende)
{
    if (!rangebeginn.isValid() || !rangeende.isValid())
        return false;
    return (beginn <= rangeende && rangeende <= ende) || (beginn <= rangebeginn && rangeende <= ende)
           || (beginn <= rangebeginn && rangebeginn <= ende) || (rangebeginn <= beginn && rangeende >= ende);
}

// Handles two kinds of absence: a single span compared as dates with times, and a weekly one that
// must pass weekday, date window and time of day in turn. It touches no database, so single checks
// and the preloaded store can share it.
bool Abwesenheitblockiert(const Guideabwesenheit &a, const QDateTime &beginn, const QDateTime &ende)
{
    if (!a.wiederholend) {
        // A single absence with one end missing blocks nothing.
        if (!a.beginn.isValid() || !a.ende.isValid())
            return false;
        QDateTime von = a.beginn;
        QDateTime bis = a.ende;
        if (a.ganztaegig) {
            // A whole day ends with that day: the next day's midnight is free.
            von = QDateTime(a.beginn.date(), QTime(0, 0));
            bis = QDateTime(a.ende.date(), QTime(23, 59, 59, 999));
        }
        return Zeitraeumeberuehren(von, bis, beginn, ende);
    }

    // Weekday of the start only.
    if (!GleichOhneGrossklein(a.wochentag.trimmed(), QStringLiteral("jeden Wochentag"))) {
        // Qt counts Monday as 1, the list as 0: a tour starting on a Wednesday gives 3 - 1 = 2,
        // the position of "Mittwoch". An unknown name gives -1 and never blocks.
        const int tag = wochentagsnummer(a.wochentag);
        if (tag < 0 || tag != beginn.date().dayOfWeek() - 1)
            return false;
    }
    // The window of dates, both days included.
    if (a.wiederholendanfang.isValid() && beginn.date() < a.wiederholendanfang)
        return false;
    if (a.wiederholendende.isValid()) {
        if (beginn.date() > a.wiederholendende)
            return false;
        // Applies only while the window has no first day. With a last day of the 10th, a tour from
        // the evening of the 10th into the 11th is then not blocked; with a first day set, the
        // times below decide.
        if (!a.wiederholendanfang.isValid() && ende.date() > a.wiederholendende)
            return false;
    }
    if (a.ganztaegig)
        return true;
    // From here only times of day count. The absence blocks if it lies within the tour, or if the
    // tour's end or start falls into it, ends included: an absence from 12:00 to 13:00 blocks a
    // tour starting at 13:00.
    const QTime s = beginn.time();
    const QTime e = ende.time();
    const QTime &b = a.wochentagbeginn;
    const QTime &f = a.wochentagende;
    return (b >= s && f <= e) || (b <= e && e <= f) || (b <= s && s <= f);
}

// True means free. The first blocking row ends the search, and a guide without rows is free.
bool Guideabwesenheitsfreipruefen(int guide, const QDateTime &beginn, const QDateTime &ende)
{
    QSqlQuery q = verbindung().ausfuehren(
        QStringLiteral("select %1 from guidezeiten where guidezaehler = ? order by zaehler").arg(kAbwesenheitsspalten),
        {guide});
    while (q.next())
        if (Abwesenheitblockiert(abwesenheitAus(q), beginn, ende))
            return false;
    return true;
}

// Ranges work the opposite way to absences: having none means no restriction, but once there is
// one, the request must touch at least one of them. Touching is enough; the range need not cover
// the whole request.
bool Guideverfuegbarkeitpruefen(int guide, const QDateTime &beginn, const QDateTime &ende)
{
    QSqlQuery q = verbindung().ausfuehren(
        QStringLiteral("select datumbegin, datumende from guideverfuegbarkeit where guidezaehler = ? order by zaehler"),
        {guide});
    const auto [von, bis] = verfuegbarkeitsspanne(beginn, ende);
    bool hatBereiche = false;
    while (q.next()) {
        // Set before the range is tested, so a row with a missing date still counts as a
        // restriction although it can never match.
        hatBereiche = true;
        if (Zeitraeumeberuehren(Feldwert(q.value(0), Feldart::DatumZeit).toDateTime(),
                                Feldwert(q.value(1), Feldart::DatumZeit).toDateTime(), von, bis))
            return true;
    }
    // Reached only when no range matched: true if there were none, false if all of them missed.
    return !hatBereiche;
}

QString Abwesenheitszeitraumtext(const Guideabwesenheit &a)
{
    const auto zeitpunkt = [](const QDateTime &z) {
        if (!z.isValid())
            return QString();
        const QString tag = z.date().toString(QStringLiteral("dd.MM.yyyy"));
        // Midnight is shown as the date alone, so whole days read without a time.
        return z.time() == QTime(0, 0) ? tag : tag + QLatin1Char(' ') + z.time().toString(QStringLiteral("hh:mm:ss"));
    };
    if (!a.wiederholend)
        return QStringLiteral("einmalig von ") + zeitpunkt(a.beginn) + QStringLiteral(" bis ") + zeitpunkt(a.ende);
    // The stored name "jeden Wochentag" already begins with "jeden", so only "Wochentag" is
    // appended. A Monday absence reads "jeden Montag von 08:00 bis 12:00".
    QString text = QStringLiteral("jeden ")
                   + (GleichOhneGrossklein(a.wochentag.trimmed(), QStringLiteral("jeden Wochentag"))
                          ? QStringLiteral("Wochentag")
                          : a.wochentag);
    if (!a.ganztaegig)
        text += QStringLiteral(" von ") + a.wochentagbeginn.toString(QStringLiteral("hh:mm")) + QStringLiteral(" bis ")
                + a.wochentagende.toString(QStringLiteral("hh:mm"));
    // The window appears only if it has a first day. An open end leaves the place after the dash
    // empty, since an invalid date gives no text.
    if (a.wiederholendanfang.isValid())
        text += QStringLiteral(" (") + a.wiederholendanfang.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('-')
                + a.wiederholendende.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(')');
    return text;
}

// Returns 0 when the setting holds no positive number. Guide keys are above 0, so comparing one
// with this result then matches nothing.
int Platzhalterguide()
{
    bool ok = false;
    const int nummer = Globalkonfig.nichtgebuchterGuide.trimmed().toInt(&ok);
    return ok && nummer > 0 ? nummer : 0;
}

// True means the guide may be booked: no conflict was found, or the user accepted it. The
// placeholder passes untested, so it can stand in any number of tours at once.
bool Guidedoppelbuchungpruefen(int guide, int fuehrung, bool fragen, const QDateTime &beginn, const QDateTime &ende,
                               bool weitereGuides)
{
    if (guide <= 0 || guide == Platzhalterguide())
        return true;
    // Reaches one day back, so that a tour which began the evening before and is still running
    // becomes a candidate. The tour being edited is excluded by its key, otherwise it would
    // conflict with itself.
    const QDateTime frueheste = beginn.addDays(-1);
    QString sql = QStringLiteral("select von, bis, zaehler from fuehrungen where guidenr = ? and von >= ? and von <= ? "
                                 "and zaehler <> ?");
    QVariantList werte{guide, frueheste, ende, fuehrung};
    if (weitereGuides) {
        // The tours naming the guide among their further guides, each tour once.
        sql += QStringLiteral(" union select f.von, f.bis, f.zaehler from guidefuehrungen g "
                              "join fuehrungen f on f.zaehler = g.fuehrung where g.guide = ? and f.von >= ? "
                              "and f.von <= ? and f.zaehler <> ?");
        // These four values belong to the placeholders of the second select and repeat the order
        // of the first; the final "order by" applies to the joined result.
        werte << guide << frueheste << ende << fuehrung;
    }
    QSqlQuery q = verbindung().ausfuehren(sql + QStringLiteral(" order by von, zaehler"), werte);
    // The last conflict in the order of the start names the question, built once.
    std::optional<std::pair<QDateTime, QDateTime>> konflikt;
    while (q.next()) {
        const QDateTime ov = Feldwert(q.value(0), Feldart::DatumZeit).toDateTime();
        const QDateTime ob = Feldwert(q.value(1), Feldart::DatumZeit).toDateTime();
        // The end does not belong to a tour here: one from 10:00 to 12:00 leaves 12:00 to 14:00
        // free. The three parts catch a start inside the other tour, an end inside it, and another
        // tour beginning within the new one.
        if ((ov <= beginn && beginn < ob) || (ov < ende && ende < ob) || (beginn <= ov && ov < ende))
            konflikt = std::pair(ov, ob);
    }
    if (!konflikt)
        return true;
    // Without fragen a conflict refuses at once and shows nothing, which suits checks over many
    // guides. With it, the answer to the question is the result.
    return fragen && Meldungen::frage(Doppelbuchungstextbilden(guide, konflikt->first, konflikt->second));
}

// If the guide's row is gone, the name stays empty and the rest of the sentence is still formed.
QString Doppelbuchungstextbilden(int guide, const QDateTime &beginn, const QDateTime &ende)
{
    QString name;
    QSqlQuery q = verbindung().ausfuehren(QStringLiteral("select anrede, name, vorname from guides where zaehler = ?"),
                                          {guide});
    if (q.next())
        name = Namenzusammensetzen(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    const QString format = QStringLiteral("dd.MM.yy, hh:mm");
    return name + QStringLiteral(" ist bereits verplant von ") + beginn.toString(format) + QStringLiteral(" bis ")
           + ende.toString(format) + QStringLiteral(". Soll dieser trotzdem gebucht werden?");
}

// Cuts each name to three letters and gathers all unnamed or other languages into one closing
// word: "deutsch", "sonstige", "englisch" gives "deu,eng, andere".
QString Guidesprachenkurztext(const QStringList &namen)
{
    QStringList teile;
    bool andere = false;
    for (const QString &name : namen) {
        if (name.isEmpty() || GleichOhneGrossklein(name, QStringLiteral("andere"))
            || GleichOhneGrossklein(name, QStringLiteral("sonstige"))) {
            andere = true;
            continue;
        }
        teile << name.left(3);
    }
    QString text = teile.join(QLatin1Char(','));
    if (andere)
        text += QStringLiteral(", andere");
    return text;
}

// Names are cut to ten characters to keep list columns narrow. Empty names are dropped, so no two
// commas stand side by side.
QString Guidekurzlistentext(const QStringList &namen)
{
    QStringList teile;
    for (const QString &name : namen)
        if (!name.isEmpty())
            teile << name.left(10);
    return teile.join(QLatin1Char(','));
}

// Languages appear in the order in which their link rows are numbered, not by alphabet.
QString Guidesprachenkurz(int guide)
{
    return Guidesprachenkurztext(verknuepfteNamen(
        QStringLiteral("select s.sprache from guidehostsprachen g join sprachen s on s.zaehler = g.sprache "
                       "where g.guide = ? order by g.zaehler"),
        guide));
}

QString Guideangebotekurz(int guide)
{
    return Guidekurzlistentext(verknuepfteNamen(
        QStringLiteral("select a.name from guideangebote g join angebote a on a.zaehler = g.angebot "
                       "where g.guide = ? order by g.zaehler"),
        guide));
}

// With planungstitel the planning title is used alone. A topic without one is dropped by
// Guidekurzlistentext and does not fall back to its own name, unlike the headings in
// Guidethemenmatrixbilden.
QString Guidethemenkurz(int guide, bool planungstitel)
{
    QSqlQuery q = verbindung().ausfuehren(
        QStringLiteral("select t.thema, t.fuehrungsplanungstitel from guidethemen g join themen t "
                       "on t.zaehler = g.themennr where g.guidenr = ? order by g.zaehler"),
        {guide});
    QStringList namen;
    while (q.next()) {
        // A topic without a name is left out even when its planning title is asked for.
        if (q.value(0).toString().isEmpty())
            continue;
        namen << q.value(planungstitel ? 1 : 0).toString();
    }
    return Guidekurzlistentext(namen);
}

QString Guideherkuenftekurz(int guide)
{
    return Guidekurzlistentext(verknuepfteNamen(
        QStringLiteral("select h.herkunft from herkunftzuordnung z join herkunft h on h.zaehler = z.herkunft "
                       "where z.guide = ? order by z.zaehler"),
        guide));
}

// A guide with no origin rows serves every origin. The left join keeps rows whose origin does not
// exist, and these count as an assignment: a guide with only such a row matches no origin.
bool Guidehatherkunft(int guide, const QString &herkunft)
{
    QSqlQuery q = verbindung().ausfuehren(
        QStringLiteral("select h.herkunft from herkunftzuordnung z left join herkunft h on h.zaehler = z.herkunft "
                       "where z.guide = ? order by z.zaehler"),
        {guide});
    bool hatZuordnungen = false;
    while (q.next()) {
        hatZuordnungen = true;
        if (!q.value(0).isNull() && GleichOhneGrossklein(q.value(0).toString(), herkunft))
            return true;
    }
    return !hatZuordnungen;
}

// Opens no transaction and re-reads no dataset, unlike Guideverknuepfungsetzen; both are left to
// the caller.
void Guidesprachesetzen(int guide, const QString &sprache, bool hinzufuegen)
{
    // The indexed comparison finds the candidates (MariaDB also folds umlauts);
    // the program's own rule, a to z only, decides.
    QSqlQuery q = verbindung().ausfuehren(
        QStringLiteral("select zaehler, sprache from sprachen where sprache = ? order by zaehler"), {sprache});
    QVariant nummer;
    // Stops at the first candidate the program's comparison accepts, which is the one with the
    // lowest key.
    while (q.next() && nummer.isNull())
        if (GleichOhneGrossklein(q.value(1).toString(), sprache))
            nummer = q.value(0);
    // An unknown language changes nothing and is not reported.
    if (nummer.isNull())
        return;
    if (hinzufuegen) {
        // Looked up first so that adding a language twice keeps one row. Removing needs no such
        // test, as a delete without a match does nothing.
        const QVariant vorhanden = verbindung().einzelwert(
            QStringLiteral("select zaehler from guidehostsprachen where guide = ? and sprache = ?"), {guide, nummer});
        if (!vorhanden.isValid())
            verbindung().ausfuehren(QStringLiteral("insert into guidehostsprachen (guide, sprache) values (?, ?)"),
                                    {guide, nummer});
    } else {
        verbindung().ausfuehren(QStringLiteral("delete from guidehostsprachen where guide = ? and sprache = ?"),
                                {guide, nummer});
    }
}

// Guides who have left or are marked as not present are omitted, and coalesce treats an unset mark
// as 0. A null address fails the comparison with the empty text and drops out as well.
QString Guidemailadressen()
{
    QSqlQuery q = verbindung().ausfuehren(
        QStringLiteral("select zaehler, email from guides where email <> '' and coalesce(ausgeschieden, 0) = 0 "
                       "and coalesce(nichtanwesend, 0) = 0 order by zaehler"));
    QStringList adressen;
    while (q.next()) {
        if (q.value(0).toString() == Globalkonfig.nichtgebuchterGuide)
            continue;
        adressen << q.value(1).toString();
    }
    return adressen.join(QStringLiteral("; "));
}

// Returns three statements whose positions the constructor relies on: absences, guides having any
// range, and the ranges near the period.
QVector<Listenabfrage> Guidepruefvorrat::anweisungen(const QDateTime &von, const QDateTime &bis)
{
    // Loose bounds, two days wide: the exact test runs in memory, and an
    // all-day absence reaches to the end of its last day.
    const QDate erster = von.date().addDays(-2);
    // For a period from the 10th to the 12th the bounds are the 8th and the 14th. Rows loaded
    // beyond need do no harm, while a missing row would make a guide look free or unavailable.
    const QDate letzter = bis.date().addDays(2);
    Listenabfrage abwesenheiten;
    abwesenheiten.sql =
        QStringLiteral("select %1 from guidezeiten where "
                       "(coalesce(wiederholend, 0) <> 0 and (wiederholendanfang is null or wiederholendanfang <= ?) "
                       "and (wiederholendende is null or wiederholendende >= ?)) "
                       "or (coalesce(wiederholend, 0) = 0 and beginn <= ? and ende >= ?) order by zaehler")
            .arg(kAbwesenheitsspalten);
    // The order follows the placeholders: first the window of the weekly absences, then start and
    // end of the single ones. A row qualifies if it begins before the late bound and ends after
    // the early one.
    abwesenheiten.werte = {letzter, erster, QDateTime(letzter, QTime(0, 0)), QDateTime(erster, QTime(0, 0))};
    Listenabfrage mitBereichen;
    // Has no date bounds on purpose: a guide whose ranges all lie outside the period must count as
    // restricted and not as having no ranges.
    mitBereichen.sql = QStringLiteral("select distinct guidezaehler from guideverfuegbarkeit");
    Listenabfrage bereiche;
    bereiche.sql = QStringLiteral("select guidezaehler, datumbegin, datumende from guideverfuegbarkeit "
                                  "where datumbegin <= ? and datumende >= ? order by zaehler");
    bereiche.werte = {QDateTime(letzter, QTime(0, 0)), QDateTime(erster, QTime(0, 0))};
    return {abwesenheiten, mitBereichen, bereiche};
}

// Reads everything once; later changes in the tables are not seen. Questions should stay within
// von and bis, as rows further away were not loaded.
Guidepruefvorrat::Guidepruefvorrat(const QDateTime &von, const QDateTime &bis, const QSet<int> *nur)
{
    // A null pointer keeps all guides, an empty set keeps none. A guide left out has no entries
    // and would read as free and available, so ask only about guides in the set.
    const auto gebraucht = [nur](int guide) { return !nur || nur->contains(guide); };
    const QVector<Listenabfrage> a = anweisungen(von, bis);
    QSqlQuery q = verbindung().ausfuehren(a.at(0).sql, a.at(0).werte);
    while (q.next())
        if (const int guide = q.value(0).toInt(); gebraucht(guide))
            m_abwesenheiten[guide].append(abwesenheitAus(q));

    QSqlQuery alle = verbindung().ausfuehren(a.at(1).sql, a.at(1).werte);
    while (alle.next())
        if (const int guide = alle.value(0).toInt(); gebraucht(guide))
            m_mitBereichen.insert(guide);
    QSqlQuery b = verbindung().ausfuehren(a.at(2).sql, a.at(2).werte);
    while (b.next())
        if (const int guide = b.value(0).toInt(); gebraucht(guide))
            m_bereiche[guide].append({Feldwert(b.value(1), Feldart::DatumZeit).toDateTime(),
                                      Feldwert(b.value(2), Feldart::DatumZeit).toDateTime()});
}

// A guide without an entry yields an empty list and so is free, the same answer as
// Guideabwesenheitsfreipruefen gives without rows.
bool Guidepruefvorrat::abwesenheitsfrei(int guide, const QDateTime &beginn, const QDateTime &ende) const
{
    for (const Guideabwesenheit &a : m_abwesenheiten.value(guide))
        if (Abwesenheitblockiert(a, beginn, ende))
            return false;
    return true;
}

bool Guidepruefvorrat::verfuegbar(int guide, const QDateTime &beginn, const QDateTime &ende) const
{
    // Must come before the loop: no loaded range can mean no restriction or only ranges outside
    // the period, and just the first makes the guide available.
    if (!m_mitBereichen.contains(guide))
        return true;
    const auto [von, bis] = verfuegbarkeitsspanne(beginn, ende);
    for (const Bereich &b : m_bereiche.value(guide))
        if (Zeitraeumeberuehren(b.beginn, b.ende, von, bis))
            return true;
    return false;
}
