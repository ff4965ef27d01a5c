/*
 * Supplies the common groundwork for benchmarks: a database to run on, a login, representative
 * dates, time and memory readings, and bare "floor" versions of work whose cost is compared with
 * the program's own. Benchdatenbank yields the connection data, and Benchanmelden turns it into
 * the global configuration and a data module. The comparing functions run a step and its floor in
 * turn through one internal loop and reduce the times to medians. The floors read through plain
 * QtSql and paint with a plain QPainter, taking only geometry from the real widgets. Errors that
 * would spoil a result end the process through Benchabbruch.
 */
#include "Benchdatenbank.h"

#include "common/Sitzung.h"
#include "common/Umgebung.h"
#include "controls/Planer.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Listenmodell.h"
#include "data/Datenbanken.h"
#include "data/Datenmenge.h"
#include "data/Schemaversion.h"
#include "data/Tools.h"
#include "output/Zipdatei.h"
#include "setup/Grossdaten.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QLinearGradient>
#include <QPainter>
#include <QTextDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>

// Ends the process with code 1, so callers use their results after the check without a further
// branch. std::exit does not unwind the stack: destructors of local objects in the callers do not
// run.
void Benchabbruch(const QString &text)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(text));
    std::exit(1);
}

// Any engine value other than "mysql", in whatever case, selects SQLite. The trial file lies in
// `ordner`, which the caller owns and must keep alive as long as the database is used.
Verbindungsdaten Benchdatenbank(const QTemporaryDir &ordner, int fuehrungen)
{
    const bool mysql = qEnvironmentVariable("VELMOR_BENCH_ENGINE").toLower() == u"mysql";
    QString name = qEnvironmentVariable("VELMOR_BENCH_DATABASE");
    if (name.isEmpty()) {
        // A trial database is generated for SQLite only; a server database has to be named.
        if (mysql)
            Benchabbruch(QStringLiteral("Für MariaDB bitte VELMOR_BENCH_DATABASE angeben."));
        name = ordner.filePath(QStringLiteral("probe.sqlite"));
        QElapsedTimer uhr;
        uhr.start();
        QString fehler;
        {
            // The handle lives in its own block because QSqlDatabase::removeDatabase expects that
            // no QSqlDatabase object still refers to the connection; otherwise Qt warns and leaves
            // queries on it unusable.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-anlegen"));
            db.setDatabaseName(name);
            if (!db.open())
                Benchabbruch(db.lastError().text());
            Grossdatenumfang umfang;
            umfang.fuehrungen = fuehrungen;
            umfang.gruppen = 3000;
            umfang.historie = 1000;
            umfang.guides = 50;
            umfang.raumbelegungen = 200;
            // The short circuit keeps the order: data is generated only once the schema stands,
            // and `fehler` then holds the message of the step that failed.
            if (!Schemaanlegen(db, &fehler)
                || !Grossdatenanlegen(db, umfang, &fehler))
                Benchabbruch(fehler);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-anlegen"));
        std::printf("Keine große Datenbank angegeben: Probelauf mit %d erzeugten Führungen (%.1f s)\n", fuehrungen,
                    uhr.nsecsElapsed() / 1e9);
    }
    return {mysql ? QStringLiteral("MySQL") : QStringLiteral("SQLite"),
            qEnvironmentVariable("VELMOR_BENCH_SERVER", QStringLiteral("localhost")),
            qEnvironmentVariable("VELMOR_BENCH_USER"), qEnvironmentVariable("VELMOR_BENCH_PASSWORD"), name};
}

// Takes half the days between the first and last tour and rounds down to 1 January. With tours
// from 2010-03-01 to 2020-03-01 that is 3653 / 2 = 1826 days, which leads to 2015-03-01 and
// returns 2015-01-01.
QDate Benchmittleresjahr(Verbindung &v)
{
    // min() and max() over an empty table give NULL rather than no row, so the check on `erste`
    // also covers `letzte`.
    const QDateTime erste = ZeitpunktAusWert(v.einzelwert(QStringLiteral("select min(von) from fuehrungen")));
    const QDateTime letzte = ZeitpunktAusWert(v.einzelwert(QStringLiteral("select max(von) from fuehrungen")));
    if (!erste.isValid())
        Benchabbruch(QStringLiteral("Die Datenbank enthält keine Führungen."));
    return {erste.date().addDays(erste.date().daysTo(letzte.date()) / 2).year(), 1, 1};
}

QDate Benchmesstag(Verbindung &v)
{
    // A day from the environment is taken as it is, without asking whether tours exist on it; an
    // unset or malformed value falls through to the query.
    const QDate gewaehlt = QDate::fromString(qEnvironmentVariable("VELMOR_BENCH_TAG"), Qt::ISODate);
    if (gewaehlt.isValid())
        return gewaehlt;
    // The second sort key makes the choice repeatable: among days with equally many tours the
    // earliest wins.
    const QVariant tag = v.einzelwert(QStringLiteral("select date(von) d from fuehrungen where von is not null "
                                                     "group by date(von) order by count(*) desc, d")
                                      + v.dialekt().begrenzung(1));
    // Ten characters are the length of yyyy-MM-dd, so a time part after the date is cut off.
    // Without a row the text is empty and the date invalid.
    return QDate::fromString(tag.toString().left(10), Qt::ISODate);
}

// Works on the process-wide Globalkonfig and Benutzerangemeldet, so a second login replaces the
// settings of the first. The caller owns the returned module.
std::unique_ptr<TDatenbank> Benchanmelden(const Verbindungsdaten &daten, const std::function<void(TKonfig &)> &einstellen)
{
    // Starting from a fresh TKonfig keeps settings of an earlier login from leaking into this
    // measurement.
    Globalkonfig = TKonfig();
    Globalkonfig.SQLProvider = daten.provider;
    Globalkonfig.SQLServer = daten.server;
    Globalkonfig.SQLUser = daten.benutzer;
    Globalkonfig.SQLKennwort = daten.kennwort;
    Globalkonfig.SQLDatabase = daten.datenbank;
    // Runs after the connection data is set and before the module is built, so a benchmark can
    // override any setting, including the connection itself.
    if (einstellen)
        einstellen(Globalkonfig);
    // Must be set before the module is constructed: the flag being false afterwards is what tells
    // a failed connection.
    Benutzerangemeldet = true;
    auto modul = std::make_unique<TDatenbank>();
    if (!Benutzerangemeldet)
        Benchabbruch(QStringLiteral("Keine Verbindung zur Datenbank \"%1\".").arg(daten.datenbank));
    return modul;
}

// Sorts its own copy, so the caller's order of runs stays. For 4, 1, 3, 2 the index 4 / 2 = 2
// picks 3 from the sorted values; an empty list gives 0.
double Benchmedian(QList<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte.isEmpty() ? 0 : werte.at(werte.size() / 2);
}

double Benchspitzenspeicher()
{
    const qint64 kib = SpitzenspeicherKiB();
    // The division is done in floating point to keep fractions: 2560 KiB become 2.5. A negative
    // reading is passed on as -1 and not scaled.
    return kib < 0 ? -1 : kib / 1024.0;
}

void Benchspitzezuruecksetzen()
{
    // Trimming has to come first, because writing 5 to clear_refs sets the peak back to the
    // resident size of that moment. Where the file cannot be opened the peak is not reset and
    // still covers earlier steps.
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

QDate Benchbelegtestertag(Verbindung &v, const QString &tabelle)
{
    const QDate gewaehlt = QDate::fromString(qEnvironmentVariable("VELMOR_BENCH_TAG"), Qt::ISODate);
    if (gewaehlt.isValid())
        return gewaehlt;
    // A table name cannot be a bound value, so it is put into the text as it stands; pass only
    // fixed names from the code. Ties go to the earliest day, as in Benchmesstag.
    const QVariant tag = v.einzelwert(QStringLiteral("select date(von) d from %1 where von is not null "
                                                     "group by date(von) order by count(*) desc, d")
                                          .arg(tabelle)
                                      + v.dialekt().begrenzung(1));
    return QDate::fromString(tag.toString().left(10), Qt::ISODate);
}

qint64 Benchbarelesen(Verbindung &v, const Listenabfrage &abfrage, const QStringList &spalten)
{
    QSqlQuery q(v.datenbank());
    // Forward-only spares the driver from having to keep rows for going back, so the floor does
    // not pay for a cache.
    q.setForwardOnly(true);
    q.prepare(abfrage.sql);
    for (const QVariant &w : abfrage.werte)
        q.addBindValue(v.dialekt().bindewert(w));
    if (!q.exec())
        Benchabbruch(q.lastError().text());
    // Column positions are looked up once before the loop, so the row loop does no name
    // comparisons.
    QList<int> gelesen;
    for (int i = 0; i < q.record().count(); ++i)
        if (spalten.isEmpty() || spalten.contains(q.record().fieldName(i), Qt::CaseInsensitive))
            gelesen << i;
    // A misspelt or missing column would make the floor read less and look faster, so the run
    // stops instead. With no `spalten` given the comparison is against 0 and never triggers.
    if (gelesen.size() < spalten.size())
        Benchabbruch(QStringLiteral("Die Anweisung liefert nicht alle Spalten: ") + spalten.join(u','));
    qint64 zeilen = 0;
    // Each value is fetched and thrown away: fetching is the work to be timed.
    for (; q.next(); ++zeilen)
        for (const int i : gelesen)
            (void)q.value(i);
    return zeilen;
}

QString Benchbedingung(const Listenabfrage &abfrage)
{
    const QString &sql = abfrage.sql;
    // Finds the first " where " and the last " order by ", in lower case with single spaces. A
    // subquery with its own condition ahead of the main one would be matched instead, so the
    // statement must not have one.
    const qsizetype wo = sql.indexOf(QStringLiteral(" where "));
    qsizetype ende = sql.lastIndexOf(QStringLiteral(" order by "));
    if (ende < 0)
        ende = sql.size();
    // Also catches an " order by " that stands only before the condition, which would give a
    // negative length.
    if (wo < 0 || ende < wo)
        Benchabbruch(QStringLiteral("Unerwartete Anweisung: ") + sql);
    // The 7 is the length of " where ". In "select a from t where x = 1 order by a" the positions
    // are 15 and 27, so 27 - 15 - 7 = 5 characters from 22 on are returned: "x = 1".
    return sql.mid(wo + 7, ende - wo - 7);
}

namespace {

// The loop behind all comparisons. Step and floor alternate within each round, so that a change of
// load on the machine meets both sides. An empty `vorbereiten` is skipped; zero rounds give
// medians of 0.
Benchvergleich vergleichen(const std::function<void()> &vorbereiten, const std::function<void()> &lauf,
                           const std::function<qint64()> &boden, int laeufe)
{
    QList<double> zeiten, boeden;
    Benchvergleich v;
    for (int i = 0; i < laeufe; ++i) {
        if (vorbereiten)
            vorbereiten();
        const Benchmessung m = Benchmessen(lauf);
        zeiten << m.sekunden * 1000;
        // Only the step's peak is kept; the floor's memory is measured too but dropped.
        v.spitze = std::max(v.spitze, m.speicher);
        // The step may have changed rows, so the floor gets the same starting state, again outside
        // the timed part.
        if (vorbereiten)
            vorbereiten();
        // The row count is overwritten each round, so the last floor run's number is the one
        // reported.
        boeden << Benchmessen([&] { v.zeilen = boden(); }).sekunden * 1000;
    }
    v.ms = Benchmedian(zeiten);
    v.bodenms = Benchmedian(boeden);
    return v;
}

// Grows over the whole process and is never set back. Benchvergleichzeigen raises it; a plain
// Benchvergleichen leaves it alone.
double hoechstspitze = 0;

} // namespace

Benchvergleich Benchvergleichen(const std::function<void()> &lauf, const std::function<qint64()> &boden, int laeufe)
{
    return vergleichen({}, lauf, boden, laeufe);
}

void Benchvergleichzeigen(const QString &name, const std::function<void()> &lauf, const std::function<qint64()> &boden,
                          int laeufe)
{
    // The empty second argument selects the overload with a preparation step, which does the
    // printing.
    Benchvergleichzeigen(name, {}, lauf, boden, laeufe);
}

// The query comes back executed but standing before its first row, so callers have to call next()
// before reading values. The statement is added to the message on failure.
QSqlQuery Benchanweisung(Verbindung &verbindung, const QString &sql, const QVariantList &werte)
{
    QSqlQuery q(verbindung.datenbank());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        Benchabbruch(q.lastError().text() + QStringLiteral(": ") + sql);
    for (const QVariant &w : werte)
        q.addBindValue(verbindung.dialekt().bindewert(w));
    if (!q.exec())
        Benchabbruch(q.lastError().text() + QStringLiteral(": ") + sql);
    return q;
}

void Benchvergleichzeigen(const QString &name, const std::function<void()> &vorbereiten,
                          const std::function<void()> &lauf, const std::function<qint64()> &boden, int laeufe)
{
    const Benchvergleich v = vergleichen(vorbereiten, lauf, boden, laeufe);
    hoechstspitze = std::max(hoechstspitze, v.spitze);
    // Names are padded to 44 characters and numbers right-aligned so that successive lines form
    // columns. The markers are filled one after another, so `name` must not itself contain one
    // such as %2. A floor median of 0 prints the ratio 0 instead of dividing by it; 30 ms over 12
    // ms prints 2.50x.
    std::printf("%s\n", qPrintable(QStringLiteral("%1 %2 ms, Boden %3 ms, %4x, %5 Zeilen übertragen, Spitze %6 MB")
                                       .arg(name, -44)
                                       .arg(v.ms, 9, 'f', 1)
                                       .arg(v.bodenms, 9, 'f', 1)
                                       .arg(v.bodenms > 0 ? v.ms / v.bodenms : 0, 5, 'f', 2)
                                       .arg(v.zeilen)
                                       .arg(v.spitze, 0, 'f', 1)));
    // Shows the line at once even when the output goes to a pipe or file, where stdout is
    // buffered.
    std::fflush(stdout);
}

double Benchhoechstspitze() { return hoechstspitze; }

void Benchabfrageplanzeigen(Verbindung &v, const Listenabfrage &abfrage, const QString &titel)
{
    QSqlQuery plan(v.datenbank());
    plan.prepare((v.dialekt().istMySQL() ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN "))
                 + abfrage.sql);
    for (const QVariant &w : abfrage.werte)
        plan.addBindValue(v.dialekt().bindewert(w));
    // The plan is extra information, so a statement that cannot be explained is skipped silently
    // instead of stopping the run.
    if (!plan.exec())
        return;
    std::printf("%s:\n", qPrintable(titel));
    while (plan.next()) {
        QStringList zeile;
        // The two engines return different plan columns, so whatever columns come are joined.
        for (int i = 0; i < plan.record().count(); ++i)
            zeile << plan.value(i).toString();
        std::printf("  %s\n", qPrintable(zeile.join(QStringLiteral(" | "))));
    }
    std::printf("\n");
    std::fflush(stdout);
}

QImage Benchplanerbild(const Planer &vorlage, const QList<Planereintrag> &eintraege)
{
    Planer plan;
    plan.resize(vorlage.size());
    // The whole setup is bracketed by beginUpdate and endUpdate, and the image is taken only after
    // the bracket is closed.
    plan.beginUpdate();
    plan.setAnzeigebereich(vorlage.anzeigeanfang(), vorlage.anzeigeende());
    plan.setPositionen(vorlage.positionen());
    plan.setSeitenleistenbreite(vorlage.seitenleistenbreite());
    for (int p = 0; p < vorlage.positionen(); ++p)
        plan.setPositionsbreite(p, vorlage.positionsbreite(p));
    plan.setUeberschriften(vorlage.ueberschriften());
    plan.setKopfeintraege(vorlage.kopfeintraege());
    for (const Planereintrag &e : eintraege)
        plan.hinzufuegen(e);
    plan.endUpdate();
    return plan.alsBild();
}

QImage Benchschlichtesplanerbild(const Planer &plan, const QList<Planereintrag> &eintraege, QSize groesse,
                                 QHash<QString, std::shared_ptr<QTextDocument>> *texte)
{
    // A new QImage has undefined content, hence the fill before anything is drawn.
    QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter p(&bild);
    const int hoehe = plan.zeilenhoehe();
    const int kopf = plan.kopfhoehe();
    // Running sums of the widths: a side bar of 40 and positions of 100 and 120 give 40, 140, 260.
    // The list has one entry more than there are positions; the last is the right edge of the
    // board.
    QList<int> links{plan.seitenleistenbreite()};
    for (int s = 0; s < plan.positionen(); ++s)
        links << links.last() + plan.positionsbreite(s);
    QTextDocument text;
    // Draws one item: gradient, border, caption bar, then text. An item without a valid second
    // colour gets a flat fill, and a bar height of 0 leaves the caption out.
    auto kasten = [&](const QRect &r, const Planereintrag &e, int leistenhoehe) {
        QLinearGradient verlauf(r.topLeft(), r.bottomLeft());
        verlauf.setColorAt(0, e.farbe);
        verlauf.setColorAt(1, e.farbe2.isValid() ? e.farbe2 : e.farbe);
        p.fillRect(r, verlauf);
        p.setPen(Qt::black);
        // Reduced by one pixel because drawRect with a thin pen paints its right and bottom lines
        // just outside the given rectangle.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        const QRect leiste(r.left(), r.top(), r.width(), leistenhoehe);
        if (leistenhoehe > 0) {
            p.fillRect(leiste, e.beschriftungshintergrund);
            p.drawText(leiste, Qt::AlignLeft | Qt::AlignVCenter, e.beschriftung);
        }
        QTextDocument *dokument = &text;
        if (texte) {
            // The width belongs to the key because line breaks depend on it: the same text in
            // columns of 100 and 120 needs two layouts. The reference stays valid here since
            // nothing else is inserted before it is used.
            std::shared_ptr<QTextDocument> &gehalten = (*texte)[QString::number(r.width()) + QLatin1Char('|') + e.text];
            if (!gehalten) {
                gehalten = std::make_shared<QTextDocument>();
                gehalten->setHtml(e.text);
                gehalten->setTextWidth(r.width());
            }
            dokument = gehalten.get();
        } else {
            text.setHtml(e.text);
            text.setTextWidth(r.width());
        }
        // The document draws from its own origin, so the painter is moved below the bar; restoring
        // it lets the next item use image coordinates again. The rectangle passed clips text that
        // is longer than the item.
        p.save();
        p.translate(r.left(), r.top() + leistenhoehe);
        dokument->drawContents(&p, QRectF(0, 0, r.width(), r.height() - leistenhoehe));
        p.restore();
    };
    // The header: each caption above its column, the head items stacked below it.
    const QStringList titel = plan.ueberschriften();
    const int eintragshoehe = plan.kopfeintragshoehe();
    const int titelhoehe = 2 * p.fontMetrics().height();
    p.setPen(Qt::black);
    // Caption 0 belongs to the side bar and caption s to position s - 1, which is why one caption
    // more than positions is accepted.
    for (int s = 0; s < titel.size() && s <= plan.positionen(); ++s) {
        const QRect r = s == 0 ? QRect(0, 0, links.first(), titelhoehe)
                               : QRect(links.at(s - 1), 0, plan.positionsbreite(s - 1), titelhoehe);
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, titel.at(s));
    }
    // Only what the image shows is drawn, as the planner paints only what is
    // in view: head items that fit into the header, items inside the image.
    QHash<int, int> stapel;
    // The counter per position starts at 0 and grows after use: with a title height of 30 and an
    // item height of 18 the items stand at 30, 48 and 66. It also counts items that are not drawn,
    // so the places below stay right.
    for (const Planereintrag &e : plan.kopfeintraege()) {
        const QRect r(links.value(e.position), titelhoehe + stapel[e.position]++ * eintragshoehe,
                      plan.positionsbreite(e.position), eintragshoehe);
        if (r.bottom() < kopf && r.left() < groesse.width())
            kasten(r, e, 0);
    }
    // Grid lines are drawn before the items, so the items cover them.
    p.setPen(QColor(0xD0, 0xD0, 0xD0));
    for (int x : links)
        p.drawLine(x, kopf, x, groesse.height());
    for (int y = kopf; y < groesse.height(); y += hoehe)
        p.drawLine(0, y, groesse.width(), y);
    for (const Planereintrag &e : eintraege) {
        // Rows are counted from the start of the display: with rows of 20 pixels, a header of 60
        // and a display starting at 16, an item from 20 to 24 begins at 4 * 20 + 60 = 140 and is
        // 80 high.
        const QRect r(links.value(e.position), (e.anfang - plan.anzeigeanfang()) * hoehe + kopf,
                      plan.positionsbreite(e.position), (e.ende - e.anfang) * hoehe);
        if (r.intersects(bild.rect()))
            kasten(r, e, 14);
    }
    return bild;
}

int Benchlaeufe()
{
    const int laeufe = qEnvironmentVariableIntValue("VELMOR_BENCH_LAEUFE");
    // An unset or non-numeric variable reads as 0 and becomes 15; 2 is raised to 3 and 40 stays
    // 40.
    return qMax(3, laeufe ? laeufe : 15);
}

// A one-page letter with 30 placeholders, some split over two runs.
void Benchbriefvorlage(const QString &datei)
{
    // The loop below runs to a fixed 30, so the list and that bound have to change together.
    static const char *namen[] = {"briefkopfzeile1", "briefkopfzeile2", "briefkopfzeile3", "briefkopfzeile4",
                                  "briefkopfzeile5", "ansprechpartner_anredelang", "ansprechpartner_name",
                                  "fuehrungszeitraum_lang", "fuehrungszeitraum_kurz_mit_endzeit", "themenname",
                                  "teilnehmerzahl", "gesamtpreis", "treffpunkt", "buchungsnr", "sprache",
                                  "guidename", "guidevorname", "zahlungsart", "aktueller_Nutzer", "nutzer_Tel",
                                  "nutzer_EMail", "datum_1", "datum_2", "fuehrungsbeginn", "bis_zeit", "dauer_in_min",
                                  "anzahlgesplitteFuehrungen", "gesamte_Teilnehmer", "angebotsname", "email"};
    QString koerper;
    for (int i = 0; i < 30; ++i) {
        const QString name = QString::fromLatin1(namen[i]);
        // Every third name, beginning with the first, is cut after five characters:
        // "briefkopfzeile1" becomes "brief" in one run and "kopfzeile1" in the next. A reader has
        // to join runs to find it. The angle brackets are escaped so that they reach the letter as
        // text.
        koerper += i % 3 == 0 ? QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">Feld %1: &lt;%2</w:t></w:r>"
                                               "<w:r><w:t>%3&gt;</w:t></w:r></w:p>")
                                    .arg(i)
                                    .arg(name.left(5), name.mid(5))
                              : QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">Feld %1: &lt;%2&gt;</w:t></w:r></w:p>")
                                    .arg(i)
                                    .arg(name);
    }
    const QByteArray kopf = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
    // These three parts make up the package: the content types, the relationship that points to
    // the main document, and the document itself.
    const QVector<Zipteil> teile = {
        {QStringLiteral("[Content_Types].xml"),
         kopf + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
                "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
                "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" ContentType=\"application/"
                "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"},
        {QStringLiteral("_rels/.rels"),
         kopf + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                "Target=\"word/document.xml\"/></Relationships>"},
        {QStringLiteral("word/document.xml"),
         kopf + "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
             + koerper.toUtf8() + "</w:body></w:document>"}};
    QString fehler;
    if (!Zipdateischreiben(datei, teile, &fehler))
        Benchabbruch(fehler);
}

