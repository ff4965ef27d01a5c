// The guide list ("Guidelist") on an office with many guides, in runs that
// alternate with their floors; medians are compared:
// - the list reloaded to its rows, count and the first guide's details
//   against the same statements read bare through QtSql (list, count, guide
//   row, its four link reads, its absences); the window's opening apart;
// - a filter click (two origins ticked, then one offer) against the filtered
//   list and the first guide's details read bare;
// - moving through the first rows of the list against each guide's row, link
//   reads and absences read bare;
// - the guide × topic matrix of every guide against its bare reads plus a
//   QTableWidget filled with the same texts.
// Also the statements per reload, row move and matrix fill, the plans and the
// peak memory. See bench/README.md.

#include "Benchdatenbank.h"
#include "common/Uhr.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Guidelist.h"
#include "resources/Guidepflege.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>

#include <cstdio>

namespace {

constexpr int kZeilenbewegungen = 50;

const char *const kVerknuepfungen[] = {
    "select themennr from guidethemen where guidenr = ?",
    "select angebot from guideangebote where guide = ?",
    "select herkunft from herkunftzuordnung where guide = ?",
    "select sprache from guidehostsprachen where guide = ?",
};

Listenabfrage abfrage(const QString &sql, const QVector<QVariant> &werte = {})
{
    Listenabfrage a;
    a.sql = sql;
    a.werte = werte;
    return a;
}

// The absence grid's statement as the window last opened it, for guide `vorlageguide`.
Listenabfrage abwesenheiten;
int vorlageguide = 0;

// A guide's details read bare: its row, its four link reads and its absences.
qint64 detailsbar(Verbindung &v, int guide)
{
    qint64 n = Benchbarelesen(v, abfrage(QStringLiteral("select * from guides where zaehler = ?"), {guide}));
    for (const char *sql : kVerknuepfungen)
        n += Benchbarelesen(v, abfrage(QString::fromLatin1(sql), {guide}));
    Listenabfrage a = abwesenheiten;
    for (QVariant &wert : a.werte)
        if (wert.toInt() == vorlageguide)
            wert = guide;
    return n + Benchbarelesen(v, a);
}

// The list read bare, its count and the first guide's details.
qint64 listebar(Verbindung &v, const Listenabfrage &liste, int erster)
{
    const qint64 n = Benchbarelesen(v, liste);
    Benchbarelesen(v, abfrage(QStringLiteral("select count(*) from (") + liste.sql + QStringLiteral(") z"),
                              liste.werte));
    return n + detailsbar(v, erster);
}

int ersterGuide() { return datenbank->sqlGuides->isEmpty() ? 0 : datenbank->sqlGuides->value(QStringLiteral("zaehler")).toInt(); }

// Ticks the filter list's item in the row or takes the tick away; the list reloads.
void ankreuzen(QListWidget *liste, int zeile, bool an)
{
    liste->item(zeile)->setCheckState(an ? Qt::Checked : Qt::Unchecked);
}

// The rows of the filter list that are ticked.
int angekreuzt(const QListWidget *liste)
{
    int n = 0;
    for (int i = 0; i < liste->count(); ++i)
        n += liste->item(i)->checkState() == Qt::Checked;
    return n;
}

} // namespace

