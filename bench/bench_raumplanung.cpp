// The room planning board and the room booking list on a large database, in
// runs that alternate with their floors; medians are compared:
// - the board loading the busiest day of room bookings (every room, then the
//   rooms of one origin) until painted into an image, against the day's
//   rows with the fields of the board's items read bare through QtSql, plus a plain QPainter drawing
//   the same rectangles and texts (the board's rows, columns and items, as
//   the planner places them) into an image of the board's size;
// - the list of the year of that day: first rows with the count shown in the
//   status bar, and scrolled to the end, against the same rows with the
//   columns the grid shows read bare in one statement (which counts them);
//   to the end also against that read with the last screen painted.
// Also the statements of a day load and of a column build, the day's plan,
// the list's rows and the peak memory over 20 day loads. See bench/README.md.

#include "Benchdatenbank.h"
#include "common/Uhr.h"
#include "data/Listenmodell.h"
#include "controls/Listenstatusleiste.h"
#include "controls/Planer.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Raumplanungsliste.h"
#include "resources/TRaumplanung.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// What the board shows of a booking, read bare: the 13 fields of its items over the organiser's join.
const QString kTafelkopf = QStringLiteral(
    "select raumbelegungen.zaehler, raumbelegungen.raumnr, raumbelegungen.von, raumbelegungen.bis,"
    " raumbelegungen.gruppennr, raumbelegungen.ansprechpartner, raumbelegungen.thema,"
    " raumbelegungen.artderveranstaltung, raumbelegungen.caterer, raumbelegungen.ansprechpartnervorort,"
    " raumbelegungen.teilnehmerzahl, gruppen.name, gruppen.organisation"
    " from raumbelegungen left outer join gruppen on raumbelegungen.gruppennr = gruppen.zaehler");

// What the list's grid shows of a booking, read bare: its 23 columns, the guide's name that stands for
// the guide's key, and the key; over the three joins these need. The party's name is read twice, as the
// grid shows it in two columns ("name" and "gruppenname").
QString Listenkopf(Verbindung &v)
{
    return QStringLiteral(
               "select raumbelegungen.raumnr, raumbelegungen.von, raumbelegungen.bis, gruppen.name,"
               " raumbelegungen.bemerkungen, raumbelegungen.anreise, raumbelegungen.angelegtam,"
               " raumbelegungen.letzteaenderung, raumbelegungen.artderveranstaltung, raumbelegungen.caterer,"
               " raumbelegungen.zahlungsart, raumbelegungen.guide, raumbelegungen.teilnehmerzahl, raeume.farbe,"
               " raeume.bezeichnung, raeume.nummer, raeume.stockwerk, raumbelegungen.ansprechpartner, gruppen.name as gruppenname,"
               " raumbelegungen.preis, raumbelegungen.herkunft, raumbelegungen.thema,"
               " raumbelegungen.ansprechpartnervorort, trim(%1) as guidename, raumbelegungen.zaehler"
               " from raumbelegungen left outer join gruppen on raumbelegungen.gruppennr = gruppen.zaehler"
               " left outer join raeume on raumbelegungen.raumnr = raeume.zaehler"
               " left outer join guides on raumbelegungen.guide = guides.zaehler")
        .arg(v.dialekt().verkettung({QStringLiteral("coalesce(guides.vorname, '')"), QStringLiteral("' '"),
                                     QStringLiteral("coalesce(guides.name, '')")}));
}