Benchbildschirm Benchbildschirmvon(const TTMSDBBrixelGrid &gitter)
{
    Benchbildschirm b;
    b.groesse = gitter.viewport()->size();
    b.hoehe = gitter.verticalHeader()->defaultSectionSize();
    // Rounds up so that a partly visible last row counts: a height of 605 with rows of 20 gives
    // (605 + 19) / 20 = 31.
    b.zeilen = (b.groesse.height() + b.hoehe - 1) / b.hoehe;
    b.bild = QImage(b.groesse, QImage::Format_ARGB32_Premultiplied);
    b.bild.fill(Qt::white);
    const QHeaderView &kopf = *gitter.horizontalHeader();
    // Runs over logical columns, so the list is not necessarily in the order seen; each entry's x
    // carries the real place after moving and scrolling.
    for (int i = 0; i < kopf.count(); ++i) {
        const int x = kopf.sectionViewportPosition(i);
        // Leaves out columns wholly outside the viewport; one cut off at an edge stays, and its x
        // may then be negative.
        if (kopf.isSectionHidden(i) || x >= b.groesse.width() || x + kopf.sectionSize(i) <= 0)
            continue;
        const QVariant ausrichtung = gitter.modell()->headerData(i, Qt::Horizontal, Listenmodell::DatenausrichtungRolle);
        b.spalten.append({gitter.modell()->feldname(i), x, kopf.sectionSize(i),
                          ausrichtung.isValid() ? Qt::Alignment(ausrichtung.toInt()) : Qt::AlignLeft | Qt::AlignVCenter});
    }
    return b;
}