int main(int argc, char *argv[])
{
    Zeitzonevorbereiten();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int laeufe = Benchlaeufe();
    QTemporaryDir ordner;
    const Verbindungsdaten daten = Benchdatenbank(ordner, 5000);
    const auto modul = Benchanmelden(daten, [](TKonfig &k) { k.benutzerfuehrungenschreiben = true; });
    Verbindung &v = modul->Connection;
    std::printf("%s, %s: %lld Guides, %lld Themen, %lld guidethemen, %lld guidehostsprachen\n",
                v.dialekt().istMySQL() ? "MariaDB" : "SQLite", qPrintable(daten.datenbank),
                qlonglong(v.einzelwert(QStringLiteral("select count(*) from guides")).toLongLong()),
                qlonglong(v.einzelwert(QStringLiteral("select count(*) from themen")).toLongLong()),
                qlonglong(v.einzelwert(QStringLiteral("select count(*) from guidethemen")).toLongLong()),
                qlonglong(v.einzelwert(QStringLiteral("select count(*) from guidehostsprachen")).toLongLong()));

    // ---- opening, apart
    QList<double> oeffnen;
    for (int i = 0; i < 3; ++i) {
        oeffnen << Benchmessen([] {
                       TGuidelist w;
                       w.show();
                       QApplication::processEvents();
                   }).sekunden;
    }
    std::printf("Fenster geöffnet (Aufbau mit Liste und Details): %.2f ms\n", 1000 * Benchmedian(oeffnen));

    TGuidelist w;
    w.show();
    QApplication::processEvents();
    const Listenabfrage liste = datenbank->sqlGuides->listenabfrage();
    vorlageguide = w.aktuellerGuide();
    abwesenheiten = datenbank->Guidezeiten->listenabfrage();
    std::printf("Abwesenheiten: %s\n", qPrintable(abwesenheiten.sql));
    Benchabfrageplanzeigen(v, abwesenheiten, QStringLiteral("Abfrageplan der Abwesenheiten"));
    Benchabfrageplanzeigen(v, liste, QStringLiteral("Abfrageplan der Guideliste (nach Name)"));
    Benchabfrageplanzeigen(v, abfrage(QString::fromLatin1(kVerknuepfungen[0]), {ersterGuide()}),
                           QStringLiteral("Abfrageplan einer Verknüpfung (guidethemen)"));

    // ---- reload, the list as it opens
    std::printf("Liste beim Öffnen: %lld Guides, %d von %d Herkünften angehakt\n",
                qlonglong(datenbank->sqlGuides->recordCount()), angekreuzt(w.HerkunftFilter), w.HerkunftFilter->count());
    qint64 a = v.anweisungen();
    w.guidesanzeigen();
    std::printf("Neu laden: %lld Anweisungen\n", qlonglong(v.anweisungen() - a));
    Benchvergleichzeigen(
        QStringLiteral("Neu laden bis Zeilen, Zahl, Details"),
        [&] {
            w.guidesanzeigen();
            QApplication::processEvents();
        },
        [&, erster = ersterGuide()] { return listebar(v, liste, erster); }, laeufe);

    // ---- filter click: exactly two origins ticked beforehand, one offer clicked
    if (w.HerkunftFilter->count() >= 2 && w.AngeboteFilter->count() >= 1) {
        for (int i = 2; i < w.HerkunftFilter->count(); ++i)
            ankreuzen(w.HerkunftFilter, i, false);
        ankreuzen(w.HerkunftFilter, 0, true);
        ankreuzen(w.HerkunftFilter, 1, true);
        ankreuzen(w.AngeboteFilter, 0, true);
        const Listenabfrage gefiltert = datenbank->sqlGuides->listenabfrage();
        const int erster = ersterGuide();
        std::printf("Filter (2 Herkünfte, 1 Angebot): %lld Guides\n", qlonglong(datenbank->sqlGuides->recordCount()));
        Benchabfrageplanzeigen(v, gefiltert, QStringLiteral("Abfrageplan der gefilterten Liste"));
        // The offer is unticked untimed before each click.
        QList<double> klick, klickboden;
        for (int i = 0; i < laeufe; ++i) {
            ankreuzen(w.AngeboteFilter, 0, false);
            klick << Benchmessen([&] {
                         ankreuzen(w.AngeboteFilter, 0, true);
                         QApplication::processEvents();
                     }).sekunden;
            klickboden << Benchmessen([&] { listebar(v, gefiltert, erster); }).sekunden;
        }
        std::printf("Filterklick (Angebot an): %.2f ms, Boden %.2f ms, %.2fx\n", 1000 * Benchmedian(klick),
                    1000 * Benchmedian(klickboden), Benchmedian(klick) / Benchmedian(klickboden));
        ankreuzen(w.AngeboteFilter, 0, false);
        ankreuzen(w.HerkunftFilter, 1, false);
        ankreuzen(w.HerkunftFilter, 0, false);
    } else {
        std::printf("Filterklick nicht gemessen: zu wenige Herkünfte oder Angebote\n");
    }

    // ---- row moves, on the list with no filter and the guides who left shown too
    for (QListWidget *filter : {w.HerkunftFilter, w.AngeboteFilter, w.ThemenFilter})
        for (int i = 0; i < filter->count(); ++i)
            ankreuzen(filter, i, false);
    for (QCheckBox *box : {w.nurtaetigBox, w.ausgeschiedenBox})
        if (box->isChecked() != (box == w.ausgeschiedenBox))
            box->click();
    std::printf("Liste ohne Filter: %lld Guides\n", qlonglong(datenbank->sqlGuides->recordCount()));
    Benchabfrageplanzeigen(v, datenbank->sqlGuides->listenabfrage(),
                           QStringLiteral("Abfrageplan der Liste ohne Filter (nach Name)"));
    Abfrage *q = datenbank->sqlGuides;
    QVector<int> ersteGuides;
    for (q->first(); !q->eof() && ersteGuides.size() <= kZeilenbewegungen; q->next())
        ersteGuides << q->value(QStringLiteral("zaehler")).toInt();
    q->first();
    a = v.anweisungen();
    q->next();
    std::printf("Zeilenwechsel: %lld Anweisungen je Zeile\n", qlonglong(v.anweisungen() - a));
    Benchvergleichzeigen(
        QStringLiteral("%1 Zeilenwechsel").arg(ersteGuides.size() - 1),
        [&] {
            q->first();
            for (int i = 1; i < ersteGuides.size(); ++i)
                q->next();
        },
        [&] {
            qint64 n = 0;
            for (int i = 1; i < ersteGuides.size(); ++i)
                n += detailsbar(v, ersteGuides.at(i));
            return n;
        },
        laeufe);

    // ---- the matrix of every guide, shown
    q->first();
    a = v.anweisungen();
    w.matrixButton->click();
    std::printf("Matrix: %lld Anweisungen\n", qlonglong(v.anweisungen() - a));
    QVector<int> alle;
    for (q->first(); !q->eof(); q->next())
        alle << q->value(QStringLiteral("zaehler")).toInt();
    q->first();
    const Guidethemenmatrix vorlage = Guidethemenmatrixbilden(alle, {}, 0);
    std::printf("Matrix: %lld Zeilen, %lld Spalten\n", qlonglong(vorlage.zeilen.size()), qlonglong(vorlage.kopf.size()));
    QTableWidget tabelle;
    tabelle.show();
    Benchvergleichzeigen(
        QStringLiteral("Matrix aller Guides"), [&] { w.guidethemenmatrixfuellen(); },
        [&] {
            qint64 n = Benchbarelesen(v, abfrage(QStringLiteral(
                "select thema, herkunft from herkunftzuordnung where thema > 0 order by zaehler")));
            n += Benchbarelesen(v, abfrage(QStringLiteral(
                     "select zaehler, thema, fuehrungsplanungstitel from themen order by thema, zaehler")));
            n += Benchbarelesen(v, abfrage(QStringLiteral("select zaehler, name, vorname from guides")));
            n += Benchbarelesen(v, abfrage(QStringLiteral("select guidenr, themennr from guidethemen")));
            n += Benchbarelesen(v, abfrage(QStringLiteral(
                     "select g.guide, s.sprache from guidehostsprachen g join sprachen s on s.zaehler = g.sprache "
                     "order by g.guide, g.zaehler")));
            tabelle.setUpdatesEnabled(false);
            tabelle.clear();
            tabelle.setColumnCount(int(vorlage.kopf.size()));
            tabelle.setHorizontalHeaderLabels(vorlage.kopf);
            tabelle.setRowCount(int(vorlage.zeilen.size()));
            for (int z = 0; z < vorlage.zeilen.size(); ++z)
                for (int s = 0; s < vorlage.zeilen.at(z).size(); ++s)
                    tabelle.setItem(z, s, new QTableWidgetItem(vorlage.zeilen.at(z).at(s)));
            tabelle.setUpdatesEnabled(true);
            return n;
        },
        laeufe);

    // in MB of 1,000,000 bytes
    std::printf("Spitzenspeicher (Matrix gezeigt): %.1f MB\n", Benchhoechstspitze() * 1048576 / 1e6);
    w.reject();
    return 0;
}