// The same rows as the statement the product built, in its order (start, key), with the floor's columns.
Listenabfrage Gleichezeilen(const QString &kopf, const Listenabfrage &gebaut)
{
    return {kopf + QStringLiteral(" where ") + Benchbedingung(gebaut)
                + QStringLiteral(" order by raumbelegungen.von, raumbelegungen.zaehler"),
            gebaut.werte};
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
    const auto modul = Benchanmelden(daten, [](TKonfig &k) {
        k.fuehrungsbeginn = 7;
        k.fuehrungsende = 20;
        k.benutzerfuehrungenschreiben = true;
        k.Benutzernr = -1;   // no origins of its own: every room shows
    });
    Verbindung &v = modul->Connection;
    const QDate tag = Benchbelegtestertag(v, QStringLiteral("raumbelegungen"));
    if (!tag.isValid())
        Benchabbruch(QStringLiteral("Die Datenbank enthält keine Raumbelegungen."));
    setzeUhr(QDateTime(tag, QTime(12, 0)));
    std::printf("%s, %s: Tag %s\n", v.dialekt().istMySQL() ? "MariaDB" : "SQLite", qPrintable(daten.datenbank),
                qPrintable(tag.toString(QStringLiteral("dd.MM.yyyy"))));

    // ---- the board: every room, then the rooms of one origin
    TRaumplanung board;
    board.resize(1600, 1000);
    for (int fall = 0; fall < 2; ++fall) {
        if (fall == 1) {
            if (board.Herkunftchecklistbox->count() == 0)
                break;
            board.Herkunftchecklistbox->item(0)->setCheckState(Qt::Checked);
        }
        qint64 vorher = v.anweisungen();
        board.Raumspaltenaufbauen();
        const qint64 spaltenanweisungen = v.anweisungen() - vorher;
        vorher = v.anweisungen();
        board.Tagladen(tag);
        const qint64 taganweisungen = v.anweisungen() - vorher;
        const QList<Planereintrag> eintraege = board.Plan->eintraege();
        Abfrage tagesabfrage(&v);
        board.Tagesbelegungenoeffnen(&tagesabfrage);
        const Listenabfrage abfrage = Gleichezeilen(kTafelkopf, tagesabfrage.listenabfrage());
        if (fall == 0)
            Benchabfrageplanzeigen(v, abfrage, QStringLiteral("Abfrageplan des Tages"));
        const QSize bildgroesse = board.Plan->alsBild().size();
        // The texts laid out once, untimed, and kept, as the planner keeps them over redisplays.
        QHash<QString, std::shared_ptr<QTextDocument>> texte;
        (void)Benchschlichtesplanerbild(*board.Plan, eintraege, bildgroesse, &texte);
        QList<double> board_zeiten, abfrage_zeiten, zeichnen_zeiten;
        for (int i = 0; i < laeufe; ++i) {
            board_zeiten << Benchsekunden([&] {
                board.Tagladen(tag);
                (void)board.Plan->alsBild();
            });
            abfrage_zeiten << Benchsekunden([&] { Benchbarelesen(v, abfrage); });
            zeichnen_zeiten << Benchsekunden(
                [&] { (void)Benchschlichtesplanerbild(*board.Plan, eintraege, bildgroesse, &texte); });
        }
        const double boden = Benchmedian(abfrage_zeiten) + Benchmedian(zeichnen_zeiten);
        std::printf("Tafel %s: %lld Einträge in %d Spalten, %lld Anweisung(en) je Tag, %lld je Spaltenaufbau\n",
                    fall == 0 ? "alle Räume" : qPrintable(QStringLiteral("Herkunft „%1“").arg(board.Herkunftchecklistbox->item(0)->text())),
                    qlonglong(eintraege.size()), board.Plan->positionen(), qlonglong(taganweisungen),
                    qlonglong(spaltenanweisungen));
        std::printf("  Laden bis gezeichnet: %.2f ms, Boden %.2f ms (Abfrage %.2f + Zeichnen %.2f), %.2fx\n",
                    1000 * Benchmedian(board_zeiten), 1000 * boden, 1000 * Benchmedian(abfrage_zeiten),
                    1000 * Benchmedian(zeichnen_zeiten), Benchmedian(board_zeiten) / boden);
    }
    if (board.Herkunftchecklistbox->count() > 0)
        board.Herkunftchecklistbox->item(0)->setCheckState(Qt::Unchecked);
    // steady memory over 20 day loads
    board.Raumspaltenaufbauen();
    board.Tagladen(tag);
    Benchspitzezuruecksetzen();
    board.Tagladen(tag);
    const double speicher1 = Benchspitzenspeicher();
    for (int i = 0; i < 20; ++i) {
        board.Tagladen(tag.addDays(i % 2));
        (void)board.Plan->alsBild();
    }
    std::printf("  Spitzenspeicher nach 1 / 21 Ladevorgängen: %.1f / %.1f MB\n", speicher1 * 1048576 / 1e6,
                Benchspitzenspeicher() * 1048576 / 1e6);

    // ---- the list of the year
    TRaumplanungsliste liste;
    liste.resize(1600, 1000);
    liste.show();
    app.processEvents();
    liste.Zeitraum->setCurrentIndex(0);
    liste.Dateedit1->setDate(QDate(tag.year(), 1, 1));
    liste.Dateedit2->setDate(QDate(tag.year(), 12, 31));
    liste.sqlausfuehren = true;
    liste.neuladen();
    const Listenabfrage listenabfrage = Gleichezeilen(Listenkopf(v), modul->sqlraumbelegungen->listenabfrage());
    Benchabfrageplanzeigen(v, listenabfrage, QStringLiteral("Abfrageplan der Liste"));
    // The count the status bar shows ("3/2114") is read by its timer once a second, outside a timed
    // step; the product's first rows are timed with the bar brought up to date, as the floor's read of
    // every row counts them.
    qint64 vorher = v.anweisungen();
    liste.neuladen();
    liste.Grid->viewport()->repaint();
    const qint64 ladeanweisungen = v.anweisungen() - vorher;
    vorher = v.anweisungen();
    liste.Statusleiste->aktualisieren();
    std::printf("Liste: %lld Anweisung(en) bis gezeichnet, %lld für die Anzahl der Statuszeile (%s)\n",
                qlonglong(ladeanweisungen), qlonglong(v.anweisungen() - vorher),
                qPrintable(liste.Statusleiste->Positionsanzeige->text()));
    QList<double> erste_zeiten, alle_zeiten, listenboden_zeiten, malboden_zeiten;
    qint64 zeilen = 0;
    for (int i = 0; i < laeufe; ++i) {
        erste_zeiten << Benchsekunden([&] {
            liste.neuladen();
            liste.Statusleiste->aktualisieren();
            liste.Grid->viewport()->repaint();
        });
        Listenmodell *m = liste.Grid->modell();
        alle_zeiten << erste_zeiten.last() + Benchsekunden([&] {
            while (m->canFetchMore({}))
                m->fetchMore({});
            for (int zeile = 0; zeile < m->rowCount(); zeile += 100)
                m->data(m->index(zeile, 0));
            liste.Grid->scrollToBottom();
            modul->sqlraumbelegungen->last();
            liste.Grid->viewport()->repaint();
        });
        zeilen = m->rowCount();
        listenboden_zeiten << Benchsekunden([&] { Benchbarelesen(v, listenabfrage); });
        // The floor to the end: the same read, and the last screen painted as the grid repaints it at
        // the bottom: the texts of the columns the grid shows there (the guide's name for its key) in
        // the cells' rectangles, places and widths taken from the grid, with a plain QPainter into a kept
        // image of the viewport's size; the same bare painting as the tour list's floor.
        Benchbildschirm schirm = Benchbildschirmvon(*liste.Grid);
        malboden_zeiten << Benchsekunden([&] {
            QSqlQuery q = Benchanweisung(v, listenabfrage.sql, listenabfrage.werte);
            Benchbiszumendemalen(q, schirm, liste.Grid->font(),
                                 {{QStringLiteral("guide"), QStringLiteral("guidename")}});
        });
    }
    std::printf("Liste %d: %lld Zeilen; erste Zeilen mit Anzahl %.2f ms, bis zum Ende %.2f ms, Boden %.2f ms, "
                "mit letztem Bildschirm gemalt %.2f ms: %.2fx / %.2fx (ohne Malen %.2fx)\n",
                tag.year(), qlonglong(zeilen), 1000 * Benchmedian(erste_zeiten), 1000 * Benchmedian(alle_zeiten),
                1000 * Benchmedian(listenboden_zeiten), 1000 * Benchmedian(malboden_zeiten),
                Benchmedian(erste_zeiten) / Benchmedian(listenboden_zeiten),
                Benchmedian(alle_zeiten) / Benchmedian(malboden_zeiten),
                Benchmedian(alle_zeiten) / Benchmedian(listenboden_zeiten));
    // in MB of 1,000,000 bytes
    std::printf("Spitzenspeicher: %.1f MB\n", Benchspitzenspeicher() * 1048576 / 1e6);
    return 0;
}