QVector<int> Benchbildschirmquellen(const QSqlQuery &q, const Benchbildschirm &b,
                                    const QHash<QString, QString> &stellvertreter)
{
    QVector<int> quellen;
    // A column without a substitute falls back to its own field name. The result has one entry per
    // screen column in the same order, which the later steps rely on when they pair values and
    // columns by index.
    for (const Benchbildschirm::Spalte &s : b.spalten)
        quellen << q.record().indexOf(stellvertreter.value(s.feld, s.feld));
    return quellen;
}

QVector<QVariant> Benchbildschirmwerte(const QSqlQuery &q, const QVector<int> &quellen)
{
    QVector<QVariant> werte;
    werte.reserve(quellen.size());
    // A missing field gives an empty value instead of being skipped, so the following values keep
    // their columns. The query must stand on a row.
    for (const int i : quellen)
        werte << (i >= 0 ? q.value(i) : QVariant());
    return werte;
}

void Benchbildschirmmalen(const QVector<QVector<QVariant>> &zeilen, Benchbildschirm &b, const QFont &schrift)
{
    b.bild.fill(Qt::white);
    QPainter maler(&b.bild);
    maler.setFont(schrift);
    const QFontMetrics masse(schrift);
    // Each row needs a value for every screen column, because cells are taken by the column's
    // index.
    for (qsizetype zeile = 0; zeile < zeilen.size(); ++zeile) {
        const int y = int(zeile) * b.hoehe;
        for (qsizetype k = 0; k < b.spalten.size(); ++k) {
            const Benchbildschirm::Spalte &s = b.spalten.at(k);
            const QRect zelle(s.x, y, s.breite, b.hoehe);
            // Three pixels of margin on either side leave the width minus 6 for the text, so a
            // column of 100 is elided at 94.
            maler.drawText(zelle.adjusted(3, 0, -3, 0), int(s.ausrichtung),
                           masse.elidedText(zeilen.at(zeile).at(k).toString(), Qt::ElideRight, s.breite - 6));
            maler.drawLine(zelle.topRight(), zelle.bottomRight());
        }
        maler.drawLine(0, y + b.hoehe - 1, b.groesse.width(), y + b.hoehe - 1);
    }
}

