// The tour planning board on a large database, the day with the most tours,
// in alternated rounds against floors measured in the same round:
// - the day's first display with all topics (the planner holds no texts of the
//   day: a change to the day, or the window opening on it) against the day's
//   statement read whole through bare QtSql plus a plain QPainter drawing the
//   same grid and items (gradient, caption bar, the item's text through
//   QTextDocument) with every text laid out once, as a first display must;
// - the reload of the same day (every change on the board reloads its day; the
//   planner keeps the laid out texts) against the same floor keeping its laid
//   out texts the same way;
// - "Themen ohne Buchungen ausblenden", which builds the columns anew and so
//   lays out every text again, against the first display's floor drawn in the
//   narrower columns of that mode.
// Also the statements one load runs (with and without the absence column) and
// the peak memory. See bench/README.md.

#include "Benchdatenbank.h"
#include "common/Uhr.h"
#include "controls/Planer.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "tours/TPlanung.h"

#include <QApplication>
#include <QCheckBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

QTextStream &aus()
{
    static QTextStream strom(stdout);
    return strom;
}

// As a change of day loads: the columns first only when they depend on the day.
void laden(TPlanung &b, const QDate &tag)
{
    if (b.ThemenOhneBuchungen->isChecked())
        b.spaltenaufbauen();
    b.fuehrungenanzeigen(tag);
    (void)b.Plan->alsBild();
}

} // namespace

int main(int argc, char *argv[])
{
    Zeitzonevorbereiten();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir ordner;
    const Verbindungsdaten daten = Benchdatenbank(ordner, 5000);
    const auto modul = Benchanmelden(daten, [](TKonfig &k) {
        k.fuehrungsbeginn = 7;
        k.fuehrungsende = 20;
        k.themenzeit = QTime(0, 30);
        k.FuehrungsPlanungFarbverlauf = true;
        k.benutzerfuehrungenschreiben = true;
        // a user without origins of their own: no origin is ticked, all count
        // (VELMOR_BENCH_NUTZER names another, whose origins are then ticked)
        k.Benutzernr = qEnvironmentVariableIntValue("VELMOR_BENCH_NUTZER");
        if (k.Benutzernr == 0)
            k.Benutzernr = -1;
    });
    Verbindung &v = modul->Connection;
    const QDate tag = Benchmesstag(v);
    if (!tag.isValid())
        Benchabbruch(QStringLiteral("Die Datenbank enthält keine Führungen."));

    TPlanung board;
    board.resize(1600, 1000);
    board.setTag(tag);

    // statements of one load, with and without the absence column
    auto anweisungen = [&](bool abwesenheiten) {
        board.CheckBox5->setChecked(abwesenheiten);
        const qint64 vorher = v.anweisungen();
        laden(board, tag);
        return v.anweisungen() - vorher;
    };
    board.spaltenaufbauen();
    const qint64 ohneAbwesenheit = anweisungen(false);
    const qint64 mitAbwesenheit = anweisungen(true);
    const qint64 guides = v.einzelwert(QStringLiteral("select count(*) from guides")).toLongLong();
    board.CheckBox5->setChecked(false);
    board.spaltenaufbauen();
    laden(board, tag);
    const QList<Planereintrag> eintraege = board.Plan->eintraege();
    aus() << (v.dialekt().istMySQL() ? "MariaDB" : "SQLite") << ", " << daten.datenbank << ": Tag "
          << tag.toString(QStringLiteral("dd.MM.yyyy")) << ", " << eintraege.size() << " Einträge in "
          << board.Plan->positionen() << " Spalten" << Qt::endl
          << "Anweisungen je Tag: " << ohneAbwesenheit << ", mit Abwesenheitsspalte über " << guides
          << " Guides: " << mitAbwesenheit << Qt::endl
          << Qt::endl;

    // the day's statement as the board runs it, and how the database runs it
    const Listenabfrage abfrage = modul->SQLFuehrungen->listenabfrage();
    aus().flush();
    Benchabfrageplanzeigen(v, abfrage, QStringLiteral("Abfrageplan des Tages"));

    // The floors draw what the board shows in either mode: its items, geometry and image size.
    const QSize bildgroesse = board.Plan->alsBild().size();
    board.ThemenOhneBuchungen->setChecked(true);
    const QList<Planereintrag> eintraegeOhne = board.Plan->eintraege();
    const QSize bildgroesseOhne = board.Plan->alsBild().size();
    aus() << "\"Themen ohne Buchungen ausblenden\": " << eintraegeOhne.size() << " Einträge in "
          << board.Plan->positionen() << " Spalten" << Qt::endl;
    board.ThemenOhneBuchungen->setChecked(false);
    // the texts the floor keeps over reloads, laid out once untimed as the board's first display does
    QHash<QString, std::shared_ptr<QTextDocument>> texte;
    (void)Benchschlichtesplanerbild(*board.Plan, eintraege, bildgroesse, &texte);

    struct Reihe
    {
        const char *name;
        QList<double> abfrage, zeichnen, produkt;
    };
    Reihe erste{"erste Anzeige des Tages, alle Themen", {}, {}, {}};
    Reihe neu{"Neuladen, alle Themen (Texte gehalten)", {}, {}, {}};
    Reihe ohne{"\"Themen ohne Buchungen ausblenden\"", {}, {}, {}};
    const auto boden = [&](Reihe &r, const QList<Planereintrag> &e, QSize groesse,
                           QHash<QString, std::shared_ptr<QTextDocument>> *gehalten) {
        r.abfrage << Benchsekunden([&] { Benchbarelesen(v, abfrage); });
        r.zeichnen << Benchsekunden([&] { (void)Benchschlichtesplanerbild(*board.Plan, e, groesse, gehalten); });
    };
    const int laeufe = Benchlaeufe();
    Benchspitzezuruecksetzen();
    for (int i = 0; i < laeufe; ++i) {
        // all topics; the columns built anew empty the planner, so that it holds no texts of the day
        board.ThemenOhneBuchungen->setChecked(false);
        board.spaltenaufbauen();
        erste.produkt << Benchsekunden([&] {
            board.fuehrungenanzeigen(tag);
            (void)board.Plan->alsBild();
        });
        boden(erste, eintraege, bildgroesse, nullptr);
        neu.produkt << Benchsekunden([&] { laden(board, tag); });
        boden(neu, eintraege, bildgroesse, &texte);
        // the other mode: its columns and items, every text laid out again
        board.ThemenOhneBuchungen->setChecked(true);
        ohne.produkt << Benchsekunden([&] { laden(board, tag); });
        boden(ohne, eintraegeOhne, bildgroesseOhne, nullptr);
    }
    std::printf("\n%d abwechselnde Runden, Mediane:\n", laeufe);
    for (const Reihe *r : {&erste, &neu, &ohne}) {
        const double a = Benchmedian(r->abfrage), z = Benchmedian(r->zeichnen), p = Benchmedian(r->produkt);
        std::printf("%-42s %8.2f ms, Boden %8.2f ms (Abfrage %.2f + schlichtes Zeichnen %.2f), %5.2fx\n", r->name,
                    1000 * p, 1000 * (a + z), 1000 * a, 1000 * z, p / (a + z));
    }
    // in MB of 1,000,000 bytes
    std::printf("Spitzenspeicher: %.1f MB\n", Benchspitzenspeicher() * 1048576 / 1e6);
    return 0;
}