// Expects a query that is executed but not yet advanced; rows already passed would be neither
// counted nor painted.
qint64 Benchbiszumendemalen(QSqlQuery &q, Benchbildschirm &b, const QFont &schrift,
                            const QHash<QString, QString> &stellvertreter)
{
    const int n = q.record().count();
    const QVector<int> quellen = Benchbildschirmquellen(q, b, stellvertreter);
    // A ring that holds only one screen of rows, however long the result is. At least one slot is
    // needed, as the slot is found by a remainder.
    QVector<QVector<QVariant>> letzte(qMax(1, b.zeilen));
    qint64 gelesen = 0;
    while (q.next()) {
        // Reads every column, also those off screen, since the floor stands for the cost of the
        // whole result.
        for (int i = 0; i < n; ++i)
            q.value(i);
        letzte[gelesen++ % letzte.size()] = Benchbildschirmwerte(q, quellen);
    }
    QVector<QVector<QVariant>> bildschirm;
    // Puts the ring back in order. With 3 screen rows and 5 read, rows 0 to 4 went to slots 0, 1,
    // 2, 0, 1; reading rows 2 to 4 takes slots 2, 0, 1. A result shorter than the screen starts at
    // row 0.
    for (qint64 i = qMax<qint64>(0, gelesen - b.zeilen); i < gelesen; ++i)
        bildschirm << letzte.at(i % letzte.size());
    Benchbildschirmmalen(bildschirm, b, schrift);
    return gelesen;
}
